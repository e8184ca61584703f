// What one figure may hold: each bound refuses the figure with a message naming it, and a
// figure that spends a bound exactly still reads.
#include "body/figure_budget.h"

#include <gtest/gtest.h>

#include <string>

#include "body/stick_reader.h"

namespace quill {
namespace {

constexpr char kHeader[] =
    "nlimbs=2\r\nroot=0\r\n"
    "limb(0)= line root(0) angabs(0,0) length(1) freq(4,0)\r\n"
    "limb(1)= line root(0) ang(0,1) length(2) freq(0,1)\r\n";

// A figure of two limbs with these shapes and effects, each line given without its key.
std::string Figure(int shapes, const std::string& shape, int effects, const std::string& effect) {
  std::string text = kHeader;
  text += "nshapes=" + std::to_string(shapes) + "\r\nneffects=" + std::to_string(effects) + "\r\n";
  for (int i = 0; i < shapes; ++i) text += "shape(" + std::to_string(i) + ")= " + shape + "\r\n";
  for (int i = 0; i < effects; ++i) text += "effect(" + std::to_string(i) + ")=" + effect + "\r\n";
  return text;
}

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::string LongNames(int effects, const std::string& effect) {
  const std::string limb =
      "line root(0) ang(0,1) length(2) freq(0,1) "
      "unicol(type(ctBitmap,ctBitmap,ctBitmap)cbmp(" +
      Repeated("mx", 500) + "))";
  std::string text = "nlimbs=" + std::to_string(kMaxStickLimbs) + "\r\nroot=0\r\nnshapes=1\r\n" +
                     "shape(0)= limbs\r\nneffects=" + std::to_string(effects) + "\r\n" +
                     "limb(0)= line root(0) angabs(0,0) length(1) freq(4,0)\r\n";
  for (int i = 1; i < kMaxStickLimbs; ++i)
    text += "limb(" + std::to_string(i) + ")= " + limb + "\r\n";
  for (int i = 0; i < effects; ++i) text += "effect(" + std::to_string(i) + ")=" + effect + "\r\n";
  return text;
}

// A shape of 256 points and an effect of 128 keyframes, each within one line's 1023 bytes (a
// longer line is cut, and would hold fewer than it seems to).
const std::string kWideShape = "points(0" + Repeated(",1", 255) + ")";
const std::string kLongEffect = "e=freq(0,1,0,0,1,0) " + Repeated("none(1)", 128);

// The figure with one record more after its last (`key`(count)= line), its count raised: a
// bound met exactly and then crossed by a single point or keyframe.
std::string WithOneMore(std::string text, const std::string& key, int count,
                        const std::string& line) {
  const std::string counted = "n" + key + "s=" + std::to_string(count) + "\r\n";
  text.replace(text.find(counted), counted.size(),
               "n" + key + "s=" + std::to_string(count + 1) + "\r\n");
  return text + key + "(" + std::to_string(count) + ")= " + line + "\r\n";
}

TEST(FigureBudget, EachBoundRefusesTheFigureThatCrossesItAndNotTheOneThatMeetsIt) {
  const std::string longKeyframes =
      "e=freq(0,1,0,0,1,0) " + Repeated("bmp", 170) + "(1," + Repeated("nx", 240) + ")";
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // empty: the figure reads
  };
  const Case cases[] = {
      {"the most shapes", Figure(1024, "points(0,1)", 0, ""), ""},
      {"a shape too many", Figure(1025, "points(0,1)", 0, ""),
       "File has too many shapes: nshapes= is above 1024"},
      {"the most effects", Figure(1, "limbs", 1024, "e=freq(0,1,0,0,1,0) none(1)"), ""},
      {"an effect too many", Figure(1, "limbs", 1025, "e=freq(0,1,0,0,1,0) none(1)"),
       "File has too many effects: neffects= is above 1024"},
      {"the most shape points", Figure(64, kWideShape, 0, ""), ""},
      {"one shape point more", WithOneMore(Figure(64, kWideShape, 0, ""), "shape", 64, "points(0)"),
       "Figure has too many shape points: more than 16384 in all"},
      {"the most keyframes", Figure(1, "limbs", 128, kLongEffect), ""},
      {"one keyframe more",
       WithOneMore(Figure(1, "limbs", 128, kLongEffect), "effect", 128,
                   "e=freq(0,1,0,0,1,0) none(1)"),
       "Figure has too many effect keyframes: more than 16384 in all"},
      // Every limb names a picture of 500 characters, and every keyframe of these effects
      // holds its own copy of a name of 240: 96 effects hold 16320 of them.
      {"long names", LongNames(96, longKeyframes),
       "Figure is too large: its limbs, shapes and effects hold more than 8 MiB"},
      {"fewer long names", LongNames(0, longKeyframes), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Body body;
    std::string message;
    RandomGenerator random;
    const bool read = ReadStickText(c.text.c_str(), body, message, random);
    if (c.message.empty()) {
      EXPECT_TRUE(read) << message;
    } else {
      EXPECT_FALSE(read);
      EXPECT_EQ(message, c.message);
      EXPECT_EQ(body.nlimbs, 1) << "a refused figure leaves the body as it was";
    }
  }
}

}  // namespace
}  // namespace quill
