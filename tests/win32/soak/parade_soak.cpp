// A long parade on three GDI views from a figure folder: the parade goes on whatever the
// folder holds, and the process's drawing objects, heap and committed memory stay flat once
// every figure has come and gone. Usage: parade_soak FOLDER FRAMES; prints what it measured
// every tenth of the run and fails (status 1) on what went wrong.
#include "win32/gdi_frame_target.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "body/random.h"
#include "library/catalogue.h"
#include "performance/parade.h"
#include "performance/parade_hooks.h"
#include "platform/builtin_figures.h"
#include "win32/ansi_folder_lister.h"
#include "draw/cairo_bitmap_maker.h"
#include "../handle_census.h"
#include "../process_memory.h"
#include "../three_gdi_views.h"

namespace quill {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr std::size_t kMemorySlack = 32u
                                     << 20;  // what the figures loaded at one moment may vary by

// The drawing objects the loaded figures' pictures hold: one for each image and each mask.
// Which figures are loaded changes from moment to moment, and with it these.
int FigurePictures(const Catalogue& catalogue) {
  int pictures = 0;
  for (const CatalogueEntry& entry : catalogue.entries) {
    if (!entry.body) continue;
    for (const FigureBitmap& bitmap : entry.body->bitmaps)
      pictures += (bitmap.image ? 1 : 0) + (bitmap.mask ? 1 : 0);
  }
  return pictures;
}

// What was measured over a stretch of frames: the most drawing objects beside the loaded
// figures' pictures, and the memory held most of the time (the median: a figure being loaded
// holds its file and members for a moment).
struct Samples {
  int gdiObjects = 0;
  std::vector<std::size_t> committed;
  std::vector<std::size_t> heap;

  void Take(const Catalogue& catalogue) {
    gdiObjects =
        std::max(gdiObjects, test::TakeHandleCensus().gdiObjects - FigurePictures(catalogue));
    committed.push_back(test::CommittedBytes());
    heap.push_back(test::HeapBytesInUse());
  }
  static std::size_t Median(std::vector<std::size_t> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  }
};

int Failed(const char* what) {
  std::printf("FAILED: %s\n", what);
  return 1;
}

int Run(const std::string& folder, int frames) {
  SimulatedClock clock(0xFFFFFFFFu - 100000);  // the tick count wraps on the way
  EmbeddedFigures builtins;
  CairoBitmapMaker bitmaps;
  const std::unique_ptr<JpegDecoder> jpeg = MakePlatformJpegDecoder();
  AnsiFolderLister lister;
  const FigureServices services{builtins, bitmaps, *jpeg};
  Parade parade(clock);
  parade.figures = &services;
  parade.random.Seed(7);
  FillCatalogueFromFolder(parade.catalogue, folder, lister, builtins);
  std::printf("%zu figures in the catalogue\n", parade.catalogue.entries.size());

  // The primary on the left: with a monitor to its left, the lane there gains the performers a
  // soloist's return pushes into it and never gives them back, so figures pile up there over
  // hours whatever they are.
  test::ThreeGdiViews views(parade, kWidth, kHeight, test::PrimaryMonitor::onTheLeft);
  if (!views.Valid()) return Failed("no windows to draw in");
  const auto& targets = views.Targets();

  // Measured from the second tenth on, when every figure has had its chance to be cast; the
  // last half must hold no more than the half before it.
  const int tenth = std::max(1, frames / 10);
  Samples earlier, later;
  int framesWithPerformers = 0;
  DWORD slowest = 0;
  for (int k = 0; k < frames; ++k) {
    clock.Advance(k % 2 ? 46 : 47);
    const DWORD start = ::GetTickCount();
    OnTimerTick(parade);
    slowest = std::max(slowest, ::GetTickCount() - start);
    for (const auto& target : targets) {
      if (target->Drawing().LiveObjects() != 0) return Failed("a frame left a drawing object");
    }
    bool performing = false;
    for (const Lane& lane : parade.stage.lanes) performing = performing || !lane.Empty();
    framesWithPerformers += performing ? 1 : 0;
    if (k >= tenth && k % 100 == 0)
      (k < frames / 2 + tenth / 2 ? earlier : later).Take(parade.catalogue);
    if ((k + 1) % tenth == 0) {
      int loaded = 0, failed = 0;
      for (const CatalogueEntry& entry : parade.catalogue.entries) {
        loaded += entry.body ? 1 : 0;
        failed += entry.failed ? 1 : 0;
      }
      const test::HandleCensus census = test::TakeHandleCensus();
      std::printf(
          "frame %6d: %2d figures loaded, %2d failed, %4d drawing objects (%3d pictures), "
          "heap %6.1f MB, committed %6.1f MB, slowest frame so far %lu ms\n",
          k + 1, loaded, failed, census.gdiObjects, FigurePictures(parade.catalogue),
          test::HeapBytesInUse() / 1048576.0, test::CommittedBytes() / 1048576.0, slowest);
      std::fflush(stdout);
    }
  }
  int failed = 0;
  for (const CatalogueEntry& entry : parade.catalogue.entries) failed += entry.failed ? 1 : 0;
  const std::size_t heapBefore = Samples::Median(earlier.heap);
  const std::size_t heapAfter = Samples::Median(later.heap);
  const std::size_t committedBefore = Samples::Median(earlier.committed);
  const std::size_t committedAfter = Samples::Median(later.committed);
  std::printf(
      "earlier and later half: at most %d and %d drawing objects beside the pictures; heap %.1f "
      "and %.1f MB, "
      "committed %.1f and %.1f MB (medians); performers on stage in %d of %d frames\n",
      earlier.gdiObjects, later.gdiObjects, heapBefore / 1048576.0, heapAfter / 1048576.0,
      committedBefore / 1048576.0, committedAfter / 1048576.0, framesWithPerformers, frames);
  for (const auto& target : targets) {
    if (target->Drawing().FailedDeletes() != 0) return Failed("a drawing object failed to delete");
  }
  if (framesWithPerformers < frames - tenth) return Failed("the parade stopped");
  if (failed == static_cast<int>(parade.catalogue.entries.size())) return Failed("nothing loads");
  if (later.gdiObjects > earlier.gdiObjects) return Failed("drawing objects grew");
  if (heapAfter > heapBefore + kMemorySlack) return Failed("the heap grew");
  if (committedAfter > committedBefore + kMemorySlack) return Failed("committed memory grew");
  return 0;
}

}  // namespace
}  // namespace quill

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: parade_soak FOLDER FRAMES\n");
    return 2;
  }
  return quill::Run(argv[1], std::atoi(argv[2]));
}
