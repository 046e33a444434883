// The workbench: page counts, module buttons and their states, the element
// trees, copy and paste, the page-button control and the overview page.
#include <afx/ui/monitor.h>
#include <afx/ui/mouse.h>
#include <calcbase/VisualManager.h>
#include <draw2d/CairoBackend.h>
#include <corebase/BetaCode.h>

#include <cstdio>

#include "DeskFixture.h"
#include "MainFrame.h"
#include "ViewFixture.h"

namespace desktest {
namespace {

// A module object that needs the building and riser pages and records what
// it is told.
struct PagedModule : CHtExtensionModule {
  PagedModule() : CHtExtensionModule(L"Seiten", 0) {}
  unsigned GetPageMask() const override { return kPageBuilding | kPageRiser; }
  void OnModuleSwitch(unsigned key, bool on) override { told.emplace_back(key, on); }
  std::vector<std::pair<unsigned, bool>> told;
};

class BenchTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
    f = s->app.MainFrame();
    bench = &f->Workbench();
    project = &s->app.Document()->Project();
  }
  void TearDown() override {
    s.reset();
    AfxEmptyClipboard();
    DeskTest::TearDown();
  }
  CHtModuleItem* Add(unsigned key, const wchar_t* caption, CHtExtensionModule* module = nullptr) {
    CHtModuleItem item;
    item.caption = caption;
    item.key = key;
    item.root = &project->GetBuildingRoot();
    item.module = module;
    bench->AddModuleItem(&item);
    return project->GetModuleItem(key);
  }
  std::vector<unsigned> ButtonKeys() const {
    std::vector<unsigned> keys;
    for (const auto& b : bench->Modules()) keys.push_back(b->m_pModuleItem->key);
    return keys;
  }
  CHtElementTree* Tree(CProElement& root) { return bench->GetTreeOfElement(&root); }
  std::unique_ptr<StartedApp> s;
  CMainFrame* f = nullptr;
  CWorkBenchBar* bench = nullptr;
  CProjekt* project = nullptr;
};

// Start: overview and project data raised, master tables always, three
// stacked buttons. Hiding a page that is already hidden gives nothing back.
TEST_F(BenchTest, PageCountsAndTheStackedButtons) {
  ASSERT_EQ(3, bench->Tabs().GetStackedButtons());
  struct Case {
    unsigned type;
    bool increase;
    int count, stacked;
    bool shown;
  };
  const Case cases[] = {
      {kPageBuilding, true, 1, 4, true},      {kPageBuilding, true, 2, 4, true},
      {kPageBuilding, false, 1, 4, true},     {kPageBuilding, false, 0, 3, false},
      {kPageBuilding, false, 0, 3, false},    {kPageMasterTables, false, -1, 3, true},
      {kPageMasterTables, true, -1, 3, true}, {kPageRestore, true, 1, 4, true},
      {kPageRestore, false, 0, 3, false},     {0x1234, true, 1, 3, false},
      {0x1234, false, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.type << (c.increase ? " up" : " down"));
    EXPECT_EQ(c.count, bench->ChangeTabInfoCount(c.type, c.increase));
    EXPECT_EQ(c.stacked, bench->Tabs().GetStackedButtons());
    EXPECT_EQ(c.shown, bench->IsTabInfoShown(c.type));
  }
  EXPECT_EQ(-1, bench->FindTabInfoIndex(0x1234));
  bench->SetTabInfoAlwaysShown(kPageRiser);
  EXPECT_EQ(-1, bench->Pages()[2]->showCount);
}

TEST_F(BenchTest, ModuleButtonsInDisplayOrderOncePerModule) {
  const size_t before = bench->Modules().size();  // the master data
  ASSERT_EQ(1u, before);
  Add(48, L"Abwasser");
  Add(32, L"Heizung");
  Add(240, L"Kühlung");
  Add(33, L"Heizung");  // the same module: keys equal but the lowest four bits
  Add(34, L"Trinkwasser");
  // 34 is another module (another name); its key has no rank (9990).
  EXPECT_EQ((std::vector<unsigned>{32, 240, 48, 65696, 34}), ButtonKeys());
  // The sub-module is on and has no visible button.
  const auto& master = *bench->Modules()[3];
  EXPECT_TRUE(master.m_pModuleItem->getIsAktiv());
  EXPECT_FALSE(master.IsVisible());
  EXPECT_FALSE(project->GetModuleItem(32)->getIsAktiv());
}

