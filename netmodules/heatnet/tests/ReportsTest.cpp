// The heating result reports on the calculated two-circuit drawing, against values worked by hand:
// the general report's fluid data and totals, the sections and flow paths, the pump, the heat
// losses; the formats of heat and mass flows; the sizing criterion's texts; the entries the
// registry offers, their enable tests and the text export (read back by python3).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <corebase/PrintInfoData.h>
#include <corebase/StringFormat.h>
#include <netframework/KdRnModuleExports.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/PrintThemes.h>

#include "ShellOutput.h"
#include "HzEntryFixture.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "heatnet/HzBillOfMaterials.h"
#include "heatnet/HzReports.h"
#include "heatnet/KdNetHeizung2.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The rows of a list node by the value of their key.
std::map<CString, const CDataTree*> RowsBy(const CDataTree* list, const wchar_t* key) {
  std::map<CString, const CDataTree*> rows;
  for (int i = 0; list && i < list->GetChildCount(); ++i) rows[list->GetChild(i)->GetValue(key)] = list->GetChild(i);
  return rows;
}

double Num(const CDataTree* node, const wchar_t* key) { return std::wcstod(node->GetValue(key).GetString(), nullptr); }

class HzReportsTest : public HzEntryFixture {
 protected:
  void SetUp() override {
    HzEntryFixture::SetUp();
    if (HasFatalFailure()) return;
    folder = ownTempFolder("heatnet-reports");
    const std::filesystem::path copy = folder / "heating_two_circuits.dxf";
    std::filesystem::copy_file(std::filesystem::path(std::string(VX_FIXTURES_DIR)) / "heating_two_circuits.dxf", copy);
    ASSERT_TRUE(HostBridgeInterface::deleteDb(L"fixture"));
    ASSERT_TRUE(HostBridgeInterface::openDwg(L"fixture", AfxWindowsPath(copy.string())));
    initialise();
    ASSERT_EQ(start(L"HEIZBERECHNUNG", nullptr), 1);
    ASSERT_NE(GetHzNetwork(), nullptr);
    ASSERT_EQ(GetHzNetwork()->getAnlagen().GetSize(), 1);
    installation = GetHzNetwork()->getAnlagen()[0];
  }
  void TearDown() override {
    for (int r = 0; r < kHzReportCount; ++r) CleanUpHzReport(static_cast<HzReport>(r));
    for (int f = 0; f < kHzFormCount; ++f) CleanUpHzForm(static_cast<HzForm>(f));
    SetHzNetKind(0);
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
    HzEntryFixture::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // The report built for the text layout; its first installation node.
  const CDataTree* build(HzReport report) {
    int pages = 0;
    BuildHzReport(report, nullptr, nullptr, pages);
    EXPECT_GT(pages, 0);
    const CDataTree& data = GetHzReportData(report);
    return data.GetChildCount() > 0 ? data.GetChild(0) : nullptr;
  }
  std::filesystem::path folder;
  vxNetAnlage* installation = nullptr;
};

}  // namespace

