#pragma once
// The "Waveform" control of the Options page: the first 256 frames of the latest captured
// buffer as two curves, left channel green and right channel red over it, or two flat lines
// while the capture is closed. It is a receiver of the capture and repaints on each WM_APP.
// It is handed the capture it shows by its page (ShowCaptureIn) and keeps it in its window
// data.

#include "win32/windows_api.h"

namespace quill {

struct CaptureState;

constexpr const char* kWaveformClass = "Waveform";
constexpr int kWaveformPoints = 256;
constexpr COLORREF kWaveformLeftColour = RGB(0, 255, 0);
constexpr COLORREF kWaveformRightColour = RGB(255, 0, 0);

LRESULT CALLBACK WaveformProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The capture whose latest buffer the waveform shows, and whose receiver it stops being when
// it goes; without one it shows the idle lines.
void ShowCaptureIn(HWND waveform, CaptureState& capture);

}  // namespace quill
