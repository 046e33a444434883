// The design run and what it leans on, on installations built in memory: the temperature pair and
// the text the user types, the hot-water simultaneity curves and station data against values
// worked out by hand, the installation checks, the flows and temperatures of a two-radiator
// installation, the mixing share of a circuit and the order of installations by level.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <netframework/vxReportUtil.h>

#include "TopologyNet.h"
#include "heatnet/HzRunHooks.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzAuslegung.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/CHzTwwGleichzeitigkeit.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetFliessweg.h"

using topotest::Net;
using topotest::NetworkScope;
using topotest::Part;

namespace {

constexpr double K0 = 273.15;
constexpr double kCp = 4186.0;  // J/(kg K), the test fluid's constant heat capacity

CHzTemperaturPaar Pair(double supplyC, double returnC) {
  CHzTemperaturPaar p;
  p.supply = supplyC + K0;
  p.ret = returnC + K0;
  return p;
}

// The network kind for one scope, heating put back.
struct NetKindScope {
  explicit NetKindScope(int kind) { SetHzNetKind(kind); }
  ~NetKindScope() { SetHzNetKind(0); }
};

// A global fluid of constant heat capacity; the fluids emptied again.
struct FluidScope {
  FluidScope() {
    CHzMediumManager& m = CHzMediumManager::instance();
    m.clear();
    m.getGlobalMedium().InsertRow(-1, {0, 1000.0, kCp, 1000.0});
    m.getGlobalMedium().InsertRow(-1, {100, 1000.0, kCp, 300.0});
  }
  ~FluidScope() { CHzMediumManager::instance().clear(); }
};

// A component that answers for design data: heat sources with their pair, mode and share,
// consumers with their heat flow, circuit components with their pair and node.
class DesignPart : public Part {
 public:
  DesignPart(int32_t type, const CString& id) : Part(type, id) {}
  bool getTemperatures(CHzTemperaturPaar& p) const override {
    if (!hasPair) return false;
    p = pair;
    return true;
  }
  bool setTemperatures(const CHzTemperaturPaar& p) override {
    pair = p;
    hasPair = true;
    return true;
  }
  int getTemperaturModus() const override {
    if (log) log->push_back(displayName.ToUtf8());
    return mode;
  }
  bool setTemperaturModus(int m) override {
    const bool changed = m != mode;
    mode = m;
    return changed;
  }
  bool applyTemperaturModus(int m) override {
    applied.push_back(m);
    processedFluids.push_back(GetProcessedFluidIndex(-5));
    return true;
  }
  int getFluidIndex() const override { return fluid; }
  double getLeistungsanteil() const override { return share; }
  bool getPartialFlux(HzFlux::HzPartialFlux& part) const override {
    if (heat <= 0.0) return false;
    part = HzFlux::HzPartialFlux();
    part.kind = partKind;
    part.consumerCount = 1;
    part.heatFlow100 = part.heatFlowGlz = part.maxHeatFlow = heat;
    part.massFlow100 = part.massFlowGlz = part.maxMassFlow = massFlow;
    return true;
  }
  bool isEinrohranschluss() const override { return singlePipe; }
  bool getVerbraucherTemperaturen(CHzTemperaturPaar& p) const override {
    p = consumerPair;
    return p.isValid();
  }
  bool hasSchaltung(const vxNetFliessweg*) const override { return circuit; }
  bool getSchaltungsValues(CHzTemperaturPaar& p) const override {
    p = circuitPair;
    return circuit;
  }
  bool getMassenstromVerhaeltnis(double& r) const override {
    if (ratio <= 0.0) return false;
    r = ratio;
    return true;
  }
  // The flow its section carries when the section prepares its pressure loss.
  void prepareCalculation(vxNetTeilstrecke* s) override {
    if (s) preparedMassFlow = s->getFlux().getMassFlow100(-1);
  }

  CHzTemperaturPaar pair, consumerPair, circuitPair;
  bool hasPair = false, singlePipe = false, circuit = false;
  int mode = 0, partKind = 0;
  double share = 1.0, heat = 0.0, massFlow = 0.0, ratio = 0.0, preparedMassFlow = -1.0;
  std::vector<int> applied, processedFluids;
  int fluid = -1;
  std::vector<std::string>* log = nullptr;
};

DesignPart* AddPart(Net& net, int32_t type, int connections, const wchar_t* name, int side = -1) {
  CString id;
  id.Format(L"%X", static_cast<unsigned>(net.parts.size() + 0x100));
  auto p = std::make_unique<DesignPart>(type, id);
  for (int k = 0; k < connections; ++k) p->addAnschluss(new vxNetAnschluss);
  p->setMediumSide(side);
  p->displayName = name;
  net.anlage->getBauteile().Add(p.get());
  if (type == HZ_ERZEUGER) net.anlage->getSources().Add(p.get());
  if (type == HZ_HEIZKOERPER) net.anlage->getConsumers().Add(p.get());
  net.parts.push_back(std::move(p));
  return static_cast<DesignPart*>(net.parts.back().get());
}

std::vector<std::string> Titles(NetworkScope& scope) {
  std::vector<std::string> out;
  // The title without the name of the element it concerns.
  for (auto* r : scope.reports()) {
    const int cut = r->title.Find(L": ");
    const CString title = cut >= 0 ? r->title.Mid(cut + 2) : r->title.str();
    out.push_back(std::to_string(r->kind) + "/" + std::to_string(r->level) + ":" + title.ToUtf8());
  }
  return out;
}

}  // namespace

// ---- the pair and its text

TEST(HzDesignPair, ValidityByNetworkKind) {
  struct Case {
    int kind;
    double supply, ret;  // K
    bool set, valid;
  } cases[] = {
      {0, 0.0, 0.0, false, false},        {0, 0.1, 0.1, false, false},          {0, 0.11, 0.11, true, false},
      {0, 70 + K0, 70 + K0, true, false}, {0, 70 + K0, 69.99 + K0, true, true}, {0, 70 + K0, 55 + K0, true, true},
      {1, 6 + K0, 12 + K0, true, true},   {1, 12 + K0, 6 + K0, true, false},    {1, 6 + K0, 6.005 + K0, true, false},
  };
  for (const Case& c : cases) {
    NetKindScope kind(c.kind);
    CHzTemperaturPaar p;
    p.supply = c.supply;
    p.ret = c.ret;
    EXPECT_EQ(p.isSet(), c.set) << &c - cases;
    EXPECT_EQ(p.isValid(), c.valid) << &c - cases;
  }
  EXPECT_TRUE(Pair(70, 55).equals(Pair(70.01, 54.99), 0.01 + 1e-9));
  EXPECT_FALSE(Pair(70, 55).equals(Pair(70.02, 55), 0.01));
}

