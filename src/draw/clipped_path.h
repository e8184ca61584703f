#pragma once
// Paths cut to a rectangle before they reach the rasteriser: whatever the coordinates (the int
// range and beyond, after a world transform), what comes out lies within the rectangle, so a
// figure's far-off points cost no more than the picture's pixels and never reach coordinates the
// rasteriser's fixed-point numbers cannot hold. Inside the rectangle a cut fill covers exactly
// what the whole one did, with either fill rule; a cut outline keeps every piece inside.
// The point buffers are kept between calls: cutting the paths of a frame allocates nothing once
// they have grown to the largest shape.

#include <vector>

namespace quill {

struct PathPoint {
  double x = 0;
  double y = 0;
};

struct ClipBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

class ClippedPath {
 public:
  // The polygon through the points (closed by a last edge back to the first) cut to the box.
  // Empty when nothing of it lies inside.
  const std::vector<PathPoint>& Fill(const PathPoint* points, int count, const ClipBox& box);

  // The segment from a to b cut to the box; false when none of it lies inside.
  static bool Segment(PathPoint& a, PathPoint& b, const ClipBox& box);

 private:
  std::vector<PathPoint> ping_;
  std::vector<PathPoint> pong_;
};

// Whether every coordinate is a finite number near enough to the picture that a pixel still
// shows in it: far beyond the int range even after a world transform, a point is left out.
bool AllUsable(const PathPoint* points, int count);

}  // namespace quill
