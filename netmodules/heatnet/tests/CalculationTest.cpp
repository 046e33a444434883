// The calculation driver and its steps against hand-worked values: the limits of the sizing
// criteria, the sizing of sections through a steel pipe table with water at 70 °C, the worst flow
// path, the heat transmission of bare and insulated pipes and the driver's edge cases.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "HzWater.h"
#include "TopologyNet.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzRohr.h"
#include "netmodel/HzTopologyParts.h"

using topotest::ConfigScope;
using topotest::NetworkScope;

namespace {

// Medium-weight steel pipe: DN and inner diameter (mm).
struct TableRow {
  int16_t dn;
  double di;
};
constexpr TableRow kSteel[] = {{15, 16.0}, {20, 21.6}, {25, 27.2}, {32, 35.9}};

// A pipe that steps through the table one row at a time; a given DN fixes its row.
class TablePipe : public topotest::Part {
 public:
  TablePipe() : Part(HZ_ROHR, L"R1") {}
  int16_t fitDimension() override {
    row = 0;
    for (int i = 0; i < 4; ++i)
      if (getGivenNennweite() == static_cast<uint16_t>(kSteel[i].dn)) row = i;
    apply();
    return 0;
  }
  int16_t increaseDimension() override {
    if (row + 1 > lastRow) return -1;
    ++row;
    apply();
    return 0;
  }
  int16_t assignDimension() override { return 0; }
  // Friction R × L from the section's hydraulics.
  void prepareCalculation(vxNetTeilstrecke* section) override {
    CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
    r.length = static_cast<float>(length);
    r.pipeFrictionLoss = section ? section->getDruckverlustDaten().pressureGradient * r.length : 0.0f;
  }
  void apply() {
    CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
    r.DN = kSteel[row].dn;
    r.innerDiameter = static_cast<float>(kSteel[row].di);
    r.crossSection = static_cast<float>(std::numbers::pi / 4.0 * std::pow(kSteel[row].di * 0.001, 2));
    r.roughness = 0.045f;
  }
  int row = 0;
  int lastRow = 3;
};

class WaterScope {
 public:
  WaterScope() { EXPECT_TRUE(LoadHzWater()); }
  ~WaterScope() { CHzMediumManager::instance().clear(); }
};

// One installation of one section holding one table pipe, 0.2841 kg/s at 70 °C.
struct OneSection {
  explicit OneSection(NetworkScope&) {
    anlage = new vxNetAnlage;
    GetHzNetwork()->addAnlage(anlage);
    GetHzNetwork()->setCurrentAnlage(anlage);
    section = new vxNetTeilstrecke;
    section->setKind(0);
    anlage->addTeilstrecke(section);
    section->addBauteil(&pipe);
    pipe.length = 10.0;
    HzFlux::HzPartialFlux part;
    part.kind = 0;
    part.consumerCount = 1;
    part.massFlowGlz = part.massFlow100 = part.maxMassFlow = 0.2841;
    section->getFlux().addPartialFlux(part);
    section->getFlux().waterTemperature = 343.15;
    section->getFlux().designSupplyTemperature = 343.15;
    section->getFlux().designReturnTemperature = 343.15;
  }
  TablePipe pipe;
  vxNetAnlage* anlage = nullptr;
  vxNetTeilstrecke* section = nullptr;
};

}  // namespace

// With bit 4 and DN 20/50, 100/200 Pa/m: DN 32 gets 100 + 12/30 × 100 = 140, DN 15 100, DN 65
// 200; bit 1 the one limit; an own limit wins. Velocity: none without bit 2, the connection limit
// next to a radiator, else the general one.
TEST(HzCalculation, LimitsOfTheSizingCriteria) {
  ConfigScope config;
  config.config.optDnMin = 20;
  config.config.optDnMax = 50;
  config.config.optRMin = 100.0;
  config.config.optRMax = 200.0;
  config.config.rMax = 250.0;
  config.config.wMax = 1.0;
  config.config.wMaxConnection = 0.5;
  const struct {
    int mode;
    int16_t dn;
    float own;
    double expected;
  } gradients[] = {{4, 32, 0.0f, 140.0}, {4, 15, 0.0f, 100.0}, {4, 65, 0.0f, 200.0}, {4, 20, 0.0f, 100.0},
                   {1, 32, 0.0f, 250.0}, {5, 32, 0.0f, 140.0}, {4, 32, 80.0f, 80.0}};
  for (const auto& c : gradients) {
    config.config.calcMode = c.mode;
    vxNetTeilstrecke s;
    s.getDruckverlustDaten().DN = c.dn;
    s.getStoredValues().values[5] = c.own;
    EXPECT_DOUBLE_EQ(GetAllowedPressureGradient(&s), c.expected) << c.mode << " DN " << c.dn;
  }

  topotest::Net net;
  auto* radiator = net.add(HZ_HEIZKOERPER, 1, L"HK");
  auto* valve = net.add(HZ_ABSPERRARMATUR, 2, L"V");
  auto* pipe = net.pipe(1);
  topotest::Net::join(radiator, valve);
  vxNetTeilstrecke connection, plain;
  connection.addBauteil(pipe);
  connection.addBauteil(valve);
  plain.addBauteil(pipe);
  EXPECT_TRUE(IsConsumerConnectionSection(&connection));
  EXPECT_FALSE(IsConsumerConnectionSection(&plain));
  config.config.calcMode = 1;
  EXPECT_EQ(GetAllowedVelocity(&plain), DBL_MAX);
  config.config.calcMode = 3;
  EXPECT_DOUBLE_EQ(GetAllowedVelocity(&plain), 1.0);
  EXPECT_DOUBLE_EQ(GetAllowedVelocity(&connection), 0.5);
  config.config.wMaxConnection = 0.0;
  EXPECT_DOUBLE_EQ(GetAllowedVelocity(&connection), 1.0);
  plain.getStoredValues().values[4] = 0.7f;
  EXPECT_DOUBLE_EQ(GetAllowedVelocity(&plain), static_cast<double>(0.7f));
}

