// The frame's and the application's setting, pane and project commands and
// their update handlers.
#include <HostBridge/HostBridgeInterface.h>
#include <UpdateCheck/UpdateCheck.h>
#include <afx/ui/gdi.h>
#include <corebase/RegUtil.h>
#include <afx/registry.h>
#include <cadlink/CadCommand.h>
#include <cadlink/CadLink.h>
#include <calcbase/Structure.h>
#include <calcbase/VisualManager.h>
#include <calcbase/WorkBenchInfo.h>
#include <corebase/Edition.h>

#include <functional>

#include "DeskFixture.h"
#include "FrameCommands.h"
#include "DocBrowser.h"
#include "EdmDialog.h"
#include "MainFrame.h"
#include "ToolsCommands.h"
#include <coreext/UserStandardsManagerDlg.h>
#include "Views.h"

namespace desktest {
namespace {

struct Probe : CCmdUI {
  int enabled = -1;  // -1: not touched
  int checked = -1;
  void Enable(BOOL b) override { enabled = b ? 1 : 0, m_bEnableChanged = TRUE; }
  void SetCheck(int c) override { checked = c; }
};

struct UiState {
  bool handled;
  int enabled, checked;
};

UiState Update(CCmdTarget& target, UINT id, CMenu* menu = nullptr) {
  Probe p;
  p.m_nID = id;
  p.m_pMenu = menu;
  const bool handled = target.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &p, nullptr) != FALSE;
  return {handled, p.enabled, p.checked};
}

class FrameCommandsTest : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    savedUnit = htGlobalData.cadSettings.GetIntLeafValue(nullptr, L"acEinheit", 1, L':', 0);
    savedSI = htGlobalData.cadSettings.GetIntLeafValue(nullptr, L"useSIeinheiten", 1, L':', 1);
    savedNonSI = htGlobalData.nonSIUnits;
    savedCurrent = htGlobalData.currentElementId;
    s = std::make_unique<StartedApp>();
    ASSERT_TRUE(s->started);
  }
  void TearDown() override {
    s.reset();
    htGlobalData.cadSettings.SetIntLeafValue(nullptr, L"acEinheit", savedUnit);
    htGlobalData.cadSettings.SetIntLeafValue(nullptr, L"useSIeinheiten", savedSI);
    htGlobalData.nonSIUnits = savedNonSI;
    htGlobalData.currentElementId = savedCurrent;
    DeskTest::TearDown();
  }
  CMainFrame& Frame() { return *s->app.MainFrame(); }
  void Command(UINT id) { Frame().SendMessage(WM_COMMAND, id); }
  std::unique_ptr<StartedApp> s;
  int savedUnit = 0;
  int savedSI = 1;
  bool savedNonSI = false;
  unsigned savedCurrent = 0;
};

// Each backup entry sets its interval; the check mark follows the interval,
// and an interval read from the settings that no entry offers marks none.
TEST_F(FrameCommandsTest, BackupIntervalEntries) {
  const UINT ids[] = {4112, 4113, 4114, 4115, 4116};
  struct Case {
    UINT command;  // 0: the interval is set directly
    int interval;
  };
  const Case cases[] = {{4114, 900}, {4113, 120}, {4116, 3600}, {4115, 1800}, {4112, 0}, {0, 300}};
  for (const Case& c : cases) {
    if (c.command)
      Command(c.command);
    else
      s->app.m_autoSaveInterval = c.interval;
    EXPECT_EQ(c.interval, s->app.m_autoSaveInterval) << c.command;
    for (UINT id : ids) {
      const UiState st = Update(Frame(), id);
      EXPECT_TRUE(st.handled) << id;
      EXPECT_EQ(1, st.enabled) << id;
      EXPECT_EQ(id == c.command ? 1 : 0, st.checked) << c.command << " " << id;
    }
  }
}

// Exactly one unit entry carries the check mark, the one of the unit set.
TEST_F(FrameCommandsTest, CadUnitEntriesCheckOne) {
  struct Case {
    UINT command;
    int unit;  // "acEinheit": 3 m, 2 dm, 1 cm, 0 mm
  };
  const Case cases[] = {{12112, 3}, {12114, 0}, {12113, 2}, {12115, 1}};
  for (const Case& c : cases) {
    Command(c.command);
    EXPECT_EQ(c.unit, htGlobalData.cadSettings.GetIntLeafValue(nullptr, L"acEinheit", 1, L':', -1)) << c.command;
    for (UINT id = 12112; id <= 12115; ++id)
      EXPECT_EQ(id == c.command ? 1 : 0, Update(Frame(), id).checked) << c.command << " " << id;
  }
}

