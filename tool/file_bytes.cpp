#include "file_bytes.h"

#include <cstdio>
#include <memory>

namespace quill::tool {

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& message) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    message = "cannot open " + path;
    return false;
  }
  bytes.clear();
  char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, got);
  if (std::ferror(file.get())) {
    message = "cannot read " + path;
    return false;
  }
  return true;
}

}  // namespace quill::tool
