// The friction factor at the edges of the two drainage rules: pressure lines are laminar up to and
// with Re 2320, siphonic pipes only below it; a Colebrook equation without a root (a relative
// roughness above 3.71) gives no factor, and the pressure line says so in a report.
#include <gtest/gtest.h>

#include "DrainHostFixture.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/SiphonicHydraulics.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// A pressure line's section of di 20 mm at 0.125 m/s: Re = 0.125 · 0.020 / ν.
vxNetTeilstrecke* PressureLine(vxNetContainer& net) {
  vxNetTeilstrecke* s = net.createTeilstrecke();
  s->getTsDaten().innerDiameter = 20.0f;
  s->getTsDaten().velocity = 0.125f;
  s->getTsDaten().qCombined = 1.0f;
  return s;
}

int CountTitled(vxReportUtil& reports, const wchar_t* title) {
  int n = 0;
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) n += reports[i]->title.Find(title) >= 0 ? 1 : 0;
  return n;
}

}  // namespace

// Re exactly 2320 (ν = 0.0025 / 2320 m²/s; 0.116 m/s in 20 mm at ν 1e-6), k 0.1 mm on 20 mm:
// the pressure line takes 64 / 2320 = 0.0275862; the siphonic pipe the root of
// 1/√λ = −2 log10(2.51 / (2320 √λ) + 0.005 / 3.71), by bisection apart from the module 0.0510838.
// Just below the limit both are laminar: Re 2318 (0.1159 m/s) gives 64 / 2318 = 0.0276100.
TEST(DrainFrictionEdges, LaminarLimitOfPressureLinesAndSiphonicPipes) {
  AwConfigScope settings;
  vxNetContainer net;
  vxNetTeilstrecke* line = PressureLine(net);
  EXPECT_NEAR(line->getFrictionFactor(1000.0, 0.0025 / 2320.0, 0.1), 0.0275862, 1e-7);
  EXPECT_NEAR(AwFrictionFactor(0.116, 0.02, 1e-6, 0.1, 1.0, 1000.0), 0.0510838, 2e-7);
  EXPECT_NEAR(AwFrictionFactor(0.1159, 0.02, 1e-6, 0.1, 1.0, 1000.0), 0.0276100, 1e-7);
  EXPECT_EQ(net.getReports()->GetSize(), 0);
}

// k 80 mm on 20 mm (k/d 4 > 3.71) at Re 3000: −2 log10(4 / 3.71) < 0, the equation has no positive
// 1/√λ. The pressure line answers 0 with an error report; the siphonic pipe answers 0.
TEST(DrainFrictionEdges, NoRootGivesNoFactor) {
  AwConfigScope settings;
  vxNetContainer net;
  vxNetTeilstrecke* line = PressureLine(net);
  EXPECT_EQ(line->getFrictionFactor(1000.0, 0.0025 / 3000.0, 80.0), 0.0);
  EXPECT_EQ(CountTitled(*net.getReports(), L"Reibungsbeiwert nicht bestimmt"), 1);
  EXPECT_EQ(net.getReports()->countErrors(), 1);
  EXPECT_EQ(AwFrictionFactor(0.15, 0.02, 1e-6, 80.0, 1.0, 1000.0), 0.0);
}
