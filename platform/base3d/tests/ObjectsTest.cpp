// The 3D objects: their connections, values and classification, the contour
// area, the report dictionary, and their DXF form.
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>

#include "arx/arx.h"
#include "base3d/objects/base3dObjects.h"

namespace {

// Converts each wide character to one char, so only ASCII text comes through unchanged. That is
// enough here because the result goes only into failure messages.
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// Adds an entity to a space, model space when the id is null, and answers its id. Both the entity
// and the space record are closed on return, so a caller keeps the id and has to open the object
// again before touching it.
AcDbObjectId append(AcDbDatabase& db, AcDbEntity* e, AcDbObjectId space = AcDbObjectId()) {
  if (space.isNull()) space = db.modelSpaceId();
  AcDbBlockTableRecord* rec = nullptr;
  EXPECT_EQ(acdbOpenObject(rec, space, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(rec->appendAcDbEntity(id, e), Acad::eOk);
  e->close();
  rec->close();
  return id;
}

// The normal points away from the part: connection 0 of the bend sits at x = 1000 and looks along
// -x, back at the pipe. The connection is returned by value, so a caller can set more on it before
// appendAnschluss.
VxAnschluss conn(AcGePoint3d p, AcGeVector3d n, eVerbindungsTyp t, double d) {
  VxAnschluss a(p, n);
  a.setVerbindungsTyp(t);
  a.setDurchmesser(d);
  return a;
}

// A drawing with one object of every class, joined where a network would be.
struct Drawing {
  // The database belongs to the fixture, so each test gets a drawing of its own and may change it
  // freely. The ids below are valid only in this database; a drawing read back from DXF needs ids
  // of its own.
  AcDbDatabase db;
  AcDbObjectId pipe, bend, tee, flange, comp, area, label, body;

  // The order of the steps matters: the block has to exist before the component takes its id, the
  // label before the contour area refers to it, and pipe and bend before they are joined.
  // Everything is closed again at the end, because the tests open objects for write and count the
  // open ones.
  Drawing() {
    AcDbBlockTable* bt = nullptr;
    db.getBlockTable(bt, AcDb::kForWrite);
    auto* def = new AcDbBlockTableRecord;
    def->setName(L"KOERPER_VENTIL");
    // The id comes back through body, which the component later stores as its detail block.
    bt->add(body, def);
    def->close();
    bt->close();

    // Runs along x at height 300; its end at x = 1000 is exactly where the first connection of the
    // bend lies.
    pipe = append(db, vxDbRohr::create({0, 0, 300}, {1000, 0, 300}, 22.0, 20.0));

    auto* b = new vxDbBogen;
    // The bend turns from the x direction into y with legs of 30: in at (1000, 0, 300), out at
    // (1030, 30, 300). TransformMovesConnectionsAndAxes calculates with these numbers.
    b->appendAnschluss(conn({1000, 0, 300}, {-1, 0, 0}, kVtPress, 22.0));
    b->appendAnschluss(conn({1030, 30, 300}, {0, 1, 0}, kVtPress, 22.0));
    // The degree sign takes a character beyond ASCII through the DXF round trip.
    b->setBezeichnung(L"Bogen 90° DN 20");
    bend = append(db, b);

    auto* t = new vxDbTStueck;
    t->appendAnschluss(conn({0, 500, 0}, {-1, 0, 0}, kVtRohr, 28.0));
    t->appendAnschluss(conn({60, 500, 0}, {1, 0, 0}, kVtRohr, 28.0));
    t->appendAnschluss(conn({30, 530, 0}, {0, 1, 0}, kVtRohr, 22.0));
    // Marked as additional, this fourth connection is what separates the two counting options: 4
    // connections with option 0, 3 with option 1.
    VxAnschluss extra = conn({30, 470, 0}, {0, -1, 0}, kVtGewinde, 15.0);
    extra.setZusatz(true);
    t->appendAnschluss(extra);
    tee = append(db, t);

    auto* f = new vxDbFlansch;
    f->appendAnschluss(conn({2000, 0, 0}, {-1, 0, 0}, kVtFlansch, 60.3));
    f->appendAnschluss(conn({2020, 0, 0}, {1, 0, 0}, kVtFlansch, 60.3));
    flange = append(db, f);

    auto* c = new vxDbNetComponent;
    // DxfRoundTrip checks these settings again one by one after reading, so a value changed here
    // has to be changed there too.
    VxAnschluss in = conn({3000, 0, 0}, {-1, 0, 0}, kVtGewinde, 33.7);
    in.setDn(25);
    in.setVerwendung(L"Eingang");
    in.setBerechnungsTyp(L"VL");
    in.setConnectionDistanceTolerance(5.0);
    in.setSwpNr(-1);
    in.setStatus(VxAnschluss::kStatusVerschlossen);
    // Not being in use is what makes askFirst(2, 0) answer 0 in ValueQueryAndBeginChange.
    in.setBelegt(false);
    c->appendAnschluss(in);
    c->setBezeichnung(L"Verteiler DN 25 PN 10, 6 Kreise");
    c->setGroessenKeyword(L"Kreise");
    // One value of each kind, a text, a double and an integer, so that the queries can be tried
    // with matching and with differing types.
    c->setWert(1, L"Heizkreisverteiler");
    c->setWert(200, 12.5);
    c->setWert(401, 6);
    c->setKoerperDetailBtrId(body);
    AcGeMatrix3d ecs;
    // The object's x axis lies along world y and its y axis along world -x, a quarter turn about
    // z. After the round trip the origin is expected as getBezugspunkt and the x axis as
    // getHauptrichtung.
    ecs.setCoordSystem({3000, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    c->setEcs(ecs);
    c->setColorIndex(3);
    comp = append(db, c);

    // A plain point rather than one of the 3D object classes. It serves as the contour's label and
    // also as the entity that the classification has to refuse.
    label = append(db, new AcDbPoint({2500, 2000, 0}));
    auto* a = new vxDbContourArea;
    // Five points are given, the last repeating the first; numKonturPoints has to answer 4. The
    // height of 3000 shows whether later checks depend on z.
    a->setKontur({{0, 0, 3000}, {5000, 0, 3000}, {5000, 4000, 3000}, {0, 4000, 3000}, {0, 0, 3000}});
    a->setRaumstempelId(label);
    area = append(db, a);

    // The pipe's end meets the bend.
    vxDbConnectedObject* p = nullptr;
    acdbOpenObject(p, pipe, AcDb::kForWrite);
    // The arguments are the own connection number, the other object and its connection number.
    // Each side of the joint is set by its own call, with only one of the two objects open at a
    // time.
    p->connectTo(1, bend, 0);
    p->close();
    acdbOpenObject(p, bend, AcDb::kForWrite);
    p->connectTo(0, pipe, 1);
    p->close();

    VxReportDict* rd = VxReportDict::getInstance(&db, AcDb::kForWrite);
    // Two reports under one key, covering both forms: the first has two objects and no position,
    // the second a position and a null object id.
    rd->addReport({L"Rodevuze Trinkwasser", 3}, L"Offenes Ende", L"Das Bauteil ist nicht korrekt angeschlossen.", 0,
                  AcDbObjectIdArray{pipe, bend}, VxReportDict::noPosition());
    rd->addReport({L"Rodevuze Trinkwasser", 3}, L"Hinweis", L"Text", 1, AcGePoint3d(1, 2, 3), AcDbObjectId());
    rd->close();
  }
};

}  // namespace

TEST(Base3dObjects, ConnectionCountsAndAccess) {
  Drawing d;
  vxDbConnectedObject* t = nullptr;
  ASSERT_EQ(acdbOpenObject(t, d.tee, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(t->getAnschlussCount(0), 4);
  EXPECT_EQ(t->getAnschlussCount(1), 3);  // the tapping is additional
  EXPECT_TRUE(t->isFitting());
  EXPECT_EQ(t->getAnschluss(2)->getDurchmesser(), 22.0);
  // Connection numbers run from 0 to 3 here, so 4 is the first one past the end and gives null
  // instead of an object.
  EXPECT_EQ(t->getAnschluss(4), nullptr);
  EXPECT_EQ(t->anschlussForWrite(0), nullptr);  // opened for read
  // Axes of a connection: unit vectors, right-handed with the normal.
  const VxAnschluss* a = t->getAnschluss(2);
  EXPECT_TRUE(a->getXVec().crossProduct(a->getYVec()).isEqualTo(a->getNormal()));
  EXPECT_NEAR(a->getXVec().dotProduct(a->getNormal()), 0.0, 1e-12);
  t->close();
  // Counts for the whole drawing, so an object that the fixture's constructor left open would show
  // here as well.
  EXPECT_EQ(d.db.numOpenObjects(), 0);
}

TEST(Base3dObjects, ValueQueryAndBeginChange) {
  Drawing d;
  vxDbConnectedObject* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, d.comp, AcDb::kForRead), Acad::eOk);
  CString s;
  // The start value -1 shows whether a query wrote to its output.
  double x = -1;
  int i = -1;
  EXPECT_EQ(c->getWert(1, s), 1);
  EXPECT_EQ(s, L"Heizkreisverteiler");
  EXPECT_EQ(c->getWert(200, x), 1);
  EXPECT_EQ(x, 12.5);
  EXPECT_EQ(c->getWert(401, x), 1);  // an integer asked as a double
  EXPECT_EQ(x, 6.0);
  // A query that finds no fitting value answers 0 and leaves the variable alone, hence i is still
  // -1 afterwards.
  EXPECT_EQ(c->getWert(1, i), 0);  // a text is no number
  EXPECT_EQ(i, -1);
  // Key 205 was never set, in contrast to 200, which holds the double.
  EXPECT_EQ(c->getWert(205, x), 0);
  EXPECT_EQ(c->kenntWert(401), 1);
  EXPECT_EQ(c->askSecond(1, 401), 1);
  EXPECT_EQ(c->askFirst(2, 0), 0);  // connection 0 is not in use

  // A second reader makes the change impossible; alone it is allowed.
  vxDbConnectedObject* other = nullptr;
  ASSERT_EQ(acdbOpenObject(other, d.comp, AcDb::kForRead), Acad::eOk);
  // The refused change leaves c open for read, which is why the same pointer can try again once
  // the other reader has closed.
  EXPECT_NE(c->beginChange(), Acad::eOk);
  other->close();
  ASSERT_EQ(c->beginChange(), Acad::eOk);
  // The connection can be had for writing only between a successful beginChange and endChange in
  // this test; on the tee, merely opened for read, the same call gives null.
  ASSERT_NE(c->anschlussForWrite(0), nullptr);
  c->anschlussForWrite(0)->setVerwendung(L"Ausgang");
  EXPECT_EQ(c->endChange(), Acad::eOk);
  // The object was never closed in between, so the new text is visible through the pointer that
  // was first opened for read.
  EXPECT_EQ(c->getAnschluss(0)->getVerwendung(), L"Ausgang");
  c->close();
}

TEST(Base3dObjects, Classification) {
  Drawing d;
  struct Case {
    // A pointer to member, since the ids exist only once a Drawing has been built; d.*c.id picks
    // the id out of this test's drawing.
    AcDbObjectId Drawing::*id;
    const wchar_t* dxf;
    const wchar_t* group;
    const wchar_t* kind;
  };
  const Case cases[] = {
      {&Drawing::pipe, L"vxDbRohr", L"Rohr", L"Rohr"},
      {&Drawing::bend, L"vxDbBogen", L"Formteil", L"Bogen"},
      {&Drawing::tee, L"vxDbTStueck", L"Formteil", L"T-Stueck"},
      {&Drawing::flange, L"VXDBFlansch", L"Formteil", L"Flansch"},
      {&Drawing::comp, L"VXDBNETCOMPONENT", L"Bauteil", L"Komponente"},
      {&Drawing::area, L"vxDbContourArea", L"Kontur", L"Konturflaeche"},
  };
  for (const auto& c : cases) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, d.*c.id, AcDb::kForRead), Acad::eOk);
    CStringArray t;
    ASSERT_TRUE(vxBauteilKlassifizierung::getTypeInfoFromEnt(e, t));
    // Of the seven texts three are checked: index 1 is the group, 2 the kind and 4 the DXF class
    // name.
    ASSERT_EQ(t.GetSize(), 7);
    EXPECT_EQ(t[4], c.dxf);
    EXPECT_EQ(t[1], c.group) << narrow(c.dxf);
    EXPECT_EQ(t[2], c.kind) << narrow(c.dxf);
    // The comparison is exact, and the spelling differs between classes: "vxDbRohr" but
    // "VXDBFlansch". These names also go into the DXF file.
    EXPECT_EQ(std::wstring(e->isA()->dxfName()), c.dxf);
    e->close();
  }
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, d.label, AcDb::kForRead), Acad::eOk);
  CStringArray t;
  // For an entity outside the classes the answer is false and the array stays empty, so no partial
  // entry is left behind.
  EXPECT_FALSE(vxBauteilKlassifizierung::getTypeInfoFromEnt(e, t));
  EXPECT_EQ(t.GetSize(), 0);
  EXPECT_FALSE(vxBauteilKlassifizierung::isNetworkObject(e));
  e->close();
}

