// Couplings: technical data by kind word, the heat exchanger's design heat rate, primary mass flow
// (water of "Wasser.mdd") and demand by share, its temperature checks in heating and cooling, the
// buffer volume worked by hand, the separator's cross sections, losses per side, dimensions, the
// user's element parameters kept as given values, the record through a saved drawing read by ezdxf
// and the scripted dialogs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/DialogExt.h>
#include <corebase/vxAttribute.h>
#include <netcommon/CadInterface.h>
#include <netcommon/StListe.h>
#include <netframework/CurrentReports.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "HzWater.h"
#include "StubCadWrapper.h"
#include "ShellOutput.h"
#include "HeatHostFixture.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzEnthalpieuebertrager.h"
#include "netmodel/HzEnthalpieuebertragerDlg.h"
#include "netmodel/HzRohr.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace fs = std::filesystem;

namespace {

class CplWaterScope {
 public:
  CplWaterScope() { EXPECT_TRUE(LoadHzWater()); }
  ~CplWaterScope() { CHzMediumManager::instance().clear(); }
};

// "title/kind" of each report, joined by "|".
std::string CplReportList(const vxReportUtil& reports) {
  std::string out;
  for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
    std::string title = CStringA(reports.GetAt(i)->title).GetString();
    if (const size_t colon = title.rfind(": "); colon != std::string::npos) title = title.substr(colon + 2);
    out += (out.empty() ? "" : "|") + title + "/" + std::to_string(reports.GetAt(i)->kind);
  }
  return out;
}

class CplConfigScope {
 public:
  CplConfigScope() : m_before(GetHzKonfiguration()) { SetHzKonfiguration(&config); }
  ~CplConfigScope() { SetHzKonfiguration(m_before); }
  CHzKonfiguration config;

 private:
  CHzKonfiguration* m_before;
};

class CplNetKindScope {
 public:
  explicit CplNetKindScope(int kind) : m_before(GetHzNetKind()) { SetHzNetKind(kind); }
  ~CplNetKindScope() { SetHzNetKind(m_before); }

 private:
  int m_before;
};

// A coupling joined to one pipe per connection, each pipe in a section of its own; the pipes'
// facing DN, the sections' medium sides (1 supply, 0 return) and the coupling's direction marks
// given. The sections' line kinds differ from their sides (supply on a main line, return on a branch
// line), as a captured network has them, so that a side read from the line kind shows.
struct Coupled {
  Coupled(int32_t subtype, std::vector<int> sides, std::vector<int> marks, std::vector<int> dns = {})
      : coupling(CString()) {
    coupling.setSubType(subtype);
    for (size_t i = 0; i < sides.size(); ++i) {
      auto pipe = std::make_unique<HzRohr>(CString());
      pipe->getConnectionDimension(nullptr)->DN = i < dns.size() ? dns[i] : 20;
      auto section = std::make_unique<vxNetTeilstrecke>();
      section->setMediumSide(sides[i]);
      section->setKind(sides[i] == kHzSideSupply ? kHzLineMain : kHzLineBranch);
      pipe->setTeilstrecke(section.get());
      auto* c = new vxNetAnschluss;
      c->connected = pipe.get();
      c->flowDirection = i < marks.size() ? marks[i] : -1;
      coupling.addAnschluss(c);
      auto* back = new vxNetAnschluss;
      back->connected = &coupling;
      pipe->addAnschluss(back);
      pipes.push_back(std::move(pipe));
      sections.push_back(std::move(section));
    }
  }
  vxNetTeilstrecke* section(size_t i) { return sections[i].get(); }
  HzEnthalpieuebertrager coupling;
  std::vector<std::unique_ptr<HzRohr>> pipes;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
};

void SetPair(vxNetTeilstrecke* s, double supplyC, double returnC) {
  s->getFlux().designSupplyTemperature = supplyC + 273.15;
  s->getFlux().designReturnTemperature = returnC + 273.15;
}

void AddDemand(vxNetTeilstrecke* s, double heat, double mass, int kind = 0) {
  HzFlux::HzPartialFlux part;
  part.kind = kind;
  part.consumerCount = 1;
  part.heatFlowGlz = part.heatFlow100 = part.maxHeatFlow = heat;
  part.massFlowGlz = part.massFlow100 = part.maxMassFlow = mass;
  s->getFlux().addPartialFlux(part);
}

