#pragma once
// The pictures the image fixtures hold (tests/fixtures/images/make-images.sh makes them), and
// small helpers to read and alter fixture bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "body/body.h"

namespace quill::test {

using Bytes = std::vector<std::uint8_t>;

inline constexpr Colour kWhite = MakeColour(255, 255, 255);
inline constexpr Colour kBlack = MakeColour(0, 0, 0);
inline constexpr Colour kNavy = MakeColour(0, 0, 128);

// 5 x 3, rows from the top.
inline const std::vector<Colour> kColourPicture = {kWhite,
                                                   MakeColour(255, 0, 0),
                                                   MakeColour(0, 255, 0),
                                                   MakeColour(0, 0, 255),
                                                   kWhite,
                                                   kBlack,
                                                   MakeColour(255, 255, 0),
                                                   kWhite,
                                                   MakeColour(0, 255, 255),
                                                   MakeColour(132, 0, 66),
                                                   MakeColour(255, 0, 255),
                                                   kBlack,
                                                   MakeColour(66, 255, 132),
                                                   kWhite,
                                                   kBlack};

// 11 x 3 in white and navy.
std::vector<Colour> TwoColourPicture();

Bytes ImageFixture(const std::string& name);

// The bytes with a little-endian 32-bit value written at `at`.
Bytes With32(Bytes bytes, std::size_t at, std::uint32_t value);

}  // namespace quill::test
