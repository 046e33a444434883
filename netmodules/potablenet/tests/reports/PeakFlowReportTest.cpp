// The peak-flow report and the tapping-fitting summary of the sized house under DIN 1988-300,
// SVGW W3, Vewin and NF DTU, against figures worked out by hand from the taps' design flows; the
// fire-water line by host kind; small containers for the flags; the booster report of a neutral pump;
// the reports as PDF and as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

#include "StubCadWrapper.h"
#include "../sizing/SizedDrawingFixture.h"
#include "CStringPrint.h"
#include "ModuleReportPrint.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "corebase/SubStr.h"
#include "corebase/Units.h"
#include "netcommon/CadInterface.h"
#include "netcommon/UnitSettings.h"
#include "netframework/PrintThemes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/PipeTypeTexts.h"
#include "netmodel/TwPumpe.h"
#include "netmodel/TwVerbraucher.h"
#include "reports/BoosterReport.h"
#include "reports/PeakFlowReport.h"
#include "reports/SamplingValveList.h"
#include "reports/ReportFrame.h"
#include "reports/TappingFittingSummary.h"
#include "sizing/PartialFlux.h"

namespace peak_flow_report_test {

constexpr double kLs = 1e-3;  // m³/s per l/s

std::vector<std::wstring> Lines(const CString& text) {
  std::vector<std::wstring> lines;
  std::wstring all = text.GetString();
  if (all.empty()) return lines;
  for (size_t from = 0;;) {
    const size_t nl = all.find(L'\n', from);
    lines.push_back(all.substr(from, nl == std::wstring::npos ? nl : nl - from));
    if (nl == std::wstring::npos) return lines;
    from = nl + 1;
  }
}

std::wstring Utf16(const std::string& utf8) {
  std::wstring out;
  afx::DecodeUtf8(utf8, out);
  return out;
}

CString FlowText(double m3s) { return vxUnits::base2TargetString(m3s, usVolumenStrom_m3s()); }
CString FlowLabeled(double m3s) { return FlowText(m3s) + L" " + vxUnits::getUnitLabel(usVolumenStrom_m3s()); }
CString LitresText(double ls) { return vxUnits::base2TargetString(ls, usVolumenStrom_ls()); }

// The bridge with another host kind than the test host's.
class HostKind : public StubCadWrapper {
 public:
  explicit HostKind(int kind) : m_kind(kind) {}
  int getHostType() override { return m_kind; }

 private:
  int m_kind;
};

class HostKindScope {
 public:
  explicit HostKindScope(int kind) : m_stub(kind), m_real(CadInterface::Get()) { CadInterface::Set(&m_stub); }
  ~HostKindScope() { CadInterface::Set(m_real); }

 private:
  HostKind m_stub;
  CADWrapper* m_real;
};

class PeakFlowReportTest : public SizedDrawingFixture {
 protected:
  std::string fixtureDrawing() const override { return fixtureCopy(SizedDrawingFixture::fixtureDrawing()); }
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    m_standard = settings().calculationStandard;
    m_state = settings().networkState;
    ASSERT_GT(net->getAnlagen().GetSize(), 0);
    house = net->getAnlagen()[0];
    ASSERT_NE(house->getStartBauteil(), nullptr);
    first = house->getStartBauteil()->getTeilstrecke();
    ASSERT_NE(first, nullptr);
  }
  void TearDown() override {
    if (GetModuleSettings()) {
      settings().calculationStandard = m_standard;
      settings().networkState = m_state;
    }
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    SizedDrawingFixture::TearDown();
  }
  const CDataTree& peakFlow(int standard) {
    settings().calculationStandard = standard;
    tree.cleanUp();
    BuildPeakFlowReport(house, &tree, -1);
    EXPECT_EQ(tree.GetChildCount(), 1);
    EXPECT_EQ(tree.GetChild(0)->GetChildCount(), 1);
    return *tree.GetChild(0)->GetChild(0);
  }

