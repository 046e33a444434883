// Gullies and roof drains, roof areas and box gutters: the runoff after EN 12056-3 with the rain of
// the drawing, the drain shares, the outline tests, the water levels and capacities of the drains,
// the start-up and overflow formulas, and a small drawing of a roof, a gutter and three drains.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <afx/ui/driver.h>
#include <corebase/ImageWnd.h>
#include <corebase/Interpolation.h>
#include <netcommon/EN12056T3.h>
#include <netframework/ModuleImages.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/LabelInfo.h>
#include <netframework/vxReportUtil.h>

#include "../../../tests/fixtures/StubCadWrapper.h"
#include "ForwardingCadWrapper.h"
#include "DrainHostFixture.h"
#include "RoofTestSupport.h"
#include "drainnet/AwAblauf.h"
#include "drainnet/AwCalculationDlg.h"
#include "drainnet/AwCapture.h"
#include "drainnet/AwLabel.h"
#include "drainnet/AwLabels.h"
#include "drainnet/AwRoofHydraulics.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/RoofDialogs.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

// The module's capture for batch runs (no dialogs): 1 when captured.
extern "C" int AwCaptureForBatch(const wchar_t* folder, int* counts);

namespace {

vxBasePoint3dArray RoofOutline(std::initializer_list<vxBasePoint3d> points) {
  vxBasePoint3dArray out;
  for (const vxBasePoint3d& p : points) out.Add(p);
  return out;
}

// A drain of the pool (which owns it) with a flow path of the network starting at it.
AwAblauf* AddRoofDrain(RoofPoolScope& scope, vxNetContainer& net, const CString& id, const vxBasePoint3d& at,
                       int kind = 0) {
  auto* drain = new AwAblauf(id);
  drain->setInsertionPoint(at);
  drain->setRainKind(kind);
  scope.pool.addBauteil(drain);
  net.createFliessweg()->setStartBauteil(drain);
  return drain;
}

}  // namespace

// Start-up flow term, start-up diameter and overflow width, worked by hand:
// 2 l/s · sqrt(4000 / 16000) = 1 l/s, whose diameter ln(1 / 1.2 / 0.868) / 0.0188 < 0 gives 0;
// 20 l/s at h = A: ln(20 / 1.2 / 0.868) / 0.0188 = ln(19.2012) / 0.0188 = 157.18 mm;
// b = 24000 · Q / h^1.5: 10 l/s over 100 mm 240 mm, 10.40 over 25 mm 1996.8 mm, 5.0 over 30 mm 730.3 mm.
TEST(DrainRoofHydraulics, StartUpAndOverflowWidth) {
  EXPECT_DOUBLE_EQ(GetAnlaufFaktor(), 1.2);
  struct Flow {
    double q, h, a, term, diameter;
  };
  for (const Flow& f : std::vector<Flow>{{2.0, 4000.0, 16000.0, 1.0, 0.0},
                                         {20.0, 5000.0, 5000.0, 20.0, 157.18},
                                         {20.0, -100.0, 5000.0, 0.0, 0.0},  // negative ratio
                                         {20.0, 5000.0, 0.0, 0.0, 0.0},     // no available pressure
                                         {0.0, 5000.0, 5000.0, 0.0, 0.0}}) {
    EXPECT_NEAR(BerechneAnlaufdurchfluss(f.q, f.h, f.a), f.term, 1e-9) << f.q << " " << f.h << " " << f.a;
    EXPECT_NEAR(BerechneMaxAnlaufdurchmesser(f.q, f.h, f.a), f.diameter, 0.01) << f.q << " " << f.h << " " << f.a;
  }
  struct Weir {
    double q, head, width;
  };
  for (const Weir& w : std::vector<Weir>{
           {10.0, 100.0, 240.0}, {10.40, 25.0, 1996.8}, {5.0, 30.0, 730.30}, {10.0, 0.0, 1e10}, {10.0, -5.0, 1e10}})
    EXPECT_NEAR(BerechneNotueberlaufBreite(w.q, w.head), w.width, 0.01) << w.q << " " << w.head;
}

// Segments, outlines and the ray test: a point on an edge of a square is on the outline, the
// middle of the square inside, a point beyond it outside; a bow-tie crosses itself, a square and
// a polygon of 100,000 vertices on a circle do not.
TEST(DrainRoofGeometry, OutlinesSegmentsAndCrossings) {
  const vxBasePoint3dArray square = RoofOutline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
  const vxBasePoint3dArray bowTie = RoofOutline({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}});
  struct Case {
    const char* what;
    vxBasePoint3d p;
    bool onOutline;
    int inPolygon;  // -1: the ray test alone is not asked on an edge
  };
  for (const Case& c : std::vector<Case>{{"on the lower edge", {5, 0, 0}, true, -1},
                                         {"on a corner", {10, 10, 0}, true, -1},
                                         {"inside", {5, 5, 0}, false, 1},
                                         {"inside near the left edge", {0.5, 9.5, 0}, false, 1},
                                         {"outside to the right", {11, 5, 0}, false, 0},
                                         {"outside to the left", {-1, 5, 0}, false, 0},
                                         {"outside at a corner's height", {-1, 10, 0}, false, 0},
                                         {"on the edge, another height", {0, 5, 300}, true, -1}}) {
    EXPECT_EQ(IsPointOnOutline(square, c.p), c.onOutline) << c.what;
    if (c.inPolygon >= 0) {
      EXPECT_EQ(IsPointInPolygon(square, c.p), c.inPolygon == 1) << c.what;
    }
  }
  // An L-shaped roof whose inner corner lies at the height of the point: the ray through that
  // vertex and through the outer corner still counts one crossing.
  const vxBasePoint3dArray ell =
      RoofOutline({{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}});
  EXPECT_TRUE(IsPointInPolygon(ell, {5, 10, 0}));
  EXPECT_TRUE(IsPointInPolygon(ell, {5, 15, 0}));
  EXPECT_FALSE(IsPointInPolygon(ell, {15, 15, 0}));
  EXPECT_TRUE(IsPointOnSegment({0, 0, 0}, {10, 0, 0}, {4, 0, 0}));
  EXPECT_FALSE(IsPointOnSegment({0, 0, 0}, {10, 0, 0}, {11, 0, 0}));
  EXPECT_FALSE(IsPointOnSegment({0, 0, 0}, {10, 0, 0}, {-1, 0, 0}));
  EXPECT_FALSE(IsPointOnSegment({0, 0, 0}, {10, 0, 0}, {4, 0.01, 0}));
  EXPECT_FALSE(IsPointOnSegment({0, 0, 0}, {0, 0, 0}, {0, 0, 0}));  // no segment
  EXPECT_FALSE(HasCrossingEdges(square, false));
  EXPECT_TRUE(HasCrossingEdges(bowTie, false));
  EXPECT_EQ(IndexOfMaxCoordinate(square, 0), 1);
  EXPECT_EQ(IndexOfMaxCoordinate(square, 1), 2);
  EXPECT_EQ(IndexOfMaxCoordinate(square, 3), -1);
  EXPECT_EQ(IndexOfMaxCoordinate(vxBasePoint3dArray(), 0), -1);
  vxBasePoint3dArray circle;
  const int n = 100000;
  for (int i = 0; i < n; ++i) circle.Add({1e6 * std::cos(2.0 * M_PI * i / n), 1e6 * std::sin(2.0 * M_PI * i / n), 0.0});
  EXPECT_FALSE(HasCrossingEdges(circle, false));
  EXPECT_TRUE(IsPointInPolygon(circle, {0, 0, 0}));
  EXPECT_FALSE(IsPointInPolygon(circle, {2e6, 0, 0}));
}

