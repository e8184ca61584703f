/*
 * Sets up and drives the parade that the tests share. The constructor wires the figure services
 * and the debug log to the test's own members. Views and catalogue entries are then added, and
 * each frame sets the simulated clock before it advances the parade. Recording targets keep a
 * finished frame's calls for the test to inspect, while the log reaches the running test through
 * one global pointer, so only one fixture can be alive at a time.
 */
#include "parade_fixture.h"

#include <cstdio>

#include "body/random.h"
#include "platform/debug_log.h"

namespace quill::test {
namespace {

// DebugLog goes through a plain function; the test being run owns the lines.
std::vector<std::string>* gLines = nullptr;
void Capture(const char* text) {
  if (gLines) gLines->push_back(text);
}

}  // namespace

void RecordingTarget::Present(const DrawnAreas& areas) {
  ++presents;
  lastAreas = areas;
  // Copied before ClearCalls below empties the recording for the next frame.
  lastFrame = surface.Calls();
  misuses.insert(misuses.end(), surface.Misuses().begin(), surface.Misuses().end());
  surface.ClearCalls();
}

bool CountingFigures::Text(int id, std::string& text) {
  for (const CatalogueEntry& entry : catalogue_.entries) {
    if (entry.path == "*" + std::to_string(id)) {
      EXPECT_FALSE(entry.body) << "figure " << id << " parsed while it is loaded";
    }
  }
  // Counts each request, even for an id that has no built-in text.
  ++parses[id];
  return builtins_.Text(id, text);
}

// The debug log is the process's; each test starts it afresh.
ParadeTest::ParadeTest() : jpeg(std::make_unique<NoJpegDecoder>()) {
  services = std::make_unique<FigureServices>(FigureServices{figures, bitmaps, *jpeg});
  parade.figures = services.get();
  gLines = &debugLines;
  gDebugLog = DebugLogTarget(kDebuggerTarget, Capture);
}

// The figures go before the services that made their images.
ParadeTest::~ParadeTest() {
  DestroyCatalogue(parade.catalogue);
  // The members outlive this body, so lines logged by DestroyCatalogue still land in debugLines;
  // after it the pointer would dangle.
  gLines = nullptr;
  gDebugLog = DebugLogTarget("");
}

RecordingTarget& RecordingOf(MonitorView& view) {
  return static_cast<RecordingTarget&>(*view.target);
}

namespace {

MonitorView& Add(Parade& parade, std::vector<std::unique_ptr<FrameTarget>>& targets,
                 std::vector<std::unique_ptr<MonitorView>>& views,
                 std::unique_ptr<FrameTarget> target, int width, int height) {
  auto view = std::make_unique<MonitorView>();
  view->target = target.get();
  // Taken before the push below, so the first view gets index 0.
  view->monitorIndex = static_cast<int>(views.size());
  view->Resize(width, height);
  parade.views.push_back(view.get());
  // Moving the unique_ptr leaves its object in place, so the raw pointers stored above stay valid.
  targets.push_back(std::move(target));
  views.push_back(std::move(view));
  return *views.back();
}

}  // namespace

MonitorView& ParadeTest::AddRecordingView(int width, int height) {
  return Add(parade, targets, views, std::make_unique<RecordingTarget>(), width, height);
}

MonitorView& ParadeTest::AddNullView(int width, int height) {
  return Add(parade, targets, views, std::make_unique<NullFrameTarget>(), width, height);
}

void ParadeTest::UseBuiltinCatalogue(int count, bool shortNames) {
  for (FigurePair& pair : BuiltinFigurePairs(figures)) {
    // Entries already in the catalogue count towards the limit.
    if (static_cast<int>(parade.catalogue.entries.size()) == count) break;
    CatalogueEntry entry;
    entry.path = pair.path;
    // Drops the leading "*", so "*1001" becomes "1001".
    entry.name = shortNames ? pair.path.substr(1) : pair.name;
    parade.catalogue.entries.push_back(std::move(entry));
  }
  parade.catalogue.leadIndex = LeadIndex(parade.catalogue.entries);
}

void ParadeTest::Frame(std::uint32_t ms) {
  clock.Advance(ms);
  AdvanceFrame(parade);
}

void ParadeTest::Run(double seconds, double fps) {
  const std::uint32_t start = clock.NowMs();
  // Each time is computed from the start, so rounding never accumulates: 21.5 fps gives frames at
  // 46, 93 and 139 ms.
  for (long k = 1; k * 1000.0 / fps <= seconds * 1000.0; ++k) {
    clock.Set(start + static_cast<std::uint32_t>(k * 1000.0 / fps));
    AdvanceFrame(parade);
  }
}

std::string ParadeTest::Describe() const {
  std::string text;
  char item[96];
  for (const Lane& lane : parade.stage.lanes) {
    text += "[";
    for (const Performer& p : lane.performers) {
      // Nine decimals let a comparison of two runs show even tiny drifts in position.
      std::snprintf(item, sizeof item, "%d %s %.9f %.9f %.9f;", p.figure,
                    PerformerStateName(p.state), p.position, p.fraction, p.countdown);
      text += item;
    }
    text += "]";
  }
  std::snprintf(item, sizeof item, " solo %d held %d", parade.stage.soloCountdown,
                parade.stage.held);
  return text + item;
}

}  // namespace quill::test
