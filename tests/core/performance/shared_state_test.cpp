// The counted shared state and the invented music.
#include <gtest/gtest.h>

#include "body/random.h"
#include "library/catalogue.h"
#include "parade_fixture.h"
#include "performance/parade_hooks.h"
#include "performance/shared_state.h"
#include "performance/stage.h"

namespace quill::test {
namespace {

// Checks that a holder count decides when the shared settings and catalogue are built and dropped,
// and that a timer tick without audio input fills the music from the random generator. The setup
// double counts its calls, so a test can tell a real build from a mere increment of the count. It
// must be assigned to the parade before the first acquire.
class CountingSetup final : public SharedSetup {
 public:
  bool ReadTryAudio() override {
    ++reads;
    return tryAudio;
  }
  void FillCatalogue(Catalogue& catalogue) override {
    ++builds;
    FillCatalogueFromFolder(catalogue, "/no/such/folder", lister, builtins);
  }
  bool tryAudio = false;
  int reads = 0;
  int builds = 0;
  PortableFolderLister lister;
  EmbeddedFigures builtins;
};

TEST_F(ParadeTest, ThreeHoldersShareOneCatalogueUntilTheLastLetsGo) {
  CountingSetup setup;
  parade.setup = &setup;
  clock.Set(123456);
  AcquireShared(parade);
  RandomGenerator seeded;
  seeded.Seed(123456);
  // Both generators take their first draw here, so a draw made inside AcquireShared after seeding
  // would put them out of step.
  EXPECT_EQ(parade.random.Next(), seeded.Next()) << "seeded with the tick count";
  EXPECT_FALSE(parade.shared.tryAudio);
  ASSERT_EQ(parade.catalogue.entries.size(), 3u);
  EXPECT_EQ(parade.catalogue.leadIndex, 0);
  AcquireShared(parade);
  AcquireShared(parade);
  EXPECT_EQ(setup.builds, 1);
  EXPECT_EQ(setup.reads, 1);
  EXPECT_EQ(parade.shared.referenceCount, 3);

  BuildLanes(parade.stage, {{0, 0, 1024, 768}});
  AddNullView(1024, 768);
  Frame(0);
  ASSERT_TRUE(parade.catalogue.entries[0].body);
  ReleaseShared(parade);
  ReleaseShared(parade);
  EXPECT_TRUE(parade.catalogue.entries[0].body) << "still held by one";
  ReleaseShared(parade);
  EXPECT_TRUE(parade.catalogue.entries.empty());
  EXPECT_EQ(parade.stage.lanes[0].performers.size(), 1u) << "the stage stays";

  setup.tryAudio = true;
  ReleaseShared(parade);  // one too many: nothing happens
  // The count stops at 0 instead of reaching -1, so the next acquire is again a first one and
  // repeats both the read and the build.
  EXPECT_EQ(parade.shared.referenceCount, 0);
  AcquireShared(parade);
  EXPECT_EQ(setup.builds, 2);
  EXPECT_TRUE(parade.shared.tryAudio);
  EXPECT_EQ(parade.catalogue.entries.size(), 3u);
}

TEST_F(ParadeTest, InventedMusicSquaresRandomBands) {
  parade.random.Seed(2024);
  RandomGenerator expected;
  expected.Seed(2024);
  BuildLanes(parade.stage, {{0, 0, 1024, 768}});
  MonitorView& view = AddNullView(1024, 768);
  OnTimerTick(parade);
  for (int i = 0; i < 12; ++i) {
    // One draw per band, in band order: a draw of 1500 leaves 500, scales to 0.5 and is stored as
    // 0.25. The largest remainder, 999, gives 0.998001, hence the bound below 1.
    const double v = (expected.Next() % 1000) * 0.001;
    EXPECT_DOUBLE_EQ(parade.music.values[i], v * v) << i;
    EXPECT_GE(parade.music.values[i], 0);
    EXPECT_LT(parade.music.values[i], 1);
  }
  EXPECT_EQ(parade.music.values[12], parade.music.values[3]);
  EXPECT_EQ(parade.music.values[13], parade.music.values[10]);
  EXPECT_EQ(static_cast<NullFrameTarget&>(*view.target).presents, 1) << "and a frame ran";
}

}  // namespace
}  // namespace quill::test