// Toggles: each press flips the value; the check mark shows it.
TEST_F(FrameCommandsTest, ToggleEntries) {
  struct Case {
    UINT command;
    std::function<bool()> value;
  };
  CVexaroHTApp& app = s->app;
  CMainFrame& f = Frame();
  const Case cases[] = {
      {4117, [&] { return app.m_beepAtError != 0; }},
      {12216,
       [&] {
         const bool si = htGlobalData.cadSettings.GetIntLeafValue(nullptr, L"useSIeinheiten", 1, L':', 1) != 0;
         EXPECT_EQ(!si, htGlobalData.nonSIUnits);
         return si;
       }},
      {32777,
       [&] {
         EXPECT_EQ(f.Workbench().IsWindowVisible() ? 1 : 0, app.m_showWorkbench);
         return f.Workbench().IsWindowVisible() != FALSE;
       }},
      {32787,
       [&] {
         // Without a module with output the pane is not built: the wish is kept.
         if (f.OutputPane().GetSafeHwnd()) {
           EXPECT_EQ(f.OutputPane().IsWindowVisible() ? 1 : 0, app.m_showOutputPane);
         }
         return app.m_showOutputPane != 0;
       }},
  };
  for (const Case& c : cases) {
    const bool before = Update(f, c.command).checked == 1;
    for (int round = 0; round < 2; ++round) {
      Command(c.command);
      const bool now = c.value();
      EXPECT_EQ(round == 0 ? !before : before, now) << c.command << " round " << round;
      EXPECT_EQ(now ? 1 : 0, Update(f, c.command).checked) << c.command;
    }
  }
}

// The cooling-load export is taken out of the menu being shown.
TEST_F(FrameCommandsTest, CoolingLoadExportIsRemoved) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 12134, L"&Materialdatei erstellen...");
  menu.AppendMenu(MF_STRING, 12206, L"Daten für mh Kühllast exportieren");
  const UiState st = Update(Frame(), 12206, &menu);
  EXPECT_TRUE(st.handled);
  ASSERT_EQ(1, menu.GetMenuItemCount());
  EXPECT_EQ(12134u, menu.GetMenuItemID(0));
}

// "Suchen & Ersetzen" needs a current element: it replaces a text in the names
// and short texts of the element and everything below it, case ignored unless
// asked, and the project changes. The commands whose other side this system
// lacks stay disabled, do nothing and say why in their prompt and tool tip.
TEST_F(FrameCommandsTest, SearchReplaceAndUnavailableCommands) {
  CVexaroHTDoc& doc = *s->app.Document();
  CProElement* storey = doc.Project().GetBuildingRoot().AddChild(3, L"Erdgeschoss Nord");
  CProElement* flat = storey->AddChild(4, L"Wohnung 1");
  flat->Data().AddLeaf(L"Kurz", L"NORD-1", true);
  CProElement* other = doc.Project().GetBuildingRoot().AddChild(3, L"Obergeschoss Nord");
  doc.SetModifiedFlag(FALSE);
  htGlobalData.currentElementId = 0;
  EXPECT_EQ(0, Update(Frame(), 12322).enabled);
  htGlobalData.currentElementId = storey->GetId();
  EXPECT_EQ(1, Update(Frame(), 12322).enabled);
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(CEdmDialog::IDD)
        .SetText(CEdmDialog::kSearch, L"nord")
        .Press(CEdmDialog::kFind)
        .Do([](CWnd& w) { EXPECT_EQ(2, static_cast<CListBox*>(w.GetDlgItem(CEdmDialog::kFound))->GetCount()); })
        .Check(CEdmDialog::kMatchCase)
        .Press(CEdmDialog::kFind)
        .Do([](CWnd& w) { EXPECT_EQ(0, static_cast<CListBox*>(w.GetDlgItem(CEdmDialog::kFound))->GetCount()); })
        .Uncheck(CEdmDialog::kMatchCase)
        .SetText(CEdmDialog::kReplace, L"Süd")
        .Press(CEdmDialog::kReplaceAll)
        .Do([](CWnd& w) {
          EXPECT_EQ(0, static_cast<CListBox*>(w.GetDlgItem(CEdmDialog::kFound))->GetCount());
          CString count;
          w.GetDlgItemText(CEdmDialog::kCount, count);
          EXPECT_EQ(L"2 Stellen ersetzt", count);
        })
        .Press(IDCANCEL);
    Command(12322);
    EXPECT_EQ(0u, driver.Remaining()) << driver.RemainingDescription().GetString();
  }
  EXPECT_EQ(L"Erdgeschoss Süd", storey->GetName());
  EXPECT_EQ(L"Süd-1", flat->Data().GetStrLeafValue(nullptr, L"Kurz"));
  EXPECT_EQ(L"Obergeschoss Nord", other->GetName());  // not below the current element
  EXPECT_TRUE(doc.IsModified());

  doc.SetModifiedFlag(FALSE);
  for (UINT id : {1433u, 12136u, 30203u, 30209u}) {
    EXPECT_EQ(0, Update(Frame(), id).enabled) << id;
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    Command(id);
    EXPECT_TRUE(driver.Messages().empty()) << id;
    EXPECT_FALSE(doc.IsModified()) << id;
    CString entry;
    entry.LoadString(id);
    const int nl = entry.Find(L'\n');
    ASSERT_GT(nl, 0) << id;
    EXPECT_EQ(Frame().GetMessageString(id), entry.Left(nl)) << id;
    EXPECT_GT(entry.Mid(nl + 1).GetLength(), 0) << id;
  }
}

