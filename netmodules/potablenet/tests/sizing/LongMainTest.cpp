// A generated drawing of many flow paths along one main (fixturegen --main 120: the house
// connection, then 120 wash basins on tees 600 mm apart, z = 300 throughout), captured and sized in
// the real host. The flow paths share the sections of the main: the capture's section limit
// counts the sections stored, each section's list of its flow paths has a limit of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../PotableHostFixture.h"
#include "afx/textfile.h"
#include "afx/ui/driver.h"
#include "capture/CaptureSteps.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/InstallationSummary.h"
#include "potablenet/NetCapture.h"
#include "potablenet/Standards.h"

namespace {

// Worked from the generator's coordinates: tee k at x = 600 (k + 1) mm, its run ends 50 mm either
// side, its branch from y = 50 to 750 mm; the last basin on a bend-free line (the main runs on to
// x = 72,000 and turns up to y = 750).
// Sections: the main between tees, 120 of them (the last one up to the last basin), and the 119
// branches: 239 stored. Flow path k < 119: main sections 0 .. k and branch k, k + 2 sections,
// 550 + 500 k + 700 mm of pipe; the last: the 120 main sections, 550 + 118 * 500 + 550 + 750 =
// 60,850 mm. Listed together: sum (k + 2) for k < 119 = 7,021 + 238, and 120: 7,379.
constexpr int kBasins = 120;
constexpr uint64_t kStored = 239;
constexpr uint64_t kListed = 7379;

class LongMainTest : public FreshRootFixture {
 protected:
  std::string fixtureDrawing() const override { return "main_120.dxf"; }

  // The capture (and with `size` the sizing) under the limits, restored after.
  bool run(uint64_t stored, uint64_t listed, bool size) {
    const uint64_t oldStored = SetFlowPathSectionLimit(stored);
    const uint64_t oldListed = SetFlowPathListLimit(listed);
    settings().calculationStandard = kStdDin1988_300;
    settings().networkState = 0;
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    bool done = size ? PrepareCalculationRun() : CaptureNetwork();
    if (done && size) {
      settings().networkState = 1;
      GetNetContainer()->runCalculation();
    }
    SetFlowPathSectionLimit(oldStored);
    SetFlowPathListLimit(oldListed);
    return done;
  }

  // The report file of the run (the fresh installation root's).
  CString errlog() const {
    CString text;
    afx::ReadTextFile(AfxWindowsPath((tempDir() / "root" / "potablenet" / "errlog.txt").string()), text);
    return text;
  }
};

TEST_F(LongMainTest, RefusedByEachLimitWithWhatItCounts) {
  struct Case {
    uint64_t stored, listed;  // the limits
    const wchar_t* figures;   // what the report names
  };
  for (const Case& c : {Case{kStored - 1, kDefaultFlowPathListLimit, L"120 Fließwege des Netzes halten zusammen 239 "},
                        Case{kDefaultFlowPathSectionLimit, kListed - 1,
                             L"120 Fließwege des Netzes führen zusammen "
                             L"über 7379 Teilstrecken, mehr als die 7378"}}) {
    SCOPED_TRACE(testing::Message() << c.stored << " " << c.listed);
    EXPECT_FALSE(run(c.stored, c.listed, false));
    const CString log = errlog();
    EXPECT_GE(log.Find(L"Netz zu groß für die Erfassung der Fließwege"), 0) << log.GetString();
    EXPECT_GE(log.Find(c.figures), 0) << log.GetString();
  }
  EXPECT_EQ(FlowPathSectionLimit(), kDefaultFlowPathSectionLimit);
  EXPECT_EQ(FlowPathListLimit(), kDefaultFlowPathListLimit);
}

TEST_F(LongMainTest, SizedWhereTheFlowPathsTogetherPassTheSectionLimit) {
  // Each flow path holding all its sections (7,379 together) would pass a limit of 1,000.
  ASSERT_TRUE(run(1000, kListed, true));
  vxNetContainer* net = GetNetContainer();
  ASSERT_EQ(net->getAnlagen().GetSize(), 1);
  EXPECT_EQ(net->getTeilstrecken().GetSize(), INT_PTR(kStored));
  EXPECT_EQ(settings().networkState, 4);
  const vxReportUtil& reports = net->getReports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i)
    EXPECT_NE(reports.GetAt(i)->kind, kReportError) << CStringA(reports.GetAt(i)->title).GetString();
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize(); ++i)
    EXPECT_GT(net->getTeilstrecken()[i]->getDimension().DN, 0) << i;

  // (sections, summed length in m) of every flow path.
  std::vector<std::pair<INT_PTR, double>> expected, got;
  for (int k = 0; k + 1 < kBasins; ++k) expected.emplace_back(k + 2, 1.25 + 0.5 * k);
  expected.emplace_back(kBasins, 60.85);
  const vxNetFliesswegArray& paths = net->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    paths[i]->sumSections(-1);
    got.emplace_back(paths[i]->getTeilstreckenCount(), paths[i]->getSummedLength());
    // The first section is the main's at the house connection, the last holds the basin.
    EXPECT_EQ(paths[i]->getTeilstreckeAt(0), net->getTeilstrecken()[0]);
    EXPECT_TRUE(
        paths[i]->getTeilstreckeAt(paths[i]->getTeilstreckenCount() - 1)->containsBauteil(paths[i]->getEndBauteil()));
  }
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].first, expected[i].first) << i;
    EXPECT_NEAR(got[i].second, expected[i].second, 1e-3) << i;
  }
}

}  // namespace
