#pragma once
// "ScrMonitor": a picture of a computer monitor whose pictured screen shows the four hot
// corners, kept as the control's window text (the corner string). A click on a corner opens a
// menu to change it. WM_APP asks the control where its screen and corner boxes lie.

#include "win32/windows_api.h"

namespace quill {

constexpr const char* kMonitorControlClass = "ScrMonitor";
// The shared picture, a bitmap resource: two 184 × 170 cells and a column of corner tiles.
constexpr const char* kMonitorPictureName = "MONITOR";
// wParam 1 to 4 for a corner's box, anything else for the screen; lParam a RECT to fill.
constexpr UINT kMonitorGeometryQuery = WM_APP;

LRESULT CALLBACK MonitorControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The picture a control draws from: loaded from the module on its first paint or geometry
// query, kept on the control and deleted with it (so with the configuration sheet). Null
// before then, or when the module has none.
HBITMAP HeldMonitorPicture(HWND control);

}  // namespace quill
