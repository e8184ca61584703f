/*
 * Cuts paths and names at their last separator or dot and recognises reserved device names. The
 * pieces are views into the caller's text and must not outlive it; lower-casing alone makes a
 * copy. The device test does not strip folders, so a path goes through NameOf first.
 */
#include "names/file_names.h"

namespace quill {

namespace {

constexpr std::string_view kSeparators = "\\/:";

// The superscript digits one, two and three of the Windows ANSI code page.
constexpr std::string_view kDeviceDigits = "0123456789\xB9\xB2\xB3";

}  // namespace

std::size_t ExtensionStart(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::string_view::npos;
  // A dot inside a folder name does not count: "a.b/c" has its dot at 1 and its separator at 3, so
  // no extension.
  std::size_t separator = name.find_last_of(kSeparators);
  if (separator != std::string_view::npos && separator > dot) return std::string_view::npos;
  return dot;
}

std::string_view Extension(std::string_view name) {
  std::size_t start = ExtensionStart(name);
  return start == std::string_view::npos ? std::string_view() : name.substr(start);
}

std::string_view WithoutExtension(std::string_view name) {
  // Without an extension the count is npos, which makes substr keep the whole name.
  return name.substr(0, ExtensionStart(name));
}

std::string_view FolderOf(std::string_view path) {
  std::size_t separator = path.find_last_of(kSeparators);
  return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator);
}

std::string_view NameOf(std::string_view path) {
  std::size_t separator = path.find_last_of(kSeparators);
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

bool IsDeviceName(std::string_view name) {
  // Cuts at the first dot, not the last, so "nul.tar.gz" is tested as "nul".
  std::string base = LowerCase(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (base == "con" || base == "prn" || base == "aux" || base == "nul" || base == "conin$" ||
      base == "conout$")
    return true;
  // The size test comes first, so base[3] exists; "com10" has five characters and does not match.
  return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) &&
         kDeviceDigits.find(base[3]) != std::string_view::npos;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace quill
