// Where the hot-corner picker lays the pictured screen and its corner boxes, which corner a
// click falls in, and how a corner string of any length and bytes reads.
#include "host/corner_picker.h"

#include <gtest/gtest.h>

#include <string>

namespace quill {
namespace {

TEST(CornerPickerTest, TheScreenAndTheCornerBoxesFollowTheControlsSize) {
  struct Case {
    int width, height;
    Rect screen, topLeft, topRight, bottomRight, bottomLeft;
  };
  const Case cases[] = {
      {184,
       170,
       {16, 17, 168, 130},
       {16, 17, 40, 39},
       {144, 17, 168, 39},
       {144, 108, 168, 130},
       {16, 108, 40, 130}},
      {368,
       340,
       {32, 34, 336, 260},
       {32, 34, 56, 56},
       {312, 34, 336, 56},
       {312, 238, 336, 260},
       {32, 238, 56, 260}},
      // Integer divisions truncate: 185 × 16 / 184 = 16, 171 × 130 / 170 = 130.
      {185,
       171,
       {16, 17, 168, 130},
       {16, 17, 40, 39},
       {144, 17, 168, 39},
       {144, 108, 168, 130},
       {16, 108, 40, 130}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(PicturedScreen(c.width, c.height), c.screen);
    EXPECT_EQ(CornerBox(c.width, c.height, 1), c.topLeft);
    EXPECT_EQ(CornerBox(c.width, c.height, 2), c.topRight);
    EXPECT_EQ(CornerBox(c.width, c.height, 3), c.bottomRight);
    EXPECT_EQ(CornerBox(c.width, c.height, 4), c.bottomLeft);
    EXPECT_EQ(CornerBox(c.width, c.height, 0), c.screen);
    EXPECT_EQ(CornerBox(c.width, c.height, 9), c.screen);
  }
  // Sizes far beyond any window still scale without overflow.
  EXPECT_EQ(PicturedScreen(2000000000, 2000000000).right, 1826086956);
}

TEST(CornerPickerTest, AClickFallsInTheFirstCornerWhoseBoxHoldsIt) {
  struct Case {
    int x, y, corner;
  };
  for (const Case& c :
       {Case{16, 17, 1}, Case{39, 38, 1}, Case{40, 17, kNoCorner}, Case{16, 39, kNoCorner},
        Case{15, 17, kNoCorner}, Case{167, 17, 2}, Case{144, 129, 3}, Case{168, 129, kNoCorner},
        Case{16, 108, 4}, Case{92, 73, kNoCorner}, Case{-5, -5, kNoCorner}}) {
    EXPECT_EQ(CornerAt(184, 170, c.x, c.y), c.corner) << c.x << ", " << c.y;
  }
  // In a control so small that the boxes overlap, the first one wins.
  EXPECT_EQ(CornerAt(40, 40, 10, 10), 1);
}

TEST(CornerPickerTest, CornerStringsOfAnyLengthAndBytesReadAsFourStates) {
  struct Case {
    const char* text;
    const char* states;
  };
  for (const Case& c :
       {Case{"YN-Y", "YN-Y"}, Case{"Yx", "Y---"}, Case{"", "----"}, Case{nullptr, "----"},
        Case{"ynYN", "--YN"}, Case{"NNNNYYYY", "NNNN"}, Case{"\xff\x80N\x01", "--N-"}}) {
    const CornerStates states = NormalisedCorners(c.text);
    EXPECT_EQ(std::string(states.begin(), states.end()), c.states) << (c.text ? c.text : "null");
  }
  EXPECT_EQ(CornerTileTop('Y'), 22);
  EXPECT_EQ(CornerTileTop('N'), 44);
  for (char other : {'-', 'x', '\0', '\xff'}) EXPECT_EQ(CornerTileTop(other), 0);
}

}  // namespace
}  // namespace quill