// A heat exchanger between two installations: connections 0/1 primary supply and return, 2/3
// secondary supply and return; the secondary installation lists it as source and starts a flow
// path at it (first section the secondary supply, last the secondary return); the primary one
// lists it as consumer.
struct Exchanger {
  explicit Exchanger(double primarySupplyC = 80.0, double primaryReturnC = 60.0)
      : c(HZ_KOPPLUNG_UEBERTRAGER, {1, 0, 1, 0}, {0, 1, 1, 0}) {
    SetHzNetwork(std::make_unique<CHzRodevuze>());
    auto* primary = new vxNetAnlage;
    primary->getConsumers().Add(&c.coupling);
    auto* secondary = new vxNetAnlage;
    secondary->getSources().Add(&c.coupling);
    auto* path = new vxNetFliessweg;
    path->addTeilstrecke(c.section(2));
    path->addTeilstrecke(c.section(3));
    c.section(2)->addBauteil(&c.coupling);
    secondary->addFliessweg(path);
    GetHzNetwork()->addAnlage(primary);
    GetHzNetwork()->addAnlage(secondary);
    SetPair(c.section(0), primarySupplyC, primaryReturnC);
    SetPair(c.section(2), 70.0, 50.0);
    c.coupling.sekundaerTemperaturen = {343.15, 323.15};
    AddDemand(c.section(2), 40000.0, 0.5);
  }
  ~Exchanger() { SetHzNetwork(nullptr); }
  Coupled c;
};

}  // namespace

// No kind word: a heat exchanger with 10000 Pa each side in pressure-loss mode, "#ZVE"/"#ZVA" still
// taken; "weiche": a separator in zeta mode with its supplement (20 % gives 1.2); a value not above
// 0 counts as 0.
TEST(HeatCoupling, TechnicalDataByKindWord) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzcpl_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "cpl.tec";
  std::ofstream(file, std::ios::binary)
      << "#NUM 1\r\n#BEZ WT\r\n#TYP Enthalpietauscher\r\n#BLK W_*\r\n#ZVE 2.5\r\n#ZVA 1.5\r\n#END\r\n"
         "#NUM 2\r\n#BEZ HW\r\n#TYP Enthalpietauscher\r\n#STP weiche\r\n#BLK H_*\r\n#ZUS 20\r\n#WA1 35\r\n#END\r\n"
         "#NUM 3\r\n#BEZ PS\r\n#TYP Enthalpietauscher\r\n#STP PUFFERSPEICHER\r\n#BLK P_*\r\n#DP1 -5\r\n#END\r\n"
         "#NUM 4\r\n#BEZ DN\r\n#TYP Enthalpietauscher\r\n#STP diffnull\r\n#BLK D_*\r\n#END\r\n"
         "#NUM 5\r\n#BEZ X\r\n#TYP Enthalpietauscher\r\n#STP anderes\r\n#BLK X_*\r\n#DP2 500\r\n#END\r\n";
  vxNetTecFile tec(L"cpl", AfxWindowsPath(file.string()), [](const CString&) { return 211; });
  ASSERT_TRUE(tec.readFile());
  ASSERT_EQ(tec.getTecDataCount(), 5);
  const struct {
    int32_t subtype;
    int mode;
    double dp1, dp2, zetaIn, zetaOut, volume;
    int supplement;
  } expected[] = {
      {HZ_KOPPLUNG_UEBERTRAGER, 1, 10000, 10000, 2.5, 1.5, 0, 0}, {HZ_KOPPLUNG_WEICHE, 0, 0, 0, 1.0, 0.5, 35, 20},
      {HZ_KOPPLUNG_PUFFERSPEICHER, 0, 0, 0, 1.0, 0.5, 0, 0},      {HZ_KOPPLUNG_DIFFNULL, 0, 0, 0, 1.0, 0.5, 0, 0},
      {HZ_KOPPLUNG_UEBERTRAGER, 1, 10000, 500, 1.0, 0.5, 0, 0},
  };
  for (int i = 0; i < 5; ++i) {
    HzEnthalpieuebertrager c{CString()};
    c.setTecData(tec.getTecData(i));
    EXPECT_EQ(c.getSubType(), expected[i].subtype) << i;
    EXPECT_EQ(c.verlustModus, expected[i].mode) << i;
    EXPECT_EQ(c.druckverlustPrimaer, expected[i].dp1) << i;
    EXPECT_EQ(c.druckverlustSekundaer, expected[i].dp2) << i;
    EXPECT_EQ(c.zetaEin, expected[i].zetaIn) << i;
    EXPECT_EQ(c.zetaAus, expected[i].zetaOut) << i;
    EXPECT_EQ(c.volumenPrimaer, expected[i].volume) << i;
    EXPECT_EQ(c.massenstromZuschlag, expected[i].supplement) << i;
  }
  HzEnthalpieuebertrager separator{CString()};
  separator.setTecData(tec.getTecData(1));
  double ratio = 0.0;
  ASSERT_TRUE(separator.getMassenstromVerhaeltnis(ratio));
  EXPECT_DOUBLE_EQ(ratio, 1.2);
  separator.massenstromZuschlag = 0;
  EXPECT_FALSE(separator.getMassenstromVerhaeltnis(ratio));
  EXPECT_TRUE(separator.isHydraulicDecoupler());
  EXPECT_FALSE(separator.isHeatExchanger());
  std::unique_ptr<vxNetBauteil> made(CreateBauteilByType(GetBauteilFactoryMap(), HZ_ENTHALPIEUEBERTRAGER, CString()));
  EXPECT_NE(dynamic_cast<HzEnthalpieuebertrager*>(made.get()), nullptr);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// 40 kW at 80/60 °C primary: 40000 / (4189.9 · 20) = 0.47734 kg/s (cp at the mean 70 °C); a given
