// Flush routes on hand-made lines of copper DN 15 (16 mm inside: 2.0106e-4 m², 0.20106 l per metre)
// and DN 40 (39 mm: 1.1946e-3 m²): the route back to the water heater with its ring line once, the
// storey route's length and DN limits, the count of sections, the design volumes by medium slot and
// the installation's flushed volume.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "demand/Spuelwege.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "sizing/PressureSetup.h"

namespace {

constexpr double kPerMetre15 = 3.14159265358979 * 0.008 * 0.008;    // m³ per m
constexpr double kPerMetre40 = 3.14159265358979 * 0.0195 * 0.0195;  // m³ per m

class SizedPipe : public TwRohr {
 public:
  SizedPipe(double length, int32_t dn) : TwRohr(CString()), length(length) {
    setTecData(nullptr);
    m_dimension.DN = dn;
    m_dimension.innerDiameter = dn == 40 ? 0.039 : 0.016;
    m_dimension.outerDiameter = m_dimension.innerDiameter + 0.002;
  }
  double getLength() const override { return length; }
  double length;
};

}  // namespace

class SpuelwegeTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    RenewNetContainer();
  }
  void TearDown() override {
    if (GetNetContainer()) GetNetContainer()->getRingFliesswege().RemoveAll();
    installation.getFliesswege().RemoveAll();
    installation.getPartnerFliesswege().RemoveAll();
    paths.clear();
    sections.clear();
    pipes.clear();
    consumers.clear();
    EmptyDrawingFixture::TearDown();
  }
  // A section of a pipe (length m, DN) and then the extra components.
  vxNetTeilstrecke* section(double length, int32_t dn, std::initializer_list<vxNetBauteil*> after = {},
                            uint32_t medium = MEDIUM_WARM) {
    sections.push_back(std::make_unique<vxNetTeilstrecke>());
    vxNetTeilstrecke* s = sections.back().get();
    if (length > 0.0) {
      pipes.push_back(std::make_unique<SizedPipe>(length, dn));
      s->addBauteil(pipes.back().get());
      pipes.back()->setOwner(s);
    }
    for (vxNetBauteil* c : after) {
      s->addBauteil(c);
      c->setOwner(s);
    }
    s->setMedium(medium);
    s->getDimension().DN = dn;
    s->getDimension().innerDiameter = dn == 40 ? 0.039 : 0.016;
    return s;
  }
  TwVerbraucher* consumer(int32_t kind) {
    consumers.push_back(std::make_unique<TwVerbraucher>(CString()));
    consumers.back()->spuelart = kind;
    return consumers.back().get();
  }
  vxNetFliessweg* path(std::initializer_list<vxNetTeilstrecke*> items, vxNetBauteil* end,
                       uint32_t medium = MEDIUM_WARM) {
    paths.push_back(std::make_unique<vxNetFliessweg>());
    vxNetFliessweg* p = paths.back().get();
    for (vxNetTeilstrecke* s : items) p->appendTeilstrecke(s);
    p->setEndBauteil(end);
    p->setMedium(medium);
    installation.getFliesswege().Add(p);
    return p;
  }

  vxNetAnlage installation;
  TestNet net;
  std::vector<std::unique_ptr<SizedPipe>> pipes;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> sections;
  std::vector<std::unique_ptr<vxNetFliessweg>> paths;
  std::vector<std::unique_ptr<TwVerbraucher>> consumers;
};

