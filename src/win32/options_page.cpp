#include "win32/options_page.h"

#include "host/host_settings.h"
#include "performance/shared_state.h"
#include "win32/audio_capture.h"
#include "win32/config_sheet.h"
#include "win32/property_page.h"
#include "win32/saver_platform.h"

namespace quill {

namespace {

using namespace options_page;

HWND Waveform(HWND page) { return ::GetDlgItem(page, kWaveform); }

Parade& TheParade() { return *gConfigSheet.parade; }
SharedState& Shared() { return TheParade().shared; }

CaptureSource ChosenSource() { return CaptureSourceFromValue(gConfigSheet.listenTo); }

void OpenWaveformCapture(HWND page) {
  OpenCapture(Waveform(page), TheParade().music, TheParade().musicAnalysis, ChosenSource());
}

BOOL OnInitDialog(HWND page) {
  AcquireShared(TheParade());
  // Kept as read, so that a value the page does not offer survives an OK that left it alone.
  gConfigSheet.listenTo = ReadSaverDword(kListenToValue, 0);
  ::CheckDlgButton(page, kListen, Shared().tryAudio ? BST_CHECKED : BST_UNCHECKED);
  const bool playback = ChosenSource() == CaptureSource::kWhatThisComputerPlays;
  ::CheckRadioButton(page, kRecordingDevice, kWhatThisComputerPlays,
                     playback ? kWhatThisComputerPlays : kRecordingDevice);
  if (Shared().tryAudio) OpenWaveformCapture(page);
  return TRUE;
}

// While listening the waveform moves to the new source at once: its opening switches the
// capture, and the close that follows leaves it one registration, as before.
void OnSourceChosen(HWND page, int button) {
  const bool playback = button == kWhatThisComputerPlays;
  if (playback == (ChosenSource() == CaptureSource::kWhatThisComputerPlays)) return;  // no change
  gConfigSheet.listenTo = static_cast<std::uint32_t>(
      playback ? CaptureSource::kWhatThisComputerPlays : CaptureSource::kRecordingDevice);
  if (!Shared().tryAudio) return;
  OpenWaveformCapture(page);
  CloseCapture(Waveform(page));
}

void OnListenClicked(HWND page) {
  const bool ticked = ::IsDlgButtonChecked(page, kListen) == BST_CHECKED;
  if (ticked == Shared().tryAudio) return;  // one registration per tick, however it is clicked
  Shared().tryAudio = ticked;
  if (Shared().tryAudio) {
    OpenWaveformCapture(page);
  } else {
    CloseCapture(Waveform(page));
    ::InvalidateRect(Waveform(page), nullptr, TRUE);  // back to the idle lines
  }
}

}  // namespace

INT_PTR CALLBACK OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(page);
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      if (LOWORD(wParam) == kListen) {
        OnListenClicked(page);
      } else if (LOWORD(wParam) == kRecordingDevice || LOWORD(wParam) == kWhatThisComputerPlays) {
        OnSourceChosen(page, LOWORD(wParam));
      } else {
        return FALSE;
      }
      return TRUE;
    case WM_NOTIFY:
      if (!IsApplyNotification(lParam)) return FALSE;
      WriteSaverBool(kTryAudioValue, Shared().tryAudio);
      WriteSaverDword(kListenToValue, gConfigSheet.listenTo);
      return AppliedWithoutError(page);
    case WM_DESTROY:
      CloseCapture(Waveform(page));
      ReleaseShared(TheParade());
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace quill