TEST(Base3dObjects, ContourArea) {
  Drawing d;
  vxDbContourArea* a = nullptr;
  ASSERT_EQ(acdbOpenObject(a, d.area, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(a->numKonturPoints(), 4);  // the repeated closing point is dropped
  EXPECT_DOUBLE_EQ(a->getArea(), 5000.0 * 4000.0);
  struct Case {
    AcGePoint3d p;
    bool inside;
  } cases[] = {{{2500, 2000, 0}, true}, {{5001, 2000, 0}, false}, {{5000, 2000, 0}, true}, {{-1, -1, 0}, false}};
  // The points lie at z = 0 and the contour at z = 3000, so the test works in plan and ignores the
  // height. A point exactly on the edge, x = 5000, counts as inside by default.
  for (const auto& c : cases) EXPECT_EQ(a->isPointInside(c.p), c.inside) << c.p.x;
  // With false as second argument the same edge point counts as outside.
  EXPECT_FALSE(a->isPointInside({5000, 2000, 0}, false));
  AcDbExtents ext;
  ASSERT_EQ(a->getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(ext.minPoint().isEqualTo({0, 0, 3000}));
  EXPECT_TRUE(ext.maxPoint().isEqualTo({5000, 4000, 3000}));
  EXPECT_EQ(a->getRaumstempelId(), d.label);
  a->close();
}

TEST(Base3dObjects, ReportDictionary) {
  Drawing d;
  AcDbDatabase empty;
  // Opening for read does not create the dictionary: a database without reports answers null. The
  // fixture's new database got its dictionary by opening for write.
  EXPECT_EQ(VxReportDict::getInstance(&empty, AcDb::kForRead), nullptr);
  EXPECT_EQ(VxReportDict::getInstance(nullptr, AcDb::kForWrite), nullptr);

  VxReportDict* rd = VxReportDict::getInstance(&d.db, AcDb::kForWrite);
  ASSERT_NE(rd, nullptr);
  VxReportKey key{L"Rodevuze Trinkwasser", 3};
  auto reports = rd->getReports(key);
  // Reports come back in the order they were filed, so index 0 is the one with objects and index 1
  // the one with a position.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].ids, (AcDbObjectIdArray{d.pipe, d.bend}));
  EXPECT_FALSE(reports[0].hasPosition());
  EXPECT_TRUE(reports[1].ids.empty());  // a null id is no object
  EXPECT_TRUE(reports[1].position.isEqualTo({1, 2, 3}));
  // Shares the number 3 with the first key but has another title, and is therefore a key of its
  // own.
  rd->addReport({L"Rodevuze Heizung", 3}, L"t", L"x", 0, AcGePoint3d(), AcDbObjectId());
  // Option 0 empties the key, option 1 removes it.
  rd->eraseReports(key, 0);
  // The emptied key is still listed beside the heating one, so two keys remain although the first
  // has no reports left.
  EXPECT_EQ(rd->getKeys().size(), 2u);
  EXPECT_EQ(rd->numReports(key), 0);
  rd->eraseReports(key, 1);
  ASSERT_EQ(rd->getKeys().size(), 1u);
  EXPECT_EQ(rd->getKeys()[0].title, L"Rodevuze Heizung");
  rd->close();
  EXPECT_EQ(d.db.numOpenObjects(), 0);
}

// A report filed with runs of objects, which reports share, reads and is written as one array:
// the runs in their order, empty ones left out.
TEST(Base3dObjects, ReportDictionaryRunsReadAsOneArray) {
  Drawing d;
  VxReportDict* rd = VxReportDict::getInstance(&d.db, AcDb::kForWrite);
  ASSERT_NE(rd, nullptr);
  // The pointer is to a constant array, so the one run can be handed over twice below without
  // being copied.
  const auto run = std::make_shared<const AcDbObjectIdArray>(AcDbObjectIdArray{d.pipe, d.bend});
  VxReportIds ids;
  ids.addRun(run);
  ids.addRun(nullptr);
  ids.addRun(std::make_shared<const AcDbObjectIdArray>());
  ids.addRun(std::make_shared<const AcDbObjectIdArray>(AcDbObjectIdArray{d.tee}));
  ids.addRun(run);
  // 2 + 0 + 0 + 1 + 2: the null run and the empty run add nothing, and the repeated run counts
  // both times.
  EXPECT_EQ(ids.size(), 5u);
  const CSharedString text(L"Fließweg 3\n");
  rd->addReport({L"Runs", 1}, CSharedString(L"t"), text, 1, ids, VxReportDict::noPosition());
  const std::vector<VxReport> kept = rd->getReports({L"Runs", 1});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].ids, (AcDbObjectIdArray{d.pipe, d.bend, d.tee, d.pipe, d.bend}));
  EXPECT_EQ(kept[0].text, L"Fließweg 3\n");
  rd->close();

  // With false the database is built without its default contents, so what it holds comes from the
  // DXF text.
  AcDbDatabase back(false);
  AcDbDxfReadReport report;
  ASSERT_EQ(back.dxfInFromString(d.db.dxfOutToString(), &report), Acad::eOk) << narrow(report.error);
  // An object keeps its handle in the file, but an id belongs to one database. The id in the new
  // drawing is therefore formed from the new database and the old handle.
  auto id = [&](AcDbObjectId orig) { return AcDbObjectId(&back, orig.handle()); };
  rd = VxReportDict::getInstance(&back, AcDb::kForRead);
  ASSERT_NE(rd, nullptr);
  const std::vector<VxReport> read = rd->getReports({L"Runs", 1});
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].ids, (AcDbObjectIdArray{id(d.pipe), id(d.bend), id(d.tee), id(d.pipe), id(d.bend)}));
  EXPECT_EQ(read[0].kind, 1);
  rd->close();
}

