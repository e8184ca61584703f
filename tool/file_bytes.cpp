/*
 * Reads a file through ReadRegularFile and turns a failure into false plus a message ending in the
 * path; on success message is left untouched.
 */
#include "file_bytes.h"

#include "platform/regular_file.h"

namespace quill::tool {

bool ReadFileBytes(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& message) {
  switch (ReadRegularFile(path, limit, bytes)) {
    case FileReadResult::ok:
      return true;
    case FileReadResult::cannotOpen:
      message = "cannot open: " + path;
      return false;
    case FileReadResult::notRegular:
      message = "not a regular file: " + path;
      return false;
    case FileReadResult::tooLarge:
      // The shift divides by 1048576, so a limit of 16777216 is shown as 16.
      message = "larger than " + std::to_string(limit >> 20) + " MiB: " + path;
      return false;
    case FileReadResult::cannotRead:
      break;
  }
  message = "cannot read: " + path;
  return false;
}

}  // namespace quill::tool
