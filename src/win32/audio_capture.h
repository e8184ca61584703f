#pragma once
// Records the default wave-input device in a ring of eight buffers and, on the GUI thread,
// analyses each finished buffer and tells every receiver window with WM_APP. Shared by all
// receivers: the first OpenCapture opens the device, the last CloseCapture closes it.

#include "win32/windows_api.h"

#include <mmsystem.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/music_state.h"
#include "body/music_values.h"

namespace quill {

constexpr int kCaptureBufferCount = 8;
// Sent to each receiver after an analysis has written fresh music values.
constexpr UINT kMusicReadyMessage = WM_APP;

struct CaptureState {
  std::vector<HWND> receivers;   // in order of registration; a window may appear twice
  HWND controlWindow = nullptr;  // the hidden "ControlWnd" that the device reports to
  HWAVEIN device = nullptr;
  WAVEHDR headers[kCaptureBufferCount] = {};
  std::uint8_t buffers[kCaptureBufferCount][kBytesPerBuffer] = {};
  int ringIndex = -1;   // the buffer expected to finish next; −1 while none is queued
  int latestIndex = 0;  // the buffer last handed to the analysis
  // Where the analysis writes: the running parade's music, given by every opening.
  MusicValues* music = nullptr;
  MusicState* analysis = nullptr;
};

// The process's one capture: the device reports to a window, whose procedure cannot be
// handed anything else. Tests replace it with a fresh value while it is closed.
extern CaptureState gCapture;

// Registers the receiver and starts recording; every opening resets the music values and
// the analysis's starting range.
void OpenCapture(HWND receiver, MusicValues& music, MusicState& analysis);
void CloseCapture(HWND receiver);
LRESULT CALLBACK CaptureWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The buffer last analysed: 2048 bytes, left and right samples interleaved.
inline const std::uint8_t* LatestBuffer() { return gCapture.buffers[gCapture.latestIndex]; }

// The message logged when opening fails with `result`.
std::string CaptureErrorText(MMRESULT result);

}  // namespace quill
