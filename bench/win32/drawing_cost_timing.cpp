// What each kind of drawing costs in a full-HD back buffer, drawn as the saver draws it: the
// figures the drawing budget's bounds are set from.
#include "win32/back_buffer_surface.h"

#include <cstdio>

#include "drawing_cost_cases.h"
#include "time_per_call.h"
#include "win32/back_buffer.h"
#include "draw/cairo_bitmap_maker.h"

namespace quill {
namespace {

int Run() {
  BackBuffer frame(1920, 1080);
  if (!frame.Valid()) {
    std::fprintf(stderr, "cannot make a 1920 x 1080 picture\n");
    return 1;
  }
  BackBufferSurface backBuffer(frame);
  CairoBitmapMaker maker;
  bench::MeasureDrawingCosts(backBuffer.Surface(), maker, TimePerCall);
  return backBuffer.LiveObjects() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quill

int main() { return quill::Run(); }
