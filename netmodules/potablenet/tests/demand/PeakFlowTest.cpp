// Peak flows by calculation standard, checked against values worked by hand from each standard's
// formula: the DIN 1988-300 and DIN 1988-3 curves per building type, the section rules of the DIN step
// (building types with and without TW_BUILDINGMAX, percentage simultaneity, largest single flow,
// usage-unit bounds, fire-fighting and continuous flows), Vewin, SVGW W3 with its rounding of the largest
// single flow, NF DTU 60.11's step n(k), the US codes' own consumer flow, the building-type support and the
// flow limitation behind water heaters.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <netframework/vxReportUtil.h>

#include "NetworkParts.h"
#include "demand/PeakFlow.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/PartialFlux.h"

namespace {

constexpr double kLs = 0.001;  // m³/s per l/s

class PeakFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    net = RenewNetContainer();
    anlage = new vxNetAnlage;
    net->getAnlagen().Add(anlage);
  }
  void TearDown() override {
    DeleteNetContainer();
    ReleaseModuleData();
  }

  C1988Config& settings() { return *GetModuleSettings(); }
  void standard(int s) { settings().calculationStandard = s; }

  // A section of the installation, owned by the network.
  vxNetTeilstrecke* section(uint32_t medium = MEDIUM_KALT) {
    auto* s = new vxNetTeilstrecke;
    s->setMedium(medium);
    net->getTeilstrecken().Add(s);
    anlage->getTeilstrecken().Add(s);
    return s;
  }
  // `count` simultaneous cold flows of q l/s, taken into account.
  static void taps(vxNetTeilstrecke* s, int32_t type, int count, double q) {
    for (int i = 0; i < count; ++i)
      s->getPartialFlows().addColdFlux(type, q * kLs, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, q * kLs);
  }
  double peak(vxNetTeilstrecke* s) { return GetSectionPeakFlow(s) / kLs; }

  // Reports with the title; the texts of the last one in `text`.
  int reports(const wchar_t* title, CString* text = nullptr) {
    int n = 0;
    vxReportUtil& list = net->getReports();
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
      if (list[i]->title.Find(title) >= 0) {  // behind the element word
        ++n;
        if (text) *text = list[i]->text;
      }
    return n;
  }

  vxNetContainer* net = nullptr;
  vxNetAnlage* anlage = nullptr;
  TestNet parts;
};

TEST_F(PeakFlowTest, Din1988_300CurvesByBuildingType) {
  standard(kStdDin1988_300);
  // Qs = a · S^b − c in l/s; below 0.2 l/s the sum itself.
  const struct {
    int32_t type;
    double sum;
    double expected;
  } cases[] = {
      {1, 0.19, 0.19},        // below the curve's start
      {1, 0.2, 0.1500776},    // 1.48 · 0.2^0.19 − 0.94
      {1, 1.0, 0.54},         // 1.48 − 0.94
      {8, 1.0, 0.54},         // senior residence: as residential
      {2, 1.0, 0.53},         // 0.91 − 0.38
      {6, 10.0, 1.4779815},   // school as office: 0.91 · 10^0.31 − 0.38
      {3, 4.0, 1.2317169},    // 0.70 · 4^0.48 − 0.13
      {5, 1.0, 0.57},         // 0.75 − 0.18
      {9, 1.0, 0.48},         // 1.40 − 0.92
      {1, 600.0, 4.0501138},  // beyond the validity limit: still the curve
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.sum << " l/s");
    EXPECT_NEAR(GetPeakFlowDin1988_300(anlage, c.type, c.sum * kLs) / kLs, c.expected, 1e-6);
  }
  CString text;
  EXPECT_EQ(reports(L"Gültigkeitsgrenze überschritten", &text), 1);
  EXPECT_NE(text.Find(L"500"), -1) << text.GetString();

  // A department store is not a building type of DIN 1988-300: reported, the sum counts unreduced.
  EXPECT_NEAR(GetPeakFlowDin1988_300(anlage, 4, 2.0 * kLs) / kLs, 2.0, 1e-9);
  EXPECT_EQ(reports(L"Nicht unterstützter Gebäudetyp", &text), 1);
  EXPECT_NE(text.Find(L"Kaufhaus"), -1) << text.GetString();
}

