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

// Drives the three classification dialogs through a scripted driver: each test queues the expected
// dialogs, user steps and snapshots first, and the modal call made afterwards plays them back. The
// fixture writes two small catalogues into a private installation root, and a derived fixture adds
// a drawing, a shipped name list and a project mapping. Nested dialogs share one queue, so the
// steps must stand in the order in which the windows open and close. Results are then read from
// return values, the drawing's variables and the written user list.
const CADWrapper::enModuletype kHZ = CADWrapper::MODULE_HEIZUNG;

// The numbers matter to the tests: 301 and 302 fall into the same group but different subgroups,
// 302 and 303 share a subgroup and differ in their size text, and 102 carries "#DIS CO", which
// makes it the cooling-only record.
const char kHeating[] =
    "#HER Standard\n#NUM 201\n#BEZ Heizkörper Typ 22\n#TYP Verbraucher\n#BLK HK22*\n#LEI 1800\n#END\n"
    "#NUM 202\n#BEZ Heizkörper Typ 11\n#TYP Verbraucher\n#BLK HK11*\n#LEI 850\n#END\n"
    "#NUM 301\n#BEZ Thermostatventil DN 15\n#TYP DROSSELARMATUR\n#STP THKV\n#BLK TV*\n#KVS 0.86\n#END\n"
    "#NUM 302\n#BEZ Kugelhahn DN 25\n#TYP Ventil\n#BLK KH25*\n#END\n"
    "#NUM 303\n#BEZ Kugelhahn DN 20 mit Entleerung\n#TYP Ventil\n#BLK KH20*\n#END\n"
    "#NUM 401\n#BEZ Heizungspumpe\n#TYP Pumpe\n#BLK PU*\n#END\n"
    "#NUM 102\n#BEZ Kaltwassersatz\n#TYP Kessel\n#DIS CO\n#BLK KWS*\n#END\n";
// A second file gives the file box something to choose; its one valve falls into the same group
// and subgroup as 302 and 303 but must vanish when HEIZUNG.TEC is selected.
const char kExtra[] = "#NUM 501\n#BEZ Absperrklappe DN 50\n#TYP Ventil\n#BLK AK*\n#END\n";

// Unscoped with an int base, so the names convert implicitly where Shown and the driver take a
// control id. kGrid belongs to the mapping dialog, the others to the chooser.
enum : int {
  kFiles = CTecEntryChooser::IDC_FILES,
  kGroups = CTecEntryChooser::IDC_GROUPS,
  kSubgroups = CTecEntryChooser::IDC_SUBGROUPS,
  kEntries = CTecEntryChooser::IDC_ENTRIES,
  kFilter = CTecEntryChooser::IDC_FILTER,
  kInfo = CTecEntryChooser::IDC_INFO,
  kGrid = CFamilyToTecMapperDlg::IDC_GRID,
};

// What the dialog shows: the snapshot of one of its controls.
std::string Shown(CWnd& dlg, int id) { return AfxSnapshot(&dlg, id).ToUtf8(); }

