// The circulation reports of the sized house: summary, flow-path and section pressure losses, heat
// balance, pumps and balancing valves as report trees, their availability, and the printed PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../sizing/SizedDrawingFixture.h"
#include "CStringPrint.h"
#include "ModuleReportPrint.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "afx/ui/driver.h"
#include "corebase/DataTree.h"
#include "corebase/SubStr.h"
#include "corebase/Units.h"
#include "netcommon/UnitSettings.h"
#include "netframework/PrintThemes.h"
#include "netmodel/TwStrangventil.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/ModuleProfile.h"
#include "reports/CirculationReports.h"
#include "reports/ReportFrame.h"

namespace {

std::wstring W(const CString& s) { return s.GetString(); }

std::vector<const CDataTree*> Kids(const CDataTree& node, const wchar_t* name) {
  std::vector<const CDataTree*> out;
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (node.GetChild(i)->GetName() == name) out.push_back(node.GetChild(i));
  return out;
}

class CirculationReportsTest : public SizedDrawingFixture {
 protected:
  std::string fixtureDrawing() const override { return fixtureCopy(SizedDrawingFixture::fixtureDrawing()); }
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(net->getZirkAnlagen().GetSize(), 1);
    zirk = net->getZirkAnlagen()[0];
    savedDisinfection = GetModuleProfile().thermalDisinfection;
    savedState = settings().networkState;
  }
  void TearDown() override {
    GetModuleProfile().thermalDisinfection = savedDisinfection;
    SetZirkDesinfektionView(false);
    SetDiagramMode(false);
    if (GetModuleSettings()) settings().networkState = savedState;
    if (net) net->setCurrentAnlage(nullptr);
    SizedDrawingFixture::TearDown();
  }
  // The installation node the builder adds under a fresh child.
  const CDataTree& build(TwReportBuilder builder, int caseIndex = -1) {
    tree.cleanUp();
    CDataTree* child = tree.AddChild(L"");
    builder(zirk, child, caseIndex);
    EXPECT_EQ(child->GetChildCount(), 1);
    return *child->GetChild(0);
  }
  const CDataTree& head(TwReportBuilder builder, int caseIndex = -1) {
    const CDataTree& top = build(builder, caseIndex);
    EXPECT_EQ(top.GetChildCount(), 1);
    return *top.GetChild(0);
  }
  std::vector<vxNetFliessweg*> calculatedPaths() const {
    std::vector<vxNetFliessweg*> out;
    for (INT_PTR i = 0; i < zirk->getZirkFliesswege().GetSize(); ++i)
      if (zirk->getZirkFliesswege()[i]->getZirkErgebnis()) out.push_back(zirk->getZirkFliesswege()[i]);
    return out;
  }

  vxZirkAnlage* zirk = nullptr;
  CDataTree tree;
  unsigned char savedDisinfection = 0;
  int savedState = 0;
};

