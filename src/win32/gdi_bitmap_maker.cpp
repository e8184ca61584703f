/*
 * Copies image pixels and mask flags into new DIB sections and returns each as a GdiBitmap that
 * owns its handle. The pixel count is checked before anything is created, because the copying
 * loops rely on width, height and buffer size agreeing.
 */
#include "win32/gdi_bitmap_maker.h"

#include <cstdint>
#include <cstring>

#include "win32/dib_format.h"

namespace quill {
namespace {

// A top-down DIB section; bits receives its pixel storage.
HBITMAP MakeDibSection(const BITMAPINFO* info, void** bits) {
  HBITMAP bitmap = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, bits, nullptr, 0);
  // The callers write the bits directly, so batched GDI work has to be finished first.
  if (bitmap) ::GdiFlush();
  return bitmap;
}

}  // namespace

GdiBitmap::~GdiBitmap() { ::DeleteObject(bitmap); }

std::unique_ptr<DrawingObject> GdiBitmapMaker::MakeImage(const PixelImage& image) {
  if (!PixelCountMatches(image.width, image.height, image.pixels.size())) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader = TopDownDibHeader(image.width, image.height, 32);
  void* bits = nullptr;
  const HBITMAP bitmap = MakeDibSection(&info, &bits);
  if (!bitmap) return nullptr;
  auto* out = static_cast<std::uint32_t*>(bits);
  // Rows of 32-bit pixels need no padding, so one index runs through the whole image. Red,
  // 0x000000FF, is stored as 0x00FF0000.
  for (std::size_t i = 0; i < image.pixels.size(); ++i) out[i] = SwapRedAndBlue(image.pixels[i]);
  return std::make_unique<GdiBitmap>(bitmap, image.width, image.height, 32);
}

std::unique_ptr<DrawingObject> GdiBitmapMaker::MakeMask(const MaskImage& mask) {
  if (!PixelCountMatches(mask.width, mask.height, mask.bits.size())) return nullptr;
  // BITMAPINFO has room for one palette entry, but a one-bit DIB needs two directly after the
  // header.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info{};
  info.header = TopDownDibHeader(mask.width, mask.height, 1);
  info.header.biClrUsed = 2;
  info.colours[0] = RGBQUAD{0, 0, 0, 0};
  info.colours[1] = RGBQUAD{255, 255, 255, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = MakeDibSection(reinterpret_cast<const BITMAPINFO*>(&info), &bits);
  if (!bitmap) return nullptr;
  // One bit per pixel, rounded up to whole DWORDs: a width of 33 gives 64 / 32 * 4 = 8 bytes.
  const std::size_t stride = (static_cast<std::size_t>(mask.width) + 31) / 32 * 4;
  auto* rows = static_cast<std::uint8_t*>(bits);
  std::memset(rows, 0, stride * mask.height);
  for (int y = 0; y < mask.height; ++y) {
    std::uint8_t* row = rows + y * stride;
    const std::uint8_t* source = &mask.bits[static_cast<std::size_t>(y) * mask.width];
    for (int x = 0; x < mask.width; ++x) {
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
      if (source[x]) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return std::make_unique<GdiBitmap>(bitmap, mask.width, mask.height, 1);
}

}  // namespace quill
