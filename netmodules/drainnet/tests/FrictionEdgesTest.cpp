// The friction factor at the edges of the two drainage rules: pressure lines are laminar up to and
// with Re 2320, siphonic pipes only below it; a Colebrook equation without a root (a relative
// roughness above 3.71) gives no factor, and the pressure line says so in a report.
#include <gtest/gtest.h>

#include <limits>

#include "DrainHostFixture.h"
#include "drainnet/DrainageDriver.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/SiphonicHydraulics.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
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
  // Re = 0.125 · 0.02 / (0.0025 / 3000) = 3000, k/d = 80 / 20 = 4; no positive 1/√λ already at the
  // rough-pipe start −2 log10(4 / 3.71): no step taken.
  EXPECT_NE((*net.getReports())[0]->text.Find(L"Der Reibungsbeiwert (Re = 3000, k/d = 4) ist nicht bestimmt: "
                                              L"nicht endlich nach 0 Schritten; weiter mit λ = 0."),
            -1)
      << (*net.getReports())[0]->text.str().GetString();
  AwFriction friction;
  EXPECT_EQ(AwFrictionFactor(0.15, 0.02, 1e-6, 80.0, 1.0, 1000.0, &friction), 0.0);
  EXPECT_EQ(friction.end, pipeflow::FrictionEnd::NotFinite);
  EXPECT_NEAR(friction.re, 3000.0, 1e-9);
  EXPECT_NEAR(friction.relativeRoughness, 4.0, 1e-12);
}

// A siphonic section whose friction factor is not determined gets the same error with its values,
// not a silent λ 0: full bore, di 70.4 mm, 6 l/s, ν 1.31e-6 (Re = 0.024 / (π · 0.0704 · 1.31e-6)
// = 82,836). A roughness of 300 mm (k/d 4.26136) gives no positive 1/√λ at the first step from
// 1/√0.02; a roughness not a number reaches no law; the settings' 0.1 mm reports nothing.
TEST(DrainFrictionEdges, SiphonicSectionReportsAFactorNotDetermined) {
  const struct {
    double roughness;
    const wchar_t* text;
  } cases[] = {
      {300.0,
       L"Der Reibungsbeiwert (Re = 82836, k/d = 4.26136) ist nicht bestimmt: nicht endlich nach 1 Schritten; "
       L"weiter mit λ = 0."},
      {std::numeric_limits<double>::quiet_NaN(),
       L"ist nicht bestimmt: nicht endlich nach 0 Schritten; weiter mit λ = 0."},
      {0.1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roughness);
    AwConfigScope settings;
    settings.config.siphonic.roughness = c.roughness;
    vxNetContainer net;
    auto* installation = new vxNetAnlage;
    net.addAnlage(installation);
    vxNetTeilstrecke* s = net.createTeilstrecke();
    vxNetFliessweg* path = net.createFliessweg();
    path->addTeilstrecke(s);
    installation->addFliessweg(path);
    s->getTsDaten().innerDiameter = 70.4f;
    s->getTsDaten().calcFlow = 6.0f;
    s->getTsDaten().qCombined = 6.0f;
    s->calculateSiphonic();
    const double gradient = s->getFrictionGradient();
    // The error leaves the installation unsized (the runner's exit status 3).
    EXPECT_EQ(IsAnlageDimensioned(installation), c.text == nullptr);
    ResetAnlageResults(installation);  // the module's list of unsized installations as it was
    if (!c.text) {
      EXPECT_EQ(net.getReports()->GetSize(), 0);
      EXPECT_GT(gradient, 0.0);
      continue;
    }
    EXPECT_EQ(gradient, 0.0);
    ASSERT_EQ(net.getReports()->countErrors(), 1);
    EXPECT_NE((*net.getReports())[0]->title.Find(L"Reibungsbeiwert nicht bestimmt"), -1)
        << (*net.getReports())[0]->title.str().GetString();
    EXPECT_EQ((*net.getReports())[0]->section, s);
    EXPECT_NE((*net.getReports())[0]->text.Find(c.text), -1) << (*net.getReports())[0]->text.str().GetString();
  }
}
