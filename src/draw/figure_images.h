#pragma once
// A figure package's images: decoding each member's bytes into a picture and its
// transparency mask.

#include "body/body.h"
#include "draw/bitmap_maker.h"
#include "draw/jpeg_decoder.h"

namespace quill {

// Replaces the bitmap's image and mask with those decoded from its raw bytes (a BMP when they
// start with "BM", else a JPEG). A bitmap that cannot be decoded keeps no image and size 0.
// Unless the name ends in "-nt", the picture's top-left colour is transparent: set in the
// mask and black in the image.
void DecodeFigureBitmap(FigureBitmap& bitmap, BitmapMaker& maker, JpegDecoder& jpeg);

}  // namespace quill
