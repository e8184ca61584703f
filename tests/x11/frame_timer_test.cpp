// The loop's frame timer with the parade hooks, on a simulated clock: a loop that sleeps as
// the timer says wakes for the capture's buffers alone while they come, and once they stop
// the frames come from the ticks at the hooks' pace, half a second after the last buffer and
// then one a period, exactly as with a tick every period.
#include "x11/frame_timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "performance/parade.h"
#include "performance/parade_hooks.h"
#include "x11/builtin_parade.h"

namespace quill {
namespace {

constexpr std::uint32_t kPeriodMs = 100;
constexpr std::uint32_t kBufferMs = 46;

class Services final : public ViewServices {
 public:
  void ClientSize(int& width, int& height) override {
    width = 320;
    height = 240;
  }
  FrameTarget* CreateBackBuffer(int, int) override { return &target; }
  void DeleteBackBuffer() override {}
  bool OpenCapture(MusicValues&, MusicState&) override { return true; }
  void CloseCapture() override {}
  void StartFrameTimer() override {}
  void StopFrameTimer() override {}
  NullFrameTarget target;
};

struct Loop {
  explicit Loop(bool listen) : platform(Options(listen)), parade(clock) {
    parade.figures = &platform.Services();
    parade.setup = &platform;
    parade.monitorRects = {{0, 0, 320, 240}};
    parade.views.push_back(&view);
    StartView(parade, view, services, 0);
  }
  ~Loop() { StopView(parade, view, services); }
  static ProgramOptions Options(bool listen) {
    ProgramOptions options = test::BuiltinFiguresOnly();
    options.listen = listen;
    return options;
  }

  // Runs for ms, a buffer every kBufferMs while recording, waking only when a buffer comes
  // or the timer says; the times of the frames the ticks made.
  std::vector<std::uint32_t> Run(std::uint32_t ms, bool recording) {
    std::vector<std::uint32_t> tickFrames;
    const std::uint32_t end = clock.NowMs() + ms;
    std::uint32_t nextBuffer = clock.NowMs() + kBufferMs;
    for (;;) {
      std::uint32_t wait = timer.WaitMs(clock.NowMs(), TimerQuietMs(parade, view));
      if (recording) wait = std::min(wait, nextBuffer - clock.NowMs());
      if (wait >= end - clock.NowMs()) {  // the next wake is beyond the run
        clock.Set(end);
        break;
      }
      clock.Advance(wait);
      ++wakes;
      if (recording && clock.NowMs() == nextBuffer) {
        OnMusicReady(parade, view);
        nextBuffer += kBufferMs;
      }
      if (timer.Take(clock.NowMs())) {
        const int before = services.target.presents;
        OnFrameTimer(parade, view);
        if (services.target.presents > before) tickFrames.push_back(clock.NowMs());
      }
    }
    return tickFrames;
  }

  SimulatedClock clock{0xFFFFFFFFu - 3000};  // the wrap of the tick count comes along
  X11Platform platform;
  Parade parade;
  MonitorView view;
  Services services;
  FrameTimer timer{kPeriodMs};
  int wakes = 0;
};

TEST(FrameTimer, WakesForTheBuffersAloneAndHoldsTheTicksPaceWhenTheyStop) {
  Loop loop(true);
  ASSERT_TRUE(loop.view.listening);
  loop.Run(kBufferMs / 2, false);  // the ticks of the first moments make nothing yet
  const int framesBefore = loop.services.target.presents;
  loop.wakes = 0;
  EXPECT_TRUE(loop.Run(5 * 1000, true).empty());
  const int buffers = 5 * 1000 / kBufferMs;
  EXPECT_EQ(loop.services.target.presents - framesBefore, buffers) << "a frame a buffer";
  EXPECT_LE(loop.wakes, buffers + 1) << "no wake for a tick while buffers come";

  // The buffers stop: the last came lastBuffer ms ago.
  const std::uint32_t lastBuffer = loop.clock.NowMs() - loop.view.lastBuffer;
  const std::uint32_t stopped = loop.clock.NowMs();
  loop.wakes = 0;
  const std::vector<std::uint32_t> frames = loop.Run(3000, false);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames[0] - stopped, kCaptureStallMs - lastBuffer);
  for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], kPeriodMs);
  EXPECT_EQ(static_cast<int>(frames.size()), loop.wakes) << "every wake a frame";

  loop.wakes = 0;
  const int framesBeforeAgain = loop.services.target.presents;
  EXPECT_TRUE(loop.Run(2000, true).empty()) << "recording again: the buffers alone";
  EXPECT_EQ(loop.services.target.presents - framesBeforeAgain, 2000 / static_cast<int>(kBufferMs));
}

TEST(FrameTimer, WithoutListeningEveryPeriodIsAFrame) {
  Loop loop(false);
  ASSERT_FALSE(loop.view.listening);
  loop.Run(kPeriodMs, false);
  const std::vector<std::uint32_t> frames = loop.Run(1000, false);
  EXPECT_EQ(frames.size(), 1000 / kPeriodMs);
  for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], kPeriodMs);
}

}  // namespace
}  // namespace quill
