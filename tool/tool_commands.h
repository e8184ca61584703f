#pragma once
// The companion tool's command line. Each command lives in its own file and registers in the
// table of tool_commands.cpp.

#include <string>
#include <vector>

namespace quill::tool {

using Arguments = std::vector<std::string>;  // the words after the command's name

// Exit statuses shared by every command.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the command ran and what it checked failed
constexpr int kExitUsage = 2;   // bad usage or an unreadable file; message on stderr

// Usage lines, shown by the dispatcher and by the commands themselves.
inline constexpr const char* kReadUsage =
    "read FILE [--seed N] [--frames K] [--dt D] [--music v0,...,v13]";
inline constexpr const char* kLoadUsage =
    "load PATH [--seed N] [--frames K] [--dt D] [--music v0,...,v13]";

int RunRead(const Arguments& args);
int RunCheck(const Arguments& args);
int RunLoad(const Arguments& args);
int RunRender(const Arguments& args);
int RunAnalyse(const Arguments& args);
int RunParade(const Arguments& args);

// Runs one command line; returns the process exit status.
int RunTool(int argc, char** argv);

}  // namespace quill::tool
