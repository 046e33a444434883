// The calculation's steps around sizing and balancing against hand-worked values: one size per
// drawn pipe, the minimum sizes of the branch lines to end parts with what those end parts are
// handed, the expansion volume shared among vessels, the buffer pipes' values, the checks after
// the calculation and the decentral pumps.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <PipeTab/DimTab.h>
#include <netcommon/StListe.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "HzWater.h"
#include "CatalogueFolder.h"
#include "TopologyNet.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzEndbauteil.h"
#include "netmodel/HzEnthalpieuebertrager.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzRohr.h"
#include "netmodel/HzTopologyParts.h"

using topotest::ConfigScope;
using topotest::NetworkScope;

namespace {

// Steel pipe rows: DN and bore (mm); roughness 0.045 mm.
struct StepRow {
  int16_t dn;
  double di;
};
constexpr StepRow kRows[] = {{15, 16.0}, {20, 21.6}, {25, 27.2}, {32, 35.9}};
// Copper 12 × 1 and 15 × 1: DN 10 and 12 with bores 10 and 13 mm; roughness 0.0015 mm.
constexpr StepRow kCopperRows[] = {{10, 10.0}, {12, 13.0}};

// A pipe stepping through the rows of a table; its ends at two heights (mm along Y).
class StepPipe : public topotest::Part {
 public:
  StepPipe(int start, int last, double y0, double y1, const StepRow* rows = kRows, float roughness = 0.045f)
      : Part(HZ_ROHR, L"R"), row(start), lastRow(last), table(rows), k(roughness) {
    for (double y : {y0, y1}) {
      auto* a = new vxNetAnschluss;
      a->position = {0.0, y, 0.0};
      addAnschluss(a);
    }
    apply();
  }
  int16_t fitDimension() override {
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
  void apply() {
    CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
    r.DN = table[row].dn;
    r.innerDiameter = static_cast<float>(table[row].di);
    r.crossSection = static_cast<float>(std::numbers::pi / 4.0 * std::pow(table[row].di * 0.001, 2));
    r.roughness = k;
  }
  int row;
  int lastRow;
  const StepRow* table;
  float k;
};

class Source : public topotest::Part {
 public:
  Source() : Part(HZ_ERZEUGER, L"E") {}
  bool getTemperatures(CHzTemperaturPaar& p) const override {
    p.supply = 363.15;
    p.ret = 343.15;
    return true;
  }
};

HzFlux::HzPartialFlux Heat(double watts) {
  HzFlux::HzPartialFlux part;
  part.kind = 0;
  part.consumerCount = 1;
  part.heatFlowGlz = part.heatFlow100 = part.maxHeatFlow = watts;
  part.massFlowGlz = part.massFlow100 = part.maxMassFlow = 0.1;
  return part;
}

// An installation owning its sections and paths; the components live in the fixture.
struct Plant {
  explicit Plant(NetworkScope&) {
    anlage = new vxNetAnlage;
    GetHzNetwork()->addAnlage(anlage);
    GetHzNetwork()->setCurrentAnlage(anlage);
  }
  vxNetTeilstrecke* section(int kind, std::initializer_list<vxNetBauteil*> parts, double heat = 0.0) {
    auto* s = new vxNetTeilstrecke;
    s->setKind(kind);
    s->setNumber(static_cast<int32_t>(anlage->getTeilstrecken().GetSize() + 1));
    for (vxNetBauteil* c : parts) {
      s->addBauteil(c);
      c->setTeilstrecke(s);
    }
    if (heat > 0.0) s->getFlux().addPartialFlux(Heat(heat));
    s->calculateFlow();
    anlage->addTeilstrecke(s);
    return s;
  }
  vxNetFliessweg* path(std::initializer_list<vxNetTeilstrecke*> sections, vxNetBauteil* end) {
    auto* p = new vxNetFliessweg;
    p->setNumber(static_cast<int32_t>(anlage->getFliesswege().GetSize() + 1));
    for (vxNetTeilstrecke* s : sections) p->addTeilstrecke(s);
    if (end) p->getEndBauteile().Add(end);
    anlage->addFliessweg(p);
    return p;
  }
  vxNetAnlage* anlage = nullptr;
};

std::unique_ptr<HzEndbauteil> SafetyValve(double y) {
  auto end = std::make_unique<HzEndbauteil>(L"SV");
  end->setSubType(HZ_END_SICHERHEITSVENTIL);
  end->setSubObject(std::make_unique<CSubSicherheitsventil>());
  auto* a = new vxNetAnschluss;
  a->position = {0.0, y, 0.0};
  end->addAnschluss(a);
  return end;
}

}  // namespace

// Three virtual pipes of one drawn pipe with bores 21.6, 27.2 and 27.2 mm (the two larger named
// apart) all take the first 27.2 mm entry; a record whose pipes hold no bore gives each a new,
// unnamed entry.
TEST(HzCalculationSteps, VirtualPipesOfADrawnPipeTakeTheLargestBore) {
  NetworkScope network;
  Plant plant(network);
  std::vector<std::unique_ptr<HzRohr>> pipes;
  const struct {
    const wchar_t* name;
    int dn;
    double di;
  } entries[] = {{L"20 x 2", 20, 21.6}, {L"25 first", 25, 27.2}, {L"25 second", 25, 27.2}};
  auto* record = new parentAndVirtuals(new HzRohr(L"P"));
  for (const auto& e : entries) {
    pipes.push_back(std::make_unique<HzRohr>(L"V"));
    SDim* d = pipes.back()->getConnectionDimension(nullptr);
    d->name = e.name;
    d->DN = e.dn;
    d->di = e.di;
    pipes.back()->assignDimension();
    plant.section(0, {pipes.back().get()});
    record->addVirtual(pipes.back().get());
  }
  GetHzNetwork()->addVirtualRecord(record);
  auto* bare = new parentAndVirtuals(new HzRohr(L"Q"));
  HzRohr empty(L"W");
  bare->addVirtual(&empty);
  GetHzNetwork()->addVirtualRecord(bare);

  UnifyVirtualPipeDimensions(nullptr);
  for (auto& p : pipes) {
    EXPECT_EQ(p->getConnectionDimension(nullptr)->name, CString(L"25 first"));
    EXPECT_EQ(p->getOwnDruckverlustDaten().DN, 25);
    EXPECT_FLOAT_EQ(p->getOwnDruckverlustDaten().innerDiameter, 27.2f);
  }
  EXPECT_EQ(empty.getConnectionDimension(nullptr)->name, SDim().name);
  EXPECT_EQ(empty.getConnectionDimension(nullptr)->DN, 0);
  GetHzNetwork()->deleteVirtualRecords();
  GetHzNetwork()->clear();
}

// Highest pipe end 12,000 mm, safety valve at 2,000 mm: h = 10,000 × 1.0 / 1 × 0.001 = 10 m; the
// source's 90/70 °C give 90 °C; 150 kW of the first path give 150 kW and DN 25 (above 100 kW,
// up to 200). The branch line at DN 15 is stepped to 25; a fixed one and one whose table ends at
// DN 20 keep their size with the warning. With two sources the generator path's 80 kW count.
TEST(HzCalculationSteps, SafetyConnectionsGetTheirMinimumSize) {
  ConfigScope config;
  NetworkScope network;
  config.config.drawingType = 1;
  config.config.heightFactor = 1.0;
  const struct {
    bool fixed;
    int lastRow;
    bool twoSources;
    int dn;
    double kW;
    std::vector<std::string> reports;
  } cases[] = {
      {false, 3, false, 25, 150.0, {}},
      {true,
       3,
       false,
       15,
       150.0,
       {"4:Die Teilstrecke konnte nicht auf die Mindest-Nennweite DN 25 dimensioniert werden"}},
      {false,
       1,
       false,
       20,
       150.0,
       {"4:Die Teilstrecke konnte nicht auf die Mindest-Nennweite DN 25 dimensioniert werden"}},
      {false, 3, true, 20, 80.0, {}},
  };
  for (const auto& c : cases) {
    network.reports().removeReports(nullptr);
    Plant plant(network);
    Source source, second;
    plant.anlage->getSources().Add(&source);
    if (c.twoSources) plant.anlage->getSources().Add(&second);
    StepPipe main(1, 3, 0.0, 12000.0), branch(0, c.lastRow, 2000.0, 2500.0), generator(1, 3, 0.0, 500.0);
    auto end = SafetyValve(2000.0);
    vxNetTeilstrecke* first = plant.section(0, {&main}, 150000.0);
    vxNetTeilstrecke* gen = plant.section(4, {&generator}, 80000.0);
    vxNetTeilstrecke* line = plant.section(1, {&branch});
    if (c.fixed) {
      ASSERT_TRUE(line->setFixedNennweite(15));
    }
    plant.path({first}, nullptr);
    plant.path({line, gen}, end.get());

    AssignMinimumDimensions(plant.anlage);
    auto* valve = dynamic_cast<CSubSicherheitsventil*>(end->getSubObject());
    ASSERT_NE(valve, nullptr);
    EXPECT_NEAR(valve->staticHeight, 10.0, 1e-9);
    EXPECT_NEAR(valve->temperature, 90.0, 1e-9);
    EXPECT_NEAR(valve->heatOutput, c.kW, 1e-9);
    const int minDN = c.kW > 100.0 ? 25 : 20;
    EXPECT_EQ(end->getMinimumDN(), minDN);
    EXPECT_EQ(line->getDruckverlustDaten().DN, c.dn) << c.fixed << c.lastRow;
    EXPECT_EQ(network.list(), c.reports) << c.fixed << c.lastRow;
    EXPECT_DOUBLE_EQ(plant.anlage->getCalculationStatistics().highestPoint, 12000.0);
    EXPECT_DOUBLE_EQ(plant.anlage->getCalculationStatistics().lowestPoint, 0.0);
    plant.anlage->getSources().RemoveAll();
    GetHzNetwork()->clear();
  }
}

namespace {

class Content : public topotest::Part {
 public:
  explicit Content(double cubicMetres) : Part(HZ_HEIZKOERPER, L"HK"), content(cubicMetres) {}
  bool getWaterVolume(double& volume, bool) const override {
    volume = content;
    return true;
  }
  double content;
};

std::unique_ptr<HzEndbauteil> Vessel(double fixedLitres) {
  auto end = std::make_unique<HzEndbauteil>(L"MAG");
  end->setSubType(HZ_END_AUSDEHNUNGSGEFAESS);
  auto sub = std::make_unique<CSubAusdehnungsgefaess>();
  if (fixedLitres > 0.0) {
    sub->waterVolumeGiven = 1;
    sub->givenWaterVolume = fixedLitres;
  }
  end->setSubObject(std::move(sub));
  return end;
}

double VesselLitres(const HzEndbauteil& v) {
  return dynamic_cast<const CSubAusdehnungsgefaess*>(v.getSubObject())->waterVolume;
}

}  // namespace

// 1 m³ of component water: one of two vessels fixed at 200 l leaves 800 l to the other; both fixed
// at 100 l cover 20 % with the warning; the installation keeps its volume.
TEST(HzCalculationSteps, ExpansionVolumeSharedAmongTheVessels) {
  ConfigScope config;
  NetworkScope network;
  const struct {
    double first, second;
    double freeLitres;
    std::vector<std::string> reports;
  } cases[] = {
      {200.0, 0.0, 800.0, {}},
      {100.0,
       100.0,
       -1.0,
       {"7:Es werden nur 20.0 % vom Anlagenvolumen durch die vorhandenen Ausdehnungsgefäße abgedeckt."}},
      {0.0, 0.0, 500.0, {}},
  };
  for (const auto& c : cases) {
    network.reports().removeReports(nullptr);
    Plant plant(network);
    Content water(1.0);
    plant.anlage->getBauteile().Add(&water);
    auto a = Vessel(c.first), b = Vessel(c.second);
    plant.path({}, a.get());
    plant.path({}, b.get());
    DistributeExpansionVolume(plant.anlage);
    EXPECT_NEAR(plant.anlage->getCalculationStatistics().volume.total(), 1.0, 1e-12);
    if (c.freeLitres >= 0.0) {
      EXPECT_NEAR(VesselLitres(c.first > 0.0 ? *b : *a), c.freeLitres, 1e-9);
    }
    EXPECT_EQ(network.list(), c.reports) << c.first << "/" << c.second;
    plant.anlage->getBauteile().RemoveAll();
    GetHzNetwork()->clear();
  }
}

// A buffer that alone feeds the second independent section: its sections lose 120 + 80 W; the
// supply section of d 27.2 mm and 10 m holds 5.8107 l, with 10 % surcharge 6.3918 l. Both
// switches off leave 0.
TEST(HzCalculationSteps, BufferPipeValues) {
  ConfigScope config;
  NetworkScope network;
  config.config.volumeSurcharge = 10;
  for (int on : {1, 0}) {
    config.config.dhwBuffer.pipeCapacitance = on;
    config.config.dhwBuffer.pipeHeatLoss = 0;
    Plant plant(network);
    HzEnthalpieuebertrager buffer(L"PS");
    buffer.setSubType(HZ_KOPPLUNG_PUFFERSPEICHER);
    buffer.rohrinhalt = buffer.rohrwaermeverlust = 7.0;
    plant.anlage->getDecouplers().Add(&buffer);
    StepPipe supplyPipe(2, 3, 0.0, 0.0), returnPipe(2, 3, 0.0, 0.0);
    supplyPipe.length = returnPipe.length = 10.0;
    vxNetTeilstrecke* supply = plant.section(0, {&supplyPipe});
    vxNetTeilstrecke* back = plant.section(0, {&returnPipe});
    supply->setMediumSide(1);
    back->setMediumSide(0);
    supply->getFlux().heatLoss = 120.0;
    back->getFlux().heatLoss = 80.0;
    auto* primary = new vxHzIndependSection(plant.anlage);
    auto* secondary = new vxHzIndependSection(plant.anlage);
    plant.anlage->addIndependSection(primary);
    plant.anlage->addIndependSection(secondary);
    secondary->getSources().Add(&buffer);
    secondary->getTeilstrecken().Add(supply);
    secondary->getTeilstrecken().Add(back);
    CalculateBufferPipeValues(plant.anlage);
    EXPECT_NEAR(buffer.rohrwaermeverlust, on ? 200.0 : 0.0, 1e-9);
    EXPECT_NEAR(buffer.rohrinhalt, on ? 6.39176e-3 : 0.0, 1e-8);
    GetHzNetwork()->clear();
  }
}

namespace {

// A stepped decentral pump whose three curves give 8000, 15,000 and 25,000 Pa at every flow.
vxPumpe DecentralPump(const wchar_t* typ) {
  vxPumpe p;
  p.setName(L"D 15");
  p.setTyp(typ);
  p.setDezentralePumpe(true);
  for (double h : {8000.0, 15000.0, 25000.0}) {
    vxPumpenKennlinie k;
    k.addPunkt(0.0, h);
    k.addPunkt(1e-3, h);
    p.getKennlinien().push_back(k);
  }
  return p;
}

class FixedLoss : public topotest::Part {
 public:
  FixedLoss(int32_t type, double loss) : Part(type, L"L"), loss(loss) {
    addAnschluss(new vxNetAnschluss);
    dim.DN = 15;
    dim.di = 16.0;
  }
  int16_t assignDimension() override { return 0; }
  SDim* getConnectionDimension(vxNetBauteil*) override { return &dim; }
  SDim dim;
  void prepareCalculation(vxNetTeilstrecke*) override {
    getOwnDruckverlustDaten().clearResults();
    getOwnDruckverlustDaten().setFixedPressureLoss(loss);
  }
  double loss;
};

}  // namespace

// Ten radiators with decentral pumps, four of them "RT" (after the first character), count 14
// bus nodes; "RT" as the first characters does not count; a radiator without pump none.
TEST(HzCalculationSteps, BusNodesOfDecentralPumps) {
  std::vector<std::unique_ptr<HzHeizkoerper>> radiators;
  vxNetBauteilArray list;
  for (int i = 0; i < 12; ++i) {
    radiators.push_back(std::make_unique<HzHeizkoerper>(L""));
    if (i < 10) {
      const vxPumpe pump = DecentralPump(i < 4 ? L"D-RT" : i == 4 ? L"RT-D" : L"D");
      radiators.back()->setPump(&pump);
    }
    list.Add(radiators.back().get());
  }
  EXPECT_EQ(CountBusknoten(list), 14);
  EXPECT_EQ(CountDezentralePumpen(list), 10);
  EXPECT_TRUE(HasDezentralePumpe(radiators[0].get()));
  EXPECT_FALSE(HasDezentralePumpe(radiators[11].get()));
}

// A path of 12,000.4 Pa against a pump whose highest curve gives 25,000 Pa passes and the pump
// takes the curve of 15,000 Pa; 30,000 Pa falls short: 25,000 / (1000 × 9.81) = 2.55 m and
// 30,000 / 9810 = 3.06 m, with the second remedy for a path without control valve. A
// differential-pressure controller on the path is reported before anything is designed, and a
// central pump pushing into the path is refused.
TEST(HzCalculationSteps, DecentralPumpsDesignedForTheirPaths) {
  ConfigScope config;
  NetworkScope network;
  const struct {
    double loss;
    int32_t extra;
    bool ok;
    int curve;
    std::string report;
  } cases[] = {
      {12000.4, 0, true, 1, ""},
      {30000.0, 0, true, 2, "3:Pumpendruck von 25000 Pa (2.55 m) ist nicht ausreichend !"},
      {12000.0, HZ_DIFFDRUCKREGLER, false, -1,
       "5:Der Einbau der Armatur \"Regler\" ist in Fließwegen mit dezentraler Pumpe nicht zulässig."},
      {12000.0, HZ_PUMPE, false, -1, "5:Es dürfen keine Vorschubpumpen direkt auf die dezentralen Pumpen einwirken."},
  };
  for (const auto& c : cases) {
    network.reports().removeReports(nullptr);
    Plant plant(network);
    FixedLoss pipe(HZ_ROHR, c.loss);
    FixedLoss extra(c.extra ? c.extra : HZ_ROHR, 0.0);
    extra.displayName = L"Regler";
    HzHeizkoerper radiator(L"");
    const vxPumpe pump = DecentralPump(L"D");
    radiator.setPump(&pump);
    radiator.getOwnDruckverlustDaten().density = 1000.0f;
    radiator.addAnschluss(new vxNetAnschluss);
    radiator.addAnschluss(new vxNetAnschluss);
    topotest::Net::join(&pipe, &radiator);
    topotest::Net::join(&radiator, &extra);
    vxNetTeilstrecke* s = plant.section(2, {&pipe, &extra, &radiator});
    vxNetFliessweg* path = plant.path({s}, &radiator);
    auto* part = new vxHzIndependSection(plant.anlage);
    plant.anlage->addIndependSection(part);
    part->getTeilstrecken().Add(s);
    part->getBauteile().Add(&radiator);
    plant.anlage->getFliesswege().RemoveAll();
    part->addFliessweg(path);
    plant.anlage->getStatistik().count(&radiator);
    part->getStatistik().count(&radiator);
    ASSERT_EQ(plant.anlage->getStatistik().get(2), 1);

    EXPECT_EQ(DesignDecentralPumps(plant.anlage), c.ok) << c.loss;
    EXPECT_EQ(radiator.pumpCurveIndex, c.curve) << c.loss;
    const std::vector<std::string> reports = network.list();
    EXPECT_EQ(reports, c.report.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.report}) << c.loss;
    if (c.loss == 30000.0) {
      CString text = network.reports()[0]->text;
      text.Remove(L'\r');
      EXPECT_GE(text.Find(L"Erforderlicher Mindest-Pumpendruck : 30000 Pa (3.06 m)."), 0);
      EXPECT_GE(text.Find(L"nach dem Erzeuger/Verteiler"), 0);
    }
    GetHzNetwork()->clear();
  }
}

