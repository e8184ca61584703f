#pragma once
// What every page of the configuration sheet does with the sheet's apply notification.

#include "win32/windows_api.h"

#include <commctrl.h>

namespace quill {

// Whether a WM_NOTIFY's header asks the page to apply its settings (OK was pressed).
inline bool IsApplyNotification(LPARAM lParam) {
  return reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(PSN_APPLY);
}

// Tells the sheet that the page applied without error; the dialog procedure's result.
inline INT_PTR AppliedWithoutError(HWND page) {
  ::SetWindowLongA(page, DWL_MSGRESULT, PSNRET_NOERROR);
  return TRUE;
}

}  // namespace quill
