// The soloist's place on monitors of every shape, frame by frame through a whole solo: its box
// and its caption on the monitor, its growth and shrinking, the walker's places it starts from
// and ends at, the performers it pushes off; and on monitors at least twelve units tall, the
// boxes of every frame as they were recorded before wide monitors had a rule of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "body/random.h"
#include "parade_fixture.h"
#include "performance/lane_drawing.h"
#include "performance/parade.h"
#include "performance/stage.h"
#include "support/fixtures.h"

namespace quill::test {
namespace {

using State = PerformerState;

struct Monitor {
  int width;
  int height;
};

std::string Name(const Monitor& m) {
  return std::to_string(m.width) + "x" + std::to_string(m.height);
}

bool IsSoloist(State state) {
  return state == State::Approaching || state == State::Soloing || state == State::Returning;
}

// One frame of the primary lane as drawn: every performer's box front to back, and the
// rectangles the caption's text went into.
struct DrawnFrame {
  std::vector<Rect> boxes;
  std::vector<Rect> captions;
  int soloist = -1;  // index into boxes of the soloist, -1 when nobody solos
  State soloistState = State::Walking;
};

// The frames of a single monitor's parade from the frame its first soloist is flagged to the
// first frame after it is back in the file. Each lane is drawn once more after its frame,
// onto a surface that records it: the frame's own calls do not show every box, because a
// black background is cut to what was drawn before it.
class SoloRun : public ParadeTest {
 protected:
  std::vector<DrawnFrame> Record(const Monitor& m, unsigned seed) {
    UseBuiltinCatalogue();
    parade.random.Seed(seed);
    BuildLanes(parade.stage, {Rect{0, 0, m.width, m.height}});
    MonitorView& view = AddNullView(m.width, m.height);
    Lane& lane = parade.stage.lanes[0];
    std::vector<DrawnFrame> frames;
    Frame(0);
    for (int k = 0; k < 40000; ++k) {
      Frame(k % 3 == 0 ? 47 : 46);
      DrawnFrame frame = Draw(view, lane);
      if (frame.soloist >= 0) {
        frames.push_back(std::move(frame));
      } else if (!frames.empty()) {
        frames.push_back(std::move(frame));
        break;
      }
    }
    return frames;
  }

