// The yardstick for the saver's processor share: a program that does nothing but fill a
// screen-sized 32-bit picture black and copy it to a full-screen window ten times a second,
// the least any saver that redraws the whole screen on a 100 ms timer can cost. It runs until
// it is ended.
#include "win32/windows_api.h"

#include "win32/back_buffer.h"

namespace {

constexpr UINT_PTR kTimer = 1;
quill::BackBuffer* gBuffer = nullptr;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: {
      RECT all{0, 0, gBuffer->Width(), gBuffer->Height()};
      ::FillRect(gBuffer->Dc(), &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
      HDC dc = ::GetDC(window);
      ::BitBlt(dc, 0, 0, gBuffer->Width(), gBuffer->Height(), gBuffer->Dc(), 0, 0, SRCCOPY);
      ::ReleaseDC(window, dc);
      return 0;
    }
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  quill::BackBuffer buffer(width, height);
  if (!buffer.Valid()) return 1;
  gBuffer = &buffer;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "FillAndCopy";
  if (!::RegisterClassA(&windowClass)) return 1;
  HWND window =
      ::CreateWindowExA(WS_EX_TOPMOST, "FillAndCopy", "fill and copy", WS_POPUP | WS_VISIBLE, 0, 0,
                        width, height, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ::SetTimer(window, kTimer, 100, nullptr);
  MSG message;
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  return 0;
}