// The reports' titles and texts as the file holds them, each by hand: printable ASCII as it is, a
// caret before a capital letter escaped ("^ "), one before a small letter not, a control character as a caret and its letter
// ("^J" for the line feed), a letter beyond ASCII in the drawing's code page (Windows-1252: "ß" is
// byte DF), text after a null character left out; and read back as they were (but that).
TEST(Base3dObjects, ReportTextsAsTheFileHoldsThem) {
  Drawing d;
  VxReportDict* rd = VxReportDict::getInstance(&d.db, AcDb::kForWrite);
  ASSERT_NE(rd, nullptr);
  // Each case pairs a text as filed with the line expected in the file. The last one is built with
  // an explicit length of 8 (3 + 1 + 4), because a string made from the bare literal would end at
  // the null character.
  const struct {
    std::wstring text;
    std::string line;
  } cases[] = {
      {L"DN 20 zu klein (v = 2.10 m/s)", "DN 20 zu klein (v = 2.10 m/s)"},
      {L"", ""},
      {L"a^B a^b", "a^ B a^b"},
      {L"Zeile 1\nZeile 2", "Zeile 1^JZeile 2"},
      {L"Fließweg 3", "Flie\xDFweg 3"},
      {std::wstring(L"vor\0nach", 8), "vor"},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    rd->addReport({L"Texts", 1}, CSharedString(CString(L"Titel " + std::to_wstring(i))),
                  CSharedString(CString(cases[i].text)), 1, AcGePoint3d(), AcDbObjectId());
  rd->close();
  const std::string text = d.db.dxfOutToString();
  // Starts the search at the group holding this key's title, so that the reports of the fixture's
  // other key cannot match.
  size_t at = text.find("\n  1\nTexts\n");
  ASSERT_NE(at, std::string::npos);
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Title, text and the following group 93 are searched as one piece, so the text line has to
    // match completely; anything added at its end would break the match.
    const std::string group = "\n  2\nTitel " + std::to_string(i) + "\n  3\n" + cases[i].line + "\n 93\n";
    // Each search goes on from the previous hit, which also checks the order. After a miss the
    // position is npos and the later cases fail too, so the first index reported is the one to
    // look at.
    at = text.find(group, at);
    EXPECT_NE(at, std::string::npos) << i;
  }
  AcDbDatabase back(false);
  AcDbDxfReadReport report;
  ASSERT_EQ(back.dxfInFromString(text, &report), Acad::eOk) << narrow(report.error);
  rd = VxReportDict::getInstance(&back, AcDb::kForRead);
  ASSERT_NE(rd, nullptr);
  const std::vector<VxReport> read = rd->getReports({L"Texts", 1});
  ASSERT_EQ(read.size(), std::size(cases));
  // The last case alone reads back differently from what was filed, as "vor".
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(read[i].text, i + 1 == std::size(cases) ? CString(L"vor") : CString(cases[i].text)) << i;
  rd->close();
}

