// The calculation mode an installation keeps at its outlet (a house connection or a pressure
// transition) and what reads it: the records that carry it over a new capture, the full balance of
// the siphonic run, the residual-pressure check; the relief sections' velocity by the manufacturer
// text; the eccentric-reducer flags of the siphonic sections; the elements that refer to a
// component by its handle.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <netcommon/CadInterface.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxResbufList.h>

#include "DrainHostFixture.h"
#include "SiphonicRoof.h"
#include "SizingNetwork.h"
#include "VariableStoreWrapper.h"
#include "drainnet/Apparat.h"
#include "drainnet/AwStueckliste.h"
#include "drainnet/C12056Config.h"
#include "drainnet/Hausanschluss.h"
#include "drainnet/MaterialPage.h"
#include "drainnet/SiphonicChecks.h"
#include "drainnet/SiphonicSizing.h"
#include "drainnet/TypeCodes.h"

// A namespace of its own: the test sources share unity batches.
namespace aw_installation_mode_test {

// The elements' records in memory, by element and application name, as the drawing keeps them.
class RecordHost : public VariableStoreWrapper {
 public:
  bool setXData(const CString& id, vxResbufList& list) override {
    const vxResbuf* head = list.Head();
    if (!head || head->restype != kXdAppName || !head->resval.rstring) return false;
    auto copy = std::make_unique<vxResbufList>();
    for (const vxResbuf* n = head; n; n = n->rbnext) copy->AddCopy(n);
    records[Key(id, head->resval.rstring)] = std::move(copy);
    ++writes;
    return true;
  }
  bool getXData(const CString& id, vxResbufList& list, const CString& app) override {
    list.Empty();
    const auto found = records.find(Key(id, app));
    if (found == records.end()) return false;
    for (const vxResbuf* n = found->second->Head(); n; n = n->rbnext) list.AddCopy(n);
    return true;
  }
  vxResbufList* record(const CString& id, const wchar_t* app) {
    const auto found = records.find(Key(id, app));
    return found == records.end() ? nullptr : found->second.get();
  }
  static std::wstring Key(const CString& id, const CString& app) {
    return std::wstring(id.GetString()) + L"|" + app.GetString();
  }
  std::map<std::wstring, std::unique_ptr<vxResbufList>> records;
  int writes = 0;
};

// The host as the CAD interface while it lives.
struct HostScope {
  HostScope() { CadInterface::Set(&host); }
  ~HostScope() { CadInterface::Set(nullptr); }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;
  RecordHost host;
};

// A house connection, a pressure transition and a relief transition as the catalogue gives them.
const char* const kOutlets =
    "#HER Standard\r\n#VER 1\r\n\r\n"
    "#NUM 1\r\n#BEZ Hausanschluss\r\n#TYP 300\r\n#BLK HA*\r\n#END\r\n"
    "#NUM 2\r\n#BEZ Uebergang\r\n#TYP Apparat\r\n#STP PressureTransition\r\n#BLK A1*\r\n#END\r\n"
    "#NUM 3\r\n#BEZ Entspannung\r\n#TYP Apparat\r\n#KEN XX\r\n#BLK A9*\r\n#DRE 1\r\n#END\r\n";

// An installation of one (empty) drain flow path into the outlet.
struct Installation {
  vxNetContainer container;
  vxNetAnlage* installation = new vxNetAnlage;
  explicit Installation(vxNetBauteil* outlet, bool withPath = true) {
    container.addAnlage(installation);
    if (withPath) installation->addFliessweg(container.createFliessweg());
    installation->setZentralBauteil(outlet);
  }
};

// The mode lives in the outlet's component record: set on a house connection or a pressure
// transition it is written into the element's BT record, read back by a new component of that
// element (a new capture) and answered by the new installation; an installation without flow path,
// a relief transition and any other outlet keep none.
TEST(DrainInstallationMode, KeptInTheOutletsRecord) {
  HostScope scope;
  const TestTecFile tec("outlets.tec", kOutlets);
  Hausanschluss house(L"HA1");
  ASSERT_TRUE(house.setTecData(tec.record(L"1")));
  Apparat transition(L"UE1");
  ASSERT_TRUE(transition.setTecData(tec.record(L"2")));
  ASSERT_EQ(transition.getSubType(), AW_APP_DRUCKUEBERGANG);
  Apparat relief(L"EN1");
  ASSERT_TRUE(relief.setTecData(tec.record(L"3")));
  ASSERT_EQ(relief.getSubType(), AW_APP_ENTSPANNUNG);

  {
    Installation empty(&house, false);
    empty.installation->setCalculationMode(1);
    EXPECT_EQ(house.getCalculationMode(), 0);
    EXPECT_EQ(empty.installation->getCalculationMode(), 0);
    EXPECT_FALSE(empty.installation->isFullBalance());
    EXPECT_EQ(scope.host.writes, 0);
  }

  struct Case {
    vxNetBauteil* outlet;
    const wchar_t* id;
  };
  for (const Case& c : {Case{&house, L"HA1"}, Case{&transition, L"UE1"}}) {
    Installation first(c.outlet);
    EXPECT_FALSE(first.installation->isFullBalance());
    first.installation->setCalculationMode(1);
    EXPECT_TRUE(first.installation->isFullBalance());
    vxResbufList* bt = scope.host.record(c.id, L"VX_AW_BT");
    ASSERT_NE(bt, nullptr) << CStringA(c.id).GetString();
    // The element captured again: a new component reads the record, a new installation its mode.
    std::unique_ptr<vxNetBauteil> again;
    if (c.outlet == &house)
      again = std::make_unique<Hausanschluss>(c.id);
    else
      again = std::make_unique<Apparat>(c.id);
    again->setSubType(c.outlet->getSubType());
    vxDbXDataFiler reader(Vexaro::ftBauteil, bt);
    ASSERT_TRUE(again->readXData(reader));
    Installation second(again.get());
    EXPECT_EQ(second.installation->getCalculationMode(), 1) << CStringA(c.id).GetString();
    EXPECT_TRUE(second.installation->isFullBalance());
    // Set back to 0 by the first installation: the outlet answers 0 to both.
    first.installation->setCalculationMode(0);
    EXPECT_FALSE(first.installation->isFullBalance());
  }

  const int before = scope.host.writes;
  auto pump = Part(AW_PUMPE, 2, L"P1");
  for (vxNetBauteil* other : {static_cast<vxNetBauteil*>(&relief), static_cast<vxNetBauteil*>(pump.get())}) {
    Installation elsewhere(other);
    elsewhere.installation->setCalculationMode(1);
    EXPECT_EQ(elsewhere.installation->getCalculationMode(), 0);
    EXPECT_FALSE(elsewhere.installation->isFullBalance());
  }
  EXPECT_EQ(relief.getCalculationMode(), 0);
  EXPECT_EQ(scope.host.writes, before);
}

// Two siphonic drains of 4.0 l/s at 6.0 m and 3.0 m on connection pipes of 1.5 m into a 3.0 m
// collector ending at the transition to partial filling; the house connection is the outlet.
struct TwoDrainRoof {
  CurrentReportsScope reports;
  AwConfigScope settings;
  vxNetContainer container;
  DimTabClass table;
  std::vector<std::unique_ptr<vxNetBauteil>> parts;
  C3806Anlage* installation = new C3806Anlage;
  Hausanschluss house{L"HA"};
  SiphonicTestDrain* high = nullptr;
  SiphonicTestDrain* low = nullptr;