// Members are destroyed in reverse order: the driver scope ends before its driver, and m_install
// goes last because its destructor releases the catalogues that m_tec points into.
class TecDialogs : public ::testing::Test {
 protected:
  // The files are written before the catalogue is requested, so it cannot be read without them.
  // The scope choice is static and outlives a dialog; without the reset to 0 a test would start
  // with the choice of the one before.
  void SetUp() override {
    m_install.Write("Rodevuze Heating/Support/Heizung.tec", kHeating);
    m_install.Write("Rodevuze Heating/Support/Extra.tec", kExtra);
    m_tec = TecUtils::getInstance(kHZ);
    CModRangeSelector::SetScopeChoice(0);
  }
  // The key is "#", the file name in capitals, ":" and the record number. The record stays owned
  // by the catalogue, which lets tests compare pointers.
  TecInfo* Record(const wchar_t* key) { return m_tec->findByName(key); }
  // Steps left in the queue mean that an expected dialog never opened or closed early; the
  // snapshots inside them would then have been skipped without a failure.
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
        // The whole dialog is compared, so control order, texts, the checked button and the focus
        // are all fixed here. The count 5 passed below selects the plural text with the number in
        // it.
        EXPECT_EQ(S(AfxSnapshot(&w)),
                  "Dialog 1003 \"Bauteilklassifizierung\" (CModRangeSelector)\n"
                  "  Static -1 \"Wählen Sie den Geltungsbereich Ihrer Änderung:\"\n"
                  "  Static 1325 \"Sie verändern die Bauteilklassifizierung für Bauteile mit dem Namen \"HK22\".\"\n"
                  "  Button 1322 \"Nur für die 5 gewählten Bauteile.\" checked focus\n"
                  "  Button 1323 \"Für alle Bauteile mit dem Namen \"HK22\". (aktuelles Projekt)\"\n"
                  "  Button 1324 \"Für alle Bauteile mit dem Namen \"HK22\". (global)\"\n  Button 1 \"OK\"\n"
                  "  Button 2 \"Abbrechen\"\n");
      })
      .Check(CModRangeSelector::IDC_SCOPE_GLOBAL)
      .Press(IDOK);
  CModRangeSelector first(L"HK22", 5);
  EXPECT_EQ(first.DoModal(), IDOK);
  // The value follows the order of the buttons from 0: objects is 0, so the global button, the
  // third, gives 2.
  EXPECT_EQ(CModRangeSelector::GetScopeChoice(), 2);

  m_driver.ExpectDialog(CModRangeSelector::IDD)
      .Do([](CWnd& w) {
        // A new dialog object opens with the choice confirmed in the first one, while the focus
        // still starts on the objects button.
        EXPECT_EQ(Shown(w, CModRangeSelector::IDC_SCOPE_GLOBAL),
                  "Button 1324 \"Für alle Bauteile mit dem Namen \"HK22\". (global)\" checked\n");
        EXPECT_EQ(Shown(w, CModRangeSelector::IDC_SCOPE_OBJECTS),
                  "Button 1322 \"Nur für das gewählte Bauteil.\" focus\n");
      })
      .Check(CModRangeSelector::IDC_SCOPE_OBJECTS)
      .Press(IDCANCEL);
  CModRangeSelector second(L"HK22", 1);
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  // The objects button was checked before Cancel; a dialog that stored the choice on the click
  // instead of on OK would give 0 here.
  EXPECT_EQ(CModRangeSelector::GetScopeChoice(), 2);
  Done();
}

