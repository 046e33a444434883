// The pre-wall's body net: front and back nets with the opening holes, cut
// into cells, and the face records of the polyface body.
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "model/Ridarud.h"

namespace {

// Runs from the bottom start corner up, along the top and down to the bottom end corner. Front and
// back lists must match in length and order, because later steps use one index for both nets; each
// back number is its front number less 1.
const std::vector<int>& frontOutline(int shape) {
  static const std::vector<int> s0{2, 6, 8, 4}, s1{2, 6, 10, 8, 4}, s2{2, 6, 10, 12, 8, 4};
  return shape == 1 ? s1 : shape == 2 ? s2 : s0;
}
const std::vector<int>& backOutline(int shape) {
  static const std::vector<int> s0{1, 5, 7, 3}, s1{1, 5, 9, 7, 3}, s2{1, 5, 9, 11, 7, 3};
  return shape == 1 ? s1 : shape == 2 ? s2 : s0;
}

// Length of the cutting rays; an edge farther from an opening corner than this is not found.
constexpr double kCutReach = 30000;
constexpr double kCutTol = 0.001;
constexpr int kMaxWalk = 100;

}  // namespace

bool CRidarud::buildNets() {
  m_frontNet.deletePoints();
  m_backNet.deletePoints();
  // The lines hold pointers to net points, so they go together with the points. Lists 0 and 1 hold
  // the outlines, 2 and 3 the opening sides, 4 and 5 the cuts, front before back in each pair.
  for (auto& l : m_lines) l.clear();
  for (int face = 0; face < 2; ++face) {
    CNet& net = face == 0 ? m_frontNet : m_backNet;
    auto& lines = m_lines[face];
    const auto& numbers = face == 0 ? frontOutline(m_shape) : backOutline(m_shape);
    // The point carries its outline number, by which buildVertexList later puts it back in its old
    // place.
    for (int n : numbers) net.add(new CNetPoint(m_net.vertex(n), n));
    const int count = net.count();
    for (int i = 0; i < count; ++i) {
      CNetPoint* a = net.at(i);
      // The modulo joins the last point to the first and closes the outline.
      CNetPoint* b = net.at((i + 1) % count);
      a->link(b);
      lines.emplace_back(a, b);
    }
  }
  return true;
}

bool CRidarud::addOpeningsToNets() {
  m_revealNet.deletePoints();
  m_lines[2].clear();
  m_lines[3].clear();
  // One offset serves both nets, as their outlines have equally many points. Corner k of opening i
  // is at this offset + 4 * i + k: with 4 outline points, corner 2 of the second opening is at 10.
  m_firstOpeningPoint = m_frontNet.count();
  m_revealOf.clear();
  const AcGePoint3d origin = m_net.vertex(1);
  for (const auto& o : m_openings) {
    for (int face = 0; face < 2; ++face) {
      CNet& net = face == 0 ? m_frontNet : m_backNet;
      // Vertex 1 lies on the back, so only the front face is moved out by the wall's depth.
      const AcGeVector3d depth = face == 0 ? m_depthDir * m_depth : AcGeVector3d();
      const AcGePoint3d bl = origin + depth + m_lengthDir * o.x + m_upDir * o.bottom;
      CNetPoint* p[4] = {new CNetPoint(bl), new CNetPoint(bl + m_upDir * o.height),
                         new CNetPoint(bl + m_upDir * o.height + m_lengthDir * o.width),
                         new CNetPoint(bl + m_lengthDir * o.width)};
      for (CNetPoint* q : p) net.add(q);
      // Sides left, top, right, bottom and the flag bit that opens each.
      const int open[4] = {1, 8, 2, 4};
      for (int k = 0; k < 4; ++k) {
        CNetPoint* a = p[k];
        CNetPoint* b = p[(k + 1) % 4];
        // An open side gets no link, so no walk crosses it, but its line is still listed and can
        // be hit by a cut. Flags 5, for example, leave the left and the bottom side unlinked.
        if (!(o.flags & open[k])) a->link(b);
        m_lines[2 + face].emplace_back(a, b);
      }
    }
    // The back of a niche in a free-standing wall: its corners at the reveal depth.
    const double reveal = revealDepth(o);
    // One entry per opening: -1 for no niche back, otherwise the index of its first point in the
    // reveal net.
    m_revealOf.push_back(-1);
    if (m_mounting == 1 && reveal > 0) {
      m_revealOf.back() = m_revealNet.count();
      // The reveal is measured inward from the front: depth 200 and reveal 60 place the points 140
      // from the back.
      const AcGePoint3d bl = origin + m_depthDir * (m_depth - reveal) + m_lengthDir * o.x + m_upDir * o.bottom;
      m_revealNet.add(new CNetPoint(bl));
      m_revealNet.add(new CNetPoint(bl + m_upDir * o.height));
      m_revealNet.add(new CNetPoint(bl + m_upDir * o.height + m_lengthDir * o.width));
      m_revealNet.add(new CNetPoint(bl + m_lengthDir * o.width));
    }
  }
  return true;
}

