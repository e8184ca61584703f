// quillopade-tool check: says of each stick file whether it reads, and why not.

#include <cstdio>
#include <string>

#include "body/stick_reader.h"
#include "file_bytes.h"
#include "tool_commands.h"

namespace quill::tool {
namespace {

// The reader's messages carry the offending line with its line break; one line per file.
std::string OneLine(const std::string& message) {
  std::string line;
  for (char c : message) {
    const bool lineBreak = c == '\r' || c == '\n';
    if (!lineBreak) {
      line += c;
    } else if (!line.empty() && line.back() != ' ') {
      line += ' ';
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

int RunCheck(const Arguments& args) {
  if (args.empty()) {
    std::fprintf(stderr, "usage: quillopade-tool check FILE...\n");
    return kExitUsage;
  }
  bool allOk = true;
  for (const std::string& path : args) {
    std::string text, message;
    bool ok = ReadFileBytes(path, text, message);
    if (ok) {
      Body body;
      ok = ReadStickText(text.c_str(), body, message);
    }
    allOk = allOk && ok;
    if (ok) {
      std::printf("%s: ok\n", path.c_str());
    } else {
      std::printf("%s: failed: %s\n", path.c_str(), OneLine(message).c_str());
    }
  }
  return allOk ? kExitOk : kExitFailed;
}

}  // namespace quill::tool