TEST_F(TecDialogs, ChooserOpensAtTheInitialRecordAndPicksByFilter) {
  TecInfo* initial = Record(L"#HEIZUNG.TEC:301");
  ASSERT_NE(initial, nullptr);
  m_driver
      .ExpectDialog(CTecEntryChooser::IDD)
      // Groups in the order of their numbers; the cooling-only group too.
      .Do([&](CWnd& w) {
        // In a snapshot "*" marks the selected line and "-" the others. Record 301 preselects
        // file, group, subgroup and entry in turn. The info text leaves out the description and
        // the block patterns.
        EXPECT_EQ(Shown(w, kFiles) + Shown(w, kGroups) + Shown(w, kSubgroups) + Shown(w, kEntries) + Shown(w, kFilter) +
                      Shown(w, kInfo) + Shown(w, IDOK),
                  "ComboBox 1312 \"HEIZUNG.TEC\" focus\n  - <alle>\n  - EXTRA.TEC\n  * HEIZUNG.TEC\n"
                  "ListBox 1315 \"\"\n  - <alle>\n  - Erzeuger\n  - Verbraucher\n  * Armatur\n  - Pumpe\n"
                  "ListBox 1314 \"\"\n  - <alle>\n  - Absperramatur\n  * Thermostatventil\nListBox 1311 \"\"\n"
                  "  * Thermostatventil DN 15\nEdit 1318 \"*\"\n"
                  "Edit 1320 \"NUM:\\t301\\nTYP:\\tDROSSELARMATUR\\nSTP:\\tTHKV\\nKVS:\\t0.86\\n\" read-only\n"
                  "Button 1 \"OK\"\n");
      })
      .Choose(kSubgroups, L"Absperramatur")
      .Do([](CWnd& w) {
        // Both ball valves appear sorted by text with the first selected. Absperrklappe DN 50 has
        // the same subgroup but is absent, since the file box still stands on HEIZUNG.TEC.
        EXPECT_EQ(Shown(w, kEntries), "ListBox 1311 \"\"\n  * Kugelhahn DN 20 mit Entleerung\n  - Kugelhahn DN 25\n");
      })
      .SetText(kFilter, L" hahn 25 ")  // two words, in this order
      .Do([](CWnd& w) {
        // The outer blanks of the filter do not count. "Kugelhahn DN 20 mit Entleerung" contains
        // "hahn" but no "25", so 302 remains, becomes the selection and fills the info text.
        EXPECT_EQ(Shown(w, kEntries) + Shown(w, kInfo),
                  "ListBox 1311 \"\"\n  * Kugelhahn DN 25\nEdit 1320 \"NUM:\\t302\\nTYP:\\tVentil\\n\" read-only\n");
      })
      .Press(IDOK);
  CTecEntryChooser chooser(m_tec, initial);
  EXPECT_EQ(chooser.DoModal(), IDOK);
  // Compares addresses: the chooser hands out the catalogue's own record, not a copy.
  EXPECT_EQ(chooser.selectedEntry, Record(L"#HEIZUNG.TEC:302"));
  Done();
}

TEST_F(TecDialogs, ChooserWithoutInitialRecordBeepsWithoutEntryAndCancels) {
  m_driver
      .ExpectDialog(CTecEntryChooser::IDD)
      // Every record, the cooling one too.
      .Do([](CWnd& w) {
        // All eight records of both files are listed. The cooling-only record adds its group and
        // its entry, but no line to the subgroups. The first entry is marked while the info text
        // is still empty.
        EXPECT_EQ(Shown(w, kFiles) + Shown(w, kGroups) + Shown(w, kSubgroups) + Shown(w, kEntries) + Shown(w, kInfo),
                  "ComboBox 1312 \"<alle>\" focus\n  * <alle>\n  - EXTRA.TEC\n  - HEIZUNG.TEC\nListBox 1315 \"\"\n"
                  "  * <alle>\n  - Erzeuger\n  - Verbraucher\n  - Armatur\n  - Pumpe\nListBox 1314 \"\"\n"
                  "  * <alle>\n  -  Andere\n  - Absperramatur\n  - Heizkörper, Konvektor\n  - Thermostatventil\n"
                  "ListBox 1311 \"\"\n  * Absperrklappe DN 50\n  - Heizkörper Typ 11\n  - Heizkörper Typ 22\n"
                  "  - Heizungspumpe\n  - Kaltwassersatz\n  - Kugelhahn DN 20 mit Entleerung\n  - Kugelhahn DN 25\n"
                  "  - Thermostatventil DN 15\nEdit 1320 \"\" read-only\n");
      })
      .Choose(kGroups, L"Pumpe")
      .Do([](CWnd& w) {
        // The second blank before "Andere" is part of the subgroup's name, which also sorts it
        // ahead of the others.
        EXPECT_EQ(Shown(w, kSubgroups) + Shown(w, kEntries),
                  "ListBox 1314 \"\"\n  *  Andere\nListBox 1311 \"\"\n  * Heizungspumpe\n");
      })  // one subgroup: no "<alle>"
      .SetText(kFilter, L"")
      .Do([](CWnd& w) {
        // An empty filter lets everything through, as "*" does.
        EXPECT_EQ(Shown(w, kEntries),
                  "ListBox 1311 \"\"\n"
                  "  * Heizungspumpe\n");
      })
      .Choose(kFiles, L"EXTRA.TEC")
      .Do([](CWnd& w) {
        // Changing the file rebuilds the groups from that file's records and falls back to
        // "<alle>", so the earlier choice of "Pumpe" does not hide the valve. Unlike the
        // subgroups, a single group keeps its "<alle>" line.
        EXPECT_EQ(Shown(w, kGroups) + Shown(w, kEntries),
                  "ListBox 1315 \"\"\n  * <alle>\n  - Armatur\nListBox 1311 \"\"\n  * Absperrklappe DN 50\n");
      })
      .Choose(kFiles, L"<alle>")
      .Choose(kGroups, L"Erzeuger")  // cooling records only: no subgroup, no entry; OK keeps its state
      .Do([](CWnd& w) {
        EXPECT_EQ(Shown(w, kSubgroups) + Shown(w, kEntries) + Shown(w, kInfo) + Shown(w, IDOK),
                  "ListBox 1314 \"\"\nListBox 1311 \"\"\nEdit 1320 \"\" read-only\nButton 1 \"OK\"\n");
      })
      .Press(IDOK)  // nothing chosen: a beep, the dialog stays
      .Choose(kGroups, L"Verbraucher")
      .SetText(kFilter, L"keine solche")
      .Do([](CWnd& w) { EXPECT_EQ(Shown(w, kEntries), "ListBox 1311 \"\"\n"); })
      .Press(IDOK)
      .Press(IDCANCEL);
  CTecEntryChooser chooser(m_tec, nullptr);
  EXPECT_EQ(chooser.DoModal(), IDCANCEL);
  EXPECT_EQ(chooser.selectedEntry, nullptr);
  // One beep for OK in the group without entries, one for OK after a filter that matches nothing;
  // Cancel adds none.
  EXPECT_EQ(m_driver.Beeps(), 2);
  Done();
}

