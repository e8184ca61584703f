#include "draw/cairo_surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "body/trig.h"
#include "draw/cairo_bitmap_maker.h"
#include "draw/windows1252_text.h"

namespace quill {
namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr int kDefaultFontHeight = 16;
// Curves flattened to half a pixel: a quarter of the segments of Cairo's default, and no
// difference to be seen.
constexpr double kTolerance = 0.5;
// What a smooth edge reaches beyond the geometry; paths are cut this far outside the image.
constexpr double kFringe = 2;
// A bitmap placed beyond this, from the image's corner, is not drawn: Cairo hands bitmaps to
// pixman with 16.16 fixed-point transforms.
constexpr double kMaxBitmapReach = 1 << 15;
// Text boxes beyond this are not drawn; no caption of a picture lies there.
constexpr int kMaxTextReach = 1 << 20;

void SetColour(cairo_t* cr, Colour c) {
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                       ((c >> 16) & 0xFF) / 255.0);
}

void StartDrawing(cairo_t* cr) {
  cairo_set_tolerance(cr, kTolerance);
  // A GDI pen of any width has round ends and joins.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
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

void AddPolygon(cairo_t* cr, const std::vector<PathPoint>& points) {
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
}

}  // namespace

CairoSurface::CairoSurface(cairo_surface_t* image, TextDevice* textDevice)
    : image_(image),
      cr_(cairo_create(image)),
      face_(textDevice ? nullptr
                       : cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                                    CAIRO_FONT_WEIGHT_BOLD)),
      textDevice_(textDevice) {
  StartDrawing(cr_);
  // What a fresh context may draw on is the whole surface: an image, or a part of one.
  double left = 0, top = 0, right = 0, bottom = 0;
  cairo_clip_extents(cr_, &left, &top, &right, &bottom);
  width_ = static_cast<int>(right - left);
  height_ = static_cast<int>(bottom - top);
  pixels_ = cairo_image_surface_get_data(image);
  stride_ = cairo_image_surface_get_stride(image);
  if (pixels_)
    stroke_.Resize(cairo_image_surface_get_width(image), cairo_image_surface_get_height(image));
  points_.reserve(kMaxCurvePoints + 1);
  blackBrush_ = Add(Object{Kind::brush, kBlack, 0, true});
  hollowBrush_ = Add(Object{Kind::hollowBrush, 0, 0, true});
  // What a fresh device context has selected.
  pen_ = Add(Object{Kind::pen, kBlack, 1, true});
  brush_ = Add(Object{Kind::brush, kWhite, 0, true});
  font_ = Add(Object{Kind::font, 0, kDefaultFontHeight, true});
  if (!face_) return;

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
  if (face_) cairo_font_face_destroy(face_);
}

void CairoSurface::Flush() { cairo_surface_flush(image_); }

SurfaceObject CairoSurface::Add(const Object& object) {
  if (!object.stock && object.device == 0) ++live_;
  return objects_.Add(object);
}

SurfaceObject CairoSurface::DeviceFont(SurfaceObject font) {
  if (font == 0) return 0;
  const SurfaceObject known =
      objects_.FindIf([&](const Object& o) { return o.kind == Kind::font && o.device == font; });
  return known ? known : objects_.Add(Object{Kind::font, 0, 0, true, font});
}

SurfaceObject CairoSurface::CreateSolidBrush(Colour colour) {
  return Add(Object{Kind::brush, colour & 0xFFFFFF, 0});
}

SurfaceObject CairoSurface::CreatePen(int width, Colour colour) {
  return Add(Object{Kind::pen, colour & 0xFFFFFF, std::clamp(width, 1, kMaxPenWidth)});
}

SurfaceObject CairoSurface::CreateNullPen() { return Add(Object{Kind::nullPen, 0, 0}); }

SurfaceObject CairoSurface::CreateFont(const FontRequest& request) {
  // As GDI: a negative height asks for the letters' height, 0 for the default size.
  const int height = request.height == 0 ? kDefaultFontHeight : std::abs(request.height);
  if (!textDevice_) return Add(Object{Kind::font, 0, height});
  const SurfaceObject font = textDevice_->CreateFont(request);
  return font == 0 ? 0 : Add(Object{Kind::font, 0, height, false, font});
}

SurfaceObject CairoSurface::GetStockObject(StockObject which) {
  return which == StockObject::blackBrush ? blackBrush_ : hollowBrush_;
}

