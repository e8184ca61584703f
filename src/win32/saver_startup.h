#pragma once
// The entry point's preparation, piece by piece: the saver's name from string resource 1, the
// executable test on the program's own file, the parent window the command line names, the
// common controls and the host's window classes.

#include "win32/windows_api.h"

#include "host/command_line.h"

namespace quill {

constexpr UINT kSaverNameString = 1;
constexpr UINT kHelpLinkString = 2;

// Reads string resource 1 of the module into gSaverProcess.saverName; false, leaving it as it
// was, when the module has none.
bool LoadSaverName(HINSTANCE module);
// Tells the user that string resource 1 is missing (a message box with no owner).
void ShowMissingSaverName();
// Whether the module's file path contains ".exe" or ".EXE".
bool ProgramIsExecutable(HINSTANCE module);
// Tells the user that the program's path is too long for it to tell from its name whether to
// install itself or open its settings (a message box with no owner).
void ShowProgramPathTooLong();
// Likewise for uninstalling, which would schedule the cut path's file for deletion.
void ShowUninstallPathTooLong();
// The window the command line names: the number as a handle, the foreground window, the
// Glimpser's child window, or none.
HWND ParentWindow(const CommandLine& line);
// The common controls that the configuration pages use (the up-down control).
void InitHostControls();
// One of the host's window classes: class style 0, the arrow cursor, no icon and no menu.
ATOM RegisterHostClass(HINSTANCE module, const char* name, WNDPROC procedure, int extraBytes,
                       HBRUSH background);

}  // namespace quill
