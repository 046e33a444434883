// The heating pipe section and the network around it, against hand-worked values: the elbow word
// and zeta, simultaneity, label points, given lengths and sizes, the dimension steps and their
// reports, the hydraulics of water at 70 °C and 20 °C and the two-temperature rule, the
// pressure-loss record with elbows, extra loss and surcharge; installations, flow-path searches,
// the installation list box, pumps in control order and the dimension-reset reports.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include <afx/ui/controls.h>
#include <corebase/StringFormat.h>
#include <netframework/CurrentReports.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>

#include "HzWater.h"
#include "StubCadWrapper.h"
#include "HeatHostFixture.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"

namespace {

// A component whose lengths, dimension answers, name, pump section and demand the test sets.
class TestPart : public HzBauteilFrame {
 public:
  TestPart(int32_t type, const CString& id = CString()) : HzBauteilFrame(id, type) {}

  double getLength() const override { return fixedLength > 0.0 ? fixedLength : drawnLength; }
  void setFixedLength(double length) override { fixedLength = length; }
  bool hasFixedLength() const override { return fixedLength > 0.0; }
  double calculateDrawnLength() override { return drawnLength; }
  void setHeightDifference(double d) override { height = d; }
  int16_t fitDimension() override { return dimensionAnswer; }
  int16_t increaseDimension() override {
    ++increases;
    return dimensionAnswer;
  }
  int16_t assignDimension() override { return dimensionAnswer; }
  vxBasePoint3d getMidPoint() const override { return mid; }
  void prepareCalculation(vxNetTeilstrecke*) override {
    getOwnDruckverlustDaten().pipeFrictionLoss = friction;
    getOwnDruckverlustDaten().length = static_cast<float>(getLength());
  }
  bool actsAsPumpFor(const vxNetTeilstrecke* section) const override { return pumpSection && section == pumpSection; }
  vxNetTeilstrecke* getPumpTeilstrecke() const override { return pumpSection; }
  CString getAnlagenName() const override { return anlagenName; }
  bool getPartialFlux(HzFlux::HzPartialFlux& part) const override {
    if (demand.kind < 0) return false;
    part = demand;
    return true;
  }

  double drawnLength = 0.0;
  double fixedLength = 0.0;
  double height = 0.0;
  int16_t dimensionAnswer = 20;
  int increases = 0;
  vxBasePoint3d mid{0, 0, 0};
  float friction = 0.0f;
  vxNetTeilstrecke* pumpSection = nullptr;
  CString anlagenName;
  HzFlux::HzPartialFlux demand;
};

// A valve with connections at (x, 0, 0) and (x + 1, 0, 0).
std::unique_ptr<TestPart> Valve(double x) {
  auto part = std::make_unique<TestPart>(HZ_ABSPERRARMATUR);
  for (double at : {x, x + 1.0}) {
    auto* c = new vxNetAnschluss;
    c->position = vxBasePoint3d{at, 0.0, 0.0};
    part->addAnschluss(c);
  }
  return part;
}

// A pipe of the drawn length with the pressure-loss record of a 27.2 mm pipe, k 0.045 mm.
std::unique_ptr<TestPart> Pipe(double length, double innerDiameter = 27.2) {
  auto pipe = std::make_unique<TestPart>(HZ_ROHR);
  pipe->drawnLength = length;
  CHzDruckverlustDaten& r = pipe->getOwnDruckverlustDaten();
  r.DN = 25;
  r.innerDiameter = static_cast<float>(innerDiameter);
  r.crossSection = static_cast<float>(std::numbers::pi / 4.0 * std::pow(innerDiameter * 0.001, 2));
  r.roughness = 0.045f;
  return pipe;
}

struct Parts {
  std::vector<std::unique_ptr<TestPart>> owned;
  TestPart* add(vxNetTeilstrecke& section, std::unique_ptr<TestPart> part) {
    section.addBauteil(part.get());
    owned.push_back(std::move(part));
    return owned.back().get();
  }
};

// The network of a test with its report list as the current one; the fluids reset after it, the
// surcharge percentage as it was.
class NetworkScope {
 public:
  NetworkScope() {
    SetHzNetwork(std::make_unique<CHzRodevuze>());
    network = GetHzNetwork();
  }
  ~NetworkScope() {
    SetHzNetwork(nullptr);
    CHzMediumManager::instance().clear();
  }
  int reportCount(int kind) const {
    int n = 0;
    for (auto* r : *network->getReports())
      if (r->kind == kind) ++n;
    return n;
  }
  HzFittingSurchargeScope surcharge;  // a test sets it
  CHzRodevuze* network;
};

uint32_t Word(const vxNetTeilstrecke& s) {
  uint32_t word = 0;
  std::memcpy(&word, &s.getStoredValues().values[2], sizeof word);
  return word;
}

void SetWord(vxNetTeilstrecke& s, uint32_t word) { std::memcpy(&s.getStoredValues().values[2], &word, sizeof word); }

void LoadWater() { ASSERT_TRUE(LoadHzWater()); }

// A pipe section carrying 0.2841 kg/s.
void SetFlow(vxNetTeilstrecke& s, double massFlow, double heatFlow100 = 0.0) {
  HzFlux::HzPartialFlux part;
  part.kind = 0;
  part.consumerCount = 1;
  part.massFlowGlz = part.massFlow100 = part.maxMassFlow = massFlow;
  part.heatFlow100 = part.heatFlowGlz = heatFlow100;
  s.getFlux().addPartialFlux(part);
}

}  // namespace