SurfaceObject CairoSurface::SelectObject(SurfaceObject id) {
  const Object* object = Find(id);
  if (!object) return 0;
  if (object->kind == Kind::font && textDevice_) {
    const SurfaceObject previous = textDevice_->SelectFont(object->device);
    font_ = id;
    return DeviceFont(previous);
  }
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
  if (object->device) {
    textDevice_->DeleteFont(object->device);
  } else {
    --live_;
  }
  objects_.Free(id);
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

void CairoSurface::SetTransparentBackground() {
  if (textDevice_) textDevice_->SetTransparentBackground();  // Cairo's text has no background
}

void CairoSurface::SetTextColour(Colour colour) {
  textColour_ = colour;
  if (textDevice_) textDevice_->SetTextColour(colour);
}

bool CairoSurface::Transformed() const { return advanced_ && !(transform_ == WorldTransform{}); }

PathPoint CairoSurface::Device(double x, double y) const {
  if (!Transformed()) return PathPoint{x, y};
  const WorldTransform& m = transform_;
  return PathPoint{m.m11 * x + m.m21 * y + m.dx, m.m12 * x + m.m22 * y + m.dy};
}

void CairoSurface::Recover() {
  if (cairo_status(cr_) == CAIRO_STATUS_SUCCESS) return;
  cairo_destroy(cr_);
  cr_ = cairo_create(image_);
  StartDrawing(cr_);
}

int CairoSurface::PenWidth() const {
  const Object& pen = Selected(pen_);
  return pen.kind == Kind::pen ? pen.size : 0;
}

ClipBox CairoSurface::Grown(double margin) const {
  return ClipBox{-margin, -margin, width_ + margin, height_ + margin};
}

void CairoSurface::FillPath(const PathPoint* points, int count) {
  const Object& brush = Selected(brush_);
  if (brush.kind != Kind::brush) return;
  if (!AllUsable(points, count)) return;
  const std::vector<PathPoint>& inside = clipped_.Fill(points, count, Grown(kFringe));
  if (inside.size() < 3) return;
  // Convex, as most figures' shapes are, it is filled as a disc is; whatever its fill rule, it
  // covers its inside once.
  if (pixels_ && Blend(brush.colour, true, [&] {
        return stroke_.AddConvexPolygon(inside.data(), static_cast<int>(inside.size()));
      }))
    return;
  Recover();
  AddPolygon(cr_, inside);
  SetColour(cr_, brush.colour);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_set_fill_rule(
      cr_, fillMode_ == FillMode::alternate ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr_);
}

void CairoSurface::StrokeWithPen() {
  const Object& pen = Selected(pen_);
  SetColour(cr_, pen.colour);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_set_line_width(cr_, pen.size);
  cairo_stroke(cr_);
}

void CairoSurface::StrokePath(const PathPoint* points, int count, bool closed) {
  const int width = PenWidth();
  if (width == 0 || count < 2 || !pixels_ || !AllUsable(points, count)) return;
  // Beyond half the pen and the smooth edge, nothing of the outline shows in the image.
  const ClipBox box = Grown(width / 2.0 + kFringe);
  const double shift = width % 2 == 1 ? 0.5 : 0;
  const int segments = closed ? count : count - 1;
  Blend(Selected(pen_).colour, segments == 1, [&] {
    for (int i = 0; i < segments; ++i) {
      PathPoint a = points[i], b = points[(i + 1) % count];
      if (!ClippedPath::Segment(a, b, box)) continue;
      stroke_.AddSegment(PathPoint{a.x + shift, a.y + shift}, PathPoint{b.x + shift, b.y + shift},
                         width / 2.0);
    }
    return true;
  });
}

void CairoSurface::FillRect(const Rect& rect, SurfaceObject id) {
  const Object* brush = Find(id);
  if (!brush || brush->kind != Kind::brush) return;
  const double left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
  const double top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  Recover();
  if (Transformed()) {
    const PathPoint corners[] = {Device(left, top), Device(right, top), Device(right, bottom),
                                 Device(left, bottom)};
    if (!AllUsable(corners, 4)) return;
    const std::vector<PathPoint>& inside = clipped_.Fill(corners, 4, Grown(kFringe));
    if (inside.size() < 3) return;
    AddPolygon(cr_, inside);
  } else {
    // Whole pixels: the rectangle cut to the image.
    const double l = std::clamp(left, 0.0, static_cast<double>(width_));
    const double r = std::clamp(right, 0.0, static_cast<double>(width_));
    const double t = std::clamp(top, 0.0, static_cast<double>(height_));
    const double b = std::clamp(bottom, 0.0, static_cast<double>(height_));
    if (l >= r || t >= b) return;
    cairo_rectangle(cr_, l, t, r - l, b - t);
  }
  SetColour(cr_, brush->colour);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_fill(cr_);
}

void CairoSurface::Line(int x1, int y1, int x2, int y2) {
  const PathPoint ends[] = {Device(x1, y1), Device(x2, y2)};
  StrokePath(ends, 2, false);
}

void CairoSurface::Polyline(const PixelPoint* points, int count) {
  if (count < 2) return;
  points_.clear();
  for (int i = 0; i < count; ++i) points_.push_back(Device(points[i].x, points[i].y));
  StrokePath(points_.data(), count, false);
}

void CairoSurface::Polygon(const PixelPoint* points, int count) {
  if (count < 2) return;
  points_.clear();
  for (int i = 0; i < count; ++i) points_.push_back(Device(points[i].x, points[i].y));
  // The inside is filled to the points themselves, as GDI fills the pixels whose centres lie
  // inside; the outline runs through the pixels' centres.
  FillPath(points_.data(), count);
  StrokePath(points_.data(), count, true);
}

bool CairoSurface::CairoTraces(const EllipseGeometry& e) const {
  return !Transformed() && std::max(e.rx, e.ry) <= kMaxCurveRadius;
}

bool CairoSurface::Misses(const EllipseGeometry& e, double margin) const {
  const double xs[] = {e.cx - e.rx - margin, e.cx + e.rx + margin};
  const double ys[] = {e.cy - e.ry - margin, e.cy + e.ry + margin};
  double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
  for (const double x : xs) {
    for (const double y : ys) {
      const PathPoint p = Device(x, y);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  }
  return !(right > 0 && left < width_ && bottom > 0 && top < height_);
}

void CairoSurface::TraceEllipse(const EllipseGeometry& e, double from, double to, bool closed) {
  // The unit circle scaled into the ellipse; the path keeps the image's coordinates once the
  // matrix is undone, and strokes are drawn with the pen's width in pixels.
  cairo_new_path(cr_);
  cairo_matrix_t m;
  cairo_matrix_init(&m, e.rx, 0, 0, e.ry, e.cx, e.cy);
  cairo_set_matrix(cr_, &m);
  if (closed) {
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
  } else {
    // Toward smaller angles with y downward: counter-clockwise on screen.
    cairo_arc_negative(cr_, 0, 0, 1, from, to);
  }
  cairo_identity_matrix(cr_);
}

void CairoSurface::Flatten(const EllipseGeometry& e, double from, double to) {
  // Chords within about half a pixel of the curve for any radius Cairo would trace; beyond
  // that the far-off curve is left coarser.
  double scale = 1;
  if (Transformed()) {
    const WorldTransform& m = transform_;
    scale = std::max(Hypot(m.m11, m.m12), Hypot(m.m21, m.m22));
  }
  const double radius = std::max(e.rx, e.ry) * scale;
  const double sweep = std::fabs(to - from) / (2 * std::numbers::pi);
  const double wanted = std::ceil(sweep * std::numbers::pi * std::sqrt(std::max(radius, 1.0)));
  const int steps = static_cast<int>(std::clamp(wanted, 4.0, static_cast<double>(kMaxCurvePoints)));
  points_.clear();
  for (int i = 0; i <= steps; ++i) {
    const double a = from + (to - from) * i / steps;
    const SineCosine turn = SinCos(a);
    points_.push_back(Device(e.cx + e.rx * turn.cos, e.cy + e.ry * turn.sin));
  }
}

void CairoSurface::Ellipse(const Rect& box) {
  // Through the centres of the pixels from left to right - 1, as GDI's box excludes its right
  // and bottom edges.
  const EllipseGeometry e{(box.left + static_cast<double>(box.right)) / 2,
                          (box.top + static_cast<double>(box.bottom)) / 2,
                          (std::fabs(static_cast<double>(box.right) - box.left) - 1) / 2,
                          (std::fabs(static_cast<double>(box.bottom) - box.top) - 1) / 2};
  if (e.rx <= 0 || e.ry <= 0 || Misses(e, PenWidth() / 2.0 + kFringe)) return;
  if (!CairoTraces(e)) {
    Flatten(e, 0, 2 * std::numbers::pi);
    const int count = static_cast<int>(points_.size()) - 1;  // the last is the first again
    FillPath(points_.data(), count);
    StrokePath(points_.data(), count, true);
    return;
  }
  const Object& brush = Selected(brush_);
  const int width = PenWidth();
  if (e.rx == e.ry && pixels_) {
    // A circle's inside is a disc and its outline a ring of the pen's width about it, blended
    // in as lines are.
    if (brush.kind == Kind::brush)
      Blend(brush.colour, true, [&] {
        stroke_.AddDisc(PathPoint{e.cx, e.cy}, e.rx);
        return true;
      });
    if (width > 0)
      Blend(Selected(pen_).colour, true, [&] {
        stroke_.AddRing(PathPoint{e.cx, e.cy}, e.rx, width / 2.0);
        return true;
      });
    return;
  }
  Recover();
  TraceEllipse(e, 0, 0, true);
  if (brush.kind == Kind::brush) {
    SetColour(cr_, brush.colour);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_fill_preserve(cr_);
  }
  if (width > 0) {
    StrokeWithPen();
  } else {
    cairo_new_path(cr_);
  }
}

void CairoSurface::Arc(const Rect& box, int xStart, int yStart, int xEnd, int yEnd) {
  const EllipseGeometry e{(box.left + static_cast<double>(box.right)) / 2,
                          (box.top + static_cast<double>(box.bottom)) / 2,
                          (std::fabs(static_cast<double>(box.right) - box.left) - 1) / 2,
                          (std::fabs(static_cast<double>(box.bottom) - box.top) - 1) / 2};
  if (e.rx <= 0 || e.ry <= 0 || PenWidth() == 0 || Misses(e, PenWidth() / 2.0 + kFringe)) return;
  // The pixel centres of the radial points, on the unit circle the ellipse is scaled from.
  const double from = Atan2((yStart + 0.5 - e.cy) / e.ry, (xStart + 0.5 - e.cx) / e.rx);
  double to = Atan2((yEnd + 0.5 - e.cy) / e.ry, (xEnd + 0.5 - e.cx) / e.rx);
  if (to == from) to -= 2 * std::numbers::pi;  // the same radial twice: the whole ellipse, as GDI
  if (!CairoTraces(e)) {
    if (to > from) to -= 2 * std::numbers::pi;
    Flatten(e, from, to);
    StrokePath(points_.data(), static_cast<int>(points_.size()), false);
    return;
  }
  if (e.rx == e.ry && pixels_) {
    // Toward smaller angles from `from` to `to` is the same arc as through larger ones from
    // `to`, by the part of a turn between them.
    const double sweep = from > to ? from - to : from - to + 2 * std::numbers::pi;
    Blend(Selected(pen_).colour, true, [&] {
      stroke_.AddArc(PathPoint{e.cx, e.cy}, e.rx, to, sweep, PenWidth() / 2.0);
      return true;
    });
    return;
  }
  Recover();
  TraceEllipse(e, from, to, false);
  StrokeWithPen();
}

void CairoSurface::StretchBitmap(const DrawingObject& object, const Rect& dest, RasterOp op) {
  const auto* bitmap = dynamic_cast<const CairoBitmap*>(&object);
  // In doubles: the corners may lie anywhere in the int range.
  const double width = static_cast<double>(dest.right) - dest.left;
  const double height = static_cast<double>(dest.bottom) - dest.top;
  if (!bitmap || width == 0 || height == 0) return;
  const PathPoint corners[] = {Device(dest.left, dest.top), Device(dest.right, dest.top),
                               Device(dest.left, dest.bottom), Device(dest.right, dest.bottom)};
  double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
  for (const PathPoint& p : corners) {
    if (!(std::fabs(p.x) <= kMaxBitmapReach && std::fabs(p.y) <= kMaxBitmapReach)) return;
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  if (!(right > 0 && left < width_ && bottom > 0 && top < height_)) return;
  Recover();
  if (Transformed()) {
    const WorldTransform& t = transform_;
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.m11, t.m12, t.m21, t.m22, t.dx, t.dy);
    cairo_set_matrix(cr_, &m);
  }
  cairo_translate(cr_, dest.left, dest.top);
  cairo_scale(cr_, width / bitmap->width, height / bitmap->height);
  if (!bitmap->IsMask()) {
    cairo_set_source(cr_, bitmap->picture);
    cairo_set_operator(cr_, PictureOperator(op));
    cairo_rectangle(cr_, 0, 0, bitmap->width, bitmap->height);
    cairo_fill(cr_);
    cairo_identity_matrix(cr_);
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
  cairo_identity_matrix(cr_);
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
  if (textDevice_) return textDevice_->MeasureText(text);
  Recover();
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
  if (std::abs(static_cast<double>(box.left)) > kMaxTextReach ||
      std::abs(static_cast<double>(box.top)) > kMaxTextReach ||
      std::abs(static_cast<double>(box.right)) > kMaxTextReach)
    return;
  if (textDevice_) {
    // The device writes the same pixels: what Cairo holds back goes first, and Cairo is told
    // that they changed afterwards.
    cairo_surface_flush(image_);
    textDevice_->DrawText(text, box, align);
    textDevice_->Finish();
    cairo_surface_mark_dirty(image_);
    return;
  }
  Recover();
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
    cairo_move_to(cr_, x, box.top + static_cast<double>(index) * height + std::round(ascent));
    cairo_show_text(cr_, utf8);
  });
}

}  // namespace quill
