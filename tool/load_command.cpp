// quillopade-tool load: a figure through the loader (plain file, package or built-in), with
// its images and resolved names, printed as JSON.

#include <cstdio>
#include <string>

#include "figure_run.h"
#include "tool_commands.h"

namespace quill::tool {

int RunLoad(const Arguments& args) {
  PoseOptions options;
  Arguments paths;
  std::string message;
  if (!ParsePoseOptions(args, options, paths, message) || paths.size() != 1) {
    std::fprintf(stderr, "quillopade-tool load: %s\nusage: quillopade-tool load PATH [--seed N] "
                 "[--frames K] [--dt D] [--music v0,...,v13]\n",
                 message.empty() ? "one PATH is needed" : message.c_str());
    return kExitUsage;
  }
  ToolPlatform platform;
  const FigureRun run = LoadFigurePath(paths[0], options, platform);
  std::printf("%s\n", DumpJson(FigureRunToJson(run)).c_str());
  return run.ok ? kExitOk : kExitFailed;
}

}  // namespace quill::tool