// The elbow word: an old float 2.1 with ζ90 0.7 is three 90° elbows, rewritten packed; counts 2
// and 1 give ζ 1.7; counts above 255 are kept at 255 and reported; a word of neither form and
// negative counts give no elbows.
TEST(HzSection, ElbowWordAndZeta) {
  NetworkScope scope;
  vxNetTeilstrecke s;
  s.getStoredValues().values[2] = 2.1f;
  int32_t n45 = -1, n90 = -1;
  s.getElbowCounts(n45, n90);
  EXPECT_EQ(n90, 3);
  EXPECT_EQ(n45, 0);
  EXPECT_EQ(Word(s), 0x55AA0300u);

  s.setElbowCounts(1, 2);
  EXPECT_NEAR(s.getElbowZeta(), 1.7, 1e-12);
  EXPECT_EQ(s.getElbowCountSum(), 3);
  EXPECT_EQ(scope.reportCount(1), 0);

  s.setElbowCounts(300, 256);
  s.getElbowCounts(n45, n90);
  EXPECT_EQ(n45, 255);
  EXPECT_EQ(n90, 255);
  EXPECT_EQ(scope.reportCount(1), 1);

  for (uint32_t word : {0x7FC00000u, 0x5D5E0B6Bu /* 1e18 */, 0x70000000u}) {
    SetWord(s, word);
    s.getElbowCounts(n45, n90);
    EXPECT_EQ(n45 + n90, 0) << std::hex << word;
    EXPECT_EQ(Word(s), 0x55AA0000u) << std::hex << word;
  }
  s.setElbowCounts(-3, -1);
  EXPECT_EQ(s.getElbowZeta(), 0.0);
}

// Simultaneity 1 … 99 % is a setting; 0 and 100 give the factor 1.0. Filters and line names.
TEST(HzSection, SimultaneityFilterAndLineName) {
  vxNetTeilstrecke s;
  const struct {
    int16_t setting;
    bool isSetting;
    double factor;
  } cases[] = {{0, false, 1.0}, {100, false, 1.0}, {1, true, 0.01},
               {50, true, 0.5}, {99, true, 0.99},  {-4, false, 1.0}};
  for (const auto& c : cases) {
    s.getStoredValues().shorts[0] = c.setting;
    EXPECT_EQ(s.hasSimultaneitySetting(), c.isSetting) << c.setting;
    EXPECT_DOUBLE_EQ(s.getSimultaneityFactor(), c.factor) << c.setting;
  }
  s.setMediumSide(0);
  s.setKind(2);
  EXPECT_FALSE(s.matchesFilter(1));
  EXPECT_TRUE(s.matchesFilter(2));
  EXPECT_FALSE(s.matchesFilter(3));
  EXPECT_TRUE(s.matchesFilter(4));
  EXPECT_TRUE(s.matchesFilter(7));
  CString name;
  s.getLineName(name, false);
  EXPECT_EQ(name, L"Rücklauf");
  s.setKind(3);
  s.getLineName(name, false);
  EXPECT_EQ(name, L"Bypass");
  s.setKind(0);
  s.setMediumSide(-1);
  s.getLineName(name, false);
  EXPECT_EQ(name, L"?");
}

