#pragma once
// The name rules of figure files and package members.

#include <filesystem>
#include <string>
#include <string_view>

namespace quill {

// "\" on Windows, "/" elsewhere: what joins a folder and a name in a path.
inline constexpr char kPathSeparator =
    static_cast<char>(std::filesystem::path::preferred_separator);

// Where a name's extension starts: its last ".", provided that it comes after the last "\",
// "/" or ":" and is not the name's first character; npos when there is none.
std::size_t ExtensionStart(std::string_view name);
// The extension, "." included; empty when there is none.
std::string_view Extension(std::string_view name);
std::string_view WithoutExtension(std::string_view name);
// The text before the last "\", "/" or ":"; empty when there is none.
std::string_view FolderOf(std::string_view path);
// A to Z become a to z; every other byte stays.
std::string LowerCase(std::string_view text);

}  // namespace quill
