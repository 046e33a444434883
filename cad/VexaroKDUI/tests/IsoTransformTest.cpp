// The isometric projection against a hand-worked 30 degree view, the curves
// it approximates, the names and rebuilding of block variants, and the
// isometric drawing mode; a projected drawing read back by ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KdUiTestDb.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/IsoTransform.h"
#include "arx/dbdict.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "arx/rxmsg.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/VexaroVars.h"

namespace {

constexpr double kIsoTestPi = 3.14159265358979323846;
constexpr double kIsoDeg = kIsoTestPi / 180.0;

CIsoTransform IsoPrepared(double planDegrees, const AcGePoint3d& base = AcGePoint3d(),
                          const AcGePoint3d& target = AcGePoint3d()) {
  CIsoTransform iso;
  iso.setPoints(base, target);
  iso.setAngles(planDegrees * kIsoDeg, 90 * kIsoDeg);
  iso.prepare();
  return iso;
}

// The drawing type of the working drawing while it lives (the variable
// removed again when the drawing had none).
struct IsoDrawingTypeScope {
  explicit IsoDrawingTypeScope(int type) { KdUiVars()->make_set(L"VX3D_ZEICHNUNGSTYP", type, 0); }
  ~IsoDrawingTypeScope() { KdUiVars()->set(L"VX3D_ZEICHNUNGSTYP", 1, 0); }
};

AcDbObjectId MakeIsoBlock(AcDbDatabase* db, const wchar_t* name, const std::vector<AcDbEntity*>& entities) {
  auto* record = new AcDbBlockTableRecord;
  record->setName(name);
  const AcDbObjectId id = BlockDefEinfuegen(record, db);
  EXPECT_FALSE(id.isNull());
  AcDbBlockTableRecord* open = nullptr;
  EXPECT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
  for (AcDbEntity* e : entities) {
    EXPECT_EQ(open->appendAcDbEntity(e), Acad::eOk);
    e->close();
  }
  open->close();
  return id;
}

std::vector<AcGePoint2d> IsoVertices(const AcDbPolyline* pl) {
  std::vector<AcGePoint2d> v;
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    AcGePoint2d p;
    pl->getPointAt(i, p);
    v.push_back(p);
  }
  return v;
}

TEST(IsoProjection, PointsAgainstTheHandWorkedThirtyDegreeView) {
  // Plan 30 degrees, depth 90 degrees: x turns by 30 degrees, the depth
  // goes straight up, heights are added to y.
  struct Case {
    AcGePoint3d p, base, target, expected;
  } cases[] = {
      {{1, 0, 0}, {}, {}, {0.8660254, 0.5, 0}},
      {{0, 1, 0}, {}, {}, {0, 1, 0}},
      {{0, 0, 2}, {}, {}, {0, 2, 0}},
      // d = 3: (2, 0, 1) turned to (1.7320508, 1), 3 up the depth, 1 of height.
      {{2, 3, 1}, {}, {}, {1.7320508, 5, 0}},
      // Base at height 1, target at (10, 0, 5): the point 2 above the base
      // shows 2 up at the target's elevation (not 6, the base's and the
      // target's heights mixed).
      {{0, 0, 3}, {0, 0, 1}, {10, 0, 5}, {10, 2, 5}},
      // Pivot away from the origin: (6, 2) about (4, 2) is (4 + 2 cos 30, 2 + 2 sin 30).
      {{6, 2, 0}, {4, 2, 0}, {4, 2, 0}, {5.7320508, 3, 0}},
  };
  for (const Case& c : cases) {
    const AcGePoint3d q = IsoPrepared(30, c.base, c.target).transformPoint(c.p);
    EXPECT_NEAR(q.x, c.expected.x, 1e-7) << c.p.x << " " << c.p.y << " " << c.p.z;
    EXPECT_NEAR(q.y, c.expected.y, 1e-7) << c.p.x << " " << c.p.y << " " << c.p.z;
    EXPECT_NEAR(q.z, c.expected.z, 1e-9);
  }
  EXPECT_NE(IsoPrepared(30).m_skew, 0.0);
  EXPECT_EQ(IsoPrepared(0).m_skew, 0.0);
  // A text's rotation follows its baseline: 0 in plan becomes 30 degrees.
  double r = 0.0;
  IsoPrepared(30).transformPlacement(AcGePoint3d(), AcGeVector3d::kZAxis, r);
  EXPECT_NEAR(r, 30 * kIsoDeg, 1e-9);
}

