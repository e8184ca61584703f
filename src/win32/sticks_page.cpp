#include "win32/sticks_page.h"

#include "library/catalogue.h"
#include "performance/shared_state.h"
#include "win32/config_addresses.h"
#include "win32/config_sheet.h"
#include "win32/saver_startup.h"

namespace quill {

namespace {

using namespace sticks_page;

void FillFigureList(HWND page) {
  const HWND list = ::GetDlgItem(page, kFigureList);
  // One redraw for the whole list, however many figures the folder holds.
  ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  for (const CatalogueEntry& entry : gConfigSheet.parade->catalogue.entries)
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
  ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(list, nullptr, TRUE);
}

BOOL OnInitDialog(HWND page) {
  AcquireShared(*gConfigSheet.parade);
  LinkTo(page, kFiguresLink, DestinationFor(kFiguresAddressString));
  // Without a web address it would only lead to the figure folder again.
  if (ConfiguredAddress(kHelpLinkString).empty())
    ::ShowWindow(::GetDlgItem(page, kHomeLink), SW_HIDE);
  else
    LinkTo(page, kHomeLink, DestinationFor(kHelpLinkString));
  FillFigureList(page);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK SticksPageProc(HWND page, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(page);
    case WM_DESTROY:
      ReleaseShared(*gConfigSheet.parade);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace quill
