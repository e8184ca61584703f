#pragma once
// The format and sample bytes of a RIFF WAVE file held in memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quill::tool {

// The largest WAV file read, about 50 minutes of 16-bit stereo at 44100 frames a second: a
// 32-bit tool could not hold much more beside what it converts.
inline constexpr std::size_t kMaxWavFileSize = std::size_t{512} << 20;

struct WavAudio {
  unsigned formatTag = 0;  // 1 for PCM; an extensible file reports its sub-format's tag
  unsigned channels = 0;
  std::uint32_t framesPerSecond = 0;
  unsigned bitsPerSample = 0;
  unsigned blockAlign = 0;
  std::string_view samples;  // the data chunk, cut to what the file really holds
};

// Returns false with a message when the bytes are not a RIFF WAVE file with a format chunk
// before its data chunk.
bool ParseWav(std::string_view bytes, WavAudio& wav, std::string& message);

// 8-bit unsigned stereo PCM at 22050 frames a second: the capture's own buffers, which the
// analysis reads as they are.
bool IsCaptureFormat(const WavAudio& wav);

// "16-bit mono PCM at 44100 frames per second".
std::string Describe(const WavAudio& wav);

}  // namespace quill::tool
