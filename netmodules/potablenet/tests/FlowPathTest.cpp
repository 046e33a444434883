// Flow paths and the network cursors: the cursor steps, the fill orders, the section list of a
// flow path, its medium, its circulation length, and in the real host its summed lengths and
// heights, its pressure balance and the water temperature found along it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include <netframework/ReportElementIds.h>
#include <netframework/vxReportUtil.h>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetIterator.h"
#include "potablenet/NetLookups.h"
#include "capture/CaptureSteps.h"
#include "sizing/CalculationState.h"
#include "sizing/StageTreeSums.h"

namespace {

// The numbers of the cursor's elements, in order.
template <class Cursor>
std::vector<int> Numbers(Cursor& cursor) {
  std::vector<int> numbers;
  for (auto* item = cursor.first(); item; item = cursor.next()) numbers.push_back(item->getNumber());
  return numbers;
}

template <class T>
T* Numbered(T* item, int number) {
  item->setNumber(number);
  return item;
}

using Ns = std::vector<int>;

// The tree bound of the flow paths' sums for a scope.
class TreeBoundScope {
 public:
  explicit TreeBoundScope(uint64_t bound) : m_before(vxNetFliessweg::setTreeSumBound(bound)) {}
  ~TreeBoundScope() { vxNetFliessweg::setTreeSumBound(m_before); }
  TreeBoundScope(const TreeBoundScope&) = delete;
  TreeBoundScope& operator=(const TreeBoundScope&) = delete;

 private:
  uint64_t m_before;
};

}  // namespace

// One cursor over three sections, stepped at both ends; find moves the cursor.
TEST(NetCursorTest, StepsAtBothEnds) {
  TestNet net;
  vxNetTeilstreckenIterator cursor;
  for (int n : {1, 2, 3}) cursor.add(Numbered(net.section({}), n));

  EXPECT_EQ(cursor.first()->getNumber(), 1);
  EXPECT_EQ(cursor.next(false), nullptr);  // backward from the first
  EXPECT_EQ(cursor.next()->getNumber(), 2);
  EXPECT_EQ(cursor.next()->getNumber(), 3);
  EXPECT_EQ(cursor.next(), nullptr);              // past the end
  EXPECT_EQ(cursor.next(false)->getNumber(), 2);  // the cursor stayed on the last
  EXPECT_EQ(cursor.last()->getNumber(), 3);
  EXPECT_EQ(cursor.find(cursor.getAt(1)), 1);
  EXPECT_EQ(cursor.next()->getNumber(), 3);
  EXPECT_EQ(cursor.find(net.section({})), -1);  // not held: -1, the cursor at 0
  EXPECT_EQ(cursor.next()->getNumber(), 2);
  EXPECT_EQ(cursor.getAt(-1), nullptr);
  EXPECT_EQ(cursor.getAt(3), nullptr);

  vxNetTeilstreckenIterator empty;
  EXPECT_EQ(empty.first(), nullptr);
  EXPECT_EQ(empty.last(), nullptr);
  EXPECT_EQ(empty.next(), nullptr);
  EXPECT_EQ(empty.next(false), nullptr);
}

// What each fill operation lists, and in which order.
TEST(NetCursorTest, FillOrders) {
  TestNet net;
  vxNetBauteil* a = Numbered(net.part(BT_ROHR), 1);
  vxNetBauteil* b = Numbered(net.part(BT_ABSPERRVENTIL), 2);
  vxNetBauteil* c = Numbered(net.part(BT_ROHR), 3);
  vxNetTeilstrecke* ordinary = Numbered(net.section({a, b, c}), 10);
  vxNetTeilstrecke* circulation = Numbered(net.section({a, b, c}), 11);
  circulation->setMedium(MEDIUM_ZIRK);
  vxNetTeilstrecke* coldCirculation = Numbered(net.section({a, b}), 12);
  coldCirculation->setMedium(MEDIUM_KALTZIRK);

  vxNetZBauteilIterator z(ordinary);
  EXPECT_EQ(Numbers(z), (Ns{1, 2, 3}));
  z.setTeilstrecke(circulation);
  EXPECT_EQ(Numbers(z), (Ns{3, 2, 1}));
  z.setTeilstrecke(coldCirculation);
  EXPECT_EQ(Numbers(z), (Ns{2, 1}));
  vxNetBauteilIterator plain(circulation);  // the plain cursor keeps the flow order
  EXPECT_EQ(Numbers(plain), (Ns{1, 2, 3}));

  // A circulation flow path after its supply flow path: the supply's calculated sections, then its
  // own sections backwards.
  vxNetTeilstrecke* s1 = Numbered(net.section({a}), 1);
  vxNetTeilstrecke* s2 = Numbered(net.section({b}), 2);
  vxNetTeilstrecke* s3 = Numbered(net.section({c}), 3);
  vxNetTeilstrecke* r1 = Numbered(net.section({}), 4);
  vxNetTeilstrecke* r2 = Numbered(net.section({}), 5);
  s1->setCalculated(true);
  s3->setCalculated(true);
  auto* supply = new vxNetFliessweg;
  for (vxNetTeilstrecke* s : {s1, s2, s3}) supply->appendTeilstrecke(s);
  vxNetFliessweg* loop = net.path({r1, r2});
  loop->setVorlaufFliessweg(supply);
  vxNetTeilstreckenIterator sections(loop, true);
  EXPECT_EQ(Numbers(sections), (Ns{1, 2, 3, 4, 5}));
  sections.setFliessweg(loop, false);
  EXPECT_EQ(Numbers(sections), (Ns{4, 5}));
  sections.setFliesswegBackward(loop);
  EXPECT_EQ(Numbers(sections), (Ns{1, 3, 5, 4}));
  vxNetBauteilIterator alongSupply(supply);
  EXPECT_EQ(Numbers(alongSupply), (Ns{1, 2, 3}));

  // The container: ordinary sections, ring-line sections, then the controllers that are set.
  vxNetContainer container;
  container.getTeilstrecken().Add(net.section({a}));
  container.getRingTeilstrecken().Add(net.section({b, c}));
  vxNetBauteil* controller = Numbered(net.part(BT_TWMSCONTROLLER), 9);
  container.getRegler().Add(nullptr);
  container.getRegler().Add(controller);
  vxNetBauteilIterator all(&container);
  EXPECT_EQ(Numbers(all), (Ns{1, 2, 3, 9}));
  vxNetTeilstreckenIterator containerSections(&container);
  EXPECT_EQ(containerSections.getCount(), 2);
  container.getTeilstrecken().RemoveAll();  // the test owns them
  container.getRingTeilstrecken().RemoveAll();

  // An installation's two section arrays and its flow-path arrays.
  vxNetAnlage installation;
  installation.getTeilstrecken().Add(s2);
  installation.getRingTeilstrecken().Add(s1);
  vxNetTeilstreckenIterator inInstallation(&installation);
  EXPECT_EQ(Numbers(inInstallation), (Ns{2, 1}));
  installation.getFliesswege().Add(Numbered(loop, 7));
  installation.getPartnerFliesswege().Add(Numbered(supply, 8));
  vxNetFliesswegIterator paths(&installation, 1);
  EXPECT_EQ(Numbers(paths), (Ns{8}));
  paths.setAnlage(&installation, 0);
  EXPECT_EQ(Numbers(paths), (Ns{7}));

  // setArray takes the entries that are set; add appends.
  vxNetBauteilArray array;
  array.Add(c);
  array.Add(nullptr);
  array.Add(a);
  vxNetBauteilIterator fromArray(array);
  fromArray.add(b);
  EXPECT_EQ(Numbers(fromArray), (Ns{3, 1, 2}));
}

