// Speed of the planning call: `runs` times a mounted pre-wall 2400 x 1200
// with a WC and a wash basin planned into a fresh drawing, as the pre-wall
// module does; setup, walls, modules, construction and bill timed apart
// (through the same steps the call takes) and the whole call timed as well;
// against writing and reading back the resulting drawing as DXF in the same
// run. Then a corner wall over a corner (1000/1000/1414, 1400 high) with a
// WC on side b: its construction and its dimensioning timed apart, and the
// whole call with dimensions. Run by hand on a Release build:
//   createbench [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "afx/path.h"
#include "afx/ui/driver.h"
#include "arx/arx.h"
#include "arx/dbents.h"
#include "cadcommon/EditorServices.h"
#include "cadcommon/Entities.h"
#include "catalogue/ModulVarianten.h"
#include "construction/IwKonstruktion.h"
#include "construction/VwKonstruktion.h"
#include "corebase/InstallRoot.h"
#include "corebase/RegUtil.h"
#include "interface/BillOfMaterials.h"
#include "interface/IfIwand.h"
#include "parts/Dimensioning.h"
#include "arx/dbdim.h"
#include "interface/VxModulInsert.h"
#include "model/Eckwand.h"
#include "model/Ridarud.h"
#include "shell/BathShell.h"
#include "shell/PrepareDrawing.h"

namespace {

using Clock = std::chrono::steady_clock;
// steady_clock never runs backwards, so a change of the system time during a run cannot distort a
// figure or make it negative.
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Each member is a sum in milliseconds over all runs; the division by the run count happens only
// when the table is printed.
struct Times {
  double setup = 0, walls = 0, modules = 0, construction = 0, dimensions = 0, bill = 0, total = 0, write = 0, read = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // Text that is no number gives 0 from atoi, and max lifts 0 and negative counts to 1, so the
  // loops run at least once and the divisions by runs have a divisor.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  // An install root given in the environment wins; the data directory built into the program is
  // only the fallback.
  if (!std::getenv("VX_INSTALL_ROOT")) vxInstall::SetInstallRoot(AfxWindowsPath(std::string(VX_BENCH_DATA_DIR) + "/"));
  // The key is set before decideEdition, the same pair that switches the edition further down; the
  // variants are loaded after it.
  CRegUtil::setRegistryKey(L"Vexaro GmbH", nullptr);
  decideEdition();
  bathApp()->registerServices();
  ensureModuleVariantsLoaded();
  // The driver is in place before any wall is checked or drawn, and its scope lasts until main
  // returns, so every loop below runs under it.
  CScriptedDriver driver;
  CUserInteractionDriverScope driverScope(driver);

  CIfIwand d;
  d.type = 0;
  d.mounting = 1;
  d.number = 1;
  d.length1 = 2400;
  d.depth = 200;
  d.height1 = d.height2 = d.height3 = d.height4 = 1200;
  d.fixedLeft = 1;
  CIfIwandSettings s;
  s.claddingThickness = 20;
  s.maxBarLength = 5000;
  s.railOutput = 2;
  s.connectorOutput = 1;
  s.boardOutput = 2;
  s.fillerOutput = 1;
  // The position becomes the x and the height the z of the insertion point, so the WC goes in at x
  // 700, z 400 and the wash basin at x 1700, z 850 of the 2400 long wall.
  struct Element {
    const wchar_t *key, *variant;
    double position, height;
  } elements[] = {{L"3DBAD_KER\\wch35x55", L"WC-Element 1120\nBauhöhe 1120 mm", 700, 400},
                  {L"3DBAD_KER\\wt35x25", L"Waschtisch-Element 1120", 1700, 850}};
  // The variants belong to own; list holds plain pointers to the same objects for the whole call.
  // The stepwise part and the call therefore plan the same elements, and own has to outlive each
  // use of list.
  std::vector<std::unique_ptr<CIfIwandEinbauvariante>> own;
  CIfIwandEinbauvarianteList list;
  for (const Element& e : elements) {
    own.emplace_back(IfIwand::getEinbauVariante(e.key, normaliseVariantText(e.variant)));
    if (!own.back()) {
      std::fprintf(stderr, "createbench: no variant for %ls\n", e.key);
      return 1;
    }
    own.back()->position = e.position;
    own.back()->height = e.height;
    list.AddTail(own.back().get());
  }
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "createbench.dxf";