TEST(IsoProjection, CurvesBecomePolylinesOfTenDegreeSteps) {
  CWorkingDrawing drawing;
  struct Case {
    double plan, start, end;  // degrees; end < 0: a full circle
    unsigned vertices;
    bool closed;
  } cases[] = {
      {30, 0, -1, 35, true},     // a circle: 35 vertices, the last segment 20 degrees
      {30, 10, 105, 10, false},  // 95 degrees: 9 steps of 10.56 degrees
      {30, 0, 5, 2, false},      // 5 degrees: start and end
      {0, 350, 20, 3, false},    // across 0, still replaced in a conformal view
  };
  for (const Case& c : cases) {
    AcDbEntity* e =
        c.end < 0 ? static_cast<AcDbEntity*>(new AcDbCircle(AcGePoint3d(5, 0, 0), AcGeVector3d::kZAxis, 2))
                  : new AcDbArc(AcGePoint3d(5, 0, 0), AcGeVector3d::kZAxis, 2, c.start * kIsoDeg, c.end * kIsoDeg);
    const AcDbObjectId id = drawing.Add(e);
    AcDbEntity* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
    AcDbEntity* replacement = nullptr;
    CIsoTransform iso = IsoPrepared(c.plan);
    ASSERT_TRUE(iso.transformEntity(&open, &replacement));
    EXPECT_EQ(open, nullptr);
    auto* pl = AcDbPolyline::cast(replacement);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->numVerts(), c.vertices) << c.start << "-" << c.end;
    EXPECT_EQ(pl->isClosed(), c.closed);
    // The first vertex: (5 + 2 cos s, 2 sin s) projected.
    const AcGePoint3d first =
        iso.transformPoint(AcGePoint3d(5 + 2 * std::cos(c.start * kIsoDeg), 2 * std::sin(c.start * kIsoDeg), 0));
    EXPECT_NEAR(IsoVertices(pl)[0].x, first.x, 1e-9);
    EXPECT_NEAR(IsoVertices(pl)[0].y, first.y, 1e-9);
    pl->close();
    AcDbEntity* old = nullptr;
    EXPECT_NE(acdbOpenObject(old, id, AcDb::kForRead), Acad::eOk) << "the curve is erased";
  }
  // Conformal: a circle stays a circle, only its centre moves.
  const AcDbObjectId id = drawing.Add(new AcDbCircle(AcGePoint3d(1, 2, 3), AcGeVector3d::kZAxis, 1));
  AcDbEntity* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
  AcDbEntity* replacement = nullptr;
  ASSERT_TRUE(IsoPrepared(0).transformEntity(&open, &replacement));
  ASSERT_EQ(replacement, nullptr);
  EXPECT_NEAR(AcDbCircle::cast(open)->center().y, 2 + 3, 1e-9);  // depth 2 and height 3 upwards
  open->close();
}

namespace {

// A 2D polyline of the model space with its vertices (position, bulge) and elevation.
AcDbObjectId IsoAdd2dPolyline(CWorkingDrawing& drawing, const std::vector<std::pair<AcGePoint3d, double>>& vertices,
                              double elevation) {
  auto* pl = new AcDb2dPolyline;
  pl->setElevation(elevation);
  const AcDbObjectId id = drawing.Add(pl);
  AcDb2dPolyline* open = nullptr;
  EXPECT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
  for (const auto& [at, bulge] : vertices) {
    AcDbObjectId vertex;
    auto* v = new AcDb2dVertex(at, bulge);
    EXPECT_EQ(open->appendVertex(vertex, v), Acad::eOk);
    v->close();
  }
  open->close();
  return id;
}

std::vector<AcGePoint3d> IsoVertices(const AcDb2dPolyline* pl) {
  std::vector<AcGePoint3d> out;
  for (const AcDbObjectId& id : pl->vertexIds()) {
    AcDb2dVertex* v = nullptr;
    if (acdbOpenObject(v, id, AcDb::kForRead) != Acad::eOk || !v) continue;
    out.push_back(v->position());
    v->close();
  }
  return out;
}

AcGeTol IsoTol() {
  AcGeTol tol;
  tol.setEqualPoint(1e-9);
  return tol;
}

std::vector<std::wstring>* g_isoPrinted = nullptr;
void IsoKeepPrinted(const wchar_t* text) {
  if (g_isoPrinted && text) g_isoPrinted->push_back(text);
}

}  // namespace

