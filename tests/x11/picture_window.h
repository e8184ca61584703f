#pragma once
// A window of its own on $DISPLAY with the window picture over it, split into parts: for the
// tests and timings that draw real frames and read back what the window shows. Without a
// display, display is null and there is no picture.

#include <memory>
#include <vector>

#include "x11/window_picture.h"

namespace quill::test {

struct PictureWindow {
  PictureWindow(int width, int height, const std::vector<Rect>& parts)
      : display(XOpenDisplay(nullptr)) {
    if (!display) return;
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, 0, 0);
    XMapWindow(display, window);
    XSync(display, False);
    picture = std::make_unique<WindowPicture>(display, window, DefaultVisual(display, 0), width,
                                              height, parts);
  }
  ~PictureWindow() {
    picture.reset();
    if (!display) return;
    XDestroyWindow(display, window);
    XCloseDisplay(display);
  }
  PictureWindow(const PictureWindow&) = delete;
  PictureWindow& operator=(const PictureWindow&) = delete;

  bool Ready() const { return display && picture->Valid(); }

  Display* display;
  ::Window window = 0;
  std::unique_ptr<WindowPicture> picture;
};

}  // namespace quill::test
