#include "raster/polygon_fill.h"

#include <algorithm>
#include <cstddef>

#include "raster/sample_spans.h"

namespace quill {

void PolygonFill::Fill(PixelCanvas& canvas, const PixelPoint* points, int count, bool winding,
                       std::uint32_t pixel) {
  if (!raster::Drawable(canvas) || points == nullptr || count < 3) return;
  // Sample points sit a fraction above whole rows, so no scan line ever passes through a
  // vertex: an edge from y = top to y = bottom crosses exactly the rows top to bottom - 1,
  // and horizontal edges cross none.
  edges_.clear();
  for (int i = 0; i < count; ++i) {
    const PixelPoint& from = points[i];
    const PixelPoint& to = points[i + 1 < count ? i + 1 : 0];
    if (from.y == to.y) continue;
    const bool down = to.y > from.y;
    const PixelPoint& upper = down ? from : to;
    const PixelPoint& lower = down ? to : from;
    const std::int64_t firstRow = std::max<std::int64_t>(upper.y, 0);
    const std::int64_t lastRow =
        std::min<std::int64_t>(std::int64_t{lower.y} - 1, canvas.height - 1);
    // Edges wholly above or below the canvas cross none of its rows; those to either side
    // stay, since they count in every crossing to their right.
    if (firstRow > lastRow) continue;
    Edge edge;
    edge.slope =
        (static_cast<double>(lower.x) - upper.x) / (static_cast<double>(lower.y) - upper.y);
    edge.xTop = upper.x + (static_cast<double>(firstRow) + kSampleOffset - upper.y) * edge.slope;
    edge.firstRow = static_cast<int>(firstRow);
    edge.lastRow = static_cast<int>(lastRow);
    edge.direction = down ? 1 : -1;
    edges_.push_back(edge);
  }
  if (edges_.empty()) return;
  std::sort(edges_.begin(), edges_.end(),
            [](const Edge& a, const Edge& b) { return a.firstRow < b.firstRow; });

  active_.clear();
  std::size_t next = 0;
  int row = edges_[0].firstRow;
  while (next < edges_.size() || !active_.empty()) {
    if (active_.empty()) row = std::max(row, edges_[next].firstRow);
    while (next < edges_.size() && edges_[next].firstRow <= row)
      active_.push_back(static_cast<int>(next++));

    crossings_.clear();
    for (const int index : active_) {
      const Edge& edge = edges_[index];
      crossings_.push_back(
          Crossing{edge.xTop + edge.slope * (row - edge.firstRow), edge.direction});
    }
    std::sort(crossings_.begin(), crossings_.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    if (winding) {
      int turns = 0;
      double start = 0;
      for (const Crossing& crossing : crossings_) {
        const int before = turns;
        turns += crossing.direction;
        if (before == 0)
          start = crossing.x;
        else if (turns == 0)
          raster::FillSampledInterval(canvas, row, start, crossing.x, pixel);
      }
    } else {
      for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2)
        raster::FillSampledInterval(canvas, row, crossings_[i].x, crossings_[i + 1].x, pixel);
    }

    std::erase_if(active_, [&](int index) { return edges_[index].lastRow <= row; });
    ++row;
  }
}

}  // namespace quill
