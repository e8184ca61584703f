#include "win32/audio_capture.h"

#include <algorithm>

#include "audio/spectrum_analysis.h"
#include "platform/debug_log.h"

namespace quill {

CaptureState gCapture;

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
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = 2 * kFramesPerSecond;
  format.cbSize = 0;
  return format;
}

void CreateControlWindow() {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = CaptureWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kControlClass;
  RegisterClassA(&windowClass);  // fails harmlessly when an earlier open registered it
  gCapture.controlWindow =
      CreateWindowExA(0, kControlClass, "", 0, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
}

// Query first, so that a device without the format is refused before it is opened.
MMRESULT OpenDevice() {
  WAVEFORMATEX format = CaptureFormat();
  MMRESULT result = waveInOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY);
  if (result != MMSYSERR_NOERROR) return result;
  HWAVEIN device = nullptr;
  result = waveInOpen(&device, WAVE_MAPPER, &format,
                      reinterpret_cast<DWORD_PTR>(gCapture.controlWindow), 0, CALLBACK_WINDOW);
  if (result == MMSYSERR_NOERROR) gCapture.device = device;
  return result;
}

void QueueBuffer(int i) {
  WAVEHDR& header = gCapture.headers[i];
  header = {};
  header.lpData = reinterpret_cast<LPSTR>(gCapture.buffers[i]);
  header.dwBufferLength = kBytesPerBuffer;
  waveInPrepareHeader(gCapture.device, &header, sizeof header);
  waveInAddBuffer(gCapture.device, &header, sizeof header);
}

// Analyses buffer i and tells every receiver, unless the thread is busy: a busy thread drops
// the buffer unanalysed, so it is never flooded with frames; the very first buffer is always
// analysed, because it builds the tables.
void AnalyseAndTell(int i) {
  MSG waiting;
  if (gCapture.analysis->tablesReady && PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE)) return;
  gCapture.latestIndex = i;
  AnalyseBuffer(LatestBuffer(), *gCapture.analysis, *gCapture.music);
  // By index: a receiver may close its capture while it handles the message.
  for (std::size_t r = 0; r < gCapture.receivers.size(); ++r) {
    SendMessageA(gCapture.receivers[r], kMusicReadyMessage, 0, 0);
  }
}

void OnBufferDone() {
  const int i = gCapture.ringIndex;
  if (i < 0 || !(gCapture.headers[i].dwFlags & WHDR_DONE)) return;
  AnalyseAndTell(i);
  if (gCapture.ringIndex != i) return;  // the last receiver closed the device meanwhile
  waveInUnprepareHeader(gCapture.device, &gCapture.headers[i], sizeof(WAVEHDR));
  QueueBuffer(i);
  gCapture.ringIndex = (i + 1) % kCaptureBufferCount;
}

// The engine's buffers take the data buffers in turn, so that the one the waveform shows
// stays whole while the next is analysed.
void OnEngineBuffer() {
  if (!gCapture.engine) return;  // posted before the engine stopped
  const int i = (gCapture.latestIndex + 1) % kCaptureBufferCount;
  if (gCapture.engine->TakeBuffer(gCapture.buffers[i])) AnalyseAndTell(i);
}

std::unique_ptr<EngineEndpoint> EndpointFor(CaptureSource source, std::string& why) {
  if (gCapture.endpoints) return gCapture.endpoints(source, why);
  return MakeEngineEndpoint(source == CaptureSource::kWhatThisComputerPlays
                                ? EngineDevice::kOutputLoopback
                                : EngineDevice::kRecording,
                            why);
}

// Listening through the audio engine; when it cannot be had the recording device stands in.
void StartEngine(CaptureSource source) {
  auto engine = std::make_unique<EngineCapture>();
  std::string why;
  if (engine->Start([source](std::string& problem) { return EndpointFor(source, problem); },
                    gCapture.controlWindow, kEngineBufferMessage, why)) {
    gCapture.engine = std::move(engine);
    return;
  }
  DebugLog(
      ("The audio engine cannot be heard (" + why + "); listening to the recording device instead")
          .c_str());
}

// Stops whatever records; the receivers and the control window stay.
void StopRecording() {
  if (gCapture.engine) {
    gCapture.engine->Stop();
    gCapture.engine.reset();
  }
  if (gCapture.device) {
    waveInReset(gCapture.device);  // hands back every queued buffer
    if (gCapture.ringIndex != -1) {
      for (WAVEHDR& header : gCapture.headers)
        waveInUnprepareHeader(gCapture.device, &header, sizeof header);
      gCapture.ringIndex = -1;
    }
    waveInClose(gCapture.device);
    gCapture.device = nullptr;
  }
}

}  // namespace

std::string CaptureErrorText(MMRESULT result) {
  char text[1024] = "";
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

void OpenCapture(HWND receiver, MusicValues& music, MusicState& analysis, CaptureSource source) {
  gCapture.music = &music;
  gCapture.analysis = &analysis;
  gCapture.receivers.push_back(receiver);
  if (!gCapture.controlWindow) CreateControlWindow();
  if (source != gCapture.source) StopRecording();
  gCapture.source = source;
  if (!CaptureRecording() && source != CaptureSource::kRecordingDevice) StartEngine(source);
  if (!gCapture.engine && !gCapture.device) {
    const MMRESULT result = OpenDevice();
    if (result != MMSYSERR_NOERROR) {
      DebugLog(CaptureErrorText(result).c_str());
      return;
    }
  }
  if (gCapture.device && gCapture.ringIndex == -1) {
    for (int i = 0; i < kCaptureBufferCount; ++i) QueueBuffer(i);
    gCapture.ringIndex = 0;
  }
  ResetMusicForCapture(analysis, music);
  if (gCapture.device) waveInStart(gCapture.device);
}

void CloseCapture(HWND receiver) {
  auto& receivers = gCapture.receivers;
  const auto found = std::find(receivers.begin(), receivers.end(), receiver);
  if (found != receivers.end()) receivers.erase(found);
  if (!receivers.empty()) return;
  StopRecording();
  gCapture.music = nullptr;
  gCapture.analysis = nullptr;
  if (gCapture.controlWindow) {
    DestroyWindow(gCapture.controlWindow);
    gCapture.controlWindow = nullptr;
  }
}

LRESULT CALLBACK CaptureWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MM_WIM_DATA) {
    OnBufferDone();
    return 0;
  }
  if (message == kEngineBufferMessage) {
    OnEngineBuffer();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace quill
