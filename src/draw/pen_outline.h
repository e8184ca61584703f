#pragma once
// What a round pen covers along a segment — every point within its radius of the segment — as a
// polygon to fill, so that a line costs the rasteriser a fill rather than a stroker's run, and
// the pieces of one line can go to it as one path.
//
// The polygon's corners lie on the boundaries between pixel rows wherever that is exact enough:
// an edge that spans whole rows lets the rasteriser cover each row at once, where an edge that
// ends inside a row makes it sample the row fifteen times over. Between two rows the outline
// is a chord, and a row whose chord would leave the curve by more than kMaxChordError gets
// corners inside it as well (the round ends' first and last rows, and every row of a thin pen).
//
// Every contour runs down its left side and up its right one, so that contours of one fill
// that overlap add up under the winding rule and never cancel. The outline is cut to a box
// (rows outside it are left out, columns outside it pressed onto its sides), so its corners
// are no more than the box's rows however long the segment or wide the pen.

#include <vector>

#include "draw/clipped_path.h"

namespace quill {

class PenOutline {
 public:
  // How far, in pixels, a chord may lie from the curve it stands for.
  static constexpr double kMaxChordError = 0.3;

  // The closed outline of a round pen of this radius drawn from a to b, cut to the box, in
  // place of what the contour held. Empty when nothing of it lies in the box.
  const std::vector<PathPoint>& Segment(PathPoint a, PathPoint b, double radius,
                                        const ClipBox& box);

 private:
  // Which part of the outline bounds a side of a row: the round ends are curves; the pen's
  // edge, the end of the band it sweeps and the box's sides are lines.
  enum class Part { startEnd, finishEnd, edge, butt, cutLeft, cutRight };
  struct Side {
    double x;
    Part part;
  };
  struct Corner {
    double x, y;
    Part part;
  };

  // Where the left (or right) side of the outline crosses the row boundary y.
  Side SideAt(double y, bool left) const;
  // The corners of one side from top to bottom: on every row boundary where it curves, at the
  // ends of its straight runs.
  void Chain(double top, double bottom, bool left, std::vector<Corner>& chain) const;
  // Whether the chord between two corners may lie further than kMaxChordError from the side.
  bool ChordStrays(const Corner& from, const Corner& to) const;
  // Adds the corners between from and to that keep the chords within kMaxChordError.
  void Refine(const Corner& from, const Corner& to, bool left, int depth,
              std::vector<Corner>& chain) const;
  static bool Straight(Part part) { return part != Part::startEnd && part != Part::finishEnd; }

  PathPoint a_, b_;
  double radius_ = 0;
  double ux_ = 0, uy_ = 0, length_ = 0;  // the segment's direction and length
  ClipBox box_;
  std::vector<Corner> chain_;
  std::vector<PathPoint> contour_;
};

}  // namespace quill
