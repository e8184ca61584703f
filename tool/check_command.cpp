// quillopade-tool check: says of each figure file whether the saver loads it, or of a figure
// folder what the saver's catalogue of it holds and which of its figures load, and why not.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "library/catalogue.h"
#include "library/package_loader.h"
#include "tool_commands.h"
#include "tool_platform.h"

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

std::string Outcome(bool ok, const std::string& message) {
  return ok ? "ok" : "failed: " + OneLine(message);
}

// Through the saver's loader, not the raw reader: a plain stick file of a version the saver
// reads only from a package fails here as it fails in the parade.
bool CheckFile(const std::string& path) {
  ToolPlatform platform;
  RandomGenerator random;  // whether a figure loads does not depend on its limbs' starts
  auto body = std::make_unique<Body>();
  std::string message;
  const bool ok = LoadFigureFile(path, body, message, platform.Services(), random);
  std::printf("%s: %s\n", path.c_str(), Outcome(ok, message).c_str());
  return ok;
}

// One line per catalogue entry, in the saver's order: display name, path, outcome.
bool CheckFolder(const std::string& folder) {
  ToolPlatform platform;
  Catalogue catalogue;
  FillCatalogueFromFolder(catalogue, folder, platform.Lister(), platform.Builtins());
  RandomGenerator random;
  bool allOk = true;
  for (CatalogueEntry& entry : catalogue.entries) {
    std::string message;
    const bool ok = LoadFigure(entry.body, entry.path, message, platform.Services(), random);
    // Checked, the figure goes: a folder holds more figures than one process can keep.
    entry.body.reset();
    allOk = allOk && ok;
    std::printf("%s\t%s\t%s\n", entry.name.c_str(), entry.path.c_str(),
                Outcome(ok, message).c_str());
  }
  if (catalogue.leadIndex >= 0) {
    std::printf("lead: %s\n",
                catalogue.entries[static_cast<std::size_t>(catalogue.leadIndex)].name.c_str());
  }
  DestroyCatalogue(catalogue);
  return allOk;
}

}  // namespace

int RunCheck(const Arguments& args) {
  if (args.empty()) {
    return UsageError("check", "a FILE or a DIR is needed", kCheckUsage);
  }
  bool allOk = true;
  for (const std::string& path : args) {
    std::error_code error;
    const bool folder = std::filesystem::is_directory(path, error);
    allOk = (folder ? CheckFolder(path) : CheckFile(path)) && allOk;
  }
  return allOk ? kExitOk : kExitFailed;
}

}  // namespace quill::tool
