/*
 * Creates the saver's windows, runs their message loop and decides when they close. RunSaver keeps
 * one SaverRunState on its stack; WM_CREATE stores a pointer to it, the monitor index and the view
 * in each window, and SaverWindowProc gathers them into a SaverWindow for the handlers. In
 * full-screen mode, input and lost activation set closeRequested and post WM_CLOSE; OnClose on the
 * primary window then asks for the password if it is due. Destroying the primary window also
 * destroys the windows it owns, and its OnDestroy ends the loop.
 */
#include "win32/saver_window.h"

#include <cstdlib>
#include <cstring>

#include "host/host_settings.h"
#include "host/monitor_rects.h"
#include "host/saver_process.h"
#include "performance/parade_hooks.h"
#include "platform/debug_log.h"
#include "win32/audio_capture.h"
#include "win32/loaded_library.h"
#include "win32/module_instance.h"
#include "win32/password.h"
#include "win32/window_view.h"

namespace quill {

namespace {

// In the extra window bytes.
constexpr int kMonitorIndexOffset = 0;
// Follows the LONG at offset 0. The class's extra bytes must reach past a LONG_PTR from here: 4 +
// 8 = 12 bytes in a 64-bit build.
constexpr int kRunOffset = sizeof(LONG);

// What CreateWindowEx hands WM_CREATE.
struct SaverWindowStart {
  // The whole structure lives on CreateSaverWindow's stack. That is enough because WM_CREATE is
  // sent before CreateWindowEx returns, and OnCreate copies both fields out.
  SaverRunState* run;
  int monitorIndex;
};

// What every handler knows of the window its message is for.
struct SaverWindow {
  HWND hwnd;
  int monitorIndex;  // -1 preview, 0 primary, 1 and up the other monitors
  WindowView* view;  // null when none could be allocated
  // Refers to RunSaver's local, so it stays usable in OnDestroy after the window's own pointer has
  // been cleared.
  SaverRunState& run;
};

bool FullScreen() { return gSaverProcess.mode == smSaver; }
// The closing rules listen only while the full-screen saver is not asking for the password.
bool Watching(const SaverRunState& run) { return FullScreen() && !run.checkingPassword; }

std::uint32_t Now(const SaverRunState& run) { return run.parade->clock.NowMs(); }

LRESULT Default(const SaverWindow& w, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcA(w.hwnd, message, wParam, lParam);
}

// Every window of another monitor closes through the primary window.
HWND CloseTarget(const SaverWindow& w) {
  // Entry 0 is the primary window's, since windows are created in monitor order; it is null when
  // that window has no view.
  const std::vector<MonitorView*>& views = w.run.parade->views;
  if (w.monitorIndex >= 1 && !views.empty() && views[0]) return WindowOf(*views[0]);
  return w.hwnd;
}

LRESULT RequestClose(const SaverWindow& w, const char* logLine) {
  DebugLog(logLine);
  // Must be set before the message arrives, as OnClose ignores a WM_CLOSE on the primary window
  // without it. The message is posted, not sent, so the current handler returns before any
  // password prompt opens.
  w.run.closeRequested = true;
  ::PostMessageA(CloseTarget(w), WM_CLOSE, 0, 0);
  return 0;
}

bool IsSaverWindow(HWND other) {
  char name[100] = {};
  // Fails for a null handle, so activation passing to no window at all counts as leaving the
  // saver.
  if (!::GetClassNameA(other, name, sizeof name)) return false;
  return std::strncmp(name, kSaverWindowClass, 8) == 0;
}

bool BeyondMouseThreshold(const SaverRunState& run) {
  POINT now{};
  ::GetCursorPos(&now);
  // Widened to 64 bits so that the subtraction below cannot overflow. Each axis is tested alone
  // and must exceed the threshold: with 10 and an anchor of (100, 100), (110, 110) stays within it
  // and (111, 100) is beyond.
  const std::int64_t threshold = gHostSettings.mouseThreshold;
  const POINT& anchor = run.cursorAnchor;
  return std::llabs(std::int64_t{now.x} - anchor.x) > threshold ||
         std::llabs(std::int64_t{now.y} - anchor.y) > threshold;
}

// Unsigned, so that the wrap of the tick count does not matter.
bool PasswordDue(const SaverRunState& run) {
  // The setting is in seconds: 5 gives 5000, so a close 5000 ms after the start needs no password
  // and one at 5001 ms does. Across the wrap, a start at 0xFFFFFF00 and a present of 0x00000100
  // still give 512 ms.
  const std::uint32_t delayMs = static_cast<std::uint32_t>(gHostSettings.passwordDelay) * 1000u;
  return Now(run) - run.startTick > delayMs;
}

bool CheckPassword(SaverRunState& run, HWND owner) {
  // While this is set, Watching is false: input meant for the prompt cannot request another close,
  // and the WM_SETCURSOR sent next brings the arrow back. Once it is cleared, the second
  // WM_SETCURSOR hides the cursor again outside debug mode, and the anchor moves to where the
  // prompt left the mouse, so that movement made during the prompt does not count.
  run.checkingPassword = true;
  ::SendMessageA(owner, WM_SETCURSOR, 0, 0);
  const bool ok = (run.verifyPassword ? run.verifyPassword : VerifyPassword)(owner);
  run.checkingPassword = false;
  ::SendMessageA(owner, WM_SETCURSOR, 0, 0);
  ::GetCursorPos(&run.cursorAnchor);
  return ok;
}

// A window made otherwise than by CreateSaverWindow has no run state, and gets nothing but default
// processing.
bool OnCreate(HWND hwnd, LPARAM lParam) {
  // lpCreateParams is the pointer CreateSaverWindow passed as the last argument of CreateWindowEx.
  const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
  const auto* start = static_cast<const SaverWindowStart*>(create->lpCreateParams);
  if (!start || !start->run) return false;
  ::SetWindowLongA(hwnd, kMonitorIndexOffset, start->monitorIndex);
  ::SetWindowLongPtrA(hwnd, kRunOffset, reinterpret_cast<LONG_PTR>(start->run));
  Parade& parade = *start->run->parade;
  WindowView* view =
      OpenWindowView(parade, hwnd, start->monitorIndex, start->run->saverKey, start->run->capture);
  ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
  // Entry i stays the window of monitor i even when a view could not be had.
  parade.views.push_back(view);
  return true;
}

LRESULT OnTimer(const SaverWindow& w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (w.view) OnFrameTimer(*w.run.parade, *w.view);
  return Default(w, message, wParam, lParam);
}

LRESULT OnMusic(const SaverWindow& w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (w.view) OnMusicReady(*w.run.parade, *w.view);
  return Default(w, message, wParam, lParam);
}

LRESULT OnPaint(const SaverWindow& w, UINT message, WPARAM wParam, LPARAM lParam) {
  PAINTSTRUCT paint{};
  // Called even without a view, because it validates the update region; an invalid region would
  // bring WM_PAINT back again and again.
  HDC dc = ::BeginPaint(w.hwnd, &paint);
  if (dc && w.view) w.view->Paint(dc);
  ::EndPaint(w.hwnd, &paint);
  return Default(w, message, wParam, lParam);
}

LRESULT OnKeyOrButton(const SaverWindow& w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Watching(w.run)) return RequestClose(w, "WM_BUTTONDOWN: sending close");
  return Default(w, message, wParam, lParam);
}

// Never default processing, whether or not it closes.
LRESULT OnMouseMove(const SaverWindow& w) {
  if (Watching(w.run) && !debugMode && BeyondMouseThreshold(w.run))
    RequestClose(w, "WM_MOUSEMOVE: gone beyond threshold, sending close");
  return 0;
}

// Activation passing to another saver window (a click on another monitor) does not close.
LRESULT OnActivation(const SaverWindow& w, UINT message, WPARAM wParam, LPARAM lParam) {
  // Zero means deactivation in all three messages routed here. Only the low word is tested because
  // WM_ACTIVATE keeps the minimised state in the high word.
  const bool losing = LOWORD(wParam) == 0;
  if (Watching(w.run) && losing && !IsSaverWindow(reinterpret_cast<HWND>(lParam)) && !debugMode)
    return RequestClose(w, "WM_ACTIVATE: about to inactive window, so sending close");
  return Default(w, message, wParam, lParam);
}

LRESULT OnSysCommand(const SaverWindow& w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (FullScreen() && wParam == SC_SCREENSAVE) {
    DebugLog("WM_SYSCOMMAND: gobbling up a SC_SCREENSAVE to stop a new saver from running.");
    return 0;
  }
  // Default processing would turn SC_CLOSE into a WM_CLOSE. In debug mode it is let through,
  // though OnClose still wants closeRequested on the primary window.
  if (FullScreen() && wParam == SC_CLOSE && !debugMode) {
    DebugLog("WM_SYSCOMMAND: gobbling up a SC_CLOSE");
    return 0;
  }
  return Default(w, message, wParam, lParam);
}

LRESULT OnSetCursor(const SaverWindow& w) {
  const bool hidden = Watching(w.run) && !debugMode;
  ::SetCursor(hidden ? nullptr : ::LoadCursorA(nullptr, IDC_ARROW));
  return 0;
}

// Never default processing: only the preview window, and the primary window once a closing
// rule has fired and the password allows, are destroyed.
LRESULT OnClose(const SaverWindow& w) {
  // The other monitors' windows never close by themselves; they go when the primary window that
  // owns them is destroyed.
  if (w.monitorIndex >= 1) return 0;
  if (w.monitorIndex < 0) {
    ::DestroyWindow(w.hwnd);
    return 0;
  }
  // The second test drops a WM_CLOSE that arrives while the prompt is open, which would otherwise
  // open a second prompt.
  if (!w.run.closeRequested || w.run.checkingPassword) return 0;
  DebugLog("WM_CLOSE: maybe we need a password");
  // The order matters: the prompt appears only once the delay has passed, and before that the
  // window closes without asking.
  if (PasswordDue(w.run) && !CheckPassword(w.run, w.hwnd)) {
    DebugLog("WM_CLOSE: but failed password, so doing nothing");
    return 0;
  }
  DebugLog("WM_CLOSE: doing a DestroyWindow");
  ::DestroyWindow(w.hwnd);
  return 0;
}

LRESULT OnDestroy(const SaverWindow& w, UINT message, WPARAM wParam, LPARAM lParam) {
  DebugLog("WM_DESTROY.");
  ::SetWindowLongA(w.hwnd, kMonitorIndexOffset, 0);
  ::SetWindowLongPtrA(w.hwnd, GWLP_USERDATA, 0);
  ::SetWindowLongPtrA(w.hwnd, kRunOffset, 0);
  Parade& parade = *w.run.parade;
  // The entry is set to null, not erased, so the other windows keep their indexes, and no entry
  // still points to the view when it is closed below.
  for (MonitorView*& entry : parade.views)
    if (entry == w.view) entry = nullptr;
  CloseWindowView(parade, w.view);
  const SaverMode mode = gSaverProcess.mode;
  // In full-screen mode only the primary window ends the message loop; the preview has a single
  // window, which ends it whatever its index.
  if ((w.monitorIndex == 0 && mode == smSaver) || mode == smPreview) ::PostQuitMessage(0);
  return Default(w, message, wParam, lParam);
}

Rect ToRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT rect, LPARAM list) {
  AddMonitorRect(*reinterpret_cast<std::vector<Rect>*>(list), ToRect(*rect));
  return TRUE;
}

