#pragma once
// Lines as GDI draws them with a solid pen.

#include <cstdint>

#include "raster/pixel_canvas.h"

namespace quill {

// A one-pixel line (a pen of width 0 or 1), as LineTo draws it: from (x1, y1) up to but not
// including (x2, y2), one pixel per step along the longer axis, the other coordinate rounded
// to the nearest pixel. A line of no length draws nothing. Only the part inside the canvas is
// walked, so a line of any length costs at most the canvas's width or height in steps.
void DrawThinLine(PixelCanvas& canvas, int x1, int y1, int x2, int y2, std::uint32_t pixel);

// A line width pixels wide (2 or more) with round ends: every pixel whose sample point lies
// within width / 2 of the segment from (x1, y1) to (x2, y2). A segment of no length is a
// round dot. A narrower width draws the one-pixel line.
void DrawWideLine(PixelCanvas& canvas, int x1, int y1, int x2, int y2, int width,
                  std::uint32_t pixel);

}  // namespace quill
