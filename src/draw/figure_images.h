#pragma once
// A figure package's images: decoding each member's bytes into a picture and its
// transparency mask, and the look-ups from the names that colours use to the indices that
// the renderer draws through.

#include "body/body.h"
#include "draw/bitmap_maker.h"
#include "draw/jpeg_decoder.h"

namespace quill {

// Replaces the bitmap's image and mask with those decoded from its raw bytes (a BMP when they
// start with "BM", else a JPEG). A bitmap that cannot be decoded keeps no image and size 0.
// Unless the name ends in "-nt", the picture's top-left colour is transparent: set in the
// mask and black in the image.
void DecodeFigureBitmap(FigureBitmap& bitmap, BitmapMaker& maker, JpegDecoder& jpeg);

// Sorts the bitmaps by name (byte order) and points the bitmap fills of shapes and effect
// keyframes at them, by name without regard to case; a missing name is reported.
void ResolveBitmapNames(Body& body);

// Points the effect colours of shapes and limbs at their effects, by name without regard to
// case, and starts each such colour where its effect starts; a missing name is reported.
void ResolveEffectNames(Body& body);

}  // namespace quill