  Times t;
  // Both are overwritten in each run, so the report shows the counts of the last run, not sums.
  int references = 0, items = 0;
  for (int i = 0; i < runs; ++i) {
    // The steps one by one.
    {
      // Every run starts with a new drawing, so nothing drawn in an earlier run adds to the time
      // or the counts. It is declared first in the block and so destroyed after the wall and the
      // other locals.
      AcDbDatabase db;
      acdbHostApplicationServices()->setWorkingDatabase(&db);
      // Extended data can only be attached under an application name registered in the drawing, so
      // each new database needs this before anything is drawn.
      for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
      CIfIwandReportList reports;
      CIwandReportScope scope(reports);
      auto t0 = Clock::now();
      prepareDrawing(s);
      t.setup += msSince(t0);
      t0 = Clock::now();
      std::unique_ptr<CRidarud> w(newInterfacePrewall(d, &s, 1));
      // draw runs only when check accepts the wall. Otherwise drawn is false, no construction is
      // made and the dimensioning below is passed over.
      const bool drawn = w->check() && w->draw();
      t.walls += msSince(t0);
      t0 = Clock::now();
      for (const auto& e : own) {
        std::vector<CInstWandModulVariante*> found;
        // The search can return several variants for one element key; the one whose name equals
        // the element's variant name is inserted, and the break keeps a second match from being
        // inserted as well.
        findModulVarianten(found, e->elementKey, InstWall::RIDARUD, -1, -1);
        for (CInstWandModulVariante* v : found)
          if (v->name == e->variantName) {
            AcDbObjectIdArray ids;
            VxModulInsert insert;
            // The origin is the element's place along the wall, moved by the depth to negative y
            // and raised to its height. The WC gets (700, -200, 400), and the x and y axes make
            // the plane horizontal.
            const AcGePlane plane(AcGePoint3d(e->position, -d.depth, e->height), AcGeVector3d::kXAxis,
                                  AcGeVector3d::kYAxis);
            // The modules are given the wall's own layer name and its extended data; the data
            // pointer still belongs to the wall.
            insert.insertModules(ids, v->modules, e->elementKey, plane, plane.pointOnPlane(),
                                 w->getLayerName(L"S", L"BEFEST", 1, nullptr), w->m_xdata.Head());
            break;
          }
      }
      t.modules += msSince(t0);
      t0 = Clock::now();
      CIwKonstruktion* k = drawn ? makeWallKonstruktion(w.get()) : nullptr;
      t.construction += msSince(t0);
      t0 = Clock::now();
      if (k) {
        // Two views are dimensioned, one from the oblique direction (-1, -1, 1) brought to unit
        // length and one along negative x.
        const AcGeVector3d iso = AcGeVector3d(-1, -1, 1).normal(), side = -AcGeVector3d::kXAxis;
        const AcDbObjectId ms = acdbHostApplicationServices()->workingDatabase()->modelSpaceId();
        dimensionConstruction(ms, AcGeMatrix3d(), iso, k, true, &iso, false);
        dimensionConstruction(ms, AcGeMatrix3d(), side, k, true, &side, false);
      }
      t.dimensions += msSince(t0);
      t0 = Clock::now();
      CIfIwandStListe a, f, c;
      double area = 0;
      fillBillOfMaterials(a, f, c, area, k, nullptr);
      t.bill += msSince(t0);
      while (!reports.IsEmpty()) delete reports.RemoveHead();
      // The working database is a plain pointer to db, so it is cleared before db goes out of
      // scope at the end of the block.
      acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    // The whole call, then the drawing written and read back.
    AcDbDatabase db;
    // The whole call gets its own new drawing; in the one used for the single steps the wall would
    // be planned a second time.
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
    CIfIwandReportList reports;
    CIfIwandStListe a, f, c;
    double area = 0;
    auto t0 = Clock::now();
    // The last argument is false here and true for the corner wall, whose whole call is timed with
    // dimensions. The dimensions row is thus no part of this total.
    if (!IfIwand::create(reports, a, f, c, area, &s, &d, nullptr, list, false)) {
      std::fprintf(stderr, "createbench: the call failed in run %d\n", i);
      return 1;
    }
    t.total += msSince(t0);
    items = static_cast<int>(a.GetSize() + f.GetSize() + c.GetSize());
    AcDbObjectIdArray ids;
    // No drawing is passed, so the references are counted while db is still the working database,
    // and after the time was taken.
    CollectObjectsOfClass(ids, AcDbBlockReference::desc());
    references = static_cast<int>(ids.size());
    t0 = Clock::now();
    db.dxfOut(file.wstring().c_str());
    t.write += msSince(t0);
    t0 = Clock::now();
    // The argument false leaves out the default contents, as a database that is to be filled from
    // a file needs. Its construction counts towards the read time.
    AcDbDatabase back(false);
    back.dxfIn(file.wstring().c_str());
    t.read += msSince(t0);
    while (!reports.IsEmpty()) delete reports.RemoveHead();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  // One file serves all runs, each writing over the last, so it is removed only after the loop.
  std::filesystem::remove(file);

  // The corner wall.
  CIfIwand e;
  e.type = 5;
  e.mounting = 1;
  e.number = 1;
  // The front is the hypotenuse of a right-angled corner with two sides of 1000: the root of 1000²
  // + 1000² is 1414.21.
  e.length1 = 1414.21;
  e.length2 = e.length3 = 1000;
  e.depth = 600;
  e.height1 = e.height2 = e.height3 = e.height4 = 1400;
  // The WC variant is fetched anew because the one in own already carries the position of the
  // straight wall.
  std::unique_ptr<CIfIwandEinbauvariante> wc(
      IfIwand::getEinbauVariante(elements[0].key, normaliseVariantText(elements[0].variant)));
  if (!wc) return 1;
  wc->face = 3;
  wc->height = 400;
  CIfIwandEinbauvarianteList cornerList;
  cornerList.AddTail(wc.get());
  double cornerConstruction = 0, cornerDimensions = 0, cornerTotal = 0;
  int cornerReferences = 0, cornerDims = 0;
  for (int i = 0; i < runs; ++i) {
    {
      AcDbDatabase db;
      acdbHostApplicationServices()->setWorkingDatabase(&db);
      for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
      CIfIwandReportList reports;
      CIwandReportScope scope(reports);
      prepareDrawing(s);
      // The wall as the call makes it.
      auto w = std::make_unique<CEckwand>();
      // This wall is filled in by hand instead of through newInterfacePrewall; the description and
      // the settings are assigned into objects the wall hands out, so e and s stay unchanged for
      // the next run.
      w->m_isInterfaceWall = 1;
      *w->makeDescription() = e;
      *w->makeSettings() = s;
      w->m_shape = 6;
      w->m_faceWallKind[2] = 1;
      w->m_dirB = AcGeVector3d(-1, 1, 0).normal();
      w->m_height = e.height1;
      // The sides come in another order than the lengths: a is length2, b is length3 and c, the
      // front, is length1, here 1000, 1000 and 1414.21.
      w->m_sideA = e.length2;
      w->m_sideB = e.length3;
      w->m_sideC = e.length1;
      w->m_cornerPoint = AcGePoint3d::kOrigin;
      // The sides, the height, the direction and the corner point are all set before this call,
      // and check and draw follow it.
      w->computeGeometry(true);
      w->setNumber(1);
      // Planning the wall itself stays outside the clock; only the construction and the dimensions
      // are timed here.
      const bool drawn = w->check() && w->draw();
      auto t0 = Clock::now();
      CIwKonstruktion* k = drawn ? makeWallKonstruktion(w.get()) : nullptr;
      cornerConstruction += msSince(t0);
      t0 = Clock::now();
      if (k) {
        const AcGeVector3d top = AcGeVector3d::kZAxis, side = -AcGeVector3d::kYAxis;
        const AcDbObjectId ms = acdbHostApplicationServices()->workingDatabase()->modelSpaceId();
        dimensionConstruction(ms, AcGeMatrix3d(), top, k, true, nullptr, false);
        dimensionConstruction(ms, AcGeMatrix3d(), side, k, false, &side, false);
      }
      cornerDimensions += msSince(t0);
      AcDbObjectIdArray dims;
      // The dimensions are counted in the stepwise drawing, whereas the block references of the
      // corner wall come from the whole call below.
      CollectObjectsOfClass(dims, AcDbAlignedDimension::desc());
      cornerDims = static_cast<int>(dims.size());
      while (!reports.IsEmpty()) delete reports.RemoveHead();
      // The wall is destroyed here, while its drawing is still the working database.
      w.reset();
      acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
    CIfIwandReportList reports;
    CIfIwandStListe a, f, c;
    double area = 0;
    auto t0 = Clock::now();
    if (!IfIwand::create(reports, a, f, c, area, &s, &e, nullptr, cornerList, true)) {
      std::fprintf(stderr, "createbench: the corner-wall call failed in run %d\n", i);
      return 1;
    }
    cornerTotal += msSince(t0);
    AcDbObjectIdArray ids;
    CollectObjectsOfClass(ids, AcDbBlockReference::desc());
    cornerReferences = static_cast<int>(ids.size());
    while (!reports.IsEmpty()) delete reports.RemoveHead();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }

  std::printf("%d runs; per run %d block references, %d bill lines\n", runs, references, items);
  const struct {
    const char* name;
    double ms;
  } rows[] = {{"setup", t.setup},
              {"walls", t.walls},
              {"modules", t.modules},
              {"construction", t.construction},
              {"dimensions", t.dimensions},
              {"bill of materials", t.bill},
              {"create (whole call)", t.total},
              {"reference: DXF write", t.write},
              {"reference: DXF read", t.read}};
  // The second figure is the sum divided by the runs: 100 ms over 50 runs is shown as 2.000 ms per
  // run.
  for (const auto& r : rows) std::printf("%-24s %9.2f ms total  %8.3f ms per run\n", r.name, r.ms, r.ms / runs);
  std::printf("corner wall: %d block references, %d dimensions\n", cornerReferences, cornerDims);
  const struct {
    const char* name;
    double ms;
  } corner[] = {{"corner construction", cornerConstruction},
                {"corner dimensions", cornerDimensions},
                {"corner create (whole)", cornerTotal}};
  for (const auto& r : corner) std::printf("%-24s %9.2f ms total  %8.3f ms per run\n", r.name, r.ms, r.ms / runs);

  // The pre-wall's construction steps one by one, per edition, on the same
  // wall with its two modules and a window open to the top.
  for (bool harnek : {false, true}) {
    // The list of steps is asked for only after the edition has been switched, so the table is
    // sized under the edition it reports.
    CRegUtil::setRegistryKey(harnek ? L"Harnek" : L"Vexaro GmbH", nullptr);
    decideEdition();
    std::vector<double> stepMs(CVwKonstruktion::steps().size(), 0.0);
    for (int i = 0; i < runs; ++i) {
      AcDbDatabase db;
      acdbHostApplicationServices()->setWorkingDatabase(&db);
      for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
      CIfIwandReportList reports;
      CIwandReportScope scope(reports);
      prepareDrawing(s);
      std::unique_ptr<CRidarud> w(newInterfacePrewall(d, &s, 1));
      // The opening is added before check and draw. It starts at 900 and is 500 high, so it would
      // end at 1400, above the wall's 1200, which leaves it open to the top.
      w->m_openings.push_back({1000, 900, 900, 500, 0, 0, 4});
      if (!(w->check() && w->draw())) {
        std::fprintf(stderr, "createbench: the stage wall was not planned in run %d\n", i);
        return 1;
      }
      // The modules must be in the drawing before the construction is prepared, since checkModules
      // is asked about them below.
      for (const auto& e : own) {
        std::vector<CInstWandModulVariante*> found;
        findModulVarianten(found, e->elementKey, InstWall::RIDARUD, -1, -1);
        for (CInstWandModulVariante* v : found)
          if (v->name == e->variantName) {
            AcDbObjectIdArray ids;
            VxModulInsert insert;
            const AcGePlane plane(AcGePoint3d(e->position, -d.depth, e->height), AcGeVector3d::kXAxis,
                                  AcGeVector3d::kYAxis);
            insert.insertModules(ids, v->modules, e->elementKey, plane, plane.pointOnPlane(),
                                 w->getLayerName(L"S", L"BEFEST", 1, nullptr), w->m_xdata.Head());
            break;
          }
      }
      auto* k = new CVwKonstruktion(w.get());  // the wall owns it
      k->prepare(true);
      // Preparing is repeated until checkModules agrees. The limit of 100 rounds, at most 101
      // calls of prepare with the one above, keeps a wall that never settles from hanging the
      // benchmark.
      for (int g = 0; g < 100 && !k->checkModules(); ++g) k->prepare(true);
      const auto& steps = CVwKonstruktion::steps();
      for (size_t n = 0; n < steps.size(); ++n) {
        // Steps without a function, and prefabrication steps on a wall that is not prefabricated,
        // are passed over; they keep their slot in stepMs and are printed with 0.
        if (!steps[n].run || (steps[n].prefabricationOnly && !k->m_prefabricated)) continue;
        const auto t0 = Clock::now();
        (k->*steps[n].run)();
        stepMs[n] += msSince(t0);
      }
      while (!reports.IsEmpty()) delete reports.RemoveHead();
      // The construction goes with the wall that owns it, before the database is detached.
      w.reset();
      acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    std::printf("pre-wall steps, %s edition (per run):\n", harnek ? "Harnek" : "standard");
    for (size_t n = 0; n < stepMs.size(); ++n)
      std::printf("  %-44s %8.4f ms\n", CVwKonstruktion::steps()[n].name, stepMs[n] / runs);
  }
  // The loop ends with the Harnek edition, so the key and the edition of the start are put back.
  CRegUtil::setRegistryKey(L"Vexaro GmbH", nullptr);
  decideEdition();
  return 0;
}
