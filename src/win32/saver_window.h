#pragma once
// The saver windows of class "ScrClass": one borderless topmost window per monitor (or one
// child of the preview parent), the rules that decide when the user wants the saver gone,
// and the message loop that runs until the primary or preview window is destroyed.

#include "win32/windows_api.h"

#include <cstdint>
#include <string>
#include <vector>

#include "draw/drawing_surface.h"
#include "performance/parade.h"

namespace quill {

struct CaptureState;

constexpr const char* kSaverWindowClass = "ScrClass";
// They hold the window's monitor index, then its run's state.
constexpr int kSaverWindowExtraBytes = sizeof(LONG) + sizeof(LONG_PTR);

// What the saver windows of one run share: the closing rules' state and the parade they show.
// The run owns it; each window is handed it when it is made and keeps it in its extra bytes.
struct SaverRunState {
  bool closeRequested = false;  // set by every closing rule, never cleared
  bool checkingPassword = false;
  std::uint32_t startTick = 0;  // when the full-screen windows were made
  POINT cursorAnchor{};         // the cursor then, and again after every password check
  // Asks for the password, owned by the primary window; true when the saver may close.
  bool (*verifyPassword)(HWND owner) = nullptr;  // VerifyPassword when null
  // The parade the windows show; set before the first window is made. Its clock is the
  // closing rules' time too.
  Parade* parade = nullptr;
  std::string saverKey;  // where the saver's own values are (SaverKey): "ListenTo"
  // What the windows listen through; with none they do not listen.
  CaptureState* capture = nullptr;
};

// MonitorRects for the run: the preview parent's rectangle in preview mode, the three
// simulated monitors, or the system's monitors with the primary one first.
std::vector<Rect> MonitorRects(HWND parent, bool simulateMonitors);
// Makes the saver windows of the run's parade for its monitor rectangles and returns the
// preview or primary window; null when none could be made. The run state must outlive the
// windows.
HWND CreateSaverWindows(SaverRunState& run, HWND parent);
// The whole run of the parade, listening through `capture`: its state, rectangles, windows and
// the message loop; returns when the loop ends.
void RunSaver(Parade& parade, CaptureState& capture, const std::string& saverKey, HWND parent,
              bool simulateMonitors);

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quill