// The drain's water levels: on a gutter always 55; on a roof with hmax 50 and hDA 30 the emergency
// drain 20, the normal one 30; without roof the backwater height, 35 when it is 0.
TEST(DrainAblauf, WaterLevelsAndCapacity) {
  AwAblauf drain(L"");
  AwAblauf emergency(L"");
  emergency.setRainKind(1);
  EXPECT_TRUE(emergency.isEmergencyDrain());
  EXPECT_TRUE(emergency.isNotablauf());
  struct Level {
    bool flat;
    double hmax, hda, normal, emergencyLevel;
  };
  for (const Level& l : std::vector<Level>{{true, 50, 30, 30, 20}, {false, 50, 30, 55, 55}, {true, 55, 30, 30, 25}}) {
    EXPECT_DOUBLE_EQ(drain.getWaterLevel(l.flat, l.hmax, l.hda), l.normal);
    EXPECT_DOUBLE_EQ(emergency.getWaterLevel(l.flat, l.hmax, l.hda), l.emergencyLevel);
  }
  drain.backwaterHeight = 20;
  EXPECT_DOUBLE_EQ(drain.getDesignWaterLevel(), 20.0);
  drain.backwaterHeight = 0;
  EXPECT_DOUBLE_EQ(drain.getDesignWaterLevel(), 35.0);
  CDachflaeche roof(L"");
  roof.maxHeight = 50;
  roof.overflowHeight = 30;
  emergency.setRoofArea(&roof);
  EXPECT_DOUBLE_EQ(emergency.getDesignWaterLevel(), 20.0);
  CRinne gutter(L"");
  emergency.setRoofArea(&gutter);
  EXPECT_DOUBLE_EQ(emergency.getDesignWaterLevel(), 55.0);

  // Capacity: the curve "1.5;20;3.0;55" at 35 mm gives 1.5 + 1.5 · 15 / 35 = 2.143 l/s; without
  // a usable curve Qmax 10 · h / 35 (at most Qmax); the largest double asks for Qmax itself.
  struct Capacity {
    const wchar_t* curve;
    double h, q;
  };
  drain.maxPerformance = 10.0f;
  for (const Capacity& c : std::vector<Capacity>{{L"1.5;20;3.0;55", 35.0, 2.142857},
                                                 {L"", 20.0, 5.714286},
                                                 {L"", 70.0, 10.0},
                                                 {L"", -5.0, 0.0},
                                                 {L"1.5;;3", 20.0, 5.714286},
                                                 {L"abc", 35.0, 10.0},
                                                 {L"-5;-10", 35.0, 10.0},
                                                 {L"1.5;20;3.0;55", DBL_MAX, 10.0}}) {
    drain.curve1 = c.curve;
    EXPECT_NEAR(drain.getCapacity(c.h), c.q, 1e-5) << CStringA(c.curve).GetString() << " at " << c.h;
  }
  // A siphonic drain's reference level is 55 mm: 10 · 20 / 55 = 3.636 l/s.
  double h = 20.0, qmax = 10.0;
  EXPECT_NEAR(CEN12056T3::getMaxAblaufleistung(h, qmax, CString(), true), 3.636364, 1e-5);
  CString big;
  for (int i = 0; i < 10000; ++i) big.AppendFormat(L"%d;%d;", i, i);
  drain.curve1 = big;
  CLinearInterpolation curve;
  EXPECT_TRUE(drain.getPerformanceCurve(curve));
  EXPECT_EQ(curve.getSize(), 10000);
  EXPECT_NEAR(drain.getCapacity(35.0), 35.0, 1e-9);
}

// The product record: kinds checked before anything is taken; the emergency mark, Qmax, the DN and
// the curves of a good record; a record with a text where Qmax belongs is refused.
TEST(DrainAblauf, ProductRecordItems) {
  vxResbufList good;
  good.AddString(kXdAppName, L"Vexaro_DRE");
  good.AddString(kXdText, L"notdachablauf");
  good.AddDouble(kXdReal, 12.5);
  good.AddDouble(kXdReal, 0.8);
  good.AddString(kXdText, L"MAKER");
  good.AddString(kXdText, L"A-100");
  good.AddShort(kXdShort, 100);
  good.AddString(kXdText, L"Drain 100");
  good.AddString(kXdText, L"1.5;20;3.0;55");
  good.AddString(kXdText, L"2;20;4;55");
  AwDrainProductData data;
  ASSERT_TRUE(ParseDrainProductData(good, data));
  EXPECT_TRUE(data.emergency);
  EXPECT_DOUBLE_EQ(data.maxPerformance, 12.5);
  EXPECT_EQ(data.connectionDn, 100);
  EXPECT_EQ(data.curve1, CString(L"1.5;20;3.0;55"));
  EXPECT_EQ(data.curve2, CString(L"2;20;4;55"));

  vxResbufList noDn;
  noDn.AddString(kXdAppName, L"Vexaro_DRE");
  noDn.AddString(kXdText, L"DACHABLAUF");
  noDn.AddDouble(kXdReal, 8.0);
  noDn.AddDouble(kXdReal, 0.0);
  noDn.AddString(kXdText, L"MAKER");
  noDn.AddString(kXdText, L"A-70");
  noDn.AddString(kXdText, L"Drain 70");
  AwDrainProductData second;
  ASSERT_TRUE(ParseDrainProductData(noDn, second));
  EXPECT_FALSE(second.emergency);
  EXPECT_FALSE(second.hasConnectionDn);
  EXPECT_EQ(second.productText, CString(L"Drain 70"));

  vxResbufList wrong;
  wrong.AddString(kXdAppName, L"Vexaro_DRE");
  wrong.AddString(kXdText, L"NOTDACHABLAUF");
  wrong.AddString(kXdText, L"12.5");
  AwDrainProductData untouched;
  untouched.maxPerformance = 3.0;
  EXPECT_FALSE(ParseDrainProductData(wrong, untouched));
  EXPECT_DOUBLE_EQ(untouched.maxPerformance, 3.0);
}

