// The ejection-time report on a hand-made hot-water line: 2 m + 4 m of bare copper pipe (16 mm inside)
// to a consumer drawing 0.1 l/s at 60 °C against 45 °C. Length 6 m; water volume π/4 · 0.016² · 6 m =
// 1.2064 l; plug-flow arrival 6 m / 0.4974 m/s = 12.06 s; steady tap temperature 59.671 °C (see the
// ejection-time tests). The text export is read back with iconv.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../PotableHostFixture.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "corebase/DataTree.h"
#include "corebase/Units.h"
#include "demand/Ausstosszeit.h"
#include "netcommon/UnitSettings.h"
#include "netframework/PrintThemes.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "reports/DischargeTimeReport.h"
#include "reports/ReportFrame.h"

namespace {

constexpr double kDtFlow = 1e-4;                                                     // m³/s
constexpr double kDtVolume = 3.14159265358979 / 4.0 * 0.016 * 0.016 * 6.0 * 1000.0;  // 1.2064 l
constexpr double kDtTransit = 6.0 / (kDtFlow / (3.14159265358979 * 0.008 * 0.008));  // 12.06 s

class DtBarePipe : public TwRohr {
 public:
  explicit DtBarePipe(double length) : TwRohr(CString()), length(length) {
    setTecData(nullptr);
    m_dimension.DN = 15;
    m_dimension.innerDiameter = 0.016;
    m_dimension.outerDiameter = 0.018;
    setUmgebungstemperatur(20.0f);
  }
  double getLength() const override { return length; }
  double length;
};

double DtNumber(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

class DischargeTimeReportTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    RenewNetContainer();
    C1988Config& s = settings();
    m_saved = {s.networkState, s.calculationStandard, s.ejection.active, s.ejection.method, s.comfortLevel};
    m_savedTime = s.ejection.testTime;
    m_savedTemperature = s.ejection.testTemperature;
    m_savedHot = s.hotWaterTemperature;
    s.networkState = 2;
    s.calculationStandard = kStdDin1988_300;
    s.hotWaterTemperature = 333.15;
    s.ejection.active = 1;
    s.ejection.method = 0;
    s.ejection.testTime = 10.0;
    s.ejection.testTemperature = 45.0;
    line();
  }
  void TearDown() override {
    if (GetModuleSettings()) {
      C1988Config& s = settings();
      s.networkState = m_saved[0];
      s.calculationStandard = m_saved[1];
      s.ejection.active = m_saved[2];
      s.ejection.method = m_saved[3];
      s.comfortLevel = m_saved[4];
      s.ejection.testTime = m_savedTime;
      s.ejection.testTemperature = m_savedTemperature;
      s.hotWaterTemperature = m_savedHot;
    }
    installation.getFliesswege().RemoveAll();
    paths.clear();
    section.reset();
    pipes.clear();
    consumer.reset();
    EmptyDrawingFixture::TearDown();
  }
  void line() {
    section = std::make_unique<vxNetTeilstrecke>();
    for (double l : {2.0, 4.0}) {
      pipes.push_back(std::make_unique<DtBarePipe>(l));
      section->addBauteil(pipes.back().get());
      pipes.back()->setOwner(section.get());
    }
    consumer = std::make_unique<TwVerbraucher>(CString());
    consumer->anschluesseWarm = 1;
    consumer->durchflussWarm = static_cast<float>(kDtFlow);
    section->addBauteil(consumer.get());
    consumer->setOwner(section.get());
    section->setMedium(MEDIUM_WARM);
    // A flow path without a result first, then the hot one.
    for (int number : {3, 7}) {
      paths.push_back(std::make_unique<vxNetFliessweg>());
      vxNetFliessweg* p = paths.back().get();
      p->setNumber(number);
      if (number == 7) {
        p->appendTeilstrecke(section.get());
        p->setEndBauteil(consumer.get());
        p->setMedium(MEDIUM_WARM);
      } else {
        p->setMedium(MEDIUM_KALT);
      }
      installation.getFliesswege().Add(p);
    }
  }
  // The report's installation node after a calculation.
  CDataTree* build(CDataTree& tree) {
    CalculateAusstosszeiten(&installation);
    BuildDischargeTimeReport(&installation, &tree, -1);
    return tree.GetChild(0);
  }

  vxNetAnlage installation;
  std::vector<std::unique_ptr<DtBarePipe>> pipes;
  std::unique_ptr<vxNetTeilstrecke> section;
  std::unique_ptr<TwVerbraucher> consumer;
  std::vector<std::unique_ptr<vxNetFliessweg>> paths;

 private:
  std::vector<int> m_saved;
  double m_savedTime = 0.0, m_savedTemperature = 0.0, m_savedHot = 0.0;
};

