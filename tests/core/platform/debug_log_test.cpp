/*
 * The tests check where a log target sends a line: nowhere for an empty name, to the debugger
 * callback for "OutputDebugString", otherwise to the end of the file at that path. The callback
 * collects its lines in gDebuggerLines, which each test starts with empty, so a test can also show
 * that nothing went to the debugger.
 */
#include "platform/debug_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quill {
namespace {

std::vector<std::string> gDebuggerLines;
void CaptureDebugger(const char* text) { gDebuggerLines.push_back(text); }

std::string FreshPath(const std::string& name) {
  const std::string path = ::testing::TempDir() + "quill_debug_log_" + name;
  // The log appends, so a file left by an earlier run would add its lines to the expected text.
  // Removing a missing file just fails, and the result is ignored.
  std::remove(path.c_str());
  return path;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);  // text mode, as the log writes it
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DebugLogTest : public ::testing::Test {
 protected:
  void SetUp() override { gDebuggerLines.clear(); }
  // A test may replace the process-wide target; putting the build's own back keeps that from
  // reaching later tests.
  void TearDown() override { gDebugLog = DebugLogTarget{LogTarget}; }
};

TEST_F(DebugLogTest, TheBuildTargetDecidesDebugMode) {
  EXPECT_EQ(debugMode, std::string(LogTarget) != "");
  EXPECT_EQ(gDebugLog.Target(), LogTarget);
}

TEST_F(DebugLogTest, EmptyTargetLogsNothing) {
  const DebugLogTarget none{"", CaptureDebugger};
  EXPECT_FALSE(none.Logs());
  none.Write("nothing");
  EXPECT_TRUE(gDebuggerLines.empty());
}

TEST_F(DebugLogTest, DebuggerTargetEndsEveryLineWithCarriageReturnAndLineFeed) {
  const DebugLogTarget debugger{"OutputDebugString", CaptureDebugger};
  EXPECT_TRUE(debugger.Logs());
  debugger.Write("closing: key");
  debugger.Write("");
  EXPECT_EQ(gDebuggerLines, (std::vector<std::string>{"closing: key\r\n", "\r\n"}));
}

TEST_F(DebugLogTest, FileTargetAppendsOneLinePerCallAcrossRuns) {
  const std::string path = FreshPath("append.log");
  DebugLogTarget{path, CaptureDebugger}.Write("first run");
  // A second target on the same path stands for a later run: the first line survives only if
  // opening the file does not truncate it.
  const DebugLogTarget second{path, CaptureDebugger};
  second.Write("second run, line 1");
  second.Write("second run, line 2");

  EXPECT_EQ(ReadText(path), "first run\nsecond run, line 1\nsecond run, line 2\n");
  EXPECT_TRUE(gDebuggerLines.empty());
  std::remove(path.c_str());
}

TEST_F(DebugLogTest, FileInAMissingFolderDropsTheLine) {
  const std::string folder = FreshPath("no_such_folder");
  const std::string path = folder + "/x.log";
  DebugLogTarget{path, CaptureDebugger}.Write("lost");
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_TRUE(gDebuggerLines.empty());
}

TEST_F(DebugLogTest, DebugLogWritesThroughTheProcessTarget) {
  gDebugLog = DebugLogTarget{"OutputDebugString", CaptureDebugger};
  DebugLog("through the global");
  // A null text is logged like an empty one, as a bare line end.
  DebugLog(nullptr);
  EXPECT_EQ(gDebuggerLines, (std::vector<std::string>{"through the global\r\n", "\r\n"}));
}

}  // namespace
}  // namespace quill
