// The private messages of the main frame, the choice of module views for an
// element, the view history and the help pane.
#include <afx/ui/pictures.h>

#include "DeskFixture.h"
#include "DeskImages.h"
#include "MainFrame.h"
#include "ViewFixture.h"

namespace desktest {
namespace {

// A started program whose building holds four storeys, shown in the
// building tree, with module items 16, 32, 64 and 65696.
class FrameTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
    f = s->app.MainFrame();
    project = &s->app.Document()->Project();
    CProElement& building = project->GetBuildingRoot();
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"}) storeys.push_back(building.AddChild(3, name));
    for (unsigned key : {16u, 32u, 64u, 65696u}) {
      CHtModuleItem item;
      item.caption.Format(L"Modul %u\nBeschreibung", key);
      item.key = key;
      item.root = &building;
      f->SendMessage(kMsgAddModuleItem, 0, reinterpret_cast<LPARAM>(&item));
      project->GetModuleItem(key)->setIsAktiv(true);
    }
    f->Workbench().ChangeTabInfoCount(kPageBuilding, true);
    f->Workbench().RebuildTrees();
  }
  void TearDown() override {
    s.reset();
    DeskTest::TearDown();
  }
  // The module of the view entry shown, for an element of type 3.
  unsigned ShownKey() {
    CProEleViewParam* p = f->ModuleTabs().CurrentViewParam();
    return p && p->elementType == 3 ? p->moduleKey : 0;
  }
  CHtElementTree* BuildingTree() { return f->Workbench().GetTreeOfElement(&project->GetBuildingRoot()); }
  HistoryEntry Entry(CProElement* e, unsigned key = 32) {
    HistoryEntry h;
    h.moduleType = key;
    h.elementId = e->GetId();
    return h;
  }
  std::unique_ptr<StartedApp> s;
  CMainFrame* f = nullptr;
  CProjekt* project = nullptr;
  std::vector<CProElement*> storeys;
};

