// Listening through the audio engine with a scripted device in place of the engine's: what
// only real Windows does with loopback (no packets while nothing plays, packets flagged
// silent, a device unplugged, a new default device, a refusal) and what stopping releases.
#include "win32/engine_capture.h"

#include <gtest/gtest.h>

#include <audioclient.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "message_pump.h"
#include "platform/debug_log.h"
#include "win32/audio_capture.h"

namespace quill {
namespace {

// The capture under test, the fixture's own; the receivers' procedures read it.
CaptureState* gTestCapture = nullptr;

constexpr double kPi = 3.14159265358979323846;
constexpr int kToneBand = 2;  // 2584 Hz, as the private sound server's tone
constexpr double kToneHz = 2584.0;
constexpr int kRate = 48000;
constexpr UINT32 kPacketFrames = kRate / 100;  // the engine's 10 ms packets
// Low enough that the tone's bin keeps its magnitude below the analysis's byte.
constexpr double kLevel = 0.1;

// What the scripted device does; the worker reads it, the test changes it.
struct Script {
  std::mutex lock;
  std::wstring defaultId = L"speakers";  // empty: no device at all
  bool refuse = false;                   // opening fails, as loopback does under Wine
  bool playing = true;                   // packets come in real time
  bool flaggedSilent = false;            // packets flagged silent, their bytes garbage
  std::wstring unplugged;                // streams of this device fail as invalidated
  std::vector<std::wstring> opened;      // the device of every stream opened
  DWORD openedAt = 0;                    // when the last one was
  DWORD openTakesMs = 0;                 // a device slow to start
  int liveStreams = 0;
  int liveEndpoints = 0;
};
Script* gScript = nullptr;

class ScriptedStream final : public EngineStream {
 public:
  explicit ScriptedStream(std::wstring id) : id_(std::move(id)), start_(GetTickCount()) {
    ++gScript->liveStreams;
  }
  ~ScriptedStream() override {
    std::lock_guard<std::mutex> hold(gScript->lock);
    --gScript->liveStreams;
  }
  const CaptureFormat& Format() const override { return format_; }
  HRESULT NextPacket(const BYTE*& data, UINT32& frames, DWORD& flags) override {
    std::lock_guard<std::mutex> hold(gScript->lock);
    if (id_ == gScript->unplugged) return AUDCLNT_E_DEVICE_INVALIDATED;
    frames = 0;
    // Loopback delivers nothing at all while nothing plays.
    const double due = (GetTickCount() - start_) * (kRate / 1000.0);
    if (!gScript->playing) {
      sent_ = due;
      return S_OK;
    }
    if (sent_ + kPacketFrames > due) return S_OK;
    flags = gScript->flaggedSilent ? AUDCLNT_BUFFERFLAGS_SILENT : 0;
    for (UINT32 n = 0; n < kPacketFrames; ++n) {
      const float s =
          gScript->flaggedSilent
              ? 1e30f
              : static_cast<float>(kLevel * std::sin(2 * kPi * kToneHz * (phase_ + n) / kRate));
      packet_[2 * n] = packet_[2 * n + 1] = s;
    }
    phase_ += kPacketFrames;
    sent_ += kPacketFrames;
    data = reinterpret_cast<const BYTE*>(packet_);
    frames = kPacketFrames;
    return S_OK;
  }
  HRESULT ReleasePacket(UINT32) override { return S_OK; }

