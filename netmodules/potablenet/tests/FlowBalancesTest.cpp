// The flat balance of a flow path by kind of apparatus and the booster pumps' design flow paths and
// heads, on small hand-built paths whose pressure-loss records the test sets; expected values are
// worked by hand from the component records.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "NetworkParts.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/C1988Config.h"
#include "potablenet/FlowBalances.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"

namespace {

// Density of water at 10 °C (the settings' cold-water temperature):
// 1002.045 − 0.1029905·10 − 3.698162e-3·100 + 3.991053e-6·1000.
constexpr double kRho10 = 1000.649269853;
constexpr double kG = 9.81;  // m/s²

void Loss(vxNetBauteil* c, float app1, float app2, float zeta, float friction, float pump = 0.0f) {
  CDruckverlust& d = c->getDruckverlust();
  d.apparatusLoss1 = app1, d.apparatusLoss2 = app2, d.zetaLoss = zeta, d.frictionLoss = friction;
  d.pumpPressure = pump;
}

// A pump whose data the test gives; it records the heads handed to its selection.
// A section whose components belong to it.
vxNetTeilstrecke* OwnedSection(TestNet& net, std::initializer_list<vxNetBauteil*> components) {
  vxNetTeilstrecke* s = net.section(components);
  for (vxNetBauteil* c : components) c->setOwner(s);
  return s;
}

class TestPumpe : public TwPumpe {
 public:
  explicit TestPumpe(const CString& id) : TwPumpe(id) {}
  bool isCirculationPump() const override { return circulation; }
  bool hasUserSetpoint() const override { return fixed; }
  double getInletPressure() const override { return inlet; }
  double getFlowPressure() const override { return flowPressure; }
  double getHeightDifference() const override { return height; }
  bool hasOutletPressure() const override { return outlet > 0.0; }
  double getSetOutletPressure() const override { return outlet; }
  float getTargetOutletPressure() const override { return static_cast<float>(outlet); }
  bool checkBoosterSelection(vxNetAnlage*, double R, CString&) override {
    heads.push_back(R);
    return answer;
  }

  bool circulation = false, fixed = false, answer = false;
  double inlet = 0.0, flowPressure = 0.0, height = 0.0, outlet = 0.0;
  std::vector<double> heads;
};

class FlowBalancesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    GetModuleSettings()->coldWaterTemperature = 283.15;
  }
  void TearDown() override { ReleaseModuleData(); }

  vxNetTeilstrecke* section(std::initializer_list<vxNetBauteil*> components) { return OwnedSection(net, components); }

  TestNet net;
};

// House connection H → S1 {H, pipe, meter, filter}, S2 {reducer, pipe, meter, separator, tee},
// S3 {heater, valve, pump, tap}. Records in Pa.
struct BalancePath {
  BalancePath(TestNet& net, int32_t houseSubtype) {
    h = net.part(BT_HAUSANSCHLUSS, L"H");
    h->setSubType(houseSubtype);
    h->outletPressure = 400000.0;
    r1 = net.part(BT_ROHR), z1 = net.part(BT_ZAEHLER), f = net.part(BT_FILTER);
    dm = net.part(BT_DRUCKMINDERER), r2 = net.part(BT_ROHR), z2 = net.part(BT_ZAEHLER);
    st = net.part(BT_SYSTEMTRENNER), tee = net.part(BT_TSTUECK);
    we = net.part(BT_WASSERERWAERMER), valve = net.part(BT_ABSPERRVENTIL), pump = net.part(BT_PUMPE);
    tap = net.part(BT_VERBRAUCHER, L"E");
    tap->flowPressure = 100000.0;
    dm->outletPressure = 300000.0;
    r1->length = 10.0, r2->length = 5.0;
    Loss(r1, 0, 0, 200, 1000);
    Loss(z1, 500, 0, 0, 0);
    Loss(f, 300, 0, 0, 0);
    Loss(dm, 2000, 50, 30, 0);
    Loss(r2, 0, 0, 0, 800);
    Loss(z2, 400, 0, 0, 0);
    Loss(st, 1500, 0, 0, 0);
    Loss(tee, 0, 0, 120, 0);
    Loss(we, 700, 0, 0, 0);
    Loss(valve, 250, 0, 10, 0);
    Loss(pump, 100, 0, 20, 0, 5000);
    s1 = OwnedSection(net, {h, r1, z1, f});
    s2 = OwnedSection(net, {dm, r2, z2, st, tee});
    s3 = OwnedSection(net, {we, valve, pump, tap});
    s1->setGeodaetischerDruck(9810.0);
    s1->setExtraZeta(2.0f);
    s1->getDruckverlust().velocity = 1.0f;  // extra zeta 2 at 1 m/s: ρ·2·0.5·1² = ρ Pa
    s2->setOutletPressureSurplus(1000.0f);
    s3->setExtraApparatLossB(60.0f);
    s1->setDruckzone(0), s2->setDruckzone(1), s3->setDruckzone(1);
    path = net.path({s1, s2, s3});
    path->setStartBauteil(h);
    path->setEndBauteil(tap);
    for (vxNetBauteil* c : std::initializer_list<vxNetBauteil*>{h, dm, tap}) path->getBauteilListe().Add(c);
  }
  TestPart *h, *r1, *z1, *f, *dm, *r2, *z2, *st, *tee, *we, *valve, *pump, *tap;
  vxNetTeilstrecke *s1, *s2, *s3;
  vxNetFliessweg* path;
};

