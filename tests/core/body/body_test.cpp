/*
 * Checks what a new Body holds, how BuildChildList flattens the limbs' root indices into one
 * children array, and what ResetBody and DestroyBody leave behind. SetRoots makes the limbs and
 * builds the list, and FirstChildren gathers where each limb's run begins, so the array and its
 * index are compared together. Ownership is checked by counting live drawing objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "body/body.h"

namespace quill {
namespace {

// Sets nlimbs before the build, because BuildChildList takes its count from there, capped by the
// limbs that exist.
void SetRoots(Body& body, const std::vector<int>& roots) {
  body.limbs.assign(roots.size(), Limb{});
  for (std::size_t i = 0; i < roots.size(); ++i) body.limbs[i].root = roots[i];
  body.nlimbs = static_cast<int>(roots.size());
  BuildChildList(body);
}

std::vector<int> FirstChildren(const Body& body) {
  std::vector<int> firsts;
  for (const Limb& limb : body.limbs) firsts.push_back(limb.firstChild);
  return firsts;
}

TEST(Body, NewBodyIsTheEmptyFigure) {
  const Body body;
  ASSERT_EQ(body.nlimbs, 1);
  ASSERT_EQ(body.limbs.size(), 1u);
  const Limb& root = body.limbs[0];
  EXPECT_EQ(root.kind, LimbKind::line);
  EXPECT_EQ(root.col.kind, ctRGB);
  EXPECT_EQ(root.col.rgb, 0u);
  EXPECT_EQ(root.thickness, 0);
  EXPECT_EQ(root.root, 0);
  EXPECT_EQ(root.chan, 4);
  EXPECT_EQ(root.band, 0);
  EXPECT_EQ(root.cumSpeed, 1.0);
  EXPECT_EQ(root.frac, 0);
  // Limb 0 has root 0 but is not listed as its own child: a 0 ends a run, so it cannot also name a
  // limb.
  EXPECT_EQ(body.children, (std::vector<int>{0, -1}));
  EXPECT_EQ(root.firstChild, 0);
  ASSERT_EQ(body.shapes.size(), 1u);
  EXPECT_TRUE(body.shapes[0].isLimbs);
  EXPECT_TRUE(body.shapes[0].points.empty());
  EXPECT_EQ(body.shapes[0].brushColour.kind, ctNone);
  EXPECT_TRUE(body.effects.empty());
  EXPECT_TRUE(body.bitmaps.empty());
}

TEST(Body, ChildListHoldsEachLimbsChildrenInOrder) {
  Body body;
  SetRoots(body, {0, 0, 1, 0, 3});
  // Limb 0's run is 1, 3, 0; limb 1's is 2, 0 from index 3; limb 2's is a lone 0 at index 5. Four
  // children and five end marks take nine of the ten places, and -1 fills the last.
  EXPECT_EQ(body.children, (std::vector<int>{1, 3, 0, 2, 0, 0, 4, 0, 0, -1}));
  EXPECT_EQ(FirstChildren(body), (std::vector<int>{0, 3, 5, 6, 8}));
}

TEST(Body, LimbRootedInItselfIsOnlyInItsOwnRun) {
  Body body;
  SetRoots(body, {0, 1, 0});
  // Limb 1 hangs from itself, limb 2 from limb 0.
  EXPECT_EQ(body.children, (std::vector<int>{2, 0, 1, 0, 0, -1}));
  EXPECT_EQ(FirstChildren(body), (std::vector<int>{0, 2, 4}));
}

TEST(Body, RootsOutsideTheLimbsAreEnteredNowhere) {
  Body body;
  SetRoots(body, {7, 99, -1, 0});
  EXPECT_EQ(body.children, (std::vector<int>{3, 0, 0, 0, 0, -1, -1, -1}));
  EXPECT_EQ(FirstChildren(body), (std::vector<int>{0, 2, 3, 4}));
}

TEST(Body, ChildListUsesOnlyLimbsThatExist) {
  Body body;
  body.nlimbs = 5;  // more than the one limb there is
  BuildChildList(body);
  EXPECT_EQ(body.children, (std::vector<int>{0, -1}));
  body.nlimbs = -3;
  BuildChildList(body);
  EXPECT_TRUE(body.children.empty());
}

// Counts itself in an int it only refers to, so that int must outlive it. The test declares live
// before body, which makes body go first.
class CountedObject : public DrawingObject {
 public:
  explicit CountedObject(int& live) : live_(live) { ++live_; }
  ~CountedObject() override { --live_; }

 private:
  int& live_;
};

TEST(Body, ResetAndDestroyReleaseBitmapsThatExist) {
  int live = 0;
  Body body;
  auto addBitmaps = [&] {
    FigureBitmap decoded;
    decoded.image = std::make_unique<CountedObject>(live);
    decoded.mask = std::make_unique<CountedObject>(live);
    FigureBitmap failed;  // never decoded: no drawing objects, raw bytes still held
    failed.raw = {1, 2, 3};
    body.bitmaps.push_back(std::move(decoded));
    body.bitmaps.push_back(std::move(failed));
  };
  addBitmaps();
  body.effects.push_back(Effect{});
  ASSERT_EQ(live, 2);

  ResetBody(body);
  EXPECT_EQ(live, 0);
  EXPECT_TRUE(body.bitmaps.empty());
  EXPECT_TRUE(body.effects.empty());
  EXPECT_EQ(body.nlimbs, 1);
  EXPECT_EQ(body.shapes.size(), 1u);

  addBitmaps();
  DestroyBody(body);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(body.nlimbs, 0);
  EXPECT_TRUE(body.limbs.empty());
  EXPECT_TRUE(body.children.empty());
  EXPECT_TRUE(body.shapes.empty());
  EXPECT_TRUE(body.bitmaps.empty());
}

}  // namespace
}  // namespace quill