// The summary: name, counts, the worst flow path, "-" for the five disinfection keys while it is off,
// three lines of special components without radiators, lengths of both sides summed.
TEST_F(CirculationReportsTest, SummaryOfTheHouse) {
  GetModuleProfile().thermalDisinfection = 0;
  const CDataTree& top = build(BuildZirkulationReport);
  EXPECT_EQ(W(top.GetName()), L"ANLAGE");
  const CString name = zirk->getDisplayName().IsEmpty() ? CString(L"Unbenannte Anlage") : zirk->getDisplayName();
  EXPECT_EQ(top.GetValue(L"ANLAGE"), name);
  ASSERT_EQ(top.GetChildCount(), 1);
  const CDataTree& d = *top.GetChild(0);
  EXPECT_EQ(d.GetValue(L"ANLAGE"), name);
  for (const wchar_t* key : {L"TEMP2", L"ZULTEMPDIFF2", L"3", L"HEATLOSSES_PWH2", L"HEATLOSSES_PWH_C2"})
    EXPECT_EQ(W(d.GetValue(key)), L"-") << CString(key).ToUtf8();
  EXPECT_EQ(d.FindValue(L"SPEICHERTEMPTHERMSTATIC"), nullptr);
  const CZirkAnlageErgebnis& r = zirk->getErgebnis();
  ASSERT_NE(r.worstPath, nullptr);
  EXPECT_EQ(W(d.GetValue(L"FLUNG")), L"Fließweg Nr." + std::to_wstring(r.worstPath->getNumber()));
  EXPECT_EQ(W(d.GetValue(L"FL")), L"- " + std::to_wstring(zirk->getZirkFliesswege().GetSize()) + L" Fließwege");
  const std::wstring special = W(d.GetValue(L"SPEZBT"));
  EXPECT_EQ(std::count(special.begin(), special.end(), L'\n'), 2) << CString(special.c_str()).ToUtf8();
  EXPECT_EQ(special.find(L"- Anzahl Pumpen: " + std::to_wstring(zirk->countZirkulationspumpen())), 0u);
  // Supply and circulation pipe lengths: "%8.1f m".
  CString length;
  length.Format(L"%8.1f %s", vxUnits::base2TargetVal(r.supplyLength + r.zirkLaenge, usLeitungslaenge_m()),
                vxUnits::getUnitLabel(usLeitungslaenge_m()).GetString());
  EXPECT_NE(W(d.GetValue(L"L2")).find(W(length)), std::wstring::npos) << d.GetValue(L"L2").ToUtf8();
  EXPECT_EQ(W(d.GetValue(L"L2")).find(L"- PWH + PWH-C: "), 0u) << d.GetValue(L"L2").ToUtf8();
  EXPECT_NE(W(d.GetValue(L"1")).find(L"Wärmestrom über Rohrwandung mit 60.0/55.0 °C"), std::wstring::npos);
  // The calculation's summary lines show the installation's kelvin in °C too (333.15 K / 328.15 K).
  CString lines;
  for (INT_PTR i = 0; i < zirk->getSummaryLines(0).GetSize(); ++i) lines += zirk->getSummaryLines(0)[i] + L"\n";
  EXPECT_NE(lines.Find(L"im regulären Betrieb mit 60.0/55.0°C"), -1) << lines.ToUtf8();

  // Disinfection on: the keys carry values; an installation without worst path prints "-".
  GetModuleProfile().thermalDisinfection = 1;
  vxNetFliessweg* worst = r.worstPath;
  zirk->getErgebnis().worstPath = nullptr;
  const CDataTree& d2 = *build(BuildZirkulationReport).GetChild(0);
  zirk->getErgebnis().worstPath = worst;
  EXPECT_NE(W(d2.GetValue(L"TEMP2")), L"-");
  EXPECT_NE(d2.FindValue(L"SPEICHERTEMPTHERMSTATIC"), nullptr);
  EXPECT_EQ(W(d2.GetValue(L"FLUNG")), L"-");
}

// The flow-path table: a row per calculated flow path, mass flow in kg/h, the rest pressure as pump
// pressure minus total loss (negative when the losses exceed it); a stage without records has no rows.
TEST_F(CirculationReportsTest, FlowPathPressureLosses) {
  const std::vector<vxNetFliessweg*> paths = calculatedPaths();
  ASSERT_FALSE(paths.empty());
  const CDataTree& h = head(BuildZDruckverlustFlReport);
  EXPECT_EQ(W(h.GetValue(L"DRUCK")), L"[" + W(vxUnits::getUnitLabel(usDruckVerlust_Pa())) + L"]");
  const std::vector<const CDataTree*> rows = Kids(h, L"ZEILE");
  ASSERT_EQ(rows.size(), paths.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const CZirkFliesswegErgebnis::Set& s = paths[i]->getZirkErgebnis()->normal;
    EXPECT_EQ(std::stoi(W(rows[i]->GetValue(L"FL"))), paths[i]->getNumber());
    EXPECT_NEAR(std::stod(W(rows[i]->GetValue(L"MP"))), s.massFlow * 3600.0, 0.051);
    const double pump = std::stod(W(rows[i]->GetValue(L"DPPMP")));
    const double total = std::stod(W(rows[i]->GetValue(L"DPGES")));
    const double rest = std::stod(W(rows[i]->GetValue(L"DPREST")));
    EXPECT_NEAR(rest, pump - total, 0.11) << i;
    EXPECT_NEAR(vxUnits::unitTransT2B(total, usDruckVerlust_Pa()), s.totalLoss, 10.0);
  }
  // Stage 1 without the flow paths' stage records: the table ends at once.
  for (vxNetFliessweg* p : paths) {
    if (p->getUFCData(false)) {
      ASSERT_EQ(p->getUFCData(false)->getStufe1Ergebnis(false), nullptr);
    }
  }
  EXPECT_TRUE(Kids(head(BuildZDruckverlustFlReport, 1), L"ZEILE").empty());
  EXPECT_NE(build(BuildZDruckverlustFlReport, 1).GetValue(L"ANLAGE").Find(L" Stufe 1"), -1);
}

