// Sub-network links of a captured network (real roots, depths, link
// multiplicities), the numbering of flow paths, sections and components, and
// the link lines from sub-network ends to their starts.
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "CaptureSteps.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/PotableModule.h"

namespace {

// The start a sub-network end is linked to; null for any other component.
vxNetBauteil* LinkedStart(vxNetBauteil* component) {
  auto* end = dynamic_cast<TwStrangausgang*>(component);
  return end ? end->getTeilnetzstart() : nullptr;
}

void ReportLinkError(vxNetContainer& container, bool messageBox, const CString& title, const CString& text,
                     vxNetBauteil* at) {
  if (messageBox) ShowModuleMessageBox(title + L"\n" + text, MB_OK | MB_ICONINFORMATION);
  ReportTo(&container.getReports(), kReportError, kLevelFirst, title, text, {.component = at});
}

// The depth each place of a store was set to by one check of the links; -1 not set.
struct DepthMarks {
  const vxNetFliesswegStore* store = nullptr;
  std::vector<int32_t> marks;
};

// Sets the depth of the flow path's sections. A flow path of a store whose sections lie at one
// place each sets them from its last back to the first one set before at this depth: the sections
// before that one are those of the flow path that set it, set already.
void SetDepthAlong(vxNetFliessweg& path, int16_t depth, DepthMarks& set) {
  const vxNetFliesswegStore* store = path.getStore();
  if (!store || !store->order() || !store->order()->sectionsOnce || (set.store && set.store != store)) {
    for (vxNetTeilstrecke* section : path.getTeilstrecken()) section->setTeilnetzTiefe(depth);
    return;
  }
  if (!set.store) {
    set.store = store;
    set.marks.assign(store->size(), -1);
  }
  path.getTeilstrecken().eachBackwardWhile([&](INT_PTR, vxNetTeilstrecke* const* slot) {
    int32_t& mark = set.marks[static_cast<size_t>(slot - store->data())];
    if (mark == depth && (*slot)->getTeilnetzTiefe() == depth) return false;
    mark = depth;
    (*slot)->setTeilnetzTiefe(depth);
    return true;
  });
}

// Gives the sections of the flow paths from `root` their depth below the
// root, following linked sub-network ends into their starts (depth + 1). The
// order is that of a recursion over the flow paths of each start.
void MarkTeilnetzDepth(const std::unordered_map<const vxNetBauteil*, std::vector<vxNetFliessweg*>>& pathsByStart,
                       vxNetBauteil* root, int16_t depth, DepthMarks& set) {
  struct Frame {
    vxNetBauteil* start;
    int16_t depth;
    size_t next;
  };
  std::vector<Frame> stack;
  if (!root->isVisited()) stack.push_back({root, depth, 0});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    auto found = pathsByStart.find(frame.start);
    if (found == pathsByStart.end() || frame.next >= found->second.size()) {
      stack.pop_back();
      continue;
    }
    vxNetFliessweg* path = found->second[frame.next++];
    if (path->isVisited()) continue;
    path->setVisited(true);
    const int16_t d = frame.depth;
    SetDepthAlong(*path, d, set);
    if (vxNetFliessweg* partner = path->getZirkPartner())
      for (INT_PTR i = 0; i < partner->getTeilstreckenCount(); ++i) partner->getTeilstreckeAt(i)->setTeilnetzTiefe(d);
    vxNetBauteil* linked = LinkedStart(path->getEndBauteil());
    if (linked && !linked->isVisited()) stack.push_back({linked, static_cast<int16_t>(d + 1), 0});
  }
}

// The components connected to `first` in the order a breadth-first walk
// reaches them, as collectConnectedGroup lists them; `expected` sizes the
// walk's index.
void ConnectedGroup(vxNetBauteil* first, size_t expected, std::vector<vxNetBauteil*>& group) {
  vxPointerSet reached;
  reached.reserve(expected);
  group.assign(1, first);
  reached.insert(first);
  for (size_t next = 0; next < group.size(); ++next) {
    const vxNetBauteil* component = group[next];
    for (int i = 0; i < component->getAnschlussCount(); ++i) {
      vxNetBauteil* neighbour = component->getAnschlussAt(i)->connected;
      if (neighbour && reached.insert(neighbour)) group.push_back(neighbour);
    }
  }
}

}  // namespace

