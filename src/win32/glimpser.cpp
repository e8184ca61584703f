#include "win32/glimpser.h"

#include <string>

#include "platform/debug_log.h"

namespace quill {

namespace {

// Starts Glimpser and waits until it is ready for input; false, with the reason logged, when it
// cannot be started or never gets there.
bool StartGlimpser() {
  std::string commandLine = kGlimpserCommand;  // CreateProcessA may write into it
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                        &startup, &process)) {
    DebugLog("Error creating Glimpser process");
    return false;
  }
  const DWORD waited = ::WaitForInputIdle(process.hProcess, kGlimpserIdleWaitMs);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  if (waited == WAIT_TIMEOUT) {
    DebugLog("Glimpser never becomes idle");
    return false;
  }
  if (waited == WAIT_FAILED) {
    DebugLog("Glimpser, misc error after Glimpser execution");
    return false;
  }
  return true;
}

}  // namespace

HWND LaunchGlimpser() {
  HWND host = ::FindWindowA(kGlimpserClass, nullptr);
  if (!host) {
    if (!StartGlimpser()) return nullptr;
    host = ::FindWindowA(kGlimpserClass, nullptr);
    if (!host) {
      DebugLog("Unable to find Glimpser window");
      return nullptr;
    }
  }
  ::SetForegroundWindow(host);
  HWND child = ::GetWindow(host, GW_CHILD);
  if (!child) DebugLog("Couldn't find Glimpser child");
  return child;
}

}  // namespace quill
