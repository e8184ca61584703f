// The parade frame by frame: walking, entries, the soloist's phases, the held performer, the
// drawing in pixels, the banner, and the clock's wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "body/error_report.h"
#include "body/random.h"
#include "parade_fixture.h"
#include "performance/figure_cache.h"
#include "performance/lane_drawing.h"
#include "performance/parade.h"
#include "performance/stage.h"

namespace quill::test {
namespace {

using State = PerformerState;

const Rect kScreen{0, 0, 1024, 768};

// The boxes figures were drawn in: each drawing starts by filling its box with its own
// background brush, where the lane's fill uses the stock black brush.
// Where each performer of the lane stands: the lane drawn once more, without moving on, onto
// a surface that records it. (A frame's own fill of a black background is cut to what was
// drawn before it, so the frame's calls do not show every box.)
std::vector<Rect> FigureBoxes(Parade& parade, MonitorView& view, int lane = 0) {
  RecordingSurface surface;
  DrawPerformers(parade, view, surface, parade.stage.lanes[lane], 0);
  std::vector<Rect> boxes;
  for (const SurfaceCall& call : surface.Calls())
    if (call.name == "FillRect" && surface.Object(call.object).what == "solid brush")
      boxes.push_back(call.rect);
  return boxes;
}

std::vector<std::string> Texts(const RecordingTarget& target) {
  std::vector<std::string> texts;
  for (const SurfaceCall& call : target.lastFrame)
    if (call.name == "DrawText") texts.push_back(call.text);
  return texts;
}

// The units walked by the oldest performer of a lane that nobody has left yet.
double OldestWalked(Lane& lane) {
  return lane.Front().position + 6.0 * (lane.performers.size() - 1);
}

struct Pace {
  const char* what;
  std::vector<std::uint32_t> steps;  // ms between frames, repeated
};

class WalkingSpeedTest : public ParadeTest, public ::testing::WithParamInterface<Pace> {};

TEST_P(WalkingSpeedTest, SixteenUnitsInFourteenSecondsAtAnyFrameRate) {
  UseBuiltinCatalogue();
  BuildLanes(parade.stage, {kScreen});
  AddNullView(1024, 768);
  Frame(0);
  std::uint32_t walked = 0;
  for (std::size_t k = 0; walked < 14000; ++k) {
    const std::uint32_t ms = GetParam().steps[k % GetParam().steps.size()];
    Frame(ms);
    walked += ms;
  }
  ASSERT_EQ(walked, 14000u);
  EXPECT_NEAR(OldestWalked(parade.stage.lanes[0]), 16.0, 1e-9);
  // Entries stand six units apart: one every 5.25 s.
  EXPECT_EQ(parade.stage.lanes[0].performers.size(), 3u);
  EXPECT_NEAR(parade.stage.lanes[0].Front().position, 16.0 - 12.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Paces, WalkingSpeedTest,
                         ::testing::Values(Pace{"ten", {100}}, Pace{"forty", {25}},
                                           Pace{"irregular", {7, 93, 50, 250, 100}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ParadeTest, WalkersAre192PixelsAt288And384Apart) {
  UseBuiltinCatalogue();
  BuildLanes(parade.stage, {kScreen});
  MonitorView& view = AddRecordingView(1024, 768);
  EXPECT_EQ(view.Unit(), 64.0);
  EXPECT_EQ(view.BandTop(), 288);
  EXPECT_EQ(view.BandBottom(), 480);
  Frame(0);
  Run(12, 21.5);
  // A frame clears what the one before drew, each walker's part apart, and copies that and
  // what it draws itself.
  const DrawnAreas drawnBefore = view.Drawn();
  EXPECT_EQ(drawnBefore.Count(), 3);
  Frame(47);
  RecordingTarget& target = RecordingOf(view);
  ASSERT_FALSE(target.lastFrame.empty());
  std::vector<SurfaceCall> fills;
  for (const SurfaceCall& call : target.lastFrame)
    if (call.name == "FillRect") fills.push_back(call);
  ASSERT_GE(fills.size(), 3u);
  for (int i = 0; i < drawnBefore.Count(); ++i) {
    const SurfaceCall& fill = fills[i];
    EXPECT_EQ(fill.rect, drawnBefore.begin()[i]);
    EXPECT_EQ(target.surface.Object(fill.object).what, "black brush");
  }
  for (const Rect& area : drawnBefore) EXPECT_TRUE(target.lastAreas.Holds(area));
  for (const Rect& area : view.Drawn()) EXPECT_TRUE(target.lastAreas.Holds(area));
  EXPECT_LT(target.lastAreas.Count(), drawnBefore.Count() + view.Drawn().Count());

  const std::vector<Rect> boxes = FigureBoxes(parade, view);
  ASSERT_EQ(boxes.size(), 3u);
  const int frontX = 1024 - static_cast<int>(64 * parade.stage.lanes[0].Front().position);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i], (Rect{frontX - 384 * static_cast<int>(i), 288,
                              frontX - 384 * static_cast<int>(i) + 192, 480}))
        << i;
  }
  EXPECT_TRUE(target.misuses.empty());
  EXPECT_EQ(target.surface.LiveObjects(), 0);
  EXPECT_TRUE(target.surface.SelectionsRestored());
}

// One frame of the primary lane's front, as the tests below follow it.
struct Observed {
  std::uint32_t tick;
  State state;
  double countdown;
  int entries;  // performers that entered the primary lane in this frame
  bool returning;
};

// Runs a single monitor and notes, per frame, the front's state and whether someone entered.
std::vector<Observed> Observe(Parade& parade, SimulatedClock& clock, double seconds, double fps) {
  std::vector<Observed> frames;
  Lane& lane = parade.stage.lanes[parade.stage.primaryLane];
  const std::uint32_t start = clock.NowMs();
  for (long k = 0; k * 1000.0 / fps <= seconds * 1000.0; ++k) {
    clock.Set(start + static_cast<std::uint32_t>(k * 1000.0 / fps));
    const int countdownBefore = parade.stage.soloCountdown;
    const State stateBefore = lane.Empty() ? State::Entered : lane.Front().state;
    AdvanceFrame(parade);
    const Performer& front = lane.Front();
    // Every entry counts the solo countdown down by one; the entry that brings on a soloist
    // restarts it, and so does the first entry into an empty lane (which then counts once).
    const bool soloBegan = front.state == State::Approaching && stateBefore != State::Approaching;
    const int countdownAfter = parade.stage.soloCountdown;
    int entries = 0;
    if (soloBegan) {
      entries = 1;
    } else if (countdownAfter < countdownBefore) {
      entries = countdownBefore - countdownAfter;
    } else if (countdownAfter > countdownBefore) {
      entries = 1;
    }
    bool returning = false;
    for (const Performer& p : lane.performers) returning = returning || p.state == State::Returning;
    frames.push_back({clock.NowMs(), front.state, front.countdown, entries, returning});
    // Everyone on stage holds one use; a single monitor holds nobody.
    int onStage = 0;
    for (const Lane& l : parade.stage.lanes) onStage += static_cast<int>(l.performers.size());
    EXPECT_EQ(parade.stage.total, onStage);
    EXPECT_FALSE(parade.stage.held);
  }
  return frames;
}

class SoloistTest : public ParadeTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(SoloistTest, ComesEveryTenthToNineteenthThenFifteenthToTwentyNinthEntry) {
  UseBuiltinCatalogue();
  BuildLanes(parade.stage, {kScreen});
  AddNullView(1024, 768);
  parade.random.Seed(GetParam());
  const double fps = 21.5;
  const std::uint32_t frameMs = 47;
  const std::vector<Observed> frames = Observe(parade, clock, 900, fps);

