// Speed of the pre-wall frame: 100 pre-walls of shapes 0 to 3, 2000 to
// 5000 mm long with a door and a window, built and drawn into one drawing;
// the construction and the drawing timed apart, the parts counted per
// wall; against inserting as many block references straight through
// BlockRefEinfuegen in the same run. Run by hand on a Release build:
//   framebench [walls]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "afx/path.h"
#include "afx/ui/driver.h"
#include "arx/arx.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/EditorServices.h"
#include "cadcommon/Entities.h"
#include "construction/VwKonstruktion.h"
#include "corebase/InstallRoot.h"
#include "corebase/RegUtil.h"
#include "interface/IfIwand.h"
#include "shell/BathShell.h"

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The count covers everything in the drawing, including what earlier walls left there, so callers
// take the difference of two counts.
int modelSpaceReferences() {
  AcDbObjectIdArray ids;
  CollectObjectsOfClass(ids, AcDbBlockReference::desc());
  return static_cast<int>(ids.size());
}

}  // namespace

int main(int argc, char** argv) {
  const int walls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  if (!std::getenv("VX_INSTALL_ROOT")) vxInstall::SetInstallRoot(AfxWindowsPath(std::string(VX_BENCH_DATA_DIR) + "/"));
  CRegUtil::setRegistryKey(L"Vexaro GmbH", nullptr);
  decideEdition();  // the Quillon line

  // All walls share this one drawing, so it grows from wall to wall and the later ones are drawn
  // into a fuller database.
  AcDbDatabase db;
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  for (const wchar_t* app : kBathAppNames) RegisterApplicationName(app);
  bathVars()->make_set(L"IW_VERKLEIDUNGSDICKE", 12.5, 0);
  bathVars()->make_set(L"IW_USE_SIMPLE_DRAWINGS", 0, 2);
  auto* storey = new vxGeschossRecord;
  storey->set(L"Erdgeschoss", L"EG", 2800, 100, 0, 200, 1);
  vxGeschossManager::instance()->appendRec(L"00", storey, -1);

  CScriptedDriver driver;  // the wall rules' message boxes answered
  CUserInteractionDriverScope driverScope(driver);
  CIfIwandReportList reports;
  CIwandReportScope scope(reports);
  // The walls are kept to the end: their frames are built in a second loop, and the reference run
  // borrows the layer and extended data of the first one.
  std::vector<std::unique_ptr<CRidarud>> made;
  std::vector<CIwKonstruktion*> frames;
  for (int i = 0; i < walls; ++i) {
    const int shape = i % 4;
    CIfIwand d;
    // The shapes 0, 1, 2 and 3 map to the types 0, 2, 3 and 1. As mounting follows the parity of
    // i, shapes 0 and 2 always get mounting 0 and shapes 1 and 3 mounting 1.
    d.type = shape == 0 ? 0 : shape == 1 ? 2 : shape == 2 ? 3 : 1;
    d.mounting = i % 2 ? 1 : 0;
    d.number = i + 1;
    d.depth = 200;
    // The lengths spread over 2000 to 5000 and are the same in every run of the program: wall 0
    // gets 2000, wall 1 gets 2037, and wall 82 wraps round to 2033.
    const double length = 2000 + (i * 37) % 3001;
    // The partial lengths add up to the whole: shape 1 is split into one and two thirds, 679 and
    // 1358 for 2037, and shape 2 into three equal parts.
    d.length1 = shape == 1 || shape == 2 ? length / 3 : length;
    d.length2 = shape == 2 ? length / 3 : shape == 1 ? 2 * length / 3 : 0;
    d.length3 = shape == 2 ? length / 3 : 0;
    d.height1 = d.height2 = 2000;
    d.height3 = d.height4 = shape == 1 || shape == 2 ? 2400 : 2000;
    std::unique_ptr<CRidarud> w(newInterfacePrewall(d, nullptr, i + 1));
    w->m_startPoint = AcGePoint3d(0, 3000.0 * i, 0);
    w->m_endPoint = w->m_startPoint + AcGeVector3d::kXAxis * w->m_length;
    // The comma joins both assignments into one statement, so the shape and the inclination are
    // set only for type 1.
    if (d.type == 1) w->m_shape = 3, w->m_inclination = 0.5;
    // The window is placed from the far end, the door from the start. On the shortest wall, 2000,
    // the door takes 300 to 1100 and the window 1100 to 1600, so they just meet.
    w->m_openings = {{300, 0, 800, 1500, 0, 0, 4}, {length - 900, 800, 500, 500}};
    // A wall that fails is reported and left out; the averages below therefore divide by
    // made.size() and not by the number asked for.
    if (!w->draw()) {
      std::fprintf(stderr, "wall %d is not drawn\n", i + 1);
      continue;
    }
    made.push_back(std::move(w));
  }
  // Taken after all walls are drawn, so the references of the walls themselves do not count as
  // parts of the frames.
  const int before = modelSpaceReferences();
  double prepareMs = 0, calcMs = 0, drawMs = 0;
  std::vector<int> perWall;
  for (auto& w : made) {
    CIwKonstruktion* k = createKonstruktion(w.get());
    auto t0 = Clock::now();
    k->prepare(true);
    prepareMs += msSince(t0);
    t0 = Clock::now();
    k->calcConstruction();
    calcMs += msSince(t0);
    // The drawing is searched outside the timed spans. Since n0 is taken after the calculation,
    // perWall holds only what drawParts adds, while parts below covers the change over all three
    // steps.
    const int n0 = modelSpaceReferences();
    t0 = Clock::now();
    k->drawParts();
    drawMs += msSince(t0);
    perWall.push_back(modelSpaceReferences() - n0);
    frames.push_back(k);
  }
  const int parts = modelSpaceReferences() - before;

  // The reference: as many references of the profile block straight in,
  // on layer "0" without extended data, and on the frame's layer with the
  // wall's extended data as the parts are.
  const CString profile = bathApp()->Get(6) + L"Profil.dwg";
  AcGePlane plane;
  auto t0 = Clock::now();
  // As many references as the frames have parts are inserted, so the times per reference can be
  // compared directly.
  for (int i = 0; i < parts; ++i) BlockRefEinfuegen(profile, L"0", plane, 1.0);
  const double refMs = msSince(t0);
  const CString layer = made.empty() ? CString(L"0") : made.front()->getLayerName(L"S", L"BEFEST", 1, nullptr);
  // The pointer is borrowed from the first wall, which stays alive in made. With no wall there are
  // no parts either, and the loop below does not run.
  const resbuf* xdata = made.empty() ? nullptr : made.front()->m_xdata.Head();
  t0 = Clock::now();
  for (int i = 0; i < parts; ++i) BlockRefEinfuegen(profile, layer, plane, AcGeScale3d(1000, 1, 1), xdata);
  const double refLikeMs = msSince(t0);

  // Sorting gives the least, median and greatest count by index; for an even number of walls the
  // median is the upper of the middle two, index 50 of 100.
  std::sort(perWall.begin(), perWall.end());
  std::printf("walls %zu, block references %d (per wall min %d, median %d, max %d)\n", made.size(), parts,
              perWall.empty() ? 0 : perWall.front(), perWall.empty() ? 0 : perWall[perWall.size() / 2],
              perWall.empty() ? 0 : perWall.back());
  // The max with 1 avoids a division by zero when no wall was made.
  std::printf("prepare (erasing) %.2f ms in all, %.3f ms per wall\n", prepareMs,
              prepareMs / std::max<size_t>(1, made.size()));
  std::printf("calcConstruction %.2f ms in all, %.3f ms per wall\n", calcMs, calcMs / std::max<size_t>(1, made.size()));
  std::printf("drawParts        %.2f ms in all, %.3f ms per reference\n", drawMs, drawMs / std::max(1, parts));
  std::printf("BlockRefEinfuegen %.2f ms for %d references, %.3f ms per reference\n", refMs, parts,
              refMs / std::max(1, parts));
  std::printf("BlockRefEinfuegen, frame layer and wall data %.2f ms, %.3f ms per reference\n", refLikeMs,
              refLikeMs / std::max(1, parts));
  while (!reports.IsEmpty()) delete reports.RemoveHead();
  return 0;
}
