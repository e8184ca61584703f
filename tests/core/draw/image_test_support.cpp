/*
 * Supplies the two-colour pixels that tests expect, and fixture bytes to decode or alter.
 */
#include "image_test_support.h"

#include "support/fixtures.h"

namespace quill::test {

std::vector<Colour> TwoColourPicture() {
  std::vector<Colour> picture;
  for (const char* row : {"WNWNNWWWNWN", "NWWNWNNNWNW", "WWNWNWNWWWN"})
    for (const char* c = row; *c; ++c) picture.push_back(*c == 'W' ? kWhite : kNavy);
  return picture;
}

Bytes ImageFixture(const std::string& name) {
  const std::string bytes = ReadFixture("images/" + name);
  return Bytes(bytes.begin(), bytes.end());
}

Bytes With32(Bytes bytes, std::size_t at, std::uint32_t value) {
  // The low byte goes first, so 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

}  // namespace quill::test
