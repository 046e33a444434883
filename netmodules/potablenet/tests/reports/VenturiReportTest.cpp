// The flow-divider report: the hygienic conditions at their limits after
// rounding, for both hygiene kinds, and the report of the divider-ring house.
#include <gtest/gtest.h>

#include <string>

#include "../sizing/SizedDrawingFixture.h"
#include "PageReaders.h"
#include "afx/encoding.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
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
  std::string fixtureDrawing() const override { return "house_divider_ring.dxf"; }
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
