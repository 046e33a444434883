// Part and row windows: the stack's heights, spacing and insets, the
// scrolling threshold, wheel, drag and scroll bar with their clamp, the
// hand cursor, position reports, click callbacks, help ids and rows' width
// shares.
#include <gtest/gtest.h>

#include <vector>

#include "DeskUi/DesktopDesign.h"
#include "DeskUi/DesktopPartWnd.h"
#include "afx/ui/helpid.h"
#include "afx/ui/mouse.h"
#include "corebase/DesktopButton.h"
#include "corebase/NewMenu.h"
#include "corebase/WndUtil.h"

namespace {

using namespace Design;

// The host of the part window: notes the position reports and any wheel
// that got through to it.
class CHostWnd : public CWnd {
 public:
  std::vector<int> m_reports;
  int m_nWheels = 0;
  // Both messages still go on to CWnd after being noted, so watching them does not change how the
  // host answers. The position is read as a signed 16-bit value from the high word.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VSCROLL) m_reports.push_back(short(HIWORD(wParam)));
    if (message == WM_MOUSEWHEEL) ++m_nWheels;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A design current (simple by default), a host at 0, 0 and the part window
// 200 x 300 in it; the pointer, cursor and screen factor put back.
class PartWndTest : public testing::Test {
 protected:
  void SetUp() override {
    ::GetCursorPos(&m_savedPos);
    m_savedCursor = ::GetCursor();
    // A fatal failure here skips the test body, but TearDown still runs, so it has to cope with a
    // part that was never made.
    ASSERT_TRUE(m_host.CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600), nullptr, 0));
  }
  void TearDown() override {
    ::ReleaseCapture();
    // The part goes before the host, whose child its window is. Tests that delete the part
    // themselves must set m_part to null, or it would be deleted a second time here; deleting null
    // does nothing.
    delete m_part;
    m_host.DestroyWindow();
    CDesktopDesignManager::Release();
    // The screen factor, like the button and menu defaults below, outlives the fixture; a leftover
    // 1.25 would change the heights the next test expects.
    WndUtil::SetDPIMult(1.0);
    DesktopButton::ResetDefaults();
    CNewMenu::SetCustomColors(CLR_INVALID, CLR_INVALID, CLR_INVALID);
    ::SetCursorPos(m_savedPos.x, m_savedPos.y);
    ::SetCursor(m_savedCursor);
  }
  template <class D = CDesktopDesignSimple>
  void UseDesign(int scheme = 1) {
    auto* d = new D;
    // The scheme is set before Initialize, so the design is initialised with the scheme the test
    // asked for. The design is then left to the manager and let go through Release, never deleted
    // here.
    d->SetPropertyInt(eColorScheme, scheme);
    CDesktopDesignManager::GetInstance()->SetDesign(d);
    d->Initialize();
  }
  // Puts one control into the part, which is made on first use; after a test has deleted the part
  // and nulled m_part, the next Add starts a new one. The height 0 leaves the height to the design
  // and the text, any other value gives it. Call it before Show, which builds the windows from
  // these fields.
  CDesktopControl* Add(int type, const wchar_t* name, const wchar_t* text = L"", int height = 0) {
    if (!m_part) m_part = new CDesktopPart(DeskUi::ePartMiddle);
    CDesktopControl* c = nullptr;
    _PlacementInfo place;
    // A row needs an object of its own class, because it carries its own list of buttons; the
    // other types get an empty factory.
    auto factory =
        type == eCtrlRow ? CDesktopControls::Factory([] { return new CDesktopRow; }) : CDesktopControls::Factory();
    m_part->m_controls.Add(name, 1, place, factory, c);
    c->m_nType = type;
    c->m_strText = text;
    c->m_nHeight = height;
    return c;
  }
  // Gives the part its window and builds the controls with Refresh, so m_pWnd of the controls can
  // be looked at only after this call. The window lies at 0, 0 in a host at 0, 0, which lets the
  // tests use the same numbers for screen and window coordinates.
  CDesktopPartWnd* Show(int height = 300) {
    auto* w = new CDesktopPartWnd(m_part);
    // EXPECT rather than ASSERT, since the fatal form can only be used in functions that return
    // void.
    EXPECT_TRUE(w->Create(nullptr, L"DesktopPartWnd", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, height), &m_host,
                          DeskUi::NextControlId()));
    m_part->AttachWnd(w, TRUE);
    m_part->Refresh();
    return w;
  }
  // The window's rectangle in its parent's client coordinates. For a control of the part this
  // includes the scrolling; for a row's button it is relative to the row.
  static CRect InParent(CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    w->GetParent()->ScreenToClient(&r);
    return r;
  }
  CHostWnd m_host;
  CDesktopPart* m_part = nullptr;
  POINT m_savedPos{};
  HCURSOR m_savedCursor = nullptr;
};

