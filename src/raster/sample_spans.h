#pragma once
// What the raster routines share: turning a shape's slice of one scan line, an interval of
// real x, into the pixels whose sample points it holds, and the scan lines a shape's height
// crosses. Everything comes back cut to the canvas (give or take a pixel), so that no
// coordinate, however far out, turns into an int that overflows or a loop longer than the
// canvas.

#include <cstdint>

#include "raster/pixel_canvas.h"

namespace quill::raster {

// Pixels first to last, both included; empty when first > last.
struct PixelRange {
  int first = 0;
  int last = -1;
  bool Empty() const { return first > last; }
};

// The pixels along one axis of size `size` whose sample coordinate (p + kSampleOffset) lies
// in [low, high], cut to -1 .. size (so one past either end, and never an overflow). NaN
// gives an empty range.
PixelRange SampledPixels(double low, double high, int size);

// The rows of the canvas whose sample y lies in [top, bottom].
PixelRange SampledRows(const PixelCanvas& canvas, double top, double bottom);

// Whether the canvas can be drawn on at all.
inline bool Drawable(const PixelCanvas& canvas) {
  return canvas.pixels != nullptr && canvas.width > 0 && canvas.height > 0 &&
         canvas.stride >= canvas.width;
}

// Sets the pixels of row y whose sample points lie in [left, right].
void FillSampledInterval(PixelCanvas& canvas, int y, double left, double right,
                         std::uint32_t pixel);

// Every pixel whose sample point lies within radius of the segment from (ax, ay) to (bx, by):
// a round-ended wide line, or a round dot when both ends are the same point.
void FillCapsule(PixelCanvas& canvas, double ax, double ay, double bx, double by, double radius,
                 std::uint32_t pixel);

}  // namespace quill::raster
