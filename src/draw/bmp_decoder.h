#pragma once
// BMP files read into portable pixels: 1, 4 and 8 bits with their palettes, 16 and 32 bits
// with the default layout or their own bit masks, 24 bits; rows from the bottom or, with a
// negative height, from the top; the 12-, 40-, 52-, 56-, 108- and 124-byte headers.

#include <cstdint>
#include <span>

#include "draw/bitmap_maker.h"

namespace quill {

// The pixel bytes taken are the header's image size, or one padded row per line when that is
// 0, never more than the picture holds. False, with `image` left empty, for a compressed or
// unknown format, a size beyond the image limits, or a header that points outside the bytes.
bool DecodeBmp(std::span<const std::uint8_t> bytes, PixelImage& image);

// The size a BMP's header claims, read without decoding a pixel; false when there is no
// header we read.
bool ReadBmpSize(std::span<const std::uint8_t> bytes, std::int64_t& width, std::int64_t& height);

}  // namespace quill
