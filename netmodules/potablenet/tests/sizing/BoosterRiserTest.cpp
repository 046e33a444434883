// A hotel's cold riser of twelve storeys behind a booster set, the four lowest storeys behind
// pressure reducers (fixturegen --riser 12 3 --booster --reducers 4): the supply's 4 bar do not lift
// the water to the top storey, the booster's 30 m do; the most unfavourable flow path's available
// pressure, flows, losses and sizes, and the reducers' downstream pressures against a hand
// calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SizedDrawingFixture.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwDruckminderer.h"
#include "netmodel/TwPumpe.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/FlowBalances.h"

namespace {

class BoosterRiserTest : public SizedDrawingFixture {
 protected:
  std::string fixtureDrawing() const override { return "riser_hotel_booster.dxf"; }
};

double Colebrook(double re, double relativeRoughness) {
  double lambda = 0.02;
  for (int i = 0; i < 100; ++i) {
    const double x = -2.0 * std::log10(2.51 / (re * std::sqrt(lambda)) + relativeRoughness / 3.71);
    lambda = 1.0 / (x * x);
  }
  return lambda;
}

// Water at 10 °C: ρ = 1002.045 − 0.1029905·10 − 0.003698162·10² + 0.000003991053·10³ = 1000.649
// kg/m³, ν = 1 / (556272.7 + 19703.39·10 + 124.4091·10² − 0.3770952·10³) = 1.3066e-6 m²/s.
// Booster: 30 m · ρ · 9.81 = 294,491 Pa. The top storey's shower lies 36 m above the house
// connection (z 300 to 36300 mm): ρ · 9.81 · 36 = 353,389 Pa. Supply 4.0 bar, the shower's minimum
// flow pressure 1000 hPa: without the booster 400000 − 353389 − 100000 = −53,389 Pa (no pressure
// for the pipes); with it 400000 + 294491 − 353389 − 100000 = 241,102 Pa = 2411.0 hPa.
// Flows: wash basin 0.07, shower 0.15, WC 0.13 l/s a storey, 0.35 l/s; twelve storeys 4.20 l/s;
// hotel peak flow 0.70 · ΣQ^0.48 − 0.13 l/s (ΣQ ≥ 0.2 l/s, else ΣQ): 4.20 l/s → 1.264 l/s.
TEST_F(BoosterRiserTest, TopShowerByHand) {
  const double rho = 1002.045 - 0.1029905 * 10.0 - 0.003698162 * 100.0 + 0.000003991053 * 1000.0;
  const double nu = 1.0 / (556272.7 + 19703.39 * 10.0 + 124.4091 * 100.0 - 0.3770952 * 1000.0);
  const double raise = 30.0 * rho * 9.81;
  const double geodetic = rho * 9.81 * 36.0;
  EXPECT_NEAR(raise, 294491.0, 1.0);
  EXPECT_NEAR(geodetic, 353389.0, 1.0);
  const double available = 400000.0 + raise - geodetic - 100000.0;
  EXPECT_NEAR(available, 241102.0, 1.0);
  EXPECT_LT(400000.0 - geodetic - 100000.0, 0.0);

  ASSERT_EQ(net->getAnlagen().GetSize(), 1);
  vxNetAnlage* hotel = net->getAnlagen()[0];
  ASSERT_EQ(hotel->getPumpen().GetSize(), 1);
  TwPumpe* booster = hotel->getPumpen()[0];
  EXPECT_DOUBLE_EQ(booster->head, 30.0);
  EXPECT_NEAR(booster->getDruckverlust().pumpPressure, raise, 1.0);
  for (INT_PTR i = 0; i < net->getReports().GetSize(); ++i)
    EXPECT_NE(net->getReports().GetAt(i)->title, CString(L"Fehlender Druck zur Dimensionierung"));

  vxNetFliessweg* path = nullptr;
  for (INT_PTR p = 0; p < net->getFliesswege().GetSize() && !path; ++p) {
    vxNetFliessweg* candidate = net->getFliesswege()[p];
    const vxNetBauteil* end = candidate->getEndBauteil();
    if (end && end->getTypeCode() == BT_VERBRAUCHER && end->getDisplayName().Find(L"Dusche") >= 0 &&
        end->getAxisMidPoint().z > 36000.0)
      path = candidate;
  }
  ASSERT_NE(path, nullptr);
  CString list;
  CFliesswegBilanz r;
  GetFliesswegBilanz(list, path, r, -1);
  EXPECT_NEAR(r.geodaetischerDruck, geodetic, 2.0);
  EXPECT_NEAR(r.pumpe, raise, 1.0);
  EXPECT_NEAR(r.endDruck, 100000.0, 1.0);
  EXPECT_NEAR(r.getVerfuegbarNachVerlusten(), available, 3.0);

  // Per section: the sum of the design flows behind it and its peak flow; friction by Colebrook-White
  // for the section's bore and roughness, the zeta loss ζ·ρv²/2; what is left after all of them.
  const INT_PTR n = path->getTeilstreckenCount();
  ASSERT_EQ(n, 15);
  double losses = 0.0;
  int32_t riserDn = 1000;
  for (INT_PTR i = 0; i < n; ++i) {
    vxNetTeilstrecke* s = path->getTeilstreckeAt(i);
    const CDruckverlust& l = s->getDruckverlust();
    // Sections 0 and 1 (to the first storey) carry all twelve storeys, section i up to 12 the
    // 13 − i storeys above (12 the top storey's own line); then the top storey less the wash basin,
    // 0.28 l/s, and the shower's own 0.15 l/s.
    const double sum = i <= 1 ? 4.20 : i <= 12 ? 0.35 * static_cast<double>(13 - i) : i == 13 ? 0.28 : 0.15;
    const double peak = sum < 0.2 ? sum : std::min(0.70 * std::pow(sum, 0.48) - 0.13, sum);
    SCOPED_TRACE(testing::Message() << "section " << s->getNumber() << " DN " << s->getDimension().DN);
    EXPECT_NEAR(l.flow, peak * 1e-3, 1e-6);
    const double d = s->getDimension().innerDiameter;
    const double w = l.flow / (std::numbers::pi / 4.0 * d * d);
    // DIN 1988-300: at most 5 m/s in sections with little single resistance.
    EXPECT_LE(w, 5.0);
    const double lambda = Colebrook(w * d / nu, s->getDimension().roughness / d);
    const double friction = lambda / d * rho * w * w / 2.0 * s->getLength();
    EXPECT_NEAR(l.frictionLoss, friction, 0.02 * friction + 1.0);
    losses += friction + l.zeta * rho * w * w / 2.0;
    // The riser narrows upwards and is far from the DN 65 it took when no pressure was left.
    if (i >= 1 && i <= 12) {
      EXPECT_LE(s->getDimension().DN, riserDn);
      EXPECT_LE(s->getDimension().DN, 25);
      riserDn = s->getDimension().DN;
    }
  }
  const double rest = available - losses;
  // The sizing spends the pressure: what is left is positive and a small part of what was there.
  EXPECT_GE(rest, 0.0);
  EXPECT_LT(rest, 0.1 * available);
  EXPECT_NEAR(path->getDruckbilanz().getRestdruck(), rest, 0.02 * losses + 10.0);
}

// Each reducer takes the 3.5 bar of its attribute AUSGANGSDRUCK as its outlet pressure and the
// 800 mbar of its record (#DPP 800, 1988.tec no. 111) as its own loss instead of ζ 30. A flow path
// through one has two stages: to the reducer, which must arrive there with its 3.5 bar (the stage's
// end pressure), and behind it, starting from 3.5 bar: a storey's taps lie level with its reducer,
// so that stage has 3500 hPa less the tap's minimum flow pressure (WC 500, shower and basin 1000
// hPa) for its pipes. The fifth storey (15 m up) has no reducer: at rest 4000 + 2944.9 − ρ·9.81·15
// m / 100 = 4000 + 2944.9 − 1472.5 = 5472.4 hPa, over the 5000 hPa allowed by 472.4 hPa.
TEST_F(BoosterRiserTest, ReducersStartTheirStoreysFromTheirOutletPressure) {
  const double rho = 1002.045 - 0.1029905 * 10.0 - 0.003698162 * 100.0 + 0.000003991053 * 1000.0;
  const double raise = 30.0 * rho * 9.81;
  vxNetAnlage* hotel = net->getAnlagen()[0];
  ASSERT_EQ(hotel->getDruckminderer().GetSize(), 4);
  for (INT_PTR i = 0; i < hotel->getDruckminderer().GetSize(); ++i) {
    TwDruckminderer* reducer = hotel->getDruckminderer()[i];
    EXPECT_TRUE(reducer->hasOutletPressure());
    EXPECT_DOUBLE_EQ(reducer->getOutletPressure(), 350000.0);
    EXPECT_EQ(reducer->lossMode, 1);
    EXPECT_FLOAT_EQ(reducer->pressureLoss, 80000.0f);
    EXPECT_NEAR(reducer->getDruckverlust().apparatusLoss1, 80000.0f, 0.5f);
  }
  int staged = 0;
  for (INT_PTR p = 0; p < net->getFliesswege().GetSize(); ++p) {
    vxNetFliessweg* path = net->getFliesswege()[p];
    const vxNetBauteil* end = path->getEndBauteil();
    if (!end || end->getTypeCode() != BT_VERBRAUCHER || path->getTeilbilanzCount() < 1) continue;
    ++staged;
    const double z = end->getAxisMidPoint().z;  // mm, 300 + 3000 per storey
    SCOPED_TRACE(testing::Message() << "flow path " << path->getNumber() << " at z " << z);
    EXPECT_LT(z, 4 * 3000.0 + 1000.0);
    const double minFlow = end->getDisplayName().Find(L"WC") >= 0 ? 50000.0 : 100000.0;
    CString list;
    CFliesswegBilanz before, behind;
    GetFliesswegBilanz(list, path, before, 0);
    GetFliesswegBilanz(list, path, behind, 1);
    EXPECT_NEAR(before.verfuegbarerDruck, 400000.0, 1.0);
    EXPECT_NEAR(before.pumpe, raise, 1.0);
    EXPECT_NEAR(before.endDruck, 350000.0, 1.0);
    EXPECT_NEAR(before.geodaetischerDruck, rho * 9.81 * (z - 300.0) / 1000.0, 2.0);
    EXPECT_GE(before.druckminderer, 80000.0f - 1.0f);  // its own loss and what it takes away
    EXPECT_NEAR(behind.verfuegbarerDruck, 350000.0, 1.0);
    EXPECT_NEAR(behind.geodaetischerDruck, 0.0, 1.0);
    EXPECT_NEAR(behind.endDruck, minFlow, 1.0);
    EXPECT_NEAR(behind.getVerfuegbarNachVerlusten(), 350000.0 - minFlow, 2.0);
    EXPECT_EQ(behind.pumpe, 0.0f);
  }
  EXPECT_EQ(staged, 4 * 3);  // basin, shower and WC of each of the four storeys
  const double rest = 400000.0 + raise - rho * 9.81 * 15.0;
  EXPECT_NEAR(rest - 500000.0, 47240.0, 10.0);
  int overRest = 0;
  for (INT_PTR i = 0; i < net->getReports().GetSize(); ++i) {
    const auto* report = net->getReports().GetAt(i);
    if (report->text.Find(L"Maximaler Ruhedruck von 5000.0 hPa wurde um 472.4 hPa") >= 0 ||
        report->text.Find(L"Maximaler Ruhedruck von 5000.0 hPa wurde um 472.5 hPa") >= 0)
      ++overRest;
  }
  EXPECT_GE(overRest, 1);
}

}  // namespace
