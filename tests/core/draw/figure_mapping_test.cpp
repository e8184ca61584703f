// The mapping to pixels, the points shape outlines are made of, and the outline buffer.
#include "draw/figure_mapping.h"

#include <gtest/gtest.h>

#include <cmath>

#include "draw/limb_points.h"
#include "draw/point_list.h"

namespace quill {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct ViewCase {
  Rect box;
  double scale;
  int x0, y0;
  PixelPoint centre;  // where the figure point (0, 0) lands
};

TEST(FigureMapping, ScalesAndCentresTheFigureSquare) {
  const ViewCase cases[] = {
      {{10, 20, 310, 320}, 30, 10, 20, {160, 170}},  // square
      {{0, 0, 95, 95}, 9, 0, 0, {45, 45}},           // whole pixels: 9, not 9.5
      {{5, 0, 405, 200}, 20, 105, 0, {205, 100}},    // wide: centred across the width
      {{0, 7, 100, 207}, 10, 0, 57, {50, 107}},      // tall: centred down the height
  };
  for (const ViewCase& c : cases) {
    const FigureMapping mapping(c.box, {});
    EXPECT_EQ(mapping.scale, c.scale);
    EXPECT_EQ(mapping.x0, c.x0);
    EXPECT_EQ(mapping.y0, c.y0);
    EXPECT_EQ((PixelPoint{mapping.X(0), mapping.Y(0)}), c.centre);
  }
  const FigureMapping small({0, 0, 95, 95}, {});
  EXPECT_EQ(small.X(-5), 0);
  EXPECT_EQ(small.X(5), 90);  // the square sits in the top-left corner
}

TEST(FigureMapping, AddsTheAnchorOffsetAndRoundsByTruncation) {
  const FigureMapping mapping({0, 0, 300, 300}, {1, -0.5});
  EXPECT_EQ(mapping.X(0), 180);
  EXPECT_EQ(mapping.Y(0), 135);
  const FigureMapping plain({0, 0, 300, 300}, {});
  EXPECT_EQ(plain.X(0.01), 150);  // 150.3 + 0.5 truncated
  EXPECT_EQ(plain.X(0.02), 151);  // 150.6 + 0.5
  EXPECT_EQ(plain.X(-5.1), -2);   // -2.5 truncates toward zero, not down to -3
}

TEST(FigureMapping, HoldsHugeAndNonFiniteCoordinatesAtABound) {
  const FigureMapping mapping({0, 0, 300, 300}, {});
  EXPECT_EQ(mapping.X(std::nan("")), 0);
  EXPECT_EQ(mapping.X(1e300), mapping.X(1e200));
  EXPECT_EQ(mapping.Y(-1e300), -mapping.Y(1e300));
  EXPECT_GT(mapping.X(1e300), 100000);
}

Limb ArcLimb(double baseAngle, double angle, double length) {
  Limb limb;
  limb.kind = LimbKind::arc;
  limb.start = {1, 2};
  limb.baseAngle = baseAngle;
  limb.angle = angle;
  limb.length = length;
  limb.end = {1 + length * std::cos(angle), 2 + length * std::sin(angle)};
  return limb;
}

Limb CircleLimb(double angle, double radius) {
  Limb limb;
  limb.kind = LimbKind::circle;
  limb.start = {0, 0};
  limb.angle = angle;
  limb.length = radius;
  limb.end = {radius * std::cos(angle), radius * std::sin(angle)};
  return limb;
}

TEST(LimbPoint, FollowsTheCurveOnlyWhenAsked) {
  Limb line;
  line.kind = LimbKind::line;
  line.end = {3, 4};
  const Limb arc = ArcLimb(0, kPi / 2, 2);
  const Limb circle = CircleLimb(kPi / 2, 2);
  auto expectNear = [](Point2 got, Point2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-12);
    EXPECT_NEAR(got.y, want.y, 1e-12);
  };
  expectNear(LimbPoint(line, 0.5, true), {3, 4});
  expectNear(LimbPoint(arc, 0.5, false), arc.end);
  expectNear(LimbPoint(arc, 0, true), {3, 2});
  expectNear(LimbPoint(arc, 1, true), {1, 4});
  expectNear(LimbPoint(arc, 0.5, true), {1 + 2 * std::cos(kPi / 4), 2 + 2 * std::sin(kPi / 4)});
  // A circle starts 1.96 pi before its angle and ends at its end point.
  const double first = kPi / 2 - 1.96 * kPi;
  expectNear(LimbPoint(circle, 0, true), {2 * std::cos(first), 2 * std::sin(first)});
  expectNear(LimbPoint(circle, 1, true), circle.end);
}

struct ArcCountCase {
  const char* what;
  Limb limb;
  Rect box;
  int count;
};

TEST(ArcPoints, CountGrowsWithSweepAndSizeUpToAHundred) {
  const ArcCountCase cases[] = {
      // f = pi/2 maps to 197 pixels, s = log2(3.94) + 1, k = trunc(2.978 x 7)
      {"quarter arc at scale 30", ArcLimb(0, kPi / 2, 1), {0, 0, 300, 300}, 20},
      {"quarter arc at scale 1: size factor held at 1", ArcLimb(0, kPi / 2, 1), {0, 0, 10, 10}, 7},
      {"short arc", ArcLimb(0.3, 0.4, 1), {0, 0, 300, 300}, 3},
      {"sweep is absolute", ArcLimb(0.4, 0.3, 1), {0, 0, 300, 300}, 3},
      {"circle sweeps 1.96 pi", CircleLimb(0, 0.5), {0, 0, 300, 300}, 80},
      {"big circle is capped", CircleLimb(0, 2), {0, 0, 3000, 3000}, 100},
  };
  for (const ArcCountCase& c : cases) {
    PointList points;
    ArcPoints(points, FigureMapping(c.box, {}), c.limb, true);
    EXPECT_EQ(points.Count(), c.count) << c.what;
  }
}

TEST(ArcPoints, TracesForwardFromTheRootOrBackFromTheEnd) {
  const Limb arc = ArcLimb(0, kPi / 2, 1);
  const FigureMapping mapping({0, 0, 300, 300}, {});
  PointList forward;
  PointList back;
  ArcPoints(forward, mapping, arc, true);
  ArcPoints(back, mapping, arc, false);
  ASSERT_EQ(forward.Count(), 20);
  ASSERT_EQ(back.Count(), 20);
  EXPECT_EQ(forward[0], (PixelPoint{mapping.X(2), mapping.Y(2)}));  // the first curve point
  EXPECT_EQ(back[0], (PixelPoint{mapping.X(arc.end.x), mapping.Y(arc.end.y)}));
  // Point j going forward is at t = j / 20, so back's point 1 (t = 19/20) is forward's 19.
  EXPECT_EQ(back[1], forward[19]);
}

TEST(PointList, KeepsItsPointsInOrderPastTheInlineRoom) {
  PointList points;
  for (int round = 0; round < 2; ++round) {  // and again after Clear, reusing the storage
    points.Clear();
    for (int i = 0; i < 2500; ++i) points.Add({i, -i});
    ASSERT_EQ(points.Count(), 2500);
    for (int i = 0; i < 2500; ++i) ASSERT_EQ(points[i], (PixelPoint{i, -i}));
  }
  points.Clear();
  points.Add({7, 8});
  EXPECT_EQ(points.Count(), 1);
  EXPECT_EQ(points.Data()[0], (PixelPoint{7, 8}));
}

}  // namespace
}  // namespace quill