namespace {

// A drawing for the mapping dialog: two heating radiators of one name, two
// unknown names, one name mapped in the project.
class MappingDialog : public TecDialogs {
 protected:
  // Gives each block name a different source: HK22 is in the shipped list, Kugel in the project
  // variable, hk_unbekannt and ZZZ in neither. In the variable ";" parts name and key and "|||"
  // ends an entry. The block name "MAP:Kugel" is looked up and shown as "Kugel".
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
  // Called for its side effect, hence the dropped result: resolving a handle registers its name
  // for the mapping dialog. Two handles of HK22 become one row with the count 2.
  void ResolveAll() {
    for (const wchar_t* h : {L"A1", L"A2", L"B1", L"C1", L"D1"}) CBlockNameMapper::getInsertNameOrTecId(kHZ, h);
  }
  // The user list lies directly below the root in "netcommon", whereas the shipped list is under
  // "Support".
  CString UserList() const {
    CString text;
    vxStrUtil::readStringBufferFromFile(
        CString((m_install.root() / "netcommon/BlockNameMapper/UserComponentNames_HZ.csv").c_str()), text);
    return text;
  }

  // The drawing is declared before the scope, so the global pointer to it is cleared before it is
  // destroyed.
  DrawingWrapper m_cad;
  CadScope m_scope{&m_cad};
};

// The plausibility callback is a plain function pointer and cannot capture, so what it sees is
// kept at file level.
int g_calls = 0;
plausibilityFuncParams g_seen;
// Returning 0 rejects the pick. The count arrives as -1, and setting it to 2 makes the message
// name the number of connections expected.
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
  // After a chooser closes, the following steps act on the mapping dialog again. Of the two OK
  // presses in a row below, the first closes the chooser and the second the mapping dialog, which
  // then asks for the scope.
  m_driver
      .ExpectDialog(CFamilyToTecMapperDlg::IDD)
      // By name, case ignored.
      .Do([](CWnd& w) {
        EXPECT_EQ(Shown(w, kGrid),
                  "VxGridCtrl 1307 \"\" (CVxGridCtrl)\n"
                  "  columns: Bauteil | Anzahl | Klassifizieren als\n"
                  "  - 0: HK22 | 2 | Verbraucher / Heizkörper, Konvektor / Heizkörper Typ 22<ro>\n"
                  "  - 1: hk_unbekannt | 1 | <ro>\n"
                  "  - 2: Kugel | 1 | Armatur / Absperramatur / Kugelhahn DN 25<ro>\n"
                  "  - 3: ZZZ | 1 | <ro>\n");
      })
      // A name without record: picked, applied to project and user list.
      .DoubleClick(kGrid, 1, 2)
      .ExpectDialog(CTecEntryChooser::IDD)
      .Choose(kGroups, L"Armatur")
      .Choose(kSubgroups, L"Thermostatventil")
      .Press(IDOK)
      .Do([](CWnd& w) {
        EXPECT_EQ(Shown(w, kGrid),
                  "VxGridCtrl 1307 \"\" focus (CVxGridCtrl)\n"
                  "  columns: Bauteil | Anzahl | Klassifizieren als\n"
                  "  - 0: HK22 | 2 | Verbraucher / Heizkörper, Konvektor / Heizkörper Typ 22<ro>\n"
                  "  * 1: hk_unbekannt | 1 | Armatur / Thermostatventil / Thermostatventil DN 15<ro>\n"
                  "  - 2: Kugel | 1 | Armatur / Absperramatur / Kugelhahn DN 25<ro>\n"
                  "  - 3: ZZZ | 1 | <ro>\n");
      })
      // A name with a record: the scope is asked on OK.
      .DoubleClick(kGrid, 0, 2)
      .ExpectDialog(CTecEntryChooser::IDD)
      .Do([](CWnd& w) { EXPECT_NE(Shown(w, kEntries).find("* Heizkörper Typ 22\n"), std::string::npos); })
      .Choose(kEntries, L"Heizkörper Typ 11")
      .Press(IDOK)
      // The same record again changes nothing (a click on the classification cell opens the chooser too).
      .Click(kGrid, 2, 2)
      .ExpectDialog(CTecEntryChooser::IDD)
      .Press(IDOK)
      .Press(IDOK)
      .ExpectDialog(CModRangeSelector::IDD)
      .Do([](CWnd& w) {
        // The question appears once, for HK22; its 2 counts the handles A1 and A2.
        EXPECT_EQ(Shown(w, CModRangeSelector::IDC_SCOPE_OBJECTS),
                  "Button 1322 \"Nur für die 2 gewählten Bauteile.\" checked focus\n");
      })
      .Check(CModRangeSelector::IDC_SCOPE_OBJECTS)
      .Press(IDOK);
  EXPECT_TRUE(CBlockNameMapper::showMapDialog(kHZ, true));
  Done();

