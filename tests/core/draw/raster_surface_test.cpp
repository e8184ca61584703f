#include "draw/raster_surface.h"

#include <gtest/gtest.h>

#include <vector>

#include "draw/figure_renderer.h"
#include "draw/memory_bitmap_maker.h"
#include "support/recording_surface.h"
#include "support/sample_figure.h"

namespace quill {
namespace {

using test::RecordingSurface;
using test::TestBitmap;

int gDeviceFinishes = 0;
void CountFinish() { ++gDeviceFinishes; }

// A black canvas and a raster surface drawing into it over a recording device.
class RasterPicture : public ::testing::Test {
 protected:
  static constexpr int kSize = 200;

  RasterPicture() : pixels_(kSize * kSize, 0), surface_(device_, Canvas(), &CountFinish) {
    gDeviceFinishes = 0;
  }

  PixelCanvas Canvas() { return PixelCanvas{pixels_.data(), kSize, kSize, kSize}; }
  std::uint32_t At(int x, int y) const { return pixels_[y * kSize + x]; }
  int Count(std::uint32_t pixel) const {
    int count = 0;
    for (std::uint32_t p : pixels_) count += p == pixel ? 1 : 0;
    return count;
  }
  std::vector<std::string> DeviceDrawing() const {
    std::vector<std::string> names;
    for (const test::SurfaceCall& call : device_.DrawingCalls()) names.push_back(call.name);
    return names;
  }

