#include "file_bytes.h"

#include <limits>

#include "platform/regular_file.h"

namespace quill::tool {

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& message) {
  switch (ReadRegularFile(path, std::numeric_limits<std::size_t>::max() - 1, bytes)) {
    case FileReadResult::ok:
      return true;
    case FileReadResult::cannotOpen:
      message = "cannot open: " + path;
      return false;
    case FileReadResult::notRegular:
      message = "not a regular file: " + path;
      return false;
    case FileReadResult::tooLarge:
    case FileReadResult::cannotRead:
      break;
  }
  message = "cannot read: " + path;
  return false;
}

}  // namespace quill::tool
