/*
 * Finds a visible message box by walking the top-level windows, copies what its controls show into
 * a SeenMessageBox, and answers it with a posted button command. Nothing is kept between calls:
 * the handle from FindMessageBox is what the caller passes on to ReadMessageBox and PressButton. A
 * box has to be read before it is answered, since the press may close it.
 */
#include "message_boxes.h"

#include <cstring>
#include <utility>

namespace quill::test {
namespace {

// The controls of the system's message box: its text and its icon.
constexpr int kTextControl = 0xFFFF;
constexpr int kIconControl = 0x0440;

struct Search {
  DWORD processId;
  HWND found;
};

bool IsMessageBox(HWND window) {
  char name[16] = {};
  ::GetClassNameA(window, name, sizeof name);
  // A property sheet is a dialog too, but it has no text control of its own.
  return std::strcmp(name, "#32770") == 0 && ::GetDlgItem(window, kTextControl) != nullptr;
}

BOOL CALLBACK CheckWindow(HWND window, LPARAM context) {
  Search& search = *reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if ((search.processId == 0 || owner == search.processId) && ::IsWindowVisible(window) &&
      IsMessageBox(window)) {
    search.found = window;
    // FALSE ends EnumWindows, so the first match in its order is the one kept.
    return FALSE;
  }
  return TRUE;
}

bool Shown(HWND box, int id) {
  const HWND control = ::GetDlgItem(box, id);
  return control && ::IsWindowVisible(control);
}

}  // namespace

HWND FindMessageBox(DWORD processId) {
  Search search{processId, nullptr};
  ::EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

SeenMessageBox ReadMessageBox(HWND box) {
  SeenMessageBox seen;
  char text[2048] = {};
  ::GetWindowTextA(box, text, sizeof text);
  seen.caption = text;
  // Cleared so that the caption cannot pass for the text if the next read writes nothing.
  text[0] = '\0';
  ::GetDlgItemTextA(box, kTextControl, text, sizeof text);
  seen.text = text;
  // The table sets the order of the names, whatever the layout: a Yes/No/Cancel box reads "yes no
  // cancel".
  const std::pair<int, const char*> buttons[] = {
      {IDOK, "ok"}, {IDYES, "yes"}, {IDNO, "no"}, {IDCANCEL, "cancel"}};
  for (const auto& [id, name] : buttons) {
    if (!Shown(box, id)) continue;
    if (!seen.buttons.empty()) seen.buttons += ' ';
    seen.buttons += name;
  }
  if (Shown(box, kIconControl))
    seen.icon =
        reinterpret_cast<HICON>(::SendDlgItemMessageA(box, kIconControl, STM_GETICON, 0, 0));
  seen.owned = ::GetWindow(box, GW_OWNER) != nullptr;
  return seen;
}

// Posted, not sent, so the caller does not wait while the box handles the press.
void PressButton(HWND box, int buttonId) {
  ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(box, buttonId)));
}

std::string OnOneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    if (c == '\r')
      line += "\\r";
    else if (c == '\n')
      line += "\\n";
    else
      line += c;
  }
  return line;
}

}  // namespace quill::test
