// The corner picker under Wine, as a child of a plain window: its class, the geometry query,
// the painted pixels (the monitor over its parent, the desktop fill, the corner tiles and
// their checkerboard), its off-screen bitmap, the corner menu and corner strings of any kind.
#include "win32/monitor_control.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/corner_picker.h"
#include "handle_census.h"
#include "host/host_settings.h"
#include "message_pump.h"
#include "win32/module_instance.h"
#include "win32/saver_program.h"
#include "pixel_readback.h"

namespace quill {
namespace {

// Exercises the monitor control through real window messages and compares the results with values
// worked out separately. The fixture sets up known colours and a parent window, MakeControl puts a
// control in it, and the tests then paint, query or click. Painted pixels are read back and
// compared with Expected, which rebuilds each one from a separately loaded copy of the picture.
// Clicks go through ClickWith, which swaps in MenuWatchProc for the length of one click; the two
// share gMenu, so the plan must be set before the click and its records read before the next one.
constexpr COLORREF kParentColour = RGB(200, 180, 160);
constexpr COLORREF kDesktopColour = RGB(0, 128, 128);
constexpr const char* kHostClass = "QuillMonitorHost";

// What a 184 × 170 control must show: its parent through the AND cell, the XOR cell over it,
// and with a corner string the desktop and the tiles, checkered without the agent.
COLORREF Expected(const test::Pixels& picture, const char (&corners)[5], bool agent, int x, int y) {
  // An empty corner string means neither desktop nor tiles, just the masked monitor of the last
  // line.
  if (corners[0]) {
    for (int corner = 1; corner <= 4; ++corner) {
      // The corner boxes lie inside the pictured screen, for example {16,17,40,39} within
      // {16,17,168,130}, so they must be tried before the desktop fill or no tile would ever be
      // expected.
      const Rect box = CornerBox(kMonitorCellWidth, kMonitorCellHeight, corner);
      if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) continue;
      // The column counts from the box but the row from the control. In the box at (16,17), pixel
      // (16,17) gives 0 - 1 = -1, whose remainder is not 0, so the tile shows; (17,17) and (16,18)
      // both give 0 and show the desktop.
      if (!agent && (x - box.left - y % 2) % 2 == 0) return kDesktopColour;
      const char state = corners[corner - 1];  // zeros after a short text
      return picture.At(kCornerTileLeft + x - box.left, CornerTileTop(state) + y - box.top);
    }
    const Rect screen = PicturedScreen(kMonitorCellWidth, kMonitorCellHeight);
    if (x >= screen.left && x < screen.right && y >= screen.top && y < screen.bottom)
      return kDesktopColour;
  }
  // A white AND pixel keeps the parent's colour and a black one clears it to 0, after which the
  // XOR pixel, one cell further right in the same picture, supplies the colour.
  return (kParentColour & picture.At(x, y)) ^ picture.At(kMonitorCellWidth + x, y);
}

// Records the corner menu while it is open, then chooses from it with the keyboard or
// dismisses it.
struct MenuPlan {
  // The first press selects the first item, so 2 chooses the second. MenuWatchProc sets this to -1
  // once the keys are posted.
  int downs = 0;  // arrow presses before Enter; 0 dismisses
  bool opened = false;
  std::vector<std::string> texts;
  std::vector<UINT> ids;
  std::vector<bool> radio;
  std::vector<bool> checked;
};
// Global because a window procedure gets no context argument, and the control's GWLP_USERDATA is
// already taken by its off-screen bitmap.
MenuPlan gMenu;

// Stands in for the control's procedure during a click. It only listens: every message still goes
// on to MonitorControlProc, so the control behaves as it does without it. It relies on the control
// owning its menu, since the owner is sent these messages.
LRESULT CALLBACK MenuWatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Sent before the menu appears, so the checks recorded here are those from before any choice.
  if (message == WM_INITMENUPOPUP) {
    gMenu.opened = true;
    HMENU menu = reinterpret_cast<HMENU>(wParam);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[64] = {};
      MENUITEMINFOA item{};
      item.cbSize = sizeof item;
      item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
      item.dwTypeData = text;
      // GetMenuItemInfoA overwrites cch with the text's length, so it needs setting before each
      // call; here the structure is built anew for each item.
      item.cch = sizeof text;
      GetMenuItemInfoA(menu, i, TRUE, &item);
      gMenu.texts.push_back(text);
      gMenu.ids.push_back(item.wID);
      gMenu.radio.push_back(item.fType & MFT_RADIOCHECK);
      gMenu.checked.push_back(item.fState & MFS_CHECKED);
    }
  } else if (message == WM_ENTERIDLE && wParam == MSGF_MENU && gMenu.downs >= 0) {
    // With MSGF_MENU, lParam is the window of the menu being shown, which is where the keys
    // belong.
    HWND menuWindow = reinterpret_cast<HWND>(lParam);
    // Posted rather than sent, because the menu's own modal loop takes its keys from the message
    // queue.
    for (int i = 0; i < gMenu.downs; ++i) PostMessageA(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(menuWindow, WM_KEYDOWN, gMenu.downs ? VK_RETURN : VK_ESCAPE, 0);
    // WM_ENTERIDLE can arrive again whenever the menu's loop runs out of messages; without this
    // the keys would be posted again and could outlive the menu.
    gMenu.downs = -1;  // once
  }
  return MonitorControlProc(window, message, wParam, lParam);
}

