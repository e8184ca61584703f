// Twenty thousand frames of the parade on three windows through GDI: the drawing objects the
// surfaces count and the process's memory stay where they were after the warm-up, and every
// window shows the back buffer drawn into it.
#include "win32/gdi_frame_target.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "body/random.h"
#include "handle_census.h"
#include "library/catalogue.h"
#include "performance/parade.h"
#include "performance/parade_hooks.h"
#include "performance/stage.h"
#include "platform/builtin_figures.h"
#include "process_memory.h"
#include "three_gdi_views.h"
#include "draw/cairo_bitmap_maker.h"

namespace quill {
namespace {

using test::CommittedBytes;
using test::HeapBytesInUse;
using test::ThreeGdiViews;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

TEST(ParadeOnGdi, TwentyThousandFramesOfThreeViewsLeakNothing) {
  SimulatedClock clock(0xFFFFFFFFu - 100000);  // the wrap comes along too
  EmbeddedFigures builtins;
  CairoBitmapMaker bitmaps;
  NoJpegDecoder jpeg;
  const FigureServices services{builtins, bitmaps, jpeg};
  Parade parade(clock);
  parade.figures = &services;
  parade.random.Seed(5);
  // One figure, so that no body is unloaded and read again, with a name short enough to be
  // copied in place: the heap then holds the same bytes however many are on stage.
  for (FigurePair& pair : BuiltinFigurePairs(builtins)) {
    if (!parade.catalogue.entries.empty()) break;
    CatalogueEntry entry;
    entry.path = pair.path;
    entry.name = pair.path.substr(1);
    parade.catalogue.entries.push_back(std::move(entry));
  }

  ThreeGdiViews views(parade, kWidth, kHeight, test::PrimaryMonitor::inTheMiddle);
  ASSERT_TRUE(views.Valid());
  const auto& targets = views.Targets();

  auto frame = [&](int k) {
    clock.Advance(k % 2 ? 46 : 47);
    OnTimerTick(parade);
  };
  for (int k = 0; k < 2000; ++k) frame(k);  // every figure loaded, every buffer grown
  const std::size_t memoryAfterWarmUp = CommittedBytes();
  const std::size_t heapAfterWarmUp = HeapBytesInUse();
  const test::HandleCensus objectsAfterWarmUp = test::TakeHandleCensus();
  for (int k = 2000; k < 20000; ++k) {
    frame(k);
    for (const auto& target : targets)
      ASSERT_EQ(target->Drawing().LiveObjects(), 0) << "frame " << k;
  }
  const std::size_t memoryAtEnd = CommittedBytes();
  const std::size_t heapAtEnd = HeapBytesInUse();
  for (const auto& target : targets) EXPECT_EQ(target->Drawing().FailedDeletes(), 0);
  EXPECT_GT(memoryAfterWarmUp, 0u);
  EXPECT_LE(memoryAtEnd, memoryAfterWarmUp + 64 * 1024)
      << "committed bytes grew from " << memoryAfterWarmUp << " to " << memoryAtEnd;
  EXPECT_GT(heapAfterWarmUp, 0u);
  EXPECT_EQ(heapAtEnd, heapAfterWarmUp);
  // Counted by GDI itself, for what the surfaces' own counts cannot see.
  EXPECT_EQ(test::TakeHandleCensus(), objectsAfterWarmUp);

  // Some figure is drawn, and the window shows what the back buffer holds.
  ::GdiFlush();
  for (int i = 0; i < 3; ++i) {
    BackBuffer& buffer = targets[i]->Buffer();
    bool drawn = false;
    for (int y = 0; y < kHeight && !drawn; y += 2)
      for (int x = 0; x < kWidth && !drawn; x += 2) drawn = buffer.Pixel(x, y) != 0;
    EXPECT_TRUE(drawn) << "view " << i;
  }
  HDC screen = ::GetDC(views.Window(0));
  const int x = kWidth / 2, y = kHeight / 2;
  const COLORREF shown = ::GetPixel(screen, x, y);
  ::ReleaseDC(views.Window(0), screen);
  if (shown != CLR_INVALID) {
    EXPECT_EQ(shown, targets[0]->Buffer().Pixel(x, y));
  }
}

}  // namespace
}  // namespace quill
