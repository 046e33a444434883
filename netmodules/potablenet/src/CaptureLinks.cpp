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
#include <unordered_map>
#include <vector>

#include "netmodel/TwStrangausgang.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/PotableModule.h"

namespace {

// Infinite coordinates match no real position. The reports built here name a component as their
// place and pass this point alongside it.
const vxBasePoint3d kNoPoint(HUGE_VAL, HUGE_VAL, HUGE_VAL);

// The start a sub-network end is linked to; null for any other component.
vxNetBauteil* LinkedStart(vxNetBauteil* component) {
  // The cast also yields null for a null component, so callers may pass a path's end component
  // without testing it first.
  auto* end = dynamic_cast<TwStrangausgang*>(component);
  return end ? end->getTeilnetzstart() : nullptr;
}

// The report is added whether or not a message box is wanted; `messageBox` only decides if the
// user is interrupted as well.
void ReportLinkError(vxNetContainer& container, bool messageBox, const CString& title, const CString& text,
                     vxNetBauteil* at) {
  if (messageBox) ShowModuleMessageBox(title + L"\n" + text, MB_OK | MB_ICONINFORMATION);
  container.getReports().addReport(0, 1, title, text, nullptr, nullptr, nullptr, at, kNoPoint, false);
}

// Gives the sections of the flow paths from `root` their depth below the
// root, following linked sub-network ends into their starts (depth + 1). The
// order is that of a recursion over the flow paths of each start.
void MarkTeilnetzDepth(const std::unordered_map<const vxNetBauteil*, std::vector<vxNetFliessweg*>>& pathsByStart,
                       vxNetBauteil* root, int16_t depth) {
  // One suspended level of the recursion: the start whose flow paths are being handled, their
  // depth, and the index of the flow path to take next.
  struct Frame {
    vxNetBauteil* start;
    int16_t depth;
    size_t next;
  };
  std::vector<Frame> stack;
  if (!root->isVisited()) stack.push_back({root, depth, 0});
  while (!stack.empty()) {
    // This reference points into the vector, so it must not be used after the push_back at the end
    // of the loop, which may move the elements.
    Frame& frame = stack.back();
    auto found = pathsByStart.find(frame.start);
    // A start without flow paths ends its level in the same way as one whose flow paths have been
    // handled.
    if (found == pathsByStart.end() || frame.next >= found->second.size()) {
      stack.pop_back();
      continue;
    }
    // The index moves on before any descent, so when the linked start is finished this level
    // resumes with its next flow path.
    vxNetFliessweg* path = found->second[frame.next++];
    // Each flow path is handled once and pushes at most one frame. This ends the walk even if the
    // links lead back to an earlier start.
    if (path->isVisited()) continue;
    path->setVisited(true);
    const int16_t d = frame.depth;
    for (INT_PTR i = 0; i < path->getTeilstreckenCount(); ++i) path->getTeilstreckeAt(i)->setTeilnetzTiefe(d);
    // The circulation partner takes the depth of its flow path. A section shared by several
    // handled paths keeps the depth written last.
    if (vxNetFliessweg* partner = path->getZirkPartner())
      for (INT_PTR i = 0; i < partner->getTeilstreckenCount(); ++i) partner->getTeilstreckeAt(i)->setTeilnetzTiefe(d);
    vxNetBauteil* linked = LinkedStart(path->getEndBauteil());
    // Example: a root at depth 0 with an end linked to start S gives the flow paths from S depth
    // 1, and those behind a further link depth 2.
    if (linked && !linked->isVisited()) stack.push_back({linked, static_cast<int16_t>(d + 1), 0});
  }
}

}  // namespace

