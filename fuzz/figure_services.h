#pragma once
// What the loader reads figures through in a fuzz target: the embedded built-in figures,
// pictures in plain memory and the platform's JPEG decoder, made afresh for each input.

#include <memory>

#include "draw/memory_bitmap_maker.h"
#include "library/package_loader.h"
#include "platform/builtin_figures.h"

struct FuzzFigureServices {
  quill::EmbeddedFigures builtins;
  quill::MemoryBitmapMaker maker;
  std::unique_ptr<quill::JpegDecoder> jpeg = quill::MakePlatformJpegDecoder();
  quill::FigureServices services{builtins, maker, *jpeg};
};
