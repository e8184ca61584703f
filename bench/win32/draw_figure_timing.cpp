// How long one 91-limb figure takes to draw into a full-HD back buffer, next to the floor of
// any frame that redraws everything: filling the buffer black and copying it once to a
// window-sized picture. The figure is timed filling the screen's height, and at the sizes
// the parade draws at that width: the soloist (four units) and a walker (one unit of 120).
#include "win32/back_buffer_surface.h"

#include <cstdio>

#include "draw/cairo_bitmap_maker.h"
#include "draw/figure_renderer.h"
#include "support/sample_figure.h"
#include "time_per_call.h"
#include "win32/back_buffer.h"

namespace quill {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kLimbs = 91;

int Run() {
  BackBuffer frame(kWidth, kHeight);
  BackBuffer window(kWidth, kHeight);
  if (!frame.Valid() || !window.Valid()) {
    std::fprintf(stderr, "cannot make two %d x %d pictures\n", kWidth, kHeight);
    return 1;
  }
  BackBufferSurface backBuffer(frame);
  DrawingSurface& surface = backBuffer.Surface();
  CairoBitmapMaker maker;
  Body body;
  test::BuildSampleFigure(body, kLimbs, maker);
  const Rect all{0, 0, kWidth, kHeight};

  std::string problem;
  if (!DrawFigure(surface, all, body, &problem)) {
    std::fprintf(stderr, "the figure does not draw cleanly: %s\n", problem.c_str());
    return 1;
  }
  const double floor = TimePerCall([&] {
    ::PatBlt(frame.Dc(), 0, 0, kWidth, kHeight, BLACKNESS);
    ::BitBlt(window.Dc(), 0, 0, kWidth, kHeight, frame.Dc(), 0, 0, SRCCOPY);
  });
  std::printf("fill black + copy to a window-sized DIB: %8.3f ms\n", floor);

  const struct {
    const char* what;
    Rect box;
  } sizes[] = {{"the whole picture", all},
               {"a 480 x 480 soloist", Rect{720, 300, 1200, 780}},
               {"a 120 x 120 walker", Rect{900, 480, 1020, 600}}};
  for (const auto& size : sizes) {
    const double figure = TimePerCall([&] { DrawFigure(surface, size.box, body, nullptr); });
    std::printf("DrawFigure %d limbs, %-20s %8.3f ms, %7.2f x the floor\n", kLimbs, size.what,
                figure, figure / floor);
  }
  return backBuffer.LiveObjects() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quill

int main() { return quill::Run(); }
