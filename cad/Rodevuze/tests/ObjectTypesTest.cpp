// Object types and block names: the objects of the fixture house, and the
// rules that name fittings by angle and components by designation.
#include <cmath>

#include "../src/RodevuzeGlobals.h"
#include "../src/wrapper/ObjectTypes.h"
#include "../src/wrapper/SymbolNames.h"
#include "DrawingTestBase.h"
#include "base3d/objects/base3dObjects.h"
#include "cadcommon/VexaroVars.h"
#include "duct3d/vxDbDuct.h"

namespace {

// Builds network objects with chosen connections and compares the type and block name the wrapper
// reports for them, then checks when derived data is written into the drawing. The usual path is
// add, which yields a handle, then a question through the wrapper, then a look at the stored state
// with insName, connection and xdata. Asking for a name must leave that state alone;
// prepareNetworkCapture and StoreDerivedComponentData fill it. The SymbolNames tests at the end
// need no drawing and call the naming rules directly.
struct ObjectTypes : DrawingTest {
  // Adds a network object with connections (position, outward normal) to
  // model space and answers its handle.
  CString add(vxDbConnectedObject* obj, std::vector<std::pair<AcGePoint3d, AcGeVector3d>> conns = {}) {
    for (const auto& [p, n] : conns) obj->appendAnschluss(VxAnschluss(p, n));
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId oid;
    EXPECT_EQ(ms->appendAcDbEntity(oid, obj), Acad::eOk);
    obj->close();
    ms->close();
    return handle(oid);
  }
  // Tests that expect extended data call this first, since a database takes such data only under a
  // registered application name.
  void registerApp(const wchar_t* name) {
    AcDbRegAppTable* t = nullptr;
    ASSERT_EQ(db->getRegAppTable(t, AcDb::kForWrite), Acad::eOk);
    auto* r = new AcDbRegAppTableRecord;
    r->setName(name);
    ASSERT_EQ(t->add(r), Acad::eOk);
    r->close();
    t->close();
  }
  // Answers a marker when the variable is missing, so that "not stored" differs from "stored as an
  // empty text".
  CString insName(const CString& h) {
    CString v;
    if (!GetRodevuzeVars()->get(L"TEC_INSNAME", v, 4, id(h))) v = L"<none>";
    return v;
  }
  // Use, calculation type and nominal size of a connection.
  std::wstring connection(const CString& h, int index) {
    vxDbConnectedObject* o = nullptr;
    EXPECT_EQ(acdbOpenObject(o, id(h), AcDb::kForRead), Acad::eOk);
    std::wstring r;
    if (const VxAnschluss* a = o->getAnschluss(index))
      r = std::wstring(a->getVerwendung().GetString()) + L"/" + a->getBerechnungsTyp().GetString() + L"/" +
          std::to_wstring(int(a->getDn()));
    o->close();
    return r;
  }
  AcDbTypedValueArray xdata(const CString& h, const wchar_t* app) {
    AcDbObject* o = nullptr;
    EXPECT_EQ(acdbOpenObject(o, id(h), AcDb::kForRead), Acad::eOk);
    AcDbTypedValueArray values;
    // The caller owns the chain that xData returns, so it is released after copying; without data
    // for the application the array stays empty.
    if (resbuf* rb = o->xData(app)) {
      acdbRbToTypedValues(rb, values);
      acutRelRb(rb);
    }
    o->close();
    return values;
  }
};

// A straight run of 100 along x with normals pointing away from the object; connection 0 is the
// end at the origin.
const std::vector<std::pair<AcGePoint3d, AcGeVector3d>> kTwoEnds = {{AcGePoint3d(0, 0, 0), AcGeVector3d(-1, 0, 0)},
                                                                    {AcGePoint3d(100, 0, 0), AcGeVector3d(1, 0, 0)}};

TEST_F(ObjectTypes, TypesAndBlockNamesOfTheFixtureHouse) {
  load((std::string(VX_FIXTURES_DIR) + "/house_drinking_water.dxf"));
  std::map<std::wstring, int> types, blocks;
  for (const auto& oid : modelSpace()) {
    CString h = handle(oid);
    CString type = cad->getObjectType(h);
    ++types[type.GetString()];
    CString name = cad->getBlockName(h);
    // Checked for every entity, so both calls must also agree on the empty name of lines,
    // polylines and texts.
    EXPECT_EQ(cad->getInsertBlockName(h), name);
    if (type == L"INSERT")
      ++blocks[name.GetString()];
    else
      EXPECT_TRUE(name.IsEmpty()) << type.ToUtf8();
  }
  const std::map<std::wstring, int> expectedTypes = {
      {L"INSERT", 18}, {L"LINE", 16}, {L"LWPOLYLINE", 8}, {L"POLYLINE", 2}, {L"TEXT", 3}};
  // Comparing whole maps also catches an unexpected type. The block counts further down add up to
  // the 18 inserts counted here.
  EXPECT_EQ(types, expectedTypes);
  const std::map<std::wstring, int> expectedBlocks = {
      {L"FIT_T90", 8},          {L"TW_DUSCHE", 1}, {L"TW_HAUSANSCHLUSS", 1},
      {L"TW_SPEICHER", 1},      {L"TW_SPUELE", 1}, {L"TW_WASCHTISCH", 1},
      {L"TW_WASSERZAEHLER", 1}, {L"TW_WC", 2},     {L"TW_RUECKFLUSSVERHINDERER", 1},
      {L"TW_ABSPERRVENTIL", 1}};
  EXPECT_EQ(blocks, expectedBlocks);
}

// The line is appended by hand because add accepts only network objects.
TEST_F(ObjectTypes, NoObjectNoName) {
  AcDbObjectId lineId;
  {
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ms->appendAcDbEntity(lineId, line), Acad::eOk);
    line->close();
    ms->close();
  }
  for (const wchar_t* h : {L"", L"0", L"zz", L"FFFFF"}) {
    EXPECT_TRUE(cad->getObjectType(h).IsEmpty()) << CString(h).ToUtf8();
    EXPECT_TRUE(cad->getBlockName(h).IsEmpty());
  }
  EXPECT_EQ(cad->getObjectType(handle(lineId)), L"LINE");
  EXPECT_TRUE(cad->getBlockName(handle(lineId)).IsEmpty());
  // An erased object is gone.
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, lineId, AcDb::kForWrite), Acad::eOk);
  o->erase();
  o->close();
  EXPECT_TRUE(cad->getObjectType(handle(lineId)).IsEmpty());
  // The table search answers only objects: the layer table is no entity.
  EXPECT_TRUE(cad->getObjectType(handle(db->layerTableId())).IsEmpty());
}

