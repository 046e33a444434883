// Object types and block names: the objects of the fixture house, and the
// rules that name fittings by angle and components by designation.
#include <cmath>

#include "../src/wrapper/SymbolNames.h"
#include "DrawingTestBase.h"

namespace {

struct ObjectTypes : DrawingTest {};

TEST_F(ObjectTypes, TypesAndBlockNamesOfTheFixtureHouse) {
  load(VX_FIXTURES_DIR "/house_drinking_water.dxf");
  std::map<std::wstring, int> types, blocks;
  for (const auto& oid : modelSpace()) {
    CString h = handle(oid);
    CString type = cad->getObjectType(h);
    ++types[type.GetString()];
    CString name = cad->getBlockName(h);
    EXPECT_EQ(cad->getInsertBlockName(h), name);
    if (type == L"INSERT") ++blocks[name.GetString()];
    else EXPECT_TRUE(name.IsEmpty()) << type.ToUtf8();
  }
  const std::map<std::wstring, int> expectedTypes = {
      {L"INSERT", 15}, {L"LINE", 11}, {L"LWPOLYLINE", 7}, {L"POLYLINE", 2}, {L"TEXT", 3}};
  EXPECT_EQ(types, expectedTypes);
  const std::map<std::wstring, int> expectedBlocks = {
      {L"FIT_T90", 7},   {L"TW_DUSCHE", 1},   {L"TW_HAUSANSCHLUSS", 1}, {L"TW_SPEICHER", 1},
      {L"TW_SPUELE", 1}, {L"TW_WASCHTISCH", 1}, {L"TW_WASSERZAEHLER", 1}, {L"TW_WC", 2}};
  EXPECT_EQ(blocks, expectedBlocks);
}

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

AcGeVector3d dir(double degrees) {
  double r = degrees * M_PI / 180.0;
  return AcGeVector3d(std::cos(r), std::sin(r), 0.0);
}

TEST(SymbolNames, BendAndTeeNamesFromConnectionNormals) {
  // Connection 0 points out of the fitting against the flow: the run enters
  // along +x, so its outward normal is -x; the other normal points where
  // the run leaves.
  const AcGeVector3d in(-1, 0, 0);
  struct Case {
    double outDegrees;
    const wchar_t* bend;
    const wchar_t* tee;
  } cases[] = {
      {0, L"FIT_R15", L"FIT_T15"},     // straight on
      {20, L"FIT_R15", L"FIT_T15"},    // 20 degrees
      {44, L"FIT_R45", L"FIT_T45"},    // 44
      {60, L"FIT_R60", L"FIT_T67"},    // 60
      {90, L"FIT_R90", L"FIT_T90"},    // a right angle
      {-90, L"FIT_R90", L"FIT_T90"},   // the other side
      {120, L"FIT_R90", L"FIT_T15"},   // 120, for a tee 30
      {135, L"FIT_R90", L"FIT_T45"},   // 135, for a tee 45
      {150, L"FIT_R90", L"FIT_T67"},   // 150, for a tee 60
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rdv::BendSymbolName(in, dir(c.outDegrees)), c.bend) << c.outDegrees;
    EXPECT_EQ(rdv::TeeSymbolName(in, dir(c.outDegrees)), c.tee) << c.outDegrees;
  }
  // Out of the drawing plane the same angles give the same names.
  EXPECT_EQ(rdv::BendSymbolName(AcGeVector3d(0, 0, -1), AcGeVector3d(0, std::sin(M_PI / 4), std::cos(M_PI / 4))),
            L"FIT_R45");
}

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

TEST(SymbolNames, DesignationCacheIgnoresTheKeyword) {
  CString first = rdv::NormalizeDesignation(L"Verteiler 8 Kreise DN 32", L"Kreise");
  EXPECT_EQ(first, L"Verteiler 8");
  EXPECT_EQ(rdv::NormalizeDesignation(L"Verteiler 8 Kreise DN 32", L"Verteiler"), first);
}

}  // namespace
