// The in-line gas components: pressure regulator, valves, thermal shut-off device, gate valve,
// apparatus, elbow and transition. Losses are worked out by hand with each case; flows come from
// the peak load over the calorific value (8.819 kWh/m³ under TRGI 2018, 8.6 under TRGI 2008).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include <afx/path.h>
#include <corebase/InstallRoot.h>
#include <netframework/ModuleImages.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "ShellOutput.h"
#include "GasPartsFixture.h"
#include "netmodel/vxGasArmaturen.h"

namespace {

// Sizes from DN 15 to DN 600, the inside diameter equal to the DN.
HouseSteelTable WideTable() {
  return HouseSteelTable({{15, 15.0},
                          {20, 20.0},
                          {25, 25.0},
                          {32, 32.0},
                          {40, 40.0},
                          {50, 50.0},
                          {65, 65.0},
                          {80, 80.0},
                          {100, 100.0},
                          {500, 500.0},
                          {600, 600.0}});
}

int ReportsTitled(const wchar_t* title) {
  int n = 0;
  vxReportUtil* reports = GetGasNetContainer() ? GetGasNetContainer()->getReports() : nullptr;
  for (INT_PTR i = 0; reports && i < reports->GetSize(); ++i)
    if (reports->GetAt(i)->title == ModuleTranslate(title)) ++n;
  return n;
}

std::string Fixed2(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

void Join(vxNetBauteil& a, int ia, vxNetBauteil& b, int ib) {
  a.getAnschlussAt(ia)->connected = &b;
  b.getAnschlussAt(ib)->connected = &a;
}

}  // namespace

class GasInlineParts : public GasHouseParts {
 protected:
  void TearDown() override {
    vxInstall::SetInstallRoot(L"");
    GasHouseParts::TearDown();
  }
  HouseSteelTable wide = WideTable();
  GasBalancingStateScope balancing;
};

// ---- the tables

TEST_F(GasInlineParts, ValveTablesChooseTheirEntry) {
  const struct {
    GasValveTable table;
    bool corner;
    int sectionDn, entry, dn;
    const char* why;
  } cases[] = {
      {&vxGasHahn::getTableEntry, false, 20, 6, 20, "straight valve, DN 20: entry 6 (Vref 10)"},
      {&vxGasHahn::getTableEntry, true, 65, 10, 50, "corner valve, DN 65: beyond the corner form, its last entry"},
      {&vxGasHahn::getTableEntry, false, 0, 3, 10, "DN 0 would take entry 0: entry 3"},
      {&vxGasHahn::getTableEntry, false, 600, 18, 300, "beyond the straight form: its last entry, DN 300"},
      {&vxGasHahn::getTableEntry, false, 18, 6, 20, "between sizes: the next larger DN"},
      {&vxGasTAE::getTableEntry, false, 80, 12, 80, "TAE DN 80: entry 12"},
      {&vxGasTAE::getTableEntry, true, 65, 10, 50, "TAE corner DN 65: the last corner entry"},
      {&vxGasSchieber::getTableEntry, false, 500, 22, 500, "gate valve DN 500: entry 22"},
      {&vxGasSchieber::getTableEntry, false, 600, 22, 500, "gate valve DN 600: the last entry"},
  };
  for (const auto& c : cases) {
    const int entry = ChooseValveEntry(c.table, c.sectionDn, c.corner);
    EXPECT_EQ(entry, c.entry) << c.why;
    EXPECT_EQ(GetValveTableDn(c.table, entry, c.corner), c.dn) << c.why;
  }
  // Reference flows: straight valve entry 6 (10 m³/h, 100 Pa), TAE entry 12 (51 m³/h, 20 Pa),
  // gate valve entry 13 (511 m³/h, 100 Pa); the end marker after the last entry.
  EXPECT_DOUBLE_EQ(vxGasHahn::getTableEntry(6, false).vref, 10.0);
  EXPECT_DOUBLE_EQ(vxGasTAE::getTableEntry(12, false).dpref, 20.0);
  EXPECT_DOUBLE_EQ(vxGasTAE::getTableEntry(10, false).dpref, 100.0);
  EXPECT_DOUBLE_EQ(vxGasSchieber::getTableEntry(13).vref, 511.0);
  EXPECT_TRUE(vxGasHahn::getTableEntry(19, false).isEnd());
  EXPECT_TRUE(vxGasHahn::getTableEntry(11, true).isEnd());
  EXPECT_TRUE(vxGasSchieber::getTableEntry(-1).isEnd());
  // By DN: the entry with it, else the last of the form.
  EXPECT_EQ(vxGasHahn::findTableIndex(25, false), 7);
  EXPECT_EQ(vxGasHahn::findTableIndex(50, false), 10);
  EXPECT_EQ(vxGasHahn::findTableIndex(65, true), 10);
  EXPECT_EQ(vxGasSchieber::findTableIndex(700), 22);
  // The gas socket's entry of the TAE: 2.2 m³/h at 100 Pa, DN 12 under TRGI 2018, else 15.
  EXPECT_EQ(vxGasTAE::getSocketEntry().dn, 12);
  use(kGasTrgi2008);
  EXPECT_EQ(vxGasTAE::getSocketEntry().dn, 15);
  EXPECT_DOUBLE_EQ(vxGasTAE::getSocketEntry().vref, 2.2);
  // (V / Vref)² × Δpref × d, nothing for Vref 0.
  EXPECT_DOUBLE_EQ(GetFlowCoefficientLoss(5.0, {10.0, 100.0, 20}, 0.64), 16.0);
  EXPECT_DOUBLE_EQ(GetFlowCoefficientLoss(5.0, {0.0, 100.0, 6}, 0.64), 0.0);
}

// ---- the valves in their sections

TEST_F(GasInlineParts, ValveLossesByTableAndZeta) {
  const struct {
    int which;  // 0 valve, 1 TAE, 2 gate valve
    int procedure;
    double flow;  // m³/h
    int dn, fixed;
    double tecZeta;
    int entry;
    double apparatus, valve;
    bool zetaLoss;
    const char* why;
  } cases[] = {
      // (5 / 10)² × 100 × 0.64 = 16 Pa.
      {0, kGasTrgi2018, 5.0, 20, 0, 0.0, 6, 0.0, 16.0, false, "straight valve DN 20 at 5 m³/h"},
      // The fixed entry's loss is the apparatus part: entry 7 (16 m³/h), (5 / 16)² × 64 = 6.25 Pa.
      {0, kGasTrgi2018, 5.0, 20, 7, 0.0, 7, 6.25, 0.0, false, "fixed entry 7 on DN 20"},
      // The table loss and the zeta loss side by side.
      {0, kGasTrgi2018, 5.0, 20, 0, 2.0, 6, 0.0, 16.0, true, "technical-data zeta 2 beside the table"},
      // (25.5 / 51)² × 20 × 0.64 = 3.2 Pa.
      {1, kGasTrgi2018, 25.5, 80, 0, 0.0, 12, 0.0, 3.2, false, "straight TAE DN 80 at 25.5 m³/h"},
      {1, kGasTrgi2018, 25.5, 80, 0, 1.0, 12, 0.0, 0.0, true, "TAE with a zeta: the zeta loss alone"},
      // (255.5 / 511)² × 100 × 0.64 = 16 Pa.
      {2, kGasTrgi2018, 255.5, 100, 0, 0.0, 13, 0.0, 16.0, false, "gate valve DN 100 at 255.5 m³/h"},
      {2, kGasTrgi2018, 255.5, 100, 0, 0.5, 13, 0.0, 16.0, true, "gate valve, zeta and automatic entry"},
      {2, kGasTrgi2018, 255.5, 100, 13, 0.5, 13, 0.0, 0.0, true, "gate valve, fixed entry: the zeta loss alone"},
      // TRGI 2008: the relative density is 0.64 as well; 5 m³/h = 43 kW / 8.6.
      {0, kGasTrgi2008, 5.0, 20, 0, 0.0, 6, 0.0, 16.0, false, "TRGI 2008 straight valve"},
  };
  for (const auto& c : cases) {
    use(c.procedure);
    std::unique_ptr<vxGasTabellenArmatur> valve;
    if (c.which == 0) valve = HousePart<vxGasHahn>(2);
    if (c.which == 1) valve = HousePart<vxGasTAE>(2);
    if (c.which == 2) valve = HousePart<vxGasSchieber>(2);
    ASSERT_TRUE(valve->setTecZeta(c.tecZeta));
    valve->setFixedEntry(c.fixed);
    vxGasTeilstrecke s;
    const double hs = c.procedure == kGasTrgi2018 ? 8.819 : 8.6;
    auto pipe = sectionOn(wide, s, *valve, c.flow * hs, c.dn);
    ASSERT_EQ(s.calculate(), 99) << c.why;
    const GasPressureLossResult& r = valve->lossResult();
    EXPECT_EQ(valve->getChosenEntry(), c.entry) << c.why;
    EXPECT_NEAR(r.apparatus, c.apparatus, 1e-6) << c.why;
    EXPECT_NEAR(r.valve, c.valve, 1e-6) << c.why;
    // The zeta loss in the section's bore: zeta × the section's dynamic pressure.
    EXPECT_NEAR(r.singleResistance, c.zetaLoss ? c.tecZeta * s.getDynamicPressure() : 0.0, 1e-9) << c.why;
    EXPECT_DOUBLE_EQ(r.zeta, c.zetaLoss ? c.tecZeta : 0.0) << c.why;
    EXPECT_EQ(valve->getAnschlussAt(1)->nominalSize, GetValveTableDn(valve->table(), c.entry, false)) << c.why;
    EXPECT_TRUE(valve->pipesOnly()) << c.why;
    EXPECT_NEAR(s.getValveLoss(0) + s.getApparatusLoss(0), c.apparatus + c.valve, 1e-6) << c.why;
  }
  // While the balancing holds the entries, an unfixed valve keeps the entry it has.
  use(kGasTrgi2018);
  auto valve = HousePart<vxGasHahn>(2);
  vxGasTeilstrecke s;
  auto pipe = sectionOn(wide, s, *valve, 5.0 * 8.819, 20);
  ASSERT_EQ(s.calculate(), 99);
  ASSERT_TRUE(s.setDnOnComponents(50));
  {
    GasBalancingStateScope holding(1);
    ASSERT_EQ(s.calculate(), 99);
    EXPECT_EQ(valve->getChosenEntry(), 6);
  }
  ASSERT_EQ(s.calculate(), 99);
  EXPECT_EQ(valve->getChosenEntry(), 10);
  EXPECT_EQ(HousePart<vxGasHahn>(2)->calculate(), -1);
}

TEST_F(GasInlineParts, OevgwValvesTakeTheirZetaOnly) {
  use(kGasOevgw);
  for (bool gate : {false, true}) {
    std::unique_ptr<vxGasTabellenArmatur> valve;
    if (gate)
      valve = HousePart<vxGasSchieber>(2);
    else
      valve = HousePart<vxGasHahn>(2);
    vxGasTeilstrecke s;
    auto pipe = sectionOn(wide, s, *valve, 50.0, 25);
    ASSERT_EQ(s.calculate(), 99);
    const GasPressureLossResult& r = valve->lossResult();
    EXPECT_GT(r.zeta, 0.0) << gate;
    EXPECT_DOUBLE_EQ(r.apparatus, 0.0) << gate;
    EXPECT_DOUBLE_EQ(r.valve, 0.0) << gate;
    EXPECT_GT(r.singleResistance, 0.0) << gate;
    if (gate) {
      // The gate valve's 0.5 in the section's own bore: 0.5 × its dynamic pressure.
      EXPECT_DOUBLE_EQ(r.zeta, 0.5);
      EXPECT_NEAR(r.singleResistance, 0.5 * s.getDynamicPressure(), 1e-9);
    }
  }
}

// In front of a meter the valve is the meter valve: the meter's connection DN; a small meter's
// valve loss is part of the meter's.
TEST_F(GasInlineParts, MeterValvesInFrontOfMeters) {
  const struct {
    int which;  // 0 valve, 1 TAE alone, 2 combined TAE
    int meterSize;
    bool meterValve;
    int dn, entry;
    bool lossKept;
    const char* why;
  } cases[] = {
      {0, 7, true, 50, 10, true, "valve before a G25: DN 50, entry 10, its own loss stays (Qn 25 above 16)"},
      {0, 3, true, 25, 7, false, "valve before a G4: DN 25, entry 7, no loss of its own"},
      {1, 3, false, 20, 6, true, "a TAE alone never becomes a meter valve"},
      {2, 3, true, 25, 7, true, "combined TAE before a G4: DN 25, entry 7"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<vxGasTabellenArmatur> valve;
    if (c.which == 0) valve = HousePart<vxGasHahn>(2);
    if (c.which > 0) {
      auto tae = HousePart<vxGasTAE>(2);
      tae->setCombined(c.which == 2);
      valve = std::move(tae);
    }
    auto meter = HousePart<vxGasZaehler>(2);
    meter->setFixedSize(c.meterSize);
    Join(*valve, 1, *meter, 0);
    vxGasTeilstrecke s;
    auto pipe = sectionOn(wide, s, *valve, 5.0 * 8.819, 20);
    meter->setPipeTable(&wide.table);
    s.addBauteil(meter.get(), true);
    houseLoads(s, kGasTrgi2018);
    s.setPeakLoad(5.0 * 8.819);
    // The meter is calculated after the valve: the second pass sees its size.
    ASSERT_EQ(s.calculate(), 99) << c.why;
    ASSERT_EQ(s.calculate(), 99) << c.why;
    EXPECT_EQ(meter->getChosenSize(), c.meterSize) << c.why;
    EXPECT_EQ(valve->isMeterValve(), c.meterValve) << c.why;
    EXPECT_EQ(valve->getDn(), c.dn) << c.why;
    EXPECT_EQ(valve->getChosenEntry(), c.entry) << c.why;
    const GasValveEntry entry = valve->table()(c.entry, false);
    const double loss = (5.0 / entry.vref) * (5.0 / entry.vref) * entry.dpref * 0.64;
    EXPECT_NEAR(valve->lossResult().getTotal(0), c.lossKept ? loss : 0.0, 1e-6) << c.why;
    if (auto* tae = dynamic_cast<vxGasTAE*>(valve.get()); tae && c.which == 2) {
      EXPECT_EQ(tae->getValveChoice(), 0);
    }
  }
  // The bill text of a meter valve and of a plain valve.
  auto meter = HousePart<vxGasZaehler>(2);
  meter->setFixedSize(3);
  auto valve = HousePart<vxGasHahn>(2);
  valve->setCorner(true);
  valve->setName(L"Hahn");
  Join(*valve, 1, *meter, 0);
  vxGasTeilstrecke s;
  auto pipe = sectionOn(wide, s, *valve, 5.0 * 8.819, 20);
  meter->setPipeTable(&wide.table);
  s.addBauteil(meter.get(), true);
  ASSERT_EQ(s.calculate(), 99);
  ASSERT_EQ(s.calculate(), 99);
  EXPECT_EQ(std::string(CStringA(valve->getStuecklistenText()).GetString()),
            "Gaszählerhahn für Einstutzenzähler\nG 4.0 m³/h, DN 25\nEckform\nBetriebsdruck 0.00 mbar\n1IG - 1IG");
  auto plain = HousePart<vxGasSchieber>(2);
  plain->setName(L"Schieber");
  vxGasTeilstrecke s2;
  auto pipe2 = sectionOn(wide, s2, *plain, 50.0, 80);
  ASSERT_EQ(s2.calculate(), 99);
  EXPECT_EQ(std::string(CStringA(plain->getStuecklistenText()).GetString()),
            "Schieber\nDN 80\nBetriebsdruck 0.00 mbar\nFlansch_DIN_PN16!80 - Flansch_DIN_PN16!80");
}

TEST_F(GasInlineParts, ValveTechnicalDataLabelsAndKeys) {
  auto valve = HousePart<vxGasHahn>(2);
  valve->setBauteilTecData(TecRecord(L"", {{L"#ZTA", L"1.5"}, {L"#ECK", L"1"}, {L"#FED", L"1"}}));
  EXPECT_DOUBLE_EQ(valve->getTecZeta(), 1.5);
  EXPECT_TRUE(valve->isCorner());
  EXPECT_TRUE(valve->hasSpringValve());
  // Letters for a number and a negative zeta keep the default.
  valve->setBauteilTecData(TecRecord(L"", {{L"#ZTA", L"1,5x"}, {L"#ECK", L"eins"}}));
  EXPECT_DOUBLE_EQ(valve->getTecZeta(), 0.0);
  EXPECT_FALSE(valve->isCorner());
  valve->setBauteilTecData(TecRecord(L"", {{L"#ZTA", L"-2"}}));
  EXPECT_DOUBLE_EQ(valve->getTecZeta(), 0.0);
  EXPECT_FALSE(valve->setTecZeta(std::numeric_limits<double>::infinity()));
  valve->setBauteilTecData(TecRecord(L"HAE", {}));
  EXPECT_TRUE(valve->isHouseEntry());
  // An entry outside the form is no fixed entry.
  valve->setFixedEntry(19);
  EXPECT_EQ(valve->getFixedEntry(), 0);
  valve->setCorner(true);
  valve->setFixedEntry(11);
  EXPECT_EQ(valve->getFixedEntry(), 0);
  valve->setFixedEntry(10);
  EXPECT_EQ(valve->getFixedEntry(), 10);

  // Label keys by procedure and the TAE's DN suffix.
  EXPECT_EQ(valve->getLabelElementKey(), L"VX_GS_VALVE_TRGI2018");
  EXPECT_EQ(HousePart<vxGasSchieber>(2)->getLabelElementKey(), L"VX_GS_VALVE_GATE_TRGI2018");
  auto tae = HousePart<vxGasTAE>(2);
  EXPECT_EQ(tae->getLabelElementKey(), L"VX_GS_THERMALSHUTOFF_TRGI2018");
  vxGasTeilstrecke s;
  auto pipe = sectionOn(wide, s, *tae, 25.5 * 8.819, 80);
  ASSERT_EQ(s.calculate(), 99);
  EXPECT_EQ(Label(*tae, L"VX_GS_ELEMENT_DN").getText(false), L"80 D");
  tae->setCorner(true);
  EXPECT_EQ(Label(*tae, L"VX_GS_ELEMENT_DN").getText(false), L"80 E");
  EXPECT_EQ(Label(*tae, L"DPG").getText(false), L"3");
  use(kGasTrgi2008);
  EXPECT_EQ(tae->getLabelElementKey(), L"VX_GS_THERMALSHUTOFF");
  ASSERT_EQ(vxGasTAE::getLabelInfos().GetSize(), 1);
  EXPECT_EQ(vxGasTAE::getLabelInfos().GetAt(0)->items.GetSize(), 6);
  EXPECT_EQ(vxGasHahn::getLabelInfos().GetAt(0)->items.GetSize(), 6);
  EXPECT_EQ(vxGasSchieber::getLabelInfos().GetAt(0)->items.GetSize(), 6);
  vxAttribute unknown;
  unknown.key = L"QNB";
  EXPECT_FALSE(tae->fillLabelAttribute(unknown));
}

// ---- the pressure regulator

TEST_F(GasInlineParts, RegulatorOutletPressure) {
  auto regulator = HousePart<vxGasDruckregler>(2);
  // None given: the procedure's nominal supply pressure.
  EXPECT_DOUBLE_EQ(regulator->getOutletPressure(1), 23.0);
  use(kGasTrf2012);
  EXPECT_DOUBLE_EQ(regulator->getOutletPressure(1), 50.0);
  use(kGasTrf1996);
  EXPECT_DOUBLE_EQ(regulator->getOutletPressure(0), 5000.0);
  const struct {
    double value;
    int unit, answer;
    double pa;
  } cases[] = {{20.0, 1, 0, 2000.0},   {21.0, 3, 0, 2100.0},  {0.022, 2, 0, 2200.0},
               {1900.0, 0, 0, 1900.0}, {30.0, 4, 1, 1900.0},  {std::numeric_limits<double>::quiet_NaN(), 0, 1, 1900.0},
               {0.0, 0, 0, 5000.0},    {-100.0, 0, 0, 5000.0}};  // 0 and below: none given
  for (const auto& c : cases) {
    EXPECT_EQ(regulator->setOutletPressure(c.value, c.unit), c.answer) << c.value << " " << c.unit;
    EXPECT_NEAR(regulator->getOutletPressure(0), c.pa, 1e-9) << c.value << " " << c.unit;
  }
  // Technical data: #PBA, #DPM, #GSW; letters keep the defaults.
  use(kGasTrgi2018);
  regulator->setBauteilTecData(TecRecord(L"", {{L"#PBA", L"2100"}, {L"#DPM", L"800"}, {L"#GSW", L"1"}}));
  EXPECT_DOUBLE_EQ(regulator->getOutletPressure(1), 21.0);
  EXPECT_DOUBLE_EQ(regulator->getMinPressureDifference(1), 8.0);
  EXPECT_EQ(regulator->getSubtype(), vxGasDruckregler::kWithMonitor);
  EXPECT_EQ(regulator->getLabelElementKey(), L"VX_GS_PRESSURE_CONTROLLER_GS_TRGI2018");
  regulator->setBauteilTecData(TecRecord(L"", {{L"#PBA", L"x"}, {L"#GSW", L"0"}}));
  EXPECT_DOUBLE_EQ(regulator->getOutletPressure(1), 23.0);
  EXPECT_DOUBLE_EQ(regulator->getMinPressureDifference(0), 1000.0);
  EXPECT_EQ(regulator->getSubtype(), vxGasDruckregler::kPlain);
  EXPECT_EQ(regulator->getLabelElementKey(), L"VX_GS_PRESSURE_CONTROLLER_TRGI2018");
  // Labels: the outlet pressure's caption is emptied under TRGI 2018; a plain regulator's monitor
  // values read 0.
  vxAttribute p = Label(*regulator, L"VX_GS_PRESSURE_CONTROLER");
  EXPECT_TRUE(p.caption.IsEmpty());
  EXPECT_EQ(p.getText(false), L"2300");
  for (const wchar_t* key : {L"VX_GS_EXCESSFLOWVALVE_NOMINAL_FLOWRATE", L"VX_GS_EXCESSFLOWVALVE_CLOSING_COEFFICIENT",
                             L"VX_GS_EXCESSFLOWVALVE_CLOSING_FLOWRATE"})
    EXPECT_DOUBLE_EQ(Label(*regulator, key).dblValue, 0.0) << CStringA(key).GetString();
  use(kGasTrgi2008);
  EXPECT_EQ(Label(*regulator, L"VX_GS_PRESSURE_CONTROLER").caption, L"Vorgabe");
  ASSERT_EQ(vxGasDruckregler::getLabelInfos().GetSize(), 2);
  EXPECT_EQ(vxGasDruckregler::getLabelInfos().GetAt(0)->items.GetSize(), 4);
  EXPECT_EQ(vxGasDruckregler::getLabelInfos().GetAt(1)->items.GetSize(), 7);
  EXPECT_EQ(regulator->calculate(), -1);
}

// With a flow monitor on one consumer of 3 m³/h under TRGI 2008: 3 / 0.8 = 3.75 m³/h gives Vn 4,
// type M, f 1.8, closing flow 7.2 m³/h.
TEST_F(GasInlineParts, RegulatorWithFlowMonitor) {
  use(kGasTrgi2008);
  auto regulator = HousePart<vxGasDruckregler>(2);
  regulator->setFlowMonitor(true);
  regulator->setName(L"Regler");
  vxGasTeilstrecke s;
  auto pipe = section(s, *regulator, 25.8, 20);
  s.setPipeKind(4);
  s.clearLoads();
  s.addConsumerLoad(25.8, false);  // 25.8 kW / 8.6 = 3 m³/h
  ASSERT_EQ(s.getConsumerCount(), 1);
  ASSERT_NEAR(s.getLoadSum(3), 3.0, 1e-12);
  s.setStartPressure(2300.0);
  ASSERT_EQ(s.calculate(), 99);
  EXPECT_EQ(regulator->getMonitorIndex(), 2);
  EXPECT_DOUBLE_EQ(regulator->getNominalFlow(), 4.0);
  EXPECT_EQ(regulator->getMonitorType(), 2);
  EXPECT_DOUBLE_EQ(regulator->getClosingFactor(), 1.8);
  EXPECT_NEAR(regulator->getClosingFlow(), 7.2, 1e-12);
  EXPECT_NEAR(Label(*regulator, L"VX_GS_EXCESSFLOWVALVE_CLOSING_FLOWRATE").dblValue, 7.2, 1e-12);
  EXPECT_EQ(regulator->getUsedDn(), 20);
  EXPECT_EQ(regulator->getAnschlussAt(1)->nominalSize, 20);
  EXPECT_EQ(regulator->getLabelElementKey(), L"VX_GS_PRESSURE_CONTROLLER_GS");
  // Description: the inlet and the outlet pressure in mbar.
  const CString text = regulator->getDescription();
  EXPECT_EQ(std::string(CStringA(text.Left(text.Find(L"mbar") + 4)).GetString()),
            "Regler\nBetriebsdruck " + Fixed2(s.getOperatingPressure(1)) + "/ 23.00 mbar");
  // Under TRF 2012 type K and f 1.45.
  use(kGasTrf2012);
  ASSERT_EQ(regulator->calculate(), 99);
  EXPECT_EQ(regulator->getMonitorType(), 1);
  EXPECT_DOUBLE_EQ(regulator->getClosingFactor(), 1.45);
}

// A section that ends at a regulator hands each following section the outlet pressure as start
// pressure and no dynamic pressure change.
TEST_F(GasInlineParts, RegulatorStartsTheFollowingSections) {
  settings().kinDruck = 1;
  auto pipeA = HousePart<vxGasRohr>(2);
  auto regulator = HousePart<vxGasDruckregler>(2);
  ASSERT_EQ(regulator->setOutletPressure(22.0, 1), 0);
  vxGasTeilstrecke first, second, third;
  pipeA->setPipeTable(&steel.table);
  pipeA->setFixedLength(5.0);
  regulator->setPipeTable(&steel.table);
  first.addBauteil(pipeA.get(), true);
  first.addBauteil(regulator.get(), true);
  first.setPeakLoad(29.5);
  ASSERT_TRUE(first.setDnOnComponents(20));
  first.setStartPressure(5000.0);
  std::unique_ptr<vxGasRohr> pipes[2];
  vxGasTeilstrecke* next[2] = {&second, &third};
  for (int i = 0; i < 2; ++i) {
    pipes[i] = HousePart<vxGasRohr>(2);
    pipes[i]->setPipeTable(&steel.table);
    pipes[i]->setFixedLength(3.0);
    next[i]->addBauteil(pipes[i].get(), true);
    next[i]->setPeakLoad(10.0);
    ASSERT_TRUE(next[i]->setDnOnComponents(15));
    first.addFollowingSection(next[i]);
  }
  ASSERT_EQ(first.calculate(), 99);
  for (vxGasTeilstrecke* s : next) {
    EXPECT_DOUBLE_EQ(s->getStartPressure(), 2200.0);
    EXPECT_DOUBLE_EQ(s->getDynamicPressureChange(nullptr, 0), 0.0);
  }
}

// ---- the apparatus

TEST_F(GasInlineParts, ApparatusPointsAndZeta) {
  const struct {
    int procedure;
    double flow, gasFlow, gasLoss, airFlow, airLoss, loss;
    const char* why;
  } cases[] = {
      // (5 / 10)² × 100 = 25 Pa.
      {kGasTrgi2018, 5.0, 10.0, 100.0, 0.0, 0.0, 25.0, "a gas point only"},
      // (10 / 10)² × 0.64 × 100 = 64 Pa.
      {kGasTrgi2008, 10.0, 0.0, 0.0, 10.0, 100.0, 64.0, "an air point only under TRGI 2008"},
      {kGasTrgi2018, 5.0, 10.0, 100.0, 10.0, 100.0, 25.0 + 16.0, "both points"},
      {kGasTrgi2018, 5.0, 0.0, 100.0, 10.0, 0.0, 0.0, "points of flow or loss 0 count nothing"},
  };
  for (const auto& c : cases) {
    use(c.procedure);
    auto apparatus = HousePart<vxGasApparat>(2);
    ASSERT_TRUE(apparatus->setGasPoint(c.gasFlow, c.gasLoss));
    ASSERT_TRUE(apparatus->setAirPoint(c.airFlow, c.airLoss));
    vxGasTeilstrecke s;
    auto pipe = sectionOn(wide, s, *apparatus, c.flow * (c.procedure == kGasTrgi2018 ? 8.819 : 8.6), 32);
    apparatus->setGivenDn(0);
    ASSERT_EQ(s.calculate(), 99) << c.why;
    EXPECT_NEAR(apparatus->lossResult().apparatus, c.loss, 1e-6) << c.why;
    EXPECT_DOUBLE_EQ(apparatus->lossResult().singleResistance, 0.0) << c.why;
    // Given DN 0: the section's DN 32.
    EXPECT_EQ(apparatus->getUsedDn(), 32) << c.why;
    EXPECT_EQ(apparatus->getAnschlussAt(0)->nominalSize, 32) << c.why;
  }
  auto apparatus = HousePart<vxGasApparat>(2);
  apparatus->setBauteilTecData(TecRecord(L"", {{L"#ZTA", L"2.5"}}));
  EXPECT_DOUBLE_EQ(apparatus->getZeta(), 2.5);
  EXPECT_FALSE(apparatus->setGasPoint(-1.0, 100.0));
  EXPECT_FALSE(apparatus->setZeta(std::numeric_limits<double>::quiet_NaN()));
  vxGasTeilstrecke s;
  auto pipe = sectionOn(wide, s, *apparatus, 5.0 * 8.819, 25);
  apparatus->setGivenDn(40);
  ASSERT_EQ(s.calculate(), 99);
  EXPECT_NEAR(apparatus->lossResult().singleResistance, 2.5 * s.getDynamicPressure(), 1e-9);
  EXPECT_EQ(apparatus->getUsedDn(), 40);
  EXPECT_EQ(apparatus->getLabelElementKey(), L"VX_GS_APPARATUS_TRGI2018");
  EXPECT_EQ(Label(*apparatus, L"ZTA").getText(false), L"2.5");
}

// ---- elbow and transition

TEST_F(GasInlineParts, ElbowZetaFromUserAndTechnicalData) {
  auto elbow = HousePart<vxGasRichtungsaenderung>(2);
  elbow->setBauteilTecData(TecRecord(L"", {{L"#ZTA", L"0.5"}, {L"#WIN", L"45"}}));
  EXPECT_DOUBLE_EQ(elbow->getTecZeta(), 0.5);
  EXPECT_EQ(elbow->getTecAngle(), 45);
  EXPECT_DOUBLE_EQ(elbow->getAngle(), 90.0);  // the framework's answer
  EXPECT_DOUBLE_EQ(elbow->getDrawnLength(), 0.0);
  ASSERT_TRUE(elbow->setUserZeta(0.3));
  EXPECT_DOUBLE_EQ(elbow->getZeta(), 0.3);
  vxGasTeilstrecke s;
  auto pipe = section(s, *elbow, 29.5, 20);
  ASSERT_EQ(s.calculate(), 99);
  EXPECT_NEAR(elbow->lossResult().singleResistance, 0.3 * s.getDynamicPressure(), 1e-12);
  EXPECT_DOUBLE_EQ(Label(*elbow, L"VX_GS_ZETA").dblValue, 0.3);
  // The technical data's value given again means "take the data".
  ASSERT_TRUE(elbow->setUserZeta(0.5));
  EXPECT_DOUBLE_EQ(elbow->getUserZeta(), -1.0);
  EXPECT_FALSE(elbow->setUserZeta(-0.1));
  EXPECT_FALSE(elbow->setUserZeta(std::numeric_limits<double>::infinity()));
  EXPECT_DOUBLE_EQ(elbow->getUserZeta(), -1.0);
  ASSERT_EQ(s.calculate(), 99);
  EXPECT_NEAR(elbow->lossResult().singleResistance, 0.5 * s.getDynamicPressure(), 1e-12);
  // The section's DN and diameters on the connections; no short code but "NUM".
  EXPECT_EQ(elbow->getAnschlussAt(0)->nominalSize, 20);
  EXPECT_DOUBLE_EQ(elbow->getAnschlussAt(1)->size2, 0.0216);
  EXPECT_TRUE(elbow->getAnschlussAt(1)->text.IsEmpty());
  vxAttribute dn;
  dn.key = L"DN";
  EXPECT_FALSE(elbow->fillLabelAttribute(dn));
  EXPECT_EQ(elbow->getLabelElementKey(), L"VX_GS_FITTING_ELBOW_TRGI2018");
}

// Under ÖVGW the bend's zeta is scaled by the spacing factor of a neighbouring run shorter than 30
// diameters, f = 0.000841 c² − 0.0139 c + 0.66: 0.2 m in 21.6 mm is c = 9.2593, f = 0.603398; 0.5 m
// is c = 23.1481, f = 0.788879; runs of 10 m (463 diameters) leave it.
TEST_F(GasInlineParts, OevgwElbowSpacingFactor) {
  use(kGasOevgw);
  const struct {
    double before, after, factor;
    const char* why;
  } cases[] = {
      {10.0, 10.0, 1.0, "both runs longer than 30 d"},
      {10.0, 0.2, 0.603398, "one run of 9.26 d after it"},
      {0.2, 10.0, 0.603398, "one run of 9.26 d before it"},
      {0.2, 0.5, 0.788879, "both short: the larger factor"},
  };
  for (const auto& c : cases) {
    auto elbow = HousePart<vxGasRichtungsaenderung>(2);
    auto before = HousePart<vxGasRohr>(2), after = HousePart<vxGasRohr>(2);
    before->setFixedLength(c.before);
    after->setFixedLength(c.after);
    Join(*before, 1, *elbow, 0);
    Join(*elbow, 1, *after, 0);
    vxGasTeilstrecke s;
    auto pipe = section(s, *elbow, 29.5, 20);
    ASSERT_EQ(s.calculate(), 99);
    // The bend's own coefficient without neighbours, which the factor scales.
    const double plain = GetBendZeta(s.getInnerDiameter(), 20, 0, s.getLambda(), 90.0);
    ASSERT_GT(plain, 0.0);
    EXPECT_NEAR(elbow->lossResult().zeta, plain * c.factor, plain * 1e-5) << c.why;
  }
}

TEST_F(GasInlineParts, FittingsJoinedToOtherComponentsAreReported) {
  const wchar_t* elbowTitle = L"Unzulässige Bauteilanordnung Richtungsänderung";
  const wchar_t* transitionTitle = L"Unzulässige Bauteilanordnung Übergang";
  // An elbow with one side open: no report; joined to a valve: one.
  auto elbow = HousePart<vxGasRichtungsaenderung>(2);
  vxGasTeilstrecke s;
  auto pipe = section(s, *elbow, 29.5, 20);
  Join(*elbow, 1, *pipe, 0);
  ASSERT_EQ(s.calculate(), 99);
  EXPECT_EQ(ReportsTitled(elbowTitle), 0);
  auto valve = HousePart<vxGasHahn>(2);
  Join(*valve, 1, *elbow, 0);
  ASSERT_EQ(elbow->calculate(), 99);
  EXPECT_EQ(ReportsTitled(elbowTitle), 1);
  // A transition with one side open is reported; the pipe's side takes the pipe's dimension.
  auto transition = HousePart<vxGasUebergang>(2);
  vxGasTeilstrecke t;
  auto tp = section(t, *transition, 29.5, 20);
  Join(*transition, 1, *tp, 0);
  tp->getAnschlussAt(0)->nominalSize = 20;
  tp->getAnschlussAt(0)->size1 = 0.0266;
  ASSERT_EQ(t.calculate(), 99);
  EXPECT_EQ(ReportsTitled(transitionTitle), 1);
  EXPECT_EQ(transition->getAnschlussAt(1)->nominalSize, 20);
  EXPECT_DOUBLE_EQ(transition->getAnschlussAt(1)->size1, 0.0266);
}

// A transition from DN 25 to DN 20 under TRGI: the larger of the two sections' dynamic pressures;
// #DPA 50 with zeta 0 gives 50 Pa.
TEST_F(GasInlineParts, TransitionLosses) {
  auto transition = HousePart<vxGasUebergang>(2);
  transition->setBauteilTecData(TecRecord(L"", {{L"#ZTA", L"0.4"}, {L"#DPA", L"abc"}}));
  EXPECT_DOUBLE_EQ(transition->getTecZeta(), 0.4);
  EXPECT_DOUBLE_EQ(transition->getGivenLoss(), 0.0);
  vxGasTeilstrecke big, small;
  auto bigPipe = sectionOn(wide, big, *transition, 29.5, 25);
  auto smallPipe = HousePart<vxGasRohr>(2);
  smallPipe->setPipeTable(&wide.table);
  smallPipe->setFixedLength(2.0);
  small.addBauteil(smallPipe.get(), true);
  small.setPeakLoad(29.5);
  ASSERT_TRUE(small.setDnOnComponents(20));
  Join(*transition, 1, *smallPipe, 0);
  ASSERT_EQ(small.calculate(), 99);
  ASSERT_EQ(big.calculate(), 99);
  // The same flow in 20 mm and 25 mm: the dynamic pressure goes with d⁻⁴, (25 / 20)⁴ = 2.4414.
  ASSERT_NEAR(small.getDynamicPressure() / big.getDynamicPressure(), 2.44140625, 1e-9);
  EXPECT_NEAR(transition->lossResult().singleResistance, 0.4 * small.getDynamicPressure(), 1e-12);
  transition->setBauteilTecData(TecRecord(L"", {{L"#ZTA", L"0"}, {L"#DPA", L"50"}}));
  ASSERT_EQ(transition->calculate(), 99);
  EXPECT_DOUBLE_EQ(transition->lossResult().getTotal(0), 50.0);
  EXPECT_EQ(transition->getLabelElementKey(), L"VX_GS_TRANSITION_TRGI2018");
  EXPECT_EQ(Label(*transition, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL").getText(false), L"50");
  EXPECT_EQ(vxGasUebergang::getLabelInfos().GetAt(0)->items.GetSize(), 5);
}

// ---- the ".vol" files of the elbows

TEST_F(GasInlineParts, ElbowReloadsTheProcedureVolFile) {
  const int procedures[] = {kGasTrgi2008, kGasTrf1996, kGasFrei, kGasOevgw, kGasTrf2012, kGasTrgi2018};
  const char* names[] = {"TRGI_2008", "TRF", "Verf_Frei", "ÖVGW", "TRF_2012", "TRGI_2018"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(CStringA(vxGasRichtungsaenderung::getVolFileName(i)), CStringA(names[i]));
  EXPECT_TRUE(vxGasRichtungsaenderung::getVolFileName(6).IsEmpty());

  vxBauteilTecData bend = TecRecord(L"", {{L"#ZTA", L"0.9"}, {L"#WIN", L"30"}});
  bend.m_texts[5] = L"Bogen 90°";
  // The shipped files hold the 90° bend under every procedure.
  for (int p : procedures) {
    use(p);
    vxGasRichtungsaenderung elbow;
    elbow.setBauteilTecData(bend);
    EXPECT_TRUE(elbow.reloadVolData()) << p;
    EXPECT_DOUBLE_EQ(elbow.getTecZeta(), 0.6) << p;
    EXPECT_EQ(elbow.getTecAngle(), 90) << p;
  }
  // Files of one's own in another installation root: each procedure reads its own file, the
  // name "ÖVGW.vol" stored as UTF-8.
  const std::filesystem::path root = tempFile("root");
  const std::filesystem::path folder = root / "Support" / "gaspipe";
  std::filesystem::create_directories(folder);
  for (int i = 0; i < 6; ++i) {
    std::ofstream out(folder / (std::string(names[i]) + ".vol"), std::ios::binary);
    // "Bogen 90°" in the files' code page (° is 0xB0).
    out << "#NUM 1\r\n#BEZ Bogen 90\xb0\r\n#ZTA 0." << (i + 1) << "\r\n#WIN " << (10 + i) << "\r\n#END\r\n";
  }
  vxInstall::SetInstallRoot(AfxWindowsPath(root.string()));
  ASSERT_EQ(GetModuleImageFolder().Right(9), L"\\gaspipe\\");
  for (int i = 0; i < 6; ++i) {
    use(procedures[i]);
    vxGasRichtungsaenderung elbow;
    elbow.setBauteilTecData(bend);
    EXPECT_TRUE(elbow.reloadVolData()) << names[i];
    EXPECT_DOUBLE_EQ(elbow.getTecZeta(), 0.1 * (i + 1)) << names[i];
    EXPECT_EQ(elbow.getTecAngle(), 10 + i) << names[i];
  }
  // A record that is missing, and a file that is missing, leave the values as they were.
  use(kGasTrgi2018);
  vxGasRichtungsaenderung other;
  vxBauteilTecData unknown = bend;
  unknown.m_texts[5] = L"Bogen 15°";
  other.setBauteilTecData(unknown);
  EXPECT_FALSE(other.reloadVolData());
  EXPECT_DOUBLE_EQ(other.getTecZeta(), 0.9);
  EXPECT_EQ(other.getTecAngle(), 30);
  std::filesystem::remove(folder / "TRGI_2018.vol");
  vxGasRichtungsaenderung elbow;
  elbow.setBauteilTecData(bend);
  EXPECT_FALSE(elbow.reloadVolData());
  EXPECT_DOUBLE_EQ(elbow.getTecZeta(), 0.9);
  vxInstall::SetInstallRoot(L"");
}

// ---- records

TEST_F(GasInlineParts, RecordsSurviveTheDrawing) {
  const CString ids[] = {addLine(0.0),  addLine(10.0), addLine(20.0), addLine(30.0),
                         addLine(40.0), addLine(50.0), addLine(60.0)};
  vxFilerTypeArray kinds = HouseKinds();
  kinds.Add(Vexaro::ftMaterial);
  vxBauteilTecData bend = TecRecord(L"", {{L"#ZTA", L"0.5"}});
  bend.m_texts[5] = L"Bogen 90°";
  {
    auto regulator = HousePart<vxGasDruckregler>(2, ids[0]);
    regulator->setOutletPressure(21.5, 1);
    regulator->setGivenDn(32);
    regulator->setConnectionKind(4);
    ASSERT_TRUE(regulator->saveXData(kinds));
    auto valve = HousePart<vxGasHahn>(2, ids[1]);
    valve->setCorner(true);
    valve->setFixedEntry(8);
    valve->setTecZeta(1.25);
    valve->setConnectionKind(1);
    valve->setArticle(L"NORMGAS", L"NG-KH-E15");
    ASSERT_TRUE(valve->saveXData(kinds));
    auto tae = HousePart<vxGasTAE>(2, ids[2]);
    tae->setCombined(true);
    tae->setFixedEntry(12);
    ASSERT_TRUE(tae->saveXData(kinds));
    auto gate = HousePart<vxGasSchieber>(2, ids[3]);
    gate->setFixedEntry(22);
    gate->setTecZeta(0.4);
    ASSERT_TRUE(gate->saveXData(kinds));
    auto apparatus = HousePart<vxGasApparat>(2, ids[4]);
    apparatus->setZeta(3.0);
    apparatus->setGasPoint(10.0, 100.0);
    apparatus->setAirPoint(12.0, 80.0);
    apparatus->setGivenDn(40);
    ASSERT_TRUE(apparatus->saveXData(kinds));
    auto elbow = HousePart<vxGasRichtungsaenderung>(2, ids[5]);
    elbow->setBauteilTecData(bend);
    elbow->setUserZeta(0.35);
    ASSERT_TRUE(elbow->saveXData(kinds));
    auto transition = HousePart<vxGasUebergang>(2, ids[6]);
    transition->setTecZeta(0.7);
    transition->setGivenLoss(40.0);
    transition->setConnectionKind(2);
    ASSERT_TRUE(transition->saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen("inline.dxf"));
  auto regulator = HousePart<vxGasDruckregler>(2, ids[0]);
  ASSERT_TRUE(regulator->loadXData(kinds));
  EXPECT_DOUBLE_EQ(regulator->getOutletPressure(0), 2150.0);
  EXPECT_EQ(regulator->getGivenDn(), 32);
  EXPECT_EQ(regulator->getConnectionKind(), 4);
  auto valve = HousePart<vxGasHahn>(2, ids[1]);
  ASSERT_TRUE(valve->loadXData(kinds));
  EXPECT_TRUE(valve->isCorner());
  EXPECT_EQ(valve->getFixedEntry(), 8);  // stored as its DN 32, read back by the corner form
  EXPECT_DOUBLE_EQ(valve->getTecZeta(), 1.25);
  EXPECT_EQ(valve->getConnectionKind(), 1);
  EXPECT_EQ(valve->getArticle(), L"NG-KH-E15");
  EXPECT_EQ(valve->getCatalogue(), L"NORMGAS");
  auto tae = HousePart<vxGasTAE>(2, ids[2]);
  ASSERT_TRUE(tae->loadXData(kinds));
  EXPECT_TRUE(tae->isCombined());
  EXPECT_EQ(tae->getFixedEntry(), 12);
  auto gate = HousePart<vxGasSchieber>(2, ids[3]);
  ASSERT_TRUE(gate->loadXData(kinds));
  EXPECT_EQ(gate->getFixedEntry(), 22);
  EXPECT_DOUBLE_EQ(gate->getTecZeta(), 0.4);
  auto apparatus = HousePart<vxGasApparat>(2, ids[4]);
  ASSERT_TRUE(apparatus->loadXData(kinds));
  EXPECT_DOUBLE_EQ(apparatus->getZeta(), 3.0);
  EXPECT_DOUBLE_EQ(apparatus->getGasFlow(), 10.0);
  EXPECT_DOUBLE_EQ(apparatus->getAirLoss(), 80.0);
  EXPECT_EQ(apparatus->getGivenDn(), 40);
  auto elbow = HousePart<vxGasRichtungsaenderung>(2, ids[5]);
  elbow->setBauteilTecData(bend);
  ASSERT_TRUE(elbow->loadXData(kinds));
  EXPECT_DOUBLE_EQ(elbow->getUserZeta(), 0.35);
  // An elbow that holds another data set takes the stored one's values from the procedure's
  // ".vol" file (TRGI_2018.vol: 0.6, 90°).
  auto other = HousePart<vxGasRichtungsaenderung>(2, ids[5]);
  other->setBauteilTecData(TecRecord(L"", {{L"#ZTA", L"0.2"}, {L"#WIN", L"30"}}));
  ASSERT_TRUE(other->loadXData(kinds));
  EXPECT_EQ(other->getTecName(), L"Bogen 90°");
  EXPECT_DOUBLE_EQ(other->getTecZeta(), 0.6);
  EXPECT_EQ(other->getTecAngle(), 90);
  EXPECT_DOUBLE_EQ(other->getUserZeta(), 0.35);
  auto transition = HousePart<vxGasUebergang>(2, ids[6]);
  ASSERT_TRUE(transition->loadXData(kinds));
  EXPECT_DOUBLE_EQ(transition->getTecZeta(), 0.7);
  EXPECT_DOUBLE_EQ(transition->getGivenLoss(), 40.0);
  EXPECT_EQ(transition->getConnectionKind(), 2);
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) GTEST_SKIP() << "no ezdxf";
  // The regulator's reals in order: outlet pressure (Pa), minimum pressure difference (Pa).
  EXPECT_EQ(ComponentRecordReals(tempFile("inline.dxf"), ids[0]), "[2150.0, 1000.0]\n");
}

// ---- the shipped technical data

TEST_F(GasInlineParts, ShippedTechnicalDataReachTheClasses) {
  std::unique_ptr<vxNetTecManager> files = LoadShippedGasTecData();
  ASSERT_NE(files, nullptr);
  const auto take = [&files](const wchar_t* key, vxNetBauteil& part) { return TakeShippedTecData(*files, key, part); };
  vxGasDruckregler plain, monitor;
  ASSERT_TRUE(take(L"#GAS.TEC:202", plain));
  EXPECT_FALSE(plain.hasFlowMonitor());
  EXPECT_DOUBLE_EQ(plain.getOutletPressure(1), 23.0);
  ASSERT_TRUE(take(L"#GAS.TEC:207", monitor));
  EXPECT_TRUE(monitor.hasFlowMonitor());
  vxGasTAE tae, meterTae;
  ASSERT_TRUE(take(L"#GAS.TEC:204", tae));
  EXPECT_FALSE(tae.isCombined());
  ASSERT_TRUE(take(L"#GAS.TEC:208", meterTae));
  EXPECT_TRUE(meterTae.isCombined());
  EXPECT_TRUE(meterTae.isCorner());
  vxGasHahn straight, corner;
  ASSERT_TRUE(take(L"#GAS.TEC:205", straight));
  EXPECT_FALSE(straight.isCorner());
  ASSERT_TRUE(take(L"#GAS.TEC:209", corner));
  EXPECT_TRUE(corner.isCorner());
  EXPECT_FALSE(straight.isHouseEntry());
  // The liquid-gas plant's house entry box: a valve in the pipe that counts as the main shut-off.
  vxGasHahn houseEntry;
  ASSERT_TRUE(take(L"#GAS.TEC:212", houseEntry));
  EXPECT_TRUE(houseEntry.isHouseEntry());
  EXPECT_FALSE(houseEntry.isCorner());
  vxGasSchieber gate;
  ASSERT_TRUE(take(L"#GAS.TEC:210", gate));
  vxGasApparat filter;
  ASSERT_TRUE(take(L"#GAS.TEC:211", filter));
  vxGasRichtungsaenderung bend90, bend45;
  ASSERT_TRUE(take(L"#GAS.TEC:401", bend90));
  EXPECT_DOUBLE_EQ(bend90.getTecZeta(), 0.6);
  ASSERT_TRUE(take(L"#GAS.TEC:406", bend45));
  EXPECT_EQ(bend45.getTecAngle(), 45);
  vxGasUebergang reducer;
  ASSERT_TRUE(take(L"#GAS.TEC:403", reducer));
  EXPECT_DOUBLE_EQ(reducer.getTecZeta(), 0.5);
}

// A consumer beside a thermal shut-off device: the device's form on the DN label and its loss as
// the valve loss, directly or across one pipe.
TEST_F(GasInlineParts, ConsumerBesideAThermalShutOffDevice) {
  for (bool acrossPipe : {false, true}) {
    auto consumer = HousePart<vxGasVerbraucher>(1);
    auto tae = HousePart<vxGasTAE>(2);
    tae->setCorner(true);
    auto link = HousePart<vxGasRohr>(2);
    if (acrossPipe) {
      Join(*consumer, 0, *link, 0);
      Join(*link, 1, *tae, 1);
    } else {
      Join(*consumer, 0, *tae, 1);
    }
    vxGasTeilstrecke s, t;
    auto pipe = section(s, *consumer, 29.5, 20);
    auto pipe2 = section(t, *tae, 29.5, 20);
    ASSERT_EQ(t.calculate(), 99);
    ASSERT_EQ(s.calculate(), 99);
    EXPECT_EQ(consumer->getTaeForm(), 1) << acrossPipe;
    EXPECT_EQ(Label(*consumer, L"VX_GS_ELEMENT_DN").getText(false), L"20 E") << acrossPipe;
    // The corner TAE on DN 20: corner entry 6 (4.2 m³/h), (29.5 / 8.819 / 4.2)² × 100 × 0.64.
    EXPECT_NEAR(consumer->getValvePressureLoss(), tae->lossResult().getTotal(0), 1e-12) << acrossPipe;
    EXPECT_NEAR(tae->lossResult().getTotal(0), std::pow(29.5 / 8.819 / 4.2, 2) * 64.0, 1e-6) << acrossPipe;
  }
}
