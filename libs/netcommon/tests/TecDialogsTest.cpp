// The classification dialogs driven as a user would: the scope question,
// the entry chooser and the block-name mapping dialog.
#include <gtest/gtest.h>

#include "TecTestSupport.h"
#include "afx/ui/driver.h"
#include "afxwin.h"
#include "corebase/SubStr.h"
#include "netcommon/FamilyToTecMapperDlg.h"
#include "netcommon/ModRangeSelector.h"
#include "netcommon/TecEntryChooser.h"

using namespace tectest;

namespace {

const CADWrapper::enModuletype kHZ = CADWrapper::MODULE_HEIZUNG;

const char kHeating[] =
    "#HER Standard\n"
    "#NUM 201\n#BEZ Heizkörper Typ 22\n#TYP Verbraucher\n#BLK HK22*\n#LEI 1800\n#END\n"
    "#NUM 202\n#BEZ Heizkörper Typ 11\n#TYP Verbraucher\n#BLK HK11*\n#LEI 850\n#END\n"
    "#NUM 301\n#BEZ Thermostatventil DN 15\n#TYP DROSSELARMATUR\n#STP THKV\n#BLK TV*\n#KVS 0.86\n#END\n"
    "#NUM 302\n#BEZ Kugelhahn DN 25\n#TYP Ventil\n#BLK KH25*\n#END\n"
    "#NUM 303\n#BEZ Kugelhahn DN 20 mit Entleerung\n#TYP Ventil\n#BLK KH20*\n#END\n"
    "#NUM 401\n#BEZ Heizungspumpe\n#TYP Pumpe\n#BLK PU*\n#END\n"
    "#NUM 102\n#BEZ Kaltwassersatz\n#TYP Kessel\n#DIS CO\n#BLK KWS*\n#END\n";
const char kExtra[] = "#NUM 501\n#BEZ Absperrklappe DN 50\n#TYP Ventil\n#BLK AK*\n#END\n";

enum : int {
  kFiles = CTecEntryChooser::IDC_FILES,
  kGroups = CTecEntryChooser::IDC_GROUPS,
  kSubgroups = CTecEntryChooser::IDC_SUBGROUPS,
  kEntries = CTecEntryChooser::IDC_ENTRIES,
  kFilter = CTecEntryChooser::IDC_FILTER,
  kInfo = CTecEntryChooser::IDC_INFO,
  kGrid = CFamilyToTecMapperDlg::IDC_GRID,
};

// The texts of a list or combo box, and its selected text.
std::vector<std::string> Items(CWnd& dlg, int id) {
  std::vector<std::string> items;
  CString text;
  if (id == kFiles) {
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    for (int i = 0; i < combo->GetCount(); ++i) combo->GetLBText(i, text), items.push_back(text.ToUtf8());
  } else {
    auto* list = static_cast<CListBox*>(dlg.GetDlgItem(id));
    for (int i = 0; i < list->GetCount(); ++i) list->GetText(i, text), items.push_back(text.ToUtf8());
  }
  return items;
}

std::string Selected(CWnd& dlg, int id) {
  CString text;
  if (id == kFiles) {
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
  } else {
    auto* list = static_cast<CListBox*>(dlg.GetDlgItem(id));
    if (list->GetCurSel() >= 0) list->GetText(list->GetCurSel(), text);
  }
  return text.ToUtf8();
}

std::string Text(CWnd& dlg, int id) {
  CString text;
  dlg.GetDlgItemText(id, text);
  return text.ToUtf8();
}

std::string Cell(CWnd& dlg, int row, int column) {
  return static_cast<CListCtrl*>(dlg.GetDlgItem(kGrid))->GetItemText(row, column).ToUtf8();
}

class TecDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    m_install.Write("Rodevuze Heating/Support/Heizung.tec", kHeating);
    m_install.Write("Rodevuze Heating/Support/Extra.tec", kExtra);
    m_tec = TecUtils::getInstance(kHZ);
    CModRangeSelector::SetScopeChoice(0);
  }
  TecInfo* Record(const wchar_t* key) { return m_tec->findByName(key); }
  void Done() { EXPECT_EQ(m_driver.Remaining(), 0u) << m_driver.RemainingDescription().ToUtf8(); }

  TempInstall m_install{"dialogs"};
  TecUtils* m_tec = nullptr;
  CScriptedDriver m_driver;
  CUserInteractionDriverScope m_driverScope{m_driver};
};

}  // namespace

