// The water heater in the real host: the drinking-water loss of storage heater and station, the
// circulation kv and opening pressure, the station design flow and the lowered stages, the maximum
// design flow from the power, the technical data, the records with the element's texts across a
// saved drawing, the labels, and the scripted dialogs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "NetworkParts.h"
#include "netframework/AnschlussDialog.h"
#include "PotableHostFixture.h"
#include "TecStore.h"
#include "corebase/BetaCode.h"
#include "corebase/DataTree.h"
#include "corebase/vxAttribute.h"
#include "netcommon/CadInterface.h"
#include "netframework/LabelInfo.h"
#include "netframework/RodeVuzeSystem.h"
#include "netframework/NetModule.h"
#include "netframework/Wohnungsstation.h"
#include "netframework/XDataPointReader.h"
#include "netframework/vxNetTecManager.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/WassererwaermerDlg.h"
#include "vdiparts/PumpenDialog.h"
#include "dialogs/demand/BedarfsVolstromDlg.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"
#include "sizing/Din4708.h"
#include "sizing/PartialFlux.h"

namespace {

constexpr double kQ = 0.001;  // m³/s = 3.6 m³/h

// A control's EN_KILLFOCUS as the edit sends it.
void KillFocus(CWnd& dlg, int id) {
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                  reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->GetSafeHwnd()));
}

CString ShownText(CWnd& dlg, int id) {
  CString text;
  dlg.GetDlgItemText(id, text);
  return text;
}

// A station text with the design flow (l/min) and the two meters.
CString StationText(double flow) {
  CNode root(L"WOST");
  root.AddLeaf(L"VERSION", 2);
  root.AddLeaf(L"NAME", L"WS Nord");
  root.AddLeaf(L"TW_DURCHFLUSS", flow);
  root.AddLeaf(L"HZ_ZAEHLER", 2);
  root.AddLeaf(L"HZ_ZAEHLER_VOL", 1.5);
  root.AddLeaf(L"KW_ZAEHLER", 0);
  CString text;
  root.WriteToString(text);
  return text;
}

}  // namespace

class WassererwaermerTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
  }
  void TearDown() override {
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
};

// The loss on the drinking-water path by form and mode, at 0.001 m³/s (Q = 3.6 m³/h):
// kv mode d = (Q/kv)² · 1000 · 100 + opening loss.
TEST_F(WassererwaermerTest, DrinkingWaterLossOfStationAndStorageHeater) {
  struct Case {
    const char* what;
    bool station;
    int pwhMode;
    double pwhKv, pwhOpening;
    float pwhLoss;
    int pwcMode;
    double pwcKv, pwcOpening, pwcLoss;
    double total, pwhAfter, pwcAfter;
  };
  const Case cases[] = {
      // (3.6/10)² · 100000 + 200 = 13160; + 300 PWC
      {"PWH kv, PWC loss", true, 1, 10.0, 200.0, 0.0f, 0, 0.0, 0.0, 300.0, 13460.0, 13160.0, 300.0},
      // (3.6/7.2)² · 100000 + 100 = 25100; + 500 PWH
      {"PWH loss, PWC kv", true, 0, 0.0, 0.0, 500.0f, 1, 7.2, 100.0, 0.0, 25600.0, 500.0, 25100.0},
      // (3.6/3.6)² · 100000 = 100000 each, + 50 PWC opening
      {"both kv", true, 1, 3.6, 0.0, 0.0f, 1, 3.6, 50.0, 0.0, 200050.0, 100000.0, 100050.0},
      // kv 0 in kv mode: the entered losses stay
      {"kv mode without kv", true, 1, 0.0, 200.0, 400.0f, 1, 0.0, 100.0, 250.0, 650.0, 400.0, 250.0},
      // the storage heater takes its loss; the station values play no part
      {"storage heater", false, 1, 10.0, 200.0, 1500.0f, 1, 7.2, 100.0, 300.0, 1500.0, 1500.0, 300.0},
  };
  for (const Case& c : cases) {
    TwWassererwaermer h{CString()};
    if (c.station) h.setSubType(TwWassererwaermer::kFrischwasserstation);
    h.pwhModus = c.pwhMode;
    h.pwhKv = c.pwhKv;
    h.pwhOeffnungsdruck = c.pwhOpening;
    h.pwhDruckverlust = c.pwhLoss;
    h.pwcModus = c.pwcMode;
    h.pwcKv = c.pwcKv;
    h.pwcOeffnungsdruck = c.pwcOpening;
    h.pwcDruckverlust = c.pwcLoss;
    h.getDruckverlust().flow = kQ;
    h.getDruckverlust().zetaLoss = 77.0f;
    EXPECT_EQ(h.calculate(), 99) << c.what;
    EXPECT_NEAR(h.gesamtDruckverlust, c.total, 1e-6 * c.total) << c.what;
    EXPECT_NEAR(h.getDruckverlust().apparatusLoss1, c.total, 1e-6 * c.total) << c.what;
    EXPECT_EQ(h.getDruckverlust().zetaLoss, 0.0f) << c.what;
    EXPECT_NEAR(h.pwhDruckverlust, c.pwhAfter, 1e-3) << c.what;
    EXPECT_NEAR(h.pwcDruckverlust, c.pwcAfter, 1e-6) << c.what;
  }
}

// Behind the first component of a branching section the heater keeps the PWC part and hands its PWH
// loss to the hot-water sections that follow (extra apparatus loss).
TEST_F(WassererwaermerTest, PwhLossGoesToTheFollowingHotSections) {
  vxNetTeilstrecke section, hot, cold, mixed;
  TwWassererwaermer first{CString()};
  TwWassererwaermer h{CString()};
  h.setSubType(TwWassererwaermer::kFrischwasserstation);
  section.addBauteil(&first);
  section.addBauteil(&h);
  hot.setMedium(MEDIUM_WARM);
  cold.setMedium(MEDIUM_KALT);
  mixed.setMedium(MEDIUM_MISCH);
  hot.getDruckverlust().flow = 0.0005;    // 1.8 m³/h
  mixed.getDruckverlust().flow = 0.0002;  // 0.72 m³/h
  for (vxNetTeilstrecke* s : {&hot, &cold, &mixed}) section.addNachfolger(s);
  h.pwhModus = 1;
  h.pwhKv = 1.8;
  h.pwhOeffnungsdruck = 10.0;
  h.pwcDruckverlust = 300.0;
  h.getDruckverlust().flow = kQ;
  h.setOwner(&section);
  h.calculate();
  EXPECT_DOUBLE_EQ(h.gesamtDruckverlust, 300.0);
  // hot: (1.8/1.8)² · 100000 + 10; mixed: (0.72/1.8)² · 100000 + 10 = 16010
  EXPECT_NEAR(hot.getExtraApparatLossB(), 100010.0, 1e-2);
  EXPECT_NEAR(mixed.getExtraApparatLossB(), 16010.0, 1e-2);
  EXPECT_EQ(cold.getExtraApparatLossB(), 0.0f);
}

