#include "tool_commands.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // Byte-for-byte the same output as the native tool: no CR added before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  return quill::tool::RunTool(argc, argv);
}
