// The uninstall entry's values and the install and uninstall messages, word for word.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/install_messages.h"
#include "host/uninstall_entry.h"

namespace quill::test {
namespace {

using NamedText = std::pair<std::string, std::string>;

// Turns the values into plain pairs that can be compared and printed as a whole. The order is
// kept, so the tests check the order of the entries too.
std::vector<NamedText> Named(const std::vector<UninstallValue>& values) {
  std::vector<NamedText> named;
  for (const UninstallValue& value : values) named.emplace_back(value.name, value.text);
  return named;
}

TEST(UninstallEntryTest, HoldsQuotedPathsInOrderAndTheHelpLinkOnlyWhenThereIsOne) {
  const std::string target = "C:\\My Windows\\Quill Saver.scr";
  // The path contains spaces, so the three values that hold a command line put it in quotes, two
  // of them followed by /u. DisplayIcon holds the bare path.
  const std::vector<NamedText> expected{
      {"DisplayName", "Quill Saver saver"},
      {"UninstallString", "\"C:\\My Windows\\Quill Saver.scr\" /u"},
      {"UninstallPath", "\"C:\\My Windows\\Quill Saver.scr\" /u"},
      {"ModifyPath", "\"C:\\My Windows\\Quill Saver.scr\""},
      {"DisplayIcon", "C:\\My Windows\\Quill Saver.scr"},
  };
  EXPECT_EQ(Named(UninstallEntryValues("Quill Saver", target, std::nullopt)), expected);

  // The link comes last. Without one the entry is left out altogether, not written with an empty
  // text.
  std::vector<NamedText> withLink = expected;
  withLink.emplace_back("HelpLink", "https://example.test/help");
  EXPECT_EQ(Named(UninstallEntryValues("Quill Saver", target, "https://example.test/help")),
            withLink);
  // The key ends in the bare saver name, without the word "saver" that DisplayName adds.
  EXPECT_EQ(UninstallKeyPath("Quill Saver"),
            "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quill Saver");
}

TEST(InstallMessagesTest, QuestionCarriesTheReplaceNoticeOnlyWhenReplacing) {
  EXPECT_EQ(InstallQuestion("Quill", false), "Do you want to install 'Quill' ?");
  EXPECT_EQ(InstallQuestion("Quill", true),
            "Do you want to install 'Quill' ?\r\n\r\n"
            "(This will replace the version that you have currently)");
  EXPECT_EQ(UninstallCaption("Quill"), "Quill uninstaller");
}

// Only line breaks at the end are dropped, however many there are: the third case loses two and
// keeps the one between its lines. A reason that is empty, or nothing but a line break, leaves a
// pair of quotes.
TEST(InstallMessagesTest, ErrorQuotesTheSystemReasonWithoutItsLineBreak) {
  const std::pair<const char*, const char*> cases[] = {
      {"Access denied.\r\n", "\"Access denied.\""},
      {"Access denied.", "\"Access denied.\""},
      {"Two lines.\r\nSecond.\r\n\r\n", "\"Two lines.\r\nSecond.\""},
      {"\r\n", "\"\""},
      {"", "\"\""},
  };
  for (const auto& [reason, quoted] : cases)
    EXPECT_EQ(InstallErrorText(reason),
              std::string("There was an error installing the saver.\r\n\r\n") + quoted)
        << reason;
}

// Both kinds of slash separate folders, even mixed in one path, and a path without any is itself
// the file name. A path that ends in a separator gives an empty name between the quotes.
TEST(InstallMessagesTest, ManualInstructionsNameTheFileAfterTheLastSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\WINDOWS\\Quill.scr", "Quill.scr"},
      {"Z:/tmp/dir\\sub/Quill.exe", "Quill.exe"},
      {"Quill.scr", "Quill.scr"},
      {"C:\\odd\\", ""},
  };
  for (const auto& [path, file] : cases)
    EXPECT_EQ(ManualUninstallText(path),
              std::string("There was a problem uninstalling.\r\nTo complete the uninstall "
                          "manually, you should go into your Windows directory and delete the "
                          "file '") +
                  file + "'")
        << path;
}

}  // namespace
}  // namespace quill::test
