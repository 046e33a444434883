// Sub-network links and the numbering of a captured network: roots, depths,
// link multiplicities and their reports; the flow-path order and numbers
// against a direct implementation of the rules on random trees and meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "CaptureParts.h"
#include "PotableHostFixture.h"
#include "arx/arx.h"
#include "cadcommon/Handles.h"
#include "DirectNumbering.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

class CaptureLinksTest : public CaptureFixture {};

// House connection H → pipe → end E1 linked to start S; S → pipe → consumer.
// The connection search joined S, named by one end only, to E1.
TEST_F(CaptureLinksTest, LinkedStartIsNoRootAndLiesOneLevelDeeper) {
  TestPart* house = part(BT_HAUSANSCHLUSS);
  TestPart* pipe1 = part(BT_ROHR);
  auto* end = add(new LinkedEnd(L"E1"));
  TestPart* start = part(BT_STRANGEINGANG);
  TestPart* pipe2 = part(BT_ROHR);
  TestPart* consumer = part(BT_VERBRAUCHER);
  chain({house, pipe1, end});
  chain({start, pipe2, consumer});
  end->target = start;
  link(end, start);
  vxNetTeilstrecke* upper = section({house, pipe1, end});
  vxNetTeilstrecke* lower = section({start, pipe2, consumer});
  path({upper});
  path({lower});
  net->getNetStarts().Add(house);
  net->getNetStarts().Add(start);
  net->getTeilnetzEnden().Add(end);

  ASSERT_TRUE(net->checkTeilnetzStarts(false));
  EXPECT_EQ(upper->getTeilnetzTiefe(), 0);
  EXPECT_EQ(lower->getTeilnetzTiefe(), 1);
  EXPECT_TRUE(titles().empty());
  // A start linked from one end is no multiply linked sub-network.
  EXPECT_EQ(consumer->getLinkMultiplicity(), 0);
}

TEST_F(CaptureLinksTest, StartsLinkedInACircleHaveNoRoot) {
  TestPart* s1 = part(BT_STRANGEINGANG);
  auto* e1 = add(new LinkedEnd(L"E1"));
  TestPart* s2 = part(BT_STRANGEINGANG);
  auto* e2 = add(new LinkedEnd(L"E2"));
  chain({s1, e1});
  chain({s2, e2});
  e1->target = s2;
  e2->target = s1;
  path({section({s1, e1})});
  path({section({s2, e2})});
  for (vxNetBauteil* s : {static_cast<vxNetBauteil*>(s1), static_cast<vxNetBauteil*>(s2)}) net->getNetStarts().Add(s);
  net->getTeilnetzEnden().Add(e1);
  net->getTeilnetzEnden().Add(e2);

  EXPECT_FALSE(net->checkTeilnetzStarts(false));
  ASSERT_EQ(titles(), std::vector<CString>{L"Kein gültiger Netzanfang"});
  EXPECT_EQ(net->getReports()[0]->component, s2);  // the last net start
  EXPECT_EQ(net->getReports()[0]->level, 1);
}

