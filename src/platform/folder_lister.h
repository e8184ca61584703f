#pragma once
// Directory listings for the figure-folder scan: names and the folder flag only, no file is
// opened. Names are the platform's 8-bit bytes.

#include <string>
#include <vector>

namespace quill {

struct FolderEntry {
  std::string name;
  bool isFolder = false;
  // A symbolic link, junction or other reparse point; the scan does not enter linked folders.
  bool isLink = false;
};

class FolderLister {
 public:
  virtual ~FolderLister() = default;
  // The entries of dir, a folder path that ends with a separator, without "." and "..".
  // Empty when dir cannot be listed.
  virtual std::vector<FolderEntry> List(const std::string& dir) = 0;
};

// Over the C++ file-system library. Entries come sorted by name, letters upper-cased, the
// order an NTFS volume lists them in, so a scan gives the same catalogue on every
// file system. Names the platform cannot express as 8-bit text are left out.
class PortableFolderLister final : public FolderLister {
 public:
  std::vector<FolderEntry> List(const std::string& dir) override;
};

}  // namespace quill