TEST_F(TecDialogs, ScopeQuestionKeepsTheConfirmedChoice) {
  m_driver.ExpectDialog(CModRangeSelector::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(w.IsDlgButtonChecked(CModRangeSelector::IDC_SCOPE_OBJECTS), BST_CHECKED);
        EXPECT_EQ(Text(w, CModRangeSelector::IDC_SCOPE_OBJECTS), "Nur für die 5 gewählten Bauteile.");
        EXPECT_EQ(Text(w, CModRangeSelector::IDC_QUESTION),
                  "Sie verändern die Bauteilklassifizierung für Bauteile mit dem Namen \"HK22\".");
        EXPECT_EQ(Text(w, CModRangeSelector::IDC_SCOPE_PROJECT),
                  "Für alle Bauteile mit dem Namen \"HK22\". (aktuelles Projekt)");
        EXPECT_EQ(Text(w, CModRangeSelector::IDC_SCOPE_GLOBAL), "Für alle Bauteile mit dem Namen \"HK22\". (global)");
      })
      .Check(CModRangeSelector::IDC_SCOPE_GLOBAL)
      .Press(IDOK);
  CModRangeSelector first(L"HK22", 5);
  EXPECT_EQ(first.DoModal(), IDOK);
  EXPECT_EQ(CModRangeSelector::GetScopeChoice(), 2);

  m_driver.ExpectDialog(CModRangeSelector::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(w.IsDlgButtonChecked(CModRangeSelector::IDC_SCOPE_GLOBAL), BST_CHECKED);
        EXPECT_EQ(Text(w, CModRangeSelector::IDC_SCOPE_OBJECTS), "Nur für das gewählte Bauteil.");
      })
      .Check(CModRangeSelector::IDC_SCOPE_OBJECTS)
      .Press(IDCANCEL);
  CModRangeSelector second(L"HK22", 1);
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  EXPECT_EQ(CModRangeSelector::GetScopeChoice(), 2);
  Done();
}

TEST_F(TecDialogs, ChooserOpensAtTheInitialRecordAndPicksByFilter) {
  TecInfo* initial = Record(L"#HEIZUNG.TEC:301");
  ASSERT_NE(initial, nullptr);
  m_driver.ExpectDialog(CTecEntryChooser::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Items(w, kFiles), (std::vector<std::string>{"<alle>", "EXTRA.TEC", "HEIZUNG.TEC"}));
        EXPECT_EQ(Selected(w, kFiles), "HEIZUNG.TEC");
        // Groups in the order of their numbers; the cooling-only group too.
        EXPECT_EQ(Items(w, kGroups),
                  (std::vector<std::string>{"<alle>", "Erzeuger", "Verbraucher", "Armatur", "Pumpe"}));
        EXPECT_EQ(Selected(w, kGroups), "Armatur");
        EXPECT_EQ(Items(w, kSubgroups), (std::vector<std::string>{"<alle>", "Absperramatur", "Thermostatventil"}));
        EXPECT_EQ(Selected(w, kSubgroups), "Thermostatventil");
        EXPECT_EQ(Selected(w, kEntries), "Thermostatventil DN 15");
        EXPECT_EQ(Text(w, kFilter), "*");
        EXPECT_EQ(Text(w, kInfo), "NUM:\t301\r\nTYP:\tDROSSELARMATUR\r\nSTP:\tTHKV\r\nKVS:\t0.86\r\n");
        EXPECT_TRUE(w.GetDlgItem(IDOK)->IsWindowEnabled());
      })
      .Choose(kSubgroups, L"Absperramatur")
      .Do([](CWnd& w) {
        EXPECT_EQ(Items(w, kEntries), (std::vector<std::string>{"Kugelhahn DN 20 mit Entleerung", "Kugelhahn DN 25"}));
        EXPECT_EQ(Selected(w, kEntries), "Kugelhahn DN 20 mit Entleerung");
      })
      .SetText(kFilter, L" hahn 25 ")  // two words, in this order
      .Do([](CWnd& w) {
        EXPECT_EQ(Items(w, kEntries), (std::vector<std::string>{"Kugelhahn DN 25"}));
        EXPECT_EQ(Text(w, kInfo), "NUM:\t302\r\nTYP:\tVentil\r\n");
      })
      .Press(IDOK);
  CTecEntryChooser chooser(m_tec, initial);
  EXPECT_EQ(chooser.DoModal(), IDOK);
  EXPECT_EQ(chooser.selectedEntry, Record(L"#HEIZUNG.TEC:302"));
  Done();
}

