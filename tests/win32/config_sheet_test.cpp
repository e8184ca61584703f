// The configuration sheet under Wine, the real PropertySheetA with the program's own dialogs,
// driven from inside its modal loop by messages: the start page and caption, the General
// page's values both ways, what OK and Cancel save, listening on the Options page, the figure
// list, the About box from the system menu, and the objects left after many openings.
#include "win32/config_sheet.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "handle_census.h"
#include "host/host_settings.h"
#include "host/saver_process.h"
#include "library/catalogue.h"
#include "performance/parade.h"
#include "performance/shared_state.h"
#include "platform/builtin_figures.h"
#include "platform/settings_store.h"
#include "support/log_capture.h"
#include "win32/about_box.h"
#include "win32/audio_capture.h"
#include "win32/config_addresses.h"
#include "win32/general_page.h"
#include "win32/link_control.h"
#include "win32/options_page.h"
#include "win32/saver_platform.h"
#include "win32/saver_program.h"
#include "win32/sheet_driver.h"
#include "win32/sticks_page.h"

namespace quill::test {
namespace {

// Where the saver named Quillopade keeps its own values.
const std::string kKey = SaverKey("Quillopade");

// Positions of the pages in the sheet, as ShowPage takes them and CurrentPageIndex returns them.
constexpr int kGeneral = 0;
constexpr int kOptions = 1;
constexpr int kSticks = 2;

// "TryAudio" from the test's settings, and a catalogue of the names a test gives.
class TestSetup final : public SharedSetup {
 public:
  // True is the answer when nothing is stored, so a test that writes no value starts with
  // listening on.
  bool ReadTryAudio() override { return ReadSaverBool(kKey, kTryAudioValue, true); }
  void FillCatalogue(Catalogue& catalogue) override {
    for (const std::string& name : names) {
      CatalogueEntry entry;
      entry.path = name + ".stk";
      entry.name = name;
      catalogue.entries.push_back(std::move(entry));
    }
  }
  // These are out of alphabetical order and are added to the catalogue as they stand, so a sorted
  // list on the page cannot come from here.
  std::vector<std::string> names{"Strutter", "Dancers\\Robot", "Breakdancing Lobster", "Spider"};
};

// The texts of a list box's or a combo box's items, in the order shown.
std::vector<std::string> ListItems(HWND list, UINT countMessage, UINT textMessage) {
  std::vector<std::string> items;
  // The same loop serves both kinds of list, as the caller passes the LB_ or CB_ messages. The
  // count is asked for again on each pass.
  for (int i = 0; i < ::SendMessageA(list, countMessage, 0, 0); ++i) {
    // LB_GETTEXT and CB_GETLBTEXT are given no buffer size, so an item has to be shorter than 256
    // characters. The zeros turn a failed read into an empty item.
    char text[256] = {};
    ::SendMessageA(list, textMessage, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

// The result is -1 when no item is selected, for instance when the stored index lies past the end
// of the list.
int Selected(HWND page, int id) {
  return static_cast<int>(::SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0));
}

// The host's globals point into this fixture while a test runs, so settings go to a store in
// memory that starts empty for each test. A test first fills the store, then calls RunSheet, and
// afterwards checks what the store holds.
class ConfigSheetTest : public ::testing::Test {
 protected:
  ConfigSheetTest() {
    PrepareWindowModes(HostEnvironment{});
    gHostEnvironment = HostEnvironment{&store, nullptr};
    gSaverProcess = SaverProcess{"Quillopade", smConfig};
    parade.setup = &setup;
  }
  // This body runs before the members are destroyed, so the global environment lets go of the
  // store while it still exists.
  ~ConfigSheetTest() override {
    gHostSettings = HostSettings{};
    gHostEnvironment = HostEnvironment{};
    gSaverProcess = SaverProcess{};
  }

  // The shared values as the system's other savers would have stored them.
  void StoreShared(std::int32_t delay, std::int32_t delayIndex, std::int32_t thresholdIndex,
                   const char* corners) {
    Shared("Password Delay", static_cast<std::uint32_t>(delay));
    Shared("Password Delay Index", static_cast<std::uint32_t>(delayIndex));
    // The threshold is 200 whatever index is given. A test can therefore store a pair that does
    // not match, such as index 2 with 200, and see by the saved 400 that the page worked the
    // threshold out from the index.
    Shared("Mouse Threshold", 200);
    Shared("Mouse Threshold Index", static_cast<std::uint32_t>(thresholdIndex));
    store.WriteString(SettingsRoot::currentUser, kSharedSaverKey, "Mouse Corners", corners);
  }
  void Shared(const char* name, std::uint32_t value) {
    store.WriteDword(SettingsRoot::currentUser, kSharedSaverKey, name, value);
  }
  bool ReadShared(const char* name, std::uint32_t& value) {
    return store.ReadDword(SettingsRoot::currentUser, kSharedSaverKey, name, value);
  }
  // The result of the read is ignored: a value that is not there leaves the caller's own number
  // standing. Callers pass a number the test does not expect, so a value never written fails the
  // check.
  std::uint32_t SharedOr(const char* name, std::uint32_t missing) {
    std::uint32_t value = missing;
    ReadShared(name, value);
    return value;
  }
  std::uint32_t TryAudioOr(std::uint32_t missing) {
    return ReadSaverDword(kKey, kTryAudioValue, missing);
  }

  // Loads the settings as the entry point does, then runs the sheet with the scenario.
  void RunSheet(std::function<void(HWND sheet)> scenario) {
    // The settings are loaded afresh for each sheet, so values must be in the store before this
    // call. The scenario has to press OK or Cancel, which ends the modal loop; only then does the
    // call return, and so scenarios may hold references to the test's locals.
    LoadHostSettings();
    RunConfigSheet(parade, capture, "Quillopade", std::move(scenario));
  }

  MemorySettingsStore store;
  // The parade keeps hold of the clock, so the clock is declared first and destroyed last.
  SimulatedClock clock;
  Parade parade{clock};
  TestSetup setup;
  CaptureState capture;
};

TEST_F(ConfigSheetTest, OpensOnOptionsWithTheSaversNameAndLogs) {
  LogCapture log;
  std::string caption;
  int page = -1;
  RunSheet([&](HWND sheet) {
    caption = Text(sheet);
    page = CurrentPageIndex(sheet);
    Press(sheet, PSBTN_CANCEL);
  });
  EXPECT_EQ(caption, "Options for Quillopade");
  EXPECT_EQ(page, kOptions);
  // Two lines at least, so that the first and the last below are not the same line. Others may
  // come between them.
  ASSERT_GE(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines().front(), "Config...");
  EXPECT_EQ(log.Lines().back(), "Config done.");
  EXPECT_EQ(OpenSheet(), nullptr) << "gone once closed";
}

// What the General page shows for the stored delay and what OK saves after the user's entry.
struct DelayCase {
  // The delay is stored in seconds; unit 0 shows it in seconds and unit 1 in minutes.
  std::int32_t stored;
  std::int32_t unit;
  const char* typed;  // nothing typed when null
  const char* shown;
  std::int32_t saved;
};

TEST_F(ConfigSheetTest, TheDelayIsShownInItsUnitAndSavedFromTheBoxEvenWhenHidden) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Minutes are cut to whole ones: 90 s shows as 1 and is saved as 60 s even when nothing was
  // typed, while 150 typed as minutes gives 150 x 60 = 9000. Text that is no number counts as 0,
  // and so does a negative one. A number too large stops at the greatest 32-bit value, in minutes
  // as well as in seconds.
  const DelayCase cases[] = {
      {90, 1, nullptr, "1", 60},
      {15, 0, nullptr, "15", 15},
      {90, 1, "150", "1", 9000},
      {15, 0, "150", "15", 150},
      {15, 1, "abc", "0", 0},
      {15, 0, "-5", "15", 0},
      {15, 0, "99999999999999", "15", kMax},
      {15, 1, "99999999999999", "0", kMax},
      {15, 7, nullptr, "15", 15},  // an index the list lacks stays and counts as seconds
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " unit " + std::to_string(c.unit) + " typed " +
                 (c.typed ? c.typed : "nothing"));
    StoreShared(c.stored, c.unit, 1, "----");
    std::string shown;
    // It starts as true so that a scenario which never ran fails the check below; the loop then
    // gathers whether any control of the row is visible.
    bool rowShown = true;
    RunSheet([&](HWND sheet) {
      const HWND page = ShowPage(sheet, kGeneral);
      shown = ItemText(page, general_page::kDelay);
      rowShown = false;
      for (int id : {106, 107, 108, 109, 110})
        rowShown |= ::IsWindowVisible(::GetDlgItem(page, id)) != 0;
      if (c.typed) ::SetDlgItemTextA(page, general_page::kDelay, c.typed);
      Press(sheet, PSBTN_OK);
    });
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(rowShown) << "Wine reports the NT family, where the delay row is hidden";
    // 12345 is the saved value of none of the cases, so a delay that was never written cannot
    // pass.
    EXPECT_EQ(static_cast<std::int32_t>(SharedOr("Password Delay", 12345)), c.saved);
    EXPECT_EQ(static_cast<std::int32_t>(SharedOr("Password Delay Index", 12345)), c.unit);
  }
}

TEST_F(ConfigSheetTest, EachSensitivitySavesItsThreshold) {
  // The item's position in the list, and the threshold saved with it.
  const std::pair<int, std::uint32_t> cases[] = {{0, 0}, {1, 200}, {2, 400}, {3, 999999}};
  for (const auto& [item, threshold] : cases) {
    SCOPED_TRACE(item);
    StoreShared(15, 0, 1, "----");
    std::vector<std::string> items;
    // A lambda may not portably capture a name from a structured binding, so the item is copied
    // into a capture of its own.
    RunSheet([&, item = item](HWND sheet) {
      const HWND page = ShowPage(sheet, kGeneral);
      const HWND list = ::GetDlgItem(page, general_page::kSensitivity);
      items = ListItems(list, CB_GETCOUNT, CB_GETLBTEXT);
      // An EXPECT lets the scenario go on to its button press; an ASSERT would return from the
      // lambda before it.
      EXPECT_EQ(Selected(page, general_page::kSensitivity), 1) << "the stored item";
      ::SendMessageA(list, CB_SETCURSEL, item, 0);
      // CB_SETCURSEL sends the page no CBN_SELCHANGE, so the page has to read the selection itself
      // when OK is pressed.
      Press(sheet, PSBTN_OK);
    });
    EXPECT_EQ(items, (std::vector<std::string>{"High", "Normal", "Low",
                                               "Keyboard only (ignore mouse movement)"}));
    EXPECT_EQ(SharedOr("Mouse Threshold", 12345), threshold);
    EXPECT_EQ(SharedOr("Mouse Threshold Index", 12345), static_cast<std::uint32_t>(item));
  }
}

TEST_F(ConfigSheetTest, AStoredSensitivityTheListLacksIsKeptAsItWas) {
  StoreShared(15, 0, 9, "----");
  // This must follow StoreShared, which writes 200. As 123 belongs to no item of the list, a
  // threshold taken from any item would be noticed.
  Shared("Mouse Threshold", 123);
  RunSheet([](HWND sheet) {
    ShowPage(sheet, kGeneral);
    Press(sheet, PSBTN_OK);
  });
  EXPECT_EQ(SharedOr("Mouse Threshold", 0), 123u);
  EXPECT_EQ(SharedOr("Mouse Threshold Index", 0), 9u);
}

TEST_F(ConfigSheetTest, SharedSettingsAreSavedOnlyWhenTheGeneralPageWasOpened) {
  StoreShared(90, 1, 2, "Y-N-");
  Shared("Mute Sound", 1);
  // The sheet opens on the Options page, so the General page is never made and has nothing to
  // apply. Had it been, the delay of 90 s in minutes would have come back as 60.
  RunSheet([](HWND sheet) { Press(sheet, PSBTN_OK); });
  EXPECT_EQ(SharedOr("Password Delay", 0), 90u) << "never shown, never saved";
  // No value was stored before, so the 1 was written by this OK from a box ticked by default; 7
  // would mean nothing was written.
  EXPECT_EQ(TryAudioOr(7), 1u) << "the Options page applies";

  std::string corners;
  RunSheet([&](HWND sheet) {
    const HWND page = ShowPage(sheet, kGeneral);
    corners = ItemText(page, general_page::kCorners);
    ::SetDlgItemTextA(page, general_page::kCorners, "NY-Y");
    Press(sheet, PSBTN_OK);
  });
  EXPECT_EQ(corners, "Y-N-");
  std::string saved;
  store.ReadString(SettingsRoot::currentUser, kSharedSaverKey, "Mouse Corners", saved);
  EXPECT_EQ(saved, "NY-Y");
  EXPECT_EQ(SharedOr("Mute Sound", 0), 1u) << "carried through: the page has no mute box";
  // The page was opened this time, so the stored index 2 brings its own threshold, 400, in place
  // of the 200 stored beside it.
  EXPECT_EQ(SharedOr("Mouse Threshold", 0), 400u);
}

TEST_F(ConfigSheetTest, StoredCornersOfAnyLengthAreShownAndSavedAsFourMarks) {
  // Four marks always come out. Y and N are kept, any other character becomes a dash and missing
  // places are filled with dashes: in "Yx" the Y stays, the x turns into a dash and two more
  // follow.
  const std::pair<std::string, std::string> cases[] = {
      {"Yx", "Y---"},
      {"", "----"},
      {"NNNN", "NNNN"},
      {std::string(300, 'Y'), "----"},  // longer than the value ever read: missing
      {"\x01\xffN?", "--N-"},
  };
  for (const auto& [stored, saved] : cases) {
    SCOPED_TRACE(stored.size());
    StoreShared(15, 0, 1, stored.c_str());
    std::string shown;
    RunSheet([&](HWND sheet) {
      shown = ItemText(ShowPage(sheet, kGeneral), general_page::kCorners);
      Press(sheet, PSBTN_OK);
    });
    EXPECT_EQ(shown, saved);
    std::string written;
    store.ReadString(SettingsRoot::currentUser, kSharedSaverKey, "Mouse Corners", written);
    EXPECT_EQ(written, saved);
  }
}

TEST_F(ConfigSheetTest, CancelSavesNothingFromAnyPage) {
  StoreShared(15, 0, 1, "----");
  WriteSaverBool(kKey, kTryAudioValue, true);
  RunSheet([](HWND sheet) {
    const HWND general = ShowPage(sheet, kGeneral);
    ::SendDlgItemMessageA(general, general_page::kSensitivity, CB_SETCURSEL, 3, 0);
    const HWND options = ShowPage(sheet, kOptions);
    ::SendDlgItemMessageA(options, options_page::kListen, BM_CLICK, 0, 0);
    // Both pages have been made and changed by now. If Cancel applied them, the threshold would be
    // 999999 and the listening value 0.
    Press(sheet, PSBTN_CANCEL);
  });
  EXPECT_EQ(SharedOr("Mouse Threshold", 0), 200u);
  EXPECT_EQ(TryAudioOr(7), 1u);
}

TEST_F(ConfigSheetTest, TheHelpTextFollowsTheSystemAgent) {
  for (std::uint32_t agent : {0u, 1u}) {
    SCOPED_TRACE(agent);
    StoreShared(15, 0, 1, "----");
    bool instructions = false, missing = false;
    RunSheet([&](HWND sheet) {
      // RunSheet loads the settings before the scenario starts, so a value set earlier would be
      // overwritten. It also has to be set before the General page is first shown, since the page
      // chooses its text when it is made.
      gHostSettings.agentPresent = agent;  // as the agent answered when the settings loaded
      const HWND page = ShowPage(sheet, kGeneral);
      instructions = ::IsWindowVisible(::GetDlgItem(page, general_page::kInstructions));
      missing = ::IsWindowVisible(::GetDlgItem(page, general_page::kAgentMissing));
      Press(sheet, PSBTN_CANCEL);
    });
    EXPECT_EQ(instructions, agent != 0);
    EXPECT_EQ(missing, agent == 0);
  }
}

// The waveform's registrations with the capture: one while the box is ticked, none after.
int Registrations(const CaptureState& capture, HWND waveform) {
  // A window can be in the list of receivers more than once, so a count is needed to notice a
  // doubled registration.
  int count = 0;
  for (HWND receiver : capture.receivers) count += receiver == waveform;
  return count;
}

TEST_F(ConfigSheetTest, TheListenBoxSwitchesListeningAtOnceAndSavesOnlyOnOk) {
  for (bool stored : {true, false}) {
    SCOPED_TRACE(stored);
    WriteSaverBool(kKey, kTryAudioValue, stored);
    std::vector<int> registrations;
    // Starting from the opposite of the expected answer makes the check fail if the box was never
    // read.
    bool ticked = !stored;
    RunSheet([&](HWND sheet) {
      const HWND page = ShowPage(sheet, kOptions);
      const HWND waveform = ::GetDlgItem(page, options_page::kWaveform);
      ticked = ::IsDlgButtonChecked(page, options_page::kListen) == BST_CHECKED;
      registrations.push_back(Registrations(capture, waveform));
      // Five is odd, so the box ends up opposite to its stored state and the value saved by OK
      // differs from the one written above.
      for (int i = 0; i < 5; ++i) {
        ::SendDlgItemMessageA(page, options_page::kListen, BM_CLICK, 0, 0);
        registrations.push_back(Registrations(capture, waveform));
      }
      // A click notification whose box did not change registers nothing more.
      ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(options_page::kListen, BN_CLICKED), 0);
      // BM_CLICK changes the box and then notifies the page, but the bare WM_COMMAND only
      // notifies. The page must go by the state of the box, or this message would add or remove a
      // registration.
      registrations.push_back(Registrations(capture, waveform));
      Press(sheet, PSBTN_OK);  // the box left the other way round from how it was stored
    });
    EXPECT_EQ(ticked, stored);
    // Seven counts: one on opening, five after the clicks and one after the bare notification,
    // which repeats the count before it. Stored as ticked, the box starts at 1 and the fifth click
    // leaves 0.
    const std::vector<int> expected =
        stored ? std::vector<int>{1, 0, 1, 0, 1, 0, 0} : std::vector<int>{0, 1, 0, 1, 0, 1, 1};
    EXPECT_EQ(registrations, expected);
    EXPECT_TRUE(capture.receivers.empty()) << "closing the sheet ends the registration";
    EXPECT_EQ(TryAudioOr(7), stored ? 0u : 1u);
    EXPECT_EQ(parade.shared.referenceCount, 0);
  }
}

// The choice of source: shown as stored, followed at once by the waveform's capture while
// listening (still one registration), saved as "ListenTo" only on OK. A stored value the page
// does not offer (the recording device through the audio engine) survives an OK that left
// the choice alone.
TEST_F(ConfigSheetTest, TheSourceChoiceSwitchesListeningAtOnceAndSavesOnlyOnOk) {
  constexpr std::uint32_t kMissing = 77;  // no value: only the first case, on a fresh store
  struct Case {
    std::uint32_t stored;  // kMissing: no value
    bool listening;
    std::vector<int> clicks;
    int button;  // OK or Cancel
    int shown;   // the radio button ticked at first
    std::uint32_t saved;
  } cases[] = {
      {kMissing,
       true,
       {options_page::kWhatThisComputerPlays},
       PSBTN_OK,
       options_page::kRecordingDevice,
       1},
      {1,
       true,
       {options_page::kRecordingDevice},
       PSBTN_CANCEL,
       options_page::kWhatThisComputerPlays,
       1},
      {2, true, {}, PSBTN_OK, options_page::kRecordingDevice, 2},
      {2,
       true,
       {options_page::kWhatThisComputerPlays, options_page::kRecordingDevice},
       PSBTN_OK,
       options_page::kRecordingDevice,
       0},
      {0,
       false,
       {options_page::kWhatThisComputerPlays},
       PSBTN_OK,
       options_page::kRecordingDevice,
       1},
  };
  // The engine is not there: every switch to it falls back to wave-in, as under Wine.
  capture.endpoints = [](CaptureSource, std::string& why) -> std::unique_ptr<EngineEndpoint> {
    // Returning null makes the capture fall back, and the reason handed back here is for its log.
    why = "no engine in this test";
    return nullptr;
  };
  // The cases share one store and run in order. Once a later case has written a value, there is no
  // way back to a missing one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.stored != kMissing)
      WriteSaverDword(kKey, kListenToValue, c.stored);  // missing comes first
    WriteSaverBool(kKey, kTryAudioValue, c.listening);
    int shown = 0;
    std::vector<CaptureSource> sources;
    std::vector<int> registrations;
    RunSheet([&](HWND sheet) {
      const HWND page = ShowPage(sheet, kOptions);
      const HWND waveform = ::GetDlgItem(page, options_page::kWaveform);
      for (int id : {options_page::kRecordingDevice, options_page::kWhatThisComputerPlays})
        if (::IsDlgButtonChecked(page, id) == BST_CHECKED) shown = id;
      for (int id : c.clicks) {
        ::SendDlgItemMessageA(page, id, BM_CLICK, 0, 0);
        // Read while the sheet is open, straight after the click. The capture keeps the source it
        // was asked for even though the engine is refused and wave-in stands in for it.
        sources.push_back(capture.source);
        registrations.push_back(Registrations(capture, waveform));
      }
      Press(sheet, c.button);
    });
    EXPECT_EQ(shown, c.shown);
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      // With listening off, a click on a source must not start the capture. Its source is not
      // checked then, because nothing has opened it with the new choice.
      EXPECT_EQ(registrations[i], c.listening ? 1 : 0) << "click " << i;
      if (c.listening) {
        EXPECT_EQ(sources[i], c.clicks[i] == options_page::kWhatThisComputerPlays
                                  ? CaptureSource::kWhatThisComputerPlays
                                  : CaptureSource::kRecordingDevice)
            << "click " << i;
      }
    }
    // A stored 2 is shown as the recording device. Left alone it is saved as 2 again, but after
    // clicks to the other button and back it becomes 0, the value the button itself stands for.
    EXPECT_EQ(ReadSaverDword(kKey, kListenToValue, kMissing), c.saved);
    EXPECT_TRUE(capture.receivers.empty());
  }
}