// The section table: heads by standard (Σζ except under the US codes, where equivalent lengths are
// summed; the diameter symbol with "xs" under SVGW W3) and the medium texts of both sides.
TEST_F(CirculationReportsTest, SectionPressureLossesAndHeads) {
  const int saved = settings().calculationStandard;
  const struct {
    int standard;
    const wchar_t* zeta;
    bool svgw;
  } cases[] = {{kStdDin1988_300, L"\u03A3\u03B6", false},
               {kStdSvgwW3, L"\u03A3\u03B6", true},
               {kStdIpc2015, L"\u03A3L(äquiv.)", false}};
  for (const auto& c : cases) {
    settings().calculationStandard = c.standard;
    const CDataTree& h = head(BuildZDruckverlustTsReport);
    EXPECT_EQ(W(h.GetValue(L"ZETA")), c.zeta) << c.standard;
    EXPECT_EQ(W(h.GetValue(L"DNUNIT")).empty(), !c.svgw) << c.standard;
    EXPECT_EQ(W(h.GetValue(L"DN")).find(L"xs") != std::wstring::npos, c.svgw) << c.standard;
  }
  settings().calculationStandard = saved;
  const std::vector<const CDataTree*> rows = Kids(head(BuildZDruckverlustTsReport), L"ZEILE");
  ASSERT_FALSE(rows.empty());
  std::set<std::wstring> media;
  for (const CDataTree* row : rows) {
    media.insert(W(row->GetValue(L"WST")));
    const double total = std::stod(W(row->GetValue(L"DPGES")));
    const double parts =
        std::stod(W(row->GetValue(L"RL"))) + std::stod(W(row->GetValue(L"Z"))) + std::stod(W(row->GetValue(L"DPAPP")));
    EXPECT_NEAR(total, parts, 0.35) << row->GetValue(L"TS").ToUtf8();
  }
  EXPECT_TRUE(media.count(L"PWH-C")) << media.size();
  EXPECT_TRUE(media.count(L"PWH"));
  EXPECT_EQ(GetTeilstreckeMediumText(nullptr), CString(L"-"));
}