// Exactly 0.01 m/s or 0.5 Pa/m above is within the tolerance, a little more is not.
TEST(HzCalculation, LimitTolerances) {
  const struct {
    double value, limit, tolerance;
    bool exceeds;
  } cases[] = {{0.81, 0.8, 0.01, false},   {static_cast<float>(0.81), 0.8, 0.01, false},
               {0.8101, 0.8, 0.01, true},  {100.5, 100.0, 0.5, false},
               {100.51, 100.0, 0.5, true}, {140.5f, 140.0, 0.5, false},
               {99.0, 100.0, 0.5, false},  {1.0, DBL_MAX, 0.01, false}};
  for (const auto& c : cases)
    EXPECT_EQ(ExceedsLimit(c.value, c.limit, c.tolerance), c.exceeds) << c.value << " " << c.limit;
}

// 0.2841 kg/s of water at 70 °C (977.76 kg/m³, ν 412.68e-9 m²/s), k 0.045 mm, λ by Colebrook-White
// worked by hand: d 16.0 w 1.4451 R 1785.7; d 21.6 w 0.7929 R 386.92; d 27.2 w 0.5000 R 121.47;
// d 35.9 w 0.2871 R 30.67 Pa/m. Each case starts at DN 15 and climbs one row at a time.
TEST(HzCalculation, SectionsSizedByGradientAndVelocity) {
  ConfigScope config;
  NetworkScope network;
  WaterScope water;
  config.config.optDnMin = 20;
  config.config.optDnMax = 50;
  config.config.optRMax = 200.0;
  const struct {
    int mode;
    double rMax, wMax, optRMin;
    int16_t dn;
    double w, R;
    std::vector<std::string> reports;
  } cases[] = {
      {1, 100.0, 9.0, 100.0, 32, 0.28705, 30.673, {}},
      {1, 400.0, 9.0, 100.0, 20, 0.79294, 386.924, {}},
      {2, 1.0, 0.6, 100.0, 25, 0.50005, 121.468, {}},
      {3, 1000.0, 0.45, 100.0, 32, 0.28705, 30.673, {}},
      // DN 25: 100 + 5/30 × 100 = 116.7 < 121.5, so DN 32; with 125 at DN 20, 137.5 at DN 25.
      {4, 1.0, 9.0, 100.0, 32, 0.28705, 30.673, {}},
      {4, 1.0, 9.0, 125.0, 25, 0.50005, 121.468, {}},
      // The table ends at DN 32 above the limit.
      {1, 10.0, 9.0, 100.0, 32, 0.28705, 30.673, {"7:R-Wert-Überschreitung (zulässig 10 Pa/m, berechnet 31 Pa/m)"}},
      {2,
       1.0,
       0.2,
       100.0,
       32,
       0.28705,
       30.673,
       {"6:Geschwindigkeits-Überschreitung (zulässig 0.20 m/s, berechnet 0.29 m/s)"}},
  };
  for (const auto& c : cases) {
    network.reports().removeReports(nullptr);
    OneSection net(network);
    config.config.calcMode = c.mode;
    config.config.rMax = c.rMax;
    config.config.wMax = c.wMax;
    config.config.optRMin = c.optRMin;
    DimensionSections(net.anlage);
    const CHzDruckverlustDaten& r = net.section->getDruckverlustDaten();
    EXPECT_EQ(r.DN, c.dn) << c.mode << " " << c.rMax << " " << c.wMax;
    EXPECT_NEAR(r.velocity, c.w, 2e-5) << c.mode;
    EXPECT_NEAR(r.pressureGradient, c.R, 0.05) << c.mode;
    EXPECT_FALSE(net.anlage->isDimensioning());
    EXPECT_EQ(network.list(), c.reports) << c.mode << " " << c.rMax;
    GetHzNetwork()->clear();
  }
}

// A fixed DN 20 stays and is reported; a branch line is neither sized nor reported; a bypass is
// sized but not reported; a section without flow has no velocity.
TEST(HzCalculation, FixedBranchBypassAndMissingFlow) {
  ConfigScope config;
  NetworkScope network;
  WaterScope water;
  config.config.calcMode = 1;
  config.config.rMax = 100.0;
  const struct {
    int kind;
    uint16_t given;
    bool flow;
    int16_t dn;
    std::vector<std::string> reports;
  } cases[] = {
      {0, 20, true, 20, {"7:R-Wert-Überschreitung (zulässig 100 Pa/m, berechnet 387 Pa/m)"}},
      {1, 0, true, 15, {}},
      {3, 0, true, 32, {}},
      {0, 0, false, 15, {"5:Fließgeschwindigkeit konnte nicht ermittelt werden."}},
  };
  for (const auto& c : cases) {
    network.reports().removeReports(nullptr);
    OneSection net(network);
    net.section->setKind(c.kind);
    net.pipe.setGivenNennweite(c.given);
    if (!c.flow) net.section->getFlux().clear();
    DimensionSections(net.anlage);
    EXPECT_EQ(net.section->getDruckverlustDaten().DN, c.dn) << c.kind;
    EXPECT_EQ(network.list(), c.reports) << c.kind;
    GetHzNetwork()->clear();
  }
}