TEST_F(FrameTest, EachPrivateMessage) {
  CWorkBenchBar& bench = f->Workbench();
  auto send = [this](UINT m, WPARAM w = 0, LPARAM l = 0) { return f->SendMessage(m, w, l); };
  project->AddViewParam(32, 3).viewClass = RUNTIME_CLASS(CFixtureModuleView);
  // 0x04D5: select by id; the element shown now does nothing; an unknown id
  // activates the first page.
  EXPECT_EQ(1, send(kMsgSelectElement, storeys[1]->GetId(), 32));
  EXPECT_EQ(storeys[1]->GetId(), BuildingTree()->GetSelectedId());
  EXPECT_EQ(storeys[1]->GetId(), htGlobalData.currentElementId);
  const size_t asked = f->Requests().size();
  EXPECT_EQ(1, send(kMsgSelectElement, storeys[1]->GetId(), 32));
  EXPECT_EQ(asked, f->Requests().size());
  EXPECT_EQ(1, send(kMsgSelectElement, 999999, 32));
  EXPECT_EQ(0, bench.Tabs().GetActiveTab());
  // 0x04D7: the active tree's root is refreshed.
  bench.SelectElement(storeys[0], 32);
  const int notices = project->GetBuildingRoot().m_noticeCount;
  EXPECT_EQ(0, send(kMsgRefreshElement));
  EXPECT_EQ(notices + 1, project->GetBuildingRoot().m_noticeCount);
  EXPECT_EQ(-17, project->GetBuildingRoot().m_lastNotice);
  // 0x04D8 with a living element shows its modules; a deleted one nothing.
  EXPECT_EQ(0, send(kMsgShowModulesForElement, 0, reinterpret_cast<LPARAM>(storeys[2])));
  EXPECT_EQ(storeys[2]->GetId(), htGlobalData.currentElementId);
  CProElement* gone = project->GetBuildingRoot().AddChild(3, L"weg");
  project->GetBuildingRoot().RemoveChild(gone);
  EXPECT_EQ(0, send(kMsgShowModulesForElement, 0, reinterpret_cast<LPARAM>(gone)));
  EXPECT_EQ(storeys[2]->GetId(), htGlobalData.currentElementId);
  // 0x04DE: the tab strip repaints.
  EXPECT_EQ(0, send(kMsgRepaintTabs));
  EXPECT_EQ(CString(L"RepaintTabs"), f->Requests().back());
  // 0x04E1 with no item: nothing.
  const size_t modules = bench.Modules().size();
  EXPECT_EQ(0, send(kMsgAddModuleItem, 0, 0));
  EXPECT_EQ(modules, bench.Modules().size());
  // 0x0592: the element image list.
  EXPECT_EQ(reinterpret_cast<LRESULT>(&f->ElementImages()), send(kMsgElementImages));
  // 0x059B: a bitmap of two icons adds two; a record without a bitmap none.
  CBitmap icons;
  ASSERT_TRUE(AfxCreateBitmap(icons, DrawIconStrip(2, 16, 0xFFFFFFFF)));
  BitmapRecord record{nullptr, static_cast<HBITMAP>(icons.GetSafeHandle())};
  EXPECT_EQ(40, send(kMsgAddElementBitmap, 0, reinterpret_cast<LPARAM>(&record)));
  EXPECT_EQ(42, f->ElementImages().GetImageCount());
  BitmapRecord empty{nullptr, nullptr};
  EXPECT_EQ(42, send(kMsgAddElementBitmap, 0, reinterpret_cast<LPARAM>(&empty)));
  EXPECT_EQ(42, send(kMsgAddElementBitmap, 0, 0));
  EXPECT_EQ(42, f->ElementImages().GetImageCount());
  // 0x059C: a page of a module; a null record nothing.
  CProElement extra(4500, L"Zusatz");
  CWorkBenchTabInfo page;
  page.label = L"Zusatz";
  page.root = &extra;
  page.pageType = 0x1000;
  EXPECT_EQ(0, send(kMsgAddPage, 0, reinterpret_cast<LPARAM>(&page)));
  EXPECT_EQ(3, bench.FindTabInfoIndex(0x1000));  // between 8 and 0x2000
  EXPECT_EQ(0, send(kMsgAddPage, 0, 0));
  EXPECT_EQ(7u, bench.Pages().size());
  // 0x059D: nothing.
  EXPECT_EQ(0, send(kMsgNothing, 1, 2));
  // 0x05A0, 0x059F, 0x05A1: module command buttons in the tab window's strip.
  CMFCToolBarImages images;
  images.SetImageSize(CSize(20, 20));
  CBitmap cells;
  ASSERT_TRUE(AfxCreateBitmap(cells, DrawIconStrip(2, 20, 0xFFFFFFFF)));
  images.AddBitmap(cells);
  CommandButtonRecord button{&images, 1, 40100, 1};
  EXPECT_EQ(0, send(kMsgAddCommandButton, 0, reinterpret_cast<LPARAM>(&button)));
  ASSERT_NE(nullptr, f->ModuleTabs().FindButton(40100));
  CMFCToolBarButton& added = *f->ModuleTabs().FindButton(40100);
  EXPECT_EQ(0, send(kMsgCommandButtonStyle, 40100, 1));
  EXPECT_EQ(kButtonChecked, added.m_nStyle & kButtonChecked);
  EXPECT_EQ(0, send(kMsgCommandButtonStyle, 40100, 0));
  EXPECT_EQ(0u, added.m_nStyle & kButtonChecked);
  EXPECT_EQ(0, send(kMsgShowCommandButton, 40100, 1));
  EXPECT_FALSE(added.IsVisible());
  // ... and in the main tool bar when module commands live there.
  f->ModuleTabs().m_commandsHere = false;
  const int before = f->ToolBar().GetCount();
  EXPECT_EQ(0, send(kMsgAddCommandButton, 0, reinterpret_cast<LPARAM>(&button)));
  ASSERT_EQ(before + 1, f->ToolBar().GetCount());
  EXPECT_EQ(0, send(kMsgShowCommandButton, 40100, 1));
  EXPECT_FALSE(f->ToolBar().GetButton(f->ToolBar().CommandToIndex(40100))->IsVisible());
  EXPECT_EQ(0, send(kMsgShowCommandButton, 40100, 0));
  EXPECT_TRUE(f->ToolBar().GetButton(f->ToolBar().CommandToIndex(40100))->IsVisible());
  f->ModuleTabs().m_commandsHere = true;
  // 0x05A2: to the element of the record, or the module's root; null nothing.
  NavigationRecord nav{64, 3, storeys[3]->GetId(), 0};
  EXPECT_EQ(0, send(kMsgGoToElementControl, 0, reinterpret_cast<LPARAM>(&nav)));
  EXPECT_EQ(storeys[3]->GetId(), BuildingTree()->GetSelectedId());
  ASSERT_FALSE(f->History().empty());
  EXPECT_EQ(3, f->History().back()->moduleSelection);
  EXPECT_EQ(0, send(kMsgGoToElementControl, 0, 0));
  // 0x05A8: only with the CAD connection.
  const size_t n = f->Requests().size();
  EXPECT_EQ(0, send(kMsgShowInDrawing, 0, reinterpret_cast<LPARAM>(storeys[0])));
  EXPECT_EQ(n, f->Requests().size());
  htGlobalData.options[0] = kHtOptionCad;
  EXPECT_EQ(0, send(kMsgShowInDrawing, 0, reinterpret_cast<LPARAM>(storeys[0])));
  EXPECT_EQ(CString(L"ShowInDrawing"), f->Requests().back());
  htGlobalData.options[0] = 0;
  // 0x05A9 and 0x05AA.
  EXPECT_EQ(0, send(kMsgShowNoView));
  EXPECT_TRUE(f->ModuleTabs().CurrentView()->IsKindOf(RUNTIME_CLASS(CNoView)));
  EXPECT_EQ(reinterpret_cast<LRESULT>(f->ModuleTabs().CurrentView()), send(kMsgActiveView));
  bench.ActivateFirstPage();
}

