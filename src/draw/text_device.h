#pragma once
// The platform's own text, written into the pixels a drawing surface draws into (GDI over the
// back buffer's DIB section): fonts, their text and nothing else, for a surface that leaves
// text to the platform.

#include <string_view>

#include "draw/drawing_surface.h"

namespace quill {

class TextDevice {
 public:
  virtual ~TextDevice() = default;
  // 0 when the platform makes no font.
  virtual SurfaceObject CreateFont(const FontRequest& request) = 0;
  // Returns the font selected before.
  virtual SurfaceObject SelectFont(SurfaceObject font) = 0;
  virtual void DeleteFont(SurfaceObject font) = 0;
  virtual void SetTransparentBackground() = 0;
  virtual void SetTextColour(Colour colour) = 0;
  // As the drawing surface's: lines broken only at "\r\n", drawn without clipping.
  virtual Rect MeasureText(std::string_view text) = 0;
  virtual void DrawText(std::string_view text, const Rect& box, TextAlign align) = 0;
  // Returns once everything drawn is in the pixels.
  virtual void Finish() = 0;
};

}  // namespace quill
