// The costliest figures the budgets allow, natively: loading each, and posing and drawing it
// into a surface that draws nothing as a walker and as a soloist at its largest on a full-HD
// screen. The figures are the ones make-hostile.py writes into the build tree.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "body/kinematics.h"
#include "body/pose.h"
#include "draw/figure_renderer.h"
#include "draw/memory_bitmap_maker.h"
#include "draw/null_surface.h"
#include "library/package_loader.h"

namespace quill {
namespace {

const char* const kFigures[] = {"worst-allowed-text.stk", "worst-allowed-fills.stk",
                                "worst-allowed-points.stk", "worst-allowed-calls.stk",
                                "worst-allowed-package.stk"};

std::string FigurePath(int index) {
  return std::string(QUILL_GENERATED_FIXTURES) + "/hostile/" + kFigures[index];
}

struct Loader {
  EmbeddedFigures builtins;
  MemoryBitmapMaker bitmaps;
  std::unique_ptr<JpegDecoder> jpeg = MakePlatformJpegDecoder();
  FigureServices services{builtins, bitmaps, *jpeg};
  RandomGenerator random;

  bool Load(int index, std::unique_ptr<Body>& body, benchmark::State& state) {
    std::string message;
    if (LoadFigure(body, FigurePath(index), message, services, random)) return true;
    state.SkipWithError(("cannot load " + FigurePath(index) + ": " + message).c_str());
    return false;
  }
};

void BM_LoadWorstFigure(benchmark::State& state) {
  Loader loader;
  for (auto _ : state) {
    std::unique_ptr<Body> body;
    if (!loader.Load(static_cast<int>(state.range(0)), body, state)) return;
  }
  state.SetLabel(kFigures[state.range(0)]);
}
BENCHMARK(BM_LoadWorstFigure)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The sizes the parade draws at 1920 wide: a walker three units of 120 high, the soloist at
// twelve.
void BM_PoseAndDrawWorstFigure(benchmark::State& state) {
  Loader loader;
  std::unique_ptr<Body> body;
  if (!loader.Load(static_cast<int>(state.range(0)), body, state)) return;
  const int side = state.range(1) ? 1440 : 360;
  const Rect box{960 - side / 2, 540 - side / 2, 960 + side / 2, 540 + side / 2};
  NullSurface surface;
  PointList points;
  LimbWalk walk;
  MusicValues music;
  for (double& value : music.values) value = 0.5;
  for (auto _ : state) {
    UpdateFractions(*body, music, 4.6);
    EvaluateColours(*body);
    PlaceJoints(*body, walk);
    DrawFigure(surface, box, *body, nullptr, points);
  }
  state.SetLabel(std::string(kFigures[state.range(0)]) +
                 (state.range(1) ? ", soloist" : ", walker"));
}
BENCHMARK(BM_PoseAndDrawWorstFigure)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quill