// The BT record in its order and the three old binary forms (1480, 16, 12 bytes).
TEST(DrainAblauf, RecordsAndOldRecords) {
  AwAblauf drain(L"");
  drain.area = 240.0f;
  drain.designPerformance = 7.68f;
  drain.maxPerformance = 12.0f;
  drain.c = 0.8f;
  drain.roofType = 4;
  drain.backwaterHeight = 40;
  drain.connectionDn = 100;
  drain.setRainKind(2);
  drain.flatRoof = 0;
  vxResbufList bt;
  bt.AddString(kXdAppName, L"VX_AW_BT");
  {
    vxDbXDataFiler w(Vexaro::ftBauteil, &bt);
    ASSERT_TRUE(drain.writeBauteilXData(w));
  }
  AwAblauf back(L"");
  vxDbXDataFiler r(Vexaro::ftBauteil, &bt);
  ASSERT_TRUE(back.readXData(r));
  EXPECT_FLOAT_EQ(back.area, 240.0f);
  EXPECT_FLOAT_EQ(back.designPerformance, 7.68f);
  EXPECT_FLOAT_EQ(back.maxPerformance, 12.0f);
  EXPECT_FLOAT_EQ(back.c, 0.8f);
  EXPECT_EQ(back.roofType, 4);
  EXPECT_EQ(back.backwaterHeight, 40);
  EXPECT_EQ(back.connectionDn, 100);
  EXPECT_EQ(back.rainKind, 2);
  EXPECT_EQ(back.flatRoof, 0);

  const auto legacy = [](AwAblauf& target, size_t size) {
    std::vector<uint8_t> b(size, 0);
    const float area = 150.0f, c = 0.9f, design = 4.05f, qmax = 8.0f;
    const int32_t roofType = 1, dn = 125, backwater = 45, kind = 1, flag = 1;
    std::memcpy(b.data(), &area, 4);
    std::memcpy(b.data() + 4, &c, 4);
    std::memcpy(b.data() + 8, &roofType, 4);
    if (size >= 16) std::memcpy(b.data() + 12, &design, 4);
    if (size == 1480) {
      std::memcpy(b.data() + 16, &qmax, 4);
      std::memcpy(b.data() + 20, &dn, 4);
      std::memcpy(b.data() + 24, &backwater, 4);
      std::memcpy(b.data() + 28, &kind, 4);
      const wchar_t curve[] = L"1;20;2;55";
      for (size_t i = 0; i < std::wcslen(curve); ++i) b[452 + 2 * i] = static_cast<uint8_t>(curve[i]);
      std::memcpy(b.data() + 1476, &flag, 4);
    }
    vxResbufList& list = target.getLegacyList();
    list.Empty();
    list.AddString(kXdAppName, L"Vexaro_12056");
    for (size_t at = 0; at < size; at += 1000)
      list.AddBinary(kXdBinary, b.data() + at, static_cast<short>(std::min<size_t>(1000, size - at)));
    return target.readLegacyXData();
  };
  AwAblauf full(L"");
  ASSERT_TRUE(legacy(full, 1480));
  EXPECT_FLOAT_EQ(full.area, 150.0f);
  EXPECT_FLOAT_EQ(full.designPerformance, 4.05f);
  EXPECT_FLOAT_EQ(full.maxPerformance, 8.0f);
  EXPECT_EQ(full.connectionDn, 125);
  EXPECT_EQ(full.backwaterHeight, 45);
  EXPECT_TRUE(full.isEmergencyDrain());
  EXPECT_EQ(full.curve1, CString(L"1;20;2;55"));
  EXPECT_EQ(full.materialFlag, 1);
  AwAblauf sixteen(L"");
  ASSERT_TRUE(legacy(sixteen, 16));
  EXPECT_FLOAT_EQ(sixteen.designPerformance, 4.05f);
  EXPECT_EQ(sixteen.roofType, 1);
  AwAblauf twelve(L"");
  ASSERT_TRUE(legacy(twelve, 12));
  EXPECT_FLOAT_EQ(twelve.designPerformance, 0.0f);
  EXPECT_FLOAT_EQ(twelve.c, 0.9f);
}

// The drain's partial flow: kind 18 (rain water, rain flow) with its design performance from its
// own area, 200 m² at C 1 and 300 l/(s·ha) = 6.0 l/s; a drain of a roof area keeps its share.
TEST(DrainAblauf, DrainFlux) {
  AwConfigScope settings;
  AwAblauf drain(L"");
  FluxContainer flux;
  EXPECT_EQ(drain.addPartialFlux(flux, 1), 1);
  const PartialFlux* rain = flux.find(1, 18);
  ASSERT_NE(rain, nullptr);
  EXPECT_NEAR(rain->flow, 6.0, 1e-5);
  EXPECT_NEAR(rain->maxFlow, 6.0, 1e-5);
  CDachflaeche roof(L"");
  AwAblauf share(L"");
  share.setRoofArea(&roof);
  share.setDesignFlow(1.25);
  FluxContainer shared;
  EXPECT_TRUE(share.addDrainFlux(1, shared));
  EXPECT_NEAR(shared.find(1, 18)->flow, 1.25, 1e-6);
  AwAblauf dry(L"");
  dry.area = 0.0f;
  FluxContainer none;
  EXPECT_FALSE(dry.addDrainFlux(1, none));
  EXPECT_EQ(none.find(1, 18), nullptr);
}

// The gutter's freeboard after EN 12056-3: below 85 mm 25 mm, 85 to 250 mm 0.3 · depth, above 75.
TEST(DrainRinne, FreeboardAndUsableHeight) {
  struct Case {
    double depth, freeboard;
  };
  for (const Case& c : std::vector<Case>{{100, 30}, {60, 25}, {85, 25.5}, {300, 75}, {250, 75}, {0, 0}}) {
    CRinne gutter(L"");
    gutter.height = c.depth;
    EXPECT_NEAR(gutter.getMinFreeboard(), c.freeboard, 1e-9) << c.depth;
    EXPECT_NEAR(gutter.getUsableHeight(), c.depth - c.freeboard, 1e-9) << c.depth;
  }
}

// Shares and design flows without a drawing (rain 300 and 500 l/(s·ha)): 60 and 40 m² of a
// 100 m² roof take 1.8 and 1.2 l/s of Q = 3.0; 60 and 30 m² do not add up and change nothing; a
// lone emergency drain gets Qnot = (500 − 300) · 100 / 10000 = 2.0; the even distribution over
// three normal drains of 90 m² gives each 30 m² and 0.9 l/s.
TEST(DrainDachflaeche, SharesAndDesignFlows) {
  AwConfigScope settings;
  RoofPoolScope scope;
  vxNetContainer net;
  CDachflaeche roof(L"roof");
  roof.area = 100.0;
  roof.c = 1.0;
  AwAblauf* a = AddRoofDrain(scope, net, L"a", {1, 1, 0});
  AwAblauf* b = AddRoofDrain(scope, net, L"b", {2, 2, 0});
  roof.takeDrain(a);
  roof.takeDrain(b);
  EXPECT_NEAR(roof.getRegenwasserabfluss(), 3.0, 1e-9);
  EXPECT_NEAR(roof.getNotentwaesserungAbfluss(), 2.0, 1e-9);
  a->setConnectedArea(60.0);
  b->setConnectedArea(40.0);
  ASSERT_TRUE(roof.assignDesignFlows());
  EXPECT_NEAR(a->getDesignFlow(), 1.8, 1e-5);
  EXPECT_NEAR(b->getDesignFlow(), 1.2, 1e-5);
  b->setConnectedArea(30.0);
  EXPECT_FALSE(roof.assignDesignFlows());
  EXPECT_NEAR(b->getDesignFlow(), 1.2, 1e-5);
  EXPECT_NEAR(roof.getConnectedArea(nullptr), 90.0, 1e-5);

  AwAblauf* e = AddRoofDrain(scope, net, L"e", {3, 3, 0}, 1);
  CDachflaeche lone(L"lone");
  lone.area = 100.0;
  lone.c = 1.0;
  lone.takeDrain(e);
  e->setConnectedArea(100.0);
  ASSERT_TRUE(lone.assignDesignFlows());
  EXPECT_NEAR(e->getDesignFlow(), 2.0, 1e-5);
  EXPECT_EQ(lone.countDrains(true), 1);
  EXPECT_EQ(lone.countDrains(false), 0);

  CDachflaeche even(L"even");
  even.area = 90.0;
  even.c = 1.0;
  for (const wchar_t* id : {L"x", L"y", L"z"}) even.takeDrain(AddRoofDrain(scope, net, id, {5, 5, 0}));
  even.distributeEvenly();
  for (AwAblaufEx* d : {even.findDrains()[0], even.findDrains()[1], even.findDrains()[2]}) {
    EXPECT_NEAR(d->getConnectedArea(), 30.0, 1e-5);
    EXPECT_NEAR(d->getDesignFlow(), 0.9, 1e-5);
  }
  // The capacity sums: the balanced flows of the normal and the emergency drains; with overflows
  // provided the emergency sum is at least Qnot.
  EXPECT_NEAR(even.getEntwaesserungsleistung(nullptr), 2.7, 1e-5);
  EXPECT_NEAR(lone.getNotentwaesserungsleistung(nullptr), 2.0, 1e-5);
  lone.overflowPresent = 1;
  lone.overflowCount = 1;
  e->setDesignFlow(0.5);
  EXPECT_NEAR(lone.getNotentwaesserungsleistung(nullptr), 2.0, 1e-5);
  EXPECT_EQ(even.getDrainListText(nullptr), CString(L"\n3 x ") + a->getDisplayName());
}

