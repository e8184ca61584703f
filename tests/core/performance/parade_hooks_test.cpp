// The parade hooks against a host that records what it is asked to do: which views start
// frames and how, the geometry they take, silence and invented music, and what stop undoes.
#include "performance/parade_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "body/music_values.h"
#include "library/catalogue.h"
#include "parade_fixture.h"
#include "performance/shared_state.h"
#include "performance/stage.h"

namespace quill::test {
namespace {

class FakeViewServices final : public ViewServices {
 public:
  FakeViewServices(int width, int height, bool captureOpens)
      : width_(width), height_(height), captureOpens_(captureOpens) {}
  void ClientSize(int& width, int& height) override {
    width = width_;
    height = height_;
  }
  FrameTarget* CreateBackBuffer(int width, int height) override {
    calls.push_back("buffer " + std::to_string(width) + "x" + std::to_string(height));
    return &target;
  }
  void DeleteBackBuffer() override { calls.push_back("delete buffer"); }
  bool OpenCapture(MusicValues& music, MusicState& analysis) override {
    calls.push_back("open capture");
    opened = {&music, &analysis};
    return captureOpens_;
  }
  void CloseCapture() override { calls.push_back("close capture"); }
  void StartFrameTimer() override { calls.push_back("start timer"); }
  void StopFrameTimer() override { calls.push_back("stop timer"); }

  std::vector<std::string> calls;
  std::pair<MusicValues*, MusicState*> opened{};  // what the capture would analyse into
  NullFrameTarget target;

 private:
  int width_, height_;
  bool captureOpens_;
};

class Listening final : public SharedSetup {
 public:
  explicit Listening(bool on) : on_(on) {}
  bool ReadTryAudio() override { return on_; }
  void FillCatalogue(Catalogue&) override {}

