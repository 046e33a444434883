// Benchmark of the gas capture's connection search (run by hand): a storey-wise lattice of gas
// fittings joined by gas pipes, two pipes per fitting, at 10,000, 40,000 and 160,000 components;
// the framework's search compiled against the gas model, from the components' connection records
// back into them. `connbench` gives the drinking-water figures of the same lattice.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include <afx/app.h>
#include <netframework/model/ConnectionSearch.h>

#include "netmodel/vxNetRohr.h"

namespace {

vxNetBauteil* Make(bool pipe, const std::vector<vxBasePoint3d>& points) {
  vxNetBauteil* c = pipe ? new vxNetRohr : new vxNetBauteil;
  for (const vxBasePoint3d& p : points) {
    auto* a = new vxNetAnschluss;
    a->position = p;
    c->addAnschluss(a);
  }
  return c;
}

// Fittings 1000 units apart with a socket 20 units towards each neighbour; a pipe joins two
// facing sockets, 30 % of the ends up to 0.35 units off; stubs leave the far borders.
vxNetBauteilArray Lattice(int total, std::mt19937& rng) {
  const int fittings = total / 3;
  const int side = static_cast<int>(std::ceil(std::sqrt(double(fittings))));
  std::uniform_real_distribution<double> off(-0.35, 0.35), unit(0.0, 1.0);
  std::vector<vxNetBauteil*> out;
  const auto at = [](int i, int j) { return vxBasePoint3d{i * 1000.0, j * 1000.0, 0.0}; };
  int made = 0;
  for (int i = 0; i < side && made < fittings; ++i)
    for (int j = 0; j < side && made < fittings; ++j, ++made) {
      const vxBasePoint3d c = at(i, j);
      std::vector<vxBasePoint3d> sockets{{c.x + 20, c.y, c.z}, {c.x, c.y + 20, c.z}};
      if (i > 0) sockets.push_back({c.x - 20, c.y, c.z});
      if (j > 0) sockets.push_back({c.x, c.y - 20, c.z});
      out.push_back(Make(false, sockets));
      for (int dir = 0; dir < 2; ++dir) {
        const vxBasePoint3d n = at(i + (dir == 0), j + (dir == 1));
        const bool nearEnds = unit(rng) < 0.3;
        const double a = nearEnds ? off(rng) : 0.0, b = nearEnds ? off(rng) : 0.0;
        out.push_back(dir == 0 ? Make(true, {{c.x + 20 + a, c.y, c.z}, {n.x - 20 + b, n.y, n.z}})
                               : Make(true, {{c.x, c.y + 20 + a, c.z}, {n.x, n.y - 20 + b, n.z}}));
      }
    }
  std::shuffle(out.begin(), out.end(), rng);
  vxNetBauteilArray array;
  for (vxNetBauteil* c : out) array.Add(c);
  return array;
}

void Unlink(const vxNetBauteilArray& parts) {
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    parts[i]->resetAnschluesse();
    parts[i]->setVisited(false);
  }
}

}  // namespace

int main(int argc, char** argv) {
  AfxWinInit();
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::printf("%10s %10s %12s\n", "components", "links", "search s");
  for (int total : {10000, 40000, 160000}) {
    std::mt19937 rng(total);
    const vxNetBauteilArray parts = Lattice(total, rng);
    double best = 1e9;
    int links = 0;
    for (int r = 0; r < repeats; ++r) {
      Unlink(parts);
      vxBaseExtents box;
      const auto start = std::chrono::steady_clock::now();
      FindBauteilConnections(parts, 1.0, 1.0, box);
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) links += parts[i]->getConnectedCount();
    std::printf("%10zd %10d %12.4f\n", static_cast<ssize_t>(parts.GetSize()), links, best);
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) delete parts[i];
  }
  return 0;
}
