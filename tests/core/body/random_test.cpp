/*
 * Pins a seeded generator to known first values, so that its arithmetic cannot drift, and checks
 * that 10000 results stay between 0 and kMax.
 */
#include <gtest/gtest.h>

#include "body/random.h"

namespace quill {
namespace {

TEST(RandomGenerator, SeedGivesTheSameSequenceEverywhere) {
  RandomGenerator random;
  // State 1 steps to 2745024, and 2745024 >> 16 is 41.
  random.Seed(1);
  // state = state * 214013 + 2531011, result = bits 16..30.
  EXPECT_EQ(random.Next(), 41);
  EXPECT_EQ(random.Next(), 18467);
  EXPECT_EQ(random.Next(), 6334);
  random.Seed(1);
  EXPECT_EQ(random.Next(), 41);
}

TEST(RandomGenerator, StaysWithinRange) {
  RandomGenerator random;
  random.Seed(0xFFFFFFFFu);
  for (int i = 0; i < 10000; ++i) {
    const int r = random.Next();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, RandomGenerator::kMax);
  }
}

}  // namespace
}  // namespace quill