 private:
  std::wstring id_;
  DWORD start_;
  double sent_ = 0;
  double phase_ = 0;
  CaptureFormat format_{SampleEncoding::kFloat32, 2, kRate};
  float packet_[2 * kPacketFrames] = {};
};

class ScriptedEndpoint final : public EngineEndpoint {
 public:
  ScriptedEndpoint() {
    std::lock_guard<std::mutex> hold(gScript->lock);
    ++gScript->liveEndpoints;
  }
  ~ScriptedEndpoint() override {
    std::lock_guard<std::mutex> hold(gScript->lock);
    --gScript->liveEndpoints;
  }
  HRESULT DefaultDevice(std::wstring& id) override {
    std::lock_guard<std::mutex> hold(gScript->lock);
    if (gScript->defaultId.empty()) return E_FAIL;
    id = gScript->defaultId;
    return S_OK;
  }
  HRESULT Open(std::unique_ptr<EngineStream>& stream, std::wstring& id, std::string& why) override {
    std::lock_guard<std::mutex> hold(gScript->lock);
    if (gScript->refuse) {
      why = "the endpoint is of the wrong type";
      return AUDCLNT_E_WRONG_ENDPOINT_TYPE;
    }
    if (gScript->defaultId.empty() || gScript->defaultId == gScript->unplugged) {
      why = "no device";
      return E_FAIL;
    }
    id = gScript->defaultId;
    gScript->opened.push_back(id);
    gScript->openedAt = GetTickCount();
    stream = std::make_unique<ScriptedStream>(id);
    return S_OK;
  }
};

std::vector<std::string> gLogged;
void KeepLine(const char* text) { gLogged.emplace_back(text); }

struct Heard {
  DWORD at;
  double toneBand;
  bool silent;  // every byte of LatestBuffer 128
};
std::vector<Heard> gHeard;
MusicValues* gMusic = nullptr;

LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kMusicReadyMessage) return DefWindowProcA(window, message, wParam, lParam);
  const std::uint8_t* latest = LatestBuffer(*gTestCapture);
  bool silent = true;
  for (int i = 0; i < kBytesPerBuffer; ++i) silent = silent && latest[i] == 128;
  gHeard.push_back({GetTickCount(), gMusic->values[MusicValues::kLeft + kToneBand], silent});
  return 0;
}

class EngineCaptureTest : public ::testing::Test {
 protected:
  EngineCaptureTest() { gTestCapture = &capture_; }
  ~EngineCaptureTest() override { gTestCapture = nullptr; }
  void SetUp() override {
    gTestCapture->endpoints = [](CaptureSource, std::string&) -> std::unique_ptr<EngineEndpoint> {
      return std::make_unique<ScriptedEndpoint>();
    };
    gScript = &script_;
    gMusic = &music_;
    gHeard.clear();
    gLogged.clear();
    gDebugLog = DebugLogTarget(kDebuggerTarget, KeepLine);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ReceiverProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QuillEngineReceiver";
    RegisterClassA(&windowClass);
    receiver_ = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  }
  void TearDown() override {
    while (!gTestCapture->receivers.empty())
      CloseCapture(*gTestCapture, gTestCapture->receivers.front());
    CloseCapture(*gTestCapture, receiver_);
    DestroyWindow(receiver_);
    gDebugLog = DebugLogTarget(LogTarget);
  }
  void Open() {
    OpenCapture(*gTestCapture, receiver_, music_, analysis_, CaptureSource::kWhatThisComputerPlays);
  }
  void Set(void (*change)(Script&)) {
    std::lock_guard<std::mutex> hold(script_.lock);
    change(script_);
  }
  int LiveStreams() {
    std::lock_guard<std::mutex> hold(script_.lock);
    return script_.liveStreams;
  }

  Script script_;
  CaptureState capture_;
  MusicValues music_;
  MusicState analysis_;
  HWND receiver_ = nullptr;
};

TEST_F(EngineCaptureTest, PacketsReachTheReceiversAsBuffersAboutTwentyOneTimesASecond) {
  Open();
  ASSERT_TRUE(gTestCapture->engine) << (gLogged.empty() ? "" : gLogged.front());
  EXPECT_EQ(gTestCapture->device, nullptr);
  EXPECT_TRUE(CaptureRecording(*gTestCapture));
  ASSERT_TRUE(test::PumpUntil([] { return !gHeard.empty(); }, 2000));
  test::PumpFor(300);
  const std::size_t settled = gHeard.size();
  test::PumpFor(2000);
  const double perSecond = (gHeard.size() - settled) / 2.0;
  EXPECT_GT(perSecond, 19.0);
  EXPECT_LT(perSecond, 24.0);
  EXPECT_GT(gHeard.back().toneBand, 0.5);
  EXPECT_FALSE(gHeard.back().silent);
  EXPECT_TRUE(gLogged.empty());
}

