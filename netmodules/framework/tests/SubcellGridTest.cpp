// The connection search against a direct implementation of its pairwise
// rule on random networks, and the cases that show single rules: consumers,
// cell borders, job counts, bad points, huge extents, posted progress.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <afxwin.h>
#include <corebase/WaitMessage.h>

#include "netframework/SubcellGrid.h"

namespace {

constexpr int kFree = CConnectionNet::kFree;

// points and linked run in parallel: entry j of both describes the same connection, so they must
// have equal length.
struct Comp {
  bool consumer = false;
  std::vector<vxBasePoint3d> points;
  std::vector<bool> linked;  // linked before the search
};
using Net = std::vector<Comp>;

// ---- the rule, written out pair by pair as it reads

class DirectSearch {
 public:
  // Runs the whole search at once. The net is kept by reference and must outlive this object.
  // Points linked before get a value other than kFree, which is enough to keep them out of every
  // later pairing.
  DirectSearch(const Net& net, double radius, double factor) : m_net(net) {
    for (const Comp& c : net) {
      m_partner.emplace_back();
      for (bool l : c.linked) m_partner.back().push_back(l ? CConnectionNet::kLinkedBefore : kFree);
    }
    m_visited.assign(net.size(), false);
    run(radius, factor);
  }
  // Indexed by component, then by connection; holds the partner's component index, kFree or
  // kLinkedBefore.
  const std::vector<std::vector<int>>& partners() const { return m_partner; }
  // Counts only cells that hold a component; the final pass over all components is not included.
  int cells = 0;

