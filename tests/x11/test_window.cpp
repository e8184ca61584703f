// A plain window for the program's tests to draw in: made at the size and place given,
// mapped, its id printed on stdout; it lives until the program is ended, and the X server
// destroys it then.
//   test_window WIDTH HEIGHT X Y
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: test_window WIDTH HEIGHT X Y\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display, screen);
  // Placed where asked, as the daemon places its windows.
  attributes.override_redirect = True;
  const Window window =
      XCreateWindow(display, RootWindow(display, screen), std::atoi(argv[3]), std::atoi(argv[4]),
                    std::atoi(argv[1]), std::atoi(argv[2]), 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
  XMapRaised(display, window);
  XSync(display, False);
  std::printf("0x%lx\n", window);
  std::fflush(stdout);
  for (;;) pause();
}
