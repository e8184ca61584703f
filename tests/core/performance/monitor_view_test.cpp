// A view's operations: its geometry follows its size, and the areas each frame clears and
// sends are those of the frames around it.
#include <gtest/gtest.h>

#include <vector>

#include "performance/monitor_view.h"

namespace quill::test {
namespace {

std::vector<Rect> Areas(const DrawnAreas& areas) { return {areas.begin(), areas.end()}; }

DrawnAreas Two(const Rect& a, const Rect& b) {
  DrawnAreas areas(a);
  areas.Add(b);
  return areas;
}

constexpr Rect kWalker{100, 300, 292, 492};
constexpr Rect kOther{700, 300, 892, 492};
constexpr Rect kWhole{0, 0, 1024, 768};

TEST(MonitorViewTest, UnitAndBandFollowTheSize) {
  struct Case {
    int width, height;
    double unit;
    int top, bottom;
  } cases[] = {{1024, 768, 64.0, 288, 480}, {1280, 1024, 80.0, 384, 640}, {152, 112, 9.5, 42, 70}};
  MonitorView view;
  for (const Case& c : cases) {
    view.Resize(c.width, c.height);
    EXPECT_EQ(view.Width(), c.width);
    EXPECT_EQ(view.Height(), c.height);
    EXPECT_EQ(view.Unit(), c.unit);
    EXPECT_EQ(view.BandTop(), c.top);
    EXPECT_EQ(view.BandBottom(), c.bottom);
  }
}

TEST(MonitorViewTest, AFrameClearsWhatTheLastDrewAndSendsBoth) {
  MonitorView view;
  view.Resize(1024, 768);
  EXPECT_EQ(Areas(view.BeginFrame()), std::vector<Rect>{kWhole}) << "the first frame: all of it";
  EXPECT_EQ(Areas(view.EndFrame(DrawnAreas(kWalker))), std::vector<Rect>{kWhole});

  EXPECT_EQ(Areas(view.BeginFrame()), std::vector<Rect>{kWalker});
  EXPECT_EQ(Areas(view.EndFrame(DrawnAreas(kOther))), Areas(Two(kWalker, kOther)));
  EXPECT_EQ(Areas(view.Drawn()), std::vector<Rect>{kOther});

  // A frame that draws nothing still clears and sends what the one before drew.
  EXPECT_EQ(Areas(view.BeginFrame()), std::vector<Rect>{kOther});
  EXPECT_EQ(Areas(view.EndFrame(DrawnAreas())), std::vector<Rect>{kOther});
  EXPECT_TRUE(view.BeginFrame().Empty());
}

TEST(MonitorViewTest, ANewSizeOrAWholeRedrawClearsEverythingAndABlackBufferNothing) {
  MonitorView view;
  view.Resize(1024, 768);
  view.BeginFrame();
  view.EndFrame(DrawnAreas(kWalker));
  view.Resize(640, 480);
  EXPECT_EQ(Areas(view.BeginFrame()), (std::vector<Rect>{Rect{0, 0, 640, 480}}))
      << "nothing of the old size is left to clear";
  view.EndFrame(DrawnAreas(kWalker));

  view.RedrawWhole();
  EXPECT_EQ(Areas(view.BeginFrame()), (std::vector<Rect>{Rect{0, 0, 640, 480}}));
  view.EndFrame(DrawnAreas(kWalker));

  view.BufferIsBlack();
  EXPECT_TRUE(view.BeginFrame().Empty());
  EXPECT_EQ(Areas(view.EndFrame(DrawnAreas(kOther))), std::vector<Rect>{kOther});
}

// However little the frames draw, every kFramesBetweenWhole-th clears and sends the whole view,
// and the count goes on across a resize.
TEST(MonitorViewTest, EveryFewFramesOneClearsTheWholeView) {
  MonitorView view;
  view.Resize(1024, 768);
  std::vector<int> whole;
  for (int frame = 1; frame <= 3 * MonitorView::kFramesBetweenWhole; ++frame) {
    if (frame == MonitorView::kFramesBetweenWhole + 10) view.Resize(1024, 768);
    const bool all = Areas(view.BeginFrame()) == std::vector<Rect>{kWhole};
    const bool sent = Areas(view.EndFrame(DrawnAreas(kWalker))) == std::vector<Rect>{kWhole};
    EXPECT_EQ(all, sent) << "frame " << frame;
    if (all) whole.push_back(frame);
  }
  const int n = MonitorView::kFramesBetweenWhole;
  EXPECT_EQ(whole, (std::vector<int>{1, n, n + 10, 2 * n, 3 * n})) << "the first after its size";
}

}  // namespace
}  // namespace quill::test
