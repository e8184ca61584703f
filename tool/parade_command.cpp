// quillopade-tool parade: the parade run headless on a simulated clock, traced frame by frame
// as JSON lines, with snapshots of the monitors' back buffers in the Windows build.

#ifdef _WIN32
#include "win32/gdi_frame_target.h"
#endif

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "body/random.h"
#include "body_json.h"
#include "library/catalogue.h"
#include "names/file_names.h"
#include "option_values.h"
#include "performance/parade.h"
#include "performance/parade_hooks.h"
#include "performance/shared_state.h"
#include "performance/stage.h"
#include "platform/folder_lister.h"
#include "tool_commands.h"
#include "tool_platform.h"

#ifdef _WIN32
#include "bmp_file.h"
#endif

namespace quill::tool {
namespace {

struct Snapshot {
  double seconds = 0;
  std::string file;
  // Set as soon as the snapshot is attempted, even if writing it then fails.
  bool written = false;
};

// The initial values are what a run uses for options that are not given. A separate seeded flag is
// needed because 0 is a seed that can be asked for.
struct ParadeOptions {
  std::vector<Rect> monitors{{0, 0, 1024, 768}};
  double seconds = 120;
  double fps = 21.5;
  bool seeded = false;
  unsigned seed = 0;
  std::uint32_t startTick = 0;
  bool invented = true;
  std::string figures;  // empty: the built-in figures
  std::string trace;
  std::vector<Snapshot> snapshots;
};

// The limit is the largest 32-bit value, so the cast loses nothing: 4294967295 is accepted and
// 4294967296 refused.
bool ParseUnsigned(const std::string& text, std::uint32_t& value) {
  long long count = 0;
  if (!ParseCount(text, 0xFFFFFFFFll, count)) return false;
  value = static_cast<std::uint32_t>(count);
  return true;
}

// Reads rectangles as left,top,right,bottom separated by semicolons. The list is cleared first, so
// the default monitor is replaced and not added to; after a failure it may hold the rectangles
// read before the bad one.
bool ParseMonitors(const std::string& text, std::vector<Rect>& monitors) {
  monitors.clear();
  std::size_t start = 0;
  while (start <= text.size()) {
    // With no further semicolon find gives npos, and min turns that into the end of the text.
    const std::size_t stop = std::min(text.find(';', start), text.size());
    Rect r;
    char tail = 0;
    // The extra %c catches anything after the fourth number: "0,0,800,600" converts four items,
    // "0,0,800,600x" five, which is refused. An empty piece, from empty text or a trailing
    // semicolon, converts none and is refused too.
    if (std::sscanf(text.substr(start, stop - start).c_str(), "%d,%d,%d,%d%c", &r.left, &r.top,
                    &r.right, &r.bottom, &tail) != 4 ||
        r.Width() <= 0 || r.Height() <= 0)
      return false;
    monitors.push_back(r);
    // After the last piece stop equals text.size(), so start passes it and the loop ends.
    start = stop + 1;
  }
  return !monitors.empty();
}

// Reads the words as pairs of option and value. A repeated option replaces its earlier value,
// except --snapshot, which adds one more each time. On failure options may be partly filled, and
// message says which word was at fault.
bool ParseOptions(const Arguments& args, ParadeOptions& options, std::string& message) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (i + 1 >= args.size()) {
      // The rfind call from position 0 tests only whether the word begins with "--", to tell an
      // option lacking its value from a stray word.
      message = option.rfind("--", 0) == 0 ? option + " needs a value" : "unexpected " + option;
      return false;
    }
    const std::string& value = args[++i];
    bool ok = true;
    if (option == "--monitors") {
      ok = ParseMonitors(value, options.monitors);
    } else if (option == "--seconds") {
      ok = ParseDouble(value, options.seconds) && options.seconds >= 0;
    } else if (option == "--fps") {
      // Zero has to be refused because RunParade divides by fps to get the length of a frame.
      ok = ParseDouble(value, options.fps) && options.fps > 0 && options.fps <= 1000;
    } else if (option == "--seed") {
      std::uint32_t seed = 0;
      ok = ParseUnsigned(value, seed);
      options.seed = seed;
      options.seeded = true;
    } else if (option == "--start-tick") {
      ok = ParseUnsigned(value, options.startTick);
    } else if (option == "--music") {
      ok = value == "invented" || value == "silence";
      options.invented = value == "invented";
    } else if (option == "--figures") {
      options.figures = value;
    } else if (option == "--trace") {
      options.trace = value;
    } else if (option == "--snapshot") {
      // The first equals sign splits the value, so "2.5=a=b.bmp" means 2.5 seconds and the file
      // "a=b.bmp". An empty time or an empty file name is refused.
      const std::size_t equals = value.find('=');
      Snapshot snapshot;
      ok = equals != std::string::npos && equals + 1 < value.size() &&
           ParseDouble(value.substr(0, equals), snapshot.seconds) && snapshot.seconds >= 0;
      snapshot.file = ok ? value.substr(equals + 1) : "";
      options.snapshots.push_back(snapshot);
    } else {
      message = "unknown option " + option;
      return false;
    }
    if (!ok) {
      message = "bad value for " + option + ": " + value;
      return false;
    }
  }
  // This check waits until every option is read, since --seconds may come after --snapshot on the
  // command line.
  for (const Snapshot& snapshot : options.snapshots) {
    if (snapshot.seconds > options.seconds) {
      message = "snapshot at " + std::to_string(snapshot.seconds) + " s is after the run ends";
      return false;
    }
  }
  return true;
}