  std::vector<int> soloAtEntry;
  int entries = 0;
  int solos = 0;
  for (std::size_t k = 0; k < frames.size(); ++k) {
    entries += frames[k].entries;
    const bool flagged = frames[k].state == State::Approaching &&
                         (k == 0 || frames[k - 1].state != State::Approaching);
    if (!flagged) continue;
    soloAtEntry.push_back(entries);
    ++solos;
    // The phases: 9 s approaching, the countdown's 30 to 59 s dancing, 9 s returning.
    std::size_t s = k;
    while (s < frames.size() && frames[s].state == State::Approaching) ++s;
    if (s == frames.size()) break;
    ASSERT_EQ(frames[s].state, State::Soloing);
    EXPECT_GE(frames[s].tick - frames[k].tick, 9000u - frameMs);
    EXPECT_LE(frames[s].tick - frames[k].tick, 9000u + frameMs);
    const double countdown = frames[s].countdown;
    EXPECT_EQ(countdown, static_cast<int>(countdown));
    EXPECT_GE(countdown, 30);
    EXPECT_LE(countdown, 59);
    std::size_t r = s;
    while (r < frames.size() && frames[r].state == State::Soloing) ++r;
    if (r == frames.size()) break;
    EXPECT_TRUE(frames[r].returning);
    EXPECT_GE(frames[r].tick - frames[s].tick, countdown * 1000);
    EXPECT_LE(frames[r].tick - frames[s].tick, countdown * 1000 + frameMs);
    std::size_t w = r;
    while (w < frames.size() && frames[w].returning) ++w;
    if (w == frames.size()) break;
    EXPECT_GE(frames[w].tick - frames[r].tick, 9000u);
    EXPECT_LE(frames[w].tick - frames[r].tick, 9000u + frameMs);
  }
  ASSERT_GE(solos, 3);
  EXPECT_GE(soloAtEntry[0], 10);
  EXPECT_LE(soloAtEntry[0], 19);
  for (std::size_t i = 1; i < soloAtEntry.size(); ++i) {
    EXPECT_GE(soloAtEntry[i] - soloAtEntry[i - 1], 15) << i;
    EXPECT_LE(soloAtEntry[i] - soloAtEntry[i - 1], 29) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoloistTest, ::testing::Values(1u, 7u, 1234u, 99999u));

TEST_F(ParadeTest, TheSoloistFillsTheMiddleTwelveUnitsWithItsNameBelow) {
  UseBuiltinCatalogue();
  BuildLanes(parade.stage, {kScreen});
  MonitorView& view = AddNullView(1024, 768);
  Frame(0);
  Lane& lane = parade.stage.lanes[0];
  int frames = 0;
  while (lane.Front().state != State::Soloing && frames++ < 20000) Frame(47);
  ASSERT_EQ(lane.Front().state, State::Soloing);
  EXPECT_EQ(lane.Front().position, 0.0) << "the clamp holds the soloist at the edge";

  RecordingTarget recording;
  view.target = &recording;
  Frame(47);
  const std::vector<Rect> boxes = FigureBoxes(parade, view);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0], (Rect{128, 0, 896, 768}));
  // Those in front of it are pushed off the monitor.
  for (std::size_t i = 1; i < boxes.size(); ++i) EXPECT_LE(boxes[i].right, 0);
  const std::vector<SurfaceCall> texts = recording.surface.CallsNamed("DrawText");
  (void)texts;
  bool named = false;
  for (const SurfaceCall& call : recording.lastFrame) {
    if (call.name != "DrawText" || call.text != lane.Front().name) continue;
    named = true;
    EXPECT_GE(call.rect.top, (9 * 768) / 10);
    EXPECT_LE(call.rect.bottom, 768 + 1);
    EXPECT_EQ(call.ints[1], 32) << "font height half a unit";
  }
  EXPECT_TRUE(named);
  EXPECT_TRUE(recording.misuses.empty());
  EXPECT_EQ(recording.surface.LiveObjects(), 0);
  view.target = targets[0].get();
}

TEST_F(ParadeTest, TwoMonitorsHoldThePerformerThatLeavesDuringTheApproach) {
  UseBuiltinCatalogue();
  BuildLanes(parade.stage, {kScreen, {1024, 0, 2048, 768}});
  AddNullView(1024, 768);
  AddNullView(1024, 768);
  ASSERT_EQ(parade.stage.primaryLane, 0);
  Frame(0);
  Lane& primary = parade.stage.lanes[0];
  Lane& right = parade.stage.lanes[1];
  int guard = 0;
  while ((primary.Empty() || primary.Front().state != State::Approaching) && guard++ < 20000)
    Frame(47);
  ASSERT_EQ(primary.Front().state, State::Approaching);
  EXPECT_FALSE(parade.stage.held) << Describe();

  while (!parade.stage.held && primary.Front().state == State::Approaching) Frame(47);
  ASSERT_TRUE(parade.stage.held) << "someone walked off the right monitor during the approach";
  const Performer held = parade.stage.heldPerformer;
  const int heldFigure = held.figure;
  const int usesWhileHeld = parade.stage.useCounts[heldFigure];

  // From now on the lanes from the primary rightwards stand still.
  const double rightFront = right.Front().position;
  const double primaryFront = primary.Front().position;
  while (primary.Front().state != State::Returning) {
    Frame(47);
    if (primary.Front().state == State::Entered) break;  // the dance just ended
    EXPECT_EQ(right.Front().position, rightFront);
    EXPECT_EQ(primary.Front().position, primaryFront);
    EXPECT_TRUE(parade.stage.held);
  }
  // The dance has ended: the held performer leads the primary lane from position 0.
  ASSERT_GE(primary.performers.size(), 2u);
  EXPECT_EQ(primary.Front().figure, heldFigure);
  EXPECT_EQ(primary.Front().name, held.name);
  EXPECT_EQ(primary.Front().position, 0.0);
  EXPECT_EQ(primary.performers[1].state, State::Returning);
  EXPECT_EQ(parade.stage.useCounts[heldFigure], usesWhileHeld) << "entered, then released";
  EXPECT_TRUE(parade.stage.held) << "the flag stays set until the return is over";

  const auto returning = [&] {
    return std::any_of(primary.performers.begin(), primary.performers.end(),
                       [](const Performer& p) { return p.state == State::Returning; });
  };
  while (returning()) {
    EXPECT_TRUE(parade.stage.held);
    Frame(47);
  }
  EXPECT_FALSE(parade.stage.held);
}

// With a monitor on each side of the primary one, the lanes on the left stand still while the
// soloist dances and while it goes back into the file, then walk on.
TEST_F(ParadeTest, TheLaneLeftOfThePrimaryWaitsForTheSoloistsReturn) {
  UseBuiltinCatalogue();
  BuildLanes(parade.stage, {kScreen, {-1024, 0, 0, 768}, {1024, 0, 2048, 768}});
  for (int i = 0; i < 3; ++i) AddNullView(1024, 768);
  ASSERT_EQ(parade.stage.laneCount, 3);
  ASSERT_EQ(parade.stage.primaryLane, 1);
  Frame(0);
  Lane& left = parade.stage.lanes[0];
  Lane& primary = parade.stage.lanes[1];
  int guard = 0;
  while ((primary.Empty() || primary.Front().state != State::Soloing) && guard++ < 20000) Frame(47);
  ASSERT_EQ(primary.Front().state, State::Soloing);
  ASSERT_FALSE(left.Empty()) << "walkers have reached the left monitor by now";
  const double waiting = left.Front().position;
  while (primary.Front().state == State::Soloing) {
    Frame(47);
    EXPECT_EQ(left.Front().position, waiting);
  }
  const auto returning = [&] {
    return std::any_of(primary.performers.begin(), primary.performers.end(),
                       [](const Performer& p) { return p.state == State::Returning; });
  };
  ASSERT_TRUE(returning());
  int returnFrames = 0;
  while (returning()) {
    EXPECT_EQ(left.Front().position, waiting) << "frame " << returnFrames << " of the return";
    Frame(47);
    ++returnFrames;
  }
  EXPECT_GE(returnFrames * 47, 9000 - 47) << "the return takes nine seconds";
  Frame(47);
  EXPECT_GT(left.Front().position, waiting) << "the left lane walks on after the return";
}

// The lane left of the primary stands still through every return while the primary hands it
// performers; it takes one waiting performer at most, so an hour of solos does not grow it.
TEST_F(ParadeTest, TheLaneLeftOfThePrimaryStaysShortThroughAnHourOfSolos) {
  UseBuiltinCatalogue();
  BuildLanes(parade.stage, {kScreen, {-1024, 0, 0, 768}, {1024, 0, 2048, 768}});
  for (int i = 0; i < 3; ++i) AddNullView(1024, 768);
  Frame(0);
  std::size_t longest = 0;
  int solos = 0;
  Lane& primary = parade.stage.lanes[1];
  for (int k = 0; k < 3600 * 4; ++k) {
    const bool wasSoloing = !primary.Empty() && primary.Front().state == State::Soloing;
    Frame(250);
    if (!wasSoloing && !primary.Empty() && primary.Front().state == State::Soloing) ++solos;
    for (const Lane& lane : parade.stage.lanes) longest = std::max(longest, lane.performers.size());
  }
  EXPECT_GT(solos, 20) << "an hour of solos";
  EXPECT_LE(longest, 6u);
}

TEST_F(ParadeTest, AStartJustBeforeTheTickWrapRunsLikeAnyOther) {
  std::vector<std::string> runs[2];
  const std::uint32_t starts[2] = {5000, 0xFFFFFFFFu - 60000};  // wraps a minute in
  for (int run = 0; run < 2; ++run) {
    parade.stage = Stage{};
    DestroyCatalogue(parade.catalogue);
    UseBuiltinCatalogue();
    parade.random.Seed(42);
    BuildLanes(parade.stage, {kScreen, {1024, 0, 2048, 768}});
    if (run == 0) {
      AddNullView(1024, 768);
      AddNullView(1024, 768);
    }
    clock.Set(starts[run]);
    for (int k = 0; k < 21 * 240; ++k) {
      Frame(k % 3 == 0 ? 47 : 46);
      runs[run].push_back(Describe());
    }
  }
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (std::size_t k = 0; k < runs[0].size(); ++k)
    ASSERT_EQ(runs[0][k], runs[1][k]) << "frame " << k;
  EXPECT_TRUE(std::any_of(runs[0].begin(), runs[0].end(), [](const std::string& frame) {
    return frame.find("Soloing") != std::string::npos;
  })) << "the run covers a solo";
}

struct BannerCase {
  const char* what;
  std::uint32_t start;
};

class BannerTest : public ParadeTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerTest, ShowsFiveSecondsOnThePrimaryMonitorOnly) {
  UseBuiltinCatalogue();
  BuildLanes(parade.stage, {kScreen, {1024, 0, 2048, 768}});
  MonitorView& primary = AddRecordingView(1024, 768);
  MonitorView& right = AddRecordingView(1024, 768);
  clock.Set(GetParam().start);
  Frame(0);
  const auto banner = [&](MonitorView& view) {
    const std::vector<std::string> texts = Texts(RecordingOf(view));
    return std::count(texts.begin(), texts.end(), parade.banner.errorText) > 0;
  };
  EXPECT_FALSE(banner(primary));

