/*
 * Checks PolygonFill pixel by pixel on small canvases against independent references:
 * FillCanvasRect for rectangles, a half-plane test for a triangle, and an unused filler for a
 * reused one. Each test passes Fill a point array, a count, a winding flag and kInk, then reads
 * the canvas back through Picture or Set. GuardsIntact covers writes outside the canvas where
 * coordinates go beyond it.
 */
#include "raster/polygon_fill.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "guarded_canvas.h"
#include "raster/span_fill.h"

namespace quill {
namespace {

using test::GuardedCanvas;
using test::kInk;

TEST(PolygonFill, ARectangleFillsExactlyTheRectanglesPixels) {
  const Rect rects[] = {{2, 3, 9, 7},
                        {-4, -6, 5, 4},
                        {10, 1, 30, 40},
                        {0, 0, 16, 12},
                        {3, 3, 4, 4},
                        {5, 5, 5, 9},
                        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                        {INT_MIN, 2, 7, INT_MAX}};
  // One filler serves every case, so state left over from one rectangle would show as a difference
  // in the next.
  PolygonFill fill;
  for (const Rect& r : rects)
    for (const bool winding : {false, true})
      for (const bool clockwise : {false, true}) {
        GuardedCanvas expected(16, 12), actual(16, 12);
        FillCanvasRect(expected.canvas(), r, kInk);
        std::vector<PixelPoint> corners{
            {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        // Swapping the second and fourth corners walks the same outline the other way round;
        // direction must not matter under either rule.
        if (clockwise) std::swap(corners[1], corners[3]);
        fill.Fill(actual.canvas(), corners.data(), 4, winding, kInk);
        EXPECT_EQ(actual.Picture(), expected.Picture())
            << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        EXPECT_TRUE(actual.GuardsIntact());
      }
}

TEST(PolygonFill, ASelfCrossingStarFillsItsCentreByWindingOnly) {
  // The five-pointed star drawn in one stroke: its centre pentagon is wound twice.
  std::vector<PixelPoint> star;
  for (int i = 0; i < 5; ++i) {
    // Each step turns 144 degrees and so skips a vertex; five steps make 720 degrees, two full
    // turns. The first point is (20, 2).
    const double angle = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
    star.push_back({static_cast<int>(std::lround(20 + 18 * std::cos(angle))),
                    static_cast<int>(std::lround(20 + 18 * std::sin(angle)))});
  }
  PolygonFill fill;
  GuardedCanvas evenOdd(40, 40), winding(40, 40);
  fill.Fill(evenOdd.canvas(), star.data(), 5, false, kInk);
  fill.Fill(winding.canvas(), star.data(), 5, true, kInk);
  // The centre has winding number 2: even, so outside by even-odd, but not zero, so inside by
  // winding.
  EXPECT_FALSE(evenOdd.Set(20, 20)) << evenOdd.Picture();
  EXPECT_TRUE(winding.Set(20, 20)) << winding.Picture();
  // The points are inside once either way.
  EXPECT_TRUE(evenOdd.Set(20, 6) && winding.Set(20, 6));
  EXPECT_TRUE(evenOdd.Set(5, 15) && winding.Set(5, 15));
}

TEST(PolygonFill, FillsThePixelsWhoseSamplePointsLieInsideATriangle) {
  const PixelPoint triangle[] = {{3, 2}, {27, 9}, {8, 25}};
  PolygonFill fill;
  GuardedCanvas canvas(30, 30);
  fill.Fill(canvas.canvas(), triangle, 3, false, kInk);
  // Cross product of the edge a-b with the vector from a to the sample. With the corners in this
  // order it is positive inside: the third corner against the first edge gives 24 * 23 - 7 * 5 =
  // 517.
  const auto side = [](const PixelPoint& a, const PixelPoint& b, double x, double y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
  };
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const double sx = x + kSampleOffset, sy = y + kSampleOffset;
      const bool inside = side(triangle[0], triangle[1], sx, sy) >= 0 &&
                          side(triangle[1], triangle[2], sx, sy) >= 0 &&
                          side(triangle[2], triangle[0], sx, sy) >= 0;
      EXPECT_EQ(canvas.Set(x, y), inside) << x << "," << y;
    }
}

TEST(PolygonFill, KeptEdgesFromALargerPolygonDoNotLeakIntoTheNext) {
  std::vector<PixelPoint> many;
  for (int i = 0; i < 200; ++i)
    many.push_back(
        {static_cast<int>(std::lround(15 + 14 * std::cos(i * 2 * std::numbers::pi / 200))),
         static_cast<int>(std::lround(15 + 14 * std::sin(i * 2 * std::numbers::pi / 200)))});
  const PixelPoint small[] = {{2, 2}, {9, 3}, {4, 8}};
  PolygonFill used, fresh;
  // The large polygon gets its own canvas, so its pixels cannot be mistaken for leaked edges.
  GuardedCanvas scratch(30, 30), afterUse(30, 30), alone(30, 30);
  used.Fill(scratch.canvas(), many.data(), 200, true, kInk);
  used.Fill(afterUse.canvas(), small, 3, true, kInk);
  fresh.Fill(alone.canvas(), small, 3, true, kInk);
  EXPECT_EQ(afterUse.Picture(), alone.Picture());
}

TEST(PolygonFill, FewerThanThreePointsOrHostileOnesStayInsideAndReturnFast) {
  PolygonFill fill;
  GuardedCanvas canvas(16, 12);
  const PixelPoint two[] = {{0, 0}, {15, 11}};
  fill.Fill(canvas.canvas(), two, 2, true, kInk);
  fill.Fill(canvas.canvas(), two, -5, true, kInk);
  EXPECT_EQ(canvas.Picture(), GuardedCanvas(16, 12).Picture());
  const int extremes[] = {INT_MIN, -1, 0, 7, INT_MAX};
  std::vector<PixelPoint> points;
  // Gives 25 points, of which each prefix from 3 up is filled. The first five share x = INT_MIN,
  // so the shortest polygons have no area, and later coordinate differences do not fit in an int.
  for (const int a : extremes)
    for (const int b : extremes) points.push_back({a, b});
  for (std::size_t n = 3; n <= points.size(); ++n)
    for (const bool winding : {false, true}) {
      // Walking the unclipped rows would take about four billion steps, so the time limit holds
      // only if work is cut to the canvas.
      const double seconds = test::SecondsFor(
          [&] { fill.Fill(canvas.canvas(), points.data(), static_cast<int>(n), winding, kInk); });
      EXPECT_LT(seconds, test::kHostileSeconds);
      EXPECT_TRUE(canvas.GuardsIntact());
    }
}

}  // namespace
}  // namespace quill