  DrawnFrame Draw(MonitorView& view, Lane& lane) {
    RecordingSurface surface;
    DrawPerformers(parade, view, surface, lane, 0);
    DrawnFrame frame;
    for (const SurfaceCall& call : surface.Calls()) {
      if (call.name == "FillRect" && surface.Object(call.object).what == "solid brush")
        frame.boxes.push_back(call.rect);
      if (call.name == "DrawText") frame.captions.push_back(call.rect);
    }
    // Every performer of the built-in figures is drawn, in lane order.
    EXPECT_EQ(frame.boxes.size(), lane.performers.size());
    for (std::size_t i = 0; i < lane.performers.size() && i < frame.boxes.size(); ++i) {
      if (!IsSoloist(lane.performers[i].state)) continue;
      frame.soloist = static_cast<int>(i);
      frame.soloistState = lane.performers[i].state;
    }
    return frame;
  }
};

std::string RectText(const Rect& r) {
  char text[64];
  std::snprintf(text, sizeof text, " %d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
  return text;
}

// One line a frame, a run of equal frames as one line with its count in front.
std::string RecordText(const std::vector<DrawnFrame>& frames) {
  std::vector<std::string> lines;
  for (const DrawnFrame& frame : frames) {
    std::string line = frame.soloist >= 0 ? PerformerStateName(frame.soloistState) : "-";
    line += " soloist " + std::to_string(frame.soloist) + " boxes";
    for (const Rect& box : frame.boxes) line += RectText(box);
    line += " captions";
    for (const Rect& caption : frame.captions) line += RectText(caption);
    lines.push_back(line);
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j < lines.size() && lines[j] == lines[i]) ++j;
    text += std::to_string(j - i) + " " + lines[i] + "\n";
    i = j;
  }
  return text;
}

// Monitors at least twelve units tall draw every frame of a solo as they always have. Setting
// QUILL_WRITE_SOLO_RECORDS to a folder writes the records there instead of comparing.
class RecordedSoloTest : public SoloRun, public ::testing::WithParamInterface<Monitor> {};

TEST_P(RecordedSoloTest, EveryFrameIsDrawnAsRecorded) {
  const std::vector<DrawnFrame> frames = Record(GetParam(), 1);
  ASSERT_GT(frames.size(), 2 * 9000u / 47) << "a whole solo";
  const std::string got = RecordText(frames);
  const std::string file = "solo/boxes-" + Name(GetParam()) + ".txt";
  if (const char* folder = std::getenv("QUILL_WRITE_SOLO_RECORDS")) {
    std::ofstream(std::string(folder) + "/boxes-" + Name(GetParam()) + ".txt", std::ios::binary)
        << got;
    GTEST_SKIP() << "record written";
  }
  const std::string expected = ReadFixture(file);
  ASSERT_FALSE(expected.empty());
  if (got == expected) return;
  // The first line that differs says more than the whole record.
  std::size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  const std::size_t line = std::count(got.begin(), got.begin() + at, '\n') + 1;
  const auto lineAt = [&](const std::string& text) {
    const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    return text.substr(from, text.find('\n', from) - from);
  };
  ADD_FAILURE() << file << " differs at line " << line << ":\n  recorded " << lineAt(expected)
                << "\n  drawn    " << lineAt(got);
}

INSTANTIATE_TEST_SUITE_P(TallMonitors, RecordedSoloTest,
                         ::testing::Values(Monitor{1024, 768}, Monitor{1280, 1024},
                                           Monitor{1080, 1920}),
                         [](const auto& info) { return Name(info.param); });

// The monitors of the table, with the soloist's full-size box when it stands at position 0:
// twelve units square on a monitor at least that tall, otherwise as tall as the monitor, and
// centred where the twelve-unit box is.
struct Shape {
  Monitor monitor;
  Rect full;
};

const Shape kShapes[] = {
    {{1024, 768}, {128, 0, 896, 768}},     {{1280, 1024}, {160, 32, 1120, 992}},
    {{1920, 1080}, {420, 0, 1500, 1080}},  {{1920, 1200}, {360, 0, 1560, 1200}},
    {{2560, 1080}, {740, 0, 1820, 1080}},  {{3440, 1440}, {1000, 0, 2440, 1440}},
    {{1080, 1920}, {135, 555, 945, 1365}}, {{152, 112}, {20, 0, 132, 112}},
    {{1680, 1050}, {315, 0, 1365, 1050}},
};

bool Wide(const MonitorView& view) { return view.Height() < 12 * view.Unit(); }

bool Inside(const Rect& r, const Rect& outer) {
  return r.left >= outer.left && r.top >= outer.top && r.right <= outer.right &&
         r.bottom <= outer.bottom;
}

class SoloShapeTest : public SoloRun, public ::testing::WithParamInterface<Shape> {};

TEST_P(SoloShapeTest, StartsAndEndsAtAWalkersBoxAndFillsTheMiddleInBetween) {
  const Monitor m = GetParam().monitor;
  MonitorView view;
  view.Resize(m.width, m.height);
  const int sixUnits = static_cast<int>(view.Unit() * 6);
  for (const int x : {m.width, m.width / 2, m.width - sixUnits, 0}) {
    for (const State state : {State::Approaching, State::Returning}) {
      Performer soloist;
      soloist.state = state;
      const Rect walker = WalkerBox(view, x);
      const Rect box = PlaceSoloist(view, x, soloist).box;
      EXPECT_EQ(box.left, walker.left) << x;
      EXPECT_EQ(box.right, walker.right) << x;
      // Wide monitors step out of the walker's box itself; taller ones keep the box centred on
      // the band from the first frame, as they always have, an even number of pixels tall.
      if (Wide(view))
        EXPECT_EQ(box, walker) << x;
      else
        EXPECT_EQ(box.Height(), walker.Height() / 2 * 2) << x;
      EXPECT_EQ(PlaceSoloist(view, x, soloist).advance, sixUnits) << "walkers' spacing";
    }
  }
  Performer dancer;
  dancer.state = State::Soloing;
  dancer.fraction = 1;
  EXPECT_EQ(PlaceSoloist(view, m.width, dancer).box, GetParam().full);
  Performer returning = dancer;
  returning.state = State::Returning;
  EXPECT_EQ(PlaceSoloist(view, m.width - sixUnits, returning).box, GetParam().full)
      << "the return starts where the dance was, behind the new front";
}

TEST_P(SoloShapeTest, EveryFrameOfASoloKeepsTheBoxAndTheNameOnTheMonitor) {
  const Monitor m = GetParam().monitor;
  const Rect screen{0, 0, m.width, m.height};
  const std::vector<DrawnFrame> frames = Record(m, 7);
  ASSERT_GT(frames.size(), 2 * 9000u / 47) << "a whole solo";
  int dancing = 0;
  const DrawnFrame* before = nullptr;
  for (std::size_t k = 0; k + 1 < frames.size(); ++k) {
    const DrawnFrame& frame = frames[k];
    ASSERT_GE(frame.soloist, 0) << k;
    const Rect box = frame.boxes[frame.soloist];
    EXPECT_GE(box.top, 0) << k;
    EXPECT_LE(box.bottom, m.height) << k;
    if (before && before->soloistState == frame.soloistState) {
      const Rect last = before->boxes[before->soloist];
      if (frame.soloistState == State::Approaching) {
        EXPECT_GE(box.Width(), last.Width()) << k;
        EXPECT_GE(box.Height(), last.Height()) << k;
      }
      if (frame.soloistState == State::Returning) {
        EXPECT_LE(box.Width(), last.Width()) << k;
        EXPECT_LE(box.Height(), last.Height()) << k;
      }
    }
    before = &frame;
    if (frame.soloistState != State::Soloing) {
      EXPECT_TRUE(frame.captions.empty()) << k;
      continue;
    }
    ++dancing;
    EXPECT_EQ(box, GetParam().full) << k;
    // The name is written at the foot of the box; its copy behind is one pixel off.
    const Rect foot{box.left, (9 * box.bottom) / 10 + box.top / 10, box.right + 1, box.bottom + 1};
    ASSERT_FALSE(frame.captions.empty()) << k;
    for (const Rect& caption : frame.captions) {
      EXPECT_TRUE(Inside(caption, foot)) << k << RectText(caption);
      EXPECT_TRUE(Inside(caption, Rect{0, 0, m.width + 1, m.height + 1})) << k;
    }
    EXPECT_TRUE(Inside(frame.captions[0], screen)) << k << RectText(frame.captions[0]);
    // Those in front of the soloist have been pushed off the monitor.
    for (std::size_t i = frame.soloist + 1; i < frame.boxes.size(); ++i)
      EXPECT_LE(frame.boxes[i].right, 0) << k;
  }
  EXPECT_GT(dancing, 30 * 1000 / 47);
  EXPECT_EQ(frames.back().soloist, -1) << "back in the file";
}

INSTANTIATE_TEST_SUITE_P(Monitors, SoloShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return Name(info.param.monitor); });

}  // namespace
}  // namespace quill::test
