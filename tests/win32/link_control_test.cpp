// Links in a real dialog under Wine: subclassing once, the shared brush and underlined font and
// their end with the dialog, the colours of links and of other texts, the hand cursor, and a
// click that opens its target.
#include "win32/link_control.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "handle_census.h"
#include "message_pump.h"
#include "support/temp_folder.h"
#include "pixel_readback.h"

namespace quill {
namespace {

constexpr int kFirstLink = 201;
constexpr int kSecondLink = 202;
// This control is never made a link, so it shows how an ordinary static text behaves in the same
// dialog.
constexpr int kPlainText = 203;

// An in-memory dialog template with a font and three static texts side by side.
class DialogTemplate {
 public:
  // The words must follow the DLGTEMPLATE layout exactly: style, extended style, item count,
  // rectangle, menu, class, title, font, then the items. The system reads them in sequence, so a
  // missing or extra word shifts everything after it.
  DialogTemplate() {
    Dword(WS_POPUP | WS_CAPTION | DS_SETFONT | WS_VISIBLE);
    Dword(0);
    // Must equal the number of Item calls below.
    words_.push_back(3);  // items
    Rect(0, 0, 240, 60);
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the dialog class
    Text("Links");
    // The point size and the face name are read only because DS_SETFONT is in the style.
    words_.push_back(8);
    Text("MS Sans Serif");
    Item(kFirstLink, 5, 5, 70, 10, "first");
    Item(kSecondLink, 80, 5, 70, 10, "second");
    Item(kPlainText, 155, 5, 70, 10, "plain text");
  }
  // Points into the vector, so it holds only while this object lives and no more words are added.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  // The low word goes first, as a DWORD lies in memory on Windows.
  void Dword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void Rect(short x, short y, short cx, short cy) {
    for (short v : {x, y, cx, cy}) words_.push_back(static_cast<WORD>(v));
  }
  // Widens char by char, which gives correct UTF-16 for ASCII text only.
  void Text(const char* text) {
    while (*text) words_.push_back(static_cast<WORD>(*text++));
    words_.push_back(0);
  }
  void Item(WORD id, short x, short y, short cx, short cy, const char* text) {
    // An odd count of words means the next item would start two bytes off. Here the second item
    // ends at 69 words, so one zero word is added and the third starts at word 70.
    if (words_.size() % 2) words_.push_back(0);  // items start on a DWORD boundary
    Dword(WS_CHILD | WS_VISIBLE | SS_LEFT);
    Dword(0);
    Rect(x, y, cx, cy);
    words_.push_back(id);
    // Says that a predefined class number follows instead of a class name.
    words_.push_back(0xFFFF);
    words_.push_back(0x0082);  // static
    Text(text);
    words_.push_back(0);  // no creation data
  }
  std::vector<WORD> words_;
};

// TRUE for WM_INITDIALOG lets the system set the focus; FALSE for the rest leaves the message to
// the default dialog handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG;
}

// Returns a copy, so the handles in it can still be checked after the window and its block are
// gone. A window without the property gives a zeroed record.
template <typename Record>
Record ReadProperty(HWND window, const char* property) {
  Record record{};
  HGLOBAL block = GetPropA(window, property);
  if (const auto* locked = static_cast<const Record*>(GlobalLock(block))) {
    record = *locked;
    GlobalUnlock(block);
  }
  return record;
}

WNDPROC ProcedureOf(HWND window) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
}

std::string TextOf(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// What the dialog tells a static text to draw with.
struct TextColours {
  HBRUSH brush;
  COLORREF text;
  COLORREF background;
  HFONT font;
};

// Each test gets a fresh visible dialog in which no control is a link yet.
class Links : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_ = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), template_.Get(), nullptr,
                                         PlainDialogProc, 0);
    ASSERT_NE(dialog_, nullptr);
  }
  void TearDown() override {
    // A test may have destroyed the dialog itself.
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
  }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }

  // Plays the part of a static control about to paint: it prepares a DC, sends the dialog
  // WM_CTLCOLORSTATIC and then reads back what the dialog left in that DC.
  TextColours ColoursFor(int id) {
    HWND control = Item(id);
    HDC dc = GetDC(control);
    // The control's own font goes in first, so a different font afterwards must have been selected
    // by the dialog.
    HGDIOBJ before =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    TextColours colours{};
    colours.brush = reinterpret_cast<HBRUSH>(SendMessageA(dialog_, WM_CTLCOLORSTATIC,
                                                          reinterpret_cast<WPARAM>(dc),
                                                          reinterpret_cast<LPARAM>(control)));
    colours.text = GetTextColor(dc);
    colours.background = GetBkColor(dc);
    colours.font = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    // Taken out again before the release, since a font that is still selected into a DC cannot be
    // deleted properly.
    SelectObject(dc, before);
    ReleaseDC(control, dc);
    return colours;
  }

  // Pixels of the painted control in the link colour.
  int BluePixels(int id) {
    test::PaintNow(Item(id));
    return test::WindowPixels(Item(id)).Count(kLinkTextColour);
  }

  DialogTemplate template_;
  HWND dialog_ = nullptr;
};

