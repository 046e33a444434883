// The symbol palette and the symbol toolbars on a symbol tree of their own:
// pages from the drawing's lists or the trade's toolbar files, button cells
// and rows, hidden buttons, the fixed layout on a page slide, clicks, the
// remembered page, and the toolbar manager's restore from the registry.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "DeskUi/DesktopDesign.h"
#include "VexaroPlanungUI/App.h"
#include "VexaroPlanungUI/symbols/DlgSymbolPalette.h"
#include "VexaroPlanungUI/symbols/DlgSymbolToolbar.h"
#include "VexaroPlanungUI/symbols/DlgSymbols.h"
#include "VexaroPlanungUI/symbols/NodeFilters.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "VexaroPlanungUI/symbols/SymbolLayout.h"
#include "VexaroPlanungUI/symbols/SymbolToolbarManager.h"
#include "afx/path.h"
#include "afx/registry.h"
#include "corebase/DesktopButton.h"
#include "corebase/InputBox.h"
#include "corebase/Localizer.h"
#include "corebase/NewMenu.h"
#include "corebase/RegUtil.h"
#include "corebase/RegValues.h"
#include "corebase/VexaroVarsMgr.h"

namespace {

namespace fs = std::filesystem;

// Opens the real palette and toolbar windows on symbol files written to a temporary folder and
// drives them with the messages a user or a timer would cause. A window gets its pages and buttons
// in the handler of its fill timer, so a test sends that message itself before it looks at cells,
// colours or clicks. Expected positions are worked out from a neighbouring control and the
// SymbolLayout functions. Registry, program variables, edition and managers are shared by the
// process, so SetUp redirects or resets them and TearDown undoes it.
std::vector<std::string> g_paletteSent;
// Keeps just the command name; argument and flags are dropped.
void RecordPalette(const wchar_t* command, const wchar_t*, int) { g_paletteSent.push_back(CString(command).ToUtf8()); }

class CPaletteHost : public CModelessDialog {
 public:
  CPaletteHost() : CModelessDialog(4993, nullptr) {
    SetTemplate(CDialogTemplate(4993, L"Host", 300, 300, WS_POPUP | WS_VISIBLE));
  }
};

class SymbolDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartPlanungLibrary(); }
  void SetUp() override {
    // mkdtemp writes the folder name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/symdlgsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    const char* v = std::getenv("VX_REGISTRY_FILE");
    // Copied into a string, because the setenv below may invalidate the pointer from getenv. An
    // empty optional means the variable was not set at all, which TearDown restores with unsetenv.
    savedRegistry = v ? std::optional<std::string>(v) : std::nullopt;
    setenv("VX_REGISTRY_FILE", (root / "registry.vxreg").c_str(), 1);
    // Follows the setenv so that the registry starts over with the new file; TearDown keeps the
    // same order.
    AfxRegistryReset();
    // Some tests switch the version to "VexaroKD"; TearDown needs this value to switch back.
    version = CLocalizer::instance()->GetVersionName();
    // HideButton and NewRow have empty values on purpose: that the leaf exists is what counts. The
    // doubled backslashes in HelpUrl end up as one in the value.
    Write("Support/Symbol Toolbars/Heizung/Pumpen.inf",
          "Root { Defaults { UsedInCalculations = \"1\"; }\n"
          "Pages {\n"
          " Page { DisplayName = \"Pumpen\";\n"
          "  Symbol { BlockName = \"P1\"; Command = \"HZPUMPE\"; }\n"
          "  Symbol { BlockName = \"P2\"; HideButton = \"\"; }\n"
          "  Symbol { BlockName = \"P3\"; ButtonSizeWidthFactor = \"2\"; HelpUrl = \"Hilfe\\\\p3.htm\"; }\n"
          "  Symbol { BlockName = \"P4\"; NewRow = \"\"; }\n"
          " }\n"
          " Page { DisplayName = \"Ventile\"; Symbol { BlockName = \"V1\"; } }\n"
          "} }\n");
    // Three pages for three layouts: a row with a hidden symbol, a fixed layout with one good and
    // one unreadable Pos, and a fixed layout whose slide size is zero.
    Write("Support/Symbol Toolbars/Heizung/Toolbar_Heizung.inf",
          "Root { Pages {\n"
          " Page { DisplayName = \"Leiste\";\n"
          "  Symbol { BlockName = \"T1\"; }\n"
          "  Symbol { BlockName = \"T2\"; HideButton = \"\"; }\n"
          "  Symbol { BlockName = \"T3\"; }\n"
          " }\n"
          " Page { DisplayName = \"Schema\"; FixedLayout = \"1\"; SlideName = \"schema\"; SlideSize = \"200,100\";\n"
          "  Symbol { BlockName = \"F1\"; Pos = \"10,10,20,20\"; }\n"
          "  Symbol { BlockName = \"F2\"; Pos = \"kaputt\"; }\n"
          " }\n"
          " Page { DisplayName = \"Ohne Größe\"; FixedLayout = \"1\"; SlideSize = \"0,0\"; SlideName = \"x\";\n"
          "  Symbol { BlockName = \"Z1\"; Pos = \"10,10,20,20\"; }\n"
          " }\n"
          "} }\n");
    Write("Support/Symbol Toolbars/Heizung/Hilfe/p3.htm", "<html>Pumpe</html>");
    CVexaroVarsMgr::set(L"SYMBOLE_PATH", AfxWindowsPath(root.string()), 0);
    // Given relative to the "Symbol Toolbars" folder below Support, where the first file was
    // written.
    CVexaroVarsMgr::set(L"SYMBOLS_FILELIST_SUPPORT", L"Heizung\\Pumpen.inf", 1);
    // Comes after the files and variables are in place, so that the manager does not go on with
    // files from an earlier test.
    CSymbolFileManager::GetInstance()->Reset();
    // These values are kept for the process, so the tests also drop them after each change of the
    // edition's version.
    NodeFilters::ForgetProcessValues();
    g_paletteSent.clear();
    DlgSymbols::SetExecuteCommandFunc(RecordPalette, L"HZPUMPE");
    ASSERT_TRUE(host.Create());
  }
  void TearDown() override {
    // The toolbars go first, while the symbol files and the redirected registry they work with are
    // still there.
    CSymbolToolbarManager::GetInstance()->DestroyAll();
    if (host.GetSafeHwnd()) host.DestroyWindow();
    DlgSymbols::SetExecuteCommandFunc(nullptr);
    CSymbolFileManager::GetInstance()->Reset();
    for (const wchar_t* v : {L"SYMBOLE_PATH", L"SYMBOLS_FILELIST_SUPPORT", L"SYMBOLS_FILELIST_STANDARDS",
                             L"SYMBOLE_USE_BUTTON_COLOR", L"SYMBOLE_BUTTON_COLOR"})
      CVexaroVarsMgr::remove(v);
    // The edition name is passed back unchanged, since the setter takes both values and just the
    // version was altered.
    CLocalizer::instance()->SetEditionData(CLocalizer::instance()->GetEditionName(), version);
    NodeFilters::ForgetProcessValues();
    if (savedRegistry)
      setenv("VX_REGISTRY_FILE", savedRegistry->c_str(), 1);
    else
      unsetenv("VX_REGISTRY_FILE");
    AfxRegistryReset();
    // Last, because the registry file lies in this folder and was in use until the reset above.
    fs::remove_all(root);
  }
  // Creates the folders on the way. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk when the method returns.
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
  // Sizes a window by its client area, adding what frame and caption take. If the window is 218
  // wide with a client width of 212, the frame is 6, and asking for 400 moves it to 406.
  static void Client(CWnd& w, int cx, int cy) {
    CRect wr, cr;
    w.GetWindowRect(&wr);
    w.GetClientRect(&cr);
    w.MoveWindow(wr.left, wr.top, cx + wr.Width() - cr.Width(), cy + wr.Height() - cr.Height());
  }
  // Gives the child's rectangle in client coordinates of the dialog, so expectations do not depend
  // on where the window stands on the screen.
  static CRect At(CWnd& dlg, CWnd& child) {
    CRect r;
    child.GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    return r;
  }

  fs::path root;
  std::optional<std::string> savedRegistry;
  CString version;
  CPaletteHost host;
};