// The valid path of largest loss sum; equal sums keep the earlier; a larger path that is no
// consumer path is passed over; all sums 0 gives the error.
TEST(HzCalculation, WorstFlowPath) {
  NetworkScope network;
  topotest::Net net;
  auto* radiator = net.add(HZ_HEIZKOERPER, 2, L"HK");
  auto* outlet = net.add(HZ_ENDBAUTEIL, 1, L"E");
  const struct {
    std::vector<float> losses;
    std::vector<bool> consumer;
    int worst;
  } cases[] = {
      {{1200.0f, 3400.0f, 2100.0f}, {true, true, true}, 1},
      {{3400.0f, 3400.0f, 100.0f}, {true, true, true}, 0},
      {{100.0f, 9000.0f, 200.0f}, {true, false, true}, 2},
      {{0.0f, 0.0f}, {true, true}, -1},
  };
  for (const auto& c : cases) {
    network.reports().removeReports(nullptr);
    vxHzIndependSection part(net.anlage.get());
    std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
    for (size_t i = 0; i < c.losses.size(); ++i) {
      auto s = std::make_unique<vxNetTeilstrecke>();
      // Split over two places of the record to show that the places are summed.
      s->getDruckverlustDaten().pipeFrictionLoss = c.losses[i] * 0.75f;
      s->getDruckverlustDaten().kvLoss = c.losses[i] * 0.25f;
      s->getDruckverlustDaten().pressureGain = 50000.0f;
      s->setOnWorstPath(true);
      auto* path = new vxNetFliessweg;
      path->getEndBauteile().Add(c.consumer[i] ? static_cast<vxNetBauteil*>(radiator) : outlet);
      path->addTeilstrecke(s.get());
      path->sumSections(-1);
      part.addFliessweg(path);
      part.getTeilstrecken().Add(s.get());
      sections.push_back(std::move(s));
    }
    EXPECT_EQ(FindWorstFlowPath(&part), c.worst >= 0);
    for (size_t i = 0; i < c.losses.size(); ++i) {
      EXPECT_EQ(part.getFliesswege()[i]->isWorst(), static_cast<int>(i) == c.worst) << i;
      EXPECT_EQ(sections[i]->isOnWorstPath(), static_cast<int>(i) == c.worst) << i;
    }
    if (c.worst < 0) {
      EXPECT_EQ(network.list(), std::vector<std::string>{"1:Es konnte kein ungünstigster Fließweg ermittelt werden!"});
    } else {
      EXPECT_TRUE(network.list().empty());
    }
  }
}

// Hand values: bare D 33.7 mm in air, π × 0.0337 × 10 = 1.0587 W/(m K); with 30 mm of insulation
// (D 93.7 mm) of λ 0.035: 1 / (ln(93.7/33.7) / (2π × 0.035) + 1 / (π × 0.0937 × 10)) = 0.2004.
// 10 m at 0.1 kg/s, cp 4190, 70 °C in 20 °C air: 293.15 + 50 × exp(−10 k / 419) = 341.902 K bare
// and 342.911 K insulated.
TEST(HzCalculation, HeatTransmissionAndOutletTemperatureOfPipes) {
  const struct { double insulation, k, outlet; } cases[] = {{0.0, 1.0587, 341.902}, {0.0937, 0.2004, 342.911}};
  for (const auto& c : cases) {
    const double k = GetPipeHeatTransmission(0.0337, c.insulation, 0.035);
    EXPECT_NEAR(k, c.k, 5e-5) << c.insulation;
    EXPECT_NEAR(CalcPipeOutletTemperature(10.0, 293.15, 343.15, 0.1, k, 4190.0), c.outlet, 5e-4) << c.insulation;
  }
}

// No installations: nothing calculated, the materials still set state 3. An installation without
// sections fails its checks with the English text, and a second, sound one is then not calculated.
TEST(HzCalculation, DriverEdgeCases) {
  ConfigScope config;
  NetworkScope network;
  config.config.alwaysRecalcMaterial = 1;
  config.config.netState = 1;
  CalculateNetwork();
  EXPECT_EQ(config.config.netState, 3);
  EXPECT_TRUE(network.list().empty());

  config.config.netState = 1;
  auto* empty = new vxNetAnlage;
  GetHzNetwork()->addAnlage(empty);
  auto* second = new vxNetAnlage;
  GetHzNetwork()->addAnlage(second);
  TablePipe pipe;
  auto* s = new vxNetTeilstrecke;
  s->addBauteil(&pipe);
  second->addTeilstrecke(s);
  auto* path = new vxNetFliessweg;
  path->addTeilstrecke(s);
  second->addFliessweg(path);
  GetHzNetwork()->setCurrentAnlage(second);
  CalculateNetwork();
  EXPECT_EQ(config.config.netState, 1);
  EXPECT_EQ(network.list(), std::vector<std::string>{"1:Unkown Error: No flow paths available"});
  EXPECT_EQ(GetHzNetwork()->getCurrentAnlage(), second);
  // The second's own check passed: its pipe was reset to the first row.
  EXPECT_EQ(pipe.getOwnDruckverlustDaten().DN, 15);
}

namespace {

// A component with a water content of its own (negative: it answers none).
class ContentPart : public topotest::Part {
 public:
  ContentPart(double litres) : Part(HZ_HEIZKOERPER, L"HK"), content(litres * 0.001) {}
  bool getWaterVolume(double& volume, bool) const override {
    volume = content;
    return content >= 0.0;
  }
  double content;
};

}  // namespace

