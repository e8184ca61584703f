#pragma once
// Filling polygons by scan lines, with the even-odd or the non-zero winding rule.

#include <cstdint>
#include <vector>

#include "geometry/pixel_geometry.h"
#include "raster/pixel_canvas.h"

namespace quill {

class PolygonFill {
 public:
  // Fills the inside of the closed outline through the points (the last joined back to the
  // first): every pixel whose sample point lies inside by the rule — an odd number of
  // crossings to its left (even-odd), or a winding number other than zero. Fewer than three
  // points fill nothing.
  void Fill(PixelCanvas& canvas, const PixelPoint* points, int count, bool winding,
            std::uint32_t pixel);

 private:
  struct Edge {
    double xTop = 0;   // x where the edge meets the first scan line it crosses
    double slope = 0;  // dx per row
    int firstRow = 0;  // the rows the edge crosses: firstRow to lastRow, both included
    int lastRow = 0;
    int direction = 0;  // +1 going down, -1 going up, for the winding rule
  };
  struct Crossing {
    double x = 0;
    int direction = 0;
  };
  // Kept from call to call, so that filling allocates only when a polygon has more edges
  // than any before it. The edges are those that cross a row of the canvas, in the order of
  // their first rows; active_ holds the indices of those crossing the current row.
  std::vector<Edge> edges_;
  std::vector<int> active_;
  std::vector<Crossing> crossings_;
};

}  // namespace quill
