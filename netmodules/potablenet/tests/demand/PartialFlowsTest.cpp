// Partial flows of an installation and the usage-unit rules on a small network worked by hand under
// DIN 1988-300 and SNiP: an apartment as a usage unit (wash basin, shower, bathtub; two users), an office branch of
// another building type and a mixed-water shower fed through a mixing valve from a cold and a hot line.
// Then the split of mixed water, the reports of the usage-unit assignment, the activation rules of the
// tapping points, the US mark upstream of a water heater and the hot-water demand at the heater.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <netframework/vxReportUtil.h>

#include "DemandNetwork.h"
#include "demand/Nutzungseinheit.h"
#include "demand/PartialFlows.h"
#include "demand/PeakFlow.h"
#include "demand/SnipPeakFlow.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/PartialFlux.h"
#include "sizing/UsageUnits.h"

namespace {

class PartialFlowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    C1988Config& s = *GetModuleSettings();
    s.calculationStandard = kStdDin1988_300;
    s.considerUsageUnits = 1;
    s.peakFlowLargestBuildingType = 1;
    s.buildingType = 1;
    s.coldWaterTemperature = 283.15;  // 10 °C
    s.hotWaterTemperature = 333.15;   // 60 °C
    n = std::make_unique<DemandNetwork>();
  }
  void TearDown() override {
    n.reset();
    ReleaseModuleData();
  }

  CNutzungseinheitListe& units() { return GetModuleSettings()->getNutzungseinheiten(); }
  int reports(const wchar_t* title, CString* text = nullptr) {
    int count = 0;
    vxReportUtil& list = n->net->getReports();
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
      if (list[i]->title.Find(title) >= 0) {  // behind the element word
        ++count;
        if (text) *text = list[i]->text;
      }
    return count;
  }

  // The house: S1 the cold main from the house connection, feeding
  //   S2 the apartment (usage unit, 2 users): S3 wash basin 0.07, S4 shower 0.15, S5 bathtub 0.15 l/s cold;
  //   S6 an office branch (building type 2, or the one given): S7 and S8 wash basins of 0.15 l/s;
  //   S9 the cold line and S10 the heater's hot line to the mixing valve (38 °C) of S11, which feeds
  //   S12, a shower of 0.25 l/s mixed water.
  void buildHouse(int32_t officeType = 2) {
    DemandNetwork& d = *n;
    wt = d.consumer(L"WT1", 50800, 0.07, 0.0);
    du = d.consumer(L"DU1", 50801, 0.15, 0.0);
    bw = d.consumer(L"BW1", 50806, 0.15, 0.0);
    office1 = d.consumer(L"WT2", 50800, 0.15, 0.0);
    office2 = d.consumer(L"WT3", 50800, 0.15, 0.0);
    mixedShower = d.consumer(L"DU2", 50801, 0.0, 0.25);
    heater = d.own(std::make_unique<TwWassererwaermer>(L"WE"));
    mixer = d.own(std::make_unique<TwMischer>(L"MI"));
    mixer->mischtemperatur = 311.15f;  // 38 °C
    s[1] = d.section(MEDIUM_KALT, {d.part(BT_HAUSANSCHLUSS), d.pipe()});
    s[2] = d.section(MEDIUM_KALT, {d.pipe()});
    s[3] = d.section(MEDIUM_KALT, {d.pipe(), wt});
    s[4] = d.section(MEDIUM_KALT, {d.pipe(), du});
    s[5] = d.section(MEDIUM_KALT, {d.pipe(), bw});
    s[6] = d.section(MEDIUM_KALT, {d.pipe()}, officeType);
    s[7] = d.section(MEDIUM_KALT, {d.pipe(), office1}, officeType);
    s[8] = d.section(MEDIUM_KALT, {d.pipe(), office2}, officeType);
    s[9] = d.section(MEDIUM_KALT, {d.pipe()});
    s[10] = d.section(MEDIUM_WARM, {heater, d.pipe()});
    s[11] = d.section(MEDIUM_MISCH, {mixer, d.pipe()});
    s[12] = d.section(MEDIUM_MISCH, {d.pipe(), mixedShower});
    DemandNetwork::link(s[1], {s[2], s[6], s[9], s[10]});
    DemandNetwork::link(s[2], {s[3], s[4], s[5]});
    DemandNetwork::link(s[6], {s[7], s[8]});
    DemandNetwork::link(s[9], {s[11]});
    DemandNetwork::link(s[10], {s[11]});
    DemandNetwork::link(s[11], {s[12]});
    d.path(1, {s[1], s[2], s[3]});
    d.path(1, {s[1], s[2], s[4]});
    d.path(1, {s[1], s[2], s[5]});
    d.path(1, {s[1], s[6], s[7]});
    d.path(1, {s[1], s[6], s[8]});
    d.path(3, {s[1], s[9], s[11], s[12]});
    d.path(3, {s[1], s[10], s[11], s[12]});
    vxNetNutzungseinheit* unit = units().addUnit(L"Wohnung 1", 2);
    for (const wchar_t* id : {L"WT1", L"DU1", L"BW1"}) unit->ids.Add(id);
  }
  double peak(int i) { return GetSectionPeakFlow(s[i]) / kLitre; }

  std::unique_ptr<DemandNetwork> n;
  vxNetTeilstrecke* s[13] = {};
  TwVerbraucher *wt = nullptr, *du = nullptr, *bw = nullptr, *office1 = nullptr, *office2 = nullptr,
                *mixedShower = nullptr;
  TwWassererwaermer* heater = nullptr;
  TwMischer* mixer = nullptr;
};

