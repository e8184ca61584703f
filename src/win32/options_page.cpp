/*
 * Keeps a tick box, a shared flag and the audio capture of a waveform window in step. Opening the
 * page takes hold of the shared state and starts capturing if the flag is set; each change of the
 * tick then acts at once. The flag is stored only on Apply, and closing the page gives back both
 * capture and shared state.
 */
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

// Dereferenced unchecked, so gConfigSheet.parade must be set before the page gets its first
// message.
Parade& TheParade() { return *gConfigSheet.parade; }
SharedState& Shared() { return TheParade().shared; }

void OpenWaveformCapture(HWND page) {
  OpenCapture(Waveform(page), TheParade().music, TheParade().musicAnalysis);
}

BOOL OnInitDialog(HWND page) {
  // Comes before the first use of Shared() here and is paired with ReleaseShared in WM_DESTROY.
  AcquireShared(TheParade());
  ::CheckDlgButton(page, kListen, Shared().tryAudio ? BST_CHECKED : BST_UNCHECKED);
  if (Shared().tryAudio) OpenWaveformCapture(page);
  return TRUE;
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
      if (LOWORD(wParam) != kListen || HIWORD(wParam) != BN_CLICKED) return FALSE;
      OnListenClicked(page);
      return TRUE;
    case WM_NOTIFY:
      if (!IsApplyNotification(lParam)) return FALSE;
      WriteSaverBool(kTryAudioValue, Shared().tryAudio);
      return AppliedWithoutError(page);
    case WM_DESTROY:
      // Called whether or not the box is ticked, and before the shared state is released, the
      // reverse of the order in OnInitDialog.
      CloseCapture(Waveform(page));
      ReleaseShared(TheParade());
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace quill