namespace {

// A valve or consumer with a result line of its own; a pressure gain it gives its section.
class Listed : public topotest::Part {
 public:
  Listed(int32_t type, const wchar_t* line, bool control = false) : Part(type, L"V"), line(line) {
    diffControl = control;
  }
  bool getResultLine(CString& text) const override {
    text = line;
    return !line.IsEmpty();
  }
  void prepareCalculation(vxNetTeilstrecke*) override {
    getOwnDruckverlustDaten().clearResults();
    getOwnDruckverlustDaten().setPressureGain(gain);
  }
  CString line;
  double gain = 0.0;
};

}  // namespace

// Path 3 holds a radiator pair, a balancing valve with its shut-off valve, a controller with its
// partner and a three-way valve as circuit control; path 4 the same pair again (listed once) and a
// component without result line. Expected text worked out from the list titles and headers.
TEST(HzCalculationSteps, ValveOverviewOfTheSummary) {
  ConfigScope config;
  NetworkScope network;
  Plant plant(network);
  Listed radiator(HZ_HEIZKOERPER, L"  11  0.020  0.45"), valve(HZ_STRANGARMATUR, L"  12  5000 Pa"),
      shutOff(HZ_ABSPERRARMATUR, L""), controller(HZ_DIFFDRUCKREGLER, L"  13  10000 Pa", true),
      partner(HZ_DIFFDRUCKREGLER, L"  14  partner"), mixer(HZ_DREIWEGEARMATUR, L"  15  DN 20"),
      silent(HZ_DROSSELARMATUR, L"");
  HzAbgleich radiatorPair{&radiator, &radiator}, valvePair{&valve, &shutOff}, controllerPair{&controller, &partner},
      silentPair{&silent, &silent};
  HzBypass circuit;
  circuit.control = &mixer;
  vxNetFliessweg* first = plant.path({}, &radiator);
  vxNetFliessweg* second = plant.path({}, &radiator);
  first->setNumber(3);
  second->setNumber(4);
  for (HzAbgleich* p : {&radiatorPair, &valvePair, &controllerPair}) first->getAbgleiche().Add(p);
  first->getBypasses().Add(&circuit);
  second->getAbgleiche().Add(&radiatorPair);
  second->getAbgleiche().Add(&silentPair);
  second->getBypasses().Add(&circuit);

  HzArmaturListen lists;
  // The silent throttle valve is a balancing valve too but writes no row; the pair met twice
  // counts once.
  EXPECT_EQ(CollectArmaturen(plant.anlage, lists), 6);
  EXPECT_TRUE(lists.balancingValves.size() == 2 && lists.balancingValves[0].component == &valve &&
              lists.balancingValves[1].component == &silent);
  EXPECT_TRUE(lists.partnerValves.size() == 1 && lists.partnerValves[0].component == &partner);
  const struct {
    int balancing;
    int rlvOpen;
    const wchar_t* mode;
  } modes[] = {{0, 0, L"Einstellmodus: Mindestautoritäten/Mindestdruckverluste einstellen (ohne Abgleich)"},
               {1, 1, L"Einstellmodus: Rücklaufverschraubung vorrangig einstellen"}};
  for (const auto& m : modes) {
    config.config.thkvMode = 3;
    config.config.valveSettingMode = 1;
    config.config.balanceAfterCalculation = m.balancing;
    config.config.rlvOpen = m.rlvOpen;
    config.config.searchCombination = 0;
    CStringArray out;
    WriteValveOverview(plant.anlage, out);
    const std::vector<CString> expected = {
        L"",
        CString(L'-', 84),
        L"Übersicht über die Regulier- und Regelarmaturen",
        L"",
        L"Thermostatventile und Rücklaufverschraubungen:",
        CString(L'-', 202),
        L"Autoritätsbewertung für Thermostatventile exclusive Vordrossel",
        m.mode,
        L"Fl-Nr: Bt-Nr: Massenstrom: Aut:   dp(Soll):   dp(Ist):    dp(THKV,Gesamt):  dp(THKV,Kegel):  dp(RLV): "
        L"kv(Soll): kv(Ist): kv(THV): kv(RLV):    VE(THKV):      VE(RLV):       THKV-Modell:       RLV-Modell:",
        L"",
        L"   3   11  0.020  0.45",
        L"",
        L"Strangregulierventile:",
        CString(L'-', 81),
        L"Fl-Nr:  Bt-Nr:  dp(Soll):   kv(Soll):  kv(Ist):    VE:     Strangregulierventil:",
        L"",
        L"   3   12  5000 Pa",
        L"",
        L"Differenzdruckregler:",
        CString(L'-', 104),
        L"Fl-Nr:  Bt-Nr: dp(Sollwert): P-Abweichung: dp(Regler): kv(Regler): VE:             Differenzdruckregler:",
        L"",
        L"   3   13  10000 Pa",
        L"",
        L"Differenzdruckregler Partnerventile:",
        CString(L'-', 69),
        L"Fl-Nr:  Bt-Nr:    dp:        kvs:      VE:             Partnerventil:",
        L"",
        L"   3   14  partner",
        L"",
        L"Dreiwegearmaturen:",
        CString(L'-', 152),
        L"Fl-Nr:  Bt-Nr.:  Nennweite:  Autorität:  dp(Ist):  kv(Ist):    Armaturentyp:          Charakteristik:        "
        L" "
        L"Regeltemperatur:        Herstellermodell:",
        L"",
        L"   3   15  DN 20",
        L"",
        L"Legende: !",
        L" - kv-Wert ist außerhalb des zulässigen Wertebereichs der Armatur",
        L" - Autorität des Ventilkegels außerhalb des angegebenen Bereichs",
        L" - Druckdifferenz des Ventilkegels außerhalb des angegebenen Bereichs",
        L" - Druckdifferenz ist außerhalb des zulässigen Arbeitsbereichs des Differenzdruckreglers",
    };
    ASSERT_EQ(out.GetSize(), static_cast<INT_PTR>(expected.size())) << m.balancing;
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(out[static_cast<INT_PTR>(i)], expected[i]) << i << " " << m.balancing;
  }
  // No valves, no block.
  HzArmaturListen none;
  Plant empty(network);
  CStringArray out;
  WriteValveOverview(empty.anlage, out);
  EXPECT_EQ(out.GetSize(), 0);
  GetHzNetwork()->clear();
}