bool vxNetContainer::checkTeilnetzStarts(bool messageBox) {
  std::vector<vxNetTeilstrecke*> sections;
  for (const vxNetTeilstreckeArray* array : {&m_teilstrecken, &m_ringTeilstrecken})
    for (INT_PTR i = 0; i < array->GetSize(); ++i)
      if ((*array)[i]) sections.push_back((*array)[i]);
  if (sections.empty()) return false;

  for (INT_PTR i = 0; i < m_fliesswege.GetSize(); ++i) m_fliesswege[i]->setVisited(false);
  for (vxNetTeilstrecke* section : sections) {
    section->setTeilnetzTiefe(0);
    for (INT_PTR j = 0; j < section->getBauteilCount(); ++j) {
      vxNetBauteil* component = section->getBauteilAt(j);
      component->prepareCalculation();
      component->setLinkMultiplicity(0);
      component->setVisited(false);
    }
  }

  // Ends by the start they link to; flow paths by their start.
  std::unordered_map<const vxNetBauteil*, std::vector<vxNetBauteil*>> endsByStart;
  for (INT_PTR i = 0; i < m_teilnetzEnden.GetSize(); ++i)
    if (vxNetBauteil* start = LinkedStart(m_teilnetzEnden[i])) endsByStart[start].push_back(m_teilnetzEnden[i]);
  std::unordered_map<const vxNetBauteil*, std::vector<vxNetFliessweg*>> pathsByStart;
  for (INT_PTR i = 0; i < m_fliesswege.GetSize(); ++i)
    if (m_fliesswege[i]->getStartBauteil()) pathsByStart[m_fliesswege[i]->getStartBauteil()].push_back(m_fliesswege[i]);

  int roots = 0;
  DepthMarks set;
  for (INT_PTR i = 0; i < m_netStarts.GetSize(); ++i) {
    vxNetBauteil* start = m_netStarts[i];
    if (!start || start->isVisited() || endsByStart.count(start)) continue;
    ++roots;
    MarkTeilnetzDepth(pathsByStart, start, 0, set);
  }
  if (m_netStarts.GetSize() > 0 && roots == 0) {
    ReportLinkError(*this, messageBox, TranslateModuleText(L"Kein gültiger Netzanfang"),
                    TranslateModuleText(L"Zirkelbezug: Teilnetzstarts sind zirkulär miteinander verbunden. Es gibt "
                                        L"keinen gültigen Netzanfang!"),
                    m_netStarts[m_netStarts.GetSize() - 1]);
    return false;
  }

  int16_t deepest = 0;
  for (vxNetTeilstrecke* section : sections) {
    for (INT_PTR j = 0; j < section->getBauteilCount(); ++j) section->getBauteilAt(j)->setVisited(false);
    deepest = std::max(deepest, section->getTeilnetzTiefe());
  }
  // Sections by depth, each depth in the order above.
  std::vector<std::vector<vxNetTeilstrecke*>> byDepth(static_cast<size_t>(std::max<int16_t>(deepest, 0)) + 1);
  for (vxNetTeilstrecke* section : sections)
    if (section->getTeilnetzTiefe() >= 0) byDepth[static_cast<size_t>(section->getTeilnetzTiefe())].push_back(section);

  // The first group walked is mostly the whole network: its index is made that large at once.
  vxNetBauteilPool* pool = ModuleComponentPool();
  size_t expected = pool ? static_cast<size_t>(pool->getCount()) : 0;
  std::vector<vxNetBauteil*> group;
  for (const std::vector<vxNetTeilstrecke*>& level : byDepth) {
    for (vxNetTeilstrecke* section : level) {
      vxNetBauteil* first = section->getBauteilCount() > 0 ? section->getBauteilAt(0) : nullptr;
      if (!first || first->isVisited()) continue;
      ConnectedGroup(first, expected, group);
      expected = 0;
      for (vxNetBauteil* component : group) component->setVisited(true);
      int16_t multiplicity = 0;
      for (vxNetBauteil* component : group) {
        if (component->getTypeCode() != BT_STRANGEINGANG || component->getAnschlussCount() != 1) continue;
        auto ends = endsByStart.find(component);
        if (ends == endsByStart.end()) continue;
        for (vxNetBauteil* end : ends->second) {
          if (end->getLinkMultiplicity() <= 1) continue;
          ReportLinkError(
              *this, messageBox, TranslateModuleText(L"Ungültige Mehrfach-Verknüpfung zwischen Teilnetzen"),
              TranslateModuleText(L"Mehrfach-Verknüpfungen zwischen Teilnetzen sind z.B. für die Verbindung von "
                                  L"Strängen mit einer Wohnung vorgesehen.") +
                  L"\n" +
                  TranslateModuleText(L"Weitere Verknüpfungen über die Wohnung hinaus werden nicht unterstützt."),
              end);
          return false;
        }
        multiplicity = std::max(multiplicity, static_cast<int16_t>(ends->second.size()));
      }
      for (vxNetBauteil* component : group) component->setLinkMultiplicity(multiplicity);
    }
  }
  return true;
}

