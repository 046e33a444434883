// Connection records and connection positions.
#include <unistd.h>
#include <map>
#include <cstdio>
#include <memory>
#include <sstream>

#include "NetObjectsTestDrawing.h"
#include "netframework/vxNetAnschluss.h"

using nettest::NetDrawing;
using nettest::samePoint;

namespace {

// Checks which connection records and positions the CAD wrapper reports for an object named by its
// handle. The drawings come from the loaded house or are built in the test from block references,
// curves and 3D network objects, with join linking the latter. The wrapper adds records to a list
// that Records owns, and the tests compare them with points worked out beforehand. Order matters
// as much as position, since callers index the results. The last test repeats its questions after
// writing the drawing to DXF and reading it back.
const wchar_t* kPattern = L"P[1-9]*,X*,K*,W*,Z*,M**,SW*,RW*,LU*,DL*,H*,R*,V*,X*";

// Records that delete themselves.
struct Records {
  // Holds plain pointers. Whatever the wrapper or a test adds here belongs to this struct from
  // then on.
  vxNetAnschlussPtrArray list;
  // Runs also when a failed ASSERT leaves the test early, so the records are freed on every way
  // out.
  ~Records() {
    for (INT_PTR i = 0; i < list.GetSize(); ++i) delete list[i];
  }
  INT_PTR size() const { return list.GetSize(); }
  vxNetAnschluss& operator[](INT_PTR i) { return *list[i]; }
};

// Adds two lookups to the shared drawing fixture: from a reference to its block name, and from a
// point to the reference inserted there.
struct Connections : NetDrawing {
  // Goes from the reference to its block table record and reads the name there. refId has to name
  // a block reference. Both objects are closed again, since the house test expects no open objects
  // at the end.
  std::wstring blockNameOf(AcDbObjectId refId) {
    AcDbBlockReference* ref = nullptr;
    EXPECT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* def = nullptr;
    EXPECT_EQ(acdbOpenObject(def, ref->blockTableRecord(), AcDb::kForRead), Acad::eOk);
    std::wstring n = def->getName();
    def->close();
    ref->close();
    return n;
  }
  // Scans model space for a block reference whose insertion point equals the given one. The id
  // stays null if none lies there; if several do, the last one scanned is returned.
  AcDbObjectId refAt(const AcGePoint3d& at) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectId found;
    for (const auto& id : ms->entityIds()) {
      AcDbBlockReference* ref = nullptr;
      // Entities of another class, such as the pipes, fail to open as a block reference and are
      // passed over.
      if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
      if (ref->position().isEqualTo(at)) found = id;
      ref->close();
    }
    ms->close();
    return found;
  }
};

}  // namespace

// The house's components: their connection sub-blocks, found through the
// connection attributes at the same points, in the order P1, P2, P3.
TEST_F(Connections, HouseComponents) {
  loadHouse();
  // conns holds drawing coordinates, not block coordinates. The water meter inserted at x = 1150
  // has its connections 150 to either side, which gives 1000 and 1300.
  struct Case {
    const wchar_t* block;
    AcGePoint3d at;
    std::vector<AcGePoint3d> conns;  // worked out by hand from the block layout
  } cases[] = {
      {L"TW_HAUSANSCHLUSS", {500, 1000, 300}, {{650, 1000, 300}}},
      {L"TW_WASSERZAEHLER", {1150, 1000, 300}, {{1000, 1000, 300}, {1300, 1000, 300}}},
      {L"TW_SPEICHER", {2450, 1600, 300}, {{2050, 1600, 300}, {2850, 1600, 300}, {2450, 2000, 300}}},
      {L"TW_WC", {5600, 1050, 3300}, {{5950, 1050, 3300}}},  // turned 90 degrees: (0,-350) -> (350,0)
      // T4 turned 90 degrees: (x, y) -> (-y, x); run in, branch, run out.
      {L"FIT_T90", {7000, 1050, 3300}, {{7000, 1000, 3300}, {6950, 1050, 3300}, {7000, 1100, 3300}}},
      {L"TW_DUSCHE", {7500, 4470, 3300}, {{7450, 4000, 3300}, {7550, 4000, 3300}}},
      {L"TW_SPUELE", {4100, 3270, 300}, {{4050, 3000, 300}, {4150, 3000, 300}}},
  };
  for (const auto& c : cases) {
    AcDbObjectId id = refAt(c.at);
    // Must stop the test here: a null id has no reference to open in the calls that follow.
    ASSERT_FALSE(id.isNull()) << nettest::narrow(c.block);
    EXPECT_EQ(blockNameOf(id), c.block);
    Records r;
    ASSERT_TRUE(cad->getConnectionRecords(handle(id), kPattern, 99, r.list)) << nettest::narrow(c.block);
    // ASSERT rather than EXPECT, because the loop below indexes the records by the expected count.
    ASSERT_EQ(r.size(), static_cast<INT_PTR>(c.conns.size())) << nettest::narrow(c.block);
    for (size_t i = 0; i < c.conns.size(); ++i) {
      EXPECT_TRUE(samePoint(r[i].position, c.conns[i], 1e-6)) << nettest::narrow(c.block) << " P" << i + 1;
      EXPECT_TRUE(r[i].text.IsEmpty());
      EXPECT_EQ(r[i].shape, 0);
      // A block reference yields a position but no size, in contrast to the pipes and ducts
      // further down.
      EXPECT_FALSE(r[i].sizeKnown);
    }
    // The second entry point has to give the same points in the same order as the records.
    vxBasePoint3dArray pts;
    ASSERT_TRUE(cad->getConnectionPositions(handle(id), kPattern, 99, pts));
    ASSERT_EQ(pts.GetSize(), static_cast<INT_PTR>(c.conns.size()));
    for (size_t i = 0; i < c.conns.size(); ++i) EXPECT_TRUE(samePoint(pts[i], c.conns[i], 1e-6));
  }
  // An object left open by the wrapper or by the lookups above would show up here.
  EXPECT_EQ(db->numOpenObjects(), 0);
}

