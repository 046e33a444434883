// The module tab window and the switching of the module views.
#include <afx/ui/keyboard.h>
#include <afx/ui/mouse.h>
#include <calcbase/ModuleViews.h>
#include <corebase/WndUtil.h>
#include <draw2d/CairoBackend.h>

#include <cstdio>

#include "DeskFixture.h"
#include "DeskImages.h"
#include "MainFrame.h"
#include "ProjectView.h"
#include "ViewFixture.h"

namespace desktest {
namespace {

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// A module that records the commands it is given.
class CommandModule : public CHtExtensionModule {
 public:
  CommandModule() : CHtExtensionModule(L"Befehle", 0) {}
  bool OnCommand(UINT id) override {
    commands.push_back(id);
    return true;
  }
  std::vector<UINT> commands;
};

// A started program whose building holds two storeys, shown in the building
// tree, with modules 16 and 64 that have views for storeys.
class StripTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    CFixtureModuleView::behaviour = {};
    s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
    f = s->app.MainFrame();
    project = &s->app.Document()->Project();
    project->RegisterModule(&module);
    CProElement& building = project->GetBuildingRoot();
    for (const wchar_t* name : {L"A", L"B"}) storeys.push_back(building.AddChild(3, name));
    for (unsigned key : {16u, 64u}) {
      CHtModuleItem item;
      item.caption.Format(L"Modul %u\nBeschreibung", key);
      item.key = key;
      item.root = &building;
      f->SendMessage(kMsgAddModuleItem, 0, reinterpret_cast<LPARAM>(&item));
      project->GetModuleItem(key)->setIsAktiv(true);
      CProEleViewParam& p = project->AddViewParam(key, 3);
      p.label.Format(L"Seite %u", key);
      p.viewClass = key == 16 ? RUNTIME_CLASS(CFixtureModuleView) : RUNTIME_CLASS(CFixtureOtherView);
      p.allowSwitch = true;
    }
    f->Workbench().ChangeTabInfoCount(kPageBuilding, true);
    f->Workbench().RebuildTrees();
    strip = &f->ModuleTabs();
  }
  void TearDown() override {
    s.reset();
    htClearModuleViews();
    CKeyboardManager::Reset();
    CFixtureModuleView::behaviour = {};
    DeskTest::TearDown();
  }
  CProEleViewParam& Param(unsigned key) { return *project->getFirstproEleViewParam(3, key); }
  void Show(CProElement* e, unsigned key) {
    f->Workbench().SelectElement(e, key);
    ASSERT_EQ(e->GetId(), htGlobalData.currentElementId);
  }
  unsigned ShownKey() const { return strip->CurrentViewParam() ? strip->CurrentViewParam()->moduleKey : 0; }
  // Lets the debounce of the last save pass.
  static void Wait() { ::Sleep(120); }
  CommandModule module;
  std::unique_ptr<StartedApp> s;
  CMainFrame* f = nullptr;
  CProjekt* project = nullptr;
  CModuleTabWnd* strip = nullptr;
  std::vector<CProElement*> storeys;
};

// One module tab reserves no row: the sub-tabs sit at the top; two or more
// tabs take a row of 24 pixels (36 at 150 %).
TEST_F(StripTest, TabRowsAndTheViewRectangle) {
  struct Case {
    double dpi;
    bool second;  // module 64 on
    int subTop, viewTop;
  };
  const Case cases[] = {{1.0, false, 0, 24}, {1.0, true, 24, 48}, {1.5, true, 36, 72}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    WndUtil::SetDPIMult(c.dpi);
    project->GetModuleItem(64)->setIsAktiv(c.second);
    f->ShowMainView();
    Show(storeys[0], 16);
    EXPECT_EQ(c.second ? 2u : 1u, strip->Tabs().size());
    ASSERT_EQ(1u, strip->SubTabs().size());
    EXPECT_EQ(c.subTop, strip->SubTabs()[0]->rect.top);
    EXPECT_EQ(CString(L"Seite 16"), strip->SubTabs()[0]->Label());
    const CRect view = strip->GetViewRect();
    EXPECT_EQ(c.viewTop, view.top);
    EXPECT_EQ(strip->ColumnWidth() + 5, view.left);
    CRect placed;
    strip->CurrentView()->GetWindowRect(&placed);
    strip->ScreenToClient(&placed);
    EXPECT_EQ(view, placed);
  }
  WndUtil::SetDPIMult(1.0);
  // The overview has no button column.
  f->ShowMainView();
  EXPECT_EQ(0, strip->GetViewRect().left);
  EXPECT_TRUE(strip->Tabs().empty());
}

