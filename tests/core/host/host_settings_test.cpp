// The shared screen-saver settings and the saver's own values over a store in memory.
#include <gtest/gtest.h>

#include <string>

#include "host/host_settings.h"
#include "host/saver_process.h"
#include "support/corner_cases.h"

namespace quill::test {
namespace {

// Counts the calls and returns whatever the test puts in answer, so a test can tell an agent that
// was never asked from one that answered 0.
class FakeAgent final : public SystemAgent {
 public:
  std::uint32_t Detect() override {
    ++detects;
    return answer;
  }
  void SettingsChanged() override { ++changes; }
  std::uint32_t answer = 1;
  int detects = 0;
  int changes = 0;
};

// A store that holds nothing and takes nothing, as a registry that refuses the key.
class RefusingStore final : public SettingsStore {
 public:
  bool HasKey(SettingsRoot, const std::string&) override { return false; }
  bool ReadString(SettingsRoot, const std::string&, const std::string&, std::string&) override {
    return false;
  }
  bool ReadDword(SettingsRoot, const std::string&, const std::string&, std::uint32_t&) override {
    return false;
  }
  bool WriteString(SettingsRoot, const std::string&, const std::string&,
                   const std::string&) override {
    return false;
  }
  bool WriteDword(SettingsRoot, const std::string&, const std::string&, std::uint32_t) override {
    return false;
  }
};

class HostSettingsTest : public ::testing::Test {
 protected:
  // The settings, the environment and the saver process are globals, so each test starts from
  // fresh ones. The environment holds plain pointers to this fixture's store and agent, which is
  // why TearDown replaces it before those members are destroyed.
  void SetUp() override {
    gHostSettings = HostSettings{};
    gHostEnvironment = HostEnvironment{&store, &agent};
    gSaverProcess = SaverProcess{"Quillopade", smSaver};
  }
  void TearDown() override {
    gHostSettings = HostSettings{};
    gHostEnvironment = HostEnvironment{};
    gSaverProcess = SaverProcess{};
  }
  void WriteShared(const char* name, std::uint32_t value) {
    store.WriteDword(SettingsRoot::currentUser, kSharedSaverKey, name, value);
  }
  void WriteCorners(const std::string& text) {
    store.WriteString(SettingsRoot::currentUser, kSharedSaverKey, "Mouse Corners", text);
  }
  std::uint32_t SharedDword(const char* name) {
    // The start value is one that no test expects. EXPECT_TRUE does not end the test, so after a
    // failed read the caller's comparison fails as well instead of matching by chance.
    std::uint32_t value = 0xDEADBEEF;
    EXPECT_TRUE(store.ReadDword(SettingsRoot::currentUser, kSharedSaverKey, name, value)) << name;
    return value;
  }

