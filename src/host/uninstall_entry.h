#pragma once
// The saver's entry in the system's list of installed programs: where it lives under
// HKEY_LOCAL_MACHINE and the values it holds for an installed file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

// "Software\Microsoft\Windows\CurrentVersion\Uninstall\" followed by the saver's name.
std::string UninstallKeyPath(std::string_view saverName);

// The value that holds the help link; only an entry whose program has one carries it.
constexpr const char* kHelpLinkValue = "HelpLink";

struct UninstallValue {
  const char* name;
  std::string text;  // written as REG_SZ with its terminating zero
};

// The entry's values, in the order they are written, for the file installed at target:
// DisplayName, UninstallString, UninstallPath, ModifyPath, DisplayIcon, and HelpLink when the
// program has a help link.
std::vector<UninstallValue> UninstallEntryValues(std::string_view saverName,
                                                 std::string_view target,
                                                 const std::optional<std::string>& helpLink);

}  // namespace quill
