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

// The smallest rectangle holding both; an empty one (no width or no height) holds nothing.
inline Rect BoundingRect(const Rect& a, const Rect& b) {
  const bool aEmpty = a.right <= a.left || a.bottom <= a.top;
  const bool bEmpty = b.right <= b.left || b.bottom <= b.top;
  if (aEmpty) return bEmpty ? Rect{} : b;
  if (bEmpty) return a;
  return Rect{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
              a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

}  // namespace quill
