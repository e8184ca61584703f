// The counted shared state, the invented music and a view's geometry.
#include <gtest/gtest.h>

#include "body/random.h"
#include "library/catalogue.h"
#include "parade_fixture.h"
#include "performance/invented_music.h"
#include "performance/shared_state.h"
#include "performance/stage.h"

namespace quill::test {
namespace {

class CountingSetup final : public SharedSetup {
 public:
  bool ReadTryAudio() override {
    ++reads;
    return tryAudio;
  }
  void BuildCatalogue(Catalogue& catalogue) override {
    ++builds;
    BuildSharedCatalogue(catalogue, "/no/such/folder", lister, builtins);
  }
  bool tryAudio = false;
  int reads = 0;
  int builds = 0;
  PortableFolderLister lister;
  EmbeddedFigures builtins;
};

TEST_F(ParadeTest, ThreeHoldersShareOneCatalogueUntilTheLastLetsGo) {
  CountingSetup setup;
  gBackstage.setup = &setup;
  clock.Set(123456);
  AcquireShared();
  RandomGenerator seeded;
  seeded.Seed(123456);
  EXPECT_EQ(gRandom.Next(), seeded.Next()) << "seeded with the tick count";
  EXPECT_FALSE(gShared.tryAudio);
  ASSERT_EQ(gCatalogue.entries.size(), 3u);
  EXPECT_EQ(gCatalogue.leadIndex, 0);
  AcquireShared();
  AcquireShared();
  EXPECT_EQ(setup.builds, 1);
  EXPECT_EQ(setup.reads, 1);
  EXPECT_EQ(gShared.referenceCount, 3);

  BuildLanes({{0, 0, 1024, 768}});
  AddNullView(1024, 768);
  Frame(0);
  ASSERT_TRUE(gCatalogue.entries[0].body);
  ReleaseShared();
  ReleaseShared();
  EXPECT_TRUE(gCatalogue.entries[0].body) << "still held by one";
  ReleaseShared();
  EXPECT_TRUE(gCatalogue.entries.empty());
  EXPECT_EQ(gStage.lanes[0].performers.size(), 1u) << "the stage stays";

  setup.tryAudio = true;
  ReleaseShared();  // one too many: nothing happens
  EXPECT_EQ(gShared.referenceCount, 0);
  AcquireShared();
  EXPECT_EQ(setup.builds, 2);
  EXPECT_TRUE(gShared.tryAudio);
  EXPECT_EQ(gCatalogue.entries.size(), 3u);
}

TEST_F(ParadeTest, InventedMusicSquaresRandomBands) {
  gRandom.Seed(2024);
  RandomGenerator expected;
  expected.Seed(2024);
  BuildLanes({{0, 0, 1024, 768}});
  SaverView& view = AddNullView(1024, 768);
  OnTimerTick(view);
  for (int i = 0; i < 12; ++i) {
    const double v = (expected.Next() % 1000) * 0.001;
    EXPECT_DOUBLE_EQ(gMusic.values[i], v * v) << i;
    EXPECT_GE(gMusic.values[i], 0);
    EXPECT_LT(gMusic.values[i], 1);
  }
  EXPECT_EQ(gMusic.values[12], gMusic.values[3]);
  EXPECT_EQ(gMusic.values[13], gMusic.values[10]);
  EXPECT_EQ(static_cast<NullTarget&>(*view.window).presents, 1) << "and a frame ran";
}

TEST(SaverViewTest, UnitAndBandFollowTheSize) {
  struct Case {
    int width, height;
    double unit;
    int top, bottom;
  } cases[] = {{1024, 768, 64.0, 288, 480}, {1280, 1024, 80.0, 384, 640}, {152, 112, 9.5, 42, 70}};
  for (const Case& c : cases) {
    SaverView view;
    SetViewSize(view, c.width, c.height);
    EXPECT_EQ(view.unit, c.unit);
    EXPECT_EQ(view.bandTop, c.top);
    EXPECT_EQ(view.bandBottom, c.bottom);
  }
}

}  // namespace
}  // namespace quill::test