// Ends a menu that the plan failed to end, so that a fault cannot hang the run.
void CALLBACK EndStuckMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

// The pixels of the module's monitor picture, loaded apart from any control's.
test::Pixels ResourcePicture() {
  const HBITMAP picture = LoadBitmapA(gModuleInstance, kMonitorPictureName);
  // The pixels are copied out here, so the bitmap can be deleted before they are used.
  test::Pixels pixels = test::BitmapPixels(picture);
  DeleteObject(picture);
  return pixels;
}

class MonitorControl : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareWindowModes(HostEnvironment{});
    gHostSettings = HostSettings{};
    gHostSettings.agentPresent = 1;
    gMenu = MenuPlan{};
    const INT element = COLOR_BACKGROUND;
    // Read before SetSysColors replaces it. The colour belongs to the whole system, not to this
    // process, so TearDown has to put it back.
    desktopBefore_ = GetSysColor(COLOR_BACKGROUND);
    SetSysColors(1, &element, &kDesktopColour);

    WNDCLASSA host{};
    host.lpfnWndProc = DefWindowProcA;
    host.hInstance = gModuleInstance;
    // The class takes the brush over: unregistering it frees the brush, so the fixture never
    // deletes it.
    host.hbrBackground = parentBrush_;
    host.lpszClassName = kHostClass;
    RegisterClassA(&host);
    // A popup without a frame has a client area of the full 600 × 500, enough for the largest
    // control, 368 × 340 placed at (10, 10).
    parent_ = CreateWindowExA(0, kHostClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr,
                              nullptr, gModuleInstance, nullptr);
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override {
    // The window goes first, since a class cannot be unregistered while a window of it exists.
    // This also destroys controls that a test left in the parent.
    DestroyWindow(parent_);
    UnregisterClassA(kHostClass, gModuleInstance);
    const INT element = COLOR_BACKGROUND;
    SetSysColors(1, &element, &desktopBefore_);
    gHostSettings = HostSettings{};
  }

  HWND MakeControl(const char* corners, int width = kMonitorCellWidth,
                   int height = kMonitorCellHeight) {
    // The corner string is passed as the window text. For a child window the menu argument is its
    // identifier, here 112. There is no border, so the client area has exactly the given size.
    return CreateWindowExA(0, kMonitorControlClass, corners, WS_CHILD | WS_VISIBLE, 10, 10, width,
                           height, parent_, reinterpret_cast<HMENU>(112), gModuleInstance, nullptr);
  }
  static RECT Query(HWND control, WPARAM which) {
    // Filled with -1 so that a query that writes nothing cannot pass for an answer.
    RECT answer{-1, -1, -1, -1};
    EXPECT_EQ(
        SendMessageA(control, kMonitorGeometryQuery, which, reinterpret_cast<LPARAM>(&answer)), 0);
    return answer;
  }
  static std::string TextOf(HWND window) {
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  // Clicks at (x, y) with the menu plan; whether a menu opened.
  static bool ClickWith(HWND control, int x, int y, int downs) {
    gMenu = MenuPlan{};
    gMenu.downs = downs;
    SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuWatchProc));
    // With no window, SetTimer ignores the given id and returns a new one, which KillTimer needs.
    // The menu's loop dispatches the timer, so a stuck menu is ended after three seconds.
    const UINT_PTR timer = SetTimer(nullptr, 0, 3000, EndStuckMenu);
    // Sent, not posted: the menu must open and close within this call, because the watch is
    // removed and the result read straight afterwards.
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    KillTimer(nullptr, timer);
    SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MonitorControlProc));
    return gMenu.opened;
  }

  // Made afresh for each test, as the test framework builds a new fixture object every time.
  HBRUSH parentBrush_ = CreateSolidBrush(kParentColour);
  COLORREF desktopBefore_ = 0;
  HWND parent_ = nullptr;
};