// Hand values: d 27.2 mm, 10 m: π/4 × 0.0272² × 10 = 5.8107e-3 m³, 10 % surcharge 5.8107e-4 m³,
// radiators of 12 l and 0 l; with vessels the empty radiator is reported, without it is not.
TEST(HzCalculation, WaterVolumeOfPipesAndComponents) {
  ConfigScope config;
  NetworkScope network;
  config.config.volumeSurcharge = 10;
  for (bool vessels : {false, true}) {
    network.reports().removeReports(nullptr);
    OneSection net(network);
    net.pipe.fitDimension();
    net.pipe.increaseDimension();
    net.pipe.increaseDimension();
    net.section->calculateFlow();
    ContentPart full(12.0), empty(0.0), none(-1.0);
    for (vxNetBauteil* c :
         {static_cast<vxNetBauteil*>(&full), static_cast<vxNetBauteil*>(&empty), static_cast<vxNetBauteil*>(&none)})
      net.anlage->getBauteile().Add(c);
    const HzWasserVolumen v = CalculateWaterVolume(net.anlage, vessels);
    EXPECT_NEAR(v.pipes, 5.81069e-3, 1e-8);
    EXPECT_NEAR(v.surcharge, 5.81069e-4, 1e-9);
    EXPECT_NEAR(v.components, 0.012, 1e-12);
    EXPECT_NEAR(v.total(), 0.0183918, 1e-7);
    EXPECT_EQ(network.list(), vessels ? std::vector<std::string>{"18:Es ist kein Wasservolumen eingetragen."}
                                      : std::vector<std::string>{})
        << vessels;
    GetHzNetwork()->clear();
  }
}

// 1 m³: one of two vessels fixed at 200 l leaves 0.8 m³ to the other; both fixed at 100 l cover
// 20 %; 1.988 of 2 m³ (99.4 %) warns, 1.990 (99.5 %, rounded 100) does not; no volume, no warning.
TEST(HzCalculation, ExpansionVesselShares) {
  NetworkScope network;
  const struct {
    double total;
    int vessels;
    std::vector<double> fixed;
    double share;
    std::string report;
  } cases[] = {
      {1.0, 2, {200.0}, 0.8, ""},
      {1.0, 3, {200.0}, 0.4, ""},
      {1.0,
       2,
       {100.0, 100.0},
       0.8,
       "7:Es werden nur 20.0 % vom Anlagenvolumen durch die vorhandenen Ausdehnungsgefäße abgedeckt."},
      {2.0,
       1,
       {1988.0},
       0.012,
       "7:Es werden nur 99.4 % vom Anlagenvolumen durch die vorhandenen Ausdehnungsgefäße abgedeckt."},
      {2.0, 1, {1990.0}, 0.01, ""},
      {0.5, 1, {800.0}, 0.0, ""},
      {0.0, 1, {100.0}, 0.0, ""},
      {1.0, 0, {}, 1.0, ""},
  };
  for (const auto& c : cases) {
    network.reports().removeReports(nullptr);
    const double share =
        ShareExpansionVolume(nullptr, c.total, c.vessels, c.fixed.data(), static_cast<int>(c.fixed.size()));
    EXPECT_NEAR(share, c.share, 1e-9) << c.total << " " << c.vessels;
    EXPECT_EQ(network.list(), c.report.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.report})
        << c.total;
  }
  network.reports().removeReports(nullptr);
  const double both[] = {100.0, 100.0};
  ShareExpansionVolume(nullptr, 1.0, 2, both, 2);
  ASSERT_EQ(network.reports().GetSize(), 1);
  CString text = network.reports()[0]->text;
  text.Remove(L'\r');
  EXPECT_GE(
      text.Find(L"abgedeckt.\nAbhilfe 1: Festgesetztes Anlagenvolumen lösen\nAbhilfe 2: Ein weiteres Gefäß vorsehen"),
      0);
}

// 126 bus nodes on a circuit pass quietly, 127 warn, 253 fail; 300 nodes and 5 circuits need
// max(ceil(300/252), ceil(5/2)) = 3 servers and couplers and 5 modules, 100 and 1 need 1, 1, 1;
// 15000 Pa at 1000 kg/m³ is 1.529 m.
TEST(HzCalculation, DecentralPumpBusLimitsAndBill) {
  NetworkScope network;
  const struct {
    int nodes;
    bool ok;
    std::string report;
  } limits[] = {
      {126, true, ""},
      {127, true, "6:Ab mehr als 126 (127 Stück) Busknoten an diesem Heizkreis empfiehlt der Hersteller die"},
      {252, true, "6:Ab mehr als 126 (252 Stück) Busknoten an diesem Heizkreis empfiehlt der Hersteller die"},
      {253, false, "7:Mehr als 252 Busknoten (253 Stück) sind an diesem Heizkreis nicht zugelassen!"},
  };
  for (const auto& c : limits) {
    network.reports().removeReports(nullptr);
    EXPECT_EQ(CheckCircuitBusNodes(nullptr, nullptr, c.nodes), c.ok) << c.nodes;
    EXPECT_EQ(network.list(), c.report.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.report})
        << c.nodes;
  }
  const struct {
    int nodes, circuits, servers, modules;
  } bills[] = {{300, 5, 3, 5}, {100, 1, 1, 1}, {505, 1, 3, 1}, {14, 0, 1, 1}};
  for (const auto& c : bills) {
    int servers = 0, modules = 0;
    GetZentrixQuantities(c.nodes, c.circuits, servers, modules);
    EXPECT_EQ(servers, c.servers) << c.nodes << "/" << c.circuits;
    EXPECT_EQ(modules, c.modules) << c.nodes << "/" << c.circuits;
  }
  EXPECT_NEAR(CalcHeadFromPressure(15000.0, 1000.0), 1.52905, 1e-5);
  EXPECT_EQ(CalcHeadFromPressure(15000.0, 0.0), 0.0);
}

