#include "win32/system_agent.h"

#include "win32/loaded_library.h"

namespace quill {

namespace {

// Both entry points take no arguments, so the calling convention cannot unbalance the stack.
using AgentDetect = DWORD(WINAPI*)();
using AgentChanged = void(WINAPI*)();

LoadedLibrary LoadFirst(const std::vector<std::string>& libraries) {
  for (const std::string& name : libraries) {
    LoadedLibrary library(name.c_str());
    if (library.Loaded()) return library;
  }
  return LoadedLibrary();
}

}  // namespace

std::uint32_t LibrarySystemAgent::Detect() {
  const LoadedLibrary library = LoadFirst(libraries_);
  const auto detect = library.Find<AgentDetect>("System_Agent_Detect");
  return detect ? detect() : 0;
}

void LibrarySystemAgent::SettingsChanged() {
  const LoadedLibrary library = LoadFirst(libraries_);
  if (const auto changed = library.Find<AgentChanged>("Screen_Saver_Changed")) changed();
}

}  // namespace quill