// Every line of the whole-path balance, for a house connection whose meters all count as apparatus
// and for subtype 50600, whose first meter is the main meter.
TEST_F(FlowBalancesTest, FieldsPerComponentType) {
  const struct {
    int32_t subtype;
    bool metersAsApparatus;
    float mainMeter;
    float apparatus;
  } cases[] = {
      // Apparatus: meters 500 + 400, separator 1500, valve 250, pump's apparatus part 100.
      {50500, true, 0.0f, 2750.0f},
      {50600, false, 500.0f, 2250.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subtype);
    TestNet own;
    BalancePath p(own, c.subtype);
    CString text;
    CFliesswegBilanz r;
    GetFliesswegBilanz(text, p.path, r, -1);
    EXPECT_EQ(r.zaehlerAlsApparat, c.metersAsApparatus);
    EXPECT_FLOAT_EQ(r.verfuegbarerDruck, 400000.0f);
    EXPECT_FLOAT_EQ(r.endDruck, 100000.0f);
    EXPECT_FLOAT_EQ(r.dmAusgangsdruck, 300000.0f);
    EXPECT_FLOAT_EQ(r.geodaetischerDruck, 9810.0f);
    EXPECT_FLOAT_EQ(r.hauptzaehler, c.mainMeter);
    EXPECT_FLOAT_EQ(r.filter, 300.0f);
    EXPECT_FLOAT_EQ(r.druckminderer, 3000.0f);  // surplus 1000 + apparatus 2000
    EXPECT_FLOAT_EQ(r.dosierung, 0.0f);
    EXPECT_FLOAT_EQ(r.enthaertung, 0.0f);
    EXPECT_FLOAT_EQ(r.wassererwaermer, 760.0f);  // heater 700 + the section's extra B 60
    EXPECT_FLOAT_EQ(r.pumpe, 5000.0f);
    EXPECT_FLOAT_EQ(r.apparate, c.apparatus);
    EXPECT_FLOAT_EQ(r.rohrbauteile, 2000.0f);  // 1200 + 800
    // Reducer 50 + 30, tee 120, valve 10, pump 20, and the extra zeta ρ(10 °C).
    EXPECT_NEAR(r.einzelwiderstaende, 230.0 + kRho10, 0.01);
    EXPECT_FLOAT_EQ(r.laenge, 15.0f);
    EXPECT_FLOAT_EQ(r.refLaenge, 0.0f);
    // Each short name once, whatever the number of meters.
    EXPECT_STREQ(text.GetString(), L"WWZ/RT/SO");
  }
}

