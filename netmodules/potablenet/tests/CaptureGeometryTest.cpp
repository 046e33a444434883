// The capture of the network geometry in the real host, on small networks
// put into the component pool: sections, flow paths, installations and the
// reports and "error" markers of faulty networks; ring closures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "NetworkParts.h"
#include "PotableHostFixture.h"
#include "corebase/BetaCode.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"

namespace {

// A test builds its network part by part with add() and links the parts with join(), chain() and
// open(). It then runs capture() once, and only after that may it read results through net(),
// titles(), sections() or paths(). Parts are named by their pool number, so the order of the add()
// calls decides the strings a test expects. The pool and the container are replaced between cases,
// while the drawing with its markers stays unless a test renews it too.
class CaptureGeometryTest : public PotableHostFixture {
 public:
  std::string fixtureDrawing() const override { return ""; }

  // A fatal failure inside the base SetUp() only leaves that function, so it has to be asked for
  // here before going on. The pool is renewed last, so the first part a test adds gets number 1.
  void SetUp() override {
    PotableHostFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    RenewModuleComponentPool();
  }

  // Fetched anew on each call, because tests replace the pool midway and a kept reference would
  // point to the old one.
  vxNetBauteilPool& pool() { return *ModuleComponentPool(); }

  // A part in the pool with a supply pressure (no dialog for a net start).
  template <class T = TestPart>
  vxNetBauteil* add(int32_t type, uint16_t medium = MEDIUM_KALT) {
    // The id is the count before adding plus one, so ids run 1, 2, 3 in the order of creation.
    // Inside a braced list such as chain({add(..), add(..)}) C++ evaluates from left to right,
    // which keeps the numbers fixed. Two add() calls as plain function arguments would have no
    // fixed order.
    const CString id(std::to_wstring(pool().getCount() + 1).c_str());
    vxNetBauteil* part = nullptr;
    if constexpr (std::is_same_v<T, TestPart>) {
      auto* p = new TestPart(type, id);
      p->outletPressure = 400000.0;
      part = p;
    } else {
      // Classes other than TestPart are built from the id alone: the type argument has no effect
      // for them, and no outlet pressure is set.
      part = new T(id);
    }
    part->setMedium(medium);
    pool().addBauteil(part);
    return part;
  }
  // A new connection on each at the point (x, y), joined to the other.
  static void join(vxNetBauteil* a, vxNetBauteil* b, double x = 0.0, double y = 0.0) {
    // One pass per direction: a gets a connection to b, then b gets one to a, both at the same
    // point. The link is the connected pointer, so parts may share coordinates, as they do in
    // tests that leave x and y at 0. The connections of a part stand in the order of the join()
    // calls, and the expected order of branches follows from that.
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
      auto* c = new vxNetAnschluss;
      c->connected = to;
      c->position = vxBasePoint3d{x, y, 0.0};
      from->addAnschluss(c);
    }
  }
  // A connection joined to nothing.
  static void open(vxNetBauteil* a) { a->addAnschluss(new vxNetAnschluss); }
  // Parts joined one after the other along the x axis, from x.
  void chain(std::initializer_list<vxNetBauteil*> parts, double x = 0.0) {
    // x is raised before each joint, so the first one lies at x + 1000. With x = 0, chain({house,
    // pipe, tee}) joins at 1000 and 2000. The first and last part get no connection on their outer
    // side; a test that needs an open end adds it itself.
    vxNetBauteil* previous = nullptr;
    for (vxNetBauteil* p : parts) {
      if (previous) join(previous, p, x += 1000.0);
      previous = p;
    }
  }

  bool capture() {
    // Each capture runs in a new container, so reports, sections and paths of an earlier run do
    // not mix with the new ones. Results must be read from net() again after every call.
    m_container = RenewNetContainer();
    return m_container->captureNetwork();
  }
  // Valid only after capture(), since the pointer is null until then.
  vxNetContainer& net() { return *m_container; }

  // The titles without the element word the report list puts before them.
  static std::wstring plainTitle(const CString& title) {
    // Cuts at the last ": " and skips both characters, so "X: Y" gives "Y". A title without that
    // separator is returned unchanged.
    std::wstring text = title.GetString();
    const size_t colon = text.rfind(L": ");
    return colon == std::wstring::npos ? text : text.substr(colon + 2);
  }
  std::vector<std::wstring> titles() {
    std::vector<std::wstring> out;
    vxReportUtil& reports = net().getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i) out.push_back(plainTitle(reports[i]->title));
    return out;
  }
  // Gives the first report with this plain title, or null if there is none. Tests use the null
  // result to check that a fault was not reported.
  const vxReportUtilReport* report(const wchar_t* title) {
    vxReportUtil& reports = net().getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i)
      if (plainTitle(reports[i]->title) == title) return reports[i];
    return nullptr;
  }
  // Positions of the "error" symbols in the drawing.
  std::vector<vxBasePoint3d> markers() {
    std::vector<vxBasePoint3d> out;
    AcDbBlockTableRecord* ms = nullptr;
    AcDbDatabase* db = HostBridgeInterface::curDb();
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    for (const AcDbObjectId& id : ms->entityIds()) {
      AcDbBlockReference* ref = nullptr;
      // Opening as a block reference fails for entities of another kind, which are skipped this
      // way. What was opened is closed again in the same pass, since an object left open would
      // hinder later opens for write.
      if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
      AcDbBlockTableRecord* block = nullptr;
      if (acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
        // A marker is recognised by the name of its block, so other inserted blocks in the drawing
        // do not count.
        if (block->getName() == L"error") {
          AcGePoint3d p = ref->position();
          out.push_back(vxBasePoint3d{p.x, p.y, p.z});
        }
        block->close();
      }
      ref->close();
    }
    ms->close();
    return out;
  }
  // Members of each section as pool numbers ("1 2 3").
  std::vector<std::string> sections() {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < net().getTeilstrecken().GetSize(); ++i) out.push_back(members(net().getTeilstrecken()[i]));
    return out;
  }
  // Ids appear in the order in which the section holds its parts, not sorted. A section that
  // starts at part 2 and ends at a tee created first therefore reads "2 3 1".
  static std::string members(const vxNetTeilstrecke* s) {
    std::string text;
    for (INT_PTR j = 0; j < s->getBauteilCount(); ++j)
      text += std::string(text.empty() ? "" : " ") + CStringA(s->getBauteilAt(j)->getId()).GetString();
    return text;
  }
  // Each flow path as its sections' members joined by " | ".
  std::vector<std::string> paths() {
    // A section that belongs to several flow paths appears in the text of each of them, whereas
    // sections() lists it once.
    std::vector<std::string> out;
    vxNetFliesswegArray& all = net().getFliesswege();
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
      std::string text;
      for (INT_PTR j = 0; j < all[i]->getTeilstreckenCount(); ++j)
        text += (j ? " | " : "") + members(all[i]->getTeilstreckeAt(j));
      out.push_back(text);
    }
    return out;
  }

  // Set by capture() and fetched from the host; the fixture does not delete it.
  vxNetContainer* m_container = nullptr;
};