TEST_F(MonitorControl, TheClassHasItsProcedureAndNoBackground) {
  WNDCLASSA registered{};
  ASSERT_TRUE(GetClassInfoA(gModuleInstance, kMonitorControlClass, &registered));
  EXPECT_EQ(registered.lpfnWndProc, MonitorControlProc);
  EXPECT_EQ(registered.hbrBackground, nullptr);
  EXPECT_EQ(registered.hCursor, LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(registered.style, 0u);
  EXPECT_EQ(registered.cbWndExtra, 0);
}

TEST_F(MonitorControl, TheGeometryQueryAnswersTheScreenAndEachCornerBox) {
  struct Case {
    int width, height;
    WPARAM which;
    RECT answer;
  };
  // Corners run clockwise from the top left, and any other number answers the whole screen.
  // Doubling the control doubles the screen to {32,34,336,260}, but a box keeps its 24 × 22:
  // corner 3 starts at 336 - 24 = 312 and 260 - 22 = 238.
  const Case cases[] = {
      {184, 170, 0, {16, 17, 168, 130}},          {184, 170, 1, {16, 17, 40, 39}},
      {184, 170, 2, {144, 17, 168, 39}},          {184, 170, 3, {144, 108, 168, 130}},
      {184, 170, 4, {16, 108, 40, 130}},          {184, 170, 5, {16, 17, 168, 130}},
      {368, 340, 0, {32, 34, 336, 260}},          {368, 340, 3, {312, 238, 336, 260}},
      {368, 340, ~WPARAM{0}, {32, 34, 336, 260}},
  };
  for (const Case& c : cases) {
    HWND control = MakeControl("----", c.width, c.height);
    const RECT answer = Query(control, c.which);
    EXPECT_TRUE(EqualRect(&answer, &c.answer))
        << c.width << "x" << c.height << " #" << c.which << ": " << answer.left << "," << answer.top
        << "," << answer.right << "," << answer.bottom;
    EXPECT_EQ(SendMessageA(control, kMonitorGeometryQuery, 1, 0), 0) << "no rectangle";
    DestroyWindow(control);
  }
}

TEST_F(MonitorControl, APaintedControlShowsTheMonitorTheDesktopAndTheCornerTiles) {
  const test::Pixels picture = ResourcePicture();
  // 392 is 2 × 184 + 24: the AND cell, the XOR cell and a column of corner tiles.
  ASSERT_EQ(picture.Width(), 392) << "bitmap MONITOR";
  struct Case {
    const char* corners;
    bool agent;
  };
  const std::string longText(10000, 'N');
  for (const Case& c : {Case{"YN-Y", true}, Case{"YN-Y", false}, Case{"", true}, Case{"", false},
                        Case{"Yx", true}, Case{"\xff\x80N", false}, Case{longText.c_str(), true}}) {
    SCOPED_TRACE(std::string(c.corners).substr(0, 8) + (c.agent ? " agent" : " no agent"));
    gHostSettings.agentPresent = c.agent;
    HWND control = MakeControl(c.corners);
    test::PaintNow(control);
    const test::Pixels pixels = test::WindowPixels(control);
    ASSERT_EQ(pixels.Width(), kMonitorCellWidth);
    char held[5] = {};
    // Copies at most four characters and a zero, so ten thousand letters become "NNNN"; a shorter
    // text leaves zeros behind it, as Expected requires.
    GetWindowTextA(control, held, sizeof held);  // what the control reads of a long text
    int wrong = 0;
    for (int y = 0; y < pixels.Height(); ++y) {
      for (int x = 0; x < pixels.Width(); ++x) {
        const COLORREF expected = Expected(picture, held, c.agent, x, y);
        // The count goes up only for a wrong pixel, and only the first is reported, so a wholly
        // wrong picture does not print 31280 failures.
        if (pixels.At(x, y) != expected && wrong++ == 0)
          ADD_FAILURE() << "first wrong pixel at " << x << ", " << y << ": " << std::hex
                        << pixels.At(x, y) << " for " << expected;
      }
    }
    EXPECT_EQ(wrong, 0);
    // The screen is 152 × 113 = 17176 pixels and the four tiles cover 4 × 24 × 22 = 2112, which
    // leaves 15064 of desktop even with the agent.
    const int desktop = pixels.Count(kDesktopColour);
    if (c.corners[0])
      EXPECT_GT(desktop, 10000);
    else
      EXPECT_EQ(desktop, 0) << "nothing but the monitor";
    DestroyWindow(control);
  }
}

TEST_F(MonitorControl, ABiggerControlStretchesTheMonitorButNotTheTiles) {
  const test::Pixels picture = ResourcePicture();
  HWND control = MakeControl("NY-N", 368, 340);
  test::PaintNow(control);
  const test::Pixels pixels = test::WindowPixels(control);
  EXPECT_EQ(pixels.At(0, 0), kParentColour) << "around the monitor";
  // Inside the doubled screen and clear of all four boxes.
  EXPECT_EQ(pixels.At(100, 150), kDesktopColour);
  // The second corner, at {312,34,336,56}, whose letter in "NY-N" is Y. SetUp left the agent
  // present, so the tile has no checkerboard and can be compared directly.
  const Rect box = CornerBox(368, 340, 2);
  int wrong = 0;
  for (int y = 0; y < kCornerTileHeight; ++y)
    for (int x = 0; x < kCornerTileWidth; ++x)
      wrong += pixels.At(box.left + x, box.top + y) !=
               picture.At(kCornerTileLeft + x, CornerTileTop('Y') + y);
  EXPECT_EQ(wrong, 0) << "the tile is copied at its own size";
  // This pixel and the one just below the box would both be covered if the tile were doubled to 48
  // × 44 from the screen's corner.
  EXPECT_EQ(pixels.At(box.left - 1, box.top), kDesktopColour);
  EXPECT_EQ(pixels.At(box.left, box.bottom), kDesktopColour);
}

TEST_F(MonitorControl, TheOffScreenBitmapFollowsTheClientSizeAndGoesWithTheControl) {
  HWND control = MakeControl("----");
  test::PaintNow(control);
  const auto first = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(control, GWLP_USERDATA));
  BITMAP size{};
  // GetObjectA returns 0 for a null or dead handle, so this also proves that a bitmap is held.
  ASSERT_EQ(GetObjectA(first, sizeof size, &size), static_cast<int>(sizeof size));
  EXPECT_EQ(size.bmWidth, 184);
  EXPECT_EQ(size.bmHeight, 170);
  test::PaintNow(control);
  // An unchanged size must reuse the bitmap rather than make one for each paint.
  EXPECT_EQ(reinterpret_cast<HBITMAP>(GetWindowLongPtrA(control, GWLP_USERDATA)), first);

  SetWindowPos(control, nullptr, 0, 0, 368, 340, SWP_NOMOVE | SWP_NOZORDER);
  test::PaintNow(control);
  const auto second = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(control, GWLP_USERDATA));
  ASSERT_EQ(GetObjectA(second, sizeof size, &size), static_cast<int>(sizeof size));
  EXPECT_EQ(size.bmWidth, 368);
  EXPECT_EQ(size.bmHeight, 340);
  // GetObjectType answers 0 for a handle that no longer names an object.
  EXPECT_EQ(GetObjectType(first), 0u) << "the old one is deleted";
  DestroyWindow(control);
  EXPECT_EQ(GetObjectType(second), 0u);
}

