/*
 * Lays out a whole 24-bit BMP in memory, headers first and then the rows, and writes it to disk in
 * one call. The pixels come from the caller's function, asked once for each.
 */
#include "bmp_file.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace quill::tool {
namespace {

// Low byte first, as BMP wants, whatever the host's own order: 0x1234 goes out as 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

bool WriteBmpFile(const std::string& path, int width, int height,
                  const std::function<std::uint32_t(int x, int y)>& pixel, std::string& message) {
  // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16, a width
  // of 4 stays at 12.
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);
  std::vector<std::uint8_t> out;
  out.reserve(54 + imageSize);
  out.push_back('B');
  out.push_back('M');
  // The pixels start at 54, after a 14-byte file header and a 40-byte info header.
  Put32(out, 54 + imageSize);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));  // rows from the bottom
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, imageSize);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  // A positive height in the header means the bottom row is stored first, so y runs downwards.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t colour = pixel(x, y);
      out.push_back(static_cast<std::uint8_t>(colour >> 16));  // blue
      out.push_back(static_cast<std::uint8_t>(colour >> 8));
      out.push_back(static_cast<std::uint8_t>(colour));
    }
    out.resize(out.size() + (stride - static_cast<std::uint32_t>(width) * 3), 0);
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file || std::fwrite(out.data(), 1, out.size(), file.get()) != out.size()) {
    message = "cannot write: " + path;
    return false;
  }
  return true;
}

}  // namespace quill::tool
