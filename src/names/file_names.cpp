#include "names/file_names.h"

namespace quill {

namespace {

constexpr std::string_view kSeparators = "\\/:";

}  // namespace

std::size_t ExtensionStart(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::string_view::npos;
  std::size_t separator = name.find_last_of(kSeparators);
  if (separator != std::string_view::npos && separator > dot) return std::string_view::npos;
  return dot;
}

std::string_view Extension(std::string_view name) {
  std::size_t start = ExtensionStart(name);
  return start == std::string_view::npos ? std::string_view() : name.substr(start);
}

std::string_view WithoutExtension(std::string_view name) {
  return name.substr(0, ExtensionStart(name));
}

std::string_view FolderOf(std::string_view path) {
  std::size_t separator = path.find_last_of(kSeparators);
  return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator);
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace quill