// Heat flows and mass flows in their three forms, at the limits the reports switch at.
TEST(HzReportFormats, HeatAndMassFlowForms) {
  const struct {
    double watts;
    HzHeatFlowForm form;
    const wchar_t* text;
  } cases[] = {
      {0.0, HzHeatFlowForm::kFlowPath, L"-"},
      {99999.0, HzHeatFlowForm::kFlowPath, L"99999"},
      {150000.0, HzHeatFlowForm::kFlowPath, L"150.00k"},
      {2500000.0, HzHeatFlowForm::kFlowPath, L"2.50M"},
      {0.0, HzHeatFlowForm::kFlowPathSection, L""},
      {999999.0, HzHeatFlowForm::kFlowPathSection, L"999999"},
      {2500000.0, HzHeatFlowForm::kFlowPathSection, L"2500.0k"},
      {25000000.0, HzHeatFlowForm::kFlowPathSection, L"25M"},
      {0.0, HzHeatFlowForm::kSection, L""},
      {2500000.0, HzHeatFlowForm::kSection, L"2500.0k"},
      {25000000.0, HzHeatFlowForm::kSection, L"25.000M"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatHzHeatFlow(c.watts, c.form), CString(c.text)) << c.watts << " " << static_cast<int>(c.form);

  // 0.1 kg/s = 360 kg/h; a simultaneity of 50 % marks a reduced flow.
  const struct {
    double massFlow;
    int16_t percent;
    const wchar_t* section;
    const wchar_t* perPath;
  } flows[] = {{0.1, 100, L"    360", L"    360"},
               {0.1, 0, L"    360", L"    360"},
               {0.1, 50, L">  360", L">  360"},
               {0.0, 100, L"", L""},
               {1e-12, 100, L"      0", L""}};
  for (const auto& f : flows) {
    vxNetTeilstrecke section;
    section.getStoredValues().shorts[0] = f.percent;
    HzFlux::HzPartialFlux part;
    part.kind = 0;
    part.massFlowGlz = part.massFlow100 = part.maxMassFlow = f.massFlow;
    section.getFlux().addPartialFlux(part);
    EXPECT_EQ(FormatHzSectionMassFlow(&section, true), CString(f.section)) << f.massFlow << " " << f.percent;
    EXPECT_EQ(FormatHzSectionMassFlow(&section, false), CString(f.perPath)) << f.massFlow << " " << f.percent;
  }
}

// The general report of the 70/55 °C water installation. "Wasser.mdd": 70 °C ρ 977.76, cp 4189.9,
// ν 412.678e-9; 55 °C midway between the 50 and 60 °C rows: ρ (988.03 + 983.20)/2 = 985.615,
// cp (4181.1 + 4184.6)/2 = 4182.85, ν (553.121 + 473.963)/2 = 513.542e-9. Two consumer paths, seven
// sections; the mains carry 1800 + 850 W = 2650 W, 151.94 kg/h; the worst path is 5698 Pa, 0.057 bar:
// its sections' 856.4 Pa (HeatingJob.CalculatedByTheModuleObjectAgainstHandValues) and the
// catalogue's default body and return fitting of its radiator fully open, kv 0.5 and 1.5 in series
// 0.4743: (103.20 / 977.76 / 0.4743)² × 97776 = 4841 Pa (the drawing preselects no valves).
TEST_F(HzReportsTest, GeneralReportAgainstHandValues) {
  const CDataTree* node = build(HzReport::kGeneral);
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->GetChildCount(), 2);
  const CDataTree* header = node->GetChild(0);
  EXPECT_EQ(header->GetValue(L"ANLAGE"), L"Unbenannte Anlage");
  EXPECT_EQ(header->GetValue(L"Z_NAME"), L"heating_two_circuits.dxf");
  EXPECT_EQ(header->GetValue(L"PR_DATUM"), header->GetValue(L"GEZ_DAT"));
  EXPECT_FALSE(header->m_bHeader);  // the host without editor
  const CDataTree* data = node->GetChild(1);
  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {L"MEDIUM", L"Wasser"}, {L"T_V", L"70.0"},   {L"T_R", L"55.0"},   {L"RHO_V", L"977.8"}, {L"RHO_R", L"985.6"},
      {L"CP_V", L"4.190"},    {L"CP_R", L"4.183"}, {L"NY_V", L"412.7"}, {L"NY_R", L"513.5"},  {L"HS", L"2"},
      {L"TS", L"7"},          {L"MS", L"152"},     {L"GP", L"5698"},    {L"GB", L"0.057"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(data->GetValue(key), CString(value)) << CString(key).ToUtf8();
  EXPECT_NEAR(Num(data, L"HL"), 2.65, 0.051);
  // Default criterion: bits 1 and 2, R 100 Pa/m and w 0.8 m/s.
  EXPECT_EQ(data->GetValue(L"ANNAHME"), L"Begrenzung des Rohrreibungsdruckgefälles und der Geschwindigkeit");
  EXPECT_EQ(data->GetValue(L"S1"), L"R(max) = 100 Pa/m, w(max) = 0.80 m/s");
  EXPECT_FALSE(data->GetValue(L"PROGRAM").IsEmpty());
}

// The sizing criterion of every mode, as the report writes it (values of the configuration).
TEST_F(HzReportsTest, SizingCriterionOfEveryMode) {
  CHzKonfiguration& c = configuration();
  const int mode = c.calcMode;
  const struct {
    int mode;
    const wchar_t* title;
    const wchar_t* values;
  } cases[] = {
      {0, L"", L""},
      {1, L"Begrenzung des Rohrreibungsdruckgefälles", L"R(max) = 100 Pa/m"},
      {2, L"Begrenzung der Geschwindigkeit", L"w(max) = 0.80 m/s"},
      {4, L"Begrenzung des Rohrreibungsdruckgefälles in Abhängigkeit der Nennweite",
       L"R(max)(DN 15) = 70 Pa/m - R(max)(DN 150) = 200 Pa/m"},
      {6, L"Begrenzung des Rohrreibungsdruckgefälles und der Geschwindigkeit in Abhängigkeit der Nennweite",
       L"R(max)(DN 15) = 70 Pa/m - R(max)(DN 150) = 200 Pa/m/ w(max) = 0.80 m/s"},
      {7, L"Begrenzung des Rohrreibungsdruckgefälles und der Geschwindigkeit", L"R(max) = 100 Pa/m, w(max) = 0.80 m/s"},
  };
  for (const auto& k : cases) {
    c.calcMode = k.mode;
    CDataTree root;
    AddGeneralReportData(installation, &root);
    ASSERT_EQ(root.GetChildCount(), 2);
    EXPECT_EQ(root.GetChild(1)->GetValue(L"ANNAHME"), CString(k.title)) << k.mode;
    EXPECT_EQ(root.GetChild(1)->GetValue(L"S1"), CString(k.values)) << k.mode;
  }
  c.calcMode = mode;
}

// Every section against the hand table of the two-circuit drawing (Colebrook-White with the
// "Wasser.mdd" values; HeatingJob.CalculatedByTheModuleObjectAgainstHandValues): DN, kg/h, w, R;
// its pipe loss is R × L; TS 1 holds the boiler's 150 Pa. The flow paths: 850 W through TS 1, 2, 3,
// 4, 5 and 1800 W through TS 1, 2, 6, 7, 5; each loss is the sum of its sections', the second is
// the general report's 856 Pa.
TEST_F(HzReportsTest, SectionsAndFlowPathsAgainstHandValues) {
  const CDataTree* node = build(HzReport::kSections);
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->GetChildCount(), 1);
  EXPECT_EQ(node->GetChild(0)->GetValue(L"ANLAGE"), L"Unbenannte Anlage");
  std::map<CString, const CDataTree*> rows = RowsBy(node->GetChild(0)->GetChild(0), L"TS");
  ASSERT_EQ(rows.size(), 7u);
  const struct {
    const wchar_t* ts;
    const wchar_t* heat;
    const wchar_t* dim;
    double mass, w, R;
  } hand[] = {{L"1", L"2650", L"15", 151.94, 0.2147, 45.87}, {L"2", L"2650", L"15", 151.94, 0.2147, 45.87},
              {L"3", L"850", L"12", 48.73, 0.1224, 25.56},   {L"4", L"850", L"12", 48.73, 0.1214, 27.12},
              {L"5", L"2650", L"15", 151.94, 0.2130, 48.39}, {L"6", L"1800", L"12", 103.20, 0.2592, 93.36},
              {L"7", L"1800", L"12", 103.20, 0.2572, 98.29}};
  std::map<CString, double> sectionLoss;
  for (const auto& h : hand) {
    const CDataTree* row = rows.at(h.ts);
    const std::string at = CString(h.ts).ToUtf8();
    EXPECT_EQ(row->GetValue(L"WS"), CString(h.heat)) << at;
    EXPECT_EQ(row->GetValue(L"DIM"), CString(h.dim)) << at;
    EXPECT_NEAR(Num(row, L"MS"), h.mass, 0.5) << at;
    EXPECT_NEAR(Num(row, L"WW"), h.w, 0.005) << at;
    EXPECT_NEAR(Num(row, L"RW"), h.R, 0.5) << at;
    // The length is printed to 0.1 m.
    EXPECT_NEAR(Num(row, L"DPR"), h.R * Num(row, L"LEN"), h.R * 0.05 + 1.0) << at;
    sectionLoss[h.ts] = Num(row, L"DPG");
  }
  EXPECT_EQ(rows.at(L"1")->GetValue(L"DPA"), L"150");
  EXPECT_EQ(rows.at(L"1")->GetValue(L"ZT"), L"");  // no zeta on the boiler's section
  EXPECT_NEAR(sectionLoss[L"1"], 150.0 + 0.8 * 45.87, 1.0);

  const CDataTree* paths = build(HzReport::kFlowPaths);
  ASSERT_NE(paths, nullptr);
  rows = RowsBy(paths->GetChild(0)->GetChild(0), L"WL");
  ASSERT_EQ(rows.size(), 2u);
  const double first =
      sectionLoss[L"1"] + sectionLoss[L"2"] + sectionLoss[L"3"] + sectionLoss[L"4"] + sectionLoss[L"5"];
  const double second =
      sectionLoss[L"1"] + sectionLoss[L"2"] + sectionLoss[L"6"] + sectionLoss[L"7"] + sectionLoss[L"5"];
  EXPECT_EQ(rows.at(L"850")->GetValue(L"AT"), L"5");
  EXPECT_NEAR(Num(rows.at(L"850"), L"DPG"), first, 3.0);
  EXPECT_NEAR(Num(rows.at(L"1800"), L"DPG"), second, 3.0);
  EXPECT_EQ(rows.at(L"1800")->GetValue(L"DPG"), L"5698");
  EXPECT_EQ(rows.at(L"1800")->GetValue(L"DPA"), L"150");

  // Per flow path: the consumer named in the title, its five sections in flow order.
  const CDataTree* perPath = build(HzReport::kFlowPathSections);
  ASSERT_NE(perPath, nullptr);
  const CDataTree* report = perPath->GetChild(0);
  ASSERT_EQ(report->GetChildCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const CDataTree* path = report->GetChild(i);
    EXPECT_EQ(path->GetValue(L"FL").Find(L"Fließweg Nr. "), 0) << path->GetValue(L"FL").ToUtf8();
    EXPECT_NE(path->GetValue(L"FL").Find(L", Heizkörper "), -1) << path->GetValue(L"FL").ToUtf8();
    ASSERT_EQ(path->GetChildCount(), 5);
    EXPECT_EQ(path->GetChild(0)->GetValue(L"TS"), L"1");
    EXPECT_EQ(path->GetChild(4)->GetValue(L"TS"), L"5");
  }
}

