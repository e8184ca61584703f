#pragma once
// GDI's text in a device context (a memory DC with the back buffer's DIB section selected):
// bold sans-serif fonts, measured and drawn by DrawTextA. It counts the fonts it makes and
// deletes, because GetGuiResources reports nothing under Wine and a leak must still show in the
// tests. The DC belongs to the caller.

#include "win32/windows_api.h"

#include "draw/text_device.h"

namespace quill {

class GdiText final : public TextDevice {
 public:
  explicit GdiText(HDC dc) : dc_(dc) {}
  GdiText(const GdiText&) = delete;
  GdiText& operator=(const GdiText&) = delete;

  // Fonts made and not yet deleted.
  int LiveObjects() const { return live_; }
  // Deletions GDI refused or that would have left a dangling selection (a font still
  // selected, a failed delete); a correct caller makes none.
  int FailedDeletes() const { return failedDeletes_; }

  SurfaceObject CreateFont(const FontRequest& request) override;
  SurfaceObject SelectFont(SurfaceObject font) override;
  void DeleteFont(SurfaceObject font) override;
  void SetTransparentBackground() override;
  void SetTextColour(Colour colour) override;
  Rect MeasureText(std::string_view text) override;
  void DrawText(std::string_view text, const Rect& box, TextAlign align) override;
  // GDI may hold back drawing on a DIB section until it is flushed.
  void Finish() override { ::GdiFlush(); }

 private:
  HDC dc_;
  int live_ = 0;
  int failedDeletes_ = 0;
};

}  // namespace quill
