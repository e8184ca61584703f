#include "x11/cairo_surface.h"

#include <algorithm>
#include <cmath>

#include "x11/cairo_bitmap_maker.h"
#include "x11/windows1252_text.h"

namespace quill {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr int kDefaultFontHeight = 16;
constexpr double kTolerance = 0.5;

void SetColour(cairo_t* cr, Colour c) {
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                       ((c >> 16) & 0xFF) / 255.0);
}

// Each line of the text up to "\r\n", in order.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  std::size_t start = 0;
  for (int index = 0;; ++index) {
    const std::size_t stop = text.find("\r\n", start);
    const std::size_t end = stop == std::string_view::npos ? text.size() : stop;
    visit(text.substr(start, end - start), index);
    if (stop == std::string_view::npos) return;
    start = stop + 2;
  }
}

// GDI's raster operations on a colour picture. OR, AND and XOR become addition,
// multiplication and difference, which give the same result wherever one side is black (and
// for AND, white) — the case of a picture drawn over its mask.
cairo_operator_t PictureOperator(RasterOp op) {
  switch (op) {
    case RasterOp::andSource:
      return CAIRO_OPERATOR_MULTIPLY;
    case RasterOp::orSource:
      return CAIRO_OPERATOR_ADD;
    case RasterOp::xorSource:
      return CAIRO_OPERATOR_DIFFERENCE;
    case RasterOp::copy:
      break;
  }
  return CAIRO_OPERATOR_SOURCE;
}

}  // namespace

CairoSurface::CairoSurface(cairo_surface_t* image)
    : image_(image),
      cr_(cairo_create(image)),
      face_(cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                       CAIRO_FONT_WEIGHT_BOLD)) {
  // Curves flattened to half a pixel: a quarter of the segments of Cairo's default, and no
  // difference to be seen.
  cairo_set_tolerance(cr_, kTolerance);
  blackBrush_ = Add(Object{Kind::brush, kBlack, 0, true});
  hollowBrush_ = Add(Object{Kind::hollowBrush, 0, 0, true});
  // What a fresh device context has selected.
  pen_ = Add(Object{Kind::pen, kBlack, 1, true});
  brush_ = Add(Object{Kind::brush, kWhite, 0, true});
  font_ = Add(Object{Kind::font, 0, kDefaultFontHeight, true});

  // The font's cell (ascent and descent) is the requested height, as a GDI font's is.
  constexpr double kProbeSize = 100;
  cairo_set_font_face(cr_, face_);
  cairo_set_font_size(cr_, kProbeSize);
  cairo_font_extents_t extents{};
  cairo_font_extents(cr_, &extents);
  const double cell = extents.ascent + extents.descent;
  if (cell > 0) {
    sizePerHeight_ = kProbeSize / cell;
    ascentPerHeight_ = extents.ascent / cell;
  }
}

CairoSurface::~CairoSurface() {
  cairo_destroy(cr_);
  cairo_font_face_destroy(face_);
}

void CairoSurface::Flush() { cairo_surface_flush(image_); }

SurfaceObject CairoSurface::Add(const Object& object) {
  if (!object.stock) ++live_;
  return objects_.Add(object);
}

SurfaceObject CairoSurface::CreateSolidBrush(Colour colour) {
  return Add(Object{Kind::brush, colour & 0xFFFFFF, 0});
}

SurfaceObject CairoSurface::CreatePen(int width, Colour colour) {
  return Add(Object{Kind::pen, colour & 0xFFFFFF, std::max(width, 1)});
}

SurfaceObject CairoSurface::CreateNullPen() { return Add(Object{Kind::nullPen, 0, 0}); }

SurfaceObject CairoSurface::CreateFont(const FontRequest& request) {
  // As GDI: a negative height asks for the letters' height, 0 for the default size.
  const int height = request.height == 0 ? kDefaultFontHeight : std::abs(request.height);
  return Add(Object{Kind::font, 0, height});
}

SurfaceObject CairoSurface::GetStockObject(StockObject which) {
  return which == StockObject::blackBrush ? blackBrush_ : hollowBrush_;
}

SurfaceObject CairoSurface::SelectObject(SurfaceObject id) {
  const Object* object = Find(id);
  if (!object) return 0;
  SurfaceObject* slot = &brush_;
  if (object->kind == Kind::pen || object->kind == Kind::nullPen) slot = &pen_;
  if (object->kind == Kind::font) slot = &font_;
  const SurfaceObject previous = *slot;
  *slot = id;
  return previous;
}