namespace {

// Sections of one consumer flow path, each with a table pipe at the given row (fixed when the
// given DN is set), numbered from 1; the radiator ends the supply part.
struct FallingPath {
  FallingPath(const std::vector<int>& supplyRows, const std::vector<int>& returnRows) {
    anlage = new vxNetAnlage;
    GetHzNetwork()->addAnlage(anlage);
    GetHzNetwork()->setCurrentAnlage(anlage);
    path = new vxNetFliessweg;
    path->getEndBauteile().Add(&radiator);
    anlage->addFliessweg(path);
    const size_t count = supplyRows.size() + returnRows.size();
    for (size_t i = 0; i < count; ++i) pipes.push_back(std::make_unique<TablePipe>());
    for (size_t i = 0; i < count; ++i) {
      auto* s = new vxNetTeilstrecke;
      s->setNumber(static_cast<int32_t>(i + 1));
      s->setKind(0);
      s->addBauteil(pipes[i].get());
      if (i + 1 == supplyRows.size()) s->addBauteil(&radiator);
      pipes[i]->row = i < supplyRows.size() ? supplyRows[i] : returnRows[i - supplyRows.size()];
      pipes[i]->apply();
      s->calculateFlow();
      anlage->addTeilstrecke(s);
      path->addTeilstrecke(s);
      sections.push_back(s);
    }
  }
  void fix(size_t i, int16_t dn) { ASSERT_TRUE(sections[i]->setFixedNennweite(dn)); }
  std::vector<int> dns() const {
    std::vector<int> out;
    for (auto* s : sections) out.push_back(s->getDruckverlustDaten().DN);
    return out;
  }
  topotest::Part radiator{HZ_HEIZKOERPER, L"HK"};
  std::vector<std::unique_ptr<TablePipe>> pipes;
  std::vector<vxNetTeilstrecke*> sections;
  vxNetAnlage* anlage = nullptr;
  vxNetFliessweg* path = nullptr;
};

}  // namespace

// Supply DN 15, 20, 25 (radiator) and return 20, 15: every section nearer the source takes the
// largest size between it and the consumer. Switched off nothing changes; a pipe table that ends
// below the size gives the second warning; two fixed sizes in the wrong order the first.
TEST(HzCalculation, FallingDimensioning) {
  ConfigScope config;
  NetworkScope network;
  WaterScope water;
  const struct {
    int on;
    std::vector<int> supply, ret;
    int lastRowOfFirst;
    std::vector<int> fixed;  // per section: DN or 0
    std::vector<int> dns;
    std::vector<std::string> reports;
  } cases[] = {
      {1, {0, 1, 2}, {1, 0}, 3, {}, {25, 25, 25, 20, 20}, {}},
      {0, {0, 1, 2}, {1, 0}, 3, {}, {15, 20, 25, 20, 15}, {}},
      {1,
       {1, 0, 3},
       {0},
       1,
       {},
       {20, 32, 32, 15},
       {"4:Fließweg konnte zwischen Teilstrecke Nr. 1 und Teilstrecke Nr. 2. nicht durchgehend fallend dimensioniert "
        "werden."}},
      {1,
       {0, 1},
       {},
       3,
       {15, 20},
       {15, 20},
       {"10:Nennweite dieser Teilstrecke ist kleiner als die Nennweite der Folgeteilstrecke in Fließrichtung."}},
  };
  for (const auto& c : cases) {
    network.reports().removeReports(nullptr);
    config.config.sizeDescending = c.on;
    FallingPath net(c.supply, c.ret);
    net.pipes[0]->lastRow = c.lastRowOfFirst;
    for (size_t i = 0; i < c.fixed.size(); ++i)
      if (c.fixed[i]) net.fix(i, static_cast<int16_t>(c.fixed[i]));
    ApplyFallingDimensioning(net.anlage);
    EXPECT_EQ(net.dns(), c.dns) << c.on << " " << c.supply.size();
    EXPECT_EQ(network.list(), c.reports) << c.supply.size();
    GetHzNetwork()->clear();
  }
}

// Heights of the pipe ends along Y for drawing type 1 and along Z for type 2; no pipe gives 0.
TEST(HzCalculation, InstallationHeights) {
  ConfigScope config;
  topotest::Net net;
  auto* low = net.pipe(1);
  auto* high = net.pipe(1);
  auto* valve = net.add(HZ_ABSPERRARMATUR, 2, L"V");
  low->getAnschlussAt(0)->position = vxBasePoint3d{0.0, -1500.0, 200.0};
  low->getAnschlussAt(1)->position = vxBasePoint3d{0.0, 300.0, 900.0};
  high->getAnschlussAt(0)->position = vxBasePoint3d{0.0, 4200.0, -50.0};
  valve->getAnschlussAt(0)->position = vxBasePoint3d{0.0, 9000.0, 9000.0};
  auto* s = new vxNetTeilstrecke;
  s->addBauteil(valve);
  s->addBauteil(low);
  s->addBauteil(high);
  net.anlage->addTeilstrecke(s);
  const struct {
    int type;
    double highest, lowest;
  } cases[] = {{1, 4200.0, -1500.0}, {3, 4200.0, -1500.0}, {2, 900.0, -50.0}};
  for (const auto& c : cases) {
    config.config.drawingType = c.type;
    double highest = 1.0, lowest = 1.0;
    ComputeAnlageHeights(net.anlage.get(), highest, lowest);
    EXPECT_EQ(highest, c.highest) << c.type;
    EXPECT_EQ(lowest, c.lowest) << c.type;
  }
  vxNetAnlage empty;
  double highest = 1.0, lowest = 1.0;
  ComputeAnlageHeights(&empty, highest, lowest);
  EXPECT_EQ(highest, 0.0);
  EXPECT_EQ(lowest, 0.0);
}

namespace {

CString Padded(const wchar_t* label) {
  CString text = label;
  while (text.GetLength() < 60) text += L' ';
  return text + L": ";
}

}  // namespace

