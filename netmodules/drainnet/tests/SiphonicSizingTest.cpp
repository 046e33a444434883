// Siphonic sizing and balance of small hand-built roofs, against values worked by hand
// (Darcy-Weisbach with Colebrook-White 2.51 / 3.71, g 9.81).
#include <unistd.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include <corebase/DataTree.h>

#include "DrainHostFixture.h"
#include "SiphonicRoof.h"
#include "SizingNetwork.h"
#include "drainnet/AwAblaufEx.h"
#include "drainnet/AwSiphonicPrints.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/SiphonicChecks.h"
#include "drainnet/SiphonicSizing.h"
#include "drainnet/TypeCodes.h"

namespace {

// The method-2 water of the tests: rho 1000, nu 1.14e-6 m²/s, k 0.15 mm.
struct Bs8490Scope {
  AwConfigScope settings;
  Bs8490Scope(int method = 2, double density = 1000.0) {
    settings.config.drawingType = 0;
    settings.config.siphonic.method = method;
    settings.config.siphonic.density = density;
    settings.config.siphonic.viscosity = 1.14e-6;
    settings.config.siphonic.roughness = 0.15;
    settings.config.siphonic.minVelocity = 0.7;
  }
};

// Independent full-bore loss of a section: Colebrook iterated from λ 0.02 to its fixed point.
double HandLoss(double flowLs, double diMm, double length, double zeta, double rho = 1000.0) {
  const double d = diMm / 1000.0;
  const double v = flowLs / 1000.0 / (std::numbers::pi / 4.0 * d * d);
  const double re = v * d / 1.14e-6;
  double lambda = 0.02;
  for (int i = 0; i < 100; ++i)
    lambda = std::pow(-2.0 * std::log10(2.51 / (re * std::sqrt(lambda)) + 0.00015 / d / 3.71), -2.0);
  const double dynamic = rho * v * v / 2.0;
  return lambda / d * dynamic * length + zeta * dynamic;
}

// Sections of the roofs: DN 40 (di 40.0), 50 (44.0), 70 (66.0) offered.
struct Roof {
  CurrentReportsScope reports;
  vxNetContainer container;
  DimTabClass table;
  std::vector<std::unique_ptr<vxNetBauteil>> parts;
  vxNetAnlage* installation = nullptr;

  Roof() {
    for (const auto& [dn, di] : {std::pair{40, 40.0}, std::pair{50, 44.0}, std::pair{70, 66.0}}) {
      auto* e = new SDim;
      e->DN = dn;
      e->di = di;
      e->flags = 4;
      table.Add(e);
    }
    installation = new C3806Anlage;
    container.addAnlage(installation);
  }
  vxNetTeilstrecke* pipe(double length, float extraZeta, int fixedDn = 0, double fixedDi = 0.0) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    parts.push_back(std::make_unique<SizedPipe>(table, length));
    s->addBauteil(parts.back().get());
    s->setDimTab(&table);
    s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
    s->setExtraZeta(extraZeta);
    if (fixedDn > 0) {
      s->getTsDaten().setDimension(static_cast<int16_t>(fixedDn), static_cast<float>(fixedDi));
      EXPECT_TRUE(s->setFixedNennweite(static_cast<int16_t>(fixedDn), false));
    }
    s->updateSums();
    return s;
  }
  void addTransition(vxNetTeilstrecke* s, double zeta) {
    parts.push_back(std::make_unique<SiphonicTransition>(zeta));
    s->addBauteil(parts.back().get());
  }
  // The drain's own section, DN 40 (di 40.0 mm) from its connection.
  std::pair<vxNetTeilstrecke*, SiphonicTestDrain*> drain(double heightM, double flow) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    auto d = std::make_unique<SiphonicTestDrain>(heightM * 1000.0, flow);
    SiphonicTestDrain* raw = d.get();
    parts.push_back(std::move(d));
    s->addBauteil(raw);
    s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
    s->getTsDaten().setDimension(40, 40.0f);
    return {s, raw};
  }
  vxNetFliessweg* path(std::initializer_list<vxNetTeilstrecke*> sections, SiphonicTestDrain* start) {
    vxNetFliessweg* f = container.createFliessweg();
    for (vxNetTeilstrecke* s : sections) f->addTeilstrecke(s);
    f->setStartBauteil(start);
    f->updateSums();
    installation->addFliessweg(f);
    return f;
  }
  int reportsTitled(const wchar_t* title, CString* text = nullptr) {
    int n = 0;
    for (INT_PTR i = 0; i < reports.reports.GetSize(); ++i)
      if (reports.reports[i]->title.Find(title) >= 0) {
        ++n;
        if (text) *text = reports.reports[i]->text;
      }
    return n;
  }
};

// The worked roof: one drain of 4.0 l/s at 6.0 m, 1.5 m connection pipe (ζ 0.5 of the drain),
// 90° elbow (0.8) and 6.0 m downpipe, 90° elbow (0.8), 3.0 m collector and the transition to
// partial filling (1.5): A = 1000 · 9.81 · 6.0 = 58,860 Pa, L = 10.5 m, Σζ = 3.6.
struct WorkedRoof : Roof {
  vxNetTeilstrecke *collector, *downpipe, *connection;
  vxNetFliessweg* flowPath;
  explicit WorkedRoof(bool fixedDn50) {
    const int dn = fixedDn50 ? 50 : 0;
    collector = pipe(3.0, 0.8f, dn, 44.0);
    addTransition(collector, 1.5);
    downpipe = pipe(6.0, 0.8f, dn, 44.0);
    connection = pipe(1.5, 0.5f, dn, 44.0);
    auto [own, drainComponent] = drain(6.0, 4.0);
    flowPath = path({collector, downpipe, connection, own}, drainComponent);
    AccumulateSiphonicFlows(installation, true);
  }
};

}  // namespace

// DN 50 fixed (di 44.0): v = 0.004 / (π/4 · 0.044²) = 2.6307 m/s, Re 101,534, λ 0.02830,
// ρv²/2 = 3460.2 Pa, R = λ/d · ρv²/2 = 2225.4 Pa/m; friction 10.5 · R = 23,366 Pa, local
// 3.6 · 3460.2 = 12,457 Pa, total 35,823 Pa; residual 23,037 Pa = 39 % and 2.35 m of head.
// Free: target R = 58,860 / (1.2 · 10.5) = 4671.4 Pa/m; DN 40 (di 40.0): v 3.1831 m/s, λ 0.02888,
// R 3658.3 Pa/m ≤ 4671.4, so DN 40 throughout: 38,412 + 18,238 = 56,650 Pa, residual 2210 Pa
// (3.8 %, 0.23 m), no report.
TEST(DrainSiphonicSizing, WorkedRoofFixedAndFree) {
  Bs8490Scope water;
  {
    WorkedRoof roof(true);
    EXPECT_FALSE(DimensioniereNachRWert(roof.installation));
    EXPECT_NEAR(roof.downpipe->getVelocity(), 2.6307, 0.0005);
    EXPECT_NEAR(roof.downpipe->getFrictionGradient(), 2225.4, 2225.4 * 0.005);
    EXPECT_NEAR(roof.flowPath->getAvailablePressure(), 58860.0, 0.5);
    EXPECT_NEAR(roof.flowPath->getWerte().frictionLoss, 23366.0, 23366.0 * 0.005);
    EXPECT_NEAR(roof.flowPath->getWerte().localLoss, 12457.0, 12457.0 * 0.005);
    EXPECT_NEAR(roof.flowPath->getTotalLoss(), 35823.0, 35823.0 * 0.005);
    EXPECT_NEAR(roof.flowPath->getAvailablePressure() - roof.flowPath->getTotalLoss(), 23037.0, 180.0);
    CString text;
    EXPECT_EQ(roof.reportsTitled(L"Überschreitung des zulässigen Restdrucks", &text), 1);
    EXPECT_NE(text.Find(L"von 1.00 m (2.35 m)"), -1) << std::wstring(text.GetString());
    EXPECT_NE(text.Find(L"festgesetzten Nennweiten"), -1);
  }
  {
    WorkedRoof roof(false);
    EXPECT_NEAR(GetAvailableGradient(roof.flowPath), 4671.4, 0.5);
    EXPECT_TRUE(DimensioniereNachRWert(roof.installation));
    for (vxNetTeilstrecke* s : {roof.collector, roof.downpipe, roof.connection}) {
      EXPECT_EQ(s->getNennweite(), 40);
      EXPECT_NEAR(s->getVelocity(), 3.1831, 0.0005);
      EXPECT_NEAR(s->getFrictionGradient(), 3658.3, 3658.3 * 0.005);
    }
    EXPECT_NEAR(roof.flowPath->getTotalLoss(), 56650.0, 56650.0 * 0.005);
    EXPECT_NEAR(roof.flowPath->getAvailablePressure() - roof.flowPath->getTotalLoss(), 2210.0, 290.0);
    EXPECT_EQ(roof.reportsTitled(L"Überschreitung des zulässigen Restdrucks"), 0);
  }
}

