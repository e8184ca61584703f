#include "raster/ellipses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "guarded_canvas.h"

namespace quill {
namespace {

using test::GuardedCanvas;
using test::kInk;

// The path ellipse of a box the right way round, as the drawing calls define it.
struct Path {
  double cx, cy, a, b;
  explicit Path(const Rect& r)
      : cx((r.left + r.right - 1) / 2.0),
        cy((r.top + r.bottom - 1) / 2.0),
        a((r.right - r.left - 1) / 2.0),
        b((r.bottom - r.top - 1) / 2.0) {}
  // Whether the sample point of pixel (x, y) lies inside the ellipse of the path's centre with
  // the path's half-axes grown by `grow` (false when they shrink to nothing).
  bool Inside(int x, int y, double grow) const {
    const double ga = a + grow, gb = b + grow;
    if (ga <= 0 || gb <= 0) return false;
    const double u = (x + kSampleOffset - cx) / ga, v = (y + kSampleOffset - cy) / gb;
    return u * u + v * v <= 1;
  }
};

Rect RandomBox(std::mt19937& random) {
  std::uniform_int_distribution<int> corner(-10, 50);
  std::uniform_int_distribution<int> size(1, 45);
  const int left = corner(random), top = corner(random);
  return Rect{left, top, left + size(random), top + size(random)};
}

TEST(FillEllipse, FillsTheEllipseInscribedInTheBoxsPixels) {
  std::mt19937 random(5);
  for (int n = 0; n < 300; ++n) {
    const Rect box = RandomBox(random);
    const Path path(box);
    GuardedCanvas canvas(50, 50);
    FillEllipse(canvas.canvas(), box, kInk);
    ASSERT_TRUE(canvas.GuardsIntact());
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) {
        const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
        ASSERT_EQ(canvas.Set(x, y), inBox && path.Inside(x, y, 0.5)) << x << "," << y;
      }
  }
}

TEST(FillEllipse, ReachesEveryEdgeOfTheBoxAndTurnsAnInvertedBoxAround) {
  const Rect box{3, 4, 17, 11};
  GuardedCanvas upright(20, 20), inverted(20, 20), flat(20, 20);
  FillEllipse(upright.canvas(), box, kInk);
  FillEllipse(inverted.canvas(), Rect{17, 11, 3, 4}, kInk);
  EXPECT_EQ(upright.Picture(), inverted.Picture());
  EXPECT_TRUE(upright.Set(3, 7) && upright.Set(16, 7) && upright.Set(10, 4) && upright.Set(10, 10));
  FillEllipse(flat.canvas(), Rect{3, 4, 3, 11}, kInk);
  FillEllipse(flat.canvas(), Rect{3, 4, 17, 4}, kInk);
  EXPECT_EQ(flat.Picture(), GuardedCanvas(20, 20).Picture());
}

// A pixel of a ring lies in the band between the path ellipse grown and shrunk by half the
// pen, give or take what joins flat ellipses' rows; one well inside the band is set.
void ExpectBand(GuardedCanvas& canvas, const Rect& box, int penWidth,
                bool (*inSweep)(double, double, int) = nullptr) {
  const Path path(box);
  const double half = std::max(penWidth, 1) / 2.0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const bool nearBand = path.Inside(x, y, half + 1.5) && !path.Inside(x, y, -half - 1.5);
      const bool deepInBand = path.Inside(x, y, half - 1) && !path.Inside(x, y, 1 - half);
      if (canvas.Set(x, y)) {
        ASSERT_TRUE(nearBand) << x << "," << y << " pen " << penWidth << "\n" << canvas.Picture();
      } else if (deepInBand && (!inSweep || inSweep(x - path.cx, y - path.cy, 2))) {
        ASSERT_TRUE(false) << "missed " << x << "," << y << " pen " << penWidth << "\n"
                           << canvas.Picture();
      }
    }
}

TEST(EllipseOutline, SetsTheBandAboutThePathEllipse) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> pens(0, 12);
  for (int n = 0; n < 300; ++n) {
    const Rect box = RandomBox(random);
    const int pen = pens(random);
    GuardedCanvas canvas(50, 50);
    DrawEllipseOutline(canvas.canvas(), box, pen, kInk);
    ASSERT_TRUE(canvas.GuardsIntact());
    ExpectBand(canvas, box, pen);
  }
}

