/*
 * Builds the ordered list of folders that may hold figures, then scans it until one yields a pair.
 * The place of the running program is joined with the relative install paths, and that list goes
 * in behind the user's folder. The functions keep no state between calls. Folder names travel
 * without a trailing separator, and the search adds one only for the scan.
 */
#include "x11/figure_folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "names/file_names.h"

namespace quill {
namespace {

constexpr const char* kUserFolder = "/quillopade/sticks";

// Null and the empty string both fail, so an unset variable and an empty one are treated alike.
bool Absolute(const char* path) { return path && path[0] == '/'; }

// Without "." and "..", and without a trailing separator.
std::string Normal(const std::filesystem::path& path) {
  // This works on the text alone and follows no links: "/opt/q/bin/../share/" becomes
  // "/opt/q/share/", and the loop then drops the slash. The size test keeps the root "/" whole.
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::vector<std::string> FigureFolderCandidates(const std::string& commandLineFolder,
                                                const char* xdgDataHome, const char* home,
                                                const std::vector<std::string>& installedFolders) {
  // A folder named on the command line stands alone: when it holds no figures, no other folder is
  // tried.
  if (!commandLineFolder.empty()) return {commandLineFolder};
  std::vector<std::string> candidates;
  if (Absolute(xdgDataHome)) {
    candidates.push_back(std::string(xdgDataHome) + kUserFolder);
  } else if (Absolute(home)) {
    candidates.push_back(std::string(home) + "/.local/share" + kUserFolder);
  }
  for (const std::string& folder : installedFolders)
    if (!folder.empty()) candidates.push_back(folder);
  return candidates;
}

std::vector<std::string> InstalledFigureFolders(const std::string& programFolder,
                                                const std::vector<std::string>& fromProgram,
                                                const std::string& configured) {
  std::vector<std::string> folders;
  // The list keeps the order of first arrival. Paths are compared after normalising, so two
  // spellings of one folder count once.
  const auto add = [&](const std::string& folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  };
  if (!programFolder.empty()) {
    for (const std::string& relative : fromProgram)
      if (!relative.empty()) add(Normal(std::filesystem::path(programFolder) / relative));
  }
  if (!configured.empty()) add(Normal(configured));
  return folders;
}

std::string RunningProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty result makes InstalledFigureFolders skip the relative paths and keep only the
  // configured folder.
  if (error || !program.is_absolute()) return {};
  return Normal(program.parent_path());
}

std::string CommandLineFigureFolder(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
    const std::string folder = Normal(std::filesystem::path(path).parent_path());
    // A bare file name such as "a.txt" has an empty parent, which means the current folder.
    return folder.empty() ? "." : folder;
  }
  // A path that does not exist also comes back unchanged, so that FolderProblem can say what is
  // wrong with it.
  return path;
}

std::string FolderProblem(const std::string& folder) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0)
    return errno == ENOENT ? "no such folder"
                           : std::string("cannot be read: ") + std::strerror(errno);
  if (!S_ISDIR(status.st_mode)) return "not a folder";
  // stat succeeds on a folder the user may not read, so only opening it shows whether it can be
  // listed.
  DIR* listing = opendir(folder.c_str());
  if (!listing) return std::string("cannot be read: ") + std::strerror(errno);
  closedir(listing);
  return {};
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