// Returns false if there are no sections, if no start qualifies as a root, or if a multiple link
// leads on into another link. On true, the sections carry their depth and the component groups
// their link multiplicity. The steps depend on each other: depths need the link maps, and
// multiplicities need the depths.
bool vxNetContainer::checkTeilnetzStarts(bool messageBox) {
  std::vector<vxNetTeilstrecke*> sections;
  // Null entries are dropped here, so the loops below use the pointers without a test.
  for (const vxNetTeilstreckeArray* array : {&m_teilstrecken, &m_ringTeilstrecken})
    for (INT_PTR i = 0; i < array->GetSize(); ++i)
      if ((*array)[i]) sections.push_back((*array)[i]);
  if (sections.empty()) return false;

  for (INT_PTR i = 0; i < m_fliesswege.GetSize(); ++i) m_fliesswege[i]->setVisited(false);
  // Results of an earlier run must go first: the multiplicity test below reads values from
  // components and would otherwise see old ones.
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
  // Ends without a linked start are left out, so a key in this map means that at least one end
  // leads to that start.
  for (INT_PTR i = 0; i < m_teilnetzEnden.GetSize(); ++i)
    if (vxNetBauteil* start = LinkedStart(m_teilnetzEnden[i])) endsByStart[start].push_back(m_teilnetzEnden[i]);
  std::unordered_map<const vxNetBauteil*, std::vector<vxNetFliessweg*>> pathsByStart;
  for (INT_PTR i = 0; i < m_fliesswege.GetSize(); ++i)
    if (m_fliesswege[i]->getStartBauteil()) pathsByStart[m_fliesswege[i]->getStartBauteil()].push_back(m_fliesswege[i]);

  int roots = 0;
  for (INT_PTR i = 0; i < m_netStarts.GetSize(); ++i) {
    vxNetBauteil* start = m_netStarts[i];
    // A start that some end links to is no root; it is reached through that end and gets its depth
    // there.
    if (!start || start->isVisited() || endsByStart.count(start)) continue;
    ++roots;
    MarkTeilnetzDepth(pathsByStart, start, 0);
  }
  // Example: an end behind start A links to B and an end behind B links to A. Both are then keys
  // of endsByStart, neither counts as a root, and no depth could be derived.
  if (m_netStarts.GetSize() > 0 && roots == 0) {
    ReportLinkError(*this, messageBox, TranslateModuleText(L"Kein gültiger Netzanfang"),
                    TranslateModuleText(L"Zirkelbezug: Teilnetzstarts sind zirkulär miteinander verbunden. Es gibt "
                                        L"keinen gültigen Netzanfang!"),
                    m_netStarts[m_netStarts.GetSize() - 1]);
    return false;
  }

  int16_t deepest = 0;
  for (vxNetTeilstrecke* section : sections) {
    // From here on the visited flag of a component means that its connected group has been
    // handled, so it is cleared once more.
    for (INT_PTR j = 0; j < section->getBauteilCount(); ++j) section->getBauteilAt(j)->setVisited(false);
    deepest = std::max(deepest, section->getTeilnetzTiefe());
  }
  // Sections by depth, each depth in the order above.
  std::vector<std::vector<vxNetTeilstrecke*>> byDepth(static_cast<size_t>(std::max<int16_t>(deepest, 0)) + 1);
  for (vxNetTeilstrecke* section : sections)
    if (section->getTeilnetzTiefe() >= 0) byDepth[static_cast<size_t>(section->getTeilnetzTiefe())].push_back(section);

  // Shallow levels must come first. The test below reads the multiplicity of the linking ends,
  // which is set when the group holding those ends is handled; in the reverse order it would still
  // be 0 and the error would go unnoticed.
  for (const std::vector<vxNetTeilstrecke*>& level : byDepth) {
    for (vxNetTeilstrecke* section : level) {
      vxNetBauteil* first = section->getBauteilCount() > 0 ? section->getBauteilAt(0) : nullptr;
      // Several sections can lie in one group. The first one met handles the whole group and the
      // others stop here.
      if (!first || first->isVisited()) continue;
      smallbuffer group;
      first->collectConnectedGroup(group);
      for (vxNetBauteil* component : group) component->setVisited(true);
      int16_t multiplicity = 0;
      for (vxNetBauteil* component : group) {
        // Only an entry component with exactly one connection can count as a linked start; other
        // components add nothing to the multiplicity.
        if (component->getTypeCode() != BT_STRANGEINGANG || component->getAnschlussCount() != 1) continue;
        auto ends = endsByStart.find(component);
        if (ends == endsByStart.end()) continue;
        for (vxNetBauteil* end : ends->second) {
          // Example: three riser ends link to one flat, so the flat's group gets multiplicity 3.
          // If an end inside that flat links to a further start, this test finds 3 there and
          // rejects the link. Plain chains, with one end per start, stay at 1 and may be of any
          // length.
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
        // With several linked starts in one group the largest count wins: starts with 1 and 3 ends
        // give 3. A group without a linked start keeps 0.
        multiplicity = std::max(multiplicity, static_cast<int16_t>(ends->second.size()));
      }
      // The value goes to the whole group, including its own sub-network ends, because the deeper
      // levels read it from those ends.
      for (vxNetBauteil* component : group) component->setLinkMultiplicity(multiplicity);
    }
  }
  return true;
}

namespace {

// The ordering of the flow paths: the walk of the numbering with index
// structures in place of repeated passes and list searches.
class FlowPathOrder {
 public:
  // Translates sections and flow paths into dense indices, then builds the successor, predecessor,
  // holder and end lists. The per-section arrays get their size only after the successors have
  // been read, so no section may be added later.
  FlowPathOrder(const vxNetTeilstreckeArray& ordinary, const vxNetFliesswegArray& paths) {
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) m_paths.push_back(paths[i]);
    for (INT_PTR i = 0; i < ordinary.GetSize(); ++i) m_ordinary.push_back(indexOf(ordinary[i]));
    m_pathSections.resize(m_paths.size());
    for (size_t p = 0; p < m_paths.size(); ++p)
      for (INT_PTR j = 0; j < m_paths[p]->getTeilstreckenCount(); ++j)
        m_pathSections[p].push_back(indexOf(m_paths[p]->getTeilstreckeAt(j)));
    // Successor entries of every known section (duplicates kept, as the links hold them).
    for (size_t s = 0; s < m_sections.size(); ++s) {
      const vxNetTeilstreckeArray& next = m_sections[s]->getNachfolger();
      for (INT_PTR j = 0; j < next.GetSize(); ++j) m_succ[s].push_back(indexOf(next[j]));
    }
    m_flag.assign(m_sections.size(), 0);
    m_pred.assign(m_sections.size(), {});
    m_open.assign(m_sections.size(), 0);
    m_lastOpen.assign(m_sections.size(), 0);
    m_ordinaryMember.assign(m_sections.size(), 0);
    for (size_t s : m_ordinary) m_ordinaryMember[s] = 1;
    for (size_t s = 0; s < m_sections.size(); ++s) {
      m_open[s] = m_succ[s].size();
      m_lastOpen[s] = m_succ[s].size();
      // A successor entered twice counts twice in m_open and puts its predecessor twice into
      // m_pred. Flagging it therefore takes off 2, and the count still reaches 0.
      for (size_t t : m_succ[s]) m_pred[t].push_back(s);
    }
    // This count is the stop condition of run(): at 0, no ordinary section with successors is left
    // unflagged.
    for (size_t s : m_ordinary)
      if (!m_succ[s].empty()) ++m_withSuccessorsOpen;

    // Flow paths by component count (most first, array order on ties),
    // per section and per end component.
    std::vector<size_t> counts(m_paths.size(), 0);
    m_holders.assign(m_sections.size(), {});
    for (size_t p = 0; p < m_paths.size(); ++p) {
      for (size_t s : m_pathSections[p]) {
        counts[p] += static_cast<size_t>(m_sections[s]->getBauteilCount());
        m_holders[s].push_back(p);
      }
      m_byEnd[m_paths[p]->getEndBauteil()].push_back(p);
    }
    // Equal counts fall back to the index, which makes the order total and the unstable std::sort
    // repeatable. Counts 5, 9, 5 give the order 1, 0, 2.
    auto byCount = [&counts](size_t a, size_t b) { return counts[a] != counts[b] ? counts[a] > counts[b] : a < b; };
    m_ranked.resize(m_paths.size());
    for (size_t p = 0; p < m_paths.size(); ++p) m_ranked[p] = p;
    std::sort(m_ranked.begin(), m_ranked.end(), byCount);
    for (std::vector<size_t>& holders : m_holders) std::sort(holders.begin(), holders.end(), byCount);
    m_holderNext.assign(m_sections.size(), 0);
    m_placed.assign(m_paths.size(), 0);
  }

  // Example: trunk T (4 components) leads to A (3) and B (5), with paths P0 = T, A and P1 = T, B.
  // P1 has 9 components against 7 and is placed first, and B is flagged. The walk finds A still
  // open, so P0 follows and A is flagged. That completes T, the open count drops to 0 and the loop
  // ends with P1, P0.
  std::vector<vxNetFliessweg*> run() {
    CADWrapper* cad = CadInterface::Get();
    long pending = -1;
    long lastPlaced = -1;
    // Every round or every second one places a flow path or flags a section: bounded.
    const size_t rounds = 2 * (m_paths.size() + m_sections.size()) + 2;
    for (size_t round = 0; round < rounds && !(cad && cad->isCancelRequested()); ++round) {
      // Must run before the count is tested, since the flag set in the previous round may have
      // completed sections above it.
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
      // With no pending section, choose() looks at all flow paths, so finding none means that all
      // are placed.
      if (pending < 0) break;
      // No unplaced flow path holds the pending section. Flagging it keeps the walk from returning
      // it again, and the last placed path is searched for another branch.
      flag(static_cast<size_t>(pending));
      pending = lastPlaced >= 0 ? walk(static_cast<size_t>(lastPlaced)) : -1;
    }
    // Flow paths not reached, also after a cancel, follow in array order. The result thus holds
    // each flow path once, which the caller needs when it writes the order back over its array.
    for (size_t p = 0; p < m_paths.size(); ++p)
      if (!m_placed[p]) m_order.push_back(m_paths[p]);
    return m_order;
  }

 private:
  // Gives an unknown section the next index and adds its empty successor list at the same time, so
  // m_succ and m_sections stay equally long.
  size_t indexOf(vxNetTeilstrecke* section) {
    auto found = m_index.find(section);
    if (found != m_index.end()) return found->second;
    m_index.emplace(section, m_sections.size());
    m_sections.push_back(section);
    m_succ.emplace_back();
    return m_sections.size() - 1;
  }

  // A flow path without sections gives -1, which flag() ignores.
  long lastSection(size_t p) const {
    return m_pathSections[p].empty() ? -1 : static_cast<long>(m_pathSections[p].back());
  }

  // Flags a section; the flags it completes above it wait for the next propagation.
  void flag(long s) {
    if (s < 0 || m_flag[static_cast<size_t>(s)]) return;
    setFlag(static_cast<size_t>(s));
  }
  // Must run only once per section, as a second run would lower the counters again; both callers
  // test the flag first.
  void setFlag(size_t s) {
    m_flag[s] = 1;
    if (m_ordinaryMember[s] && !m_succ[s].empty()) --m_withSuccessorsOpen;
    for (size_t pred : m_pred[s])
      if (--m_open[pred] == 0) m_complete.push_back(pred);
  }
  // An ordinary section with successors that are all flagged gets flagged, until none is left.
  void propagate() {
    // setFlag() can add further entries while the loop runs, so completion climbs upstream section
    // by section. It halts at a section outside the ordinary list, which is flagged only through
    // flag().
    while (!m_complete.empty()) {
      const size_t s = m_complete.back();
      m_complete.pop_back();
      if (!m_flag[s] && m_ordinaryMember[s] && !m_succ[s].empty()) setFlag(s);
    }
  }

  // The unplaced flow path with most components (of those holding the pending section).
  long choose(long pending) {
    if (pending >= 0) {
      const std::vector<size_t>& holders = m_holders[static_cast<size_t>(pending)];
      // The cursor is a reference and keeps its position between calls. It only moves forward,
      // which is sound because a placed flow path never becomes unplaced.
      size_t& next = m_holderNext[static_cast<size_t>(pending)];
      while (next < holders.size() && m_placed[holders[next]]) ++next;
      return next < holders.size() ? static_cast<long>(holders[next]) : -1;
    }
    while (m_rankedNext < m_ranked.size() && m_placed[m_ranked[m_rankedNext]]) ++m_rankedNext;
    return m_rankedNext < m_ranked.size() ? static_cast<long>(m_ranked[m_rankedNext]) : -1;
  }

  // Places the flow path and right after it the others ending at the same component.
  void place(size_t p) {
    // Marked before the loop, because the list for this end component contains the flow path
    // itself.
    m_placed[p] = 1;
    m_order.push_back(m_paths[p]);
    for (size_t other : m_byEnd[m_paths[p]->getEndBauteil()]) {
      if (m_placed[other]) continue;
      m_placed[other] = 1;
      m_order.push_back(m_paths[other]);
    }
  }

  // From the first section while not flagged: the last unflagged successor of each.
  long walk(size_t p) {
    // A later section overwrites the result, so the open branch furthest along the path wins. The
    // walk stops at the first flagged section; -1 means that no open successor was found.
    long pending = -1;
    for (size_t s : m_pathSections[p]) {
      if (m_flag[s]) break;
      // The bound only shrinks, since flags are never cleared. With three successors of which the
      // last is flagged it goes from 3 to 2, and the second becomes pending.
      size_t& last = m_lastOpen[s];
      while (last > 0 && m_flag[m_succ[s][last - 1]]) --last;
      if (last > 0) pending = static_cast<long>(m_succ[s][last - 1]);
    }
    return pending;
  }

  std::vector<vxNetFliessweg*> m_paths;
  std::vector<std::vector<size_t>> m_pathSections;
  std::vector<vxNetTeilstrecke*> m_sections;
  std::unordered_map<const vxNetTeilstrecke*, size_t> m_index;
  std::vector<size_t> m_ordinary;
  // Tells by index whether a section is in the ordinary list; only such sections count for the
  // stop condition and are flagged by completion.
  std::vector<char> m_ordinaryMember;
  std::vector<std::vector<size_t>> m_succ;
  std::vector<std::vector<size_t>> m_pred;
  std::vector<size_t> m_open;      // successor entries not flagged
  std::vector<size_t> m_lastOpen;  // successor entries before it may be unflagged
  std::vector<size_t> m_complete;  // all successors flagged, flag pending
  std::vector<char> m_flag;
  size_t m_withSuccessorsOpen = 0;
  // Flow paths containing each section, most components first; m_holderNext holds the first entry
  // of each list that may still be unplaced.
  std::vector<std::vector<size_t>> m_holders;
  std::vector<size_t> m_holderNext;
  std::unordered_map<const vxNetBauteil*, std::vector<size_t>> m_byEnd;
  std::vector<size_t> m_ranked;
  size_t m_rankedNext = 0;
  std::vector<char> m_placed;
  std::vector<vxNetFliessweg*> m_order;
};

// Flow paths to one end component: cold water first, then hot water, then the others.
void OrderMedia(std::vector<vxNetFliessweg*>& order) {
  // The positions stay valid during the swaps, because only flow paths with the same end component
  // trade places.
  std::unordered_map<const vxNetBauteil*, std::vector<size_t>> positions;
  for (size_t i = 0; i < order.size(); ++i) positions[order[i]->getEndBauteil()].push_back(i);
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i]->getMedium() == MEDIUM_KALT) continue;
    for (size_t j : positions[order[i]->getEndBauteil()]) {
      if (j <= i) continue;
      // Read anew for each candidate, since a swap changes what stands at position i. Example:
      // other, hot, cold becomes hot, other, cold, then cold, other, hot; the next i turns it into
      // cold, hot, other.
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
    // Flow path numbers start at 1 in each array, whereas section and component numbers run on
    // through the counters passed in. A partner gets its sections numbered here but no path
    // number.
    path->setNumber(static_cast<int32_t>(i + 1));
    for (vxNetFliessweg* part : {path, path->getZirkPartner()}) {
      if (!part) continue;
      for (INT_PTR j = 0; j < part->getTeilstreckenCount(); ++j) {
        vxNetTeilstrecke* section = part->getTeilstreckeAt(j);
        // A shared section keeps the number from the first flow path that reaches it. Paths T, A
        // and T, B give T = 1, A = 2, B = 3; with 4, 3 and 5 components these receive 1 to 4, 5 to
        // 7 and 8 to 12.
        if (section->getNumber() != 0) continue;
        section->setNumber(++sectionNumber);
        for (INT_PTR k = 0; k < section->getBauteilCount(); ++k) section->getBauteilAt(k)->setNumber(++componentNumber);
      }
    }
  }
}