 private:
  static bool Finite(const vxBasePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

  void run(double radius, double factor) {
    const double distance = radius * factor;
    const int n = static_cast<int>(m_net.size());
    std::vector<vxBaseExtents> boxes(n);
    vxBaseExtents box;
    // Points that are not finite stay out of the boxes, or a single one would spoil the total
    // extents. A component without a finite point keeps its default box and is skipped when cells
    // are filled.
    for (int c = 0; c < n; ++c) {
      for (const vxBasePoint3d& p : m_net[c].points)
        if (Finite(p)) boxes[c].addPoint(p);
      box.addExt(boxes[c]);
    }
    // The margin keeps the outermost components strictly inside the box, as the placement test
    // below requires. For FiveCells with radius 1, x runs from 15000 to 135100 and becomes 14000
    // to 136100.
    const double m = 1000.0 * radius;
    box.minPoint = {box.minPoint.x - m, box.minPoint.y - m, box.minPoint.z - m};
    box.maxPoint = {box.maxPoint.x + m, box.maxPoint.y + m, box.maxPoint.z + m};
    const double side[3] = {box.maxPoint.x - box.minPoint.x, box.maxPoint.y - box.minPoint.y,
                            box.maxPoint.z - box.minPoint.z};
    std::vector<vxBaseExtents> cellBoxes;
    // The diagonal decides whether to split, but each axis is then divided by its own length, so a
    // long diagonal can still give one cell. FiveCells: 122100 / 30000 rounds up to 5 cells of
    // 24420 in x, while y and z with 2000 stay at 1. The count has no upper limit here, so this
    // class suits moderate extents only.
    if (std::sqrt(side[0] * side[0] + side[1] * side[1] + side[2] * side[2]) / radius > 30000.0) {
      int k[3];
      for (int a = 0; a < 3; ++a) k[a] = side[a] > 30000.0 * radius ? int(std::ceil(side[a] / (30000.0 * radius))) : 1;
      const double step[3] = {side[0] / k[0], side[1] / k[1], side[2] / k[2]};
      const vxBasePoint3d& lo = box.minPoint;
      for (int z = 0; z < k[2]; ++z)
        for (int y = 0; y < k[1]; ++y)
          for (int x = 0; x < k[0]; ++x)
            cellBoxes.push_back({{lo.x + x * step[0], lo.y + y * step[1], lo.z + z * step[2]},
                                 {lo.x + (x + 1) * step[0], lo.y + (y + 1) * step[1], lo.z + (z + 1) * step[2]}});
    } else {
      cellBoxes.push_back(box);
    }
    std::vector<std::vector<int>> members(cellBoxes.size());
    bool outside = false;
    // Going backwards puts the highest index first in each cell. The order matters, because
    // connect() links the first partner that fits.
    for (int c = n - 1; c >= 0; --c) {
      if (!boxes[c].isValid()) continue;
      bool placed = false;
      // All six comparisons are strict, so a box that touches or crosses a cell border fits in no
      // cell and is left to the final pass.
      for (size_t i = 0; i < cellBoxes.size() && !placed; ++i) {
        const vxBaseExtents& cb = cellBoxes[i];
        const vxBaseExtents& b = boxes[c];
        if (cb.minPoint.x < b.minPoint.x && cb.minPoint.y < b.minPoint.y && cb.minPoint.z < b.minPoint.z &&
            cb.maxPoint.x > b.maxPoint.x && cb.maxPoint.y > b.maxPoint.y && cb.maxPoint.z > b.maxPoint.z) {
          members[i].push_back(c);
          placed = true;
        }
      }
      outside = outside || !placed;
    }
    for (const std::vector<int>& cell : members) {
      if (cell.empty()) continue;
      ++cells;
      connect(cell, distance);
    }
    // One unplaced component is enough to search the whole net again, now in ascending order.
    // Links and visited marks from the cells persist, so this pass can only fill points that are
    // still free.
    if (outside) {
      std::vector<int> all(n);
      for (int c = 0; c < n; ++c) all[c] = c;
      connect(all, distance);
    }
  }

  void connect(const std::vector<int>& cell, double distance) {
    // Coincident points are linked in a first run of their own. With a single run at the full
    // distance, a near point earlier in the order could take the place of an exact one.
    for (double tolerance : {1e-10, distance}) {
      for (;;) {
        int marked = 0, markedConnections = 0;
        for (int a : cell) {
          // Visited components have no free point left, so skipping them here and as partners
          // loses no link.
          if (m_visited[a]) continue;
          for (int b : cell) {
            if (b == a || m_visited[b]) continue;
            for (size_t j = 0; j < m_net[a].points.size(); ++j) {
              if (m_partner[a][j] != kFree) continue;
              for (size_t k = 0; k < m_net[b].points.size(); ++k) {
                const vxBasePoint3d& p = m_net[a].points[j];
                const vxBasePoint3d& q = m_net[b].points[k];
                const double d =
                    std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
                // A NaN or infinite distance fails this comparison, which keeps points that are
                // not finite unlinked. The limit is exclusive: points exactly the tolerance apart
                // stay free.
                if (d < tolerance && m_partner[b][k] == kFree && !(m_net[a].consumer && m_net[b].consumer)) {
                  m_partner[a][j] = b;
                  m_partner[b][k] = a;
                  break;
                }
              }
            }
            // Also true for a component without connections, and for one whose points were all
            // taken by earlier components. The check follows each candidate b, so a stops looking
            // once it is full.
            if (std::none_of(m_partner[a].begin(), m_partner[a].end(), [](int p) { return p == kFree; })) {
              m_visited[a] = true;
              ++marked;
              markedConnections += static_cast<int>(m_net[a].points.size());
              break;
            }
          }
        }
        // Another sweep follows only if this one completed a component that has connections;
        // completing only components without any ends the run.
        if (marked == 0 || markedConnections == 0) break;
      }
    }
  }

  const Net& m_net;
  std::vector<std::vector<int>> m_partner;
  std::vector<bool> m_visited;
};

// ---- the search under test

struct Searched {
  std::vector<std::vector<int>> partners;
  CSubcellGrid grid;
};

void Search(const Net& net, double radius, double factor, bool parallel, int processors, Searched& out,
            CWaitMessage* wait = nullptr) {
  // Connections belong to the component added last, so each component is added before its points.
  CConnectionNet cn;
  for (const Comp& c : net) {
    cn.addComponent(c.consumer);
    for (size_t j = 0; j < c.points.size(); ++j) cn.addConnection(c.points[j], c.linked[j]);
  }
  // Processor number and wait message have to be set before findConnections(), which uses them.
  out.grid.setProcessorNumber(processors);
  out.grid.setWaitMessage(wait);
  out.grid.findConnections(parallel, cn, radius, factor);
  out.partners.clear();
  for (int c = 0; c < cn.getComponentCount(); ++c) {
    out.partners.emplace_back();
    for (int j = 0; j < cn.getConnectionCount(c); ++j) out.partners.back().push_back(cn.getPartner(c, j));
  }
}

Comp Make(std::initializer_list<vxBasePoint3d> points, bool consumer = false) {
  Comp c;
  c.consumer = consumer;
  c.points = points;
  c.linked.assign(c.points.size(), false);
  return c;
}

// Random networks: connection points at shared nodes (coincident, often
// three or more at one node), near a node (within or just beyond the
// distance) or alone; some consumers, some points linked before, a few
// points that are not finite; pipes long enough to cross cell borders.
Net RandomNet(std::mt19937& rng, int count, double extent, double distance) {
  // Heights stay within 1/500 of the extent, so the large networks are split in x and y but not in
  // z.
  std::uniform_real_distribution<double> pos(0.0, extent), unit(0.0, 1.0), flat(0.0, extent / 500.0);
  std::vector<vxBasePoint3d> nodes;
  const auto node = [&]() -> vxBasePoint3d {
    // The empty check comes first because the index range below needs at least one node. A new
    // node is not necessarily the one returned, as the draw covers all nodes so far.
    if (nodes.empty() || unit(rng) < 0.35) nodes.push_back({pos(rng), pos(rng), flat(rng)});
    return nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(rng)];
  };
  Net net;
  for (int i = 0; i < count; ++i) {
    Comp c;
    c.consumer = unit(rng) < 0.25;
    const int connections = std::uniform_int_distribution<int>(0, 4)(rng);
    for (int j = 0; j < connections; ++j) {
      vxBasePoint3d p = node();
      const double r = unit(rng);
      if (r < 0.3) {  // near: inside or just outside the distance
        // The offset is 0.3 to 1.2 times the distance; with a distance of 5 that is 1.5 to 6, on
        // both sides of the limit.
        const double d = distance * (0.3 + 0.9 * unit(rng));
        const double angle = 6.283185307179586 * unit(rng);
        p = {p.x + d * std::cos(angle), p.y + d * std::sin(angle), p.z};
      } else if (r < 0.33) {  // a second end far away: a pipe across cells
        // Shifts the point in x by up to a tenth of the extent either way, e.g. 20000 units for an
        // extent of 200000.
        p = {p.x + extent * 0.2 * (unit(rng) - 0.5), p.y, p.z};
      } else if (r < 0.34) {
        p = {std::numeric_limits<double>::quiet_NaN(), p.y, p.z};
      } else if (r < 0.345) {
        p = {p.x, std::numeric_limits<double>::infinity(), p.z};
      }
      c.points.push_back(p);
      c.linked.push_back(unit(rng) < 0.03);
    }
    net.push_back(c);
  }
  return net;
}

TEST(ConnectionSearchTest, SameLinksAsThePairwiseRuleOnRandomNetworks) {
  struct Case {
    const char* what;
    int count;
    double extent;   // drawing units
    double radius;   // drawing-unit factor
    double factor;   // search radius
    bool manyCells;  // expected
  };
  const Case cases[] = {
      {"one cell", 300, 20000.0, 1.0, 5.0, false},
      {"one cell, millimetre drawing", 300, 20.0, 0.001, 2.0, false},
      {"many cells", 400, 200000.0, 1.0, 30.0, true},
      {"many cells, large distance", 400, 150000.0, 1.0, 400.0, true},
  };
  // The fixed seed makes failures repeatable. All cases draw from this one generator, so inserting
  // or reordering cases changes the networks of those that follow.
  std::mt19937 rng(20261217);
  for (const Case& c : cases) {
    for (int round = 0; round < 4; ++round) {
      const Net net = RandomNet(rng, c.count, c.extent, c.radius * c.factor);
      DirectSearch direct(net, c.radius, c.factor);
      // Makes sure the network really has the one or many cells its case is meant to cover.
      EXPECT_EQ(direct.cells > 1, c.manyCells) << c.what;
      // Serial, parallel with one processor and parallel with eight must give identical links, so
      // the result may not depend on how jobs are scheduled.
      for (auto [parallel, processors] : {std::pair{false, 0}, std::pair{true, 1}, std::pair{true, 8}}) {
        Searched s;
        Search(net, c.radius, c.factor, parallel, processors, s);
        EXPECT_EQ(s.grid.getCellCount(), direct.cells) << c.what;
        EXPECT_EQ(s.partners, direct.partners()) << c.what << " round " << round << " processors " << processors;
        if (parallel && direct.cells > 1) {
          // At least two jobs even on one processor, but no more than there are cells.
          EXPECT_EQ(s.grid.getJobCount(), std::min(std::max(processors, 2), direct.cells));
        }
      }
    }
  }
}

TEST(ConnectionSearchTest, PairRules) {
  // Three components at one node, two of them consumers: a consumer never
  // takes another consumer; the coincidence run goes before the distance run.
  {
    const Net net = {Make({{0, 0, 0}}, true), Make({{0, 0, 0}}, true), Make({{0, 0, 0}, {10, 0, 0}})};
    Searched s;
    Search(net, 1.0, 1.0, false, 0, s);
    // Cell order is the list backwards: the pipe (2) takes the last consumer.
    EXPECT_EQ(s.partners, (std::vector<std::vector<int>>{{kFree}, {2}, {1, kFree}}));
  }
  {
    // A near point (0.5) and an exact one: the exact partner wins although
    // the near one comes first in cell order.
    const Net net = {Make({{0, 0, 0}}), Make({{0.5, 0, 0}}), Make({{0, 0, 0}})};
    Searched s;
    Search(net, 1.0, 1.0, false, 0, s);
    EXPECT_EQ(s.partners, (std::vector<std::vector<int>>{{2}, {kFree}, {0}}));
  }
  {
    // Points that are not finite are never linked, not even to each other.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const Net net = {Make({{nan, 0, 0}, {1, 1, 1}}), Make({{nan, 0, 0}}), Make({{inf, 0, 0}}), Make({{inf, 0, 0}}),
                     Make({{1, 1, 1}})};
    Searched s;
    Search(net, 1.0, 1.0, true, 8, s);
    EXPECT_EQ(s.partners, (std::vector<std::vector<int>>{{kFree, 4}, {kFree}, {kFree}, {kFree}, {0}}));
    // Components 1 to 3 have no finite point and so no box; only 0 and 4 are placed, both in the
    // same cell.
    EXPECT_EQ(s.grid.getCellCount(), 1);
  }
}

