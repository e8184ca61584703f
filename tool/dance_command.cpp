// quillopade-tool dance: a figure dancing to a song, written as an animated WebP picture, so an
// author sees how a figure moves without installing the saver. The song is heard as the saver
// hears music, buffer by buffer, with the saver's own silence rule; each buffer makes one
// frame, posed and drawn as the parade poses and draws a performer.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "audio/spectrum_analysis.h"
#include "body/kinematics.h"
#include "body/pose_frame.h"
#include "body/random.h"
#include "draw/caption.h"
#include "draw/figure_renderer.h"
#include "draw/point_list.h"
#include "figure_run.h"
#include "file_bytes.h"
#include "library/catalogue.h"
#include "names/file_names.h"
#include "option_values.h"
#include "performance/parade_hooks.h"
#include "picture.h"
#include "song_buffers.h"
#include "tool_commands.h"
#include "wav_file.h"
#include "webp_animation.h"

namespace quill::tool {
namespace {

// A walker's box on a 1024-pixel-wide monitor (three of its sixteen units), and a soloist's
// full size on one of 512 (twelve units).
constexpr int kWalkerSide = 192;
constexpr int kSoloistSide = 384;
// The soloist's full-size box is twelve units square; its name is half a unit tall.
constexpr double kSoloistUnits = 12.0;
// Songs longer than this many buffers (five seconds) show their progress.
constexpr std::size_t kProgressAfter = 108;
constexpr std::size_t kProgressEvery = 22;

struct DanceOptions {
  std::string figure, song, out, trace;
  int width = 0, height = 0;
  double seconds = 0;  // 0: the whole song
  bool solo = false;
  unsigned seed = 1;
};

// Buffer i starts i * 1024 / 22050 seconds into the song, rounded to the millisecond, so the
// frames' durations add up to the song's length however long it is.
int TimestampMs(std::size_t buffer) {
  const std::uint64_t scaled = static_cast<std::uint64_t>(buffer) * kFramesPerBuffer * 1000;
  return static_cast<int>((scaled + kFramesPerSecond / 2) / kFramesPerSecond);
}

bool ParseDanceOptions(const Arguments& words, DanceOptions& options, std::string& message) {
  Arguments args = words;
  std::string size, seconds, seed;
  if (!TakeOption(args, "--music", options.song)) {
    message = "--music SONG.wav is needed";
    return false;
  }
  if (!TakeOption(args, "--out", options.out)) {
    message = "--out OUT.webp is needed";
    return false;
  }
  TakeOption(args, "--trace", options.trace);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--solo") {
      options.solo = true;
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  const int side = options.solo ? kSoloistSide : kWalkerSide;
  options.width = options.height = side;
  if (TakeOption(args, "--size", size) && !ParseSize(size, options.width, options.height)) {
    message = "--size takes WxH, each side 1 to " + std::to_string(kMaxPictureSide);
    return false;
  }
  if (TakeOption(args, "--seconds", seconds) &&
      (!ParseDouble(seconds, options.seconds) || options.seconds <= 0 || options.seconds > 1e7)) {
    message = "--seconds takes a number above 0, up to 10000000";
    return false;
  }
  long long count = 0;
  if (TakeOption(args, "--seed", seed)) {
    if (!ParseCount(seed, 0xFFFFFFFFll, count)) {
      message = "--seed takes a whole number from 0 to 4294967295";
      return false;
    }
    options.seed = static_cast<unsigned>(count);
  }
  for (const std::string& word : args) {
    if (word.rfind("--", 0) == 0) {
      message = "unknown option " + word + " (or one without its value)";
      return false;
    }
  }
  if (args.size() != 1) {
    message = "one FIGURE is needed";
    return false;
  }
  options.figure = args[0];
  return true;
}

// The soloist's caption: the display name the saver gives a built-in figure, else the file's
// name without its folder and extension.
std::string FigureName(const std::string& path, ToolPlatform& platform) {
  for (const FigurePair& pair : BuiltinFigurePairs(platform.Builtins()))
    if (pair.path == path) return pair.name;
  return std::string(NameOf(WithoutExtension(path)));
}

// Each buffer of the song makes one frame of the animation.
class DanceFrames : public BufferSink {
 public:
  DanceFrames(const DanceOptions& options, Body& body, std::string name, Picture& picture,
              AnimationWriter& writer, std::FILE* trace, std::size_t expected)
      : options_(options),
        body_(body),
        name_(std::move(name)),
        picture_(picture),
        writer_(writer),
        trace_(trace),
        expected_(expected) {
    random_.Seed(options.seed);
    ResetMusicForCapture(*analysis_, music_);
    // As a view that has just started, before any buffer.
    lastLoud_ = static_cast<std::uint32_t>(-static_cast<std::int64_t>(kLoudBeforeStartMs));
  }

  void OnBuffer(const std::uint8_t* buffer) override {
    if (failed_) return;
    const int now = TimestampMs(count_);
    AnalyseBuffer(buffer, *analysis_, music_);
    const bool invented = HearBuffer(music_, random_, static_cast<std::uint32_t>(now), lastLoud_);
    PoseFrame(body_, music_, (now - lastMs_) * 0.1, walk_);
    lastMs_ = now;
    Draw();
    if (!writer_.AddFrame(now, message_)) failed_ = true;
    if (trace_) Trace(now, invented);
    ++count_;
    if (expected_ > kProgressAfter && count_ % kProgressEvery == 0) {
      std::fprintf(stderr, "\rquillopade-tool dance: frame %zu of %zu", count_,
                   std::max(count_, expected_));
    }
  }

  std::size_t Count() const { return count_; }
  bool Failed() const { return failed_; }
  const std::string& Message() const { return message_; }
  bool Drawn() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }

 private:
  void Draw() {
    const Rect box{0, 0, options_.width, options_.height};
    std::string problem;
    picture_.DrawWith([&](DrawingSurface& surface) {
      surface.FillRect(box, surface.GetStockObject(StockObject::blackBrush));
      const bool drawn = DrawFigure(surface, box, body_, &problem, outline_);
      if (options_.solo) {
        const double unit = std::min(options_.width, options_.height) / kSoloistUnits;
        Rect caption = box;
        caption.top = (9 * box.bottom) / 10 + box.top / 10;
        DrawCaption(surface, static_cast<int>(unit * 0.5), caption, name_);
      }
      return drawn;
    });
    if (!problem.empty()) problem_ = problem;
    for (int y = 0; y < options_.height; ++y) {
      std::uint32_t* row = writer_.Row(y);
      for (int x = 0; x < options_.width; ++x) {
        const Colour c = picture_.Pixel(x, y);
        row[x] = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
      }
    }
  }

  void Trace(int now, bool invented) {
    Json values = Json::array();
    for (double value : music_.values) values.push_back(value);
    const Json line{{"frame", count_}, {"ms", now}, {"invented", invented}, {"music", values}};
    std::fprintf(trace_, "%s\n", DumpJson(line).c_str());
  }

  const DanceOptions& options_;
  Body& body_;
  std::string name_;
  Picture& picture_;
  AnimationWriter& writer_;
  std::FILE* trace_;
  std::size_t expected_;
  std::unique_ptr<MusicState> analysis_ = std::make_unique<MusicState>();
  MusicValues music_;
  RandomGenerator random_;
  LimbWalk walk_;
  PointList outline_;
  std::uint32_t lastLoud_ = 0;
  int lastMs_ = 0;
  std::size_t count_ = 0;
  bool failed_ = false;
  std::string message_, problem_;
};

// How many buffers the song makes, for the progress line: exact for the capture's format,
// near enough for a converted one.
std::size_t ExpectedBuffers(const WavAudio& wav, std::size_t limit) {
  if (wav.blockAlign == 0 || wav.framesPerSecond == 0) return 0;
  const double frames = static_cast<double>(wav.samples.size() / wav.blockAlign) *
                        kFramesPerSecond / wav.framesPerSecond;
  return std::min(limit, static_cast<std::size_t>(frames / kFramesPerBuffer));
}

}  // namespace

int RunDance(const Arguments& args) {
  DanceOptions options;
  std::string message;
  if (!ParseDanceOptions(args, options, message)) return UsageError("dance", message, kDanceUsage);

  std::string bytes;
  WavAudio wav;
  if (!ReadFileBytes(options.song, kMaxWavFileSize, bytes, message) ||
      !ParseWav(bytes, wav, message)) {
    std::fprintf(stderr, "quillopade-tool dance: %s: %s\n", options.song.c_str(), message.c_str());
    return kExitUsage;
  }
  std::size_t limit = static_cast<std::size_t>(-1);
  if (options.seconds > 0)
    limit = static_cast<std::size_t>(options.seconds * kFramesPerSecond / kFramesPerBuffer);

  ToolPlatform platform;
  PoseOptions load;
  load.seed = options.seed;
  const FigureRun run = LoadFigurePath(options.figure, load, platform);
  if (!run.ok) {
    std::printf("%s\n",
                DumpJson(Json{{"ok", false}, {"message", ByteString(run.message)}}).c_str());
    return kExitFailed;
  }
  Picture picture(options.width, options.height);
  AnimationWriter writer(options.width, options.height);
  if (!picture.Valid() || !writer.Valid()) {
    std::fprintf(stderr, "quillopade-tool dance: cannot make a %dx%d picture\n", options.width,
                 options.height);
    return kExitUsage;
  }
  if (!writer.Open(options.out, message)) {
    std::fprintf(stderr, "quillopade-tool dance: %s\n", message.c_str());
    return kExitUsage;
  }
  std::FILE* trace = nullptr;
  if (!options.trace.empty() && !(trace = std::fopen(options.trace.c_str(), "wb"))) {
    std::fprintf(stderr, "quillopade-tool dance: cannot write %s\n", options.trace.c_str());
    return kExitUsage;
  }
  DanceFrames frames(options, *run.body, FigureName(options.figure, platform), picture, writer,
                     trace, ExpectedBuffers(wav, limit));
  const bool played = PlaySong(wav, limit, frames, message);
  if (frames.Count() > kProgressAfter) std::fprintf(stderr, "\n");
  const bool traced = !trace || std::fclose(trace) == 0;
  if (!played) {
    std::fprintf(stderr, "quillopade-tool dance: %s: %s\n", options.song.c_str(), message.c_str());
    return kExitUsage;
  }
  if (frames.Count() == 0) {
    std::fprintf(stderr,
                 "quillopade-tool dance: %s: shorter than one buffer of the analysis (1024 "
                 "frames at 22050 a second)\n",
                 options.song.c_str());
    return kExitUsage;
  }
  const int endMs = TimestampMs(frames.Count());
  if (frames.Failed() || !writer.Finish(endMs, message)) {
    std::fprintf(stderr, "quillopade-tool dance: %s\n",
                 (frames.Failed() ? frames.Message() : message).c_str());
    return kExitUsage;
  }
  if (!traced) {
    std::fprintf(stderr, "quillopade-tool dance: cannot write %s\n", options.trace.c_str());
    return kExitUsage;
  }
  std::printf("%s\n", DumpJson(Json{{"ok", frames.Drawn()},
                                    {"message", ByteString(frames.Problem())},
                                    {"frames", frames.Count()},
                                    {"milliseconds", endMs}})
                          .c_str());
  return frames.Drawn() ? kExitOk : kExitFailed;
}

}  // namespace quill::tool
