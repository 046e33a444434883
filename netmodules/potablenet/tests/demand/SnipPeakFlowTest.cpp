// SNiP peak flows against hand-worked values: α from both tables and their switch (P 0.1, N 200, the
// ends of N · P), and the total, hot and cold peak flows of sections by tapping points and persons,
// usage units, special buildings, fire-fighting water and a consumer's own flow.
#include <gtest/gtest.h>

#include <netframework/vxReportUtil.h>

#include <cmath>
#include <memory>
#include <vector>

#include "demand/SnipGebaeude.h"
#include "demand/SnipPeakFlow.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/PartialFlux.h"

namespace {

constexpr double kLs = 0.001;    // m³/s per l/s
constexpr int32_t kFlats = 205;  // flats with central hot water: q0 0.2 / 0.14 l/s, qhr,u 12.5 / 7.9 l/h

int ReportsTitled(const wchar_t* title) {
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports) return -1;
  int n = 0;
  for (INT_PTR i = 0; i < reports->GetSize(); ++i)
    if (reports->GetAt(i)->title == title) ++n;
  return n;
}

class SnipPeakFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateModuleObjects());
    settings = GetModuleSettings();
    settings->calculationStandard = kStdSnip;
    settings->buildingType = kFlats;
    settings->peakFlowLargestBuildingType = 0;
  }
  void TearDown() override { ReleaseModuleData(); }

  // A section with `cold` and `hot` tapping points of a building type (simultaneous, considered).
  vxNetTeilstrecke& Section(int32_t type, int32_t cold, int32_t hot, uint32_t medium = 3) {
    sections.push_back(std::make_unique<vxNetTeilstrecke>());
    vxNetTeilstrecke& s = *sections.back();
    s.setMedium(medium);
    AddTaps(s, type, cold, hot);
    run.sections.push_back(&s);
    return s;
  }
  static void AddTaps(vxNetTeilstrecke& s, int32_t type, int32_t cold, int32_t hot) {
    FluxContainer& c = s.getPartialFlows();
    const auto add = [&c, type](int32_t medium, int32_t n) {
      if (n <= 0) return;
      c.appendNationalFlux(type, 0.1 * kLs, medium, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.1 * kLs);
      c.getAt(c.getCount() - 1)->count = n;
    };
    add(PF_KALT, cold);
    add(PF_WARM, hot);
  }
  // A flow path ending at a consumer, its last section inside usage unit `unit`.
  void PathTo(vxNetTeilstrecke& last, int32_t unit) {
    consumers.push_back(std::make_unique<TwVerbraucher>(CString(L"V")));
    paths.push_back(std::make_unique<vxNetFliessweg>());
    paths.back()->appendTeilstrecke(&last);
    paths.back()->setEndBauteil(consumers.back().get());
    last.setNutzungseinheitIndex(unit);
    run.paths.push_back(paths.back().get());
  }
  SnipPeakFlows Run(size_t index = 0) {
    std::vector<SnipPeakFlows> results;
    CalculatePeakFlowsSnip(nullptr, run, results);
    return results.at(index);
  }

  C1988Config* settings = nullptr;
  SnipPeakFlowRun run;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  std::vector<std::unique_ptr<vxNetFliessweg>> paths;
  std::vector<std::unique_ptr<TwVerbraucher>> consumers;
};

// α read from the table of N and P, from the table of N · P, and at the switch between them.
TEST_F(SnipPeakFlowTest, AlphaFromBothTables) {
  const struct {
    int32_t n;
    double p;
    double alpha;
    const char* why;
  } cases[] = {
      {0, 0.5, 0.0, "no tapping point"},
      {-3, 0.5, 0.0, "negative count"},
      {4, 0.2, 0.69, "cell of N 4, P 0.2"},
      {3, 0.2, 0.545, "between rows 2 and 4: (0.4 + 0.69) / 2"},
      {200, 0.1001, 6.8952, "P just above 0.1: 6.89 + 0.004 * (8.19 - 6.89)"},
      {10, 0.1, 0.969, "P 0.1 exactly takes N * P = 1"},
      {250, 0.2, 14.32, "N above 200 takes N * P = 50"},
      {200, 0.1, 6.893, "P 0.1 exactly takes N * P = 20"},
      {155, 0.0001, 0.2035, "N * P 0.0155 between 0.202 and 0.205"},
      {100, 0.0001, 0.2, "N * P 0.01 below the table"},
      {5000, 0.5, 426.8, "N * P 2500 holds the last value"},
      {100, 0.63, 16.5, "published cell (a reprint has 15.6)"},
      {10, 0.9, 1.97, "P above 0.8 holds the last column"},
  };
  CPeakFlowTable& table = GetPeakFlowTable();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_NEAR(GetSnipAlpha(table, c.n, c.p), c.alpha, 1e-9);
  }
}

