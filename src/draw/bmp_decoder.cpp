/*
 * Decodes an uncompressed or bit-field BMP into top-down pixels, or reads just its size. Both
 * entry points check the signature and parse the header into a layout; decoding then checks
 * format, size limit, palette and the extent of the pixel data before it allocates the image. The
 * helpers that read 16 and 32 bits do no bounds checks, so lengths have to be tested before they
 * are called. A row reader built from the layout and palette then turns the stored rows into
 * colours.
 */
#include "draw/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "draw/image_limits.h"

namespace quill {

namespace {

constexpr std::uint32_t kRgb = 0;        // BI_RGB
constexpr std::uint32_t kBitFields = 3;  // BI_BITFIELDS
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;

std::uint32_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  // The top byte is made unsigned before the shift, because a value of 0x80 or more moved up 24
  // bits would not fit an int.
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

bool KnownHeaderSize(std::uint32_t size) {
  return size == kCoreHeaderSize || size == kInfoHeaderSize || size == 52 || size == 56 ||
         size == 108 || size == 124;
}

// A mask whose bits are one run (or none).
bool MaskIsOneRun(std::uint32_t mask) {
  // Zero is tested first, since its countr_zero is 32 and shifting by that is undefined. 0x7C00
  // shifts down to 0x1F, with 5 trailing ones and 5 bits set, and passes; 0x5 has 1 against 2 and
  // fails.
  return mask == 0 || std::countr_one(mask >> std::countr_zero(mask)) == std::popcount(mask);
}

// One colour channel of a 16- or 32-bit pixel: its bits widened to 8 by repeating them, so
// the largest value of any width is 255.
class Channel {
 public:
  Channel() = default;
  explicit Channel(std::uint32_t mask)
      : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), width_(std::popcount(mask)) {}

  std::uint32_t Of(std::uint32_t pixel) const {
    if (mask_ == 0) return 0;
    const std::uint32_t value = (pixel & mask_) >> shift_;
    if (width_ >= 8) return value >> (width_ - 8);
    // Copies of the value are laid from bit 7 downward until the 8 bits are full. With 5 bits, 16
    // gives 16 << 3 | 16 >> 2 = 132, and 31 gives 248 | 7 = 255.
    std::uint32_t wide = 0;
    for (int at = 8 - width_; at > -width_; at -= width_)
      wide |= at >= 0 ? value << at : value >> -at;
    return wide & 0xFF;
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  int width_ = 0;
};

struct BmpLayout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // always positive; topDown says which way the rows run
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t imageSize = 0;
  std::uint32_t coloursUsed = 0;
  std::size_t paletteStart = 0;
  std::size_t paletteEntrySize = 4;
  std::array<std::uint32_t, 3> masks{};  // red, green, blue
};

// The header's fields, or false when the header does not fit in the bytes or is of a kind
// we do not read.
bool ReadLayout(std::span<const std::uint8_t> bytes, BmpLayout& layout) {
  // The 4 bytes after the file header hold the next header's own size; once that is known, the
  // second length test covers the fixed fields read below.
  if (bytes.size() < kFileHeaderSize + 4) return false;
  const std::uint32_t headerSize = Read32(bytes, kFileHeaderSize);
  if (!KnownHeaderSize(headerSize) || bytes.size() < kFileHeaderSize + headerSize) return false;
  layout.paletteStart = kFileHeaderSize + headerSize;
  // This short header has unsigned 16-bit sizes and 3-byte palette entries, and its branch leaves
  // compression, image size and colours used at their defaults.
  if (headerSize == kCoreHeaderSize) {
    layout.width = Read16(bytes, 18);
    layout.height = Read16(bytes, 20);
    layout.bitCount = static_cast<int>(Read16(bytes, 24));
    layout.paletteEntrySize = 3;
    return true;
  }
  layout.width = static_cast<std::int32_t>(Read32(bytes, 18));
  const std::int64_t height = static_cast<std::int32_t>(Read32(bytes, 22));
  layout.topDown = height < 0;
  // Held in 64 bits, so even the lowest 32-bit height, -2147483648, can be negated.
  layout.height = height < 0 ? -height : height;
  layout.bitCount = static_cast<int>(Read16(bytes, 28));
  layout.compression = Read32(bytes, 30);
  layout.imageSize = Read32(bytes, 34);
  layout.coloursUsed = Read32(bytes, 46);
  if (layout.compression == kBitFields) {
    // A 40-byte header is followed by the three masks; the larger headers hold them.
    std::size_t masksAt = kFileHeaderSize + kInfoHeaderSize;
    // Byte 54 serves both cases: right after a 40-byte header, or inside a larger one. Only in the
    // first do the masks push the palette 12 bytes further.
    if (headerSize == kInfoHeaderSize) {
      if (bytes.size() < masksAt + 12) return false;
      layout.paletteStart += 12;
    }
    for (std::size_t i = 0; i < 3; ++i) layout.masks[i] = Read32(bytes, masksAt + 4 * i);
  } else if (layout.bitCount == 16) {
    layout.masks = {0x7C00, 0x03E0, 0x001F};
  } else {
    layout.masks = {0xFF0000, 0x00FF00, 0x0000FF};
  }
  return true;
}

bool ReadSignedLayout(std::span<const std::uint8_t> bytes, BmpLayout& layout) {
  return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M' && ReadLayout(bytes, layout);
}

bool FormatSupported(const BmpLayout& layout) {
  for (std::uint32_t mask : layout.masks)
    if (!MaskIsOneRun(mask)) return false;
  switch (layout.bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
      return layout.compression == kRgb;
    case 16:
    case 32:
      return layout.compression == kRgb || layout.compression == kBitFields;
    default:
      return false;
  }
}

bool ReadPalette(std::span<const std::uint8_t> bytes, const BmpLayout& layout,
                 std::vector<Colour>& palette) {
  if (layout.bitCount > 8) return true;
  // A depth of 4 allows 16 entries, and a count of 0 in the header means all of them. More than
  // the depth can index is refused.
  const std::uint32_t most = 1u << layout.bitCount;
  const std::uint32_t count = layout.coloursUsed ? layout.coloursUsed : most;
  if (count > most) return false;
  if (layout.paletteStart + std::uint64_t{count} * layout.paletteEntrySize > bytes.size())
    return false;
  palette.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = layout.paletteStart + i * layout.paletteEntrySize;
    // Entries are stored blue, green, red.
    palette[i] = MakeColour(bytes[at + 2], bytes[at + 1], bytes[at]);
  }
  return true;
}