  // With the objects scope the key is stored on each of the two references, and HK22 must appear
  // neither in the project variable nor in the user list.
  EXPECT_EQ(S(m_cad.ObjectVar(L"A1", L"TEC_NUM_HZ")), "#HEIZUNG.TEC:202");
  EXPECT_EQ(S(m_cad.ObjectVar(L"A2", L"TEC_NUM_HZ")), "#HEIZUNG.TEC:202");
  EXPECT_EQ(S(m_cad.ObjectVar(L"B1", L"TEC_NUM_HZ")), "<none>");
  const CString project = m_cad.Var(L"VEXARO_BLOCKNAMEMAP_HZ");
  EXPECT_NE(project.Find(L"hk_unbekannt;#HEIZUNG.TEC:301|||"), -1) << project.ToUtf8();
  EXPECT_NE(project.Find(L"Kugel;#HEIZUNG.TEC:302|||"), -1) << project.ToUtf8();
  EXPECT_EQ(project.Find(L"HK22"), -1) << project.ToUtf8();
  // Kugel is missing here because picking its present record again was no change, so it was not
  // written to the user list.
  EXPECT_EQ(S(UserList()), "hk_unbekannt;#HEIZUNG.TEC:301\r\n");

  // The next resolution finds the classifications.
  CBlockNameMapper::resetProject(kHZ);
  EXPECT_EQ(S(CBlockNameMapper::getInsertNameOrTecId(kHZ, L"B1")), "#HEIZUNG.TEC:301");
  // The key bound to the object wins over the list: the shipped entry for HK22 still says 201, yet
  // A1 resolves to 202.
  EXPECT_EQ(S(CBlockNameMapper::getInsertNameOrTecId(kHZ, L"A1")), "#HEIZUNG.TEC:202");
}

