/*
 * Checks how a figure's bitmaps are decoded into an image and a mask, and how the names in its
 * colours become indices into its bitmaps and effects. Decoding runs on fixture files with a maker
 * that keeps its objects in memory, so the tests can read the pixels back. The name tests build
 * small bodies by hand, resolve them and compare the indices. Messages about missing names go
 * through the global error banner into a list that the fixture owns, so the banner must be reset
 * before that list goes away.
 */
#include "draw/figure_images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "body/error_report.h"
#include "draw/memory_bitmap_maker.h"
#include "image_test_support.h"

namespace quill::test {
namespace {

// The bitmap must hold an image made by the memory maker: a null pointer must not be dereferenced,
// and an object of another type makes the cast throw. Tests therefore assert that the image exists
// first.
const PixelImage& ImageOf(const FigureBitmap& bitmap) {
  return dynamic_cast<const MemoryImage&>(*bitmap.image).pixels;
}

const MaskImage& MaskOf(const FigureBitmap& bitmap) {
  return dynamic_cast<const MemoryMask&>(*bitmap.mask).mask;
}

class FigureImagesTest : public testing::Test {
 protected:
  FigureImagesTest() {
    gErrorBanner = ErrorBanner{};
    // The banner keeps a pointer to the member reports, so the destructor clears the banner while
    // that list still exists.
    gErrorBanner.log = &reports;
  }
  ~FigureImagesTest() override { gErrorBanner = ErrorBanner{}; }

  FigureBitmap Decode(const std::string& name, const std::string& file) {
    FigureBitmap bitmap;
    bitmap.name = name;
    bitmap.raw = ImageFixture(file);
    DecodeFigureBitmap(bitmap, maker, *jpeg);
    return bitmap;
  }

  MemoryBitmapMaker maker;
  std::unique_ptr<JpegDecoder> jpeg = MakePlatformJpegDecoder();
  std::vector<std::string> reports;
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
    // A 1 in the mask marks a transparent pixel and a 0 an opaque one. Transparent pixels are also
    // painted black in the image.
    EXPECT_EQ(mask.bits[i], white ? 1 : 0) << i;
    EXPECT_EQ(image.pixels[i], white ? kBlack : kColourPicture[i]) << i;
  }
}

// The ending "-nt" counts in any mix of case, even when it is the whole name. Without the hyphen,
// or with more text after it, the bitmap gets a mask as usual.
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
      // An opaque bitmap keeps its white pixels too; none are turned black.
      EXPECT_EQ(ImageOf(bitmap).pixels, kColourPicture) << c.name;
    }
  }
}

TEST_F(FigureImagesTest, ColourJpegDecodesAndGreyJpegLeavesNoImage) {
  const FigureBitmap colour = Decode("photo", "colour.jpg");
  ASSERT_TRUE(colour.image && colour.mask);
  EXPECT_EQ(colour.width, 5);
  EXPECT_EQ(colour.height, 3);
  // The top-left pixel sets the transparent colour, so its own bit is set whatever exact colour
  // the JPEG decoder gives it.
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
  // Four bytes are too few for a bitmap header, so this decode fails. It must also clear the old
  // image, mask and size, or the bitmap would go on showing a picture its raw data no longer
  // holds.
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
  // With true the images fail and the masks succeed; with false it is the other way round.
  explicit FailingMaker(bool images) : images_(images) {}
  std::unique_ptr<DrawingObject> MakeImage(const PixelImage& image) override {
    return images_ ? nullptr : MemoryBitmapMaker::MakeImage(image);
  }
  std::unique_ptr<DrawingObject> MakeMask(const MaskImage& mask) override {
    return images_ ? MemoryBitmapMaker::MakeMask(mask) : nullptr;
  }

 private:
  bool images_;
};