TEST_F(PartialFlowsTest, HouseUnderDin1988_300) {
  buildHouse();
  AccumulatePartialFlows(n->anlage);
  CalculatePeakFlows(n->anlage);

  // Two users, three automatic taps: the shower goes out beside the active bathtub.
  EXPECT_EQ(IsConsumerActive(*wt), 1);
  EXPECT_EQ(IsConsumerActive(*du), 0);
  EXPECT_EQ(IsConsumerActive(*bw), 1);
  EXPECT_EQ(IsConsumerActive(*office1), 1);
  // Inside the unit: S2 feeds it; the main S1 feeds the unit and taps outside it.
  for (int i : {2, 3, 4, 5}) EXPECT_EQ(s[i]->getNutzungseinheitIndex(), 0) << i;
  EXPECT_EQ(s[1]->getNutzungseinheitIndex(), -2);
  EXPECT_EQ(s[6]->getNutzungseinheitIndex(), -1);
  // The unit's bound: its two largest flows taken into account, 0.15 + 0.07 l/s.
  EXPECT_NEAR(s[2]->getPartialFlows().sumPeakFlowBound() / kLitre, 0.22, 1e-7);
  EXPECT_NEAR(s[1]->getPartialFlows().sumPeakFlowBound() / kLitre, 0.22, 1e-7);

  // Mixed water 38 °C from 10 °C and 60 °C: cold share (60 − 38) / (60 − 10) = 0.44 of 0.25 l/s.
  EXPECT_NEAR(s[9]->getPartialFlows().sumWarmFlow(24) / kLitre, 0.11, 1e-6);
  EXPECT_NEAR(s[10]->getPartialFlows().sumWarmFlow(24) / kLitre, 0.14, 1e-6);
  EXPECT_NEAR(s[11]->getPartialFlows().sumWarmFlow(24) / kLitre, 0.25, 1e-6);
  EXPECT_NEAR(s[1]->getPartialFlows().sumWarmFlow(24) / kLitre, 0.25, 1e-6);

  const struct {
    int section;
    double expected;  // l/s
  } cases[] = {
      {3, 0.07},                               // below 0.2 l/s the sum; the unit's bound is its own flow
      {4, 0.0},                                // only the shower left out of the peak flow
      {5, 0.15},  {2, 0.22},                   // inside the unit: max(Qmax 0.15, B 0.22) although the curve gives 0.170
      {7, 0.15},  {6, 0.2465403},              // office: 0.91 · 0.3^0.31 − 0.38
      {9, 0.11},  {10, 0.14},     {11, 0.25},  // the curve at 0.25 l/s gives 0.197; the single flow wins
      {12, 0.25}, {1, 0.4682993},  // 0.77 l/s, the larger of the residential (0.4683) and office (0.4592) curves
  };
  for (const auto& c : cases) EXPECT_NEAR(peak(c.section), c.expected, 1e-6) << "S" << c.section;
  EXPECT_NEAR(mixer->getDruckverlust().flow / kLitre, 0.25, 1e-6);
  EXPECT_EQ(n->net->getReports().GetSize(), 0);

  // Without TW_BUILDINGMAX: residential 0.47 l/s (0.3422) plus office 0.3 l/s (0.2465).
  GetModuleSettings()->peakFlowLargestBuildingType = 0;
  AccumulatePartialFlows(n->anlage);
  CalculatePeakFlows(n->anlage);
  EXPECT_NEAR(peak(1), 0.5887536, 1e-6);
  EXPECT_NEAR(peak(2), 0.22, 1e-6);
}

