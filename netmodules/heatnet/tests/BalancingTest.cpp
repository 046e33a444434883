// Hydraulic balancing of an independent section built by hand: one pump and radiator circuits of
// fixed losses, the throttle each radiator gets, the pump head, the deficit reports against the
// tolerance, fixed pump heads; the neutral pump's head conversion. Every expected value is worked
// out by hand in the comments.
#include <gtest/gtest.h>

#include <netcommon/CadInterface.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "StubCadWrapper.h"
#include "TopologyNet.h"
#include <corebase/WaitMessage.h>
#include <corebase/vxAttribute.h>
#include <netframework/NetApplication.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/HzDrosselarmatur.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzTopologyParts.h"

using topotest::ConfigScope;
using topotest::NetworkScope;

namespace {

// A component of fixed loss; as a radiator it is the regulating test component: its setting loss
// is the design pressure difference it was given, and it keeps the kv that difference needs.
class Loss : public HzBauteilFrame {
 public:
  Loss(int32_t type, const CString& id, double fixed, double setting)
      : HzBauteilFrame(id, type), fixed(fixed), setting(setting) {}
  void prepareCalculation(vxNetTeilstrecke*) override {
    CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
    r.clearResults();
    r.setFixedPressureLoss(fixed);
    r.settingLoss = static_cast<float>(setting);
  }
  vxNetTeilstrecke* getArmaturTeilstrecke() const override { return getTeilstrecke(); }
  void setDesignPressureDifference(double value) override {
    designed = true;
    setting = value;
    kv = CalcKvFromPressureLoss(volumeFlow, value, 977.76);
  }
  void prepareArmaturTeilstrecken() override {
    if (getTeilstrecke()) getTeilstrecke()->calculatePressureLoss();
  }
  SDim* getConnectionDimension(vxNetBauteil*) override { return &dimension; }
  void setPresetValue(double value, int) override { circuitLoss = value; }

  SDim dimension;
  double fixed;
  double setting;
  double circuitLoss = -1.0;
  bool designed = false;
  double volumeFlow = 0.04984;  // m³/h
  double kv = 0.0;
};

// The wait message's text as it was before the balancing showed its progress in it.
struct WaitTextScope {
  CString before = GetWaitMessage()->GetText();
  ~WaitTextScope() { GetWaitMessage()->SetText(before); }
};

// One pump and n radiator circuits: supply section (pump, pipe of 2,000 Pa), per circuit a consumer
// edge (pipe of the given loss and the radiator with 1,000 Pa setting loss), and a shared return
// pipe of no loss. Path k has number k + 1.
struct Installation {
  WaitTextScope waitText;
  NetworkScope scope;
  vxNetAnlage* anlage;
  vxHzIndependSection* part;
  std::vector<std::unique_ptr<vxNetBauteil>> parts;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  HzPumpe* pump;
  std::vector<Loss*> radiators;
  std::vector<vxNetFliessweg*> paths;

  Installation(std::initializer_list<double> edgeLosses, bool regulating = true) {
    anlage = new vxNetAnlage;
    GetHzNetwork()->addAnlage(anlage);
    part = new vxHzIndependSection(anlage);
    part->setIndex(0);
    anlage->addIndependSection(part);
    vxNetBauteil* gen = keep(new Loss(HZ_ERZEUGER, L"G", 0.0, 0.0));
    part->getSources().Add(gen);
    pump = new HzPumpe(L"P");
    keep(pump);
    pump->getOwnDruckverlustDaten().density = 977.76f;
    // The pump sits between the generator and the supply pipe, both of DN 25.
    vxNetBauteil* supplyPipe = keep(new Loss(HZ_ROHR, L"VL", 2000.0, 0.0));
    for (vxNetBauteil* c : {gen, supplyPipe, static_cast<vxNetBauteil*>(pump)}) {
      if (auto* loss = dynamic_cast<Loss*>(c)) loss->dimension.DN = 25;
      for (int k = c == pump ? 2 : 1; k-- > 0;) c->addAnschluss(new vxNetAnschluss);
    }
    topotest::Net::join(gen, pump);
    topotest::Net::join(pump, supplyPipe);
    vxNetTeilstrecke* supply = section({supplyPipe, pump}, 0);
    vxNetTeilstrecke* back = section({keep(new Loss(HZ_ROHR, L"RL", 0.0, 0.0))}, 0);
    int n = 0;
    for (double loss : edgeLosses) {
      auto* rad = new Loss(regulating || n == 0 ? HZ_HEIZKOERPER : HZ_STRANGAUSGANG, L"HK", 0.0, 1000.0);
      keep(rad);
      radiators.push_back(rad);
      vxNetTeilstrecke* edge = section({keep(new Loss(HZ_ROHR, L"A", loss - 3000.0, 0.0)), rad}, 2);
      auto* path = new vxNetFliessweg;
      path->setAnlage(anlage);
      path->setNumber(++n);
      path->setSource(gen);
      for (vxNetTeilstrecke* s : {supply, edge, back}) path->addTeilstrecke(s);
      path->getEndBauteile().Add(rad);
      part->addFliessweg(path);
      paths.push_back(path);
    }
    for (vxNetTeilstrecke* s : part->getTeilstrecken()) s->calculatePressureLoss();
  }
  ~Installation() {
    anlage->getBauteile().RemoveAll();
    SetHzNetwork(nullptr);
  }
  vxNetBauteil* keep(vxNetBauteil* c) {
    parts.emplace_back(c);
    anlage->getBauteile().Add(c);
    return c;
  }
  vxNetTeilstrecke* section(std::initializer_list<vxNetBauteil*> list, int kind) {
    sections.push_back(std::make_unique<vxNetTeilstrecke>());
    vxNetTeilstrecke* s = sections.back().get();
    for (vxNetBauteil* c : list) {
      s->addBauteil(c);
      c->setTeilstrecke(s);
    }
    s->setKind(kind);
    part->getTeilstrecken().Add(s);
    return s;
  }
  bool prepare() { return part->prepareAbgleiche() && part->preparePumps(); }
  double loss(int k) { return GetPathLoss(paths[k], -1); }
};

}  // namespace