// The pump on the mains: Q = 151.94 kg/h / 977.76 kg/m³ = 0.1554 m³/h; the head is the worst
// path's 5698 Pa (GeneralReportAgainstHandValues) / (977.76 × 9.81) = 0.594 m; water at 70 °C.
TEST_F(HzReportsTest, PumpAgainstHandValues) {
  const CDataTree* node = build(HzReport::kPumps);
  ASSERT_NE(node, nullptr);
  const CDataTree* list = node->GetChild(0)->GetChild(0);
  ASSERT_EQ(list->GetChildCount(), 1);
  const CDataTree* pump = list->GetChild(0);
  EXPECT_EQ(pump->GetValue(L"NR"), L"1");
  EXPECT_EQ(pump->GetValue(L"Q"), L"0.155");
  EXPECT_EQ(pump->GetValue(L"DP"), L"0.59");
  EXPECT_EQ(pump->GetValue(L"T"), L"70.0");
  EXPECT_NE(pump->GetValue(L"BEZ").Find(L"\nBauteil "), -1);
  EXPECT_NE(pump->GetValue(L"BEZ").Find(L", Teilstrecke 1"), -1);
}

// The heat-loss report: its summary text line by line from the installation's record, and one row
// per radiator path with the section that ends at the radiator (design 70 °C supply).
TEST_F(HzReportsTest, HeatLossReport) {
  CDataTree root;
  AddHeatLossReportData(installation, &root);
  const CDataTree* report = root.GetChild(0);
  ASSERT_EQ(report->GetChildCount(), 2);
  const CHzWaermeverlustStatistik& h = installation->getCalculationStatistics().heatLosses;
  const CString text = report->GetChild(0)->GetValue(L"TEXT");
  CString lines[10];
  int n = 0, start = 0;
  for (int at; n < 10 && (at = text.Find(L'\n', start)) >= 0; start = at + 1) lines[n++] = text.Mid(start, at - start);
  if (n < 10) lines[n++] = text.Mid(start);
  ASSERT_EQ(n, 9) << text.ToUtf8();
  EXPECT_EQ(lines[0], L"Wärmeverluste der Rohre bei Auslegungs-Betriebstemperatur (ohne Stichleitungen)");
  EXPECT_EQ(lines[1], L" - Umgebungstemperatur (min/max): " + h.formatAmbient() + L" °C");
  EXPECT_EQ(lines[5], FormatText(L" - Anteil gedämmter/ ungedämmter Leitungen: %d%%/ %d%%", h.insulatedShare,
                                 100 - h.insulatedShare));
  EXPECT_EQ(lines[6], L"");
  EXPECT_EQ(lines[7],
            FormatText(L" - Summe der Leitungswärmeverluste: %.0f W (%.2f kW)", h.totalLoss, h.totalLoss * 0.001));
  EXPECT_GT(h.totalLoss, 0.0);
  const CDataTree* list = report->GetChild(1);
  ASSERT_EQ(list->GetChildCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const CDataTree* row = list->GetChild(i);
    EXPECT_EQ(row->GetValue(L"TSOLL"), L"70.0");
    EXPECT_NEAR(Num(row, L"DT"), Num(row, L"TSOLL") - Num(row, L"TIST"), 0.11);
    EXPECT_GE(Num(row, L"DT"), 0.0);
    EXPECT_EQ(row->GetValue(L"BEZ").Find(L"Heizkörper"), 0) << row->GetValue(L"BEZ").ToUtf8();
  }
  // 48.73 and 103.20 kg/h through the radiators' supply sections.
  const double a = Num(list->GetChild(0), L"MSTROM"), b = Num(list->GetChild(1), L"MSTROM");
  EXPECT_NEAR(std::min(a, b), 48.73, 0.06);
  EXPECT_NEAR(std::max(a, b), 103.20, 0.06);

  // Its text layout: the summary's lines, then one block per radiator path.
  ASSERT_NE(build(HzReport::kHeatLosses), nullptr);
  const std::vector<CString> page = GetHzReportEngine(HzReport::kHeatLosses)->GetPageLines(0);
  int heading = 0, radiators = 0;
  for (const CString& line : page) {
    if (line == lines[0]) ++heading;
    if (line.Find(L"Heizkörper") == 0) ++radiators;
  }
  EXPECT_EQ(heading, 1);
  EXPECT_EQ(radiators, 2);
}