// A riser of four storeys, each with a wash basin 0.07, a shower 0.15 and a WC 0.13 l/s cold
// (0.35 l/s a storey), under DIN 1988-300 with the building type of the settings: Qs = a·ΣQ^b − c
// with the standard's constants per type (residential 1.48/0.19/0.94, office and school
// 0.91/0.31/0.38, hotel 0.70/0.48/0.13, hospital 0.75/0.44/0.18), worked by hand at 0.35, 0.70,
// 1.05 and 1.40 l/s. The department store (4) has no curve in DIN 1988-300, 99 is no type at all:
// the sum, with a report naming the type.
// A storey whose consumers' sections name their own type (a hotel floor in a residential building)
// is sized with it.
TEST_F(PartialFlowsTest, RiserPeakFlowsByBuildingType) {
  GetModuleSettings()->considerUsageUnits = 0;
  DemandNetwork& d = *n;
  vxNetTeilstrecke* riser[3] = {};  // 1.40, 1.05, 0.70 l/s from the bottom
  vxNetTeilstrecke* storeys[4] = {};
  vxNetTeilstrecke* tapsOf[4][3] = {};
  for (int i = 0; i < 3; ++i)
    riser[i] = d.section(MEDIUM_KALT, i == 0 ? std::initializer_list<vxNetBauteil*>{d.part(BT_HAUSANSCHLUSS), d.pipe()}
                                             : std::initializer_list<vxNetBauteil*>{d.pipe()});
  for (int s = 0; s < 4; ++s) {
    storeys[s] = d.section(MEDIUM_KALT, {d.pipe()});
    vxNetTeilstrecke* taps[3] = {
        d.section(MEDIUM_KALT, {d.pipe(), d.consumer(CString(L"WT") + std::to_wstring(s).c_str(), 50800, 0.07, 0.0)}),
        d.section(MEDIUM_KALT, {d.pipe(), d.consumer(CString(L"DU") + std::to_wstring(s).c_str(), 50801, 0.15, 0.0)}),
        d.section(MEDIUM_KALT, {d.pipe(), d.consumer(CString(L"WC") + std::to_wstring(s).c_str(), 50807, 0.13, 0.0)})};
    DemandNetwork::link(storeys[s], {taps[0], taps[1], taps[2]});
    for (int k = 0; k < 3; ++k) tapsOf[s][k] = taps[k];
    for (vxNetTeilstrecke* tap : taps) {
      std::vector<vxNetTeilstrecke*> way;
      for (int r = 0; r <= std::min(s, 2); ++r) way.push_back(riser[r]);
      way.push_back(storeys[s]);
      way.push_back(tap);
      vxNetFliessweg* path = d.path(1, {way[0]});
      for (size_t k = 1; k < way.size(); ++k) path->appendTeilstrecke(way[k]);
      path->setEndBauteil(tap->getBauteilAt(1));
    }
  }
  DemandNetwork::link(riser[0], {storeys[0], riser[1]});
  DemandNetwork::link(riser[1], {storeys[1], riser[2]});
  DemandNetwork::link(riser[2], {storeys[2], storeys[3]});

  const struct {
    int32_t type;
    double storey, below3, below2, bottom;  // l/s at 0.35, 0.70, 1.05, 1.40
  } cases[] = {
      {1, 0.2723685, 0.4430260, 0.5537836, 0.6377059},
      {2, 0.2772075, 0.4347452, 0.5438683, 0.6300458},
      {3, 0.2929127, 0.4598548, 0.5865870, 0.6926962},
      {4, 0.35, 0.70, 1.05, 1.40},
      {5, 0.2925537, 0.4610684, 0.5862748, 0.6896762},
      {6, 0.2772075, 0.4347452, 0.5438683, 0.6300458},
      {99, 0.35, 0.70, 1.05, 1.40},  // no building type of the standard: the sum, with a report
  };
  for (const auto& c : cases) {
    GetModuleSettings()->buildingType = c.type;
    AccumulatePartialFlows(d.anlage);
    CalculatePeakFlows(d.anlage);
    for (vxNetTeilstrecke* storey : storeys) EXPECT_NEAR(GetSectionPeakFlow(storey) / kLitre, c.storey, 1e-6) << c.type;
    EXPECT_NEAR(GetSectionPeakFlow(riser[2]) / kLitre, c.below3, 1e-6) << c.type;
    EXPECT_NEAR(GetSectionPeakFlow(riser[1]) / kLitre, c.below2, 1e-6) << c.type;
    EXPECT_NEAR(GetSectionPeakFlow(riser[0]) / kLitre, c.bottom, 1e-6) << c.type;
  }
  EXPECT_GE(reports(L"Nicht unterstützter Gebäudetyp"), 2);

  GetModuleSettings()->buildingType = 1;
  for (vxNetTeilstrecke* tap : tapsOf[0]) tap->getSectionValues().buildingType = 3;  // the consumers' sections
  AccumulatePartialFlows(d.anlage);
  CalculatePeakFlows(d.anlage);
  EXPECT_NEAR(GetSectionPeakFlow(storeys[0]) / kLitre, 0.2929127, 1e-6);
  EXPECT_NEAR(GetSectionPeakFlow(storeys[1]) / kLitre, 0.2723685, 1e-6);
}