// Paths of 12,000 and 8,000 Pa: the pump gets 12,000 Pa, 12,000 / (977.76 × 9.81) = 1.251 m; the
// worst radiator keeps its 1,000 Pa setting loss, the other gets 1,000 + 4,000 = 5,000 Pa, whose kv
// at 0.04984 m³/h is 0.04984 × sqrt(100000 / 5000 × 0.97776) = 0.2204 m³/h. Balancing off: the pump
// head only, no throttle. The wait message names the installation, the independent section and the
// pair level.
TEST(HzBalancing, OnePumpTwoRadiatorCircuits) {
  for (int on : {1, 0}) {
    ConfigScope config;
    config.config.balanceAfterCalculation = on;
    Installation n({12000.0, 8000.0});
    ASSERT_EQ(n.loss(0), 12000.0);
    ASSERT_EQ(n.loss(1), 8000.0);
    ASSERT_TRUE(n.prepare()) << testing::PrintToString(n.scope.list());
    for (vxNetBauteil* c : n.anlage->getBauteile()) c->setVisited(false);
    n.anlage->setDisplayName(L"Anlage Nord");
    CWaitMessage* wait = GetWaitMessage();
    wait->SetText(L"");
    EXPECT_TRUE(n.part->balance());
    EXPECT_EQ(n.scope.list(), std::vector<std::string>{}) << on;
    // The radiators' pairs have index 0; balancing off shows nothing.
    EXPECT_EQ(wait->GetText(), on ? L"Anlage Nord - Sektion 1, Abgleich Regelebene 0..." : L"") << on;
    EXPECT_NEAR(n.pump->getPumpHead(), 12000.0, 1e-6);
    EXPECT_NEAR(n.pump->head, 1.251, 0.0005);
    EXPECT_EQ(n.radiators[0]->setting, 1000.0);
    EXPECT_EQ(n.radiators[1]->designed, on == 1);
    EXPECT_EQ(n.radiators[1]->setting, on ? 5000.0 : 1000.0);
    EXPECT_EQ(n.loss(1), on ? 12000.0 : 8000.0);
    if (on) {
      EXPECT_NEAR(n.radiators[1]->kv, 0.2204, 0.00005);
    }
    EXPECT_EQ(config.config.balancingInProgress, 0);
  }
}

// The installation clears the traversal marks its components keep from earlier walks before it
// balances: the second radiator gets its 5,000 Pa (as above), and no remainder is reported.
namespace {

class LocationCad : public StubCadWrapper {
 public:
  void showLocation(const vxBasePoint3d&, CPfeilSettings*, double, int flag) override { shown.push_back(flag); }
  std::vector<int> shown;
};

}  // namespace

// The control levels shown in the drawing: every pair's supply and return component that is no
// pipe, the last pair first, with its level (index + 1). The two radiator circuits on one pump are
// two pairs of the first level, each a radiator that is both ends of its pair (its consumer edge):
// four marks of level 1. Without installations nothing is shown.
TEST(HzBalancing, ControlLevelsShownInTheDrawing) {
  const std::vector<int> levels{1, 1, 1, 1};
  Installation n({12000.0, 8000.0});
  ASSERT_TRUE(n.prepare());
  ASSERT_EQ(n.part->getAbgleiche().GetSize(), 2);
  CADWrapper* before = CadInterface::Get();
  LocationCad cad;
  CadInterface::Set(&cad);
  GetHzNetwork()->showControlLevels();
  CadInterface::Set(before);
  EXPECT_EQ(cad.shown, levels);
}

TEST(HzBalancing, InstallationClearsTheMarksOfEarlierWalks) {
  ConfigScope config;
  Installation n({12000.0, 8000.0});
  ASSERT_TRUE(n.prepare());
  for (vxNetBauteil* c : n.anlage->getBauteile()) c->setVisited(true);
  EXPECT_TRUE(n.anlage->balanceIndependentSections());
  EXPECT_EQ(n.scope.list(), std::vector<std::string>{});
  EXPECT_TRUE(n.radiators[1]->designed);
  EXPECT_EQ(n.radiators[1]->setting, 5000.0);
  EXPECT_EQ(n.loss(1), 12000.0);
}

// The component pass hands each radiator the loss of its circuit, its path less its own setting
// loss: 12,000 - 1,000 and 8,000 - 1,000 Pa; without radiators counted it hands nothing.
TEST(HzBalancing, ComponentPassHandsRadiatorsTheirCircuitLoss) {
  for (bool counted : {true, false}) {
    ConfigScope config;
    Installation n({12000.0, 8000.0});
    ASSERT_TRUE(n.prepare());
    if (counted)
      for (Loss* r : n.radiators) n.anlage->getStatistik().count(r);
    n.anlage->runCheckPasses();
    EXPECT_EQ(n.radiators[0]->circuitLoss, counted ? 11000.0 : -1.0);
    EXPECT_EQ(n.radiators[1]->circuitLoss, counted ? 7000.0 : -1.0);
  }
}

