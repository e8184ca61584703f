#pragma once
// The configuration sheet: the General, Options and Stick Figures pages in a modal property
// sheet that opens on Options, with "About..." in its system menu.

#include "win32/windows_api.h"

#include <cstdint>

#include "performance/parade.h"

namespace quill {

constexpr UINT kAboutCommand = 3500;

// The sheet's process-wide state while it is open: the pages' procedures cannot be handed it.
// Tests replace it with a fresh value.
struct ConfigSheet {
  HWND window = nullptr;           // the sheet, once it is initialised
  WNDPROC previousProc = nullptr;  // its procedure before ours
  Parade* parade = nullptr;        // whose catalogue and listening flag the pages share
  std::uint32_t listenTo = 0;      // the Options page's choice of source, saved as "ListenTo"
};
extern ConfigSheet gConfigSheet;

// Shows the sheet owned by `owner` (or none) over the parade's shared state and returns when
// it is closed.
void ShowConfigSheet(Parade& parade, HWND owner);

// The sheet callback: on initialisation, "About..." in the system menu and the subclass.
int CALLBACK ConfigSheetCallback(HWND sheet, UINT code, LPARAM lParam);
// The subclass of the sheet window: shows the About box for the system menu's command.
LRESULT CALLBACK ConfigSheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quill
