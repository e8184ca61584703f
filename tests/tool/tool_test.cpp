/*
 * Runs the command-line tool inside the test process and checks its exit status, what it prints
 * and the picture file it writes. RunCommand makes each run and hands back standard output, which
 * the tests parse as JSON for read, load and render and compare as plain lines for check. Inputs
 * are fixtures or files built in a TempFolder that lasts as long as its test. The last two tests
 * call the option parser and the JSON writer directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "body_json.h"
#include "pose_options.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"
#include "tool_commands.h"

namespace quill::tool {
namespace {

// Runs one tool command line in-process and returns its status and standard output.
struct ToolRun {
  int status;
  std::string out;
};

// Takes the words by value because argv needs writable characters. The program name goes in before
// any pointer is taken, since inserting later could move the strings and leave argv dangling.
// Standard error is not captured here, so a test that wants it starts its own capture around the
// call.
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
  // The whole key list is compared in the order the JSON holds it, so a field that is added,
  // dropped or moved fails the test. This needs a Json type that keeps insertion order; sorted
  // keys would put "a0" first.
  std::vector<std::string> keys;
  for (const auto& item : body["limbs"][1].items()) keys.push_back(item.key());
  const std::vector<std::string> expected = {
      "firstChild", "col",      "thickness", "root",   "chan",      "band",
      "cum",        "cumSpeed", "cumDir",    "anchor", "kind",      "negative",
      "relative",   "a0",       "a1",        "a2",     "length",    "lmin",
      "end",        "start",    "baseAngle", "angle",  "spanAngle", "frac"};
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
  // The loop variable is unsigned on purpose: where char is signed, a byte such as E9 would be
  // negative and pass the comparison.
  for (unsigned char c : run.out) EXPECT_LT(c, 0x80);
}

TEST(ToolRead, FramesPoseTheFigure) {
  const std::string path = test::FixturePath("sticks/modern.stk");
  // Without --frames the limb's end is still at the origin; one frame works it out as (3
  // cos(pi/2), 3 sin(pi/2)), that is (0, 3), with y growing downward.
  const Json still = Json::parse(RunCommand({"read", path}).out)["body"];
  const Json posed = Json::parse(RunCommand({"read", path, "--frames", "1"}).out)["body"];
  // Limb 1 points straight down (pi/2) with length 3, hanging from the origin.
  EXPECT_EQ(still["limbs"][1]["end"], Json::parse("[0.0,0.0]"));
  EXPECT_NEAR(posed["limbs"][1]["end"][1].get<double>(), 3.0, 1e-6);
}

// A file that opens but is no valid figure gives kExitFailed. A file that is not there, a missing
// argument and an unknown command all give kExitUsage.
TEST(ToolRead, ExitStatuses) {
  EXPECT_EQ(RunCommand({"read", test::FixturePath("sticks/invalid-missing-limb.stk")}).status,
            kExitFailed);
  EXPECT_EQ(RunCommand({"read", test::FixturePath("sticks/no-such-file.stk")}).status, kExitUsage);
  EXPECT_EQ(RunCommand({"read"}).status, kExitUsage);
  EXPECT_EQ(RunCommand({"nonsense"}).status, kExitUsage);
}

// A figure file larger than the saver reads, or a song larger than the tool holds, is refused
// from its size before anything is read: these files are sparse, gigabytes claimed but absent.
TEST(ToolRead, FilesBeyondTheirLimitAreRefusedFromTheirSize) {
  test::TempFolder folder;
  // The first two sizes are one byte past their limit. The third is 2^32, whose low 32 bits are
  // all zero: a size cut to 32 bits would look like an empty file and slip under the limit.
  const struct {
    const char* command;
    const char* name;
    std::uintmax_t size;
    const char* message;
  } cases[] = {
      {"read", "huge.stk", (std::uintmax_t{64} << 20) + 1, "larger than 64 MiB: "},
      {"analyse", "huge.wav", (std::uintmax_t{512} << 20) + 1, "larger than 512 MiB: "},
      {"analyse", "four-gib.wav", std::uintmax_t{4} << 30, "larger than 512 MiB: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.AddFile(c.name, "nlimbs=");
    // Growing the file after writing "nlimbs=" sets the claimed size without writing the bytes
    // between.
    std::filesystem::resize_file(path, c.size);
    // Has to start before RunCommand, which captures standard output alone; the two captures do
    // not clash because they are on different streams.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunCommand({c.command, path}).status, kExitUsage);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message + path), std::string::npos);
    // Removed at once, so no two of these huge files exist together.
    std::filesystem::remove(path);
  }
}

TEST(ToolRead, AFailedReadPrintsTheEmptyFigureAndTheMessage) {
  const ToolRun run = RunCommand({"read", test::FixturePath("sticks/invalid-missing-limb.stk")});
  const Json json = Json::parse(run.out);
  EXPECT_EQ(json["ok"], false);
  EXPECT_EQ(json["message"], "Unable to find limb(1)");
  // A failed read still prints a body, and its empty figure counts one limb, not zero.
  EXPECT_EQ(json["body"]["nlimbs"], 1);
  EXPECT_EQ(json["body"]["children"], Json::parse("[0,-1]"));
}

TEST(ToolCheck, OneLinePerFileAndStatusOneWhenAnyFails) {
  const std::string good = test::FixturePath("sticks/example15.stk");
  const std::string bad = test::FixturePath("sticks/invalid-missing-limb.stk");
  const ToolRun run = RunCommand({"check", good, bad});
  // One bad file decides the status of the whole run, yet the good file keeps its own "ok" line,
  // in the order the files were given.
  EXPECT_EQ(run.status, kExitFailed);
  EXPECT_EQ(run.out, good + ": ok\n" + bad + ": failed: Unable to find limb(1)\n");
  EXPECT_EQ(RunCommand({"check", good}).status, kExitOk);
}

// check tells what the saver makes of a file; read shows what the raw reader makes of it.
TEST(ToolCheck, SaysWhatTheSaverDoesWhereTheRawReaderWouldRead) {
  test::TempFolder folder;
  std::string figure = test::ReadFixture("sticks/example15.stk");
  // The version line goes in after the first line, so the file begins as before and the version
  // alone is what check refuses.
  const std::string newer =
      folder.AddFile("newer.stk", figure.insert(figure.find('\n') + 1, "version=3.74\r\n"));
  const std::string versionFirst = test::FixturePath("sticks/modern.stk");
  const std::string package = test::FixturePath("packages/python-stored.zip");
  struct Case {
    std::string path;
    std::string outcome;
  };
  const Case cases[] = {
      {newer,
       "failed: Stick file of version 3.74 is not read: plain stick files are read up to version "
       "3.6, newer ones only inside a figure package"},
      {versionFirst,
       "failed: File is not a figure: it neither starts with nlimbs= nor is a zip package"},
      {package, "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(RunCommand({"check", c.path}).out, c.path + ": " + c.outcome + "\n");
  }
  // The same two files that check refuses are read without complaint, which is the difference this
  // test pins down.
  EXPECT_EQ(RunCommand({"read", newer}).status, kExitOk);
  EXPECT_EQ(RunCommand({"read", versionFirst}).status, kExitOk);
}

TEST(ToolCheck, AFolderIsCataloguedAsTheSaverWouldAndEachEntryLoaded) {
  test::TempFolder folder;
  const std::string good = test::ReadFixture("sticks/white-line.stk");
  // Seven figures are enough for Big to stay a folder of its own, while the single one in Tiny is
  // not. The text file holds a valid figure too, so its name is what keeps it out.
  for (int i = 1; i <= 7; ++i) folder.AddFile("Big/b" + std::to_string(i) + ".stk", good);
  folder.AddFile("Tiny/t.stk", test::ReadFixture("sticks/invalid-missing-limb.stk"));
  folder.AddFile("notes.txt", good);
  const ToolRun run = RunCommand({"check", folder.Dir()});
  EXPECT_EQ(run.status, kExitFailed);
  // Big keeps its folder in the names; Tiny, with too few figures, is merged into the top.
  EXPECT_NE(run.out.find("Big\\b7\t"), std::string::npos) << run.out;
  // The newline in front and the tab behind make this match an entry named exactly "t", not a
  // longer name that ends in t.
  const std::size_t tinyLine = run.out.find("\nt\t");
  ASSERT_NE(tinyLine, std::string::npos) << run.out;
  const std::string line =
      run.out.substr(tinyLine + 1, run.out.find('\n', tinyLine + 1) - tinyLine - 1);
  // The line ends with the file and its outcome, so a broken figure is listed with its reason, not
  // dropped from the catalogue.
  EXPECT_TRUE(line.ends_with("t.stk\tfailed: Unable to find limb(1)")) << line;
  EXPECT_EQ(run.out.find("notes"), std::string::npos);
}

TEST(ToolCheck, AnEmptyFolderShowsTheBuiltInFiguresWithTheLead) {
  test::TempFolder folder;
  const ToolRun run = RunCommand({"check", folder.Dir()});
  EXPECT_EQ(run.status, kExitOk) << run.out;
  EXPECT_NE(run.out.find("\t*1001\tok\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("lead: "), std::string::npos) << run.out;
}

TEST(ToolLoad, PackagesListTheirImagesAndResolvedIndices) {
  const ToolRun run = RunCommand({"load", test::FixturePath("packages/python-deflated.zip")});
  ASSERT_EQ(run.status, kExitOk) << run.out;
  const Json body = Json::parse(run.out)["body"];
  ASSERT_EQ(body["bitmaps"].size(), 2u);
  EXPECT_EQ(
      body["bitmaps"][1],
      (Json{{"name", "face"}, {"width", 5}, {"height", 3}, {"hasImage", true}, {"hasMask", true}}));
  // The index agrees with the position of "face" in the bitmaps list checked above.
  EXPECT_EQ(body["shapes"][2]["brushColour"]["bitmapIndex"], 1);
}

TEST(ToolLoad, BuiltInFiguresAndTheLoadersMessages) {
  EXPECT_EQ(RunCommand({"load", "*1001"}).status, kExitOk);
  const ToolRun missing = RunCommand({"load", "*1004"});
  // An unknown built-in figure counts as a failed load, not as wrong usage, and the message still
  // arrives as JSON.
  EXPECT_EQ(missing.status, kExitFailed);
  EXPECT_EQ(Json::parse(missing.out)["message"], "No built-in figure: *1004");
}

TEST(ToolRender, RefusesBadSizes) {
  // Zero width, no height, no width, trailing text, too large a width, and no number at all. The
  // output file is named each time so that the size is the one thing wrong; the call after the
  // loop turns this round, with a good size and no --out.
  for (const char* size : {"0x10", "10x", "x10", "10x10x", "99999x10", "ten"}) {
    EXPECT_EQ(RunCommand({"render", "*1001", "--size", size, "--out", "x.bmp"}).status, kExitUsage)
        << size;
  }
  EXPECT_EQ(RunCommand({"render", "*1001", "--size", "10x10"}).status, kExitUsage);
}

TEST(ToolRender, DrawsTheFigureIntoABmpFile) {
  const std::string out = "render-test.bmp";
  const ToolRun run = RunCommand({"render", test::FixturePath("sticks/white-line.stk"), "--size",
                                  "40x30", "--out", out, "--frames", "1"});
  // Its fill names a bitmap it does not have ("bindex"), and a polygon cannot show a bitmap
  // ("brush colour"): the last problem of the call is the one reported.
  EXPECT_EQ(Json::parse(run.out)["message"], "brush colour");
  std::ifstream file(out, std::ios::binary);
  const std::string bmp((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A 54-byte header, then 30 rows of 40 pixels at 3 bytes. 120 is already a multiple of four, so
  // rows need no padding. ASSERT stops the test here if the file is short, before the pixels below
  // are indexed.
  ASSERT_EQ(bmp.size(), 54u + 120u * 30u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // The background is the root limb's colour (0, 0, 64); the white limb hangs down the middle.
  const auto pixel = [&](int x, int y) {
    // BMP rows run from the bottom up and store blue, green, red. Pixel (20, 20) is in stored row
    // 29 - 20 = 9, at byte 54 + 9 * 120 + 20 * 3 = 1194.
    const std::size_t at =
        54 + static_cast<std::size_t>(29 - y) * 120 + static_cast<std::size_t>(x) * 3;
    return MakeColour(static_cast<unsigned char>(bmp[at + 2]),
                      static_cast<unsigned char>(bmp[at + 1]), static_cast<unsigned char>(bmp[at]));
  };
  EXPECT_EQ(pixel(0, 0), MakeColour(0, 0, 64));
  EXPECT_EQ(pixel(20, 20), MakeColour(255, 255, 255));
}

TEST(PoseOptions, ParsesAndRefuses) {
  struct Case {
    std::vector<std::string> words;
    bool ok;
  };
  // --music takes exactly 14 numbers, so 3 and 15 are both refused. The other refusals are a
  // negative count, a value that is no number, an option without its value and an unknown option.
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
    // Fresh objects for each case, so nothing parsed or reported earlier can carry over.
    PoseOptions options;
    Arguments positional;
    std::string message;
    EXPECT_EQ(ParsePoseOptions(c.words, options, positional, message), c.ok) << c.words.back();
    if (c.ok) {
      // The options and their values are consumed; only the file name is left as positional.
      EXPECT_EQ(positional, Arguments{"f.stk"});
    } else {
      EXPECT_FALSE(message.empty());
    }
  }
}

TEST(BodyJson, NonFiniteNumbersAreNull) {
  // JSON has no way to write NaN or infinity, so printing them as they are would make the output
  // unparsable. One of each is set here, and both must come out as null.
  Body body;
  body.anchorOffset.x = std::numeric_limits<double>::quiet_NaN();
  body.anchorOffset.y = std::numeric_limits<double>::infinity();
  EXPECT_NE(DumpJson(BodyToJson(body)).find(R"("anchorOffset":[null,null])"), std::string::npos);
}

}  // namespace
}  // namespace quill::tool