// A second path without regulating component keeps its remainder: 12,000 - 11,850 = 150 Pa above
// the tolerance of 100 Pa is reported against path 1; 12,000 - 11,910 = 90 Pa is not.
TEST(HzBalancing, DeficitAgainstTolerance) {
  struct Case {
    double second;
    std::vector<std::string> reports;
  } cases[] = {
      {11850.0,
       {"7:Es m\u00fcssen noch 150 Pa gegen\u00fcber dem ung\u00fcnstigsten Flie\u00dfweg Nr. 1 abgedrosselt "
        "werden."}},
      {11910.0, {}},
  };
  for (const Case& c : cases) {
    ConfigScope config;
    config.config.balancingTolerance = 100.0;
    Installation n({12000.0, c.second}, false);
    ASSERT_TRUE(n.prepare());
    EXPECT_TRUE(n.part->balance());
    EXPECT_EQ(n.scope.list(), c.reports) << c.second;
    if (!c.reports.empty()) {
      EXPECT_EQ(n.scope.reports()[0]->flowPath, n.paths[1]);
      EXPECT_NE(n.scope.reports()[0]->text.Find(L"Abhilfe: Eine Drosselarmatur in den Flie\u00dfweg einsetzen."), -1);
    }
    EXPECT_NEAR(n.pump->getPumpHead(), 12000.0, 1e-6);
  }
}

// A pump with a fixed head of 0.75 m where 12,000 Pa = 1.25 m are needed: the error with both
// heads in metres by the same density; a path needing nothing and a pump without fixed head: the
// pump is not needed.
TEST(HzBalancing, PumpHeadChecks) {
  {
    ConfigScope config;
    Installation n({12000.0, 8000.0});
    n.pump->flags = HzPumpe::kHeadGiven;
    n.pump->head = 0.75;
    ASSERT_TRUE(n.prepare());
    n.part->balance();
    EXPECT_EQ(n.scope.list(),
              std::vector<std::string>{"3:Die fest eingestellte Pumpenf\u00f6rderh\u00f6he von 0.75 m ist nicht "
                                       "ausreichend."});
    EXPECT_NE(n.scope.reports()[0]->text.Find(L": 1.25 m."), -1);
    EXPECT_EQ(n.scope.reports()[0]->component, n.pump);
    EXPECT_EQ(n.pump->head, 0.75);
  }
  {
    ConfigScope config;
    Installation n({3000.0});
    // No loss anywhere: the pipes of the path lose 2,000 + 0 Pa and the radiator 1,000 Pa; a fixed
    // loss taken away leaves nothing to pump against.
    for (auto& s : n.sections)
      for (vxNetBauteil* c : s->getBauteile())
        if (auto* l = dynamic_cast<Loss*>(c)) l->fixed = l->setting = 0.0;
    for (vxNetTeilstrecke* s : n.part->getTeilstrecken()) s->calculatePressureLoss();
    ASSERT_TRUE(n.prepare());
    n.part->balance();
    EXPECT_EQ(n.scope.list(), std::vector<std::string>{"3:Die Pumpe ist zur Versorgung des Netzes nicht n\u00f6tig."});
  }
}

// 25,000 Pa at 1000 kg/m³ is 25,000 / 9,810 = 2.548 m and back 25,000 Pa; at 977.76 kg/m³ back
// the same 25,000 Pa. A required pressure below 0 gives no head; a fixed head stays on reset.
TEST(HzBalancing, NeutralPumpHead) {
  for (float rho : {1000.0f, 977.76f}) {
    HzPumpe pump(L"P");
    pump.getOwnDruckverlustDaten().density = rho;
    pump.setPumpHead(25000.0);
    if (rho == 1000.0f) {
      EXPECT_NEAR(pump.head, 2.548, 0.0005);
    }
    EXPECT_NEAR(pump.getPumpHead(), 25000.0, 1e-9);
    pump.prepareCalculation(nullptr);
    EXPECT_NEAR(pump.getOwnDruckverlustDaten().pressureGain, 25000.0, 0.01);
    pump.resetPumpSetting();
    EXPECT_EQ(pump.head, 0.0);
    pump.setPumpHead(-5.0);
    EXPECT_EQ(pump.head, 0.0);
    pump.flags = HzPumpe::kHeadGiven;
    pump.head = 1.5;
    pump.resetPumpSetting();
    EXPECT_EQ(pump.head, 1.5);
    EXPECT_TRUE(pump.hasOperatingSetting());
  }
  EXPECT_EQ(CalcHeadFromPressure(1000.0, 0.0), 0.0);
}

namespace {

// A constant-admixture circuit (its upstream partner mixes) over a bypass path: section a
// (3,000 Pa), the bypass section (pipe of 300 Pa and, when given, a throttle valve with 200 Pa
// setting loss), section b (1,000 Pa).
struct Admixture {
  NetworkScope scope;
  ConfigScope config;
  vxNetAnlage anlage;
  vxHzIndependSection part{&anlage};
  std::vector<std::unique_ptr<vxNetBauteil>> parts;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  HzBypass circuit, partner;
  vxNetFliessweg path;
  Loss* valve = nullptr;
  vxNetTeilstrecke* bypass;