// The catalogue of the run: the folder scanned as the saver scans its figure folder, or the
// built-in figures.
class ToolSetup final : public SharedSetup {
 public:
  // The folder name is copied, but builtins is held by reference and must outlive this object.
  ToolSetup(const std::string& folder, BuiltinFigures& builtins)
      : folder_(folder), builtins_(builtins) {}
  bool ReadTryAudio() override { return false; }
  void FillCatalogue(Catalogue& catalogue) override {
    if (!folder_.empty()) {
      FillCatalogueFromFolder(catalogue, folder_, lister_, builtins_);
      return;
    }
    SetCatalogueFigures(catalogue, BuiltinFigurePairs(builtins_));
  }

 private:
  std::string folder_;
  BuiltinFigures& builtins_;
  PortableFolderLister lister_;
};

#ifdef _WIN32
using HeadlessTarget = GdiFrameTarget;
// Gives null when the buffer could not be made, and CreateBackBuffer passes that null on.
std::unique_ptr<HeadlessTarget> MakeTarget(int width, int height) {
  auto target = std::make_unique<GdiFrameTarget>(nullptr, width, height);
  if (!target->Valid()) target.reset();
  return target;
}
#else
using HeadlessTarget = NullFrameTarget;
std::unique_ptr<HeadlessTarget> MakeTarget(int, int) { return std::make_unique<NullFrameTarget>(); }
#endif

// A monitor without a window: its view starts as a saver window's does, with a back buffer
// of the monitor's size and frames that the run itself drives.
class HeadlessViewServices final : public ViewServices {
 public:
  explicit HeadlessViewServices(const Rect& monitor) : monitor_(monitor) {}
  // Null until CreateBackBuffer has succeeded, and again after DeleteBackBuffer.
  HeadlessTarget* Target() const { return target_.get(); }

  void ClientSize(int& width, int& height) override {
    width = monitor_.Width();
    height = monitor_.Height();
  }
  FrameTarget* CreateBackBuffer(int width, int height) override {
    // Ownership stays here: the raw pointer returned is good only until DeleteBackBuffer, another
    // CreateBackBuffer or the end of this object.
    target_ = MakeTarget(width, height);
    return target_.get();
  }
  void DeleteBackBuffer() override { target_.reset(); }
  // A headless run captures no sound, so this reports failure and leaves both arguments as they
  // were.
  bool OpenCapture(MusicValues&, MusicState&) override { return false; }
  void CloseCapture() override {}
  void StartFrameTimer() override {}
  void StopFrameTimer() override {}

 private:
  Rect monitor_;
  std::unique_ptr<HeadlessTarget> target_;
};

Json PerformerToJson(const Performer& performer) {
  return Json{{"figure", performer.figure},
              {"name", ByteString(performer.name)},
              {"state", PerformerStateName(performer.state)},
              {"position", performer.position},
              {"fraction", performer.fraction},
              {"mark", performer.mark},
              {"countdown", performer.countdown}};
}

// One trace line: lanes is an array of arrays, with lanes[i][j] being performer j of lane i in the
// stage's own order. The held performer is kept outside the lanes, and is null when the stage
// holds none.
Json FrameToJson(const Stage& stage, long frame, std::uint32_t tick) {
  Json lanes = Json::array();
  for (const Lane& lane : stage.lanes) {
    Json performers = Json::array();
    for (const Performer& performer : lane.performers)
      performers.push_back(PerformerToJson(performer));
    lanes.push_back(std::move(performers));
  }
  return Json{{"frame", frame},
              {"tick", tick},
              {"soloCountdown", stage.soloCountdown},
              {"held", stage.held ? PerformerToJson(stage.heldPerformer) : Json(nullptr)},
              {"lanes", std::move(lanes)}};
}

#ifdef _WIN32
// FILE with the monitor index before its extension.
std::string SnapshotPath(const std::string& file, int monitor) {
  const std::size_t dot = ExtensionStart(file);
  // A name without an extension takes the number at its very end, so "shot" becomes "shot0" for
  // the first monitor.
  const std::size_t at = dot == std::string::npos ? file.size() : dot;
  return file.substr(0, at) + std::to_string(monitor) + file.substr(at);
}

