#pragma once
// Ellipses and arcs as GDI draws them into a box (left, top, right, bottom), whose right and
// bottom edges lie outside it, as a rectangle's do.
//
// The box's pixels are the columns left to right - 1 and the rows top to bottom - 1. The pen
// runs along the path ellipse through the centres of the outermost of them: centre
// ((left + right - 1) / 2, (top + bottom - 1) / 2), half-axes ((right - left - 1) / 2,
// (bottom - top - 1) / 2). A box given the wrong way round is turned the right way first;
// a box with no width or no height draws nothing.

#include <cstdint>

#include "geometry/pixel_geometry.h"
#include "raster/pixel_canvas.h"

namespace quill {

// The brush's fill: every pixel whose sample point lies inside the path ellipse widened by
// half a pixel (the ellipse inscribed in the box's pixels).
void FillEllipse(PixelCanvas& canvas, const Rect& box, std::uint32_t pixel);

// The pen's outline: the band between the path ellipse widened and narrowed by half the
// pen's width (a pen of width 0 or 1 counting as 1). A band wider than the ellipse has no
// hole.
void DrawEllipseOutline(PixelCanvas& canvas, const Rect& box, int penWidth, std::uint32_t pixel);

// The part of that band swept counter-clockwise on the screen (toward smaller angles, y being
// downward) from the radial through (xStart, yStart) to the radial through (xEnd, yEnd), the
// radials taken from the path ellipse's centre; the same radial twice, or a radial point at
// the centre, sweeps the whole ellipse. A pen of width 2 or more also rounds both ends: a dot
// of its width where each radial meets the path ellipse.
void DrawArc(PixelCanvas& canvas, const Rect& box, int xStart, int yStart, int xEnd, int yEnd,
             int penWidth, std::uint32_t pixel);

}  // namespace quill
