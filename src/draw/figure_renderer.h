#pragma once
// Draws one posed figure into a rectangle of a drawing surface: the background, then the
// shapes in order, one of which normally stands for all the limbs.

#include <string>

#include "body/body.h"
#include "draw/drawing_surface.h"
#include "draw/point_list.h"

namespace quill {

// Returns true when nothing went wrong. A problem never stops the drawing: errorText, when
// given, receives the message of the last one ("line colour", "bindex", "shape line colour",
// "shape brush colour", "brush colour"). Reads only the body's computed pose, colours and
// bitmaps. Every object made is deleted and every selection put back; the surface is left in
// advanced graphics mode with the identity transform and colour-on-colour stretching.
bool DrawFigure(DrawingSurface& surface, const Rect& box, const Body& body, std::string* errorText);
// The same with a caller-kept outline buffer, so that even outlines of more than 1000
// points stop allocating once the buffer has grown.
bool DrawFigure(DrawingSurface& surface, const Rect& box, const Body& body, std::string* errorText,
                PointList& scratch);

}  // namespace quill