// The heat balance: a flow-path node before its sections' rows, the supply sections first; the rows'
// heat losses add up to the installation's heat flow, and the loop closes its energy balance
// Q = ṁ · cp · (T_in − T_out) with cp = 4185 J/(kg·K) within 1 %. The view switch shows the
// disinfection set in the same keys.
TEST_F(CirculationReportsTest, HeatBalanceAndDisinfectionView) {
  const CDataTree& h = head(BuildZWaermebilanzReport);
  {
    const vxUnitSetting* w = usLeistung_W();
    double sum = 0.0;
    std::vector<const CDataTree*> rows = Kids(h, L"ZEILE");
    ASSERT_GT(rows.size(), 1u);
    for (const CDataTree* row : rows) sum += vxUnits::unitTransT2B(std::stod(W(row->GetValue(L"Q"))), w);
    EXPECT_NEAR(sum, zirk->getErgebnis().normal.heatFlow, 0.05 * rows.size());
    EXPECT_EQ(W(rows.front()->GetValue(L"TYP")), L"PWH");
    EXPECT_EQ(W(rows.back()->GetValue(L"TYP")), L"PWH-C");
    const double tIn = vxUnits::unitTransT2B(std::stod(W(rows.front()->GetValue(L"T1"))), usTemperatur_K());
    const double tOut = vxUnits::unitTransT2B(std::stod(W(rows.back()->GetValue(L"T2"))), usTemperatur_K());
    const double massFlow = vxUnits::unitTransT2B(std::stod(W(rows.back()->GetValue(L"MP"))), usMassenstrom_kgs());
    EXPECT_NEAR(massFlow * 4185.0 * (tIn - tOut), sum, 0.01 * sum);
  }
  ASSERT_GT(h.GetChildCount(), 1);
  EXPECT_EQ(W(h.GetChild(0)->GetName()), L"FLIESSWEG");
  EXPECT_EQ(W(h.GetChild(0)->GetValue(L"FLNR")).find(L"Fließweg-Nr. "), 0u);
  EXPECT_EQ(W(h.GetChild(1)->GetName()), L"ZEILE");
  const CDataTree& row = *h.GetChild(1);
  vxNetTeilstrecke* section = nullptr;
  ASSERT_TRUE(zirk->findTeilstrecke(std::stoi(W(row.GetValue(L"TS"))), section));
  ASSERT_NE(section->getZirkErgebnis(), nullptr);
  const CZirkErgebnis& r = *section->getZirkErgebnis();
  EXPECT_EQ(row.GetValue(L"Q"), vxUnits::base2TargetString(r.normal.heatLoss, usLeistung_W()));
  EXPECT_EQ(row.GetValue(L"T1"), vxUnits::base2TargetString(r.normal.inletTemperature, usTemperatur_K()));
  const double lambda = std::stod(W(row.GetValue(L"LAMBDA")));
  EXPECT_GT(lambda, 0.0);
  EXPECT_LT(lambda, 1.0);  // insulation, W/(m·K)

  SetZirkDesinfektionView(true);
  const CDataTree& d = *head(BuildZWaermebilanzReport).GetChild(1);
  EXPECT_EQ(d.GetValue(L"T1"), vxUnits::base2TargetString(r.disinfection.inletTemperature, usTemperatur_K()));
  EXPECT_EQ(d.GetValue(L"Q"), vxUnits::base2TargetString(r.disinfection.heatLoss, usLeistung_W()));
}

