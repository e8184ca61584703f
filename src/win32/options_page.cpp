#include "win32/options_page.h"

#include "host/host_settings.h"
#include "performance/shared_state.h"
#include "win32/audio_capture.h"
#include "win32/config_sheet.h"
#include "win32/property_page.h"
#include "win32/saver_platform.h"
#include "win32/waveform_control.h"

namespace quill {

namespace {

using namespace options_page;

HWND Waveform(HWND page) { return ::GetDlgItem(page, kWaveform); }

CaptureSource ChosenSource(const ConfigSheet& sheet) {
  return CaptureSourceFromValue(sheet.listenTo);
}

void OpenWaveformCapture(HWND page, const ConfigSheet& sheet) {
  Parade& parade = *sheet.parade;
  OpenCapture(*sheet.capture, Waveform(page), parade.music, parade.musicAnalysis,
              ChosenSource(sheet));
}

void CloseWaveformCapture(HWND page, const ConfigSheet& sheet) {
  CloseCapture(*sheet.capture, Waveform(page));
}

BOOL OnInitDialog(HWND page, ConfigSheet& sheet) {
  AcquireShared(*sheet.parade);
  ShowCaptureIn(Waveform(page), *sheet.capture);
  const SharedState& shared = sheet.parade->shared;
  // Kept as read, so that a value the page does not offer survives an OK that left it alone.
  sheet.listenTo = ReadSaverDword(sheet.saverKey, kListenToValue, 0);
  ::CheckDlgButton(page, kListen, shared.tryAudio ? BST_CHECKED : BST_UNCHECKED);
  const bool playback = ChosenSource(sheet) == CaptureSource::kWhatThisComputerPlays;
  ::CheckRadioButton(page, kRecordingDevice, kWhatThisComputerPlays,
                     playback ? kWhatThisComputerPlays : kRecordingDevice);
  if (shared.tryAudio) OpenWaveformCapture(page, sheet);
  return TRUE;
}

// While listening the waveform moves to the new source at once: its opening switches the
// capture, and the close that follows leaves it one registration, as before.
void OnSourceChosen(HWND page, ConfigSheet& sheet, int button) {
  const bool playback = button == kWhatThisComputerPlays;
  if (playback == (ChosenSource(sheet) == CaptureSource::kWhatThisComputerPlays)) return;
  sheet.listenTo = static_cast<std::uint32_t>(playback ? CaptureSource::kWhatThisComputerPlays
                                                       : CaptureSource::kRecordingDevice);
  if (!sheet.parade->shared.tryAudio) return;
  OpenWaveformCapture(page, sheet);
  CloseWaveformCapture(page, sheet);
}

void OnListenClicked(HWND page, const ConfigSheet& sheet) {
  SharedState& shared = sheet.parade->shared;
  const bool ticked = ::IsDlgButtonChecked(page, kListen) == BST_CHECKED;
  if (ticked == shared.tryAudio) return;  // one registration per tick, however it is clicked
  shared.tryAudio = ticked;
  if (shared.tryAudio) {
    OpenWaveformCapture(page, sheet);
  } else {
    CloseWaveformCapture(page, sheet);
    ::InvalidateRect(Waveform(page), nullptr, TRUE);  // back to the idle lines
  }
}

}  // namespace

INT_PTR CALLBACK OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog(page, KeepSheet(page, lParam));
  ConfigSheet* sheet = SheetOf(page);
  if (!sheet) return FALSE;  // before WM_INITDIALOG
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      if (LOWORD(wParam) == kListen) {
        OnListenClicked(page, *sheet);
      } else if (LOWORD(wParam) == kRecordingDevice || LOWORD(wParam) == kWhatThisComputerPlays) {
        OnSourceChosen(page, *sheet, LOWORD(wParam));
      } else {
        return FALSE;
      }
      return TRUE;
    case WM_NOTIFY:
      if (!IsApplyNotification(lParam)) return FALSE;
      WriteSaverBool(sheet->saverKey, kTryAudioValue, sheet->parade->shared.tryAudio);
      WriteSaverDword(sheet->saverKey, kListenToValue, sheet->listenTo);
      return AppliedWithoutError(page);
    case WM_DESTROY:
      CloseWaveformCapture(page, *sheet);
      ReleaseShared(*sheet->parade);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace quill
