// The controller and balancing side of the sub-network outlet and the fresh-water station: the
// setting and kv curves of a station data set, the set value, the setting chosen, the station's
// loss record, its checks and valve-list texts, its labels and bill, against values worked out
// by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <corebase/vxAttribute.h>
#include <netcommon/StListe.h>
#include <netframework/LabelInfo.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxReportUtil.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "HzWater.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzStationCurves.h"
#include "netmodel/HzStrangausgang.h"
#include "netmodel/HzStrangeingang.h"
#include "netmodel/vxNetTeilstrecke.h"

using vxVDIArmaturen::CKurve;
using vxVDIArmaturen::curveNode;

namespace {

class ConfigScope {
 public:
  ConfigScope() : m_before(GetHzKonfiguration()) { SetHzKonfiguration(&config); }
  ~ConfigScope() { SetHzKonfiguration(m_before); }
  CHzKonfiguration config;

 private:
  CHzKonfiguration* m_before;
};

class KindScope {
 public:
  explicit KindScope(int kind) : m_before(GetHzNetKind()) { SetHzNetKind(kind); }
  ~KindScope() { SetHzNetKind(m_before); }

 private:
  int m_before;
};

class NetScope {
 public:
  NetScope() {
    RenewModuleComponentPool();
    SetHzNetwork(std::make_unique<CHzRodevuze>());
  }
  ~NetScope() {
    SetHzNetwork(nullptr);
    RenewModuleComponentPool();
  }
  static std::vector<std::string> titles() {
    std::vector<std::string> out;
    const vxReportUtil& reports = *GetHzNetwork()->getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i)
      out.push_back(reports.GetAt(i)->title.ToUtf8() + "/" + std::to_string(reports.GetAt(i)->kind));
    return out;
  }
};

class WaterScope {
 public:
  WaterScope() { EXPECT_TRUE(LoadHzWater()); }
  ~WaterScope() { CHzMediumManager::instance().clear(); }
};

CStringList Lines(std::initializer_list<const wchar_t*> lines) {
  CStringList list;
  for (const wchar_t* l : lines) list.AddTail(l);
  return list;
}

// Settings 1 to 5 (step 1 from 1 to 5) at 50 ... 150 mbar, "A" a text setting with a step, "0"
// a setting given by its label only; kv 0.5, 1.5, 2.5 m³/h at P deviations -20, 10, 40 mbar.
std::unique_ptr<WOHNUNGSSTATION_DATEN> ControllerData(double lo, double hi) {
  auto d = std::make_unique<WOHNUNGSSTATION_DATEN>();
  d->version = 3;
  d->name = L"FWS 1";
  d->hzDpSekMin = lo;
  d->hzDpSekMax = hi;
  for (const wchar_t* l : {L"0:50:1:1:1:Umdr", L"1:150:5:5:0:Umdr", L"2:200:A::1:Umdr", L"3:20:0:::Umdr"})
    d->dpSettings.AddTail(l);
  for (const wchar_t* l : {L"0:0.5:0:-20", L"1:1.5:0:10", L"2:2.5:0:40"}) d->kvSettings.AddTail(l);
  return d;
}

std::vector<std::pair<float, float>> Points(const CKurve& c) {
  std::vector<std::pair<float, float>> out;
  for (int i = 0; i < c.getSize(); ++i) out.emplace_back(c.getAt(i).x, c.getAt(i).y);
  return out;
}

}  // namespace