// What the registry offers in the host without editor: the seven result entries under
// "Heizung + Kälte" (no front page, no remarks), ticked but the sections per flow path, with the
// text output. The enable tests: results and pumps while calculated; heat losses never in this host;
// nothing once the network state falls below 2. A current installation stands alone.
TEST_F(HzReportsTest, EntriesAndTheirTests) {
  std::map<CString, const PRINTINFO_DATA*> entries;
  for (const auto& r : GetPrintThemeRegistry().Records())
    if (r->mainThemeKey == L"Heizung + Kälte") entries[r->name] = r.get();
  ASSERT_EQ(entries.size(), 7u);
  for (const auto& r : GetPrintThemeRegistry().Records()) EXPECT_NE(r->mainThemeKey, L"Base");
  for (const auto& [name, r] : entries) {
    EXPECT_EQ(r->ticked, name == L"Teilstrecken je Fließweg" ? 0 : 1) << name.ToUtf8();
    EXPECT_EQ(r->outputFormats, L"TXT|Textdatei-Export;");
    EXPECT_EQ(r->mainThemeTitle, L"Ergebnisse");
  }
  EXPECT_TRUE(entries.at(L"Allgemein")->Applies());
  EXPECT_TRUE(entries.at(L"Umwälzpumpen")->Applies());
  EXPECT_TRUE(entries.at(L"Regulierarmaturen")->Applies());
  EXPECT_FALSE(entries.at(L"Wärmeverluste")->Applies());
  EXPECT_EQ(GetHzReportLayout(HzReport::kHeatLosses, false), L"TXT_HZ_Waermeverluste.prx");
  EXPECT_EQ(GetHzReportLayout(HzReport::kFlowPathSections, true), L"HZ_FliesswegTs.prx");

  // The module object hands them out by main theme, each with its engine.
  CMainThemeArray themes;
  ASSERT_EQ(GetKdNetHeizung2().getPrintThemes(themes), 3);
  EXPECT_EQ(themes[0].name, L"Ergebnisse");
  EXPECT_EQ(themes[0].subThemes.GetSize(), 7);
  EXPECT_EQ(themes[0].subThemes[0].name, L"Allgemein");
  EXPECT_EQ(themes[0].subThemes[0].engine, GetHzReportEngine(HzReport::kGeneral));
  EXPECT_EQ(themes[0].subThemes[4].name, L"Regulierarmaturen");
  EXPECT_EQ(themes[1].name, L"Material");
  ASSERT_EQ(themes[1].subThemes.GetSize(), 1);
  EXPECT_EQ(themes[1].subThemes[0].name, L"Stückliste");
  EXPECT_EQ(themes[1].subThemes[0].engine, GetBillOfMaterialsEngine());
  EXPECT_EQ(themes[2].name, L"Protokolle und Formblätter");
  EXPECT_EQ(themes[2].subThemes.GetSize(), 4);
  // The bill with its tender outputs (GOST only in the regions RUS and UKR), once the materials
  // of the calculated network are determined (state 3).
  const PRINTINFO_DATA* bill = nullptr;
  for (const auto& r : GetPrintThemeRegistry().Records())
    if (r->mainThemeKey == L"Material") bill = r.get();
  ASSERT_NE(bill, nullptr);
  EXPECT_EQ(bill->outputFormats,
            L"TXT|Textdatei-Export;XLS|Excel-Export;ASD|ASD-Export;UGS|UGS-Export;D81|GAEB-Export;");
  const int calculatedState = configuration().netState;
  for (const int state : {2, 3}) {
    configuration().netState = state;
    EXPECT_EQ(bill->Applies(), state == 3) << state;
  }
  configuration().netState = calculatedState;

  GetHzNetwork()->setCurrentAnlage(installation);
  EXPECT_EQ(SelectHzReportInstallations(HzReport::kGeneral).GetSize(), 1);
  GetHzNetwork()->setCurrentAnlage(nullptr);

  const int state = configuration().netState;
  configuration().netState = 1;
  EXPECT_FALSE(CanPrintResults());
  EXPECT_FALSE(CanPrintPumps());
  EXPECT_FALSE(CanPrintValves());
  configuration().netState = state;
}