// v = Q / A whatever the density: 4 l/s in di 44 mm is 2.6307 m/s at 998.2 kg/m³ too, and the
// dynamic pressure 998.2 · 2.6307² / 2 = 3454.0 Pa; a density of 0 or NaN in the drawing counts as
// the default 1000 (3460.2 Pa), never NaN.
TEST(DrainSiphonicSizing, VelocityIsFlowOverAreaAtAnyDensity) {
  for (const auto& [density, dynamic] :
       {std::pair{998.2, 3454.0}, std::pair{0.0, 3460.2}, std::pair{std::nan(""), 3460.2}}) {
    Bs8490Scope water(2, density);
    Roof roof;
    vxNetTeilstrecke* s = roof.pipe(1.0, 0.0f, 50, 44.0);
    s->getTsDaten().calcFlow = s->getTsDaten().qCombined = 4.0f;
    s->calculateSiphonic();
    EXPECT_NEAR(s->getVelocity(), 2.6307, 0.0005) << density;
    EXPECT_NEAR(s->getDynamicPressure(), dynamic, 1.0) << density;
  }
}

// Residual limits: methods 0/1 whole mbar above 100 (10,040 Pa = 100.4 mbar passes, 10,060 Pa =
// 100.6 mbar fails as "101 mbar"); method 2 at 12 m (A 117,720 Pa) by head rounded to cm above
// 1 m (9849 Pa = 1.004 m passes at 8 %, 9869 Pa = 1.006 m fails as "1.01 m"), and by share above
// 10 % (6 m, residual 6474 Pa = 0.66 m of head but 11 %).
TEST(DrainSiphonicSizing, ResidualPressureLimits) {
  struct Case {
    int method;
    double height, residual;
    const wchar_t* reported;  // null: none
  };
  for (const Case& c : {Case{0, 12.0, 10040.0, nullptr}, Case{0, 12.0, 10060.0, L"von 100 mbar (101 mbar)"},
                        Case{1, 12.0, 10060.0, L"von 100 mbar (101 mbar)"}, Case{2, 12.0, 9849.2, nullptr},
                        Case{2, 12.0, 9868.9, L"von 1.00 m (1.01 m)"}, Case{2, 6.0, 6474.6, L"von 10 % (11 %)"}}) {
    SCOPED_TRACE(c.residual);
    Bs8490Scope water(c.method);
    Roof roof;
    // One section of pure local loss: ζ · ρv²/2 with v = 4 l/s in di 44 mm.
    const double available = 1000.0 * 9.81 * c.height;
    const double v = 0.004 / (std::numbers::pi / 4.0 * 0.044 * 0.044);
    vxNetTeilstrecke* s = roof.pipe(0.0, static_cast<float>((available - c.residual) / (500.0 * v * v)), 50, 44.0);
    roof.addTransition(s, 0.0);
    auto [own, drain] = roof.drain(c.height, 4.0);
    vxNetFliessweg* path = roof.path({s, own}, drain);
    AccumulateSiphonicFlows(roof.installation, true);
    path->calculateSiphonicBalance();
    ASSERT_NEAR(path->getAvailablePressure() - path->getTotalLoss(), c.residual, 0.5);
    CString text;
    EXPECT_EQ(CheckResidualPressure(roof.installation, path, nullptr, false), c.reported == nullptr);
    EXPECT_EQ(roof.reportsTitled(L"Überschreitung des zulässigen Restdrucks", &text), c.reported ? 1 : 0);
    if (c.reported) {
      EXPECT_NE(text.Find(c.reported), -1) << std::wstring(text.GetString());
    }
  }
  Bs8490Scope water(2);
  EXPECT_DOUBLE_EQ(GetAllowedResidualPressure(nullptr), 0.0);
}

// Two drains on one collector (DN 70, di 66: 3.0 m with the transition 1.5 and an elbow 0.8;
// 6.0 m downpipe with an elbow 0.8), each with its DN 50 connection pipe (di 44, ζ 0.5): drain A
// at 6.0 m with 1.5 m, drain B at 5.0 m with 4.0 m, both 4.0 l/s designed. After the balance the
// norm is at most 1 Pa, and the losses worked apart at the drains' balanced flows match each
// path's ρ·g·H within 1 Pa.
TEST(DrainSiphonicBalance, TwoDrainsOfUnequalHeights) {
  Bs8490Scope water;
  Roof roof;
  vxNetTeilstrecke* collector = roof.pipe(3.0, 0.8f, 70, 66.0);
  roof.addTransition(collector, 1.5);
  vxNetTeilstrecke* downpipe = roof.pipe(6.0, 0.8f, 70, 66.0);
  vxNetTeilstrecke* connectionA = roof.pipe(1.5, 0.5f, 50, 44.0);
  vxNetTeilstrecke* connectionB = roof.pipe(4.0, 0.5f, 50, 44.0);
  auto [ownA, drainA] = roof.drain(6.0, 4.0);
  auto [ownB, drainB] = roof.drain(5.0, 4.0);
  roof.path({collector, downpipe, connectionA, ownA}, drainA);
  roof.path({collector, downpipe, connectionB, ownB}, drainB);
  AccumulateSiphonicFlows(roof.installation, true);
  const AbgleichErgebnis result = HydraulischerAbgleich(roof.installation);
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.end, AbgleichEnde::Converged);
  EXPECT_LE(result.norm, 1.0);
  EXPECT_LE(GetBalanceDeviation(roof.installation), 1.0);
  const double qa = drainA->getBalancedFlow();
  const double qb = drainB->getBalancedFlow();
  EXPECT_GT(qa, qb);
  const double shared = HandLoss(qa + qb, 66.0, 3.0, 2.3) + HandLoss(qa + qb, 66.0, 6.0, 0.8);
  EXPECT_NEAR(shared + HandLoss(qa, 44.0, 1.5, 0.5), 1000.0 * 9.81 * 6.0, 1.0) << qa << " " << qb;
  EXPECT_NEAR(shared + HandLoss(qb, 44.0, 4.0, 0.5), 1000.0 * 9.81 * 5.0, 1.0) << qa << " " << qb;
  EXPECT_EQ(roof.reportsTitled(L"Hydraulisches Gleichgewicht nicht erreicht"), 0);
}