// A reference without connection attributes: its connection sub-blocks
// give the points, placed by the reference.
TEST_F(Connections, ConnectionSubBlocksWithoutAttributes) {
  loadHouse();
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db->getBlockTable(bt, AcDb::kForRead), Acad::eOk);
  AcDbObjectId meter;
  bt->getAt(L"TW_WASSERZAEHLER", meter);
  bt->close();
  // No attributes are passed, so the wrapper cannot take the points from them and has to use the
  // sub-blocks of the definition.
  AcDbObjectId ref = insert(meter, {100, 200, 50}, M_PI);  // turned half round: (-150,0) -> (150,0)
  Records r;
  ASSERT_TRUE(cad->getConnectionRecords(handle(ref), kPattern, 99, r.list));
  ASSERT_EQ(r.size(), 2);
  // The first connection ends at x = 100 + 150 = 250 and the second at 100 - 150 = -50. The order
  // follows the connection numbers, not the x coordinate.
  EXPECT_TRUE(samePoint(r[0].position, {250, 200, 50}, 1e-6));
  EXPECT_TRUE(samePoint(r[1].position, {-50, 200, 50}, 1e-6));
  // A pattern that no sub-block matches finds nothing.
  Records none;
  // For a block reference, finding nothing is reported as false, and the list stays as it was.
  EXPECT_FALSE(cad->getConnectionRecords(handle(ref), L"X*", 99, none.list));
  EXPECT_EQ(none.size(), 0);
}

// The ends of every pipe of the house: lines from start to end, polylines
// from end to start.
TEST_F(Connections, HousePipeEnds) {
  loadHouse();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  // The ids are collected first and model space is closed, so the wrapper is called without the
  // test holding the block open.
  AcDbObjectIdArray ids = ms->entityIds();
  ms->close();
  int pipes = 0;
  for (const auto& id : ids) {
    AcDbCurve* c = nullptr;
    // Block references and other entities that are not curves fail to open here and are left out
    // of the count.
    if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) continue;
    AcGePoint3d s, e;
    c->getStartPoint(s);
    c->getEndPoint(e);
    // Has to be decided before the close, as the pointer may not be used afterwards.
    bool isLine = AcDbLine::cast(c) != nullptr;
    c->close();
    ++pipes;
    vxBasePoint3dArray pts;
    ASSERT_TRUE(cad->getConnectionPositions(handle(id), kPattern, 99, pts));
    ASSERT_EQ(pts.GetSize(), 2);
    EXPECT_TRUE(samePoint(pts[0], isLine ? s : e));
    EXPECT_TRUE(samePoint(pts[1], isLine ? e : s));
    Records r;
    ASSERT_TRUE(cad->getConnectionRecords(handle(id), kPattern, 99, r.list));
    ASSERT_EQ(r.size(), 2);
    // Compared exactly, without a tolerance: both calls must deliver the very same coordinates.
    EXPECT_EQ(r[0].position, pts[0]);
    EXPECT_EQ(r[0].shape, 0);
    // -1 means that no air kind is known.
    EXPECT_EQ(r[0].airKind, -1);
  }
  // Guards the loop itself: without the count, a house whose pipes failed to open would pass with
  // nothing checked.
  EXPECT_EQ(pipes, 26);  // 23 of cold and hot water, 3 of the circulation
}

