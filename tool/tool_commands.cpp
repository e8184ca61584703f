#include "tool_commands.h"

#include <cstdio>

namespace quill::tool {

int RunTool(int argc, char** argv) {
  (void)argv;
  if (argc < 2) {
    std::fprintf(stderr, "usage: quillopade-tool read|check ...\n");
    return 2;
  }
  return 2;
}

}  // namespace quill::tool