// Balance 1 runs from the reducer to the tap over the sections of zone 1: the reducer's outlet
// pressure is available, the second meter is the first met; the path's own balance is left whole.
TEST_F(FlowBalancesTest, PartialBalanceAndWholePathLeftBehind) {
  BalancePath p(net, 50500);
  p.path->setTeilbilanzCount(1);
  CString text = L"DEA";
  CFliesswegBilanz r;
  GetFliesswegBilanz(text, p.path, r, 1);
  EXPECT_FALSE(r.zaehlerAlsApparat);  // the reducer is no house connection
  EXPECT_FLOAT_EQ(r.verfuegbarerDruck, 300000.0f);
  EXPECT_FLOAT_EQ(r.hauptzaehler, 400.0f);
  EXPECT_FLOAT_EQ(r.filter, 0.0f);
  EXPECT_FLOAT_EQ(r.geodaetischerDruck, 0.0f);
  EXPECT_FLOAT_EQ(r.rohrbauteile, 800.0f);
  EXPECT_FLOAT_EQ(r.apparate, 1500.0f + 250.0f + 100.0f);
  EXPECT_FLOAT_EQ(r.einzelwiderstaende, 230.0f);
  EXPECT_FLOAT_EQ(r.laenge, 5.0f);
  EXPECT_STREQ(text.GetString(), L"DEA/RT/SO");
  EXPECT_FLOAT_EQ(p.path->getDruckbilanz().supplyPressure, 400000.0f);
  EXPECT_FLOAT_EQ(p.path->getDruckbilanz().geodeticDifference, 9810.0f);
}

// A path that ends at a pump: the pressure at the pump is its section's start pressure less the
// section's geodetic difference and total loss, plus the water column of its height difference.
TEST_F(FlowBalancesTest, EndPressureAtPump) {
  TestPart* start = net.part(BT_HAUSANSCHLUSS);
  TestPart* pipe = net.part(BT_ROHR);
  TestPart* pump = net.part(BT_PUMPE);
  pump->heightGiven = true, pump->height = 2.0;
  vxNetTeilstrecke* s = section({start, pipe, pump});
  s->setStartPressure(300000.0);
  s->setGeodaetischerDruck(9810.0);
  s->getDruckverlust().frictionLoss = 2000.0f;
  vxNetFliessweg* path = net.path({s});
  path->setStartBauteil(start);
  path->setEndBauteil(pump);
  CString text;
  CFliesswegBilanz r;
  GetFliesswegBilanz(text, path, r, -1);
  EXPECT_NEAR(r.endDruck, 300000.0 - 9810.0 - 2000.0 + kRho10 * kG * 2.0, 0.05);  // 307822.74
}

// The additional bends of a pipe section count with the extra zeta: under DIN 1988-3 two 90° bends
// (0.7 each) and one 45° bend (0.3) with the extra zeta 0.3 make ζ = 2.0, at 1 m/s ρ(10 °C) Pa. A
// path of a circulation loop sums the sections' extra US lengths as its equivalent length.
TEST_F(FlowBalancesTest, BendsAndEquivalentLength) {
  GetModuleSettings()->calculationStandard = kStdDin1988_3;
  TwRohr pipe(L"R");
  TestPart* start = net.part(BT_HAUSANSCHLUSS);
  TestPart* end = net.part(BT_VERBRAUCHER);
  vxNetTeilstrecke* s1 = section({start, &pipe});
  vxNetTeilstrecke* s2 = section({end});
  s1->getSectionValues().bends90 = 2;
  s1->getSectionValues().bends45 = 1;
  s1->setExtraZeta(0.3f);
  s1->getDruckverlust().velocity = 1.0f;
  s2->setExtraUsValue(2.5);
  vxNetFliessweg* path = net.path({s1, s2});
  path->setStartBauteil(start);
  path->setEndBauteil(end);
  CString text;
  CFliesswegBilanz r;
  GetFliesswegBilanz(text, path, r, -1);
  EXPECT_NEAR(r.einzelwiderstaende, kRho10, 0.01);
  EXPECT_FLOAT_EQ(r.refLaenge, 0.0f);  // no circulation
  path->getSummary();
  GetFliesswegBilanz(text, path, r, -1);
  EXPECT_FLOAT_EQ(r.refLaenge, 2.5f);
  pipe.setOwner(nullptr);
}

