// The flushing flow while chosen consumers draw alone: velocities and Reynolds numbers of the sections
// against values worked by hand (v = Q / (π/4 · d²), Re = v · d / ν with ν = 1.3063e-6 m²/s of water at
// 10 °C from IAPWS), the state left behind, and the divider's ring-turbulence check, whose turbulent
// withdrawal Q = 2300 · π · d · ν / 4 follows from Re = 4Q / (π d ν).
#include <gtest/gtest.h>

#include <netframework/vxReportUtil.h>

#include "demand/DemandNetwork.h"
#include "demand/FlushingFlow.h"
#include "demand/PeakFlow.h"
#include "netmodel/TwVenturiDuese.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationState.h"

namespace {

constexpr double kNu10 = 1.3063e-6;  // m²/s, IAPWS at 10 °C
constexpr double kNuTolerance = 0.005;

class FlushingFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    GetModuleSettings()->calculationStandard = kStdDin1988_300;
  }
  void TearDown() override { ReleaseModuleData(); }

  static vxNetTeilstrecke* bore(vxNetTeilstrecke* s, int dn, double d) {
    s->getDimension().DN = dn;
    s->getDimension().innerDiameter = d;
    return s;
  }
  static int reportsTitled(const wchar_t* title, int* kind = nullptr, int* level = nullptr, CString* text = nullptr) {
    vxReportUtil& reports = GetNetContainer()->getReports();
    int n = 0;
    for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
      if (reports[i]->title.Find(title) < 0) continue;
      ++n;
      if (kind) *kind = reports[i]->kind;
      if (level) *level = reports[i]->level;
      if (text) *text = reports[i]->text;
    }
    return n;
  }
};