// Q and Qnot by the siphonic settings and the standard (rain 300 / 500 l/(s·ha)): the façade area
// enters without C; the century flag takes r100 in full; a century rain below C · r gives 0, not a
// negative runoff; a surcharge of 10 % adds to both; SP 30.13330 on a steep roof · 4^n.
TEST(DrainDachflaeche, RunoffBySettings) {
  AwConfigScope settings;
  struct Case {
    const char* what;
    double a, f, c;
    int surcharge, full, standard, steep;
    double q, qnot;
  };
  for (const Case& k : std::vector<Case>{
           {"roof only", 100, 0, 1.0, 0, 0, 0, 0, 3.0, 2.0},
           {"century in full", 100, 0, 1.0, 0, 1, 0, 0, 3.0, 5.0},
           {"facade without C", 100, 50, 0.5, 0, 0, 0, 0, 3.0, (500 - 150) * 100 / 10000.0 + 200 * 50 / 10000.0},
           {"surcharge 10 %", 100, 0, 1.0, 10, 0, 0, 0, 3.3, 2.2},
           {"SP 30 flat", 100, 0, 1.0, 0, 0, 3, 0, 3.0, 2.0},
           {"SP 30 steep, n 0", 100, 0, 1.0, 0, 0, 3, 1, 3.0, 2.0}}) {
    settings.config.siphonic.surcharge = k.surcharge;
    settings.config.siphonic.centuryRainComplete = k.full;
    settings.config.verfahren = k.standard;
    CDachflaeche roof(L"");
    roof.area = k.a;
    roof.facadeArea = k.f;
    roof.c = k.c;
    roof.steepRoof = k.steep;
    EXPECT_NEAR(roof.getRegenwasserabfluss(), k.q, 1e-9) << k.what;
    EXPECT_NEAR(roof.getNotentwaesserungAbfluss(), k.qnot, 1e-9) << k.what;
  }
}

namespace {

// A drawing of the test's own in the host: blocks, their references and records.
class RoofInHost : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
    cad->registerAppName(L"Vexaro_DRE");
    ASSERT_EQ(GetNetContainer(), nullptr);
  }
  void TearDown() override {
    ShutdownModule();
    DrainHostFixture::TearDown();
  }

  AcDbObjectId block(const wchar_t* name, const std::vector<AcGePoint2d>& outline) {
    AcDbDatabase* db = HostBridgeInterface::curDb();
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord;
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    table->close();
    auto* pl = new AcDbPolyline;
    for (unsigned i = 0; i < outline.size(); ++i) pl->addVertexAt(i, outline[i]);
    pl->setClosed(true);
    AcDbObjectId entity;
    EXPECT_EQ(record->appendAcDbEntity(entity, pl), Acad::eOk);
    pl->close();
    record->close();
    return id;
  }

  CString insert(AcDbObjectId block, const AcGePoint3d& at) {
    auto* ref = new AcDbBlockReference(at, block);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ref), Acad::eOk);
    ms->close();
    ref->close();
    return CString(id.handle().ascii().c_str());
  }

  // A component block: its outline, and per connection a sub-block "P<n>" with its attribute
  // definition, as the network's symbols are drawn.
  AcDbObjectId component(const wchar_t* name, const std::vector<AcGePoint3d>& connections) {
    AcDbDatabase* db = HostBridgeInterface::curDb();
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    for (size_t i = 0; i < connections.size(); ++i) {
      const std::wstring tag = L"P" + std::to_wstring(i + 1);
      if (table->has(tag.c_str())) continue;
      auto* sub = new AcDbBlockTableRecord;
      sub->setName(tag.c_str());
      AcDbObjectId subId;
      EXPECT_EQ(table->add(subId, sub), Acad::eOk);
      AcDbObjectId circleId;
      sub->appendAcDbEntity(circleId, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 15.0));
      sub->close();
    }
    table->close();
    const AcDbObjectId id = block(name, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}});
    AcDbBlockTableRecord* record = nullptr;
    EXPECT_EQ(acdbOpenObject(record, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    for (size_t i = 0; i < connections.size(); ++i) {
      const std::wstring tag = L"P" + std::to_wstring(i + 1);
      AcDbObjectId subId, entity;
      table->getAt(tag.c_str(), subId);
      auto* ref = new AcDbBlockReference(connections[i], subId);
      record->appendAcDbEntity(entity, ref);
      ref->close();
      auto* def = new AcDbAttributeDefinition(connections[i], L"", tag.c_str(), tag.c_str());
      def->setHeight(20.0);
      def->setInvisible(true);
      record->appendAcDbEntity(entity, def);
      def->close();
    }
    table->close();
    record->close();
    return id;
  }

  // A reference of the block on the layer, turned by `degrees`, with the block's attributes.
  CString place(AcDbObjectId block, const wchar_t* layer, const AcGePoint3d& at, double degrees) {
    auto* ref = new AcDbBlockReference(at, block);
    ref->setRotation(degrees * M_PI / 180.0);
    ref->setLayer(layer);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ref), Acad::eOk);
    ms->close();
    AcDbBlockTableRecord* def = nullptr;
    EXPECT_EQ(acdbOpenObject(def, block, AcDb::kForRead), Acad::eOk);
    const AcGeMatrix3d xf = ref->blockTransform();
    for (const auto& entity : def->entityIds()) {
      AcDbAttributeDefinition* ad = nullptr;
      if (acdbOpenObject(ad, entity, AcDb::kForRead) != Acad::eOk) continue;
      auto* att = new AcDbAttribute;
      att->setAttributeFromBlock(ad, xf);
      att->setLayer(layer);
      ref->appendAttribute(att);
      att->close();
      ad->close();
    }
    def->close();
    ref->close();
    return CString(id.handle().ascii().c_str());
  }

  void pipe(const AcGePoint3d& a, const AcGePoint3d& b) {
    auto* l = new AcDbLine(a, b);
    l->setLayer(L"EG__S__ROHRE_SW");
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, l), Acad::eOk);
    ms->close();
    l->close();
  }

  void layer(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(HostBridgeInterface::curDb()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord;
    record->setName(name);
    table->add(record);
    record->close();
    table->close();
  }

  // A flat-roof record: name, A, C, hDA 30, hmax 55, no façade.
  void flatRoof(const CString& id, const wchar_t* name, double area) {
    vxResbufList record;
    record.AddString(kXdAppName, L"Vexaro_DRE");
    record.AddString(kXdText, L"FLACHDACH");
    record.AddString(kXdText, name);
    for (double v : {area, 1.0, 30.0, 0.0, 55.0, 0.0}) record.AddDouble(kXdReal, v);
    ASSERT_TRUE(cad->setXData(id, record));
  }

  void rain(double design, double century) {
    cad->storeDoubleVariable(CADWrapper::MODULE_ABWASSER, L"REGENSPENDE", design, 0);
    cad->storeDoubleVariable(CADWrapper::MODULE_ABWASSER, L"JAHRHUNDERTREGEN", century, 0);
  }
};

}  // namespace