// 30 kW replaces the consumers' sum; share 50 % doubles the maximum values only.
TEST(HeatCoupling, HeatExchangerDesignAndDemand) {
  CplWaterScope water;
  struct Case {
    double given, share;
    double rate, mass, maxRate, maxMass;
  } cases[] = {
      {-1.0, 100, 40000, 0.477338, 40000, 0.477338},
      {0.0, 100, 40000, 0.477338, 40000, 0.477338},
      {30000.0, 100, 30000, 0.358003, 30000, 0.358003},
      {-1.0, 50, 40000, 0.477338, 80000, 0.954676},
  };
  for (const Case& k : cases) {
    Exchanger x;
    HzEnthalpieuebertrager& c = x.c.coupling;
    c.vorgabeLeistung = k.given;
    c.erzeugerAnteil = k.share;
    c.setConsumerKind(2);
    EXPECT_FALSE(c.applyTemperaturModus(0));
    EXPECT_NEAR(c.auslegungsLeistung, k.rate, 1e-9) << k.given;
    EXPECT_NEAR(c.primaerMassenstrom, k.mass, 1e-6) << k.given;
    EXPECT_EQ(c.primaerTeilstrecken.GetSize(), 2);
    EXPECT_EQ(c.sekundaerTeilstrecken.GetSize(), 2);
    HzFlux::HzPartialFlux part;
    ASSERT_TRUE(c.getPartialFlux(part));
    EXPECT_EQ(part.kind, 2);
    EXPECT_EQ(part.consumerCount, 1);
    EXPECT_NEAR(part.maxHeatFlow, k.maxRate, 1e-6);
    EXPECT_NEAR(part.maxMassFlow, k.maxMass, 1e-6);
    EXPECT_NEAR(part.heatFlowGlz, k.rate, 1e-9);
    EXPECT_NEAR(part.massFlow100, k.mass, 1e-6);
    EXPECT_EQ(CplReportList(*GetHzNetwork()->getReports()), "");
  }
  // A separator gives no demand.
  HzEnthalpieuebertrager separator{CString()};
  separator.setSubType(HZ_KOPPLUNG_WEICHE);
  HzFlux::HzPartialFlux part;
  EXPECT_FALSE(separator.getPartialFlux(part));
  EXPECT_EQ(part.kind, -1);
}

// The secondary supply must lie below the primary one in heating and above it in cooling: equal
// within 0.1 K a warning (kind 1), beyond an error (kind 0); a heat exchanger without sections on a
// side reports its connection, without dividing by anything.
TEST(HeatCoupling, HeatExchangerTemperatureChecks) {
  CplWaterScope water;
  const struct {
    int netKind;
    double primary, secondary;
    std::string reports;
  } cases[] = {
      {0, 70, 70, "Fehlerhafte Auslegung/1"}, {0, 70, 75, "Fehlerhafte Auslegung/0"}, {0, 70, 60, ""},
      {1, 6, 6, "Fehlerhafte Auslegung/1"},   {1, 6, 4, "Fehlerhafte Auslegung/0"},   {1, 6, 12, ""},
  };
  for (const auto& k : cases) {
    CplNetKindScope kind(k.netKind);
    Exchanger x(k.primary, k.primary + (k.netKind == 1 ? 6.0 : -20.0));
    x.c.coupling.sekundaerTemperaturen.supply = k.secondary + 273.15;
    x.c.coupling.applyTemperaturModus(0);
    EXPECT_EQ(CplReportList(*GetHzNetwork()->getReports()), k.reports) << k.netKind << " " << k.secondary;
  }
  SetHzNetwork(std::make_unique<CHzRodevuze>());
  Coupled lone(HZ_KOPPLUNG_UEBERTRAGER, {}, {});
  auto* a = new vxNetAnlage;
  a->getSources().Add(&lone.coupling);
  GetHzNetwork()->addAnlage(a);
  lone.coupling.applyTemperaturModus(0);
  EXPECT_EQ(CplReportList(*GetHzNetwork()->getReports()), "Fehlerhafte Anbindung/0");
  EXPECT_EQ(lone.coupling.primaerMassenstrom, 0.0);
  SetHzNetwork(nullptr);
}