// Already balanced: one step. A flow path without loss per flow (no flow) keeps its drain flow;
// with nothing that moves, the norm stalls above 10 Pa: ten halvings, one report.
TEST(DrainSiphonicBalance, BalancedStalledAndWithoutFlow) {
  Bs8490Scope water;
  {
    // The worked DN 40 roof with its drain at the height its losses use: 56,650 Pa / 9810.
    Roof roof;
    vxNetTeilstrecke* collector = roof.pipe(3.0, 0.8f, 40, 40.0);
    roof.addTransition(collector, 1.5);
    vxNetTeilstrecke* downpipe = roof.pipe(6.0, 0.8f, 40, 40.0);
    vxNetTeilstrecke* connection = roof.pipe(1.5, 0.5f, 40, 40.0);
    const double height = HandLoss(4.0, 40.0, 10.5, 3.6) / 9810.0;
    auto [own, drain] = roof.drain(height, 4.0);
    roof.path({collector, downpipe, connection, own}, drain);
    AccumulateSiphonicFlows(roof.installation, true);
    const AbgleichErgebnis result = HydraulischerAbgleich(roof.installation);
    EXPECT_EQ(result.steps, 1);
    EXPECT_EQ(result.end, AbgleichEnde::Converged);
    EXPECT_NEAR(drain->getBalancedFlow(), 4.0, 1e-3);
  }
  {
    Roof roof;
    vxNetTeilstrecke* collector = roof.pipe(3.0, 0.8f, 40, 40.0);
    roof.addTransition(collector, 1.5);
    auto [own, drain] = roof.drain(6.0, 0.0);
    roof.path({collector, own}, drain);
    AccumulateSiphonicFlows(roof.installation, true);
    const AbgleichErgebnis result = HydraulischerAbgleich(roof.installation);
    EXPECT_EQ(drain->getBalancedFlow(), 0.0);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.end, AbgleichEnde::Stalled);
    EXPECT_EQ(result.steps, 11);  // the first step, then one per halving down to 1/1024
    EXPECT_NEAR(result.norm, 58860.0, 0.5);
    EXPECT_EQ(roof.reportsTitled(L"Hydraulisches Gleichgewicht nicht erreicht"), 1);
  }
}

// The downpipe test: a fall of at least max(DRUCKROHR_FALLLEITUNGSHOEHE, 0.5 m) at 60° or steeper.
// With 0.3 m set the least fall is 0.5 m: 3 m at 59° fails, at 61° passes; 0.4 m at 90° fails.
TEST(DrainSiphonicTypes, DownpipeTestAndSinglePathFromTheThirdSection) {
  Bs8490Scope water;
  water.settings.config.siphonic.downpipeLength = 0.3;
  struct Case {
    double degrees, fall;
    bool downpipe;
  };
  for (const Case& c : {Case{59.0, 3.0, false}, Case{61.0, 3.0, true}, Case{90.0, 0.4, false}, Case{90.0, 0.5, true}}) {
    Roof roof;
    const double length = c.fall / std::sin(c.degrees * std::numbers::pi / 180.0);
    roof.parts.push_back(std::make_unique<SizedPipe>(roof.table, length, -c.fall));
    vxNetTeilstrecke* s = roof.container.createTeilstrecke();
    s->addBauteil(roof.parts.back().get());
    s->updateSums();
    EXPECT_EQ(IsSiphonicDownpipe(s, 0.5), c.downpipe) << c.degrees << " " << c.fall;
  }
  // One flow path: drain, a vertical 3 m connection (second: stays 1), a vertical 6 m downpipe
  // (third: 3), the collector with the transition (after the downpipe: 4).
  Roof roof;
  const auto vertical = [&roof](double fall) {
    roof.parts.push_back(std::make_unique<SizedPipe>(roof.table, fall, -fall));
    vxNetTeilstrecke* s = roof.container.createTeilstrecke();
    s->addBauteil(roof.parts.back().get());
    s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
    s->updateSums();
    return s;
  };
  vxNetTeilstrecke* collector = roof.pipe(3.0, 0.0f);
  roof.addTransition(collector, 1.5);
  vxNetTeilstrecke* downpipe = vertical(6.0);
  vxNetTeilstrecke* connection = vertical(3.0);
  auto [own, drain] = roof.drain(9.0, 4.0);
  roof.path({collector, downpipe, connection, own}, drain);
  SetzeDruckLeitungstypen(roof.installation);
  EXPECT_EQ(own->getLeitungstyp(), 1);
  EXPECT_EQ(connection->getLeitungstyp(), 1);
  EXPECT_EQ(downpipe->getLeitungstyp(), 3);
  EXPECT_EQ(collector->getLeitungstyp(), 4);
}

// After sizing (least velocity 0.7 m/s, relief at most 2.5 m/s): 0.64 m/s rounds to 0.6 and is
// reported, 0.66 m/s to 0.7 is not; DN 40 of di 31.6 mm rounds to 32 and passes, 31.4 mm does
// not; a relief section no larger than the pressure pipe entering it fails the check.
TEST(DrainSiphonicChecks, VelocitiesAndSizesAfterSizing) {
  struct Case {
    float velocity, diameter;
    int reliefDn;
    int slow, small, tooNarrow;
  };
  for (const Case& c :
       {Case{0.64f, 40.0f, 50, 1, 0, 0}, Case{0.66f, 40.0f, 50, 0, 0, 0}, Case{0.8f, 31.6f, 50, 0, 0, 0},
        Case{0.8f, 31.4f, 50, 0, 1, 0}, Case{0.8f, 40.0f, 40, 0, 0, 1}}) {
    SCOPED_TRACE(c.velocity);
    Bs8490Scope water;
    water.settings.config.siphonic.maxReliefVelocity = 2.5;
    Roof roof;
    vxNetTeilstrecke* relief = roof.pipe(2.0, 0.0f);
    relief->setEntspannungsstrecke(true);
    relief->getTsDaten().setDimension(static_cast<int16_t>(c.reliefDn), 66.0f);
    relief->getTsDaten().velocity = 1.0f;
    vxNetTeilstrecke* collector = roof.pipe(3.0, 0.0f);
    roof.parts.push_back(std::make_unique<SiphonicTransition>(1.0));
    roof.parts.back()->setSubType(AW_APP_ENTSPANNUNG);
    collector->addBauteil(roof.parts.back().get());
    collector->getTsDaten().setDimension(40, c.diameter);
    collector->getTsDaten().velocity = c.velocity;
    auto [own, drain] = roof.drain(6.0, 4.0);
    own->getTsDaten().velocity = 3.0f;
    roof.path({relief, collector, own}, drain);
    EXPECT_EQ(PruefeGeschwindigkeiten(roof.installation), c.tooNarrow == 0);
    EXPECT_EQ(roof.reportsTitled(L"Unterschreitung der Mindestgeschwindigkeit"), c.slow);
    EXPECT_EQ(roof.reportsTitled(L"Unterschreitung der Mindestdimension"), c.small);
    EXPECT_EQ(roof.reportsTitled(L"Zu geringe Nennweite"), c.tooNarrow);
  }
}

