// The host settings in the registry: value types and sizes as the system's other savers see
// them, and the system agent's library. Each test gets a fresh current-user profile.
#include <gtest/gtest.h>

#include "win32/windows_api.h"

#include <string>
#include <string_view>

#include "host/host_settings.h"
#include "support/corner_cases.h"
#include "win32/registry_store.h"
#include "win32/system_agent.h"

namespace quill::test {
namespace {

// Where the saver named Quillopade keeps its own values.
const std::string kKey = SaverKey("Quillopade");

constexpr const char* kProfileKey = "Software\\Quillopade tests\\profile";

// Puts HKEY_CURRENT_USER on an empty key of its own for the test, so that nothing the rest
// of the prefix keeps is read or lost.
class FreshProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kProfileKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &profile_, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, profile_), ERROR_SUCCESS);
    gHostSettings = HostSettings{};
    gHostEnvironment = HostEnvironment{&registry_, nullptr};
  }
  void TearDown() override {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(profile_);
    RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
    gHostSettings = HostSettings{};
    gHostEnvironment = HostEnvironment{};
  }

  static void Set(const std::string& key, const char* name, DWORD type, const void* data,
                  DWORD size) {
    HKEY opened;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(opened, name, 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    RegCloseKey(opened);
  }
  static void SetCorners(DWORD type, std::string_view bytes) {
    Set(kSharedSaverKey, "Mouse Corners", type, bytes.data(), static_cast<DWORD>(bytes.size()));
  }
  // The raw value: its type and bytes.
  static std::string Query(const std::string& key, const char* name, DWORD& type) {
    BYTE data[64] = {};
    DWORD size = sizeof data;
    type = REG_NONE;
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &type, data,
                     &size) != ERROR_SUCCESS)
      return "(missing)";
    return std::string(reinterpret_cast<const char*>(data), size);
  }
  static std::string Dword(std::uint32_t value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
  }

  HKEY profile_ = nullptr;
  RegistryStore registry_;
};

TEST_F(FreshProfile, LoadsDefaultsWithoutTheSharedKey) {
  LibrarySystemAgent agent({QUILL_AGENT_STANDIN});
  gHostEnvironment.agent = &agent;
  LoadHostSettings();
  EXPECT_EQ(gHostSettings.passwordDelay, 15);
  EXPECT_EQ(gHostSettings.passwordDelayIndex, 0);
  EXPECT_EQ(gHostSettings.mouseThreshold, 50);
  EXPECT_EQ(gHostSettings.mouseThresholdIndex, 0);
  EXPECT_STREQ(gHostSettings.corners, "");
  EXPECT_EQ(gHostSettings.agentPresent, 0u) << "not asked without the key";
}

// Wine ends every string it stores with a zero, so the bytes as such are stored as binary, which
// is read the same; those that end with a zero are stored as strings too.
TEST_F(FreshProfile, CornersAreNormalisedAndTooLongReadsAsMissing) {
  for (const CornerCase& c : kCornerCases) {
    const bool terminated = c.stored.empty() || c.stored.back() == '\0';
    for (const DWORD type : {DWORD{REG_BINARY}, DWORD{REG_SZ}}) {
      if (type == REG_SZ && !terminated) continue;
      SetCorners(type, c.stored);
      LoadHostSettings();
      EXPECT_STREQ(gHostSettings.corners, c.loaded)
          << "stored " << ::testing::PrintToString(c.stored) << " of type " << type;
    }
  }
}

TEST_F(FreshProfile, SaveWritesSixValuesOfTheirTypesAndLoadReadsThemBack) {
  // These differ from the defaults (600 against 15, 200 against 50), so the load further down
  // cannot pass by leaving the defaults in place. The 9 is the mute setting, which is expected in
  // the registry as 1.
  gHostSettings = HostSettings{600, 1, 200, 1, 9, "Y-N-", 0};
  SaveHostSettings();
  DWORD type = 0;
  const struct {
    const char* name;
    std::uint32_t value;
  } numbers[] = {{"Password Delay", 600},
                 {"Password Delay Index", 1},
                 {"Mouse Threshold", 200},
                 {"Mouse Threshold Index", 1},
                 {"Mute Sound", 1}};
  for (const auto& n : numbers) {
    EXPECT_EQ(Query(kSharedSaverKey, n.name, type), Dword(n.value)) << n.name;
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << n.name;
  }
  // The length of 5 keeps the terminating zero in the expected text: four corner characters and
  // the zero.
  EXPECT_EQ(Query(kSharedSaverKey, "Mouse Corners", type), std::string("Y-N-\0", 5));
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

  gHostSettings = HostSettings{};
  // The first path names no library, so the agent has to go on to the second.
  LibrarySystemAgent agent({"Z:\\no\\such\\sage.dll", QUILL_AGENT_STANDIN});
  gHostEnvironment.agent = &agent;
  LoadHostSettings();
  EXPECT_EQ(gHostSettings.passwordDelay, 600);
  EXPECT_EQ(gHostSettings.mouseThreshold, 200);
  EXPECT_EQ(gHostSettings.muteSound, 1u);
  EXPECT_STREQ(gHostSettings.corners, "Y-N-");
  EXPECT_EQ(gHostSettings.agentPresent, 1u) << "the second library answers";
}

