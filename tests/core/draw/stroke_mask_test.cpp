// The mask lines, rings and arcs are blended from: how much of the pen's area its pixels add up to,
// one level for pixels that several pieces cover, and nothing written outside the picture or
// outside the box it reports.
#include "draw/stroke_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace quill {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Colour kWhite = 0xFFFFFF;
constexpr std::uint32_t kGuard = 0x5A5A5A5A;

// A black picture inside a guarded margin, and a mask of its size.
class Masked : public ::testing::Test {
 protected:
  static constexpr int kWidth = 96, kHeight = 80, kMargin = 8;
  static constexpr int kStride = (kWidth + 2 * kMargin) * 4;

  Masked() : buffer_((kHeight + 2 * kMargin) * (kWidth + 2 * kMargin), kGuard) {
    Clear();
    mask_.Resize(kWidth, kHeight);
  }

  // The picture black again, its margin left as it is.
  void Clear() {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) At(x, y) = 0xFF000000u;
  }

  std::uint32_t& At(int x, int y) {
    return buffer_[(y + kMargin) * (kWidth + 2 * kMargin) + x + kMargin];
  }
  std::uint8_t* Pixels() { return reinterpret_cast<std::uint8_t*>(&At(0, 0)); }
  int Level(int x, int y) { return static_cast<int>(At(x, y) & 0xFF); }
  // The pen's coverage added up over the picture, in pixels.
  double Area() {
    double area = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) area += Level(x, y) / 255.0;
    return area;
  }
  bool MarginUntouched() {
    for (int y = -kMargin; y < kHeight + kMargin; ++y)
      for (int x = -kMargin; x < kWidth + kMargin; ++x)
        if ((x < 0 || y < 0 || x >= kWidth || y >= kHeight) && At(x, y) != kGuard) return false;
    return true;
  }
  Rect Draw(const std::function<void()>& add, bool onePiece = false) {
    mask_.Begin(Pixels(), kStride, kWhite, onePiece);
    add();
    return mask_.Finish();
  }

  std::vector<std::uint32_t> buffer_;
  StrokeMask mask_;
};

// What a piece covers adds up to the area of its pen's shape, at any angle and width: the
// smooth edges give back what they take.
TEST_F(Masked, APiecesPixelsAddUpToItsPensArea) {
  const struct {
    PathPoint a, b;
  } pieces[] = {{{20.5, 40.5}, {70.5, 40.5}},
                {{20.2, 15.7}, {70.9, 60.1}},
                {{48, 10}, {51.3, 70}},
                {{30.4, 60.2}, {66.1, 22.8}},
                {{48.3, 40.6}, {48.3, 40.6}}};
  for (const double radius : {0.5, 1.0, 1.5, 3.0, 8.0}) {
    for (const auto& piece : pieces) {
      SCOPED_TRACE("radius " + std::to_string(radius) + " from " + std::to_string(piece.a.x));
      // Blended at once or through the mask, a piece alone is the same pixels.
      std::vector<std::uint32_t> pictures[2];
      for (const bool onePiece : {false, true}) {
        std::fill(buffer_.begin(), buffer_.end(), kGuard);
        Clear();
        Draw([&] { mask_.AddSegment(piece.a, piece.b, radius); }, onePiece);
        pictures[onePiece] = buffer_;
      }
      EXPECT_EQ(pictures[0], pictures[1]);
      const double length = std::hypot(piece.b.x - piece.a.x, piece.b.y - piece.a.y);
      const double area = 2 * radius * length + kPi * radius * radius;
      // A pen as thin as a pixel is at least a pixel wide wherever it goes.
      EXPECT_NEAR(Area(), area, std::max(0.02 * area, 1.0));
      EXPECT_TRUE(MarginUntouched());
    }
  }
}