// Pump pressure: a path without gain is reported unless it starts at a sub-network inlet of a
// section with one feed. Throttling: a radiator with its valve switched off needs a throttle
// valve on its path, outside the first independent section only. Pipe-system limits in whole
// kelvins, a limit of 0 none.
TEST(HzCalculationSteps, ChecksOfPumpPressureThrottlingAndPipeSystems) {
  ConfigScope config;
  NetworkScope network;
  LoadHzWater();
  Plant plant(network);
  Listed generator(HZ_ERZEUGER, L""), inlet(HZ_STRANGEINGANG, L""), throttle(HZ_DROSSELARMATUR, L"");
  HzHeizkoerper open(L""), off(L""), offThrottled(L""), offFirst(L"");
  for (HzHeizkoerper* r : {&off, &offThrottled, &offFirst}) r->designHeating.valveMode = HkDesignValues::kNoValves;
  std::vector<std::unique_ptr<StepPipe>> pipes;
  std::vector<std::unique_ptr<Listed>> pumps;
  auto path = [&](vxHzIndependSection* part, vxNetBauteil* source, vxNetBauteil* end, double gain,
                  vxNetBauteil* extra) {
    pipes.push_back(std::make_unique<StepPipe>(1, 3, 0.0, 0.0));
    pumps.push_back(std::make_unique<Listed>(HZ_ROHR, L""));
    pumps.back()->gain = gain;
    vxNetTeilstrecke* s = extra ? plant.section(2, {pipes.back().get(), pumps.back().get(), end, extra})
                                : plant.section(2, {pipes.back().get(), pumps.back().get(), end});
    s->calculatePressureLoss();
    s->getDruckverlustDaten().DN = 20;
    vxNetFliessweg* p = plant.path({s}, end);
    p->setSource(source);
    p->sumSections(-1);
    plant.anlage->getFliesswege().RemoveAt(plant.anlage->getFliesswege().GetSize() - 1);
    part->addFliessweg(p);
    return p;
  };
  auto* firstPart = new vxHzIndependSection(plant.anlage);
  auto* secondPart = new vxHzIndependSection(plant.anlage);
  plant.anlage->addIndependSection(firstPart);
  plant.anlage->addIndependSection(secondPart);
  firstPart->getSources().Add(&inlet);
  path(firstPart, &generator, &open, 0.0, nullptr);  // 1: no pump pressure
  path(firstPart, &inlet, &open, 0.0, nullptr);      // 2: fed from the inlet, not reported
  path(firstPart, &generator, &offFirst, 5000.0, nullptr);
  path(secondPart, &generator, &off, 5000.0, nullptr);  // 4: no throttle valve
  path(secondPart, &generator, &offThrottled, 5000.0, &throttle);
  for (vxHzIndependSection* part : {firstPart, secondPart}) {
    INT_PTR n = 0;
    for (vxNetFliessweg* p : part->getFliesswege()) p->setNumber(static_cast<int32_t>(++n));
  }
  CheckAnlageAfterCalculation(plant.anlage);
  EXPECT_EQ(network.list(), (std::vector<std::string>{"1:Fließweg wird nicht mit Pumpendruck versorgt",
                                                      "1:Fließweg hat keine Drosselarmatur"}));
  ASSERT_EQ(network.reports().GetSize(), 2);
  EXPECT_EQ(network.reports()[0]->flowPath, firstPart->getFliesswege()[0]);
  EXPECT_EQ(network.reports()[1]->flowPath, secondPart->getFliesswege()[0]);
  CHzMediumManager::instance().clear();

  const struct {
    double first, second, tMin, tMax;
    bool outside;
  } ranges[] = {
      {343.0, 323.0, 273.0, 368.0, false}, {369.0, 323.0, 273.0, 368.0, true}, {343.0, 273.0, 274.0, 368.0, true},
      {400.0, 200.0, 0.0, 0.0, false},     {400.0, 200.0, 0.0, 368.0, true},   {400.0, 300.0, 283.0, 0.0, false},
      {343.0, 283.0, 283.0, 343.0, false},
  };
  for (const auto& r : ranges)
    EXPECT_EQ(IsOutsidePipeSystemRange(r.first, r.second, r.tMin, r.tMax), r.outside)
        << r.first << " " << r.second << " " << r.tMin << " " << r.tMax;
  GetHzNetwork()->clear();
}