// Buffer for 20 kW drawn by 0.2 kg/s at 70 °C over 1800 s with η 0.9: the water needed is
// 0.2 · 1800 = 360 kg (Q / (cp ΔT) = M), ρ at the mean of 70 and 46.1 °C (ΔT = 20000 / (0.2 ·
// 4183.9) = 23.90 K) is 984.14 kg/m³: V = 360 / (984.14 · 0.9) = 0.4064 m³. The pipe content is
// taken off; a given volume wins; no flow sizes nothing.
TEST(HeatCoupling, BufferVolume) {
  CplWaterScope water;
  CplConfigScope config;
  config.config.dhwBuffer.onlyDhw = 0;
  config.config.dhwBuffer.usageTime = 1800.0;
  config.config.dhwBuffer.eta = 0.9;
  config.config.dhwBuffer.pipeCapacitance = 1;
  Coupled b(HZ_KOPPLUNG_PUFFERSPEICHER, {1, 0, 1, 0}, {0, 1, 1, 0});
  SetPair(b.section(2), 70.0, 50.0);
  AddDemand(b.section(2), 20000.0, 0.2);
  AddDemand(b.section(3), 99999.0, 9.0);  // the return section does not count
  ASSERT_TRUE(b.coupling.assignSections());
  EXPECT_NEAR(b.coupling.calculateBufferVolume(), 0.4064, 0.0005);
  EXPECT_NEAR(b.coupling.calculateBufferVolume(), 0.406, 0.01 * 0.406);
  double volume = 0.0;
  ASSERT_TRUE(b.coupling.getWaterVolume(volume, false));
  EXPECT_NEAR(volume, 0.4064, 0.0005);
  EXPECT_GE(b.coupling.getDisplayName().Find(L"\nVolumen 406 l"), 0) << b.coupling.getDisplayName().ToUtf8();
  b.coupling.rohrinhalt = 0.1;
  EXPECT_NEAR(b.coupling.calculateBufferVolume(), 0.3064, 0.0005);
  b.coupling.rohrinhalt = 1.0;
  EXPECT_EQ(b.coupling.calculateBufferVolume(), 0.0);
  b.coupling.rohrinhalt = 0.0;
  b.coupling.volumenPrimaer = 500.0;
  ASSERT_TRUE(b.coupling.getWaterVolume(volume, false));
  EXPECT_DOUBLE_EQ(volume, 0.5);
  // Hot water only: the heating part does not count.
  config.config.dhwBuffer.onlyDhw = 1;
  EXPECT_EQ(b.coupling.calculateBufferVolume(), 0.0);
  config.config.dhwBuffer.onlyDhw = 0;
  config.config.dhwBuffer.eta = 0.0;
  EXPECT_EQ(b.coupling.calculateBufferVolume(), 0.0);

  Coupled empty(HZ_KOPPLUNG_PUFFERSPEICHER, {1, 0, 1, 0}, {0, 1, 1, 0});
  SetPair(empty.section(2), 70.0, 50.0);
  config.config.dhwBuffer.eta = 0.9;
  EXPECT_EQ(empty.coupling.calculateBufferVolume(), 0.0);
}

// 3.6 m³/h at 0.2 m/s: A = 0.001 / 0.2 = 0.005 m², d = sqrt(4 A / π) = 79.8 → 80 mm, a = 70.7 →
// 71 mm; the design flow is the larger side's; no velocity or no flow gives none.
TEST(HeatCoupling, SeparatorCrossSections) {
  CplWaterScope water;
  int d = 0, a = 0;
  ASSERT_TRUE(HzSeparatorCrossSection(0.001, 0.2, d, a));
  EXPECT_EQ(d, 80);
  EXPECT_EQ(a, 71);
  EXPECT_FALSE(HzSeparatorCrossSection(0.001, 0.0, d, a));
  EXPECT_FALSE(HzSeparatorCrossSection(0.0, 0.2, d, a));
  Coupled s(HZ_KOPPLUNG_WEICHE, {1, 0, 1, 0}, {0, 1, 1, 0});
  for (size_t i : {0u, 2u}) s.section(i)->getFlux().waterTemperature = 343.15;
  AddDemand(s.section(0), 0.0, 3.6 * 977.76 / 3600.0);  // 3.6 m³/h of 70 °C water
  AddDemand(s.section(2), 0.0, 1.8 * 977.76 / 3600.0);
  ASSERT_TRUE(s.coupling.assignSections());
  EXPECT_NEAR(s.coupling.getDesignVolumeFlow(), 0.001, 1e-9);
}