// An edge through a pixel's centre covers half of it, at any angle; the middle of a pen one
// pixel wide along an axis is whole, and its neighbours untouched.
TEST_F(Masked, AnEdgeThroughAPixelsCentreCoversHalfOfIt) {
  // A pen of radius 2 whose upper edge, at 45 degrees, runs through the centre of (40, 30).
  const double shift = 2 / std::sqrt(2.0);
  Draw([&] { mask_.AddSegment({20.5 - shift, 10.5 + shift}, {70.5 - shift, 60.5 + shift}, 2); });
  EXPECT_NEAR(Level(40, 30), 128, 1);
  Draw([&] { mask_.AddSegment({10, 70.5}, {80, 70.5}, 0.5); });
  for (const int x : {20, 45, 70}) {
    EXPECT_EQ(Level(x, 70), 255) << x;
    EXPECT_EQ(Level(x, 69), 0) << x;
    EXPECT_EQ(Level(x, 71), 0) << x;
  }
}

// Where the pieces of one line overlap each pixel takes the most any of them covers, never
// their sum: a line drawn in many pieces is the same pixels as drawn in one, and a bent line is
// the brighter of its two halves everywhere.
TEST_F(Masked, PiecesThatOverlapShowOnce) {
  const auto picture = [&](const std::function<void()>& add) {
    Draw(add);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(At(x, y));
    Clear();
    return pixels;
  };
  const double r = 1.5;
  const std::vector<std::uint32_t> whole = picture([&] {
    mask_.AddSegment({10.5, 20.25}, {85.5, 30.25}, r);
  });
  const std::vector<std::uint32_t> pieces = picture([&] {
    for (int i = 0; i < 15; ++i)
      mask_.AddSegment({10.5 + 5 * i, 20.25 + 2.0 * i / 3},
                       {15.5 + 5 * i, 20.25 + 2.0 * (i + 1) / 3}, r);
  });
  EXPECT_EQ(pieces, whole);

  const PathPoint a{15.5, 70.5}, joint{48.5, 20.5}, b{80.5, 70.5};
  const std::vector<std::uint32_t> bent = picture([&] {
    mask_.AddSegment(a, joint, r);
    mask_.AddSegment(joint, b, r);
  });
  const std::vector<std::uint32_t> left = picture([&] { mask_.AddSegment(a, joint, r); });
  const std::vector<std::uint32_t> right = picture([&] { mask_.AddSegment(joint, b, r); });
  for (std::size_t i = 0; i < bent.size(); ++i)
    ASSERT_EQ(bent[i] & 0xFF, std::max(left[i] & 0xFF, right[i] & 0xFF)) << "at " << i;
}

// A ring is its pen's width about the circle: its pixels add up to the band's area, the hole
// inside is untouched and nothing lies beyond the pen.
TEST_F(Masked, ARingCoversItsBandAndNothingElse) {
  for (const double penRadius : {0.5, 1.0, 2.5}) {
    SCOPED_TRACE("pen radius " + std::to_string(penRadius));
    Clear();
    const PathPoint centre{47.5, 40.5};
    const double radius = 20;
    Draw([&] { mask_.AddRing(centre, radius, penRadius); }, true);
    EXPECT_NEAR(Area(), 2 * kPi * radius * 2 * penRadius, 0.02 * 2 * kPi * radius * 2 * penRadius);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const double off = std::fabs(std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) - radius);
        if (off >= penRadius + 0.5) {
          ASSERT_EQ(Level(x, y), 0) << x << "," << y;
        }
        if (off <= penRadius - 0.5) {
          ASSERT_EQ(Level(x, y), 255) << x << "," << y;
        }
      }
    }
  }
}

