// The SNiP flow and demand overview on a copy of the house sized under SP 30 as apartments with
// central hot water (SNiP building type 205) with one usage unit of four persons: rows, sums,
// probabilities, α, hourly flows and K factors worked by hand from the building type's demand values
// and the α tables; K_MIN at, between and beyond its table's points; a building type with cold
// devices only; the layout and builder by standard; the overview as text and in the PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../sizing/SizedDrawingFixture.h"
#include "CStringPrint.h"
#include "ModuleReportPrint.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "corebase/SubStr.h"
#include "demand/Nutzungseinheit.h"
#include "netframework/PrintThemes.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "reports/PeakFlowReport.h"
#include "reports/ReportFrame.h"
#include "sizing/PartialFlux.h"

namespace snip_flow_overview_test {

std::wstring Utf16(const std::string& utf8) {
  std::wstring out;
  afx::DecodeUtf8(utf8, out);
  return out;
}

constexpr int32_t kFlatsWithCentralHotWater = 205;  // q0hr 100/60 l/h, q0 0.2/0.14 l/s, qhr,u 12.5/7.9 l/h,
                                                    // qu 195/85 l/d
constexpr int32_t kFlatsWithoutBaths = 200;         // q0hr 50/50 l/h, q0 0.2/0.2 l/s, qhr,u 6.5/0 l/h, qu 95/0 l/d

class SnipFlowOverviewTest : public SizedDrawingFixture {
 protected:
  std::string fixtureDrawing() const override { return fixtureCopy(SizedDrawingFixture::fixtureDrawing()); }
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    m_standard = settings().calculationStandard;
    m_building = settings().buildingType;
    m_consider = settings().considerUsageUnits;
    ASSERT_GT(net->getAnlagen().GetSize(), 0);
    house = net->getAnlagen()[0];
    // One usage unit of four persons holding every tapping point of the house.
    vxNetNutzungseinheit* unit = settings().getNutzungseinheiten().addUnit(L"Wohnung", 4);
    for (INT_PTR i = 0; i < house->getBauteile().GetSize(); ++i)
      if (vxNetBauteil* b = house->getBauteile()[i]; b && b->getTypeCode() == 107) unit->ids.Add(b->getId());
    settings().calculationStandard = kStdSnip;
    settings().buildingType = kFlatsWithCentralHotWater;
    settings().considerUsageUnits = 1;
    recalculate();
    ASSERT_NE(house->getStartBauteil(), nullptr);
    first = house->getStartBauteil()->getTeilstrecke();
    ASSERT_NE(first, nullptr);
  }
  void TearDown() override {
    if (GetModuleSettings()) {
      settings().calculationStandard = m_standard;
      settings().buildingType = m_building;
      settings().considerUsageUnits = m_consider;
      settings().getNutzungseinheiten().clear();
    }
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    SizedDrawingFixture::TearDown();
  }
  const CDataTree* overview() {
    tree.cleanUp();
    BuildDurchflussUebersichtReport(house, &tree);
    if (tree.GetChildCount() != 1 || tree.GetChild(0)->GetChildCount() != 1) return nullptr;
    return tree.GetChild(0)->GetChild(0);
  }

  vxNetAnlage* house = nullptr;
  vxNetTeilstrecke* first = nullptr;
  CDataTree tree;

 private:
  int m_standard = 0;
  int m_building = 1;
  int m_consider = 1;
};

struct Expected {
  const wchar_t* key;
  double value;
};

// Each value within one unit of its last printed digit of the hand value.
void ExpectValues(const CDataTree* node, const std::vector<Expected>& expected) {
  for (const Expected& e : expected) {
    const CString text = node->GetValue(e.key);
    const int dot = text.Find(L'.');
    const double digit = dot < 0 ? 1.0 : std::pow(10.0, -(text.GetLength() - dot - 1));
    EXPECT_NEAR(std::wcstod(text.GetString(), nullptr), e.value, digit * 1.01)
        << CString(e.key).ToUtf8() << " = " << text.ToUtf8();
  }
}