  Admixture(bool withValve, double a, double massFlow) {
    auto tee = [&](const wchar_t* name) {
      auto* t = new Loss(HZ_TSTUECK, name, 0.0, 0.0);
      for (int k = 0; k < 3; ++k) t->addAnschluss(new vxNetAnschluss);
      parts.emplace_back(t);
      return t;
    };
    circuit.supplyEnd = tee(L"T1");
    circuit.returnEnd = tee(L"T2");
    partner.supplyEnd = tee(L"T3");
    partner.returnEnd = tee(L"T4");
    partner.control = tee(L"V");
    circuit.upstream = &partner;
    bypass = section({keep(new Loss(HZ_ROHR, L"BP", 300.0, 0.0))}, 3);
    if (withValve) {
      valve = new Loss(HZ_DROSSELARMATUR, L"DR", 0.0, 200.0);
      keep(valve);
      bypass->addBauteil(valve);
      valve->setTeilstrecke(bypass);
    }
    HzFlux::HzPartialFlux flow;
    flow.massFlowGlz = massFlow;
    bypass->getFlux().addPartialFlux(flow);
    circuit.getTeilstrecken().Add(bypass);
    path.addTeilstrecke(section({keep(new Loss(HZ_ROHR, L"a", a, 0.0))}, 0));
    path.addTeilstrecke(bypass);
    path.addTeilstrecke(section({keep(new Loss(HZ_ROHR, L"b", 1000.0, 0.0))}, 0));
    for (auto& s : sections) s->calculatePressureLoss();
  }
  vxNetBauteil* keep(vxNetBauteil* c) {
    parts.emplace_back(c);
    return c;
  }
  vxNetTeilstrecke* section(std::initializer_list<vxNetBauteil*> list, int kind) {
    sections.push_back(std::make_unique<vxNetTeilstrecke>());
    vxNetTeilstrecke* s = sections.back().get();
    for (vxNetBauteil* c : list) {
      s->addBauteil(c);
      c->setTeilstrecke(s);
    }
    s->setKind(kind);
    return s;
  }
};

}  // namespace

// The bypass loses 300 + 200 = 500 Pa, the parallel path 3,000 + 1,000 = 4,000 Pa: the valve gets
// 4,000 - 500 + 200 = 3,700 Pa. Without valve the bypass loses 300 Pa: 3,700 Pa still to throttle
// above the tolerance; with a = 0 the difference is 1,000 - 300 = 700 Pa; with a = -650 (a pipe
// that gains) 50 Pa stays within the tolerance of 100 Pa. No mass flow: the warning.
TEST(HzBalancing, ConstantAdmixtureBypass) {
  {
    Admixture n(true, 3000.0, 0.01);
    ASSERT_EQ(n.circuit.getSchaltungsart(), HzBypass::kBeimischKonstant);
    ASSERT_EQ(n.circuit.getBypassDrosselarmatur(), n.valve);
    n.part.balanceConstantAdmixture(&n.circuit, &n.path);
    EXPECT_EQ(n.valve->setting, 3700.0);
    EXPECT_EQ(n.scope.list(), std::vector<std::string>{});
  }
  struct Case {
    double a, massFlow;
    std::vector<std::string> reports;
  } cases[] = {
      {3000.0,
       0.01,
       {"9:F\u00fcr die Konstantbeimischung m\u00fcssen noch 3700 Pa abgedrosselt werden um die Vorlauftemperatur "
        "sicherzustellen."}},
      {0.0,
       0.01,
       {"9:F\u00fcr die Konstantbeimischung m\u00fcssen noch 700 Pa abgedrosselt werden um die Vorlauftemperatur "
        "sicherzustellen."}},
      {-650.0, 0.01, {}},
      {-650.0,
       0.0,
       {"1:Der Massenstrom ist kleiner als 1 kg/h. Bitte pr\u00fcfen, ob die Konstantbeimischung \u00fcberhaupt "
        "notwendig ist."}},
  };
  for (const Case& c : cases) {
    Admixture n(false, c.a, c.massFlow);
    n.config.config.balancingTolerance = 100.0;
    n.part.balanceConstantAdmixture(&n.circuit, &n.path);
    EXPECT_EQ(n.scope.list(), c.reports) << c.a;
    if (!c.reports.empty() && c.reports[0][0] == '9') {
      EXPECT_NE(n.scope.reports()[0]->text.Find(L"\nAbhilfe 1: "), -1);
      EXPECT_NE(n.scope.reports()[0]->text.Find(L"\nAbhilfe 2: "), -1);
      EXPECT_EQ(n.scope.reports()[0]->section, n.bypass);
    }
  }
}

namespace {

// A throttle valve of fixed setting loss that keeps the design pressure difference it is given.
class BypassValve : public HzDrosselarmatur {
 public:
  BypassValve() : HzDrosselarmatur(L"DR") {}
  void prepareCalculation(vxNetTeilstrecke*) override {
    CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
    r.clearResults();
    r.settingLoss = static_cast<float>(setting);
  }
  void setDesignPressureDifference(double value) override { design = value; }
  double setting = 200.0;
  double design = -1.0;
};

// A mixing circuit: the three-way valve V (supply end) between S1 (pipe of a, flow entering) and
// the consumer section C (1,500 Pa, flow leaving), its third connection on the bypass (pipe of
// 300 Pa and the throttle valve); the tee T (return end) opens R1 (pipe of r1), then R2 (r2).
struct Throttled {
  NetworkScope scope;
  ConfigScope config;
  vxNetAnlage anlage;
  vxHzIndependSection part{&anlage};
  std::vector<std::unique_ptr<vxNetBauteil>> parts;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  HzBypass circuit;
  vxNetFliessweg path;
  BypassValve* valve;
  vxNetTeilstrecke* bypass;