// The default font of the simple design is 8 points: 8 * 96 / 72 = 10.67,
// 11 pixels a line.
constexpr int kLine = 11;

TEST_F(PartWndTest, ControlsStackWithSpacingExceptAroundSeparatorsAndTheirInsets) {
  UseDesign();  // control height 16, row height 24, spacing 2
  CDesktopControl* a = Add(eCtrlButton, L"A", L"Eins");
  CDesktopControl* b = Add(eCtrlButton, L"B", L"Zwei\nZeilen");
  CDesktopControl* s = Add(eCtrlSeparator, L"S");
  CDesktopControl* d = Add(eCtrlButton, L"D", L"Vier");
  CDesktopControl* l = Add(eCtrlLabel, L"L", L"x\ny\nz");
  CDesktopControl* r = Add(eCtrlRow, L"R");
  CDesktopPartWnd* w = Show();
  // Stops the test here if the line height differs, because the rectangles below are computed from
  // kLine.
  ASSERT_EQ(CDesktopPartWnd::GetLineHeight(), kLine);
  struct Case {
    CDesktopControl* c;
    CRect expected;
  };
  // Going down the stack: A ends at 16, plus 2 is 18; B is 16 + 11 + 2 = 29 high and ends at 47;
  // the separator takes 11 and ends at 58; D ends at 74, plus 2 is 76; the label is 3 * 13 = 39
  // high and ends at 115, plus 2 is 117; the row's 24 end at 141.
  const Case cases[] = {
      {a, CRect(3, 0, 197, 16)},
      {b, CRect(3, 18, 197, 18 + 16 + kLine + 2)},   // one line break: + line height + 2
      {s, CRect(0, 47, 200, 47 + kLine)},            // no spacing before a separator
      {d, CRect(3, 58, 197, 74)},                    // nor after it
      {l, CRect(4, 76, 196, 76 + 3 * (kLine + 2))},  // three lines, labels inset by 4
      {r, CRect(3, 117, 197, 141)},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.c->m_pWnd);
    EXPECT_EQ(InParent(c.c->m_pWnd), c.expected) << CStringA(c.c->m_strName).GetString();
  }
  // The content ends at the bottom of the last control, with no spacing after it; 141 fits into
  // 300, so nothing scrolls.
  EXPECT_EQ(w->GetContentHeight(), 141);
  EXPECT_FALSE(w->m_bScrollable);
  // Hiding the only group of a control takes it out of the stack.
  b->m_arrGroups.RemoveAll();
  b->m_arrGroups.Add(7);
  m_part->ShowGroup(7, FALSE);
  EXPECT_FALSE(b->m_pWnd->GetStyle() & WS_VISIBLE);
  // The separator moves up from 47 to the bottom of A. Nothing is left of B, neither its 29 pixels
  // nor the spacing before it.
  EXPECT_EQ(InParent(s->m_pWnd).top, 16);
}

TEST_F(PartWndTest, ALabelsHeightFollowsDesignAndScreenFactor) {
  struct Case {
    bool complex;
    double factor;
    int given;
    int expected;
  };
  // The complex design and the factor 1.25 each add a flat 2 pixels: 39, 41, 41 and 43. The factor
  // does not multiply the height, as a given 20 becomes 22 and not 25.
  const Case cases[] = {
      {false, 1.0, 0, 3 * (kLine + 2)},
      {true, 1.0, 0, 3 * (kLine + 2) + 2},
      {false, 1.25, 0, 3 * (kLine + 2) + 2},
      {true, 1.25, 0, 3 * (kLine + 2) + 4},
      {false, 1.25, 20, 22},  // a given height grows too
  };
  for (const Case& c : cases) {
    // The factor is in place before the design is initialised and the part is built.
    WndUtil::SetDPIMult(c.factor);
    if (c.complex)
      UseDesign<CDesktopDesignComplex>(0);
    else
      UseDesign();
    CDesktopControl* l = Add(eCtrlLabel, L"L", L"a\nb\nc", c.given);
    Show();
    ASSERT_TRUE(l->m_pWnd);
    CRect r;
    l->m_pWnd->GetWindowRect(&r);
    EXPECT_EQ(r.Height(), c.expected) << c.complex << " " << c.factor;
    delete m_part;
    // Makes the next Add start a new part and keeps TearDown from deleting this one again.
    m_part = nullptr;
    CDesktopDesignManager::Release();
  }
}

