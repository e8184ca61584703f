// The simulated monitors' rectangles and the order of enumerated monitors.
#include "host/monitor_rects.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

// For 1024 a quarter is 256 and two thirds are 682. The last rectangle is a square resting on 682:
// it is 1024 - 682 = 342 wide, so its top is 682 - 342 = 340.
TEST(MonitorRectsTest, SimulatedMonitorsFollowTheScreenWidth) {
  EXPECT_EQ(SimulatedMonitorRects(1024),
            (std::vector<Rect>{{256, 256, 682, 682}, {0, 256, 256, 512}, {682, 340, 1024, 682}}));
  // Thirds and quarters truncate.
  EXPECT_EQ(
      SimulatedMonitorRects(1921),
      (std::vector<Rect>{{480, 480, 1280, 1280}, {0, 480, 480, 960}, {1280, 639, 1921, 1280}}));
}

// The monitor whose corner is at 0,0 arrives second and ends up first, while the others keep their
// order. The last one shares only the left edge 0 and is not moved.
TEST(MonitorRectsTest, ThePrimaryMonitorGoesInFrontOfTheOthers) {
  std::vector<Rect> rects;
  for (const Rect& monitor : {Rect{-1280, 0, 0, 1024}, Rect{0, 0, 1920, 1080},
                              Rect{1920, -200, 3200, 824}, Rect{0, 1080, 1920, 2160}})
    AddMonitorRect(rects, monitor);
  EXPECT_EQ(rects, (std::vector<Rect>{{0, 0, 1920, 1080},
                                      {-1280, 0, 0, 1024},
                                      {1920, -200, 3200, 824},
                                      {0, 1080, 1920, 2160}}));
}

}  // namespace
}  // namespace quill
