// Drawings written to DXF and read back are the same drawing, handles included.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "PageReaders.h"
#include "testutil.h"

namespace {

template <class T>
T* openAs(AcDbDatabase& db, AcDbHandle h) {
  AcDbObjectId id;
  EXPECT_EQ(db.getAcDbObjectId(id, false, h), Acad::eOk);
  T* obj = nullptr;
  EXPECT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk) << narrow(h.ascii());
  return obj;
}

}  // namespace

// Every entity kind with its data; after the round trip the values are those
// that were set, and writing again gives the same text.
TEST(DxfRoundTrip, EachEntityKind) {
  AcDbDatabase db;
  addLayer(db, L"EG__S__ROHRE_TWK", 3);
  auto* line = new AcDbLine({1.5, -2.25, 300}, {1000.125, 2000, 300});
  line->setLayer(L"EG__S__ROHRE_TWK");
  line->setColorIndex(0);
  line->setLineWeight(AcDb::kLnWt035);
  line->setLinetype(L"Continuous");
  AcDbHandle hLine = db.modelSpaceId().database()->handseed();
  AcDbObjectId idLine = addEntity(db, line);
  EXPECT_EQ(idLine.handle(), hLine);

  auto* lw = new AcDbPolyline;
  lw->addVertexAt(0, {0, 0});
  lw->addVertexAt(1, {500, 0}, 0.41421356237309503);
  lw->addVertexAt(2, {500, 500});
  lw->setClosed(true);
  lw->setElevation(300);
  AcDbObjectId idLw = addEntity(db, lw);

  auto* p2 = new AcDb2dPolyline;
  p2->setElevation(3300);
  AcDbObjectId id2d = addEntity(db, p2);
  auto* p3 = new AcDb3dPolyline;
  AcDbObjectId id3d = addEntity(db, p3);
  {
    AcDb2dPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, id2d, AcDb::kForWrite), Acad::eOk);
    for (auto p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0)}) {
      auto* v = new AcDb2dVertex(p, p.x == 10 && p.y == 0 ? 1.0 : 0.0);
      ASSERT_EQ(pl->appendVertex(v), Acad::eOk);
      v->close();
    }
    pl->close();
    AcDb3dPolyline* q = nullptr;
    ASSERT_EQ(acdbOpenObject(q, id3d, AcDb::kForWrite), Acad::eOk);
    for (auto p : {AcGePoint3d(7000, 1000, 300), AcGePoint3d(7000, 1000, 3300), AcGePoint3d(7100, 1000, 3300)}) {
      auto* v = new AcDb3dPolylineVertex(p);
      ASSERT_EQ(q->appendVertex(v), Acad::eOk);
      v->close();
    }
    q->close();
  }
  AcDbObjectId idCircle = addEntity(db, new AcDbCircle({5, 6, 7}, AcGeVector3d(0, 1, 1), 12.5));
  AcDbObjectId idArc = addEntity(db, new AcDbArc({1, 2, 0}, AcGeVector3d::kZAxis, 3, 0.25, 2.5));
  auto* text = new AcDbText({10, 20, 0}, L"Wasserzähler ^ 1/2\"", db.textstyle(), 2.5, 0.5);
  text->setHorizontalMode(AcDb::kTextCenter);
  text->setAlignmentPoint({12, 20, 0});
  AcDbObjectId idText = addEntity(db, text);
  auto* pt = new AcDbPoint({3.4, 3.4, 3.4});
  AcDbObjectId idPoint = addEntity(db, pt);
  auto* solid = new AcDb3dSolid;
  ASSERT_EQ(solid->createFrustum(10, 10, 10, 7.5), Acad::eOk);
  AcDbObjectId idSolid = addEntity(db, solid);

  AcDbDatabase back(false);
  AcDbDxfReadReport report;
  std::string first = roundTrip(db, back, &report);
  EXPECT_TRUE(report.warnings.empty()) << warningsText(report);
  EXPECT_TRUE(back.dxfOutToString() == first) << "second writing differs";

  auto* l2 = openAs<AcDbLine>(back, idLine.handle());
  ASSERT_NE(l2, nullptr);
  EXPECT_EQ(l2->startPoint().x, 1.5);
  EXPECT_EQ(l2->startPoint().y, -2.25);
  EXPECT_EQ(l2->endPoint().x, 1000.125);
  EXPECT_EQ(l2->layer(), L"EG__S__ROHRE_TWK");
  EXPECT_EQ(l2->colorIndex(), 0);
  EXPECT_EQ(l2->lineWeight(), AcDb::kLnWt035);
  EXPECT_EQ(l2->linetype(), L"Continuous");
  EXPECT_EQ(l2->ownerId(), back.modelSpaceId());
  l2->close();

  auto* lw2 = openAs<AcDbPolyline>(back, idLw.handle());
  ASSERT_EQ(lw2->numVerts(), 3u);
  AcGePoint3d v1;
  lw2->getPointAt(1, v1);
  EXPECT_EQ(v1, AcGePoint3d(500, 0, 300));
  double bulge = 0;
  lw2->getBulgeAt(1, bulge);
  EXPECT_EQ(bulge, 0.41421356237309503);
  EXPECT_TRUE(lw2->isClosed());
  lw2->close();

  auto* p2b = openAs<AcDb2dPolyline>(back, id2d.handle());
  std::vector<AcGePoint3d> pts;
  AcDbObjectIterator* it = p2b->vertexIterator();
  for (; !it->done(); it->step()) {
    AcDb2dVertex* v = nullptr;
    ASSERT_EQ(acdbOpenObject(v, it->objectId(), AcDb::kForRead), Acad::eOk);
    pts.push_back(p2b->vertexPosition(*v));
    if (pts.size() == 2) {
      EXPECT_EQ(v->bulge(), 1.0);
    }
    v->close();
  }
  delete it;
  p2b->close();
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_EQ(pts[2], AcGePoint3d(10, 10, 3300));

  auto* p3b = openAs<AcDb3dPolyline>(back, id3d.handle());
  AcGePoint3d s, e;
  p3b->getStartPoint(s);
  p3b->getEndPoint(e);
  EXPECT_EQ(s, AcGePoint3d(7000, 1000, 300));
  EXPECT_EQ(e, AcGePoint3d(7100, 1000, 3300));
  EXPECT_EQ(p3b->vertexIds().size(), 3u);
  p3b->close();

  auto* c2 = openAs<AcDbCircle>(back, idCircle.handle());
  EXPECT_TRUE(c2->center().isEqualTo({5, 6, 7}, AcGeTol()));  // written in its object system
  EXPECT_TRUE(c2->normal().isEqualTo(AcGeVector3d(0, 1, 1).normal()));
  EXPECT_EQ(c2->radius(), 12.5);
  c2->close();
  auto* a2 = openAs<AcDbArc>(back, idArc.handle());
  EXPECT_NEAR(a2->startAngle(), 0.25, 1e-15);
  EXPECT_NEAR(a2->endAngle(), 2.5, 1e-15);
  a2->close();
  auto* t2 = openAs<AcDbText>(back, idText.handle());
  EXPECT_EQ(t2->textString(), L"Wasserzähler ^ 1/2\"");
  EXPECT_EQ(t2->horizontalMode(), AcDb::kTextCenter);
  EXPECT_EQ(t2->alignmentPoint(), AcGePoint3d(12, 20, 0));
  EXPECT_NEAR(t2->rotation(), 0.5, 1e-15);
  EXPECT_EQ(t2->textStyle(), back.textstyle());
  t2->close();
  auto* pt2 = openAs<AcDbPoint>(back, idPoint.handle());
  EXPECT_EQ(pt2->position(), AcGePoint3d(3.4, 3.4, 3.4));
  pt2->close();
  auto* so2 = openAs<AcDb3dSolid>(back, idSolid.handle());
  double h, xr, yr, tr;
  ASSERT_TRUE(so2->isFrustum());
  so2->getFrustum(h, xr, yr, tr);
  EXPECT_EQ(h, 10);
  EXPECT_EQ(tr, 7.5);
  AcDbExtents ext;
  ASSERT_EQ(so2->getGeomExtents(ext), Acad::eOk);
  EXPECT_EQ(ext.minPoint(), AcGePoint3d(-10, -10, -5));
  EXPECT_EQ(ext.maxPoint(), AcGePoint3d(10, 10, 5));
  so2->close();
  EXPECT_EQ(back.handseed(), db.handseed());
  EXPECT_EQ(back.numOpenObjects(), 0);
}