// Records that are not numbers (a flow that was NaN or infinite) leave no NaN in any line.
TEST_F(FlowBalancesTest, NoNaNInAnyLine) {
  BalancePath p(net, 50500);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Loss(p.r1, 0, 0, nan, inf);
  Loss(p.st, nan, 0, 0, 0);
  Loss(p.pump, 100, 0, 20, 0, nan);
  p.s1->getDruckverlust().velocity = nan;
  CString text;
  CFliesswegBilanz r;
  GetFliesswegBilanz(text, p.path, r, -1);
  for (float v : {r.verfuegbarerDruck, r.endDruck, r.dmAusgangsdruck, r.geodaetischerDruck, r.hauptzaehler, r.filter,
                  r.druckminderer, r.dosierung, r.enthaertung, r.wassererwaermer, r.pumpe, r.apparate, r.rohrbauteile,
                  r.einzelwiderstaende, r.laenge, r.refLaenge})
    EXPECT_TRUE(std::isfinite(v)) << v;
  EXPECT_FLOAT_EQ(r.rohrbauteile, 800.0f);
  EXPECT_FLOAT_EQ(r.apparate, 500.0f + 400.0f + 250.0f + 100.0f);
  EXPECT_FLOAT_EQ(r.einzelwiderstaende, 230.0f);
}

// Pumps: S_a (surplus 3000) → S_p (the pump, single resistances 500) → S_b. Balances in Pa.
class PumpHeadTest : public FlowBalancesTest {
 protected:
  void SetUp() override {
    FlowBalancesTest::SetUp();
    installation = std::make_unique<vxNetAnlage>();
    pump = new TestPumpe(L"P");
    pumpOwned.reset(pump);
    pump->inlet = 120000.0, pump->flowPressure = 100000.0;
    sa = section({net.part(BT_ROHR)});
    sp = section({pump});
    sb = section({net.part(BT_ROHR)});
    other = section({net.part(BT_ROHR)});
    sa->setOutletPressureSurplus(3000.0f);
    sb->setOutletPressureSurplus(7000.0f);  // behind the pump: not counted
    sp->getDruckverlust().zetaLoss = 500.0f;
    low = net.path({sp, sb});
    high = net.path({sa, sp, sb});
    foreign = net.path({other});
    for (vxNetFliessweg* p : {low, high, foreign}) installation->getFliesswege().Add(p);
    balance(low, 1000.0f, 2000.0f, 0.0f);   // demand 3000
    balance(high, 5000.0f, 1000.0f, 0.0f);  // demand 6000
    balance(foreign, 9000.0f, 0.0f, 0.0f);  // larger, but without the pump
    high->getDruckbilanz().supplyPressure = 150000.0f;
    high->getDruckbilanz().minFlowPressure = 100000.0f;
    installation->getPumpen().Add(pump);
  }
  static void balance(vxNetFliessweg* p, float friction, float geodetic, float apparatus) {
    CDruckbilanz& b = p->getDruckbilanz();
    b.reset();
    b.frictionLosses = friction, b.geodeticDifference = geodetic, b.apparatusLoss1 = apparatus;
  }

  std::unique_ptr<vxNetAnlage> installation;
  std::unique_ptr<TestPumpe> pumpOwned;
  TestPumpe* pump = nullptr;
  vxNetTeilstrecke *sa, *sp, *sb, *other;
  vxNetFliessweg *low, *high, *foreign;
};

TEST_F(PumpHeadTest, DesignFlowPathIsTheLargestDemand) {
  vxNetFliessweg* found = nullptr;
  EXPECT_TRUE(FindPumpenFliessweg(installation.get(), pump, found));
  EXPECT_EQ(found, high);
  balance(low, 5000.0f, 1000.0f, 0.0f);  // equal demands: the first wins
  EXPECT_TRUE(FindPumpenFliessweg(installation.get(), pump, found));
  EXPECT_EQ(found, low);
  balance(low, 0.0f, 0.0f, 0.0f);
  balance(high, 1000.0f, -2000.0f, 0.0f);  // demand below 0 never qualifies
  EXPECT_FALSE(FindPumpenFliessweg(installation.get(), pump, found));
  EXPECT_EQ(found, nullptr);
  pump->circulation = true;
  EXPECT_FALSE(FindPumpenFliessweg(installation.get(), pump, found));
}

