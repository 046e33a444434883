// The main frame: its windows and help ids, the pages, the title, the tool
// bar with and without CAD, the display order of modules, maximizing by
// monitor, full screen, dropped files and the menus.
#include <afx/ui/monitor.h>
#include <calcbase/VisualManager.h>
#include <corebase/BetaCode.h>
#include <corebase/WndUtil.h>

#include <algorithm>

#include "DeskFixture.h"
#include "MainFrame.h"

namespace desktest {
namespace {

// The commands of the tool bar in order, "-" for a separator.
std::vector<CString> ToolCommands(CMFCToolBar& bar) {
  std::vector<CString> out;
  for (int i = 0; i < bar.GetCount(); ++i) {
    CMFCToolBarButton* b = bar.GetButton(i);
    out.push_back(b->IsSeparator() ? CString(L"-") : CString(std::to_wstring(b->m_nID).c_str()));
  }
  return out;
}

std::vector<CString> Split(const wchar_t* text) {
  std::vector<CString> out;
  CString s(text);
  int start = 0;
  for (int i = 0; i <= s.GetLength(); ++i)
    if (i == s.GetLength() || s[i] == L' ') {
      if (i > start) out.push_back(s.Mid(start, i - start));
      start = i + 1;
    }
  return out;
}

TEST_F(DeskTest, FrameWindowsCarryTheirIdsAndHelpIds) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CMainFrame& f = *s.app.MainFrame();
  struct Case {
    CWnd* wnd;
    int id;
    DWORD help;
  };
  const Case cases[] = {{&f.CaptionBar(), 128, 0x00800000}, {&f.MenuBar(), 0xE806, 0xE8060000},
                        {&f.ToolBar(), 0xE800, 0xE8000000}, {&f.StatusBar(), 0xE801, 0},
                        {&f.Workbench(), 110, 0x006E0000},  {&f.ModuleTabs(), 0xE900, 0xE9000000}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.wnd->GetSafeHwnd()) << c.id;
    EXPECT_EQ(c.id, c.wnd->GetDlgCtrlID());
    EXPECT_EQ(f.GetSafeHwnd(), c.wnd->GetParent()->GetSafeHwnd()) << c.id;
    if (c.help) {
      EXPECT_EQ(c.help, GetWindowContextHelpId(c.wnd->GetSafeHwnd())) << c.id;
    }
  }
  // The tool bar defaults of every bar.
  EXPECT_TRUE(CMFCToolBar::IsFlatComboBoxes());
  EXPECT_TRUE(CMFCToolBar::IsAltCustomization());
  EXPECT_FALSE(CMFCToolBar::IsWrapText());
  EXPECT_TRUE(CMFCToolBar::IsCenterComboBoxes());
  EXPECT_EQ(CSize(22, 22), CMFCToolBar::GetMenuButtonSize());
  EXPECT_EQ(CSize(16, 16), CMFCToolBar::GetMenuImageSize());
  EXPECT_EQ(0u, f.GetStyle() & WS_CAPTION);
  EXPECT_EQ(0u, f.GetExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_NE(0u, f.GetExStyle() & WS_EX_ACCEPTFILES);  // taken again at start-up step 39
  // The six pages, kept in order of page type, the master tables always shown.
  const auto& pages = f.Workbench().Pages();
  const std::vector<std::pair<const wchar_t*, unsigned>> expected = {
      {L"Startseite", 0},         {L"Gebäudestruktur", 4},   {L"Strangansicht", 8},
      {L"Stammtabellen", 0x2000}, {L"Projektdaten", 0x4000}, {L"Wiederherstellung", 0x8000}};
  ASSERT_EQ(expected.size(), pages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(CString(expected[i].first), pages[i]->label);
    EXPECT_EQ(expected[i].second, pages[i]->pageType);
  }
  EXPECT_EQ(-1, pages[3]->showCount);
  EXPECT_NE(nullptr, dynamic_cast<CWorkBenchPaneMU*>(pages[0]->view));
  EXPECT_NE(nullptr, dynamic_cast<CWorkBenchTreeView*>(pages[5]->view));
  // The element images: 40 icons of 16 x 16.
  EXPECT_EQ(40, f.ElementImages().GetImageCount());
  // Start-up raised the overview and project data; the restore page stays hidden.
  EXPECT_TRUE(f.Workbench().IsTabInfoShown(0));
  EXPECT_TRUE(f.Workbench().IsTabInfoShown(0x4000));
  EXPECT_FALSE(f.Workbench().IsTabInfoShown(0x8000));
  EXPECT_FALSE(f.Workbench().IsTabInfoShown(4));
}

TEST_F(DeskTest, TitleNamesOnlyASavedProject) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CMainFrame& f = *s.app.MainFrame();
  CVexaroHTDoc& doc = *s.app.Document();
  struct Case {
    const wchar_t* path;
    BOOL add;
    const wchar_t* title;
  };
  const Case cases[] = {{L"", TRUE, L"VexaroBU"},
                        {L"Haus.pro", TRUE, L"VexaroBU"},
                        {L"C:\\Projekte\\Haus.pro", TRUE, L"Haus.pro - VexaroBU"},
                        {L"C:\\Projekte\\Haus.pro", FALSE, L"VexaroBU"}};
  for (const Case& c : cases) {
    doc.SetPathName(c.path, FALSE);
    f.OnUpdateFrameTitle(c.add);
    CString text;
    f.GetWindowText(text);
    EXPECT_EQ(CString(c.title), text) << CStringA(c.path).GetString();
    EXPECT_EQ(CString(c.title), f.CaptionBar().GetTitle());
  }
  doc.SetPathName(L"", FALSE);
}

