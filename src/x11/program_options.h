#pragma once
// The program's command line, in the conventions of the X11 screen-saver daemon's display
// programs: one dash or two, "-root" for the root window, the window to draw in given by
// number or by the environment, and options for the figures and the listening.

#include <cstdint>
#include <string>
#include <vector>

namespace quill {

enum class WindowChoice { own, given, root };

// The pause between frames without music, in microseconds as the daemon's programs take it:
// ten frames a second by default, from a hundred down to one.
inline constexpr std::uint32_t kDefaultDelayUs = 100000;
inline constexpr std::uint32_t kMinDelayUs = 10000;
inline constexpr std::uint32_t kMaxDelayUs = 1000000;

struct ProgramOptions {
  WindowChoice window = WindowChoice::own;
  unsigned long windowId = 0;  // with WindowChoice::given
  std::string display;         // empty: $DISPLAY
  bool listen = true;
  std::string source;   // empty: the monitor of the default output
  std::string figures;  // empty: the user's folder, then the installed one
  bool seeded = false;
  std::uint32_t seed = 0;
  std::uint32_t delayUs = kDefaultDelayUs;  // between frames without music
  bool showFrameRate = false;               // the frame rate and processor share in a corner
  bool verbose = false;                     // what it does, on stderr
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

// The usage text: each option with its range and default.
std::string ProgramUsage();

}  // namespace quill
