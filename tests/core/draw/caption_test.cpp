/*
 * Checks how a caption is fitted into a box and drawn twice, first in black and then in white one
 * pixel down and right. The recording surface measures text by a simple rule, a character being
 * 0.6 of the font height wide, cut to a whole number, so expected rectangles can be worked out by
 * hand. Tests read the fonts created to see which heights were tried, then the drawing calls to
 * see where the text went.
 */
#include "draw/caption.h"

#include <gtest/gtest.h>

#include "support/recording_surface.h"

namespace quill {
namespace {

using test::RecordingSurface;
using test::SurfaceCall;

// The first integer recorded for a CreateFont call is the height asked for, and the calls keep
// their order, so the list shows the search from largest to smallest.
std::vector<int> HeightsTried(const RecordingSurface& surface) {
  std::vector<int> heights;
  for (const SurfaceCall& call : surface.CallsNamed("CreateFont")) heights.push_back(call.ints[0]);
  return heights;
}

// Applies whether or not the caption fitted: fonts made for rejected heights must be deleted too,
// and the earlier selection must be back.
void ExpectEverythingReleased(const RecordingSurface& surface) {
  EXPECT_EQ(surface.LiveObjects(), 0);
  EXPECT_TRUE(surface.SelectionsRestored());
  EXPECT_TRUE(surface.Misuses().empty());
}

TEST(DrawCaption, FitsAtTheRequestedHeightCentredBothWays) {
  RecordingSurface surface;
  // "Name" at 20 is 4 x 12 = 48 wide and 20 high.
  DrawCaption(surface, 20, Rect{100, 50, 301, 151}, "Name");

  EXPECT_EQ(HeightsTried(surface), std::vector<int>{20});
  EXPECT_EQ(surface.Object(surface.CallsNamed("CreateFont")[0].object).font.weight, 700);
  const std::vector<SurfaceCall> drawn = surface.DrawingCalls();
  ASSERT_EQ(drawn.size(), 2u);
  // Centre (200, 100): the shadow first, then the letters one pixel down and right.
  EXPECT_EQ(drawn[0].rect, (Rect{176, 90, 224, 110}));
  // A text call records its alignment, height and colour in this order, which is why later checks
  // read the height from ints[1] and the colour from ints[2].
  EXPECT_EQ(drawn[0].ints,
            (std::vector<int>{int(TextAlign::centre), 20, int(MakeColour(0, 0, 0))}));
  EXPECT_EQ(drawn[1].rect, (Rect{177, 91, 225, 111}));
  EXPECT_EQ(drawn[1].ints[2], int(MakeColour(255, 255, 255)));
  EXPECT_EQ(drawn[0].text, "Name");
  EXPECT_TRUE(surface.TransparentBackground());
  EXPECT_EQ(surface.TextColour(), MakeColour(255, 255, 255));
  ExpectEverythingReleased(surface);
}

TEST(DrawCaption, ShrinksByTenthsAndGivesUpBelowSeven) {
  RecordingSurface surface;
  DrawCaption(surface, 20, Rect{0, 0, 3, 3}, "Far too long for this box");

  // A step takes nine tenths and drops the fraction: 18 gives 16.2, so 16, and 7 gives 6.3, so 6.
  // Height 6 is still tried, but nothing smaller follows and nothing is drawn.
  EXPECT_EQ(HeightsTried(surface), (std::vector<int>{20, 18, 16, 14, 12, 10, 9, 8, 7, 6}));
  EXPECT_TRUE(surface.DrawingCalls().empty());
  EXPECT_FALSE(surface.TransparentBackground());
  ExpectEverythingReleased(surface);
}

TEST(DrawCaption, StopsAtTheFirstHeightThatFits) {
  RecordingSurface surface;
  // "ABCDEFGHIJ" is 10 x trunc(0.6 h) wide: 90 at 16, 80 at 14.
  DrawCaption(surface, 20, Rect{0, 0, 85, 40}, "ABCDEFGHIJ");

  EXPECT_EQ(HeightsTried(surface), (std::vector<int>{20, 18, 16, 14}));
  const std::vector<SurfaceCall> drawn = surface.DrawingCalls();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].ints[1], 14);
  // The text is 80 x 14 in a box of 85 x 40, so the left edge is 5 / 2 = 2 after rounding down and
  // the top is 26 / 2 = 13.
  EXPECT_EQ(drawn[0].rect, (Rect{2, 13, 82, 27}));
  ExpectEverythingReleased(surface);
}

TEST(DrawCaption, TwoLinesAreAsWideAsTheWiderAndCentredOverEachOther) {
  RecordingSurface surface;
  // "BB" at 10 is 12 wide; two lines are 20 high.
  DrawCaption(surface, 10, Rect{0, 0, 100, 100}, "A\r\nBB");

  const std::vector<SurfaceCall> drawn = surface.DrawingCalls();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].text, "A\r\nBB");
  EXPECT_EQ(drawn[0].rect, (Rect{44, 40, 56, 60}));
  EXPECT_EQ(drawn[0].ints[0], int(TextAlign::centre));
  ExpectEverythingReleased(surface);
}

TEST(DrawCaption, TooHighForItsBoxShrinksEvenWhenWideEnough) {
  RecordingSurface surface;
  DrawCaption(surface, 20, Rect{0, 0, 500, 30}, "A\r\nB");  // 2 lines: 40, 36, 32, 28 high

  // Width is no obstacle here. Height 16 needs 32 of the 30 pixels available, and 14 needs 28, so
  // the search ends there.
  EXPECT_EQ(HeightsTried(surface), (std::vector<int>{20, 18, 16, 14}));
  ASSERT_EQ(surface.DrawingCalls().size(), 2u);
}

TEST(DrawCaption, EmptyTextDrawsNothingVisible) {
  RecordingSurface surface;
  DrawCaption(surface, 20, Rect{0, 0, 100, 40}, "");

  // Passes both when no text call is made and when calls with empty text are made, so either
  // behaviour is accepted.
  for (const SurfaceCall& call : surface.DrawingCalls()) EXPECT_EQ(call.text, "");
  ExpectEverythingReleased(surface);
}

}  // namespace
}  // namespace quill
