// Apartment stations: technical-data tags, the subtype and predicates of the station data set,
// the manifold values' text, the hot-water demand against IAPWS water, the edit state of the
// design temperatures, the reconciled operating mode, the floor-heating manifold the capture
// makes, and the records and station data through a saved drawing read by ezdxf.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <afx/path.h>
#include <corebase/DataTree.h>
#include <netcommon/CadInterface.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/NetModule.h>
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
#include "netmodel/HzBauteilFrame.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzRohr.h"
#include "netmodel/HzStationCurves.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetFliessweg.h"

namespace fs = std::filesystem;

namespace {

class WostConfigScope {
 public:
  WostConfigScope() : m_before(GetHzKonfiguration()) { SetHzKonfiguration(&config); }
  ~WostConfigScope() { SetHzKonfiguration(m_before); }
  CHzKonfiguration config;

 private:
  CHzKonfiguration* m_before;
};

class WostKindScope {
 public:
  explicit WostKindScope(int kind) : m_before(GetHzNetKind()) { SetHzNetKind(kind); }
  ~WostKindScope() { SetHzNetKind(m_before); }

 private:
  int m_before;
};

// A CAD wrapper of the host type asked, drawing unit 1.
class WostCad : public StubCadWrapper {
 public:
  int getHostType() override { return hostType; }
  double getDrawingUnit(bool) override { return 1.0; }
  int hostType = 0;
};

// The module keeps the host kind it asked once: asked afresh in the scope, put back after it.
class WostCadScope {
 public:
  WostCadScope() : m_before(CadInterface::Get()), m_revit(std::exchange(GetNetModuleState().revitCache, -1)) {
    CadInterface::Set(&cad);
  }
  ~WostCadScope() {
    CadInterface::Set(m_before);
    GetNetModuleState().revitCache = m_revit;
  }
  WostCad cad;

 private:
  CADWrapper* m_before;
  int m_revit;
};

// A fresh network and pool, both gone afterwards.
class WostNetScope {
 public:
  WostNetScope() {
    RenewModuleComponentPool();
    SetHzNetwork(std::make_unique<CHzRodevuze>());
  }
  ~WostNetScope() {
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
  }
};

class WostWaterScope {
 public:
  WostWaterScope() { EXPECT_TRUE(LoadHzWater()); }
  ~WostWaterScope() { CHzMediumManager::instance().clear(); }
};

std::unique_ptr<WOHNUNGSSTATION_DATEN> WostData(int version) {
  auto d = std::make_unique<WOHNUNGSSTATION_DATEN>();
  d->version = version;
  return d;
}

vxNetAnschluss* WostAt(double x, double y, const wchar_t* systemName = L"", int32_t mark = -1) {
  auto* c = new vxNetAnschluss;
  c->position = {x, y, 0.0};
  c->systemName = systemName;
  c->flowDirection = mark;
  return c;
}

}  // namespace

// "#DP" 0 and "#KV" 2.5: kv mode with 2.5; "#DP" 15000 after "#KV": pressure-loss mode; a longer
// tag beginning "#DPS" is the set value, "#WA" the water content, "#BMS" the mixing mark; "#DPX"
// sets nothing.
TEST(HeatFlatstation, TechnicalDataTags) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzwost_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "wost.tec";
  std::ofstream(file, std::ios::binary)
      << "#NUM 1\r\n#BEZ A\r\n#TYP Wohnungsstation\r\n#BLK A_*\r\n#DP 0\r\n#KV 2.5\r\n#END\r\n"
         "#NUM 2\r\n#BEZ B\r\n#TYP Wohnungsstation\r\n#BLK B_*\r\n#KV 2.5\r\n#DP 15000\r\n#END\r\n"
         "#NUM 3\r\n#BEZ C\r\n#TYP Wohnungsstation\r\n#BLK C_*\r\n#DPSEK 8000\r\n#WA 3.5\r\n#BMS 2\r\n#END\r\n"
         "#NUM 4\r\n#BEZ D\r\n#TYP Wohnungsstation\r\n#BLK D_*\r\n#DPX 5\r\n#END\r\n";
  vxNetTecFile tec(L"wost", AfxWindowsPath(file.string()), [](const CString&) { return 218; });
  ASSERT_TRUE(tec.readFile());
  ASSERT_EQ(tec.getTecDataCount(), 4);
  WostConfigScope config;
  const struct {
    double kv, dp, set, water;
    int mode, mark;
    bool kvMode;
  } expected[] = {
      {2.5, 0.0, -1.0, -1.0, 1, 0, true},
      {2.5, 15000.0, -1.0, -1.0, 0, 0, false},
      {-1.0, -1.0, 8000.0, 3.5, -1, 2, false},
      {-1.0, -1.0, -1.0, -1.0, -1, 0, false},
  };
  for (int i = 0; i < 4; ++i) {
    HzFlatstation s{CString()};
    s.setTecData(tec.getTecData(i));
    EXPECT_EQ(s.kvStation, expected[i].kv) << i;
    EXPECT_EQ(s.druckverlustStation, expected[i].dp) << i;
    EXPECT_EQ(s.sollDifferenzdruck, expected[i].set) << i;
    EXPECT_EQ(s.wasserinhalt, expected[i].water) << i;
    EXPECT_EQ(s.verlustModus, expected[i].mode) << i;
    EXPECT_EQ(s.beimischMarke, expected[i].mark) << i;
    EXPECT_EQ(s.hasKvMode(), expected[i].kvMode) << i;
    // The mixing mark alone is a pump of the station's own.
    EXPECT_EQ(s.hasMixingPump(), expected[i].mark != 0) << i;
    EXPECT_EQ(s.hasPump(), expected[i].mark != 0) << i;
  }
  // Without a mode of its own the configuration's decides.
  HzFlatstation s{CString()};
  config.config.dhwSimultaneity.station.kvGiven = 1;
  EXPECT_TRUE(s.hasKvMode());
  std::unique_ptr<vxNetBauteil> made(CreateBauteilByType(GetBauteilFactoryMap(), HZ_FLATSTATION, CString()));
  EXPECT_NE(dynamic_cast<HzFlatstation*>(made.get()), nullptr);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// The subtype of a data set from version 3 on, by manifold, second circuit and mixing pump; an
