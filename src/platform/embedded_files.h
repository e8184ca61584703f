#pragma once
// Files compiled into the program as byte arrays by the build (cmake/EmbedFiles.cmake).

#include <cstddef>

namespace quill {

struct EmbeddedFile {
  int id;  // the file's name without its extension, e.g. 1001 for 1001.stk
  const unsigned char* bytes;
  std::size_t size;
};

// The built-in figure texts, in id order.
extern const EmbeddedFile kEmbeddedFigureTexts[];
extern const std::size_t kEmbeddedFigureTextsCount;

}  // namespace quill
