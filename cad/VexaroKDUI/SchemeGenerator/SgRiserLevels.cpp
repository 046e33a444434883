// The riser pipes after the valves and fittings cut them: the parts of each
// riser's line run assigned to the storeys they belong to, the riser's pipe
// data of each storey spread over them, and reducers where a run meets the
// next line.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgFiler.h"
#include "cadcommon/Curves.h"

using namespace SG;

namespace {

// One storey of one riser run: the part lying within the storey and the part
// that starts in it and runs on upwards.
struct tPipeRunLevel {
  struct tPart {
    tLineSeg line;
    int firstLevel = -1;
    int lastLevel = -1;
    tSection section;
    bool Used() const { return firstLevel >= 0 && lastLevel >= firstLevel; }
    void Clear() { firstLevel = lastLevel = -1; }
  };
  tPart storeyPart;
  tPart throughPart;
};

// The two points equal within the tolerance.
bool Meets(const AcGePoint3d& a, const AcGePoint3d& b, const AcGeTol& tol) { return a.isEqualTo(b, tol); }

}  // namespace

BOOL CSgDrawing::FindRiserPartStoreys(const tLineSeg& line, std::pair<int, int>& out) const {
  out = {-1, -1};
  if (!m_pFiler || m_storeyCount <= 0) return FALSE;
  const double t = m_tol.equalPoint();
  // The lower end belongs to the storey whose floor lies at or below it,
  // the upper end to the storey whose floor lies below it.
  for (int s = 0; s < m_storeyCount; ++s) {
    const double base = m_pFiler->GetStorey(s).Draw.Levels[0];
    if (base <= line.start.y + t) out.first = s;
    if (base < line.end.y - t) out.second = s;
  }
  if (out.first < 0 && line.end.y > line.start.y) out.first = 0;
  return out.first >= 0 && out.second >= out.first;
}