// Turns the rows of one depth into pixels; an index beyond the palette shows black.
class RowReader {
 public:
  RowReader(const BmpLayout& layout, std::vector<Colour> palette)
      : bitCount_(layout.bitCount),
        palette_(std::move(palette)),
        channels_{Channel(layout.masks[0]), Channel(layout.masks[1]), Channel(layout.masks[2])} {}

  void Read(const std::uint8_t* row, int width, Colour* out) const {
    for (int x = 0; x < width; ++x) out[x] = Pixel(row, x);
  }

 private:
  Colour Indexed(std::uint32_t index) const {
    return index < palette_.size() ? palette_[index] : 0;
  }

  Colour Masked(std::uint32_t value) const {
    return MakeColour(static_cast<int>(channels_[0].Of(value)),
                      static_cast<int>(channels_[1].Of(value)),
                      static_cast<int>(channels_[2].Of(value)));
  }

  Colour Pixel(const std::uint8_t* row, int x) const {
    switch (bitCount_) {
      case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
        return Indexed((row[x >> 3] >> (7 - (x & 7))) & 1);
      case 4:
        return Indexed((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
      case 8:
        return Indexed(row[x]);
      case 16:
        return Masked(row[2 * x] | (row[2 * x + 1] << 8));
      case 24:
        return MakeColour(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
      default: {
        const std::uint8_t* p = row + 4 * x;
        return Masked(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
      }
    }
  }

  int bitCount_;
  std::vector<Colour> palette_;
  std::array<Channel, 3> channels_;
};

}  // namespace

// Checks neither depth nor palette nor the extent of the pixel data, so success here does not
// promise it from DecodeBmp.
bool ReadBmpSize(std::span<const std::uint8_t> bytes, std::int64_t& width, std::int64_t& height) {
  BmpLayout layout;
  if (!ReadSignedLayout(bytes, layout)) return false;
  width = layout.width;
  height = layout.height;
  return true;
}

bool DecodeBmp(std::span<const std::uint8_t> bytes, PixelImage& image) {
  image = PixelImage{};
  BmpLayout layout;
  if (!ReadSignedLayout(bytes, layout) || !FormatSupported(layout)) return false;
  // Comes before the allocations and before width and height are narrowed to int.
  if (!ImageSizeAllowed(layout.width, layout.height)) return false;
  std::vector<Colour> palette;
  if (!ReadPalette(bytes, layout, palette)) return false;
  const RowReader reader(layout, std::move(palette));

  // The rows as stored, each padded to four bytes. The header's image size says how many
  // bytes to take; rows it leaves out stay black, and more than the rows hold is not taken.
  const std::uint64_t stride =
      (layout.bitCount * static_cast<std::uint64_t>(layout.width) + 31) / 32 * 4;
  // For 5 pixels at 24 bits, 120 bits, the stride is (120 + 31) / 32 * 4 = 16 bytes, of which 15
  // hold colour.
  const std::uint64_t storage = stride * static_cast<std::uint64_t>(layout.height);
  const std::uint64_t wanted = layout.imageSize ? layout.imageSize : storage;
  const std::uint64_t taken = std::min(wanted, storage);
  const std::uint64_t offset = Read32(bytes, 10);
  // The offset is tested first, so the subtraction cannot wrap.
  if (offset > bytes.size() || taken > bytes.size() - offset) return false;

  std::span<const std::uint8_t> rows = bytes.subspan(offset, taken);
  // Must live as long as rows, which is pointed at it when the data falls short of the full
  // storage.
  std::vector<std::uint8_t> padded;
  if (taken < storage) {
    padded.assign(storage, 0);
    std::memcpy(padded.data(), rows.data(), taken);
    rows = padded;
  }

  const int width = static_cast<int>(layout.width);
  const int height = static_cast<int>(layout.height);
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int line = 0; line < height; ++line) {
    const int y = layout.topDown ? line : height - 1 - line;
    reader.Read(rows.data() + line * stride, width,
                &image.pixels[static_cast<std::size_t>(y) * width]);
  }
  return true;
}

}  // namespace quill
