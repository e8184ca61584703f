// What listening costs: records for a number of seconds (60 unless given) from a source (the
// "ListenTo" value: 0 wave-in, unless given) with one receiver that does nothing, and prints
// how many buffers were analysed and the process's processor time as a share of the time that
// passed. Run it with music playing into the device.
//   capture_cpu_timing [SECONDS [SOURCE]]
#include "win32/audio_capture.h"

#include <cstdio>
#include <cstdlib>

namespace quill {
namespace {

int gHeard = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMusicReadyMessage) {
    ++gHeard;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

double ProcessorSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto ticks = [](FILETIME t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7;
}

int Run(int seconds, CaptureSource source) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = CountingProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "QuillCaptureTiming";
  RegisterClassA(&windowClass);
  HWND receiver = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
  MusicValues music;
  MusicState analysis;
  CaptureState capture;
  OpenCapture(capture, receiver, music, analysis, source);
  if (!CaptureRecording(capture)) {
    std::fprintf(stderr, "capture_cpu_timing: the source did not open\n");
    return 1;
  }
  const double cpuStart = ProcessorSeconds();
  const DWORD start = GetTickCount();
  for (DWORD elapsed = 0; elapsed < static_cast<DWORD>(seconds) * 1000;
       elapsed = GetTickCount() - start) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, seconds * 1000 - elapsed, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  const double wall = (GetTickCount() - start) / 1000.0;
  const char* through = capture.engine ? "the audio engine" : "wave-in";
  const double cpu = ProcessorSeconds() - cpuStart;
  CloseCapture(capture, receiver);
  DestroyWindow(receiver);
  std::printf(
      "%d buffers analysed in %.1f s (%.1f a second) through %s; processor %.2f s, %.2f %% of "
      "one core\n",
      gHeard, wall, gHeard / wall, through, cpu, 100 * cpu / wall);
  return 0;
}

}  // namespace
}  // namespace quill

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  const auto source = quill::CaptureSourceFromValue(argc > 2 ? std::atoi(argv[2]) : 0);
  return quill::Run(seconds, source);
}
