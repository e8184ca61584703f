// A stand-in for Glimpser, for tests only: a top-level window of class "Glimpser"
// whose one child stands in for the preview area. With --no-child the child is left out.
#include <windows.h>

#include <cstring>

namespace {

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  WNDCLASSA host{};
  host.lpfnWndProc = HostProc;
  host.hInstance = instance;
  host.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  host.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  host.lpszClassName = "Glimpser";
  if (!RegisterClassA(&host)) return 1;
  HWND window = CreateWindowExA(0, "Glimpser", "Glimpser", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                360, 300, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  if (!std::strstr(commandLine, "--no-child"))
    CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 20, 20, 300, 200, window,
                    nullptr, instance, nullptr);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
