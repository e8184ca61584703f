// The frame rate and processor share the program shows with -fps: measured over a second,
// and drawn over a fixed black box in the lower left corner.
#include "x11/frame_meter.h"

#include <gtest/gtest.h>

#include "support/recording_surface.h"

namespace quill {
namespace {

TEST(FrameMeter, CountsFramesAndProcessorTimeOverEachSecond) {
  struct Case {
    std::uint32_t start;
    std::uint32_t periodMs;  // between frames
    std::uint64_t cpuPerFrameMs;
    double framesPerSecond;
    double load;
    const char* text;
  };
  const Case cases[] = {
      {1000, 100, 3, 10.0, 3.0, "FPS: 10.0\r\nLoad: 3.0%"},
      {1000, 46, 10, 1000.0 / 46, 1000.0 / 46, "FPS: 21.7\r\nLoad: 21.7%"},
      // The second spans the wrap of the tick count.
      {0xFFFFFF00u, 50, 0, 20.0, 0.0, "FPS: 20.0\r\nLoad: 0.0%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FrameMeter meter;
    std::uint32_t now = c.start;
    std::uint64_t cpu = 5000;
    meter.Count(now, cpu);
    EXPECT_FALSE(meter.Measured());
    EXPECT_EQ(meter.Text(), "FPS: -\r\nLoad: -") << "nothing to tell before a second";
    while (!meter.Measured()) {
      now += c.periodMs;
      cpu += c.cpuPerFrameMs;
      meter.Count(now, cpu);
      ASSERT_LT(now - c.start, 2 * FrameMeter::kPeriodMs);
    }
    EXPECT_NEAR(meter.FramesPerSecond(), c.framesPerSecond, 0.01);
    EXPECT_NEAR(meter.LoadPercent(), c.load, 0.01);
    EXPECT_EQ(meter.Text(), c.text);
  }
}

// The box is the same whatever the numbers, so that a shorter text leaves nothing of a
// longer one; the text lies inside it, and every object made is deleted again.
TEST(FrameMeter, DrawsOverOneBoxInTheLowerLeftCorner) {
  test::RecordingSurface surface;
  FrameMeter meter;
  const Rect first = meter.Draw(surface, 600);
  // The longest text it shows: a load of many busy threads, held at what the box holds.
  for (std::uint32_t t = 0; t <= 1000; t += 10) meter.Count(t, t * 200);
  ASSERT_TRUE(meter.Measured());
  EXPECT_EQ(meter.Text(), "FPS: 100.0\r\nLoad: 9999.9%");
  surface.ClearCalls();
  const Rect box = meter.Draw(surface, 600);
  EXPECT_EQ(box, first);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.bottom, 600);
  EXPECT_GT(box.Height(), 0);
  EXPECT_LT(box.Height(), 100);
  const std::vector<test::SurfaceCall> drawn = surface.DrawingCalls();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].name, "FillRect");
  EXPECT_EQ(drawn[0].rect, box);
  EXPECT_EQ(drawn[1].name, "DrawText");
  EXPECT_EQ(drawn[1].text, meter.Text());
  EXPECT_GE(drawn[1].rect.left, box.left);
  EXPECT_GE(drawn[1].rect.top, box.top);
  EXPECT_LE(drawn[1].rect.bottom, box.bottom);
  const Rect needed = surface.MeasureText(meter.Text());
  EXPECT_LE(drawn[1].rect.left + needed.Width(), box.right) << "the text fits the box";
  EXPECT_EQ(surface.LiveObjects(), 0);
  EXPECT_TRUE(surface.SelectionsRestored());
}

}  // namespace
}  // namespace quill