// The handles are collected first and stand in the same order as the cases. Only they are used
// afterwards, because the object pointers belong to the database and do not outlast the reload
// between the two passes.
TEST_F(ObjectTypes, NetworkObjectsLookLikeClassicObjects) {
  struct Case {
    vxDbConnectedObject* obj;
    const wchar_t* type;
    const wchar_t* block;
  } cases[] = {
      {vxDbRohr::create(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), 28, 25), L"LINE", L"UNKNOWN ELEMENT"},
      {new vxDbFlexRohr, L"POLYLINE", L"UNKNOWN ELEMENT"},
      {new vxDbEndBauteil, L"INSERT", L""},
      {new vxDbFlansch, L"", L""},
      {new vxDbUebergang, L"", L""},
      {new vxDbNetComponent, L"INSERT", L""},  // no name, no connection
      {new vxDbPipeArea, L"INSERT", L""},
  };
  std::vector<CString> handles;
  for (const auto& c : cases) handles.push_back(add(c.obj));
  // The answers survive writing the drawing to DXF and reading it again.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < handles.size(); ++i) {
      EXPECT_EQ(cad->getObjectType(handles[i]).ToUtf8(), CString(cases[i].type).ToUtf8()) << i;
      EXPECT_EQ(cad->getBlockName(handles[i]).ToUtf8(), CString(cases[i].block).ToUtf8()) << i;
    }
    if (pass == 0) saveAndReload();
  }
}

