// quillopade-tool load: a figure through the loader (plain file, package or built-in), with
// its images and resolved names, printed as JSON.

#include <cstdio>
#include <string>

#include "figure_run.h"
#include "tool_commands.h"

namespace quill::tool {

int RunLoad(const Arguments& args) {
  PoseOptions options;
  std::string path;
  if (!ParseOneFigure("load", kLoadUsage, args, options, path)) return kExitUsage;
  ToolPlatform platform;
  const FigureRun run = LoadFigurePath(path, options, platform);
  std::printf("%s\n", DumpJson(FigureRunToJson(run)).c_str());
  return run.ok ? kExitOk : kExitFailed;
}

}  // namespace quill::tool
