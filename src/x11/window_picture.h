#pragma once
// The off-screen picture of the whole window: one image the window's size, a view target for
// each monitor's part of it (drawn in that part's own coordinates), and one copy to the window
// a frame, however many parts were drawn, of the areas that the frame changed, each as it is
// (the band between two walkers is not sent). The image lives in memory shared with the X
// server where it allows, so the copy moves no pixels through the socket; the server then reads
// the pixels after the copy has returned, and the picture is drawn again only once it has said
// it has (with an event that the next read of the connection brings, not a round trip a frame).

#include <cairo.h>

#include <memory>
#include <vector>

#include "performance/monitor_view.h"
#include "draw/cairo_surface.h"
#include "x11/x_window.h"

#include <X11/extensions/XShm.h>

namespace quill {

class WindowPicture {
 public:
  // window may be 0: the picture is then only drawn, never shown (tests, timings). The
  // window's visual must be true colour with 8 bits a channel, as every desktop's is.
  WindowPicture(Display* display, ::Window window, Visual* visual, int width, int height,
                const std::vector<Rect>& parts);
  ~WindowPicture();
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;

  bool Valid() const { return valid_; }
  bool SharedWithServer() const { return shared_.shmaddr != nullptr; }
  int PartCount() const { return static_cast<int>(parts_.size()); }
  const Rect& PartRect(int i) const { return parts_[i]->rect; }
  FrameTarget& Target(int i) { return *parts_[i]; }
  // The part's surface, once the server has read the last copy's pixels.
  CairoSurface& PartSurface(int i) {
    WaitForServer();
    return parts_[i]->surface;
  }
  cairo_surface_t* Image() const { return image_; }

  // Whether a part has shown a frame since the last copy.
  bool Drawn() const { return drawn_; }
  // Copies what the parts' frames changed since the last copy to the window; false when no
  // part has shown a frame since.
  bool ShowIfDrawn();
  // Copies the whole image, for a window that must be painted again.
  void Show();
  // Whether the server may still be reading the last copy's shared pixels: its word that it
  // has done so has not been read from the connection yet.
  bool AwaitingServer() const;

 private:
  class Part final : public FrameTarget {
   public:
    Part(WindowPicture& owner, cairo_surface_t* area, const Rect& rect)
        : owner(owner), area(area), surface(area), rect(rect) {}
    ~Part() override;
    DrawingSurface& Surface() override {
      owner.WaitForServer();
      return surface;
    }
    void Present(const DrawnAreas& areas) override;

    WindowPicture& owner;
    cairo_surface_t* area;
    CairoSurface surface;
    Rect rect;
  };

  bool MakeSharedImage(Visual* visual, int width, int height);
  bool MakeClientImage(Visual* visual, int width, int height);
  void Copy(const DrawnAreas& areas);
  // Returns once the server has read the last copy's shared pixels, waiting for it only when
  // its word has not come yet.
  void WaitForServer();

  Display* display_;
  ::Window window_;
  GC gc_ = nullptr;
  XImage* ximage_ = nullptr;  // over the image's pixels
  XShmSegmentInfo shared_{};
  cairo_surface_t* image_ = nullptr;
  std::vector<std::unique_ptr<Part>> parts_;
  bool valid_ = false;
  bool drawn_ = false;             // a part has shown a frame since the last copy
  unsigned long copyRequest_ = 0;  // the last copy from shared pixels not known to be read
  DrawnAreas changed_;             // what those frames changed, on the image
};

}  // namespace quill