TEST_F(MonitorControl, AClickInACornerOpensItsMenuAndAChoiceChangesThatCorner) {
  struct Case {
    const char* before;
    int x, y;  // in a 184 × 170 control
    int downs;
    const char* after;
    int checked;  // the item checked when the menu opened
  };
  const std::string longText = std::string("NY") + std::string(5000, '\x93');
  // Opening the menu rewrites the text as four letters, with a dash for each missing or unknown
  // one, even if the menu is then dismissed. Boxes exclude their right and bottom edges, so
  // (39,38) is the last pixel of {16,17,40,39}.
  for (const Case& c : {
           Case{"YN-Y", 150, 20, 2, "YY-Y", 2},   // top-right: Never becomes Now
           Case{"YN-Y", 20, 120, 3, "YN-N", 1},   // bottom-left: Now becomes Never
           Case{"Yx", 150, 125, 0, "Y---", 0},    // dismissed: only normalised
           Case{"Yx", 39, 38, 1, "----", 1},      // top-left, its last pixel: Default
           Case{"\x01YN", 17, 18, 3, "NYN-", 0},  // an odd byte reads as Default
           Case{longText.c_str(), 160, 110, 0, "NY--", 0},
       }) {
    SCOPED_TRACE(std::string(c.before).substr(0, 8) + " at " + std::to_string(c.x) + "," +
                 std::to_string(c.y));
    HWND control = MakeControl(c.before);
    test::PaintNow(control);
    ASSERT_TRUE(ClickWith(control, c.x, c.y, c.downs));
    EXPECT_EQ(gMenu.texts, (std::vector<std::string>{"Default", "Now", "Never"}));
    // The item ids are the very letters kept in the corner string.
    EXPECT_EQ(gMenu.ids, (std::vector<UINT>{'-', 'Y', 'N'}));
    EXPECT_EQ(gMenu.radio, (std::vector<bool>{true, true, true}));
    std::vector<bool> checked(3, false);
    checked[c.checked] = true;
    EXPECT_EQ(gMenu.checked, checked);
    EXPECT_EQ(TextOf(control), c.after);
    // PaintNow came before the click, so the area still to be painted stems from the click, even
    // where the menu was dismissed.
    EXPECT_TRUE(GetUpdateRect(control, nullptr, FALSE)) << "asks to be repainted";
    DestroyWindow(control);
  }
}

