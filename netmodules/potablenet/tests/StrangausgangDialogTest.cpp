// The sub-network outlet's German dialogs scripted in the real host: values in and out (l/s shown,
// m³/s kept), the continuous-flow question, the read-only rules by medium, peak-flow switch and
// link, the SNiP counts, the link list with its picks, the host kind that hides the link group, and
// the circulation form. Also the outlet's connection dimension.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "afx/ui/driver.h"
#include "corebase/Units.h"
#include "netcommon/UnitSettings.h"
#include "netframework/model/BauteilFactory.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netmodel/StrangausgangDlg.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "potablenet/TypeCodes.h"
#include "ForwardingCadWrapper.h"

namespace {

using Sa = CStrangausgangDlg;
using Za = CZStrangausgangDlg;

std::string SaLine(CWnd& dlg, int id) { return CStringA(AfxSnapshot(&dlg, id)).GetString(); }
bool SaHas(CWnd& dlg, int id, const char* words) { return SaLine(dlg, id).find(words) != std::string::npos; }
CString SaText(CWnd& dlg, int id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return s;
}
std::vector<CString> SaComboTexts(CWnd& dlg, int id) {
  std::vector<CString> texts;
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
  for (int i = 0; combo && i < combo->GetCount(); ++i) {
    CString t;
    combo->GetLBText(i, t);
    texts.push_back(t);
  }
  return texts;
}

// A pipe whose medium its neighbours take.
class SaMediumPipe : public TestPart {
 public:
  explicit SaMediumPipe(uint16_t medium) : TestPart(BT_ROHR) { setMedium(medium); }
  bool isRohr() const override { return true; }
};

class StrangausgangDialogTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    m_standard = settings().calculationStandard;
    m_state = settings().networkState;
    settings().calculationStandard = kStdDin1988_300;
    RenewModuleNetwork();
  }
  void TearDown() override {
    if (GetModuleSettings()) {
      settings().calculationStandard = m_standard;
      settings().networkState = m_state;
    }
    DeleteNetContainer();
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
  void onPipe(vxNetBauteil& component, uint16_t medium) {
    pipes.push_back(std::make_unique<SaMediumPipe>(medium));
    auto* connection = new vxNetAnschluss;
    connection->connected = pipes.back().get();
    component.addAnschluss(connection);
  }
  TwStrangeingang* poolInlet(uint16_t medium, int32_t number = 0) {
    auto* inlet = new TwStrangeingang(appendLine());
    inlet->setDefaults();
    onPipe(*inlet, medium);
    inlet->setNumber(number);
    ModuleComponentPool()->addBauteil(inlet);
    ModuleComponentPool()->getStrangEingaenge().Add(inlet);
    return inlet;
  }
  std::unique_ptr<TwStrangausgang> outlet(int medium = -1) {
    auto o = std::unique_ptr<TwStrangausgang>(dynamic_cast<TwStrangausgang*>(
        CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(BT_STRANGAUSGANG), CString())));
    o->setDefaults();
    if (medium >= 0) {
      o->setMedium(static_cast<uint16_t>(medium));
      onPipe(*o, static_cast<uint16_t>(medium));
    }
    return o;
  }
  std::vector<std::unique_ptr<SaMediumPipe>> pipes;

 private:
  int m_standard = 0;
  int m_state = 0;
};

