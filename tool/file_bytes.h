#pragma once

#include <string>

namespace quill::tool {

// The whole file. Returns false with a message when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& message);

}  // namespace quill::tool
