/*
 * Answers drawing calls with bookkeeping alone: ids come from a rising counter, and text boxes
 * from the height of the last font made.
 */
#include "draw/null_surface.h"

#include <algorithm>

namespace quill {

SurfaceObject NullSurface::Made() {
  ++live_;
  return next_++;
}

SurfaceObject NullSurface::CreateFont(const FontRequest& request) {
  fontHeight_ = request.height;
  return Made();
}

SurfaceObject NullSurface::GetStockObject(StockObject which) {
  return 1 + static_cast<SurfaceObject>(which);
}

SurfaceObject NullSurface::SelectObject(SurfaceObject) { return 0; }

void NullSurface::DeleteObject(SurfaceObject object) {
  // Stock ids and 0 lie below kFirstMade and were never counted, so deleting one leaves the count
  // alone.
  if (object >= kFirstMade) --live_;
}

Rect NullSurface::MeasureText(std::string_view text) {
  const int height = std::max(fontHeight_, 0);
  // Height 16 gives 96 / 10 = 9 pixels, so "ab\r\nc" measures 18 by 32.
  const int perCharacter = height * 6 / 10;
  int lines = 1;
  int widest = 0;
  int run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      widest = std::max(widest, run);
      run = 0;
      ++lines;
      ++i;
    } else {
      ++run;
    }
  }
  widest = std::max(widest, run);
  return Rect{0, 0, widest * perCharacter, lines * height};
}

}  // namespace quill