// Depth of a niche seen from the front, 0 meaning none. In a wall 200 deep a niche of 50 gives 50
// if nicheFromFront is set, and 150 if it is 0. Results of 0 or less, or of the full depth or
// more, become 0.
double CRidarud::revealDepth(const tOpening& o) const {
  double r = 0;
  if (o.niche > 0) r = o.nicheFromFront == 0 ? m_depth - std::fabs(o.niche) : o.niche;
  return r > 0 && r < m_depth ? r : 0;
}

// Divides each face into cells without holes: the bottom corners of every opening send a ray down,
// the top corners one up, and the nearest edge hit is split and joined to the corner. The recorded
// cuts are where buildFaceFaces starts its traces.
bool CRidarud::cutNets() {
  m_lines[4].clear();
  m_lines[5].clear();
  const int openings = static_cast<int>(m_openings.size());
  for (int face = 0; face < 2; ++face) {
    CNet& net = face == 0 ? m_frontNet : m_backNet;
    auto& outline = m_lines[face];
    auto& holes = m_lines[2 + face];
    auto& cuts = m_lines[4 + face];
    for (int i = 0; i < openings; ++i) {
      for (int k = 0; k < 4; ++k) {
        CNetPoint* corner = net.at(m_firstOpeningPoint + 4 * i + k);
        const bool down = k == 0 || k == 3;
        const vxLine3d ray(corner->m_point, corner->m_point + m_upDir * (down ? -kCutReach : kCutReach));
        // The nearest edge hit: outline edges, then edges of other openings
        // (their lines are the first 4 * openings entries plus the parts
        // split off later, which carry their opening's points).
        std::vector<CNetLine>* hitList = nullptr;
        size_t hitIndex = 0;
        // Twice the reach lies beyond any possible hit, so the first one found is accepted.
        double best = kCutReach * 2;
        AcGePoint3d hitPoint;
        auto ownPoint = [&](const CNetPoint* q) {
          for (int j = 0; j < 4; ++j)
            if (net.at(m_firstOpeningPoint + 4 * i + j) == q) return true;
          return false;
        };
        for (auto* list : {&outline, &holes}) {
          for (size_t e = 0; e < list->size(); ++e) {
            const CNetLine& edge = (*list)[e];
            // Sides that end in the opening's own corners would be hit at distance 0 and hide the
            // real target.
            if (list == &holes && (ownPoint(edge.m_pStart) || ownPoint(edge.m_pEnd))) continue;
            AcGePoint3d x;
            if (!ray.intersectWith(edge, x, kCutTol, kCutTol)) continue;
            const double d = x.distanceTo(corner->m_point);
            if (d < best) {
              best = d;
              hitList = list;
              hitIndex = e;
              hitPoint = x;
            }
          }
        }
        if (!hitList) continue;
        // This reference points into the vector that push_back may reallocate, so the edge must be
        // divided first and not used afterwards.
        CNetLine& edge = (*hitList)[hitIndex];
        CNetPoint* at = nullptr;
        // A hit within the tolerance of an end takes that existing point, which avoids two points
        // in one place.
        if (hitPoint.distanceTo(edge.m_pStart->m_point) <= kCutTol)
          at = edge.m_pStart;
        else if (hitPoint.distanceTo(edge.m_pEnd->m_point) <= kCutTol)
          at = edge.m_pEnd;
        if (best <= kCutTol) {
          // The corner lies on the edge: it becomes a point of that edge.
          // An opening corner on an outline corner: the margins rule it out.
          if (at && at != corner) throw std::invalid_argument("opening corner on an outline corner");
          if (!at) {
            CNetLine rest;
            edge.divide(corner, rest);
            hitList->push_back(rest);
          }
          continue;
        }
        if (!at) {
          // New points go behind all opening corners, so indices based on m_firstOpeningPoint stay
          // valid. buildBandFaces relies on both nets receiving them in the same order.
          at = net.add(new CNetPoint(hitPoint));
          CNetLine rest;
          edge.divide(at, rest);
          hitList->push_back(rest);
        }
        corner->link(at);
        cuts.emplace_back(corner, at);
      }
    }
  }
  return true;
}

