#pragma once
// Paths and bytes of the test fixtures under tests/fixtures.

#include <string>

namespace quill::test {

// The path of a fixture, e.g. FixturePath("sticks/spider.stk").
std::string FixturePath(const std::string& relative);
// The whole file; fails the current test when it cannot be read.
std::string ReadFixture(const std::string& relative);

}  // namespace quill::test