// Writes one file per monitor and stops at the first failure, leaving the files already written.
// GDI may queue drawing calls, so they are flushed before the pixels are read straight from the
// buffers.
bool WriteSnapshot(const std::string& file, const std::vector<HeadlessViewServices>& monitors,
                   std::string& message) {
  ::GdiFlush();
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    BackBuffer& buffer = monitors[i].Target()->Buffer();
    const auto pixel = [&](int x, int y) { return buffer.StoredPixel(x, y); };
    if (!WriteBmpFile(SnapshotPath(file, static_cast<int>(i)), buffer.Width(), buffer.Height(),
                      pixel, message))
      return false;
  }
  return true;
}
#else
// Lets the frame loop call the same function in both builds; here RunParade turns away a run with
// snapshots before its first frame.
bool WriteSnapshot(const std::string&, const std::vector<HeadlessViewServices>&,
                   std::string& message) {
  message = "--snapshot needs the windows build";
  return false;
}
#endif

}  // namespace

int RunParade(const Arguments& args) {
  ParadeOptions options;
  std::string message;
  if (!ParseOptions(args, options, message)) return UsageError("parade", message, kParadeUsage);
#ifndef _WIN32
  if (!options.snapshots.empty()) {
    std::fprintf(stderr, "quillopade-tool parade: --snapshot needs the windows build\n");
    return kExitUsage;
  }
#endif
  std::FILE* trace = nullptr;
  // Opened before the parade is set up, so a bad path ends the run at once. Binary mode keeps the
  // line ends as plain LF on Windows.
  if (!options.trace.empty() && !(trace = std::fopen(options.trace.c_str(), "wb"))) {
    std::fprintf(stderr, "quillopade-tool parade: cannot write: %s\n", options.trace.c_str());
    return kExitUsage;
  }

  ToolPlatform platform;
  const FigureServices services = platform.Services();
  ToolSetup setup(options.figures, services.builtins);
  SimulatedClock clock(options.startTick);
  Parade parade(clock);
  // The parade keeps the addresses of services and setup. Both are declared before it and so are
  // destroyed after it.
  parade.figures = &services;
  parade.setup = &setup;
  parade.monitorRects = options.monitors;

  std::vector<HeadlessViewServices> monitors(options.monitors.begin(), options.monitors.end());
  // Made at full size and never grown: parade.views holds pointers to the elements, which a
  // reallocation would leave dangling.
  std::vector<MonitorView> views(monitors.size());
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    StartView(parade, views[i], monitors[i], static_cast<int>(i));
    parade.views.push_back(&views[i]);
    if (!views[i].target) {
      std::fprintf(stderr, "quillopade-tool parade: cannot make a %d x %d back buffer\n",
                   options.monitors[i].Width(), options.monitors[i].Height());
      if (trace) std::fclose(trace);
      return kExitFailed;
    }
  }
  // Seeding comes after the views have started and before the first frame, so the frames begin
  // from the seed itself, whatever was drawn from the generator before.
  if (options.seeded) parade.random.Seed(options.seed);

  int status = kExitOk;
  const double frameMs = 1000.0 / options.fps;
  // Each time is worked out from the frame number, so rounding does not build up. At 21.5 frames a
  // second a frame lasts about 46.51 ms, giving offsets 0, 46, 93 and 139. The end is included, so
  // --seconds 0 still runs frame 0.
  for (long frame = 0; frame * frameMs <= options.seconds * 1000.0; ++frame) {
    const double offset = std::trunc(frame * frameMs);
    // The unsigned sum wraps as a 32-bit tick count does: a start of 4294967290 plus 46 gives 40.
    // This lets --start-tick try the parade across the wrap.
    const std::uint32_t tick = options.startTick + static_cast<std::uint32_t>(offset);
    clock.Set(tick);
    if (options.invented)
      OnTimerTick(parade);
    else
      AdvanceFrame(parade);
    if (trace)
      std::fprintf(trace, "%s\n", DumpJson(FrameToJson(parade.stage, frame, tick)).c_str());
    for (Snapshot& snapshot : options.snapshots) {
      // Taken on the first frame at or after its time, counted from the start of the run and not
      // from startTick. In a two-second run at 21.5 frames a second, a snapshot for 1 s falls on
      // frame 22, at 1023 ms.
      if (snapshot.written || offset < snapshot.seconds * 1000.0) continue;
      // Marked before writing so that a failure is reported once and not tried again on every
      // later frame; the run goes on, but ends with kExitFailed.
      snapshot.written = true;
      if (!WriteSnapshot(snapshot.file, monitors, message)) {
        std::fprintf(stderr, "quillopade-tool parade: %s\n", message.c_str());
        status = kExitFailed;
      }
    }
  }
  // Buffered output may reach the disk only on closing, so a write error can first show here.
  if (trace && std::fclose(trace) != 0) {
    std::fprintf(stderr, "quillopade-tool parade: cannot write: %s\n", options.trace.c_str());
    status = kExitFailed;
  }
  return status;
}

}  // namespace quill::tool
