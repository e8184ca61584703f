// The recorder against real PulseAudio servers, started by recorder-with-private-pulse:
// QUILL_X11_PULSE names the session — "none" (no server at all), "tone" (a private server whose
// null sink plays a 2584 Hz tone, in band 2; its last case unloads the sink) or "restart" (the
// same, and the test kills the server, QUILL_PULSE_SERVER_PID, then starts it again with
// QUILL_PULSE_RESTART).
#include "x11/pulse_recorder.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio/spectrum_analysis.h"
#include "platform/clock.h"

namespace quill {
namespace {

using Buffer = std::array<std::uint8_t, kBytesPerBuffer>;
constexpr int kToneBand = 2;

bool InSession(const char* wanted) {
  const char* session = std::getenv("QUILL_X11_PULSE");
  return session && std::string(session) == wanted;
}

std::uint32_t NowMs() {
  static SteadyClock clock;
  return clock.NowMs();
}

// Waits on the recorder's descriptor as the program's loop does, taking buffers for the time
// given; returns how many came and, through music, what the last one sounded like.
int Listen(PulseRecorder& recorder, int milliseconds, MusicValues& music) {
  MusicState state;
  const std::uint32_t until = NowMs() + milliseconds;
  int taken = 0;
  Buffer buffer;
  while (static_cast<std::int32_t>(until - NowMs()) > 0) {
    pollfd wake{recorder.WakeDescriptor(), POLLIN, 0};
    poll(&wake, 1, static_cast<int>(until - NowMs()));
    while (recorder.TakeBuffer(buffer)) {
      AnalyseBuffer(buffer.data(), state, music);
      ++taken;
    }
  }
  return taken;
}

// The first buffer can take a while: the output may have been playing with a long latency that
// the server lowers for the recording only after the block it is playing.
bool FirstBufferComes(PulseRecorder& recorder) {
  MusicValues music;
  for (int waited = 0; waited < 5000; waited += 100)
    if (Listen(recorder, 100, music) > 0) return true;
  return false;
}

// Takes the buffers recorded before the recording ended, which are still to be had.
void TakeWhatWasRecorded(PulseRecorder& recorder) {
  Buffer buffer;
  while (recorder.TakeBuffer(buffer)) {
  }
}

bool WaitForState(PulseRecorder& recorder, PulseRecorder::State wanted, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 10) {
    if (recorder.CurrentState() == wanted) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return recorder.CurrentState() == wanted;
}

TEST(RecorderWithoutServer, FailsAtOnceAndTriesAgainAfterAWhile) {
  if (!InSession("none")) GTEST_SKIP() << "run by recorder-with-private-pulse";
  PulseRecorder recorder;
  const std::uint32_t started = NowMs();
  recorder.Start();
  EXPECT_TRUE(WaitForState(recorder, PulseRecorder::State::failed, 1000));
  EXPECT_LT(NowMs() - started, 1000u);
  EXPECT_FALSE(recorder.LastError().empty());
  Buffer buffer;
  EXPECT_FALSE(recorder.TakeBuffer(buffer));

  const std::uint32_t now = NowMs();
  EXPECT_FALSE(recorder.Maintain(now));  // notes when it failed
  EXPECT_FALSE(recorder.Maintain(now + PulseRecorder::kRetryMs - 1));
  EXPECT_TRUE(recorder.Maintain(now + PulseRecorder::kRetryMs));
  EXPECT_TRUE(WaitForState(recorder, PulseRecorder::State::failed, 1000));
}

TEST(RecorderWithTone, HearsTheToneAboutTwentyOneBuffersASecond) {
  if (!InSession("tone")) GTEST_SKIP() << "run by recorder-with-private-pulse";
  PulseRecorder recorder;
  ASSERT_TRUE(recorder.Start());
  ASSERT_TRUE(WaitForState(recorder, PulseRecorder::State::recording, 3000))
      << recorder.LastError();
  ASSERT_TRUE(FirstBufferComes(recorder));
  MusicValues music;
  const int taken = Listen(recorder, 2000, music);
  const double perSecond = taken / 2.0;
  EXPECT_GT(perSecond, 18.0);
  EXPECT_LT(perSecond, 25.0);
  for (int band = 0; band < MusicValues::kBandsPerChannel; ++band) {
    if (band == kToneBand) continue;
    EXPECT_GT(music.values[MusicValues::kLeft + kToneBand], music.values[MusicValues::kLeft + band])
        << "band " << band;
  }
  EXPECT_GT(music.values[MusicValues::kLeft + kToneBand], 0.5);
  EXPECT_GT(music.values[MusicValues::kRight + kToneBand], 0.5);
  recorder.Stop();
  EXPECT_EQ(recorder.CurrentState(), PulseRecorder::State::stopped);
}

TEST(RecorderWithTone, RecordsANamedSourceAndFailsOnOneThatDoesNotExist) {
  if (!InSession("tone")) GTEST_SKIP() << "run by recorder-with-private-pulse";
  PulseRecorder named("quill.monitor");
  ASSERT_TRUE(named.Start());
  EXPECT_TRUE(WaitForState(named, PulseRecorder::State::recording, 3000)) << named.LastError();
  EXPECT_TRUE(FirstBufferComes(named));

  PulseRecorder missing("no-such-source");
  missing.Start();
  EXPECT_TRUE(WaitForState(missing, PulseRecorder::State::failed, 3000));
}

// Last of the tone session: it takes the sink away.
TEST(RecorderWithTone, ASourceThatVanishesEndsTheRecording) {
  if (!InSession("tone")) GTEST_SKIP() << "run by recorder-with-private-pulse";
  PulseRecorder recorder("quill.monitor");
  ASSERT_TRUE(recorder.Start());
  ASSERT_TRUE(WaitForState(recorder, PulseRecorder::State::recording, 3000));
  ASSERT_TRUE(FirstBufferComes(recorder));
  ASSERT_EQ(std::system("pactl unload-module module-null-sink"), 0);
  EXPECT_TRUE(WaitForState(recorder, PulseRecorder::State::failed, 2000));
  TakeWhatWasRecorded(recorder);
  MusicValues music;
  EXPECT_EQ(Listen(recorder, 200, music), 0) << "recorded after the source went";
}

TEST(RecorderWithRestart, NoticesTheServerGoingAndRecordsAgainWhenItIsBack) {
  if (!InSession("restart")) GTEST_SKIP() << "run by recorder-with-private-pulse";
  const char* pid = std::getenv("QUILL_PULSE_SERVER_PID");
  const char* restart = std::getenv("QUILL_PULSE_RESTART");
  ASSERT_TRUE(pid && restart);
  PulseRecorder recorder;
  ASSERT_TRUE(recorder.Start());
  ASSERT_TRUE(WaitForState(recorder, PulseRecorder::State::recording, 3000));
  ASSERT_TRUE(FirstBufferComes(recorder));
  MusicValues music;

  ASSERT_EQ(kill(std::atoi(pid), SIGKILL), 0);
  EXPECT_TRUE(WaitForState(recorder, PulseRecorder::State::failed, 2000));
  TakeWhatWasRecorded(recorder);
  EXPECT_EQ(Listen(recorder, 300, music), 0);  // and taking buffers never waits for it

  ASSERT_EQ(std::system(restart), 0);
  // Tried again on the loop's schedule, it records once the server is there.
  const std::uint32_t start = NowMs();
  while (recorder.CurrentState() != PulseRecorder::State::recording &&
         NowMs() - start < 4 * PulseRecorder::kRetryMs) {
    recorder.Maintain(NowMs());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(recorder.CurrentState(), PulseRecorder::State::recording) << recorder.LastError();
  EXPECT_TRUE(FirstBufferComes(recorder));
}

}  // namespace
}  // namespace quill
