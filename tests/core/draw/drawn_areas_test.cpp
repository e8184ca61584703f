#include "draw/drawn_areas.h"

#include <gtest/gtest.h>

#include <vector>

namespace quill {
namespace {

std::vector<Rect> AreasOf(const DrawnAreas& areas) { return {areas.begin(), areas.end()}; }

TEST(DrawnAreas, KeepsBoxesFarApartAndJoinsThoseThatMeetOrLieClose) {
  const struct {
    const char* what;
    std::vector<Rect> added;
    std::vector<Rect> kept;
  } cases[] = {
      {"nothing", {{5, 5, 5, 9}, {3, 3, 1, 1}}, {}},
      {"two walkers a box apart",
       {{0, 0, 100, 100}, {200, 0, 300, 100}},
       {{0, 0, 100, 100}, {200, 0, 300, 100}}},
      {"overlapping", {{0, 0, 100, 100}, {50, 50, 150, 150}}, {{0, 0, 150, 150}}},
      {"touching", {{0, 0, 100, 100}, {100, 0, 200, 10}}, {{0, 0, 200, 100}}},
      // A 30-pixel gap down a 100-pixel side wastes 3000 pixels: less than a copy of its own.
      {"close", {{0, 0, 100, 100}, {130, 0, 230, 100}}, {{0, 0, 230, 100}}},
      // A plus sign wastes much, but rectangles never overlap.
      {"crossing", {{0, 45, 200, 55}, {95, 0, 105, 200}}, {{0, 0, 200, 200}}},
      // The third joins the first two into one, which then meets nothing else.
      {"a bridge",
       {{0, 0, 100, 100}, {300, 0, 400, 100}, {90, 0, 310, 100}, {900, 0, 910, 10}},
       {{0, 0, 400, 100}, {900, 0, 910, 10}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DrawnAreas areas;
    for (const Rect& r : c.added) areas.Add(r);
    EXPECT_EQ(AreasOf(areas), c.kept);
    for (const Rect& r : c.added) EXPECT_TRUE(areas.Holds(r));
  }
}

TEST(DrawnAreas, BeyondItsCountJoinsWhereLeastIsWastedAndStillHoldsEverything) {
  DrawnAreas areas;
  std::vector<Rect> added;
  for (int i = 0; i < 12; ++i) {
    // Ten apart in a row, and two far below beside the first and the last.
    const Rect r = i < 10 ? Rect{i * 200, 0, i * 200 + 50, 50}
                          : Rect{(i - 10) * 1800, 900, (i - 10) * 1800 + 50, 950};
    added.push_back(r);
    areas.Add(r);
  }
  EXPECT_EQ(areas.Count(), DrawnAreas::kMaxAreas);
  for (const Rect& r : added) EXPECT_TRUE(areas.Holds(r));
  for (const Rect& a : areas) {
    for (const Rect& b : areas) {
      if (&a != &b) {
        EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom);
      }
    }
  }
  EXPECT_EQ(areas.Bounds(), (Rect{0, 0, 1850, 950}));
  EXPECT_FALSE(areas.Holds(Rect{60, 0, 70, 10}));
  areas.Clear();
  EXPECT_TRUE(areas.Empty());
  EXPECT_EQ(areas.Bounds(), Rect{});
}

}  // namespace
}  // namespace quill