TEST_F(DeskTest, ToolBarWithAndWithoutCad) {
  const std::vector<CString> plain = Split(
      L"57600 57601 57603 12208 - 57643 57644 - 57635 57634 57637 - 12322 - 57609 - 12147 12148 - 12107 12139 12116 "
      L"- 12137 - 57664");
  const std::vector<CString> cad = Split(
      L"57600 57601 57603 12208 - 57643 57644 - 57635 57634 57637 - 12322 - 57609 - 12147 12148 - 12107 12139 12116 "
      L"- 12137 - 12109 30201 30203 30209 12141 - 12110 30210 - 30211 12140 30200 - 12142 - 57664");
  for (bool withCad : {false, true}) {
    SCOPED_TRACE(withCad ? "CAD" : "no CAD");
    CHtMainToolBar::ResetCommandImages();
    htGlobalData.options[0] = withCad ? kHtOptionCad : 0;
    StartedApp s;
    ASSERT_TRUE(s.started);
    CMainFrame& f = *s.app.MainFrame();
    EXPECT_EQ(withCad ? cad : plain, ToolCommands(f.ToolBar()));
    EXPECT_EQ(withCad, CHtMainToolBar::GetCommandImage(30237) >= 0);
    EXPECT_EQ(withCad, CHtMainToolBar::GetCommandImage(30238) >= 0);
    for (UINT c : {32857u, 30216u, 30217u, 1430u, 1435u}) EXPECT_GE(CHtMainToolBar::GetCommandImage(c), 0) << c;
    EXPECT_EQ(3u, f.ControlImages().size());
    // The CAD menu shows only with the CAD connection.
    EXPECT_EQ(withCad, f.MenuBar().GetButton(2)->IsVisible());
    // The new button opens menu 129 and keeps its image.
    auto* menu = dynamic_cast<CMFCToolBarMenuButton*>(f.ToolBar().GetButton(0));
    ASSERT_NE(nullptr, menu);
    EXPECT_GE(menu->GetImage(), 0);
    std::vector<UINT> items;
    for (const auto& item : menu->m_items) items.push_back(item.nID);
    EXPECT_EQ((std::vector<UINT>{57600, 12099, 12100, 12101, 12102}), items);
    // The separators of the CAD group and the one before "about" are locked.
    const int about = f.ToolBar().CommandToIndex(57664);
    EXPECT_TRUE(f.ToolBar().GetButton(about - 1)->m_bLocked);
    EXPECT_FALSE(f.ToolBar().GetButton(4)->m_bLocked);
    // The customize pane offers the buttons the bar was built with, also
    // when the bar has lost them since.
    f.ToolBar().RemoveAllButtons();
    CMFCPopupMenu pane;
    ASSERT_TRUE(f.ShowCustomizePane(pane, 0xE800));
    std::vector<CString> offered;
    for (int i = 0; i < pane.GetMenuItemCount(); ++i) {
      CString id;
      id.Format(L"%u", pane.GetMenuItem(i)->m_nID);
      offered.push_back(id);
    }
    std::vector<CString> commands = withCad ? cad : plain;
    commands.erase(std::remove(commands.begin(), commands.end(), CString(L"-")), commands.end());
    EXPECT_EQ(commands, offered);
    htGlobalData.options[0] = 0;
  }
  CHtMainToolBar::ResetCommandImages();
}

