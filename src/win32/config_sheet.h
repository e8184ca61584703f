#pragma once
// The configuration sheet: the General, Options and Stick Figures pages in a modal property
// sheet that opens on Options, with "About..." in its system menu.

#include "win32/windows_api.h"

#include <cstdint>
#include <string>

#include "performance/parade.h"

namespace quill {

struct CaptureState;

constexpr UINT kAboutCommand = 3500;

// What the pages of one open sheet share. The sheet hands it to each page through the page
// record's lParam, and the page keeps it in its window data (KeepSheet).
struct ConfigSheet {
  Parade* parade = nullptr;         // whose catalogue and listening flag the pages share
  CaptureState* capture = nullptr;  // what the Options page's waveform listens through
  std::uint32_t listenTo = 0;       // the Options page's choice of source, saved as "ListenTo"
  std::string saverKey;             // where the saver's own values are (SaverKey)
};

// Shows the sheet of the saver named saverName, owned by `owner` (or none), over the parade's
// shared state, its waveform listening through `capture`, and returns when it is closed.
void ShowConfigSheet(Parade& parade, CaptureState& capture, const std::string& saverName,
                     HWND owner);

// On a page's WM_INITDIALOG, whose lParam is the page's record: keeps the sheet that record
// carries in the page's window data and returns it.
ConfigSheet& KeepSheet(HWND page, LPARAM initParam);
// The sheet a page keeps; null before its WM_INITDIALOG.
ConfigSheet* SheetOf(HWND page);

// The sheet callback: on initialisation, "About..." in the system menu and the subclass.
int CALLBACK ConfigSheetCallback(HWND sheet, UINT code, LPARAM lParam);
// The subclass of the sheet window: shows the About box for the system menu's command.
LRESULT CALLBACK ConfigSheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quill
