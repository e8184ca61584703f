// On the NT family, as Wine reports itself, the saver closes without asking for a password,
// even where a password component would refuse.
#include <gtest/gtest.h>

#include "win32/windows_api.h"

#include "support/log_capture.h"
#include "win32/password.h"

namespace quill::test {
namespace {

TEST(PasswordOnNt, IsNeverAskedFor) {
  const HMODULE standin = LoadLibraryA(QUILL_PASSWORD_STANDIN);
  ASSERT_NE(standin, nullptr);
  const auto setAnswer = reinterpret_cast<void(WINAPI*)(BOOL)>(
      reinterpret_cast<void*>(GetProcAddress(standin, "StandinSetAnswer")));
  const auto calls = reinterpret_cast<LONG(WINAPI*)()>(
      reinterpret_cast<void*>(GetProcAddress(standin, "StandinCalls")));
  ASSERT_TRUE(setAnswer && calls);
  setAnswer(FALSE);
  gPasswordComponents.verifyLibrary = QUILL_PASSWORD_STANDIN;
  LogCapture log;

  EXPECT_TRUE(VerifyPassword(reinterpret_cast<HWND>(0x1234)));
  EXPECT_EQ(calls(), 0);
  EXPECT_TRUE(log.Lines().empty());

  gPasswordComponents = PasswordComponents{};
  FreeLibrary(standin);
}

}  // namespace
}  // namespace quill::test
