// Marks at the open ends of the drawn pipes: a line end on a pipe layer of
// the net type that meets no other such line and no connection point.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "KdUiLibrary.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgChains.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Layers.h"

using namespace SG;

namespace {

// The pipe types whose layers are searched, by net type.
std::vector<int> ErrorMarkPipeTypes(ENetType net) {
  switch (net) {
    case NetSanitary: return {8, 16, 32, 128, 4096};
    case NetHeating: return {1, 2};
    case NetGas: return {8192};
    case NetSewerage: return {128, 4096};
    default: return {};
  }
}

// Points and lines found again within a tolerance: ends by their grid cell,
// horizontal and vertical lines by their row and column, others in a list.
class CLineIndex {
 public:
  explicit CLineIndex(double tol) : m_tol(tol) {}
  void AddPoint(const AcGePoint3d& p) { m_points[Cell(p.x)][Cell(p.y)]++; }
  void AddLine(const tLineSeg& l) {
    AddPoint(l.start);
    AddPoint(l.end);
    if (std::fabs(l.start.y - l.end.y) <= m_tol)
      m_rows[Cell(l.start.y)].push_back({std::min(l.start.x, l.end.x), std::max(l.start.x, l.end.x)});
    else if (std::fabs(l.start.x - l.end.x) <= m_tol)
      m_columns[Cell(l.start.x)].push_back({std::min(l.start.y, l.end.y), std::max(l.start.y, l.end.y)});
    else
      m_others.push_back(l);
  }
  // How many points of the index lie at p (line ends, connection points).
  int PointsAt(const AcGePoint3d& p) const {
    int n = 0;
    for (long cx = Cell(p.x) - 1; cx <= Cell(p.x) + 1; ++cx) {
      const auto column = m_points.find(cx);
      if (column == m_points.end()) continue;
      for (long cy = Cell(p.y) - 1; cy <= Cell(p.y) + 1; ++cy) {
        const auto at = column->second.find(cy);
        if (at != column->second.end()) n += at->second;
      }
    }
    return n;
  }
  // Whether a line passes through p between its ends.
  bool LineThrough(const AcGePoint3d& p) const {
    auto inside = [&](const std::map<long, std::vector<std::pair<double, double>>>& spans, double key, double v) {
      for (long c = Cell(key) - 1; c <= Cell(key) + 1; ++c) {
        const auto it = spans.find(c);
        if (it == spans.end()) continue;
        for (const auto& [lo, hi] : it->second)
          if (v > lo + m_tol && v < hi - m_tol) return true;
      }
      return false;
    };
    if (inside(m_rows, p.y, p.x) || inside(m_columns, p.x, p.y)) return true;
    for (const tLineSeg& l : m_others) {
      const AcGeVector3d d = l.end - l.start;
      const double len = d.length();
      if (len <= m_tol) continue;
      const double t = (p - l.start).dotProduct(d) / (len * len);
      if (t * len > m_tol && (1 - t) * len > m_tol && (l.start + d * t).distanceTo(p) <= m_tol) return true;
    }
    return false;
  }

 private:
  long Cell(double v) const { return long(std::floor(v / (2 * m_tol))); }
  double m_tol;
  std::map<long, std::map<long, int>> m_points;
  std::map<long, std::vector<std::pair<double, double>>> m_rows, m_columns;
  std::vector<tLineSeg> m_others;
};

}  // namespace

const AcDbObjectIdArray& CSgDrawing::GetPipeLayerIds(int pipeType) {
  static AcDbObjectIdArray layers;
  layers.clear();
  AcDbObjectId layer;
  GetMediumLayerId(layer, pipeType, 0, false);
  if (!layer.isNull()) layers.push_back(layer);
  return layers;
}