// The attributes are inserted out of order, and each connection's x tells it apart. Sorting goes
// by number within a letter, so P10 follows P2, and X1 comes after the P group as its entry stands
// later in the pattern. NAME matches no entry and gives no record.
TEST_F(Connections, AttributeOrderAndTexts) {
  AcDbObjectId block = newBlock(L"VALVE");
  AcDbObjectId ref = insert(block, {0, 0, 0}, 0.0,
                            {{L"P2", L"", {2, 0, 0}},
                             {L"P10", L"R 1/2", {10, 0, 0}},
                             {L"X1", L"", {99, 0, 0}},
                             {L"NAME", L"Ventil", {50, 50, 0}},
                             {L"P1", L"DN 15", {1, 0, 0}}});
  Records r;
  vxNetAnschluss* before = new vxNetAnschluss;  // the list is appended to
  r.list.Add(before);
  ASSERT_TRUE(cad->getConnectionRecords(handle(ref), kPattern, 99, r.list));
  // The record put in beforehand plus P1, P2, P10 and X1.
  ASSERT_EQ(r.size(), 5);
  EXPECT_EQ(r.list[0], before);
  const double xs[] = {1, 2, 10, 99};
  // Shifted by one because r[0] is the record that was there before the call.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r[i + 1].position.x, xs[i]) << i;
  // The attribute's value becomes the record's text; P2 has an empty value and so an empty text.
  EXPECT_EQ(r[1].text, L"DN 15");
  EXPECT_EQ(r[3].text, L"R 1/2");
  EXPECT_TRUE(r[2].text.IsEmpty());
}

// Runs curves with and without two distinct free ends through both calls, together with a text and
// a handle without an object.
TEST_F(Connections, CurvesAndTheirEnds) {
  AcDbObjectId line = append(new AcDbLine({0, 0, 0}, {100, 0, 0}));
  AcDbObjectId zero = append(new AcDbLine({5, 5, 5}, {5, 5, 5}));
  // Three vertices put the ends at (0,0) and (50,80), so a swapped order is noticed.
  auto* open = new AcDbPolyline;
  open->addVertexAt(0, {0, 0});
  open->addVertexAt(1, {50, 0});
  open->addVertexAt(2, {50, 80});
  AcDbObjectId openId = append(open);
  auto* closed = new AcDbPolyline;
  closed->addVertexAt(0, {0, 0});
  closed->addVertexAt(1, {50, 0});
  closed->addVertexAt(2, {50, 80});
  // The same three vertices as the open polyline. Only the closing takes away the free ends.
  closed->setClosed(true);
  AcDbObjectId closedId = append(closed);
  AcDbObjectId circle = append(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 5));
  AcDbObjectId text = append(new AcDbText({0, 0, 0}, L"x"));

  // positions and records are the expected return values of the two calls. They are kept apart
  // because a text answers true for positions, with no points, but false for records.
  struct Case {
    const char* what;
    CString handle;
    bool positions;
    std::vector<AcGePoint3d> points;
    bool records;
  } cases[] = {
      {"line: start, end", handle(line), true, {{0, 0, 0}, {100, 0, 0}}, true},
      {"open polyline: end, start", handle(openId), true, {{50, 80, 0}, {0, 0, 0}}, true},
      {"closed polyline", handle(closedId), false, {}, false},
      {"line of zero length", handle(zero), false, {}, false},
      {"circle", handle(circle), false, {}, false},
      {"text: no connection points", handle(text), true, {}, false},
      {"no object", CString(L"ABCDEF"), false, {}, false},
  };
  for (const auto& c : cases) {
    vxBasePoint3dArray pts;
    // A leftover point that must be gone afterwards, even when the call returns false. The
    // positions array is emptied by the call, whereas the record list is appended to.
    pts.Add(vxBasePoint3d(1, 1, 1));
    EXPECT_EQ(cad->getConnectionPositions(c.handle, kPattern, 0, pts), c.positions) << c.what;
    ASSERT_EQ(pts.GetSize(), static_cast<INT_PTR>(c.points.size())) << c.what;
    for (size_t i = 0; i < c.points.size(); ++i) EXPECT_TRUE(samePoint(pts[i], c.points[i])) << c.what;
    Records r;
    EXPECT_EQ(cad->getConnectionRecords(c.handle, kPattern, 0, r.list), c.records) << c.what;
    EXPECT_EQ(r.size(), c.records ? static_cast<INT_PTR>(c.points.size()) : 0) << c.what;
  }
}

