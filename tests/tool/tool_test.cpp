#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "body_json.h"
#include "pose_options.h"
#include "support/fixtures.h"
#include "tool_commands.h"

namespace quill::tool {
namespace {

// Runs one tool command line in-process and returns its status and standard output.
struct ToolRun {
  int status;
  std::string out;
};

ToolRun RunCommand(std::vector<std::string> words) {
  words.insert(words.begin(), "quillopade-tool");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  testing::internal::CaptureStdout();
  const int status = RunTool(static_cast<int>(argv.size()), argv.data());
  return {status, testing::internal::GetCapturedStdout()};
}

TEST(ToolRead, PrintsTheFigureWithItsFieldsInModelOrder) {
  const ToolRun run = RunCommand({"read", test::FixturePath("sticks/modern.stk")});
  ASSERT_EQ(run.status, kExitOk) << run.out;
  const Json json = Json::parse(run.out);
  EXPECT_EQ(json["ok"], true);
  EXPECT_EQ(json["message"], "success!");
  const Json& body = json["body"];
  EXPECT_EQ(body["nlimbs"], 3);
  std::vector<std::string> keys;
  for (const auto& item : body["limbs"][1].items()) keys.push_back(item.key());
  const std::vector<std::string> expected = {
      "firstChild", "col",    "thickness", "root",     "chan", "band",      "cum",   "cumSpeed",
      "cumDir",     "anchor", "kind",      "negative", "relative", "a0",    "a1",    "a2",
      "length",     "lmin",   "end",       "start",    "baseAngle", "angle", "spanAngle", "frac"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(body["limbs"][2]["kind"], "circle");
  EXPECT_EQ(body["limbs"][2]["col"]["kind"], "ctEffect");
  EXPECT_EQ(body["limbs"][2]["col"]["effectName"], "glow");
  EXPECT_EQ(body["effects"][0]["keyframes"].size(), 3u);
  EXPECT_EQ(body["shapes"][0]["points"][2], (Json{{"limb", 2}, {"arcroot", true}}));
}

TEST(ToolRead, WritesHighBytesAsEscapesAndKeepsThemBytes) {
  const ToolRun run = RunCommand({"read", test::FixturePath("sticks/high-bytes.stk")});
  ASSERT_EQ(run.status, kExitOk) << run.out;
  // The coded name "\xe9\xe9\xff\xff" decodes to the two bytes E9 FF.
  EXPECT_NE(run.out.find(R"("bitmapName":"\u00e9\u00ff")"), std::string::npos) << run.out;
  for (unsigned char c : run.out) EXPECT_LT(c, 0x80);
}

TEST(ToolRead, FramesPoseTheFigure) {
  const std::string path = test::FixturePath("sticks/modern.stk");
  const Json still = Json::parse(RunCommand({"read", path}).out)["body"];
  const Json posed = Json::parse(RunCommand({"read", path, "--frames", "1"}).out)["body"];
  // Limb 1 points straight down (pi/2) with length 3, hanging from the origin.
  EXPECT_EQ(still["limbs"][1]["end"], Json::parse("[0.0,0.0]"));
  EXPECT_NEAR(posed["limbs"][1]["end"][1].get<double>(), 3.0, 1e-6);
}

TEST(ToolRead, ExitStatuses) {
  EXPECT_EQ(RunCommand({"read", test::FixturePath("sticks/invalid-missing-limb.stk")}).status, kExitFailed);
  EXPECT_EQ(RunCommand({"read", test::FixturePath("sticks/no-such-file.stk")}).status, kExitUsage);
  EXPECT_EQ(RunCommand({"read"}).status, kExitUsage);
  EXPECT_EQ(RunCommand({"nonsense"}).status, kExitUsage);
}

TEST(ToolRead, AFailedReadPrintsTheEmptyFigureAndTheMessage) {
  const ToolRun run = RunCommand({"read", test::FixturePath("sticks/invalid-missing-limb.stk")});
  const Json json = Json::parse(run.out);
  EXPECT_EQ(json["ok"], false);
  EXPECT_EQ(json["message"], "Unable to find limb(1)");
  EXPECT_EQ(json["body"]["nlimbs"], 1);
  EXPECT_EQ(json["body"]["children"], Json::parse("[0,-1]"));
}

TEST(ToolCheck, OneLinePerFileAndStatusOneWhenAnyFails) {
  const std::string good = test::FixturePath("sticks/modern.stk");
  const std::string bad = test::FixturePath("sticks/invalid-missing-limb.stk");
  const ToolRun run = RunCommand({"check", good, bad});
  EXPECT_EQ(run.status, kExitFailed);
  EXPECT_EQ(run.out, good + ": ok\n" + bad + ": failed: Unable to find limb(1)\n");
  EXPECT_EQ(RunCommand({"check", good}).status, kExitOk);
}

TEST(PoseOptions, ParsesAndRefuses) {
  struct Case {
    std::vector<std::string> words;
    bool ok;
  };
  const Case cases[] = {
      {{"f.stk", "--seed", "7", "--frames", "3", "--dt", "2.5"}, true},
      {{"f.stk", "--music", "0,0,0,0,0,0,0,0,0,0,0,0,0,0.5"}, true},
      {{"f.stk", "--music", "0,0,0"}, false},
      {{"f.stk", "--music", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}, false},
      {{"f.stk", "--frames", "-1"}, false},
      {{"f.stk", "--dt", "x"}, false},
      {{"f.stk", "--seed"}, false},
      {{"f.stk", "--colour", "red"}, false},
  };
  for (const Case& c : cases) {
    PoseOptions options;
    Arguments positional;
    std::string message;
    EXPECT_EQ(ParsePoseOptions(c.words, options, positional, message), c.ok) << c.words.back();
    if (c.ok) EXPECT_EQ(positional, Arguments{"f.stk"});
    if (!c.ok) EXPECT_FALSE(message.empty());
  }
}

TEST(BodyJson, NonFiniteNumbersAreNull) {
  Body body;
  body.anchorOffset.x = std::numeric_limits<double>::quiet_NaN();
  body.anchorOffset.y = std::numeric_limits<double>::infinity();
  EXPECT_NE(DumpJson(BodyToJson(body)).find(R"("anchorOffset":[null,null])"), std::string::npos);
}

}  // namespace
}  // namespace quill::tool
