#pragma once
// What the parade reads from the host and the platform: the tick count, the saver windows'
// views, how figures are loaded and how the shared state is built. One per process; the host
// (or a test, or the headless tool) fills it before the first frame.

#include <vector>

#include "draw/drawing_surface.h"
#include "library/package_loader.h"
#include "platform/clock.h"

namespace quill {

struct Catalogue;
struct SaverView;

// How the first AcquireShared of a process builds the shared state.
class SharedSetup {
 public:
  virtual ~SharedSetup() = default;
  // The saver's "TryAudio" setting, true when it is missing.
  virtual bool ReadTryAudio() = 0;
  // Fills the catalogue from the figure folder, or with the built-in figures.
  virtual void BuildCatalogue(Catalogue& catalogue) = 0;
};

struct Backstage {
  Clock* clock = nullptr;  // the steady clock when null
  // SaverViews: entry i is the view of monitor i (of the preview for the one preview
  // rectangle); null once its window is gone.
  std::vector<SaverView*> saverViews;
  // MonitorRects: one screen rectangle per saver window, primary first (the one preview
  // rectangle in preview mode); filled by the host before any window is made.
  std::vector<Rect> monitorRects;
  const FigureServices* figures = nullptr;  // no figure loads while null
  SharedSetup* setup = nullptr;             // an empty catalogue, listening on, while null
  SteadyClock steadyClock;

  Clock& Now() { return clock ? *clock : steadyClock; }
};

extern Backstage gBackstage;

}  // namespace quill