// A pipe joined to a flange, the flange to a valve: the pipe's record lies
// midway between its own end and the far side of the flange.
TEST_F(Connections, WalkAcrossFlange) {
  // The 28 given here is the value that comes back as size1 of the record.
  AcDbObjectId pipe = append(vxDbRohr::create({0, 0, 0}, {1000, 0, 0}, 28, 25));
  auto* f = new vxDbFlansch;
  f->appendAnschluss(conn({1000, 0, 0}, {-1, 0, 0}, kVtFlansch));
  f->appendAnschluss(conn({1040, 0, 0}, {1, 0, 0}, kVtFlansch));
  AcDbObjectId flange = append(f);
  auto* v = new vxDbNetComponent;
  v->appendAnschluss(conn({1040, 0, 0}, {-1, 0, 0}));
  v->appendAnschluss(conn({1200, 0, 0}, {1, 0, 0}));
  AcDbObjectId valve = append(v);
  // Connection numbers start at 0, so 1 is the pipe's end at x = 1000. The flange's connection 0
  // faces the pipe and its 1 faces the valve.
  join(pipe, 1, flange, 0);
  join(flange, 1, valve, 0);

  Records r;
  ASSERT_TRUE(cad->getConnectionRecords(handle(pipe), kPattern, 0, r.list));
  ASSERT_EQ(r.size(), 2);
  // The free end has no partner and keeps its own position.
  EXPECT_TRUE(samePoint(r[0].position, {0, 0, 0}));
  // Own end 1000 and far side of the flange 1040 give (1000 + 1040) / 2 = 1020.
  EXPECT_TRUE(samePoint(r[1].position, {1020, 0, 0}));
  EXPECT_EQ(r[1].shape, 0);
  EXPECT_TRUE(r[1].sizeKnown);
  EXPECT_EQ(r[1].size1, 28.0);
  // The direction is that of the pipe's end, pointing away from the pipe.
  EXPECT_EQ(r[1].normal, vxBaseVector3d(1, 0, 0));
  // A flange and a transition give no records of their own.
  Records none;
  // True with an empty list: the object is known but contributes nothing, unlike the curves above
  // that return false.
  EXPECT_TRUE(cad->getConnectionRecords(handle(flange), kPattern, 0, none.list));
  EXPECT_EQ(none.size(), 0);
}

// Two flanges joined to each other in a ring: the walk ends.
TEST_F(Connections, RingOfFlangesEnds) {
  // Pipe end, far side of the first flange and far side of the second lie at x = 100, 110 and 120,
  // so the result tells how far the walk went.
  AcDbObjectId pipe = append(vxDbRohr::create({0, 0, 0}, {100, 0, 0}, 28, 25));
  auto* a = new vxDbFlansch;
  a->appendAnschluss(conn({100, 0, 0}, {-1, 0, 0}));
  a->appendAnschluss(conn({110, 0, 0}, {1, 0, 0}));
  AcDbObjectId fa = append(a);
  auto* b = new vxDbFlansch;
  b->appendAnschluss(conn({110, 0, 0}, {-1, 0, 0}));
  b->appendAnschluss(conn({120, 0, 0}, {1, 0, 0}));
  AcDbObjectId fb = append(b);
  join(pipe, 1, fa, 0);
  join(fa, 1, fb, 0);
  // Closes the ring by linking the second flange's far side to the first flange. A walk that
  // follows flanges without remembering where it has been would go round endlessly.
  vxDbConnectedObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, fb, AcDb::kForWrite), Acad::eOk);
  o->connectTo(1, fa, 0);  // back to the first flange
  o->close();
  Records r;
  ASSERT_TRUE(cad->getConnectionRecords(handle(pipe), kPattern, 0, r.list));
  ASSERT_EQ(r.size(), 2);
  // (100 + 120) / 2 = 110: both flanges were crossed once before the walk stopped.
  EXPECT_TRUE(samePoint(r[1].position, {110, 0, 0}));  // midway to (120,0,0)
}