// The house as flats with central hot water (205): 5 cold and 3 hot taps, 4 persons, T 24 h.
// Daily: cold (195 − 85) · 4 / 1000 = 0.44 m³, hot 85 · 4 / 1000 = 0.34 m³; hourly mean 0.44 / 24 =
// 0.018333 and 0.34 / 24 = 0.014167 m³/h.
// Per second (sizing): P_c = (12.5 − 7.9) · 4 / (5 · 0.14 · 3600) = 0.0073016, P_h = 7.9 · 4 / (3 · 0.14 ·
// 3600) = 0.0208995, P_t = 12.5 · 4 / (5 · 0.2 · 3600) = 0.0138889; α by N·P from the table: N·P_t =
// 0.069444 → 0.301 + 0.722 · 0.003 = 0.30317, hot 0.062698 → 0.29305, cold 0.036508 → 0.24951; q = 5 · q0 · α:
// 1.0 · 0.30317 = 0.3032, 0.7 · 0.29305 = 0.2051, 0.7 · 0.24951 = 0.1747 l/s.
// Hourly: P_hr = 3600 · P · q0 / q0,hr: cold 3600 · 0.0073016 · 0.14 / 60 = 0.061333, hot 0.175556, total
// 3600 · 0.0138889 · 0.2 / 100 = 0.1; α_hr: cold N·P = 0.30667 → 0.534 + 0.667 · 0.008 = 0.53933; hot P > 0.1
// with N 3: between rows 2 (0.4) and 4 (0.65 + 0.389 · 0.04 = 0.66556): 0.53278; total N·P = 0.5 → 0.678.
// q_hr = 0.005 · q0,hr · α_hr: 0.005 · 60 · 0.53933 = 0.16180, 0.005 · 60 · 0.53278 = 0.15983, 0.005 · 100 ·
// 0.678 = 0.339 m³/h. K_max = q_hr / q_T: 8.826, 11.282, 0.339 / 0.0325 = 10.431; K_min beyond 3: 0.04.
TEST_F(SnipFlowOverviewTest, HouseUnderSp30ByHand) {
  const CDataTree* table = overview();
  ASSERT_NE(table, nullptr);
  CString title;
  title.Format(L"Teilstrecke Nr. %d, Übersicht Durchflüsse und Bedarfe", static_cast<int>(first->getNumber()));
  EXPECT_EQ(table->GetValue(L"TABLETITLE"), title);
  // The cold and the hot partial flow of the type give one row.
  ASSERT_EQ(first->getPartialFlows().getCount(), 2);
  ASSERT_EQ(table->GetChildCount(), 1);
  const CDataTree* row = table->GetChild(0);
  EXPECT_EQ(row->GetValue(L"BEZ"), CString(L"Appartementhäuser mit Zentralwarmwasserversorgung"));
  ExpectValues(row, {{L"U_TOT", 4},        {L"U_HOT", 4},         {L"U_COLD", 4},       {L"N_TOT", 5},
                     {L"N_HOT", 3},        {L"N_COLD", 5},        {L"T_TOT", 24},       {L"T_COLD", 24},
                     {L"Q_TOT_U_M", 195},  {L"Q_HOT_U_M", 85},    {L"Q_COLD_U_M", 110}, {L"Q_TOT_HR_U", 12.5},
                     {L"Q_HOT_HR_U", 7.9}, {L"Q_COLD_HR_U", 4.6}, {L"Q_TOT_0", 0.2},    {L"Q_HOT_0", 0.14},
                     {L"Q_COLD_0", 0.14},  {L"Q_TOT_0_HR", 100},  {L"Q_HOT_0_HR", 60},  {L"Q_COLD_0_HR", 60}});
  ExpectValues(table, {{L"U_SUM", 4},
                       {L"N_SUM", 5},
                       {L"Q_TOT_24H", 0.78},
                       {L"Q_HOT_24H", 0.34},
                       {L"Q_COLD_24H", 0.44},
                       {L"P_TOT", 0.0138889},
                       {L"P_HOT", 0.0208995},
                       {L"P_COLD", 0.0073016},
                       {L"NP_TOT", 5 * 0.0138889},
                       {L"NP_HOT", 3 * 0.0208995},
                       {L"NP_COLD", 5 * 0.0073016},
                       {L"ALPHA_TOT", 0.30317},
                       {L"ALPHA_HOT", 0.29305},
                       {L"ALPHA_COLD", 0.24951},
                       {L"Q_TOT", 0.30317},
                       {L"Q_HOT", 0.7 * 0.29305},
                       {L"Q_COLD", 0.7 * 0.24951},
                       {L"P_TOT_HR", 0.1},
                       {L"P_HOT_HR", 0.175556},
                       {L"P_COLD_HR", 0.061333},
                       {L"NP_TOT_HR", 0.5},
                       {L"NP_HOT_HR", 0.526667},
                       {L"NP_COLD_HR", 0.306667},
                       {L"ALPHA_TOT_HR", 0.678},
                       {L"ALPHA_HOT_HR", 0.53278},
                       {L"ALPHA_COLD_HR", 0.53933},
                       {L"Q_TOT_HR", 0.339},
                       {L"Q_HOT_HR", 0.15983},
                       {L"Q_COLD_HR", 0.16180},
                       {L"Q_TOT_CPT", 0.0325},
                       {L"Q_HOT_CPT", 0.014167},
                       {L"Q_COLD_CPT", 0.018333},
                       {L"K_TOT_MAX", 10.431},
                       {L"K_HOT_MAX", 11.282},
                       {L"K_COLD_MAX", 8.826},
                       {L"K_TOT_MIN", 0.04},
                       {L"K_HOT_MIN", 0.04},
                       {L"K_COLD_MIN", 0.04},
                       {L"Q_MIN_HR_TOT", 0.0325 * 0.04},
                       {L"Q_MIN_HR_HOT", 0.014167 * 0.04},
                       {L"Q_MIN_HR_COLD", 0.018333 * 0.04}});
}

