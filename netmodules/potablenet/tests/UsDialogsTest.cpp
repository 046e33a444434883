// The US dialogs of the sub-network inlet, the sub-network outlet and the hydrant, scripted in the
// real host: the fixture grid's rows per link and medium, occupancy and series modes, the inlet's
// pressure box, the outlet's link list and picks, the hydrant's entered values over its table values.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/HydrantDlg.h"
#include "netmodel/StrangausgangDlg.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/UsDlgs.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/Standards.h"
#include "potablenet/TypeCodes.h"

namespace {

template <class T>
std::unique_ptr<T> Make(int type, const CString& id = CString()) {
  return std::unique_ptr<T>(
      dynamic_cast<T*>(CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(type), id)));
}

CString TextOf(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}
bool Enabled(CWnd& dlg, int id) { return dlg.GetDlgItem(id) && dlg.GetDlgItem(id)->IsWindowEnabled(); }
bool ReadOnly(CWnd& dlg, int id) { return dlg.GetDlgItem(id) && (dlg.GetDlgItem(id)->GetStyle() & ES_READONLY); }
bool Bold(CWnd& dlg, int id) {
  LOGFONT lf{};
  CFont* font = dlg.GetDlgItem(id) ? dlg.GetDlgItem(id)->GetFont() : nullptr;
  return font && font->GetLogFont(&lf) && lf.lfWeight == FW_BOLD;
}
CString GridDump(CWnd& dlg) {
  auto* grid = dynamic_cast<CVxGridCtrl*>(dlg.GetDlgItem(CUsFixtureDialog::IDC_GRID));
  return grid ? grid->DumpText(TRUE) : CString(L"<no grid>");
}
// The user's choice in a combo whose window may be hidden: selection and notification as the
// control sends them.
void ChooseItem(CWnd& dlg, int id, int index) {
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
  ASSERT_NE(combo, nullptr);
  combo->SetCurSel(index);
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->m_hWnd));
}
std::vector<CString> ComboTexts(CWnd& dlg, int id) {
  std::vector<CString> texts;
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
  for (int i = 0; combo && i < combo->GetCount(); ++i) {
    CString t;
    combo->GetLBText(i, t);
    texts.push_back(t);
  }
  return texts;
}
int ComboSelection(CWnd& dlg, int id) {
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
  return combo ? combo->GetCurSel() : -2;
}

// A pipe whose medium its neighbours take.
class MediumPipe : public TestPart {
 public:
  explicit MediumPipe(uint16_t medium) : TestPart(BT_ROHR) { setMedium(medium); }
  bool isRohr() const override { return true; }
};

CFUData Units(int32_t kind, double cold, double hot, double total) {
  CFUData d;
  d.kind = kind;
  d.coldUnits = cold;
  d.hotUnits = hot;
  d.totalUnits = total;
  return d;
}

class UsDialogsTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    settings().calculationStandard = kStdUpc2015;
    RenewModuleNetwork();
  }
  void TearDown() override {
    DeleteNetContainer();
    SetTecManager(nullptr);
    EmptyDrawingFixture::TearDown();
  }

  CString appendLine() {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  }

  // The component's medium is that of the pipe at its connection.
  void onPipe(vxNetBauteil& component, uint16_t medium) {
    pipes.push_back(std::make_unique<MediumPipe>(medium));
    auto* connection = new vxNetAnschluss;
    connection->connected = pipes.back().get();
    component.addAnschluss(connection);
  }
  // A sub-network inlet of the captured network (the pool owns it), on a drawing element.
  TwStrangeingang* poolInlet(uint16_t medium, int32_t number = 0, const CString& system = CString()) {
    auto* inlet = new TwStrangeingang(appendLine());
    inlet->setDefaults();
    onPipe(*inlet, medium);
    inlet->setNumber(number);
    inlet->setAnlagenName(system);
    ModuleComponentPool()->addBauteil(inlet);
    ModuleComponentPool()->getStrangEingaenge().Add(inlet);
    return inlet;
  }
  std::unique_ptr<TwStrangausgang> outlet(uint16_t medium = MEDIUM_KALT) {
    auto o = Make<TwStrangausgang>(BT_STRANGAUSGANG);
    o->setDefaults();
    onPipe(*o, medium);
    return o;
  }
  std::vector<std::unique_ptr<MediumPipe>> pipes;
};

