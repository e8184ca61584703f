#include "win32/link_control.h"

#include <shellapi.h>

#include <cstring>

namespace quill {

namespace {

// A record is copied out of its block and written back whole, so a block is locked only for
// the copy.
template <typename Record>
Record ReadRecord(HGLOBAL block) {
  Record record{};
  if (const void* locked = ::GlobalLock(block)) {
    std::memcpy(&record, locked, sizeof record);
    ::GlobalUnlock(block);
  }
  return record;
}

template <typename Record>
void WriteRecord(HGLOBAL block, const Record& record) {
  if (void* locked = ::GlobalLock(block)) {
    std::memcpy(locked, &record, sizeof record);
    ::GlobalUnlock(block);
  }
}

// Stores `record` in a new block attached to `window` as `property`; false, with nothing
// attached, when memory or the property cannot be had.
template <typename Record>
bool AttachRecord(HWND window, const char* property, const Record& record) {
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, kLinkRecordBytes);
  if (!block) return false;
  WriteRecord(block, record);
  if (::SetPropA(window, property, block)) return true;
  ::GlobalFree(block);
  return false;
}

HGLOBAL RecordOf(HWND window, const char* property) {
  return static_cast<HGLOBAL>(::GetPropA(window, property));
}

void DetachRecord(HWND window, const char* property, HGLOBAL block) {
  ::RemovePropA(window, property);
  ::GlobalFree(block);
}

char* CopyText(const char* text) {
  if (!text) text = "";
  const std::size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

WNDPROC ProcedureOf(HWND window) {
  return reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC));
}

void SetProcedure(HWND window, WNDPROC procedure) {
  ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

// Hands the window back to its own procedure before it is gone, so that the messages of its
// last moments (WM_NCDESTROY above all, where a dialog frees its font and a control its data)
// still reach it. When another subclass sits above ours it is left in place.
void EndSubclass(HWND window, WNDPROC ours, WNDPROC previous) {
  if (ProcedureOf(window) == ours) SetProcedure(window, previous);
}

// The font selected in `dc`, underlined. Text metrics tell the pitch the other way round from
// a font request: their flag is set for a variable pitch.
HFONT UnderlinedFontLike(HDC dc) {
  TEXTMETRICA metrics{};
  ::GetTextMetricsA(dc, &metrics);
  LOGFONTA font{};
  font.lfHeight = metrics.tmHeight;
  font.lfWeight = metrics.tmWeight;
  font.lfItalic = metrics.tmItalic;
  font.lfUnderline = TRUE;
  font.lfStrikeOut = metrics.tmStruckOut;
  font.lfCharSet = metrics.tmCharSet;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  const BYTE pitch = (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH;
  font.lfPitchAndFamily = static_cast<BYTE>((metrics.tmPitchAndFamily & 0xF0) | pitch);
  ::GetTextFaceA(dc, LF_FACESIZE, font.lfFaceName);
  return ::CreateFontIndirectA(&font);
}

void OpenTarget(HWND control, const char* target) {
  HWND owner = ::GetParent(control);
  ::ShellExecuteA(owner ? owner : control, "open", target, nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT LinkColours(HGLOBAL block, HDC dc) {
  LinkDialogRecord record = ReadRecord<LinkDialogRecord>(block);
  ::SetTextColor(dc, kLinkTextColour);
  ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
  if (!record.font) {
    record.font = UnderlinedFontLike(dc);
    WriteRecord(block, record);
  }
  if (record.font) ::SelectObject(dc, record.font);
  return reinterpret_cast<LRESULT>(record.brush);
}

}  // namespace

void MakeLink(HWND dialog, int controlId, const char* target) {
  HWND control = ::GetDlgItem(dialog, controlId);
  if (!control) return;
  ::SetWindowTextA(control, target ? target : "");

  if (HGLOBAL block = RecordOf(control, kLinkProperty)) {
    LinkRecord record = ReadRecord<LinkRecord>(block);
    delete[] record.target;
    record.target = CopyText(target);
    WriteRecord(block, record);
  } else {
    const LinkRecord record{CopyText(target), ProcedureOf(control)};
    if (AttachRecord(control, kLinkProperty, record))
      SetProcedure(control, LinkProc);
    else
      delete[] record.target;
  }

  if (!RecordOf(dialog, kLinkDialogProperty)) {
    const LinkDialogRecord record{ProcedureOf(dialog), nullptr,
                                  ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE))};
    if (AttachRecord(dialog, kLinkDialogProperty, record))
      SetProcedure(dialog, LinkDialogProc);
    else
      ::DeleteObject(record.brush);
  }
}

LRESULT CALLBACK LinkProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  HGLOBAL block = RecordOf(control, kLinkProperty);
  if (!block) return ::DefWindowProcA(control, message, wParam, lParam);
  const LinkRecord record = ReadRecord<LinkRecord>(block);
  switch (message) {
    case WM_SETCURSOR:
      ::SetCursor(::LoadCursorA(nullptr, IDC_HAND));
      return TRUE;
    case WM_NCHITTEST:
      return HTCLIENT;  // a static text is otherwise transparent to the mouse
    case WM_LBUTTONDOWN:
      OpenTarget(control, record.target);
      break;
    case WM_DESTROY:
      DetachRecord(control, kLinkProperty, block);
      delete[] record.target;
      EndSubclass(control, LinkProc, record.previousProc);
      break;
    default:
      break;
  }
  return ::CallWindowProcA(record.previousProc, control, message, wParam, lParam);
}

LRESULT CALLBACK LinkDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  HGLOBAL block = RecordOf(dialog, kLinkDialogProperty);
  if (!block) return ::DefWindowProcA(dialog, message, wParam, lParam);
  const LinkDialogRecord record = ReadRecord<LinkDialogRecord>(block);
  switch (message) {
    case WM_CTLCOLORSTATIC:
      if (RecordOf(reinterpret_cast<HWND>(lParam), kLinkProperty))
        return LinkColours(block, reinterpret_cast<HDC>(wParam));
      break;
    case WM_DESTROY:
      DetachRecord(dialog, kLinkDialogProperty, block);
      ::DeleteObject(record.brush);
      if (record.font) ::DeleteObject(record.font);
      EndSubclass(dialog, LinkDialogProc, record.previousProc);
      break;
    default:
      break;
  }
  return ::CallWindowProcA(record.previousProc, dialog, message, wParam, lParam);
}

}  // namespace quill
