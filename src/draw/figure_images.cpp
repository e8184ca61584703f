#include "draw/figure_images.h"

#include <string>

#include "draw/bmp_decoder.h"
#include "draw/image_limits.h"
#include "draw/jpeg_frame.h"
#include "names/file_names.h"

namespace quill {

namespace {

// "Face-NT" and the like are drawn opaque.
bool WantsTransparency(const std::string& name) {
  return name.size() <= 2 || LowerCase(name.substr(name.size() - 3)) != "-nt";
}

bool IsBmp(const std::vector<std::uint8_t>& raw) {
  return raw.size() >= 2 && raw[0] == 'B' && raw[1] == 'M';
}

bool DecodePicture(const std::vector<std::uint8_t>& raw, JpegDecoder& jpeg, PixelImage& image) {
  if (IsBmp(raw)) return DecodeBmp(raw, image);
  return jpeg.Decode(raw, image);
}

// The mask of the top-left pixel's colour; those pixels become black in the image, so the
// mask drawn with AND and then the image with OR leave the background showing through.
MaskImage TakeTransparentColour(PixelImage& image) {
  MaskImage mask{image.width, image.height, std::vector<std::uint8_t>(image.pixels.size(), 0)};
  const Colour transparent = image.pixels.front();
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    if (image.pixels[i] != transparent) continue;
    mask.bits[i] = 1;
    image.pixels[i] = 0;
  }
  return mask;
}

}  // namespace

void DecodeFigureBitmap(FigureBitmap& bitmap, BitmapMaker& maker, JpegDecoder& jpeg) {
  bitmap.image.reset();
  bitmap.mask.reset();
  bitmap.width = 0;
  bitmap.height = 0;
  PixelImage picture;
  if (!DecodePicture(bitmap.raw, jpeg, picture)) return;
  std::unique_ptr<DrawingObject> mask;
  if (WantsTransparency(bitmap.name)) {
    // A picture drawn without its mask would show black where it should be clear.
    mask = maker.MakeMask(TakeTransparentColour(picture));
    if (!mask) return;
  }
  std::unique_ptr<DrawingObject> image = maker.MakeImage(picture);
  if (!image) return;
  bitmap.image = std::move(image);
  bitmap.mask = std::move(mask);
  bitmap.width = picture.width;
  bitmap.height = picture.height;
}

std::int64_t ClaimedPixels(const FigureBitmap& bitmap) {
  std::int64_t width = 0, height = 0;
  if (IsBmp(bitmap.raw)) {
    if (!ReadBmpSize(bitmap.raw, width, height)) return 0;
  } else {
    JpegFrame frame;
    if (!ReadJpegFrame(bitmap.raw, frame)) return 0;
    width = frame.width;
    height = frame.height;
  }
  // A picture the decoder refuses anyway costs nothing.
  return ImageSizeAllowed(width, height) ? width * height : 0;
}

}  // namespace quill