  Throttled(double a, double r1, double r2, double massFlow) {
    auto* v3 = static_cast<Loss*>(keep(new Loss(HZ_DREIWEGEARMATUR, L"V", 0.0, 0.0)));
    v3->setSubType(30501);
    auto* tee = keep(new Loss(HZ_TSTUECK, L"T", 0.0, 0.0));
    for (vxNetBauteil* c : {static_cast<vxNetBauteil*>(v3), tee})
      for (int k = 0; k < 3; ++k) c->addAnschluss(new vxNetAnschluss);
    circuit.supplyEnd = v3;
    circuit.returnEnd = tee;
    vxNetBauteil* pa = keep(new Loss(HZ_ROHR, L"a", a, 0.0));
    vxNetBauteil* pc = keep(new Loss(HZ_ROHR, L"c", 1500.0, 0.0));
    vxNetBauteil* bp = keep(new Loss(HZ_ROHR, L"BP", 300.0, 0.0));
    vxNetBauteil* consumer = keep(new Loss(HZ_HEIZKOERPER, L"HK", 0.0, 0.0));
    valve = new BypassValve;
    valve->setNumber(7);
    keep(valve);
    vxNetTeilstrecke* s1 = section({pa, v3}, 0);
    vxNetTeilstrecke* c = section({pc, consumer}, 2);
    bypass = section({bp, valve}, 3);
    vxNetTeilstrecke* rs1 = section({tee, keep(new Loss(HZ_ROHR, L"r1", r1, 0.0))}, 0);
    vxNetTeilstrecke* rs2 = section({keep(new Loss(HZ_ROHR, L"r2", r2, 0.0))}, 0);
    const vxNetBauteil* joined[3] = {pa, pc, bp};
    for (int k = 0; k < 3; ++k) {
      v3->getAnschlussAt(k)->connected = const_cast<vxNetBauteil*>(joined[k]);
      v3->getAnschlussAt(k)->flowDirection = k == 0 ? 0 : 1;
    }
    HzFlux::HzPartialFlux flow;
    flow.massFlowGlz = massFlow;
    s1->getFlux().addPartialFlux(flow);
    HzFlux::HzPartialFlux own;
    own.massFlowGlz = 0.01;
    bypass->getFlux().addPartialFlux(own);
    circuit.getTeilstrecken().Add(bypass);
    for (vxNetTeilstrecke* t : {s1, c, rs1, rs2}) path.addTeilstrecke(t);
    path.getEndBauteile().Add(consumer);
    for (auto& t : sections) t->calculatePressureLoss();
  }
  vxNetBauteil* keep(vxNetBauteil* c) {
    parts.emplace_back(c);
    return c;
  }
  vxNetTeilstrecke* section(std::initializer_list<vxNetBauteil*> list, int kind) {
    sections.push_back(std::make_unique<vxNetTeilstrecke>());
    vxNetTeilstrecke* t = sections.back().get();
    for (vxNetBauteil* c : list) {
      t->addBauteil(c);
      c->setTeilstrecke(t);
    }
    t->setKind(kind);
    return t;
  }
};

}  // namespace

// The valve is marked as the bypass valve. The path's loss outside the circuit: S1 up to the
// valve V (a), the return from R2 back to T (r2 + r1); the bypass loses 300 + 200 = 500 Pa. With
// a = 2,000, r1 = 700, r2 = 800: d = 3,500 - 500 = 3,000 Pa, the valve is designed for
// 3,000 + 200 = 3,200 Pa. d of 1 Pa or less: no path loss (the valve is not needed) or a path loss
// below the bypass's (its resistance too high), each a warning at the valve. No flow: nothing but
// the mark. The bypass keeps its own flow afterwards; a calculation reset clears the mark.
TEST(HzBalancing, BypassThrottleValve) {
  struct Case {
    double a, r1, r2, massFlow;
    double design;
    std::vector<std::string> reports;
  } cases[] = {
      {2000.0, 700.0, 800.0, 0.05, 3200.0, {}},
      {0.0, 0.0, 0.0, 0.05, -1.0, {"3:Bauteil Nr. 7: Die Drosselarmatur im Bypass ist nicht erforderlich."}},
      {200.0,
       100.0,
       100.0,
       0.05,
       -1.0,
       {"3:Bauteil Nr. 7: Die Bypass-Strecke hat mit der Drosselarmatur einen zu hohen Widerstand."}},
      {2000.0, 700.0, 800.0, 0.0, -1.0, {}},
  };
  for (const Case& c : cases) {
    Throttled n(c.a, c.r1, c.r2, c.massFlow);
    ASSERT_EQ(n.circuit.getAnordnung(), 2);
    ASSERT_EQ(n.circuit.findDrosselarmatur(), n.valve);
    n.part.balanceBypassThrottle(&n.circuit, &n.path);
    EXPECT_TRUE(n.valve->isBypassArmatur()) << c.a;
    EXPECT_EQ(n.valve->design, c.design) << c.a;
    EXPECT_EQ(n.scope.list(), c.reports) << c.a;
    EXPECT_DOUBLE_EQ(n.bypass->getFlux().getMassFlowGlz(), 0.01) << c.a;
    EXPECT_EQ(n.config.config.balancingInProgress, 0);
    n.valve->resetCalculation();
    EXPECT_FALSE(n.valve->isBypassArmatur());
  }
}