// Settings 1 and 5 with step 1 give 2, 3, 4 on the line 50 → 150 mbar (75, 100, 125); "0" takes
// its label as value; "A" has no value and is never interpolated from. Sorted by pressure,
// descending. 9000 Pa needs the least setting of at least 90 mbar: 3 (100 mbar); 5000 Pa setting 1;
// 2000 Pa the "0" setting (no text); 25000 Pa none.
TEST(OutletStationCurves, SettingCurveExpandedSortedAndRead) {
  CKurve curves[2];
  const auto data = ControllerData(9000.0, 9000.0);
  BuildStationSettingCurves(data.get(), curves);
  const std::vector<std::pair<float, float>> expected = {
      {vxVDIArmaturen::kKurveOhneWert, 200.0f}, {5, 150}, {4, 125}, {3, 100}, {2, 75}, {1, 50}, {0, 20}};
  EXPECT_EQ(Points(curves[0]), expected);
  EXPECT_EQ(curves[0].getUnitX(), CString(L"Umdr"));
  EXPECT_EQ(curves[0].getUnitX2(), CString(L"mbar"));
  EXPECT_EQ(GetDpSettingTextForPressure(curves[0], 9000.0), CString(L"3 Umdr"));
  EXPECT_EQ(GetDpSettingTextForPressure(curves[0], 5000.0), CString(L"1 Umdr"));
  EXPECT_EQ(GetDpSettingTextForPressure(curves[0], 2000.0), CString());
  EXPECT_EQ(GetDpSettingTextForPressure(curves[0], 25000.0), CString());
  EXPECT_EQ(FindDpSettingForPressure(curves[0], 25000.0), -1);
  // kv curve sorted by kv, descending; at setting 3 (100 mbar) the characteristic runs 80, 110,
  // 140 mbar for kv 0.5, 1.5, 2.5: at 90 mbar kv = 0.5 + 1.0 × 10 / 30 = 0.8333 m³/h; held at the
  // ends beyond.
  const std::vector<std::pair<float, float>> kv = {{2.5f, 40.0f}, {1.5f, 10.0f}, {0.5f, -20.0f}};
  EXPECT_EQ(Points(curves[1]), kv);
  EXPECT_NEAR(GetControllerSettingKv(curves[0], curves[1], 9000.0), 0.8333, 1e-4);
  EXPECT_NEAR(ReadCurveAt(BuildShiftedKvCurve(curves[1], 100.0), 500.0), 2.5, 1e-9);
  EXPECT_NEAR(ReadCurveAt(BuildShiftedKvCurve(curves[1], 100.0), 0.0), 0.5, 1e-9);
  EXPECT_EQ(GetControllerSettingKv(curves[0], curves[1], 25000.0), 0.0);
}