TEST_F(MappingDialog, CancelLeavesDrawingAndListsAlone) {
  ResolveAll();
  m_driver.ExpectDialog(CFamilyToTecMapperDlg::IDD)
      .DoubleClick(kGrid, 3, 2)
      .ExpectDialog(CTecEntryChooser::IDD)
      .Choose(kGroups, L"Pumpe")
      .Press(IDOK)
      .Do([](CWnd& w) {
        // The pick is visible in the grid at once, which shows that Cancel discards a real change
        // and not an empty one.
        EXPECT_NE(Shown(w, kGrid).find("ZZZ | 1 | Pumpe /  Andere / Heizungspumpe<ro>\n"), std::string::npos);
      })
      .Choose(kGrid, 0)
      .Press(CFamilyToTecMapperDlg::IDC_SHOW_ELEMENTS)
      .Press(IDCANCEL);
  EXPECT_FALSE(CBlockNameMapper::showMapDialog(kHZ, true));
  Done();
  // Showing the elements of row 0 passes both handles behind HK22, in the order in which they were
  // resolved.
  ASSERT_EQ(m_cad.shown.GetSize(), 2);
  EXPECT_EQ(S(m_cad.shown[0]), "A1");
  EXPECT_EQ(S(m_cad.shown[1]), "A2");
  // Beginning and ending an interaction raise the same counter, so 2 stands for one complete pair.
  EXPECT_EQ(m_cad.interactions, 2);
  EXPECT_EQ(S(m_cad.Var(L"VEXARO_BLOCKNAMEMAP_HZ")), "Kugel;#HEIZUNG.TEC:302|||");
  EXPECT_TRUE(m_cad.objectVars.empty());
  // Even the folder of the user list must not be created by a cancelled dialog.
  EXPECT_FALSE(std::filesystem::exists(m_install.root() / "netcommon/BlockNameMapper"));
}

TEST_F(MappingDialog, OneRowGoesStraightToTheChooserAndWarnsOnAnImplausiblePick) {
  g_calls = 0;  // counted over the repeats otherwise
  // A single resolved name makes a single row, and then the mapping dialog is skipped. The name
  // stays registered after the cancelled run, so the second call needs no new resolution.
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
  // Unregistered before the checks, so that no later call reaches the rejecting function.
  CBlockNameMapper::setPlausibilityFunc(kHZ, nullptr);
  Done();
  ASSERT_EQ(m_driver.Messages().size(), 1u);
  EXPECT_EQ(S(m_driver.Messages()[0].caption), "Unpassende Auswahl");
  EXPECT_EQ(S(m_driver.Messages()[0].text),
            "Für den gewählten Block ist die gewählte Klassifizierung in diesem Gewerk unpassend.\n"
            "Hinweis: Prüfen Sie die Anzahl und Einstellungen der Anschlüsse.\n"
            "Es werden mindestens 2 passende Anschlüsse erwartet.");
  EXPECT_EQ(g_calls, 1);
  // The callback receives type and subtype of the picked record 301 together with the handle of
  // the block.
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
  // No answer is queued for this call, and the message count of 1 below belongs to the forced call
  // alone.
  EXPECT_FALSE(CBlockNameMapper::showMapDialog(kHZ, false));
  Done();
  EXPECT_EQ(m_driver.Messages().size(), 1u);
}
