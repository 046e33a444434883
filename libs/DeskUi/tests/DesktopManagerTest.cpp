// The desktop manager with its windows in a main frame: paths, groups and
// the name map, bad input, pages with subpage buttons, the subpage's three
// parts and scroll range, the tab strip, keys and the focus hand-back hook,
// and the whole desktop in a picture read by PIL.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DeskUi/DesktopDesign.h"
#include "DeskUi/DesktopExpandWnd.h"
#include "DeskUi/DesktopManager.h"
#include "DeskUi/DesktopPageWnd.h"
#include "DeskUi/DesktopPartWnd.h"
#include "DeskUi/DesktopTopWnd.h"
#include "DeskUi/DesktopUtils.h"
#include "PageReaders.h"
#include "afx/registry.h"
#include "afx/ui/frames.h"
#include "afx/ui/mouse.h"
#include "corebase/DesktopButton.h"
#include "corebase/NewMenu.h"
#include "draw2d/CairoBackend.h"

namespace {

using namespace Design;

// The window below the first child of the active frame: it notes keys
// and answers 1 to them.
class CKeyWnd : public CWnd {
 public:
  std::vector<UINT> m_keys;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_KEYDOWN) return CWnd::WindowProc(message, wParam, lParam);
    m_keys.push_back(UINT(wParam));
    return 1;
  }
};

std::vector<CString> g_calls;
void PageSelected(CString page, int on) {
  CString s;
  s.Format(L"%s %d", page.GetString(), on);
  g_calls.push_back(s);
}
void SubSelected(CString page, CString sub, int on) {
  CString s;
  s.Format(L"%s\\%s %d", page.GetString(), sub.GetString(), on);
  g_calls.push_back(s);
}

enum : UINT { IDD_CLIENT = 6410 };
void RegisterClientTemplate(HINSTANCE h) {
  AfxRegisterDialogTemplate(h, CDialogTemplate(IDD_CLIENT, L"", 120, 30, WS_CHILD));
}
AFX_UI_RESOURCES(RegisterClientTemplate);

_PlacementInfo Place(int part = DeskUi::ePartMiddle, int height = 0) {
  _PlacementInfo p;
  p.ePart = part;
  p.nHeight = height;
  return p;
}

// The main frame (800 x 600 at 0, 0) with the desktop's pane (300 x 318 at
// 0, 0) and a document frame right of it (its first child a bar, the next
// the view); the simple design with colour scheme 0; a registry file of the
// test's own.
class ManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    m_reg = std::filesystem::temp_directory_path() / ("vx_reg_manager_" + std::to_string(::getpid()) + ".vxreg");
    std::filesystem::remove(m_reg);
    setenv("VX_REGISTRY_FILE", m_reg.c_str(), 1);
    AfxRegistryReset();
    g_calls.clear();
    ::GetCursorPos(&m_savedPos);
    m_hooksBefore = AfxGetMouseHookCount();
    ASSERT_TRUE(m_main.Create(nullptr, L"Haupt", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600)));
    AfxSetMainWnd(&m_main);
    ASSERT_TRUE(m_pane.Create(nullptr, L"Pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 318), &m_main, 10));
    // A document frame inside the main frame (CWnd's creation keeps it a child).
    ASSERT_TRUE(m_doc.CWnd::Create(nullptr, L"Dokument", WS_CHILD | WS_VISIBLE, CRect(300, 0, 800, 600), &m_main, 13));
    ASSERT_TRUE(m_bar.Create(nullptr, L"Leiste", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 20), &m_doc, 11));
    ASSERT_TRUE(m_view.Create(nullptr, L"Ansicht", WS_CHILD | WS_VISIBLE, CRect(0, 20, 500, 600), &m_doc, 12));
    AfxSetActiveFrame(&m_main, &m_doc);
    m_main.SetForegroundWindow();
    UseDesign<CDesktopDesignSimple>(0);
  }
  void TearDown() override {
    CDesktopManager::Release();
    AfxSetActiveFrame(&m_main, nullptr);
    AfxSetMainWnd(nullptr);
    if (m_main.GetSafeHwnd()) m_main.DestroyWindow();
    ::SetCursorPos(m_savedPos.x, m_savedPos.y);
    DesktopButton::ResetDefaults();
    CNewMenu::SetCustomColors(CLR_INVALID, CLR_INVALID, CLR_INVALID);
    unsetenv("VX_REGISTRY_FILE");
    AfxRegistryReset();
    std::filesystem::remove(m_reg);
  }
  template <class D>
  void UseDesign(int scheme) {
    CDesktopDesignManager::Release();
    auto* d = new D;
    d->SetPropertyInt(eColorScheme, scheme);
    CDesktopDesignManager::GetInstance()->SetDesign(d);
    d->Initialize();
  }
  CDesktopManager* M() { return CDesktopManager::GetDesktopManager(); }
  CDesktopManager* Shown() {
    M()->Attach(&m_pane);
    EXPECT_TRUE(M()->Show(TRUE));
    M()->DoRefresh(L"");
    return M();
  }
  CDesktopPage* Page(const wchar_t* name) { return M()->GetPages()->Find(name); }
  CDesktopPart* Part(const wchar_t* page, const wchar_t* sub, int part) {
    CDesktopPage* p = Page(page);
    CDesktopSubPage* s = p ? p->m_subPages.Find(sub) : nullptr;
    return s ? s->m_arrParts[part] : nullptr;
  }
  static CRect InParent(CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    w->GetParent()->ScreenToClient(&r);
    return r;
  }

  std::filesystem::path m_reg;
  POINT m_savedPos{};
  int m_hooksBefore = 0;
  CFrameWnd m_main;
  CWnd m_pane;
  CFrameWnd m_doc;
  CWnd m_bar;
  CKeyWnd m_view;
};

