// Benchmark of the roof drainage (run by hand): a grid of roof areas of 50 vertices each and drains
// spread over them, each drain starting a flow path. Prints, for 2,000 roofs and 20,000 drains (or
// the counts given), the time to build the network (the reference of the same run), the drain
// assignment of every roof, and the runoff distribution (even shares, then the design flows).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include <netcommon/CadInterface.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "../../../tests/fixtures/StubCadWrapper.h"
#include "drainnet/AwAblauf.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainModule.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// The drawing as far as roofs ask for it: each roof element's outline, drawing unit 1 (mm).
struct RoofHost : StubCadWrapper {
  std::map<CString, vxBasePoint3dArray*> outlines;
  double getDrawingUnit(bool) override { return 1.0; }
  bool getBlockContours(const CString& handle, vxBasePoint3dArray& points, bool, double, double) override {
    auto it = outlines.find(handle);
    if (it == outlines.end()) return false;
    points.RemoveAll();
    points.Append(*it->second);
    return true;
  }
};

void Run(int roofs, int drains) {
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(roofs))));
  const double spacing = 10000.0, radius = 4000.0;
  RoofHost host;
  CADWrapper* before = CadInterface::Get();
  CadInterface::Set(&host);
  C12056Config config;
  C12056Config* previousConfig = GetAwConfig();
  SetAwConfig(&config);
  vxNetBauteilPool* previousPool = ModuleComponentPool();
  auto pool = std::make_unique<vxNetBauteilPool>();
  ModuleComponentPool() = pool.get();

  Clock::time_point t = Clock::now();
  std::vector<std::unique_ptr<vxBasePoint3dArray>> shapes;
  std::vector<std::unique_ptr<CDachflaeche>> areas;
  for (int r = 0; r < roofs; ++r) {
    const double cx = (r % columns) * spacing, cy = (r / columns) * spacing;
    auto shape = std::make_unique<vxBasePoint3dArray>();
    for (int v = 0; v < 50; ++v) {
      const double a = 2.0 * M_PI * v / 50.0;
      shape->Add({cx + radius * std::cos(a), cy + radius * std::sin(a), 0.0});
    }
    CString id;
    id.Format(L"R%d", r);
    host.outlines[id] = shape.get();
    auto roof = std::make_unique<CDachflaeche>(id);
    roof->area = 1000.0;
    roof->c = 1.0;
    areas.push_back(std::move(roof));
    shapes.push_back(std::move(shape));
  }
  vxNetContainer net;
  for (int d = 0; d < drains; ++d) {
    const int r = d % roofs;
    const double cx = (r % columns) * spacing, cy = (r / columns) * spacing;
    const double a = 0.7 * d, rr = 3500.0 * ((d * 7919) % 101) / 100.0;
    CString id;
    id.Format(L"D%d", d);
    auto* drain = new AwAblauf(id);
    drain->setInsertionPoint({cx + rr * std::cos(a), cy + rr * std::sin(a), 0.0});
    pool->addBauteil(drain);
    net.createFliessweg()->setStartBauteil(drain);
  }
  const double build = Ms(t);

  t = Clock::now();
  long assigned = 0;
  for (auto& roof : areas) assigned += roof->assignDrains();
  const double assign = Ms(t);

  t = Clock::now();
  double sum = 0.0;
  for (auto& roof : areas) {
    roof->distributeEvenly();
    roof->assignDesignFlows();
    sum += roof->getRegenwasserabfluss();
  }
  const double distribute = Ms(t);
  std::printf(
      "%6d roofs, %6d drains: build %9.1f ms, assignment %9.1f ms (%ld drains taken), distribution %8.1f ms "
      "(total Q %.1f l/s)\n",
      roofs, drains, build, assign, assigned, distribute, sum);

  ModuleComponentPool() = previousPool;
  SetAwConfig(previousConfig);
  CadInterface::Set(before);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3) {
    Run(std::atoi(argv[1]), std::atoi(argv[2]));
    return 0;
  }
  Run(200, 2000);
  Run(2000, 20000);
  return 0;
}
