// The costliest figures the drawing budget allows, posed and drawn through Cairo into a
// full-HD picture as the Linux program draws them: as a walker and as the soloist at its
// largest. The figures are the ones make-hostile.py writes into the build tree.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <string>

#include "body/pose_frame.h"
#include "draw/figure_renderer.h"
#include "library/package_loader.h"
#include "draw/cairo_bitmap_maker.h"
#include "draw/cairo_surface.h"

namespace quill {
namespace {

const char* const kFigures[] = {"worst-allowed-text.stk", "worst-allowed-fills.stk",
                                "worst-allowed-points.stk", "worst-allowed-calls.stk",
                                "worst-allowed-package.stk"};

void BM_PoseAndDrawThroughCairo(benchmark::State& state) {
  const std::string name = kFigures[state.range(0)];
  EmbeddedFigures builtins;
  CairoBitmapMaker bitmaps;
  const std::unique_ptr<JpegDecoder> jpeg = MakePlatformJpegDecoder();
  const FigureServices services{builtins, bitmaps, *jpeg};
  RandomGenerator random;
  std::unique_ptr<Body> body;
  std::string message;
  const std::string path = std::string(QUILL_GENERATED_FIXTURES) + "/hostile/" + name;
  if (!LoadFigure(body, path, message, services, random)) {
    state.SkipWithError(("cannot load " + path + ": " + message).c_str());
    return;
  }
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1920, 1080);
  {
    CairoSurface surface(image);
    const int side = state.range(1) ? 1440 : 360;
    const Rect box{960 - side / 2, 540 - side / 2, 960 + side / 2, 540 + side / 2};
    PointList points;
    LimbWalk walk;
    MusicValues music;
    for (double& value : music.values) value = 0.5;
    for (auto _ : state) {
      PoseFrame(*body, music, 4.6, walk);
      DrawFigure(surface, box, *body, nullptr, points);
      surface.Flush();
    }
  }
  cairo_surface_destroy(image);
  state.SetLabel(name + (state.range(1) ? ", soloist" : ", walker"));
}
BENCHMARK(BM_PoseAndDrawThroughCairo)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quill