// The flow balance: 0.96 of 1.00 l/s is 96 % (a note, the run goes on), 0.94 is 94 % (an error);
// the fill time: 60 s exactly passes, 61 s is warned.
TEST(DrainSiphonicChecks, FlowBalanceAndFillTime) {
  Bs8490Scope water;
  struct Case {
    double delivered;
    bool ok;
    const wchar_t* text;
  };
  for (const Case& c : {Case{0.96, true, L"zwischen 95%...100%"}, Case{0.94, false, L"Abhilfe: Vergrößern"},
                        Case{1.0, true, nullptr}}) {
    Roof roof;
    vxNetTeilstrecke* collector = roof.pipe(3.0, 0.0f);
    auto [own, drain] = roof.drain(6.0, 1.0);
    roof.path({collector, own}, drain);
    drain->setBalancedFlow(c.delivered);
    EXPECT_EQ(Leistungsanteil(c.delivered, 1.0), static_cast<int>(std::lround(c.delivered * 100)));
    EXPECT_EQ(PruefeLeistungsbilanz(roof.installation), c.ok) << c.delivered;
    CString text;
    EXPECT_EQ(roof.reportsTitled(L"Fehlerhafte Druckentwässerungskonstruktion", &text), c.text ? 1 : 0);
    if (c.text) {
      EXPECT_NE(text.Find(c.text), -1) << std::wstring(text.GetString());
    }
  }
  EXPECT_EQ(Leistungsanteil(1.0, 0.0), 0);
  for (const double seconds : {60.0, 61.0}) {
    Roof roof;
    AnlaufzeitErgebnis values;
    values.seconds = seconds;
    EXPECT_EQ(PruefeAnlaufzeit(roof.installation, values), seconds <= 60.0);
    EXPECT_EQ(roof.reportsTitled(L"Überschreitung der Anlaufzeit von 60 Sekunden"), seconds <= 60.0 ? 0 : 1);
  }
  // The line volume of the DN 40 worked roof without its connection pipe: π/4 · 0.040² · 9.0 m
  // = 11.31 l.
  WorkedRoof roof(false);
  ASSERT_TRUE(DimensioniereNachRWert(roof.installation));
  roof.connection->setLeitungstyp(1);
  EXPECT_NEAR(BerechneAnlaufzeit(roof.installation).volume, 11.310, 0.005);
}

extern "C" int AwSiphonicListingForBatch(const wchar_t* folder);

// The listing of the free worked roof, written as UTF-16 and read back by Python: DN 40, v 3.183,
// R about 3658 Pa/m, the drain's 4.000 l/s, A 58,860 Pa.
TEST(DrainSiphonicListing, WorkedRoofReadByAnIndependentReader) {
  Bs8490Scope water;
  WorkedRoof roof(false);
  ASSERT_TRUE(DimensioniereNachRWert(roof.installation));
  const std::string folder = ::testing::TempDir() + "siphonic_listing_" + std::to_string(::getpid());
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  ASSERT_EQ(AwSiphonicListingForBatch(CString(folder.c_str()).GetString()), 1);
  const std::string out = folder + "/decoded.txt";
  const std::string command =
      "/usr/bin/python3 -c \"import sys; t=open(sys.argv[1],'rb').read().decode('utf-16'); "
      "open(sys.argv[2],'w',encoding='utf-8').write(t)\" '" +
      folder + "/Druckentwaesserung.txt' '" + out + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Druckentwässerung"), std::string::npos) << text;
  EXPECT_NE(text.find("A 58860 Pa"), std::string::npos) << text;
  EXPECT_NE(text.find("DN 40, di 40.0 mm, v 3.183 m/s"), std::string::npos) << text;
  EXPECT_NE(text.find("lambda 0.028"), std::string::npos) << text;
  EXPECT_NE(text.find("Qsoll 4.000 l/s, Qist 4.000 l/s"), std::string::npos) << text;
  std::system(("rm -rf '" + folder + "'").c_str());
}

// The connection pipe of the worked roof varied below a fixed DN 50 downpipe and collector: the
// candidates are DN 50 and DN 40. At DN 50 the residual is 23,037 Pa (above); at DN 40 the pipe
// loses R 3658.3 · 1.5 + 0.5 · 5066.1 = 8020.5 Pa instead of 2225.4 · 1.5 + 0.5 · 3460.2 =
// 5068.1 Pa, so 20,085 Pa remain: the smaller residual wins, with the positive balance too (no
// residual lies within 0 … min(9810, 5886) Pa). Without connection pipes nothing is varied.
TEST(DrainSiphonicSizing, ConnectionPipeVariation) {
  for (const int positive : {0, 1}) {
    Bs8490Scope water;
    water.settings.config.siphonic.positivePressureBalance = positive;
    Roof roof;
    vxNetTeilstrecke* collector = roof.pipe(3.0, 0.8f, 50, 44.0);
    roof.addTransition(collector, 1.5);
    vxNetTeilstrecke* downpipe = roof.pipe(6.0, 0.8f, 50, 44.0);
    vxNetTeilstrecke* connection = roof.pipe(1.5, 0.5f);
    connection->setLeitungstyp(1);
    auto [own, drain] = roof.drain(6.0, 4.0);
    vxNetFliessweg* path = roof.path({collector, downpipe, connection, own}, drain);
    AccumulateSiphonicFlows(roof.installation, true);
    std::vector<vxNetTeilstrecke*> sections;
    std::vector<int> sizes;
    SammleAnschlussleitungen(path, sections, sizes);
    EXPECT_EQ(sections, std::vector<vxNetTeilstrecke*>{connection});
    EXPECT_EQ(sizes, (std::vector<int>{50, 40}));
    EXPECT_TRUE(VariiereAnschlussleitungen(path));
    EXPECT_EQ(connection->getNennweite(), 40);
    EXPECT_NEAR(path->getAvailablePressure() - path->getTotalLoss(), 20085.0, 180.0);
    connection->setLeitungstyp(2);
    EXPECT_FALSE(VariiereAnschlussleitungen(path));
  }
}