// Distance tolerances settle a connection on its partner's position.
TEST_F(Connections, DistanceTolerance) {
  // The pipe ends at x = 1000 and its partner sits at 1004, a gap of 4 that a tolerance of 5
  // covers. A side with a tolerance gives way to the other; if both have one, they meet at (1000 +
  // 1004) / 2 = 1002.
  struct Case {
    double own, partner;
    AcGePoint3d expected;
  } cases[] = {
      {0.0, 5.0, {1000, 0, 0}},  // no tolerance: the own position
      {5.0, 0.0, {1004, 0, 0}},  // the partner's position
      {5.0, 5.0, {1002, 0, 0}},  // midway between both
  };
  for (const auto& c : cases) {
    auto* p = vxDbRohr::create({0, 0, 0}, {1000, 0, 0}, 28, 25);
    // Works on a copy of the end connection, which has to be put back for the tolerance to take
    // effect.
    VxAnschluss end = *p->getAnschluss(1);
    end.setConnectionDistanceTolerance(c.own);
    p->setAnschluss(1, end);
    AcDbObjectId pipe = append(p);
    auto* v = new vxDbNetComponent;
    VxAnschluss in = conn({1004, 0, 0}, {-1, 0, 0});
    in.setConnectionDistanceTolerance(c.partner);
    v->appendAnschluss(in);
    AcDbObjectId valve = append(v);
    // Pipes and valves of earlier cases remain at the same place. They do not disturb, because the
    // answer follows the joints of the pipe asked for and not what lies nearby.
    join(pipe, 1, valve, 0);
    Records r;
    ASSERT_TRUE(cad->getConnectionRecords(handle(pipe), kPattern, 0, r.list));
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(samePoint(r[1].position, c.expected)) << c.own << " " << c.partner;
  }
}

TEST_F(Connections, TeesAndBends) {
  // Builds a tee with n connections 10 apart and the given fitting flag, and returns its id.
  auto tee = [&](bool fitting, int n) {
    auto* t = new vxDbTStueck;
    t->setFitting(fitting);
    for (int i = 0; i < n; ++i) t->appendAnschluss(conn({i * 10.0, 0, 0}, {1, 0, 0}));
    return append(t);
  };
  auto* b = new vxDbBogen;
  b->appendAnschluss(conn({0, 0, 0}, {-1, 0, 0}));
  b->appendAnschluss(conn({30, 30, 0}, {0, 1, 0}));
  // records is the expected count. A tee gives records only if it is a fitting with exactly three
  // connections among the cases tried; a bend gives one for each of its two.
  struct Case {
    const char* what;
    AcDbObjectId id;
    INT_PTR records;
  } cases[] = {
      {"tee, fitting, 3 connections", tee(true, 3), 3},
      {"tee not reported as a fitting", tee(false, 3), 0},
      {"tee with 4 connections", tee(true, 4), 0},
      {"bend", append(b), 2},
  };
  for (const auto& c : cases) {
    Records r;
    // Expected for the tees without records too, so the return value alone does not tell whether
    // there are any.
    EXPECT_TRUE(cad->getConnectionRecords(handle(c.id), kPattern, 0, r.list)) << c.what;
    EXPECT_EQ(r.size(), c.records) << c.what;
  }
}

// Sizes and shapes of records by the connection's joint kind.
TEST_F(Connections, ShapeAndSizeByJointKind) {
  // Expected shape is 0 for pipes and round ducts, 1 for rectangular and 2 for oval ones. Pipe
  // sizes are known but not fixed, a round duct fixes its one size, and the other ducts fix both.
  // A thread gives no size at all.
  struct Case {
    eVerbindungsTyp type;
    int shape;
    bool sizeKnown;
    double size1, size2;
    bool fixed1, fixed2;
  } cases[] = {
      {kVtRohr, 0, true, 54.0, 0.0, false, false},        {kVtPress, 0, true, 54.0, 0.0, false, false},
      {kVtKanalRund, 0, true, 54.0, 0.0, true, false},    {kVtKanalRundFlansch, 0, true, 54.0, 0.0, true, false},
      {kVtKanalEckig, 1, true, 400.0, 200.0, true, true}, {kVtKanalEckigMuffe, 1, true, 400.0, 200.0, true, true},
      {kVtKanalOval, 2, true, 400.0, 200.0, true, true},  {kVtKanalOvalFlansch, 2, true, 400.0, 200.0, true, true},
      {kVtGewinde, 0, false, 0.0, 0.0, false, false},
  };
  for (const auto& c : cases) {
    auto* b = new vxDbBogen;
    // Each connection carries a diameter of 54 as well as 400 by 200, so a size taken from the
    // wrong source for its joint kind shows up.
    VxAnschluss a = conn({0, 0, 0}, {1, 0, 0}, c.type, 54.0);
    a.setBreite(400);
    a.setHoehe(200);
    b->appendAnschluss(a);
    AcDbObjectId id = append(b);
    Records r;
    ASSERT_TRUE(cad->getConnectionRecords(handle(id), kPattern, 0, r.list));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].shape, c.shape) << c.type;
    EXPECT_EQ(r[0].sizeKnown, c.sizeKnown) << c.type;
    EXPECT_EQ(r[0].size1, c.size1) << c.type;
    EXPECT_EQ(r[0].size2, c.size2) << c.type;
    EXPECT_EQ(r[0].size1Fixed, c.fixed1) << c.type;
    EXPECT_EQ(r[0].size2Fixed, c.fixed2) << c.type;
    EXPECT_EQ(r[0].enabled, true);
    EXPECT_EQ(r[0].kindNumber, -1);
  }
}