TEST_F(PeakFlowTest, Din1988_3CurvesByBuildingTypeAndLargestSingleFlow) {
  standard(kStdDin1988_3);
  const struct {
    int32_t type;
    double sum, maxSingle, expected;  // l/s
  } cases[] = {
      {1, 0.05, 0.2, 0.05},       // S ≤ 0.07
      {1, 0.5, 0.2, 0.3592532},   // 0.682 · 0.5^0.45 − 0.14
      {1, 0.8, 0.6, 0.8},         // M ≥ 0.5, S ≤ 1
      {1, 5.0, 0.6, 1.6835959},   // 1.7 · 5^0.21 − 0.7
      {1, 30.0, 0.6, 2.7725170},  // above 20 l/s
      {2, 0.5, 0.2, 0.3592532},   // office up to 20 l/s as residential
      {2, 30.0, 0.6, 2.9901835},  // 0.4 · 30^0.54 + 0.48
      {3, 4.0, 0.2, 1.276},       // 0.698 · 4^0.5 − 0.12
      {3, 4.0, 0.6, 1.6609400},   // 4^0.366
      {3, 30.0, 0.2, 4.0854036},  // 1.08 · 30^0.5 − 1.83
      {4, 4.0, 0.2, 1.276},       // department store up to 20 l/s as hotel
      {4, 30.0, 0.2, 4.1218723},  // 4.3 · 30^0.27 − 6.65
      {5, 30.0, 0.2, 3.5307035},  // 0.25 · 30^0.65 + 1.25
      {6, 1.2, 0.6, 1.2},         // school: S ≤ 1.5
      {6, 4.0, 0.2, 2.9874791},   // 4.4 · 4^0.27 − 3.41, whatever M
      {6, 30.0, 0.2, 7.3920808},  // 11.5 − 22.5 · 30^−0.5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.sum << " l/s, M " << c.maxSingle);
    EXPECT_NEAR(GetPeakFlowDin1988_3(anlage, c.type, c.sum * kLs, c.maxSingle * kLs) / kLs, c.expected, 1e-6);
  }
  EXPECT_EQ(net->getReports().GetSize(), 0);
  // A nursing home is no building type of DIN 1988-3.
  EXPECT_NEAR(GetPeakFlowDin1988_3(anlage, 9, 2.0 * kLs, 0.2 * kLs) / kLs, 2.0, 1e-9);
  EXPECT_EQ(reports(L"Nicht unterstützter Gebäudetyp"), 1);
}