// The rain of the drawing reaches drains and roofs alike: a gully of 200 m² at C 1 with r 300 gives
// 6.0 l/s, under ÖNORM r 250 is raised to 300 (6.0), under SP 30.13330 a steep roof with n 0.5 is
// doubled (12.0); the curve 2 is used when the alternative-curve setting is on.
TEST_F(RoofInHost, RainOfTheDrawing) {
  AwConfigScope settings;
  struct Case {
    int standard;
    double r, n;
    int flat;
    double q;
  };
  for (const Case& k :
       std::vector<Case>{{0, 300, 0, 1, 6.0}, {2, 250, 0, 1, 6.0}, {3, 300, 0.5, 0, 12.0}, {3, 300, 0.5, 1, 6.0}}) {
    settings.config.verfahren = k.standard;
    cad->storeDoubleVariable(CADWrapper::MODULE_ABWASSER, L"REGENSPENDE", k.r, 0);
    cad->storeDoubleVariable(CADWrapper::MODULE_ABWASSER, L"REGIONNIEDERSCHLAG", k.n, 0);
    AwAblauf gully(L"");
    gully.flatRoof = k.flat;
    gully.recomputeDesignPerformance();
    EXPECT_NEAR(gully.getDesignFlow(), k.q, 1e-5) << k.standard << " " << k.r;
  }
  AwAblauf drain(L"");
  drain.curve1 = L"1.5;20;3.0;55";
  drain.curve2 = L"3;20;6;55";
  EXPECT_NEAR(drain.getCapacity(20.0), 1.5, 1e-9);
  cad->storeIntVariable(CADWrapper::MODULE_ABWASSER, L"DRUCKROHR_LEISTUNGSKURVE2", 1, 0);
  EXPECT_NEAR(drain.getCapacity(20.0), 3.0, 1e-9);
  drain.curve2.Empty();
  EXPECT_NEAR(drain.getCapacity(20.0), 1.5, 1e-9);  // an empty curve 2 leaves curve 1
  // The dialogs' pictures lie in the module's picture folder and load.
  for (const wchar_t* name : {L"Notueberlauf.bmp", L"Dachflaeche.bmp", L"Rinne.bmp"}) {
    CvxImageWnd picture;
    EXPECT_TRUE(picture.LoadImage(GetModuleImageFolder() + name)) << CStringA(name).GetString();
    EXPECT_GT(picture.GetImageSize().cx, 0);
  }
}