namespace {

// The ordering of the flow paths: the walk of the numbering with index
// structures in place of repeated passes and list searches. Lists per section
// and per flow path are kept flat: the entries of item x lie in
// [first[x], first[x + 1]) of one array. The arrays with an entry per section
// of every flow path hold 32-bit numbers.
class FlowPathOrder {
 public:
  FlowPathOrder(const vxNetTeilstreckeArray& ordinary, const vxNetFliesswegArray& paths) {
    m_index.reserve(static_cast<size_t>(ordinary.GetSize()) * 2);
    m_sections.reserve(static_cast<size_t>(ordinary.GetSize()));
    m_paths.assign(paths.GetData(), paths.GetData() + paths.GetSize());
    std::vector<uint32_t> ordinaryIndexes;
    ordinaryIndexes.reserve(static_cast<size_t>(ordinary.GetSize()));
    for (INT_PTR i = 0; i < ordinary.GetSize(); ++i) ordinaryIndexes.push_back(indexOf(ordinary[i]));
    // Flow paths of the capture's store: their sections are read from the store (each of them a
    // section of the array, so none is new here), the flow paths through a section from its
    // ranges of the store's order. Others: a list per flow path.
    m_store = SharedFlowPathStore(paths);
    for (size_t k = 0; m_store && k < m_store->size(); ++k)
      if (!m_index.count(m_store->data()[k])) m_store = nullptr;  // not a section of the array
    if (m_store) {
      m_slotIndex.resize(m_store->size());
      for (size_t k = 0; k < m_store->size(); ++k) m_slotIndex[k] = indexOf(m_store->data()[k]);
    } else {
      m_pathFirst.reserve(m_paths.size() + 1);
      m_pathFirst.push_back(0);
      size_t entries = 0;
      for (vxNetFliessweg* path : m_paths) entries += static_cast<size_t>(path->getTeilstreckenCount());
      m_pathSections.reserve(entries);
      for (vxNetFliessweg* path : m_paths) {
        for (INT_PTR j = 0; j < path->getTeilstreckenCount(); ++j)
          m_pathSections.push_back(indexOf(path->getTeilstreckeAt(j)));
        m_pathFirst.push_back(m_pathSections.size());
      }
    }
    // Successor entries of every known section (duplicates kept, as the links hold them);
    // sections first met here are appended and get theirs in turn.
    m_succFirst.reserve(m_sections.size() + 1);
    m_succFirst.push_back(0);
    for (size_t s = 0; s < m_sections.size(); ++s) {
      const vxNetTeilstreckeArray& next = m_sections[s]->getNachfolger();
      for (INT_PTR j = 0; j < next.GetSize(); ++j) m_succ.push_back(indexOf(next[j]));
      m_succFirst.push_back(m_succ.size());
    }
    const size_t sectionCount = m_sections.size();
    m_flag.assign(sectionCount, 0);
    // On a tree of sections the flags are kept by place of the store as well, so that a walk finds
    // the first flagged section of a flow path piece by piece.
    if (m_store && m_store->order() && m_store->order()->sectionsOnce) {
      m_placeOf.assign(sectionCount, kUnranked);
      for (size_t k = 0; k < m_store->size(); ++k) m_placeOf[m_slotIndex[k]] = static_cast<uint32_t>(k);
      m_flagBits.assign(m_store->size() / 64 + 1, 0);
    }
    m_open.assign(sectionCount, 0);
    m_lastOpen.assign(sectionCount, 0);
    m_ordinaryMember.assign(sectionCount, 0);
    for (size_t s : ordinaryIndexes) m_ordinaryMember[s] = 1;
    std::vector<size_t> predCount(sectionCount + 1, 0);
    for (size_t s = 0; s < sectionCount; ++s) {
      m_open[s] = successorCount(s);
      m_lastOpen[s] = successorCount(s);
      for (size_t e = m_succFirst[s]; e < m_succFirst[s + 1]; ++e) ++predCount[m_succ[e] + 1];
    }
    m_predFirst.assign(sectionCount + 1, 0);
    for (size_t s = 0; s < sectionCount; ++s) m_predFirst[s + 1] = m_predFirst[s] + predCount[s + 1];
    m_pred.resize(m_succ.size());
    {
      std::vector<size_t> fill(m_predFirst.begin(), m_predFirst.end() - 1);
      for (size_t s = 0; s < sectionCount; ++s)
        for (size_t e = m_succFirst[s]; e < m_succFirst[s + 1]; ++e)
          m_pred[fill[m_succ[e]]++] = static_cast<uint32_t>(s);
    }
    for (size_t s : ordinaryIndexes)
      if (successorCount(s) > 0) ++m_withSuccessorsOpen;

    // Flow paths by component count (most first, array order on ties),
    // per section and per end component.
    const size_t pathCount = m_paths.size();
    std::vector<size_t> counts(pathCount, 0);
    std::vector<size_t> holderCount(sectionCount + 1, 0);
    if (m_store) {
      // A flow path's pieces are runs of the store: its count from the store's running sums.
      std::vector<size_t> running(m_store->size() + 1, 0);
      for (size_t k = 0; k < m_store->size(); ++k)
        running[k + 1] = running[k] + static_cast<size_t>(m_store->data()[k]->getBauteilCount());
      for (size_t p = 0; p < pathCount; ++p) {
        const vxNetFliesswegSections sections = m_paths[p]->getTeilstrecken();
        for (const vxNetFliesswegSections::Piece* piece = sections.pieces();
             piece != sections.pieces() + sections.pieceCount(); ++piece) {
          const size_t first = static_cast<size_t>(piece->data - m_store->data());
          counts[p] += running[first + static_cast<size_t>(piece->count)] - running[first];
        }
      }
    } else {
      for (size_t p = 0; p < pathCount; ++p)
        for (size_t e = m_pathFirst[p]; e < m_pathFirst[p + 1]; ++e) {
          counts[p] += static_cast<size_t>(m_sections[m_pathSections[e]]->getBauteilCount());
          ++holderCount[m_pathSections[e] + 1];
        }
      m_holderFirst.assign(sectionCount + 1, 0);
      for (size_t s = 0; s < sectionCount; ++s) m_holderFirst[s + 1] = m_holderFirst[s] + holderCount[s + 1];
    }
    // Flow paths with the same end component, in array order.
    std::unordered_map<const vxNetBauteil*, size_t> endGroup;
    endGroup.reserve(pathCount * 2);
    m_endGroupOf.resize(pathCount);
    std::vector<size_t> endCount(1, 0);
    for (size_t p = 0; p < pathCount; ++p) {
      auto [at, added] = endGroup.try_emplace(m_paths[p]->getEndBauteil(), endCount.size() - 1);
      if (added) endCount.push_back(0);
      m_endGroupOf[p] = at->second;
      ++endCount[at->second + 1];
    }
    m_endFirst.assign(endCount.size(), 0);
    for (size_t g = 0; g + 1 < endCount.size(); ++g) m_endFirst[g + 1] = m_endFirst[g] + endCount[g + 1];
    m_byEnd.resize(pathCount);
    {
      std::vector<size_t> fill(m_endFirst.begin(), m_endFirst.end() - 1);
      for (size_t p = 0; p < pathCount; ++p) m_byEnd[fill[m_endGroupOf[p]]++] = p;
    }
    auto byCount = [&counts](size_t a, size_t b) { return counts[a] != counts[b] ? counts[a] > counts[b] : a < b; };
    m_ranked.resize(pathCount);
    for (size_t p = 0; p < pathCount; ++p) m_ranked[p] = p;
    std::sort(m_ranked.begin(), m_ranked.end(), byCount);
    m_placed.assign(pathCount, 0);
    if (m_store) {
      // The ranges of the store's order through each section, and the rank of the flow path at
      // each place of the order, kept as the least rank of each span of places still unplaced.
      std::vector<size_t> rangeCount(sectionCount + 1, 0);
      for (size_t k = 0; k < m_store->size(); ++k) ++rangeCount[m_slotIndex[k] + 1];
      m_rangeFirst.assign(sectionCount + 1, 0);
      for (size_t s = 0; s < sectionCount; ++s) m_rangeFirst[s + 1] = m_rangeFirst[s] + rangeCount[s + 1];
      m_ranges.resize(m_store->size());
      std::vector<size_t> fill(m_rangeFirst.begin(), m_rangeFirst.end() - 1);
      for (size_t k = 0; k < m_store->size(); ++k) {
        const vxNetFliesswegStore::Through& t = m_store->through()[k];
        m_ranges[fill[m_slotIndex[k]]++] = {t.begin, t.end};
      }
      m_leaves = 1;
      while (m_leaves < pathCount) m_leaves *= 2;
      m_least.assign(2 * m_leaves, kUnranked);
      for (size_t r = 0; r < pathCount; ++r) m_least[m_leaves + m_paths[m_ranked[r]]->getListedAt()] = uint32_t(r);
      for (size_t n = m_leaves; n-- > 1;) m_least[n] = std::min(m_least[2 * n], m_least[2 * n + 1]);
    } else {
      // Filled in ranked order, each section's holders come in that order too.
      m_holders.resize(m_pathSections.size());
      std::vector<size_t> fill(m_holderFirst.begin(), m_holderFirst.end() - 1);
      for (size_t p : m_ranked)
        for (size_t e = m_pathFirst[p]; e < m_pathFirst[p + 1]; ++e)
          m_holders[fill[m_pathSections[e]]++] = static_cast<uint32_t>(p);
      m_holderNext.assign(m_holderFirst.begin(), m_holderFirst.end() - 1);
    }
  }

