#include "win32/audio_capture.h"

#include <algorithm>

#include "audio/spectrum_analysis.h"
#include "platform/debug_log.h"

namespace quill {

namespace {

constexpr char kControlClass[] = "ControlWnd";
// Posted to the control window by the engine's worker for each buffer it has queued.
constexpr UINT kEngineBufferMessage = WM_USER + 1;

WAVEFORMATEX CaptureFormat() {
  WAVEFORMATEX format = {};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = kFramesPerSecond;
  format.wBitsPerSample = 8;
  // Two channels of 8 bits make 2 bytes a frame, so a 2048-byte buffer holds 1024 frames.
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = 2 * kFramesPerSecond;
  format.cbSize = 0;
  return format;
}

// The window is handed its capture on creation and keeps it in its window data.
void CreateControlWindow(CaptureState& capture) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = CaptureWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kControlClass;
  RegisterClassA(&windowClass);  // fails harmlessly when an earlier open registered it
  capture.controlWindow =
      CreateWindowExA(0, kControlClass, "", 0, 0, 0, 0, 0, nullptr, nullptr, instance, &capture);
}

CaptureState* CaptureOf(HWND window) {
  return reinterpret_cast<CaptureState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Query first, so that a device without the format is refused before it is opened.
MMRESULT OpenDevice(CaptureState& capture) {
  WAVEFORMATEX format = CaptureFormat();
  MMRESULT result = waveInOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY);
  if (result != MMSYSERR_NOERROR) return result;
  HWAVEIN device = nullptr;
  result = waveInOpen(&device, WAVE_MAPPER, &format,
                      reinterpret_cast<DWORD_PTR>(capture.controlWindow), 0, CALLBACK_WINDOW);
  if (result == MMSYSERR_NOERROR) capture.device = device;
  return result;
}

void QueueBuffer(CaptureState& capture, int i) {
  WAVEHDR& header = capture.headers[i];
  header = {};
  header.lpData = reinterpret_cast<LPSTR>(capture.buffers[i]);
  header.dwBufferLength = kBytesPerBuffer;
  waveInPrepareHeader(capture.device, &header, sizeof header);
  waveInAddBuffer(capture.device, &header, sizeof header);
}

// Analyses buffer i and tells every receiver, unless the thread is busy: a busy thread drops
// the buffer unanalysed, so it is never flooded with frames; the very first buffer is always
// analysed, because it builds the tables.
void AnalyseAndTell(CaptureState& capture, int i) {
  MSG waiting;
  if (capture.analysis->tablesReady && PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE)) return;
  capture.latestIndex = i;
  AnalyseBuffer(LatestBuffer(capture), *capture.analysis, *capture.music);
  // By index: a receiver may close its capture while it handles the message.
  for (std::size_t r = 0; r < capture.receivers.size(); ++r) {
    SendMessageA(capture.receivers[r], kMusicReadyMessage, 0, 0);
  }
}

void OnBufferDone(CaptureState& capture) {
  const int i = capture.ringIndex;
  if (i < 0 || !(capture.headers[i].dwFlags & WHDR_DONE)) return;
  AnalyseAndTell(capture, i);
  if (capture.ringIndex != i) return;  // the last receiver closed the device meanwhile
  waveInUnprepareHeader(capture.device, &capture.headers[i], sizeof(WAVEHDR));
  QueueBuffer(capture, i);
  capture.ringIndex = (i + 1) % kCaptureBufferCount;
}

// The engine's buffers take the data buffers in turn, so that the one the waveform shows
// stays whole while the next is analysed.
void OnEngineBuffer(CaptureState& capture) {
  if (!capture.engine) return;  // posted before the engine stopped
  const int i = (capture.latestIndex + 1) % kCaptureBufferCount;
  if (capture.engine->TakeBuffer(capture.buffers[i])) AnalyseAndTell(capture, i);
}

// The worker makes its endpoint while the GUI thread waits in Start for the first opening.
std::unique_ptr<EngineEndpoint> EndpointFor(const CaptureState& capture, CaptureSource source,
                                            std::string& why) {
  if (capture.endpoints) return capture.endpoints(source, why);
  return MakeEngineEndpoint(source == CaptureSource::kWhatThisComputerPlays
                                ? EngineDevice::kOutputLoopback
                                : EngineDevice::kRecording,
                            why);
}