// One WC as flats without baths (200, cold only) in a unit of two persons of its own: its row has no
// hot devices (N_HOT 0, no hot daily volume) and its total uses q0 and q0,hr of one medium.
// Type 200: U 2, N_c 1, daily 95 · 2 / 1000 = 0.19 m³ (mean 0.0079167 m³/h); P_c = P_t = 6.5 · 2 / (1 ·
// 0.2 · 3600) = 0.018056, P_hr = 3600 · 0.018056 · 0.2 / 50 = 0.26.
// Type 205 now with 4 cold taps: P_c = 4.6 · 4 / (4 · 0.14 · 3600) = 0.0091270, P_hr,c = 0.076667; P_t =
// 12.5 · 4 / (4 · 0.2 · 3600) = 0.017361, P_hr,t = 0.125.
// Sums: S_c = 4 · 0.076667 + 0.26 = 0.56667, S_t = 4 · 0.125 + 0.26 = 0.76; W_c = 60 · 0.30667 + 50 · 0.26 =
// 31.4, W_t = 100 · 0.5 + 50 · 0.26 = 63. P_hr: cold 0.56667 / 5 = 0.11333, total 0.76 / 5 = 0.152; α_hr with
// N 5 between rows 4 and 6: cold (0.60133 + 0.752) / 2 = 0.67667, total (0.64314 + 0.81857) / 2 = 0.73086;
// q_hr: cold 0.005 · 31.4 / 0.56667 · 0.67667 = 0.18748, total 0.005 · 63 / 0.76 · 0.73086 = 0.30292 m³/h;
// mean cold 0.018333 + 0.0079167 = 0.02625, total 0.040417 m³/h; K_max total 0.30292 / 0.040417 = 7.495.
TEST_F(SnipFlowOverviewTest, ColdOnlyBuildingType) {
  CNutzungseinheitListe& units = settings().getNutzungseinheiten();
  vxNetNutzungseinheit* flat = units[0];
  TwVerbraucher* wc = nullptr;
  for (INT_PTR i = 0; i < house->getBauteile().GetSize() && !wc; ++i)
    if (auto* c = dynamic_cast<TwVerbraucher*>(house->getBauteile()[i]);
        c && c->getTypeCode() == 107 && c->anschluesseWarm == 0)
      wc = c;
  ASSERT_NE(wc, nullptr);
  ASSERT_NE(wc->getTeilstrecke(), nullptr);
  for (INT_PTR k = 0; k < flat->ids.GetSize(); ++k)
    if (flat->ids[k] == wc->getId()) {
      flat->ids.RemoveAt(k);
      break;
    }
  units.addUnit(L"WC", 2)->ids.Add(wc->getId());
  wc->getTeilstrecke()->getSectionValues().buildingType = kFlatsWithoutBaths;
  recalculate();
  const CDataTree* table = overview();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetChildCount(), 2);
  EXPECT_EQ(table->GetChild(1)->GetValue(L"BEZ"), CString(L"Appartementhäuser ohne Badewannen"));
  ExpectValues(table->GetChild(0), {{L"U_TOT", 4}, {L"N_TOT", 4}, {L"N_HOT", 3}, {L"N_COLD", 4}});
  ExpectValues(table->GetChild(1), {{L"U_TOT", 2},
                                    {L"N_TOT", 1},
                                    {L"N_HOT", 0},
                                    {L"N_COLD", 1},
                                    {L"Q_HOT_U_M", 0},
                                    {L"Q_COLD_U_M", 95},
                                    {L"Q_HOT_HR_U", 0},
                                    {L"Q_COLD_HR_U", 6.5},
                                    {L"Q_TOT_0", 0.2},
                                    {L"Q_TOT_0_HR", 50}});
  ExpectValues(table, {{L"U_SUM", 6},
                       {L"N_SUM", 5},
                       {L"Q_TOT_24H", 0.97},
                       {L"Q_HOT_24H", 0.34},
                       {L"Q_COLD_24H", 0.63},
                       {L"P_TOT_HR", 0.152},
                       {L"P_HOT_HR", 0.175556},
                       {L"P_COLD_HR", 0.113333},
                       {L"ALPHA_TOT_HR", 0.73086},
                       {L"ALPHA_COLD_HR", 0.67667},
                       {L"Q_TOT_HR", 0.30292},
                       {L"Q_COLD_HR", 0.18748},
                       {L"Q_TOT_CPT", 0.040417},
                       {L"Q_COLD_CPT", 0.02625},
                       {L"K_TOT_MAX", 7.495},
                       {L"K_COLD_MAX", 0.18748 / 0.02625}});
}