using In = DlgTwStrangeingang_US;
using Out = CStrangausgang_USDlg;
using Hy = CHydrant_USDlg;

// ---- the fixture-unit helpers

// Kinds 1 to 3 take the last record of their kind; without one, and for kind 0, nothing changes; kind
// 4 takes the global table's record of the project's occupancy (public: kind 2) and stays kind 4.
TEST_F(UsDialogsTest, FixtureDataFollowsItsKind) {
  const std::vector<CFUData> list = {Units(2, 1, 2, 3), Units(1, 4, 5, 6), Units(2, 7, 8, 9)};
  struct Case {
    int32_t kind;
    double expectedCold;
    int32_t expectedKind;
  } cases[] = {{1, 4, 1}, {2, 7, 2}, {3, 99, 3}, {0, 99, 0}, {4, 7, 4}};
  settings().occupancy = 0;  // public
  for (const Case& c : cases) {
    CFUData data = Units(c.kind, 99, 99, 99);
    RefreshFixtureDataFromList(data, list);
    EXPECT_DOUBLE_EQ(data.coldUnits, c.expectedCold) << c.kind;
    EXPECT_EQ(data.kind, c.expectedKind) << c.kind;
  }
}

// ---- sub-network inlet

// Row 0 by the section's medium; without a section no row; in series mode an empty label and 0. The
// series radio is always disabled; a global occupancy keeps the number read-only.
TEST_F(UsDialogsTest, InletGridRowsByMediumAndMode) {
  struct Case {
    const char* what;
    int sectionMedium;  // 0: no section
    int32_t mode;
    const wchar_t* dump;
  } cases[] = {
      {"cold section", MEDIUM_KALT, 0, L"columns: Anschluss | Summe Durchflusseinheit\n- 0: kalt<ro> | 2.5<ro>\n"},
      {"hot section", MEDIUM_WARM, 0, L"columns: Anschluss | Summe Durchflusseinheit\n- 0: heiß<ro> | 4<ro>\n"},
      {"no section", 0, 0, L"columns: Anschluss | Summe Durchflusseinheit\n"},
      {"series mode", MEDIUM_WARM, 1, L"columns: Anzahl | Durchflusseinheit Serie\n- 0: <ro> | 0<ro>\n"},
  };
  for (const Case& c : cases) {
    TestNet net;
    auto inlet = Make<TwStrangeingang>(BT_STRANGEINGANG);
    inlet->setDefaults();
    inlet->addAnschluss(new vxNetAnschluss);
    inlet->fu = Units(4, 2.5, 4, 6.5);
    inlet->fuAuswahl = c.mode;
    if (c.sectionMedium) {
      vxNetTeilstrecke* section = net.section({inlet.get()});
      section->setMedium(static_cast<uint32_t>(c.sectionMedium));
      inlet->setOwner(section);
    }
    driver.ExpectDialog(In::IDD)
        .Do([&](CWnd& dlg) {
          EXPECT_EQ(GridDump(dlg), c.dump) << c.what;
          EXPECT_FALSE(Enabled(dlg, In::IDC_MODE_SERIES)) << c.what;
        })
        .Press(IDCANCEL);
    EXPECT_EQ(inlet->showPropertiesDialog(nullptr), IDCANCEL) << c.what;
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    inlet->setOwner(nullptr);
  }
}

