#pragma once
// Where the figure files live: the sticks folder beside the figure editor when it is installed,
// otherwise beside the saver.

#include <string>

#include "platform/settings_store.h"

namespace quill {

inline constexpr const char* kEditorAppPathsKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Posewright.exe";

// The figure folder, without a trailing separator. moduleFileName is the saver's own file.
std::string FindFigureFolder(SettingsStore& settings, const std::string& moduleFileName);

}  // namespace quill
