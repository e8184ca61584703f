#pragma once
// A figure package's images: decoding each member's bytes into a picture and its
// transparency mask.

#include <cstdint>

#include "body/body.h"
#include "draw/bitmap_maker.h"
#include "draw/jpeg_decoder.h"

namespace quill {

// Replaces the bitmap's image and mask with those decoded from its raw bytes (a BMP when they
// start with "BM", else a JPEG). A bitmap that cannot be decoded keeps no image and size 0.
// Unless the name ends in "-nt", the picture's top-left colour is transparent: set in the
// mask and black in the image.
void DecodeFigureBitmap(FigureBitmap& bitmap, BitmapMaker& maker, JpegDecoder& jpeg);

// The pixels that the raw bytes' header claims, read before anything is decoded; 0 when no
// header can be read or the size is beyond the image limits (decoding will then fail too).
std::int64_t ClaimedPixels(const FigureBitmap& bitmap);

}  // namespace quill