// The type follows the shape, and the flexible flag alone turns a straight piece from LINE into
// POLYLINE. The block name stays the same for all of them, even where the type is INSERT.
TEST_F(ObjectTypes, DuctPiecesByShape) {
  vxDbDuct* straight = vxDbDuct::createGerade(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), vxDbDuct::kRund, 200);
  vxDbDuct* flexible = vxDbDuct::createGerade(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), vxDbDuct::kRund, 160);
  flexible->setFlexibel(true);
  auto* bend = new vxDbDuct;
  bend->setArt(vxDbDuct::kBogen);
  const std::pair<vxDbConnectedObject*, const wchar_t*> cases[] = {
      {straight, L"LINE"}, {flexible, L"POLYLINE"}, {bend, L"INSERT"}, {new vxDbVariant, L"INSERT"}};
  for (const auto& [obj, type] : cases) {
    CString h = add(obj);
    EXPECT_EQ(cad->getObjectType(h).ToUtf8(), CString(type).ToUtf8());
    EXPECT_EQ(cad->getBlockName(h), L"UNKNOWN ELEMENT");
  }
}

TEST_F(ObjectTypes, FittingsAreNamedByTheAngleOfTheirConnections) {
  AcGeVector3d at45(std::cos(M_PI / 4), std::sin(M_PI / 4), 0);
  AcGeVector3d at135(std::cos(3 * M_PI / 4), std::sin(3 * M_PI / 4), 0);
  CString bend = add(new vxDbBogen, {{AcGePoint3d(0, 0, 0), AcGeVector3d(-1, 0, 0)}, {AcGePoint3d(50, 20, 0), at45}});
  // The straight end, connection 1, would give FIT_T15 by itself, so FIT_T45 shows that the
  // branch, connection 2, decides the name.
  CString tee = add(new vxDbTStueck, {{AcGePoint3d(-50, 0, 0), AcGeVector3d(-1, 0, 0)},
                                      {AcGePoint3d(50, 0, 0), AcGeVector3d(1, 0, 0)},
                                      {AcGePoint3d(-30, 30, 0), at135}});
  CString bare = add(new vxDbBogen);
  EXPECT_EQ(cad->getObjectType(bend), L"INSERT");
  EXPECT_EQ(cad->getBlockName(bend), L"FIT_R45");
  EXPECT_EQ(cad->getInsertBlockName(bend), L"FIT_R45");
  EXPECT_EQ(cad->getBlockName(tee), L"FIT_T45");
  EXPECT_TRUE(cad->getBlockName(bare).IsEmpty());  // a bend without connections has no angle
}

// Shows the order of the sources: a stored insertion name wins, then the cleaned designation with
// "MAP:" in front, then the size keyword when there is no designation. Without a connection the
// name is empty, even though loose has a designation.
TEST_F(ObjectTypes, ComponentsByInsertionNameOrDesignation) {
  auto* stored = new vxDbNetComponent;
  stored->setWert(401, 2);
  CString storedH = add(stored, kTwoEnds);
  ASSERT_TRUE(GetRodevuzeVars()->make_set(L"TEC_INSNAME", L"TW_VENTIL", 4, id(storedH)));
  auto* manifold = new vxDbNetComponent;
  manifold->setBezeichnung(L"Verteiler DN 25 PN 10, 6 Kreise");
  manifold->setGroessenKeyword(L"Kreise");
  CString manifoldH = add(manifold, kTwoEnds);
  auto* unnamed = new vxDbPipeArea;
  unnamed->setGroessenKeyword(L"d");
  CString unnamedH = add(unnamed, kTwoEnds);
  auto* loose = new vxDbNetComponent;
  loose->setBezeichnung(L"Kugelhahn DN 20");
  CString looseH = add(loose);

  EXPECT_EQ(cad->getBlockName(storedH), L"TW_VENTIL");
  EXPECT_EQ(cad->getBlockName(manifoldH), L"MAP:Verteiler");
  EXPECT_EQ(cad->getBlockName(unnamedH), L"MAP:d");
  EXPECT_TRUE(cad->getBlockName(looseH).IsEmpty());  // no connection
  // A stored name is never overwritten.
  EXPECT_FALSE(rdv::StoreDerivedComponentData(storedH));
  EXPECT_EQ(insName(storedH), L"TW_VENTIL");
}

