// The spatial connection search: grid cells over the connection points, a
// spatial hash of the free points per cell, cells processed as parallel jobs.
#include "netframework/SubcellGrid.h"

#include <algorithm>
#include <cmath>

#include <corebase/Threading.h>
#include <corebase/WaitMessage.h>

namespace {

bool IsFinite(const vxBasePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

double Distance(const vxBasePoint3d& a, const vxBasePoint3d& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Strictly inside: every minimum of the cell below the box's, every maximum above.
bool StrictlyInside(const vxBaseExtents& cell, const vxBaseExtents& box) {
  return cell.minPoint.x < box.minPoint.x && cell.minPoint.y < box.minPoint.y && cell.minPoint.z < box.minPoint.z &&
         cell.maxPoint.x > box.maxPoint.x && cell.maxPoint.y > box.maxPoint.y && cell.maxPoint.z > box.maxPoint.z;
}

int Percent(int cursor, int count) { return static_cast<int>(std::ceil(double(cursor + 1) / double(count) * 100.0)); }

}  // namespace

// ---- the components

void CConnectionNet::reserve(size_t components, size_t connections) {
  m_first.reserve(components + 1);
  m_consumer.reserve(components);
  m_complete.reserve(components);
  m_points.reserve(connections);
  m_partner.reserve(connections);
  m_owner.reserve(connections);
}

int CConnectionNet::addComponent(bool consumer) {
  m_consumer.push_back(consumer ? 1 : 0);
  m_complete.push_back(0);
  m_first.push_back(m_first.back());
  return getComponentCount() - 1;
}

void CConnectionNet::addConnection(const vxBasePoint3d& point, bool linked) {
  if (m_consumer.empty()) return;
  m_points.push_back(point);
  m_partner.push_back(linked ? kLinkedBefore : kFree);
  m_owner.push_back(getComponentCount() - 1);
  ++m_first.back();
}

// ---- the spatial hash of one linking run

struct CSubcellGrid::Scratch {
  struct Entry {
    int64_t ix, iy, iz;
    int32_t position;  // of the component in the cell
    int32_t connection;
    int32_t next;
  };
  struct Candidate {
    int32_t position;  // of B in the cell
    int32_t fromConnection;
    int32_t toConnection;
    bool operator<(const Candidate& o) const {
      if (position != o.position) return position < o.position;
      if (fromConnection != o.fromConnection) return fromConnection < o.fromConnection;
      return toConnection < o.toConnection;
    }
  };
  std::vector<int32_t> heads;
  std::vector<Entry> entries;
  std::vector<Candidate> candidates;
  vxBasePoint3d origin;
  double step = 1.0;
  size_t mask = 0;

  int64_t index(double value, double originValue) const {
    if (!std::isfinite(step)) return 0;
    const double q = std::floor((value - originValue) / step);
    return std::isfinite(q) ? static_cast<int64_t>(std::clamp(q, -4.0e15, 4.0e15)) : 0;
  }
  size_t bucket(int64_t ix, int64_t iy, int64_t iz) const {
    uint64_t h = uint64_t(ix) * 0x9E3779B97F4A7C15ull ^ uint64_t(iy) * 0xC2B2AE3D27D4EB4Full ^
                 uint64_t(iz) * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    return static_cast<size_t>(h) & mask;
  }
  void clear(size_t expected) {
    size_t size = 16;
    while (size < 2 * expected) size *= 2;
    heads.assign(size, -1);
    mask = size - 1;
    entries.clear();
  }
  void insert(const vxBasePoint3d& p, int32_t position, int32_t connection) {
    Entry e{index(p.x, origin.x), index(p.y, origin.y), index(p.z, origin.z), position, connection, -1};
    const size_t b = bucket(e.ix, e.iy, e.iz);
    e.next = heads[b];
    heads[b] = static_cast<int32_t>(entries.size());
    entries.push_back(e);
  }
};

// ---- the grid

CSubcellGrid::CSubcellGrid() = default;
CSubcellGrid::~CSubcellGrid() = default;

int CSubcellGrid::JobCount(int processors, int cells) {
  int jobs = processors < 3 ? 2 : processors;
  return std::max(1, std::min(jobs, cells));
}

void CSubcellGrid::reset() {
  m_cells.clear();
  m_extents = vxBaseExtents();
  m_cursor = 0;
  m_axisCells[0] = m_axisCells[1] = m_axisCells[2] = 1;
  m_jobs = 0;
  m_finalPass = false;
}

bool CSubcellGrid::findConnections(bool parallel, CConnectionNet& net, double radius, double factor) {
  reset();
  m_radius = radius;
  m_distance = radius * factor;
  m_net = &net;
  const int count = net.getComponentCount();
  if (count == 0) return false;
  std::fill(net.m_complete.begin(), net.m_complete.end(), 0);
  if (net.getTotalConnectionCount() == 0) return false;

  // Each component's box of its finite connection points.
  std::vector<vxBaseExtents> boxes(static_cast<size_t>(count));
  for (int c = 0; c < count; ++c)
    for (int i = net.m_first[c]; i < net.m_first[c + 1]; ++i)
      if (IsFinite(net.m_points[i])) boxes[c].addPoint(net.m_points[i]);

  buildCells(net, boxes);
  const bool outside = distribute(boxes);
  const int cells = getCellCount();

  if (parallel && cells >= 2) {
    const int processors = m_processors > 0 ? m_processors : vxThreading::getProcessorNumber();
    m_jobs = JobCount(processors, cells);
    vxThreading::doParallelJobs(&CSubcellGrid::Job, this, m_jobs, 2, &m_lock);
  } else {
    Scratch scratch;
    for (;;) {
      const int next = claimNextCell(false);
      if (next < 0) break;
      connectCell(*m_cells[next], scratch);
    }
  }

  if (outside) {
    // Components on cell borders: one pass over all, with partners inside cells.
    m_finalPass = true;
    CSubcell all;
    all.box = m_extents;
    all.components.resize(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c) all.components[c] = c;
    Scratch scratch;
    connectCell(all, scratch);
  }
  if (m_wait) m_wait->SetProzent(100);
  m_net = nullptr;
  return true;
}

void CSubcellGrid::buildCells(const CConnectionNet& /*net*/, const std::vector<vxBaseExtents>& boxes) {
  for (const vxBaseExtents& b : boxes) m_extents.addExt(b);
  if (!m_extents.isValid()) return;  // no finite point: nothing to link
  const bool usable = std::isfinite(m_radius) && m_radius > 0.0;
  const double margin = usable ? kMargin * m_radius : 0.0;
  m_extents.minPoint = {m_extents.minPoint.x - margin, m_extents.minPoint.y - margin, m_extents.minPoint.z - margin};
  m_extents.maxPoint = {m_extents.maxPoint.x + margin, m_extents.maxPoint.y + margin, m_extents.maxPoint.z + margin};

  const double side[3] = {m_extents.maxPoint.x - m_extents.minPoint.x, m_extents.maxPoint.y - m_extents.minPoint.y,
                          m_extents.maxPoint.z - m_extents.minPoint.z};
  const double diagonal = std::sqrt(side[0] * side[0] + side[1] * side[1] + side[2] * side[2]);
  int n[3] = {1, 1, 1};
  if (usable && diagonal / m_radius > kCellSide) {
    const double cellSide = kCellSide * m_radius;
    for (int a = 0; a < 3; ++a)
      if (side[a] > cellSide) n[a] = static_cast<int>(std::min(std::ceil(side[a] / cellSide), double(kMaxCells)));
    // Huge extents: halve the finest axis until the count is bounded.
    while (int64_t(n[0]) * n[1] * n[2] > kMaxCells) {
      int a = n[0] >= n[1] && n[0] >= n[2] ? 0 : (n[1] >= n[2] ? 1 : 2);
      n[a] = (n[a] + 1) / 2;
    }
  }
  for (int a = 0; a < 3; ++a) m_axisCells[a] = n[a];
  const double step[3] = {side[0] / n[0], side[1] / n[1], side[2] / n[2]};
  const vxBasePoint3d& lo = m_extents.minPoint;
  for (int iz = 0; iz < n[2]; ++iz)
    for (int iy = 0; iy < n[1]; ++iy)
      for (int ix = 0; ix < n[0]; ++ix) {
        auto cell = std::make_unique<CSubcell>();
        if (n[0] * n[1] * n[2] == 1) {
          cell->box = m_extents;
        } else {
          cell->box.minPoint = {lo.x + ix * step[0], lo.y + iy * step[1], lo.z + iz * step[2]};
          cell->box.maxPoint = {lo.x + (ix + 1) * step[0], lo.y + (iy + 1) * step[1], lo.z + (iz + 1) * step[2]};
        }
        m_cells.push_back(std::move(cell));
      }
}

bool CSubcellGrid::distribute(const std::vector<vxBaseExtents>& boxes) {
  bool outside = false;
  // Cells are laid out x fastest; a box can only be strictly inside the cell
  // that holds its minimum corner (or, by rounding, a neighbour of it), and
  // cells overlap only on their borders, so that cell is the first.
  const int* n = m_axisCells;
  const auto axisIndex = [&](double value, double lo, double hi, int cells) {
    if (cells == 1) return 0;
    const double t = std::floor((value - lo) / (hi - lo) * cells);
    return static_cast<int>(std::clamp(t, 0.0, double(cells - 1)));
  };
  for (int c = static_cast<int>(boxes.size()) - 1; c >= 0; --c) {
    const vxBaseExtents& box = boxes[c];
    if (!box.isValid()) continue;  // no finite connection point: nothing to link
    const int bx = axisIndex(box.minPoint.x, m_extents.minPoint.x, m_extents.maxPoint.x, n[0]);
    const int by = axisIndex(box.minPoint.y, m_extents.minPoint.y, m_extents.maxPoint.y, n[1]);
    const int bz = axisIndex(box.minPoint.z, m_extents.minPoint.z, m_extents.maxPoint.z, n[2]);
    int found = -1;
    for (int dz = -1; dz <= 1 && found < 0; ++dz)
      for (int dy = -1; dy <= 1 && found < 0; ++dy)
        for (int dx = -1; dx <= 1 && found < 0; ++dx) {
          const int x = bx + dx, y = by + dy, z = bz + dz;
          if (x < 0 || y < 0 || z < 0 || x >= n[0] || y >= n[1] || z >= n[2]) continue;
          const int i = (z * n[1] + y) * n[0] + x;
          if (StrictlyInside(m_cells[i]->box, box)) found = i;
        }
    if (found >= 0) {
      m_cells[found]->components.push_back(c);
    } else {
      outside = true;
    }
  }
  std::erase_if(m_cells, [](const std::unique_ptr<CSubcell>& cell) { return cell->components.empty(); });
  return outside;
}

int CSubcellGrid::claimNextCell(bool post) {
  CSingleLock lock(&m_lock, TRUE);
  const int count = getCellCount();
  if (count > 0) {
    const int percent = std::min(Percent(m_cursor, count), 100);
    if (post) {
      if (m_wait && m_wait->GetSafeHwnd()) ::PostMessage(m_wait->GetSafeHwnd(), kProgressMessage, 0, percent);
    } else if (m_wait) {
      m_wait->SetProzent(percent);
    }
  }
  return m_cursor < count ? m_cursor++ : -1;
}

UINT CSubcellGrid::Job(LPVOID param) {
  auto* grid = static_cast<CSubcellGrid*>(param);
  Scratch scratch;
  UINT processed = 0;
  for (;;) {
    const int next = grid->claimNextCell(true);
    if (next < 0) break;
    grid->connectCell(*grid->m_cells[next], scratch);
    ++processed;
  }
  return processed;
}

void CSubcellGrid::connectCell(const CSubcell& cell, Scratch& scratch) {
  linkRun(cell, kCoincidence, scratch);
  linkRun(cell, m_distance, scratch);
}

// One linking run. A single pass settles every link: a pair of free points
// within the tolerance is linked when the earlier of its two components
// takes its turn, so a further pass of the cell finds nothing new.
void CSubcellGrid::linkRun(const CSubcell& cell, double tolerance, Scratch& scratch) {
  if (!(tolerance > 0.0)) return;  // nothing lies below it (also NaN)
  CConnectionNet& net = *m_net;
  const std::vector<int32_t>& comps = cell.components;
  const int size = static_cast<int>(comps.size());

  // The hash of the free finite points of components not yet complete.
  const vxBaseExtents& box = cell.box;
  const double span = std::max(
      {box.maxPoint.x - box.minPoint.x, box.maxPoint.y - box.minPoint.y, box.maxPoint.z - box.minPoint.z, 0.0});
  scratch.origin = box.minPoint;
  scratch.step = std::max({4.0 * tolerance, span * 0x1p-40, 1e-300});
  // A point within the tolerance of p lies in the hash cells of p ± tolerance
  // in each axis (rounding is monotone), at most two per axis.
  const double reach = tolerance;
  size_t expected = 0;
  for (int pos = 0; pos < size; ++pos) {
    const int c = comps[pos];
    if (!net.m_complete[c]) expected += size_t(net.m_first[c + 1] - net.m_first[c]);
  }
  if (expected == 0) return;
  scratch.clear(expected);
  // Consumers' points first, so that each bucket lists the other components' points before them
  // (entries go in at the head): a consumer, which never links to another, stops at the first
  // consumer's point of a bucket.
  for (const bool consumers : {true, false})
    for (int pos = 0; pos < size; ++pos) {
      const int c = comps[pos];
      if (net.m_complete[c] || (net.m_consumer[c] != 0) != consumers) continue;
      for (int i = net.m_first[c]; i < net.m_first[c + 1]; ++i)
        if (net.m_partner[i] == CConnectionNet::kFree && IsFinite(net.m_points[i]))
          scratch.insert(net.m_points[i], pos, i);
    }

  for (int pos = 0; pos < size; ++pos) {
    const int a = comps[pos];
    if (net.m_complete[a]) continue;
    const bool consumerA = net.m_consumer[a] != 0;
    scratch.candidates.clear();
    for (int j = net.m_first[a]; j < net.m_first[a + 1]; ++j) {
      if (net.m_partner[j] != CConnectionNet::kFree) continue;
      const vxBasePoint3d& p = net.m_points[j];
      if (!IsFinite(p)) continue;
      int64_t lo[3], hi[3];
      const double v[3] = {p.x, p.y, p.z}, o[3] = {scratch.origin.x, scratch.origin.y, scratch.origin.z};
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::isfinite(reach) ? scratch.index(v[k] - reach, o[k]) : 0;
        hi[k] = std::isfinite(reach) ? scratch.index(v[k] + reach, o[k]) : 0;
      }
      for (int64_t iz = lo[2]; iz <= hi[2]; ++iz)
        for (int64_t iy = lo[1]; iy <= hi[1]; ++iy)
          for (int64_t ix = lo[0]; ix <= hi[0]; ++ix)
            for (int32_t e = scratch.heads[scratch.bucket(ix, iy, iz)]; e >= 0; e = scratch.entries[e].next) {
              const Scratch::Entry& entry = scratch.entries[e];
              const int b = comps[entry.position];
              if (consumerA && net.m_consumer[b]) break;  // only consumers' points follow
              if (entry.ix != ix || entry.iy != iy || entry.iz != iz || entry.position == pos) continue;
              if (net.m_partner[entry.connection] != CConnectionNet::kFree) continue;
              if (!(Distance(p, net.m_points[entry.connection]) < tolerance)) continue;
              scratch.candidates.push_back({entry.position, j, entry.connection});
            }
    }
    // In the order of the pairwise rule: partner component, own connection,
    // partner connection; the first pair with both points free is linked.
    std::sort(scratch.candidates.begin(), scratch.candidates.end());
    for (const Scratch::Candidate& cand : scratch.candidates) {
      if (net.m_partner[cand.fromConnection] != CConnectionNet::kFree) continue;
      if (net.m_partner[cand.toConnection] != CConnectionNet::kFree) continue;
      net.m_partner[cand.fromConnection] = comps[cand.position];
      net.m_partner[cand.toConnection] = a;
    }
    bool complete = true;
    for (int j = net.m_first[a]; j < net.m_first[a + 1] && complete; ++j)
      complete = net.m_partner[j] != CConnectionNet::kFree;
    if (complete) net.m_complete[a] = 1;
  }
}
