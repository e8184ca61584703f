/*
 * Checks how a picture's raw bytes become the colour image and mask a figure is drawn with, using
 * a maker whose results stay readable in memory. Decode sets a bitmap's name and bytes, and
 * DecodeFigureBitmap then writes the image, mask and size into that same object. ImageOf and
 * MaskOf read the pixels back. A decode that fails is expected to leave both pointers null, even
 * on a bitmap that held a picture before.
 */
#include "draw/figure_images.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "draw/memory_bitmap_maker.h"
#include "image_test_support.h"

namespace quill::test {
namespace {

// Callers assert that the pointer is set first, since dereferencing null is undefined; an object
// of another type throws std::bad_cast.
const PixelImage& ImageOf(const FigureBitmap& bitmap) {
  return dynamic_cast<const MemoryImage&>(*bitmap.image).pixels;
}

const MaskImage& MaskOf(const FigureBitmap& bitmap) {
  return dynamic_cast<const MemoryMask&>(*bitmap.mask).mask;
}

class FigureImagesTest : public testing::Test {
 protected:
  // The name goes in before decoding because its ending decides whether a mask is made.
  FigureBitmap Decode(const std::string& name, const std::string& file) {
    FigureBitmap bitmap;
    bitmap.name = name;
    bitmap.raw = ImageFixture(file);
    DecodeFigureBitmap(bitmap, maker, *jpeg);
    return bitmap;
  }

  MemoryBitmapMaker maker;
  std::unique_ptr<JpegDecoder> jpeg = MakePlatformJpegDecoder();
};

TEST_F(FigureImagesTest, TopLeftColourBecomesTheMaskAndBlack) {
  // The picture's top-left pixel is white: every white pixel turns transparent, while its
  // black pixels stay opaque.
  const FigureBitmap bitmap = Decode("face", "rgb24.bmp");
  ASSERT_TRUE(bitmap.image && bitmap.mask);
  EXPECT_EQ(bitmap.width, 5);
  EXPECT_EQ(bitmap.height, 3);
  const PixelImage& image = ImageOf(bitmap);
  const MaskImage& mask = MaskOf(bitmap);
  ASSERT_EQ(mask.width, 5);
  ASSERT_EQ(mask.height, 3);
  for (std::size_t i = 0; i < kColourPicture.size(); ++i) {
    const bool white = kColourPicture[i] == kWhite;
    EXPECT_EQ(mask.bits[i], white ? 1 : 0) << i;
    EXPECT_EQ(image.pixels[i], white ? kBlack : kColourPicture[i]) << i;
  }
}

// The hyphen is part of the ending and case is ignored: "-nt" alone is opaque, while "nt" and
// "-ntx" still get a mask.
TEST_F(FigureImagesTest, NamesEndingInNtAreOpaque) {
  const struct {
    const char* name;
    bool masked;
  } cases[] = {{"Face-NT", false}, {"face-nt", false}, {"x-Nt", false}, {"-nt", false},
               {"face", true},     {"nt", true},       {"-ntx", true},  {"", true}};
  for (const auto& c : cases) {
    const FigureBitmap bitmap = Decode(c.name, "pal4.bmp");
    ASSERT_TRUE(bitmap.image) << c.name;
    EXPECT_EQ(bitmap.mask != nullptr, c.masked) << c.name;
    if (!c.masked) {
      EXPECT_EQ(ImageOf(bitmap).pixels, kColourPicture) << c.name;
    }
  }
}

TEST_F(FigureImagesTest, ColourJpegDecodesAndGreyJpegLeavesNoImage) {
  const FigureBitmap colour = Decode("photo", "colour.jpg");
  ASSERT_TRUE(colour.image && colour.mask);
  EXPECT_EQ(colour.width, 5);
  EXPECT_EQ(colour.height, 3);
  EXPECT_EQ(MaskOf(colour).bits[0], 1);

  const FigureBitmap grey = Decode("photo", "grey.jpg");
  EXPECT_FALSE(grey.image);
  EXPECT_FALSE(grey.mask);
  EXPECT_EQ(grey.width, 0);
  EXPECT_EQ(grey.height, 0);
}

TEST_F(FigureImagesTest, DecodingAgainReplacesWhatTheBitmapHeld) {
  FigureBitmap bitmap = Decode("face", "rgb24.bmp");
  ASSERT_TRUE(bitmap.image);
  // Four bytes start like a bitmap file but hold no picture, so this decode fails and must clear
  // the earlier 5 x 3 result.
  bitmap.raw = {'B', 'M', 0, 0};
  DecodeFigureBitmap(bitmap, maker, *jpeg);
  EXPECT_FALSE(bitmap.image);
  EXPECT_FALSE(bitmap.mask);
  EXPECT_EQ(bitmap.width, 0);
  EXPECT_EQ(bitmap.height, 0);
}

// A platform maker that runs out of one kind of object.
class FailingMaker : public MemoryBitmapMaker {
 public:
  explicit FailingMaker(bool images) : images_(images) {}
  std::unique_ptr<DrawingObject> MakeImage(const PixelImage& image) override {
    return images_ ? nullptr : MemoryBitmapMaker::MakeImage(image);
  }
  std::unique_ptr<DrawingObject> MakeMask(const MaskImage& mask) override {
    return images_ ? MemoryBitmapMaker::MakeMask(mask) : nullptr;
  }

 private:
  // True makes MakeImage fail, false makes MakeMask fail; the other call still works.
  bool images_;
};

TEST_F(FigureImagesTest, ObjectThePlatformCannotMakeLeavesNoImage) {
  // With false the image can be made but its mask cannot, and the image must still be dropped.
  for (bool images : {true, false}) {
    FailingMaker failing(images);
    FigureBitmap bitmap;
    bitmap.name = "face";
    bitmap.raw = ImageFixture("rgb24.bmp");
    DecodeFigureBitmap(bitmap, failing, *jpeg);
    EXPECT_FALSE(bitmap.image) << images;
    EXPECT_FALSE(bitmap.mask) << images;
    EXPECT_EQ(bitmap.width, 0) << images;
  }
}
}  // namespace
}  // namespace quill::test