namespace {

// The installation of three radiators with decentral pumps (one "RT": 4 bus nodes) in one
// independent section and five heating circuits.
struct DecentralPlant {
  explicit DecentralPlant(NetworkScope& network) : plant(network) {
    pump.setName(L"D 15");
    pump.setHersteller(L"Pelmo");
    pump.getPumpenHersteller().setID(L"PELMO");
    part = new vxHzIndependSection(plant.anlage);
    plant.anlage->addIndependSection(part);
    for (int i = 0; i < 3; ++i) {
      radiators.push_back(std::make_unique<HzHeizkoerper>(L""));
      pump.setTyp(i == 0 ? L"D-RT" : L"D");
      radiators.back()->setPump(&pump);
      part->getBauteile().Add(radiators.back().get());
      plant.anlage->getStatistik().count(radiators.back().get());
    }
    for (int i = 0; i < 5; ++i) {
      circuits.push_back(std::make_unique<topotest::Part>(HZ_TSTUECK, L"T"));
      plant.anlage->getHeatingCircuits().Add(circuits.back().get());
    }
  }
  Plant plant;
  vxPumpe pump = DecentralPump(L"D");
  vxHzIndependSection* part = nullptr;
  std::vector<std::unique_ptr<HzHeizkoerper>> radiators;
  std::vector<std::unique_ptr<topotest::Part>> circuits;
};

}  // namespace

