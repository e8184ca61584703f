// The saver password where Wine reports Windows 98: the stand-in PASSWORD.CPL and MPR.DLL
// beside this program are found by name, as the system's own would be.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "win32/windows_api.h"

#include <string>

#include "support/log_capture.h"
#include "win32/password.h"

namespace quill::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

template <typename Function>
Function Export(HMODULE module, const char* name) {
  // The step through void* avoids the warning some compilers give for casts between unlike
  // function types. A name that is not exported gives null, which the tests assert against before
  // calling.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Keeps a stand-in loaded for the whole test, so the state it keeps survives the saver's own
// load and free around each call.
class Standin {
 public:
  // Windows counts the loads of a module, so while this one is held, the saver's FreeLibrary
  // lowers the count without unloading it.
  explicit Standin(const char* name) : module_(LoadLibraryA(name)) {}
  ~Standin() {
    if (module_) FreeLibrary(module_);
  }
  // The pointer is good only while this object keeps the module loaded.
  template <typename Function>
  Function Get(const char* name) const {
    return Export<Function>(module_, name);
  }
  bool Loaded() const { return module_ != nullptr; }

 private:
  HMODULE module_;
};

class Password9x : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests put other library names here, so the defaults are restored both before and after each
    // one.
    gPasswordComponents = PasswordComponents{};
    ASSERT_TRUE(password.Loaded());
    ASSERT_TRUE(mpr.Loaded());
  }
  void TearDown() override { gPasswordComponents = PasswordComponents{}; }

  const HWND owner = reinterpret_cast<HWND>(0x1234);
  Standin password{"PASSWORD.CPL"};
  Standin mpr{"MPR.DLL"};
  LogCapture log;
};

// Guards the rest of the program: if Wine reported an NT platform, the other tests would not be
// exercising the 9x path.
TEST(Windows98, IsWhatThisProgramIsTold) {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  ASSERT_TRUE(GetVersionExA(&version));
  EXPECT_EQ(version.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_WINDOWS));
}

TEST_F(Password9x, TheComponentsAnswerDecidesAndOwnsThePrompt) {
  const auto setAnswer = password.Get<void(WINAPI*)(BOOL)>("StandinSetAnswer");
  const auto lastOwner = password.Get<HWND(WINAPI*)()>("StandinLastOwner");
  const auto calls = password.Get<LONG(WINAPI*)()>("StandinCalls");
  ASSERT_TRUE(setAnswer && lastOwner && calls);

  // Refusal is tried first and acceptance second, so a result that ignored the component's answer
  // would fail one of them. The count of 2 shows that each check asked exactly once.
  setAnswer(FALSE);
  EXPECT_FALSE(VerifyPassword(owner)) << "a wrong or cancelled password keeps the saver";
  EXPECT_EQ(lastOwner(), owner);
  setAnswer(TRUE);
  EXPECT_TRUE(VerifyPassword(owner));
  EXPECT_EQ(calls(), 2);
  EXPECT_THAT(log.Lines(), ElementsAre("About to call VerifyPwProc", "About to call VerifyPwProc"));
}

TEST_F(Password9x, AMissingComponentLetsTheSaverClose) {
  // The two ways to fail are a library that does not load and one without the entry. Both count as
  // verified, and the log line tells them apart; its text names PASSWORD.CPL whatever library was
  // set.
  gPasswordComponents.verifyLibrary = "NOSUCH.CPL";
  EXPECT_TRUE(VerifyPassword(owner));
  gPasswordComponents.verifyLibrary = "kernel32.dll";  // loads, but has no such entry
  EXPECT_TRUE(VerifyPassword(owner));
  EXPECT_THAT(log.Lines(), ElementsAre("Unable to load PASSWORD.CPL. Aborting",
                                       "Unable to get VerifyPwProc address. Aborting"));
}

TEST_F(Password9x, ChangeHandsTheParentToTheSystemDialog) {
  const auto changeCalls = mpr.Get<LONG(WINAPI*)()>("StandinChangeCalls");
  const auto lastChange =
      mpr.Get<void(WINAPI*)(char*, int, HWND*, DWORD*, LPVOID*)>("StandinLastChange");
  ASSERT_TRUE(changeCalls && lastChange);
  char provider[64] = {};
  HWND parent = nullptr;
  // This and the pointer below start with values other than those expected, so a call that wrote
  // nothing back would be noticed.
  DWORD reserved = 7;
  LPVOID more = &reserved;

  ChangePassword(owner);
  lastChange(provider, sizeof provider, &parent, &reserved, &more);
  EXPECT_STREQ(provider, "SCRSAVE");
  EXPECT_EQ(parent, owner);
  EXPECT_EQ(reserved, 0u);
  EXPECT_EQ(more, nullptr);

  // The parent was the owner in the first call, so a null now shows that it is passed on afresh
  // each time.
  ChangePassword(nullptr);  // /a with no number
  lastChange(provider, sizeof provider, &parent, &reserved, &more);
  EXPECT_EQ(parent, nullptr);
  EXPECT_EQ(changeCalls(), 2);
  // A successful change logs nothing; lines appear only when a step fails.
  EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(Password9x, AMissingChangeComponentDoesNothing) {
  // The same two failures as for verifying, but there is no result to look at, so the log alone
  // shows where each call stopped.
  gPasswordComponents.changeLibrary = "NOSUCH.DLL";
  ChangePassword(owner);
  gPasswordComponents.changeLibrary = "kernel32.dll";
  ChangePassword(owner);
  EXPECT_THAT(log.Lines(), ElementsAre("MPR.DLL not found: cannot change password.",
                                       "PwdChangeProc not found: cannot change password"));
}

}  // namespace
}  // namespace quill::test