TEST_F(Connections, DuctPiecesAndVariants) {
  // A duct fitting with three connections: records 0, 2, 1.
  auto* tee = new vxDbDuct;
  tee->setArt(vxDbDuct::kAbzweig);
  // x = 0, 100, 200 for connections 0, 1, 2, so the x of a record names the connection it came
  // from.
  for (int i = 0; i < 3; ++i) tee->appendAnschluss(conn({i * 100.0, 0, 0}, {1, 0, 0}, kVtKanalRund, 200));
  AcDbObjectId t = append(tee);
  // Builds a variant with four round duct connections, again 100 apart, that differs only in its
  // variant number.
  auto cross = [&](int variantNr) {
    auto* v = new vxDbVariant;
    v->setVariantenNr(variantNr);
    for (int i = 0; i < 4; ++i) v->appendAnschluss(conn({i * 100.0, 0, 0}, {1, 0, 0}, kVtKanalRund, 200));
    return append(v);
  };
  struct Case {
    const char* what;
    AcDbObjectId id;
    // Expected x by record. The usual order swaps connections 1 and 2, giving 0, 200, 100 and then
    // 300; variant 1704 keeps the order in which they were added.
    std::vector<double> xs;
  } cases[] = {
      {"duct fitting, 3 connections", t, {0, 200, 100}},
      {"variant 1704, 4 connections", cross(1704), {0, 100, 200, 300}},
      {"variant, 4 connections", cross(1), {0, 200, 100, 300}},
  };
  for (const auto& c : cases) {
    Records r;
    ASSERT_TRUE(cad->getConnectionRecords(handle(c.id), kPattern, 0, r.list)) << c.what;
    ASSERT_EQ(r.size(), static_cast<INT_PTR>(c.xs.size())) << c.what;
    for (size_t i = 0; i < c.xs.size(); ++i) EXPECT_EQ(r[i].position.x, c.xs[i]) << c.what;
  }

  // A straight variant: direction flag turns the kind numbers; closed ends
  // are disabled; air kinds by calculation type; pipe joints and ignored
  // connections give no record.
  auto* v = new vxDbVariant;
  v->setFitting(false);
  v->setRichtung(1);
  // The last entry repeats the first in lower case to show that it is not recognised.
  const wchar_t* calc[] = {L"ZUL", L"ABL", L"FOL", L"AUL", L"zul"};
  for (int i = 0; i < 5; ++i) {
    // The size passed is 0; the 300 expected below can only come from the width.
    VxAnschluss a = conn({i * 10.0, 0, 0}, {1, 0, 0}, kVtKanalEckig, 0);
    a.setBreite(300);
    a.setHoehe(150);
    a.setBerechnungsTyp(calc[i]);
    if (i == 1) a.setStatus(VxAnschluss::kStatusVerschlossen);
    v->appendAnschluss(a);
  }
  v->appendAnschluss(conn({50, 0, 0}, {1, 0, 0}, kVtRohr, 20));  // not a duct joint
  VxAnschluss ignored = conn({60, 0, 0}, {1, 0, 0}, kVtKanalRund, 100);
  // A duct joint in every other respect, so the number -3 alone keeps it out of the records.
  ignored.setConAnsNr(-3);
  v->appendAnschluss(ignored);
  VxAnschluss noNumber = conn({70, 0, 0}, {1, 0, 0}, kVtKanalRund, 100);
  noNumber.setSwpNr(-1);
  v->appendAnschluss(noNumber);
  AcDbObjectId straight = append(v);
  Records r;
  ASSERT_TRUE(cad->getConnectionRecords(handle(straight), kPattern, 0, r.list));
  // Eight connections were added, and the pipe joint and the two with negative numbers drop out.
  ASSERT_EQ(r.size(), 5);
  // With the direction flag set, the first connection gets 1 and the second 0. Those after the
  // second have no kind number, shown as -1.
  const int kinds[] = {1, 0, -1, -1, -1};
  // ZUL and AUL share 1, ABL gives 2 and FOL 0; zul falls through to -1.
  const int air[] = {1, 2, 0, 1, -1};  // calculation types compared with regard to case
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(r[i].kindNumber, kinds[i]) << i;
    EXPECT_EQ(r[i].airKind, air[i]) << i;
    EXPECT_EQ(r[i].enabled, i != 1) << i;
    EXPECT_EQ(r[i].shape, 1);
    EXPECT_EQ(r[i].size1, 300.0);
  }
}

