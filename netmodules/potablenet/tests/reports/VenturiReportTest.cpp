// The flow-divider report: the hygienic conditions at their limits after
// rounding, for both hygiene kinds, and the report of the divider-ring house.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../sizing/SizedDrawingFixture.h"
#include "ModuleReportPrint.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/TwVenturiDuese.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "potablenet/NetLookups.h"
#include "reports/ReportFrame.h"
#include "reports/VenturiReport.h"
#include "sizing/RingLines.h"

namespace venturi_report_test {

RingKennwerte Ring(double length, int32_t dn, int branches, double volume, double velocity) {
  RingKennwerte r;
  r.length = length;
  r.maxDn = dn;
  r.branches = branches;
  r.volume = volume;
  r.vMin = velocity;
  return r;
}

class VenturiReportTest : public SizedDrawingFixture {
 protected:
  // A copy: the printed report writes its text export beside the drawing.
  std::string fixtureDrawing() const override { return fixtureCopy("house_divider_ring.dxf"); }
  void SetUp() override {
    SizedDrawingFixture::SetUp();
    if (!HasFatalFailure()) m_state = settings().networkState;
  }
  void TearDown() override {
    if (GetModuleSettings()) settings().networkState = m_state;
    ClearTwVenturi(nullptr, nullptr);
    SizedDrawingFixture::TearDown();
  }

 private:
  int m_state = 0;
};

}  // namespace venturi_report_test

using namespace venturi_report_test;

// Kind 1: volume (one decimal) at most 4 l, DN at most 12, velocity value (two decimals) at least
// 0.1, at most 2 branches. Kind 3: length (one decimal) at most 15 m on DN 12 and 20 m on DN 15,
// DN 12 to 15, at most 2 branches. Other kinds: no condition.
TEST(VenturiConditionTest, LimitsAfterRounding) {
  struct Case {
    const char* name;
    int kind;
    RingKennwerte ring;
    int expected;
  } const cases[] = {
      {"kind 1 4.04 l rounds to 4.0", 1, Ring(10.0, 12, 2, 4.04, 0.5), 1},
      {"kind 1 4.06 l rounds to 4.1", 1, Ring(10.0, 12, 2, 4.06, 0.5), 0},
      {"kind 1 DN 15", 1, Ring(10.0, 15, 0, 1.0, 0.5), 0},
      {"kind 1 velocity 0.095 rounds to 0.10", 1, Ring(10.0, 12, 0, 1.0, 0.095), 1},
      {"kind 1 velocity 0.094 rounds to 0.09", 1, Ring(10.0, 12, 0, 1.0, 0.094), 0},
      {"kind 1 three branches", 1, Ring(10.0, 12, 3, 1.0, 0.5), 0},
      {"kind 3 DN 12 15.04 m", 3, Ring(15.04, 12, 2, 9.0, 0.0), 1},
      {"kind 3 DN 12 15.06 m", 3, Ring(15.06, 12, 2, 9.0, 0.0), 0},
      {"kind 3 DN 15 20.04 m", 3, Ring(20.04, 15, 0, 9.0, 0.0), 1},
      {"kind 3 DN 15 20.06 m", 3, Ring(20.06, 15, 0, 9.0, 0.0), 0},
      {"kind 3 DN 10", 3, Ring(5.0, 10, 0, 1.0, 0.0), 0},
      {"kind 3 DN 20", 3, Ring(5.0, 20, 0, 1.0, 0.0), 0},
      {"kind 3 three branches", 3, Ring(5.0, 12, 3, 1.0, 0.0), 0},
      {"kind 0", 0, Ring(50.0, 25, 9, 99.0, 0.0), -1},
      {"kind 2", 2, Ring(5.0, 12, 0, 1.0, 1.0), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EvaluateVenturiCondition(c.kind, c.ring), c.expected);
  }
}

// The divider-ring house: one row per ring flow path through its divider, with name, numbers and
// position; the text export holds the rows.
TEST_F(VenturiReportTest, RowsOfTheDividerRingHouse) {
  if (!pagereaders::haveTool("iconv")) GTEST_SKIP() << "iconv is not installed";
  ASSERT_GT(net->getAnlagen().GetSize(), 0);
  CDataTree tree;
  BuildVenturiReport(net->getAnlagen()[0], &tree);
  ASSERT_EQ(tree.GetChildCount(), 1);
  const CDataTree* top = tree.GetChild(0);
  EXPECT_FALSE(top->GetValue(L"TW_VENTURI").IsEmpty());
  ASSERT_EQ(top->GetChildCount(), 1);
  const CDataTree* table = top->GetChild(0);
  // Its divider has no catalogue data of a hygiene kind: the row carries no condition, the table no
  // footnote.
  ASSERT_EQ(table->GetChildCount(), 1);
  EXPECT_EQ(table->GetChild(0)->GetValue(L"NR"), L"1");
  EXPECT_EQ(table->GetChild(0)->GetValue(L"BEZ"),
            L"Str\u00f6mungsteiler Nr. 20, Teilstrecke Nr. 6\nPosition: Unbenannt");
  EXPECT_TRUE(table->GetValue(L"TEXT").IsEmpty());

  settings().networkState = 3;
  // Not offered without a divider of a hygiene kind; the chosen installation still prints.
  EXPECT_FALSE(IsTwVenturiAvailable());
  int pages = 0;
  ExportTwVenturiText(L"TXT", tempFile("venturi.txt"), CStringArray(), pages);
  EXPECT_EQ(pages, 1);
  std::string out;
  ASSERT_TRUE(
      pagereaders::run("iconv -f UTF-16 -t UTF-8 " + pagereaders::quote((tempDir() / "venturi.txt").string()), out));
  std::wstring text;
  afx::DecodeUtf8(out, text);
  for (const std::wstring expected :
       {L"Einpressd\u00fcse", L"Str\u00f6mungsteiler Nr. 20, Teilstrecke Nr. 6", L"Position: Unbenannt"})
    EXPECT_NE(text.find(expected), std::wstring::npos) << CString(expected.c_str()).ToUtf8() << "\n" << out;
}

