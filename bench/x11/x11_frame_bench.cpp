// One frame of the parade at 1920 x 1080 through Cairo into the picture shared with the X
// server and copied to a window, against the floor of a frame that redraws everything:
// clearing the picture and copying it once. Needs an X display (bench/x11/cost gives one).
#include <benchmark/benchmark.h>

#include "performance/parade.h"
#include "performance/parade_hooks.h"
#include "performance/stage.h"
#include "x11/builtin_parade.h"
#include "x11/picture_window.h"

namespace quill {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A window of the full size with its picture, on the display of $DISPLAY.
struct Screen : test::PictureWindow {
  Screen() : PictureWindow(kWidth, kHeight, {Rect{0, 0, kWidth, kHeight}}) {}
  bool Ready(benchmark::State& state) const {
    if (PictureWindow::Ready()) return true;
    state.SkipWithError("needs an X display");
    return false;
  }
};

void BM_ClearAndCopy(benchmark::State& state) {
  Screen screen;
  if (!screen.Ready(state)) return;
  DrawingSurface& surface = screen.picture->Target(0).Surface();
  state.counters["shared"] = screen.picture->SharedWithServer();
  for (auto _ : state) {
    surface.FillRect(Rect{0, 0, kWidth, kHeight}, surface.GetStockObject(StockObject::blackBrush));
    screen.picture->Show();
  }
  // All of the picture, each time.
  state.counters["sent_px"] = state.counters["bounds_px"] = double{kWidth} * kHeight;
}
BENCHMARK(BM_ClearAndCopy)->Unit(benchmark::kMillisecond);

// Forwards to the picture's part and weighs what each frame sends: the drawn areas as they
// are, and the one rectangle round them that the window was once sent instead.
class WeighingTarget final : public FrameTarget {
 public:
  explicit WeighingTarget(FrameTarget& part) : part_(part) {}
  DrawingSurface& Surface() override { return part_.Surface(); }
  void Present(const DrawnAreas& areas) override {
    for (const Rect& area : areas) areaPixels += Pixels(area);
    boundsPixels += Pixels(areas.Bounds());
    part_.Present(areas);
  }
  double areaPixels = 0;
  double boundsPixels = 0;

 private:
  static double Pixels(const Rect& r) { return static_cast<double>(r.Width()) * r.Height(); }
  FrameTarget& part_;
};

void BM_ParadeFrame(benchmark::State& state) {
  Screen screen;
  if (!screen.Ready(state)) return;
  SimulatedClock clock(1000);
  test::BuiltinParade builtin(clock, 1);
  Parade& parade = builtin.parade;
  MonitorView view;
  WeighingTarget target(screen.picture->Target(0));
  view.target = &target;
  view.Resize(kWidth, kHeight);
  parade.views.push_back(&view);
  BuildLanes(parade.stage, {Rect{0, 0, kWidth, kHeight}});
  // Past the first figures' entry, so that the file is full.
  for (int k = 0; k < 600; ++k) {
    clock.Advance(46);
    OnTimerTick(parade);
  }
  target.areaPixels = target.boundsPixels = 0;
  for (auto _ : state) {
    clock.Advance(46);
    OnTimerTick(parade);
    screen.picture->ShowIfDrawn();
  }
  // Pixels sent a frame, and what one rectangle round them would have been.
  const double frames = static_cast<double>(state.iterations());
  state.counters["sent_px"] = target.areaPixels / frames;
  state.counters["bounds_px"] = target.boundsPixels / frames;
}
BENCHMARK(BM_ParadeFrame)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace
}  // namespace quill