TEST_F(TecDialogs, ChooserWithoutInitialRecordBeepsWithoutEntryAndCancels) {
  m_driver.ExpectDialog(CTecEntryChooser::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(Selected(w, kFiles), "<alle>");
        EXPECT_EQ(Selected(w, kGroups), "<alle>");
        EXPECT_EQ(Selected(w, kSubgroups), "<alle>");
        EXPECT_EQ(Items(w, kEntries).size(), 8u);  // every record, the cooling one too
        EXPECT_EQ(Text(w, kInfo), "");
      })
      .Choose(kGroups, L"Pumpe")
      .Do([](CWnd& w) {
        EXPECT_EQ(Items(w, kSubgroups), (std::vector<std::string>{" Andere"}));  // one subgroup: no "<alle>"
        EXPECT_EQ(Selected(w, kEntries), "Heizungspumpe");
      })
      .SetText(kFilter, L"")
      .Do([](CWnd& w) { EXPECT_EQ(Items(w, kEntries).size(), 1u); })
      .Choose(kFiles, L"EXTRA.TEC")
      .Do([](CWnd& w) {
        EXPECT_EQ(Items(w, kGroups), (std::vector<std::string>{"<alle>", "Armatur"}));
        EXPECT_EQ(Items(w, kEntries), (std::vector<std::string>{"Absperrklappe DN 50"}));
      })
      .Choose(kFiles, L"<alle>")
      .Choose(kGroups, L"Erzeuger")  // cooling records only: no subgroup, no entry
      .Do([](CWnd& w) {
        EXPECT_TRUE(Items(w, kSubgroups).empty());
        EXPECT_TRUE(Items(w, kEntries).empty());
        EXPECT_EQ(Text(w, kInfo), "");
        EXPECT_TRUE(w.GetDlgItem(IDOK)->IsWindowEnabled());  // keeps its state
      })
      .Press(IDOK)  // nothing chosen: a beep, the dialog stays
      .Choose(kGroups, L"Verbraucher")
      .SetText(kFilter, L"keine solche")
      .Do([](CWnd& w) { EXPECT_TRUE(Items(w, kEntries).empty()); })
      .Press(IDOK)
      .Press(IDCANCEL);
  CTecEntryChooser chooser(m_tec, nullptr);
  EXPECT_EQ(chooser.DoModal(), IDCANCEL);
  EXPECT_EQ(chooser.selectedEntry, nullptr);
  EXPECT_EQ(m_driver.Beeps(), 2);
  Done();
}

namespace {

// A drawing for the mapping dialog: two heating radiators of one name, two
// unknown names, one name mapped in the project.
class MappingDialog : public TecDialogs {
 protected:
  void SetUp() override {
    TecDialogs::SetUp();
    m_install.Write("Support/netcommon/BlockNameMapper/ComponentNames_HZ.csv", "HK22;#HEIZUNG.TEC:201\r\n");
    m_cad.storeStringVariable(kHZ, L"VEXARO_BLOCKNAMEMAP_HZ", L"Kugel;#HEIZUNG.TEC:302|||", 0);
    m_cad.Block(L"A1", L"HK22");
    m_cad.Block(L"A2", L"HK22");
    m_cad.Block(L"B1", L"hk_unbekannt");
    m_cad.Block(L"C1", L"MAP:Kugel");
    m_cad.Block(L"D1", L"ZZZ");
  }
  void ResolveAll() {
    for (const wchar_t* h : {L"A1", L"A2", L"B1", L"C1", L"D1"}) CBlockNameMapper::getInsertNameOrTecId(kHZ, h);
  }
  CString UserList() const {
    CString text;
    vxStrUtil::readStringBufferFromFile(
        CString((m_install.root() / "netcommon/BlockNameMapper/UserComponentNames_HZ.csv").c_str()), text);
    return text;
  }