TEST_F(ConfigSheetTest, TheFigureListShowsEveryNameSortedAndHoldsTheSharedState) {
  std::vector<std::string> listed;
  int holders = 0;
  RunSheet([&](HWND sheet) {
    const HWND page = ShowPage(sheet, kSticks);
    listed = ListItems(::GetDlgItem(page, sticks_page::kFigureList), LB_GETCOUNT, LB_GETTEXT);
    // Read while the sheet is open, because closing it releases the holders. The Options page
    // counts although this scenario never asks for it: the sheet starts there.
    holders = parade.shared.referenceCount;
    Press(sheet, PSBTN_CANCEL);
  });
  EXPECT_EQ(listed, (std::vector<std::string>{"Breakdancing Lobster", "Dancers\\Robot", "Spider",
                                              "Strutter"}));
  EXPECT_EQ(holders, 2) << "the Options page and the Sticks page";
  EXPECT_EQ(parade.shared.referenceCount, 0);
  EXPECT_TRUE(parade.catalogue.entries.empty()) << "the last holder destroys the catalogue";
}

TEST_F(ConfigSheetTest, TheFigureListTakesThousandsOfFiguresOrNone) {
  for (int count : {0, 5000}) {
    SCOPED_TRACE(count);
    setup.names.clear();
    for (int i = 0; i < count; ++i) setup.names.push_back("Category\\Figure " + std::to_string(i));
    // Neither case expects -1, so the empty list cannot pass without having been read.
    LRESULT listed = -1;
    std::chrono::milliseconds took{};
    RunSheet([&](HWND sheet) {
      const auto start = std::chrono::steady_clock::now();
      const HWND page = ShowPage(sheet, kSticks);
      // The time is only printed. No limit is checked, as it depends on the machine.
      took = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - start);
      listed = ::SendDlgItemMessageA(page, sticks_page::kFigureList, LB_GETCOUNT, 0, 0);
      Press(sheet, PSBTN_CANCEL);
    });
    EXPECT_EQ(listed, count);
    std::printf("Sticks page with %d figures shown in %lld ms\n", count,
                static_cast<long long>(took.count()));
  }
}

