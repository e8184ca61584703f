// The General page where Wine reports Windows 98: the password delay row is offered there, and
// what is typed in it is saved in its unit.
#include <gtest/gtest.h>

#include "win32/windows_api.h"

#include <string>

#include "host/host_settings.h"
#include "host/saver_process.h"
#include "performance/parade.h"
#include "win32/audio_capture.h"
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "win32/general_page.h"
#include "win32/saver_program.h"
#include "win32/sheet_driver.h"

namespace quill::test {
namespace {

// Where the saver named Quillopade keeps its own values.
const std::string kKey = SaverKey("Quillopade");

TEST(GeneralPage9x, OffersTheDelayRowAndSavesWhatIsTypedInItsUnit) {
  PrepareWindowModes(HostEnvironment{});
  MemorySettingsStore store;
  gHostEnvironment = HostEnvironment{&store, nullptr};
  gSaverProcess = SaverProcess{"Quillopade", smConfig};
  WriteSaverBool(kKey, "TryAudio", false);  // no recording wanted here
  for (const auto& [name, value] : {std::pair{"Password Delay", 90},
                                    {"Password Delay Index", 1},
                                    {"Mouse Threshold", 200},
                                    {"Mouse Threshold Index", 1}})
    store.WriteDword(SettingsRoot::currentUser, kSharedSaverKey, name, value);
  LoadHostSettings();

  bool rowShown = false;
  std::string shown;
  SimulatedClock clock;
  Parade parade(clock);
  CaptureState capture;
  RunConfigSheet(parade, capture, "Quillopade", [&](HWND sheet) {
    const HWND page = ShowPage(sheet, 0);
    rowShown = true;
    for (int id : {106, 107, 108, 109, 110}) rowShown &= ::IsWindowVisible(::GetDlgItem(page, id));
    shown = ItemText(page, general_page::kDelay);
    ::SetDlgItemTextA(page, general_page::kDelay, "2");
    Press(sheet, PSBTN_OK);
  });
  EXPECT_TRUE(rowShown);
  EXPECT_EQ(shown, "1");
  std::uint32_t saved = 0;
  EXPECT_TRUE(store.ReadDword(SettingsRoot::currentUser, kSharedSaverKey, "Password Delay", saved));
  EXPECT_EQ(saved, 120u);

  gHostEnvironment = HostEnvironment{};
  gHostSettings = HostSettings{};
  gSaverProcess = SaverProcess{};
}

}  // namespace
}  // namespace quill::test
