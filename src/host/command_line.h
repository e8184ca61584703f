#pragma once
// The run mode from the command line Windows starts the saver with, and from the program
// file's own name. Only the scan lives here; turning a window number into a window, asking
// for the foreground window or starting Glimpser is the platform's job.

#include <cstdint>
#include <string>

#include "host/saver_process.h"

namespace quill {

// Where the window that a mode runs inside, or is owned by, comes from.
enum class ParentSource {
  none,        // no parent window
  number,      // the decimal window number on the command line (0 when there was none)
  foreground,  // the current foreground window: /c with nothing after it
  glimpser,    // the child window of Glimpser, the preview program: /p Glimpser
};

struct CommandLine {
  SaverMode mode = smNone;
  ParentSource parentSource = ParentSource::none;
  std::uint32_t windowNumber = 0;  // read when parentSource is number
  bool simulateMonitors = false;   // /sm: three simulated monitors
  std::string arguments;           // all after the program name, to start it again with
};

// True when the program file's path contains ".exe" or ".EXE" (other spellings do not count).
bool CountsAsExecutable(const std::string& programPath);

// Reads a whole command line, program name first. With no arguments the mode is smInstall for
// an executable and smConfig otherwise.
CommandLine ScanCommandLine(const char* line, bool isExecutable);

// A window number read by atoi's rules: leading white space, an optional sign, leading digits;
// 0 when there are no digits, or more than a 32-bit handle can hold.
std::uint32_t ParseWindowNumber(const char* text);

}  // namespace quill