TEST_F(Links, MakingTheSameControlALinkTwiceSubclassesItOnce) {
  // Both procedures are noted before the first MakeLink, which replaces them.
  const WNDPROC staticProc = ProcedureOf(Item(kFirstLink));
  const WNDPROC dialogProc = ProcedureOf(dialog_);
  MakeLink(dialog_, kFirstLink, "Z:\\first");
  MakeLink(dialog_, kFirstLink, "Z:\\again");
  EXPECT_EQ(ProcedureOf(Item(kFirstLink)), LinkProc);
  EXPECT_EQ(ProcedureOf(dialog_), LinkDialogProc);
  const auto link = ReadProperty<LinkRecord>(Item(kFirstLink), kLinkProperty);
  // Had the second call subclassed again, LinkProc would be stored here as its own predecessor.
  EXPECT_EQ(link.previousProc, staticProc);
  ASSERT_NE(link.target, nullptr);
  EXPECT_STREQ(link.target, "Z:\\again");
  EXPECT_EQ(TextOf(Item(kFirstLink)), "Z:\\again");
  EXPECT_EQ(ReadProperty<LinkDialogRecord>(dialog_, kLinkDialogProperty).previousProc, dialogProc);
  MakeLink(dialog_, 299, "no such control");  // nothing happens
}

TEST_F(Links, LinksShareOneBrushAndOneUnderlinedFontAndOtherTextsKeepTheirColours) {
  MakeLink(dialog_, kFirstLink, "one");
  MakeLink(dialog_, kSecondLink, "two");
  // Taken before either link is asked for its colours, so the comparison further down shows that
  // this leaves nothing behind for the plain text.
  const TextColours plainBefore = ColoursFor(kPlainText);
  const TextColours first = ColoursFor(kFirstLink);
  const TextColours second = ColoursFor(kSecondLink);
  const auto shared = ReadProperty<LinkDialogRecord>(dialog_, kLinkDialogProperty);

  // Both links are held against the one record on the dialog, which proves that they share the
  // brush and the font.
  for (const TextColours& link : {first, second}) {
    EXPECT_EQ(link.brush, shared.brush);
    EXPECT_EQ(link.font, shared.font);
    EXPECT_EQ(link.text, kLinkTextColour);
    EXPECT_EQ(link.background, GetSysColor(COLOR_BTNFACE));
  }
  LOGFONTA underlined{};
  ASSERT_EQ(GetObjectA(shared.font, sizeof underlined, &underlined), sizeof underlined);
  // The same face and height as the dialog's font, as the system really chose it.
  HDC dc = GetDC(dialog_);
  // The system may put another font in place of the one the template names, so face and height are
  // read from a DC with the dialog's font selected.
  HGDIOBJ before =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog_, WM_GETFONT, 0, 0)));
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof face, face);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, before);
  ReleaseDC(dialog_, dc);
  EXPECT_TRUE(underlined.lfUnderline);
  EXPECT_STREQ(underlined.lfFaceName, face);
  // A positive lfHeight is the cell height, which is why it compares with tmHeight as it stands.
  EXPECT_EQ(underlined.lfHeight, metrics.tmHeight);
  EXPECT_EQ(GetObjectType(shared.brush), static_cast<DWORD>(OBJ_BRUSH));

  const TextColours plain = ColoursFor(kPlainText);
  EXPECT_NE(plain.brush, shared.brush);
  EXPECT_NE(plain.text, kLinkTextColour);
  EXPECT_EQ(plain.text, plainBefore.text);
  EXPECT_EQ(plain.brush, plainBefore.brush);
  EXPECT_NE(plain.font, shared.font);

  // How many pixels a text covers depends on the font, so only a low minimum is asked for.
  EXPECT_GT(BluePixels(kFirstLink), 5) << "drawn in blue";
  EXPECT_GT(BluePixels(kSecondLink), 5);
  EXPECT_EQ(BluePixels(kPlainText), 0);
}