TEST_F(SymbolDialogsTest, PaletteCellsRowsAndClicks) {
  CDlgSymbols* palette = nullptr;
  ASSERT_EQ(CDlgSymbols::CreateWnd(palette, &host), 1);
  // DestroyWindow ends the window but not the object, so the object is owned here and freed after
  // the window is gone.
  std::unique_ptr<CDlgSymbols> owner(palette);
  Client(*palette, 212, 400);
  // Sent directly instead of waiting for the timer; the combo box and buttons are checked right
  // after it.
  palette->SendMessage(WM_TIMER, CDlgSymbols::kFillTimer, 0);
  ASSERT_EQ(palette->pageCombo.GetCount(), 2);
  ASSERT_EQ(palette->pages.buttons.size(), 4u);
  const CRect combo = At(*palette, palette->pageCombo);
  // The cells begin at the left edge of the page list, 5 pixels below it.
  const int x0 = combo.left, y0 = combo.bottom + 5;
  const int w = SymbolLayout::PaletteCellWidth(212, x0);
  auto& b = palette->pages.buttons;
  EXPECT_EQ(At(*palette, *b[0]), CRect(x0, y0, x0 + w, y0 + 40));
  // the hidden button keeps its place
  EXPECT_FALSE(b[1]->IsWindowVisible());
  EXPECT_EQ(At(*palette, *b[1]).left, x0 + w + 3);
  // P3 stands in column 2 because hidden P2 still takes column 1. Its width factor of 2 covers two
  // cells and the gap between them: with w = 64 that is 2 * 67 - 3 = 131.
  EXPECT_EQ(At(*palette, *b[2]), CRect(x0 + 2 * (w + 3), y0, x0 + 2 * (w + 3) + (w + 3) * 2 - 3, y0 + 40));
  // A row is 40 high with a gap of 3, so the second one starts at y0 + 43.
  EXPECT_EQ(At(*palette, *b[3]), CRect(x0, y0 + 43, x0 + w, y0 + 83));  // "NewRow"
  EXPECT_EQ(b[0]->markCorner, 1);                                       // used in calculations by the file's default
  // a help file beside the symbol file: the rich tooltip naming it
  ASSERT_TRUE(palette->helpToolTip);
  const VXTOOLTIPINFOEX* help = palette->helpToolTip->GetToolInfoEx(b[2].get());
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->strThirdText, AfxWindowsPath((root / "Support/Symbol Toolbars/Heizung/Hilfe/p3.htm").string()));
  EXPECT_EQ(help->nDelay, 1500u);
  // P1 has no HelpUrl and so is not registered with the help tooltip.
  EXPECT_EQ(palette->helpToolTip->GetToolInfoEx(b[0].get()), nullptr);

  palette->SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolPages::kFirstButtonId, BN_CLICKED),
                       reinterpret_cast<LPARAM>(b[0]->GetSafeHwnd()));
  EXPECT_EQ(g_paletteSent, (std::vector<std::string>{"HZPUMPE", "InsertSymbol"}));

  // the page is remembered by its text
  palette->pageCombo.SetCurSel(1);
  // SetCurSel does not notify the parent, so the change a user would cause has to be sent by hand.
  palette->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSymbols::IDC_PAGES, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(palette->pageCombo.GetSafeHwnd()));
  CString last;
  EXPECT_TRUE(CRegUtil::GetProfileStringCurUser(planung::DialogsRegPath(), L"DlgSymbols_LastPageName", last));
  EXPECT_EQ(last, L"Ventile");
  palette->DestroyWindow();
  // The object is freed before the check, which shows that DlgSymbols keeps no pointer to a button
  // that went with it.
  owner.reset();
  EXPECT_EQ(DlgSymbols::GetSymbolButton(), nullptr);  // forgotten with its dialog

  ASSERT_EQ(CDlgSymbols::CreateWnd(palette, &host), 1);
  owner.reset(palette);
  palette->SendMessage(WM_TIMER, CDlgSymbols::kFillTimer, 0);
  // A new palette finds the stored text "Ventile" in its list again and selects that entry instead
  // of the first.
  EXPECT_EQ(palette->pageCombo.GetCurSel(), 1);
  // the drawing's list changes: refilled on the message
  CVexaroVarsMgr::set(L"SYMBOLS_FILELIST_SUPPORT", L"Heizung\\Fehlt.inf", 1);
  palette->SendMessage(CDlgSymbols::kCheckListsMessage, 0, 0);
  EXPECT_EQ(palette->pageCombo.GetCount(), 0);
  EXPECT_FALSE(palette->GetDlgItem(CDlgSymbols::IDC_PAGES)->IsWindowEnabled());
  palette->DestroyWindow();
}

