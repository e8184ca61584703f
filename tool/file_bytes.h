#pragma once

#include <string>

namespace quill::tool {

// The whole file, which must be a regular one (a pipe or device is refused rather than
// waited on). Returns false with a message when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& message);

}  // namespace quill::tool
