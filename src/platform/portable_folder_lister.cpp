#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/folder_lister.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

// NTFS compares names upper-cased.
std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

std::vector<FolderEntry> PortableFolderLister::List(const std::string& dir) {
  std::vector<FolderEntry> entries;
  std::error_code error;
  fs::directory_iterator it(fs::path(dir), fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    FolderEntry entry;
    // A name with no 8-bit form (possible only where the platform keeps wide names) cannot
    // be opened by the rest of the program; leave it out.
    try {
      entry.name = it->path().filename().string();
    } catch (const std::exception&) {
      continue;
    }
    std::error_code statusError;
    entry.isLink = it->is_symlink(statusError);
    entry.isFolder = it->is_directory(statusError);
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    std::string foldedA = UpperCase(a.name);
    std::string foldedB = UpperCase(b.name);
    return foldedA != foldedB ? foldedA < foldedB : a.name < b.name;
  });
  return entries;
}

}  // namespace quill
