// Preparing the line net for fitting insertion: overlapping lines merged,
// zero-length lines and duplicate circles and blocks removed, line ends at
// blocks marked connected, lines split at crossings and where another
// line's end meets them.
#include <algorithm>
#include <cmath>

#include "FittingGeometry.h"
#include "VexaroKDUI/FittingInserter.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "arx/geline.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Layers.h"

using namespace fitgeo;

// Positions can have no entity behind them, such as those MarkLegs adds, so a null id is simply
// skipped.
void CFittingInserter::EraseEntity(const AcDbObjectId& id) {
  if (!id.isNull()) ElementLoeschen(id);
}

// Copies the end points held in memory to the drawing entity; other properties are not touched.
// The entity must be closed again, or later attempts to open it would fail.
void CFittingInserter::WriteLine(const Line& l) {
  AcDbLine* line = nullptr;
  if (acdbOpenObject(line, l.id, AcDb::kForWrite) != Acad::eOk || !line) return;
  line->setStartPoint(l.start);
  line->setEndPoint(l.end);
  line->close();
}

// The reverse of WriteLine. If the entity cannot be opened, l keeps the points it had.
void CFittingInserter::ReadLine(Line& l) {
  AcDbLine* line = nullptr;
  if (acdbOpenObject(line, l.id, AcDb::kForRead) != Acad::eOk || !line) return;
  l.start = line->startPoint();
  l.end = line->endPoint();
  line->close();
}

void CFittingInserter::cleanUpLines() {
  removeDuplicates();
  if (!printMessages) return;
  if (m_zeroDeleted) Print(L"\n%ld Linien der Länge 0 wurden gelöscht.", m_zeroDeleted, false);
  if (m_overlapsDeleted) Print(L"\n%ld sich überdeckende Linien wurden gelöscht.", m_overlapsDeleted, false);
}

// Removed items are only flagged, never taken out of their lists, so indices stay valid
// throughout. Lines come first, then circles, then positions lying on a remaining circle, then
// positions among themselves; where a circle and a position coincide, the circle stays.
void CFittingInserter::removeDuplicates() {
  m_overlapsDeleted = 0;
  m_zeroDeleted = 0;
  mergeOverlappingLines();
  deleteShortLines();
  const double eps = Eps();
  // Points by x, so that the points within eps of one are a short range.
  auto byX = [](const auto& items, auto point) {
    std::vector<std::pair<double, size_t>> order;
    order.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) order.emplace_back(point(items[i]).x, i);
    std::sort(order.begin(), order.end());
    return order;
  };
  // Calls f(j) for every index whose point lies closer than eps to p, in list order.
  auto within = [eps](const std::vector<std::pair<double, size_t>>& order, const AcGePoint3d& p, auto point,
                      const auto& items, auto f) {
    std::vector<size_t> hits;
    for (auto it = std::lower_bound(order.begin(), order.end(), std::make_pair(p.x - eps, size_t(0)));
         it != order.end() && it->first <= p.x + eps; ++it)
      if (point(items[it->second]).distanceTo(p) < eps) hits.push_back(it->second);
    // The hits come in order of x; sorting the indices restores list order.
    std::sort(hits.begin(), hits.end());
    for (size_t j : hits) f(j);
  };
  auto circlePoint = [](const Circle& c) { return c.centre; };
  auto positionPoint = [](const Position& q) { return q.point; };
  const auto circles = byX(m_circles, circlePoint);
  const auto positions = byX(m_positions, positionPoint);
  for (size_t i = 0; i < m_circles.size(); ++i) {
    if (m_circles[i].deleted) continue;
    within(circles, m_circles[i].centre, circlePoint, m_circles, [&](size_t j) {
      Circle& other = m_circles[j];
      // An item finds itself too, so its own index is skipped. As the outer loop runs upwards, the
      // earliest circle of a group survives.
      if (j == i || other.deleted) return;
      EraseEntity(other.id);
      other.deleted = true;
    });
  }
  for (const Circle& c : m_circles) {
    if (c.deleted) continue;
    within(positions, c.centre, positionPoint, m_positions, [&](size_t j) {
      Position& p = m_positions[j];
      if (p.deleted) return;
      EraseEntity(p.id);
      p.deleted = true;
    });
  }
  for (size_t i = 0; i < m_positions.size(); ++i) {
    if (m_positions[i].deleted) continue;
    within(positions, m_positions[i].point, positionPoint, m_positions, [&](size_t j) {
      Position& other = m_positions[j];
      if (j == i || other.deleted) return;
      EraseEntity(other.id);
      other.deleted = true;
    });
  }
}