TEST_F(Connections, PipeAreaAndComponents) {
  auto* area = new vxDbPipeArea;
  VxAnschluss a = conn({0, 0, 0}, {1, 0, 0});
  area->appendAnschluss(a);
  a.setDn(0);
  area->appendAnschluss(a);  // no nominal size
  // The nominal size is set again so that only the number -2 can be the reason for leaving this
  // connection out.
  a.setDn(16);
  a.setSwpNr(-2);
  area->appendAnschluss(a);  // ignored number
  AcDbObjectId areaId = append(area);
  Records ra;
  ASSERT_TRUE(cad->getConnectionRecords(handle(areaId), kPattern, 0, ra.list));
  // Of the three connections only the first has both a nominal size and a usable number.
  EXPECT_EQ(ra.size(), 1);

  // An apartment station with four connections (and three that are skipped).
  auto make = [&]() {
    auto* c = new vxDbNetComponent;
    struct Def {
      const wchar_t* use;
      const wchar_t* calc;
      bool inUse;
    } defs[] = {{L"Eingang", L"VL", true}, {L"Ausgang", L"rl", true}, {L"", L"KW", false}, {L"Warm", L"WW", true}};
    for (const auto& d : defs) {
      VxAnschluss x = conn({0, 0, 0}, {1, 0, 0});
      x.setVerwendung(d.use);
      x.setBerechnungsTyp(d.calc);
      x.setBelegt(d.inUse);
      c->appendAnschluss(x);
    }
    // This and the next two are the ones to be skipped: one for its use SWP, one for its
    // electrical joint and one for its nominal size of 0.
    VxAnschluss swp = conn({0, 0, 0}, {1, 0, 0});
    swp.setVerwendung(L"SWP");
    c->appendAnschluss(swp);
    VxAnschluss power = conn({0, 0, 0}, {1, 0, 0}, kVtElektro);
    c->appendAnschluss(power);
    VxAnschluss nodn = conn({0, 0, 0}, {1, 0, 0});
    nodn.setDn(0);
    c->appendAnschluss(nodn);
    return append(c);
  };
  AcDbObjectId station = make();
  AcDbObjectId plain = make();
  // Turns the component into a station for the wrapper. Only then do its records carry texts and
  // medium codes, and unused connections are left out.
  ASSERT_TRUE(cad->storeObjectStringVariable(CADWrapper::MODULE_NONE, L"WOST_DATEN", L"1", 4, handle(station)));

  Records rs;
  ASSERT_TRUE(cad->getConnectionRecords(handle(station), kPattern, 0, rs.list));
  ASSERT_EQ(rs.size(), 3);  // the unused cold-water connection is dropped
  const wchar_t* texts[] = {L"Eingang", L"Ausgang", L"Warm"};
  // VL gives 0, rl 1 and WW 3. The lower-case rl is recognised, unlike the air kinds of the ducts,
  // where case counts.
  const int media[] = {0, 1, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rs[i].text, texts[i]);
    EXPECT_EQ(rs[i].mediumCode, media[i]);
  }
  Records rp;
  ASSERT_TRUE(cad->getConnectionRecords(handle(plain), kPattern, 0, rp.list));
  // Without the variable the unused connection stays in, and use and medium are not reported.
  ASSERT_EQ(rp.size(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(rp[i].text.IsEmpty());
    EXPECT_EQ(rp[i].mediumCode, -1);
  }
  // Positions of a 3D object come from its records.
  vxBasePoint3dArray pts;
  EXPECT_TRUE(cad->getConnectionPositions(handle(plain), kPattern, 0, pts));
  EXPECT_EQ(pts.GetSize(), 4);
}

