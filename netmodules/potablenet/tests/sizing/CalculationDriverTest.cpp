// The calculation driver on small networks built in the module's container: the run without a
// captured network, chained sub-networks, the steps that later work supplies, classes that are still
// the shared frame; and the pressure set-up and result figures of an installation worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "potablenet/UmgebungOrte.h"
#include "../demand/DemandNetwork.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationDriver.h"
#include "sizing/PressureSetup.h"

namespace {

class CalculationDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
    C1988Config& s = *GetModuleSettings();
    s.calculationStandard = kStdDin1988_300;
    s.networkState = 1;
    s.ejection.active = 0;
    renew();
  }
  void TearDown() override {
    n.reset();
    ReleaseModuleData();
  }

  // A fresh network; the old one goes first, since each owns the module's container.
  void renew() {
    n.reset();
    n = std::make_unique<DemandNetwork>();
  }
  // Reports with the title, and the text of the last one.
  int reports(const wchar_t* title, CString* text = nullptr) {
    int count = 0;
    vxReportUtil& list = n->net->getReports();
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
      if (list[i]->title.Find(title) >= 0) {  // behind the element word
        ++count;
        if (text) *text = list[i]->text;
      }
    return count;
  }
  // Its components also listed as the installation's.
  vxNetTeilstrecke* section(uint32_t medium, std::initializer_list<vxNetBauteil*> items) {
    vxNetTeilstrecke* s = n->section(medium, items);
    for (vxNetBauteil* c : items) n->anlage->getBauteile().Add(c);
    return s;
  }
  // House connection, a pipe, and a consumer drawing 0.1 l/s of cold and hot water.
  vxNetFliessweg* simpleNet() {
    start = n->part(BT_HAUSANSCHLUSS);
    consumer = n->consumer(L"WT", 50800, 0.1, 0.1);
    vxNetTeilstrecke* s1 = section(MEDIUM_KALT, {start, n->pipe(5.0), consumer});
    vxNetFliessweg* path = n->path(MEDIUM_KALT, {s1});
    path->setStartBauteil(start);
    return path;
  }

  std::unique_ptr<DemandNetwork> n;
  TestPart* start = nullptr;
  TwVerbraucher* consumer = nullptr;
};

// Without a captured container the run answers false; a container whose capture failed (state 0)
// is not calculated either, and its reports stay.
TEST_F(CalculationDriverTest, WithoutCapturedNetworkNothingChanges) {
  simpleNet();
  n->net->getReports().addReport(1, 1, L"Vorher", L"Vorher", nullptr, nullptr, nullptr, nullptr, kUnsetReportPoint,
                                 false);
  GetModuleSettings()->networkState = 0;
  EXPECT_FALSE(CalculateAllAnlagen());
  EXPECT_EQ(GetModuleSettings()->networkState, 0);
  EXPECT_EQ(reports(L"Vorher"), 1);
  EXPECT_EQ(n->anlage->getCalculationSummary().design.sectionCount, 0);

  n.reset();  // deletes the container
  GetModuleSettings()->networkState = 1;
  EXPECT_FALSE(CalculateAllAnlagen());
  EXPECT_EQ(GetModuleSettings()->networkState, 1);
}

// A run removes the old reports, sizes and leaves the state at 3 (4 once the materials are
// determined); sections deeper than the first linked sub-network give one warning and are
// calculated all the same.
TEST_F(CalculationDriverTest, ChainedSubnetworksWarnAndAreCalculated) {
  struct Case {
    int16_t deepest;
    int warnings;
  } const cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deepest);
    renew();
    simpleNet();
    for (int16_t depth = 1; depth <= c.deepest; ++depth) {
      vxNetTeilstrecke* linked = section(MEDIUM_KALT, {n->pipe(1.0)});
      linked->setTeilnetzTiefe(depth);
    }
    GetModuleSettings()->networkState = 1;
    n->net->getReports().addReport(1, 1, L"Vorher", L"Vorher", nullptr, nullptr, nullptr, nullptr, kUnsetReportPoint,
                                   false);
    ASSERT_TRUE(CalculateAllAnlagen());
    EXPECT_EQ(reports(L"Vorher"), 0);
    CString text;
    EXPECT_EQ(reports(L"Fehlerhafte Anbindung von Teilnetzen", &text), c.warnings);
    if (c.warnings) {
      EXPECT_GE(text.Find(L"mehr als 2 Teilnetze"), 0);
    }
    EXPECT_GE(GetModuleSettings()->networkState, 3);
    EXPECT_EQ(n->anlage->getCalculationSummary().design.sectionCount, 1 + c.deepest);
    // The tapping-point list of the installation is collected.
    EXPECT_EQ(n->anlage->getEntnahmestellen().GetSize(), 1);
  }
}

