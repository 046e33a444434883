// Expanding dialogs: pages measured from their templates, the dialog growing
// with them and kept on the screen, pin and centre states, keys inside a
// page, and the place where the last dialog was closed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "PageReaders.h"
#include "afx/ui/driver.h"
#include "draw2d/CairoBackend.h"
#include "corebase/ToolTipCtrlSub.h"
#include "corebase/VexaroVarsMgr.h"
#include "corebase/WndUtil.h"
#include "netframework/ExpandingDialog.h"

namespace {

// Opens modal dialogs, plays scripted input into them and compares pixel rectangles and stored
// settings with values worked out by hand. TestDialog carries three roll buttons, and a test
// attaches a TestPage to some of them before DoModal. The script is queued on a CScriptedDriver
// first and runs inside DoModal, so geometry is measured in Do steps while the windows exist;
// where Remaining is checked afterwards, it shows that no step was left over. The fixture puts the
// settings shared between dialogs into a known state and restores them.
enum : UINT {
  IDD_TEST = 31001,
  IDD_SMALL = 31002,
  IDD_MEDIUM = 31003,
  IDD_TALL = 31004,
  IDC_ROLL_A = 31010,
  IDC_ROLL_B = 31011,
  IDC_ROLL_C = 31012,
  IDC_EDIT_ONE = 31020,
  IDC_EDIT_LINES = 31021,
  IDC_EDIT_LAST = 31022,
};

// A page of the given height in dialog units, with a single-line, a
// multi-line and another single-line edit.
class TestPage : public CRollDlg {
 public:
  // The edits keep their places whatever cy is, the last one ending at 67 units. The test that
  // types into them therefore uses a page 100 units high.
  TestPage(UINT id, int cy) : CRollDlg(id) {
    CDialogTemplate t(id, L"", 200, cy, WS_CHILD);
    t.EditText(IDC_EDIT_ONE, CRect(5, 5, 100, 17), WS_TABSTOP)
        .EditText(IDC_EDIT_LINES, CRect(5, 20, 100, 50), WS_TABSTOP | ES_MULTILINE)
        .EditText(IDC_EDIT_LAST, CRect(5, 55, 100, 67), WS_TABSTOP);
    SetTemplate(t);
  }
  BOOL OnInitDialog() override { return InitPage(0); }
};

// Three roll buttons one under the other, then OK and Cancel.
class TestDialog : public CExpandingDialog {
 public:
  explicit TestDialog(int placement, CPoint at = CPoint(0, 0)) : CExpandingDialog(IDD_TEST, nullptr, placement) {
    CDialogTemplate t(IDD_TEST, L"Aufklappen", 220, 110);
    // The offset is in dialog units and has to be applied before SetTemplate takes the template.
    t.rect.OffsetRect(at);
    t.PushButton(IDC_PIN, L"", CRect(5, 3, 15, 13), BS_OWNERDRAW)
        .PushButton(IDC_CENTER, L"", CRect(17, 3, 27, 13), BS_OWNERDRAW)
        .PushButton(IDC_ROLL_A, L"Erste", CRect(5, 16, 215, 30), BS_OWNERDRAW)
        .PushButton(IDC_ROLL_B, L"Zweite", CRect(5, 32, 215, 46), BS_OWNERDRAW)
        .PushButton(IDC_ROLL_C, L"Dritte", CRect(5, 48, 215, 62), BS_OWNERDRAW)
        .DefPushButton(IDOK, L"OK", CRect(110, 90, 160, 104))
        .PushButton(IDCANCEL, L"Abbrechen", CRect(165, 90, 215, 104));
    SetTemplate(t);
  }
  BOOL OnInitDialog() override { return InitDialog(0); }
  // The three buttons are members, so they exist before their windows do and can take pages before
  // DoModal. The exchange then ties them to the controls of the template.
  void DoDataExchange(CDataExchange* pDX) override {
    CExpandingDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ROLL_A, a);
    DDX_Control(pDX, IDC_ROLL_B, b);
    DDX_Control(pDX, IDC_ROLL_C, c);
  }
  CRollDlgButton a, b, c;
};

// The result is in screen co-ordinates. An id of 0 means the window itself; any other id must name
// an existing child of w.
CRect WindowRect(CWnd& w, UINT id = 0) {
  CRect r;
  (id ? w.GetDlgItem(id) : &w)->GetWindowRect(&r);
  return r;
}

