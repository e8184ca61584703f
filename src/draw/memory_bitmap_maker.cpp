/*
 * Hands out pictures and masks as heap objects built from the caller's pixels, but only when
 * PixelCountMatches accepts the stated size, so a result may be null.
 */
#include "draw/memory_bitmap_maker.h"

namespace quill {

std::unique_ptr<DrawingObject> MemoryBitmapMaker::MakeImage(const PixelImage& image) {
  if (!PixelCountMatches(image.width, image.height, image.pixels.size())) return nullptr;
  return std::make_unique<MemoryImage>(image);
}

std::unique_ptr<DrawingObject> MemoryBitmapMaker::MakeMask(const MaskImage& mask) {
  if (!PixelCountMatches(mask.width, mask.height, mask.bits.size())) return nullptr;
  return std::make_unique<MemoryMask>(mask);
}

}  // namespace quill