// Every optional step has its body: none is reported missing, whatever the network holds. An
// installed body runs instead, with the installation and the pass.
TEST_F(CalculationDriverTest, MissingStepsAreReportedOnlyWhereTheyApply) {
  struct Case {
    const char* what;
    const wchar_t* step;  // named in the report; null: none expected
  } const cases[] = {
      {"plain", nullptr},
      {"ring line", nullptr},          // the ring step runs
      {"flow divider", nullptr},       // the divider step runs
      {"ejection time", nullptr},      // the ejection step runs
      {"flushing consumer", nullptr},  // the flush volumes are calculated
      {"circulation", nullptr},        // the circulation is designed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renew();
    GetModuleSettings()->ejection.active = 0;
    vxNetFliessweg* path = simpleNet();
    const std::string what = c.what;
    if (what == "ring line") {
      auto* ring = new vxNetTeilstrecke;
      n->net->getRingTeilstrecken().Add(ring);
      n->anlage->getRingTeilstrecken().Add(ring);
    } else if (what == "flow divider") {
      section(MEDIUM_KALT, {n->part(BT_VENTURIDUESE)});
    } else if (what == "ejection time") {
      GetModuleSettings()->ejection.active = 1;
      path->setMedium(MEDIUM_WARM);
    } else if (what == "flushing consumer") {
      consumer->spuelart = 1;
    } else if (what == "circulation") {
      n->net->getZirkAnlagen().Add(new vxZirkAnlage);
    }
    GetModuleSettings()->networkState = 1;
    ASSERT_TRUE(CalculateAllAnlagen());
    CString text;
    EXPECT_EQ(reports(L"Berechnungsschritt nicht verfügbar", &text), c.step ? 1 : 0);
    if (c.step) {
      EXPECT_GE(text.Find(c.step), 0);
    }
  }

  static std::vector<std::pair<vxNetAnlage*, int>> calls;
  calls.clear();
  const CalculationHookFn before =
      SetCalculationHook(CalculationHook::kRingBemessung, [](vxNetAnlage* installation, int pass) {
        calls.push_back({installation, pass});
      });
  renew();
  simpleNet();
  auto* ring = new vxNetTeilstrecke;
  n->net->getRingTeilstrecken().Add(ring);
  n->anlage->getRingTeilstrecken().Add(ring);
  GetModuleSettings()->networkState = 1;
  ASSERT_TRUE(CalculateAllAnlagen());
  SetCalculationHook(CalculationHook::kRingBemessung, before);
  EXPECT_EQ(calls, (std::vector<std::pair<vxNetAnlage*, int>>{{n->anlage, 1}, {n->anlage, 2}}));
  EXPECT_EQ(reports(L"Berechnungsschritt nicht verfügbar"), 0);
}

// Components whose class is still the shared frame: each class is named once, however many of its
// components the network holds.
TEST_F(CalculationDriverTest, FrameClassesAreNamedOnce) {
  simpleNet();
  vxNetBauteil* controller1 = n->own(std::make_unique<TwTWMSController>(L"C1"));
  vxNetBauteil* controller2 = n->own(std::make_unique<TwTWMSController>(L"C2"));
  vxNetBauteil* divider = n->own(std::make_unique<TwVenturiDuese>(L"V1"));
  section(MEDIUM_KALT, {controller1, controller2, divider});
  ASSERT_TRUE(CalculateAllAnlagen());
  std::vector<CString> named;
  vxReportUtil& list = n->net->getReports();
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i]->title == L"Bauteilklasse nicht verfügbar") named.push_back(list[i]->text);
  EXPECT_TRUE(named.empty());  // the divider and the controller have their own classes
}

