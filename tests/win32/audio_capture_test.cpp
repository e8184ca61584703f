#include "win32/audio_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "audio/spectrum_analysis.h"
#include "capture_session.h"
#include "message_pump.h"
#include "platform/debug_log.h"

namespace quill {
namespace {

using test::PulseSessionIs;

constexpr int kToneBand = 2;  // where the private server's 2584 Hz tone lies
constexpr double kToneHz = 2584.0;

// The capture under test, the fixture's own; the receivers' procedures read it.
CaptureState* gTestCapture = nullptr;

std::vector<std::string> gLogged;
void KeepLine(const char* text) { gLogged.emplace_back(text); }

struct Notification {
  int receiver;
  double toneBand;      // the tone band's left value when the message came
  int latestCrossings;  // sign changes of the left channel in LatestBuffer
  int latestPeak;       // the left channel's largest distance from silence there
};
std::vector<Notification> gNotifications;

int LeftPeak(const std::uint8_t* buffer) {
  int peak = 0;
  for (int n = 0; n < kFramesPerBuffer; ++n) peak = std::max(peak, std::abs(buffer[2 * n] - 128));
  return peak;
}

// Samples are unsigned bytes with the middle at 128, and the left channel lies at even offsets, so
// frame n is buffer[2 * n]. Left samples 127, 128, 130, 126 give two crossings: up at the second,
// down at the fourth.
int LeftCrossings(const std::uint8_t* buffer) {
  int crossings = 0;
  for (int n = 1; n < kFramesPerBuffer; ++n) {
    crossings += (buffer[2 * n] >= 128) != (buffer[2 * n - 2] >= 128);
  }
  return crossings;
}

LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMusicReadyMessage) {
    gNotifications.push_back({static_cast<int>(GetWindowLongPtrA(window, GWLP_USERDATA)),
                              gTestCapture->music->values[MusicValues::kLeft + kToneBand],
                              LeftCrossings(LatestBuffer(*gTestCapture)),
                              LeftPeak(LatestBuffer(*gTestCapture))});
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The second call's RegisterClassA fails because the class exists, and its window is made from the
// first registration. The id is stored after creation, so messages during creation see 0.
HWND MakeReceiver(int id) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = ReceiverProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "QuillCaptureReceiver";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, "QuillCaptureReceiver", "", 0, 0, 0, 0, 0, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  SetWindowLongPtrA(window, GWLP_USERDATA, id);
  return window;
}

using test::PumpFor;

// The device's first buffer takes most of a second to arrive under Wine.
void PumpUntilHeard() {
  // A fatal failure in a helper leaves only the helper: the calling case goes on, so it must check
  // again before it uses an entry.
  ASSERT_TRUE(test::PumpUntil([] { return !gNotifications.empty(); }, 5000))
      << "no buffer arrived within 5 s";
}

int CountFrom(int receiver) {
  int count = 0;
  for (const Notification& n : gNotifications) count += n.receiver == receiver;
  return count;
}

// A control window of this process: test programs running beside it on the same display have
// their own.
bool OwnControlWindowExists() {
  for (HWND window = FindWindowExA(nullptr, nullptr, "ControlWnd", nullptr); window;
       window = FindWindowExA(nullptr, window, "ControlWnd", nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) return true;
  }
  return false;
}

bool Closed() {
  return gTestCapture->receivers.empty() && !CaptureRecording(*gTestCapture) &&
         !gTestCapture->controlWindow && gTestCapture->ringIndex == -1 && !OwnControlWindowExists();
}

class Capture : public ::testing::Test {
 protected:
  Capture() { gTestCapture = &capture_; }
  ~Capture() override { gTestCapture = nullptr; }
  void SetUp() override {
    gNotifications.clear();
    gLogged.clear();
    gDebugLog = DebugLogTarget(kDebuggerTarget, KeepLine);
    first_ = MakeReceiver(1);
    second_ = MakeReceiver(2);
  }
  void TearDown() override {
    while (!gTestCapture->receivers.empty())
      CloseCapture(*gTestCapture, gTestCapture->receivers.front());
    CloseCapture(*gTestCapture,
                 first_);  // with no receivers left, this closes what a failed open left
    DestroyWindow(first_);
    DestroyWindow(second_);
    gDebugLog = DebugLogTarget(LogTarget);
  }
  CaptureState capture_;
  MusicValues music_;
  MusicState analysis_;
  HWND first_ = nullptr;
  HWND second_ = nullptr;
};

class CaptureWithTone : public Capture {
 protected:
  void SetUp() override {
    if (!PulseSessionIs("tone"))
      GTEST_SKIP() << "runs under tests/win32/capture-with-private-pulse";
    Capture::SetUp();
  }
};

class CaptureWithoutServer : public Capture {
 protected:
  void SetUp() override {
    if (!PulseSessionIs("none"))
      GTEST_SKIP() << "runs under tests/win32/capture-with-private-pulse";
    Capture::SetUp();
  }
};

TEST_F(Capture, ErrorNumbersOutOfRangeHaveAFixedText) {
  EXPECT_EQ(CaptureErrorText(9999), "MMERR_???");
}

TEST_F(Capture, ClosingAWindowThatNeverOpenedLeavesAClosedCaptureClosed) {
  CloseCapture(*gTestCapture, first_);
  EXPECT_TRUE(Closed());
}

TEST_F(CaptureWithTone, AReceiverHearsTheToneAboutTwentyOneTimesASecond) {
  const DWORD opened = GetTickCount();
  OpenCapture(*gTestCapture, first_, music_, analysis_);
  ASSERT_NE(gTestCapture->device, nullptr) << (gLogged.empty() ? "" : gLogged.front());
  ASSERT_NE(gTestCapture->controlWindow, nullptr);
  PumpUntilHeard();
  const DWORD firstHeard = GetTickCount() - opened;
  PumpFor(500);  // let the stream settle
  const std::size_t settled = gNotifications.size();
  PumpFor(2000);
  const double perSecond = (gNotifications.size() - settled) / 2.0;
  std::printf("%.1f buffers a second, first after %lu ms\n", perSecond, firstHeard);
  EXPECT_GT(perSecond, 17.0);
  EXPECT_LT(perSecond, 24.0);
  ASSERT_FALSE(gNotifications.empty());
  const Notification& last = gNotifications.back();
  // A 2584 Hz tone crosses zero about 2 × 2584 × 1024 / 22050 = 240 times a buffer.
  const double expectedCrossings = 2 * kToneHz * kFramesPerBuffer / kFramesPerSecond;
  EXPECT_NEAR(last.latestCrossings, expectedCrossings, 12);
  EXPECT_GT(last.toneBand, 0.5);
  EXPECT_TRUE(gLogged.empty());
}

TEST_F(CaptureWithTone, TwoReceiversAreToldInOrderAndClosingOneKeepsRecording) {
  OpenCapture(*gTestCapture, first_, music_, analysis_);
  OpenCapture(*gTestCapture, second_, music_, analysis_);
  PumpUntilHeard();
  PumpFor(400);
  ASSERT_GE(gNotifications.size(), 4u);
  for (std::size_t i = 0; i < gNotifications.size(); ++i) {
    ASSERT_EQ(gNotifications[i].receiver, i % 2 == 0 ? 1 : 2) << "notification " << i;
  }
  CloseCapture(*gTestCapture, first_);
  ASSERT_NE(gTestCapture->device, nullptr);
  gNotifications.clear();
  PumpFor(400);
  EXPECT_EQ(CountFrom(1), 0);
  EXPECT_GE(CountFrom(2), 4);
  CloseCapture(*gTestCapture, second_);
  EXPECT_TRUE(Closed());
}

TEST_F(CaptureWithTone, TheSameWindowTwiceNeedsTwoClosesAndEveryOpenResets) {
  OpenCapture(*gTestCapture, first_, music_, analysis_);
  PumpUntilHeard();
  PumpFor(200);
  ASSERT_GT(music_.values[MusicValues::kLeft + kToneBand], 0.0);
  analysis_.bandMin[0] = 5;
  OpenCapture(*gTestCapture, first_, music_, analysis_);  // while recording
  for (double value : music_.values) EXPECT_EQ(value, 0.0);
  EXPECT_EQ(analysis_.bandMin[0], 100.0);
  EXPECT_EQ(analysis_.bandMax[0], 1500.0);
  gNotifications.clear();
  PumpFor(400);
  ASSERT_GE(gNotifications.size(), 4u);
  EXPECT_EQ(gNotifications.size() % 2, 0u);  // two messages for every buffer
  CloseCapture(*gTestCapture, first_);
  ASSERT_NE(gTestCapture->device, nullptr);
  CloseCapture(*gTestCapture, second_);  // never opened: nothing changes
  ASSERT_EQ(gTestCapture->receivers.size(), 1u);
  gNotifications.clear();
  PumpFor(400);
  EXPECT_GE(CountFrom(1), 4);
  CloseCapture(*gTestCapture, first_);
  EXPECT_TRUE(Closed());
  gNotifications.clear();
  PumpFor(300);
  EXPECT_TRUE(gNotifications.empty());
}

// The audio engine's stream of the real recording endpoint (Wine's: 32-bit float at the
// server's rate), converted and resampled, reaches the receivers as wave-in's buffers do.
TEST_F(CaptureWithTone, TheAudioEngineHearsTheToneInItsOwnFormat) {
  OpenCapture(*gTestCapture, first_, music_, analysis_, CaptureSource::kRecordingEndpoint);
  ASSERT_TRUE(gTestCapture->engine) << (gLogged.empty() ? "" : gLogged.front());
  EXPECT_EQ(gTestCapture->device, nullptr);
  PumpUntilHeard();
  PumpFor(500);
  const std::size_t settled = gNotifications.size();
  PumpFor(2000);
  const double perSecond = (gNotifications.size() - settled) / 2.0;
  std::printf("%.1f buffers a second through the audio engine\n", perSecond);
  EXPECT_GT(perSecond, 19.0);
  EXPECT_LT(perSecond, 24.0);
  const Notification& last = gNotifications.back();
  const double expectedCrossings = 2 * kToneHz * kFramesPerBuffer / kFramesPerSecond;
  EXPECT_NEAR(last.latestCrossings, expectedCrossings, 12);
  // The tone plays at half scale. (Its band's value is no measure of its level here: the
  // bin's magnitude lies near a multiple of the byte it is kept in.)
  EXPECT_NEAR(last.latestPeak, 64, 3);
  EXPECT_TRUE(gLogged.empty());
  CloseCapture(*gTestCapture, first_);
  EXPECT_TRUE(Closed());
  EXPECT_FALSE(gTestCapture->engine);
}

// Wine refuses loopback: the recording device stands in, and the log says why.
TEST_F(CaptureWithTone, RefusedLoopbackFallsBackToTheRecordingDevice) {
  OpenCapture(*gTestCapture, first_, music_, analysis_, CaptureSource::kWhatThisComputerPlays);
  ASSERT_EQ(gLogged.size(), 1u);
  std::printf("logged: %s", gLogged[0].c_str());
  EXPECT_NE(gLogged[0].find("listening to the recording device instead"), std::string::npos);
  EXPECT_FALSE(gTestCapture->engine);
  ASSERT_NE(gTestCapture->device, nullptr);
  PumpUntilHeard();
  PumpFor(300);
  EXPECT_GT(gNotifications.back().toneBand, 0.5);
}

TEST_F(CaptureWithoutServer, OpeningFailsIntoTheLogAndNobodyIsTold) {
  music_.values[0] = 0.5;
  OpenCapture(*gTestCapture, first_, music_, analysis_);
  ASSERT_EQ(gLogged.size(), 1u);
  std::printf("logged: %s", gLogged[0].c_str());
  EXPECT_GT(gLogged[0].size(), 2u);  // the text and the log's line break
  EXPECT_EQ(gTestCapture->device, nullptr);
  EXPECT_EQ(gTestCapture->ringIndex, -1);
  EXPECT_EQ(gTestCapture->receivers.size(), 1u);
  EXPECT_EQ(music_.values[0], 0.5);  // not reset
  PumpFor(500);
  EXPECT_TRUE(gNotifications.empty());
  CloseCapture(*gTestCapture, first_);
  EXPECT_TRUE(Closed());
}

}  // namespace
}  // namespace quill
