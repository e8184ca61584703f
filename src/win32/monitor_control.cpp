#include "win32/monitor_control.h"

#include <cstring>

#include "host/corner_picker.h"
#include "host/host_settings.h"
#include "win32/module_instance.h"

namespace quill {

namespace {

// Each control keeps its picture as a window property: its user-data slot holds its canvas.
constexpr const char* kPictureProperty = "QuillopadeMonitorPicture";

struct ClientSize {
  int width;
  int height;
};

ClientSize ClientSizeOf(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  // A client rectangle starts at 0,0, so its right and bottom edges are the width and height.
  return {client.right, client.bottom};
}

// The corner string as the control holds it: at most four characters, zeros after.
struct CornerText {
  char text[kCornerCount + 1] = {};
  // The buffer size includes the terminator, so a longer window text is cut and a shorter one
  // leaves zeros behind it.
  explicit CornerText(HWND window) { ::GetWindowTextA(window, text, sizeof text); }
  bool Empty() const { return text[0] == '\0'; }
};

RECT ToRECT(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// The control's own off-screen bitmap, of its client size, kept in its user-data slot.
HBITMAP CanvasFor(HWND window, HDC dc, ClientSize size) {
  auto canvas = reinterpret_cast<HBITMAP>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  BITMAP held{};
  // A bitmap of another size is replaced, so a resize costs one new bitmap at the next paint. If
  // creation fails, null is stored and the next paint tries again.
  if (canvas && ::GetObjectA(canvas, sizeof held, &held) == sizeof held &&
      held.bmWidth == size.width && held.bmHeight == size.height)
    return canvas;
  if (canvas) ::DeleteObject(canvas);
  canvas = ::CreateCompatibleBitmap(dc, size.width, size.height);
  ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(canvas));
  return canvas;
}

HBITMAP PictureFor(HWND window) {
  if (HBITMAP held = HeldMonitorPicture(window)) return held;
  HBITMAP picture = ::LoadBitmapA(gModuleInstance, kMonitorPictureName);
  if (picture && !::SetPropA(window, kPictureProperty, picture)) {
    ::DeleteObject(picture);  // it could not be kept, and would be loaded again at each paint
    picture = nullptr;
  }
  return picture;
}

void DeletePicture(HWND window) {
  if (auto picture = static_cast<HBITMAP>(::RemovePropA(window, kPictureProperty)))
    ::DeleteObject(picture);
}

// Without the system agent the corners cannot act: every second pixel of the box, shifted by
// one on alternate rows, takes the desktop colour.
void GreyOut(HDC dc, const Rect& box) {
  const COLORREF desktop = ::GetSysColor(COLOR_BACKGROUND);
  // With box.left 10, row 4 colours x = 10, 12, 14 and row 5 colours 11, 13, 15, giving a
  // checkerboard.
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left + y % 2; x < box.right; x += 2) ::SetPixel(dc, x, y, desktop);
}

// The monitor over what the window shows behind it, then the desktop and the corner tiles.
void Compose(HDC canvas, HDC picture, ClientSize size, const CornerText& corners) {
  // The first cell is a mask: ANDing keeps the background where it is white and clears it to black
  // where it is black. XORing the second cell then puts its colours into the cleared part, so the
  // order of the two calls matters.
  if (picture) {
    // Shrinking must drop the same rows and columns from both cells.
    ::SetStretchBltMode(canvas, COLORONCOLOR);
    ::StretchBlt(canvas, 0, 0, size.width, size.height, picture, 0, 0, kMonitorCellWidth,
                 kMonitorCellHeight, SRCAND);
    ::StretchBlt(canvas, 0, 0, size.width, size.height, picture, kMonitorCellWidth, 0,
                 kMonitorCellWidth, kMonitorCellHeight, SRCINVERT);
  }
  // An empty text leaves the monitor as the picture has it, with neither desktop nor tiles.
  if (corners.Empty()) return;
  const RECT screen = ToRECT(PicturedScreen(size.width, size.height));
  ::FillRect(canvas, &screen, ::GetSysColorBrush(COLOR_BACKGROUND));
  for (int corner = 1; corner <= static_cast<int>(kCornerCount); ++corner) {
    const Rect box = CornerBox(size.width, size.height, corner);
    if (picture)
      ::BitBlt(canvas, box.left, box.top, kCornerTileWidth, kCornerTileHeight, picture,
               kCornerTileLeft, CornerTileTop(corners.text[corner - 1]), SRCCOPY);
    if (!gHostSettings.agentPresent) GreyOut(canvas, box);
  }
}

void Paint(HWND window) {
  HBITMAP picture = PictureFor(window);
  const ClientSize size = ClientSizeOf(window);
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(window, &paint);
  HBITMAP canvas = size.width > 0 && size.height > 0 ? CanvasFor(window, dc, size) : nullptr;
  if (canvas) {
    HDC canvasDc = ::CreateCompatibleDC(dc);
    HGDIOBJ canvasBefore = ::SelectObject(canvasDc, canvas);
    ::BitBlt(canvasDc, 0, 0, size.width, size.height, dc, 0, 0, SRCCOPY);
    const CornerText corners(window);
    HDC pictureDc = picture ? ::CreateCompatibleDC(dc) : nullptr;
    HGDIOBJ pictureBefore = pictureDc ? ::SelectObject(pictureDc, picture) : nullptr;
    Compose(canvasDc, pictureDc, size, corners);
    ::BitBlt(dc, 0, 0, size.width, size.height, canvasDc, 0, 0, SRCCOPY);
    if (pictureDc) {
      ::SelectObject(pictureDc, pictureBefore);
      ::DeleteDC(pictureDc);
    }
    ::SelectObject(canvasDc, canvasBefore);
    ::DeleteDC(canvasDc);
  }
  ::EndPaint(window, &paint);
}

// The corner menu at `at` (screen coordinates), with the current state checked; the state
// chosen, or 0 when the menu was dismissed.
char ChooseCornerState(HWND owner, char current, POINT at) {
  struct Choice {
    const char* text;
    char state;
  };
  static constexpr Choice kChoices[] = {
      {"Default", kCornerDefault}, {"Now", kCornerShowNow}, {"Never", kCornerNever}};
  HMENU menu = ::CreatePopupMenu();
  if (!menu) return 0;
  UINT position = 0;
  for (const Choice& choice : kChoices) {
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    item.fType = MFT_STRING | MFT_RADIOCHECK;
    item.fState = choice.state == current ? MFS_CHECKED : MFS_UNCHECKED;
    // The state character doubles as the command id, so with TPM_RETURNCMD the menu's result is
    // the new state itself. Going through unsigned char keeps the id from being sign-extended.
    item.wID = static_cast<unsigned char>(choice.state);
    item.dwTypeData = const_cast<char*>(choice.text);
    ::InsertMenuItemA(menu, position++, TRUE, &item);
  }
  const BOOL chosen =
      ::TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, owner, nullptr);
  ::DestroyMenu(menu);
  return static_cast<char>(chosen);
}

