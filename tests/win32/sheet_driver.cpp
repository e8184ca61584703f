/*
 * Runs test code against modal windows that block the calling thread. RunConfigSheet and
 * CheckAboutBox store a callback in a global, start a 10 ms thread timer and then open the window,
 * whose modal loop dispatches the timer. The timer's procedure looks for the window among this
 * thread's windows and, once it is up, calls the callback. Globals carry the callbacks because a
 * timer procedure gets no caller's data, so only one sheet and one About box can be driven at a
 * time.
 */
#include "win32/sheet_driver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include "win32/config_sheet.h"

namespace quill::test {

namespace {

std::function<void(HWND sheet)> gScenario;
std::function<void(HWND about)> gAboutCheck;

// The About box, found among the thread's windows by its caption.
BOOL CALLBACK FindAbout(HWND window, LPARAM found) {
  if (Text(window) != "About" || !::IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The timer is stopped before the check runs, or a check that pumps messages could be entered
// again. The OK is posted, so it is handled after this procedure returns.
void CALLBACK RunAboutCheck(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND about = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindAbout, reinterpret_cast<LPARAM>(&about));
  if (!about) return;  // not up yet
  ::KillTimer(nullptr, timer);
  gAboutCheck(about);
  ::PostMessageA(about, WM_COMMAND, IDOK, 0);
}

// The property sheet among the thread's windows: the one dialog with a tab control.
BOOL CALLBACK FindSheet(HWND window, LPARAM found) {
  char name[16] = {};
  ::GetClassNameA(window, name, sizeof name);
  if (std::string(name) != "#32770" || !PropSheet_GetTabControl(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

void CALLBACK CancelStuckSheet(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  ADD_FAILURE() << "the sheet was still open after 20 s";
  if (HWND sheet = OpenSheet()) Press(sheet, PSBTN_CANCEL);
}

void CALLBACK RunScenario(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND sheet = OpenSheet();
  if (!sheet) return;  // not up yet
  ::KillTimer(nullptr, timer);
  gScenario(sheet);
}

}  // namespace

HWND OpenSheet() {
  HWND sheet = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindSheet, reinterpret_cast<LPARAM>(&sheet));
  return sheet;
}

void RunConfigSheet(Parade& parade, CaptureState& capture, const std::string& saverName,
                    std::function<void(HWND sheet)> scenario) {
  gScenario = std::move(scenario);
  // Without a window, SetTimer ignores the id 0 and returns a new one, which KillTimer needs
  // later. Killing a timer that its own procedure has already stopped merely fails.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, RunScenario);
  const UINT_PTR watchdog = ::SetTimer(nullptr, 0, 20000, CancelStuckSheet);
  ShowConfigSheet(parade, capture, saverName, nullptr);
  ::KillTimer(nullptr, timer);
  ::KillTimer(nullptr, watchdog);
  gScenario = nullptr;
}

// The sheet ends only when its next message arrives, as one does after a real click.
void Press(HWND sheet, int button) {
  ::SendMessageA(sheet, PSM_PRESSBUTTON, button, 0);
  ::PostMessageA(sheet, WM_NULL, 0, 0);
}

HWND ShowPage(HWND sheet, int index) {
  ::SendMessageA(sheet, PSM_SETCURSEL, index, 0);
  return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

int CurrentPageIndex(HWND sheet) {
  const LRESULT page = ::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
  return static_cast<int>(::SendMessageA(sheet, PSM_HWNDTOINDEX, page, 0));
}

LRESULT CheckAboutBox(HWND sheet, std::function<void(HWND about)> check) {
  gAboutCheck = std::move(check);
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, RunAboutCheck);
  const LRESULT result = ::SendMessageA(sheet, WM_SYSCOMMAND, kAboutCommand, 0);
  ::KillTimer(nullptr, timer);
  gAboutCheck = nullptr;
  return result;
}

std::string Text(HWND window) {
  // Zeroed, so a failed read gives an empty string; longer text is cut to 1023 characters.
  char text[1024] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string ItemText(HWND dialog, int id) { return Text(::GetDlgItem(dialog, id)); }

}  // namespace quill::test