// When only the mask fails, the image is given up as well. An image without a mask would otherwise
// look like an opaque bitmap.
TEST_F(FigureImagesTest, ObjectThePlatformCannotMakeLeavesNoImage) {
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

FigureBitmap Named(const std::string& name) {
  FigureBitmap bitmap;
  bitmap.name = name;
  return bitmap;
}

ColourSpec BitmapColour(const std::string& name, ColourKind kind = ctBitmap) {
  ColourSpec colour;
  colour.kind = kind;
  colour.shownKind = kind;
  colour.bitmapName = name;
  colour.bitmapIndex = 7;  // whatever an earlier look-up left
  return colour;
}

Shape FilledWith(ColourSpec brush, bool isLimbs = false) {
  Shape shape;
  shape.isLimbs = isLimbs;
  shape.brushColour = std::move(brush);
  return shape;
}

TEST_F(FigureImagesTest, BitmapsSortInByteOrderAndLookUpWithoutCase) {
  Body body;
  for (const char* name : {"b", "Face", "A", "a"}) body.bitmaps.push_back(Named(name));
  // The colour's own kind is an effect, but the kind shown is a bitmap. That is enough for its
  // name to be looked up, and "b" gets index 3.
  ColourSpec shownOnly = BitmapColour("b", ctEffect);
  shownOnly.shownKind = ctBitmap;
  body.shapes = {FilledWith(BitmapColour("a")),        FilledWith(BitmapColour("FACE")),
                 FilledWith(BitmapColour("face")),     FilledWith(shownOnly),
                 FilledWith(BitmapColour("a", ctRGB)), FilledWith(BitmapColour("a"), true)};
  Effect effect;
  effect.keyframes = {BitmapColour("B"), BitmapColour("a", ctRGB)};
  body.effects = {effect};

  ResolveBitmapNames(body);

  std::vector<std::string> sorted;
  for (const FigureBitmap& bitmap : body.bitmaps) sorted.push_back(bitmap.name);
  // Capitals come before small letters in byte order, so "Face" sorts before "a". The indices
  // checked below are positions in this sorted list, not in the order the bitmaps were added.
  EXPECT_EQ(sorted, (std::vector<std::string>{"A", "Face", "a", "b"}));
  std::vector<int> fills;
  for (const Shape& shape : body.shapes) fills.push_back(shape.brushColour.bitmapIndex);
  // "a" finds "A", the first of the two that are equal once lower-cased.
  EXPECT_EQ(fills, (std::vector<int>{0, 1, 1, 3, -1, -1}));
  EXPECT_EQ(body.effects[0].keyframes[0].bitmapIndex, 3);
  EXPECT_EQ(body.effects[0].keyframes[1].bitmapIndex, -1);
  EXPECT_TRUE(reports.empty());
}

TEST_F(FigureImagesTest, MissingBitmapIsReportedAndKeepsNoIndex) {
  Body body;
  body.bitmaps.push_back(Named("face"));
  body.shapes = {FilledWith(BitmapColour("Ghost"))};
  Effect effect;
  effect.keyframes = {BitmapColour("spook")};
  body.effects = {effect};

  ResolveBitmapNames(body);

  EXPECT_EQ(body.shapes[0].brushColour.bitmapIndex, -1);
  EXPECT_EQ(body.effects[0].keyframes[0].bitmapIndex, -1);
  // The shape's message comes before the effect's.
  ASSERT_EQ(reports.size(), 2u);
  // A result of 0 from rfind with start 0 means that the message begins with this text; what
  // follows it is not checked.
  EXPECT_EQ(reports[0].rfind("Couldn't find Ghost '' - utils:", 0), 0u) << reports[0];
  EXPECT_EQ(reports[1].rfind("Couldn't find spook 'index!=bmpmap.end()' - utils:", 0), 0u)
      << reports[1];
  // The banner shows the latest message, while the log keeps both.
  EXPECT_EQ(gErrorBanner.errorText, reports[1]);
}

// The index 7 stands for a stale look-up. The default fraction and direction differ from those of
// the effects in the tests, so it shows whether a colour took over its effect's start.
ColourSpec EffectColour(const std::string& name, double frac = 0.2, int dir = 0) {
  ColourSpec colour;
  colour.kind = ctEffect;
  colour.effectName = name;
  colour.effectIndex = 7;
  colour.effectFrac = frac;
  colour.effectDir = dir;
  return colour;
}

Effect NamedEffect(const std::string& name, double startFrac, int startDir) {
  Effect effect;
  effect.name = name;
  effect.startFrac = startFrac;
  effect.startDir = startDir;
  return effect;
}

TEST_F(FigureImagesTest, EffectColoursStartWhereTheirEffectStarts) {
  Body body;
  // Effects are not sorted as bitmaps are: "Pulse" keeps index 0. "GLOW" and "glow" both find
  // "Glow" at index 1, the first match without regard to case, and so start at 0.1 with direction
  // 1.
  body.effects = {NamedEffect("Pulse", 0.5, 0), NamedEffect("Glow", 0.1, 1),
                  NamedEffect("glow", 0.7, -1)};
  Shape outlined = FilledWith(EffectColour("pulse"));
  outlined.lineColour = EffectColour("GLOW");
  body.shapes = {outlined, FilledWith(EffectColour("glow"), true)};
  body.limbs[0].col = EffectColour("glow", 0.2, 0);
  Limb plain;
  plain.col.effectIndex = 7;
  body.limbs.push_back(plain);
  // The limb count is kept apart from the vector, so it has to be set by hand after adding to the
  // one limb a new body already has.
  body.nlimbs = 2;

  ResolveEffectNames(body);

  const ColourSpec& limb = body.limbs[0].col;
  EXPECT_EQ(limb.effectIndex, 1);
  EXPECT_DOUBLE_EQ(limb.effectFrac, 0.1);
  EXPECT_EQ(limb.effectDir, 1);
  // This limb's colour is no effect, so its old index 7 is cleared.
  EXPECT_EQ(body.limbs[1].col.effectIndex, -1);
  EXPECT_EQ(body.shapes[0].brushColour.effectIndex, 0);
  EXPECT_DOUBLE_EQ(body.shapes[0].brushColour.effectFrac, 0.5);
  EXPECT_EQ(body.shapes[0].lineColour.effectIndex, 1);
  EXPECT_EQ(body.shapes[0].lineColour.effectDir, 1);
  // The brush of a shape that stands for the limbs is not looked up, although "glow" exists, and
  // it keeps its own fraction.
  EXPECT_EQ(body.shapes[1].brushColour.effectIndex, -1);
  EXPECT_DOUBLE_EQ(body.shapes[1].brushColour.effectFrac, 0.2);
  EXPECT_TRUE(reports.empty());
}

TEST_F(FigureImagesTest, MissingEffectIsReportedAndTheColourKeepsItsOwnStart) {
  Body body;
  body.effects = {NamedEffect("glow", 0.1, 1)};
  body.limbs[0].col = EffectColour("Fade", 0.2, -1);
  body.shapes = {FilledWith(EffectColour("gone"))};

  ResolveEffectNames(body);

  const ColourSpec& limb = body.limbs[0].col;
  EXPECT_EQ(limb.effectIndex, -1);
  EXPECT_DOUBLE_EQ(limb.effectFrac, 0.2);
  EXPECT_EQ(limb.effectDir, -1);
  EXPECT_EQ(body.shapes[0].brushColour.effectIndex, -1);
  // Shapes are resolved before limbs, so "gone" is reported ahead of "Fade".
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].rfind("Couldn't find gone 'index!=emap.end()' - utils:", 0), 0u)
      << reports[0];
  EXPECT_EQ(reports[1].rfind("Couldn't find Fade 'index!=emap.end()' - utils:", 0), 0u)
      << reports[1];
}

}  // namespace
}  // namespace quill::test