// One independent section, one radiator path (number 7) of 3400 Pa, one section of 12.5 m of
// d 27.2 mm: 5.81069e-4 m² × 12.5 = 7.263 l, 10 % surcharge 0.726 l, in all 7.990 l; no pumps.
// With heat losses off the text ends with the installation's volume.
TEST(HzCalculation, ResultSummaryOfACalculatedInstallation) {
  ConfigScope config;
  NetworkScope network;
  config.config.volumeSurcharge = 10;
  config.config.balanceAfterCalculation = 1;
  config.config.pipeHeatLoss = 0;
  topotest::Net net;
  net.anlage->setDisplayName(L"Kessel 1");
  auto* radiator = net.add(HZ_HEIZKOERPER, 2, L"HK");
  auto* pipe = net.pipe(1, 12.5);
  auto* s = new vxNetTeilstrecke;
  s->addBauteil(pipe);
  s->addBauteil(radiator);
  s->getDruckverlustDaten().crossSection = static_cast<float>(std::numbers::pi / 4.0 * 0.0272 * 0.0272);
  s->getDruckverlustDaten().pipeFrictionLoss = 3400.0f;
  net.anlage->addTeilstrecke(s);
  auto* part = new vxHzIndependSection(net.anlage.get());
  net.anlage->addIndependSection(part);
  auto* path = new vxNetFliessweg;
  path->setNumber(7);
  path->getEndBauteile().Add(radiator);
  path->addTeilstrecke(s);
  path->sumSections(-1);
  part->addFliessweg(path);
  part->getTeilstrecken().Add(s);
  ASSERT_TRUE(FindWorstFlowPath(part));

  HzBerechnungsStatistik statistics;
  statistics.volume = CalculateWaterVolume(net.anlage.get(), false);
  CollectCalculationStatistics(net.anlage.get(), statistics);
  WriteResultSummary(net.anlage.get(), statistics);
  const CString dashes(L'-', 84);
  const std::vector<CString> expected = {
      dashes,
      L"Ergebnisse für Anlage \"Kessel 1\" ",
      L"",
      L"Rodevuze beinhaltet: ",
      L" - Hydraulisch unabhängige Sektionen: 1",
      L" - Fließwege: 1",
      L" - Teilstrecken: 1",
      L" - Bauteile: 2",
      L"",
      L" - Erzeuger: 0",
      L" - Verbraucher: 1",
      L"",
      dashes,
      L"Maximale Druckverluste",
      L"",
      L" - Maximaler Druckverlust: 3400 Pa",
      L" - Referenzfließweg für den Abgleich: 7",
      L"",
      L"",
      L"Dieses Netz enthält keine Pumpen.",
      L"Eine Pumpenauslegung kann nur bei eingebauter Pumpe erfolgen.",
      L"",
      L"",
      dashes,
      L"Flüssigkeitsinhalt der Anlage",
      L"",
      Padded(L"Gesamtlänge des Rodevuzees") + L"    12.5 m",
      Padded(L"Volumen der Rohrleitungen") + L"     7.3 l",
      Padded(L"Volumen der Formteile, Armaturen") + L"     0.7 l (Zuschlag auf Rohrleitungen: 10%)",
      Padded(L"Volumen der Erzeuger, Verbraucher, Apparate") + L"     0.0 l",
      Padded(L"Volumen der Anlage") + L"     8.0 l",
  };
  const CStringArray* lines = net.anlage->getResultLines();
  ASSERT_NE(lines, nullptr);
  std::vector<CString> actual;
  for (INT_PTR i = 0; i < lines->GetSize(); ++i) actual.push_back(lines->GetAt(i));
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << i;
}

// Nothing counted prints "-" for every range; in cooling the losses are negative and the largest
// is -3.0, not 0. 10 m of -5 W/m insulated and 5 m of -3 W/m bare: -65 W, 67 %/ 33 % insulated;
// a bypass counts for the totals and the ambient range only.
TEST(HzCalculation, HeatLossRecordRangesAndSummaryLines) {
  ConfigScope config;
  NetworkScope network;
  CHzWaermeverlustStatistik empty;
  EXPECT_EQ(empty.formatAmbient(), CString(L"-"));
  EXPECT_EQ(empty.formatOperating(), CString(L"-"));
  EXPECT_EQ(empty.formatLossPerMetre(), CString(L"-"));

  CHzWaermeverlustStatistik cooling;
  cooling.addSection(10.0, 299.15, 279.15, -5.0, true, false);
  cooling.addSection(5.0, 301.15, 281.15, -3.0, false, false);
  cooling.addSection(0.0, 303.15, 250.0, -90.0, false, true);
  cooling.finish();
  EXPECT_EQ(cooling.formatAmbient(), CString(L"26.0/ 30.0"));
  EXPECT_EQ(cooling.formatOperating(), CString(L"6.0/ 8.0"));
  EXPECT_EQ(cooling.formatLossPerMetre(), CString(L"-5.0/ -3.0"));
  EXPECT_DOUBLE_EQ(cooling.totalLoss, -65.0);
  EXPECT_EQ(cooling.insulatedShare, 67);

  config.config.pipeHeatLoss = 1;
  vxNetAnlage installation;
  HzBerechnungsStatistik statistics;
  statistics.heatLosses = cooling;
  WriteResultSummary(&installation, statistics);
  const CStringArray& lines = *installation.getResultLines();
  const std::vector<CString> tail = {
      L"Wärmeverluste der Rohre bei Auslegungs-Betriebstemperatur (ohne Stichleitungen)",
      L"",
      Padded(L"Umgebungstemperatur (min/max)") + L"26.0/ 30.0 °C",
      Padded(L"Betriebstemperatur (min/max)") + L"6.0/ 8.0 °C",
      Padded(L"Spezifischer Wärmeverlust je Meter (min/max)") + L"-5.0/ -3.0 W/m",
      Padded(L"Mittlerer spezifischer Wärmeverlust") + L"-4.3 W/m",
      Padded(L"Anteil gedämmter/ ungedämmter Leitungen") + L"67%/ 33%",
      L"",
      Padded(L"Summe der Leitungswärmeverluste") + L"-65 W (-0.07 kW)",
      Padded(L"Anteil der Leitungswärmeverluste am Gesamtwärmestrom") + L"0 %",
  };
  ASSERT_GE(lines.GetSize(), static_cast<INT_PTR>(tail.size()));
  const INT_PTR first = lines.GetSize() - static_cast<INT_PTR>(tail.size());
  for (size_t i = 0; i < tail.size(); ++i) EXPECT_EQ(lines[first + static_cast<INT_PTR>(i)], tail[i]) << i;
}