TEST_F(DeskTest, MissingToolBarImagesLeaveButtonsWithoutImages) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CMainFrame& f = *s.app.MainFrame();
  const CString program = htGlobalData.programFolder;
  fs::create_directories(dir / "empty");
  htGlobalData.programFolder = Win(dir / "empty") + L"\\";
  f.BuildMainToolBar();
  htGlobalData.programFolder = program;
  ASSERT_EQ(26, f.ToolBar().GetCount());
  for (int i = 0; i < f.ToolBar().GetCount(); ++i) EXPECT_EQ(-1, f.ToolBar().GetButton(i)->GetImage()) << i;
  CHtMainToolBar::ResetCommandImages();
}

TEST(ModuleTypeOrder, BothTables) {
  struct Case {
    unsigned type;
    int plain, glimpax;
  };
  const Case cases[] = {{16, 0, 0},        {32, 10, 20},     {240, 14, 110}, {48, 20, 130},
                        {880, 24, 520},    {80, 40, 210},    {768, 45, 220}, {1536, 270, 620},
                        {65696, 280, 700}, {17, 9990, 9990}, {0, 9990, 9990}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.plain, GetModuleTypeOrder(c.type)) << c.type;
    BetaCode::Add(L"GLIMPAX");
    EXPECT_EQ(c.glimpax, GetModuleTypeOrder(c.type)) << c.type;
    BetaCode::Remove(L"GLIMPAX");
  }
}

// Maximizing fills the work area of the monitor the frame is on; a frame
// dragged above the screen keeps the monitor of its last good centre.
TEST_F(DeskTest, MaximizesOntoTheWorkAreaOfItsMonitor) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CMainFrame& f = *s.app.MainFrame();
  AfxAddMonitor(CRect(1920, 0, 3840, 1200), CRect(1920, 0, 3840, 1160));
  auto maximized = [&f] {
    MINMAXINFO mmi{};
    f.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return std::make_pair(CPoint(mmi.ptMaxSize), CPoint(mmi.ptMaxPosition));
  };
  f.MoveWindow(100, 100, 800, 600);
  EXPECT_EQ(CPoint(1920, 1040), maximized().first);
  f.MoveWindow(2000, 100, 800, 600);
  EXPECT_EQ(CPoint(1920, 1160), maximized().first);
  EXPECT_EQ(CPoint(0, 0), maximized().second);
  f.MoveWindow(100, -200, 800, 600);  // top above the screen: the last good centre holds
  EXPECT_EQ(CPoint(1920, 1160), maximized().first);
  AfxSetMonitorsFailing(true);  // no monitor: the system work area
  EXPECT_EQ(CPoint(1920, 1040), maximized().first);
  AfxResetMonitors();
}

TEST_F(DeskTest, EscapeLeavesOnlyFullScreen) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CMainFrame& f = *s.app.MainFrame();
  MSG esc{f.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_FALSE(f.PreTranslateMessage(&esc));
  f.SendMessage(WM_COMMAND, kCmdFullScreen);
  ASSERT_TRUE(f.IsFullScreen());
  EXPECT_FALSE(f.ToolBar().GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(f.PreTranslateMessage(&esc));
  AfxRunTimers(1);
  EXPECT_FALSE(f.IsFullScreen());
  EXPECT_TRUE(f.ToolBar().GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(f.Workbench().GetStyle() & WS_VISIBLE);
}

// Dropped files open in drop order (files that are not projects go to the
// modules as an action); a path longer than 260 characters is refused.
TEST_F(DeskTest, DroppedFilesOpenInOrder) {
  struct Recorder : CHtExtensionModule {
    Recorder() : CHtExtensionModule(L"Empfänger", 0) {}
    bool OnAction(const CString& action) override {
      actions.push_back(action);
      return true;
    }
    std::vector<CString> actions;
  } recorder;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Answer(IDOK, L"zu lang");
  StartedApp s;
  ASSERT_TRUE(s.started);
  s.app.Document()->Project().RegisterModule(&recorder);
  DropRecord drop;
  drop.paths = {L"C:\\a\\eins.dxf", CString(L"C:\\") + CString(std::wstring(270, L'x').c_str()) + L".dxf",
                L"C:\\a\\zwei.ifc"};
  s.app.MainFrame()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop));
  ASSERT_EQ(2u, recorder.actions.size());
  EXPECT_GE(recorder.actions[0].Find(L"eins.dxf"), 0);
  EXPECT_GE(recorder.actions[1].Find(L"zwei.ifc"), 0);
  EXPECT_EQ(0u, driver.Remaining());
  s.app.Document()->Project().RemoveModuleAt(s.app.Document()->Project().GetModuleCount() - 1);
}