// Variants: hidden ones get no sub-tab, the element's current one is checked;
// sub-pages: a hidden default gives the first visible one.
TEST_F(StripTest, SubTabsOfVariantsAndSubPages) {
  CProEleViewParam& p = Param(16);
  p.variants = {{L"Eins", 16, RUNTIME_CLASS(CFixtureModuleView), false},
                {L"Zwei", 16, RUNTIME_CLASS(CFixtureOtherView), true},
                {L"Drei", 16, RUNTIME_CLASS(CFixtureOtherView), false}};
  htSetCurrentVariant(p, storeys[0], 2);
  Show(storeys[0], 16);
  std::vector<CString> placed;
  int lastRight = -1;
  for (const auto& t : strip->SubTabs()) {
    if (!t->IsEnabled()) continue;
    placed.push_back(t->Label() + ((t->style & kHtTabChecked) ? L"*" : L""));
    if (lastRight >= 0) {
      EXPECT_EQ(lastRight + 10, t->rect.left);
    }
    lastRight = t->rect.right;
  }
  EXPECT_EQ((std::vector<CString>{L"Eins", L"Drei*"}), placed);
  EXPECT_TRUE(strip->CurrentView()->IsKindOf(RUNTIME_CLASS(CFixtureOtherView)));
  EXPECT_EQ(CString(L"Drei"), p.label);
  // A click on the first sub-tab shows the first variant.
  Wait();
  const CRect first = strip->SubTabs()[0]->rect;
  strip->SendMessage(WM_LBUTTONUP, 0, At(first.left + 2, first.top + 2));
  EXPECT_EQ(0, htGetCurrentVariant(p, storeys[0]));
  EXPECT_EQ(CRuntimeClass::FromName("CFixtureModuleView"), strip->CurrentView()->GetRuntimeClass());
  // The variant operations: next skips the hidden one, previous goes back
  // round, the third puts every element back to the first.
  Wait();
  f->SendMessage(WM_COMMAND, kCmdNextVariant);
  EXPECT_EQ(2, htGetCurrentVariant(p, storeys[0]));
  Wait();
  f->SendMessage(WM_COMMAND, kCmdPreviousVariant);
  EXPECT_EQ(0, htGetCurrentVariant(p, storeys[0]));
  htSetCurrentVariant(p, storeys[1], 2);
  Wait();
  f->SendMessage(WM_COMMAND, kCmdDefaultVariants);
  EXPECT_EQ(0, htGetCurrentVariant(p, storeys[1]));

  CProEleViewParam& q = Param(64);
  q.subPages = {{L"Erste", RUNTIME_CLASS(CFixtureModuleView), false},
                {L"Vorgabe", RUNTIME_CLASS(CFixtureModuleView), true},
                {L"Dritte", RUNTIME_CLASS(CFixtureOtherView), false}};
  q.defaultSubPage = 1;
  Wait();
  Show(storeys[1], 64);
  EXPECT_EQ(0, q.currentSubPage);
  EXPECT_EQ(22, strip->SubPageOffset());
  // The sub-tab of the third page (the second one shown) picks it.
  const CModuleSubTabButton* third = nullptr;
  for (const auto& t : strip->SubTabs())
    if (t->Label() == L"Dritte") third = t.get();
  ASSERT_NE(nullptr, third);
  ASSERT_TRUE(third->IsEnabled());
  Wait();
  strip->SendMessage(WM_LBUTTONUP, 0, At(third->rect.left + 2, third->rect.top + 2));
  EXPECT_EQ(2, q.currentSubPage);
  EXPECT_TRUE(strip->CurrentView()->IsKindOf(RUNTIME_CLASS(CFixtureOtherView)));
}

