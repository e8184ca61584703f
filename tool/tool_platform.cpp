/*
 * Chooses the bitmap maker and folder lister at build time, one pair for Windows and one for other
 * systems, while the JPEG decoder comes from the same factory call in both.
 */
#include "tool_platform.h"

#ifdef _WIN32
#include "win32/ansi_folder_lister.h"
#include "win32/gdi_bitmap_maker.h"
#else
#include "draw/memory_bitmap_maker.h"
#endif

namespace quill::tool {

ToolPlatform::ToolPlatform()
#ifdef _WIN32
    : bitmaps_(std::make_unique<GdiBitmapMaker>()),
      jpeg_(MakePlatformJpegDecoder()),
      lister_(std::make_unique<AnsiFolderLister>()){}
#else
    : bitmaps_(std::make_unique<MemoryBitmapMaker>()),
      jpeg_(MakePlatformJpegDecoder()),
      lister_(std::make_unique<PortableFolderLister>()) {
}
#endif

      ToolPlatform::~ToolPlatform() = default;

}  // namespace quill::tool
