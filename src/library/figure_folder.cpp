#include "library/figure_folder.h"

#include "names/file_names.h"

namespace quill {

namespace {

// An editor "Path" longer than this is not used.
constexpr std::size_t kLongestEditorPath = 259;

}  // namespace

std::string FindFigureFolder(SettingsStore& settings, const std::string& moduleFileName) {
  std::string base;
  if (!settings.ReadString(SettingsRoot::localMachine, kEditorAppPathsKey, "Path", base) ||
      base.size() > kLongestEditorPath)
    base.clear();
  if (base.empty()) base = FolderOf(moduleFileName);
  return base + kPathSeparator + "sticks";
}

}  // namespace quill