// The section list of a flow path.
TEST(FlowPathTest, SectionListAndCursor) {
  TestNet net;
  vxNetFliessweg* path = net.path({});
  EXPECT_EQ(path->firstTeilstrecke(), nullptr);
  EXPECT_EQ(path->nextTeilstrecke(), nullptr);
  EXPECT_EQ(path->lastTeilstrecke(), nullptr);

  vxNetTeilstrecke* s1 = Numbered(net.section({}), 1);
  vxNetTeilstrecke* s2 = Numbered(net.section({}), 2);
  EXPECT_EQ(path->appendTeilstrecke(s1), 1);
  EXPECT_EQ(path->appendTeilstrecke(s2), 1);
  EXPECT_EQ(path->appendTeilstrecke(s1), 1);  // held already: not twice
  EXPECT_EQ(path->appendTeilstrecke(nullptr), 0);
  EXPECT_EQ(path->getTeilstreckenCount(), 2);
  EXPECT_EQ(path->lastTeilstrecke(), s2);
  EXPECT_EQ(path->nextTeilstrecke(), nullptr);
  EXPECT_EQ(path->firstTeilstrecke(), s1);
  EXPECT_EQ(path->nextTeilstrecke(), s2);
  EXPECT_EQ(path->getTeilstreckeAt(2), nullptr);

  // The list as its callers see it: size, index and the sections from the source to the end. A
  // path that takes another's sections and goes on leaves the other as it was.
  const vxNetFliesswegSections sections = path->getTeilstrecken();
  EXPECT_EQ(sections.GetSize(), 2);
  EXPECT_EQ(sections.GetUpperBound(), 1);
  EXPECT_EQ(sections[1], s2);
  EXPECT_EQ(std::vector<vxNetTeilstrecke*>(sections.begin(), sections.end()), (std::vector<vxNetTeilstrecke*>{s1, s2}));
  vxNetFliessweg* taking = net.path({});
  EXPECT_TRUE(taking->getTeilstrecken().IsEmpty());
  EXPECT_EQ(taking->getTeilstrecken().begin(), taking->getTeilstrecken().end());
  taking->appendTeilstreckenOf(*path);
  vxNetTeilstrecke* s3 = Numbered(net.section({}), 3);
  taking->appendTeilstrecke(s3);
  vxNetTeilstreckeArray copied;
  taking->getTeilstrecken().copyTo(copied);
  ASSERT_EQ(copied.GetSize(), 3);
  EXPECT_EQ(copied[0], s1);
  EXPECT_EQ(copied[2], s3);
  EXPECT_EQ(path->getTeilstreckenCount(), 2);
  EXPECT_EQ(path->getTeilstrecken()[1], s2);

  EXPECT_EQ(path->removeTeilstrecke(s1), 1);
  EXPECT_EQ(taking->getTeilstrecken()[0], s1);
  EXPECT_EQ(path->getTeilstrecken().GetSize(), 1);
  EXPECT_EQ(path->getTeilstrecken()[0], s2);
  EXPECT_EQ(path->removeTeilstrecke(s1), 0);
  EXPECT_EQ(path->firstTeilstrecke(), s2);

  // A new section of a component list, appended; the caller owns it.
  EXPECT_EQ(path->addTeilstrecke(smallbuffer()), nullptr);
  smallbuffer list;
  vxNetBauteil* pipe = net.part(BT_ROHR, L"1A");
  vxNetBauteil* valve = net.part(BT_ABSPERRVENTIL, L"1B");
  list.insert(valve);
  list.insert(pipe);
  std::unique_ptr<vxNetTeilstrecke> made(path->addTeilstrecke(list));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->getBauteilAt(0), valve);
  EXPECT_EQ(made->getBauteilAt(1), pipe);
  EXPECT_EQ(path->lastTeilstrecke(), made.get());
  vxNetTeilstrecke* found = nullptr;
  EXPECT_TRUE(path->findTeilstreckeByBauteilId(L"1A", found));
  EXPECT_EQ(found, made.get());
  EXPECT_FALSE(path->findTeilstreckeByBauteilId(L"1C", found));
  EXPECT_TRUE(path->containsBauteil(pipe));

  // The heater that answers as circulation pump counts as held.
  TestPart* heater = net.part(BT_WASSERERWAERMER);
  EXPECT_FALSE(path->containsBauteilOrHeater(heater));
  heater->circulationPump = true;
  EXPECT_TRUE(path->containsBauteilOrHeater(heater));

  // Identifiers: sections from the last, components from the last.
  vxNetFliessweg* two = net.path(
      {net.section({net.part(1, L"A1"), net.part(1, L"A2")}), net.section({net.part(1, L"B1"), net.part(1, L"B2")})});
  ReportElementIds ids;
  two->collectElementIds(ids);
  ASSERT_EQ(ids.GetSize(), 4);
  EXPECT_EQ(ids[0], L"B2");
  EXPECT_EQ(ids[1], L"B1");
  EXPECT_EQ(ids[2], L"A2");
  EXPECT_EQ(ids[3], L"A1");
  two->collectElementIds(ids);  // appended behind those held
  ASSERT_EQ(ids.GetSize(), 8);
  EXPECT_EQ(ids[3], L"A1");
  EXPECT_EQ(ids[4], L"B2");
  EXPECT_EQ(ids[7], L"A1");
  // A section's identifiers are collected once and shared; after it took a component they are
  // collected anew, and what was collected before stays as it was.
  vxNetTeilstrecke* b = two->getTeilstrecken()[1];
  EXPECT_EQ(b->getElementIds(), b->getElementIds());
  b->addBauteil(net.part(1, L"B3"));
  ReportElementIds grown;
  two->collectElementIds(grown);
  ASSERT_EQ(grown.GetSize(), 5);
  EXPECT_EQ(grown[0], L"B3");
  EXPECT_EQ(grown[1], L"B2");
  EXPECT_EQ(grown[4], L"A1");
  ASSERT_EQ(ids.GetSize(), 8);
  EXPECT_EQ(ids[0], L"B2");
  EXPECT_EQ(ids[4], L"B2");
  // A section appended to the path is seen as well.
  two->appendTeilstrecke(net.section({net.part(1, L"C1")}));
  ReportElementIds longer;
  two->collectElementIds(longer);
  ASSERT_EQ(longer.GetSize(), 6);
  EXPECT_EQ(longer[0], L"C1");
  EXPECT_EQ(longer[1], L"B3");
  path->removeTeilstrecke(made.get());
}

// The components' identifiers in flow order, as the module's reports hand them on: the reports
// of one flow path share one list of the sections' runs, which follows the path's changes.
TEST(FlowPathTest, ComponentIdsInFlowOrderSharedByTheReports) {
  TestNet net;
  vxNetFliessweg* path = net.path(
      {net.section({net.part(1, L"A1"), net.part(1, L"A2")}), net.section({net.part(1, L"B1"), net.part(1, L"B2")})});
  auto expect = [](const ReportElementIds& ids, std::initializer_list<const wchar_t*> expected) {
    ASSERT_EQ(ids.GetSize(), static_cast<INT_PTR>(expected.size()));
    INT_PTR i = 0;
    for (const wchar_t* id : expected) EXPECT_EQ(ids[i++], CString(id)) << i;
  };
  ReportElementIds first, second;
  path->collectComponentIds(first);
  path->collectComponentIds(second);
  expect(first, {L"A1", L"A2", L"B1", L"B2"});
  expect(second, {L"A1", L"A2", L"B1", L"B2"});
  ASSERT_EQ(first.GetPieceCount(), 2u);
  ASSERT_EQ(second.GetPieceCount(), 2u);
  for (size_t k = 0; k < 2; ++k) EXPECT_EQ(first.GetRunAt(k), second.GetRunAt(k)) << k;
  EXPECT_EQ(first.GetRunAt(1), path->getTeilstreckeAt(1)->getComponentIds().get());
  // Appended behind what a list holds; the other list stays.
  second.Add(L"X");
  path->collectComponentIds(second);
  expect(second, {L"A1", L"A2", L"B1", L"B2", L"X", L"A1", L"A2", L"B1", L"B2"});
  expect(first, {L"A1", L"A2", L"B1", L"B2"});
  // A component taken by a section and a section appended to the path are seen; what was
  // collected before stays as it was.
  path->getTeilstreckeAt(0)->addBauteil(net.part(1, L"A3"));
  path->appendTeilstrecke(net.section({net.part(1, L"C1")}));
  ReportElementIds after;
  path->collectComponentIds(after);
  expect(after, {L"A1", L"A2", L"A3", L"B1", L"B2", L"C1"});
  expect(first, {L"A1", L"A2", L"B1", L"B2"});
  // The order in which the flow path's component iterator walks them.
  vxNetBauteilIterator it(path);
  INT_PTR i = 0;
  for (vxNetBauteil* c = it.first(); c; c = it.next()) EXPECT_EQ(after[i++], c->getId());
  EXPECT_EQ(i, after.GetSize());
}