using Strings = std::vector<std::string>;
using Titles = std::vector<std::wstring>;

}  // namespace

TEST_F(CaptureGeometryTest, PipeRunToOneConsumer) {
  vxNetBauteil* house = add(BT_HAUSANSCHLUSS);
  vxNetBauteil* pipe = add(BT_ROHR);
  vxNetBauteil* consumer = add(BT_VERBRAUCHER);
  chain({house, pipe, consumer});
  // If the capture fails, the title of the first report is printed, which usually names the fault
  // in the test network directly.
  ASSERT_TRUE(capture()) << CStringA(net().getReports().GetSize() ? net().getReports()[0]->title.str() : CString());
  // Nothing splits the run, so all three parts form one section and the flow path consists of that
  // section alone.
  EXPECT_EQ(sections(), Strings{"1 2 3"});
  EXPECT_EQ(paths(), Strings{"1 2 3"});
  vxNetFliessweg* path = net().getFliesswege()[0];
  EXPECT_EQ(path->getStartBauteil(), house);
  EXPECT_EQ(path->getEndBauteil(), consumer);
  ASSERT_EQ(net().getAnlagen().GetSize(), 1);
  vxNetAnlage* installation = net().getAnlagen()[0];
  EXPECT_EQ(installation->getNumber(), 1);
  EXPECT_EQ(installation->getStartBauteil(), house);
  EXPECT_EQ(installation->getFliesswege().GetSize(), 1);
  EXPECT_EQ(installation->getTeilstrecken().GetSize(), 1);
  EXPECT_EQ(installation->getBauteile().GetSize(), 3);
  EXPECT_EQ(net().getCurrentAnlage(), installation);
  EXPECT_EQ(path->getOwner(), installation);
  EXPECT_EQ(pipe->getTeilstrecke(), net().getTeilstrecken()[0]);
  EXPECT_EQ(settings().networkState, 1);
  EXPECT_TRUE(titles().empty());
  EXPECT_TRUE(markers().empty());
}

TEST_F(CaptureGeometryTest, TeeGivesThreeSectionsAndTwoFlowPathsSharingTheFirst) {
  vxNetBauteil* house = add(BT_HAUSANSCHLUSS);
  vxNetBauteil* pipe = add(BT_ROHR);
  vxNetBauteil* tee = add(BT_TSTUECK);
  chain({house, pipe, tee});
  vxNetBauteil* a = add(BT_ROHR);
  vxNetBauteil* consumerA = add(BT_VERBRAUCHER);
  vxNetBauteil* b = add(BT_ROHR);
  vxNetBauteil* consumerB = add(BT_VERBRAUCHER);
  // The branch to a is joined before the branch to b, so a's section and flow path are expected
  // first.
  join(tee, a);
  join(a, consumerA);
  join(tee, b);
  join(b, consumerB);
  ASSERT_TRUE(capture());
  // The tee closes the section that leads to it: it belongs to "1 2 3", and each branch starts
  // with the pipe behind it.
  EXPECT_EQ(sections(), (Strings{"1 2 3", "4 5", "6 7"}));
  EXPECT_EQ(paths(), (Strings{"1 2 3 | 4 5", "1 2 3 | 6 7"}));
  // Every section lists the flow paths through it; the shared one both.
  EXPECT_EQ(net().getTeilstrecken()[0]->getFliesswegCount(), 2);
  // A section lies in several flow paths but has one owner. The shared section belongs to the
  // first path, although the second runs through it too.
  EXPECT_EQ(net().getTeilstrecken()[0]->getOwner(), net().getFliesswege()[0]);
  EXPECT_EQ(net().getTeilstrecken()[2]->getOwner(), net().getFliesswege()[1]);
  ASSERT_EQ(net().getAnlagen().GetSize(), 1);
  EXPECT_EQ(net().getAnlagen()[0]->getBauteile().GetSize(), 7);
}

namespace {

// House connection, a tee to two water heaters, their hot outlets joined by a tee, one consumer.
void ParallelHeaters(CaptureGeometryTest& t) {
  // Both tees are created first and so get numbers 1 and 2; the loop needs them before the rest
  // exists. The variable named join does not hide the helper, because that is called as t.join.
  vxNetBauteil* split = t.add(BT_TSTUECK);
  vxNetBauteil* join = t.add(BT_TSTUECK, MEDIUM_WARM);
  t.chain({t.add(BT_HAUSANSCHLUSS), t.add(BT_ROHR), split});
  for (int i = 0; i < 2; ++i) {
    vxNetBauteil* cold = t.add(BT_ROHR);
    vxNetBauteil* heater = t.add(BT_WASSERERWAERMER);
    vxNetBauteil* hot = t.add(BT_ROHR, MEDIUM_WARM);
    // The two branches run side by side at y = 0 and y = 1000, with x rising from 3000 to 6000, so
    // their joints lie at different points. Each heater gets its cold connection before its hot
    // one.
    t.join(split, cold, 3000.0, 1000.0 * i);
    t.join(cold, heater, 4000.0, 1000.0 * i);
    t.join(heater, hot, 5000.0, 1000.0 * i);
    t.join(hot, join, 6000.0, 1000.0 * i);
  }
  vxNetBauteil* last = t.add(BT_ROHR, MEDIUM_WARM);
  t.join(join, last, 7000.0);
  t.join(last, t.add(BT_VERBRAUCHER, MEDIUM_WARM), 8000.0);
}

// A faulty or unusual network, what the capture answers and which reports
// (titles in order) and how many markers it leaves.
struct FaultCase {
  const char* name;
  std::function<void(CaptureGeometryTest&)> build;
  bool captured;
  Titles titles;
  size_t markers;
};

}  // namespace

