#pragma once
// Records the default wave-input device in a ring of eight buffers, or listens through the
// audio engine on a worker thread, and, on the GUI thread, analyses each finished buffer and
// tells every receiver window with WM_APP. One capture is shared by all the receivers of a run:
// the first OpenCapture opens the device, the last CloseCapture closes it.

#include "win32/windows_api.h"

#include <mmsystem.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/music_state.h"
#include "body/music_values.h"
#include "win32/engine_capture.h"

namespace quill {

constexpr int kCaptureBufferCount = 8;
// Sent to each receiver after an analysis has written fresh music values.
constexpr UINT kMusicReadyMessage = WM_APP;

// What the saver listens to, kept as the saver value "ListenTo".
enum class CaptureSource : std::uint32_t {
  kRecordingDevice = 0,        // the default wave-input device
  kWhatThisComputerPlays = 1,  // the default output device, played back by the audio engine
  // The default recording device through the audio engine, in the device's own format. Not
  // offered on the Options page; it is what runs the engine's path where loopback is refused.
  kRecordingEndpoint = 2,
};
constexpr const char* kListenToValue = "ListenTo";
// A stored value that is none of the above means the recording device.
CaptureSource CaptureSourceFromValue(std::uint32_t value);

// A run's capture. The run owns it and hands it to whatever listens; its hidden window keeps
// it in its window data, so that the messages of the device and of the engine's worker reach
// it. It stays where it was made while its window exists.
struct CaptureState {
  CaptureState() = default;
  // Ends whatever still records, and the hidden window with it.
  ~CaptureState();
  CaptureState(const CaptureState&) = delete;
  CaptureState& operator=(const CaptureState&) = delete;

  std::vector<HWND> receivers;   // in order of registration; a window may appear twice
  HWND controlWindow = nullptr;  // the hidden "ControlWnd" that the device reports to
  HWAVEIN device = nullptr;
  CaptureSource source = CaptureSource::kRecordingDevice;  // what the last opening asked for
  // Listening through the audio engine; null while wave-in records or nothing does.
  std::unique_ptr<EngineCapture> engine;
  // Where the engine's streams come from; tests stand in a scripted device. Empty: the
  // engine's own endpoint for the source.
  std::function<std::unique_ptr<EngineEndpoint>(CaptureSource, std::string& why)> endpoints;
  WAVEHDR headers[kCaptureBufferCount] = {};
  std::uint8_t buffers[kCaptureBufferCount][kBytesPerBuffer] = {};
  int ringIndex = -1;   // the buffer expected to finish next; −1 while none is queued
  int latestIndex = 0;  // the buffer last handed to the analysis
  // Where the analysis writes: the running parade's music, given by every opening.
  MusicValues* music = nullptr;
  MusicState* analysis = nullptr;
};

// Registers the receiver and starts recording from the source; every opening resets the
// music values and the analysis's starting range. An opening for another source than the one
// recording switches every receiver to it. When the audio engine cannot be had, the recording
// device stands in, and the debug log says so.
void OpenCapture(CaptureState& capture, HWND receiver, MusicValues& music, MusicState& analysis,
                 CaptureSource source = CaptureSource::kRecordingDevice);
void CloseCapture(CaptureState& capture, HWND receiver);
// The hidden window's procedure: the capture it was made for comes with WM_NCCREATE.
LRESULT CALLBACK CaptureWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Something records: the wave-input device or the audio engine.
inline bool CaptureRecording(const CaptureState& capture) {
  return capture.device || capture.engine;
}

// The buffer last analysed: 2048 bytes, left and right samples interleaved.
inline const std::uint8_t* LatestBuffer(const CaptureState& capture) {
  return capture.buffers[capture.latestIndex];
}

// The message logged when opening fails with `result`.
std::string CaptureErrorText(MMRESULT result);

}  // namespace quill