// Five clusters along x, 30000 units apart: five cells.
Net FiveCells() {
  Net net;
  // Component 2i is a pipe of length 100 and 2i + 1 a single point at its far end. With radius 1
  // the cell borders fall between the clusters, so each pair lies whole in its own cell.
  for (int i = 0; i < 5; ++i) {
    const double x = 15000.0 + 30000.0 * i;
    net.push_back(Make({{x, 0, 0}, {x + 100, 0, 0}}));
    net.push_back(Make({{x + 100, 0, 0}}));
  }
  return net;
}

TEST(ConnectionSearchTest, JobCountByProcessors) {
  const Net net = FiveCells();
  for (auto [processors, jobs] :
       {std::pair{1, 2}, std::pair{2, 2}, std::pair{3, 3}, std::pair{4, 4}, std::pair{8, 5}}) {
    EXPECT_EQ(CSubcellGrid::JobCount(processors, 5), jobs) << processors;
    Searched s;
    Search(net, 1.0, 1.0, true, processors, s);
    EXPECT_EQ(s.grid.getCellCount(), 5);
    EXPECT_EQ(s.grid.getJobCount(), jobs) << processors;
    // No box touches a cell border here, so the cells alone must find every link.
    EXPECT_FALSE(s.grid.hadFinalPass());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.partners[2 * i + 1], std::vector<int>{2 * i}) << i;
  }
}

