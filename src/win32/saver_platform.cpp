/*
 * Gathers the figure sources and settings access that a saver run needs, and fills the catalogue
 * from the figure folder with the built-in figures as the alternative.
 */
#include "win32/saver_platform.h"

#include "host/host_settings.h"
#include "library/catalogue.h"
#include "library/figure_folder.h"
#include "win32/module_instance.h"

#include <utility>

namespace quill {

// services_ is built from the members before it, so it must stay declared after them; the decoder
// is dereferenced here and must not be null.
SaverPlatform::SaverPlatform(HMODULE module, std::string saverKey)
    : module_(module),
      saverKey_(std::move(saverKey)),
      builtins_(module),
      jpeg_(MakePlatformJpegDecoder()),
      services_{builtins_, bitmaps_, *jpeg_} {}

bool SaverPlatform::ReadTryAudio() { return ReadSaverBool(saverKey_, kTryAudioValue, true); }

void SaverPlatform::FillCatalogue(Catalogue& catalogue) {
  FillCatalogueFromFolder(catalogue, FindFigureFolder(registry_, ModulePath(module_)), lister_,
                          builtins_);
}

}  // namespace quill
