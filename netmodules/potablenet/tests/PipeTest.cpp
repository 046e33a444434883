// The drinking-water pipe in the real host: sizing along its table, lengths, velocity and
// friction, heat loss, insulation, its records and old blocks, its bill-of-material lines and its
// property dialog. Values worked by hand in the comments.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "StubCadWrapper.h"
#include "NetworkParts.h"
#include "PipeTables.h"
#include "PotableHostFixture.h"
#include "arx/arx.h"
#include "corebase/LogCapture.h"
#include "netcommon/StListe.h"
#include "netframework/BomArticles.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/GeometryScope.h"
#include "netmodel/RohrDlg.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/ProjectData.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"
#include "sizing/PipeHeat.h"

namespace {

// A pipe along given points, as a polyline element would give them.
class PolylinePipe : public TwRohr {
 public:
  PolylinePipe(std::initializer_list<vxBasePoint3d> points) : TwRohr(CString()) {
    setPolyline(true);
    for (const vxBasePoint3d& p : points) m_points.Add(p);
  }
  int getPolylinePoints(vxBasePoint3dArray& points) const override {
    points.Copy(m_points);
    return static_cast<int>(points.GetSize());
  }

 private:
  vxBasePoint3dArray m_points;
};

// A user-defined insulation of the pipe's own choice.
void OwnInsulation(TwRohr& pipe, int thicknessMm, double lambda) {
  pipe.setDaemmung(L"::::0:");  // mode 0, no catalogue product
  IsoSelection& iso = pipe.getDaemmungsEigene();
  iso.m_ignoreSeries = 1;
  iso.m_thickness = thicknessMm;
  iso.m_lambda = lambda;
}

}  // namespace

class PipeTest : public EmptyDrawingFixture {
 protected:
  void SetUp() override {
    EmptyDrawingFixture::SetUp();
    if (HasFatalFailure()) return;
    initialise();
    tables = std::make_unique<TestPipeTables>();
  }
  void TearDown() override {
    tables.reset();
    EmptyDrawingFixture::TearDown();
  }

  // A pipe on the copper table (the settings' default) at a DN.
  std::unique_ptr<TwRohr> pipe(int dn, bool fixed = false, const CString& id = CString()) {
    auto p = std::make_unique<TwRohr>(id);
    p->setTecData(nullptr);
    p->getDimension().DN = dn;
    p->getDimension().set = fixed;
    p->assignDimension();
    return p;
  }

  // A line element of the drawing from a to b.
  CString line(const AcGePoint3d& a, const AcGePoint3d& b) { return appendToModelSpace(new AcDbLine(a, b)); }

  // A lightweight polyline of the drawing through the points with their bulges.
  CString polyline(const std::vector<std::pair<AcGePoint2d, double>>& vertices, bool closed) {
    auto* entity = new AcDbPolyline;
    for (unsigned int i = 0; i < vertices.size(); ++i) entity->addVertexAt(i, vertices[i].first, vertices[i].second);
    entity->setClosed(closed);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, HostBridgeInterface::curDb()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    ms->close();
    return CString(id.handle().ascii().c_str());
  }
  // A pipe drawn as that polyline.
  std::unique_ptr<TwRohr> drawnPipe(const CString& handle) {
    auto p = pipe(20, false, handle);
    p->setPolyline(true);
    return p;
  }

  // The manufacturer's catalogue of the data folders instead of the test tables.
  void useManufacturerCatalogue() {
    tables.reset();
    settings().catalogueKey = L"AQUAVIA";
    settings().defaultRigidPipeSystem.Empty();
    settings().defaultFlexiblePipeSystem.Empty();
    ASSERT_TRUE(LoadCatalogueData(L"AQUAVIA"));
  }

  std::unique_ptr<TestPipeTables> tables;
};

// The sizing slots along the copper table (DN 12 is no standard size): the result and the DN after.
TEST_F(PipeTest, SizingAlongTheTable) {
  enum Op { kIncrease, kDecrease, kFit, kAssign };
  struct Case {
    const char* what;
    int dn;
    bool fixed;
    bool inliner;
    Op op;
    int result;
    int dnAfter;
  };
  const Case cases[] = {
      {"one size up", 20, false, false, kIncrease, 25, 25},
      {"one size down", 20, false, false, kDecrease, 15, 15},
      {"above the largest", 50, false, false, kIncrease, -3, 50},
      {"below the smallest standard size", 15, false, false, kDecrease, -3, 15},
      {"fixed: no step up", 20, true, false, kIncrease, -5, 20},
      {"fixed: no step down", 20, true, false, kDecrease, -5, 20},
      {"fit from nothing: first standard size", 0, false, false, kFit, 15, 15},
      {"fit fixed to a non-standard size", 12, true, false, kFit, 12, 12},
      {"fit fixed beyond the table: the last size", 65, true, false, kFit, -3, 50},
      {"assign: next standard size", 12, false, false, kAssign, 15, 15},
      {"assign fixed: any size", 12, true, false, kAssign, 12, 12},
      {"assign beyond the table: the largest standard size", 65, false, false, kAssign, -3, 50},
      {"assign fixed beyond the table: the largest size", 65, true, false, kAssign, -3, 50},
      {"inliner at its largest DN", 32, false, true, kIncrease, -5, 32},
      {"inliner at its smallest DN", 25, false, true, kDecrease, -5, 25},
      {"inliner within its range", 25, false, true, kIncrease, 32, 32},
      {"inliner fitted down into its range", 50, true, true, kFit, 32, 32},
      {"inliner fitted up into its range", 15, true, true, kFit, 25, 25},
  };
  settings().inlinerCirculation = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = std::make_unique<TwRohr>(CString());
    p->setTecData(nullptr);
    p->getDimension().DN = c.dn;
    p->getDimension().set = c.fixed;
    if (c.inliner) p->getDimension().setInliner(CRohrDimension());
    int result = 0;
    switch (c.op) {
      case kIncrease: result = p->increaseDimension(); break;
      case kDecrease: result = p->decreaseDimension(); break;
      case kFit: result = p->fitDimension(); break;
      case kAssign: result = p->assignDimension(); break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(p->getDimension().DN, c.dnAfter);
  }
  settings().inlinerCirculation = 0;

  // The entry of DN 25 is 28 x 1: d_i 26 mm, d_a 28 mm, the table's roughness 0.0015 mm.
  auto p = pipe(20);
  ASSERT_EQ(p->increaseDimension(), 25);
  EXPECT_DOUBLE_EQ(p->getDimension().innerDiameter, 0.026);
  EXPECT_DOUBLE_EQ(p->getDimension().outerDiameter, 0.028);
  EXPECT_NEAR(p->getDimension().roughness, 0.0015e-3, 1e-12);
  CString text;
  EXPECT_EQ(p->getDimensionText(text), 25);
  EXPECT_EQ(text, L"Cu 28 x 1");
  EXPECT_EQ(p->getDimensionName(text), 25);
  EXPECT_EQ(text, L"28 x 1");
  EXPECT_EQ(p->getDimTabName(), L"Kupfer");

  // Without table: -4 everywhere, an empty entry and no roughness.
  tables.reset();
  auto bare = std::make_unique<TwRohr>(CString());
  bare->setName(L"Alt");
  bare->setTecData(nullptr);
  bare->getDimension().DN = 20;
  for (int r : {bare->increaseDimension(), bare->decreaseDimension(), bare->fitDimension(), bare->assignDimension()})
    EXPECT_EQ(r, -4);
  EXPECT_EQ(bare->getConnectionDimension(nullptr)->DN, 0);
  EXPECT_EQ(bare->getConnectionDimension(nullptr)->name, CString());
  EXPECT_EQ(bare->getDimension().roughness, 0.0);
  EXPECT_EQ(bare->getName(), CString());
}