// These sides had no link when the openings were added, so this removes one that the cutting may
// have made between their corners, as along the floor under a door. It has to happen before any
// face is traced.
bool CRidarud::openOpeningSides() {
  const int open[4] = {1, 8, 2, 4};
  for (size_t i = 0; i < m_openings.size(); ++i) {
    for (int face = 0; face < 2; ++face) {
      CNet& net = face == 0 ? m_frontNet : m_backNet;
      const int base = m_firstOpeningPoint + 4 * static_cast<int>(i);
      for (int k = 0; k < 4; ++k)
        if (m_openings[i].flags & open[k]) net.at(base + k)->unlink(net.at(base + (k + 1) % 4));
    }
  }
  return true;
}

// Cuts the body back to its outline vertices and appends the other net points, front before back.
// For 8 outline vertices and one opening without cut points, the front corners become 9 to 12 and
// the back ones 13 to 16.
bool CRidarud::buildVertexList() {
  const int outline = outlineCount();
  m_net.setVertexCount(outline);
  m_net.setFaceCount(0);
  for (CNet* net : {&m_frontNet, &m_backNet}) {
    for (int i = 0; i < net->count(); ++i) {
      CNetPoint* p = net->at(i);
      if (p->m_number >= 1 && p->m_number <= outline) {
        m_net.vertex(p->m_number) = p->m_point;
      } else {
        m_net.vertices.push_back(p->m_point);
        p->m_number = m_net.vertexCount();
      }
    }
  }
  return true;
}

namespace {

// The neighbour of cur (not prev) with the largest or smallest turn.
CNetPoint* nextOnWalk(const CNetPoint* prev, const CNetPoint* cur, const AcGePlane& plane, bool largest,
                      double* turn = nullptr) {
  const vxLine3d seg(prev->m_point, cur->m_point);
  CNetPoint* best = nullptr;
  double bestAngle = 0;
  for (CNetPoint* n : cur->m_neighbours) {
    // Going straight back is excluded, so a point with no other neighbour is a dead end and
    // throws; draw catches it. On equal turns the first neighbour stays.
    if (n == prev) continue;
    const double a = seg.getAnschlussWinkel(n->m_point, plane);
    if (!best || (largest ? a > bestAngle : a < bestAngle)) {
      best = n;
      bestAngle = a;
    }
  }
  if (!best) throw std::invalid_argument("net walk without a next neighbour");
  if (turn) *turn = bestAngle;
  return best;
}

// The first neighbour of p whose direction is not across the length axis.
CNetPoint* firstAlong(const CNetPoint* p, const AcGeVector3d& lengthDir) {
  // At a lower outline corner this passes over the vertical edge and picks the one along the
  // floor. The absolute value accepts both directions along the wall.
  for (CNetPoint* n : p->m_neighbours) {
    const AcGeVector3d d = n->m_point - p->m_point;
    if (d.length() > 0 && std::fabs(d.normal().dotProduct(lengthDir)) > 1e-10) return n;
  }
  return nullptr;
}

}  // namespace