// Also reaches sections that hang only on a flow path or its partner and are in none of the
// container's section arrays.
void ClearNumbers(const vxNetFliesswegArray& paths) {
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    for (vxNetFliessweg* part : {paths[i], paths[i]->getZirkPartner()})
      for (INT_PTR j = 0; part && j < part->getTeilstreckenCount(); ++j) part->getTeilstreckeAt(j)->setNumber(0);
}

}  // namespace

// Reorders the flow paths, numbers sections and components along them, and then sorts the section
// array and the component pool to match. Modes other than 0 change nothing.
void vxNetContainer::numberFliesswege(int mode) {
  // Only the automatic numbering has a caller.
  if (mode != 0) return;
  for (INT_PTR i = 0; i < m_fliesswege.GetSize(); ++i) m_fliesswege[i]->setVisited(false);
  for (INT_PTR i = 0; i < m_zirkFliesswege.GetSize(); ++i) m_zirkFliesswege[i]->setVisited(false);

  std::vector<vxNetFliessweg*> order = FlowPathOrder(m_teilstrecken, m_fliesswege).run();
  OrderMedia(order);
  for (size_t i = 0; i < order.size(); ++i) m_fliesswege[static_cast<INT_PTR>(i)] = order[i];

  // Clearing has to be complete before the first number is given, because any number other than 0
  // makes NumberPaths() skip the section and its components.
  for (const vxNetTeilstreckeArray* sections : {&m_teilstrecken, &m_zirkTeilstrecken, &m_ringTeilstrecken})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i) (*sections)[i]->setNumber(0);
  ClearNumbers(m_fliesswege);
  ClearNumbers(m_zirkFliesswege);
  // Both calls share the counters, so the circulation paths continue where the ordinary ones
  // stopped. Sections already numbered as part of a partner keep their number.
  int32_t sectionNumber = 0;
  int32_t componentNumber = 0;
  NumberPaths(m_fliesswege, sectionNumber, componentNumber);
  NumberPaths(m_zirkFliesswege, sectionNumber, componentNumber);

  std::vector<vxNetTeilstrecke*> sections(m_teilstrecken.GetData(),
                                          m_teilstrecken.GetData() + m_teilstrecken.GetSize());
  // Sections on no flow path still have number 0 and move to the front; the stable sort keeps
  // their previous order among themselves.
  std::stable_sort(sections.begin(), sections.end(), [](const vxNetTeilstrecke* a, const vxNetTeilstrecke* b) {
    return a->getNumber() < b->getNumber();
  });
  for (size_t i = 0; i < sections.size(); ++i) {
    m_teilstrecken[static_cast<INT_PTR>(i)] = sections[i];
    sections[i]->getSectionValues().sectionNumber = sections[i]->getNumber();
  }
  // Comes last because the pool is sorted by the component numbers assigned above.
  if (vxNetBauteilPool* pool = ModuleComponentPool()) pool->sortByNumber();
}

// Draws a line from each sub-network end to its linked start, provided the drawing variable allows
// it and both positions can be read.
void vxNetContainer::drawTeilnetzLinks() {
  CADWrapper* cad = CadInterface::Get();
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!cad || !pool) return;
  const auto module = static_cast<CADWrapper::enModuletype>(GetNetModuleNumber());
  int value = 1;
  // If the variable cannot be read it is created with 1, so the links are shown until someone sets
  // it to 0.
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
    // The link is held as an object id, so the start may be missing from the drawing; such an end
    // gets no line.
    if (startId.IsEmpty() || !cad->isValidObject(startId)) continue;
    vxBasePoint3dArray points;
    vxBasePoint3d from, to;
    if (!cad->getObjectPosition(end->getId(), from) || !cad->getObjectPosition(startId, to)) continue;
    points.Add(from);
    points.Add(to);
    cad->drawLine(CString(), points, L"REPORT", 4, 1.0);
  }
}
