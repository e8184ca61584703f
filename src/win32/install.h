#pragma once
// Installing the saver: the program copies itself into the Windows directory under the saver's
// name with the extension .scr, enters itself in the system's list of installed programs and
// hands the new file to the system's "install" action for screen savers. It tells the user of
// each outcome with message boxes that have no owner.

#include <optional>
#include <string>

#include "win32/elevation.h"

namespace quill {

// What installing takes from the running program and from the system. Tests replace parts.
struct Installer {
  std::string programPath;              // the file that is copied: the program's own
  std::optional<std::string> helpLink;  // string resource 2, when the program has one
  std::string windowsDirectory;         // where it is installed
  ShellServices shell;
};

// The running program's file and help link, the Windows directory and the shell's own
// services.
Installer ProgramInstaller();

// Installs the running program. An administrator whose token is limited is asked for the full
// one, and the program, started again with it, installs; the administrator message is for a
// user who cannot be asked, or declines.
void InstallSaver();
void InstallWith(const Installer& installer);

}  // namespace quill
