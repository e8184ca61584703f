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

// A view's size and what its frames drew change only through its operations, so that the unit
// and the band always belong to the size, and the areas a frame clears to the frames before it.
class MonitorView {
 public:
  // Takes the client size and derives the unit and the band from it. What the back buffer
  // holds is then unknown, so the next frame clears and copies the whole view.
  void Resize(int width, int height);
  // The back buffer is black throughout (a new one): the next frame clears nothing.
  void BufferIsBlack() { drawn_.Clear(); }
  // The next frame clears and copies the whole view.
  void RedrawWhole() { drawn_ = DrawnAreas(Rect{0, 0, width_, height_}); }

  // Starts a frame: the areas to fill black before drawing, which are those the last frame
  // drew, and every kFramesBetweenWhole frames the whole view, so that a pixel a device strays
  // outside what it was asked to draw does not stay.
  const DrawnAreas& BeginFrame();
  // Ends a frame that drew drawn: remembers it for the next and returns what the window must
  // be sent, the areas of both frames.
  DrawnAreas EndFrame(const DrawnAreas& drawn);

  int Width() const { return width_; }
  int Height() const { return height_; }
  double Unit() const { return unit_; }     // width / 16
  int BandTop() const { return bandTop_; }  // where walkers stand: from 3/8 to 5/8 of the height
  int BandBottom() const { return bandBottom_; }
  // What the last frame drew: every pixel of the back buffer outside it is black. The whole
  // view until the first frame.
  const DrawnAreas& Drawn() const { return drawn_; }

  static constexpr int kFramesBetweenWhole = 128;  // six seconds of music

  // The hooks' own state.
  FrameTarget* target = nullptr;  // where the view's frames are drawn; null for none
  int monitorIndex = 0;           // -1 preview, 0 primary, 1 and up the other monitors
  bool timerOn = false;
  bool listening = false;        // frames from the capture's buffers while they come
  std::uint32_t lastLoud = 0;    // tick when music was last heard
  std::uint32_t lastBuffer = 0;  // tick when the capture last sent a buffer

 private:
  int width_ = 0;
  int height_ = 0;
  double unit_ = 0;
  int bandTop_ = 0;
  int bandBottom_ = 0;
  DrawnAreas drawn_;
  int framesSinceWhole_ = 0;  // frames since the last one that cleared and copied everything
};

}  // namespace quill
