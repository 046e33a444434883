// Speed and memory of the fitting insertion on a generated storey: 100 main
// lines of 100 branches each, every branch ending in a bend (20,100 lines
// drawn; 10,000 tees and 10,000 elbows to place). Each step of a run by
// itself, in the run's order. The reference is the same number of lines
// opened and written back once in a plain loop, measured in the same run.
// Run with VX_INSTALL_ROOT pointing at the data folder (the fitting blocks).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "VexaroKDUI/App.h"
#include "VexaroKDUI/FittingInserter.h"
#include "arx/arx.h"
#include "arx/dbents.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Layers.h"
#include "cadcommon/VexaroVars.h"

namespace {

double Ms(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

long CurrentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

template <class F>
void Stage(const char* name, F&& f) {
  const auto t = std::chrono::steady_clock::now();
  f();
  std::printf("%-34s %10.1f ms   rss %7ld kB\n", name, Ms(t), CurrentKb());
}

}  // namespace

int main() {
  const int rows = 100, branches = 100;
  AcDbDatabase db(true);
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  VEXAROVARS* vars = KdUiVars();
  vars->make_set(L"ZEICHNUNGSEINHEIT", 1.0, VST_DRAWING);
  vars->make_set(L"FITSCALE", 20.0, VST_DRAWING);
  vars->make_set(L"FITBOEGEN", 1, VST_DRAWING);
  vars->make_set(L"FITKREUZTSTUECKE", 0, VST_DRAWING);
  const AcDbObjectId layer = vxLayerUtil::getLayerId(L"EG__S__ROHRE_TWK", 7, &db);
  AcDbObjectIdArray ids;
  Stage("lines drawn", [&] {
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    auto add = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
      auto* l = new AcDbLine(a, b);
      l->setLayer(layer);
      AcDbObjectId id;
      ms->appendAcDbEntity(id, l);
      l->close();
      ids.push_back(id);
    };
    for (int r = 0; r < rows; ++r) {
      const double y = r * 400.0;
      add({0, y, 0}, {branches * 100.0 + 100.0, y, 0});
      for (int b = 0; b < branches; ++b) {
        const double x = 100.0 + b * 100.0;
        add({x, y, 0}, {x, y + 200, 0});
        add({x, y + 200, 0}, {x + 60, y + 200, 0});
      }
    }
    ms->close();
  });
  std::printf("%zu lines\n", ids.size());
  Stage("reference: open and write each line", [&] {
    for (const AcDbObjectId& id : ids) {
      AcDbLine* l = nullptr;
      if (acdbOpenObject(l, id, AcDb::kForWrite) != Acad::eOk) continue;
      l->setEndPoint(l->endPoint());
      l->close();
    }
  });
  CFittingInserter ins;
  ins.printMessages = 0;
  Stage("read", [&] { ins.readEntities(ids, false); });
  if (!ins.openModelSpace()) return 1;
  Stage("clean-up (merge, zero lines)", [&] { ins.cleanUpLines(); });
  Stage("ends at blocks", [&] { ins.markConnectedEnds(); });
  Stage("split at junctions", [&] { ins.splitAtJunctions(); });
  Stage("short lines", [&] { ins.deleteShortLines(); });
  int tees = 0, elbows = 0;
  Stage("find tees", [&] { tees = ins.findTees(); });
  Stage("place tees", [&] {
    for (const auto& f : ins.tees()) {
      auto copy = f;
      ins.insertTee(copy);
    }
  });
  Stage("find elbows", [&] { elbows = ins.findElbows(); });
  Stage("place elbows", [&] {
    for (const auto& f : ins.elbowRecords()) {
      auto copy = f;
      ins.insertElbow(copy);
    }
  });
  std::printf("%d tees, %d elbows, %zu error points\n", tees, elbows, ins.errorPoints().size());
  ins.clearLists();
  Stage("second whole run (nothing to do)", [&] {
    ins.insertOnObjects([&] {
      AcDbObjectIdArray all;
      ins.closeModelSpace();
      CollectObjectsOfClass(all, static_cast<const resbuf*>(nullptr));
      return all;
    }());
  });
  ins.closeModelSpace();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  return 0;
}
