/*
 * Builds an ordered list of folder names without touching the disk, then scans them one at a time
 * through the caller's FolderLister, going no further than the first that yields a pair.
 */
#include "x11/figure_folders.h"

#include "names/file_names.h"

namespace quill {
namespace {

constexpr const char* kUserFolder = "/quillopade/sticks";

// A null pointer, as getenv gives for an unset variable, and an empty string both count as not
// absolute.
bool Absolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::vector<std::string> FigureFolderCandidates(const std::string& commandLineFolder,
                                                const char* xdgDataHome, const char* home,
                                                const std::string& installedFolder) {
  if (!commandLineFolder.empty()) return {commandLineFolder};
  std::vector<std::string> candidates;
  // With xdgDataHome "data" and home "/home/me", the first test fails and the candidate becomes
  // /home/me/.local/share/quillopade/sticks.
  if (Absolute(xdgDataHome)) {
    candidates.push_back(std::string(xdgDataHome) + kUserFolder);
  } else if (Absolute(home)) {
    candidates.push_back(std::string(home) + "/.local/share" + kUserFolder);
  }
  if (!installedFolder.empty()) candidates.push_back(installedFolder);
  return candidates;
}

std::vector<FigurePair> FirstFiguresFound(const std::vector<std::string>& candidates,
                                          FolderLister& lister, std::string& folder) {
  for (const std::string& candidate : candidates) {
    std::vector<FigurePair> pairs = ScanFigureFolder(candidate + kPathSeparator, lister);
    if (!pairs.empty()) {
      folder = candidate;
      return pairs;
    }
  }
  folder.clear();
  return {};
}

}  // namespace quill
