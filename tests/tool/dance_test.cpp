#include <gtest/gtest.h>
#include <webp/demux.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "body_json.h"
#include "tool_commands.h"
#include "tool_output.h"

namespace quill::tool {
namespace {

constexpr int kBufferFrames = 1024;

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Where buffer i of a song starts, to the millisecond.
int StartMs(int buffer) { return (buffer * 1024000 + 11025) / 22050; }

// The song of the tests, in 1024-frame buffers of 8-bit stereo: noise whose loudness and
// balance change every buffer, then silence, each for a number of buffers.
struct Part {
  bool loud;
  int buffers;
};
std::string Song(const std::vector<Part>& parts, int extraFrames = 0) {
  std::string samples;
  std::uint32_t state = 12345;
  int buffer = 0;
  for (const Part& part : parts) {
    for (int b = 0; b < part.buffers; ++b, ++buffer) {
      const int left = part.loud ? 20 + (buffer * 37) % 100 : 0;
      const int right = part.loud ? 20 + (buffer * 53) % 100 : 0;
      for (int n = 0; n < kBufferFrames; ++n) {
        state = state * 1103515245u + 12345u;
        const int noise = static_cast<int>((state >> 16) & 0xFF) - 128;
        samples += static_cast<char>(128 + noise * left / 128);
        samples += static_cast<char>(128 + noise * right / 128);
      }
    }
  }
  return samples + std::string(2 * extraFrames, '\x80');
}

// The animation as a browser shows it: every frame whole, with the time it ends.
struct Animation {
  int width = 0, height = 0;
  std::vector<int> ends;
  std::vector<std::string> frames;  // RGBA rows
  // The picture shown at a time.
  const std::string& At(int ms) const {
    std::size_t k = 0;
    while (k + 1 < ends.size() && ends[k] <= ms) ++k;
    return frames[k];
  }
};

Animation Decode(const std::string& bytes) {
  Animation animation;
  WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) {
    ADD_FAILURE() << "not an animated WebP picture";
    return animation;
  }
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(decoder, &info);
  animation.width = static_cast<int>(info.canvas_width);
  animation.height = static_cast<int>(info.canvas_height);
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    std::uint8_t* pixels = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) break;
    animation.ends.push_back(timestamp);
    animation.frames.emplace_back(reinterpret_cast<const char*>(pixels),
                                  4u * animation.width * animation.height);
  }
  WebPAnimDecoderDelete(decoder);
  return animation;
}

std::vector<std::vector<double>> AnalyseValues(const std::string& wav) {
  const ToolOutput run = RunToolWords({"analyse", wav});
  std::vector<std::vector<double>> rows;
  std::stringstream lines(run.out);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    std::stringstream fields(line);
    std::string field;
    std::getline(fields, field, ',');
    std::vector<double> values;
    while (std::getline(fields, field, ',')) values.push_back(std::strtod(field.c_str(), nullptr));
    rows.push_back(values);
  }
  return rows;
}