// The replacement keeps the rest of a text and every occurrence; an empty
// search finds nothing.
TEST(EdmDialogTest, ReplacesEveryOccurrence) {
  CProElement root(3, L"aXa xa");
  struct Case {
    const wchar_t *text, *with;
    bool matchCase;
    int count;
    const wchar_t* after;
  };
  const Case cases[] = {
      {L"xa", L"-", false, 2, L"a- -"},
      {L"-", L"xa", true, 2, L"axa xa"},
      {L"XA", L"yy", true, 0, L"axa xa"},
      {L"", L"z", false, 0, L"axa xa"},
  };
  for (const Case& c : cases) {
    int count = 0;
    for (const CEdmDialog::Hit& hit : CEdmDialog::Find(root, c.text, c.matchCase))
      count += CEdmDialog::Replace(hit, c.text, c.with, c.matchCase);
    EXPECT_EQ(c.count, count) << CStringA(c.text).GetString();
    EXPECT_EQ(CString(c.after), root.GetName()) << CStringA(c.text).GetString();
  }
}

// The room-label block and colour as the settings give them.
TEST(RoomLabelSettings, BlockAndColour) {
  const CString savedData = htGlobalData.dataFolder;
  htGlobalData.dataFolder = L"D:\\Daten";
  struct Block {
    const wchar_t* value;
    const wchar_t* block;
  };
  const Block blocks[] = {
      {L"C:\\Eigene\\Raum.dwg", L"C:\\Eigene\\Raum.dwg"},
      {L"RaumStandard", L"D:\\Daten\\User-Standards\\Labels\\RaumStandard.DWG"},
      {L":\\x", L"D:\\Daten\\User-Standards\\Labels\\:\\x.DWG"},  // ":\\" at the start is no drive
  };
  for (const Block& b : blocks) EXPECT_EQ(CString(b.block), deskcmd::RoomLabelBlock(b.value)) << CStringA(b.value);
  htGlobalData.dataFolder = savedData;
  struct Colour {
    const wchar_t* text;
    int number;
  };
  const Colour colours[] = {{L"1", 1},        {L" 7 ", 7},     {L"256", 256}, {L"257", 256}, {L"0", 0},
                            {L"VONBLOCK", 0}, {L"byblock", 0}, {L"rot", 256}, {L"", 256},    {L"-3", 256}};
  for (const Colour& c : colours) EXPECT_EQ(c.number, deskcmd::ColourNumber(c.text)) << CStringA(c.text);
}

