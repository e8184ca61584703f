#pragma once
// Lines, circles, arcs and their outlines drawn straight into a 32-bit picture, with smooth
// edges. A line's piece is what a round pen covers along a segment, a circle's outline a ring of
// the pen's width about it (an arc's the part of the ring along it, with round ends), its inside
// a disc; a convex polygon is covered to its nearest edge. A pixel is covered in proportion to
// where its centre lies: wholly from half a pixel inside the shape's edge, not at all from half a
// pixel outside, evenly between. So a pen of one pixel along an axis covers whole pixels, and an
// edge through a pixel's centre covers half of it.
//
// The pieces of one line may overlap at their joints: what they cover is gathered in a mask
// the size of the picture, each pixel keeping the most that any piece covers of it, so that
// overlaps do not show twice and pieces in line meet without a seam; the colour is blended in
// when the line is done. A line of one piece, a ring, an arc, a disc or a convex polygon cannot
// cover a pixel twice and is blended in at once. Either way, pixels covered wholly take the
// colour as they are found.
//
// The work of a shape is its rows in the picture, the pixels its smooth edges cross, and a
// plain fill of those between them. The mask is allocated when the picture's size changes,
// never while drawing.

#include <cstdint>
#include <vector>

#include "body/body.h"
#include "draw/clipped_path.h"
#include "geometry/pixel_geometry.h"

namespace quill {

class StrokeMask {
 public:
  // Sized to a picture, empty.
  void Resize(int width, int height);
  // Starts a line of the opaque colour (0x00BBGGRR) over the picture's pixels (0xAARRGGBB
  // words, rows `stride` bytes apart). A line of one piece, or one shape of any other kind,
  // cannot cover a pixel twice: it is blended in as it is added, without the mask.
  void Begin(std::uint8_t* pixels, int stride, Colour colour, bool onePiece);
  // Adds what a round pen of this radius covers along a to b, in the picture's coordinates,
  // where pixel (x, y) spans [x, x + 1) x [y, y + 1); what lies outside the picture is left out.
  // Pixels it covers wholly take the colour at once: nothing more of the line can change them.
  void AddSegment(PathPoint a, PathPoint b, double radius);
  // The most corners a polygon filled here may have.
  static constexpr int kMaxConvexCorners = 64;
  // Adds the polygon through the points, covered to its edges as a disc is, when it is convex
  // and has at most kMaxConvexCorners corners; false, adding nothing, when it is not.
  bool AddConvexPolygon(const PathPoint* points, int count);
  // Adds the disc of this radius about the centre, its edge smooth as a pen's.
  void AddDisc(PathPoint centre, double radius);
  // Adds what a round pen of this radius covers along the circle about the centre.
  void AddRing(PathPoint centre, double radius, double penRadius);
  // Adds what a round pen of this radius covers along the arc of the circle about the centre
  // from angle `from` through larger angles by `sweep` (radians, y downward: clockwise on
  // screen); a sweep of a whole turn or more is the whole ring.
  void AddArc(PathPoint centre, double radius, double from, double sweep, double penRadius);
  // Blends the colour over the pixels the line covers in part, as far as it covers each, and
  // empties the mask. Gives the box of the pixels the line changed, empty when none.
  Rect Finish();

 private:
  // An arc's ends and the part of its ring it keeps.
  struct ArcEnds;
  // Adds the band between two circles about the centre, its edges smooth as a pen's; an inner
  // radius below -0.5 leaves no hole. Given an arc's ends, only what a round pen covers along
  // the arc (a band of the same width) is added.
  void AddBand(PathPoint centre, double inner, double outer, const ArcEnds* arc = nullptr);
  // Gives pixels [first, last] of row y the colour.
  void Fill(int y, int first, int last);
  // Pixels [from, to] of row y (dy below the arc's centre at cx), whole within the band of the
  // arc: the colour within its sweep, what its round ends cover beyond it.
  void FillSwept(int y, int from, int to, double cx, double dy, const ArcEnds& arc);
  // Row y of the picture, and of the mask where its coverage goes (none for a line of one
  // piece, blended at once).
  std::uint8_t* PixelRow(int y) { return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_; }
  std::uint8_t* MaskRow(int y) {
    return onePiece_ ? nullptr : coverage_.data() + static_cast<std::size_t>(y) * width_;
  }
  // Marks pixels [first, last] of row y as covered.
  void Covered(int y, int first, int last);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> coverage_;
  // Per row, the first and last pixel covered in part; first > last on a row with none.
  std::vector<int> rowFirst_, rowLast_;
  int top_ = 0, bottom_ = -1;  // the rows with pixels covered in part
  // A convex polygon's edges: the inward normal and a point of each.
  struct Edge {
    double nx, ny, x, y;
  };
  std::vector<Edge> edges_;
  // The box of the pixels changed; empty while left >= right.
  int changedLeft_ = 0, changedTop_ = 0, changedRight_ = 0, changedBottom_ = 0;

  // The line being drawn.
  std::uint8_t* pixels_ = nullptr;
  int stride_ = 0;
  std::uint32_t colour_ = 0;  // as a pixel
  bool onePiece_ = false;
};

}  // namespace quill
