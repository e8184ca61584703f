/*
 * Turns a Body and its parts into one ordered JSON object, and that into a line of text.
 * BodyToJson walks the limbs, shapes, effects and bitmaps, with one helper for each kind of
 * element, and the helpers share ColourSpecToJson for colours. Strings of the model go through
 * ByteString first, because DumpJson throws on text that is not valid UTF-8. Keys keep the order
 * in which they are written here, so moving a line changes the output.
 */
#include "body_json.h"

namespace quill::tool {
namespace {

// The place of a name is its enumeration value, so these lists must stay in step with the
// enumerations.
const char* const kColourKindNames[] = {"ctNone", "ctDefault", "ctRGB", "ctBitmap", "ctEffect"};
const char* const kLimbKindNames[] = {"line", "arc", "spring", "circle"};

// A kind by name, or by its number when it lies outside the enumeration.
template <std::size_t N>
Json KindName(int value, const char* const (&names)[N]) {
  // For limbs, 2 gives "spring" while 7 gives the number 7, so a reader of the JSON must expect
  // either type.
  if (value >= 0 && value < static_cast<int>(N)) return names[value];
  return value;
}

Json Pair(const Point2& point) { return Json::array({point.x, point.y}); }

Json LimbToJson(const Limb& limb) {
  // The limb's kind is cast to int before it is looked up, so that a value outside the enumeration
  // still comes out as a number.
  return Json{{"firstChild", limb.firstChild},
              {"col", ColourSpecToJson(limb.col)},
              {"thickness", limb.thickness},
              {"root", limb.root},
              {"chan", limb.chan},
              {"band", limb.band},
              {"cum", limb.cum},
              {"cumSpeed", limb.cumSpeed},
              {"cumDir", limb.cumDir},
              {"anchor", limb.anchor},
              {"kind", KindName(static_cast<int>(limb.kind), kLimbKindNames)},
              {"negative", limb.negative},
              {"relative", limb.relative},
              {"a0", limb.a0},
              {"a1", limb.a1},
              {"a2", limb.a2},
              {"length", limb.length},
              {"lmin", limb.lmin},
              {"end", Pair(limb.end)},
              {"start", Pair(limb.start)},
              {"baseAngle", limb.baseAngle},
              {"angle", limb.angle},
              {"spanAngle", limb.spanAngle},
              {"frac", limb.frac}};
}

Json ShapeToJson(const Shape& shape) {
  // Made an array explicitly, so that a shape without points gives [] and not null.
  Json points = Json::array();
  for (const ShapePoint& point : shape.points) {
    points.push_back(Json{{"limb", point.limb}, {"arcroot", point.arcroot}});
  }
  return Json{{"isLimbs", shape.isLimbs},
              {"points", std::move(points)},
              {"lineColour", ColourSpecToJson(shape.lineColour)},
              {"lineThickness", shape.lineThickness},
              {"brushColour", ColourSpecToJson(shape.brushColour)},
              {"alternate", shape.alternate}};
}

Json EffectToJson(const Effect& effect) {
  Json keyframes = Json::array();
  for (const ColourSpec& keyframe : effect.keyframes)
    keyframes.push_back(ColourSpecToJson(keyframe));
  return Json{{"name", ByteString(effect.name)},
              {"keyframes", std::move(keyframes)},
              {"durations", effect.durations},
              {"chan", effect.chan},
              {"band", effect.band},
              {"negative", effect.negative},
              {"cum", effect.cum},
              {"cumSpeed", effect.cumSpeed},
              {"startDir", effect.startDir},
              {"startFrac", effect.startFrac}};
}

Json BitmapToJson(const FigureBitmap& bitmap) {
  // The pixels stay out of the JSON; only whether an image and a mask are there is told.
  return Json{{"name", ByteString(bitmap.name)},
              {"width", bitmap.width},
              {"height", bitmap.height},
              {"hasImage", bitmap.image != nullptr},
              {"hasMask", bitmap.mask != nullptr}};
}

}  // namespace

Json ByteString(const std::string& bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (unsigned char byte : bytes) {
    if (byte < 0x80) {
      utf8 += static_cast<char>(byte);
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

Json ColourSpecToJson(const ColourSpec& colour) {
  return Json{{"kind", KindName(colour.kind, kColourKindNames)},
              {"shownKind", KindName(colour.shownKind, kColourKindNames)},
              {"rgb", colour.rgb},
              {"fade", colour.fade},
              {"bitmapName", ByteString(colour.bitmapName)},
              {"bitmapIndex", colour.bitmapIndex},
              {"effectName", ByteString(colour.effectName)},
              {"effectIndex", colour.effectIndex},
              {"effectFrac", colour.effectFrac},
              {"effectDir", colour.effectDir}};
}

Json BodyToJson(const Body& body) {
  // The order of each array is that of the body's own list, so an index stored elsewhere in the
  // model, such as a point's limb, can be looked up directly in the output.
  Json limbs = Json::array();
  for (const Limb& limb : body.limbs) limbs.push_back(LimbToJson(limb));
  Json shapes = Json::array();
  for (const Shape& shape : body.shapes) shapes.push_back(ShapeToJson(shape));
  Json effects = Json::array();
  for (const Effect& effect : body.effects) effects.push_back(EffectToJson(effect));
  Json bitmaps = Json::array();
  for (const FigureBitmap& bitmap : body.bitmaps) bitmaps.push_back(BitmapToJson(bitmap));
  return Json{{"nlimbs", body.nlimbs},
              {"limbs", std::move(limbs)},
              {"children", body.children},
              {"shapes", std::move(shapes)},
              {"effects", std::move(effects)},
              {"bitmaps", std::move(bitmaps)},
              {"anchorOffset", Pair(body.anchorOffset)}};
}

std::string DumpJson(const Json& json) {
  // An indent of -1 keeps it all on one line. The strict handler throws on invalid UTF-8 instead
  // of replacing it, so a string that missed ByteString shows up at once.
  return json.dump(-1, ' ', /*ensure_ascii=*/true, Json::error_handler_t::strict);
}

}  // namespace quill::tool
