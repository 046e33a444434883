// Cross-check of the circulation simulation with an independent hydraulic solver (EPANET through
// tools/epanetcheck): two risers fed by a common supply and joined again before a pump, pipes only,
// no heat losses. Reference water properties at 60 °C (IAPWS-95, 0.1 MPa): ρ = 983.20 kg/m³,
// μ = 466.5 µPa·s, ν = μ/ρ = 4.7447e-7 m²/s.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../CaptureParts.h"
#include "ShellOutput.h"
#include "demand/ZirkSimulation.h"
#include "netmodel/TwPumpe.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/ZirkErgebnis.h"
#include "potablenet/C1988Config.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"

namespace {

constexpr double kZeRho = 983.20;    // kg/m³
constexpr double kZeNu = 4.7447e-7;  // m²/s
constexpr double kZeGravity = 9.81;  // m/s²

// The pump curve: volume flow (l/s) to pressure (Pa), joined by straight lines as EPANET joins a
// curve of more than three points; the head is held beyond the last point's flow by the line.
const double kZeCurveFlow[] = {0.0, 0.0005, 0.001, 0.0015, 0.002};
const double kZeCurvePressure[] = {6000.0, 5600.0, 4800.0, 3600.0, 2000.0};

class ZeCurvePump : public TwPumpe {
 public:
  ZeCurvePump() : TwPumpe(CString()) {}
  double getPumpHead(vxPumpOperatingPoint point) override {
    const double q = point.massFlow / GetWasserDichte(point.meanTemperature) * 1000.0;  // l/s
    size_t i = 1;
    while (i + 1 < std::size(kZeCurveFlow) && q > kZeCurveFlow[i]) ++i;
    const double t = (q - kZeCurveFlow[i - 1]) / (kZeCurveFlow[i] - kZeCurveFlow[i - 1]);
    return kZeCurvePressure[i - 1] + t * (kZeCurvePressure[i] - kZeCurvePressure[i - 1]);
  }
};

// A bare pipe of given length and diameter in surroundings at the water's 60 °C.
class ZePipe : public TwRohr {
 public:
  ZePipe(double length, double diameter) : TwRohr(CString()), length(length) {
    setTecData(nullptr);
    m_dimension.DN = static_cast<int32_t>(std::lround(diameter * 1000.0));
    m_dimension.innerDiameter = diameter;
    m_dimension.outerDiameter = diameter + 0.002;
    m_dimension.roughness = 1.5e-6;  // m
    setUmgebungstemperatur(60.0f);
  }
  double getLength() const override { return length; }
  double length;
};

class ZirkEpanetCheckTest : public CaptureFixture {
 public:
  void SetUp() override {
    CaptureFixture::SetUp();
    C1988Config& c = *GetModuleSettings();
    saved = {c.hotWaterTemperature, c.lumpSumSharePercent};
    c.hotWaterTemperature = 333.15;
    c.lumpSumSharePercent = 0;
  }
  void TearDown() override {
    for (vxZirkAnlage* each : built) {
      each->getZirkFliesswege().RemoveAll();
      each->getZirkTeilstrecken().RemoveAll();
      each->getEntnahmeTeilstrecken().RemoveAll();
    }
    if (C1988Config* c = GetModuleSettings()) {
      c->hotWaterTemperature = saved.hot;
      c->lumpSumSharePercent = saved.surcharge;
    }
    CaptureFixture::TearDown();
  }
  vxNetTeilstrecke* pipeSection(double length, double diameter, uint32_t medium, vxNetBauteil* before = nullptr) {
    auto* p = add(new ZePipe(length, diameter));
    p->setMedium(static_cast<uint16_t>(medium));
    vxNetTeilstrecke* s = before ? section({before, p}) : section({p});
    s->setMedium(medium);
    s->getDimension() = p->getDimension();
    s->setZirkErgebnis(new CZirkErgebnis);
    for (INT_PTR i = 0; i < s->getBauteilCount(); ++i)
      if (!s->getBauteilAt(i)->getZirkErgebnis()) s->getBauteilAt(i)->setZirkErgebnis(new CZirkErgebnis);
    return s;
  }
  struct {
    double hot;
    int surcharge;
  } saved{};
  std::vector<std::unique_ptr<vxNetFliessweg>> paths;
  std::vector<vxZirkAnlage*> built;
};

// The network: supply S0 (40 m, 8 mm) from the heater H to the tee T, S1 (30 m) and S2 (60 m, both
// 6 mm) to the riser tops, returns R1 (40 m) and R2 (70 m, 6 mm) to the junction J, then the pump
// and R0 (40 m, 8 mm) back to H. All Reynolds numbers below 900, where both solvers use the laminar
// law (λ = 64/Re). The pump's points go over as heads h = p/(ρ·g); a reservoir joined to H by one
// pipe fixes the head level and carries no flow. The two path mass flows agree within 1 %. By hand
// (Δp = 128·μ·L·V/(π·d⁴), the risers in parallel, the pump's line between 1.5 and 2 l/s):
// V = 1.98182e-3 l/s at 2058 Pa, 1.26654e-3 and 0.68198e-3 kg/s in the risers.
TEST_F(ZirkEpanetCheckTest, TwoRisersAgreeWithAnIndependentSolver) {
  const std::string tool = std::string(VX_FIXTURES_DIR) + "/../../tools/epanetcheck";
  if (Output("command -v node").empty()) FAIL() << "Node.js is not installed: scripts/setup.sh installs it";
  if (Output("test -f '" + tool + "/node_modules/epanet-js/package.json' && echo yes") != "yes\n")
    FAIL() << "the package epanet-js is missing in " << tool << ": run 'npm ci' there (scripts/setup.sh does it)";

  vxNetTeilstrecke* s0 = pipeSection(40.0, 0.008, MEDIUM_WARM);
  vxNetTeilstrecke* s1 = pipeSection(30.0, 0.006, MEDIUM_WARM);
  vxNetTeilstrecke* s2 = pipeSection(60.0, 0.006, MEDIUM_WARM);
  vxNetTeilstrecke* r1 = pipeSection(40.0, 0.006, MEDIUM_ZIRK);
  vxNetTeilstrecke* r2 = pipeSection(70.0, 0.006, MEDIUM_ZIRK);
  auto* pump = add(new ZeCurvePump);
  pump->setMedium(MEDIUM_ZIRK);
  vxNetTeilstrecke* r0 = pipeSection(40.0, 0.008, MEDIUM_ZIRK, pump);
  ASSERT_TRUE(pump->isCirculationPump());
  ASSERT_NEAR(s2->getLength(), 60.0, 1e-9);
  auto* z = new vxZirkAnlage;
  net->getZirkAnlagen().Add(z);
  built.push_back(z);
  // The heater gives the supply temperature; joined to no pipe, it adds no loss.
  z->setGenerator(add(new TwWassererwaermer(L"H")));
  ASSERT_NEAR(z->getVorlauftemperatur(-1), 333.15, 1e-9);
  const struct {
    vxNetTeilstrecke* supply;
    vxNetTeilstrecke* back;
  } risers[] = {{s1, r1}, {s2, r2}};
  for (const auto& riser : risers) {
    auto partner = std::make_unique<vxNetFliessweg>();
    auto own = std::make_unique<vxNetFliessweg>();
    partner->appendTeilstrecke(s0);
    partner->appendTeilstrecke(riser.supply);
    own->appendTeilstrecke(r0);
    own->appendTeilstrecke(riser.back);
    own->setZirkPartner(partner.get());
    z->addFliessweg(own.get());
    paths.push_back(std::move(partner));
    paths.push_back(std::move(own));
  }
  for (vxNetTeilstrecke* s : {r0, r1, r2}) z->addTeilstrecke(s);
  for (vxNetTeilstrecke* s : {s0, s1, s2}) z->getEntnahmeTeilstrecken().Add(s);

  CCalculationCaseScope normal(1);
  ASSERT_TRUE(SimulateCirculation(*z));
  ASSERT_TRUE(z->getErgebnis().normal.simulationBalanced);
  const double ours[] = {paths[1]->getSummary()->normal.massFlow, paths[3]->getSummary()->normal.massFlow};
  // Heat losses off: the water stays at 60 °C everywhere.
  for (vxNetTeilstrecke* s : {s0, s1, s2, r0, r1, r2}) {
    EXPECT_NEAR(s->getZirkErgebnis()->normal.inletTemperature, 333.15, 1e-6);
    EXPECT_NEAR(s->getZirkErgebnis()->normal.outletTemperature, 333.15, 1e-6);
  }
  const double diameters[] = {0.008, 0.006, 0.006, 0.006, 0.006, 0.008};
  EXPECT_NEAR(ours[0], 1.26654e-3, 0.01 * 1.26654e-3);
  EXPECT_NEAR(ours[1], 0.68198e-3, 0.01 * 0.68198e-3);
  const double flows[] = {ours[0] + ours[1], ours[0], ours[1], ours[0], ours[1], ours[0] + ours[1]};
  for (int i = 0; i < 6; ++i) {
    const double re = 4.0 * flows[i] / kZeRho / (M_PI * diameters[i] * kZeNu);
    EXPECT_GT(re, 100.0) << i;
    EXPECT_LT(re, 900.0) << i;
  }

  char folder[] = "/tmp/vx_circulation_epanet_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string json = std::string(folder) + "/circulation.json";
  {
    std::ofstream out(json);
    out.precision(17);
    out << "{\"viscosity\": " << kZeNu << ", \"reservoir\": {\"id\": \"RES\", \"head\": 10},\n"
        << " \"junctions\": [{\"id\": \"H\", \"demand\": 0}, {\"id\": \"T\", \"demand\": 0}, {\"id\": \"E1\", "
           "\"demand\": 0}, {\"id\": \"E2\", \"demand\": 0}, {\"id\": \"J\", \"demand\": 0}, {\"id\": \"K\", "
           "\"demand\": 0}],\n \"pipes\": [{\"id\": \"L\", \"from\": \"RES\", \"to\": \"H\", \"length\": 1, "
           "\"diameter\": 0.02, \"roughness\": 0.0015}";
    const struct {
      const char *id, *from, *to;
      double length, diameter;
    } pipes[] = {{"S0", "H", "T", 40, 0.008},  {"S1", "T", "E1", 30, 0.006}, {"S2", "T", "E2", 60, 0.006},
                 {"R1", "E1", "J", 40, 0.006}, {"R2", "E2", "J", 70, 0.006}, {"R0", "K", "H", 40, 0.008}};
    for (const auto& p : pipes)
      out << ",\n  {\"id\": \"" << p.id << "\", \"from\": \"" << p.from << "\", \"to\": \"" << p.to
          << "\", \"length\": " << p.length << ", \"diameter\": " << p.diameter << ", \"roughness\": 0.0015}";
    out << "],\n \"pumps\": [{\"id\": \"P\", \"from\": \"J\", \"to\": \"K\", \"curve\": [";
    for (size_t i = 0; i < std::size(kZeCurveFlow); ++i)
      out << (i ? ", " : "") << "[" << kZeCurveFlow[i] << ", " << kZeCurvePressure[i] / (kZeRho * kZeGravity) << "]";
    out << "]}]}\n";
  }
  const std::string answer = Output("cd '" + tool + "' && node check.js '" + json + "' 2>&1");
  std::remove(json.c_str());
  rmdir(folder);
  const auto theirs = [&](const char* id) {
    const std::string key = std::string("\"") + id + "\":";
    const size_t at = answer.find(key);
    EXPECT_NE(at, std::string::npos) << answer;
    return at == std::string::npos ? 0.0 : std::stod(answer.substr(at + key.size()));
  };
  const double theirRiser[] = {theirs("R1") / 1000.0 * kZeRho, theirs("R2") / 1000.0 * kZeRho};  // kg/s
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(ours[i], theirRiser[i], 0.01 * theirRiser[i]) << "riser " << i + 1 << ": " << answer;
    RecordProperty("riser" + std::to_string(i + 1),
                   std::to_string(ours[i]) + " kg/s against " + std::to_string(theirRiser[i]));
  }
  EXPECT_NEAR(theirs("L"), 0.0, 1e-9) << answer;
  EXPECT_NEAR(theirs("P") / 1000.0 * kZeRho, ours[0] + ours[1], 0.01 * (ours[0] + ours[1])) << answer;
}

}  // namespace
