// The gas model without drawing records: identity, pipe and section lengths, flow paths and their
// flat lists, the label point, neighbours, sorting and the class registry.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <netframework/NetModule.h>
#include <netframework/vxReportUtil.h>

#include "GasHostFixture.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxNetClassRegistry.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetRohr.h"

extern "C" int startCommand(const wchar_t* word, const wchar_t* kind);

namespace {

// A component of the class with connections at the given x positions (drawing units).
template <class T = vxNetBauteil>
std::unique_ptr<T> Part(std::initializer_list<double> xs) {
  auto part = std::make_unique<T>();
  for (double x : xs) {
    auto* c = new vxNetAnschluss;
    c->position = vxBasePoint3d{x, 0.0, 0.0};
    part->addAnschluss(c);
  }
  return part;
}

}  // namespace

TEST(GasIdentity, ModuleNumberKeyApplicationNamesAndCommandEntry) {
  EXPECT_EQ(GetNetModuleNumber(), 5);
  EXPECT_EQ(GetNetKey(), L"GAS");
  const struct {
    Vexaro::FilerType kind;
    const wchar_t* name;
  } names[] = {{Vexaro::ftBauteil, L"VX_GAS_BT"},    {Vexaro::ftTeilstrecke, L"VX_GAS_TS"},
               {Vexaro::ftFliessweg, L"VX_GAS_FW"},  {Vexaro::ftAnlage, L"VX_GAS_AN"},
               {Vexaro::ftAnschluss, L"VX_GAS_ANS"}, {Vexaro::ftMaterial, L"VX_GAS_MAT"}};
  for (const auto& n : names) EXPECT_EQ(GetXDataAppName(n.kind), n.name) << n.kind;
  // No command word is known yet.
  EXPECT_EQ(startCommand(L"GASBERECHNUNG", nullptr), 0);
  EXPECT_EQ(startCommand(L"", nullptr), 0);
  EXPECT_EQ(startCommand(nullptr, nullptr), 0);
}

TEST(GasRegistry, CreatesRegisteredClassesByNameOnly) {
  vxNetClassRegistry& registry = GetNetClassRegistry();
  for (const wchar_t* name : {L"vxNetRohr", L"vxNetTeilstrecke", L"vxNetFliessweg", L"vxNetAnlage",
                              L"vxGasNetContainer", L"vxNetEingang", L"vxNetAusgang", L"vxNetEndbauteil"}) {
    std::unique_ptr<CObject> made(registry.createObject(name));
    ASSERT_NE(made, nullptr) << CStringA(name).GetString();
    EXPECT_EQ(CString(made->GetRuntimeClass()->m_lpszClassName), name);
  }
  EXPECT_EQ(registry.createObject(L"vxGasRohrUnbekannt"), nullptr);
  EXPECT_EQ(registry.createObject(L""), nullptr);
  // The module's own class records (a program's RUNTIME_CLASS names its own copies of them).
  std::unique_ptr<CObject> pipe(registry.createObject(L"vxNetRohr"));
  const CRuntimeClass* component = vxNetBauteil().GetRuntimeClass();
  const CRuntimeClass* section = vxNetTeilstrecke().GetRuntimeClass();
  EXPECT_TRUE(IsObjectOfClass(pipe.get(), component));
  EXPECT_FALSE(IsObjectOfClass(pipe.get(), section));
  EXPECT_FALSE(IsObjectOfClass(nullptr, component));
}

