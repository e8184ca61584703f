// The recording surface is what every drawing test trusts, so its bookkeeping is checked here.
#include "support/recording_surface.h"

#include <gtest/gtest.h>

namespace quill::test {
namespace {

TEST(RecordingSurface, TracksSelectionsAndLiveObjects) {
  RecordingSurface surface;
  SurfaceObject pen = surface.CreatePen(3, 0x0000FF);
  SurfaceObject brush = surface.CreateSolidBrush(0x00FF00);
  EXPECT_EQ(surface.LiveObjects(), 2);
  // SelectObject returns the object it replaces, here the one a new surface starts with.
  EXPECT_EQ(surface.SelectObject(pen), surface.InitialPen());
  EXPECT_EQ(surface.SelectObject(brush), surface.InitialBrush());
  surface.Line(1, 2, 3, 4);
  SurfaceCall line = surface.CallsNamed("Line").at(0);
  EXPECT_EQ(line.ints, (std::vector<int>{1, 2, 3, 4}));
  // A recorded call keeps the pen and brush that were selected when it was made.
  EXPECT_EQ(surface.Object(line.pen).width, 3);
  EXPECT_EQ(surface.Object(line.brush).colour, 0x00FF00u);
  EXPECT_FALSE(surface.SelectionsRestored());

  // The initial objects go back first, because deleting a selected object is refused and counted
  // as a misuse.
  surface.SelectObject(surface.InitialPen());
  surface.SelectObject(surface.InitialBrush());
  surface.DeleteObject(pen);
  surface.DeleteObject(brush);
  SurfaceObject hollow = surface.GetStockObject(StockObject::hollowBrush);
  surface.DeleteObject(hollow);  // harmless, as with a device context
  EXPECT_EQ(surface.GetStockObject(StockObject::hollowBrush), hollow);
  // Stock objects are not counted as live, so only the deleted pen and brush matter here.
  EXPECT_EQ(surface.LiveObjects(), 0);
  EXPECT_TRUE(surface.SelectionsRestored());
  EXPECT_TRUE(surface.Misuses().empty());
}

TEST(RecordingSurface, ReportsWhatADeviceContextWouldRefuse) {
  RecordingSurface surface;
  TestBitmap bitmap(2, 2);
  SurfaceObject pen = surface.CreatePen(1, 0);
  surface.SelectObject(pen);
  surface.DeleteObject(pen);  // still selected: refused, so the pen stays alive
  EXPECT_EQ(surface.LiveObjects(), 1);
  surface.SelectObject(surface.InitialPen());
  surface.DeleteObject(pen);
  surface.DeleteObject(pen);
  surface.SelectObject(pen);
  surface.StretchBitmap(bitmap, {0, 0, 2, 2}, RasterOp::copy);
  surface.BeginBitmapCopies();
  EXPECT_EQ(surface.LiveObjects(), 1);  // the memory surface
  surface.BeginBitmapCopies();
  surface.EndBitmapCopies();
  surface.EndBitmapCopies();
  surface.DeleteObject(surface.InitialBrush());
  // The seven, in order: deleting the selected pen, deleting it a second time, selecting it once
  // deleted, stretching a bitmap outside a Begin/End pair, a second Begin, a second End, and
  // deleting the initial brush.
  EXPECT_EQ(surface.Misuses().size(), 7u);
  // The first EndBitmapCopies released the memory surface, and the refused calls left nothing
  // behind.
  EXPECT_EQ(surface.LiveObjects(), 0);
}

TEST(RecordingSurface, MeasuresTextWithAFixedMetric) {
  RecordingSurface surface;
  EXPECT_EQ(surface.MeasureText("abc"), (Rect{0, 0, 3 * 9, 16}));  // the initial font, 16 high
  SurfaceObject font = surface.CreateFont({20, 700});
  surface.SelectObject(font);
  // The longest line sets the width and the line count the height: two characters at 12 each give
  // 24, two lines of 20 give 40. The \r\n pair is one break and adds no width.
  EXPECT_EQ(surface.MeasureText("A\r\nBB"), (Rect{0, 0, 24, 40}));
  EXPECT_EQ(surface.MeasureText(""), (Rect{}));
  surface.SetTextColour(0xFFFFFF);
  surface.DrawText("hi", {1, 2, 3, 4}, TextAlign::centre);
  SurfaceCall text = surface.CallsNamed("DrawText").at(0);
  // The recorded numbers are the alignment, the height of the selected font and the text colour,
  // in that order.
  EXPECT_EQ(text.ints, (std::vector<int>{static_cast<int>(TextAlign::centre), 20, 0xFFFFFF}));
  EXPECT_EQ(text.font, font);
}

}  // namespace
}  // namespace quill::test
