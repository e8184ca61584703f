// Any bytes as a figure package's image member: "BM" first takes the BMP path, anything else
// the JPEG one. Whatever is decoded must be a picture of the size the bitmap says, with a
// mask of the same size.

#include <cstddef>
#include <cstdint>

#include "draw/figure_images.h"
#include "draw/memory_bitmap_maker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quill::FigureBitmap bitmap;
  bitmap.name = "fuzz";
  bitmap.raw.assign(data, data + size);
  quill::MemoryBitmapMaker maker;
  const auto jpeg = quill::MakePlatformJpegDecoder();
  quill::DecodeFigureBitmap(bitmap, maker, *jpeg);
  if (!bitmap.image) {
    if (bitmap.mask || bitmap.width != 0 || bitmap.height != 0) __builtin_trap();
    return 0;
  }
  const auto& image = dynamic_cast<const quill::MemoryImage&>(*bitmap.image).pixels;
  const auto& mask = dynamic_cast<const quill::MemoryMask&>(*bitmap.mask).mask;
  if (image.width != bitmap.width || image.height != bitmap.height || mask.width != bitmap.width ||
      mask.height != bitmap.height || mask.bits[0] != 1 || image.pixels[0] != 0)
    __builtin_trap();
  return 0;
}