// Each case gets a fresh pool and drawing.
TEST_F(CaptureGeometryTest, FaultyNetworksAreReported) {
  using T = CaptureGeometryTest;
  const FaultCase cases[] = {
      {"only circulation pipes",
       [](T& t) {
         // This network has no net start either, yet only the missing pipes are expected as a
         // report.
         t.chain({t.add(BT_ROHR, MEDIUM_ZIRK), t.add(BT_ROHR, MEDIUM_ZIRK)});
       },
       false,
       {L"Keine Trinkwasser-Leitungen gefunden."},
       0},
      {"no net start",
       [](T& t) {
         t.chain({t.add(BT_ROHR), t.add(BT_VERBRAUCHER)});
       },
       false,
       {L"Kein Netzanfang gefunden"},
       0},
      {"pipe run ending open",
       [](T& t) {
         vxNetBauteil* last = t.add(BT_ROHR);
         t.chain({t.add(BT_HAUSANSCHLUSS), t.add(BT_ROHR), last});
         // chain() gives the last pipe a single connection. The added one leads to nothing, so the
         // path ends at a pipe instead of a consumer.
         t.open(last);
       },
       false,
       {L"Fließweg ohne Verbraucher"},
       2},
      {"net start at the end of a branch",
       [](T& t) {
         vxNetBauteil* tee = t.add(BT_TSTUECK);
         t.chain({t.add(BT_HAUSANSCHLUSS), t.add(BT_ROHR), tee});
         vxNetBauteil* a = t.add(BT_ROHR);
         vxNetBauteil* b = t.add(BT_ROHR);
         t.join(tee, a, 5000.0);
         t.join(a, t.add(BT_VERBRAUCHER), 6000.0);
         t.join(tee, b, 7000.0);
         // The second house connection is a possible net start as well as the end of a branch from
         // the first one. That is why two different reports are expected for one drawing error.
         t.join(b, t.add(BT_HAUSANSCHLUSS), 8000.0);
       },
       false,
       {L"Fließweg ohne Verbraucher", L"Fließweg mit Netzeingang statt Verbraucher"},
       3},
      {"pipe run between two wall plates",
       [](T& t) {
         vxNetBauteil* tee = t.add(BT_TSTUECK);
         t.chain({t.add(BT_HAUSANSCHLUSS), t.add(BT_ROHR), tee});
         vxNetBauteil* plates[2] = {t.add(BT_DOSE), t.add(BT_DOSE)};
         vxNetBauteil* run[2] = {t.add(BT_ROHR), t.add(BT_ROHR)};
         for (int i = 0; i < 2; ++i) {
           vxNetBauteil* feed = t.add(BT_ROHR);
           t.join(tee, feed);
           t.join(feed, plates[i]);
           t.join(plates[i], t.add(BT_VERBRAUCHER));
           // Each wall plate ends up with three connections: feed, consumer and connecting run.
           // The runs leave at (100, 50) and (200, 50) and meet in the join below, which closes a
           // mesh tee - plate - run - run - plate - tee.
           t.join(plates[i], run[i], 100.0 * (i + 1), 50.0);
         }
         t.join(run[0], run[1]);
       },
       false,
       {L"Unzulässige Vermaschungen gefunden"},
       2},
      {"loop behind a mixer: the successor links form a cycle",
       [](T& t) {
         vxNetBauteil* mixer = t.add(BT_MISCHER);
         vxNetBauteil* mixed = t.add(BT_ROHR, MEDIUM_MISCH);
         vxNetBauteil* changed = t.add(BT_ROHR);
         vxNetBauteil* tee = t.add(BT_TSTUECK);
         // The diameter change is set on the pipe inside the loop, so the cycle mixer - mixed -
         // changed - tee - mixer spans more than one section.
         changed->setDiameterChange(true);
         t.chain({t.add(BT_HAUSANSCHLUSS), t.add(BT_ROHR), mixer, mixed, changed, tee});
         // This link back to the mixer closes the cycle. The test also shows that the capture ends
         // with a report on such a network instead of following the links for ever.
         t.join(tee, mixer);
         t.join(tee, t.add(BT_VERBRAUCHER));
       },
       false,
       {L"Unzulässige Vermaschungen gefunden"},
       0},
      {"two water heaters in parallel: the cold branches to both, their hot outlets join",
       ParallelHeaters,
       false,
       {L"Trinkwassererwärmer parallel"},
       4},
      {"circulation without water heater",
       [](T& t) {
         t.chain({t.add(BT_HAUSANSCHLUSS), t.add(BT_ROHR), t.add(BT_VERBRAUCHER)});
         // This chain lies at the same coordinates as the one above but is not linked to it. The
         // circulation fault is reported, yet the capture still succeeds, because the drinking
         // water part is complete.
         t.chain({t.add(BT_ROHR, MEDIUM_ZIRK), t.add(BT_ROHR, MEDIUM_ZIRK)});
       },
       true,
       {L"Zirkulationsanlage ohne Anfang"},
       0},
      {"circulation next to an unlinked sub-network end",
       [](T& t) {
         // Made from its own class rather than as a test part. It is joined only to the
         // circulation pipe, so neither hangs on the cold water network below.
         vxNetBauteil* end = t.add<TwStrangausgang>(BT_STRANGAUSGANG, MEDIUM_ZIRK);
         vxNetBauteil* pipe = t.add(BT_ROHR, MEDIUM_ZIRK);
         t.chain({t.add(BT_HAUSANSCHLUSS), t.add(BT_ROHR), t.add(BT_VERBRAUCHER)});
         t.join(pipe, end, 300.0, 400.0);
       },
       true,
       {L"Fehlerhafte Zirkulationsanlage", L"Zirkulationsanlage ohne Anfang"},
       0},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    RenewModuleComponentPool();
    // Markers are drawn into the drawing and would outlast a case. Deleting and creating the
    // drawing again lets the count below be compared directly, without subtracting the markers of
    // the cases before.
    HostBridgeInterface::deleteDb(L"fixture");
    ASSERT_NE(HostBridgeInterface::setCurDb(L"fixture", true), nullptr);
    c.build(*this);
    // EXPECT rather than ASSERT here, so that a failing case still shows its titles and markers
    // and the cases after it run as well.
    EXPECT_EQ(capture(), c.captured);
    EXPECT_EQ(titles(), c.titles);
    EXPECT_EQ(markers().size(), c.markers);
  }
}