TEST_F(DeskTest, StyleMenuHoldsTenStylesAtMost) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CMainFrame& f = *s.app.MainFrame();
  // Twelve style files: ten in the menu, the rest logged.
  for (int i = 0; i < 12; ++i)
    WriteFile(dir / "root" / "Styles" / ("S" + std::to_string(10 + i) + "_Style.xml"),
              "<STYLE><DESCRIPTION><NAME>Stil " + std::to_string(i) + "</NAME></DESCRIPTION></STYLE>");
  s.app.LoadStyleList();
  ASSERT_EQ(12u, s.app.StyleNames().size());
  f.BuildStyleMenu();
  CMenu* view = f.MenuBar().Menu().GetSubMenu(3);
  ASSERT_NE(nullptr, view);
  CMenu* colours = view->GetSubMenu(view->GetMenuItemCount() - 1);
  ASSERT_NE(nullptr, colours);
  ASSERT_EQ(12, colours->GetMenuItemCount());  // ten styles, the separator, the colour dialog
  for (int i = 0; i < 10; ++i) EXPECT_EQ(32820u + i, colours->GetMenuItemID(i));
  EXPECT_EQ(32830u, colours->GetMenuItemID(11));
  int logged = 0;
  for (const CString& line : CDeskLog::Lines()) logged += line.Find(L"mehr als zehn Stile") >= 0;
  EXPECT_EQ(2, logged);
  // The structure items carry the project's words.
  f.RelabelStructureMenus();
  CString text;
  f.MenuBar().Menu().GetSubMenu(0)->GetSubMenu(4)->GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(CString(L"Bauabschnitt"), text);
}

TEST_F(DeskTest, CaptionBarFollowsActivationAndSettings) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CMainFrame& f = *s.app.MainFrame();
  f.SendMessage(WM_ACTIVATE, 0);
  EXPECT_FALSE(f.CaptionBar().IsActive());
  f.SendMessage(WM_ACTIVATE, 1);
  EXPECT_TRUE(f.CaptionBar().IsActive());
  f.SendMessage(WM_ACTIVATEAPP, 0);
  EXPECT_FALSE(f.m_appActive);
  f.SendMessage(WM_SETTINGCHANGE, 0);
  EXPECT_EQ(::GetSystemMetrics(SM_CYCAPTION), f.CaptionBar().GetDockedThickness());
  // The top band: caption, menu bar and tool bar, and 24 more.
  CRect caption, menu, tools;
  f.CaptionBar().GetWindowRect(&caption);
  f.MenuBar().GetWindowRect(&menu);
  f.ToolBar().GetWindowRect(&tools);
  EXPECT_EQ(caption.Height() + menu.Height() + tools.Height() + 24, f.m_topBandHeight);
}

TEST_F(DeskTest, StructureMenusOnlyForStructuredProjects) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CMainFrame& f = *s.app.MainFrame();
  for (bool sections : {true, false}) {
    s.app.Document()->Project().m_withSections = sections;
    f.MenuBar().CreateFromMenu(f.MenuBar().Menu().GetSafeHmenu());
    CMenu* file = f.MenuBar().Menu().GetSubMenu(0);
    // New, open, save, project management, the structure, a separator and
    // the end of the program (no recent projects in a fresh registry).
    ASSERT_EQ(7, file->GetMenuItemCount());
    EXPECT_EQ(57665u, file->GetMenuItemID(6));
    f.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file->GetSafeHmenu()), 0);
    EXPECT_EQ(sections ? 7 : 6, file->GetMenuItemCount());
  }
}

TEST_F(DeskTest, MenuBarStateIsNeverReadOrWritten) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  const std::string before = ReadFile(dir / "registry.vxreg");
  EXPECT_TRUE(s.app.MainFrame()->MenuBar().LoadState(L"Workspace"));
  EXPECT_TRUE(s.app.MainFrame()->MenuBar().SaveState(L"Workspace"));
  EXPECT_EQ(before, ReadFile(dir / "registry.vxreg"));
}