// The splitter stops at the widest button text and at the minimum; the
// width is kept in the registry, held within the bounds when read.
TEST_F(StripTest, SplitterBoundsAndTheStoredWidth) {
  static const AFX_STRING_ENTRY texts[] = {{40100, L"Rechnen\nRohrnetz berechnen und Ergebnisse zeigen"}};
  AfxRegisterStringTable(reinterpret_cast<HINSTANCE>(0x4181), texts, 1);
  CMFCToolBarImages images;
  images.SetImageSize(CSize(20, 20));
  CBitmap cells;
  ASSERT_TRUE(AfxCreateBitmap(cells, DrawIconStrip(2, 20, 0xFFFFFFFF)));
  images.AddBitmap(cells);
  CommandButtonRecord record{&images, 0, 40100, 1};
  f->SendMessage(kMsgAddCommandButton, 0, reinterpret_cast<LPARAM>(&record));
  CommandButtonRecord again{&images, 1, 40100, 1}, none{&images, 1, 0, 1};
  f->SendMessage(kMsgAddCommandButton, 0, reinterpret_cast<LPARAM>(&again));
  f->SendMessage(kMsgAddCommandButton, 0, reinterpret_cast<LPARAM>(&none));
  ASSERT_EQ(8, strip->ButtonCount());  // one module button and the seven fixed ones
  EXPECT_EQ(CString(L"Rohrnetz berechnen und Ergebnisse zeigen"), strip->Button(0)->m_strText);
  Show(storeys[0], 16);
  const int widest = strip->MaxColumnWidth();
  CClientDC dc(strip);
  EXPECT_EQ(22 + 2 + dc.GetTextExtent(strip->Button(0)->m_strText).cx + 2, widest);
  struct Case {
    int to, width;
  };
  const Case cases[] = {{5000, widest}, {3, 24}, {-40, 24}, {60, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const int split = strip->GetViewRect().left - 2;
    const int before = strip->ColumnWidth();
    strip->SendMessage(WM_LBUTTONDOWN, 0, At(split, 200));
    ASSERT_TRUE(strip->IsSplitterTracking());
    CRect client;
    strip->GetClientRect(&client);
    const int top = strip->GetViewRect().top;
    EXPECT_EQ(CRect(before, top, before + 5, client.bottom), strip->DragLine());  // the first line
    strip->SendMessage(WM_MOUSEMOVE, 0, At(c.to, 200));
    EXPECT_EQ(CRect(c.width, top, c.width + 5, client.bottom), strip->DragLine());  // held within the bounds
    strip->SendMessage(WM_LBUTTONUP, 0, At(c.to, 200));
    EXPECT_FALSE(strip->IsSplitterTracking());
    EXPECT_TRUE(strip->DragLine().IsRectEmpty());  // erased
    EXPECT_EQ(c.width, strip->ColumnWidth());
    EXPECT_EQ(c.width + 5, strip->GetViewRect().left);
  }
  // Written when the window goes, read and held within the bounds.
  s.reset();
  AfxUnregisterStringTable(reinterpret_cast<HINSTANCE>(0x4181));
  StartedApp restarted;
  ASSERT_TRUE(restarted.started);
  EXPECT_EQ(60, static_cast<int>(restarted.app.GetProfileInt(L"Settings", L"cxModuleTabToolBarCur", 0)));
  for (int stored : {-50, 99999}) {
    restarted.app.WriteProfileInt(L"Settings", L"cxModuleTabToolBarCur", stored);
    CModuleTabWnd other;
    EXPECT_EQ(24, other.ColumnWidth()) << stored;  // no buttons: the minimum is the maximum
  }
}

class ButtonTest : public StripTest {
 protected:
  void SetUp() override {
    StripTest::SetUp();
    AfxRegisterStringTable(reinterpret_cast<HINSTANCE>(0x4182), texts, 2);
    images.SetImageSize(CSize(20, 20));
    ASSERT_TRUE(AfxCreateBitmap(cells, DrawIconStrip(2, 20, 0xFFFFFFFF)));
    images.AddBitmap(cells);
    for (UINT id : {40100u, 40101u}) {
      CommandButtonRecord record{&images, 0, id, 1};
      f->SendMessage(kMsgAddCommandButton, 0, reinterpret_cast<LPARAM>(&record));
    }
    Show(storeys[0], 16);
  }
  void TearDown() override {
    AfxUnregisterStringTable(reinterpret_cast<HINSTANCE>(0x4182));
    StripTest::TearDown();
  }
  CPoint Middle(int index) const { return strip->Button(index)->Rect().CenterPoint(); }
  static constexpr AFX_STRING_ENTRY texts[] = {{40100, L"Rechnen\nBerechnen"}, {40101, L"Zeigen\nErgebnisse zeigen"}};
  CMFCToolBarImages images;
  CBitmap cells;
};

// A click released over the pressed button posts its command; one released
// elsewhere posts nothing.
TEST_F(ButtonTest, ReleasedClickPostsOnlyOverTheButton) {
  const CPoint a = Middle(0), b = Middle(1);
  strip->SendMessage(WM_LBUTTONDOWN, 0, At(a.x, a.y));
  EXPECT_EQ(0, strip->PressedButton());
  EXPECT_TRUE(strip->Button(0)->m_nStyle & kButtonPressed);
  EXPECT_EQ(CString(L"Rechnen"), f->StatusBar().GetPaneText(0));  // the prompt of the button pressed
  strip->SendMessage(WM_MOUSEMOVE, 0, At(b.x, b.y));
  EXPECT_FALSE(strip->Button(0)->m_nStyle & kButtonPressed);
  EXPECT_EQ(CString(L"Zeigen"), f->StatusBar().GetPaneText(0));
  strip->SendMessage(WM_LBUTTONUP, 0, At(b.x, b.y));
  AfxPumpWaitingMessages();
  EXPECT_TRUE(module.commands.empty());
  strip->SendMessage(WM_LBUTTONDOWN, 0, At(a.x, a.y));
  strip->SendMessage(WM_LBUTTONUP, 0, At(a.x + 1, a.y));
  AfxPumpWaitingMessages();
  EXPECT_EQ(std::vector<UINT>{40100}, module.commands);
  strip->SendMessage(WM_MOUSELEAVE);
  EXPECT_EQ(CString(L"Bereit"), f->StatusBar().GetPaneText(0));
  // A hidden button is not pressed.
  f->SendMessage(kMsgShowCommandButton, 40100, 1);
  strip->SendMessage(WM_LBUTTONDOWN, 0, At(a.x, a.y));
  EXPECT_NE(0, strip->PressedButton());
  strip->SendMessage(WM_LBUTTONUP, 0, At(a.x, a.y));
}

// The pointer over a button shows its prompt; leaving the strip for the
// status bar brings the leave notice, which clears the hot button.
TEST_F(ButtonTest, LeavingTheStripClearsTheHotButton) {
  CString why;
  ASSERT_TRUE(AfxUser::MouseMove(AfxUser::ScreenPoint(strip, Middle(0)), 0, &why)) << why.GetString();
  EXPECT_EQ(0, strip->HotButton());
  EXPECT_EQ(CString(L"Rechnen"), f->StatusBar().GetPaneText(0));
  ASSERT_TRUE(AfxUser::MouseMove(AfxUser::ScreenPoint(strip, Middle(1)), 0, &why)) << why.GetString();
  EXPECT_EQ(1, strip->HotButton());
  AfxPumpWaitingMessages();
  EXPECT_EQ(1, strip->HotButton());  // still over the strip: no leave
  ASSERT_TRUE(AfxUser::MouseMove(AfxUser::ScreenPoint(&f->StatusBar(), CPoint(3, 3)), 0, &why)) << why.GetString();
  AfxPumpWaitingMessages();
  EXPECT_EQ(-1, strip->HotButton());
  EXPECT_EQ(CString(L"Bereit"), f->StatusBar().GetPaneText(0));
  // Back over the strip, a new notice is asked for and comes again.
  ASSERT_TRUE(AfxUser::MouseMove(AfxUser::ScreenPoint(strip, Middle(0)), 0, &why)) << why.GetString();
  EXPECT_EQ(0, strip->HotButton());
  ASSERT_TRUE(AfxUser::MouseMove(AfxUser::ScreenPoint(&f->StatusBar(), CPoint(3, 3)), 0, &why)) << why.GetString();
  AfxPumpWaitingMessages();
  EXPECT_EQ(-1, strip->HotButton());
}

// Tool tips: the second line of the command's text and its accelerator;
// help ids by where the point lies.
TEST_F(ButtonTest, ToolTipsAndHelpIds) {
  CKeyboardManager::SetAccelerator(40100, L"Strg+B", f);
  CKeyboardManager::SetAccelerator(40101, L"F9");  // the default table
  UINT id = 0;
  EXPECT_EQ(CString(L"Berechnen(Strg+B)"), strip->ToolTipText(Middle(0), &id));
  EXPECT_EQ(40100u, id);
  EXPECT_EQ(CString(L"Ergebnisse zeigen(F9)"), strip->ToolTipText(Middle(1)));
  // A user button shows its own text without "&".
  strip->Button(1)->m_bUserButton = TRUE;
  strip->Button(1)->m_strText = L"&Mein Werkzeug";
  EXPECT_EQ(CString(L"Mein Werkzeug(F9)"), strip->ToolTipText(Middle(1)));
  EXPECT_EQ(CString(), strip->ToolTipText(CPoint(2, 400)));
  // The tip control asks the strip for the text at the cursor.
  CPoint over = Middle(0);
  strip->ClientToScreen(&over);
  ::SetCursorPos(over.x, over.y);
  EXPECT_EQ(CString(L"Berechnen(Strg+B)"), strip->ToolTip().GetText(strip));

  ::SetWindowContextHelpId(strip->CurrentView()->m_hWnd, 0x00700000);
  const CRect view = strip->GetViewRect();
  const CRect activation = strip->ActivationButton().Rect();
  const CRect tab = strip->Tabs()[1]->rect;
  const CRect sub = strip->SubTabs()[0]->rect;
  struct Case {
    CPoint at;
    DWORD id;
  };
  const Case cases[] = {{Middle(0), 0xE8010000 + 40100},
                        {CPoint(10, view.bottom - 3), 0xE8010000},
                        {CPoint(view.left + 40, view.top + 40), 0x00700000},
                        {tab.CenterPoint(), 0x00700001},
                        {CPoint(sub.left + 2, sub.top + 2), 0x00700002},
                        {activation.CenterPoint(), 0x00700003}};
  for (const Case& c : cases) EXPECT_EQ(c.id, strip->ContextHelpId(c.at)) << c.at.x << "," << c.at.y;
}

// Two saves of one view within 100 ms exchange once; the next view's save
// runs on its own time.
TEST_F(StripTest, SavesAreDebouncedPerView) {
  Show(storeys[0], 16);
  auto& b = CFixtureModuleView::behaviour;
  b.saves = 0;
  EXPECT_TRUE(strip->CommitViewData(true));
  EXPECT_TRUE(strip->CommitViewData(true));
  EXPECT_EQ(1, b.saves);
  CWnd* first = strip->CurrentView();
  Show(storeys[0], 64);  // the switch's save of the first view is within 100 ms
  ASSERT_NE(first, strip->CurrentView());
  EXPECT_EQ(1, b.saves);
  EXPECT_TRUE(strip->CommitViewData(true));
  EXPECT_EQ(2, b.saves);
  // A load clears the time.
  EXPECT_TRUE(strip->CommitViewData(false));
  EXPECT_TRUE(strip->CommitViewData(true));
  EXPECT_EQ(3, b.saves);
}

// A view that refuses, or whose exchange faults, blocks the tab, sub-tab and
// activation clicks; the fault is reported.
TEST_F(StripTest, RefusingOrFaultingViewBlocksTheClicks) {
  htAddModuleData(storeys[0], 16).includeState = 1;
  for (const bool fault : {false, true}) {
    SCOPED_TRACE(fault);
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    if (fault) driver.Answer(IDOK, L"Feld 7 kaputt").Answer(IDOK).Answer(IDOK);
    f->ShowMainView();
    Show(storeys[0], 16);
    Wait();
    CFixtureModuleView::behaviour.refuse = !fault;
    CFixtureModuleView::behaviour.fault = fault;
    const CRect tab = strip->Tabs()[1]->rect;
    strip->SendMessage(WM_LBUTTONUP, 0, At(tab.left + 2, tab.top + 2));
    EXPECT_EQ(16u, ShownKey());
    const CRect sub = strip->SubTabs()[0]->rect;
    strip->SendMessage(WM_LBUTTONUP, 0, At(sub.left + 2, sub.top + 2));
    EXPECT_EQ(-1, strip->m_moduleSelection);
    const CPoint activation = strip->ActivationButton().Rect().CenterPoint();
    strip->SendMessage(WM_LBUTTONDOWN, 0, At(activation.x, activation.y));
    strip->SendMessage(WM_LBUTTONUP, 0, At(activation.x, activation.y));
    EXPECT_EQ(1, htGetModuleData(storeys[0], 16)->includeState);
    EXPECT_EQ(fault, !CDeskLog::Lines().empty() && CDeskLog::Lines().back().Find(L"Feld 7 kaputt") >= 0);
    CFixtureModuleView::behaviour.refuse = CFixtureModuleView::behaviour.fault = false;
    // Taken again: the tab click shows module 64.
    strip->SendMessage(WM_LBUTTONUP, 0, At(tab.left + 2, tab.top + 2));
    EXPECT_EQ(64u, ShownKey());
    Wait();
  }
}

// The class already shown only reloads; a new one is made once and kept.
TEST_F(StripTest, SameClassOnlyReloads) {
  Show(storeys[0], 16);
  CWnd* view = strip->CurrentView();
  const int loads = CFixtureModuleView::behaviour.loads;
  Wait();
  Show(storeys[1], 16);
  EXPECT_EQ(view, strip->CurrentView());
  EXPECT_EQ(loads + 1, CFixtureModuleView::behaviour.loads);
  Wait();
  Show(storeys[1], 64);
  Wait();
  Show(storeys[0], 16);
  EXPECT_EQ(view, strip->CurrentView());
  EXPECT_EQ(view, strip->CachedView(RUNTIME_CLASS(CFixtureModuleView)));
  // The rebuild drops every cached view but the overview and the empty one.
  strip->RemoveCachedViews(false);
  EXPECT_EQ(nullptr, strip->CachedView(RUNTIME_CLASS(CFixtureModuleView)));
  EXPECT_NE(nullptr, strip->CachedView(RUNTIME_CLASS(CMainView)));
}

// The view shown is the one view of the project's document: a switch takes
// the old one out; an update of the document reaches the project form.
TEST_F(StripTest, TheViewShownJoinsTheProjectDocument) {
  CDocument* doc = s->app.Document();
  auto views = [doc] {
    std::vector<CView*> v;
    for (POSITION pos = doc->GetFirstViewPosition(); pos;) v.push_back(doc->GetNextView(pos));
    return v;
  };
  // The overview, made before the document, joins when it is shown again.
  strip->ShowView(RUNTIME_CLASS(CMainView), nullptr);
  auto* overview = dynamic_cast<CView*>(strip->CurrentView());
  ASSERT_NE(nullptr, overview);
  EXPECT_EQ(std::vector<CView*>{overview}, views());
  Show(storeys[0], 16);
  auto* first = dynamic_cast<CView*>(strip->CurrentView());
  EXPECT_EQ(std::vector<CView*>{first}, views());
  EXPECT_EQ(nullptr, overview->GetDocument());
  Wait();
  Show(storeys[0], 64);
  auto* second = dynamic_cast<CView*>(strip->CurrentView());
  ASSERT_NE(first, second);
  EXPECT_EQ(std::vector<CView*>{second}, views());
  EXPECT_EQ(nullptr, first->GetDocument());
  Wait();
  CProElement* data = project->Root().AddChild(4500, L"Projektdaten");
  ASSERT_NE(nullptr, strip->ShowView(RUNTIME_CLASS(CProjektView), data));
  EXPECT_EQ(std::vector<CView*>{dynamic_cast<CView*>(strip->CurrentView())}, views());
  htSetViewCaptions({});
  doc->SetTitle(L"Lindenweg.pro");
  doc->UpdateAllViews(nullptr);
  EXPECT_EQ(std::vector<CString>{L"Projekt ( Lindenweg.pro )"}, htGetViewCaptions());
  // A dropped cache leaves no view behind in the document.
  strip->ShowView(RUNTIME_CLASS(CMainView), nullptr);
  strip->RemoveCachedViews(false);
  EXPECT_EQ(std::vector<CView*>{overview}, views());
}

// The include/exclude switch: included gives excluded and back; undecided
// asks, and "Abbrechen" changes nothing. The tool tip names module and element.
TEST_F(StripTest, ActivationSwitchAndItsToolTip) {
  CHtElementModuleData& d = htAddModuleData(storeys[0], 16);
  d.question = L"Soll A gerechnet werden?";
  struct Case {
    int before;
    int answer;  // 0: no question
    int after;
    UINT command;
  };
  const Case cases[] = {{1, 0, 0, kCmdInclude},
                        {0, 0, 1, kCmdExclude},
                        {2, IDCANCEL, 2, kCmdToggle},
                        {2, IDYES, 1, kCmdExclude},
                        {2, IDNO, 0, kCmdInclude}};
  std::map<UINT, int> images;  // command -> image of the switch
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before * 10 + c.answer);
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    if (c.answer) driver.Answer(c.answer, L"Soll A gerechnet werden?");
    d.includeState = c.before;
    f->ShowMainView();
    Show(storeys[0], 16);
    const int refreshes = d.refreshCount;
    strip->SwitchActivation();
    EXPECT_EQ(c.after, d.includeState);
    EXPECT_EQ(c.command, strip->ActivationButton().m_nID);
    images[c.command] = strip->ActivationButton().GetImage();
    EXPECT_EQ(c.before == c.after ? refreshes : refreshes + 1, d.refreshCount);
    if (c.answer) {
      ASSERT_EQ(1u, driver.Messages().size());
      EXPECT_GE(driver.Messages()[0].text.Find(L"[Aktivieren|Deaktivieren|Abbrechen]"), 0);
      EXPECT_EQ(CString(L"Frage"), driver.Messages()[0].caption);
    }
    AfxPumpWaitingMessages();
  }
  // Each state has an image of its own from the program's control images.
  ASSERT_EQ(3u, images.size());
  EXPECT_GE(images[kCmdInclude], 0);
  EXPECT_NE(images[kCmdInclude], images[kCmdExclude]);
  EXPECT_NE(images[kCmdExclude], images[kCmdToggle]);
  // An excluded element shows the switched-off view with its link.
  d.includeState = 0;
  Show(storeys[1], 16);
  Show(storeys[0], 16);
  ASSERT_TRUE(strip->CurrentView()->IsKindOf(RUNTIME_CLASS(CDisabledView)));

  CString text;
  ToolTipTextRecord record{&text, nullptr, nullptr};
  EXPECT_EQ(0, strip->SendMessage(kMsgActivationToolTip, kCmdInclude, reinterpret_cast<LPARAM>(&record)));
  EXPECT_EQ(AfxGetResourceHandle(), record.resources);
  EXPECT_EQ(0, strip->SendMessage(kMsgActivationToolTip, kCmdExclude, 0));
  EXPECT_EQ(1, strip->SendMessage(kMsgActivationToolTip, kCmdExclude, reinterpret_cast<LPARAM>(&record)));
  EXPECT_EQ(CString(L"Aktiviert/Deaktiviert <Modul 16> für < A>\r\nDeaktivierte Elemente werden nicht gerechnet und "
                    L"haben keine Ergebnisse."),
            text);
}