TEST_F(SymbolDialogsTest, PaletteButtonColoursOfTheDarkDesign) {
  // The dark design changes this process-wide colour, so it is saved for the end of the test.
  const COLORREF markColor = GetCornerMarkColor();
  auto* d = new CDesktopDesignComplex;
  d->SetPropertyInt(Design::eColorScheme, 0);
  // The design has to be set and initialized before the palette is created, as the colours below
  // are those the buttons have after their first fill.
  CDesktopDesignManager::GetInstance()->SetDesign(d);
  d->Initialize();
  CDlgSymbols* palette = nullptr;
  ASSERT_EQ(CDlgSymbols::CreateWnd(palette, &host), 1);
  std::unique_ptr<CDlgSymbols> owner(palette);
  Client(*palette, 212, 400);
  palette->SendMessage(WM_TIMER, CDlgSymbols::kFillTimer, 0);
  ASSERT_EQ(palette->pages.buttons.size(), 4u);
  // part: first and second colour (none: CLR_INVALID)
  struct Case {
    int part;
    // COLORREF values are stored as 0xBBGGRR, so the frame's 0x10000 is RGB(0, 0, 1), almost black
    // but not 0.
    COLORREF first, second;
  };
  const Case cases[] = {
      {CDesktopButton::kPartFace, 0x9B9B9B, 0xC0C0C0},
      {CDesktopButton::kPartPressed, 0xC8C138, 0xA39C13},
      {CDesktopButton::kPartHot, 0xFEFEFE, 0xD7D7D7},
      {CDesktopButton::kPartFrame, 0x10000, CLR_INVALID},
  };
  // Used again after the page is refilled below, so a refill must keep the button objects and
  // change only what they show.
  CSymbolButton& b = *palette->pages.buttons[0];
  for (const Case& c : cases) {
    EXPECT_EQ(b.GetColor(c.part), c.first) << c.part;
    EXPECT_EQ(b.GetGradientColor(c.part), c.second) << c.part;
  }
  EXPECT_EQ(b.GetFrameColor(), COLORREF(0x10000));
  EXPECT_EQ(GetCornerMarkColor(), RGB(7, 73, 117));
  // the drawing's own button colour: both ends of the face of a symbol used
  // in calculations; the state parts stay
  CVexaroVarsMgr::set(L"SYMBOLE_USE_BUTTON_COLOR", 1, 0);
  CVexaroVarsMgr::set(L"SYMBOLE_BUTTON_COLOR", 0x3060C0, 0);
  // Selecting the same page again refills it, and that is when the two variables take effect on
  // the button.
  palette->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSymbols::IDC_PAGES, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(palette->pageCombo.GetSafeHwnd()));
  EXPECT_EQ(b.GetColor(CDesktopButton::kPartFace), COLORREF(0x3060C0));
  EXPECT_EQ(b.GetGradientColor(CDesktopButton::kPartFace), COLORREF(0x3060C0));
  EXPECT_EQ(b.GetColor(CDesktopButton::kPartPressed), COLORREF(0xC8C138));
  palette->DestroyWindow();
  // Design, default button colours, menu colours and mark colour outlive the palette, so they are
  // put back one by one for the tests that follow.
  CDesktopDesignManager::Release();
  DesktopButton::ResetDefaults();
  CNewMenu::SetCustomColors(CLR_INVALID, CLR_INVALID, CLR_INVALID);
  SetCornerMarkColor(markColor);
}

