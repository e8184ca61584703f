#pragma once
// How everything is drawn into a back buffer: shapes and bitmaps by Cairo straight into the DIB
// section's pixels, text by GDI into the same pixels (Cairo told before and after). Both
// surfaces live as long as this object; the buffer must outlive it.

#include <cairo.h>

#include <optional>

#include "draw/cairo_surface.h"
#include "draw/null_surface.h"
#include "win32/back_buffer.h"
#include "win32/gdi_text.h"

namespace quill {

class BackBufferSurface {
 public:
  // A buffer that could not be made is drawn into by nothing.
  explicit BackBufferSurface(BackBuffer& buffer);
  ~BackBufferSurface();
  BackBufferSurface(const BackBufferSurface&) = delete;
  BackBufferSurface& operator=(const BackBufferSurface&) = delete;

  DrawingSurface& Surface() { return cairo_ ? static_cast<DrawingSurface&>(*cairo_) : none_; }
  // Drawing objects made through either surface and not yet deleted, and the deletes
  // either refused: a frame that releases what it made leaves both at 0.
  int LiveObjects() const;
  int FailedDeletes() const;

 private:
  GdiText text_;
  cairo_surface_t* image_ = nullptr;
  std::optional<CairoSurface> cairo_;
  NullSurface none_;
};

}  // namespace quill
