/*
 * Checks how the bitmap and effect names in a body are turned into indices. Helpers build colours
 * whose index starts at a stale 7, the tests place them in shapes, keyframes or limbs, and one
 * call to ResolveBitmapNames or ResolveEffectNames rewrites them. The tests then read the indices
 * back and compare the captured reports, which stay empty when the wanted names exist. The bitmap
 * pass also sorts body.bitmaps, while effects keep their order and hand their starting fraction
 * and direction to the colours that find them.
 */
#include "body/name_resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "body/error_report.h"

namespace quill::test {
namespace {

class NameResolutionTest : public testing::Test {
 protected:
  // Stands before reports because members are initialised in order of declaration and that
  // reference binds to a field inside this object.
  ReportList captured;
  std::vector<std::string>& reports = captured.reports;
};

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

// Capitals come first in byte order, so A, Face, a and b get indices 0 to 3. An ctRGB colour and a
// colour of the "limbs" shape both lose the stale 7 and end at -1, although a bitmap of their name
// exists.
TEST_F(NameResolutionTest, BitmapsSortInByteOrderAndLookUpWithoutCase) {
  Body body;
  for (const char* name : {"b", "Face", "A", "a"}) body.bitmaps.push_back(Named(name));
  ColourSpec shownOnly = BitmapColour("b", ctEffect);
  // With kind ctEffect, this colour qualifies through shownKind alone, and still gets index 3.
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
  EXPECT_EQ(sorted, (std::vector<std::string>{"A", "Face", "a", "b"}));
  std::vector<int> fills;
  for (const Shape& shape : body.shapes) fills.push_back(shape.brushColour.bitmapIndex);
  // "a" finds "A", the first of the two that are equal once lower-cased.
  EXPECT_EQ(fills, (std::vector<int>{0, 1, 1, 3, -1, -1}));
  EXPECT_EQ(body.effects[0].keyframes[0].bitmapIndex, 3);
  EXPECT_EQ(body.effects[0].keyframes[1].bitmapIndex, -1);
  EXPECT_TRUE(reports.empty());
}

TEST_F(NameResolutionTest, MissingBitmapIsReportedAndKeepsNoIndex) {
  Body body;
  body.bitmaps.push_back(Named("face"));
  body.shapes = {FilledWith(BitmapColour("Ghost"))};
  Effect effect;
  effect.keyframes = {BitmapColour("spook")};
  body.effects = {effect};

  ResolveBitmapNames(body);

  EXPECT_EQ(body.shapes[0].brushColour.bitmapIndex, -1);
  EXPECT_EQ(body.effects[0].keyframes[0].bitmapIndex, -1);
  // Shapes are looked up before effect keyframes, so Ghost is reported first. The size is asserted
  // because the lines below index the list.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], "Couldn't find Ghost '' - utils:114");
  EXPECT_EQ(reports[1], "Couldn't find spook 'index!=bmpmap.end()' - utils:118");
}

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

TEST_F(NameResolutionTest, EffectColoursStartWhereTheirEffectStarts) {
  Body body;
  body.effects = {NamedEffect("Pulse", 0.5, 0), NamedEffect("Glow", 0.1, 1),
                  NamedEffect("glow", 0.7, -1)};
  Shape outlined = FilledWith(EffectColour("pulse"));
  outlined.lineColour = EffectColour("GLOW");
  body.shapes = {outlined, FilledWith(EffectColour("glow"), true)};
  body.limbs[0].col = EffectColour("glow", 0.2, 0);
  Limb plain;
  // A colour that is not an effect must lose its stale index too.
  plain.col.effectIndex = 7;
  body.limbs.push_back(plain);
  body.nlimbs = 2;

  ResolveEffectNames(body);

  const ColourSpec& limb = body.limbs[0].col;
  EXPECT_EQ(limb.effectIndex, 1);
  EXPECT_DOUBLE_EQ(limb.effectFrac, 0.1);
  EXPECT_EQ(limb.effectDir, 1);
  EXPECT_EQ(body.limbs[1].col.effectIndex, -1);
  EXPECT_EQ(body.shapes[0].brushColour.effectIndex, 0);
  EXPECT_DOUBLE_EQ(body.shapes[0].brushColour.effectFrac, 0.5);
  EXPECT_EQ(body.shapes[0].lineColour.effectIndex, 1);
  EXPECT_EQ(body.shapes[0].lineColour.effectDir, 1);
  EXPECT_EQ(body.shapes[1].brushColour.effectIndex, -1);
  EXPECT_DOUBLE_EQ(body.shapes[1].brushColour.effectFrac, 0.2);
  EXPECT_TRUE(reports.empty());
}

TEST_F(NameResolutionTest, MissingEffectIsReportedAndTheColourKeepsItsOwnStart) {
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
  ASSERT_EQ(reports.size(), 2u);
  // Shapes are resolved before limbs, hence "gone" ahead of "Fade".
  EXPECT_EQ(reports[0], "Couldn't find gone 'index!=emap.end()' - utils:74");
  EXPECT_EQ(reports[1], "Couldn't find Fade 'index!=emap.end()' - utils:74");
}

}  // namespace
}  // namespace quill::test
