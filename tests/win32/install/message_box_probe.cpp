// Meets the installer's message boxes from outside, for the end-to-end test:
//   message_box_probe answer BUTTON     waits up to ten seconds for a message box of any program,
//                                       prints its caption, text (line breaks written as \r
//                                       and \n), buttons and owner, one per line, and presses
//                                       BUTTON: ok, yes, no or cancel
//   message_box_probe close FILE SECS   waits for a program of that file name to show a
//                                       window, then closes each window it shows, printing its
//                                       class and caption, until the program has ended
// Exit status 1 when no message box came, or the program showed no window or did not end
// within the seconds; 2 for a wrong command.
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "message_boxes.h"

namespace {

using quill::test::FindMessageBox;
using quill::test::OnOneLine;
using quill::test::PressButton;
using quill::test::ReadMessageBox;
using quill::test::SeenMessageBox;

constexpr DWORD kPollMs = 50;

int ButtonId(const char* name) {
  if (std::strcmp(name, "ok") == 0) return IDOK;
  if (std::strcmp(name, "yes") == 0) return IDYES;
  if (std::strcmp(name, "no") == 0) return IDNO;
  if (std::strcmp(name, "cancel") == 0) return IDCANCEL;
  return 0;
}

int Answer(int button) {
  for (DWORD waited = 0; waited < 10000; waited += kPollMs) {
    if (const HWND box = FindMessageBox(0)) {
      const SeenMessageBox seen = ReadMessageBox(box);
      std::printf("caption=%s\ntext=%s\nbuttons=%s\nowned=%d\n", seen.caption.c_str(),
                  OnOneLine(seen.text).c_str(), seen.buttons.c_str(), seen.owned ? 1 : 0);
      PressButton(box, button);
      return 0;
    }
    ::Sleep(kPollMs);
  }
  return 1;
}

struct Closing {
  const char* fileName;
  std::set<HWND>* closed;
};

bool ShownBy(HWND window, const char* fileName) {
  DWORD processId = 0;
  ::GetWindowThreadProcessId(window, &processId);
  const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return false;
  char path[MAX_PATH] = {};
  DWORD size = sizeof path;
  const bool named = ::QueryFullProcessImageNameA(process, 0, path, &size) != FALSE;
  ::CloseHandle(process);
  const char* slash = std::strrchr(path, '\\');
  return named && _stricmp(slash ? slash + 1 : path, fileName) == 0;
}

BOOL CALLBACK CloseWindow(HWND window, LPARAM context) {
  Closing& closing = *reinterpret_cast<Closing*>(context);
  if (!::IsWindowVisible(window) || !ShownBy(window, closing.fileName)) return TRUE;
  if (closing.closed->insert(window).second) {
    char name[64] = {};
    char caption[256] = {};
    ::GetClassNameA(window, name, sizeof name);
    ::GetWindowTextA(window, caption, sizeof caption);
    std::printf("closed=%s %s\n", name, caption);
    ::PostMessageA(window, WM_CLOSE, 0, 0);
  }
  // A modal sheet ends only when a message follows the one that ends it.
  ::PostMessageA(window, WM_NULL, 0, 0);
  return TRUE;
}

bool ProgramRuns(const char* fileName) {
  const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  bool runs = false;
  for (BOOL more = ::Process32First(snapshot, &entry); more && !runs;
       more = ::Process32Next(snapshot, &entry))
    runs = _stricmp(entry.szExeFile, fileName) == 0;
  ::CloseHandle(snapshot);
  return runs;
}

int Close(const char* fileName, int seconds) {
  std::set<HWND> closed;
  Closing closing{fileName, &closed};
  for (DWORD waited = 0; waited < static_cast<DWORD>(seconds) * 1000; waited += kPollMs) {
    if (!closed.empty() && !ProgramRuns(fileName)) return 0;
    ::EnumWindows(CloseWindow, reinterpret_cast<LPARAM>(&closing));
    ::Sleep(kPollMs);
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "answer" && argc == 3 && ButtonId(argv[2])) return Answer(ButtonId(argv[2]));
  if (command == "close" && argc == 4) return Close(argv[2], std::atoi(argv[3]));
  std::fprintf(stderr,
               "usage: message_box_probe answer ok|yes|no|cancel\n"
               "       message_box_probe close FILE SECONDS\n");
  return 2;
}