// A 2D polyline at elevation 2 in the 30 degree view (plan 30, depth 90, base = target = origin),
// by hand: (1, 0, 2) -> rotated (cos 30, sin 30, 2), height up: (0.8660, 2.5, 0); (0, 1, 2) -> depth 1
// along (0, 1): (0, 1, 2), height up: (0, 3, 0); (0, 0, 2) -> (0, 2, 0). A half circle from (1, 0)
// to (-1, 0) (bulge 1, centre the origin) is rebuilt under the skewed view as 19 vertices at
// 10 degree steps, its top (0, 1, 0) projected to (0, 1, 0); in the conformal view (plan 0) the
// bulge stays on its two vertices.
TEST(IsoProjection, TwoDimensionalPolylinesProjectedAndRebuiltWithoutArcs) {
  CWorkingDrawing drawing;
  const AcDbObjectId plain = IsoAdd2dPolyline(drawing, {{{1, 0, 0}, 0.0}, {{0, 1, 0}, 0.0}, {{0, 0, 0}, 0.0}}, 2.0);
  AcDbEntity* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, plain, AcDb::kForWrite), Acad::eOk);
  AcDbEntity* replacement = nullptr;
  ASSERT_TRUE(IsoPrepared(30).transformEntity(&open, &replacement));
  ASSERT_EQ(replacement, nullptr);
  auto* pl = AcDb2dPolyline::cast(open);
  EXPECT_EQ(pl->elevation(), 0.0);
  const std::vector<AcGePoint3d> expected = {{std::cos(30 * kIsoDeg), 2.5, 0}, {0, 3, 0}, {0, 2, 0}};
  const std::vector<AcGePoint3d> got = IsoVertices(pl);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_TRUE(got[i].isEqualTo(expected[i], IsoTol())) << i << ": " << got[i].x << ", " << got[i].y;
  open->close();

  for (const double plan : {30.0, 0.0}) {
    const AcDbObjectId half = IsoAdd2dPolyline(drawing, {{{1, 0, 0}, 1.0}, {{-1, 0, 0}, 0.0}}, 0.0);
    ASSERT_EQ(acdbOpenObject(open, half, AcDb::kForWrite), Acad::eOk);
    replacement = nullptr;
    ASSERT_TRUE(IsoPrepared(plan).transformEntity(&open, &replacement)) << plan;
    ASSERT_NE(open, nullptr);
    pl = AcDb2dPolyline::cast(open);
    ASSERT_NE(pl, nullptr);
    const std::vector<AcGePoint3d> v = IsoVertices(pl);
    if (plan == 30.0) {
      ASSERT_EQ(v.size(), 19u);
      EXPECT_TRUE(v[0].isEqualTo(AcGePoint3d(std::cos(30 * kIsoDeg), 0.5, 0), IsoTol()));
      EXPECT_TRUE(v[9].isEqualTo(AcGePoint3d(0, 1, 0), IsoTol())) << v[9].x << ", " << v[9].y;
      pl->close();
      AcDbEntity* old = nullptr;
      EXPECT_NE(acdbOpenObject(old, half, AcDb::kForRead), Acad::eOk) << "the bulged polyline is erased";
    } else {
      ASSERT_EQ(v.size(), 2u);
      pl->close();
    }
  }
}