// "benutzerdefiniert" makes the number editable; an edit of row 0 on a hot section is stored as the
// hot units (the medium the row shows); a text that is no number is refused.
TEST_F(UsDialogsTest, InletUserDefinedUnitsGoToTheShownMedium) {
  TestNet net;
  auto inlet = Make<TwStrangeingang>(BT_STRANGEINGANG);
  inlet->setDefaults();
  inlet->addAnschluss(new vxNetAnschluss);
  inlet->fu = Units(4, 1, 2, 3);
  vxNetTeilstrecke* section = net.section({inlet.get()});
  section->setMedium(MEDIUM_WARM);
  inlet->setOwner(section);
  CString why;
  driver.ExpectDialog(In::IDD)
      .Do([&](CWnd& dlg) {
        // The settings' scope (public) with "global", then "benutzerdefiniert"; no list records.
        EXPECT_EQ(ComboTexts(dlg, In::IDC_OCCUPANCY),
                  (std::vector<CString>{L"öffentlich (global)", L"benutzerdefiniert"}));
        EXPECT_FALSE(AfxUser::Act(&dlg, In::IDC_GRID, VxGridAction::EditCell(0, 1, L"9"), &why));
        EXPECT_NE(why.Find(L"read-only"), -1) << why.GetString();
      })
      .Choose(In::IDC_OCCUPANCY, L"benutzerdefiniert")
      .EditCell(In::IDC_GRID, 0, 1, L"7.5")
      .Do([&](CWnd& dlg) {
        EXPECT_TRUE(AfxUser::Act(&dlg, In::IDC_GRID, VxGridAction::EditCell(0, 1, L"abc"), &why));
        EXPECT_EQ(GridDump(dlg), L"columns: Anschluss | Summe Durchflusseinheit\n* 0: heiß<ro> | 7.5\n");
      })
      .Press(IDOK);
  EXPECT_EQ(inlet->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(inlet->fu.kind, 0);
  EXPECT_DOUBLE_EQ(inlet->fu.hotUnits, 7.5);
  EXPECT_DOUBLE_EQ(inlet->fu.coldUnits, 1.0);
  inlet->setOwner(nullptr);
}

// The box "Berechnen" ticked means calculated: the pressure edit is disabled and shows the section's
// start pressure; cleared, the inlet's own supply pressure is shown, can be typed and is taken back.
// Without a section the box and the pressure are disabled.
TEST_F(UsDialogsTest, InletPressureBoxMeansCalculated) {
  TestNet net;
  auto inlet = Make<TwStrangeingang>(BT_STRANGEINGANG);
  inlet->setDefaults();
  inlet->addAnschluss(new vxNetAnschluss);
  inlet->versorgungsdruck = 300000.0f;
  inlet->spitzendurchfluss = 0.0015f;
  vxNetTeilstrecke* section = net.section({inlet.get()});
  section->setMedium(MEDIUM_KALT);
  section->setStartPressure(250000.0);
  inlet->setOwner(section);
  ASSERT_TRUE(inlet->isDruckBerechnet());
  driver.ExpectDialog(In::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(In::IDC_BERECHNEN), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(Enabled(dlg, In::IDC_PRESSURE));
        EXPECT_EQ(TextOf(dlg, In::IDC_PRESSURE), L"2500.0");  // 250000 Pa in hPa
        EXPECT_EQ(TextOf(dlg, In::IDC_FLOW_COLD), L"1.50");   // 0.0015 m³/s in l/s
        EXPECT_TRUE(Enabled(dlg, In::IDC_FLOW_COLD));
        EXPECT_FALSE(Enabled(dlg, In::IDC_FLOW_HOT));
      })
      .Uncheck(In::IDC_BERECHNEN)
      .Do([](CWnd& dlg) {
        EXPECT_TRUE(Enabled(dlg, In::IDC_PRESSURE));
        EXPECT_EQ(TextOf(dlg, In::IDC_PRESSURE), L"3000.0");
      })
      .SetText(In::IDC_PRESSURE, L"3200")
      .SetText(In::IDC_SYSTEMNAME, L"Haus A")
      .Press(IDOK);
  EXPECT_EQ(inlet->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FALSE(inlet->isDruckBerechnet());
  EXPECT_FLOAT_EQ(inlet->versorgungsdruck, 320000.0f);
  EXPECT_EQ(inlet->TwAnlagenStart::getAnlagenName(), L"Haus A");

  // Ticked again: calculated, the supply pressure stays as it was.
  driver.ExpectDialog(In::IDD).Check(In::IDC_BERECHNEN).Press(IDOK);
  EXPECT_EQ(inlet->showPropertiesDialog(nullptr), IDOK);
  EXPECT_TRUE(inlet->isDruckBerechnet());
  EXPECT_FLOAT_EQ(inlet->versorgungsdruck, 320000.0f);

  inlet->setOwner(nullptr);
  driver.ExpectDialog(In::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_FALSE(Enabled(dlg, In::IDC_BERECHNEN));
        EXPECT_FALSE(Enabled(dlg, In::IDC_PRESSURE));
        EXPECT_FALSE(Enabled(dlg, In::IDC_PRESSURE_UNIT));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(inlet->showPropertiesDialog(nullptr), IDCANCEL);
}

// ---- sub-network outlet

// Unlinked: three rows; linked: one row, cold when its minimum flow cold is above 0, hot when only
// the hot one is, else empty. A link that names no inlet shows its error text in the dialog; linked,
// the pressure is read-only and "Zur Anbindung..." enabled.
TEST_F(UsDialogsTest, OutletGridRowsPerLink) {
  const CString line = appendLine();
  struct Case {
    const char* what;
    bool linked;
    float cold, hot;  // m³/s
    const wchar_t* rows;
  } cases[] = {
      {"unlinked", false, 0.001f, 0.0f, L"- 0: kalt<ro> | 1<ro>\n- 1: heiß<ro> | 2<ro>\n- 2: gesamt<ro> | 3<ro>\n"},
      {"linked cold", true, 0.001f, 0.002f, L"- 0: kalt<ro> | 1<ro>\n"},
      {"linked hot", true, 0.0f, 0.002f, L"- 0: heiß<ro> | 2<ro>\n"},
      {"linked without flows", true, 0.0f, 0.0f, L"- 0: <ro> | 0<ro>\n"},
  };
  for (const Case& c : cases) {
    auto o = outlet();
    o->fuData = Units(4, 1, 2, 3);
    o->durchflussKalt = c.cold;
    o->durchflussWarm = c.hot;
    if (c.linked) o->setVerknuepfungsId(line);
    driver.ExpectDialog(Out::IDD)
        .Do([&](CWnd& dlg) {
          EXPECT_EQ(GridDump(dlg), CString(L"columns: Anschluss | Summe Durchflusseinheit\n") + c.rows) << c.what;
          EXPECT_EQ(ReadOnly(dlg, Out::IDC_PRESSURE), c.linked) << c.what;
          EXPECT_EQ(Enabled(dlg, Out::IDC_ZUR_ANBINDUNG), c.linked) << c.what;
          EXPECT_EQ(Enabled(dlg, Out::IDC_FLOW_COLD), c.cold > 0.0f) << c.what;
          EXPECT_EQ(TextOf(dlg, Out::IDC_LINK_ERROR), c.linked ? L"Fehler: Das gewählte Bauteil ist kein Teilnetzstart"
                                                               : L"Teilnetzende ist nicht verknüpft.")
              << c.what;
          // No captured network and a link that names no inlet: only the two fixed items.
          EXPECT_EQ(ComboTexts(dlg, Out::IDC_LINK).size(), 2u) << c.what;
        })
        .Press(IDCANCEL);
    EXPECT_EQ(o->showPropertiesDialog(nullptr), IDCANCEL) << c.what;
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
}

// The minimum flows are kept in m³/s and shown in l/s; a changed value turns bold once read; OK
// takes them back in m³/s. Under IPC the series radio is disabled.
TEST_F(UsDialogsTest, OutletFlowsInLitresPerSecondAndBoldWhenChanged) {
  auto o = outlet();
  o->durchflussKalt = 0.0012f;
  o->durchflussWarm = 0.0008f;
  o->mindestfliessdruck = 50000.0f;
  driver.ExpectDialog(Out::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, Out::IDC_FLOW_COLD), L"1.20");
        EXPECT_EQ(TextOf(dlg, Out::IDC_FLOW_HOT), L"0.80");
        EXPECT_EQ(TextOf(dlg, Out::IDC_PRESSURE), L"500.0");
        EXPECT_TRUE(Enabled(dlg, Out::IDC_MODE_SERIES));  // UPC
      })
      .SetText(Out::IDC_FLOW_COLD, L"2.5")
      .Choose(Out::IDC_OCCUPANCY, L"öffentlich (global)")  // validates
      .Do([](CWnd& dlg) {
        EXPECT_TRUE(Bold(dlg, Out::IDC_FLOW_COLD));
        EXPECT_FALSE(Bold(dlg, Out::IDC_FLOW_HOT));
        EXPECT_FALSE(Bold(dlg, Out::IDC_PRESSURE));
      })
      .Press(IDOK);
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FLOAT_EQ(o->durchflussKalt, 0.0025f);
  EXPECT_FLOAT_EQ(o->durchflussWarm, 0.0008f);

  settings().calculationStandard = kStdIpc2018;
  driver.ExpectDialog(Out::IDD).Do([](CWnd& dlg) { EXPECT_FALSE(Enabled(dlg, Out::IDC_MODE_SERIES)); }).Press(IDCANCEL);
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDCANCEL);
}

