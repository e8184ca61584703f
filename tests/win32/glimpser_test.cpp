// Finding or starting Glimpser through the program search, with the stand-in
// Glimpser.exe, whose folder is on the PATH only for the tests that want it found.
#include <gtest/gtest.h>

#include "win32/windows_api.h"

#include <string>
#include <vector>

#include "support/log_capture.h"
#include "win32/glimpser.h"

namespace quill::test {
namespace {

BOOL CALLBACK KeepHostWindow(HWND window, LPARAM list) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) == kGlimpserClass)
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  // TRUE keeps the enumeration going past a match, so that a second copy of the host is found as
  // well.
  return TRUE;
}

std::vector<HWND> HostWindows() {
  std::vector<HWND> found;
  // EnumWindows makes its calls before it returns, so passing the address of a local list is
  // sound.
  EnumWindows(KeepHostWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

class GlimpserLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    char path[8192] = {};
    GetEnvironmentVariableA("PATH", path, sizeof path);
    savedPath_ = path;
    ASSERT_TRUE(HostWindows().empty()) << "a Glimpser from elsewhere is running";
  }
  void TearDown() override {
    SetEnvironmentVariableA("PATH", savedPath_.c_str());
    for (HWND window : HostWindows()) {
      DWORD processId = 0;
      GetWindowThreadProcessId(window, &processId);
      // Opened before the close message is posted, while the window still ties the id to its
      // process. The handle can then be waited on even if the process ends at once.
      HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
      PostMessageA(window, WM_CLOSE, 0, 0);
      if (process) {
        // Without this wait the next test's SetUp could still find the closing window and fail.
        EXPECT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0) << "Glimpser did not end";
        CloseHandle(process);
      }
    }
  }
  void PutHostOnPath() {
    // The folder goes in front, so this Glimpser.exe is found before another on the PATH. Building
    // on savedPath_ keeps a second call from adding it twice.
    SetEnvironmentVariableA("PATH", (std::string(QUILL_GLIMPSER_DIR) + ";" + savedPath_).c_str());
  }
  // Starts the stand-in directly, as a user would have, and waits for its window.
  void StartHost(const char* arguments) {
    // The quotes allow for spaces in the folder, and the string is not const because
    // CreateProcessA takes a writable command line.
    std::string line = std::string("\"") + QUILL_GLIMPSER_DIR + "\\Glimpser.exe\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    WaitForInputIdle(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(HostWindows().size(), 1u);
  }

  std::string savedPath_;
  LogCapture log;
};

bool IsChildOfHost(HWND child) {
  char name[32] = {};
  // If there is no parent, GetClassNameA fails and name stays empty.
  GetClassNameA(GetParent(child), name, sizeof name);
  return std::string(name) == kGlimpserClass;
}

TEST_F(GlimpserLaunch, StartsGlimpserFoundOnThePath) {
  PutHostOnPath();
  HWND child = LaunchGlimpser();
  // The log is tested for lines first, since front() on an empty list is undefined.
  ASSERT_NE(child, nullptr) << (log.Lines().empty() ? "" : log.Lines().front());
  EXPECT_TRUE(IsChildOfHost(child));
  EXPECT_EQ(HostWindows().size(), 1u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GlimpserLaunch, UsesTheRunningGlimpserAndBringsItToTheFront) {
  StartHost("");
  HWND host = HostWindows().front();
  // With the folder on the PATH a second copy could be started, so the count of one below shows
  // that the running host was used.
  PutHostOnPath();
  HWND child = LaunchGlimpser();
  EXPECT_EQ(GetParent(child), host);
  EXPECT_EQ(HostWindows().size(), 1u) << "no second copy";
  EXPECT_EQ(GetForegroundWindow(), host);
}

TEST_F(GlimpserLaunch, GivesNoneWhenGlimpserIsNotInstalled) {
  // PutHostOnPath was not called, so the program search has nothing to find.
  EXPECT_EQ(LaunchGlimpser(), nullptr);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error creating Glimpser process"});
}

TEST_F(GlimpserLaunch, GivesNoneForAWindowWithoutChild) {
  StartHost("--no-child");
  EXPECT_EQ(LaunchGlimpser(), nullptr);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Couldn't find Glimpser child"});
}

}  // namespace
}  // namespace quill::test