TEST_F(PartWndTest, ContentThreePixelsTallerThanTheWindowScrolls) {
  UseDesign();
  struct Case {
    int content;
    bool scrollable;
  };
  // The window is 300 high: 2 pixels too many are tolerated, the third turns scrolling on.
  for (const Case& c : {Case{302, false}, Case{303, true}}) {
    Add(eCtrlButton, L"Hoch", L"", c.content);
    CDesktopPartWnd* w = Show();
    EXPECT_EQ(w->m_bScrollable, c.scrollable) << c.content;
    delete m_part;
    m_part = nullptr;
  }
}

TEST_F(PartWndTest, TheWheelScrollsTenPixelsANotchWithinTheContent) {
  UseDesign();
  CDesktopControl* tall = Add(eCtrlButton, L"Hoch", L"", 500);
  CDesktopPartWnd* w = Show();
  ASSERT_TRUE(w->m_bScrollable);
  // Starts with an empty list, so that the comparison at the end sees the six turns alone. Three
  // of them leave the position as it is and must not be reported.
  m_host.m_reports.clear();
  const CPoint over(1, 150);  // on the part itself, beside the button
  struct Step {
    short delta;
    int pos;
  };
  // The position is zero or negative, being where the top of the content lies in the window. It
  // runs from 0 down to 300 - 500 = -200.
  const Step steps[] = {
      {-120, -10},   {-60, -10},  // half a notch: nothing
      {120, 0},      {120, 0},    // never above the top
      {-2400, -200},              // 20 notches, clamped to 500 - 300
      {-120, -200},
  };
  for (const Step& s : steps) {
    // A turn counts as handled even when the position is already at its limit or the turn is too
    // small to move anything.
    EXPECT_TRUE(AfxUser::MouseWheel(over, s.delta));
    EXPECT_EQ(w->m_nScrollPos, s.pos) << s.delta;
    // Scrolling moves the control's window itself; the button starts at 0, so its top equals the
    // position.
    EXPECT_EQ(InParent(tall->m_pWnd).top, s.pos);
  }
  EXPECT_EQ(m_host.m_nWheels, 0);  // every turn consumed
  // The middle part reports each move to its parent: 10, 0, 200.
  EXPECT_EQ(m_host.m_reports, (std::vector<int>{10, 0, 200}));
}

TEST_F(PartWndTest, ADragStepOfMoreThanFiftyPixelsIsIgnored) {
  UseDesign();
  CDesktopControl* tall = Add(eCtrlButton, L"Hoch", L"", 500);
  CDesktopPartWnd* w = Show();
  EXPECT_TRUE(AfxUser::MouseMove(CPoint(1, 250)));
  EXPECT_EQ(AfxGetCursorName(::GetCursor()), L"IDC_DESKTOP_HAND");
  // The press sets the point the first step is measured from, and takes the focus and the capture.
  EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONDOWN, CPoint(1, 250)));
  EXPECT_EQ(CWnd::GetFocus(), w);
  struct Step {
    int y;
    int pos;
  };
  // Each step is measured from the last accepted point. 250 to 200 is 50 and still counts; 200 to
  // 149 is 51 and is dropped, and the reference stays at 200, so 160 moves by 40 to -90. The last
  // step would reach -210 and is clamped to -200.
  const Step steps[] = {{200, -50}, {149, -50}, {160, -90}, {120, -130}, {80, -170}, {40, -200}};
  for (const Step& s : steps) {
    EXPECT_TRUE(AfxUser::MouseMove(CPoint(1, s.y), MK_LBUTTON));
    EXPECT_EQ(w->m_nScrollPos, s.pos) << s.y;
  }
  EXPECT_EQ(CWnd::GetCapture(), w);
  EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONUP, CPoint(1, 40)));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_FALSE(w->m_bButtonDown);
  EXPECT_EQ(InParent(tall->m_pWnd).top, -200);
  // Moving without a button scrolls nothing.
  EXPECT_TRUE(AfxUser::MouseMove(CPoint(1, 60)));
  // If the drag were still on, going from 40 to 60 would have scrolled back to -180.
  EXPECT_EQ(w->m_nScrollPos, -200);
}