  vxNetAnlage* house = nullptr;
  vxNetTeilstrecke* first = nullptr;
  CDataTree tree;

 private:
  int m_standard = 0;
  int m_state = 0;
};

// "BEZ | TEMP | ANZ | CONSIDER | QR | QRMAX" of the rows.
std::vector<std::wstring> Rows(const CDataTree& heading) {
  std::vector<std::wstring> rows;
  for (int i = 0; i < heading.GetChildCount(); ++i) {
    const CDataTree* r = heading.GetChild(i);
    std::wstring row;
    for (const wchar_t* key : {L"BEZ", L"TEMP", L"ANZ", L"CONSIDER", L"QR", L"QRMAX"})
      row += std::wstring(row.empty() ? L"" : L" | ") + r->GetValue(key).GetString();
    rows.push_back(row);
  }
  return rows;
}

// The house under DIN 1988-300 (residential): cold taps sink 0.07, two WCs 0.13, wash basin 0.07,
// shower 0.15 l/s (5 taps, 0.55 l/s, largest 0.15); warm sink, basin 0.07, shower 0.15 (3 taps,
// 0.29 l/s); sum 0.84 l/s, peak 1.48 · 0.84^0.19 − 0.94 = 0.4918 l/s; nothing continuous.
TEST_F(PeakFlowReportTest, HouseRowsAndSummaryByHand) {
  const CDataTree& heading = peakFlow(kStdDin1988_300);
  CString section;
  section.Format(L"Teilstrecke Nr. %d, Kaltwasser, %s Nr. %d", static_cast<int>(first->getNumber()),
                 house->getStartBauteil()->getDisplayName().GetString(),
                 static_cast<int>(house->getStartBauteil()->getNumber()));
  EXPECT_EQ(Lines(heading.GetValue(L"TS"))[0], std::wstring(section.GetString()));
  const std::wstring building = L"Wohngeb\u00e4ude";
  const std::vector<std::wstring> expected = {
      building + L" | " + GetLeitungstypText(1).GetString() + L" | 5 | Ja | " + FlowText(0.55 * kLs).GetString() +
          L" | " + FlowText(0.15 * kLs).GetString(),
      building + L" | " + GetLeitungstypText(2).GetString() + L" | 3 | Ja | " + FlowText(0.29 * kLs).GetString() +
          L" | " + FlowText(0.15 * kLs).GetString()};
  EXPECT_EQ(Rows(heading), expected);
  const double peak = (1.48 * std::pow(0.84, 0.19) - 0.94) * kLs;
  EXPECT_NEAR(peak, 0.4918e-3, 1e-7);
  // The test host is the editorless kind: no fire-water line.
  ASSERT_EQ(CadInterface::Get()->getHostType(), 1);
  EXPECT_EQ(Lines(heading.GetValue(L"QS")),
            (std::vector<std::wstring>{L"Summendurchfluss :", L"Dauerdurchfluss :", L"Spitzendurchfluss :"}));
  const std::wstring sum =
      std::wstring(FlowLabeled(0.84 * kLs).GetString()) + L" (n.b. " + FlowLabeled(0.0).GetString() + L")";
  EXPECT_EQ(Lines(heading.GetValue(L"QS1")),
            (std::vector<std::wstring>{sum, FlowLabeled(0.0).GetString(), FlowLabeled(peak).GetString()}));
}

