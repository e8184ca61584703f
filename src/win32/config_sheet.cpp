/*
 * Builds a modal property sheet from a table of dialog templates and procedures, and adds an About
 * command to its window. One ConfigSheet on the stack of ShowConfigSheet is shared by the pages:
 * its address goes into each page record, comes back with WM_INITDIALOG and is then kept in the
 * page's window data. The sheet callback extends the system menu and swaps the window procedure,
 * and the new procedure passes on what it does not handle to the one it replaced.
 */
#include "win32/config_sheet.h"

#include <commctrl.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "host/host_settings.h"
#include "platform/debug_log.h"
#include "win32/about_box.h"
#include "win32/general_page.h"
#include "win32/module_instance.h"
#include "win32/options_page.h"
#include "win32/sticks_page.h"

namespace quill {

namespace {

// The sheet window's procedure before the subclass, kept on the window itself: the sheet
// callback cannot be handed anything.
constexpr const char* kPreviousProcProperty = "QuillopadePreviousProc";

// Records as small as every version of the common controls takes them: the page up to its
// header subtitle, the header up to its header bitmap.
constexpr UINT kPageRecordSize = 48;
constexpr UINT kHeaderRecordSize = 52;
// Holds with four-byte pointers; with eight-byte ones the field would end further on and the build
// would stop here.
static_assert(offsetof(PROPSHEETPAGEA, pszHeaderSubTitle) + sizeof(LPCSTR) == kPageRecordSize);

constexpr int kIconResource = 1;
// Counts from zero into kPages, so it has to follow any change in the order of the pages.
constexpr UINT kOptionsPageIndex = 1;

// Each page: its dialog template and the procedure that runs it.
struct PageDialog {
  const char* name;
  DLGPROC procedure;
};
constexpr PageDialog kPages[] = {
    {"DLG_GENERAL", GeneralPageProc},
    {"DLG_OPTIONS", OptionsPageProc},
    {"DLG_STICKS", SticksPageProc},
};
constexpr int kPageCount = static_cast<int>(std::size(kPages));

// The sheet steps through the page records by their size field, so they lie 48 bytes apart.
struct PageRecord {
  std::byte bytes[kPageRecordSize];
};

// Fills a full-sized record and copies its first 48 bytes, which include lParam. The record
// carries the sheet's address, not a copy, so the sheet must outlive the pages.
PageRecord MakePageRecord(const PageDialog& dialog, ConfigSheet& sheet) {
  PROPSHEETPAGEA page{};
  page.dwSize = kPageRecordSize;
  page.dwFlags = 0;
  page.hInstance = gModuleInstance;
  page.pszTemplate = dialog.name;
  page.pfnDlgProc = dialog.procedure;
  page.lParam = reinterpret_cast<LPARAM>(&sheet);
  PageRecord record;
  std::memcpy(record.bytes, &page, kPageRecordSize);
  return record;
}

}  // namespace

ConfigSheet& KeepSheet(HWND page, LPARAM initParam) {
  // Fields beyond the first 48 bytes must not be read through this pointer, as MakePageRecord did
  // not copy them.
  const auto* record = reinterpret_cast<const PROPSHEETPAGEA*>(initParam);
  auto* sheet = reinterpret_cast<ConfigSheet*>(record->lParam);
  ::SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(sheet));
  return *sheet;
}

ConfigSheet* SheetOf(HWND page) {
  return reinterpret_cast<ConfigSheet*>(::GetWindowLongPtrA(page, DWLP_USER));
}

void ShowConfigSheet(Parade& parade, CaptureState& capture, const std::string& saverName,
                     HWND owner) {
  ConfigSheet sheet;
  sheet.parade = &parade;
  sheet.capture = &capture;
  sheet.saverKey = SaverKey(saverName);
  const HICON icon = static_cast<HICON>(
      ::LoadImageA(gModuleInstance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON,
                   ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
  PageRecord pages[kPageCount];
  for (int i = 0; i < kPageCount; ++i) pages[i] = MakePageRecord(kPages[i], sheet);
  const std::string caption = "Options for " + saverName;

  PROPSHEETHEADERA header{};
  header.dwSize = kHeaderRecordSize;
  // PSH_PROPSHEETPAGE makes ppsp an array of records instead of page handles. Without
  // PSH_USECALLBACK neither the About command nor the subclass would be installed.
  header.dwFlags = PSH_USEHICON | PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_USECALLBACK;
  header.hwndParent = owner;
  header.hInstance = gModuleInstance;
  header.hIcon = icon;
  header.pszCaption = caption.c_str();
  header.nPages = kPageCount;
  header.nStartPage = kOptionsPageIndex;
  header.ppsp = reinterpret_cast<LPCPROPSHEETPAGEA>(pages);
  header.pfnCallback = ConfigSheetCallback;

  DebugLog("Config...");
  ::PropertySheetA(&header);
  DebugLog("Config done.");

  // The icon was loaded without LR_SHARED, so it is destroyed here, once the sheet that showed it
  // has closed.
  if (icon) ::DestroyIcon(icon);
}

int CALLBACK ConfigSheetCallback(HWND sheet, UINT code, LPARAM) {
  // The callback is also called before the window exists; its menu and procedure can be changed
  // from this code on.
  if (code != PSCB_INITIALIZED) return 0;
  const HMENU menu = ::GetSystemMenu(sheet, FALSE);
  ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(menu, MF_STRING, kAboutCommand, "About...");
  const LONG_PTR previous =
      ::SetWindowLongPtrA(sheet, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ConfigSheetProc));
  ::SetPropA(sheet, kPreviousProcProperty, reinterpret_cast<HANDLE>(previous));
  return 0;
}

LRESULT CALLBACK ConfigSheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOMMAND && wParam == kAboutCommand) {
    ShowAboutBox(sheet);
    return 0;
  }
  const auto previous = reinterpret_cast<WNDPROC>(::GetPropA(sheet, kPreviousProcProperty));
  // WM_NCDESTROY is the window's last message. The previous procedure has been fetched above, so
  // it still receives this message after the property is gone.
  if (message == WM_NCDESTROY) ::RemovePropA(sheet, kPreviousProcProperty);
  return previous ? ::CallWindowProcA(previous, sheet, message, wParam, lParam)
                  : ::DefWindowProcA(sheet, message, wParam, lParam);
}

}  // namespace quill