  MemorySettingsStore store;
  FakeAgent agent;
};

TEST_F(HostSettingsTest, FreshProfileKeepsDefaultsAndAsksNoAgent) {
  // Values other than the defaults show that loading overwrites the fields even when there is no
  // key to read.
  gHostSettings.passwordDelay = 3;
  gHostSettings.mouseThreshold = 7;
  LoadHostSettings();
  EXPECT_EQ(gHostSettings.passwordDelay, 15);
  EXPECT_EQ(gHostSettings.passwordDelayIndex, 0);
  EXPECT_EQ(gHostSettings.mouseThreshold, 50);
  EXPECT_EQ(gHostSettings.mouseThresholdIndex, 0);
  EXPECT_EQ(gHostSettings.muteSound, 0u);
  // Without a key the corners are an empty string; once the key exists, a missing corner value
  // loads as "----" instead.
  EXPECT_STREQ(gHostSettings.corners, "");
  EXPECT_EQ(gHostSettings.agentPresent, 0u);
  EXPECT_EQ(agent.detects, 0);
}

TEST_F(HostSettingsTest, ReadsEveryStoredValueAndAsksTheAgent) {
  WriteShared("Password Delay", 30);
  WriteShared("Password Delay Index", 1);
  // A number far above the default of 50 comes back unchanged, so loading does not clamp it.
  WriteShared("Mouse Threshold", 999999);
  WriteShared("Mouse Threshold Index", 3);
  WriteShared("Mute Sound", 1);
  WriteCorners("YN-N");
  // The agent's answer is kept as it is: 7 stays 7 and is not reduced to 1.
  agent.answer = 7;
  LoadHostSettings();
  EXPECT_EQ(gHostSettings.passwordDelay, 30);
  EXPECT_EQ(gHostSettings.passwordDelayIndex, 1);
  EXPECT_EQ(gHostSettings.mouseThreshold, 999999);
  EXPECT_EQ(gHostSettings.mouseThresholdIndex, 3);
  EXPECT_EQ(gHostSettings.muteSound, 1u);
  EXPECT_STREQ(gHostSettings.corners, "YN-N");
  EXPECT_EQ(gHostSettings.agentPresent, 7u);
}

TEST_F(HostSettingsTest, ValuesMissingFromAnExistingKeyTakeDefaults) {
  // One written value is enough to make the key exist, so this load asks the agent, whose 0
  // replaces the 1 set below, and fills the other values with their defaults.
  WriteShared("Mute Sound", 0);
  gHostSettings.agentPresent = 1;
  agent.answer = 0;
  LoadHostSettings();
  EXPECT_EQ(gHostSettings.passwordDelay, 15);
  EXPECT_EQ(gHostSettings.mouseThreshold, 50);
  EXPECT_STREQ(gHostSettings.corners, "----");
  EXPECT_EQ(gHostSettings.agentPresent, 0u);
}

TEST_F(HostSettingsTest, CornersKeepOnlyCapitalYAndN) {
  for (const CornerCase& c : kCornerCases) {
    WriteCorners(c.stored);
    LoadHostSettings();
    EXPECT_STREQ(gHostSettings.corners, c.loaded) << "stored " << c.stored;
  }
}

TEST_F(HostSettingsTest, SaveWritesAllSixValuesAndTellsTheAgent) {
  // The mute value is 5 to show that any nonzero number is stored as 1. The last field,
  // agentPresent, is 0, and the agent is told of the change all the same.
  gHostSettings = HostSettings{60, 1, 400, 2, 5, "N-Y-", 0};
  SaveHostSettings();
  EXPECT_EQ(SharedDword("Password Delay"), 60u);
  EXPECT_EQ(SharedDword("Password Delay Index"), 1u);
  EXPECT_EQ(SharedDword("Mouse Threshold"), 400u);
  EXPECT_EQ(SharedDword("Mouse Threshold Index"), 2u);
  EXPECT_EQ(SharedDword("Mute Sound"), 1u) << "only 0 or 1";
  std::string corners;
  EXPECT_TRUE(
      store.ReadString(SettingsRoot::currentUser, kSharedSaverKey, "Mouse Corners", corners));
  EXPECT_EQ(corners, "N-Y-");
  EXPECT_EQ(agent.changes, 1);

  gHostSettings.muteSound = 0;
  SaveHostSettings();
  EXPECT_EQ(SharedDword("Mute Sound"), 0u);
}

TEST_F(HostSettingsTest, RefusedKeyWritesNothingAndTellsNoAgent) {
  RefusingStore refusing;
  // The environment points at a local object here, so it has to be replaced before the test body
  // ends.
  gHostEnvironment.settings = &refusing;
  SaveHostSettings();
  EXPECT_EQ(agent.changes, 0);
  // A default environment no longer has this fixture's store or agent. Saving and loading must
  // both cope with that, and the delay still ends at 15.
  gHostEnvironment = HostEnvironment{};
  SaveHostSettings();
  LoadHostSettings();
  EXPECT_EQ(gHostSettings.passwordDelay, 15);
}

TEST_F(HostSettingsTest, SaverValuesLiveUnderTheSaversOwnKey) {
  // The last part of the key is the name that SetUp put into gSaverProcess.
  EXPECT_EQ(SaverKey(), "Software\\Veilkit\\Quillopade");
  // Asking with both defaults while nothing is stored proves that the result is the default passed
  // in.
  EXPECT_TRUE(ReadSaverBool("TryAudio", true)) << "empty key";
  EXPECT_FALSE(ReadSaverBool("TryAudio", false));
  WriteSaverBool("TryAudio", false);
  EXPECT_FALSE(ReadSaverBool("TryAudio", true));
  // Starting from 9 shows that the 0 checked below really came from the store.
  std::uint32_t stored = 9;
  EXPECT_TRUE(store.ReadDword(SettingsRoot::currentUser, SaverKey(), "TryAudio", stored));
  EXPECT_EQ(stored, 0u);
  WriteSaverBool("TryAudio", true);
  EXPECT_TRUE(ReadSaverBool("TryAudio", false));
  EXPECT_EQ(ReadSaverDword("TryAudio", 5), 1u);

  WriteSaverDword("Level", 42);
  EXPECT_EQ(ReadSaverDword("Level", 5), 42u);
  EXPECT_TRUE(ReadSaverBool("Level", false)) << "any nonzero number is true";
  // The text replaces the number under the same name, so the read falls back to its default of 5
  // instead of the earlier 42.
  store.WriteString(SettingsRoot::currentUser, SaverKey(), "Level", "text");
  EXPECT_EQ(ReadSaverDword("Level", 5), 5u) << "not a 32-bit number";
}

}  // namespace
}  // namespace quill::test
