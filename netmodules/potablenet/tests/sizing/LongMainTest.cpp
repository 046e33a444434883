// A generated drawing of many flow paths along one main (fixturegen --main 120: the house
// connection, then 120 wash basins on tees 600 mm apart, z = 300 throughout), captured and sized in
// the real host. The flow paths share the sections of the main: the capture's section limit
// counts the sections stored, the sections the flow paths hold together have a limit of their own,
// and above the listing bound the listing and the reports name a flow path by the one it branches
// from and its own sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../PotableHostFixture.h"
#include "afx/textfile.h"
#include "afx/ui/driver.h"
#include "capture/CaptureSteps.h"
#include "netframework/ModuleFunctions.h"
#include "netframework/NetModule.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwHausanschluss.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/InstallationSummary.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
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

CString ModuleFile(const wchar_t* name) { return GetModuleDataFolder(GetModuleObject()) + name; }

class LongMainTest : public FreshRootFixture {
 protected:
  std::string fixtureDrawing() const override { return "main_120.dxf"; }

  // The capture (and with `size` the sizing) under the limits, restored after; `bound` the
  // listing bound while the capture runs.
  bool run(uint64_t stored, uint64_t listed, bool size, uint64_t bound = kDefaultFlowPathListingBound) {
    const uint64_t oldStored = SetFlowPathSectionLimit(stored);
    const uint64_t oldListed = SetFlowPathListLimit(listed);
    const uint64_t oldBound = SetFlowPathListingBound(bound);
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
    SetFlowPathListingBound(oldBound);
    return done;
  }

  // The captured network calculated again with the house connection's pressure `supply` (Pa).
  void recalculate(float supply) {
    vxNetAnlage* installation = GetNetContainer()->getAnlagen()[0];
    auto* house = dynamic_cast<TwHausanschluss*>(installation->getStartBauteil());
    ASSERT_NE(house, nullptr);
    house->versorgungsdruck = supply;
    settings().networkState = 1;
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    GetNetContainer()->runCalculation();
  }

  // The flow path lines of the capture's listing (results.txt of the module's data folder), by
  // flow path number: its end's handle and the sections column.
  std::map<int, std::pair<std::wstring, std::wstring>> listedPaths() const {
    DeleteFile(ModuleFile(L"results.txt"));
    WriteCaptureListing(L"main_120.dxf", true);
    CString text;
    EXPECT_TRUE(afx::ReadTextFile(ModuleFile(L"results.txt"), text));
    std::wistringstream in(std::wstring(text.GetString()));
    std::map<int, std::pair<std::wstring, std::wstring>> paths;
    std::wstring line;
    bool inPaths = false;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == L'\r') line.pop_back();
      if (line.rfind(L"Fließwege: ", 0) == 0) inPaths = true;
      if (line.rfind(L"Zirkulationsanlagen: ", 0) == 0) inPaths = false;
      if (!inPaths || line.empty() || !iswdigit(line[0])) continue;
      std::wistringstream fields(line);
      std::wstring nr, medium, start, end, sections;
      std::getline(fields, nr, L'\t');
      std::getline(fields, medium, L'\t');
      std::getline(fields, start, L'\t');
      std::getline(fields, end, L'\t');
      std::getline(fields, sections);
      paths[std::stoi(nr)] = {end, sections};
    }
    return paths;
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

// Above the tree bound (7,378: the flow paths hold 7,379 sections together) the sums go along the
// tree of sections: each flow path's length and pressure stages, each section's partial flows. By
// the numbering (see below): flow path 1 the main, sections 1 .. 120, 60.85 m; flow path n > 1
// main sections 1 .. 121 - n and branch 119 + n, 121 - n + 1 sections, 1.25 + 0.5 (120 - n) m. Main
// section j < 120 carries the basins of the 121 - j flow paths through it, each branch one; no
// component opens a pressure stage, so each flow path lists its start and end only.
TEST_F(LongMainTest, SizedAlongTheTreeAboveTheTreeBound) {
  const uint64_t oldBound = vxNetFliessweg::setTreeSumBound(kListed - 1);
  const bool sized = run(kDefaultFlowPathSectionLimit, kDefaultFlowPathListLimit, true);
  vxNetFliessweg::setTreeSumBound(oldBound);
  ASSERT_TRUE(sized);
  vxNetContainer* net = GetNetContainer();
  EXPECT_EQ(settings().networkState, 4);
  const vxReportUtil& reports = net->getReports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i)
    EXPECT_NE(reports.GetAt(i)->kind, kReportError) << CStringA(reports.GetAt(i)->title).GetString();
  const vxNetTeilstreckeArray& sections = net->getTeilstrecken();
  ASSERT_EQ(sections.GetSize(), INT_PTR(kStored));
  const vxNetFliesswegArray& paths = net->getFliesswege();
  ASSERT_EQ(paths.GetSize(), kBasins);
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const vxNetFliessweg* path = paths[i];
    const int n = path->getNumber();
    SCOPED_TRACE(n);
    EXPECT_EQ(path->getTeilstreckenCount(), n == 1 ? 120 : 122 - n);
    EXPECT_NEAR(path->getSummedLength(), n == 1 ? 60.85 : 1.25 + 0.5 * (120 - n), 1e-3);
    EXPECT_EQ(path->getTeilbilanzCount(), 0);
    ASSERT_EQ(path->getBauteilListe().GetSize(), 2);
    EXPECT_EQ(path->getBauteilListe()[0], path->getStartBauteil());
    EXPECT_EQ(path->getBauteilListe()[1], path->getEndBauteil());
  }
  const vxNetTeilstrecke* branch = nullptr;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i]->getNumber() == 121) branch = sections[i];
  ASSERT_NE(branch, nullptr);
  const int32_t one = branch->getPartialFlows().sumUnitCount(0);
  ASSERT_GT(one, 0);
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    const int j = sections[i]->getNumber();
    EXPECT_EQ(sections[i]->getPartialFlows().sumUnitCount(0), (j < kBasins ? 121 - j : 1) * one) << j;
    EXPECT_EQ(sections[i]->getDruckzone(), 0) << j;
    EXPECT_GT(sections[i]->getDimension().DN, 0) << j;
  }
}