// Written to DXF and read back, every object comes back with its class and
// data: a second write gives the same text, and the data read agree with
// what was made.
TEST(Base3dObjects, DxfRoundTrip) {
  Drawing d;
  std::string text = d.db.dxfOutToString();
  EXPECT_NE(text.find("VXDBNETCOMPONENT"), std::string::npos);
  EXPECT_NE(text.find("CLASSES"), std::string::npos);

  AcDbDatabase back(false);
  AcDbDxfReadReport report;
  ASSERT_EQ(back.dxfInFromString(text, &report), Acad::eOk) << narrow(report.error);
  // A warning from the reader counts as a failure, even when the data arrive complete.
  for (const auto& w : report.warnings) ADD_FAILURE() << w.line << ": " << narrow(w.text);
  EXPECT_EQ(back.dxfOutToString(), text);

  auto id = [&](AcDbObjectId orig) { return AcDbObjectId(&back, orig.handle()); };
  vxDbNetComponent* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, id(d.comp), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(c->getBezeichnung(), L"Verteiler DN 25 PN 10, 6 Kreise");
  EXPECT_EQ(c->getGroessenKeyword(), L"Kreise");
  // References have to point at objects of the drawing read, not at those of the drawing written.
  EXPECT_EQ(c->getKoerperDetailBtrId(), id(d.body));
  EXPECT_EQ(c->colorIndex(), 3);
  EXPECT_TRUE(c->getBezugspunkt().isEqualTo({3000, 0, 0}));
  EXPECT_TRUE(c->getHauptrichtung().isEqualTo({0, 1, 0}));
  int n = 0;
  EXPECT_EQ(c->getWert(401, n), 1);
  EXPECT_EQ(n, 6);
  const VxAnschluss* a = c->getAnschluss(0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getVerbindungsTyp(), kVtGewinde);
  EXPECT_EQ(a->getDn(), 25.0);
  // Compared without a tolerance, so the file must carry enough digits to give back the same
  // double.
  EXPECT_EQ(a->getDurchmesser(), 33.7);
  EXPECT_EQ(a->getVerwendung(), L"Eingang");
  EXPECT_EQ(a->getBerechnungsTyp(), L"VL");
  EXPECT_EQ(a->getConnectionDistanceTolerance(), 5.0);
  EXPECT_EQ(a->getSwpNr(), -1);
  EXPECT_FALSE(a->istBelegt());
  EXPECT_TRUE(a->isStatusBit(VxAnschluss::kStatusVerschlossen));
  // This connection was never joined to anything, and a null reference has to stay null through
  // the file.
  EXPECT_TRUE(a->getConBauteilId().isNull());
  c->close();

  vxDbConnectedObject* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, id(d.pipe), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(std::wstring(p->isA()->dxfName()), L"vxDbRohr");
  // Only the end joined to the bend is looked at; both the partner's id and its connection number
  // 0 have to survive.
  EXPECT_EQ(p->getAnschluss(1)->getConBauteilId(), id(d.bend));
  EXPECT_EQ(p->getAnschluss(1)->getConAnsNr(), 0);
  EXPECT_TRUE(p->getAnschluss(1)->getPosition().isEqualTo({1000, 0, 300}));
  EXPECT_TRUE(p->getHauptrichtung().isEqualTo({1, 0, 0}));
  p->close();

  ASSERT_EQ(acdbOpenObject(p, id(d.tee), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(p->getAnschlussCount(1), 3);
  EXPECT_TRUE(p->getAnschluss(3)->istZusatz());
  p->close();

  vxDbContourArea* area = nullptr;
  ASSERT_EQ(acdbOpenObject(area, id(d.area), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(area->numKonturPoints(), 4);
  EXPECT_EQ(area->getRaumstempelId(), id(d.label));
  area->close();

  VxReportDict* rd = VxReportDict::getInstance(&back, AcDb::kForRead);
  ASSERT_NE(rd, nullptr);
  auto reports = rd->getReports({L"Rodevuze Trinkwasser", 3});
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].ids, (AcDbObjectIdArray{id(d.pipe), id(d.bend)}));
  // The mark for "no position" is DBL_MAX in the coordinate, which has to come through the text
  // form exactly to be recognised again.
  EXPECT_EQ(reports[0].position.x, DBL_MAX);
  EXPECT_EQ(reports[1].kind, 1);
  rd->close();
  EXPECT_EQ(back.numOpenObjects(), 0);
}

TEST(Base3dObjects, TransformMovesConnectionsAndAxes) {
  Drawing d;
  vxDbConnectedObject* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, d.bend, AcDb::kForWrite), Acad::eOk);
  // The right-hand factor acts first: shift by -1000 along x, then a quarter turn about z.
  // Connection 1 goes from (1030, 30) to (30, 30) and then to (-30, 30). With the factors
  // exchanged, connection 0 would end at (-1000, 1000) instead of the origin.
  AcGeMatrix3d m =
      AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis) * AcGeMatrix3d::translation(AcGeVector3d(-1000, 0, 0));
  ASSERT_EQ(p->transformBy(m), Acad::eOk);
  // Compared with a tolerance, because the cosine of M_PI / 2 is not exactly zero in floating
  // point.
  EXPECT_TRUE(p->getAnschluss(0)->getPosition().isEqualTo({0, 0, 300}, AcGeTol()));
  // The normal (-1, 0, 0) turns to (0, -1, 0); the shift must not affect it, since it is a
  // direction.
  EXPECT_TRUE(p->getAnschluss(0)->getNormal().isEqualTo({0, -1, 0}));
  EXPECT_TRUE(p->getAnschluss(1)->getPosition().isEqualTo({-30, 30, 300}, AcGeTol()));
  p->close();
}