// With the pump maker's catalogue: the planning note (kind 2) and the bill of max(ceil(4 / 252),
// ceil(5 / 2)) = 3 servers and bus couplers and 5 circuit modules of the maker's articles; without
// the catalogue neither.
TEST(HzCalculationSteps, DecentralPumpSystemHintAndBill) {
  ConfigScope config;
  NetworkScope network;
  {
    CatalogueFolder folder{"pelmocat", {std::filesystem::path(HZ_FIXTURE_CATALOGUES) / "PELMO.mmd"}};
    ASSERT_TRUE(folder.ok());
    DecentralPlant d(network);
    EXPECT_TRUE(HintDezentralePumpen(d.plant.anlage));
    ASSERT_EQ(network.reports().GetSize(), 1);
    EXPECT_EQ(network.reports()[0]->kind, 2);
    EXPECT_EQ(network.list(), std::vector<std::string>{
                                  "1:Bezüglich der erforderlichen Anzahl der Zentrix-Server, Buskoppler und Buskabel"});
    StListeClass list;
    EXPECT_EQ(AddZentrixStueckliste(d.plant.anlage, list), 3);
    std::vector<std::pair<float, std::wstring>> lines;
    for (const StLEntry* e = list.Start(); e; e = list.Step())
      lines.emplace_back(e->quantity, e->articleNumber.GetString());
    // The framework's bill numbers an article by its key (no "ArtikelInfo2" prefix here).
    EXPECT_EQ(lines, (std::vector<std::pair<float, std::wstring>>{
                         {3.0f, L"Zentrix_Server"}, {3.0f, L"Zentrix_BusKoppler"}, {5.0f, L"Zentrix_Heizkreis"}}));
    network.reports().removeReports(nullptr);
    GetHzNetwork()->clear();
  }
  DecentralPlant d(network);
  EXPECT_TRUE(HintDezentralePumpen(d.plant.anlage));
  EXPECT_EQ(network.list(), std::vector<std::string>{});
  StListeClass list;
  EXPECT_EQ(AddZentrixStueckliste(d.plant.anlage, list), 0);
  GetHzNetwork()->clear();
}