TEST_F(SymbolDialogsTest, SimpleDesignButtonsKeepTheSharedFace) {
  // colour 0 from the options is none: the shared face, not a black one
  // under the black slide lines
  CLocalizer::instance()->SetEditionData(CLocalizer::instance()->GetEditionName(), L"VexaroKD");
  NodeFilters::ForgetProcessValues();
  CSymbolToolbarManager* mgr = CSymbolToolbarManager::GetInstance();
  // "H" is the trade whose toolbar file is Toolbar_Heizung.inf in this tree; the registry values
  // of the toolbar start with the same letter.
  ASSERT_TRUE(mgr->OpenToolbar(L"H"));
  CDlgSymbolToolbar& bar = *mgr->toolbars[0];
  bar.SendMessage(WM_TIMER, CDlgSymbolToolbar::kFillTimer, 0);
  CDlgSymbols* palette = nullptr;
  ASSERT_EQ(CDlgSymbols::CreateWnd(palette, &host), 1);
  std::unique_ptr<CDlgSymbols> owner(palette);
  palette->SendMessage(WM_TIMER, CDlgSymbols::kFillTimer, 0);
  // Palette and toolbar hold their buttons in the same kind of list, so one loop checks the rule
  // for both.
  for (auto* buttons : {&bar.pages.buttons, &palette->pages.buttons}) {
    ASSERT_FALSE(buttons->empty());
    const CSymbolButton& b = *buttons->front();
    // CLR_INVALID means the button has no colour of its own, in which case GetFaceColor falls back
    // to the shared face.
    EXPECT_EQ(b.GetColor(CDesktopButton::kPartFace), CLR_INVALID);
    EXPECT_EQ(b.GetFaceColor(), DesktopButton::GetColorButtonFace());
    EXPECT_EQ(b.GetColor(CDesktopButton::kPartFrame), CLR_INVALID);
  }
  palette->DestroyWindow();
}