// Flows are shown in l/s and kept in m³/s; the pressure in hPa. With continuous and design flows and
// the peak-flow flag, OK asks whether the design flows go: No keeps them, Yes clears only them.
TEST_F(StrangausgangDialogTest, ValuesInAndOutAndTheContinuousFlowQuestion) {
  auto o = outlet();
  o->mindestfliessdruck = 150000.0f;
  o->durchflussKalt = 0.0012f;
  o->durchflussWarm = 0.0005f;
  o->dauerdurchflussKalt = 0.0001f;
  o->maxEinzeldurchfluss = 0.00015f;
  driver.ExpectDialog(Sa::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(SaText(dlg, Sa::IDC_PRESSURE), L"1500.0");
        EXPECT_EQ(SaText(dlg, Sa::IDC_COLD), L"1.20");
        EXPECT_EQ(SaText(dlg, Sa::IDC_HOT), L"0.50");
        EXPECT_EQ(SaText(dlg, Sa::IDC_COLD_CONT), L"0.10");
        EXPECT_EQ(SaText(dlg, Sa::IDC_EINZEL), L"0.15");
        EXPECT_TRUE(SaHas(dlg, Sa::IDC_SPITZE, "checked"));
        EXPECT_TRUE(SaHas(dlg, Sa::IDC_NAME, "read-only"));
        EXPECT_TRUE(SaHas(dlg, Sa::IDC_RENAME, "disabled"));
        EXPECT_EQ(SaText(dlg, Sa::IDC_LINK_INFO), L"Teilnetzende ist nicht verknüpft.");
        // The single-flow choices of DIN 1988-300.
        EXPECT_EQ(SaComboTexts(dlg, Sa::IDC_EINZEL).size(), 8u);
      })
      .SetText(Sa::IDC_PRESSURE, L"1200")
      .SetText(Sa::IDC_COLD, L"0.9")
      .Press(IDOK)
      .Answer(IDNO, L"Dauerdurchflüsse");
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FLOAT_EQ(o->mindestfliessdruck, 120000.0f);
  EXPECT_NEAR(o->durchflussKalt, 0.0009, 1e-9);
  EXPECT_NEAR(o->durchflussWarm, 0.0005, 1e-9);
  EXPECT_NEAR(o->maxEinzeldurchfluss, 0.00015, 1e-9);

  driver.ExpectDialog(Sa::IDD).Press(IDOK).Answer(IDYES, L"Berechnungsdurchflüsse zurückgesetzt");
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FLOAT_EQ(o->durchflussKalt, 0.0f);
  EXPECT_FLOAT_EQ(o->durchflussWarm, 0.0f);
  EXPECT_NEAR(o->dauerdurchflussKalt, 0.0001, 1e-9);

  // Without the peak-flow flag nothing is asked; a chosen single flow is taken from the list.
  o->durchflussKalt = 0.0012f;
  driver.ExpectDialog(Sa::IDD)
      .Check(Sa::IDC_SPITZE, false)
      .Check(Sa::IDC_SPITZE, true)
      .Choose(Sa::IDC_EINZEL, 4)  // 0.13 l/s
      .Check(Sa::IDC_SPITZE, false)
      .Press(IDOK);
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(o->spitzendurchflussBeruecksichtigen, 0);
  EXPECT_NEAR(o->durchflussKalt, 0.0012, 1e-9);
  EXPECT_NEAR(o->maxEinzeldurchfluss, 0.00013, 1e-9);
}