TEST_F(ManagerTest, ControlsLandInTheirPartsAndAreFoundByName) {
  ASSERT_TRUE(M()->AddPage(L"Heating", L"Heizung", DeskUi::tImage(), PageSelected));
  ASSERT_TRUE(M()->AddSubpage(L"Pipes", L"Heating", L"Rohre", DeskUi::tImage(), SubSelected));
  EXPECT_TRUE(M()->AddButton(L"B1", L"Heating\\Pipes", Place(1), L"Rohr", L"", nullptr));
  ASSERT_NE(Part(L"Heating", L"Pipes", 1), nullptr);
  EXPECT_NE(Part(L"Heating", L"Pipes", 1)->m_controls.Find(L"B1"), nullptr);
  EXPECT_TRUE(M()->ControlExists(L"B1"));
  EXPECT_EQ(M()->GetControlWindow(L"B1"), nullptr);  // no window before it is shown
  Shown();
  EXPECT_TRUE(M()->Select(L"Heating\\Pipes"));
  CWnd* w = M()->GetControlWindow(L"B1");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(M()->GetControlWindow(L"B1", L"Heating\\Pipes", DeskUi::ePartMiddle, nullptr), w);
  EXPECT_EQ(M()->GetControlWindow(L"B1", L"Heating\\Pipes", DeskUi::ePartTop, nullptr), nullptr);
  // A subpage that is not there: nothing added, the map unchanged.
  EXPECT_FALSE(M()->AddButton(L"B2", L"Heating\\Missing", Place(1), L"", L"", nullptr));
  EXPECT_FALSE(M()->ControlExists(L"B2"));
  // The root name is no page; as a path it is the container's root part.
  EXPECT_FALSE(M()->AddPage(L"_DeskUi_root_%&", L"", DeskUi::tImage(), nullptr));
  EXPECT_TRUE(M()->AddButton(L"R", L"_DeskUi_root_%&", Place(), L"Wurzel", L"", nullptr));
  EXPECT_NE(M()->GetTopContainer()->m_pContainerPart->m_controls.Find(L"R"), nullptr);
  // Detached with an empty path.
  EXPECT_TRUE(M()->AddLabel(L"D", L"", Place(), L"frei"));
  EXPECT_TRUE(M()->ControlExists(L"D"));
  // After the page goes, its controls are not found.
  EXPECT_TRUE(M()->RemovePage(L"Heating", L"default"));
  EXPECT_EQ(Page(L"Heating"), nullptr);
  EXPECT_FALSE(M()->ControlExists(L"B1"));
  EXPECT_EQ(M()->GetControlWindow(L"B1"), nullptr);
  EXPECT_TRUE(M()->ControlExists(L"R"));
}

TEST_F(ManagerTest, GroupsModulesAndRepeats) {
  M()->SetGroupName(L"Modul A");
  M()->SetGroupName(L"");  // keeps "Modul A"
  ASSERT_TRUE(M()->AddPage(L"P", L"", DeskUi::tImage(), nullptr));
  ASSERT_TRUE(M()->AddButton(L"X", L"P", Place(), L"x", L"", nullptr));
  CDesktopControl* x = M()->FindControl(L"X");
  ASSERT_NE(x, nullptr);
  ASSERT_EQ(x->m_arrGroups.GetSize(), 1);
  EXPECT_EQ(x->m_arrGroups[0], DeskUi::HashName(L"Modul A"));
  EXPECT_TRUE(M()->RepeatControl(L"X"));  // already in the group
  EXPECT_EQ(x->m_arrGroups.GetSize(), 1);
  M()->SetGroupName(L"Modul B");
  EXPECT_TRUE(M()->RepeatControl(L"X"));
  EXPECT_EQ(x->m_arrGroups.GetSize(), 2);
  EXPECT_FALSE(M()->RepeatControl(L"Fehlt"));
  // A module that added nothing takes nothing away.
  M()->RemoveControls(reinterpret_cast<HINSTANCE>(0x4711));
  EXPECT_TRUE(M()->ControlExists(L"X"));
  EXPECT_EQ(Page(L"P")->m_pPart->m_controls.GetCount(), 1);
  // Our own module's controls go.
  M()->RemoveControls(AfxGetInstanceHandle());
  EXPECT_FALSE(M()->ControlExists(L"X"));
  EXPECT_NE(Page(L"P"), nullptr);  // pages stay
  // An empty group name removes everything.
  ASSERT_TRUE(M()->AddButton(L"R", L"_DeskUi_root_%&", Place(), L"", L"", nullptr));
  M()->RemoveAll(L"");
  EXPECT_EQ(M()->GetPages()->GetCount(), 0);
  EXPECT_EQ(M()->GetTopContainer()->m_pContainerPart->m_controls.GetCount(), 0);
  EXPECT_FALSE(M()->ControlExists(L"R"));
}

