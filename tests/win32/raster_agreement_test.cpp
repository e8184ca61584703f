// Drawn into the back buffer's pixels, a figure looks as GDI draws it: the built-in figures,
// posed through many moments of music at a walker's, a soloist's and the screen's size, and a
// figure with every kind of drawing, are drawn both ways and compared pixel by pixel. The two
// may round an edge differently, but every pixel where they differ must have its colour in
// the other picture within two pixels, and such edge pixels must stay a small share.
#include "win32/back_buffer_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "body/kinematics.h"
#include "body/pose_frame.h"
#include "draw/figure_renderer.h"
#include "draw/jpeg_decoder.h"
#include "library/catalogue.h"
#include "library/package_loader.h"
#include "platform/builtin_figures.h"
#include "support/sample_figure.h"
#include "win32/gdi_bitmap_maker.h"

namespace quill {
namespace {

struct Difference {
  int figurePixels = 0;  // pixels either picture drew
  int edgePixels = 0;    // differing, with the colour near in the other picture
  int farPixels = 0;     // differing, with no such colour near
};

// How far apart the two may put an edge. Wine widens a slanted wide line by up to a pixel on
// each side, beyond the pen's true width, and may start it a pixel along.
constexpr int kEdgeReach = 2;

// Whether the picture holds the colour within kEdgeReach pixels of (x, y).
bool Near(BackBuffer& picture, int x, int y, Colour colour) {
  for (int dy = -kEdgeReach; dy <= kEdgeReach; ++dy) {
    for (int dx = -kEdgeReach; dx <= kEdgeReach; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < picture.Width() && ny < picture.Height() &&
          picture.StoredPixel(nx, ny) == colour)
        return true;
    }
  }
  return false;
}

Difference Compare(BackBuffer& gdi, BackBuffer& raster) {
  ::GdiFlush();
  Difference difference;
  for (int y = 0; y < gdi.Height(); ++y) {
    for (int x = 0; x < gdi.Width(); ++x) {
      const Colour a = gdi.StoredPixel(x, y);
      const Colour b = raster.StoredPixel(x, y);
      if (a != 0 || b != 0) ++difference.figurePixels;
      if (a == b) continue;
      if (Near(raster, x, y, a) && Near(gdi, x, y, b)) {
        ++difference.edgePixels;
      } else {
        ++difference.farPixels;
      }
    }
  }
  return difference;
}

class RasterAgreement : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1920;
  static constexpr int kHeight = 1080;

  RasterAgreement() : gdiPicture_(kWidth, kHeight), rasterPicture_(kWidth, kHeight) {}

  // Draws the body into box both ways on black and compares.
  Difference DrawBothWays(const Body& body, const Rect& box) {
    BackBufferSurface gdi(gdiPicture_);
    BackBufferSurface raster(rasterPicture_);
    const Rect all{0, 0, kWidth, kHeight};
    for (BackBufferSurface* surface : {&gdi, &raster}) {
      DrawingSurface& s = surface == &gdi ? surface->Gdi() : surface->Surface();
      s.FillRect(all, s.GetStockObject(StockObject::blackBrush));
      DrawFigure(s, box, body, nullptr);
    }
    EXPECT_EQ(gdi.LiveObjects(), 0);
    EXPECT_EQ(raster.LiveObjects(), 0);
    return Compare(gdiPicture_, rasterPicture_);
  }

  void ExpectAgreement(const Difference& d, const std::string& what) {
    EXPECT_GT(d.figurePixels, 0) << what;
    // Where a wide line over another starts a pixel along, the one beneath shows on the other
    // side; that, and a stray pixel of Wine's, are all that may differ further. Over a
    // minute of music the built-in figures reach at most two thirds of either bound; a limb
    // missing, a fill rule or an arc's side wrong goes far beyond them.
    EXPECT_LE(d.farPixels, d.figurePixels / 250 + 4) << what;
    EXPECT_LE(d.edgePixels, d.figurePixels / 5 + 40) << what;
  }

  BackBuffer gdiPicture_;
  BackBuffer rasterPicture_;
};

TEST_F(RasterAgreement, TheBuiltInFiguresLookTheSameAtEverySizeThroughAMinuteOfMusic) {
  ASSERT_TRUE(gdiPicture_.Valid() && rasterPicture_.Valid());
  EmbeddedFigures builtins;
  GdiBitmapMaker bitmaps;
  NoJpegDecoder jpeg;
  const FigureServices services{builtins, bitmaps, jpeg};
  const Rect boxes[] = {{900, 480, 1020, 600}, {720, 300, 1200, 780}, {0, 0, kWidth, kHeight}};
  RandomGenerator random;
  for (FigurePair& pair : BuiltinFigurePairs(builtins)) {
    std::unique_ptr<Body> body = std::make_unique<Body>();
    std::string message;
    ASSERT_TRUE(LoadFigure(body, pair.path, message, services, random)) << message;
    LimbWalk walk;
    MusicValues music;
    for (int frame = 0; frame < 1200; ++frame) {
      for (int i = 0; i < MusicValues::kCount; ++i)
        music.values[i] = 0.5 + 0.5 * std::sin(frame * (0.05 + 0.013 * i));
      PoseFrame(*body, music, 4.7, walk);
      // Every hundredth moment, at each size in turn.
      if (frame % 100 != 0) continue;
      const Rect& box = boxes[(frame / 100) % 3];
      ExpectAgreement(DrawBothWays(*body, box), pair.path + " at frame " + std::to_string(frame) +
                                                    ", " + std::to_string(box.Width()) + " wide");
    }
  }
}

TEST_F(RasterAgreement, AFigureWithEveryKindOfDrawingLooksTheSame) {
  ASSERT_TRUE(gdiPicture_.Valid() && rasterPicture_.Valid());
  GdiBitmapMaker maker;
  Body body;
  test::BuildSampleFigure(body, 91, maker);
  for (const Rect& box : {Rect{900, 480, 1020, 600}, Rect{720, 300, 1200, 780}}) {
    ExpectAgreement(DrawBothWays(body, box), std::to_string(box.Width()) + " wide");
  }
}

}  // namespace
}  // namespace quill