// The pressure set-up of one flow path: house connection (available 4.0 bar, static 5.0 bar) →
// S1 → S2 ending at a pressure-setting component → S3 → consumer. By hand:
//   S1: inlet 400000, static 500000, outlet 400000 − 10000 (geodetic) − 20000 (losses) = 370000;
//   S2: inlet 370000, static 500000 − 10000 = 490000, outlet 370000 − 0 − 30000 = 340000;
//   the component's set pressure p: excess 340000 − p, 0 for a reducer when negative and for a
//   pump when positive; S3 starts at p, inlet and static.
// Stages: S1, S2 stage 0, S3 stage 1; the list [start, component, end]; one partial balance.
TEST_F(CalculationDriverTest, PressureStagesAndStaticPressuresByHand) {
  struct Case {
    int32_t type;
    double set;
    float excess;
  } const cases[] = {
      {BT_DRUCKMINDERER, 300000.0, 40000.0f},
      {BT_DRUCKMINDERER, 360000.0, 0.0f},
      {BT_PUMPE, 360000.0, -20000.0f},
      {BT_PUMPE, 300000.0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SCOPED_TRACE(c.set);
    renew();
    TestPart* house = n->part(BT_HAUSANSCHLUSS);
    house->outletPressure = 400000.0;
    house->setOutletPressure = 500000.0;
    TestPart* setter = n->part(c.type);
    setter->outletPressure = setter->setOutletPressure = c.set;
    TwVerbraucher* end = n->consumer(L"WT", 50800, 0.1, 0.0);
    vxNetTeilstrecke* s1 = section(MEDIUM_KALT, {house, n->pipe()});
    vxNetTeilstrecke* s2 = section(MEDIUM_KALT, {n->pipe(), setter});
    vxNetTeilstrecke* s3 = section(MEDIUM_KALT, {n->pipe(), end});
    DemandNetwork::link(s1, {s2});
    DemandNetwork::link(s2, {s3});
    s1->setGeodaetischerDruck(10000.0);
    s1->getDruckverlust().frictionLoss = 20000.0f;
    s2->getDruckverlust().frictionLoss = 30000.0f;
    s3->setGeodaetischerDruck(20000.0);
    vxNetFliessweg* path = n->path(MEDIUM_KALT, {s1, s2, s3});
    path->setStartBauteil(house);

    SetupFliesswegDruckstufen(n->anlage);
    EXPECT_EQ(s1->getDruckzone(), 0);
    EXPECT_EQ(s2->getDruckzone(), 0);
    EXPECT_EQ(s3->getDruckzone(), 1);
    EXPECT_EQ(path->getTeilbilanzCount(), 1);
    ASSERT_EQ(path->getBauteilListe().GetSize(), 3);
    EXPECT_EQ(path->getBauteilListe()[1], setter);
    EXPECT_EQ(path->getBauteilListe()[2], end);

    setupStatischeDruecke(n->anlage);
    EXPECT_DOUBLE_EQ(s1->getStartPressure(), 400000.0);
    EXPECT_DOUBLE_EQ(s1->getStaticStartPressure(), 500000.0);
    EXPECT_DOUBLE_EQ(s2->getStartPressure(), 370000.0);
    EXPECT_DOUBLE_EQ(s2->getStaticStartPressure(), 490000.0);
    EXPECT_FLOAT_EQ(s2->getOutletPressureSurplus(), c.excess);
    EXPECT_DOUBLE_EQ(s3->getStartPressure(), c.set);
    EXPECT_DOUBLE_EQ(s3->getStaticStartPressure(), c.set);

    // The sizing recorded the path as most unfavourable in stage 1: only S3 is marked.
    n->anlage->getCalculationSummary().unguenstigste.Add({path, 1});
    MarkUnguenstigsteFliesswege(n->anlage);
    EXPECT_FALSE(s1->isUnguenstig());
    EXPECT_FALSE(s2->isUnguenstig());
    EXPECT_TRUE(s3->isUnguenstig());
  }
}

// Flow paths that share their beginning, in any order: each section's stage and each flow path's
// stage components are those of its own sections. House → s1 (ends at reducer R1) → s2 (ends at
// reducer R2) → s3 → consumer E3, and s2 → s4 → consumer E4. Flow paths A [s1 s2] (ends at R2:
// its own end opens no stage), B [s1 s2 s3], C [s1 s2 s4], D [s1] (ends at R1). By hand: s1 stage 0,
// s2 1 (after R1), s3 and s4 2 (after R2); A one stage [house R1 R2], B and C two [house R1 R2 E],
// D none [house R1].
TEST_F(CalculationDriverTest, PressureStagesOfFlowPathsSharingTheirBeginning) {
  const std::vector<std::vector<int>> orders = {{0, 1, 2, 3}, {3, 1, 0, 2}, {1, 2, 0, 3}, {2, 3, 1, 0}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    renew();
    TestPart* house = n->part(BT_HAUSANSCHLUSS);
    TestPart* r1 = n->part(BT_DRUCKMINDERER);
    TestPart* r2 = n->part(BT_DRUCKMINDERER);
    r1->outletPressure = 400000.0;
    r2->outletPressure = 300000.0;
    TwVerbraucher* e3 = n->consumer(L"WT", 50800, 0.1, 0.0);
    TwVerbraucher* e4 = n->consumer(L"WT", 50800, 0.1, 0.0);
    vxNetTeilstrecke* s1 = section(MEDIUM_KALT, {house, n->pipe(), r1});
    vxNetTeilstrecke* s2 = section(MEDIUM_KALT, {n->pipe(), r2});
    vxNetTeilstrecke* s3 = section(MEDIUM_KALT, {n->pipe(), e3});
    vxNetTeilstrecke* s4 = section(MEDIUM_KALT, {n->pipe(), e4});
    std::vector<vxNetFliessweg*> paths(4);
    for (int k : order) {
      vxNetFliessweg*& path = paths[size_t(k)];
      switch (k) {
        case 0: path = n->path(MEDIUM_KALT, {s1, s2}); break;
        case 1: path = n->path(MEDIUM_KALT, {s1, s2, s3}); break;
        case 2: path = n->path(MEDIUM_KALT, {s1, s2, s4}); break;
        default: path = n->path(MEDIUM_KALT, {s1}); break;
      }
      path->setStartBauteil(house);
    }

    SetupFliesswegDruckstufen(n->anlage);
    EXPECT_EQ(s1->getDruckzone(), 0);
    EXPECT_EQ(s2->getDruckzone(), 1);
    EXPECT_EQ(s3->getDruckzone(), 2);
    EXPECT_EQ(s4->getDruckzone(), 2);
    const std::vector<std::vector<vxNetBauteil*>> lists = {
        {house, r1, r2}, {house, r1, r2, e3}, {house, r1, r2, e4}, {house, r1}};
    const int stages[] = {1, 2, 2, 0};
    for (size_t k = 0; k < paths.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(paths[k]->getTeilbilanzCount(), stages[k]);
      const vxNetBauteilArray& list = paths[k]->getBauteilListe();
      EXPECT_EQ(std::vector<vxNetBauteil*>(list.GetData(), list.GetData() + list.GetSize()), lists[k]);
    }
  }
}

// The pressure set-up with the StatischeDrueckeOrder gives the pressures of the walk along every flow
// path while it leaves out the visits that cannot change one: a section is visited again only when
// it or a section it feeds was written to since its last visit. House connection: available
// 3.0 bar, static 4.0 bar; every section loses 20000 Pa, "steep" ones 400000 Pa (their outlet falls
// below 0).
TEST_F(CalculationDriverTest, StaticPressuresLeaveOutVisitsThatChangeNothing) {
  enum Shape { kTree, kTwoFeeds, kStartInside, kLinkMetFirst, kLinkMetAfter, kLinkElsewhere, kStoreTree };
  struct Case {
    Shape shape;
    size_t visits;
  } const cases[] = {
      {kTree, 4},            // s1 s2 s3, s4 (s1 again changes nothing)
      {kTwoFeeds, 7},        // s1 u1 k m, u2 k m (u2 wrote to k, k to m)
      {kStartInside, 5},     // s1 s2 s3, s2 s3 (s2 now takes its flow path's start)
      {kLinkMetFirst, 3},    // t1 t2, s1 (nothing visits t1 after s1 wrote to it)
      {kLinkMetAfter, 3},    // s1, t1 t2
      {kLinkElsewhere, 11},  // s1, t1 ... t10 (sections outside the installation's lists)
      {kStoreTree, 7},       // s1 s2 s3 s4, s5, s6 s7 (the flow path s1 s2 meets nothing new)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    renew();
    TestPart* house = n->part(BT_HAUSANSCHLUSS);
    house->outletPressure = 300000.0;
    house->setOutletPressure = 400000.0;
    std::vector<vxNetTeilstrecke*> all;
    const auto make = [&](std::initializer_list<vxNetBauteil*> items, bool steep = false) {
      vxNetTeilstrecke* s = section(MEDIUM_KALT, items);
      s->getDruckverlust().frictionLoss = steep ? 400000.0f : 20000.0f;
      all.push_back(s);
      return s;
    };
    const auto end = [&] { return n->consumer(L"WT", 50800, 0.1, 0.0); };
    const auto from = [](vxNetFliessweg* path, vxNetBauteil* start) {
      path->setStartBauteil(start);
      return path;
    };
    vxNetTeilstrecke* s1 = make({house, n->pipe()});
    switch (c.shape) {
      case kTree: {  // s1 → s2 (ends at a reducer set to 2.0 bar) → s3; s1 → s4
        TestPart* reducer = n->part(BT_DRUCKMINDERER);
        reducer->outletPressure = reducer->setOutletPressure = 200000.0;
        vxNetTeilstrecke* s2 = make({n->pipe(), reducer});
        vxNetTeilstrecke* s3 = make({n->pipe(), end()});
        vxNetTeilstrecke* s4 = make({n->pipe(), end()});
        DemandNetwork::link(s1, {s2, s4});
        DemandNetwork::link(s2, {s3});
        from(n->path(MEDIUM_KALT, {s1, s2, s3}), house);
        from(n->path(MEDIUM_KALT, {s1, s4}), house);
        break;
      }
      case kStoreTree: {  // s1 → s2 → s3 → s4, s2 → s5; s1 → s6 (steep) → s7; flow paths of one store
        vxNetTeilstrecke* s2 = make({n->pipe()});
        vxNetTeilstrecke* s3 = make({n->pipe()});
        vxNetTeilstrecke* s4 = make({n->pipe(), end()});
        vxNetTeilstrecke* s5 = make({n->pipe(), end()});
        vxNetTeilstrecke* s6 = make({n->pipe()}, true);
        vxNetTeilstrecke* s7 = make({n->pipe(), end()});
        DemandNetwork::link(s1, {s2, s6});
        DemandNetwork::link(s2, {s3, s5});
        DemandNetwork::link(s3, {s4});
        DemandNetwork::link(s6, {s7});
        // The store in the tree's order; each flow path its pieces of it: {start place, count}.
        auto store = std::make_shared<vxNetFliesswegStore>(std::vector<vxNetTeilstrecke*>{s1, s2, s3, s4, s5, s6, s7});
        store->setOrder(std::make_shared<vxNetFliesswegOrder>(), {});
        const auto share = [&](vxNetFliessweg* path, std::initializer_list<std::pair<int, int>> places) {
          const INT_PTR count = path->getTeilstreckenCount();
          std::vector<vxNetFliesswegSections::Piece> pieces;
          for (const auto& [at, n] : places) pieces.push_back({store->data() + at, n});
          path->shareTeilstrecken(store, pieces);
          EXPECT_EQ(path->getTeilstreckenCount(), count);
        };
        share(from(n->path(MEDIUM_KALT, {s1, s2, s3, s4}), house), {{0, 4}});
        share(from(n->path(MEDIUM_KALT, {s1, s2, s5}), house), {{0, 2}, {4, 1}});
        share(from(n->path(MEDIUM_KALT, {s1, s6, s7}), house), {{0, 1}, {5, 2}});
        share(from(n->path(MEDIUM_KALT, {s1, s2}), house), {{0, 2}});
        break;
      }
      case kTwoFeeds: {  // s1 → u1 → k → m and s1 → u2 (steep) → k → m
        vxNetTeilstrecke* u1 = make({n->pipe()});
        vxNetTeilstrecke* u2 = make({n->pipe()}, true);
        vxNetTeilstrecke* k = make({n->pipe()});
        vxNetTeilstrecke* m = make({n->pipe(), end()});
        DemandNetwork::link(s1, {u1, u2});
        DemandNetwork::link(u1, {k});
        DemandNetwork::link(u2, {k});
        DemandNetwork::link(k, {m});
        from(n->path(MEDIUM_KALT, {s1, u1, k, m}), house);
        from(n->path(MEDIUM_KALT, {s1, u2, k, m}), house);
        break;
      }
      case kStartInside: {  // s1 (steep) → s2; a second flow path starts at s2's first component
        s1->getDruckverlust().frictionLoss = 400000.0f;
        TestPart* inner = n->part(BT_HAUSANSCHLUSS);
        inner->outletPressure = 250000.0;
        vxNetTeilstrecke* s2 = make({inner, n->pipe()});
        vxNetTeilstrecke* s3 = make({n->pipe(), end()});
        DemandNetwork::link(s1, {s2});
        DemandNetwork::link(s2, {s3});
        from(n->path(MEDIUM_KALT, {s1, s2, s3}), house);
        from(n->path(MEDIUM_KALT, {s2, s3}), inner);
        break;
      }
      case kLinkElsewhere: {  // s1 ends at a riser outlet linking t1 → ... → t10 of another installation
        auto* outlet = n->own(std::make_unique<TwStrangausgang>(CString(L"SA")));
        s1->addBauteil(outlet);
        TestPart* inlet = n->part(BT_STRANGEINGANG);
        inlet->outletPressure = 150000.0;
        std::vector<vxNetTeilstrecke*> run{make({inlet, n->pipe()})};
        inlet->setOwner(run[0]);
        outlet->setTeilnetzstart(inlet);
        for (int i = 1; i < 10; ++i) {
          run.push_back(make({n->pipe()}));
          DemandNetwork::link(run[size_t(i) - 1], {run.back()});
        }
        run.back()->addBauteil(end());
        vxNetTeilstreckeArray& listed = n->anlage->getTeilstrecken();
        for (INT_PTR i = listed.GetSize() - 1; i >= 0; --i)
          if (listed[i] != s1) listed.RemoveAt(i);
        from(n->path(MEDIUM_KALT, {s1}), house);
        auto* linked = new vxNetFliessweg;
        for (vxNetTeilstrecke* t : run) linked->appendTeilstrecke(t);
        linked->setEndBauteil(run.back()->getBauteilAt(run.back()->getBauteilCount() - 1));
        linked->setMedium(MEDIUM_KALT);
        n->net->addFliessweg(linked);
        n->anlage->getFliesswege().Add(from(linked, inlet));
        break;
      }
      case kLinkMetFirst:
      case kLinkMetAfter: {  // s1 ends at a riser outlet linking the sub-network t1 → t2
        auto* outlet = n->own(std::make_unique<TwStrangausgang>(CString(L"SA")));
        s1->addBauteil(outlet);
        TestPart* inlet = n->part(BT_STRANGEINGANG);
        inlet->outletPressure = 150000.0;
        vxNetTeilstrecke* t1 = make({inlet, n->pipe()});
        vxNetTeilstrecke* t2 = make({n->pipe(), end()});
        inlet->setOwner(t1);
        outlet->setTeilnetzstart(inlet);
        DemandNetwork::link(t1, {t2});
        if (c.shape == kLinkMetFirst) from(n->path(MEDIUM_KALT, {t1, t2}), inlet);
        from(n->path(MEDIUM_KALT, {s1}), house);
        if (c.shape == kLinkMetAfter) from(n->path(MEDIUM_KALT, {t1, t2}), inlet);
        break;
      }
    }

    struct Pressures {
      double start, statics;
      float surplus;
    };
    const auto taken = [&] {
      std::vector<Pressures> p;
      for (const vxNetTeilstrecke* s : all)
        p.push_back({s->getStartPressure(), s->getStaticStartPressure(), s->getOutletPressureSurplus()});
      return p;
    };
    setupStatischeDruecke(n->anlage);
    const std::vector<Pressures> walked = taken();
    for (vxNetTeilstrecke* s : all) s->setOutletPressureSurplus(-1.0f);
    {
      const StatischeDrueckeOrder order(n->anlage);
      EXPECT_EQ(order.visitCount(), c.visits);
      setupStatischeDruecke(n->anlage, &order);
    }
    const std::vector<Pressures> once = taken();
    for (size_t i = 0; i < all.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(once[i].start, walked[i].start);
      EXPECT_EQ(once[i].statics, walked[i].statics);
      EXPECT_EQ(once[i].surplus, walked[i].surplus);
    }
    // s1: inlet 300000, outlet 300000 − 20000 (or − 400000 when steep), static 400000.
    EXPECT_DOUBLE_EQ(s1->getStartPressure(), 300000.0);
    EXPECT_DOUBLE_EQ(s1->getStaticStartPressure(), 400000.0);
    if (c.shape == kTree) {
      EXPECT_DOUBLE_EQ(all[3]->getStartPressure(), 280000.0);  // s4 from s1's outlet
      EXPECT_DOUBLE_EQ(all[2]->getStartPressure(), 200000.0);  // s3 behind the reducer
    }
    if (c.shape == kStoreTree) {
      // s2 and s6 from s1's outlet 280000; s3, s5 from s2's 260000; s4 from s3's 240000; s7 from
      // s6's 280000 − 400000 = −120000 (not positive, taken as it is). Static: 400000 throughout
      // (no height, no pump).
      EXPECT_DOUBLE_EQ(all[1]->getStartPressure(), 280000.0);
      EXPECT_DOUBLE_EQ(all[2]->getStartPressure(), 260000.0);
      EXPECT_DOUBLE_EQ(all[3]->getStartPressure(), 240000.0);
      EXPECT_DOUBLE_EQ(all[4]->getStartPressure(), 260000.0);
      EXPECT_DOUBLE_EQ(all[5]->getStartPressure(), 280000.0);
      EXPECT_DOUBLE_EQ(all[6]->getStartPressure(), -120000.0);
      for (const vxNetTeilstrecke* s : all) EXPECT_DOUBLE_EQ(s->getStaticStartPressure(), 400000.0);
    }
    if (c.shape == kTwoFeeds) {
      // u1's outlet 280000 − 20000 = 260000 reaches k first, then u2's 280000 − 400000 = −120000,
      // which is not positive and so taken as it is; m starts at k's outlet −120000 − 20000.
      EXPECT_DOUBLE_EQ(all[3]->getStartPressure(), -120000.0);
      EXPECT_DOUBLE_EQ(all[4]->getStartPressure(), -140000.0);
    }
    if (c.shape == kLinkMetFirst || c.shape == kLinkMetAfter || c.shape == kLinkElsewhere) {
      EXPECT_DOUBLE_EQ(all[1]->getStaticStartPressure(), 400000.0);  // t1 takes s1's static pressure
    }
  }
}

// A riser inlet whose pressure is calculated asks for what the flow path of its sub-network needs:
// losses 30000 Pa + geodetic 10000 Pa + minimum flow pressure 100000 Pa = 140000 Pa. A higher
// pressure stays; an inlet that is not linked is left alone. A raised inlet puts the installation
// into sizing mode 2.
TEST_F(CalculationDriverTest, SubnetInletPressures) {
  class Inlet : public TestPart {
   public:
    using TestPart::TestPart;
    int queryValue(int key, void*, int) override { return key == 35 && linked ? 1 : 0; }
    void setOutletPressure(double pressure) override { outletPressure = pressure; }
    bool linked = false;
  };
  struct Case {
    bool linked;
    double before, after;
    int phase;
  } const cases[] = {{true, 50000.0, 140000.0, 2}, {true, 200000.0, 200000.0, 0}, {false, 50000.0, 50000.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    SCOPED_TRACE(c.linked);
    renew();
    auto* inlet = n->own(std::make_unique<Inlet>(BT_STRANGEINGANG));
    inlet->linked = c.linked;
    inlet->outletPressure = c.before;
    TestPart* end = n->part(BT_VERBRAUCHER);
    end->flowPressure = 100000.0;
    vxNetTeilstrecke* t1 = section(MEDIUM_KALT, {inlet, n->pipe(), end});
    t1->setTeilnetzTiefe(1);
    t1->setGeodaetischerDruck(10000.0);
    t1->getDruckverlust().frictionLoss = 30000.0f;
    n->path(MEDIUM_KALT, {t1})->setStartBauteil(inlet);
    n->anlage->setCalculationPhase(0);

    UpdateSubnetInletPressures(n->anlage);
    EXPECT_DOUBLE_EQ(inlet->outletPressure, c.after);
    EXPECT_EQ(n->anlage->getCalculationPhase(), c.phase);
  }
}

// A drawn pipe split into pieces of DN 20 and DN 25: every piece takes the DN 25 dimension.
TEST_F(CalculationDriverTest, PipePiecesTakeTheWidestDimension) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  ASSERT_NE(pool, nullptr);
  TestPart* drawn = n->pipe();
  TestPart* narrow = n->pipe();
  TestPart* wide = n->pipe();
  narrow->getDimension().DN = 20;
  narrow->getDimension().innerDiameter = 0.020;
  wide->getDimension().DN = 25;
  wide->getDimension().innerDiameter = 0.026;
  wide->getDimension().outerDiameter = 0.032;
  auto* entry = new parentAndVirtuals(drawn);
  entry->addVirtual(narrow, 1);
  entry->addVirtual(wide, 1);
  pool->getParents().Add(entry);
  UnifyVirtualPipeDimensions(n->anlage);
  pool->getParents().RemoveAll();
  delete entry;  // keeps the test's parent
  EXPECT_EQ(narrow->getDimension().DN, 25);
  EXPECT_DOUBLE_EQ(narrow->getDimension().innerDiameter, 0.026);
  EXPECT_DOUBLE_EQ(narrow->getDimension().outerDiameter, 0.032);
  EXPECT_EQ(wide->getDimension().DN, 25);
}

// Result figures of two sections, by hand: cold S1 10 m of DN 20 (d 20 mm) → 10 · π/4 · 0.02² =
// 3.1416 l; hot S2 5 m of DN 15 (d 16 mm) laid twice → 10 m, 10 · π/4 · 0.016² = 2.0106 l.
TEST_F(CalculationDriverTest, ResultFiguresByHand) {
  vxNetTeilstrecke* s1 = section(MEDIUM_KALT, {n->pipe(10.0)});
  TestPart* twice = n->pipe(5.0);
  twice->setPieceCount(2);
  vxNetTeilstrecke* s2 = section(MEDIUM_WARM, {twice});
  s1->getDimension().DN = 20;
  s1->getDimension().innerDiameter = 0.020;
  s2->getDimension().DN = 15;
  s2->getDimension().innerDiameter = 0.016;
  n->path(MEDIUM_WARM, {s1, s2});
  setupErgebnisse(n->anlage);
  const auto& d = n->anlage->getCalculationSummary().design;
  EXPECT_EQ(d.sectionCount, 2);
  EXPECT_EQ(d.componentCount, 2);
  EXPECT_EQ(d.flowPathCount, 1);
  EXPECT_FLOAT_EQ(d.coldLength, 10.0f);
  EXPECT_FLOAT_EQ(d.hotLength, 10.0f);
  EXPECT_NEAR(d.coldVolume, 10.0 * std::numbers::pi / 4.0 * 0.02 * 0.02, 1e-7);
  EXPECT_NEAR(d.hotVolume, 10.0 * std::numbers::pi / 4.0 * 0.016 * 0.016, 1e-7);
  EXPECT_EQ(d.maxDn, 20);
  EXPECT_EQ(d.minDn, 15);
}

// Boosters: without one nothing changes; a neutral booster without a head given by hand starts
// without pump pressure, a set outlet pressure takes its preset; a second call changes nothing.
TEST_F(CalculationDriverTest, BoosterSetUp) {
  simpleNet();
  EXPECT_FALSE(InitDEAs(n->anlage));
  auto* pump = n->own(std::make_unique<TwPumpe>(L"P1"));
  pump->head = 12.0;
  pump->getDruckverlust().pumpPressure = 120000.0f;
  pump->outletPressureMode = 1;
  pump->presetOutletPressure = 450000.0;
  pump->outletPressure = 300000.0;
  section(MEDIUM_KALT, {pump});
  EXPECT_TRUE(InitDEAs(n->anlage));
  EXPECT_DOUBLE_EQ(pump->head, 0.0);
  EXPECT_FLOAT_EQ(pump->getDruckverlust().pumpPressure, 0.0f);
  EXPECT_DOUBLE_EQ(pump->outletPressure, 450000.0);
  EXPECT_FALSE(InitDEAs(n->anlage));
}

// The room book collects nothing while it is off or no rooms are defined.
TEST_F(CalculationDriverTest, RoomBookOffOrWithoutRooms) {
  simpleNet();
  n->anlage->getRaumEintraege().emplace_back().name = L"alt";
  GetModuleSettings()->collectRoomBook = 0;
  ClearUmgebungOrte();
  CollectRaumbuchDaten(n->anlage);
  EXPECT_TRUE(n->anlage->getRaumEintraege().empty());
  n->anlage->getRaumEintraege().emplace_back().name = L"alt";
  GetModuleSettings()->collectRoomBook = 1;
  CollectRaumbuchDaten(n->anlage);
  EXPECT_TRUE(n->anlage->getRaumEintraege().empty());
}

}  // namespace