// older set keeps the subtype; the set's name becomes the station's name; the predicates.
TEST(HeatFlatstation, SubtypeAndPredicatesOfTheStationData) {
  vxPumpe pump;
  pump.setName(L"P 1");
  struct Case {
    const char* what;
    int version;
    int fbhIncl, fbhKreise;
    bool secondCircuit, mixing, withPump;
    int32_t subtype;
    bool manifold, mixingPump;
  } cases[] = {
      {"manifold, one circuit", 3, 1, 0, false, false, false, 30802, true, false},
      {"manifold, second circuit", 3, 1, 0, true, false, false, 30800, true, false},
      {"mixing pump, one circuit", 3, 0, 0, false, true, true, 30803, false, true},
      {"mixing pump, second circuit", 4, 0, 0, true, true, true, 30801, false, true},
      {"mixing circuit without pump", 3, 0, 0, false, true, false, 30804, false, false},
      {"plain", 3, 0, 6, false, false, false, 30804, false, false},
      {"version 2: circuits give the manifold, subtype kept", 2, 0, 6, false, false, false, 12345, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HzFlatstation s{CString()};
    s.setSubType(12345);
    if (c.withPump) s.pumpe.assign(pump);
    auto d = WostData(c.version);
    d->name = L"WS Nord";
    d->fbhIncl = c.fbhIncl;
    d->fbhKreise = c.fbhKreise;
    if (c.secondCircuit) d->hzSekVl2 = L"DN 20";
    if (c.mixing) d->hzVlTempSekMin = 30.0, d->hzVlTempSekMax = 45.0;
    s.beimischMarke = 3;  // a loaded set clears the mark
    s.setStationsDaten(std::move(d));
    EXPECT_EQ(s.getSubType(), c.subtype);
    EXPECT_EQ(s.hasManifold(), c.manifold);
    EXPECT_EQ(s.hasMixingPump(), c.mixingPump);
    EXPECT_EQ(s.beimischMarke, 0);
    EXPECT_EQ(s.getName(), L"WS Nord");
  }
  // Controller range fixed (5000…5000) or adjustable; curves need both lists; a balancing valve
  // only without controller range.
  HzFlatstation s{CString()};
  EXPECT_FALSE(s.hasControllerRange());
  EXPECT_EQ(s.getOperatingMode(), -1);
  auto d = WostData(3);
  d->hzDpSekMin = d->hzDpSekMax = 5000.0;
  d->strvSettings.Add({L"1", 0.5});
  d->dpSettings.AddTail(L"1:150");
  d->schaltung = 1;
  s.setStationsDaten(std::move(d));
  EXPECT_TRUE(s.hasControllerRange());
  EXPECT_FALSE(s.hasAdjustableControllerRange());
  EXPECT_FALSE(s.hasControllerCurves());
  EXPECT_FALSE(s.hasBalancingValve());
  EXPECT_EQ(s.getOperatingMode(), 1);
  d = WostData(3);
  d->hzDpSekMin = 4000.0;
  d->hzDpSekMax = 9000.0;
  d->dpSettings.AddTail(L"1:150");
  d->kvSettings.AddTail(L"1:0.5:0:10");
  s.setStationsDaten(std::move(d));
  EXPECT_TRUE(s.hasAdjustableControllerRange());
  EXPECT_TRUE(s.hasControllerCurves());
  d = WostData(3);
  d->strvSettings.Add({L"1", 0.5});
  s.setStationsDaten(std::move(d));
  EXPECT_TRUE(s.hasBalancingValve());
}

// The manifold values' text: nine numbers read back as written; a text of eight or ten values,
// letters, a value not finite or a count that is no whole number is refused and changes nothing.
TEST(HeatFlatstation, ManifoldValuesText) {
  CHzAuslegungswerte w;
  w.aktiv = 0;
  w.anzahl = 6;
  w.massenstrom = 412.5;
  w.auslegungsleistung = 4800.0;
  w.druckverlust = 12500.0;
  w.reserve = 8.25;
  w.zeta = 1.5;
  w.wertModus = 7;
  w.spezifischeLeistung = 55.0;
  CHzAuslegungswerte back;
  ASSERT_TRUE(back.fromText(w.toText())) << w.toText().ToUtf8();
  EXPECT_EQ(back.aktiv, 0);
  EXPECT_EQ(back.anzahl, 6);
  EXPECT_EQ(back.massenstrom, 412.5);
  EXPECT_EQ(back.auslegungsleistung, 4800.0);
  EXPECT_EQ(back.druckverlust, 12500.0);
  EXPECT_EQ(back.reserve, 8.25);
  EXPECT_EQ(back.zeta, 1.5);
  EXPECT_EQ(back.wertModus, 7);
  EXPECT_EQ(back.spezifischeLeistung, 55.0);
  ASSERT_TRUE(back.fromText(L" 1 : 2 : 3 : 4 : 5 : 6 : 7 : 1 : 9 "));
  EXPECT_EQ(back.anzahl, 2);
  EXPECT_EQ(back.spezifischeLeistung, 9.0);
  const wchar_t* bad[] = {L"",
                          L"1:2:3:4:5:6:7:8",
                          L"1:2:3:4:5:6:7:8:9:10",
                          L"1:2:3:vier:5:6:7:8:9",
                          L"1:2:3:inf:5:6:7:8:9",
                          L"1:2.5:3:4:5:6:7:8:9",
                          L"1:99999999999:3:4:5:6:7:8:9",
                          L"1:2:3:4:5:6:7:8:",
                          L"::::::::"};
  for (const wchar_t* text : bad) {
    CHzAuslegungswerte kept = back;
    EXPECT_FALSE(kept.fromText(text)) << CString(text).ToUtf8();
    EXPECT_EQ(kept.anzahl, 2) << CString(text).ToUtf8();
    EXPECT_EQ(kept.massenstrom, 3.0) << CString(text).ToUtf8();
  }
}

// Hot-water demand, worked by hand with the water table (IAPWS, 0.1 MPa: cp 4178.5 J/(kg K) at
// 40 °C, 4180.6 at 50 °C, 4184.3 at 60 °C; 4179.6 and 4182.5 at the mean temperatures 45 and
// 55 °C): the default 40 K × 15 l/min × 60 × 1.163 = 41868 W at 60/30 °C gives 41868 / (4179.6 ×
// 30) = 0.33391 kg/s; 30000 W at 70/40 °C gives 30000 / (4182.5 × 30) = 0.23909 kg/s. In cooling
// no demand. The water content: 5 l by default, 3.5 l given.
TEST(HeatFlatstation, HotWaterDemandAndWaterContent) {
  WostConfigScope config;
  WostWaterScope water;
  HzFlatstation s{CString()};
  EXPECT_DOUBLE_EQ(HzFlatstation::DefaultDhwHeat(), 41868.0);
  HzFlux::HzPartialFlux part;
  ASSERT_TRUE(s.getPartialFlux(part));
  EXPECT_EQ(part.kind, 1);
  EXPECT_EQ(part.consumerCount, 1);
  EXPECT_DOUBLE_EQ(part.heatFlow100, 41868.0);
  EXPECT_DOUBLE_EQ(part.heatFlowGlz, 41868.0);
  EXPECT_NEAR(part.massFlow100, 0.33391, 0.33391 * 1e-3);
  EXPECT_DOUBLE_EQ(part.massFlowGlz, part.massFlow100);
  EXPECT_NEAR(s.getDhwPrimaryMassFlow(), 0.33391 * 3600, 0.33391 * 3.6);
  s.twwLeistung = 30000.0;
  s.twwVorlauftemperatur = 70.0;
  s.twwRuecklauftemperatur = 40.0;
  ASSERT_TRUE(s.getPartialFlux(part));
  EXPECT_NEAR(part.massFlow100, 0.23909, 0.23909 * 1e-3);
  {
    WostKindScope cooling(1);
    EXPECT_FALSE(s.getPartialFlux(part));
    EXPECT_EQ(part.kind, -1);
  }
  double volume = 0.0;
  ASSERT_TRUE(s.getWaterVolume(volume, false));
  EXPECT_DOUBLE_EQ(volume, 0.005);
  s.wasserinhalt = 3.5;
  ASSERT_TRUE(s.getWaterVolume(volume, false));
  EXPECT_DOUBLE_EQ(volume, 0.0035);
}

// The design temperatures of a station: 0 without circuit node, with a node 1 when the station has
// a pump of its own (catalogue pump or mixing mark), else -1 (read-only).
TEST(HeatFlatstation, EditStateByOwnPump) {
  WostNetScope net;
  HzFlatstation s{L"S"};
  EXPECT_EQ(GetTemperatureEditState(&s), 0);
  HzBypass node;
  node.supplyEnd = node.returnEnd = &s;
  s.setSchaltungsKnoten(&node);
  EXPECT_EQ(GetTemperatureEditState(&s), -1);
  s.beimischMarke = 1;
  EXPECT_EQ(GetTemperatureEditState(&s), 1);
  s.beimischMarke = 0;
  vxPumpe pump;
  s.pumpe.assign(pump);
  EXPECT_EQ(GetTemperatureEditState(&s), 1);
  // Without a captured network nothing can be edited yet.
  SetHzNetwork(nullptr);
  EXPECT_EQ(GetTemperatureEditState(&s), 0);
}

// The module's operating mode reconciled with the stations of the pool: only parallel stations
// switch a priority setting to parallel, only priority ones a parallel setting to priority, mixed
// ones give the counts and change nothing; stations of mode 2 or without data agree with either.
TEST(HeatFlatstation, OperatingModeReconciled) {
  struct Case {
    const char* what;
    std::vector<int> modes;  // -2: no station data
    int parallelBefore;
    const char* firstLine;  // null: no report
    int parallelAfter;
  } cases[] = {
      {"only parallel, setting priority",
       {1, 1},
       0,
       "Es sind ausschließlich Wohnungsstationen mit der Betriebsart \"Parallelbetrieb\" verbaut.",
       1},
      {"only priority, setting parallel",
       {0},
       1,
       "Es sind ausschließlich Wohnungsstationen mit der Betriebsart \"Vorrangbetrieb\" verbaut.",
       0},
      {"mixed", {0, 1, 1, 2}, 1, "Es sind Wohnungsstationen mit nicht einheitlichen Betriebsarten verbaut.", 1},
      {"agreeing", {1, 2}, 1, nullptr, 1},
      {"either way or without data", {2, -2}, 0, nullptr, 0},
      {"none", {}, 1, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WostConfigScope config;
    WostNetScope net;
    config.config.dhwSimultaneity.parallel = c.parallelBefore;
    // A frame of type 218 is no station.
    ModuleComponentPool()->addBauteil(new HzBauteilFrame(L"F", HZ_FLATSTATION));
    for (int mode : c.modes) {
      auto* s = new HzFlatstation(CString());
      if (mode != -2) {
        auto d = WostData(3);
        d->schaltung = mode;
        s->setStationsDaten(std::move(d));
      }
      ModuleComponentPool()->addBauteil(s);
    }
    EXPECT_TRUE(GetHzNetwork()->checkWohnungsstationBetriebsart());
    vxReportUtil& reports = *GetHzNetwork()->getReports();
    if (!c.firstLine) {
      EXPECT_EQ(reports.GetSize(), 0);
    } else {
      ASSERT_EQ(reports.GetSize(), 1);
      const auto* r = reports.GetAt(0);
      EXPECT_EQ(r->kind, 2);
      EXPECT_EQ(r->level, 4);
      EXPECT_NE(r->title.Find(L"Betriebsart Wohnungsstationen"), -1) << r->title.ToUtf8();
      CString text = r->text;
      text.Remove(L'\r');  // the list keeps its texts with CR LF
      EXPECT_EQ(text.Left(text.Find(L'\n')).ToUtf8(), c.firstLine);
      EXPECT_EQ(r->component, nullptr);
    }
    EXPECT_EQ(config.config.dhwSimultaneity.parallel, c.parallelAfter);
    EXPECT_EQ(config.config.apartmentStationMode, c.firstLine && c.parallelBefore != c.parallelAfter
                                                      ? c.parallelAfter
                                                      : CHzKonfiguration().apartmentStationMode);
  }
  WostConfigScope config;
  WostNetScope net;
  auto* s = new HzFlatstation(CString());
  auto d = WostData(3);
  d->schaltung = 0;
  s->setStationsDaten(std::move(d));
  ModuleComponentPool()->addBauteil(s);
  for (int k = 0; k < 2; ++k) {
    auto* p = new HzFlatstation(CString());
    auto e = WostData(3);
    e->schaltung = 1;
    p->setStationsDaten(std::move(e));
    ModuleComponentPool()->addBauteil(p);
  }
  ASSERT_TRUE(GetHzNetwork()->checkWohnungsstationBetriebsart());
  CString full = GetHzNetwork()->getReports()->GetAt(0)->text;
  full.Remove(L'\r');
  const std::string text = full.ToUtf8();
  const std::string counts =
      "Es sind Wohnungsstationen mit nicht einheitlichen Betriebsarten verbaut.\nVorrangbetrieb: 1\n"
      "Parallelbetrieb: 2\nBitte überprüfen Sie die globalen Einstellungen.";
  EXPECT_EQ(text.substr(0, counts.size()), counts);
}

namespace {

// A station of subtype 30802 at the origin with its primary supply and return (marks 0 and 1)
// and the two manifold connections, a model pipe first in the pool.
HzFlatstation* WostManifoldPool() {
  auto* pipe = new HzBauteilFrame(L"R", HZ_ROHR);
  pipe->addAnschluss(WostAt(-500, 0));
  pipe->addAnschluss(WostAt(-100, 0));
  ModuleComponentPool()->addBauteil(pipe);
  auto* s = new HzFlatstation(L"W");
  s->addAnschluss(WostAt(0, 0, L"HSW", 0));
  s->addAnschluss(WostAt(0, -50, L"HRW", 1));
  s->addAnschluss(WostAt(100, 0, L"hsw_vfm"));
  s->addAnschluss(WostAt(100, -50, L"HRW_VFM"));
  auto d = WostData(3);
  d->fbhIncl = 1;
  d->fbhKreise = 6;
  d->fbhQ = 4500.0;
  d->fbhDp = 12000.0;
  d->fbhVol = 8.0;
  s->setStationsDaten(std::move(d));
  EXPECT_EQ(s->getSubType(), HZ_WOST_FBH);
  ModuleComponentPool()->addBauteil(s);
  return s;
}

}  // namespace

// The floor-heating manifold of a station made at the capture: the manifold connections found by
// their keys (case ignored), a supply pipe from the supply connection 200 units down, a return
// pipe from 200 units below the return connection up to it, the heating outlet (30308) between
// their lower ends, all joined; the outlet takes the station's own values where positive (4
// circuits, 5000 W) and the station data's otherwise (12000 Pa, 8 l).
TEST(HeatFlatstation, ManifoldOfAStationByKeys) {
  WostConfigScope config;
  WostCadScope cad;
  WostNetScope net;
  HzFlatstation* s = WostManifoldPool();
  s->auslegungswerte.anzahl = 4;
  s->auslegungswerte.auslegungsleistung = 5000.0;
  ASSERT_TRUE(GetHzNetwork()->createVirtualBauteile());
  const vxNetBauteilArray& all = ModuleComponentPool()->getBauteile();
  ASSERT_EQ(all.GetSize(), 5);
  vxNetBauteil* supply = all[2];
  vxNetBauteil* ret = all[3];
  auto* outlet = dynamic_cast<HzStrangausgang*>(all[4]);
  ASSERT_NE(outlet, nullptr);
  const auto point = [](vxNetBauteil* c, int k) {
    const vxBasePoint3d p = c->getAnschlussAt(k)->position;
    return std::vector<double>{p.x, p.y};
  };
  EXPECT_EQ(supply->getTypeCode(), HZ_ROHR);
  EXPECT_EQ(supply->getMediumSide(), 1);
  EXPECT_EQ(point(supply, 0), (std::vector<double>{100, 0}));
  EXPECT_EQ(point(supply, 1), (std::vector<double>{100, -200}));
  EXPECT_EQ(ret->getMediumSide(), 0);
  EXPECT_EQ(point(ret, 0), (std::vector<double>{100, -250}));
  EXPECT_EQ(point(ret, 1), (std::vector<double>{100, -50}));
  EXPECT_EQ(supply->getAnschlussAt(0)->connected, s);
  EXPECT_EQ(s->getAnschlussAt(2)->connected, supply);
  EXPECT_EQ(ret->getAnschlussAt(1)->connected, s);
  EXPECT_EQ(s->getAnschlussAt(3)->connected, ret);
  EXPECT_EQ(s->getAnschlussAt(2)->flowDirection, 0);
  EXPECT_EQ(s->getAnschlussAt(3)->flowDirection, 1);
  for (vxNetBauteil* c : {supply, ret, static_cast<vxNetBauteil*>(outlet)}) {
    EXPECT_EQ(c->getCopySource(), s);
    for (int k = 0; k < c->getAnschlussCount(); ++k) EXPECT_TRUE(c->getAnschlussAt(k)->generated);
  }
  EXPECT_EQ(outlet->getSubType(), HZ_AUSGANG_WOHNUNGSSTATION);
  EXPECT_EQ(outlet->getName(), L"Fu\u00dfbodenheizungsverteiler");
  EXPECT_TRUE(outlet->isLinked());
  EXPECT_TRUE(outlet->isNetEnd());
  EXPECT_TRUE(outlet->isConsumerKind());
  ASSERT_EQ(outlet->getAnschlussCount(), 2);
  EXPECT_EQ(point(outlet, 0), (std::vector<double>{100, -200}));
  EXPECT_EQ(point(outlet, 1), (std::vector<double>{100, -250}));
  EXPECT_EQ(outlet->getAnschlussAt(0)->connected, supply);
  EXPECT_EQ(outlet->getAnschlussAt(1)->connected, ret);
  EXPECT_EQ(supply->getAnschlussAt(1)->connected, outlet);
  EXPECT_EQ(ret->getAnschlussAt(0)->connected, outlet);
  EXPECT_EQ(outlet->getAnschlussAt(0)->systemName, L"HSW_VFM");
  EXPECT_EQ(outlet->getHeatingCircuitCount(), 4);
  EXPECT_EQ(outlet->getDesignHeatRate(), 5000.0);
  EXPECT_EQ(outlet->getDesignPressureLoss(), 12000.0);
  EXPECT_EQ(outlet->getMassFlow(), 0.0);
  EXPECT_DOUBLE_EQ(outlet->wasservolumen, 8.0);
  // The station stays in the pool; the records name it as the parent of what was made for it.
  ASSERT_NE(ModuleComponentPool()->getVirtualsOfParent(s), nullptr);
  EXPECT_EQ(ModuleComponentPool()->getVirtualsOfParent(s)->getVirtuals()[0], supply);
}

// With the host working with system types the manifold connections are copies 25 units right of
// the first supply and return connection; no pipe in the pool: no manifold; a type-218 component
// that is no station ends the step with false; a station without manifold gets none.
TEST(HeatFlatstation, ManifoldBySidesAndItsFailures) {
  WostConfigScope config;
  WostCadScope cad;
  {
    WostNetScope net;
    cad.cad.hostType = 2;
    HzFlatstation* s = WostManifoldPool();
    ASSERT_TRUE(GetHzNetwork()->createVirtualBauteile());
    ASSERT_EQ(s->getAnschlussCount(), 6);
    EXPECT_EQ(s->getAnschlussAt(4)->position.x, 25.0);
    EXPECT_EQ(s->getAnschlussAt(4)->position.y, 0.0);
    EXPECT_EQ(s->getAnschlussAt(5)->position.x, 25.0);
    EXPECT_EQ(s->getAnschlussAt(5)->position.y, -50.0);
    const vxNetBauteilArray& all = ModuleComponentPool()->getBauteile();
    ASSERT_EQ(all.GetSize(), 5);
    EXPECT_EQ(all[2]->getAnschlussAt(1)->position.y, -200.0);
    EXPECT_EQ(all[2]->getAnschlussAt(0)->connected, s);
    EXPECT_EQ(s->getAnschlussAt(4)->connected, all[2]);
    EXPECT_EQ(s->getAnschlussAt(5)->connected, all[3]);
    EXPECT_EQ(all[4]->getSubType(), HZ_AUSGANG_WOHNUNGSSTATION);
    cad.cad.hostType = 0;
  }
  {
    WostNetScope net;
    WostManifoldPool();
    ModuleComponentPool()->removeBauteilById(L"R");
    ASSERT_TRUE(GetHzNetwork()->createVirtualBauteile());
    EXPECT_EQ(ModuleComponentPool()->getCount(), 1);
  }
  {
    WostNetScope net;
    auto* frame = new HzBauteilFrame(L"F", HZ_FLATSTATION);
    frame->setSubType(HZ_WOST_FBH);
    ModuleComponentPool()->addBauteil(frame);
    EXPECT_FALSE(GetHzNetwork()->createVirtualBauteile());
  }
  {
    WostNetScope net;
    HzFlatstation* s = WostManifoldPool();
    s->setSubType(HZ_WOST_EINFACH);
    ASSERT_TRUE(GetHzNetwork()->createVirtualBauteile());
    EXPECT_EQ(ModuleComponentPool()->getCount(), 2);
  }
}

// The circuit node of a station with its own pump: the circuit's pair is the station's own when
// valid, else the primary pair; a pair handed to it becomes its own; the pump serves its
// secondary supply section only.
namespace {

// A station joined to four pipes, each in a section of its own: primary supply in (mark 0),
// primary return out (1), secondary supply out (1), secondary return in (0).
struct WostJoined {
  WostJoined() : s(L"S") {
    // Medium sides; the line kinds differ from them (main supply, return on branch lines), as a
    // captured network has them.
    const int sides[] = {1, 0, 1, 0}, marks[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
      pipes.push_back(std::make_unique<HzRohr>(CString()));
      sections.push_back(std::make_unique<vxNetTeilstrecke>());
      sections.back()->setMediumSide(sides[i]);
      sections.back()->setKind(sides[i] == kHzSideSupply ? kHzLineMain : kHzLineBranch);
      pipes.back()->setTeilstrecke(sections.back().get());
      vxNetAnschluss* c = WostAt(i, 0);
      c->connected = pipes.back().get();
      c->flowDirection = marks[i];
      s.addAnschluss(c);
    }
  }
  vxNetTeilstrecke* section(int i) { return sections[static_cast<size_t>(i)].get(); }
  std::vector<std::unique_ptr<HzRohr>> pipes;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  HzFlatstation s;
};

}  // namespace

TEST(HeatFlatstation, CircuitValuesAndPumpSection) {
  WostConfigScope config;
  WostJoined j;
  HzFlatstation& s = j.s;
  CHzTemperaturPaar pair;
  EXPECT_FALSE(s.getSchaltungsValues(pair));
  const auto sections = [&](int i) { return j.section(i); };
  s.beimischMarke = 1;
  EXPECT_TRUE(s.assignSections());
  EXPECT_EQ(s.findSection(true, 1), sections(0));
  EXPECT_EQ(s.findSection(true, 0), sections(1));
  EXPECT_EQ(s.findSection(false, 1), sections(2));
  EXPECT_EQ(s.getPumpSection(), sections(2));
  EXPECT_TRUE(s.actsAsPumpFor(sections(2)));
  EXPECT_FALSE(s.actsAsPumpFor(sections(0)));
  EXPECT_FALSE(s.actsAsPumpFor(sections(3)));
  HzBypass node;
  node.supplyEnd = node.returnEnd = &s;
  s.setSchaltungsKnoten(&node);
  s.primaerTemperaturen = {353.15, 333.15};
  ASSERT_TRUE(s.getSchaltungsValues(pair));
  EXPECT_EQ(pair.supply, 353.15);
  s.setSchaltungsValues(CHzTemperaturPaar{318.15, 303.15});
  EXPECT_EQ(s.eigeneTemperaturen.supply, 318.15);
  ASSERT_TRUE(s.getSchaltungsValues(pair));
  EXPECT_EQ(pair.ret, 303.15);
  EXPECT_TRUE(s.hasSchaltung(nullptr));
  s.beimischMarke = 0;
  EXPECT_FALSE(s.actsAsPumpFor(sections(2)));
  EXPECT_FALSE(s.hasSchaltung(nullptr));
}

// The built-in controller: a fixed range 5000…5000 Pa gives 5000 Pa whatever is asked; an
// adjustable range 4000…9000 Pa gives 8000 Pa for 8000 and 4000 for 2000 asked; without range or
// curves nothing. The required pressure: the first value handed, then a further one; the larger
// unless only the first is asked; with a mixing circuit and none handed, the set value.
TEST(HeatFlatstation, ControllerSetValueAndRequiredPressure) {
  struct Case {
    double lo, hi, asked, set;
  } cases[] = {{5000, 5000, 8000, 5000}, {4000, 9000, 8000, 8000}, {4000, 9000, 2000, 4000}, {-1, -1, 8000, 0}};
  for (const Case& c : cases) {
    HzFlatstation s{CString()};
    auto d = WostData(3);
    d->hzDpSekMin = c.lo;
    d->hzDpSekMax = c.hi;
    s.setStationsDaten(std::move(d));
    s.sollDifferenzdruck = c.asked;
    EXPECT_EQ(s.getDiffPressureLoss(), c.set) << c.lo << " " << c.asked;
    EXPECT_EQ(s.hasDiffPressureControl(), c.lo > 0.0) << c.lo;
  }
  HzFlatstation s{CString()};
  auto d = WostData(3);
  d->hzDpSekMin = 4000.0;
  d->hzDpSekMax = 9000.0;
  d->hzVlTempSekMin = 30.0;
  d->hzVlTempSekMax = 45.0;
  s.setStationsDaten(std::move(d));
  s.sollDifferenzdruck = 6000.0;
  EXPECT_EQ(s.getDiffPressureSetpoint(false), 6000.0);
  s.setDiffPressureValue(3000.0);
  s.setDiffPressureValue(4500.0);
  EXPECT_EQ(s.getDiffPressureSetpoint(true), 3000.0);
  EXPECT_EQ(s.getDiffPressureSetpoint(false), 4500.0);
  s.resetCalculation();
  EXPECT_EQ(s.getDiffPressureSetpoint(false), 6000.0);
}

// The primary loss, worked by hand (water of 1000 kg/m³ and cp 4186 J/(kg K)): 34883.33 W at
// 60/30 °C is 1000 kg/h, 1 m³/h; kv 2 m³/h gives (1 / 2)² × 1000 × 100 = 25000 Pa, above the given
// 20000 Pa: the error, and the primary supply record carries 25000 Pa; a controller set to
// 30000 Pa raises it to 30000 Pa less the 4000 Pa required behind it; without kv and given loss
// the configuration's 20000 Pa. The return record gets the setting kv; the manifold's mass flow
// from 4500 W at 45/30 °C: 4500 / (4186 × 15) × 3600 = 258.00 kg/h.
TEST(HeatFlatstation, PrimaryLossAndManifoldFlow) {
  WostConfigScope config;
  WostNetScope net;
  // Water of constant density and heat capacity, the fluids emptied again at the end.
  struct ConstantWater {
    ConstantWater() {
      CHzMediumManager& media = CHzMediumManager::instance();
      media.clear();
      media.getGlobalMedium().InsertRow(-1, {0, 1000.0, 4186.0, 1000.0});
      media.getGlobalMedium().InsertRow(-1, {100, 1000.0, 4186.0, 300.0});
    }
    ~ConstantWater() { CHzMediumManager::instance().clear(); }
  } water;
  struct Case {
    const char* what;
    double kv, given, lo, hi, required;
    size_t reports;
    double loss;
  } cases[] = {
      {"kv above the given loss", 2.0, 20000.0, -1, -1, 0, 1, 25000.0},
      {"controller set higher", 2.0, -1.0, 30000, 30000, 4000, 0, 26000.0},
      {"configuration's loss", -1.0, -1.0, -1, -1, 0, 0, 20000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WostNetScope fresh;  // a report list of its own
    WostJoined j;
    j.s.twwLeistung = 1000.0 / 3600.0 * 4186.0 * 30.0;
    j.s.kvStation = c.kv;
    j.s.druckverlustStation = c.given;
    if (c.lo > 0.0) {
      auto d = WostData(3);
      d->hzDpSekMin = c.lo;
      d->hzDpSekMax = c.hi;
      j.s.setStationsDaten(std::move(d));
      j.s.setDiffPressureValue(c.required);
    }
    j.s.getDruckverlustDaten(j.section(0)).density = 1000.0f;
    j.s.prepareCalculation(j.section(0));
    EXPECT_NEAR(j.s.getDruckverlustDaten(j.section(0)).fixedLoss, c.loss, 0.5);
    EXPECT_EQ(static_cast<size_t>(GetHzNetwork()->getReports()->GetSize()), c.reports);
    if (c.reports) {
      EXPECT_EQ(GetHzNetwork()->getReports()->GetAt(0)->kind, 0);
      EXPECT_NE(GetHzNetwork()->getReports()->GetAt(0)->title.Find(L"\u00dcberschreitung Druckverlust"), -1);
    }
  }
  WostJoined j;
  auto d = WostData(3);
  d->fbhIncl = 1;
  d->fbhQ = 4500.0;
  d->strvSettings.Add({L"1", 0.5});
  j.s.setStationsDaten(std::move(d));
  j.s.kvEinstellung = 0.8;
  j.s.eigeneTemperaturen = {318.15, 303.15};
  j.s.getDruckverlustDaten(j.section(1)).density = 1000.0f;
  j.s.getDruckverlustDaten(j.section(1)).velocity = 1.0f;
  j.s.getDruckverlustDaten(j.section(1)).crossSection = 1.0f / 3600.0f;
  j.s.prepareCalculation(j.section(1));
  EXPECT_FLOAT_EQ(j.s.getDruckverlustDaten(j.section(1)).kv, 0.8f);
  j.s.prepareCalculation(j.section(2));
  EXPECT_NEAR(j.s.fbhMassenstrom, 258.0, 0.01);
  EXPECT_NEAR(j.s.getManifoldMassFlow(), 258.0, 0.01);
}

namespace {

class HeatFlatstationInHost : public HeatHostFixture {
 protected:
  // The element's station data set (the tree) and its pump data (a pump "WP 4"), as the station
  // catalogue stores them.
  void storeStationTexts(const CString& element, const CNode& data) {
    CString tree;
    data.WriteToString(tree);
    const auto module = static_cast<CADWrapper::enModuletype>(1);
    ASSERT_NE(cad->storeObjectStringVariable(module, L"WOST_DATEN", tree, 4, element), 0);
    vxPumpenManager pump;
    vxPumpe p;
    p.setName(L"WP 4");
    pump.assign(p);
    ASSERT_NE(cad->storeObjectStringVariable(module, L"PUMPENDATEN_WOST_HZ", pump.write(true), 4, element), 0);
  }
};

}  // namespace

// The record written, saved as DXF, reopened and read back; the station data set and the pump
// text stored on the element are read with it (name, subtype, own pump); ezdxf finds the values
// and the manifold text in the record.
TEST_F(HeatFlatstationInHost, RecordsAndStationDataSurviveSaving) {
  const CString element = addLine(0.0);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  {
    HzFlatstation s(element);
    s.twwLeistung = 32000.0;
    s.wasserinhalt = 4.5;
    s.twwVorlauftemperatur = 65.0;
    s.eigeneTemperaturen = {318.15, 303.15};
    s.kvStation = 2.75;
    s.verlustModus = 1;
    s.beimischMarke = 2;
    s.auslegungswerte.anzahl = 5;
    s.auslegungswerte.auslegungsleistung = 4200.0;
    ASSERT_TRUE(s.saveXData(kinds));
  }
  CNode root(L"WOST");
  root.AddLeaf(L"VERSION", 3);
  root.AddLeaf(L"NAME", L"WS S\u00fcd");
  root.AddLeaf(L"HZ_FBH_INCL", 1);
  root.AddLeaf(L"SCHALTUNG", 1);
  ASSERT_NO_FATAL_FAILURE(storeStationTexts(element, root));
  ASSERT_TRUE(saveAndReopen("wost.dxf"));
  HzFlatstation back(element);
  ASSERT_TRUE(back.loadXData(kinds));
  EXPECT_EQ(back.twwLeistung, 32000.0);
  EXPECT_EQ(back.wasserinhalt, 4.5);
  EXPECT_EQ(back.twwVorlauftemperatur, 65.0);
  EXPECT_EQ(back.eigeneTemperaturen.ret, 303.15);
  EXPECT_EQ(back.kvStation, 2.75);
  EXPECT_EQ(back.verlustModus, 1);
  EXPECT_EQ(back.auslegungswerte.anzahl, 5);
  EXPECT_EQ(back.auslegungswerte.auslegungsleistung, 4200.0);
  // The loaded data set clears the mark; the station's pump is its own.
  EXPECT_EQ(back.beimischMarke, 0);
  ASSERT_NE(back.getStationsDaten(), nullptr);
  EXPECT_EQ(back.getName(), L"WS S\u00fcd");
  EXPECT_EQ(back.getSubType(), HZ_WOST_FBH);
  EXPECT_EQ(back.getOperatingMode(), 1);
  ASSERT_TRUE(back.pumpe.hasPumpe());
  EXPECT_EQ(back.pumpe.getPumpe()->getName(), L"WP 4");
  EXPECT_TRUE(back.hasPump());
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "tags = d.entitydb[sys.argv[2]].get_xdata('VX_HZ_BT')\n"
      "reals = [t.value for t in tags if t.code == 1040]\n"
      "texts = [t.value for t in tags if t.code == 1000]\n"
      "m = [t for t in texts if t.count(':') == 8][-1].split(':')\n"
      "print(32000.0 in reals, 2.75 in reals, 318.15 in reals, m[1], float(m[3]))\n"
      "\" " +
      tempFile("wost.dxf") + " " + std::string(CStringA(element).GetString()));
  EXPECT_EQ(facts, "True True True 5 4200.0\n");
}

// The outlet's kind from its type key (case ignored) or, without one, from its description (a
// "Fußbodenheizungs-Verteiler" is a manifold though it holds "Fußbodenheizung"); the tags set the
// design values and which of them are given.
TEST(HeatFlatstation, OutletKindAndTagsFromTechnicalData) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzausg_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "ausg.tec";
  // Code page 1252: \xDF is "ß", \xE4 "ä".
  std::ofstream(file, std::ios::binary)
      << "#NUM 1\r\n#BEZ Fu\xDF"
         "bodenheizungs-Verteiler\r\n#TYP Strangausgang\r\n#BLK A_*\r\n#END\r\n"
         "#NUM 2\r\n#BEZ Fu\xDF"
         "bodenheizung Modul\r\n#TYP Strangausgang\r\n#BLK B_*\r\n#END\r\n"
         "#NUM 3\r\n#BEZ Teilnetzende\r\n#TYP Strangausgang\r\n#BLK C_*\r\n#END\r\n"
         "#NUM 4\r\n#BEZ X\r\n#TYP Strangausgang\r\n#STP heatexchanger\r\n#BLK D_*\r\n#END\r\n"
         "#NUM 5\r\n#BEZ W\xE4rmetauscher\r\n#TYP Strangausgang\r\n#STP Linkage\r\n#BLK E_*\r\n#END\r\n"
         "#NUM 6\r\n#BEZ W\xE4rmetauscher\r\n#TYP Strangausgang\r\n#BLK F_*\r\n#QPU 5000\r\n#DPP 12000\r\n"
         "#WAI 3\r\n#END\r\n"
         "#NUM 7\r\n#BEZ Warmwasserbereiter\r\n#TYP Strangausgang\r\n#BLK G_*\r\n#MPU 250\r\n#ZTA 2\r\n#DPP -4\r\n"
         "#END\r\n";
  vxNetTecFile tec(L"ausg", AfxWindowsPath(file.string()), [](const CString&) { return 206; });
  ASSERT_TRUE(tec.readFile());
  ASSERT_EQ(tec.getTecDataCount(), 7);
  const struct {
    int32_t subtype;
    double heat, mass, dp, zeta, water;
    int32_t mode;
  } expected[] = {
      {HZ_AUSGANG_FBH_VERTEILER, 0, 0, 0, 0, 0, 5},     {HZ_AUSGANG_FBH_MODUL, 0, 0, 0, 0, 0, 5},
      {HZ_AUSGANG_TEILNETZENDE, 0, 0, 0, 0, 0, 5},      {HZ_AUSGANG_UEBERTRAGER, 0, 0, 0, 0, 0, 5},
      {HZ_AUSGANG_TEILNETZENDE, 0, 0, 0, 0, 0, 5},      {HZ_AUSGANG_UEBERTRAGER, 5000, 0, 12000, 0, 3, 5},
      {HZ_AUSGANG_WASSERERWAERMER, 0, 250, 0, 2, 0, 2},
  };
  for (int i = 0; i < 7; ++i) {
    HzStrangausgang o{CString()};
    o.setTecData(tec.getTecData(i));
    EXPECT_EQ(o.getSubType(), expected[i].subtype) << i;
    EXPECT_EQ(o.getDesignHeatRate(), expected[i].heat) << i;
    EXPECT_EQ(o.getMassFlow(), expected[i].mass) << i;
    EXPECT_EQ(o.getDesignPressureLoss(), expected[i].dp) << i;
    EXPECT_EQ(o.heizwerte.zeta, expected[i].zeta) << i;
    EXPECT_EQ(o.kuehlwerte.zeta, expected[i].zeta) << i;
    EXPECT_EQ(o.wasservolumen, expected[i].water) << i;
    EXPECT_EQ(o.heizwerte.wertModus, expected[i].mode) << i;
  }
  // The values of the current network kind.
  HzStrangausgang o{CString()};
  o.setDesignHeatRate(1000.0);
  {
    WostKindScope cooling(1);
    EXPECT_EQ(o.getDesignHeatRate(), 0.0);
    o.setDesignHeatRate(700.0);
  }
  EXPECT_EQ(o.heizwerte.auslegungsleistung, 1000.0);
  EXPECT_EQ(o.kuehlwerte.auslegungsleistung, 700.0);
  // A linked sub-network end has no demand of its own.
  o.setSubType(HZ_AUSGANG_TEILNETZENDE);
  o.istAngebunden = 1;
  EXPECT_FALSE(o.hasOwnDemand());
  EXPECT_FALSE(o.isConsumerKind());
  std::unique_ptr<vxNetBauteil> made(CreateBauteilByType(GetBauteilFactoryMap(), HZ_STRANGAUSGANG, CString()));
  EXPECT_NE(dynamic_cast<HzStrangausgang*>(made.get()), nullptr);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// The outlet's record through a saved drawing: heating and cooling values, manifold data, link
// key and name read back; an empty link key is stored as "0" and read as empty; ezdxf reads it.
TEST_F(HeatFlatstationInHost, OutletRecordSurvivesSaving) {
  const CString element = addLine(0.0);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  {
    HzStrangausgang o(element);
    o.heizwerte.auslegungsleistung = 4500.0;
    o.heizwerte.massenstrom = 193.5;
    o.heizwerte.wertModus = 3;
    o.kuehlwerte.druckverlust = 8000.0;
    o.kuehlwerte.zeta = 2.5;
    o.anzahlHeizkreise = 7;
    o.wasservolumen = 6.5;
    o.verteilerNummer = L"V-12";
    o.fwsKvWert = 1.6;
    ASSERT_TRUE(o.saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen("ausg.dxf"));
  HzStrangausgang back(element);
  ASSERT_TRUE(back.loadXData(kinds));
  EXPECT_EQ(back.heizwerte.auslegungsleistung, 4500.0);
  EXPECT_EQ(back.heizwerte.massenstrom, 193.5);
  EXPECT_EQ(back.heizwerte.wertModus, 3);
  EXPECT_EQ(back.kuehlwerte.druckverlust, 8000.0);
  EXPECT_EQ(back.kuehlwerte.zeta, 2.5);
  EXPECT_EQ(back.anzahlHeizkreise, 7);
  EXPECT_EQ(back.wasservolumen, 6.5);
  EXPECT_EQ(back.verteilerNummer, L"V-12");
  EXPECT_EQ(back.fwsKvWert, 1.6);
  EXPECT_TRUE(back.anbindungsKey.IsEmpty());
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "tags = d.entitydb[sys.argv[2]].get_xdata('VX_HZ_BT')\n"
      "reals = [t.value for t in tags if t.code == 1040]\n"
      "print(4500.0 in reals, 193.5 in reals, 8000.0 in reals, 'V-12' in [t.value for t in tags if t.code == 1000])\n"
      "\" " +
      tempFile("ausg.dxf") + " " + std::string(CStringA(element).GetString()));
  EXPECT_EQ(facts, "True True True True\n");
}

// A station and a fresh-water station drawn from the catalogue carry their data set and pump data
// on the element before the module has written any record: taking their technical record reads
// them (the station classified with its pump: a mixing circuit 30…50 °C and a pump is a mixing
// station).
TEST_F(HeatFlatstationInHost, DataSetReadWithoutARecord) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzwostrec_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "wost.tec", std::ios::binary)
      << "#NUM 1\r\n#BEZ WS\r\n#TYP Wohnungsstation\r\n#BLK A_*\r\n#END\r\n"
         "#NUM 2\r\n#BEZ FWS\r\n#TYP Ausgang\r\n#STP FRIWASTATION\r\n#BLK B_*\r\n#END\r\n";
  vxNetTecFile tec(L"wost", AfxWindowsPath((dir / "wost.tec").string()), [](const CString& type) -> int {
    return type.Left(4) == L"Wohn" ? HZ_FLATSTATION : HZ_STRANGAUSGANG;
  });
  ASSERT_TRUE(tec.readFile());
  ASSERT_EQ(tec.getTecDataCount(), 2);
  CNode root(L"WOST");
  root.AddLeaf(L"VERSION", 3);
  root.AddLeaf(L"NAME", L"WS Ost");
  root.AddLeaf(L"HZ_VL_TEMP_SEK_MIN", 30.0);
  root.AddLeaf(L"HZ_VL_TEMP_SEK_MAX", 50.0);
  const CString station = addLine(0.0), outlet = addLine(100.0);
  for (const CString& element : {station, outlet}) ASSERT_NO_FATAL_FAILURE(storeStationTexts(element, root));
  HzFlatstation s(station);
  ASSERT_TRUE(s.setTecData(tec.getTecData(0)));
  ASSERT_NE(s.getStationsDaten(), nullptr);
  EXPECT_EQ(s.getName(), L"WS Ost");
  ASSERT_TRUE(s.pumpe.hasPumpe());
  EXPECT_EQ(s.getSubType(), HZ_WOST_BEIMISCH);
  HzStrangausgang o(outlet);
  ASSERT_TRUE(o.setTecData(tec.getTecData(1)));
  EXPECT_EQ(o.getSubType(), HZ_AUSGANG_FRISCHWASSERSTATION);
  ASSERT_NE(o.getStationsDaten(), nullptr);
  EXPECT_EQ(o.getStationsDaten()->name, L"WS Ost");
  EXPECT_TRUE(o.pumpe.hasPumpe());
  fs::remove_all(dir);
}