// A flow path's length is its circulation loop: 0 without circulation results.
TEST(FlowPathTest, LengthCountsOnlyTheCirculationLoop) {
  TestNet net;
  TestPart* p1 = net.part(BT_ROHR);
  TestPart* p2 = net.part(BT_ROHR);
  TestPart* p3 = net.part(BT_ROHR);
  p1->length = 4.0;
  p2->length = 2.5;
  p3->length = 1.25;
  vxNetTeilstrecke* supplied = net.section({p1});
  vxNetTeilstrecke* notCalculated = net.section({p2});
  supplied->setCalculated(true);
  auto* supply = new vxNetFliessweg;
  supply->appendTeilstrecke(supplied);
  supply->appendTeilstrecke(notCalculated);
  vxNetFliessweg* loop = net.path({net.section({p3})});
  loop->setVorlaufFliessweg(supply);

  EXPECT_EQ(loop->getLength(), 0.0f);
  loop->getSummary();
  EXPECT_FLOAT_EQ(loop->getLength(), 4.0f + 1.25f);  // the supply's calculated section and its own
  EXPECT_TRUE(loop->isZirkFliessweg());
  loop->setEndBauteil(p3);
  EXPECT_FALSE(loop->isZirkFliessweg());
}

// The medium of a flow path from its sections, and from the end component at an open end.
TEST(FlowPathTest, MediumFromSectionsAndOpenEnd) {
  struct Case {
    std::vector<uint16_t> sections;  // the medium of each section's pipe
    uint16_t endMedium;
    int endConnections;  // -1: no end component
    uint32_t expected;
  };
  const Case cases[] = {
      {{MEDIUM_KALT}, 0, -1, MEDIUM_KALT},
      {{MEDIUM_KALT, MEDIUM_WARM, MEDIUM_UNBEKANNT, MEDIUM_MISCH}, 0, -1, MEDIUM_WARM},  // the last does not override
      {{MEDIUM_KALT, MEDIUM_NONE, MEDIUM_WARM}, MEDIUM_MISCH, 1, MEDIUM_MISCH},          // open end: its medium
      {{MEDIUM_KALT, MEDIUM_WARM}, MEDIUM_MISCH, 2, MEDIUM_KALT},                        // end with two connections
      {{MEDIUM_KALT, MEDIUM_NONE}, MEDIUM_MISCH, 0, MEDIUM_KALT},  // the last section's medium is unknown
      {{MEDIUM_NONE, MEDIUM_KALT, MEDIUM_WARM}, 0, -1, MEDIUM_KALT},
  };
  for (const Case& c : cases) {
    TestNet net;
    vxNetFliessweg* path = net.path({});
    for (uint16_t medium : c.sections) {
      TestPart* pipe = net.part(BT_ROHR);
      pipe->setMedium(medium);
      path->appendTeilstrecke(net.section({pipe}));
    }
    if (c.endConnections >= 0) {
      TestPart* end = net.part(BT_VERBRAUCHER);
      end->setMedium(c.endMedium);
      for (int i = 0; i < c.endConnections; ++i) end->addAnschluss(new vxNetAnschluss);
      path->setEndBauteil(end);
    }
    path->determineMedium();
    EXPECT_EQ(path->getMedium(), c.expected) << c.sections.size() << " sections, end " << c.endConnections;
  }
}

// Start and end pair, the component list pairs, and the end component's height.
TEST(FlowPathTest, ComponentPairsAndEndHeight) {
  TestNet net;
  vxNetFliessweg* path = net.path({});
  vxNetBauteil* first = nullptr;
  vxNetBauteil* second = nullptr;
  EXPECT_FALSE(path->getBauteilPair(-1, first, second));
  TestPart* start = net.part(BT_HAUSANSCHLUSS);
  TestPart* reducer = net.part(BT_DRUCKMINDERER);
  TestPart* end = net.part(BT_ABSCHLUSS);
  path->setStartBauteil(start);
  path->setEndBauteil(end);
  EXPECT_TRUE(path->getBauteilPair(-1, first, second));
  EXPECT_EQ(first, start);
  EXPECT_EQ(second, end);
  path->getBauteilListe().Add(start);
  path->getBauteilListe().Add(reducer);
  EXPECT_TRUE(path->getBauteilPair(0, first, second));
  EXPECT_EQ(second, reducer);
  EXPECT_FALSE(path->getBauteilPair(1, first, second));  // no entry after the reducer

  EXPECT_FALSE(path->hasEndBauteil());  // an end cap is no end component
  path->setEndHeightDifference(3.5);
  EXPECT_TRUE(path->isEndHeightGiven());
  EXPECT_EQ(path->getEndHeightDifference(), 3.5);
  path->setEndHeightDifference(0.0);
  EXPECT_FALSE(path->isEndHeightGiven());
  EXPECT_EQ(path->getEndHeightDifference(), 0.0);
}

class FlowPathHostTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    settings().networkState = 1;
    settings().heightFactorOn = 0;
  }
  // Metres in drawing units of the drawing.
  double units(double metres) { return metres * cad->getDrawingUnit(false) / 0.001; }
};

// The container's first flow path that ends at a component, whatever its medium, in the
// container's order; the same from the index a FlowPathEndScope keeps, also after the path list
// changed under it.
TEST_F(FlowPathHostTest, FirstPathEndingAtAComponent) {
  TestNet net;
  TestPart* tap = net.part(BT_VERBRAUCHER);
  TestPart* other = net.part(BT_VERBRAUCHER);
  TestPart* pipe = net.part(BT_ROHR);
  vxNetFliessweg* toOther = Numbered(net.path({}), 1);
  vxNetFliessweg* first = Numbered(net.path({}), 2);
  vxNetFliessweg* second = Numbered(net.path({}), 3);
  toOther->setEndBauteil(other);
  first->setEndBauteil(tap);
  second->setEndBauteil(tap);
  ASSERT_NE(GetNetContainer(), nullptr);
  vxNetFliesswegArray& paths = GetNetContainer()->getFliesswege();
  ASSERT_EQ(paths.GetSize(), 0);
  for (vxNetFliessweg* p : {toOther, first, second}) paths.Add(p);
  const auto numberAt = [](const vxNetBauteil* c) {
    const vxNetFliessweg* p = FindFirstFliesswegEndingAt(c);
    return p ? p->getNumber() : 0;
  };
  for (const bool scoped : {false, true}) {
    std::optional<FlowPathEndScope> scope;
    if (scoped) scope.emplace();
    EXPECT_EQ(numberAt(tap), 2) << scoped;
    EXPECT_EQ(numberAt(other), 1) << scoped;
    EXPECT_EQ(numberAt(pipe), 0) << scoped;
    paths.RemoveAt(1);
    EXPECT_EQ(numberAt(tap), 3) << scoped;
    paths.InsertAt(1, first);
    EXPECT_EQ(numberAt(tap), 2) << scoped;
  }
  paths.RemoveAll();
}

// Summed lengths and heights by pressure zone; a given end height closes the sum.
TEST_F(FlowPathHostTest, SumsOfLengthsAndHeights) {
  TestNet net;
  const double lengths[] = {10.0, 4.0, 6.0};
  const double heights[] = {1.0, 2.5, -0.5};
  const int zones[] = {0, 1, 1};
  vxNetFliessweg* path = net.path({});
  for (int i = 0; i < 3; ++i) {
    TestPart* pipe = net.part(BT_ROHR);
    pipe->length = lengths[i];
    vxNetTeilstrecke* s = net.section({pipe});
    s->setHoehendifferenzCache(units(heights[i]));
    s->setHoehenkorrektur(9.0);  // cleared by the sum
    s->setDruckzone(zones[i]);
    path->appendTeilstrecke(s);
  }
  struct Case {
    int group;
    float length;
  };
  for (const Case& c : {Case{-1, 20.0f}, Case{0, 10.0f}, Case{1, 10.0f}, Case{2, 0.0f}}) {
    path->sumSections(c.group);
    EXPECT_FLOAT_EQ(path->getSummedLength(), c.length) << c.group;
    EXPECT_NEAR(path->getSummedHeight(), 3.0, 1e-9) << c.group;
    EXPECT_EQ(path->getTeilstreckeAt(0)->getHoehenkorrektur(), 0.0);
  }

  // The end component's given height: the last section takes the difference.
  TestPart* end = net.part(BT_VERBRAUCHER);
  end->heightGiven = true;
  end->height = 5.0;
  path->setEndBauteil(end);
  path->sumSections(-1);
  EXPECT_NEAR(path->getSummedHeight(), 5.0, 1e-9);
  EXPECT_NEAR(path->getTeilstreckeAt(2)->getHoehenkorrektur(), 2.0, 1e-9);
  EXPECT_NEAR(path->getTeilstreckeAt(2)->getHoehendifferenz(), -0.5 + 2.0, 1e-9);

  // Nothing captured: no heights.
  settings().networkState = 0;
  path->sumSections(-1);
  EXPECT_NEAR(path->getSummedHeight(), 5.0, 1e-9);
  EXPECT_EQ(path->getTeilstreckeAt(0)->getHoehendifferenz(), 0.0);
}

