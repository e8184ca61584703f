#pragma once
// The "Waveform" control of the Options page: the first 256 frames of the latest captured
// buffer as two curves, left channel green and right channel red over it, or two flat lines
// while the capture is closed. It is a receiver of the capture and repaints on each WM_APP.

#include "win32/windows_api.h"

namespace quill {

constexpr const char* kWaveformClass = "Waveform";
constexpr int kWaveformPoints = 256;
constexpr COLORREF kWaveformLeftColour = RGB(0, 255, 0);
constexpr COLORREF kWaveformRightColour = RGB(255, 0, 0);

LRESULT CALLBACK WaveformProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quill