// Valve, pipe, valve: the pipe's mid point; two valves: the middle of the first valve's
// connections; no component: false.
// Shown sections and flow paths zoom as the configuration's view flag says (zooming without a
// configuration).
TEST(HzSection, ShownWithTheConfigurationsViewFlag) {
  struct Recorder : StubCadWrapper {
    void selectObjectsInView(int flag, const CStringArray& handles) override {
      flags.push_back(flag);
      shown.Copy(handles);
    }
    std::vector<int> flags;
    CStringArray shown;
  } recorder;
  CADWrapper* real = CadInterface::Get();
  CadInterface::Set(&recorder);
  Parts parts;
  vxNetTeilstrecke section;
  parts.add(section, std::make_unique<TestPart>(HZ_ROHR, L"1A"));
  parts.add(section, std::make_unique<TestPart>(HZ_ABSPERRARMATUR, L"1B"));
  vxNetFliessweg path;
  path.addTeilstrecke(&section);

  section.selectInView();
  {
    HzKonfigurationScope scope;
    scope.configuration.viewZoomFlag = 0;
    section.selectInView();
    path.selectInDrawing();
  }
  CadInterface::Set(real);
  EXPECT_EQ(recorder.flags, (std::vector<int>{1, 0, 0}));
  ASSERT_EQ(recorder.shown.GetSize(), 2);
  EXPECT_EQ(recorder.shown[0], CString(L"1A"));
  EXPECT_EQ(recorder.shown[1], CString(L"1B"));
}

TEST(HzSection, LabelPoints) {
  Parts parts;
  vxNetTeilstrecke three;
  parts.add(three, Valve(0.0));
  parts.add(three, Pipe(2.0))->mid = vxBasePoint3d{5.0, 2.0, 0.0};
  parts.add(three, Valve(10.0));
  vxBasePoint3d p{};
  ASSERT_TRUE(three.getLabelPoint(p));
  EXPECT_EQ(p.x, 5.0);
  EXPECT_EQ(p.y, 2.0);

  vxNetTeilstrecke two;
  parts.add(two, Valve(20.0));
  parts.add(two, Valve(30.0));
  ASSERT_TRUE(two.getLabelPoint(p));
  EXPECT_EQ(p.x, 20.5);

  vxNetTeilstrecke none;
  EXPECT_FALSE(none.getLabelPoint(p));
}

// A given length of 10 m on pipes drawn 2 m and 3 m: 4 m and 6 m; a given height of the largest
// float clears every component's height difference.
TEST(HzSection, GivenLengthAndHeight) {
  Parts parts;
  vxNetTeilstrecke s;
  TestPart* a = parts.add(s, Pipe(2.0));
  TestPart* valve = parts.add(s, Valve(0.0));
  TestPart* b = parts.add(s, Pipe(3.0));
  s.setGivenLength(10.0);
  EXPECT_NEAR(a->fixedLength, 4.0, 1e-6);
  EXPECT_NEAR(b->fixedLength, 6.0, 1e-6);
  EXPECT_EQ(valve->fixedLength, 0.0);
  EXPECT_NEAR(s.getLength(), 10.0, 1e-5);
  s.setGivenHeightDifference(2.5);
  EXPECT_NEAR(a->height, 1.0, 1e-6);
  EXPECT_NEAR(b->height, 1.5, 1e-6);
  s.setGivenHeightDifference(FLT_MAX);
  for (TestPart* p : {a, valve, b}) EXPECT_EQ(p->height, FLT_MAX);
  s.setGivenLength(0.0);
  EXPECT_FALSE(s.hasFixedLength());
}

// Given sizes 20, 25, 20: DN 20 with one warning naming it, all pipes 20; fixing DN 25 without a
// pipe: false and no fixed size; a fixed section skips the increase step; failures other than
// -1 and -5 give one error per step and false.
TEST(HzSection, FixedSizesAndDimensionSteps) {
  NetworkScope scope;
  Parts parts;
  vxNetTeilstrecke s;
  std::vector<TestPart*> pipes;
  for (uint16_t dn : {20, 25, 20}) {
    pipes.push_back(parts.add(s, Pipe(1.0)));
    pipes.back()->setId(FormatText(L"%d", static_cast<int>(pipes.size())));
    pipes.back()->setGivenNennweite(dn);
  }
  EXPECT_TRUE(s.resetDimensions());
  EXPECT_EQ(s.getFixedNennweite(), 20);
  for (TestPart* p : pipes) EXPECT_EQ(p->getGivenNennweite(), 20);
  ASSERT_EQ(scope.reportCount(1), 1);
  const auto* warning = scope.network->getReports()->GetAt(0);
  EXPECT_NE(warning->text.Find(L"DN 20"), -1);
  // The report names the section: its location and the identifiers of its components.
  EXPECT_EQ(warning->section, &s);
  EXPECT_EQ(warning->elementIds.GetSize(), 3);
  EXPECT_TRUE(s.increaseDimensions());
  for (TestPart* p : pipes) EXPECT_EQ(p->increases, 0);

  vxNetTeilstrecke valves;
  parts.add(valves, Valve(0.0));
  EXPECT_FALSE(valves.setFixedNennweite(25));
  EXPECT_EQ(valves.getFixedNennweite(), 0);
  EXPECT_TRUE(s.setFixedNennweite(32));
  EXPECT_EQ(s.getFixedNennweite(), 32);

  vxNetTeilstrecke failing;
  const int16_t answers[] = {-1, -5, -3, -2, 15};
  for (int16_t answer : answers) parts.add(failing, Valve(0.0))->dimensionAnswer = answer;
  EXPECT_FALSE(failing.increaseDimensions());
  EXPECT_FALSE(failing.adjustDimensions());
  EXPECT_EQ(scope.reportCount(0), 2);
  for (TestPart* p : {parts.owned[4].get(), parts.owned[5].get()}) p->dimensionAnswer = 0;
  parts.owned[6]->dimensionAnswer = 0;
  parts.owned[7]->dimensionAnswer = 0;
  EXPECT_TRUE(failing.resetDimensions());
}

