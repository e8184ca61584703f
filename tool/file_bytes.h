#pragma once

#include <cstddef>
#include <string>

namespace quill::tool {

// The whole file, which must be a regular one (a pipe or device is refused rather than
// waited on) of at most `limit` bytes. Returns false with a message when it cannot be read.
bool ReadFileBytes(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& message);

}  // namespace quill::tool
