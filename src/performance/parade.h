#pragma once
// One running parade, one frame at a time: figures walk right to left across the lanes, and
// now and then one walks to the middle of the primary monitor, grows, dances alone and goes
// back. Its host (the saver, the tool, a test, a benchmark) makes the one Parade object and
// hands it to the engine and the hooks; nothing the parade owns lives anywhere else.

#include <vector>

#include "audio/music_state.h"
#include "body/kinematics.h"
#include "body/music_values.h"
#include "body/random.h"
#include "draw/drawing_surface.h"
#include "library/catalogue.h"
#include "library/package_loader.h"
#include "performance/error_banner.h"
#include "performance/performer.h"
#include "performance/monitor_view.h"
#include "performance/shared_state.h"
#include "performance/stage.h"
#include "platform/clock.h"

namespace quill {

struct Parade {
  // Every report goes to the banner while the parade lives.
  explicit Parade(Clock& clock) : clock(clock), banner(clock), reports_(banner) {}
  Parade(const Parade&) = delete;
  Parade& operator=(const Parade&) = delete;

  // What the host lends, filled before the first frame.
  Clock& clock;  // the frames' time and the banner's
  // Entry i is the view of monitor i (of the preview for the one preview rectangle); null
  // once its window is gone.
  std::vector<MonitorView*> views;
  // One screen rectangle per saver window, primary first (the one preview rectangle in
  // preview mode), filled before any window is made.
  std::vector<Rect> monitorRects;
  const FigureServices* figures = nullptr;  // no figure loads while null
  SharedSetup* setup = nullptr;             // an empty catalogue, listening on, while null

  // What the parade owns.
  Stage stage;
  Catalogue catalogue;
  SharedState shared;
  MusicValues music;         // all 0 at start
  MusicState musicAnalysis;  // what the spectrum analysis keeps between buffers
  ErrorBanner banner;
  // Casts the figures, starts their limbs, times the solos and invents the music: seeded with
  // the tick count by the first start of the shared state, or fixed by the host after it.
  RandomGenerator random;
  LimbWalk limbWalk;  // placing joints reuses it, so frames do not allocate

 private:
  ReportDestination reports_;
};

// Puts the performer at the lane's entry end, six units behind the previous front, counts its
// use, and on the primary lane counts down to the next soloist. A performer without a figure
// (an empty or wholly failed catalogue) does not enter.
void EnterLane(Parade& parade, int lane, Performer performer);

// Refills the last lane, advances the clock, runs the soloist's phases, walks the lanes,
// moves performers across monitors, and draws and shows every lane on its view. Does nothing
// before BuildLanes.
void AdvanceFrame(Parade& parade);

}  // namespace quill
