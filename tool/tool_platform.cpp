/*
 * Builds the tool's platform services, with the folder lister chosen at compile time: the ANSI one
 * on Windows, the portable one elsewhere.
 */
#include "tool_platform.h"

#include "draw/cairo_bitmap_maker.h"

#ifdef _WIN32
#include "win32/ansi_folder_lister.h"
#endif

namespace quill::tool {

ToolPlatform::ToolPlatform()
    : bitmaps_(std::make_unique<CairoBitmapMaker>()),
      jpeg_(MakePlatformJpegDecoder()),
#ifdef _WIN32
      lister_(std::make_unique<AnsiFolderLister>()) {
}
#else
      lister_(std::make_unique<PortableFolderLister>()) {
}
#endif

ToolPlatform::~ToolPlatform() = default;

}  // namespace quill::tool
