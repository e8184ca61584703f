/*
 * Opens the X connection, takes or makes the window and turns its events into what they mean for
 * the parade. Open installs the error handlers, picks the window and ends in Inspect, which checks
 * it and records its visual and size; Handle then keeps that size current. Protocol errors arrive
 * late and land in one process-wide variable, so code that needs a verdict calls RequestsFailed
 * once to drop old errors and again after its own request.
 */
#include "x11/x_window.h"

#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace quill {
namespace {

constexpr int kOwnWidth = 960;
constexpr int kOwnHeight = 540;

// Xlib reports protocol errors through one process-wide handler; the last one is kept here so
// that a bad window id becomes a message rather than the end of the program.
int gLastXError = 0;

// Returning lets the program go on, where Xlib's default handler would end it.
int KeepXError(Display*, XErrorEvent* event) {
  gLastXError = event->error_code;
  return 0;
}

// The server has gone: nothing more can be drawn or asked, and Xlib would end the process
// after this returns anyway.
int ServerGone(Display*) {
  static constexpr char kMessage[] = "quillopade: the X server went away\n";
  if (write(STDERR_FILENO, kMessage, sizeof kMessage - 1) < 0) {
    // Nothing else can be told.
  }
  // _exit skips destructors and exit handlers, which could otherwise use the dead connection.
  _exit(1);
}

}  // namespace

// Only a window made here is destroyed; a given window or the root window outlives the connection.
XWindow::~XWindow() {
  if (!display_) return;
  if (own_ && window_) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

// When Inspect fails the connection stays open, which is how main tells a bad window (kExitUsage)
// from a display that would not open (1).
bool XWindow::Open(const ProgramOptions& options, std::string& message) {
  XSetErrorHandler(KeepXError);
  XSetIOErrorHandler(ServerGone);
  display_ = XOpenDisplay(options.display.empty() ? nullptr : options.display.c_str());
  if (!display_) {
    const char* name = options.display.empty() ? std::getenv("DISPLAY") : options.display.c_str();
    message = std::string("cannot open the X display ") + (name ? name : "(DISPLAY is not set)");
    return false;
  }
  const int screen = DefaultScreen(display_);
  switch (options.window) {
    case WindowChoice::given:
      window_ = options.windowId;
      break;
    case WindowChoice::root:
      window_ = RootWindow(display_, screen);
      break;
    case WindowChoice::own: {
      own_ = true;
      XSetWindowAttributes attributes{};
      attributes.background_pixel = BlackPixel(display_, screen);
      attributes.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask;
      window_ = XCreateWindow(display_, RootWindow(display_, screen), 0, 0, kOwnWidth, kOwnHeight,
                              0, CopyFromParent, InputOutput, CopyFromParent,
                              CWBackPixel | CWEventMask, &attributes);
      XStoreName(display_, window_, "Quillopade");
      XClassHint hint{const_cast<char*>("quillopade"), const_cast<char*>("Quillopade")};
      XSetClassHint(display_, window_, &hint);
      // Asks the window manager to send a message on closing, which Handle reports as closed;
      // without this it may simply cut the connection.
      deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
      XSetWMProtocols(display_, window_, &deleteWindow_, 1);
      XMapWindow(display_, window_);
      break;
    }
  }
  return Inspect(message);
}

bool RequestsFailed(Display* display) {
  // Errors come back asynchronously, so the flag means nothing until the server has dealt with
  // everything sent.
  XSync(display, False);
  const bool failed = gLastXError != 0;
  gLastXError = 0;
  return failed;
}

bool XWindow::Inspect(std::string& message) {
  // Leftover errors would otherwise be blamed on this window.
  RequestsFailed(display_);
  XWindowAttributes attributes{};
  const Status status = XGetWindowAttributes(display_, window_, &attributes);
  if (RequestsFailed(display_) || !status) {
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(window_));
    message = std::string("there is no window ") + id + " on this display";
    window_ = 0;
    return false;
  }
  if (attributes.c_class != InputOutput) {
    message = "the window cannot be drawn in (it takes input only)";
    window_ = 0;
    return false;
  }
  visual_ = attributes.visual;
  width_ = attributes.width;
  height_ = attributes.height;
  // Another program's window: told when it changes size or goes, and when it needs painting.
  if (!own_)
    XSelectInput(display_, window_,
                 attributes.your_event_mask | StructureNotifyMask | ExposureMask);
  return true;
}

Rect XWindow::OnRoot() const {
  int x = 0, y = 0;
  ::Window child = 0;
  // Gives the place of the window's inner top left corner on the root, whatever parents a window
  // manager has put between them.
  XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return Rect{x, y, x + width_, y + height_};
}

std::vector<Rect> XWindow::Parts() const {
  return WindowParts(ReadMonitors(display_, DefaultRootWindow(display_)), OnRoot());
}

XWindow::Happening XWindow::Handle(const XEvent& event) {
  switch (event.type) {
    case Expose:
      // count is the number of Expose events still to follow; waiting for the last gives one
      // repaint for the batch.
      return event.xexpose.count == 0 ? Happening::exposed : Happening::nothing;
    case ConfigureNotify:
      if (event.xconfigure.window != window_) return Happening::nothing;
      // ConfigureNotify also comes for moves and restacking, which leave the picture's size alone.
      if (event.xconfigure.width == width_ && event.xconfigure.height == height_)
        return Happening::nothing;
      width_ = event.xconfigure.width;
      height_ = event.xconfigure.height;
      return Happening::resized;
    case DestroyNotify:
      if (event.xdestroywindow.window != window_) return Happening::nothing;
      // Both are cleared so that the destructor does not destroy a window that is already gone.
      window_ = 0;
      own_ = false;
      return Happening::closed;
    case ClientMessage:
      return own_ && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_
                 ? Happening::closed
                 : Happening::nothing;
    case KeyPress: {
      // Index 0 is the key without modifiers, so Shift+Q closes the window as q does.
      const KeySym key = XLookupKeysym(const_cast<XKeyEvent*>(&event.xkey), 0);
      return own_ && (key == XK_q || key == XK_Escape) ? Happening::closed : Happening::nothing;
    }
    default:
      return Happening::nothing;
  }
}

std::vector<MonitorArea> ReadMonitors(Display* display, ::Window root) {
  int eventBase = 0, errorBase = 0;
  std::vector<MonitorArea> areas;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return areas;
  int count = 0;
  // True asks for active monitors only.
  XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
  if (!monitors) return areas;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = monitors[i];
    areas.push_back(MonitorArea{Rect{m.x, m.y, m.x + m.width, m.y + m.height}, m.primary != 0});
  }
  XRRFreeMonitors(monitors);
  return areas;
}

}  // namespace quill