  ReportError("body", "x > 0", "bad", 7);
  const std::string first = "bad 'x > 0' - body:7";
  EXPECT_EQ(parade.banner.errorText, first);
  EXPECT_EQ(parade.banner.errorDeadline, GetParam().start + 5000u) << "on the parade's clock";
  Frame(100);
  EXPECT_TRUE(banner(primary));
  EXPECT_FALSE(banner(right));
  bool fontHalfUnit = false;
  for (const SurfaceCall& call : RecordingOf(primary).lastFrame)
    if (call.name == "DrawText" && call.text == first)
      fontHalfUnit = call.ints[1] == 32 && call.rect.top >= 76 && call.rect.bottom <= 154;
  EXPECT_TRUE(fontHalfUnit);
  Frame(4850);  // 4950 ms after the report
  EXPECT_TRUE(banner(primary));
  Frame(50);  // at the deadline
  EXPECT_FALSE(banner(primary));
  EXPECT_EQ(parade.banner.errorText, first) << "the text stays after its deadline";

  ReportError("utils", "", "again", 9);
  Frame(4900);
  EXPECT_TRUE(banner(primary));
  Frame(200);
  EXPECT_FALSE(banner(primary));
}

INSTANTIATE_TEST_SUITE_P(Starts, BannerTest,
                         ::testing::Values(BannerCase{"early", 1000},
                                           BannerCase{"atTheWrap", 0xFFFFFFFFu - 2000}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ParadeTest, AWalkerThatFailsToDrawPutsItsProblemOnTheBanner) {
  CatalogueEntry entry;
  entry.path = "*1001";
  entry.name = "broken";
  entry.body = std::make_unique<Body>();
  Body& body = *entry.body;
  Limb limb;
  limb.col.kind = ctBitmap;  // a limb cannot be drawn with a picture
  limb.length = 1;
  body.limbs.push_back(limb);
  body.nlimbs = 2;
  BuildChildList(body);
  parade.catalogue.entries.push_back(std::move(entry));
  BuildLanes(parade.stage, {kScreen});
  AddNullView(1024, 768);
  clock.Set(3000);
  Frame(0);
  EXPECT_EQ(parade.banner.errorText, "line colour");
  EXPECT_EQ(parade.banner.errorDeadline, 3000u + 5000u);
}

TEST_F(ParadeTest, APerformerWithoutABodyIsSkippedWhereItStands) {
  UseBuiltinCatalogue();
  BuildLanes(parade.stage, {kScreen});
  MonitorView& view = AddRecordingView(1024, 768);
  Frame(0);
  Run(11, 20);
  Lane& lane = parade.stage.lanes[0];
  ASSERT_EQ(lane.performers.size(), 3u);
  // The middle one shows a figure whose body is gone.
  CatalogueEntry bodiless;
  bodiless.path = "*1002";
  bodiless.name = "bodiless";
  parade.catalogue.entries.push_back(std::move(bodiless));
  lane.performers[1].figure = static_cast<int>(parade.catalogue.entries.size()) - 1;
  lane.performers[1].name = "bodiless";
  debugLines.clear();
  Frame(50);
  EXPECT_EQ(lane.performers.size(), 3u);
  EXPECT_EQ(debugLines,
            (std::vector<std::string>{"*ERR* missing body " + lane.performers[1].name + "\r\n"}));
  const std::vector<Rect> boxes = FigureBoxes(parade, view);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].left, boxes[0].left - 384) << "the next one takes the skipped one's place";
}

