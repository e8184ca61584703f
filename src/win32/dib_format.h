#pragma once
// The DIB layout in which figure pictures cross between GDI and the core: 32 bits per pixel,
// rows from the top, each pixel blue, green, red and an unused byte.

#include <windows.h>

#include <cstdint>

namespace quill {

inline BITMAPINFO TopDown32BitInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// Turns a 0x00BBGGRR colour into such a pixel and back.
constexpr std::uint32_t SwapRedAndBlue(std::uint32_t colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace quill
