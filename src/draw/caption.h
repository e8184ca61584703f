#pragma once
// Bold white text with a one-pixel black copy behind it, centred in a box; the font shrinks
// by tenths until the text fits, and nothing is drawn once it would go below 7 pixels.

#include <string>

#include "draw/drawing_surface.h"

namespace quill {

// Lines break only at "\r\n". Leaves the surface in transparent mode with white text once
// something has been drawn; the font it makes is always released.
void DrawCaption(DrawingSurface& surface, int fontHeight, const Rect& rect,
                 const std::string& text);

}  // namespace quill
