// quillopade-tool render: a posed figure drawn into a picture by the renderer the saver draws
// with, written as a 24-bit BMP file, so an author sees a figure without running the saver.
// The Windows tool draws into the saver's own back buffer (Cairo over a DIB section); the
// native one into a Cairo image of the same format.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bmp_file.h"
#include "draw/figure_renderer.h"
#include "figure_run.h"
#include "pose_options.h"
#include "tool_commands.h"

#ifdef _WIN32
#include "win32/back_buffer.h"
#include "win32/back_buffer_surface.h"
#else
#include <cairo.h>

#include "draw/cairo_surface.h"
#endif

namespace quill::tool {
namespace {

constexpr int kMaxSide = 8192;

#ifdef _WIN32
class Picture {
 public:
  Picture(int width, int height) : buffer_(width, height) {}
  bool Valid() const { return buffer_.Valid(); }
  template <typename Draw>
  bool DrawWith(Draw draw) {
    bool drawn;
    {
      BackBufferSurface surface(buffer_);
      drawn = draw(surface.Surface());
    }
    ::GdiFlush();
    return drawn;
  }
  Colour Pixel(int x, int y) const { return buffer_.StoredPixel(x, y); }

 private:
  BackBuffer buffer_;
};
#else
class Picture {
 public:
  Picture(int width, int height)
      : image_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)) {}
  ~Picture() { cairo_surface_destroy(image_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool Valid() const { return cairo_surface_status(image_) == CAIRO_STATUS_SUCCESS; }
  template <typename Draw>
  bool DrawWith(Draw draw) {
    bool drawn;
    {
      CairoSurface surface(image_);
      drawn = draw(surface);
    }
    cairo_surface_flush(image_);
    return drawn;
  }
  // Cairo's RGB24 is 0x00RRGGBB in a native word.
  Colour Pixel(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(image_) +
                               static_cast<std::size_t>(y) * cairo_image_surface_get_stride(image_);
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return MakeColour((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

 private:
  cairo_surface_t* image_;
};
#endif

// Removes "--name VALUE" from args; false when the option is absent or has no value.
bool TakeOption(Arguments& args, const std::string& name, std::string& value) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == name) {
      value = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                 args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      return true;
    }
  }
  return false;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  char* end = nullptr;
  errno = 0;
  const long w = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || (*end != 'x' && *end != 'X')) return false;
  const char* rest = end + 1;
  const long h = std::strtol(rest, &end, 10);
  if (errno != 0 || end == rest || *end != '\0') return false;
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

int RunRender(const Arguments& words) {
  Arguments args = words;
  std::string size, out, message;
  int width = 0, height = 0;
  PoseOptions options;
  Arguments paths;
  if (!TakeOption(args, "--size", size) || !ParseSize(size, width, height)) {
    return UsageError("render", "--size WxH is needed, each side 1 to " + std::to_string(kMaxSide),
                      kRenderUsage);
  }
  if (!TakeOption(args, "--out", out))
    return UsageError("render", "--out OUT.bmp is needed", kRenderUsage);
  if (!ParsePoseOptions(args, options, paths, message) || paths.size() != 1)
    return UsageError("render", message.empty() ? "one PATH is needed" : message, kRenderUsage);
  ToolPlatform platform;
  const FigureRun run = LoadFigurePath(paths[0], options, platform);
  if (!run.ok) {
    std::printf("%s\n",
                DumpJson(Json{{"ok", false}, {"message", ByteString(run.message)}}).c_str());
    return kExitFailed;
  }
  Picture picture(width, height);
  if (!picture.Valid()) {
    std::fprintf(stderr, "quillopade-tool render: cannot make a %dx%d picture\n", width, height);
    return kExitUsage;
  }
  std::string problem;
  const bool drawn = picture.DrawWith([&](DrawingSurface& surface) {
    return DrawFigure(surface, Rect{0, 0, width, height}, *run.body, &problem);
  });
  if (!WriteBmpFile(
          out, width, height, [&](int x, int y) { return picture.Pixel(x, y); }, message)) {
    std::fprintf(stderr, "quillopade-tool render: %s\n", message.c_str());
    return kExitUsage;
  }
  std::printf("%s\n", DumpJson(Json{{"ok", drawn}, {"message", ByteString(problem)}}).c_str());
  return drawn ? kExitOk : kExitFailed;
}

}  // namespace quill::tool
