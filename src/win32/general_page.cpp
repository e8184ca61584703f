#include "win32/general_page.h"

#include <commctrl.h>

#include <algorithm>

#include "host/general_page_values.h"
#include "host/host_settings.h"
#include "win32/property_page.h"

namespace quill {

namespace {

using namespace general_page;

constexpr const char* kDelayUnits[] = {"seconds", "minutes"};
constexpr const char* kSensitivities[kSensitivityCount] = {"High", "Normal", "Low",
                                                           "Keyboard only (ignore mouse movement)"};
constexpr int kDelayTextLimit = 15;
constexpr int kSpinLargest = 99;  // binds only the arrows: a larger number may be typed

void FillList(HWND page, int id, const char* const* items, int count, int selected) {
  for (int i = 0; i < count; ++i)
    ::SendDlgItemMessageA(page, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i]));
  ::SendDlgItemMessageA(page, id, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// The selected item, or `unchanged` when none is (a stored index the list does not have):
// the page then writes back what it read rather than a value nobody chose.
std::int32_t SelectedItem(HWND page, int id, std::int32_t unchanged) {
  const LRESULT item = ::SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
  return item == CB_ERR ? unchanged : static_cast<std::int32_t>(item);
}

// The password delay only matters where the saver asks for the password itself.
bool OffersPasswordDelay() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  return ::GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

BOOL OnInitDialog(HWND page) {
  const HostSettings& s = gHostSettings;
  ::ShowWindow(::GetDlgItem(page, s.agentPresent ? kAgentMissing : kInstructions), SW_HIDE);
  ::SetDlgItemTextA(page, kCorners, s.corners);
  FillList(page, kDelayUnit, kDelayUnits, std::size(kDelayUnits), s.passwordDelayIndex);
  ::SetDlgItemTextA(page, kDelay, DelayEntryText(s.passwordDelay, s.passwordDelayIndex).c_str());
  ::SendDlgItemMessageA(page, kDelaySpin, UDM_SETRANGE, 0, MAKELPARAM(kSpinLargest, 0));
  FillList(page, kSensitivity, kSensitivities, kSensitivityCount, s.mouseThresholdIndex);
  if (!OffersPasswordDelay())
    for (int id : {kDelayLabel, kDelay, kDelaySpin, kDelayUnit, kDelayTail})
      ::ShowWindow(::GetDlgItem(page, id), SW_HIDE);
  // The page has no mute box: the loaded "Mute Sound" is saved back as it was.
  return TRUE;
}

void OnApply(HWND page) {
  HostSettings& s = gHostSettings;
  char corners[kCornerCount + 1] = {};
  ::GetDlgItemTextA(page, kCorners, corners, sizeof corners);
  std::copy(std::begin(corners), std::end(corners), s.corners);

  s.passwordDelayIndex = SelectedItem(page, kDelayUnit, s.passwordDelayIndex);
  char delay[kDelayTextLimit + 1] = {};
  ::GetDlgItemTextA(page, kDelay, delay, sizeof delay);
  s.passwordDelay = PasswordDelayFromEntry(delay, s.passwordDelayIndex);

  const std::int32_t sensitivity = SelectedItem(page, kSensitivity, -1);
  if (sensitivity >= 0) {
    s.mouseThresholdIndex = sensitivity;
    s.mouseThreshold = MouseThresholdForItem(sensitivity);
  }
  SaveHostSettings();
}

}  // namespace

INT_PTR CALLBACK GeneralPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(page);
    case WM_NOTIFY:
      if (!IsApplyNotification(lParam)) return FALSE;
      OnApply(page);
      return AppliedWithoutError(page);
    default:
      return FALSE;
  }
}

}  // namespace quill