// Keeps the pin and centre variables, the DPI factor and the closing place.
class ExpandingDialogTest : public ::testing::Test {
 protected:
  // The old values are read before the variables are removed, so that a test starts from the
  // defaults and not from what a user or another test left. The factor 1.0 matters because the
  // expected pixel heights are worked out for it.
  void SetUp() override {
    m_hadPin = CVexaroVarsMgr::get(L"EXDIALOG_PIN", m_pin, 0);
    m_hadCenter = CVexaroVarsMgr::get(L"EXDIALOG_CENTER", m_center, 0);
    CVexaroVarsMgr::remove(L"EXDIALOG_PIN");
    CVexaroVarsMgr::remove(L"EXDIALOG_CENTER");
    m_dpi = WndUtil::GetDPIMult();
    WndUtil::SetDPIMult(1.0);
    m_place = CExpandingDialog::GetLastClosingPlace();
    // With this rectangle in place, the first dialog of the placement test opens at its template
    // position.
    CExpandingDialog::SetLastClosingPlace(CRect(-1, -1, -1, -1));
  }
  // Both variables are removed first and set again only if they existed, so a variable that was
  // absent before the test is absent after it as well.
  void TearDown() override {
    CVexaroVarsMgr::remove(L"EXDIALOG_PIN");
    CVexaroVarsMgr::remove(L"EXDIALOG_CENTER");
    if (m_hadPin) CVexaroVarsMgr::set(L"EXDIALOG_PIN", m_pin, 0);
    if (m_hadCenter) CVexaroVarsMgr::set(L"EXDIALOG_CENTER", m_center, 0);
    WndUtil::SetDPIMult(m_dpi);
    CExpandingDialog::SetLastClosingPlace(m_place);
  }

 private:
  // These flags tell a variable that was missing from one that held 0.
  bool m_hadPin = false, m_hadCenter = false;
  int m_pin = 0, m_center = 0;
  double m_dpi = 1.0;
  CRect m_place;
};

// Page heights by hand: cy dialog units * 3/2 pixels, * 0.92 truncated
// below a DPI factor of 1.5, less the header (a 14-unit button: 21 pixels).
TEST_F(ExpandingDialogTest, PagesGrowTheDialogAndTooTallPagesCloseTheOthers) {
  const struct Case {
    int pin;
    int secondHeight;  // dialog units of the page on the second button
    bool firstStaysOpen;
    int secondPagePixels;
  } cases[] = {
      {1, 100, true, 117},    // 150 * 0.92 = 138, - 21
      {0, 100, false, 117},   // pin 0: opening one page closes the other
      {1, 800, false, 1083},  // 1200 * 0.92 = 1104, - 21: taller than the 1080-pixel screen
      {0, 800, false, 1083},
  };
  for (const Case& c : cases) {
    // The pin is stored before the dialog is constructed, because GetPin is compared even before
    // DoModal.
    CVexaroVarsMgr::set(L"EXDIALOG_PIN", c.pin, 0);
    TestDialog dlg(2);
    ASSERT_TRUE(dlg.a.AttachPage(new TestPage(IDD_SMALL, 100)));
    ASSERT_TRUE(dlg.b.AttachPage(new TestPage(c.secondHeight == 100 ? IDD_MEDIUM : IDD_TALL, c.secondHeight)));
    EXPECT_EQ(dlg.GetPin(), c.pin);
    CScriptedDriver user;
    // The scope must be open when DoModal runs, as the modal loop gets its input from this script.
    CUserInteractionDriverScope scope(user);
    // Both are filled by the first Do step and serve the later steps as the base for measuring
    // growth. The steps hold references to them, so they must outlive DoModal.
    CRect closed, okClosed;
    user.ExpectDialog(IDD_TEST)
        .Do([&](CWnd& w) {
          closed = WindowRect(w);
          okClosed = WindowRect(w, IDOK);
        })
        .Press(IDC_ROLL_A)
        .Do([&](CWnd& w) {
          EXPECT_TRUE(dlg.a.IsOpen());
          EXPECT_EQ(WindowRect(w).Height(), closed.Height() + 117);
          EXPECT_EQ(WindowRect(w, IDOK).top, okClosed.top + 117);
          // The open button covers its 21-pixel header and 116 pixels beside the page, 137 in all.
          // That is one pixel less than header and page together, which make 138.
          EXPECT_EQ(WindowRect(w, IDC_ROLL_A).Height(), 21 + 116);
          ASSERT_NE(dlg.a.GetPage()->m_hWnd, nullptr);
          EXPECT_TRUE(dlg.a.GetPage()->IsWindowVisible());
        })
        .Press(IDC_ROLL_B)
        .Do([&](CWnd& w) {
          // A pinned first page survives a second one of 100 units, but not one of 800 units: the
          // height of the screen overrules the pin.
          EXPECT_EQ(dlg.a.IsOpen(), c.firstStaysOpen) << c.pin << " " << c.secondHeight;
          EXPECT_TRUE(dlg.b.IsOpen());
          EXPECT_EQ(dlg.b.GetPageHeight(), c.secondPagePixels);
          const int expected = closed.Height() + c.secondPagePixels + (c.firstStaysOpen ? 117 : 0);
          EXPECT_EQ(WindowRect(w).Height(), expected);
          // With the 1083-pixel page the dialog is itself taller than the screen, so its bottom
          // edge cannot be held to 1080.
          if (expected < 1080) {
            EXPECT_LE(WindowRect(w).bottom, 1080);  // moved up to stay on the screen
          }
          // Closing a page destroys its window but keeps the page object attached, so GetPage can
          // still be used here while m_hWnd is null.
          EXPECT_EQ(dlg.a.GetPage()->m_hWnd == nullptr, !c.firstStaysOpen);
        })
        .Press(IDC_ROLL_B)
        .Do([&](CWnd& w) {
          EXPECT_FALSE(dlg.b.IsOpen());
          // Closing the second page does not bring back a first page that it had pushed out: the
          // dialog then returns to its closed height.
          EXPECT_EQ(WindowRect(w).Height(), closed.Height() + (c.firstStaysOpen ? 117 : 0));
        })
        .Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(user.Remaining(), 0u);
  }
}