TEST_F(ManagerTest, BadPathsAndNamesChangeNothing) {
  ASSERT_TRUE(M()->AddPage(L"P", L"", DeskUi::tImage(), nullptr));
  ASSERT_TRUE(M()->AddSubpage(L"S", L"P", L"", DeskUi::tImage(), nullptr));
  const CString longName(L'x', 260);
  ASSERT_TRUE(M()->AddPage(longName, L"", DeskUi::tImage(), nullptr));
  struct Case {
    const wchar_t* name;
    CString path;
  };
  const Case cases[] = {
      {L"A", L"P\\S\\T"},         // more than one backslash
      {L"B", longName},           // a page name of 260 characters finds no page
      {L"C", longName + L"\\S"},  //
      {L"", L"P"},                // an empty name
      {nullptr, L"P"},            // no name
      {L"E", L"Q"},               // no such page
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(M()->AddButton(c.name, c.path, Place(), L"", L"", nullptr)) << CStringA(c.path).GetString();
    EXPECT_FALSE(M()->AddLabel(c.name, c.path, Place(), L""));
  }
  EXPECT_FALSE(M()->ControlExists(L"A"));
  EXPECT_FALSE(M()->ControlExists(L"B"));
  EXPECT_FALSE(M()->RemoveControl(L"A", nullptr, DeskUi::ePartTop));
  // A part number outside 0 to 2.
  for (int part : {3, -1}) {
    try {
      M()->AddButton(L"G", L"P\\S", Place(part), L"", L"", nullptr);
      ADD_FAILURE() << "no exception for part " << part;
    } catch (CInvalidArgException* e) {
      e->Delete();
    }
  }
  EXPECT_FALSE(M()->ControlExists(L"G"));
}

TEST_F(ManagerTest, ThreeSubpagesGiveButtonsBesideThePagePartOrAtTheEdge) {
  ASSERT_TRUE(M()->AddPage(L"P", L"", DeskUi::tImage(), nullptr));
  for (const wchar_t* s : {L"S1", L"S2", L"S3"}) ASSERT_TRUE(M()->AddSubpage(s, L"P", L"", DeskUi::tImage(), nullptr));
  struct Case {
    bool pagePart;
    int x, y;
  };
  // With the page part: it starts at the margin 1 + inset 3 and is 16 high
  // (1 to 17); the buttons 3 further right and 2 below. Without it the
  // part rectangle is empty: 0 + 3 and 0 + 2.
  for (const Case& c : {Case{true, 7, 19}, Case{false, 3, 2}}) {
    M()->RemoveControls(L"P", DeskUi::ePartTop);
    if (c.pagePart) {
      ASSERT_TRUE(M()->AddButton(L"Oben", L"P", Place(0), L"oben", L"", nullptr));
    }
    Shown();
    M()->DoRefresh(L"P");
    auto* w = dynamic_cast<CDesktopPageWnd*>(Page(L"P")->m_pWnd);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->m_arrButtons.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(InParent(w->m_arrButtons[i]), CRect(c.x + 27 * i, c.y, c.x + 27 * i + 25, c.y + 25)) << i;
  }
  // One subpage: no buttons.
  M()->RemoveSubPage(L"S2", L"P", L"default");
  M()->RemoveSubPage(L"S3", L"P", L"default");
  M()->DoRefresh(L"P");
  EXPECT_EQ(dynamic_cast<CDesktopPageWnd*>(Page(L"P")->m_pWnd)->m_arrButtons.GetSize(), 0);
}

