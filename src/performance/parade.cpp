#include "performance/parade.h"

#include <algorithm>
#include <cstdint>

#include "draw/bounds_tracking_surface.h"
#include "draw/caption.h"
#include "draw/figure_mapping.h"
#include "performance/figure_cache.h"
#include "performance/lane_drawing.h"
#include "performance/monitor_view.h"
#include "performance/stage.h"

namespace quill {
namespace {

constexpr double kEntrySpacing = 6.0;     // units between one entry and the next
constexpr double kUnitsPerWalk = 16.0;    // a monitor's width...
constexpr double kSecondsPerWalk = 14.0;  // ...walked in this time
constexpr double kPhaseSeconds = 9.0;     // approaching, and returning
constexpr int kFirstSoloBase = 10;        // the first soloist: entry 10 to 19
constexpr int kFirstSoloSpread = 10;
constexpr int kLaterSoloBase = 15;  // later ones: every 15th to 29th entry
constexpr int kLaterSoloSpread = 15;
constexpr int kDanceBase = 30;  // dancing 30 to 59 seconds
constexpr int kDanceSpread = 30;

using State = PerformerState;

// Frames are computed once from the primary lane and then used unchanged.
struct SoloFlags {
  bool approaching = false;
  bool soloing = false;
  bool returning = false;
};

SoloFlags ReadSoloFlags(Lane& primary) {
  SoloFlags flags;
  if (!primary.Empty()) {
    flags.approaching = primary.Front().state == State::Approaching;
    flags.soloing = primary.Front().state == State::Soloing;
  }
  for (const Performer& performer : primary.performers)
    flags.returning = flags.returning || performer.state == State::Returning;
  return flags;
}

double PhaseSeconds(std::uint32_t now, std::uint32_t mark) {
  return static_cast<std::uint32_t>(now - mark) * 0.001;
}

// Enters a fresh figure; false when there was none to cast.
bool CastInto(Parade& parade, int lane) {
  Performer performer = ChooseFigure(parade);
  if (performer.figure < 0) return false;
  EnterLane(parade, lane, std::move(performer));
  return true;
}

void Approach(Performer& soloist, std::uint32_t now, RandomGenerator& random) {
  soloist.fraction = PhaseSeconds(now, soloist.mark) / kPhaseSeconds;
  if (soloist.fraction >= 1.0) {
    soloist.fraction = 1.0;
    soloist.state = State::Soloing;
    soloist.countdown = kDanceBase + random.Next() % kDanceSpread;
  }
}

void Dance(Parade& parade, double step, std::uint32_t now) {
  Stage& stage = parade.stage;
  const int p = stage.primaryLane;
  Performer& soloist = stage.lanes[p].Front();
  soloist.countdown -= step;
  if (soloist.countdown > 0) return;
  soloist.state = State::Returning;
  soloist.mark = now;
  bool entered = true;
  if (stage.held) {
    // The held performer kept its use while it waited; the flag stays set until the return
    // is over.
    Performer back = stage.heldPerformer;
    back.state = State::Entered;
    EnterLane(parade, p, back);
    ReleaseFigure(parade, back.figure);
  } else {
    entered = CastInto(parade, p);
  }
  if (entered) stage.lanes[p].Front().position = 0;
}

bool LaneStandsStill(const Stage& stage, const SoloFlags& flags, int i) {
  const int p = stage.primaryLane;
  return (flags.approaching && i >= p && stage.held) || (flags.soloing && (i <= p || stage.held)) ||
         (flags.returning && i < p);
}

void Walk(Parade& parade, const SoloFlags& flags, double step) {
  Stage& stage = parade.stage;
  const int p = stage.primaryLane;
  for (int i = 0; i < stage.laneCount; ++i) {
    Lane& lane = stage.lanes[i];
    if (lane.Empty() || LaneStandsStill(stage, flags, i)) continue;
    Performer& front = lane.Front();
    front.position += step / kSecondsPerWalk * kUnitsPerWalk;
    // The primary lane stops once the soloist has reached the monitor's right edge.
    if (i == p && (flags.approaching || flags.soloing))
      front.position = std::min(front.position, 0.0);
    if (front.position > kEntrySpacing && i == stage.laneCount - 1) CastInto(parade, i);
  }
}

void Return(Stage& stage, std::uint32_t now) {
  for (Performer& performer : stage.lanes[stage.primaryLane].performers) {
    if (performer.state != State::Returning) continue;
    performer.fraction = 1.0 - PhaseSeconds(now, performer.mark) / kPhaseSeconds;
    if (performer.fraction <= 0) {
      performer.fraction = 0;
      performer.state = State::Walking;
      stage.held = false;
    }
  }
}

// Whether a lane already has a performer waiting beyond its monitor's entry edge. A lane that
// stands still through a solo (left of the primary) would otherwise take in every performer
// the lane on its right hands on, walk on with the backlog, and never give it back: over
// hours of solos the lane would grow without end.
bool QueueFull(Lane& lane) { return !lane.Empty() && lane.Front().position <= -kEntrySpacing; }

// The back of a lane that has walked off its monitor goes to the lane on the left (unless a
// performer already waits to enter it), into the held slot, or off the stage.
void MoveOn(Parade& parade, const SoloFlags& flags, int i) {
  Stage& stage = parade.stage;
  Lane& lane = stage.lanes[i];
  Performer leaving = std::move(lane.Back());
  lane.performers.pop_back();
  if (flags.approaching && !stage.held && i == stage.primaryLane + 1) {
    stage.heldPerformer = std::move(leaving);
    stage.held = true;
  } else if (i > 0 && !QueueFull(stage.lanes[i - 1])) {
    const int figure = leaving.figure;
    EnterLane(parade, i - 1, std::move(leaving));
    ReleaseFigure(parade, figure);
  } else {
    ReleaseFigure(parade, leaving.figure);
  }
}

void DrawLane(Parade& parade, const SoloFlags& flags, int i, double dt) {
  Stage& stage = parade.stage;
  const int monitor = stage.laneMonitors[i];
  std::vector<MonitorView*>& views = parade.views;
  // A lane whose window is gone is neither drawn nor moved on.
  if (monitor < 0 || monitor >= static_cast<int>(views.size()) || !views[monitor] ||
      !views[monitor]->target)
    return;
  MonitorView& view = *views[monitor];
  // Every pixel outside what the last frame drew is still black: only that is cleared, and
  // only that and what this frame draws goes to the window. Most of the screen is black in
  // both frames and costs nothing. A black fill, such as a figure's background, changes
  // nothing outside what was drawn before it in the frame, and counts only there.
  DrawingSurface& buffer = view.target->Surface();
  // Now and then a frame clears and copies everything (Wine's GDI strays outside some thin
  // ellipses).
  const DrawnAreas& toClear = view.BeginFrame();
  if (!toClear.Empty()) {
    const SurfaceObject black = buffer.GetStockObject(StockObject::blackBrush);
    for (const Rect& area : toClear) buffer.FillRect(area, black);
  }
  const Rect whole{0, 0, view.Width(), view.Height()};
  BoundsTrackingSurface surface(buffer, whole, Outside::black);
  Lane& lane = stage.lanes[i];
  if (!DrawPerformers(parade, view, surface, lane, dt) && !lane.Empty()) MoveOn(parade, flags, i);
  if (i == stage.primaryLane && parade.banner.Showing(stage.lastTick)) {
    const Rect band{0, view.Height() / 10, view.Width(), (2 * view.Height()) / 10};
    DrawCaption(surface, ToPixel(std::trunc(view.Unit() * 0.5)), band, parade.banner.errorText);
  }
  view.target->Present(view.EndFrame(surface.Areas()));
}

}  // namespace

void EnterLane(Parade& parade, int laneIndex, Performer performer) {
  Stage& stage = parade.stage;
  if (laneIndex < 0 || laneIndex >= stage.laneCount || performer.figure < 0 ||
      performer.figure >= static_cast<int>(parade.catalogue.entries.size()))
    return;
  Lane& lane = stage.lanes[laneIndex];
  const bool primary = laneIndex == stage.primaryLane;
  double position = 0;
  if (!lane.Empty()) {
    if (lane.Front().state != State::Returning) lane.Front().state = State::Walking;
    position = lane.Front().position - kEntrySpacing;
  } else if (primary) {
    stage.soloCountdown = kFirstSoloBase + parade.random.Next() % kFirstSoloSpread;
  }
  performer.position = position;
  performer.state = State::Entered;
  const int figure = performer.figure;
  lane.performers.insert(lane.performers.begin(), std::move(performer));
  UseFigure(parade, figure);
  if (primary && --stage.soloCountdown == 0) {
    Performer& soloist = lane.Front();
    soloist.state = State::Approaching;
    soloist.mark = stage.lastTick;
    stage.soloCountdown = kLaterSoloBase + parade.random.Next() % kLaterSoloSpread;
  }
}

void AdvanceFrame(Parade& parade) {
  Stage& stage = parade.stage;
  if (stage.laneCount == 0) return;
  const std::uint32_t now = parade.clock.NowMs();
  if (stage.lanes.back().Empty()) {
    CastInto(parade, stage.laneCount - 1);
    stage.lastTick = now;
  }

  const std::uint32_t elapsed = now - stage.lastTick;
  stage.lastTick = now;
  const double dt = elapsed * 0.1;           // hundredths of a second, for the pose
  const double step = elapsed * 0.1 * 0.01;  // seconds, for walking

  const SoloFlags flags = ReadSoloFlags(stage.lanes[stage.primaryLane]);
  if (flags.approaching) Approach(stage.lanes[stage.primaryLane].Front(), now, parade.random);
  if (flags.soloing) Dance(parade, step, now);
  Walk(parade, flags, step);
  Return(stage, now);
  for (int i = 0; i < stage.laneCount; ++i) DrawLane(parade, flags, i, dt);
}

}  // namespace quill