// The pressure balance: the loss parts and totals of the sections of a group, the geodetic and
// further values, and the pressures of the component pair.
TEST_F(FlowPathHostTest, PressureBalanceByGroup) {
  TestNet net;
  vxNetFliessweg* path = net.path({});
  struct Loss {
    float a1, a2, zeta, friction, further;
    double geodetic;
    int zone;
  };
  const Loss losses[] = {
      {100, 10, 200, 1000, 5, 2000.0, 0},
      {300, 0, 50, 400, 7, -500.0, 1},
      {0, 20, 30, 600, 0, 1500.0, 1},
  };
  for (const Loss& l : losses) {
    vxNetTeilstrecke* s = net.section({net.part(BT_ROHR)});
    CDruckverlust& d = s->getDruckverlust();
    d.apparatusLoss1 = l.a1;
    d.apparatusLoss2 = l.a2;
    d.zetaLoss = l.zeta;
    d.frictionLoss = l.friction;
    d.pumpPressure = l.further;
    d.velocity = 99.0f;  // not part of the balance
    s->setGeodaetischerDruck(l.geodetic);
    s->setDruckzone(l.zone);
    path->appendTeilstrecke(s);
  }
  TestPart* start = net.part(BT_HAUSANSCHLUSS);
  start->outletPressure = 400000.0;
  start->setOutletPressure = 350000.0;
  TestPart* reducer = net.part(BT_DRUCKMINDERER);
  reducer->outletPressure = 300000.0;
  reducer->setOutletPressure = 250000.0;
  TestPart* end = net.part(BT_VERBRAUCHER);
  end->flowPressure = 100000.0;
  path->setStartBauteil(start);
  path->setEndBauteil(end);
  path->getBauteilListe().Add(start);
  path->getBauteilListe().Add(reducer);
  path->getBauteilListe().Add(end);

  struct Case {
    int group;
    float values[10];
  };
  const Case cases[] = {
      // all sections; the start and end component
      {-1, {400, 30, 280, 2000, 2710, 3000, 12, 400000, 350000, 100000}},
      // zone 0 between the entries 0 and 1 of the component list
      {0, {100, 10, 200, 1000, 1310, 2000, 5, 400000, 350000, 0}},
      // zone 1 between the reducer and the end
      {1, {300, 20, 80, 1000, 1400, 1000, 7, 300000, 250000, 100000}},
  };
  for (const Case& c : cases) {
    path->accumulateSections(false, c.group);
    const CDruckbilanz& b = path->getDruckbilanz();
    const float got[10] = {b.apparatusLoss1,    b.apparatusLoss2,     b.zetaLosses,   b.frictionLosses,
                           b.furtherDifference, b.geodeticDifference, b.deductedLoss, b.supplyPressure,
                           b.furtherValue,      b.minFlowPressure};
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(got[i], c.values[i]) << "group " << c.group << " value " << i + 1;
  }

  // A circulation flow path keeps its balance as it is.
  vxNetFliessweg* loop = net.path({path->getTeilstreckeAt(0)});
  loop->getSummary();
  loop->getDruckbilanz().furtherDifference = 1.0f;
  loop->accumulateSections(false, -1);
  EXPECT_EQ(loop->getDruckbilanz().furtherDifference, 1.0f);
}

// A balance from kept section parts is the walk's balance bit for bit, also after a section changed
// and its part followed it: the sums in the walk's order (float sums depend on it), the pressures
// of the pair, and the end height's correction on the last section.
TEST_F(FlowPathHostTest, KeptPartsGiveTheWalksBalance) {
  TestNet net;
  vxNetFliessweg* path = net.path({});
  // Values whose float sums differ with the order of adding.
  const float parts[][5] = {{1e7f, 0.1f, 3.3f, 1e-3f, 7.7f},
                            {0.3f, 1e8f, 1e-2f, 5.5f, 0.9f},
                            {2.2f, 0.7f, 1e6f, 0.25f, 1e-4f},
                            {0.6f, 3e-3f, 0.4f, 9e7f, 1.1f}};
  const int zones[] = {0, 1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    TestPart* pipe = net.part(BT_ROHR);
    pipe->length = 1.0 + i;
    vxNetTeilstrecke* s = net.section({pipe});
    CDruckverlust& d = s->getDruckverlust();
    d.apparatusLoss1 = parts[i][0];
    d.apparatusLoss2 = parts[i][1];
    d.zetaLoss = parts[i][2];
    d.frictionLoss = parts[i][3];
    d.pumpPressure = parts[i][4];
    s->setGeodaetischerDruck(parts[i][3] * 0.3);
    s->setHoehendifferenzCache(units(0.5 * i));
    s->setDruckzone(zones[i]);
    path->appendTeilstrecke(s);
  }
  TestPart* start = net.part(BT_HAUSANSCHLUSS);
  start->outletPressure = 400000.0;
  TestPart* reducer = net.part(BT_DRUCKMINDERER);
  reducer->outletPressure = 300000.0;
  TestPart* end = net.part(BT_VERBRAUCHER);
  end->flowPressure = 100000.0;
  end->heightGiven = true;
  end->height = 7.0;
  path->setStartBauteil(start);
  path->setEndBauteil(end);
  for (TestPart* p : {start, reducer, end}) path->getBauteilListe().Add(p);

  const auto bits = [](const vxNetFliessweg& p) {
    const CDruckbilanz& b = p.getDruckbilanz();
    return std::vector<float>{b.apparatusLoss1,
                              b.apparatusLoss2,
                              b.zetaLosses,
                              b.frictionLosses,
                              b.furtherDifference,
                              b.geodeticDifference,
                              b.deductedLoss,
                              b.supplyPressure,
                              b.furtherValue,
                              b.minFlowPressure,
                              static_cast<float>(p.getSummedHeight()),
                              static_cast<float>(p.getTeilstreckeAt(3)->getHoehenkorrektur())};
  };
  for (int group : {-1, 1}) {
    path->accumulateSections(false, group);
    std::vector<vxNetFliessweg::SectionParts> kept;
    for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i)
      if (group < 0 || path->getTeilstreckeAt(i)->getDruckzone() == group)
        kept.push_back(vxNetFliessweg::SectionParts::of(*path->getTeilstreckeAt(i)));
    // The last section changes; its part (the first kept) follows.
    vxNetTeilstrecke* last = path->getTeilstreckeAt(3);
    last->getDruckverlust().frictionLoss = 4e7f;
    last->setGeodaetischerDruck(-12345.678);
    kept.front() = vxNetFliessweg::SectionParts::of(*last);
    path->accumulateParts(group, kept);
    const std::vector<float> fromParts = bits(*path);
    path->accumulateSections(false, group);
    EXPECT_EQ(fromParts, bits(*path)) << "group " << group;
    EXPECT_NEAR(path->getSummedHeight(), 7.0, 1e-9);
  }
}

