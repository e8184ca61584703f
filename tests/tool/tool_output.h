#pragma once
// WAV files made in the tests and written where a command can read them, and a command run
// in-process with what it prints.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tool_commands.h"

namespace quill::tool {

inline void PutLittle(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct Format {
  unsigned tag = 1, channels = 2, rate = 22050, bits = 8;
  bool extensible = false;
};

// A WAV file: an odd-sized chunk the reader must step over, the format, and the samples.
inline std::string Wav(const std::string& samples, Format f = {}, std::uint32_t claimedData = 0) {
  std::string fmt;
  PutLittle(fmt, f.extensible ? 0xFFFE : f.tag, 2);
  PutLittle(fmt, f.channels, 2);
  PutLittle(fmt, f.rate, 4);
  PutLittle(fmt, f.rate * f.channels * f.bits / 8, 4);
  PutLittle(fmt, f.channels * f.bits / 8, 2);
  PutLittle(fmt, f.bits, 2);
  if (f.extensible) {
    PutLittle(fmt, 22, 2);
    PutLittle(fmt, f.bits, 2);
    PutLittle(fmt, 3, 4);
    PutLittle(fmt, f.tag, 2);
    fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string body = "WAVE";
  body += "LIST";
  PutLittle(body, 3, 4);
  body += "abc";
  body += '\0';  // pad byte
  body += "fmt ";
  PutLittle(body, static_cast<std::uint32_t>(fmt.size()), 4);
  body += fmt;
  body += "data";
  PutLittle(body, claimedData ? claimedData : static_cast<std::uint32_t>(samples.size()), 4);
  body += samples;
  std::string file = "RIFF";
  PutLittle(file, static_cast<std::uint32_t>(body.size()), 4);
  return file + body;
}

inline std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const std::string path = testing::TempDir() + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  EXPECT_NE(file, nullptr) << path;
  if (file) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  return path;
}

struct ToolOutput {
  int status;
  std::string out;
  std::string err;
};

// Runs "quillopade-tool WORDS..." and returns its status and what it wrote on each stream.
inline ToolOutput RunToolWords(std::vector<std::string> words) {
  words.insert(words.begin(), "quillopade-tool");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = RunTool(static_cast<int>(argv.size()), argv.data());
  std::string out = testing::internal::GetCapturedStdout();
  return {status, out, testing::internal::GetCapturedStderr()};
}

}  // namespace quill::tool
