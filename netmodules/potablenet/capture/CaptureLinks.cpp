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

// Gives the sections of the flow paths from `root` their depth below the
// root, following linked sub-network ends into their starts (depth + 1). The
// order is that of a recursion over the flow paths of each start.
void MarkTeilnetzDepth(const std::unordered_map<const vxNetBauteil*, std::vector<vxNetFliessweg*>>& pathsByStart,
                       vxNetBauteil* root, int16_t depth) {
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
    for (INT_PTR i = 0; i < path->getTeilstreckenCount(); ++i) path->getTeilstreckeAt(i)->setTeilnetzTiefe(d);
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
  for (INT_PTR i = 0; i < m_netStarts.GetSize(); ++i) {
    vxNetBauteil* start = m_netStarts[i];
    if (!start || start->isVisited() || endsByStart.count(start)) continue;
    ++roots;
    MarkTeilnetzDepth(pathsByStart, start, 0);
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
    for (size_t p = 0; p < pathCount; ++p)
      for (size_t e = m_pathFirst[p]; e < m_pathFirst[p + 1]; ++e) {
        counts[p] += static_cast<size_t>(m_sections[m_pathSections[e]]->getBauteilCount());
        ++holderCount[m_pathSections[e] + 1];
      }
    m_holderFirst.assign(sectionCount + 1, 0);
    for (size_t s = 0; s < sectionCount; ++s) m_holderFirst[s + 1] = m_holderFirst[s] + holderCount[s + 1];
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
    // Filled in ranked order, each section's holders come in that order too.
    m_holders.resize(m_pathSections.size());
    {
      std::vector<size_t> fill(m_holderFirst.begin(), m_holderFirst.end() - 1);
      for (size_t p : m_ranked)
        for (size_t e = m_pathFirst[p]; e < m_pathFirst[p + 1]; ++e)
          m_holders[fill[m_pathSections[e]]++] = static_cast<uint32_t>(p);
    }
    m_holderNext.assign(m_holderFirst.begin(), m_holderFirst.end() - 1);
    m_placed.assign(pathCount, 0);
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
    return m_pathFirst[p] == m_pathFirst[p + 1] ? -1 : static_cast<long>(m_pathSections[m_pathFirst[p + 1] - 1]);
  }

  // Flags a section; the flags it completes above it wait for the next propagation.
  void flag(long s) {
    if (s < 0 || m_flag[static_cast<size_t>(s)]) return;
    setFlag(static_cast<size_t>(s));
  }
  void setFlag(size_t s) {
    m_flag[s] = 1;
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
    m_placed[p] = 1;
    m_order.push_back(m_paths[p]);
    const size_t g = m_endGroupOf[p];
    for (size_t e = m_endFirst[g]; e < m_endFirst[g + 1]; ++e) {
      const size_t other = m_byEnd[e];
      if (m_placed[other]) continue;
      m_placed[other] = 1;
      m_order.push_back(m_paths[other]);
    }
  }

  // From the first section while not flagged: the last unflagged successor of each.
  long walk(size_t p) {
    long pending = -1;
    for (size_t e = m_pathFirst[p]; e < m_pathFirst[p + 1]; ++e) {
      const size_t s = m_pathSections[e];
      if (m_flag[s]) break;
      size_t& last = m_lastOpen[s];
      while (last > 0 && m_flag[m_succ[m_succFirst[s] + last - 1]]) --last;
      if (last > 0) pending = static_cast<long>(m_succ[m_succFirst[s] + last - 1]);
    }
    return pending;
  }

  std::vector<vxNetFliessweg*> m_paths;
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

// Sections not yet numbered carry number 0 (cleared before).
void NumberPaths(const vxNetFliesswegArray& paths, int32_t& sectionNumber, int32_t& componentNumber) {
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    path->setNumber(static_cast<int32_t>(i + 1));
    for (vxNetFliessweg* part : {path, path->getZirkPartner()}) {
      if (!part) continue;
      for (INT_PTR j = 0; j < part->getTeilstreckenCount(); ++j) {
        vxNetTeilstrecke* section = part->getTeilstreckeAt(j);
        if (section->getNumber() != 0) continue;
        section->setNumber(++sectionNumber);
        for (INT_PTR k = 0; k < section->getBauteilCount(); ++k) section->getBauteilAt(k)->setNumber(++componentNumber);
      }
    }
  }
}

void ClearNumbers(const vxNetFliesswegArray& paths) {
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    for (vxNetFliessweg* part : {paths[i], paths[i]->getZirkPartner()})
      for (INT_PTR j = 0; part && j < part->getTeilstreckenCount(); ++j) part->getTeilstreckeAt(j)->setNumber(0);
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