// Looked up at run time, so that the saver also runs where the call does not exist.
void EnumerateMonitors(std::vector<Rect>& rects) {
  using EnumProc = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
  const LoadedLibrary user32("user32.dll");
  const auto enumerate = user32.Find<EnumProc>("EnumDisplayMonitors");
  if (enumerate) enumerate(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&rects));
}

HWND CreateSaverWindow(SaverRunState& run, DWORD exStyle, DWORD style, const Rect& rect,
                       HWND parent, int index) {
  SaverWindowStart start{&run, index};
  return ::CreateWindowExA(exStyle, kSaverWindowClass, "", style, rect.left, rect.top, rect.Width(),
                           rect.Height(), parent, nullptr, gModuleInstance, &start);
}

}  // namespace

std::vector<Rect> MonitorRects(HWND parent, bool simulateMonitors) {
  // The preview takes the parent's rectangle in screen coordinates, while its window is placed at
  // 0, 0 inside the parent.
  if (gSaverProcess.mode == smPreview) {
    RECT r{};
    ::GetWindowRect(parent, &r);
    return {ToRect(r)};
  }
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  if (simulateMonitors) return SimulatedMonitorRects(width);
  std::vector<Rect> rects;
  if (::GetSystemMetrics(SM_CMONITORS) > 1) EnumerateMonitors(rects);
  // Covers a single monitor, a system without the enumeration call and an enumeration that found
  // nothing: the primary screen alone is used.
  if (rects.empty()) rects.push_back({0, 0, width, ::GetSystemMetrics(SM_CYSCREEN)});
  return rects;
}