// The table of N · P: 589 points, rising in both columns, from (0.015, 0.202) to (2000, 426.8).
TEST_F(SnipPeakFlowTest, ProductTableIsComplete) {
  CPeakFlowTable table;
  ASSERT_TRUE(BuildSnipAlphaTables(table));
  ASSERT_EQ(table.byProduct.getSize(), 589);
  EXPECT_DOUBLE_EQ(table.byProduct.GetX(0), 0.015);
  EXPECT_DOUBLE_EQ(table.byProduct.GetYAt(588), 426.8);
  for (int i = 1; i < 589; ++i) {
    EXPECT_GT(table.byProduct.GetX(i), table.byProduct.GetX(i - 1)) << i;
    EXPECT_GT(table.byProduct.GetYAt(i), table.byProduct.GetYAt(i - 1)) << i;
  }
  EXPECT_EQ(table.byNP.GetRowCount(), 53);
  EXPECT_EQ(table.byNP.GetColCount(), 11);
}

// Ten cold and ten hot taps of flats without usage units: persons = taps.
// Pc = 10 * 4.6 / (3600 * 0.14 * 10) = 0.009127, N * Pc = 0.09127 -> α 0.33227;
// Ph = 7.9 / 504 = 0.015675, N * Ph = 0.15675 -> α 0.40675;
// Pt = 12.5 / 720 = 0.017361, N * Pt = 0.17361 -> α 0.42361.
TEST_F(SnipPeakFlowTest, SectionWithoutUsageUnits) {
  vxNetTeilstrecke& s = Section(kFlats, 10, 10);
  const int hints = ReportsTitled(L"Keine Nutzungseinheiten definiert");
  const SnipPeakFlows q = Run();
  EXPECT_NEAR(q.total, 5 * 0.2 * 0.4236111 * kLs, 1e-9);
  EXPECT_NEAR(q.hot, 5 * 0.14 * 0.4067460 * kLs, 1e-9);
  EXPECT_NEAR(q.cold, 5 * 0.14 * 0.3322698 * kLs, 1e-9);
  EXPECT_NEAR(s.getUsageUnitData().values[kSnipPTotal], 12.5 / 720.0, 1e-12);
  EXPECT_NEAR(s.getUsageUnitData().values[kSnipAlphaCold], 0.3322698, 1e-6);
  EXPECT_EQ(ReportsTitled(L"Keine Nutzungseinheiten definiert"), hints + 1);
}

// Persons of a usage unit registered to the building type replace the tap count.
TEST_F(SnipPeakFlowTest, PersonsOfUsageUnits) {
  // 30 persons on 10 taps: Pt = 30 * 12.5 / 7200 = 0.052083, N * Pt = 0.52083 -> 0.692 + 0.0005 = 0.6925.
  vxNetTeilstrecke& many = Section(kFlats, 10, 10);
  PathTo(many, 0);
  // 30 persons on 4 taps: Pt = 375 / 2880 = 0.130208 > 0.1 -> N 4 between P 0.125 (0.62) and 0.16 (0.65).
  vxNetTeilstrecke& few = Section(kFlats, 4, 4);
  PathTo(few, 1);
  run.unitUsers = {30, 30};
  std::vector<SnipPeakFlows> results;
  CalculatePeakFlowsSnip(nullptr, run, results);
  EXPECT_EQ(GetSectionPersons(many, kFlats), 30);
  EXPECT_EQ(GetSectionPersons(many, 300), 0);
  EXPECT_NEAR(results[0].total, 5 * 0.2 * 0.6925 * kLs, 1e-9);
  EXPECT_NEAR(results[1].total, 5 * 0.2 * (0.62 + 0.03 * 0.005208333 / 0.035) * kLs, 1e-9);
}

