#include "body/kinematics.h"

#include <pthread.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "pose_fixture.h"

namespace quill {
namespace {

using std::numbers::pi;
using test::SetLimbs;

void ExpectAt(const Point2& point, double x, double y, const char* what) {
  EXPECT_NEAR(point.x, x, 1e-9) << what;
  EXPECT_NEAR(point.y, y, 1e-9) << what;
}

// A limb as newly made, then changed by set.
template <typename Set>
Limb Make(Set set) {
  Limb limb;
  set(limb);
  return limb;
}

// A fixed line: frac is its absolute angle.
Limb Fixed(int root, double angle, double length) {
  return Make([&](Limb& l) {
    l.root = root;
    l.length = length;
    l.frac = angle;
  });
}

TEST(PlaceJoints, LoneRootLimbStartsAtTheOrigin) {
  LimbWalk walk;
  Body body;
  SetLimbs(body, {Fixed(0, pi / 2, 2)});
  body.limbs[0].start = {3, 3};
  PlaceJoints(body, walk);
  ExpectAt(body.limbs[0].start, 0, 0, "start");
  ExpectAt(body.limbs[0].end, 0, 2, "straight down");
  ExpectAt(body.anchorOffset, 0, 0, "no anchors");
}

// Limb 0 (angle 1, no length) carries limb 1, which points straight down to (0, 1); the case's
// limb hangs from limb 1 unless it names limb 0.
struct LimbCase {
  const char* what;
  Limb limb;
  double angle;
  double baseAngle;
  double spanAngle;
  double x;
  double y;
};

class PlaceOneLimb : public ::testing::TestWithParam<LimbCase> {};

TEST_P(PlaceOneLimb, GivesItsAnglesAndEnd) {
  LimbWalk walk;
  const LimbCase& c = GetParam();
  Body body;
  SetLimbs(body, {Fixed(0, 1.0, 0), Fixed(0, pi / 2, 1), c.limb});
  PlaceJoints(body, walk);
  const Limb& limb = body.limbs[2];
  EXPECT_NEAR(limb.angle, c.angle, 1e-12) << c.what;
  EXPECT_NEAR(limb.baseAngle, c.baseAngle, 1e-12) << c.what;
  EXPECT_NEAR(limb.spanAngle, c.spanAngle, 1e-12) << c.what;
  ExpectAt(limb.start, 0, c.limb.root == 0 ? 0 : 1, c.what);
  ExpectAt(limb.end, c.x, c.y, c.what);
}

constexpr LimbKind kArc = LimbKind::arc;
constexpr LimbKind kSpring = LimbKind::spring;
constexpr LimbKind kCircle = LimbKind::circle;

// A limb on limb 1, driven by the music or fixed, then changed by set.
template <typename Set>
Limb Driven(Set set) {
  return Make([&](Limb& l) {
    l.root = 1;
    l.chan = 0;
    set(l);
  });
}

template <typename Set>
Limb FixedOn1(Set set) {
  return Make([&](Limb& l) {
    l.root = 1;
    set(l);
  });
}

// A spring pointing down (a2), 4 long shrinking to 2.
void Spring(Limb& l) {
  l.kind = kSpring;
  l.a1 = 5;
  l.a2 = pi / 2;
  l.length = 4;
  l.lmin = 2;
}

// A spring of a real figure.
void RealSpring(Limb& l) {
  l.kind = kSpring;
  l.length = 6.14636297;
  l.lmin = 3.02654919;
  l.frac = 0.333204786;
}

// Fields not set are as newly made: chan 4, band 0 (fixed), a line, no angles or lengths.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PlaceOneLimb,
    ::testing::Values(
        LimbCase{"driven line sweeps from its base",
                 Driven([](Limb& l) { l.a1 = pi; l.length = 2; l.frac = 0.5; }),
                 pi / 2, 0, pi, 0, 3},
        LimbCase{"relative line adds the root's angle",
                 Driven([](Limb& l) { l.relative = true; l.a1 = pi; l.length = 2; l.frac = 0.5; }),
                 pi, pi / 2, 3 * pi / 2, -2, 1},
        LimbCase{"driven line at 0.25",
                 Driven([](Limb& l) { l.a0 = 0.5; l.a1 = 1.0; l.frac = 0.25; }),
                 0.75, 0.5, 1.5, 0, 1},
        LimbCase{"fixed line: frac is an angle offset",
                 FixedOn1([](Limb& l) { l.a0 = 1; l.a1 = 9; l.length = 2; l.frac = pi / 2 - 1; }),
                 pi / 2, 1, 10, 0, 3},
        LimbCase{"fixed relative line",
                 FixedOn1([](Limb& l) { l.relative = true; l.length = 2; l.frac = pi / 2; }),
                 pi, pi / 2, pi / 2, -2, 1},
        LimbCase{"driven arc",
                 Driven([](Limb& l) { l.kind = kArc; l.a1 = pi; l.length = 2; l.frac = 0.5; }),
                 pi / 2, 0, pi, 0, 3},
        LimbCase{"freq(4,1) uses frac as a fraction",
                 FixedOn1([](Limb& l) { l.band = 1; l.a1 = pi; l.length = 2; l.frac = 0.5; }),
                 pi / 2, 0, pi, 0, 3},
        LimbCase{"spring shrinks toward lmin",
                 Driven([](Limb& l) { Spring(l); l.frac = 0.5; }),
                 pi / 2, 0, 5, 0, 4},
        LimbCase{"fixed spring keeps its length",
                 FixedOn1([](Limb& l) { Spring(l); l.frac = 0.5; }),
                 pi / 2, 0, 5, 0, 5},
        LimbCase{"relative spring",
                 Driven([](Limb& l) { Spring(l); l.relative = true; l.frac = 0.5; }),
                 pi, pi / 2, pi / 2 + 5, -3, 1},
        LimbCase{"spring of a real figure",
                 Driven([](Limb& l) { RealSpring(l); }),
                 0, 0, 0, 5.106826087075249, 1},
        LimbCase{"the same spring fixed",
                 FixedOn1([](Limb& l) { RealSpring(l); }),
                 0, 0, 0, 6.14636297, 1},
        LimbCase{"circle points along a2 whatever its fraction",
                 Driven([](Limb& l) { Spring(l); l.kind = kCircle; l.frac = 0.25; }),
                 pi / 2, 0, 5, 0, 4.5},
        LimbCase{"circle on freq(4,1) still changes length",
                 FixedOn1([](Limb& l) { Spring(l); l.band = 1; l.kind = kCircle; l.frac = 0.5; }),
                 pi / 2, 0, 5, 0, 4},
        LimbCase{"relative to limb 0 ignores its angle",
                 Make([](Limb& l) { l.relative = true; l.a0 = pi / 2; l.length = 2; }),
                 pi / 2, pi / 2, pi / 2, 0, 2}));
// clang-format on

// Limb 1 hangs from limb 2: it must be placed after it, not in index order.
TEST(PlaceJoints, PlacesEachLimbAfterItsRoot) {
  LimbWalk walk;
  Body body;
  SetLimbs(body, {Fixed(0, 0, 0), Fixed(2, pi / 2, 1), Fixed(0, 0, 1), Fixed(1, pi, 3)});
  PlaceJoints(body, walk);
  ExpectAt(body.limbs[1].start, 1, 0, "limb 1 starts at limb 2's end");
  ExpectAt(body.limbs[1].end, 1, 1, "limb 1 end");
  ExpectAt(body.limbs[3].end, -2, 1, "grandchild end");
}

TEST(PlaceJoints, RootLimbHangsFromNothingWhateverItsRoot) {
  LimbWalk walk;
  Body body;
  SetLimbs(body, {Fixed(0, pi / 2, 2), Fixed(0, 0, 1)});
  body.limbs[0].root = 1;
  body.limbs[0].relative = true;
  body.limbs[1].angle = 3;
  body.limbs[1].end = {7, 7};
  PlaceJoints(body, walk);
  ExpectAt(body.limbs[0].start, 0, 0, "start");
  EXPECT_NEAR(body.limbs[0].angle, pi / 2, 1e-12);
  ExpectAt(body.limbs[1].start, 0, 2, "child of the root");
}

TEST(PlaceJoints, UnreachableLimbsKeepTheirValues) {
  LimbWalk walk;
  Body body;
  // 1: on limb 0; 2: its own root; 3 and 4: roots of each other; 5: root gone out of the
  // limbs after the child list was built; 6: on limb 0 after 5 in its run.
  SetLimbs(body, {Fixed(0, 0, 0), Fixed(0, 0, 1), Fixed(2, 0, 1), Fixed(4, 0, 1), Fixed(3, 0, 1),
                  Fixed(0, 0, 1), Fixed(0, pi / 2, 1)});
  body.limbs[5].root = 99;
  for (int i = 2; i <= 5; ++i) {
    body.limbs[i].end = {7, 7};
    body.limbs[i].angle = 3;
  }
  PlaceJoints(body, walk);
  ExpectAt(body.limbs[1].end, 1, 0, "reachable");
  ExpectAt(body.limbs[6].end, 0, 1, "reachable after a stale entry");
  for (int i = 2; i <= 5; ++i) {
    ExpectAt(body.limbs[i].end, 7, 7, "unreachable");
    EXPECT_EQ(body.limbs[i].angle, 3) << i;
  }
}

// Placing from inside a loop of roots, or from a limb that is its own root, ends.
TEST(PlaceLimb, EndsInsideLoopsOfRoots) {
  LimbWalk walk;
  Body body;
  SetLimbs(body, {Fixed(0, 0, 0), Fixed(1, 0, 1), Fixed(3, 0, 1), Fixed(2, 0, 1)});
  body.limbs[1].end = {7, 7};
  PlaceLimb(body, 1, walk);
  ExpectAt(body.limbs[1].end, 8, 7, "own root: starts at its own last end");
  PlaceLimb(body, 2, walk);
  ExpectAt(body.limbs[3].end, 2, 0, "each of the loop placed once");
}

TEST(PlaceLimb, OddIndicesAndBrokenChildListsPlaceNothingOutOfRange) {
  LimbWalk walk;
  Body body;
  SetLimbs(body, {Fixed(0, 0, 1), Fixed(0, 0, 1), Fixed(1, 0, 1)});
  PlaceLimb(body, -1, walk);
  PlaceLimb(body, 3, walk);
  LimbAngle(body, 1000);
  body.limbs[1].firstChild = 1000;
  body.limbs[0].firstChild = -5;
  PlaceJoints(body, walk);
  ExpectAt(body.limbs[0].end, 1, 0, "root still placed");
  body.limbs[0].firstChild = 0;
  body.limbs[1].firstChild = 2;
  body.limbs[2].end = {7, 7};
  body.children.resize(2);  // cut before limb 1's run
  PlaceJoints(body, walk);
  ExpectAt(body.limbs[1].end, 2, 0, "placed before the cut");
  ExpectAt(body.limbs[2].end, 7, 7, "not placed after it");
}

// Odd figure data must leave only numbers that can become pixels.
TEST(PlaceJoints, NonFiniteValuesLeaveFinitePoints) {
  LimbWalk walk;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  Body body;
  // 0: NaN angle; 1: infinite length; 2: infinite and NaN angles; 3: NaN fraction of a
  // spring; 4 and 5: lengths whose sum overflows, anchored.
  // clang-format off
  SetLimbs(body, {
      Fixed(0, kNaN, 1),
      Fixed(0, 0, kInf),
      Driven([](Limb& l) { l.kind = kArc; l.a0 = kInf; l.a1 = kNaN; l.length = 1; }),
      Make([](Limb& l) { l.root = 2; l.chan = 0; l.kind = kSpring; l.length = 9; l.frac = kNaN; }),
      Make([](Limb& l) { l.root = 3; l.anchor = 3; l.length = 1e308; }),
      Make([](Limb& l) { l.root = 4; l.anchor = 2; l.length = 1e308; })});
  // clang-format on
  PlaceJoints(body, walk);
  for (const Limb& limb : body.limbs) {
    const Point2& start = limb.start;
    const Point2& end = limb.end;
    for (double value :
         {start.x, start.y, end.x, end.y, limb.angle, limb.baseAngle, limb.spanAngle}) {
      EXPECT_TRUE(std::isfinite(value));
    }
  }
  EXPECT_TRUE(std::isfinite(body.anchorOffset.x));
  EXPECT_TRUE(std::isfinite(body.anchorOffset.y));
  ExpectAt(body.limbs[1].end, body.limbs[1].start.x, body.limbs[1].start.y,
           "an infinite length stays put");
}

// Runs work on a thread of a small stack, far smaller than a walk by recursion through a
// deep limb tree would need.
void RunOnSmallStack(void (*work)(void*), void* context) {
  struct Call {
    void (*work)(void*);
    void* context;
  } call{work, context};
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
  pthread_t thread;
  const auto start = [](void* p) -> void* {
    const Call& c = *static_cast<Call*>(p);
    c.work(c.context);
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, start, &call), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// A chain as deep as it has limbs, each limb hanging from the next one up. 256 KiB of stack
// holds no walk by recursion 10240 deep; the Windows main thread has 1 MiB.
TEST(PlaceJoints, PlacesATenThousandDeepChain) {
  constexpr int kDepth = 10240;
  std::vector<Limb> limbs(kDepth + 1, Fixed(0, 0, 0.5));
  limbs[0] = Fixed(0, 0, 0);
  for (int i = 1; i < kDepth; ++i) limbs[i].root = i + 1;
  limbs[1].anchor = 2;
  Body body;
  SetLimbs(body, std::move(limbs));
  struct Placing {
    Body& body;
    LimbWalk walk;  // fresh each frame, so that the walk grows on the small stack
  };
  for (int frame = 0; frame < 2; ++frame) {
    Placing placing{body, {}};
    RunOnSmallStack(
        [](void* p) {
          Placing& placing = *static_cast<Placing*>(p);
          PlaceJoints(placing.body, placing.walk);
        },
        &placing);
    EXPECT_EQ(body.limbs[kDepth].start.x, 0);
    EXPECT_EQ(body.limbs[1].end.x, kDepth * 0.5);
    EXPECT_EQ(body.anchorOffset.x, 5 - kDepth * 0.5);
  }
}

struct AnchoredEnd {
  double x;
  double y;
  int anchor;
};

struct AnchorCase {
  const char* what;
  std::vector<AnchoredEnd> ends;
  double x;
  double y;
};

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

// Each end is a fixed line from limb 0, which points down with length 2 and is anchored at
// the bottom itself, to show that it takes no part.
TEST_P(Anchors, PinTheExtremeEndsToTheEdges) {
  LimbWalk walk;
  const AnchorCase& c = GetParam();
  std::vector<Limb> limbs{Fixed(0, pi / 2, 2)};
  limbs[0].anchor = 3;
  for (const AnchoredEnd& end : c.ends) {
    Limb limb = Fixed(0, std::atan2(end.y - 2, end.x), std::hypot(end.x, end.y - 2));
    limb.anchor = end.anchor;
    limbs.push_back(limb);
  }
  Body body;
  SetLimbs(body, std::move(limbs));
  PlaceJoints(body, walk);
  ExpectAt(body.anchorOffset, c.x, c.y, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Anchors,
    ::testing::Values(AnchorCase{"none, limb 0's own ignored", {{1, 1, 0}}, 0, 0},
                      AnchorCase{
                          "lowest end on the bottom edge", {{0, 2.3, 3}, {1, 1.9, 3}}, 0, 2.7},
                      AnchorCase{"ends only pull toward the edge", {{0, -6, 3}}, 0, 10},
                      AnchorCase{"highest end on the top edge", {{0, 1, 1}, {0, -2, 1}}, 0, -3},
                      AnchorCase{"rightmost end on the right edge", {{3, 0, 2}, {1, 0, 2}}, 2, 0},
                      AnchorCase{"leftmost end on the left edge", {{-2, 0, 4}, {-1, 0, 4}}, -3, 0},
                      AnchorCase{"bottom replaces top", {{0, 1, 1}, {0, 2, 3}}, 0, 3},
                      AnchorCase{"left replaces right", {{3, 0, 2}, {-2, 0, 4}}, -3, 0},
                      AnchorCase{"other values are ignored", {{0, 4, 7}, {0, 4, -1}}, 0, 0}));

}  // namespace
}  // namespace quill
