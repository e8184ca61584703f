/*
 * Builds the key path and the values of the uninstall entry as plain data, and writes nothing to
 * the registry itself.
 */
#include "host/uninstall_entry.h"

namespace quill {

std::string UninstallKeyPath(std::string_view saverName) {
  std::string path = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
  path += saverName;
  return path;
}

std::vector<UninstallValue> UninstallEntryValues(std::string_view saverName,
                                                 std::string_view target,
                                                 const std::optional<std::string>& helpLink) {
  // The quotes keep a path with spaces together as the program part of a command line; DisplayIcon
  // is not a command and takes the bare path.
  const std::string quoted = "\"" + std::string(target) + "\"";
  const std::string uninstall = quoted + " /u";
  std::vector<UninstallValue> values{
      {"DisplayName", std::string(saverName) + " saver"},
      {"UninstallString", uninstall},
      {"UninstallPath", uninstall},
      // The installed file run without arguments opens its configuration.
      {"ModifyPath", quoted},
      {"DisplayIcon", std::string(target)},
  };
  if (helpLink) values.push_back({kHelpLinkValue, *helpLink});
  return values;
}

}  // namespace quill