AcGePlane CRidarud::facePlane() const {
  // Turns are signed about length x up, so that a left turn on the face
  // (length axis to the right, up axis up) is positive whichever side the
  // depth axis points to.
  return AcGePlane(m_net.vertex(1), m_lengthDir.crossProduct(m_upDir));
}

// Walks from a over b until it is back at a, which is not repeated in the list. Taking the largest
// turn, the leftmost, goes round the cell left of the first edge; the smallest goes round the one
// on its right. A walk not closed within kMaxWalk steps fails.
bool CRidarud::traceFace(CNetPoint* a, CNetPoint* b, bool largest, std::vector<CNetPoint*>& face) const {
  const AcGePlane plane = facePlane();
  face = {a, b};
  CNetPoint* prev = a;
  CNetPoint* cur = b;
  for (int step = 0; step < kMaxWalk; ++step) {
    CNetPoint* next = nextOnWalk(prev, cur, plane, largest);
    if (next == a) return true;
    face.push_back(next);
    prev = cur;
    cur = next;
  }
  return false;
}

// Splits a polygon into quads around n[0], with a triangle, written by repeating n[0], if one is
// left. Five points give 0-1-2-3 and 0-3-4. In a polyface a negative number hides the edge
// starting there, so these faces show no edges; the visible ones come from the band and reveal
// faces. The split assumes that n[0] sees the whole cell.
void CRidarud::emitFan(const std::vector<int>& n) {
  const size_t count = n.size();
  if (count < 3) return;
  size_t k = 1;
  while (k + 2 < count) {
    m_net.faces.push_back({-n[0], -n[k], -n[k + 1], -n[k + 2]});
    k += 2;
  }
  if (k + 1 < count) m_net.faces.push_back({-n[0], -n[k], -n[k + 1], -n[0]});
}

bool CRidarud::buildFaceFaces() {
  for (int face = 0; face < 2; ++face) {
    CNet& net = face == 0 ? m_frontNet : m_backNet;
    const auto& cuts = m_lines[4 + face];
    std::vector<std::vector<CNetPoint*>> polygons;
    if (!cuts.empty()) {
      for (const CNetLine& cut : cuts) {
        // A cut borders two cells, one on each side, so it is traced both ways.
        for (bool largest : {true, false}) {
          std::vector<CNetPoint*> polygon;
          if (!traceFace(cut.m_pStart, cut.m_pEnd, largest, polygon)) return false;
          // A cell is reached again from its other cuts, perhaps from a different starting point.
          // That is why it is recorded at all its points, and a repeat is dropped here.
          if (polygon.front()->hasArea(polygon)) continue;
          for (CNetPoint* p : polygon) p->m_faces.push_back(polygon);
          polygons.push_back(polygon);
        }
      }
    } else {
      // With no cuts there is a single face, traced from the outline's first point along the
      // bottom edge.
      CNetPoint* first = net.at(0);
      CNetPoint* second = firstAlong(first, m_lengthDir);
      if (!second) return false;
      std::vector<CNetPoint*> polygon;
      if (!traceFace(first, second, false, polygon)) return false;
      polygons.push_back(polygon);
    }
    for (const auto& polygon : polygons) {
      std::vector<int> numbers;
      for (const CNetPoint* p : polygon) numbers.push_back(vertexNumberOf(p));
      emitFan(numbers);
    }
  }
  return true;
}