// With nothing playing nobody is told, so the saver's own clocks take over; the first packet
// of music brings the buffers back.
TEST_F(EngineCaptureTest, NothingIsSentWhileNothingPlaysAndMusicBringsBuffersBack) {
  Set([](Script& s) { s.playing = false; });
  Open();
  ASSERT_TRUE(gTestCapture->engine);
  test::PumpFor(700);
  EXPECT_TRUE(gHeard.empty());
  Set([](Script& s) { s.playing = true; });
  EXPECT_TRUE(test::PumpUntil([] { return gHeard.size() >= 3; }, 1000));
}

// A silent packet's bytes are not samples: reading them would dance to garbage.
TEST_F(EngineCaptureTest, PacketsFlaggedSilentAreSilence) {
  Set([](Script& s) { s.flaggedSilent = true; });
  Open();
  ASSERT_TRUE(test::PumpUntil([] { return gHeard.size() >= 5; }, 2000));
  for (const Heard& heard : gHeard) EXPECT_TRUE(heard.silent);
  for (double value : music_.values) EXPECT_EQ(value, 0.0);
}

TEST_F(EngineCaptureTest, AnotherDeviceIsOpenedWithinASecondAndTheGuiNeverWaits) {
  struct Case {
    const char* what;
    void (*change)(Script&);
    const wchar_t* reopened;
  } cases[] = {
      {"unplugged, another the default",
       [](Script& s) { s.unplugged = s.defaultId, s.defaultId = L"headphones"; }, L"headphones"},
      {"a new default", [](Script& s) { s.defaultId = L"headphones"; }, L"headphones"},
      {"invalidated, then back", [](Script& s) { s.unplugged = L"speakers"; }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    script_.defaultId = L"speakers";
    script_.unplugged.clear();
    script_.opened.clear();
    script_.openTakesMs = 0;
    SetUp();
    Open();
    ASSERT_TRUE(test::PumpUntil([] { return gHeard.size() >= 3; }, 2000));
    // The new stream takes a while to start: the GUI thread must not wait for it.
    Set([](Script& s) { s.openTakesMs = 200; });
    Set(c.change);
    DWORD changed = GetTickCount();
    if (!c.reopened) {
      test::PumpFor(400);
      Set([](Script& s) { s.unplugged.clear(); });  // plugged in again
      changed = GetTickCount();
    }
    DWORD lastLook = GetTickCount(), longestWait = 0;
    const bool reopened = test::PumpUntil(
        [&] {
          const DWORD now = GetTickCount();
          longestWait = std::max(longestWait, now - lastLook);
          lastLook = now;
          std::lock_guard<std::mutex> hold(script_.lock);
          return script_.opened.size() == 2 && !gHeard.empty() &&
                 gHeard.back().at - script_.openedAt < 0x80000000u;
        },
        3000);
    ASSERT_TRUE(reopened);
    EXPECT_LT(gHeard.back().at - changed, 1000u) << "the first buffer of the new stream";
    EXPECT_LT(longestWait, 150u);
    std::lock_guard<std::mutex> hold(script_.lock);
    if (c.reopened) {
      EXPECT_EQ(script_.opened.back(), c.reopened);
    }
    EXPECT_EQ(script_.liveStreams, 1);
    EXPECT_EQ(gTestCapture->engine->Reopens(), 1);
  }
}

TEST_F(EngineCaptureTest, ARefusedEngineLeavesTheRecordingDeviceListeningAndSaysSo) {
  Set([](Script& s) { s.refuse = true; });
  Open();
  EXPECT_FALSE(gTestCapture->engine);
  ASSERT_GE(gLogged.size(), 1u);
  EXPECT_NE(gLogged[0].find("the endpoint is of the wrong type"), std::string::npos) << gLogged[0];
  EXPECT_NE(gLogged[0].find("listening to the recording device instead"), std::string::npos);
  EXPECT_EQ(script_.liveEndpoints, 0);
  EXPECT_EQ(script_.liveStreams, 0);
  // Whether wave-in then records depends on the machine's sound; either way it is wave-in.
  EXPECT_EQ(CaptureRecording(*gTestCapture), gTestCapture->device != nullptr);
}

// The worker has ended and released its stream and endpoint by the time the close returns;
// buffers it posted before are dropped.
TEST_F(EngineCaptureTest, ClosingEndsTheWorkerAndReleasesEverything) {
  Open();
  ASSERT_TRUE(test::PumpUntil([] { return gHeard.size() >= 2; }, 2000));
  Sleep(100);  // buffers posted and waiting
  CloseCapture(*gTestCapture, receiver_);
  EXPECT_FALSE(gTestCapture->engine);
  EXPECT_FALSE(CaptureRecording(*gTestCapture));
  EXPECT_EQ(gTestCapture->controlWindow, nullptr);
  {
    std::lock_guard<std::mutex> hold(script_.lock);
    EXPECT_EQ(script_.liveStreams, 0);
    EXPECT_EQ(script_.liveEndpoints, 0);
  }
  gHeard.clear();
  test::PumpFor(300);
  EXPECT_TRUE(gHeard.empty());
}

// An opening for another source moves every receiver to it, still registered once each.
TEST_F(EngineCaptureTest, OpeningForAnotherSourceSwitchesTheCapture) {
  Open();
  ASSERT_TRUE(test::PumpUntil([] { return !gHeard.empty(); }, 2000));
  OpenCapture(*gTestCapture, receiver_, music_, analysis_, CaptureSource::kRecordingEndpoint);
  CloseCapture(*gTestCapture, receiver_);
  EXPECT_EQ(gTestCapture->receivers.size(), 1u);
  EXPECT_EQ(gTestCapture->source, CaptureSource::kRecordingEndpoint);
  ASSERT_TRUE(gTestCapture->engine);
  EXPECT_EQ(LiveStreams(), 1);
  gHeard.clear();
  EXPECT_TRUE(test::PumpUntil([] { return gHeard.size() >= 3; }, 2000));
}

int gOtherHeard = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kMusicReadyMessage) return DefWindowProcA(window, message, wParam, lParam);
  ++gOtherHeard;
  return 0;
}