// The entry activated: the selected module's, else the first of 65696 and 16
// in display order, else the first; none shows the empty view.
TEST_F(FrameTest, ShowModulesForElementChoosesTheEntry) {
  for (unsigned key : {65696u, 64u, 16u}) project->AddViewParam(key, 3).viewClass = RUNTIME_CLASS(CFixtureModuleView);
  f->ShowModulesForElement(storeys[0]);
  EXPECT_EQ(16u, ShownKey());
  std::vector<unsigned> tabs;
  for (const auto& tab : f->ModuleTabs().Tabs()) tabs.push_back(tab->ModuleKey());
  EXPECT_EQ((std::vector<unsigned>{16, 64, 65696}), tabs);
  f->Workbench().SelectElement(storeys[0], 64);  // module 64 is the selected one now
  f->ShowModulesForElement(storeys[1]);
  EXPECT_EQ(64u, ShownKey());
  // A module switched off has no tab.
  project->GetModuleItem(16)->setIsAktiv(false);
  project->GetModuleItem(64)->setIsAktiv(false);
  f->Workbench().SelectElement(storeys[0], 32);
  f->ShowModulesForElement(storeys[2]);
  EXPECT_EQ(65696u, ShownKey());
  // No view for the element's type: the empty view.
  CProElement* room = storeys[0]->AddChild(5, L"Raum");
  f->ShowModulesForElement(room);
  EXPECT_TRUE(f->ModuleTabs().CurrentView()->IsKindOf(RUNTIME_CLASS(CNoView)));
  // A failed activation gives the element shown before back.
  const unsigned shown = htGlobalData.currentElementId;
  f->ModuleTabs().m_failActivation = true;
  f->ShowModulesForElement(storeys[3]);
  EXPECT_EQ(shown, htGlobalData.currentElementId);
  f->ModuleTabs().m_failActivation = false;
}

// 0x05AC: the printer dialog answers 1 when a printer (file) is chosen, 0
// when cancelled.
TEST_F(FrameTest, PrinterDialogMessage) {
  struct Case {
    bool pick;
    LRESULT answer;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    if (c.pick)
      driver.PickPrintFile(Win(dir / "druck.pdf"));
    else
      driver.CancelPrint();
    EXPECT_EQ(c.answer, f->SendMessage(kMsgPrinterDialog)) << c.pick;
    EXPECT_EQ(0u, driver.Remaining());
  }
}

TEST_F(FrameTest, HistoryBackTwiceThenANewElementDropsTwo) {
  f->ClearHistory();
  for (CProElement* e : storeys) f->AddHistoryEntry(Entry(e));
  EXPECT_TRUE(f->CanGoBack());
  EXPECT_FALSE(f->CanGoForward());
  f->GoBack();
  EXPECT_EQ(storeys[2]->GetId(), BuildingTree()->GetSelectedId());
  f->GoBack();
  EXPECT_EQ(storeys[1]->GetId(), BuildingTree()->GetSelectedId());
  EXPECT_EQ(4u, f->History().size());  // navigating adds nothing
  EXPECT_TRUE(f->CanGoForward());
  f->GoForward();
  EXPECT_EQ(storeys[2]->GetId(), BuildingTree()->GetSelectedId());
  f->GoBack();
  CProElement* e = project->GetBuildingRoot().AddChild(3, L"E");
  f->AddHistoryEntry(Entry(e));
  ASSERT_EQ(3u, f->History().size());
  EXPECT_EQ(storeys[0]->GetId(), f->History()[0]->elementId);
  EXPECT_EQ(storeys[1]->GetId(), f->History()[1]->elementId);
  EXPECT_EQ(e->GetId(), f->History()[2]->elementId);
  EXPECT_EQ(0, f->HistoryPosition());
}

