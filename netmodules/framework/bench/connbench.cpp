// Benchmark of the connection search (run by hand): a storey-wise lattice of
// fittings joined by pipes, two pipes per fitting, at several sizes; times
// the search on the calling thread and as parallel jobs.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "netframework/SubcellGrid.h"

namespace {

struct Component {
  bool consumer = false;
  bool pipe = false;
  std::vector<vxBasePoint3d> points;
};

// A square lattice of fittings 1000 units apart (a drawing in millimetres),
// each with a socket 20 units towards each neighbour; a pipe joins two
// facing sockets, its ends exact or up to 0.5 units off; on the far borders
// a stub pipe leaves the lattice, so there are two pipes per fitting. Every
// tenth fitting is a consumer. Components come in random list order.
std::vector<Component> Lattice(int others, std::mt19937& rng) {
  const int side = static_cast<int>(std::ceil(std::sqrt(double(others))));
  std::uniform_real_distribution<double> off(-0.35, 0.35), unit(0.0, 1.0);
  std::vector<Component> out;
  const auto at = [](int i, int j) { return vxBasePoint3d{i * 1000.0, j * 1000.0, 0.0}; };
  int made = 0;
  for (int i = 0; i < side && made < others; ++i)
    for (int j = 0; j < side && made < others; ++j, ++made) {
      Component f;
      f.consumer = made % 10 == 9;
      const vxBasePoint3d c = at(i, j);
      f.points.push_back({c.x + 20, c.y, c.z});
      f.points.push_back({c.x, c.y + 20, c.z});
      if (i > 0) f.points.push_back({c.x - 20, c.y, c.z});
      if (j > 0) f.points.push_back({c.x, c.y - 20, c.z});
      out.push_back(f);
      for (int dir = 0; dir < 2; ++dir) {
        const int ni = i + (dir == 0), nj = j + (dir == 1);
        const vxBasePoint3d n = at(ni, nj);  // beyond the border: the stub's free end
        Component p;
        p.pipe = true;
        const bool nearEnds = unit(rng) < 0.3;
        const double a = nearEnds ? off(rng) : 0.0, b = nearEnds ? off(rng) : 0.0;
        if (dir == 0) {
          p.points = {{c.x + 20 + a, c.y, c.z}, {n.x - 20 + b, n.y, n.z}};
        } else {
          p.points = {{c.x, c.y + 20 + a, c.z}, {n.x, n.y - 20 + b, n.z}};
        }
        out.push_back(p);
      }
    }
  std::shuffle(out.begin(), out.end(), rng);
  return out;
}

double Run(const std::vector<Component>& comps, bool parallel, int& links, int& cells, int& jobs) {
  CConnectionNet net;
  size_t points = 0;
  for (const Component& c : comps) points += c.points.size();
  net.reserve(comps.size(), points);
  for (const Component& c : comps) {
    net.addComponent(c.consumer);
    for (const vxBasePoint3d& p : c.points) net.addConnection(p);
  }
  CSubcellGrid grid;
  const auto start = std::chrono::steady_clock::now();
  grid.findConnections(parallel, net, 1.0, 1.0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  links = 0;
  for (int c = 0; c < net.getComponentCount(); ++c)
    for (int j = 0; j < net.getConnectionCount(c); ++j) links += net.getPartner(c, j) >= 0;
  cells = grid.getCellCount();
  jobs = grid.getJobCount();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::printf("%10s %8s %8s %6s %5s %10s %12s %12s\n", "components", "pipes", "others", "cells", "jobs", "links",
              "serial s", "parallel s");
  for (int others : {3334, 13334, 25000, 53334}) {
    std::mt19937 rng(others);
    const std::vector<Component> comps = Lattice(others, rng);
    int pipes = 0;
    for (const Component& c : comps) pipes += c.pipe;
    double serial = 1e9, parallel = 1e9;
    int links = 0, cells = 0, jobs = 0;
    for (int r = 0; r < repeats; ++r) {
      serial = std::min(serial, Run(comps, false, links, cells, jobs));
      parallel = std::min(parallel, Run(comps, true, links, cells, jobs));
    }
    std::printf("%10zu %8d %8zu %6d %5d %10d %12.4f %12.4f\n", comps.size(), pipes, comps.size() - pipes, cells, jobs,
                links, serial, parallel);
  }
  return 0;
}