// Each capture finds its own state through its hidden window: two listen at once, each
// analysing into its own music, and closing one leaves the other recording and heard.
TEST_F(EngineCaptureTest, TwoCapturesListenApartThroughTheirOwnWindows) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = CountingProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "QuillOtherReceiver";
  RegisterClassA(&windowClass);
  const HWND otherReceiver = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0,
                                             nullptr, nullptr, windowClass.hInstance, nullptr);
  gOtherHeard = 0;
  CaptureState other;
  other.endpoints = gTestCapture->endpoints;
  MusicValues otherMusic;
  MusicState otherAnalysis;
  Open();
  OpenCapture(other, otherReceiver, otherMusic, otherAnalysis,
              CaptureSource::kWhatThisComputerPlays);
  ASSERT_TRUE(other.engine);
  EXPECT_NE(other.controlWindow, gTestCapture->controlWindow);
  EXPECT_TRUE(test::PumpUntil([] { return gHeard.size() >= 3 && gOtherHeard >= 3; }, 2000));
  EXPECT_GT(otherMusic.values[MusicValues::kLeft + kToneBand], 0.5);
  EXPECT_GT(music_.values[MusicValues::kLeft + kToneBand], 0.5);

  CloseCapture(*gTestCapture, receiver_);
  EXPECT_EQ(gTestCapture->controlWindow, nullptr);
  gOtherHeard = 0;
  EXPECT_TRUE(test::PumpUntil([] { return gOtherHeard >= 3; }, 1000));
  EXPECT_TRUE(CaptureRecording(other));
  EXPECT_EQ(LiveStreams(), 1);
  CloseCapture(other, otherReceiver);
  DestroyWindow(otherReceiver);
}

TEST(CaptureSourceValue, UnknownValuesMeanTheRecordingDevice) {
  EXPECT_EQ(CaptureSourceFromValue(0), CaptureSource::kRecordingDevice);
  EXPECT_EQ(CaptureSourceFromValue(1), CaptureSource::kWhatThisComputerPlays);
  EXPECT_EQ(CaptureSourceFromValue(2), CaptureSource::kRecordingEndpoint);
  EXPECT_EQ(CaptureSourceFromValue(3), CaptureSource::kRecordingDevice);
  EXPECT_EQ(CaptureSourceFromValue(0xFFFFFFFFu), CaptureSource::kRecordingDevice);
}

}  // namespace
}  // namespace quill
