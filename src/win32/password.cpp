/*
 * Each function loads a library for the length of one call, looks up one export by name and calls
 * it, taking the library name from gPasswordComponents at that moment. In VerifyPassword a
 * component that cannot be had counts as a passed check, so the saver still closes.
 */
#include "win32/password.h"

#include "platform/debug_log.h"
#include "win32/loaded_library.h"

namespace quill {

PasswordComponents gPasswordComponents;

namespace {

using VerifyPwProc = BOOL(WINAPI*)(HWND owner);
using PwdChangeProc = DWORD(WINAPI*)(LPCSTR provider, HWND parent, DWORD reserved, LPVOID more);

bool RunsOnNtFamily() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  // A version that cannot be read is taken for NT: asking nothing is the fallback everywhere.
  return !::GetVersionExA(&version) || version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

}  // namespace

bool VerifyPassword(HWND owner) {
  if (RunsOnNtFamily()) return true;
  // The local lives until after verify returns, so the function pointer is not used past the
  // library object's lifetime.
  const LoadedLibrary library(gPasswordComponents.verifyLibrary);
  if (!library.Loaded()) {
    DebugLog("Unable to load PASSWORD.CPL. Aborting");
    return true;
  }
  const auto verify = library.Find<VerifyPwProc>("VerifyScreenSavePwd");
  if (!verify) {
    DebugLog("Unable to get VerifyPwProc address. Aborting");
    return true;
  }
  DebugLog("About to call VerifyPwProc");
  // Any non-zero BOOL means success, hence the comparison with FALSE and not with TRUE.
  return verify(owner) != FALSE;
}

void ChangePassword(HWND parent) {
  const LoadedLibrary library(gPasswordComponents.changeLibrary);
  if (!library.Loaded()) {
    DebugLog("MPR.DLL not found: cannot change password.");
    return;
  }
  const auto change = library.Find<PwdChangeProc>("PwdChangePasswordA");
  if (!change) {
    DebugLog("PwdChangeProc not found: cannot change password");
    return;
  }
  change("SCRSAVE", parent, 0, nullptr);
}

}  // namespace quill