// d 27.2 mm, k 0.045 mm, 0.2841 kg/s of water: at 70 °C (977.76 kg/m³, 412.68e-9 m²/s) w 0.500 m/s,
// Re 32,959, λ 0.02703, R 121.47 Pa/m; at 20 °C (998.21, 1003.40e-9) w 0.4898, Re 13,278, λ 0.03143,
// R 138.35 Pa/m (λ from the Colebrook-White equation solved by bisection). Every component takes
// the values; without a pipe: w 0, R 0 and the density at the water temperature.
TEST(HzSection, FlowOfWaterAtTheWaterTemperature) {
  NetworkScope scope;
  LoadWater();
  Parts parts;
  vxNetTeilstrecke s;
  TestPart* valve = parts.add(s, Valve(0.0));
  parts.add(s, Pipe(10.0));
  SetFlow(s, 0.2841);
  const struct {
    double T, rho, w, R;
  } cases[] = {{343.15, 977.76, 0.50005, 121.468}, {293.15, 998.21, 0.48980, 138.355}};
  for (const auto& c : cases) {
    s.getFlux().waterTemperature = c.T;
    s.calculateFlow();
    const CHzDruckverlustDaten& r = s.getDruckverlustDaten();
    EXPECT_NEAR(r.density, c.rho, 1e-3) << c.T;
    EXPECT_NEAR(r.velocity, c.w, 2e-5) << c.T;
    EXPECT_NEAR(r.pressureGradient, c.R, 0.05) << c.T;
    EXPECT_EQ(r.DN, 25);
    const CHzDruckverlustDaten& v = valve->getOwnDruckverlustDaten();
    EXPECT_EQ(v.velocity, r.velocity);
    EXPECT_EQ(v.pressureGradient, r.pressureGradient);
    EXPECT_EQ(v.innerDiameter, 27.2f);
  }

  vxNetTeilstrecke noPipe;
  parts.add(noPipe, Valve(0.0));
  SetFlow(noPipe, 0.2841);
  noPipe.getFlux().waterTemperature = 343.15;
  noPipe.calculateFlow();
  EXPECT_EQ(noPipe.getDruckverlustDaten().velocity, 0.0f);
  EXPECT_EQ(noPipe.getDruckverlustDaten().pressureGradient, 0.0f);
  EXPECT_NEAR(noPipe.getDruckverlustDaten().density, 977.76, 1e-3);
}