TEST(ToolDance, MakesOneFrameForEachBufferOfTheSongAsTheSaverHearsIt) {
  // A burst, two seconds of silence, a burst, then silence long enough for invented music; the
  // partial buffer at the end makes no frame.
  const std::string wav =
      WriteTemp("dance-song.wav",
                Wav(Song({{true, 43}, {false, 43}, {true, 43}, {false, 100}}, kBufferFrames / 2)));
  const std::string out = testing::TempDir() + "dance-song.webp";
  const std::string trace = testing::TempDir() + "dance-song.trace";
  const ToolOutput run =
      RunToolWords({"dance", "*1001", "--music", wav, "--out", out, "--trace", trace});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  constexpr int kBuffers = 229;
  const Json summary = Json::parse(run.out);
  EXPECT_EQ(summary["frames"], kBuffers);
  EXPECT_EQ(summary["milliseconds"], StartMs(kBuffers));
  EXPECT_NE(run.err.find("frame 220 of 229"), std::string::npos) << run.err;

  // The durations are whole milliseconds that add up exactly: every frame ends where a buffer
  // starts. Frames that show the same picture as the one before are one longer frame.
  const Animation animation = Decode(FileText(out));
  ASSERT_FALSE(animation.ends.empty());
  EXPECT_EQ(animation.width, 192);
  EXPECT_EQ(animation.height, 192);
  EXPECT_EQ(animation.ends.back(), StartMs(kBuffers));
  int buffer = 0;
  for (int end : animation.ends) {
    while (StartMs(buffer) < end) ++buffer;
    EXPECT_EQ(StartMs(buffer), end);
  }

  // Each frame dances to what the analysis heard in its buffer, until three seconds of
  // silence (measured from the last buffer heard) make the music invented.
  const std::vector<std::vector<double>> heard = AnalyseValues(wav);
  ASSERT_EQ(heard.size(), static_cast<std::size_t>(kBuffers));
  std::stringstream lines(FileText(trace));
  std::string line;
  int frame = 0;
  for (; std::getline(lines, line); ++frame) {
    const Json json = Json::parse(line);
    ASSERT_EQ(json["frame"], frame);
    EXPECT_EQ(json["ms"], StartMs(frame));
    const bool invented = frame > 128 && StartMs(frame) - StartMs(128) > 3000;
    EXPECT_EQ(json["invented"], invented) << "frame " << frame;
    std::vector<double> music;
    for (const Json& value : json["music"]) music.push_back(value.get<double>());
    if (invented) {
      EXPECT_NE(music, heard[frame]) << "frame " << frame;
    } else {
      EXPECT_EQ(music, heard[frame]) << "frame " << frame;
    }
  }
  EXPECT_EQ(frame, kBuffers);

  // Bursts move the figure every buffer or nearly; the short silence lets it come to rest, and
  // the invented music moves it again.
  const auto changes = [&](int from, int to) {
    int count = 0;
    for (int i = from + 1; i < to; ++i)
      count += animation.At(StartMs(i)) != animation.At(StartMs(i - 1));
    return count;
  };
  EXPECT_GE(changes(0, 43), 38);
  EXPECT_EQ(changes(46, 86), 0);
  EXPECT_GE(changes(86, 129), 38);
  EXPECT_GE(changes(200, 229), 25);
}

TEST(ToolDance, WritesALongSongWholeThroughEveryBatchOfFrames) {
  // Frames go to the file a batch at a time. A figure that never moves makes each batch one
  // still picture, which must still become a frame of its batch's length.
  const std::string still = WriteTemp("dance-still.stk",
                                      "nlimbs=2\nroot=0\nversion=3.5\nnshapes=1\n"
                                      "limb(0)= line root(0) angabs(0,0) length(0) freq(4,0)\n"
                                      "limb(1)= line root(0) angabs(1.57,0) length(3) freq(4,0) "
                                      "frac(0) col(255,255,255) thickness(1)\n"
                                      "shape(0)= limbs\n");
  const std::string wav = WriteTemp("dance-long.wav", Wav(Song({{true, 602}})));
  const std::string out = testing::TempDir() + "dance-long.webp";
  for (const std::string& figure : {std::string("*1001"), still}) {
    const ToolOutput run = RunToolWords({"dance", figure, "--music", wav, "--out", out});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const std::string bytes = FileText(out);
    EXPECT_EQ(bytes.size(),
              8 + (static_cast<std::uint8_t>(bytes[4]) | static_cast<std::uint8_t>(bytes[5]) << 8 |
                   static_cast<std::uint8_t>(bytes[6]) << 16 |
                   static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[7])) << 24));
    const Animation animation = Decode(bytes);
    ASSERT_FALSE(animation.ends.empty()) << figure;
    EXPECT_EQ(animation.ends.back(), StartMs(602)) << figure;
    if (figure == still) {
      EXPECT_EQ(animation.frames.size(), 3u);
      EXPECT_EQ(animation.frames.front(), animation.frames.back());
    } else {
      EXPECT_GT(animation.frames.size(), 550u);
    }
  }
}

TEST(ToolDance, SoloFramesCarryTheFiguresNameBeneathIt) {
  const std::string wav = WriteTemp("dance-solo.wav", Wav(Song({{true, 10}})));
  Animation plain, solo;
  for (Animation* animation : {&plain, &solo}) {
    const std::string out = testing::TempDir() + "dance-solo.webp";
    std::vector<std::string> words = {"dance",  "*1001",   "--music", wav,
                                      "--size", "360x360", "--out",   out};
    if (animation == &solo) words.push_back("--solo");
    const ToolOutput run = RunToolWords(words);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    *animation = Decode(FileText(out));
    ASSERT_EQ(animation->frames.size(), 10u);
  }
  // Above the bottom tenth both show the same figure; in it the soloist's white name.
  const std::size_t row = 4 * 360;
  for (std::size_t k = 0; k < 10; ++k) {
    const std::string& a = plain.frames[k];
    const std::string& b = solo.frames[k];
    EXPECT_EQ(a.substr(0, 324 * row), b.substr(0, 324 * row)) << "frame " << k;
    int white = 0;
    for (std::size_t p = 324 * row; p < b.size(); p += 4)
      white += b.compare(p, 3, "\xFF\xFF\xFF") == 0 && a.compare(p, 3, "\xFF\xFF\xFF") != 0;
    EXPECT_GT(white, 100) << "frame " << k;
  }
}