TEST(ConnectionSearchTest, BoxAcrossACellBorderIsLinkedInTheFinalPass) {
  // Cells of the five clusters are 24400 wide from x = 14000; the border
  // lies at 38400. A pipe from 37000 to 39000 joins a component of each side.
  Net net = FiveCells();
  // The new points lie within the existing extents and leave the cells unchanged. These become
  // components 10, 11 and 12; the first two fall into neighbouring cells and the pipe fits in
  // neither.
  net.push_back(Make({{37000, 0, 0}}));
  net.push_back(Make({{39000, 0, 0}}));
  net.push_back(Make({{37000, 0, 0}, {39000, 0, 0}}));
  Searched s;
  Search(net, 1.0, 1.0, true, 8, s);
  EXPECT_TRUE(s.grid.hadFinalPass());
  EXPECT_EQ(s.partners[12], (std::vector<int>{10, 11}));
  EXPECT_EQ(s.partners[10], std::vector<int>{12});
  EXPECT_EQ(s.partners[11], std::vector<int>{12});
}

TEST(ConnectionSearchTest, HugeExtentsKeepTheCellCountBounded) {
  // Without a limit, 2e9 units at radius 1 would mean about 66667 cells along each axis. The links
  // are written out by hand here instead of being compared with DirectSearch, which would build
  // all those cells.
  const Net net = {Make({{-1e9, -1e9, -1e9}}), Make({{-1e9, -1e9, -1e9}}), Make({{1e9, 1e9, 1e9}}),
                   Make({{1e9, 1e9, 1e9 + 0.5}}), Make({{0, 0, 0}, {1e9, -1e9, 0}})};
  Searched s;
  Search(net, 1.0, 1.0, true, 8, s);
  EXPECT_LE(s.grid.getCellCount(), CSubcellGrid::kMaxCells);
  EXPECT_EQ(s.partners, (std::vector<std::vector<int>>{{1}, {0}, {3}, {2}, {kFree, kFree}}));
}

