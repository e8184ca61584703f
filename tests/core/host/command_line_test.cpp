// The run mode and parent window read from the command line and the program's file name.
#include <gtest/gtest.h>

#include <utility>

#include "host/command_line.h"

namespace quill::test {
namespace {

// One command line with the result expected from scanning it.
struct LineCase {
  const char* line;
  // Matters only for a line without arguments: true then gives smInstall and false smConfig. With
  // /s either value gives smSaver.
  bool isExecutable;
  SaverMode mode;
  ParentSource parentSource;
  // Compared only when parentSource is number; in other rows the 0 is a filler.
  std::uint32_t windowNumber;
  bool simulateMonitors;
};

constexpr ParentSource kNone = ParentSource::none;
constexpr ParentSource kNumber = ParentSource::number;

class ScanCommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScanCommandLineTest, GivesModeAndParent) {
  const LineCase& c = GetParam();
  const CommandLine scanned = ScanCommandLine(c.line, c.isExecutable);
  EXPECT_EQ(scanned.mode, c.mode);
  EXPECT_EQ(scanned.parentSource, c.parentSource);
  // For the other sources the test makes no demand on windowNumber.
  if (c.parentSource == kNumber) {
    EXPECT_EQ(scanned.windowNumber, c.windowNumber);
  }
  EXPECT_EQ(scanned.simulateMonitors, c.simulateMonitors);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScanCommandLineTest,
    ::testing::Values(
        // No arguments: the file name decides.
        LineCase{"quillopade.scr", false, smConfig, kNone, 0, false},
        LineCase{"quillopade.exe", true, smInstall, kNone, 0, false},
        LineCase{"\"C:\\Program Files\\quillopade.exe\"   ", true, smInstall, kNone, 0, false},
        LineCase{"", false, smConfig, kNone, 0, false},
        // With arguments the file name does not matter.
        LineCase{"quillopade.exe /s", true, smSaver, kNone, 0, false},
        LineCase{"q.scr /S", false, smSaver, kNone, 0, false},
        LineCase{"q.scr -s", false, smSaver, kNone, 0, false},
        LineCase{"q.scr s", false, smSaver, kNone, 0, false},
        LineCase{"q.scr /sm", false, smSaver, kNone, 0, true},
        LineCase{"q.scr /SM", false, smSaver, kNone, 0, true},
        // A quoted path with spaces is skipped whole; an unquoted one ends at its first space.
        LineCase{"\"C:\\My Savers\\q.scr\" /s", false, smSaver, kNone, 0, false},
        LineCase{"\"C:\\My Savers\\q.scr\"/p 42", false, smPreview, kNumber, 42, false},
        LineCase{"\"C:\\unclosed quote /s", false, smConfig, kNone, 0, false},
        LineCase{"C:\\Program Files\\q.scr /s", false, smNone, kNone, 0, false},
        LineCase{"C:\\Old Saver\\q.scr /c", false, smSaver, kNone, 0, false},
        // Configuration: the foreground window, or a number however it is written.
        LineCase{"q.scr /c", false, smConfig, ParentSource::foreground, 0, false},
        LineCase{"q.scr /c  :: ", false, smConfig, ParentSource::foreground, 0, false},
        LineCase{"q.scr /c:77", false, smConfig, kNumber, 77, false},
        LineCase{"q.scr /c 77", false, smConfig, kNumber, 77, false},
        LineCase{"q.scr c77", false, smConfig, kNumber, 77, false},
        LineCase{"q.scr /C:x", false, smConfig, kNumber, 0, false},
        // Preview: a number or Glimpser.
        LineCase{"q.scr /p 42", false, smPreview, kNumber, 42, false},
        LineCase{"q.scr /l 42", false, smPreview, kNumber, 42, false},
        LineCase{"q.scr /p glimpser", false, smPreview, ParentSource::glimpser, 0, false},
        LineCase{"q.scr /P GLIMPSER", false, smPreview, ParentSource::glimpser, 0, false},
        LineCase{"q.scr /p:Glimpser", false, smPreview, ParentSource::glimpser, 0, false},
        LineCase{"q.scr /p glimpser2", false, smPreview, kNumber, 0, false},
        LineCase{"q.scr /p", false, smPreview, kNumber, 0, false},
        // Password: the parent is the number, none when there is none.
        LineCase{"q.scr /a 1234", false, smPassword, kNumber, 1234, false},
        LineCase{"q.scr /a", false, smPassword, kNumber, 0, false},
        LineCase{"q.scr /u", false, smUninstall, kNone, 0, false},
        // Anything else does nothing.
        LineCase{"q.scr /x", false, smNone, kNone, 0, false},
        LineCase{"q.scr /", false, smNone, kNone, 0, false},
        LineCase{"q.scr --s", false, smNone, kNone, 0, false}));

// What the program is started again with when it asks for an administrator's rights.
TEST(ScanCommandLine, KeepsTheArgumentsAfterTheProgramName) {
  const std::pair<const char*, const char*> cases[] = {
      {"\"C:\\Windows\\Quill Saver.scr\" /u", "/u"},
      {"\"C:\\Windows\\q.scr\"/U  x", "/U  x"},
      {"quillopade.exe   ", ""},
      {"q.scr /c:77", "/c:77"},
  };
  for (const auto& [line, arguments] : cases)
    EXPECT_EQ(ScanCommandLine(line, true).arguments, arguments) << line;
}

// The extension is looked for in all lower or all upper case, so ".Exe" fails. It need not end the
// path: a folder named tools.exe makes a .scr file count.
TEST(CountsAsExecutable, OnlyTheTwoPlainSpellingsCount) {
  EXPECT_TRUE(CountsAsExecutable("C:\\savers\\quillopade.exe"));
  EXPECT_TRUE(CountsAsExecutable("C:\\SAVERS\\QUILLOPADE.EXE"));
  EXPECT_TRUE(CountsAsExecutable("C:\\tools.exe\\quillopade.scr")) << "anywhere in the path";
  EXPECT_FALSE(CountsAsExecutable("C:\\savers\\quillopade.Exe"));
  EXPECT_FALSE(CountsAsExecutable("C:\\savers\\quillopade.scr"));
}

// Leading white space and one sign are accepted, and reading stops at the first character that is
// not a digit. The largest value is 4294967295, and a larger number gives 0 instead of being
// clamped.
TEST(ParseWindowNumber, FollowsAtoiAndRefusesWhatNoHandleHolds) {
  EXPECT_EQ(ParseWindowNumber("4294967295"), 4294967295u);
  EXPECT_EQ(ParseWindowNumber("4294967296"), 0u);
  // 4294967296 would also give 0 by wrapping round at 32 bits; this number would not, so it shows
  // that the excess is refused.
  EXPECT_EQ(ParseWindowNumber("99999999999999999999999"), 0u);
  EXPECT_EQ(ParseWindowNumber("\t 12ab"), 12u);
  EXPECT_EQ(ParseWindowNumber("+7"), 7u);
  // A negative number wraps to its unsigned 32-bit form.
  EXPECT_EQ(ParseWindowNumber("-1"), 0xFFFFFFFFu);
  EXPECT_EQ(ParseWindowNumber("x12"), 0u);
}

}  // namespace
}  // namespace quill::test
