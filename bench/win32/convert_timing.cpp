// What converting a device's own format into one analysis buffer costs in the Windows build,
// at the rates devices mix at: float stereo, as the audio engine delivers it, for the 1024
// frames at 22050 Hz of one buffer. The saver does this about 21.5 times a second while it
// listens through the engine.
#include "win32/windows_api.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "audio/capture_converter.h"
#include "time_per_call.h"

namespace quill {
namespace {

struct Discard final : BufferSink {
  void OnBuffer(const std::uint8_t* buffer) override { last = buffer[0]; }
  volatile std::uint8_t last = 0;
};

int Run() {
  for (int rate : {44100, 48000, 88200, 96000, 192000}) {
    const CaptureFormat format{SampleEncoding::kFloat32, 2, rate};
    const int frames = kFramesPerBuffer * rate / kFramesPerSecond;
    std::vector<float> played(2 * static_cast<std::size_t>(frames));
    for (int n = 0; n < frames; ++n)
      played[2 * n] = played[2 * n + 1] =
          static_cast<float>(0.3 * std::sin(2 * 3.141592653589793 * 440 * n / rate) +
                             0.2 * std::sin(2 * 3.141592653589793 * 2584 * n / rate));
    CaptureConverter converter(format);
    Discard sink;
    const double ms = TimePerCall([&] {
      converter.Push(reinterpret_cast<const std::uint8_t*>(played.data()), frames, sink);
    });
    std::printf(
        "one buffer from float stereo at %6d Hz: %7.1f us, %5.2f %% of a core at 21.5 a second\n",
        rate, 1000 * ms, 100 * ms * 21.5 / 1000);
  }
  return 0;
}

}  // namespace
}  // namespace quill

int main() { return quill::Run(); }