// The flat roof of 400 m² (C 1.0, r 320, r100 580, no surcharge) with two drains in its outline,
// and a box gutter 100 mm deep with one drain on its axis: Q = 320 · 400 / 10000 = 12.80 l/s,
// the shares 240 and 160 m² take 7.68 and 5.12 l/s; Qnot = (580 − 320) · 400 / 10000 = 10.40 l/s,
// 23.20 with the century rain in full. A drain 150 mm above the roof plane is not in the roof, and
// the gutter takes the drain on its axis even where the roof took it first. The records written,
// the drawing saved: ezdxf reads "FLACHDACH", "KASTENRINNE" with the steep-roof item and the
// drains' BT records, and the reopened drawing gives the same values.
TEST_F(RoofInHost, RoofGutterAndDrainsInADrawing) {
  AwConfigScope settings;
  rain(320.0, 580.0);
  const AcDbObjectId roofBlock = block(L"VX_ROOF", {{0, 0}, {20000, 0}, {20000, 20000}, {0, 20000}});
  const AcDbObjectId gutterBlock = block(L"VX_GUTTER", {{0, 0}, {10000, 0}, {10000, 300}, {0, 300}});
  const AcDbObjectId drainBlock = block(L"VX_DRAIN", {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}});
  const CString roofId = insert(roofBlock, {0, 0, 0});
  // The gutter's axis lies its depth below its insertion point: (0, 19000, 0) to (10000, 19000, 0),
  // inside the roof outline.
  const CString gutterId = insert(gutterBlock, {0, 19000, 100});
  const CString d1 = insert(drainBlock, {5000, 5000, 0});
  const CString d2 = insert(drainBlock, {15000, 10000, 0});
  const CString d3 = insert(drainBlock, {5000, 19000, 0});
  const CString high = insert(drainBlock, {10000, 2000, 150});
  {
    vxResbufList roofRecord;
    roofRecord.AddString(kXdAppName, L"Vexaro_DRE");
    roofRecord.AddString(kXdText, L"FLACHDACH");
    roofRecord.AddString(kXdText, L"Dach Nord");
    for (double v : {400.0, 1.0, 30.0, 0.0, 55.0, 0.0}) roofRecord.AddDouble(kXdReal, v);
    ASSERT_TRUE(cad->setXData(roofId, roofRecord));
    vxResbufList gutterRecord;
    gutterRecord.AddString(kXdAppName, L"Vexaro_DRE");
    gutterRecord.AddString(kXdText, L"KASTENRINNE");
    gutterRecord.AddString(kXdText, L"Rinne 1");
    for (double v : {50.0, 1.0, 70.0, 0.0, 10000.0, 300.0, 100.0, 90.0, 0.0, 0.005, 0.0})
      gutterRecord.AddDouble(kXdReal, v);
    ASSERT_TRUE(cad->setXData(gutterId, gutterRecord));
  }
  EXPECT_TRUE(IsFlatRoofElement(roofId));
  EXPECT_FALSE(IsFlatRoofElement(gutterId));
  EXPECT_TRUE(IsBoxGutterElement(gutterId));

  CurrentReportsScope reports;
  {
    RoofPoolScope scope;
    vxNetContainer net;
    std::vector<AwAblauf*> drains;
    vxNetTecManager* tec = GetTecManager();
    ASSERT_NE(tec, nullptr);
    ASSERT_TRUE(tec->loadFiles());
    vxNetTecFile* file = tec->findTecFile(L"12056");
    ASSERT_NE(file, nullptr);
    for (const CString& id : {d1, d2, d3, high}) {
      auto* drain = new AwAblauf(id);  // setDefaults takes the element position
      ASSERT_TRUE(drain->setTecData(file->findNumber(L"201")));
      scope.pool.addBauteil(drain);
      net.createFliessweg()->setStartBauteil(drain);
      drains.push_back(drain);
    }
    EXPECT_DOUBLE_EQ(drains[0]->getInsertionPoint().x, 5000.0);
    CDachflaeche roof(roofId);
    CRinne gutter(gutterId);
    // The roof first takes d1, d2 and d3; the gutter then takes d3 from it.
    EXPECT_EQ(roof.assignDrains(), 3);
    EXPECT_EQ(gutter.assignDrains(), 1);
    ASSERT_EQ(roof.drainIds.GetSize(), 2);
    EXPECT_EQ(roof.drainIds[0], d1);
    EXPECT_EQ(roof.drainIds[1], d2);
    EXPECT_EQ(drains[2]->getRoofArea(), &gutter);
    EXPECT_EQ(drains[3]->getRoofArea(), nullptr);  // 150 mm above the roof plane
    EXPECT_EQ(roof.getName(), CString(L"Dach Nord"));
    EXPECT_DOUBLE_EQ(roof.overflowHeight, 30.0);
    EXPECT_EQ(roof.overflowCount, 1);
    EXPECT_DOUBLE_EQ(gutter.overflowHeight, 70.0);
    EXPECT_DOUBLE_EQ(gutter.getMinFreeboard(), 30.0);
    EXPECT_NEAR(gutter.axisStart.y, 19000.0, 1e-6);
    // Assigned again, the roof keeps its own two drains and leaves the gutter's.
    EXPECT_EQ(roof.assignDrains(), 2);
    EXPECT_EQ(drains[2]->getRoofArea(), &gutter);

    EXPECT_NEAR(roof.getRegenwasserabfluss(), 12.80, 1e-9);
    EXPECT_NEAR(roof.getNotentwaesserungAbfluss(), 10.40, 1e-9);
    settings.config.siphonic.centuryRainComplete = 1;
    EXPECT_NEAR(roof.getNotentwaesserungAbfluss(), 23.20, 1e-9);
    settings.config.siphonic.centuryRainComplete = 0;

    drains[0]->setConnectedArea(240.0);
    drains[1]->setConnectedArea(160.0);
    ASSERT_TRUE(roof.assignDesignFlows());
    EXPECT_NEAR(drains[0]->getDesignFlow(), 7.68, 1e-5);
    EXPECT_NEAR(drains[1]->getDesignFlow(), 5.12, 1e-5);
    // The gutter's one drain takes its whole runoff once: 320 · 50 / 10000 = 1.6 l/s.
    gutter.distributeEvenly();
    EXPECT_NEAR(drains[2]->getDesignFlow(), 1.6, 1e-5);
    EXPECT_NEAR(drains[2]->getConnectedArea(), 50.0, 1e-5);

    gutter.setSteepRoof(1);
    ASSERT_TRUE(roof.writeRoofXData());
    ASSERT_TRUE(gutter.writeRoofXData());
    for (AwAblauf* d : drains) ASSERT_TRUE(d->saveXData(ComponentRecordKinds()));
  }
  ASSERT_TRUE(saveAndReopen("roof.dxf"));
  {
    CDachflaeche roof(roofId);
    ASSERT_TRUE(roof.readRoofXData());
    EXPECT_EQ(roof.getName(), CString(L"Dach Nord"));
    EXPECT_DOUBLE_EQ(roof.area, 400.0);
    EXPECT_DOUBLE_EQ(roof.maxHeight, 55.0);
    CRinne gutter(gutterId);
    ASSERT_TRUE(gutter.readRoofXData());
    EXPECT_DOUBLE_EQ(gutter.height, 100.0);
    EXPECT_EQ(gutter.steepRoof, 1);
    AwAblauf first(d1);
    ASSERT_TRUE(first.setTecData(GetTecManager()->findTecFile(L"12056")->findNumber(L"201")));
    ASSERT_TRUE(first.loadXData(ComponentRecordKinds()));
    EXPECT_FLOAT_EQ(first.area, 240.0f);
    EXPECT_NEAR(first.getDesignFlow(), 7.68, 1e-5);
  }

  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string text = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for h in sys.argv[2:4]:\n"
      "    tags = d.entitydb[h].get_xdata('Vexaro_DRE')\n"
      "    print(' '.join(str(t.value) if t.code != 1040 else '%g' % t.value for t in tags))\n"
      "tags = d.entitydb[sys.argv[4]].get_xdata('VX_AW_BT')\n"
      "print('BT', ' '.join('%.2f' % t.value for t in tags if t.code == 1040))\n"
      "\" " +
      tempFile("roof.dxf") + " " + std::string(CStringA(roofId).GetString()) + " " +
      std::string(CStringA(gutterId).GetString()) + " " + std::string(CStringA(d1).GetString()));
  EXPECT_NE(text.find("FLACHDACH Dach Nord 400 1 30 0 55 0 1 0"), std::string::npos) << text;
  // The gutter's sixteen items, then the steep-roof item.
  EXPECT_NE(text.find("KASTENRINNE Rinne 1 50 1 70 0 10000 300 100 90 0 0.005 0 1 0 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("BT 240.00 7.68 10.00 1.00"), std::string::npos) << text;
}

// A roof drawn over two roof drains of a small network (house connection, tee, two drains), on the
// roof layer with its flat-roof record of 400 m² (C 1, r 320), and a second roof far from any
// drain. The capture keeps the first roof with both drains and warns of the second; the drains'
// shares are spread evenly, 200 m² and 320 · 400 / 10000 / 2 = 6.40 l/s each, and written: ezdxf
// reads them from the saved drawing. With stored shares of 240 and 160 m² a new capture gives
// 7.68 and 5.12 l/s. The calculation dialog's pick finds the first roof in the network and knows
// the second as a roof element that is not.
TEST_F(RoofInHost, CaptureCollectsTheRoofOverTheDrains) {
  rain(320.0, 580.0);
  layer(L"EG__S__ROHRE_SW");
  layer(L"EG__S__SYMBOLE_SW");
  layer(L"S____ZEICHNEN_RD");
  const wchar_t* S = L"EG__S__SYMBOLE_SW";
  const AcDbObjectId house = component(L"AW_HAUSANSCHLUSS", {{100, 0, 0}});
  const AcDbObjectId tee = component(L"AW_ABZWEIG", {{-50, 0, 0}, {0, 50, 0}, {50, 0, 0}});
  const AcDbObjectId roofDrain = component(L"AW_DACHABLAUF", {{0, -100, 0}});
  place(house, S, {0, 0, 0}, 0);
  pipe({100, 0, 0}, {4950, 0, 0});
  place(tee, S, {5000, 0, 0}, 0);
  pipe({5000, 50, 0}, {5000, 5000, 0});
  const CString d1 = place(roofDrain, S, {5000, 5100, 0}, 0);
  pipe({5050, 0, 0}, {15000, 0, 0});
  const CString d2 = place(roofDrain, S, {15100, 0, 0}, 270);
  const CString roofId = place(block(L"VX_ROOF", {{-1000, -1000}, {20000, -1000}, {20000, 20000}, {-1000, 20000}}),
                               L"S____ZEICHNEN_RD", {0, 0, 0}, 0);
  const CString lone = place(block(L"VX_ROOF_LONE", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}), L"S____ZEICHNEN_RD",
                             {50000, 0, 0}, 0);
  flatRoof(roofId, L"Dach Nord", 400.0);
  flatRoof(lone, L"Vordach", 10.0);
  GetAwConfig()->takeAll = 1;

  const auto drainOf = [](const CString& id) {
    vxNetBauteil* c = nullptr;
    return LookupBauteil(id, c) ? dynamic_cast<AwAblauf*>(c) : nullptr;
  };
  // The batch form of the capture: no report dialog.
  const CString folder = AfxWindowsPath(tempFile(""));
  const auto capture = [&] { return AwCaptureForBatch(folder.GetString(), nullptr) == 1; };
  ASSERT_TRUE(capture());
  vxNetContainer* net = GetNetContainer();
  ASSERT_NE(net, nullptr);
  ASSERT_EQ(net->getDachflaechenArray().GetSize(), 1);
  CDachflaeche* roof = net->findDachflaeche(roofId);
  ASSERT_NE(roof, nullptr);
  EXPECT_EQ(net->findDachflaeche(lone), nullptr);
  EXPECT_EQ(roof->getName(), CString(L"Dach Nord"));
  EXPECT_EQ(roof->drainIds.GetSize(), 2);
  CArray<CDachflaeche*, CDachflaeche*> listed;
  EXPECT_EQ(net->getDachflaechen(listed, 0), 1);
  EXPECT_EQ(net->getDachflaechen(listed, AW_RINNE), 0);
  for (const CString& id : {d1, d2}) {
    AwAblauf* drain = drainOf(id);
    ASSERT_NE(drain, nullptr) << CStringA(id).GetString();
    EXPECT_EQ(drain->getRoofArea(), roof);
    EXPECT_NEAR(drain->getConnectedArea(), 200.0, 1e-4);
    EXPECT_NEAR(drain->getDesignFlow(), 6.40, 1e-5);
  }
  int warned = 0;
  const CString dropped = TranslateModuleText(L"Dachelement ohne Abläufe gefunden.");
  for (const auto* report : *net->getReports()) warned += report->title == dropped ? 1 : 0;
  EXPECT_EQ(warned, 1);
  // The labelling counts the roof among the network's components (its label is none of a stranger).
  vxNetBauteilArray labelled;
  AwNetLabel::collectComponents(labelled);
  int roofs = 0;
  for (INT_PTR i = 0; i < labelled.GetSize(); ++i) roofs += labelled[i] == roof ? 1 : 0;
  EXPECT_EQ(roofs, 1);
  bool isRoof = false;
  EXPECT_EQ(FindAwRoofElement(roofId, &isRoof), roof);
  EXPECT_TRUE(isRoof);
  EXPECT_EQ(FindAwRoofElement(lone, &isRoof), nullptr);
  EXPECT_TRUE(isRoof);
  EXPECT_EQ(FindAwRoofElement(d1, &isRoof), nullptr);
  EXPECT_FALSE(isRoof);

  // "Bt.-Editieren <" of the calculation dialog: the picked roof of the network opens its dialog, and
  // its OK outdates the results; the roof outside the network is named so; no pick ends the tool.
  {
    struct PickHost : ForwardingCadWrapper {
      using ForwardingCadWrapper::ForwardingCadWrapper;
      bool pickObject(const CString&, CString& handle) override {
        if (picks.empty()) return false;
        handle = picks.front();
        picks.erase(picks.begin());
        return true;
      }
      std::vector<CString> picks;
    } picking(cad);
    picking.picks = {roofId, lone};
    CadInterface::Set(&picking);
    GetAwConfig()->netState = 2;
    CScriptedDriver driver;
    {
      CUserInteractionDriverScope answers(driver);
      vxAWCalculationDlg dialog(nullptr);
      driver.ExpectDialog(vxAWCalculationDlg::IDD)
          .Do([](CWnd& w) {
            w.SendMessage(WM_COMMAND, MAKEWPARAM(vxAWCalculationDlg::IDC_BT_EDIT_DRAWING, BN_CLICKED));
          })
          .ExpectDialog(CDachflaecheDlg::IDD)
          .Press(IDOK)
          .Answer(IDOK, L"Das gewählte Dach gehört nicht zum Netz")
          .In(vxAWCalculationDlg::IDD)
          .Press(IDCANCEL)
          .In(0);
      dialog.DoModal();
    }
    CadInterface::Set(cad);
    EXPECT_EQ(driver.Remaining(), 0u) << CStringA(driver.RemainingDescription()).GetString();
    EXPECT_TRUE(picking.picks.empty());
    EXPECT_EQ(GetAwConfig()->netState, 1);
  }

  // The shares stored at the drains: 240 and 160 m² of 400.
  drainOf(d1)->setConnectedArea(240.0);
  drainOf(d2)->setConnectedArea(160.0);
  for (const CString& id : {d1, d2}) ASSERT_TRUE(drainOf(id)->saveXData(ComponentRecordKinds()));
  ASSERT_TRUE(capture());
  ASSERT_EQ(GetNetContainer()->getDachflaechenArray().GetSize(), 1);
  EXPECT_NEAR(drainOf(d1)->getDesignFlow(), 7.68, 1e-5);
  EXPECT_NEAR(drainOf(d2)->getDesignFlow(), 5.12, 1e-5);
  EXPECT_NEAR(drainOf(d1)->getConnectedArea(), 240.0, 1e-4);

  // Stored shares of 60 and 30 m² do not add up: the capture spreads the runoff evenly again.
  drainOf(d1)->setConnectedArea(60.0);
  drainOf(d2)->setConnectedArea(30.0);
  for (const CString& id : {d1, d2}) ASSERT_TRUE(drainOf(id)->saveXData(ComponentRecordKinds()));
  ASSERT_TRUE(capture());
  EXPECT_NEAR(drainOf(d1)->getConnectedArea(), 200.0, 1e-4);
  EXPECT_NEAR(drainOf(d2)->getDesignFlow(), 6.40, 1e-5);

  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"fixture", AfxWindowsPath(tempFile("captured.dxf"))));
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string text = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for h in sys.argv[2:]:\n"
      "    tags = d.entitydb[h].get_xdata('VX_AW_BT')\n"
      "    print('BT', *['%.2f' % t.value for t in tags if t.code == 1040][:2])\n"
      "\" " +
      tempFile("captured.dxf") + " " + std::string(CStringA(d1).GetString()) + " " +
      std::string(CStringA(d2).GetString()));
  EXPECT_EQ(text, "BT 200.00 6.40\nBT 200.00 6.40\n") << text;
}

