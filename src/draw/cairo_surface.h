#pragma once
// The drawing surface of both builds: anti-aliased fills, lines, outlines, ellipses and arcs,
// figure bitmaps with their masks and raster operations, over a Cairo image the caller owns (the
// back buffer's DIB section on Windows, a monitor's part of the window picture on Linux). It keeps
// the state a GDI device context would (the selected pen, brush and font, the fill mode, the world
// transform, the text colour) and counts the objects it hands out, so a frame that leaks one shows
// in the tests.
//
// Shapes keep the integer pixel geometry of GDI: a fill covers the pixels whose centres lie
// inside, a pen of width 0 or 1 covers one whole pixel across along the axes and a wider pen
// exactly its width, and only the edges are smooth. Every path is cut to the picture (grown by
// the pen) before Cairo sees it, so coordinates anywhere in the int range cost no more than the
// picture's pixels. Lines, outlines, circles and their arcs are not Cairo's: they are written into
// the image's pixels directly, at a fraction of the cost of Cairo rasterising them (see
// draw/stroke_mask.h), which is why the image must be an image surface.
//
// Text is Cairo's own, or, given a text device, the platform's, written into the same pixels
// (GDI over the DIB section).

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "draw/clipped_path.h"
#include "draw/drawing_surface.h"
#include "draw/stroke_mask.h"
#include "draw/surface_object_table.h"
#include "draw/text_device.h"

namespace quill {

class CairoSurface final : public DrawingSurface {
 public:
  // The pen drawn for wider ones: far wider than any picture, and within what Cairo's
  // fixed-point coordinates hold once added to them.
  static constexpr int kMaxPenWidth = 1 << 16;
  // Circles and arcs with a larger radius are flattened here into at most kMaxCurvePoints
  // points, as Cairo would make one of hundreds of thousands.
  static constexpr double kMaxCurveRadius = 1 << 16;
  static constexpr int kMaxCurvePoints = 2048;

  explicit CairoSurface(cairo_surface_t* image, TextDevice* textDevice = nullptr);
  ~CairoSurface() override;
  CairoSurface(const CairoSurface&) = delete;
  CairoSurface& operator=(const CairoSurface&) = delete;

  // Pens, brushes and fonts made and not yet deleted (a text device counts its own fonts).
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
  void SetTransparentBackground() override;
  void SetTextColour(Colour colour) override;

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
    int size = 0;              // a pen's width, a font's height
    bool stock = false;        // never deleted, never counted
    SurfaceObject device = 0;  // a font of the text device
  };
  // An ellipse's centre and radii in the coordinates of the drawing calls.
  struct EllipseGeometry {
    double cx, cy, rx, ry;
  };

  SurfaceObject Add(const Object& object);
  Object* Find(SurfaceObject id) { return objects_.Find(id); }
  const Object& Selected(SurfaceObject id) const { return *objects_.Find(id); }
  // The id standing for one of the text device's fonts, added the first time it is seen.
  SurfaceObject DeviceFont(SurfaceObject font);
  bool Transformed() const;
  // The point of the drawing calls' coordinates in the image's.
  PathPoint Device(double x, double y) const;
  // Recovers from a state that Cairo refuses to draw in any more.
  void Recover();
  // The selected pen's width as drawn, 0 for none.
  int PenWidth() const;
  // The image grown by a margin on every side.
  ClipBox Grown(double margin) const;

  // Paths in the image's coordinates, cut to it first. An outline runs through the pixels'
  // centres: a pen of odd width is moved by half a pixel so that it covers whole pixels.
  void FillPath(const PathPoint* points, int count);
  void StrokePath(const PathPoint* points, int count, bool closed);
  // Draws what `add` gives the stroke mask, in the colour, into the image's pixels directly:
  // what Cairo holds back goes first, and it is told which pixels changed afterwards. Gives
  // what `add` returns (false: it drew nothing).
  template <typename Add>
  bool Blend(Colour colour, bool onePiece, Add add) {
    cairo_surface_flush(image_);
    stroke_.Begin(pixels_, stride_, colour, onePiece);
    const bool drawn = add();
    const Rect changed = stroke_.Finish();
    if (changed.Width() > 0)
      cairo_surface_mark_dirty_rectangle(image_, changed.left, changed.top, changed.Width(),
                                         changed.Height());
    return drawn;
  }
  // Strokes the path Cairo holds (a curve) with the selected pen.
  void StrokeWithPen();
  // Points along an ellipse from angle `from` toward `to`, in the drawing calls' coordinates,
  // as many as its size needs and at most kMaxCurvePoints.
  void Flatten(const EllipseGeometry& e, double from, double to);
  // Whether Cairo may trace the ellipse itself: no transform, and a radius it flattens cheaply.
  bool CairoTraces(const EllipseGeometry& e) const;
  // Whether an ellipse's box, grown by the pen, misses the image entirely.
  bool Misses(const EllipseGeometry& e, double margin) const;
  void TraceEllipse(const EllipseGeometry& e, double from, double to, bool closed);
  // Cairo's own text: the line as UTF-8 in a buffer kept between calls, the selected font.
  const char* Utf8(std::string_view line);
  void UseSelectedFont();
  double LineWidth(std::string_view line);

  cairo_surface_t* image_;
  cairo_t* cr_;
  cairo_font_face_t* face_;
  int width_ = 0;
  int height_ = 0;
  TextDevice* textDevice_;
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
  std::vector<PathPoint> points_;  // a shape's points in the image's coordinates
  ClippedPath clipped_;
  // The image's pixels, which lines are blended into directly; null for any other surface.
  std::uint8_t* pixels_ = nullptr;
  int stride_ = 0;
  StrokeMask stroke_;
};

}  // namespace quill