TEST(ToolDance, ConvertsOtherWavFormatsAndRefusesWhatItCannotRead) {
  // Two seconds of noise in each format the converter takes.
  const auto noise = [](Format format) {
    const int bytes = format.bits / 8;
    const std::size_t frames = 2 * format.rate;
    std::string samples;
    std::uint32_t state = 99;
    for (std::size_t n = 0; n < frames * format.channels; ++n) {
      state = state * 1103515245u + 12345u;
      const std::uint64_t bits = (state >> 8) & 0xFFFFFF;
      for (int b = 0; b < bytes; ++b) samples += static_cast<char>(bits >> (8 * b));
      if (format.tag == 3) samples.replace(samples.size() - 4, 4, "\x00\x00\x00\x3e", 4);
    }
    return Wav(samples, format);
  };
  struct Case {
    Format format;
    int status;
    const char* message;  // on stderr, or the frames of two seconds
  };
  const Case cases[] = {
      {{.channels = 1, .rate = 44100, .bits = 16}, kExitOk, nullptr},
      {{.channels = 6, .rate = 48000, .bits = 24, .extensible = true}, kExitOk, nullptr},
      {{.tag = 3, .channels = 2, .rate = 96000, .bits = 32}, kExitOk, nullptr},
      {{.channels = 1, .rate = 11025, .bits = 8}, kExitOk, nullptr},
      {{.tag = 3, .channels = 2, .rate = 44100, .bits = 64},
       kExitUsage,
       "64-bit stereo floating-point at 44100 frames per second cannot be read"},
      {{.tag = 2, .channels = 1, .rate = 8000, .bits = 8},
       kExitUsage,
       "8-bit mono format 2 at 8000 frames per second cannot be read"},
      {{.channels = 2, .rate = 4000, .bits = 16}, kExitUsage, "cannot be converted"},
  };
  for (const Case& c : cases) {
    const std::string wav = WriteTemp("dance-format.wav", noise(c.format));
    const std::string out = testing::TempDir() + "dance-format.webp";
    std::remove(out.c_str());
    const ToolOutput run = RunToolWords({"dance", "*1002", "--music", wav, "--out", out});
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.message) {
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
      EXPECT_TRUE(FileText(out).empty());
    } else if (run.status == kExitOk) {
      const int frames = Json::parse(run.out)["frames"];
      EXPECT_GE(frames, 42) << c.format.rate;
      EXPECT_LE(frames, 43) << c.format.rate;
    }
  }
}

TEST(ToolDance, RefusesBadUsageAndSongsTooShort) {
  const std::string wav = WriteTemp("dance-short.wav", Wav(Song({{true, 3}})));
  const std::string tiny = WriteTemp("dance-tiny.wav", Wav(Song({}, 1000)));
  const std::string out = testing::TempDir() + "dance-short.webp";
  struct Case {
    std::vector<std::string> words;
    const char* message;
  };
  const Case cases[] = {
      {{"*1001", "--music", wav}, "--out OUT.webp is needed"},
      {{"*1001", "--out", out}, "--music SONG.wav is needed"},
      {{"--music", wav, "--out", out}, "one FIGURE is needed"},
      {{"*1001", "--music", wav, "--out", out, "--size", "0x10"}, "--size takes WxH"},
      {{"*1001", "--music", wav, "--out", out, "--seconds", "-1"}, "--seconds takes a number"},
      {{"*1001", "--music", wav, "--out", out, "--fps", "9"}, "unknown option --fps"},
      {{"*1001", "--music", tiny, "--out", out}, "shorter than one buffer"},
      {{"*1001", "--music", wav, "--out", out, "--seconds", "0.01"}, "shorter than one buffer"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), "dance");
    const ToolOutput run = RunToolWords(words);
    EXPECT_EQ(run.status, kExitUsage) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // --seconds keeps the buffers that end within it.
  const ToolOutput run =
      RunToolWords({"dance", "*1001", "--music", wav, "--out", out, "--seconds", "0.1"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(Json::parse(run.out)["frames"], 2);
}

}  // namespace
}  // namespace quill::tool
