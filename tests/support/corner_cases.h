#pragma once
// "Mouse Corners" as stored (the value's bytes, a text's terminator included) and as the host
// settings load it, for the tests over memory and over the registry.

#include <string_view>

namespace quill::test {

struct CornerCase {
  std::string_view stored;
  const char* loaded;
};

using namespace std::string_view_literals;

inline constexpr CornerCase kCornerCases[] = {
    {"YNx\0"sv, "YN--"},
    {"yyyy\0"sv, "----"},
    {"NNYY\0"sv, "NNYY"},
    {"\0"sv, "----"},
    {""sv, "----"},
    {"Y N\0"sv, "Y-N-"},
    {"N\0Y\0"sv, "N-Y-"},          // byte by byte, past a zero
    {"YNYNY"sv, "YNYN"},           // five bytes without a terminator: read, the fifth dropped
    {"YNYNY\0"sv, "----"},         // six bytes: too long, not read
    {"YN\0\0\0\0\0\0"sv, "----"},  // eight bytes, though the text is short
};

}  // namespace quill::test
