// The command line in the daemon's conventions, the figure folders tried, and the monitors'
// parts of a window.
#include "x11/program_options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "x11/figure_folders.h"
#include "x11/monitor_layout.h"

namespace quill {
namespace {

// The variable stands for the value of XSCREENSAVER_WINDOW, null when it is not set. A refusal is
// reported with EXPECT because ASSERT can only be used in functions that return nothing.
ProgramOptions Parse(const std::vector<std::string>& args, const char* variable = nullptr) {
  ProgramOptions options;
  std::string message;
  EXPECT_TRUE(ParseProgramOptions(args, variable, options, message)) << message;
  return options;
}

TEST(ProgramOptions, TakesTheDaemonsConventionsWithOneDashOrTwo) {
  const ProgramOptions none = Parse({});
  EXPECT_EQ(none.window, WindowChoice::own);
  EXPECT_TRUE(none.listen);
  EXPECT_EQ(none.delayUs, 100000u);
  EXPECT_FALSE(none.showFrameRate);

  const ProgramOptions all =
      Parse({"--root", "-no-listen", "-figures", "/f", "--seed", "4294967295", "-delay", "20000",
             "--fps", "-source", "mic", "-display", ":3", "-verbose"});
  EXPECT_EQ(all.window, WindowChoice::root);
  EXPECT_FALSE(all.listen);
  EXPECT_EQ(all.figures, "/f");
  EXPECT_TRUE(all.seeded);
  EXPECT_EQ(all.seed, 4294967295u);
  EXPECT_EQ(all.delayUs, 20000u);
  EXPECT_TRUE(all.showFrameRate);
  EXPECT_EQ(all.source, "mic");
  EXPECT_EQ(all.display, ":3");
  EXPECT_TRUE(all.verbose);
}

// A settings file written for an earlier version keeps "-fps F", the frame rate without
// music; "-fps" alone, or before another option, shows the frame rate.
TEST(ProgramOptions, FpsIsASwitchYetAFrameRateAfterItStillStarts) {
  struct Case {
    std::vector<std::string> args;
    std::uint32_t delayUs;
    bool shown;
  };
  const Case cases[] = {
      {{"-fps"}, 100000, true},
      {{"-fps", "-root"}, 100000, true},
      {{"--fps", "20"}, 50000, false},
      {{"-fps", "1"}, 1000000, false},
      {{"-fps", "100", "-fps"}, 10000, true},
      {{"-delay", "30000", "-fps"}, 30000, true},
  };
  for (const Case& c : cases) {
    const ProgramOptions options = Parse(c.args);
    EXPECT_EQ(options.delayUs, c.delayUs) << c.args[0] << " " << c.args.size();
    EXPECT_EQ(options.showFrameRate, c.shown) << c.args.size();
  }
}

TEST(ProgramOptions, TheWindowComesFromTheCommandLineOrTheEnvironment) {
  struct Case {
    std::vector<std::string> args;
    const char* variable;
    WindowChoice window;
    unsigned long id;
  };
  // The order of precedence is an explicit -window-id, then the variable, then -root. An empty
  // variable counts as not set. Ids are read as hexadecimal or decimal: 0x2a00007 is 44040199 and
  // 0x400001 is 4194305.
  const Case cases[] = {
      {{"-window-id", "0x2a00007"}, nullptr, WindowChoice::given, 0x2a00007},
      {{"-window-id", "44040199"}, nullptr, WindowChoice::given, 44040199},
      {{}, "0x400001", WindowChoice::given, 0x400001},
      {{"-root"}, "4194305", WindowChoice::given, 0x400001},  // the daemon's window, not the root
      {{"-window-id", "0x11"}, "0x400001", WindowChoice::given, 0x11},
      {{"-root"}, "", WindowChoice::root, 0},
  };
  for (const Case& c : cases) {
    const ProgramOptions options = Parse(c.args, c.variable);
    // The label needs the check for an empty list, since back() on an empty vector is undefined.
    EXPECT_EQ(options.window, c.window) << (c.args.empty() ? "" : c.args.back());
    EXPECT_EQ(options.windowId, c.id);
  }
}

TEST(ProgramOptions, RefusesWhatItDoesNotUnderstandWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* variable;
    const char* message;
  };
  const Case cases[] = {
      {{"-window-id"}, nullptr, "-window-id needs a value"},
      {{"-window-id", "0"}, nullptr, "not a window id: 0"},
      {{"-window-id", "-5"}, nullptr, "not a window id: -5"},
      {{"-window-id", "0x12zz"}, nullptr, "not a window id: 0x12zz"},
      {{"-window-id", "0xFFFFFFFFFFFF"}, nullptr, "not a window id: 0xFFFFFFFFFFFF"},
      {{}, "window", "XSCREENSAVER_WINDOW is not a window id: window"},
      {{"-seed", "-1"}, nullptr, "-seed needs a whole number from 0 to 4294967295: -1"},
      {{"-seed", "4294967296"},
       nullptr,
       "-seed needs a whole number from 0 to 4294967295: 4294967296"},
      {{"-delay"}, nullptr, "-delay needs a value"},
      {{"-delay", "9999"},
       nullptr,
       "-delay needs a whole number of microseconds from 10000 to 1000000: 9999"},
      {{"-delay", "1000001"},
       nullptr,
       "-delay needs a whole number of microseconds from 10000 to 1000000: 1000001"},
      {{"-delay", "2e4"},
       nullptr,
       "-delay needs a whole number of microseconds from 10000 to 1000000: 2e4"},
      // Just past the old frame rates, 1 to 100 a second: not a rate, so an option of its own.
      {{"-fps", "0.99"}, nullptr, "unknown option 0.99"},
      {{"-fps", "100.5"}, nullptr, "unknown option 100.5"},
      {{"-fps", "0"}, nullptr, "unknown option 0"},
      {{"-fps", "nan"}, nullptr, "unknown option nan"},
      {{"-figures", ""}, nullptr, "-figures needs a folder"},
      {{"-source", ""}, nullptr, "-source needs a name"},
      {{"/s"}, nullptr, "unknown option /s"},
  };
  for (const Case& c : cases) {
    ProgramOptions options;
    std::string message;
    EXPECT_FALSE(ParseProgramOptions(c.args, c.variable, options, message));
    EXPECT_EQ(message, c.message);
  }
}

TEST(FigureFolders, TheCommandLineThenTheUsersDataThenTheInstalledFolders) {
  using Folders = std::vector<std::string>;
  const Folders installed{"/opt/q/share/quillopade/sticks", "/usr/share/quillopade/sticks"};
  EXPECT_EQ(FigureFolderCandidates("/mine", "/x", "/home/u", installed), Folders{"/mine"});
  EXPECT_EQ(FigureFolderCandidates("", "/x", "/home/u", installed),
            (Folders{"/x/quillopade/sticks", installed[0], installed[1]}));
  EXPECT_EQ(FigureFolderCandidates("", nullptr, "/home/u", {"/inst"}),
            (Folders{"/home/u/.local/share/quillopade/sticks", "/inst"}));
  // A relative data home is to be ignored.
  EXPECT_EQ(FigureFolderCandidates("", "rel", "/home/u", {"/inst"}),
            (Folders{"/home/u/.local/share/quillopade/sticks", "/inst"}));
  EXPECT_EQ(FigureFolderCandidates("", nullptr, nullptr, {"/inst"}), Folders{"/inst"});
}

// The figures installed beside the program, wherever its prefix: seen from the daemon's folder
// of programs and from a bin folder, then the folder fixed when it was built.
TEST(FigureFolders, TheInstalledFolderIsFoundFromWhereTheProgramLies) {
  using Folders = std::vector<std::string>;
  const Folders fromProgram{"../../share/quillopade/sticks", "../share/quillopade/sticks"};
  const std::string configured = "/usr/local/share/quillopade/sticks";
  struct Case {
    const char* programFolder;
    Folders folders;
  };
  const Case cases[] = {
      {"/usr/libexec/xscreensaver",
       {"/usr/share/quillopade/sticks", "/usr/libexec/share/quillopade/sticks", configured}},
      {"/opt/q/bin",
       {"/opt/share/quillopade/sticks", "/opt/q/share/quillopade/sticks", configured}},
      // Installed where it was built for: each folder once.
      {"/usr/local/libexec/xscreensaver",
       {configured, "/usr/local/libexec/share/quillopade/sticks"}},
      {"", {configured}},  // where the program lies cannot be told
  };
  for (const Case& c : cases)
    EXPECT_EQ(InstalledFigureFolders(c.programFolder, fromProgram, configured), c.folders)
        << c.programFolder;
  EXPECT_EQ(InstalledFigureFolders("/p/bin", fromProgram, ""),
            (Folders{"/share/quillopade/sticks", "/p/share/quillopade/sticks"}));
}

// The running test program's folder is the build tree's tests folder.
TEST(FigureFolders, TheRunningProgramsFolderIsAbsolute) {
  const std::string folder = RunningProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder[0], '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "/x11_tests")) << folder;
}

// A folder that cannot be used says why; a figure file, which a file chooser picks, names the
// folder it lies in.
TEST(FigureFolders, AFolderThatCannotBeUsedSaysWhyAndAFileNamesItsFolder) {
  test::TempFolder temp;
  temp.AddFile("figures/a.stk", "nlimbs=1");
  const std::string figures = (temp.Path() / "figures").string();
  EXPECT_EQ(FolderProblem(figures), "");
  EXPECT_EQ(FolderProblem(figures + "/a.stk"), "not a folder");
  EXPECT_EQ(FolderProblem(figures + "/missing"), "no such folder");
  EXPECT_EQ(FolderProblem(figures + "/a.stk/below"), "cannot be read: Not a directory");

  EXPECT_EQ(CommandLineFigureFolder(figures + "/a.stk"), figures);
  EXPECT_EQ(CommandLineFigureFolder(figures), figures);
  EXPECT_EQ(CommandLineFigureFolder(figures + "/missing"), figures + "/missing");
}

TEST(FigureFolders, TheFirstFolderHoldingAFigureIsUsed) {
  test::TempFolder temp;
  temp.AddFolder("empty");
  const std::string empty = (temp.Path() / "empty").string();
  temp.AddFile("user/Dancers/a.stk", "nlimbs=1");
  temp.AddFile("installed/b.stk", "nlimbs=1");
  PortableFolderLister lister;
  std::string folder;
  const std::string user = (temp.Path() / "user").string();
  const std::string installed = (temp.Path() / "installed").string();

  // The empty folder is passed over and the search ends at the user's folder, so the installed
  // figure is not added: one pair, found in a subfolder.
  auto pairs = FirstFiguresFound({empty, user, installed}, lister, folder);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(folder, user);
  EXPECT_EQ(pairs[0].path, user + "/Dancers/a.stk");

  // A folder that does not exist is skipped like an empty one.
  pairs = FirstFiguresFound({(temp.Path() / "missing").string(), installed}, lister, folder);
  EXPECT_EQ(folder, installed);
  ASSERT_EQ(pairs.size(), 1u);

  EXPECT_TRUE(FirstFiguresFound({empty}, lister, folder).empty());
  // The name still held the installed folder from the call before, so this shows that it is
  // cleared when nothing is found.
  EXPECT_EQ(folder, "");
}

TEST(WindowParts, EachMonitorTheWindowCoversPrimaryFirst) {
  const MonitorArea left{Rect{0, 0, 800, 600}, false};
  const MonitorArea right{Rect{800, 0, 1824, 768}, true};
  const MonitorArea below{Rect{0, 600, 800, 1200}, false};
  using Parts = std::vector<Rect>;
  // The whole screen: the primary, then the rest from the left.
  EXPECT_EQ(WindowParts({below, left, right}, Rect{0, 0, 1824, 1200}),
            (Parts{Rect{800, 0, 1824, 768}, Rect{0, 0, 800, 600}, Rect{0, 600, 800, 1200}}));
  // A window across the two upper monitors, cut to itself, in its own coordinates.
  EXPECT_EQ(WindowParts({left, right, below}, Rect{400, 100, 1200, 500}),
            (Parts{Rect{400, 0, 800, 400}, Rect{0, 0, 400, 400}}));
  // A monitor over others, or a mirror, draws nothing twice.
  const MonitorArea whole{Rect{0, 0, 1824, 1200}, false};
  // The primary is placed first, so the monitor that spans the others overlaps it and is dropped.
  // The copy of the left one goes the same way.
  EXPECT_EQ(
      WindowParts({whole, left, right, MonitorArea{left.rect, false}}, Rect{0, 0, 1824, 1200}),
      (Parts{Rect{800, 0, 1824, 768}, Rect{0, 0, 800, 600}}));
  EXPECT_EQ(WindowParts({whole, MonitorArea{whole.rect, true}}, Rect{0, 0, 1824, 1200}),
            (Parts{Rect{0, 0, 1824, 1200}}));
  // On one monitor, on none, or without monitors: all of the window.
  EXPECT_EQ(WindowParts({left, right}, Rect{10, 10, 110, 60}), (Parts{Rect{0, 0, 100, 50}}));
  // No monitor reaches x 5000, and the window still gets one part, in its own coordinates, so
  // there is somewhere to draw.
  EXPECT_EQ(WindowParts({left}, Rect{5000, 0, 5100, 50}), (Parts{Rect{0, 0, 100, 50}}));
  EXPECT_EQ(WindowParts({}, Rect{0, 0, 640, 480}), (Parts{Rect{0, 0, 640, 480}}));
}

}  // namespace
}  // namespace quill
