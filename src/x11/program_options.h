#pragma once
// The program's command line, in the conventions of the X11 screen-saver daemon's display
// programs: one dash or two, "-root" for the root window, the window to draw in given by
// number or by the environment, and options for the figures and the listening.

#include <cstdint>
#include <string>
#include <vector>

namespace quill {

enum class WindowChoice { own, given, root };

struct ProgramOptions {
  WindowChoice window = WindowChoice::own;
  unsigned long windowId = 0;  // with WindowChoice::given
  std::string display;         // empty: $DISPLAY
  bool listen = true;
  std::string source;   // empty: the monitor of the default output
  std::string figures;  // empty: the user's folder, then the installed one
  bool seeded = false;
  std::uint32_t seed = 0;
  double framesPerSecond = 10;  // without music
  bool verbose = false;         // what it does, on stderr
  bool help = false;
};

inline constexpr int kExitUsage = 2;

// Reads the arguments after the program's name. windowVariable is XSCREENSAVER_WINDOW, or
// null: the daemon names the window it made this way, and "-window-id" overrides it. False
// with a message for anything it does not understand.
bool ParseProgramOptions(const std::vector<std::string>& args, const char* windowVariable,
                         ProgramOptions& options, std::string& message);

// A window id in hex ("0x2a00007") or decimal; false for anything else or 0.
bool ParseWindowId(const std::string& text, unsigned long& id);

// The usage text, one option a line.
const char* ProgramUsage();

}  // namespace quill