// D = max(flow pressure, inlet pressure) − (single resistances of the pump's section − ρ·g·h).
// Without an outlet pressure: head = D − (surplus of the design path − surplus before the pump);
// the design path's surplus is 150000 − 1000 − 5000 − 100000 = 44000.
TEST_F(PumpHeadTest, HeadHandedToTheSelection) {
  const struct {
    double height;
    double outlet;
    double head;
  } cases[] = {
      {0.0, 0.0, (120000.0 - 500.0) - (44000.0 - 3000.0)},                      // 78500
      {2.0, 0.0, (120000.0 - 500.0 + kRho10 * kG * 2.0) - (44000.0 - 3000.0)},  // 98132.74
      {0.0, 500000.0, 500000.0 - (120000.0 - 500.0)},                           // 380500
  };
  for (const auto& c : cases) {
    pump->heads.clear();
    pump->height = c.height, pump->outlet = c.outlet;
    EXPECT_FALSE(SelectAnlagePumpen(installation.get(), false));
    ASSERT_EQ(pump->heads.size(), 1u);
    EXPECT_NEAR(pump->heads[0], c.head, 0.05) << c.height << " " << c.outlet;
    EXPECT_EQ(pump->getDesignFliessweg(false), high);
  }
  // The larger inlet value counts: a flow pressure above the inlet pressure replaces it.
  pump->heads.clear();
  pump->height = 0.0, pump->outlet = 0.0, pump->flowPressure = 130000.0;
  SelectAnlagePumpen(installation.get(), false);
  ASSERT_EQ(pump->heads.size(), 1u);
  EXPECT_NEAR(pump->heads[0], 88500.0, 0.05);
}

// Pumps are asked last to first; after a selection answered true the others still get their design
// path but no selection. A fixed pump and a pump on no path get no selection.
TEST_F(PumpHeadTest, SelectionStopsAfterTheFirstTrue) {
  auto first = std::make_unique<TestPumpe>(L"P0");
  auto fixed = std::make_unique<TestPumpe>(L"PF");
  auto lonely = std::make_unique<TestPumpe>(L"PL");
  auto circulation = std::make_unique<TestPumpe>(L"PZ");
  vxNetTeilstrecke* s0 = section({first.get()});
  vxNetTeilstrecke* sf = section({fixed.get()});
  section({lonely.get()});
  high->appendTeilstrecke(s0);
  high->appendTeilstrecke(sf);
  fixed->fixed = true;
  circulation->circulation = true;
  lonely->setDesignFliessweg(low, false);  // cleared: it lies on no path
  installation->getPumpen().RemoveAll();
  for (TwPumpe* p : std::initializer_list<TwPumpe*>{first.get(), lonely.get(), fixed.get(), circulation.get(), pump})
    installation->getPumpen().Add(p);
  pump->answer = true;
  EXPECT_TRUE(SelectAnlagePumpen(installation.get(), false));
  EXPECT_EQ(pump->heads.size(), 1u);
  EXPECT_TRUE(first->heads.empty());
  EXPECT_EQ(first->getDesignFliessweg(false), high);
  EXPECT_TRUE(fixed->heads.empty());
  EXPECT_EQ(fixed->getDesignFliessweg(false), high);
  EXPECT_EQ(lonely->getDesignFliessweg(false), nullptr);
  EXPECT_TRUE(lonely->heads.empty());
  EXPECT_TRUE(circulation->heads.empty());

  // SelectAllePumpen runs the whole selection once per booster pump (four here).
  pump->heads.clear();
  EXPECT_TRUE(SelectAllePumpen(installation.get()));
  EXPECT_EQ(pump->heads.size(), 4u);
  installation->getPumpen().RemoveAll();
  EXPECT_FALSE(SelectAllePumpen(installation.get()));
}

}  // namespace