HWND CreateSaverWindows(SaverRunState& run, HWND parent) {
  if (gSaverProcess.mode == smPreview) {
    RECT r{};
    // Without a usable parent no preview window is made, and RunSaver skips its message loop.
    if (!parent || !::GetWindowRect(parent, &r)) return nullptr;
    return CreateSaverWindow(run, 0, WS_CHILD | WS_VISIBLE,
                             {0, 0, r.right - r.left, r.bottom - r.top}, parent, -1);
  }
  ::GetCursorPos(&run.cursorAnchor);
  // The cursor anchor and start time are taken before any window exists, so the closing rules have
  // their reference values from the first message on.
  run.startTick = Now(run);
  // A copy, so changes to the parade's list while the windows are being created cannot disturb the
  // loop.
  const std::vector<Rect> rects = run.parade->monitorRects;
  const DWORD exStyle = debugMode ? 0 : WS_EX_TOPMOST;
  HWND primary = nullptr;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    // For index 0 primary is still null, so the first window has no owner; the later ones get it
    // as theirs. A later window that fails is skipped and the rest are still tried.
    HWND made = CreateSaverWindow(run, exStyle, WS_POPUP | WS_VISIBLE, rects[i], primary,
                                  static_cast<int>(i));
    // The other monitors' windows are owned by the primary one; without it there is no run.
    if (i == 0 && !(primary = made)) break;
  }
  return primary;
}