// The text export: "XLS" and "txt" write nothing; "TXT" writes the laid-out report as UTF-16,
// read back by python3: the seven section rows and the mains' DN 15 at 152 kg/h.
TEST_F(HzReportsTest, TextExportReadBack) {
  const std::filesystem::path file = folder / "sections.txt";
  const CString path = AfxWindowsPath(file.string());
  int counter = 0;
  for (const wchar_t* value : {L"XLS", L"txt"}) {
    ExportHzReportText(HzReport::kSections, value, path, counter);
    EXPECT_FALSE(std::filesystem::exists(file)) << CString(value).ToUtf8();
  }
  EXPECT_EQ(counter, 0);
  ExportHzReportText(HzReport::kSections, L"TXT", path, counter);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(counter, 1);
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, re\n"
      "t = open(sys.argv[1], 'rb').read().decode('utf-16')\n"
      "rows = [l.split() for l in t.splitlines() if re.match(r'^ +[0-9]+ +[0-9]', l)]\n"
      "print(len(rows), rows[0][0], rows[0][1], rows[0][2], rows[0][4])\n"
      "\" '" +
      file.string() + "' 2>&1");
  EXPECT_EQ(facts, "7 1 2650 152 15\n");
}

// Printing takes the printed layouts: the section report's pages carry the header with the
// program; each site form lays out its own layout with the program name, and without a device
// context a form takes the folder alone and lays out nothing. The forms are offered under
// "Protokolle", unticked and without text output; the funding forms only in heating.
TEST_F(HzReportsTest, PrintedLayoutsAndSiteForms) {
  CDC dc;
  CPrintInfo info;
  int pages = 0;
  BuildHzReport(HzReport::kSections, &dc, &info, pages);
  CPrintEngine* engine = GetHzReportEngine(HzReport::kSections);
  const CString used = engine->GetMaskFilePath();
  EXPECT_EQ(used.Mid(used.ReverseFind(L'\\') + 1), L"HZ_Teilstrecken.prx");
  ASSERT_EQ(pages, 1);
  const std::vector<CString> lines = engine->GetPageLines(0);
  ASSERT_GT(lines.size(), 10u);
  EXPECT_NE(lines[0].Find(L"Heizungsrodevuze - Teilstrecken"), -1) << lines[0].ToUtf8();
  EXPECT_EQ(lines[1], L"Anlage: Unbenannte Anlage");

  const struct {
    HzForm form;
    const wchar_t* caption;
    const wchar_t* title;
    bool funding;
  } forms[] = {{HzForm::kBalancing, L"KfW Hydraulischer Abgleich", L"Bestätigung des hydraulischen Abgleichs", true},
               {HzForm::kEfficiencyHouse, L"Formblatt KfW-Effizienzhaus", L"Formblatt Effizienzhaus", true},
               {HzForm::kSingleMeasure, L"Formblatt KfW-Einzelmaßnahme", L"Formblatt Einzelmaßnahme", true},
               {HzForm::kPressureTest, L"Protokoll Druckprobe", L"Protokoll Druckprobe", false}};
  std::map<CString, const PRINTINFO_DATA*> entries;
  for (const auto& r : GetPrintThemeRegistry().Records())
    if (r->mainThemeKey == L"Protokolle") entries[r->name] = r.get();
  ASSERT_EQ(entries.size(), 4u);
  for (const auto& f : forms) {
    const std::string what = CString(f.caption).ToUtf8();
    int formPages = 0;
    BuildHzForm(f.form, &dc, &info, formPages);
    EXPECT_EQ(formPages, 1) << what;
    const std::vector<CString> page = GetHzFormEngine(f.form)->GetPageLines(0);
    ASSERT_GT(page.size(), 2u) << what;
    EXPECT_NE(page[0].Find(CString(L"Heizungsrodevuze - ") + f.title), -1) << page[0].ToUtf8();
    EXPECT_EQ(GetHzFormData(f.form).GetChildCount(), 2);
    formPages = 0;
    BuildHzForm(f.form, nullptr, nullptr, formPages);
    EXPECT_EQ(formPages, 0) << what;
    const CString folder = GetHzFormEngine(f.form)->GetMaskFilePath();
    EXPECT_EQ(folder.Right(13), L"PrintLayouts\\") << folder.ToUtf8();
    const PRINTINFO_DATA* entry = entries.at(f.caption);
    EXPECT_EQ(entry->ticked, 0);
    EXPECT_TRUE(entry->outputFormats.IsEmpty());
    EXPECT_EQ(entry->exportFn, nullptr);
    EXPECT_TRUE(entry->Applies()) << what;
    SetHzNetKind(1);
    EXPECT_EQ(entry->Applies(), !f.funding) << what;
    SetHzNetKind(0);
  }
}

