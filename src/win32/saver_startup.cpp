/*
 * Holds the steps SaverMain and its helpers take before a mode runs. LoadSaverName comes first,
 * because the later message boxes use the name it stores as their title. ParentWindow then turns
 * the parsed command line into a window handle, and the control and class registrations must be
 * done before any window that uses them is created.
 */
#include "win32/saver_startup.h"

#include <commctrl.h>

#include "host/saver_process.h"
#include "win32/module_instance.h"
#include "win32/glimpser.h"

namespace quill {

bool LoadSaverName(HINSTANCE module) {
  char name[kSaverNameBufferSize] = {};
  // LoadString cuts a longer text to the buffer and returns the length without the terminator, or
  // 0 when the resource is missing.
  const int length = ::LoadStringA(module, kSaverNameString, name, sizeof name);
  if (length <= 0) return false;
  gSaverProcess.saverName.assign(name, static_cast<std::size_t>(length));
  return true;
}

void ShowMissingSaverName() {
  ::MessageBoxA(nullptr, "Must store saver name as String Resource 1", "Saver", MB_ICONERROR);
}

bool ProgramIsExecutable(HINSTANCE module) { return CountsAsExecutable(ModulePath(module)); }

void ShowProgramPathTooLong() {
  ::MessageBoxA(nullptr,
                "This program's path is longer than 259 characters, so it cannot tell from its "
                "name whether to install itself or open its settings. Move it to a folder with "
                "a shorter path and run it again.",
                gSaverProcess.saverName.c_str(), MB_ICONERROR);
}

void ShowUninstallPathTooLong() {
  ::MessageBoxA(nullptr,
                "This program's path is longer than 259 characters, so it cannot be sure which "
                "file to remove, and nothing was uninstalled. Move it to a folder with a shorter "
                "path and run it again.",
                gSaverProcess.saverName.c_str(), MB_ICONERROR);
}

HWND ParentWindow(const CommandLine& line) {
  switch (line.parentSource) {
    case ParentSource::number:
      // Only converted, not checked: a stale number still gives a handle. CreateSaverWindows
      // notices in preview mode, when GetWindowRect fails.
      return reinterpret_cast<HWND>(static_cast<UINT_PTR>(line.windowNumber));
    case ParentSource::foreground:
      return ::GetForegroundWindow();
    case ParentSource::glimpser:
      return LaunchGlimpser();
    case ParentSource::none:
      break;
  }
  return nullptr;
}

void InitHostControls() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_UPDOWN_CLASS;
  ::InitCommonControlsEx(&controls);
}

ATOM RegisterHostClass(HINSTANCE module, const char* name, WNDPROC procedure, int extraBytes,
                       HBRUSH background) {
  // Zeroed first, so the icon and menu stay null.
  WNDCLASSA windowClass{};
  windowClass.style = 0;
  windowClass.lpfnWndProc = procedure;
  // The system clears these bytes for each new window; SaverWindowProc relies on that to find a
  // null run pointer before WM_CREATE.
  windowClass.cbWndExtra = extraBytes;
  windowClass.hInstance = module;
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return ::RegisterClassA(&windowClass);
}

}  // namespace quill