struct EmptyCase {
  const char* what;
  std::vector<std::string> paths;
};

class EmptyStageTest : public ParadeTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyStageTest, DrawsBlackFramesAndCountsNothing) {
  for (const std::string& path : GetParam().paths) {
    CatalogueEntry entry;
    entry.path = path;
    entry.name = path;
    parade.catalogue.entries.push_back(std::move(entry));
  }
  parade.catalogue.leadIndex = GetParam().paths.empty() ? -1 : 0;
  BuildLanes(parade.stage, {kScreen, {1024, 0, 2048, 768}});
  MonitorView& primary = AddRecordingView(1024, 768);
  AddRecordingView(1024, 768);
  for (int k = 0; k < 400; ++k) Frame(47);
  for (const Lane& lane : parade.stage.lanes) EXPECT_TRUE(lane.Empty());
  for (int count : parade.stage.useCounts) EXPECT_EQ(count, 0);
  EXPECT_EQ(parade.stage.total, 0);
  for (const CatalogueEntry& entry : parade.catalogue.entries) EXPECT_TRUE(entry.failed);
  RecordingTarget& target = RecordingOf(primary);
  EXPECT_EQ(target.presents, 400);
  // The first frame cleared the whole view; since then the screen is black and stays so at
  // no cost.
  EXPECT_TRUE(target.lastFrame.empty());
  EXPECT_TRUE(primary.Drawn().Empty());
  EXPECT_TRUE(target.lastAreas.Empty());
}

INSTANTIATE_TEST_SUITE_P(Catalogues, EmptyStageTest,
                         ::testing::Values(EmptyCase{"empty", {}},
                                           EmptyCase{"allFail",
                                                     {"*1901", "*1902", "/no/such.stk"}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ParadeTest, NoFrameBeforeTheLanesAreBuilt) {
  UseBuiltinCatalogue();
  AddRecordingView(1024, 768);
  Frame(47);
  EXPECT_EQ(RecordingOf(*views[0]).presents, 0);
  EXPECT_TRUE(parade.catalogue.entries[0].body == nullptr);
}

}  // namespace
}  // namespace quill::test