// Heater section, 2 m, ring sections of 3 and 4 m (closure 5 m), 1 m, the tap's 0.5 m: the route
// to the heater holds the tap's section, the 1 m, the whole ring once (5 + 3 + 4 m) and the 2 m,
// 15.5 m in all: 3.1164 l. The installation's flushed hot volume is the same.
TEST_F(SpuelwegeTest, RouteToTheHeaterTakesTheRingOnce) {
  TwVerbraucher* tap = consumer(3);
  vxNetTeilstrecke* heater = section(1.0, 15, {net.part(BT_WASSERERWAERMER)});
  vxNetTeilstrecke* before = section(2.0, 15, {net.part(BT_TSTUECK)});
  vxNetTeilstrecke* ringA = section(3.0, 15, {net.part(BT_TSTUECK)});
  vxNetTeilstrecke* ringB = section(4.0, 15, {net.part(BT_TSTUECK)});
  vxNetTeilstrecke* closure = section(5.0, 15, {}, MEDIUM_RING | MEDIUM_WARM);
  vxNetTeilstrecke* after = section(1.0, 15);
  vxNetTeilstrecke* last = section(0.5, 15, {tap});
  vxNetFliessweg* p = path({heater, before, ringA, ringB, after, last}, tap);
  vxNetFliessweg* ring = path({closure, ringA, ringB}, nullptr);
  installation.getFliesswege().RemoveAll();
  installation.getFliesswege().Add(p);
  GetNetContainer()->getRingFliesswege().Add(ring);
  installation.getPartnerFliesswege().Add(ring);

  vxNetTeilstreckeArray route;
  CollectSpuelwegBisWassererwaermer(p, route);
  ASSERT_EQ(route.GetSize(), 6);
  const vxNetTeilstrecke* expected[] = {last, after, closure, ringA, ringB, before};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(route[i], expected[i]) << i;
  EXPECT_NEAR(GetSpuelvolumenBisWassererwaermer(p), 15.5 * kPerMetre15, 1e-9);

  setupErgebnisse(&installation);
  EXPECT_NEAR(installation.getCalculationSummary().design.flushedHot, 15.5 * kPerMetre15, 1e-9);
  EXPECT_EQ(installation.getCalculationSummary().design.flushedCold, 0.0f);
  // A flow path that does not end at a consumer has no route.
  route.RemoveAll();
  CollectSpuelwegBisWassererwaermer(ring, route);
  EXPECT_EQ(route.GetSize(), 0);
}