// The link list: the two fixed items and the inlets of the outlet's medium. "Keine Verbindung"
// unlinks, sets the pressure to 0 and lowers the network state; choosing the inlet already linked
// leaves the state alone; the pick is repeated until an inlet of the same medium is picked.
TEST_F(UsDialogsTest, OutletLinkListAndPicks) {
  TwStrangeingang* numbered = poolInlet(MEDIUM_KALT, 3, L"Haus B");
  TwStrangeingang* plain = poolInlet(MEDIUM_KALT);
  TwStrangeingang* hot = poolInlet(MEDIUM_WARM);
  const CString notAnInlet = appendLine();
  auto o = outlet();
  o->setVerknuepfungsId(numbered->getId());
  o->mindestfliessdruck = 40000.0f;
  const auto state = [this] { return settings().networkState; };

  settings().networkState = 2;
  driver.ExpectDialog(Out::IDD)
      .Do([&](CWnd& dlg) {
        EXPECT_EQ(ComboTexts(dlg, Out::IDC_LINK),
                  (std::vector<CString>{L"Keine Verbindung", L"Aus Zeichnung wählen", L"Teilnetzstart-Nr. 3 (Haus B)",
                                        L"Teilnetzstart-ID " + plain->getId()}));
        EXPECT_EQ(ComboSelection(dlg, Out::IDC_LINK), 2);
        EXPECT_EQ(TextOf(dlg, Out::IDC_LINK_ERROR), L"");
        ChooseItem(dlg, Out::IDC_LINK, 2);  // the linked one again
        EXPECT_EQ(state(), 2);
        ChooseItem(dlg, Out::IDC_LINK, 0);
        EXPECT_EQ(state(), 0);
        EXPECT_EQ(TextOf(dlg, Out::IDC_PRESSURE), L"0.0");
        EXPECT_FALSE(ReadOnly(dlg, Out::IDC_PRESSURE));
        EXPECT_FALSE(Enabled(dlg, Out::IDC_ZUR_ANBINDUNG));
        EXPECT_NE(GridDump(dlg).Find(L"- 2: gesamt"), -1);  // three rows again
      })
      .Press(IDOK);
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(o->getVerknuepfungsId(), L"");
  EXPECT_FLOAT_EQ(o->mindestfliessdruck, 0.0f);

  settings().networkState = 2;
  driver.ExpectDialog(Out::IDD)
      .Do([&](CWnd& dlg) { ChooseItem(dlg, Out::IDC_LINK, 1); })
      .PickObject(notAnInlet)
      .Answer(IDOK, L"Das gewählte Bauteil ist kein Teilnetzstart.")
      .PickObject(hot->getId())
      .Answer(IDOK, L"Die Medien müssen für eine gültige Verbindung übereinstimmen.")
      .PickObject(plain->getId())
      .Do([&](CWnd& dlg) {
        EXPECT_EQ(ComboSelection(dlg, Out::IDC_LINK), 3);
        EXPECT_TRUE(ReadOnly(dlg, Out::IDC_PRESSURE));
        EXPECT_EQ(state(), 0);
      })
      .Press(IDOK);
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(o->getVerknuepfungsId(), plain->getId());
  EXPECT_EQ(o->getTeilnetzstart(), plain);

  // A cancelled pick keeps the link.
  driver.ExpectDialog(Out::IDD)
      .Do([&](CWnd& dlg) { ChooseItem(dlg, Out::IDC_LINK, 1); })
      .CancelPick()
      .Do([&](CWnd& dlg) { EXPECT_EQ(ComboSelection(dlg, Out::IDC_LINK), 3); })
      .Press(IDOK);
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(o->getVerknuepfungsId(), plain->getId());
}