// Three risers of a house end at E1..E3, all naming the apartment start A (one
// connection: the connection search did not join it). An end E4 in the
// apartment may name a further start F only when F is not joined either.
TEST_F(CaptureLinksTest, MultiplyLinkedApartmentAndALinkBeyondIt) {
  for (bool beyond : {false, true}) {
    SCOPED_TRACE(beyond);
    TearDown();
    SetUp();
    TestPart* house = part(BT_HAUSANSCHLUSS);
    TestPart* manifold = part(BT_VERTEILER);
    link(house, manifold);
    std::vector<LinkedEnd*> risers;
    TestPart* apartment = part(BT_STRANGEINGANG);
    TestPart* pipe = part(BT_ROHR);
    TestPart* consumer = part(BT_VERBRAUCHER);
    TestPart* tee = part(BT_TSTUECK);
    chain({apartment, pipe, tee, consumer});
    std::vector<vxNetTeilstrecke*> riserSections;
    for (int i = 0; i < 3; ++i) {
      auto* end = add(new LinkedEnd(L"E"));
      link(manifold, end);
      end->target = apartment;
      risers.push_back(end);
      net->getTeilnetzEnden().Add(end);
    }
    vxNetTeilstrecke* feed = section({house, manifold});
    for (LinkedEnd* end : risers) riserSections.push_back(section({end}));
    vxNetTeilstrecke* flat = section({apartment, pipe, tee});
    vxNetTeilstrecke* tap = section({consumer});
    for (vxNetTeilstrecke* r : riserSections) path({feed, r});
    path({flat, tap});
    net->getNetStarts().Add(house);
    net->getNetStarts().Add(apartment);
    TestPart* further = nullptr;
    if (beyond) {
      auto* end = add(new LinkedEnd(L"E4"));
      further = part(BT_STRANGEINGANG);
      TestPart* last = part(BT_VERBRAUCHER);
      link(tee, end);
      link(further, last);
      end->target = further;
      net->getTeilnetzEnden().Add(end);
      path({flat, section({end})});
      path({section({further, last})});
      net->getNetStarts().Add(further);
    }

    EXPECT_EQ(net->checkTeilnetzStarts(false), !beyond);
    EXPECT_EQ(flat->getTeilnetzTiefe(), 1);
    EXPECT_EQ(consumer->getLinkMultiplicity(), 3);
    EXPECT_EQ(apartment->getLinkMultiplicity(), 3);
    EXPECT_EQ(house->getLinkMultiplicity(), 0);
    if (beyond) {
      ASSERT_EQ(titles(), std::vector<CString>{L"Ungültige Mehrfach-Verknüpfung zwischen Teilnetzen"});
      EXPECT_NE(net->getReports()[0]->text.Find(L"Weitere Verknüpfungen über die Wohnung hinaus"), -1);
    } else {
      EXPECT_TRUE(titles().empty());
    }
  }
}

// ---- numbering

// A random network of sections: a forest (or, with `mesh`, sections with a
// second predecessor), flow paths from every section without predecessor to
// every one without successor in a shuffled order, ends and media drawn from
// small sets so that flow paths share their end.
struct RandomNet {
  RandomNet(std::mt19937& random, bool mesh) {
    const int count = std::uniform_int_distribution<int>(2, 24)(random);
    for (int i = 0; i < count; ++i) {
      auto* s = new vxNetTeilstrecke;
      const int parts = std::uniform_int_distribution<int>(1, 4)(random);
      for (int k = 0; k < parts; ++k) {
        components.push_back(std::make_unique<TestPart>(BT_ROHR));
        s->addBauteil(components.back().get());
      }
      std::vector<int> parents;
      if (i > 0 && std::uniform_int_distribution<int>(0, 5)(random) > 0)
        parents.push_back(std::uniform_int_distribution<int>(0, i - 1)(random));
      if (mesh && i > 1 && std::uniform_int_distribution<int>(0, 3)(random) == 0)
        parents.push_back(std::uniform_int_distribution<int>(0, i - 1)(random));
      for (int p : parents) sections[static_cast<size_t>(p)]->addNachfolger(s);
      hasParent.push_back(!parents.empty());
      sections.push_back(s);
    }
    for (int i = 0; i < 3; ++i) ends.push_back(std::make_unique<TestPart>(BT_VERBRAUCHER));
    for (size_t i = 0; i < sections.size(); ++i)
      if (!hasParent[i]) expand(random, {sections[i]});
    std::shuffle(paths.begin(), paths.end(), random);
  }
  void expand(std::mt19937& random, std::vector<vxNetTeilstrecke*> way) {
    const vxNetTeilstreckeArray& next = way.back()->getNachfolger();
    if (next.GetSize() == 0) {
      auto* p = new vxNetFliessweg;
      for (vxNetTeilstrecke* s : way) p->appendTeilstrecke(s);
      p->setEndBauteil(ends[std::uniform_int_distribution<size_t>(0, ends.size() - 1)(random)].get());
      const uint32_t media[] = {MEDIUM_KALT, MEDIUM_WARM, MEDIUM_ZIRK, MEDIUM_MISCH};
      p->setMedium(media[std::uniform_int_distribution<int>(0, 3)(random)]);
      paths.push_back(p);
      return;
    }
    for (INT_PTR j = 0; j < next.GetSize(); ++j) {
      way.push_back(next[j]);
      expand(random, way);
      way.pop_back();
    }
  }