TEST_F(ObjectTypes, BlockNameOfASurfaceHeatingManifoldOnlyReads) {
  registerApp(L"VX_HZ_BT");
  auto* obj = new vxDbNetComponent;
  // The values are mostly distinct, so that each can be recognised at its place in the record
  // expected below.
  obj->setColorIndex(30);
  obj->setWert(1, L"Kreis 1");
  obj->setWert(2, L"Bad");
  obj->setWert(200, 12.5);
  obj->setWert(201, 0.5);
  obj->setWert(202, 35.0);
  obj->setWert(204, 150.0);
  obj->setWert(400, 3);
  obj->setWert(401, 4);
  obj->setWert(500, 1.5);
  obj->setWert(501, 2.5);
  obj->setWert(502, 3.5);
  CString h = add(obj, kTwoEnds);

  // The name is worked out from the object's values; the three checks after it prove that the
  // question stored no variable, no record and no connection labels.
  EXPECT_EQ(cad->getBlockName(h), L"FLHKV");
  EXPECT_EQ(insName(h), L"<none>");
  EXPECT_TRUE(xdata(h, L"VX_HZ_BT").empty());
  EXPECT_EQ(connection(h, 0), L"//0");

  // Preparing the capture of the element writes what the module reads.
  CString first, second, third;
  // From here on the same object carries all three kinds of data, with the connections labelled by
  // index: 0 is the inlet, 1 the outlet.
  ASSERT_TRUE(cad->prepareNetworkCapture(h, first, second, third));
  EXPECT_EQ(insName(h), L"FLHKV");
  EXPECT_EQ(connection(h, 0), L"Eingang/VL/15");
  EXPECT_EQ(connection(h, 1), L"Ausgang/RL/15");
  using V = AcDbTypedValue;
  // Values never set, such as 203, appear as zeros. The entries of 401 and 400 come in that order,
  // 4 and 3, followed by 7, which equals their sum, and then by the object's own handle.
  const AcDbTypedValueArray expected = {
      V::text(1001, L"VX_HZ_BT"), V::integer(1071, 1),   V::integer(1071, 0),   V::integer(1071, 30),
      V::text(1005, L""),         V::text(1005, L""),    V::text(1000, L"Bad"), V::real(1040, 12.5),
      V::real(1040, 0.5),         V::real(1040, 0.0),    V::real(1040, 0.0),    V::real(1040, 35.0),
      V::real(1040, 0.0),         V::real(1040, 150.0),  V::real(1040, 0.0),    V::real(1040, 0.0),
      V::integer(1071, 4),        V::integer(1071, 3),   V::integer(1071, 7),   V::text(1005, h.GetString()),
      V::text(1000, L"Kreis 1"),  V::text(1000, L"Bad"), V::real(1040, 1.5),    V::real(1040, 2.5),
      V::real(1040, 3.5)};
  AcDbTypedValueArray record = xdata(h, L"VX_HZ_BT");
  // Stops the test on a wrong length, as the loop below indexes both arrays by the expected size.
  // Its messages count items from 1.
  ASSERT_EQ(record.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(record[i] == expected[i]) << "item " << i + 1;
  // Stored now: the name comes from the variable, nothing is written again.
  EXPECT_EQ(cad->getBlockName(h), L"FLHKV");
  EXPECT_FALSE(rdv::StoreDerivedComponentData(h));
}

TEST_F(ObjectTypes, SurfaceHeatingCircuitDataAndRefusedChanges) {
  registerApp(L"VX_HZ_BT");
  auto* circuit = new vxDbPipeArea;
  circuit->setWert(205, 1);
  circuit->setWert(100, 80.0);
  circuit->setWert(101, 20.0);
  // A copy of the shared ends, extended by a second row at y = 10; the indices 2 and 3 come from
  // this order.
  std::vector<std::pair<AcGePoint3d, AcGeVector3d>> four = kTwoEnds;
  four.push_back({AcGePoint3d(0, 10, 0), AcGeVector3d(-1, 0, 0)});
  four.push_back({AcGePoint3d(100, 10, 0), AcGeVector3d(1, 0, 0)});
  CString h = add(circuit, four);
  EXPECT_EQ(cad->getBlockName(h), L"FLHKC");

  // An object that somebody else holds open cannot be changed: only the
  // name is answered.
  AcDbEntity* held = nullptr;
  ASSERT_EQ(acdbOpenObject(held, id(h), AcDb::kForRead), Acad::eOk);
  // An object open for reading cannot be opened for writing, so the call must fail as a whole:
  // neither the name nor a label may have been written by then.
  EXPECT_FALSE(rdv::StoreDerivedComponentData(h));
  held->close();
  EXPECT_EQ(insName(h), L"<none>");
  EXPECT_EQ(connection(h, 3), L"//0");

  // The same call succeeds once the object is closed, so the refusal above came from the open
  // object alone.
  ASSERT_TRUE(rdv::StoreDerivedComponentData(h));
  EXPECT_EQ(connection(h, 0), L"Eingang/VL/15");
  EXPECT_EQ(connection(h, 1), L"Ausgang/RL/15");
  // The second row runs the other way: connection 2 at x = 0 is an outlet and connection 3 at x =
  // 100 an inlet, the reverse of 0 and 1.
  EXPECT_EQ(connection(h, 2), L"Ausgang/RL/15");
  EXPECT_EQ(connection(h, 3), L"Eingang/VL/15");
  AcDbTypedValueArray record = xdata(h, L"VX_HZ_BT");
  ASSERT_EQ(record.size(), 25u);
  EXPECT_TRUE(record[6] == AcDbTypedValue::text(1000, L"Kreisfläche"));
  EXPECT_TRUE(record[9] == AcDbTypedValue::integer(1071, 5));
  // The values set under 100 and 101 arrive side by side at indices 14 and 15, counted from 0.
  EXPECT_TRUE(record[14] == AcDbTypedValue::real(1040, 80.0));
  EXPECT_TRUE(record[15] == AcDbTypedValue::real(1040, 20.0));
  EXPECT_TRUE(record[18] == AcDbTypedValue::integer(1071, 2));
  EXPECT_TRUE(record[20] == AcDbTypedValue::text(1000, L"-1"));
}

// The nearest entry wins, and at equal distance the one earlier in the list: 37.5 lies 7.5 from
// both 30 and 45 and gives 30, while 37.6 gives 45. Angles outside the list take its nearest end,
// so 0 gives 15 and 120 gives 90. The result is an entry of the list itself, hence the exact
// comparison.
TEST(SymbolNames, AngleSnappingKeepsTheEarlierCandidateOnATie) {
  const double bend[] = {15, 30, 45, 60, 90};
  const double tee[] = {15, 45, 67, 90};
  struct Case {
    const double* list;
    int n;
    double angle, expected;
  } cases[] = {
      {bend, 5, 37.5, 30}, {bend, 5, 37.6, 45}, {bend, 5, 52.5, 45}, {bend, 5, 0.0, 15},
      {bend, 5, 75.1, 90}, {bend, 5, 74.9, 60}, {bend, 5, 120, 90},  {tee, 4, 56, 45},
      {tee, 4, 57, 67},    {tee, 4, 30, 15},    {tee, 4, 30.5, 45},  {tee, 4, 78.5, 67},
  };
  for (const auto& c : cases) EXPECT_EQ(rdv::SnapAngle(c.angle, c.list, c.n), c.expected) << c.angle;
}

// A unit vector in the drawing plane, counted anticlockwise from +x.
AcGeVector3d dir(double degrees) {
  double r = degrees * M_PI / 180.0;
  return AcGeVector3d(std::cos(r), std::sin(r), 0.0);
}

TEST(SymbolNames, BendAndTeeNamesFromConnectionNormals) {
  // Connection 0 points out of the fitting against the flow: the run enters
  // along +x, so its outward normal is -x; the other normal points where
  // the run leaves.
  const AcGeVector3d in(-1, 0, 0);
  // The angle has no sign, so -90 is named like 90. A bend keeps the whole angle, so anything
  // beyond 90 ends at R90. A tee counts only what exceeds a right angle: 120 leaves 30, a tie
  // between 15 and 45 that goes to 15, and 150 leaves 60, which is nearer to 67 than to 45. For
  // the same reason 60 gives R60 for a bend but T67 for a tee, whose list has no 60.
  struct Case {
    double outDegrees;
    const wchar_t* bend;
    const wchar_t* tee;
  } cases[] = {
      {0, L"FIT_R15", L"FIT_T15"},    // straight on
      {20, L"FIT_R15", L"FIT_T15"},   // 20 degrees
      {44, L"FIT_R45", L"FIT_T45"},   // 44
      {60, L"FIT_R60", L"FIT_T67"},   // 60
      {90, L"FIT_R90", L"FIT_T90"},   // a right angle
      {-90, L"FIT_R90", L"FIT_T90"},  // the other side
      {120, L"FIT_R90", L"FIT_T15"},  // 120, for a tee 30
      {135, L"FIT_R90", L"FIT_T45"},  // 135, for a tee 45
      {150, L"FIT_R90", L"FIT_T67"},  // 150, for a tee 60
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rdv::BendSymbolName(in, dir(c.outDegrees)), c.bend) << c.outDegrees;
    EXPECT_EQ(rdv::TeeSymbolName(in, dir(c.outDegrees)), c.tee) << c.outDegrees;
  }
  // Out of the drawing plane the same angles give the same names.
  EXPECT_EQ(rdv::BendSymbolName(AcGeVector3d(0, 0, -1), AcGeVector3d(0, std::sin(M_PI / 4), std::cos(M_PI / 4))),
            L"FIT_R45");
}