// The summary by standard and host kind: the fire-water line only outside host kind 1, between the
// continuous and the peak flow; Vewin's unit counts as plain counts; nothing under NF DTU and the US
// codes, where the rows keep their four columns only.
TEST_F(PeakFlowReportTest, SummaryByStandardAndHostKind) {
  struct Case {
    const char* name;
    int standard;
    int host;
    std::vector<std::wstring> captions;
  };
  const std::vector<Case> cases = {
      {"DIN 1988-300, host 1",
       kStdDin1988_300,
       1,
       {L"Summendurchfluss :", L"Dauerdurchfluss :", L"Spitzendurchfluss :"}},
      {"DIN 1988-300, host 0",
       kStdDin1988_300,
       0,
       {L"Summendurchfluss :", L"Dauerdurchfluss :", L"L\u00f6schwasserdurchfluss :", L"Spitzendurchfluss :"}},
      {"SVGW W3, host 2",
       kStdSvgwW3,
       2,
       {L"Summendurchfluss :", L"Dauerdurchfluss :", L"L\u00f6schwasserdurchfluss :", L"Spitzendurchfluss :"}},
      {"Vewin, host 0",
       kStdVewin,
       0,
       {L"Zapfeinheit TE :", L"Sp\u00fcleinheit SE :", L"Konstantdurchfluss CV :", L"L\u00f6schwasserdurchfluss BSH :",
        L"Spitzendurchfluss :"}},
      {"NF DTU", kStdNfDtu, 0, {}},
      {"IPC 2018", kStdIpc2018, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostKindScope host(c.host);
    const CDataTree& heading = peakFlow(c.standard);
    EXPECT_EQ(Lines(heading.GetValue(L"QS")), c.captions);
    EXPECT_EQ(Lines(heading.GetValue(L"QS1")).size(), c.captions.size());
    ASSERT_GT(heading.GetChildCount(), 0);
    const CDataTree* row = heading.GetChild(0);
    const bool classic = c.standard == kStdDin1988_300 || c.standard == kStdSvgwW3;
    EXPECT_EQ(row->GetValue(L"QR").IsEmpty(), !classic);
    EXPECT_EQ(row->GetValue(L"CV").IsEmpty(), c.standard != kStdVewin);
    EXPECT_FALSE(row->GetValue(L"CONSIDER").IsEmpty());
    if (c.standard == kStdVewin) {
      // The house's entries carry no units: the counts 0, not a flow conversion of them.
      EXPECT_EQ(Lines(heading.GetValue(L"QS1"))[0], L"0.00");
      EXPECT_EQ(Lines(heading.GetValue(L"QS1"))[1], L"0.00");
    }
  }
}

// Entries by flags on the house's first section: a continuous entry shows the standard's letter, a
// fire-water entry is "?"-free cold, an entry without medium or consideration gives "?"; the Dutch
// unit counts print as "%.2f" counts under Vewin.
TEST_F(PeakFlowReportTest, EntriesByFlags) {
  FluxContainer& flows = first->getPartialFlows();
  const FluxContainer saved = flows;
  flows.clear();
  ASSERT_TRUE(flows.addColdFlux(1, 0.25 * kLs, PF_DAUER, PF_BERUECKSICHTIGT, 0.25 * kLs));
  ASSERT_TRUE(flows.addWarmFlux(1, 0.10 * kLs, PF_GLEICHZEITIG, PF_NICHT_BERUECKSICHTIGT, 0.10 * kLs));
  ASSERT_TRUE(flows.addLoeschwasserFlow(3.3 * kLs));
  {
    const CDataTree& heading = peakFlow(kStdSvgwW3);
    ASSERT_EQ(heading.GetChildCount(), 3);
    const CString s = L"(S) ";
    EXPECT_EQ(heading.GetChild(0)->GetValue(L"QR"), s + FlowText(0.25 * kLs));
    EXPECT_EQ(heading.GetChild(0)->GetValue(L"QRMAX"), s + FlowText(0.25 * kLs));
    EXPECT_EQ(heading.GetChild(0)->GetValue(L"TEMP"), GetLeitungstypText(1));
    EXPECT_EQ(heading.GetChild(1)->GetValue(L"CONSIDER"), CString(L"Nein"));
    EXPECT_EQ(heading.GetChild(1)->GetValue(L"QR"), FlowText(0.10 * kLs));
    // Fire water has no building type: no letter.
    EXPECT_EQ(heading.GetChild(2)->GetValue(L"QR"), FlowText(3.3 * kLs));
    // Considered simultaneous flows: none; not considered: the warm 0.10; continuous 0.25 + 3.3.
    const std::vector<std::wstring> values = Lines(heading.GetValue(L"QS1"));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0],
              std::wstring(FlowLabeled(0.0).GetString()) + L" (n.b. " + FlowLabeled(0.10 * kLs).GetString() + L")");
  }
  {
    // Vewin: two Dutch entries of a wash basin (0.1 l/s) each: TE (0.1/0.083)² = 1.4516 per tap.
    flows.clear();
    settings().calculationStandard = kStdVewin;  // new entries take the standard's class
    ASSERT_TRUE(flows.appendNlFlux(1, 0.1 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.1 * kLs, false));
    ASSERT_TRUE(flows.appendNlFlux(1, 0.1 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.1 * kLs, false));
    const CDataTree& heading = peakFlow(kStdVewin);
    ASSERT_GE(heading.GetChildCount(), 1);
    const double te = 2.0 * std::pow(0.1 / 0.083, 2);  // 2.90
    CString sum = heading.GetChild(0)->GetValue(L"TE");
    double rows = 0.0;
    for (int i = 0; i < heading.GetChildCount(); ++i) rows += _wtof(heading.GetChild(i)->GetValue(L"TE"));
    EXPECT_NEAR(rows, te, 0.011) << sum.ToUtf8();
    EXPECT_EQ(Lines(heading.GetValue(L"QS1"))[0], L"2.90");
  }
  flows = saved;
}

