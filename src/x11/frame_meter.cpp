/*
 * Counts frames over a period, turns the count into a rate and a processor load, and paints both
 * as text. Count rewrites the stored text when a period ends, and Draw paints whatever text is
 * there, so the two may be called at different rates.
 */
#include "x11/frame_meter.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace quill {
namespace {

constexpr int kFontHeight = 18;
constexpr int kMargin = 4;
constexpr Colour kLetters = MakeColour(255, 255, 160);
// The widest the lines can be, which sets the box; the numbers shown are held below it (the
// load of several busy threads can pass 100%).
constexpr const char* kWidest = "FPS: 8888.8\r\nLoad: 8888.8%";
constexpr double kLargestShown = 9999.9;

}  // namespace

void FrameMeter::Count(std::uint32_t nowMs, std::uint64_t cpuMs) {
  // The first call only sets the starting marks. Its frame is not counted, so frames_ holds the
  // number of intervals since the start.
  if (!started_) {
    started_ = true;
    periodStart_ = nowMs;
    cpuAtStart_ = cpuMs;
    return;
  }
  ++frames_;
  // Unsigned subtraction gives the right span even when the millisecond clock has wrapped to zero
  // in between.
  const std::uint32_t elapsed = nowMs - periodStart_;
  if (elapsed < kPeriodMs) return;
  // The divisor is the time really passed, not kPeriodMs: 22 frames in 1023 ms show as 21.5.
  framesPerSecond_ = frames_ * 1000.0 / elapsed;
  // ProcessCpuMs returns 0 on failure, and the unsigned difference would then be huge, so a
  // reading that went back counts as no load.
  loadPercent_ =
      cpuMs >= cpuAtStart_ ? 100.0 * static_cast<double>(cpuMs - cpuAtStart_) / elapsed : 0;
  measured_ = true;
  std::snprintf(text_, sizeof text_, "FPS: %.1f\r\nLoad: %.1f%%",
                std::min(framesPerSecond_, kLargestShown), std::min(loadPercent_, kLargestShown));
  periodStart_ = nowMs;
  cpuAtStart_ = cpuMs;
  frames_ = 0;
}

Rect FrameMeter::Draw(DrawingSurface& surface, int height) const {
  const SurfaceObject font = surface.CreateFont(FontRequest{kFontHeight, 700});
  const SurfaceObject previous = surface.SelectObject(font);
  const Rect size = surface.MeasureText(kWidest);
  const Rect box{0, height - size.Height() - 2 * kMargin, size.Width() + 2 * kMargin, height};
  surface.FillRect(box, surface.GetStockObject(StockObject::blackBrush));
  surface.SetTransparentBackground();
  surface.SetTextColour(kLetters);
  surface.DrawText(Text(), Rect{kMargin, box.top + kMargin, box.right - kMargin, height - kMargin},
                   TextAlign::left);
  // The old font goes back in before the new one is deleted, so that the surface never holds a
  // deleted object.
  surface.SelectObject(previous);
  surface.DeleteObject(font);
  return box;
}

std::uint64_t ProcessCpuMs() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  const auto ms = [](const timeval& t) {
    return static_cast<std::uint64_t>(t.tv_sec) * 1000 +
           static_cast<std::uint64_t>(t.tv_usec) / 1000;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace quill
