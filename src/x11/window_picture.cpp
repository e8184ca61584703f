#include "x11/window_picture.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

namespace quill {
namespace {

// Cairo's 24-bit pixels are 32-bit words 0x00RRGGBB: what a true-colour visual of depth 24
// or 32 with these masks takes as they are.
bool TakesCairoPixels(const Visual* visual) {
  return visual && visual->c_class == TrueColor && visual->red_mask == 0xFF0000 &&
         visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
}

int DepthOf(Display* display, const Visual* visual) {
  // A Visual does not give its depth through Xlib's public calls, so it is looked up by id; 0
  // means no match.
  XVisualInfo wanted{};
  wanted.visualid = XVisualIDFromVisual(const_cast<Visual*>(visual));
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
  const int depth = found && count > 0 ? found->depth : 0;
  if (found) XFree(found);
  return depth;
}

}  // namespace

WindowPicture::Part::~Part() { cairo_surface_destroy(area); }

void WindowPicture::Part::Present(const DrawnAreas& areas) {
  owner.drawn_ = true;
  for (const Rect& area : areas)
    owner.changed_.Add(Rect{rect.left + area.left, rect.top + area.top, rect.left + area.right,
                            rect.top + area.bottom});
}

WindowPicture::WindowPicture(Display* display, ::Window window, Visual* visual, int width,
                             int height, const std::vector<Rect>& parts)
    : display_(display), window_(window) {
  if (width <= 0 || height <= 0) return;
  if (window_) {
    if (!TakesCairoPixels(visual)) return;
    if (!MakeSharedImage(visual, width, height) && !MakeClientImage(visual, width, height)) return;
    gc_ = XCreateGC(display_, window_, 0, nullptr);
  } else {
    image_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  }
  if (cairo_surface_status(image_) != CAIRO_STATUS_SUCCESS) return;
  // Each part draws into an image of its own over its pixels of the picture, not into a
  // subsurface of the picture: Cairo's subsurfaces copy the drawing's clip on every call. A
  // part is cut to the picture, so that no image reaches past its pixels.
  unsigned char* pixels = cairo_image_surface_get_data(image_);
  const int stride = cairo_image_surface_get_stride(image_);
  for (const Rect& wanted : parts) {
    Rect rect{std::clamp(wanted.left, 0, width), std::clamp(wanted.top, 0, height),
              std::clamp(wanted.right, 0, width), std::clamp(wanted.bottom, 0, height)};
    if (rect.Width() <= 0 || rect.Height() <= 0) rect = Rect{0, 0, 0, 0};
    cairo_surface_t* area = cairo_image_surface_create_for_data(
        pixels + static_cast<std::ptrdiff_t>(rect.top) * stride + rect.left * 4, CAIRO_FORMAT_RGB24,
        rect.Width(), rect.Height(), stride);
    if (cairo_surface_status(area) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(area);
      return;
    }
    parts_.push_back(std::make_unique<Part>(*this, area, rect));
  }
  valid_ = true;
}

// On failure ximage_ and shmaddr are null again and image_ is untouched, so MakeClientImage can
// start afresh.
bool WindowPicture::MakeSharedImage(Visual* visual, int width, int height) {
  if (!XShmQueryExtension(display_)) return false;
  ximage_ = XShmCreateImage(display_, visual, DepthOf(display_, visual), ZPixmap, nullptr, &shared_,
                            width, height);
  if (!ximage_) return false;
  // Sized from the row length Xlib chose, which may include padding; Cairo is given the same
  // stride below.
  const auto bytes = static_cast<std::size_t>(ximage_->bytes_per_line) * height;
  shared_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  // shmat reports failure as the address -1, so a failed shmget is given that value too and one
  // test covers both.
  void* memory = shared_.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(shared_.shmid, nullptr, 0);
  if (memory != reinterpret_cast<void*>(-1)) {
    shared_.shmaddr = ximage_->data = static_cast<char*>(memory);
    shared_.readOnly = False;
    // Drops earlier errors, so that the next call speaks for the attach alone. That call also
    // waits for the server, which has therefore attached before the segment is marked for removal.
    RequestsFailed(display_);
    // A server on another machine cannot attach it.
    if (!XShmAttach(display_, &shared_) || RequestsFailed(display_)) {
      shmdt(shared_.shmaddr);
      shared_.shmaddr = nullptr;
    }
  }
  // Gone as soon as both sides have let go of it, however the program ends.
  if (shared_.shmid >= 0) shmctl(shared_.shmid, IPC_RMID, nullptr);
  // Cairo's pixels take 32 bits each, while a server may pack depth 24 into fewer.
  if (!shared_.shmaddr || ximage_->bits_per_pixel != 32) {
    if (shared_.shmaddr) {
      XShmDetach(display_, &shared_);
      shmdt(shared_.shmaddr);
      shared_.shmaddr = nullptr;
    }
    ximage_->data = nullptr;
    XDestroyImage(ximage_);
    ximage_ = nullptr;
    return false;
  }
  image_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(ximage_->data),
                                               CAIRO_FORMAT_RGB24, width, height,
                                               ximage_->bytes_per_line);
  return true;
}

