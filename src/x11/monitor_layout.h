#pragma once
// Which parts of the window the parade's lanes are drawn in: the monitors it covers, as
// rectangles of the window, the primary one first. The saver under Windows has one window a
// monitor; here one window may span several, and each monitor it covers is a view of its own.

#include <vector>

#include "geometry/pixel_geometry.h"

namespace quill {

struct MonitorArea {
  Rect rect;  // on the root window
  bool primary = false;
};

// The monitors that overlap the window (window, on the root), cut to it and moved into its
// coordinates, the primary one first and the rest from left to right; a monitor that overlaps
// one before it is left out. A window on one monitor, on none, or on a screen without monitor
// information has one part: all of itself.
std::vector<Rect> WindowParts(const std::vector<MonitorArea>& monitors, const Rect& window);

}  // namespace quill