// A table of section lengths serves the sums while it and the section list stay the same: a length
// it holds stands for the section's own, a section it does not hold is measured each time, and a
// length added to it or a change of the list is seen at once.
TEST_F(FlowPathHostTest, SectionLengthsTableServesWhileTableAndListStay) {
  TestNet net;
  TestPart* pipes[3] = {net.part(BT_ROHR), net.part(BT_ROHR), net.part(BT_ROHR)};
  const double own[] = {10.0, 4.0, 6.0};
  const double heights[] = {1.0, 2.5, -0.5};
  vxNetTeilstrecke* sections[3];
  vxNetFliessweg* path = net.path({});
  for (int i = 0; i < 3; ++i) {
    pipes[i]->length = own[i];
    sections[i] = net.section({pipes[i]});
    sections[i]->setHoehendifferenzCache(units(heights[i]));
    path->appendTeilstrecke(sections[i]);
  }
  TestPart* end = net.part(BT_VERBRAUCHER);
  end->heightGiven = true;
  end->height = 5.0;
  path->setEndBauteil(end);

  vxNetFliessweg::SectionLengths table;
  table.emplace(sections[0], 7.0f);
  table.emplace(sections[1], 2.0f);
  const auto summed = [&](const vxNetFliessweg::SectionLengths* lengths) {
    path->accumulateSections(false, -1, lengths);
    const float balance = path->getSummedLength();
    const double height = path->getSummedHeight();
    const double correction = path->getTeilstreckeAt(path->getTeilstreckenCount() - 1)->getHoehenkorrektur();
    // The plain sums agree with the balance's.
    path->sumSections(-1, lengths);
    EXPECT_EQ(path->getSummedLength(), balance);
    EXPECT_EQ(path->getSummedHeight(), height);
    EXPECT_EQ(path->getTeilstreckeAt(path->getTeilstreckenCount() - 1)->getHoehenkorrektur(), correction);
    return balance;
  };
  EXPECT_FLOAT_EQ(summed(&table), 15.0f);  // 7 + 2 held, 6 measured
  // End height 5 m given: the last section takes 5 - (1 + 2.5 - 0.5) = 2 m.
  EXPECT_NEAR(path->getSummedHeight(), 5.0, 1e-9);
  EXPECT_NEAR(sections[2]->getHoehenkorrektur(), 2.0, 1e-9);
  pipes[2]->length = 8.0;                  // not held: measured again
  pipes[0]->length = 100.0;                // held: the table's length stays
  EXPECT_FLOAT_EQ(summed(&table), 17.0f);  // 7 + 2 + 8
  EXPECT_FLOAT_EQ(summed(nullptr), 112.0f);
  table.emplace(sections[2], 1.0f);
  EXPECT_FLOAT_EQ(summed(&table), 10.0f);  // 7 + 2 + 1
  table.emplace(sections[0], 50.0f);       // held already: kept
  EXPECT_FLOAT_EQ(summed(&table), 10.0f);

  path->removeTeilstrecke(sections[1]);
  EXPECT_FLOAT_EQ(summed(&table), 8.0f);  // 7 + 1
  path->appendTeilstrecke(sections[1]);   // now the last section
  EXPECT_FLOAT_EQ(summed(&table), 10.0f);
  EXPECT_NEAR(sections[1]->getHoehenkorrektur(), 5.0 - 3.0, 1e-9);
  EXPECT_EQ(sections[2]->getHoehenkorrektur(), 0.0);

  // Another table, with other lengths for the same sections.
  for (int round = 0; round < 2; ++round) {
    vxNetFliessweg::SectionLengths other;
    other.emplace(sections[0], 3.0f + static_cast<float>(round));
    EXPECT_FLOAT_EQ(summed(&other), 3.0f + static_cast<float>(round) + 8.0f + 4.0f) << round;
  }
}

// The sums a flow path keeps follow what they were taken from: a section's cached height set anew,
// the height factor, the section list, and a table of other lengths. A table filled again with the
// same lengths takes the serial of the one before; another length or one more section, a new one.
TEST_F(FlowPathHostTest, KeptSumsFollowTheirSources) {
  TestNet net;
  const double heights[] = {1.0, 2.5, -0.5};
  vxNetTeilstrecke* sections[3];
  vxNetFliessweg* path = net.path({});
  for (int i = 0; i < 3; ++i) {
    TestPart* pipe = net.part(BT_ROHR);
    pipe->length = 1.0;
    sections[i] = net.section({pipe});
    sections[i]->setHoehendifferenzCache(units(heights[i]));
    path->appendTeilstrecke(sections[i]);
  }
  const auto table = [&](float l0, float l1, float l2) {
    auto lengths = std::make_unique<vxNetFliessweg::SectionLengths>();
    lengths->emplace(sections[0], l0);
    lengths->emplace(sections[1], l1);
    lengths->emplace(sections[2], l2);
    return lengths;
  };
  const auto first = table(7.0f, 2.0f, 4.0f);
  path->accumulateSections(false, -1, first.get());
  EXPECT_FLOAT_EQ(path->getSummedLength(), 13.0f);  // 7 + 2 + 4
  EXPECT_NEAR(path->getSummedHeight(), 3.0, 1e-9);  // 1 + 2.5 - 0.5

  // The same lengths again: the same serial, the same sums.
  const auto again = table(7.0f, 2.0f, 4.0f);
  EXPECT_EQ(again->serial(), first->serial());
  path->accumulateSections(false, -1, again.get());
  EXPECT_FLOAT_EQ(path->getSummedLength(), 13.0f);
  // One length other: another serial, seen by the sum.
  const auto other = table(7.0f, 5.0f, 4.0f);
  EXPECT_NE(other->serial(), first->serial());
  path->accumulateSections(false, -1, other.get());
  EXPECT_FLOAT_EQ(path->getSummedLength(), 16.0f);  // 7 + 5 + 4
  // A section added after the table was numbered: another serial.
  const uint64_t before = other->serial();
  TestPart* pipe = net.part(BT_ROHR);
  vxNetTeilstrecke* fourth = net.section({pipe});
  other->emplace(fourth, 10.0f);
  EXPECT_NE(other->serial(), before);
  path->appendTeilstrecke(fourth);  // its height 0
  path->accumulateSections(false, -1, other.get());
  EXPECT_FLOAT_EQ(path->getSummedLength(), 26.0f);  // 7 + 5 + 4 + 10
  EXPECT_NEAR(path->getSummedHeight(), 3.0, 1e-9);

  // A cached height set anew: 1 + 4 - 0.5 + 0.
  sections[1]->setHoehendifferenzCache(units(4.0));
  path->sumSections(-1, other.get());
  EXPECT_NEAR(path->getSummedHeight(), 4.5, 1e-9);
  // The height factor 2.
  settings().heightFactorOn = 1;
  settings().heightFactor = 2.0;
  path->accumulateSections(false, -1, other.get());
  EXPECT_NEAR(path->getSummedHeight(), 9.0, 1e-9);
  // A section taken out of the list: 2 * (1 - 0.5).
  path->removeTeilstrecke(sections[1]);
  path->accumulateSections(false, -1, other.get());
  EXPECT_NEAR(path->getSummedHeight(), 1.0, 1e-9);
  EXPECT_FLOAT_EQ(path->getSummedLength(), 21.0f);  // 7 + 4 + 10
}