// A pipe whose table was changed under it (sized DN 65 on steel 76.1 x 2.9: d_i 70.3 mm) above the
// copper table's largest size takes that size, 54 x 2 (DN 50, d_i 50 mm, d_a 54 mm), and reports it
// too large: no diameters of the steel table stay behind. A size the table holds but does not offer
// above its largest standard size stays, with the table's diameters.
TEST_F(PipeTest, AssignAboveTheTableKeepsNoForeignDiameters) {
  auto p = pipe(50);
  p->getDimension().DN = 65;
  p->getDimension().innerDiameter = 0.0703;
  p->getDimension().outerDiameter = 0.0761;
  EXPECT_EQ(p->assignDimension(), -3);
  EXPECT_EQ(p->getDimension().DN, 50);
  EXPECT_DOUBLE_EQ(p->getDimension().innerDiameter, 0.050);
  EXPECT_DOUBLE_EQ(p->getDimension().outerDiameter, 0.054);
  CString text;
  EXPECT_EQ(p->getDimensionText(text), 50);
  EXPECT_EQ(text, L"Cu 54 x 2");

  // DN 50 no standard size: the largest standard size is DN 40, and the pipe at DN 50 keeps it.
  for (SDim* d = tables->table().GetFirst(); d; d = d->next)
    if (d->DN == 50) d->flags = 0x1u;
  p->getDimension().innerDiameter = 0.0703;
  EXPECT_EQ(p->assignDimension(), 50);
  EXPECT_EQ(p->getDimension().DN, 50);
  EXPECT_DOUBLE_EQ(p->getDimension().innerDiameter, 0.050);
}

// Both ends and every asker get the pipe's own entry, which follows the pipe's size: two pipes
// never share one.
TEST_F(PipeTest, ConnectionEntryIsThePipesOwn) {
  auto a = pipe(20);
  auto b = pipe(32);
  TwRohr neighbour{CString()};
  SDim* ofA = a->getConnectionDimension(&neighbour);
  SDim* ofB = b->getConnectionDimension(&neighbour);
  EXPECT_NE(ofA, ofB);
  EXPECT_EQ(ofA, a->getConnectionDimension(nullptr));
  EXPECT_EQ(ofA->DN, 20);
  EXPECT_EQ(ofB->DN, 32);
  EXPECT_EQ(ofA->name, L"22 x 1");
  a->increaseDimension();
  EXPECT_EQ(a->getConnectionDimension(&neighbour)->DN, 25);
  EXPECT_EQ(b->getConnectionDimension(&neighbour)->DN, 32);
}

// Lengths: fixed, from a line element (3000 by 4000 drawing units, mm: 5 m) times the length
// factor, along a polyline, and of a polyline without points.
TEST_F(PipeTest, LengthsFromTheDrawingOrFixed) {
  auto p = pipe(20, false, line(AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 4000, 0)));
  p->addAnschluss(new vxNetAnschluss);
  p->addAnschluss(new vxNetAnschluss);
  p->getAnschlussAt(0)->position = {0, 0, 0};
  p->getAnschlussAt(1)->position = {3000, 4000, 0};
  EXPECT_NEAR(p->getLength(), 5.0, 1e-6);
  settings().lengthFactor = 1.1;
  EXPECT_NEAR(p->getLength(), 5.5, 1e-6);
  settings().lengthFactor = 1.0;
  p->setFixedLength(2.25);
  EXPECT_TRUE(p->hasFixedLength());
  EXPECT_DOUBLE_EQ(p->getLength(), 2.25);
  p->setFixedLength(0.0);  // back to the global setting
  EXPECT_FALSE(p->hasFixedLength());
  EXPECT_EQ(p->getLaengenModus(), TwRohr::kLaengeGlobal);
  EXPECT_NEAR(p->getLength(), 5.0, 1e-6);

  // 1000 + 2000 + 500 units; the middle of the longest (second) segment.
  PolylinePipe bent({{0, 0, 0}, {1000, 0, 0}, {1000, 2000, 0}, {1500, 2000, 0}});
  EXPECT_NEAR(bent.getLength(), 3.5, 1e-6);
  const vxBasePoint3d mid = bent.getMidPoint();
  EXPECT_DOUBLE_EQ(mid.x, 1000.0);
  EXPECT_DOUBLE_EQ(mid.y, 1000.0);
  PolylinePipe single({{7, 8, 9}});
  EXPECT_EQ(single.getLength(), 0.0);
  EXPECT_DOUBLE_EQ(single.getMidPoint().x, 7.0);
  PolylinePipe none({});
  EXPECT_EQ(none.getLength(), 0.0);
  EXPECT_DOUBLE_EQ(none.getMidPoint().x, 0.0);
}

// Drawn lengths along arcs, by hand (mm): a 90° bend of radius 1 m from (0, 0) to (1000, 1000),
// bulge tan(90°/4), is r·π/2 = 1570.80 (its chord 1414.21); a closed polyline of a 90° arc over
// 2000 (radius 2000/(2·sin 45°), length 2221.44), 1000 straight, a half circle over 2000 (bulge 1,
// 3141.59) and the straight closing segment 1000 is 7363.03.
TEST_F(PipeTest, DrawnLengthAlongArcsAndTheClosingSegment) {
  const double quarter = std::tan(3.14159265358979323846 / 8.0);
  auto bend = drawnPipe(polyline({{{0, 0}, quarter}, {{1000, 1000}, 0.0}}, false));
  EXPECT_NEAR(bend->getLength(), 1.5707963, 1e-6);
  auto closed = drawnPipe(polyline({{{0, 0}, quarter}, {{2000, 0}, 0.0}, {{2000, 1000}, 1.0}, {{0, 1000}, 0.0}}, true));
  EXPECT_NEAR(closed->getLength(), 7.3630341, 1e-6);
  // The network listing of the runner measures the same curve the same way.
  EXPECT_NEAR(cad->getCurveLength(closed->getId()), 7363.0341, 1e-3);
}