void CairoSurface::DeleteObject(SurfaceObject id) {
  Object* object = Find(id);
  if (!object || object->stock || id == pen_ || id == brush_ || id == font_) {
    ++failedDeletes_;
    return;
  }
  objects_.Free(id);
  --live_;
}

void CairoSurface::SetPolyFillMode(FillMode mode) { fillMode_ = mode; }

void CairoSurface::SetAdvancedGraphicsMode() { advanced_ = true; }

void CairoSurface::SetWorldTransform(const WorldTransform& t) {
  // As GDI, only in the advanced mode, and never a matrix that cannot be undone (Cairo would
  // stop drawing altogether).
  const double determinant =
      static_cast<double>(t.m11) * t.m22 - static_cast<double>(t.m12) * t.m21;
  if (!advanced_ || !std::isfinite(determinant) || determinant == 0 || !std::isfinite(t.dx) ||
      !std::isfinite(t.dy))
    return;
  transform_ = t;
}

void CairoSurface::Recover() {
  if (cairo_status(cr_) == CAIRO_STATUS_SUCCESS) return;
  cairo_destroy(cr_);
  cr_ = cairo_create(image_);
  cairo_set_tolerance(cr_, kTolerance);
}

void CairoSurface::UseTransform(bool forStroke) {
  Recover();
  cairo_identity_matrix(cr_);
  if (advanced_) {
    const WorldTransform& t = transform_;
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.m11, t.m12, t.m21, t.m22, t.dx, t.dy);
    cairo_set_matrix(cr_, &m);
  }
  if (forStroke) cairo_translate(cr_, 0.5, 0.5);
}

void CairoSurface::Stroke() {
  const Object& pen = Selected(pen_);
  if (pen.kind != Kind::pen) {
    cairo_new_path(cr_);
    return;
  }
  SetColour(cr_, pen.colour);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_set_line_width(cr_, pen.size);
  // A GDI pen of any width has round ends and joins.
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr_);
}

void CairoSurface::Fill(bool keepPath) {
  const Object& brush = Selected(brush_);
  if (brush.kind == Kind::brush) {
    SetColour(cr_, brush.colour);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_set_fill_rule(
        cr_, fillMode_ == FillMode::alternate ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill_preserve(cr_);
  }
  if (!keepPath) cairo_new_path(cr_);
}

void CairoSurface::FillRect(const Rect& rect, SurfaceObject id) {
  const Object* brush = Find(id);
  if (!brush || brush->kind != Kind::brush) return;
  UseTransform(false);
  SetColour(cr_, brush->colour);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr_, rect.left, rect.top, rect.Width(), rect.Height());
  cairo_fill(cr_);
}

void CairoSurface::Line(int x1, int y1, int x2, int y2) {
  UseTransform(true);
  cairo_move_to(cr_, x1, y1);
  cairo_line_to(cr_, x2, y2);
  Stroke();
}

void CairoSurface::Polyline(const PixelPoint* points, int count) {
  if (count < 2) return;
  UseTransform(true);
  cairo_move_to(cr_, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) cairo_line_to(cr_, points[i].x, points[i].y);
  Stroke();
}

void CairoSurface::Polygon(const PixelPoint* points, int count) {
  if (count < 2) return;
  // The inside is filled to the points themselves, as GDI fills the pixels whose centres lie
  // inside; the outline runs through the pixels' centres.
  for (const bool outline : {false, true}) {
    UseTransform(outline);
    cairo_move_to(cr_, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) cairo_line_to(cr_, points[i].x, points[i].y);
    cairo_close_path(cr_);
    if (outline) {
      Stroke();
    } else {
      Fill(false);
    }
  }
}

