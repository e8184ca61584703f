// quillopade-tool render: a posed figure drawn into a picture by the renderer the saver draws
// with, written as a 24-bit BMP file, so an author sees a figure without running the saver.
// The Windows tool draws into the saver's own back buffer (Cairo over a DIB section); the
// native one into a Cairo image of the same format.

#include <cstdio>
#include <string>

#include "bmp_file.h"
#include "draw/figure_renderer.h"
#include "figure_run.h"
#include "option_values.h"
#include "picture.h"
#include "pose_options.h"
#include "tool_commands.h"

namespace quill::tool {

int RunRender(const Arguments& words) {
  Arguments args = words;
  std::string size, out, message;
  int width = 0, height = 0;
  PoseOptions options;
  Arguments paths;
  if (!TakeOption(args, "--size", size) || !ParseSize(size, width, height)) {
    return UsageError("render",
                      "--size WxH is needed, each side 1 to " + std::to_string(kMaxPictureSide),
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
