// What each kind of drawing costs through Cairo in a full-HD picture, natively: the same cases
// the Windows timing measures, for comparing the two paths.
#include <cairo.h>

#include <chrono>
#include <cstdio>

#include "drawing_cost_cases.h"
#include "draw/cairo_bitmap_maker.h"
#include "draw/cairo_surface.h"

namespace quill {
namespace {

// Milliseconds per call: a few calls to warm up, then as many as fit in about a second, the
// drawing pushed into the pixels before the clock is read.
double TimePerCall(CairoSurface& surface, const std::function<void()>& call) {
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < 5; ++i) call();
  surface.Flush();
  const Clock::time_point start = Clock::now();
  int calls = 0;
  std::chrono::duration<double, std::milli> spent{};
  do {
    for (int i = 0; i < 10; ++i) call();
    surface.Flush();
    calls += 10;
    spent = Clock::now() - start;
  } while (spent.count() < 1000);
  return spent.count() / calls;
}

int Run() {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1920, 1080);
  int live = 0;
  {
    CairoSurface surface(image);
    CairoBitmapMaker maker;
    bench::MeasureDrawingCosts(surface, maker, [&](const std::function<void()>& call) {
      return TimePerCall(surface, call);
    });
    live = surface.LiveObjects();
  }
  cairo_surface_destroy(image);
  return live == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quill

int main() { return quill::Run(); }