// Which edits can be typed: by the outlet's medium (cold values for medium bit 1, hot for bit 2,
// both for 16 and 0), none without the peak-flow flag or with a link; "Zur Anbindung..." only
// with a link.
TEST_F(StrangausgangDialogTest, ReadOnlyRules) {
  TwStrangeingang* start = poolInlet(MEDIUM_KALT);
  struct Case {
    const char* what;
    int medium;
    bool peak, linked;
    bool coldReadOnly, hotReadOnly, pressureReadOnly;
  } const cases[] = {
      {"cold", MEDIUM_KALT, true, false, false, true, false}, {"hot", MEDIUM_WARM, true, false, true, false, false},
      {"medium 16", 16, true, false, false, false, false},    {"no pipe", -1, true, false, false, false, false},
      {"peak flow off", -1, false, false, true, true, true},  {"linked", MEDIUM_KALT, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    auto o = outlet(c.medium);
    o->spitzendurchflussBeruecksichtigen = c.peak ? 1 : 0;
    if (c.linked) o->setVerknuepfungsId(start->getId());
    driver.ExpectDialog(Sa::IDD)
        .Do([&](CWnd& dlg) {
          EXPECT_EQ(SaHas(dlg, Sa::IDC_COLD, "read-only"), c.coldReadOnly) << c.what;
          EXPECT_EQ(SaHas(dlg, Sa::IDC_COLD_CONT, "read-only"), c.coldReadOnly) << c.what;
          EXPECT_EQ(SaHas(dlg, Sa::IDC_HOT, "read-only"), c.hotReadOnly) << c.what;
          EXPECT_EQ(SaHas(dlg, Sa::IDC_HOT_CONT, "read-only"), c.hotReadOnly) << c.what;
          EXPECT_EQ(SaHas(dlg, Sa::IDC_PRESSURE, "read-only"), c.pressureReadOnly) << c.what;
          EXPECT_EQ(SaHas(dlg, Sa::IDC_EINZEL, "disabled"), !c.peak || c.linked) << c.what;
          EXPECT_EQ(SaHas(dlg, Sa::IDC_ZUR_ANBINDUNG, "disabled"), !c.linked) << c.what;
          EXPECT_FALSE(SaHas(dlg, Sa::IDC_SPITZE, "disabled")) << c.what;
        })
        .Press(IDCANCEL);
    EXPECT_EQ(o->showPropertiesDialog(nullptr), IDCANCEL) << c.what;
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
}

// Under SNiP the sums are tapping-point counts (integers), the single-flow combo and the flow units
// are hidden and the labels name the counts.
TEST_F(StrangausgangDialogTest, SnipCounts) {
  settings().calculationStandard = kStdSnip;
  auto o = outlet();
  o->anzahlKalt = 3;
  driver.ExpectDialog(Sa::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(SaText(dlg, Sa::IDC_COLD), L"3");
        EXPECT_EQ(SaText(dlg, Sa::IDC_COLD_LABEL), L"Anzahl Entnahmestellen (kalt)");
        EXPECT_EQ(SaText(dlg, Sa::IDC_HOT_LABEL), L"Anzahl Entnahmestellen (warm)");
        for (int id : {Sa::IDC_EINZEL, Sa::IDC_EINZEL_UNIT, Sa::IDC_EINZEL_LABEL, Sa::IDC_EINZEL_HINT,
                       Sa::IDC_COLD_UNIT, Sa::IDC_HOT_UNIT})
          EXPECT_TRUE(SaHas(dlg, id, "hidden")) << SaLine(dlg, id);
      })
      .SetText(Sa::IDC_HOT, L"2.5")
      .Do([](CWnd& dlg) { EXPECT_FALSE(dlg.UpdateData(TRUE)); })
      .Answer(IDOK)
      .SetText(Sa::IDC_HOT, L"2")
      .Press(IDOK);
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(o->anzahlKalt, 3);
  EXPECT_EQ(o->anzahlWarm, 2);
}

// In a host with an editor the link group shows: the list of starts of the outlet's medium; "Keine
// Verbindung" zeroes pressure and the four flows (not the single flow or the counts) and lowers the
// network state; the pick from the drawing is repeated until a start of the same medium is picked.
// The test host (kind 1) hides the group.
TEST_F(StrangausgangDialogTest, LinkListPicksAndHostKind) {
  TwStrangeingang* numbered = poolInlet(MEDIUM_KALT, 3);
  TwStrangeingang* plain = poolInlet(MEDIUM_KALT);
  TwStrangeingang* hot = poolInlet(MEDIUM_WARM);
  const CString notAStart = appendLine();
  auto o = outlet(MEDIUM_KALT);
  o->setVerknuepfungsId(numbered->getId());
  o->mindestfliessdruck = 40000.0f;
  o->maxEinzeldurchfluss = 0.0001f;
  o->anzahlKalt = 2;
  o->dauerdurchflussKalt = 0.0002f;

  CADWrapper* real = CadInterface::Get();
  ASSERT_EQ(real->getHostType(), 1);
  driver.ExpectDialog(Sa::IDD)
      .Do([](CWnd& dlg) {
        for (int id : {Sa::IDC_LINK, Sa::IDC_ZUR_ANBINDUNG, Sa::IDC_LINK_GROUP, Sa::IDC_LINK_INFO})
          EXPECT_TRUE(SaHas(dlg, id, "hidden")) << SaLine(dlg, id);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDCANCEL);

  HostKindWrapper editor(real, 0);
  CadInterface::Set(&editor);
  settings().networkState = 2;
  driver.ExpectDialog(Sa::IDD)
      .Do([&](CWnd& dlg) {
        EXPECT_FALSE(SaHas(dlg, Sa::IDC_LINK, "hidden"));
        EXPECT_EQ(SaComboTexts(dlg, Sa::IDC_LINK),
                  (std::vector<CString>{L"Keine Verbindung", L"Aus Zeichnung wählen", L"Teilnetzstart-Nr. 3",
                                        L"Teilnetzstart-ID " + plain->getId()}));
        EXPECT_TRUE(SaHas(dlg, Sa::IDC_PRESSURE, "read-only"));
      })
      .Choose(Sa::IDC_LINK, 0)
      .Do([&](CWnd& dlg) {
        EXPECT_EQ(settings().networkState, 0);
        EXPECT_EQ(SaText(dlg, Sa::IDC_PRESSURE), L"0.0");
        EXPECT_EQ(SaText(dlg, Sa::IDC_COLD_CONT), L"0.00");
        EXPECT_EQ(SaText(dlg, Sa::IDC_EINZEL), L"0.10");
        EXPECT_FALSE(SaHas(dlg, Sa::IDC_PRESSURE, "read-only"));
        EXPECT_EQ(SaText(dlg, Sa::IDC_LINK_INFO), L"");
      })
      .Press(IDOK);
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(o->getVerknuepfungsId(), L"");
  EXPECT_FALSE(o->isVerknuepft());
  EXPECT_EQ(o->anzahlKalt, 2);
  EXPECT_NEAR(o->maxEinzeldurchfluss, 0.0001, 1e-9);
  EXPECT_FLOAT_EQ(o->dauerdurchflussKalt, 0.0f);

  settings().networkState = 2;
  driver.ExpectDialog(Sa::IDD)
      .Choose(Sa::IDC_LINK, 1)
      .PickObject(notAStart)
      .Answer(IDOK, L"Das gewählte Bauteil ist kein Teilnetzstart.")
      .PickObject(hot->getId())
      .Answer(IDOK, L"Die Medien müssen für eine gültige Verbindung übereinstimmen.")
      .PickObject(plain->getId())
      .Do([&](CWnd& dlg) {
        EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(Sa::IDC_LINK))->GetCurSel(), 3);
        EXPECT_EQ(settings().networkState, 0);
        EXPECT_TRUE(SaHas(dlg, Sa::IDC_COLD, "read-only"));
      })
      .Press(IDOK);
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  CadInterface::Set(real);
  EXPECT_EQ(o->getVerknuepfungsId(), plain->getId());
  EXPECT_TRUE(o->isVerknuepft());
}