// The run over the network: the worked roof with a 6 m vertical downpipe. Its pipe types are
// 1 (drain, connection), 3 (downpipe), 4 (collector); the connection pipe is sized by the least
// velocity 0.7 m/s up to two sizes above the drain's DN 40 (DN 70: v 1.169 m/s), the downpipe and
// collector from that size on (DN 70, R 273.7 Pa/m ≤ 4671.4); the variation then takes the
// connection to DN 40 (losses 12,603 Pa, against 9651 at DN 50 and 5335 at DN 70): 46,257 Pa =
// 4.72 m remain and are reported. The current installation is kept.
TEST(DrainSiphonicRun, WorkedRoofThroughTheRun) {
  Bs8490Scope water;
  Roof roof;
  vxNetTeilstrecke* collector = roof.pipe(3.0, 0.8f);
  roof.addTransition(collector, 1.5);
  roof.parts.push_back(std::make_unique<SizedPipe>(roof.table, 6.0, -6.0));
  vxNetTeilstrecke* downpipe = roof.container.createTeilstrecke();
  downpipe->addBauteil(roof.parts.back().get());
  downpipe->setDimTab(&roof.table);
  downpipe->setMedium(AW_MED_DRUCKENTWAESSERUNG);
  downpipe->setExtraZeta(0.8f);
  downpipe->updateSums();
  vxNetTeilstrecke* connection = roof.pipe(1.5, 0.5f);
  auto [own, drain] = roof.drain(6.0, 4.0);
  vxNetFliessweg* path = roof.path({collector, downpipe, connection, own}, drain);
  vxNetAnlage* other = roof.container.createAnlage();
  roof.container.setCurrentAnlage(other);
  EXPECT_FALSE(DruckentwaesserungBerechnen());
  EXPECT_EQ(roof.container.getCurrentAnlage(), other);
  EXPECT_EQ(connection->getLeitungstyp(), 1);
  EXPECT_EQ(downpipe->getLeitungstyp(), 3);
  EXPECT_EQ(collector->getLeitungstyp(), 4);
  EXPECT_EQ(downpipe->getNennweite(), 70);
  EXPECT_EQ(collector->getNennweite(), 70);
  EXPECT_EQ(connection->getNennweite(), 40);
  EXPECT_NEAR(downpipe->getFrictionGradient(), 273.7, 1.5);
  EXPECT_NEAR(path->getTotalLoss(), 12603.0, 65.0);
  CString text;
  EXPECT_EQ(roof.reportsTitled(L"Überschreitung des zulässigen Restdrucks", &text), 1);
  EXPECT_NE(text.Find(L"(4.72 m)"), -1) << std::wstring(text.GetString());
  // The start-up diameter of the downpipe by the velocity rule (method 2): 4 l/s reach
  // max(0.7, 0.5) m/s in sqrt(0.004 / 0.7 · 4 / π) = 85.3 mm, floored to 85; the others -1.
  EXPECT_EQ(downpipe->getMaxDiameter(), 85.0);
  EXPECT_EQ(collector->getMaxDiameter(), -1.0);
  EXPECT_EQ(connection->getMaxDiameter(), -1.0);
  // Under the least downpipe velocity nothing else is reported: 1.17 m/s ≥ 0.7.
  EXPECT_EQ(roof.reportsTitled(L"Unterschreitung der Mindestgeschwindigkeit"), 0);
  // The key figures: one flow path of 10.5 m at 6.0 m, DN 40 to DN 70 (the drain's own DN 40 too),
  // 10.5 m of pipe.
  const C3806Anlage::Kennwerte& k = dynamic_cast<C3806Anlage*>(roof.installation)->kennwerte;
  EXPECT_NEAR(k.longest, 10.5, 1e-6);
  EXPECT_NEAR(k.shortest, 10.5, 1e-6);
  EXPECT_NEAR(k.highest, 6.0, 1e-9);
  EXPECT_NEAR(k.lowest, 6.0, 1e-9);
  EXPECT_EQ(k.smallestDn, 40);
  EXPECT_EQ(k.largestDn, 70);
  EXPECT_NEAR(k.pipeLength, 10.5, 1e-6);
}

namespace {

// A fitting of the type with an angle of its own.
class AngledPart : public AwBauteilFrame {
 public:
  AngledPart(int32_t type, int angle) : AwBauteilFrame(CString(), type), m_angle(angle) {}
  int getAngle() const override { return m_angle; }

 private:
  int m_angle;
};

// A section of one pipe of a length and a height difference (rising from its downstream end), at
// a size.
vxNetTeilstrecke* SizedSection(Roof& roof, double length, double height, int dn, double di, int type = 0) {
  roof.parts.push_back(std::make_unique<SizedPipe>(roof.table, length, height));
  vxNetTeilstrecke* s = roof.container.createTeilstrecke();
  s->addBauteil(roof.parts.back().get());
  s->setDimTab(&roof.table);
  s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
  if (dn > 0) s->getTsDaten().setDimension(static_cast<int16_t>(dn), static_cast<float>(di));
  if (type > 0) s->setLeitungstyp(static_cast<int16_t>(type));
  s->updateSums();
  return s;
}

}  // namespace

// The construction checks on small roofs, each case its own roof: heights at 0 and above, the
// branch angles 39°/45°/61° and a part that is no siphonic part, the relief hint, the drains'
// heights 1.1 m and 0.9 m apart, the drain connection 90 mm and 110 mm below a DN 50 drain pipe
// (2 · 50 = 100 mm), a horizontal and a vertical reduction DN 50 → 40, downpipes DN 50 → 70 of
// one height and a DN 40 pipe into a DN 50 downpipe.
TEST(DrainSiphonicChecks, ConstructionChecks) {
  Bs8490Scope water;
  const auto simple = [](Roof& roof, double height, vxNetBauteil* extra = nullptr) {
    vxNetTeilstrecke* collector = roof.pipe(3.0, 0.0f);
    roof.addTransition(collector, 1.5);
    if (extra) collector->addBauteil(extra);
    auto [own, drain] = roof.drain(height, 4.0);
    return roof.path({collector, own}, drain);
  };
  for (const double height : {0.0, -0.5, 0.1}) {
    Roof roof;
    simple(roof, height);
    EXPECT_EQ(CheckNegativeHeights(roof.installation), height <= 0.0) << height;
    CString text;
    EXPECT_EQ(roof.reportsTitled(L"Konstruktionsfehler Druckentwässerung", &text), height <= 0.0 ? 1 : 0);
    if (height <= 0.0) {
      EXPECT_NE(text.Find(L"WKS-Höhenachse: z-Achse, Erfassungstyp: Grundriss"), -1) << std::wstring(text.GetString());
    }
  }
  for (const auto& [type, angle, text] :
       {std::tuple{AW_ABZWEIG, 45, (const wchar_t*)nullptr}, std::tuple{AW_ABZWEIG, 39, L"ist ein 39° Abzweig"},
        std::tuple{AW_ABZWEIG, 61, L"ist ein 61° Abzweig"},
        std::tuple{AW_VERBRAUCHER, 0, L"kein Druckentwässerungsbauteil"}}) {
    Roof roof;
    roof.parts.push_back(std::make_unique<AngledPart>(type, angle));
    simple(roof, 6.0, roof.parts.back().get());
    EXPECT_EQ(CheckSiphonicComponents(roof.installation), text != nullptr) << angle;
    CString reported;
    EXPECT_EQ(roof.reportsTitled(L"Unzulässiges Bauteil", &reported), text ? 1 : 0) << angle;
    if (text) {
      EXPECT_NE(reported.Find(text), -1) << std::wstring(reported.GetString());
    }
  }
  for (const bool both : {false, true}) {
    Roof roof;
    simple(roof, 6.0);
    roof.parts.push_back(std::make_unique<SiphonicTransition>(1.0));
    roof.parts.back()->setSubType(AW_APP_ENTSPANNUNG);
    simple(roof, 6.0, roof.parts.back().get());
    if (both) {
      roof.parts.push_back(std::make_unique<SiphonicTransition>(1.0));
      roof.parts.back()->setSubType(AW_APP_ENTSPANNUNG);
      roof.installation->getFliesswege()[0]->getTeilstrecken()[0]->addBauteil(roof.parts.back().get());
    }
    EXPECT_EQ(CheckReliefSections(roof.installation), both);
    EXPECT_EQ(roof.reportsTitled(L"Hinweis Druckentwässerung"), both ? 0 : 1);
  }
  for (const double second : {7.1, 6.9}) {
    Roof roof;
    simple(roof, 6.0);
    simple(roof, second);
    simple(roof, 4.0);  // a third one apart: only the first is reported
    EXPECT_EQ(CheckDrainHeightDifferences(roof.installation), true);
    EXPECT_EQ(roof.reportsTitled(L"Höhenunterschiede ermittelt"), 1);
  }
  {
    Roof roof;
    simple(roof, 6.0);
    simple(roof, 6.9);
    EXPECT_FALSE(CheckDrainHeightDifferences(roof.installation));
  }
  for (const double length : {0.09, 0.11}) {
    Roof roof;
    vxNetTeilstrecke* collector = SizedSection(roof, 3.0, 0.0, 50, 44.0);
    roof.addTransition(collector, 1.5);
    vxNetTeilstrecke* below = SizedSection(roof, length, length, 50, 44.0);
    auto [own, drain] = roof.drain(6.0, 4.0);
    roof.path({collector, below, own}, drain);
    EXPECT_EQ(CheckDrainConnectionLength(roof.installation), length > 0.1);
    CString text;
    EXPECT_EQ(roof.reportsTitled(L"Unzulässige Anschlussdimension Druckablauf", &text), length > 0.1 ? 0 : 1);
    if (length < 0.1) {
      EXPECT_NE(text.Find(L"mit 90 mm zu kurz"), -1) << std::wstring(text.GetString());
      EXPECT_NE(text.Find(L"zur Rohrachse von 300 mm"), -1);
    }
  }
  for (const double rise : {0.0, 2.0}) {
    Roof roof;
    vxNetTeilstrecke* collector = SizedSection(roof, 2.0, rise, 40, 40.0);
    roof.addTransition(collector, 1.5);
    vxNetTeilstrecke* upper = SizedSection(roof, 3.0, 0.0, 50, 44.0);
    auto [own, drain] = roof.drain(6.0, 4.0);
    roof.path({collector, upper, own}, drain);
    EXPECT_EQ(CheckReductions(roof.installation), rise > 0.0);
    EXPECT_EQ(roof.reportsTitled(L"Unzulässige Bauteilanordnung"), rise > 0.0 ? 0 : 1);
  }
  {
    Roof roof;
    vxNetTeilstrecke* collector = SizedSection(roof, 3.0, 0.0, 70, 66.0, 4);
    roof.addTransition(collector, 1.5);
    vxNetTeilstrecke* lower = SizedSection(roof, 3.0, 3.0, 70, 66.0, 3);
    vxNetTeilstrecke* upper = SizedSection(roof, 3.0, 3.0, 50, 44.0, 3);
    vxNetTeilstrecke* inlet = SizedSection(roof, 2.0, 0.0, 40, 40.0, 1);
    upper->addUpstream(inlet);
    auto [own, drain] = roof.drain(7.0, 4.0);
    roof.path({collector, lower, upper, inlet, own}, drain);
    EXPECT_FALSE(CheckStackWidening(roof.installation));
    EXPECT_FALSE(CheckStackInletWidening(roof.installation));
    CString text;
    EXPECT_EQ(roof.reportsTitled(L"Unzulässige Fallleitungskonstruktion", &text), 2);
    lower->getTsDaten().setDimension(50, 44.0f);
    inlet->getTsDaten().setDimension(50, 44.0f);
    EXPECT_TRUE(CheckStackWidening(roof.installation));
    EXPECT_TRUE(CheckStackInletWidening(roof.installation));
  }
}

