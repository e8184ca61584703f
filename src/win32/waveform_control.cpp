#include "win32/waveform_control.h"

#include <algorithm>
#include <cstdint>

#include "win32/audio_capture.h"

namespace quill {

namespace {

CaptureState* CaptureOf(HWND window) {
  return reinterpret_cast<CaptureState*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Samples are unsigned bytes: silence (128) lies just below the middle, small bytes toward the
// top. With the device closed both lines stay flat.
void TraceChannels(const CaptureState* capture, int width, int height,
                   POINT (&left)[kWaveformPoints], POINT (&right)[kWaveformPoints]) {
  const bool recording = capture && CaptureRecording(*capture);
  const std::uint8_t* frames = recording ? LatestBuffer(*capture) : nullptr;
  const int flat = height * 127 / 255;
  for (int k = 0; k < kWaveformPoints; ++k) {
    const int x = k * width / kWaveformPoints;
    left[k] = {x, recording ? frames[2 * k] * height / 255 : flat};
    right[k] = {x, recording ? frames[2 * k + 1] * height / 255 : flat};
  }
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(window, &paint);  // the class brush erases to black
  RECT client;
  ::GetClientRect(window, &client);
  POINT left[kWaveformPoints];
  POINT right[kWaveformPoints];
  TraceChannels(CaptureOf(window), client.right, client.bottom, left, right);

  HPEN green = ::CreatePen(PS_SOLID, 0, kWaveformLeftColour);
  HPEN red = ::CreatePen(PS_SOLID, 0, kWaveformRightColour);
  HGDIOBJ previous = ::SelectObject(dc, green);
  ::Polyline(dc, left, kWaveformPoints);
  ::SelectObject(dc, red);
  ::Polyline(dc, right, kWaveformPoints);
  ::SelectObject(dc, previous);
  ::DeleteObject(green);
  ::DeleteObject(red);
  ::EndPaint(window, &paint);
}

// A control that goes while still registered (its page never closed the capture) must not
// stay a receiver, or the device would record for a window that no longer exists.
void EndRegistrations(HWND window) {
  CaptureState* capture = CaptureOf(window);
  if (!capture) return;
  while (std::find(capture->receivers.begin(), capture->receivers.end(), window) !=
         capture->receivers.end())
    CloseCapture(*capture, window);
}

}  // namespace

void ShowCaptureIn(HWND waveform, CaptureState& capture) {
  ::SetWindowLongPtrA(waveform, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&capture));
}

LRESULT CALLBACK WaveformProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMusicReadyMessage:
      ::InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_DESTROY:
      EndRegistrations(window);
      return 0;
    default:
      return ::DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace quill
