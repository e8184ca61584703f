/*
 * The tests compare the line routines with slow, simple models on small guarded canvases. Thin
 * lines must match ReferenceLine pixel for pixel, while wide lines are held to a distance from the
 * segment with a pixel of tolerance. Extreme coordinates are checked only for writes outside the
 * canvas and for time.
 */
#include "raster/lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "guarded_canvas.h"

namespace quill {
namespace {

using test::GuardedCanvas;
using test::kInk;
using Pixel = std::pair<int, int>;

// A set drops the order of drawing, so a routine may walk a line from either end and still compare
// equal.
std::set<Pixel> SetPixels(GuardedCanvas& canvas) {
  std::set<Pixel> pixels;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.Set(x, y)) pixels.insert({x, y});
  return pixels;
}

std::int64_t FloorDivide(std::int64_t p, std::int64_t q) {
  // C++ division cuts toward zero, so one is taken off when there is a remainder and the signs
  // differ: -3 / 2 gives -1, corrected to -2.
  return p / q - ((p % q != 0) && ((p < 0) != (q < 0)));
}

// The line the slow way: every step from the first point, the minor coordinate p / q rounded
// to the nearest with halves going down, as floor((2p + q - 1) / 2q). Only the steps inside
// [0, width) x [0, height) are kept, so a long line can be checked against a small canvas.
std::set<Pixel> ReferenceLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                              int width, int height, std::int64_t firstStep = 0,
                              std::int64_t lastStep = INT64_MAX) {
  std::set<Pixel> pixels;
  const std::int64_t dx = x2 - x1, dy = y2 - y1;
  // An exact diagonal counts as x-major; either choice gives the same pixels there, as both
  // coordinates move by one each step.
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  // The bound i < steps leaves out the last point. With equal ends steps is 0, so the body never
  // runs and never divides by zero.
  for (std::int64_t i = firstStep; i < steps && i <= lastStep; ++i) {
    const std::int64_t along = (xMajor ? dx : dy) < 0 ? -i : i;
    // From (0,0) to (4,2), step 3 has a minor coordinate of 1.5: (12 + 3) / 8 floors to 1. From
    // (6,4) to (2,2), step 1 has -0.5: (-4 + 3) / 8 floors to -1, so y is 3. Plain truncation
    // would give 4.
    const std::int64_t across = FloorDivide(2 * i * (xMajor ? dy : dx) + steps - 1, 2 * steps);
    const std::int64_t x = x1 + (xMajor ? along : across);
    const std::int64_t y = y1 + (xMajor ? across : along);
    if (x >= 0 && y >= 0 && x < width && y < height) pixels.insert({int(x), int(y)});
  }
  return pixels;
}

TEST(ThinLine, SetsOnePixelPerStepRoundingHalvesTowardSmallerCoordinates) {
  struct Case {
    int x1, y1, x2, y2;
    std::set<Pixel> pixels;
  };
  const Case cases[] = {
      {1, 1, 4, 1, {{1, 1}, {2, 1}, {3, 1}}},          // the last point is left out
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},  // halves round down
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}}},          // steep
      {6, 4, 2, 2, {{6, 4}, {5, 3}, {4, 3}, {3, 2}}},  // backward: halves still down
      {2, 5, 5, 2, {{2, 5}, {3, 4}, {4, 3}}},          // diagonal
      {3, 0, 3, 3, {{3, 0}, {3, 1}, {3, 2}}},          // vertical
      {5, 5, 5, 5, {}},                                // no length
  };
  for (const Case& c : cases) {
    GuardedCanvas canvas(8, 8);
    DrawThinLine(canvas.canvas(), c.x1, c.y1, c.x2, c.y2, kInk);
    EXPECT_EQ(SetPixels(canvas), c.pixels)
        << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << "\n"
        << canvas.Picture();
  }
}

TEST(ThinLine, ClippedLineSetsTheSamePixelsAsTheWholeWalk) {
  std::mt19937 random(20240601);
  // The range reaches far past the 37 by 29 canvas on every side, so lines start outside, end
  // outside, cross it or miss it altogether. A clipped start must keep the rounding of the whole
  // line, not begin afresh at the border.
  std::uniform_int_distribution<int> coordinate(-120, 160);
  for (int n = 0; n < 400; ++n) {
    const int x1 = coordinate(random), y1 = coordinate(random);
    const int x2 = coordinate(random), y2 = coordinate(random);
    GuardedCanvas canvas(37, 29);
    DrawThinLine(canvas.canvas(), x1, y1, x2, y2, kInk);
    ASSERT_EQ(SetPixels(canvas), ReferenceLine(x1, y1, x2, y2, 37, 29))
        << x1 << "," << y1 << " to " << x2 << "," << y2;
    ASSERT_TRUE(canvas.GuardsIntact());
  }
}

TEST(ThinLine, LinesFromFarOutsideAreExactAndCostOnlyTheirVisibleSteps) {
  struct Case {
    int x1, y1, x2, y2;
    std::int64_t firstStep, lastStep;  // the steps the reference walks: those that can show
  };
  // Steps the reference walks are chosen near the canvas; 2 i dy stays inside 64 bits.
  const Case cases[] = {
      {-1000000000, -500000000, 1000000000, 500000001, 999999900, 1000000100},
      {1000000000, 20, -1000000000, 21, 999999900, 1000000100},
      {7, -1500000000, 9, 1500000000, 1499999900, 1500000100},
      {-1999999999, 1999999990, 40, 3, 1999999900, 2000000100},
  };
  for (const Case& c : cases) {
    GuardedCanvas canvas(64, 48);
    const double seconds =
        test::SecondsFor([&] { DrawThinLine(canvas.canvas(), c.x1, c.y1, c.x2, c.y2, kInk); });
    EXPECT_LT(seconds, test::kHostileSeconds);
    const std::set<Pixel> expected =
        ReferenceLine(c.x1, c.y1, c.x2, c.y2, 64, 48, c.firstStep, c.lastStep);
    // Two empty sets would compare equal, so this makes sure the chosen steps do cross the canvas.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(SetPixels(canvas), expected) << c.x1 << "," << c.y1;
    EXPECT_TRUE(canvas.GuardsIntact());
  }
}

