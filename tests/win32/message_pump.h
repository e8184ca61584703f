#pragma once
// Running the test thread's messages as a GUI thread would, for the tests of windows that
// react to input, timers and the audio capture.

#include "win32/windows_api.h"

#include <functional>

namespace quill::test {

// Dispatches the thread's messages for about `ms` milliseconds.
void PumpFor(DWORD ms);
// Dispatches messages until `done` holds or `ms` milliseconds have passed; whether it held.
bool PumpUntil(const std::function<bool()>& done, DWORD ms);

}  // namespace quill::test