TEST_F(SymbolDialogsTest, ToolbarStretchedHiddenAndFixedLayout) {
  CLocalizer::instance()->SetEditionData(CLocalizer::instance()->GetEditionName(), L"VexaroKD");
  NodeFilters::ForgetProcessValues();
  CSymbolToolbarManager* mgr = CSymbolToolbarManager::GetInstance();
  ASSERT_TRUE(mgr->OpenToolbar(L"H"));
  ASSERT_EQ(mgr->toolbars.size(), 1u);
  CDlgSymbolToolbar& bar = *mgr->toolbars[0];
  CString title;
  bar.GetWindowText(title);
  EXPECT_EQ(title, CSymbolFileManager::TradeTitle(L"H"));
  bar.SendMessage(WM_TIMER, CDlgSymbolToolbar::kFillTimer, 0);
  ASSERT_EQ(bar.pageCombo.GetCount(), 3);
  Client(bar, 560, 200);
  const CRect prev = At(bar, bar.prevButton);
  const int x0 = prev.left, y0 = prev.bottom + 5;
  // Stretched cells are computed from the client size of 560 x 200, so the Client call must come
  // before this and before the positions are read.
  const int w = SymbolLayout::StretchedCellWidth(560, x0), h = SymbolLayout::StretchedCellHeight(200, y0);
  // stretched: the hidden button leaves its gap
  auto& b = bar.pages.buttons;
  ASSERT_GE(b.size(), 3u);
  EXPECT_EQ(At(bar, *b[0]), CRect(x0, y0, x0 + w, y0 + h));
  EXPECT_FALSE(b[1]->IsWindowVisible());
  // T3 stays in column 2, two cells and two gaps from the left, although nothing is visible in
  // column 1.
  EXPECT_EQ(At(bar, *b[2]).left, x0 + 2 * (w + 3));
  // not stretched: no gap, standard cells
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSymbolToolbar::IDC_STRETCH, BN_CLICKED), 0);
  EXPECT_EQ(bar.stretchButtons, 0);
  // Standard cells are 36 x 40 with a gap of 3, so the second one starts at x0 + 39. The button at
  // index 1 was hidden before the switch and is visible now.
  EXPECT_EQ(At(bar, *b[1]), CRect(x0 + 39, y0, x0 + 39 + 36, y0 + 40));
  EXPECT_TRUE(b[1]->IsWindowVisible());
  // Starts at a value the toolbar does not store here, so the 0 below must have been read from the
  // registry.
  int stored = -1;
  EXPECT_TRUE(CRegUtil::GetProfileIntCurUser(mgr->registryKey, L"StretchButtons", stored));
  EXPECT_EQ(stored, 0);

  // the fixed layout: 200 x 100 slide units on 400 x 300 pixels
  Client(bar, 400, 300);
  bar.pageCombo.SetCurSel(1);
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSymbolToolbar::IDC_PAGES, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(bar.pageCombo.GetSafeHwnd()));
  // Pos is left, top, width and height in slide units. The scale is 400 / 200 = 2 across and 300 /
  // 100 = 3 down, so 10,10,20,20 becomes left 20, top 30, width 40 and height 60, and thus right
  // 60 and bottom 90.
  EXPECT_EQ(At(bar, *b[0]), CRect(20, 30, 60, 90));
  EXPECT_TRUE(b[0]->IsWindowVisible());
  EXPECT_FALSE(b[1]->IsWindowVisible());  // "Pos" not four numbers
  // a slide size of 0 hides the buttons (nothing divided by it)
  bar.pageCombo.SetCurSel(2);
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSymbolToolbar::IDC_PAGES, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(bar.pageCombo.GetSafeHwnd()));
  EXPECT_FALSE(b[0]->IsWindowVisible());
  // A toolbar remembers its page by index and per trade, unlike the palette, which stores the
  // page's text.
  EXPECT_TRUE(CRegUtil::GetProfileIntCurUser(mgr->registryKey, L"H_PageIndex", stored));
  EXPECT_EQ(stored, 2);

  // closing stores 0; restoring opens what was open
  mgr->CloseToolbar(&bar);
  EXPECT_TRUE(mgr->toolbars.empty());
  DWORD show = 9;
  EXPECT_TRUE(RegQueryValueW(HKEY_CURRENT_USER, mgr->registryKey, L"H_Show", show));
  EXPECT_EQ(show, 0u);
}

