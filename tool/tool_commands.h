#pragma once
// The companion tool's command line: read, check, and the commands that later subsystems add.

namespace quill::tool {

// Runs one command line; returns the process exit status.
int RunTool(int argc, char** argv);

}  // namespace quill::tool
