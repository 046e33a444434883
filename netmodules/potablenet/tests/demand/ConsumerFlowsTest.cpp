// A consumer's partial flows in its container under each calculation standard, worked out by hand
// from the consumer's flows: cold 0.1 l/s with a continuous 0.2 l/s, hot 0.07 l/s, counted for the
// peak flow, each medium on its own kind of flow path; then the rules for one-medium pipes, the
// peak-flow setting, SVGW's 0.5 l/s limit, the count of cold and warm connections before a
// calculation and the evaluations that take only their marked consumers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "NetworkParts.h"
#include "netmodel/TwVerbraucher.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationState.h"
#include "sizing/PartialFlux.h"

namespace {

constexpr double kLs = 0.001;  // m³/s per l/s

struct Entry {
  const char* cls;
  int32_t type;
  int32_t flags;
  double flow;
  double flow2;
};

void ExpectEntries(const FluxContainer& container, const std::vector<Entry>& expected) {
  ASSERT_EQ(container.getCount(), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const PartialFlux* e = container.getAt(static_cast<int>(i));
    SCOPED_TRACE(i);
    EXPECT_STREQ(e->GetRuntimeClass()->m_lpszClassName, expected[i].cls);
    EXPECT_EQ(e->buildType, expected[i].type);
    EXPECT_EQ(e->flags, expected[i].flags);
    EXPECT_NEAR(e->flow, expected[i].flow, 1e-9);  // m³/s; the flows are held as float
    EXPECT_NEAR(e->flow2, expected[i].flow2, 1e-9);
  }
}

class ConsumerFlowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    tap.setSubType(50800);
    tap.durchflussKalt = static_cast<float>(0.1 * kLs);
    tap.dauerdurchflussKalt = static_cast<float>(0.2 * kLs);
    tap.durchflussWarm = static_cast<float>(0.07 * kLs);
    tap.spitzendurchfluss = 1;
    tap.anschluesseKalt = 1;
    tap.anschluesseWarm = 1;
    tap.fu.coldUnits = 1.0;
    tap.fu.hotUnits = 0.5;
    tap.fu.totalUnits = 1.5;
  }
  void TearDown() override { ReleaseModuleData(); }

  void standard(int s) { GetModuleSettings()->calculationStandard = s; }

  TwVerbraucher tap{L"1A"};
  FluxContainer container;
};