// SNiP, building 200 (q0 0.2 l/s, 6.5 l/h per consumer in the hour of highest use, no hot water), three
// taps and no usage units (persons = taps): P = 3 · 6.5 / (3600 · 0.2 · 3) = 0.0090278, N · P = 0.0270833,
// α between the table points 0.027 (0.23) and 0.028 (0.233): 0.23025; q = 5 · 0.2 · 0.23025 = 0.23025 l/s.
TEST_F(PartialFlowsTest, SnipFeedingSectionOfThreeTaps) {
  GetModuleSettings()->calculationStandard = kStdSnip;
  GetModuleSettings()->buildingType = 200;
  DemandNetwork& d = *n;
  vxNetTeilstrecke* main = d.section(MEDIUM_KALT, {d.part(BT_HAUSANSCHLUSS), d.pipe()});
  std::vector<vxNetTeilstrecke*> taps;
  for (const wchar_t* id : {L"K1", L"K2", L"K3"}) {
    taps.push_back(d.section(MEDIUM_KALT, {d.pipe(), d.consumer(id, 50807, 0.1, 0.0)}));
    DemandNetwork::link(main, {taps.back()});
    d.path(1, {main, taps.back()});
  }
  AccumulatePartialFlows(d.anlage);
  CalculatePeakFlows(d.anlage);
  EXPECT_NEAR(GetSectionPeakFlow(main) / kLitre, 0.23025, 1e-5);
  for (vxNetTeilstrecke* tap : taps)
    EXPECT_GT(GetSectionPeakFlow(tap), 0.0);  // a single tap is never sized for nothing
  EXPECT_EQ(reports(L"Keine Nutzungseinheiten definiert"), 1);
}