// An arc is its ring between its ends and the pen's round ends beyond them: its pixels add up
// to that area, and each is whole or untouched by its distance from the arc, found here through
// the angle of every pixel.
TEST_F(Masked, AnArcCoversItsPartOfTheRingWithRoundEnds) {
  const struct {
    double from, sweep, radius, penRadius;
  } arcs[] = {{0.3, 1.2, 25, 1.5},  {-0.5, 1.0, 30, 0.5}, {2.0, 4.5, 20, 2.5},
              {-3.0, kPi, 18, 1.0}, {1.0, 6.2, 28, 3.0},  {0.0, 2.0, 1.0, 2.5}};
  for (const auto& arc : arcs) {
    SCOPED_TRACE("from " + std::to_string(arc.from) + " by " + std::to_string(arc.sweep));
    Clear();
    const PathPoint centre{47.5, 40.25};
    Draw([&] { mask_.AddArc(centre, arc.radius, arc.from, arc.sweep, arc.penRadius); }, true);
    const double ends = kPi * arc.penRadius * arc.penRadius;
    const double area = arc.sweep * arc.radius * 2 * arc.penRadius + ends;
    // The round ends overlap each other or the ring inside a small circle or an arc of
    // nearly a whole turn: there the area is only an upper bound.
    if (arc.radius > 2 * arc.penRadius && arc.sweep < 6) {
      EXPECT_NEAR(Area(), area, 0.02 * area);
    } else {
      EXPECT_LE(Area(), 1.02 * area);
    }
    const PathPoint start{centre.x + arc.radius * std::cos(arc.from),
                          centre.y + arc.radius * std::sin(arc.from)};
    const PathPoint end{centre.x + arc.radius * std::cos(arc.from + arc.sweep),
                        centre.y + arc.radius * std::sin(arc.from + arc.sweep)};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        const double past =
            std::remainder(std::atan2(py - centre.y, px - centre.x) - arc.from, 2 * kPi);
        const bool between = (past >= 0 ? past : past + 2 * kPi) <= arc.sweep;
        const double off = between
                               ? std::fabs(std::hypot(px - centre.x, py - centre.y) - arc.radius)
                               : std::min(std::hypot(px - start.x, py - start.y),
                                          std::hypot(px - end.x, py - end.y));
        if (off >= arc.penRadius + 0.5 + 1e-9) {
          ASSERT_EQ(Level(x, y), 0) << x << "," << y;
        }
        if (off <= arc.penRadius - 0.5 - 1e-9) {
          ASSERT_EQ(Level(x, y), 255) << x << "," << y;
        }
      }
    }
    EXPECT_TRUE(MarginUntouched());
  }
  // A whole turn or more is the ring.
  Clear();
  Draw([&] { mask_.AddRing({40, 40}, 20, 1.5); }, true);
  const std::vector<std::uint32_t> ring = buffer_;
  Clear();
  Draw([&] { mask_.AddArc({40, 40}, 20, 1.0, 2 * kPi + 0.5, 1.5); }, true);
  EXPECT_EQ(buffer_, ring);
}

// A disc covers what lies within its radius: its pixels add up to its area, those well inside
// are whole and nothing lies beyond its smooth edge.
TEST_F(Masked, ADiscCoversItsAreaAndNothingElse) {
  for (const double radius : {0.7, 3.0, 17.5}) {
    SCOPED_TRACE("radius " + std::to_string(radius));
    Clear();
    const PathPoint centre{40.25, 38.5};
    Draw([&] { mask_.AddDisc(centre, radius); }, true);
    EXPECT_NEAR(Area(), kPi * radius * radius, std::max(0.02 * kPi * radius * radius, 0.2));
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const double distance = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y);
        if (distance >= radius + 0.5) {
          ASSERT_EQ(Level(x, y), 0) << x << "," << y;
        }
        if (distance <= radius - 0.5) {
          ASSERT_EQ(Level(x, y), 255) << x << "," << y;
        }
      }
    }
    EXPECT_TRUE(MarginUntouched());
  }
}