// A polyface mesh written by ezdxf, read, projected at 30 degrees, written and read back by
// ezdxf: (1, 0, 0) -> (cos 30, sin 30, 0) = (0.87, 0.50, 0); (0, 1, 0) stays (the depth straight
// up); (0, 0, 2) -> (0, 2, 0) (height up); (2, 3, 1): (2, 0) turned to (1.73, 1), 3 up the
// depth, 1 of height -> (1.73, 5, 0); (4, 0, 0) -> (3.46, 2, 0). The face records keep their
// vertex numbers.
TEST(IsoProjection, PolyfaceMeshVerticesProjectedFaceRecordsKept) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  const std::string script = std::string(VX_KDUI_TEST_DIR) + "/periphery_reader.py";
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string in = (dir / (std::to_string(::getpid()) + "_mesh_in.dxf")).string();
  const std::string out = (dir / (std::to_string(::getpid()) + "_mesh_out.dxf")).string();
  std::string text;
  ASSERT_TRUE(pagereaders::run(
      std::string(pagereaders::kPython) + " " + pagereaders::quote(script) + " meshout " + pagereaders::quote(in),
      text))
      << text;
  AcDbDatabase db(false);
  ASSERT_EQ(db.dxfIn(std::wstring(in.begin(), in.end()).c_str()), Acad::eOk);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  std::vector<AcDbObjectId> ids;
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  delete it;
  ms->close();
  ASSERT_EQ(ids.size(), 1u);
  AcDbEntity* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, ids[0], AcDb::kForWrite), Acad::eOk);
  ASSERT_NE(AcDbPolyFaceMesh::cast(open), nullptr);
  AcDbEntity* replacement = nullptr;
  EXPECT_TRUE(IsoPrepared(30).transformEntity(&open, &replacement));
  EXPECT_EQ(replacement, nullptr);
  open->close();
  std::wstring why;
  ASSERT_EQ(db.dxfOut(std::wstring(out.begin(), out.end()).c_str(), &why), Acad::eOk);
  ASSERT_TRUE(pagereaders::run(
      std::string(pagereaders::kPython) + " " + pagereaders::quote(script) + " mesh " + pagereaders::quote(out), text))
      << text;
  std::error_code ignored;
  std::filesystem::remove(in, ignored);
  std::filesystem::remove(out, ignored);
  EXPECT_EQ(text,
            "VERTEX 0.87 0.50 0.00\n"
            "VERTEX 0.00 1.00 0.00\n"
            "VERTEX 0.00 2.00 0.00\n"
            "VERTEX 1.73 5.00 0.00\n"
            "VERTEX 3.46 2.00 0.00\n"
            "FACE 1 2 3 4\n"
            "FACE 1 3 5 0\n");
}

// Kinds the drawing database keeps as proxies (read from a drawing) are left as they are, each
// named once on the command line by its own DXF name.
TEST(IsoProjection, UnsupportedKindsAreNamedOneByOne) {
  CWorkingDrawing drawing;
  std::vector<std::wstring> printed;
  g_isoPrinted = &printed;
  acutSetTextSink(&IsoKeepPrinted);
  const std::vector<std::wstring> kinds = {L"ELLIPSE", L"HATCH", L"SPLINE", L"TRACE", L"SOLID", L"REGION"};
  std::vector<AcDbEntity*> list;
  for (const std::wstring& kind : kinds) list.push_back(new AcDbProxyEntity(kind));
  CIsoTransform iso = IsoPrepared(30);
  iso.transformEntities(list, true);
  acutSetTextSink(nullptr);
  g_isoPrinted = nullptr;
  ASSERT_EQ(printed.size(), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_NE(printed[i].find(L"Element " + kinds[i] + L" konnte nicht transformiert werden"), std::wstring::npos)
        << CStringA(printed[i].c_str()).GetString();
    EXPECT_EQ(list[i]->dxfTypeName(), kinds[i]);
  }
  for (AcDbEntity* e : list) delete e;
}