TEST(EllipseOutline, IsJoinedRowToRowEvenWhenVeryFlat) {
  // A thin outline of a long flat ellipse slants by many pixels a row near its ends.
  for (const int pen : {1, 2, 3}) {
    GuardedCanvas canvas(120, 12);
    DrawEllipseOutline(canvas.canvas(), Rect{2, 2, 118, 9}, pen, kInk);
    for (int y = 2; y + 1 < 9; ++y) {
      // Each row's leftmost pixel touches the next row's, diagonally at most.
      int here = 0, next = 0;
      while (!canvas.Set(here, y)) ++here;
      while (!canvas.Set(next, y + 1)) ++next;
      bool joined = false;
      for (int x = std::min(here, next) - 1; x <= std::max(here, next) + 1; ++x)
        joined = joined || (canvas.Set(x, y) && std::abs(x - next) <= 1) ||
                 (canvas.Set(x, y + 1) && std::abs(x - here) <= 1);
      EXPECT_TRUE(joined) << "rows " << y << " and " << y + 1 << "\n" << canvas.Picture();
    }
  }
}

TEST(EllipseOutline, AWideBandHasNoHole) {
  GuardedCanvas outline(30, 30), filled(30, 30);
  DrawEllipseOutline(outline.canvas(), Rect{5, 5, 25, 15}, 12, kInk);
  FillEllipse(filled.canvas(), Rect{5, 5, 25, 15}, kInk);
  EXPECT_TRUE(outline.Set(15, 10));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      if (filled.Set(x, y)) {
        EXPECT_TRUE(outline.Set(x, y)) << x << "," << y;
      }
}

// The sweep from (1, 0) toward smaller angles on the screen: up, then left.
TEST(Arc, SweepsCounterClockwiseOnTheScreenFromStartToEnd) {
  struct Case {
    int xStart, yStart, xEnd, yEnd;
    bool right, up;      // the quarter it covers
    bool threeQuarters;  // the other three instead
  };
  const Case cases[] = {
      {30, 20, 20, 10, true, true, false},    // from the right to the top: upper right
      {20, 10, 10, 20, false, true, false},   // top to left: upper left
      {10, 20, 20, 30, false, false, false},  // left to bottom: lower left
      {20, 30, 30, 20, true, false, false},   // bottom to right: lower right
      {20, 10, 30, 20, true, true, true},     // top round to the right: all but upper right
  };
  const Rect box{0, 0, 41, 41};  // centre (20, 20), radius 20
  for (const Case& c : cases) {
    GuardedCanvas arc(41, 41), outline(41, 41);
    DrawArc(arc.canvas(), box, c.xStart, c.yStart, c.xEnd, c.yEnd, 1, kInk);
    DrawEllipseOutline(outline.canvas(), box, 1, kInk);
    for (int y = 0; y < 41; ++y)
      for (int x = 0; x < 41; ++x) {
        if (x == 20 || y == 20 || !outline.Set(x, y)) {
          EXPECT_FALSE(arc.Set(x, y) && !outline.Set(x, y));
          continue;
        }
        const bool inQuarter = (x > 20) == c.right && (y < 20) == c.up;
        EXPECT_EQ(arc.Set(x, y), inQuarter != c.threeQuarters)
            << c.xStart << "," << c.yStart << " at " << x << "," << y << "\n"
            << arc.Picture();
      }
  }
}

TEST(Arc, TheSameRadialTwiceOrOneAtTheCentreDrawsTheWholeOutline) {
  const Rect box{2, 3, 30, 21};  // centre (15.5, 11.5)
  GuardedCanvas outline(32, 24);
  DrawEllipseOutline(outline.canvas(), box, 1, kInk);
  // Points 1 and 3 times as far out along a radial, and one point twice.
  const int radials[][4] = {{25, 11, 44, 10}, {8, 2, -7, -17}, {15, 11, 15, 11}};
  for (const auto& r : radials) {
    GuardedCanvas arc(32, 24);
    DrawArc(arc.canvas(), box, r[0], r[1], r[2], r[3], 1, kInk);
    EXPECT_EQ(arc.Picture(), outline.Picture()) << r[0] << "," << r[1];
  }
  // A centre point is only reachable when the centre falls on a pixel.
  const Rect odd{0, 0, 21, 21};
  GuardedCanvas oddOutline(22, 22), oddArc(22, 22);
  DrawEllipseOutline(oddOutline.canvas(), odd, 1, kInk);
  DrawArc(oddArc.canvas(), odd, 10, 10, 20, 3, 1, kInk);
  EXPECT_EQ(oddArc.Picture(), oddOutline.Picture());
}

