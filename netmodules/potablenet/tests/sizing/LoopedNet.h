// Looped networks of quadratic pipes (loss 100 K q² Pa at q l/s) for the ring tests and the ring
// benchmark: the network as numbers, an independent solution of it (Hardy Cross one ring after
// another), a grid of loops, and the sections, junctions and rings built from it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "../NetworkParts.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "sizing/PartialFlux.h"

namespace looped {

constexpr double kLs = 0.001;  // m³/s per l/s

// A section kept in the store, numbered by its place there, holding the parts (each of the medium)
// and allowing 10 m/s.
inline vxNetTeilstrecke* StoreSection(std::vector<std::unique_ptr<vxNetTeilstrecke>>& store,
                                      std::initializer_list<vxNetBauteil*> parts, uint32_t medium) {
  store.push_back(std::make_unique<vxNetTeilstrecke>());
  vxNetTeilstrecke* s = store.back().get();
  s->setNumber(static_cast<int32_t>(store.size()));
  for (vxNetBauteil* c : parts) {
    s->addBauteil(c);
    c->setOwner(s);
    c->setMedium(static_cast<uint16_t>(medium));
  }
  s->setMedium(medium);
  s->getSectionValues().maxVelocity = 10.0f;
  return s;
}

// A pipe whose loss is 100 K q² Pa and whose velocity is q m/s at q l/s.
class QuadPipe : public TwRohr {
 public:
  explicit QuadPipe(double k, double length = 1.0) : TwRohr(CString()), k(k), length(length) { setTecData(nullptr); }
  int32_t calculate() override {
    const double q = m_druckverlust.flow / kLs;
    m_druckverlust.frictionLoss = static_cast<float>(100.0 * k * q * q);
    m_druckverlust.velocity = static_cast<float>(q);
    return 99;
  }
  double getLength() const override { return length; }
  double k;
  double length;
};

// Edges between numbered nodes, continuous outflows at nodes, the supply at one node, and the rings
// as lists of edges in loop order (the last one the ring's closure; each edge runs from its first to
// its second node the way the first ring listing it goes round).
struct LoopedNet {
  int nodes;
  int supply;
  std::vector<std::array<int, 2>> edges;
  std::vector<double> k;
  std::vector<double> outflow;  // l/s per node
  std::vector<std::vector<int>> rings;
};

// Independent solution: node potentials of a linear network give a start that keeps continuity,
// then Hardy Cross corrects one ring after another until every correction is below 1e-13 l/s (or
// the sweeps run out). The sweeps made go to `sweeps` when given.
inline std::vector<double> HardyCross(const LoopedNet& net, int* sweeps = nullptr) {
  const size_t n = size_t(net.nodes);
  std::vector<double> a(n * n, 0.0), b(net.outflow);
  for (double& v : b) v = -v;
  double total = 0.0;
  for (double v : net.outflow) total += v;
  b[size_t(net.supply)] += total;
  for (const auto& e : net.edges) {
    const size_t i = size_t(e[0]), j = size_t(e[1]);
    a[i * n + i] += 1;
    a[j * n + j] += 1;
    a[i * n + j] -= 1;
    a[j * n + i] -= 1;
  }
  // Potential 0 at the supply: its row becomes h_s = 0.
  for (size_t c = 0; c < n; ++c) a[size_t(net.supply) * n + c] = c == size_t(net.supply) ? 1.0 : 0.0;
  b[size_t(net.supply)] = 0.0;
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    for (size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r * n + c]) > std::fabs(a[p * n + c])) p = r;
    for (size_t k = 0; k < n; ++k) std::swap(a[c * n + k], a[p * n + k]);
    std::swap(b[c], b[p]);
    for (size_t r = 0; r < n; ++r) {
      if (r == c) continue;
      const double f = a[r * n + c] / a[c * n + c];
      if (f == 0.0) continue;
      for (size_t k = 0; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
      b[r] -= f * b[c];
    }
  }
  std::vector<double> q;
  for (const auto& e : net.edges)
    q.push_back(b[size_t(e[0])] / a[size_t(e[0]) * n + size_t(e[0])] -
                b[size_t(e[1])] / a[size_t(e[1]) * n + size_t(e[1])]);
  int sweep = 0;
  for (; sweep < 100000; ++sweep) {
    double largest = 0.0;
    for (const auto& ring : net.rings) {
      // The ring's direction through each edge, from the node the ring comes from.
      double f = 0.0, g = 0.0;
      std::vector<double> sign;
      for (size_t i = 0; i < ring.size(); ++i) {
        const auto& e = net.edges[size_t(ring[i])];
        const auto& next = net.edges[size_t(ring[(i + 1) % ring.size()])];
        sign.push_back(e[1] == next[0] || e[1] == next[1] ? 1.0 : -1.0);
        const double v = q[size_t(ring[i])];
        f += sign.back() * net.k[size_t(ring[i])] * v * std::fabs(v);
        g += 2.0 * net.k[size_t(ring[i])] * std::fabs(v);
      }
      const double d = g > 0.0 ? -f / g : 0.0;
      for (size_t i = 0; i < ring.size(); ++i) q[size_t(ring[i])] += sign[i] * d;
      largest = std::max(largest, std::fabs(d));
    }
    if (largest < 1e-13) break;
  }
  if (sweeps) *sweeps = sweep + 1;
  return q;
}