  explicit TwoDrainRoof(int mode) {
    settings.config.drawingType = 0;
    settings.config.siphonic.method = 2;
    settings.config.siphonic.viscosity = 1.14e-6;
    settings.config.siphonic.roughness = 0.15;
    settings.config.siphonic.minVelocity = 0.7;
    for (const auto& [dn, di] : {std::pair{40, 40.0}, std::pair{50, 44.0}, std::pair{70, 66.0}}) {
      auto* e = new SDim;
      e->DN = dn;
      e->di = di;
      e->flags = 4;
      table.Add(e);
    }
    container.addAnlage(installation);
    house.setCalculationMode(mode);
    installation->setZentralBauteil(&house);
    vxNetTeilstrecke* collector = pipe(3.0, 0.8f);
    parts.push_back(std::make_unique<SiphonicTransition>(1.5));
    collector->addBauteil(parts.back().get());
    int number = 0;
    for (double height : {6.0, 3.0}) {
      vxNetTeilstrecke* connection = pipe(1.5, 0.5f);
      collector->addUpstream(connection);
      vxNetTeilstrecke* own = container.createTeilstrecke();
      auto d = std::make_unique<SiphonicTestDrain>(height * 1000.0, 4.0, number * 1000.0);
      SiphonicTestDrain* drain = d.get();
      parts.push_back(std::move(d));
      own->addBauteil(drain);
      own->setMedium(AW_MED_DRUCKENTWAESSERUNG);
      own->getTsDaten().setDimension(40, 40.0f);
      connection->addUpstream(own);
      vxNetFliessweg* path = container.createFliessweg();
      for (vxNetTeilstrecke* s : {collector, connection, own}) path->addTeilstrecke(s);
      path->setStartBauteil(drain);
      path->setNumber(++number);
      path->updateSums();
      installation->addFliessweg(path);
      (height > 5.0 ? high : low) = drain;
    }
    int n = 0;
    for (INT_PTR i = 0; i < container.getTeilstrecken().GetSize(); ++i) container.getTeilstrecken()[i]->setNumber(++n);
  }
  vxNetTeilstrecke* pipe(double length, float zeta) {
    vxNetTeilstrecke* s = container.createTeilstrecke();
    parts.push_back(std::make_unique<SizedPipe>(table, length));
    s->addBauteil(parts.back().get());
    s->setDimTab(&table);
    s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
    s->setExtraZeta(zeta);
    s->updateSums();
    return s;
  }
  int reportsTitled(const wchar_t* title) const { return reports.count(title); }
};

// The run of one siphonic installation follows its outlet's mode: without the full balance both
// drains keep their design flows of 4.0 l/s and the paths' residuals stay apart; with it the
// balance simulation lets the high drain take more and the low one less until every path loses
// its available pressure (the deviation within the simulation's accepted 10 Pa).
TEST(DrainInstallationMode, FullBalanceByTheOutletsMode) {
  double deviation[2] = {};
  for (int mode : {0, 1}) {
    TwoDrainRoof roof(mode);
    DruckentwaesserungDimensionieren(roof.installation);
    deviation[mode] = GetBalanceDeviation(roof.installation);
    if (mode == 0) {
      EXPECT_DOUBLE_EQ(roof.high->getBalancedFlow(), 4.0);
      EXPECT_DOUBLE_EQ(roof.low->getBalancedFlow(), 4.0);
    } else {
      EXPECT_GT(roof.high->getBalancedFlow(), 4.0);
      EXPECT_LT(roof.low->getBalancedFlow(), 4.0);
      EXPECT_EQ(roof.reportsTitled(L"Hydraulisches Gleichgewicht nicht erreicht"), 0);
    }
  }
  EXPECT_GT(deviation[0], 100.0);
  EXPECT_LT(deviation[1], 10.0);
}

// The residual-pressure check: method 0 allows 100 mbar. Without flow the high drain's path keeps
// its whole available pressure, ρ g h = 1000 · 9.81 · 6.0 = 58,860 Pa = 588.6 mbar: reported, unless
// the installation is calculated with full balance, which always passes.
TEST(DrainInstallationMode, ResidualCheckPassesUnderFullBalance) {
  for (int mode : {0, 1}) {
    TwoDrainRoof roof(mode);
    roof.settings.config.siphonic.method = 0;
    roof.high->setDesignFlow(0.0);
    roof.low->setDesignFlow(0.0);
    AccumulateSiphonicFlows(roof.installation, true);
    vxNetFliessweg* path = roof.installation->getFliesswege()[0];
    path->calculateSiphonicBalance();
    EXPECT_NEAR(path->getAvailablePressure(), 58860.0, 1.0);
    EXPECT_NEAR(path->getTotalLoss(), 0.0, 1e-9);
    EXPECT_EQ(CheckResidualPressure(roof.installation, path, nullptr, false), mode == 1) << mode;
    EXPECT_EQ(roof.reportsTitled(L"Überschreitung des zulässigen Restdrucks"), mode == 1 ? 0 : 1) << mode;
  }
}

// The relief sections' greatest velocity: the setting's, but 10 m/s for the one manufacturer text
// with a relief rule of its own (compared as written). Below a relief transition a section of 4.0 l/s: DN 50 (di 44 mm)
// runs at 4.0e-3 / (π/4 · 0.044²) = 2.63 m/s, above the setting's 2.5 m/s, so DN 70 (1.17 m/s);
// at 10 m/s DN 50 suffices.
TEST(DrainSiphonicRelief, VelocityByTheManufacturerText) {
  struct Case {
    const wchar_t* manufacturer;
    double velocity;
    int dn;
  };
  for (const Case& c : {Case{L"", 2.5, 70}, Case{L"SITA", 10.0, 50}, Case{L"Sita", 2.5, 70}}) {
    TwoDrainRoof roof(0);
    roof.settings.config.siphonic.maxReliefVelocity = 2.5;
    roof.settings.config.catalogueText = c.manufacturer;
    EXPECT_DOUBLE_EQ(ReliefVelocity(), c.velocity);
    vxNetFliessweg* path = roof.installation->getFliesswege()[0];
    vxNetTeilstrecke* collector = path->getTeilstrecken()[0];
    vxNetTeilstrecke* connection = path->getTeilstrecken()[1];
    // The relief transition in the connection pipe: the collector below it is the relief section.
    roof.parts.push_back(std::make_unique<SiphonicTransition>(1.0));
    roof.parts.back()->setSubType(AW_APP_ENTSPANNUNG);
    connection->addBauteil(roof.parts.back().get());
    connection->getTsDaten().setDimension(40, 40.0f);
    // Only the high drain's flow below the relief: the low drain delivers nothing.
    roof.low->setDesignFlow(0.0);
    AccumulateSiphonicFlows(roof.installation, true);
    DimensionReliefSections(roof.installation);
    EXPECT_EQ(collector->getNennweite(), c.dn) << CStringA(c.manufacturer).GetString();
  }
}

// The eccentric-reducer flags of the siphonic sections that hold no siphonic roof drain: none set
// 0, both kinds 2, all set 1; setting them for an installation leaves another network's sections,
// the drains' own sections and gravity sections as they were, and writes each section's records.
TEST(DrainSiphonicSections, EccentricFlagsAndTheirMix) {
  HostScope scope;
  TwoDrainRoof roof(0);
  vxNetTeilstrecke* gravity = roof.container.createTeilstrecke();
  gravity->setMedium(AW_MED_REGEN);
  EXPECT_EQ(GetDruckstreckenMix(), 0);
  EXPECT_EQ(GetSiphonicReductionKind(), 0);
  vxNetTeilstrecke* collector = roof.installation->getFliesswege()[0]->getTeilstrecken()[0];
  collector->setExzentrischFlag(true);
  EXPECT_EQ(GetDruckstreckenMix(), 2);
  EXPECT_EQ(GetSiphonicReductionKind(), 2);
  // Three siphonic pipe sections (the collector and two connection pipes), each one pipe.
  EXPECT_EQ(SetSiphonicSectionFlag(1, roof.installation), 3);
  EXPECT_EQ(GetDruckstreckenMix(), 1);
  EXPECT_FALSE(gravity->getExzentrischFlag());
  for (INT_PTR i = 0; i < roof.container.getTeilstrecken().GetSize(); ++i) {
    const vxNetTeilstrecke* s = roof.container.getTeilstrecken()[i];
    if (s->findBauteilByType(AW_DRUCKABLAUF)) {
      EXPECT_FALSE(s->getExzentrischFlag());
    }
  }
  EXPECT_EQ(SetSiphonicReductionKind(false), 3);
  EXPECT_EQ(GetDruckstreckenMix(), 0);
}

// The calculation gives the network's siphonic sections the setting's eccentric flag first, unless
// the setting is mixed (2); a network without siphonic installations is left as it is.
TEST(DrainSiphonicSections, CalculationAppliesTheSetting) {
  struct Case {
    int setting;
    bool flagBefore;
    bool flagAfter;
  };
  for (const Case& c : {Case{1, false, true}, Case{0, true, false}, Case{2, true, true}}) {
    TwoDrainRoof roof(0);
    roof.settings.config.excentReduction = c.setting;
    vxNetTeilstrecke* collector = roof.installation->getFliesswege()[0]->getTeilstrecken()[0];
    collector->setExzentrischFlag(c.flagBefore);
    DruckentwaesserungBerechnen();
    EXPECT_EQ(collector->getExzentrischFlag(), c.flagAfter) << c.setting;
  }
  SizingNet gravity;
  vxNetTeilstrecke* s = gravity.sized(1, 1, 50, 0.0, 1.0, 0.0);
  gravity.path({s});
  AwConfigScope settings;
  settings.config.excentReduction = 1;
  s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
  EXPECT_TRUE(DruckentwaesserungBerechnen());
  EXPECT_FALSE(s->getExzentrischFlag());
}

// The elements that refer to a component: the "Vexaro" record's first two groups handles and the
// second one the component's; found from the last element to the first and moved out of the list.
TEST(DrainReferringElements, ByTheSecondHandle) {
  HostScope scope;
  const auto refer = [&](const wchar_t* id, std::vector<std::pair<int, const wchar_t*>> groups) {
    vxResbufList data;
    data.AddString(kXdAppName, L"Vexaro");
    for (const auto& [code, text] : groups) {
      if (code == 1070)
        data.AddShort(1070, 100);
      else
        data.AddString(code, text);
    }
    scope.host.setXData(id, data);
  };
  refer(L"F1", {{kXdHandle, L"AA"}, {kXdHandle, L"2B"}});
  refer(L"F2", {{kXdHandle, L"2B"}, {kXdHandle, L"AA"}});
  refer(L"F3", {{kXdHandle, L"2B"}, {1070, nullptr}});
  refer(L"F4", {{kXdText, L"x"}, {kXdHandle, L"2B"}});
  refer(L"F5", {{kXdHandle, L"CC"}, {kXdHandle, L"2B"}});
  CStringArray elements, found;
  for (const wchar_t* id : {L"F1", L"F2", L"F3", L"F4", L"F5", L"F6"}) elements.Add(id);
  found.Add(L"old");
  ASSERT_TRUE(FindeReferenzierendeElemente(L"2B", elements, found));
  ASSERT_EQ(found.GetSize(), 2);
  EXPECT_EQ(found[0], CString(L"F5"));
  EXPECT_EQ(found[1], CString(L"F1"));
  ASSERT_EQ(elements.GetSize(), 4);
  EXPECT_EQ(elements[0], CString(L"F2"));
  EXPECT_EQ(elements[3], CString(L"F6"));
  EXPECT_FALSE(FindeReferenzierendeElemente(L"9Z", elements, found));
  EXPECT_EQ(found.GetSize(), 0);
  EXPECT_EQ(elements.GetSize(), 4);
}

}  // namespace aw_installation_mode_test