// The report on heaters in parallel says how to draw them.
TEST_F(CaptureGeometryTest, ParallelHeatersSayHowToDrawThem) {
  ParallelHeaters(*this);
  EXPECT_FALSE(capture());
  const vxReportUtilReport* r = report(L"Trinkwassererwärmer parallel");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->kind, 0);
  EXPECT_NE(r->text.Find(L"in Reihe zeichnen"), -1) << r->text.ToUtf8();
  // The network does have a consumer behind the joined hot outlets, so the parallel heaters must
  // not bring a second report about a missing one.
  EXPECT_EQ(report(L"Fließweg ohne Verbraucher"), nullptr);
}

TEST_F(CaptureGeometryTest, OpenRunIsMarkedAtItsFirstAndLastComponent) {
  vxNetBauteil* house = add(BT_HAUSANSCHLUSS);
  vxNetBauteil* pipe = add(BT_ROHR);
  chain({house, pipe});
  auto* end = new vxNetAnschluss;
  // The open end gets a position of its own, which open() would not give it. The pipe then reaches
  // from 1000 to 3000, and its middle is 2000.
  end->position = vxBasePoint3d{3000.0, 0.0, 0.0};
  pipe->addAnschluss(end);
  EXPECT_FALSE(capture());
  const vxReportUtilReport* r = report(L"Fließweg ohne Verbraucher");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->kind, 0);
  EXPECT_EQ(r->level, 1);
  // The faulty flow path stays in the container after the failed capture, and the report refers to
  // that same object.
  EXPECT_EQ(r->flowPath, net().getFliesswege()[0]);
  std::vector<vxBasePoint3d> at = markers();
  ASSERT_EQ(at.size(), 2u);
  // The house connection's marker point is its only connection; the pipe's
  // the middle of its two.
  EXPECT_DOUBLE_EQ(at[0].x, 1000.0);
  EXPECT_DOUBLE_EQ(at[1].x, 2000.0);
}

TEST_F(CaptureGeometryTest, NetStartWithoutSupplyPressureShowsItsDialogAndTheCaptureGoesOn) {
  vxNetBauteil* house = add(BT_HAUSANSCHLUSS);
  // The cast holds because add() without a template argument creates a TestPart. A pressure of 0
  // replaces the 400000 set there and so brings up the dialog that other tests avoid.
  static_cast<TestPart*>(house)->outletPressure = 0.0;
  chain({house, add(BT_ROHR), add(BT_VERBRAUCHER)});
  // The answer has to be queued before capture(), since the dialog appears while that call is
  // running.
  driver.Answer(IDOK);
  EXPECT_TRUE(capture());
  // The test part keeps the frame's dialog, the component definition, which finds no data set for
  // its block and says so.
  ASSERT_EQ(driver.Messages().size(), 1u);
  EXPECT_GE(driver.Messages()[0].text.Find(L"in keinem Datensatz gefunden"), 0) << driver.Messages()[0].text.ToUtf8();
}

TEST_F(CaptureGeometryTest, MixedMediaAtATeeAskTheUser) {
  // The same fault is tried with both answers: Cancel ends the capture with false, OK lets it go
  // on to true. The report and the marker are expected in both rounds.
  for (int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    RenewModuleComponentPool();
    vxNetBauteil* tee = add(BT_TSTUECK);
    chain({add(BT_HAUSANSCHLUSS), add(BT_ROHR), tee});
    vxNetBauteil* cold = add(BT_ROHR);
    vxNetBauteil* hot = add(BT_ROHR, MEDIUM_WARM);
    join(tee, cold, 3000.0);
    join(cold, add(BT_VERBRAUCHER));
    // The hot pipe is joined at (3000, 500) and the cold one at (3000, 0). The different y later
    // tells at which of the two connections the marker was set.
    join(tee, hot, 3000.0, 500.0);
    join(hot, add(BT_VERBRAUCHER, MEDIUM_WARM));
    // Only the pool is renewed in this loop, not the drawing, so the number of markers is compared
    // with the count before the capture instead of with 1.
    const size_t before = markers().size();
    driver.Answer(answer, L"Warmwasser an Kaltwasser");
    EXPECT_EQ(capture(), answer == IDOK);
    const vxReportUtilReport* r = report(L"Fehlerhafte Leitungsanbindung");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->component, tee);
    // A result of 0 means that the text begins with these words; whatever follows them is left
    // open.
    EXPECT_EQ(r->text.Find(L"Fehlerhafte Leitungsanbindung:\nWarmwasser an Kaltwasser"), 0);
    std::vector<vxBasePoint3d> at = markers();
    ASSERT_EQ(at.size(), before + 1);
    // The newest marker is the last in the list, and y = 500 shows that it stands at the hot
    // pipe's connection to the tee.
    EXPECT_DOUBLE_EQ(at.back().y, 500.0);
  }
}

TEST_F(CaptureGeometryTest, HotWaterAndCirculationMayMeetAtATee) {
  vxNetBauteil* tee = add(BT_TSTUECK, MEDIUM_WARM);
  chain({add(BT_HAUSANSCHLUSS, MEDIUM_WARM), add(BT_ROHR, MEDIUM_WARM), tee});
  vxNetBauteil* hot = add(BT_ROHR, MEDIUM_WARM);
  join(tee, hot);
  join(hot, add(BT_VERBRAUCHER, MEDIUM_WARM));
  // The circulation pipe is part 6 and has no further connection. The result of capture() is not
  // checked, because this test is only about the report at the tee and the sections.
  join(tee, add(BT_ROHR, MEDIUM_ZIRK));
  capture();
  EXPECT_EQ(report(L"Fehlerhafte Leitungsanbindung"), nullptr);
  // The tee was created first and is part 1, at the end of the section that starts at house
  // connection 2.
  EXPECT_EQ(sections(), (Strings{"2 3 1", "4 5"}));  // the circulation pipe is walked by its installation
}