// A friction factor the law does not determine is the section's error with its values, never a
// silent R: at 70 °C (Re 32,959 as above) a roughness of 150 mm on 27.2 mm (k/d 5.51471, above
// 3.71) leaves Colebrook-White no positive 1/√λ at its first step from 1/√0.025; a roughness not a
// number reaches no law. λ and R are 0 then. The smooth case of the test above reports nothing.
TEST(HzSection, FrictionNotDeterminedIsTheSectionsError) {
  const struct {
    float roughness;
    const wchar_t* text;
  } cases[] = {
      {150.0f,
       L"Der Reibungsbeiwert (Re = 32959, k/d = 5.51471) ist nicht bestimmt: nicht endlich nach 1 "
       L"Schritten; weiter mit λ = 0."},
      {std::numeric_limits<float>::quiet_NaN(),
       L"ist nicht bestimmt: nicht endlich nach 0 Schritten; weiter mit λ = 0."},
      {0.045f, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roughness);
    NetworkScope scope;
    LoadWater();
    Parts parts;
    auto* installation = new vxNetAnlage;
    scope.network->addAnlage(installation);
    scope.network->setCurrentAnlage(installation);
    auto* s = new vxNetTeilstrecke;
    installation->addTeilstrecke(s);
    parts.add(*s, Pipe(10.0))->getOwnDruckverlustDaten().roughness = c.roughness;
    SetFlow(*s, 0.2841);
    s->getFlux().waterTemperature = 343.15;
    s->calculateFlow();
    if (!c.text) {
      EXPECT_EQ(scope.network->getReports()->GetSize(), 0);
      continue;
    }
    EXPECT_EQ(s->getDruckverlustDaten().pressureGradient, 0.0f);
    ASSERT_EQ(scope.reportCount(kReportError), 1);
    const auto* r = (*scope.network->getReports())[0];
    EXPECT_NE(r->title.Find(L"Reibungsbeiwert nicht bestimmt"), -1) << r->title.str().GetString();
    EXPECT_EQ(r->section, s);
    EXPECT_NE(r->text.Find(c.text), -1) << r->text.str().GetString();
  }
}

// While the installation is dimensioned: supply 70 °C and the outlet temperature of the design
// heat flow, here 0.2841 × 4180.35 × 50 W (cp at 45 °C) down to 20 °C; the less favourable state
// (20 °C, R 138.35) is taken; with the flag cleared the water temperature holds again.
TEST(HzSection, TwoTemperatureRuleWhileDimensioning) {
  NetworkScope scope;
  LoadWater();
  auto* installation = new vxNetAnlage;
  scope.network->addAnlage(installation);
  scope.network->setCurrentAnlage(installation);
  Parts parts;
  auto* s = new vxNetTeilstrecke;
  installation->addTeilstrecke(s);
  parts.add(*s, Pipe(10.0));
  SetFlow(*s, 0.2841, 0.2841 * 4180.35 * 50.0);
  s->getFlux().designSupplyTemperature = 343.15;
  s->getFlux().designReturnTemperature = 328.15;
  s->getFlux().waterTemperature = 343.15;
  installation->setDimensioning(true);
  int steps = 0;
  s->calculateFlow(&steps);
  EXPECT_NEAR(s->getDruckverlustDaten().velocity, 0.48980, 2e-5);
  EXPECT_NEAR(s->getDruckverlustDaten().pressureGradient, 138.355, 0.05);
  EXPECT_GT(steps, 0);
  installation->setDimensioning(false);
  s->calculateFlow();
  EXPECT_NEAR(s->getDruckverlustDaten().pressureGradient, 121.468, 0.05);
}

// The record: components' losses summed, extra fixed loss, the elbows' ζ 1.7 at 0.5 m/s and
// 977.76 kg/m³ (1.7 × 0.25 × 977.76 / 2 = 207.77 Pa); with a surcharge of 20 % the fitting loss is
// 20 % of the friction loss and the fitting zeta 0.
TEST(HzSection, PressureLossWithElbowsExtraLossAndSurcharge) {
  NetworkScope scope;
  LoadWater();
  Parts parts;
  vxNetTeilstrecke s;
  TestPart* pipe = parts.add(s, Pipe(10.0));
  pipe->friction = 1214.7f;
  pipe->setMediumSide(1);
  SetFlow(s, 0.2841);
  s.getFlux().waterTemperature = 343.15;
  s.calculateFlow();
  s.setElbowCounts(1, 2);
  s.getStoredValues().values[3] = 500.0f;
  EXPECT_EQ(s.calculatePressureLoss(), 0.0);
  const CHzDruckverlustDaten& r = s.getDruckverlustDaten();
  EXPECT_EQ(s.getMediumSide(), 1);
  EXPECT_NEAR(r.pipeFrictionLoss, 1214.7, 1e-3);
  EXPECT_NEAR(r.length, 10.0, 1e-6);
  EXPECT_NEAR(r.fixedLoss, 500.0, 1e-3);
  EXPECT_NEAR(r.fittingZeta, 1.7, 1e-6);
  EXPECT_NEAR(r.fittingZetaLoss, 207.79, 0.05);
  // Calculated again: nothing accumulates.
  s.calculatePressureLoss();
  EXPECT_NEAR(r.length, 10.0, 1e-6);
  EXPECT_NEAR(r.pipeFrictionLoss, 1214.7, 1e-3);

  SetHzFittingSurchargePercent(20.0);
  EXPECT_EQ(s.calculatePressureLoss(), 20.0);
  EXPECT_EQ(r.fittingZeta, 0.0f);
  EXPECT_NEAR(r.fittingZetaLoss, 242.94, 1e-2);
}

