/*
 * Lists one folder by walking a Win32 find handle; a search that cannot start gives an empty list,
 * just as an empty folder does.
 */
#include "win32/ansi_folder_lister.h"

#include "win32/windows_api.h"

#include <cstring>

namespace quill {

std::vector<FolderEntry> AnsiFolderLister::List(const std::string& dir) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAA found;
  // dir must end in its separator: "C:\a\" searches "C:\a\*", but "C:\a" would search "C:\a*" and
  // match its siblings.
  HANDLE search = FindFirstFileA((dir + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    if (std::strcmp(found.cFileName, ".") == 0 || std::strcmp(found.cFileName, "..") == 0) continue;
    FolderEntry entry;
    entry.name = found.cFileName;
    entry.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Junctions and folder symbolic links are reparse points.
    entry.isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    entries.push_back(std::move(entry));
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return entries;
}

}  // namespace quill
