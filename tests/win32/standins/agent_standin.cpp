// A stand-in for the system agent's library, for tests only. It reports itself active and
// counts the change notices; the test reads the count through StandinChangeCount.
#include <windows.h>

namespace {

LONG changes = 0;

}  // namespace

extern "C" {

__declspec(dllexport) DWORD WINAPI System_Agent_Detect() { return 1; }

__declspec(dllexport) void WINAPI Screen_Saver_Changed() { ++changes; }

__declspec(dllexport) LONG WINAPI StandinChangeCount() { return changes; }

}  // extern "C"