// Assigns the parts of every riser pipe run to their storeys, spreads the riser data's sections over
// them, writes their lengths and registers them for labelling; reducers where a run meets the next line.
void CSgDrawing::AssignRiserLevels() {
  if (!m_pFiler) return;
  if (m_pMediaKeys) m_pMediaKeys->RebuildLineIndex();
  m_lineIndexCurrent = m_pMediaKeys != nullptr;
  const double u = m_drawingUnit;
  const int records = std::min(3, int(m_pipeTypes.size()));
  AcDbObjectIdArray ends;
  for (int j : m_usedStrangs) {
    if (j < 0 || j >= m_pFiler->GetStrangCount()) continue;
    tStrangData& data = m_pFiler->GetStrangData(j);
    std::vector<std::vector<tPipeRunLevel>> levels(size_t(std::max(records, 0)));
    int hotFirst = -1, hotLast = -1;
    bool hotLength = false;
    auto widenHot = [&](int s) {
      hotFirst = hotFirst < 0 ? s : std::min(hotFirst, s);
      hotLast = std::max(hotLast, s);
    };
    // The riser's pipe data of one storey (none where the riser has no part).
    auto sectionAt = [&](int s) -> const tSection* {
      if (s < 0 || s >= m_storeyCount) return nullptr;
      tStorey& storey = m_pFiler->GetStorey(s);
      return j < storey.GetStrangCount() ? &storey.GetStrang(j).Section : nullptr;
    };
    for (int k = 0; k < records; ++k) {
      const int pipeType = data.Draw.PipeType[k];
      if (!pipeType) continue;
      // A record whose riser was reached by no chain has no run to assign.
      const std::vector<tLineSeg>& parts = data.Draw.RiserLines[k];
      if (parts.empty() || parts.front().id.isNull()) continue;
      const auto group = m_pipeRunIndex.find(parts.front().id);
      if (group == m_pipeRunIndex.end() || group->second < 0 || group->second >= int(m_pipeRuns.size()) ||
          !m_pipeRuns[size_t(group->second)])
        continue;
      const AcDbObjectIdArray& run = *m_pipeRuns[size_t(group->second)];
      std::vector<tPipeRunLevel>& level = levels[size_t(k)];
      level.assign(size_t(m_storeyCount), tPipeRunLevel());
      std::vector<tLineSeg> segs;
      ReadLineSegsUpward(run, segs);
      segs.erase(std::remove_if(segs.begin(), segs.end(), [](const tLineSeg& s) { return s.id.isNull(); }), segs.end());
      std::stable_sort(segs.begin(), segs.end(),
                       [](const tLineSeg& a, const tLineSeg& b) { return a.start.y < b.start.y; });
      // The two pieces on both sides of the riser valve are one part when
      // one of them is too short to be labelled on its own.
      std::vector<ConnTypes::tAttrData> ports;
      if (!data.Draw.ValveBlock[k].isNull() && segs.size() >= 2 && m_pMediaKeys &&
          m_pMediaKeys->GetConnAttrs(data.Draw.ValveBlock[k], ConnTypes::kPort, 1, ports) == 2) {
        const AcGePoint3d& p = ports[0].position;
        const AcGePoint3d& q = ports[1].position;
        for (size_t i = 0; i + 1 < segs.size() && i < 2; ++i) {
          tLineSeg& a = segs[i];
          tLineSeg& b = segs[i + 1];
          const bool atValve = (Meets(a.end, p, m_tol) && Meets(b.start, q, m_tol)) ||
                               (Meets(a.end, q, m_tol) && Meets(b.start, p, m_tol));
          if (!atValve) continue;
          if (std::min(a.Length(), b.Length()) < 200 * u) {
            const bool keepFirst = a.Length() > b.Length();
            tLineSeg& longer = keepFirst ? a : b;
            const double lo = std::min(a.start.y, b.start.y), hi = std::max(a.end.y, b.end.y);
            longer.start.y = lo;
            longer.end.y = hi;
            segs.erase(segs.begin() + std::ptrdiff_t(keepFirst ? i + 1 : i));
          }
          break;
        }
      }
      for (const tLineSeg& seg : segs) {
        std::pair<int, int> at;
        if (!FindRiserPartStoreys(seg, at)) continue;
        if (pipeType == 32) {
          if (hotFirst >= 0) at.first = std::max(at.first, hotFirst);
          if (hotLast >= 0) at.second = std::min(at.second, hotLast);
          if (at.second < at.first) continue;
        }
        if (at.first == at.second) {
          if (at.first == 0) {
            const tSection* s0 = sectionAt(0);
            if (s0 && s0->Length > 0) WriteMinimalComponentValue(pipeType, seg.id);
            continue;
          }
          if (at.first == m_storeyCount - 1) continue;
        }
        tPipeRunLevel& L = level[size_t(at.first)];
        tPipeRunLevel::tPart& part = at.first != at.second ? L.throughPart : L.storeyPart;
        part = tPipeRunLevel::tPart();
        part.line = seg;
        part.firstLevel = at.first;
        part.lastLevel = at.second;
      }
      for (int s = 0; s < m_storeyCount; ++s) {
        tPipeRunLevel& L = level[size_t(s)];
        if (!L.throughPart.Used() && L.storeyPart.Used()) {
          const tStorey& storey = m_pFiler->GetStorey(L.storeyPart.firstLevel);
          const double h = storey.Draw.Levels[2] - storey.Draw.Levels[0];
          if (L.storeyPart.line.Length() < h / 2) continue;
          L.throughPart = L.storeyPart;
          L.throughPart.lastLevel = L.throughPart.firstLevel + 1;
          L.storeyPart.Clear();
        }
        if (!L.throughPart.Used()) continue;
        tPipeRunLevel::tPart& through = L.throughPart;
        for (int t = through.firstLevel; t < through.lastLevel; ++t) {
          const tSection* riser = sectionAt(t);
          if (!riser) continue;
          through.section.Add(*riser);
          if (pipeType == 16) {
            widenHot(through.firstLevel);
            widenHot(through.lastLevel);
            if (riser->Length > 0) hotLength = true;
          }
          if (pipeType == 32 && riser->Length == 0 && hotLength && k > 0 && size_t(t) < levels[size_t(k - 1)].size()) {
            // Without a riser length of its own the circulation takes the
            // drawn length of the hot-water parts of the storey.
            const tPipeRunLevel& hot = levels[size_t(k - 1)][size_t(t)];
            for (const tPipeRunLevel::tPart* p : {&hot.storeyPart, &hot.throughPart})
              if (p->Used()) through.section.Length += p->line.Length() * m_metresPerUnit;
          }
        }
        if (L.storeyPart.Used()) {
          through.section.Length /= 2;
          L.storeyPart.section.Length = through.section.Length;
          L.storeyPart.section.MergeMaterial(through.section, false);
        }
        for (tPipeRunLevel::tPart* p : {&L.storeyPart, &L.throughPart}) {
          if (!p->Used()) continue;
          WriteComponentValueData(pipeType, p->section.Length, p->line.id);
          AddSection(pipeType, p->section, p->line.id, FALSE);
        }
      }
      ends.push_back(run.front());
      if (run.size() > 1) ends.push_back(run.back());
    }
  }
  if (m_pFiler->GetNetType() == NetSewerage || !m_pMediaKeys) return;
  for (const AcDbObjectId& id : ends) {
    tLineSeg line;
    if (!line.Read(id)) continue;
    for (const AcGePoint3d& p : {line.start, line.end}) {
      AcDbObjectIdArray found;
      if (!m_pMediaKeys->TracePath(p, found, 1) || found.size() < 2 || found[1] == id) continue;
      AcDbObjectId reducer;
      InsertReducer(reducer, id, found[1]);
    }
  }
}
