/*
 * Builds the figure services for the saver process and fills the catalogue from the figure folder
 * or the built-in figures.
 */
#include "win32/saver_platform.h"

#include "host/host_settings.h"
#include "library/catalogue.h"
#include "library/figure_folder.h"
#include "win32/module_instance.h"

namespace quill {

// Members are initialised in declaration order: jpeg_ must stay declared before services_, which
// dereferences it.
SaverPlatform::SaverPlatform(HMODULE module)
    : module_(module),
      builtins_(module),
      jpeg_(MakePlatformJpegDecoder()),
      services_{builtins_, bitmaps_, *jpeg_} {}

bool SaverPlatform::ReadTryAudio() { return ReadSaverBool(kTryAudioValue, true); }

void SaverPlatform::FillCatalogue(Catalogue& catalogue) {
  FillCatalogueFromFolder(catalogue, FindFigureFolder(registry_, ModulePath(module_)), lister_,
                          builtins_);
}

}  // namespace quill