// A one-pipe radiator in the mains, which both flow paths pass: listed once, with the first.
TEST_F(HzReportsTest, OnePipeRadiatorOnTwoFlowPathsListedOnce) {
  vxNetTeilstrecke* mains = nullptr;
  for (vxNetTeilstrecke* s : installation->getTeilstrecken()) {
    int paths = 0;
    for (vxNetFliessweg* p : installation->getFliesswege()) paths += p->containsTeilstrecke(s);
    if (paths == 2) mains = s;
  }
  ASSERT_NE(mains, nullptr);
  HzHeizkoerper onePipe(L"EE");
  onePipe.design().singlePipe = true;
  ASSERT_TRUE(onePipe.isEinrohranschluss());
  ASSERT_TRUE(mains->addBauteil(&onePipe));
  HzValveGroups groups;
  EXPECT_EQ(CollectValveInfos(installation, groups), 3);
  ASSERT_EQ(groups[1].size(), 1u);
  EXPECT_EQ(groups[1][0].component, &onePipe);
  mains->removeBauteil(&onePipe);
}

// The valve list of the drawing: the two radiators (reached through their balancing pairs) under
// the thermostatic valves, each with its return-fitting row "nR"; the drawing preselects no valves,
// so both take the catalogue's default body and fitting, DN 15 (the smallest of at least the
// radiators' DN 12). The 850 W radiator throttles 5697.8 − 528.5 = 5169.3 Pa: kv 48.73 / 977.76 ×
// √(1e5 / 5169.3 × 0.97776) = 0.2168, behind the open fitting (1.5) 0.2168 × 1.5 / √(2.25 − 0.0470)
// = 0.2190, reached first by setting 4 (0.22); the 1800 W radiator's body stays fully open (6,
// 0.5). Sorted by storey, then room text (both empty: the order found); the place names flow path,
// section and component.
TEST_F(HzReportsTest, ValveListOfTheDrawing) {
  HzValveGroups groups;
  ASSERT_EQ(CollectValveInfos(installation, groups), 2);
  EXPECT_EQ(groups[0].size(), 2u);
  for (int g = 1; g < kHzValveGroupCount; ++g) EXPECT_TRUE(groups[g].empty()) << g;
  // A second collection lists them again.
  EXPECT_EQ(CollectValveInfos(installation, groups), 2);
  const CDataTree* node = build(HzReport::kValves);
  ASSERT_NE(node, nullptr);
  const CDataTree* report = node->GetChild(0);
  ASSERT_EQ(report->GetChildCount(), 1);
  const CDataTree* group = report->GetChild(0);
  EXPECT_EQ(group->GetValue(L"TEXT"), L"Thermostatventile/ Rücklaufverschraubungen");
  EXPECT_EQ(group->GetValue(L"LEGENDE").Find(L"Legende: R - Rücklaufverschraubung\nHinweis: "), 0);
  ASSERT_EQ(group->GetChildCount(), 4);
  const wchar_t* const positions[] = {L"1", L"1R", L"2", L"2R"};
  for (int i = 0; i < 4; ++i) {
    const CDataTree* row = group->GetChild(i);
    EXPECT_EQ(row->GetValue(L"POS"), CString(positions[i]));
    EXPECT_EQ(row->GetValue(L"DN"), L"DN 12");
    EXPECT_EQ(row->GetValue(L"BEZ"), i % 2 ? L"Neutral, Ruecklaufverschraubung, Durchgang DN 15"
                                           : L"Neutral, Thermostatventil-Unterteil, Durchgang DN 15");
    const wchar_t* const kv[] = {L"0.220", L"1.500", L"0.500", L"1.500"};
    EXPECT_EQ(row->GetValue(L"KV"), CString(kv[i])) << i;
    const sVentilInfo& info = groups[0][i / 2];
    EXPECT_EQ(row->GetValue(L"LAGE"), FormatText(L"Fließweg %d\nTeilstrecke %d\nBauteil %d", info.path->getNumber(),
                                                 info.section->getNumber(), info.component->getNumber()));
    // As built, on the radiator's row: 850 W wants 5169.3 Pa, its setting 4 with the open fitting
    // gives kv 0.22 × 1.5 / √(0.22² + 1.5²) = 0.2177 and throttles (0.049838 / 0.2177)² × 97776 =
    // 5125.7 Pa, 43.6 Pa less; the 1800 W radiator's open valves throttle what they are given.
    if (i % 2) {
      EXPECT_EQ(row->FindValue(L"DPS"), nullptr) << i;
      continue;
    }
    const struct { double wanted, kv, built; } hand[] = {{5169.3, 0.2177, 5125.7}, {4841.1, 0.4743, 4841.1}};
    const auto& h = hand[i / 2];
    EXPECT_NEAR(Num(row, L"DPS"), h.wanted, 1.5) << i;
    EXPECT_NEAR(Num(row, L"KVE"), h.kv, 0.0005) << i;
    EXPECT_NEAR(Num(row, L"DPE"), h.built, 1.5) << i;
    EXPECT_NEAR(Num(row, L"REST"), h.built - h.wanted, 1.5) << i;
  }
}