bool CRidarud::buildRevealFaces() {
  for (size_t i = 0; i < m_openings.size(); ++i) {
    const tOpening& o = m_openings[i];
    const bool niche = revealDepth(o) > 0;
    // An opening with an open side belongs to the outer boundary, so its sides are left to the
    // walk in buildBandFaces.
    if (o.flags != 0 && !niche) continue;
    const int base = m_firstOpeningPoint + 4 * static_cast<int>(i);
    // Left, top, right and (above the floor, or for a niche) bottom side.
    for (int k = 0; k < 4; ++k) {
      // An opening standing on the floor needs no sill, unless it is a niche.
      if (k == 3 && std::fabs(o.bottom) <= 1e-10 && !niche) continue;
      const int f0 = vertexNumberOf(m_frontNet.at(base + k));
      const int f1 = vertexNumberOf(m_frontNet.at(base + (k + 1) % 4));
      const int b0 = vertexNumberOf(m_backNet.at(base + k));
      const int b1 = vertexNumberOf(m_backNet.at(base + (k + 1) % 4));
      // Positive numbers throughout keep all four edges of the side visible.
      m_net.faces.push_back({f0, f1, b1, b0});
    }
    // The niche's back face from its reveal points, appended as vertices.
    const int first = i < m_revealOf.size() ? m_revealOf[i] : -1;
    if (first >= 0) {
      std::array<int, 4> face{};
      for (int k = 0; k < 4; ++k) {
        CNetPoint* p = m_revealNet.at(first + k);
        // Reveal points come after buildVertexList and are appended at the end, so the numbers
        // already given do not change.
        if (p->m_number < 1) {
          m_net.vertices.push_back(p->m_point);
          p->m_number = m_net.vertexCount();
        }
        face[static_cast<size_t>(k)] = p->m_number;
      }
      m_net.faces.push_back(face);
    }
  }
  return true;
}

// Closes the body between front and back. The walk takes the rightmost turn at each point and so
// stays on the outer boundary, following the sides of an opening whose bottom is open instead of
// crossing it.
bool CRidarud::buildBandFaces() {
  const AcGePlane plane = facePlane();
  CNetPoint* first = m_frontNet.at(0);
  CNetPoint* second = firstAlong(first, m_lengthDir);
  if (!second) return false;
  // The turn at the first point, from the last step of the walk.
  std::vector<CNetPoint*> walk{first, second};
  // turns[i] belongs to walk[i]; the first value is a placeholder until the walk has closed and
  // its last point is known.
  std::vector<double> turns{0};
  CNetPoint* prev = first;
  CNetPoint* cur = second;
  for (int step = 0;; ++step) {
    if (step > kMaxWalk) return false;
    double turn = 0;
    CNetPoint* next = nextOnWalk(prev, cur, plane, false, &turn);
    turns.push_back(turn);
    if (next == first) break;
    walk.push_back(next);
    prev = cur;
    cur = next;
  }
  // Turn at the first point: from the last point into the second.
  turns[0] = vxLine3d(walk.back()->m_point, first->m_point).getAnschlussWinkel(second->m_point, plane);
  const size_t count = walk.size();
  for (size_t i = 0; i < count; ++i) {
    CNetPoint* p = walk[i];
    CNetPoint* q = walk[(i + 1) % count];
    // The front index is used for the back net too, which requires both nets to hold matching
    // points in the same order.
    const int pi = m_frontNet.indexOf(p), qi = m_frontNet.indexOf(q);
    const int pb = vertexNumberOf(m_backNet.at(pi)), qb = vertexNumberOf(m_backNet.at(qi));
    // A point without a turn lies within a straight edge, often where a cut ends, and the cross
    // edge from pb to p is hidden there. The edge from q to qb is hidden in every band, because
    // the next one draws it if q is a real corner.
    const bool turnsAtP = std::fabs(turns[i]) > 1e-10;
    m_net.faces.push_back({vertexNumberOf(p), -vertexNumberOf(q), qb, turnsAtP ? pb : -pb});
  }
  return true;
}