  std::vector<std::unique_ptr<TestPart>> components;
  std::vector<std::unique_ptr<TestPart>> ends;
  std::vector<vxNetTeilstrecke*> sections;  // handed to the container
  std::vector<bool> hasParent;
  std::vector<vxNetFliessweg*> paths;  // handed to the container
};

TEST_F(CaptureLinksTest, NumberingMatchesTheDirectRulesOnRandomNetworks) {
  std::mt19937 random(20261217);
  for (int run = 0; run < 400; ++run) {
    SCOPED_TRACE(run);
    RandomNet r(random, run % 2 == 1);
    const std::vector<vxNetFliessweg*> expected = DirectOrder(r.sections, r.paths);
    vxNetContainer container;
    for (vxNetTeilstrecke* s : r.sections) container.getTeilstrecken().Add(s);
    for (vxNetFliessweg* p : r.paths) container.addFliessweg(p);
    container.numberFliesswege(0);

    std::vector<vxNetFliessweg*> got(container.getFliesswege().GetData(),
                                     container.getFliesswege().GetData() + container.getFliesswege().GetSize());
    ASSERT_EQ(got, expected);
    // Numbers: flow paths in order, sections and components on first sight.
    int32_t sectionNumber = 0, componentNumber = 0;
    std::map<const vxNetTeilstrecke*, int32_t> seen;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(expected[i]->getNumber(), static_cast<int32_t>(i + 1));
      for (INT_PTR j = 0; j < expected[i]->getTeilstreckenCount(); ++j) {
        const vxNetTeilstrecke* s = expected[i]->getTeilstreckeAt(j);
        if (seen.count(s)) continue;
        seen[s] = ++sectionNumber;
        ASSERT_EQ(s->getNumber(), sectionNumber);
        for (INT_PTR k = 0; k < s->getBauteilCount(); ++k)
          ASSERT_EQ(s->getBauteilAt(k)->getNumber(), ++componentNumber);
      }
    }
    // The sections sorted by number, each keeping its number among its values.
    for (INT_PTR i = 1; i < container.getTeilstrecken().GetSize(); ++i)
      EXPECT_LE(container.getTeilstrecken()[i - 1]->getNumber(), container.getTeilstrecken()[i]->getNumber());
    for (INT_PTR i = 0; i < container.getTeilstrecken().GetSize(); ++i)
      EXPECT_EQ(container.getTeilstrecken()[i]->getSectionValues().sectionNumber,
                container.getTeilstrecken()[i]->getNumber());
  }
}

// A tee feeding a hot-water and a cold-water flow path to one consumer, the
// hot one longer: it is placed first, the media order puts cold water first;
// a circulation flow path continues the numbers.
TEST_F(CaptureLinksTest, ColdWaterFlowPathComesFirstAndCirculationContinuesTheNumbers) {
  TestPart* house = part(BT_HAUSANSCHLUSS);
  TestPart* tee = part(BT_TSTUECK);
  TestPart* hot1 = part(BT_ROHR);
  TestPart* hot2 = part(BT_ROHR);
  TestPart* cold = part(BT_ROHR);
  TestPart* consumer = part(BT_VERBRAUCHER);
  TestPart* zirk = part(BT_ROHR, MEDIUM_ZIRK);
  vxNetTeilstrecke* feed = section({house, tee});
  vxNetTeilstrecke* hot = section({hot1, hot2});
  vxNetTeilstrecke* coldSection = section({cold});
  vxNetTeilstrecke* tap = section({consumer});
  feed->addNachfolger(hot);
  feed->addNachfolger(coldSection);
  hot->addNachfolger(tap);
  coldSection->addNachfolger(tap);
  vxNetFliessweg* hotPath = path({feed, hot, tap});
  vxNetFliessweg* coldPath = path({feed, coldSection, tap});
  hotPath->setMedium(MEDIUM_WARM);
  coldPath->setMedium(MEDIUM_KALT);
  auto* zirkSection = new vxNetTeilstrecke;
  zirkSection->addBauteil(zirk);
  net->getZirkTeilstrecken().Add(zirkSection);
  auto* zirkPath = new vxNetFliessweg;
  zirkPath->appendTeilstrecke(zirkSection);
  net->addZirkFliessweg(zirkPath);

  net->numberFliesswege(0);
  ASSERT_EQ(net->getFliesswege().GetSize(), 2);
  EXPECT_EQ(net->getFliesswege()[0], coldPath);
  EXPECT_EQ(net->getFliesswege()[1], hotPath);
  // Cold path: feed 1, cold 2, tap 3; hot path: hot 4; circulation 5.
  EXPECT_EQ(coldPath->getNumber(), 1);
  EXPECT_EQ(feed->getNumber(), 1);
  EXPECT_EQ(coldSection->getNumber(), 2);
  EXPECT_EQ(tap->getNumber(), 3);
  EXPECT_EQ(hot->getNumber(), 4);
  EXPECT_EQ(zirkPath->getNumber(), 1);
  EXPECT_EQ(zirkSection->getNumber(), 5);
  EXPECT_EQ(house->getNumber(), 1);
  EXPECT_EQ(cold->getNumber(), 3);
  EXPECT_EQ(hot2->getNumber(), 6);
  EXPECT_EQ(zirk->getNumber(), 7);
  // The pool follows the component numbers.
  const vxNetBauteilArray& pool = ModuleComponentPool()->getBauteile();
  for (INT_PTR i = 1; i < pool.GetSize(); ++i) EXPECT_LE(pool[i - 1]->getNumber(), pool[i]->getNumber());
  EXPECT_EQ(ModuleComponentPool()->findBauteil(CString()), pool[0]);
}

}  // namespace