// A main S0 (d 20 mm) feeding A (0.3 l/s) through S1 and B (0.2 l/s) through S2 (d 16 mm each).
TEST_F(FlushingFlowTest, VelocitiesOrReynoldsNumbersOfTheChosenConsumersAlone) {
  DemandNetwork n;
  TwVerbraucher* a = n.consumer(L"A", 50800, 0.3, 0.0);
  TwVerbraucher* b = n.consumer(L"B", 50800, 0.2, 0.0);
  a->spitzendurchfluss = b->spitzendurchfluss = 1;
  vxNetTeilstrecke* s0 = bore(n.section(MEDIUM_KALT, {n.pipe()}), 20, 0.020);
  vxNetTeilstrecke* s1 = bore(n.section(MEDIUM_KALT, {n.pipe(), a}), 15, 0.016);
  vxNetTeilstrecke* s2 = bore(n.section(MEDIUM_KALT, {n.pipe(), b}), 15, 0.016);
  n.path(1, {s0, s1});
  n.path(1, {s0, s2});
  TestPart notAConsumer(BT_ROHR);

  RecalculateDurchfluesse();
  const double normal[] = {s0->getDruckverlust().flow, s1->getDruckverlust().flow, s2->getDruckverlust().flow};

  const struct Case {
    const char* what;
    int32_t mode;
    std::vector<vxNetBauteil*> drawing;
    double s0, s1, s2;  // m/s, or Reynolds numbers
  } cases[] = {
      {"A alone, velocities", 1, {a, &notAConsumer}, 0.954930, 1.492078, 0.0},
      {"A and B, velocities", 1, {a, b}, 1.591549, 1.492078, 0.994718},
      {"A alone, Reynolds", 0, {a}, 14620.4, 18275.5, 0.0},
      {"A alone, Reynolds of the ejection test", 2, {a}, 14620.4, 18275.5, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GetModuleSettings()->networkState = 3;
    CalculateSpuelstroemung(c.mode, c.drawing);
    const double tolerance = c.mode == 1 ? 1e-5 : kNuTolerance;
    const double expected[] = {c.s0, c.s1, c.s2};
    const vxNetTeilstrecke* sections[] = {s0, s1, s2};
    for (int i = 0; i < 3; ++i) {
      const double got = sections[i]->getHygieneValue();
      if (expected[i] == 0.0)
        EXPECT_EQ(got, 0.0) << i;
      else
        EXPECT_NEAR(got, expected[i], tolerance * expected[i]) << i;
      // the usual distribution is back afterwards
      EXPECT_DOUBLE_EQ(sections[i]->getDruckverlust().flow, normal[i]) << i;
    }
    EXPECT_FALSE(a->einzelauswertung);
    EXPECT_FALSE(b->einzelauswertung);
    EXPECT_EQ(CurrentFlowDistributionMode(), 0);
    EXPECT_EQ(GetModuleSettings()->networkState, 1);
  }
  GetModuleSettings()->networkState = 0;  // a network not yet captured stays so
  CalculateSpuelstroemung(0, {a});
  EXPECT_EQ(GetModuleSettings()->networkState, 0);
}

TEST_F(FlushingFlowTest, NothingWithoutANetwork) {
  TwVerbraucher a(L"A");
  CalculateSpuelstroemung(0, {&a});
  EXPECT_FALSE(a.einzelauswertung);
}

// A divider whose ring section R (d 13 mm) carries the flushing consumer C's withdrawal; the pipe at
// its outlet carries consumer B's peak flow V. R turns turbulent at U = 0.030676 l/s.
TEST_F(FlushingFlowTest, RingTurbulenceAgainstThePeakFlowBehindTheDivider) {
  const struct Case {
    const char* what;
    double flushing;  // C's withdrawal I (l/s)
    double behind;    // B's flow, the peak flow V behind the divider (l/s)
    int ringSizing;
    int reports, kind, level;
    const wchar_t* part;  // of the text
  } cases[] = {
      {"turbulent at 8 % of the peak flow", 0.01, 0.4, 1, 1, 2, 11, L"bzw. 8 % des Spitzendurchflusses erreicht)."},
      {"turbulent at 88 % of the peak flow", 0.01, 0.035, 1, 1, 1, 11,
       L"eine Turbulenz ergibt sich ab einer nachgeschalteten Entnahme von"},
      {"not turbulent up to the peak flow", 0.01, 0.02, 1, 1, 0, 5, L"Entnahme von 0.03 l/s erreicht)."},
      {"turbulent at its own withdrawal already", 0.05, 0.4, 1, 0, 0, 0, L""},
      {"ring sizing off", 0.01, 0.4, 0, 0, 0, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemandNetwork n;
    GetModuleSettings()->sizeRingLines = c.ringSizing;
    TwVerbraucher* flushing = n.consumer(L"C", 50800, c.flushing, 0.0);
    TwVerbraucher* behind = n.consumer(L"B", 50800, c.behind, 0.0);
    behind->spitzendurchfluss = 1;
    TwVenturiDuese divider(L"D1");
    divider.setDefaults();
    for (int i = 0; i < 4; ++i) {
      auto* connection = new vxNetAnschluss;
      connection->flowDirection = i == 1 || i == 2 ? 1 : 0;  // inlet 0, outlet 1, ring A 3, ring B 2
      divider.addAnschluss(connection);
    }
    TestPart* ringPipe = n.pipe();
    TestPart* outletPipe = n.pipe();
    for (TestPart* p : {ringPipe, outletPipe}) p->at(0.0);
    vxNetTeilstrecke* ring = bore(n.section(MEDIUM_KALT, {ringPipe}), 10, 0.013);
    vxNetTeilstrecke* toFlushing = bore(n.section(MEDIUM_KALT, {n.pipe(), flushing}), 10, 0.013);
    vxNetTeilstrecke* out = bore(n.section(MEDIUM_KALT, {outletPipe, behind}), 20, 0.020);
    divider.setConnectedBauteil(3, ringPipe);
    ringPipe->setConnectedBauteil(0, &divider);
    divider.setConnectedBauteil(1, outletPipe);
    outletPipe->setConnectedBauteil(0, &divider);
    n.path(1, {ring, toFlushing});
    n.path(1, {out});
    auto* ringPath = new vxNetFliessweg;
    ringPath->appendTeilstrecke(ring);
    n.net->addRingFliessweg(ringPath);
    divider.addFlushingConsumer(flushing);
    const float entered = flushing->durchflussKalt;

    divider.checkRingTurbulence();
    int kind = -1, level = -1;
    CString text;
    ASSERT_EQ(reportsTitled(L"Ring wird nicht turbulent durchströmt", &kind, &level, &text), c.reports);
    if (c.reports) {
      EXPECT_EQ(kind, c.kind);
      EXPECT_EQ(level, c.level);
      EXPECT_GE(text.Find(c.part), 0) << static_cast<const wchar_t*>(text);
    }
    EXPECT_EQ(flushing->durchflussKalt, entered);
    EXPECT_FALSE(flushing->einzelauswertung);
    EXPECT_EQ(CurrentFlowDistributionMode(), 0);
  }
}

}  // namespace
