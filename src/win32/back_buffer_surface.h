#pragma once
// How everything is drawn into a 32-bit back buffer: rectangles, lines, outlines and fills
// are written into its pixels directly, text and bitmaps go through GDI. Both surfaces live
// as long as this object; the buffer must outlive it.

#include <optional>

#include "draw/raster_surface.h"
#include "win32/back_buffer.h"
#include "win32/gdi_surface.h"

namespace quill {

class BackBufferSurface {
 public:
  // A buffer of 24 bits, or one that could not be made, is drawn through GDI alone.
  explicit BackBufferSurface(BackBuffer& buffer);
  BackBufferSurface(const BackBufferSurface&) = delete;
  BackBufferSurface& operator=(const BackBufferSurface&) = delete;

  DrawingSurface& Surface() { return raster_ ? static_cast<DrawingSurface&>(*raster_) : gdi_; }
  // The GDI surface underneath, for what must be drawn through GDI alone.
  GdiSurface& Gdi() { return gdi_; }
  // Drawing objects made through either surface and not yet deleted, and the deletes
  // either refused: a frame that releases what it made leaves both at 0.
  int LiveObjects() const;
  int FailedDeletes() const;

 private:
  GdiSurface gdi_;
  std::optional<RasterSurface> raster_;
};

}  // namespace quill
