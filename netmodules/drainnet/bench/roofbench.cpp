// Benchmark of the roof drainage (run by hand): a grid of roof areas of 50 vertices each and drains
// spread over them, each drain starting a flow path. Prints, for 2,000 roofs and 20,000 drains (or
// the counts given), the time to build the network, the drain assignment of every roof the plain
// way (every roof tests every drain of the network with the outline test; the reference of the
// same run), the container's collection of the roof elements (one drain index, each roof its box),
// and the runoff distribution (even shares, then the design flows).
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
#include <netframework/vxResbufList.h>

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
  // Every roof element is on the roof layer and carries a flat-roof record.
  bool selectObjects(const CString&, CStringArray& handles, const CStringList&, const CStringList&,
                     const CString&) override {
    handles.RemoveAll();
    for (const auto& [id, outline] : outlines) handles.Add(id);
    return handles.GetSize() > 0;
  }
  bool getXData(const CString& handle, vxResbufList& list, const CString&) override {
    if (outlines.find(handle) == outlines.end()) return false;
    list.AddString(kXdAppName, L"Vexaro_DRE");
    list.AddString(kXdText, L"FLACHDACH");
    list.AddString(kXdText, handle);
    for (double v : {1000.0, 1.0, 30.0, 0.0, 55.0, 0.0}) list.AddDouble(kXdReal, v);
    return true;
  }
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

  // Reference: each roof tests every drain of the network with the outline test.
  t = Clock::now();
  long plain = 0;
  const CArray<AwAblaufEx*, AwAblaufEx*> all = CDachflaeche::NetworkDrains();
  for (auto& roof : areas) {
    vxBasePoint3dArray outline;
    host.getBlockContours(roof->getId(), outline, false, 0.0, 0.0);
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
      if ((!all[i]->getRoofArea() || all[i]->getRoofArea() == roof.get()) &&
          roof->containsPoint(outline, all[i]->getInsertionPoint()))
        roof->takeDrain(all[i]);
    plain += roof->drainIds.GetSize();
  }
  const double reference = Ms(t);
  for (INT_PTR i = 0; i < all.GetSize(); ++i) all[i]->setRoofArea(nullptr);
  areas.clear();

  t = Clock::now();
  const long assigned = net.collectDachflaechen();
  long taken = 0;
  for (INT_PTR i = 0; i < net.getDachflaechenArray().GetSize(); ++i)
    taken += net.getDachflaechenArray()[i]->drainIds.GetSize();
  const double assign = Ms(t);

  t = Clock::now();
  double sum = 0.0;
  for (INT_PTR i = 0; i < net.getDachflaechenArray().GetSize(); ++i) {
    CDachflaeche* roof = net.getDachflaechenArray()[i];
    roof->distributeEvenly();
    roof->assignDesignFlows();
    sum += roof->getRegenwasserabfluss();
  }
  const double distribute = Ms(t);
  std::printf(
      "%6d roofs, %6d drains: build %9.1f ms, plain assignment %10.1f ms (%ld drains taken), collection %9.1f ms "
      "(%ld roofs, %ld drains taken), distribution %8.1f ms (total Q %.1f l/s)\n",
      roofs, drains, build, reference, plain, assign, assigned, taken, distribute, sum);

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
