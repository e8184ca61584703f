// A stand-in for the 9x password-change entry of MPR.DLL, for tests only. It keeps the
// arguments of the last call for the test to read.
#include <windows.h>

namespace {

char lastProvider[64] = {};
HWND lastParent = nullptr;
DWORD lastReserved = 0xFFFFFFFF;
LPVOID lastMore = reinterpret_cast<LPVOID>(1);
LONG calls = 0;

}  // namespace

extern "C" {

__declspec(dllexport) DWORD WINAPI
    PwdChangePasswordA(LPCSTR provider, HWND parent, DWORD reserved, LPVOID more) {
  ++calls;
  lstrcpynA(lastProvider, provider ? provider : "(null)", sizeof lastProvider);
  lastParent = parent;
  lastReserved = reserved;
  lastMore = more;
  return 0;
}

__declspec(dllexport) LONG WINAPI StandinChangeCalls() { return calls; }

__declspec(dllexport) void WINAPI
    StandinLastChange(char* provider, int size, HWND* parent, DWORD* reserved, LPVOID* more) {
  lstrcpynA(provider, lastProvider, size);
  *parent = lastParent;
  *reserved = lastReserved;
  *more = lastMore;
}

}  // extern "C"