// Two generator paths, a pump only in the first one's connecting section: the inconsistency
// error at that pump.
TEST(HzBalancing, GeneratorPumpMissing) {
  ConfigScope config;
  Installation n({3000.0});
  std::vector<std::unique_ptr<vxNetFliessweg>> owned;
  for (int k = 0; k < 2; ++k) {
    vxNetBauteil* gen = n.keep(new Loss(HZ_ERZEUGER, L"E", 0.0, 0.0));
    std::initializer_list<vxNetBauteil*> withPump = {gen, n.keep(new HzPumpe(L"P2"))};
    std::initializer_list<vxNetBauteil*> without = {gen};
    vxNetTeilstrecke* own = n.section(k == 0 ? withPump : without, 4);
    owned.push_back(std::make_unique<vxNetFliessweg>());
    vxNetFliessweg* p = owned.back().get();
    p->addTeilstrecke(own);
    p->addTeilstrecke(n.paths[0]->getTeilstrecken()[1]);
    p->setSource(gen);
    p->getEndBauteile().Add(n.radiators[0]);
    n.part->getGeneratorPaths().Add(p);
  }
  vxNetBauteil* pump = n.part->getGeneratorPaths()[0]->getTeilstrecken()[0]->getBauteile()[1];
  n.part->balanceGenerators();
  ASSERT_EQ(n.scope.list(), std::vector<std::string>{"2:Inkonsistenz Erzeuger-Pumpen: Wenn es eine Pumpe in der "
                                                     "Anbindeleitung eines Erzeugers gibt,"});
  EXPECT_EQ(n.scope.reports()[0]->component, pump);
  EXPECT_EQ(config.config.balancingInProgress, 0);
}

namespace {

// A flat curve of the head (Pa) over 0 to 0.001 m³/s.
vxPumpenKennlinie Flat(double head) {
  vxPumpenKennlinie c;
  c.addPunkt(0.0, head);
  c.addPunkt(0.001, head);
  return c;
}

// A pump at 0.5 m/s through 10 cm²: 0.0005 m³/s, water of 1000 kg/m³.
void SetFlow(HzPumpe& pump, float velocity) {
  CHzDruckverlustDaten& r = pump.getOwnDruckverlustDaten();
  r.density = 1000.0f;
  r.velocity = velocity;
  r.crossSection = 0.001f;
}

}  // namespace

// Stages of 19,999.6 and 30,000 Pa: 20,000 Pa is met by the first (both round to 20,000); 40,000 Pa
// by none: the last stage and one error with both heads in metres at 1000 kg/m³ (40,000 / 9,810 =
// 4.077 m, 30,000 / 9,810 = 3.058 m). A controlled pump whose smallest set point is 100 hPa is
// designed for 10,000 Pa when 5,000 Pa are asked.
TEST(HzBalancing, CataloguePumpDesign) {
  vxPumpe stepped;
  stepped.setName(L"Stufen");
  stepped.getKennlinien() = {Flat(19999.6), Flat(30000.0)};
  struct Case {
    double required;
    int curve;
    double gain;
    std::vector<std::string> reports;
  } cases[] = {
      {20000.0, 0, 19999.6, {}},
      {-5.0, 0, 19999.6, {}},
      {40000.0, 1, 30000.0, {"1:Die Umw\u00e4lzpumpe hat keine ausreichende F\u00f6rderh\u00f6he."}},
  };
  for (const Case& c : cases) {
    NetworkScope scope;
    HzPumpe pump(L"P");
    SetFlow(pump, 0.5f);
    pump.setPumpe(&stepped);
    ASSERT_TRUE(pump.hasPumpData());
    EXPECT_FALSE(pump.hasOperatingSetting());
    pump.setPumpHead(c.required);
    EXPECT_EQ(pump.designCurve, c.curve) << c.required;
    EXPECT_NEAR(pump.getPumpHead(), c.gain, 1e-6) << c.required;
    EXPECT_EQ(scope.list(), c.reports) << c.required;
    if (!c.reports.empty()) {
      EXPECT_NE(scope.reports()[0]->text.Find(L"Sollh\u00f6he 4.077 m, Isth\u00f6he 3.058 m"), -1);
    }
    pump.resetPumpSetting();
    EXPECT_EQ(pump.designCurve, -1);
    EXPECT_EQ(pump.getPumpHead(), 0.0);
  }
  vxPumpe controlled;
  controlled.setName(L"Geregelt");
  controlled.setRegelungsart(vxPumpe::RG_DPC);
  controlled.setSollwertbereich(100.0, 400.0);
  controlled.getKennlinien() = {Flat(50000.0)};
  NetworkScope scope;
  HzPumpe pump(L"P");
  SetFlow(pump, 0.5f);
  pump.setPumpe(&controlled);
  pump.userCurve = -1;
  pump.setPumpHead(5000.0);
  EXPECT_EQ(pump.designSetpoint, 10000.0);
  EXPECT_EQ(scope.list(), std::vector<std::string>{});
  pump.setPumpe(nullptr);
  EXPECT_FALSE(pump.hasPumpData());
}