// Six wash basins and the house: one row per kind and flows, the single tap's flows, the group's
// total; no flow is an empty cell; the US codes have no unit column.
TEST_F(PeakFlowReportTest, TappingFittingSummaryOfTheHouse) {
  settings().calculationStandard = kStdDin1988_300;
  tree.cleanUp();
  BuildTappingFittingSummary(house, &tree, -1);
  ASSERT_EQ(tree.GetChildCount(), 1);
  const CDataTree& heading = *tree.GetChild(0)->GetChild(0);
  std::vector<std::wstring> rows;
  for (int i = 0; i < heading.GetChildCount(); ++i) {
    const CDataTree* r = heading.GetChild(i);
    std::wstring row;
    for (const wchar_t* key : {L"NAME", L"N", L"QRK", L"QRW", L"QDK", L"QDW", L"Q"})
      row += std::wstring(row.empty() ? L"" : L"|") + r->GetValue(key).GetString();
    rows.push_back(row);
  }
  auto l = [](double ls) { return std::wstring(LitresText(ls).GetString()); };
  // Kinds by their number: wash basin, shower, sink, WC; the two WCs of 0.13 l/s in one row.
  const std::vector<std::wstring> expected = {
      L"Waschtisch|1|" + l(0.07) + L"|" + l(0.07) + L"|||" + l(0.14),
      L"Dusche|1|" + l(0.15) + L"|" + l(0.15) + L"|||" + l(0.30),
      L"Sp\u00fcle|1|" + l(0.07) + L"|" + l(0.07) + L"|||" + l(0.14),
      L"WC|2|" + l(0.13) + L"||||" + l(0.26),
  };
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(heading.GetValue(L"UNIT_LS"), L"[" + vxUnits::getUnitLabel(usVolumenStrom_ls()) + L"]");
  EXPECT_EQ(heading.GetValue(L"QGES"), LitresText(0.84));
  // The stage changes the installation line only.
  tree.cleanUp();
  BuildTappingFittingSummary(house, &tree, 2);
  EXPECT_NE(tree.GetChild(0)->GetValue(L"ANLAGE").Find(L"Stufe 2"), -1);
  EXPECT_EQ(tree.GetChild(0)->GetChild(0)->GetChildCount(), 4);
  settings().calculationStandard = kStdUpc2018;
  tree.cleanUp();
  BuildTappingFittingSummary(house, &tree, -1);
  EXPECT_TRUE(tree.GetChild(0)->GetChild(0)->GetValue(L"UNIT_LS").IsEmpty());
  // An installation without consumers: no rows, the total 0.
  vxNetAnlage empty;
  tree.cleanUp();
  BuildTappingFittingSummary(&empty, &tree, -1);
  EXPECT_EQ(tree.GetChild(0)->GetChild(0)->GetChildCount(), 0);
  EXPECT_EQ(tree.GetChild(0)->GetChild(0)->GetValue(L"QGES"), LitresText(0.0));
}

