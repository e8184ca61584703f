#include "draw/clipped_path.h"

#include <cmath>

namespace quill {
namespace {

// One side of the box: the points whose value along an axis is on the inner side of a limit.
struct Side {
  bool vertical;  // a limit on x, else on y
  double limit;
  bool keepBelow;  // inside is at or below the limit

  double Along(const PathPoint& p) const { return vertical ? p.x : p.y; }
  bool Inside(const PathPoint& p) const {
    return keepBelow ? Along(p) <= limit : Along(p) >= limit;
  }
  // Where the edge from a to b, which crosses the limit, meets it.
  PathPoint Crossing(const PathPoint& a, const PathPoint& b) const {
    const double t = (limit - Along(a)) / (Along(b) - Along(a));
    if (vertical) return PathPoint{limit, a.y + (b.y - a.y) * t};
    return PathPoint{a.x + (b.x - a.x) * t, limit};
  }
};

// One pass of the cut, one side at a time: the polygon's edges along the side stand in for the
// part beyond it, which keeps the winding number of every point inside.
void CutBySide(const std::vector<PathPoint>& in, const Side& side, std::vector<PathPoint>& out) {
  out.clear();
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const PathPoint& current = in[i];
    const PathPoint& previous = in[(i + n - 1) % n];
    const bool inside = side.Inside(current);
    if (inside != side.Inside(previous)) out.push_back(side.Crossing(previous, current));
    if (inside) out.push_back(current);
  }
}

}  // namespace

bool AllUsable(const PathPoint* points, int count) {
  constexpr double kReach = 1e12;
  for (int i = 0; i < count; ++i)
    if (!(std::fabs(points[i].x) < kReach) || !(std::fabs(points[i].y) < kReach)) return false;
  return true;
}

const std::vector<PathPoint>& ClippedPath::Fill(const PathPoint* points, int count,
                                                const ClipBox& box) {
  ping_.assign(points, points + (count > 0 ? count : 0));
  const Side sides[] = {{true, box.left, false},
                        {true, box.right, true},
                        {false, box.top, false},
                        {false, box.bottom, true}};
  for (const Side& side : sides) {
    if (ping_.empty()) break;
    CutBySide(ping_, side, pong_);
    ping_.swap(pong_);
  }
  return ping_;
}

bool ClippedPath::Segment(PathPoint& a, PathPoint& b, const ClipBox& box) {
  // The parameters along a + t (b - a) between which the segment is inside.
  double enter = 0, leave = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const auto narrow = [&](double denominator, double distance) {
    // distance >= t * denominator must hold for the part inside.
    if (denominator == 0) return distance >= 0;
    const double t = distance / denominator;
    if (denominator < 0) {
      if (t > leave) return false;
      if (t > enter) enter = t;
    } else {
      if (t < enter) return false;
      if (t < leave) leave = t;
    }
    return true;
  };
  if (!narrow(-dx, a.x - box.left) || !narrow(dx, box.right - a.x) || !narrow(-dy, a.y - box.top) ||
      !narrow(dy, box.bottom - a.y))
    return false;
  const PathPoint start = a;
  if (leave < 1) b = PathPoint{start.x + dx * leave, start.y + dy * leave};
  if (enter > 0) a = PathPoint{start.x + dx * enter, start.y + dy * enter};
  return true;
}

}  // namespace quill
