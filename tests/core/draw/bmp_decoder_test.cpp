/*
 * Checks the BMP decoder against small fixture files whose pictures are known, and against damaged
 * copies of them. A parameterized test compares files in many depths and header forms with the
 * expected pixels. The other tests patch header fields of a fixture at fixed byte offsets and then
 * look at the decoded pixels or at the refusal. Valid input goes through one helper that expects
 * success, while the malformed table calls the decoder itself and expects failure with an emptied
 * image.
 */
#include "draw/bmp_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>

#include "image_test_support.h"

namespace quill::test {
namespace {

// The expectation is not fatal, so after a failed decode the caller still gets the image as the
// decoder left it and reports its own mismatches too.
PixelImage Decoded(const Bytes& bytes) {
  PixelImage image;
  EXPECT_TRUE(DecodeBmp(bytes, image));
  return image;
}

struct KnownFile {
  const char* name;
  int width;
  bool twoColour;
};

class BmpFileTest : public testing::TestWithParam<KnownFile> {};

TEST_P(BmpFileTest, DecodesToTheKnownPicture) {
  const KnownFile& file = GetParam();
  const PixelImage image = Decoded(ImageFixture(file.name));
  EXPECT_EQ(image.width, file.width);
  EXPECT_EQ(image.height, 3);
  // The 1-bit file cannot hold the colour picture, so it has a picture of its own, 11 pixels wide
  // instead of 5. The height of 3 is common to both.
  EXPECT_EQ(image.pixels, file.twoColour ? TwoColourPicture() : kColourPicture);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDepthAndHeader, BmpFileTest,
    testing::Values(KnownFile{"pal1.bmp", 11, true}, KnownFile{"pal4.bmp", 5, false},
                    KnownFile{"pal4-topdown.bmp", 5, false}, KnownFile{"pal4-core.bmp", 5, false},
                    KnownFile{"pal8.bmp", 5, false}, KnownFile{"rgb555.bmp", 5, false},
                    KnownFile{"rgb565.bmp", 5, false}, KnownFile{"rgb565-v5.bmp", 5, false},
                    KnownFile{"rgb24.bmp", 5, false}, KnownFile{"rgb24-topdown.bmp", 5, false},
                    KnownFile{"rgb24-core.bmp", 5, false}, KnownFile{"rgb32.bmp", 5, false},
                    KnownFile{"argb32-v4.bmp", 5, false}, KnownFile{"argb32-v5.bmp", 5, false}),
    [](const testing::TestParamInfo<KnownFile>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so
      // "pal4-topdown.bmp" becomes "pal4_topdown_bmp". Names must also stay distinct after this
      // replacement.
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The 24-bit file: 54 bytes of headers, then three rows of 16 bytes from the bottom.
constexpr std::size_t kRgb24Size = 54 + 3 * 16;

TEST(BmpDecoderTest, ImageSizeFieldSaysHowManyRowBytesAreTaken) {
  // One row's worth: the bottom row only, the rows above stay black.
  const PixelImage oneRow = Decoded(With32(ImageFixture("rgb24.bmp"), 34, 16));
  // A row is 5 pixels of 3 bytes, 15 padded to 16. The file stores the bottom row first, so 16
  // bytes fill only pixels 10 to 14 of the top-down result, and 0 to 9 stay black.
  for (std::size_t i = 0; i < 15; ++i)
    EXPECT_EQ(oneRow.pixels[i], i < 10 ? kBlack : kColourPicture[i]) << i;
  // More than the rows hold is never taken, so a file that has every row still decodes.
  EXPECT_EQ(Decoded(With32(ImageFixture("rgb24.bmp"), 34, 0xFFFFFFFF)).pixels, kColourPicture);
}

TEST(BmpDecoderTest, IndexBeyondTheColoursUsedIsBlack) {
  // Only the first two of the palette's colours are declared in use.
  const Bytes bytes = With32(ImageFixture("pal4.bmp"), 46, 2);
  // The palette starts at byte 54 with four bytes a colour, blue first, so red is at 56 for the
  // first entry and at 60 for the second. Black joins the set for the indexes from 2 upwards.
  const std::set<Colour> allowed = {kBlack, MakeColour(bytes[56], bytes[55], bytes[54]),
                                    MakeColour(bytes[60], bytes[59], bytes[58])};
  for (Colour pixel : Decoded(bytes).pixels) EXPECT_TRUE(allowed.count(pixel)) << pixel;
}

struct MalformedFile {
  const char* what;
  Bytes bytes;
};

Bytes Cut(const char* name, std::size_t size) {
  Bytes bytes = ImageFixture(name);
  bytes.resize(size);
  return bytes;
}

Bytes Rgb24With(std::size_t at, std::uint32_t value) {
  return With32(ImageFixture("rgb24.bmp"), at, value);
}

Bytes Rgb24WithSize(std::uint32_t width, std::uint32_t height) {
  return With32(Rgb24With(18, width), 22, height);
}

// The bit count is a 16-bit field at 28, right before the compression at 30. It is written as two
// bytes, low one first, because a 32-bit write at 28 would overwrite the compression just set.
Bytes Rgb24WithBitCount(std::uint16_t bits, std::uint32_t compression) {
  Bytes bytes = Rgb24With(30, compression);
  bytes[28] = static_cast<std::uint8_t>(bits);
  bytes[29] = static_cast<std::uint8_t>(bits >> 8);
  return bytes;
}

TEST(BmpDecoderTest, MalformedFilesLeaveNoImage) {
  // Most entries change one thing in a good file. Setting the image size at 34 to 0 leaves the
  // need for row bytes to follow from the dimensions: 5 x 4 needs 64 bytes where 48 exist.
  // 0xFFFFFFFB is -5 as a signed width. Header size 124 would end at 14 + 124 = 138, past the
  // file's 102 bytes. 4097 x 4096 is one column more than the largest picture allowed.
  const MalformedFile cases[] = {
      {"empty", {}},
      {"only the signature", {'B', 'M'}},
      {"not a BMP", ImageFixture("colour.jpg")},
      {"header cut short", Cut("rgb24.bmp", 30)},
      {"last row cut short", Cut("rgb24.bmp", kRgb24Size - 1)},
      {"rows cut short, no image size", With32(Cut("rgb24.bmp", kRgb24Size - 1), 34, 0)},
      {"more rows than the file holds", With32(Rgb24WithSize(5, 4), 34, 0)},
      {"pixel offset beyond the file", Rgb24With(10, 0xFFFFFFF0)},
      {"pixel offset at the end", Rgb24With(10, kRgb24Size)},
      {"unknown header size", Rgb24With(14, 64)},
      {"header size beyond the file", Rgb24With(14, 124)},
      {"zero width", Rgb24WithSize(0, 3)},
      {"zero height", Rgb24WithSize(5, 0)},
      {"negative width", Rgb24WithSize(0xFFFFFFFB, 3)},
      {"width 2^31 - 1", Rgb24WithSize(0x7FFFFFFF, 3)},
      {"width 2^31", Rgb24WithSize(0x80000000, 3)},
      {"height 2^31 - 1", Rgb24WithSize(5, 0x7FFFFFFF)},
      {"height INT_MIN", Rgb24WithSize(5, 0x80000000)},
      {"wider than the side limit", Rgb24WithSize(16385, 1)},
      {"more pixels than the limit", Rgb24WithSize(4097, 4096)},
      {"bit count 0", Rgb24WithBitCount(0, 0)},
      {"bit count 2", Rgb24WithBitCount(2, 0)},
      {"bit count 64", Rgb24WithBitCount(64, 0)},
      {"run-length 8 bits", ImageFixture("rle8.bmp")},
      {"run-length 4 bits", With32(ImageFixture("pal4.bmp"), 30, 2)},
      {"embedded JPEG", Rgb24With(30, 4)},
      {"bit fields on 24 bits", Rgb24With(30, 3)},
      {"bit fields mask in two runs", With32(ImageFixture("rgb565.bmp"), 54, 0xF00F)},
      {"more colours than the depth has", With32(ImageFixture("pal4.bmp"), 46, 17)},
      {"colour count 2^32 - 1", With32(ImageFixture("pal8.bmp"), 46, 0xFFFFFFFF)},
      {"palette beyond the file, rows within it", With32(Cut("pal8.bmp", 600), 10, 54)},
      {"core header cut short", Cut("rgb24-core.bmp", 20)},
  };
  for (const MalformedFile& file : cases) {
    PixelImage image;
    // The image starts with stale contents, so the checks below show that a refused file clears
    // them and does not merely leave the image untouched.
    image.width = 1;
    image.pixels = {kWhite};
    EXPECT_FALSE(DecodeBmp(file.bytes, image)) << file.what;
    EXPECT_EQ(image.width, 0) << file.what;
    EXPECT_EQ(image.height, 0) << file.what;
    EXPECT_TRUE(image.pixels.empty()) << file.what;
  }
}

TEST(BmpDecoderTest, LargestAllowedPictureDecodes) {
  // The two-colour file grown to 4096 x 4096, every pixel the palette's second colour.
  Bytes bytes = With32(With32(With32(ImageFixture("pal1.bmp"), 18, 4096), 22, 4096), 34, 0);
  const Colour second = MakeColour(bytes[60], bytes[59], bytes[58]);
  // Two palette entries end the headers at 54 + 8 = 62. A row of 4096 one-bit pixels is 512 bytes,
  // already a multiple of four, so no padding is needed. Filling with 0xFF sets each bit, which
  // selects colour 1 throughout.
  bytes.resize(62 + 4096 * 512);
  std::fill(bytes.begin() + 62, bytes.end(), 0xFF);
  const PixelImage image = Decoded(bytes);
  ASSERT_EQ(image.pixels.size(), 4096u * 4096u);
  EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), second), 4096 * 4096);
}

}  // namespace
}  // namespace quill::test