// Faulty kv lines: none, one point, one or two without P deviation, empty and short lines.
TEST(OutletStationCurves, PDeviationLinesOfBadInput) {
  struct Case {
    const char* what;
    std::vector<const wchar_t*> lines;
    bool read;
    std::vector<std::pair<float, float>> points;
  } cases[] = {
      {"no lines", {}, false, {}},
      {"one point", {L"0:1:0:5"}, false, {{1, 5}}},
      {"one without P deviation", {L"0:1:0:", L"1:2:0:9"}, true, {{1, 0}, {2, 9}}},
      {"two without P deviation", {L"0:1:0:", L"1:2:0", L"2:3:0:9"}, false, {{1, 0}}},
      {"empty and short lines skipped", {L"0:::", L"7", L"1:1:0:5", L"2:2:0:9"}, true, {{1, 5}, {2, 9}}},
      {"text fields as 0", {L"0:x:0:5", L"1:2:0:y"}, true, {{0, 5}, {2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CStringList list;
    for (const wchar_t* l : c.lines) list.AddTail(l);
    CKurve curve;
    EXPECT_EQ(ReadPDeviationCurve(list, curve), c.read);
    EXPECT_EQ(Points(curve), c.points);
  }
  CKurve empty, out;
  EXPECT_FALSE(ExpandSettingCurve(empty, out));
  EXPECT_FALSE(ReadDpSettingCurve(CStringList(), out));
}

// Steps: a step of 0.5 from 0 to 2 adds 0.5, 1, 1.5 (and from 2 down to 0 the same, descending);
// a step towards a text setting adds nothing; a step too fine for its range (10¹¹ points) is left
// out; the sorts keep or drop equal values.
TEST(OutletStationCurves, StepsOfTheExpansionAndTheSorts) {
  CKurve in, out;
  ASSERT_TRUE(ReadDpSettingCurve(
      Lines({L"0:0:a:0:0.5", L"1:40:b:2:0.5", L"2:0:c:0:0.5", L"3:10:x::0", L"4:10:T:1e6:0.00001", L"5:20:U:0:0"}),
      in));
  ASSERT_TRUE(ExpandSettingCurve(in, out));
  const std::vector<std::pair<float, float>> expected = {
      {0, 0},     {0.5f, 10}, {1, 20},    {1.5f, 30}, {2, 40},
      {1.5f, 30}, {1, 20},    {0.5f, 10}, {0, 0},     {vxVDIArmaturen::kKurveOhneWert, 10},
      {1e6f, 10}, {0, 20}};
  EXPECT_EQ(Points(out), expected);

  CKurve s;
  for (auto [x, y] : std::vector<std::pair<float, float>>{{1, 3}, {2, 1}, {3, 3}, {4, 2}})
    s.add(curveNode(x, CString(), y));
  s.SortbyY(true, true);
  EXPECT_EQ(Points(s), (std::vector<std::pair<float, float>>{{1, 3}, {3, 3}, {4, 2}, {2, 1}}));
  s.SortbyY(false, false);
  EXPECT_EQ(Points(s), (std::vector<std::pair<float, float>>{{2, 1}, {4, 2}, {1, 3}}));
  s.SortbyX(true);
  EXPECT_EQ(Points(s), (std::vector<std::pair<float, float>>{{4, 2}, {2, 1}, {1, 3}}));
}

// The set value (Pa) by kind: an outlet with a dynamic balancing valve gives its loss without the
// setting part (6200 − 1200); a fresh-water station without data its own or the configured
// 10,000; with data the range's end or the wanted value within it; a linked end and an outlet
// without controller give 0.
TEST(OutletStation, SetValueByKind) {
  ConfigScope config;
  struct Case {
    const char* what;
    int32_t subtype;
    int dynamic;
    double lo, hi, wanted;
    bool linked;
    double set;
  } cases[] = {
      {"dynamic balancing valve", HZ_AUSGANG_UEBERTRAGER, 1, -1, -1, -1, false, 5000.0},
      {"linked end", HZ_AUSGANG_TEILNETZENDE, 1, -1, -1, -1, true, 0.0},
      {"no controller", HZ_AUSGANG_UEBERTRAGER, 0, -1, -1, -1, false, 0.0},
      {"station, configured", HZ_AUSGANG_FRISCHWASSERSTATION, 0, -1, -1, -1, false, 10000.0},
      {"station, own", HZ_AUSGANG_FRISCHWASSERSTATION, 0, -1, -1, 15000, false, 15000.0},
      {"fixed range", HZ_AUSGANG_FRISCHWASSERSTATION, 0, 2000, 2000, 8000, false, 2000.0},
      {"below the range", HZ_AUSGANG_FRISCHWASSERSTATION, 0, 1000, 5000, 500, false, 1000.0},
      {"within the range", HZ_AUSGANG_FRISCHWASSERSTATION, 0, 1000, 5000, 3000, false, 3000.0},
      {"above the range", HZ_AUSGANG_FRISCHWASSERSTATION, 0, 1000, 5000, 9000, false, 5000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HzStrangausgang o{CString()};
    HzStrangausgang other{CString()};
    o.setSubType(c.subtype);
    o.dynamischesRegulierventil = c.dynamic;
    o.fwsSollDifferenzdruck = c.wanted;
    if (c.lo > 0.0) {
      auto d = std::make_unique<WOHNUNGSSTATION_DATEN>();
      d->hzDpSekMin = c.lo;
      d->hzDpSekMax = c.hi;
      o.setStationsDaten(std::move(d));
    }
    if (c.linked) {
      o.istAngebunden = 1;
      o.angebundenerEingang = &other;
    }
    o.getOwnDruckverlustDaten().fixedLoss = 5000.0f;
    o.getOwnDruckverlustDaten().settingLoss = 1200.0f;
    EXPECT_DOUBLE_EQ(o.getDiffPressureLoss(), c.set);
    o.setDiffPressureValue(3000.0);
    o.setDiffPressureValue(4000.0);
    EXPECT_DOUBLE_EQ(o.getDiffPressureSetpoint(true), c.set > 0.0 ? 3000.0 : 0.0);
    EXPECT_DOUBLE_EQ(o.getDiffPressureSetpoint(false), c.set > 0.0 ? 4000.0 : 0.0);
    o.angebundenerEingang = nullptr;
  }
}

// The setting chosen at 1 m³/h and 1000 kg/m³: the balancing-valve table 0.2, 0.5, 0.9 takes its
// most open entry outside the balancing (nothing to throttle) and the least entry reaching kv 0.8
// inside; a dynamic valve
// behind 6000 + 2000 Pa with 6000 Pa set throttles 2000 Pa: kv = 1 × √(100000 / 2000) = 7.071;
// the station's controller set to 9000 Pa reads kv 0.8333 at setting 3 (as the curves above).
TEST(OutletStation, SettingChosen) {
  struct Case {
    const char* what;
    int kind;  // 0 valve table, 1 dynamic valve, 2 controller curves
    bool balancing;
    int32_t index;
    double kv;
  } cases[] = {
      {"valve table, outside the balancing", 0, false, 2, 0.9},
      {"valve table, balancing", 0, true, 2, 0.9},
      {"dynamic valve", 1, false, -1, 7.0711},
      {"controller curves", 2, false, -1, 0.8333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigScope config;
    config.config.balancingInProgress = c.balancing ? 1 : 0;
    HzStrangausgang o{CString()};
    o.setSubType(c.kind == 1 ? HZ_AUSGANG_UEBERTRAGER : HZ_AUSGANG_FRISCHWASSERSTATION);
    CHzDruckverlustDaten& r = o.getOwnDruckverlustDaten();
    r.density = 1000.0f;
    r.velocity = 1.0f;
    r.crossSection = 1.0f / 3600.0f;
    if (c.kind == 0) {
      auto d = std::make_unique<WOHNUNGSSTATION_DATEN>();
      for (double kv : {0.2, 0.5, 0.9}) d->strvSettings.Add({L"S", kv});
      o.setStationsDaten(std::move(d));
      o.kvZusatz = 0.8;
    } else if (c.kind == 1) {
      o.dynamischesRegulierventil = 1;
      r.fixedLoss = 6000.0f;
      r.settingLoss = 2000.0f;
    } else {
      o.setStationsDaten(ControllerData(9000.0, 9000.0));
      EXPECT_EQ(o.getDisplayName(), CString(L"FWS 1"));
    }
    const double set = o.getDiffPressureLoss();
    EXPECT_TRUE(o.checkArrangement());
    EXPECT_EQ(o.einstellungIndex, c.index);
    EXPECT_NEAR(o.kvEinstellung, c.kv, 1e-4);
    if (c.kind == 1) {
      EXPECT_DOUBLE_EQ(o.benoetigterDifferenzdruck[0], set);
    }
  }
  HzStrangausgang plain{CString()};
  plain.setSubType(HZ_AUSGANG_UEBERTRAGER);
  EXPECT_FALSE(plain.checkArrangement());
}

// A station with a controller range of 10,000 Pa and kv 2 at 1202 kg/h (41,868 W at 60/30 °C) and
// 1000 kg/m³: V = 1.202 m³/h, loss (1.202 / 2)² × 1000 × 100 = 36,120 Pa, recorded as the
// required pressure and taken (above the set value) as fixed loss. Throttling 44,444 Pa at the
// record's 1 m³/h takes kv 1 × √(10⁵ / 44,444) = 1.5, the setting part of the record; the
// controller then loses (1.202 / 1.5)² × 10⁵ = 64,213 Pa at the station's flow.
TEST(OutletStation, FreshWaterStationLossRecord) {
  WaterScope water;
  ConfigScope config;
  NetScope net;
  vxNetTeilstrecke section;
  section.getFlux().designSupplyTemperature = 343.15;
  section.getFlux().designReturnTemperature = 323.15;
  HzStrangausgang o{CString()};
  o.setSubType(HZ_AUSGANG_FRISCHWASSERSTATION);
  o.setTeilstrecke(&section);
  o.setStationsDaten(ControllerData(10000.0, 10000.0));
  o.fwsKvWert = 2.0;
  CHzDruckverlustDaten& r = o.getOwnDruckverlustDaten();
  r.density = 1000.0f;
  r.velocity = 1.0f;
  r.crossSection = 1.0f / 3600.0f;
  o.prepareCalculation(&section);
  EXPECT_NEAR(r.fixedLoss, 36120.0, 36120.0 * 0.01);
  EXPECT_NEAR(o.benoetigterDifferenzdruck[0], 36120.0, 36120.0 * 0.01);
  config.config.balancingInProgress = 1;
  o.setDesignPressureDifference(44444.0);
  EXPECT_NEAR(o.kvZusatz, 1.5, 1e-3);
  o.prepareCalculation(&section);
  EXPECT_NEAR(r.kv, 1.5, 1e-3);
  EXPECT_NEAR(r.settingLoss, 44444.0, 50.0);
  // The controller's part from the throttle kv: (1.202 / 1.5)² × 10⁵ = 64,213 Pa, above the
  // station's loss.
  EXPECT_NEAR(r.fixedLoss, 64213.0, 64213.0 * 0.01);
}

// Checks: a station in cooling is misused; its supply 70 °C against 60 °C needed is a warning,
// against 75 °C an error; a set value of 4000 Pa under 5120 Pa required is an error (with the
// hint of 5000 Pa for an adjustable range), 5000 Pa over 4000 Pa none (40 < 50), 6000 Pa over
// 4500 Pa none (more than 1000 Pa above); the text is the user's own.
TEST(OutletStation, Checks) {
  struct Case {
    const char* what;
    int cooling;
    double need;
    double lo, hi, wanted, required;
    std::vector<std::string> titles;
    const char* hint;
  } cases[] = {
      {"cooling", 1, 70, -1, -1, -1, 0, {"Fehlerhafte Nutzung/0"}, nullptr},
      {"supply above the need", 0, 60, -1, -1, -1, 0, {"\u00dcberschreitung Vorlauftemperatur/1"}, nullptr},
      {"supply below the need", 0, 75, -1, -1, -1, 0, {"Unterschreitung Vorlauftemperatur/0"}, nullptr},
      {"set value under the required",
       0,
       70,
       1000,
       4000,
       4000,
       5120,
       {"\u00dcberschreitung Soll-Differenzdruck/0"},
       "Stellen Sie den Differenzdruckregeler mindestens auf 5000 Pa ein."},
      {"set value over the required", 0, 70, 5000, 5000, -1, 4000, {}, nullptr},
      {"set value far over", 0, 70, 6000, 6000, -1, 4500, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigScope config;
    KindScope kind(c.cooling);
    NetScope net;
    vxNetTeilstrecke section;
    section.getFlux().designSupplyTemperature = 343.15;
    HzStrangausgang o{CString()};
    o.setSubType(HZ_AUSGANG_FRISCHWASSERSTATION);
    o.setTeilstrecke(&section);
    o.fwsVorlauftemperatur = c.need;
    o.fwsSollDifferenzdruck = c.wanted;
    auto d = std::make_unique<WOHNUNGSSTATION_DATEN>();
    d->hzDpSekMin = c.lo;
    d->hzDpSekMax = c.hi;
    o.setStationsDaten(std::move(d));
    o.setDiffPressureValue(c.required);
    o.selectArmatur();
    EXPECT_EQ(NetScope::titles(), c.titles);
    if (c.hint) {
      const vxReportUtil& reports = *GetHzNetwork()->getReports();
      ASSERT_GT(reports.GetSize(), 0);
      EXPECT_NE(reports.GetAt(0)->text.Find(CString(CStringA(c.hint))), -1) << reports.GetAt(0)->text.ToUtf8();
      EXPECT_NE(reports.GetAt(0)->text.Find(L"Der Sollwert (4000 Pa) ist kleiner als der Druckverlust (5120.00 Pa)"),
                -1)
          << reports.GetAt(0)->text.ToUtf8();
    }
  }
}

// The valve list: a station with controller curves set to 9000 Pa and kv 0.833; one with a
// balancing-valve table; an outlet with neither gives none.
TEST(OutletStation, ValveListTexts) {
  ConfigScope config;
  HzStrangausgang o{CString()};
  o.setSubType(HZ_AUSGANG_FRISCHWASSERSTATION);
  o.setStationsDaten(ControllerData(9000.0, 9000.0));
  o.setNumber(4);
  o.zusatzDruckverlust = 1500.0;
  ASSERT_TRUE(o.checkArrangement());
  CString text;
  ASSERT_TRUE(o.getSettingText(text));
  EXPECT_EQ(text, CString(L"9000 Pa"));
  ASSERT_TRUE(o.getArmaturDescription(text));
  EXPECT_EQ(text.ToUtf8(), "Differenzdruckregler enthalten in:\nFWS 1\nkv(Zus): 0.833 m³/h\ndp(Soll): 9000 Pa");
  ASSERT_TRUE(o.getResultLine(text));
  EXPECT_EQ(text.ToUtf8(), "     4       9000 Pa        0 Pa       1500 Pa      0.833   9000 Pa");

  HzStrangausgang v{CString()};
  v.setSubType(HZ_AUSGANG_FRISCHWASSERSTATION);
  auto d = std::make_unique<WOHNUNGSSTATION_DATEN>();
  d->name = L"FWS 2";
  for (const wchar_t* name : {L"1", L"2"}) d->strvSettings.Add({name, 0.5});
  v.setStationsDaten(std::move(d));
  v.setNumber(5);
  ASSERT_TRUE(v.checkArrangement());
  ASSERT_TRUE(v.getSettingText(text));
  EXPECT_EQ(text, CString(L"1"));
  ASSERT_TRUE(v.getArmaturDescription(text));
  EXPECT_EQ(text.ToUtf8(), "Strangregulierventil enthalten in:\nFWS 2");

  HzStrangausgang plain{CString()};
  plain.setSubType(HZ_AUSGANG_UEBERTRAGER);
  EXPECT_FALSE(plain.getArmaturDescription(text));
  EXPECT_FALSE(plain.getSettingText(text));
  EXPECT_FALSE(plain.getResultLine(text));
}

// Label keys by kind and network kind, the four tables (captions and their first keys in cooling),
// and the values: a linked end labels 0 and its link; a manifold its number, connections and
// circuits, a heat exchanger none of them; the record's 1 m³/h at 1000 kg/m³ is 1000 kg/h.
TEST(OutletStation, LabelsByKind) {
  struct KeyCase {
    int32_t subtype;
    const wchar_t* key;
    int kind;
    const char* expected;
  } keys[] = {
      {HZ_AUSGANG_TEILNETZENDE, L"", 0, "VX_HT_OUTLET"},
      {HZ_AUSGANG_TEILNETZENDE, L"1A2", 0, "VX_HT_LINKAGE"},
      {HZ_AUSGANG_TEILNETZENDE, L"1A2", 1, "VX_CO_LINKAGE"},
      {HZ_AUSGANG_FBH_VERTEILER, L"", 0, "VX_HT_MANIFOLD_FLOOR_HEATING"},
      {HZ_AUSGANG_BK_MODUL, L"", 1, "VX_CO_MANIFOLD_FLOOR_HEATING"},
      {HZ_AUSGANG_UEBERTRAGER, L"1A2", 0, "VX_HT_OUTLET"},
  };
  for (const KeyCase& c : keys) {
    KindScope kind(c.kind);
    HzStrangausgang o{CString()};
    o.setSubType(c.subtype);
    o.anbindungsKey = c.key;
    EXPECT_EQ(o.getLabelElementKey().ToUtf8(), c.expected) << c.subtype;
  }
  {
    KindScope kind(1);
    CLabelInfoArmaturList& list = HzStrangausgang::getLabelInfos();
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list.GetAt(2)->caption.ToUtf8(), "Verbraucher: Teilnetzende");
    EXPECT_GE(list.GetAt(0)->findItem(L"VX_CO_DESIGN_HEATRATE"), 0);
    EXPECT_LT(list.GetAt(0)->findItem(L"VX_HT_DESIGN_HEATRATE"), 0);
    EXPECT_GE(list.GetAt(3)->findItem(L"VX_CO_MANIFOLD_CIRCUITS"), 0);
    EXPECT_GE(list.GetAt(1)->findItem(L"VX_CO_ELEMENT_MANUFACTURER_NAME"), 0);
  }
  ConfigScope config;
  const auto value = [](HzStrangausgang& o, const wchar_t* key) {
    vxAttribute a;
    a.key = key;
    EXPECT_TRUE(o.fillLabelAttribute(a));
    return a;
  };
  HzStrangausgang end{CString()};
  end.setSubType(HZ_AUSGANG_TEILNETZENDE);
  end.setDesignHeatRate(5000.0);
  end.wasservolumen = 3.0;
  end.getOwnDruckverlustDaten().fixedLoss = 2500.0f;
  EXPECT_DOUBLE_EQ(value(end, L"VX_HT_DESIGN_HEATRATE").dblValue, 5000.0);
  EXPECT_DOUBLE_EQ(value(end, L"DP").dblValue, 2500.0);
  EXPECT_EQ(value(end, L"VX_HT_LINKAGE_NAME").text, CString());
  end.anbindungsKey = L"1A2";
  for (const wchar_t* key : {L"VX_HT_DESIGN_HEATRATE", L"MS", L"DP", L"WI"})
    EXPECT_DOUBLE_EQ(value(end, key).dblValue, 0.0) << CString(key).ToUtf8();
  EXPECT_EQ(value(end, L"VX_HT_LINKAGE_NAME").text, CString(L"Verkn\u00fcpft mit: "));

  for (int32_t subtype : {HZ_AUSGANG_FBH_VERTEILER, HZ_AUSGANG_FBH_MODUL, HZ_AUSGANG_UEBERTRAGER}) {
    SCOPED_TRACE(subtype);
    const bool manifold = subtype != HZ_AUSGANG_UEBERTRAGER;
    HzStrangausgang m{CString()};
    m.setSubType(subtype);
    m.verteilerNummer = L"V3";
    m.anzahlHeizkreise = 6;
    m.anzahlAnschluesse = 12;
    CHzDruckverlustDaten& r = m.getOwnDruckverlustDaten();
    r.density = 1000.0f;
    r.velocity = 1.0f;
    r.crossSection = 1.0f / 3600.0f;
    EXPECT_EQ(value(m, L"VE_NR").text, manifold ? CString(L"V3") : CString());
    EXPECT_EQ(value(m, L"N").intValue, manifold ? 12 : 0);
    EXPECT_EQ(value(m, L"VX_HT_MANIFOLD_CIRCUITS").intValue, manifold ? 6 : 0);
    EXPECT_NEAR(value(m, L"MS").dblValue, 1000.0, 0.5);
  }
}

// Bill: an outlet with a link key, a sub-network end and one without technical data add nothing.
TEST(OutletStation, NoOwnBillLineWithALinkKey) {
  ConfigScope config;
  StListeClass list;
  HzStrangausgang linked{CString()};
  linked.setSubType(HZ_AUSGANG_UEBERTRAGER);
  linked.anbindungsKey = L"1A2";
  EXPECT_FALSE(linked.addBillOfMaterials(list));
  HzStrangausgang end{CString()};
  end.setSubType(HZ_AUSGANG_TEILNETZENDE);
  EXPECT_FALSE(end.addBillOfMaterials(list));
  HzStrangausgang bare{CString()};
  bare.setSubType(HZ_AUSGANG_UEBERTRAGER);
  EXPECT_FALSE(bare.addBillOfMaterials(list));
  EXPECT_EQ(list.GetSize(), 0);
}

extern "C" int HzSubnetListingForBatch(const wchar_t* folder);

// "Teilnetze_Heizung.txt" read by Python as UTF-16: a heat exchanger of 5000 W at 70/50 °C in mode
// 1 takes 5000 / (4184 × 20) × 3600 = 215.1 kg/h; a fresh-water station with the defaults draws
// 41,868 / (4180 × 30) × 3600 = 1202 kg/h at the configured 10,000 Pa; a linked end lists its
// link and the 2000 W its section carries for the sub-network behind it; its inlet the link, an
// unlinked inlet its own data.
TEST(OutletStation, SubnetListingReadBack) {
  WaterScope water;
  ConfigScope config;
  NetScope net;
  vxNetTeilstrecke hot, linkedSection;
  hot.getFlux().designSupplyTemperature = 343.15;
  hot.getFlux().designReturnTemperature = 323.15;
  HzFlux::HzPartialFlux part;
  part.kind = 0;
  part.heatFlowGlz = 2000.0;
  part.massFlowGlz = 0.025;
  linkedSection.getFlux().addPartialFlux(part);
  auto* exchanger = new HzStrangausgang(L"A1");
  exchanger->setSubType(HZ_AUSGANG_UEBERTRAGER);
  exchanger->setTeilstrecke(&hot);
  exchanger->setDesignHeatRate(5000.0);
  exchanger->setValueMode(CHzAuslegungswerte::kLeistung);
  ASSERT_TRUE(exchanger->applyTemperaturModus(1));
  auto* station = new HzStrangausgang(L"A2");
  station->setSubType(HZ_AUSGANG_FRISCHWASSERSTATION);
  auto* end = new HzStrangausgang(L"A3");
  auto* start = new HzStrangeingang(L"B3");
  auto* own = new HzStrangeingang(L"B4");
  end->setSubType(HZ_AUSGANG_TEILNETZENDE);
  end->setTeilstrecke(&linkedSection);
  end->anbindungsKey = L"B3";
  end->angebundenerEingang = start;
  end->istAngebunden = 1;
  start->anbindungsKey = L"A3";
  own->anlagenName = L"Haus B";
  own->vorlauftemperatur = 328.15;
  own->ruecklauftemperatur = 318.15;
  own->wasservolumen = 12.0;
  for (vxNetBauteil* c : std::initializer_list<vxNetBauteil*>{exchanger, station, end, start, own})
    ModuleComponentPool()->addBauteil(c);
  const std::string folder = ::testing::TempDir() + "subnet_listing_" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  ASSERT_EQ(HzSubnetListingForBatch(CString(folder.c_str()).GetString()), 1);
  end->angebundenerEingang = nullptr;
  for (vxNetBauteil* c : std::initializer_list<vxNetBauteil*>{exchanger, end}) c->setTeilstrecke(nullptr);
  const std::string script =
      "import re, sys\n"
      "t = open(sys.argv[1], encoding='utf-16').read()\n"
      "m = re.search(r'Teilnetzende A1 -: W\\u00e4rme\\u00fcbertrager, Anbindung -, Phi 5000 W, m ([0-9.]+) kg/h', t)\n"
      "assert m and abs(float(m.group(1)) - 215.1) < 2.2, t\n"
      "m = re.search(r'Frischwasserstation: m\\(prim\\) ([0-9.]+) kg/h, dp\\(Soll\\) 10000 Pa', t)\n"
      "assert m and abs(float(m.group(1)) - 1202) < 12, t\n"
      "assert 'Teilnetzende A3 -: Teilnetzende, Anbindung B3 (verbunden), Phi 0 W, m 0.00 kg/h' in t, t\n"
      "assert 'Strecke Phi 2000 W, m 90.00 kg/h' in t, t\n"
      "assert 'Teilnetzstart B3 -: verkn\\u00fcpft mit A3' in t, t\n"
      "assert 'Teilnetzstart B4 -: Anlage Haus B, VL 55.0 \\u00b0C, RL 45.0 \\u00b0C, Anteil 100 %, V 12.0 l' in t, "
      "t\n";
  const std::string command =
      "/usr/bin/python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\" " + folder + "/Teilnetze_Heizung.txt";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::filesystem::remove_all(folder);
}

// The fresh-water station's pump at 0.5 kg/s of 1000 kg/m³ (0.0005 m³/s), stages of 19,999.6 and
// 30,000 Pa: 20,000 Pa is met by the first; 40,000 Pa by none: the last stage, one error with both
// heads from the density (40,000 / 9,810 = 4.077 m, 30,000 / 9,810 = 3.058 m), its 30,000 Pa the
// record's gain; reset, no stage and no head. A station with a pump has no controller of its range.
TEST(OutletStation, FreshWaterStationPump) {
  vxPumpenKennlinie flat[2];
  for (int i = 0; i < 2; ++i) {
    flat[i].addPunkt(0.0, i == 0 ? 19999.6 : 30000.0);
    flat[i].addPunkt(0.001, i == 0 ? 19999.6 : 30000.0);
  }
  vxPumpe stepped;
  stepped.setName(L"Stufen");
  stepped.getKennlinien() = {flat[0], flat[1]};
  struct Case {
    double required;
    int curve;
    double gain;
    std::vector<std::string> titles;
  } cases[] = {
      {20000.0, 0, 19999.6, {}},
      {40000.0, 1, 30000.0, {"Unterschreitung ben\u00f6tigter F\u00f6rderh\u00f6he/0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.required);
    ConfigScope config;
    NetScope net;
    vxNetTeilstrecke section;
    HzFlux::HzPartialFlux part;
    part.massFlowGlz = 0.5;
    section.getFlux().addPartialFlux(part);
    section.getDruckverlustDaten().density = 1000.0f;
    HzStrangausgang o{CString()};
    o.setSubType(HZ_AUSGANG_FRISCHWASSERSTATION);
    o.setTeilstrecke(&section);
    auto d = std::make_unique<WOHNUNGSSTATION_DATEN>();
    d->hzDpSekMin = d->hzDpSekMax = 10000.0;
    o.setStationsDaten(std::move(d));
    EXPECT_TRUE(o.hasDiffPressureControl());
    o.pumpe.assign(stepped);
    ASSERT_TRUE(o.hasPump());
    EXPECT_FALSE(o.hasDiffPressureControl());
    EXPECT_FALSE(o.hasOperatingSetting());
    o.setPumpHead(c.required);
    EXPECT_EQ(o.pumpeKennlinie, c.curve);
    EXPECT_NEAR(o.getPumpHead(), c.gain, 1e-6);
    EXPECT_EQ(NetScope::titles(), c.titles);
    if (!c.titles.empty()) {
      const CString text = GetHzNetwork()->getReports()->GetAt(0)->text;
      EXPECT_NE(text.Find(L"Sollh\u00f6he 4.077 m, Isth\u00f6he 3.058 m"), -1) << text.ToUtf8();
    }
    o.prepareCalculation(&section);
    EXPECT_NEAR(o.getOwnDruckverlustDaten().pressureGain, c.gain, 0.01);
    o.resetPumpSetting();
    EXPECT_EQ(o.pumpeKennlinie, -1);
    EXPECT_EQ(o.getPumpHead(), 0.0);
    o.setTeilstrecke(nullptr);
  }
}

// Material without a pipe system: both article sets emptied and "Fehlendes Rohrmaterial" once,
// however often it is asked.
TEST(OutletStation, MaterialWithoutPipeSystem) {
  ConfigScope config;
  NetScope net;
  HzStrangausgang o{CString()};
  o.setSubType(HZ_AUSGANG_FRISCHWASSERSTATION);
  o.setStationsDaten(std::make_unique<WOHNUNGSSTATION_DATEN>());
  o.determineMaterial();
  o.determineMaterial();
  EXPECT_TRUE(o.getArtikelSet(0).IsEmpty());
  EXPECT_TRUE(o.getArtikelSet(1).IsEmpty());
  EXPECT_EQ(NetScope::titles(), std::vector<std::string>{"Fehlendes Rohrmaterial/0"});
}
