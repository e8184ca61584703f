/*
 * Shows the DLG_ABOUT dialog and blocks its caller until AboutProc ends it; the name and link are
 * filled in from process-wide state on WM_INITDIALOG, so the saver's name must be set before the
 * box opens.
 */
#include "win32/about_box.h"

#include "host/saver_process.h"
#include "win32/config_addresses.h"
#include "win32/module_instance.h"
#include "win32/saver_startup.h"

namespace quill {

namespace {

using namespace about_box;

BOOL OnInitDialog(HWND dialog) {
  ::SetDlgItemTextA(dialog, kName, gSaverProcess.saverName.c_str());
  LinkTo(dialog, kLink, DestinationFor(kHelpLinkString));
  return TRUE;
}

}  // namespace

void ShowAboutBox(HWND owner) {
  ::DialogBoxParamA(gModuleInstance, "DLG_ABOUT", owner, AboutProc, 0);
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(dialog);
    case WM_COMMAND:
      // IDCANCEL also arrives for Esc and the title bar's close button.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) ::EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace quill
