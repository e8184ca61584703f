/*
 * Builds fixture paths from QUILL_FIXTURES and QUILL_GENERATED_FIXTURES, and reads fixtures as raw
 * bytes.
 */
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quill::test {

std::string FixturePath(const std::string& relative) {
  return std::string(QUILL_FIXTURES) + "/" + relative;
}

std::string GeneratedFixturePath(const std::string& relative) {
  return std::string(QUILL_GENERATED_FIXTURES) + "/" + relative;
}

std::string ReadFixture(const std::string& relative) {
  std::ifstream in(FixturePath(relative), std::ios::binary);
  // EXPECT_TRUE records the failure but does not stop the test; the caller then gets an empty
  // string.
  EXPECT_TRUE(in.good()) << "cannot read fixture " << relative;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace quill::test