// The link is checked on opening: an identifier of no element of the drawing, and an inlet of
// another medium, each name their fault in the dialog and leave the link as it was.
TEST_F(UsDialogsTest, OutletLinkCheckOnOpening) {
  TwStrangeingang* hot = poolInlet(MEDIUM_WARM);
  struct Case {
    CString id;
    const wchar_t* error;
  } cases[] = {{L"7FFFF", L"Fehler: Anbindebauteil ist nicht in dieser Zeichnung."},
               {hot->getId(), L"Fehler: Die Medien müssen für eine gültige Verbindung übereinstimmen"}};
  for (const Case& c : cases) {
    auto o = outlet(MEDIUM_KALT);
    o->setVerknuepfungsId(c.id);
    driver.ExpectDialog(Out::IDD)
        .Do([&](CWnd& dlg) {
          EXPECT_EQ(TextOf(dlg, Out::IDC_LINK_ERROR), c.error);
          EXPECT_EQ(ComboSelection(dlg, Out::IDC_LINK), -1);  // the linked inlet is not listed
        })
        .Press(IDOK);
    EXPECT_EQ(o->showPropertiesDialog(nullptr), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(o->getVerknuepfungsId(), c.id);
  }
}

// "Zur Anbindung..." hides the outlet's dialog, runs the linked inlet's own dialog, writes the inlet's
// records and shows the outlet's dialog again with the inlet's new system name in the list.
TEST_F(UsDialogsTest, OutletOpensTheLinkedInlet) {
  TwStrangeingang* inlet = poolInlet(MEDIUM_KALT, 4);
  auto o = outlet(MEDIUM_KALT);
  o->setVerknuepfungsId(inlet->getId());
  driver.ExpectDialog(Out::IDD)
      .Do([](CWnd& dlg) {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(Out::IDC_ZUR_ANBINDUNG, BN_CLICKED), 0);
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(ComboTexts(dlg, Out::IDC_LINK).back(), L"Teilnetzstart-Nr. 4 (Steigstrang 3)");
      })
      .ExpectDialog(In::IDD)
      .SetText(In::IDC_SYSTEMNAME, L"Steigstrang 3")
      .Press(IDOK)
      .In(Out::IDD)
      .Press(IDCANCEL);
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(inlet->TwAnlagenStart::getAnlagenName(), L"Steigstrang 3");
}

