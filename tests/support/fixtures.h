#pragma once
// Paths and bytes of the test fixtures under tests/fixtures, and of those written at build
// time into the build tree's tests/fixtures.

#include <string>

namespace quill::test {

// The path of a fixture, e.g. FixturePath("sticks/spider.stk").
std::string FixturePath(const std::string& relative);
std::string GeneratedFixturePath(const std::string& relative);
// The whole file; fails the current test when it cannot be read.
std::string ReadFixture(const std::string& relative);

}  // namespace quill::test