// Installations and flow paths: the display name from the second source, the list box with
// unnamed installations (in order and sorted), an empty network, the flow-path search across
// independent sections, the 5/3/3 pump order, and the dimension-reset reports.
TEST(HzNetwork, InstallationsFlowPathsAndPumps) {
  NetworkScope scope;
  Parts parts;
  auto* first = new vxNetAnlage;
  auto* second = new vxNetAnlage;
  auto* third = new vxNetAnlage;
  for (vxNetAnlage* a : {first, second, third}) scope.network->addAnlage(a);
  auto unnamedSource = std::make_unique<TestPart>(HZ_ERZEUGER);
  auto namedSource = std::make_unique<TestPart>(HZ_ERZEUGER);
  namedSource->anlagenName = L"Heizung Ost";
  second->getSources().Add(unnamedSource.get());
  second->getSources().Add(namedSource.get());
  EXPECT_EQ(second->getDisplayName(), L"Heizung Ost");
  EXPECT_EQ(first->getDisplayName(), L"");
  scope.network->setCurrentAnlage(third);

  CComboBox box;
  ASSERT_TRUE(box.Create(0, RECT{0, 0, 100, 20}, nullptr, 1));
  EXPECT_EQ(scope.network->fillAnlagenCombo(box, false), 2);
  const wchar_t* texts[] = {L"Unbenannte Anlage 1", L"Heizung Ost", L"Unbenannte Anlage 2"};
  ASSERT_EQ(box.GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    CString text;
    box.GetLBText(i, text);
    EXPECT_EQ(text, texts[i]);
  }
  CComboBox sorted;
  ASSERT_TRUE(sorted.Create(0, RECT{0, 0, 100, 20}, nullptr, 2));
  EXPECT_EQ(scope.network->fillAnlagenCombo(sorted, true), 2);
  EXPECT_EQ(sorted.GetItemDataPtr(0), second);
  CComboBox empty;
  ASSERT_TRUE(empty.Create(0, RECT{0, 0, 100, 20}, nullptr, 3));
  EXPECT_EQ(CHzRodevuze().fillAnlagenCombo(empty, false), -1);
  EXPECT_EQ(empty.GetCount(), 0);

  // Two independent sections of two flow paths each; the component lies on the second section's
  // first path: found with the flag after all paths of the first section, not among the own ones.
  auto* partA = new vxHzIndependSection;
  auto* partB = new vxHzIndependSection;
  first->addIndependSection(partA);
  first->addIndependSection(partB);
  std::vector<vxNetFliessweg*> paths;
  for (vxHzIndependSection* part : {partA, partA, partB, partB}) {
    auto* path = new vxNetFliessweg;
    auto* section = new vxNetTeilstrecke;
    first->addTeilstrecke(section);
    path->addTeilstrecke(section);
    path->setNumber(static_cast<int32_t>(paths.size()) + 1);
    part->addFliessweg(path);
    paths.push_back(path);
  }
  TestPart* target = parts.add(*const_cast<vxNetTeilstrecke*>(paths[2]->getTeilstrecken()[0]), Valve(0.0));
  vxNetFliessweg* found = nullptr;
  EXPECT_FALSE(first->findFliesswegByBauteil(target, found, false));
  ASSERT_TRUE(first->findFliesswegByBauteil(target, found, true));
  EXPECT_EQ(found, paths[2]);
  EXPECT_EQ(first->countIndependentFlowPaths(), 4);
  EXPECT_EQ(first->getIndependentFliesswegAt(3), paths[3]);
  EXPECT_EQ(first->getIndependentFliesswegAt(4), nullptr);
  vxNetFliesswegIterator all(first, 1);
  EXPECT_EQ(all.getCount(), 4);
  EXPECT_EQ(all.next(false), nullptr);

  // Supply pumps in sections of flow count 5 and 3, one return pump at 3: 5, 3 (supply), return.
  auto* consumerPath = new vxNetFliessweg;
  third->addFliessweg(consumerPath);
  std::vector<vxNetTeilstrecke*> sections;
  for (int32_t count : {5, 3, 1, 3}) {
    auto* section = new vxNetTeilstrecke;
    section->setFlowCount(count);
    third->addTeilstrecke(section);
    consumerPath->addTeilstrecke(section);
    sections.push_back(section);
  }
  TestPart* radiator = parts.add(*sections[2], std::make_unique<TestPart>(HZ_HEIZKOERPER));
  consumerPath->getEndBauteile().Add(radiator);
  std::vector<TestPart*> pumps;
  for (int i : {0, 1, 3}) {
    TestPart* pump = parts.add(*sections[i], std::make_unique<TestPart>(HZ_PUMPE));
    pump->pumpSection = sections[i];
    pumps.push_back(pump);
  }
  ASSERT_TRUE(consumerPath->isConsumerPath());
  EXPECT_EQ(consumerPath->countPumps(), 3);
  consumerPath->collectPumps();
  ASSERT_EQ(consumerPath->getPumps().GetSize(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(consumerPath->getPumps()[i], pumps[i]) << i;
  EXPECT_EQ(consumerPath->firstPumpWithoutSetting(), pumps[0]);

  // Dimension reset of the installation: one error per failing component, with its reason.
  pumps[1]->dimensionAnswer = -4;
  pumps[2]->dimensionAnswer = -5;
  EXPECT_FALSE(third->resetDimensions());
  ASSERT_EQ(scope.reportCount(0), 1);
  const auto* report = scope.network->getReports()->GetAt(0);
  EXPECT_EQ(report->title, L"Fehlerhafte Dimensionsdaten");
  EXPECT_NE(report->text.Find(L"Kein Rohrmaterial bzw. kein Rohr in Teilstrecke"), -1);
  EXPECT_EQ(report->component, pumps[1]);
}

// Flow-path sums: a consumer path adds the eight losses in the order 1, 2, 3, 7, 5, 6, 4, 8;
// another path only the length.
TEST(HzNetwork, FlowPathSumsAndDemand) {
  Parts parts;
  vxNetTeilstrecke s;
  CHzDruckverlustDaten& r = s.getDruckverlustDaten();
  r.length = 4.0f;
  r.pipeFrictionLoss = 1.0f;
  r.componentZetaLoss = 2.0f;
  r.fittingZetaLoss = 3.0f;
  r.settingLoss = 4.0f;
  r.kvLoss = 5.0f;
  r.controlValveLoss = 6.0f;
  r.fixedLoss = 7.0f;
  r.pressureGain = 8.0f;
  vxNetFliessweg path;
  path.addTeilstrecke(&s);
  EXPECT_FALSE(path.sumSections(-1));
  EXPECT_EQ(path.getLength(), 4.0f);
  EXPECT_EQ(path.getSum(1), 0.0f);
  auto radiator = std::make_unique<TestPart>(HZ_HEIZKOERPER);
  radiator->demand.kind = 0;
  radiator->demand.consumerCount = 1;
  radiator->demand.heatFlow100 = 1800.0;
  radiator->demand.massFlow100 = 0.03;
  path.getEndBauteile().Add(radiator.get());
  auto second = std::make_unique<TestPart>(HZ_HEIZKOERPER);
  second->demand = radiator->demand;
  second->demand.massFlow100 = 0.05;
  path.getEndBauteile().Add(second.get());
  EXPECT_TRUE(path.sumSections(-1));
  const float expected[9] = {4, 1, 2, 3, 7, 5, 6, 4, 8};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(path.getSum(i), expected[i]) << i;
  EXPECT_TRUE(path.sumSections(0));
  EXPECT_FALSE(path.sumSections(2) && path.getLength() > 0.0f);

  HzFlux::HzPartialFlux demand;
  path.getDemand(demand);
  EXPECT_EQ(demand.consumerCount, 2);
  EXPECT_EQ(demand.heatFlow100, 3600.0);
  EXPECT_EQ(demand.massFlow100, 0.05);
  EXPECT_EQ(demand.heatFlowGlz, 3600.0);
  EXPECT_EQ(demand.massFlowGlz, 0.05);
  EXPECT_EQ(demand.maxHeatFlow, 3600.0);
}

class HzSectionInHost : public HeatHostFixture {};

// The section takes the largest value of each place over its pipes' records; a record that ends
// early or holds a value that is not finite contributes nothing (not even the places before it);
// the values written back reach every pipe.
TEST_F(HzSectionInHost, StoredValuesTakenFromThePipes) {
  NetworkScope scope;
  Parts parts;
  vxNetTeilstrecke s;
  std::vector<TestPart*> pipes;
  for (int i = 0; i < 4; ++i) pipes.push_back(parts.add(s, std::make_unique<TestPart>(HZ_ROHR, addLine(i * 2.0))));
  parts.add(s, std::make_unique<TestPart>(HZ_ABSPERRARMATUR, addLine(10.0)));
  {
    HzSectionValues a;
    a.values[3] = 200.0f;
    a.values[4] = 0.9f;
    a.values[7] = 288.15f;
    a.shorts[0] = 60;
    a.shorts[1] = 2;
    a.shorts[2] = 1;
    pipes[0]->setSectionValues(&a);
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftTeilstrecke);
    ASSERT_TRUE(pipes[0]->saveXData(kinds));
    HzSectionValues b;
    b.values[3] = 350.0f;
    b.shorts[0] = 40;
    b.shorts[2] = 3;
    pipes[1]->setSectionValues(&b);
    ASSERT_TRUE(pipes[1]->saveXData(kinds));
  }
  // Pipe 3: 200 elbows and then a NaN; pipe 4: a record that ends after the elbow word.
  const uint32_t manyElbows = kHzElbowWordMark | (200u << 8);
  float manyElbowsFloat = 0.0f;
  std::memcpy(&manyElbowsFloat, &manyElbows, sizeof manyElbowsFloat);
  for (int pipe : {2, 3}) {
    vxResbufList list;
    list.AddString(kXdAppName, GetXDataAppName(Vexaro::ftTeilstrecke));
    vxDbXDataFiler filer(Vexaro::ftTeilstrecke, &list);
    filer.writeInt32(5);
    filer.writeFloat(0.0f);
    filer.writeFloat(0.0f);
    filer.writeFloat(manyElbowsFloat);
    if (pipe == 2) filer.writeFloat(std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(cad->setXData(pipes[static_cast<size_t>(pipe)]->getId(), list));
  }

  ASSERT_TRUE(s.takeStoredValues());
  const HzSectionValues& v = s.getStoredValues();
  EXPECT_EQ(v.values[3], 350.0f);
  EXPECT_EQ(v.values[4], 0.9f);
  EXPECT_EQ(v.values[7], 288.15f);
  EXPECT_EQ(v.shorts[0], 60);
  EXPECT_EQ(v.shorts[1], 2);
  EXPECT_EQ(v.shorts[2], 3);
  int32_t n45 = 0, n90 = 0;
  s.getElbowCounts(n45, n90);
  EXPECT_EQ(n90, 0);
  EXPECT_EQ(s.getAmbientTemperature(), 288.15f);
  EXPECT_TRUE(s.hasSimultaneitySetting());

  s.setElbowCounts(1, 2);
  ASSERT_TRUE(s.saveValuesToPipes());
  vxNetTeilstrecke back;
  for (TestPart* pipe : pipes) back.addBauteil(pipe);
  ASSERT_TRUE(back.takeStoredValues());
  EXPECT_NEAR(back.getElbowZeta(), 1.7, 1e-12);
  EXPECT_EQ(back.getStoredValues().values[3], 350.0f);
}

// The cursors: the installation's components once each, section by section; all sections of the
// network; stepping back past the front stays at 0 for sections, goes to -1 for installations.
TEST(HzNetwork, CursorsOverTheNetwork) {
  NetworkScope scope;
  Parts parts;
  auto* installation = new vxNetAnlage;
  scope.network->addAnlage(installation);
  auto* a = new vxNetTeilstrecke;
  auto* b = new vxNetTeilstrecke;
  installation->addTeilstrecke(a);
  installation->addTeilstrecke(b);
  TestPart* tee = parts.add(*a, Valve(0.0));
  parts.add(*a, Pipe(1.0));
  b->addBauteil(tee);
  parts.add(*b, Pipe(2.0));
  vxHzBauteilIterator components(installation);
  EXPECT_EQ(components.getCount(), 3);
  EXPECT_EQ(components.first(), tee);

  vxNetTeilstreckenIterator sections(scope.network);
  EXPECT_EQ(sections.getCount(), 2);
  EXPECT_EQ(sections.first(), a);
  EXPECT_EQ(sections.advance(false), nullptr);
  EXPECT_EQ(sections.advance(true), b);
  EXPECT_EQ(sections.advance(true), nullptr);

  vxNetAnlagenIterator installations(scope.network);
  EXPECT_EQ(installations.first(), installation);
  EXPECT_EQ(installations.next(false), nullptr);
  EXPECT_EQ(installations.next(true), installation);

  vxNetTeilstrecke* found = nullptr;
  ASSERT_TRUE(scope.network->findTeilstreckeOfBauteil(tee->getId(), found));
  EXPECT_EQ(found, a);
}