// Bus nodes by heating circuit (the supply end of a path's innermost circuit node): 100 + 27 on
// circuit X warn with 127, 253 on Y fail; the circuits enter the list once, in order. Without a
// control valve nothing is checked.
TEST(HzCalculationSteps, BusNodesPerHeatingCircuit) {
  ConfigScope config;
  NetworkScope network;
  for (bool controlValve : {true, false}) {
    network.reports().removeReports(nullptr);
    Plant plant(network);
    const vxPumpe pump = DecentralPump(L"D");
    std::vector<std::unique_ptr<HzHeizkoerper>> radiators;
    topotest::Part x(HZ_TSTUECK, L"X"), y(HZ_TSTUECK, L"Y"), valve(HZ_DREIWEGEARMATUR, L"M"), old(HZ_TSTUECK, L"O");
    HzBypass outer, onX, onY;
    outer.supplyEnd = &old;
    onX.supplyEnd = &x;
    onY.supplyEnd = &y;
    if (controlValve) plant.anlage->getStatistik().count(&valve);
    plant.anlage->getHeatingCircuits().Add(&old);
    const struct {
      HzBypass* circuit;
      int radiators;
    } paths[] = {{&onX, 100}, {&onY, 253}, {&onX, 27}};
    for (const auto& p : paths) {
      vxNetFliessweg* path = plant.path({}, nullptr);
      path->getBypasses().Add(&outer);
      path->getBypasses().Add(p.circuit);
      for (int i = 0; i < p.radiators; ++i) {
        radiators.push_back(std::make_unique<HzHeizkoerper>(L""));
        radiators.back()->setPump(&pump);
        path->getEndBauteile().Add(radiators.back().get());
        plant.anlage->getStatistik().count(radiators.back().get());
      }
    }
    EXPECT_EQ(CheckBusknoten(plant.anlage), !controlValve);
    const vxNetBauteilArray& circuits = plant.anlage->getHeatingCircuits();
    if (controlValve) {
      ASSERT_EQ(circuits.GetSize(), 2);
      EXPECT_EQ(circuits[0], &x);
      EXPECT_EQ(circuits[1], &y);
      EXPECT_EQ(network.list(),
                (std::vector<std::string>{
                    "6:Ab mehr als 126 (127 Stück) Busknoten an diesem Heizkreis empfiehlt der Hersteller die",
                    "7:Mehr als 252 Busknoten (253 Stück) sind an diesem Heizkreis nicht zugelassen!"}));
      ASSERT_EQ(network.reports().GetSize(), 2);
      EXPECT_EQ(network.reports()[0]->component, &x);
      EXPECT_EQ(network.reports()[1]->component, &y);
    } else {
      ASSERT_EQ(circuits.GetSize(), 1);
      EXPECT_EQ(network.list(), std::vector<std::string>{});
    }
    GetHzNetwork()->clear();
  }
}

