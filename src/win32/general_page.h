#pragma once
// The General page of the configuration sheet: the settings all screen savers share (hot
// corners, mouse sensitivity, password delay), shown from gHostSettings and saved when the
// sheet applies.

#include "win32/windows_api.h"

namespace quill {

namespace general_page {
constexpr int kInstructions = 101;  // how to use the corners, with the system agent
constexpr int kAgentMissing = 102;  // why they cannot be used without it
constexpr int kSensitivity = 105;
constexpr int kDelayLabel = 106;
constexpr int kDelay = 107;
constexpr int kDelaySpin = 108;
constexpr int kDelayUnit = 109;
constexpr int kDelayTail = 110;
constexpr int kCorners = 112;  // the corner picker, whose text is the corner string
}  // namespace general_page

INT_PTR CALLBACK GeneralPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quill
