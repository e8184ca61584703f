// The shared screen-saver settings and the saver's own values over a store in memory.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/host_settings.h"
#include "support/corner_cases.h"

namespace quill::test {
namespace {

// Where the saver named Quillopade keeps its own values.
const std::string kKey = SaverKey("Quillopade");

using namespace std::string_view_literals;

// Stands in for the agent: it counts the calls it gets and gives back whatever the test put in
// answer, so a test can check both that the agent was asked and what became of its reply.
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
  bool ReadBytes(SettingsRoot, const std::string&, const std::string&, std::size_t,
                 std::string&) override {
    return false;
  }
  bool WriteBytes(SettingsRoot, const std::string&, const std::string&, SettingsType,
                  std::string_view) override {
    return false;
  }
};

// The code under test works on two globals, gHostSettings and gHostEnvironment, so each test
// starts from fresh settings and an environment pointing at this fixture's own store and agent.
class HostSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gHostSettings = HostSettings{};
    gHostEnvironment = HostEnvironment{&store, &agent};
  }
  void TearDown() override {
    gHostSettings = HostSettings{};
    // The environment holds pointers to members of this fixture, which are destroyed after the
    // test; resetting it keeps them from dangling.
    gHostEnvironment = HostEnvironment{};
  }
  void WriteShared(const char* name, std::uint32_t value) {
    store.WriteDword(SettingsRoot::currentUser, kSharedSaverKey, name, value);
  }
  // Stores the bytes exactly as given, so a test that wants a closing zero must write it in the
  // literal, as in "YN-N\0"sv.
  void WriteCorners(std::string_view bytes) {
    store.WriteBytes(SettingsRoot::currentUser, kSharedSaverKey, "Mouse Corners",
                     SettingsType::text, bytes);
  }
  std::uint32_t SharedDword(const char* name) {
    // The odd start value keeps a failed read from passing for an expected 0 or 1, since
    // EXPECT_TRUE reports the failure but lets the function go on and return.
    std::uint32_t value = 0xDEADBEEF;
    EXPECT_TRUE(store.ReadDword(SettingsRoot::currentUser, kSharedSaverKey, name, value)) << name;
    return value;
  }

  MemorySettingsStore store;
  FakeAgent agent;
};

TEST_F(HostSettingsTest, FreshProfileKeepsDefaultsAndAsksNoAgent) {
  // Neither number is the default, so the checks below pass only if loading overwrites what was
  // there, even with no key in the store.
  gHostSettings.passwordDelay = 3;
  gHostSettings.mouseThreshold = 7;
  LoadHostSettings();
  EXPECT_EQ(gHostSettings.passwordDelay, 15);
  EXPECT_EQ(gHostSettings.passwordDelayIndex, 0);
  EXPECT_EQ(gHostSettings.mouseThreshold, 50);
  EXPECT_EQ(gHostSettings.mouseThresholdIndex, 0);
  EXPECT_EQ(gHostSettings.muteSound, 0u);
  // Without a key the corners stay empty; once the key exists but lacks the value they become
  // "----", as ValuesMissingFromAnExistingKeyTakeDefaults shows.
  EXPECT_STREQ(gHostSettings.corners, "");
  EXPECT_EQ(gHostSettings.agentPresent, 0u);
  EXPECT_EQ(agent.detects, 0);
}

TEST_F(HostSettingsTest, ReadsEveryStoredValueAndAsksTheAgent) {
  WriteShared("Password Delay", 30);
  WriteShared("Password Delay Index", 1);
  WriteShared("Mouse Threshold", 999999);
  WriteShared("Mouse Threshold Index", 3);
  WriteShared("Mute Sound", 1);
  WriteCorners("YN-N\0"sv);
  // A number other than 1 shows that agentPresent takes the agent's answer as it is, not cut down
  // to a flag.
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
  // A single value is enough to make the key exist, which is what brings the agent and the "----"
  // corners into play.
  WriteShared("Mute Sound", 0);
  // A stale 1 that the agent's answer of 0 must replace.
  gHostSettings.agentPresent = 1;
  agent.answer = 0;
  LoadHostSettings();
  EXPECT_EQ(gHostSettings.passwordDelay, 15);
  EXPECT_EQ(gHostSettings.mouseThreshold, 50);
  EXPECT_STREQ(gHostSettings.corners, "----");
  EXPECT_EQ(gHostSettings.agentPresent, 0u);
}

