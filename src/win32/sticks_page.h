#pragma once
// The Stick Figures page of the configuration sheet: the names of every figure the saver will
// cast, and links to where more figures can be had and to the product. It changes no setting.

#include "win32/windows_api.h"

namespace quill {

namespace sticks_page {
constexpr int kFigureList = 101;
constexpr int kHomeLink = 102;
constexpr int kFiguresLink = 103;
}  // namespace sticks_page

INT_PTR CALLBACK SticksPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quill