// Whether ring item i runs from the edge's first node to its second.
inline bool Forward(const LoopedNet& spec, const std::vector<int>& ring, size_t i) {
  const auto& e = spec.edges[size_t(ring[i])];
  const auto& next = spec.edges[size_t(ring[(i + 1) % ring.size()])];
  return e[1] == next[0] || e[1] == next[1];
}

// A grid of rows × columns loops on (rows + 1) × (columns + 1) nodes (row r, column c: node
// r (columns + 1) + c), fed at node 0, without outflows. Vertical pipes run down, the bottom row
// leftwards, the upper rows rightwards: as the rings go. Each horizontal pipe above the bottom row
// closes the ring that runs down its right column, back along the bottom row and up its left column.
inline LoopedNet GridOfLoops(int rows, int columns) {
  const int width = columns + 1;
  LoopedNet spec{(rows + 1) * width, 0, {}, {}, std::vector<double>(size_t((rows + 1) * width), 0.0), {}};
  auto node = [width](int r, int c) { return width * r + c; };
  std::map<std::pair<int, int>, int> index;
  auto edge = [&](int a, int b, double k) {
    index[{a, b}] = int(spec.edges.size());
    spec.edges.push_back({a, b});
    spec.k.push_back(k);
  };
  for (int c = 0; c <= columns; ++c)
    for (int r = rows; r > 0; --r) edge(node(r, c), node(r - 1, c), 1.0 + 0.25 * c + 0.1 * r);
  for (int c = columns; c > 0; --c) edge(node(0, c), node(0, c - 1), 0.8 + 0.3 * c);
  for (int r = 1; r <= rows; ++r)
    for (int c = 0; c < columns; ++c) edge(node(r, c), node(r, c + 1), 1.2 + 0.2 * r + 0.15 * c);
  for (int r = 1; r <= rows; ++r)
    for (int c = 0; c < columns; ++c) {
      std::vector<int> ring;
      for (int k = r; k > 0; --k) ring.push_back(index[{node(k, c + 1), node(k - 1, c + 1)}]);
      ring.push_back(index[{node(0, c + 1), node(0, c)}]);
      // Up the left column against its pipes' direction.
      for (int k = 0; k < r; ++k) ring.push_back(index[{node(k + 1, c), node(k, c)}]);
      ring.push_back(index[{node(r, c), node(r, c + 1)}]);
      spec.rings.push_back(ring);
    }
  return spec;
}

// The network built into an installation's rings. Each node's junction (a tee, a cross at four
// sections) sits in the section of the first edge arriving at it (a node no edge arrives at has
// its junction in no section, so it takes no outflow); the supply's junction sits in a section of
// its own, the feed; each outflow leaves through a branch of its own.
class LoopedNetwork {
 public:
  explicit LoopedNetwork(vxNetAnlage& installation) : m_installation(installation) {}
  ~LoopedNetwork() { m_installation.getPartnerFliesswege().RemoveAll(); }
  LoopedNetwork(const LoopedNetwork&) = delete;
  LoopedNetwork& operator=(const LoopedNetwork&) = delete;