TEST_F(ManagerTest, SubpageSelectionCallsBackInOrder) {
  ASSERT_TRUE(M()->AddPage(L"P", L"", DeskUi::tImage(), PageSelected));
  for (const wchar_t* s : {L"S0", L"S1", L"S2"})
    ASSERT_TRUE(M()->AddSubpage(s, L"P", L"", DeskUi::tImage(), SubSelected));
  Shown();
  auto* w = dynamic_cast<CDesktopPageWnd*>(Page(L"P")->m_pWnd);
  ASSERT_NE(w, nullptr);
  // Subpage 0 was made on the first selection without its callback.
  EXPECT_EQ(w->m_nSelIndex, 0);
  g_calls.clear();
  EXPECT_TRUE(M()->Select(L"P\\S2"));
  EXPECT_TRUE(M()->Select(L"P\\S2"));  // again: nothing
  EXPECT_TRUE(M()->Select(L"P\\S0"));
  const std::vector<CString> expected{L"P\\S0 0", L"P\\S2 1", L"P\\S2 0", L"P\\S0 1"};
  EXPECT_EQ(g_calls, expected);
  // An invisible page is not selected and nothing is called.
  g_calls.clear();
  M()->SetVisible(L"P", FALSE);
  EXPECT_FALSE(M()->Select(L"P\\S1"));
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(w->m_nSelIndex, 0);
}

TEST_F(ManagerTest, TheMiddlePartsRangeAndTheBottomPartBelowTheTop) {
  ASSERT_TRUE(M()->AddPage(L"P", L"", DeskUi::tImage(), nullptr));
  ASSERT_TRUE(M()->AddSubpage(L"S", L"P", L"", DeskUi::tImage(), nullptr));
  ASSERT_TRUE(M()->AddButton(L"Hoch", L"P\\S", Place(1, 500), L"", L"", nullptr));
  Shown();
  // Pane 318 high: one page, no strip, pages shrunk by 4 (310); the page's
  // margin 1 and the subpage area from 3 leave 488 - 3 - ... : the subpage
  // is 318 - 8 - 1 - 3 = 306 high, the middle part 306 - 3 - 3 = 300.
  auto* sub = dynamic_cast<CDesktopSubPageWnd*>(Page(L"P")->m_subPages.Find(L"S")->m_pWnd);
  ASSERT_NE(sub, nullptr);
  CRect mid;
  Part(L"P", L"S", 1)->m_pWnd->GetClientRect(&mid);
  EXPECT_EQ(mid.Height(), 300);
  EXPECT_EQ(sub->m_scrollBar.m_nMinPos, 0);
  EXPECT_EQ(sub->m_scrollBar.m_nMaxPos, 200);
  // The wheel over the middle part moves the scroll bar's thumb position.
  CRect r;
  Part(L"P", L"S", 1)->m_pWnd->GetWindowRect(&r);
  EXPECT_TRUE(AfxUser::MouseWheel(r.CenterPoint(), -120));
  EXPECT_EQ(sub->m_scrollBar.GetPosition(), 10);
  // Content below the window: range 0.
  M()->ModifyControl(L"Hoch", nullptr, nullptr, 100);
  Part(L"P", L"S", 1)->Refresh();
  M()->DoRefresh(L"P\\S");
  EXPECT_EQ(sub->m_scrollBar.m_nMaxPos, 0);
  // Top and bottom parts both taller than the subpage: the bottom part
  // starts 3 below the top part.
  ASSERT_TRUE(M()->AddButton(L"T", L"P\\S", Place(0, 400), L"", L"", nullptr));
  ASSERT_TRUE(M()->AddButton(L"B", L"P\\S", Place(2, 400), L"", L"", nullptr));
  M()->DoRefresh(L"P\\S");
  const CRect top = InParent(Part(L"P", L"S", 0)->m_pWnd), bottom = InParent(Part(L"P", L"S", 2)->m_pWnd);
  EXPECT_EQ(top.bottom, 400);
  EXPECT_EQ(bottom.top, 403);
}

TEST_F(ManagerTest, TheComplexStripSharesItsWidthEquallyAndCentresIcons) {
  UseDesign<CDesktopDesignComplex>(0);
  for (const wchar_t* p : {L"Eins", L"Zwei", L"Drei"}) ASSERT_TRUE(M()->AddPage(p, L"", DeskUi::tImage(), nullptr));
  Shown();
  auto* tab = dynamic_cast<CDesktopTabCtrl*>(M()->GetPages()->m_pWnd);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->m_nTabHeight, 32);
  ASSERT_EQ(tab->m_arrTabRects.GetSize(), 3);
  // 300 - 4 - 2 = 294 inside, 98 a slot from x = 4.
  const CRect slots[] = {CRect(4, 0, 102, 32), CRect(102, 0, 200, 32), CRect(200, 0, 298, 32)};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tab->m_arrTabRects[i], slots[i]) << i;
  EXPECT_EQ(CDesktopTabCtrl::IconOffset(98), 35);
  EXPECT_EQ(CDesktopTabCtrl::IconOffset(28), 0);
  // A click on the second slot selects it; on an invisible page nothing.
  EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONDOWN, CPoint(150, 10)));
  EXPECT_EQ(tab->m_nSelIndex, 1);
  M()->SetVisible(L"Drei", FALSE);
  EXPECT_TRUE(AfxUser::MouseButton(WM_LBUTTONDOWN, CPoint(250, 10)));
  EXPECT_EQ(tab->m_nSelIndex, 1);
}

