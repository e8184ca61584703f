/*
 * Runs the property sheet modally and hooks its window. ShowConfigSheet publishes the parade in
 * gConfigSheet, builds the page records and blocks in PropertySheetA. During that call
 * ConfigSheetCallback extends the system menu and subclasses the window, after which
 * ConfigSheetProc sees its messages first. The shared state is cleared once the sheet has closed.
 */
#include "win32/config_sheet.h"

#include <commctrl.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "host/saver_process.h"
#include "platform/debug_log.h"
#include "win32/about_box.h"
#include "win32/general_page.h"
#include "win32/module_instance.h"
#include "win32/monitor_control.h"
#include "win32/options_page.h"
#include "win32/sticks_page.h"

namespace quill {

ConfigSheet gConfigSheet;

namespace {

// Records as small as every version of the common controls takes them: the page up to its
// header subtitle, the header up to its header bitmap.
constexpr UINT kPageRecordSize = 48;
constexpr UINT kHeaderRecordSize = 52;
// Stops the build where the subtitle field does not end at byte 48, as with 64-bit pointers: the
// shortened copy would then cut off fields that are needed.
static_assert(offsetof(PROPSHEETPAGEA, pszHeaderSubTitle) + sizeof(LPCSTR) == kPageRecordSize);

constexpr int kIconResource = 1;
// Counts from zero, so 1 is the second entry of kPages; reordering the pages means changing this
// too.
constexpr UINT kOptionsPageIndex = 1;

struct PageSpec {
  const char* dialog;
  DLGPROC procedure;
};
constexpr PageSpec kPages[] = {
    {"DLG_GENERAL", GeneralPageProc},
    {"DLG_OPTIONS", OptionsPageProc},
    {"DLG_STICKS", SticksPageProc},
};
constexpr int kPageCount = static_cast<int>(std::size(kPages));

// The sheet steps through the page records by their size field, so they lie 48 bytes apart.
struct PageRecord {
  std::byte bytes[kPageRecordSize];
};

// Fills a whole PROPSHEETPAGEA but keeps its first 48 bytes, so a field after the subtitle would
// be lost if set here.
PageRecord MakePageRecord(const PageSpec& spec) {
  PROPSHEETPAGEA page{};
  page.dwSize = kPageRecordSize;
  page.dwFlags = 0;
  page.hInstance = gModuleInstance;
  page.pszTemplate = spec.dialog;
  page.pfnDlgProc = spec.procedure;
  page.lParam = 0;
  PageRecord record;
  std::memcpy(record.bytes, &page, kPageRecordSize);
  return record;
}

}  // namespace

void ShowConfigSheet(Parade& parade, HWND owner) {
  gConfigSheet.parade = &parade;
  const HICON icon = static_cast<HICON>(
      ::LoadImageA(gModuleInstance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON,
                   ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
  PageRecord pages[kPageCount];
  for (int i = 0; i < kPageCount; ++i) pages[i] = MakePageRecord(kPages[i]);
  const std::string caption = "Options for " + gSaverProcess.saverName;

  PROPSHEETHEADERA header{};
  header.dwSize = kHeaderRecordSize;
  // PSH_PROPSHEETPAGE makes the sheet read ppsp as an array of records instead of page handles;
  // the icon handle and the callback are likewise ignored without their flags.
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

  // Cleared only after the modal call returns, because the subclass needs previousProc until the
  // window is gone.
  gConfigSheet = ConfigSheet{};
  if (icon) ::DestroyIcon(icon);
  DeleteMonitorPicture();  // the corner picker's, loaded when the General page first drew it
}

int CALLBACK ConfigSheetCallback(HWND sheet, UINT code, LPARAM) {
  // The sheet also calls back before its window exists, when there is no menu or procedure to
  // change.
  if (code != PSCB_INITIALIZED) return 0;
  const HMENU menu = ::GetSystemMenu(sheet, FALSE);
  ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(menu, MF_STRING, kAboutCommand, "About...");
  gConfigSheet.window = sheet;
  gConfigSheet.previousProc = reinterpret_cast<WNDPROC>(::SetWindowLongA(
      sheet, GWL_WNDPROC, static_cast<LONG>(reinterpret_cast<LONG_PTR>(ConfigSheetProc))));
  return 0;
}

LRESULT CALLBACK ConfigSheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOMMAND && wParam == kAboutCommand) {
    ShowAboutBox(sheet);
    return 0;
  }
  const WNDPROC previous = gConfigSheet.previousProc;
  // With no saved procedure to pass to, messages still get the system's default handling.
  return previous ? ::CallWindowProcA(previous, sheet, message, wParam, lParam)
                  : ::DefWindowProcA(sheet, message, wParam, lParam);
}

}  // namespace quill