// Circulation kv and opening pressure: the station in kv mode combines its circulation and PWH kv in
// series (a·b/√(a²+b²)); otherwise kv = Q·√(100000/Δp) with Q = reference flow · 3.6.
TEST_F(WassererwaermerTest, CirculationKvAndOpeningPressure) {
  struct Case {
    const char* what;
    bool station;
    int circMode, pwhMode;
    double circKv, pwhKv, circOpening, pwhOpening, circLoss, refFlow;
    double kv, opening;
  };
  const Case cases[] = {
      {"series 4 and 3", true, 1, 1, 4.0, 3.0, 300.0, 200.0, 0.0, 0.0, 2.4, 500.0},
      {"circulation alone", true, 1, 0, 4.0, 3.0, 300.0, 200.0, 0.0, 0.0, 4.0, 300.0},
      {"no circulation kv", true, 1, 1, 0.0, 3.0, 0.0, 200.0, 0.0, 0.0, 3.0, 200.0},
      // 0.36 · √(100000/2500) = 0.36 · √40
      {"station in loss mode", true, 0, 1, 4.0, 3.0, 300.0, 200.0, 2500.0, 0.1, 0.36 * std::sqrt(40.0), 0.0},
      {"storage heater", false, 1, 1, 4.0, 3.0, 300.0, 200.0, 2500.0, 0.1, 0.36 * std::sqrt(40.0), 0.0},
      {"storage heater without loss", false, 0, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.1, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    TwWassererwaermer h{CString()};
    if (c.station) h.setSubType(TwWassererwaermer::kFrischwasserstation);
    h.zirkModus = c.circMode;
    h.pwhModus = c.pwhMode;
    h.zirkKv = c.circKv;
    h.pwhKv = c.pwhKv;
    h.zirkOeffnungsdruck = c.circOpening;
    h.pwhOeffnungsdruck = c.pwhOpening;
    h.zirkDruckverlust = c.circLoss;
    h.zirkBezugsvolumenstrom = c.refFlow;
    EXPECT_NEAR(h.getKvZirkulation(), c.kv, 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(h.getOeffnungsdruckZirkulation(), c.opening) << c.what;
  }
  EXPECT_DOUBLE_EQ(KvAusDruckverlust(3.6, 100000.0, 1000.0), 3.6);
  EXPECT_DOUBLE_EQ(DruckverlustAusKv(3.6, 3.6, 1000.0), 100000.0);
  EXPECT_EQ(DruckverlustAusKv(3.6, 0.0, 1000.0), 0.0);

  // The circulation side puts kv and the opening pressure into the heater's record; a storage heater
  // without a circulation loss has none.
  TwWassererwaermer h{CString()};
  h.setSubType(TwWassererwaermer::kFrischwasserstation);
  h.zirkModus = 1;
  h.zirkKv = 3.6;
  h.zirkOeffnungsdruck = 150.0;
  auto* record = new CZirkErgebnis;
  record->normal.massFlow = 1000.0 / 3600.0 * GetWasserDichte(333.15) / 1000.0;  // 1 m³/h at 60 °C
  h.setZirkErgebnis(record);
  h.calculatePressureLoss();
  EXPECT_DOUBLE_EQ(record->normal.kv, 3.6);
  EXPECT_DOUBLE_EQ(record->openingPressure, 150.0);
  EXPECT_GT(record->normal.apparatusLoss, 0.0);
  TwWassererwaermer storage{CString()};
  auto* none = new CZirkErgebnis;
  none->normal.massFlow = 0.3;
  storage.setZirkErgebnis(none);
  storage.calculatePressureLoss();
  EXPECT_EQ(none->normal.apparatusLoss, 0.0);
}

// With TW_USE_WOST_DURCHFLUSS the station's design flow (15 l/min = 0.9 m³/h) replaces the flow; in
// the lowered-temperature check a stage carries the same heat with its spread:
// Q' = Q · ρcp(333.15) · 5 / (ρcp(T + 273.15 + ΔT) · ΔT).
TEST_F(WassererwaermerTest, StationDesignFlowAndLoweredStages) {
  const auto rhoCp = [](double t) { return GetWasserDichte(t) * GetWasserWaermekapazitaet(t); };
  const double q = 0.9;
  const double q1 = q * rhoCp(333.15) * 5.0 / (rhoCp(50.0 + 273.15 + 5.0) * 5.0);
  const double q2 = q * rhoCp(333.15) * 5.0 / (rhoCp(45.0 + 273.15 + 3.0) * 3.0);
  struct Case {
    const char* what;
    int setting;
    bool station;
    int calcCase;
    bool enabled, stage1, stage2;
    int active;
    double flow;  // m³/h the PWH kv 3 sees
  };
  const Case cases[] = {
      {"setting off: the record's flow", 0, true, 0, false, false, false, -1, 3.6},
      {"station flow", 1, true, 0, false, false, false, -1, q},
      {"stage 1 outside case 3", 1, true, 0, true, true, false, 1, q},
      {"stage 1", 1, true, 3, true, true, false, 1, q1},
      {"stage 2", 1, true, 3, true, true, true, 2, q2},
      {"stage 2 chosen but off", 1, true, 3, true, true, false, 2, q},
      {"not enabled", 1, true, 3, false, true, true, 1, q},
  };
  for (const Case& c : cases) {
    settings().useApartmentStationFlow = c.setting;
    TwWassererwaermer h{CString()};
    h.setSubType(TwWassererwaermer::kFrischwasserstation);
    auto data = ParseWohnungsstationDaten(StationText(15.0));
    ASSERT_TRUE(data);
    h.setStationsDaten(data.release());
    TwWassererwaermer::UFCData& ufc = h.getUFCData();
    ufc.enabled = c.enabled;
    ufc.stufe1.on = c.stage1;
    ufc.stufe2.on = c.stage2;
    ufc.activeStage = c.active;
    h.pwhModus = 1;
    h.pwhKv = 3.0;
    h.getDruckverlust().flow = kQ;
    CCalculationCaseScope scope(c.calcCase);
    h.calculate();
    const double expected = (c.flow / 3.0) * (c.flow / 3.0) * 100000.0;
    EXPECT_NEAR(h.gesamtDruckverlust, expected, 1e-6 * expected) << c.what;  // kept as a float
  }
  settings().useApartmentStationFlow = 0;
}

// The maximum design flow from the heating power: P / (ρ(T) · cp(T) · (T − Tc)); 24000 W, 333.15 K and
// a cold water of 283.15 K.
TEST_F(WassererwaermerTest, MaximumDesignFlowFromThePower) {
  settings().coldWaterTemperature = 283.15;
  settings().calculationStandard = 3;
  TwWassererwaermer h{CString()};
  h.setEigeneWarmwassertemperatur(333.15);
  h.leistung = 24000.0f;
  h.setDurchflussbegrenzung(1, 0.0f);
  const double expected = 24000.0 / (GetWasserDichte(333.15) * GetWasserWaermekapazitaet(333.15) * 50.0);
  driver.ExpectDialog(CWassererwaermerDlg::IDD)
      .Do([](CWnd& dlg) { KillFocus(dlg, CWassererwaermerDlg::IDC_LEISTUNG); })
      .Press(IDOK);
  EXPECT_EQ(h.showPropertiesDialog(nullptr), IDOK);
  EXPECT_NEAR(h.getMaxDurchfluss(), expected, 1e-6 * expected);  // kept as a float
  EXPECT_NEAR(expected, 1.17e-4, 0.01e-4);                       // about 0.117 l/s
  EXPECT_TRUE(h.hasDurchflussBegrenzung());
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// Technical data: the station by its kind, the tags in their units, the limit flag from the three
// flow tags of the storage heater only.
TEST_F(WassererwaermerTest, TechnicalData) {
  InstallTecStore(tempDir(),
                  "#HER Test\n"
                  "#NUM 1\n#BEZ Speicher\n#TYP Wassererwärmer\n#BLK W_*\n#DPP 25\n#VOL 300\n#LEI 24000\n#END\n"
                  "#NUM 2\n#BEZ Station\n#TYP Wassererwärmer\n#STP FRIWASTATION\n#BLK F_*\n#DPP 40\n#UFC 1\n"
                  "#LEI 9000\n#END\n"
                  "#NUM 3\n#BEZ Wohnung\n#TYP Wassererwärmer\n#STP wohnstation\n#BLK S_*\n#VRM 2\n#END\n");
  TwWassererwaermer storage{CString()}, fresh{CString()}, flat{CString()};
  storage.zirkOeffnungsdruck = 70.0;
  storage.setEigeneWarmwassertemperatur(340.0);
  ASSERT_TRUE(storage.setTecData(GetTecManager()->findTecDataInFile(L"1988", L"1")));
  EXPECT_EQ(storage.getSubType(), -1);
  EXPECT_FLOAT_EQ(storage.pwhDruckverlust, 2500.0f);  // 25 mbar
  EXPECT_FLOAT_EQ(storage.volumenwert, 0.3f);
  EXPECT_FLOAT_EQ(storage.leistung, 24000.0f);
  EXPECT_EQ(storage.getDurchflussbegrenzung(), 1);
  EXPECT_DOUBLE_EQ(storage.zirkOeffnungsdruck, 70.0);  // kept
  EXPECT_DOUBLE_EQ(storage.getEigeneWarmwassertemperatur(), -1.0);
  ASSERT_TRUE(fresh.setTecData(GetTecManager()->findTecDataInFile(L"1988", L"2")));
  EXPECT_EQ(fresh.getSubType(), TwWassererwaermer::kFrischwasserstation);
  EXPECT_FLOAT_EQ(fresh.pwhDruckverlust, 4000.0f);
  EXPECT_TRUE(fresh.getUFCData().enabled);
  EXPECT_FLOAT_EQ(fresh.leistung, 0.0f);  // "#LEI" is the storage heater's
  EXPECT_EQ(fresh.getDurchflussbegrenzung(), 0);
  ASSERT_TRUE(flat.setTecData(GetTecManager()->findTecDataInFile(L"1988", L"3")));
  EXPECT_EQ(flat.getSubType(), TwWassererwaermer::kFrischwasserstation);
  EXPECT_FLOAT_EQ(flat.getMaxDurchfluss(), 0.0f);

  // The display name adds the storage volume only to an unnamed heater.
  storage.speichervolumen = 300.0;
  EXPECT_EQ(storage.getDisplayName().Right(7), L", 300 l");
  storage.setName(L"TWE 1");
  EXPECT_EQ(storage.getDisplayName(), L"TWE 1");
}

// A catalogue pump given to a station (as its dialog does) survives the save: the record writes it to
// the element's "PUMPENDATEN_WOST_Z", which the next read takes; a station without a pump leaves the
// element's text alone.
TEST_F(WassererwaermerTest, StationPumpChosenInTheDialogSurvivesTheSave) {
  const CString stationId = appendLine(), bareId = appendLine();
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  vxPumpenManager katalog;
  ASSERT_EQ(3, katalog.readKatalogDatei(CString((std::string(VX_DATA_DIR) + "/Support/Pumpen/PMP_TW.txt").c_str())));
  const vxPumpe* chosen = katalog.findKatalogPumpe(L"Neutral", L"ZP-S 25-50");
  ASSERT_NE(chosen, nullptr);
  vxPumpenManager other;
  other.assign(*chosen);
  const CString foreign = other.write(false);  // the element's own text, without curves
  ASSERT_FALSE(foreign.IsEmpty());
  ASSERT_TRUE(StoreElementStringVariable(bareId, L"PUMPENDATEN_WOST_Z", foreign));
  {
    TwWassererwaermer s(stationId);
    s.setSubType(TwWassererwaermer::kFrischwasserstation);
    s.getPumpenManager().assign(*chosen);
    ASSERT_TRUE(s.saveXData(kinds));
    TwWassererwaermer bare(bareId);
    bare.setSubType(TwWassererwaermer::kFrischwasserstation);
    ASSERT_TRUE(bare.saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen());
  TwWassererwaermer s(stationId);
  s.setSubType(TwWassererwaermer::kFrischwasserstation);
  ASSERT_TRUE(s.loadXData(kinds));
  ASSERT_TRUE(s.getPumpenManager().hasPumpe());
  EXPECT_EQ(s.getPumpenManager().getPumpe()->getName(), L"ZP-S 25-50");
  EXPECT_EQ(s.getPumpenManager().getPumpe()->getStufen(), 3);
  CString kept;
  ASSERT_TRUE(GetElementTextVariable(bareId, L"PUMPENDATEN_WOST_Z", kept));
  EXPECT_EQ(kept, foreign);
}

// The records: every value, the demand text as the element's "TWE", the lowered-operation text; a
// station reads its station data and pump text from the element. The drawing is saved and reopened.
TEST_F(WassererwaermerTest, RecordsAndElementTextsAcrossASavedDrawing) {
  CTWEDaten demand;
  demand.setBedarfskennzahl(3.5f);
  demand.addWohnungstyp().name = L"Typ A";
  const CString demandText = demand.toText();
  ASSERT_FALSE(demandText.IsEmpty());

  const CString storageId = appendLine(), stationId = appendLine();
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  {
    TwWassererwaermer h(storageId);
    h.pwhDruckverlust = 2500.0f;
    h.setDurchflussbegrenzung(1, 0.0002f);
    h.leistung = 24000.0f;
    h.speichervolumen = 300.0;
    h.zirkAnlagenName = L"Zirkulation Süd";
    h.zirkDruckverlust = 1200.0;
    h.zirkBezugsvolumenstrom = 0.1;
    h.setEigeneWarmwassertemperatur(335.15);
    h.einstellung.computedStage = 2;
    h.einstellungDesinfektion.userSetpoint = 4.5;
    h.bedarfsDaten = demandText;
    h.getUFCData().enabled = true;
    h.getUFCData().stufe1 = {true, 52.0, 4.0};
    h.getUFCData().stufe2 = {false, 0.0, 0.0};
    h.getUFCData().printFlag = 0;
    ASSERT_TRUE(h.saveXData(kinds));

    TwWassererwaermer s(stationId);
    s.setSubType(TwWassererwaermer::kFrischwasserstation);
    s.pwcModus = 1;
    s.pwcKv = 2.5;
    s.foerderhoehe = 1.75;
    s.pumpeEnthalten = 0;
    ASSERT_TRUE(s.saveXData(kinds));
  }
  ASSERT_TRUE(StoreElementStringVariable(stationId, L"WOST_DATEN", StationText(12.0)));
  vxPumpenManager katalog, assigned;
  ASSERT_EQ(3, katalog.readKatalogDatei(CString((std::string(VX_DATA_DIR) + "/Support/Pumpen/PMP_TW.txt").c_str())));
  assigned.assign(*katalog.findKatalogPumpe(L"Neutral", L"ZP-S 25-50"));
  ASSERT_TRUE(StoreElementStringVariable(stationId, L"PUMPENDATEN_WOST_Z", assigned.write(true)));
  ASSERT_TRUE(saveAndReopen());

  TwWassererwaermer h(storageId);
  ASSERT_TRUE(h.loadXData(kinds));
  EXPECT_FLOAT_EQ(h.pwhDruckverlust, 2500.0f);
  EXPECT_FLOAT_EQ(h.getMaxDurchfluss(), 0.0002f);
  EXPECT_EQ(h.getDurchflussbegrenzung(), 1);
  EXPECT_FLOAT_EQ(h.leistung, 24000.0f);
  EXPECT_DOUBLE_EQ(h.speichervolumen, 300.0);
  EXPECT_EQ(h.zirkAnlagenName, L"Zirkulation Süd");
  EXPECT_DOUBLE_EQ(h.zirkDruckverlust, 1200.0);
  EXPECT_DOUBLE_EQ(h.zirkBezugsvolumenstrom, 0.1);
  EXPECT_DOUBLE_EQ(h.getEigeneWarmwassertemperatur(), 335.15);
  EXPECT_EQ(h.einstellung.computedStage, 2);
  EXPECT_DOUBLE_EQ(h.einstellungDesinfektion.userSetpoint, 4.5);
  EXPECT_EQ(h.bedarfsDaten, demandText);
  EXPECT_TRUE(h.getUFCData().stufe1.on);
  EXPECT_DOUBLE_EQ(h.getUFCData().stufe1.temperature, 52.0);
  EXPECT_DOUBLE_EQ(h.getUFCData().stufe1.spread, 4.0);
  EXPECT_EQ(h.getUFCData().printFlag, 0);
  CString stored;
  ASSERT_TRUE(GetElementTextVariable(storageId, L"TWE", stored));
  EXPECT_EQ(stored, demandText);

  TwWassererwaermer s(stationId);
  s.setSubType(TwWassererwaermer::kFrischwasserstation);  // as its technical data set it in the capture
  ASSERT_TRUE(s.loadXData(kinds));
  EXPECT_TRUE(s.isStation());
  EXPECT_EQ(s.pwcModus, 1);
  EXPECT_DOUBLE_EQ(s.pwcKv, 2.5);
  EXPECT_DOUBLE_EQ(s.foerderhoehe, 1.75);
  EXPECT_EQ(s.pumpeEnthalten, 0);
  ASSERT_NE(s.getStationsDaten(), nullptr);
  EXPECT_DOUBLE_EQ(s.getStationsDaten()->twDurchfluss, 12.0);
  EXPECT_EQ(s.getName(), L"WS Nord");
  ASSERT_TRUE(s.hasPumpData());
  EXPECT_EQ(s.getPumpenManager().getPumpe()->getName(), L"ZP-S 25-50");
  EXPECT_EQ(s.getPumpenManager().getPumpe()->getStufen(), 3);
  EXPECT_TRUE(s.isCirculationPump());  // pump not included, but a catalogue pump
  // Without lowered-operation text: stage 1 off at -1, the print flag set.
  EXPECT_FALSE(s.getUFCData().stufe1.on);
  EXPECT_DOUBLE_EQ(s.getUFCData().stufe1.temperature, -1.0);
  EXPECT_EQ(s.getUFCData().printFlag, 1);
}

// "TWE", "WOST_DATEN" and "PUMPENDATEN_WOST_Z" cut short, foreign or of 1 MB: the data stay empty, one report, no throw.
TEST_F(WassererwaermerTest, DamagedElementTexts) {
  CTWEDaten demand;
  demand.setBedarfskennzahl(3.5f);
  demand.addWohnungstyp().name = L"Typ A";
  const CString good = demand.toText();
  const CString goodStation = StationText(12.0);
  const CString huge(L'x', 1 << 20);
  struct Case {
    const char* what;
    CString twe, wost;
  };
  const Case cases[] = {
      {"cut short", good.Left(good.GetLength() / 2), goodStation.Left(goodStation.GetLength() / 2)},
      {"foreign", L"<xml>nothing of ours</xml>", L"ROOT\n{\nA 1\n}\n"},
      {"1 MB", huge, huge},
  };
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  const auto reports = [](const wchar_t* title) {
    int n = 0;
    for (INT_PTR i = 0; i < GetCurrentNetReports()->GetSize(); ++i)
      if (GetCurrentNetReports()->GetAt(i)->title.Find(title) >= 0) ++n;
    return n;
  };
  for (const Case& c : cases) {
    ASSERT_NE(RenewNetContainer(), nullptr);
    const CString id = appendLine();
    {
      TwWassererwaermer s(id);
      s.setSubType(TwWassererwaermer::kFrischwasserstation);
      ASSERT_TRUE(s.saveXData(kinds));
    }
    ASSERT_TRUE(StoreElementStringVariable(id, L"TWE", c.twe)) << c.what;
    ASSERT_TRUE(StoreElementStringVariable(id, L"WOST_DATEN", c.wost)) << c.what;
    ASSERT_TRUE(StoreElementStringVariable(id, L"PUMPENDATEN_WOST_Z", c.wost)) << c.what;
    TwWassererwaermer s(id);
    s.setSubType(TwWassererwaermer::kFrischwasserstation);
    EXPECT_NO_THROW(s.loadXData(kinds)) << c.what;
    EXPECT_TRUE(s.bedarfsDaten.IsEmpty()) << c.what;
    EXPECT_EQ(s.getStationsDaten(), nullptr) << c.what;
    EXPECT_EQ(reports(L"Fehlerhafte Bedarfsdaten"), 1) << c.what;
    EXPECT_EQ(reports(L"Fehlerhafte Stationsdaten"), 1) << c.what;
    EXPECT_FALSE(s.hasPumpData()) << c.what;
    EXPECT_EQ(reports(L"Fehlerhafte Pumpendaten"), 1) << c.what;
  }
  RenewNetContainer();
}

// The station's built-in catalogue pump shares the pump's curve work. ZP-S 25-50 at V = 0.45 m³/h:
// stage 1 1.875 + 0.15/0.3·(1.5 − 1.875) = 1.6875 m, stage 2 on its point 3.28125 m, stage 3
// 5 + 0.45/0.6·(4.6875 − 5) = 4.765625 m; P is compared in whole pascals. A fixed curve stays.
TEST_F(WassererwaermerTest, BuiltInCataloguePump) {
  vxPumpenManager katalog;
  ASSERT_EQ(3, katalog.readKatalogDatei(CString((std::string(VX_DATA_DIR) + "/Support/Pumpen/PMP_TW.txt").c_str())));
  constexpr double kM3h = 1.0 / 3600.0;
  const auto reports = [](const wchar_t* title) {
    int n = 0;
    for (INT_PTR i = 0; i < GetCurrentNetReports()->GetSize(); ++i)
      if (GetCurrentNetReports()->GetAt(i)->title == title) ++n;
    return n;
  };
  const auto station = [&katalog](const wchar_t* name, double V) {
    auto h = std::make_unique<TwWassererwaermer>(CString());
    h->setSubType(TwWassererwaermer::kFrischwasserstation);
    h->pumpeEnthalten = 0;
    h->getPumpenManager().assign(*katalog.findKatalogPumpe(L"Neutral", name));
    auto* z = new CZirkErgebnis;
    z->normal.massFlow = V * kM3h * GetWasserDichte(CZirkErgebnis::kNormalTemperature);
    z->disinfection.massFlow = V * kM3h * GetWasserDichte(CZirkErgebnis::kDisinfectionTemperature);
    h->setZirkErgebnis(z);
    return h;
  };
  const auto at = [](const TwWassererwaermer& h, bool dis) {
    const CZirkErgebnis::Set& s = dis ? h.getZirkErgebnis()->disinfection : h.getZirkErgebnis()->normal;
    return vxPumpOperatingPoint{dis, s.massFlow, (s.inletTemperature + s.outletTemperature) / 2.0, true, -1};
  };
  ASSERT_NE(RenewNetContainer(), nullptr);
  struct Case {
    double P;  // Pa
    int fixed, stage;
    double head;  // m
    int shortfall;
  } cases[] = {
      {10000.0, -1, 0, 1.6875, 0},   {16875.4, -1, 0, 1.6875, 0},  // 16875 after rounding
      {16875.6, -1, 1, 3.28125, 0},                                // 16876 > 16875
      {50000.0, -1, 2, 4.765625, 1},                               // no stage reaches 5 m
      {10000.0, 1, 0, 1.6875, 0},                                  // the fixed curve stays
  };
  for (bool dis : {false, true}) {
    for (const Case& c : cases) {
      GetCurrentNetReports()->removeReports(nullptr);
      auto h = station(L"ZP-S 25-50", 0.45);
      EXPECT_TRUE(h->isCirculationPump());
      h->getEinstellung(dis).fixedCurve = c.fixed;
      EXPECT_EQ(h->hasOperatingSetting(dis), c.fixed >= 0);
      h->checkPumpSelection(nullptr, c.P, dis);
      EXPECT_EQ(h->getEinstellung(dis).computedStage, c.stage) << c.P;
      EXPECT_EQ(h->getEinstellung(dis).fixedCurve, c.fixed);
      double& head = dis ? h->foerderhoeheDesinfektion : h->foerderhoehe;
      EXPECT_NEAR(head, c.head, 1e-9) << c.P;
      EXPECT_EQ(reports(dis ? L"Unterschreitung benötigter Förderhöhe (Th. Desinfektion)"
                            : L"Unterschreitung benötigter Förderhöhe"),
                c.shortfall);
      // The head at the operating point follows the stage found and is kept as the case's head.
      if (c.fixed < 0) {
        head = 0.0;
        EXPECT_NEAR(h->getPumpHead(at(*h, dis)), c.head * 10000.0, 1e-6) << c.P;
        EXPECT_NEAR(head, c.head, 1e-9);
      }
    }
  }

  // Beyond 1.05 · 1.2 m³/h on stage 1: reported under the heater's title, no value, the head kept.
  GetCurrentNetReports()->removeReports(nullptr);
  auto far = station(L"ZP-S 25-50", 1.27);
  far->getEinstellung(false).computedStage = 0;
  far->foerderhoehe = 0.5;
  EXPECT_DOUBLE_EQ(far->getPumpHead(at(*far, false)), 0.0);
  EXPECT_EQ(reports(L"Unpassende Pumpenauswahl"), 1);
  EXPECT_EQ(reports(L"Fehlerhafte Pumpenkennlinie"), 1);
  EXPECT_DOUBLE_EQ(far->foerderhoehe, 0.5);

  // Highest setting: stepped to the last stage once.
  EXPECT_TRUE(far->setMaxPumpSetting(false));
  EXPECT_EQ(far->getEinstellung(false).fixedCurve, 2);
  EXPECT_FALSE(far->setMaxPumpSetting(false));

  // Controlled ZP-R 25-60 at V = 1.0 m³/h: its highest curve gives 5.25 m there, so 5.9 m is out of
  // reach: the highest setpoint 600 hPa and the heater's own shortfall text.
  GetCurrentNetReports()->removeReports(nullptr);
  auto controlled = station(L"ZP-R 25-60", 1.0);
  controlled->checkPumpSelection(nullptr, 59000.0, false);
  EXPECT_DOUBLE_EQ(controlled->getEinstellung(false).computedSetpoint, 60000.0);
  ASSERT_EQ(reports(L"Unterschreitung benötigter Förderhöhe"), 1);
  EXPECT_EQ(GetCurrentNetReports()->GetAt(0)->text.Find(L"Die ausgewählte Zirkulations-Pumpe"), 0);
  controlled->checkPumpSelection(nullptr, 3000.0, false);  // raised to the lowest setpoint 50 hPa
  EXPECT_DOUBLE_EQ(controlled->getEinstellung(false).computedSetpoint, 5000.0);
  EXPECT_DOUBLE_EQ(controlled->foerderhoehe, 0.3);

  // Without catalogue pump: the head follows P only while it is computed.
  TwWassererwaermer plain{CString()};
  plain.setSubType(TwWassererwaermer::kFrischwasserstation);
  plain.checkPumpSelection(nullptr, 25000.0, false);
  EXPECT_DOUBLE_EQ(plain.foerderhoehe, 2.5);
  plain.setManualHead();
  EXPECT_TRUE(plain.hasOperatingSetting(false));
  plain.checkPumpSelection(nullptr, 40000.0, false);
  EXPECT_DOUBLE_EQ(plain.foerderhoehe, 2.5);
  EXPECT_DOUBLE_EQ(plain.getPumpHead({false, 0.1, 330.0, true, -1}), 25000.0);
  RenewNetContainer();
}

// The station's PWC and PWH pressure differences of the element become the losses its labels show
// (they were read and dropped); a storage heater takes its maximum flow and volume.
TEST_F(WassererwaermerTest, ElementParametersOfStationAndStorageHeater) {
  const auto insert = []() {
    AcDbBlockTable* bt = nullptr;
    EXPECT_EQ(HostBridgeInterface::curDb()->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId block;
    if (bt->getAt(L"TWE", block) != Acad::eOk) {
      auto* rec = new AcDbBlockTableRecord;
      rec->setName(L"TWE");
      bt->add(block, rec);
      rec->close();
    }
    bt->close();
    auto* ref = new AcDbBlockReference(AcGePoint3d(10, 10, 0), block);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ref), Acad::eOk);
    ref->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  };
  const auto parameters = [](const CString& id, std::initializer_list<std::pair<const wchar_t*, double>> values) {
    vxAttributeArray list;
    for (const auto& [key, value] : values) {
      vxAttribute a;
      a.key = key;
      a.setDouble(value, 19001, 0);
      list.Add(a);
    }
    ASSERT_TRUE(CadInterface::Get()->setAttributes(2, id, list, false));
  };
  const auto label = [](TwWassererwaermer& h, const wchar_t* key) {
    vxAttribute a;
    a.key = key;
    EXPECT_TRUE(h.fillLabelAttribute(a)) << key;
    return a.dblValue;
  };

  const CString stationId = insert();
  parameters(stationId, {{L"VX_PW_PRESSURE_DIFFERENCE_PWC", 850.0}, {L"VX_PW_PRESSURE_DIFFERENCE_PWH", 430.0}});
  TwWassererwaermer station(stationId);
  station.setSubType(TwWassererwaermer::kFrischwasserstation);
  station.pwcDruckverlust = 100.0;
  station.pwhDruckverlust = 200.0f;
  EXPECT_TRUE(station.readParameterValues());
  EXPECT_DOUBLE_EQ(label(station, L"VX_PW_PRESSURE_DIFFERENCE_PWC"), 850.0);
  EXPECT_DOUBLE_EQ(label(station, L"VX_PW_PRESSURE_DIFFERENCE_PWH"), 430.0);
  // In pressure-loss mode they are the station's loss on the drinking-water path: 850 + 430 Pa.
  station.calculate();
  EXPECT_DOUBLE_EQ(station.gesamtDruckverlust, 1280.0);

  // Only one of them given: that one counts, the other loss stays.
  const CString onlyPwh = insert();
  parameters(onlyPwh, {{L"VX_PW_PRESSURE_DIFFERENCE_PWH", 75.0}});
  TwWassererwaermer second(onlyPwh);
  second.setSubType(TwWassererwaermer::kFrischwasserstation);
  second.pwcDruckverlust = 100.0;
  EXPECT_TRUE(second.readParameterValues());
  EXPECT_DOUBLE_EQ(second.pwcDruckverlust, 100.0);
  EXPECT_FLOAT_EQ(second.pwhDruckverlust, 75.0f);

  // An element without parameters: nothing taken.
  TwWassererwaermer bare(insert());
  bare.setSubType(TwWassererwaermer::kFrischwasserstation);
  bare.pwcDruckverlust = 100.0;
  EXPECT_FALSE(bare.readParameterValues());
  EXPECT_DOUBLE_EQ(bare.pwcDruckverlust, 100.0);
}

// Labels: the hot-water temperature, the PWC and PWH losses, the station's meters and the two tables.
TEST_F(WassererwaermerTest, LabelValues) {
  TwWassererwaermer h{CString()};
  h.setSubType(TwWassererwaermer::kFrischwasserstation);
  h.setEigeneWarmwassertemperatur(335.15);
  h.pwcDruckverlust = 1200.0;
  h.pwhDruckverlust = -5.0f;
  h.setStationsDaten(ParseWohnungsstationDaten(StationText(12.0)).release());
  const auto value = [&h](const wchar_t* key) {
    vxAttribute a;
    a.key = key;
    EXPECT_TRUE(h.fillLabelAttribute(a)) << key;
    return a.dblValue;
  };
  EXPECT_DOUBLE_EQ(value(L"VX_PW_TEMPERATURE_CIRC"), 335.15 - 273.15);
  EXPECT_DOUBLE_EQ(value(L"VX_PW_PRESSURE_DIFFERENCE_PWC"), 1200.0);
  EXPECT_DOUBLE_EQ(value(L"VX_PW_PRESSURE_DIFFERENCE_PWH"), 0.0);
  EXPECT_DOUBLE_EQ(value(L"VX_PW_FLOWRATE_CALORIE_METER"), 1.5 / 3600.0);
  EXPECT_EQ(h.getLabelElementKey(), L"VX_PW_STORAGE_WATER_HEATER");
  const CLabelInfoArmaturList& tables = TwWassererwaermer::getLabelElements();
  ASSERT_EQ(tables.GetSize(), 2);
  EXPECT_EQ(tables.GetAt(1)->subTypes[0], TwWassererwaermer::kFrischwasserstation);
}

// A station's labels gather flows and secondary losses at its pipe connections by key. Paths:
// A = inlet (cold, 200 Pa) → hot (300 Pa) → hot end (400 Pa); B = inlet → cold (500 Pa) → cold end
// (600 Pa). PWC_IN walks A and B back to the inlet: 200 + 500 + 600 = 1300 Pa of cold sections;
// PWH_OUT walks A back to the hot section: 300 + 400 = 700 Pa; PWC_OUT meets B's cold sections
// walked already and adds nothing. Secondary loss 2000 Pa.
TEST_F(WassererwaermerTest, StationLabelsGatherFlowsAtItsConnections) {
  // The gathering runs in the drawing host with an editor; the host here reports another kind.
  NetModuleState& module = GetNetModuleState();
  const int arx = module.arxCache;
  module.arxCache = 1;
  ASSERT_TRUE(IsArxHost());
  TestNet net;
  TestPart* inletPipe = net.part(BT_ROHR);
  TestPart* hotPipe = net.part(BT_ROHR);
  TestPart* coldPipe = net.part(BT_ROHR);
  const auto section = [&net](TestPart* pipe, uint32_t medium, float loss) {
    vxNetTeilstrecke* s = net.section({pipe});
    if (pipe) pipe->setOwner(s);
    s->setMedium(medium);
    s->getDruckverlust().apparatusLoss1 = loss;
    return s;
  };
  vxNetTeilstrecke* inlet = section(inletPipe, MEDIUM_KALT, 200.0f);
  vxNetTeilstrecke* hot = section(hotPipe, MEDIUM_WARM, 300.0f);
  vxNetTeilstrecke* hotEnd = section(nullptr, MEDIUM_WARM, 400.0f);
  vxNetTeilstrecke* cold = section(coldPipe, MEDIUM_KALT, 500.0f);
  vxNetTeilstrecke* coldEnd = section(nullptr, MEDIUM_KALT, 600.0f);
  vxNetFliessweg* a = net.path({inlet, hot, hotEnd});
  vxNetFliessweg* b = net.path({inlet, cold, coldEnd});
  inlet->addFliessweg(a);
  inlet->addFliessweg(b);
  hot->addFliessweg(a);
  cold->addFliessweg(b);
  constexpr int kDesign = PF_GLEICHZEITIG, kTaken = PF_BERUECKSICHTIGT;
  inlet->getPartialFlows().addColdFlux(1, 0.0004, kDesign, kTaken, 0.0);
  inlet->getPartialFlows().addWarmFlux(1, 0.0003, kDesign, kTaken, 0.0);
  inlet->getPartialFlows().addColdFlux(1, 0.5, PF_DAUER, kTaken, 0.0);  // continuous: not a design flow
  inlet->getDruckverlust().flow = 0.0009;
  hot->getPartialFlows().addWarmFlux(1, 0.00025, kDesign, kTaken, 0.0);
  hot->getDruckverlust().flow = 0.00035;
  cold->getPartialFlows().addColdFlux(1, 0.0002, kDesign, kTaken, 0.0);
  cold->getDruckverlust().flow = 0.00022;

  TwWassererwaermer h{CString()};
  h.setSubType(TwWassererwaermer::kFrischwasserstation);
  const std::pair<const wchar_t*, TestPart*> connections[] = {
      {L"PWC_IN", inletPipe}, {L"PWH_OUT", hotPipe}, {L"PWC_OUT", coldPipe}};
  for (int i = 0; i < 3; ++i) {
    auto* c = new vxNetAnschluss;
    c->text = connections[i].first;
    h.addAnschluss(c);
    h.setConnectedBauteil(i, connections[i].second);
  }
  const auto value = [&h](const wchar_t* key) {
    vxAttribute attribute;
    attribute.key = key;
    EXPECT_TRUE(h.fillLabelAttribute(attribute)) << key;
    return attribute.dblValue;
  };
  struct Row {
    const wchar_t* key;
    double own, withDesignFlow;  // the station's 12 l/min = 0.0002 m³/s replace the hot sums
  } rows[] = {
      {L"VX_PW_FLOWRATE_PWC_OUT", 0.0002, 0.0002},   // the cold outlet's sum, read last
      {L"VX_PW_FLOWRATE_PWH_OUT", 0.00025, 0.0002},  // the hot outlet's sum
      {L"VX_PW_FLOWRATE_PWC_IN", 0.0007, 0.0006},    // inlet: 0.0004 cold + hot
      {L"VX_PW_FLOWRATE_PWC_OUT_PEAK", 0.00022, 0.00022},
      {L"VX_PW_FLOWRATE_PWH_OUT_PEAK", 0.00035, 0.00035},
      {L"VX_PW_PRESSURE_DIFFERENCE_SECONDARY", 2000.0, 2000.0},
  };
  for (const Row& r : rows) EXPECT_NEAR(value(r.key), r.own, 1e-12) << r.key;
  settings().useApartmentStationFlow = true;
  h.setStationsDaten(ParseWohnungsstationDaten(StationText(12.0)).release());
  for (const Row& r : rows) EXPECT_NEAR(value(r.key), r.withDesignFlow, 1e-12) << r.key;
  settings().useApartmentStationFlow = false;

  // A storage heater gathers nothing.
  h.setSubType(-1);
  EXPECT_DOUBLE_EQ(value(L"VX_PW_PRESSURE_DIFFERENCE_SECONDARY"), 0.0);
  for (int i = 0; i < 3; ++i) h.setConnectedBauteil(i, nullptr);
  for (TestPart* pipe : {inletPipe, hotPipe, coldPipe}) pipe->setOwner(nullptr);
  module.arxCache = 0;  // in any other host the values are 0
  h.setSubType(TwWassererwaermer::kFrischwasserstation);
  EXPECT_DOUBLE_EQ(value(L"VX_PW_FLOWRATE_PWC_IN"), 0.0);
  module.arxCache = arx;
}

// The dimension text lists the connection DNs; the DN answered is that of connection 0, not the
// heater's own (its largest connection).
TEST_F(WassererwaermerTest, DimensionTextAndConnectionZero) {
  TestNet net;
  TwWassererwaermer h{CString()};
  const int dns[] = {25, 32, 20, 40};
  const wchar_t* texts[] = {L"DN 25", L"DN 25/32", L"DN 25x32x20", L"DN 25x32x20x40"};
  for (int n = 1; n <= 4; ++n) {
    h.addAnschluss(new vxNetAnschluss);
    h.setConnectedBauteil(n - 1, net.part(BT_ROHR));
    h.getConnectionDimension(net.parts.back().get())->DN = dns[n - 1];
    h.getDimension().DN = 40;
    CString text;
    EXPECT_EQ(h.getDimensionText(text), 25) << n;
    EXPECT_EQ(text, texts[n - 1]);
  }
  for (int i = 0; i < 4; ++i) h.setConnectedBauteil(i, nullptr);
}

// The connection-material dialog: without a "#STD" table the base's connection dialog comes first;
// without a pipe system a message and 2; a set table that is not there chooses nothing (2).
TEST_F(WassererwaermerTest, ConnectionMaterialDialog) {
  TwWassererwaermer h{CString()};
  h.setNumber(7);
  h.getPartsListTexts().Add(L"T-K22:1:0");
  driver.ExpectDialog(CMAnschlussDialog::IDD_NOTICE).Press(IDOK).Answer(IDOK, L"Bauteil 7: Kein Rohrsystem gefunden.");
  EXPECT_EQ(h.showConnectionDialog(nullptr), 2);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  CRodeVuzeSystem system(L"Kupfer");
  h.setRohrSystem(&system);
  driver.ExpectDialog(CMAnschlussDialog::IDD_NOTICE).Press(IDOK);
  EXPECT_EQ(h.showConnectionDialog(nullptr), 2);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  ASSERT_EQ(h.getPartsListTexts().GetSize(), 1);  // the entries stay as they were
  EXPECT_EQ(h.getPartsListTexts()[0], L"T-K22:1:0");
  h.setRohrSystem(nullptr);
}

// Scripted: the station's "Pumpe" button, enabled with a catalogue pump, lets the user choose
// another pump of the catalogue; the heater's pump manager keeps the choice.
TEST_F(WassererwaermerTest, StationDialogChoosesAnotherCataloguePump) {
  vxPumpenManager katalog;
  ASSERT_EQ(3, katalog.readKatalogDatei(CString((std::string(VX_DATA_DIR) + "/Support/Pumpen/PMP_TW.txt").c_str())));
  TwWassererwaermer h{CString()};
  h.setSubType(TwWassererwaermer::kFrischwasserstation);
  h.getPumpenManager().assign(*katalog.findKatalogPumpe(L"Neutral", L"ZP-S 25-50"));
  TwWassererwaermer neighbour{CString()};
  h.addAnschluss(new vxNetAnschluss);
  neighbour.addAnschluss(new vxNetAnschluss);
  h.setConnectedBauteil(0, &neighbour);
  neighbour.setConnectedBauteil(0, &h);
  neighbour.setZirkErgebnis(new CZirkErgebnis);
  driver.ExpectDialog(CFrischwasserstationDlg::IDD)
      .Do([](CWnd& dlg) { EXPECT_TRUE(dlg.GetDlgItem(CFrischwasserstationDlg::IDC_PUMPE)->IsWindowEnabled()); })
      .Press(CFrischwasserstationDlg::IDC_PUMPE)
      .ExpectDialog(CPumpenAuswahlDlg::IDD)
      .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, 1)  // the catalogue's second pump
      .Press(IDOK)
      .Press(IDOK);
  EXPECT_EQ(h.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  ASSERT_TRUE(h.hasPumpData());
  EXPECT_EQ(h.getPumpenManager().getPumpe()->getName(), L"ZP-R 25-60");
  h.setConnectedBauteil(0, nullptr);
  neighbour.setConnectedBauteil(0, nullptr);
}

// Scripted: the storage heater dialog (temperature rule, reference-flow check, cancel) and the
// station dialog with the lowered-operation stages.
TEST_F(WassererwaermerTest, StorageHeaterDialog) {
  settings().hotWaterTemperature = 333.15;
  settings().calculationStandard = 4;  // SVGW W3: no storage-volume button, no design-flow group
  TwWassererwaermer h{CString()};
  h.pwhDruckverlust = 2000.0f;
  TwWassererwaermer neighbour{CString()};  // a connected circulation enables the circulation part
  h.addAnschluss(new vxNetAnschluss);
  neighbour.addAnschluss(new vxNetAnschluss);
  h.setConnectedBauteil(0, &neighbour);
  neighbour.setConnectedBauteil(0, &h);
  neighbour.setZirkErgebnis(new CZirkErgebnis);
  driver.ExpectDialog(CWassererwaermerDlg::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_FALSE(dlg.GetDlgItem(CWassererwaermerDlg::IDC_SPEICHER_BUTTON)->IsWindowVisible());
        EXPECT_FALSE(dlg.GetDlgItem(CWassererwaermerDlg::IDC_BEGRENZEN)->IsWindowVisible());
        EXPECT_EQ(ShownText(dlg, CWassererwaermerDlg::IDC_TEMPERATUR), L"60.0");
      })
      .SetText(CWassererwaermerDlg::IDC_ZIRKDRUCKVERLUST, L"1000")
      .Press(IDOK)
      .Answer(IDOK, L"Bei einer Druckverlustangabe muss ein Bezugsvolumenstrom angegeben werden!")
      .SetText(CWassererwaermerDlg::IDC_BEZUGSSTROM, L"0.05")
      .Press(IDOK);
  EXPECT_EQ(h.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_DOUBLE_EQ(h.getEigeneWarmwassertemperatur(), -1.0);  // left at the shown module value
  EXPECT_DOUBLE_EQ(h.zirkBezugsvolumenstrom, 0.05);
  EXPECT_NEAR(h.zirkDruckverlust, 100000.0, 1e-6);  // 1000 hPa, the unit the dialog shows

  // A different temperature becomes the heater's own; cancel keeps everything.
  driver.ExpectDialog(CWassererwaermerDlg::IDD).SetText(CWassererwaermerDlg::IDC_TEMPERATUR, L"55").Press(IDOK);
  EXPECT_EQ(h.showPropertiesDialog(nullptr), IDOK);
  EXPECT_NEAR(h.getEigeneWarmwassertemperatur(), 328.15, 1e-9);
  driver.ExpectDialog(CWassererwaermerDlg::IDD)
      .Press(CWassererwaermerDlg::IDC_TEMPERATUR_RESET)
      .SetText(CBauteilDialog::IDC_NAME, L"verworfen")
      .Press(IDCANCEL);
  EXPECT_EQ(h.showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_NEAR(h.getEigeneWarmwassertemperatur(), 328.15, 1e-9);
  EXPECT_TRUE(h.getName().IsEmpty());
  h.setConnectedBauteil(0, nullptr);
  neighbour.setConnectedBauteil(0, nullptr);
}

TEST_F(WassererwaermerTest, StationDialogWithLoweredStages) {
  BetaCode::Add(L"QOXHUNDRY");
  TwWassererwaermer h{CString()};
  h.setSubType(TwWassererwaermer::kFrischwasserstation);
  h.getUFCData().enabled = true;
  TwWassererwaermer neighbour{CString()};
  h.addAnschluss(new vxNetAnschluss);
  neighbour.addAnschluss(new vxNetAnschluss);
  h.setConnectedBauteil(0, &neighbour);
  neighbour.setConnectedBauteil(0, &h);
  neighbour.setZirkErgebnis(new CZirkErgebnis);  // a connected circulation
  driver.ExpectDialog(CFrischwasserstationDlg::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_TRUE(dlg.GetDlgItem(CFrischwasserstationDlg::IDC_PWH_DRUCKVERLUST)->IsWindowEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(CFrischwasserstationDlg::IDC_PWH_KV)->IsWindowEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(CFrischwasserstationDlg::IDC_UFC)->IsWindowVisible());
        EXPECT_FALSE(dlg.GetDlgItem(CFrischwasserstationDlg::IDC_PUMPE)->IsWindowEnabled());
      })
      .Press(CFrischwasserstationDlg::IDC_PWH_KV_MODE)
      .Do([](CWnd& dlg) {
        EXPECT_FALSE(dlg.GetDlgItem(CFrischwasserstationDlg::IDC_PWH_DRUCKVERLUST)->IsWindowEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(CFrischwasserstationDlg::IDC_PWH_KV)->IsWindowEnabled());
      })
      .SetText(CFrischwasserstationDlg::IDC_PWH_KV, L"10")
      .Press(CFrischwasserstationDlg::IDC_UFC)
      .ExpectDialog(CMechanischeFilterungsDlg::IDD)
      .Do([](CWnd& dlg) {
        EXPECT_EQ(ShownText(dlg, CMechanischeFilterungsDlg::IDC_STUFE1_TEMPERATUR), L"50.0");
        EXPECT_FALSE(dlg.GetDlgItem(CMechanischeFilterungsDlg::IDC_STUFE2)->IsWindowEnabled());
      })
      .Press(CMechanischeFilterungsDlg::IDC_STUFE1)
      .Do([](CWnd& dlg) { EXPECT_TRUE(dlg.GetDlgItem(CMechanischeFilterungsDlg::IDC_STUFE2)->IsWindowEnabled()); })
      .SetText(CMechanischeFilterungsDlg::IDC_STUFE1_TEMPERATUR, L"48")
      .Press(CMechanischeFilterungsDlg::IDC_STUFE2)
      .SetText(CMechanischeFilterungsDlg::IDC_STUFE2_SPREIZUNG, L"2")
      .Press(CMechanischeFilterungsDlg::IDC_STUFE1)  // stage 1 off again
      .Do([](CWnd& dlg) {
        // "Stufe 2" disabled, its edits still enabled while it stays checked.
        EXPECT_FALSE(dlg.GetDlgItem(CMechanischeFilterungsDlg::IDC_STUFE2)->IsWindowEnabled());
        EXPECT_TRUE(dlg.GetDlgItem(CMechanischeFilterungsDlg::IDC_STUFE2_SPREIZUNG)->IsWindowEnabled());
      })
      .Press(CMechanischeFilterungsDlg::IDC_STUFE1)
      .Press(IDOK)
      .Press(IDOK);
  EXPECT_EQ(h.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(h.pwhModus, 1);
  EXPECT_DOUBLE_EQ(h.pwhKv, 10.0);
  const TwWassererwaermer::UFCData& ufc = h.getUFCData();
  EXPECT_TRUE(ufc.enabled);
  EXPECT_TRUE(ufc.stufe1.on);
  EXPECT_DOUBLE_EQ(ufc.stufe1.temperature, 48.0);
  EXPECT_TRUE(ufc.stufe2.on);
  EXPECT_DOUBLE_EQ(ufc.stufe2.spread, 2.0);
  EXPECT_DOUBLE_EQ(ufc.stufe2.temperature, 45.0);
  BetaCode::Remove(L"QOXHUNDRY");

  // With station data every resistance and mode control is disabled.
  h.setStationsDaten(ParseWohnungsstationDaten(StationText(12.0)).release());
  driver.ExpectDialog(CFrischwasserstationDlg::IDD)
      .Do([](CWnd& dlg) {
        for (UINT id : {CFrischwasserstationDlg::IDC_PWH_DRUCKVERLUST_MODE, CFrischwasserstationDlg::IDC_PWH_KV,
                        CFrischwasserstationDlg::IDC_PWC_DRUCKVERLUST, CFrischwasserstationDlg::IDC_ZIRK_KV_MODE})
          EXPECT_FALSE(dlg.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_FALSE(dlg.GetDlgItem(CFrischwasserstationDlg::IDC_UFC)->IsWindowVisible());
      })
      .Press(IDCANCEL);
  EXPECT_EQ(h.showPropertiesDialog(nullptr), IDCANCEL);
  h.setConnectedBauteil(0, nullptr);
  neighbour.setConnectedBauteil(0, nullptr);
}

namespace {

// The storage-volume button opens the demand dialog for the storage determination: one tab "DIN 4708".
TEST_F(WassererwaermerTest, StorageButtonOpensTheDemandDialog) {
  settings().calculationStandard = 3;
  TwWassererwaermer h{CString()};
  driver.ExpectDialog(CWassererwaermerDlg::IDD)
      .Press(CWassererwaermerDlg::IDC_SPEICHER_BUTTON)
      .ExpectDialog(BedarfsVolstromMainDlg::IDD)
      .Do([](CWnd& dlg) {
        CString title;
        dlg.GetWindowText(title);
        EXPECT_EQ(title, L"Speichervolumenermittlung nach");
        EXPECT_EQ(static_cast<CTabCtrl*>(dlg.GetDlgItem(BedarfsVolstromMainDlg::IDC_TAB))->GetItemCount(), 1);
      })
      .Press(IDCANCEL)
      .Press(IDCANCEL);
  EXPECT_EQ(h.showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

}  // namespace
