#pragma once
// Filling runs of pixels and rectangles of a canvas with one value.

#include <cstdint>

#include "geometry/pixel_geometry.h"
#include "raster/pixel_canvas.h"

namespace quill {

// Sets the pixels from xFirst to xLast, both included, of row y; whatever lies outside the
// canvas is left out (a row outside it sets nothing).
void FillSpan(PixelCanvas& canvas, int y, int xFirst, int xLast, std::uint32_t pixel);

// Sets the pixels of [left, right) x [top, bottom), cut to the canvas; an empty or inverted
// rectangle sets nothing.
void FillCanvasRect(PixelCanvas& canvas, const Rect& rect, std::uint32_t pixel);

}  // namespace quill
