// Ten minutes of frames on a simulated clock, drawn through Cairo into one picture of a real X
// window split into two monitors' parts and copied to the window each frame: the surfaces'
// objects are all released every frame, and the heap and the process's resident memory stay
// where they were after the first two minutes. Needs an X display (program-on-xvfb runs it).
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "library/catalogue.h"
#include "performance/parade.h"
#include "performance/parade_hooks.h"
#include "performance/stage.h"
#include "platform/builtin_figures.h"
#include "x11/builtin_parade.h"
#include "x11/picture_window.h"

namespace quill {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFramesPerMinute = 60 * 1000 / 46;
// Every figure loaded and a soloist or two seen.
constexpr int kWarmUp = 2 * kFramesPerMinute;

std::size_t HeapInUse() { return mallinfo2().uordblks; }

std::size_t ResidentBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  unsigned long size = 0, resident = 0;
  if (statm) {
    if (std::fscanf(statm, "%lu %lu", &size, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST(ParadeOnCairo, TenMinutesOfFramesOnTwoMonitorsKeepMemoryFlat) {
  const std::vector<Rect> parts{{0, 0, kWidth / 2, kHeight}, {kWidth / 2, 0, kWidth, kHeight}};
  test::PictureWindow screen(kWidth, kHeight, parts);
  ASSERT_TRUE(screen.Ready()) << "needs an X display";
  Display* display = screen.display;
  const ::Window window = screen.window;
  WindowPicture* picture = screen.picture.get();

  SimulatedClock clock(0xFFFFFFFFu - 100000);  // the wrap comes along too
  test::BuiltinParade builtin(clock, 11);
  Parade& parade = builtin.parade;
  ASSERT_EQ(parade.catalogue.entries.size(), 3u);

  std::vector<std::unique_ptr<MonitorView>> views;
  for (int i = 0; i < 2; ++i) {
    auto view = std::make_unique<MonitorView>();
    view->target = &picture->Target(i);
    view->monitorIndex = i;
    view->Resize(parts[i].Width(), parts[i].Height());
    parade.views.push_back(view.get());
    views.push_back(std::move(view));
  }
  // The primary on the right, as a monitor to the left of the primary is placed.
  BuildLanes(parade.stage, {Rect{kWidth / 2, 0, kWidth, kHeight}, Rect{0, 0, kWidth / 2, kHeight}});
  ASSERT_EQ(parade.stage.laneCount, 2);

  auto frame = [&](int k) {
    clock.Advance(k % 2 ? 46 : 47);
    OnTimerTick(parade);
    picture->ShowIfDrawn();
    if (k % 200 == 0) XSync(display, False);
  };
  for (int k = 0; k < kWarmUp; ++k) frame(k);
  const std::size_t heapAfterWarmUp = HeapInUse();
  const std::size_t residentAfterWarmUp = ResidentBytes();
  for (int k = kWarmUp; k < 10 * kFramesPerMinute; ++k) {
    frame(k);
    for (int i = 0; i < 2; ++i)
      ASSERT_EQ(picture->PartSurface(i).LiveObjects(), 0) << "frame " << k << " part " << i;
  }
  XSync(display, False);
  const std::size_t heapAtEnd = HeapInUse();
  const std::size_t residentAtEnd = ResidentBytes();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(picture->PartSurface(i).FailedDeletes(), 0);
  EXPECT_GT(residentAfterWarmUp, 0u);
  // Figures are unloaded and read again as the cast changes: the heap moves a little, but
  // does not grow with the frames.
  EXPECT_LE(heapAtEnd, heapAfterWarmUp + 128 * 1024)
      << "heap grew from " << heapAfterWarmUp << " to " << heapAtEnd;
  EXPECT_LE(residentAtEnd, residentAfterWarmUp + 512 * 1024)
      << "resident memory grew from " << residentAfterWarmUp << " to " << residentAtEnd;

  // Something was drawn, and it is what the window shows.
  cairo_surface_t* image = picture->Image();
  cairo_surface_flush(image);
  XImage* shown = XGetImage(display, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
  ASSERT_NE(shown, nullptr);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  int lit = 0, differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t drawn =
          reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
      lit += drawn != 0;
      differing += (XGetPixel(shown, x, y) & 0xFFFFFF) != drawn;
    }
  XDestroyImage(shown);
  EXPECT_GT(lit, 200);
  EXPECT_EQ(differing, 0);

  for (auto& view : views) view->target = nullptr;
}

}  // namespace
}  // namespace quill
