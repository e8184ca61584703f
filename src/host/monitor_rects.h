#pragma once
// The screen rectangles of the saver windows, primary monitor first.

#include <vector>

#include "geometry/pixel_geometry.h"

namespace quill {

// Three windows that stand in for monitors on one screen of the given width: a square
// primary in the middle, a small one at the left edge and one at the right edge.
std::vector<Rect> SimulatedMonitorRects(int screenWidth);

// Adds one monitor of an enumeration: the primary (its left and top are 0) goes in front.
void AddMonitorRect(std::vector<Rect>& rects, const Rect& monitor);

}  // namespace quill
