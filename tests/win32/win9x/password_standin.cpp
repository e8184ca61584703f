// A stand-in for the 9x password component PASSWORD.CPL, for tests only. Its answer is set by
// the test, which also reads which window owned the last prompt.
#include <windows.h>

namespace {

BOOL answer = TRUE;
HWND lastOwner = nullptr;
LONG calls = 0;

}  // namespace

extern "C" {

__declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND owner) {
  ++calls;
  lastOwner = owner;
  return answer;
}

__declspec(dllexport) void WINAPI StandinSetAnswer(BOOL next) { answer = next; }

__declspec(dllexport) HWND WINAPI StandinLastOwner() { return lastOwner; }

__declspec(dllexport) LONG WINAPI StandinCalls() { return calls; }

}  // extern "C"