// A block with attribute definitions and a nested connection sub-block,
// referenced with position, rotation, scale and attributes.
TEST(DxfRoundTrip, BlockReferencesWithAttributesAndNestedBlocks) {
  AcDbDatabase db;
  AcDbObjectId p1 = addBlock(db, L"P1");
  addEntity(db, new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 15), p1);
  AcDbObjectId wt = addBlock(db, L"TW_WASCHTISCH");
  addEntity(db, new AcDbBlockReference({-50, -250, 0}, p1), wt);
  auto* def = new AcDbAttributeDefinition({-50, -250, 0}, L"", L"P1", L"Anschluss 1");
  def->setInvisible(true);
  addEntity(db, def, wt);
  auto* ref = new AcDbBlockReference({5950, 2950, 3300}, wt);
  ref->setRotation(M_PI / 2);
  ref->setScaleFactors(AcGeScale3d(1, 1, 1));
  AcDbObjectId refId = addEntity(db, ref);
  {
    AcDbBlockReference* br = nullptr;
    ASSERT_EQ(acdbOpenObject(br, refId, AcDb::kForWrite), Acad::eOk);
    AcDbAttributeDefinition* ad = nullptr;
    AcDbBlockTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, wt, AcDb::kForRead), Acad::eOk);
    for (const auto& id : rec->entityIds())
      if (acdbOpenObject(ad, id, AcDb::kForRead) == Acad::eOk) {
        auto* att = new AcDbAttribute;
        att->setAttributeFromBlock(ad, br->blockTransform());
        att->setTextString(L"KW");
        ASSERT_EQ(br->appendAttribute(att), Acad::eOk);
        att->close();
        ad->close();
      }
    rec->close();
    br->close();
  }

  AcDbDatabase back(false);
  std::string first = roundTrip(db, back);
  EXPECT_TRUE(back.dxfOutToString() == first) << "second writing differs";

  AcDbBlockReference* br = nullptr;
  AcDbObjectId id;
  ASSERT_EQ(back.getAcDbObjectId(id, false, refId.handle()), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(br, id, AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(br->rotation(), M_PI / 2, 1e-15);
  AcDbObjectIdArray atts = br->attributeIds();
  ASSERT_EQ(atts.size(), 1u);
  AcDbAttribute* att = nullptr;
  ASSERT_EQ(acdbOpenObject(att, atts[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(att->tag(), L"P1");
  EXPECT_EQ(att->textString(), L"KW");
  EXPECT_TRUE(att->isInvisible());
  // (-50, -250) turned by 90 degrees is (250, -50).
  EXPECT_TRUE(att->position().isEqualTo({6200, 2900, 3300}, AcGeTol()));
  att->close();
  // The nested sub-block P1 in world coordinates: the same point.
  AcDbBlockTableRecord* def2 = nullptr;
  ASSERT_EQ(acdbOpenObject(def2, br->blockTableRecord(), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(def2->hasAttributeDefinitions());
  int nested = 0;
  for (const auto& eid : def2->entityIds()) {
    AcDbBlockReference* sub = nullptr;
    if (acdbOpenObject(sub, eid, AcDb::kForRead) != Acad::eOk) continue;
    AcDbBlockTableRecord* subDef = nullptr;
    ASSERT_EQ(acdbOpenObject(subDef, sub->blockTableRecord(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(subDef->getName(), L"P1");
    subDef->close();
    AcGePoint3d w = sub->position();
    w.transformBy(br->blockTransform());
    EXPECT_TRUE(w.isEqualTo({6200, 2900, 3300}, AcGeTol()));
    sub->close();
    ++nested;
  }
  EXPECT_EQ(nested, 1);
  def2->close();
  AcDbExtents ext;
  EXPECT_EQ(br->geomExtentsBestFit(ext), Acad::eOk);
  EXPECT_NEAR(ext.minPoint().x, 6200 - 15, 1e-9);
  br->close();
}

// Extended data of every group code from 1000 to 1071.
TEST(DxfRoundTrip, ExtendedDataOfEveryGroupCode) {
  AcDbDatabase db;
  registerApp(db, L"Vexaro_1988");
  registerApp(db, L"VEXARO");
  AcDbObjectId lineId = addEntity(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  double p[3] = {1.25, -2.5, 1e-7};
  double q[3] = {7, 8, 9};
  resbuf* rb =
      acutBuildList(1001, L"Vexaro_1988", 1000, L"Text mit Ümlaut^J", 1002, L"{", 1003, L"0", 1005,
                    lineId.handle().ascii().c_str(), 1010, p, 1011, q, 1012, q, 1013, q, 1040, 3.141592653589793, 1041,
                    12.5, 1042, 0.5, 1070, -32768, 1071, 2147483647, 1002, L"}", 1001, L"VEXARO", 1000, L"", 0);
  // A binary chunk (1004) is put in by hand: acutBuildList takes no chunks.
  resbuf* bin = acutNewRb(1004);
  bin->resval.rbinary.clen = 4;
  bin->resval.rbinary.buf = static_cast<char*>(std::malloc(4));
  std::memcpy(bin->resval.rbinary.buf, "\x00\xFF\x10\x7F", 4);
  resbuf* afterText = rb->rbnext;
  bin->rbnext = afterText->rbnext;
  afterText->rbnext = bin;
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, lineId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(e->setXData(rb), Acad::eOk);
  e->close();

  AcDbDatabase back(false);
  std::string first = roundTrip(db, back);
  EXPECT_TRUE(back.dxfOutToString() == first) << "second writing differs";
  // The chunk as upper-case hexadecimal digits, two a byte.
  EXPECT_NE(first.find("\n1004\n00FF107F\n"), std::string::npos);
  AcDbObjectId id2;
  ASSERT_EQ(back.getAcDbObjectId(id2, false, lineId.handle()), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(e, id2, AcDb::kForRead), Acad::eOk);
  resbuf* all = e->xData();
  e->close();
  AcDbTypedValueArray want, got;
  acdbRbToTypedValues(rb, want);
  acdbRbToTypedValues(all, got);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(got[i] == want[i]) << "item " << i << " code " << want[i].code;
  EXPECT_EQ(got[2].bin, (std::vector<unsigned char>{0x00, 0xFF, 0x10, 0x7F}));
  EXPECT_EQ(got[1].str, L"Text mit Ümlaut^J");
  acutRelRb(all);
  acutRelRb(rb);
}

// Named-object dictionary, dictionaries, records and extension dictionaries.
TEST(DxfRoundTrip, DictionariesAndRecords) {
  AcDbDatabase db;
  AcDbObjectId lineId = addEntity(db, new AcDbLine({0, 0, 0}, {1, 0, 0}));
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* vex = new AcDbDictionary;
  AcDbObjectId vexId;
  ASSERT_EQ(nod->setAt(L"Vexaro", vex, vexId), Acad::eOk);
  nod->close();
  auto* rec = new AcDbXrecord;
  AcDbObjectId recId;
  ASSERT_EQ(vex->setAt(L"TW_MATERIAL", rec, recId), Acad::eOk);
  vex->close();
  AcDbTypedValueArray data = {
      AcDbTypedValue::integer(90, 40000), AcDbTypedValue::text(1, L"Kupfer"), AcDbTypedValue::real(40, 0.0015),
      AcDbTypedValue::point(10, {1, 2, 3}), AcDbTypedValue::integer(70, -5), AcDbTypedValue::integer(290, 1),
      AcDbTypedValue::text(300, L"zweite Zeile"),
      // Characters of a byte (0xD7, 0xFF) and above (0x2014, 0x20AC).
      AcDbTypedValue::text(300, L"22 \x00D7 1 \x00FF \x2014 \x20AC"),
      AcDbTypedValue::text(340, lineId.handle().ascii()), AcDbTypedValue::integer(160, 1LL << 40)};
  ASSERT_EQ(rec->setData(data), Acad::eOk);
  rec->close();
  // An extension dictionary with the record of an object.
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, lineId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(e->createExtensionDictionary(), Acad::eOk);
  AcDbObjectId xd = e->extensionDictionary();
  e->close();
  AcDbDictionary* x = nullptr;
  ASSERT_EQ(acdbOpenObject(x, xd, AcDb::kForWrite), Acad::eOk);
  auto* sub = new AcDbDictionary;
  AcDbObjectId subId;
  ASSERT_EQ(x->setAt(L"VexaroObjectDict", sub, subId), Acad::eOk);
  x->close();
  auto* r2 = new AcDbXrecord;
  AcDbObjectId r2Id;
  ASSERT_EQ(sub->setAt(L"TEC", r2, r2Id), Acad::eOk);
  sub->close();
  ASSERT_EQ(r2->setData({AcDbTypedValue::integer(90, 3)}), Acad::eOk);
  r2->close();

  AcDbDatabase back(false);
  std::string first = roundTrip(db, back);
  EXPECT_TRUE(back.dxfOutToString() == first) << "second writing differs";
  AcDbDictionary* nod2 = nullptr;
  ASSERT_EQ(back.getNamedObjectsDictionary(nod2, AcDb::kForRead), Acad::eOk);
  AcDbDictionary* vex2 = nullptr;
  ASSERT_EQ(nod2->getAt(L"Vexaro", vex2, AcDb::kForRead), Acad::eOk);
  nod2->close();
  AcDbXrecord* rec2 = nullptr;
  ASSERT_EQ(vex2->getAt(L"TW_MATERIAL", rec2, AcDb::kForRead), Acad::eOk);
  vex2->close();
  EXPECT_EQ(rec2->data(), data);
  resbuf* chain = nullptr;
  rec2->rbChain(&chain);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->resval.rlong, 40000);
  // The handle reference comes out as the entity name of the line.
  resbuf* ref = chain;
  while (ref && ref->restype != 340) ref = ref->rbnext;
  ASSERT_NE(ref, nullptr);
  AcDbObjectId refId;
  ASSERT_EQ(acdbGetObjectId(refId, ref->resval.rlname), Acad::eOk);
  EXPECT_EQ(refId.handle(), lineId.handle());
  acutRelRb(chain);
  rec2->close();

  AcDbObjectId line2;
  ASSERT_EQ(back.getAcDbObjectId(line2, false, lineId.handle()), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(e, line2, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(e->extensionDictionary().handle(), xd.handle());
  e->close();
  AcDbDictionary* x2 = nullptr;
  ASSERT_EQ(acdbOpenObject(x2, AcDbObjectId(&back, xd.handle()), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(x2->ownerId().handle(), lineId.handle());
  AcDbDictionary* sub2 = nullptr;
  ASSERT_EQ(x2->getAt(L"VexaroObjectDict", sub2, AcDb::kForRead), Acad::eOk);
  x2->close();
  AcDbXrecord* r3 = nullptr;
  ASSERT_EQ(sub2->getAt(L"TEC", r3, AcDb::kForRead), Acad::eOk);
  sub2->close();
  ASSERT_EQ(r3->data().size(), 1u);
  EXPECT_EQ(r3->data()[0].i, 3);
  r3->close();
}

TEST(DxfRoundTrip, DrawingVariablesAndHandles) {
  AcDbDatabase db;
  ASSERT_EQ(db.setHeaderVariable(L"$INSUNITS", {AcDbTypedValue::integer(70, 4)}), Acad::eOk);
  ASSERT_EQ(db.setHeaderVariable(L"$LTSCALE", {AcDbTypedValue::real(40, 0.1)}), Acad::eOk);
  ASSERT_EQ(db.setHeaderVariable(L"$EXTMIN", {AcDbTypedValue::point(10, {-1e20, 2.5, 0})}), Acad::eOk);
  ASSERT_EQ(db.setHeaderVariable(L"$PROJECTNAME", {AcDbTypedValue::text(1, L"Einfamilienhaus Müller")}), Acad::eOk);
  EXPECT_EQ(db.setHeaderVariable(L"$HANDSEED", {AcDbTypedValue::text(5, L"FFFF")}), Acad::eInvalidInput);
  AcDbObjectId a = addEntity(db, new AcDbPoint({0, 0, 0}));
  AcDbObjectId b = addEntity(db, new AcDbPoint({1, 0, 0}));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, a, AcDb::kForWrite), Acad::eOk);
  e->erase();
  e->close();

  AcDbDatabase back(false);
  roundTrip(db, back);
  for (const auto& name : db.headerVariableNames()) {
    AcDbTypedValueArray v1, v2;
    ASSERT_TRUE(db.getHeaderVariable(name, v1));
    ASSERT_TRUE(back.getHeaderVariable(name, v2)) << narrow(name);
    EXPECT_EQ(v1, v2) << narrow(name);
  }
  // The seed stays above every handle ever given, also the erased one's.
  EXPECT_EQ(back.handseed(), db.handseed());
  EXPECT_GT(back.handseed().value(), a.handle().value());
  AcDbObjectId b2;
  ASSERT_EQ(back.getAcDbObjectId(b2, false, b.handle()), Acad::eOk);
  EXPECT_EQ(b2.objectClass(), AcDbPoint::desc());
  // Every object of the written drawing is there with its handle and class.
  for (const auto& id : db.allObjectIds()) {
    if (id.isErased()) continue;
    AcDbObjectId other;
    ASSERT_EQ(back.getAcDbObjectId(other, false, id.handle()), Acad::eOk) << narrow(id.handle().ascii());
    EXPECT_EQ(other.objectClass(), id.objectClass()) << narrow(id.handle().ascii());
  }
}

TEST(DxfFile, WriteGoesThroughATemporaryFileAndReadNamesTheFile) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("arx_file_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path target = dir / "plan.dxf";
  {
    std::ofstream old(target);
    old << "old content";
  }
  AcDbDatabase db;
  addEntity(db, new AcDbLine({0, 0, 0}, {1, 1, 1}));
  ASSERT_EQ(db.dxfOut(target.wstring().c_str()), Acad::eOk);
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) (void)entry, ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left
  AcDbDatabase back(false);
  ASSERT_EQ(back.dxfIn(target.wstring().c_str()), Acad::eOk);
  EXPECT_EQ(back.fileName(), target.wstring());
  // A folder that does not exist: failure, and nothing written.
  std::wstring why;
  EXPECT_EQ(db.dxfOut((dir / "missing" / "x.dxf").wstring().c_str(), &why), Acad::eFileAccessErr);
  EXPECT_EQ(why, L"No such file or directory");
  AcDbDxfReadReport rep;
  EXPECT_EQ(back.dxfIn((dir / "none.dxf").wstring().c_str(), &rep), Acad::eFileAccessErr);
  EXPECT_FALSE(rep.error.empty());
  fs::remove_all(dir);
}

// Links planted under the drawing's name and under the name a save once used
// beside it: the save replaces the one and never writes through either.
TEST(DxfFile, SaveFollowsNoPlantedLink) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("arx_link_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path target = dir / "plan.dxf";
  for (const char* victim : {"own.dxf", "other.txt"}) std::ofstream(dir / victim) << "the user's own file";
  fs::create_symlink(dir / "own.dxf", target);
  fs::create_symlink(dir / "other.txt", dir / ("plan.dxf.tmp" + std::to_string(::getpid())));
  AcDbDatabase db;
  addEntity(db, new AcDbLine({0, 0, 0}, {1, 1, 1}));
  ASSERT_EQ(db.dxfOut(target.wstring().c_str()), Acad::eOk);
  for (const char* victim : {"own.dxf", "other.txt"}) {
    std::ifstream in(dir / victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's own file") << victim;
  }
  EXPECT_FALSE(fs::is_symlink(target));
  AcDbDatabase back(false);
  EXPECT_EQ(back.dxfIn(target.wstring().c_str()), Acad::eOk);
  fs::remove_all(dir);
}

// A number that is not finite is not written (no reader takes it back): the file stays as it was,
// and the reason names the object, the group and the value.
TEST(DxfFile, NumbersThatAreNotFiniteAreNotWritten) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("arx_nonfinite_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path target = dir / "plan.dxf";
  const double nan = std::nan(""), inf = HUGE_VAL;
  struct Case {
    const char* name;
    std::function<void(AcDbDatabase&)> spoil;
    std::wstring words;
  } cases[] = {
      {"point of a line",
       [&](AcDbDatabase& db) {
         addEntity(db, new AcDbLine({nan, 0, 0}, {1, 1, 1}));
       },
       L"LINE "},
      {"radius",
       [&](AcDbDatabase& db) {
         addEntity(db, new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, -inf));
       },
       L"(-inf) for group code 40"},
      {"drawing variable",
       [&](AcDbDatabase& db) { db.setHeaderVariable(L"$LTSCALE", {AcDbTypedValue::real(40, inf)}); },
       L"drawing variable $LTSCALE: number that is not finite (inf)"},
      {"extended data",
       [&](AcDbDatabase& db) {
         registerApp(db, L"Vexaro_1988");
         AcDbObjectId id = addEntity(db, new AcDbPoint({0, 0, 0}));
         AcDbEntity* e = nullptr;
         ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
         resbuf* rb = acutBuildList(1001, L"Vexaro_1988", 1040, nan, 0);
         e->setXData(rb);
         acutRelRb(rb);
         e->close();
       },
       L"extended data: number that is not finite (nan) for group code 1040"},
  };
  for (const Case& c : cases) {
    {
      std::ofstream old(target);
      old << "old content";
    }
    AcDbDatabase db;
    c.spoil(db);
    std::wstring why;
    EXPECT_EQ(db.dxfOut(target.wstring().c_str(), &why), Acad::eInvalidInput) << c.name;
    EXPECT_NE(why.find(c.words), std::wstring::npos) << c.name << ": " << narrow(why);
    std::ifstream in(target);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "old content") << c.name;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << c.name;
  }
  fs::remove_all(dir);
}

// A drawing far larger than the pieces the file is written in: the file holds the same text as
// the drawing written whole, and reads back with every entity.
TEST(DxfFile, LargeDrawingWrittenInPiecesIsTheWholeText) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("arx_pieces_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path target = dir / "plan.dxf";
  AcDbDatabase db;
  const int lines = 40000;
  for (int i = 0; i < lines; ++i) addEntity(db, new AcDbLine({i * 0.5, 0, 0}, {i * 0.5, 1000.25, 3}));
  ASSERT_EQ(db.dxfOut(target.wstring().c_str()), Acad::eOk);
  std::ifstream in(target, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_GT(text.size(), size_t{1} << 22);  // more than one piece
  EXPECT_TRUE(text == db.dxfOutToString());
  EXPECT_EQ(text.compare(text.size() - 8, 8, "  0\nEOF\n"), 0);
  AcDbDatabase back(false);
  ASSERT_EQ(back.dxfIn(target.wstring().c_str()), Acad::eOk);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

namespace {

// Pieces and parts as the writer tells them: each part's text with its place among the pieces.
class KeptWatch : public AcDbDxfTextWatch {
 public:
  struct Part : AcDbDxfTextWatch {
    void take(std::string_view piece) override { text.append(piece); }
    std::string text;
    bool joined = false;
  };
  void take(std::string_view piece) override { text.append(piece); }
  std::unique_ptr<AcDbDxfTextWatch> part() override {
    ++asked;
    return std::make_unique<Part>();
  }
  void join(AcDbDxfTextWatch& part) override {
    auto& p = static_cast<Part&>(part);
    EXPECT_FALSE(p.joined);
    p.joined = true;
    partTexts.push_back(p.text);
    text.append(p.text);
  }
  std::string text;
  std::vector<std::string> partTexts;
  size_t asked = 0;
};

// A model space of every kind of entity the writer walks into (attributes, vertices, texts in
// the code page, erased ones, extended data), many times over.
void AddMixedEntities(AcDbDatabase& db, int rounds) {
  registerApp(db, L"VX_TW_ANS");
  const AcDbObjectId block = addBlock(db, L"ARMATUR");
  for (int i = 0; i < rounds; ++i) {
    const double x = i * 12.75;
    addEntity(db, new AcDbLine({x, 0.1 * i, 0}, {x, 1000.0 / 3.0, 3}));
    const AcDbObjectId ref = addEntity(db, new AcDbBlockReference({x, 50, 0}, block));
    AcDbBlockReference* br = nullptr;
    ASSERT_EQ(acdbOpenObject(br, ref, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId att;
    auto* a = new AcDbAttribute({x, 51, 0}, i % 3 == 0 ? L"DN 20 \u00d8 Rohr" : L"Wasserzähler", L"TAG");
    EXPECT_EQ(br->appendAttribute(att, a), Acad::eOk);
    a->close();
    br->close();
    const AcDbObjectId poly = addEntity(db, new AcDb3dPolyline);
    AcDb3dPolyline* q = nullptr;
    ASSERT_EQ(acdbOpenObject(q, poly, AcDb::kForWrite), Acad::eOk);
    for (double z : {0.0, 2.5}) {
      auto* v = new AcDb3dPolylineVertex({x, 60, z});
      EXPECT_EQ(q->appendVertex(v), Acad::eOk);
      v->close();
    }
    q->close();
    const AcDbObjectId text = addEntity(db, new AcDbText({x, 70, 0}, L"Gerät ^ 1/2\"", db.textstyle(), 2.5, 0.5));
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, text, AcDb::kForWrite), Acad::eOk);
    resbuf* rb = acutBuildList(1001, L"VX_TW_ANS", 1071, 7, 1071, 20 + i % 5, 1040, x / 7, 0);
    e->setXData(rb);
    acutRelRb(rb);
    if (i % 7 == 3) {
      EXPECT_EQ(e->erase(), Acad::eOk);
    }
    e->close();
  }
}

}  // namespace

// A model space too small for ranges but of many pieces (1,500 texts of 4,000 characters, about
// 6 MB): the pieces are told and written on a thread of their own while the next is made; the file
// holds the text written whole and the watch is told all of it in order.
TEST(DxfFile, PiecesOutsideRangesAreTheWholeTextInOrder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("arx_pieces_order_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path target = dir / "plan.dxf";
  AcDbDatabase db;
  for (int i = 0; i < 1500; ++i) {
    std::wstring text(4000, static_cast<wchar_t>(L'A' + i % 26));
    text += std::to_wstring(i);
    addEntity(db, new AcDbText({0.0, i * 1.0, 0.0}, text.c_str()));
  }
  KeptWatch watch;
  std::wstring why;
  ASSERT_EQ(db.dxfOut(target.wstring().c_str(), &why, watch), Acad::eOk) << narrow(why);
  std::ifstream in(target, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_GT(text.size(), size_t{6000000});
  EXPECT_TRUE(text == db.dxfOutToString());
  EXPECT_TRUE(watch.text == text);
  EXPECT_EQ(watch.asked, 0u);  // no range
  // The last text in its place, just before the end of the section.
  EXPECT_NE(text.find(std::string(4000, 'R') + "1499\n"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

// Model space made in ranges on two threads: the file holds the text written whole, the watch is
// told every byte of it in order, and each range's part begins with an entity.
TEST(DxfFile, EntitiesMadeInRangesAreTheWholeTextInOrder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("arx_ranges_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path target = dir / "plan.dxf";
  AcDbDatabase db;
  AddMixedEntities(db, 3000);  // 12,000 entities: about a dozen ranges
  KeptWatch watch;
  std::wstring why;
  ASSERT_EQ(db.dxfOut(target.wstring().c_str(), &why, watch), Acad::eOk) << narrow(why);
  std::ifstream in(target, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_TRUE(text == db.dxfOutToString());
  EXPECT_TRUE(watch.text == text);
  EXPECT_GE(watch.partTexts.size(), 10u);
  EXPECT_EQ(watch.asked, watch.partTexts.size());  // none asked for and left
  for (const std::string& part : watch.partTexts) EXPECT_EQ(part.compare(0, 4, "  0\n"), 0);
  // A function told of the pieces gets the same text.
  std::string pieces;
  ASSERT_EQ(db.dxfOut(target.wstring().c_str(), &why, [&](std::string_view piece) { pieces.append(piece); }),
            Acad::eOk);
  EXPECT_TRUE(pieces == text);
  AcDbDatabase back(false);
  ASSERT_EQ(back.dxfIn(target.wstring().c_str()), Acad::eOk);
  EXPECT_TRUE(back.dxfOutToString() == text);
  fs::remove_all(dir);
}

namespace {

// The groups of a few codes as the writer tells them while it makes them: the parts' in the order
// joined, every piece handed on instead counted.
class GroupsWatch : public AcDbDxfTextWatch {
 public:
  using Told = std::vector<std::pair<int, std::string>>;
  struct Part : AcDbDxfTextWatch {
    void take(std::string_view) override { ++pieces; }
    bool takesGroups() const override { return true; }
    bool looksAt(int code) const override { return Looked(code); }
    void group(int code, std::string_view value) override { told.emplace_back(code, std::string(value)); }
    Told told;
    int pieces = 0;
  };
  void take(std::string_view) override { ++pieces; }
  bool takesGroups() const override { return true; }
  bool looksAt(int code) const override { return Looked(code); }
  void group(int code, std::string_view value) override { told.emplace_back(code, std::string(value)); }
  std::unique_ptr<AcDbDxfTextWatch> part() override {
    ++asked;
    return std::make_unique<Part>();
  }
  void join(AcDbDxfTextWatch& part) override {
    auto& p = static_cast<Part&>(part);
    pieces += p.pieces;
    told.insert(told.end(), p.told.begin(), p.told.end());
    ++joined;
  }
  // Handles, application names, 32-bit numbers, texts (some in the code page) and the objects' types.
  static bool Looked(int code) { return code == 0 || code == 1 || code == 5 || code == 1001 || code == 1071; }
  Told told;
  int pieces = 0;
  size_t asked = 0, joined = 0;
};

// The groups of those codes in a file's text, read line by line.
GroupsWatch::Told GroupsOfText(const std::string& text) {
  GroupsWatch::Told found;
  size_t at = 0;
  while (at < text.size()) {
    const size_t codeEnd = text.find('\n', at);
    const size_t valueEnd = text.find('\n', codeEnd + 1);
    const int code = std::stoi(text.substr(at, codeEnd - at));
    if (GroupsWatch::Looked(code)) found.emplace_back(code, text.substr(codeEnd + 1, valueEnd - codeEnd - 1));
    at = valueEnd + 1;
  }
  return found;
}

}  // namespace

// A watch that looks at a few codes is told each of their groups as the file holds it, in the
// file's order, and no piece: in a drawing of a few entities, and in one whose entities are made in
// ranges on two threads (each range's groups told to its part).
TEST(DxfFile, WatchOfGroupsIsToldTheFilesGroupsInOrder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("arx_groups_watch_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path target = dir / "plan.dxf";
  const struct {
    int rounds;
    size_t parts;  // at least
  } cases[] = {{5, 0}, {3000, 10}};
  for (const auto& c : cases) {
    AcDbDatabase db;
    AddMixedEntities(db, c.rounds);
    GroupsWatch watch;
    std::wstring why;
    ASSERT_EQ(db.dxfOut(target.wstring().c_str(), &why, watch), Acad::eOk) << narrow(why);
    std::ifstream in(target, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(text == db.dxfOutToString()) << c.rounds;
    const GroupsWatch::Told inFile = GroupsOfText(text);
    EXPECT_TRUE(watch.told == inFile) << c.rounds << ": " << watch.told.size() << " told, " << inFile.size();
    EXPECT_EQ(watch.pieces, 0) << c.rounds;
    EXPECT_GE(watch.joined, c.parts) << c.rounds;
    EXPECT_EQ(watch.asked, watch.joined) << c.rounds;
    // A text in the code page as written (\u00d8 D8), and the connection record's DN: 20 + 4 % 5.
    EXPECT_NE(std::find(inFile.begin(), inFile.end(), std::make_pair(1, std::string("DN 20 \xD8 Rohr"))), inFile.end());
    EXPECT_NE(std::find(inFile.begin(), inFile.end(), std::make_pair(1071, std::string("24"))), inFile.end());
    if (pagereaders::havePythonModule("ezdxf")) {
      // Of each round a line, a reference, a polyline and a text, every 7th text from 3 on erased.
      const int texts = c.rounds - (c.rounds + 3) / 7;
      EXPECT_EQ(pagereaders::ezdxf(target.string(), "print(len(d.modelspace().query('TEXT')))"),
                std::to_string(texts) + "\n")
          << c.rounds;
    }
  }
  fs::remove_all(dir);
}

// Many lines with an extension dictionary and a record each, the records' texts in the code page:
// what erased lines own is left out (their dictionaries, erased with them; every 18th record, not
// erased but owned by its erased line itself; every 18th but nine, owned by the erased line's
// erased dictionary), the others written in their place. The file holds the text written whole,
// the watch is told all of it, and an independent reader finds every record written.
TEST(DxfFile, RecordsOfErasedOwnersAreLeftOut) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("arx_erased_owners_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path target = dir / "plan.dxf";
  AcDbDatabase db;
  constexpr int kLines = 3000;
  int kept = 0;
  for (int i = 0; i < kLines; ++i) {
    const AcDbObjectId id = addEntity(db, new AcDbLine({i * 1.0, 0, 0}, {i * 1.0, 2, 0}));
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(e->createExtensionDictionary(), Acad::eOk);
    const AcDbObjectId xd = e->extensionDictionary();
    e->close();
    AcDbDictionary* x = nullptr;
    ASSERT_EQ(acdbOpenObject(x, xd, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbXrecord;
    AcDbObjectId recId;
    ASSERT_EQ(x->setAt(L"TW_WERTE", rec, recId), Acad::eOk);
    x->close();
    ASSERT_EQ(rec->setData({AcDbTypedValue::integer(90, i),
                            AcDbTypedValue::text(1, L"Gr\u00F6\u00DFe ^ " + std::to_wstring(i)),
                            AcDbTypedValue::real(40, i / 8.0)}),
              Acad::eOk);
    if (i % 18 == 4) {
      EXPECT_EQ(rec->setOwnerId(id), Acad::eOk);
    }
    rec->close();
    if (i % 9 == 4) {
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      EXPECT_EQ(e->erase(), Acad::eOk);
      e->close();
    } else {
      ++kept;
    }
  }
  KeptWatch watch;
  std::wstring why;
  ASSERT_EQ(db.dxfOut(target.wstring().c_str(), &why, watch), Acad::eOk) << narrow(why);
  std::ifstream in(target, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_TRUE(text == db.dxfOutToString());
  EXPECT_TRUE(watch.text == text);
  // Record 1234 in its place, its text in the code page (ö F6, ß DF), the caret before a blank as
  // "^ ", 1234 / 8 = 154.25.
  EXPECT_NE(text.find("\n 90\n1234\n  1\nGr\xF6\xDF"
                      "e ^  1234\n 40\n154.25\n  0\n"),
            std::string::npos);
  AcDbDatabase back(false);
  ASSERT_EQ(back.dxfIn(target.wstring().c_str()), Acad::eOk);
  EXPECT_TRUE(back.dxfOutToString() == text);
  // The records of the lines not erased (i % 9 != 4): 3000 - 333 of them, their numbers adding
  // up to 2999 * 3000 / 2 - (9 * 332 * 333 / 2 + 4 * 333) = 4498500 - 498834; records 4 and 13
  // (of erased lines, the one owned by its line, the other by its dictionary) are not written.
  EXPECT_EQ(kept, 2667);
  EXPECT_EQ(text.find("\n 90\n4\n  1\nGr"), std::string::npos);
  EXPECT_EQ(text.find("\n 90\n13\n  1\nGr"), std::string::npos);
  size_t records = 0;
  for (size_t at = text.find("\nXRECORD\n"); at != std::string::npos; at = text.find("\nXRECORD\n", at + 1)) ++records;
  EXPECT_EQ(records, 2667u);
  if (pagereaders::havePythonModule("ezdxf")) {
    EXPECT_EQ(pagereaders::ezdxf(target.string(),
                                 "r=[o for o in d.objects if o.dxftype()=='XRECORD']; "
                                 "print(len(r), sum(t.value for o in r for t in o.tags if t.code==90))"),
              "2667 3999666\n");
  }
  fs::remove_all(dir);
}

// Lines owning a dictionary of records each, too few lines for ranges of entities but objects
// enough for ranges of their own: the dictionaries and records are made in ranges (each part
// begins with one of them), the file holds the text written whole, the watch is told every byte in
// order, and a record's number that is not finite is named by its record, the first in the file.
TEST(DxfFile, ObjectsMadeInRangesAreTheWholeTextInOrder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("arx_object_ranges_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path target = dir / "plan.dxf";
  for (const bool broken : {false, true}) {
    AcDbDatabase db;
    constexpr int kLines = 1500;  // with 3 records each, 6,000 objects of the objects section
    AcDbHandle firstBroken;
    for (int i = 0; i < kLines; ++i) {
      const AcDbObjectId id = addEntity(db, new AcDbLine({i * 1.0, 0, 0}, {i * 1.0, 2, 0}));
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      ASSERT_EQ(e->createExtensionDictionary(), Acad::eOk);
      const AcDbObjectId xd = e->extensionDictionary();
      e->close();
      AcDbDictionary* x = nullptr;
      ASSERT_EQ(acdbOpenObject(x, xd, AcDb::kForWrite), Acad::eOk);
      for (int k = 0; k < 3; ++k) {
        auto* rec = new AcDbXrecord;
        AcDbObjectId recId;
        ASSERT_EQ(x->setAt((L"R" + std::to_wstring(k)).c_str(), rec, recId), Acad::eOk);
        // Records 3 * 1400 + 1 and 3 * 200 + 2 not finite when broken: the earlier in the file is named.
        const bool nan = broken && ((i == 1400 && k == 1) || (i == 200 && k == 2));
        if (nan && firstBroken.isNull()) firstBroken = recId.handle();
        ASSERT_EQ(rec->setData({AcDbTypedValue::integer(90, 3 * i + k),
                                AcDbTypedValue::real(40, nan ? std::nan("") : (3 * i + k) / 4.0)}),
                  Acad::eOk);
        rec->close();
      }
      x->close();
    }
    KeptWatch watch;
    std::wstring why;
    if (broken) {
      std::ofstream(target) << "old content";
      EXPECT_EQ(db.dxfOut(target.wstring().c_str(), &why, watch), Acad::eInvalidInput);
      EXPECT_EQ(
          why, L"XRECORD " + firstBroken.ascii() + L": number that is not finite (nan) for group code 40 (and 1 more)");
      std::ifstream in(target);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old content");
      continue;
    }
    ASSERT_EQ(db.dxfOut(target.wstring().c_str(), &why, watch), Acad::eOk) << narrow(why);
    std::ifstream in(target, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(text == db.dxfOutToString());
    EXPECT_TRUE(watch.text == text);
    EXPECT_GE(watch.partTexts.size(), 5u);  // 6,000 objects in ranges of 1,024
    EXPECT_EQ(watch.asked, watch.partTexts.size());
    for (const std::string& part : watch.partTexts)
      EXPECT_TRUE(part.compare(0, 15, "  0\nDICTIONARY\n") == 0 || part.compare(0, 12, "  0\nXRECORD\n") == 0)
          << part.substr(0, 20);
    // Record 4321 = 3 * 1440 + 1 in its place: 4321 / 4 = 1080.25.
    EXPECT_NE(text.find("\n 90\n4321\n 40\n1080.25\n  0\n"), std::string::npos);
    if (pagereaders::havePythonModule("ezdxf")) {
      // 0 + 1 + ... + 4499 = 4499 * 4500 / 2.
      EXPECT_EQ(pagereaders::ezdxf(target.string(),
                                   "r=[o for o in d.objects if o.dxftype()=='XRECORD']; "
                                   "print(len(r), sum(t.value for o in r for t in o.tags if t.code==90))"),
                "4500 10122750\n");
    }
  }
  fs::remove_all(dir);
}

// Numbers that are not finite in two ranges: the first in the file's order is named, the other
// counted, and the file stays as it was.
TEST(DxfFile, NumbersNotFiniteInRangesAreNamedInTheFilesOrder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("arx_ranges_nan_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path target = dir / "plan.dxf";
  std::ofstream(target) << "old content";
  AcDbDatabase db;
  AcDbObjectId first, second;
  for (int i = 0; i < 6000; ++i) {
    const double y = i == 4100 || i == 1500 ? std::nan("") : 1.0;
    const AcDbObjectId id = addEntity(db, new AcDbLine({i * 1.0, y, 0}, {i * 1.0, 2, 0}));
    if (i == 1500) first = id;
    if (i == 4100) second = id;
  }
  std::wstring why;
  EXPECT_EQ(db.dxfOut(target.wstring().c_str(), &why), Acad::eInvalidInput);
  EXPECT_EQ(why,
            L"LINE " + first.handle().ascii() + L": number that is not finite (nan) for group code 20 (and 1 more)");
  std::ifstream in(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old content");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

// A file far larger than the part of it the reader holds in memory at once (a comment of 80 MB
// ahead of the drawing): what follows is read as written, entities and extended data alike.
TEST(DxfFile, LargeFileReadPastWhatTheReaderHandsBack) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("arx_bigread_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "plan.dxf";
  AcDbDatabase db;
  registerApp(db, L"Vexaro_1988");
  for (int i = 0; i < 200; ++i) {
    AcDbObjectId id = addEntity(db, new AcDbLine({i * 1.0, 0, 0}, {i * 1.0, 7.5, 0}));
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    resbuf* rb = acutBuildList(1001, L"Vexaro_1988", 1070, i, 1040, i * 0.25, 1000, L"Teilstrecke", 0);
    e->setXData(rb);
    acutRelRb(rb);
    e->close();
  }
  const std::string written = db.dxfOutToString();
  {
    std::ofstream out(file, std::ios::binary);
    out << "999\n" << std::string(80u << 20, 'c') << "\n" << written;
  }
  AcDbDatabase back(false);
  AcDbDxfReadReport rep;
  ASSERT_EQ(back.dxfIn(file.wstring().c_str(), &rep), Acad::eOk) << narrow(rep.error);
  // The comment is too long to be kept; the read report says so.
  EXPECT_TRUE(back.dxfOutToString() == written);
  ASSERT_FALSE(rep.warnings.empty());
  EXPECT_EQ(2, rep.warnings.front().line);
  EXPECT_NE(std::wstring::npos, rep.warnings.front().text.find(L"1 comment(s) (group 999) are not written back"));
  fs::remove_all(dir);
}

// Vector lengths near the ends of the number range, worked out by hand.
TEST(GeVector, LengthWithoutOverflowOrUnderflow) {
  EXPECT_DOUBLE_EQ(AcGeVector3d(3e300, 4e300, 0).length(), 5e300);
  EXPECT_DOUBLE_EQ(AcGeVector3d(0, 3e-200, 4e-200).length(), 5e-200);
  EXPECT_DOUBLE_EQ(AcGeVector3d(1e308, 1e308, 1e308).length(), 1e308 * std::sqrt(3.0));
  EXPECT_DOUBLE_EQ(AcGeVector3d(1, 2, 2).length(), 3.0);
  EXPECT_DOUBLE_EQ(AcGePoint3d(0, 0, 0).distanceTo(AcGePoint3d(6e299, 8e299, 0)), 1e300);
}

// A custom class (as the 3D libraries declare theirs) is declared in the
// CLASSES section; a reader without the class keeps the object unchanged.
class TestNetObject : public AcDbEntity {
 public:
  ARX_DECLARE_DBCLASS(TestNetObject)
  TestNetObject() = default;
  double diameter = 0.0;
  void dxfOutFields(AcDbDxfFiler* f) const override {
    AcDbEntity::dxfOutFields(f);
    f->writeSubclassMarker(L"TestNetObject");
    f->writeDouble(40, diameter);
  }
  bool dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) override {
    if (g.code == 40 && f->subclass() == L"TestNetObject") {
      diameter = f->toDouble(g);
      return true;
    }
    return AcDbEntity::dxfInGroup(f, g);
  }
};
ARX_DEFINE_CLASS_EX(
    TestNetObject, AcDbEntity, []() -> AcRxObject* { return new TestNetObject; }, L"TESTNETOBJECT", L"TestNet", 1, true)

TEST(DxfRoundTrip, CustomClassesAreDeclaredForOtherReaders) {
  AcDbDatabase db;
  auto* o = new TestNetObject;
  o->diameter = 22.0;
  AcDbObjectId id = addEntity(db, o);
  std::string text = db.dxfOutToString();
  EXPECT_NE(text.find("CLASS\n  1\nTESTNETOBJECT\n  2\nTestNetObject\n  3\nTestNet\n 90\n1\n280\n0\n281\n1\n"),
            std::string::npos);
  AcDbDatabase back(false);
  ASSERT_EQ(back.dxfInFromString(text), Acad::eOk);
  TestNetObject* o2 = nullptr;
  ASSERT_EQ(acdbOpenObject(o2, AcDbObjectId(&back, id.handle()), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(o2->diameter, 22.0);
  o2->close();
  // A drawing with an entity type this program does not know keeps it.
  std::string foreign = text;
  size_t at;
  while ((at = foreign.find("TESTNETOBJECT")) != std::string::npos) foreign.replace(at, 13, "OTHERNETOBJ  ");
  AcDbDatabase third(false);
  AcDbDxfReadReport rep;
  ASSERT_EQ(third.dxfInFromString(foreign, &rep), Acad::eOk);
  AcDbProxyEntity* proxy = nullptr;
  ASSERT_EQ(acdbOpenObject(proxy, AcDbObjectId(&third, id.handle()), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(proxy->originalDxfName(), L"OTHERNETOBJ  ");
  proxy->close();
  EXPECT_TRUE(third.dxfOutToString() == foreign);
}

// More kinds of entity than the reader numbers (300 unknown types, each met twice, between
// references with attributes and polylines with vertices), in a file read on the reader's thread
// alone and in one large enough for the lexer's thread: each unknown one kept unchanged and named
// once per meeting, every known one read as itself, the text written back as read.
TEST(DxfRoundTrip, ManyKindsOfEntityEachKeptAsItself) {
  namespace fs = std::filesystem;
  for (const int lines : {3, 40000}) {
    AcDbDatabase db;
    AddMixedEntities(db, 4);
    for (int i = 0; i < lines; ++i) addEntity(db, new AcDbLine({i * 1.0, 0, 0}, {i * 1.0, 2.5, 0}));
    // A kind first met after the numbers are used up.
    const AcDbObjectId circle = addEntity(db, new AcDbCircle({5, 5, 0}, AcGeVector3d::kZAxis, 1.25));
    const std::string written = db.dxfOutToString();
    // The unknown ones after the first entity, handles above every other.
    std::string unknown;
    for (int round = 0; round < 2; ++round)
      for (int k = 0; k < 300; ++k) {
        char head[128];
        std::snprintf(head, sizeof head, "  0\nZZ%03d\n  5\n%X\n330\n%s\n100\nAcDbEntity\n  8\n0\n", k,
                      0xF0000 + round * 300 + k, narrow(db.modelSpaceId().handle().ascii()).c_str());
        unknown += head;
      }
    std::string text = written;
    const size_t entities = text.find("\nENTITIES\n");
    ASSERT_NE(entities, std::string::npos);
    const size_t second = text.find("\n  0\n", entities + 10);
    ASSERT_NE(second, std::string::npos);
    text.insert(second + 1, unknown);
    const fs::path file = fs::temp_directory_path() / ("arx_many_kinds_" + std::to_string(::getpid()) + ".dxf");
    std::ofstream(file, std::ios::binary) << text;
    AcDbDatabase back(false);
    AcDbDxfReadReport rep;
    ASSERT_EQ(back.dxfIn(file.wstring().c_str(), &rep), Acad::eOk) << narrow(rep.error);
    size_t named = 0;
    for (const auto& w : rep.warnings) named += w.text.rfind(L"unknown entity ZZ", 0) == 0;
    EXPECT_EQ(named, 600u) << lines;
    AcDbCircle* c = nullptr;
    ASSERT_EQ(acdbOpenObject(c, AcDbObjectId(&back, circle.handle()), AcDb::kForRead), Acad::eOk) << lines;
    EXPECT_EQ(c->radius(), 1.25);
    c->close();
    const std::string again = back.dxfOutToString();
    ASSERT_TRUE(again.find(unknown) != std::string::npos) << lines;
    std::string rest = again;
    rest.erase(rest.find(unknown), unknown.size());
    // Of the written drawing, only the handle seed differs (the unknown ones' handles).
    const size_t seed = written.find("$HANDSEED\n  5\n") + 14;
    EXPECT_EQ(rest.substr(0, seed), written.substr(0, seed)) << lines;
    EXPECT_EQ(rest.substr(rest.find('\n', seed)), written.substr(written.find('\n', seed))) << lines;
    if (pagereaders::havePythonModule("ezdxf")) {
      // The lines and 4 of each of the mixed kinds; the unknown ones are no entity ezdxf counts.
      EXPECT_EQ(pagereaders::ezdxf(file.string(),
                                   "m=d.modelspace(); print(len(m.query('LINE')), len(m.query('INSERT')), "
                                   "len(m.query('POLYLINE')), sum(len(i.attribs) for i in m.query('INSERT')), "
                                   "len(m.query('CIRCLE')))"),
                std::to_string(lines + 4) + " 4 4 4 1\n")
          << lines;
    }
    fs::remove(file);
  }
}

TEST(DynamicBlock, PropertiesByName) {
  AcDbDatabase db;
  AcDbObjectId blk = addBlock(db, L"VENTIL");
  AcDbObjectId ref = addEntity(db, new AcDbBlockReference({0, 0, 0}, blk));
  AcDbDynBlockReference dyn(ref);
  EXPECT_FALSE(dyn.isDynamicBlock());
  ASSERT_EQ(dyn.setProperty(L"Länge", 250.0), Acad::eOk);
  ASSERT_EQ(dyn.setProperty(L"Winkel", 0.5), Acad::eOk);
  ASSERT_EQ(dyn.setProperty(L"Länge", 300.0), Acad::eOk);
  AcDbDatabase back(false);
  roundTrip(db, back);
  AcDbDynBlockReference dyn2(AcDbObjectId(&back, ref.handle()));
  ASSERT_TRUE(dyn2.isDynamicBlock());
  AcDbDynBlockReferencePropertyArray props;
  ASSERT_EQ(dyn2.getBlockProperties(props), Acad::eOk);
  ASSERT_EQ(props.size(), 2u);
  EXPECT_EQ(props[0].propertyName(), L"Länge");
  EXPECT_EQ(props[0].value(), 300.0);
  EXPECT_EQ(db.numOpenObjects(), 0);
}

namespace {
std::vector<std::pair<bool, int>>* g_shares = nullptr;
void KeepShare(bool writing, int percent) { g_shares->push_back({writing, percent}); }

// The percentages of one direction: each once, rising, the last 100.
void ExpectRisingTo100(const std::vector<std::pair<bool, int>>& shares, bool writing) {
  std::vector<int> p;
  for (const auto& [w, percent] : shares)
    if (w == writing) p.push_back(percent);
  ASSERT_GE(p.size(), 10u) << (writing ? "write" : "read");
  EXPECT_EQ(p.front(), 0);
  EXPECT_EQ(p.back(), 100);
  for (size_t i = 1; i < p.size(); ++i) EXPECT_LT(p[i - 1], p[i]);
}
}  // namespace

// A long drawing tells how far its write and its read have come.
TEST(DxfFile, ReadAndWriteReportTheirShareDone) {
  AcDbDatabase db;
  for (int i = 0; i < 20000; ++i) addEntity(db, new AcDbLine({i * 1.0, 0, 0}, {i * 1.0, 100, 0}));
  std::vector<std::pair<bool, int>> shares;
  g_shares = &shares;
  acdbSetDxfProgress(KeepShare);
  const std::string text = db.dxfOutToString();
  AcDbDatabase back(false);
  const Acad::ErrorStatus read = back.dxfInFromString(text);
  acdbSetDxfProgress(nullptr);
  g_shares = nullptr;
  ASSERT_EQ(read, Acad::eOk);
  ExpectRisingTo100(shares, true);
  ExpectRisingTo100(shares, false);
  // No report without a receiver.
  const std::string again = db.dxfOutToString();
  EXPECT_EQ(again, text);
}

// A text's extents stand where its alignment puts it. By hand: "ABCD" 10 high is measured
// 4 · 0.8 · 10 = 32 wide; left-aligned at (100, 50) it covers x 100 … 132, right-aligned on (100, 50)
// x 68 … 100, centred on it x 84 … 116, aligned from (100, 50) to (140, 50) x 100 … 140; y 50 … 60
// each. Before, every text was measured from its position to the right, so a right-aligned label
// was taken to lie beside its real place.
TEST(DxfRoundTrip, TextExtentsFollowTheAlignment) {
  AcDbDatabase db;
  const struct {
    AcDb::TextHorzMode mode;
    AcGePoint3d alignment;
    double left, right;
  } cases[] = {{AcDb::kTextLeft, {100, 50, 0}, 100, 132},
               {AcDb::kTextRight, {100, 50, 0}, 68, 100},
               {AcDb::kTextCenter, {100, 50, 0}, 84, 116},
               {AcDb::kTextAlign, {140, 50, 0}, 100, 140}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto* text = new AcDbText({100, 50, 0}, L"ABCD", db.textstyle(), 10.0, 0.0);
    text->setHorizontalMode(c.mode);
    text->setAlignmentPoint(c.alignment);
    AcDbExtents ext;
    ASSERT_EQ(text->getGeomExtents(ext), Acad::eOk);
    EXPECT_NEAR(ext.minPoint().x, c.left, 1e-9);
    EXPECT_NEAR(ext.maxPoint().x, c.right, 1e-9);
    EXPECT_NEAR(ext.minPoint().y, 50.0, 1e-9);
    EXPECT_NEAR(ext.maxPoint().y, 60.0, 1e-9);
    delete text;
  }
}

// A filer with a sink for plain characters hands numbers and handles to it as the text a
// collecting filer keeps (worked by hand), and text values to the wide sink.
TEST(DxfFiler, NumbersAndHandlesGoToTheAsciiSinkAsTheyAreWritten) {
  struct Seen {
    std::vector<std::pair<int, std::string>> ascii;
    std::vector<std::pair<int, std::wstring>> wide;
  } seen;
  AcDbDxfFiler direct(
      nullptr, [](void* s, int code, const std::wstring& v) { static_cast<Seen*>(s)->wide.emplace_back(code, v); },
      [](void* s, int code, std::string_view v) { static_cast<Seen*>(s)->ascii.emplace_back(code, std::string(v)); },
      &seen);
  AcDbDxfFiler kept(nullptr);
  for (AcDbDxfFiler* f : {&direct, &kept}) {
    f->writeDouble(10, 1.0);
    f->writeDouble(20, -0.1);
    f->writeDouble(40, 1e21);
    f->writeInt16(70, -3);
    f->writeInt32(90, 2147483647);
    f->writeInt64(160, -9000000000LL);
    f->writeHandle(5, AcDbHandle(std::uint64_t{0x1F2A}));
    f->writeHandle(330, AcDbHandle(std::uint64_t{0}));
    f->writeHandle(340, AcDbHandle(~std::uint64_t{0}));
    f->writeString(1, L"Ä^b");
    f->writeDouble(41, std::nan(""));
  }
  const std::vector<std::pair<int, std::string>> numbers = {
      {10, "1.0"}, {20, "-0.1"},       {40, "1e+21"},
      {70, "-3"},  {90, "2147483647"}, {160, "-9000000000"},
      {5, "1F2A"}, {330, "0"},         {340, "FFFFFFFFFFFFFFFF"},
      {41, "0.0"},
  };
  EXPECT_EQ(seen.ascii, numbers);
  ASSERT_EQ(seen.wide.size(), 1u);
  EXPECT_EQ(seen.wide[0].second, L"Ä^b");
  // The collecting filer holds the same text, in the order written.
  ASSERT_EQ(kept.groups().size(), numbers.size() + 1);
  for (size_t i = 0, n = 0; i < kept.groups().size(); ++i) {
    if (kept.groups()[i].code == 1) continue;
    EXPECT_EQ(kept.groups()[i].code, numbers[n].first);
    EXPECT_EQ(narrow(kept.groups()[i].value), numbers[n].second);
    ++n;
  }
  // A number that is not finite is an error on both.
  EXPECT_TRUE(direct.hasError());
  EXPECT_TRUE(kept.hasError());
}