// A convex polygon covers its area with smooth edges; one that is not convex, or goes round
// twice, is refused and changes nothing (the caller fills it another way).
TEST_F(Masked, AConvexPolygonCoversItsAreaAndOthersAreRefused) {
  const std::vector<std::vector<PathPoint>> convex = {
      {{10, 10}, {60, 12}, {40, 50}},
      {{20.5, 20.5}, {70.25, 20.5}, {70.25, 60.75}, {20.5, 60.75}},
      {{48, 10}, {70, 22}, {70, 50}, {48, 62}, {26, 50}, {26, 22}, {26, 22}},  // a corner twice
      {{30, 70}, {30, 10}, {33, 40}}};                                         // sharp
  for (const std::vector<PathPoint>& polygon : convex) {
    SCOPED_TRACE(std::to_string(polygon.size()) + " corners");
    Clear();
    bool filled = false;
    Draw([&] { filled = mask_.AddConvexPolygon(polygon.data(), static_cast<int>(polygon.size())); },
         true);
    ASSERT_TRUE(filled);
    double area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const PathPoint& p = polygon[i];
      const PathPoint& q = polygon[(i + 1) % polygon.size()];
      area += (p.x * q.y - q.x * p.y) / 2;
    }
    EXPECT_NEAR(Area(), std::fabs(area), 0.02 * std::fabs(area) + 1);
    EXPECT_TRUE(MarginUntouched());
  }
  const std::vector<std::vector<PathPoint>> refused = {
      {{10, 10}, {80, 10}, {45, 40}, {80, 70}, {10, 70}},            // a notch
      {{10, 10}, {80, 10}, {45, 70}, {10, 10}, {80, 10}, {45, 70}},  // round twice
      {{10, 10}, {50, 50}, {80, 80}},                                // no inside
      {{10, 10}, {80, 70}, {80, 10}, {10, 70}}};                     // crossed
  for (const std::vector<PathPoint>& polygon : refused) {
    const std::vector<std::uint32_t> before = buffer_;
    bool filled = true;
    const Rect box = Draw(
        [&] { filled = mask_.AddConvexPolygon(polygon.data(), static_cast<int>(polygon.size())); },
        true);
    EXPECT_FALSE(filled) << polygon.size();
    EXPECT_EQ(box.Width(), 0);
    EXPECT_EQ(buffer_, before);
  }
}

// Whatever the points and the pen, nothing is written outside the picture, every pixel that
// changes lies in the box the mask gives, and the mask is empty for the next line.
TEST_F(Masked, WritesOnlyInsideThePictureAndTheBoxItGives) {
  const double huge = 1e300, inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    PathPoint a, b;
    double radius;
  } pieces[] = {{{-50, -40}, {150, 130}, 3},    {{-1e6, 40}, {1e6, 41}, 0.5},
                {{48, 40}, {48, 40}, 1e5},      {{-huge, -huge}, {huge, huge}, 2},
                {{10, 10}, {inf, 10}, 2},       {{nan, 10}, {20, 30}, 2},
                {{10, 10}, {20, 30}, nan},      {{95.9, 79.9}, {96.1, 80.1}, 0.7},
                {{-0.6, -0.6}, {-0.6, -0.6}, 1}};
  for (const auto& piece : pieces) {
    for (const bool onePiece : {false, true}) {
      SCOPED_TRACE(std::to_string(piece.a.x) + "," + std::to_string(piece.a.y) +
                   (onePiece ? " at once" : " through the mask"));
      const std::vector<std::uint32_t> before = buffer_;
      const Rect box = Draw([&] { mask_.AddSegment(piece.a, piece.b, piece.radius); }, onePiece);
      EXPECT_TRUE(MarginUntouched());
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          if (At(x, y) != before[(y + kMargin) * (kWidth + 2 * kMargin) + x + kMargin]) {
            ASSERT_TRUE(x >= box.left && x < box.right && y >= box.top && y < box.bottom)
                << x << "," << y;
          }
      // The next line starts from an empty mask: a line that covers nothing changes nothing.
      const std::vector<std::uint32_t> after = buffer_;
      EXPECT_EQ(Draw([] {}).Width(), 0);
      EXPECT_EQ(buffer_, after);
    }
  }
  for (const double bad : {nan, inf, -inf}) {
    Draw([&] { mask_.AddArc({48, 40}, 20, bad, 1, 2); }, true);
    Draw([&] { mask_.AddArc({48, 40}, 20, 0, bad, 2); }, true);
    Draw([&] { mask_.AddArc({bad, 40}, 20, 0, 1, 2); }, true);
    Draw([&] { mask_.AddArc({48, 40}, bad, 0, 1, 2); }, true);
    EXPECT_TRUE(MarginUntouched());
  }
  Draw([&] { mask_.AddArc({-1e9, 40}, 1e9 + 10, -0.1, 0.2, 1e5); }, true);
  EXPECT_TRUE(MarginUntouched());
  const Rect ring = Draw([&] { mask_.AddRing({48, 40}, 1e9, 3); }, true);
  EXPECT_TRUE(MarginUntouched());
  Draw([&] { mask_.AddDisc({-1e9, 40}, 1e9 + 10); }, true);
  EXPECT_TRUE(MarginUntouched());
  EXPECT_EQ(ring.Width(), 0);  // the picture lies in its hole
}

}  // namespace
}  // namespace quill
