// The circulation installation (names, lowered operation, temperatures) and
// the circulation walks: sections, flow paths, draw-off flow paths, their
// reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "CaptureParts.h"
#include "afx/ui/driver.h"
#include "capture/CaptureSteps.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"

namespace {

class CaptureCirculationTest : public CaptureFixture {
 public:
  // Hot water: heater H → w1 → tee T1 → w2 → tee T2 → w3 → consumer C1, and
  // T1 → w4 → consumer C2. Sections A = [H w1 T1], B = [w2 T2], C = [w3 C1],
  // D = [w4 C2]; flow paths A B C and A D. The circulation pipe z2 at the
  // heater is the installation's start.
  void buildHotWater() {
    heater = add(new TwWassererwaermer(L"H"));
    TestPart* w1 = part(BT_ROHR, MEDIUM_WARM);
    t1 = part(BT_TSTUECK, MEDIUM_WARM);
    TestPart* w2 = part(BT_ROHR, MEDIUM_WARM);
    t2 = part(BT_TSTUECK, MEDIUM_WARM);
    TestPart* w3 = part(BT_ROHR, MEDIUM_WARM);
    TestPart* c1 = part(BT_VERBRAUCHER, MEDIUM_WARM);
    TestPart* w4 = part(BT_ROHR, MEDIUM_WARM);
    TestPart* c2 = part(BT_VERBRAUCHER, MEDIUM_WARM);
    chain({heater, w1, t1, w2, t2, w3, c1});
    chain({t1, w4, c2});
    sA = section({heater, w1, t1});
    sB = section({w2, t2});
    vxNetTeilstrecke* sC = section({w3, c1});
    vxNetTeilstrecke* sD = section({w4, c2});
    path({sA, sB, sC});
    path({sA, sD});
    z2 = part(BT_ROHR, MEDIUM_ZIRK);
    link(heater, z2);
    zirk = new vxZirkAnlage;
    zirk->setStartBauteil(z2);
    zirk->setGenerator(heater);
    zirk->setNumber(1);
    net->getZirkAnlagen().Add(zirk);
    circulation.insert(z2);
  }
  TestPart* zirkPart(int32_t type, uint16_t medium = MEDIUM_ZIRK) {
    TestPart* c = part(type, medium);
    circulation.insert(c);
    return c;
  }
  bool capture() {
    return zirk->collectZirkulation(net, net->getZirkTeilstrecken(), circulation) && zirk->determineFliesswege(net);
  }

