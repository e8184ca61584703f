#pragma once
// The Options page of the configuration sheet: the live waveform of what the saver hears, the
// box that switches listening on and off, and the choice of what to listen to. Listening
// follows the box and the choice at once; "TryAudio" and "ListenTo" change only when the
// sheet applies.

#include "win32/windows_api.h"

namespace quill {

namespace options_page {
constexpr int kWaveform = 101;
constexpr int kListen = 102;
constexpr int kRecordingDevice = 103;  // the choice of source, two radio buttons
constexpr int kWhatThisComputerPlays = 104;
}  // namespace options_page

INT_PTR CALLBACK OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quill