// The switched-off view: the link underlines under the mouse and switches
// the module on; a click beside it does nothing.
TEST_F(StripTest, DisabledViewLink) {
  CHtElementModuleData& d = htAddModuleData(storeys[0], 16);
  d.includeState = 0;
  Show(storeys[0], 16);
  auto* view = dynamic_cast<CDisabledView*>(strip->CurrentView());
  ASSERT_NE(nullptr, view);
  view->SendMessage(WM_MOUSEMOVE, 0, At(400, 300));
  const CRect link = view->LinkRect();
  EXPECT_EQ(18, link.left);
  EXPECT_GT(link.top, 18);
  EXPECT_FALSE(view->IsHovering());
  view->SendMessage(WM_LBUTTONDOWN, 0, At(400, 300));
  EXPECT_EQ(0, d.includeState);
  view->SendMessage(WM_MOUSEMOVE, 0, At(link.left + 2, link.top + 2));
  EXPECT_TRUE(view->IsHovering());
  EXPECT_EQ(
      1, view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
  EXPECT_EQ(CString(L"#32649"), AfxGetCursorName(::GetCursor()));
  view->SendMessage(WM_LBUTTONDOWN, 0, At(link.left + 2, link.top + 2));
  EXPECT_EQ(1, d.includeState);
  AfxPumpWaitingMessages();
  EXPECT_TRUE(strip->CurrentView()->IsKindOf(RUNTIME_CLASS(CFixtureModuleView)));
}

// Each switch adds a history entry with the focused control; a grid's cell
// editor gives the grid's id with its row and column.
TEST_F(StripTest, HistoryEntriesOfTheSwitches) {
  f->ClearHistory();
  Show(storeys[0], 16);
  Wait();
  Show(storeys[1], 64);
  ASSERT_EQ(2u, f->History().size());
  EXPECT_EQ(storeys[0]->GetId(), f->History()[0]->elementId);
  EXPECT_EQ(16u, f->History()[0]->moduleType);
  EXPECT_EQ(64u, f->History()[1]->moduleType);
  EXPECT_EQ(64u, htLastShownView().moduleKey);
  EXPECT_EQ(storeys[1]->GetId(), htLastShownView().viewRef);
}
}  // namespace
}  // namespace desktest