// The storey route adds each section's length before it is looked at: 5, 15, 25, then 35 m at a
// section ending at a tee below another section, where it ends (5 + 10 + 10 = 25 m of DN 15). A
// DN 40 section ending at a tee ends it at once; without an upstream section the route runs on.
TEST_F(SpuelwegeTest, StoreyRouteStopsAtItsLimits) {
  struct Case {
    const char* what;
    int32_t dnThird;     // DN of the third section from the tap
    bool firstUpstream;  // the route's top section has one above it
    double expectedM;    // m of DN 15 in the route
    double expectedM40;  // m of DN 40
  } const cases[] = {
      {"30 m passed", 15, true, 25.0, 0.0},
      {"DN above 32", 40, true, 15.0, 0.0},
      {"no section above", 15, false, 35.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    installation.getFliesswege().RemoveAll();
    TwVerbraucher* tap = consumer(1);
    std::vector<vxNetTeilstrecke*> list;
    if (c.firstUpstream) list.push_back(section(10.0, 15, {net.part(BT_TSTUECK)}));
    list.push_back(section(10.0, 15, {net.part(BT_TSTUECK)}));
    list.push_back(section(10.0, c.dnThird, {net.part(BT_TSTUECK)}));
    list.push_back(section(10.0, 15, {net.part(BT_TSTUECK)}));
    list.push_back(section(5.0, 15, {tap}));
    paths.push_back(std::make_unique<vxNetFliessweg>());
    vxNetFliessweg* p = paths.back().get();
    for (vxNetTeilstrecke* s : list) p->appendTeilstrecke(s);
    p->setEndBauteil(tap);
    p->setMedium(MEDIUM_WARM);
    EXPECT_NEAR(GetSpuelvolumenStockwerk(p), c.expectedM * kPerMetre15 + c.expectedM40 * kPerMetre40, 1e-9);
  }
}

// The count walks exactly the stored number of sections from the tap (2: the tap's 0.5 m and 1 m);
// a count above the flow path's sections gives 0; no count for the medium gives 0.
TEST_F(SpuelwegeTest, CountOfSections) {
  TwVerbraucher* tap = consumer(2);
  vxNetFliessweg* p = path({section(2.0, 15), section(1.0, 15), section(0.5, 15, {tap})}, tap);
  tap->spuelung.anzahlWarm = 2;
  EXPECT_NEAR(GetSpuelvolumenNachAnzahl(tap, p), 1.5 * kPerMetre15, 1e-9);
  tap->spuelung.anzahlWarm = 4;
  EXPECT_EQ(GetSpuelvolumenNachAnzahl(tap, p), 0.0);
  tap->spuelung.anzahlWarm = 0;
  tap->spuelung.anzahlKalt = 2;
  EXPECT_EQ(GetSpuelvolumenNachAnzahl(tap, p), 0.0);  // a hot flow path
}

// Design volumes: a consumer with two cold flow paths (3 m and 2 m of DN 15 in its storey) gets the
// first as its cold and the second as its hot design volume, stored negated in litres; a volume
// entered as 12 l stays, and its flushing flow path is still recorded. A consumer without flushing
// kind is left alone.
TEST_F(SpuelwegeTest, DesignVolumesBySlot) {
  TwVerbraucher* tap = consumer(1);
  vxNetFliessweg* first = path({section(3.0, 15, {tap}, MEDIUM_KALT)}, tap, MEDIUM_KALT);
  vxNetFliessweg* second = path({section(2.0, 15, {tap}, MEDIUM_KALT)}, tap, MEDIUM_KALT);
  TwVerbraucher* plain = consumer(0);
  plain->spuelmengeKalt = 5.0f;
  path({section(1.0, 15, {plain}, MEDIUM_KALT)}, plain, MEDIUM_KALT);
  CalculateAuslegungsSpuelmengen(&installation);
  EXPECT_NEAR(tap->spuelmengeKalt, -3000.0 * kPerMetre15, 1e-5);
  EXPECT_NEAR(tap->spuelmengeWarm, -2000.0 * kPerMetre15, 1e-5);
  EXPECT_EQ(tap->spuelFliesswegKalt, first);
  EXPECT_EQ(tap->spuelFliesswegWarm, second);
  EXPECT_EQ(plain->spuelmengeKalt, 5.0f);

  tap->spuelmengeKalt = 12.0f;
  tap->spuelFliesswegKalt = nullptr;
  CalculateAuslegungsSpuelmengen(&installation);
  EXPECT_EQ(tap->spuelmengeKalt, 12.0f);
  EXPECT_EQ(tap->spuelFliesswegKalt, first);
}

namespace {

// A straight pipe drawn from `from` to `to` (drawing points), 2 m long.
class DrawnPipe : public SizedPipe {
 public:
  DrawnPipe(vxBasePoint3d from, vxBasePoint3d to) : SizedPipe(2.0, 15), from(from), to(to) {}
  int getPolylinePoints(vxBasePoint3dArray& points) const override {
    points.RemoveAll();
    points.Add(from);
    points.Add(to);
    return 2;
  }
  vxBasePoint3d from, to;
};

}  // namespace

// The display polyline from the tap upstream: the tap's connection point, then the pipe turned to
// start at the tap's end, cut at the share of its volume still wanted: half of its 0.40 l gives the
// pipe's first metre; a target of 0 only the near end of the pipe.
TEST_F(SpuelwegeTest, DisplayPolylineIsCutAtTheTargetVolume) {
  DrawnPipe pipe({0, 0, 0}, {2000, 0, 0});
  TwVerbraucher* tap = consumer(1);
  auto* connection = new vxNetAnschluss;
  connection->position = vxBasePoint3d{2000, 0, 0};
  tap->addAnschluss(connection);
  sections.push_back(std::make_unique<vxNetTeilstrecke>());
  vxNetTeilstrecke* s = sections.back().get();
  s->addBauteil(&pipe);
  s->addBauteil(tap);
  s->setMedium(MEDIUM_KALT);
  struct Case {
    double target;  // l
    std::vector<vxBasePoint3d> points;
  } const cases[] = {
      {2.0 * kPerMetre15 * 1000.0 / 2.0, {{2000, 0, 0}, {2000, 0, 0}, {1000, 0, 0}}},
      {0.0, {{2000, 0, 0}, {2000, 0, 0}, {2000, 0, 0}}},
      {10.0, {{2000, 0, 0}, {2000, 0, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    vxBasePoint3dArray line;
    double accumulated = 0.0;
    AppendSpuelwegPunkte(s, c.target, accumulated, line);
    ASSERT_EQ(line.GetSize(), static_cast<INT_PTR>(c.points.size()));
    for (size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_NEAR(line[INT_PTR(i)].x, c.points[i].x, 1e-6) << i;
      EXPECT_NEAR(line[INT_PTR(i)].y, c.points[i].y, 1e-6) << i;
    }
    EXPECT_NEAR(accumulated, 2.0 * kPerMetre15 * 1000.0, 1e-9);
  }
}

// The tapping medium without a menu: a consumer of cold connections only is cold, of hot only hot;
// nothing without a window or element.
TEST_F(SpuelwegeTest, TappingMediumOfASingleOffer) {
  CWnd owner;
  TwVerbraucher* tap = consumer(1);
  tap->anschluesseKalt = 2;
  EXPECT_EQ(GetZapfMedium(&owner, tap), 0);
  tap->anschluesseKalt = 0;
  tap->anschluesseWarm = 1;
  EXPECT_EQ(GetZapfMedium(&owner, tap), 1);
  EXPECT_EQ(GetZapfMedium(nullptr, tap), -1);
  EXPECT_EQ(GetZapfMedium(&owner, nullptr), -1);
}