TEST_F(BenchTest, SwitchingModulesMovesTheirPages) {
  PagedModule module;
  Add(32, L"Heizung", &module);
  Add(64, L"Gas");
  EXPECT_TRUE(bench->SetModuleActive(32, true));
  EXPECT_TRUE(bench->IsTabInfoShown(kPageBuilding));
  EXPECT_TRUE(bench->IsTabInfoShown(kPageRiser));
  EXPECT_FALSE(bench->SetModuleActive(32, true));  // already on
  EXPECT_FALSE(bench->SetModuleActive(99, true));  // no such module
  EXPECT_EQ(1, bench->Modules()[0]->GetImage());
  EXPECT_TRUE(bench->SetModuleActive(32, false));
  EXPECT_FALSE(bench->IsTabInfoShown(kPageBuilding));
  EXPECT_EQ(0, bench->Modules()[0]->GetImage());
  EXPECT_EQ((std::vector<std::pair<unsigned, bool>>{{32, true}, {32, false}}), module.told);
  // Applying the states: every page but overview and project data from 0,
  // then the active modules' pages.
  project->GetModuleItem(32)->setIsAktiv(true);
  bench->ChangeTabInfoCount(kPageRestore, true);
  EXPECT_TRUE(bench->ApplyModuleStates());
  EXPECT_TRUE(bench->IsTabInfoShown(kPageBuilding));
  EXPECT_FALSE(bench->IsTabInfoShown(kPageRestore));
  EXPECT_FALSE(bench->IsTabInfoShown(kPageMasterTables));
  EXPECT_TRUE(bench->IsTabInfoShown(kPageProjectData));
  EXPECT_EQ(1, bench->Pages()[1]->showCount);
  // Resetting switches every module off but the sub-modules.
  bench->ResetModules();
  EXPECT_FALSE(project->GetModuleItem(32)->getIsAktiv());
  EXPECT_TRUE(project->GetModuleItem(65696)->getIsAktiv());
  EXPECT_EQ(std::make_pair(32u, false), module.told.back());
  // Queries 1730 and 1731 reach the same operations.
  EXPECT_TRUE(s->app.OnCmdMsg(1730, 32, reinterpret_cast<void*>(1), nullptr));
  EXPECT_TRUE(project->GetModuleItem(32)->getIsAktiv());
  EXPECT_FALSE(s->app.OnCmdMsg(1730, 32, reinterpret_cast<void*>(1), nullptr));
  EXPECT_TRUE(s->app.OnCmdMsg(1731, 0, nullptr, nullptr));
}

TEST_F(BenchTest, FillElementTreeTextsImagesAndSkips) {
  CProElement& building = project->GetBuildingRoot();
  CProElement* ground = building.AddChild(3, L"Erdgeschoss");
  ground->Data().AddLeaf(L"Kurz", L"EG");
  ground->m_displayFlags = 4;
  ground->AddChild(5, L"Küche")->m_marked = true;
  building.AddChild(5513, L"Verborgen")->AddChild(3, L"darunter");
  CHtElementTree* tree = Tree(building);
  ASSERT_NE(nullptr, tree);
  tree->DeleteAllItems();
  bench->FillElementTree(tree, &building, nullptr, true);
  HTREEITEM top = tree->GetRootItem();
  ASSERT_NE(nullptr, top);
  EXPECT_EQ(CString(L"Gebäude"), tree->GetItemText(top));
  HTREEITEM eg = tree->GetChildItem(top);
  ASSERT_NE(nullptr, eg);
  EXPECT_EQ(CString(L"EG - Erdgeschoss"), tree->GetItemText(eg));
  EXPECT_EQ(nullptr, tree->GetNextSiblingItem(eg));  // 5513 and below left out
  EXPECT_TRUE(tree->GetItemState(eg, TVIS_EXPANDED) & TVIS_EXPANDED);
  HTREEITEM kitchen = tree->GetChildItem(eg);
  ASSERT_NE(nullptr, kitchen);
  int image = -1, selected = -1;
  tree->GetItemImage(kitchen, image, selected);
  EXPECT_EQ(11, image);  // a room's icon 10, marked: the next one unselected
  EXPECT_EQ(10, selected);
  EXPECT_EQ(tree->FindById(kitchen ? ground->GetChild(0)->GetId() : 0), kitchen);
  // Without the skip flag the hidden part is there.
  tree->DeleteAllItems();
  bench->FillElementTree(tree, &building, nullptr, false);
  EXPECT_NE(nullptr, tree->GetNextSiblingItem(tree->GetChildItem(tree->GetRootItem())));
  // Query 1737 fills with the skip flag; 1736 names the element's tree.
  tree->DeleteAllItems();
  EXPECT_TRUE(s->app.OnCmdMsg(1737, 0, tree, reinterpret_cast<AFX_CMDHANDLERINFO*>(&building)));
  EXPECT_EQ(nullptr, tree->GetNextSiblingItem(tree->GetChildItem(tree->GetRootItem())));
  CHtElementTree* named = nullptr;
  EXPECT_TRUE(s->app.OnCmdMsg(1736, 0, &named, reinterpret_cast<AFX_CMDHANDLERINFO*>(ground)));
  EXPECT_EQ(tree, named);
}

