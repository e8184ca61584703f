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
    gRandom.Seed(seed);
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

}  // namespace
}  // namespace quill::test