TEST_F(FrameTest, HistorySkipsDeletedElements) {
  f->ClearHistory();
  for (CProElement* e : storeys) f->AddHistoryEntry(Entry(e));
  CProElement& building = project->GetBuildingRoot();
  building.RemoveChild(storeys[1]);
  building.RemoveChild(storeys[2]);
  f->GoBack();
  EXPECT_EQ(storeys[0]->GetId(), BuildingTree()->GetSelectedId());
  EXPECT_EQ(3, f->HistoryPosition());
  EXPECT_FALSE(f->CanGoBack());
  // With every older one deleted too, back leads nowhere and is disabled;
  // forward leads on to the newest.
  f->GoForward();
  EXPECT_EQ(storeys[3]->GetId(), BuildingTree()->GetSelectedId());
  building.RemoveChild(storeys[0]);
  f->GoBack();
  EXPECT_EQ(4, f->HistoryPosition());
  EXPECT_FALSE(f->CanGoBack());
  EXPECT_TRUE(f->CanGoForward());
  BuildingTree()->SelectById(0);
  f->GoForward();
  EXPECT_EQ(storeys[3]->GetId(), BuildingTree()->GetSelectedId());
  EXPECT_EQ(0, f->HistoryPosition());
}

// The tool bar sends back and forward also when they lead nowhere: an
// empty history stays put, and backs past the oldest entry leave forward
// one step from it.
TEST_F(FrameTest, HistoryCommandsThatLeadNowhereKeepThePosition) {
  f->ClearHistory();
  BuildingTree()->SelectById(storeys[1]->GetId());
  for (int i = 0; i < 3; ++i) f->GoBack();
  EXPECT_EQ(0, f->HistoryPosition());
  f->GoForward();
  EXPECT_EQ(0, f->HistoryPosition());
  EXPECT_EQ(storeys[1]->GetId(), BuildingTree()->GetSelectedId());

  for (CProElement* e : {storeys[0], storeys[2]}) f->AddHistoryEntry(Entry(e));
  for (int i = 0; i < 5; ++i) f->GoBack();
  EXPECT_EQ(storeys[0]->GetId(), BuildingTree()->GetSelectedId());
  EXPECT_FALSE(f->CanGoBack());
  EXPECT_EQ(2, f->HistoryPosition());  // one past the oldest, however often pressed
  f->GoForward();
  f->GoForward();
  EXPECT_EQ(storeys[2]->GetId(), BuildingTree()->GetSelectedId());
  EXPECT_EQ(0, f->HistoryPosition());
  f->GoForward();
  EXPECT_EQ(0, f->HistoryPosition());
}

// A module view that refuses its data stops the history command.
TEST_F(FrameTest, RefusingViewStopsGoingBack) {
  struct Refusing : CWnd {
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == kMsgViewDataExchange) return kViewRefuses;
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } view;
  ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &f->ModuleTabs(), 1));
  f->ClearHistory();
  for (CProElement* e : storeys) f->AddHistoryEntry(Entry(e));
  f->ModuleTabs().m_pActiveView = &view;
  EXPECT_FALSE(f->CheckViewData(true));
  f->SendMessage(WM_COMMAND, kCmdPreviousView);
  EXPECT_EQ(0, f->HistoryPosition());
  f->ModuleTabs().m_pActiveView = nullptr;
  f->SendMessage(WM_COMMAND, kCmdPreviousView);
  EXPECT_EQ(1, f->HistoryPosition());
  view.DestroyWindow();
}

TEST_F(FrameTest, HelpPaneNavigatesOncePerAddress) {
  const LPCTSTR saved = s->app.m_pszHelpFilePath;
  s->app.m_pszHelpFilePath = L"C:\\Programm\\Hilfe\\vexaro.chm";
  struct Case {
    const wchar_t* address;
    const wchar_t* navigated;  // null: no navigation
  };
  const Case cases[] = {
      {L"thema.htm", L"file:///C:\\Programm\\Hilfe\\thema.htm"},
      {L"thema.htm", nullptr},
      {L"vexaro.chm::/a.htm", L"mk:@MSITStore:C:\\Programm\\Hilfe\\vexaro.chm::/a.htm"},
      {L".chm", L"file:///C:\\Programm\\Hilfe\\.chm"},
      {L"thema.htm", L"file:///C:\\Programm\\Hilfe\\thema.htm"},
  };
  for (const Case& c : cases) {
    const size_t before = f->m_helpNavigations.size();
    EXPECT_EQ(1, f->SendMessage(kMsgNavigateHelp, 0, reinterpret_cast<LPARAM>(c.address)));
    if (!c.navigated) {
      EXPECT_EQ(before, f->m_helpNavigations.size()) << CStringA(c.address).GetString();
      continue;
    }
    ASSERT_EQ(before + 1, f->m_helpNavigations.size());
    EXPECT_EQ(CString(c.navigated), f->m_helpNavigations.back());
  }
  f->m_helpPageVisible = false;
  f->SendMessage(kMsgNavigateHelp, 0, reinterpret_cast<LPARAM>(L"andere.htm"));
  EXPECT_EQ(4u, f->m_helpNavigations.size());
  s->app.m_pszHelpFilePath = saved;
}

}  // namespace
}  // namespace desktest
