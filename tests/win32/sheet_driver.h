#pragma once
// Drives the real configuration sheet from inside its own modal loop, as a user's messages
// would: a scenario runs from a thread timer once the sheet is up and ends it with Press().

#include "win32/windows_api.h"

#include <functional>
#include <string>

namespace quill {
struct CaptureState;
struct Parade;
}  // namespace quill

namespace quill::test {

// Shows the sheet of the parade for the saver named saverName with ShowConfigSheet, its waveform
// listening through `capture`, and runs `scenario` on it; a scenario that fails to end the sheet
// has it cancelled, and the test failed, after 20 s.
void RunConfigSheet(Parade& parade, CaptureState& capture, const std::string& saverName,
                    std::function<void(HWND sheet)> scenario);
// The sheet open on this thread; null when there is none.
HWND OpenSheet();
// Presses a button of the sheet (PSBTN_OK, PSBTN_CANCEL) as a click would.
void Press(HWND sheet, int button);
// Shows page `index` (made when first shown) and gives its window.
HWND ShowPage(HWND sheet, int index);
int CurrentPageIndex(HWND sheet);
// Chooses "About..." in the sheet's system menu, runs `check` on the About box, then presses
// its OK. The command's result.
LRESULT CheckAboutBox(HWND sheet, std::function<void(HWND about)> check);

std::string Text(HWND window);
std::string ItemText(HWND dialog, int id);

}  // namespace quill::test