TEST_F(BenchTest, SelectionAndModuleActivation) {
  CProElement& building = project->GetBuildingRoot();
  CProElement* ground = building.AddChild(3, L"EG");
  CProElement* room = ground->AddChild(5, L"Bad");
  Add(32, L"Heizung");
  bench->ChangeTabInfoCount(kPageBuilding, true);
  bench->RebuildTrees();
  CHtElementTree* tree = Tree(building);
  // The first element up the chain with a view of the module is selected.
  project->AddViewParam(32, 3);
  bench->SelectElement(room, 32);
  EXPECT_EQ(bench->FindTabInfoIndex(kPageBuilding), bench->Tabs().GetActiveTab());
  EXPECT_EQ(ground->GetId(), tree->GetSelectedId());
  EXPECT_EQ(32u, bench->GetActiveModuleKey());
  EXPECT_EQ(project->GetModuleItem(32), bench->GetActiveModuleItem());
  bench->SelectElement(nullptr, 32);  // nothing
  EXPECT_EQ(ground->GetId(), tree->GetSelectedId());
  // Activating a module: on, and its root selected unless the selection has a view.
  bench->ResetModules();
  bench->ActivateFirstPage();
  tree->SelectById(room->GetId());
  bench->ActivateModuleItem(bench->Modules()[0].get());
  EXPECT_TRUE(project->GetModuleItem(32)->getIsAktiv());
  EXPECT_EQ(building.GetId(), tree->GetSelectedId());
  bench->ResetModules();
  tree->SelectById(ground->GetId());
  bench->ActivateModuleItem(bench->Modules()[0].get());
  EXPECT_EQ(ground->GetId(), tree->GetSelectedId());
  // The titles of the trees' roots.
  project->Root().Data().AddLeaf(L"Bezeichnung", L"Haus");
  bench->SetProjectTitles();
  EXPECT_EQ(CString(L"Projekt (Haus)"), project->GetRiserRoot().GetName());
  EXPECT_EQ(CString(L"Projekt (Haus)"), project->GetMasterTableRoot().GetName());
  EXPECT_EQ(CString(L"Gebäude"), building.GetName());
}

// A user's selection in a tree shows the element's module views; a double
// click tells the element (-3).
TEST_F(BenchTest, TreeNotificationsReachTheElements) {
  CProElement& building = project->GetBuildingRoot();
  CProElement* ground = building.AddChild(3, L"EG");
  project->AddViewParam(32, 3).viewClass = RUNTIME_CLASS(CFixtureModuleView);
  Add(32, L"Heizung");
  project->GetModuleItem(32)->setIsAktiv(true);
  bench->ChangeTabInfoCount(kPageBuilding, true);
  bench->RebuildTrees();
  CHtElementTree* tree = Tree(building);
  bench->ActivatePageOfTree(tree);
  CString why;
  ASSERT_TRUE(tree->ApplyUserAction(CUserAction::Make(CUserAction::Select, -1, 0, L"Gebäude\\EG"), &why))
      << CStringA(why).GetString();
  EXPECT_EQ(ground->GetId(), htGlobalData.currentElementId);
  ASSERT_NE(nullptr, f->ModuleTabs().CurrentViewParam());
  EXPECT_EQ(32u, f->ModuleTabs().CurrentViewParam()->moduleKey);
  EXPECT_TRUE(f->ModuleTabs().CurrentView()->IsKindOf(RUNTIME_CLASS(CFixtureModuleView)));
  const int notices = ground->m_noticeCount;
  ASSERT_TRUE(tree->ApplyUserAction(CUserAction::Make(CUserAction::DoubleClick), &why)) << CStringA(why).GetString();
  EXPECT_EQ(notices + 1, ground->m_noticeCount);
  EXPECT_EQ(-3, ground->m_lastNotice);
}

