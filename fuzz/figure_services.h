#pragma once
// What the loader reads figures through in a fuzz target, as the programs have it: the
// embedded built-in figures, pictures as Cairo images and the platform's JPEG decoder, made
// afresh for each input.

#include <memory>

#include "draw/cairo_bitmap_maker.h"
#include "library/package_loader.h"
#include "platform/builtin_figures.h"

struct FuzzFigureServices {
  quill::EmbeddedFigures builtins;
  quill::CairoBitmapMaker maker;
  std::unique_ptr<quill::JpegDecoder> jpeg = quill::MakePlatformJpegDecoder();
  quill::FigureServices services{builtins, maker, *jpeg};
};