// The figure folder beside this program, which has none yet.
std::string FigureFolderHere() {
  // The extra zeroed byte keeps the text terminated even if the path is cut at MAX_PATH.
  char file[MAX_PATH + 1] = {};
  ::GetModuleFileNameA(nullptr, file, MAX_PATH);
  const std::string program = file;
  // The program's own name is cut off at the last backslash: C:\t\x.exe gives C:\t\sticks.
  return program.substr(0, program.rfind('\\')) + "\\sticks";
}

std::string LinkTarget(HWND link) {
  // The link's record lies in a global memory block attached to the window as a property. A window
  // without the property gives null here and again from GlobalLock, which leads to the "(not a
  // link)" text.
  HGLOBAL block = ::GetPropA(link, kLinkProperty);
  const auto* record = static_cast<const LinkRecord*>(::GlobalLock(block));
  // The target is copied while the block is locked; the pointer must not be used after the unlock.
  const std::string target = record ? record->target : "(not a link)";
  ::GlobalUnlock(block);
  return target;
}

TEST_F(ConfigSheetTest, WithoutAWebAddressTheFigureLinkOpensWhereTheFigureFolderGoes) {
  ASSERT_EQ(ConfiguredAddress(2), "") << "no web address is shipped";
  ASSERT_EQ(ConfiguredAddress(3), "");
  const std::string folder = FigureFolderHere();
  // The link's target depends on whether the folder exists, so the test stops here if one lies
  // beside the program.
  ASSERT_EQ(::GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES) << folder;
  std::string shown, target;
  bool homeShown = true;
  RunSheet([&](HWND sheet) {
    const HWND page = ShowPage(sheet, kSticks);
    const HWND link = ::GetDlgItem(page, sticks_page::kFiguresLink);
    // The controls are gone once the sheet closes, so their text, target and visibility are read
    // before the button is pressed.
    shown = Text(link);
    target = LinkTarget(link);
    homeShown = ::IsWindowVisible(::GetDlgItem(page, sticks_page::kHomeLink));
    Press(sheet, PSBTN_CANCEL);
  });
  EXPECT_EQ(shown, folder);
  // The link shows the folder itself but opens its parent: C:\t\sticks is shown and C:\t is
  // opened.
  EXPECT_EQ(target, folder.substr(0, folder.rfind('\\'))) << "the folder it would be made in";
  EXPECT_FALSE(homeShown) << "it would only repeat the figure folder";
}