// Losses: the heat exchanger on supply sections only, per side and mode; separator, buffer and
// manifold "in" where the flow enters and "out" where it leaves; the zero-pressure manifold none.
TEST(HeatCoupling, LossesPerSide) {
  const double rho = 1000.0, w = 1.0;  // ρ / 2 · w² = 500 Pa per unit of zeta
  auto loss = [&](Coupled& c, size_t i) {
    CHzDruckverlustDaten& r = c.coupling.getDruckverlustDaten(c.section(i));
    r.velocity = static_cast<float>(w);
    r.density = static_cast<float>(rho);
    r.crossSection = 0.001f;
    c.coupling.prepareCalculation(c.section(i));
    return r.getPressureLoss();
  };
  {
    Coupled m(HZ_KOPPLUNG_VERTEILER, {1, 0, 1, 0}, {0, 1, 1, 0});
    m.coupling.zetaEin = 1.0;
    m.coupling.zetaAus = 0.5;
    // primary supply in (1.0), primary return out (0.5), secondary supply out (0.5), secondary return in.
    const double expected[] = {500.0, 250.0, 250.0, 500.0};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(loss(m, i), expected[i], 1e-3) << i;
  }
  {
    Coupled z(HZ_KOPPLUNG_DIFFNULL, {1, 0, 1, 0}, {0, 1, 1, 0});
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(loss(z, i), 0.0) << i;
    EXPECT_EQ(z.coupling.getLabelElementKey(), L"");
    double volume = 7.0;
    EXPECT_FALSE(z.coupling.getWaterVolume(volume, true));
    EXPECT_EQ(volume, 7.0);
    StListeClass list;
    EXPECT_TRUE(z.coupling.addBillOfMaterials(list));
    EXPECT_EQ(list.Start(), nullptr);
  }
  {
    Exchanger x;
    HzEnthalpieuebertrager& c = x.c.coupling;
    c.druckverlustPrimaer = 8000.0;
    c.druckverlustSekundaer = 6000.0;
    c.zetaEin = 3.0;
    c.zetaAus = 2.0;
    c.verlustModus = 1;
    EXPECT_NEAR(loss(x.c, 0), 8000.0, 1e-3);
    EXPECT_NEAR(loss(x.c, 2), 6000.0, 1e-3);
    EXPECT_EQ(loss(x.c, 1), 0.0);
    EXPECT_EQ(loss(x.c, 3), 0.0);
    c.verlustModus = 0;
    EXPECT_NEAR(loss(x.c, 0), 1500.0, 1e-3);
    EXPECT_NEAR(loss(x.c, 2), 1000.0, 1e-3);
    EXPECT_NEAR(c.primaerTemperaturen.supply, 353.15, 1e-9);
  }
}

// The largest neighbour's DN: 50, 65, 80, 65 give 80; a connection without neighbour gives -4.
TEST(HeatCoupling, DimensionOfTheLargestNeighbour) {
  Coupled c(HZ_KOPPLUNG_WEICHE, {1, 0, 1, 0}, {0, 1, 1, 0}, {50, 65, 80, 65});
  EXPECT_EQ(c.coupling.assignDimension(), 80);
  CString text;
  EXPECT_EQ(c.coupling.getDimensionText(text), 80);
  EXPECT_EQ(text, L"DN 80");
  EXPECT_EQ(c.coupling.getOwnDruckverlustDaten().DN, 80);
  c.coupling.addAnschluss(new vxNetAnschluss);
  EXPECT_EQ(c.coupling.assignDimension(), -4);
  EXPECT_EQ(c.coupling.dimension.DN, 80);
}

namespace {

class CouplingParameterCad : public StubCadWrapper {
 public:
  bool getAttributeDouble(const CString& handle, const CString& key, int, double& value) override {
    if (handle != L"C") return false;
    for (const auto& v : values)
      if (key == v.first) {
        value = v.second;
        return true;
      }
    return false;
  }
  std::vector<std::pair<CString, double>> values;
};

}  // namespace

// The user's heat rate is kept as the given one (the recalculation does not lose it) and a buffer's
// water content as its given volume.
TEST(HeatCoupling, ElementParametersAreTheUsersGivenValues) {
  CADWrapper* before = CadInterface::Get();
  CouplingParameterCad cad;
  CadInterface::Set(&cad);
  cad.values = {{L"VX_HT_DESIGN_HEATRATE", 25000.0}, {L"VX_HT_FLUID_VOLUME", 750.0}};
  HzEnthalpieuebertrager exchanger(L"C");
  EXPECT_TRUE(exchanger.readParameterValues());
  EXPECT_EQ(exchanger.vorgabeLeistung, 25000.0);
  exchanger.applyTemperaturModus(0);
  EXPECT_EQ(exchanger.vorgabeLeistung, 25000.0);
  EXPECT_EQ(exchanger.auslegungsLeistung, 25000.0);
  HzEnthalpieuebertrager buffer(L"C");
  buffer.setSubType(HZ_KOPPLUNG_PUFFERSPEICHER);
  EXPECT_TRUE(buffer.readParameterValues());
  double volume = 0.0;
  ASSERT_TRUE(buffer.getWaterVolume(volume, false));
  EXPECT_DOUBLE_EQ(volume, 0.75);
  CadInterface::Set(before);
}

