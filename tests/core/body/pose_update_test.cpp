/*
 * Tests how a body's moving parts advance with the music and which colour they then show.
 * UpdateFractions takes the music values and a time step and moves the fraction of limbs and of
 * effect colours, either setting it from the music or adding to it and folding the result back
 * into 0..1. FindKeyframe maps such a fraction to a keyframe of an effect, and EvaluateColour uses
 * that to fill in the shown kind, the rgb and the bitmap index. Helpers build limbs, effects and
 * colours with indices already set, so no names are looked up here.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "body/pose.h"
#include "pose_fixture.h"

namespace quill {
namespace {

using test::PoseTest;
using test::Rgb;
using test::SetLimbs;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every value 0.5 unless the case says otherwise, so a read of the wrong index shows.
MusicValues Music(const std::vector<std::pair<int, double>>& values) {
  // The cases below show the layout: values 0 to 5 are the left bands, 6 to 11 the right bands, 12
  // the loudness and 13 the stereo difference. Right band 3 is therefore index 9. The index is not
  // checked here, so a case must name one that exists.
  MusicValues music;
  for (double& v : music.values) v = 0.5;
  for (const auto& [index, v] : values) music.values[index] = v;
  return music;
}

// A limb whose fraction is set straight from the music. The frac given here matters just where the
// update keeps it, as on channel 4, or where a case must show that it was overwritten.
Limb Driven(int chan, int band, double frac = 0) {
  Limb limb;
  limb.chan = chan;
  limb.band = band;
  limb.frac = frac;
  return limb;
}

// A limb that adds to its fraction at each update. A speed of 0 or more is multiplied by the music
// value, and a negative one is a constant speed of that size. Direction 0 wraps at the ends of
// 0..1, while any other value bounces, upwards if positive and downwards if negative.
Limb Cumulative(int chan, int band, double speed, double frac, int dir = 0, bool negative = false) {
  Limb limb = Driven(chan, band, frac);
  limb.cum = true;
  limb.cumSpeed = speed;
  limb.cumDir = dir;
  limb.negative = negative;
  return limb;
}

Limb Negative(Limb limb) {
  limb.negative = true;
  return limb;
}

// One row of the table: the limb before the update, the music values that differ from 0.5, the
// time step in hundredths, and the fraction and direction expected afterwards. The text in what
// names the row when a check fails.
struct FractionCase {
  const char* what;
  Limb limb;
  std::vector<std::pair<int, double>> music;
  double dt;
  double frac;
  int dir;
};

class LimbFraction : public PoseTest, public ::testing::WithParamInterface<FractionCase> {};

TEST_P(LimbFraction, MovesOneStep) {
  const FractionCase& c = GetParam();
  Body body;
  // The limb under test goes second, behind a plain limb 0, so results are read from index 1.
  SetLimbs(body, {Limb{}, c.limb});
  UpdateFractions(body, Music(c.music), c.dt);
  EXPECT_NEAR(body.limbs[1].frac, c.frac, 1e-12) << c.what;
  EXPECT_EQ(body.limbs[1].cumDir, c.dir) << c.what;
}

// A cumulative step is speed x music x dt / 100. "Wraps past 1" adds 2 x 0.5 x 10 / 100 = 0.1 to
// 0.95, and 1.05 wraps to 0.05. Balance is half of right minus left, (0.6 - 0.2) / 2 = 0.2: a
// direct limb adds 0.5 and gets 0.7, while a cumulative one moves by 0.2 x 10 / 100 to 0.52. "Two
// bounces" goes from 0.25 to 2.75, then -0.75, then 0.75, and its direction turns twice, back to
// 1.
INSTANTIATE_TEST_SUITE_P(
    Table, LimbFraction,
    ::testing::Values(
        FractionCase{"left band 2", Driven(0, 2), {{2, 0.25}}, 1, 0.25, 0},
        FractionCase{"negative inverts", Negative(Driven(0, 2)), {{2, 0.25}}, 1, 0.75, 0},
        FractionCase{"right band 3", Driven(1, 3), {{9, 0.125}}, 1, 0.125, 0},
        FractionCase{"balance, right minus left", Driven(2, 1), {{1, 0.2}, {7, 0.6}}, 1, 0.7, 0},
        FractionCase{"cumulative balance has no offset",
                     Cumulative(2, 1, 1, 0.5),
                     {{1, 0.2}, {7, 0.6}},
                     10,
                     0.52,
                     0},
        FractionCase{"loudness", Driven(3, 0), {{12, 0.375}}, 1, 0.375, 0},
        FractionCase{"stereo difference", Driven(3, 1), {{13, 0.625}}, 1, 0.625, 0},
        FractionCase{
            "band 7 of the right channel is value 13", Driven(1, 7), {{13, 0.625}}, 1, 0.625, 0},
        FractionCase{"channel below 0 is silence", Driven(-3, 0, 0.4), {}, 1, 0, 0},
        FractionCase{"channel below 0, negative", Negative(Driven(-3, 0, 0.4)), {}, 1, 1, 0},
        FractionCase{"channel 4 keeps frac", Driven(4, 0, 1.25), {}, 100, 1.25, 0},
        FractionCase{"channel 4 cumulative at constant speed keeps frac",
                     Cumulative(4, 1, -2, 1.25, 1),
                     {},
                     100,
                     1.25,
                     1},
        FractionCase{"channel above 4 keeps frac", Cumulative(9, 0, 1, 0.4), {}, 100, 0.4, 0},
        FractionCase{"index past the values is silence", Driven(0, 14, 0.4), {}, 1, 0, 0},
        FractionCase{"negative band is silence", Driven(0, -1, 0.4), {}, 1, 0, 0},
        FractionCase{"loudness band 2 is past the values", Driven(3, 2, 0.4), {}, 1, 0, 0},
        FractionCase{"huge band does not overflow", Driven(1, INT_MAX, 0.4), {}, 1, 0, 0},
        FractionCase{"balance of missing bands is even", Driven(2, INT_MAX, 0.4), {}, 1, 0.5, 0},
        // Cumulative, wrapping.
        FractionCase{"wraps past 1", Cumulative(0, 0, 2, 0.95), {}, 10, 0.05, 0},
        FractionCase{"wraps below 0", Cumulative(0, 0, 2, 0.05, 0, true), {}, 10, 0.95, 0},
        FractionCase{"exactly 1 stays 1", Cumulative(0, 0, 1, 0.75), {{0, 0.25}}, 100, 1.0, 0},
        FractionCase{
            "exactly 0 stays 0", Cumulative(0, 0, 1, 0.25, 0, true), {{0, 0.25}}, 100, 0.0, 0},
        FractionCase{"wraps several times", Cumulative(0, 0, 1, 0.5), {}, 450, 0.75, 0},
        FractionCase{"no time, no move", Cumulative(0, 0, 1, 0.3), {}, 0, 0.3, 0},
        // Cumulative, bouncing.
        FractionCase{"bounces off 1", Cumulative(0, 0, 2, 0.95, 1), {}, 10, 0.95, -1},
        FractionCase{"moving down bounces off 0", Cumulative(0, 0, 2, 0.05, -1), {}, 10, 0.05, 1},
        FractionCase{
            "negative moving down goes up", Cumulative(0, 0, 1, 0.75, -1, true), {}, 100, 0.75, 1},
        FractionCase{"INT_MIN is down", Cumulative(0, 0, 2, 0.05, INT_MIN), {}, 10, 0.05, 1},
        FractionCase{"two bounces in one step", Cumulative(0, 0, 1, 0.25, 1), {}, 500, 0.75, 1},
        // Constant speed: 2 x 5 hundredths = 0.1 whatever the music.
        FractionCase{"constant speed", Cumulative(0, 0, -2, 0.5), {{0, 0.9}}, 5, 0.6, 0},
        FractionCase{"constant speed in silence", Cumulative(0, 0, -2, 0.5), {{0, 0}}, 5, 0.6, 0},
        FractionCase{"constant speed, negative", Cumulative(0, 0, -2, 0.5, 0, true), {}, 5, 0.4, 0},
        FractionCase{"constant speed, moving down", Cumulative(0, 0, -2, 0.5, -1), {}, 5, 0.4, -1},
        // Odd values never leave a fraction that is not a number.
        FractionCase{"NaN fraction", Cumulative(0, 0, 1, kNaN), {}, 1, 0, 0},
        FractionCase{"infinite speed", Cumulative(0, 0, kInf, 0.5), {}, 1, 0, 0},
        FractionCase{"NaN music", Driven(0, 0, 0.5), {{0, kNaN}}, 1, 0, 0}));

// The direction must last between updates. The first step reaches 1.05 and folds to 0.95 heading
// down, so the second subtracts 0.1 and gives 0.85 instead of bouncing again.
TEST_F(PoseTest, BounceTurnsTheMusicAround) {
  Body body;
  SetLimbs(body, {Limb{}, Cumulative(0, 0, 2, 0.95, 1)});
  const MusicValues music = Music({});
  UpdateFractions(body, music, 10);
  UpdateFractions(body, music, 10);
  EXPECT_NEAR(body.limbs[1].frac, 0.85, 1e-12);
  EXPECT_EQ(body.limbs[1].cumDir, -1);
}

// A speed or step far beyond the figure's square must neither hang the folding loops nor
// leave the fraction outside 0..1.
TEST_F(PoseTest, HugeStepsFoldIntoRange) {
  Body body;
  // At 1e300 subtracting 1 leaves a double unchanged, so a plain loop would not end. The last limb
  // moves by 1e17 x 0.5 x 7 / 100 = 3.5e15, where single steps still count but would take far too
  // long.
  SetLimbs(body, {Limb{}, Cumulative(0, 0, 1e300, 0.5), Cumulative(0, 0, 1e300, 0.5, 1),
                  Cumulative(0, 0, -1e300, 0.5, -1), Cumulative(0, 0, 1e17, 0.5, 1)});
  UpdateFractions(body, Music({}), 7);
  for (int i = 1; i < 5; ++i) {
    EXPECT_GE(body.limbs[i].frac, 0) << i;
    EXPECT_LE(body.limbs[i].frac, 1) << i;
  }
}

// The folding loops as written, run in full: exact for every value used with them here.
double LoopWrap(double f) {
  while (f < 0) f += 1;
  while (f > 1) f -= 1;
  return f;
}

// Reflects at whichever end was passed and turns the direction once per reflection: 2.75 becomes
// -0.75 and then 0.75, two turns. The comparisons are strict, so exactly 0 or 1 ends the loop.
// Both arguments are changed in place.
void LoopBounce(double& f, int& d) {
  for (;;) {
    if (f > 1) {
      f = 2 - f;
    } else if (f < 0) {
      f = -f;
    } else {
      return;
    }
    // A turn reduces the direction to 1 or -1, so a starting 5 becomes -1 and not -5.
    d = d > 0 ? -1 : 1;
  }
}

// Far from 0..1 the fraction is folded in one step, which must end exactly where the loops
// end: whole numbers, even and odd, on either side of 0, and the turns of a bounce.
TEST_F(PoseTest, FoldingAFarFractionEndsWhereTheLoopsEnd) {
  const double far[] = {16.5,     17,      18,       21,          22,         -17,  -18,
                        -16.75,   17.25,   -17.25,   18.75,       -21.5,      33.0, 1048576,
                        -1048576, 1048577, -1048577, 1048577.375, 4.5e6 + 0.1};
  for (double start : far) {
    // Direction 0 selects the wrap and the others the bounce. The 5 checks that the sign of a
    // direction counts and not its size.
    for (int dir : {0, 1, -1, 5}) {
      SCOPED_TRACE(testing::Message() << "from " << start << " in direction " << dir);
      Body body;
      // Speed 0 moves nothing, so the update only folds the fraction from the file.
      SetLimbs(body, {Limb{}, Cumulative(0, 0, 0, start, dir)});
      UpdateFractions(body, Music({}), 1);
      double f = start;
      int d = dir;
      if (dir == 0) {
        f = LoopWrap(f);
      } else {
        LoopBounce(f, d);
      }
      // Exact equality is meant here: the loop's steps lose no bits for these values, so folding
      // in one step has no excuse for a rounding difference.
      EXPECT_EQ(body.limbs[1].frac, f);
      // Needed beside the equality check, because -0.0 compares equal to 0.0 and would pass it.
      EXPECT_FALSE(std::signbit(body.limbs[1].frac));
      EXPECT_EQ(body.limbs[1].cumDir, d);
    }
  }
  // Beyond 2^53 every number is even and whole: the loops, with exact steps, end at 1 for a
  // wrap and at 0 for a bounce after an odd number of turns (one more from below 0).
  struct Huge {
    double start;
    int dir;
    double frac;
    int endDir;
  };
  // A small even number shows the pattern. Bouncing 4 goes to -2, 2 and 0, three turns, so
  // direction 1 ends as -1. Bouncing -4 first goes to 4, which makes four turns and leaves the
  // direction's sign as it was. Wrapping 4 stops at 1, since 1 is not above 1, and wrapping -4
  // stops at 0.
  const Huge huge[] = {{1e300, 0, 1, 0},  {-1e300, 0, 0, 0},  {1e300, 1, 0, -1},
                       {1e300, -1, 0, 1}, {-1e300, 1, 0, 1},  {-1e300, -3, 0, -1},
                       {0x1p53, 0, 1, 0}, {0x1p53, 1, 0, -1}, {-0x1p60, 0, 0, 0}};
  for (const Huge& h : huge) {
    SCOPED_TRACE(testing::Message() << "from " << h.start << " in direction " << h.dir);
    Body body;
    SetLimbs(body, {Limb{}, Cumulative(0, 0, 0, h.start, h.dir)});
    UpdateFractions(body, Music({}), 1);
    EXPECT_EQ(body.limbs[1].frac, h.frac);
    EXPECT_EQ(body.limbs[1].cumDir, h.endDir);
  }
}

// By default the effect has one keyframe lasting the whole range, enough for tests that look at
// movement alone. It is not cumulative unless the caller sets that afterwards.
Effect MakeEffect(int chan, int band, std::vector<ColourSpec> keyframes = {Rgb(1, 2, 3)},
                  std::vector<double> durations = {1}) {
  Effect effect;
  effect.name = "e";
  effect.chan = chan;
  effect.band = band;
  effect.keyframes = std::move(keyframes);
  effect.durations = std::move(durations);
  return effect;
}

// Sets the index directly, as if the name had been found. It may be -1 or past the end of
// body.effects, which several tests use for an effect that does not exist. The shown kind keeps
// its default until the colour is evaluated.
ColourSpec UsesEffect(int index, double frac = 0, int dir = 0) {
  ColourSpec cs;
  cs.kind = ctEffect;
  cs.effectIndex = index;
  cs.effectFrac = frac;
  cs.effectDir = dir;
  return cs;
}

TEST_F(PoseTest, EffectsHearTheBalanceTheOtherWay) {
  Body body;
  Limb limb = Driven(2, 1);
  limb.col = UsesEffect(0);
  SetLimbs(body, {Limb{}, limb});
  body.effects = {MakeEffect(2, 1)};
  UpdateFractions(body, Music({{1, 0.2}, {7, 0.6}}), 1);
  EXPECT_NEAR(body.limbs[1].frac, 0.7, 1e-12);
  EXPECT_NEAR(body.limbs[1].col.effectFrac, 0.3, 1e-12);
  EXPECT_TRUE(reports.empty());
}

// Every limb colour and both colours of every shape, the "limbs" pseudo-shape included,
// move with their own direction; colours that show no effect stay as they are.
TEST_F(PoseTest, EveryEffectColourMovesOnItsOwn) {
  Body body;
  Effect bouncing = MakeEffect(0, 0);
  bouncing.cum = true;
  bouncing.cumSpeed = 2;
  body.effects = {bouncing};
  Limb limb;
  limb.col = UsesEffect(0, 0.95, 1);
  SetLimbs(body, {Limb{}, limb});
  // Set after SetLimbs, which replaces the whole limb list and would discard it. The step is 2 x
  // 0.5 x 10 / 100 = 0.1 for all these colours, so this one falls from 0.5 to 0.4 while limb 1
  // bounces at the top.
  body.limbs[0].col = UsesEffect(0, 0.5, -1);
  Shape limbs;
  limbs.isLimbs = true;
  limbs.brushColour = UsesEffect(0, 0.2);
  limbs.lineColour = UsesEffect(0, 0.3, 1);
  Shape outline;
  outline.brushColour = Rgb(0, 0, 0);
  // The index points at a real effect although the kind is ctRGB, so an unchanged 0.4 proves that
  // the kind decides whether a colour moves.
  outline.brushColour.effectIndex = 0;
  outline.brushColour.effectFrac = 0.4;
  outline.lineColour = UsesEffect(-1, 0.4);
  body.shapes = {limbs, outline};

  UpdateFractions(body, Music({}), 10);
  EXPECT_NEAR(body.limbs[0].col.effectFrac, 0.4, 1e-12);
  EXPECT_NEAR(body.limbs[1].col.effectFrac, 0.95, 1e-12);
  EXPECT_EQ(body.limbs[1].col.effectDir, -1);
  EXPECT_NEAR(body.shapes[0].brushColour.effectFrac, 0.3, 1e-12);
  EXPECT_NEAR(body.shapes[0].lineColour.effectFrac, 0.4, 1e-12);
  EXPECT_EQ(body.shapes[1].brushColour.effectFrac, 0.4);
  EXPECT_EQ(body.shapes[1].lineColour.effectFrac, 0.4);
  EXPECT_TRUE(reports.empty());
}

// Channel 4 keeps the fraction of a limb but is out of range for an effect. Silence is 0, and the
// negative flag turns it into 1, which differs from both the starting 0.4 and the 0.5 of the
// music.
TEST_F(PoseTest, EffectOnAChannelOutside0To3IsReportedEveryFrameAndHearsSilence) {
  for (int chan : {4, -1, 7}) {
    // The list belongs to the fixture and outlives one pass of the loop, so the count of 3 below
    // needs it emptied first.
    reports.clear();
    Body body;
    body.effects = {MakeEffect(chan, 0)};
    body.effects[0].negative = true;
    body.limbs[0].col = UsesEffect(0, 0.4);
    for (int frame = 0; frame < 3; ++frame) UpdateFractions(body, Music({}), 10);
    EXPECT_EQ(body.limbs[0].col.effectFrac, 1.0) << chan;
    ASSERT_EQ(reports.size(), 3u) << chan;
    EXPECT_EQ(reports[0], "unknown effect chan '' - body:126");
  }
}

TEST_F(PoseTest, ColourWithAMissingEffectIsLeftAlone) {
  Body body;
  // Channel 4 would be reported if this effect were used. The colour asks for index 1, one past
  // the end, so the empty list also shows that an effect no colour uses makes no report.
  body.effects = {MakeEffect(4, 0)};
  body.limbs[0].col = UsesEffect(1, 0.4);
  UpdateFractions(body, Music({}), 10);
  EXPECT_EQ(body.limbs[0].col.effectFrac, 0.4);
  EXPECT_TRUE(reports.empty());
}

// Keyframes of durations 0.5, 0.3 and 0.2.
struct KeyframeCase {
  double f;
  int index;
  double start;
  double end;
};

TEST(FindKeyframe, FirstKeyframeEndingBeyondTheFractionWins) {
  const Effect effect =
      MakeEffect(0, 0, {Rgb(1, 0, 0), Rgb(2, 0, 0), Rgb(3, 0, 0)}, {0.5, 0.3, 0.2});
  // The keyframes end at 0.5, 0.8 and 1.0. A fraction equal to an end belongs to the next
  // keyframe, so 0.5 gives index 1 and 0.8 gives index 2. A fraction beyond every end, such as
  // 1.7, stays with the last one.
  const KeyframeCase cases[] = {
      {0, 0, 0, 0.5},      {0.49, 0, 0, 0.5},  {0.5, 1, 0.5, 0.8},
      {0.85, 2, 0.8, 1.0}, {0.8, 2, 0.8, 1.0}, {1.7, 2, 0.8, 1.0},
  };
  for (const KeyframeCase& c : cases) {
    const KeyframeSpan span = FindKeyframe(effect, c.f);
    EXPECT_EQ(span.index, c.index) << c.f;
    EXPECT_DOUBLE_EQ(span.start, c.start) << c.f;
    EXPECT_DOUBLE_EQ(span.end, c.end) << c.f;
  }
}

// Durations of 0.25 and 0.25 add up to just 0.5, yet the last span is stretched to end at 1, so
// 0.9 falls in it. An effect without keyframes gives index -1, which callers must check before
// using it.
TEST(FindKeyframe, LastKeyframeRunsTo1AndMissingPiecesAreEmpty) {
  const KeyframeSpan shortSum =
      FindKeyframe(MakeEffect(0, 0, {Rgb(1, 0, 0), Rgb(2, 0, 0)}, {0.25, 0.25}), 0.9);
  EXPECT_EQ(shortSum.index, 1);
  EXPECT_EQ(shortSum.start, 0.25);
  EXPECT_EQ(shortSum.end, 1.0);
  EXPECT_EQ(FindKeyframe(MakeEffect(0, 0, {}, {}), 0.5).index, -1);
  // Durations missing for the second and third keyframes count as 0.
  const KeyframeSpan fewDurations =
      FindKeyframe(MakeEffect(0, 0, {Rgb(1, 0, 0), Rgb(2, 0, 0), Rgb(3, 0, 0)}, {0.5}), 0.6);
  EXPECT_EQ(fewDurations.index, 2);
  EXPECT_EQ(fewDurations.start, 0.5);
}

// The name differs from the "own" of the colour under test, so copying it along with the index
// would be noticed.
ColourSpec Bitmap(int index) {
  ColourSpec cs;
  cs.kind = ctBitmap;
  cs.bitmapName = "picture";
  cs.bitmapIndex = index;
  return cs;
}

ColourSpec Nothing() { return ColourSpec{}; }

// One row of the table: the effect's keyframes and durations, whether the colour fades, its
// fraction, and then the kind, rgb and bitmap index it must show.
struct ColourCase {
  const char* what;
  std::vector<ColourSpec> keyframes;
  std::vector<double> durations;
  bool fade;
  double f;
  ColourKind shown;
  Colour rgb;
  int bitmapIndex;
};

class EffectColour : public PoseTest, public ::testing::WithParamInterface<ColourCase> {};

// The colour starts with an rgb and a bitmap name of its own. Evaluation replaces the rgb if the
// keyframe is an rgb one, and otherwise leaves it. The name stays "own" even when a bitmap
// keyframe supplies the index.
TEST_P(EffectColour, ShowsTheKeyframeOfItsFraction) {
  const ColourCase& c = GetParam();
  Body body;
  body.effects = {MakeEffect(0, 0, c.keyframes, c.durations)};
  ColourSpec cs = UsesEffect(0, c.f);
  cs.fade = c.fade;
  cs.rgb = MakeColour(9, 9, 9);
  cs.bitmapName = "own";
  EvaluateColour(body, cs);
  EXPECT_EQ(cs.shownKind, c.shown) << c.what;
  EXPECT_EQ(cs.rgb, c.rgb) << c.what;
  EXPECT_EQ(cs.bitmapIndex, c.bitmapIndex) << c.what;
  EXPECT_EQ(cs.bitmapName, "own") << c.what;
  EXPECT_TRUE(reports.empty()) << c.what;
}

// Must equal the rgb that the test body gives the colour before evaluation, since rows expecting
// kOwn mean that the rgb was not touched.
const Colour kOwn = MakeColour(9, 9, 9);
const Colour kRed = MakeColour(255, 0, 0);
const Colour kBlue = MakeColour(0, 0, 255);

// A fade blends by the position within the span. At 0.25 in a span of 0 to 0.5 the weight is one
// half, and 255 x 0.5 = 127.5 is cut to 127. The last keyframe blends toward the first: at 0.75,
// (200,100,0) and (0,0,255) give (100,50,127). In "far beyond the keyframes" the blend stops at
// its far end, so the last keyframe's blue has become the first one's red.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectColour,
    ::testing::Values(
        ColourCase{"halfway from red to blue",
                   {Rgb(255, 0, 0), Rgb(0, 0, 255)},
                   {0.5, 0.5},
                   true,
                   0.25,
                   ctRGB,
                   MakeColour(127, 0, 127),
                   -1},
        ColourCase{"start of the span",
                   {Rgb(255, 0, 0), Rgb(0, 0, 255)},
                   {0.5, 0.5},
                   true,
                   0,
                   ctRGB,
                   kRed,
                   -1},
        ColourCase{"the last fades toward the first",
                   {Rgb(0, 0, 255), Rgb(200, 100, 0)},
                   {0.5, 0.5},
                   true,
                   0.75,
                   ctRGB,
                   MakeColour(100, 50, 127),
                   -1},
        ColourCase{"without fade",
                   {Rgb(255, 0, 0), Rgb(0, 0, 255)},
                   {0.5, 0.5},
                   false,
                   0.25,
                   ctRGB,
                   kRed,
                   -1},
        ColourCase{"next is a bitmap",
                   {Rgb(255, 0, 0), Bitmap(3)},
                   {0.5, 0.5},
                   true,
                   0.25,
                   ctRGB,
                   kRed,
                   -1},
        ColourCase{"next is nothing",
                   {Rgb(255, 0, 0), Nothing()},
                   {0.5, 0.5},
                   true,
                   0.25,
                   ctRGB,
                   kRed,
                   -1},
        ColourCase{"a bitmap keyframe",
                   {Rgb(255, 0, 0), Bitmap(3)},
                   {0.5, 0.5},
                   true,
                   0.75,
                   ctBitmap,
                   kOwn,
                   3},
        ColourCase{"a keyframe of nothing",
                   {Nothing(), Rgb(255, 0, 0)},
                   {0.5, 0.5},
                   true,
                   0.25,
                   ctNone,
                   kOwn,
                   -1},
        // Spans of no length, or that end before they start, show the keyframe unblended.
        ColourCase{"span of no length",
                   {Rgb(255, 0, 0), Rgb(0, 0, 0), Rgb(0, 0, 255)},
                   {0.5, 0.5, 0.3},
                   true,
                   1.0,
                   ctRGB,
                   kBlue,
                   -1},
        ColourCase{"span ending before its start",
                   {Rgb(0, 0, 0), Rgb(0, 0, 0), Rgb(255, 0, 0)},
                   {0.6, 0.6, 0.1},
                   true,
                   1.5,
                   ctRGB,
                   kRed,
                   -1},
        ColourCase{"all durations 0: the last keyframe",
                   {Rgb(0, 0, 255), Rgb(255, 0, 0)},
                   {0, 0},
                   true,
                   0,
                   ctRGB,
                   kRed,
                   -1},
        ColourCase{"far beyond the keyframes",
                   {Rgb(255, 0, 0), Rgb(0, 0, 255)},
                   {0.5, 0.5},
                   true,
                   1e300,
                   ctRGB,
                   kRed,
                   -1},
        ColourCase{"no keyframes shows nothing", {}, {}, true, 0.5, ctNone, kOwn, -1}));

// The index points at an effect with a bitmap keyframe and shownKind starts as ctEffect. Both must
// be ignored: the colour's own kind is shown and bitmap 2 is not picked up.
TEST_F(PoseTest, ColourThatIsNotAnEffectShowsItsOwnKind) {
  Body body;
  body.effects = {MakeEffect(0, 0, {Bitmap(2)})};
  for (ColourKind kind : {ctNone, ctDefault, ctRGB, ctBitmap}) {
    ColourSpec cs = UsesEffect(0);
    cs.kind = kind;
    cs.shownKind = ctEffect;
    EvaluateColour(body, cs);
    EXPECT_EQ(cs.shownKind, kind);
    EXPECT_EQ(cs.bitmapIndex, -1);
  }
}

TEST_F(PoseTest, EffectThatWasNotFoundShowsNothing) {
  Body body;
  body.effects = {MakeEffect(0, 0)};
  // No effect at all, one past the end of a list of one, and the largest int, so both bounds of
  // the index are tested.
  for (int index : {-1, 1, INT_MAX}) {
    ColourSpec cs = UsesEffect(index);
    EvaluateColour(body, cs);
    EXPECT_EQ(cs.shownKind, ctNone) << index;
  }
  EXPECT_TRUE(reports.empty());
}

TEST_F(PoseTest, KeyframeOfAnotherKindIsReported) {
  Body body;
  ColourSpec other = Rgb(1, 2, 3);
  // Changes kind alone and leaves shownKind at ctRGB, so the ctDefault expected below must come
  // from the keyframe's kind. Its rgb is not taken over, and the report is made once per
  // evaluation.
  other.kind = ctDefault;
  body.effects = {MakeEffect(0, 0, {other})};
  ColourSpec cs = UsesEffect(0);
  cs.rgb = kOwn;
  EvaluateColour(body, cs);
  EXPECT_EQ(cs.shownKind, ctDefault);
  EXPECT_EQ(cs.rgb, kOwn);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "unknown color '' - body:171");
}

// Limb colours and the colours of real shapes are resolved; the "limbs" pseudo-shape's are not.
TEST_F(PoseTest, EvaluateColoursSkipsTheLimbsPseudoShape) {
  // The pseudo-shape's colour has a valid effect and would get bitmap 5 if it were evaluated.
  // UpdateFractions does move the fractions of such colours, so the two functions treat this shape
  // differently.
  Body body;
  body.effects = {MakeEffect(0, 0, {Bitmap(5)})};
  body.limbs[0].col = UsesEffect(0);
  Shape limbs;
  limbs.isLimbs = true;
  limbs.brushColour = UsesEffect(0);
  Shape outline;
  outline.brushColour = UsesEffect(0);
  outline.lineColour = UsesEffect(0);
  body.shapes = {limbs, outline};
  EvaluateColours(body);
  EXPECT_EQ(body.limbs[0].col.bitmapIndex, 5);
  EXPECT_EQ(body.shapes[0].brushColour.shownKind, ctNone);
  EXPECT_EQ(body.shapes[0].brushColour.bitmapIndex, -1);
  EXPECT_EQ(body.shapes[1].brushColour.bitmapIndex, 5);
  EXPECT_EQ(body.shapes[1].lineColour.bitmapIndex, 5);
}

}  // namespace
}  // namespace quill
