// The report call: into the current network's list or a given one, each place of the location in
// its own slot, the level as named, a merge keeping the higher level.
#include <gtest/gtest.h>

#include <netframework/CurrentReports.h>
#include <netframework/vxReportUtil.h>

#include "DrainHostFixture.h"
#include "drainnet/AwReportLevels.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The current list is the test's own while it lives; the source before again after it.
struct CurrentList {
  vxReportUtil reports;
  vxReportListScope current{reports};
};

}  // namespace

TEST(DrainReports, ReportToPutsEachPlaceInItsSlot) {
  auto part = Part(AW_ROHR, 2, L"A1");
  vxNetContainer net;
  vxNetAnlage* installation = net.createAnlage();
  vxNetFliessweg* path = net.createFliessweg();
  vxNetTeilstrecke* section = net.createTeilstrecke();
  section->addBauteil(part.get());
  path->addTeilstrecke(section);
  installation->addFliessweg(path);
  const vxBasePoint3d at{1000.0, 2000.0, 300.0};

  CurrentList list;
  struct Case {
    ReportLocation where;
    const void* element;  // what the report names: the most specific place given
  };
  const Case cases[] = {
      {{.installation = installation}, installation},
      {{.installation = installation, .flowPath = path}, path},
      {{.flowPath = path, .section = section}, section},
      {{.installation = installation, .section = section, .component = part.get(), .point = at}, part.get()},
      {{.point = at}, nullptr},
  };
  for (const Case& c : cases) {
    const INT_PTR before = list.reports.GetSize();
    EXPECT_TRUE(ReportTo(kReportWarning, kAwLevelSlopeChange, L"Titel", L"Text", c.where));
    ASSERT_EQ(list.reports.GetSize(), before + 1);
    const vxReportUtil::report& r = *list.reports[before];
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.level, 23);
    EXPECT_EQ(r.installation, c.where.installation);
    EXPECT_EQ(r.flowPath, c.where.flowPath);
    EXPECT_EQ(r.section, c.where.section);
    EXPECT_EQ(r.component, c.where.component);
    EXPECT_EQ(r.element, c.element);
    EXPECT_EQ(r.getPoint().x, c.where.point.x);
    EXPECT_EQ(r.getPoint().z, c.where.point.z);
    EXPECT_EQ(r.text.Find(L"Text"), 0);
  }
}

TEST(DrainReports, ReportToMergesAndCountsLowLevelsAsFirst) {
  CurrentList list;
  // Without merging an equal report stands twice; with merging the higher level stays, once.
  ReportTo(kReportError, kLevelSecond, L"Titel", L"Text");
  ReportTo(kReportError, kLevelSecond, L"Titel", L"Text");
  ASSERT_EQ(list.reports.GetSize(), 2);
  ReportTo(kReportError, kLevelFifth, L"Titel", L"Text", {}, true);
  ASSERT_EQ(list.reports.GetSize(), 2);
  EXPECT_EQ(list.reports[0]->level, 5);
  ReportTo(kReportError, kLevelThird, L"Titel", L"Text", {}, true);
  EXPECT_EQ(list.reports[0]->level, 5);
  // A level below the first counts as the first; another kind is another report.
  ReportTo(kReportNote, ReportLevel{0}, L"Titel", L"Text", {}, true);
  ASSERT_EQ(list.reports.GetSize(), 3);
  EXPECT_EQ(list.reports[2]->level, 1);
  EXPECT_EQ(list.reports[2]->kind, 2);
}

TEST(DrainReports, ReportToWithoutAListSaysSo) {
  {
    // A network without its list.
    struct NoList : vxCurrentReportsSource {
      vxReportUtil* currentReports() override { return nullptr; }
    } none;
    const vxCurrentReportsScope scope(none);
    EXPECT_FALSE(ReportTo(kReportError, kLevelFirst, L"Titel", L"Text"));
  }
  EXPECT_FALSE(ReportTo(nullptr, kReportError, kLevelFirst, L"Titel", L"Text"));
  vxReportUtil given;
  EXPECT_TRUE(ReportTo(&given, kReportError, kLevelFirst, L"Titel", L"Text"));
  EXPECT_EQ(given.GetSize(), 1);
}
