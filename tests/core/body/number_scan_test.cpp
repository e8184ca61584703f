/*
 * Pins down how ScanFormat reads text by a scanf-like format, against fixed expected results. A
 * call takes the text, the format and pointers to typed targets, and returns how many conversions
 * succeeded before the first failure. Preset values such as -99 let a test tell a stored number
 * from a target left alone.
 */
#include <gtest/gtest.h>

#include "body/number_scan.h"

namespace quill {
namespace {

struct IntCase {
  const char* text;
  int count;
  int value;
};

// The prefix picks the base: 010 is octal and gives 8, while 08 gives 0 because 8 is no octal
// digit and reading stops after the 0. A bare 0x still counts as a number, 0.
TEST(ScanFormat, IntegersReadAsPercentI) {
  const IntCase cases[] = {
      {"42", 1, 42},
      {"  \r\n-7", 1, -7},
      {"0x1A", 1, 26},
      {"0X1a", 1, 26},
      {"010", 1, 8},
      {"08", 1, 0},
      {"+5", 1, 5},
      {"-0x10", 1, -16},
      {"0x", 1, 0},
      {"2147483647", 1, 2147483647},
      {"-2147483648", 1, -2147483647 - 1},
      // Beyond int the C libraries store different numbers; it is unreadable everywhere.
      {"2147483648", 0, -99},
      {"4294967297", 0, -99},
      {"-2147483649", 0, -99},
      {"0xFFFFFFFF", 0, -99},
      {"99999999999999999999999", 0, -99},
      {"", 0, -99},
      {"x1", 0, -99},
      {"+-1", 0, -99},
      {"\r\n", 0, -99},
  };
  for (const IntCase& c : cases) {
    int value = -99;
    EXPECT_EQ(ScanFormat(c.text, "%i", {&value}), c.count) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(ScanFormat, LiteralsMustMatchAndCountsStopAtTheFirstFailure) {
  double a = -1, b = -1, c = -1;
  EXPECT_EQ(ScanFormat("(0.5,2)(3)", "(%lg,%lg)(%lg)", {&a, &b, &c}), 3);
  EXPECT_EQ(a, 0.5);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);

  a = b = c = -1;
  EXPECT_EQ(ScanFormat("(0.5,2) (3)", "(%lg,%lg)(%lg)", {&a, &b, &c}), 2);
  EXPECT_EQ(c, -1) << "a target whose conversion fails is not written";
  // White space is skipped before a number but not before a literal, so the blank ahead of the
  // comma ends the scan after one value.
  EXPECT_EQ(ScanFormat("(0.5 ,2)", "(%lg,%lg)", {&a, &b}), 1);
  EXPECT_EQ(ScanFormat("(1e3,2)", "(%lg,%lg)", {&a, &b}), 2);
  EXPECT_EQ(a, 1000);
  EXPECT_EQ(ScanFormat("[1]", "(%lg)", {&a}), 0);

  int flag = -1, dir = -1;
  double speed = -1;
  EXPECT_EQ(ScanFormat("(1,0.5)", "(%i,%lg)(%i)", {&flag, &speed, &dir}), 2);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(speed, 0.5);
  EXPECT_EQ(dir, -1);
  // An overflowing integer in the middle ends the scan there.
  int r = 0, g = 0, bl = 0;
  EXPECT_EQ(ScanFormat("(1,99999999999,3)", "(%i,%i,%i)", {&r, &g, &bl}), 1);
}

// Characters after a complete number do not spoil it: 1e5x gives 100000. Without a digit before
// the exponent, as in e5, nothing is read.
TEST(ScanFormat, FloatingPointReadAsPercentLg) {
  struct Case {
    const char* text;
    int count;
    double value;
  };
  const Case cases[] = {
      {"4.67005334", 1, 4.67005334},
      {" -.5", 1, -0.5},
      {"5.", 1, 5},
      {"1e5x", 1, 100000},
      {"1.5E-3", 1, 0.0015},
      {"12", 1, 12},
      {".", 0, -99},
      {"-", 0, -99},
      {"e5", 0, -99},
  };
  for (const Case& c : cases) {
    double value = -99;
    EXPECT_EQ(ScanFormat(c.text, "%lg", {&value}), c.count) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

}  // namespace
}  // namespace quill
