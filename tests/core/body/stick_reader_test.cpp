/*
 * Checks how ReadStickText turns stick figure text into a Body, a message and a true or false
 * result, and how those three relate when a read succeeds, fails, or succeeds without a root list.
 * Most texts are built by Figure and Lines, with small changes to one valid figure; the others
 * come from fixture files. The StickReader fixture carries one body, message and random generator
 * through the reads of a test, so a later read starts from what the earlier one left. Describe
 * flattens a body to text, so that whole figures can be compared before and after a read. Tables
 * of cases pin down the keywords, the version rules and the exact error messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "body/error_report.h"
#include "body/random.h"
#include "body/stick_reader.h"
#include "support/fixtures.h"

namespace quill {
namespace {

// Ends every line, the last one too, with a line break. The reader does not see a line without
// one, so a plain join would lose the final line.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A two-limb figure with one shape; the test supplies limb 1, shape 0 and further lines,
// each replacing the line of the same key.
std::string Figure(const std::string& limb1, const std::string& shape0 = "points(0,1)",
                   const std::vector<std::string>& extra = {}) {
  // These defaults form a complete figure, so a case that changes one line fails, or passes,
  // because of that line alone. No version line is included: without one the rules for old files
  // apply, and tests that do not want them add version=3.74.
  std::vector<std::string> lines = {"nlimbs=2",
                                    "nshapes=1",
                                    "root=0",
                                    "limb(0)= line root(0) angabs(0,0) length(1) freq(4,0)",
                                    "limb(1)= " + limb1,
                                    "shape(0)= " + shape0};
  for (const std::string& line : extra) {
    // The key runs up to and including the "=", so "nlimbs=3" yields "nlimbs=" and replaces
    // "nlimbs=2", while "limb(2)=" matches none of the defaults. A line without "=" would give an
    // empty key, which matches the first line.
    const std::string key = line.substr(0, line.find('=') + 1);
    auto same = std::find_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.starts_with(key); });
    // A replacement keeps the place of the old line, so no key appears twice in the text; a new
    // key goes to the end.
    if (same != lines.end()) {
      *same = line;
    } else {
      lines.push_back(line);
    }
  }
  return Lines(lines);
}

// A valid limb without a kind word, frac(, lmin(, col( or cum(. Tests put words before it or after
// it, and whatever they leave out shows its default.
const std::string kLimb = "line root(0) ang(0,1) length(2) freq(0,1)";

// The brackets and spaces keep neighbouring values apart, so that two different colours do not run
// together into the same text.
void Describe(std::ostream& out, const ColourSpec& c) {
  out << "[" << c.kind << " " << c.shownKind << " " << c.rgb << " " << c.fade << " " << c.bitmapName
      << " " << c.effectName << " " << c.effectFrac << " " << c.effectDir << "]";
}

// Every field a read sets, for comparing two reads.
std::string Describe(const Body& body) {
  // Seventeen significant digits are enough to tell any two different doubles apart, so equal text
  // means equal numbers, not just numbers that look alike after rounding.
  std::ostringstream out;
  out.precision(17);
  out << body.nlimbs << "\n";
  for (const Limb& l : body.limbs) {
    out << l.firstChild << " " << l.thickness << " " << l.root << " " << l.chan << " " << l.band
        << " " << l.cum << " " << l.cumSpeed << " " << l.cumDir << " " << l.anchor << " "
        << static_cast<int>(l.kind) << " " << l.negative << " " << l.relative << " " << l.a0 << " "
        << l.a1 << " " << l.a2 << " " << l.length << " " << l.lmin << " " << l.frac;
    Describe(out, l.col);
    out << "\n";
  }
  // The child list is derived from the limbs' roots, so including it shows whether it was rebuilt
  // or left alone together with the limbs.
  for (int c : body.children) out << c << ",";
  out << "\n";
  for (const Shape& s : body.shapes) {
    out << s.isLimbs << " " << s.lineThickness << " " << s.alternate << " points";
    for (const ShapePoint& p : s.points) out << " " << p.limb << (p.arcroot ? "a" : "");
    Describe(out, s.lineColour);
    Describe(out, s.brushColour);
    out << "\n";
  }
  // Keyframes enter by their number alone; a change inside one keyframe does not show in the text.
  for (const Effect& e : body.effects) {
    out << e.name << " " << e.keyframes.size() << " " << e.chan << " " << e.band << "\n";
  }
  return out.str();
}

// Each test gets a new object of this class, so nothing passes from one test to the next, but
// repeated calls of Read within one test share the body, the message and the random sequence.
class StickReader : public ::testing::Test {
 protected:
  // The returned flag and message_ have to be checked separately: a figure without a root list
  // gives false together with "success!".
  bool Read(const std::string& text) {
    return ReadStickText(text.c_str(), body_, message_, random_);
  }

  // Has to stand before reports_, which refers to a member of it; members are initialised in the
  // order of their declaration.
  ReportList captured_;
  std::vector<std::string>& reports_ = captured_.reports;
  Body body_;
  std::string message_;
  RandomGenerator random_;  // what limbs without a frac( start from
};

// Reads a figure with the rules for old files in force, so several expected values differ from
// what its lines say.
TEST_F(StickReader, BuiltInStyleFigureWithoutVersionLine) {
  ASSERT_TRUE(Read(test::ReadFixture("sticks/example15.stk"))) << message_;
  EXPECT_EQ(message_, "success!");
  ASSERT_EQ(body_.nlimbs, 15);
  ASSERT_EQ(body_.limbs.size(), 15u);

  const Limb& root = body_.limbs[0];
  // Version 3.4: the root's colour is the black background whatever its line says.
  EXPECT_EQ(root.col.kind, ctRGB);
  EXPECT_EQ(root.col.rgb, 0u);
  EXPECT_EQ(root.thickness, 0);
  EXPECT_FALSE(root.relative);
  EXPECT_EQ(root.a0, 0);
  EXPECT_EQ(root.a1, 3.14159275);
  EXPECT_EQ(root.lmin, 4.46604529);
  EXPECT_EQ(root.length, 4.96227254);
  EXPECT_EQ(root.chan, 4);
  EXPECT_EQ(root.frac, 4.67005334);  // minus a0, which is 0

  const Limb& spring = body_.limbs[1];
  EXPECT_EQ(spring.kind, LimbKind::spring);
  EXPECT_EQ(spring.root, 14);
  // A limb written with ang( is relative to its root, one written with angabs( is not; the root
  // limb above is the other case.
  EXPECT_TRUE(spring.relative);
  EXPECT_EQ(spring.a0, 0);
  EXPECT_EQ(spring.a1, -0.523598792);
  EXPECT_EQ(spring.a2, 0);
  EXPECT_EQ(spring.lmin, 3.02654919);
  EXPECT_EQ(spring.length, 6.14636297);
  EXPECT_EQ(spring.chan, 0);
  EXPECT_EQ(spring.band, 0);
  EXPECT_EQ(spring.frac, 0.333204786);
  EXPECT_EQ(spring.col.kind, ctDefault);
  // Without a colour of its own a limb stays ctDefault and holds white as its value.
  EXPECT_EQ(spring.col.shownKind, ctDefault);
  EXPECT_EQ(spring.col.rgb, 0xFFFFFFu);
  EXPECT_EQ(spring.thickness, 1);

  // Channel 3 of an old file is fixed.
  EXPECT_EQ(body_.limbs[13].chan, 4);
  EXPECT_EQ(body_.limbs[13].band, 0);
  EXPECT_TRUE(body_.limbs[14].cum);
  EXPECT_EQ(body_.limbs[14].cumSpeed, 0.25);
  EXPECT_EQ(body_.limbs[14].cumDir, 1);
  EXPECT_EQ(body_.limbs[12].negative, true);

  ASSERT_EQ(body_.shapes.size(), 1u);
  EXPECT_TRUE(body_.shapes[0].isLimbs);
  // Limb 0 holds 14, limb 14 holds 1, limb 1 holds the body, legs, eyes and head.
  EXPECT_EQ(std::vector<int>(body_.children.begin(), body_.children.begin() + 4),
            (std::vector<int>{14, 0, 2, 3}));
  // The children of all limbs share one flat vector, and firstChild is the index in it where a
  // limb's own entries begin. The value at that index is the limb number, here 1 for limb 14.
  EXPECT_EQ(body_.children[body_.limbs[14].firstChild], 1);
  EXPECT_EQ(body_.children.back(), -1);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(StickReader, CurrentVersionFigureWithShapesAndEffects) {
  body_.bitmaps.emplace_back();  // a package's images stay with the body
  ASSERT_TRUE(Read(test::ReadFixture("sticks/modern.stk"))) << message_;
  EXPECT_EQ(body_.bitmaps.size(), 1u);
  ASSERT_EQ(body_.nlimbs, 3);
  EXPECT_EQ(body_.limbs[0].col.kind, ctRGB);
  EXPECT_EQ(body_.limbs[0].col.rgb, MakeColour(0, 0, 64));
  EXPECT_EQ(body_.limbs[0].thickness, 0);
  EXPECT_EQ(body_.limbs[0].frac, 0) << "a root of length 0 gets fraction 0";
  EXPECT_EQ(body_.limbs[1].thickness, 2);
  const ColourSpec& glow = body_.limbs[2].col;
  // The limb keeps the name of its effect, which matches effects[0] further down.
  EXPECT_EQ(glow.kind, ctEffect);
  EXPECT_EQ(glow.effectName, "glow");
  EXPECT_EQ(glow.effectFrac, 0.25);

  ASSERT_EQ(body_.shapes.size(), 3u);
  const Shape& polygon = body_.shapes[0];
  ASSERT_EQ(polygon.points.size(), 3u);
  EXPECT_EQ(polygon.points[2].limb, 2);
  // The arc root flag belongs to a single point of the shape, so one polygon can mix both sorts.
  EXPECT_FALSE(polygon.points[0].arcroot);
  EXPECT_TRUE(polygon.points[2].arcroot);
  EXPECT_EQ(polygon.brushColour.kind, ctRGB);
  EXPECT_EQ(polygon.brushColour.rgb, MakeColour(10, 20, 30));
  EXPECT_EQ(polygon.lineColour.kind, ctRGB);
  EXPECT_EQ(polygon.lineColour.rgb, MakeColour(200, 100, 50));
  EXPECT_EQ(polygon.lineThickness, 0.5);
  EXPECT_TRUE(polygon.alternate);
  EXPECT_TRUE(body_.shapes[1].isLimbs);
  const Shape& pictured = body_.shapes[2];
  EXPECT_EQ(pictured.brushColour.kind, ctBitmap);
  EXPECT_EQ(pictured.brushColour.bitmapName, "face");
  EXPECT_EQ(pictured.lineColour.kind, ctRGB);
  EXPECT_EQ(pictured.lineColour.rgb, MakeColour(1, 2, 3));
  EXPECT_EQ(pictured.lineThickness, 1) << "an outline from unilinec( alone";
  EXPECT_FALSE(pictured.alternate);

  // The effect is read into the body's own list, apart from the limb colour that names it.
  ASSERT_EQ(body_.effects.size(), 1u);
  EXPECT_EQ(body_.effects[0].name, "glow");
  EXPECT_EQ(body_.effects[0].keyframes.size(), 3u);
  EXPECT_EQ(body_.effects[0].startDir, 1);
}

// Each message is compared in full, including the quoted line and its own line break, "\r\n" or
// "\n" as the text had it. Many texts lack more than one thing, so the message also fixes the
// order of the checks: a bad nshapes= is reported before the missing limb(0), and limb(0) without
// a root before the missing limb(1).
TEST_F(StickReader, Failures) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string limbsShape = "limbs";
  // The counts sit at the edges of their ranges. 10241 is one above the largest figure; 4294967297
  // is 2^32 + 1 and would become 1 if cut to 32 bits; 2147483648 is one more than a 32-bit int
  // holds; 0x100000000 is 2^32 and would become 0. A negative count is refused as well.
  const Case cases[] = {
      {"", "File is not a stick file. Has no nlimbs="},
      {"nlimbs=3", "File is not a stick file. Has no nlimbs="},  // no line break: no line
      {"nlimbs=x\r\n", "File has an invalid nlimbs="},
      {"nlimbs=-1\r\n", "File has an invalid nlimbs="},
      {"nlimbs=10241\r\n", "File has an invalid nlimbs="},
      {"nlimbs=4294967297\r\n", "File has an invalid nlimbs="},
      // Without limb 0 there is no figure.
      {"nlimbs=0\r\nroot=0\r\n", "File has an invalid nlimbs="},
      {"nlimbs=1\r\nnshapes=-1\r\n", "File has an invalid nshapes="},
      {"nlimbs=1\r\nneffects=-2\r\n", "File has an invalid neffects="},
      // Counts that overflow an int are refused, not read as 0.
      {"nlimbs=1\r\nnshapes=2147483648\r\n", "File has an invalid nshapes="},
      {"nlimbs=1\r\nnshapes=0x100000000\r\n", "File has an invalid nshapes="},
      {"nlimbs=1\r\nneffects=99999999999999999999\r\n", "File has an invalid neffects="},
      {"nlimbs=1\r\nroot=\r\n", "shape has unrecognised roots:\r\n\r\n"},
      {"nlimbs=1\r\nroot=0,\r\n", "shape has unrecognised roots:\r\n0,\r\n"},
      {"nlimbs=1\r\nroot=0,x\n", "shape has unrecognised roots:\r\n0,x\n"},
      {"nlimbs=2\r\nlimb(0)= x\r\n", "limb has no root:\r\nx\r\n"},
      {"nlimbs=2\r\nlimb(0)= line root(0) angabs(0,0) length(1) freq(4,0)\r\n",
       "Unable to find limb(1)"},
      {Figure("Root(0) ang(0,1) length(2) freq(0,1)"),
       "limb has no root:\r\nRoot(0) ang(0,1) length(2) freq(0,1)\r\n"},
      {Figure("root(x) ang(0,1) length(2) freq(0,1)"),
       "limb has invalid root:\r\nroot(x) ang(0,1) length(2) freq(0,1)\r\n"},
      {Figure("root(2) ang(0,1) length(2) freq(0,1)"),
       "limb has invalid root:\r\nroot(2) ang(0,1) length(2) freq(0,1)\r\n"},
      {Figure("root(-1) ang(0,1) length(2) freq(0,1)"),
       "limb has invalid root:\r\nroot(-1) ang(0,1) length(2) freq(0,1)\r\n"},
      {Figure("root(0) length(2) freq(0,1)"),
       "limb has no angle:\r\nroot(0) length(2) freq(0,1)\r\n"},
      {Figure("root(0) ang(1) length(2) freq(0,1)"),
       "limb has invalid angles:\r\nroot(0) ang(1) length(2) freq(0,1)\r\n"},
      {Figure("root(0) ang(0,1) freq(0,1)"),
       "limb has no length:\r\nroot(0) ang(0,1) freq(0,1)\r\n"},
      {Figure("root(0) ang(0,1) length() freq(0,1)"),
       "limb has invalid length:\r\nroot(0) ang(0,1) length() freq(0,1)\r\n"},
      {Figure(kLimb + " lmin(a)"), "limb has invalid lmin:\r\n" + kLimb + " lmin(a)\r\n"},
      {Figure("root(0) ang(0,1) length(2)"), "limb has no freq:\r\nroot(0) ang(0,1) length(2)\r\n"},
      {Figure("root(0) ang(0,1) length(2) freq(0)"),
       "limb has invalid freq:\r\nroot(0) ang(0,1) length(2) freq(0)\r\n"},
      {Figure(kLimb + " cum(1)"), "limb has invalid cumulative:\r\n" + kLimb + " cum(1)\r\n"},
      {Figure(kLimb + " col(1,2)"), "limb has invalid color:\r\n" + kLimb + " col(1,2)\r\n"},
      {Figure(kLimb + " thickness(t)"),
       "limb has invalid thickness\r\n" + kLimb + " thickness(t)\r\n"},
      {Figure(kLimb + " anchor()"), "limb has invalid anchor:\r\n" + kLimb + " anchor()\r\n"},
      {Figure(kLimb, "points(0)", {"nshapes=2"}), "Unable to find shape(1)"},
      // A huge count allocates nothing before its lines are looked for.
      {Figure(kLimb, "points(0)", {"nshapes=2000000000"}),
       "File has too many shapes: nshapes= is above 1024"},
      {Figure(kLimb, "points(0) brush(1,2)"),
       "shape has invalid brush:\r\npoints(0) brush(1,2)\r\n"},
      {Figure(kLimb, "points(0) line(1,2,3)"),
       "shape has invalid line:\r\npoints(0) line(1,2,3)\r\n"},
      {Figure(kLimb, "brush(1,2,3)"), "shape has no points:\r\nbrush(1,2,3)\r\n"},
      {Figure(kLimb, "points(0,,1)"), "shape has unrecognised points:\r\npoints(0,,1)\r\n"},
      {Figure(kLimb, "points(0,1,2)"), "shape has points outside the figure:\r\npoints(0,1,2)\r\n"},
      {Figure(kLimb, "points(-1)"), "shape has points outside the figure:\r\npoints(-1)\r\n"},
      {Figure(kLimb, "points(0,1) arcroots(x)"),
       "shape has unrecognised arcroots:\r\npoints(0,1) arcroots(x)\r\n"},
      {Figure(kLimb, "points(0,1) arcroots(1,2)"),
       "shape has arcroots outside its points:\r\npoints(0,1) arcroots(1,2)\r\n"},
      {Figure(kLimb, "points(0,1)", {"neffects=1"}), "Unable to find effect(0)"},
  };
  for (const Case& c : cases) {
    // A new body and message for each case, so no message can be left over from the case before.
    Body body;
    std::string message;
    EXPECT_FALSE(ReadStickText(c.text.c_str(), body, message, random_)) << c.text;
    EXPECT_EQ(message, c.message) << c.text;
  }
}

// A failed read must not touch the body, not even when the error is found after other lines were
// already read.
TEST_F(StickReader, FailedReadLeavesTheFigureAsItWas) {
  ASSERT_TRUE(Read(test::ReadFixture("sticks/modern.stk")));
  // Taken once and compared after each of the three failures, so a change made by an early one is
  // still noticed at the later ones.
  const std::string before = Describe(body_);
  for (const char* name : {"sticks/invalid-root-outside.stk", "sticks/invalid-missing-limb.stk",
                           "sticks/invalid-points-outside.stk"}) {
    EXPECT_FALSE(Read(test::ReadFixture(name))) << name;
    // Tells these failures apart from a false result caused by a missing root list, which comes
    // with "success!" and does replace the figure.
    EXPECT_NE(message_, "success!") << name;
    EXPECT_EQ(Describe(body_), before) << name;
  }
}

// The result is true only if a root list was seen, yet the figure is read either way. An
// unreadable list is a different matter: it is an error with its own message.
TEST_F(StickReader, RootListDecidesTheResult) {
  // The root line is the last line and has no line break: it is not seen.
  EXPECT_FALSE(Read(test::ReadFixture("sticks/root-without-line-break.stk")));
  EXPECT_EQ(message_, "success!");
  EXPECT_EQ(body_.limbs[0].length, 1) << "the figure was read all the same";

  const std::string limb0 = "limb(0)= line root(0) angabs(0,0) length(1) freq(4,0)";
  // Here the root line is absent altogether, with the same outcome as one that is not seen.
  EXPECT_FALSE(Read(Lines({"nlimbs=1", limb0})));
  EXPECT_EQ(message_, "success!");
  // The numbers in the list are not compared with the figure: 5 is accepted though there is one
  // limb. The next line goes further: 0x10 and 7 both lie outside, and hexadecimal and spaces
  // around the parts are allowed.
  EXPECT_TRUE(Read(Lines({"nlimbs=1", "root=0,5", limb0})));
  EXPECT_TRUE(Read(Lines({"nlimbs=1", "root = 0x10 , 7", limb0})));
}

TEST_F(StickReader, NlimbsIsReadAsPercentI) {
  // As with %i, a leading 0x means base 16 (0x1A is 16 + 10 = 26), a leading 0 means base 8 (010
  // is 8), and blanks and a plus sign are skipped.
  for (const auto& [value, count] : {std::pair{"0x1A", 26}, std::pair{"010", 8}, {" +3", 3}}) {
    std::vector<std::string> lines = {std::string("nlimbs=") + value, "root=0"};
    // Exactly as many limbs are written as the count should mean. If 010 were read as ten, the
    // read would fail because limb(8) cannot be found.
    for (int i = 0; i < count; ++i) {
      lines.push_back("limb(" + std::to_string(i) + ")= root(0) angabs(0,0) length(1) freq(4,0)");
    }
    ASSERT_TRUE(Read(Lines(lines))) << value << ": " << message_;
    EXPECT_EQ(body_.nlimbs, count);
    EXPECT_EQ(body_.limbs.size(), static_cast<std::size_t>(count));
    // The child list takes two entries for each limb of the figure.
    EXPECT_EQ(body_.children.size(), 2u * count);
  }
}

// Reversing puts the last limb first and the counts at the end, so the reader may not rely on
// having met nlimbs= before the limbs.
TEST_F(StickReader, LineOrderDoesNotMatter) {
  const std::string text = test::ReadFixture("sticks/example15.stk");
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops only the "\n", so adding "\n" again below restores the same line ends.
  for (std::string line; std::getline(in, line);) lines.push_back(line);  // keeps the \r
  std::reverse(lines.begin(), lines.end());
  std::string reversed;
  for (const std::string& line : lines) reversed += line + "\n";

  ASSERT_TRUE(Read(text));
  const std::string forward = Describe(body_);
  // Each read draws random numbers for the limbs. Without a return to the starting state the
  // second read would continue the sequence, and limbs without frac( would differ for a reason
  // unrelated to line order.
  random_ = RandomGenerator{};
  ASSERT_TRUE(Read(reversed)) << message_;
  EXPECT_EQ(Describe(body_), forward);
}

// Each rule applies to versions below its number and is off at the number itself: 3.43 still gets
// the black root, 3.44 no longer does. A missing or unreadable version counts as an old file, for
// which all the rules hold.
TEST_F(StickReader, VersionRules) {
  struct Case {
    const char* version;  // null: no version line
    bool rootBlack;       // 3.44
    bool oldFractions;    // 3.46
    bool allAlternate;    // 3.48
    bool bitmapFills;     // 3.625
    bool channel3Fixed;   // 3.7
  };
  const Case cases[] = {
      {nullptr, true, true, true, true, true},     {"3.43", true, true, true, true, true},
      {"3.44", false, true, true, true, true},     {"3.46", false, false, true, true, true},
      {"3.48", false, false, false, true, true},   {"3.625", false, false, false, false, true},
      {"3.69", false, false, false, false, true},  {"3.7", false, false, false, false, false},
      {"3.74", false, false, false, false, false}, {"4.1", false, false, false, false, false},
      {"x", true, true, true, true, true},
  };
  for (const Case& c : cases) {
    // Each line is there for one rule. Limb 0 has both invisible and a colour, limbs 1 and 2 have
    // fractions, limb 3 is the spring that is exempt, limb 4 uses channel 3, and of the two shapes
    // only the second says alternate.
    std::vector<std::string> lines = {
        "nlimbs=5",
        "nshapes=2",
        "root=0",
        "limb(0)= line invisible root(0) angabs(0,0) length(1) freq(4,0) col(1,2,3)",
        "limb(1)= line root(0) ang(0.5,2) length(1) freq(4,1) frac(0.5)",
        "limb(2)= line root(0) ang(0.5,2) length(1) freq(4,0) frac(0.75)",
        "limb(3)= spring root(0) ang(0.5,2) length(1) freq(4,0) frac(0.75)",
        "limb(4)= line root(0) ang(0,0) length(1) freq(3,1)",
        "shape(0)= points(1,2) bitmap(ffaaccee)",
        "shape(1)= points(1,2) alternate"};
    // The version comes last in the text, after every line whose meaning it changes.
    if (c.version) lines.push_back(std::string("version=") + c.version);
    const std::string label = c.version ? c.version : "none";
    ASSERT_TRUE(Read(Lines(lines))) << label << ": " << message_;

    const Limb& root = body_.limbs[0];
    // The black background wins even over invisible: the kind becomes ctRGB in an old file. In a
    // newer one it is ctNone, and the colour 1, 2, 3 is kept although it is not shown.
    EXPECT_EQ(root.col.kind, c.rootBlack ? ctRGB : ctNone) << label;
    EXPECT_EQ(root.col.rgb, c.rootBlack ? 0u : MakeColour(1, 2, 3)) << label;
    EXPECT_EQ(body_.limbs[1].band, c.oldFractions ? 0 : 1) << label;
    EXPECT_EQ(body_.limbs[1].frac, c.oldFractions ? 1.0 : 0.5) << label;
    // For a limb that is no spring an old file's 0.75 is expected as 0.25, which is 1 - 0.75.
    EXPECT_EQ(body_.limbs[2].frac, c.oldFractions ? 0.25 : 0.75) << label;
    EXPECT_EQ(body_.limbs[3].frac, 0.75) << label << ": springs keep their fraction";
    EXPECT_EQ(body_.shapes[0].alternate, c.allAlternate) << label;
    EXPECT_TRUE(body_.shapes[1].alternate) << label;
    EXPECT_EQ(body_.shapes[0].brushColour.kind, c.bitmapFills ? ctBitmap : ctNone) << label;
    // The name is stored in both cases, written coded as ffaaccee in the text; the version decides
    // only whether it becomes the fill.
    EXPECT_EQ(body_.shapes[0].brushColour.bitmapName, "face") << label;
    // A limb on channel 3 of an old file is moved to channel 4, band 0, whatever band was written.
    EXPECT_EQ(body_.limbs[4].chan, c.channel3Fixed ? 4 : 3) << label;
    EXPECT_EQ(body_.limbs[4].band, c.channel3Fixed ? 0 : 1) << label;
  }
}

TEST_F(StickReader, LimbDefaults) {
  // The second generator gets the same seed and follows the reader's draws step by step, so the
  // random fractions can be compared exactly. It must draw as often as the reader and in the same
  // order.
  random_.Seed(77);
  RandomGenerator expected;
  expected.Seed(77);
  ASSERT_TRUE(Read(Figure("circle root(0) ang(0,1) length(2) freq(0,1)", "points(0,1)",
                          {"limb(2)= invisible root(1) angabs(1,2)(3) length(1) freq(1,0)",
                           "nlimbs=3", "version=3.74"})))
      << message_;
  ASSERT_EQ(body_.limbs.size(), 3u);
  // One random number per limb in limb order, even for limbs that give frac(.
  expected.Next();
  // A remainder from 0 to 99 gives a fraction from 0.25 to 99 * 0.005 + 0.25 = 0.745; a remainder
  // of 40 gives 0.45. The range checks below use these two ends.
  const double frac1 = (expected.Next() % 100) * 0.005 + 0.25;
  const double frac2 = (expected.Next() % 100) * 0.005 + 0.25;
  const Limb& circle = body_.limbs[1];
  EXPECT_EQ(circle.kind, LimbKind::circle);
  // Without lmin( the shortest length is 0.9 of length(2), so 1.8. The comparison allows for the
  // rounding of that product.
  EXPECT_DOUBLE_EQ(circle.lmin, 1.8);
  EXPECT_EQ(circle.thickness, 1.0);
  EXPECT_EQ(circle.col.kind, ctDefault);
  EXPECT_EQ(circle.col.rgb, 0xFFFFFFu);
  EXPECT_FALSE(circle.cum);
  EXPECT_EQ(circle.cumSpeed, 1.0);
  EXPECT_EQ(circle.anchor, 0);
  EXPECT_EQ(circle.frac, frac1);
  EXPECT_GE(circle.frac, 0.25);
  EXPECT_LE(circle.frac, 0.745);
  const Limb& hidden = body_.limbs[2];
  EXPECT_EQ(hidden.col.kind, ctNone);
  EXPECT_FALSE(hidden.relative);
  // The third angle stands in a parenthesis of its own after angabs(1,2).
  EXPECT_EQ(hidden.a2, 3);
  // Matches the third draw, which shows that limb 2 took its number after limbs 0 and 1 although
  // its line was added at the end of the text.
  EXPECT_EQ(hidden.frac, frac2);
}

TEST_F(StickReader, LimbKeywords) {
  // The checks are plain function pointers, so the lambdas in the table cannot capture anything
  // and see only the limb they are given.
  struct Case {
    std::string limb;
    void (*check)(const Limb&);
  };
  // If a line has several kind words, their order does not count: circle wins over spring and arc,
  // and spring wins over arc.
  const Case cases[] = {
      {"arc spring circle " + kLimb, [](const Limb& l) { EXPECT_EQ(l.kind, LimbKind::circle); }},
      {"spring arc " + kLimb, [](const Limb& l) { EXPECT_EQ(l.kind, LimbKind::spring); }},
      {"arc " + kLimb + " negative",
       [](const Limb& l) {
         EXPECT_EQ(l.kind, LimbKind::arc);
         EXPECT_TRUE(l.negative);
       }},
      {kLimb + " col(255,-1,0)",
       [](const Limb& l) {
         EXPECT_EQ(l.col.kind, ctDefault);
         // The -1 leaves the kind at ctDefault, but the numbers still go into the colour by their
         // low bytes: red 255, green 255 and blue 0, with red in the lowest byte, make 0x00FFFF.
         EXPECT_EQ(l.col.rgb, 0x00FFFFu);
       }},
      {kLimb + " col(1,2,3)",
       [](const Limb& l) {
         EXPECT_EQ(l.col.kind, ctRGB);
         EXPECT_EQ(l.col.rgb, MakeColour(1, 2, 3));
       }},
      {"invisible " + kLimb + " col(-1,2,3)", [](const Limb& l) { EXPECT_EQ(l.col.kind, ctNone); }},
      {kLimb + " cum(1,0.5)",
       [](const Limb& l) {
         EXPECT_TRUE(l.cum);
         EXPECT_EQ(l.cumSpeed, 0.5);
         // Without a second parenthesis the direction is 0.
         EXPECT_EQ(l.cumDir, 0);
       }},
      {kLimb + " cum(0,-2)(-1)",
       [](const Limb& l) {
         // The first number switches the accumulation on or off; the speed and direction are
         // stored even when it is off.
         EXPECT_FALSE(l.cum);
         EXPECT_EQ(l.cumSpeed, -2);
         EXPECT_EQ(l.cumDir, -1);
       }},
      {kLimb + " lmin(0.5) thickness(3) anchor(3) frac(0.125)",
       [](const Limb& l) {
         EXPECT_EQ(l.lmin, 0.5);
         EXPECT_EQ(l.thickness, 3);
         EXPECT_EQ(l.anchor, 3);
         EXPECT_EQ(l.frac, 0.125);
       }},
      // An unreadable frac( keeps the random fraction.
      {kLimb + " frac(x)", [](const Limb& l) { EXPECT_GE(l.frac, 0.25); }},
      {kLimb + " angabs(3,4)",
       [](const Limb& l) {
         EXPECT_FALSE(l.relative) << "angabs( wins over ang(";
         EXPECT_EQ(l.a0, 3);
       }},
      {kLimb + " linestyle(dash) freqstyle(x)", [](const Limb& l) { EXPECT_EQ(l.chan, 0); }},
      // unicol( counts nested parentheses and rewrites the colour.
      {kLimb + " col(1,2,3) unicol(type(ctBitmap,ctBitmap,ctBitmap)cbmp(ffaaccee)) x(1)",
       [](const Limb& l) {
         EXPECT_EQ(l.col.kind, ctBitmap);
         EXPECT_EQ(l.col.bitmapName, "face");
         EXPECT_EQ(l.col.rgb, 0x808080u);
       }},
      // An unmatched "(" takes the rest of the line, without its line break.
      {kLimb + " unicol(type(ctRGB,ctRGB,ctRGB)rgb(9,9,9)",
       [](const Limb& l) {
         EXPECT_EQ(l.col.kind, ctRGB);
         EXPECT_EQ(l.col.shownKind, ctRGB);
         EXPECT_EQ(l.col.rgb, MakeColour(9, 9, 9));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limb);
    // The version keeps out the changes made to old files, such as altered fractions, so each case
    // shows its keyword alone.
    ASSERT_TRUE(Read(Figure(c.limb, "points(0,1)", {"version=3.74"}))) << message_;
    c.check(body_.limbs[1]);
  }
  EXPECT_TRUE(reports_.empty());
}

TEST_F(StickReader, ShapeKeywords) {
  struct Case {
    std::string shape;
    void (*check)(const Shape&);
  };
  const Case cases[] = {
      {"limbs brush(1,2)",
       [](const Shape& s) {
         EXPECT_TRUE(s.isLimbs) << "nothing else on a limbs line is read";
         EXPECT_TRUE(s.points.empty());
       }},
      {"points()",
       [](const Shape& s) {
         EXPECT_FALSE(s.isLimbs);
         // An empty points() is accepted as a shape without points; a line with no points( at all
         // is an error.
         EXPECT_TRUE(s.points.empty());
         EXPECT_EQ(s.brushColour.kind, ctNone);
         EXPECT_EQ(s.lineColour.kind, ctNone);
       }},
      {"points(1,0,1,) arcroots()",
       [](const Shape& s) {
         // One comma at the end is allowed and adds no point, while a gap as in 0,,1 is refused.
         // The same limb may occur more than once.
         ASSERT_EQ(s.points.size(), 3u);
         EXPECT_EQ(s.points[1].limb, 0);
         EXPECT_FALSE(s.points[0].arcroot || s.points[1].arcroot || s.points[2].arcroot);
       }},
      {"points(0,1,1) arcroots(0,2)",
       [](const Shape& s) {
         // The numbers in arcroots( are positions in the point list, not limb numbers. Points 1
         // and 2 are both limb 1, but only position 2 is named, so only that one gets the flag.
         // This is why arcroots(1,2) fails for a shape of two points.
         EXPECT_TRUE(s.points[0].arcroot);
         EXPECT_FALSE(s.points[1].arcroot);
         EXPECT_TRUE(s.points[2].arcroot);
       }},
      {"points(0,1) brush(256,-1,7) unilinec(type(ctRGB,ctRGB,ctRGB)rgb(4,5,6)",
       [](const Shape& s) {
         EXPECT_EQ(s.brushColour.kind, ctRGB);
         // Only the low byte of each number counts: 256 becomes 0 and -1 becomes 255. Unlike in a
         // limb's col(, the -1 does not change the kind here.
         EXPECT_EQ(s.brushColour.rgb, MakeColour(0, 255, 7));
         // The parenthesis of unilinec( is never closed, so its value runs to the end of the line
         // and is still read.
         EXPECT_EQ(s.lineColour.rgb, MakeColour(4, 5, 6));
         EXPECT_EQ(s.lineThickness, 1);
       }},
      {"points(0,1) bitmap(ffaaccee) brush(1,2,3) linestyle(x) fillstyle(y)",
       [](const Shape& s) {
         // bitmap( wins over a brush( that follows it on the same line.
         EXPECT_EQ(s.brushColour.kind, ctBitmap);
         EXPECT_EQ(s.brushColour.bitmapName, "face");
         // The reader stores only the name; -1 means that no image has been assigned to it yet.
         EXPECT_EQ(s.brushColour.bitmapIndex, -1);
         EXPECT_EQ(s.lineColour.kind, ctNone);
       }},
      // A unibrush( without type( makes the fill ctNone.
      {"points(0,1) brush(1,2,3) unibrush(rgb(4,5,6))",
       [](const Shape& s) {
         EXPECT_EQ(s.brushColour.kind, ctNone);
         EXPECT_EQ(s.brushColour.rgb, MakeColour(4, 5, 6));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    ASSERT_TRUE(Read(Figure(kLimb, c.shape, {"version=3.74"}))) << message_;
    ASSERT_EQ(body_.shapes.size(), 1u);
    c.check(body_.shapes[0]);
  }
}

// A figure without shapes gets one that draws the limbs. Text that is no number counts as 0 here,
// whereas negative and overflowing counts are errors.
TEST_F(StickReader, ShapeCounts) {
  const std::string limb0 = "limb(0)= line root(0) angabs(0,0) length(1) freq(4,0)";
  // An unreadable count is 0, as an absent one is.
  for (const char* count : {"nshapes=0", "nshapes=many", "nshapes="}) {
    SCOPED_TRACE(count);
    ASSERT_TRUE(Read(Lines({"nlimbs=1", "root=0", count, limb0})));
    ASSERT_EQ(body_.shapes.size(), 1u);
    EXPECT_TRUE(body_.shapes[0].isLimbs);
  }

  ASSERT_TRUE(Read(Lines({"nlimbs=1", "root=0", "nshapes=1", limb0, "shape(0)= points(0)"})));
  ASSERT_EQ(body_.shapes.size(), 1u);
  EXPECT_FALSE(body_.shapes[0].isLimbs) << "a lone polygon leaves the limbs undrawn";
}

TEST_F(StickReader, LongValuesAndMessagesAreCut) {
  // A line longer than the working buffer is cut to 1023 bytes: its late keywords are lost.
  const std::string padding(1100, 'x');
  // The padding alone is longer than 1023 bytes, so freq( falls beyond the cut and the limb is
  // reported as having none, although the text contains it.
  EXPECT_FALSE(Read(Figure("root(0) ang(0,1) length(2) " + padding + " freq(0,1)")));
  EXPECT_EQ(message_.size(), kStickMessageSize - 1);
  // The heading with its line break takes 19 characters, so the 22 compared here include the first
  // three of the quoted line.
  EXPECT_EQ(message_.substr(0, 22), "limb has no freq:\r\nroo");
  // Ends inside the padding: a message that was cut does not get the line break of the quoted line
  // either.
  EXPECT_EQ(message_.back(), 'x');

  // This line has no freq( anywhere, so the error does not depend on the cut; 27 characters of
  // keywords and 1000 of filler are still enough to fill the message to its limit.
  const std::string shortLine = "root(0) ang(0,1) length(2) " + std::string(1000, 'y');
  EXPECT_FALSE(Read(Figure(shortLine)));
  EXPECT_EQ(message_.size(), kStickMessageSize - 1);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// 10240 limbs with their header and shape line are more lines than a table of 10240 entries
// holds; the largest figure the format allows must still read, in either line order.
TEST(StickReaderLimits, TheLargestFigureReadsInEitherOrder) {
  // With these five lines the text has 10245 lines, five more than the 10240 limbs alone.
  std::vector<std::string> lines = {"nlimbs=10240", "nshapes=1", "root=0", "version=3.74",
                                    "shape(0)= limbs"};
  for (int i = 0; i < kMaxStickLimbs; ++i) {
    // Halving the number gives each limb a root within the figure, and limb 0 becomes its own
    // root.
    lines.push_back("limb(" + std::to_string(i) + ")= root(" + std::to_string(i / 2) +
                    ") angabs(0,0) length(1) freq(4,0)");
  }
  for (bool reversed : {false, true}) {
    // Reverses the list itself, which works because the reversed round is the second and last one.
    if (reversed) std::reverse(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    Body body;
    std::string message;
    RandomGenerator random;
    ASSERT_TRUE(ReadStickText(text.c_str(), body, message, random)) << message;
    EXPECT_EQ(body.nlimbs, kMaxStickLimbs);
    // The last limb's root is 10239 / 2, rounded down to 5119. The value shows that the line
    // furthest from the start, or in the second round the first one, was found and read.
    EXPECT_EQ(body.limbs[10239].root, 5119);
  }
}

}  // namespace
}  // namespace quill