// Short of pressure at the far end (the house connection at 1.002 bar: the basins need 1 bar of
// flow pressure, so 2 hPa are left for the losses, which the flow paths to the far basins pass even
// at the largest DN), the captured network calculated again along each flow path and along the tree: the R-value sizing, the last enlargement of each stage, the negative
// remaining pressures and the minimum flow pressure check pick the same flow paths and sections,
// so every section has the same DN and the same basins are reported short. A basin is reported only
// where no section of its flow path is narrower than the one before it (the enlargements' rule).
TEST_F(LongMainTest, ShortOfPressureSizedAlongTheTreeAsAlongEachFlowPath) {
  constexpr float kSupply = 100200.0f;  // Pa
  const auto sized = [&](uint64_t treeBound) {
    const uint64_t oldBound = vxNetFliessweg::setTreeSumBound(treeBound);
    EXPECT_TRUE(run(kDefaultFlowPathSectionLimit, kDefaultFlowPathListLimit, true));
    recalculate(kSupply);
    vxNetFliessweg::setTreeSumBound(oldBound);
    std::map<int, int32_t> dns;  // by section number
    const vxNetTeilstreckeArray& sections = GetNetContainer()->getTeilstrecken();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) dns[sections[i]->getNumber()] = sections[i]->getDimension().DN;
    std::set<int> shortEnds;  // the numbers of the ends reported short
    const vxReportUtil& reports = GetNetContainer()->getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
      const auto* report = reports.GetAt(i);
      if (report->title.Find(L"Unterschreitung des Mindestfließdrucks") < 0) continue;
      EXPECT_NE(report->flowPath, nullptr);
      if (!report->flowPath) continue;
      shortEnds.insert(report->flowPath->getEndBauteil()->getNumber());
      const vxNetFliesswegSections s = report->flowPath->getTeilstrecken();
      for (INT_PTR k = s.GetSize() - 1; k > 0; --k)
        EXPECT_GE(s[k]->getDimension().DN, s[k - 1]->getDimension().DN) << "section " << s[k]->getNumber();
    }
    return std::make_pair(dns, shortEnds);
  };
  const auto [eachDns, eachShort] = sized(UINT64_MAX);
  const auto [treeDns, treeShort] = sized(kListed - 1);
  EXPECT_EQ(treeDns, eachDns);
  EXPECT_EQ(treeShort, eachShort);
  EXPECT_EQ(eachDns.size(), size_t(kStored));
  EXPECT_FALSE(eachShort.empty());
  EXPECT_LT(eachShort.size(), size_t(kBasins));
}

