#pragma once
// A picture the tool draws figures into with the renderer the saver draws with: on Windows
// the saver's own back buffer (Cairo over a DIB section), natively a Cairo image of the same
// format. The render and dance commands draw through it.

#include <cstddef>
#include <cstdint>

#include "body/body.h"
#include "draw/drawing_surface.h"

#ifdef _WIN32
#include "win32/back_buffer.h"
#include "win32/back_buffer_surface.h"
#include "win32/windows_api.h"
#else
#include <cairo.h>

#include "draw/cairo_surface.h"
#endif

namespace quill::tool {

#ifdef _WIN32
class Picture {
 public:
  // Black; check Valid().
  Picture(int width, int height) : buffer_(width, height) {}
  bool Valid() const { return buffer_.Valid(); }
  // Draws through a surface made over the picture for this call, and flushes what it drew.
  template <typename Draw>
  bool DrawWith(Draw draw) {
    bool drawn;
    {
      BackBufferSurface surface(buffer_);
      drawn = draw(surface.Surface());
    }
    ::GdiFlush();
    return drawn;
  }
  // 0x00BBGGRR.
  Colour Pixel(int x, int y) const { return buffer_.StoredPixel(x, y); }

 private:
  BackBuffer buffer_;
};
#else
class Picture {
 public:
  Picture(int width, int height)
      : image_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)) {}
  ~Picture() { cairo_surface_destroy(image_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool Valid() const { return cairo_surface_status(image_) == CAIRO_STATUS_SUCCESS; }
  template <typename Draw>
  bool DrawWith(Draw draw) {
    bool drawn;
    {
      CairoSurface surface(image_);
      drawn = draw(surface);
    }
    cairo_surface_flush(image_);
    return drawn;
  }
  // Cairo's RGB24 is 0x00RRGGBB in a native word.
  Colour Pixel(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(image_) +
                               static_cast<std::size_t>(y) * cairo_image_surface_get_stride(image_);
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return MakeColour((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

 private:
  cairo_surface_t* image_;
};
#endif

}  // namespace quill::tool