// K_MIN along the table's lines: at, between and beyond its points; 0 for K_MAX not above 0.
TEST(SnipKMinTest, AtBetweenAndBeyondThePoints) {
  const struct {
    double kMax, kMin;
  } cases[] = {
      {1.0, 1.0},     {1.2, 0.74}, {3.0, 0.04}, {1.5, 0.47},  // 0.54 − 0.5 · 0.14
      {2.1, 0.182},                                           // 0.21 − 0.4 · 0.07
      {2.875, 0.055},                                         // 0.07 − 0.5 · 0.03
      {0.8, 1.0},     {3.5, 0.04}, {1e9, 0.04}, {0.0, 0.0},  {-1.0, 0.0}, {std::nan(""), 0.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(GetSnipKMin(c.kMax), c.kMin, 1e-12) << c.kMax;
}

// The layout by standard: the general one under DIN 1988-3, DIN 1988-300 and SVGW W3 (and, as no
// standard of its own is given them, NF DTU and the US codes), Vewin's, SNiP's; the text forms with
// "TXT_". The builder by standard: the overview under SNiP, the peak-flow rows otherwise. An
// installation without a first section: the title with 0 and zero sums.
TEST_F(SnipFlowOverviewTest, LayoutAndBuilderByStandard) {
  const struct {
    int standard;
    const wchar_t* layout;
  } layouts[] = {{kStdDin1988_3, L"TW_Spitzendurchfluss.prx"}, {kStdDin1988_300, L"TW_Spitzendurchfluss.prx"},
                 {kStdSvgwW3, L"TW_Spitzendurchfluss.prx"},    {kStdVewin, L"TW_Spitzendurchfluss_Vewin.prx"},
                 {kStdSnip, L"TW_Spitzendurchfluss_SNiP.prx"}, {kStdNfDtu, L"TW_Spitzendurchfluss.prx"},
                 {kStdIpc2018, L"TW_Spitzendurchfluss.prx"}};
  for (const auto& l : layouts) {
    EXPECT_EQ(GetTwReportLayout(TwReport::kSpitzendurchfluss, l.standard, true), CString(l.layout)) << l.standard;
    EXPECT_EQ(GetTwReportLayout(TwReport::kSpitzendurchfluss, l.standard, false), L"TXT_" + CString(l.layout));
  }
  for (int standard : {kStdSnip, kStdDin1988_300}) {
    settings().calculationStandard = standard;
    tree.cleanUp();
    GetTwReportBuilder(TwReport::kSpitzendurchfluss)(house, &tree, -1);
    ASSERT_EQ(tree.GetChildCount(), 1);
    ASSERT_EQ(tree.GetChild(0)->GetChildCount(), 1);
    EXPECT_EQ(tree.GetChild(0)->GetChild(0)->GetName(), CString(standard == kStdSnip ? L"TABELLE" : L"KOPF"));
  }
  settings().calculationStandard = kStdSnip;
  vxNetAnlage empty;
  tree.cleanUp();
  BuildDurchflussUebersichtReport(&empty, &tree);
  const CDataTree* table = tree.GetChild(0)->GetChild(0);
  EXPECT_EQ(table->GetValue(L"TABLETITLE"), CString(L"Teilstrecke Nr. 0, Übersicht Durchflüsse und Bedarfe"));
  EXPECT_EQ(table->GetChildCount(), 0);
  for (const wchar_t* key : {L"U_SUM", L"N_SUM"}) EXPECT_EQ(table->GetValue(key), CString(L"0"));
  for (const wchar_t* key : {L"Q_TOT_24H", L"P_TOT_HR", L"Q_COLD_HR", L"Q_MIN_HR_HOT"})
    EXPECT_EQ(table->GetValue(key), CString(L"0.0000"));
  for (const wchar_t* key : {L"K_TOT_MAX", L"K_COLD_MIN"}) EXPECT_EQ(table->GetValue(key), CString(L"0.00"));
}

// The overview through the theme's text export (UTF-16, read back with iconv) and in the PDF of the
// network report (poppler): the title, the daily volume and the hourly peak worked by hand above.
TEST_F(SnipFlowOverviewTest, ExportedAndPrinted) {
  if (!pagereaders::haveTool("pdftotext") || !pagereaders::haveTool("pdftoppm") || !pagereaders::haveTool("iconv"))
    GTEST_SKIP() << "poppler-utils or iconv are not installed";
  const std::vector<std::wstring> found = {L"Übersicht Durchflüsse und Bedarfe",
                                           L"Appartementhäuser mit Zentralwarmwasserversorgung", L"0.7800", L"0.3390",
                                           L"10.43"};
  GetPrintThemeRegistry().SelectOutput(L"Textdatei-Export");
  int pages = 0;
  const CStringArray none;
  ExportTwSpitzendurchflussText(L"TXT", tempFile("snip.txt"), none, pages);
  CleanUpTwReport(TwReport::kSpitzendurchfluss);
  GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
  EXPECT_GE(pages, 1);
  std::string out;
  ASSERT_TRUE(
      pagereaders::run("iconv -f UTF-16 -t UTF-8 " + pagereaders::quote((tempDir() / "snip.txt").string()), out));
  const std::wstring text = Utf16(out);
  for (const std::wstring& expected : found)
    EXPECT_NE(text.find(expected), std::wstring::npos) << CString(expected.c_str()).ToUtf8() << "\n" << out;

  const int printed =
      PrintModuleReportForTest(tempFile("Bericht.pdf"), tempFile("Bericht.png"), tempFile("listing.txt"));
  ASSERT_EQ(printed, 1);
  const std::string file = (tempDir() / "Bericht.pdf").string();
  const std::wstring pdfText = Utf16(pagereaders::pdfText(file));
  for (const std::wstring& expected : found)
    EXPECT_NE(pdfText.find(expected), std::wstring::npos) << CString(expected.c_str()).ToUtf8();
  const int page = pagereaders::pageOf(pdfText, std::wstring(L"Übersicht Durchflüsse und Bedarfe"));
  ASSERT_GT(page, 0);
  EXPECT_TRUE(pagereaders::renderPage(file, page, (tempDir() / "snip").string()));
}

}  // namespace snip_flow_overview_test
