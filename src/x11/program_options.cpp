/*
 * Fills a ProgramOptions from the environment's window variable and the argument list, stopping
 * with a message at the first thing it cannot use. The variable is read before the arguments, so a
 * window id among them replaces it, while a bad variable fails before they are looked at. Numbers
 * go through small parsers that insist on the whole text being used. After a failure the options
 * already read keep their new values, so the caller should not rely on the struct then.
 */
#include "x11/program_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace quill {
namespace {

bool ParseNumber(const std::string& text, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "10x" is caught by the test on end, and
  // "inf" and "nan", which it accepts, by isfinite.
  return !text.empty() && *end == '\0' && errno == 0 && std::isfinite(value);
}

// A whole number in [low, high], written in decimal without a sign.
bool ParseWhole(const std::string& text, unsigned long long low, unsigned long long high,
                unsigned long long& value) {
  // strtoull accepts a minus sign and negates in the unsigned type, so "-1" would come out as the
  // largest value.
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so an old error would
  // otherwise refuse a good number.
  errno = 0;
  value = std::strtoull(text.c_str(), &end, 10);
  return *end == '\0' && errno == 0 && value >= low && value <= high;
}

bool ParseSeed(const std::string& text, std::uint32_t& seed) {
  unsigned long long value = 0;
  if (!ParseWhole(text, 0, 0xFFFFFFFFull, value)) return false;
  // The range check above makes this cast lossless.
  seed = static_cast<std::uint32_t>(value);
  return true;
}

// The frame rate as an earlier version took it ("-fps 10"), as a pause between frames: the
// daemon keeps a program's command line in the user's settings file, so a line written then
// must still start the program.
bool ParseOldFrameRate(const std::string& text, std::uint32_t& delayUs) {
  double framesPerSecond = 0;
  if (!ParseNumber(text, framesPerSecond) || framesPerSecond < 1 || framesPerSecond > 100)
    return false;
  // The accepted rates of 1 to 100 give 1000000 down to 10000 microseconds, the same range as
  // "-delay" allows; 30 gives 33333. A refused text leaves delayUs untouched, which the "-fps"
  // branch relies on.
  delayUs = static_cast<std::uint32_t>(std::lround(1e6 / framesPerSecond));
  return true;
}

}  // namespace

bool ParseWindowId(const std::string& text, unsigned long& id) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  char* end = nullptr;
  errno = 0;
  // Base 0 lets the prefix choose, so "0x2a00007" is read as hex and "44040199" as decimal, both
  // the same id.
  const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
  // X ids are 29 bits.
  if (*end != '\0' || errno != 0 || value == 0 || value > 0x1FFFFFFFull) return false;
  id = static_cast<unsigned long>(value);
  return true;
}

bool ParseProgramOptions(const std::vector<std::string>& args, const char* windowVariable,
                         ProgramOptions& options, std::string& message) {
  // A variable that is set but empty counts as unset.
  if (windowVariable && *windowVariable) {
    if (!ParseWindowId(windowVariable, options.windowId)) {
      message = std::string("XSCREENSAVER_WINDOW is not a window id: ") + windowVariable;
      return false;
    }
    options.window = WindowChoice::given;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    // Dropping one dash turns "--root" into "-root", so the comparisons below need one spelling
    // only.
    if (option.rfind("--", 0) == 0) option.erase(0, 1);
    // Takes the next argument whatever it looks like, even one that begins with a dash, and moves
    // i past it so that the loop does not read it as an option.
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
      // An empty source stands for the default elsewhere in the options, so an empty name given by
      // hand is refused rather than quietly taken as that.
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
      // The flag tells a chosen seed of 0 from no seed at all.
      options.seeded = true;
    } else if (option == "-delay") {
      if (!value(text)) return false;
      unsigned long long delay = 0;
      if (!ParseWhole(text, kMinDelayUs, kMaxDelayUs, delay)) {
        message = "-delay needs a whole number of microseconds from " +
                  std::to_string(kMinDelayUs) + " to " + std::to_string(kMaxDelayUs) + ": " + text;
        return false;
      }
      options.delayUs = static_cast<std::uint32_t>(delay);
    } else if (option == "-fps") {
      // The next argument is only looked at first and is consumed when it reads as a rate. "-fps
      // 10" sets the delay to 100000, while in "-fps -verbose" the meter is turned on and
      // "-verbose" is left for the next round.
      if (i + 1 < args.size() && ParseOldFrameRate(args[i + 1], options.delayUs)) {
        ++i;
      } else {
        options.showFrameRate = true;
      }
    } else if (option == "-verbose") {
      options.verbose = true;
    } else if (option == "-help" || option == "-h") {
      // Reading goes on after this, so a bad argument further along still makes the call fail.
      options.help = true;
    } else {
      // The message quotes the argument as typed, with both dashes if it had them.
      message = "unknown option " + args[i];
      return false;
    }
  }
  return true;
}

// The delay limits and default come from the constants, but the words "ten frames a second" and
// the seed's range are plain text and must be changed by hand along with the code.
std::string ProgramUsage() {
  return "usage: quillopade [options]   (one dash or two)\n"
         "  -window-id ID   draw in this window: an X window id, hex (0x2a00007) or decimal;\n"
         "                  default: the one XSCREENSAVER_WINDOW names, else a window of its own\n"
         "  -root           draw in the root window (in the daemon's window when\n"
         "                  XSCREENSAVER_WINDOW names one)\n"
         "  -display NAME   the X display; default: $DISPLAY\n"
         "  -no-listen      dance to invented music only; default: listen\n"
         "  -source NAME    the PulseAudio source to listen to; default: the monitor of the\n"
         "                  default output, what the computer plays\n"
         "  -figures DIR    the folder of figures (a figure file names its folder); default:\n"
         "                  ~/.local/share/quillopade/sticks, then the figures installed with\n"
         "                  the program, then the three built-in ones\n"
         "  -seed N         start the random choices from N, 0 to 4294967295; default: the clock\n"
         "  -delay N        microseconds between frames without music, " +
         std::to_string(kMinDelayUs) + " to " + std::to_string(kMaxDelayUs) +
         ";\n"
         "                  default: " +
         std::to_string(kDefaultDelayUs) +
         " (ten frames a second)\n"
         "  -fps            show the frame rate and the processor share in a corner; default: off\n"
         "  -verbose        say on stderr what it does; default: off\n"
         "  -help           show this text\n";
}

}  // namespace quill