// A bow-tie roof reports its crossing edges once, however many drains it tests; a roof record of
// fewer than nine items reports once and keeps its values.
TEST_F(RoofInHost, BadOutlinesAndShortRecords) {
  AwConfigScope settings;
  CurrentReportsScope reports;
  const AcDbObjectId tie = block(L"VX_TIE", {{0, 0}, {10000, 10000}, {10000, 0}, {0, 10000}});
  const AcDbObjectId drainBlock = block(L"VX_DRAIN", {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}});
  const CString roofId = insert(tie, {0, 0, 0});
  vxResbufList shortRecord;
  shortRecord.AddString(kXdAppName, L"Vexaro_DRE");
  shortRecord.AddString(kXdText, L"FLACHDACH");
  shortRecord.AddString(kXdText, L"Kurz");
  shortRecord.AddDouble(kXdReal, 100.0);
  ASSERT_TRUE(cad->setXData(roofId, shortRecord));
  RoofPoolScope scope;
  vxNetContainer net;
  for (double x : {9000.0, 9500.0, 1000.0}) {
    auto* drain = new AwAblauf(insert(drainBlock, {x, 5000, 0}));
    scope.pool.addBauteil(drain);
    net.createFliessweg()->setStartBauteil(drain);
  }
  CDachflaeche roof(roofId);
  roof.name = L"Alt";
  roof.area = 77.0;
  EXPECT_EQ(roof.assignDrains(), 3);
  EXPECT_EQ(reports.count(TranslateModuleText(L"Konstruktionsfehler Druckentwässerung")), 1);
  EXPECT_EQ(reports.count(TranslateModuleText(L"Unvollständige Dachdaten")), 1);
  EXPECT_EQ(roof.getName(), CString(L"Alt"));
  EXPECT_DOUBLE_EQ(roof.area, 77.0);
  EXPECT_FALSE(roof.readRoofXData());
  EXPECT_EQ(reports.count(TranslateModuleText(L"Unvollständige Dachdaten")), 1);

  // A gutter whose contour query gives no axis (a roof element without gutter record) takes no drain;
  // a stored hDA of 40 mm reads as 55, 80 mm above the usable 70 mm as 55, 60 mm stays.
  struct Case {
    double hda, expected;
  };
  for (const Case& k : std::vector<Case>{{40, 55}, {80, 55}, {60, 60}}) {
    vxResbufList gutterRecord;
    gutterRecord.AddString(kXdAppName, L"Vexaro_DRE");
    gutterRecord.AddString(kXdText, L"KASTENRINNE");
    gutterRecord.AddString(kXdText, L"R");
    for (double v : {50.0, 1.0, k.hda, 0.0, 1000.0, 300.0, 100.0, 90.0, 0.0, 0.0}) gutterRecord.AddDouble(kXdReal, v);
    ASSERT_TRUE(cad->setXData(roofId, gutterRecord));
    CRinne gutter(roofId);
    ASSERT_TRUE(gutter.readRoofXData());
    EXPECT_DOUBLE_EQ(gutter.overflowHeight, k.expected) << k.hda;
    EXPECT_DOUBLE_EQ(gutter.facadeArea, 0.0);
    EXPECT_EQ(gutter.overflowCount, 1);
    EXPECT_EQ(gutter.overflowPresent, 0);
  }
}

// The outlines of the roof elements as the host gives them, drawing unit 1 (mm).
struct OutlineHost : StubCadWrapper {
  std::map<CString, vxBasePoint3dArray> outlines;
  double getDrawingUnit(bool) override { return 1.0; }
  bool getBlockContours(const CString& handle, vxBasePoint3dArray& points, bool, double, double) override {
    auto it = outlines.find(handle);
    if (it == outlines.end()) return false;
    points.RemoveAll();
    points.Append(it->second);
    return true;
  }
};