TEST(IsoProjection, VariantNamesByRotationMirroringAndNormal) {
  CWorkingDrawing drawing;
  MakeIsoBlock(drawing.db(), L"B", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0))});
  struct Case {
    double rotation;
    AcGeScale3d scale;
    AcGeVector3d normal;
    const wchar_t* name;
  } cases[] = {
      {0, {1, 1, 1}, {0, 0, 1}, L"B_ISO30"},
      {0, {2, 3, 1}, {0, 0, 1}, L"B_ISO30"},
      {90 * kIsoDeg, {1, 1, 1}, {0, 0, 1}, L"B_ISO30R90"},
      {0, {-1, 1, 1}, {0, 0, 1}, L"B_ISO30S-111"},
      {0, {1, 1, 1}, {0, 0, -1}, L"B_ISO30N00-1"},
  };
  for (const Case& c : cases) {
    AcDbBlockReference ref(AcGePoint3d(), getBlockDefId(L"B"));
    ref.setRotation(c.rotation);
    ref.setScaleFactors(c.scale);
    ref.setNormal(c.normal);
    const CString name = IsoPrepared(30).variantName(L"B", &ref);
    EXPECT_EQ(name, CString(c.name)) << CStringA(name).GetString();
    AcDbObjectId variant;
    EXPECT_EQ(IsoPrepared(30).makeBlockVariant(&ref, variant), c.name[0] != 0);
    EXPECT_EQ(variant.isNull(), c.name[0] == 0);
    if (!variant.isNull()) {
      EXPECT_EQ(getBlockDefId(name), variant);
    }
  }
}

TEST(IsoProjection, AVariantIsRebuiltWhenItsSourceChanged) {
  CWorkingDrawing drawing;
  const AcDbObjectId source =
      MakeIsoBlock(drawing.db(), L"V", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0))});
  AcDbBlockReference ref(AcGePoint3d(), source);
  AcDbObjectId first, again, rebuilt;
  ASSERT_TRUE(IsoPrepared(30).makeBlockVariant(&ref, first));
  ASSERT_TRUE(IsoPrepared(30).makeBlockVariant(&ref, again));
  EXPECT_EQ(first, again);
  auto endOfLine = [&](const AcDbObjectId& block) {
    AcDbBlockTableRecord* r = nullptr;
    EXPECT_EQ(acdbOpenObject(r, block, AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray ids = r->entityIds();
    r->close();
    EXPECT_EQ(ids.size(), 1u);
    AcDbLine* line = nullptr;
    EXPECT_EQ(acdbOpenObject(line, ids.at(0), AcDb::kForRead), Acad::eOk);
    const AcGePoint3d p = line->endPoint();
    line->close();
    return p;
  };
  EXPECT_NEAR(endOfLine(first).x, 8.660254, 1e-6);
  // The source line grows to 20: the same variant shows the new state.
  AcDbBlockTableRecord* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, source, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId lineId = r->entityIds().at(0);
  r->close();
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForWrite), Acad::eOk);
  line->setEndPoint(AcGePoint3d(20, 0, 0));
  line->close();
  ASSERT_TRUE(IsoPrepared(30).makeBlockVariant(&ref, rebuilt));
  EXPECT_EQ(rebuilt, first);
  EXPECT_NEAR(endOfLine(rebuilt).x, 17.320508, 1e-6);
  EXPECT_NEAR(endOfLine(rebuilt).y, 10.0, 1e-9);
}

TEST(IsoMode, DrawingTypesSidesAndParallelAngles) {
  CWorkingDrawing drawing;
  // A drawing without the setting is a plan.
  EXPECT_FALSE(isIsoDrawing());
  struct Case {
    int type;
    bool iso;
  } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}};
  for (const Case& c : cases) {
    IsoDrawingTypeScope type(c.type);
    EXPECT_EQ(isIsoDrawing(), c.iso) << c.type;
    // Without an editor the snap settings give the left side.
    EXPECT_EQ(isIsoLeft(), c.type >= 3) << c.type;
  }
  IsoSideFromSnap() = 0;
  IsoLeftFixed() = 0;
  {
    IsoDrawingTypeScope type(3);
    EXPECT_FALSE(isIsoLeft());
  }
  IsoSideFromSnap() = 1;
  struct Angles {
    double a, b;
    bool parallel;
  } angles[] = {{kIsoTestPi, 0, true},
                {0, 2 * kIsoTestPi, true},
                {kIsoTestPi / 2, 0, false},
                {0.3, 0.3 + 3 * kIsoTestPi, true},
                {0.3, 0.3 + kIsoTestPi + 1e-6, false}};
  for (const Angles& a : angles) EXPECT_EQ(isParallelAngle(a.a, a.b, 1e-10), a.parallel) << a.a << " " << a.b;
}

