#pragma once
// A posed figure built in code that uses every kind of drawing the renderer does: lines,
// springs, arcs and circles as limbs, a filled self-crossing polygon, an outline traced
// along an arc, a filled circle and a circle showing a masked bitmap. For leak tests and
// timings, where what matters is that everything is drawn, not where.

#include "body/body.h"
#include "draw/bitmap_maker.h"

namespace quill::test {

// limbCount limbs (at least 8, limb 0 included) fanned out from the middle of the figure
// square. The bitmap is made by the maker, so it is a real platform object where that
// matters.
void BuildSampleFigure(Body& body, int limbCount, BitmapMaker& maker);

}  // namespace quill::test