// Paste takes only a node tree of the target's class; anything else inserts
// nothing and says so.
TEST_F(BenchTest, CopyAndPasteWithinOneClass) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CProElement& building = project->GetBuildingRoot();
  CProElement* ground = building.AddChild(3, L"EG");
  ground->Data().AddLeaf(L"Hoehe", L"0.00");
  ground->AddChild(5, L"Bad");
  bench->ChangeTabInfoCount(kPageBuilding, true);
  bench->RebuildTrees();
  CHtElementTree* tree = Tree(building);
  bench->SelectElement(ground, 0);
  f->Workbench().SendMessage(WM_COMMAND, kCmdCopyElement);
  const UINT format = PronodeFormat(L"ELEM2");
  ASSERT_TRUE(IsClipboardFormatAvailable(format));
  // A storey is of another class: nothing to paste there.
  EXPECT_FALSE(bench->CanPaste());
  EXPECT_FALSE(bench->PasteElement());
  tree->SelectById(building.GetId());
  EXPECT_TRUE(bench->CanPaste());
  EXPECT_TRUE(bench->PasteElement());
  ASSERT_EQ(2, building.GetChildCount());
  EXPECT_EQ(CString(L"EG"), building.GetChild(1)->GetName());
  EXPECT_EQ(CString(L"0.00"), building.GetChild(1)->Data().GetStrLeafValue(nullptr, L"Hoehe"));
  EXPECT_EQ(1, building.GetChild(1)->GetChildCount());
  EXPECT_NE(ground->GetId(), building.GetChild(1)->GetId());
  // Malformed texts under the right format.
  const CString bad[] = {L"kein Baum {", L"ELEM3 {\n}\n", L"ELEM2 {\n  x = \"1\";\n}\n"};
  for (const CString& text : bad) {
    driver.Answer(IDOK, L"keine Elemente");
    AfxSetClipboardData(format, text);
    tree->SelectById(building.GetId());
    EXPECT_FALSE(bench->PasteElement()) << CStringA(text).GetString();
    EXPECT_EQ(2, building.GetChildCount());
  }
  // More than the bounded size is not read.
  driver.Answer(IDOK, L"zu groß");
  AfxSetClipboardData(format, CString(std::wstring(kMaxPasteChars + 1, L' ').c_str()));
  EXPECT_FALSE(bench->PasteElement());
  EXPECT_EQ(2, building.GetChildCount());
  EXPECT_EQ(0u, driver.Remaining());
}

// The page-button control: buttons in the stack while they fit, the rest as
// icons in the bar at the foot.
// The cursor: north-south over the splitter, the hand over page buttons and
// icons; a splitter step moves it to the new splitter's middle. A dragged
// tool bar button over a page button activates that page.
TEST_F(BenchTest, PageControlCursorsAndDropTargets) {
  CWorkBenchBarTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(f, CRect(0, 0, 200, 400), 900));
  for (const wchar_t* label : {L"Eins", L"Zwei", L"Drei", L"Vier"}) tabs.AddTab(nullptr, label);
  tabs.SetStackedButtons(2);
  tabs.RecalcLayout();
  auto cursorAt = [](CWnd& w, CPoint client) {
    w.ClientToScreen(&client);
    ::SetCursorPos(client.x, client.y);
    ::SetCursor(nullptr);
    w.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(w.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return AfxGetCursorName(::GetCursor());
  };
  const CRect splitter = tabs.Splitter();
  EXPECT_EQ(CString(L"#32645"), cursorAt(tabs, CPoint(20, splitter.top + 2)));
  EXPECT_EQ(CString(L"#32649"), cursorAt(tabs, tabs.GetTabRect(0).CenterPoint()));
  EXPECT_EQ(CString(L"#32512"), cursorAt(tabs, CPoint(20, 20)));  // the default
  ASSERT_GT(tabs.ToolBar().GetCount(), 0);
  EXPECT_EQ(CString(L"#32649"), cursorAt(tabs.ToolBar(), tabs.ToolBar().GetButton(0)->Rect().CenterPoint()));
  // One step up: the cursor stands in the middle of the new band.
  tabs.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(30, splitter.top + 2));
  tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(30, splitter.top - 25));
  tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, splitter.top - 25));
  EXPECT_EQ(3, tabs.GetStackedButtons());
  CPoint pos;
  ::GetCursorPos(&pos);
  tabs.ScreenToClient(&pos);
  EXPECT_EQ(CPoint(30, tabs.Splitter().top + 4), pos);
  // Dragging over page buttons.
  struct Case {
    int tab;  // -1: beside the buttons
    DWORD keys;
    DWORD effect;
  };
  const Case cases[] = {{1, 0, kDropMove}, {2, MK_CONTROL, kDropCopy}, {-1, 0, kDropNone}};
  for (const Case& c : cases) {
    const int before = tabs.GetActiveTab();
    const CPoint at = c.tab >= 0 ? tabs.GetTabRect(c.tab).CenterPoint() : CPoint(20, 20);
    EXPECT_EQ(c.effect, tabs.OnDragOver(at, c.keys));
    EXPECT_EQ(c.tab >= 0 ? c.tab : before, tabs.GetActiveTab());
  }
}

