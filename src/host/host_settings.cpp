#include "host/host_settings.h"

namespace quill {

HostSettings gHostSettings;
HostEnvironment gHostEnvironment;

namespace {

constexpr const char* kMouseCornersName = "Mouse Corners";
constexpr const char* kMuteSoundName = "Mute Sound";

// Ties a value's name to the member that holds it, so loading and saving walk one table and cannot
// disagree on a name.
struct SharedNumber {
  const char* name;
  std::int32_t HostSettings::*field;
};

// In the order they are read and written; "Mute Sound" follows them.
constexpr SharedNumber kSharedNumbers[] = {
    {"Password Delay", &HostSettings::passwordDelay},
    {"Password Delay Index", &HostSettings::passwordDelayIndex},
    {"Mouse Threshold", &HostSettings::mouseThreshold},
    {"Mouse Threshold Index", &HostSettings::mouseThresholdIndex},
};

// The four corners and their terminator fill the value; a longer one is not read and its
// corners count as missing. Byte by byte, whatever is not "Y" or "N" becomes the default mark.
void ReadCorners(SettingsStore& store, char (&corners)[kCornerCount + 1]) {
  std::string bytes;
  if (!store.ReadBytes(SettingsRoot::currentUser, kSharedSaverKey, kMouseCornersName,
                       sizeof corners, bytes))
    bytes.clear();
  for (std::size_t i = 0; i < kCornerCount; ++i) {
    const char c = i < bytes.size() ? bytes[i] : '\0';
    corners[i] = c == kCornerShowNow || c == kCornerNever ? c : kCornerDefault;
  }
  corners[kCornerCount] = '\0';
}

}  // namespace

void LoadHostSettings() {
  HostSettings& s = gHostSettings;
  s.passwordDelay = HostSettings{}.passwordDelay;
  s.passwordDelayIndex = HostSettings{}.passwordDelayIndex;
  s.mouseThreshold = HostSettings{}.mouseThreshold;
  SettingsStore* store = gHostEnvironment.settings;
  if (!store || !store->HasKey(SettingsRoot::currentUser, kSharedSaverKey)) return;

  std::uint32_t value = 0;
  // A failed read skips the assignment, so the field keeps what it held and a number left over
  // from the previous read is not stored.
  for (const SharedNumber& number : kSharedNumbers)
    if (store->ReadDword(SettingsRoot::currentUser, kSharedSaverKey, number.name, value))
      s.*number.field = static_cast<std::int32_t>(value);
  if (store->ReadDword(SettingsRoot::currentUser, kSharedSaverKey, kMuteSoundName, value))
    s.muteSound = value;
  ReadCorners(*store, s.corners);

  s.agentPresent = gHostEnvironment.agent ? gHostEnvironment.agent->Detect() : 0;
}

void SaveHostSettings() {
  SettingsStore* store = gHostEnvironment.settings;
  if (!store) return;
  const HostSettings& s = gHostSettings;
  for (const SharedNumber& number : kSharedNumbers) {
    const bool written = store->WriteDword(SettingsRoot::currentUser, kSharedSaverKey, number.name,
                                           static_cast<std::uint32_t>(s.*number.field));
    // A key that cannot be created takes no values, and the agent hears nothing.
    if (!written && &number == &kSharedNumbers[0]) return;
  }
  store->WriteDword(SettingsRoot::currentUser, kSharedSaverKey, kMuteSoundName,
                    s.muteSound ? 1 : 0);
  // Always the four characters and the terminator, even for corners never read: other savers
  // read the value with that limit.
  std::string corners(s.corners, kCornerCount);
  corners.push_back('\0');
  store->WriteBytes(SettingsRoot::currentUser, kSharedSaverKey, kMouseCornersName,
                    SettingsType::text, corners);
  if (gHostEnvironment.agent) gHostEnvironment.agent->SettingsChanged();
}

std::string SaverKey(const std::string& saverName) { return kSaverKeyPrefix + saverName; }

bool WriteSaverValue(const std::string& key, const char* name, std::uint32_t value) {
  SettingsStore* store = gHostEnvironment.settings;
  return store && store->WriteDword(SettingsRoot::currentUser, key, name, value);
}

bool ReadSaverValue(const std::string& key, const char* name, std::uint32_t& value) {
  SettingsStore* store = gHostEnvironment.settings;
  return store && store->ReadDword(SettingsRoot::currentUser, key, name, value);
}

void WriteSaverDword(const std::string& key, const char* name, std::uint32_t value) {
  WriteSaverValue(key, name, value);
}

void WriteSaverBool(const std::string& key, const char* name, bool flag) {
  WriteSaverDword(key, name, flag ? 1 : 0);
}

std::uint32_t ReadSaverDword(const std::string& key, const char* name, std::uint32_t fallback) {
  std::uint32_t value = 0;
  return ReadSaverValue(key, name, value) ? value : fallback;
}

bool ReadSaverBool(const std::string& key, const char* name, bool fallback) {
  return ReadSaverDword(key, name, fallback ? 1 : 0) != 0;
}

}  // namespace quill