// Numbered as the listing numbers them (worked from the generator and the numbering: flow path 1
// is the main, sections 1 .. 120; flow path n > 1 the main's sections 1 .. 121 - n and then branch
// section 119 + n). Main section j < 120 lies on flow path 1 and on flow paths 2 .. 121 - j:
// 121 - j flow paths; section 120 and every branch section on one.
TEST_F(LongMainTest, EachSectionListsTheFlowPathsThroughIt) {
  ASSERT_TRUE(run(kDefaultFlowPathSectionLimit, kDefaultFlowPathListLimit, false));
  vxNetContainer* net = GetNetContainer();
  const vxNetTeilstreckeArray& sections = net->getTeilstrecken();
  ASSERT_EQ(sections.GetSize(), INT_PTR(kStored));
  const vxNetFliesswegArray& paths = net->getFliesswege();
  ASSERT_EQ(paths.GetSize(), kBasins);
  INT_PTR listed = 0;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    const vxNetTeilstrecke* section = sections[i];
    const int j = section->getNumber();
    SCOPED_TRACE(j);
    ASSERT_TRUE(j >= 1 && j <= int(kStored));
    const INT_PTR expected = j < kBasins ? 121 - j : 1;
    ASSERT_EQ(section->getFliesswegCount(), expected);
    listed += section->getFliesswegCount();
    std::set<int> numbers;
    for (INT_PTR k = 0; k < section->getFliesswegCount(); ++k) {
      const vxNetFliessweg* path = section->getFliesswegAt(k);
      ASSERT_NE(path, nullptr);
      EXPECT_TRUE(path->containsTeilstrecke(section));
      EXPECT_TRUE(section->hasFliessweg(path));
      numbers.insert(path->getNumber());
    }
    EXPECT_EQ(section->getFliesswegAt(expected), nullptr);
    std::set<int> through;
    if (j <= kBasins) through.insert(1);
    for (int n = 2; n <= kBasins; ++n)
      if (j <= 121 - n || j == 119 + n) through.insert(n);
    EXPECT_EQ(numbers, through);
    for (INT_PTR k = 0; k < paths.GetSize(); ++k)
      EXPECT_EQ(section->hasFliessweg(paths[k]), through.count(paths[k]->getNumber()) == 1) << k;
    // The owner: a flow path through the section.
    const auto* owner = dynamic_cast<const vxNetFliessweg*>(section->getOwner());
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(through.count(owner->getNumber()), 1u);
  }
  EXPECT_EQ(uint64_t(listed), kListed);
}

// Under a listing bound of 7,378 (the 7,379 sections of the flow paths together pass it) the listing
// names each flow path by the one it branches from. Each tee's successors list its branch first, so
// the expansion's first way is the first basin's, flow path 120 (sections 1 and 239), and at tee k
// the way to basin k goes on along the branch while its copy follows the main: flow path n
// (2 <= n <= 119: main 1 .. 121 - n, branch 119 + n) branches from flow path n + 1 after its
// 120 - n first sections, "(Fließweg n+1, 120-n Teilstrecken) 121-n 119+n"; the main, flow path 1,
// from flow path 2 after 119: "(Fließweg 2, 119 Teilstrecken) 120". A report on flow path 2 names
// its own sections' components, last first (branch 121: 4EE, 4ED; main 119: 4E8, 4E7), and the
// end of flow path 3 (basin 4E4); in flow order the other way round. The network is sized all the
// same.
TEST_F(LongMainTest, ShortFormAboveTheListingBound) {
  const auto full = [&] {
    EXPECT_TRUE(run(kDefaultFlowPathSectionLimit, kDefaultFlowPathListLimit, false));
    return listedPaths();
  }();
  ASSERT_TRUE(run(kDefaultFlowPathSectionLimit, kDefaultFlowPathListLimit, true, kListed - 1));
  EXPECT_EQ(settings().networkState, 4);
  const auto brief = listedPaths();
  ASSERT_EQ(brief.size(), size_t(kBasins));
  ASSERT_EQ(full.size(), size_t(kBasins));
  const auto numbers = [](int from, int to) {
    std::wstring text;
    for (int j = from; j <= to; ++j) text += (j > from ? L" " : L"") + std::to_wstring(j);
    return text;
  };
  EXPECT_EQ(full.at(1).second, numbers(1, 120));
  EXPECT_EQ(brief.at(1).second, L"(Fließweg 2, 119 Teilstrecken) 120");
  EXPECT_EQ(full.at(120).second, L"1 239");
  EXPECT_EQ(brief.at(120).second, L"1 239");
  for (int n = 2; n <= 119; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(full.at(n).second, numbers(1, 121 - n) + L" " + std::to_wstring(119 + n));
    EXPECT_EQ(brief.at(n).second, L"(Fließweg " + std::to_wstring(n + 1) + L", " + std::to_wstring(120 - n) +
                                      L" Teilstrecken) " + std::to_wstring(121 - n) + L" " + std::to_wstring(119 + n));
  }
  for (int n = 1; n <= kBasins; ++n) EXPECT_EQ(brief.at(n).first, full.at(n).first) << n;
  const vxNetFliesswegArray& paths = GetNetContainer()->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    if (paths[i]->getNumber() != 2) continue;
    ReportElementIds ids;
    paths[i]->collectElementIds(ids);
    std::vector<std::wstring> got;
    for (INT_PTR k = 0; k < ids.GetSize(); ++k) got.emplace_back(ids[k].GetString());
    EXPECT_EQ(got, (std::vector<std::wstring>{L"4EE", L"4ED", L"4E8", L"4E7", L"4E4"}));
    // In flow order: the end branched from, then the own sections' components.
    ReportElementIds inFlow;
    paths[i]->collectComponentIds(inFlow);
    got.clear();
    for (INT_PTR k = 0; k < inFlow.GetSize(); ++k) got.emplace_back(inFlow[k].GetString());
    EXPECT_EQ(got, (std::vector<std::wstring>{L"4E4", L"4E7", L"4E8", L"4ED", L"4EE"}));
  }
}

}  // namespace
