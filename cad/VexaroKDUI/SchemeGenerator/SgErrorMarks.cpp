// Marks at the open ends of the drawn pipes: a line end on a pipe layer of
// the net type that meets no other such line and no connection point.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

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

// The marks placed before, by the cells of a grid (as large as the first mark) that their extents
// touch; a mark too large for cells, or too far out, is offered to every query.
class CPlacedMarks {
 public:
  void Add(int id, const AcDbExtents& ext) {
    if (m_cell <= 0)
      m_cell = std::max({ext.maxPoint().x - ext.minPoint().x, ext.maxPoint().y - ext.minPoint().y, 1e-6});
    std::int64_t r[4];
    if (!Cells(ext, r)) {
      m_wide.push_back(id);
      return;
    }
    for (std::int64_t x = r[0]; x <= r[2]; ++x)
      for (std::int64_t y = r[1]; y <= r[3]; ++y) m_cells[Key(x, y)].push_back(id);
  }
  // The marks that may touch ext, in the order they were placed (all of them when ext is too
  // large for cells).
  void Near(const AcDbExtents& ext, const std::vector<AcDbExtents>& placed, std::vector<int>& out) const {
    out.clear();
    std::int64_t r[4];
    if (m_cell <= 0 || !Cells(ext, r)) {
      for (size_t i = 0; i < placed.size(); ++i) out.push_back(int(i));
      return;
    }
    for (std::int64_t x = r[0]; x <= r[2]; ++x)
      for (std::int64_t y = r[1]; y <= r[3]; ++y)
        if (const auto it = m_cells.find(Key(x, y)); it != m_cells.end())
          out.insert(out.end(), it->second.begin(), it->second.end());
    out.insert(out.end(), m_wide.begin(), m_wide.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }

 private:
  static constexpr std::int64_t kMaxCells = 4096;
  // The cells of the extents widened by the slack of ExtentsOverlap.
  bool Cells(const AcDbExtents& ext, std::int64_t (&r)[4]) const {
    const double v[4] = {ext.minPoint().x - 1e-9, ext.minPoint().y - 1e-9, ext.maxPoint().x + 1e-9,
                         ext.maxPoint().y + 1e-9};
    for (int i = 0; i < 4; ++i) {
      const double f = std::floor(v[i] / m_cell);
      if (!std::isfinite(f) || std::fabs(f) > 1e15) return false;
      r[i] = static_cast<std::int64_t>(f);
    }
    return (r[2] - r[0] + 1) * (r[3] - r[1] + 1) <= kMaxCells;
  }
  static std::int64_t Key(std::int64_t x, std::int64_t y) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^
                                     static_cast<std::uint64_t>(y));
  }
  double m_cell = 0;
  std::unordered_map<std::int64_t, std::vector<int>> m_cells;
  std::vector<int> m_wide;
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
  CPlacedMarks near;
  std::vector<int> candidates;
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
    near.Near(ext, placed, candidates);
    for (const int c : candidates) {
      const AcDbExtents& other = placed[size_t(c)];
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
    near.Add(int(placed.size()), ext);
    placed.push_back(ext);
    m_errorMarkIds.push_back(mark);
  }
}