TEST_F(MonitorControl, ClicksOutsideTheCornersWithoutTheAgentOrWithoutCornersOpenNothing) {
  struct Case {
    const char* corners;
    bool agent;
    int x, y;
  };
  for (const Case& c : {Case{"Yx", true, 92, 73},  // the middle of the screen
                        Case{"Yx", true, 41, 17},  // just right of the top-left box
                        Case{"Yx", true, 5, 5},    // the bezel
                        Case{"Yx", false, 20, 20}, Case{"", true, 20, 20}}) {
    SCOPED_TRACE(std::string(c.corners) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    gHostSettings.agentPresent = c.agent;
    HWND control = MakeControl(c.corners);
    test::PaintNow(control);
    // Should a menu open after all, the plan of 0 presses dismisses it with Escape.
    EXPECT_FALSE(ClickWith(control, c.x, c.y, 0));
    // "Yx" staying "Yx" shows that the text is normalised only when a menu opens.
    EXPECT_EQ(TextOf(control), c.corners) << "left as it was";
    DestroyWindow(control);
  }
}

// Every paint composes in memory device contexts and every click builds a menu: none may be
// left behind, over a control's whole life.
TEST_F(MonitorControl, PaintsAndMenusLeaveNoObjectBehind) {
  gHostSettings.agentPresent = 1;
  // The shared picture stays loaded, and the system keeps what its first menu and the desktop
  // brush need for the process.
  HWND warmUp = MakeControl("YN-Y");
  test::PaintNow(warmUp);
  ClickWith(warmUp, 20, 20, 1);
  DestroyWindow(warmUp);
  // Taken with no control alive, as is the count at the end, so the two compare like with like.
  const test::HandleCensus before = test::TakeHandleCensus();
  HWND control = MakeControl("YN-Y");
  const DWORD start = GetTickCount();
  constexpr int kPaints = 200;
  for (int i = 0; i < kPaints; ++i) test::PaintNow(control);
  // Printed for information; no time limit is checked.
  std::printf("%.2f ms a paint of 184 x 170\n", double(GetTickCount() - start) / kPaints);
  // The plans run 0, 1, 2, 3 and round again, covering a dismissal and each of the three choices.
  for (int i = 0; i < 10; ++i) ClickWith(control, 20, 20, i % 4);
  // Without the agent the tiles are checkered, so these paints cover that way of drawing too.
  gHostSettings.agentPresent = 0;
  for (int i = 0; i < 20; ++i) test::PaintNow(control);
  DestroyWindow(control);
  EXPECT_EQ(test::TakeHandleCensus(), before);
}

TEST_F(MonitorControl, ThePictureIsLoadedOnceAndDeletedWithTheControl) {
  HWND control = MakeControl("");
  // Creating the control must not load the picture; the geometry query below is its first use.
  EXPECT_EQ(HeldMonitorPicture(control), nullptr) << "not before it is needed";
  RECT ignored;
  SendMessageA(control, kMonitorGeometryQuery, 0, reinterpret_cast<LPARAM>(&ignored));
  const HBITMAP loaded = HeldMonitorPicture(control);
  ASSERT_NE(loaded, nullptr) << "the query loads it";
  BITMAP size{};
  GetObjectA(loaded, sizeof size, &size);
  EXPECT_EQ(size.bmWidth, 392);
  EXPECT_EQ(size.bmHeight, 170);
  test::PaintNow(control);
  test::PaintNow(control);
  EXPECT_EQ(HeldMonitorPicture(control), loaded) << "loaded once";
  DestroyWindow(control);
  EXPECT_EQ(GetObjectType(loaded), 0u) << "deleted with its control";
}

}  // namespace
}  // namespace quill
