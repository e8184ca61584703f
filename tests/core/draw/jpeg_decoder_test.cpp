/*
 * Checks the frame-header reader and the JPEG decoder against fixture files and damaged copies of
 * them. The copies are made by finding a segment by its marker and overwriting or cutting bytes at
 * fixed distances from it, so the offsets follow the JPEG segment layout. Decoding has two stages:
 * Decode judges the frame header, then hands a colour picture to DecodeColour and compares the
 * result with the frame. A subclass that counts its DecodeColour calls lets the tests see the
 * first stage alone.
 */
#include "draw/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "draw/jpeg_frame.h"
#include "image_test_support.h"

namespace quill::test {
namespace {

// The position of the first segment with this marker.
std::size_t SegmentAt(const Bytes& bytes, std::uint8_t marker) {
  // Starts past the two-byte start-of-image marker. Byte pairs are compared without following
  // segment lengths, so the first match wins.
  for (std::size_t i = 2; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == marker) return i;
  // This failure does not stop the test; the caller goes on with position 0.
  ADD_FAILURE() << "no marker " << int(marker);
  return 0;
}

// The colour file with its frame header claiming another size.
Bytes ColourJpegSized(int width, int height) {
  Bytes bytes = ImageFixture("colour.jpg");
  const std::size_t frame = SegmentAt(bytes, 0xC0);
  // After the marker (2 bytes), length (2) and precision (1) come height and width, high byte
  // first: 4097 is stored as 0x10 0x01.
  bytes[frame + 5] = static_cast<std::uint8_t>(height >> 8);
  bytes[frame + 6] = static_cast<std::uint8_t>(height);
  bytes[frame + 7] = static_cast<std::uint8_t>(width >> 8);
  bytes[frame + 8] = static_cast<std::uint8_t>(width);
  return bytes;
}

TEST(JpegFrameTest, ReadsSizeAndComponentsOfWholeFilesOnly) {
  struct Case {
    const char* what;
    Bytes bytes;
    bool whole;
    int components;
  };
  const Bytes colour = ImageFixture("colour.jpg");
  Bytes noEnd = colour;
  // The end-of-image marker is the last two bytes.
  noEnd.resize(noEnd.size() - 2);
  Bytes scanBeforeFrame = colour;
  scanBeforeFrame[SegmentAt(colour, 0xC0) + 1] = 0xFE;  // the frame header becomes a comment
  const Case cases[] = {
      {"colour", colour, true, 3},
      {"grey", ImageFixture("grey.jpg"), true, 1},
      {"CMYK", ImageFixture("cmyk.jpg"), true, 4},
      {"no end-of-image marker", noEnd, false, 0},
      {"cut in the tables", Bytes(colour.begin(), colour.begin() + 100), false, 0},
      {"scan without a frame header", scanBeforeFrame, false, 0},
      {"not a JPEG", ImageFixture("rgb24.bmp"), false, 0},
      {"empty", {}, false, 0},
  };
  for (const Case& c : cases) {
    JpegFrame frame;
    EXPECT_EQ(ReadJpegFrame(c.bytes, frame), c.whole) << c.what;
    if (!c.whole) continue;
    EXPECT_EQ(frame.components, c.components) << c.what;
    EXPECT_EQ(frame.width, 5) << c.what;
    EXPECT_EQ(frame.height, 3) << c.what;
  }
}

TEST(JpegDecoderTest, ColourJpegDecodesCloseToItsPicture) {
  PixelImage image;
  ASSERT_TRUE(MakePlatformJpegDecoder()->Decode(ImageFixture("colour.jpg"), image));
  ASSERT_EQ(image.width, 5);
  ASSERT_EQ(image.height, 3);
  // The loop below indexes both vectors, so a size mismatch has to end the test here.
  ASSERT_EQ(image.pixels.size(), kColourPicture.size());
  for (std::size_t i = 0; i < kColourPicture.size(); ++i)
    for (int shift : {0, 8, 16}) {
      const int got = (image.pixels[i] >> shift) & 0xFF;
      const int want = (kColourPicture[i] >> shift) & 0xFF;
      // JPEG is lossy, so each 8-bit channel may be off by up to 8.
      EXPECT_LE(std::abs(got - want), 8) << "pixel " << i << " bits " << shift;
    }
}

TEST(JpegDecoderTest, RefusesAllButWholeColourFilesWithinTheLimits) {
  Bytes corruptTables = ImageFixture("colour.jpg");
  const std::size_t huffman = SegmentAt(corruptTables, 0xC4);
  // The 16 bytes after marker, length and table id count the codes of each bit length. 255 codes
  // of one bit cannot exist, since one bit gives two at most.
  for (std::size_t i = huffman + 5; i < huffman + 21; ++i) corruptTables[i] = 0xFF;
  Bytes truncated = ImageFixture("colour.jpg");
  truncated.resize(truncated.size() * 2 / 3);
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"grey", ImageFixture("grey.jpg")},
      {"CMYK", ImageFixture("cmyk.jpg")},
      {"truncated", truncated},
      {"corrupt Huffman table", corruptTables},
      {"frame larger than the limit", ColourJpegSized(4097, 4096)},
      {"frame of width 0", ColourJpegSized(0, 3)},
  };
  const auto decoder = MakePlatformJpegDecoder();
  for (const auto& c : cases) {
    PixelImage image;
    // A stale width shows that a refused Decode resets the picture; a fresh image could pass the
    // check untouched.
    image.width = 1;
    EXPECT_FALSE(decoder->Decode(c.bytes, image)) << c.what;
    EXPECT_EQ(image.width, 0) << c.what;
    EXPECT_TRUE(image.pixels.empty()) << c.what;
  }
}