// heater - hot pipe - tee - hot pipe - consumer, and from the tee a
// circulation pipe back to the heater.
TEST_F(CaptureGeometryTest, WaterHeaterStartsACirculationInstallationOfItsInstallation) {
  vxNetBauteil* heater = add(BT_WASSERERWAERMER);
  chain({add(BT_HAUSANSCHLUSS), add(BT_ROHR), heater});
  vxNetBauteil* tee = add(BT_TSTUECK, MEDIUM_WARM);
  // The chain goes on from 3000, so its joints lie at 4000 to 7000 and do not fall on those of the
  // first chain at 1000 and 2000.
  chain({heater, add(BT_ROHR, MEDIUM_WARM), tee, add(BT_ROHR, MEDIUM_WARM), add(BT_VERBRAUCHER, MEDIUM_WARM)}, 3000.0);
  vxNetBauteil* back = add(BT_ROHR, MEDIUM_ZIRK);
  join(tee, back, 5000.0, 1000.0);
  join(back, heater, 3000.0, 1000.0);
  capture();
  // The heater (1) and the tee (4) each close a section. The circulation pipe is part 8 and
  // appears neither here nor in the flow path.
  EXPECT_EQ(sections(), (Strings{"2 3 1", "5 4", "6 7"}));
  EXPECT_EQ(paths(), Strings{"2 3 1 | 5 4 | 6 7"});
  ASSERT_EQ(net().getZirkAnlagen().GetSize(), 1);
  vxZirkAnlage* zirk = net().getZirkAnlagen()[0];
  EXPECT_EQ(zirk->getGenerator(), heater);
  // The circulation starts at its pipe and has the heater as generator. With a water cooler, as in
  // the next test, both are the same part.
  EXPECT_EQ(zirk->getStartBauteil(), back);
  EXPECT_EQ(zirk->getNumber(), 1);
  EXPECT_EQ(net().getCurrentZirkAnlage(), zirk);
  ASSERT_EQ(net().getAnlagen().GetSize(), 1);
  ASSERT_EQ(net().getAnlagen()[0]->getZirkAnlagen().GetSize(), 1);
  // The container and the installation list the same object, not two descriptions of one
  // circulation.
  EXPECT_EQ(net().getAnlagen()[0]->getZirkAnlagen()[0], zirk);
}

TEST_F(CaptureGeometryTest, WaterCoolerIsTheStartOfItsCirculation) {
  vxNetBauteil* cooler = add(BT_WASSERKUEHLER);
  chain({add(BT_HAUSANSCHLUSS), add(BT_ROHR), cooler, add(BT_ROHR), add(BT_VERBRAUCHER)});
  // A single circulation pipe without a way back to the cooler is enough here for a circulation
  // installation to be created.
  join(cooler, add(BT_ROHR, MEDIUM_ZIRK));
  capture();
  ASSERT_EQ(net().getZirkAnlagen().GetSize(), 1);
  EXPECT_EQ(net().getZirkAnlagen()[0]->getStartBauteil(), cooler);
  EXPECT_EQ(net().getZirkAnlagen()[0]->getGenerator(), cooler);
}

TEST_F(CaptureGeometryTest, PumpsReducersAndControllersOfTheInstallation) {
  // The switch does not belong to the pool or the container, so renewing those does not reset it.
  // The test sets the state it needs before each half and takes the switch away at the end, so
  // that later tests start without it.
  BetaCode::Remove(L"QOXHUNDRY");
  // Pump and reducer are made from their own classes, as the installation keeps them in lists of
  // their own. The controller is a test part that is told apart by its type code alone.
  vxNetBauteil* pump = add<TwPumpe>(BT_PUMPE);
  vxNetBauteil* reducer = add<TwDruckminderer>(BT_DRUCKMINDERER);
  vxNetBauteil* controller = add(BT_TWMSCONTROLLER);
  chain({add(BT_HAUSANSCHLUSS), add(BT_ROHR), pump, add(BT_ROHR), reducer, add(BT_ROHR), controller, add(BT_ROHR),
         add(BT_VERBRAUCHER)});
  ASSERT_TRUE(capture());
  ASSERT_EQ(net().getAnlagen().GetSize(), 1);
  vxNetAnlage* installation = net().getAnlagen()[0];
  ASSERT_EQ(installation->getPumpen().GetSize(), 1);
  EXPECT_EQ(static_cast<vxNetBauteil*>(installation->getPumpen()[0]), pump);
  ASSERT_EQ(installation->getDruckminderer().GetSize(), 1);
  EXPECT_EQ(static_cast<vxNetBauteil*>(installation->getDruckminderer()[0]), reducer);
  // Without the switch the controller is an ordinary member.
  EXPECT_EQ(installation->getRegler().GetSize(), 0);
  EXPECT_EQ(net().getRegler().GetSize(), 0);
  // Five fittings and end parts plus the four pipes between them. Pump and reducer stay ordinary
  // components although they are listed separately too.
  EXPECT_EQ(installation->getBauteile().GetSize(), 9);

  // With it, the controller leaves the walk for the container's controllers.
  BetaCode::Add(L"QOXHUNDRY");
  RenewModuleComponentPool();
  // This controller has no connection at all, so no walk along the pipes could reach it; it must
  // be found through the pool.
  vxNetBauteil* alone = add(BT_TWMSCONTROLLER);
  chain({add(BT_HAUSANSCHLUSS), add(BT_ROHR), add(BT_VERBRAUCHER)});
  ASSERT_TRUE(capture());
  ASSERT_EQ(net().getRegler().GetSize(), 1);
  EXPECT_EQ(net().getRegler()[0], alone);
  BetaCode::Remove(L"QOXHUNDRY");
}