// The static flow pressures against the method's least pressure (−90,000 Pa for methods 0 and 1,
// −76,800 Pa for method 2) and, above it, against the pipe system's limits (a section without a
// pipe system of its own: 100,000 Pa and the settings' limit): −90,000.4 rounds to −90,000 and
// passes, −90,001 fails as "-900 mbar"; −76,801 fails method 2 as "-768 mbar"; 100,001 Pa lies
// above the 1000 mbar of the pipe system (an error that does not fail the check). The sections of
// highest and lowest pressure are kept.
TEST(DrainSiphonicChecks, StaticPressures) {
  struct Case {
    int method;
    double pressure;
    bool ok;
    const wchar_t *below, *above;
  };
  for (const Case& c : {Case{0, -90000.4, true, nullptr, nullptr}, Case{0, -90001.0, false, L"-900 mbar", nullptr},
                        Case{2, -76801.0, false, L"-768 mbar", nullptr}, Case{2, -76799.0, true, nullptr, nullptr},
                        Case{1, 100001.0, true, nullptr, L"pmax = 1000 mbar"}}) {
    SCOPED_TRACE(c.pressure);
    Bs8490Scope water(c.method);
    water.settings.config.siphonic.negativePressureLimit = -100000.0;
    Roof roof;
    vxNetTeilstrecke* collector = roof.pipe(3.0, 0.0f);
    roof.addTransition(collector, 1.5);
    vxNetTeilstrecke* connection = roof.pipe(1.0, 0.0f);
    auto [own, drain] = roof.drain(6.0, 4.0);
    roof.path({collector, connection, own}, drain);
    collector->setStaticFlowPressure(c.pressure);
    connection->setStaticFlowPressure(-1000.0);
    EXPECT_EQ(PruefeDruecke(roof.installation), c.ok);
    CString text;
    EXPECT_EQ(roof.reportsTitled(L"Unterschreitung des zulässigen Drucks", &text), c.below ? 1 : 0);
    if (c.below) {
      EXPECT_NE(text.Find(c.below), -1) << std::wstring(text.GetString());
    }
    EXPECT_EQ(roof.reportsTitled(L"Überschreitung des zulässigen Drucks", &text), c.above ? 1 : 0);
    if (c.above) {
      EXPECT_NE(text.Find(c.above), -1) << std::wstring(text.GetString());
    }
    auto* siphonic = dynamic_cast<C3806Anlage*>(roof.installation);
    ASSERT_NE(siphonic, nullptr);
    EXPECT_EQ(siphonic->highestPressure, c.pressure > -1000.0 ? collector : connection);
    EXPECT_EQ(siphonic->lowestPressure, c.pressure > -1000.0 ? connection : collector);
  }
}

