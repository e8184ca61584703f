#pragma once
// What the entry point settles before anything else runs: the saver's name and the run mode.
// The saver windows, the settings and the configuration pages read them.

#include <cstddef>
#include <string>

namespace quill {

enum SaverMode {
  smNone,       // no recognised switch: nothing is done
  smConfig,     // the configuration sheet
  smPassword,   // change the saver password
  smPreview,    // the saver inside a parent window
  smSaver,      // the saver full screen on every monitor
  smInstall,    // install the saver
  smUninstall,  // uninstall the saver
};

// String resource 1 is read into a buffer of this size, so the name has at most 259 bytes.
constexpr std::size_t kSaverNameBufferSize = 260;

struct SaverProcess {
  std::string saverName;  // SaverName, string resource 1
  SaverMode mode = smNone;
};

// The process's one record. Tests replace it with a fresh value.
extern SaverProcess gSaverProcess;

}  // namespace quill
