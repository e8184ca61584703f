/*
 * Draws one posed figure into a rectangle of a DrawingSurface: the background first, then the
 * body's shapes in their stored order, so later shapes cover earlier ones. Each shape is sent down
 * one of three paths: the whole set of limbs, a circle with an optional picture, or a polygon
 * built from limb points. Figure units become pixels through one FigureMapping, and the pen cache,
 * the copying flag and the point list are shared by all shapes of the call. A colour or bitmap
 * index that cannot be used is recorded and drawing goes on, so the result tells whether the
 * figure was drawn without complaint, not whether anything was drawn.
 */
#include "draw/figure_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "body/trig.h"
#include "draw/figure_mapping.h"
#include "draw/limb_points.h"
#include "draw/pen_cache.h"

namespace quill {

namespace {

constexpr Colour kWhite = 0xFFFFFF;

// The kinds a plain brush can paint. ctNone and ctBitmap are not among them, so callers must tell
// those two apart themselves.
bool IsSolidFill(ColourKind kind) { return kind == ctDefault || kind == ctRGB; }
Colour FillColour(const ColourSpec& colour) {
  return colour.shownKind == ctDefault ? kWhite : colour.rgb;
}

// The state of one DrawFigure call. Outside the few calls that select a null pen or a fill
// brush for one shape, the selected pen is always the pen cache's current one, so a pen the
// cache deletes is never selected and an unchanged pen never needs selecting again.
class FigureRenderer {
 public:
  // Surface, body and point list are held by reference and must outlive the object. errorText may
  // be null.
  FigureRenderer(DrawingSurface& surface, const Rect& box, const Body& body, std::string* errorText,
                 PointList& points)
      : surface_(surface),
        box_(box),
        body_(body),
        mapping_(box, body.anchorOffset),
        limbCount_(std::min(body.nlimbs, static_cast<int>(body.limbs.size()))),
        pens_(surface),
        points_(points),
        errorText_(errorText) {}

  bool Draw();

 private:
  void Problem(const char* message);
  bool ValidLimb(int index) const { return index >= 0 && index < limbCount_; }
  const FigureBitmap* BrushBitmap(const ColourSpec& brush) const;
  void UsePen(Colour colour, double width);

  void DrawLimbs();
  void DrawLimb(const Limb& limb);
  void DrawArcLimb(const Limb& limb, int x1, int y1);
  void DrawShape(const Shape& shape);
  bool IsCircleShape(const Shape& shape) const;
  void DrawCircleShape(const Shape& shape, const Limb& circle);
  void DrawBitmap(const FigureBitmap& bitmap, Rect box, double angle);
  void DrawPolygonShape(const Shape& shape);
  void BuildOutline(const Shape& shape);