// image_ owns the pixels and ximage_ borrows them, with Cairo's stride so that the rows line up.
bool WindowPicture::MakeClientImage(Visual* visual, int width, int height) {
  image_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(image_) != CAIRO_STATUS_SUCCESS) return false;
  ximage_ = XCreateImage(display_, visual, DepthOf(display_, visual), ZPixmap, 0,
                         reinterpret_cast<char*>(cairo_image_surface_get_data(image_)), width,
                         height, 32, cairo_image_surface_get_stride(image_));
  return ximage_ && ximage_->bits_per_pixel == 32;
}

WindowPicture::~WindowPicture() {
  // The sub-surfaces and the image go before the shared memory under them is unmapped.
  parts_.clear();
  if (image_) cairo_surface_destroy(image_);
  if (ximage_) {
    ximage_->data = nullptr;  // the image's pixels, or the shared memory, freed apart
    XDestroyImage(ximage_);
  }
  if (shared_.shmaddr) {
    XShmDetach(display_, &shared_);
    XSync(display_, False);
    shmdt(shared_.shmaddr);
  }
  if (gc_) XFreeGC(display_, gc_);
}

bool WindowPicture::ShowIfDrawn() {
  if (!drawn_) return false;
  // Copied out first: the copy forgets what was changed.
  const DrawnAreas changed = changed_;
  Copy(changed);
  return true;
}

void WindowPicture::Show() {
  if (image_) {
    Copy(DrawnAreas(
        Rect{0, 0, cairo_image_surface_get_width(image_), cairo_image_surface_get_height(image_)}));
  }
}

void WindowPicture::Copy(const DrawnAreas& areas) {
  drawn_ = false;
  changed_.Clear();
  if (!valid_ || !ximage_) return;
  for (const std::unique_ptr<Part>& part : parts_) cairo_surface_flush(part->area);
  Rect sent[DrawnAreas::kMaxAreas];
  int count = 0;
  for (const Rect& wanted : areas) {
    const Rect area{std::max(wanted.left, 0), std::max(wanted.top, 0),
                    std::min(wanted.right, ximage_->width),
                    std::min(wanted.bottom, ximage_->height)};
    if (area.Width() > 0 && area.Height() > 0) sent[count++] = area;
  }
  for (int i = 0; i < count; ++i) {
    const Rect& area = sent[i];
    const auto width = static_cast<unsigned>(area.Width()),
               height = static_cast<unsigned>(area.Height());
    if (shared_.shmaddr) {
      // The server says when it has read the pixels of the last copy, and so of all before it.
      const bool last = i == count - 1;
      if (last) copyRequest_ = NextRequest(display_);
      XShmPutImage(display_, window_, gc_, ximage_, area.left, area.top, area.left, area.top, width,
                   height, last ? True : False);
    } else {
      XPutImage(display_, window_, gc_, ximage_, area.left, area.top, area.left, area.top, width,
                height);
    }
  }
  if (count > 0) XFlush(display_);
}

bool WindowPicture::AwaitingServer() const {
  return copyRequest_ != 0 && LastKnownRequestProcessed(display_) < copyRequest_;
}

void WindowPicture::WaitForServer() {
  // Drawing under a copy the server has not read yet would show part of the next frame.
  if (AwaitingServer()) {
    XSync(display_, False);
    // A caller that reads no events (a test, a timing) would otherwise gather one a frame.
    const int completion = XShmGetEventBase(display_) + ShmCompletion;
    XEvent event;
    while (XCheckTypedWindowEvent(display_, window_, completion, &event)) {
    }
  }
  copyRequest_ = 0;
}

}  // namespace quill
