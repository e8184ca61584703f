// The outline of a round pen along a segment: it lies on the pen's edge, encloses what the pen
// sweeps to within the chords' error, puts its corners on pixel row boundaries, and stays
// within its box however far off or wide the pen.
#include "draw/pen_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace quill {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr ClipBox kPicture{-2, -2, 402, 302};

double DistanceToSegment(PathPoint p, PathPoint a, PathPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t =
      length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Positive for the way every outline runs: down the left side and up the right one.
double SignedArea(const std::vector<PathPoint>& polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const PathPoint& p = polygon[i];
    const PathPoint& q = polygon[(i + 1) % polygon.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return -twice / 2;
}

TEST(PenOutline, LiesOnThePensEdgeWithItsCornersOnRowBoundaries) {
  const struct {
    PathPoint a, b;
    double radius;
  } cases[] = {
      {{100.5, 80.5}, {260.5, 180.5}, 4.5},  // odd pens are centred on pixels
      {{100, 80}, {103, 260}, 8},            // even ones on their corners
      {{300.5, 40.5}, {120.5, 41.5}, 20.5}, {{200, 150}, {200, 150}, 10},  // a dot
      {{50.5, 60.5}, {90.5, 60.5}, 0.5},                                   // a thin horizontal line
      {{60.5, 20.5}, {60.5, 120.5}, 1.5},   {{50, 50}, {350, 250}, 43},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.a.x) + "," + std::to_string(c.a.y) + " radius " +
                 std::to_string(c.radius));
    PenOutline outline;
    const std::vector<PathPoint> polygon = outline.Segment(c.a, c.b, c.radius, kPicture);
    ASSERT_GE(polygon.size(), 4u);
    int offRows = 0;
    for (const PathPoint& p : polygon) {
      EXPECT_NEAR(DistanceToSegment(p, c.a, c.b), c.radius, 1e-6) << p.x << "," << p.y;
      offRows += p.y != std::floor(p.y);
    }
    // Only thin pens need corners inside rows, to keep their ends round.
    if (c.radius >= 1.5) {
      EXPECT_EQ(offRows, 0);
    }
    // What the pen sweeps, less what the chords cut off: no more than their error along the
    // edge.
    const double length = std::hypot(c.b.x - c.a.x, c.b.y - c.a.y);
    const double swept = kPi * c.radius * c.radius + 2 * c.radius * length;
    const double perimeter = 2 * kPi * c.radius + 2 * length;
    const double area = SignedArea(polygon);
    EXPECT_LE(area, swept + 1e-6);
    EXPECT_GE(area, swept - perimeter * PenOutline::kMaxChordError);
  }
}

TEST(PenOutline, StaysInItsBoxHoweverFarOrWideThePen) {
  PenOutline outline;
  const struct {
    PathPoint a, b;
    double radius;
    bool empty;
  } cases[] = {
      {{-1e9, 150}, {1e9, 151}, 0.5, false},   // a line across, from far off
      {{200, 150}, {200, 150}, 65536, false},  // a pen wider than anything
      {{-1e6, -1e6}, {1e6, 1e6}, 40000, false},
      {{500, 150}, {900, 150}, 50, true},  // beside the box
      {{200, -500}, {250, -60}, 50, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("radius " + std::to_string(c.radius));
    const std::vector<PathPoint>& polygon = outline.Segment(c.a, c.b, c.radius, kPicture);
    EXPECT_EQ(polygon.empty(), c.empty);
    // A corner or two on each row boundary of the box and each side's ends at most.
    EXPECT_LE(polygon.size(), 2 * (kPicture.bottom - kPicture.top + 2) * 8);
    for (const PathPoint& p : polygon) {
      EXPECT_GE(p.x, kPicture.left);
      EXPECT_LE(p.x, kPicture.right);
      EXPECT_GE(p.y, kPicture.top);
      EXPECT_LE(p.y, kPicture.bottom);
    }
  }
  // A pen covering all of the box is the box.
  const std::vector<PathPoint>& all = outline.Segment({200, 150}, {201, 150}, 65536, kPicture);
  EXPECT_NEAR(SignedArea(all), (kPicture.right - kPicture.left) * (kPicture.bottom - kPicture.top),
              1e-6);
}

}  // namespace
}  // namespace quill