// Bad polylines: one vertex has no length, a bulge of 1e300 (an arc of a nearly infinite circle)
// counts its chord; each names the pipe in a report and gives a finite length.
TEST_F(PipeTest, DrawnLengthOfBadPolylinesIsFiniteAndReported) {
  const auto reports = [] {
    int n = 0;
    vxReportUtil* list = GetCurrentNetReports();
    for (INT_PTR i = 0; list && i < list->GetSize(); ++i)
      n += list->GetAt(i)->title.Find(L"Fehlerhafte Rohrgeometrie") >= 0;  // behind the element word
    return n;
  };
  const int before = reports();
  auto single = drawnPipe(polyline({{{5, 5}, 0.0}}, false));
  EXPECT_EQ(single->getLength(), 0.0);
  auto huge = drawnPipe(polyline({{{0, 0}, 1e300}, {{3000, 4000}, 0.0}}, false));
  EXPECT_NEAR(huge->getLength(), 5.0, 1e-6);
  EXPECT_EQ(reports(), before + 2);
}

// While a calculation runs the drawing stays: the pipe and its section keep the length read from
// the connections (3000 by 4000 units, mm: 5 m). A fixed length or length factor set within the
// scope, and every new scope, read it again (6000 by 8000: 10 m); without a scope every call reads.
TEST_F(PipeTest, LengthsKeptWhileTheDrawingStays) {
  auto p = pipe(20);
  p->addAnschluss(new vxNetAnschluss);
  p->addAnschluss(new vxNetAnschluss);
  p->getAnschlussAt(1)->position = {3000, 4000, 0};
  vxNetTeilstrecke section;
  section.addBauteil(p.get());
  {
    const FixedGeometryScope scope;
    EXPECT_NEAR(section.getLength(), 5.0, 1e-6);
    p->getAnschlussAt(1)->position = {6000, 8000, 0};
    {
      const FixedGeometryScope nested;  // a nested scope keeps the outer one's values
      EXPECT_NEAR(section.getLength(), 5.0, 1e-6);
    }
    EXPECT_NEAR(p->getLength(), 5.0, 1e-6);
    EXPECT_NEAR(section.getLength(), 5.0, 1e-6);
    settings().lengthFactor = 2.0;  // the kept distance times 2
    EXPECT_NEAR(section.getLength(), 10.0, 1e-6);
    settings().lengthFactor = 1.0;
    p->setFixedLength(2.25);
    EXPECT_FLOAT_EQ(section.getLength(), 2.25f);
    p->setFixedLength(0.0);  // the connections are read again
    EXPECT_NEAR(section.getLength(), 10.0, 1e-6);
  }
  p->getAnschlussAt(1)->position = {3000, 4000, 0};
  {
    const FixedGeometryScope scope;
    EXPECT_NEAR(section.getLength(), 5.0, 1e-6);
  }
  p->getAnschlussAt(1)->position = {0, 4000, 0};
  EXPECT_NEAR(section.getLength(), 4.0, 1e-6);
  EXPECT_NEAR(p->getLength(), 4.0, 1e-6);
  EXPECT_EQ(FixedGeometryScope::current(), 0u);
}

// Cold water (10 °C: nu 1.306e-6 m²/s, rho 999.7 kg/m³), 0.3 l/s in DN 20 (d_i 20 mm): w = 0.955
// m/s, Re = 14 624, Colebrook with k = 0.0015 mm: lambda = 0.02812, R = 641.0 Pa/m; 4 m give
// 2564 Pa. A missing flow or no flow area gives 0, never NaN.
TEST_F(PipeTest, VelocityAndFriction) {
  auto p = pipe(20);
  p->setMedium(MEDIUM_KALT);
  p->setFixedLength(4.0);
  p->getDruckverlust().flow = 3e-4;
  EXPECT_EQ(p->calculate(), 99);
  EXPECT_NEAR(p->getDruckverlust().velocity, 0.9549, 1e-4);
  EXPECT_NEAR(p->getDruckverlust().frictionLoss, 2564.0, 2564.0 * 0.015);

  for (double missing : {DBL_MAX, -DBL_MAX, std::nan("")}) {
    p->getDruckverlust().flow = missing;
    p->calculate();
    EXPECT_EQ(p->getDruckverlust().velocity, 0.0f);
    EXPECT_EQ(p->getDruckverlust().frictionLoss, 0.0f);
  }
  auto flat = pipe(20);
  flat->setFixedLength(4.0);
  flat->getDimension().innerDiameter = 0.0;
  flat->getDruckverlust().flow = 3e-4;
  flat->calculate();
  EXPECT_EQ(flat->getDruckverlust().velocity, 0.0f);
  EXPECT_EQ(flat->getDruckverlust().frictionLoss, 0.0f);
  auto shortPipe = pipe(20);
  shortPipe->setFixedLength(0.0);  // no element, no fixed length: 0 m
  shortPipe->getDruckverlust().flow = 3e-4;
  shortPipe->calculate();
  EXPECT_EQ(shortPipe->getDruckverlust().frictionLoss, 0.0f);
}

// Hazen-Williams: R = 10.67 q^1.852 / (C^1.852 d^4.8655) rho g; 0.3 l/s, d = 20 mm, C = 140: 612.4
// Pa/m. A table without coefficient gives 140 and a warning; the table's own coefficient none.
TEST_F(PipeTest, HazenWilliamsDefaultAndItsReport) {
  settings().pressureLossMethod = kFrictionHazenWilliams;
  const wchar_t* title = L"Fehlende Angabe Rohrreibungsdruckverluste";
  const int before = ReportsTitled(title);
  ASSERT_GE(before, 0);
  auto p = pipe(20);
  p->setMedium(MEDIUM_KALT);
  p->setFixedLength(1.0);
  p->getDruckverlust().flow = 3e-4;
  EXPECT_EQ(p->getHazenWilliamsC(), 140.0);
  p->calculate();
  EXPECT_NEAR(p->getDruckverlust().frictionLoss, 612.4, 612.4 * 0.01);
  EXPECT_GT(ReportsTitled(title), before);

  tables.reset();  // one buffer at a time
  tables = std::make_unique<TestPipeTables>(0.0015f, 130.0f);
  const int withDefault = ReportsTitled(title);
  auto own = pipe(20);
  EXPECT_DOUBLE_EQ(own->getHazenWilliamsC(), 130.0);
  EXPECT_EQ(ReportsTitled(title), withDefault);
  settings().pressureLossMethod = kFrictionDarcyWeisbach;
  EXPECT_EQ(own->getHazenWilliamsC(), 0.0);
}