TEST(GasComponent, DrawnLengthMidPointAndOpenConnections) {
  // 3 and 4 units apart: 5 units, 0.005 m at the factor 1 of a new drawing.
  auto two = Part({0.0, 0.0});
  two->getAnschlussAt(1)->position = vxBasePoint3d{3.0, 4.0, 0.0};
  auto three = Part({0.0, 10.0, 20.0});
  auto one = Part({7.0});
  auto none = Part({});
  EXPECT_DOUBLE_EQ(three->getDrawnLength(), 0.0);
  EXPECT_EQ(one->getMidPoint(), (vxBasePoint3d{7.0, 0.0, 0.0}));
  EXPECT_EQ(none->getMidPoint(), vxBasePoint3d());
  EXPECT_EQ(two->getMidPoint(), (vxBasePoint3d{1.5, 2.0, 0.0}));
  // Base rule: two connections expected.
  EXPECT_EQ(two->checkOpenConnections(), 2);
  two->setConnectedBauteil(0, one.get());
  EXPECT_EQ(two->checkOpenConnections(), 1);
  EXPECT_FALSE(two->isFullyConnected());
  EXPECT_FALSE(two->isUnconnected());
  vxBasePoint3dArray open;
  EXPECT_EQ(two->getOpenConnectionPoints(open), 1);
  EXPECT_EQ(open[0], (vxBasePoint3d{3.0, 4.0, 0.0}));
  EXPECT_EQ(two->indexOfConnectedBauteil(one.get()), 0);
  EXPECT_EQ(two->indexOfConnectedBauteil(three.get()), -1);
  EXPECT_EQ(two->getAnschluss(2), nullptr);
  EXPECT_EQ(two->getAnschluss(-1), nullptr);
  // Dropping the unconnected ones keeps the connected one.
  two->rebuildAnschluesse(false);
  EXPECT_EQ(two->getAnschlussCount(), 1);
}

TEST(GasComponent, TransferTakesThePipeBehindAFittingAndLeavesPipesAlone) {
  auto pipe = Part<vxNetRohr>({0.0, 10.0});
  auto fitting = Part({10.0, 20.0});
  auto valve = Part({20.0, 30.0});
  pipe->getAnschlussAt(0)->text = L"1IG";
  pipe->getAnschlussAt(0)->size1 = 0.025;
  pipe->setConnectedBauteil(1, fitting.get());
  fitting->setConnectedBauteil(0, pipe.get());
  fitting->setConnectedBauteil(1, valve.get());
  valve->setConnectedBauteil(0, fitting.get());
  // The valve meets the fitting, whose connection 0 leads to the pipe.
  EXPECT_EQ(valve->transferConnectionData(), 0);
  EXPECT_EQ(valve->getAnschlussAt(0)->text, L"1IG");
  EXPECT_DOUBLE_EQ(valve->getAnschlussAt(0)->size1, 0.025);
  // A fixed connection keeps its values.
  valve->getAnschlussAt(1)->size1Fixed = true;
  valve->setConnectedBauteil(1, pipe.get());
  valve->transferConnectionData();
  EXPECT_TRUE(valve->getAnschlussAt(1)->text.IsEmpty());
  // A pipe transfers nothing.
  pipe->getAnschlussAt(1)->text = L"eigen";
  pipe->transferConnectionData();
  EXPECT_EQ(pipe->getAnschlussAt(1)->text, L"eigen");
}

class GasLengths : public GasHostFixture {};

// Worked by hand: 2500 units at factor 1 are 2500 mm = 2.5 m; a section of 2 m and 3 m set to
// 10 m scales both by 2; 5.0004 m rounds to the section's own 5.00 m and clears the lengths.
TEST_F(GasLengths, CalculatedFixedAndSetLengths) {
  ASSERT_DOUBLE_EQ(cad->getDrawingUnit(false), 1.0);
  auto pipe = Part<vxNetRohr>({0.0, 2500.0});
  EXPECT_DOUBLE_EQ(pipe->getCalculatedLength(), 2.5);
  EXPECT_DOUBLE_EQ(pipe->getDrawnLength(), 2.5);
  pipe->setFixedLength(4.0);
  EXPECT_DOUBLE_EQ(pipe->getDrawnLength(), 4.0);

  auto a = Part<vxNetRohr>({0.0, 2000.0});
  auto b = Part<vxNetRohr>({2000.0, 5000.0});
  auto valve = Part({5000.0, 5100.0});
  vxNetTeilstrecke section;
  section.addBauteil(a.get(), true);
  section.addBauteil(valve.get(), true);
  section.addBauteil(b.get(), true);
  EXPECT_DOUBLE_EQ(section.getLength(), 5.0);  // pipes only
  section.setLength(10.0);
  EXPECT_NEAR(a->getFixedLength(), 4.0, 1e-12);
  EXPECT_NEAR(b->getFixedLength(), 6.0, 1e-12);
  EXPECT_TRUE(section.hasFixedLength());
  EXPECT_NEAR(section.getLength(), 10.0, 1e-12);
  section.clearFixedLengths();
  section.setLength(5.0004);
  EXPECT_FALSE(a->hasFixedLength());
  EXPECT_FALSE(b->hasFixedLength());
  // A pipe with a length of its own keeps it; a negative length changes nothing.
  b->setFixedLength(1.0);
  section.setLength(-3.0);
  EXPECT_DOUBLE_EQ(b->getFixedLength(), 1.0);
  section.setLength(8.0);
  EXPECT_NEAR(a->getFixedLength(), 3.2, 1e-12);  // 2 m × 8 / 5
  EXPECT_DOUBLE_EQ(b->getFixedLength(), 1.0);
  EXPECT_EQ(section.getTypeKey().type, 0);
}