TEST_F(Links, TheBrushTheFontAndTheRecordsGoWithTheDialog) {
  MakeLink(dialog_, kFirstLink, "one");
  MakeLink(dialog_, kSecondLink, "two");
  ColoursFor(kFirstLink);
  ColoursFor(kSecondLink);
  const auto shared = ReadProperty<LinkDialogRecord>(dialog_, kLinkDialogProperty);
  // Collected while the windows exist, because their properties cannot be asked for afterwards.
  const HGLOBAL blocks[] = {GetPropA(dialog_, kLinkDialogProperty),
                            GetPropA(Item(kFirstLink), kLinkProperty),
                            GetPropA(Item(kSecondLink), kLinkProperty)};
  const HFONT dialogFont = reinterpret_cast<HFONT>(SendMessageA(dialog_, WM_GETFONT, 0, 0));
  ASSERT_NE(shared.font, nullptr);
  ASSERT_NE(dialogFont, nullptr);

  DestroyWindow(dialog_);
  // GetObjectType gives 0 for a handle that no longer names an object.
  EXPECT_EQ(GetObjectType(shared.brush), 0u);
  EXPECT_EQ(GetObjectType(shared.font), 0u);
  // The dialog's own procedure still saw its last messages and freed the template's font.
  EXPECT_EQ(GetObjectType(dialogFont), 0u);
  for (HGLOBAL block : blocks) EXPECT_EQ(GlobalSize(block), 0u) << "freed";
}

TEST_F(Links, DialogsWithLinksComeAndGoWithoutLeavingAnObject) {
  // The fixture's dialog goes first, so that both counts are taken with no dialog open.
  DestroyWindow(dialog_);
  const test::HandleCensus before = test::TakeHandleCensus();
  for (int i = 0; i < 10; ++i) {
    SetUp();
    MakeLink(dialog_, kFirstLink, "one");
    MakeLink(dialog_, kSecondLink, "two");
    // Replacing a target is part of each round, so an old one left behind would count as well.
    MakeLink(dialog_, kFirstLink, "one again");
    BluePixels(kFirstLink);
    BluePixels(kSecondLink);
    DestroyWindow(dialog_);
  }
  EXPECT_EQ(test::TakeHandleCensus(), before);
}

TEST_F(Links, ALinkTakesTheMouseAndShowsTheHand) {
  MakeLink(dialog_, kFirstLink, "one");
  HWND link = Item(kFirstLink);
  // A link claims the mouse as its own client area; the plain text at the end answers
  // HTTRANSPARENT, which passes the mouse on to the window beneath.
  EXPECT_EQ(SendMessageA(link, WM_NCHITTEST, 0, 0), HTCLIENT);
  EXPECT_EQ(SendMessageA(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            TRUE);
  // System cursors are shared, so loading the hand again gives the same handle to compare with.
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
  EXPECT_EQ(SendMessageA(Item(kPlainText), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

// The target is a batch file that leaves a mark when the system opens it.
TEST_F(Links, AClickOpensTheTarget) {
  test::TempFolder folder;
  const std::filesystem::path mark = folder.Path() / "opened.txt";
  // The mark's path is quoted in the batch file, and the file's own name has a space in it, so the
  // target must be opened as one whole path.
  const std::string target =
      folder.AddFile("open me.bat", "@echo opened> \"" + mark.string() + "\"\r\n");
  MakeLink(dialog_, kFirstLink, target.c_str());
  // The text now differs from the target, so the click has to use the stored target and not what
  // the control shows.
  SetWindowTextA(Item(kFirstLink), "Open me");
  // Posted messages wait in the queue until PumpUntil runs the message loop.
  PostMessageA(Item(kFirstLink), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageA(Item(kFirstLink), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  EXPECT_TRUE(test::PumpUntil([&] { return std::filesystem::exists(mark); }, 15000))
      << target << " was not opened";
  test::PumpFor(300);  // let the batch file end before its folder goes
}

}  // namespace
}  // namespace quill