// A building of risers and storeys, about 50,000 parts: every consumer gets
// its flow path from the house connection, in one installation.
TEST_F(CaptureGeometryTest, LargeBuildingIsCapturedWhole) {
  constexpr int kRisers = 20, kStoreys = 160, kConsumers = 4;
  vxNetBauteil* previous = add(BT_HAUSANSCHLUSS);
  // link() takes its first argument by reference and moves it on to the new part. Repeated calls
  // therefore build a run, and each variable marks the end of one line.
  auto link = [this](vxNetBauteil*& from, vxNetBauteil* to) {
    join(from, to);
    from = to;
  };
  link(previous, add(BT_ROHR));
  for (int r = 0; r < kRisers; ++r) {
    vxNetBauteil* mainTee = add(BT_TSTUECK);
    link(previous, mainTee);
    link(previous, add(BT_ROHR));
    // The previous pointer has already moved on along the main line, so the riser starts from the
    // kept tee. The same pattern gives each storey its branch from storeyTee.
    vxNetBauteil* riser = mainTee;
    link(riser, add(BT_ROHR));
    for (int s = 0; s < kStoreys; ++s) {
      vxNetBauteil* storeyTee = add(BT_TSTUECK);
      link(riser, storeyTee);
      link(riser, add(BT_ROHR));
      vxNetBauteil* branch = storeyTee;
      link(branch, add(BT_ROHR));
      for (int c = 0; c < kConsumers; ++c) {
        // The last consumer of a storey needs no tee and hangs on the end of the branch. With four
        // consumers that makes three tees per storey.
        vxNetBauteil* tap = branch;
        if (c + 1 < kConsumers) {
          vxNetBauteil* tee = add(BT_TSTUECK);
          link(branch, tee);
          link(branch, add(BT_ROHR));
          tap = tee;
        }
        link(tap, add(BT_ROHR));
        link(tap, add(BT_VERBRAUCHER));
      }
    }
    link(riser, add(BT_VERBRAUCHER));
  }
  link(previous, add(BT_VERBRAUCHER));
  const INT_PTR parts = pool().getCount();
  // A storey has 3 + 3 * 4 + 2 = 17 parts, a riser 3 + 160 * 17 + 1 = 2724, and 20 risers with the
  // three parts of the main line make 54483. The lower bound guards against a change of the
  // constants that would make the test small.
  ASSERT_GT(parts, 45000);
  ASSERT_TRUE(capture());
  // A consumer at every storey's taps and at the end of every riser and of the main line.
  const INT_PTR consumers = kRisers * kStoreys * kConsumers + kRisers + 1;
  ASSERT_EQ(net().getFliesswege().GetSize(), consumers);
  ASSERT_EQ(net().getAnlagen().GetSize(), 1);
  EXPECT_EQ(net().getAnlagen()[0]->getBauteile().GetSize(), parts);
  INT_PTR toConsumers = 0;
  for (INT_PTR i = 0; i < net().getFliesswege().GetSize(); ++i) {
    vxNetFliessweg* path = net().getFliesswege()[i];
    // The house connection was added first and so stands at index 0 of the pool. ASSERT stops at
    // the first wrong path instead of printing thousands of failures.
    ASSERT_EQ(path->getStartBauteil(), pool().getBauteile()[0]);
    if (path->getEndBauteil()->getTypeCode() == BT_VERBRAUCHER) ++toConsumers;
  }
  EXPECT_EQ(toConsumers, consumers);
}

namespace {

// The installations as the direct rules give them from a captured network:
// one per net start with a section at depth 0, holding the flow paths that
// start there, the sections those own and the components of the pool whose
// section they own, in array and pool order.
struct RefAnlage {
  vxNetBauteil* start = nullptr;
  std::vector<vxNetFliessweg*> paths;
  std::vector<vxNetTeilstrecke*> sections;
  std::vector<vxNetBauteil*> components;
};

// Works out the installations by searching all arrays for each net start, without looking at the
// container's own installations. It relies on the sections, owners and net starts of the capture,
// so it checks how they are grouped, not how they were found. The effort grows with starts times
// parts, which suits small networks.
std::vector<RefAnlage> RefAnlagen(vxNetContainer& net, vxNetBauteilPool& pool) {
  std::vector<RefAnlage> out;
  vxNetBauteilArray& starts = net.getNetStarts();
  for (INT_PTR i = 0; i < starts.GetSize(); ++i) {
    vxNetTeilstrecke* section = starts[i]->getTeilstrecke();
    // A net start without a section, or with one at another depth, opens no installation of its
    // own.
    if (!section || section->getTeilnetzTiefe() != 0) continue;
    RefAnlage a;
    a.start = starts[i];
    // The paths must be complete before owned() is used, because it looks up the owner of a
    // section among them.
    for (INT_PTR j = 0; j < net.getFliesswege().GetSize(); ++j)
      if (net.getFliesswege()[j]->getStartBauteil() == a.start) a.paths.push_back(net.getFliesswege()[j]);
    // The owner decides, not the list of flow paths through a section, so a shared section is
    // taken once. The null check covers pool parts that belong to no section. The lambda refers to
    // the local a and is used only before that is copied into the result.
    auto owned = [&a](const vxNetTeilstrecke* s) {
      return s && std::find(a.paths.begin(), a.paths.end(), s->getOwner()) != a.paths.end();
    };
    for (INT_PTR j = 0; j < net.getTeilstrecken().GetSize(); ++j)
      if (owned(net.getTeilstrecken()[j])) a.sections.push_back(net.getTeilstrecken()[j]);
    for (INT_PTR j = 0; j < pool.getCount(); ++j)
      if (owned(pool.getBauteile()[j]->getTeilstrecke())) a.components.push_back(pool.getBauteile()[j]);
    out.push_back(a);
  }
  return out;
}

// Copies the pointers into a vector, so that gtest can compare the order and content of whole
// lists at once. An empty array gives an empty vector.
template <class T>
std::vector<T*> Items(const CArray<T*, T*>& array) {
  return std::vector<T*>(array.GetData(), array.GetData() + array.GetSize());
}

}  // namespace