  std::vector<std::uint32_t> pixels_;
  RecordingSurface device_;
  RasterSurface surface_;
};

TEST_F(RasterPicture, DrawsAWholeFigureIntoThePixelsAndLeavesTheDeviceOnlyItsBitmaps) {
  MemoryBitmapMaker maker;
  Body body;
  test::BuildSampleFigure(body, 24, maker);
  std::string problem;
  EXPECT_TRUE(DrawFigure(surface_, Rect{20, 20, 180, 180}, body, &problem)) << problem;
  for (const std::string& name : DeviceDrawing()) EXPECT_EQ(name, "StretchBitmap");
  // Pens and brushes are the surface's own; the device makes none of them.
  EXPECT_TRUE(device_.CallsNamed("CreatePen").empty());
  EXPECT_TRUE(device_.CallsNamed("CreateSolidBrush").empty());
  EXPECT_EQ(surface_.LiveObjects(), 0);
  EXPECT_EQ(surface_.FailedDeletes(), 0);
  EXPECT_EQ(device_.LiveObjects(), 0);
  EXPECT_TRUE(device_.SelectionsRestored());
  EXPECT_TRUE(device_.Misuses().empty());
  EXPECT_GT(kSize * kSize - Count(0), 2000);
}

TEST_F(RasterPicture, WritesColoursInTheCanvasByteOrderAndFillsWithTheStockBlack) {
  const SurfaceObject red = surface_.CreateSolidBrush(MakeColour(255, 10, 0));
  surface_.FillRect(Rect{10, 10, 20, 20}, red);
  EXPECT_EQ(At(10, 10), 0x00FF0A00u);
  EXPECT_EQ(At(19, 19), 0x00FF0A00u);
  EXPECT_EQ(At(20, 19), 0u);
  surface_.FillRect(Rect{15, 15, 30, 30}, surface_.GetStockObject(StockObject::blackBrush));
  EXPECT_EQ(At(15, 15), 0u);
  surface_.FillRect(Rect{0, 0, 10, 10}, surface_.GetStockObject(StockObject::hollowBrush));
  EXPECT_EQ(Count(0x00FF0A00u), 100 - 25);
  surface_.DeleteObject(red);
  EXPECT_TRUE(DeviceDrawing().empty());
}

TEST_F(RasterPicture, PensDrawOneAndManyPixelsWideAndTheNullPenNothing) {
  const SurfaceObject thin = surface_.CreatePen(0, MakeColour(0, 0, 255));
  const SurfaceObject wide = surface_.CreatePen(5, MakeColour(0, 255, 0));
  const SurfaceObject none = surface_.CreateNullPen();
  const SurfaceObject old = surface_.SelectObject(thin);
  surface_.Line(10, 10, 60, 10);
  EXPECT_EQ(Count(0x000000FFu), 50);  // the last point is not drawn
  surface_.SelectObject(wide);
  surface_.Line(10, 100, 60, 100);
  EXPECT_EQ(At(35, 98), 0x0000FF00u);
  EXPECT_EQ(At(35, 102), 0x0000FF00u);
  EXPECT_EQ(At(35, 104), 0u);
  EXPECT_EQ(At(8, 100), 0x0000FF00u);  // a round end
  surface_.SelectObject(none);
  surface_.Line(10, 150, 60, 150);
  EXPECT_EQ(At(30, 150), 0u);
  surface_.SelectObject(old);
  for (SurfaceObject pen : {thin, wide, none}) surface_.DeleteObject(pen);
  EXPECT_TRUE(DeviceDrawing().empty());
  EXPECT_EQ(surface_.LiveObjects(), 0);
  EXPECT_EQ(surface_.FailedDeletes(), 0);
}

// What the surface cannot draw the way the device would goes to the device.
TEST_F(RasterPicture, HandsTheDeviceWhatItCannotVouchFor) {
  // The device's own first pen: what it draws is not known.
  surface_.Line(0, 0, 50, 50);
  EXPECT_EQ(DeviceDrawing(), (std::vector<std::string>{"Line"}));
  EXPECT_EQ(device_.DrawingCalls()[0].pen, device_.InitialPen());
  EXPECT_EQ(Count(0), kSize * kSize);

  // Under a world transform, with a pen and a brush like the selected ones made on the
  // device for that one call.
  const SurfaceObject pen = surface_.CreatePen(3, MakeColour(255, 255, 255));
  const SurfaceObject brush = surface_.CreateSolidBrush(MakeColour(255, 255, 255));
  const SurfaceObject oldPen = surface_.SelectObject(pen);
  const SurfaceObject oldBrush = surface_.SelectObject(brush);
  surface_.SetAdvancedGraphicsMode();
  surface_.SetWorldTransform(WorldTransform{0, 1, -1, 0, 100, 0});
  surface_.Ellipse(Rect{10, 10, 50, 50});
  const test::SurfaceCall turned = device_.DrawingCalls().back();
  EXPECT_EQ(turned.name, "Ellipse");
  EXPECT_EQ(device_.Object(turned.pen).width, 3);
  EXPECT_EQ(device_.Object(turned.brush).colour, MakeColour(255, 255, 255));
  EXPECT_EQ(device_.LiveObjects(), 0);
  EXPECT_TRUE(device_.SelectionsRestored());
  EXPECT_EQ(Count(0), kSize * kSize);
  surface_.SetWorldTransform(WorldTransform{});
  surface_.Ellipse(Rect{10, 10, 50, 50});
  EXPECT_EQ(DeviceDrawing().size(), 2u);
  EXPECT_GT(Count(0x00FFFFFFu), 1000);

  // Put back, the device's first pen is the device's to draw with again.
  surface_.SelectObject(oldPen);
  surface_.Polyline(std::vector<PixelPoint>{{0, 0}, {9, 9}}.data(), 2);
  EXPECT_EQ(DeviceDrawing().back(), "Polyline");
  surface_.SelectObject(oldBrush);
  surface_.DeleteObject(pen);
  surface_.DeleteObject(brush);
  EXPECT_EQ(surface_.LiveObjects(), 0);
  EXPECT_TRUE(device_.Misuses().empty());
}

// Deletes a device would refuse, or that would leave a selection dangling, are refused and
// counted; fonts are the device's, made, selected and deleted there.
TEST_F(RasterPicture, RefusesUnsafeDeletesAndKeepsFontsOnTheDevice) {
  const SurfaceObject pen = surface_.CreatePen(2, MakeColour(1, 2, 3));
  const SurfaceObject old = surface_.SelectObject(pen);
  surface_.DeleteObject(pen);  // still selected
  surface_.DeleteObject(surface_.GetStockObject(StockObject::blackBrush));
  surface_.DeleteObject(old);  // the device's own
  EXPECT_EQ(surface_.FailedDeletes(), 3);
  EXPECT_EQ(surface_.LiveObjects(), 1);
  surface_.SelectObject(old);
  surface_.DeleteObject(pen);
  surface_.DeleteObject(pen);  // twice
  EXPECT_EQ(surface_.FailedDeletes(), 4);
  EXPECT_EQ(surface_.LiveObjects(), 0);

  const SurfaceObject font = surface_.CreateFont(FontRequest{30, 700});
  const SurfaceObject oldFont = surface_.SelectObject(font);
  ASSERT_EQ(device_.CallsNamed("CreateFont").size(), 1u);
  EXPECT_EQ(device_.SelectedFont(), device_.CallsNamed("CreateFont")[0].object);
  surface_.DrawText("name", Rect{0, 0, 100, 40}, TextAlign::left);
  EXPECT_EQ(device_.CallsNamed("DrawText")[0].ints[1], 30);
  EXPECT_EQ(surface_.SelectObject(oldFont), font);
  EXPECT_EQ(device_.SelectedFont(), device_.InitialFont());
  surface_.DeleteObject(font);
  EXPECT_EQ(device_.LiveObjects(), 0);
  EXPECT_TRUE(device_.Misuses().empty());
}

TEST_F(RasterPicture, FinishesTheDevicesDrawingBeforeWritingPixelsAfterIt) {
  const SurfaceObject brush = surface_.CreateSolidBrush(MakeColour(9, 9, 9));
  surface_.FillRect(Rect{0, 0, 5, 5}, brush);
  EXPECT_EQ(gDeviceFinishes, 0);
  surface_.DrawText("name", Rect{0, 0, 100, 30}, TextAlign::centre);
  EXPECT_EQ(gDeviceFinishes, 0);
  surface_.FillRect(Rect{0, 0, 5, 5}, brush);
  surface_.FillRect(Rect{0, 0, 5, 5}, brush);
  EXPECT_EQ(gDeviceFinishes, 1);
  // The device's memory surface for copies is made only once there is a picture to copy.
  surface_.BeginBitmapCopies();
  surface_.EndBitmapCopies();
  EXPECT_TRUE(device_.CallsNamed("BeginBitmapCopies").empty());
  const TestBitmap bitmap(4, 4);
  surface_.BeginBitmapCopies();
  surface_.StretchBitmap(bitmap, Rect{0, 0, 8, 8}, RasterOp::andSource);
  surface_.StretchBitmap(bitmap, Rect{0, 0, 8, 8}, RasterOp::orSource);
  surface_.EndBitmapCopies();
  EXPECT_EQ(device_.CallsNamed("BeginBitmapCopies").size(), 1u);
  EXPECT_EQ(device_.CallsNamed("EndBitmapCopies").size(), 1u);
  surface_.FillRect(Rect{0, 0, 5, 5}, brush);
  EXPECT_EQ(gDeviceFinishes, 2);
  surface_.DeleteObject(brush);
  EXPECT_TRUE(device_.Misuses().empty());
}

}  // namespace
}  // namespace quill