TEST_F(ConfigSheetTest, TheSystemMenuEndsWithAboutWhichShowsTheSaversName) {
  std::vector<std::string> lastItems;
  UINT lastId = 0, separatorType = 0;
  std::string name, link, caption;
  RunSheet([&](HWND sheet) {
    // FALSE asks for the window's own copy of the system menu, the one with the added items; TRUE
    // would reset it to the standard menu.
    const HMENU menu = ::GetSystemMenu(sheet, FALSE);
    const int count = ::GetMenuItemCount(menu);
    // GetMenuState answers -1 for an item that does not exist, and that has the separator bit set
    // too. This count keeps such an answer from passing as a separator.
    EXPECT_GE(count, 2);
    char text[64] = {};
    ::GetMenuStringA(menu, count - 1, text, sizeof text, MF_BYPOSITION);
    lastItems.push_back(text);
    lastId = ::GetMenuItemID(menu, count - 1);
    separatorType = ::GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR;
    // The box's texts are read inside the callback, while the box is still open over the sheet.
    EXPECT_EQ(CheckAboutBox(sheet,
                            [&](HWND about) {
                              caption = Text(about);
                              name = ItemText(about, about_box::kName);
                              link = ItemText(about, about_box::kLink);
                            }),
              0);
    Press(sheet, PSBTN_CANCEL);
  });
  EXPECT_EQ(lastItems, std::vector<std::string>{"About..."});
  EXPECT_EQ(lastId, kAboutCommand);
  EXPECT_EQ(separatorType, static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(caption, "About");
  EXPECT_EQ(name, "Quillopade");
  EXPECT_EQ(link, FigureFolderHere());
}

TEST_F(ConfigSheetTest, OpeningEveryPageAndTheAboutBoxTenTimesLeavesNoObjects) {
  StoreShared(15, 0, 1, "Y-N-");
  HandleCensus open;
  const auto everyPage = [&](HWND sheet) {
    for (int page : {kGeneral, kOptions, kSticks}) ShowPage(sheet, page);
    CheckAboutBox(sheet, [](HWND) {});
    // Taken with all three pages made and the sheet still open. Each run replaces the numbers, so
    // those of the last opening remain.
    open = TakeHandleCensus();
    Press(sheet, PSBTN_OK);
  };
  RunSheet(everyPage);  // what the first opening makes once for the process stays
  // The baseline comes after one full opening. Taken before it, classes and objects that stay for
  // the life of the process would look like leaks.
  const HandleCensus before = TakeHandleCensus();
  for (int i = 0; i < 10; ++i) RunSheet(everyPage);
  const HandleCensus after = TakeHandleCensus();
  std::printf("drawing objects %d, windows %d, menus %d; with the sheet open %d, %d, %d\n",
              after.gdiObjects, after.windows, after.menus, open.gdiObjects, open.windows,
              open.menus);
  // Ten openings multiply a leak: a single brush left by each would put the count ten above the
  // baseline.
  EXPECT_EQ(after, before);
  // Equal counts would prove nothing if the census never changed, so it must also have seen more
  // windows and drawing objects while the sheet was open.
  EXPECT_GT(open.windows, before.windows) << "the census sees the sheet's windows";
  EXPECT_GT(open.gdiObjects, before.gdiObjects) << "and its drawing objects";
}

}  // namespace
}  // namespace quill::test
