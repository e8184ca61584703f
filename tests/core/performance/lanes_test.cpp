// Which monitors get a lane, in which order, and where the primary one stands.
#include <gtest/gtest.h>

#include <vector>

#include "parade_fixture.h"
#include "performance/parade.h"
#include "performance/stage.h"

namespace quill::test {
namespace {

struct LayoutCase {
  const char* what;
  std::vector<Rect> monitors;  // primary first
  // Indices into monitors, one for each lane from left to right; a monitor without a lane is
  // absent.
  std::vector<int> laneMonitors;
  // An index into laneMonitors, not into monitors: in the "left" case the primary is monitor 0 but
  // stands on lane 1.
  int primaryLane;
};

class BuildLanesTest : public ParadeTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BuildLanesTest, OrdersTheRowOfThePrimaryMonitor) {
  const LayoutCase& c = GetParam();
  BuildLanes(parade.stage, c.monitors);
  EXPECT_EQ(parade.stage.laneMonitors, c.laneMonitors);
  EXPECT_EQ(parade.stage.laneCount, static_cast<int>(c.laneMonitors.size()));
  EXPECT_EQ(parade.stage.lanes.size(), c.laneMonitors.size());
  EXPECT_EQ(parade.stage.primaryLane, c.primaryLane);
}

const Rect kPrimary{0, 0, 1024, 768};

// In the out-of-order case the left edges are 1024, 3072, 0 and 2048, so sorting gives monitors 2,
// 0, 3, 1 and puts the primary, monitor 0, on lane 1. In the overlap case the third monitor starts
// at 900, before the primary ends at 1024, and gets no lane. With no monitors primaryLane is still
// 0, so that value alone doesn't prove that a lane exists.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BuildLanesTest,
    ::testing::Values(
        LayoutCase{"one", {kPrimary}, {0}, 0},
        LayoutCase{"right", {kPrimary, {1024, 0, 2048, 768}}, {0, 1}, 0},
        LayoutCase{"left", {kPrimary, {-1280, 0, 0, 1024}}, {1, 0}, 1},
        LayoutCase{"above", {kPrimary, {0, -768, 1024, 0}}, {0}, 0},
        // A gap still continues the row; an overlapping monitor does not.
        LayoutCase{
            "gap and overlap", {kPrimary, {2000, 0, 3000, 768}, {900, 0, 1900, 768}}, {0, 1}, 0},
        LayoutCase{
            "both sides, listed out of order",
            {{1024, 0, 2048, 768}, {3072, 0, 4096, 768}, {0, 0, 1024, 768}, {2048, 0, 3072, 768}},
            {2, 0, 3, 1},
            1},
        LayoutCase{"zero-width primary", {{500, 0, 500, 768}, {500, 0, 900, 768}}, {0, 1}, 0},
        LayoutCase{"none", {}, {}, 0}),
    [](const auto& info) {
      // GoogleTest doesn't accept spaces or commas in a parameter name, so "gap and overlap"
      // becomes "gapandoverlap". Labels must still differ once stripped.
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

TEST_F(ParadeTest, PerformersStartOnTheLastLaneAndWalkLeftAcrossMonitors) {
  UseBuiltinCatalogue();
  // The primary with one monitor to its left and one above it.
  BuildLanes(parade.stage, {{0, 0, 1024, 768}, {-1024, 0, 0, 768}, {0, -768, 1024, 0}});
  // One view for each monitor in the order listed above, so targets[2] belongs to the monitor that
  // has no lane.
  AddNullView(1024, 768);
  AddNullView(1024, 768);
  AddNullView(1024, 768);
  ASSERT_EQ(parade.stage.primaryLane, 1);

  // The primary is the rightmost of the two lanes here, so the first performer enters on lane 1
  // and lane 0 stays empty.
  Frame(0);
  ASSERT_EQ(parade.stage.lanes[1].performers.size(), 1u);
  EXPECT_EQ(parade.stage.lanes[1].Front().position, 0);
  EXPECT_EQ(parade.stage.lanes[1].Front().figure, 0) << "the lead figure comes first";
  EXPECT_TRUE(parade.stage.lanes[0].Empty());

  Run(25, 20);
  EXPECT_FALSE(parade.stage.lanes[0].Empty()) << "the first performer reached the left monitor";
  const auto& presents = [&](int i) { return static_cast<NullFrameTarget&>(*targets[i]).presents; };
  // Both monitors of the row must be presented equally often; the next check rules out that they
  // agree only because both are zero.
  EXPECT_EQ(presents(0), presents(1));
  EXPECT_GT(presents(0), 0);
  EXPECT_EQ(presents(2), 0) << "the monitor above is never drawn";
}

}  // namespace
}  // namespace quill::test
