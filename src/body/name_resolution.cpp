/*
 * Turns names into vector indices through temporary maps keyed by lower-cased name. A failed
 * look-up is reported and leaves the index at -1, and the remaining colours are still resolved.
 * The indices are positions, so reordering or erasing bitmaps or effects afterwards would make
 * them point at the wrong item.
 */
#include "body/name_resolution.h"

#include <algorithm>
#include <map>
#include <string>

#include "body/report_sites.h"
#include "names/file_names.h"

namespace quill {

namespace {

void ReportMissing(const ReportSite& site, const std::string& name) {
  ReportError(site, ("Couldn't find " + name).c_str());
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
                   const ReportSite& site) {
  colour.bitmapIndex = -1;
  if (!ShowsBitmap(colour)) return;
  const auto found = bitmaps.find(LowerCase(colour.bitmapName));
  if (found == bitmaps.end()) {
    ReportMissing(site, colour.bitmapName);
    return;
  }
  colour.bitmapIndex = found->second;
}

void ResolveEffect(ColourSpec& colour, const Body& body,
                   const std::map<std::string, int>& effects) {
  // Stays -1 when the name is missing; the pose update then finds no effect and shows the colour
  // as ctNone.
  colour.effectIndex = -1;
  const auto found = effects.find(LowerCase(colour.effectName));
  if (found == effects.end()) {
    ReportMissing(kMissingEffect, colour.effectName);
    return;
  }
  const Effect& effect = body.effects[found->second];
  colour.effectIndex = found->second;
  // Each colour gets its own copy of the starting state, so colours that share an effect start
  // alike but advance separately. Resolving again would restart them.
  colour.effectFrac = effect.startFrac;
  colour.effectDir = effect.startDir;
}

}  // namespace

void ResolveBitmapNames(Body& body) {
  // Must come before the index is built, since sorting moves the bitmaps. Byte order also decides
  // which of two names differing only in case wins: "A" sorts before "a", so both spellings find
  // "A".
  std::stable_sort(body.bitmaps.begin(), body.bitmaps.end(),
                   [](const FigureBitmap& a, const FigureBitmap& b) { return a.name < b.name; });
  const std::map<std::string, int> bitmaps = NameIndex(body.bitmaps);
  for (Shape& shape : body.shapes) {
    if (shape.isLimbs)
      shape.brushColour.bitmapIndex = -1;
    else
      ResolveBitmap(shape.brushColour, bitmaps, kMissingShapeBitmap);
  }
  for (Effect& effect : body.effects)
    for (ColourSpec& keyframe : effect.keyframes)
      ResolveBitmap(keyframe, bitmaps, kMissingKeyframeBitmap);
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