  std::vector<vxNetFliessweg*> run() {
    CADWrapper* cad = CadInterface::Get();
    long pending = -1;
    long lastPlaced = -1;
    m_order.reserve(m_paths.size());
    // Every round or every second one places a flow path or flags a section: bounded.
    const size_t rounds = 2 * (m_paths.size() + m_sections.size()) + 2;
    for (size_t round = 0; round < rounds && !(cad && cad->isCancelRequested()); ++round) {
      propagate();
      if (m_withSuccessorsOpen == 0) break;
      const long chosen = choose(pending);
      if (chosen >= 0) {
        place(static_cast<size_t>(chosen));
        lastPlaced = chosen;
        flag(lastSection(static_cast<size_t>(chosen)));
        pending = walk(static_cast<size_t>(chosen));
        continue;
      }
      if (pending < 0) break;
      flag(static_cast<size_t>(pending));
      pending = lastPlaced >= 0 ? walk(static_cast<size_t>(lastPlaced)) : -1;
    }
    for (size_t p = 0; p < m_paths.size(); ++p)
      if (!m_placed[p]) m_order.push_back(m_paths[p]);
    return m_order;
  }

 private:
  uint32_t indexOf(vxNetTeilstrecke* section) {
    auto [at, added] = m_index.try_emplace(section, static_cast<uint32_t>(m_sections.size()));
    if (added) m_sections.push_back(section);
    return at->second;
  }