// The room-label settings go into the drawing's variables in one
// transaction; one dropped without commit leaves nothing; no drawing, no write.
TEST_F(FrameCommandsTest, RoomLabelSettingsIntoTheDrawing) {
  CNode& settings = htGlobalData.cadSettings;
  const CString saved[] = {settings.GetStrLeafValue(nullptr, L"acRatextg"),
                           settings.GetStrLeafValue(nullptr, L"acColorTexte"),
                           settings.GetStrLeafValue(nullptr, L"acLayerTexte")};
  settings.SetStrLeafValue(nullptr, L"acRatextg", L"C:\\Blöcke\\Raum.dwg");
  settings.SetStrLeafValue(nullptr, L"acColorTexte", L"3");
  settings.SetStrLeafValue(nullptr, L"acLayerTexte", L"RAUMTEXT");
  EXPECT_FALSE(deskcmd::WriteRoomLabelSettings());  // no drawing
  ASSERT_TRUE(HostBridgeInterface::setCurDb(L"Raum.dwg", true));
  {
    cadlink::CVariableTransaction dropped;
    ASSERT_TRUE(dropped.IsOpen());
    EXPECT_TRUE(dropped.Set(L"RAUMBESCHRIFTUNGS_LAYER", L"weg"));
  }
  EXPECT_EQ(L"", cadlink::GetDrawingVariable(L"RAUMBESCHRIFTUNGS_LAYER"));
  ASSERT_TRUE(cadlink::Connect(1, 0, 0));
  Command(12224);
  cadlink::Disconnect();
  EXPECT_EQ(L"C:\\Blöcke\\Raum.dwg", cadlink::GetDrawingVariable(L"RAUMBESCHRIFTUNGS_BLOCK"));
  EXPECT_EQ(L"3", cadlink::GetDrawingVariable(L"RAUMBESCHRIFTUNGS_FARBE"));
  EXPECT_EQ(L"RAUMTEXT", cadlink::GetDrawingVariable(L"RAUMBESCHRIFTUNGS_LAYER"));
  HostBridgeInterface::deleteDb(L"Raum.dwg");
  settings.SetStrLeafValue(nullptr, L"acRatextg", saved[0]);
  settings.SetStrLeafValue(nullptr, L"acColorTexte", saved[1]);
  settings.SetStrLeafValue(nullptr, L"acLayerTexte", saved[2]);
}

// The restore page: shown and activated with its restore points read, hidden
// again; the check mark follows.
TEST_F(FrameCommandsTest, RestorePageToggles) {
  CWorkBenchBar& bench = Frame().Workbench();
  const bool before = bench.IsTabInfoShown(kPageRestore);
  EXPECT_EQ(before ? 1 : 0, Update(Frame(), 1436).checked);
  for (int round = 0; round < 2; ++round) {
    Command(1436);
    const bool now = bench.IsTabInfoShown(kPageRestore);
    EXPECT_EQ(round == 0 ? !before : before, now);
    EXPECT_EQ(now ? 1 : 0, Update(Frame(), 1436).checked);
    if (now) {
      EXPECT_TRUE(CAutoSavePrj::instance().IsBuilt());
      EXPECT_EQ(bench.FindTabInfoIndex(kPageRestore), bench.Tabs().GetActiveTab());
    }
  }
}

// Rebuilding the module views: the old view window goes, a new one shows.
TEST_F(FrameCommandsTest, RebuildModuleViews) {
  CModuleTabWnd& tabs = Frame().ModuleTabs();
  Frame().ShowMainView();
  CWnd* old = tabs.CurrentView();
  ASSERT_TRUE(old && old->GetSafeHwnd());
  const HWND oldWindow = old->GetSafeHwnd();
  Command(12323);
  EXPECT_FALSE(::IsWindow(oldWindow));
  ASSERT_NE(nullptr, tabs.CurrentView());
  EXPECT_TRUE(tabs.CurrentView()->IsKindOf(RUNTIME_CLASS(CNoView)));
  Frame().ShowMainView();
  EXPECT_TRUE(tabs.CurrentView() && tabs.CurrentView()->GetSafeHwnd());
}

