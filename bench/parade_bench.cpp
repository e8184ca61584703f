// One parade frame with the built-in figures on one and on three full-HD views, drawn into
// surfaces that draw nothing: the engine, posing and the renderer's own work alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <vector>

#include "body/random.h"
#include "draw/memory_bitmap_maker.h"
#include "library/catalogue.h"
#include "performance/parade.h"
#include "performance/parade_hooks.h"
#include "performance/stage.h"
#include "platform/builtin_figures.h"

namespace quill {
namespace {

void BM_AdvanceFrame(benchmark::State& state) {
  const int viewCount = static_cast<int>(state.range(0));
  SimulatedClock clock(1000);
  EmbeddedFigures builtins;
  MemoryBitmapMaker bitmaps;
  NoJpegDecoder jpeg;
  const FigureServices services{builtins, bitmaps, jpeg};
  Parade parade(clock);
  parade.figures = &services;
  parade.random.Seed(1);
  SetCatalogueFigures(parade.catalogue, BuiltinFigurePairs(builtins));
  std::vector<NullFrameTarget> targets(viewCount);
  std::vector<MonitorView> views(viewCount);
  std::vector<Rect> monitors;
  for (int i = 0; i < viewCount; ++i) {
    views[i].target = &targets[i];
    views[i].Resize(1920, 1080);
    parade.views.push_back(&views[i]);
    monitors.push_back({1920 * i, 0, 1920 * (i + 1), 1080});
  }
  BuildLanes(parade.stage, monitors);
  // A minute in, so every lane is full.
  for (int k = 0; k < 1300; ++k) {
    clock.Advance(47);
    OnTimerTick(parade);
  }
  for (auto _ : state) {
    clock.Advance(47);
    OnTimerTick(parade);
  }
  int performers = 0;
  for (const Lane& lane : parade.stage.lanes)
    performers += static_cast<int>(lane.performers.size());
  state.counters["performers"] = performers;
}
BENCHMARK(BM_AdvanceFrame)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quill
