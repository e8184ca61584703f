#pragma once
// Uninstalling the saver: its entry leaves the list of installed programs and its file is
// deleted at the next restart, since a running program cannot delete itself. The outcome is
// told in a message box that has no owner.

#include <string>

namespace quill {

// Uninstalls the running program's file.
void UninstallSaver();
void UninstallProgramFile(const std::string& programPath);

}  // namespace quill
