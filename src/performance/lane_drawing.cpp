#include "performance/lane_drawing.h"

#include <cmath>
#include <string>

#include "body/pose_frame.h"
#include "draw/caption.h"
#include "draw/figure_renderer.h"
#include "draw/figure_mapping.h"
#include "library/catalogue.h"
#include "platform/debug_log.h"

namespace quill {
namespace {

int Trunc(double value) { return ToPixel(std::trunc(value)); }

Body* LoadedBody(const Catalogue& catalogue, const Performer& performer) {
  if (performer.figure < 0 || performer.figure >= static_cast<int>(catalogue.entries.size()))
    return nullptr;
  return catalogue.entries[performer.figure].body.get();
}

}  // namespace

Rect WalkerBox(const MonitorView& view, int x) {
  const double side = 3 * view.Unit();
  return Rect{x, view.BandTop(), Trunc(x + side), Trunc(view.BandTop() + side)};
}

SoloistPlace PlaceSoloist(const MonitorView& view, int x, const Performer& soloist) {
  const double f = soloist.fraction;
  const double g = 1 - f;
  const double u = view.Unit();
  // At full size the box is twelve units square, three quarters of the width: taller than any
  // monitor wider than 4:3, where it is as tall as the monitor instead.
  const bool tall = view.Height() >= 12 * u;
  const double full = tall ? 12 : view.Height() / u;
  // The full-size box stays centred eight units left of x, the middle of the monitor when the
  // soloist stands at its right edge; the one in front stands nineteen units left of x at full
  // size whatever the box's size, which takes it off the monitor.
  const double inset = 8 - full / 2;
  const double dx = soloist.state == PerformerState::Returning ? u * (3 * g + inset * f - 6)
                                                               : u * (inset * f - 3 * g);
  const double dy = u * (6 * g + (11 - full / 2) * f);
  const double size = u * (3 * g + full * f);
  const int side = Trunc(size);
  Rect box{Trunc(x - dx - size), 0, Trunc(x - dx), 0};
  if (tall) {
    const int mid = (view.BandTop() + view.BandBottom()) / 2;
    box.top = mid - side / 2;
    box.bottom = mid + side / 2;
  } else {
    // A square that slides from the walker's place in the band to the monitor's middle, so
    // it starts and ends as the walker's box, never leaves the monitor, and never wavers in
    // size as it moves.
    const int fullTop = (view.Height() - Trunc(u * full)) / 2;
    box.left = box.right - side;
    box.top = Trunc(view.BandTop() * g + fullTop * f);
    box.bottom = box.top + side;
  }
  return SoloistPlace{box, Trunc(size + dy + dx)};
}

bool DrawPerformers(Parade& parade, MonitorView& view, DrawingSurface& surface, Lane& lane,
                    double dt) {
  if (lane.Empty()) return false;
  Stage& stage = parade.stage;
  int x = view.Width() - Trunc(view.Unit() * lane.Front().position);
  bool visible = false;
  for (Performer& performer : lane.performers) {
    Body* body = LoadedBody(parade.catalogue, performer);
    if (!body) {
      DebugLog(("*ERR* missing body " + performer.name).c_str());
      continue;
    }
    PoseFrame(*body, parade.music, dt, parade.limbWalk);
    if (performer.state == PerformerState::Entered || performer.state == PerformerState::Walking) {
      const Rect box = WalkerBox(view, x);
      std::string problem;
      if (!DrawFigure(surface, box, *body, &problem, stage.outline))
        parade.banner.Show(problem, stage.lastTick + kErrorShowMs);
      visible = box.right > 0;
      x += Trunc(view.Unit() * -6);
    } else {
      const SoloistPlace place = PlaceSoloist(view, x, performer);
      DrawFigure(surface, place.box, *body, nullptr, stage.outline);
      if (performer.state == PerformerState::Soloing) {
        Rect caption = place.box;
        caption.top = (9 * place.box.bottom) / 10 + place.box.top / 10;
        DrawCaption(surface, Trunc(view.Unit() * 0.5), caption, performer.name);
      }
      visible = place.box.right > 0;
      x -= place.advance;
    }
  }
  return visible;
}

}  // namespace quill
