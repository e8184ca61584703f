#pragma once
// The pen of one figure drawing: a new pen is made only when the (colour, width) asked for
// changes from one limb or outline to the next.

#include "draw/drawing_surface.h"

namespace quill {

class PenCache {
 public:
  explicit PenCache(DrawingSurface& surface) : surface_(surface) {}
  PenCache(const PenCache&) = delete;
  PenCache& operator=(const PenCache&) = delete;

  // Makes the current pen the one for the colour and width argument (pixel width
  // trunc(0.03 x width + 0.5)); red -1 asks for the default white. Returns true when a new
  // pen was made; the pen it replaced is kept until the next replacement, then deleted.
  bool Use(int red, int green, int blue, double width);
  bool Use(Colour colour, double width);
  SurfaceObject Current() const { return current_; }
  // Deletes both pens; neither may be selected any more.
  void Release();

 private:
  DrawingSurface& surface_;
  SurfaceObject current_ = 0;
  SurfaceObject previous_ = 0;
  double width_ = 0;
  int red_ = 0, green_ = 0, blue_ = 0;
};

}  // namespace quill