class HeatCouplingInHost : public HeatHostFixture {
 protected:
  void SetUp() override {
    HeatHostFixture::SetUp();
    if (HasFatalFailure()) return;
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
  }
  void TearDown() override {
    m_scope.reset();
    HeatHostFixture::TearDown();
  }
  static bool ReadOnly(CWnd& w, UINT id) { return (w.GetDlgItem(static_cast<int>(id))->GetStyle() & ES_READONLY) != 0; }
  static CString Text(CWnd& w, UINT id) {
    CString t;
    w.GetDlgItem(static_cast<int>(id))->GetWindowText(t);
    return t;
  }
  static bool Bold(CWnd& w, UINT id) {
    LOGFONT lf{};
    CFont* f = w.GetDlgItem(static_cast<int>(id))->GetFont();
    return f && f->GetLogFont(&lf) && lf.lfWeight >= FW_BOLD;
  }
  CScriptedDriver driver;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};

// The record written, saved as DXF, reopened and read back equal; ezdxf reads its values; a
// coupling other than a heat exchanger reads no fluid.
TEST_F(HeatCouplingInHost, RecordsSurviveSavingAndEzdxfReadsThem) {
  const CString element = addLine(0.0);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  {
    HzEnthalpieuebertrager c(element);
    c.sekundaerTemperaturen = {343.15, 323.15};
    c.kvPrimaer = 6.3;
    c.anlagenName = L"Sekund\u00e4rkreis";
    c.vorgabeLeistung = 25000.0;
    c.massenstromZuschlag = 15;
    c.volumenSekundaer = 12.5;
    c.verlustModus = 2;
    c.fluidIndex = 4;
    ASSERT_TRUE(c.saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen("cpl.dxf"));
  HzEnthalpieuebertrager back(element);
  ASSERT_TRUE(back.loadXData(kinds));
  EXPECT_EQ(back.sekundaerTemperaturen.supply, 343.15);
  EXPECT_EQ(back.kvPrimaer, 6.3);
  EXPECT_EQ(back.anlagenName, L"Sekund\u00e4rkreis");
  EXPECT_EQ(back.vorgabeLeistung, 25000.0);
  EXPECT_EQ(back.massenstromZuschlag, 15);
  EXPECT_EQ(back.volumenSekundaer, 12.5);
  EXPECT_EQ(back.verlustModus, 2);
  EXPECT_EQ(back.fluidIndex, 4);
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0) {
    const std::string facts = Output(
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "tags = d.entitydb[sys.argv[2]].get_xdata('VX_HZ_BT')\n"
        "reals = [t.value for t in tags if t.code == 1040]\n"
        "print(343.15 in reals, 6.3 in reals, 25000.0 in reals)\n"
        "\" " +
        tempFile("cpl.dxf") + " " + std::string(CStringA(element).GetString()));
    EXPECT_EQ(facts, "True True True\n");
  }
}

