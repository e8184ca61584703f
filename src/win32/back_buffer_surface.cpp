#include "win32/back_buffer_surface.h"

namespace quill {
namespace {

PixelCanvas CanvasOf(BackBuffer& buffer) {
  return PixelCanvas{reinterpret_cast<std::uint32_t*>(buffer.Row(0)), buffer.Width(),
                     buffer.Height(), buffer.Stride() / 4};
}

// GDI may hold back drawing on a DIB section until it is flushed.
void FinishGdiDrawing() { ::GdiFlush(); }

}  // namespace

BackBufferSurface::BackBufferSurface(BackBuffer& buffer) : gdi_(buffer.Dc()) {
  if (buffer.Valid() && buffer.BitsPerPixel() == 32)
    raster_.emplace(gdi_, CanvasOf(buffer), &FinishGdiDrawing);
}

int BackBufferSurface::LiveObjects() const {
  return gdi_.LiveObjects() + (raster_ ? raster_->LiveObjects() : 0);
}

int BackBufferSurface::FailedDeletes() const {
  return gdi_.FailedDeletes() + (raster_ ? raster_->FailedDeletes() : 0);
}

}  // namespace quill