void OnClick(HWND window, int x, int y) {
  if (!gHostSettings.agentPresent) return;
  const CornerText text(window);
  if (text.Empty()) return;
  const ClientSize size = ClientSizeOf(window);
  const int corner = CornerAt(size.width, size.height, x, y);
  if (corner == kNoCorner) return;

  // `state` refers into `states`, so assigning the chosen value changes the string written below.
  // Corner numbers start at 1, array positions at 0.
  CornerStates states = NormalisedCorners(text.text);
  char& state = states[corner - 1];
  POINT at{x, y};
  ::ClientToScreen(window, &at);
  if (const char chosen = ChooseCornerState(window, state, at)) state = chosen;
  // Dismissed or not, the control now holds the string in its normal form.
  char written[kCornerCount + 1] = {};
  std::memcpy(written, states.data(), kCornerCount);
  ::SetWindowTextA(window, written);
  ::InvalidateRect(window, nullptr, FALSE);
}

void AnswerGeometry(HWND window, WPARAM which, LPARAM lParam) {
  PictureFor(window);
  auto* answer = reinterpret_cast<RECT*>(lParam);
  if (!answer) return;
  const ClientSize size = ClientSizeOf(window);
  const int corner = which >= 1 && which <= kCornerCount ? static_cast<int>(which) : 0;
  *answer = ToRECT(CornerBox(size.width, size.height, corner));
}

void DeleteCanvas(HWND window) {
  // Storing 0 returns the old handle, so the slot never names a deleted bitmap.
  if (auto canvas = reinterpret_cast<HBITMAP>(::SetWindowLongPtrA(window, GWLP_USERDATA, 0)))
    ::DeleteObject(canvas);
}

}  // namespace

HBITMAP HeldMonitorPicture(HWND control) {
  return static_cast<HBITMAP>(::GetPropA(control, kPictureProperty));
}

LRESULT CALLBACK MonitorControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_LBUTTONDOWN:
      OnClick(window, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      return 0;
    case WM_DESTROY:
      DeleteCanvas(window);
      DeletePicture(window);
      return 0;
    case kMonitorGeometryQuery:
      AnswerGeometry(window, wParam, lParam);
      return 0;
    default:
      return ::DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace quill
