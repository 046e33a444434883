// fixturegen's variants of the house, sized in the real host, in their reports: the booster set
// between the house connection and the meter, and the usage unit of every tapping point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../sizing/SizedDrawingFixture.h"
#include "CStringPrint.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "demand/Nutzungseinheit.h"
#include "netframework/PrintThemes.h"
#include "netmodel/TwPumpe.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "reports/BoosterReport.h"
#include "reports/ReportFrame.h"
#include "reports/UsageUnitReport.h"

namespace house_variants_test {

double Number(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

class VariantFixture : public SizedDrawingFixture {
 protected:
  explicit VariantFixture(std::string drawing) : m_drawing(std::move(drawing)) {}
  std::string fixtureDrawing() const override { return fixtureCopy(m_drawing); }
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_GT(net->getAnlagen().GetSize(), 0);
    house = net->getAnlagen()[0];
  }
  void TearDown() override {
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    SizedDrawingFixture::TearDown();
  }
  // The text export of a report, read back with iconv; empty without iconv.
  std::wstring exported(TwReport report, const char* file) {
    GetPrintThemeRegistry().SelectOutput(L"Textdatei-Export");
    int pages = 0;
    ExportTwReport(report, L"TXT", tempFile(file), pages);
    CleanUpTwReport(report);
    GetPrintThemeRegistry().SelectOutput(L"Windows-Ausdruck");
    EXPECT_GE(pages, 1);
    std::string out;
    if (!pagereaders::run("iconv -f UTF-16 -t UTF-8 " + pagereaders::quote((tempDir() / file).string()), out))
      return {};
    std::wstring text;
    afx::DecodeUtf8(out, text);
    return text;
  }

  vxNetAnlage* house = nullptr;
  CDataTree tree;

 private:
  std::string m_drawing;
};

class BoosterHouseTest : public VariantFixture {
 protected:
  BoosterHouseTest() : VariantFixture("house_booster.dxf") {}
};

// The neutral booster (no catalogue pump) carries the house's peak flow: 1.48 · 0.84^0.19 − 0.94 =
// 0.4918 l/s = 1770.5 l/h. The 4 bar of the supply cover the house, so it raises nothing: head 0.
// NPSH: (4 bar less the little before it − p_v 1228 Pa at 10 °C) / (999.7 kg/m³ · 9.81) ≤ 40.66 m.
TEST_F(BoosterHouseTest, BoosterReport) {
  ASSERT_EQ(house->getPumpen().GetSize(), 1);
  const double peak = 1.48 * std::pow(0.84, 0.19) - 0.94;
  EXPECT_NEAR(peak, 0.4918, 1e-4);
  tree.cleanUp();
  BuildPressureBoosterReport(house, &tree, -1);
  ASSERT_EQ(tree.GetChildCount(), 1);
  ASSERT_EQ(tree.GetChild(0)->GetChildCount(), 1);
  const CDataTree* heading = tree.GetChild(0)->GetChild(0);
  ASSERT_EQ(heading->GetChildCount(), 1);
  const CDataTree* row = heading->GetChild(0);
  EXPECT_NEAR(Number(row->GetValue(L"Q")), peak * 3600.0, peak * 3600.0 * 0.005) << row->GetValue(L"Q").ToUtf8();
  EXPECT_EQ(Number(row->GetValue(L"DP")), 0.0) << row->GetValue(L"DP").ToUtf8();
  const double npsh = (400000.0 - 1228.0) / (999.7 * 9.81);
  EXPECT_NEAR(Number(row->GetValue(L"NPSH")), npsh, npsh * 0.005) << row->GetValue(L"NPSH").ToUtf8();
  if (!pagereaders::haveTool("iconv")) GTEST_SKIP() << "iconv is not installed";
  const std::wstring text = exported(TwReport::kPumpen, "pumpen.txt");
  EXPECT_NE(text.find(L"Neutrale Druckerh\u00f6hungsanlage"), std::wstring::npos) << CString(text.c_str()).ToUtf8();
  EXPECT_NE(text.find(row->GetValue(L"Q").GetString()), std::wstring::npos) << CString(text.c_str()).ToUtf8();
}

class UsageUnitHouseTest : public VariantFixture {
 protected:
  UsageUnitHouseTest() : VariantFixture("house_usage_unit.dxf") {}
};

// The drawing's one unit "Wohnung" of two users holds the house's five tapping points; the report
// is offered in this host kind too.
TEST_F(UsageUnitHouseTest, UsageUnitReport) {
  CNutzungseinheitListe& units = settings().getNutzungseinheiten();
  ASSERT_EQ(units.GetSize(), 1);
  EXPECT_EQ(units[0]->ids.GetSize(), 5);
  EXPECT_TRUE(IsNutzungseinheitAvailable());
  tree.cleanUp();
  BuildUsageUnitReport(house, &tree, -1);
  ASSERT_EQ(tree.GetChild(0)->GetChildCount(), 1);
  const CDataTree* unit = tree.GetChild(0)->GetChild(0);
  EXPECT_EQ(unit->GetValue(L"NE1"), CString(L"Nutzungseinheit Nr. 1, Wohnung"));
  EXPECT_EQ(unit->GetValue(L"NE2"), CString(L"Anzahl gleichzeitiger Nutzer: 2"));
  EXPECT_EQ(unit->GetValue(L"NE3"), CString(L"Anzahl Entnahmestellen: 5"));
  EXPECT_EQ(unit->GetChildCount(), 5);
  if (!pagereaders::haveTool("iconv")) GTEST_SKIP() << "iconv is not installed";
  const std::wstring text = exported(TwReport::kNutzungseinheiten, "ne.txt");
  EXPECT_NE(text.find(L"Nutzungseinheit Nr. 1, Wohnung"), std::wstring::npos) << CString(text.c_str()).ToUtf8();
}

}  // namespace house_variants_test