// Switched-off messages stay out of a check until they are shown again; the
// entry is enabled only while there are any. Edit commands without a focused
// grid are disabled.
TEST_F(FrameCommandsTest, SwitchedOffMessagesAndEditCommands) {
  EXPECT_EQ(0, Update(Frame(), 12223).enabled);
  htSwitchOffMessage(L"Rohr zu klein");
  EXPECT_EQ(1, Update(Frame(), 12223).enabled);
  Command(12223);
  EXPECT_EQ(0, Update(Frame(), 12223).enabled);
  EXPECT_FALSE(htIsMessageSwitchedOff(L"Rohr zu klein"));
  for (UINT id : {57634u, 57635u, 57637u}) {
    const UiState st = Update(Frame(), id);
    EXPECT_TRUE(st.handled) << id;
    EXPECT_EQ(0, st.enabled) << id;
  }
}

// The configuration sheet: shown, and afterwards the views are updated; the
// data-set entry is enabled only while announcements wait.
TEST_F(FrameCommandsTest, ConfigurationAndDataSets) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CString caption;
  driver.Do([&caption](CWnd& w) { w.GetWindowText(caption); }, L"caption");
  driver.Press(IDCANCEL);
  Command(12137);
  EXPECT_EQ(L"Konfiguration", caption);
  EXPECT_EQ(1, Update(s->app, 12137).enabled);
  EXPECT_EQ(LiveAnnouncement::HasInfo() ? 1 : 0, Update(s->app, 32860).enabled);
}

// The document commands: removed without their folder; with it, the
// documents that match are listed and the one chosen is opened.
TEST_F(FrameCommandsTest, DocumentFolders) {
  const CString savedData = htGlobalData.dataFolder, savedHelp = tools::HelpFolder();
  htGlobalData.dataFolder = Win(dir / "inst" / "Daten") + L"\\";
  tools::SetHelpFolder(Win(dir / "hilfe") + L"\\");
  EXPECT_EQ(Win(dir / "hilfe" / "Norm") + L"\\", deskcmd::DocumentFolderOf(12222));
  EXPECT_EQ(Win(dir / "inst" / "Daten" / "Doc") + L"\\", deskcmd::DocumentFolderOf(32845));
  EXPECT_EQ(Win(dir / "inst" / "Support" / "NewFeatures") + L"\\", deskcmd::DocumentFolderOf(32846));
  for (UINT id : {12222u, 32845u, 32846u}) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, id, L"x");
    Update(Frame(), id, &menu);
    EXPECT_EQ(0, menu.GetMenuItemCount()) << id;
  }
  const fs::path manuals = dir / "inst" / "Daten" / "Doc";
  WriteFile(manuals / "b_Montage.PDF", "%PDF");
  WriteFile(manuals / "A_Bedienung.pdf", "%PDF");
  WriteFile(manuals / "liesmich", "x");
  EXPECT_EQ((std::vector<CString>{L"A_Bedienung.pdf", L"b_Montage.PDF"}),
            vxDokumentenAnzeige::Documents(Win(manuals), L"*.pdf"));
  EXPECT_EQ((std::vector<CString>{L"A_Bedienung.pdf", L"b_Montage.PDF", L"liesmich"}),
            vxDokumentenAnzeige::Documents(Win(manuals), L"*.*"));
  EXPECT_EQ(1, Update(Frame(), 32845).enabled);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CString caption;
  driver.Do([&caption](CWnd& w) { w.GetWindowText(caption); }, L"caption");
  driver.Choose(vxDokumentenAnzeige::kList, L"b_Montage.PDF").Press(IDOK);
  Command(32845);
  EXPECT_EQ(L"Handbücher", caption);
  ASSERT_EQ(1u, driver.OpenedFiles().size());
  EXPECT_EQ(Win(manuals / "b_Montage.PDF"), driver.OpenedFiles()[0].path);
  htGlobalData.dataFolder = savedData;
  tools::SetHelpFolder(savedHelp);
}