// Joins lines of equal colour and linetype on matching layers that lie along one another. A takes
// over B's extent and B is erased. Candidates are walked by index because the list is rebuilt
// whenever A changes.
void CFittingInserter::mergeOverlappingLines() {
  const double eps = Eps();
  std::vector<int> candidates;
  for (size_t ai = 0; ai < m_lines.size(); ++ai) {
    if (m_lines[ai].deleted) continue;
    Candidates(static_cast<int>(ai), eps, candidates);
    for (size_t k = 0; k < candidates.size(); ++k) {
      Line& a = m_lines[ai];
      Line& b = m_lines[candidates[k]];
      if (b.deleted || b.colour != a.colour || b.linetype != a.linetype || !layersMatch(a.layer, b.layer, false) ||
          !Aligned(a, b))
        continue;
      bool changed = false, dropB = false;
      // One end of B on A: the other end decides.
      auto merge = [&](const AcGePoint3d& on, const AcGePoint3d& other) {
        if (OnSegment(other, a.start, a.end, eps) != 0) {
          dropB = true;
          changed = FarthestPair(a.start, a.end, b.start, b.end);
        } else if (on.distanceTo(a.start) < eps || on.distanceTo(a.end) < eps) {
          dropB = true;
          // B touches A at one end and leads away from it, so A keeps its far end and takes B's.
          // For A from 0 to 10 and B from 10 to 15, A becomes 0 to 15. For B from -5 to 0, A's end
          // is the farther one, so A becomes 10 to -5 and changes direction.
          if (a.end.distanceTo(other) >= a.start.distanceTo(other)) a.start = a.end;
          a.end = other;
          changed = true;
        } else {
          changed = FarthestPair(a.start, a.end, b.start, b.end);
          // B may go only if A took over its extent; otherwise that part of the net would be lost.
          dropB = changed;
        }
      };
      if (OnSegment(b.start, a.start, a.end, eps) != 0)
        merge(b.start, b.end);
      else if (OnSegment(b.end, a.start, a.end, eps) != 0)
        merge(b.end, b.start);
      else
        continue;
      if (dropB) {
        EraseEntity(b.id);
        b.deleted = true;
        ++m_overlapsDeleted;
      }
      if (changed) {
        WriteLine(a);
        // A grew: lines beyond its old box come into reach.
        GridAdd(static_cast<int>(ai));
        const int current = candidates[k];
        std::vector<int> more;
        Candidates(static_cast<int>(ai), eps, more);
        // Candidates up to the current one are done and are cut from the new list. With {3, 5, 8}
        // at 5 and a new list {3, 5, 6, 8, 9}, the walk goes on with 6, 8 and 9. The cut needs the
        // list in ascending order.
        more.erase(more.begin(), std::upper_bound(more.begin(), more.end(), current));
        candidates.resize(k + 1);
        candidates.insert(candidates.end(), more.begin(), more.end());
      }
    }
  }
}

void CFittingInserter::deleteShortLines() {
  const double shortest = drawingUnit * 0.0001;
  for (Line& l : m_lines) {
    // Written as a negated comparison, so a line whose length is NaN is kept.
    if (l.deleted || !(l.Length() < shortest)) continue;
    EraseEntity(l.id);
    l.deleted = true;
    ++m_zeroDeleted;
  }
}