TEST_F(PartWndTest, TheMiddleButtonDragsOverAButtonAndTheScrollBarStepsAndTracks) {
  UseDesign();
  Add(eCtrlButton, L"Hoch", L"", 500);
  CDesktopPartWnd* w = Show();
  // The press lands on the child button, yet the part window takes the capture and drags.
  EXPECT_TRUE(AfxUser::MouseButton(WM_MBUTTONDOWN, CPoint(100, 250)));  // over the button
  EXPECT_EQ(CWnd::GetCapture(), w);
  EXPECT_TRUE(AfxUser::MouseMove(CPoint(100, 230), MK_MBUTTON));
  EXPECT_EQ(w->m_nScrollPos, -20);
  EXPECT_TRUE(AfxUser::MouseButton(WM_MBUTTONUP, CPoint(100, 230)));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  struct Step {
    UINT code;
    UINT pos;
    int expected;
  };
  // The drag left the position at -20. A line is 10 pixels; the thumb gives an absolute place, so
  // 150 becomes -150 and 900 is clamped to -200. Page down finds the content already at its end.
  const Step steps[] = {{SB_LINEUP, 0, -10},   {SB_LINEUP, 0, 0},          {SB_LINEUP, 0, 0},
                        {SB_LINEDOWN, 0, -10}, {SB_THUMBTRACK, 150, -150}, {SB_THUMBTRACK, 900, -200},
                        {SB_PAGEDOWN, 0, -200}};
  for (const Step& s : steps) {
    w->SendMessage(WM_VSCROLL, MAKEWPARAM(s.code, s.pos), 0);
    EXPECT_EQ(w->m_nScrollPos, s.expected) << s.code << " " << s.pos;
  }
}

TEST_F(PartWndTest, EnsureControlVisibleScrollsTheLeastDistance) {
  UseDesign();
  Add(eCtrlButton, L"Oben", L"", 250);
  CDesktopControl* low = Add(eCtrlButton, L"Unten", L"", 100);  // 252 to 352
  CDesktopPartWnd* w = Show();
  // The control's bottom at 352 is 52 below the window's 300, so 52 is the least distance that
  // shows it whole.
  EXPECT_TRUE(w->EnsureControlVisible(L"Unten"));
  EXPECT_EQ(w->m_nScrollPos, -52);  // its bottom meets the window's
  EXPECT_EQ(InParent(low->m_pWnd).bottom, 300);
  EXPECT_TRUE(w->EnsureControlVisible(L"Oben"));
  EXPECT_EQ(w->m_nScrollPos, 0);
  // A name that no control has is answered with FALSE.
  EXPECT_FALSE(w->EnsureControlVisible(L"Fehlt"));
}

TEST_F(PartWndTest, AClickCallsTheCallbackWithTheNameAndAssistantNamesGiveHelpIds) {
  UseDesign();
  std::vector<CString> clicked;
  CDesktopControl* b = Add(eCtrlButton, L"Assistent_Pipes", L"Rohre");
  b->m_fnClicked = [&](CString name) { clicked.push_back(name); };
  // It has no callback, so pressing it must add nothing to the list; without the prefix in its
  // name, its help id is its control id.
  CDesktopControl* plain = Add(eCtrlButton, L"Plain", L"Ohne");
  Show();
  ASSERT_TRUE(b->m_pWnd && plain->m_pWnd);
  EXPECT_TRUE(AfxUser::Press(m_part->m_pWnd, b->m_pWnd->GetDlgCtrlID()));
  EXPECT_TRUE(AfxUser::Press(m_part->m_pWnd, plain->m_pWnd->GetDlgCtrlID()));
  EXPECT_EQ(clicked, std::vector<CString>{L"Assistent_Pipes"});
  // HashName("Pipes"), worked by hand: P=80, i=105, p=112, e=101, s=115.
  UINT h = 0;
  // Only the part after the prefix is hashed. The steps are 80, 2745, 90697, 2993102 and 98772481,
  // which stays within 32 bits.
  for (UINT c : {80u, 105u, 112u, 101u, 115u}) h = h * 33 + c;
  EXPECT_EQ(::GetWindowContextHelpId(b->m_pWnd->m_hWnd), h);
  EXPECT_EQ(::GetWindowContextHelpId(plain->m_pWnd->m_hWnd), plain->m_nId);
  // The lower-case prefix is not recognised, so the id passed as the second argument comes back.
  EXPECT_EQ(DeskUi::HelpContextId(L"assistent_Pipes", 5), 5u);  // case counts
}

