#include "draw/memory_bitmap_maker.h"

#include <cstdint>

namespace quill {

namespace {

bool SizeMatches(int width, int height, std::size_t count) {
  return width > 0 && height > 0 &&
         static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) == count;
}

}  // namespace

std::unique_ptr<DrawingObject> MemoryBitmapMaker::MakeImage(const PixelImage& image) {
  if (!SizeMatches(image.width, image.height, image.pixels.size())) return nullptr;
  return std::make_unique<MemoryImage>(image);
}

std::unique_ptr<DrawingObject> MemoryBitmapMaker::MakeMask(const MaskImage& mask) {
  if (!SizeMatches(mask.width, mask.height, mask.bits.size())) return nullptr;
  return std::make_unique<MemoryMask>(mask);
}

}  // namespace quill
