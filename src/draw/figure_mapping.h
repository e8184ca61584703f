#pragma once
// The mapping from figure units to pixels for one drawing: the figure square from -5 to +5
// becomes a square of 10 x scale pixels centred across the longer side of the target.

#include <cmath>

#include "body/body.h"
#include "draw/drawing_surface.h"

namespace quill {

// Converts a pixel coordinate computed in doubles to int. Figures come from strangers, so a
// huge or non-finite value is held at a bound instead of overflowing the conversion.
int ToPixel(double value);

struct FigureMapping {
  FigureMapping(const Rect& box, const Point2& anchorOffset);

  int X(double x) const { return ToPixel(std::trunc((x + offset.x + 5) * scale + 0.5) + x0); }
  int Y(double y) const { return ToPixel(std::trunc((y + offset.y + 5) * scale + 0.5) + y0); }

  double scale = 0;  // pixels per figure unit
  int x0 = 0;
  int y0 = 0;
  Point2 offset;  // the figure's anchor offset, added before mapping
};

}  // namespace quill
