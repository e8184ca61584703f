#include "library/figure_folder.h"

#include "names/file_names.h"

namespace quill {

namespace {

// The editor's "Path" was read into a 260-byte buffer: a longer value did not fit and was
// not used.
constexpr std::size_t kPathBufferSize = 260;

}  // namespace

std::string FindFigureFolder(SettingsStore& settings, const std::string& moduleFileName) {
  std::string base;
  if (!settings.ReadString(SettingsRoot::localMachine, kEditorAppPathsKey, "Path", base) ||
      base.size() >= kPathBufferSize)
    base.clear();
  if (base.empty()) base = FolderOf(moduleFileName);
  return base + kPathSeparator + "sticks";
}

}  // namespace quill