  vxNetBauteil* heater = nullptr;
  TestPart *t1 = nullptr, *t2 = nullptr, *z2 = nullptr;
  vxNetTeilstrecke *sA = nullptr, *sB = nullptr;
  vxZirkAnlage* zirk = nullptr;
  smallbuffer circulation;
};

// z2 → z1 back to the hot-water tee T2: one circulation section, one flow
// path whose draw-off flow path runs from the heater's section to T2's.
TEST_F(CaptureCirculationTest, ReturnToTheRiserGivesItsDrawOffFlowPath) {
  buildHotWater();
  TestPart* z1 = zirkPart(BT_ROHR);
  chain({z2, z1, t2});
  ASSERT_TRUE(capture()) << (titles().empty() ? CString() : titles()[0]).GetString();
  ASSERT_EQ(net->getZirkTeilstrecken().GetSize(), 1);
  EXPECT_EQ(net->getZirkTeilstrecken()[0]->getBauteile().GetSize(), 2);
  EXPECT_TRUE(circulation.empty());
  ASSERT_EQ(zirk->getZirkFliesswege().GetSize(), 1);
  ASSERT_EQ(net->getZirkFliesswege().GetSize(), 1);
  vxNetFliessweg* partner = zirk->getZirkFliesswege()[0]->getZirkPartner();
  ASSERT_NE(partner, nullptr);
  ASSERT_EQ(partner->getTeilstreckenCount(), 2);
  EXPECT_EQ(partner->getTeilstreckeAt(0), sA);
  EXPECT_EQ(partner->getTeilstreckeAt(1), sB);
  EXPECT_TRUE(sB->isZirkPathMarked());
  EXPECT_EQ(zirk->getEntnahmeTeilstrecken().GetSize(), 2);
  EXPECT_EQ(zirk->getEntnahmeBauteile().GetSize(), 5);
  EXPECT_EQ(zirk->getZirkBauteile().GetSize(), 2);
  // The generator closes the pumps.
  ASSERT_EQ(zirk->getZirkPumpen().GetSize(), 1);
  EXPECT_EQ(zirk->getZirkPumpen()[0], heater);
  EXPECT_EQ(zirk->getZirkFliesswege()[0]->getOwner(), zirk);
  // Found again through the installation's lookups.
  vxNetTeilstrecke* found = nullptr;
  z1->setId(L"Z1");
  EXPECT_TRUE(zirk->findTeilstreckeByBauteilId(L"Z1", found));
  EXPECT_EQ(found, net->getZirkTeilstrecken()[0]);
}

// A circulation tee ZT (hot water) with a branch to an end cap first and one
// back to T2: two flow paths sharing their first section; the one at the end
// cap has no draw-off flow path and moves to the end.
TEST_F(CaptureCirculationTest, EndCapBranchIsKeptAndMovesToTheEnd) {
  buildHotWater();
  TestPart* zt = zirkPart(BT_TSTUECK, MEDIUM_WARM);
  TestPart* z3 = zirkPart(BT_ROHR);
  TestPart* cap = zirkPart(BT_ABSCHLUSS);
  TestPart* z1 = zirkPart(BT_ROHR);
  link(z2, zt);
  chain({zt, z3, cap});
  chain({zt, z1, t2});
  ASSERT_TRUE(capture());
  ASSERT_EQ(net->getZirkTeilstrecken().GetSize(), 3);
  vxNetTeilstrecke* shared = net->getZirkTeilstrecken()[0];
  vxNetFliesswegArray& paths = zirk->getZirkFliesswege();
  ASSERT_EQ(paths.GetSize(), 2);
  EXPECT_EQ(paths[0]->getTeilstreckeAt(0), shared);
  EXPECT_EQ(paths[1]->getTeilstreckeAt(0), shared);
  EXPECT_EQ(paths[0]->lastTeilstrecke()->getBauteilAt(0), z1);
  EXPECT_NE(paths[0]->getZirkPartner(), nullptr);
  EXPECT_EQ(paths[1]->lastTeilstrecke()->lastBauteil(), cap);
  EXPECT_EQ(paths[1]->getZirkPartner(), nullptr);
  EXPECT_TRUE(titles().empty());
}

// Circulations that cannot be captured, each with its report.
TEST_F(CaptureCirculationTest, FaultsAreReported) {
  struct Case {
    const char* name;
    void (*build)(CaptureCirculationTest&);
    const wchar_t* title;
    int level;
    const wchar_t* text;
  };
  const Case cases[] = {
      {"ends at a consumer",
       [](CaptureCirculationTest& t) {
         TestPart* z1 = t.zirkPart(BT_ROHR);
         TestPart* consumer = t.zirkPart(BT_VERBRAUCHER);
         chain({t.z2, z1, consumer});
       },
       L"Zirkulation endet an Verbraucher", 3, L"Der Zirkulations-Fließweg endet an dieser Stelle."},
      {"returns nowhere",
       [](CaptureCirculationTest& t) {
         TestPart* z1 = t.zirkPart(BT_ROHR);
         TestPart* valve = t.part(BT_ABSPERRVENTIL, MEDIUM_KALT);
         chain({t.z2, z1, valve});
       },
       L"Zirkulation ohne Entnahme-Fließweg", 3, L"Überprüfen Sie die Verbindung der Warmwasserstränge"},
      {"tee of cold and hot water",
       [](CaptureCirculationTest& t) {
         TestPart* tee = t.zirkPart(BT_TSTUECK, MEDIUM_WARM);
         TestPart* cold = t.part(BT_ROHR, MEDIUM_KALT);
         chain({t.z2, tee, cold});
       },
       L"Fehlerhafte Leitungsanbindung", 1, L"Kaltwasser - Warmwasser"},
      {"loop of circulation pipes",
       [](CaptureCirculationTest& t) {
         TestPart* t1 = t.zirkPart(BT_TSTUECK);
         TestPart* a = t.zirkPart(BT_ROHR);
         TestPart* b = t.zirkPart(BT_ROHR);
         TestPart* t3 = t.zirkPart(BT_TSTUECK);
         TestPart* c = t.zirkPart(BT_ROHR);
         link(t.z2, t1);
         chain({t1, a, t3});
         chain({t1, b, t3});
         chain({t3, c, t.t2});
       },
       L"Unzulässige Vermaschungen gefunden", 1, L"Ringleitungsschluss vorgesehen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    if (CString(c.title) == L"Fehlerhafte Leitungsanbindung") driver.Answer(IDOK, L"Kaltwasser - Warmwasser");
    buildHotWater();
    c.build(*this);
    EXPECT_FALSE(capture());
    // A report at a flow path names the element before its title.
    ASSERT_EQ(titles().size(), 1u);
    EXPECT_NE(titles()[0].Find(c.title), -1) << titles()[0].GetString();
    EXPECT_EQ(net->getReports()[0]->level, c.level);
    EXPECT_NE(net->getReports()[0]->text.Find(c.text), -1) << net->getReports()[0]->text.str().GetString();
    EXPECT_EQ(driver.Remaining(), 0u);
  }
}

TEST_F(CaptureCirculationTest, EmptyCirculationListIsReportedAtTheGenerator) {
  buildHotWater();
  circulation.clear();
  EXPECT_FALSE(zirk->collectZirkulation(net, net->getZirkTeilstrecken(), circulation));
  EXPECT_EQ(titles(), std::vector<CString>{L"Zirkulationsanlage nicht ermittelbar"});
}

// A cooler's circulation: its media 8 become 64 and the start moves to the
// circulation pipe at the end of the draw-off section.
TEST_F(CaptureCirculationTest, ColdWaterCirculationTakesItsMediumAndStart) {
  TestPart* house = part(BT_HAUSANSCHLUSS);
  TestPart* k1 = part(BT_ROHR);
  TestPart* tee = part(BT_TSTUECK);
  TestPart* k2 = part(BT_ROHR);
  TestPart* consumer = part(BT_VERBRAUCHER);
  chain({house, k1, tee, k2, consumer});
  path({section({house, k1, tee}), section({k2, consumer})});
  auto* cooler = add(new TwWasserkuehler(L"K"));
  TestPart* z1 = part(BT_ROHR, MEDIUM_ZIRK);
  TestPart* z2 = part(BT_ROHR, MEDIUM_ZIRK);
  chain({tee, z2, z1, cooler});
  zirk = new vxZirkAnlage;
  zirk->setStartBauteil(cooler);
  zirk->setGenerator(cooler);
  net->getZirkAnlagen().Add(zirk);
  for (vxNetBauteil* c : {static_cast<vxNetBauteil*>(z1), static_cast<vxNetBauteil*>(z2)}) circulation.insert(c);

  ASSERT_TRUE(zirk->collectZirkulation(net, net->getZirkTeilstrecken(), circulation));
  EXPECT_EQ(zirk->getStartBauteil(), z2);
  EXPECT_EQ(z1->getMedium(), MEDIUM_KALTZIRK);
  EXPECT_EQ(z2->getMedium(), MEDIUM_KALTZIRK);
  ASSERT_EQ(net->getZirkTeilstrecken().GetSize(), 1);
  EXPECT_EQ(net->getZirkTeilstrecken()[0]->getBauteile().GetSize(), 3);
}

// Two heaters on one cold main, their flow paths made as the capture makes them (one store,
// paths sharing their leading pieces), and one draw-off index for both installations:
//   R = [m w0 T0] → S1 = [v1 H1] → A1 = [w1 T1] → B1 = [w2 e1]
//                                               → D1 = [w3 e2]
//                                               → F1 = [w4 e4]
//                 → S2 = [v2 H2] → A2 = [x1 e3]
// Installation 1 starts at z1 beside H1; its circulation tee ZT returns at e1, e2 and e4 (the
// paths through D1 and F1, copied at one split, are neighbours that share their leading pieces).
// Installation 2 starts at z4 beside H2 and returns where the case says. A heater's start
// section (S1, S2) ends at the heater, so the draw-off path begins after it: back at e1 it is
// A1 B1, at e2 A1 D1, at e4 A1 F1, at e3 A2. Installation 2 back at e1 lies in a path without its start
// section: it has no draw-off flow path.
TEST_F(CaptureCirculationTest, OneDrawOffIndexServesEveryInstallation) {
  struct Case {
    const char* name;
    bool secondAtItsOwnRiser;  // else installation 2 returns at e1, in the first heater's paths
  };
  for (const Case& c : {Case{"each at its own riser", true}, Case{"second at the other riser", false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    auto* h1 = add(new TwWassererwaermer(L"H1"));
    auto* h2 = add(new TwWassererwaermer(L"H2"));
    TestPart* m = part(BT_HAUSANSCHLUSS);
    TestPart* w0 = part(BT_ROHR);
    TestPart* t0 = part(BT_TSTUECK);
    TestPart* v1 = part(BT_ROHR);
    TestPart* v2 = part(BT_ROHR);
    TestPart* w1 = part(BT_ROHR, MEDIUM_WARM);
    TestPart* t1 = part(BT_TSTUECK, MEDIUM_WARM);
    TestPart* w2 = part(BT_ROHR, MEDIUM_WARM);
    TestPart* e1 = part(BT_ROHR, MEDIUM_WARM);
    TestPart* w3 = part(BT_ROHR, MEDIUM_WARM);
    TestPart* e2 = part(BT_ROHR, MEDIUM_WARM);
    TestPart* w4 = part(BT_ROHR, MEDIUM_WARM);
    TestPart* e4 = part(BT_ROHR, MEDIUM_WARM);
    TestPart* x1 = part(BT_ROHR, MEDIUM_WARM);
    TestPart* e3 = part(BT_ROHR, MEDIUM_WARM);
    chain({m, w0, t0, v1, h1, w1, t1, w2, e1});
    chain({t1, w3, e2});
    chain({t1, w4, e4});
    chain({t0, v2, h2, x1, e3});
    vxNetTeilstrecke* r = section({m, w0, t0});
    vxNetTeilstrecke* s1 = section({v1, h1});
    vxNetTeilstrecke* a1 = section({w1, t1});
    vxNetTeilstrecke* b1 = section({w2, e1});
    vxNetTeilstrecke* d1 = section({w3, e2});
    vxNetTeilstrecke* f1 = section({w4, e4});
    vxNetTeilstrecke* s2 = section({v2, h2});
    vxNetTeilstrecke* a2 = section({x1, e3});
    r->addNachfolger(s1);
    r->addNachfolger(s2);
    s1->addNachfolger(a1);
    a1->addNachfolger(b1);
    a1->addNachfolger(d1);
    a1->addNachfolger(f1);
    s2->addNachfolger(a2);
    vxNetFliesswegArray paths;
    ASSERT_TRUE(BuildFliesswege(net->getTeilstrecken(), paths));
    ASSERT_EQ(paths.GetSize(), 4);
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) net->addFliessweg(paths[i]);

    TestPart* z1 = zirkPart(BT_ROHR);
    TestPart* zt = zirkPart(BT_TSTUECK, MEDIUM_WARM);
    TestPart* z2 = zirkPart(BT_ROHR);
    TestPart* z3 = zirkPart(BT_ROHR);
    TestPart* z6 = zirkPart(BT_ROHR);
    chain({h1, z1, zt, z2, e1});
    chain({zt, z3, e2});
    chain({zt, z6, e4});
    TestPart* z4 = zirkPart(BT_ROHR);
    TestPart* z5 = zirkPart(BT_ROHR);
    chain({h2, z4, z5, c.secondAtItsOwnRiser ? e3 : e1});
    vxZirkAnlage* first = nullptr;
    vxZirkAnlage* second = nullptr;
    for (auto [z, heater, start] : {std::tuple{&first, h1, z1}, std::tuple{&second, h2, z4}}) {
      *z = new vxZirkAnlage;
      (*z)->setStartBauteil(start);
      (*z)->setGenerator(heater);
      net->getZirkAnlagen().Add(*z);
    }
    ASSERT_TRUE(first->collectZirkulation(net, net->getZirkTeilstrecken(), circulation));
    ASSERT_TRUE(second->collectZirkulation(net, net->getZirkTeilstrecken(), circulation));
    vxZirkDrawOffIndex drawOffs(*net, {first, second});
    EXPECT_TRUE(drawOffs.holds(*first));
    EXPECT_TRUE(drawOffs.holds(*second));

    using Sections = std::vector<vxNetTeilstrecke*>;
    auto drawOffOf = [](const vxNetFliessweg* f) {
      const vxNetFliessweg* partner = f->getZirkPartner();
      if (!partner) return Sections{};
      const vxNetFliesswegSections items = partner->getTeilstrecken();
      return Sections(items.begin(), items.end());
    };
    ASSERT_TRUE(first->determineFliesswege(net, &drawOffs));
    vxNetFliesswegArray& circulations = first->getZirkFliesswege();
    ASSERT_EQ(circulations.GetSize(), 3);
    std::vector<Sections> got;
    for (INT_PTR i = 0; i < circulations.GetSize(); ++i) got.push_back(drawOffOf(circulations[i]));
    std::sort(got.begin(), got.end());
    std::vector<Sections> want{{a1, b1}, {a1, d1}, {a1, f1}};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    EXPECT_TRUE(d1->isZirkPathMarked());
    EXPECT_TRUE(f1->isZirkPathMarked());
    EXPECT_FALSE(a2->isZirkPathMarked());

    EXPECT_EQ(second->determineFliesswege(net, &drawOffs), c.secondAtItsOwnRiser);
    ASSERT_EQ(second->getZirkFliesswege().GetSize(), 1);
    if (c.secondAtItsOwnRiser) {
      EXPECT_EQ(drawOffOf(second->getZirkFliesswege()[0]), (Sections{a2}));
      EXPECT_TRUE(titles().empty());
    } else {
      EXPECT_EQ(drawOffOf(second->getZirkFliesswege()[0]), Sections{});
      EXPECT_EQ(titles().size(), 1u);
    }
    // The recomputed partner of installation 1's flow path through its own index agrees.
    std::unique_ptr<vxNetFliessweg> again(first->findEntnahmeFliessweg(net, circulations[0], true));
    ASSERT_NE(again, nullptr);
    const vxNetFliesswegSections items = again->getTeilstrecken();
    EXPECT_EQ(Sections(items.begin(), items.end()), drawOffOf(circulations[0]));
  }
}

// ---- the installation's own data

TEST_F(CaptureCirculationTest, DisplayNamesOfTheGenerator) {
  TwWasserkuehler cooler(L"K");
  TwWassererwaermer named(L"H");
  named.setName(L"Speicher Nord");
  struct Case {
    vxNetBauteil* generator;
    int number;
    const wchar_t* name;
  };
  const Case cases[] = {
      {&cooler, 2, L"Zirkulationsanlage Nr. 2 (kalt)"},
      {&named, 1, L"Speicher Nord"},
      {nullptr, 1, L"?"},
  };
  for (const Case& c : cases) {
    vxZirkAnlage installation;
    installation.setGenerator(c.generator);
    installation.setNumber(c.number);
    EXPECT_EQ(installation.getDisplayName(), c.name);
  }
  vxZirkAnlage none;
  none.setDisplayName(L"Neu");
  EXPECT_EQ(none.getDisplayName(), L"?");
  TwWassererwaermer heater(L"H2");
  vxZirkAnlage warm;
  warm.setGenerator(&heater);
  warm.setNumber(3);
  EXPECT_EQ(warm.getDisplayName(), L"Zirkulationsanlage Nr. 3 (warm)");
}

// Supply and limit temperatures (K), worked by hand from the heater's stages
// and the settings: stage 1 55 °C + 5 K, stage 2 50 °C + 4 K; 60 °C hot water.
TEST_F(CaptureCirculationTest, LoweredOperationStagesAndTemperatures) {
  TwWassererwaermer heater(L"H");
  heater.setEigeneWarmwassertemperatur(333.15);
  heater.getUFCData().stufe1 = {true, 55.0, 5.0};
  heater.getUFCData().stufe2 = {true, 50.0, 4.0};
  vxZirkAnlage installation;
  installation.setGenerator(&heater);
  EXPECT_FALSE(installation.hasUfcData());
  EXPECT_EQ(installation.getUfcMode(), 0);
  EXPECT_DOUBLE_EQ(installation.getVorlauftemperatur(2), 333.15);
  heater.setAbsenkbetrieb(true);
  EXPECT_TRUE(installation.hasUfcData());
  EXPECT_EQ(installation.getUfcMode(), 2);
  EXPECT_DOUBLE_EQ(installation.getVorlauftemperatur(2), 50.0 + 4.0 + 273.15);
  EXPECT_DOUBLE_EQ(installation.getVorlauftemperatur(1), 55.0 + 5.0 + 273.15);
  EXPECT_DOUBLE_EQ(installation.getGrenztemperatur(1), 55.0 + 273.15);
  // Before a capture (state 0) and for the design case: the hot-water temperature.
  EXPECT_DOUBLE_EQ(installation.getVorlauftemperatur(0), 333.15);
  // The limit of normal operation: 60 °C less the settings' drop (5 K).
  EXPECT_DOUBLE_EQ(installation.getGrenztemperatur(0), 333.15 - 5.0);
  installation.setUfcMode(2);
  int stage = 0;
  double temperature = 0.0, spread = 0.0;
  installation.getUfcSettings(stage, temperature, spread);
  EXPECT_EQ(stage, 2);
  EXPECT_DOUBLE_EQ(temperature, 50.0);
  EXPECT_DOUBLE_EQ(spread, 4.0);
  installation.clearUfcMode();
  EXPECT_EQ(heater.getUFCData().activeStage, -1);
  heater.getUFCData().stufe2.on = false;
  EXPECT_EQ(installation.getUfcMode(), 1);
}

}  // namespace