// A tool bar button dragged in customize mode: the page button under the
// path becomes active, nothing is dropped on it; the icon bar is disabled
// while the bars are customized.
TEST_F(BenchTest, DraggedButtonActivatesThePageUnderIt) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, L"Seiten", WS_POPUP | WS_VISIBLE, CRect(2000, 100, 2200, 500), nullptr, 0));
  CWorkBenchBarTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(&host, CRect(0, 0, 200, 400), 900));
  for (const wchar_t* label : {L"Eins", L"Zwei", L"Drei"}) tabs.AddTab(nullptr, label);
  tabs.SetStackedButtons(3);
  tabs.RecalcLayout();
  tabs.SetActiveTab(0);
  CMFCToolBar::SetCustomizeMode(TRUE);
  EXPECT_FALSE(tabs.ToolBar().IsWindowEnabled());
  struct Case {
    const wchar_t* name;
    bool button;  // a tool bar button is dragged (else other data)
    int over;     // the page button the path ends on
    int active;
  };
  const Case cases[] = {{L"over page 2", true, 2, 2}, {L"over page 1", true, 1, 1}, {L"other data", false, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COleDataSource source;
    source.CacheText(c.button ? CMFCToolBar::GetButtonFormat() : RegisterClipboardFormat(L"Anderes"), L"0:0");
    AfxSetDragPath({{AfxUser::ScreenPoint(&tabs, CPoint(100, 20))},
                    {AfxUser::ScreenPoint(&tabs, tabs.GetTabRect(c.over).CenterPoint()), 0}});
    EXPECT_EQ(DROPEFFECT_NONE, source.DoDragDrop());
    EXPECT_EQ(c.active, tabs.GetActiveTab());
  }
  CMFCToolBar::SetCustomizeMode(FALSE);
  EXPECT_TRUE(tabs.ToolBar().IsWindowEnabled());
  host.DestroyWindow();
}

