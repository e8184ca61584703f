// One parade frame with the built-in figures on one and on three full-HD windows through GDI,
// next to the floor of any frame that redraws everything: filling the same back buffers
// black and copying each to its window.
#include "win32/window_view_target.h"

#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "body/random.h"
#include "library/catalogue.h"
#include "performance/parade.h"
#include "performance/saver_hooks.h"
#include "performance/stage.h"
#include "platform/builtin_figures.h"
#include "time_per_call.h"
#include "win32/gdi_bitmap_maker.h"

namespace quill {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

int Run() {
  EmbeddedFigures builtins;
  GdiBitmapMaker bitmaps;
  NoJpegDecoder jpeg;
  const FigureServices services{builtins, bitmaps, jpeg};
  SimulatedClock clock(1000);
  for (int viewCount : {1, 3}) {
    Parade parade(clock);
    parade.figures = &services;
    gRandom.Seed(1);
    SetCatalogueFigures(parade.catalogue, BuiltinFigurePairs(builtins));
    std::vector<HWND> windows;
    std::vector<std::unique_ptr<WindowViewTarget>> targets;
    std::vector<SaverView> views(viewCount);
    std::vector<Rect> monitors;
    for (int i = 0; i < viewCount; ++i) {
      windows.push_back(::CreateWindowExA(0, "STATIC", "parade", WS_POPUP | WS_VISIBLE, 0, 0,
                                          kWidth, kHeight, nullptr, nullptr,
                                          ::GetModuleHandleA(nullptr), nullptr));
      targets.push_back(std::make_unique<WindowViewTarget>(windows.back(), kWidth, kHeight));
      if (!windows.back() || !targets.back()->Valid()) {
        std::fprintf(stderr, "cannot make a %d x %d window and back buffer\n", kWidth, kHeight);
        return 1;
      }
      views[i].window = targets.back().get();
      SetViewSize(views[i], kWidth, kHeight);
      parade.views.push_back(&views[i]);
      monitors.push_back({kWidth * i, 0, kWidth * (i + 1), kHeight});
    }
    BuildLanes(parade.stage, monitors);
    const auto frame = [&] {
      clock.Advance(47);
      OnTimerTick(parade);
    };
    for (int k = 0; k < 1300; ++k) frame();  // a minute in: every lane is full

    const double floor = TimePerCall([&] {
      for (auto& target : targets) {
        GdiSurface& surface = target->Gdi();
        surface.FillRect(Rect{0, 0, kWidth, kHeight},
                         surface.GetStockObject(StockObject::blackBrush));
        target->Present();
      }
    });
    const double frameMs = TimePerCall(frame);
    int performers = 0;
    for (const Lane& lane : parade.stage.lanes)
      performers += static_cast<int>(lane.performers.size());
    std::printf(
        "%d view(s) of %d x %d, %2d performers: AdvanceFrame %7.3f ms, fill + copy %7.3f ms, "
        "%5.2f x the floor\n",
        viewCount, kWidth, kHeight, performers, frameMs, floor, frameMs / floor);
    for (auto& target : targets)
      if (target->Gdi().LiveObjects() != 0) return 1;
    targets.clear();
    for (HWND window : windows) ::DestroyWindow(window);
  }
  return 0;
}

}  // namespace
}  // namespace quill

int main() { return quill::Run(); }