TEST(HzDesignPair, TypedText) {
  const CString separator = L"Die Angaben m\u00fcssen durch ein Trennzeichen \"/\" oder Leerzeichen separiert werden.";
  const CString empty = L"Es muss eine Vor- und R\u00fccklauftemperatur angegeben werden.";
  const CString invalid = L"Die Temperaturangaben sind nicht g\u00fcltig.";
  struct Case {
    int kind;
    const wchar_t* text;
    bool ok;
    double supplyC, returnC;
    const CString* message;
  } cases[] = {
      {0, L"90/70", true, 90, 70, nullptr},
      {0, L"90 70", true, 90, 70, nullptr},
      {0, L"  90,5 / 70,5  ", true, 90.5, 70.5, nullptr},
      {0, L"90/70/50", true, 90, 70, nullptr},
      {0, L"9070", false, 0, 0, &separator},
      {0, L"90/", false, 0, 0, &empty},
      {0, L"/", false, 0, 0, &empty},
      {0, L"ab/cd", false, 0, 0, &invalid},
      {0, L"70/80", false, 0, 0, &invalid},
      // each temperature read whole: before, "90abc" was read as 90 and nan kept
      {0, L"90abc/70", false, 0, 0, &invalid},
      {0, L"nan/70", false, 0, 0, &invalid},
      {0, L"1e999/70", false, 0, 0, &invalid},
      {1, L"6/12", true, 6, 12, nullptr},
      {1, L"12/6", false, 0, 0, &invalid},
  };
  for (const Case& c : cases) {
    NetKindScope kind(c.kind);
    CHzTemperaturPaar pair = Pair(1, 2);
    CString message;
    EXPECT_EQ(ParseTemperaturePairText(c.text, pair, message), c.ok) << &c - cases;
    if (c.ok) {
      EXPECT_NEAR(pair.supply, c.supplyC + K0, 1e-9) << &c - cases;
      EXPECT_NEAR(pair.ret, c.returnC + K0, 1e-9) << &c - cases;
    } else {
      EXPECT_EQ(message, *c.message) << &c - cases;
      EXPECT_TRUE(pair.equals(Pair(1, 2), 0.0)) << &c - cases;
    }
  }
}

TEST(HzDesignPair, OfferedPairs) {
  const CString heating = BuildTemperaturePairList(90, 50, 5, 20, 5, 5);
  EXPECT_EQ(heating.Left(28), CString(L"|90/70|90/75|90/80|90/85|85/"));
  EXPECT_EQ(heating.Right(12), CString(L"|50/40|50/45"));
  // Nine supply temperatures with four returns each, six characters an entry.
  EXPECT_EQ(heating.GetLength(), 9 * 4 * 6);
  EXPECT_TRUE(BuildTemperaturePairList(50, 90, 5, 20, 5, 5).IsEmpty());
  EXPECT_TRUE(BuildTemperaturePairList(90, 50, 0, 20, 5, 5).IsEmpty());
}

// ---- simultaneity

// φ(N) worked out by hand:
//   model 4: 10^-0.57 = 0.269153; model 8: 0.5/10 + 0.03 + 0.47/100 = 0.0847;
//   model 6: 0.500133/10 + 0.031657 + 0.468210/100 = 0.086352;
//   model 7: y = 1.85, (2.1·√0.0041625 + 0.02775 + 0.15) / 1.5 = 0.208824;
//   model 2: 10^-0.5 + 0.15 = 0.466228, 11^-0.5 + 0.18 = 0.481511, 300^-0.5 + 0.2 = 0.257735;
//   model 3, N = 4: x = 1.5, a = E(0.89975) = 0.77067 + 0.995·0.02624 = 0.796779,
//   c = E(0.061) = 0.067622 + 0.1·0.011236 = 0.068746, φ = a/2 + c = 0.467135;
//   model 5, N = 2: 1.07 · e^(-0.62 · 0.693147) = 1.07 · 0.650672 = 0.696219; model 1: 1;
//   a user curve 2·N^0 = 2 is limited to 1; one of 0.01·N^-2 is raised to 1/N.
TEST(HzDhwSimultaneity, FactorsByHand) {
  struct Case {
    int model, n;
    double phi;
    double a = 1.0, b = -0.2, c = 0.0;
  } cases[] = {
      {4, 10, 0.269153},
      {8, 100, 0.0847},
      {6, 100, 0.086352},
      {7, 10, 0.208824},
      {2, 10, 0.466228},
      {2, 11, 0.481511},
      {2, 300, 0.257735},
      {3, 4, 0.467135},
      {5, 2, 0.696218},
      {1, 50, 1.0},
      {0, 7, 1.0, 2.0, 0.0, 0.0},
      {0, 4, 0.25, 0.01, -2.0, 0.0},
      {4, 1, 1.0},
      {8, 0, 1.0},
      {7, -3, 1.0},
  };
  for (const Case& c : cases) {
    CHzTwwGleichzeitigkeit s;
    s.model = c.model;
    s.a = c.a;
    s.b = c.b;
    s.c = c.c;
    EXPECT_NEAR(s.getFactor(c.n), c.phi, 2e-6) << "model " << c.model << " N " << c.n;
  }
  EXPECT_NEAR(TwwErfTable(0.01), 0.011284, 1e-12);
  EXPECT_NEAR(TwwErfTable(1.805), 0.989545, 1e-9);
}

TEST(HzDhwSimultaneity, UserCurveWithoutFiniteValueCountsFullOnce) {
  NetworkScope scope;
  CHzTwwGleichzeitigkeit s;
  s.model = 0;
  s.a = std::numeric_limits<double>::infinity();
  EXPECT_EQ(s.getFactor(5), 1.0);
  s.a = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(s.getFactor(9), 1.0);
  ASSERT_EQ(scope.reports().GetSize(), 1);
  EXPECT_EQ(scope.reports().GetAt(0)->kind, 1);
}

