#include "draw/caption.h"

#include <algorithm>

namespace quill {
namespace {

constexpr int kSmallestHeight = 7;
constexpr Colour kShadow = MakeColour(0, 0, 0);
constexpr Colour kLetters = MakeColour(255, 255, 255);

// The width of the widest line, each measured on its own, so the platform never gets a
// chance to wrap. The lines are views into the caption, so drawing one allocates nothing.
int WidestLine(DrawingSurface& surface, std::string_view text) {
  int widest = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t stop = text.find("\r\n", start);
    const std::size_t end = stop == std::string_view::npos ? text.size() : stop;
    widest = std::max(widest, surface.MeasureText(text.substr(start, end - start)).Width());
    if (stop == std::string_view::npos) return widest;
    start = stop + 2;
  }
}

// Draws at this height when the text fits; false when it does not.
bool DrawIfFits(DrawingSurface& surface, int height, const Rect& rect, const std::string& text) {
  const SurfaceObject font = surface.CreateFont(FontRequest{height, 700});
  const SurfaceObject previous = surface.SelectObject(font);
  const int w = WidestLine(surface, text);
  const int h = surface.MeasureText(text).Height();
  const bool fits = rect.Width() >= w && rect.Height() >= h;
  if (fits) {
    surface.SetTransparentBackground();
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    Rect box{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    surface.SetTextColour(kShadow);
    surface.DrawText(text, box, TextAlign::centre);
    box = {box.left + 1, box.top + 1, box.right + 1, box.bottom + 1};
    surface.SetTextColour(kLetters);
    surface.DrawText(text, box, TextAlign::centre);
  }
  surface.SelectObject(previous);
  surface.DeleteObject(font);
  return fits;
}

}  // namespace

void DrawCaption(DrawingSurface& surface, int fontHeight, const Rect& rect,
                 const std::string& text) {
  int height = fontHeight;
  while (!DrawIfFits(surface, height, rect, text)) {
    if (height < kSmallestHeight) return;
    const int smaller = static_cast<int>(height * 9LL / 10);  // any int height, no overflow
    height = smaller == height ? height - 1 : smaller;
  }
}

}  // namespace quill