// The house under SNiP: the flats 205 of the settings (q0 0.2 total, 0.14 one medium; 12.5 l/h of which
// 7.9 hot per person in the hour of highest use) and the office branch as building 212 (q0 0.3 / 0.2 l/s,
// 12.5 / 8.2 l/h). Every automatic tap is active; the apartment's two users are its persons, elsewhere the
// taps count as persons. The mixed shower is a hot tapping point: its cold and hot shares each carry it
// (S9, S10) and both reach the main S1. α from the table of N · P between its points.
TEST_F(PartialFlowsTest, HouseUnderSnip) {
  C1988Config& settings = *GetModuleSettings();
  settings.calculationStandard = kStdSnip;
  settings.buildingType = 205;
  buildHouse(212);
  AccumulatePartialFlows(n->anlage);
  CalculatePeakFlows(n->anlage);
  for (TwVerbraucher* c : {wt, du, bw, office1, mixedShower}) EXPECT_EQ(IsConsumerActive(*c), 1);

  const auto hot = [&](int i) { return s[i]->getUsageUnitData().values[kSnipPeakHot] / kLitre; };
  const auto cold = [&](int i) { return s[i]->getUsageUnitData().values[kSnipPeakCold] / kLitre; };
  // S2, the apartment: N 3 cold, U 2; P = 2 · 4.6 / (3600 · 0.14 · 3) = 0.0060847, N · P = 0.0182540,
  // α = 0.21 + 0.254 · (0.212 − 0.21) = 0.2105079; q = 5 · 0.14 · α = 0.1473556 l/s, cold only.
  EXPECT_NEAR(peak(2), 0.1473556, 1e-6);
  EXPECT_NEAR(cold(2), 0.1473556, 1e-6);
  EXPECT_EQ(hot(2), 0.0);
  // S6, the office: N 2 = U; P = 2 · 4.3 / (3600 · 0.2 · 2), N · P = 0.0119 below 0.015: α 0.2, q = 0.2 l/s.
  EXPECT_NEAR(peak(6), 0.2, 1e-6);
  // S9 and S10, each share of the mixed shower: one hot tap, U 1; N · P = 7.9 / (3600 · 0.14) = 0.0156746,
  // α = 0.202 + 0.6746 · 0.003 = 0.2040238, q = 5 · 0.14 · α = 0.1428167 l/s; S11 the same.
  for (int i : {9, 10, 11}) {
    EXPECT_NEAR(peak(i), 0.1428167, 1e-6) << "S" << i;
    EXPECT_NEAR(hot(i), 0.1428167, 1e-6) << "S" << i;
  }
  // S12 ends at the shower: its own 0.25 l/s is q0 and the hot peak; N · P = 7.9 / 900 < 0.015, α 0.2,
  // total 5 · 0.25 · 0.2 = 0.25 l/s.
  EXPECT_NEAR(peak(12), 0.25, 1e-6);
  EXPECT_NEAR(hot(12), 0.25, 1e-6);
  // S1, the main, both buildings: flats nc 3, nh 2 (the shower twice), U 2: Pc = 9.2 / 1512, Ph = 15.8 / 1008,
  // Pt = 25 / 2160 (q0 0.2); office nc 2, U 2: Pc = Pt = 8.6 / 1440 (q0 0.2).
  // N · P: total 3 · 0.0115741 + 2 · 0.0059722 = 0.0466667, hot 0.0313492, cold 0.0301984;
  // α: 0.266 + 0.6667 · 0.002 = 0.2673333, 0.239 + 0.3492 · 0.002 = 0.2396984, 0.237 + 0.1984 · 0.002 = 0.2373968;
  // q0 weighted by N · P: total 0.2, hot 0.14, cold (0.0182540 · 0.14 + 0.0119444 · 0.2) / 0.0301984 = 0.1637319.
  EXPECT_NEAR(peak(1), 5 * 0.2 * 0.2673333, 1e-6);
  EXPECT_NEAR(hot(1), 5 * 0.14 * 0.2396984, 1e-6);
  EXPECT_NEAR(cold(1), 5 * 0.1637319 * 0.2373968, 1e-6);
  EXPECT_NEAR(mixer->getDruckverlust().flow / kLitre, 0.1428167, 1e-6);
  EXPECT_EQ(reports(L"Keine Nutzungseinheiten definiert"), 0);
}

