// Casting and the figure cache: the lead figure, failed figures, and bodies kept for ten
// releases after their last use.
#include <gtest/gtest.h>

#include <set>

#include "body/random.h"
#include "library/catalogue.h"
#include "parade_fixture.h"
#include "performance/figure_cache.h"
#include "performance/stage.h"

namespace quill::test {
namespace {

TEST_F(ParadeTest, ChooseFigureTakesTheLeadOnceThenChoosesAtRandom) {
  UseBuiltinCatalogue();
  ASSERT_EQ(parade.catalogue.entries.size(), 3u);
  parade.catalogue.leadIndex = 2;
  Performer first = ChooseFigure(parade);
  EXPECT_EQ(first.figure, 2);
  EXPECT_EQ(first.name, parade.catalogue.entries[2].name);
  EXPECT_EQ(first.state, PerformerState::Entered);
  EXPECT_EQ(parade.catalogue.leadIndex, -1);
  ASSERT_TRUE(parade.catalogue.entries[2].body);

  for (int i = 0;
       i < 100 && !(parade.catalogue.entries[0].body && parade.catalogue.entries[1].body); ++i)
    ChooseFigure(parade);
  // Loaded figures are not read again, so from here on only the choice draws numbers.
  RandomGenerator expected;
  expected.Seed(77);
  parade.random.Seed(77);
  std::set<int> seen;
  for (int i = 0; i < 30; ++i) {
    const Performer p = ChooseFigure(parade);
    EXPECT_EQ(p.figure, expected.Next() % 3);
    seen.insert(p.figure);
  }
  EXPECT_EQ(seen.size(), 3u);
  for (const auto& [id, count] : figures.parses) EXPECT_EQ(count, 1) << id;
}

TEST_F(ParadeTest, ChooseFigureSkipsFailuresAndEndsWhenNothingLoads) {
  UseBuiltinCatalogue(1);
  CatalogueEntry missing;
  missing.path = "*1999";
  missing.name = "missing";
  parade.catalogue.entries.push_back(std::move(missing));
  parade.catalogue.leadIndex = 1;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ChooseFigure(parade).figure, 0);
  EXPECT_TRUE(parade.catalogue.entries[1].failed);
  EXPECT_FALSE(parade.catalogue.entries[1].body);

  parade.catalogue.entries[0].failed = true;
  const Performer none = ChooseFigure(parade);
  EXPECT_EQ(none.figure, -1);
  EXPECT_TRUE(none.name.empty());

  parade.catalogue.entries.clear();
  EXPECT_EQ(ChooseFigure(parade).figure, -1);
}

// Figure 0 is used and released, then figure 1 is released `later` times; at the last of
// them figure 0 leaves the queue.
struct UnloadCase {
  int later;
  bool usedAgain;  // figure 0 is on stage again when it leaves the queue
  bool loaded;
};

class ReleasedQueueTest : public ParadeTest, public ::testing::WithParamInterface<UnloadCase> {};

TEST_P(ReleasedQueueTest, UnloadsABodyTenReleasesLaterWhenUnused) {
  const UnloadCase c = GetParam();
  UseBuiltinCatalogue();
  parade.catalogue.leadIndex = -1;
  parade.catalogue.entries[0].body = std::make_unique<Body>();
  UseFigure(parade, 0);
  ReleaseFigure(parade, 0);
  if (c.usedAgain) UseFigure(parade, 0);
  for (int i = 0; i < c.later; ++i) {
    UseFigure(parade, 1);
    ReleaseFigure(parade, 1);
  }
  EXPECT_EQ(parade.catalogue.entries[0].body != nullptr, c.loaded);
  EXPECT_EQ(parade.stage.releasedQueue.Size(), std::min(c.later + 1, 10));
  EXPECT_EQ(parade.stage.useCounts, (std::vector<int>{c.usedAgain ? 1 : 0, 0, 0}));
  EXPECT_EQ(parade.stage.total, c.usedAgain ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Releases, ReleasedQueueTest,
                         ::testing::Values(UnloadCase{9, false, true}, UnloadCase{10, false, false},
                                           UnloadCase{10, true, true}));

TEST_F(ParadeTest, ReleasingAnUnusedFigureOnlyLogs) {
  UseBuiltinCatalogue();
  UseFigure(parade, 1);
  ReleaseFigure(parade, 0);
  EXPECT_EQ(debugLines, (std::vector<std::string>{"*ERR* tried to pop nonexistent " +
                                                  parade.catalogue.entries[0].name + "\r\n"}));
  EXPECT_EQ(parade.stage.useCounts, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(parade.stage.total, 1);
  EXPECT_TRUE(parade.stage.releasedQueue.Empty());
  // Indices outside the catalogue count nothing.
  UseFigure(parade, -1);
  UseFigure(parade, 3);
  ReleaseFigure(parade, -1);
  EXPECT_EQ(parade.stage.total, 1);
}

}  // namespace
}  // namespace quill::test