TEST_F(FreshProfile, TryAudioDefaultsToTrueAndKeepsWhatIsWritten) {
  EXPECT_TRUE(ReadSaverBool(kKey, "TryAudio", true));
  WriteSaverBool(kKey, "TryAudio", false);
  DWORD type = 0;
  EXPECT_EQ(Query("Software\\Veilkit\\Quillopade", "TryAudio", type), Dword(0));
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_FALSE(ReadSaverBool(kKey, "TryAudio", true));

  const BYTE eight[8] = {1, 0, 0, 0, 0, 0, 0, 0};
  Set(kKey, "TryAudio", REG_BINARY, eight, sizeof eight);
  EXPECT_TRUE(ReadSaverBool(kKey, "TryAudio", true)) << "more than 4 bytes reads as missing";
  EXPECT_EQ(ReadSaverDword(kKey, "TryAudio", 77), 77u);
}

// Another saver may have written a number as binary or as text: the type is not looked at, and
// a value of one to four bytes is that many low bytes of the number.
TEST_F(FreshProfile, SharedValuesAreReadWhateverTheirTypeWithOneToFourBytes) {
  const std::uint32_t delay = 600, threshold = 400;
  Set(kSharedSaverKey, "Password Delay", REG_BINARY, &delay, 4);
  Set(kSharedSaverKey, "Mouse Threshold", REG_DWORD_BIG_ENDIAN, &threshold, 4);
  const BYTE two[2] = {3, 0};
  Set(kSharedSaverKey, "Mouse Threshold Index", REG_BINARY, two, sizeof two);
  const BYTE five[5] = {1, 0, 0, 0, 0};
  Set(kSharedSaverKey, "Password Delay Index", REG_BINARY, five, sizeof five);
  Set(kSharedSaverKey, "Mute Sound", REG_SZ, "1", 2);
  Set(kSharedSaverKey, "Mouse Corners", REG_BINARY, "YN-Y", 5);
  LoadHostSettings();
  EXPECT_EQ(gHostSettings.passwordDelay, 600);
  EXPECT_EQ(gHostSettings.mouseThreshold, 400) << "the bytes as stored, lowest first";
  EXPECT_EQ(gHostSettings.mouseThresholdIndex, 3);
  EXPECT_EQ(gHostSettings.passwordDelayIndex, 0) << "five bytes do not fit";
  EXPECT_EQ(gHostSettings.muteSound, 0x31u) << "the text's two bytes";
  EXPECT_STREQ(gHostSettings.corners, "YN-Y");

  // Saved back as the user left them: the flag still set, the corners five bytes.
  SaveHostSettings();
  DWORD type = 0;
  EXPECT_EQ(Query(kSharedSaverKey, "Mute Sound", type), Dword(1));
  EXPECT_EQ(Query(kSharedSaverKey, "Mouse Corners", type), std::string("YN-Y\0", 5));

  const std::uint32_t off = 0;
  Set(kKey, "TryAudio", REG_BINARY, &off, 4);
  EXPECT_FALSE(ReadSaverBool(kKey, "TryAudio", true));
  Set(kKey, "TryAudio", REG_BINARY, &off, 1);
  EXPECT_FALSE(ReadSaverBool(kKey, "TryAudio", true)) << "one byte";
}

TEST(SystemAgentLibrary, TellsTheAgentAndCountsAnAbsentOneAsInactive) {
  // The test holds its own reference, so the library and its change counter stay loaded until
  // FreeLibrary at the end, whatever the agent does with its own.
  const HMODULE standin = LoadLibraryA(QUILL_AGENT_STANDIN);
  ASSERT_NE(standin, nullptr);
  const auto changes = reinterpret_cast<LONG(WINAPI*)()>(
      reinterpret_cast<void*>(GetProcAddress(standin, "StandinChangeCount")));
  ASSERT_NE(changes, nullptr);
  LibrarySystemAgent agent({QUILL_AGENT_STANDIN});
  EXPECT_EQ(agent.Detect(), 1u);
  agent.SettingsChanged();
  EXPECT_EQ(changes(), 1);

  LibrarySystemAgent absent({"nosuch1.dll", "nosuch2.dll"});
  EXPECT_EQ(absent.Detect(), 0u);
  absent.SettingsChanged();
  // This library loads but has none of the agent's functions, which must count the same as no
  // library at all.
  LibrarySystemAgent withoutEntries({"kernel32.dll"});
  EXPECT_EQ(withoutEntries.Detect(), 0u);
  withoutEntries.SettingsChanged();
  EXPECT_EQ(changes(), 1);
  FreeLibrary(standin);
}

}  // namespace
}  // namespace quill::test