TEST_F(PartialFlowsTest, UsageUnitsSwitchedOff) {
  buildHouse();
  GetModuleSettings()->considerUsageUnits = 0;
  du->spitzeVorgabe = 0;  // its stored preset
  AccumulatePartialFlows(n->anlage);
  CalculatePeakFlows(n->anlage);
  EXPECT_EQ(reports(L"Nutzungseinheiten werden nicht berücksichtigt"), 1);
  EXPECT_EQ(IsConsumerActive(*du), 0);
  EXPECT_EQ(IsConsumerActive(*wt), 1);
  EXPECT_EQ(s[2]->getNutzungseinheitIndex(), -1);
  EXPECT_EQ(s[2]->getPartialFlows().sumPeakFlowBound(), 0.0);
  EXPECT_NEAR(peak(2), 0.1699976, 1e-6);  // the curve alone: 1.48 · 0.22^0.19 − 0.94
}

TEST_F(PartialFlowsTest, AssignmentReportsDoubleAndMissingTappingPoints) {
  buildHouse();
  vxNetNutzungseinheit* second = units().addUnit(CString(), 1);
  second->ids.Add(L"DU1");   // also in unit 1: the later unit keeps it
  second->ids.Add(L"4711");  // no such element
  AccumulatePartialFlows(n->anlage);
  EXPECT_EQ(du->getNutzungseinheitIndex(), 1);
  EXPECT_EQ(s[4]->getNutzungseinheitIndex(), 1);
  EXPECT_EQ(s[2]->getNutzungseinheitIndex(), -1);  // its branches end in two units
  CString text;
  EXPECT_EQ(reports(L"Mehrfach zugeteilte Entnahmestelle", &text), 1);
  EXPECT_NE(text.Find(L"Nutzungseinheit 1 und Nutzungseinheit 2"), -1) << text.GetString();
  EXPECT_EQ(reports(L"Nicht existente Entnahmestelle", &text), 1);
  EXPECT_NE(text.Find(L"Nutzungseinheit 2 (<Unbenannt>)"), -1) << text.GetString();
}

TEST_F(PartialFlowsTest, ActivationOfTappingPoints) {
  DemandNetwork& d = *n;
  // A unit of one user with two automatic wash basins: the one with the shorter flow path goes out.
  TwVerbraucher* far = d.consumer(L"W1", 50800, 0.07, 0.0);
  TwVerbraucher* near = d.consumer(L"W2", 50800, 0.07, 0.0);
  vxNetTeilstrecke* main = d.section(MEDIUM_KALT, {d.pipe(2.0)});
  vxNetTeilstrecke* a = d.section(MEDIUM_KALT, {d.pipe(5.0), far});
  vxNetTeilstrecke* b = d.section(MEDIUM_KALT, {d.pipe(3.0), near});
  DemandNetwork::link(main, {a, b});
  d.path(1, {main, a});
  d.path(1, {main, b});
  vxNetNutzungseinheit* unit = units().addUnit(L"Bad", 1);
  unit->ids.Add(L"W1");
  unit->ids.Add(L"W2");
  AccumulatePartialFlows(d.anlage);
  EXPECT_EQ(IsConsumerActive(*far), 1);
  EXPECT_EQ(IsConsumerActive(*near), 0);
  EXPECT_EQ(reports(L"Nutzungseinheit hat zu geringe Nutzeranzahl"), 0);

  // Three users but only two tapping points not switched off.
  unit->nutzerAnzahl = 3;
  AccumulatePartialFlows(d.anlage);
  CString text;
  EXPECT_EQ(reports(L"Nutzungseinheit hat zu geringe Nutzeranzahl", &text), 1);
  EXPECT_NE(text.Find(L"Nutzeranzahl von 3"), -1) << text.GetString();

  // A left-out basin drawing more than the active one is reported.
  unit->nutzerAnzahl = 1;
  near->durchflussKalt = static_cast<float>(0.1 * kLitre);
  AccumulatePartialFlows(d.anlage);
  EXPECT_EQ(reports(L"Nutzungseinheit: unberücksichtigte Entnahmestelle mit höherem Durchfluss gefunden"), 1);
}