// The operating point of a pump on its one stage (0 to 0.001 m³/s): at 0.0011 m³/s beyond 1.05 ×
// 0.001 and off the curve; at 0.00104 only off the curve; at 0.0005 on it.
TEST(HzBalancing, CataloguePumpOperatingPoint) {
  vxPumpe one;
  one.setName(L"Eine");
  one.getKennlinien() = {Flat(30000.0)};
  struct Case {
    float velocity;
    std::vector<std::string> reports;
  } cases[] = {
      {1.1f,
       {"2:Betriebspunkt liegt au\u00dferhalb der ermittelten Kennlinie.", "1:Pumpenkennlinie nicht ermittelbar."}},
      {1.04f, {"1:Pumpenkennlinie nicht ermittelbar."}},
      {0.5f, {}},
  };
  for (const Case& c : cases) {
    NetworkScope scope;
    HzPumpe pump(L"P");
    SetFlow(pump, c.velocity);
    pump.setPumpe(&one);
    EXPECT_TRUE(pump.hasOperatingSetting());  // a single curve
    pump.selectArmatur();
    EXPECT_EQ(scope.list(), c.reports) << c.velocity;
  }
}

// The heating pump catalogue: its two circulation pumps and two decentral radiator pumps read; at
// 0.75 m³/h the stepped pump needs stage 2 for 30,000 Pa: stage 1 gives 2.25 m = 22,500 Pa, stage 2
// between (0.5625, 4.21875 m) and (1.125, 3.375 m) gives 4.21875 - 0.84375 / 3 = 3.9375 m = 39,375 Pa.
TEST(HzBalancing, HeatingPumpCatalogue) {
  vxPumpenManager catalogue;
  CStringArray messages;
  ASSERT_EQ(
      catalogue.readKatalogDatei(CString((std::string(VX_DATA_DIR) + "/Support/Pumpen/PMP_HZ.txt").c_str()), &messages),
      4);
  const vxPumpe* stepped = catalogue.findKatalogPumpe(L"Neutral", L"HZ-S 30-60");
  ASSERT_NE(stepped, nullptr);
  ASSERT_EQ(stepped->getStufen(), 3);
  NetworkScope scope;
  HzPumpe pump(L"P");
  CHzDruckverlustDaten& r = pump.getOwnDruckverlustDaten();
  r.density = 1000.0f;
  r.crossSection = 0.001f;
  r.velocity = static_cast<float>(0.75 / 3600.0 / 0.001);
  pump.setPumpe(stepped);
  pump.setPumpHead(30000.0);
  EXPECT_EQ(pump.designCurve, 1);
  EXPECT_NEAR(pump.getPumpHead(), 39375.0, 1.0);
  EXPECT_EQ(scope.list(), std::vector<std::string>{});
  const vxPumpe* controlled = catalogue.findKatalogPumpe(L"Neutral", L"HZ-R 32-80");
  ASSERT_NE(controlled, nullptr);
  EXPECT_EQ(controlled->getSollwertMin(), 100.0);
}

// An independent section without anything, and one whose paths start at no source of it: no
// crash, no report, no throttle; the pump still gets the head its paths need (12,000 Pa).
TEST(HzBalancing, SectionWithoutPumpsOrSources) {
  ConfigScope config;
  {
    NetworkScope scope;
    vxNetAnlage anlage;
    vxHzIndependSection empty(&anlage);
    EXPECT_TRUE(empty.balance());
    EXPECT_EQ(scope.list(), std::vector<std::string>{});
  }
  Installation n({12000.0, 8000.0});
  ASSERT_TRUE(n.prepare());
  n.part->getSources().RemoveAll();
  EXPECT_TRUE(n.part->balance());
  EXPECT_EQ(n.scope.list(), std::vector<std::string>{});
  EXPECT_FALSE(n.radiators[0]->designed);
  EXPECT_FALSE(n.radiators[1]->designed);
  EXPECT_NEAR(n.pump->getPumpHead(), 12000.0, 1e-6);
  EXPECT_EQ(config.config.balancingInProgress, 0);
}

