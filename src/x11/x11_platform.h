#pragma once
// What the program reads figures and its shared state through on Linux: the figures compiled
// in, Cairo bitmaps, the libjpeg decoder, the figure folders tried in order, and whether to
// listen (the command line's choice, where Windows reads "TryAudio").

#include <memory>
#include <string>
#include <vector>

#include "draw/jpeg_decoder.h"
#include "library/package_loader.h"
#include "performance/shared_state.h"
#include "platform/builtin_figures.h"
#include "platform/folder_lister.h"
#include "draw/cairo_bitmap_maker.h"
#include "x11/program_options.h"

namespace quill {

class X11Platform final : public SharedSetup {
 public:
  explicit X11Platform(const ProgramOptions& options);
  const FigureServices& Services() const { return services_; }
  // The folder the figures came from; empty for the built-in ones. Known once the catalogue
  // is built.
  const std::string& FigureFolder() const { return folder_; }

  bool ReadTryAudio() override { return listen_; }
  void FillCatalogue(Catalogue& catalogue) override;

 private:
  // Which folder the figures came from, or why none did, on stderr.
  void Describe(const std::vector<std::string>& candidates, std::size_t found) const;

  bool listen_;
  bool verbose_;
  std::string commandLineFolder_;
  std::string folder_;
  EmbeddedFigures builtins_;
  CairoBitmapMaker bitmaps_;
  std::unique_ptr<JpegDecoder> jpeg_;
  FigureServices services_;
  PortableFolderLister lister_;
};

}  // namespace quill
