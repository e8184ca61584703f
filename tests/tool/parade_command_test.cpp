// quillopade-tool parade: the trace's lines and fields, its clock, and its errors.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "body_json.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"
#include "tool_commands.h"

namespace quill::tool {
namespace {

int Parade(std::vector<std::string> words) {
  // The insertion may move the strings, so the pointers are taken after it.
  words.insert(words.begin(), {"quillopade-tool", "parade"});
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  return RunTool(static_cast<int>(argv.size()), argv.data());
}

// A file that cannot be opened gives an empty list, not an error.
std::vector<Json> ReadTrace(const std::string& path) {
  std::vector<Json> frames;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) frames.push_back(Json::parse(line));
  return frames;
}

TEST(ParadeCommand, TracesEveryFrameWithItsLanesFrontFirst) {
  test::TempFolder folder;
  const std::string trace = (folder.Path() / "trace.jsonl").string();
  // The seed fixes the parade, so the solo and the held figure looked for below come up in each
  // run.
  ASSERT_EQ(Parade({"--monitors", "0,0,1024,768;1024,0,2048,768;0,-768,1024,0", "--seconds", "150",
                    "--fps", "20", "--seed", "3", "--trace", trace}),
            kExitOk);
  const std::vector<Json> frames = ReadTrace(trace);
  // 150 s at 20 frames per second is 3000 steps, and the frame at tick 0 is counted too.
  ASSERT_EQ(frames.size(), 3001u);  // 0 to 150 s, 50 ms apart
  std::vector<std::string> keys;
  for (const auto& [key, value] : frames[0].items()) keys.push_back(key);
  // The keys are listed by iteration, so their order is checked as well as their names.
  EXPECT_EQ(keys, (std::vector<std::string>{"frame", "tick", "soloCountdown", "held", "lanes"}));
  EXPECT_EQ(frames[10]["frame"], 10);
  EXPECT_EQ(frames[10]["tick"], 500);
  ASSERT_EQ(frames[0]["lanes"].size(), 2u) << "the monitor above has no lane";
  const Json& first = frames[0]["lanes"][1][0];
  keys.clear();
  for (const auto& [key, value] : first.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"figure", "name", "state", "position", "fraction",
                                            "mark", "countdown"}));
  EXPECT_EQ(first["name"], "Dancers\\Strutter (Lenka Tobrin)");
  EXPECT_EQ(first["state"], "Entered");

  // Either may happen at any time in the run, so the whole trace is searched before the two are
  // expected.
  bool held = false, solo = false;
  for (const Json& frame : frames) {
    held = held || !frame["held"].is_null();
    for (const Json& lane : frame["lanes"]) {
      for (std::size_t i = 0; i < lane.size(); ++i) {
        solo = solo || lane[i]["state"] == "Soloing";
        if (i > 0) {
          EXPECT_NE(lane[i]["state"], "Entered") << "only the front is Entered";
        }
      }
    }
  }
  EXPECT_TRUE(solo);
  EXPECT_TRUE(held);
}

TEST(ParadeCommand, AStartBeforeTheWrapTracesTheSameParade) {
  test::TempFolder folder;
  const std::string early = (folder.Path() / "early.jsonl").string();
  const std::string late = (folder.Path() / "late.jsonl").string();
  ASSERT_EQ(Parade({"--seconds", "90", "--seed", "9", "--trace", early}), kExitOk);
  // 4294937296 is 2^32 - 30000, so the 32-bit tick wraps to 0 at 30 s, a third of the way through
  // the run.
  ASSERT_EQ(
      Parade({"--seconds", "90", "--seed", "9", "--start-tick", "4294937296", "--trace", late}),
      kExitOk);
  std::vector<Json> a = ReadTrace(early), b = ReadTrace(late);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    // The subtraction wraps in 32 bits as the clock does: an early tick of 0 pairs with
    // 4294937296, and one of 30000 with 0.
    ASSERT_EQ(b[k]["tick"], static_cast<std::uint32_t>(a[k]["tick"].get<std::uint32_t>() - 30000u));
    // Marks are ticks too; everything else must match.
    for (Json* frame : {&a[k], &b[k]}) {
      for (Json& lane : (*frame)["lanes"]) {
        // Erased from both copies so that the lanes can be compared whole, countdowns included.
        for (Json& performer : lane) performer.erase("mark");
      }
    }
    ASSERT_EQ(a[k]["lanes"], b[k]["lanes"]) << "frame " << k;
  }
}

TEST(ParadeCommand, RefusesBadOptions) {
  // Among them are an unknown option, one without its value, a monitor with three numbers or no
  // width, and a trace in a folder that does not exist.
  const std::vector<std::vector<std::string>> bad = {{"--bogus", "1"},
                                                     {"--seconds"},
                                                     {"--fps", "0"},
                                                     {"--monitors", "0,0,1"},
                                                     {"--monitors", "0,0,0,768"},
                                                     {"--music", "loud"},
                                                     {"--seed", "-1"},
                                                     {"--snapshot", "200=a.bmp"},
                                                     {"--snapshot", "nope"},
                                                     {"--trace", "/no/such/folder/t.jsonl"}};
  for (const auto& words : bad) {
    // GoogleTest allows one capture of a stream at a time, so each pass ends its own before the
    // next begins.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parade(words), kExitUsage) << words[0];
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  }
#ifndef _WIN32
  // The option is well formed here and its time lies within the run, so the platform is the reason
  // for refusing.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Parade({"--seconds", "1", "--snapshot", "0.5=a.bmp"}), kExitUsage);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("windows build"), std::string::npos);
#endif
}

}  // namespace
}  // namespace quill::tool
