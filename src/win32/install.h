#pragma once
// Installing the saver: the program copies itself into the Windows directory under the saver's
// name with the extension .scr, enters itself in the system's list of installed programs and
// hands the new file to the system's "install" action for screen savers. It tells the user of
// each outcome with message boxes that have no owner.

#include "win32/windows_api.h"

#include <shellapi.h>

#include <optional>
#include <string>

namespace quill {

using ShellExecuteAction = BOOL(WINAPI*)(SHELLEXECUTEINFOA*);

// What installing takes from the running program and from the system. Tests replace parts:
// Wine's "install" action, for one, never fails.
struct Installer {
  std::string programPath;              // the file that is copied: the program's own
  std::optional<std::string> helpLink;  // string resource 2, when the program has one
  ShellExecuteAction installAction = ::ShellExecuteExA;
};

// The running program's file and help link, and the shell's own action.
Installer ProgramInstaller();

// Installs the running program.
void InstallSaver();
void InstallWith(const Installer& installer);

}  // namespace quill
