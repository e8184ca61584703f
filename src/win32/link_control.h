#pragma once
// Static texts of a dialog made into clickable links: drawn blue and underlined, with the hand
// cursor over them, opening their target with the system's "open" action on a click. Both the
// control and its dialog are subclassed; each keeps a small record as a window property in a
// movable global memory block, locked only while it is read or written.

#include "win32/windows_api.h"

namespace quill {

constexpr const char* kLinkProperty = "href_dat";
constexpr const char* kLinkDialogProperty = "href_dlg";
constexpr SIZE_T kLinkRecordBytes = 16;
constexpr COLORREF kLinkTextColour = RGB(0, 0, 255);

// "href_dat", on each link control.
struct LinkRecord {
  char* target;          // a heap copy of the target text
  WNDPROC previousProc;  // the control's procedure before LinkProc
};

// "href_dlg", on the dialog: one brush and one underlined font serve all its links.
struct LinkDialogRecord {
  WNDPROC previousProc;  // the dialog's procedure before LinkDialogProc
  HFONT font;            // made on the first WM_CTLCOLORSTATIC of a link; null until then
  HBRUSH brush;          // the button-face colour, behind every link's text
};
static_assert(sizeof(LinkRecord) <= kLinkRecordBytes);
static_assert(sizeof(LinkDialogRecord) <= kLinkRecordBytes);

// Makes control `controlId` of `dialog` a link to `target` and shows the target as its text
// (a caller that wants another text sets it afterwards). Making it a link again only changes
// the target.
void MakeLink(HWND dialog, int controlId, const char* target);

LRESULT CALLBACK LinkProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK LinkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quill
