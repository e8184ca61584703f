#include "tool_commands.h"

#include <cstdio>
#include <cstring>

namespace quill::tool {
namespace {

struct Command {
  const char* name;
  int (*run)(const Arguments&);
  const char* usage;
};

constexpr Command kCommands[] = {
    {"read", RunRead, kReadUsage},
    {"load", RunLoad, kLoadUsage},
    {"check", RunCheck, "check FILE... | check DIR"},
    {"render", RunRender,
     "render PATH --size WxH --out OUT.bmp [--seed N] [--frames K] [--dt D] [--music ...]"},
    {"analyse", RunAnalyse, "analyse FILE.wav"},
    {"parade", RunParade,
     "parade [--monitors L,T,R,B;...] [--seconds S] [--fps F] [--seed N] [--start-tick T]\n"
     "      [--music invented|silence] [--figures DIR] [--trace FILE] [--snapshot S=FILE.bmp ...]"},
};

void PrintUsage() {
  std::fprintf(stderr, "usage:\n");
  for (const Command& command : kCommands) {
    std::fprintf(stderr, "  quillopade-tool %s\n", command.usage);
  }
}

}  // namespace

int RunTool(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage();
    return kExitUsage;
  }
  for (const Command& command : kCommands) {
    if (std::strcmp(argv[1], command.name) == 0) {
      return command.run(Arguments(argv + 2, argv + argc));
    }
  }
  std::fprintf(stderr, "quillopade-tool: unknown command '%s'\n", argv[1]);
  PrintUsage();
  return kExitUsage;
}

}  // namespace quill::tool