TEST(JpegDecoderTest, ScanCutShortButClosedIsRefusedOrWhole) {
  // The markers are whole, so only the decoder meets the missing data: libjpeg warns and is
  // refused; the OLE picture loader fills the missing blocks in, as Windows shows the file.
  Bytes bytes = ImageFixture("colour.jpg");
  const std::size_t scan = SegmentAt(bytes, 0xDA);
  // The scan header's length counts its own two bytes but not the marker, so a length of 12 puts
  // the cut at scan + 22, keeping 8 bytes of coded data.
  bytes.resize(scan + 2 + (bytes[scan + 2] << 8 | bytes[scan + 3]) + 8);
  // The cut also took the end-of-image marker, which the header check requires, so it is put back.
  bytes.insert(bytes.end(), {0xFF, 0xD9});
  PixelImage image;
  const bool decoded = MakePlatformJpegDecoder()->Decode(bytes, image);
#ifdef _WIN32
  if (decoded) {
    EXPECT_EQ(image.pixels.size(), kColourPicture.size());
  }
#else
  EXPECT_FALSE(decoded);
#endif
}

// Stands in for a platform decoder that would decode anything into the given picture.
class AnythingDecoder : public JpegDecoder {
 public:
  explicit AnythingDecoder(PixelImage picture) : picture_(std::move(picture)) {}
  int calls = 0;

 private:
  bool DecodeColour(std::span<const std::uint8_t>, const JpegFrame&, PixelImage& image) override {
    ++calls;
    image = picture_;
    return true;
  }
  PixelImage picture_;
};

TEST(JpegDecoderTest, FrameHeaderDecidesBeforeThePlatformDecoder) {
  AnythingDecoder decoder(PixelImage{5, 3, kColourPicture});
  PixelImage image;
  EXPECT_FALSE(decoder.Decode(ImageFixture("grey.jpg"), image));
  // No call means the grey file was refused on its header alone.
  EXPECT_EQ(decoder.calls, 0);
  EXPECT_TRUE(decoder.Decode(ImageFixture("colour.jpg"), image));
  EXPECT_EQ(image.pixels, kColourPicture);
}

TEST(JpegDecoderTest, PictureOfAnotherSizeThanTheFrameIsRefused) {
  // 3 x 5 holds the same 15 pixels as 5 x 3, so a check of the pixel count alone would miss the
  // mismatch.
  AnythingDecoder decoder(PixelImage{3, 5, kColourPicture});
  PixelImage image;
  EXPECT_FALSE(decoder.Decode(ImageFixture("colour.jpg"), image));
  EXPECT_TRUE(image.pixels.empty());
}

}  // namespace
}  // namespace quill::test