TEST_F(ExpandingDialogTest, OpenButtonsRefuseAPageAndAButtonWithoutPageNeverOpens) {
  TestDialog dlg(2);
  // The pointer is kept to prove later that the refused page has not replaced this one.
  auto* first = new TestPage(IDD_SMALL, 100);
  ASSERT_TRUE(dlg.a.AttachPage(first));
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  CRect closed;
  user.ExpectDialog(IDD_TEST)
      .Do([&](CWnd& w) { closed = WindowRect(w); })
      .Press(IDC_ROLL_A)
      .Do([&](CWnd&) {
        auto* other = new TestPage(IDD_MEDIUM, 50);
        EXPECT_FALSE(dlg.a.AttachPage(other));
        // A refused page still belongs to the caller, so it is deleted here; attached pages are
        // not deleted by the tests.
        delete other;
        EXPECT_EQ(dlg.a.GetPage(), first);
      })
      .Press(IDC_ROLL_C)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(dlg.c.IsOpen());
        // The 117 pixels come from the page on the first button, which stays open; the button
        // without a page adds nothing.
        EXPECT_EQ(WindowRect(w).Height(), closed.Height() + 117);
      })
      .Act(IDC_ROLL_C, CUserAction{})  // a second click changes nothing either
      .Do([&](CWnd&) { EXPECT_FALSE(dlg.c.IsOpen()); })
      .Press(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(user.Remaining(), 0u);
}

