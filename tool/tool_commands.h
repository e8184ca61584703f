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

// Usage lines, shown by the dispatcher and by the commands themselves; each starts with its
// command's name.
inline constexpr const char* kReadUsage =
    "read FILE [--seed N] [--frames K] [--dt D] [--music v0,...,v13]";
inline constexpr const char* kLoadUsage =
    "load PATH [--seed N] [--frames K] [--dt D] [--music v0,...,v13]";
inline constexpr const char* kCheckUsage = "check FILE... | check DIR";
inline constexpr const char* kRenderUsage =
    "render PATH --size WxH --out OUT.bmp [--seed N] [--frames K] [--dt D] [--music ...]";
inline constexpr const char* kAnalyseUsage = "analyse FILE.wav";
inline constexpr const char* kDanceUsage =
    "dance FIGURE --music SONG.wav --out OUT.webp [--size WxH] [--seconds S] [--solo]\n"
    "      [--seed N] [--trace FILE]";
inline constexpr const char* kParadeUsage =
    "parade [--monitors L,T,R,B;...] [--seconds S] [--fps F] [--seed N] [--start-tick T]\n"
    "      [--music invented|silence] [--figures DIR] [--trace FILE] [--snapshot S=FILE.bmp ...]";

// Writes "quillopade-tool COMMAND: PROBLEM" and the command's usage line to stderr; returns
// kExitUsage.
int UsageError(const char* command, const std::string& problem, const char* usage);

int RunRead(const Arguments& args);
int RunCheck(const Arguments& args);
int RunLoad(const Arguments& args);
int RunRender(const Arguments& args);
int RunAnalyse(const Arguments& args);
int RunParade(const Arguments& args);
int RunDance(const Arguments& args);

// Runs one command line; returns the process exit status.
int RunTool(int argc, char** argv);

}  // namespace quill::tool
