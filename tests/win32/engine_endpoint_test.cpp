// The engine's mix formats as the converter takes them, and those it cannot take.
#include "win32/engine_endpoint.h"

#include <gtest/gtest.h>

#include <ksmedia.h>
#include <mmreg.h>

namespace quill {
namespace {

// Builds a format header consistent in itself, so that a case differs from a usable one just in
// what its arguments say. With extensible set, tag is ignored and subTag names the encoding;
// otherwise subTag goes unused and cbSize stays 0.
WAVEFORMATEXTENSIBLE Mix(WORD tag, WORD channels, DWORD rate, WORD bits, bool extensible,
                         WORD subTag = 0) {
  WAVEFORMATEXTENSIBLE mix = {};
  mix.Format.wFormatTag = extensible ? WAVE_FORMAT_EXTENSIBLE : tag;
  mix.Format.nChannels = channels;
  mix.Format.nSamplesPerSec = rate;
  mix.Format.wBitsPerSample = bits;
  // Bytes in one frame across its channels: 6 channels of 24 bits give 6 * 24 / 8 = 18, and at
  // 96000 frames a second the next line gives 1728000.
  mix.Format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  mix.Format.nAvgBytesPerSec = rate * mix.Format.nBlockAlign;
  if (extensible) {
    mix.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
    // 32-bit PCM is marked as 24 valid bits in a 32-bit container; the container size stays in
    // wBitsPerSample.
    mix.Samples.wValidBitsPerSample = bits == 32 && subTag == WAVE_FORMAT_PCM ? 24 : bits;
    // The standard wave subformat GUIDs differ just in their first field, which holds the format
    // tag.
    mix.SubFormat = {subTag, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
  }
  return mix;
}

TEST(EngineMixFormat, TheEnginesUsualFormatsAreTakenAndOthersRefused) {
  struct Case {
    const char* what;
    WAVEFORMATEXTENSIBLE mix;
    bool taken;
    // Not compared when taken is false, so refused cases leave it empty.
    SampleEncoding encoding;
  } cases[] = {
      {"float, the usual shared mix", Mix(0, 2, 48000, 32, true, WAVE_FORMAT_IEEE_FLOAT), true,
       SampleEncoding::kFloat32},
      {"plain float", Mix(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32, false), true,
       SampleEncoding::kFloat32},
      {"16-bit", Mix(WAVE_FORMAT_PCM, 2, 44100, 16, false), true, SampleEncoding::kInt16},
      {"24-bit packed, 5.1", Mix(0, 6, 96000, 24, true, WAVE_FORMAT_PCM), true,
       SampleEncoding::kInt24},
      {"24 bits in 32", Mix(0, 2, 48000, 32, true, WAVE_FORMAT_PCM), true, SampleEncoding::kInt32},
      {"8-bit", Mix(WAVE_FORMAT_PCM, 2, 22050, 8, false), false, {}},
      {"64-bit float", Mix(0, 2, 48000, 64, true, WAVE_FORMAT_IEEE_FLOAT), false, {}},
      {"a compressed subformat", Mix(0, 2, 48000, 16, true, 0x0055), false, {}},
      {"no channels", Mix(WAVE_FORMAT_PCM, 0, 48000, 16, false), false, {}},
      {"a rate of 0", Mix(WAVE_FORMAT_PCM, 2, 0, 16, false), false, {}},
  };
  for (const Case& c : cases) {
    CaptureFormat format;
    // The extension fields lie directly behind Format, so each case keeps the whole extensible
    // structure.
    EXPECT_EQ(CaptureFormatOf(c.mix.Format, format), c.taken) << c.what;
    if (!c.taken) continue;
    EXPECT_EQ(format.encoding, c.encoding) << c.what;
    EXPECT_EQ(format.channels, c.mix.Format.nChannels) << c.what;
    EXPECT_EQ(format.framesPerSecond, static_cast<int>(c.mix.Format.nSamplesPerSec)) << c.what;
  }
  // An extensible header too short to hold its subformat, and frames of the wrong size.
  WAVEFORMATEXTENSIBLE truncated = Mix(0, 2, 48000, 32, true, WAVE_FORMAT_IEEE_FLOAT);
  // The float subformat is still in memory; just the declared size, 10 instead of 22, rules it
  // out.
  truncated.Format.cbSize = 10;
  WAVEFORMATEXTENSIBLE misaligned = Mix(WAVE_FORMAT_PCM, 2, 48000, 16, false);
  // Two 16-bit channels fill 4 bytes, so 6 contradicts the other fields.
  misaligned.Format.nBlockAlign = 6;
  CaptureFormat format;
  EXPECT_FALSE(CaptureFormatOf(truncated.Format, format));
  EXPECT_FALSE(CaptureFormatOf(misaligned.Format, format));
}

}  // namespace
}  // namespace quill