  void build(const LoopedNet& spec) {
    std::vector<vxNetBauteil*> junction(size_t(spec.nodes), nullptr);
    std::vector<vxNetTeilstrecke*> owner(size_t(spec.nodes), nullptr);
    std::vector<int> degree(size_t(spec.nodes), 0);
    for (const auto& e : spec.edges) ++degree[size_t(e[0])], ++degree[size_t(e[1])];
    std::vector<bool> closure(spec.edges.size(), false);
    for (const auto& r : spec.rings) closure[size_t(r.back())] = true;
    edgeSections.assign(spec.edges.size(), nullptr);
    auto junctionOf = [&](int node) {
      if (!junction[size_t(node)]) {
        const int ways = degree[size_t(node)] + (spec.outflow[size_t(node)] > 0.0 || node == spec.supply ? 1 : 0);
        junction[size_t(node)] = m_net.part(ways > 3 ? BT_TSTUECKKREUZ : BT_TSTUECK);
      }
      return junction[size_t(node)];
    };
    // The feed, and the outflows' branches connected first, so that a junction names them first.
    feed = section({junctionOf(spec.supply)}, MEDIUM_KALT);
    owner[size_t(spec.supply)] = feed;
    TestPart* source = m_net.part(BT_FORMSTUECK);
    section({source}, MEDIUM_KALT);
    Connect(junctionOf(spec.supply), source);
    for (int v = 0; v < spec.nodes; ++v) {
      if (!(spec.outflow[size_t(v)] > 0.0)) continue;
      TestPart* end = m_net.part(BT_FORMSTUECK);
      vxNetTeilstrecke* b = section({end}, MEDIUM_KALT);
      const double q = spec.outflow[size_t(v)];
      b->getPartialFlows().addColdFlux(1, q * kLs, PF_DAUER, PF_BERUECKSICHTIGT, q * kLs);
      Connect(junctionOf(v), end);
    }
    for (size_t i = 0; i < spec.edges.size(); ++i) {
      const int to = spec.edges[i][1];
      m_pipes.push_back(std::make_unique<QuadPipe>(spec.k[i]));
      TwRohr* p = m_pipes.back().get();
      const uint32_t medium = closure[i] ? (MEDIUM_RING | MEDIUM_KALT) : MEDIUM_KALT;
      if (!owner[size_t(to)]) {
        edgeSections[i] = section({p, junctionOf(to)}, medium);
        owner[size_t(to)] = edgeSections[i];
      } else {
        edgeSections[i] = section({p}, medium);
      }
    }
    for (size_t i = 0; i < spec.edges.size(); ++i) {
      vxNetBauteil* p = edgeSections[i]->getBauteilAt(0);
      Connect(junctionOf(spec.edges[i][0]), p);
      Connect(junctionOf(spec.edges[i][1]), p);
    }
    for (const auto& r : spec.rings) {
      rings.push_back(std::make_unique<vxNetFliessweg>());
      rings.back()->appendTeilstrecke(edgeSections[size_t(r.back())]);
      for (size_t i = 0; i + 1 < r.size(); ++i) rings.back()->appendTeilstrecke(edgeSections[size_t(r[i])]);
      m_installation.getPartnerFliesswege().Add(rings.back().get());
    }
  }

  static void Connect(vxNetBauteil* a, vxNetBauteil* b) {
    for (vxNetBauteil* c : {a, b}) c->addAnschluss(new vxNetAnschluss);
    a->setConnectedBauteil(a->getAnschlussCount() - 1, b);
    b->setConnectedBauteil(b->getAnschlussCount() - 1, a);
  }

 private:
  vxNetTeilstrecke* section(std::initializer_list<vxNetBauteil*> parts, uint32_t medium) {
    return StoreSection(m_sections, parts, medium);
  }

  vxNetAnlage& m_installation;
  // Taken down in the reverse order: the rings, the sections, the pipes, the other parts.
  TestNet m_net;
  std::vector<std::unique_ptr<QuadPipe>> m_pipes;
  std::vector<std::unique_ptr<vxNetTeilstrecke>> m_sections;

 public:
  std::vector<vxNetTeilstrecke*> edgeSections;
  std::vector<std::unique_ptr<vxNetFliessweg>> rings;
  vxNetTeilstrecke* feed = nullptr;  // the section holding the supply's junction
};

}  // namespace looped
