/*
 * Holds the current pen and the one it replaced, which may still be selected. Each new pen must be
 * selected before another is made, since that deletes the older one.
 */
#include "draw/pen_cache.h"

#include <cmath>

#include "draw/figure_mapping.h"

namespace quill {

bool PenCache::Use(int red, int green, int blue, double width) {
  // Done before the comparison, so -1 matches a white pen already held.
  if (red == -1) red = green = blue = 255;
  if (current_ != 0 && width == width_ && red == red_ && green == green_ && blue == blue_) {
    return false;
  }
  if (previous_ != 0) surface_.DeleteObject(previous_);
  previous_ = current_;
  width_ = width;
  red_ = red;
  green_ = green;
  blue_ = blue;
  current_ =
      surface_.CreatePen(ToPixel(std::trunc(0.03 * width + 0.5)), MakeColour(red, green, blue));
  return true;
}

bool PenCache::Use(Colour colour, double width) {
  return Use(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, width);
}

void PenCache::Release() {
  if (previous_ != 0) surface_.DeleteObject(previous_);
  if (current_ != 0) surface_.DeleteObject(current_);
  // Zeroed so that a second call deletes nothing.
  previous_ = current_ = 0;
}

}  // namespace quill
