// Usage units: the text of "TW_NUTZEINH" written and read back, malformed texts refused whole, the
// defaults of a unit without name or users; the walks of the peak-flow determination (a unit across two
// sub-networks, the bound of a unit with fewer users than tapping points, the counting helpers).
#include <gtest/gtest.h>

#include <memory>

#include <netframework/vxReportUtil.h>

#include "DemandNetwork.h"
#include "demand/Nutzungseinheit.h"
#include "demand/PartialFlows.h"
#include "demand/PeakFlow.h"
#include "netmodel/TwStrangausgang.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/UsageUnits.h"

namespace {

void ExpectSameUnits(const CNutzungseinheitListe& a, const CNutzungseinheitListe& b) {
  ASSERT_EQ(a.GetSize(), b.GetSize());
  for (INT_PTR i = 0; i < a.GetSize(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a[i]->name, b[i]->name);
    EXPECT_EQ(a[i]->nutzerAnzahl, b[i]->nutzerAnzahl);
    ASSERT_EQ(a[i]->ids.GetSize(), b[i]->ids.GetSize());
    for (INT_PTR k = 0; k < a[i]->ids.GetSize(); ++k) EXPECT_EQ(a[i]->ids[k], b[i]->ids[k]);
  }
}

TEST(UsageUnitTextTest, WrittenAndReadBack) {
  CNutzungseinheitListe list;
  vxNetNutzungseinheit* first = list.addUnit(L"Wohnung 1: Bad", 3);  // the separator in a name
  first->ids.Add(L"2A");
  first->ids.Add(L"2B");
  first->ids.Add(L"3F0");
  list.addUnit(CString(), 2);  // no name, no tapping points
  list.addUnit(L"Büro \"Nord\"", 12)->ids.Add(L"44");
  const CString text = list.writeText();
  EXPECT_EQ(text.Right(12), L"[ENDE_NECON]");
  EXPECT_NE(text.Find(L"VER = \"1\""), -1) << text.GetString();
  EXPECT_EQ(text.Find(L"ID = \"\""), -1) << "a unit without tapping points has no ID leaf";

  CNutzungseinheitListe back;
  ASSERT_TRUE(back.readText(text)) << text.GetString();
  ExpectSameUnits(list, back);
  EXPECT_EQ(back[1]->ids.GetSize(), 0);
}

TEST(UsageUnitTextTest, MalformedTextsAreRefusedWhole) {
  CNutzungseinheitListe good;
  good.addUnit(L"A", 2)->ids.Add(L"1F");
  const CString text = good.writeText();
  const CString cases[] = {
      text.Left(text.GetLength() - 1),                                          // end marker cut
      text.Left(text.GetLength() / 2) + L"[ENDE_NECON]",                        // truncated tree
      L"NECON { VER = \"1\"; NE { BZ = \"A\"; NO = \"zwei\"; } }[ENDE_NECON]",  // users not a number
      L"NECON { VER = \"1\"; NE { NO = \"70000\"; } }[ENDE_NECON]",             // users beyond 16 bits
      L"NEXXX { VER = \"1\"; }[ENDE_NECON]",                                    // wrong root
      L"NECON { NE { BZ = \"A\"; } }[ENDE_NECON]",                              // no VER
      L"NECON { VER = \"1\"; NE { BZ = \"A\"; }[ENDE_NECON]",                   // unbalanced
      L"[ENDE_NECON]",
  };
  for (const CString& bad : cases) {
    CNutzungseinheitListe list;
    list.addUnit(L"old", 4);
    EXPECT_FALSE(list.readText(bad)) << bad.GetString();
    EXPECT_EQ(list.GetSize(), 0) << bad.GetString();
  }
}

TEST(UsageUnitTextTest, UnitWithoutNameOrUsersTakesTheDefaults) {
  CNutzungseinheitListe list;
  ASSERT_TRUE(list.readText(
      L"NECON { VER = \"1\"; NE { BZ = \"Erste\"; NO = \"5\"; ID = \"1A:1B\"; } NE { ID = \"2A\"; } NE { NO = \"3\"; } "
      L"}[ENDE_NECON]"));
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list[1]->name, L"");
  EXPECT_EQ(list[1]->nutzerAnzahl, 2);
  EXPECT_EQ(list[1]->ids.GetSize(), 1);
  EXPECT_EQ(list[2]->name, L"");
  EXPECT_EQ(list[2]->nutzerAnzahl, 3);
  EXPECT_EQ(list[0]->ids.GetSize(), 2);
}

class UsageUnitWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    GetModuleSettings()->calculationStandard = kStdDin1988_300;
    GetModuleSettings()->considerUsageUnits = 1;
    n = std::make_unique<DemandNetwork>();
  }
  void TearDown() override {
    n.reset();
    ReleaseModuleData();
  }
  CNutzungseinheitListe& units() { return GetModuleSettings()->getNutzungseinheiten(); }

  std::unique_ptr<DemandNetwork> n;
};

