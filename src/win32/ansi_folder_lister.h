#pragma once
// Folder listings through FindFirstFileA: names in the ANSI code page, the same bytes that
// CreateFileA takes, in the order the file system returns them.

#include "platform/folder_lister.h"

namespace quill {

class AnsiFolderLister final : public FolderLister {
 public:
  std::vector<FolderEntry> List(const std::string& dir) override;
};

}  // namespace quill
