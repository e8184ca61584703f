// The entry point's preparation and the program's resources (this test program carries the
// saver's resource script): the saver's name, the help link, icon 1 at its three sizes, and
// the manifest's common controls and display scaling.
#include <gtest/gtest.h>

#include "win32/windows_api.h"

#include <commctrl.h>

#include <string>

#include "host/saver_process.h"
#include "win32/saver_startup.h"

namespace quill::test {
namespace {

const HINSTANCE kThisProgram = GetModuleHandleA(nullptr);

TEST(SaverStartup, NameComesFromStringOneOrNothingIsLoaded) {
  gSaverProcess = SaverProcess{};
  ASSERT_TRUE(LoadSaverName(kThisProgram));
  EXPECT_EQ(gSaverProcess.saverName, "Quillopade");

  const HMODULE noStrings = LoadLibraryA(QUILL_AGENT_STANDIN);
  ASSERT_NE(noStrings, nullptr);
  EXPECT_FALSE(LoadSaverName(noStrings));
  EXPECT_EQ(gSaverProcess.saverName, "Quillopade") << "left as it was";
  EXPECT_TRUE(ProgramIsExecutable(kThisProgram));
  EXPECT_FALSE(ProgramIsExecutable(noStrings)) << "sage.dll";
  FreeLibrary(noStrings);
  gSaverProcess = SaverProcess{};
}

// The saver has no web site yet: it ships no help link rather than a dead one.
TEST(SaverStartup, NoHelpLinkIsShipped) {
  char link[1024] = {};
  EXPECT_EQ(LoadStringA(kThisProgram, kHelpLinkString, link, sizeof link), 0) << link;
}

TEST(SaverStartup, IconOneHoldsEachSizeItself) {
  HRSRC group = FindResourceA(kThisProgram, MAKEINTRESOURCEA(1), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  auto* directory = static_cast<BYTE*>(LockResource(LoadResource(kThisProgram, group)));
  for (int size : {16, 32, 48}) {
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    HRSRC icon = FindResourceA(kThisProgram, MAKEINTRESOURCEA(id), RT_ICON);
    ASSERT_NE(icon, nullptr) << size;
    const auto* header =
        static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(kThisProgram, icon)));
    EXPECT_EQ(header->biWidth, size);
    EXPECT_EQ(header->biBitCount, 32) << "with an alpha channel";
    HICON loaded = static_cast<HICON>(
        LoadImageA(kThisProgram, MAKEINTRESOURCEA(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    EXPECT_NE(loaded, nullptr);
    DestroyIcon(loaded);
  }
}

// Wine loads the common controls 6 assembly that the manifest asks for, but reports version 5
// from it, and takes every program as aware of display scaling: so the redirection is checked,
// and the scaling declaration is read from the manifest itself.
TEST(SaverStartup, ManifestBringsCommonControlsSixAndDeclaresDisplayScaling) {
  InitHostControls();
  ACTCTX_SECTION_KEYED_DATA redirection{};
  redirection.cbSize = sizeof redirection;
  EXPECT_TRUE(FindActCtxSectionStringA(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                       "comctl32.dll", &redirection));

  HRSRC found = FindResourceA(kThisProgram, MAKEINTRESOURCEA(1), RT_MANIFEST);
  ASSERT_NE(found, nullptr);
  const std::string manifest(
      static_cast<const char*>(LockResource(LoadResource(kThisProgram, found))),
      SizeofResource(kThisProgram, found));
  EXPECT_NE(manifest.find(">PerMonitorV2</dpiAwareness>"), std::string::npos);
  EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos) << "the fallback";
}

TEST(SaverStartup, ParentIsTheNumberTheForegroundWindowOrNone) {
  CommandLine line;
  line.parentSource = ParentSource::number;
  line.windowNumber = 77;
  EXPECT_EQ(ParentWindow(line), reinterpret_cast<HWND>(77));
  line.windowNumber = 0;
  EXPECT_EQ(ParentWindow(line), nullptr);
  line.parentSource = ParentSource::foreground;
  EXPECT_EQ(ParentWindow(line), GetForegroundWindow());
  line.parentSource = ParentSource::none;
  EXPECT_EQ(ParentWindow(line), nullptr);
}

TEST(SaverStartup, HostClassesShareArrowCursorAndNothingElse) {
  const char* name = "QuillopadeTestClass";
  ASSERT_NE(RegisterHostClass(kThisProgram, name, DefWindowProcA, 8, nullptr), 0);
  WNDCLASSA registered{};
  ASSERT_TRUE(GetClassInfoA(kThisProgram, name, &registered));
  EXPECT_EQ(registered.style, 0u);
  EXPECT_EQ(registered.cbWndExtra, 8);
  EXPECT_EQ(registered.hCursor, LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(registered.hIcon, nullptr);
  EXPECT_EQ(registered.hbrBackground, nullptr);
  EXPECT_EQ(registered.lpszMenuName, nullptr);
  UnregisterClassA(name, kThisProgram);
}

}  // namespace
}  // namespace quill::test
