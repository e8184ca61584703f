/*
 * Turns the words after a command's name into a PoseOptions and later applies those options to a
 * body. ParsePoseOptions sorts words into options and positionals; ParseOneFigure builds on it
 * with the one-path rule and the usage report. RunPoseSteps needs a body, so it runs after parsing
 * and reads the stored music, step and frame count.
 */
#include "pose_options.h"

#include "body/music_values.h"
#include "body/pose_frame.h"
#include "option_values.h"

namespace quill::tool {
namespace {

// The comma search must come up empty exactly at the last index. Thirteen numbers fail at i = 12,
// where no comma is left, and fifteen fail at i = 13, where one still is. A failure part way can
// leave earlier entries of music overwritten.
bool ParseMusic(const std::string& text, std::array<double, 14>& music) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < music.size(); ++i) {
    const std::size_t comma = text.find(',', pos);
    const bool last = i + 1 == music.size();
    if (last != (comma == std::string::npos)) return false;
    if (!ParseDouble(text.substr(pos, last ? std::string::npos : comma - pos), music[i]))
      return false;
    pos = comma + 1;
  }
  return true;
}

}  // namespace

bool ParsePoseOptions(const Arguments& args, PoseOptions& options, Arguments& positional,
                      std::string& message) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word.rfind("--", 0) != 0) {
      positional.push_back(word);
      continue;
    }
    if (i + 1 >= args.size()) {
      message = word + " needs a value";
      return false;
    }
    // Advancing i consumes the value, so even a value starting with "--" is not taken for an
    // option.
    const std::string& value = args[++i];
    long long count = 0;
    if (word == "--seed") {
      if (!ParseCount(value, 0xFFFFFFFFll, count)) {
        message = "--seed takes a whole number from 0 to 4294967295";
        return false;
      }
      options.seed = static_cast<unsigned>(count);
    } else if (word == "--frames") {
      if (!ParseCount(value, 100000000, count)) {
        message = "--frames takes a whole number from 0 to 100000000";
        return false;
      }
      options.frames = static_cast<int>(count);
    } else if (word == "--dt") {
      if (!ParseDouble(value, options.dt)) {
        message = "--dt takes a number";
        return false;
      }
    } else if (word == "--music") {
      if (!ParseMusic(value, options.music)) {
        message = "--music takes fourteen numbers separated by commas";
        return false;
      }
    } else {
      message = "unknown option " + word;
      return false;
    }
  }
  return true;
}

bool ParseOneFigure(const char* command, const char* usage, const Arguments& args,
                    PoseOptions& options, std::string& path) {
  Arguments positional;
  std::string message;
  if (!ParsePoseOptions(args, options, positional, message) || positional.size() != 1) {
    // An empty message means the options parsed and only the number of paths was wrong.
    UsageError(command, message.empty() ? "one figure is needed" : message, usage);
    return false;
  }
  path = positional[0];
  return true;
}

void RunPoseSteps(Body& body, const PoseOptions& options) {
  MusicValues music;
  for (std::size_t i = 0; i < options.music.size(); ++i) music.values[i] = options.music[i];
  // Declared outside the loop so that one walk object is handed from step to step.
  LimbWalk walk;
  for (int frame = 0; frame < options.frames; ++frame) PoseFrame(body, music, options.dt, walk);
}

}  // namespace quill::tool
