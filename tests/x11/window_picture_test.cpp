// The window picture on a real X window: a frame's drawn areas are sent each as it is, in
// every monitor's part, and nothing between them. Needs an X display (program-on-xvfb runs it).
// GoogleTest before the X headers, whose macros (None, Bool) it would otherwise meet.
#include <gtest/gtest.h>
#include <poll.h>

#include "x11/picture_window.h"

namespace quill {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 200;
constexpr unsigned long kUntouched = 0x123456;  // the window's own pixels before any copy

TEST(WindowPicture, SendsTheDrawnAreasOfEveryPartAndNothingBetweenThem) {
  test::PictureWindow screen(kWidth, kHeight, {{0, 0, 100, 200}, {100, 0, 200, 200}});
  ASSERT_TRUE(screen.Ready()) << "needs an X display";
  Display* display = screen.display;
  const ::Window window = screen.window;
  WindowPicture& picture = *screen.picture;
  {
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, kUntouched);
    XFillRectangle(display, window, gc, 0, 0, kWidth, kHeight);
    XFreeGC(display, gc);

    // Grey everywhere in the picture, so that whatever is sent shows.
    for (int i = 0; i < 2; ++i) {
      DrawingSurface& surface = picture.Target(i).Surface();
      const SurfaceObject grey = surface.CreateSolidBrush(MakeColour(128, 128, 128));
      surface.FillRect(Rect{0, 0, 100, 200}, grey);
      surface.DeleteObject(grey);
    }
    DrawnAreas left;  // two boxes far apart in the first part
    left.Add(Rect{5, 5, 15, 15});
    left.Add(Rect{70, 150, 80, 160});
    picture.Target(0).Present(left);
    picture.Target(1).Present(DrawnAreas(Rect{60, 80, 70, 90}));  // at 160,80 in the window
    ASSERT_TRUE(picture.ShowIfDrawn());
    EXPECT_FALSE(picture.ShowIfDrawn()) << "nothing drawn since";

    XImage* shown = XGetImage(display, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    ASSERT_NE(shown, nullptr);
    const auto sent = [&](int x, int y) { return (XGetPixel(shown, x, y) & 0xFFFFFF) == 0x808080; };
    for (const PixelPoint p : {PixelPoint{5, 5}, PixelPoint{14, 14}, PixelPoint{70, 150},
                               PixelPoint{79, 159}, PixelPoint{160, 80}, PixelPoint{169, 89}})
      EXPECT_TRUE(sent(p.x, p.y)) << p.x << "," << p.y;
    // Inside the rectangle round them all, outside the areas.
    for (const PixelPoint p : {PixelPoint{40, 80}, PixelPoint{15, 15}, PixelPoint{100, 100},
                               PixelPoint{150, 85}, PixelPoint{165, 120}})
      EXPECT_EQ(XGetPixel(shown, p.x, p.y) & 0xFFFFFF, kUntouched) << p.x << "," << p.y;
    XDestroyImage(shown);
  }
}

// The copy does not wait for the server to read the shared pixels; drawing again does, unless
// the server's word that it has read them has already come with the events.
TEST(WindowPicture, DrawsAgainOnlyOnceTheServerHasReadTheLastCopy) {
  test::PictureWindow screen(kWidth, kHeight, {{0, 0, kWidth, kHeight}});
  ASSERT_TRUE(screen.Ready()) << "needs an X display";
  WindowPicture& picture = *screen.picture;
  if (!picture.SharedWithServer()) GTEST_SKIP() << "the server shares no memory";
  Display* display = screen.display;
  for (const bool eventsRead : {false, true}) {
    picture.Target(0).Present(DrawnAreas(Rect{10, 10, 20, 20}));
    ASSERT_TRUE(picture.ShowIfDrawn());
    const unsigned long copy = NextRequest(display) - 1;
    EXPECT_TRUE(picture.AwaitingServer()) << "nothing has been read from the connection";
    if (eventsRead) {
      // The server's word comes by itself, read as the loop reads events: without asking.
      for (int waited = 0; picture.AwaitingServer() && waited < 100; ++waited) {
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 10);
        for (XEvent event; XPending(display) > 0;) XNextEvent(display, &event);
      }
      EXPECT_FALSE(picture.AwaitingServer());
    }
    const unsigned long before = NextRequest(display);
    picture.Target(0).Surface();
    EXPECT_GE(LastKnownRequestProcessed(display), copy);
    EXPECT_FALSE(picture.AwaitingServer());
    EXPECT_EQ(NextRequest(display), eventsRead ? before : before + 1)
        << "a round trip only when the server's word had not come";
  }
}

// A part that reaches past the picture (a monitor list read while the window changed size) is
// cut to it: its drawing lands on the picture's pixels and nowhere beyond them.
TEST(WindowPicture, CutsAPartToThePicture) {
  WindowPicture picture(nullptr, 0, nullptr, 100, 80, {{0, 0, 40, 80}, {40, 20, 160, 120}});
  ASSERT_TRUE(picture.Valid());
  EXPECT_EQ(picture.PartRect(1), (Rect{40, 20, 100, 80}));
  DrawingSurface& surface = picture.Target(1).Surface();
  const SurfaceObject grey = surface.CreateSolidBrush(MakeColour(128, 128, 128));
  surface.FillRect(Rect{0, 0, 120, 100}, grey);
  surface.DeleteObject(grey);
  picture.PartSurface(1).Flush();
  cairo_surface_t* image = picture.Image();
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image));
  const int stride = cairo_image_surface_get_stride(image) / 4;
  const auto at = [&](int x, int y) { return pixels[y * stride + x] & 0xFFFFFF; };
  EXPECT_EQ(at(40, 20), 0x808080u);
  EXPECT_EQ(at(99, 79), 0x808080u);
  EXPECT_EQ(at(39, 20), 0u) << "the first part is untouched";
  EXPECT_EQ(at(40, 19), 0u);
}

}  // namespace
}  // namespace quill