 private:
  bool on_;
};

class ParadeHooksTest : public ParadeTest {
 protected:
  // Starts a view for monitor `index` the way a saver window does.
  MonitorView& Start(FakeViewServices& services, int index) {
    views.push_back(std::make_unique<MonitorView>());
    MonitorView& view = *views.back();
    StartView(parade, view, services, index);
    parade.views.push_back(&view);
    return view;
  }
};

TEST_F(ParadeHooksTest, ThePrimaryAndPreviewViewsStartTheFramesOthersOnlyDraw) {
  struct Case {
    int index;
    bool listening;
    bool captureOpens;
    std::vector<std::string> calls;
    bool timerOn;
  };
  const std::vector<Case> cases = {
      {0, false, true, {"start timer", "buffer 1280x1024"}, true},
      {-1, false, true, {"start timer", "buffer 1280x1024"}, true},
      // Listening, the timer runs as well, to step in should the capture stop.
      {0, true, true, {"open capture", "start timer", "buffer 1280x1024"}, true},
      {-1, true, true, {"open capture", "start timer", "buffer 1280x1024"}, true},
      // No device: the timer takes over, so that the figures still dance.
      {0, true, false, {"open capture", "start timer", "buffer 1280x1024"}, true},
      {1, true, true, {"buffer 1280x1024"}, false},
      {2, false, true, {"buffer 1280x1024"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index) + (c.listening ? " listening" : "") +
                 (c.captureOpens ? "" : " no device"));
    parade.stage = Stage{};
    parade.shared = SharedState{};
    Listening setup(c.listening);
    parade.setup = &setup;
    parade.monitorRects = {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}};
    clock.Set(1000);
    FakeViewServices services(1280, 1024, c.captureOpens);
    MonitorView view;
    StartView(parade, view, services, c.index);
    EXPECT_EQ(services.calls, c.calls);
    if (c.listening && c.index <= 0) {
      EXPECT_EQ(services.opened, std::make_pair(&parade.music, &parade.musicAnalysis));
    }
    EXPECT_EQ(view.timerOn, c.timerOn);
    EXPECT_EQ(view.monitorIndex, c.index);
    EXPECT_EQ(view.target, &services.target);
    if (c.listening && !c.captureOpens && c.index <= 0) {
      EXPECT_TRUE(view.listening) << "a capture that may yet record";
      EXPECT_EQ(view.lastLoud, 1000u - 3001u) << "silent long enough to invent at once";
    } else {
      EXPECT_EQ(view.lastLoud, 1000u - 2000u) << "heard two seconds before the start";
    }
    EXPECT_DOUBLE_EQ(view.Unit(), 80.0);
    EXPECT_EQ(view.BandTop(), 384);
    EXPECT_EQ(view.BandBottom(), 640);
    EXPECT_EQ(parade.stage.laneCount, c.index <= 0 ? 2 : 0) << "lanes from the monitor rectangles";
    EXPECT_EQ(parade.shared.referenceCount, 1);

    services.calls.clear();
    StopView(parade, view, services);
    std::vector<std::string> stopped = {"close capture", "delete buffer"};
    if (c.timerOn) stopped.push_back("stop timer");
    EXPECT_EQ(services.calls, stopped);
    EXPECT_FALSE(view.timerOn);
    EXPECT_EQ(view.target, nullptr);
    EXPECT_EQ(parade.shared.referenceCount, 0);
    parade.setup = nullptr;
  }
}

TEST_F(ParadeHooksTest, SilenceDrawsFramesAndAfterThreeSecondsInventsTheMusic) {
  Listening setup(true);
  parade.setup = &setup;
  parade.monitorRects = {{0, 0, 320, 240}};
  UseBuiltinCatalogue(1, true);
  // Three seconds after the last sound lies past the wrap of the tick count; the first check
  // falls just before it.
  clock.Set(0xFFFFFFFFu - 999);
  FakeViewServices services(320, 240, true);
  MonitorView& view = Start(services, 0);
  const auto setAll = [&](double value) {
    for (double& v : parade.music.values) v = value;
  };
  const auto music = [&](std::uint32_t advance) {
    clock.Advance(advance);
    OnMusicReady(parade, view);
  };

  // Exactly the silence level in every band is silence; the values are left as they are
  // until three seconds have passed since the last sound, 2000 ms before the start.
  setAll(kSilenceLevel);
  music(999);
  EXPECT_EQ(services.target.presents, 1);
  EXPECT_EQ(parade.music.values[0], kSilenceLevel);
  music(1);
  EXPECT_EQ(services.target.presents, 2);
  EXPECT_EQ(parade.music.values[0], kSilenceLevel) << "exactly three seconds: not yet";
  music(1);
  EXPECT_EQ(services.target.presents, 3);
  EXPECT_NE(parade.music.values[0], kSilenceLevel) << "invented";

  // One band above the level is music: the frame uses it and the silence starts anew.
  setAll(0);
  parade.music.values[11] = 0.0501;
  music(46);
  EXPECT_EQ(view.lastLoud, clock.NowMs());
  EXPECT_EQ(parade.music.values[11], 0.0501);
  parade.music.values[11] = 0;
  music(3000);
  EXPECT_EQ(parade.music.values[0], 0) << "three seconds of silence, not more";
  music(1);
  EXPECT_NE(parade.music.values[0] + parade.music.values[5] + parade.music.values[9], 0);
  EXPECT_EQ(services.target.presents, 6);
}

// The capture can stop without a word (a microphone unplugged, a sound server gone): half a
// second after its last buffer the timer makes the frames, to the music last heard and then,
// three seconds after it, to invented music; when buffers come again they alone make them.
TEST_F(ParadeHooksTest, FramesGoOnFromTheTimerWhenTheCaptureStops) {
  Listening setup(true);
  parade.setup = &setup;
  parade.monitorRects = {{0, 0, 320, 240}};
  UseBuiltinCatalogue(1, true);
  clock.Set(0xFFFFFFFFu - 2000);  // the stall and the silence span the wrap of the tick count
  FakeViewServices services(320, 240, true);
  MonitorView& view = Start(services, 0);
  ASSERT_TRUE(view.listening);
  ASSERT_TRUE(view.timerOn);
  int& frames = services.target.presents;
  const auto setAll = [&](double value) {
    for (double& v : parade.music.values) v = value;
  };
  // Buffers every 46 ms with ticks between them: the ticks make no frame.
  setAll(0.5);
  for (int i = 0; i < 20; ++i) {
    clock.Advance(46);
    OnMusicReady(parade, view);
    if (i % 2) OnFrameTimer(parade, view);
  }
  EXPECT_EQ(frames, 20);
  const std::uint32_t lastHeard = clock.NowMs();

  // No more buffers. The ticks of the first half second make nothing, then each makes a frame.
  // A host may sleep through them: the hooks say how long they stay quiet.
  for (std::uint32_t waited = 100; waited < kCaptureStallMs; waited += 100) {
    clock.Set(lastHeard + waited);
    EXPECT_EQ(TimerQuietMs(parade, view), kCaptureStallMs - waited);
    OnFrameTimer(parade, view);
  }
  EXPECT_EQ(frames, 20);
  clock.Set(lastHeard + kCaptureStallMs);
  EXPECT_EQ(TimerQuietMs(parade, view), 0u);
  OnFrameTimer(parade, view);
  EXPECT_EQ(frames, 21);
  EXPECT_EQ(parade.music.values[0], 0.5) << "the music last heard, for three seconds";
  clock.Set(lastHeard + kSilenceBeforeInventingMs);
  OnFrameTimer(parade, view);
  EXPECT_EQ(frames, 22);
  EXPECT_EQ(parade.music.values[0], 0.5);
  clock.Set(lastHeard + kSilenceBeforeInventingMs + 100);
  OnFrameTimer(parade, view);
  EXPECT_EQ(frames, 23);
  EXPECT_NE(parade.music.values[0], 0.5) << "invented after three seconds";

  // Buffers again: they make the frames, and the ticks between them nothing.
  setAll(0.5);
  for (int i = 0; i < 10; ++i) {
    clock.Advance(46);
    OnMusicReady(parade, view);
    OnFrameTimer(parade, view);
  }
  EXPECT_EQ(frames, 33);
  EXPECT_EQ(parade.music.values[0], 0.5);
}

// Silence is not a stalled capture: buffers of silence keep coming, and they alone make the
// frames, through the silence and past the three seconds after which the music is invented.
TEST_F(ParadeHooksTest, BuffersOfSilenceMakeTheFramesAndTheTimerNone) {
  Listening setup(true);
  parade.setup = &setup;
  parade.monitorRects = {{0, 0, 320, 240}};
  UseBuiltinCatalogue(1, true);
  FakeViewServices services(320, 240, true);
  MonitorView& view = Start(services, 0);
  ASSERT_TRUE(view.listening);
  for (int i = 1; i <= 100; ++i) {
    for (double& v : parade.music.values) v = 0;
    clock.Advance(46);
    OnMusicReady(parade, view);
    clock.Advance(50);
    OnFrameTimer(parade, view);
    ASSERT_EQ(services.target.presents, i) << "after " << i * 96 << " ms of silent buffers";
  }
}

// A sound server that comes up after the saver, goes away and comes back: the host's capture
// could not open at first and records once its retry reaches the server. Whenever buffers
// come they alone make the frames, one each, and the timer none; while none come the timer
// makes one a tick, to invented music.
TEST_F(ParadeHooksTest, OneClockWhenTheCaptureRecordsOnlyAfterARetry) {
  for (const bool opensAtStart : {false, true}) {
    SCOPED_TRACE(opensAtStart ? "recording from the start" : "no server at the start");
    Listening setup(true);
    parade.setup = &setup;
    parade.monitorRects = {{0, 0, 320, 240}};
    UseBuiltinCatalogue(1, true);
    clock.Set(5000);
    FakeViewServices services(320, 240, opensAtStart);
    MonitorView& view = Start(services, 0);
    int& frames = services.target.presents;
    // The host's loop for a while: a tick every 100 ms, a buffer every 46 ms while recording.
    const auto run = [&](std::uint32_t ms, bool recording) {
      const int before = frames;
      for (std::uint32_t t = 1; t <= ms; ++t) {
        clock.Advance(1);
        if (recording && t % 46 == 0) {
          for (double& v : parade.music.values) v = 0.5;
          OnMusicReady(parade, view);
        }
        if (t % 100 == 0) OnFrameTimer(parade, view);
      }
      return frames - before;
    };
    if (!opensAtStart) {
      EXPECT_EQ(run(3000, false), 30) << "the timer alone while nothing records";
      EXPECT_NE(parade.music.values[0], 0.5) << "to invented music";
    }
    EXPECT_EQ(run(5000, true), 5000 / 46) << "recording: the buffers alone";
    // The server killed: the last buffer came 32 ms before; the ticks from half a second
    // after it make the frames.
    EXPECT_EQ(run(3000, false), 26);
    EXPECT_EQ(run(5000, true), 5000 / 46) << "recording again: the buffers alone";
    StopView(parade, view, services);
    views.clear();
    parade.views.clear();
  }
}

// Not listening, every tick is a frame of invented music.
TEST_F(ParadeHooksTest, WithoutListeningEveryTickIsAFrameOfInventedMusic) {
  Listening setup(false);
  parade.setup = &setup;
  parade.monitorRects = {{0, 0, 320, 240}};
  UseBuiltinCatalogue(1, true);
  FakeViewServices services(320, 240, true);
  MonitorView& view = Start(services, 0);
  ASSERT_FALSE(view.listening);
  for (int i = 1; i <= 5; ++i) {
    for (double& v : parade.music.values) v = 0.5;
    clock.Advance(100);
    OnFrameTimer(parade, view);
    EXPECT_EQ(services.target.presents, i);
    EXPECT_NE(parade.music.values[0], 0.5);
  }
}

}  // namespace
}  // namespace quill::test
