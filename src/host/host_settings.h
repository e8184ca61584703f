#pragma once
// The settings every screen saver of the system shares (password delay, mouse threshold, hot
// corners, mute flag) and the saver's own values, kept in the current user's settings, and
// the system agent that watches the screen corners.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/settings_store.h"

namespace quill {

constexpr const char* kSharedSaverKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";
// Followed by SaverName.
constexpr const char* kSaverKeyPrefix = "Software\\Veilkit\\";

// Hot corners in the order top-left, top-right, bottom-right, bottom-left.
constexpr std::size_t kCornerCount = 4;
constexpr char kCornerShowNow = 'Y';
constexpr char kCornerNever = 'N';
constexpr char kCornerDefault = '-';

struct HostSettings {
  std::int32_t passwordDelay = 15;       // seconds after the start that close without a password
  std::int32_t passwordDelayIndex = 0;   // unit shown: 0 seconds, 1 minutes
  std::int32_t mouseThreshold = 50;      // pixels the cursor may move from its anchor
  std::int32_t mouseThresholdIndex = 0;  // 0 High, 1 Normal, 2 Low, 3 Keyboard only
  std::uint32_t muteSound = 0;           // read and written back, not used otherwise
  char corners[kCornerCount + 1] = {};   // 'Y', 'N' or '-' each, then a zero; empty until read
  std::uint32_t agentPresent = 0;        // nonzero when the system agent reported itself active
};

// The system's component that watches the screen corners, where it has one.
class SystemAgent {
 public:
  virtual ~SystemAgent() = default;
  // The agent's own answer to whether it is active; 0 when it cannot be asked.
  virtual std::uint32_t Detect() = 0;
  // Tells the agent that the saver settings changed; nothing when it cannot be reached.
  virtual void SettingsChanged() = 0;
};

// Where the settings live: the registry and the system's agent on Windows, memory and fakes in
// tests. A null store misses every read and drops every write; a null agent is absent.
struct HostEnvironment {
  SettingsStore* settings = nullptr;
  SystemAgent* agent = nullptr;
};

// The process's one record and its environment. Tests replace them with fresh values.
extern HostSettings gHostSettings;
extern HostEnvironment gHostEnvironment;

// Sets the defaults and reads the shared values. Without the shared key everything stays
// default, corners stay empty and the agent is not asked.
void LoadHostSettings();
// Writes all six shared values and tells the agent; nothing when the key cannot be written.
void SaveHostSettings();

// A saver's own values are 32-bit numbers under its key, kSaverKeyPrefix + its SaverName. The
// entry point makes the key and hands it to whatever reads or writes them.
std::string SaverKey(const std::string& saverName);
// False when the key cannot be created or the value not set; callers may ignore it.
bool WriteSaverValue(const std::string& key, const char* name, std::uint32_t value);
// True when the value exists and holds one to four bytes (see SettingsStore::ReadDword); value
// is then set.
bool ReadSaverValue(const std::string& key, const char* name, std::uint32_t& value);
void WriteSaverDword(const std::string& key, const char* name, std::uint32_t value);
void WriteSaverBool(const std::string& key, const char* name, bool flag);
std::uint32_t ReadSaverDword(const std::string& key, const char* name, std::uint32_t fallback);
bool ReadSaverBool(const std::string& key, const char* name, bool fallback);

}  // namespace quill
