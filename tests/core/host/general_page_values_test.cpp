// The General page's numbers: typed delay text read by atoi's rules without overflow, the delay
// in its unit both ways, and the threshold of each sensitivity.
#include <gtest/gtest.h>

#include <limits>

#include "host/general_page_values.h"

namespace quill::test {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct TypedCase {
  const char* text;
  std::int32_t number;
};

TEST(ReadTypedNumber, FollowsAtoiAndClampsBeyondTheRange) {
  const TypedCase cases[] = {
      {"150", 150},
      {"abc", 0},
      {"", 0},
      {"-5", -5},
      {"  \t+42", 42},
      {"12abc", 12},
      {"1 2", 1},
      {"- 3", 0},
      {"--3", 0},
      {"007", 7},
      {"2147483647", kMax},
      {"2147483648", kMax},
      {"99999999999999", kMax},
      {"-2147483648", kMin},
      {"-99999999999999", kMin},
      {"999999999999999999999999999999999999999999", kMax},
  };
  for (const TypedCase& c : cases) EXPECT_EQ(ReadTypedNumber(c.text), c.number) << c.text;
}

struct DelayCase {
  const char* text;
  int unitIndex;
  std::int32_t seconds;
};

TEST(PasswordDelayFromEntry, CountsTheUnitAndNeverGoesNegative) {
  const DelayCase cases[] = {
      {"150", 0, 150},
      {"150", 1, 9000},
      {"1", 1, 60},
      {"abc", 1, 0},
      {"-5", 0, 0},
      {"-5", 1, 0},
      {"99999999999999", 0, kMax},
      {"99999999999999", 1, kMax},
      {"35791394", 1, 35791394 * 60},
      {"35791395", 1, kMax},
      {"30", -1, 30},  // no unit chosen counts as seconds
  };
  for (const DelayCase& c : cases)
    EXPECT_EQ(PasswordDelayFromEntry(c.text, c.unitIndex), c.seconds)
        << c.text << " unit " << c.unitIndex;
}

TEST(DelayEntryText, ShowsWholeMinutesOrSeconds) {
  EXPECT_EQ(DelayEntryText(90, 1), "1");
  EXPECT_EQ(DelayEntryText(90, 0), "90");
  EXPECT_EQ(DelayEntryText(59, 1), "0");
  EXPECT_EQ(DelayEntryText(-5, 0), "-5");
  EXPECT_EQ(DelayEntryText(kMax, 1), "35791394");
  // What is shown reads back as the same number.
  EXPECT_EQ(PasswordDelayFromEntry(DelayEntryText(kMax, 0), 0), kMax);
}

TEST(MouseThresholdForItem, GivesEachSensitivityItsPixels) {
  EXPECT_EQ(MouseThresholdForItem(0), 0);
  EXPECT_EQ(MouseThresholdForItem(1), 200);
  EXPECT_EQ(MouseThresholdForItem(2), 400);
  EXPECT_EQ(MouseThresholdForItem(3), 999999);
  EXPECT_EQ(MouseThresholdForItem(-1), 999999) << "no selection";
}

}  // namespace
}  // namespace quill::test