// Offered from network state 2; the state 1 of a captured network is not enough.
TEST_F(PeakFlowReportTest, AvailableFromState2) {
  for (int state : {0, 1, 2, 3}) {
    settings().networkState = state;
    EXPECT_EQ(IsSpitzendurchflussAvailable(), state >= 2) << state;
  }
}

// Both reports exported as text (UTF-16, read by iconv) and printed with the network report into a
// PDF (read by poppler): the house's peak flow 0.49 l/s, its sum 0.84 l/s, the WC row with 2 taps
// and 0.26 l/s, worked out by hand above.
TEST_F(PeakFlowReportTest, HouseExportedAndPrinted) {
  if (!pagereaders::haveTool("pdftotext") || !pagereaders::haveTool("pdftoppm") || !pagereaders::haveTool("iconv"))
    GTEST_SKIP() << "poppler-utils or iconv are not installed";
  settings().calculationStandard = kStdDin1988_300;
  GetPrintThemeRegistry().SelectOutput(L"Textdatei-Export");
  struct Case {
    TwReport report;
    const char* file;
    std::vector<std::wstring> found;
  };
  const std::vector<Case> cases = {
      {TwReport::kSpitzendurchfluss, "spitze.txt", {L"Spitzendurchfluss :", L"0.49 l/s", L"0.84 l/s (n.b. 0.00 l/s)"}},
      {TwReport::kEntnahmeZusammen, "entnahme.txt", {L"[l/s]", L"0.26", L"0.84"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    int pages = 0;
    ExportTwReport(c.report, L"TXT", tempFile(c.file), pages);
    EXPECT_GE(pages, 1);
    std::string out;
    ASSERT_TRUE(pagereaders::run("iconv -f UTF-16 -t UTF-8 " + pagereaders::quote((tempDir() / c.file).string()), out));
    const std::wstring text = Utf16(out);
    for (const std::wstring& expected : c.found)
      EXPECT_NE(text.find(expected), std::wstring::npos) << CString(expected.c_str()).ToUtf8() << "\n" << out;
    CleanUpTwReport(c.report);
  }
  {
    // A neutral booster of 0.002 m³/s (7.2 m³/h, 7200 l/h in the l/h display) and 40 m in the house.
    TwPumpe pump(L"P1");
    pump.flow = 0.002;
    pump.head = 40.0;
    house->getPumpen().Add(&pump);
    int pages = 0;
    ExportTwReport(TwReport::kPumpen, L"TXT", tempFile("pumpen.txt"), pages);
    house->getPumpen().RemoveAll();
    CleanUpTwReport(TwReport::kPumpen);
    EXPECT_GE(pages, 1);
    std::string out;
    ASSERT_TRUE(
        pagereaders::run("iconv -f UTF-16 -t UTF-8 " + pagereaders::quote((tempDir() / "pumpen.txt").string()), out));
    const std::wstring text = Utf16(out);
    for (const std::wstring expected : {L"Neutrale Druckerh\u00f6hungsanlage", L"7200.0", L"40.00"})
      EXPECT_NE(text.find(expected), std::wstring::npos) << CString(expected.c_str()).ToUtf8() << "\n" << out;
  }
  {
    // The house connection marked as sampling valve.
    vxNetBauteil* start = house->getStartBauteil();
    start->setSamplingValve(true);
    int pages = 0;
    ExportTwReport(TwReport::kProbenahmeventile, L"TXT", tempFile("proben.txt"), pages);
    start->setSamplingValve(false);
    CleanUpTwReport(TwReport::kProbenahmeventile);
    EXPECT_GE(pages, 1);
    std::string out;
    ASSERT_TRUE(
        pagereaders::run("iconv -f UTF-16 -t UTF-8 " + pagereaders::quote((tempDir() / "proben.txt").string()), out));
    const std::wstring text = Utf16(out);
    for (const std::wstring expected : {L"Probenahmeventil:", L"Position: Nicht benannt"})
      EXPECT_NE(text.find(expected), std::wstring::npos) << CString(expected.c_str()).ToUtf8() << "\n" << out;
  }
  GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");

  const CString pdf = tempFile("Bericht.pdf"), png = tempFile("Bericht.png");
  const int printed = PrintModuleReportForTest(pdf, png, tempFile("listing.txt"));
  ASSERT_EQ(printed, 1);
  const std::string file = (tempDir() / "Bericht.pdf").string();
  const int pageCount = std::stoi(pagereaders::pdfInfo(file, "Pages"));
  const std::wstring text = Utf16(pagereaders::pdfText(file));
  for (const std::wstring& expected : {std::wstring(L"Spitzendurchfluss :"), std::wstring(L"0.49 l/s"),
                                       std::wstring(L"Entnahmearmaturen zusammengefasst"), std::wstring(L"0.26")})
    EXPECT_NE(text.find(expected), std::wstring::npos) << CString(expected.c_str()).ToUtf8();
  EXPECT_TRUE(pagereaders::renderPage(file, pageCount, (tempDir() / "seite").string()));
}

// The booster report of an installation with a neutral pump: 0.001 m³/s shown as 3.6 m³/h, the head
// 32.5 m and NPSH 2.5 m as entered, the designation on three lines; without pumps the heading only.
TEST_F(PeakFlowReportTest, BoosterReportOfANeutralPump) {
  vxNetAnlage installation;
  tree.cleanUp();
  BuildPressureBoosterReport(&installation, &tree, -1);
  ASSERT_EQ(tree.GetChildCount(), 1);
  const CDataTree& empty = *tree.GetChild(0)->GetChild(0);
  EXPECT_EQ(empty.GetChildCount(), 0);
  EXPECT_EQ(empty.GetValue(L"UNIT_H"), L"[" + vxUnits::getUnitLabel(usPumpenFoerderHoehe_m()) + L"]");

  TwPumpe pump(L"P1");
  pump.flow = 0.001;
  pump.head = 32.5;
  pump.npsh = 2.5;
  installation.getPumpen().Add(&pump);
  tree.cleanUp();
  BuildPressureBoosterReport(&installation, &tree, -1);
  installation.getPumpen().RemoveAll();
  const CDataTree& heading = *tree.GetChild(0)->GetChild(0);
  ASSERT_EQ(heading.GetChildCount(), 1);
  const CDataTree& row = *heading.GetChild(0);
  EXPECT_EQ(row.GetValue(L"NR"), CString(L"1"));
  EXPECT_EQ(row.GetValue(L"Q"), vxUnits::base2TargetString(3.6, usVolumenStrom_m3h2()));
  EXPECT_EQ(row.GetValue(L"DP"), vxUnits::base2TargetString(32.5, usPumpenFoerderHoehe_m()));
  EXPECT_EQ(row.GetValue(L"NPSH"), vxUnits::base2TargetString(2.5, usPumpenFoerderHoehe_m()));
  EXPECT_EQ(row.GetValue(L"T"), CString(L"-"));
  CString expected;
  expected.Format(L"Neutrale Druckerh\u00f6hungsanlage\nBauteil %d, Teilstrecke 0\n%s",
                  static_cast<int>(pump.getNumber()), installation.getDisplayName().GetString());
  EXPECT_EQ(row.GetValue(L"BEZ"), expected) << row.GetValue(L"BEZ").ToUtf8();
}

// The booster theme: the house has no pump, so it is not offered; a pump in an installation offers it.
TEST_F(PeakFlowReportTest, BoosterOfferedWithAPump) {
  EXPECT_FALSE(IsPumpenAvailable());
  TwPumpe pump(L"P1");
  house->getPumpen().Add(&pump);
  EXPECT_TRUE(IsPumpenAvailable());
  SetDiagramMode(true);
  EXPECT_FALSE(IsPumpenAvailable());
  SetDiagramMode(false);
  house->getPumpen().RemoveAll();
}

// Two components of the house marked as sampling valves: listed by component number with their
// section and "Position: Nicht benannt" (the house names no surroundings); offered only outside host
// kind 1 and only with a valve.
TEST_F(PeakFlowReportTest, SamplingValveList) {
  std::vector<vxNetBauteil*> consumers;
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i) {
    vxNetTeilstrecke* section = net->getTeilstrecken()[i];
    for (INT_PTR k = 0; k < section->getBauteile().GetSize(); ++k)
      if (section->getBauteile()[k]->getTypeCode() == BT_VERBRAUCHER) consumers.push_back(section->getBauteile()[k]);
  }
  ASSERT_GE(consumers.size(), 2u);
  std::sort(consumers.begin(), consumers.end(),
            [](const vxNetBauteil* a, const vxNetBauteil* b) { return a->getNumber() > b->getNumber(); });
  settings().networkState = 3;
  {
    HostKindScope editor(0);
    EXPECT_FALSE(IsProbenahmeventileAvailable());
  }
  consumers[0]->setSamplingValve(true);
  consumers[1]->setSamplingValve(true);
  bool hostOne = true, editorHost = false;
  {
    hostOne = IsProbenahmeventileAvailable();
    HostKindScope editor(0);
    editorHost = IsProbenahmeventileAvailable();
  }
  tree.cleanUp();
  BuildSamplingValveList(house, &tree, -1);
  consumers[0]->setSamplingValve(false);
  consumers[1]->setSamplingValve(false);
  EXPECT_FALSE(hostOne);
  EXPECT_TRUE(editorHost);
  const CDataTree& list = *tree.GetChild(0)->GetChild(0);
  ASSERT_EQ(list.GetChildCount(), 2);
  for (int i = 0; i < 2; ++i) {
    // Ascending by number: the second-largest first.
    const vxNetBauteil* valve = consumers[1 - i];
    CString expected;
    expected.Format(L"Probenahmeventil:\nBezeichnung:%s\nBauteil Nr. %d, Teilstrecke Nr. %d\nPosition: Nicht benannt",
                    valve->getDisplayName().GetString(), static_cast<int>(valve->getNumber()),
                    static_cast<int>(valve->getTeilstrecke()->getNumber()));
    EXPECT_EQ(list.GetChild(i)->GetValue(L"NR"), std::to_wstring(i + 1).c_str());
    EXPECT_EQ(list.GetChild(i)->GetValue(L"BEZ"), expected) << list.GetChild(i)->GetValue(L"BEZ").ToUtf8();
  }
}

// An entered flushing volume is stored above 0; a design value (negative) or none is not entered,
// while the volume itself is the magnitude either way.
TEST(FlushingVolumeOrigin, EnteredOnlyAboveZero) {
  struct Case {
    float cold, warm;
    bool coldEntered, warmEntered;
  };
  for (const Case& c :
       {Case{12.5f, -3.0f, true, false}, Case{0.0f, 4.0f, false, true}, Case{-7.0f, 0.0f, false, false}}) {
    TwVerbraucher consumer(L"V1");
    consumer.spuelmengeKalt = c.cold;
    consumer.spuelmengeWarm = c.warm;
    EXPECT_EQ(consumer.hasSpuelmengeKaltVorgabe(), c.coldEntered) << c.cold;
    EXPECT_EQ(consumer.hasSpuelmengeWarmVorgabe(), c.warmEntered) << c.warm;
  }
}

}  // namespace peak_flow_report_test