// The driver stops an installation whose decentral pumps fail their design (a differential-
// pressure controller on the path): no balancing, no summary, the state stays; with a plain
// component instead the installation is calculated to state 2 and its pump runs on the curve the
// path needs.
TEST(HzCalculationSteps, DriverStopsAtDecentralPumpFaults) {
  ConfigScope config;
  NetworkScope network;
  LoadHzWater();
  config.config.balanceAfterCalculation = 1;
  for (int32_t extraType : {HZ_DIFFDRUCKREGLER, HZ_ROHR}) {
    network.reports().removeReports(nullptr);
    config.config.netState = 1;
    Plant plant(network);
    FixedLoss pipe(HZ_ROHR, 12000.0), extra(extraType, 0.0);
    HzHeizkoerper radiator(L"");
    const vxPumpe pump = DecentralPump(L"D");
    radiator.setPump(&pump);
    radiator.addAnschluss(new vxNetAnschluss);
    radiator.addAnschluss(new vxNetAnschluss);
    topotest::Net::join(&pipe, &radiator);
    topotest::Net::join(&radiator, &extra);
    vxNetTeilstrecke* s = plant.section(2, {&pipe, &extra, &radiator});
    vxNetFliessweg* path = plant.path({s}, &radiator);
    auto* part = new vxHzIndependSection(plant.anlage);
    plant.anlage->addIndependSection(part);
    part->getTeilstrecken().Add(s);
    part->getBauteile().Add(&radiator);
    plant.anlage->getFliesswege().RemoveAll();
    part->addFliessweg(path);
    plant.anlage->getStatistik().count(&radiator);
    part->getStatistik().count(&radiator);

    CalculateAnlage(plant.anlage);
    const bool stops = extraType == HZ_DIFFDRUCKREGLER;
    EXPECT_TRUE(path->isWorst());
    EXPECT_EQ(config.config.netState, stops ? 1 : 2) << extraType;
    EXPECT_EQ(plant.anlage->getResultLines() != nullptr, !stops) << extraType;
    EXPECT_EQ(radiator.pumpCurveIndex, stops ? -1 : 1) << extraType;
    bool reported = false;
    for (const std::string& r : network.list()) reported = reported || r.find("nicht zulässig") != std::string::npos;
    EXPECT_EQ(reported, stops) << testing::PrintToString(network.list());
    GetHzNetwork()->clear();
  }
  CHzMediumManager::instance().clear();
}

namespace {

// A component that shows its neighbours a dimension record.
class Sized : public topotest::Part {
 public:
  Sized(int32_t type, int connections) : Part(type, L"S") {
    for (int k = 0; k < connections; ++k) addAnschluss(new vxNetAnschluss);
    dim.DN = 32;
    dim.di = 35.9;
  }
  SDim* getConnectionDimension(vxNetBauteil*) override { return &dim; }
  SDim dim;
};

// The regulating test radiator: its setting loss is the design pressure difference it was given.
class Regulating : public topotest::Part {
 public:
  Regulating() : Part(HZ_HEIZKOERPER, L"HK") {}
  void prepareCalculation(vxNetTeilstrecke*) override {
    getOwnDruckverlustDaten().clearResults();
    getOwnDruckverlustDaten().settingLoss = static_cast<float>(setting);
  }
  vxNetTeilstrecke* getArmaturTeilstrecke() const override { return getTeilstrecke(); }
  void setDesignPressureDifference(double value) override { setting = value; }
  void prepareArmaturTeilstrecken() override {
    if (getTeilstrecke()) getTeilstrecke()->calculatePressureLoss();
  }
  double setting = 1000.0;
};

class TablePipeWithDim : public StepPipe {
 public:
  explicit TablePipeWithDim(double length, const StepRow* rows = kRows, int last = 3, float roughness = 0.045f)
      : StepPipe(0, last, 0.0, 0.0, rows, roughness) {
    this->length = length;
  }
  SDim* getConnectionDimension(vxNetBauteil*) override {
    dim.DN = table[row].dn;
    dim.di = table[row].di;
    return &dim;
  }
  int16_t fitDimension() override {
    row = 0;
    apply();
    return 0;
  }
  void prepareCalculation(vxNetTeilstrecke* section) override {
    CHzDruckverlustDaten& r = getOwnDruckverlustDaten();
    r.length = static_cast<float>(length);
    r.pipeFrictionLoss = section ? section->getDruckverlustDaten().pressureGradient * r.length : 0.0f;
  }
  SDim dim;
};

}  // namespace

