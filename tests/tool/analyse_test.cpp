/*
 * Feeds WAV files built in memory to the analyse command and checks the table it prints, its exit
 * status and its error text. Analyse runs the command, and Split breaks the output first into
 * lines and then into fields. A frame is two bytes here, so a 1024-frame block takes 2048, and
 * 0x80 is silence.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tool_commands.h"
#include "tool_output.h"

namespace quill::tool {
namespace {

ToolOutput Analyse(const std::vector<std::string>& words) {
  std::vector<std::string> all = {"analyse"};
  all.insert(all.end(), words.begin(), words.end());
  return RunToolWords(all);
}

// A 1024-frame block; bin 64 only on both channels, so band 0's raw value is 800.
std::string Raw800Block() {
  // The 16 steps fit 1024 frames exactly 64 times, so the block holds whole periods. Both channels
  // get the same byte, between 112 and 144.
  static constexpr int kPattern[16] = {16, 0, 0, 0, 1, 0, 0, 0, -16, 0, 0, 0, -1, 0, 0, 0};
  std::string block;
  for (int n = 0; n < 1024; ++n) block.append(2, static_cast<char>(128 + kPattern[n % 16]));
  return block;
}

// A separator at the very end adds no empty part: "a\nb\n" gives two lines, which the line counts
// below rely on.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

TEST(ToolAnalyse, PrintsEachWholeBlockFromAFreshlyOpenedCapture) {
  const std::string silence(2048, '\x80');
  // 2048 + 2048 + 1000 bytes: two whole blocks and 500 frames over, hence a heading and two rows.
  const std::string samples =
      silence + Raw800Block() + std::string(1000, '\x80');  // + a partial block
  for (const Format& format : {Format{}, Format{.extensible = true}}) {
    const ToolOutput run = Analyse({WriteTemp("analyse.wav", Wav(samples, format))});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const std::vector<std::string> lines = Split(run.out, '\n');
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0], "buffer,v0,v1,v2,v3,v4,v5,v6,v7,v8,v9,v10,v11,v12,v13");
    EXPECT_EQ(lines[1], "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    const std::vector<std::string> fields = Split(lines[2], ',');
    ASSERT_EQ(fields.size(), 15u);
    EXPECT_EQ(fields[0], "1");
    // The silence let band 0's minimum decay from 100 to 90; the text reads back exactly.
    EXPECT_EQ(std::strtod(fields[1].c_str(), nullptr), (710.0 / 1411) * (710.0 / 1411));
    EXPECT_EQ(fields[1], fields[7]);
  }
}

TEST(ToolAnalyse, KeepsTheWholeBlocksOfADataChunkCutShort) {
  // The header claims 2^30 bytes but 4106 follow: two whole blocks and five frames that print
  // nothing.
  const ToolOutput run =
      Analyse({WriteTemp("short.wav", Wav(std::string(4096 + 10, '\x80'), {}, 1u << 30))});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(Split(run.out, '\n').size(), 3u) << run.out;
}

TEST(ToolAnalyse, RefusesOtherFormatsNamingTheExpectedOne) {
  // 8192 bytes hold at least one block in each of these formats, so length cannot cause the
  // refusal. The last differs from the accepted format just in the tag inside the extensible part.
  const Format others[] = {{.bits = 16},
                           {.channels = 1},
                           {.rate = 44100},
                           {.tag = 3, .bits = 32},
                           {.tag = 3, .bits = 8, .extensible = true}};
  for (const Format& format : others) {
    const ToolOutput run =
        Analyse({WriteTemp("other.wav", Wav(std::string(8192, '\x80'), format))});
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("8-bit unsigned stereo PCM at 22050 frames per second"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("sox"), std::string::npos) << run.err;
  }
}

TEST(ToolAnalyse, RefusesWhatIsNotAWavFile) {
  std::string dataFirst = Wav(std::string(2048, '\x80'));
  dataFirst.replace(dataFirst.find("fmt "), 4, "junk");
  // In turn: nothing after the first mark, no RIFF mark, samples without a format before them, and
  // a header cut at byte 30, halfway through the size of the fmt chunk.
  const std::string cases[] = {"RIFF", "hello, world", dataFirst, Wav("").substr(0, 30)};
  for (const std::string& bytes : cases) {
    const ToolOutput run = Analyse({WriteTemp("broken.wav", bytes)});
    EXPECT_EQ(run.status, kExitUsage) << bytes.size();
    EXPECT_NE(run.err.find("WAV"), std::string::npos) << run.err;
  }
  EXPECT_EQ(Analyse({testing::TempDir() + "no-such-file.wav"}).status, kExitUsage);
  EXPECT_EQ(Analyse({}).status, kExitUsage);
}

}  // namespace
}  // namespace quill::tool
