// quillopade-tool render: a posed figure drawn through GDI into a 24-bit picture, written as a
// BMP file, so an author sees a figure without running the saver. Windows build only: the
// drawing is GDI's.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pose_options.h"
#include "tool_commands.h"

#ifdef _WIN32
#include "win32/windows_api.h"

#include "bmp_file.h"
#include "draw/figure_renderer.h"
#include "figure_run.h"
#include "win32/back_buffer.h"
#include "win32/back_buffer_surface.h"
#endif

namespace quill::tool {
namespace {

// At 24 bits a pixel the largest picture holds 8192 * 8192 * 3 = 201,326,592 bytes, which still
// fits a 32-bit int.
constexpr int kMaxSide = 8192;

// Removes "--name VALUE" from args; false when the option is absent or has no value.
bool TakeOption(Arguments& args, const std::string& name, std::string& value) {
  // The bound stops one word early, so an option in last place counts as absent and args stays
  // unchanged. Only the first match is removed: a repeated --size stays behind and
  // ParsePoseOptions then refuses it as unknown.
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

// Reads "640x480" in two steps: the first strtol stops at the x, the second starts just after it
// and must reach the end of the text. errno is cleared once and tested after both calls, which
// catches numbers too large for long. Width and height are written only on success.
bool ParseSize(const std::string& text, int& width, int& height) {
  char* end = nullptr;
  errno = 0;
  const long w = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || (*end != 'x' && *end != 'X')) return false;
  const char* rest = end + 1;
  const long h = std::strtol(rest, &end, 10);
  if (errno != 0 || end == rest || *end != '\0') return false;
  // Checked while still long, so the narrowing to int below cannot lose digits.
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

int RunRender(const Arguments& words) {
  // A copy, because TakeOption erases what it finds. --size and --out must be taken out before
  // ParsePoseOptions, which rejects options it does not know.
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
#ifdef _WIN32
  ToolPlatform platform;
  const FigureRun run = LoadFigurePath(paths[0], options, platform);
  // A figure that fails to load is a result, reported as JSON on stdout with kExitFailed; buffer
  // and file errors go to stderr with kExitUsage.
  if (!run.ok) {
    std::printf("%s\n",
                DumpJson(Json{{"ok", false}, {"message", ByteString(run.message)}}).c_str());
    return kExitFailed;
  }
  BackBuffer buffer(width, height);
  if (!buffer.Valid()) {
    std::fprintf(stderr, "quillopade-tool render: cannot make a %dx%d picture\n", width, height);
    return kExitUsage;
  }
  std::string problem;
  bool drawn;
  {
    // The scope ends the surface's life before the pixels are read. GDI may batch drawing calls,
    // so the flush that follows makes sure they have reached the buffer's memory.
    BackBufferSurface surface(buffer);
    drawn = DrawFigure(surface.Surface(), Rect{0, 0, width, height}, *run.body, &problem);
  }
  ::GdiFlush();
  if (!WriteBmpFile(
          out, width, height, [&](int x, int y) { return buffer.StoredPixel(x, y); }, message)) {
    std::fprintf(stderr, "quillopade-tool render: %s\n", message.c_str());
    return kExitUsage;
  }
  // The picture has been written even when drawing failed; ok and the exit status tell the two
  // cases apart.
  std::printf("%s\n", DumpJson(Json{{"ok", drawn}, {"message", ByteString(problem)}}).c_str());
  return drawn ? kExitOk : kExitFailed;
#else
  std::fprintf(stderr,
               "quillopade-tool render: rendering draws through GDI and needs the windows build "
               "(quillopade-tool.exe under Wine)\n");
  return kExitUsage;
#endif
}

}  // namespace quill::tool