// Label values: head 1.25 m (2 decimals, set over a value the attribute held), pressure gain
// 1000 × 9.81 × 1.25 = 12,262.5 Pa, flow 0.75 m³/h, the catalogue pump's texts (empty without);
// other keys as the base; the label element in both network kinds.
TEST(HzBalancing, PumpLabelValues) {
  HzPumpe pump(L"P");
  pump.getOwnDruckverlustDaten().density = 1000.0f;
  pump.head = 1.25;
  pump.flow = 0.75;
  auto fill = [&](const wchar_t* key, double held = 0.0) {
    vxAttribute a;
    a.key = key;
    a.dblValue = held;
    EXPECT_TRUE(pump.fillLabelAttribute(a)) << CStringA(key).GetString();
    return a;
  };
  vxAttribute fh = fill(L"FH", 5.0);
  EXPECT_EQ(fh.dblValue, 1.25);
  EXPECT_EQ(fh.valueType, 1);
  EXPECT_EQ(fh.unit, 1001);
  EXPECT_EQ(fh.precision, 2);
  vxAttribute dp = fill(L"VX_HT_PRESSURE_DIFFERENCE");
  EXPECT_NEAR(dp.dblValue, 12262.5, 1e-9);
  EXPECT_EQ(dp.unit, 19001);
  EXPECT_EQ(dp.conversion, 1000000);
  EXPECT_EQ(dp.precision, 0);
  EXPECT_EQ(fill(L"VX_HT_FLOWRATE").dblValue, 0.75);
  EXPECT_EQ(fill(L"TYP").text, L"");
  vxPumpe catalogue;
  catalogue.setName(L"HZ-S 30-60");
  catalogue.setHersteller(L"Neutral");
  catalogue.getSerie().setName(L"HZ-S");
  catalogue.setBestellNr(L"HZS3060");
  pump.setPumpe(&catalogue);
  EXPECT_EQ(fill(L"HERST").text, L"Neutral");
  EXPECT_EQ(fill(L"SERIE").text, L"HZ-S");
  EXPECT_EQ(fill(L"VX_HT_ELEMENT_MODEL_NAME").text, L"HZ-S 30-60");
  EXPECT_EQ(fill(L"VX_HT_ELEMENT_ARTICLE_NUMBER").text, L"HZS3060");
  vxAttribute unknown;
  unknown.key = L"VX_HT_UNKNOWN";
  EXPECT_FALSE(pump.fillLabelAttribute(unknown));
  EXPECT_EQ(pump.getLabelElementKey(), L"VX_HT_PUMP");
  SetHzNetKind(1);
  EXPECT_EQ(pump.getLabelElementKey(), L"VX_CO_PUMP");
  SetHzNetKind(0);
}

namespace {

class ParameterCad : public StubCadWrapper {
 public:
  bool getAttributeDouble(const CString& handle, const CString& key, int typeCode, double& value) override {
    if (!given || handle != L"P" || typeCode != 1001 || key != expectedKey) return false;
    value = headValue;
    return true;
  }
  bool given = true;
  CString expectedKey = L"VX_HT_PRESSURE_HEAD";
  double headValue = 0.0;
};

}  // namespace

// The element parameter of the head, in the network kind's key: 3.5 m is taken; 1e-11 m and a
// missing parameter are not.
TEST(HzBalancing, PumpHeadFromElementParameter) {
  CADWrapper* before = CadInterface::Get();
  ParameterCad cad;
  CadInterface::Set(&cad);
  struct Case {
    bool given;
    double value;
    int kind;
    bool taken;
    double head;
  } cases[] = {
      {true, 3.5, 0, true, 3.5}, {true, 1e-11, 0, false, 1.0}, {false, 3.5, 0, false, 1.0}, {true, 2.0, 1, true, 2.0}};
  for (const Case& c : cases) {
    SetHzNetKind(c.kind);
    cad.given = c.given;
    cad.headValue = c.value;
    cad.expectedKey = c.kind == 1 ? L"VX_CO_PRESSURE_HEAD" : L"VX_HT_PRESSURE_HEAD";
    HzPumpe pump(L"P");
    pump.head = 1.0;
    EXPECT_EQ(pump.readParameterValues(), c.taken) << c.value;
    EXPECT_EQ(pump.head, c.head) << c.value;
  }
  SetHzNetKind(0);
  CadInterface::Set(before);
}

// The pump takes the sizes its neighbours show it: DN 25 (27.2 mm) and DN 32 (35.9 mm) give
// "DN 25/DN 32" and 32; DN 25 on both sides "DN 25"; a connection without component -4; a
// component that is no neighbour gets no record; defaults are new, unnamed entries.
TEST(HzBalancing, PumpConnectionDimensions) {
  HzPumpe pump(L"P");
  pump.setDefaults();
  EXPECT_EQ(pump.connectionDimensions[0].name, SDim().name);
  EXPECT_EQ(pump.connectionDimensions[1].DN, 0);
  Loss before(HZ_ROHR, L"A", 0.0, 0.0), after(HZ_ROHR, L"B", 0.0, 0.0), stranger(HZ_ROHR, L"C", 0.0, 0.0);
  before.dimension.DN = 25;
  before.dimension.di = 27.2;
  after.dimension.DN = 32;
  after.dimension.di = 35.9;
  for (vxNetBauteil* c :
       {static_cast<vxNetBauteil*>(&pump), static_cast<vxNetBauteil*>(&pump), static_cast<vxNetBauteil*>(&before)})
    c->addAnschluss(new vxNetAnschluss);
  topotest::Net::join(&before, &pump);
  EXPECT_EQ(pump.assignDimension(), -4);
  after.addAnschluss(new vxNetAnschluss);
  topotest::Net::join(&pump, &after);
  EXPECT_EQ(pump.assignDimension(), 32);
  EXPECT_EQ(pump.getOwnDruckverlustDaten().DN, 32);
  CString text;
  EXPECT_EQ(pump.getDimensionText(text), 25);
  EXPECT_EQ(text, CString(L"DN 25/DN 32"));
  ASSERT_NE(pump.getConnectionDimension(&after), nullptr);
  EXPECT_DOUBLE_EQ(pump.getConnectionDimension(&after)->di, 35.9);
  EXPECT_EQ(pump.getConnectionDimension(&after)->name, CString(L"DN 32"));
  EXPECT_DOUBLE_EQ(pump.getConnectionDimension(&before)->di, 27.2);
  EXPECT_EQ(pump.getConnectionDimension(&stranger), nullptr);
  after.dimension.DN = 25;
  EXPECT_EQ(pump.assignDimension(), 25);
  EXPECT_EQ(pump.getDimensionText(text), 25);
  EXPECT_EQ(text, CString(L"DN 25"));
}