// The start-up condition (method 0) at the top of a DN 50 downpipe (di 44 mm), h = A = 58,860 Pa:
// 2 l/s give Q·sqrt(h/A) = 2.0 and ln(2.0 / 1.2 / 0.868) / 0.0188 = 34.70 → 34 mm < 44 mm, an
// error; 4 l/s give ln(4.0 / 1.2 / 0.868) / 0.0188 = 71.57 → 71 mm, none. A record per flow path
// with the start-up flow and that flow / 1.2; the inlet through a 45° bend below a pipe longer
// than 30 mm is of kind 2.
TEST(DrainSiphonicChecks, StartUpCondition) {
  for (const auto& [flow, dmax, error] : {std::tuple{2.0, 34.0, true}, std::tuple{4.0, 71.0, false}}) {
    Bs8490Scope water(0);
    Roof roof;
    vxNetTeilstrecke* collector = SizedSection(roof, 3.0, 0.0, 50, 44.0, 4);
    roof.addTransition(collector, 1.5);
    vxNetTeilstrecke* downpipe = SizedSection(roof, 6.0, 6.0, 50, 44.0, 3);
    vxNetTeilstrecke* connection = SizedSection(roof, 1.5, 0.0, 50, 44.0, 1);
    roof.parts.push_back(std::make_unique<AngledPart>(AW_BOGEN, 45));
    connection->reverseBauteile();
    connection->addBauteil(roof.parts.back().get());
    connection->reverseBauteile();
    auto [own, drain] = roof.drain(6.0, flow);
    roof.path({collector, downpipe, connection, own}, drain);
    AccumulateSiphonicFlows(roof.installation, true);
    RecalculateSiphonicFlows(roof.installation);
    PruefeAnlaufbedingung(roof.installation);
    CString text;
    EXPECT_EQ(roof.reportsTitled(L"Unzulässiger Fallleitungsdurchmesser", &text), error ? 1 : 0) << flow;
    if (error) {
      EXPECT_NE(text.Find(L"von 44 mm erfüllt nicht"), -1) << std::wstring(text.GetString());
      EXPECT_NE(text.Find(L"beträgt 34 mm"), -1);
    }
    auto* siphonic = dynamic_cast<C3806Anlage*>(roof.installation);
    ASSERT_NE(siphonic, nullptr);
    ASSERT_EQ(siphonic->getAnlaufbedingungen().size(), 1u);
    const CAnlaufbedingung& record = siphonic->getAnlaufbedingungen()[0];
    EXPECT_EQ(record.kind, 0);
    EXPECT_EQ(record.section, downpipe);
    EXPECT_EQ(record.maxDiameter, dmax);
    EXPECT_NEAR(record.staticPressure, 58860.0, 0.5);
    EXPECT_NEAR(record.availablePressure, 58860.0, 0.5);
    EXPECT_NEAR(record.startFlow, flow, 1e-6);
    EXPECT_NEAR(record.startFlowReduced, flow / 1.2, 1e-6);
    EXPECT_EQ(record.inlet, 2);
    const CString listing = AwSiphonicListingText();
    const CString line = flow < 3.0
                             ? L"di max 34 mm, h 58860 Pa, A 58860 Pa, Qa 2.000 l/s, Qa/1.2 1.667 l/s, Einlauf 2"
                             : L"di max 71 mm, h 58860 Pa, A 58860 Pa, Qa 4.000 l/s, Qa/1.2 3.333 l/s, Einlauf 2";
    EXPECT_NE(listing.Find(line), -1) << std::wstring(listing.GetString());
    // The start-up printout's row: the downpipe with its inner and its maximum inner diameter.
    CDataTree printed;
    AddDewAnlaufAnlage(roof.installation, &printed);
    const auto child = [](const CDataTree* node, const wchar_t* name) -> const CDataTree* {
      for (int i = 0; node && i < node->GetChildCount(); ++i)
        if (node->GetChild(i)->GetName() == name) return node->GetChild(i);
      return nullptr;
    };
    const CDataTree* rows = child(child(&printed, L"BLOCK"), L"LISTE");
    const CDataTree* row = child(rows, L"TS");
    ASSERT_NE(row, nullptr);
    const auto value = [](const CDataTree* node, const wchar_t* key) {
      const CDataTree::Value* v = node->FindValue(key);
      return v ? v->text.ToUtf8() : std::string("<none>");
    };
    EXPECT_EQ(value(row, L"TSNR"), std::to_string(downpipe->getNumber()));
    EXPECT_EQ(value(row, L"DN"), "44");
    EXPECT_EQ(value(row, L"DNMAX"), error ? "34" : "71");
    EXPECT_EQ(value(row, L"ERF"), error ? "FEHLER" : "OK");
    EXPECT_EQ(value(rows, L"STATUS"), error ? "Nicht alle Teilstrecken erfüllen die Anlaufbedingung!"
                                            : "Alle Teilstrecken erfüllen die Anlaufbedingung!");
  }
}

// The bisection sizing of the free worked roof: every size DN 40 keeps a residual of 2210 Pa, so
// the search ends on the positive side with DN 40 throughout and 56,650 Pa lost, as worked by hand.
// Relief sections below the relief transition (4 l/s): DN 50 (v 2.631 m/s) above 2.5 m/s, so DN 70
// (1.169 m/s); at 3.0 m/s DN 50; fixed at DN 40 it is reported.
TEST(DrainSiphonicSizing, BisectionAndReliefSections) {
  {
    Bs8490Scope water;
    WorkedRoof roof(false);
    EXPECT_TRUE(DimensioniereBisektion(roof.installation));
    for (vxNetTeilstrecke* s : {roof.collector, roof.downpipe, roof.connection}) EXPECT_EQ(s->getNennweite(), 40);
    EXPECT_NEAR(roof.flowPath->getTotalLoss(), 56650.0, 56650.0 * 0.005);
    EXPECT_EQ(roof.reportsTitled(L"Überschreitung des zulässigen Restdrucks"), 0);
  }
  {
    // The drain at 5.5 m (A 53,955 Pa): DN 40 throughout would lose 56,650 Pa, DN 50 throughout
    // 35,823 Pa. Every gradient below R(DN 40) = 3658 Pa/m gives DN 50, every one above DN 40, so the
    // search ends on the positive side: DN 50 throughout, 18,132 Pa = 1.85 m remain and are
    // reported (the R-value sizing takes DN 40 for its target 53,955 / 12.6 = 4282 Pa/m).
    Bs8490Scope water;
    Roof roof;
    vxNetTeilstrecke* collector = roof.pipe(3.0, 0.8f);
    roof.addTransition(collector, 1.5);
    vxNetTeilstrecke* downpipe = roof.pipe(6.0, 0.8f);
    vxNetTeilstrecke* connection = roof.pipe(1.5, 0.5f);
    auto [own, drain] = roof.drain(5.5, 4.0);
    vxNetFliessweg* path = roof.path({collector, downpipe, connection, own}, drain);
    AccumulateSiphonicFlows(roof.installation, true);
    EXPECT_FALSE(DimensioniereBisektion(roof.installation));
    for (vxNetTeilstrecke* s : {collector, downpipe, connection}) EXPECT_EQ(s->getNennweite(), 50);
    EXPECT_NEAR(path->getAvailablePressure() - path->getTotalLoss(), 18132.0, 180.0);
    CString text;
    EXPECT_EQ(roof.reportsTitled(L"Überschreitung des zulässigen Restdrucks", &text), 1);
    EXPECT_NE(text.Find(L"(1.85 m)"), -1) << std::wstring(text.GetString());
  }
  for (const auto& [limit, fixed, dn] : {std::tuple{2.5, 0, 70}, std::tuple{3.0, 0, 50}, std::tuple{2.5, 40, 40}}) {
    Bs8490Scope water;
    water.settings.config.siphonic.maxReliefVelocity = limit;
    Roof roof;
    vxNetTeilstrecke* relief = roof.pipe(2.0, 0.0f, fixed, 40.0);
    vxNetTeilstrecke* collector = roof.pipe(3.0, 0.0f, 40, 40.0);
    roof.parts.push_back(std::make_unique<SiphonicTransition>(1.0));
    roof.parts.back()->setSubType(AW_APP_ENTSPANNUNG);
    collector->addBauteil(roof.parts.back().get());
    auto [own, drain] = roof.drain(6.0, 4.0);
    roof.path({relief, collector, own}, drain);
    MarkReliefSections(roof.installation);
    EXPECT_TRUE(relief->isEntspannungsstrecke());
    EXPECT_FALSE(collector->isEntspannungsstrecke());
    AccumulateSiphonicFlows(roof.installation, true);
    DimensionReliefSections(roof.installation);
    EXPECT_EQ(relief->getNennweite(), dn) << limit;
    EXPECT_EQ(roof.reportsTitled(L"Festgesetze Dimension"), fixed ? 1 : 0);
  }
}