TEST(IsoMode, TheLineAtAPoint) {
  CWorkingDrawing drawing;
  // A line running up to the left: measured against -x, 45 degrees.
  drawing.Add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(-10, 10, 0)));
  double angle = -1;
  ASSERT_TRUE(getLineAngleAt(AcGePoint3d(-5, 5, 0), angle));
  EXPECT_NEAR(angle, 45 * kIsoDeg, 1e-12);
  // Nothing within a drawing unit: no answer, the angle untouched.
  angle = -1;
  EXPECT_FALSE(getLineAngleAt(AcGePoint3d(20, 0, 0), angle));
  EXPECT_EQ(angle, -1);
  // Where two lines cross: no answer.
  drawing.Add(new AcDbLine(AcGePoint3d(-10, 0, 0), AcGePoint3d(0, 10, 0)));
  EXPECT_FALSE(getLineAngleAt(AcGePoint3d(-5, 5, 0), angle));
}

TEST(IsoMode, VariantFilesBesideThePlanSymbolOnly) {
  CWorkingDrawing drawing;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("iso_variants_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "HK_ISO30L.dxf") << "0\nEOF\n";
  std::ofstream(dir / "WT_ISO45.dxf") << "0\nEOF\n";
  const CString folder = CString(dir.c_str()) + L"/";
  struct Case {
    int type;
    int fixedLeft;  // -1: from the snap settings
    const wchar_t* name;
    const wchar_t* block;  // expected
    bool file;             // the path turns to the variant's
  } cases[] = {
      {3, -1, L"HK", L"HK_ISO30L", true}, {3, 0, L"HK", L"HK", false},         // no file HK_ISO30R beside it
      {4, -1, L"HK", L"HK", false},                                            // 45 degrees to the left: none
      {4, 0, L"HK", L"HK", false},                                             // HK_ISO45 missing
      {4, 0, L"WT", L"WT_ISO45", true},   {4, -1, L"WT", L"WT", false},        // to the left: the plan symbol
      {1, -1, L"HK", L"HK", false},       {3, -1, L"../HK", L"../HK", false},  // a name that is no bare name
  };
  for (const Case& c : cases) {
    IsoDrawingTypeScope type(c.type);
    if (c.fixedLeft >= 0) {
      IsoSideFromSnap() = 0;
      IsoLeftFixed() = c.fixedLeft;
    }
    CString block = c.name, path = folder + c.name + L".dwg";
    const CString before = path;
    getIsoVariant(block, path);
    IsoSideFromSnap() = 1;
    EXPECT_EQ(block, CString(c.block)) << c.type;
    EXPECT_EQ(path, c.file ? folder + c.block + L".dwg" : before) << c.type;
  }
  std::filesystem::remove_all(dir);
}

TEST(IsoMode, DefinitionConversionKeepsVerticalLinesAndTurnsTheRest) {
  CWorkingDrawing drawing;
  MakeIsoBlock(drawing.db(), L"D",
               {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0)),
                new AcDbLine(AcGePoint3d(0, 2, 0), AcGePoint3d(4, 2, 0))});
  IsoDrawingTypeScope type(3);
  IsoSideFromSnap() = 0;
  IsoLeftFixed() = 0;  // right: +30 degrees
  convertDefinitionToIso(L"D");
  IsoSideFromSnap() = 1;
  AcDbBlockTableRecord* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, getBlockDefId(L"D"), AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray ids = r->entityIds();
  r->close();
  ASSERT_EQ(ids.size(), 2u);
  AcDbLine* vertical = nullptr;
  ASSERT_EQ(acdbOpenObject(vertical, ids[0], AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(vertical->startPoint().x, vertical->endPoint().x, 1e-12);
  EXPECT_NEAR(vertical->endPoint().y - vertical->startPoint().y, 5.0, 1e-12);
  vertical->close();
  AcDbLine* level = nullptr;
  ASSERT_EQ(acdbOpenObject(level, ids[1], AcDb::kForRead), Acad::eOk);
  // (4, 2) about (0, 2) by 30 degrees: (3.4641016, 4).
  EXPECT_NEAR(level->endPoint().x, 3.4641016, 1e-7);
  EXPECT_NEAR(level->endPoint().y, 4.0, 1e-9);
  level->close();
}

// Two radiators and a tee projected at 30 degrees, read back by ezdxf: the
// references name their variants, and the variants hold the projected lines.
TEST(IsoMode, AProjectedDrawingReadByEzdxf) {
  if (!pagereaders::havePythonModule("ezdxf")) GTEST_SKIP() << "python3-ezdxf";
  CWorkingDrawing drawing;
  // A radiator 1000 wide and 600 high on its front (a box in the XZ plane
  // seen from the plan: the bottom edge in x, the height in z), a tee with
  // its branch along the depth.
  MakeIsoBlock(drawing.db(), L"HK_22",
               {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)),
                new AcDbLine(AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 0, 600)),
                new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 20)});
  MakeIsoBlock(drawing.db(), L"TEE",
               {new AcDbLine(AcGePoint3d(-50, 0, 0), AcGePoint3d(50, 0, 0)),
                new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 50, 0))});
  struct Placed {
    const wchar_t* block;
    AcGePoint3d at;
    double rotation;
  } placed[] = {{L"HK_22", {0, 0, 0}, 0}, {L"HK_22", {2000, 1000, 0}, 0}, {L"TEE", {1000, 500, 0}, 90 * kIsoDeg}};
  for (const Placed& p : placed) {
    auto* ref = new AcDbBlockReference(p.at, getBlockDefId(p.block));
    ref->setRotation(p.rotation);
    const AcDbObjectId id = drawing.Add(ref);
    AcDbEntity* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
    AcDbEntity* replacement = nullptr;
    ASSERT_TRUE(IsoPrepared(30).transformEntity(&open, &replacement));
    replacement->close();
  }
  const std::string file = drawing.Save("iso_drawing.dxf");
  const std::string script = std::string(VX_KDUI_TEST_DIR) + "/periphery_reader.py";
  std::string out;
  ASSERT_TRUE(pagereaders::run(
      std::string(pagereaders::kPython) + " " + pagereaders::quote(script) + " iso " + pagereaders::quote(file), out))
      << out;
  // Inserts: the second radiator at (2000 cos 30, 2000 sin 30 + 1000) = (1732.05, 2000).
  EXPECT_NE(out.find("INSERT HK_22_ISO30 0.00 0.00"), std::string::npos) << out;
  EXPECT_NE(out.find("INSERT HK_22_ISO30 1732.05 2000.00"), std::string::npos) << out;
  EXPECT_NE(out.find("INSERT TEE_ISO30R90 866.03 1000.00"), std::string::npos) << out;
  // The radiator's bottom turned by 30 degrees, its height straight up.
  EXPECT_NE(out.find("HK_22_ISO30 LINE 0.00 0.00 866.03 500.00"), std::string::npos) << out;
  EXPECT_NE(out.find("HK_22_ISO30 LINE 866.03 500.00 866.03 1100.00"), std::string::npos) << out;
  EXPECT_NE(out.find("HK_22_ISO30 LWPOLYLINE 35 closed"), std::string::npos) << out;
  // The tee turned by 90 degrees first: its run along y (the depth, up),
  // its branch along -x (turned by 30 degrees).
  EXPECT_NE(out.find("TEE_ISO30R90 LINE 0.00 -50.00 0.00 50.00"), std::string::npos) << out;
  EXPECT_NE(out.find("TEE_ISO30R90 LINE 0.00 0.00 -43.30 -25.00"), std::string::npos) << out;
}

}  // namespace