// The balances of all flow paths at once: each flow path's sums as on its own, the height
// corrections as the first flow path through a section leaves them, a section's loss or a list
// changed since seen at once, and a section outside the installation's lists measured on its own.
TEST_F(FlowPathHostTest, AllBalancesAtOnce) {
  TestNet net;
  struct Part {
    double length, height;
    float a1, a2, zeta, friction, pump;
    double geodetic;
  };
  const Part parts[] = {
      {10.0, 1.0, 100, 10, 200, 1000, 5, 2000.0},
      {4.0, 2.5, 300, 0, 50, 400, 7, -500.0},
      {6.0, -0.5, 0, 20, 30, 600, 0, 1500.0},
      {2.0, 3.0, 1, 2, 3, 4, 0, 10.0},
      {1.0, 0.0, 0, 0, 0, 8, 0, 0.0},
  };
  vxNetTeilstrecke* s[5];
  vxNetTeilstreckeArray own;
  for (int i = 0; i < 5; ++i) {
    const Part& p = parts[i];
    TestPart* pipe = net.part(BT_ROHR);
    pipe->length = p.length;
    s[i] = net.section({pipe});
    s[i]->setHoehendifferenzCache(units(p.height));
    s[i]->setHoehenkorrektur(9.0);
    CDruckverlust& d = s[i]->getDruckverlust();
    d.apparatusLoss1 = p.a1;
    d.apparatusLoss2 = p.a2;
    d.zetaLoss = p.zeta;
    d.frictionLoss = p.friction;
    d.pumpPressure = p.pump;
    s[i]->setGeodaetischerDruck(p.geodetic);
    if (i < 4) own.Add(s[i]);  // the fifth is no section of the installation
  }
  const auto ended = [&](vxNetFliessweg* path, bool given, double height) {
    TestPart* start = net.part(BT_HAUSANSCHLUSS);
    start->outletPressure = 400000.0;
    TestPart* end = net.part(BT_VERBRAUCHER);
    end->flowPressure = 100000.0;
    end->heightGiven = given;
    end->height = height;
    path->setStartBauteil(start);
    path->setEndBauteil(end);
    return path;
  };
  vxNetFliesswegArray paths;
  paths.Add(ended(net.path({s[0], s[1], s[2]}), true, 10.0));
  paths.Add(ended(net.path({s[0], s[1]}), true, 4.0));
  paths.Add(ended(net.path({s[0], s[3]}), false, 0.0));
  vxNetFliessweg* loop = net.path({s[0]});  // a circulation flow path keeps its balance
  loop->getSummary();
  loop->getDruckbilanz().furtherDifference = 1.0f;
  paths.Add(loop);

  struct Expected {
    float values[10];  // the balance: a1, a2, zeta, friction, further, geodetic, pump, supply, set, flow
    float length;
    double height;
  };
  const auto check = [&](const Expected(&expected)[3], const char* what) {
    vxNetFliessweg::accumulateAll(paths, {&own});
    for (int p = 0; p < 3; ++p) {
      const CDruckbilanz& b = paths[p]->getDruckbilanz();
      const float got[10] = {b.apparatusLoss1,    b.apparatusLoss2,     b.zetaLosses,   b.frictionLosses,
                             b.furtherDifference, b.geodeticDifference, b.deductedLoss, b.supplyPressure,
                             b.furtherValue,      b.minFlowPressure};
      for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(got[i], expected[p].values[i]) << what << ": path " << p << " value " << i + 1;
      EXPECT_FLOAT_EQ(paths[p]->getSummedLength(), expected[p].length) << what << ": path " << p;
      EXPECT_NEAR(paths[p]->getSummedHeight(), expected[p].height, 1e-9) << what << ": path " << p;
    }
    EXPECT_EQ(loop->getDruckbilanz().furtherDifference, 1.0f) << what;
  };
  // Path 0: s0 s1 s2, path 1: s0 s1, path 2: s0 s3; further = a1 + a2 + zeta + friction.
  const Expected first[3] = {
      {{400, 30, 280, 2000, 2710, 3000, 12, 400000, 0, 100000}, 20.0f, 10.0},  // 10 + 4 + 6 m; given
      {{400, 10, 250, 1400, 2060, 1500, 12, 400000, 0, 100000}, 14.0f, 4.0},
      {{101, 12, 203, 1004, 1320, 2010, 5, 400000, 0, 100000}, 12.0f, 4.0},  // 1 + 3 m of height
  };
  check(first, "first");
  // s2 closes path 0: 10 - (1 + 2.5 - 0.5) m. s1 would close path 1 (4 - 3.5 m), but path 0 runs
  // through it too and clears it, as it comes first. s3 closes path 2 without a given height.
  EXPECT_NEAR(s[2]->getHoehenkorrektur(), 7.0, 1e-9);
  EXPECT_EQ(s[1]->getHoehenkorrektur(), 0.0);
  EXPECT_EQ(s[0]->getHoehenkorrektur(), 0.0);
  EXPECT_EQ(s[3]->getHoehenkorrektur(), 0.0);

  // 1000 Pa more friction in s1; s2 leaves path 0, which s1 now closes: 10 - 3.5 m.
  s[1]->getDruckverlust().frictionLoss = 1400.0f;
  paths[0]->removeTeilstrecke(s[2]);
  const Expected changed[3] = {
      {{400, 10, 250, 2400, 3060, 1500, 12, 400000, 0, 100000}, 14.0f, 10.0},
      {{400, 10, 250, 2400, 3060, 1500, 12, 400000, 0, 100000}, 14.0f, 4.0},
      {{101, 12, 203, 1004, 1320, 2010, 5, 400000, 0, 100000}, 12.0f, 4.0},
  };
  check(changed, "changed");
  EXPECT_NEAR(s[1]->getHoehenkorrektur(), 6.5, 1e-9);
  EXPECT_NEAR(s[2]->getHoehenkorrektur(), 7.0, 1e-9);  // on no flow path now: left as it was

  // s4 is not in the lists: measured on its own, 1 m and 8 Pa more on path 2.
  paths[2]->appendTeilstrecke(s[4]);
  const Expected outside[3] = {
      changed[0],
      changed[1],
      {{101, 12, 203, 1012, 1328, 2010, 5, 400000, 0, 100000}, 13.0f, 4.0},
  };
  check(outside, "outside");
  EXPECT_NEAR(s[1]->getHoehenkorrektur(), 6.5, 1e-9);
  EXPECT_EQ(s[4]->getHoehenkorrektur(), 0.0);

  // s0 2 m high now: path 2 rises 2 + 3 + 0 m, s1 closes path 0 with 10 - (2 + 2.5) m.
  paths[2]->removeTeilstrecke(s[4]);
  s[0]->setHoehendifferenzCache(units(2.0));
  Expected higher[3] = {changed[0], changed[1], changed[2]};
  higher[2].height = 5.0;
  check(higher, "higher");
  EXPECT_NEAR(s[1]->getHoehenkorrektur(), 5.5, 1e-9);
}

// The balances of flow paths that share one store: walked over the store's sections, and above
// the tree bound from each section's sums along the tree, both as each flow path on its own. The
// tree: root -> a, b; a -> c, d; flow paths root a c, root a d, root b. Every value a sum of
// integers, exact in either order.
TEST_F(FlowPathHostTest, BalancesOfAStoreWalkedAndAlongTheTree) {
  struct Part {
    double length, height;
    float a1, a2, zeta, friction, pump;
    double geodetic;
  };
  const Part parts[] = {
      {10.0, 1.0, 100, 10, 200, 1000, 5, 2000.0},  // root
      {4.0, 2.5, 300, 0, 50, 400, 7, -500.0},      // a
      {6.0, -0.5, 0, 20, 30, 600, 0, 1500.0},      // b
      {2.0, 3.0, 1, 2, 3, 4, 0, 10.0},             // c
      {1.0, 0.0, 0, 0, 0, 8, 0, 0.0},              // d
  };
  struct Expected {
    int last;          // the last section
    float values[10];  // a1, a2, zeta, friction, further, geodetic, pump, supply, set, flow
    float length;
    double height;          // the end's given one where given
    double lastCorrection;  // of the last section
  };
  // further = a1 + a2 + zeta + friction of each section: root 1310, a 750, b 650, c 10, d 8.
  const Expected expected[] = {
      {3, {401, 12, 253, 1404, 2070, 1510, 12, 400000, 0, 100000}, 16.0f, 10.0, 3.5},  // 10 - 6.5 m
      {4, {400, 10, 250, 1408, 2068, 1500, 12, 400000, 0, 100000}, 15.0f, 3.5, 0.0},   // no given height
      {2, {100, 30, 230, 1600, 1960, 3500, 5, 400000, 0, 100000}, 16.0f, 4.0, 3.5},    // 4 - 0.5 m
  };
  for (const uint64_t bound : {vxNetFliessweg::treeSumBound(), uint64_t(0)}) {
    SCOPED_TRACE(bound);
    const TreeBoundScope scope(bound);
    TestNet net;
    vxNetTeilstrecke* s[5];
    vxNetTeilstreckeArray own;
    for (int i = 0; i < 5; ++i) {
      const Part& p = parts[i];
      TestPart* pipe = net.part(BT_ROHR);
      pipe->length = p.length;
      s[i] = net.section({pipe});
      s[i]->setHoehendifferenzCache(units(p.height));
      s[i]->setHoehenkorrektur(9.0);
      CDruckverlust& d = s[i]->getDruckverlust();
      d.apparatusLoss1 = p.a1;
      d.apparatusLoss2 = p.a2;
      d.zetaLoss = p.zeta;
      d.frictionLoss = p.friction;
      d.pumpPressure = p.pump;
      s[i]->setGeodaetischerDruck(p.geodetic);
      own.Add(s[i]);
    }
    s[0]->addNachfolger(s[1]);
    s[0]->addNachfolger(s[2]);
    s[1]->addNachfolger(s[3]);
    s[1]->addNachfolger(s[4]);
    vxNetFliesswegArray paths;
    ASSERT_TRUE(BuildFliesswege(own, paths));
    std::vector<std::unique_ptr<vxNetFliessweg>> owned;
    ASSERT_EQ(paths.GetSize(), 3);
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
      owned.emplace_back(paths[i]);
      vxNetFliessweg* path = paths[i];
      TestPart* start = net.part(BT_HAUSANSCHLUSS);
      start->outletPressure = 400000.0;
      TestPart* end = net.part(BT_VERBRAUCHER);
      end->flowPressure = 100000.0;
      const vxNetTeilstrecke* last = path->getTeilstreckeAt(path->getTeilstreckenCount() - 1);
      end->heightGiven = last != s[4];
      end->height = last == s[3] ? 10.0 : 4.0;
      path->setStartBauteil(start);
      path->setEndBauteil(end);
    }
    {
      vxNetFliessweg::SectionLengths lengths;
      lengths.emplaceOwn({&own});
      const vxNetFliessweg::BalanceWalk walk(lengths, paths.GetData(), size_t(paths.GetSize()));
      EXPECT_TRUE(walk.walked());
      EXPECT_EQ(walk.alongTree(), bound == 0);
    }
    vxNetFliessweg::accumulateAll(paths, {&own});
    for (const Expected& e : expected) {
      const vxNetFliessweg* path = nullptr;
      for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        if (paths[i]->getTeilstreckeAt(paths[i]->getTeilstreckenCount() - 1) == s[e.last]) path = paths[i];
      ASSERT_NE(path, nullptr) << e.last;
      const CDruckbilanz& b = path->getDruckbilanz();
      const float got[10] = {b.apparatusLoss1,    b.apparatusLoss2,     b.zetaLosses,   b.frictionLosses,
                             b.furtherDifference, b.geodeticDifference, b.deductedLoss, b.supplyPressure,
                             b.furtherValue,      b.minFlowPressure};
      for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], e.values[i]) << "path to " << e.last << " value " << i + 1;
      EXPECT_EQ(path->getSummedLength(), e.length) << e.last;
      EXPECT_NEAR(path->getSummedHeight(), e.height, 1e-9) << e.last;
      EXPECT_NEAR(s[e.last]->getHoehenkorrektur(), e.lastCorrection, 1e-9) << e.last;
    }
    // The sections inside the tree are cleared.
    EXPECT_EQ(s[0]->getHoehenkorrektur(), 0.0);
    EXPECT_EQ(s[1]->getHoehenkorrektur(), 0.0);
  }
}