// Before sizing: a drain at 0 m stops the sizing with the error on the outlet; method 0 without
// relief and without cleaning opening notes the kinetic energy and the missing opening.
TEST(DrainSiphonicChecks, ConstructionBeforeSizing) {
  for (const double height : {0.0, 6.0}) {
    Bs8490Scope water(0);
    Roof roof;
    vxNetTeilstrecke* collector = roof.pipe(3.0, 0.0f);
    roof.addTransition(collector, 1.5);
    auto [own, drain] = roof.drain(height, 4.0);
    roof.path({collector, own}, drain);
    EXPECT_EQ(PruefeDruckKonstruktion(roof.installation), height <= 0.0);
    EXPECT_EQ(roof.reportsTitled(L"Konstruktionsfehler Druckentwässerung"), height <= 0.0 ? 2 : 0);
    EXPECT_EQ(roof.reportsTitled(L"Hohe kinetische Energie beachten"), height <= 0.0 ? 0 : 1);
    EXPECT_EQ(roof.reportsTitled(L"Fehlende Reinigungsöffnung"), height <= 0.0 ? 0 : 1);
  }
}

// The roof elements of the drains: a gutter and a roof area on one siphonic system stop its sizing
// with one error, a roof area alone does not; a siphonic drain outside every roof element of a
// network that has some is reported. Two drains of one roof area 20.4 m apart pass (rounded to
// 20 m), 20.6 m apart each is warned of its neighbour at 21 m. The flow balance by roof element:
// the drains deliver 96 % of the runoff (a note with 95), 94 % (an error, the check fails).
TEST(DrainSiphonicChecks, RoofElements) {
  Bs8490Scope water;
  const auto drainOn = [](Roof& roof, CDachflaeche* element, double x, double flow = 4.0) {
    vxNetTeilstrecke* collector = roof.pipe(3.0, 0.0f);
    roof.addTransition(collector, 1.5);
    vxNetTeilstrecke* s = roof.container.createTeilstrecke();
    auto d = std::make_unique<SiphonicTestDrain>(6000.0, flow, x);
    SiphonicTestDrain* drain = d.get();
    roof.parts.push_back(std::move(d));
    s->addBauteil(drain);
    s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
    if (element) drain->setRoofArea(element);
    drain->setBalancedFlow(flow);
    roof.path({collector, s}, drain);
    return drain;
  };
  for (const bool withGutter : {true, false}) {
    Roof roof;
    CDachflaeche area(L"A1");
    CRinne gutter(L"R1");
    drainOn(roof, &area, 0.0);
    drainOn(roof, withGutter ? &gutter : &area, 1000.0);
    EXPECT_EQ(PruefeRinnenUndDachflaechen(roof.installation), withGutter);
    CString text;
    EXPECT_EQ(roof.reportsTitled(L"Konstruktionsfehler Druckentwässerung", &text), withGutter ? 1 : 0);
    if (withGutter) {
      EXPECT_NE(text.Find(L"Es sind 1 Rinne(n) und 1 Dachfläche(n)"), -1) << std::wstring(text.GetString());
    }
    EXPECT_FALSE(PruefeDruckablaufZuordnung(roof.installation));
    drainOn(roof, nullptr, 2000.0);
    EXPECT_TRUE(PruefeDruckablaufZuordnung(roof.installation));
    EXPECT_EQ(roof.reportsTitled(L"Konstruktionsfehler Regenentwässerung"), 1);
  }
  for (const auto& [apart, warnings] : {std::pair{20400.0, 0}, std::pair{20600.0, 2}}) {
    Roof roof;
    CDachflaeche area(L"A1");
    drainOn(roof, &area, 0.0);
    drainOn(roof, &area, apart);
    EXPECT_EQ(PruefeAblaufabstaende(roof.installation), warnings == 0);
    CString text;
    EXPECT_EQ(roof.reportsTitled(L"Abstand Dachabläufe zu groß", &text), warnings) << apart;
    if (warnings) {
      EXPECT_NE(text.Find(L"beträgt 21 m.\r\nEr sollte 20 m"), -1) << std::wstring(text.GetString());
    }
  }
  for (const auto& [share, ok, words] :
       {std::tuple{0.96, true, L"leisten nur 96%"}, std::tuple{0.94, false, L"leisten nur 94%"}}) {
    Roof roof;
    CDachflaeche area(L"A1");
    area.name = L"Dach Nord";
    area.area = 200.0;
    area.c = 1.0;
    const double required = area.getRegenwasserabfluss();
    ASSERT_GT(required, 0.0);
    drainOn(roof, &area, 0.0, share * required / 2.0);
    drainOn(roof, &area, 1000.0, share * required / 2.0);
    EXPECT_EQ(PruefeLeistungsbilanz(roof.installation), ok);
    CString text;
    EXPECT_EQ(roof.reportsTitled(L"Fehlerhafte Druckentwässerungskonstruktion", &text), 1);
    EXPECT_NE(text.Find(L"Dachfläche (Dach Nord)"), -1) << std::wstring(text.GetString());
    EXPECT_NE(text.Find(words), -1) << std::wstring(text.GetString());
    if (ok) {
      EXPECT_NE(text.Find(L"zwischen 95%...100%"), -1);
    }
  }
}

// The drain's capacity after sizing (capacity 6.0 l/s at every level, least velocity 0.7 m/s in
// 32 mm: π/4 · 0.032² · 0.7 · 1000 = 0.563 → 0.6 l/s): 6.04 l/s rounds to 6.0 and passes, 6.06
// does not (a warning: the drain has no product record of its own); 0.5 l/s runs the drain too
// lightly by both rules, 0.6 l/s by the 10 % of its capacity (0.6 ≤ 0.6), 0.7 l/s not. A flow path
// without transition has no height: the sizing stops.
TEST(DrainSiphonicChecks, DrainCapacityAndMissingTransition) {
  struct Case {
    double flow;
    int over, light;
  };
  for (const Case& c : {Case{6.04, 0, 0}, Case{6.06, 1, 0}, Case{0.5, 0, 1}, Case{0.6, 0, 1}, Case{0.7, 0, 0}}) {
    Bs8490Scope water;
    Roof roof;
    vxNetTeilstrecke* collector = roof.pipe(3.0, 0.0f);
    roof.addTransition(collector, 1.5);
    auto [own, drain] = roof.drain(6.0, c.flow);
    drain->setCapacity(6.0);
    drain->setBalancedFlow(c.flow);
    roof.path({collector, own}, drain);
    EXPECT_TRUE(PruefeAblaufleistung(roof.installation)) << c.flow;
    CString text;
    EXPECT_EQ(roof.reportsTitled(L"Überschreitung der Ablaufleistung", &text), c.over) << c.flow;
    if (c.over) {
      EXPECT_NE(text.Find(L"Der Volumenstrom von 6.1 l/s überschreitet die max. Ablaufleistung von 6.0 l/s bei einer "
                          L"Schichthöhe von 55.0 mm"),
                -1)
          << std::wstring(text.GetString());
    }
    EXPECT_EQ(roof.reportsTitled(L"Volumenstrom zu gering"), c.light) << c.flow;
  }
  Bs8490Scope water;
  Roof roof;
  vxNetTeilstrecke* collector = roof.pipe(3.0, 0.0f);
  auto [own, drain] = roof.drain(6.0, 4.0);
  vxNetFliessweg* path = roof.path({collector, own}, drain);
  EXPECT_FALSE(DruckentwaesserungDimensionieren(roof.installation));
  EXPECT_EQ(path->getAvailablePressure(), 0.0);
  EXPECT_EQ(roof.reportsTitled(L"Konstruktionsfehler Druckentwässerung"), 2);
  EXPECT_EQ(collector->getNennweite(), 0);
}