// The page buttons take the style's colours: face, pressed (the active
// page), border and splitter, read back by PIL from a picture.
TEST_F(BenchTest, PageButtonsInTheStyleColours) {
  draw2d::InstallBackend();
  CHtVisualManager* look = CHtVisualManager::Install();
  const fs::path style = dir / "Seiten_Style.xml";
  WriteFile(style,
            "<STYLE><DESCRIPTION><NAME>Seiten</NAME></DESCRIPTION><COLORS><PAGE_FACE>10,20,30</PAGE_FACE>"
            "<PAGE_PRESSED>200,0,0</PAGE_PRESSED><PAGE_BORDER>0,0,255</PAGE_BORDER><PAGE_TEXT>1,2,3</PAGE_TEXT>"
            "<PAGE_SPLITTER>0,200,0</PAGE_SPLITTER><PAGE_HOT>bunt</PAGE_HOT></COLORS></STYLE>");
  ASSERT_TRUE(look->LoadStyle(Win(style)));
  EXPECT_EQ(RGB(229, 241, 251), look->GetPageColor(CHtVisualManager::PageHot));  // a bad colour: the default
  EXPECT_EQ(RGB(1, 2, 3), look->GetPageButtonTextColor(false, true));
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, L"Seiten", WS_POPUP | WS_VISIBLE, CRect(2000, 100, 2200, 500), nullptr, 0));
  CWorkBenchBarTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(&host, CRect(0, 0, 200, 400), 900));
  for (const wchar_t* label : {L"Eins", L"Zwei"}) tabs.AddTab(nullptr, label);
  tabs.SetStackedButtons(2);
  tabs.RecalcLayout();
  tabs.SetActiveTab(0);
  ::SetCursorPos(0, 0);  // no page button is hot
  const fs::path png = ReviewFolder() / "page-buttons-style.png";
  CString why;
  ASSERT_TRUE(AfxSaveWindowPicture(&tabs, CString(png.string().c_str()), &why)) << CStringA(why).GetString();
  const CRect active = tabs.GetTabRect(0), other = tabs.GetTabRect(1), split = tabs.Splitter();
  auto at = [](CPoint p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; };
  const std::string script = "from PIL import Image; im = Image.open(\"" + png.string() +
                             "\").convert(\"RGB\"); print([im.getpixel(p) for p in [" +
                             at(CPoint(active.right - 4, active.CenterPoint().y)) + ", " +
                             at(CPoint(other.right - 4, other.CenterPoint().y)) + ", " + at(other.TopLeft()) + ", " +
                             at(split.CenterPoint()) + "]])";
  // The border is a one-pixel line, smoothed in the picture: near the style's blue.
  const std::string got = Python(script);
  int px[12] = {};
  ASSERT_EQ(12, std::sscanf(got.c_str(), "[(%d, %d, %d), (%d, %d, %d), (%d, %d, %d), (%d, %d, %d)]", &px[0], &px[1],
                            &px[2], &px[3], &px[4], &px[5], &px[6], &px[7], &px[8], &px[9], &px[10], &px[11]))
      << got;
  const int want[12] = {200, 0, 0, 10, 20, 30, 0, 0, 255, 0, 200, 0};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(want[i], px[i], i >= 6 && i < 9 ? 60 : 0) << i << ": " << got;
  host.DestroyWindow();
  CMFCVisualManager::DestroyInstance();
  AfxSetDrawBackendFactory({});
}

TEST_F(BenchTest, PageControlStackAndIconBar) {
  CWorkBenchBarTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(f, CRect(0, 0, 200, 400), 900));
  for (const wchar_t* label : {L"Eins", L"Zwei", L"Drei", L"Vier", L"Fünf"}) tabs.AddTab(nullptr, label);
  tabs.SetStackedButtons(5);
  tabs.RecalcLayout();
  // No image list: 16 x 16 images, a bar 28 high, buttons of 26 x 30.
  CRect bar;
  tabs.ToolBar().GetWindowRect(&bar);
  EXPECT_EQ(28, bar.Height());
  // (398 - 24 - 28) / 48 = 7 buttons fit: all five in the stack.
  EXPECT_EQ(5, tabs.GetMaxStackedButtons());
  EXPECT_EQ(0, tabs.ToolBar().GetCount());
  EXPECT_EQ(CRect(1, 399 - 28 - 5 * 24, 200, 399 - 28 - 4 * 24), tabs.GetTabRect(0));
  // Two in the stack: the other three are icons 61955, 61956, 61957.
  tabs.SetStackedButtons(2);
  tabs.RecalcLayout();
  ASSERT_EQ(3, tabs.ToolBar().GetCount());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(61955u + i, tabs.ToolBar().GetItemID(i));
  EXPECT_EQ(CString(L"Drei"), tabs.ToolBar().GetButton(0)->m_strText);
  // Laid from the right, overlapping by 2: the first is the rightmost.
  // The bar is 198 wide: x = 198 + 2 + 2 - 26 = 176, then 152.
  EXPECT_EQ(CRect(176, -1, 202, 30), tabs.ToolBar().GetButton(0)->Rect());
  EXPECT_EQ(CRect(152, -1, 178, 30), tabs.ToolBar().GetButton(1)->Rect());
  // A click on an icon activates its page and checks it.
  EXPECT_TRUE(tabs.ToolBar().OnClickButton(1));
  EXPECT_EQ(3, tabs.GetActiveTab());
  EXPECT_TRUE(tabs.ToolBar().GetButton(1)->m_nStyle & TBBS_CHECKED);
  EXPECT_FALSE(tabs.ToolBar().GetButton(0)->m_nStyle & TBBS_CHECKED);
  EXPECT_TRUE(tabs.SetActiveTab(3));  // already active: no change
  EXPECT_FALSE(tabs.SetActiveTab(5));
  // Dragging the splitter down past the last button: every page an icon.
  const CRect splitter = tabs.Splitter();
  tabs.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, splitter.top + 2));
  tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 399));
  tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 399));
  EXPECT_EQ(0, tabs.GetStackedButtons());
  EXPECT_EQ(5, tabs.ToolBar().GetCount());
  // Dragging up one button height brings one back.
  const CRect low = tabs.Splitter();
  tabs.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, low.top + 1));
  tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, low.top - 24));
  tabs.SendMessage(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(1, tabs.GetStackedButtons());
  tabs.DestroyWindow();
}

