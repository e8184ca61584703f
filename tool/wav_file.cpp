/*
 * Walks the chunks of a WAV file held in memory, noting the format and stopping at the first data
 * chunk; chunks of other kinds are skipped. The samples are a view into the caller's bytes, which
 * must outlive their use. IsCaptureFormat and Describe work from the fields that ParseWav fills
 * in.
 */
#include "wav_file.h"

#include <algorithm>

#include "audio/music_state.h"

namespace quill::tool {
namespace {

constexpr unsigned kFormatExtensible = 0xFFFE;

// Builds the number from its last byte down, so the bytes 22 56 (hex) give 0x5622, or 22050.
// Nothing is bounds-checked here: callers make sure that at + size lies within bytes.
std::uint32_t Little(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

bool ParseWav(std::string_view bytes, WavAudio& wav, std::string& message) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    message = "not a WAV file (no RIFF WAVE header)";
    return false;
  }
  bool haveFormat = false;
  std::size_t at = 12;
  while (bytes.size() - at >= 8) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t declared = Little(bytes, at + 4, 4);
    at += 8;
    // A data chunk may claim more than was written (a recording cut short): keep what is there.
    const std::size_t size = std::min<std::size_t>(declared, bytes.size() - at);
    if (id == "fmt ") {
      // The plain fields read below end with the bits per sample in bytes 14 and 15.
      if (size < 16) {
        message = "WAV format chunk too short";
        return false;
      }
      wav.formatTag = Little(bytes, at, 2);
      wav.channels = Little(bytes, at + 2, 2);
      wav.framesPerSecond = Little(bytes, at + 4, 4);
      wav.blockAlign = Little(bytes, at + 12, 2);
      wav.bitsPerSample = Little(bytes, at + 14, 2);
      // The sub-format's first two bytes are the plain format tag it stands for.
      if (wav.formatTag == kFormatExtensible && size >= 26)
        wav.formatTag = Little(bytes, at + 24, 2);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        message = "WAV data chunk before its format chunk";
        return false;
      }
      wav.samples = bytes.substr(at, size);
      return true;
    }
    at += size + (size & 1);  // chunks are padded to an even length
    // An odd-sized last chunk without its pad byte leaves at one past the end; bytes.size() - at
    // would then wrap to a huge number and the loop would read on.
    if (at > bytes.size()) break;
  }
  message = haveFormat ? "WAV file has no data chunk" : "WAV file has no format chunk";
  return false;
}

bool IsCaptureFormat(const WavAudio& wav) {
  // Two channels of one byte each make the 2-byte block.
  return wav.formatTag == 1 && wav.channels == 2 && wav.framesPerSecond == kFramesPerSecond &&
         wav.bitsPerSample == 8 && wav.blockAlign == 2;
}

std::string Describe(const WavAudio& wav) {
  const std::string kind = wav.formatTag == 1   ? "PCM"
                           : wav.formatTag == 3 ? "floating-point"
                                                : "format " + std::to_string(wav.formatTag);
  const std::string channels = wav.channels == 1   ? "mono"
                               : wav.channels == 2 ? "stereo"
                                                   : std::to_string(wav.channels) + "-channel";
  return std::to_string(wav.bitsPerSample) + "-bit " + channels + " " + kind + " at " +
         std::to_string(wav.framesPerSecond) + " frames per second";
}

}  // namespace quill::tool