// An edit field that keeps the focus (it refuses to lose it).
class CStubbornEdit : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KILLFOCUS) SetFocus();
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(ManagerTest, AFieldThatKeepsTheFocusKeepsItsPageSelected) {
  ASSERT_TRUE(M()->AddPage(L"Eins", L"", DeskUi::tImage(), nullptr));
  ASSERT_TRUE(M()->AddPage(L"Zwei", L"", DeskUi::tImage(), nullptr));
  Shown();
  auto* tab = dynamic_cast<CDesktopTabCtrl*>(M()->GetPages()->m_pWnd);
  ASSERT_EQ(tab->m_nSelIndex, 0);
  CStubbornEdit edit;
  ASSERT_TRUE(edit.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), Page(L"Eins")->m_pWnd, 99));
  edit.SetFocus();
  EXPECT_FALSE(M()->Select(L"Zwei"));
  EXPECT_EQ(tab->m_nSelIndex, 0);
  edit.DestroyWindow();
  EXPECT_TRUE(M()->Select(L"Zwei"));
  EXPECT_EQ(tab->m_nSelIndex, 1);
}

TEST_F(ManagerTest, KeysReachTheActiveFrameExceptF1) {
  ASSERT_TRUE(M()->AddButton(L"R", L"_DeskUi_root_%&", Place(), L"Wurzel", L"", nullptr));
  Shown();
  CWnd* button = M()->GetControlWindow(L"R");
  ASSERT_NE(button, nullptr);
  for (UINT key : {UINT(VK_F1), UINT(VK_F2), UINT('A')}) {
    MSG m{button->m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
    AfxPreTranslateMessage(&m);
  }
  EXPECT_EQ(m_view.m_keys, (std::vector<UINT>{VK_F2, 'A'}));
  // The main window is looked up at every key: none, another one without
  // an active frame's children, then ours again.
  MSG m{button->m_hWnd, WM_KEYDOWN, 'B', 0, 0, {0, 0}};
  AfxSetMainWnd(nullptr);
  EXPECT_FALSE(SendMessageToActiveFrame(&m));
  {
    CFrameWnd other;
    ASSERT_TRUE(other.Create(nullptr, L"Anders", WS_POPUP, CRect(0, 0, 10, 10)));
    AfxSetMainWnd(&other);
    EXPECT_FALSE(SendMessageToActiveFrame(&m));
    AfxSetMainWnd(nullptr);
    other.DestroyWindow();
  }
  EXPECT_FALSE(SendMessageToActiveFrame(&m));  // the destroyed frame is not kept
  AfxSetMainWnd(&m_main);
  EXPECT_TRUE(SendMessageToActiveFrame(&m));
  EXPECT_EQ(m_view.m_keys, (std::vector<UINT>{VK_F2, 'A', 'B'}));
}

TEST_F(ManagerTest, TheFocusFollowsTheMouseAndTheHookGoesWithTheContainer) {
  ASSERT_TRUE(M()->AddPage(L"P", L"", DeskUi::tImage(), nullptr));
  Shown();
  CDesktopTopContainer* top = M()->GetTopContainer();
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(AfxUser::MouseMove(CPoint(150, 100)));  // over the desktop
    EXPECT_TRUE(CDesktopTopContainer::IsHookInstalled());
    EXPECT_EQ(AfxGetMouseHookCount(), m_hooksBefore + 1);
    EXPECT_EQ(CWnd::GetFocus(), top);
    EXPECT_TRUE(AfxUser::MouseMove(CPoint(150, 450)));  // below it, outside the document frame
    EXPECT_TRUE(CDesktopTopContainer::IsHookInstalled());
    EXPECT_TRUE(AfxUser::MouseMove(CPoint(500, 300)));  // over the document frame
    EXPECT_FALSE(CDesktopTopContainer::IsHookInstalled());
    EXPECT_EQ(CWnd::GetFocus(), &m_doc);
  }
  EXPECT_TRUE(AfxUser::MouseMove(CPoint(150, 100)));
  ASSERT_TRUE(CDesktopTopContainer::IsHookInstalled());
  CDesktopManager::Release();
  EXPECT_FALSE(CDesktopTopContainer::IsHookInstalled());
  EXPECT_EQ(AfxGetMouseHookCount(), m_hooksBefore);
  // The next mouse event meets no hook of the gone container.
  EXPECT_TRUE(AfxUser::MouseMove(CPoint(500, 300)));
}