TEST_F(PeakFlowTest, DinSectionRules) {
  standard(kStdDin1988_300);
  // Residential 1 l/s and office 1 l/s, five taps of 0.2 l/s each.
  vxNetTeilstrecke* mixedUse = section();
  taps(mixedUse, 1, 5, 0.2);
  taps(mixedUse, 2, 5, 0.2);
  // Percentage simultaneity: five taps of 0.1 l/s of building type 7 at 40 % and at 0 % (counts 100 %).
  vxNetTeilstrecke* special = section();
  taps(special, 7, 5, 0.1);
  special->getSectionValues().simultaneity = 40.0f;
  vxNetTeilstrecke* specialZero = section();
  taps(specialZero, 7, 5, 0.1);
  specialZero->getSectionValues().simultaneity = 0.0f;
  // A single flow of 0.35 l/s above the curve of 0.4 l/s (0.3035 l/s).
  vxNetTeilstrecke* single = section();
  taps(single, 1, 1, 0.35);
  taps(single, 1, 1, 0.05);
  // Fire-fighting water larger than the peak: taken, not added; continuous flows are added.
  vxNetTeilstrecke* fire = section();
  taps(fire, 1, 5, 0.2);
  fire->getPartialFlows().addLoeschwasserFlow(2.0 * kLs);
  vxNetTeilstrecke* continuous = section();
  taps(continuous, 1, 5, 0.2);
  continuous->getPartialFlows().addColdFlux(1, 0.2 * kLs, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
  // Usage-unit bounds on 1 l/s of five 0.2 l/s taps (curve 0.54 l/s).
  const struct {
    int32_t index;
    double bound, expected;
  } bounds[] = {
      {0, 0.3, 0.3},    // inside a unit: max(Qmax, B) even below the curve
      {0, 0.8, 0.8},    // and above it
      {-1, 0.3, 0.3},   // outside: capped at B
      {-1, 0.1, 0.2},   // but not below the largest single flow
      {-2, 0.3, 0.54},  // feeding tapping points outside the units too: the curve
  };
  std::vector<vxNetTeilstrecke*> bounded;
  for (const auto& b : bounds) {
    vxNetTeilstrecke* s = section();
    taps(s, 1, 5, 0.2);
    s->getPartialFlows().findByFlags(26)->peakFlowBound = b.bound * kLs;
    s->setNutzungseinheitIndex(b.index);
    bounded.push_back(s);
  }
  TestPart* pipe = parts.part(BT_ROHR);
  single->addBauteil(pipe);

  settings().peakFlowLargestBuildingType = 0;
  CalculatePeakFlows(anlage);
  EXPECT_NEAR(peak(mixedUse), 0.54 + 0.53, 1e-6);  // the parts' peak flows added
  EXPECT_NEAR(peak(special), 0.2, 1e-6);
  EXPECT_NEAR(peak(specialZero), 0.5, 1e-6);
  EXPECT_NEAR(peak(single), 0.35, 1e-6);
  EXPECT_NEAR(pipe->getDruckverlust().flow / kLs, 0.35, 1e-6);  // the components take their section's value
  EXPECT_NEAR(peak(fire), 2.0, 1e-6);
  EXPECT_NEAR(peak(continuous), 0.54 + 0.2, 1e-6);
  for (size_t i = 0; i < bounded.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(peak(bounded[i]), bounds[i].expected, 1e-6);
  }

  // TW_BUILDINGMAX: each curve on the whole 2 l/s, the larger wins (residential 0.74833 l/s against office
  // 0.74813 l/s).
  settings().peakFlowLargestBuildingType = 1;
  CalculatePeakFlows(anlage);
  EXPECT_NEAR(peak(mixedUse), 0.7483303, 1e-6);
  EXPECT_NEAR(peak(special), 0.2, 1e-6);
  EXPECT_EQ(net->getReports().GetSize(), 0);
}

// A pass over the sections warns once of the curves' end however many sections lie beyond it; the
// next pass warns again when the list was emptied in between.
TEST_F(PeakFlowTest, DinPassWarnsOnceOfTheValidityLimit) {
  standard(kStdDin1988_300);
  settings().peakFlowLargestBuildingType = 0;
  // 600 and 700 simultaneous taps of 1 l/s: 600 and 700 l/s, both above 500 l/s.
  vxNetTeilstrecke* first = section();
  taps(first, 1, 600, 1.0);
  vxNetTeilstrecke* second = section();
  taps(second, 1, 700, 1.0);
  CalculatePeakFlows(anlage);
  // 1.48 · 600^0.19 − 0.94 and 1.48 · 700^0.19 − 0.94 l/s: the curve all the same.
  EXPECT_NEAR(peak(first), 4.0501138, 1e-6);
  EXPECT_NEAR(peak(second), 4.1984288, 1e-6);
  EXPECT_EQ(reports(L"Gültigkeitsgrenze überschritten"), 1);
  EXPECT_EQ(net->getReports().GetSize(), 1);

  net->getReports().removeReports(nullptr);
  CalculatePeakFlows(anlage);
  EXPECT_EQ(reports(L"Gültigkeitsgrenze überschritten"), 1);
}

TEST_F(PeakFlowTest, VewinTappingPointUnits) {
  standard(kStdVewin);
  vxNetTeilstrecke* s = section();
  FluxContainer& flows = s->getPartialFlows();
  // Two taps of 0.083 l/s: 2 quadratic units; a flush valve of 0.417 l/s: 1 quartic unit.
  flows.appendNlFlux(1, 0.083 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0, false);
  flows.appendNlFlux(1, 0.083 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0, false);
  CalculatePeakFlows(anlage);
  EXPECT_NEAR(peak(s), 0.083 * std::sqrt(2.0), 1e-6);  // 0.11738 l/s
  flows.appendNlFlux(1, 0.417 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.0, true);
  flows.appendNlFlux(1, 0.1 * kLs, PF_KALT, PF_DAUER, PF_BERUECKSICHTIGT, 0.0, false);
  CalculatePeakFlows(anlage);
  EXPECT_NEAR(peak(s), 0.083 * std::sqrt(2.0) + 0.417 + 0.1, 1e-6);
  // Fire-fighting water plus the continuous flow when larger.
  flows.addLoeschwasserFlow(1.0 * kLs);
  CalculatePeakFlows(anlage);
  EXPECT_NEAR(peak(s), 1.1, 1e-6);
}

TEST_F(PeakFlowTest, SvgwW3CurvesAndTheRoundingOfTheLargestSingleFlow) {
  standard(kStdSvgwW3);
  const struct {
    std::vector<double> flows;  // l/s, building type 10
    double expected;
  } cases[] = {
      {{0.25, 0.03}, 0.28},                         // M ≤ 0.3, S ≤ 0.3: S
      {std::vector<double>(25, 0.4), 1.0806901},    // M > 0.3, 0.5 < S < 15: 0.598 · 10^0.257
      {{0.30004, 0.09996}, 0.3321543},              // M rounds to 0.3: 0.459 · 0.4^0.353
      {{0.30006, 0.09994}, 0.4},                    // M rounds to 0.3001: S ≤ 0.5 gives S
      {std::vector<double>(1000, 0.4), 3.8048703},  // S = 400 l/s: 0.459 · 400^0.353, warned
  };
  std::vector<vxNetTeilstrecke*> sections;
  for (const auto& c : cases) {
    vxNetTeilstrecke* s = section();
    for (double q : c.flows) taps(s, 10, 1, q);
    sections.push_back(s);
  }
  // Fire-fighting and continuous flows are added.
  vxNetTeilstrecke* added = section();
  taps(added, 10, 1, 0.25);
  taps(added, 10, 1, 0.03);
  added->getPartialFlows().addLoeschwasserFlow(1.0 * kLs);
  added->getPartialFlows().addColdFlux(10, 0.2 * kLs, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);
  CalculatePeakFlows(anlage);
  for (size_t i = 0; i < sections.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(peak(sections[i]), cases[i].expected, 1e-6);
  }
  EXPECT_NEAR(peak(added), 0.28 + 1.0 + 0.2, 1e-6);
  CString text;
  EXPECT_EQ(reports(L"Gültigkeitsgrenze überschritten", &text), 1);
  EXPECT_NE(text.Find(L"300"), -1) << text.GetString();
}

TEST_F(PeakFlowTest, NfDtuStepOfTheLargestFlows) {
  standard(kStdNfDtu);
  settings().peakFlowLargestBuildingType = 0;
  // k flush valves of 0.1 l/s: y(k) · k · 0.1 (only above five tapping points) + n(k) · 0.1 l/s, y(x) = 0.8 / √(x − 1).
  const struct {
    int k;
    double expected;  // l/s
  } cases[] = {{3, 0.1},        {4, 0.2},        {5, 0.2},        {12, 0.4894509}, {13, 0.6002221},
               {24, 0.7003477}, {25, 0.8082483}, {50, 0.9714286}, {51, 1.0769991}};
  std::vector<vxNetTeilstrecke*> sections;
  for (const auto& c : cases) {
    vxNetTeilstrecke* s = section();
    for (int i = 0; i < c.k; ++i)
      s->getPartialFlows().appendFrFlux(1, 0.1 * kLs, PF_KALT, PF_GLEICHZEITIG, PF_BERUECKSICHTIGT, 0.1 * kLs, true,
                                        false);
    sections.push_back(s);
  }
  CalculatePeakFlows(anlage);
  for (size_t i = 0; i < sections.size(); ++i) {
    SCOPED_TRACE(cases[i].k);
    EXPECT_NEAR(peak(sections[i]), cases[i].expected, 1e-6);
  }
  // With TW_BUILDINGMAX the building type's own count and flow give the same here.
  settings().peakFlowLargestBuildingType = 1;
  CalculatePeakFlows(anlage);
  EXPECT_NEAR(peak(sections[4]), 0.6002221, 1e-6);
}

TEST_F(PeakFlowTest, UsSectionEndingAtAConsumerTakesItsOwnFlow) {
  standard(kStdUpc2018);
  TwVerbraucher tap(L"T1");
  tap.durchflussWarm = 0.0002f;
  tap.fu.further1 = 0.0001;  // the fixture's minimum cold flow
  vxNetTeilstrecke* hot = section(MEDIUM_WARM);
  hot->addBauteil(&tap);
  vxNetTeilstrecke* cold = section(MEDIUM_KALT);
  cold->addBauteil(&tap);
  CalculatePeakFlows(anlage);
  EXPECT_NEAR(GetSectionPeakFlow(hot), 0.0002, 1e-9);
  EXPECT_NEAR(GetSectionPeakFlow(cold), 0.0001, 1e-9);
}

TEST_F(PeakFlowTest, FixtureUnitsForTheMedium) {
  FluxContainer c;
  CFUData fixture;
  fixture.kind = 1;
  fixture.coldUnits = 1.0;
  fixture.hotUnits = 2.0;
  fixture.totalUnits = 2.5;
  c.addUsFixtureFlux(fixture, PF_KALT | PF_WARM | PF_US_GESAMT, 50800, 0);
  TwVerbraucher both(L"B");
  both.anschluesseKalt = 1;
  both.anschluesseWarm = 1;
  EXPECT_DOUBLE_EQ(GetFixtureUnitsForMedium(c, MEDIUM_KALT, nullptr), 1.0);
  EXPECT_DOUBLE_EQ(GetFixtureUnitsForMedium(c, MEDIUM_WARM, nullptr), 2.0);
  EXPECT_DOUBLE_EQ(GetFixtureUnitsForMedium(c, MEDIUM_KALT, &both), 2.5);
  c.getAt(0)->flags |= PF_US_ERWAERMER;  // upstream of the water heater: the total
  EXPECT_DOUBLE_EQ(GetFixtureUnitsForMedium(c, MEDIUM_KALT, nullptr), 2.5);
}

TEST_F(PeakFlowTest, BuildingTypeSupportPerStandard) {
  const struct {
    int standard;
    std::vector<int32_t> supported, unsupported;
  } cases[] = {
      {kStdDin1988_3, {0, 1, 6, 7}, {8, 9, 10, 200}},
      {kStdVewin, {}, {0, 1, 10}},
      {kStdSnip, {0, 200, 349, 419}, {1, 7, 199, 420}},
      {kStdDin1988_300, {0, 1, 3, 5, 9}, {4, 10, 200}},
      {kStdSvgwW3, {10}, {0, 1, 9}},
      {kStdNfDtu, {0, 1, 9}, {10, 300}},
      {kStdIpc2015, {}, {0, 1}},
  };
  for (const auto& c : cases) {
    standard(c.standard);
    for (int32_t t : c.supported) EXPECT_TRUE(IsBuildTypeSupported(anlage, t, true)) << c.standard << "/" << t;
    for (int32_t t : c.unsupported) EXPECT_FALSE(IsBuildTypeSupported(anlage, t, false)) << c.standard << "/" << t;
  }
  EXPECT_EQ(net->getReports().GetSize(), 0);
  standard(kStdSvgwW3);
  EXPECT_FALSE(IsBuildTypeSupported(anlage, 1, true));
  CString text;
  EXPECT_EQ(reports(L"Nicht unterstützter Gebäudetyp", &text), 1);
  EXPECT_NE(text.Find(L"Wohngebäude"), -1) << text.GetString();
}

TEST_F(PeakFlowTest, FlowLimitationBehindAWaterHeater) {
  standard(kStdDin1988_300);
  // The heater's section feeds two hot branches (one with a further section) and a cold one.
  TwWassererwaermer heater(L"WE");
  heater.setDurchflussbegrenzung(1, 0.5f * kLs);
  vxNetTeilstrecke* heaterSection = section(MEDIUM_WARM);
  heaterSection->addBauteil(&heater);
  vxNetTeilstrecke* hot1 = section(MEDIUM_WARM);
  vxNetTeilstrecke* hot1Below = section(MEDIUM_WARM);
  vxNetTeilstrecke* hot1Small = section(MEDIUM_WARM);
  vxNetTeilstrecke* hot2 = section(MEDIUM_WARM);
  vxNetTeilstrecke* cold = section(MEDIUM_KALT);
  heaterSection->addNachfolger(hot1);
  heaterSection->addNachfolger(hot2);
  heaterSection->addNachfolger(cold);
  hot1->addNachfolger(hot1Below);
  hot1->addNachfolger(hot1Small);
  const auto set = [](vxNetTeilstrecke* s, double q) { s->getDruckverlust().flow = q * kLs; };
  set(heaterSection, 1.6);
  set(hot1, 0.8);
  set(hot1Below, -0.8);  // the sign stays
  set(hot1Small, 0.3);
  set(hot2, 0.8);
  set(cold, 0.8);
  ApplyFlowLimitation(anlage);
  EXPECT_NEAR(peak(hot1), 0.5, 1e-6);
  EXPECT_NEAR(peak(hot1Below), -0.5, 1e-6);
  EXPECT_NEAR(peak(hot1Small), 0.3, 1e-6);
  EXPECT_NEAR(peak(hot2), 0.5, 1e-6);
  EXPECT_NEAR(peak(cold), 0.8, 1e-6);
  EXPECT_NEAR(peak(heaterSection), 1.6, 1e-6);  // several children: the heater's own section is not limited
  EXPECT_EQ(reports(L"Durchflussbegrenzung erfolgt auf eigene Verantwortung"), 1);
  ASSERT_EQ(net->getReports().GetSize(), 1);
  EXPECT_EQ(net->getReports()[0]->component, &heater);  // the hint points at the heater

  // One child: the heater's section itself with its subtree. A heater of kind 50100 never limits.
  vxNetTeilstrecke* only = section(MEDIUM_WARM);
  TwWassererwaermer second(L"WE2");
  second.setDurchflussbegrenzung(1, 0.4f * kLs);
  vxNetTeilstrecke* secondSection = section(MEDIUM_WARM);
  secondSection->addBauteil(&second);
  secondSection->addNachfolger(only);
  set(secondSection, 1.0);
  set(only, 1.0);
  ApplyFlowLimitation(anlage);
  EXPECT_NEAR(peak(secondSection), 0.4, 1e-6);
  EXPECT_NEAR(peak(only), 0.4, 1e-6);
  second.setSubType(TwWassererwaermer::kOhneBegrenzung);
  EXPECT_FALSE(second.hasDurchflussBegrenzung());
}

TEST_F(PeakFlowTest, SectionBuildTypeReachesTheSubtreeAndLinkedSubnetwork) {
  vxNetTeilstrecke* top = section();
  vxNetTeilstrecke* child = section();
  vxNetTeilstrecke* linked = section();
  vxNetTeilstrecke* linkedChild = section();
  top->addNachfolger(child);
  child->setTeilnetzTeilstrecke(linked);
  linked->addNachfolger(linkedChild);
  SetSectionBuildType(top, 3, 150.0f);
  for (vxNetTeilstrecke* s : {top, child, linked, linkedChild}) {
    EXPECT_EQ(s->getSectionValues().buildingType, 3);
    EXPECT_FLOAT_EQ(s->getSectionValues().simultaneity, 100.0f);  // outside 0 to 100
  }
  SetSectionBuildType(top, 7, 40.0f);
  EXPECT_FLOAT_EQ(GetSimultaneityPercentFactor(linkedChild), 0.4f);
}

// The ring step splits the rings again: no installation is reported unbalanced any more.
TEST_F(PeakFlowTest, InstallationWithRingLinesIsNotReportedUnbalanced) {
  standard(kStdDin1988_300);
  vxNetTeilstrecke* s = section();
  taps(s, 1, 1, 0.1);
  auto* ring = new vxNetTeilstrecke;
  net->getRingTeilstrecken().Add(ring);
  anlage->getRingTeilstrecken().Add(ring);
  auto* plain = new vxNetAnlage;  // a second installation without ring lines
  net->getAnlagen().Add(plain);
  RecalculateDurchfluesse();
  RecalculateDurchfluesse();
  EXPECT_EQ(reports(L"Ringleitungen nicht abgeglichen"), 0);
}

TEST_F(PeakFlowTest, UnknownStandardComputesNothing) {
  standard(12);
  vxNetTeilstrecke* s = section();
  taps(s, 1, 1, 0.3);
  s->getDruckverlust().flow = 7.0;
  CalculatePeakFlows(anlage);
  EXPECT_EQ(s->getDruckverlust().flow, 7.0);
}

}  // namespace
