#pragma once
// Writes a picture as an uncompressed 24-bit BMP file.

#include <cstdint>
#include <functional>
#include <string>

namespace quill::tool {

// pixel(x, y) gives the 0x00BBGGRR colour of a pixel, y from the top.
bool WriteBmpFile(const std::string& path, int width, int height,
                  const std::function<std::uint32_t(int x, int y)>& pixel, std::string& message);

}  // namespace quill::tool
