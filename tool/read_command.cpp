// quillopade-tool read: a stick file through the reader, printed as JSON.

#include <cstdio>
#include <string>

#include "figure_run.h"
#include "file_bytes.h"
#include "tool_commands.h"

namespace quill::tool {

int RunRead(const Arguments& args) {
  PoseOptions options;
  Arguments files;
  std::string message;
  if (!ParsePoseOptions(args, options, files, message) || files.size() != 1) {
    std::fprintf(stderr, "quillopade-tool read: %s\nusage: quillopade-tool read FILE [--seed N] "
                 "[--frames K] [--dt D] [--music v0,...,v13]\n",
                 message.empty() ? "one FILE is needed" : message.c_str());
    return kExitUsage;
  }
  std::string text;
  if (!ReadFileBytes(files[0], text, message)) {
    std::fprintf(stderr, "quillopade-tool read: %s\n", message.c_str());
    return kExitUsage;
  }
  const FigureRun run = ReadFigure(text, options);
  std::printf("%s\n", DumpJson(FigureRunToJson(run)).c_str());
  return run.ok ? kExitOk : kExitFailed;
}

}  // namespace quill::tool