// The overview: no row for sub-module keys, the switch's gaps, the slim
// scroll bar at content = client and one pixel more, the arrow's timers.
TEST_F(BenchTest, OverviewRowsAndTheSlimScrollBar) {
  CWorkBenchPaneMU* pane = bench->Overview();
  ASSERT_NE(nullptr, pane);
  for (unsigned key : {16u, 32u, 48u, 64u, 80u, 96u, 97u, 128u, 129u, 160u, 176u, 192u}) {
    CString caption;
    caption.Format(L"Modul %u\nBeschreibung", key);
    Add(key, caption);
  }
  pane->RecalcRows();
  const int h = pane->TextHeight();
  ASSERT_GT(h, 0);
  const int row = 2 * h + 4;
  for (const auto& b : bench->Modules()) {
    if (b->m_pModuleItem->key == 65696) {
      EXPECT_TRUE(b->Row().IsRectEmpty());
      continue;
    }
    EXPECT_EQ(row, b->Row().Height());
    EXPECT_EQ(b->Row().left + 24, b->m_rcText.left);
  }
  const int content = 12 * row;
  // Content as high as the client: no scroll bar (the rows are narrowed,
  // as the estimate with 2 h + 8 a row exceeds the client).
  CRect window;
  pane->GetWindowRect(&window);
  pane->MoveWindow(0, 0, 180, content);
  EXPECT_FALSE(pane->ScrollBar().shown);
  EXPECT_EQ(170, bench->Modules()[0]->Row().right);
  pane->MoveWindow(0, 0, 180, content - 1);
  EXPECT_TRUE(pane->ScrollBar().shown);
  // Holding the down arrow: a step at once, one after 600 ms, then one
  // every 120 ms until the end.
  pane->MoveWindow(0, 0, 180, 100);
  CSlimScrollBar& bar = pane->ScrollBar();
  ASSERT_TRUE(bar.shown);
  const int step = 2 * h + 8, end = content - 100;
  const CPoint down(bar.track.left + 1, bar.track.bottom + 5);
  pane->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(down.x, down.y));
  EXPECT_EQ(step, bar.pos);
  AfxRunTimers(599);
  EXPECT_EQ(step, bar.pos);
  AfxRunTimers(1);
  EXPECT_EQ(std::min(2 * step, end), bar.pos);
  AfxRunTimers(120);
  EXPECT_EQ(std::min(3 * step, end), bar.pos);
  AfxRunTimers(120 * 20);
  EXPECT_EQ(end, bar.pos);
  pane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(down.x, down.y));
  AfxRunTimers(1000);
  EXPECT_EQ(end, bar.pos);
  // The up arrow at 0 scrolls nothing but arms the timer all the same.
  bar.pos = 0;
  const CPoint up(bar.track.left + 1, bar.track.top - 5);
  pane->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(up.x, up.y));
  EXPECT_EQ(0, bar.pos);
  EXPECT_TRUE(bar.upPressed);
  pane->SendMessage(WM_LBUTTONUP, 0, 0);
}

