#include "draw/figure_mapping.h"

#include <cmath>

namespace quill {

namespace {
// Far beyond any screen, small enough that sums and differences of two stay in an int.
constexpr double kPixelLimit = 1 << 28;
}  // namespace

int ToPixel(double value) {
  if (std::isnan(value)) return 0;
  if (value > kPixelLimit) return static_cast<int>(kPixelLimit);
  if (value < -kPixelLimit) return -static_cast<int>(kPixelLimit);
  return static_cast<int>(value);
}

FigureMapping::FigureMapping(const Rect& box, const Point2& anchorOffset) : offset(anchorOffset) {
  const int width = box.Width();
  const int height = box.Height();
  if (width > height) {
    scale = height * 0.1;
    x0 = box.left + (width - height) / 2;
    y0 = box.top;
  } else {
    scale = width / 10;  // whole pixels: a 95-pixel box gives 9
    x0 = box.left;
    y0 = box.top + (height - width) / 2;
  }
}

}  // namespace quill