// ---- hydrant

class UsHydrantTest : public UsDialogsTest {
 protected:
  void SetUp() override {
    UsDialogsTest::SetUp();
    if (HasFatalFailure()) return;
    const std::filesystem::path support = tempDir() / "support";
    std::filesystem::create_directories(support);
    std::ofstream tec(support / "1988.tec");
    // 500 mbar = 50000 Pa, 1.5 l/s = 0.0015 m³/s, DN 50.
    tec << "#HER Test\n#NUM 1\n#BEZ Hydrant\n#TYP Hydrant\n#BLK HY_*\n#PMN 500\n#QKD 1.5\n#BDN 50\n"
           "#FUN 1:1:2:3\n#FUN 2:4:5:6\n#END\n";
    tec.close();
    vxNetTecManager::Setup setup;
    setup.supportFolder = AfxWindowsPath(support.string() + "/");
    setup.dataFolder = AfxWindowsPath((tempDir() / "data").string() + "/");
    setup.netCode = L"TW";
    setup.typeFromName = GetBauteilTypeFromName;
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
    hydrant = Make<TwHydrant>(BT_HYDRANT);
    hydrant->setDefaults();
    hydrant->setTecData(GetTecManager()->findTecDataInFile(L"1988", L"1"));
  }
  void TearDown() override {
    hydrant.reset();
    UsDialogsTest::TearDown();
  }
  std::unique_ptr<TwHydrant> hydrant;
};