// With the switch a row whose rank lies in a higher hundred than the one
// before gets a gap of 20 pixels.
TEST_F(BenchTest, OverviewGapsWithTheSwitch) {
  BetaCode::Add(L"GLIMPAX");
  Add(96, L"A");   // rank 150
  Add(128, L"B");  // rank 160
  Add(240, L"C");  // rank 110
  CWorkBenchPaneMU* pane = bench->Overview();
  pane->RecalcRows();
  const int row = 2 * pane->TextHeight() + 4;
  // Order by rank: 240 (110), 96 (150), 128 (160).
  ASSERT_EQ((std::vector<unsigned>{240, 96, 128, 65696}), ButtonKeys());
  EXPECT_EQ(0, bench->Modules()[0]->Row().top);
  EXPECT_EQ(row, bench->Modules()[1]->Row().top);  // 110 -> 150: same hundred
  EXPECT_EQ(2 * row, bench->Modules()[2]->Row().top);
  Add(512, L"D");  // rank 310: a higher hundred
  pane->RecalcRows();
  EXPECT_EQ(3 * row + 20, bench->Modules()[3]->Row().top);
  BetaCode::Remove(L"GLIMPAX");
  // Without the switch, no gaps.
  pane->RecalcRows();
  EXPECT_EQ(3 * row, bench->Modules()[3]->Row().top);
}

// A menu about to open is updated with the bar as the target: paste follows
// the clipboard, 1500 is always on, a command nobody handles is greyed, and a
// sub-menu follows its first item. The system menu is left alone.
TEST_F(BenchTest, MenuPopUpIsUpdatedThroughTheBar) {
  CMenu sub;
  ASSERT_TRUE(sub.CreatePopupMenu());
  sub.AppendMenu(MF_STRING, kCmdPasteElement, L"Einfügen");
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING | MF_GRAYED, 1500, L"Immer");
  menu.AppendMenu(MF_STRING, kCmdPasteElement, L"Einfügen");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 4711, L"Niemand");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.m_hMenu), L"Mehr");
  menu.AppendMenu(MF_STRING, 0xF060, L"System");
  auto greyed = [&](UINT pos) { return (menu.GetMenuState(pos, MF_BYPOSITION) & MF_GRAYED) != 0; };
  struct Case {
    bool sysMenu, clipboard;
    bool always, paste, nobody, more, system;
  };
  const Case cases[] = {
      {true, false, true, false, false, false, false},
      {false, false, false, true, true, true, false},
      {false, true, false, false, true, false, false},
  };
  CProElement& building = project->GetBuildingRoot();
  bench->ChangeTabInfoCount(kPageBuilding, true);
  bench->RebuildTrees();
  bench->SelectElement(&building, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sysMenu << c.clipboard);
    AfxEmptyClipboard();
    if (c.clipboard) AfxSetClipboardData(PronodeFormat(building.GetClassKey()), CString(L"x"));
    ASSERT_EQ(c.clipboard, bench->CanPaste());
    bench->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.m_hMenu), MAKELPARAM(0, c.sysMenu));
    EXPECT_EQ(c.always, greyed(0));
    EXPECT_EQ(c.paste, greyed(1));
    EXPECT_EQ(c.nobody, greyed(3));
    EXPECT_EQ(c.more, greyed(4));
    EXPECT_EQ(c.system, greyed(5));
  }
}

// Tool-tip requests of any control id get an empty text, wide and narrow;
// the tip window comes to the top without moving or changing size.
TEST_F(BenchTest, ToolTipRequestsAreEmptyAndRaiseTheTip) {
  CStatic tip, other;
  ASSERT_TRUE(tip.Create(L"", WS_CHILD, CRect(5, 6, 50, 20), f, 901));
  ASSERT_TRUE(other.Create(L"", WS_CHILD, CRect(0, 0, 10, 10), f, 902));
  for (UINT code : {UINT(TTN_NEEDTEXT), UINT(TTN_FIRST)}) {
    for (UINT_PTR id : {UINT_PTR(0), UINT_PTR(61955), UINT_PTR(0xFFFF)}) {
      SCOPED_TRACE(testing::Message() << code << " " << id);
      tip.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      ASSERT_NE(tip.m_hWnd, ::GetWindow(tip.m_hWnd, GW_HWNDFIRST));
      NMTTDISPINFO info{};
      info.hdr = {tip.m_hWnd, id, code};
      wcscpy(info.szText, L"alt");
      EXPECT_EQ(0, bench->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info)));
      ASSERT_NE(nullptr, info.lpszText);
      EXPECT_EQ(0, info.lpszText[0]);
      EXPECT_EQ(tip.m_hWnd, ::GetWindow(tip.m_hWnd, GW_HWNDFIRST));
      CRect r;
      tip.GetWindowRect(&r);
      f->ScreenToClient(&r);
      EXPECT_EQ(CRect(5, 6, 50, 20), r);
    }
  }
  tip.DestroyWindow();
  other.DestroyWindow();
}

}  // namespace
}  // namespace desktest