// Another program may keep a flag in one byte, or as the text "1": a value of one to four bytes
// is that many low bytes of the number, so loading and saving never flips it to 0.
TEST_F(HostSettingsTest, NumbersOfOneToFourBytesAreReadAndLongerOnesAreMissing) {
  // The lowest byte comes first: 2c 01 reads as 0x012c, which is 300, and the text "1" with its
  // closing zero as 0x0031. The length decides, not the stored type.
  const struct {
    std::string_view stored;
    SettingsType type;
    std::int32_t loaded;  // 50 is the default: not read
  } cases[] = {
      {"\x01"sv, SettingsType::binary, 1},
      {"1\0"sv, SettingsType::text, 0x31},
      {"\x2c\x01"sv, SettingsType::binary, 300},
      {"\x01\x02\x03"sv, SettingsType::binary, 0x030201},
      {"\x78\x56\x34\x12"sv, SettingsType::number, 0x12345678},
      {"\xff\xff\xff\xff"sv, SettingsType::number, -1},
      {"\x01\0\0\0\0"sv, SettingsType::binary, 50},
      {"\x01\0\0\0\0\0\0\0"sv, SettingsType::binary, 50},
      {""sv, SettingsType::binary, 50},
  };
  for (const auto& c : cases) {
    store.WriteBytes(SettingsRoot::currentUser, kSharedSaverKey, "Mouse Threshold", c.type,
                     c.stored);
    LoadHostSettings();
    // The five-byte row follows one that loaded -1 and still gives 50, so an unreadable value
    // falls back to the default and not to the number loaded before.
    EXPECT_EQ(gHostSettings.mouseThreshold, c.loaded) << ::testing::PrintToString(c.stored);
  }

  store.WriteString(SettingsRoot::currentUser, kSharedSaverKey, "Mute Sound", "1");
  LoadHostSettings();
  SaveHostSettings();
  EXPECT_EQ(SharedDword("Mute Sound"), 1u) << "kept as the user left it";
  store.WriteBytes(SettingsRoot::currentUser, kSharedSaverKey, "Mute Sound", SettingsType::binary,
                   "\x01"sv);
  LoadHostSettings();
  SaveHostSettings();
  EXPECT_EQ(SharedDword("Mute Sound"), 1u);

  // The fallback is true, so false can only come from the stored zero byte.
  store.WriteBytes(SettingsRoot::currentUser, kKey, "TryAudio", SettingsType::binary, "\0"sv);
  EXPECT_FALSE(ReadSaverBool(kKey, "TryAudio", true)) << "one byte is a saver value too";
  store.WriteBytes(SettingsRoot::currentUser, kKey, "TryAudio", SettingsType::binary,
                   "\0\0\0\0\0"sv);
  EXPECT_TRUE(ReadSaverBool(kKey, "TryAudio", true)) << "five bytes read as missing";
}

TEST_F(HostSettingsTest, CornersKeepOnlyCapitalYAndN) {
  for (const CornerCase& c : kCornerCases) {
    WriteCorners(c.stored);
    LoadHostSettings();
    EXPECT_STREQ(gHostSettings.corners, c.loaded)
        << "stored " << ::testing::PrintToString(c.stored);
  }
}