TEST_F(ExpandingDialogTest, ReturnMovesOnButInsertsALineInAMultiLineEdit) {
  TestDialog dlg(2);
  ASSERT_TRUE(dlg.a.AttachPage(new TestPage(IDD_SMALL, 100)));
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  auto focusIs = [](UINT id) {
    // The id is captured by value because the returned step runs inside DoModal, long after this
    // call has ended.
    return [id](CWnd&) {
      // No window may have the focus, so the pointer is tested before its control id is read.
      CWnd* f = CWnd::GetFocus();
      EXPECT_TRUE(f && f->GetDlgCtrlID() == int(id)) << id;
    };
  };
  user.ExpectDialog(IDD_TEST)
      .Press(IDC_ROLL_A)
      .KeyTo(IDC_EDIT_ONE, VK_RETURN)
      .Do(focusIs(IDC_EDIT_LINES))
      .Type(IDC_EDIT_LINES, L"erste")
      .KeyTo(IDC_EDIT_LINES, VK_RETURN)
      .Type(IDC_EDIT_LINES, L"zweite")
      .Do(focusIs(IDC_EDIT_LINES))
      .Do([&](CWnd& w) {
        CString text;
        // The edits are children of the page, so they are looked up there and not in the dialog.
        dlg.a.GetPage()->GetDlgItem(IDC_EDIT_LINES)->GetWindowText(text);
        // The Return key put a line break between the two typed words, and the focus stayed in the
        // edit.
        EXPECT_EQ(text, L"erste\r\nzweite");
        EXPECT_TRUE(w.IsWindowVisible());  // Return in the edits did not end the dialog
      })
      .Type(IDC_EDIT_LAST, L"x")
      .KeyTo(IDC_EDIT_LAST, VK_ESCAPE)  // takes the typing back, the dialog stays
      .Do([&](CWnd&) {
        CString text;
        dlg.a.GetPage()->GetDlgItem(IDC_EDIT_LAST)->GetWindowText(text);
        // The edit was empty before the "x", so taking the typing back leaves an empty text. Had
        // Escape reached the dialog as Cancel, DoModal would not return IDOK below.
        EXPECT_EQ(text, L"");
      })
      .Press(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(user.Remaining(), 0u);
}

TEST_F(ExpandingDialogTest, TheFirstDialogStaysAtItsTemplatePlaceAndTheClosingPlaceIsReused) {
  CRect first;
  {
    TestDialog dlg(0, CPoint(40, 60));  // 40, 60 dialog units: 60, 90 pixels
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.ExpectDialog(IDD_TEST)
        .Do([&](CWnd& w) {
          EXPECT_EQ(WindowRect(w).TopLeft(), CPoint(60, 90));
          // The move makes the closing place differ from the template place at 60, 90; otherwise
          // the cases below could not tell reuse from the default. SWP_NOSIZE makes the two zeros
          // for the size count for nothing.
          w.SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
          first = WindowRect(w);
        })
        .Press(IDCANCEL);
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  }
  // Leaving with Cancel records the place too, and it is the place after the move.
  EXPECT_EQ(CExpandingDialog::GetLastClosingPlace(), first);
  // Placement 0 reopens where the last dialog closed, while placement 2 ignores that place and
  // keeps to the template.
  const struct {
    int placement;
    CPoint at;
  } cases[] = {{0, CPoint(300, 200)}, {2, CPoint(60, 90)}};
  for (const auto& c : cases) {
    TestDialog dlg(c.placement, CPoint(40, 60));
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    user.ExpectDialog(IDD_TEST)
        .Do([&](CWnd& w) { EXPECT_EQ(WindowRect(w).TopLeft(), c.at) << c.placement; })
        .Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Closing a dialog records a place again, so the starting point is set back for the next case.
    CExpandingDialog::SetLastClosingPlace(first);
  }
}

TEST_F(ExpandingDialogTest, PinAndCentreClicksAreStoredAndCentringFollowsThePages) {
  CVexaroVarsMgr::set(L"EXDIALOG_CENTER", 1, 0);
  TestDialog dlg(2, CPoint(10, 10));
  ASSERT_TRUE(dlg.a.AttachPage(new TestPage(IDD_SMALL, 100)));
  // SetUp removed the pin variable, so this value does not come from the store.
  EXPECT_EQ(dlg.GetPin(), 1);  // the default
  EXPECT_EQ(dlg.GetCenter(), 1);
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  user.ExpectDialog(IDD_TEST)
      .Do([&](CWnd& w) {
        ASSERT_NE(dlg.GetToolTips(), nullptr);
        EXPECT_TRUE(dlg.GetToolTips()->IsActive());
        CRect tool;
        EXPECT_TRUE(dlg.GetToolTips()->GetToolRect(w.GetDlgItem(CExpandingDialog::IDC_PIN), tool));
        EXPECT_TRUE(dlg.GetToolTips()->GetToolRect(w.GetDlgItem(CExpandingDialog::IDC_CENTER), tool));
      })
      .Press(IDC_ROLL_A)
      .Do([&](CWnd& w) {
        const CRect r = WindowRect(w);
        // Both halves are whole-number divisions: a dialog 301 pixels high would start at 540 -
        // 150 = 390.
        EXPECT_EQ(r.top, 1080 / 2 - r.Height() / 2);  // centred vertically after growing
      })
      .Press(CExpandingDialog::IDC_PIN)
      .Press(CExpandingDialog::IDC_CENTER)
      .Do([&](CWnd&) { AfxPumpWaitingMessages(); })
      .Press(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Neither setting is ever stored as -1 here, so a failed read cannot pass for the expected 0.
  int pin = -1, centre = -1;
  EXPECT_TRUE(CVexaroVarsMgr::get(L"EXDIALOG_PIN", pin, 0));
  EXPECT_TRUE(CVexaroVarsMgr::get(L"EXDIALOG_CENTER", centre, 0));
  EXPECT_EQ(pin, 0);
  EXPECT_EQ(centre, 0);
  // The click changes the dialog object as well as the stored variable: its pin was 1 before.
  EXPECT_EQ(dlg.GetPin(), 0);
}

// The picture of the dialog read back by PIL: the open button's arrow points
// up and its frame runs down beside the page, the closed one's points down;
// the pin (on by default) is filled with the on colour, the centre (off)
// with the button face, each around its bitmap.
TEST_F(ExpandingDialogTest, ButtonsDrawTheirStatesIntoThePicture) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-pil";
  draw2d::InstallBackend();
  std::string tmpl = (std::filesystem::temp_directory_path() / "exdlgXXXXXX").string();
  // mkdtemp writes the unique name over the six X characters in place, so it needs the string's
  // own writable buffer.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::string png = tmpl + "/dialog.png";
  TestDialog dlg(2, CPoint(10, 10));
  ASSERT_TRUE(dlg.a.AttachPage(new TestPage(IDD_SMALL, 100)));
  ASSERT_TRUE(dlg.b.AttachPage(new TestPage(IDD_MEDIUM, 60)));
  std::ostringstream regions;  // name left top right bottom, picture co-ordinates
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  user.ExpectDialog(IDD_TEST)
      .Press(IDC_ROLL_A)
      .Do([&](CWnd& w) {
        const CRect window = WindowRect(w);
        const std::pair<const char*, UINT> buttons[] = {{"a", IDC_ROLL_A},
                                                        {"b", IDC_ROLL_B},
                                                        {"pin", CExpandingDialog::IDC_PIN},
                                                        {"centre", CExpandingDialog::IDC_CENTER}};
        for (auto [name, id] : buttons) {
          CRect r = WindowRect(w, id);
          // The picture begins at the window's top left corner, so the screen position of the
          // window is taken off.
          r.OffsetRect(-window.left, -window.top);
          regions << name << ' ' << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
        }
        CString why;
        // The picture has to be taken in this step, while the first page is open and the second is
        // closed.
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
      })
      .Press(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const int header = dlg.a.GetHeaderHeight();
  // The Python program below uses this height to separate the arrow rows from the page area, since
  // the rectangle of an open button covers both.
  ASSERT_EQ(header, 21);  // a 14-unit button
  // Per button: the black pixels per row at the right end of its header
  // (the arrow box), the colour of its left column below the header, and
  // the colours counted in the on/off buttons.
  std::ostringstream program;
  // The arrow function counts black pixels in the last 20 columns of the header and drops rows
  // without one. Counts growing from 1 to 7 therefore mean a tip at the top, an arrow pointing up.
  // The frame colour is read in the left column 20 pixels below the header.
  program
      << "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
      << "regions = {}\nfor line in sys.argv[2].strip().split('\\n'):\n"
      << "    n, *v = line.split(); regions[n] = list(map(int, v))\n"
      << "def arrow(n):\n    l, t, r, b = regions[n]\n"
      << "    rows = [sum(im.getpixel((x, y)) == (0, 0, 0) for x in range(r - 20, r)) for y in range(t, t + " << header
      << ")]\n    return [c for c in rows if c]\n"
      << "def has(n, c):\n    l, t, r, b = regions[n]\n"
      << "    return any(im.getpixel((x, y)) == c for x in range(l, r) for y in range(t, b))\n"
      << "l, t, r, b = regions['a']\n"
      << "print('a', arrow('a'), im.getpixel((l, t + " << header << " + 20)))\n"
      << "print('b', arrow('b'))\n"
      << "print('pin', has('pin', (170, 170, 255)), has('pin', (0, 0, 0)))\n"
      << "print('centre', has('centre', (170, 170, 255)), has('centre', (240, 240, 240)), has('centre', (0, 0, 0)))\n";
  std::string out;
  // Error output is merged into the result, so a Python failure shows its message in the
  // assertion.
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + " -c " + pagereaders::quote(program.str()) + " " +
                                   pagereaders::quote(png) + " " + pagereaders::quote(regions.str()) + " 2>&1",
                               out))
      << out;
  // The pin contains the on colour and black; the centre button lacks the on colour but contains
  // the face colour and black.
  EXPECT_EQ(out,
            "a [1, 3, 5, 7] (105, 105, 105)\n"
            "b [7, 5, 3, 1]\n"
            "pin True True\n"
            "centre False True True\n");
  std::filesystem::remove_all(tmpl);
}

}  // namespace