TEST(HzDhwSimultaneity, FormulaTexts) {
  const CString phi = CString(L"\u03c6(N) = ");
  struct Case {
    int model;
    double c;
    const wchar_t* text;
  } cases[] = {
      {7, 0.0, L"f(N)"},
      {8, 0.0, L"0.03 + 0.5/sqrt(N) + 0.47 * 1/N"},
      {3, 0.0, L"a \u00b7 pow(N, b) + c = a(N) \u00b7 pow(N, -0.5) + c(N)"},
      {2, 0.0, L"a \u00b7 pow(N, b) + c = 1 \u00b7 pow(N, -0.5) + 0.15...0.2"},
      {6, 0.0, L"a \u00b7 pow(N, b) + c + d/N = 0.50 \u00b7 pow(N, -0.5) + 0.032 + 0.468/N"},
      {5, 0.0, L"a \u00b7 pow(N, b) + c = 1.07 \u00b7 pow(N, -0.62) + 0"},
      {0, -0.1, L"a \u00b7 pow(N, b) + c = 1 \u00b7 pow(N, -0.2) - 0.1"},
  };
  for (const Case& c : cases) {
    CHzTwwGleichzeitigkeit s;
    s.model = c.model;
    s.c = c.c;
    EXPECT_EQ(s.getFormelText(), phi + c.text) << c.model;
  }
  CHzTwwGleichzeitigkeit own;
  own.model = 0;
  own.name = L"Eigene Kurve";
  EXPECT_EQ(own.getName(), CString(L"Eigene Kurve"));
  EXPECT_EQ(GetTwwGleichzeitigkeitName(9), CString(L"?"));
}

