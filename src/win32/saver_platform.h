#pragma once
// What the saver process reads figures and its shared state through under Windows: the
// figures built into the module, Cairo bitmaps, the OLE JPEG decoder, the figure folder found
// through the registry, and the "TryAudio" setting.

#include "win32/windows_api.h"

#include <memory>
#include <string>

#include "draw/cairo_bitmap_maker.h"
#include "draw/jpeg_decoder.h"
#include "library/package_loader.h"
#include "performance/shared_state.h"
#include "win32/ansi_folder_lister.h"
#include "win32/registry_store.h"
#include "win32/resource_figures.h"

namespace quill {

inline constexpr const char* kTryAudioValue = "TryAudio";

class SaverPlatform final : public SharedSetup {
 public:
  // saverKey: where the saver's own values are (SaverKey).
  SaverPlatform(HMODULE module, std::string saverKey);
  const FigureServices& Services() const { return services_; }

  bool ReadTryAudio() override;
  // The figure folder beside the editor or beside this program, else the built-in figures.
  void FillCatalogue(Catalogue& catalogue) override;

 private:
  HMODULE module_;
  std::string saverKey_;
  ResourceFigures builtins_;
  CairoBitmapMaker bitmaps_;
  std::unique_ptr<JpegDecoder> jpeg_;
  FigureServices services_;
  AnsiFolderLister lister_;
  RegistryStore registry_;
};

}  // namespace quill