// 32847 by edition: the tutorials of the support folder, the settings'
// question-and-answer address under the text "FAQ" (only http or https is
// opened), or no entry at all.
TEST_F(FrameCommandsTest, TutorialsOrQuestionsByEdition) {
  const CString savedData = htGlobalData.dataFolder;
  htGlobalData.dataFolder = Win(dir / "inst" / "Daten") + L"\\";
  const fs::path tutorials = dir / "inst" / "Support" / "Tutorials";
  EXPECT_EQ(Win(tutorials) + L"\\", deskcmd::DocumentFolderOf(32847));
  WriteFile(tutorials / "Erste_Schritte.mp4", "x");
  struct Case {
    const wchar_t* edition;
    const wchar_t* address;  // the settings value (null: none)
    int items;               // menu entries after the update
    const wchar_t* text;
    const wchar_t* opened;  // null: nothing opened
  };
  const CString video = Win(tutorials / "Erste_Schritte.mp4");
  const Case cases[] = {
      {L"VexaroBU:VexaroOT:21", nullptr, 1, L"Schulungsvideos", video.GetString()},
      {L"Dremlo:VexaroOT:21", L"https://faq.example/fragen", 1, L"FAQ", L"https://faq.example/fragen"},
      {L"Dremlo:VexaroOT:21", L"file:///etc/passwd", 1, L"FAQ", nullptr},
      {L"Dremlo:VexaroOT:21", nullptr, 1, L"FAQ", nullptr},
      {L"Trovanel:VexaroOT:21", nullptr, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Edition::ReadFromString(c.edition));
    s->app.WriteProfileString(L"Settings", deskcmd::kFaqAddressValue, c.address);
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 32847, L"Schulungsvideos");
    Update(Frame(), 32847, &menu);
    ASSERT_EQ(c.items, menu.GetMenuItemCount()) << CStringA(c.edition).GetString();
    if (!c.items) continue;
    CString text;
    menu.GetMenuString(32847, text, MF_BYCOMMAND);
    EXPECT_EQ(CString(c.text), text);
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    CString caption;
    if (Edition::Is(L"VexaroBU")) {
      driver.Do([&caption](CWnd& w) { w.GetWindowText(caption); }, L"caption");
      driver.Choose(vxDokumentenAnzeige::kList, L"Erste_Schritte.mp4").Press(IDOK);
    }
    Command(32847);
    ASSERT_EQ(c.opened ? 1u : 0u, driver.OpenedFiles().size()) << CStringA(c.edition).GetString();
    if (c.opened) {
      EXPECT_EQ(CString(c.opened), driver.OpenedFiles()[0].path);
    }
    if (Edition::Is(L"VexaroBU")) {
      EXPECT_EQ(L"Schulungsvideos", caption);
    }
  }
  s->app.WriteProfileString(L"Settings", deskcmd::kFaqAddressValue, nullptr);
  htGlobalData.dataFolder = savedData;
}

// The user-standards manager lists the user's files below "User-Standards\"
// and opens the one chosen; the call without a menu entry shows nothing while
// there are none.
TEST_F(FrameCommandsTest, UserStandardsManager) {
  const CString folder = CUserStandardsManagerDlg::Folder();
  EXPECT_EQ(Win(dir / "root" / "User-Standards") + L"\\", folder);
  EXPECT_EQ(1, Update(Frame(), 4137).enabled);
  EXPECT_EQ(1, Update(Frame(), 32858).enabled);
  {
    CScriptedDriver driver;  // no files: no window
    CUserInteractionDriverScope scope(driver);
    Command(32858);
    EXPECT_TRUE(driver.OpenedFiles().empty());
  }
  WriteFile(dir / "root" / "User-Standards" / "Labels" / "Raum.DWG", "x");
  WriteFile(dir / "root" / "User-Standards" / "b.txt", "x");
  EXPECT_EQ((std::vector<CString>{L"b.txt", L"Labels\\Raum.DWG"}), CUserStandardsManagerDlg::Customisations(folder));
  for (UINT id : {4137u, 32858u}) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    CString caption;
    driver.Do([&caption](CWnd& w) { w.GetWindowText(caption); }, L"caption");
    driver.Choose(CUserStandardsManagerDlg::kList, L"Labels\\Raum.DWG").Press(IDOK);
    Command(id);
    EXPECT_EQ(L"Benutzeranpassungen verwalten", caption) << id;
    ASSERT_EQ(1u, driver.OpenedFiles().size()) << id;
    EXPECT_EQ(folder + L"Labels\\Raum.DWG", driver.OpenedFiles()[0].path);
  }
  // Its position is kept below the settings key.
  CRegKey key;
  ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_CURRENT_USER, CRegUtil::getSettingsKey(), KEY_READ));
  wchar_t position[64] = {};
  ULONG chars = 64;
  EXPECT_EQ(ERROR_SUCCESS, key.QueryStringValue(L"UserStandardsManagerDlg_WndPos", position, &chars));
  EXPECT_EQ(3, CString(position).Remove(L','));
}

