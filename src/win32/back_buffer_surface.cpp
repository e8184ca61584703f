#include "win32/back_buffer_surface.h"

namespace quill {
namespace {

// GDI may hold back drawing on a DIB section until it is flushed.
void FinishGdiDrawing() { ::GdiFlush(); }

}  // namespace

BackBufferSurface::BackBufferSurface(BackBuffer& buffer) : gdi_(buffer.Dc()) {
  if (!buffer.Valid()) return;
  // A 32-bit top-down DIB holds its pixels as Cairo's RGB24 does: blue, green, red, unused.
  image_ = cairo_image_surface_create_for_data(buffer.Row(0), CAIRO_FORMAT_RGB24, buffer.Width(),
                                               buffer.Height(), buffer.Stride());
  if (cairo_surface_status(image_) != CAIRO_STATUS_SUCCESS) return;
  cairo_.emplace(image_, &gdi_, &FinishGdiDrawing);
}

BackBufferSurface::~BackBufferSurface() {
  cairo_.reset();
  if (image_) cairo_surface_destroy(image_);
}

int BackBufferSurface::LiveObjects() const {
  return gdi_.LiveObjects() + (cairo_ ? cairo_->LiveObjects() : none_.LiveObjects());
}

int BackBufferSurface::FailedDeletes() const {
  return gdi_.FailedDeletes() + (cairo_ ? cairo_->FailedDeletes() : 0);
}

}  // namespace quill