TEST_F(ManagerTest, UtilitiesFindClientsAndTheirAssistantTwins) {
  ASSERT_TRUE(M()->AddPage(L"P", L"", DeskUi::tImage(), nullptr));
  auto make = [](CWnd*& out, CWnd* parent) {
    auto* dlg = new CDialog(IDD_CLIENT);
    dlg->Create(IDD_CLIENT, parent);
    out = dlg;
    return 1;
  };
  ASSERT_TRUE(M()->AddExpandWnd(L"Assistent_Only", L"P", Place(0), L"Nur", L"", nullptr, make, 1));
  ASSERT_TRUE(M()->AddExpandWnd(L"Own", L"P", Place(0), L"Eigen", L"", nullptr, make, 1));
  Shown();
  EXPECT_EQ(DesktopUtils::GetNameInAssistent(L"Own"), L"Assistent_Own");
  EXPECT_NE(M()->GetControlClient(L"Own"), nullptr);
  EXPECT_EQ(DesktopUtils::UpdateData(L"Own", FALSE), 1);
  EXPECT_EQ(DesktopUtils::UpdateData(L"Only", FALSE), 1);  // only the twin exists
  EXPECT_EQ(DesktopUtils::UpdateData(L"Keiner", FALSE), 0);
  EXPECT_EQ(DesktopUtils::PostMessageW(L"Keiner", WM_USER + 9, 0, 0), 0);
  CString text;
  EXPECT_EQ(DesktopUtils::GetExpandWndText(L"Own", text), 1);
  EXPECT_EQ(text, L"Eigen");
  EXPECT_EQ(DesktopUtils::SetExpandWndText(L"Own", L"Neu"), 1);
  EXPECT_EQ(DesktopUtils::GetExpandWndText(L"Own", text), 1);
  EXPECT_EQ(text, L"Neu");
  EXPECT_EQ(DesktopUtils::ShowExpandingWindow(FALSE, L"Own", L"P", DeskUi::ePartTop), 1);
  EXPECT_FALSE(dynamic_cast<CDesktopExpandWnd*>(M()->GetControlWindow(L"Own"))->IsExpanded());
  EXPECT_EQ(DesktopUtils::ShowExpandingWindow(TRUE, L"Keiner", L"P", DeskUi::ePartTop), 0);
  // Resizing a client dialog: the height clamped, nothing when unchanged.
  struct Case {
    int height, minimum, maximum, expected;
  };
  auto* client = dynamic_cast<CDialog*>(M()->GetControlClient(L"Own"));
  ASSERT_NE(client, nullptr);
  for (const Case& c : {Case{50, 80, 0, 80}, Case{50, 0, 0, 50}, Case{120, 0, 90, 90}}) {
    DesktopUtils::ResizeExpandingWindow(client, c.height, c.minimum, c.maximum);
    CRect r;
    client->GetClientRect(&r);
    EXPECT_EQ(r.Height(), c.expected) << c.height;
  }
}

TEST_F(ManagerTest, CopiesChangesAndBitmapsOfControls) {
  ASSERT_TRUE(M()->AddPage(L"P", L"", DeskUi::tImage(), nullptr));
  ASSERT_TRUE(M()->AddRow(L"Reihe", L"P", Place(0)));
  int clicks = 0;
  auto click = [&](const CString&) { ++clicks; };
  ASSERT_TRUE(M()->AddButtonToRow(L"L", L"P", DeskUi::ePartTop, L"Reihe", L"Links", L"", click, 40, 7));
  ASSERT_TRUE(M()->AddButtonToRow(L"R", L"P", DeskUi::ePartTop, L"Reihe", L"Rechts", L"", nullptr, 60, L"r.bmp"));
  EXPECT_FALSE(M()->AddButtonToRow(L"X", L"P", DeskUi::ePartTop, L"Fehlt", L"", L"", nullptr, 10, 0));
  // A copy of the row: its buttons again, in order, with widths and pictures.
  ASSERT_TRUE(M()->AddPage(L"Q", L"", DeskUi::tImage(), nullptr));
  ASSERT_TRUE(M()->CopyControl(L"Reihe", L"Reihe2", L"Q", Place(0)));
  auto* copy = dynamic_cast<CDesktopRow*>(Page(L"Q")->m_pPart->m_controls.Find(L"Reihe2"));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->m_pButtons->GetCount(), 2);
  const CDesktopRowButton* l = copy->m_pButtons->GetAt(0);
  const CDesktopRowButton* r = copy->m_pButtons->GetAt(1);
  EXPECT_EQ(l->m_strName, L"L");
  EXPECT_DOUBLE_EQ(l->m_dWidth, 0.4);
  EXPECT_EQ(l->m_nBitmapId, 7u);
  EXPECT_EQ(r->m_strText, L"Rechts");
  EXPECT_DOUBLE_EQ(r->m_dWidth, 0.6);
  EXPECT_EQ(r->m_strBitmapFile, L"r.bmp");
  l->m_fnClicked(L"L");
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(M()->CopyControl(L"Fehlt", L"Neu", L"Q", Place(0)));
  // A changed height takes effect on the button's window at once.
  ASSERT_TRUE(M()->AddButton(L"B", L"P", Place(0), L"Knopf", L"", nullptr));
  Shown();
  CWnd* b = M()->GetControlWindow(L"B");
  ASSERT_NE(b, nullptr);
  const CRect before = InParent(b);
  EXPECT_TRUE(M()->ModifyControl(L"B", L"Neu", nullptr, 30));
  const CRect after = InParent(b);
  EXPECT_EQ(after, CRect(before.left, before.top, before.right, before.top + 30));
  EXPECT_EQ(M()->FindControl(L"B")->m_strText, L"Neu");
  EXPECT_FALSE(M()->ModifyControl(L"Fehlt", L"x", nullptr, 0));
  // A bitmap for a button with a window; the same image again changes nothing.
  EXPECT_TRUE(M()->SetControlBitmap(L"B", 300, L"", 0x100));
  auto* button = dynamic_cast<CDesktopButton*>(b);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetBitmapId(), 300u);
  button->SetBitmapId(0, nullptr);
  EXPECT_TRUE(M()->SetControlBitmap(L"B", 300, L"", 0x100));
  EXPECT_EQ(button->GetBitmapId(), 0u);  // stored already: not given again
  EXPECT_FALSE(M()->SetControlBitmap(L"Fehlt", 1, L"", 0));
}

