#pragma once
// The system's agent that watches the screen corners, reached through its library when the
// system has one: "sage.dll", or else "scrhots.dll".

#include <string>
#include <vector>

#include "host/host_settings.h"

namespace quill {

class LibrarySystemAgent final : public SystemAgent {
 public:
  // The first of the libraries that loads is the agent's.
  explicit LibrarySystemAgent(std::vector<std::string> libraries = {"sage.dll", "scrhots.dll"})
      : libraries_(std::move(libraries)) {}

  // "System_Agent_Detect"; 0 when no library loads or it lacks the entry.
  std::uint32_t Detect() override;
  // "Screen_Saver_Changed", when there is one.
  void SettingsChanged() override;

 private:
  std::vector<std::string> libraries_;
};

}  // namespace quill
