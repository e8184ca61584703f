#pragma once
// What the pieces of one line cover of each pixel of a 32-bit picture, gathered before the
// line's colour is blended in. A piece is what a round pen covers along a segment; a pixel
// keeps the most that any piece covers of it, so that pieces overlapping at a joint do not
// show twice and pieces in line meet without a seam.
//
// A piece's coverage of a pixel is the part of the pixel's area between the pen's two edges,
// each taken as the straight line through the point of the edge nearest the pixel's centre:
// exact along the sides of the pen (one edge across a pixel, or both edges of a thin pen), and
// with the edge taken at its tangent across a round end. A pen of one pixel along an axis
// therefore covers whole pixels, and an edge through a pixel's centre covers half of it.
//
// The work of a piece is its rows in the picture, the pixels its two smooth edges cross, and
// a plain fill of the pixels between them; the mask is the size of the picture, allocated
// when the picture's size changes and never while drawing.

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
  // words, rows `stride` bytes apart). A line of one piece, or one ring, cannot cover a pixel
  // twice: it is blended in as it is added, without the mask.
  void Begin(std::uint8_t* pixels, int stride, Colour colour, bool onePiece);
  // Adds what a round pen of this radius covers along a to b, in the picture's coordinates,
  // where pixel (x, y) spans [x, x + 1) x [y, y + 1); what lies outside the picture is left out.
  // Pixels it covers wholly take the colour at once: nothing more of the line can change them.
  void AddSegment(PathPoint a, PathPoint b, double radius);
  // Adds the disc of this radius about the centre, its edge smooth as a pen's.
  void AddDisc(PathPoint centre, double radius);
  // Adds what a round pen of this radius covers along the circle about the centre.
  void AddRing(PathPoint centre, double radius, double penRadius);
  // Blends the colour over the pixels the line covers in part, as far as it covers each, and
  // empties the mask. Gives the box of the pixels the line changed, empty when none.
  Rect Finish();

 private:
  // Gives pixels [first, last] of row y the colour.
  void Fill(int y, int first, int last);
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
  // The box of the pixels changed; empty while left >= right.
  int changedLeft_ = 0, changedTop_ = 0, changedRight_ = 0, changedBottom_ = 0;

  // The line being drawn.
  std::uint8_t* pixels_ = nullptr;
  int stride_ = 0;
  std::uint32_t colour_ = 0;  // as a pixel
  bool onePiece_ = false;
};

}  // namespace quill
