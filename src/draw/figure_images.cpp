#include "draw/figure_images.h"

#include <algorithm>
#include <map>
#include <string>

#include "body/error_report.h"
#include "draw/bmp_decoder.h"
#include "library/figure_names.h"

namespace quill {

namespace {

constexpr char kReportFile[] = "utils";

// "Face-NT" and the like are drawn opaque.
bool WantsTransparency(const std::string& name) {
  return name.size() <= 2 || LowerCase(name.substr(name.size() - 3)) != "-nt";
}

bool DecodePicture(const std::vector<std::uint8_t>& raw, JpegDecoder& jpeg, PixelImage& image) {
  if (raw.size() >= 2 && raw[0] == 'B' && raw[1] == 'M') return DecodeBmp(raw, image);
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

void ReportMissing(const char* expression, const std::string& name, unsigned line) {
  ReportError(kReportFile, expression, ("Couldn't find " + name).c_str(), line);
}

// Lower-cased names to indices; of two names that are equal once lower-cased, the first wins.
template <typename Item>
std::map<std::string, int> NameIndex(const std::vector<Item>& items) {
  std::map<std::string, int> index;
  for (std::size_t i = 0; i < items.size(); ++i)
    index.emplace(LowerCase(items[i].name), static_cast<int>(i));
  return index;
}

bool ShowsBitmap(const ColourSpec& colour) {
  return colour.kind == ctBitmap || colour.shownKind == ctBitmap;
}

void ResolveBitmap(ColourSpec& colour, const std::map<std::string, int>& bitmaps,
                   const char* expression, unsigned line) {
  colour.bitmapIndex = -1;
  if (!ShowsBitmap(colour)) return;
  const auto found = bitmaps.find(LowerCase(colour.bitmapName));
  if (found == bitmaps.end()) {
    ReportMissing(expression, colour.bitmapName, line);
    return;
  }
  colour.bitmapIndex = found->second;
}

void ResolveEffect(ColourSpec& colour, const Body& body,
                   const std::map<std::string, int>& effects) {
  colour.effectIndex = -1;
  const auto found = effects.find(LowerCase(colour.effectName));
  if (found == effects.end()) {
    ReportMissing("index!=emap.end()", colour.effectName, __LINE__);
    return;
  }
  const Effect& effect = body.effects[found->second];
  colour.effectIndex = found->second;
  colour.effectFrac = effect.startFrac;
  colour.effectDir = effect.startDir;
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

void ResolveBitmapNames(Body& body) {
  std::stable_sort(body.bitmaps.begin(), body.bitmaps.end(),
                   [](const FigureBitmap& a, const FigureBitmap& b) { return a.name < b.name; });
  const std::map<std::string, int> bitmaps = NameIndex(body.bitmaps);
  for (Shape& shape : body.shapes) {
    if (shape.isLimbs)
      shape.brushColour.bitmapIndex = -1;
    else
      ResolveBitmap(shape.brushColour, bitmaps, "", __LINE__);
  }
  for (Effect& effect : body.effects)
    for (ColourSpec& keyframe : effect.keyframes)
      ResolveBitmap(keyframe, bitmaps, "index!=bmpmap.end()", __LINE__);
}

void ResolveEffectNames(Body& body) {
  const std::map<std::string, int> effects = NameIndex(body.effects);
  for (Shape& shape : body.shapes) {
    shape.brushColour.effectIndex = -1;
    if (shape.isLimbs) continue;
    if (shape.brushColour.kind == ctEffect) ResolveEffect(shape.brushColour, body, effects);
    if (shape.lineColour.kind == ctEffect) ResolveEffect(shape.lineColour, body, effects);
  }
  for (Limb& limb : body.limbs) {
    limb.col.effectIndex = -1;
    if (limb.col.kind == ctEffect) ResolveEffect(limb.col, body, effects);
  }
}

}  // namespace quill