// Nothing entered: the table pressure, the table flow in l/s and the connection DN in the normal font,
// "Reset" disabled; OK without changes, a pressure typed below the table's and the table flow typed
// again all leave the values not entered.
TEST_F(UsHydrantTest, TableValuesStayNotEntered) {
  ASSERT_DOUBLE_EQ(hydrant->getTabellenMindestdruck(), 50000.0);
  driver.ExpectDialog(Hy::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, Hy::IDC_PRESSURE), L"500.0");
        EXPECT_EQ(TextOf(dlg, Hy::IDC_FLOW), L"1.50");
        EXPECT_EQ(TextOf(dlg, Hy::IDC_DN), L"50");
        EXPECT_FALSE(Bold(dlg, Hy::IDC_PRESSURE));
        EXPECT_FALSE(Enabled(dlg, Hy::IDC_RESET));
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(caption, L"-");
      })
      .Press(IDOK);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FLOAT_EQ(hydrant->mindestfliessdruck, -1.0f);
  EXPECT_FLOAT_EQ(hydrant->loeschwasserdurchfluss, -1.0f);
  EXPECT_EQ(hydrant->mindestnennweite, -1);

  driver.ExpectDialog(Hy::IDD).SetText(Hy::IDC_PRESSURE, L"400").SetText(Hy::IDC_FLOW, L"1.5").Press(IDOK);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
  EXPECT_FLOAT_EQ(hydrant->mindestfliessdruck, -1.0f);
  EXPECT_FLOAT_EQ(hydrant->loeschwasserdurchfluss, -1.0f);
}

// Values moved away from the table become entered and bold and enable "Reset"; "Reset" brings the
// table values back; a DN of 1001 is refused by the validation.
TEST_F(UsHydrantTest, EnteredValuesResetAndDnBounds) {
  driver.ExpectDialog(Hy::IDD)
      .SetText(Hy::IDC_PRESSURE, L"600")
      .SetText(Hy::IDC_DN, L"65")
      .Check(Hy::IDC_MIT_MINDESTDRUCK)  // validates
      .Do([](CWnd& dlg) {
        EXPECT_TRUE(Bold(dlg, Hy::IDC_PRESSURE));
        EXPECT_TRUE(Bold(dlg, Hy::IDC_DN));
        EXPECT_FALSE(Bold(dlg, Hy::IDC_FLOW));
        EXPECT_TRUE(Enabled(dlg, Hy::IDC_RESET));
      })
      .Press(Hy::IDC_RESET)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, Hy::IDC_PRESSURE), L"500.0");
        EXPECT_EQ(TextOf(dlg, Hy::IDC_DN), L"50");
        EXPECT_FALSE(Bold(dlg, Hy::IDC_PRESSURE));
        EXPECT_FALSE(Enabled(dlg, Hy::IDC_RESET));
      })
      .SetText(Hy::IDC_PRESSURE, L"600")
      .SetText(Hy::IDC_DN, L"1001")
      .Do([](CWnd& dlg) { EXPECT_FALSE(dlg.UpdateData(TRUE)); })
      .Answer(IDOK)
      .SetText(Hy::IDC_DN, L"80")
      .Press(IDOK);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FLOAT_EQ(hydrant->mindestfliessdruck, 60000.0f);
  EXPECT_EQ(hydrant->mindestnennweite, 80);
  EXPECT_FLOAT_EQ(hydrant->loeschwasserdurchfluss, -1.0f);
  EXPECT_EQ(hydrant->beruecksichtigung, TwHydrant::kMitMindestdruck);
}