  size_t successorCount(size_t s) const { return m_succFirst[s + 1] - m_succFirst[s]; }

  long lastSection(size_t p) const {
    if (m_store) {
      const vxNetFliesswegSections sections = m_paths[p]->getTeilstrecken();
      if (sections.pieceCount() == 0) return -1;
      const vxNetFliesswegSections::Piece& last = sections.pieces()[sections.pieceCount() - 1];
      return static_cast<long>(m_slotIndex[static_cast<size_t>(last.data - m_store->data()) + last.count - 1]);
    }
    return m_pathFirst[p] == m_pathFirst[p + 1] ? -1 : static_cast<long>(m_pathSections[m_pathFirst[p + 1] - 1]);
  }

  // `visit(s)` of the flow path's sections in their order while it answers true.
  template <class Visit>
  void eachSection(size_t p, Visit visit) const {
    if (!m_store) {
      for (size_t e = m_pathFirst[p]; e < m_pathFirst[p + 1]; ++e)
        if (!visit(static_cast<size_t>(m_pathSections[e]))) return;
      return;
    }
    const vxNetFliesswegSections sections = m_paths[p]->getTeilstrecken();
    for (const vxNetFliesswegSections::Piece* piece = sections.pieces();
         piece != sections.pieces() + sections.pieceCount(); ++piece) {
      const uint32_t* slot = m_slotIndex.data() + (piece->data - m_store->data());
      for (INT_PTR k = 0; k < piece->count; ++k)
        if (!visit(static_cast<size_t>(slot[k]))) return;
    }
  }

  // The least rank of the unplaced flow paths at the places [begin, end) of the store's order.
  uint32_t leastRank(uint32_t begin, uint32_t end) const {
    uint32_t least = kUnranked;
    for (size_t lo = begin + m_leaves, hi = end + m_leaves; lo < hi; lo /= 2, hi /= 2) {
      if (lo & 1) least = std::min(least, m_least[lo++]);
      if (hi & 1) least = std::min(least, m_least[--hi]);
    }
    return least;
  }