TEST_F(CaptureGeometryTest, InstallationsOfRandomNetworksMatchTheDirectRules) {
  // The fixed seed gives the same series of random numbers in every run, so a failing round can be
  // repeated.
  std::mt19937 rng(1217);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    RenewModuleComponentPool();
    // Several trees from house connections; the pool gets their parts mixed.
    std::vector<std::pair<int32_t, int>> plan;  // type, parent index (-1 none)
    const int trees = 1 + static_cast<int>(rng() % 4);
    for (int t = 0; t < trees; ++t) {
      const int root = static_cast<int>(plan.size());
      plan.push_back({BT_HAUSANSCHLUSS, -1});
      // Holds the plan indices of parts that can still take a child. It starts with the root and
      // gets each new part except consumers, which end their line.
      std::vector<int> open{root};
      // Between 3 and 27 parts are drawn by chance; the consumers that close the open ends come on
      // top.
      const int size = 3 + static_cast<int>(rng() % 25);
      for (int k = 0; k < size && !open.empty(); ++k) {
        const size_t at = rng() % open.size();
        const int parent = open[at];
        // The last part drawn is a consumer. Before that, about one in three is a tee and the rest
        // are pipes.
        const int32_t type = k + 1 == size ? BT_VERBRAUCHER : rng() % 3 == 0 ? BT_TSTUECK : BT_ROHR;
        plan.push_back({type, parent});
        const int self = static_cast<int>(plan.size()) - 1;
        const int parentType = plan[parent].first;
        const int used =
            static_cast<int>(std::count_if(plan.begin(), plan.end(), [parent](auto& p) { return p.second == parent; }));
        // The number of children a part may have: its connections less the one to its own parent,
        // which the root does not have. This gives 2 for a tee, 1 for a pipe and 1 for the house
        // connection. The part just added is already counted in used, so a pipe leaves the open
        // list with its first child.
        const int free = (parentType == BT_TSTUECK         ? 3
                          : parentType == BT_HAUSANSCHLUSS ? 1
                                                           : 2) -
                         (parent == root ? 0 : 1);
        if (used >= free) open.erase(open.begin() + static_cast<std::ptrdiff_t>(at));
        if (type != BT_VERBRAUCHER) open.push_back(self);
      }
      for (int k : open)  // every open end gets its consumer
        plan.push_back({BT_VERBRAUCHER, k});
      // Tees still short of a branch get one.
      for (int k = root; k < static_cast<int>(plan.size()); ++k) {
        if (plan[k].first != BT_TSTUECK) continue;
        while (std::count_if(plan.begin(), plan.end(), [k](auto& p) { return p.second == k; }) < 2)
          plan.push_back({BT_VERBRAUCHER, k});
      }
    }
    // The parts are created in shuffled order, so pool numbers say nothing about the tree or the
    // place in it. An installation that relied on neighbouring numbers would fail the comparison.
    std::vector<int> order(plan.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<vxNetBauteil*> parts(plan.size());
    // Stored under the plan index, not in order of creation, so the parent indices of the plan
    // still fit when the parts are joined.
    for (int i : order) parts[i] = add(plan[i].first);
    // A parent comes before its children in the plan, so each part gets the connection to its
    // parent first and then those to its children.
    for (size_t i = 0; i < plan.size(); ++i)
      if (plan[i].second >= 0) join(parts[plan[i].second], parts[i]);

    ASSERT_TRUE(capture()) << CStringA(net().getReports().GetSize() ? net().getReports()[0]->title.str() : CString());
    // Must follow the capture, since the direct rules read the sections and owners that it sets.
    const std::vector<RefAnlage> expected = RefAnlagen(net(), pool());
    ASSERT_EQ(net().getAnlagen().GetSize(), static_cast<INT_PTR>(expected.size()));
    // Each planned tree has exactly one house connection and is not linked to another, so it must
    // give exactly one installation.
    ASSERT_EQ(expected.size(), static_cast<size_t>(trees));
    for (size_t k = 0; k < expected.size(); ++k) {
      vxNetAnlage* a = net().getAnlagen()[static_cast<INT_PTR>(k)];
      EXPECT_EQ(a->getNumber(), static_cast<int>(k) + 1);
      EXPECT_EQ(a->getStartBauteil(), expected[k].start);
      EXPECT_EQ(Items(a->getFliesswege()), expected[k].paths);
      EXPECT_EQ(Items(a->getTeilstrecken()), expected[k].sections);
      EXPECT_EQ(Items(a->getBauteile()), expected[k].components);
    }
  }
}

// ---- ring closures

namespace {

// house connection (1) - pipe (2) - tee T1 (3) - pipe (4) - tee T2 (5) -
// pipe (6) - consumer (7); from T1's branch to T2's branch a closure on the
// ring-closure layer, built by `closure` from T1 to T2.
struct RingNet {
  vxNetBauteil* t1;
  vxNetBauteil* t2;
};

class RingCaptureTest : public CaptureGeometryTest {
 public:
  // The closure is built last, so its parts get numbers from 8 on and its connections stand last
  // at both tees. The callback may add any parts between T1 and T2, or leave one of the tees out.
  RingNet ringNet(const std::function<void(vxNetBauteil*, vxNetBauteil*)>& closure) {
    RingNet n;
    vxNetBauteil* house = add(BT_HAUSANSCHLUSS);
    vxNetBauteil* p1 = add(BT_ROHR);
    n.t1 = add(BT_TSTUECK);
    vxNetBauteil* p2 = add(BT_ROHR);
    n.t2 = add(BT_TSTUECK);
    chain({house, p1, n.t1, p2, n.t2, add(BT_ROHR), add(BT_VERBRAUCHER)});
    closure(n.t1, n.t2);
    return n;
  }
  // Members of each section of a flow path, joined by " | ".
  static std::string path(const vxNetFliessweg* f) {
    std::string text;
    for (INT_PTR j = 0; j < f->getTeilstreckenCount(); ++j) text += (j ? " | " : "") + members(f->getTeilstreckeAt(j));
    return text;
  }
};

}  // namespace