// Captured from the drawing, the station and the fresh-water outlet get their data set and pump
// from the element whether a record of theirs follows the technical data or not.
TEST_F(HeatFlatstationInHost, CaptureReadsTheDataSetWithAndWithoutARecord) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("hzwostcap_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "wost.tec", std::ios::binary)
      << "#NUM 1\r\n#BEZ WS\r\n#TYP Wohnungsstation\r\n#BLK A_*\r\n#END\r\n"
         "#NUM 2\r\n#BEZ FWS\r\n#TYP Ausgang\r\n#STP FRIWASTATION\r\n#BLK B_*\r\n#END\r\n";
  vxNetTecFile tec(L"wost", AfxWindowsPath((dir / "wost.tec").string()), [](const CString& type) -> int {
    return type.Left(4) == L"Wohn" ? HZ_FLATSTATION : HZ_STRANGAUSGANG;
  });
  ASSERT_TRUE(tec.readFile());
  ASSERT_EQ(tec.getTecDataCount(), 2);
  CNode root(L"WOST");
  root.AddLeaf(L"VERSION", 3);
  root.AddLeaf(L"NAME", L"WS West");
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  for (const bool withRecord : {false, true}) {
    SCOPED_TRACE(withRecord ? "with a record" : "without a record");
    const CString station = addLine(withRecord ? 200.0 : 0.0), outlet = addLine(withRecord ? 300.0 : 100.0);
    for (const CString& element : {station, outlet}) ASSERT_NO_FATAL_FAILURE(storeStationTexts(element, root));
    if (withRecord) {
      HzFlatstation s(station);
      ASSERT_TRUE(s.setTecData(tec.getTecData(0)));
      ASSERT_TRUE(s.saveXData(kinds));
      HzStrangausgang o(outlet);
      ASSERT_TRUE(o.setTecData(tec.getTecData(1)));
      ASSERT_TRUE(o.saveXData(kinds));
    }
    HzFlatstation s(station);
    ApplyTecDataToBauteil(&s, tec.getTecData(0), true);
    ASSERT_NE(s.getStationsDaten(), nullptr);
    EXPECT_EQ(s.getName(), L"WS West");
    EXPECT_TRUE(s.pumpe.hasPumpe());
    HzStrangausgang o(outlet);
    ApplyTecDataToBauteil(&o, tec.getTecData(1), true);
    EXPECT_EQ(o.getSubType(), HZ_AUSGANG_FRISCHWASSERSTATION);
    ASSERT_NE(o.getStationsDaten(), nullptr);
    EXPECT_EQ(o.getStationsDaten()->name, L"WS West");
    EXPECT_TRUE(o.pumpe.hasPumpe());
  }
  fs::remove_all(dir);
}

