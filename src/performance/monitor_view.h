#pragma once
// The parade's view of one monitor (or of the preview), and the frame target it draws into:
// a back buffer behind a drawing surface, and the copy of that buffer to the screen. The host
// supplies the target (GDI under Windows); tests and the headless tool supply their own.

#include <cstdint>

#include "draw/drawing_surface.h"
#include "draw/drawn_areas.h"
#include "draw/null_surface.h"

namespace quill {

class FrameTarget {
 public:
  virtual ~FrameTarget() = default;
  // The surface over the back buffer. It keeps the last frame drawn.
  virtual DrawingSurface& Surface() = 0;
  // Copies areas of the back buffer to the same places on the screen: what the frame just
  // drawn changed. Called once a frame.
  virtual void Present(const DrawnAreas& areas) = 0;
};

// A target that draws nothing and counts the frames shown: for the headless parade, timings
// of the engine alone, and tests.
class NullFrameTarget final : public FrameTarget {
 public:
  DrawingSurface& Surface() override { return surface; }
  void Present(const DrawnAreas&) override { ++presents; }

  NullSurface surface;
  int presents = 0;
};

struct MonitorView {
  FrameTarget* target = nullptr;  // where the view's frames are drawn; null for none
  int monitorIndex = 0;           // -1 preview, 0 primary, 1 and up the other monitors
  int width = 0;
  int height = 0;
  double unit = 0;  // width / 16
  int bandTop = 0;  // where walkers stand: from 3/8 to 5/8 of the height
  int bandBottom = 0;
  // What the last frame drew: every pixel of the back buffer outside it is black, so the next
  // frame clears only this and copies only this and what it draws itself. The whole view
  // until the first frame.
  DrawnAreas drawn;
  int framesSinceWhole = 0;  // frames since the last one that cleared and copied everything
  bool timerOn = false;
  bool listening = false;        // frames from the capture's buffers while they come
  std::uint32_t lastLoud = 0;    // tick when music was last heard
  std::uint32_t lastBuffer = 0;  // tick when the capture last sent a buffer
};

// Takes the client size once and derives the unit and the band from it.
void SetViewSize(MonitorView& view, int width, int height);

}  // namespace quill
