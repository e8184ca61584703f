#include "tool_platform.h"

#ifdef _WIN32
#include "win32/gdi_bitmap_maker.h"
#else
#include "draw/memory_bitmap_maker.h"
#endif

namespace quill::tool {

ToolPlatform::ToolPlatform()
#ifdef _WIN32
    : bitmaps_(std::make_unique<GdiBitmapMaker>()),
#else
    : bitmaps_(std::make_unique<MemoryBitmapMaker>()),
#endif
      jpeg_(MakePlatformJpegDecoder()) {
}

ToolPlatform::~ToolPlatform() = default;

}  // namespace quill::tool