// Which group a component goes to; the sort by storey then room text; the location text with and
// without names; the line break of long setting texts.
TEST(HzValveList, GroupsOrderPlaceAndBreak) {
  HzHeizkoerper twoPipe{CString()}, onePipe{CString()};
  onePipe.designHeating.singlePipe = true;
  HzBauteilFrame thermostaticBody(CString(), HZ_DROSSELARMATUR), throttle(CString(), HZ_DROSSELARMATUR),
      balancing(CString(), HZ_STRANGARMATUR), controller(CString(), HZ_DIFFDRUCKREGLER),
      flow(CString(), HZ_DURCHFLUSSREGLER), threeWay(CString(), HZ_DREIWEGEARMATUR),
      twoWay(CString(), HZ_ZWEIWEGEARMATUR), pipeFrame(CString(), HZ_ROHR), shutOff(CString(), HZ_ABSPERRARMATUR);
  thermostaticBody.setSubType(30601);
  throttle.setSubType(30600);
  controller.setSubType(30400);
  const struct {
    vxNetBauteil* component;
    int group;  // 0: not listed
  } cases[] = {{&twoPipe, 1},    {&onePipe, 2}, {&thermostaticBody, 1}, {&throttle, 3}, {&balancing, 3},
               {&controller, 4}, {&flow, 5},    {&threeWay, 7},         {&twoWay, 8},   {&pipeFrame, 0},
               {&shutOff, 0}};
  for (const auto& c : cases) {
    HzValveGroups groups;
    AddValveInfo(nullptr, c.component, groups);
    for (int g = 0; g < kHzValveGroupCount; ++g)
      EXPECT_EQ(groups[g].size(), g + 1 == c.group ? 1u : 0u) << c.component->getTypeCode() << " group " << g + 1;
  }

  // Entries without storey first, then by storey; equal storeys by room text.
  auto info = [](const wchar_t* storey, const wchar_t* room) {
    sVentilInfo i;
    i.storeyName = storey;
    i.nameText = room;
    return i;
  };
  std::vector<sVentilInfo> rows = {info(L"OG", L"Raum Nr. 2"), info(L"EG", L"Raum Nr. 9"), info(L"", L"Z"),
                                   info(L"EG", L"Raum Nr. 1")};
  std::stable_sort(rows.begin(), rows.end(), CompareVentilInfo);
  const wchar_t* const order[][2] = {
      {L"", L"Z"}, {L"EG", L"Raum Nr. 1"}, {L"EG", L"Raum Nr. 9"}, {L"OG", L"Raum Nr. 2"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].storeyName, CString(order[i][0])) << i;
    EXPECT_EQ(rows[i].nameText, CString(order[i][1])) << i;
  }

  sVentilInfo place = info(L"EG", L"Raum Nr. 1\nKüche");
  place.strandName = L"Strang A";
  EXPECT_EQ(GetVentilInfoText(place), L"EG\nRaum Nr. 1\nKüche\nStrang A\nFließweg 0\nTeilstrecke 0\nBauteil 0");
  EXPECT_EQ(GetVentilInfoText(sVentilInfo()), L"Fließweg 0\nTeilstrecke 0\nBauteil 0");

  const struct {
    const wchar_t* text;
    const wchar_t* broken;
  } breaks[] = {{L"ohne Gleichheitszeichen", L"ohne Gleichheitszeichen"},
                {L"Voreinstellung=3.5", L"Voreinstellung=\n3.5"},
                {L"VE=2 (Kegel=4)", L"VE=\n2 (Kegel=4)"}};
  for (const auto& b : breaks)
    EXPECT_EQ(InsertLineBreakAfter(b.text, L"="), CString(b.broken)) << CString(b.text).ToUtf8();
}