// A drawing-unit factor of 0 gives length 0 and one report, not an infinite length.
TEST_F(GasLengths, ZeroDrawingUnitGivesZeroLengthAndOneReport) {
  ASSERT_NE(cad->storeDoubleVariable(CADWrapper::MODULE_GAS, L"ZEICHNUNGSEINHEIT", 0.0, 0), 0);
  ASSERT_EQ(cad->getDrawingUnit(true), 0.0);
  auto pipe = Part<vxNetRohr>({0.0, 2500.0});
  auto fitting = Part({0.0, 100.0});
  EXPECT_EQ(pipe->getCalculatedLength(), 0.0);
  EXPECT_EQ(fitting->getDrawnLength(), 0.0);
  int reports = 0;
  for (const vxReportUtil::report* r : *container()->getReports())
    reports += r->title == L"Ung\u00fcltige Zeichnungseinheit" ? 1 : 0;
  EXPECT_EQ(reports, 1);
  cad->storeDoubleVariable(CADWrapper::MODULE_GAS, L"ZEICHNUNGSEINHEIT", 1.0, 0);
  EXPECT_EQ(cad->getDrawingUnit(true), 1.0);
  // Computed again once the factor is usable.
  pipe->forgetCalculatedLength();
  EXPECT_DOUBLE_EQ(pipe->getCalculatedLength(), 2.5);
}

TEST(GasSection, LabelPointAndNeighbours) {
  vxNetTeilstrecke empty;
  vxBasePoint3d at{9, 9, 9};
  EXPECT_FALSE(empty.getLabelPoint(at));
  EXPECT_EQ(at, vxBasePoint3d());

  auto valve = Part({0.0, 10.0});
  vxNetTeilstrecke single;
  single.addBauteil(valve.get(), false);
  EXPECT_TRUE(single.getLabelPoint(at));
  EXPECT_EQ(at, (vxBasePoint3d{5.0, 0.0, 0.0}));

  // Fitting, pipe, fitting, pipe: the middle pair's pipe (index 1) carries the label.
  auto f1 = Part({0.0, 10.0});
  auto p1 = Part<vxNetRohr>({10.0, 110.0});
  auto f2 = Part({110.0, 120.0});
  auto p2 = Part<vxNetRohr>({120.0, 320.0});
  vxNetTeilstrecke four;
  for (vxNetBauteil* c : {static_cast<vxNetBauteil*>(f1.get()), static_cast<vxNetBauteil*>(p1.get()),
                          static_cast<vxNetBauteil*>(f2.get()), static_cast<vxNetBauteil*>(p2.get())})
    four.addBauteil(c, false);
  EXPECT_TRUE(four.getLabelPoint(at));
  EXPECT_EQ(at, (vxBasePoint3d{60.0, 0.0, 0.0}));

  // Two sections meeting at one point with connections that lead to each other: contact only.
  f2->setConnectedBauteil(0, valve.get());
  valve->setConnectedBauteil(1, f2.get());
  f2->getAnschlussAt(0)->position = vxBasePoint3d{10.0, 0.0, 0.0};
  vxNetTeilstrecke other;
  other.addBauteil(f2.get(), false);
  EXPECT_EQ(single.linkNeighbour(&other), 2);
  EXPECT_EQ(single.linkNeighbour(&empty), 0);
  EXPECT_TRUE(single.addNeighbour(&other));
  EXPECT_TRUE(single.addNeighbour(&other));
  EXPECT_EQ(single.getNeighbourCount(), 1);
  EXPECT_FALSE(single.addNeighbour(nullptr));
}