void CairoSurface::Ellipse(const Rect& box) {
  // Through the centres of the pixels from left to right - 1, as GDI's box excludes its right
  // and bottom edges.
  const double rx = (std::abs(box.Width()) - 1) / 2.0;
  const double ry = (std::abs(box.Height()) - 1) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  UseTransform(false);
  cairo_save(cr_);
  cairo_translate(cr_, (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
  cairo_scale(cr_, rx, ry);
  cairo_new_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr_);
  cairo_restore(cr_);
  Fill(true);
  Stroke();
}

void CairoSurface::Arc(const Rect& box, int xStart, int yStart, int xEnd, int yEnd) {
  const double rx = (std::abs(box.Width()) - 1) / 2.0;
  const double ry = (std::abs(box.Height()) - 1) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  const double cx = (box.left + box.right) / 2.0;
  const double cy = (box.top + box.bottom) / 2.0;
  // The pixel centres of the radial points, on the unit circle the ellipse is scaled from.
  const double from = std::atan2((yStart + 0.5 - cy) / ry, (xStart + 0.5 - cx) / rx);
  double to = std::atan2((yEnd + 0.5 - cy) / ry, (xEnd + 0.5 - cx) / rx);
  if (to == from) to -= 2 * kPi;  // the same radial twice: the whole ellipse, as GDI
  UseTransform(false);
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_new_path(cr_);
  // Toward smaller angles with y downward: counter-clockwise on screen.
  cairo_arc_negative(cr_, 0, 0, 1, from, to);
  cairo_restore(cr_);
  Stroke();
}

void CairoSurface::StretchBitmap(const DrawingObject& object, const Rect& dest, RasterOp op) {
  const auto* bitmap = dynamic_cast<const CairoBitmap*>(&object);
  if (!bitmap || dest.Width() == 0 || dest.Height() == 0) return;
  UseTransform(false);
  cairo_translate(cr_, dest.left, dest.top);
  cairo_scale(cr_, static_cast<double>(dest.Width()) / bitmap->width,
              static_cast<double>(dest.Height()) / bitmap->height);
  if (!bitmap->IsMask()) {
    cairo_set_source(cr_, bitmap->picture);
    cairo_set_operator(cr_, PictureOperator(op));
    cairo_rectangle(cr_, 0, 0, bitmap->width, bitmap->height);
    cairo_fill(cr_);
    return;
  }
  // A mask is white where its bits are set and black where they are clear.
  const auto paint = [&](Colour colour, cairo_pattern_t* plane, cairo_operator_t how) {
    SetColour(cr_, colour);
    cairo_set_operator(cr_, how);
    cairo_mask(cr_, plane);
  };
  switch (op) {
    case RasterOp::copy:
      paint(kWhite, bitmap->setBits, CAIRO_OPERATOR_OVER);
      paint(kBlack, bitmap->clearBits, CAIRO_OPERATOR_OVER);
      break;
    case RasterOp::andSource:
      paint(kBlack, bitmap->clearBits, CAIRO_OPERATOR_OVER);
      break;
    case RasterOp::orSource:
      paint(kWhite, bitmap->setBits, CAIRO_OPERATOR_OVER);
      break;
    case RasterOp::xorSource:
      paint(kWhite, bitmap->setBits, CAIRO_OPERATOR_DIFFERENCE);
      break;
  }
}

const char* CairoSurface::Utf8(std::string_view line) {
  Windows1252ToUtf8(line, utf8_);
  return utf8_.c_str();
}

void CairoSurface::UseSelectedFont() {
  cairo_set_font_face(cr_, face_);
  cairo_set_font_size(cr_, Selected(font_).size * sizePerHeight_);
}

double CairoSurface::LineWidth(std::string_view line) {
  cairo_text_extents_t extents{};
  cairo_text_extents(cr_, Utf8(line), &extents);
  return extents.x_advance;
}

Rect CairoSurface::MeasureText(std::string_view text) {
  UseTransform(false);
  UseSelectedFont();
  double widest = 0;
  int lines = 0;
  ForEachLine(text, [&](std::string_view line, int) {
    widest = std::max(widest, LineWidth(line));
    ++lines;
  });
  return Rect{0, 0, static_cast<int>(std::ceil(widest)), lines * Selected(font_).size};
}

void CairoSurface::DrawText(std::string_view text, const Rect& box, TextAlign align) {
  UseTransform(false);
  UseSelectedFont();
  SetColour(cr_, textColour_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  const int height = Selected(font_).size;
  const double ascent = height * ascentPerHeight_;
  ForEachLine(text, [&](std::string_view line, int index) {
    const char* utf8 = Utf8(line);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr_, utf8, &extents);
    const double x = align == TextAlign::centre
                         ? std::floor((box.left + box.right - extents.x_advance) / 2)
                         : box.left;
    cairo_move_to(cr_, x, box.top + index * height + std::round(ascent));
    cairo_show_text(cr_, utf8);
  });
}

}  // namespace quill