namespace {

// Steel pipes of D 33.7 mm (bore 27.2 mm), bare or with 30 mm of insulation of λ 0.035 of their own.
struct SteelPipes {
  std::vector<std::unique_ptr<HzRohr>> owned;
  HzRohr* make(bool insulated) {
    owned.push_back(std::make_unique<HzRohr>(L"R"));
    SDim* d = owned.back()->getConnectionDimension(nullptr);
    d->DN = 25;
    d->di = 27.2;
    d->da = 33.7;
    if (insulated) {
      d->fFurther1 = 30.0f;
      d->fFurther2 = 0.035f;
    }
    return owned.back().get();
  }
};

// A source that gives its pair.
class Source : public topotest::Part {
 public:
  explicit Source(double supply) : Part(HZ_ERZEUGER, L"E") {
    pair.supply = supply;
    pair.ret = supply - 20.0;
  }
  bool getTemperatures(CHzTemperaturPaar& p) const override {
    p = pair;
    return true;
  }
  CHzTemperaturPaar pair;
};

}  // namespace

// 10 m sections of water at 70 °C in 20 °C air: bare 50 × 1.0587 = 52.936 W/m, 529.36 W;
// insulated 50 × 0.20041 = 10.02 W/m, 100.21 W; a branch line gets nothing; both switches off
// leave everything at 0.
TEST(HzCalculation, PipeHeatLossesOfTheSections) {
  ConfigScope config;
  NetworkScope network;
  SteelPipes steel;
  config.config.ambientTemperature = 293.15;
  topotest::Net net;
  vxNetBauteil* bare = steel.make(false);
  vxNetBauteil* insulated = steel.make(true);
  vxNetBauteil* branchPipe = steel.make(false);
  std::vector<vxNetTeilstrecke*> sections;
  for (auto [pipe, kind] : {std::pair{bare, 0}, std::pair{insulated, 0}, std::pair{branchPipe, 1}}) {
    auto* s = new vxNetTeilstrecke;
    s->setKind(kind);
    s->addBauteil(pipe);
    s->getDruckverlustDaten().length = 10.0f;
    s->getFlux().waterTemperature = 343.15;
    net.anlage->addTeilstrecke(s);
    sections.push_back(s);
  }
  for (int on : {1, 0}) {
    config.config.pipeHeatLoss = on;
    for (auto* s : sections) s->getFlux().heatLoss = 0.0;
    CHzWaermeverlustStatistik statistics;
    CalculatePipeHeatLosses(net.anlage.get(), statistics);
    const double expected[] = {on ? 529.358 : 0.0, on ? 100.205 : 0.0, 0.0};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(sections[i]->getFlux().heatLoss, expected[i], 2e-3) << on << i;
    EXPECT_NEAR(statistics.totalLoss, expected[0] + expected[1], 4e-3) << on;
    EXPECT_DOUBLE_EQ(statistics.totalLength, on ? 20.0 : 0.0);
    EXPECT_EQ(statistics.insulatedShare, on ? 50 : 0);
    EXPECT_EQ(statistics.formatOperating(), CString(on ? L"70.0/ 70.0" : L"-"));
    EXPECT_EQ(statistics.formatLossPerMetre(), CString(on ? L"10.0/ 52.9" : L"-"));
  }
}

// 10 m bare at 0.1 kg/s, 70 °C into 20 °C air, cp 4189.9 (the table at 70 °C):
// 293.15 + 50 exp(−10.587 / 418.99) = 341.902 K; insulated 342.911 K. A source of 80 °C into a
// circuit designed for 60 °C goes on at 60 °C: 293.15 + 40 exp(−10.587 / 418.46) = 332.151 K.
// A section without pipe passes its inlet on.
TEST(HzCalculation, SupplyTemperatureAlongTheFlowPath) {
  ConfigScope config;
  NetworkScope network;
  WaterScope water;
  SteelPipes steel;
  config.config.ambientTemperature = 293.15;
  config.config.pipeHeatLoss = 1;
  const struct {
    double source, design;
    bool insulated;
    bool withPipe;
    double outlet;
  } cases[] = {{343.15, 343.15, false, true, 341.902},
               {343.15, 343.15, true, true, 342.911},
               {353.15, 333.15, false, true, 332.151},
               {343.15, 353.15, false, false, 343.15}};
  for (const auto& c : cases) {
    topotest::Net net;
    Source source(c.source);
    net.anlage->getSources().Add(&source);
    auto* radiator = net.add(HZ_HEIZKOERPER, 2, L"HK");
    vxNetBauteil* pipe = steel.make(c.insulated);
    auto* s = new vxNetTeilstrecke;
    s->setKind(0);
    if (c.withPipe) s->addBauteil(pipe);
    s->addBauteil(radiator);
    s->getDruckverlustDaten().length = 10.0f;
    HzFlux::HzPartialFlux part;
    part.kind = 0;
    part.massFlowGlz = part.massFlow100 = 0.1;
    s->getFlux().addPartialFlux(part);
    s->getFlux().designSupplyTemperature = c.design;
    net.anlage->addTeilstrecke(s);
    auto* path = new vxNetFliessweg;
    path->getEndBauteile().Add(radiator);
    path->addTeilstrecke(s);
    net.anlage->addFliessweg(path);
    CalculateSupplyTemperatureDrop(net.anlage.get());
    EXPECT_NEAR(s->getFlux().supplyOutletTemperature, c.outlet, 5e-4) << c.source << " " << c.insulated;
    net.anlage->getSources().RemoveAll();
  }
}