TEST_F(UsageUnitWalkTest, UnitAcrossTwoSubnetworksHasNoFeedingSection) {
  DemandNetwork& d = *n;
  TwVerbraucher* a = d.consumer(L"A", 50807, 0.13, 0.0);
  TwVerbraucher* b = d.consumer(L"B", 50807, 0.13, 0.0);
  auto* outlet = d.own(std::make_unique<TwStrangausgang>(L"O"));
  vxNetTeilstrecke* main = d.section(MEDIUM_KALT, {d.part(BT_HAUSANSCHLUSS), d.pipe()});
  vxNetTeilstrecke* toOutlet = d.section(MEDIUM_KALT, {d.pipe(), outlet});
  vxNetTeilstrecke* toA = d.section(MEDIUM_KALT, {d.pipe(), a});
  vxNetTeilstrecke* sub = d.section(MEDIUM_KALT, {d.part(BT_STRANGEINGANG), d.pipe(), b});
  sub->setTeilnetzTiefe(1);
  toOutlet->setTeilnetzTeilstrecke(sub);
  DemandNetwork::link(main, {toOutlet, toA});
  d.path(1, {main, toOutlet});
  d.path(1, {main, toA});
  d.path(1, {sub});
  vxNetNutzungseinheit* unit = units().addUnit(L"WCs", 2);
  unit->ids.Add(L"A");
  unit->ids.Add(L"B");

  AccumulatePartialFlows(d.anlage);
  CalculatePeakFlows(d.anlage);
  // The flow paths joined across the link carry B's flow into the main network.
  EXPECT_NEAR(main->getPartialFlows().sumColdFlow(24) / kLitre, 0.26, 1e-6);
  EXPECT_NEAR(toOutlet->getPartialFlows().sumColdFlow(24) / kLitre, 0.13, 1e-6);
  EXPECT_NEAR(GetSectionPeakFlow(sub) / kLitre, 0.13, 1e-6);
  CString text;
  int found = 0;
  vxReportUtil& reports = d.net->getReports();
  for (INT_PTR i = 0; i < reports.GetSize(); ++i)
    if (reports[i]->title.Find(L"Nutzungseinheit in mehreren Teilnetzen") >= 0) {
      ++found;
      text = reports[i]->text;
    }
  EXPECT_EQ(found, 1);
  EXPECT_NE(text.Find(L"Nr. 1 "), -1) << text.GetString();
}

TEST_F(UsageUnitWalkTest, BoundCountsTheLargestFlowsOfAsManyAsTheUnitHasUsers) {
  DemandNetwork& d = *n;
  vxNetTeilstrecke* feed = d.section(MEDIUM_KALT, {d.pipe()});
  const double flows[] = {0.1, 0.25, 0.15, 0.2};  // l/s, WCs: no rule switches one off
  vxNetNutzungseinheit* unit = units().addUnit(L"Etage", 2);
  for (int i = 0; i < 4; ++i) {
    const CString id(std::to_wstring(i + 1).c_str());
    vxNetTeilstrecke* branch = d.section(MEDIUM_KALT, {d.pipe(), d.consumer(id, 50807, flows[i], 0.0)});
    DemandNetwork::link(feed, {branch});
    d.path(1, {feed, branch});
    unit->ids.Add(id);
  }
  AccumulatePartialFlows(d.anlage);
  EXPECT_NEAR(feed->getPartialFlows().sumPeakFlowBound() / kLitre, 0.25 + 0.2, 1e-7);
  EXPECT_EQ(GetUsageUnitCount(*unit), 2);
  EXPECT_EQ(CountUsageUnitsOfInstallation(units(), d.anlage), 1);
  EXPECT_EQ(CountUsageUnitsOfInstallation(units(), nullptr), 1);
  EXPECT_EQ(GetUsageUnitInstallation(*unit), d.anlage);

  // Under SNiP every flow counts, and the count is the users themselves.
  GetModuleSettings()->calculationStandard = kStdSnip;
  feed->getPartialFlows().findByFlags(26)->peakFlowBound = 0.0;
  AddUsageUnitPeakFlowBounds(*unit, true, feed);
  EXPECT_NEAR(feed->getPartialFlows().sumPeakFlowBound() / kLitre, 0.7, 1e-7);
  unit->nutzerAnzahl = 7;
  EXPECT_EQ(GetUsageUnitCount(*unit), 7);
  GetModuleSettings()->calculationStandard = kStdDin1988_300;
  EXPECT_EQ(GetUsageUnitCount(*unit), 4);  // no more than its tapping points
  unit->nutzerAnzahl = 0;
  EXPECT_EQ(GetUsageUnitCount(*unit), 1);
}

}  // namespace
