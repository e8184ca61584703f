/*
 * Checks the text language for colours and effects. ParseColourSpec reads type, rgb, fade, effect
 * and cbmp items into a ColourSpec, while ParseEffect turns a "name=freq(...)" line into an Effect
 * with parallel lists of keyframes and durations. Both read names stored with every character
 * doubled by a filler, which DecodeName strips. Many tests parse twice into the same object, so
 * they also show which fields a new parse resets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "body/colour_spec.h"
#include "body/error_report.h"

namespace quill {
namespace {

// Catches the reports of unknown kind names.
class ColourLanguage : public ::testing::Test {
 protected:
  // Must stay declared before reports_, which binds to a member of it: members are initialised in
  // declaration order. GoogleTest builds a new fixture for each test, so no reports carry over.
  ReportList captured_;
  std::vector<std::string>& reports_ = captured_.reports;
};

TEST_F(ColourLanguage, ColourSpecWithTypeAndRgb) {
  ColourSpec cs;
  cs.bitmapName = "old";
  cs.effectName = "old";
  cs.fade = true;
  cs.bitmapIndex = 3;
  cs.effectIndex = 2;
  ParseColourSpec(cs, "type(ctRGB,ctRGB,ctRGB)rgb(255,0,0)");
  EXPECT_EQ(cs.kind, ctRGB);
  EXPECT_EQ(cs.shownKind, ctRGB);
  // Red sits in the lowest byte, so rgb(255,0,0) is 0x0000FF and not 0xFF0000.
  EXPECT_EQ(cs.rgb, 0x0000FFu);
  EXPECT_FALSE(cs.fade);
  EXPECT_EQ(cs.bitmapName, "");
  EXPECT_EQ(cs.effectName, "");
  EXPECT_EQ(cs.effectFrac, 0.4);
  EXPECT_EQ(cs.effectDir, 0);
  EXPECT_EQ(cs.bitmapIndex, 3) << "indices are resolved later, not here";
  EXPECT_EQ(cs.effectIndex, 2);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(ColourLanguage, ItemsLeftOutTakeTheirDefaults) {
  ColourSpec cs;
  cs.kind = ctRGB;
  cs.effectFrac = 0.9;
  ParseColourSpec(cs, "rgb(10,20,30)");
  EXPECT_EQ(cs.kind, ctNone);
  EXPECT_EQ(cs.shownKind, ctNone);
  EXPECT_EQ(cs.rgb, MakeColour(10, 20, 30));
  EXPECT_EQ(cs.effectFrac, 0.4);

  ParseColourSpec(cs, "");
  EXPECT_EQ(cs.rgb, 0x808080u);
  // Components that cannot be read keep the default grey.
  ParseColourSpec(cs, "rgb(-1,x)");
  // The -1 is readable and comes out as 255, while x and the absent third component each keep 128.
  EXPECT_EQ(cs.rgb, MakeColour(255, 128, 128));
}

TEST_F(ColourLanguage, TypeNames) {
  struct Case {
    const char* text;
    ColourKind kind;
    ColourKind shownKind;
    std::size_t reports;
  };
  // The first name sets kind and the third sets shownKind. The middle name is stored in neither
  // but is still looked up, which is why the row with spaces counts two reports while only
  // shownKind falls back to ctDefault.
  const Case cases[] = {
      {"type(ctBitmap,ctNone,ctEffect)", ctBitmap, ctEffect, 0},
      {"type(ctDefault,ctNone,ctNone)", ctDefault, ctNone, 0},
      // A space before a name makes it unknown; each unknown name is reported once.
      {"type(ctRGB, ctRGB, ctRGB)", ctRGB, ctDefault, 2},
      {"type(ctrgb,ctRGB,ctRGB)", ctDefault, ctRGB, 1},
      // Without separators the same text is taken for all three names.
      {"type(ctEffect", ctEffect, ctEffect, 0},
      // A name ended by ")" leaves empty, unknown names for the rest.
      {"type(ctNone)", ctNone, ctDefault, 2},
      // Commas do not end the third name.
      {"type(ctRGB,ctRGB,ctRGB,x)", ctRGB, ctDefault, 1},
  };
  for (const Case& c : cases) {
    reports_.clear();
    ColourSpec cs;
    ParseColourSpec(cs, c.text);
    EXPECT_EQ(cs.kind, c.kind) << c.text;
    EXPECT_EQ(cs.shownKind, c.shownKind) << c.text;
    EXPECT_EQ(reports_.size(), c.reports) << c.text;
  }
}

TEST_F(ColourLanguage, UnknownKindNameIsReportedAsDefault) {
  EXPECT_EQ(ColourKindFromName("ctEffect"), ctEffect);
  EXPECT_EQ(ColourKindFromName("ctNone"), ctNone);
  EXPECT_TRUE(reports_.empty());
  EXPECT_EQ(ColourKindFromName("CTRGB"), ctDefault);
  ASSERT_EQ(reports_.size(), 1u);
  // The report does not quote the rejected name. The empty quotes are where the failed condition
  // would be printed.
  EXPECT_EQ(reports_[0], "unrecognised ct '' - body:182");
}

TEST_F(ColourLanguage, FadeBitmapAndEffect) {
  ColourSpec cs;
  // The effect name is the 1st, 3rd, 5th and 7th characters of gxlxooww, giving glow; the skipped
  // ones need not repeat their neighbours.
  ParseColourSpec(cs,
                  "type(ctEffect,ctEffect,ctEffect)fade()effect(0.25,gxlxooww)cbmp(ffaaccee..bb)");
  EXPECT_TRUE(cs.fade);
  EXPECT_EQ(cs.effectFrac, 0.25);
  EXPECT_EQ(cs.effectName, "glow");
  EXPECT_EQ(cs.effectDir, 0);
  EXPECT_EQ(cs.bitmapName, "face.b");

  ParseColourSpec(cs, "effect(x)");
  EXPECT_EQ(cs.effectFrac, 0.4) << "an unreadable fraction keeps the preset";
  EXPECT_EQ(cs.effectName, "") << "no comma before the )";
  // With no closing bracket the name runs to the end of the text, so nnaa still decodes to na.
  ParseColourSpec(cs, "effect(0.5,nnaa");
  EXPECT_EQ(cs.effectFrac, 0.5);
  EXPECT_EQ(cs.effectName, "na");
}

TEST(DecodeName, KeepsEveryOtherCharacter) {
  EXPECT_EQ(DecodeName("ffaaccee..bb"), "face.b");
  // Characters are taken in pairs and the first of each is kept: ab and cd give ac, and the
  // unpaired e is dropped. A single character therefore gives nothing.
  EXPECT_EQ(DecodeName("abcde"), "ac");
  EXPECT_EQ(DecodeName("a"), "");
  EXPECT_EQ(DecodeName(""), "");
}

TEST(ParseEffect, FullLine) {
  // The six freq numbers fill chan, band, negative, cum, cumSpeed and startFrac in that order, and
  // the second bracket gives startDir. Each keyframe begins with its duration; rgb then has a fade
  // flag before its three components.
  Effect e;
  ParseEffect(
      e, "glow=freq(1,2,1,1,0.5,0.2)(-1) rgb(0.5,1,255,0,0) none(0.25) bmp(0.25,ffaaccee)\r\n");
  EXPECT_EQ(e.name, "glow");
  EXPECT_EQ(e.chan, 1);
  EXPECT_EQ(e.band, 2);
  EXPECT_TRUE(e.negative);
  EXPECT_TRUE(e.cum);
  EXPECT_EQ(e.cumSpeed, 0.5);
  EXPECT_EQ(e.startFrac, 0.2);
  EXPECT_EQ(e.startDir, -1);
  ASSERT_EQ(e.keyframes.size(), 3u);
  EXPECT_EQ(e.durations, (std::vector<double>{0.5, 0.25, 0.25}));
  EXPECT_EQ(e.keyframes[0].kind, ctRGB);
  EXPECT_TRUE(e.keyframes[0].fade);
  EXPECT_EQ(e.keyframes[0].rgb, 0x0000FFu);
  EXPECT_EQ(e.keyframes[1].kind, ctNone);
  EXPECT_EQ(e.keyframes[2].kind, ctBitmap);
  EXPECT_EQ(e.keyframes[2].bitmapName, "face");
  EXPECT_EQ(e.keyframes[2].bitmapIndex, -1);
}

TEST(ParseEffect, MissingParts) {
  Effect e;
  e.name = "stale";
  e.keyframes.resize(2);
  ParseEffect(e, "no equals sign freq(1,1,0,0,1,0)(0) rgb(1,0,1,2,3)");
  EXPECT_EQ(e.name, "");
  EXPECT_TRUE(e.keyframes.empty());
  EXPECT_EQ(e.band, 1);
  // This 0.3 does not come from the text, whose sixth freq number is 0. A line without an equals
  // sign ends with a different startFrac from one without freq, which gives 0.1 below.
  EXPECT_EQ(e.startFrac, 0.3);

  ParseEffect(e, " name =rgb(1,0,1,2,3)");
  EXPECT_EQ(e.name, " name ") << "the name is kept exactly as written";
  EXPECT_EQ(e.band, 0);
  EXPECT_EQ(e.startFrac, 0.1);
  EXPECT_TRUE(e.keyframes.empty()) << "without freq there are no keyframes";

  ParseEffect(e, "x=freq(2,3,0,1,0.7,0.6) none(0.5)");
  EXPECT_EQ(e.startDir, 0) << "six numbers leave the direction";
  EXPECT_EQ(e.startFrac, 0.6);
  EXPECT_TRUE(e.cum);

  // Unreadable keyframe numbers: duration 0, grey components; a bmp without comma has no name.
  ParseEffect(e, "x=freq(0,0,0,0,1,0)(0) rgb(z) bmp(0.5)\r\nnone(1)");
  ASSERT_EQ(e.keyframes.size(), 2u) << "the value ends at its line break";
  EXPECT_EQ(e.durations, (std::vector<double>{0, 0.5}));
  EXPECT_EQ(e.keyframes[0].rgb, 0x808080u);
  EXPECT_FALSE(e.keyframes[0].fade);
  EXPECT_EQ(e.keyframes[1].bitmapName, "");
}

TEST(ParseEffect, FreqInsideTheNameIsTheFreq) {
  Effect e;
  // The first freq in the line is the one in the name, and "none=" follows it instead of numbers,
  // so the 1 in the real freq never reaches chan. The none in the name then counts as a keyframe
  // ahead of the rgb one.
  ParseEffect(e, "freqnone=freq(1,1,0,0,1,0)(0) rgb(1,0,1,2,3)");
  EXPECT_EQ(e.name, "freqnone");
  EXPECT_EQ(e.chan, 0) << "nothing readable follows the name's freq";
  ASSERT_EQ(e.keyframes.size(), 2u) << "the keyframe search starts inside the name";
  EXPECT_EQ(e.keyframes[0].kind, ctNone);
  EXPECT_EQ(e.keyframes[1].kind, ctRGB);
}

TEST(ParseEffect, KeyframesFoundInTextOrder) {
  Effect e;
  // The durations 1 to 4 act as position marks: grouping the keyframes by kind would put the two
  // rgb entries, 2 and 4, side by side.
  ParseEffect(e, "e=freq(0,0,0,0,1,0)(0) bmp(1,aa) rgb(2,0,1,1,1) none(3) rgb(4,0,2,2,2)");
  ASSERT_EQ(e.keyframes.size(), 4u);
  EXPECT_EQ(e.durations, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(e.keyframes[0].kind, ctBitmap);
  EXPECT_EQ(e.keyframes[3].rgb, MakeColour(2, 2, 2));
}

}  // namespace
}  // namespace quill