// The checks' progress of three installations is 0, 33 and 66 %; one installation calculated with
// balancing off: its section sized (bit 1, 100 Pa/m: DN 32), its worst path found (10 m × 30.67
// Pa/m), the warning given, the summary written and the state 2.
TEST(HzCalculation, DriverProgressAndOneInstallationCalculated) {
  ConfigScope config;
  NetworkScope network;
  WaterScope water;
  for (int i = 0; i < 3; ++i) {
    OneSection net(network);
    net.anlage->setDisplayName(L"A");
    auto* path = new vxNetFliessweg;
    path->addTeilstrecke(net.section);
    net.anlage->addFliessweg(path);
    net.section->removeBauteil(&net.pipe);
  }
  std::string out;
  AfxSetBatchLogSink([&out](const CString& line) { out += line.ToUtf8() + "\n"; });
  CalculateNetwork();
  AfxSetBatchLogSink({});
  const size_t p0 = out.find("Warten: 0 %"), p33 = out.find("Warten: 33 %"), p66 = out.find("Warten: 66 %");
  EXPECT_NE(p0, std::string::npos) << out;
  EXPECT_NE(p33, std::string::npos) << out;
  EXPECT_NE(p66, std::string::npos) << out;
  EXPECT_LT(p0, p33);
  EXPECT_LT(p33, p66);
  GetHzNetwork()->clear();

  config.config.calcMode = 1;
  config.config.rMax = 100.0;
  config.config.balanceAfterCalculation = 0;
  config.config.netState = 1;
  OneSection net(network);
  topotest::Part radiator(HZ_HEIZKOERPER, L"HK");
  net.section->addBauteil(&radiator);
  auto* part = new vxHzIndependSection(net.anlage);
  net.anlage->addIndependSection(part);
  auto* path = new vxNetFliessweg;
  path->setNumber(1);
  path->getEndBauteile().Add(&radiator);
  path->addTeilstrecke(net.section);
  part->addFliessweg(path);
  part->getTeilstrecken().Add(net.section);
  CalculateAnlage(net.anlage);
  EXPECT_EQ(net.section->getDruckverlustDaten().DN, 32);
  ASSERT_TRUE(path->isWorst());
  EXPECT_NEAR(path->getSum(1), 306.73, 0.5);
  // Without a pump the path gets no pump pressure.
  EXPECT_EQ(network.list(), (std::vector<std::string>{"1:Der hydraulische Abgleich ist deaktiviert.",
                                                      "1:Fließweg wird nicht mit Pumpendruck versorgt"}));
  ASSERT_NE(net.anlage->getResultLines(), nullptr);
  EXPECT_GE(net.anlage->getResultLines()->GetSize(), 20);
  EXPECT_EQ(config.config.netState, 2);
  GetHzNetwork()->clear();
}

// Water 0 to 100 °C: 70/50 °C passes; 130 °C lies above the table; a table without rows is
// reported; a section without size is reported. The density is asked at 70 and 50 °C: a first row
// of 400 kg/m³ (at 0 °C) gives no warning, 400 kg/m³ at every row does.
TEST(HzCalculation, ChecksAfterTheCalculation) {
  ConfigScope config;
  NetworkScope network;
  WaterScope water;
  MediumTabClass& fluid = CHzMediumManager::instance().getGlobalMedium();
  const MediumTabClass original = fluid;
  const struct {
    double supply;
    int lightRows;  // rows from the first given 400 kg/m³; -1 empties the table
    bool sized;
    std::vector<std::string> reports;
  } cases[] = {
      {343.15, 0, true, {}},
      {403.15, 0, true, {"1:Die Betriebstemperaturen (50 ... 130 °C) liegen außerhalb des zulässigen"}},
      {343.15, 1, true, {}},
      {343.15, 99, true, {"33:Das gewählte Medium hat eine wesentlich kleinere Dichte als Wasser. Bitte prüfen."}},
      {343.15, -1, true, {"1:Die Medientabelle ist leer. Bitte prüfen."}},
      {343.15,
       0,
       false,
       {"1:Dimension unplausibel. Bitte prüfen Sie in den Rohrtabellen, ob das zugewiesene Rohrmaterial verfügbar "
        "ist."}},
  };
  for (const auto& c : cases) {
    network.reports().removeReports(nullptr);
    fluid = original;
    if (c.lightRows < 0) fluid.removeData();
    for (int i = 0; i < std::min(c.lightRows, fluid.GetTablen()); ++i) fluid.SetRho(i, 400.0);
    topotest::Net net;
    Source source(343.15);
    source.pair.ret = 323.15;
    net.anlage->getSources().Add(&source);
    auto* s = new vxNetTeilstrecke;
    s->setKind(0);
    s->getDruckverlustDaten().DN = c.sized ? 25 : 0;
    s->getFlux().designSupplyTemperature = c.supply;
    s->getFlux().designReturnTemperature = 323.15;
    net.anlage->addTeilstrecke(s);
    CheckAnlageAfterCalculation(net.anlage.get());
    EXPECT_EQ(network.list(), c.reports) << c.supply << " " << c.lightRows;
    net.anlage->getSources().RemoveAll();
  }
  fluid = original;
}