TEST_F(PartialFlowsTest, MixedWaterSplitAtTheMixingValve) {
  buildHouse();
  const vxNetFliesswegSections cold = n->anlage->getFliesswege()[5]->getTeilstrecken();
  const vxNetFliesswegSections hot = n->anlage->getFliesswege()[6]->getTeilstrecken();
  const auto split = [](vxNetAnlage* anlage, const vxNetFliesswegSections& sections, double& share) {
    FluxContainer c;
    c.addWarmFlux(1, 1.0 * kLitre, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 1.0 * kLitre);
    const bool hotShare = SplitMixedWaterFlows(anlage, sections, c);
    share = c.getAt(0)->flow / kLitre;
    EXPECT_NEAR(c.getAt(0)->flow2, c.getAt(0)->flow, 1e-12);
    return hotShare;
  };
  double share = 0.0;
  EXPECT_FALSE(split(n->anlage, cold, share));
  EXPECT_NEAR(share, 0.44, 1e-9);
  EXPECT_TRUE(split(n->anlage, hot, share));
  EXPECT_NEAR(share, 0.56, 1e-9);
  EXPECT_EQ(n->net->getReports().GetSize(), 0);

  // Mixing below the cold water: reported with both temperatures, the mix counts as cold water.
  mixer->mischtemperatur = 278.15f;  // 5 °C
  CString text;
  EXPECT_FALSE(split(n->anlage, cold, share));
  EXPECT_NEAR(share, 1.0, 1e-9);
  EXPECT_EQ(reports(L"Mischtemperatur unterschreitet Kaltwassertemperatur", &text), 1);
  EXPECT_NE(text.Find(L"(5"), -1) << text.GetString();
  EXPECT_NE(text.Find(L"Kaltwassertemperatur (10"), -1) << text.GetString();
  // Mixing above the hot water.
  mixer->mischtemperatur = 343.15f;
  split(n->anlage, cold, share);
  EXPECT_EQ(reports(L"Mischtemperatur überschreitet Warmwassertemperatur"), 1);

  // A mixed-water path without a mixing valve: a warning, nothing scaled, and the mixed sections of that
  // path receive nothing of it.
  vxNetTeilstreckeArray noMixer;
  noMixer.Add(s[9]);
  noMixer.Add(s[12]);
  EXPECT_FALSE(split(n->anlage, vxNetFliesswegSections(noMixer), share));
  EXPECT_NEAR(share, 1.0, 1e-12);
  EXPECT_EQ(reports(L"Keine Mischarmatur gefunden"), 1);
}

