#include "win32/sticks_page.h"

#include "library/catalogue.h"
#include "performance/shared_state.h"
#include "win32/config_addresses.h"
#include "win32/config_sheet.h"
#include "win32/saver_startup.h"

namespace quill {

namespace {

using namespace sticks_page;

void FillFigureList(HWND page, const Catalogue& catalogue) {
  const HWND list = ::GetDlgItem(page, kFigureList);
  // One redraw for the whole list, however many figures the folder holds.
  ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  for (const CatalogueEntry& entry : catalogue.entries)
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
  ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(list, nullptr, TRUE);
}

BOOL OnInitDialog(HWND page, Parade& parade) {
  AcquireShared(parade);
  LinkTo(page, kFiguresLink, DestinationFor(kFiguresAddressString));
  // Without a web address it would only lead to the figure folder again.
  if (ConfiguredAddress(kHelpLinkString).empty())
    ::ShowWindow(::GetDlgItem(page, kHomeLink), SW_HIDE);
  else
    LinkTo(page, kHomeLink, DestinationFor(kHelpLinkString));
  FillFigureList(page, parade.catalogue);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK SticksPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(page, *KeepSheet(page, lParam).parade);
    case WM_DESTROY:
      if (const ConfigSheet* sheet = SheetOf(page)) ReleaseShared(*sheet->parade);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace quill