TEST(GasFlowPath, FlatListsCountsAndBounds) {
  vxNetFliessweg empty;
  vxBasePoint3d at{1, 1, 1};
  empty.getStartPoint(at);
  EXPECT_EQ(at, vxBasePoint3d());
  empty.getEndPoint(at);
  EXPECT_EQ(at, vxBasePoint3d());
  EXPECT_DOUBLE_EQ(empty.getLength(), 0.0);
  EXPECT_EQ(empty.getFlatTeilstrecke(0, false), nullptr);
  EXPECT_EQ(empty.getFlatTeilstrecke(-1, false), nullptr);

  vxNetTeilstrecke parent, childA, childB, after;
  parent.addSubSection(&childA);
  parent.addSubSection(&childB);
  vxNetFliessweg path;
  path.addTeilstrecke(&parent, true);
  path.addTeilstrecke(&after, true);
  EXPECT_EQ(parent.getOwner(), &path);
  EXPECT_EQ(path.countTeilstrecken(), 4);
  // Not built yet: no position, although four sections are counted.
  EXPECT_EQ(path.indexOfFlatTeilstrecke(&after), -1);

  struct Case {
    bool leaves;
    std::vector<vxNetTeilstrecke*> flat;
  };
  const Case cases[] = {{false, {&parent, &childA, &childB, &after}}, {true, {&childA, &childB, &after}}};
  for (const Case& c : cases) {
    path.buildFlatList(c.leaves);
    ASSERT_EQ(path.getFlatList().GetSize(), static_cast<INT_PTR>(c.flat.size()));
    for (size_t i = 0; i < c.flat.size(); ++i) EXPECT_EQ(path.getFlatList()[i], c.flat[i]) << i;
    EXPECT_EQ(path.getFlatTeilstrecke(-1, c.leaves), &after);
    EXPECT_EQ(path.getFlatTeilstrecke(static_cast<int>(c.flat.size()), c.leaves), nullptr);
    EXPECT_EQ(path.indexOfFlatTeilstrecke(&childB), c.leaves ? 1 : 2);
  }
  // A sub-section is removed from its parent.
  EXPECT_TRUE(path.removeTeilstrecke(&childB));
  EXPECT_EQ(parent.getSubSectionCount(), 1);
  EXPECT_FALSE(path.removeTeilstrecke(&childB));
  EXPECT_FALSE(path.removeTeilstrecke(nullptr));
  path.reverseTeilstrecken();
  EXPECT_EQ(path.getTeilstrecke(0), &after);
  EXPECT_EQ(path.getTeilstrecke(2), nullptr);
}

TEST(GasInstallation, SortsKeepTheOrderOfEqualNumbers) {
  vxNetAnlage installation;
  vxNetFliessweg p[4];
  const int numbers[] = {3, 1, 3, 2};
  for (int i = 0; i < 4; ++i) {
    p[i].setNumber(numbers[i]);
    installation.addFliessweg(&p[i]);
  }
  installation.sortFliesswege();
  const vxNetFliessweg* expected[] = {&p[1], &p[3], &p[0], &p[2]};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(installation.getFliessweg(i), expected[i]) << i;
  EXPECT_EQ(installation.indexOfFliessweg(&p[2]), 3);
  EXPECT_EQ(installation.getFliessweg(4), nullptr);
  EXPECT_EQ(p[0].getOwner(), &installation);
}