TEST_F(SymbolDialogsTest, RestoreFromTheRegistry) {
  CSymbolToolbarManager* mgr = CSymbolToolbarManager::GetInstance();
  const CString key = mgr->registryKey;
  CRegUtil::WriteProfileStringCurUser(key, L"H_WndPos", L"10,10,400,200");
  // H has a position but is marked as closed, so it must stay closed. S below has a position and
  // no Show value, which counts as open.
  RegSetValueW(HKEY_CURRENT_USER, key, L"H_Show", 0);
  CRegUtil::WriteProfileStringCurUser(key, L"S_WndPos", L"20,20,400,200");
  CRegUtil::WriteProfileStringCurUser(key, L"_WndPos", L"1,1,2,2");  // no trade before it
  mgr->RestoreToolbars();
  ASSERT_EQ(mgr->toolbars.size(), 1u);
  EXPECT_EQ(mgr->toolbars[0]->trade, L"S");
  DWORD show = 0;
  EXPECT_TRUE(RegQueryValueW(HKEY_CURRENT_USER, key, L"S_Show", show));
  // Nobody wrote S_Show before, so the 1 comes from the restore itself.
  EXPECT_EQ(show, 1u);
  // with toolbars open, restoring only shows them
  mgr->ShowToolbars(false);
  EXPECT_FALSE(mgr->toolbars[0]->IsWindowVisible());
  mgr->RestoreToolbars();
  // Still one toolbar: the second call did not open S again beside the hidden one.
  ASSERT_EQ(mgr->toolbars.size(), 1u);
  EXPECT_TRUE(mgr->toolbars[0]->IsWindowVisible());
  // storing writes 1 only
  RegSetValueW(HKEY_CURRENT_USER, key, L"S_Show", 0);
  mgr->StoreToolbars();
  EXPECT_TRUE(RegQueryValueW(HKEY_CURRENT_USER, key, L"S_Show", show));
  EXPECT_EQ(show, 1u);
  CStringArray names;
  ASSERT_TRUE(RegEnumValues(HKEY_CURRENT_USER, key, names));
  // The test itself wrote four names, H_WndPos, H_Show, S_WndPos and _WndPos; the bound leaves
  // room for what the toolbars add.
  EXPECT_GE(names.GetSize(), 4);
}

