#pragma once
// The drawing surface over a Cairo image: anti-aliased lines, arcs and polygons, figure
// bitmaps with their masks, and bold sans-serif text. It keeps the state a GDI device context
// would (the selected pen, brush and font, the fill mode, the world transform, the text
// colour) and counts the objects it hands out, so a frame that leaks one shows in the tests.
// The image belongs to the caller.

#include <cairo.h>

#include <string>
#include <vector>

#include "draw/drawing_surface.h"
#include "draw/surface_object_table.h"

namespace quill {

class CairoSurface final : public DrawingSurface {
 public:
  explicit CairoSurface(cairo_surface_t* image);
  ~CairoSurface() override;
  CairoSurface(const CairoSurface&) = delete;
  CairoSurface& operator=(const CairoSurface&) = delete;

  // Pens, brushes and fonts made and not yet deleted.
  int LiveObjects() const { return live_; }
  // Deletions of a selected, stock, unknown or already deleted object; a correct caller makes
  // none.
  int FailedDeletes() const { return failedDeletes_; }
  // Pushes what was drawn into the image's pixels.
  void Flush();

  SurfaceObject CreateSolidBrush(Colour colour) override;
  SurfaceObject CreatePen(int width, Colour colour) override;
  SurfaceObject CreateNullPen() override;
  SurfaceObject CreateFont(const FontRequest& request) override;
  SurfaceObject GetStockObject(StockObject which) override;
  SurfaceObject SelectObject(SurfaceObject object) override;
  void DeleteObject(SurfaceObject object) override;

  void SetPolyFillMode(FillMode mode) override;
  void SetAdvancedGraphicsMode() override;
  void SetColourOnColourStretch() override {}  // bitmaps are always stretched pixel by pixel
  void SetWorldTransform(const WorldTransform& transform) override;
  void SetTransparentBackground() override {}  // text never paints a background here
  void SetTextColour(Colour colour) override { textColour_ = colour; }

  void FillRect(const Rect& rect, SurfaceObject brush) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Polyline(const PixelPoint* points, int count) override;
  void Polygon(const PixelPoint* points, int count) override;
  void Ellipse(const Rect& box) override;
  void Arc(const Rect& box, int xStart, int yStart, int xEnd, int yEnd) override;

  void BeginBitmapCopies() override {}
  void StretchBitmap(const DrawingObject& bitmap, const Rect& dest, RasterOp op) override;
  void EndBitmapCopies() override {}

  Rect MeasureText(std::string_view text) override;
  void DrawText(std::string_view text, const Rect& box, TextAlign align) override;

 private:
  enum class Kind { free, pen, nullPen, brush, hollowBrush, font };
  struct Object {
    Kind kind = Kind::free;
    Colour colour = 0;
    int size = 0;  // a pen's width, a font's height
    bool stock = false;
  };

  SurfaceObject Add(const Object& object);
  Object* Find(SurfaceObject id) { return objects_.Find(id); }
  const Object& Selected(SurfaceObject id) const { return *objects_.Find(id); }
  // The world transform when the advanced mode is on, else none; and the same shifted by half
  // a pixel, so that a one-pixel line at integer coordinates covers whole pixels.
  void UseTransform(bool forStroke);
  // Fill the current path with the selected brush, stroke it with the selected pen; either may
  // be none. Stroking ends the path.
  void Fill(bool keepPath);
  void Stroke();
  // Recovers from a state that Cairo refuses to draw in any more.
  void Recover();
  // The line's text as UTF-8 in a buffer kept between calls; the surface's font selected.
  const char* Utf8(std::string_view line);
  void UseSelectedFont();
  double LineWidth(std::string_view line);

  cairo_surface_t* image_;
  cairo_t* cr_;
  cairo_font_face_t* face_;
  double ascentPerHeight_ = 0.8;  // of the face at a font height of 1
  double sizePerHeight_ = 1.0;

  SurfaceObjectTable<Object> objects_;
  SurfaceObject blackBrush_ = 0, hollowBrush_ = 0;
  SurfaceObject pen_ = 0, brush_ = 0, font_ = 0;
  FillMode fillMode_ = FillMode::alternate;
  bool advanced_ = false;
  WorldTransform transform_;
  Colour textColour_ = 0;
  int live_ = 0;
  int failedDeletes_ = 0;
  std::string utf8_;
};

}  // namespace quill