// Outlet temperature: T_in for k <= 0 or x <= 0, T_amb without flow, else the exponential.
TEST(PipeHeatTest, OutletTemperature) {
  struct Case {
    double k, ta, tin, m, x, expected;
  };
  // 0.19139 W/(m K), 10 m, 0.05 kg/s, cp 4185 J/(kg K): exp(-0.009147) = 0.990894.
  const Case cases[] = {
      {0.0, 283.15, 333.15, 0.05, 10.0, 333.15},      {-1.0, 283.15, 333.15, 0.05, 10.0, 333.15},
      {0.19139, 283.15, 333.15, 0.05, 0.0, 333.15},   {0.19139, 283.15, 333.15, 0.0, 10.0, 283.15},
      {0.19139, 283.15, 333.15, -1.0, 10.0, 283.15},  {0.19139, 283.15, 333.15, 0.05, 10.0, 332.695},
      {0.19139, 298.15, 283.15, 0.05, 10.0, 283.287},
  };
  for (const Case& c : cases) EXPECT_NEAR(GetAustrittstemperatur(c.k, c.ta, c.tin, c.m, c.x), c.expected, 0.002);
}

// Required thickness: up to 22 mm 20, up to 35 mm 30, up to 100 mm the diameter, above 100; half
// of it (rounded) at 50 %; other percentages 0.
TEST(PipeHeatTest, RequiredInsulationThickness) {
  struct Case {
    double d;
    int percent, expected;
  };
  const Case cases[] = {{0.018, 100, 20},  {0.022, 100, 20},  {0.0221, 100, 30}, {0.035, 100, 30},
                        {0.0504, 100, 50}, {0.0506, 100, 51}, {0.100, 100, 100}, {0.150, 100, 100},
                        {0.018, 50, 10},   {0.028, 50, 15},   {0.0425, 50, 22},  {0.018, 75, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetDaemmdickeEnEV(c.d, c.percent), c.expected) << c.d << " " << c.percent;
}

// Insulation percent s / s_req x 0.035 / lambda: d_i 18 mm, 20 mm at 0.035 is 100 %; at 0.040
// 87.5, rounded 88; d_i 26 mm (s_req 30) 67 %; without lambda 0.
TEST_F(PipeTest, InsulationPercent) {
  struct Case {
    double di;
    int thickness;
    double lambda;
    int percent;
  };
  const Case cases[] = {{0.018, 20, 0.035, 100}, {0.018, 20, 0.040, 88}, {0.026, 20, 0.035, 67}, {0.018, 20, 0.0, 0}};
  for (const Case& c : cases) {
    auto p = pipe(20);
    p->setMedium(MEDIUM_WARM);
    OwnInsulation(*p, c.thickness, c.lambda);
    p->getDimension().innerDiameter = c.di;
    EXPECT_EQ(p->getDaemmProzent(), c.percent) << c.di << " " << c.lambda;
  }
}

// A pipe's insulation from the neutral catalogue NESY (data/Matdb/NESY.mmd.txt), product "AxSch",
// λ 0.035 W/(m K): the row is the first whose Da_max reaches the pipe's outer diameter. Copper
// 22 x 1 (DN 20, d_i 20 mm, required 20 mm) takes the row "bis 22 mm", 28 x 1 (DN 25, d_i 26 mm,
// required 30 mm) the row "bis 35 mm"; percent = s / s_req x 0.035 / λ.
TEST_F(PipeTest, CatalogueInsulationThicknessLambdaPercentAndLines) {
  struct Case {
    int dn;
    const wchar_t* series;
    double thicknessMm;
    int percent;
    int daMax;
  } const cases[] = {
      {20, L"50", 10.0, 50, 22}, {20, L"100", 20.0, 100, 22}, {20, L"200", 40.0, 200, 22},
      {25, L"50", 15.0, 50, 35}, {25, L"100", 30.0, 100, 35}, {25, L"200", 60.0, 200, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.series).ToUtf8() + " DN " + std::to_string(c.dn));
    auto p = pipe(c.dn);
    p->setMedium(MEDIUM_WARM);
    p->setFixedLength(3.0);
    ASSERT_TRUE(p->setDaemmung(L"NESY:PG_NESY:AxSch:" + CString(c.series) + L":0:"));
    EXPECT_NEAR(p->getDaemmdicke(true), c.thicknessMm / 1000.0, 1e-9);
    EXPECT_NEAR(p->getWaermeleitfaehigkeit(true), 0.035, 1e-9);
    EXPECT_EQ(p->getDaemmProzent(), c.percent);

    CString text;
    ASSERT_TRUE(p->getDaemmungText(text, true, false));
    CString compact;
    compact.Format(L"Dämmschlauch, λ = 0,035, Neutral (EnEV), Dicke %g mm", c.thicknessMm);
    EXPECT_EQ(text, compact);

    // The system's own host lists no insulation; another host adds the product's pre-text and a
    // line of the pipe's length keyed by group, product, series and Da_max.
    StListeClass inOwnHost;
    ASSERT_TRUE(p->addBillOfMaterials(inOwnHost, nullptr, 1.0));
    EXPECT_EQ(inOwnHost.GetSize(), 1);
    CADWrapper* host = CadInterface::Get();
    StubCadWrapper otherHost;
    CadInterface::Set(&otherHost);
    StListeClass lines;
    const bool added = p->addBillOfMaterials(lines, nullptr, 1.0);
    CadInterface::Set(host);
    ASSERT_TRUE(added);
    ASSERT_EQ(lines.GetSize(), 3);
    CString key;
    key.Format(L"ISO#Dämmung nach EnEVDämmschlauch, λ = 0,035EnEV %s %%%04d", c.series, c.daMax);
    const StLEntry* preText = lines[1];
    EXPECT_EQ(preText->unit, L"_VT");
    EXPECT_EQ(preText->shortText,
              L"Wärmedämmung von Rohrleitungen mit Dämmschläuchen,\nDämmdicke nach Gebäudeenergiegesetz.");
    EXPECT_EQ(preText->articleKey, L"!" + key);
    const StLEntry* insulation = lines[2];
    EXPECT_FLOAT_EQ(insulation->quantity, 3.0f);
    EXPECT_EQ(insulation->manufacturer, L"Neutral (EnEV)");
    EXPECT_EQ(insulation->articleKey, key);
    EXPECT_EQ(insulation->dimensionValue, c.daMax);
    ASSERT_TRUE(p->getDaemmungText(text, false, false));
    EXPECT_EQ(insulation->shortText, text);
    CString full;
    full.Format(
        L"Dämmschlauch, λ = 0,035 (Dämmung nach EnEV)\nNeutral (EnEV) (EnEV %s %%)\nDicke %g mm, D(innen) bis "
        L"%d mm, λ 0.035 W/(mK)",
        c.series, c.thicknessMm, c.daMax);
    EXPECT_EQ(text, full);
  }
}

