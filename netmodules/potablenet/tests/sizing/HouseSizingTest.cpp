// The house of the fixtures sized end to end under DIN 1988-300 through the container's
// calculation: a repeated run gives the same sizes, a fixed section keeps its size, and one flow
// path's DN choice and pressure balance agree with a hand calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>

#include "SizedDrawingFixture.h"
#include "afx/ui/driver.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/InstallationSummary.h"
#include "potablenet/Standards.h"

namespace {

using HouseSizingTest = SizedDrawingFixture;

// Darcy friction factor by Colebrook-White, iterated from 0.02 (Re > 2320).
double Colebrook(double re, double relativeRoughness) {
  double lambda = 0.02;
  for (int i = 0; i < 100; ++i) {
    const double x = -2.0 * std::log10(2.51 / (re * std::sqrt(lambda)) + relativeRoughness / 3.71);
    lambda = 1.0 / (x * x);
  }
  return lambda;
}

// The cold flow path to the upper floor's WC: house connection, T1, T2, T3, riser, T4, WC. By hand,
// water at 10 °C: ν = 1 / (556272.7 + 19703.39·10 + 124.4091·10² − 0.3770952·10³)
// = 1.3066e-6 m²/s, ρ = 1002.045 − 0.1029905·10 − 0.003698162·10² + 0.000003991053·10³
// = 1000.649 kg/m³. Per section: v = Q / (π/4 · d²), Re = v·d/ν, λ by Colebrook-White with the
// pipe's roughness k, R = λ/d · ρv²/2, friction loss R·L. The WC's branch carries its own design
// flow 0.13 l/s: in the smallest copper size DN 10 (d 10 mm) v = 1.655 m/s, inside the limit of
// consumer pipes (5 m/s) — the sizing keeps the smallest size there. The remaining pressure is the
// supply pressure less the geodetic difference (worked out below from the drawing's heights), all
// losses and the WC's minimum flow pressure.
TEST_F(HouseSizingTest, FlowPathToTheUpperWcByHand) {
  const double nu = 1.0 / (556272.7 + 19703.39 * 10.0 + 124.4091 * 100.0 - 0.3770952 * 1000.0);
  const double rho = 1002.045 - 0.1029905 * 10.0 - 0.003698162 * 100.0 + 0.000003991053 * 1000.0;
  EXPECT_NEAR(nu, 1.3066e-6, 1e-9);
  EXPECT_NEAR(rho, 1000.649, 1e-3);

  vxNetFliessweg* path = nullptr;
  for (INT_PTR p = 0; p < net->getFliesswege().GetSize() && !path; ++p) {
    vxNetFliessweg* candidate = net->getFliesswege()[p];
    const vxNetBauteil* end = candidate->getEndBauteil();
    // The WC drawn at (5600, 1050) on the upper floor (z 3300).
    if (candidate->getMedium() == MEDIUM_KALT && end && end->getTypeCode() == BT_VERBRAUCHER &&
        end->getAxisMidPoint().z > 3000.0 && end->getAxisMidPoint().y < 2000.0)
      path = candidate;
  }
  ASSERT_NE(path, nullptr);
  const INT_PTR n = path->getTeilstreckenCount();
  vxNetTeilstrecke* branch = path->getTeilstreckeAt(n - 1);

  // DN choice of the WC's branch.
  const CDruckverlust& last = branch->getDruckverlust();
  EXPECT_NEAR(last.flow, 0.13e-3, 1e-7);
  int32_t smallest = 0;
  ASSERT_TRUE(branch->getMinTableDn(smallest));
  EXPECT_EQ(branch->getDimension().DN, smallest);
  EXPECT_EQ(branch->getDimension().DN, 10);
  const double d = branch->getDimension().innerDiameter;
  EXPECT_NEAR(d, 0.010, 1e-6);
  const double v = 0.13e-3 / (std::numbers::pi / 4.0 * d * d);  // 1.655 m/s
  EXPECT_NEAR(v, 1.655, 1e-3);
  EXPECT_NEAR(last.velocity, v, 1e-3);
  EXPECT_LE(v, 5.0);

  // The flows along the path, peak flows of DIN 1988-300 for a residential building (the sum below
  // 0.2 l/s, else 1.48 · S^0.19 − 0.94 l/s) from the taps' design flows of 1988.tec: sink 0.07 cold
  // + 0.07 hot, guest WC 0.13, upper WC 0.13, wash basin 0.07 + 0.07, shower 0.15 + 0.15 l/s, each
  // flow counted once. Section 1 carries all, 0.84 l/s; behind T1 the cold ones, 0.55 l/s; behind T2
  // (the sink's cold water off) 0.48 l/s; the riser behind T3 (the guest WC off) 0.35 l/s; the WC's
  // branch 0.13 l/s.
  ASSERT_EQ(n, 5);
  const double sums[] = {0.84, 0.55, 0.48, 0.35, 0.13};
  for (INT_PTR i = 0; i < n; ++i) {
    const double peak = sums[i] < 0.2 ? sums[i] : 1.48 * std::pow(sums[i], 0.19) - 0.94;  // l/s
    EXPECT_NEAR(path->getTeilstreckeAt(i)->getDruckverlust().flow, peak * 1e-3, 1e-8) << "section " << i;
  }

  // Friction of every section and the balance.
  double losses = 0.0, geodetic = 0.0;
  // The single resistances: each tee hands its zeta to the section it feeds, from the DIN 1988-300
  // reference row of its own (upstream) section's pipe family at DN 12: T1 (copper) to section 2
  // through its run, TD 0.9; T2 (composite) to section 3 through its run, TD 6.0; T3 (copper) to the
  // riser through its run, TD 0.9; T4 (copper) to the WC through its branch, TA 2.1 (the row's
  // smallest size, DN 12, serves the DN 10 branch). Section 1 follows no tee. Loss: zeta · ρw²/2.
  const double zetaByHand[] = {0.0, 0.9, 6.0, 0.9, 2.1};
  for (INT_PTR i = 0; i < n; ++i) {
    vxNetTeilstrecke* s = path->getTeilstreckeAt(i);
    const CDruckverlust& l = s->getDruckverlust();
    const double di = s->getDimension().innerDiameter;
    const double w = l.flow / (std::numbers::pi / 4.0 * di * di);
    const double re = w * di / nu;
    const double lambda = Colebrook(re, s->getDimension().roughness / di);
    const double friction = lambda / di * rho * w * w / 2.0 * s->getLength();
    SCOPED_TRACE(testing::Message() << "section " << s->getNumber() << " DN " << s->getDimension().DN << " Re " << re);
    EXPECT_NEAR(l.frictionLoss, friction, 0.02 * friction + 1.0);
    const double zetaLoss = zetaByHand[i] * rho * w * w / 2.0;
    EXPECT_NEAR(l.zeta, zetaByHand[i], 1e-4);
    EXPECT_NEAR(l.zetaLoss, zetaLoss, 0.01 * zetaLoss + 1.0);
    losses += friction + l.apparatusLoss1 + l.apparatusLoss2 + zetaLoss;
    geodetic += s->getGeodaetischerDruck();
  }
  // Heights along z (the house is a plan drawn in 3D): of the path only the cold riser rises, from
  // z 300 to z 3300 (T3 and T4, where the path enters and leaves their runs and branch, lie flat):
  // rho * g * 3.0 m = 1000.649 * 9.81 * 3.0 = 29449 Pa.
  const double geodeticByHand = rho * 9.81 * 3.0;
  EXPECT_NEAR(geodeticByHand, 29449.1, 0.5);
  EXPECT_NEAR(geodetic, geodeticByHand, 1.0);
  const CDruckbilanz& balance = path->getDruckbilanz();
  EXPECT_NEAR(balance.geodeticDifference, geodeticByHand, 1.0);
  // Supply 4.0 bar at the house connection (its "#PVS 4.0"), the WC's minimum flow pressure 500 hPa
  // ("#PMN 500"): remaining pressure = 400000 - 29449 - losses - 50000 Pa.
  EXPECT_NEAR(balance.supplyPressure, 400000.0, 1.0);
  EXPECT_NEAR(balance.minFlowPressure, 50000.0, 1.0);
  const double rest = 400000.0 - geodeticByHand - losses - 50000.0;
  EXPECT_NEAR(balance.getRestdruck(), rest, 0.01 * losses + 1.0);
  EXPECT_GT(rest, 0.0);
}

// A second run on the same installation gives the same sizes.
TEST_F(HouseSizingTest, RepeatedRunGivesTheSameSizes) {
  const std::map<int, int32_t> first = sizes();
  ASSERT_FALSE(first.empty());
  recalculate();
  EXPECT_EQ(sizes(), first);
}

// A section the user fixed to DN 20 keeps that size through new runs.
TEST_F(HouseSizingTest, FixedSectionStays) {
  vxNetTeilstrecke* fixed = nullptr;
  for (INT_PTR i = 0; i < net->getTeilstrecken().GetSize() && !fixed; ++i) {
    vxNetTeilstrecke* s = net->getTeilstrecken()[i];
    if (s->findBauteilByType(BT_ROHR) && s->getDimension().DN > 0 && s->getDimension().DN < 20 &&
        s->isDimensionAvailable(20))
      fixed = s;
  }
  ASSERT_NE(fixed, nullptr);
  {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    ASSERT_TRUE(fixed->setDimension(20, true));
  }
  recalculate();
  EXPECT_EQ(fixed->getDimension().DN, 20);
  recalculate();
  EXPECT_EQ(fixed->getDimension().DN, 20);
}

}  // namespace
