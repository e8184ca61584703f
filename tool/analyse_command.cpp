// quillopade-tool analyse: the music values of each 1024-frame block of a WAV file, as the
// capture would compute them just after opening in a fresh process.

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>

#include "audio/spectrum_analysis.h"
#include "file_bytes.h"
#include "tool_commands.h"
#include "wav_file.h"

namespace quill::tool {
namespace {

constexpr const char* kExpectedFormat =
    "8-bit unsigned stereo PCM at 22050 frames per second (convert with: sox IN -r 22050 -c 2 "
    "-b 8 -e unsigned-integer OUT.wav)";

// Shortest form that reads back as the same double, the same in every build.
void AppendNumber(std::string& line, double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  line.append(text, result.ptr);
}

}  // namespace

int RunAnalyse(const Arguments& args) {
  if (args.size() != 1) return UsageError("analyse", "one FILE.wav is needed", kAnalyseUsage);
  const std::string& path = args[0];
  std::string bytes, message;
  WavAudio wav;
  if (!ReadFileBytes(path, kMaxWavFileSize, bytes, message) || !ParseWav(bytes, wav, message)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), message.c_str());
    return kExitUsage;
  }
  if (!IsCaptureFormat(wav)) {
    std::fprintf(stderr, "%s: %s; analyse needs %s\n", path.c_str(), Describe(wav).c_str(),
                 kExpectedFormat);
    return kExitUsage;
  }

  auto state = std::make_unique<MusicState>();  // a fresh process's state, then one opening
  MusicValues music;
  ResetMusicForCapture(*state, music);
  std::string line = "buffer";
  for (int i = 0; i < MusicValues::kCount; ++i) line += ",v" + std::to_string(i);
  std::printf("%s\n", line.c_str());
  const std::size_t blocks = wav.samples.size() / kBytesPerBuffer;  // a partial block is ignored
  for (std::size_t block = 0; block < blocks; ++block) {
    AnalyseBuffer(
        reinterpret_cast<const std::uint8_t*>(wav.samples.data()) + block * kBytesPerBuffer, *state,
        music);
    line = std::to_string(block);
    for (double value : music.values) {
      line += ',';
      AppendNumber(line, value);
    }
    std::printf("%s\n", line.c_str());
  }
  return kExitOk;
}

}  // namespace quill::tool