namespace desktest {
namespace {

// The main window with a storey selected: two module tabs, the variants as
// sub-tabs, a module button; read back by PIL, the current tab white and
// the button column's gradient lighter at its top than at its foot.
TEST_F(StripTest, MainWindowWithModuleViewsForReview) {
  draw2d::InstallBackend();
  static const AFX_STRING_ENTRY texts[] = {{40100, L"Rechnen\nBerechnen"}};
  AfxRegisterStringTable(reinterpret_cast<HINSTANCE>(0x4183), texts, 1);
  CMFCToolBarImages images;
  images.SetImageSize(CSize(20, 20));
  CBitmap cells;
  ASSERT_TRUE(AfxCreateBitmap(cells, DrawIconStrip(2, 20, 0xFFFFFFFF)));
  images.AddBitmap(cells);
  CommandButtonRecord record{&images, 1, 40100, 1};
  f->SendMessage(kMsgAddCommandButton, 0, reinterpret_cast<LPARAM>(&record));
  Param(16).variants = {{L"Heizkörper", 16, RUNTIME_CLASS(CFixtureModuleView), false},
                        {L"Rohrnetz", 16, RUNTIME_CLASS(CFixtureOtherView), false}};
  Show(storeys[0], 16);
  const fs::path png = ReviewFolder() / "main-module-views.png";
  CString why;
  ASSERT_TRUE(AfxSaveWindowPicture(f, CString(png.string().c_str()), &why)) << CStringA(why).GetString();
  AfxUnregisterStringTable(reinterpret_cast<HINSTANCE>(0x4183));
  CRect frame;
  f->GetWindowRect(&frame);
  CPoint tab = strip->CurrentTab()->rect.CenterPoint();
  tab.y = strip->CurrentTab()->rect.top + 2;
  strip->ClientToScreen(&tab);
  const CRect view = strip->GetViewRect();
  CPoint top(2, view.top + 1), foot(2, view.bottom - 2);
  strip->ClientToScreen(&top);
  strip->ClientToScreen(&foot);
  auto px = [&](CPoint p) {
    return "im.getpixel((" + std::to_string(p.x - frame.left) + "," + std::to_string(p.y - frame.top) + "))";
  };
  const std::string out =
      Python("from PIL import Image; im = Image.open(\"" + png.string() + "\").convert(\"RGB\"); print(im.size, " +
             px(tab) + ", sum(" + px(top) + ") > sum(" + px(foot) + "))");
  EXPECT_EQ("(1590, 990) (255, 255, 255) True\n", out);
}

// The program selects a page and an element before its picture; an unknown
// page fails with the pages it has.
TEST_F(DeskTest, ProgramSelectsBeforeThePicture) {
  const fs::path out = dir / "out";
  const std::string base = std::string(DESKAPP_EXE) + " --out " + out.string() + " --picture sel.png ";
  // The project is copied: its lock is written beside it.
  fs::copy_file(fs::path(DESKAPP_EXAMPLES) / "Haus.pro", dir / "Haus.pro");
  const std::string project = " " + (dir / "Haus.pro").string();
  ASSERT_EQ(0,
            std::system(
                (base + "--select \"Gebäudestruktur=Gebäude\\\\Erdgeschoss\"" + project + " >/dev/null 2>&1").c_str()));
  const std::string facts = Python("from PIL import Image; im = Image.open(\"" + (out / "sel.png").string() +
                                   "\"); print(im.format, im.size)");
  EXPECT_EQ("PNG (1590, 990)\n", facts);
  const std::string log = ReadFile(out / "deskapp.log");
  EXPECT_NE(std::string::npos, log.find("Bild des Hauptfensters: sel.png"));
  const fs::path err = dir / "err.txt";
  EXPECT_NE(0, std::system((base + "--select Keller" + project + " >/dev/null 2>" + err.string()).c_str()));
  EXPECT_NE(std::string::npos, ReadFile(err).find("no workbench page Keller (Startseite, Gebäudestruktur"));
}

}  // namespace
}  // namespace desktest

