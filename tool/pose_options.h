#pragma once
// The options that commands which read a figure share: the generator's seed and the pose
// steps run before the figure is printed or drawn.

#include <array>
#include <string>

#include "body/body.h"
#include "tool_commands.h"

namespace quill::tool {

struct PoseOptions {
  unsigned seed = 1;
  int frames = 0;
  double dt = 10.0;
  std::array<double, 14> music{};
};

// Takes the positional words into `positional` and the shared options into `options`.
// Returns false with a message for an unknown option or a bad value.
bool ParsePoseOptions(const Arguments& args, PoseOptions& options, Arguments& positional,
                      std::string& message);

// For commands that take one figure and the shared options: false, with the command's usage
// on stderr, unless there is exactly one positional word.
bool ParseOneFigure(const char* command, const char* usage, const Arguments& args,
                    PoseOptions& options, std::string& path);

// The pose steps the options ask for: each moves the fractions and colours with the music
// and places the joints, as one frame of the parade does.
void RunPoseSteps(Body& body, const PoseOptions& options);

}  // namespace quill::tool