// A style entry makes its file the style in use and loads it; the check mark
// moves with it; entries beyond the list are disabled.
TEST_F(FrameCommandsTest, StyleEntries) {
  const fs::path styles = dir / "root" / "Styles";
  WriteFile(
      styles / "A_Style.xml",
      "<STYLE><DESCRIPTION><NAME>Hell</NAME></DESCRIPTION><COLORS><TOPBAND_TOP>1,2,3</TOPBAND_TOP></COLORS></STYLE>");
  WriteFile(
      styles / "B_Style.xml",
      "<STYLE><DESCRIPTION><NAME>Dunkel</NAME></DESCRIPTION><COLORS><TOPBAND_TOP>9,8,7</TOPBAND_TOP></COLORS></STYLE>");
  s->app.LoadStyleList();
  ASSERT_EQ(2u, s->app.StyleFiles().size());
  const CString savedStyle = s->app.m_styleFile;
  for (size_t i : {size_t(1), size_t(0)}) {
    const UINT id = static_cast<UINT>(32820 + i);
    Command(id);
    EXPECT_EQ(s->app.StyleFiles()[i], s->app.m_styleFile);
    ASSERT_NE(nullptr, CHtVisualManager::Get());
    EXPECT_EQ(i == 0 ? L"Hell" : L"Dunkel", CHtVisualManager::Get()->GetStyleName());
    EXPECT_EQ(1, Update(Frame(), id).checked);
    EXPECT_EQ(0, Update(Frame(), static_cast<UINT>(32820 + (1 - i))).checked);
  }
  EXPECT_EQ(0, Update(Frame(), 32822).enabled);
  s->app.m_styleFile = savedStyle;
}

// The module buttons carry the commands 901 onwards in the order they were
// made; a command activates its button's module, one without a button is
// disabled, and a second press leaves the active module as it is.
TEST_F(FrameCommandsTest, ModuleButtonCommands) {
  CWorkBenchBar& bench = Frame().Workbench();
  CProjekt& project = s->app.Document()->Project();
  UINT next = kFirstModuleCommand;
  for (const auto& b : bench.Modules())
    if (b->m_nID >= next) next = b->m_nID + 1;
  struct Made {
    unsigned key;
    const wchar_t* caption;
  };
  const Made made[] = {{0x7010, L"Erstes"}, {0x7000, L"Zweites"}, {0x17000, L"Unterseite"}};
  for (const Made& m : made) {
    CHtModuleItem item;
    item.caption = m.caption;
    item.key = m.key;
    item.root = &project.GetBuildingRoot();
    bench.AddModuleItem(&item);
  }
  auto idOf = [&](unsigned key) -> UINT {
    for (const auto& b : bench.Modules())
      if (b->m_pModuleItem && b->m_pModuleItem->key == key) return b->m_nID;
    return 0;
  };
  // Sorted by rank, numbered by making; the hidden sub-module gets none.
  ASSERT_EQ(next, idOf(0x7010));
  ASSERT_EQ(next + 1, idOf(0x7000));
  EXPECT_EQ(0u, idOf(0x17000));
  EXPECT_EQ(1, Update(Frame(), next).enabled);
  EXPECT_EQ(0, Update(Frame(), next + 2).enabled);
  EXPECT_EQ(0, Update(Frame(), kLastModuleCommand).enabled);
  Command(next + 1);
  ASSERT_NE(nullptr, bench.GetActiveModuleItem());
  EXPECT_EQ(0x7000u, bench.GetActiveModuleItem()->key);
  EXPECT_TRUE(project.GetModuleItem(0x7000)->getIsAktiv());
  Command(next);
  EXPECT_EQ(0x7010u, bench.GetActiveModuleItem()->key);
  bench.GetActiveModuleItem()->setIsAktiv(false);  // a second press changes nothing
  Command(next);
  EXPECT_FALSE(project.GetModuleItem(0x7010)->getIsAktiv());
  Command(next + 2);  // no button: nothing
  EXPECT_EQ(0x7010u, bench.GetActiveModuleItem()->key);
}

}  // namespace
}  // namespace desktest
