/*
 * Picks the command named by the first word from a table and runs it with the words that follow,
 * its result becoming the exit status. The same table supplies the usage listing, so a new row is
 * enough to make a command both runnable and listed.
 */
#include "tool_commands.h"

#include <cstdio>
#include <cstring>

#include "quill_version.h"

namespace quill::tool {
namespace {

struct Command {
  const char* name;
  int (*run)(const Arguments&);
  const char* usage;
};

constexpr Command kCommands[] = {
    {"read", RunRead, kReadUsage},          {"load", RunLoad, kLoadUsage},
    {"check", RunCheck, kCheckUsage},       {"render", RunRender, kRenderUsage},
    {"analyse", RunAnalyse, kAnalyseUsage}, {"parade", RunParade, kParadeUsage},
    {"dance", RunDance, kDanceUsage},
};

void PrintUsage() {
  std::fprintf(stderr, "usage:\n");
  std::fprintf(stderr, "  quillopade-tool --version\n");
  for (const Command& command : kCommands) {
    std::fprintf(stderr, "  quillopade-tool %s\n", command.usage);
  }
}

}  // namespace

// Returns the status so that a command can report and leave in one statement.
int UsageError(const char* command, const std::string& problem, const char* usage) {
  std::fprintf(stderr, "quillopade-tool %s: %s\nusage: quillopade-tool %s\n", command,
               problem.c_str(), usage);
  return kExitUsage;
}

int RunTool(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage();
    return kExitUsage;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("quillopade-tool %s\n", QUILL_VERSION);
    return kExitOk;
  }
  for (const Command& command : kCommands) {
    if (std::strcmp(argv[1], command.name) == 0) {
      // argc is at least 2 here, so argv + 2 is at most argv + argc and a command without further
      // words gets an empty list.
      return command.run(Arguments(argv + 2, argv + argc));
    }
  }
  std::fprintf(stderr, "quillopade-tool: unknown command '%s'\n", argv[1]);
  PrintUsage();
  return kExitUsage;
}

}  // namespace quill::tool
