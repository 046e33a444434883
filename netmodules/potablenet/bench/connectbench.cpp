// Benchmark of the component stage's pool operations (run by hand): risers of
// pipes and tees with a consumer on every branch are built as components in
// the host's pool; times the virtual components, the spatial search alone and
// the whole connection of the pool at growing sizes.
//
// Usage: connectbench [largest number of tees]   (default 25000: 50,000 pipes)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "BenchHost.h"
#include "netframework/model/ConnectionSearch.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetContainer.h"
#include "potablenet/PotableModule.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

int g_next = 0;

template <class T>
T* Add(vxNetBauteilPool& pool, std::initializer_list<vxBasePoint3d> points, uint16_t medium) {
  CString id;
  id.Format(L"B%X", ++g_next);
  auto* component = new T(id);
  for (const vxBasePoint3d& p : points) {
    auto* connection = new vxNetAnschluss;
    connection->position = p;
    component->addAnschluss(connection);
  }
  component->setMedium(medium);
  pool.addBauteil(component);
  return component;
}

// Risers of 50 tees each: house connection, then pipe and tee in turn, a
// branch pipe and a consumer at every tee, a consumer at the top.
void Build(vxNetBauteilPool& pool, int tees) {
  const int perRiser = 50;
  for (int riser = 0; riser * perRiser < tees; ++riser) {
    const double x = riser * 5000.0;
    Add<TwHausanschluss>(pool, {{x, 0, 0}}, MEDIUM_UNBEKANNT);
    double y = 0.0;
    for (int k = 0; k < perRiser && riser * perRiser + k < tees; ++k) {
      Add<TwRohr>(pool, {{x, y, 0}, {x, y + 1000, 0}}, MEDIUM_KALT);
      y += 1000.0;
      Add<TwTStueck>(pool, {{x, y, 0}, {x, y + 10, 0}, {x + 10, y + 5, 0}}, MEDIUM_UNBEKANNT);
      Add<TwRohr>(pool, {{x + 10, y + 5, 0}, {x + 1000, y + 5, 0}}, MEDIUM_KALT);
      Add<TwVerbraucher>(pool, {{x + 1000, y + 5, 0}}, MEDIUM_UNBEKANNT);
      y += 10.0;
    }
    Add<TwRohr>(pool, {{x, y, 0}, {x, y + 1000, 0}}, MEDIUM_KALT);
    Add<TwVerbraucher>(pool, {{x, y + 1000, 0}}, MEDIUM_UNBEKANNT);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int largest = argc > 1 ? std::atoi(argv[1]) : 25000;
  if (!bench::StartHost() || !HostBridgeInterface::setCurDb(bench::kDatabase, true)) return 1;
  if (!bench::LoadModule() || !bench::StartModule()) return 1;

  std::printf("%8s %8s %12s %10s %10s %10s %8s\n", "pipes", "others", "virtual s", "search s", "connect s", "rest s",
              "result");
  for (int tees = std::max(1, largest / 8);; tees = std::min(tees * 2, largest)) {
    RenewModuleNetwork();
    vxNetBauteilPool* pool = ModuleComponentPool();
    Build(*pool, tees);
    int pipes = 0;
    for (INT_PTR i = 0; i < pool->getCount(); ++i) pipes += pool->getBauteile()[i]->isRohr();
    const int others = static_cast<int>(pool->getCount()) - pipes;

    // The spatial search alone, on a copy of the same network.
    double search = 0.0;
    {
      vxNetBauteilPool copy;
      Build(copy, tees);
      const auto t = Clock::now();
      vxBaseExtents box;
      FindBauteilConnections(copy.getBauteile(), 1.0, 1.0, box);
      search = Seconds(t);
    }

    auto t = Clock::now();
    GetNetContainer()->createVirtualBauteile();
    const double virtuals = Seconds(t);
    t = Clock::now();
    const int result = pool->connectBauteile();
    const double connect = Seconds(t);
    std::printf("%8d %8d %12.3f %10.3f %10.3f %10.3f %8d\n", pipes, others, virtuals, search, connect, connect - search,
                result);
    if (tees >= largest) break;
  }
  bench::CloseHost();
  return 0;
}
