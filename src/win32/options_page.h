#pragma once
// The Options page of the configuration sheet: the live waveform of what the saver hears and
// the box that switches listening on and off. Listening follows the box at once; the
// "TryAudio" setting changes only when the sheet applies.

#include "win32/windows_api.h"

namespace quill {

namespace options_page {
constexpr int kWaveform = 101;
constexpr int kListen = 102;
}  // namespace options_page

INT_PTR CALLBACK OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quill
