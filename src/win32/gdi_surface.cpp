/*
 * Passes drawing calls to GDI for one device context and keeps a tally of the objects made through
 * it. Creation raises the live count; DeleteObject either lowers it or records a failure. The
 * selected objects, modes and transform live in the DC, so they must be set before the drawing
 * that relies on them. Bitmaps need BeginBitmapCopies first, because StretchBitmap draws nothing
 * without the second DC it opens.
 */
#include "win32/gdi_surface.h"

#include <cstddef>

#include "win32/gdi_bitmap_maker.h"

namespace quill {
namespace {

// Point lists go to GDI as they are, without a copy per call.
static_assert(sizeof(PixelPoint) == sizeof(POINT) &&
              offsetof(PixelPoint, x) == offsetof(POINT, x) &&
              offsetof(PixelPoint, y) == offsetof(POINT, y));

HGDIOBJ Handle(SurfaceObject object) { return reinterpret_cast<HGDIOBJ>(object); }
SurfaceObject Object(HGDIOBJ handle) { return reinterpret_cast<SurfaceObject>(handle); }
RECT ToRECT(const Rect& rect) { return RECT{rect.left, rect.top, rect.right, rect.bottom}; }
const POINT* ToPOINTs(const PixelPoint* points) { return reinterpret_cast<const POINT*>(points); }

DWORD RopCode(RasterOp op) {
  switch (op) {
    case RasterOp::andSource:
      return SRCAND;
    case RasterOp::orSource:
      return SRCPAINT;
    case RasterOp::xorSource:
      return SRCINVERT;
    case RasterOp::copy:
      break;
  }
  // Reached for copy, and for a value outside the enumeration.
  return SRCCOPY;
}

}  // namespace

GdiSurface::GdiSurface(HDC dc) : dc_(dc) {
  // The interface promises arcs counter-clockwise on screen, whatever the DC was left with.
  ::SetArcDirection(dc_, AD_COUNTERCLOCKWISE);
}

// Closes a copy DC left open. Pens, brushes and fonts are counted but their handles are not kept,
// so they cannot be freed here.
GdiSurface::~GdiSurface() {
  if (copyDc_) EndBitmapCopies();
}

// A failed creation comes back as a null object and is not counted; passing it to DeleteObject
// would add a failed delete.
SurfaceObject GdiSurface::Created(HGDIOBJ object) {
  if (object) ++live_;
  return Object(object);
}

// A DC holds one object of each kind, so these three comparisons cover every kind this surface
// creates.
bool GdiSurface::IsSelected(HGDIOBJ object) const {
  return ::GetCurrentObject(dc_, OBJ_PEN) == object ||
         ::GetCurrentObject(dc_, OBJ_BRUSH) == object ||
         ::GetCurrentObject(dc_, OBJ_FONT) == object;
}

SurfaceObject GdiSurface::CreateSolidBrush(Colour colour) {
  return Created(::CreateSolidBrush(colour));
}

SurfaceObject GdiSurface::CreatePen(int width, Colour colour) {
  return Created(::CreatePen(PS_SOLID, width, colour));
}

SurfaceObject GdiSurface::CreateNullPen() { return Created(::CreatePen(PS_NULL, 0, 0)); }

SurfaceObject GdiSurface::CreateFont(const FontRequest& request) {
  // No face name: the system's default bold proportional sans-serif.
  LOGFONTA font{};
  // A positive height measures the character cell, a negative one the characters without internal
  // leading, and 0 takes the default size.
  font.lfHeight = request.height;
  font.lfWeight = request.weight;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  return Created(::CreateFontIndirectA(&font));
}

// Stock objects bypass Created, so they do not count as live and must not be deleted. The hollow
// brush leaves the inside of a shape unpainted.
SurfaceObject GdiSurface::GetStockObject(StockObject which) {
  return Object(::GetStockObject(which == StockObject::blackBrush ? BLACK_BRUSH : HOLLOW_BRUSH));
}

// Returns the object that was selected before. Callers must put it back before deleting the new
// one, since DeleteObject refuses a selected object.
SurfaceObject GdiSurface::SelectObject(SurfaceObject object) {
  return Object(::SelectObject(dc_, Handle(object)));
}

void GdiSurface::DeleteObject(SurfaceObject object) {
  const HGDIOBJ handle = Handle(object);
  // GDI takes these deletes without complaint and keeps the object, so they would leak
  // unseen.
  const bool stock =
      handle == ::GetStockObject(BLACK_BRUSH) || handle == ::GetStockObject(HOLLOW_BRUSH);
  // The tests run left to right, so GDI is asked to delete only when the others have passed. A
  // refused object stays in live_ too, which makes the mistake show in both counts.
  if (!handle || stock || IsSelected(handle) || !::DeleteObject(handle)) {
    ++failedDeletes_;
    return;
  }
  --live_;
}

void GdiSurface::SetPolyFillMode(FillMode mode) {
  ::SetPolyFillMode(dc_, mode == FillMode::alternate ? ALTERNATE : WINDING);
}

// SetWorldTransform fails unless this mode has been set first.
void GdiSurface::SetAdvancedGraphicsMode() { ::SetGraphicsMode(dc_, GM_ADVANCED); }

// Shrinking drops surplus rows and columns instead of combining their colours, which would distort
// pictures and masks.
void GdiSurface::SetColourOnColourStretch() { ::SetStretchBltMode(dc_, COLORONCOLOR); }

// GDI computes x' = m11 * x + m21 * y + dx: with m11 = 2, m21 = 0 and dx = 5, x = 10 lands on 25.
void GdiSurface::SetWorldTransform(const WorldTransform& t) {
  const XFORM form{t.m11, t.m12, t.m21, t.m22, t.dx, t.dy};
  ::SetWorldTransform(dc_, &form);
}

void GdiSurface::SetTransparentBackground() { ::SetBkMode(dc_, TRANSPARENT); }

void GdiSurface::SetTextColour(Colour colour) { ::SetTextColor(dc_, colour); }

// The right and bottom edges are left out: a rectangle from 0, 0 to 10, 10 fills 100 pixels.
void GdiSurface::FillRect(const Rect& rect, SurfaceObject brush) {
  const RECT r = ToRECT(rect);
  ::FillRect(dc_, &r, static_cast<HBRUSH>(Handle(brush)));
}

// LineTo leaves out its end point, so a one-pixel line from x = 0 to x = 5 covers 0 to 4.
void GdiSurface::Line(int x1, int y1, int x2, int y2) {
  ::MoveToEx(dc_, x1, y1, nullptr);
  ::LineTo(dc_, x2, y2);
}

void GdiSurface::Polyline(const PixelPoint* points, int count) {
  ::Polyline(dc_, ToPOINTs(points), count);
}

void GdiSurface::Polygon(const PixelPoint* points, int count) {
  ::Polygon(dc_, ToPOINTs(points), count);
}

void GdiSurface::Ellipse(const Rect& box) {
  ::Ellipse(dc_, box.left, box.top, box.right, box.bottom);
}

void GdiSurface::Arc(const Rect& box, int xStart, int yStart, int xEnd, int yEnd) {
  ::Arc(dc_, box.left, box.top, box.right, box.bottom, xStart, yStart, xEnd, yEnd);
}

// A repeated call keeps the open DC, so it is created and counted once.
void GdiSurface::BeginBitmapCopies() {
  if (copyDc_) return;
  copyDc_ = ::CreateCompatibleDC(dc_);
  if (copyDc_) ++live_;
}

void GdiSurface::StretchBitmap(const DrawingObject& bitmap, const Rect& dest, RasterOp op) {
  // A drawing object that is not a GdiBitmap is skipped without an error.
  const auto* gdi = dynamic_cast<const GdiBitmap*>(&bitmap);
  if (!gdi || !copyDc_) return;
  // Selected only for the copy, so the bitmap's owner can delete it at any time.
  const HGDIOBJ previous = ::SelectObject(copyDc_, gdi->bitmap);
  // A one-bit mask is a DIB section: its own palette, not the DC's colours, gives black and
  // white.
  ::StretchBlt(dc_, dest.left, dest.top, dest.Width(), dest.Height(), copyDc_, 0, 0, gdi->width,
               gdi->height, RopCode(op));
  ::SelectObject(copyDc_, previous);
}

void GdiSurface::EndBitmapCopies() {
  if (!copyDc_) return;
  ::DeleteDC(copyDc_);
  copyDc_ = nullptr;
  --live_;
}

// DT_CALCRECT draws nothing and only sizes the rectangle, using the font selected at the time.
Rect GdiSurface::MeasureText(std::string_view text) {
  RECT r{0, 0, 0, 0};
  // Names are shown as written: "&" is no prefix for an underlined letter.
  ::DrawTextA(dc_, text.data(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX);
  return Rect{r.left, r.top, r.right, r.bottom};
}

// The box positions the text but does not limit it: with DT_NOCLIP a long name runs past the
// edges.
void GdiSurface::DrawText(std::string_view text, const Rect& box, TextAlign align) {
  RECT r = ToRECT(box);
  ::DrawTextA(dc_, text.data(), static_cast<int>(text.size()), &r,
              DT_NOCLIP | DT_NOPREFIX | (align == TextAlign::centre ? DT_CENTER : DT_LEFT));
}

}  // namespace quill
