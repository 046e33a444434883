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
#include <vector>

#include "DrainHostFixture.h"
#include "SiphonicRoof.h"
#include "SizingNetwork.h"
#include "drainnet/AwAblaufEx.h"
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
    installation = container.createAnlage();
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
}