// One row, for the flow path with a result: length, volume, flow and test temperature by hand, the
// time near the plug-flow arrival, the steady temperature and a later time to reach it.
TEST_F(DischargeTimeReportTest, RowOfTheHotLine) {
  CDataTree tree;
  CDataTree* top = build(tree);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetValue(L"AUSSTOSSBEZ"), L"Ausstoßzeit der Entnahmestellen");
  EXPECT_EQ(top->GetValue(L"AUSSTOSSTEMP"), vxUnits::base2TargetStringLabeled(45.0, usTemperatur_DegC()));
  CDataTree* heading = top->GetChild(0);
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->GetValue(L"UNIT_L"), vxUnits::getUnitLabel(usLeitungslaenge_m()));
  ASSERT_EQ(heading->GetChildCount(), 1);  // the cold flow path has no result
  CDataTree* row = heading->GetChild(0);
  EXPECT_EQ(row->GetValue(L"TS"), L"7");
  EXPECT_EQ(row->GetValue(L"LAE"), vxUnits::base2TargetString(6.0, usLeitungslaenge_m()));
  EXPECT_EQ(row->GetValue(L"V"), vxUnits::base2TargetString(kDtVolume, usSpeicherVolumen_l()));
  EXPECT_EQ(row->GetValue(L"Q"), vxUnits::base2TargetString(kDtFlow, usVolumenStrom_m3s()));
  EXPECT_EQ(row->GetValue(L"T1"), vxUnits::base2TargetString(45.0, usTemperatur_DegC()));
  EXPECT_NEAR(DtNumber(row->GetValue(L"T2")), kDtTransit, 0.3) << CStringA(row->GetValue(L"T2")).GetString();
  EXPECT_NEAR(DtNumber(vxUnits::base2TargetString(59.671, usTemperatur_DegC())), DtNumber(row->GetValue(L"T3")), 0.06);
  EXPECT_GE(DtNumber(row->GetValue(L"T4")), DtNumber(row->GetValue(L"T2")));
}

// Never reached (heater at 40 °C against 45 °C) gives the infinity sign; under SVGW W3 the method is
// SIA 385/1 and the steady columns are "-"; with the per-tapping-point method the head says
// "variiert" twice and the row carries the consumer's own test values (42 °C, 6 l/min = 1e-4 m³/s).
TEST_F(DischargeTimeReportTest, NeverReachedSvgwAndVaryingMethod) {
  struct Case {
    const char* what;
    int standard, method;
    double hot;  // K
  } const cases[] = {
      {"never reached", kStdDin1988_300, 0, 313.15},
      {"SVGW W3", kStdSvgwW3, 0, 333.15},
      {"per tapping point", kStdDin1988_300, 3, 333.15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenewNetContainer();
    settings().calculationStandard = c.standard;
    settings().ejection.method = c.method;
    settings().hotWaterTemperature = c.hot;
    settings().comfortLevel = 1;
    consumer->vdi6003.prueftemperatur = 42.0f;
    consumer->vdi6003.kst[0] = 10.0f;
    consumer->vdi6003.kst[1] = 6.0f;
    CDataTree tree;
    CDataTree* top = build(tree);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->GetChild(0)->GetChildCount(), 1);
    CDataTree* row = top->GetChild(0)->GetChild(0);
    if (c.hot < 330.0) {
      EXPECT_EQ(row->GetValue(L"T2"), CString(L"\u221E"));
    }
    if (c.standard == kStdSvgwW3) {
      EXPECT_EQ(top->GetValue(L"AUSSTOSSNAME"), L"SIA 385/1");
      EXPECT_EQ(row->GetValue(L"T3"), L"-");
      EXPECT_EQ(row->GetValue(L"T4"), L"-");
    }
    if (c.method == 3) {
      EXPECT_EQ(top->GetValue(L"AUSSTOSSTEMP"), L"variiert");
      EXPECT_EQ(top->GetValue(L"AUSSTOSSZEIT"), L"variiert");
      EXPECT_EQ(row->GetValue(L"T1"), vxUnits::base2TargetString(42.0, usTemperatur_DegC()));
      EXPECT_EQ(row->GetValue(L"Q"), vxUnits::base2TargetString(kDtFlow, usVolumenStrom_m3s()));
    }
  }
}

// Offered once a flow path has a result; the text export of the report, read back with iconv, holds
// the head and the row's hand values.
TEST_F(DischargeTimeReportTest, AvailableAndExported) {
  if (!pagereaders::haveTool("iconv")) GTEST_SKIP() << "iconv is not installed";
  vxNetContainer* net = GetNetContainer();
  ASSERT_NE(net, nullptr);
  net->getAnlagen().Add(&installation);
  EXPECT_FALSE(IsAusstosszeitAvailable());
  CalculateAusstosszeiten(&installation);
  EXPECT_TRUE(IsAusstosszeitAvailable());
  GetPrintThemeRegistry().SelectOutput(L"Textdatei-Export");
  int pages = 0;
  ExportTwReport(TwReport::kAusstosszeit, L"TXT", tempFile("ausstoss.txt"), pages);
  GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
  CleanUpTwReport(TwReport::kAusstosszeit);
  net->getAnlagen().RemoveAll();
  EXPECT_GE(pages, 1);
  std::string out;
  ASSERT_TRUE(
      pagereaders::run("iconv -f UTF-16 -t UTF-8 " + pagereaders::quote((tempDir() / "ausstoss.txt").string()), out));
  std::wstring text;
  afx::DecodeUtf8(out, text);
  for (const CString& expected :
       {CString(L"Ausstoßzeit der Entnahmestellen"), vxUnits::base2TargetString(kDtVolume, usSpeicherVolumen_l()),
        vxUnits::base2TargetString(6.0, usLeitungslaenge_m())})
    EXPECT_NE(text.find(expected.GetString()), std::wstring::npos) << expected.ToUtf8() << "\n" << out;
}

}  // namespace
