// quillopade-tool read: a stick file through the reader, printed as JSON.

#include <cstdio>
#include <string>

#include "figure_run.h"
#include "file_bytes.h"
#include "library/package_loader.h"
#include "tool_commands.h"

namespace quill::tool {

int RunRead(const Arguments& args) {
  PoseOptions options;
  std::string path, text, message;
  // ParseOneFigure has already put the usage on stderr when it returns false.
  if (!ParseOneFigure("read", kReadUsage, args, options, path)) return kExitUsage;
  // An unreadable file ends here with kExitUsage and no JSON. A file that is read but makes a bad
  // figure still gets its JSON printed, message and errors included, and exits with kExitFailed.
  if (!ReadFileBytes(path, kMaxFigureFileSize, text, message)) {
    std::fprintf(stderr, "quillopade-tool read: %s\n", message.c_str());
    return kExitUsage;
  }
  const FigureRun run = ReadFigure(text, options);
  std::printf("%s\n", DumpJson(FigureRunToJson(run)).c_str());
  return run.ok ? kExitOk : kExitFailed;
}

}  // namespace quill::tool