// Ends marked here are left alone by the finders, since a block already serves them. It has to run
// before the junction searches to have that effect.
void CFittingInserter::markConnectedEnds() {
  std::vector<int> near;
  for (const AcGePoint3d& p : m_symbolConnections) {
    CandidatesAt(p, tolerance, near);
    for (int i : near) {
      Line& l = m_lines[i];
      if (l.deleted) continue;
      if (Near(l.start, p)) l.startConnected = true;
      if (Near(l.end, p)) l.endConnected = true;
    }
  }
  for (const Position& p : m_positions) {
    // A position with radius 0 has no circle a line could end on.
    if (p.deleted || p.radius == 0.0) continue;
    CandidatesAt(p.point, p.radius * 1.1 + tolerance, near);
    for (int i : near) {
      Line& l = m_lines[i];
      if (l.deleted || l.BothConnected()) continue;
      const int on = OnCircle(p.point, p.radius, l);
      // Touching the circle is not enough: one radius along from the touching end must land near
      // the centre, within 3 for a radius of 10. A line that merely grazes the circle keeps its
      // end free.
      if (on == 1 && OffsetPoint(l.start, l.end, p.radius).distanceTo(p.point) < 0.3 * p.radius)
        l.startConnected = true;
      else if (on == 2 && OffsetPoint(l.end, l.start, p.radius).distanceTo(p.point) < 0.3 * p.radius)
        l.endConnected = true;
    }
  }
}

namespace {
// Appends to the candidates the lines made since `before` (they follow every
// older line in list order).
void AddNewLines(std::vector<int>& candidates, size_t before, size_t now) {
  for (size_t i = before; i < now; ++i) candidates.push_back(static_cast<int>(i));
}
}  // namespace

// Cuts both lines at a true crossing. The pieces are appended to m_lines, so the outer loop
// reaches them later, and they join the current candidates because they may cross A too.
void CFittingInserter::splitAtCrossings() {
  std::vector<int> candidates;
  for (size_t ai = 0; ai < m_lines.size(); ++ai) {
    if (!Active(static_cast<int>(ai))) continue;
    Candidates(static_cast<int>(ai), tolerance, candidates);
    for (size_t k = 0; k < candidates.size(); ++k) {
      const int bi = candidates[k];
      if (bi == static_cast<int>(ai) || m_lines[bi].deleted) continue;
      const Line& a = m_lines[ai];
      const Line& b = m_lines[bi];
      if (!layersMatch(a.layer, b.layer, false)) continue;
      if ((a.end - a.start).isParallelTo(b.end - b.start)) continue;
      AcGePoint3d x;
      // The library's own point tolerance is used here, much like an exact hit; near misses are
      // left to splitAtJunctions with the wider tolerance.
      if (!SegmentsIntersect(a, b, x, AcGeContext::gTol.equalPoint())) continue;
      const size_t before = m_lines.size();
      // A line already ending at x is not cut, so where one line ends on another only the
      // continuous one is split. The lines are indexed afresh because splitLine can reallocate
      // m_lines and leave a and b dangling.
      if (!Near(x, m_lines[ai].start) && !Near(x, m_lines[ai].end)) splitLine(x, static_cast<int>(ai));
      if (!Near(x, m_lines[bi].start) && !Near(x, m_lines[bi].end)) splitLine(x, bi);
      AddNewLines(candidates, before, m_lines.size());
    }
  }
}

