// Looks at the saver's windows from outside, for the end-to-end tests: Glimpser's
// child window and the saver window inside it, and the full-screen saver windows.
//   saver_probe glimpser   the number and screen rectangle of Glimpser's first child
//   saver_probe preview    the rectangle of the "ScrClass" window inside that child
//   saver_probe fullscreen one line per top-level "ScrClass" window: monitor index, rectangle
//   saver_probe close      asks Glimpser's window to close
// Exit status 1 when the window looked for is not there.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

void PrintRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
}

BOOL CALLBACK PrintSaverWindow(HWND window, LPARAM found) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::strcmp(name, "ScrClass") != 0 || !IsWindowVisible(window)) return TRUE;
  std::printf("%ld ", GetWindowLongA(window, 0));
  PrintRect(window);
  ++*reinterpret_cast<int*>(found);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const char* what = argc > 1 ? argv[1] : "";
  if (std::strcmp(what, "fullscreen") == 0) {
    int found = 0;
    EnumWindows(PrintSaverWindow, reinterpret_cast<LPARAM>(&found));
    return found ? 0 : 1;
  }
  HWND glimpser = FindWindowA("Glimpser", nullptr);
  if (!glimpser) return 1;
  if (std::strcmp(what, "close") == 0) return PostMessageA(glimpser, WM_CLOSE, 0, 0) ? 0 : 1;
  HWND area = GetWindow(glimpser, GW_CHILD);
  if (!area) return 1;
  if (std::strcmp(what, "glimpser") == 0) {
    std::printf("%lu ", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(area)));
    PrintRect(area);
    return 0;
  }
  HWND preview = FindWindowExA(area, nullptr, "ScrClass", nullptr);
  if (std::strcmp(what, "preview") != 0 || !preview || !IsWindowVisible(preview)) return 1;
  PrintRect(preview);
  return 0;
}
