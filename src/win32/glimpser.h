#pragma once
// The preview program Glimpser, for trying the preview without the display settings: a
// top-level window of class "Glimpser" whose first child stands in for the preview area.

#include "win32/windows_api.h"

namespace quill {

constexpr const char* kGlimpserClass = "Glimpser";
// Started through the system's normal program search.
constexpr const char* kGlimpserCommand = "Glimpser";
constexpr DWORD kGlimpserIdleWaitMs = 2000;

// Finds Glimpser's window, starting the program when it is not running, brings it to the front
// and returns its first child; null when any of that fails.
HWND LaunchGlimpser();

}  // namespace quill
