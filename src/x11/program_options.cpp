/*
 * Turns the argument list and the daemon's window variable into a ProgramOptions. The variable is
 * read first, so that the arguments can override it; then one pass walks the arguments, and an
 * option with a value consumes the argument after it. The small parsers accept a text only if the
 * whole of it is a number in range. The first mistake ends the pass with a message, and options
 * then keeps whatever was set before it.
 */
#include "x11/program_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace quill {
namespace {

constexpr const char* kUsage =
    "usage: quillopade [options]\n"
    "  -window-id ID   draw in this window (hex or decimal; XSCREENSAVER_WINDOW likewise)\n"
    "  -root           draw in the root window\n"
    "  -display NAME   the X display (default $DISPLAY)\n"
    "  -no-listen      dance to invented music only\n"
    "  -source NAME    listen to this PulseAudio source (default: what the computer plays)\n"
    "  -figures DIR    the folder of figures (default ~/.local/share/quillopade/sticks,\n"
    "                  then the installed figures, then the built-in ones)\n"
    "  -seed N         start the random choices from N\n"
    "  -fps F          frames a second without music (default 10)\n"
    "  -verbose        say what it does on stderr\n";

// The end pointer must reach the terminating null, so "10x" fails; errno catches overflow, and
// isfinite turns away "inf" and "nan", which strtod accepts. value is written even when the result
// is false.
bool ParseNumber(const std::string& text, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && errno == 0 && std::isfinite(value);
}

bool ParseSeed(const std::string& text, std::uint32_t& seed) {
  // strtoull accepts a minus sign and wraps the number round, so "-1" would otherwise become a
  // huge value instead of an error.
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || value > 0xFFFFFFFFull) return false;
  seed = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

// Base 0 lets the prefix choose the notation: "0x2a00007" and "44040199" give the same id. id is
// left alone on failure.
bool ParseWindowId(const std::string& text, unsigned long& id) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
  // X ids are 29 bits.
  if (*end != '\0' || errno != 0 || value == 0 || value > 0x1FFFFFFFull) return false;
  id = static_cast<unsigned long>(value);
  return true;
}

bool ParseProgramOptions(const std::vector<std::string>& args, const char* windowVariable,
                         ProgramOptions& options, std::string& message) {
  if (windowVariable && *windowVariable) {
    if (!ParseWindowId(windowVariable, options.windowId)) {
      message = std::string("XSCREENSAVER_WINDOW is not a window id: ") + windowVariable;
      return false;
    }
    options.window = WindowChoice::given;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    if (option.rfind("--", 0) == 0) option.erase(0, 1);
    // Takes the next argument as it stands, even one that begins with a dash: "-seed -fps" hands
    // "-fps" to ParseSeed, which refuses it. Advancing i here keeps the loop from reading the
    // value as an option.
    const auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        message = option + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string text;
    if (option == "-window-id") {
      if (!value(text)) return false;
      if (!ParseWindowId(text, options.windowId)) {
        message = "not a window id: " + text;
        return false;
      }
      options.window = WindowChoice::given;
    } else if (option == "-root") {
      // The daemon names its window in the environment and asks for the root as well.
      if (options.window == WindowChoice::own) options.window = WindowChoice::root;
    } else if (option == "-display") {
      if (!value(options.display)) return false;
    } else if (option == "-no-listen") {
      options.listen = false;
    } else if (option == "-source") {
      if (!value(options.source)) return false;
      if (options.source.empty()) {
        message = "-source needs a name";
        return false;
      }
    } else if (option == "-figures") {
      if (!value(options.figures)) return false;
      if (options.figures.empty()) {
        message = "-figures needs a folder";
        return false;
      }
    } else if (option == "-seed") {
      if (!value(text)) return false;
      if (!ParseSeed(text, options.seed)) {
        message = "-seed needs a whole number from 0 to 4294967295: " + text;
        return false;
      }
      options.seeded = true;
    } else if (option == "-fps") {
      if (!value(text)) return false;
      // The range is tested after parsing and keeps the rate above zero, since the frame period is
      // found by dividing by it.
      if (!ParseNumber(text, options.framesPerSecond) || options.framesPerSecond < 1 ||
          options.framesPerSecond > 100) {
        message = "-fps needs a number from 1 to 100: " + text;
        return false;
      }
    } else if (option == "-verbose") {
      options.verbose = true;
    } else if (option == "-help" || option == "-h") {
      // Parsing goes on after this, so a mistake later in the line still returns false.
      options.help = true;
    } else {
      message = "unknown option " + args[i];
      return false;
    }
  }
  return true;
}

const char* ProgramUsage() { return kUsage; }

}  // namespace quill