// The sums of stage 0 along the tree of the store (root -> a, b; a -> c, d; b in stage 1, the
// others in stage 0): a flow path's balance of the stage adds its stage-0 sections, from the
// parts above: to c root + a + c = a1 401, a2 12, zeta 253, friction 1404, further 2070, geodetic
// 1510, pump 12, 16 m; to d 400, 10, 250, 1408, 2068, 1500, 12, 15 m; to b the root alone, 100,
// 10, 200, 1000, 1310, 2000, 5, 10 m. Section a sized again (a1 350, geodetic -400) moves the flow
// paths through it by +50 and +100 and is noted for the gradients; d's friction (8 -> 18) moves
// the path to d alone and is not noted (a gradient reads no friction), nor is c tried at another
// apparatus loss and back. The heights stay.
TEST_F(FlowPathHostTest, StageSumsAlongTheTreeFollowASectionSized) {
  const TreeBoundScope scope(0);
  TestNet net;
  struct Part {
    double length;
    float a1, a2, zeta, friction, pump;
    double geodetic;
    int16_t stage;
  };
  const Part parts[] = {
      {10.0, 100, 10, 200, 1000, 5, 2000.0, 0},  // root
      {4.0, 300, 0, 50, 400, 7, -500.0, 0},      // a
      {6.0, 0, 20, 30, 600, 0, 1500.0, 1},       // b
      {2.0, 1, 2, 3, 4, 0, 10.0, 0},             // c
      {1.0, 0, 0, 0, 8, 0, 0.0, 0},              // d
  };
  vxNetTeilstrecke* s[5];
  vxNetTeilstreckeArray own;
  for (int i = 0; i < 5; ++i) {
    const Part& p = parts[i];
    TestPart* pipe = net.part(BT_ROHR);
    pipe->length = p.length;
    s[i] = net.section({pipe});
    s[i]->setHoehenkorrektur(9.0);
    s[i]->setDruckzone(p.stage);
    CDruckverlust& d = s[i]->getDruckverlust();
    d.apparatusLoss1 = p.a1;
    d.apparatusLoss2 = p.a2;
    d.zetaLoss = p.zeta;
    d.frictionLoss = p.friction;
    d.pumpPressure = p.pump;
    s[i]->setGeodaetischerDruck(p.geodetic);
    own.Add(s[i]);
  }
  s[0]->addNachfolger(s[1]);
  s[0]->addNachfolger(s[2]);
  s[1]->addNachfolger(s[3]);
  s[1]->addNachfolger(s[4]);
  vxNetFliesswegArray paths;
  ASSERT_TRUE(BuildFliesswege(own, paths));
  std::vector<std::unique_ptr<vxNetFliessweg>> owned;
  ASSERT_EQ(paths.GetSize(), 3);
  vxNetFliessweg* to[5] = {};
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    owned.emplace_back(paths[i]);
    TestPart* start = net.part(BT_HAUSANSCHLUSS);
    start->outletPressure = 400000.0;
    TestPart* end = net.part(BT_VERBRAUCHER);
    end->flowPressure = 100000.0;
    paths[i]->setStartBauteil(start);
    paths[i]->setEndBauteil(end);
    paths[i]->getBauteilListe().Add(start);
    paths[i]->getBauteilListe().Add(end);
    for (int k = 0; k < 5; ++k)
      if (paths[i]->getTeilstreckeAt(paths[i]->getTeilstreckenCount() - 1) == s[k]) to[k] = paths[i];
  }
  ASSERT_TRUE(to[2] && to[3] && to[4]);
  vxNetFliessweg::SectionLengths lengths;
  lengths.emplaceOwn({&own});
  {
    const TreeBoundScope high(UINT64_MAX);
    EXPECT_EQ(StageTreeSums::of(paths, 0, &lengths), nullptr) << "below the bound";
  }
  std::unique_ptr<StageTreeSums> sums = StageTreeSums::of(paths, 0, &lengths);
  ASSERT_NE(sums, nullptr);
  struct Expected {
    int last;
    float values[10];  // a1, a2, zeta, friction, further, geodetic, pump, supply, set, flow
    float length;
  };
  const auto check = [&](std::initializer_list<Expected> cases) {
    for (const Expected& e : cases) {
      sums->balance(*to[e.last]);
      const CDruckbilanz& b = to[e.last]->getDruckbilanz();
      const float got[10] = {b.apparatusLoss1,    b.apparatusLoss2,     b.zetaLosses,   b.frictionLosses,
                             b.furtherDifference, b.geodeticDifference, b.deductedLoss, b.supplyPressure,
                             b.furtherValue,      b.minFlowPressure};
      for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i], e.values[i]) << "path to " << e.last << " value " << i + 1;
      EXPECT_EQ(to[e.last]->getSummedLength(), e.length) << e.last;
    }
  };
  check({{3, {401, 12, 253, 1404, 2070, 1510, 12, 400000, 0, 100000}, 16.0f},
         {4, {400, 10, 250, 1408, 2068, 1500, 12, 400000, 0, 100000}, 15.0f},
         {2, {100, 10, 200, 1000, 1310, 2000, 5, 400000, 0, 100000}, 10.0f}});
  const uint32_t placeOfA = sums->placeOf(*to[3], 1);
  EXPECT_TRUE(sums->takeChanged().empty());

  s[1]->getDruckverlust().apparatusLoss1 = 350;
  s[1]->setGeodaetischerDruck(-400.0);
  sums->update(placeOfA);
  s[4]->getDruckverlust().frictionLoss = 18;
  sums->update(sums->placeOf(*to[4], 2));
  check({{3, {451, 12, 253, 1404, 2120, 1610, 12, 400000, 0, 100000}, 16.0f},
         {4, {450, 10, 250, 1418, 2128, 1600, 12, 400000, 0, 100000}, 15.0f},
         {2, {100, 10, 200, 1000, 1310, 2000, 5, 400000, 0, 100000}, 10.0f}});
  const std::vector<uint32_t> changed = sums->takeChanged();
  ASSERT_EQ(changed, std::vector<uint32_t>{placeOfA});
  const auto [begin, end] = sums->beyond(changed[0]);
  for (int k : {3, 4}) EXPECT_TRUE(sums->walkIndex(*to[k]) >= begin && sums->walkIndex(*to[k]) < end) << k;
  EXPECT_FALSE(sums->walkIndex(*to[2]) >= begin && sums->walkIndex(*to[2]) < end);
  EXPECT_TRUE(sums->takeChanged().empty());
  // c tried at another size and back: as it was, not noted.
  for (const float a1 : {5.0f, 1.0f}) {
    s[3]->getDruckverlust().apparatusLoss1 = a1;
    sums->update(sums->placeOf(*to[3], 2));
  }
  EXPECT_TRUE(sums->takeChanged().empty());
  check({{3, {451, 12, 253, 1404, 2120, 1610, 12, 400000, 0, 100000}, 16.0f}});
  for (vxNetTeilstrecke* section : s) EXPECT_EQ(section->getHoehenkorrektur(), 9.0);
}