// The same house with its divider taken for a hygiene divider of kind 1 (zeta data and the maker
// code its pipe system would give it): the ring's figures worked by hand from the drawing, the
// report offered, printed with the module's report and read back by pdftotext.
TEST_F(VenturiReportTest, HygieneDividerPrintedWithTheReport) {
  for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm"})
    if (!pagereaders::haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  ASSERT_GT(net->getAnlagen().GetSize(), 0);
  vxNetFliessweg* ring = nullptr;
  TwVenturiDuese* divider = nullptr;
  vxNetFliesswegIterator paths(net->getAnlagen()[0], 1);
  for (vxNetFliessweg* path = paths.first(); path && !divider; path = paths.next()) {
    divider = dynamic_cast<TwVenturiDuese*>(GetFliesswegVenturiDuese(path));
    if (divider) ring = path;
  }
  ASSERT_NE(divider, nullptr);
  const CString oldCode = divider->articleCode;
  divider->articleCode = L"HRNK";
  ASSERT_TRUE(divider->isBauart(1));

  // Ring A from the divider to the ring's tee, 0.40 m of copper 15 x 1 (DN 12, di 13 mm), and back
  // on the closure layer 0.10 + 0.10 + 0.60 m of multilayer 16 x 2 (DN 12, di 12 mm), so
  // pi/4 * (0.013^2 * 0.40 + 0.012^2 * 0.80) m^3 = 0.05309 + 0.09048 = 0.14357 l; the tee is its
  // one branch.
  RingKennwerte figures;
  ASSERT_TRUE(GetRingKennwerte(ring, figures));
  EXPECT_NEAR(figures.length, 1.20, 1e-6);
  EXPECT_EQ(figures.maxDn, 12);
  EXPECT_NEAR(figures.volume, 0.14357, 5e-5);
  EXPECT_EQ(figures.branches, 1);
  // The velocity 462 Pa drive through the ring, sqrt(462 / (500 z)), z the ring's resistance at
  // 0.1 m/s: laminar at 10 deg C (nu 1.306e-6 m^2/s), lambda = 64 / Re, so friction alone gives
  // z = 64 nu / (v d^2) * L = 0.0643 * 0.40 / 0.013 + 0.0697 * 0.80 / 0.012 = 1.98 + 4.64 = 6.62 and
  // at most 0.374 m/s; the fittings' zeta lower it, and it stays at or above 0.1 m/s while they
  // stay below 92.4 - 6.62 (a tee and two bends here): kind 1's conditions (at most 4 l, DN 12,
  // 2 branches, at least 0.1 m/s) hold.
  EXPECT_LT(figures.vMin, 0.374);
  EXPECT_GE(figures.vMin, 0.1);

  settings().networkState = 3;
  EXPECT_TRUE(IsTwVenturiAvailable());
  const int printed =
      PrintModuleReportForTest(tempFile("Bericht.pdf"), tempFile("Bericht.png"), tempFile("listing.txt"));
  divider->articleCode = oldCode;
  ASSERT_EQ(printed, 1);
  std::wstring text;
  afx::DecodeUtf8(pagereaders::pdfText((tempDir() / "Bericht.pdf").string()), text);
  for (const std::wstring& expected :
       {std::wstring(L"Aqualoop+ Einpressd\u00fcse Nr. 20, Teilstrecke Nr. 6"), std::wstring(L"Position: Unbenannt"),
        std::wstring(L"Bedingungen f\u00fcr hygienischen Betrieb sind eingehalten *"),
        std::wstring(L"Flie\u00dfgeschwindigkeit mind. 0,3 m/s")})
    EXPECT_NE(text.find(expected), std::wstring::npos) << CString(expected.c_str()).ToUtf8();
  EXPECT_EQ(text.find(L"nicht eingehalten"), std::wstring::npos);
  // The report's page as a picture.
  const std::string file = (tempDir() / "Bericht.pdf").string();
  const int pages = std::stoi(pagereaders::pdfInfo(file, "Pages"));
  int page = 0;
  for (int p = 1; p <= pages && !page; ++p) {
    std::wstring one;
    afx::DecodeUtf8(pagereaders::pdfText(file, p, p), one);
    if (one.find(L"Aqualoop+ Einpressd\u00fcse Nr. 20") != std::wstring::npos) page = p;
  }
  ASSERT_GT(page, 0);
  EXPECT_TRUE(pagereaders::renderPage(file, page, (tempDir() / "einpressduese").string()));
}