// Ambient temperature: an own value of -51 °C is no value: hot lines take "TW_ZIRK_GLOBALTAMB"
// (10 °C), cold lines "TW_ZIRK_GLOBALTAMB_WARM" (25 °C); "TW_ZIRK_DELTA_T" is added to any.
TEST_F(PipeTest, AmbientTemperature) {
  struct Case {
    float own;
    uint16_t medium;
    int delta;
    double kelvin;
  };
  const Case cases[] = {{-51.0f, MEDIUM_WARM, 0, 283.15},
                        {-51.0f, MEDIUM_ZIRK, 0, 283.15},
                        {-51.0f, MEDIUM_KALT, 0, 298.15},
                        {-51.0f, MEDIUM_KALTZIRK, 0, 298.15},
                        {-51.0f, MEDIUM_KALT | MEDIUM_RING, 0, 298.15},
                        {20.0f, MEDIUM_WARM, 0, 293.15},
                        {20.0f, MEDIUM_WARM, 3, 296.15}};
  for (const Case& c : cases) {
    auto p = pipe(20);
    p->setMedium(c.medium);
    p->setUmgebungstemperatur(c.own);
    settings().circulationDeltaMode = c.delta;
    EXPECT_NEAR(GetUmgebungstemperaturKelvin(*p), c.kelvin, 1e-9) << c.own << " " << c.medium;
  }
  settings().circulationDeltaMode = 0;
}

// Heat loss in sizing (case 0), 10 m of 22 x 1 (d_i 20 mm) with 20 mm at lambda 0.035 and
// alpha_a 10 W/(m² K): U = 2 pi / (ln(62/22)/0.035 + 2/(10 x 0.062)) = 0.19139 W/(m K).
// 60 °C in, 10 °C around, 0.05 kg/s: Q = 50 x 10 x U = 95.70 W, T_out = 60 - 95.70/(4185 x 0.05)
// = 59.543 °C. A trickle of 0.0001 kg/s would cool below the surroundings: clamped, T_out = T_amb
// and Q = 50 x 4185 x 0.0001 = 20.9 W. A cold pipe in 25 °C warms: Q = -15 x 10 x U = -28.71 W.
TEST_F(PipeTest, HeatLossBothWaysAndClampedAtAmbient) {
  struct Case {
    const char* what;
    uint16_t medium;
    float ambient;
    double tIn, massFlow, heat, tOut;
  };
  const Case cases[] = {
      {"hot water cools", MEDIUM_ZIRK, -51.0f, 333.15, 0.05, 95.70, 332.693},
      {"a trickle stops at the surroundings", MEDIUM_ZIRK, -51.0f, 333.15, 0.0001, 20.9, 283.15},
      {"cold water warms", MEDIUM_KALTZIRK, 25.0f, 283.15, 0.05, -28.71, 283.287},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = pipe(20);
    p->setMedium(c.medium);
    p->setUmgebungstemperatur(c.ambient);
    p->setFixedLength(10.0);
    OwnInsulation(*p, 20, 0.035);
    auto* results = new CZirkErgebnis;
    results->init(c.tIn, c.tIn);
    results->normal.massFlow = c.massFlow;
    p->setZirkErgebnis(results);
    CCalculationCaseScope sizing(0);
    p->calculateHeatLoss();
    EXPECT_NEAR(results->normal.heatLoss, c.heat, std::fabs(c.heat) * 0.005);
    EXPECT_NEAR(results->normal.outletTemperature, c.tOut, 0.005);
  }

  // Simulation (case 1): the exponential; no flow ends at the surroundings; no length passes T_in.
  for (double m : {0.05, 0.0}) {
    auto p = pipe(20);
    p->setMedium(MEDIUM_ZIRK);
    p->setFixedLength(10.0);
    OwnInsulation(*p, 20, 0.035);
    auto* results = new CZirkErgebnis;
    results->init(333.15, 333.15);
    results->normal.massFlow = m;
    p->setZirkErgebnis(results);
    {
      CCalculationCaseScope sizing(0);
      p->calculateHeatLoss();  // the thickness and lambda the simulation takes without recomputing
    }
    CCalculationCaseScope simulation(1);
    p->calculateHeatLoss();
    EXPECT_NEAR(results->normal.outletTemperature, m > 0.0 ? 332.695 : 283.15, 0.005);
    EXPECT_FALSE(std::isnan(results->normal.heatLoss));
  }
  auto none = pipe(20);
  none->setMedium(MEDIUM_ZIRK);
  none->setFixedLength(0.0);
  auto* results = new CZirkErgebnis;
  results->init(333.15, 333.15);
  results->normal.massFlow = 0.05;
  none->setZirkErgebnis(results);
  CCalculationCaseScope simulation(1);
  none->calculateHeatLoss();
  EXPECT_DOUBLE_EQ(results->normal.outletTemperature, 333.15);
}