// A shower drawing 0.15 l/s cold and 0.15 l/s hot and a WC of 0.13 l/s cold: the supply S1 feeds the
// cold branch S2 to the shower, the heater's hot branch S3 to the shower and the cold branch S4 to the
// WC. Each flow path takes only its own medium's flows, so every flow reaches the supply once: S1
// carries cold 0.15 + 0.13 = 0.28 and hot 0.15 l/s, 0.43 l/s in all, peak 1.48 · 0.43^0.19 − 0.94 =
// 0.32073 l/s; the cold branch the cold flow only, the hot branch the hot flow only.
TEST_F(PartialFlowsTest, ConsumerOfBothMediaReachesTheSupplyOnce) {
  DemandNetwork& d = *n;
  TwVerbraucher* shower = d.consumer(L"DU", 50801, 0.15, 0.15);
  TwVerbraucher* wc = d.consumer(L"WC", 50807, 0.13, 0.0);
  shower->spitzendurchfluss = wc->spitzendurchfluss = 1;
  TwWassererwaermer* we = d.own(std::make_unique<TwWassererwaermer>(L"WE"));
  s[1] = d.section(MEDIUM_KALT, {d.part(BT_HAUSANSCHLUSS), d.pipe()});
  s[2] = d.section(MEDIUM_KALT, {d.pipe(), shower});
  s[3] = d.section(MEDIUM_WARM, {we, d.pipe(), shower});
  s[4] = d.section(MEDIUM_KALT, {d.pipe(), wc});
  DemandNetwork::link(s[1], {s[2], s[3], s[4]});
  d.path(1, {s[1], s[2]});
  d.path(2, {s[1], s[3]});
  d.path(1, {s[1], s[4]});
  AccumulatePartialFlows(d.anlage);
  CalculatePeakFlows(d.anlage);

  const struct {
    int section;
    double cold, hot, peak;  // l/s
  } cases[] = {{1, 0.28, 0.15, 0.32073}, {2, 0.15, 0.0, 0.15}, {3, 0.0, 0.15, 0.15}, {4, 0.13, 0.0, 0.13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const FluxContainer& flows = s[c.section]->getPartialFlows();
    EXPECT_NEAR(flows.sumColdFlow(0) / kLitre, c.cold, 1e-6);
    EXPECT_NEAR(flows.sumWarmFlow(0) / kLitre, c.hot, 1e-6);
    EXPECT_NEAR(peak(c.section), c.peak, 1e-5);
  }
}

TEST_F(PartialFlowsTest, UsCodesMarkTheFlowsUpstreamOfTheWaterHeater) {
  GetModuleSettings()->calculationStandard = kStdIpc2018;
  DemandNetwork& d = *n;
  TwVerbraucher* tap = d.consumer(L"T", 50800, 0.0, 0.1);
  tap->fu.kind = 1;
  tap->fu.hotUnits = 1.5;
  tap->fu.totalUnits = 2.0;
  TwWassererwaermer* we = d.own(std::make_unique<TwWassererwaermer>(L"WE"));
  vxNetTeilstrecke* supply = d.section(MEDIUM_KALT, {d.pipe()});
  vxNetTeilstrecke* heaterSection = d.section(MEDIUM_WARM, {we, d.pipe()});
  vxNetTeilstrecke* branch = d.section(MEDIUM_WARM, {d.pipe(), tap});
  DemandNetwork::link(supply, {heaterSection});
  DemandNetwork::link(heaterSection, {branch});
  d.path(2, {supply, heaterSection, branch});
  AccumulatePartialFlows(d.anlage);
  EXPECT_FALSE(branch->getPartialFlows().hasFlags(PF_US_ERWAERMER));
  EXPECT_TRUE(heaterSection->getPartialFlows().hasFlags(PF_US_ERWAERMER));
  EXPECT_TRUE(supply->getPartialFlows().hasFlags(PF_US_ERWAERMER));
  // Behind the heater the hot units count, from the heater on the total ones.
  EXPECT_DOUBLE_EQ(GetFixtureUnitsForMedium(branch->getPartialFlows(), MEDIUM_WARM, nullptr), 1.5);
  EXPECT_DOUBLE_EQ(GetFixtureUnitsForMedium(supply->getPartialFlows(), MEDIUM_KALT, nullptr), 2.0);
}

TEST_F(PartialFlowsTest, HotWaterDemandAtTheHeater) {
  DemandNetwork& d = *n;
  TwWassererwaermer* we = d.own(std::make_unique<TwWassererwaermer>(L"WE"));
  we->setEigeneWarmwassertemperatur(333.15);  // 60 °C
  TwVerbraucher* shower = d.consumer(L"D", 50801, 0.15, 0.15);
  shower->zapftemperatur = 45.0f;
  shower->komfortDurchfluss[1] = static_cast<float>(0.2 * kLitre);  // level 2
  TwVerbraucher* sink = d.consumer(L"S", 50802, 0.07, 0.07);        // its hot design flow at the heater's temperature
  TwVerbraucher* coldOnly = d.consumer(L"C", 50807, 0.13, 0.0);
  for (vxNetBauteil* c : {static_cast<vxNetBauteil*>(we), static_cast<vxNetBauteil*>(shower),
                          static_cast<vxNetBauteil*>(sink), static_cast<vxNetBauteil*>(coldOnly)})
    d.anlage->getBauteile().Add(c);
  GetModuleSettings()->comfortLevel = 2;
  // 0.2 · 45 / 60 + 0.07 l/s
  EXPECT_NEAR(GetInstallationHotWaterDemand(d.anlage) / kLitre, 0.15 + 0.07, 1e-6);
  GetModuleSettings()->comfortLevel = 1;
  EXPECT_NEAR(GetInstallationHotWaterDemand(d.anlage) / kLitre, 0.15 * 0.75 + 0.07, 1e-6);
}

}  // namespace
