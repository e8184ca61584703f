// What the costliest figures the budgets allow cost the saver under GDI: how long each file
// of a folder takes to load (or to be refused), and one frame's posing and drawing of each
// figure that loads, as a walker and as a soloist at its largest in a full-HD back buffer,
// next to the music's frame period. Usage: worst_figure_timing FOLDER (its .stk files).
#include "win32/back_buffer_surface.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "body/music_values.h"
#include "body/pose_frame.h"
#include "draw/figure_renderer.h"
#include "library/package_loader.h"
#include "platform/builtin_figures.h"
#include "time_per_call.h"
#include "win32/back_buffer.h"
#include "draw/cairo_bitmap_maker.h"

namespace quill {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kFramePeriodMs = 1024 * 1000.0 / 22050;
constexpr int kUnit = kWidth / 16;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
  return 1000.0 * QpcSeconds(from, to, frequency);
}

// The median of a few frames after a first one: a figure far over the period is seen at once,
// and a frame slowed by other work on the machine does not count.
double FrameMilliseconds(const std::function<void()>& frame) {
  frame();
  LARGE_INTEGER frequency, start, stop;
  ::QueryPerformanceFrequency(&frequency);
  std::array<double, 7> times;
  for (double& time : times) {
    ::QueryPerformanceCounter(&start);
    frame();
    ::GdiFlush();
    ::QueryPerformanceCounter(&stop);
    time = Milliseconds(start, stop, frequency);
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

int Run(const char* folder) {
  BackBuffer frame(kWidth, kHeight);
  if (!frame.Valid()) {
    std::fprintf(stderr, "cannot make a %d x %d picture\n", kWidth, kHeight);
    return 1;
  }
  BackBufferSurface backBuffer(frame);
  DrawingSurface& surface = backBuffer.Surface();
  CairoBitmapMaker maker;
  EmbeddedFigures builtins;
  const std::unique_ptr<JpegDecoder> jpeg = MakePlatformJpegDecoder();
  const FigureServices services{builtins, maker, *jpeg};
  RandomGenerator random;
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  // The sizes the parade draws at this width: a walker three units high, and the soloist at
  // twelve, the height clipped by the screen.
  const Rect walker{kUnit * 8, kUnit, kUnit * 11, kUnit * 4};
  const Rect soloist{kWidth / 2 - 6 * kUnit, kHeight / 2 - 6 * kUnit, kWidth / 2 + 6 * kUnit,
                     kHeight / 2 + 6 * kUnit};
  double worstFrame = 0, worstLoad = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    const std::string path = file.path().string();
    std::unique_ptr<Body> body;
    std::string message;
    LARGE_INTEGER start, stop;
    ::QueryPerformanceCounter(&start);
    const bool loaded = LoadFigure(body, path, message, services, random);
    ::QueryPerformanceCounter(&stop);
    const double load = Milliseconds(start, stop, frequency);
    worstLoad = std::max(worstLoad, load);
    std::printf("%-34s load %8.1f ms  %s\n", file.path().filename().string().c_str(), load,
                loaded ? "ok" : message.c_str());
    if (!loaded) continue;
    MusicValues music{};
    for (double& value : music.values) value = 0.5;
    LimbWalk walk;
    const std::pair<const char*, Rect> sizes[] = {{"walker", walker}, {"soloist", soloist}};
    for (const auto& [what, box] : sizes) {
      const double ms = FrameMilliseconds([&] {
        PoseFrame(*body, music, 4.6, walk);
        DrawFigure(surface, box, *body, nullptr);
      });
      worstFrame = std::max(worstFrame, ms);
      std::printf("%34s pose and draw as a %-8s %8.2f ms\n", "", what, ms);
    }
  }
  std::printf("worst load %.1f ms; worst frame %.2f ms of a %.1f ms frame period\n", worstLoad,
              worstFrame, kFramePeriodMs);
  return backBuffer.LiveObjects() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quill

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: worst_figure_timing FOLDER\n");
    return 2;
  }
  return quill::Run(argv[1]);
}
