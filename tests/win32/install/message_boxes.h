#pragma once
// Message boxes on the screen as a user meets them: found by their process, read (caption,
// text, buttons, icon, owner) and answered with a button.

#include <windows.h>

#include <string>

namespace quill::test {

struct SeenMessageBox {
  std::string caption;
  std::string text;
  std::string buttons;   // those shown, of "ok", "yes", "no", "cancel", in that order
  HICON icon = nullptr;  // the icon shown, or none
  bool owned = false;    // whether the box has an owner window
};

// A visible message box of the process (of any process for 0), or null.
HWND FindMessageBox(DWORD processId);
SeenMessageBox ReadMessageBox(HWND box);
// Presses the button with the given id (IDOK, IDYES...) as a click does.
void PressButton(HWND box, int buttonId);
// The text with carriage returns and line feeds written as \r and \n, for one-line reports.
std::string OnOneLine(const std::string& text);

}  // namespace quill::test
