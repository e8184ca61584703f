#pragma once
// A top-down 32-bit picture in memory that the raster routines draw into: row y starts at
// pixels + y * stride, and a pixel is 0x00RRGGBB, the byte order of a 32-bit DIB (blue,
// green, red, zero). The memory belongs to whoever made the canvas.
//
// Coordinates are those of the drawing calls: integer pixels, y downward, the point (x, y)
// standing for the centre of pixel (x, y). A shape covers a pixel when the pixel's sample
// point, (x + kSampleOffset, y + kSampleOffset), lies inside it, edges included. The offset
// breaks ties on shapes whose edges run through pixel centres the way GDI's fill rules do: a
// polygon or rectangle covers its left and top edges but not its right and bottom ones, and a
// line of width w covers w rows, not w + 1. Everything is cut to the canvas: no coordinate
// can make a routine touch memory outside it or do more work than the canvas has pixels.

#include <cstdint>

namespace quill {

struct PixelCanvas {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels from one row to the next
};

inline constexpr double kSampleOffset = 1.0 / 1024;

}  // namespace quill