// The assignment over the drain index takes exactly what testing every drain of the network takes:
// roofs of four to seven corners (an L, a triangle, two overlapping squares), a roof of two points,
// drains at corners, on edges, inside, outside, and 150 mm above a roof. Each drain goes to the
// first roof that holds it, in the roofs' order.
TEST(DrainRoofAssignment, IndexTakesWhatTestingEveryDrainTakes) {
  AwConfigScope settings;
  OutlineHost host;
  CADWrapper* previous = CadInterface::Get();
  CadInterface::Set(&host);
  host.outlines[L"SQ"] = RoofOutline({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}});
  host.outlines[L"OV"] = RoofOutline({{500, 500, 0}, {1500, 500, 0}, {1500, 1500, 0}, {500, 1500, 0}});
  host.outlines[L"L"] =
      RoofOutline({{2000, 0, 0}, {4000, 0, 0}, {4000, 1000, 0}, {3000, 1000, 0}, {3000, 2000, 0}, {2000, 2000, 0}});
  host.outlines[L"TRI"] = RoofOutline({{5000, 0, 0}, {7000, 0, 0}, {6000, 1732, 0}});
  host.outlines[L"SEG"] = RoofOutline({{0, 3000, 0}, {2000, 3000, 0}});
  host.outlines[L"HEPT"] = RoofOutline({{8000, 0, 0},
                                        {9000, 200, 0},
                                        {9500, 900, 0},
                                        {9200, 1800, 0},
                                        {8500, 2100, 0},
                                        {7800, 1500, 0},
                                        {7700, 600, 0}});
  std::vector<vxBasePoint3d> points;
  for (const auto& [id, outline] : host.outlines)
    for (INT_PTR i = 0; i < outline.GetSize(); ++i) {
      const vxBasePoint3d& a = outline[i];
      const vxBasePoint3d& b = outline[(i + 1) % outline.GetSize()];
      points.push_back(a);                                              // a corner
      points.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});          // on an edge
      points.push_back({(a.x + b.x) / 2 + 1, (a.y + b.y) / 2 + 1, 0});  // beside it
      points.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2 - 1, 150});    // above it
    }
  for (double x = -500; x <= 10000; x += 250)
    for (double y = -500; y <= 3500; y += 250) points.push_back({x, y, (int(x + y) % 500 == 0) ? 150.0 : 0.0});

  const std::vector<CString> order = {L"OV", L"SQ", L"L", L"TRI", L"SEG", L"HEPT"};
  const auto run = [&](bool indexed) {
    RoofPoolScope scope;
    vxNetContainer net;
    std::vector<AwAblauf*> drains;
    for (size_t i = 0; i < points.size(); ++i) {
      CString id;
      id.Format(L"D%zu", i);
      drains.push_back(AddRoofDrain(scope, net, id, points[i]));
    }
    std::vector<std::unique_ptr<CDachflaeche>> roofs;
    std::map<CString, std::vector<CString>> taken;
    const RoofDrainIndex index(CDachflaeche::NetworkDrains());
    for (const CString& id : order) {
      roofs.push_back(std::make_unique<CDachflaeche>(id));
      CDachflaeche& roof = *roofs.back();
      if (indexed) {
        roof.assignDrains(index);
      } else {
        const vxBasePoint3dArray& outline = host.outlines[id];
        for (AwAblauf* d : drains) {
          if (d->getRoofArea()) continue;
          const bool inside = outline.GetSize() == 2 ? IsPointOnSegment(outline[0], outline[1], d->getInsertionPoint())
                                                     : roof.containsPoint(outline, d->getInsertionPoint());
          if (inside) roof.takeDrain(d);
        }
      }
      for (INT_PTR i = 0; i < roof.drainIds.GetSize(); ++i) taken[id].push_back(roof.drainIds[i]);
    }
    return taken;
  };
  const auto plain = run(false);
  const auto indexed = run(true);
  EXPECT_EQ(indexed, plain);
  size_t total = 0;
  for (const auto& [id, list] : plain) total += list.size();
  EXPECT_GT(plain.at(L"OV").size(), 0u);
  EXPECT_GT(plain.at(L"SQ").size(), 0u);  // the part of the square the overlapping roof leaves
  EXPECT_GT(plain.at(L"SEG").size(), 0u);
  EXPECT_GT(total, 100u);
  EXPECT_LT(total, points.size());
  CadInterface::Set(previous);
}

// Two roof areas overlapping over one drain: the first takes it, the second gets no drain and a
// warning that names the drain and both roofs, for its runoff reaches no drain (before: silence).
TEST(DrainRoofAssignment, DrainUnderTwoRoofsIsReported) {
  AwConfigScope settings;
  OutlineHost host;
  CADWrapper* previous = CadInterface::Get();
  CadInterface::Set(&host);
  host.outlines[L"A1"] = RoofOutline({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}});
  host.outlines[L"B2"] = RoofOutline({{500, 500, 0}, {1500, 500, 0}, {1500, 1500, 0}, {500, 1500, 0}});
  {
    RoofPoolScope scope;
    vxNetContainer net;
    AwAblauf* shared = AddRoofDrain(scope, net, L"D7", {750, 750, 0});
    CurrentReportsScope reports;
    CDachflaeche first(L"A1"), second(L"B2");
    EXPECT_EQ(first.assignDrains(), 1);
    EXPECT_EQ(second.assignDrains(), 0);
    EXPECT_EQ(shared->getRoofArea(), &first);
    ASSERT_EQ(reports.count(L"Ablauf in zwei Dachflächen"), 1);
    EXPECT_GE(
        reports.reports[0]->text.Find(L"[D7] liegt in den Dachflächen \"A1\" und \"B2\"; er entwässert nur \"A1\""), 0)
        << CStringA(reports.reports[0]->text).GetString();
    // Taken again by its own roof, no report.
    EXPECT_EQ(first.assignDrains(), 1);
    EXPECT_EQ(reports.count(L"Ablauf in zwei Dachflächen"), 1);
  }
  CadInterface::Set(previous);
}

// The module's label-element list holds the gully and roof drain's, the roof area's and the box
// gutter's tables (after the pipe section's, which comes first).
TEST(DrainRoofLabels, TablesInTheModulesList) {
  AwConfigScope settings;
  const CLabelInfoArmaturList& all = GetBauteilLabelInfoList();
  ASSERT_GT(all.GetSize(), 0);
  EXPECT_EQ(all.GetAt(0)->caption, TranslateModuleText(L"@Label-Element@Teilstrecke"));
  for (const auto& [type, caption] :
       std::vector<std::pair<int, const wchar_t*>>{{AW_ABLAUF, L"@Label-Element@Regenwasser-Ablauf"},
                                                   {AW_DACHFLAECHE, L"@Label-Element@Dachfläche"},
                                                   {AW_RINNE, L"@Label-Element@Innenliegende Kastenrinne"}}) {
    int found = 0;
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
      if (all.GetAt(i)->classType == type && all.GetAt(i)->caption == TranslateModuleText(caption)) ++found;
    EXPECT_EQ(found, 1) << type;
  }
}

// Before a calculation a through-drain of DN 100 in a section of DN 125 reports the cross-section
// reduction once, however often it is prepared; under SP 30.13330 an emergency drain becomes a
// design drain; the calculation values take its flow, area and size.
TEST(DrainAblauf, PrepareCalculation) {
  AwConfigScope settings;
  settings.config.verfahren = 3;
  vxNetContainer net;
  vxNetTeilstrecke* section = net.createTeilstrecke();
  ASSERT_TRUE(section->setFixedNennweite(125, false));
  AwAblauf drain(L"");
  for (int i = 0; i < 2; ++i) drain.addAnschluss(new vxNetAnschluss);
  drain.setTeilstrecke(section);
  drain.connectionDn = 100;
  drain.setRainKind(1);
  drain.prepareCalculation();
  drain.prepareCalculation();
  EXPECT_EQ(drain.rainKind, 0);
  EXPECT_FALSE(drain.isNotablauf());
  EXPECT_NEAR(drain.getTsDaten().qr, 6.0, 1e-5);
  EXPECT_FLOAT_EQ(drain.getTsDaten().rainArea, 200.0f);
  EXPECT_EQ(drain.getTsDaten().dn, 100);
  int reduction = 0;
  for (INT_PTR i = 0; i < net.getReports()->GetSize(); ++i)
    reduction += (*net.getReports())[i]->title.Find(TranslateModuleText(L"Querschnittsreduzierung")) >= 0 ? 1 : 0;
  EXPECT_EQ(reduction, 1);
  drain.setTeilstrecke(nullptr);
}
