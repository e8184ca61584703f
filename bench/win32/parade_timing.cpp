// Every frame of a whole ten-minute parade of the built-in figures on one and on three full-HD
// windows through GDI, timed one by one: the mean, median, 99th percentile and worst frame,
// the frames slower than the music's frame period, and all of it as ratios of the floor of a
// frame that redraws everything (filling the same back buffers black and copying each to its
// window), measured in the same run. With --full every frame clears and copies the whole view,
// as the saver once did, for comparison.
#include "win32/gdi_frame_target.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "body/random.h"
#include "library/catalogue.h"
#include "performance/parade.h"
#include "performance/parade_hooks.h"
#include "performance/stage.h"
#include "platform/builtin_figures.h"
#include "time_per_call.h"
#include "draw/cairo_bitmap_maker.h"

namespace quill {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrameMs = 47;  // a buffer of music: 1024 frames at 22050 Hz
constexpr int kFrames = 10 * 60 * 1000 / kFrameMs;

struct FrameTimes {
  double mean = 0, p50 = 0, p99 = 0, worst = 0;
  int late = 0;  // slower than a buffer of music
};

FrameTimes Summarise(std::vector<double>& ms) {
  FrameTimes times;
  for (double t : ms) {
    times.mean += t;
    times.late += t > kFrameMs - 1 ? 1 : 0;
  }
  times.mean /= static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  times.p50 = ms[ms.size() / 2];
  times.p99 = ms[ms.size() * 99 / 100];
  times.worst = ms.back();
  return times;
}

int Run(bool redrawEverything) {
  EmbeddedFigures builtins;
  CairoBitmapMaker bitmaps;
  NoJpegDecoder jpeg;
  const FigureServices services{builtins, bitmaps, jpeg};
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  for (int viewCount : {1, 3}) {
    SimulatedClock clock(1000);
    Parade parade(clock);
    parade.figures = &services;
    parade.random.Seed(1);
    SetCatalogueFigures(parade.catalogue, BuiltinFigurePairs(builtins));
    std::vector<HWND> windows;
    std::vector<std::unique_ptr<GdiFrameTarget>> targets;
    std::vector<MonitorView> views(viewCount);
    std::vector<Rect> monitors;
    for (int i = 0; i < viewCount; ++i) {
      // Side by side, so that every copy reaches the screen (parade-frames makes it wide
      // enough for three).
      windows.push_back(::CreateWindowExA(0, "STATIC", "parade", WS_POPUP | WS_VISIBLE, kWidth * i,
                                          0, kWidth, kHeight, nullptr, nullptr,
                                          ::GetModuleHandleA(nullptr), nullptr));
      targets.push_back(std::make_unique<GdiFrameTarget>(windows.back(), kWidth, kHeight));
      if (!windows.back() || !targets.back()->Valid()) {
        std::fprintf(stderr, "cannot make a %d x %d window and back buffer\n", kWidth, kHeight);
        return 1;
      }
      views[i].target = targets.back().get();
      views[i].monitorIndex = i;
      views[i].Resize(kWidth, kHeight);
      parade.views.push_back(&views[i]);
      monitors.push_back({kWidth * i, 0, kWidth * (i + 1), kHeight});
    }
    BuildLanes(parade.stage, monitors);

    std::vector<double> ms;
    ms.reserve(kFrames);
    int soloFrames = 0;
    for (int k = 0; k < kFrames; ++k) {
      if (redrawEverything)
        for (MonitorView& view : views) view.RedrawWhole();
      clock.Advance(kFrameMs);
      LARGE_INTEGER start, end;
      ::QueryPerformanceCounter(&start);
      OnTimerTick(parade);
      ::GdiFlush();
      ::QueryPerformanceCounter(&end);
      ms.push_back(1000.0 * QpcSeconds(start, end, frequency));
      Lane& primary = parade.stage.lanes[parade.stage.primaryLane];
      if (!primary.Empty() && primary.Front().state == PerformerState::Soloing) ++soloFrames;
    }
    const FrameTimes times = Summarise(ms);

    const Rect whole{0, 0, kWidth, kHeight};
    const double floor = TimePerCall([&] {
      for (auto& target : targets) {
        ::PatBlt(target->Buffer().Dc(), 0, 0, kWidth, kHeight, BLACKNESS);
        target->Present(DrawnAreas(whole));
      }
    });
    std::printf(
        "%d view(s) of %d x %d, %s, %d frames (%d with a soloist):\n"
        "  frame mean %6.3f ms, p50 %6.3f, p99 %6.3f, worst %6.3f; %d over %d ms\n"
        "  fill + copy of everything %6.3f ms: mean %5.2f x, p50 %5.2f x, p99 %5.2f x, "
        "worst %5.2f x the floor\n",
        viewCount, kWidth, kHeight, redrawEverything ? "every pixel every frame" : "what changed",
        kFrames, soloFrames, times.mean, times.p50, times.p99, times.worst, times.late,
        kFrameMs - 1, floor, times.mean / floor, times.p50 / floor, times.p99 / floor,
        times.worst / floor);
    std::fflush(stdout);
    for (auto& target : targets)
      if (target->Drawing().LiveObjects() != 0) return 1;
    targets.clear();
    for (HWND window : windows) ::DestroyWindow(window);
  }
  return 0;
}

}  // namespace
}  // namespace quill

int main(int argc, char** argv) {
  return quill::Run(argc > 1 && std::strcmp(argv[1], "--full") == 0);
}