std::vector<AcGePoint3d> CSgDrawing::CollectOpenEnds(const AcDbObjectIdArray& layers) const {
  std::vector<AcGePoint3d> open;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || layers.empty() || !m_pMediaKeys) return open;
  // The media-key object's line-end index (rebuilt by the section
  // preparation) gives the ends no other line shares and no connection
  // point closes.
  std::vector<AcGePoint3d> unshared;
  m_pMediaKeys->CollectOpenEnds(layers, unshared);
  if (unshared.empty()) return open;
  const double tol = 0.1 * m_drawingUnit;
  CLineIndex candidates(tol), lines(tol), points(tol);
  for (const AcGePoint3d& p : unshared) candidates.AddPoint(p);
  const std::set<AcDbObjectId> wanted(layers.begin(), layers.end());
  std::vector<tLineSeg> segs;
  for (const AcDbObjectId& id : ModelSpaceIds(db)) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
    if (auto* line = AcDbLine::cast(e); line && wanted.count(e->layerId())) {
      segs.emplace_back(line->startPoint(), line->endPoint());
      segs.back().id = id;
    }
    e->close();
  }
  // What only the drawing knows closes an end too: the symbols' connection
  // records and the stubs drawn at them, and a line passing through.
  for (const tSymbol* symbol : m_allSymbols) {
    const tAttrConnList* list = symbol->Draw.Conn.get();
    if (!list) continue;
    for (const auto& r : list->Records) {
      points.AddPoint(r->Pos);
      tLineSeg stub;
      if (!r->StubLine.isNull() && stub.Read(r->StubLine)) {
        points.AddPoint(stub.start);
        points.AddPoint(stub.end);
      }
    }
  }
  for (const tLineSeg& s : segs) lines.AddLine(s);
  // In the lines' order, which decides how overlapping marks turn.
  for (const tLineSeg& s : segs)
    for (const AcGePoint3d& p : {s.start, s.end})
      if (candidates.PointsAt(p) > 0 && !lines.LineThrough(p) && points.PointsAt(p) == 0) open.push_back(p);
  return open;
}

void CSgDrawing::DrawErrorMarks() {
  m_errorMarkIds.clear();
  AcDbObjectIdArray layers;
  for (int t : ErrorMarkPipeTypes(m_pFiler->GetNetType())) {
    const AcDbObjectIdArray& some = GetPipeLayerIds(t);
    for (const AcDbObjectId& id : some)
      if (std::find(layers.begin(), layers.end(), id) == layers.end()) layers.push_back(id);
  }
  const std::vector<AcGePoint3d> ends = CollectOpenEnds(layers);
  if (ends.empty()) return;
  const AcDbObjectId block = LoadBlockFrom(kdui::App().Get(8), L"Error", 0);
  // A missing block is told by the loader; the ends stay unmarked.
  if (block.isNull()) return;
  const AcDbObjectId layer = vxLayerUtil::getLayerId(L"Report", 7);
  std::vector<AcDbExtents> placed;
  placed.reserve(ends.size());
  const double tol = 1e-10;
  for (const AcGePoint3d& p : ends) {
    AcDbBlockTableRecord* ms = nullptr;
    if (GetSpaceRecord(ms) != Acad::eOk) return;
    AcDbObjectId mark;
    VexaroInsert(mark, block, layer, p, 0.0, AcGeScale3d(100 * m_drawingUnit), AcGeVector3d::kZAxis, ms);
    ms->close();
    AcDbEntity* e = nullptr;
    if (mark.isNull() || acdbOpenObject(e, mark, AcDb::kForWrite) != Acad::eOk) continue;
    AcDbExtents ext;
    if (e->getGeomExtents(ext) != Acad::eOk) {
      e->close();
      continue;
    }
    for (const AcDbExtents& other : placed) {
      if (!ExtentsOverlap(ext, other)) continue;
      const double dx = ext.minPoint().x - other.minPoint().x, dy = ext.minPoint().y - other.minPoint().y;
      AcGeMatrix3d m;
      if (std::fabs(dx) <= tol)  // upside down about the line through p
        m.setCoordSystem(AcGePoint3d(0, 2 * p.y, 0), AcGeVector3d::kXAxis, -AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
      else if (std::fabs(dy) <= tol)  // left to right about the line through p
        m.setCoordSystem(AcGePoint3d(2 * p.x, 0, 0), -AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
      else
        m = AcGeMatrix3d::scaling(0.5, p);
      e->transformBy(m);
      AcGePoint3d a = ext.minPoint(), b = ext.maxPoint();
      a.transformBy(m);
      b.transformBy(m);
      ext = AcDbExtents();
      ext.addPoint(a);
      ext.addPoint(b);
      break;
    }
    e->close();
    placed.push_back(ext);
    m_errorMarkIds.push_back(mark);
  }
}