// An outlet in circulation with results opens the circulation form: the mass flow rounded to
// 2 decimals in kg/h (0.0123456 kg/s = 44.444 kg/h → 44.44 kg/h), read-only; the link goes back.
TEST_F(StrangausgangDialogTest, CirculationForm) {
  TwStrangeingang* start = poolInlet(MEDIUM_ZIRK);
  auto o = outlet(MEDIUM_ZIRK);
  auto* result = new CZirkErgebnis;
  result->normal.massFlow = 0.0123456;
  o->setZirkErgebnis(result);
  ASSERT_TRUE(o->hasCirculationResults());
  EXPECT_EQ(o->getLabelElementKey(), CString(L"VX_PW_OUTLET_CIRC"));
  HostKindWrapper editor(CadInterface::Get(), 0);
  CADWrapper* real = CadInterface::Get();
  CadInterface::Set(&editor);
  driver.ExpectDialog(Za::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(SaText(dlg, Za::IDC_MASSFLOW), vxUnits::base2TargetString(44.44 / 3600.0, usMassenstrom_kgs()));
        EXPECT_TRUE(SaHas(dlg, Za::IDC_MASSFLOW, "read-only"));
      })
      .Choose(Za::IDC_LINK, 2)
      .Press(IDOK);
  EXPECT_EQ(o->showPropertiesDialog(nullptr), IDOK);
  CadInterface::Set(real);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(o->getVerknuepfungsId(), start->getId());
  EXPECT_TRUE(o->isVerknuepft());
}

// The connection entry goes to whoever asks; the dimension comes from the linked start, else from
// the neighbour at connection 0, and without either the answer is -4.
TEST_F(StrangausgangDialogTest, ConnectionDimension) {
  class Entry : public TestPart {
   public:
    Entry(int dn, double di) : TestPart(BT_ROHR) {
      own.DN = dn;
      own.di = di;
    }
    SDim* getConnectionDimension(vxNetBauteil*) override { return &own; }
    SDim own;
  };
  auto o = outlet();
  EXPECT_EQ(o->assignDimension(), -4);
  Entry pipe(25, 26.0), start(40, 41.0);
  auto* connection = new vxNetAnschluss;
  connection->connected = &pipe;
  o->addAnschluss(connection);
  EXPECT_EQ(o->assignDimension(), 25);
  EXPECT_NEAR(o->getDimension().innerDiameter, 0.026, 1e-12);
  o->setTeilnetzstart(&start);
  EXPECT_EQ(o->assignDimension(), 40);
  EXPECT_EQ(o->anschlussDim.armatur, 40);
  CString text;
  EXPECT_EQ(o->getDimensionText(text), 40);
  EXPECT_EQ(text, L"DN 40");
  EXPECT_EQ(o->getConnectionDimension(nullptr), &o->anschlussDim);
  o->setTeilnetzstart(nullptr);
}

}  // namespace