TEST_F(ConsumerFlowsTest, EachStandardFillsTheContainerItsWay) {
  const double qkD = static_cast<float>(0.2 * kLs);
  const double qw = static_cast<float>(0.07 * kLs);
  // A flow path takes its own medium's flows only. Cold path (1): only the continuous flow (flags
  // cold 2, continuous 4, considered 16); hot (2) and mixed (3) paths: the simultaneous hot flow
  // (hot 1, simultaneous 8, considered 16) with the largest single flow.
  const struct {
    int standard;
    Entry cold;
    Entry hot;
  } cases[] = {
      {kStdDin1988_3, {"PartialFlux", 1, 22, qkD, 0.0}, {"PartialFlux", 1, 25, qw, qw}},
      {kStdDin1988_300, {"PartialFlux", 1, 22, qkD, 0.0}, {"PartialFlux", 1, 25, qw, qw}},
      {kStdSvgwW3, {"PartialFlux", 10, 22, qkD, 0.0}, {"PartialFlux", 10, 25, qw, qw}},
      {kStdSnip, {"PartialFlux_GUS", 305, 22, qkD, 0.0}, {"PartialFlux_GUS", 305, 25, qw, qw}},
      {kStdVewin, {"PartialFlux_NL", 1, 22, qkD, 0.0}, {"PartialFlux_NL", 1, 25, qw, 0.0}},
      {kStdNfDtu, {"PartialFlux_FR", 1, 22, qkD, 0.0}, {"PartialFlux_FR", 1, 25, qw, qw}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    standard(c.standard);
    container.addFlux(7, 1.0, PF_KALT, PF_DAUER, PF_BERUECKSICHTIGT, 0.0);  // emptied first
    tap.addTeildurchfluesse(container, 1);
    ExpectEntries(container, {c.cold});
    for (int art : {2, 3}) {
      SCOPED_TRACE(art);
      tap.addTeildurchfluesse(container, art);
      ExpectEntries(container, {c.hot});
    }
    tap.addTeildurchfluesse(container, 0);  // no medium: nothing
    EXPECT_EQ(container.getCount(), 0);
  }
  // Vewin: the hot simultaneous entry of a dwelling carries (0.07 / 0.083)² tap units, the cold
  // continuous entry none.
  standard(kStdVewin);
  tap.addTeildurchfluesse(container, 2);
  EXPECT_NEAR(static_cast<const PartialFlux_NL*>(container.getAt(0))->tapUnits2, 0.711279, 1e-6);
  tap.addTeildurchfluesse(container, 1);
  EXPECT_EQ(static_cast<const PartialFlux_NL*>(container.getAt(0))->tapUnits2, 0.0);

  // US codes: the consumer's fixture units, total (64) except on a cold path of a tap with a hot
  // connection; with the series flag one fixture of its occupancy series (66).
  for (int us : {kStdUpc2015, kStdIpc2015, kStdUpc2018, kStdIpc2018}) {
    SCOPED_TRACE(us);
    standard(us);
    tap.fuAusTabelle = 0;
    tap.addTeildurchfluesse(container, 1);
    ASSERT_EQ(container.getCount(), 1);
    auto* e = static_cast<const PartialFlux_US*>(container.getAt(0));
    EXPECT_EQ(e->flags, PF_KALT);
    EXPECT_EQ(e->fixtureData.coldUnits, 1.0);
    EXPECT_EQ(e->fixtureType, 50800);
    tap.addTeildurchfluesse(container, 2);
    ASSERT_EQ(container.getCount(), 1);
    EXPECT_EQ(container.getAt(0)->flags, PF_WARM | PF_US_GESAMT);
    tap.fuAusTabelle = 1;
    tap.belegung = 3;
    tap.addTeildurchfluesse(container, 1);
    ASSERT_EQ(container.getCount(), 1);
    e = static_cast<const PartialFlux_US*>(container.getAt(0));
    EXPECT_EQ(e->fixtureSeriesId, 3);
    EXPECT_EQ(e->flags, PF_KALT | PF_US_GESAMT);
  }
}

TEST_F(ConsumerFlowsTest, OneMediumPipesPeakFlowSettingAndTheSvgwLimit) {
  standard(kStdDin1988_300);
  // Not counted for the peak flow: no continuous cold entry, the hot one not considered (32).
  tap.spitzendurchfluss = 0;
  tap.addTeildurchfluesse(container, 1);
  EXPECT_EQ(container.getCount(), 0);
  tap.addTeildurchfluesse(container, 2);
  ExpectEntries(container, {{"PartialFlux", 1, 1 | 8 | 32, 0.07 * kLs, 0.07 * kLs}});
  // A flushing station is never counted, whatever its setting.
  tap.spitzendurchfluss = 1;
  tap.spuelart = 2;
  tap.addTeildurchfluesse(container, 2);
  EXPECT_EQ(tap.spitzendurchfluss, 0);
  EXPECT_EQ(container.getCount(), 1);
  tap.spuelart = 0;
  tap.spitzendurchfluss = 1;

  // On hot pipes only a cold design flow of 0.1 l/s becomes hot.
  TwVerbraucher hotOnly(L"1B");
  hotOnly.durchflussKalt = static_cast<float>(0.1 * kLs);
  hotOnly.durchflussWarm = 0.0f;
  hotOnly.anschluesseWarm = 1;
  hotOnly.spitzendurchfluss = 1;
  hotOnly.addTeildurchfluesse(container, 2);
  ExpectEntries(container, {{"PartialFlux", 1, 25, static_cast<float>(0.1 * kLs), static_cast<float>(0.1 * kLs)}});

  // SVGW W3: 0.5004 l/s rounds to 0.500 and stays simultaneous, 0.5006 l/s counts in full.
  standard(kStdSvgwW3);
  for (const auto& [ls, kind] : {std::pair{0.5004, PF_GLEICHZEITIG}, std::pair{0.5006, PF_DAUER}}) {
    TwVerbraucher big(L"1C");
    big.durchflussKalt = static_cast<float>(ls * kLs);
    big.spitzendurchfluss = 1;
    big.addTeildurchfluesse(container, 1);
    ASSERT_EQ(container.getCount(), 1) << ls;
    EXPECT_EQ(container.getAt(0)->flags, PF_KALT | kind | PF_BERUECKSICHTIGT) << ls;
  }
}

// Before a calculation the consumer counts its connections: a neighbour whose medium holds the hot
// bit (hot 2, mixed 3) is a warm one, else one with the cold bit (cold 1, cold ring 33) a cold one;
// circulation (8), an unknown medium (16) and an open connection count for neither. Counts left from
// an earlier run are dropped.
TEST_F(ConsumerFlowsTest, PreparationCountsColdAndWarmConnections) {
  const struct {
    std::vector<int> media;  // of the neighbours; -1: the connection is open
    int32_t cold, warm;
  } cases[] = {
      {{1}, 1, 0},      {{2}, 0, 1},     {{1, 2}, 1, 1}, {{3}, 0, 1},     {{8}, 0, 0},
      {{1 | 32}, 1, 0}, {{16, 2}, 0, 1}, {{2, 2}, 0, 2}, {{-1, 1}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.media.size() << " connections, first " << c.media.front());
    TwVerbraucher consumer(L"2A");
    consumer.anschluesseKalt = consumer.anschluesseWarm = 5;
    std::vector<std::unique_ptr<TestPart>> neighbours;
    for (int medium : c.media) {
      auto* connection = new vxNetAnschluss;
      consumer.addAnschluss(connection);
      if (medium < 0) continue;
      neighbours.push_back(std::make_unique<TestPart>(BT_ROHR));
      neighbours.back()->setMedium(static_cast<uint16_t>(medium));
      connection->connected = neighbours.back().get();
    }
    consumer.prepareCalculation();
    EXPECT_EQ(consumer.anschluesseKalt, c.cold);
    EXPECT_EQ(consumer.anschluesseWarm, c.warm);
  }

  // A WC (cold 0.13 l/s only) drawn on a hot pipe: once counted, its flow is a hot one.
  standard(kStdDin1988_300);
  TwVerbraucher wc(L"2B");
  wc.durchflussKalt = static_cast<float>(0.13 * kLs);
  wc.durchflussWarm = 0.0f;
  wc.spitzendurchfluss = 1;
  TestPart hotPipe(BT_ROHR);
  hotPipe.setMedium(MEDIUM_WARM);
  auto* connection = new vxNetAnschluss;
  wc.addAnschluss(connection);
  connection->connected = &hotPipe;
  wc.prepareCalculation();
  const double q = static_cast<float>(0.13 * kLs);
  wc.addTeildurchfluesse(container, 2);
  ExpectEntries(container, {{"PartialFlux", 1, 25, q, q}});
  wc.addTeildurchfluesse(container, 1);
  EXPECT_EQ(container.getCount(), 0);
}

TEST_F(ConsumerFlowsTest, EvaluationsTakeOnlyTheirMarkedConsumers) {
  standard(kStdDin1988_300);
  const double coldSum = static_cast<float>(0.1 * kLs) + static_cast<double>(static_cast<float>(0.2 * kLs));
  const double hotSum = static_cast<float>(0.07 * kLs);
  {
    CHydraulicEvaluationModeScope ejection(2);
    tap.addTeildurchfluesse(container, 2);
    EXPECT_EQ(container.getCount(), 0);  // not marked
    tap.einzelauswertung = true;
    tap.addTeildurchfluesse(container, 2);
    ExpectEntries(container, {{"PartialFlux", 1, 1 | 4 | 16, hotSum, 0.0}});
    tap.addTeildurchfluesse(container, 1);  // cold only in the temperature evaluation
    EXPECT_EQ(container.getCount(), 0);
  }
  CHydraulicEvaluationModeScope temperature(1);
  tap.addTeildurchfluesse(container, 1);
  ExpectEntries(container, {{"PartialFlux", 1, 2 | 4 | 16, coldSum, 0.0}});
}

}  // namespace