// A section at two places of a store (root -> a, b; a and b -> c: flow paths root a c and root b
// c): walked over the store as each flow path on its own, never along the tree. Walked from the
// last flow path to the first, c keeps the correction of the first: 10 - (1 + 2 + 0.5) m.
TEST_F(FlowPathHostTest, SectionAtTwoPlacesOfAStoreKeepsTheFirstFlowPathsCorrection) {
  const TreeBoundScope scope(0);
  TestNet net;
  const double lengths[] = {10.0, 4.0, 6.0, 2.0}, heights[] = {1.0, 2.0, -1.0, 0.5};
  const float friction[] = {1000, 400, 600, 4};
  vxNetTeilstrecke* s[4];
  vxNetTeilstreckeArray own;
  for (int i = 0; i < 4; ++i) {
    TestPart* pipe = net.part(BT_ROHR);
    pipe->length = lengths[i];
    s[i] = net.section({pipe});
    s[i]->setHoehendifferenzCache(units(heights[i]));
    s[i]->getDruckverlust().frictionLoss = friction[i];
    own.Add(s[i]);
  }
  s[0]->addNachfolger(s[1]);
  s[0]->addNachfolger(s[2]);
  s[1]->addNachfolger(s[3]);
  s[2]->addNachfolger(s[3]);
  vxNetFliesswegArray paths;
  ASSERT_TRUE(BuildFliesswege(own, paths));
  std::vector<std::unique_ptr<vxNetFliessweg>> owned;
  ASSERT_EQ(paths.GetSize(), 2);
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    owned.emplace_back(paths[i]);
    TestPart* end = net.part(BT_VERBRAUCHER);
    end->heightGiven = true;
    end->height = paths[i]->getTeilstreckeAt(1) == s[1] ? 10.0 : 4.0;
    paths[i]->setStartBauteil(net.part(BT_HAUSANSCHLUSS));
    paths[i]->setEndBauteil(end);
  }
  ASSERT_EQ(paths[0]->getTeilstreckeAt(1), s[1]);
  {
    vxNetFliessweg::SectionLengths table;
    table.emplaceOwn({&own});
    const vxNetFliessweg::BalanceWalk walk(table, paths.GetData(), size_t(paths.GetSize()));
    EXPECT_TRUE(walk.walked());
    EXPECT_FALSE(walk.alongTree());
  }
  vxNetFliessweg::accumulateAll(paths, {&own});
  EXPECT_EQ(paths[0]->getDruckbilanz().frictionLosses, 1404.0f);
  EXPECT_EQ(paths[1]->getDruckbilanz().frictionLosses, 1604.0f);
  EXPECT_EQ(paths[0]->getSummedLength(), 16.0f);
  EXPECT_EQ(paths[1]->getSummedLength(), 18.0f);
  EXPECT_NEAR(paths[0]->getSummedHeight(), 10.0, 1e-9);
  EXPECT_NEAR(paths[1]->getSummedHeight(), 4.0, 1e-9);
  EXPECT_NEAR(s[3]->getHoehenkorrektur(), 6.5, 1e-9);
  EXPECT_EQ(s[0]->getHoehenkorrektur(), 0.0);
}

// The lowered-operation calculation copies the balance into the stage of the installation's heater.
TEST_F(FlowPathHostTest, LoweredOperationKeepsTheStageBalance) {
  TestNet net;
  TwWassererwaermer heater(L"");
  heater.setAbsenkbetrieb(true);
  heater.getUFCData().enabled = true;
  heater.getUFCData().activeStage = 2;
  heater.getUFCData().stufe2.on = true;
  vxNetAnlage installation;
  installation.getBauteile().Add(&heater);
  vxNetTeilstrecke* s = net.section({net.part(BT_ROHR)});
  s->getDruckverlust().frictionLoss = 700.0f;
  vxNetFliessweg* path = net.path({s});
  path->setOwner(&installation);

  path->accumulateSections(false, -1);
  EXPECT_EQ(path->getUFCData(false), nullptr);  // sizing: no stage data
  {
    CCalculationCaseScope lowered(3);
    path->accumulateSections(false, -1);
  }
  int stage = 0;
  double temperature = 0.0, spread = 0.0;
  installation.getUfcSettings(stage, temperature, spread);
  ASSERT_EQ(stage, 2);
  ASSERT_NE(path->getUFCData(false), nullptr);
  EXPECT_EQ(path->getUFCData(false)->bilanz[1].frictionLosses, 700.0f);
  EXPECT_EQ(path->getUFCData(false)->bilanz[0].frictionLosses, 0.0f);
}

// The heater found from a section towards the source, and the water temperature of the media.
TEST_F(FlowPathHostTest, HeaterAndTemperatureAlongTheFlowPath) {
  TestNet net;
  TestPart* heaterA = net.part(BT_WASSERERWAERMER);
  TestPart* heaterB = net.part(BT_WASSERERWAERMER);
  vxNetTeilstrecke* s0 = net.section({net.part(BT_ROHR), heaterA});
  vxNetTeilstrecke* s1 = net.section({net.part(BT_ROHR)});
  vxNetTeilstrecke* s2 = net.section({heaterB, net.part(BT_ROHR)});
  vxNetTeilstrecke* s3 = net.section({net.part(BT_ROHR)});
  vxNetTeilstrecke* elsewhere = net.section({});
  vxNetFliessweg* path = net.path({s0, s1, s2, s3});
  struct Case {
    vxNetTeilstrecke* from;
    TestPart* expected;
  };
  for (const Case& c :
       {Case{s3, heaterB}, Case{s2, heaterB}, Case{s1, heaterA}, Case{s0, heaterA}, Case{elsewhere, heaterB}}) {
    EXPECT_EQ(FindSupplyHeater(path, c.from), c.expected);
  }
  EXPECT_EQ(FindSupplyHeater(net.path({s1, s3}), s3), nullptr);
  EXPECT_EQ(FindSupplyHeater(nullptr, s3), nullptr);

  settings().hotWaterTemperature = 333.15;  // 60 °C
  settings().coldWaterTemperature = 283.15;
  settings().circulationDrop = 5.0;
  struct TemperatureCase {
    int medium;
    vxNetFliessweg* path;
    double expected;
  };
  const TemperatureCase cases[] = {
      {MEDIUM_KALT, path, 283.15},
      {MEDIUM_WARM, path, 333.15},
      {MEDIUM_MISCH, path, 333.15},
      {MEDIUM_ZIRK, path, 330.65},
      {MEDIUM_ZIRK, nullptr, 333.15},  // without a flow path: no drop
      {34, path, 333.15},
      {33, path, 283.15},
      {MEDIUM_KALTZIRK, path, 283.15},
  };
  for (const TemperatureCase& c : cases)
    EXPECT_NEAR(GetMediumTemperatur(c.medium, c.path, s3), c.expected, 1e-4) << c.medium;

  // A section asks with its medium and its flow path.
  s3->setMedium(MEDIUM_ZIRK);
  s3->setOwner(path);
  EXPECT_NEAR(s3->getTemperature(), 330.65, 1e-4);
}