// ---- link lines in the drawing

namespace {

class LinkLinesHostTest : public EmptyDrawingFixture {
 public:
  CString point(double x, double y) { return appendToModelSpace(new AcDbPoint(AcGePoint3d(x, y, 0))); }
  int marking() {
    int value = -999;
    return cad->getIntVariable(kTW, L"MARKIERUNG", value, 1) ? value : -999;
  }
  // Start and end points of the lines on the layer "REPORT".
  std::vector<std::pair<vxBasePoint3d, vxBasePoint3d>> reportLines() {
    CStringList layers, types;
    layers.AddTail(L"REPORT");
    types.AddTail(L"LINE");
    CStringArray handles;
    cad->selectObjects(L"_X", handles, layers, types, L"");
    std::vector<std::pair<vxBasePoint3d, vxBasePoint3d>> lines;
    for (INT_PTR i = 0; i < handles.GetSize(); ++i) {
      const AcDbObjectId id = objIdFromHandleString(handles[i]);
      AcDbLine* line = nullptr;
      if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
      lines.push_back({{line->startPoint().x, line->startPoint().y, 0}, {line->endPoint().x, line->endPoint().y, 0}});
      line->close();
    }
    return lines;
  }
};

// Each sub-network end that names a start in the drawing is joined to it by a
// line; "MARKIERUNG" 0 draws none, a drawing without it gets it with 1.
TEST_F(LinkLinesHostTest, LineFromEveryLinkedEndToItsStart) {
  initialise();
  vxNetBauteilPool* pool = ModuleComponentPool();
  ASSERT_NE(pool, nullptr);
  vxNetContainer* net = RenewNetContainer();
  auto* linked = new TwStrangausgang(point(10, 0));
  linked->setVerknuepfungsId(point(10, 50));
  auto* unlinked = new TwStrangausgang(point(20, 0));
  auto* stale = new TwStrangausgang(point(30, 0));
  stale->setVerknuepfungsId(L"FFFFF");  // names nothing in the drawing
  for (TwStrangausgang* end : {linked, unlinked, stale}) {
    pool->addBauteil(end);
    pool->getStrangAusgaenge().Add(end);
  }

  // Without the variable: defined with 1, and the line is drawn.
  EXPECT_EQ(marking(), -999);
  net->drawTeilnetzLinks();
  EXPECT_EQ(marking(), 1);
  auto lines = reportLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].first.x, 10.0);
  EXPECT_DOUBLE_EQ(lines[0].first.y, 0.0);
  EXPECT_DOUBLE_EQ(lines[0].second.x, 10.0);
  EXPECT_DOUBLE_EQ(lines[0].second.y, 50.0);
  // Switched off: no further line.
  ASSERT_TRUE(cad->setIntVariable(kTW, L"MARKIERUNG", 0, 1));
  net->drawTeilnetzLinks();
  EXPECT_EQ(reportLines().size(), 1u);
}

}  // namespace