TEST(Arc, AWidePenRoundsBothEndsWithDotsOfItsWidth) {
  const Rect box{0, 0, 41, 41};
  GuardedCanvas arc(41, 41);
  DrawArc(arc.canvas(), box, 30, 20, 20, 10, 9, kInk);  // upper right
  // Below the start radial and left of the end one, the ends' dots reach past the sweep.
  EXPECT_TRUE(arc.Set(39, 22) && arc.Set(40, 22));
  EXPECT_TRUE(arc.Set(17, 0) && arc.Set(17, 2));
  EXPECT_FALSE(arc.Set(39, 26) || arc.Set(13, 0));
  GuardedCanvas thin(41, 41);
  DrawArc(thin.canvas(), box, 30, 20, 20, 10, 1, kInk);
  EXPECT_FALSE(thin.Set(40, 21) || thin.Set(19, 0));
}

// Whether a point, relative to the centre, lies in the sweep counter-clockwise on the screen
// from the radial (1, -1), up and right, to (-1, 0), left: above the centre and beyond the
// diagonal x = -y, by at least margin pixels (a negative margin widens the sweep).
bool InUpperHalfSweep(double x, double y, int margin) {
  return (-x - y) / std::sqrt(2.0) >= margin && -y >= margin;
}

TEST(Arc, RandomArcsSetTheirPartOfTheBand) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> pens(0, 10);
  for (int n = 0; n < 200; ++n) {
    const Rect box = RandomBox(random);
    const Path path(box);
    const int pen = pens(random);
    GuardedCanvas canvas(50, 50);
    // Radials (1, -1) and (-1, 0) from the centre, as far out as the box's corners.
    const int cx2 = box.left + box.right - 1, cy2 = box.top + box.bottom - 1;
    DrawArc(canvas.canvas(), box, (cx2 + 100) / 2, (cy2 - 100) / 2, (cx2 - 100) / 2, cy2 / 2, pen,
            kInk);
    ASSERT_TRUE(canvas.GuardsIntact());
    ExpectBand(canvas, box, pen, InUpperHalfSweep);
    // Outside the sweep by more than the pen's dots reach, nothing is set.
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x)
        if (canvas.Set(x, y)) {
          ASSERT_TRUE(InUpperHalfSweep(x - path.cx, y - path.cy, -std::max(pen, 2)))
              << x << "," << y << "\n"
              << canvas.Picture();
        }
  }
}

TEST(Ellipses, HostileBoxesTouchNothingOutsideAndReturnFast) {
  const int extremes[] = {INT_MIN, INT_MIN + 1, -3, 0, 9, INT_MAX - 1, INT_MAX};
  for (const int a : extremes)
    for (const int b : extremes)
      for (const int pen : {1, 5, INT_MAX, INT_MIN}) {
        GuardedCanvas canvas(16, 12);
        const double seconds = test::SecondsFor([&] {
          FillEllipse(canvas.canvas(), Rect{a, b, b, a}, kInk);
          FillEllipse(canvas.canvas(), Rect{a, a, b, b}, kInk);
          DrawEllipseOutline(canvas.canvas(), Rect{a, 2, b, 9}, pen, kInk);
          DrawEllipseOutline(canvas.canvas(), Rect{a, b, INT_MAX, INT_MIN}, pen, kInk);
          DrawArc(canvas.canvas(), Rect{a, b, b, a}, a, b, b, a, pen, kInk);
          DrawArc(canvas.canvas(), Rect{~a, 3, 8, a}, b, a, 4, b, pen, kInk);
        });
        EXPECT_LT(seconds, test::kHostileSeconds);
        EXPECT_TRUE(canvas.GuardsIntact()) << a << " " << b << " " << pen;
      }
}

}  // namespace
}  // namespace quill
