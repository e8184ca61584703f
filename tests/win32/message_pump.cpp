/*
 * Pumps in slices, sleeping until input or the deadline; unsigned tick differences stay right
 * across the counter's wrap.
 */
#include "message_pump.h"

namespace quill::test {

void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  for (DWORD elapsed = 0; elapsed < ms; elapsed = GetTickCount() - start) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // Tested after `done`, so even a zero limit checks the condition once.
    if (GetTickCount() - start >= ms) return false;
    PumpFor(20);
  }
  return true;
}

}  // namespace quill::test