// Pressure and nominal size details, the keyword and trailing punctuation are dropped, and runs of
// blanks shrink to one. The blank before a removed "DN 20:" stays, as in "Kugelhahn ". A number
// before the keyword can stay too, as in "Speicher 300". An empty designation gives the keyword
// itself.
TEST(SymbolNames, DesignationCleanUp) {
  struct Case {
    const wchar_t* designation;
    const wchar_t* keyword;
    const wchar_t* expected;
  } cases[] = {
      {L"Verteiler DN 25 PN 10, 6 Kreise", L"Kreise", L"Verteiler"},
      {L"Heizkreisverteiler, DN 25", L"Kreise", L"Heizkreisverteiler"},
      {L"Kugelhahn DN 20:", L"Kreise", L"Kugelhahn "},
      {L"", L"d", L"d"},
      {L"PN 16 Ventil", L"x", L"PN 16 Ventil"},  // "PN" at the very start stays
      {L"Schmutzfilter\r\nDN 32 PN 16", L"x", L"Schmutzfilter"},
      {L"Speicher 300 l", L"l", L"Speicher 300"},
      {L"Regler:d 22 mm", L"d", L"Reglermm"},  // the blank after 22 is part of the run
      {L"  Station   Typ A  ", L"Kreise", L"Station Typ A"},
      {L"Pumpe.", L"Kreise", L"Pumpe"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rdv::NormalizeDesignation(c.designation, c.keyword).ToUtf8(), CString(c.expected).ToUtf8());
}

// The result is remembered under the designation alone, so the second call gets the first answer
// although its keyword would otherwise strip "Verteiler". The order of the calls therefore
// matters, and this designation must not be used elsewhere in the same run with another keyword,
// or the first check would depend on the order of the tests.
TEST(SymbolNames, DesignationCacheIgnoresTheKeyword) {
  CString first = rdv::NormalizeDesignation(L"Verteiler 8 Kreise DN 32", L"Kreise");
  EXPECT_EQ(first, L"Verteiler 8");
  EXPECT_EQ(rdv::NormalizeDesignation(L"Verteiler 8 Kreise DN 32", L"Verteiler"), first);
}

}  // namespace
