#pragma once
// "Mouse Corners" as stored and as the host settings load it, for the tests over memory and
// over the registry.

namespace quill::test {

struct CornerCase {
  const char* stored;
  const char* loaded;
};

inline constexpr CornerCase kCornerCases[] = {
    {"YNx", "YN--"}, {"yyyy", "----"}, {"NNYY", "NNYY"},
    {"", "----"},    {"Y N", "Y-N-"},  {"YNYNY", "----"},  // needs more than five bytes: not read
};

}  // namespace quill::test
