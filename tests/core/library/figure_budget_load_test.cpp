// Figures that would cost more than a figure may, made the way an attacker or a careless
// author would: each fails to load with a message naming the bound it crosses, and the
// costliest figures the bounds allow still load.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "draw/memory_bitmap_maker.h"
#include "library/package_loader.h"
#include "support/fixtures.h"

namespace quill {
namespace {

// Figures that make-hostile.py writes into the build tree.
std::string HostilePath(const std::string& name) {
  return test::GeneratedFixturePath("hostile/" + name);
}

// Load hands LoadFigure a new body and keeps a raw pointer to it, so a test can tell a body left
// in place from one that was replaced. The members it uses live as long as the test, and jpeg is
// dereferenced without a check.
class FigureBudgetLoad : public ::testing::Test {
 protected:
  bool Load(const std::string& name, BitmapMaker& bitmaps) {
    body = std::make_unique<Body>();
    original = body.get();
    // Cleared so that the message of an earlier case in the same loop cannot satisfy the next
    // comparison.
    message.clear();
    // Put together on each call because the bitmap maker is the one service that a test swaps.
    const FigureServices services{builtins, bitmaps, *jpeg};
    return LoadFigure(body, HostilePath(name), message, services, random);
  }

  EmbeddedFigures builtins;
  RandomGenerator random;
  MemoryBitmapMaker maker;
  std::unique_ptr<JpegDecoder> jpeg = MakePlatformJpegDecoder();
  std::unique_ptr<Body> body;
  Body* original = nullptr;
  std::string message;
};

TEST_F(FigureBudgetLoad, FiguresOverTheirBudgetFailAndSayWhichBound) {
  struct Case {
    const char* file;
    const char* message;
  };
  // long-coded-keyframes.stk is expected to stop at the effect count, with the same message as
  // too-many-effects.stk, and not at the keyframe total.
  const Case cases[] = {
      {"too-many-images.stk", "Figure package has too many images: more than 64"},
      {"too-many-effects.stk", "File has too many effects: neffects= is above 1024"},
      {"long-coded-keyframes.stk", "File has too many effects: neffects= is above 1024"},
      {"too-many-keyframes.stk", "Figure has too many effect keyframes: more than 16384 in all"},
      {"too-large.stk", "Figure is too large: its limbs, shapes and effects hold more than 8 MiB"},
      {"too-many-shapes.stk", "File has too many shapes: nshapes= is above 1024"},
      {"claims-too-many-pixels-00.stk",
       "Figure package's images are too large: more than 4194304 pixels in all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_FALSE(Load(c.file, maker));
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(FigureBudgetLoad, TheCostliestFiguresTheBudgetsAllowLoad) {
  struct Case {
    const char* file;
    int limbs;
    std::size_t bitmaps;
  };
  // worst-allowed-package.stk carries exactly 64 images, the last count that the message for
  // too-many-images.stk permits.
  const Case cases[] = {
      {"worst-allowed-text.stk", 10240, 0},
      {"worst-allowed-fills.stk", 10240, 0},
      {"worst-allowed-points.stk", 10240, 0},
      {"worst-allowed-calls.stk", 10240, 0},
      {"worst-allowed-package.stk", 10240, 64},
      {"claims-the-most-pixels-00.stk", 2, 2},
      {"most-extracted.stk", 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Asserted, as the checks below read the loaded body; a failure here ends the test and the
    // later rows are not tried.
    ASSERT_TRUE(Load(c.file, maker)) << message;
    EXPECT_EQ(body->nlimbs, c.limbs);
    ASSERT_EQ(body->bitmaps.size(), c.bitmaps);
    // The count alone would not do: a bitmap can stay in the list by name with no image behind it.
    for (const FigureBitmap& bitmap : body->bitmaps) EXPECT_TRUE(bitmap.image) << bitmap.name;
  }
}

// Memory may run out within the budgets in a long-running 32-bit process.
class ExhaustedBitmapMaker final : public BitmapMaker {
 public:
  // Both overrides throw, so the load fails at whichever kind of bitmap it asks for first.
  std::unique_ptr<DrawingObject> MakeImage(const PixelImage&) override { throw std::bad_alloc(); }
  std::unique_ptr<DrawingObject> MakeMask(const MaskImage&) override { throw std::bad_alloc(); }
};

TEST_F(FigureBudgetLoad, MemoryRunningOutFailsTheFigureNotTheProcess) {
  ExhaustedBitmapMaker exhausted;
  // The same file loads with the ordinary maker in the test above, so only the exhausted maker can
  // make it fail here.
  EXPECT_FALSE(Load("claims-the-most-pixels-00.stk", exhausted));
  EXPECT_EQ(message, "Not enough memory to load: " + HostilePath("claims-the-most-pixels-00.stk"));
  EXPECT_EQ(body.get(), original);
  EXPECT_EQ(body->nlimbs, 1);
}

}  // namespace
}  // namespace quill
