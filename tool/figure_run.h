#pragma once
// What the read, load and render commands share: a figure read or loaded with the generator
// seeded, posed for the steps asked for, with every error report of the run collected.

#include <memory>
#include <string>
#include <vector>

#include "body/body.h"
#include "body_json.h"
#include "pose_options.h"
#include "tool_platform.h"

namespace quill::tool {

struct FigureRun {
  bool ok = false;
  std::string message;
  std::vector<std::string> errors;  // every ReportError of the run, in order
  std::unique_ptr<Body> body;       // never null: the fresh empty figure after a failure
};

// The text through the stick reader alone.
FigureRun ReadFigure(const std::string& text, const PoseOptions& options);
// A plain file, package or built-in path ("*1001") through the figure loader.
FigureRun LoadFigurePath(const std::string& path, const PoseOptions& options,
                         ToolPlatform& platform);

// { "ok", "message", "errors", "body" }
Json FigureRunToJson(const FigureRun& run);

}  // namespace quill::tool