// Two circuits of 0.2 and 0.1 kg/s behind a pump (0.3 kg/s), water at 70 °C (977.76 kg/m³,
// ν 412.68e-9 m²/s), k 0.045 mm, R ≤ 100 Pa/m, sizes 15/20/25/32 (16.0/21.6/27.2/35.9 mm), by
// Colebrook-White worked by hand:
//   supply and return 10 m, 0.3 kg/s: DN 32, w 0.30312 m/s, R 33.892 Pa/m;
//   circuit A 5 m, 0.2 kg/s: DN 25, w 0.35202, R 63.393; circuit B 5 m, 0.1 kg/s: DN 20,
//   w 0.27911, R 55.603; each radiator 1000 Pa.
// Path A 338.92 + 316.965 + 1000 + 338.92 = 1994.805 Pa is the worst; the pump is designed for
// it (1994.805 / (977.76 × 9.81) = 0.2080 m); radiator B throttles 1994.805 − 1955.855 = 38.95 Pa
// more.
TEST(HzCalculationSteps, TwoCircuitsSizedAndBalanced) {
  ConfigScope config;
  NetworkScope network;
  LoadHzWater();
  config.config.calcMode = 1;
  config.config.rMax = 100.0;
  config.config.sizeDescending = 0;
  config.config.pipeHeatLoss = 0;
  config.config.balanceAfterCalculation = 1;
  Plant plant(network);
  Sized gen(HZ_ERZEUGER, 1);
  HzPumpe pump(L"P");
  pump.getOwnDruckverlustDaten().density = 977.76f;
  pump.addAnschluss(new vxNetAnschluss);
  pump.addAnschluss(new vxNetAnschluss);
  TablePipeWithDim supplyPipe(10.0), returnPipe(10.0), pipeA(5.0), pipeB(5.0);
  topotest::Net::join(&gen, &pump);
  topotest::Net::join(&pump, &supplyPipe);
  Regulating radA, radB;
  plant.anlage->getSources().Add(&gen);
  auto flow = [](vxNetTeilstrecke* s, double m) {
    HzFlux::HzPartialFlux part;
    part.kind = 0;
    part.consumerCount = 1;
    part.massFlowGlz = part.massFlow100 = part.maxMassFlow = m;
    s->getFlux().addPartialFlux(part);
    s->getFlux().waterTemperature = s->getFlux().designSupplyTemperature = 343.15;
    s->getFlux().designReturnTemperature = 343.15;
  };
  vxNetTeilstrecke* supply = plant.section(0, {&supplyPipe, &pump});
  vxNetTeilstrecke* edgeA = plant.section(2, {&pipeA, &radA});
  vxNetTeilstrecke* edgeB = plant.section(2, {&pipeB, &radB});
  vxNetTeilstrecke* back = plant.section(0, {&returnPipe});
  flow(supply, 0.3);
  flow(edgeA, 0.2);
  flow(edgeB, 0.1);
  flow(back, 0.3);
  auto* part = new vxHzIndependSection(plant.anlage);
  part->setIndex(0);
  plant.anlage->addIndependSection(part);
  part->getSources().Add(&gen);
  for (vxNetTeilstrecke* s : {supply, edgeA, edgeB, back}) part->getTeilstrecken().Add(s);
  int number = 0;
  for (auto [edge, rad] : {std::pair{edgeA, &radA}, std::pair{edgeB, &radB}}) {
    auto* path = new vxNetFliessweg;
    path->setAnlage(plant.anlage);
    path->setNumber(++number);
    path->setSource(&gen);
    for (vxNetTeilstrecke* s : {supply, edge, back}) path->addTeilstrecke(s);
    path->getEndBauteile().Add(rad);
    part->addFliessweg(path);
  }
  for (vxNetBauteil* c : {static_cast<vxNetBauteil*>(&gen), static_cast<vxNetBauteil*>(&pump),
                          static_cast<vxNetBauteil*>(&radA), static_cast<vxNetBauteil*>(&radB)})
    plant.anlage->getBauteile().Add(c);
  for (vxNetBauteil* c : plant.anlage->getBauteile()) plant.anlage->getStatistik().count(c);
  ASSERT_TRUE(part->prepareAbgleiche() && part->preparePumps()) << testing::PrintToString(network.list());

  CalculateAnlage(plant.anlage);
  const struct {
    vxNetTeilstrecke* section;
    int dn;
    double w, R;
  } table[] = {{supply, 32, 0.30312, 33.892},
               {edgeA, 25, 0.35202, 63.393},
               {edgeB, 20, 0.27911, 55.603},
               {back, 32, 0.30312, 33.892}};
  for (const auto& row : table) {
    const CHzDruckverlustDaten& r = row.section->getDruckverlustDaten();
    EXPECT_EQ(r.DN, row.dn) << row.section->getNumber();
    EXPECT_NEAR(r.velocity, row.w, 5e-5) << row.section->getNumber();
    EXPECT_NEAR(r.pressureGradient, row.R, 0.05) << row.section->getNumber();
  }
  ASSERT_TRUE(part->getFliesswege()[0]->isWorst());
  EXPECT_FALSE(part->getFliesswege()[1]->isWorst());
  EXPECT_NEAR(pump.getPumpHead(), 1994.805, 1.0);
  EXPECT_NEAR(pump.head, 0.2080, 0.0005);
  EXPECT_NEAR(radA.setting, 1000.0, 1e-6);
  EXPECT_NEAR(radB.setting, 1038.95, 1.0);
  EXPECT_EQ(config.config.netState, 2);
  EXPECT_EQ(network.list(), std::vector<std::string>{});
  plant.anlage->getBauteile().RemoveAll();
  plant.anlage->getSources().RemoveAll();
  GetHzNetwork()->clear();
  CHzMediumManager::instance().clear();
}

// A radiator of 1500 W at 70/50 °C (64.5 kg/h) on copper 12 × 1 connections, R ≤ 100 Pa/m and
// w ≤ 0.5 m/s at consumer connections. While dimensioning, each section is evaluated in the less
// favourable of its supply state (70 °C) and the outlet state of the heat it carries (1500 W:
// 50 °C), so the radiator's supply connection is sized with its return. By Colebrook-White worked
// by hand (k 0.0015 mm; 70 °C: 977.76 kg/m³, ν 412.68e-9 m²/s; 50 °C: 988.0 kg/m³, ν 0.5536e-6):
//   d 10 mm at 70 °C: w 0.2333 m/s, Re 5654, λ 0.03628, R 96.6 Pa/m (both limits met);
//   d 10 mm at 50 °C: w 0.2309 m/s, Re 4171, λ 0.03957, R 104.2 Pa/m > 100: DN 12 for both;
//   listed at their own temperatures, d 13 mm: supply w 0.1381, R 28.0; return w 0.1366, R 30.3.
TEST(HzCalculationSteps, RadiatorSupplyIsSizedWithItsReturnState) {
  ConfigScope config;
  NetworkScope network;
  LoadHzWater();
  config.config.calcMode = 3;
  config.config.rMax = 100.0;
  config.config.wMaxConnection = 0.5;
  config.config.sizeDescending = 0;
  config.config.pipeHeatLoss = 0;
  Plant plant(network);
  TablePipeWithDim supplyPipe(3.0, kCopperRows, 1, 0.0015f), returnPipe(3.0, kCopperRows, 1, 0.0015f);
  Regulating radiator;
  topotest::Net::join(&supplyPipe, &radiator);
  topotest::Net::join(&radiator, &returnPipe);
  auto flow = [](vxNetTeilstrecke* s, double kelvin) {
    HzFlux::HzPartialFlux part = Heat(1500.0);
    part.massFlowGlz = part.massFlow100 = part.maxMassFlow = 64.5 / 3600.0;
    s->getFlux().addPartialFlux(part);
    s->getFlux().waterTemperature = kelvin;
    s->getFlux().designSupplyTemperature = 343.15;
    s->getFlux().designReturnTemperature = 323.15;
  };
  vxNetTeilstrecke* supply = plant.section(0, {&supplyPipe, &radiator});
  vxNetTeilstrecke* back = plant.section(0, {&returnPipe});
  flow(supply, 343.15);
  flow(back, 323.15);
  EXPECT_TRUE(DimensionSections(plant.anlage));
  const struct {
    vxNetTeilstrecke* section;
    int dn;
    double w, R;
  } table[] = {{supply, 12, 0.1381, 28.0}, {back, 12, 0.1366, 30.3}};
  for (const auto& row : table) {
    const CHzDruckverlustDaten& r = row.section->getDruckverlustDaten();
    EXPECT_EQ(r.DN, row.dn) << row.section->getNumber();
    EXPECT_NEAR(r.velocity, row.w, row.w * 0.01) << row.section->getNumber();
    EXPECT_NEAR(r.pressureGradient, row.R, row.R * 0.01) << row.section->getNumber();
  }
  EXPECT_EQ(network.list(), std::vector<std::string>{});
  GetHzNetwork()->clear();
  CHzMediumManager::instance().clear();
}