// Listening through the audio engine; when it cannot be had the recording device stands in.
void StartEngine(CaptureState& capture, CaptureSource source) {
  auto engine = std::make_unique<EngineCapture>();
  std::string why;
  if (engine->Start([&capture, source](
                        std::string& problem) { return EndpointFor(capture, source, problem); },
                    capture.controlWindow, kEngineBufferMessage, why)) {
    capture.engine = std::move(engine);
    return;
  }
  DebugLog(
      ("The audio engine cannot be heard (" + why + "); listening to the recording device instead")
          .c_str());
}

// Stops whatever records; the receivers and the control window stay.
void StopRecording(CaptureState& capture) {
  if (capture.engine) {
    capture.engine->Stop();
    capture.engine.reset();
  }
  if (capture.device) {
    waveInReset(capture.device);  // hands back every queued buffer
    if (capture.ringIndex != -1) {
      for (WAVEHDR& header : capture.headers)
        waveInUnprepareHeader(capture.device, &header, sizeof header);
      capture.ringIndex = -1;
    }
    waveInClose(capture.device);
    capture.device = nullptr;
  }
}

void DestroyControlWindow(CaptureState& capture) {
  if (!capture.controlWindow) return;
  DestroyWindow(capture.controlWindow);
  capture.controlWindow = nullptr;
}

}  // namespace

std::string CaptureErrorText(MMRESULT result) {
  char text[1024] = "";
  // These cases are failures of the text lookup itself, not values of result.
  switch (waveInGetErrorTextA(result, text, sizeof text)) {
    case MMSYSERR_BADERRNUM:
      return "MMERR_???";
    case MMSYSERR_NODRIVER:
      return "No driver present";
    case MMSYSERR_NOMEM:
      return "Unable to allocate or lock memory";
    default:
      return text;
  }
}

CaptureSource CaptureSourceFromValue(std::uint32_t value) {
  switch (value) {
    case static_cast<std::uint32_t>(CaptureSource::kWhatThisComputerPlays):
      return CaptureSource::kWhatThisComputerPlays;
    case static_cast<std::uint32_t>(CaptureSource::kRecordingEndpoint):
      return CaptureSource::kRecordingEndpoint;
    default:
      return CaptureSource::kRecordingDevice;
  }
}

CaptureState::~CaptureState() {
  StopRecording(*this);
  DestroyControlWindow(*this);
}

void OpenCapture(CaptureState& capture, HWND receiver, MusicValues& music, MusicState& analysis,
                 CaptureSource source) {
  capture.music = &music;
  capture.analysis = &analysis;
  capture.receivers.push_back(receiver);
  if (!capture.controlWindow) CreateControlWindow(capture);
  if (source != capture.source) StopRecording(capture);
  capture.source = source;
  if (!CaptureRecording(capture) && source != CaptureSource::kRecordingDevice)
    StartEngine(capture, source);
  if (!capture.engine && !capture.device) {
    const MMRESULT result = OpenDevice(capture);
    if (result != MMSYSERR_NOERROR) {
      DebugLog(CaptureErrorText(result).c_str());
      return;
    }
  }
  if (capture.device && capture.ringIndex == -1) {
    for (int i = 0; i < kCaptureBufferCount; ++i) QueueBuffer(capture, i);
    capture.ringIndex = 0;
  }
  ResetMusicForCapture(analysis, music);
  if (capture.device) waveInStart(capture.device);
}

void CloseCapture(CaptureState& capture, HWND receiver) {
  auto& receivers = capture.receivers;
  const auto found = std::find(receivers.begin(), receivers.end(), receiver);
  if (found != receivers.end()) receivers.erase(found);
  if (!receivers.empty()) return;
  StopRecording(capture);
  capture.music = nullptr;
  capture.analysis = nullptr;
  DestroyControlWindow(capture);
}

LRESULT CALLBACK CaptureWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  CaptureState* capture = CaptureOf(window);
  if (capture && message == MM_WIM_DATA) {
    OnBufferDone(*capture);
    return 0;
  }
  if (capture && message == kEngineBufferMessage) {
    OnEngineBuffer(*capture);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace quill
