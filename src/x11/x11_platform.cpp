/*
 * Holds the services that figures are loaded with and fills the catalogue from the candidate
 * folders, or from the built-in figures when those yield no pairs.
 */
#include "x11/x11_platform.h"

#include <cstdlib>

#include "library/catalogue.h"
#include "x11/figure_folders.h"

#ifndef QUILL_INSTALLED_FIGURES
#define QUILL_INSTALLED_FIGURES ""
#endif

namespace quill {

// services_ is built from builtins_, bitmaps_ and *jpeg_, so it must stay declared after them.
X11Platform::X11Platform(const ProgramOptions& options)
    : listen_(options.listen),
      commandLineFolder_(options.figures),
      jpeg_(MakePlatformJpegDecoder()),
      services_{builtins_, bitmaps_, *jpeg_} {}

void X11Platform::FillCatalogue(Catalogue& catalogue) {
  std::vector<FigurePair> pairs =
      FirstFiguresFound(FigureFolderCandidates(commandLineFolder_, std::getenv("XDG_DATA_HOME"),
                                               std::getenv("HOME"), QUILL_INSTALLED_FIGURES),
                        lister_, folder_);
  if (pairs.empty()) pairs = BuiltinFigurePairs(builtins_);
  SetCatalogueFigures(catalogue, std::move(pairs));
}

}  // namespace quill