TEST_F(ManagerTest, WithTheClickSoundOnTheContainersTimerFiresOnceAfterHalfASecond) {
  struct Case {
    int sound;
    int early, due, later;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 1, 0}}) {
    CDesktopDesignManager::GetInstance()->GetDesign(-1)->SetPropertyInt(eClickSound, c.sound);
    Shown();
    EXPECT_EQ(AfxRunTimers(499), c.early);
    EXPECT_EQ(AfxRunTimers(1), c.due);
    EXPECT_EQ(AfxRunTimers(5000), c.later);  // stopped when it fired
    CDesktopManager::Release();
    UseDesign<CDesktopDesignSimple>(0);
  }
}

TEST_F(ManagerTest, EnsureVisibleExpandsScrollsAndPutsThePointerOnIt) {
  ASSERT_TRUE(M()->AddPage(L"P", L"", DeskUi::tImage(), nullptr));
  ASSERT_TRUE(M()->AddSubpage(L"S", L"P", L"", DeskUi::tImage(), nullptr));
  ASSERT_TRUE(M()->AddButton(L"Oben", L"P\\S", Place(1, 400), L"", L"", nullptr));
  auto make = [](CWnd*& out, CWnd* parent) {
    auto* dlg = new CDialog(IDD_CLIENT);
    dlg->Create(IDD_CLIENT, parent);  // 120 x 30 units: 180 x 45 pixels
    out = dlg;
    return 1;
  };
  ASSERT_TRUE(M()->AddExpandWnd(L"Opt", L"P\\S", Place(1), L"Optionen", L"", nullptr, make, 0));
  Shown();
  ASSERT_TRUE(M()->Select(L"P\\S"));
  EXPECT_EQ(M()->GetControlClient(L"Opt"), nullptr);  // no client made yet
  EXPECT_EQ(DesktopUtils::EnsureVisible(L"Opt", L"P\\S", DeskUi::ePartMiddle), 1);
  auto* ex = dynamic_cast<CDesktopExpandWnd*>(M()->GetControlWindow(L"Opt"));
  ASSERT_NE(ex, nullptr);
  EXPECT_TRUE(ex->IsExpanded());
  // Expanded: 16 + 1 + 45 + 1 = 63 high below 400 + 2; content 465 in the
  // middle part's 300, so it scrolls by min(402, 165) = 165 to 237..300.
  EXPECT_EQ(InParent(ex), CRect(0, 237, 275, 300));
  // The middle part's screen origin is 4 + 1 + 3, 4 + 3 + 3 = 8, 10: the
  // pointer 20 right of the window's left edge at its middle.
  CPoint pos;
  ::GetCursorPos(&pos);
  EXPECT_EQ(pos, CPoint(8 + 20, 10 + (237 + 300) / 2));
  EXPECT_EQ(DesktopUtils::EnsureVisible(L"Fehlt", L"P\\S", DeskUi::ePartMiddle), 0);
}

// A caller's window that counts the data put into its controls.
class CDataWnd : public CWnd {
 public:
  int m_nPushed = 0;
  void DoDataExchange(CDataExchange* pDX) override {
    if (!pDX->m_bSaveAndValidate) ++m_nPushed;
  }
};

TEST_F(ManagerTest, UpdateDataPushesIntoTheVisibleStaticWindows) {
  CDataWnd* made = nullptr;
  auto make = [&made](CWnd*& out, CWnd* parent) {
    made = new CDataWnd;
    made->Create(nullptr, L"Daten", WS_CHILD, CRect(0, 0, 100, 30), parent, 55);
    out = made;
    return 1;
  };
  ASSERT_TRUE(M()->AddStaticWnd(L"Daten", L"_DeskUi_root_%&", Place(), make));
  ASSERT_TRUE(M()->AddPage(L"P", L"", DeskUi::tImage(), nullptr));
  Shown();
  ASSERT_NE(made, nullptr);
  const int before = made->m_nPushed;
  M()->DoUpdateData();
  EXPECT_EQ(made->m_nPushed, before + 1);
  M()->SetVisible(L"Daten", FALSE);
  M()->DoUpdateData();
  EXPECT_EQ(made->m_nPushed, before + 1);  // an invisible control gets nothing
}

