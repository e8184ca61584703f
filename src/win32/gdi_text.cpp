#include "win32/gdi_text.h"

namespace quill {
namespace {

HGDIOBJ Handle(SurfaceObject object) { return reinterpret_cast<HGDIOBJ>(object); }
SurfaceObject Object(HGDIOBJ handle) { return reinterpret_cast<SurfaceObject>(handle); }

}  // namespace

SurfaceObject GdiText::CreateFont(const FontRequest& request) {
  // No face name: the system's default bold proportional sans-serif.
  LOGFONTA font{};
  font.lfHeight = request.height;
  font.lfWeight = request.weight;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  const HFONT made = ::CreateFontIndirectA(&font);
  if (made) ++live_;
  return Object(made);
}

SurfaceObject GdiText::SelectFont(SurfaceObject font) {
  return Object(::SelectObject(dc_, Handle(font)));
}

void GdiText::DeleteFont(SurfaceObject font) {
  const HGDIOBJ handle = Handle(font);
  // GDI takes the delete of a selected font without complaint and keeps it, so it would leak
  // unseen.
  if (!handle || ::GetCurrentObject(dc_, OBJ_FONT) == handle || !::DeleteObject(handle)) {
    ++failedDeletes_;
    return;
  }
  --live_;
}

void GdiText::SetTransparentBackground() { ::SetBkMode(dc_, TRANSPARENT); }

void GdiText::SetTextColour(Colour colour) { ::SetTextColor(dc_, colour); }

Rect GdiText::MeasureText(std::string_view text) {
  RECT r{0, 0, 0, 0};
  // Names are shown as written: "&" is no prefix for an underlined letter.
  ::DrawTextA(dc_, text.data(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX);
  return Rect{r.left, r.top, r.right, r.bottom};
}

void GdiText::DrawText(std::string_view text, const Rect& box, TextAlign align) {
  RECT r{box.left, box.top, box.right, box.bottom};
  ::DrawTextA(dc_, text.data(), static_cast<int>(text.size()), &r,
              DT_NOCLIP | DT_NOPREFIX | (align == TextAlign::centre ? DT_CENTER : DT_LEFT));
}

}  // namespace quill