// A 3D network written to a drawing file and read back answers the same:
// records, positions across the flange, duct data.
TEST_F(Connections, SameAnswersAfterDxfRoundTrip) {
  AcDbObjectId pipe = append(vxDbRohr::create({0, 0, 300}, {1000, 0, 300}, 28, 25));
  auto* f = new vxDbFlansch;
  f->appendAnschluss(conn({1000, 0, 300}, {-1, 0, 0}, kVtFlansch));
  f->appendAnschluss(conn({1040, 0, 300}, {1, 0, 0}, kVtFlansch));
  AcDbObjectId flange = append(f);
  auto* v = new vxDbNetComponent;
  VxAnschluss in = conn({1040, 0, 300}, {-1, 0, 0});
  in.setVerwendung(L"Eingang");
  in.setBerechnungsTyp(L"VL");
  v->appendAnschluss(in);
  v->appendAnschluss(conn({1200, 0, 300}, {1, 0, 0}));
  AcDbObjectId valve = append(v);
  join(pipe, 1, flange, 0);
  join(flange, 1, valve, 0);
  auto* d = vxDbDuct::createGerade({0, 0, 2800}, {0, 3000, 2800}, vxDbDuct::kRechteck, 400, 200);
  // Connection 1 is the far end of the duct. It gets the calculation type whose air kind 1 is
  // searched for in the answers below.
  VxAnschluss end = *d->getAnschluss(1);
  end.setBerechnungsTyp(L"ZUL");
  d->setAnschluss(1, end);
  AcDbObjectId duct = append(d);
  auto* t = new vxDbDuct;
  t->setArt(vxDbDuct::kUebergang);
  t->setQuerschnitt(vxDbDuct::kRechteck);
  // Value 1 is 500, value 8 is 50 and the other eight are 25. The answer expected below is 500, 75
  // and 25, and as 75 is none of the values set, it has to be computed.
  for (int i = 1; i <= 10; ++i) t->setD(i, i == 1 ? 500 : i == 8 ? 50 : 25);
  VxAnschluss a = conn({0, 3000, 2800}, {0, -1, 0}, kVtKanalEckig, 0),
              b = conn({0, 3500, 2800}, {0, 1, 0}, kVtKanalEckig, 0);
  a.setBreite(400);
  a.setHoehe(200);
  b.setBreite(300);
  b.setHoehe(200);
  t->appendAnschluss(a);
  t->appendAnschluss(b);
  AcDbObjectId trans = append(t);
  join(duct, 1, trans, 0);

  // Puts the answers for all five objects into one text, so that a single comparison covers every
  // field. A field added to the record has to be added here to be covered.
  auto answers = [&]() {
    std::wostringstream out;
    for (AcDbObjectId id : {pipe, flange, valve, duct, trans}) {
      Records r;
      out << cad->getConnectionRecords(handle(id), kPattern, 0, r.list) << ":";
      for (INT_PTR i = 0; i < r.size(); ++i) {
        const vxNetAnschluss& x = r[i];
        out << x.position.x << "," << x.position.y << "," << x.position.z << " n" << x.normal.x << x.normal.y
            << x.normal.z << " s" << x.shape << x.sizeKnown << x.size1 << "/" << x.size2 << " e" << x.enabled << " k"
            << x.kindNumber << " a" << x.airKind << " m" << x.mediumCode << " t" << x.text.GetString() << "; ";
      }
      vxBasePoint3dArray pts;
      out << " points " << cad->getObjectPoints(handle(id), pts) << "\n";
    }
    double len = 0, o1 = 0, o2 = 0, angle = 0;
    out << cad->getDuctTransitionData(handle(trans), len, o1, o2, angle) << " " << len << " " << o1 << " " << o2 << " "
        << angle;
    return out.str();
  };
  std::wstring before = answers();
  // These three searches make sure the text holds real results; two equally empty answers would
  // also compare equal.
  EXPECT_NE(before.find(L"1020,0,300"), std::wstring::npos) << nettest::narrow(before);  // midway across the flange
  EXPECT_NE(before.find(L"a1"), std::wstring::npos);  // the supply-air end of the duct
  EXPECT_NE(before.find(L" 500 75 25 "), std::wstring::npos) << nettest::narrow(before);

  // The process id keeps test programs running at the same time from sharing a file.
  std::string path = ::testing::TempDir() + "vx_connections_roundtrip_" + std::to_string(::getpid()) + ".dxf";
  ASSERT_EQ(db->dxfOut(std::wstring(path.begin(), path.end()).c_str()), Acad::eOk);
  // false leaves out the default contents, as the DXF file brings its own tables. The assignment
  // destroys the database the objects were built in.
  db = std::make_unique<AcDbDatabase>(false);
  AcDbDxfReadReport report;
  ASSERT_EQ(db->dxfIn(std::wstring(path.begin(), path.end()).c_str(), &report), Acad::eOk);
  EXPECT_TRUE(report.warnings.empty());
  // The wrapper works on the working database, so the new one has to be set before answers() runs
  // again.
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  EXPECT_EQ(answers(), before);
  std::remove(path.c_str());
}
