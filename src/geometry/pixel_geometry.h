#pragma once
// Rectangles and points in whole pixels, y downward: the screen's and the drawing surface's
// geometry, shared by the host and the drawing code.

namespace quill {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

}  // namespace quill