// A closure becomes a ring flow path: its closure sections (the chain taken
// from its far end, cut behind a part that splits sections), then the
// sections of the supplying flow path from T1 (not included) to T2. The
// supplying flow path keeps it as its partner, and its installation takes
// it with its closure sections and components.
TEST_F(RingCaptureTest, ClosuresBecomeRingFlowPaths) {
  struct Case {
    const char* what;
    std::function<void(vxNetBauteil*, vxNetBauteil*)> closure;
    std::string ring;  // the ring flow path
  };
  // The lambdas add their parts only when ringNet() calls them. They must not run earlier, because
  // the pool is renewed for each case first.
  const std::vector<Case> cases = {
      {"one pipe",
       [this](vxNetBauteil* t1, vxNetBauteil* t2) {
         chain({t1, add(BT_ROHR, MEDIUM_RING), t2});
       },
       "8 | 4 5"},
      {"pipe, elbow, pipe",
       [this](vxNetBauteil* t1, vxNetBauteil* t2) {
         // The pipes are 8 and 10 and the elbow is 9. Read from T2 back to T1 this gives "10 9 8",
         // followed by the supplying section "4 5" that leads from T1 to T2.
         chain({t1, add(BT_ROHR, MEDIUM_RING), add(BT_FORMSTUECK, MEDIUM_RING), add(BT_ROHR, MEDIUM_RING), t2});
       },
       "10 9 8 | 4 5"},
      {"pipe, valve that splits sections, pipe",
       [this](vxNetBauteil* t1, vxNetBauteil* t2) {
         vxNetBauteil* valve = add(BT_ABSPERRVENTIL, MEDIUM_RING);
         valve->setDiameterChange(true);
         // From T2 the chain runs 10, 8, 9. The cut comes behind the valve, so the valve stays
         // with pipe 10 and pipe 9 forms a section of its own.
         chain({t1, add(BT_ROHR, MEDIUM_RING), valve, add(BT_ROHR, MEDIUM_RING), t2});
       },
       "10 8 | 9 | 4 5"},  // the valve is part 8, the pipes 9 and 10
      {"closure of cold water (ring bit with cold)",
       [this](vxNetBauteil* t1, vxNetBauteil* t2) {
         // The medium is a set of bits: the ring bit counts even with another medium beside it,
         // and the result is the same as for the bare ring pipe.
         chain({t1, add(BT_ROHR, MEDIUM_RING | MEDIUM_KALT), t2});
       },
       "8 | 4 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenewModuleComponentPool();
    ringNet(c.closure);
    ASSERT_TRUE(capture()) << CStringA(net().getReports().GetSize() ? net().getReports()[0]->text.str() : CString());
    EXPECT_TRUE(titles().empty());
    // The same sections as without a closure: the closure parts are held in the separate list of
    // ring sections.
    EXPECT_EQ(sections(), (Strings{"1 2 3", "4 5", "6 7"}));
    ASSERT_EQ(net().getFliesswege().GetSize(), 1);
    vxNetFliessweg* supplying = net().getFliesswege()[0];
    EXPECT_EQ(path(supplying), "1 2 3 | 4 5 | 6 7");
    ASSERT_EQ(net().getRingFliesswege().GetSize(), 1);
    vxNetFliessweg* ring = net().getRingFliesswege()[0];
    EXPECT_EQ(path(ring), c.ring);
    EXPECT_EQ(supplying->getZirkPartner(), ring);

    ASSERT_EQ(net().getAnlagen().GetSize(), 1);
    vxNetAnlage* installation = net().getAnlagen()[0];
    ASSERT_EQ(installation->getPartnerFliesswege().GetSize(), 1);
    EXPECT_EQ(installation->getPartnerFliesswege()[0], ring);
    EXPECT_EQ(installation->getRingTeilstrecken().GetSize(), net().getRingTeilstrecken().GetSize());
    // The closure parts belong to their ring sections and to the installation.
    for (INT_PTR i = 0; i < net().getRingTeilstrecken().GetSize(); ++i) {
      vxNetTeilstrecke* closure = net().getRingTeilstrecken()[i];
      EXPECT_EQ(closure->getOwner(), ring);
      for (INT_PTR j = 0; j < closure->getBauteilCount(); ++j) {
        // Checks the link in both directions: the section lists the part, and the part refers back
        // to the same section.
        EXPECT_EQ(closure->getBauteilAt(j)->getTeilstrecke(), closure);
        const vxNetBauteilArray& members = installation->getBauteile();
        EXPECT_NE(std::find(members.GetData(), members.GetData() + members.GetSize(), closure->getBauteilAt(j)),
                  members.GetData() + members.GetSize());
      }
    }
  }
}

// Closures the capture cannot turn into a ring: each fails the capture with
// "Fehlerhafte Ringleitungskonstruktion", its text and the part it names.
TEST_F(RingCaptureTest, FaultyClosuresAreReported) {
  struct Case {
    const char* what;
    std::function<void()> build;
    const wchar_t* text;
    std::string named;  // the component reported, by its id; empty for none
  };
  const std::vector<Case> cases = {
      {"a tee with two closure neighbours",
       [this] {
         // These cases use ringNet() where they need the two tees in one run, so T1 is part 3 in
         // the expected id. The others build their own network.
         ringNet([this](vxNetBauteil* t1, vxNetBauteil*) {
           // T1's branch and a fourth connection both lead to closure pipes.
           join(t1, add(BT_ROHR, MEDIUM_RING));
           join(t1, add(BT_ROHR, MEDIUM_RING));
         });
       },
       L"Dieses Bauteil ist mehr als einmal an einen Ringleitungsschluss gekoppelt.", "3"},
      {"a closure pipe between two fittings off the closure layer",
       [this] {
         ringNet([this](vxNetBauteil* t1, vxNetBauteil* t2) {
           // The fittings are added with the default cold medium and get numbers 8 and 10. Pipe 9
           // is thus the only part with the ring bit and touches no other ring part or tee, hence
           // the name in the report.
           chain({t1, add(BT_FORMSTUECK), add(BT_ROHR, MEDIUM_RING), add(BT_FORMSTUECK), t2});
         });
       },
       L"Es wurde ein verwaistes Rohr auf dem Layer Ringleitungsschluss gefunden. Bitte bereinigen.", "9"},
      {"a closure at a manifold of four connections, both ends at it",
       [this] {
         vxNetBauteil* manifold = add(BT_VERTEILER);
         chain({add(BT_HAUSANSCHLUSS), add(BT_ROHR), manifold, add(BT_ROHR), add(BT_VERBRAUCHER)});
         // The same part stands at both ends of the list, so the manifold gets two more
         // connections, both to the one closure pipe.
         chain({manifold, add(BT_ROHR, MEDIUM_RING), manifold});
       },
       L"Der Ringleitungsschluss mündet an beiden Enden am selben Bauteil.", ""},
      {"a closure open at one end",
       [this] {
         ringNet([this](vxNetBauteil* t1, vxNetBauteil*) {
           vxNetBauteil* pipe = add(BT_ROHR, MEDIUM_RING);
           join(t1, pipe);
           open(pipe);
         });
       },
       L"Der Ringleitungsschluss ist nicht richtig in den Fließweg eingebunden.", ""},
      {"a closure between two branches",
       [this] {
         vxNetBauteil* split = add(BT_TSTUECK);
         chain({add(BT_HAUSANSCHLUSS), add(BT_ROHR), split});
         vxNetBauteil* a = add(BT_TSTUECK);
         vxNetBauteil* b = add(BT_TSTUECK);
         chain({split, add(BT_ROHR), a, add(BT_ROHR), add(BT_VERBRAUCHER)});
         chain({split, add(BT_ROHR), b, add(BT_ROHR), add(BT_VERBRAUCHER)});
         // The closure joins tees on two different branches behind the split. No flow path
         // contains both, so there is no supplying stretch from one to the other.
         chain({a, add(BT_ROHR, MEDIUM_RING), b});
       },
       L"Der Ringleitungsschluss ist nicht im selben Fließweg.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenewModuleComponentPool();
    c.build();
    EXPECT_FALSE(capture());
    // Exactly one report is required, and the ASSERT also makes sure that element 0 exists for the
    // checks below.
    ASSERT_EQ(titles(), Titles{L"Fehlerhafte Ringleitungskonstruktion"});
    const vxReportUtilReport* r = net().getReports()[0];
    EXPECT_EQ(r->kind, 0);
    EXPECT_EQ(r->level, 1);
    EXPECT_EQ(r->text.Find(c.text), 0) << CStringA(r->text).GetString();
    // A report without a component is turned into an empty string, so one comparison covers both
    // the named part and the cases that name none.
    EXPECT_EQ(r->component ? std::string(CStringA(r->component->getId()).GetString()) : std::string(), c.named);
  }
}