// Special buildings take the percentage of their summed flows; fire-fighting water adds in full; a lone
// consumer carries α 0.2 with the fixture flow; a consumer's entered hot flow is its section's hot peak.
TEST_F(SnipPeakFlowTest, SpecialBuildingsHydrantAndConsumers) {
  vxNetTeilstrecke& special = Section(TWPartialFluxFilter::Sondergebaeude, 0, 0);
  FluxContainer& sf = special.getPartialFlows();
  sf.addFlux(TWPartialFluxFilter::Sondergebaeude, 0.4 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.4 * kLs);
  sf.addFlux(TWPartialFluxFilter::Sondergebaeude, 0.2 * kLs, PF_WARM, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.2 * kLs);
  special.getSectionValues().simultaneity = 50.0f;
  vxNetTeilstrecke& hydrant = Section(kFlats, 0, 0);
  hydrant.getPartialFlows().addLoeschwasserFlow(2.5 * kLs);
  TwVerbraucher lone(CString(L"L")), other(CString(L"O")), tap(CString(L"T"));
  Section(kFlats, 1, 1, 2).addBauteil(&lone);
  tap.durchflussWarm = static_cast<float>(0.25 * kLs);
  vxNetTeilstrecke& toTap = Section(kFlats, 3, 3, 2);
  toTap.addBauteil(&other);
  toTap.addBauteil(&tap);

  std::vector<SnipPeakFlows> r;
  CalculatePeakFlowsSnip(nullptr, run, r);
  EXPECT_NEAR(r[0].total, 0.3 * kLs, 1e-12);
  EXPECT_NEAR(r[0].hot, 0.1 * kLs, 1e-12);
  EXPECT_NEAR(r[0].cold, 0.2 * kLs, 1e-12);
  EXPECT_NEAR(r[1].total, 2.5 * kLs, 1e-12);
  EXPECT_EQ(r[1].hot, 0.0);
  EXPECT_NEAR(r[2].total, 0.14 * kLs, 1e-12);
  EXPECT_NEAR(r[2].hot, 0.14 * kLs, 1e-12);
  EXPECT_NEAR(r[2].cold, 0.14 * kLs, 1e-12);
  EXPECT_NEAR(r[3].hot, 0.25 * kLs, 1e-9);

  // With TW_BUILDINGMAX the special section takes half of all its simultaneous flows the same way.
  settings->peakFlowLargestBuildingType = 1;
  CalculatePeakFlowsSnip(nullptr, run, r);
  EXPECT_NEAR(r[0].total, 0.3 * kLs, 1e-12);
}

// Above N * P = 2000 a warning names the end value; a type without hot water in a network with warm
// flows is an error; a type without data is reported.
TEST_F(SnipPeakFlowTest, Reports) {
  const wchar_t* kMax = L"Maximaler Tabellenwert überschritten";
  const wchar_t* kNoHot = L"Gebäudetyp ohne Warmwasser vereinbart";
  const wchar_t* kNoData = L"Spitzendurchflüsse in Gebäudetyp nicht verfügbar";
  const int max = ReportsTitled(kMax), noHot = ReportsTitled(kNoHot), noData = ReportsTitled(kNoData);
  // Flats without hot water (type 200), yet hot taps: N * Pt = 3000 * 6.5 / 720 = 27, no warning.
  Section(200, 3000, 3000);
  settings->buildingType = 405;  // a user building the project does not have
  Run();
  EXPECT_EQ(ReportsTitled(kNoHot), noHot + 1);
  EXPECT_EQ(ReportsTitled(kNoData), noData + 1);
  EXPECT_EQ(ReportsTitled(kMax), max);
  // 200000 taps of flats: N * Pt = 200000 * 12.5 / 720 = 3472 > 2000.
  Section(kFlats, 200000, 200000);
  Run();
  EXPECT_EQ(ReportsTitled(kMax), max + 1);
}

}  // namespace