// From a segment's ends, the distance of a pixel's sample point to the segment.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  // t is the place of the nearest point along the segment, held to 0..1 so that beyond an end the
  // distance is to that end. For (7, 4) and the segment (0, 0) to (4, 0), t is 1.75, cut to 1, and
  // the distance is 5. Equal ends use t = 0, the distance to the single point.
  const double t =
      length2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

TEST(WideLine, CoversWidthRowsNotWidthPlusOne) {
  for (const int width : {2, 3, 4, 7}) {
    GuardedCanvas across(40, 30), down(30, 40);
    DrawWideLine(across.canvas(), 8, 15, 30, 15, width, kInk);
    DrawWideLine(down.canvas(), 15, 8, 15, 30, width, kInk);
    int rows = 0, columns = 0;
    // The count is taken at mid-length, clear of the line's ends. With samples at whole
    // coordinates, a width of 4 about row 15 would take in rows 13 to 17, five of them; the sample
    // offset breaks that tie.
    for (int y = 0; y < 30; ++y) rows += across.Set(20, y);
    for (int x = 0; x < 30; ++x) columns += down.Set(x, 20);
    EXPECT_EQ(rows, width);
    EXPECT_EQ(columns, width);
  }
}

TEST(WideLine, SetsWhatLiesWithinHalfTheWidthOfTheSegmentGiveOrTakeAPixel) {
  std::mt19937 random(77);
  std::uniform_int_distribution<int> coordinate(-20, 80);
  std::uniform_int_distribution<int> widths(2, 25);
  for (int n = 0; n < 300; ++n) {
    const int x1 = coordinate(random), y1 = coordinate(random);
    // Every tenth line has equal ends, a case that random coordinates would almost never produce.
    const int x2 = n % 10 == 0 ? x1 : coordinate(random),
              y2 = n % 10 == 0 ? y1 : coordinate(random);
    const int width = widths(random);
    GuardedCanvas canvas(60, 60);
    DrawWideLine(canvas.canvas(), x1, y1, x2, y2, width, kInk);
    ASSERT_TRUE(canvas.GuardsIntact());
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        const double d = DistanceToSegment(x + kSampleOffset, y + kSampleOffset, x1, y1, x2, y2);
        // Only pixels near the border may go either way: at width 6 those within 2 of the segment
        // must be set and those beyond 4 must be clear.
        if (canvas.Set(x, y))
          ASSERT_LE(d, width / 2.0 + 1) << x1 << "," << y1 << " to " << x2 << "," << y2;
        else
          ASSERT_GT(d, width / 2.0 - 1) << x1 << "," << y1 << " to " << x2 << "," << y2;
      }
  }
}

TEST(WideLine, ANarrowPenDrawsTheThinLineAndNoLengthMakesADot) {
  GuardedCanvas wide(20, 20), thin(20, 20);
  DrawWideLine(wide.canvas(), 2, 3, 17, 11, 1, kInk);
  DrawThinLine(thin.canvas(), 2, 3, 17, 11, kInk);
  EXPECT_EQ(wide.Picture(), thin.Picture());
  GuardedCanvas dot(20, 20);
  // Unlike a thin line, which sets nothing when its ends coincide, a wide one leaves a round dot
  // of its width.
  DrawWideLine(dot.canvas(), 10, 10, 10, 10, 4, kInk);
  // The nine pixels within 2 of the centre, and of the four at 2 exactly the two whose sample
  // points fall inside: left and above.
  EXPECT_EQ(SetPixels(dot).size(), 11u) << dot.Picture();
  // The sample offset moves each sample right and down, so (8, 10) comes closer than 2 to the
  // centre while (12, 10) goes farther away.
  EXPECT_TRUE(dot.Set(8, 10) && dot.Set(10, 8) && !dot.Set(12, 10) && !dot.Set(10, 12));
}

TEST(Lines, HostileCoordinatesTouchNothingOutsideAndReturnFast) {
  // The difference of INT_MAX and INT_MIN is 4294967295, which does not fit in an int, so lengths
  // and products must be formed in a wider type.
  const int extremes[] = {INT_MIN, INT_MIN + 1, -1, 0, 5, INT_MAX - 1, INT_MAX};
  for (const int a : extremes)
    for (const int b : extremes)
      for (const int width : {1, 2, 9, INT_MAX}) {
        GuardedCanvas canvas(16, 12);
        const double seconds = test::SecondsFor([&] {
          DrawWideLine(canvas.canvas(), a, b, b, a, width, kInk);
          // This line and the next keep one coordinate inside the canvas, so many of them really
          // cross it and cannot be rejected by their bounds alone.
          DrawWideLine(canvas.canvas(), a, 5, b, 6, width, kInk);
          DrawWideLine(canvas.canvas(), 3, a, 4, b, width, kInk);
        });
        EXPECT_LT(seconds, test::kHostileSeconds);
        EXPECT_TRUE(canvas.GuardsIntact()) << a << " " << b << " " << width;
      }
}

}  // namespace
}  // namespace quill