  DrawingSurface& surface_;
  const Rect box_;
  const Body& body_;
  const FigureMapping mapping_;
  // The smaller of the declared count and the limbs really stored: a body that declares 12 but
  // holds 8 gives 8, so indices below this stay inside the vector.
  const int limbCount_;
  PenCache pens_;
  PointList& points_;
  std::string* errorText_;
  bool ok_ = true;
  // Set by the first picture drawn, so a figure without pictures never begins bitmap copies and
  // one with several begins them once. Draw ends them.
  bool copying_ = false;
};

bool FigureRenderer::Draw() {
  // Limb 0 is not drawn as a line; its colour is the background. A body with no limbs gets colour
  // 0, black.
  const Colour background = body_.limbs.empty() ? 0 : body_.limbs[0].col.rgb;
  const SurfaceObject backgroundBrush = surface_.CreateSolidBrush(background);
  pens_.Use(-1, -1, -1, 0);
  const SurfaceObject savedBrush = surface_.SelectObject(backgroundBrush);
  const SurfaceObject savedPen = surface_.SelectObject(pens_.Current());
  surface_.SetAdvancedGraphicsMode();
  surface_.SetColourOnColourStretch();
  surface_.FillRect(box_, backgroundBrush);

  for (const Shape& shape : body_.shapes) DrawShape(shape);

  // The caller's brush and pen go back in before the background brush is deleted and the pen cache
  // released, because GDI does not delete an object that is still selected.
  surface_.SelectObject(savedBrush);
  surface_.SelectObject(savedPen);
  surface_.DeleteObject(backgroundBrush);
  if (copying_) surface_.EndBitmapCopies();
  pens_.Release();
  return ok_;
}

// Does not stop the drawing. When several problems occur, the text keeps the last one, while the
// failed result stays.
void FigureRenderer::Problem(const char* message) {
  ok_ = false;
  if (errorText_ != nullptr) *errorText_ = message;
}

// Null means either that the brush is not a bitmap or that its index is out of range; DrawShape
// checks the kind as well to report only the second.
const FigureBitmap* FigureRenderer::BrushBitmap(const ColourSpec& brush) const {
  if (brush.shownKind != ctBitmap || brush.bitmapIndex < 0 ||
      brush.bitmapIndex >= static_cast<int>(body_.bitmaps.size())) {
    return nullptr;
  }
  return &body_.bitmaps[brush.bitmapIndex];
}

void FigureRenderer::UsePen(Colour colour, double width) {
  // Use returns true when the current pen has changed, and only then is it selected.
  if (pens_.Use(colour, width)) surface_.SelectObject(pens_.Current());
}

void FigureRenderer::DrawLimbs() {
  // The hollow brush keeps circle limbs from being filled, since Ellipse paints its inside with
  // the selected brush.
  surface_.SelectObject(surface_.GetStockObject(StockObject::hollowBrush));
  for (int i = 1; i < limbCount_; ++i) DrawLimb(body_.limbs[i]);
}

void FigureRenderer::DrawLimb(const Limb& limb) {
  const double width = mapping_.scale * limb.thickness;
  switch (limb.col.shownKind) {
    case ctNone:
      return;
    case ctDefault:
      UsePen(kWhite, width);
      break;
    case ctRGB:
      UsePen(limb.col.rgb, width);
      break;
    default:
      // An unexpected kind is reported, yet the limb is still drawn with its rgb value.
      Problem("line colour");
      UsePen(limb.col.rgb, width);
      break;
  }
  const int x1 = mapping_.X(limb.start.x);
  const int y1 = mapping_.Y(limb.start.y);
  switch (limb.kind) {
    case LimbKind::line:
    case LimbKind::spring:
      surface_.Line(x1, y1, mapping_.X(limb.end.x), mapping_.Y(limb.end.y));
      break;
    case LimbKind::circle: {
      const double radius = Hypot(limb.end.x - limb.start.x, limb.end.y - limb.start.y);
      // The radius is cut to whole pixels: 1.5 units at scale 9 is 13.5, so 13. The box is then
      // even about the centre.
      const int r = ToPixel(std::trunc(radius * mapping_.scale));
      surface_.Ellipse({x1 - r, y1 - r, x1 + r, y1 + r});
      break;
    }
    case LimbKind::arc:
      DrawArcLimb(limb, x1, y1);
      break;
  }
}

void FigureRenderer::DrawArcLimb(const Limb& limb, int x1, int y1) {
  const double r = mapping_.scale * limb.length;
  // Arc runs counter-clockwise on screen, toward smaller angles: start from the larger one.
  const double a = limb.a1 < 0 ? limb.baseAngle : limb.angle;
  // With y downward, angles grow clockwise on screen. A negative a1 means the limb swept down from
  // baseAngle to angle, so baseAngle is the start; otherwise the two swap.
  const double b = limb.a1 < 0 ? limb.angle : limb.baseAngle;
  const SineCosine turnA = SinCos(a);
  const SineCosine turnB = SinCos(b);
  const int xA = ToPixel(std::trunc(r * turnA.cos) + x1);
  const int yA = ToPixel(std::trunc(r * turnA.sin) + y1);
  const int xB = ToPixel(std::trunc(r * turnB.cos) + x1);
  const int yB = ToPixel(std::trunc(r * turnB.sin) + y1);
  const double dx = xB - xA;
  const double dy = yB - yA;
  // Ends under 10 pixels apart get a straight line: 6 across and 7 down gives 85, below 100, while
  // 6 and 8 gives 100 and stays an arc. The angle test keeps a nearly full turn, whose ends also
  // lie close, from shrinking to a dash.
  if (dx * dx + dy * dy < 100 && a - b < std::numbers::pi) {
    // Ends this close could make the arc come out as a whole circle.
    surface_.Line(xA, yA, xB, yB);
    return;
  }
  const Rect bounds{ToPixel(std::trunc(x1 - r)), ToPixel(std::trunc(y1 - r)),
                    ToPixel(std::trunc(x1 + r)), ToPixel(std::trunc(y1 + r))};
  surface_.Arc(bounds, xA, yA, xB, yB);
}

void FigureRenderer::DrawShape(const Shape& shape) {
  if (shape.isLimbs) {
    // The limbs are one entry among the shapes, so its place in the list decides which fills lie
    // under the lines and which over them.
    DrawLimbs();
    return;
  }
  surface_.SetPolyFillMode(shape.alternate ? FillMode::alternate : FillMode::winding);
  if (shape.brushColour.shownKind == ctBitmap && BrushBitmap(shape.brushColour) == nullptr) {
    Problem("bindex");
  }
  // The reader refuses such figures; a body built otherwise must still not be read past
  // its limbs.
  for (const ShapePoint& point : shape.points) {
    // One bad index drops the whole shape, before the circle test or the outline reads a limb
    // through it.
    if (!ValidLimb(point.limb)) return;
  }
  if (IsCircleShape(shape)) {
    DrawCircleShape(shape, body_.limbs[shape.points[0].limb]);
  } else {
    DrawPolygonShape(shape);
  }
}

bool FigureRenderer::IsCircleShape(const Shape& shape) const {
  // Two points on the same circle limb that differ in arcroot stand for the whole circle; other
  // shapes are drawn as polygons.
  return shape.points.size() == 2 && shape.points[0].limb == shape.points[1].limb &&
         shape.points[0].arcroot != shape.points[1].arcroot &&
         body_.limbs[shape.points[0].limb].kind == LimbKind::circle;
}

void FigureRenderer::DrawCircleShape(const Shape& shape, const Limb& circle) {
  const double r = Hypot(circle.end.x - circle.start.x, circle.end.y - circle.start.y);
  const Rect box{mapping_.X(circle.start.x - r), mapping_.Y(circle.start.y - r),
                 mapping_.X(circle.start.x + r), mapping_.Y(circle.start.y + r)};
  // The picture goes first so that the outline is drawn over it.
  if (const FigureBitmap* bitmap = BrushBitmap(shape.brushColour)) {
    DrawBitmap(*bitmap, box, circle.angle);
  }

  bool outline = false;
  switch (shape.lineColour.shownKind) {
    case ctNone:
      break;
    case ctRGB:
      outline = true;
      break;
    default:
      Problem("shape line colour");
      break;
  }
  const ColourKind fillKind = shape.brushColour.shownKind;
  const bool solid = IsSolidFill(fillKind);
  if (!solid && fillKind != ctNone && fillKind != ctBitmap) Problem("shape brush colour");
  if (!outline && !solid) return;  // nothing would show

  SurfaceObject nullPen = 0;
  if (outline) {
    UsePen(shape.lineColour.rgb, mapping_.scale * shape.lineThickness);
  } else {
    // Without an outline the cache's pen would still draw an edge, so a null pen takes its place
    // for this one ellipse.
    nullPen = surface_.CreateNullPen();
    surface_.SelectObject(nullPen);
  }
  const SurfaceObject brush = solid ? surface_.CreateSolidBrush(FillColour(shape.brushColour))
                                    : surface_.GetStockObject(StockObject::hollowBrush);
  const SurfaceObject savedBrush = surface_.SelectObject(brush);
  surface_.Ellipse(box);
  surface_.SelectObject(savedBrush);
  if (nullPen != 0) {
    // Puts the cache's pen back, which UsePen relies on when it skips selecting an unchanged pen.
    surface_.SelectObject(pens_.Current());
    surface_.DeleteObject(nullPen);
  }
  // Only a brush created here is deleted; the hollow one is a stock object.
  if (solid) surface_.DeleteObject(brush);
}

void FigureRenderer::DrawBitmap(const FigureBitmap& bitmap, Rect box, double angle) {
  if (bitmap.width <= 0 || bitmap.height <= 0 || (!bitmap.image && !bitmap.mask)) return;
  // Keep the picture's aspect inside the circle's box.
  const double aspect = static_cast<double>(bitmap.width) / bitmap.height;
  if (aspect > 1) {
    // A 200 x 100 picture in a box 100 pixels square has aspect 2, so t is 50 and the box runs
    // from 25 to 75 down. An odd t loses a pixel to the halving.
    const int t = ToPixel(std::trunc(box.Height() / aspect));
    const int mid = (box.top + box.bottom) / 2;
    box.top = mid - t / 2;
    box.bottom = mid + t / 2;
  } else if (aspect < 1) {
    const int t = ToPixel(std::trunc(box.Width() * aspect));
    const int mid = (box.left + box.right) / 2;
    box.left = mid - t / 2;
    box.right = mid + t / 2;
  }
  const int w = box.Width();
  const int h = box.Height();
  const float alpha = static_cast<float>(angle);
  const bool rotate = alpha != 0 && std::isfinite(alpha);
  if (rotate) {
    const float cx = static_cast<float>(box.left + w / 2);
    const float cy = static_cast<float>(box.top + h / 2);
    const SineCosine turn = SinCos(alpha);
    const float c = static_cast<float>(turn.cos);
    const float s = static_cast<float>(turn.sin);
    // Turns about the box's centre: the last two terms move (cx, cy) back onto itself. At a
    // quarter turn c is 0 and s is 1, so a point 10 pixels right of the centre lands 10 below it.
    surface_.SetWorldTransform({c, s, -s, c, cx - cx * c + cy * s, cy - cx * s - cy * c});
  }
  if (!copying_) {
    surface_.BeginBitmapCopies();
    copying_ = true;
  }
  const Rect dest{box.left, box.top, box.left + w, box.top + h};
  // The order matters: AND with the mask clears the picture's place and keeps the background
  // elsewhere, then OR adds the picture. An image without a mask is copied opaque.
  if (bitmap.mask) surface_.StretchBitmap(*bitmap.mask, dest, RasterOp::andSource);
  if (bitmap.image) {
    surface_.StretchBitmap(*bitmap.image, dest, bitmap.mask ? RasterOp::orSource : RasterOp::copy);
  }
  // Back to the identity, or later shapes would be turned too.
  if (rotate) surface_.SetWorldTransform({});
}

void FigureRenderer::BuildOutline(const Shape& shape) {
  points_.Clear();
  const std::size_t count = shape.points.size();
  for (std::size_t i = 0; i < count; ++i) {
    const ShapePoint& point = shape.points[i];
    const Limb& limb = body_.limbs[point.limb];
    if (TracesCurve(shape, i, body_.limbs)) {
      ArcPoints(points_, mapping_, limb, point.arcroot);
    } else {
      const Point2 p = LimbPoint(limb, 0, point.arcroot);
      points_.Add({mapping_.X(p.x), mapping_.Y(p.y)});
    }
  }
  // Repeats the first point so that Polyline closes the outline; a shape of two points stays open.
  if (count > 2) points_.Add(points_[0]);
}

void FigureRenderer::DrawPolygonShape(const Shape& shape) {
  BuildOutline(shape);
  // A triangle of straight sides holds four points, so 3 are filled. An empty outline gives -1,
  // and both the fill and the line are skipped.
  const int fillCount = points_.Count() - 1;  // the closing point is implied
  if (shape.brushColour.shownKind != ctNone) {
    if (!IsSolidFill(shape.brushColour.shownKind)) {
      // Pictures are drawn only in circles, so a bitmap brush is reported here and leaves the
      // polygon unfilled; its outline may still be drawn.
      Problem("brush colour");
    } else if (fillCount >= 3) {  // fewer points enclose nothing
      const SurfaceObject nullPen = surface_.CreateNullPen();
      const SurfaceObject brush = surface_.CreateSolidBrush(FillColour(shape.brushColour));
      // The null pen keeps the fill from drawing an edge of its own; the outline follows as a
      // separate line on top.
      const SurfaceObject savedPen = surface_.SelectObject(nullPen);
      const SurfaceObject savedBrush = surface_.SelectObject(brush);
      surface_.Polygon(points_.Data(), fillCount);
      surface_.SelectObject(savedPen);
      surface_.SelectObject(savedBrush);
      surface_.DeleteObject(nullPen);
      surface_.DeleteObject(brush);
    }
  }
  if (shape.lineColour.shownKind != ctNone) {
    if (shape.lineColour.shownKind != ctRGB) Problem("shape line colour");
    if (points_.Count() >= 2) {
      UsePen(shape.lineColour.rgb, mapping_.scale * shape.lineThickness);
      surface_.Polyline(points_.Data(), points_.Count());
    }
  }
}

}  // namespace

// The scratch list is cleared and refilled for each polygon, so its old contents do not matter and
// a caller can pass the same one for every figure.
bool DrawFigure(DrawingSurface& surface, const Rect& box, const Body& body, std::string* errorText,
                PointList& scratch) {
  return FigureRenderer(surface, box, body, errorText, scratch).Draw();
}

bool DrawFigure(DrawingSurface& surface, const Rect& box, const Body& body,
                std::string* errorText) {
  PointList points;
  return DrawFigure(surface, box, body, errorText, points);
}

}  // namespace quill