// The zero-pressure manifold has no dialog; a buffer shows its computed volume in normal weight,
// keeps it computed when the same number is typed, takes another as given (bold), and 1261 goes
// back to the computed one; the separator shows its cross sections.
TEST_F(HeatCouplingInHost, DecouplerDialog) {
  using D = HzEnthalpieuebertragerDlg;
  HzEnthalpieuebertrager none{CString()};
  none.setSubType(HZ_KOPPLUNG_DIFFNULL);
  driver.SetStrict().Answer(IDOK, L"Bauteil hat keine einstellbaren Daten.");
  EXPECT_EQ(none.showPropertiesDialog(nullptr), 2);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();

  // The buffer of the hand-worked volume: 406.4 l computed.
  CplWaterScope water;
  CplConfigScope config;
  config.config.dhwBuffer.onlyDhw = 0;
  config.config.dhwBuffer.usageTime = 1800.0;
  config.config.dhwBuffer.eta = 0.9;
  Coupled b(HZ_KOPPLUNG_PUFFERSPEICHER, {1, 0, 1, 0}, {0, 1, 1, 0});
  SetPair(b.section(2), 70.0, 50.0);
  AddDemand(b.section(2), 20000.0, 0.2);
  ASSERT_TRUE(b.coupling.assignSections());
  HzEnthalpieuebertrager& buffer = b.coupling;
  struct Case {
    const wchar_t* typed;
    bool pressReset;
    double given;
  } cases[] = {{L"406", false, 0.0}, {L"500", false, 500.0}, {L"500", true, 0.0}};
  for (const Case& c : cases) {
    buffer.volumenPrimaer = 0.0;
    driver.SetStrict()
        .ExpectDialog(D::IDD_ENTKOPPLUNG)
        .Do([&](CWnd& w) {
          EXPECT_EQ(Text(w, D::IDC_VOLUMEN_PRIMAER).Left(3), L"406");
          EXPECT_FALSE(Bold(w, D::IDC_VOLUMEN_PRIMAER));
          EXPECT_TRUE(w.GetDlgItem(D::IDC_VOLUMEN_BERECHNET)->IsWindowVisible());
          EXPECT_FALSE(w.GetDlgItem(D::IDC_GESCHWINDIGKEIT)->IsWindowVisible());
          EXPECT_TRUE(w.GetDlgItem(D::IDC_ZUSCHLAG)->IsWindowVisible());
          EXPECT_EQ(DialogEx::GetHelpID(&w), UINT{D::HELP_PUFFERSPEICHER} << 16);  // the buffer's own topic
          EXPECT_NE(static_cast<CButton*>(w.GetDlgItem(D::IDC_VOLUMEN_BERECHNET))->GetBitmap(), nullptr);
        })
        .SetText(D::IDC_VOLUMEN_PRIMAER, c.typed)
        .SetText(D::IDC_ZETA_EIN, L"1")  // the focus leaves the volume
        .Do([&](CWnd& w) { EXPECT_EQ(Bold(w, D::IDC_VOLUMEN_PRIMAER), std::wstring(c.typed) == L"500"); });
    if (c.pressReset)
      driver.Press(D::IDC_VOLUMEN_BERECHNET).Do([&](CWnd& w) {
        EXPECT_EQ(Text(w, D::IDC_VOLUMEN_PRIMAER).Left(3), L"406");
        EXPECT_FALSE(Bold(w, D::IDC_VOLUMEN_PRIMAER));
      });
    driver.Press(IDOK);
    EXPECT_EQ(buffer.showPropertiesDialog(nullptr), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(buffer.volumenPrimaer, c.given) << CStringA(c.typed).GetString() << c.pressReset;
  }

  Coupled s(HZ_KOPPLUNG_WEICHE, {1, 0, 1, 0}, {0, 1, 1, 0});
  s.section(0)->getFlux().waterTemperature = 343.15;
  AddDemand(s.section(0), 0.0, 3.6 * 977.76 / 3600.0);
  s.coupling.assignSections();
  driver.SetStrict()
      .ExpectDialog(D::IDD_ENTKOPPLUNG)
      .Do([&](CWnd& w) {
        const CString text = Text(w, D::IDC_QUERSCHNITT);
        EXPECT_GE(text.Find(L"\u00d8 80 mm"), 0) << text.ToUtf8();
        EXPECT_GE(text.Find(L"71 x 71 mm"), 0) << text.ToUtf8();
        EXPECT_TRUE(w.GetDlgItem(D::IDC_GESCHWINDIGKEIT)->IsWindowVisible());
        EXPECT_EQ(DialogEx::GetHelpID(&w), UINT{D::IDD_ENTKOPPLUNG} << 16);
      })
      .SetText(D::IDC_ZUSCHLAG, L"20")
      .Press(IDOK);
  EXPECT_EQ(s.coupling.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(s.coupling.massenstromZuschlag, 20);
}

// The heat exchanger: the loss edits writable by the mode; a given heat rate of 0 is refused with
// its message; a secondary supply equal to the primary 70 °C asks first, "No" keeps the dialog
// open, "Yes" takes it.
TEST_F(HeatCouplingInHost, HeatExchangerDialog) {
  using D = HzEnthalpieuebertragerDlg;
  CplConfigScope config;
  // A captured network: the secondary temperatures are editable.
  SetHzNetwork(std::make_unique<CHzRodevuze>());
  const bool madePool = ModuleComponentPool() == nullptr;
  if (madePool) RenewModuleComponentPool();
  HzEnthalpieuebertrager c{CString()};
  c.primaerTemperaturen = {343.15, 323.15};
  c.sekundaerTemperaturen = {333.15, 313.15};
  c.verlustModus = 1;
  driver.SetStrict()
      .ExpectDialog(D::IDD_UEBERTRAGER)
      .Do([&](CWnd& w) {
        EXPECT_EQ(DialogEx::GetHelpID(&w), UINT{D::IDD_UEBERTRAGER} << 16);
        EXPECT_EQ(Text(w, D::IDC_PRIMAER_VORLAUF), L"70");
        EXPECT_FALSE(ReadOnly(w, D::IDC_DP_PRIMAER));
        EXPECT_TRUE(ReadOnly(w, D::IDC_KV_PRIMAER));
        EXPECT_TRUE(ReadOnly(w, D::IDC_ZETA_EIN));
        EXPECT_TRUE(ReadOnly(w, D::IDC_LEISTUNG_VORGABE));
        EXPECT_TRUE(ReadOnly(w, D::IDC_LEISTUNG_BERECHNET));
      })
      .Check(D::IDC_MODUS_KV)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(ReadOnly(w, D::IDC_DP_PRIMAER));
        EXPECT_FALSE(ReadOnly(w, D::IDC_KV_PRIMAER));
      })
      .SetText(D::IDC_KV_PRIMAER, L"6.3")
      .Press(D::IDC_LEISTUNG_AUS_VERBRAUCHERN)
      .Do([&](CWnd& w) { EXPECT_FALSE(ReadOnly(w, D::IDC_LEISTUNG_VORGABE)); })
      .Press(IDOK)
      .Answer(IDOK, L"Bitte eine g\u00fcltige W\u00e4rmeleistung angeben!")
      .SetText(D::IDC_LEISTUNG_VORGABE, L"12000")
      .SetText(D::IDC_VORLAUF, L"70")
      .Press(IDOK)
      .Answer(IDNO,
              L"Die Sekund\u00e4r-Vorlauftemperatur sollte niedriger als die Prim\u00e4r-Vorlauftemperatur sein!\n"
              L"M\u00f6chten Sie die Temperatur dennoch \u00fcbernehmen?")
      .Press(IDOK)
      .Answer(IDYES,
              L"Die Sekund\u00e4r-Vorlauftemperatur sollte niedriger als die Prim\u00e4r-Vorlauftemperatur sein!\n"
              L"M\u00f6chten Sie die Temperatur dennoch \u00fcbernehmen?")
      .ExpectDialog(CTemperaturDialog::IDD)
      .Check(CTemperaturDialog::IDC_MODUS2)
      .Press(IDOK)
      .Answer(IDYES, L"Sind Sie sicher?");
  EXPECT_EQ(c.showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(c.verlustModus, 2);
  EXPECT_EQ(c.kvPrimaer, 6.3);
  EXPECT_EQ(c.vorgabeLeistung, 12000.0);
  EXPECT_NEAR(c.sekundaerTemperaturen.supply, 343.15, 1e-9);
  EXPECT_EQ(c.getTemperaturModus(), 2);
  SetHzNetwork(nullptr);
  if (madePool) DeleteModuleComponentPool();
}

// The picture of button 1261: the shipped 16 x 16 BMP reads with the colours PIL finds in it (the
// arrow's blue at (9, 3), the grey ground at (0, 0)); a file cut short, one of 32 bits a pixel, a
// PNG signature and a missing file give no picture.
TEST(HeatCoupling, ButtonPictureReadsAndRefusesOtherFiles) {
  const std::string shipped = std::string(VX_DATA_DIR) + "/Support/heatnet/Volumen.bmp";
  CImage image;
  ASSERT_TRUE(LoadHzButtonPicture(CString(shipped.c_str()), image));
  EXPECT_EQ(image.GetWidth(), 16);
  EXPECT_EQ(image.GetHeight(), 16);
  if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0) {
    const std::string found = Output(
        "/usr/bin/python3 -c \"import sys\nfrom PIL import Image\n"
        "a = Image.open(sys.argv[1]).convert('RGB')\n"
        "print(a.size, a.getpixel((9, 3)), a.getpixel((0, 0)))\" " +
        shipped);
    const COLORREF arrow = image.GetPixel(9, 3), ground = image.GetPixel(0, 0);
    char mine[96];
    std::snprintf(mine, sizeof mine, "(16, 16) (%d, %d, %d) (%d, %d, %d)\n", GetRValue(arrow), GetGValue(arrow),
                  GetBValue(arrow), GetRValue(ground), GetGValue(ground), GetBValue(ground));
    EXPECT_EQ(found, mine);
    EXPECT_NE(arrow, ground);
  }
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzbmp_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ifstream in(shipped, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string deep = bytes;
  deep[28] = 32;
  const std::pair<const char*, std::string> bad[] = {
      {"short.bmp", bytes.substr(0, bytes.size() - 10)},
      {"deep.bmp", deep},
      {"png.bmp", std::string("\x89PNG\r\n\x1a\n") + bytes.substr(8)},
  };
  for (const auto& [name, content] : bad) {
    std::ofstream(dir / name, std::ios::binary) << content;
    CImage none;
    EXPECT_FALSE(LoadHzButtonPicture(CString((dir / name).c_str()), none)) << name;
    EXPECT_TRUE(none.IsNull()) << name;
  }
  CImage missing;
  EXPECT_FALSE(LoadHzButtonPicture(CString((dir / "fehlt.bmp").c_str()), missing));
  std::error_code ec;
  fs::remove_all(dir, ec);
}