// The sizing's heat loss takes the insulation's thickness and conductivity from where they are
// chosen, and keeps them for the simulation: 22 x 1 with 20 mm at 0.035 W/(m K), whether given as
// the pipe's own or as the catalogue's row (NESY AxSch 100, "bis 22 mm": 20 mm, 0.035), loses
// Q = 50 K x 10 m x 0.19139 W/(m K) = 95.70 W at 60 °C in 10 °C (worked in the test above).
TEST_F(PipeTest, HeatLossTakesTheInsulationFromItsSource) {
  const struct {
    const char* what;
    bool catalogue;
  } cases[] = {{"own", false}, {"catalogue", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = pipe(20);
    p->setMedium(MEDIUM_ZIRK);
    p->setUmgebungstemperatur(-51.0f);
    p->setFixedLength(10.0);
    if (c.catalogue)
      ASSERT_TRUE(p->setDaemmung(L"NESY:PG_NESY:AxSch:100:0:"));
    else
      OwnInsulation(*p, 20, 0.035);
    auto* results = new CZirkErgebnis;
    results->init(333.15, 333.15);
    results->normal.massFlow = 0.05;
    p->setZirkErgebnis(results);
    CCalculationCaseScope sizing(0);
    p->calculateHeatLoss();
    EXPECT_NEAR(results->normal.heatLoss, 95.70, 95.70 * 0.005);
    EXPECT_NEAR(p->getDaemmdicke(false), 0.020, 1e-9);
    EXPECT_NEAR(p->getWaermeleitfaehigkeit(false), 0.035, 1e-9);
  }
}

// Records of kinds 2 and 9 written, saved in the drawing, reopened and read back.
// A key text replaces the keys of the pipe's own insulation, empty keys included; a piece takes
// over the keys of its pipe, and a pipe without own keys clears those of the piece.
TEST_F(PipeTest, OwnInsulationKeysReplacedAndCopied) {
  TwRohr pipe{CString()};
  EXPECT_EQ(pipe.getDaemmungsString(), L"::::1:");  // the settings' choice, no keys
  ASSERT_TRUE(pipe.setDaemmung(L"NESY:PG_NESY:AxSch:100:0:"));
  TwRohr piece{CString()};
  piece.copyPipeData(pipe);
  EXPECT_EQ(piece.getDaemmungsString(), L"NESY:PG_NESY:AxSch:100:0:");
  ASSERT_TRUE(pipe.setDaemmung(L"::::1:"));
  EXPECT_EQ(pipe.getDaemmungsString(), L"::::1:");
  EXPECT_TRUE(pipe.getDaemmungsEigene().m_hersteller.IsEmpty());
  piece.copyPipeData(TwRohr{CString()});
  EXPECT_EQ(piece.getDaemmungsString(), L"::::1:");
}

// The mode after the keys of a stored insulation text is 0 (own) or 1 (the settings' choice);
// anything else is named with the pipe and the own one taken. Before, "abc" read as 0 without a
// word, "1abc" as 1 and 7 was kept as a mode no reader knows.
TEST_F(PipeTest, InsulationModeIsReadWhole) {
  const struct {
    const wchar_t* mode;
    const wchar_t* text;  // the pipe's insulation text then
    const char* refusal;  // null: none
  } cases[] = {
      {L"1", L"::::1:", nullptr},
      {L"0", L"::::0:", nullptr},
      {L"abc", L"::::0:", "Dämmung, Art = \"abc\" refused (not a number)"},
      {L"1abc", L"::::0:", "Dämmung, Art = \"1abc\" refused (not a number)"},
      {L"1,0", L"::::0:", "Dämmung, Art = \"1,0\" refused (a decimal comma"},
      {L"nan", L"::::0:", "Dämmung, Art = \"nan\" refused (not a finite number)"},
      {L"7", L"::::0:", "Dämmung, Art = \"7\" refused (must be 0 or 1)"},
      {L"-1", L"::::0:", "Dämmung, Art = \"-1\" refused (must be 0 or 1)"},
  };
  for (const auto& c : cases) {
    TwRohr pipe{CString()};
    CLogCapture log;
    ASSERT_TRUE(pipe.setDaemmung(CString(L"::::") + c.mode + L":"));
    EXPECT_EQ(pipe.getDaemmungsString(), CString(c.text)) << CString(c.mode).ToUtf8();
    if (c.refusal)
      EXPECT_NE(log.Text().find(c.refusal), std::string::npos) << c.refusal << "\n" << log.Text();
    else
      EXPECT_EQ(log.Text().find("refused"), std::string::npos) << log.Text();
  }
}

TEST_F(PipeTest, RecordsSurviveSavingAndReopening) {
  const CString id = line(AcGePoint3d(0, 0, 0), AcGePoint3d(2000, 0, 0));
  const int32_t index = AddRohrsystemName(TestPipeTables::kName);
  ASSERT_GE(index, 0);
  {
    TwRohr p(id);
    p.setRohrsystemIndex(index);
    p.applyLeitungsMaterial();
    p.setFixedLength(4.25);
    p.setUmgebungstemperatur(18.5f);
    p.setDaemmung(L"NESY:PG_NESY:AxSch:100:0:");
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    kinds.Add(Vexaro::ftMaterial);
    ASSERT_TRUE(p.saveXData(kinds));
  }
  ASSERT_TRUE(saveAndReopen("pipe_records.dxf"));
  tables.reset();
  initialise();
  tables = std::make_unique<TestPipeTables>();
  AddRohrsystemName(TestPipeTables::kName);
  TwRohr back(id);
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftMaterial);
  ASSERT_TRUE(back.loadXData(kinds));
  EXPECT_EQ(back.getLaengenModus(), TwRohr::kLaengeFest);
  EXPECT_FLOAT_EQ(back.getFesteLaenge(), 4.25f);
  EXPECT_FLOAT_EQ(back.getUmgebungstemperatur(), 18.5f);
  EXPECT_EQ(back.getRohrsystemIndex(), index);
  EXPECT_EQ(back.getMaterialEintragId(), -1);
  ASSERT_NE(back.getDimTab(), nullptr);
  EXPECT_EQ(back.getDimTabName(), TestPipeTables::kName);
  EXPECT_EQ(back.getDaemmungsString(), L"NESY:PG_NESY:AxSch:100:0:");
  EXPECT_EQ(back.getDaemmungsModus(), TwRohr::kDaemmungEigene);
}

