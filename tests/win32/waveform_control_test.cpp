// The Waveform control under Wine: its class, the flat idle lines, the curves of a tone about
// 21 times a second, and its registrations with the capture.
#include "win32/waveform_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "capture_session.h"
#include "handle_census.h"
#include "message_pump.h"
#include "win32/audio_capture.h"
#include "win32/module_instance.h"
#include "win32/saver_program.h"
#include "pixel_readback.h"

namespace quill {
namespace {

// The capture under test, the fixture's own; the receivers' procedures read it.
CaptureState* gTestCapture = nullptr;

constexpr int kWidth = 300;
constexpr int kHeight = 120;
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Counts how often the window is listed, not whether it is, because one window can be registered
// several times.
int Registrations(HWND window) {
  return static_cast<int>(
      std::count(gTestCapture->receivers.begin(), gTestCapture->receivers.end(), window));
}

// Closed means all three are gone: no receiver left, no device open and no control window.
bool CaptureClosed() {
  return gTestCapture->receivers.empty() && !gTestCapture->device && !gTestCapture->controlWindow;
}

// One painted picture with the samples it was drawn from.
struct Snapshot {
  test::Pixels pixels;
  std::vector<std::uint8_t> frames;  // left and right bytes of the first 256 frames
};

// Paints go through this subclass, which counts them and keeps every eighth picture.
struct PaintLog {
  int paints = 0;
  std::vector<Snapshot> snapshots;
};
PaintLog gPaints;

// The real procedure runs first, so the picture and the samples are read just after the paint that
// used them. Paints 8, 16, 24 and so on are kept.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = WaveformProc(window, message, wParam, lParam);
  if (message == WM_PAINT && ++gPaints.paints % 8 == 0) {
    gPaints.snapshots.push_back(
        {test::WindowPixels(window),
         std::vector<std::uint8_t>(LatestBuffer(*gTestCapture),
                                   LatestBuffer(*gTestCapture) + 2 * kWaveformPoints)});
  }
  return result;
}

// Points the global at its own capture for as long as the fixture lives, so the window procedures
// and helpers here reach the same state as the test body.
class Waveform : public ::testing::Test {
 protected:
  Waveform() { gTestCapture = &capture_; }
  ~Waveform() override { gTestCapture = nullptr; }
  void SetUp() override {
    PrepareWindowModes(HostEnvironment{});
    // The log is a global and would otherwise carry counts and pictures over from the test before.
    gPaints = PaintLog{};
    control_ = CreateWindowExA(0, kWaveformClass, "", WS_POPUP | WS_VISIBLE, 20, 20, kWidth,
                               kHeight, nullptr, nullptr, gModuleInstance, nullptr);
    ASSERT_NE(control_, nullptr);
    ShowCaptureIn(control_, *gTestCapture);
  }
  void TearDown() override {
    // One test destroys the control itself, and a skipped SetUp never makes it; IsWindow covers
    // both.
    if (IsWindow(control_)) DestroyWindow(control_);
    // One close ends one registration, so a window registered three times takes three rounds. This
    // also cleans up after a test that stopped at a failed assertion.
    while (!gTestCapture->receivers.empty())
      CloseCapture(*gTestCapture, gTestCapture->receivers.front());
  }
  CaptureState capture_;
  MusicValues music_;
  MusicState analysis_;  // what the capture analyses into
  HWND control_ = nullptr;
};

class WaveformWithTone : public Waveform {
 protected:
  // Skipping returns before the base SetUp, so no window is made; TearDown still runs and finds a
  // null control.
  void SetUp() override {
    if (!test::PulseSessionIs("tone"))
      GTEST_SKIP() << "runs under tests/win32/capture-with-private-pulse";
    Waveform::SetUp();
  }
};

TEST_F(Waveform, TheClassHasItsProcedureAndABlackBackground) {
  WNDCLASSA registered{};
  ASSERT_TRUE(GetClassInfoA(gModuleInstance, kWaveformClass, &registered));
  EXPECT_EQ(registered.lpfnWndProc, WaveformProc);
  EXPECT_EQ(registered.hbrBackground, GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(registered.hCursor, LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(registered.style, 0u);
  EXPECT_EQ(registered.cbWndExtra, 0);
}

// With no samples both curves lie on the same row, and red is drawn last, so green must not show
// at all.
TEST_F(Waveform, WhileTheCaptureIsClosedTwoFlatLinesLieRedOverGreen) {
  test::PaintNow(control_);
  const test::Pixels pixels = test::WindowPixels(control_);
  ASSERT_EQ(pixels.Width(), kWidth);
  // For a height of 120 this is 15240 / 255, row 59.
  const int flat = kHeight * 127 / 255;
  // With 256 points this is 255 * 300 / 256 = 298, so columns 0 to 297 are red and the other
  // pixels stay black.
  const int lastX = (kWaveformPoints - 1) * kWidth / kWaveformPoints;  // a polyline's end is open
  EXPECT_EQ(pixels.CountIn({0, flat, lastX, flat + 1}, kWaveformRightColour), lastX);
  EXPECT_EQ(pixels.Count(kWaveformRightColour), lastX) << "nothing red off the line";
  EXPECT_EQ(pixels.Count(kWaveformLeftColour), 0) << "green lies under red";
  EXPECT_EQ(pixels.Count(kBlack), kWidth * kHeight - lastX);

  // Empties the update region first, so what GetUpdateRect finds afterwards can only come from the
  // WM_APP message.
  ValidateRect(control_, nullptr);
  SendMessageA(control_, WM_APP, 0, 0);
  RECT invalid{};
  EXPECT_TRUE(GetUpdateRect(control_, &invalid, FALSE)) << "WM_APP asks for a repaint";
  EXPECT_EQ(invalid.right - invalid.left, kWidth);
}

TEST_F(Waveform, PaintsLeaveNoObjectBehind) {
  // One paint before the first census keeps objects made once, on first use, out of the
  // comparison.
  test::PaintNow(control_);
  const test::HandleCensus before = test::TakeHandleCensus();
  for (int i = 0; i < 200; ++i) test::PaintNow(control_);
  EXPECT_EQ(test::TakeHandleCensus(), before);
}

TEST_F(WaveformWithTone, TheCurvesFollowTheToneAboutTwentyOneTimesASecond) {
  SetWindowLongPtrA(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc));
  OpenCapture(*gTestCapture, control_, music_, analysis_);
  ASSERT_NE(gTestCapture->device, nullptr);
  ASSERT_TRUE(test::PumpUntil([] { return gPaints.paints > 2; }, 5000)) << "never repainted";
  test::PumpFor(500);  // let the stream settle
  // The count runs on from here and is subtracted below: 42 further paints in the two seconds make
  // 21.0 a second.
  const int settled = gPaints.paints;
  gPaints.snapshots.clear();
  test::PumpFor(2000);
  const double perSecond = (gPaints.paints - settled) / 2.0;
  std::printf("%.1f paints a second\n", perSecond);
  EXPECT_GT(perSecond, 17.0);
  EXPECT_LT(perSecond, 24.0);

  ASSERT_GE(gPaints.snapshots.size(), 2u);
  for (const Snapshot& shot : gPaints.snapshots) {
    std::set<int> heights;
    // Stops one short of the last point, whose pixel the polyline leaves undrawn.
    for (int k = 0; k + 1 < kWaveformPoints; ++k) {
      const int x = k * kWidth / kWaveformPoints;
      // Scales a byte to a row: 128 gives 15360 / 255, row 60. Point 100 of 256 lies in column
      // 117.
      const int left = shot.frames[2 * k] * kHeight / 255;
      const int right = shot.frames[2 * k + 1] * kHeight / 255;
      ASSERT_EQ(shot.pixels.At(x, right), kWaveformRightColour) << "frame " << k;
      // The right curve is drawn over the left one, so where they cross the left curve's pixel may
      // be red.
      const COLORREF atLeft = shot.pixels.At(x, left);
      ASSERT_TRUE(atLeft == kWaveformLeftColour || atLeft == kWaveformRightColour) << k;
      heights.insert(left);
    }
    EXPECT_GT(heights.size(), 20u) << "a tone swings far from the middle";
  }
  const Snapshot& first = gPaints.snapshots.front();
  const Snapshot& last = gPaints.snapshots.back();
  EXPECT_NE(first.frames, last.frames) << "the curves move";
  CloseCapture(*gTestCapture, control_);
}

// Opening the same window again adds a registration instead of replacing the old one. Three opens
// and one close leave two and the device still open; destroying the window must end both and close
// the capture.
TEST_F(WaveformWithTone, EachOpenIsOneRegistrationAndDestroyingTheControlEndsThem) {
  for (int opens = 1; opens <= 3; ++opens) {
    OpenCapture(*gTestCapture, control_, music_, analysis_);
    EXPECT_EQ(Registrations(control_), opens);
  }
  CloseCapture(*gTestCapture, control_);
  EXPECT_EQ(Registrations(control_), 2);
  ASSERT_NE(gTestCapture->device, nullptr);
  test::PumpFor(300);
  DestroyWindow(control_);
  EXPECT_EQ(Registrations(control_), 0);
  EXPECT_TRUE(CaptureClosed());
}

}  // namespace
}  // namespace quill