void RunSaver(Parade& parade, CaptureState& capture, const std::string& saverKey, HWND parent,
              bool simulateMonitors) {
  // Every window holds a pointer to this local, so it must last until they are destroyed; the loop
  // below runs until the quit message that OnDestroy posts.
  SaverRunState run;
  run.parade = &parade;
  run.saverKey = saverKey;
  run.capture = &capture;
  parade.monitorRects = MonitorRects(parent, simulateMonitors);
  if (CreateSaverWindows(run, parent)) {
    // Read once, so that the system is told the saver has stopped exactly when it was told that
    // one was running.
    const bool fullScreen = FullScreen();
    BOOL previous = FALSE;
    if (fullScreen) ::SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, &previous, 0);
    MSG msg;
    // -1 is a failure of the call itself; it would repeat forever.
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    if (fullScreen) ::SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, &previous, 0);
  }
  parade.views.clear();
}

LRESULT CALLBACK SaverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning -1 makes CreateWindowEx destroy the window and return null. After a successful
  // OnCreate the run pointer is already stored, so WM_CREATE goes on through the lookup below to
  // default processing.
  if (message == WM_CREATE && !OnCreate(hwnd, lParam)) return -1;
  // Messages before WM_CREATE, and after WM_DESTROY, find no run state.
  auto* run = reinterpret_cast<SaverRunState*>(::GetWindowLongPtrA(hwnd, kRunOffset));
  if (!run) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  const SaverWindow w{hwnd, static_cast<int>(::GetWindowLongA(hwnd, kMonitorIndexOffset)),
                      reinterpret_cast<WindowView*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA)),
                      *run};
  switch (message) {
    case WM_TIMER:
      return OnTimer(w, message, wParam, lParam);
    case WM_PAINT:
      return OnPaint(w, message, wParam, lParam);
    case kMusicReadyMessage:
      return OnMusic(w, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return OnKeyOrButton(w, message, wParam, lParam);
    case WM_MOUSEMOVE:
      return OnMouseMove(w);
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
      return OnActivation(w, message, wParam, lParam);
    case WM_SYSCOMMAND:
      return OnSysCommand(w, message, wParam, lParam);
    case WM_SETCURSOR:
      return OnSetCursor(w);
    case WM_CLOSE:
      return OnClose(w);
    case WM_DESTROY:
      return OnDestroy(w, message, wParam, lParam);
    default:
      return Default(w, message, wParam, lParam);
  }
}

}  // namespace quill