TEST_F(HostSettingsTest, SaveWritesAllSixValuesAndTellsTheAgent) {
  // The mute value of 5 is there to show that saving turns any nonzero number into 1.
  gHostSettings = HostSettings{60, 1, 400, 2, 5, "N-Y-", 0};
  SaveHostSettings();
  EXPECT_EQ(SharedDword("Password Delay"), 60u);
  EXPECT_EQ(SharedDword("Password Delay Index"), 1u);
  EXPECT_EQ(SharedDword("Mouse Threshold"), 400u);
  EXPECT_EQ(SharedDword("Mouse Threshold Index"), 2u);
  EXPECT_EQ(SharedDword("Mute Sound"), 1u) << "only 0 or 1";
  std::string corners;
  EXPECT_TRUE(
      store.ReadBytes(SettingsRoot::currentUser, kSharedSaverKey, "Mouse Corners", 64, corners));
  EXPECT_EQ(corners, "N-Y-\0"sv);
  // One notice for the whole save, not one for each value.
  EXPECT_EQ(agent.changes, 1);
  for (const char* name : {"Password Delay", "Password Delay Index", "Mouse Threshold",
                           "Mouse Threshold Index", "Mute Sound", "Mouse Corners"}) {
    // Starts as binary, which no value is expected to have, so a type left unset would fail the
    // check below.
    SettingsType type = SettingsType::binary;
    EXPECT_TRUE(store.TypeOf(SettingsRoot::currentUser, kSharedSaverKey, name, type));
    EXPECT_EQ(type,
              name == std::string("Mouse Corners") ? SettingsType::text : SettingsType::number)
        << name;
  }

  // Corners never read are still written as five bytes.
  gHostSettings = HostSettings{};
  SaveHostSettings();
  store.ReadBytes(SettingsRoot::currentUser, kSharedSaverKey, "Mouse Corners", 64, corners);
  EXPECT_EQ(corners, "\0\0\0\0\0"sv);

  gHostSettings.muteSound = 0;
  SaveHostSettings();
  EXPECT_EQ(SharedDword("Mute Sound"), 0u);
}

TEST_F(HostSettingsTest, RefusedKeyWritesNothingAndTellsNoAgent) {
  RefusingStore refusing;
  gHostEnvironment.settings = &refusing;
  SaveHostSettings();
  EXPECT_EQ(agent.changes, 0);
  // Saving and loading must also get through with a default environment, without this fixture's
  // store and agent.
  gHostEnvironment = HostEnvironment{};
  SaveHostSettings();
  LoadHostSettings();
  EXPECT_EQ(gHostSettings.passwordDelay, 15);
}

TEST_F(HostSettingsTest, SaverValuesLiveUnderTheSaversOwnKey) {
  EXPECT_EQ(SaverKey("Quillopade"), "Software\\Veilkit\\Quillopade");
  // Nothing is stored under this key yet, so each read returns its own fallback, tried both ways.
  EXPECT_TRUE(ReadSaverBool(kKey, "TryAudio", true)) << "empty key";
  EXPECT_FALSE(ReadSaverBool(kKey, "TryAudio", false));
  WriteSaverBool(kKey, "TryAudio", false);
  EXPECT_FALSE(ReadSaverBool(kKey, "TryAudio", true));
  std::uint32_t stored = 9;
  EXPECT_TRUE(store.ReadDword(SettingsRoot::currentUser, kKey, "TryAudio", stored));
  EXPECT_EQ(stored, 0u);
  WriteSaverBool(kKey, "TryAudio", true);
  EXPECT_TRUE(ReadSaverBool(kKey, "TryAudio", false));
  EXPECT_EQ(ReadSaverDword(kKey, "TryAudio", 5), 1u);

  WriteSaverDword(kKey, "Level", 42);
  EXPECT_EQ(ReadSaverDword(kKey, "Level", 5), 42u);
  EXPECT_TRUE(ReadSaverBool(kKey, "Level", false)) << "any nonzero number is true";
  // Four letters and a closing zero make five bytes, one more than a number may have, so the
  // fallback comes back.
  store.WriteString(SettingsRoot::currentUser, kKey, "Level", "text");
  EXPECT_EQ(ReadSaverDword(kKey, "Level", 5), 5u) << "not a 32-bit number";
}

}  // namespace
}  // namespace quill::test
