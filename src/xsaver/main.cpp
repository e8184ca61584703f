// quillopade: the parade on an X11 desktop, in a window of its own, in a window another
// program names (the screen-saver daemon's), or on the root window.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "quill_version.h"
#include "x11/program_options.h"
#include "x11/saver_run.h"
#include "x11/x_window.h"

int main(int argc, char** argv) {
  using namespace quill;
  std::vector<std::string> args(argv + 1, argv + argc);
  ProgramOptions options;
  std::string message;
  if (!ParseProgramOptions(args, std::getenv("XSCREENSAVER_WINDOW"), options, message)) {
    std::fprintf(stderr, "quillopade: %s\n%s", message.c_str(), ProgramUsage().c_str());
    return kExitUsage;
  }
  if (options.help) {
    std::fputs("quillopade " QUILL_VERSION ": stick figures that dance to the music\n", stdout);
    std::fputs(ProgramUsage().c_str(), stdout);
    return 0;
  }
  HoldEndingSignals();
  XWindow window;
  if (!window.Open(options, message)) {
    std::fprintf(stderr, "quillopade: %s\n", message.c_str());
    return window.Connection() ? kExitUsage : 1;
  }
  SaverRun run(window, options);
  return run.Run();
}