  // Flags a section; the flags it completes above it wait for the next propagation.
  void flag(long s) {
    if (s < 0 || m_flag[static_cast<size_t>(s)]) return;
    setFlag(static_cast<size_t>(s));
  }
  void setFlag(size_t s) {
    m_flag[s] = 1;
    if (!m_placeOf.empty() && m_placeOf[s] != kUnranked)
      m_flagBits[m_placeOf[s] / 64] |= uint64_t(1) << (m_placeOf[s] % 64);
    if (m_ordinaryMember[s] && successorCount(s) > 0) --m_withSuccessorsOpen;
    for (size_t e = m_predFirst[s]; e < m_predFirst[s + 1]; ++e)
      if (--m_open[m_pred[e]] == 0) m_complete.push_back(m_pred[e]);
  }
  // An ordinary section with successors that are all flagged gets flagged, until none is left.
  void propagate() {
    while (!m_complete.empty()) {
      const size_t s = m_complete.back();
      m_complete.pop_back();
      if (!m_flag[s] && m_ordinaryMember[s] && successorCount(s) > 0) setFlag(s);
    }
  }

  // The unplaced flow path with most components (of those holding the pending section).
  long choose(long pending) {
    if (pending >= 0 && m_store) {
      const size_t s = static_cast<size_t>(pending);
      uint32_t least = kUnranked;
      for (size_t r = m_rangeFirst[s]; r < m_rangeFirst[s + 1]; ++r)
        least = std::min(least, leastRank(m_ranges[r].first, m_ranges[r].second));
      return least != kUnranked ? static_cast<long>(m_ranked[least]) : -1;
    }
    if (pending >= 0) {
      const size_t s = static_cast<size_t>(pending);
      size_t& next = m_holderNext[s];
      while (next < m_holderFirst[s + 1] && m_placed[m_holders[next]]) ++next;
      return next < m_holderFirst[s + 1] ? static_cast<long>(m_holders[next]) : -1;
    }
    while (m_rankedNext < m_ranked.size() && m_placed[m_ranked[m_rankedNext]]) ++m_rankedNext;
    return m_rankedNext < m_ranked.size() ? static_cast<long>(m_ranked[m_rankedNext]) : -1;
  }

  // Places the flow path and right after it the others ending at the same component.
  void place(size_t p) {
    setPlaced(p);
    m_order.push_back(m_paths[p]);
    const size_t g = m_endGroupOf[p];
    for (size_t e = m_endFirst[g]; e < m_endFirst[g + 1]; ++e) {
      const size_t other = m_byEnd[e];
      if (m_placed[other]) continue;
      setPlaced(other);
      m_order.push_back(m_paths[other]);
    }
  }
  void setPlaced(size_t p) {
    m_placed[p] = 1;
    if (!m_store) return;
    size_t n = m_leaves + m_paths[p]->getListedAt();
    m_least[n] = kUnranked;
    for (n /= 2; n >= 1; n /= 2) m_least[n] = std::min(m_least[2 * n], m_least[2 * n + 1]);
  }

  // The first flagged place of [begin, end) of the store; `end` when none.
  size_t firstFlagged(size_t begin, size_t end) const {
    for (size_t at = begin; at < end;) {
      const uint64_t bits = m_flagBits[at / 64] >> (at % 64);
      if (bits) return std::min(end, at + static_cast<size_t>(__builtin_ctzll(bits)));
      at = (at / 64 + 1) * 64;
    }
    return end;
  }

  // From the first section while not flagged: the last unflagged successor of each.
  long walk(size_t p) {
    long pending = -1;
    if (!m_placeOf.empty()) {
      // Each section before the last unflagged one has an unflagged successor, the next one: what
      // the walk finds is that of the last unflagged section, else that of the one before it. The
      // others' entries are brought up to date when next asked.
      const vxNetFliesswegSections sections = m_paths[p]->getTeilstrecken();
      INT_PTR first = 0;  // the index of the first flagged section
      for (const vxNetFliesswegSections::Piece* piece = sections.pieces();
           piece != sections.pieces() + sections.pieceCount(); ++piece) {
        const auto begin = static_cast<size_t>(piece->data - m_store->data());
        const size_t at = firstFlagged(begin, begin + static_cast<size_t>(piece->count));
        first += static_cast<INT_PTR>(at - begin);
        if (at < begin + static_cast<size_t>(piece->count)) break;
      }
      for (INT_PTR i = std::max<INT_PTR>(0, first - 2); i < first; ++i) {
        const size_t s = m_index.find(sections[i])->second;
        size_t& last = m_lastOpen[s];
        while (last > 0 && m_flag[m_succ[m_succFirst[s] + last - 1]]) --last;
        if (last > 0) pending = static_cast<long>(m_succ[m_succFirst[s] + last - 1]);
      }
      return pending;
    }
    eachSection(p, [&](size_t s) {
      if (m_flag[s]) return false;
      size_t& last = m_lastOpen[s];
      while (last > 0 && m_flag[m_succ[m_succFirst[s] + last - 1]]) --last;
      if (last > 0) pending = static_cast<long>(m_succ[m_succFirst[s] + last - 1]);
      return true;
    });
    return pending;
  }

