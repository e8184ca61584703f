// Clearing and copying only what changed is an optimisation, not a change of picture: the same
// ten-minute parade on three views (one of them to the left of the primary), drawn once as
// the saver draws it and once redrawing every pixel every frame, leaves the same bytes in the
// back buffers and in what the windows were sent, after every frame.
#include "win32/windows_api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "body/random.h"
#include "library/catalogue.h"
#include "library/catalogue_scan.h"
#include "performance/parade.h"
#include "performance/parade_hooks.h"
#include "performance/stage.h"
#include "platform/builtin_figures.h"
#include "support/fixtures.h"
#include "draw/cairo_bitmap_maker.h"
#include "win32/back_buffer_surface.h"

namespace quill {
namespace {

constexpr int kFrameMs = 47;
constexpr int kFrames = 10 * 60 * 1000 / kFrameMs;

// A back buffer, and a second picture standing for the window. Present copies into it exactly
// what it would copy to the screen; for the redraw of everything, the whole back buffer
// whatever it is asked, as the saver once did.
class ScreenTarget final : public FrameTarget {
 public:
  ScreenTarget(int width, int height, bool copyEverything)
      : back_(width, height),
        surface_(back_),
        screen_(width, height),
        copyEverything_(copyEverything) {}
  bool Valid() const { return back_.Valid() && screen_.Valid(); }

  DrawingSurface& Surface() override { return surface_.Surface(); }
  void Present(const DrawnAreas& asked) override {
    const DrawnAreas areas =
        copyEverything_ ? DrawnAreas(Rect{0, 0, back_.Width(), back_.Height()}) : asked;
    for (const Rect& area : areas)
      ::BitBlt(screen_.Dc(), area.left, area.top, area.Width(), area.Height(), back_.Dc(),
               area.left, area.top, SRCCOPY);
  }

  // Both pictures hold the same bytes as the other target's; GDI must have finished.
  bool SameAs(ScreenTarget& other) {
    return SameBytes(back_, other.back_) && SameBytes(screen_, other.screen_);
  }

 private:
  static bool SameBytes(BackBuffer& a, BackBuffer& b) {
    return std::memcmp(a.Row(0), b.Row(0), static_cast<std::size_t>(a.Stride()) * a.Height()) == 0;
  }

  BackBuffer back_;
  BackBufferSurface surface_;
  BackBuffer screen_;
  bool copyEverything_;
};

// A parade of the built-in figures and a package with a masked picture (so copies with
// raster operations are compared too) on three small views: the primary, a smaller monitor
// on its left and another on its right. Redrawing everything, it clears and copies every
// pixel of every view every frame.
class SmallParade {
 public:
  SmallParade(const FigureServices& services, bool redrawEverything)
      : parade_(clock_), redrawEverything_(redrawEverything) {
    parade_.figures = &services;
    std::vector<FigurePair> figures = BuiltinFigurePairs(builtins_);
    figures.push_back(FigurePair{test::FixturePath("packages/small.zip"), "Small"});
    SetCatalogueFigures(parade_.catalogue, figures);
    const std::vector<Rect> monitors = {{0, 0, 200, 150}, {-160, 15, 0, 135}, {200, 0, 440, 180}};
    for (std::size_t i = 0; i < monitors.size(); ++i) {
      targets_.push_back(std::make_unique<ScreenTarget>(monitors[i].Width(), monitors[i].Height(),
                                                        redrawEverything));
      EXPECT_TRUE(targets_.back()->Valid());
      auto view = std::make_unique<MonitorView>();
      view->target = targets_.back().get();
      view->monitorIndex = static_cast<int>(i);
      view->Resize(monitors[i].Width(), monitors[i].Height());
      parade_.views.push_back(view.get());
      views_.push_back(std::move(view));
    }
    BuildLanes(parade_.stage, monitors);
    parade_.random.Seed(77);
  }

  // One frame. Telling every view that the last frame drew all of it makes the frame clear
  // everything.
  void Frame() {
    if (redrawEverything_)
      for (auto& view : views_) view->RedrawWhole();
    clock_.Advance(kFrameMs);
    OnTimerTick(parade_);
  }

  bool SameAs(SmallParade& other) {
    ::GdiFlush();
    for (std::size_t i = 0; i < targets_.size(); ++i)
      if (!targets_[i]->SameAs(*other.targets_[i])) return false;
    return true;
  }

  bool Soloing() {
    Lane& primary = parade_.stage.lanes[parade_.stage.primaryLane];
    return !primary.Empty() && primary.Front().state == PerformerState::Soloing;
  }

 private:
  EmbeddedFigures builtins_;
  SimulatedClock clock_{5000};
  Parade parade_;
  bool redrawEverything_;
  std::vector<std::unique_ptr<ScreenTarget>> targets_;
  std::vector<std::unique_ptr<MonitorView>> views_;
};

TEST(PartialRedraw, LeavesTheSamePixelsAsARedrawOfEverythingInEveryFrame) {
  EmbeddedFigures builtins;
  CairoBitmapMaker bitmaps;
  NoJpegDecoder jpeg;
  const FigureServices services{builtins, bitmaps, jpeg};
  SmallParade everything(services, true);
  SmallParade partial(services, false);
  int soloFrames = 0;
  for (int k = 0; k < kFrames; ++k) {
    everything.Frame();
    partial.Frame();
    ASSERT_TRUE(partial.SameAs(everything)) << "frame " << k << " differs";
    soloFrames += partial.Soloing() ? 1 : 0;
  }
  EXPECT_GT(soloFrames, 0) << "the ten minutes hold a solo";
}

}  // namespace
}  // namespace quill