// The top band is painted by the visual manager over the frame's width, a
// gradient from halfway between the face colour and white down to the face
// colour; a change of system colours drops the window region.
TEST_F(DeskTest, TopBandAndSystemColours) {
  StartedApp s;
  ASSERT_TRUE(s.started);
  CMainFrame& f = *s.app.MainFrame();
  CHtVisualManager* look = CHtVisualManager::Get();
  ASSERT_NE(nullptr, look);
  f.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(1234, 700));
  ASSERT_GT(f.m_topBandHeight, 24);
  EXPECT_EQ(CRect(0, 0, 1234, f.m_topBandHeight), look->LastTopBand());

  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF light = RGB((GetRValue(face) + 255) / 2, (GetGValue(face) + 255) / 2, (GetBValue(face) + 255) / 2);
  CRgn region;
  ASSERT_TRUE(region.CreateRectRgn(0, 0, 100, 100));
  f.SetWindowRgn(static_cast<HRGN>(region.Detach()), FALSE);
  ASSERT_NE(nullptr, f.GetWindowRgnHandle());
  f.SendMessage(WM_SYSCOLORCHANGE);
  EXPECT_EQ(nullptr, f.GetWindowRgnHandle());
  EXPECT_EQ(face, look->TopBandBottomColor());
  EXPECT_EQ(light, look->TopBandTopColor());

  CBitmap target;
  ASSERT_TRUE(target.CreateBitmap(30, 40, 1, 32, nullptr));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&target);
  look->OnDrawTopBand(&dc, CRect(0, 0, 30, 40));
  auto near = [](COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
  };
  EXPECT_TRUE(near(light, dc.GetPixel(15, 0)));
  EXPECT_TRUE(near(face, dc.GetPixel(15, 39)));
  EXPECT_EQ(dc.GetPixel(0, 20), dc.GetPixel(29, 20));  // vertical only
  dc.SelectObject(old);
  // The band is painted again after a settings change, over the client width.
  f.SendMessage(WM_SETTINGCHANGE, 0);
  CRect client;
  f.GetClientRect(&client);
  EXPECT_EQ(client.Width(), look->LastTopBand().Width());
}

// Loading the frame copies the regular GUI font into the dialog font.
TEST_F(DeskTest, LoadFrameGivesTheDialogFont) {
  advGetDlgLogFont() = LOGFONT{};
  StartedApp s;
  ASSERT_TRUE(s.started);
  const LOGFONT& dialog = advGetDlgLogFont();
  const LOGFONT& regular = GetGlobalData()->lfRegular;
  EXPECT_TRUE(GetGlobalData()->fontsMade);
  EXPECT_NE(0, dialog.lfHeight);
  EXPECT_EQ(regular.lfHeight, dialog.lfHeight);
  EXPECT_EQ(regular.lfWeight, dialog.lfWeight);
  EXPECT_EQ(std::wstring(regular.lfFaceName), std::wstring(dialog.lfFaceName));
}

// An exception while the frame is destroyed is shown, and destruction goes
// on: the frame is no longer calcbase's main window.
TEST_F(DeskTest, ExceptionInTheDestructorIsShown) {
  struct Case {
    std::function<void()> fault;
    CString tail;  // the line after the location; none without a message
    bool hasMessage;
  };
  const std::string longText(600, 'x');
  const Case cases[] = {
      {[] { throw std::runtime_error("Liste kaputt"); }, L"Liste kaputt", true},
      {[&] { throw std::runtime_error(longText); }, CString(std::wstring(512, L'x').c_str()), true},
      {[] { throw 7; }, CString(), false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(index++);
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.Answer(IDOK, L"Exception thrown in destructor (MainFrm.cpp:");
    auto s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
    s->app.MainFrame()->m_beforeDestruction = c.fault;
    s.reset();
    EXPECT_EQ(nullptr, htGlobalData.mainWindow);
    ASSERT_EQ(1u, driver.Messages().size());
    const CString& text = driver.Messages()[0].text;
    const int nl = text.Find(L'\n');
    if (c.hasMessage) {
      ASSERT_GT(nl, 0);
      EXPECT_EQ(c.tail, text.Mid(nl + 1));
    } else {
      EXPECT_LT(nl, 0);
      EXPECT_EQ(L')', text[text.GetLength() - 1]);
    }
  }
}

}  // namespace
}  // namespace desktest
