#pragma once
// The frame rate and the share of one processor the program takes, shown in the lower left
// corner over every frame, as the screen-saver daemon's programs show theirs when asked
// ("-fps"). Both are measured over about a second, so that the numbers can be read.

#include <cstdint>
#include <string_view>

#include "draw/drawing_surface.h"

namespace quill {

class FrameMeter {
 public:
  static constexpr std::uint32_t kPeriodMs = 1000;

  // A frame shown at nowMs, when the process had used cpuMs of processor time in all.
  void Count(std::uint32_t nowMs, std::uint64_t cpuMs);
  // The two lines as shown: "FPS: 21.5" and "Load: 3.2%"; dashes until a period has passed.
  // Written once a period, so that a frame allocates nothing.
  std::string_view Text() const { return text_; }
  // Draws the lines over a black box in the lower left corner of a picture of the given
  // height; the box, which is the same for every frame, so that a shorter number leaves
  // nothing of a longer one behind.
  Rect Draw(DrawingSurface& surface, int height) const;

  bool Measured() const { return measured_; }
  double FramesPerSecond() const { return framesPerSecond_; }
  double LoadPercent() const { return loadPercent_; }

 private:
  bool started_ = false;
  bool measured_ = false;
  std::uint32_t periodStart_ = 0;
  std::uint64_t cpuAtStart_ = 0;
  int frames_ = 0;
  double framesPerSecond_ = 0;
  double loadPercent_ = 0;
  char text_[48] = "FPS: -\r\nLoad: -";
};

// The processor time the whole process has used so far, every thread's, in milliseconds.
std::uint64_t ProcessCpuMs();

}  // namespace quill