// Without a current installation the reports take all, in the network's order (by name with
// "Alphabetisch sortieren": an unnamed one as "Unbenannte Anlage"); the pump and valve entries leave
// out installations without pumps or valves; a current installation stands alone.
TEST(HzReportSelection, OrderAndFilters) {
  auto net = std::make_unique<CHzRodevuze>();
  const wchar_t* const names[] = {L"Zweig", L"", L"Anbau", L"Anbau"};
  for (const wchar_t* name : names) {
    auto* installation = new vxNetAnlage;
    installation->setDisplayName(name);
    net->addAnlage(installation);
  }
  CHzRodevuze* network = net.get();
  SetHzNetwork(std::move(net));
  auto text = [](const CArray<vxNetAnlage*, vxNetAnlage*>& list) {
    CString t;
    for (vxNetAnlage* a : list) t += a->getDisplayName() + L";";
    return t;
  };
  const CArray<vxNetAnlage*, vxNetAnlage*> all = SelectHzReportInstallations(HzReport::kSections);
  EXPECT_EQ(text(all), L"Zweig;;Anbau;Anbau;") << text(all).ToUtf8();
  CArray<vxNetAnlage*, vxNetAnlage*> sorted;
  sorted.Copy(all);
  SortHzInstallationsByName(sorted);
  EXPECT_EQ(text(sorted), L"Anbau;Anbau;;Zweig;") << text(sorted).ToUtf8();
  EXPECT_EQ(sorted[0], network->getAnlagen()[2]);  // equal names keep their order
  EXPECT_EQ(sorted[2], network->getAnlagen()[1]);
  EXPECT_EQ(SelectHzReportInstallations(HzReport::kPumps).GetSize(), 0);
  EXPECT_EQ(SelectHzReportInstallations(HzReport::kValves).GetSize(), 0);
  network->setCurrentAnlage(network->getAnlagen()[1]);
  EXPECT_EQ(text(SelectHzReportInstallations(HzReport::kSections)), L";");
  network->setCurrentAnlage(nullptr);
  SetHzNetwork(nullptr);
}

namespace {

// The output dialog's tree: "root\child" per entry, the images after the texts.
std::vector<CString> HzPrintTree(CWnd& dialog) {
  auto* tree = static_cast<CTreeCtrl*>(dialog.GetDlgItem(CNetPrintDialog::IDC_TREE));
  std::vector<CString> items;
  for (HTREEITEM r = tree->GetRootItem(); r; r = tree->GetNextSiblingItem(r))
    for (HTREEITEM c = tree->GetChildItem(r); c; c = tree->GetNextSiblingItem(c)) {
      int image = 0, selected = 0;
      tree->GetItemImage(c, image, selected);
      items.push_back(tree->GetItemText(r) + L"\\" + tree->GetItemText(c) + FormatText(L" %d", image));
    }
  return items;
}

}  // namespace

// HEIZDRUCKEN on the calculated drawing: asked whether to determine the material (no), then the
// output dialog with six result entries (sections per flow path unticked; the heat losses are not
// shown in this host) and the four forms; the current installation is put aside while it runs.
// Not calculated, it is calculated on request. Before the capture the command says the network is not captured and offers the dialog all the
// same.
TEST_F(HzReportsTest, PrintCommandChecksTheStateAndOffersTheEntries) {
  GetHzNetwork()->setCurrentAnlage(installation);
  configuration().netState = 2;
  std::vector<CString> tree;
  vxNetAnlage* during = installation;
  driver
      .Answer(
          IDNO,
          L"Wenn Material ausgegeben werden soll, muss dieses vorher ermittelt werden.\nSoll die Materialermittlung "
          L"jetzt gestartet werden?")
      .Do([&](CWnd& d) {
        tree = HzPrintTree(d);
        during = GetHzNetwork()->getCurrentAnlage();
      })
      .Press(IDCANCEL);
  ASSERT_EQ(start(L"HEIZDRUCKEN", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(during, nullptr);
  EXPECT_EQ(GetHzNetwork()->getCurrentAnlage(), installation);
  EXPECT_EQ(configuration().netState, 2);
  const std::vector<CString> expected = {L"Ergebnisse\\Allgemein 1",
                                         L"Ergebnisse\\Fließwege 1",
                                         L"Ergebnisse\\Teilstrecken 1",
                                         L"Ergebnisse\\Teilstrecken je Fließweg 0",
                                         L"Ergebnisse\\Regulierarmaturen 1",
                                         L"Ergebnisse\\Umwälzpumpen 1",
                                         L"Protokolle und Formblätter\\KfW Hydraulischer Abgleich 0"};
  ASSERT_GE(tree.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(tree[i], expected[i]) << tree[i].ToUtf8();
  EXPECT_EQ(tree.size(), 10u);
  GetHzNetwork()->setCurrentAnlage(nullptr);

  // Captured, not calculated: calculated on request with the material (state 3), the setting kept.
  configuration().netState = 1;
  const int always = configuration().alwaysRecalcMaterial;
  driver.Answer(IDYES, L"Das Rodevuze ist noch nicht gerechnet.\nSoll es jetzt gerechnet werden?").Press(IDCANCEL);
  ASSERT_EQ(start(L"HEIZDRUCKEN", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(configuration().netState, 3);
  EXPECT_EQ(configuration().alwaysRecalcMaterial, always);

  SetHzNetwork(nullptr);
  configuration().netState = 0;
  driver.Answer(IDOK, L"Netz ist noch nicht korrekt erfasst!\nEs werden daher nicht alle Druckthemen angeboten.")
      .Press(IDCANCEL);
  ASSERT_EQ(start(L"HEIZDRUCKEN", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}
