#include "win32/back_buffer_surface.h"

namespace quill {

BackBufferSurface::BackBufferSurface(BackBuffer& buffer) : text_(buffer.Dc()) {
  if (!buffer.Valid()) return;
  // A 32-bit top-down DIB holds its pixels as Cairo's RGB24 does: blue, green, red, unused.
  image_ = cairo_image_surface_create_for_data(buffer.Row(0), CAIRO_FORMAT_RGB24, buffer.Width(),
                                               buffer.Height(), buffer.Stride());
  if (cairo_surface_status(image_) != CAIRO_STATUS_SUCCESS) return;
  cairo_.emplace(image_, &text_);
}

BackBufferSurface::~BackBufferSurface() {
  cairo_.reset();
  if (image_) cairo_surface_destroy(image_);
}

int BackBufferSurface::LiveObjects() const {
  return text_.LiveObjects() + (cairo_ ? cairo_->LiveObjects() : none_.LiveObjects());
}

int BackBufferSurface::FailedDeletes() const {
  return text_.FailedDeletes() + (cairo_ ? cairo_->FailedDeletes() : 0);
}

}  // namespace quill