// Old byte blocks: 24 bytes fill length, the 32-bit value, mode, ambient temperature, the 16-bit
// value and the key; 16 bytes the first five; any other length nothing. A number as data-set
// name becomes the pipe-system index.
TEST_F(PipeTest, OldBlocksOfEachLength) {
  std::vector<unsigned char> block(24, 0);
  const float length = 3.5f, ambient = 12.5f;
  const int32_t value = 7;
  const int16_t mode = 2, old = 5;
  std::memcpy(block.data(), &length, 4);
  std::memcpy(block.data() + 4, &value, 4);
  std::memcpy(block.data() + 8, &mode, 2);
  std::memcpy(block.data() + 10, &ambient, 4);
  std::memcpy(block.data() + 14, &old, 2);
  std::memcpy(block.data() + 16, "ISO20\0\0", 8);
  struct Case {
    size_t size;
    bool read;
    const wchar_t* key;
  };
  for (const Case& c : {Case{24, true, L"ISO20"}, Case{16, true, L""}, Case{20, false, L""}, Case{30, false, L""}}) {
    SCOPED_TRACE(c.size);
    std::vector<unsigned char> bytes(block.begin(), block.begin() + std::min<size_t>(c.size, 24));
    bytes.resize(c.size, 0);
    TwRohr p{CString()};
    p.setDefaults();
    p.getLegacyData().AddString(kXdAppName, L"Vexaro_1988");
    p.getLegacyData().AddBinary(kXdBinary, bytes.data(), short(bytes.size()));
    EXPECT_TRUE(p.readLegacyXData());
    EXPECT_FLOAT_EQ(p.getFesteLaenge(), c.read ? 3.5f : 0.0f);
    EXPECT_EQ(p.getLaengenModus(), c.read ? 2 : 0);
    EXPECT_FLOAT_EQ(p.getUmgebungstemperatur(), c.read ? 12.5f : -51.0f);
    EXPECT_EQ(p.getAlteDaemmung(), c.key);
  }
  TwRohr named{CString()};
  named.setDefaults();
  const int32_t index = AddRohrsystemName(TestPipeTables::kName);
  CString indexText;
  indexText.Format(L"%d", index);
  named.setDataSetName(indexText);
  named.getLegacyData().AddString(kXdAppName, L"Vexaro_1988");
  named.getLegacyData().AddBinary(kXdBinary, block.data(), short(block.size()));
  named.readLegacyXData();
  EXPECT_EQ(named.getRohrsystemIndex(), index);
  EXPECT_EQ(named.getDataSetName(), TestPipeTables::kName);  // the table's name now
  EXPECT_NE(named.getDimTab(), nullptr);

  // The location block: 65 bytes and more, 57, other lengths from 24 on as far as they go.
  std::vector<unsigned char> stored(70);
  for (size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<unsigned char>(i + 1);
  unsigned char record[41];
  EXPECT_EQ(TwRohr::readLegacyLocationBlock(stored.data(), 65, record), 41u);
  EXPECT_EQ(record[0], 25);
  EXPECT_EQ(record[39], 64);
  EXPECT_EQ(record[40], 65);
  EXPECT_EQ(TwRohr::readLegacyLocationBlock(stored.data(), 57, record), 41u);
  EXPECT_EQ(record[0], 17);
  EXPECT_EQ(record[40], 57);
  EXPECT_EQ(TwRohr::readLegacyLocationBlock(stored.data(), 30, record), 6u);
  EXPECT_EQ(record[0], 25);
  EXPECT_EQ(record[5], 30);
  EXPECT_EQ(record[6], 0);
  std::vector<unsigned char> tiny(stored.begin(), stored.begin() + 10);  // nothing beyond its end is read
  EXPECT_EQ(TwRohr::readLegacyLocationBlock(tiny.data(), tiny.size(), record), 0u);
  for (unsigned char b : record) EXPECT_EQ(b, 0);
}

// The pipe line of user material: 3 m with piece count 2 counts 6 m; with pipes listed by medium
// the article number carries the medium's suffix; no length, no line; in the system's own host no
// insulation line; the pipe keeps its own data-set number.
TEST_F(PipeTest, BillOfMaterialLines) {
  auto p = pipe(20);
  p->setMedium(MEDIUM_WARM);
  p->setFixedLength(3.0);
  p->setPieceCount(2);
  p->setDataSetNumber(L"eigene");
  OwnInsulation(*p, 20, 0.035);
  settings().pipeBillPerPipeType = 1;
  StListeClass lines, material;
  ASSERT_TRUE(p->addBillOfMaterials(lines, &material, 1.0));
  ASSERT_EQ(lines.GetSize(), 1);  // host kind 1: no insulation line
  const StLEntry* line = lines.GetAt(0);
  EXPECT_FLOAT_EQ(line->quantity, 6.0f);
  EXPECT_EQ(line->articleKey, L"USERKupfer0020#TWW");
  EXPECT_EQ(line->shortText, L"Kupfer\n22 x 1");
  EXPECT_EQ(line->dimensionText, L"DN 20");
  EXPECT_EQ(line->dimensionValue, 20);
  EXPECT_EQ(line->manufacturer, TestPipeTables::kName);
  EXPECT_EQ(material.GetSize(), 0);  // no material system, no couplings
  EXPECT_EQ(p->getDataSetNumber(), L"eigene");
  settings().pipeBillPerPipeType = 0;

  // The article number's DN has four digits: a size of three gets one zero in front.
  auto* large = new SDim;
  large->DN = 100;
  large->da = 108.0;
  large->di = 104.0;
  large->armatur = 100;
  large->flags = 0x2u;
  large->name = L"108 x 2";
  tables->table().Add(large);
  auto wide = pipe(100);
  wide->setFixedLength(1.0);
  StListeClass wideLines;
  ASSERT_TRUE(wide->addBillOfMaterials(wideLines, nullptr, 1.0));
  ASSERT_EQ(wideLines.GetSize(), 1);
  EXPECT_EQ(wideLines.GetAt(0)->articleKey, L"USERKupfer0100");
  EXPECT_EQ(wideLines.GetAt(0)->dimensionText, L"DN 100");

  struct Suffix {
    uint16_t medium;
    const wchar_t* text;
  };
  const Suffix suffixes[] = {{MEDIUM_KALT, L"#TW"},
                             {MEDIUM_RING, L"#TW"},
                             {33, L"#TW"},
                             {MEDIUM_WARM, L"#TWW"},
                             {34, L"#TWW"},
                             {MEDIUM_MISCH, L"#TWM"},
                             {35, L"#TWM"},
                             {MEDIUM_ZIRK, L"#TWZW"},
                             {MEDIUM_KALTZIRK, L"#TWZK"},
                             {MEDIUM_UNBEKANNT, L"#?"}};
  for (const Suffix& s : suffixes) EXPECT_EQ(GetRohrMediumSuffix(s.medium), s.text) << s.medium;

  auto empty = pipe(20);
  empty->setFixedLength(0.0);
  StListeClass none;
  EXPECT_FALSE(empty->addBillOfMaterials(none, &material, 1.0));
  EXPECT_EQ(none.GetSize(), 0);
}

// A pipe of a manufacturer's catalogue whose entry has a material set and a pre-text: the
// pre-text comes first as a text-only line keyed like the pipe line; the set's first article is
// the pipe line's article (its number, short text and per-metre factor: 4 m), the further ones go
// into the material list by length.
TEST_F(PipeTest, BillOfMaterialLinesOfAMaterialSetAndAPreText) {
  ASSERT_NO_FATAL_FAILURE(useManufacturerCatalogue());
  auto p = pipe(12);
  ASSERT_EQ(p->getDimTabName(), L"MV-Rohr");
  p->setFixedLength(4.0);
  StListeClass lines, material;
  ASSERT_TRUE(p->addBillOfMaterials(lines, &material, 1.0));
  ASSERT_EQ(lines.GetSize(), 2);
  const StLEntry* preText = lines[0];
  EXPECT_EQ(preText->unit, L"_VT");
  EXPECT_EQ(preText->shortText,
            L"Mehrschichtverbundrohr PE-RT/Al/PE-RT nach DVGW W 542,\nin Stangen zu 5 m liefern und "
            L"verlegen.");
  EXPECT_EQ(preText->articleKey, L"!0012AV-1016");
  const StLEntry* line = lines[1];
  EXPECT_FLOAT_EQ(line->quantity, 4.0f);
  EXPECT_EQ(line->articleNumber, L"AV-1016");
  EXPECT_EQ(line->shortText, L"MV-Rohr 16 x 2,0");
  EXPECT_EQ(line->articleKey, L"0012AV-1016");
  EXPECT_EQ(line->manufacturer, L"MV-Rohr");
  EXPECT_EQ(line->catalog, L"AQUAVIA");
  ASSERT_EQ(material.GetSize(), 1);
  EXPECT_FLOAT_EQ(material[0]->quantity, 4.0f);
  EXPECT_EQ(material[0]->articleNumber, L"AV-6616");
  EXPECT_EQ(material[0]->articleKey, L"ZZ0012AV-6616");

  // The DN 15 entry has neither: no pre-text, the pipe line of user material texts.
  auto plain = pipe(15);
  plain->setFixedLength(1.0);
  StListeClass more;
  ASSERT_TRUE(plain->addBillOfMaterials(more, &material, 1.0));
  ASSERT_EQ(more.GetSize(), 1);
  EXPECT_NE(more[0]->unit, L"_VT");
  EXPECT_EQ(material.GetSize(), 1);
}

// The listing's first bill line of a pipe is the bill's first line: its article number, dimension
// text, quantity and unit, a pre-text's text line where there is one, none without length; the same
// with the bill's reads kept (the texts translated once).
TEST_F(PipeTest, FirstBillLineIsTheBillsFirstLine) {
  struct Case {
    const char* name;
    std::shared_ptr<TwRohr> pipe;
    bool any;
    const wchar_t* articleKey;
    const wchar_t* dimensionText;
    float quantity;
    const wchar_t* unit;
  };
  const auto check = [](const Case& c) {
    SCOPED_TRACE(c.name);
    for (int kept = 0; kept < 2; ++kept) {
      std::optional<BomReadScope> reads;
      if (kept) reads.emplace();
      TwRohr::BillLineFields fields;
      ASSERT_EQ(c.pipe->firstBillLine(fields, c.pipe->getDisplayName()), c.any);
      StListeClass bill;
      c.pipe->addBillOfMaterials(bill, nullptr, 1.0);
      if (!c.any) {
        EXPECT_EQ(bill.GetSize(), 0);
        continue;
      }
      EXPECT_EQ(fields.articleKey, c.articleKey);
      EXPECT_EQ(fields.dimensionText, c.dimensionText);
      EXPECT_FLOAT_EQ(fields.quantity, c.quantity);
      EXPECT_EQ(fields.unit, c.unit);
      ASSERT_GE(bill.GetSize(), 1);
      const StLEntry* first = bill.GetAt(0);
      EXPECT_EQ(fields.articleKey, first->articleKey);
      EXPECT_EQ(fields.dimensionText, first->dimensionText);
      EXPECT_EQ(fields.quantity, first->quantity);
      EXPECT_EQ(fields.unit, first->unit);
    }
  };
  auto user = pipe(20);
  user->setMedium(MEDIUM_WARM);
  user->setFixedLength(3.0);
  user->setPieceCount(2);
  auto none = pipe(20);
  none->setFixedLength(0.0);
  settings().pipeBillPerPipeType = 1;
  check({"user material, 3 m twice, by medium", std::move(user), true, L"USERKupfer0020#TWW", L"DN 20", 6.0f, L"m"});
  check({"no length", std::move(none), false, L"", L"", 0.0f, L""});
  settings().pipeBillPerPipeType = 0;

  ASSERT_NO_FATAL_FAILURE(useManufacturerCatalogue());
  auto preText = pipe(12);
  preText->setFixedLength(4.0);
  check({"a pre-text", std::move(preText), true, L"!0012AV-1016", L"", 1.0f, L"_VT"});
}

// Pipes listed one after the other with the bill's reads kept: each first bill line is the pipe's
// own, whatever another pipe of the same article gave before (its length, DN, medium, the setting
// of a line per pipe type).
TEST_F(PipeTest, FirstBillLinesOfPipesInTurnAreEachPipesOwn) {
  const struct {
    int dn;
    uint16_t medium;
    double length;
    int pieces;
    int perPipeType;
    const wchar_t* articleKey;
    const wchar_t* dimensionText;
    float quantity;
  } cases[] = {
      {20, MEDIUM_WARM, 3.0, 2, 1, L"USERKupfer0020#TWW", L"DN 20", 6.0f},
      {20, MEDIUM_WARM, 1.5, 1, 1, L"USERKupfer0020#TWW", L"DN 20", 1.5f},
      {20, MEDIUM_KALT, 2.0, 1, 1, L"USERKupfer0020#TW", L"DN 20", 2.0f},
      {25, MEDIUM_WARM, 0.5, 1, 1, L"USERKupfer0025#TWW", L"DN 25", 0.5f},
      {20, MEDIUM_WARM, 4.0, 1, 0, L"USERKupfer0020", L"DN 20", 4.0f},
      {20, MEDIUM_WARM, 3.0, 2, 1, L"USERKupfer0020#TWW", L"DN 20", 6.0f},
  };
  BomReadScope reads;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dn << " " << c.medium << " " << c.length << " " << c.perPipeType);
    auto p = pipe(c.dn);
    p->setMedium(c.medium);
    p->setFixedLength(c.length);
    p->setPieceCount(c.pieces);
    settings().pipeBillPerPipeType = c.perPipeType;
    TwRohr::BillLineFields fields;
    ASSERT_TRUE(p->firstBillLine(fields, p->getDisplayName()));
    EXPECT_EQ(fields.articleKey, c.articleKey);
    EXPECT_EQ(fields.dimensionText, c.dimensionText);
    EXPECT_FLOAT_EQ(fields.quantity, c.quantity);
    EXPECT_EQ(fields.unit, L"m");
  }
  settings().pipeBillPerPipeType = 0;
}