void CFittingInserter::splitAtJunctions() {
  AcGeTol lineTol;
  lineTol.setEqualPoint(drawingUnit / 10.0);
  std::vector<int> candidates;
  for (size_t ai = 0; ai < m_lines.size(); ++ai) {
    if (!Active(static_cast<int>(ai))) continue;
    Candidates(static_cast<int>(ai), tolerance, candidates);
    for (size_t k = 0; k < candidates.size(); ++k) {
      const int bi = candidates[k];
      if (bi == static_cast<int>(ai) || m_lines[bi].deleted) continue;
      const Line& a = m_lines[ai];
      const Line& b = m_lines[bi];
      if (!layersMatch(a.layer, b.layer, true)) continue;
      const AcGeVector3d u = a.end - a.start, v = b.end - b.start;
      if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) continue;
      AcGePoint3d x;
      // Both lines are treated as endless, so an end stopping just short of B still gives a point
      // x. In space they may miss each other by a tenth of a drawing unit.
      if (!AcGeLine3d(a.start, a.end).intersectWith(AcGeLine3d(b.start, b.end), x, lineTol)) continue;
      const AcGeLine3d bLine(b.start, b.end);
      AcGePoint3d cross;
      // On different layers the end must also lie within one drawing unit of B. cross is needed
      // for the call alone; the cut is made at x. The lambda reads a and b, so it must be called
      // before splitLine.
      auto close = [&](const AcGePoint3d& end) {
        return (a.layer == b.layer || bLine.distanceTo(end) <= drawingUnit) &&
               SegmentsIntersect(a, b, cross, tolerance);
      };
      const size_t before = m_lines.size();
      if (!a.startConnected) {
        const int r = OnSegment(a.start, b.start, b.end, tolerance);
        // Start meets an end of B: there is nothing to cut, and this pair is finished.
        if (r == 2 || r == 3) continue;
        if (r == 1) {
          if (close(a.start)) splitLine(x, bi);
          AddNewLines(candidates, before, m_lines.size());
          continue;
        }
      }
      if (!m_lines[ai].endConnected && OnSegment(m_lines[ai].end, b.start, b.end, tolerance) == 1 &&
          close(m_lines[ai].end))
        splitLine(x, bi);
      AddNewLines(candidates, before, m_lines.size());
    }
  }
}

// Shortens the line to end at x and appends a new one from x to the old end. Cutting 0 to 10 at 4
// leaves 0 to 4 under the old index and id and adds 4 to 10. Returns 0 with nothing changed if x
// is within tolerance of an end, canSplitLine objects or the new entity cannot be added.
int CFittingInserter::splitLine(const AcGePoint3d& x, int index) {
  {
    const Line& l = m_lines[index];
    if (x.distanceTo(l.end) <= tolerance || x.distanceTo(l.start) <= tolerance) return 0;
    if (canSplitLine && canSplitLine(l.id) == 0) return 0;
  }
  if (!m_modelSpace) return 0;
  // A copy, not a reference, since the push_back below may move the elements.
  Line copy = m_lines[index];
  auto* line = new AcDbLine(x, copy.end);
  if (!copy.linetype.empty()) {
    const AcDbObjectId type = vxLineTypeUtil::getTypeId(copy.linetype.c_str(), m_db, 0, L"acadiso.lin");
    if (!type.isNull())
      line->setLinetype(type);
    else
      line->setLinetype(copy.linetype.c_str());
  }
  line->setLayer(vxLayerUtil::getLayerId(copy.layer.c_str(), m_db, 7));
  line->setColorIndex(static_cast<std::uint16_t>(copy.colour));
  line->setLineWeight(copy.lineWeight);
  AcDbObjectId id;
  if (m_modelSpace->appendAcDbEntity(id, line) != Acad::eOk) {
    // The database owns the entity only after a successful append; until then it must be deleted
    // here.
    delete line;
    return 0;
  }
  line->close();
  Line added = copy;
  added.id = id;
  added.start = x;
  added.startConnected = false;
  // The old end moves to the new piece along with its connected state. Both ends at x start out
  // free, so that a fitting can claim them.
  added.endConnected = copy.endConnected;
  added.deleted = false;
  m_lines.push_back(std::move(added));
  Line& l = m_lines[index];
  l.end = x;
  l.endConnected = false;
  WriteLine(l);
  // Only the new piece needs entering in the grid; the old line has shrunk within its former
  // extent.
  GridAdd(static_cast<int>(m_lines.size()) - 1);
  if (lineSplit) lineSplit(l.id, id);
  return 1;
}
