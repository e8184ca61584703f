/*
 * Copies portable pictures and masks into Cairo image surfaces, then wraps them in nearest-pixel
 * patterns owned by a CairoBitmap. Both makers check the pixel count first, because the row loops
 * index the vectors with no further bounds check. Each surface is flushed before its bytes are
 * written directly and marked dirty afterwards, so that Cairo does not work from stale contents.
 */
#include "draw/cairo_bitmap_maker.h"

#include <cstdint>
#include <cstring>

namespace quill {
namespace {

// Cairo reports failure through an error surface, not a null pointer, so the status is tested and
// the failed surface released before null is returned.
cairo_surface_t* MakeSurface(cairo_format_t format, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_destroy(surface);
  return nullptr;
}

// One alpha plane: opaque where the mask's bit equals `set`.
cairo_surface_t* MaskPlane(const MaskImage& mask, bool set) {
  cairo_surface_t* plane = MakeSurface(CAIRO_FORMAT_A8, mask.width, mask.height);
  if (!plane) return nullptr;
  cairo_surface_flush(plane);
  unsigned char* data = cairo_image_surface_get_data(plane);
  const int stride = cairo_image_surface_get_stride(plane);
  for (int y = 0; y < mask.height; ++y) {
    const std::uint8_t* bits = &mask.bits[static_cast<std::size_t>(y) * mask.width];
    // Rows are stepped by Cairo's stride, which may include padding: a plane 5 pixels wide has a
    // stride of 8, so row 2 starts at byte 16, not 10.
    unsigned char* row = data + static_cast<std::size_t>(y) * stride;
    // Any nonzero byte counts as set: bits 1, 0, 1 give FF 00 FF when set is true and 00 FF 00
    // when it is false.
    for (int x = 0; x < mask.width; ++x) row[x] = (bits[x] != 0) == set ? 0xFF : 0;
  }
  cairo_surface_mark_dirty(plane);
  return plane;
}

// The pattern holds its own reference to the surface.
cairo_pattern_t* NearestPattern(cairo_surface_t* surface) {
  if (!surface) return nullptr;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  // Gives up the caller's reference, so the surface now lives exactly as long as the pattern.
  cairo_surface_destroy(surface);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  return pattern;
}

}  // namespace

// Takes over the surface; within the initialisers' parentheses, picture is the parameter, not the
// member.
CairoBitmap::CairoBitmap(cairo_surface_t* picture, int width, int height)
    : picture(NearestPattern(picture)),
      setBits(nullptr),
      clearBits(nullptr),
      width(width),
      height(height) {}

CairoBitmap::CairoBitmap(cairo_surface_t* setBits, cairo_surface_t* clearBits, int width,
                         int height)
    : picture(nullptr),
      setBits(NearestPattern(setBits)),
      clearBits(NearestPattern(clearBits)),
      width(width),
      height(height) {}

CairoBitmap::~CairoBitmap() {
  // A picture has no planes and a mask no picture, hence the null test.
  for (cairo_pattern_t* pattern : {picture, setBits, clearBits})
    if (pattern) cairo_pattern_destroy(pattern);
}

std::unique_ptr<DrawingObject> CairoBitmapMaker::MakeImage(const PixelImage& image) {
  if (!PixelCountMatches(image.width, image.height, image.pixels.size())) return nullptr;
  cairo_surface_t* picture = MakeSurface(CAIRO_FORMAT_RGB24, image.width, image.height);
  if (!picture) return nullptr;
  cairo_surface_flush(picture);
  unsigned char* data = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  for (int y = 0; y < image.height; ++y) {
    const Colour* source = &image.pixels[static_cast<std::size_t>(y) * image.width];
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    // 0x00BBGGRR to Cairo's native 0x00RRGGBB.
    for (int x = 0; x < image.width; ++x) {
      const Colour c = source[x];
      // Red and blue trade places while green stays: 0x00112233 becomes 0x00332211.
      row[x] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
  }
  cairo_surface_mark_dirty(picture);
  return std::make_unique<CairoBitmap>(picture, image.width, image.height);
}

std::unique_ptr<DrawingObject> CairoBitmapMaker::MakeMask(const MaskImage& mask) {
  if (!PixelCountMatches(mask.width, mask.height, mask.bits.size())) return nullptr;
  cairo_surface_t* set = MaskPlane(mask, true);
  cairo_surface_t* clear = set ? MaskPlane(mask, false) : nullptr;
  if (!clear) {
    // No CairoBitmap owns the first plane yet, so it is released here when the second fails.
    if (set) cairo_surface_destroy(set);
    return nullptr;
  }
  return std::make_unique<CairoBitmap>(set, clear, mask.width, mask.height);
}

}  // namespace quill
