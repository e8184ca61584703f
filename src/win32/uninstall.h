#pragma once
// Uninstalling the saver: its entry leaves the list of installed programs and its file is
// deleted at the next restart, since a running program cannot delete itself. The outcome is
// told in a message box that has no owner.

#include <string>

#include "win32/elevation.h"

namespace quill {

// What uninstalling takes from the running program and from the system. Tests replace parts.
struct Uninstaller {
  std::string programPath;  // the installed file: the program's own
  std::string arguments;    // what it was started with, to start it again elevated
  ShellServices shell;
};

// The running program's file, the arguments it was given and the shell's own services.
Uninstaller ProgramUninstaller(const std::string& arguments);

// Uninstalls the running program's file. The system's list of programs runs the uninstall
// command with the user's own rights: when the entry cannot be removed with an administrator's
// limited token, the program is started again with the full one, which does the work.
void UninstallSaver(const std::string& arguments);
void UninstallWith(const Uninstaller& uninstaller);

}  // namespace quill