namespace {

// Element parameters of one element, by key and unit code.
class WostParameterCad : public WostCad {
 public:
  bool getAttributeDouble(const CString& handle, const CString& key, int typeCode, double& value) override {
    if (handle != L"S") return false;
    for (const auto& p : values)
      if (key == p.key && typeCode == p.unit) {
        value = p.value;
        return true;
      }
    return false;
  }
  struct Value {
    CString key;
    int unit;
    double value;
  };
  std::vector<Value> values;
};

}  // namespace

// Element parameters: water content and heat rate always; a kv value in kv mode; the pressure
// loss outside kv mode, after which the design temperatures are not read; the temperatures only
// with a pump of the station's own; 1e-11 counts as not given.
TEST(HeatFlatstation, ElementParameters) {
  WostConfigScope config;
  CADWrapper* before = CadInterface::Get();
  WostParameterCad cad;
  CadInterface::Set(&cad);
  cad.values = {{L"VX_HT_FLUID_VOLUME", 3003, 2.5},
                {L"VX_HT_DESIGN_HEATRATE", 7001, 1e-11},
                {L"VX_HT_KV_VALUE", 15001, 1.8},
                {L"VX_HT_PRESSURE_DIFFERENCE", 19001, 14000.0},
                {L"VX_HT_DESIGN_TEMPERATURE_SUPPLY", 5002, 45.0},
                {L"VX_HT_DESIGN_TEMPERATURE_RETURN", 5002, 30.0}};
  struct Case {
    const char* what;
    int lossMode, mark;
    double water, kv, loss, supply;
  } cases[] = {
      {"pressure-loss mode: the loss ends the reading", 0, 1, 2.5, -1.0, 14000.0, 0.0},
      {"kv mode with a pump of its own: kv and temperatures", 1, 1, 2.5, 1.8, -1.0, 318.15},
      {"kv mode without own pump: no temperatures", 1, 0, 2.5, 1.8, -1.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HzFlatstation s(L"S");
    s.verlustModus = c.lossMode;
    s.beimischMarke = c.mark;
    EXPECT_TRUE(s.readParameterValues());
    EXPECT_EQ(s.wasserinhalt, c.water);
    EXPECT_EQ(s.twwLeistung, -1.0);
    EXPECT_EQ(s.kvSekundaer, c.kv);
    EXPECT_EQ(s.druckverlustStation, c.loss);
    EXPECT_EQ(s.eigeneTemperaturen.supply, c.supply);
  }
  // A balancing valve takes the kv as its setting's.
  HzFlatstation s(L"S");
  auto d = WostData(3);
  d->strvSettings.Add({L"1", 0.5});
  s.setStationsDaten(std::move(d));
  s.readParameterValues();
  EXPECT_EQ(s.kvEinstellung, 1.8);
  EXPECT_EQ(s.kvSekundaer, -1.0);
  CadInterface::Set(before);
}

// A station of four connections whose secondary supply leads on to a floor-heating manifold
// outlet: that section is its low-temperature supply and the mixing pump's section; a flow path
// through it to the outlet lies in the station's circuit, one whose supply part passes another
// station after it does not.
TEST(HeatFlatstation, LowTemperatureCircuitBehindTheStation) {
  WostConfigScope config;
  WostJoined j;
  j.s.beimischMarke = 1;
  HzStrangausgang manifold(L"M");
  manifold.setSubType(HZ_AUSGANG_FBH_VERTEILER);
  HzFlatstation other(L"O");
  HzBauteilFrame pipe(L"P", HZ_ROHR);
  vxNetTeilstrecke behind, otherStation, behindOther;
  behind.addBauteil(&pipe);
  behind.addBauteil(&manifold);
  otherStation.addBauteil(&other);
  behindOther.addBauteil(&pipe);
  behindOther.addBauteil(&manifold);
  j.section(2)->getRelatedSections().Add(&behind);
  EXPECT_TRUE(j.s.assignSections());
  EXPECT_EQ(j.s.getPumpSection(), j.section(2));
  EXPECT_TRUE(j.s.actsAsPumpFor(j.section(2)));
  HzBypass node;
  node.supplyEnd = node.returnEnd = &j.s;
  j.s.setSchaltungsKnoten(&node);
  vxNetFliessweg inCircuit, pastOther;
  for (vxNetTeilstrecke* s : {j.section(0), j.section(2), &behind}) inCircuit.addTeilstrecke(s);
  inCircuit.getEndBauteile().Add(&manifold);
  for (vxNetTeilstrecke* s : {j.section(0), j.section(2), &otherStation, &behindOther}) pastOther.addTeilstrecke(s);
  pastOther.getEndBauteile().Add(&manifold);
  EXPECT_TRUE(j.s.hasSchaltung(&inCircuit));
  EXPECT_FALSE(j.s.hasSchaltung(&pastOther));
  // Without a consumer behind it the station has no low-temperature circuit: its pump serves any
  // secondary supply section and every path counts by the pump alone.
  manifold.setSubType(HZ_AUSGANG_TEILNETZENDE);
  j.s.resetCalculation();
  EXPECT_TRUE(j.s.assignSections());
  EXPECT_TRUE(j.s.hasSchaltung(&pastOther));
}

// As a valve of its circuit, worked by hand at 1 m³/h of water of 1000 kg/m³ on the primary return:
// 156250 Pa to throttle is kv 1 × sqrt(100000 / 156250) = 0.8 m³/h, 10000 Pa is kv 3.162. The
// balancing valve's table (0.2, 0.5, 0.9): 0.9 is the smallest reaching 0.8 and is chosen; nothing
// reaches 3.162, nor outside the balancing (wanted kv 1e10): the most open setting 0.9, not the
// most closed 0.2. Listed with falling kv (0.9, 0.5, 0.2, 0.5) 0.8 takes 0.9, 0.3 the later 0.5,
// 0.1 the 0.2. A controller range takes the exact kv while the balancing hands out pressures, else
// none.
TEST(HeatFlatstation, SettingChosenForThePressureToThrottle) {
  struct Case {
    const char* what;
    bool valve, balancing;
    double pressure, kv;
    int32_t index;
    double setting;
  } cases[] = {
      {"last entry reaches", true, true, 156250.0, 0.8, 2, 0.9},
      {"no entry reaches", true, true, 10000.0, 3.16228, 2, 0.9},
      {"outside the balancing", true, false, 156250.0, 0.8, 2, 0.9},
      {"controller range, balancing", false, true, 156250.0, 0.8, -1, 0.8},
      {"controller range, outside", false, false, 156250.0, 0.8, -1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WostConfigScope config;
    config.config.balancingInProgress = c.balancing ? 1 : 0;
    WostJoined j;
    auto d = WostData(3);
    if (c.valve) {
      for (double kv : {0.2, 0.5, 0.9}) d->strvSettings.Add({L"S", kv});
    } else {
      d->hzDpSekMin = 4000.0;
      d->hzDpSekMax = 9000.0;
    }
    j.s.setStationsDaten(std::move(d));
    ASSERT_EQ(j.s.getArmaturTeilstrecke(), j.section(1));
    CHzDruckverlustDaten& r = j.s.getDruckverlustDaten(j.section(1));
    r.density = 1000.0f;
    r.velocity = 1.0f;
    r.crossSection = 1.0f / 3600.0f;
    j.s.setDesignPressureDifference(c.pressure);
    EXPECT_NEAR(j.s.kvZusatz, c.kv, 1e-4);
    EXPECT_NEAR(r.kv, c.kv, 1e-4);
    EXPECT_TRUE(j.s.checkArrangement());
    EXPECT_EQ(j.s.einstellungIndex, c.index);
    EXPECT_NEAR(j.s.kvEinstellung, c.setting, 1e-4);
  }
  WOHNUNGSSTATION_DATEN falling;
  for (double kv : {0.9, 0.5, 0.2, 0.5}) falling.strvSettings.Add({L"S", kv});
  for (auto [wanted, index] : {std::pair{0.8, 0}, {0.3, 3}, {0.1, 2}, {1e10, 0}})
    EXPECT_EQ(ChooseBalancingValveSetting(falling, wanted), index) << wanted;
}

// The valve list's texts of a station: a controller (fixed range 5000 Pa) with its kv and set value
// and its line; a balancing valve with its name, chosen setting and line; a station with neither
// gives none.
TEST(HeatFlatstation, ValveListTexts) {
  WostConfigScope config;
  HzFlatstation controller{CString()};
  auto d = WostData(3);
  d->hzDpSekMin = d->hzDpSekMax = 5000.0;
  d->name = L"WS 1";
  controller.setStationsDaten(std::move(d));
  controller.setNumber(7);
  controller.zusatzDruckverlust = 1200.0;
  controller.kvEinstellung = 0.8;
  CString text;
  ASSERT_TRUE(controller.getArmaturDescription(text));
  EXPECT_EQ(text.ToUtf8(), "Differenzdruckregler enthalten in:\nWS 1\nkv(Zus): 0.800 m³/h\ndp(Soll): 5000 Pa");
  ASSERT_TRUE(controller.getResultLine(text));
  EXPECT_EQ(text.ToUtf8(), "     7       5000 Pa        0 Pa       1200 Pa      0.800   5000 Pa");

  HzFlatstation valve{CString()};
  d = WostData(3);
  d->name = L"WS 2";
  d->strvName = L"STV 15";
  for (const wchar_t* name : {L"1", L"2", L"3"}) d->strvSettings.Add({name, 0.5});
  valve.setStationsDaten(std::move(d));
  valve.setNumber(12);
  valve.zusatzDruckverlust = 1500.0;
  valve.kvZusatz = 0.45;
  valve.kvEinstellung = 0.5;
  ASSERT_TRUE(valve.getSettingText(text));
  EXPECT_EQ(text, L"?");  // no setting chosen yet
  valve.einstellungIndex = 2;
  ASSERT_TRUE(valve.getArmaturDescription(text));
  EXPECT_EQ(text.ToUtf8(), "Strangregulierventil enthalten in:\nWS 2");
  ASSERT_TRUE(valve.getResultLine(text));
  EXPECT_EQ(text.ToUtf8(), "    12    1500 Pa   0.450 m³/h   0.500 m³/h  3                   STV 15 (WS 2)" +
                               std::string(80 - 13, ' '));

  HzFlatstation plain{CString()};
  EXPECT_FALSE(plain.getArmaturDescription(text));
  EXPECT_FALSE(plain.getSettingText(text));
  EXPECT_FALSE(plain.getResultLine(text));
}

// The station's checks after a calculation, as a table: supply 70 °C against the 60 °C it needs
// (warning), against 75 °C (error), equal (nothing); no hot water (error); priority mode with
// station heating 300 kg/h and hot water 305 kg/h (305 < 309: error) or 310 kg/h (nothing); a
// controller set to 12000 Pa over 5000 Pa lost behind it (140 % above the 20 % allowed: warning),
// 5900 Pa over 5000 Pa (not 1000 Pa above: nothing), 4000 Pa under 5120 Pa (error, with the hint
// rounded to 5000 Pa for an adjustable controller); in cooling only the misuse.
TEST(HeatFlatstation, ChecksAfterTheCalculation) {
  struct Case {
    const char* what;
    double needC, hotWater, heating;
    int parallel;
    double lo, hi, asked, behind;
    int cooling;
    std::vector<std::string> titles;
    const char* hint;
  } cases[] = {
      {"supply above the need",
       -1,
       305,
       0,
       1,
       -1,
       -1,
       0,
       0,
       0,
       {"Überschreitung benötigter Vorlauftemperatur/1"},
       nullptr},
      {"supply below the need",
       75,
       305,
       0,
       1,
       -1,
       -1,
       0,
       0,
       0,
       {"Unterschreitung benötigter Vorlauftemperatur/0"},
       nullptr},
      {"supply as needed", 70, 305, 0, 1, -1, -1, 0, 0, 0, {}, nullptr},
      {"no hot water", 70, 0, 0, 1, -1, -1, 0, 0, 0, {"Fehlende Angaben/0"}, nullptr},
      {"priority, hot water below 1.03 × heating",
       70,
       305,
       300,
       0,
       -1,
       -1,
       0,
       0,
       0,
       {"Fehlerhafte Auslegung/0"},
       nullptr},
      {"priority, hot water enough", 70, 310, 300, 0, -1, -1, 0, 0, 0, {}, nullptr},
      {"controller far above",
       70,
       305,
       0,
       1,
       12000,
       12000,
       0,
       5000,
       0,
       {"Überschreitung Soll-Differenzdruck/1"},
       nullptr},
      {"controller a little above", 70, 305, 0, 1, 5900, 5900, 0, 5000, 0, {}, nullptr},
      {"controller below",
       70,
       305,
       0,
       1,
       4000,
       9000,
       4000,
       5120,
       0,
       {"Überschreitung Soll-Differenzdruck/0"},
       "Stellen Sie den Differenzdruckregeler mindestens auf 5000 Pa ein."},
      {"cooling", 70, 305, 0, 1, -1, -1, 0, 0, 1, {"Fehlerhafter Bauteileinsatz/0"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WostConfigScope config;
    config.config.dhwSimultaneity.parallel = c.parallel;
    WostNetScope net;
    WostKindScope kind(c.cooling);
    WostJoined j;
    j.s.twwVorlauftemperatur = c.needC;
    if (c.lo > 0.0) {
      auto d = WostData(3);
      d->hzDpSekMin = c.lo;
      d->hzDpSekMax = c.hi;
      j.s.setStationsDaten(std::move(d));
      j.s.sollDifferenzdruck = c.asked;
      j.s.setDiffPressureValue(c.behind);
    }
    HzFlux& f = j.section(0)->getFlux();
    f.designSupplyTemperature = 343.15;
    j.s.primaerTemperaturen = {343.15, 313.15};
    for (const auto& [partKind, kgh] : {std::pair{1, c.hotWater}, std::pair{2, c.heating}}) {
      if (!(kgh > 0.0)) continue;
      HzFlux::HzPartialFlux part;
      part.kind = partKind;
      part.consumerCount = 1;
      part.massFlowGlz = part.massFlow100 = part.maxMassFlow = kgh / 3600.0;
      f.addPartialFlux(part);
    }
    j.s.selectArmatur();
    std::vector<std::string> titles;
    const vxReportUtil& reports = *GetHzNetwork()->getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
      titles.push_back(reports.GetAt(i)->title.ToUtf8() + "/" + std::to_string(reports.GetAt(i)->kind));
      EXPECT_EQ(reports.GetAt(i)->component, &j.s);
    }
    EXPECT_EQ(titles, c.titles);
    if (c.hint) {
      ASSERT_FALSE(titles.empty());
      EXPECT_NE(reports.GetAt(0)->text.Find(CString(CStringA(c.hint))), -1) << reports.GetAt(0)->text.ToUtf8();
    }
  }
}

// A controller with curves, set to 10000 Pa (fixed range): settings 50, 100 and 150 mbar ("1",
// "2", "3 Stufe"); the least not below 100 mbar is "2 Stufe" at 100 mbar. Its kv curve, kv 1.0
// at -20 mbar and 0.2 at +20 mbar deviation, shifted by 100 mbar and read at 100 mbar:
// 1.0 + (0.2 - 1.0) · 20 / 40 = 0.6 m³/h. To throttle 15625 Pa at 1 m³/h is kv 1 · sqrt(1e5 /
// 15625) = 2.53 (outside 0.2 … 1.0: the setting's 0.6 stays on the station's record); 1e6 Pa is
// kv 1 · sqrt(0.1) = 0.316 (inside: taken).
TEST(HeatFlatstation, ControllerCurvesGiveSettingAndKv) {
  struct Case {
    const char* what;
    double pressure, kvZusatz, recordKv;
  } cases[] = {
      {"outside the kv curve", 15625.0, 2.5298, 0.6},
      {"inside the kv curve", 1e6, 0.31623, 0.31623},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WostConfigScope config;
    WostJoined j;
    auto d = WostData(3);
    d->hzDpSekMin = d->hzDpSekMax = 10000.0;
    for (const wchar_t* line : {L"DPSET:50:1:1:0:Stufe", L"DPSET:100:2:2:0:Stufe", L"DPSET:150:3:3:0:Stufe"})
      d->dpSettings.AddTail(line);
    for (const wchar_t* line : {L"KVSET:1.0:0:-20", L"KVSET:0.2:0:20"}) d->kvSettings.AddTail(line);
    j.s.setStationsDaten(std::move(d));
    ASSERT_TRUE(j.s.hasControllerCurves());
    EXPECT_TRUE(j.s.checkArrangement());
    EXPECT_NEAR(j.s.kvEinstellung, 0.6, 1e-6);
    CString text;
    ASSERT_TRUE(j.s.getSettingText(text));
    EXPECT_EQ(text, CString(L"2 Stufe"));
    EXPECT_TRUE(j.s.IsInKvCurveRange(0.2));
    EXPECT_TRUE(j.s.IsInKvCurveRange(1.0004));
    EXPECT_FALSE(j.s.IsInKvCurveRange(1.002));
    EXPECT_FALSE(j.s.IsInKvCurveRange(0.0));
    ASSERT_EQ(j.s.getArmaturTeilstrecke(), j.section(1));
    CHzDruckverlustDaten& r = j.s.getDruckverlustDaten(j.section(1));
    r.density = 1000.0f;
    r.velocity = 1.0f;
    r.crossSection = 1.0f / 3600.0f;
    j.s.setDesignPressureDifference(c.pressure);
    EXPECT_NEAR(j.s.kvZusatz, c.kvZusatz, 1e-4);
    EXPECT_NEAR(j.s.getOwnDruckverlustDaten().kv, c.recordKv, 1e-4);
  }
}

// Faulty controller curve lines are each a warning of the station: one missing P deviation (line
// 2, taken as 0), two missing (the kv curve unread), a step width at a textual setting, a step
// towards a textual setting; sound lines give none.
TEST(HeatFlatstation, FaultyCurveLinesAreWarned) {
  struct Case {
    const char* what;
    std::vector<const wchar_t*> dp, kv;
    const char* text;  // part of the one warning; null for none
  } cases[] = {
      {"sound", {L"DPSET:50:1:1:1", L"DPSET:100:3:3:0"}, {L"KVSET:1.0:0:-20", L"KVSET:0.2:0:20"}, nullptr},
      {"one deviation missing",
       {L"DPSET:50:1:1:0", L"DPSET:100:2:2:0"},
       {L"KVSET:1.0:0:-20", L"KVSET:0.5:0", L"KVSET:0.2:0:20"},
       "Siehe Satzart 710.03 mit Index 2."},
      {"two deviations missing",
       {L"DPSET:50:1:1:0", L"DPSET:100:2:2:0"},
       {L"KVSET:1.0:0", L"KVSET:0.5:0", L"KVSET:0.2:0:20"},
       "Es fehlen mehrere P-Abweichungs-Werte."},
      {"step at a textual setting",
       {L"DPSET:50:A:A:0.5", L"DPSET:100:2:2:0"},
       {L"KVSET:1.0:0:-20", L"KVSET:0.2:0:20"},
       "bei der Einstellung 'A' hinterlegt"},
      {"step towards a textual setting",
       {L"DPSET:50:1:1:0.5", L"DPSET:100:B:B:0"},
       {L"KVSET:1.0:0:-20", L"KVSET:0.2:0:20"},
       "Bei der Einstellung 1.00 ist eine Interpolationsschrittanzahl\nvon 0.50 angegeben. Der Folgewert ist jedoch "
       "nicht numerisch auswertbar (alphanumerischer Wert: 'B')."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WostConfigScope config;
    WostNetScope net;
    WostJoined j;
    auto d = WostData(3);
    d->hzDpSekMin = d->hzDpSekMax = 10000.0;
    for (const wchar_t* line : c.dp) d->dpSettings.AddTail(line);
    for (const wchar_t* line : c.kv) d->kvSettings.AddTail(line);
    j.s.setStationsDaten(std::move(d));
    j.s.selectArmatur();
    std::vector<CString> warned;
    const vxReportUtil& reports = *GetHzNetwork()->getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i)
      if (reports.GetAt(i)->title == L"Fehlerhafte Kennlinie") {
        EXPECT_EQ(reports.GetAt(i)->kind, 1);
        EXPECT_EQ(reports.GetAt(i)->component, &j.s);
        warned.push_back(reports.GetAt(i)->text);
      }
    if (!c.text) {
      EXPECT_TRUE(warned.empty());
      continue;
    }
    ASSERT_EQ(warned.size(), 1u);
    warned[0].Remove(L'\r');
    EXPECT_NE(warned[0].Find(CString(CStringA(c.text))), -1) << warned[0].ToUtf8();
  }
}

extern "C" int HzStationListingForBatch(const wchar_t* folder);

// "Stationen_Heizung.txt" read by Python as UTF-16: a controller station with curves at 10000 Pa
// ("2 Stufe", kv 0.6 as worked above) and a missing P deviation (its warning listed); a balancing
// valve station (0.2, 0.5, 0.9, nothing throttled: the most open 0.9) with its own mixing pump of
// 2.5 m head; both with the default hot-water load (50 − 10) × 15 × 60 × 1.163 = 41,868 W,
// drawing 41,868 / (4180 × 30) × 3600 = 1202 kg/h between 60 and 30 °C.
TEST(HeatFlatstation, StationListingReadBack) {
  WostConfigScope config;
  WostNetScope net;
  auto* controller = new HzFlatstation(L"C1");
  auto d = WostData(3);
  d->hzDpSekMin = d->hzDpSekMax = 10000.0;
  for (const wchar_t* line : {L"DPSET:50:1:1:0:Stufe", L"DPSET:100:2:2:0:Stufe", L"DPSET:150:3:3:0:Stufe"})
    d->dpSettings.AddTail(line);
  for (const wchar_t* line : {L"KVSET:1.0:0:-20", L"KVSET:0.6:0", L"KVSET:0.2:0:20"}) d->kvSettings.AddTail(line);
  controller->setStationsDaten(std::move(d));
  controller->primaerDifferenzdruck = 14000.0;
  auto* valve = new HzFlatstation(L"C2");
  d = WostData(3);
  for (double kv : {0.2, 0.5, 0.9}) d->strvSettings.Add({L"S", kv});
  valve->setStationsDaten(std::move(d));
  valve->beimischMarke = 1;  // its own mixing pump, designed to 2.5 m
  valve->pumpeFoerderhoehe = 2.5;
  for (HzFlatstation* s : {controller, valve}) {
    ModuleComponentPool()->addBauteil(s);
    EXPECT_TRUE(s->checkArrangement());
  }
  controller->selectArmatur();
  const std::string folder = ::testing::TempDir() + "station_listing_" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  ASSERT_EQ(HzStationListingForBatch(CString(folder.c_str()).GetString()), 1);
  const std::string script =
      "import re, sys\n"
      "t = open(sys.argv[1], encoding='utf-16').read()\n"
      "m = re.search(r'Wohnungsstation C1 [^:]*: einfach, TWW 41868 W, m\\(prim\\) ([0-9.]+) kg/h, dp\\(prim\\) 14000 "
      "Pa, dp\\(Soll\\) 10000 Pa, Einstellung 2 Stufe, kv\\(Einst\\) ([0-9.]+) m\\u00b3/h, Mischpumpe -', t)\n"
      "assert m and abs(float(m.group(1)) - 1202) < 12 and abs(float(m.group(2)) - 0.6) < 1e-3, t\n"
      "assert 'Warnung: Fehlerhafte Kennlinie: Es ist kein P-Abweichungs-Wert hinterlegt.' in t, t\n"
      "m = re.search(r'Wohnungsstation C2 [^:]*: einfach, TWW 41868 W, m\\(prim\\) [0-9.]+ kg/h, dp\\(prim\\) 0 Pa, "
      "dp\\(Soll\\) 0 Pa, Einstellung S, kv\\(Einst\\) 0.900 m\\u00b3/h, Mischpumpe eigene, H 2.50 m', t)\n"
      "assert m, t\n";
  const std::string command =
      "/usr/bin/python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\" " + folder + "/Stationen_Heizung.txt";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::filesystem::remove_all(folder);
}
