#pragma once
// The uncompressed DIBs that pictures cross between GDI and the core in: rows from the top;
// at 32 bits each pixel is blue, green, red and an unused byte.

#include "win32/windows_api.h"

#include <cstdint>

namespace quill {

inline BITMAPINFOHEADER TopDownDibHeader(int width, int height, int bitsPerPixel) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  header.biHeight = -height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bitsPerPixel);
  header.biCompression = BI_RGB;
  return header;
}

// Turns a 0x00BBGGRR colour into a 32-bit pixel and back.
constexpr std::uint32_t SwapRedAndBlue(std::uint32_t colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace quill
