#pragma once
// The X connection and the window the parade is drawn in: a window of its own (resizable,
// closed by the window manager or by q and Escape), a window another program made and named
// (the daemon's), or the root window. The monitors come from RandR.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
// Xlib's name for a kind of polygon would hide the spectrum analysis's complex numbers.
#undef Complex

#include <string>
#include <vector>

#include "x11/monitor_layout.h"
#include "x11/program_options.h"

namespace quill {

class XWindow {
 public:
  XWindow() = default;
  ~XWindow();
  XWindow(const XWindow&) = delete;
  XWindow& operator=(const XWindow&) = delete;

  // Connects and finds or makes the window; false with a message when the display cannot be
  // opened or the id names no window there.
  bool Open(const ProgramOptions& options, std::string& message);

  Display* Connection() const { return display_; }
  ::Window Id() const { return window_; }
  Visual* WindowVisual() const { return visual_; }
  bool OwnWindow() const { return own_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The window's rectangle on the root window and the monitors' parts of it, primary first.
  Rect OnRoot() const;
  std::vector<Rect> Parts() const;

  // What one event means for the parade.
  enum class Happening { nothing, exposed, resized, closed };
  Happening Handle(const XEvent& event);

 private:
  bool Inspect(std::string& message);

  Display* display_ = nullptr;
  ::Window window_ = 0;
  Visual* visual_ = nullptr;
  bool own_ = false;
  int width_ = 0;
  int height_ = 0;
  Atom deleteWindow_ = 0;
};

// Waits for the server to answer everything sent so far; true when any request since the
// last call failed (the program's handler keeps protocol errors rather than ending).
bool RequestsFailed(Display* display);

// The monitors RandR reports for the screen of root; empty without the extension.
std::vector<MonitorArea> ReadMonitors(Display* display, ::Window root);

}  // namespace quill