TEST_F(PartWndTest, AStaticWindowWithoutAWindowIsAskedAgainAtTheNextBuild) {
  UseDesign();
  int calls = 0;
  CStatic* made = nullptr;
  CDesktopControl* c = Add(eCtrlStaticWnd, L"Statisch");
  // The first call leaves out untouched and returns 0, which must leave the control without a
  // window but not stop a later build from asking again.
  c->m_fnCreateWnd = [&](CWnd*& out, CWnd* parent) {
    ++calls;
    if (calls == 1) return 0;  // nothing made
    made = new CStatic;
    // Made without WS_VISIBLE, so the check of the style further down proves that the part shows
    // it.
    made->Create(L"Hallo", WS_CHILD, CRect(0, 0, 100, 40), parent);
    out = made;
    return 1;
  };
  Show();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(c->m_pWnd, nullptr);
  // Marks the controls as changed, so that Refresh builds them again.
  m_part->m_controls.m_bModified = TRUE;
  m_part->Refresh();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(c->m_pWnd, made);
  EXPECT_TRUE(made->GetStyle() & WS_VISIBLE);
  // The window is stretched from 100 to the full 200 without the inset the buttons get, and keeps
  // its own height of 40.
  EXPECT_EQ(InParent(made), CRect(0, 0, 200, 40));
}

TEST_F(PartWndTest, RowButtonsShareTheWidthWithGapsOnlyWhenTheSharesLeaveRoom) {
  UseDesign();  // spacing 2
  struct Case {
    double first, second;
    CRect a, b;
  };
  // The row is 200 - 2 * 3 = 194 wide.
  const Case cases[] = {
      {0.5, 0.5, CRect(0, 0, 97, 24), CRect(97, 0, 194, 24)},
      {0.4, 0.4, CRect(0, 0, 77, 24), CRect(79, 0, 156, 24)},    // trunc(77.6), then a gap of 2
      {0.7, 0.7, CRect(0, 0, 135, 24), CRect(135, 0, 194, 24)},  // clipped at the right
  };
  for (const Case& c : cases) {
    // The cast holds because Add gives eCtrlRow a factory that makes a CDesktopRow.
    auto* row = static_cast<CDesktopRow*>(Add(eCtrlRow, L"Reihe"));
    CDesktopRowButton* buttons[2] = {};
    int i = 0;
    for (const wchar_t* name : {L"Links", L"Rechts"}) {
      CDesktopRowButton* b = nullptr;
      row->m_pButtons->Add(name, 1, _PlacementInfo(), {}, b);
      b->m_nType = eCtrlRowButton;
      // Shares of 0.5 and 0.5 fill the row, so there is no gap. 0.4 and 0.4 leave room, so the
      // second starts at 77 + 2 = 79. With 0.7 twice, the second starts at trunc(135.8) = 135 and
      // gets only the 59 pixels left.
      b->m_dWidth = i == 0 ? c.first : c.second;
      buttons[i++] = b;
    }
    Show();
    ASSERT_TRUE(buttons[0]->m_pWnd && buttons[1]->m_pWnd);
    EXPECT_EQ(InParent(buttons[0]->m_pWnd), c.a) << c.first;
    EXPECT_EQ(InParent(buttons[1]->m_pWnd), c.b) << c.first;
    delete m_part;
    m_part = nullptr;
  }
}

}  // namespace