  static constexpr uint32_t kUnranked = UINT32_MAX;
  std::vector<vxNetFliessweg*> m_paths;
  const vxNetFliesswegStore* m_store = nullptr;  // the flow paths' store; null: m_pathSections
  std::vector<uint32_t> m_slotIndex;             // the section at each place of the store
  std::vector<size_t> m_rangeFirst;              // ranges of the store's order through section s
  std::vector<std::pair<uint32_t, uint32_t>> m_ranges;
  size_t m_leaves = 0;              // places of the order, rounded up to a power of two
  std::vector<uint32_t> m_least;    // least unplaced rank: leaves at m_leaves + place, spans above
  std::vector<size_t> m_pathFirst;  // sections of flow path p
  std::vector<uint32_t> m_pathSections;
  std::vector<vxNetTeilstrecke*> m_sections;
  std::unordered_map<const vxNetTeilstrecke*, uint32_t> m_index;
  std::vector<char> m_ordinaryMember;
  std::vector<size_t> m_succFirst;  // successor entries of section s
  std::vector<uint32_t> m_succ;
  std::vector<size_t> m_predFirst;  // sections having s as successor, once per entry
  std::vector<uint32_t> m_pred;
  std::vector<size_t> m_open;      // successor entries not flagged
  std::vector<size_t> m_lastOpen;  // successor entries before it may be unflagged
  std::vector<size_t> m_complete;  // all successors flagged, flag pending
  std::vector<char> m_flag;
  std::vector<uint32_t> m_placeOf;   // on a tree of sections: the place of section s in the store
  std::vector<uint64_t> m_flagBits;  // and the flags by place
  size_t m_withSuccessorsOpen = 0;
  std::vector<size_t> m_holderFirst;  // flow paths holding section s, most components first
  std::vector<uint32_t> m_holders;
  std::vector<size_t> m_holderNext;
  std::vector<size_t> m_endGroupOf;  // flow paths with the same end component
  std::vector<size_t> m_endFirst;
  std::vector<size_t> m_byEnd;
  std::vector<size_t> m_ranked;
  size_t m_rankedNext = 0;
  std::vector<char> m_placed;
  std::vector<vxNetFliessweg*> m_order;
};

// Flow paths to one end component: cold water first, then hot water, then the others.
void OrderMedia(std::vector<vxNetFliessweg*>& order) {
  std::unordered_map<const vxNetBauteil*, std::vector<size_t>> positions;
  for (size_t i = 0; i < order.size(); ++i) positions[order[i]->getEndBauteil()].push_back(i);
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i]->getMedium() == MEDIUM_KALT) continue;
    for (size_t j : positions[order[i]->getEndBauteil()]) {
      if (j <= i) continue;
      const uint32_t here = order[i]->getMedium();
      if (here == MEDIUM_KALT) break;
      const uint32_t there = order[j]->getMedium();
      if (there == MEDIUM_KALT || (there == MEDIUM_WARM && here != MEDIUM_WARM)) std::swap(order[i], order[j]);
    }
  }
}

// Whether the flow path's sections lie at one place each of a store (a tree of sections).
bool OnTreeOfSections(const vxNetFliessweg& path) {
  const vxNetFliesswegStore* store = path.getStore();
  return store && store->order() && store->order()->sectionsOnce;
}

// Sections not yet numbered carry number 0 (cleared before). Without circulation partners the
// sections a flow path of a tree of sections shares with those numbered before it are its first
// ones: it is read from the last section back to the first numbered one.
void NumberPaths(const vxNetFliesswegArray& paths, int32_t& sectionNumber, int32_t& componentNumber) {
  bool partners = false;
  for (INT_PTR i = 0; i < paths.GetSize() && !partners; ++i) partners = paths[i]->getZirkPartner() != nullptr;
  const auto number = [&](vxNetTeilstrecke* section) {
    if (section->getNumber() != 0) return;
    section->setNumber(++sectionNumber);
    for (INT_PTR k = 0; k < section->getBauteilCount(); ++k) section->getBauteilAt(k)->setNumber(++componentNumber);
  };
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    path->setNumber(static_cast<int32_t>(i + 1));
    if (!partners && OnTreeOfSections(*path)) {
      const vxNetFliesswegSections sections = path->getTeilstrecken();
      INT_PTR from = sections.GetSize();
      sections.eachBackwardWhile([&](INT_PTR index, vxNetTeilstrecke* const* slot) {
        if ((*slot)->getNumber() != 0) return false;
        from = index;
        return true;
      });
      for (INT_PTR j = from; j < sections.GetSize(); ++j) number(sections[j]);
      continue;
    }
    for (vxNetFliessweg* part : {path, path->getZirkPartner()}) {
      if (!part) continue;
      for (vxNetTeilstrecke* section : part->getTeilstrecken()) number(section);
    }
  }
}