// Pumps and valves: a row per circulation pump with head in metres of the pumped water and per balancing
// valve with its kv values; availability follows state, diagram mode and the current installation.
TEST_F(CirculationReportsTest, PumpsValvesAndAvailability) {
  const std::vector<const CDataTree*> pumps = Kids(head(BuildZPumpenReport), L"ZEILE");
  EXPECT_EQ(static_cast<int>(pumps.size()), zirk->countZirkulationspumpen());
  for (const CDataTree* row : pumps) {
    EXPECT_NE(W(row->GetValue(L"BEZ")).find(L"\nBauteil "), std::wstring::npos);
    EXPECT_GT(std::stod(W(row->GetValue(L"DP"))), 0.0);
  }
  // The head as the runner's listing gives it: the pump's pressure over ρ·g of the pumped water at
  // its mean temperature t, ρ = 1002.045 − 0.1029905·t − 0.003698162·t² + 0.000003991053·t³
  // (°C), not over 10000 Pa per metre (0.14 m printed where 0.1487 m are 0.15 m).
  size_t k = 0;
  for (INT_PTR i = 0; i < zirk->getZirkBauteile().GetSize(); ++i) {
    vxNetBauteil* c = zirk->getZirkBauteile()[i];
    if (!c || !c->isCirculationPump() || c->getTypeCode() != BT_PUMPE || !c->getZirkErgebnis()) continue;
    ASSERT_LT(k, pumps.size());
    const CZirkErgebnis::Set& set = c->getZirkErgebnis()->normal;
    vxPumpOperatingPoint op;
    op.massFlow = set.massFlow;
    op.meanTemperature = (set.inletTemperature + set.outletTemperature) / 2.0;
    op.flag = true;
    const double t = op.meanTemperature - 273.15;
    const double rho = 1002.045 - 0.1029905 * t - 0.003698162 * t * t + 0.000003991053 * t * t * t;
    EXPECT_EQ(pumps[k++]->GetValue(L"DP"),
              vxUnits::base2TargetString(c->getPumpHead(op) / (rho * 9.81), usLeitungshoehe_m()));
  }
  EXPECT_EQ(k, pumps.size());
  const std::vector<const CDataTree*> valves = Kids(head(BuildZStrangventileReport), L"ZEILE");
  EXPECT_EQ(static_cast<INT_PTR>(valves.size()), zirk->getStrangventile().GetSize());
  for (size_t i = 0; i < valves.size(); ++i) {
    auto* valve = dynamic_cast<TwStrangventil*>(zirk->getStrangventile()[INT_PTR(i)]);
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(valves[i]->GetValue(L"KVSOLL"),
              vxUnits::base2TargetString(valve->getKvSoll(-1), usDurchflusskoeffizient_m3h()));
    EXPECT_EQ(std::stoi(W(valves[i]->GetValue(L"NR"))), int(i) + 1);
  }

  settings().networkState = 3;
  net->setCurrentAnlage(nullptr);  // all installations
  EXPECT_TRUE(IsZirkulationReportAvailable());
  EXPECT_EQ(IsZPumpenAvailable(), zirk->countZirkulationspumpen() > 0);
  EXPECT_EQ(IsZStrangventileAvailable(), zirk->getStrangventile().GetSize() > 0);
  SetDiagramMode(true);
  EXPECT_FALSE(IsZirkulationReportAvailable());
  SetDiagramMode(false);
  net->setCurrentAnlage(net->getAnlagen()[0]);  // a plain installation
  EXPECT_FALSE(IsZirkulationReportAvailable());
  EXPECT_FALSE(IsZPumpenAvailable());
  net->setCurrentAnlage(zirk);
  EXPECT_TRUE(IsZirkulationReportAvailable());
  net->setCurrentAnlage(nullptr);
  settings().networkState = 2;
  EXPECT_FALSE(IsZirkulationReportAvailable());
}

// The text export of every report and the printed PDF read back by poppler: the flow-path numbers,
// the pump and the installation's heat flow stand in it.
TEST_F(CirculationReportsTest, TextExportAndPrintedPdf) {
  settings().networkState = 3;
  net->setCurrentAnlage(nullptr);  // all installations
  int pages = 0;
  const CString file = tempFile("Zirkulation.txt");
  ExportZDruckverlustFlText(L"TXT", file, CStringArray(), pages);
  EXPECT_EQ(pages, 1);
  EXPECT_GT(std::filesystem::file_size(tempDir() / "Zirkulation.txt"), 0u);
  // The report's data go once it is written, as at the end of a print.
  EXPECT_EQ(GetZirkReportData(ZirkReport::kFliesswege).GetChildCount(), 0);
  pages = 0;
  ExportZDruckverlustFlText(L"XLS", file, CStringArray(), pages);
  EXPECT_EQ(pages, 0);

  if (!pagereaders::haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const int printed =
      PrintModuleReportForTest(tempFile("Bericht.pdf"), tempFile("Bericht.png"), tempFile("listing.txt"));
  ASSERT_EQ(printed, 1);
  std::wstring text;
  afx::DecodeUtf8(pagereaders::pdfText((tempDir() / "Bericht.pdf").string()), text);
  for (const wchar_t* title : {L"Zirkulation: Fließweg-Druckverluste", L"Zirkulation: Teilstrecken-Druckverluste",
                               L"Zirkulation: Wärmebilanz", L"Wärmestrom über Rohrwandung mit "})
    EXPECT_NE(text.find(title), std::wstring::npos) << CString(title).ToUtf8();
  const CZirkAnlageErgebnis& r = zirk->getErgebnis();
  EXPECT_NE(text.find(W(vxUnits::base2TargetStringLabeled(r.normal.heatFlow, usLeistung_W()))), std::wstring::npos);
  for (vxNetFliessweg* p : calculatedPaths())
    EXPECT_NE(text.find(L"Fließweg-Nr. " + std::to_wstring(p->getNumber())), std::wstring::npos);
}

}  // namespace