namespace desktest {
namespace {

// Queries of the module routing about the views: the module shown (1729),
// the view parameter's object of an element (1732), the sub-tabs rebuilt
// (1738) and the current element (1740).
TEST_F(StripTest, QueriesAboutTheViews) {
  CVexaroHTApp& app = s->app;
  unsigned key = 99;
  EXPECT_FALSE(app.OnCmdMsg(1729, 0, &key, nullptr));
  EXPECT_EQ(0u, key);
  CProElement* shown = reinterpret_cast<CProElement*>(1);
  EXPECT_TRUE(app.OnCmdMsg(1740, 0, &shown, nullptr));
  EXPECT_EQ(nullptr, shown);
  void* object = reinterpret_cast<void*>(1);
  EXPECT_TRUE(app.OnCmdMsg(1732, static_cast<int>(storeys[1]->GetId()), &object, nullptr));
  EXPECT_EQ(nullptr, object);
  CHtElementModuleData& data = htAddModuleData(storeys[1], 64);
  Show(storeys[0], 64);
  EXPECT_FALSE(app.OnCmdMsg(1729, 0, &key, nullptr));
  EXPECT_EQ(64u, key);
  EXPECT_TRUE(app.OnCmdMsg(1740, 0, &shown, nullptr));
  EXPECT_EQ(storeys[0], shown);
  EXPECT_TRUE(app.OnCmdMsg(1732, static_cast<int>(storeys[1]->GetId()), &object, nullptr));
  EXPECT_EQ(&data, object);
  // 1738: the module's tab is marked again and its sub-tabs rebuilt.
  Param(64).variants = {{L"Eins", 64, RUNTIME_CLASS(CFixtureOtherView), false},
                        {L"Zwei", 64, RUNTIME_CLASS(CFixtureOtherView), false}};
  EXPECT_TRUE(app.OnCmdMsg(1738, 0, nullptr, nullptr));
  EXPECT_EQ(64u, strip->CurrentTab()->ModuleKey());
  int enabled = 0;
  for (const auto& t : strip->SubTabs()) enabled += t->IsEnabled() ? 1 : 0;
  EXPECT_EQ(2, enabled);
}

// A building-level element out of date is recalculated when it is shown for
// module 32, 64 or 80 through an entry that is not the first.
TEST_F(StripTest, OutOfDateBuildingElementIsRecalculated) {
  const unsigned first = GetModuleTypeOrder(32) <= GetModuleTypeOrder(64) ? 32 : 64;
  const unsigned second = first == 32 ? 64 : 32;
  for (unsigned key : {32u}) {
    CHtModuleItem item;
    item.caption = L"Modul 32";
    item.key = key;
    item.root = &project->GetBuildingRoot();
    f->SendMessage(kMsgAddModuleItem, 0, reinterpret_cast<LPARAM>(&item));
    project->GetModuleItem(key)->setIsAktiv(true);
  }
  for (unsigned key : {32u, 64u}) project->AddViewParam(key, 0).viewClass = RUNTIME_CLASS(CFixtureModuleView);
  CProElement* level = project->GetBuildingRoot().AddChild(0, L"Ebene");
  f->Workbench().RebuildTrees();
  struct Case {
    bool stale;
    unsigned selected;
    unsigned options;
    int recalculations;
  };
  const Case cases[] = {{true, second, 0, 1}, {false, second, 0, 0}, {true, first, 0, 0}, {true, second, 1u << 27, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected * 10 + c.stale);
    htResetElementStates();
    htGlobalData.options[0] = c.options;
    f->ShowMainView();
    htSetElementState(level, !c.stale);
    Wait();
    f->Workbench().SelectElement(level, c.selected);
    EXPECT_EQ(c.recalculations, htRecalculations());
    // The element already shown is not recalculated again.
    htSetElementState(level, false);
    Wait();
    f->ShowModulesForElement(level);
    EXPECT_EQ(c.recalculations, htRecalculations());
  }
  htGlobalData.options[0] = 0;
}

// The project form, drawn for review and read back by PIL.
TEST_F(StripTest, ProjectFormForReview) {
  draw2d::InstallBackend();
  htSetProjectField(HtProjectField::Number, L"2026-081");
  htSetAddressField(0, 0, L"Wohnhaus Lindenweg");
  htSetAddressField(0, 4, L"Lindenweg 4");
  CProElement* data = project->Root().AddChild(4500, L"Projektdaten");
  project->AddViewParam(65696, 4500).viewClass = RUNTIME_CLASS(CProjektView);
  ASSERT_NE(nullptr, strip->ShowView(RUNTIME_CLASS(CProjektView), data));
  const fs::path png = ReviewFolder() / "project-form.png";
  CString why;
  ASSERT_TRUE(AfxSaveWindowPicture(f, CString(png.string().c_str()), &why)) << CStringA(why).GetString();
  EXPECT_EQ("PNG (1590, 990)\n",
            Python("from PIL import Image; im = Image.open(\"" + png.string() + "\"); print(im.format, im.size)"));
}

}  // namespace
}  // namespace desktest
