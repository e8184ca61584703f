/*
 * Tests splitting a text into a table of lines and looking up keys and keywords in it.
 * BuildLineTable stores pointers into the caller's text. FindKey searches those lines from a
 * cursor kept in the table and returns the value together with its line break, while FindToken
 * finds a keyword inside a value. Since a lookup moves the cursor, the order of FindKey calls
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "body/stick_lines.h"

namespace quill {
namespace {

std::vector<std::string> Lines(const LineTable& table) {
  std::vector<std::string> lines;
  // Entry k + 1 is both the end of line k and the start of the next one, so a table holds one
  // entry more than it has lines.
  for (int k = 0; k < table.LineCount(); ++k) {
    lines.emplace_back(table.entries[k], table.entries[k + 1]);
  }
  return lines;
}

TEST(LineTable, LinesEndAfterTheirLineBreakRun) {
  const char* text = "a=1\r\n\r\nb=2\nc=3\r\r";
  const LineTable table = BuildLineTable(text);
  EXPECT_EQ(Lines(table), (std::vector<std::string>{"a=1\r\n\r\n", "b=2\n", "c=3\r\r"}));
  EXPECT_EQ(table.entries.back(), text + std::string(text).size());
}

TEST(LineTable, TextAfterTheLastLineBreakIsNoLine) {
  EXPECT_EQ(Lines(BuildLineTable("a=1\nb=2")), (std::vector<std::string>{"a=1\n"}));
  EXPECT_TRUE(Lines(BuildLineTable("b=2")).empty());
  EXPECT_TRUE(Lines(BuildLineTable("")).empty());
  // Leading line breaks make one empty line.
  EXPECT_EQ(Lines(BuildLineTable("\r\na=1\n")), (std::vector<std::string>{"\r\n", "a=1\n"}));
}

TEST(LineTable, HoldsAtMostItsCapacityOfLines) {
  const int capacity = LineTable::kMaxEntries - 1;
  std::string text;
  for (int i = 0; i < capacity + 50; ++i) text += "k" + std::to_string(i) + "=1\n";
  // The table points into text, so text must outlive it and stay unchanged.
  LineTable table = BuildLineTable(text.c_str());
  ASSERT_EQ(static_cast<int>(table.entries.size()), LineTable::kMaxEntries);
  const std::string lastKey = "k" + std::to_string(capacity - 1);
  EXPECT_EQ(Lines(table).back(), lastKey + "=1\n");
  EXPECT_TRUE(FindKey(table, lastKey).has_value());
  EXPECT_FALSE(FindKey(table, "k" + std::to_string(capacity)).has_value());
}

TEST(FindKey, MatchesKeySpacesAndEquals) {
  const char* text =
      "nlimbs  =  15\r\n"
      "nlimbsx=2\r\n"
      " nshapes=1\r\n"
      "Root=0\r\n"
      "version=\r\n";
  LineTable table = BuildLineTable(text);
  EXPECT_EQ(FindKey(table, "nlimbs"), "15\r\n");
  EXPECT_FALSE(FindKey(table, "nshapes")) << "a key starts its line";
  EXPECT_FALSE(FindKey(table, "root")) << "keys are case-sensitive";
  EXPECT_EQ(FindKey(table, "version"), "\r\n");
  EXPECT_FALSE(FindKey(table, "nlimbsx=2"));
}

TEST(FindKey, ResumesAfterTheLastMatchAndWraps) {
  LineTable table = BuildLineTable("a=1\nb=2\na=3\nc=4\n");
  EXPECT_EQ(FindKey(table, "c"), "4\n");
  EXPECT_EQ(table.cursor, 0) << "past the last line the cursor wraps";
  EXPECT_EQ(FindKey(table, "a"), "1\n");
  EXPECT_EQ(FindKey(table, "a"), "3\n") << "a repeated key is found after the previous match";
  EXPECT_EQ(FindKey(table, "a"), "1\n");
  EXPECT_EQ(table.cursor, 1);
  EXPECT_FALSE(FindKey(table, "d"));
  EXPECT_EQ(table.cursor, 1) << "a full round of misses comes back to where it began";
}

TEST(FindToken, OnlyAtWordStartsOutsideParentheses) {
  struct Case {
    const char* value;
    const char* keyword;
    int position;  // -1: absent
  };
  // A letter, digit or underscore right before the keyword rules out a match, while "-" does not:
  // "x_arc arc" matches at 6, "-arc" at 1 and "9arc" not at all.
  const Case cases[] = {
      {"line root(0)", "root(", 5},
      {"unibrush(x) brush(1,2,3)", "brush(", 12},
      {"unibrush(x)", "brush(", -1},
      {"linestyle(solid) line(1,2,3,4)", "line(", 17},
      {"linestyle(solid)", "line(", -1},
      // Parentheses do not nest: the first ")" ends the skipped argument.
      {"unicol(type(ctRGB) root(1)) root(2)", "root(", 19},
      {"points(1,2", "arcroots(", -1},
      {"Root(0)", "root(", -1},
      {"arcs", "arc", 0},
      {"x_arc arc", "arc", 6},
      {"-arc", "arc", 1},
      {"9arc", "arc", -1},
      {"", "arc", -1},
  };
  for (const Case& c : cases) {
    const auto found = FindToken(c.value, c.keyword);
    EXPECT_EQ(found ? static_cast<int>(*found) : -1, c.position) << c.value << " / " << c.keyword;
  }
}

}  // namespace
}  // namespace quill