// 40 K · 15 l/min · 60 · 1.163 = 41,868 W; 30,000 W / (40 · 69.78) = 10.748 l/min.
TEST(HzDhwStation, HeatAndFlow) {
  CHzTwwDaten d;
  EXPECT_NEAR(d.getHeat(), 41868.0, 1e-9);
  EXPECT_EQ(d.getFlow(), 15.0);
  d.setHeat(30000.0);
  EXPECT_EQ(d.flow, -1.0);
  EXPECT_NEAR(d.getFlow(), 10.7481, 1e-4);
  d.setFlow(12.0);
  EXPECT_EQ(d.heat, -1.0);
  EXPECT_NEAR(d.getHeat(), 40.0 * 12.0 * 60.0 * 1.163, 1e-9);
  d.setHeat(-5.0);
  EXPECT_EQ(d.flow, 12.0);
  // Values read from a drawing that give no sound heat flow: 0 W, never negative.
  struct Case {
    double cold, hot, flow, heat;
  } bad[] = {
      {10, 50, -3.0, -1.0},
      {10, 50, std::numeric_limits<double>::quiet_NaN(), -1.0},
      {10, std::numeric_limits<double>::quiet_NaN(), 15.0, -1.0},
      {50, 10, 15.0, -1.0},
      {10, 50, -1.0, std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : bad) {
    CHzTwwDaten x;
    x.coldTemperature = c.cold;
    x.hotTemperature = c.hot;
    x.flow = c.flow;
    x.heat = c.heat;
    EXPECT_EQ(x.getHeat(), 0.0) << &c - bad;
  }
}

// ---- installation checks

TEST(HzInstallationChecks, DesignTemperaturesOfTheSources) {
  struct Case {
    std::vector<CHzTemperaturPaar> pairs;
    bool valid;
    std::vector<std::string> reports;
    int concerned;  // index of the source the last report concerns, -1 none
  } cases[] = {
      {{Pair(70, 55), Pair(70.05, 55)}, true, {}, -1},
      {{Pair(70, 55), Pair(70.2, 55)}, true, {"1/1:Unterschiedliche Auslegungstemperaturen"}, 1},
      {{Pair(70, 70)}, false, {"0/2:Fehlerhafte Auslegungstemperaturen"}, 0},
      {{CHzTemperaturPaar()}, false, {"0/1:Fehlende Auslegungstemperatur"}, 0},
      {{}, false, {"0/1:Anlage ohne Erzeuger"}, -1},
  };
  for (const Case& c : cases) {
    Net net;
    NetworkScope scope;
    std::vector<DesignPart*> sources;
    for (const CHzTemperaturPaar& p : c.pairs) {
      DesignPart* s = AddPart(net, HZ_ERZEUGER, 2, L"Erzeuger");
      s->setTemperatures(p);
      sources.push_back(s);
    }
    CHzTemperaturPaar out;
    EXPECT_EQ(GetAnlageAuslegungstemperaturen(net.anlage.get(), out, true), c.valid) << &c - cases;
    EXPECT_EQ(Titles(scope), c.reports) << &c - cases;
    if (c.concerned >= 0 && scope.reports().GetSize() > 0) {
      EXPECT_EQ(scope.reports().GetAt(scope.reports().GetSize() - 1)->component, sources[c.concerned]);
    }
    // Without the report flag nothing is reported.
    const INT_PTR before = scope.reports().GetSize();
    GetAnlageAuslegungstemperaturen(net.anlage.get(), out, false);
    EXPECT_EQ(scope.reports().GetSize(), before);
  }
}

TEST(HzInstallationChecks, ConsumersOfOneFlowPath) {
  struct Case {
    std::vector<double> supplyC;  // consumer supply temperatures
    std::vector<bool> singlePipe;
    std::vector<double> massKgH;
    std::vector<std::string> reports;
  } cases[] = {
      // Series order 70, 65, 68: the second belongs third, the third second.
      {{70, 65, 68},
       {true, true, true},
       {100, 100, 100},
       {"2/1:Anschlussreihenfolge Verbaucher", "2/1:Anschlussreihenfolge Verbaucher"}},
      {{70, 68, 65}, {true, true, true}, {100, 100, 100}, {}},
      {{70, 68, 65}, {true, true, false}, {100, 100, 100}, {"0/3:Unregelm\u00e4\u00dfige Einstellung der Verbaucher"}},
      {{70}, {true}, {100}, {"2/2:Anzahl Verbraucher Einrohranschluss"}},
      {{70, 68}, {true, true}, {100, 100.2}, {"0/1:Ungleiche Massenstrom-Angaben"}},
      {{70, 68}, {false, false}, {0.05, 100}, {"0/2:Fehlender Massenstrom", "0/1:Ungleiche Massenstrom-Angaben"}},
  };
  for (const Case& c : cases) {
    Net net;
    NetworkScope scope;
    vxNetBauteilArray consumers;
    std::vector<DesignPart*> parts;
    for (size_t i = 0; i < c.supplyC.size(); ++i) {
      DesignPart* r = AddPart(net, HZ_HEIZKOERPER, 2, L"HK");
      r->consumerPair = Pair(c.supplyC[i], c.supplyC[i] - 10);
      r->singlePipe = c.singlePipe[i];
      r->heat = 500.0;
      r->massFlow = c.massKgH[i] / 3600.0;
      consumers.Add(r);
      parts.push_back(r);
    }
    CHzAuslegung run;
    run.checkFliesswegVerbraucher(net.anlage.get(), consumers);
    EXPECT_EQ(Titles(scope), c.reports) << &c - cases;
    if (&c == cases) {
      ASSERT_EQ(scope.reports().GetSize(), 2);
      EXPECT_EQ(scope.reports().GetAt(0)->component, parts[1]);
      EXPECT_NE(scope.reports().GetAt(0)->text.Find(L"an der 3. Position"), -1);
      EXPECT_EQ(scope.reports().GetAt(1)->component, parts[2]);
      EXPECT_NE(scope.reports().GetAt(1)->text.Find(L"an der 2. Position"), -1);
    }
  }
}

TEST(HzInstallationChecks, GeneratorShares) {
  struct Case {
    double a, b;
    std::vector<std::string> reports;
  } cases[] = {
      {0.6, 0.4, {}},
      {0.6, 0.6, {"2/1:\u00dcberversorgung durch Erzeuger"}},
      {0.5, 0.4, {"1/1:Massenstromverteilung fehlerhaft"}},
  };
  for (const Case& c : cases) {
    Net net;
    NetworkScope scope;
    AddPart(net, HZ_ERZEUGER, 2, L"E1")->share = c.a;
    AddPart(net, HZ_ERZEUGER, 2, L"E2")->share = c.b;
    CHzAuslegung run;
    EXPECT_TRUE(run.checkMassenstromverteilung(net.anlage.get()));
    EXPECT_EQ(Titles(scope), c.reports) << &c - cases;
  }
}

// ---- the design run

namespace {

// Generator 70/55 °C, supply pipe to a tee, two radiators of 1800 W and 1200 W between the tees,
// return pipe back; the radiators' mass flows as their class gives them, Q / (cp · 15 K).
struct TwoRadiatorNet {
  Net net;
  DesignPart *gen, *rad1, *rad2;
  TwoRadiatorNet() {
    gen = AddPart(net, HZ_ERZEUGER, 2, L"gen");
    gen->setTemperatures(Pair(70, 55));
    Part* ts = net.add(HZ_TSTUECK, 3, L"ts");
    Part* tr = net.add(HZ_TSTUECK, 3, L"tr");
    rad1 = AddPart(net, HZ_HEIZKOERPER, 2, L"rad1");
    rad2 = AddPart(net, HZ_HEIZKOERPER, 2, L"rad2");
    rad1->setLinked(true);
    rad2->setLinked(true);
    rad1->heat = 1800.0;
    rad1->massFlow = 1800.0 / (kCp * 15.0);
    rad2->heat = 1200.0;
    rad2->massFlow = 1200.0 / (kCp * 15.0);
    Net::chain(gen, {net.pipe(1, 1.0, L"pS")}, ts);
    Net::chain(ts, {net.pipe(1, 1.0, L"a1"), rad1, net.pipe(0, 1.0, L"b1")}, tr);
    Net::chain(ts, {net.pipe(1, 4.0, L"a2"), rad2, net.pipe(0, 4.0, L"b2")}, tr);
    Net::chain(tr, {net.pipe(0, 1.0, L"pR")}, gen);
  }
};

// The name of a section's pipe.
std::string PipeName(vxNetTeilstrecke* s) {
  vxNetBauteil* pipe = s->getRohr();
  return pipe ? pipe->getDisplayName().ToUtf8() : std::string();
}

}  // namespace

// Hand table, cp 4186 J/(kg K): rad1 1800 / (4186 · 15) = 0.028667 kg/s, rad2 0.019111 kg/s;
// the shared pipes carry 0.047778 kg/s and 3000 W. Supply water 70 °C; behind each radiator
// 70 − Q / (ṁ · cp) = 55 °C; the shared return 70 − 3000 / (0.047778 · 4186) = 55 °C. Every
// section is designed for 70/55.
TEST(HzDesignRun, TwoRadiatorInstallationByHand) {
  FluidScope fluid;
  topotest::ConfigScope config;
  TwoRadiatorNet t;
  NetworkScope scope;
  ASSERT_TRUE(topotest::BuildTopology(*t.net.anlage)) << testing::PrintToString(scope.list());
  GetHzNetwork()->addAnlage(t.net.anlage.release());
  vxNetAnlage* a = GetHzNetwork()->getAnlagen()[0];
  CHzAuslegung run;
  ASSERT_TRUE(run.run()) << testing::PrintToString(scope.list());
  EXPECT_NEAR(t.rad1->massFlow, 0.028667, 5e-7);
  // The installation recalculated its sections with the design flows.
  EXPECT_NEAR(t.rad1->preparedMassFlow, 0.028667, 5e-7);
  EXPECT_NEAR(t.rad2->preparedMassFlow, 0.019111, 5e-7);
  struct Row {
    const char* pipe;
    double mass, heat, waterC;
    int count;
  } table[] = {
      {"pS", 0.047778, 3000.0, 70.0, 2}, {"a1", 0.028667, 1800.0, 70.0, 1}, {"a2", 0.019111, 1200.0, 70.0, 1},
      {"b1", 0.028667, 1800.0, 55.0, 1}, {"b2", 0.019111, 1200.0, 55.0, 1}, {"pR", 0.047778, 3000.0, 55.0, 2},
  };
  ASSERT_EQ(a->getTeilstrecken().GetSize(), 6);
  for (const Row& r : table) {
    vxNetTeilstrecke* s = nullptr;
    for (vxNetTeilstrecke* x : a->getTeilstrecken())
      if (PipeName(x) == r.pipe) s = x;
    ASSERT_NE(s, nullptr) << r.pipe;
    const HzFlux& f = s->getFlux();
    EXPECT_NEAR(f.getMassFlow100(-1), r.mass, 5e-7) << r.pipe;
    EXPECT_NEAR(f.getMassFlowGlz(-1), r.mass, 5e-7) << r.pipe;
    EXPECT_NEAR(f.getHeatFlow100(-1), r.heat, 1e-9) << r.pipe;
    EXPECT_EQ(f.getConsumerCount(-1), r.count) << r.pipe;
    EXPECT_NEAR(f.waterTemperature - K0, r.waterC, 1e-6) << r.pipe;
    EXPECT_NEAR(f.designSupplyTemperature - K0, 70.0, 1e-9) << r.pipe;
    EXPECT_NEAR(f.designReturnTemperature - K0, 55.0, 1e-9) << r.pipe;
  }
  EXPECT_TRUE(scope.reports().GetSize() == 0) << testing::PrintToString(scope.list());
}

// The design mode setting 2 hands mode 2 to every consumer and reads 0 afterwards; a source's own
// mode is handed on and set back to 0.
TEST(HzDesignRun, TemperatureModesReachTheConsumersOnce) {
  FluidScope fluid;
  for (int designMode : {0, 2}) {
    topotest::ConfigScope config;
    config.config.designMode = designMode;
    TwoRadiatorNet t;
    t.gen->mode = designMode == 0 ? 1 : 0;
    t.gen->fluid = 2;
    NetworkScope scope;
    ASSERT_TRUE(topotest::BuildTopology(*t.net.anlage));
    GetHzNetwork()->addAnlage(t.net.anlage.release());
    vxNetAnlage* const before = GetHzCurrentAnlage();
    CHzAuslegung run;
    ASSERT_TRUE(run.run());
    const int expected = designMode == 0 ? 1 : 2;
    for (DesignPart* r : {t.rad1, t.rad2}) {
      ASSERT_FALSE(r->applied.empty());
      EXPECT_EQ(r->applied.front(), expected) << designMode;
      // The consumers change within their installation, whose fluid is its generator's.
      EXPECT_EQ(r->processedFluids.front(), 2);
    }
    // The installation processed before the run is processed again after it.
    EXPECT_EQ(GetHzCurrentAnlage(), before);
    EXPECT_EQ(t.gen->mode, 0);
    EXPECT_EQ(config.config.designMode, 0);
  }
}

// Installations on levels 0, 1 and 2 in that network order: the run designs level 2 first.
TEST(HzDesignRun, DeeperInstallationsFirst) {
  FluidScope fluid;
  topotest::ConfigScope config;
  NetworkScope scope;
  std::vector<std::string> log;
  std::vector<std::unique_ptr<Net>> nets;
  for (int level = 0; level < 3; ++level) {
    nets.push_back(std::make_unique<Net>());
    const std::string name = "A" + std::to_string(level);
    DesignPart* s = AddPart(*nets.back(), HZ_ERZEUGER, 2, CString(name.c_str()));
    s->setTemperatures(Pair(70, 55));
    nets.back()->anlage->setLevel(level);
    GetHzNetwork()->addAnlage(nets.back()->anlage.release());
  }
  for (auto& n : nets) static_cast<DesignPart*>(n->parts[0].get())->log = &log;
  CHzAuslegung run;
  ASSERT_TRUE(run.run());
  std::vector<std::string> order;
  for (const std::string& name : log)
    if (order.empty() || order.back() != name) order.push_back(name);
  // Network order while the changes are applied once, then by level from 2 down.
  EXPECT_EQ(order, (std::vector<std::string>{"A0", "A1", "A2", "A1", "A0"}));
  for (vxNetAnlage* a : GetHzNetwork()->getAnlagen()) a->getSources().RemoveAll();
  SetHzNetwork(nullptr);
}

// An installation without valid design temperatures: the dialog once; Cancel stops the run, OK
// with the pair set lets it go on.
TEST(HzDesignRun, MissingDesignTemperaturesAskOnce) {
  FluidScope fluid;
  topotest::ConfigScope config;
  for (bool ok : {false, true}) {
    TwoRadiatorNet t;
    t.gen->hasPair = false;
    NetworkScope scope;
    ASSERT_TRUE(topotest::BuildTopology(*t.net.anlage));
    GetHzNetwork()->addAnlage(t.net.anlage.release());
    static int shown = 0;
    static DesignPart* source = nullptr;
    static bool answer = false;
    shown = 0;
    source = t.gen;
    answer = ok;
    struct Answering : HzRunHooks {
      bool askDesignTemperatures(CWnd*) override {
        ++shown;
        if (answer) source->setTemperatures(Pair(70, 55));
        return answer;
      }
    } hooks;
    {
      HzRunHooksScope scope(hooks);
      CHzAuslegung run;
      EXPECT_EQ(run.run(), ok);
    }
    EXPECT_EQ(shown, 1);
  }
}

// One circuit on a flow path built by hand: supply [p0, anchor] [p1, radiator], return [p2]
// [K, p3], the bypass [pb]; every section carries 0.1 kg/s. With cp constant, the mixing share
// m = ṁ(1 kW, TP, TR) / ṁ(1 kW, T_S,sec, TR) = (T_S,sec − TR) / (TP − TR):
//   80 °C primary, 60/40 secondary, 40 °C back: m = 20 / 40 = 0.5, so the primary carries 0.05 kg/s
//   and the bypass 0.05 kg/s with no heat at 40 °C; a separator set to 20 % gives m = 1.2 and
//   0.12 kg/s.
TEST(HzDesignRun, MixingShareOfACircuit) {
  FluidScope fluid;
  struct Case {
    bool decoupler;
    double ratio;
    CHzTemperaturPaar secondary;
    double tpC, trC;
    bool inReturn;
    bool result;
    double primary, bypass;
    std::vector<std::string> reports;
    bool constantMixing = false;  // the valve's node with a plain node behind it
  } cases[] = {
      {false, 0.0, Pair(60, 40), 80, 40, true, true, 0.05, 0.05, {}},
      {true, 1.2, CHzTemperaturPaar(), 80, 40, true, true, 0.12, 0.0, {}},
      {true, 0.8, CHzTemperaturPaar(), 80, 40, true, true, 0.1, 0.0, {}},
      {false, 0.0, Pair(80, 40), 80, 40, true, true, 0.1, 0.0, {}},
      {false, 0.0, CHzTemperaturPaar(), 80, 40, true, false, 0.1, 0.0, {"1/1:Auslegung hydraulische Schaltungen"}},
      {false, 0.0, Pair(40, 60), 80, 40, true, false, 0.1, 0.0, {"0/4:Auslegung hydraulische Schaltungen"}},
      {false, 0.0, Pair(60, 40), 80, 65, true, false, 0.1, 0.0, {"0/4:Auslegung hydraulische Schaltungen"}},
      {false, 0.0, Pair(60, 40), 55, 40, true, false, 0.1, 0.0, {"0/5:Auslegung hydraulische Schaltungen"}},
      {false, 0.0, Pair(60, 40), 80, 40, false, false, 0.1, 0.0, {"0/10:Fehlende Teilstrecken"}},
      {false,
       0.0,
       Pair(80, 40),
       80,
       40,
       true,
       true,
       0.1,
       0.0,
       {"1/1:Auslegung hydraulische Schaltungen Beimischschaltung mit Konstantbeimischung"},
       true},
  };
  for (const Case& c : cases) {
    Net net;
    NetworkScope scope;
    DesignPart* k = AddPart(net, c.decoupler ? HZ_STRANGAUSGANG : HZ_DREIWEGEARMATUR, 3, L"K");
    k->setSubType(c.decoupler ? 30101 : 30501);
    k->circuit = true;
    k->circuitPair = c.secondary;
    k->ratio = c.ratio;
    k->decoupler = c.decoupler;
    Part* tee = net.add(HZ_TSTUECK, 3, L"tee");
    DesignPart* rad = AddPart(net, HZ_HEIZKOERPER, 2, L"rad");
    HzBypass node, behind;
    node.supplyEnd = c.decoupler || c.constantMixing ? static_cast<vxNetBauteil*>(k) : tee;
    node.returnEnd = c.constantMixing ? static_cast<vxNetBauteil*>(tee) : k;
    if (c.constantMixing) {
      behind.supplyEnd = tee;
      behind.returnEnd = tee;
      node.downstream = &behind;
    }
    k->knoten = &node;
    std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
    const auto section = [&](std::initializer_list<vxNetBauteil*> parts, int kind) {
      sections.push_back(std::make_unique<vxNetTeilstrecke>());
      for (vxNetBauteil* p : parts) sections.back()->addBauteil(p);
      sections.back()->setKind(kind);
      HzFlux::HzPartialFlux part;
      part.kind = 0;
      part.consumerCount = 1;
      part.massFlow100 = part.massFlowGlz = 0.1;
      part.heatFlow100 = part.heatFlowGlz = 0.1 * kCp * 20.0;
      sections.back()->getFlux().addPartialFlux(part);
      return sections.back().get();
    };
    vxNetTeilstrecke* ps = section({net.pipe(1), node.supplyEnd}, 0);
    vxNetTeilstrecke* ss = section({net.pipe(1), rad}, 2);
    vxNetTeilstrecke* sr = section({net.pipe(0)}, 2);
    vxNetTeilstrecke* pr = c.inReturn ? section({k, net.pipe(0)}, 0) : section({net.pipe(0)}, 0);
    vxNetTeilstrecke* bypass = section({net.pipe(-1)}, 3);
    bypass->getFlux().clear();
    node.getTeilstrecken().Add(bypass);
    pr->getFlux().designSupplyTemperature = c.tpC + K0;
    sr->getFlux().waterTemperature = c.trC + K0;
    vxNetFliessweg path;
    for (vxNetTeilstrecke* s : {ps, ss, sr, pr}) path.addTeilstrecke(s);
    path.getEndBauteile().Add(rad);
    CHzAuslegung run;
    EXPECT_EQ(run.designCircuit(net.anlage.get(), &path, k), c.result) << &c - cases;
    EXPECT_EQ(Titles(scope), c.reports) << &c - cases;
    EXPECT_NEAR(ps->getFlux().getMassFlow100(-1), c.primary, 1e-12) << &c - cases;
    EXPECT_NEAR(pr->getFlux().getMassFlow100(-1), c.primary, 1e-12) << &c - cases;
    EXPECT_NEAR(ss->getFlux().getMassFlow100(-1), 0.1, 1e-12) << &c - cases;
    EXPECT_NEAR(bypass->getFlux().getMassFlow100(-1), c.bypass, 1e-12) << &c - cases;
    if (c.bypass > 0.0) {
      EXPECT_EQ(bypass->getFlux().getHeatFlow100(-1), 0.0);
      EXPECT_NEAR(bypass->getFlux().waterTemperature - K0, 40.0, 1e-9);
    }
  }
}

// Hot water of stations by section, a user curve φ = 0.6: five stations in one part give
// n = 3, the part 3/5 of its values (h = 0.6); in priority mode the station heating carries
// 1 − h = 0.4 of its own; a section on the flow path of a buffer storage carries the coincidence
// factor 0.5 on its hot water (h taken before it); a section with its own simultaneity 50 % keeps
// half of everything.
TEST(HzDesignRun, HotWaterSimultaneityOfStations) {
  FluidScope fluid;
  topotest::ConfigScope config;
  CHzTwwGleichzeitigkeit& sim = config.config.dhwSimultaneity;
  sim.model = 0;
  sim.a = 0.6;
  sim.b = 0.0;
  sim.c = 0.0;
  sim.parallel = 0;
  sim.coincidenceGeneratorBuffer = 0.5;
  Net net;
  NetworkScope scope;
  DesignPart* station = AddPart(net, HZ_FLATSTATION, 4, L"WST");
  DesignPart* buffer = AddPart(net, HZ_STRANGAUSGANG, 4, L"Puffer");
  buffer->decoupler = true;
  buffer->setSubType(30102);
  net.anlage->getStatistik().count(station);
  struct Case {
    bool buffer;
    int16_t ownPercent;
    double hotWater, heating;  // simultaneous mass flows, kg/s
  } cases[] = {
      {false, 0, 0.6, 0.4 * 0.2},
      {true, 0, 0.3, 0.4 * 0.2},
      {false, 50, 0.5, 0.1},
  };
  std::vector<vxNetTeilstrecke*> sections;
  auto* path = new vxNetFliessweg;
  path->getEndBauteile().Add(buffer);
  for (const Case& c : cases) {
    auto* s = new vxNetTeilstrecke;
    net.anlage->addTeilstrecke(s);
    sections.push_back(s);
    s->setKind(0);
    s->getStoredValues().shorts[0] = c.ownPercent;
    if (c.buffer) path->addTeilstrecke(s);
    HzFlux::HzPartialFlux hot, heat;
    hot.kind = 1;
    hot.consumerCount = 5;
    hot.massFlow100 = hot.maxMassFlow = 1.0;
    hot.heatFlow100 = 1000.0;
    heat.kind = 2;
    heat.consumerCount = 5;
    heat.massFlow100 = heat.maxMassFlow = 0.2;
    heat.heatFlow100 = 200.0;
    s->getFlux().addPartialFlux(hot);
    s->getFlux().addPartialFlux(heat);
  }
  net.anlage->addFliessweg(path);
  // A return section behind a consumer with five stations' hot water only, designed from 60 °C:
  // 0.6 kg/s and 600 W simultaneous give 60 − 600 / (0.6 · 4186) = 59.761108 °C.
  DesignPart* rad = AddPart(net, HZ_HEIZKOERPER, 2, L"HK");
  auto* feed = new vxNetTeilstrecke;
  feed->addBauteil(rad);
  feed->setKind(2);
  net.anlage->addTeilstrecke(feed);
  auto* back = new vxNetTeilstrecke;
  back->setKind(0);
  net.anlage->addTeilstrecke(back);
  HzFlux::HzPartialFlux hot;
  hot.kind = 1;
  hot.consumerCount = 5;
  hot.massFlow100 = hot.maxMassFlow = 1.0;
  hot.heatFlow100 = 1000.0;
  back->getFlux().addPartialFlux(hot);
  back->getFlux().designSupplyTemperature = 60.0 + K0;
  back->getFlux().waterTemperature = 50.0 + K0;
  auto* consumerPath = new vxNetFliessweg;
  consumerPath->getEndBauteile().Add(rad);
  consumerPath->addTeilstrecke(feed);
  consumerPath->addTeilstrecke(back);
  net.anlage->addFliessweg(consumerPath);
  CHzAuslegung run;
  run.proposeSimultaneity(net.anlage.get());
  EXPECT_NEAR(back->getFlux().waterTemperature - K0, 59.761108, 1e-6);
  for (size_t i = 0; i < sections.size(); ++i) {
    EXPECT_EQ(sections[i]->getFlux().bufferMark, cases[i].buffer ? 1 : 0) << i;
    EXPECT_NEAR(sections[i]->getFlux().getMassFlowGlz(1), cases[i].hotWater, 1e-12) << i;
    EXPECT_NEAR(sections[i]->getFlux().getMassFlowGlz(2), cases[i].heating, 1e-12) << i;
  }
  // The warning about the default coincidence factor needs a counted buffer storage.
  EXPECT_EQ(scope.reports().GetSize(), 0);
  net.anlage->getStatistik().count(buffer);
  sim.coincidenceGeneratorBuffer = CHzTwwGleichzeitigkeit::kDefaultCoincidence;
  run.proposeSimultaneity(net.anlage.get());
  ASSERT_EQ(scope.reports().GetSize(), 1);
  EXPECT_NE(scope.reports().GetAt(0)->title.Find(L"Gleichzeitigkeitsangaben nicht eindeutig"), -1);
}

// A water heater's flow path beside radiators: a three-way valve outside the path's circuit becomes
// a diverting valve and needs a pump; a tee without valve means parallel operation (a warning);
// neither, or no radiator, says nothing.
TEST(HzInstallationChecks, PriorityCircuitOfAWaterHeater) {
  struct Case {
    bool radiator, valve, tee, pump;
    bool result;
    std::vector<std::string> reports;
    int32_t valveSubtype;
  } cases[] = {
      {true, true, true, false, false, {"0/1:Unvollst\u00e4ndige Vorrangschaltung erkannt"}, 30502},
      {true, true, true, true, true, {}, 30502},
      {true, false, true, false, false, {"1/1:Unvollst\u00e4ndige Vorrangschaltung erkannt"}, 0},
      {true, false, false, false, true, {}, 0},
      {false, true, true, false, true, {}, 30501},
  };
  for (const Case& c : cases) {
    Net net;
    NetworkScope scope;
    DesignPart* heater = AddPart(net, HZ_STRANGAUSGANG, 2, L"WW");
    heater->setSubType(30301);
    net.anlage->getConsumers().Add(heater);
    if (c.radiator) AddPart(net, HZ_HEIZKOERPER, 2, L"HK");
    DesignPart* valve = AddPart(net, HZ_DREIWEGEARMATUR, 3, L"3WV");
    valve->setSubType(30501);
    DesignPart* tee = AddPart(net, HZ_TSTUECK, 3, L"T");
    DesignPart* pump = AddPart(net, HZ_PUMPE, 2, L"P");
    HzBypass node;
    node.supplyEnd = tee;
    auto* path = new vxNetFliessweg;
    auto* s = new vxNetTeilstrecke;
    net.anlage->addTeilstrecke(s);
    s->addBauteil(net.pipe(1));
    if (c.pump) s->addBauteil(pump);
    if (c.tee) s->addBauteil(tee);
    if (c.valve) s->addBauteil(valve);
    s->addBauteil(heater);
    path->addTeilstrecke(s);
    path->getEndBauteile().Add(heater);
    path->getBypasses().Add(&node);
    net.anlage->addFliessweg(path);
    EXPECT_EQ(CheckVorrangschaltung(net.anlage.get()), c.result) << &c - cases;
    EXPECT_EQ(Titles(scope), c.reports) << &c - cases;
    EXPECT_EQ(valve->getSubType(), c.valveSubtype == 0 ? 30501 : c.valveSubtype) << &c - cases;
  }
}

// The other sources of an installation take the pair of the one given; the installation's pair
// and mode reach every source.
TEST(HzDesignPair, SourcesOfOneInstallationKeptTogether) {
  Net net;
  NetworkScope scope;
  DesignPart* a = AddPart(net, HZ_ERZEUGER, 2, L"E1");
  DesignPart* b = AddPart(net, HZ_ERZEUGER, 2, L"E2");
  DesignPart* c = AddPart(net, HZ_ERZEUGER, 2, L"E3");
  for (DesignPart* s : {a, b, c}) s->setTemperatures(Pair(70, 50));
  a->setTemperatures(Pair(80, 60));
  vxNetAnlage* installation = net.anlage.release();
  GetHzNetwork()->addAnlage(installation);
  EXPECT_EQ(FindAnlageOfSource(b), installation);
  EXPECT_EQ(FindAnlageOfConsumer(b), nullptr);
  SyncSourceTemperatures(a);
  for (DesignPart* s : {b, c}) EXPECT_TRUE(s->pair.equals(Pair(80, 60), 1e-12));
  EXPECT_TRUE(SetInstallationDesignTemperatures(installation, Pair(75, 55), 2));
  for (DesignPart* s : {a, b, c}) {
    EXPECT_TRUE(s->pair.equals(Pair(75, 55), 1e-12));
    EXPECT_EQ(s->mode, 2);
  }
  installation->getSources().RemoveAll();
  SetHzNetwork(nullptr);
}

// An apartment station on two flow paths: its hot water (0.1 kg/s) is added once to the sections
// from it toward the source, on the supply side ending at it and the return side starting at it;
// the radiators' own sections behind it carry none.
TEST(HzDesignRun, StationFlowsAddedOncePerStation) {
  topotest::ConfigScope config;
  Net net;
  NetworkScope scope;
  DesignPart* gen = AddPart(net, HZ_ERZEUGER, 2, L"gen");
  DesignPart* station = AddPart(net, HZ_FLATSTATION, 4, L"WST");
  station->heat = 4000.0;
  station->massFlow = 0.1;
  station->partKind = 1;
  DesignPart* rad1 = AddPart(net, HZ_HEIZKOERPER, 2, L"rad1");
  DesignPart* rad2 = AddPart(net, HZ_HEIZKOERPER, 2, L"rad2");
  net.anlage->getStatistik().count(station);
  const auto section = [&](std::initializer_list<vxNetBauteil*> parts) {
    auto* s = new vxNetTeilstrecke;
    for (vxNetBauteil* p : parts) s->addBauteil(p);
    net.anlage->addTeilstrecke(s);
    return s;
  };
  vxNetTeilstrecke* s0 = section({net.pipe(1)});
  vxNetTeilstrecke* s1 = section({net.pipe(1), station});
  vxNetTeilstrecke* a1 = section({net.pipe(1), rad1});
  vxNetTeilstrecke* a2 = section({net.pipe(1), rad2});
  vxNetTeilstrecke* b1 = section({net.pipe(0)});
  vxNetTeilstrecke* b2 = section({net.pipe(0)});
  vxNetTeilstrecke* r1 = section({station, net.pipe(0)});
  for (auto [rad, a, b] : {std::tuple{rad1, a1, b1}, std::tuple{rad2, a2, b2}}) {
    auto* path = new vxNetFliessweg;
    path->setSource(gen);
    path->getEndBauteile().Add(rad);
    for (vxNetTeilstrecke* s : {s0, s1, a, b, r1}) path->addTeilstrecke(s);
    net.anlage->addFliessweg(path);
  }
  CHzAuslegung run;
  run.accumulateStationFlows(net.anlage.get());
  struct Row {
    vxNetTeilstrecke* s;
    double mass;
  } rows[] = {{s0, 0.1}, {s1, 0.1}, {r1, 0.1}, {a1, 0.0}, {a2, 0.0}, {b1, 0.0}, {b2, 0.0}};
  for (const Row& r : rows) {
    EXPECT_NEAR(r.s->getFlux().getMassFlow100(1), r.mass, 1e-12) << &r - rows;
    EXPECT_EQ(r.s->getFlux().getConsumerCount(1), r.mass > 0.0 ? 1 : 0) << &r - rows;
  }
}

// The same with an apartment station of the default settings: its hot water of 40 K × 15 l/min ×
// 60 × 1.163 = 41868 W at 60/30 °C is 41868 / (4186 × 30) = 0.333397 kg/s, on the sections from it
// toward the source only.
TEST(HzDesignRun, StationsOwnHotWaterReachesItsSections) {
  topotest::ConfigScope config;
  FluidScope fluid;
  Net net;
  NetworkScope scope;
  DesignPart* gen = AddPart(net, HZ_ERZEUGER, 2, L"gen");
  HzFlatstation station(L"WST");
  net.anlage->getBauteile().Add(&station);
  DesignPart* rad = AddPart(net, HZ_HEIZKOERPER, 2, L"rad");
  net.anlage->getStatistik().count(&station);
  const auto section = [&](std::initializer_list<vxNetBauteil*> parts) {
    auto* s = new vxNetTeilstrecke;
    for (vxNetBauteil* p : parts) s->addBauteil(p);
    net.anlage->addTeilstrecke(s);
    return s;
  };
  vxNetTeilstrecke* s0 = section({net.pipe(1)});
  vxNetTeilstrecke* s1 = section({net.pipe(1), &station});
  vxNetTeilstrecke* a = section({net.pipe(1), rad});
  vxNetTeilstrecke* b = section({net.pipe(0)});
  vxNetTeilstrecke* r1 = section({&station, net.pipe(0)});
  auto* path = new vxNetFliessweg;
  path->setSource(gen);
  path->getEndBauteile().Add(rad);
  for (vxNetTeilstrecke* s : {s0, s1, a, b, r1}) path->addTeilstrecke(s);
  net.anlage->addFliessweg(path);
  CHzAuslegung run;
  run.accumulateStationFlows(net.anlage.get());
  for (vxNetTeilstrecke* s : {s0, s1, r1}) {
    EXPECT_NEAR(s->getFlux().getMassFlow100(1), 0.333397, 1e-6);
    EXPECT_NEAR(s->getFlux().getHeatFlow100(1), 41868.0, 1e-6);
  }
  for (vxNetTeilstrecke* s : {a, b}) EXPECT_EQ(s->getFlux().getMassFlow100(1), 0.0);
  net.anlage->getBauteile().RemoveAll();
}