// The handles a report on a section or flow path names: a section's subsections' first, then its
// own, in their order; the run stays the section's while the handles stay, a changed handle gives
// a new run (a list taken before keeps the old handles). An installation collects the sections of
// its paths and their components once each, in the order met.
TEST(GasFlowPath, ReportHandlesFollowTheSectionsAndInstallationsCollectOnce) {
  vxNetBauteil a, b, c, d, e;
  const std::pair<vxNetBauteil*, const wchar_t*> ids[] = {
      {&a, L"A1"}, {&b, L"B2"}, {&c, L"C3"}, {&d, L"D4"}, {&e, L"E5"}};
  for (const auto& [part, id] : ids) part->setId(id);
  vxNetTeilstrecke s1, sub, s2, s3;
  sub.addBauteil(&d, true);
  s1.addSubSection(&sub);
  s1.addBauteil(&a, true);
  s1.addBauteil(&b, true);
  s2.addBauteil(&c, true);
  s3.addBauteil(&e, true);
  vxNetFliessweg p1, p2;
  p1.addTeilstrecke(&s1, true);
  p1.addTeilstrecke(&s2, true);
  p2.addTeilstrecke(&s1, true);
  p2.addTeilstrecke(&s3, true);
  const auto read = [](const ReportElementIds& list) {
    std::vector<CString> out;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(list[i]);
    return out;
  };
  ReportElementIds before;
  p1.collectElementIds(before);
  EXPECT_EQ(read(before), (std::vector<CString>{L"D4", L"A1", L"B2", L"C3"}));
  const CStringArray* run = s1.getElementIds().get();
  EXPECT_EQ(s1.getElementIds().get(), run);
  ReportElementIds second;
  p1.collectElementIds(second);
  EXPECT_EQ(second.GetRunAt(0), run);

  b.setId(L"B9");
  EXPECT_NE(s1.getElementIds().get(), run);
  ReportElementIds after;
  p1.collectElementIds(after);
  EXPECT_EQ(read(after), (std::vector<CString>{L"D4", L"A1", L"B9", L"C3"}));
  EXPECT_EQ(read(before), (std::vector<CString>{L"D4", L"A1", L"B2", L"C3"}));
  // A component more in the subsection is a handle more.
  sub.addBauteil(&e, true);
  ReportElementIds grown;
  p2.collectElementIds(grown);
  EXPECT_EQ(read(grown), (std::vector<CString>{L"D4", L"E5", L"A1", L"B9", L"E5"}));

  vxNetAnlage installation;
  installation.addFliessweg(&p1);
  installation.addFliessweg(&p2);
  installation.collectTeilstrecken();
  installation.collectBauteile();
  ASSERT_EQ(installation.getTeilstrecken().GetSize(), 3);
  EXPECT_EQ(installation.getTeilstrecke(0), &s1);
  EXPECT_EQ(installation.getTeilstrecke(1), &s2);
  EXPECT_EQ(installation.getTeilstrecke(2), &s3);
  // The sections' own components; the subsection's are not the installation's.
  const vxNetBauteil* components[] = {&a, &b, &c, &e};
  ASSERT_EQ(installation.getBauteile().GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(installation.getBauteile()[i], components[i]) << i;
}

// A component is a meter or a flow monitor by its class or a class derived from it, one without a
// run-time class of its own too; nothing else is.
TEST(GasComponent, MetersAndFlowMonitorsByTheirClass) {
  struct DerivedMeter : vxGasZaehler {};
  struct DerivedMonitor : vxGasGS {};
  vxGasZaehler meter;
  vxGasGS monitor;
  DerivedMeter derivedMeter;
  DerivedMonitor derivedMonitor;
  vxGasRohr pipe;
  vxGasDruckregler regulator;
  vxNetBauteil plain;
  const struct {
    const char* what;
    const vxNetBauteil* part;
    bool meter, monitor;
  } cases[] = {{"meter", &meter, true, false},
               {"flow monitor", &monitor, false, true},
               {"derived meter", &derivedMeter, true, false},
               {"derived flow monitor", &derivedMonitor, false, true},
               {"pipe", &pipe, false, false},
               {"regulator", &regulator, false, false},
               {"plain component", &plain, false, false},
               {"none", nullptr, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsGasMeter(c.part), c.meter) << c.what;
    EXPECT_EQ(IsGasFlowMonitor(c.part), c.monitor) << c.what;
  }
}