// The dialog: a typed length selects "Feste Länge" and OK fixes it; a length of 0 keeps the dialog
// open; "Aus Zeichnung" shows the drawn length (2 m) and OK takes that mode.
TEST_F(PipeTest, PropertyDialog) {
  auto p = pipe(20, false, line(AcGePoint3d(0, 0, 0), AcGePoint3d(2000, 0, 0)));
  p->addAnschluss(new vxNetAnschluss);
  p->addAnschluss(new vxNetAnschluss);
  p->getAnschlussAt(1)->position = {2000, 0, 0};
  driver.ExpectDialog(CRohrDlg::IDD)
      .Do([](CWnd& dlg) {
        CString text;
        dlg.GetWindowText(text);
        EXPECT_EQ(text, L"Technische Daten");
        dlg.GetDlgItemText(CRohrDlg::IDC_LAENGE, text);
        EXPECT_EQ(text, L"2.00");
        EXPECT_EQ(dlg.IsDlgButtonChecked(CRohrDlg::IDC_MODUS_GLOBAL), BST_CHECKED);
      })
      .SetText(CRohrDlg::IDC_LAENGE, L"0")
      .Do([](CWnd& dlg) { EXPECT_EQ(dlg.IsDlgButtonChecked(CRohrDlg::IDC_MODUS_FEST), BST_CHECKED); })
      .Press(IDOK)  // 0: stays open
      .SetText(CRohrDlg::IDC_LAENGE, L"7.5")
      .Press(IDOK);
  EXPECT_EQ(p->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(p->getLaengenModus(), TwRohr::kLaengeFest);
  EXPECT_FLOAT_EQ(p->getFesteLaenge(), 7.5f);

  driver.ExpectDialog(CRohrDlg::IDD)
      .Press(CRohrDlg::IDC_MODUS_ZEICHNUNG)
      .Do([](CWnd& dlg) {
        CString text;
        dlg.GetDlgItemText(CRohrDlg::IDC_LAENGE, text);
        EXPECT_EQ(text, L"2.00");
      })
      .Press(IDOK);
  EXPECT_EQ(p->showPropertiesDialog(nullptr), IDOK);
  EXPECT_EQ(p->getLaengenModus(), TwRohr::kLaengeZeichnung);
  EXPECT_NEAR(p->getLength(), 2.0, 1e-6);
}