TEST_F(SymbolDialogsTest, PaletteSearchThroughTheInputBox) {
  CDlgSymbols* palette = nullptr;
  ASSERT_EQ(CDlgSymbols::CreateWnd(palette, &host), 1);
  std::unique_ptr<CDlgSymbols> owner(palette);
  palette->SendMessage(WM_TIMER, CDlgSymbols::kFillTimer, 0);
  ASSERT_EQ(palette->pageCombo.GetCurSel(), 0);
  CScriptedDriver script;
  // The search opens a modal input box that would wait for a user. The script fills its edit field
  // and presses OK, and it has to be in force while the button message is handled.
  script.In(kInputBoxTemplate).SetText(kInputBoxEdit, L"v1").Press(IDOK);
  {
    CUserInteractionDriverScope use(script);
    palette->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSymbols::IDC_SEARCH, BN_CLICKED), 0);
  }
  EXPECT_EQ(palette->pages.searchText, L"v1");
  // "v1" in small letters finds block V1 on the second page, so the palette changes its page
  // before it marks the button.
  EXPECT_EQ(palette->pageCombo.GetCurSel(), 1);  // the page with the match
  ASSERT_EQ(palette->pages.highlighted.size(), 1u);
  // The marked button is the first one of the newly filled page, not the button that stood for P1
  // before.
  EXPECT_EQ(palette->pages.highlighted[0], palette->pages.buttons[0].get());
  // find next wraps back to the same page once; a text nowhere gives the message
  palette->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSymbols::IDC_FIND_NEXT, BN_CLICKED), 0);
  EXPECT_EQ(palette->pageCombo.GetCurSel(), 1);
  // Find next takes the text from here without asking again, so no input box needs to be scripted.
  palette->pages.searchText = L"gibtsnicht";
  CScriptedDriver none;
  none.Answer(IDOK, L"'gibtsnicht' wurde nicht gefunden.");
  {
    CUserInteractionDriverScope use(none);
    palette->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSymbols::IDC_FIND_NEXT, BN_CLICKED), 0);
  }
  EXPECT_TRUE(palette->pages.highlighted.empty());
  // Nothing left in the script proves that the message box really appeared with this text.
  EXPECT_EQ(none.Remaining(), 0u);
  palette->DestroyWindow();
}

}  // namespace
