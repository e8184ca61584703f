#pragma once
// The About box of the configuration sheet: the saver's name, a credit line and a link.

#include "win32/windows_api.h"

namespace quill {

namespace about_box {
constexpr int kName = 101;
constexpr int kLink = 102;
}  // namespace about_box

// Shows DLG_ABOUT modally over `owner`.
void ShowAboutBox(HWND owner);

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quill