  DrawingWrapper m_cad;
  CadScope m_scope{&m_cad};
};

int g_calls = 0;
plausibilityFuncParams g_seen;
int RejectWithTwoConnections(const plausibilityFuncParams& in, plausibilityFuncParamsOut& out) {
  ++g_calls;
  g_seen = in;
  EXPECT_EQ(out.expectedConnections, -1);
  out.expectedConnections = 2;
  return 0;
}

}  // namespace

TEST_F(MappingDialog, PicksAreAppliedInTheirScopesOnOk) {
  ResolveAll();
  m_driver.ExpectDialog(CFamilyToTecMapperDlg::IDD)
      .Do([](CWnd& w) {
        auto* grid = static_cast<CListCtrl*>(w.GetDlgItem(kGrid));
        ASSERT_EQ(grid->GetItemCount(), 4);
        EXPECT_EQ(grid->GetColumnText(2).ToUtf8(), "Klassifizieren als");
        // By name, case ignored.
        EXPECT_EQ(Cell(w, 0, 0), "HK22");
        EXPECT_EQ(Cell(w, 1, 0), "hk_unbekannt");
        EXPECT_EQ(Cell(w, 2, 0), "Kugel");
        EXPECT_EQ(Cell(w, 3, 0), "ZZZ");
        EXPECT_EQ(Cell(w, 0, 1), "2");
        EXPECT_EQ(Cell(w, 0, 2), "Verbraucher / Heizkörper, Konvektor / Heizkörper Typ 22");
        EXPECT_EQ(Cell(w, 1, 2), "");
        EXPECT_EQ(Cell(w, 2, 2), "Armatur / Absperramatur / Kugelhahn DN 25");
      })
      // A name without record: picked, applied to project and user list.
      .Choose(kGrid, 1)
      .DoubleClick(kGrid)
      .ExpectDialog(CTecEntryChooser::IDD)
      .Choose(kGroups, L"Armatur")
      .Choose(kSubgroups, L"Thermostatventil")
      .Press(IDOK)
      .Do([](CWnd& w) { EXPECT_EQ(Cell(w, 1, 2), "Armatur / Thermostatventil / Thermostatventil DN 15"); })
      // A name with a record: the scope is asked on OK.
      .Choose(kGrid, 0)
      .DoubleClick(kGrid)
      .ExpectDialog(CTecEntryChooser::IDD)
      .Do([](CWnd& w) { EXPECT_EQ(Selected(w, kEntries), "Heizkörper Typ 22"); })
      .Choose(kEntries, L"Heizkörper Typ 11")
      .Press(IDOK)
      // The same record again changes nothing.
      .Choose(kGrid, 2)
      .DoubleClick(kGrid)
      .ExpectDialog(CTecEntryChooser::IDD)
      .Press(IDOK)
      .Press(IDOK)
      .ExpectDialog(CModRangeSelector::IDD)
      .Do([](CWnd& w) {
        EXPECT_EQ(Text(w, CModRangeSelector::IDC_SCOPE_OBJECTS), "Nur für die 2 gewählten Bauteile.");
      })
      .Check(CModRangeSelector::IDC_SCOPE_OBJECTS)
      .Press(IDOK);
  EXPECT_TRUE(CBlockNameMapper::showMapDialog(kHZ, true));
  Done();

  EXPECT_EQ(S(m_cad.ObjectVar(L"A1", L"TEC_NUM_HZ")), "#HEIZUNG.TEC:202");
  EXPECT_EQ(S(m_cad.ObjectVar(L"A2", L"TEC_NUM_HZ")), "#HEIZUNG.TEC:202");
  EXPECT_EQ(S(m_cad.ObjectVar(L"B1", L"TEC_NUM_HZ")), "<none>");
  const CString project = m_cad.Var(L"VEXARO_BLOCKNAMEMAP_HZ");
  EXPECT_NE(project.Find(L"hk_unbekannt;#HEIZUNG.TEC:301|||"), -1) << project.ToUtf8();
  EXPECT_NE(project.Find(L"Kugel;#HEIZUNG.TEC:302|||"), -1) << project.ToUtf8();
  EXPECT_EQ(project.Find(L"HK22"), -1) << project.ToUtf8();
  EXPECT_EQ(S(UserList()), "hk_unbekannt;#HEIZUNG.TEC:301\r\n");

  // The next resolution finds the classifications.
  CBlockNameMapper::resetProject(kHZ);
  EXPECT_EQ(S(CBlockNameMapper::getInsertNameOrTecId(kHZ, L"B1")), "#HEIZUNG.TEC:301");
  EXPECT_EQ(S(CBlockNameMapper::getInsertNameOrTecId(kHZ, L"A1")), "#HEIZUNG.TEC:202");
}

