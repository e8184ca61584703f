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
// The text after the last "\", "/" or ":"; the whole path when there is none.
std::string_view NameOf(std::string_view path);
// A name that Windows takes for a device whatever folder it lies in: CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, COM0 to COM9 and LPT0 to LPT9 (and COM or LPT with a superscript 1, 2 or
// 3), in any letter case, with any extension and spaces before it. Opening one opens the
// device, and reading it can wait for ever.
bool IsDeviceName(std::string_view name);
// A to Z become a to z; every other byte stays.
std::string LowerCase(std::string_view text);

}  // namespace quill
