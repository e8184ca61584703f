// The saver windows under Wine, driven by sending them their messages: the closing rules and
// their log lines, the password delay on a simulated clock, a failed password, the preview
// window, the shared state of three windows, repainting, and ten minutes of frames.
#include "win32/saver_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "draw/jpeg_decoder.h"
#include "host/host_settings.h"
#include "handle_census.h"
#include "host/saver_process.h"
#include "library/catalogue.h"
#include "performance/parade.h"
#include "performance/shared_state.h"
#include "performance/stage.h"
#include "platform/builtin_figures.h"
#include "platform/debug_log.h"
#include "process_memory.h"
#include "support/log_capture.h"
#include "win32/audio_capture.h"
#include "draw/cairo_bitmap_maker.h"
#include "win32/window_view.h"
#include "win32/saver_program.h"

namespace quill {
namespace {

// Listening off, and a catalogue of the built-in figures (just one, named by its short path,
// for the leak run), counting how often it is built.
class TestSetup final : public SharedSetup {
 public:
  bool ReadTryAudio() override { return false; }
  void FillCatalogue(Catalogue& catalogue) override {
    ++builds;
    for (FigurePair& pair : BuiltinFigurePairs(builtins)) {
      // Checked before each entry is added, so figureCount is an upper limit: with 1, the second
      // pass finds one entry and stops; with 99, a shorter list of built-in figures ends the loop
      // first.
      if (static_cast<int>(catalogue.entries.size()) == figureCount) break;
      CatalogueEntry entry;
      entry.path = pair.path;
      // The name is the path without its first character, so a path must not be empty: substr(1)
      // would throw.
      entry.name = pair.path.substr(1);
      catalogue.entries.push_back(std::move(entry));
    }
  }
  EmbeddedFigures builtins;
  int figureCount = 99;
  int builds = 0;
};

// Both the script and the record of the faked prompt: a test sets answer and moveCursorTo
// beforehand, and FakeVerifyPassword fills in asked and the two flags.
struct PasswordCheck {
  bool answer = true;
  int asked = 0;
  bool checkingWhileAsked = false;
  bool arrowWhileAsked = false;
  POINT moveCursorTo{-1, -1};          // where the user leaves the mouse while typing
  const SaverRunState* run = nullptr;  // the run's, to see what it holds while the prompt is up
};
// Global because the verify function is handed only the owner window. Replacing it with a fresh
// PasswordCheck also clears run, which must then be set again or checkingWhileAsked stays false.
PasswordCheck gPassword;

// Runs inside the handling of WM_CLOSE, so the messages it sends re-enter the window procedure
// while that close is still in progress. The flags are read first, before anything here can
// disturb the state they record.
bool FakeVerifyPassword(HWND owner) {
  ++gPassword.asked;
  gPassword.checkingWhileAsked = gPassword.run && gPassword.run->checkingPassword;
  gPassword.arrowWhileAsked = ::GetCursor() == ::LoadCursorA(nullptr, IDC_ARROW);
  // A negative x leaves the mouse where it is.
  if (gPassword.moveCursorTo.x >= 0)
    ::SetCursorPos(gPassword.moveCursorTo.x, gPassword.moveCursorTo.y);
  // Nothing closes while the prompt is up, not even another close.
  ::SendMessageA(owner, WM_KEYDOWN, VK_SPACE, 0);
  ::SendMessageA(owner, WM_CLOSE, 0, 0);
  return gPassword.answer;
}

// Takes one close off the queue without dispatching it, so the window survives and a second call
// is true only if another close was posted.
bool ClosePosted(HWND target) {
  MSG msg;
  return ::PeekMessageA(&msg, target, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0;
}

// Runs the close that a rule posted, as the message loop would.
void DeliverClose(HWND target) {
  MSG msg;
  while (::PeekMessageA(&msg, target, WM_CLOSE, WM_CLOSE, PM_REMOVE)) ::DispatchMessageA(&msg);
}

// Removes the quit as well, so that a later round or check does not see it again.
bool QuitPosted() {
  MSG msg;
  return ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// Leaves room for the largest move in these tests: 300 + 600 = 900 still lies within the 1024
// pixel width, so the cursor is not stopped at the screen's edge.
constexpr POINT kStartCursor{300, 300};

// Messages sent to a window run its procedure at once, while a close that a rule decides on is
// posted. A test therefore sends input, then looks in the queue with ClosePosted or lets the close
// run with DeliverClose.
class SaverWindowTest : public ::testing::Test {
 protected:
  SaverWindowTest() : jpeg(MakePlatformJpegDecoder()), services{setup.builtins, bitmaps, *jpeg} {
    PrepareWindowModes(HostEnvironment{});
    gHostSettings = HostSettings{};
    // The mode decides what CreateSaverWindows makes, so the preview test changes it before
    // creating its window.
    gSaverProcess.mode = smSaver;
    run.verifyPassword = FakeVerifyPassword;
    run.parade = &parade;
    gPassword = PasswordCheck{};
    gPassword.run = &run;
    parade.figures = &services;
    parade.setup = &setup;
    debugMode = false;
    ::SetCursorPos(kStartCursor.x, kStartCursor.y);
  }

  // The windows go first, while the parade and the services they use are still alive, since their
  // destruction releases the shared state. The body runs before any member is destroyed.
  ~SaverWindowTest() override {
    // A handle may already be dead: a test may have closed the window, and destroying the primary
    // window takes the windows it owns with it.
    for (HWND window : windows)
      if (::IsWindow(window)) ::DestroyWindow(window);
    MSG msg;
    // Empties the queue, which the next test on this thread would otherwise inherit, including the
    // WM_QUIT that the primary window's end posts.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    debugMode = gDebugLog.Logs();
    DestroyCatalogue(parade.catalogue);
    gSaverProcess.mode = smNone;
  }

  // Opens the full-screen windows, primary first.
  void Open(std::vector<Rect> rects) {
    parade.monitorRects = std::move(rects);
    windows.clear();
    const HWND primary = CreateSaverWindows(run, nullptr);
    // A failed ASSERT returns from Open only; the test that called it goes on.
    ASSERT_TRUE(primary);
    for (MonitorView* view : parade.views) {
      ASSERT_TRUE(view);
      windows.push_back(WindowOf(*view));
    }
    // The tests rely on this: they look for posted closes on windows[0].
    ASSERT_EQ(windows[0], primary);
    // Lines logged while opening are left out of what a test compares.
    Mark();
  }
  void OpenOne() { Open({{0, 0, 320, 240}}); }
  void OpenThree() { Open(MonitorRects(nullptr, true)); }

  // The lines logged since the last mark.
  void Mark() { mark = log.Lines().size(); }
  std::vector<std::string> Lines() const {
    return std::vector<std::string>(log.Lines().begin() + mark, log.Lines().end());
  }
  bool Logged(const std::string& line) const {
    for (const std::string& logged : Lines())
      if (logged == line) return true;
    return false;
  }

  // Valid only while window i exists, since its entry in views becomes null when it is destroyed.
  // The cast is unchecked.
  WindowView& View(int i) { return static_cast<WindowView&>(*parade.views[i]); }

  test::LogCapture log;
  std::size_t mark = 0;
  // Starts at 4294962295, so 10000 ms later it reads 4999. Only an unsigned difference of the two
  // readings still gives 10000.
  SimulatedClock clock{0xFFFFFFFFu - 5000};  // the password delay spans the wrap
  Parade parade{clock};
  SaverRunState run;  // what the run would hand its windows
  TestSetup setup;
  CairoBitmapMaker bitmaps;
  std::unique_ptr<JpegDecoder> jpeg;
  // Built from setup, bitmaps and *jpeg, so it must stay declared after them: members are
  // constructed in the order of declaration, whatever the initialiser list says.
  FigureServices services;
  // Whatever is in here the destructor destroys, so tests also add the helper windows they create,
  // after the saver windows so that the indices hold.
  std::vector<HWND> windows;
};

TEST_F(SaverWindowTest, TheMouseClosesOnlyBeyondTheThreshold) {
  struct Case {
    int threshold;
    int dx, dy;
    bool closes;
  };
  // The limit itself does not close: 50 stays, 51 closes. The axes are judged separately, since
  // 50, 50 is about 71 pixels away in a straight line and still stays.
  const Case cases[] = {
      {50, 0, 0, false},  // the move Windows sends when a window opens under the cursor
      {50, 50, 50, false}, {50, -50, -50, false}, {50, 51, 0, true},
      {50, 0, -51, true},  {0, 1, 0, true},       {999999, 600, 400, false},
  };
  OpenOne();
  ASSERT_EQ(run.cursorAnchor.x, kStartCursor.x) << "anchored where the cursor was";
  ASSERT_EQ(run.cursorAnchor.y, kStartCursor.y);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.threshold) + ": " + std::to_string(c.dx) + ", " +
                 std::to_string(c.dy));
    gHostSettings.mouseThreshold = c.threshold;
    // A case that closes leaves this set, which would spoil the check of the next one.
    run.closeRequested = false;
    Mark();
    ::SetCursorPos(kStartCursor.x + c.dx, kStartCursor.y + c.dy);
    // The message carries no position, so the outcome follows from where SetCursorPos has put the
    // cursor.
    EXPECT_EQ(::SendMessageA(windows[0], WM_MOUSEMOVE, 0, 0), 0);
    EXPECT_EQ(ClosePosted(windows[0]), c.closes);
    EXPECT_EQ(run.closeRequested, c.closes);
    EXPECT_EQ(Logged("WM_MOUSEMOVE: gone beyond threshold, sending close"), c.closes);
  }
  // Nothing closes while the password is being asked for.
  run.checkingPassword = true;
  run.closeRequested = false;
  ::SendMessageA(windows[0], WM_MOUSEMOVE, 0, 0);
  ::SendMessageA(windows[0], WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_FALSE(ClosePosted(windows[0]));
}

TEST_F(SaverWindowTest, KeysAndButtonsCloseThroughThePrimaryWindowExceptInPreview) {
  OpenThree();
  // Twelve rounds, each message to each window, and each close is expected at the primary window.
  // The request stays set after the first round, so a request already made does not hold back the
  // next post.
  for (UINT message : {WM_KEYDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
    for (int i = 0; i < 3; ++i) {
      Mark();
      EXPECT_EQ(::SendMessageA(windows[i], message, 0, 0), 0);
      EXPECT_TRUE(ClosePosted(windows[0])) << message << " on window " << i;
      EXPECT_EQ(Lines(), std::vector<std::string>{"WM_BUTTONDOWN: sending close"});
    }
  }
  // A close that reaches another monitor's window is not for it.
  gPassword.answer = false;
  ::SendMessageA(windows[2], WM_CLOSE, 0, 0);
  // The keys above have already requested a close, so what stops this one is that window 2 is not
  // the primary window.
  EXPECT_EQ(gPassword.asked, 0);
  EXPECT_TRUE(::IsWindow(windows[2]));

  // In debug mode the mouse does not close, but keys and buttons still do.
  debugMode = true;
  ::SetCursorPos(kStartCursor.x + 200, kStartCursor.y);
  ::SendMessageA(windows[1], WM_MOUSEMOVE, 0, 0);
  EXPECT_FALSE(ClosePosted(windows[0]));
  ::SendMessageA(windows[1], WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_TRUE(ClosePosted(windows[0]));
}

TEST_F(SaverWindowTest, ActivationPassingToAnotherSaverWindowDoesNotClose) {
  OpenThree();
  // A window of this same thread, so it can be told from a saver window only by what it is, not by
  // whose thread it belongs to.
  HWND other = ::CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 ::GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(other);
  windows.push_back(other);
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool closes;
  };
  const LPARAM saver = reinterpret_cast<LPARAM>(windows[1]);
  const LPARAM stranger = reinterpret_cast<LPARAM>(other);
  // Only losing activation counts, and only when lParam does not name a saver window. A null
  // lParam closes too: Windows passes it when the other window is unknown.
  const Case cases[] = {
      {WM_ACTIVATE, WA_INACTIVE, saver, false},
      {WM_NCACTIVATE, FALSE, saver, false},
      {WM_ACTIVATE, WA_ACTIVE, stranger, false},  // gaining activation
      {WM_ACTIVATE, WA_INACTIVE, stranger, true},
      {WM_ACTIVATE, WA_INACTIVE, 0, true},
      {WM_NCACTIVATE, FALSE, stranger, true},
      // Its lParam is a thread id, which names no window.
      {WM_ACTIVATEAPP, FALSE, static_cast<LPARAM>(::GetCurrentThreadId()), true},
  };
  for (const Case& c : cases) {
    // Window 1 is left out because it is the one named as gaining activation. The others cover the
    // primary window and one it owns; both post to the primary.
    for (int i : {0, 2}) {
      SCOPED_TRACE("message " + std::to_string(c.message) + " lParam " + std::to_string(c.lParam) +
                   " window " + std::to_string(i));
      Mark();
      ::SendMessageA(windows[i], c.message, c.wParam, c.lParam);
      EXPECT_EQ(ClosePosted(windows[0]), c.closes);
      // All three messages log the same line, whichever of them arrived.
      EXPECT_EQ(Logged("WM_ACTIVATE: about to inactive window, so sending close"), c.closes);
    }
  }
}

TEST_F(SaverWindowTest, SystemCommandsToStartASaverOrCloseAreSwallowed) {
  OpenOne();
  run.closeRequested = true;  // so that a close which got through would destroy
  EXPECT_EQ(::SendMessageA(windows[0], WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
  EXPECT_EQ(::SendMessageA(windows[0], WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  EXPECT_TRUE(::IsWindow(windows[0]));
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{
                "WM_SYSCOMMAND: gobbling up a SC_SCREENSAVE to stop a new saver from running.",
                "WM_SYSCOMMAND: gobbling up a SC_CLOSE"}));
  // In debug mode the system's close goes through.
  debugMode = true;
  ::SendMessageA(windows[0], WM_SYSCOMMAND, SC_CLOSE, 0);
  // The default handling of SC_CLOSE sends WM_CLOSE rather than posting it, so the window is gone
  // when SendMessage returns. The request set above lets that close through.
  EXPECT_FALSE(::IsWindow(windows[0]));
}

// With a debug log the saver must not hide what is being debugged: its windows stay below
// others, the cursor stays, and losing activation closes nothing. Keys still close.
TEST_F(SaverWindowTest, InDebugModeWindowsAreNotTopmostShowTheCursorAndIgnoreActivation) {
  // Set before opening, so that the windows are created in debug mode and their extended style can
  // be checked.
  debugMode = true;
  OpenThree();
  HWND other = ::CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 ::GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(other);
  windows.push_back(other);
  const HCURSOR arrow = ::LoadCursorA(nullptr, IDC_ARROW);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(::GetWindowLongA(windows[i], GWL_EXSTYLE) & WS_EX_TOPMOST) << i;
    ::SetCursor(nullptr);
    ::SendMessageA(windows[i], WM_SETCURSOR, reinterpret_cast<WPARAM>(windows[i]),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // The cursor was cleared just before, so an arrow here must come from the window's answer to
    // WM_SETCURSOR.
    EXPECT_EQ(::GetCursor(), arrow) << i;
  }
  ::SendMessageA(windows[1], WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(other));
  ::SendMessageA(windows[0], WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(other));
  ::SendMessageA(windows[0], WM_ACTIVATEAPP, FALSE, ::GetCurrentThreadId());
  EXPECT_FALSE(ClosePosted(windows[0]));
  EXPECT_FALSE(run.closeRequested);
  ::SendMessageA(windows[2], WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_TRUE(ClosePosted(windows[0]));
}

TEST_F(SaverWindowTest, ThePasswordIsAskedOnlyAfterTheDelay) {
  struct Case {
    std::uint32_t afterMs;
    bool asked;
  };
  // With a delay of 15 s, exactly 15000 ms does not ask yet; the time must be exceeded.
  for (const Case& c : {Case{10000, false}, Case{15000, false}, Case{16000, true}}) {
    SCOPED_TRACE(c.afterMs);
    run = SaverRunState{};
    run.verifyPassword = FakeVerifyPassword;
    run.parade = &parade;
    gPassword = PasswordCheck{};
    gPassword.run = &run;
    // The last round's destroyed window leaves a null entry, which Open would take for a window
    // that failed to open.
    parade.views.clear();
    gHostSettings.passwordDelay = 15;
    // Back before the wrap, so that each round crosses it: 16000 ms on, the clock reads 10999.
    clock.Set(0xFFFFFFFFu - 5000);
    OpenOne();
    clock.Advance(c.afterMs);
    ::SendMessageA(windows.back(), WM_KEYDOWN, VK_SPACE, 0);
    DeliverClose(windows.back());
    EXPECT_EQ(gPassword.asked, c.asked ? 1 : 0);
    EXPECT_FALSE(::IsWindow(windows.back()));
    EXPECT_TRUE(QuitPosted());
    // The window losing activation as it goes may log a close of its own before its end.
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 4u);
    // The same three lines in the round that asks: the key and the close sent during the prompt
    // log nothing between them.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"WM_BUTTONDOWN: sending close",
                                        "WM_CLOSE: maybe we need a password",
                                        "WM_CLOSE: doing a DestroyWindow"}));
    EXPECT_EQ(lines.back(), "WM_DESTROY.");
  }
}

TEST_F(SaverWindowTest, AFailedPasswordKeepsTheSaverRunningAndMovesTheAnchor) {
  gHostSettings.passwordDelay = 0;
  OpenThree();
  // Before any closing rule has fired, a close from elsewhere is ignored.
  ::SendMessageA(windows[0], WM_CLOSE, 0, 0);
  EXPECT_EQ(gPassword.asked, 0);
  EXPECT_TRUE(::IsWindow(windows[0]));

  // With a delay of 0 the elapsed time must still be greater than 0, so one millisecond has to
  // pass before the password is asked for.
  clock.Advance(1);
  gPassword.answer = false;
  gPassword.moveCursorTo = {500, 420};
  ::SendMessageA(windows[1], WM_LBUTTONDOWN, 0, 0);  // a click on another monitor
  DeliverClose(windows[0]);
  EXPECT_EQ(gPassword.asked, 1) << "asked once, owned by the primary window";
  EXPECT_TRUE(gPassword.checkingWhileAsked);
  EXPECT_TRUE(gPassword.arrowWhileAsked) << "the cursor is shown for the prompt";
  EXPECT_EQ(::GetCursor(), nullptr) << "and hidden again after it";
  EXPECT_FALSE(run.checkingPassword);
  for (HWND window : windows) EXPECT_TRUE(::IsWindow(window));
  EXPECT_FALSE(ClosePosted(windows[0])) << "nothing closed while the prompt was up";
  EXPECT_FALSE(QuitPosted());
  EXPECT_TRUE(Logged("WM_CLOSE: but failed password, so doing nothing"));
  EXPECT_EQ(run.cursorAnchor.x, 500);
  EXPECT_EQ(run.cursorAnchor.y, 420);

  // The threshold now counts from where the mouse was left.
  ::SendMessageA(windows[0], WM_MOUSEMOVE, 0, 0);
  ::SetCursorPos(500 - 50, 420 + 50);
  ::SendMessageA(windows[0], WM_MOUSEMOVE, 0, 0);
  // At 450, 470 the mouse is exactly 50 from the new anchor on both axes, which is not beyond the
  // threshold. The move to 551 that follows is 51 away and closes.
  EXPECT_FALSE(ClosePosted(windows[0]));
  ::SetCursorPos(500 + 51, 420);
  ::SendMessageA(windows[2], WM_MOUSEMOVE, 0, 0);
  gPassword.answer = true;
  gPassword.moveCursorTo = {-1, -1};
  DeliverClose(windows[0]);
  // A failed prompt is not remembered: the next close asks again.
  EXPECT_EQ(gPassword.asked, 2);
  for (HWND window : windows) EXPECT_FALSE(::IsWindow(window));
  EXPECT_TRUE(QuitPosted());
}

TEST_F(SaverWindowTest, ThreeWindowsShareOneCatalogueUntilTheLastIsDestroyed) {
  OpenThree();
  EXPECT_EQ(parade.shared.referenceCount, 3);
  EXPECT_EQ(setup.builds, 1);
  ASSERT_FALSE(parade.catalogue.entries.empty());
  ::SendMessageA(windows[0], WM_TIMER, 1, 0);  // a frame loads a figure
  // Bodies are loaded when a frame needs them; a lane's figure is an index into the catalogue's
  // entries.
  ASSERT_TRUE(parade.catalogue.entries[parade.stage.lanes.back().Front().figure].body);

  ::DestroyWindow(windows[2]);
  EXPECT_EQ(parade.shared.referenceCount, 2);
  // The entry is emptied in place rather than erased, so the other windows keep their indices.
  EXPECT_EQ(parade.views[2], nullptr);
  EXPECT_FALSE(parade.catalogue.entries.empty());
  EXPECT_FALSE(QuitPosted()) << "only the primary window ends the loop";
  ::SendMessageA(windows[0], WM_TIMER, 1, 0);  // a lane without its window is skipped

  ::DestroyWindow(windows[0]);  // and with it the window it owns
  // Windows destroys owned windows together with their owner, so this one call releases the last
  // two references.
  EXPECT_FALSE(::IsWindow(windows[1]));
  EXPECT_EQ(parade.shared.referenceCount, 0);
  EXPECT_TRUE(parade.catalogue.entries.empty());
  EXPECT_EQ(parade.views, (std::vector<MonitorView*>{nullptr, nullptr, nullptr}));
  EXPECT_TRUE(QuitPosted());
}

TEST_F(SaverWindowTest, SimulatedMonitorsOpenAtTheirRectanglesPrimaryFirst) {
  ASSERT_EQ(::GetSystemMetrics(SM_CXSCREEN), 1024) << "the test display is 1024 pixels wide";
  OpenThree();
  // Index 0 is the primary, 1 the monitor to its left and 2 the one to its right, touching it at x
  // = 256 and x = 682.
  const RECT expected[] = {{256, 256, 682, 682}, {0, 256, 256, 512}, {682, 340, 1024, 682}};
  for (int i = 0; i < 3; ++i) {
    RECT r{};
    ::GetWindowRect(windows[i], &r);
    EXPECT_TRUE(EqualRect(&r, &expected[i]))
        << i << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    // Read from the window's extra bytes at offset 0, where saver_probe also looks for it.
    EXPECT_EQ(::GetWindowLongA(windows[i], 0), i) << "the monitor index";
    EXPECT_EQ(::GetWindow(windows[i], GW_OWNER), i == 0 ? nullptr : windows[0]);
    EXPECT_TRUE(::GetWindowLongA(windows[i], GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(View(i).Width(), expected[i].right - expected[i].left);
  }
  EXPECT_TRUE(View(0).timerOn) << "only the primary window is ticked";
  EXPECT_FALSE(View(1).timerOn);
  EXPECT_EQ(parade.stage.laneCount, 3) << "primary in the middle, one monitor on each side";
}

TEST_F(SaverWindowTest, EachBufferOfMusicRunsAFrameWithTheMusicHeard) {
  OpenOne();
  for (double& value : parade.music.values) value = 0.5;
  // Time must move first, or an unchanged lastTick could equal the clock without a frame having
  // run.
  clock.Advance(100);
  EXPECT_EQ(::SendMessageA(windows[0], kMusicReadyMessage, 0, 0), 0);
  EXPECT_EQ(parade.stage.lastTick, clock.NowMs()) << "a frame ran";
  EXPECT_EQ(parade.music.values[0], 0.5) << "to the music heard, not invented";
  clock.Advance(100);
  ::SendMessageA(windows[0], kMusicReadyMessage + 1, 0, 0);
  EXPECT_EQ(parade.stage.lastTick, clock.NowMs() - 100) << "only the capture's message";
}

TEST_F(SaverWindowTest, PaintShowsTheLastFrameWithoutRunningOne) {
  OpenOne();
  ::SendMessageA(windows[0], WM_TIMER, 1, 0);
  clock.Advance(5000);
  for (int k = 0; k < 10; ++k) {
    clock.Advance(100);
    ::SendMessageA(windows[0], WM_TIMER, 1, 0);
  }
  const std::uint32_t lastFrame = parade.stage.lastTick;
  BackBuffer& buffer = View(0).Target()->Buffer();
  int figureX = -1, figureY = -1;
  // Stops at the first pixel that is not black; both loops test figureX, so finding one ends the
  // outer loop too.
  for (int y = 0; y < 240 && figureX < 0; ++y)
    for (int x = 0; x < 320 && figureX < 0; ++x)
      if (buffer.Pixel(x, y) != 0) figureX = x, figureY = y;
  ASSERT_GE(figureX, 0) << "a figure is drawn";

  // The window is painted white behind the saver's back, so the pixels read later can only match
  // the buffer if WM_PAINT copied it again.
  HDC dc = ::GetDC(windows[0]);
  ::PatBlt(dc, 0, 0, 320, 240, WHITENESS);
  ::ReleaseDC(windows[0], dc);
  clock.Advance(1000);
  ::InvalidateRect(windows[0], nullptr, FALSE);
  ::UpdateWindow(windows[0]);
  // UpdateWindow sends WM_PAINT at once, and the clock has moved by 1000 ms, so a frame run by
  // painting would show here.
  EXPECT_EQ(parade.stage.lastTick, lastFrame) << "no frame ran";
  dc = ::GetDC(windows[0]);
  const COLORREF figure = ::GetPixel(dc, figureX, figureY);
  const COLORREF background = ::GetPixel(dc, 0, 0);
  ::ReleaseDC(windows[0], dc);
  if (figure != CLR_INVALID) {  // a window's pixels can be read back on this display
    EXPECT_EQ(figure, buffer.Pixel(figureX, figureY));
    EXPECT_EQ(background, buffer.Pixel(0, 0));
  }
}

TEST_F(SaverWindowTest, ThePreviewWindowFillsItsParentAndClosesOnlyWhenAsked) {
  gSaverProcess.mode = smPreview;
  EXPECT_EQ(CreateSaverWindows(run, nullptr), nullptr) << "no parent, no window";
  HWND parent = ::CreateWindowExA(0, "STATIC", "host", WS_POPUP | WS_VISIBLE, 100, 50, 152, 112,
                                  nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(parent);
  windows.push_back(parent);
  parade.monitorRects = MonitorRects(parent, false);
  // The parent has no border, so its client area is the whole window: 100 + 152 = 252 and 50 + 112
  // = 162.
  EXPECT_EQ(parade.monitorRects, (std::vector<Rect>{{100, 50, 252, 162}}));
  HWND preview = CreateSaverWindows(run, parent);
  ASSERT_TRUE(preview);
  RECT client{};
  ::GetClientRect(preview, &client);
  EXPECT_EQ(client.right, 152);
  EXPECT_EQ(client.bottom, 112);
  EXPECT_EQ(::GetParent(preview), parent);
  EXPECT_TRUE(View(0).timerOn);
  EXPECT_EQ(View(0).monitorIndex, -1);

  ::SetCursorPos(kStartCursor.x + 300, kStartCursor.y);
  for (UINT message : {WM_KEYDOWN, WM_LBUTTONDOWN, WM_MOUSEMOVE})
    ::SendMessageA(preview, message, 0, 0);
  ::SendMessageA(preview, WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_FALSE(ClosePosted(preview));
  // No close has been requested, yet the WM_CLOSE below destroys the preview: the full-screen rule
  // that ignores unrequested closes does not hold here.
  EXPECT_FALSE(run.closeRequested);
  ::SendMessageA(preview, WM_SETCURSOR, 0, 0);
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_ARROW)) << "the cursor is shown";

  ::SendMessageA(preview, WM_CLOSE, 0, 0);
  EXPECT_FALSE(::IsWindow(preview));
  EXPECT_TRUE(QuitPosted());
  EXPECT_EQ(parade.shared.referenceCount, 0);
}

TEST_F(SaverWindowTest, TenMinutesOfFramesLeaveObjectsWindowsAndMemoryFlat) {
  setup.figureCount = 1;  // so that no body is unloaded and read again
  OpenThree();
  const auto countWindows = [] {
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
  };
  // A failed ASSERT in here leaves only this lambda. No drawing object may outlive the frame that
  // made it, which is checked on each window after each tick.
  const auto frames = [&](int count) {
    for (int k = 0; k < count; ++k) {
      clock.Advance(100);
      ::SendMessageA(windows[0], WM_TIMER, 1, 0);
      for (int i = 0; i < 3; ++i)
        ASSERT_EQ(View(i).Target()->Drawing().LiveObjects(), 0) << "frame " << k;
    }
  };
  frames(1000);  // every buffer grown
  // The baselines are taken after the warm-up, so growth that happens once is not counted as a
  // leak.
  const std::size_t memory = test::CommittedBytes();
  const std::size_t heap = test::HeapBytesInUse();
  const int windowCount = countWindows();
  const test::HandleCensus objects = test::TakeHandleCensus();
  frames(6000);  // ten minutes at 100 ms
  for (int i = 0; i < 3; ++i) EXPECT_EQ(View(i).Target()->Drawing().FailedDeletes(), 0);
  // Committed memory may grow by up to 64 KiB; the heap in use, the windows and the handles must
  // match exactly.
  EXPECT_LE(test::CommittedBytes(), memory + 64 * 1024);
  EXPECT_EQ(test::HeapBytesInUse(), heap);
  EXPECT_EQ(countWindows(), windowCount);
  EXPECT_EQ(test::TakeHandleCensus(), objects);
}

}  // namespace
}  // namespace quill