// The consideration decides which edits can be typed: "nicht berücksichtigen" neither pressure nor
// flow (the DN stays editable), "Mindestfließdruck" only the pressure.
TEST_F(UsHydrantTest, ConsiderationMakesEditsReadOnly) {
  struct Case {
    UINT radio;
    bool pressureReadOnly, flowReadOnly;
  } cases[] = {{Hy::IDC_NICHT, true, true}, {Hy::IDC_MIT_MINDESTDRUCK, false, true}, {Hy::IDC_MIT_FLOW, false, false}};
  for (const Case& c : cases) {
    driver.ExpectDialog(Hy::IDD)
        .Check(static_cast<int>(c.radio))
        .Do([&](CWnd& dlg) {
          EXPECT_EQ(ReadOnly(dlg, Hy::IDC_PRESSURE), c.pressureReadOnly) << c.radio;
          EXPECT_EQ(ReadOnly(dlg, Hy::IDC_FLOW), c.flowReadOnly) << c.radio;
          EXPECT_FALSE(ReadOnly(dlg, Hy::IDC_DN)) << c.radio;
        })
        .Press(IDOK);
    EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
  EXPECT_EQ(hydrant->beruecksichtigung, TwHydrant::kMitMindestdruckUndFlow);
}

// Occupancy: the list's records are offered; "privat" takes the private record read-only;
// "benutzerdefiniert" sets the three units to 0 and makes them editable. Under IPC the series radio
// and combo are disabled.
TEST_F(UsHydrantTest, OccupancyAndSeriesAvailability) {
  driver.ExpectDialog(Hy::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(ComboTexts(dlg, Hy::IDC_OCCUPANCY),
                  (std::vector<CString>{L"öffentlich (global)", L"benutzerdefiniert", L"privat", L"öffentlich"}));
        EXPECT_TRUE(Enabled(dlg, Hy::IDC_MODE_SERIES));
      })
      .Choose(Hy::IDC_OCCUPANCY, L"privat")
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, Hy::IDC_FU_COLD), L"1");
        EXPECT_EQ(TextOf(dlg, Hy::IDC_FU_TOTAL), L"3");
        EXPECT_TRUE(ReadOnly(dlg, Hy::IDC_FU_COLD));
      })
      .Choose(Hy::IDC_OCCUPANCY, L"benutzerdefiniert")
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, Hy::IDC_FU_HOT), L"0");
        EXPECT_FALSE(ReadOnly(dlg, Hy::IDC_FU_HOT));
      })
      .SetText(Hy::IDC_FU_HOT, L"4.5")
      .Press(IDOK);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(hydrant->fuData.kind, 0);
  EXPECT_DOUBLE_EQ(hydrant->fuData.hotUnits, 4.5);

  settings().calculationStandard = kStdIpc2015;
  driver.ExpectDialog(Hy::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_FALSE(Enabled(dlg, Hy::IDC_MODE_SERIES));
        EXPECT_FALSE(Enabled(dlg, Hy::IDC_SERIES));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDCANCEL);
}

// The series combo lists the settings' series and selects the hydrant's; its text shows the
// chosen series' pairs; a series number that names no series shows no text.
TEST_F(UsHydrantTest, SeriesComboAndText) {
  const int32_t a = settings().findOrAddFixtureUnitSeries(L"1:2:3:4", L"Serie A");
  const int32_t b = settings().findOrAddFixtureUnitSeries(L"1:5", L"Serie B");
  hydrant->fixtureCodeAktiv = 1;
  hydrant->fixtureCode = b;
  driver.ExpectDialog(Hy::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(ComboTexts(dlg, Hy::IDC_SERIES), (std::vector<CString>{L"Serie A", L"Serie B"}));
        EXPECT_EQ(ComboSelection(dlg, Hy::IDC_SERIES), 1);
        EXPECT_EQ(TextOf(dlg, Hy::IDC_SERIES_TEXT), L"1:5");
        EXPECT_FALSE(Enabled(dlg, Hy::IDC_OCCUPANCY));  // series mode
      })
      .Choose(Hy::IDC_SERIES, L"Serie A")
      .Do([](CWnd& dlg) { EXPECT_EQ(TextOf(dlg, Hy::IDC_SERIES_TEXT), L"1:2;3:4"); })
      .Press(IDOK);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(hydrant->fixtureCode, a);
  EXPECT_EQ(hydrant->fixtureCodeAktiv, 1);

  hydrant->fixtureCode = 99;
  driver.ExpectDialog(Hy::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(TextOf(dlg, Hy::IDC_SERIES_TEXT), L"");
        EXPECT_EQ(ComboSelection(dlg, Hy::IDC_SERIES), 0);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(hydrant->fixtureCode, 99);
}

// Outside the US codes the German dialogs of the outlet and the hydrant are not there yet: a message,
// and nothing changes.
TEST_F(UsHydrantTest, GermanDialogsOutsideTheUsCodes) {
  settings().calculationStandard = kStdDin1988_300;
  auto o = outlet();
  driver.ExpectDialog(CStrangausgangDlg::IDD).Press(IDCANCEL).ExpectDialog(CHydrantDlg::IDD).Press(IDCANCEL);
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(hydrant->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

}  // namespace