TEST(ConnectionSearchTest, NothingToSearch) {
  CSubcellGrid grid;
  CConnectionNet empty;
  // The search returns false when there is nothing to look at: no components here, components
  // without connections below.
  EXPECT_FALSE(grid.findConnections(true, empty, 1.0, 1.0));
  CConnectionNet bare;
  bare.addComponent(false);
  bare.addComponent(true);
  EXPECT_FALSE(grid.findConnections(true, bare, 1.0, 1.0));
  // Linked before: never linked again.
  CConnectionNet net;
  net.addComponent(false);
  net.addConnection({0, 0, 0}, true);
  net.addComponent(false);
  net.addConnection({0, 0, 0});
  // True although no link results: the return value tells that there were points to search, not
  // that any were joined.
  EXPECT_TRUE(grid.findConnections(false, net, 1.0, 1.0));
  EXPECT_EQ(net.getPartner(0, 0), CConnectionNet::kLinkedBefore);
  EXPECT_EQ(net.getPartner(1, 0), kFree);
}

TEST(ConnectionSearchTest, JobsPostTheirProgressToTheWaitMessage) {
  std::vector<std::wstring> lines;
  // The sink holds a reference to the local lines, so it must be removed before this test ends.
  AfxSetBatchLogSink([&](const CString& line) { lines.push_back(line.GetString()); });
  CWaitMessage wait;
  wait.Show(L"Verbindungen suchen", 0);
  Searched s;
  Search(FiveCells(), 1.0, 1.0, true, 8, s, &wait);
  wait.Hide();
  AfxSetBatchLogSink({});
  // Posted from the jobs under the grid's lock, in claim order, delivered
  // on this thread while it waits.
  const std::vector<std::wstring> expected = {L"Warten: Verbindungen suchen",
                                              L"Warten: 0 %",
                                              L"Warten: 20 %",
                                              L"Warten: 40 %",
                                              L"Warten: 60 %",
                                              L"Warten: 80 %",
                                              L"Warten: 100 %",
                                              L"Warten: beendet"};
  // Five cells give steps of 20 %. Comparing the whole list also catches missing, repeated or
  // reordered messages.
  EXPECT_EQ(lines, expected);
}

}  // namespace