TEST_F(MappingDialog, CancelLeavesDrawingAndListsAlone) {
  ResolveAll();
  m_driver.ExpectDialog(CFamilyToTecMapperDlg::IDD)
      .Choose(kGrid, 3)
      .DoubleClick(kGrid)
      .ExpectDialog(CTecEntryChooser::IDD)
      .Choose(kGroups, L"Pumpe")
      .Press(IDOK)
      .Do([](CWnd& w) { EXPECT_EQ(Cell(w, 3, 2), "Pumpe /  Andere / Heizungspumpe"); })
      .Choose(kGrid, 0)
      .Press(CFamilyToTecMapperDlg::IDC_SHOW_ELEMENTS)
      .Press(IDCANCEL);
  EXPECT_FALSE(CBlockNameMapper::showMapDialog(kHZ, true));
  Done();
  ASSERT_EQ(m_cad.shown.GetSize(), 2);
  EXPECT_EQ(S(m_cad.shown[0]), "A1");
  EXPECT_EQ(S(m_cad.shown[1]), "A2");
  EXPECT_EQ(m_cad.interactions, 2);
  EXPECT_EQ(S(m_cad.Var(L"VEXARO_BLOCKNAMEMAP_HZ")), "Kugel;#HEIZUNG.TEC:302|||");
  EXPECT_TRUE(m_cad.objectVars.empty());
  EXPECT_FALSE(std::filesystem::exists(m_install.root() / "netcommon/BlockNameMapper"));
}

TEST_F(MappingDialog, OneRowGoesStraightToTheChooserAndWarnsOnAnImplausiblePick) {
  CBlockNameMapper::getInsertNameOrTecId(kHZ, L"D1");
  // Cancel in the chooser cancels the whole dialog.
  m_driver.ExpectDialog(CTecEntryChooser::IDD).Press(IDCANCEL);
  EXPECT_FALSE(CBlockNameMapper::showMapDialog(kHZ, true));

  CBlockNameMapper::setPlausibilityFunc(kHZ, &RejectWithTwoConnections);
  m_driver.ExpectDialog(CTecEntryChooser::IDD)
      .Choose(kGroups, L"Armatur")
      .Choose(kSubgroups, L"Thermostatventil")
      .Press(IDOK)
      .Answer(IDOK, L"Es werden mindestens 2 passende Anschlüsse erwartet.");
  EXPECT_TRUE(CBlockNameMapper::showMapDialog(kHZ, true));
  CBlockNameMapper::setPlausibilityFunc(kHZ, nullptr);
  Done();
  ASSERT_EQ(m_driver.Messages().size(), 1u);
  EXPECT_EQ(S(m_driver.Messages()[0].caption), "Unpassende Auswahl");
  EXPECT_EQ(S(m_driver.Messages()[0].text),
            "Für den gewählten Block ist die gewählte Klassifizierung in diesem Gewerk unpassend.\n"
            "Hinweis: Prüfen Sie die Anzahl und Einstellungen der Anschlüsse.\n"
            "Es werden mindestens 2 passende Anschlüsse erwartet.");
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(S(g_seen.typ), "DROSSELARMATUR");
  EXPECT_EQ(S(g_seen.stp), "THKV");
  EXPECT_EQ(S(g_seen.handle), "D1");
  // The pick is taken all the same.
  EXPECT_EQ(S(m_cad.Var(L"VEXARO_BLOCKNAMEMAP_HZ")), "Kugel;#HEIZUNG.TEC:302|||ZZZ;#HEIZUNG.TEC:301|||");
}

TEST_F(MappingDialog, NothingToClassify) {
  // Forced: the user is told; not forced in this host: nothing shows.
  m_driver.Answer(IDOK, L"Die Klassifizierung der gewählten Bauteile kann nicht geändert werden.");
  EXPECT_FALSE(CBlockNameMapper::showMapDialog(kHZ, true));
  EXPECT_FALSE(CBlockNameMapper::showMapDialog(kHZ, false));
  Done();
  EXPECT_EQ(m_driver.Messages().size(), 1u);
}