// A store's sections are cleared once for all its flow paths.
void ClearNumbers(const vxNetFliesswegArray& paths) {
  std::vector<const vxNetFliesswegStore*> cleared;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    if (const vxNetFliesswegStore* store = paths[i]->getStore()) {
      if (std::find(cleared.begin(), cleared.end(), store) == cleared.end()) {
        cleared.push_back(store);
        for (size_t k = 0; k < store->size(); ++k) store->data()[k]->setNumber(0);
      }
    } else {
      for (vxNetTeilstrecke* section : paths[i]->getTeilstrecken()) section->setNumber(0);
    }
    if (const vxNetFliessweg* partner = paths[i]->getZirkPartner())
      for (vxNetTeilstrecke* section : partner->getTeilstrecken()) section->setNumber(0);
  }
}

}  // namespace

void vxNetContainer::numberFliesswege(int mode) {
  // Only the automatic numbering has a caller.
  if (mode != 0) return;
  for (INT_PTR i = 0; i < m_fliesswege.GetSize(); ++i) m_fliesswege[i]->setVisited(false);
  for (INT_PTR i = 0; i < m_zirkFliesswege.GetSize(); ++i) m_zirkFliesswege[i]->setVisited(false);

  std::vector<vxNetFliessweg*> order = FlowPathOrder(m_teilstrecken, m_fliesswege).run();
  OrderMedia(order);
  for (size_t i = 0; i < order.size(); ++i) m_fliesswege[static_cast<INT_PTR>(i)] = order[i];

  for (const vxNetTeilstreckeArray* sections : {&m_teilstrecken, &m_zirkTeilstrecken, &m_ringTeilstrecken})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i) (*sections)[i]->setNumber(0);
  ClearNumbers(m_fliesswege);
  ClearNumbers(m_zirkFliesswege);
  int32_t sectionNumber = 0;
  int32_t componentNumber = 0;
  NumberPaths(m_fliesswege, sectionNumber, componentNumber);
  NumberPaths(m_zirkFliesswege, sectionNumber, componentNumber);

  std::vector<vxNetTeilstrecke*> sections(m_teilstrecken.GetData(),
                                          m_teilstrecken.GetData() + m_teilstrecken.GetSize());
  std::stable_sort(sections.begin(), sections.end(), [](const vxNetTeilstrecke* a, const vxNetTeilstrecke* b) {
    return a->getNumber() < b->getNumber();
  });
  for (size_t i = 0; i < sections.size(); ++i) {
    m_teilstrecken[static_cast<INT_PTR>(i)] = sections[i];
    sections[i]->getSectionValues().sectionNumber = sections[i]->getNumber();
  }
  if (vxNetBauteilPool* pool = ModuleComponentPool()) pool->sortByNumber();
}

void vxNetContainer::drawTeilnetzLinks() {
  CADWrapper* cad = CadInterface::Get();
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!cad || !pool) return;
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  int value = 1;
  if (!cad->getIntVariable(module, L"MARKIERUNG", value, 1)) {
    cad->defineIntVariable(module, L"MARKIERUNG", 1, 1);
    value = 1;
  }
  if (value == 0) return;
  vxNetBauteilArray& ends = pool->getStrangAusgaenge();
  for (INT_PTR i = ends.GetSize() - 1; i >= 0; --i) {
    auto* end = dynamic_cast<TwStrangausgang*>(ends[i]);
    if (!end) continue;
    const CString startId = end->getLinkedStartId();
    if (startId.IsEmpty() || !cad->isValidObject(startId)) continue;
    vxBasePoint3dArray points;
    vxBasePoint3d from, to;
    if (!cad->getObjectPosition(end->getId(), from) || !cad->getObjectPosition(startId, to)) continue;
    points.Add(from);
    points.Add(to);
    cad->drawLine(CString(), points, L"REPORT", 4, 1.0);
  }
}