// ---- the picture

class PictureTest : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    draw2d::InstallBackend();
    std::string tmpl = (std::filesystem::temp_directory_path() / "deskuidesktopXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl;
  }
  void TearDown() override {
    ManagerTest::TearDown();
    std::filesystem::remove_all(m_dir);
  }
  // Two pages with subpages, buttons, a row, a label and an expandable
  // window; the pane is made 300 x 500.
  void BuildDesktop() {
    m_pane.MoveWindow(0, 0, 300, 500);
    ASSERT_TRUE(M()->AddPage(L"Heizung", L"Heizung", DeskUi::tImage(), nullptr));
    ASSERT_TRUE(M()->AddPage(L"Kühlung", L"Kühlung", DeskUi::tImage(), nullptr));
    ASSERT_TRUE(M()->AddSubpage(L"Rohre", L"Heizung", L"Rohre", DeskUi::tImage(), nullptr));
    ASSERT_TRUE(M()->AddSubpage(L"Pumpen", L"Heizung", L"Pumpen", DeskUi::tImage(), nullptr));
    ASSERT_TRUE(M()->AddButton(L"Berechnen", L"Heizung\\Rohre", Place(1), L"Berechnen", L"", nullptr));
    ASSERT_TRUE(M()->AddLabel(L"Hinweis", L"Heizung\\Rohre", Place(1), L"Netz wählen"));
    ASSERT_TRUE(M()->AddRow(L"Reihe", L"Heizung\\Rohre", Place(1)));
    ASSERT_TRUE(
        M()->AddButtonToRow(L"L", L"Heizung\\Rohre", DeskUi::ePartMiddle, L"Reihe", L"Links", L"", nullptr, 50, 0));
    ASSERT_TRUE(
        M()->AddButtonToRow(L"Rt", L"Heizung\\Rohre", DeskUi::ePartMiddle, L"Reihe", L"Rechts", L"", nullptr, 50, 0));
    auto make = [](CWnd*& out, CWnd* parent) {
      auto* w = new CStatic;
      w->Create(L"Optionen", WS_CHILD, CRect(0, 0, 100, 40), parent);
      out = w;
      return 1;
    };
    ASSERT_TRUE(M()->AddExpandWnd(L"Optionen", L"Heizung\\Rohre", Place(1), L"Optionen", L"", nullptr, make, 1));
    Shown();
    for (const wchar_t* name : {L"Berechnen", L"Hinweis", L"Reihe", L"L", L"Rt", L"Optionen"})
      EXPECT_NE(M()->GetControlWindow(name), nullptr) << CStringA(name).GetString();
  }
  // The colours PIL reads at the points of the picture of the pane.
  std::string Colours(const std::string& png, const std::vector<CPoint>& points) {
    return pagereaders::pixelColours(png, points, "%02X%02X%02X");
  }
  std::filesystem::path m_dir;
};

TEST_F(PictureTest, TheComplexDarkDesktopInThePicture) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-PIL missing";
  UseDesign<CDesktopDesignComplex>(0);
  BuildDesktop();
  const std::string png = (m_dir / "dark.png").string();
  CString why;
  ASSERT_TRUE(AfxSaveWindowPicture(&m_pane, CString(png.c_str()), &why)) << CStringA(why).GetString();
  // Two pages: slots of (296 - 4) / 2 = 146 from x = 4. The strip (rows 0
  // to 31, its lines along rows 0, 1 and 31) in the button face 0x373737
  // inside the second slot, the selected first tab and the page below the
  // strip in the window colour 0x4B4B4B.
  const std::string expected = "373737\n373737\n373737\n4B4B4B\n4B4B4B\n";
  EXPECT_EQ(Colours(png, {CPoint(250, 2), CPoint(250, 16), CPoint(250, 29), CPoint(50, 16), CPoint(150, 38)}),
            expected);
}

TEST_F(PictureTest, TheSimpleDesktopInThePicture) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-PIL missing";
  BuildDesktop();  // the simple design, colour scheme 0
  const std::string png = (m_dir / "simple.png").string();
  CString why;
  ASSERT_TRUE(AfxSaveWindowPicture(&m_pane, CString(png.c_str()), &why)) << CStringA(why).GetString();
  // The tab control's top band (x 2 to 298, rows 0 and 1) and its tab row
  // right of the two tabs in 0x686868; a tab in the button face 0xF0F0F0.
  EXPECT_EQ(Colours(png, {CPoint(150, 0), CPoint(150, 1), CPoint(150, 12), CPoint(15, 15)}),
            "686868\n686868\n686868\nF0F0F0\n");
}

}  // namespace
