#pragma once
// The platform services the tool finds and loads figures with: the folder lister the saver
// uses, the built-in figure texts, the maker of image objects (Cairo's, so that figures can be
// drawn) and the JPEG decoder.

#include <memory>

#include "draw/bitmap_maker.h"
#include "draw/jpeg_decoder.h"
#include "library/package_loader.h"
#include "platform/builtin_figures.h"
#include "platform/folder_lister.h"

namespace quill::tool {

class ToolPlatform {
 public:
  ToolPlatform();
  ~ToolPlatform();
  FigureServices Services() { return FigureServices{builtins_, *bitmaps_, *jpeg_}; }
  FolderLister& Lister() { return *lister_; }
  BuiltinFigures& Builtins() { return builtins_; }

 private:
  EmbeddedFigures builtins_;
  std::unique_ptr<BitmapMaker> bitmaps_;
  std::unique_ptr<JpegDecoder> jpeg_;
  std::unique_ptr<FolderLister> lister_;
};

}  // namespace quill::tool
