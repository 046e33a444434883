// The section tree of the drainage network, its flow paths from the outlet to every inlet, the
// vent flow paths joined to the lines they serve, the numbering and the installations.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include <afxwin.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/smallbuffer.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

CString T(const wchar_t* text) { return ModuleTranslate(text); }

vxNetBauteil* Neighbour(const vxNetBauteil* c, int index) {
  vxNetBauteil* n = nullptr;
  return c && c->getConnectedBauteil(index, n) ? n : nullptr;
}

// Components are listed from the outlet side upwards, so the last one is where the next sections
// join and the first one faces the outlet. Null for an empty section.
vxNetBauteil* LastOf(const vxNetTeilstrecke* s) {
  const vxNetBauteilArray& list = s->getBauteile();
  return list.GetSize() ? list[list.GetSize() - 1] : nullptr;
}

vxNetBauteil* FirstOf(const vxNetTeilstrecke* s) {
  const vxNetBauteilArray& list = s->getBauteile();
  return list.GetSize() ? list[0] : nullptr;
}

// Stands in for the missing fixture or house connection when a flow path begins or ends at such a
// transition.
bool IsTransition(const vxNetBauteil* c) {
  return c && c->getTypeCode() == AW_APPARAT && c->getSubType() == AW_APP_DRUCKUEBERGANG;
}

bool HoldsVentStart(const vxNetTeilstrecke* s) {
  return s && (s->holdsVentOutlet() || s->holdsType(AW_BELUEFTUNGSVENTIL));
}

// The last component of the section (searched from the back) that passes the test.
template <class Test>
vxNetBauteil* LastWhere(const vxNetTeilstrecke* s, Test test) {
  const vxNetBauteilArray& list = s->getBauteile();
  for (INT_PTR i = list.GetSize() - 1; i >= 0; --i)
    if (list[i] && test(list[i])) return list[i];
  return nullptr;
}

// Every section without a network end, in array order, gets as children the candidates that
// hold a neighbour of its last component (not a start, not in the section itself): the sections
// after it and those with a network end, which are never struck, in array order.
void LinkSections(const vxNetTeilstreckeArray& sections, const smallbuffer& starts) {
  // Index from component to the positions of the sections that hold it, so that the linking below
  // needs no search through all sections for every neighbour.
  std::unordered_map<const vxNetBauteil*, std::vector<INT_PTR>> holders;
  std::vector<bool> netEnd(static_cast<size_t>(sections.GetSize()), false);
  for (INT_PTR j = 0; j < sections.GetSize(); ++j) {
    if (!sections[j]) continue;
    netEnd[static_cast<size_t>(j)] = vxNetContainer::hasNetEnd(sections[j]);
    for (INT_PTR k = 0; k < sections[j]->getBauteile().GetSize(); ++k) {
      std::vector<INT_PTR>& list = holders[sections[j]->getBauteile()[k]];
      // j only grows, so a look at the last entry is enough to keep a section from being listed
      // twice for one component.
      if (list.empty() || list.back() != j) list.push_back(j);
    }
  }
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = sections[i];
    // A section with a network end is a leaf: it may become a child but never a parent here.
    if (!s || netEnd[static_cast<size_t>(i)]) continue;
    vxNetBauteil* last = LastOf(s);
    if (!last || starts.contains(last)) continue;
    // Several connections of the last component can lead into the same section; the set lets it
    // become a child only once.
    std::set<const vxNetTeilstrecke*> held;
    for (int k = 0; k < last->getAnschlussCount(); ++k) {
      vxNetBauteil* n = Neighbour(last, k);
      if (!n || starts.contains(n) || s->containsBauteil(n)) continue;
      const auto found = holders.find(n);
      if (found == holders.end()) continue;
      for (const INT_PTR j : found->second) {
        vxNetTeilstrecke* child = sections[j];
        // The test j > i keeps a section from taking its own parent as a child. If section 3
        // touches 1, 2 and 5, and only 2 has a network end, its children are 2 and 5. Links made
        // here thus run forward or into a leaf, which keeps them from closing a cycle.
        if ((j > i || netEnd[static_cast<size_t>(j)]) && held.insert(child).second) s->addUpstream(child);
      }
    }
  }
}

// One flow path for every section that is nobody's child.
void CreatePaths(const vxNetTeilstreckeArray& sections, const std::function<vxNetFliessweg*()>& make) {
  // The children are collected in full before any path is made, because a child with a network end
  // can stand earlier in the array than its parent.
  std::set<const vxNetTeilstrecke*> children;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i])
      for (INT_PTR k = 0; k < sections[i]->getUpstream().GetSize(); ++k) children.insert(sections[i]->getUpstream()[k]);
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i] && !children.count(sections[i])) make()->addTeilstrecke(sections[i]);
}

// Passes until none adds a section: the first child of a flow path's last section extends it,
// every further child a copy of it.
void ExpandPaths(const vxNetFliesswegArray& paths, const std::function<vxNetFliessweg*()>& make) {
  for (bool added = true; added;) {
    added = false;
    // The count is taken before the pass, so copies appended meanwhile wait for the next pass.
    // With A having children B and C, the path [A] becomes [A, B] and a copy [A, C]; the next pass
    // extends both by the children of B and C.
    const INT_PTR count = paths.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
      vxNetFliessweg* path = paths[i];
      vxNetTeilstrecke* last = path ? path->lastTeilstrecke() : nullptr;
      if (!last || last->getUpstream().GetSize() == 0) continue;
      const vxNetTeilstreckeArray& children = last->getUpstream();
      // The copies must be taken before the path itself is extended, or each of them would also
      // contain the first child.
      for (INT_PTR k = 1; k < children.GetSize(); ++k) {
        vxNetFliessweg* copy = make();
        copy->copyTeilstreckenFrom(path);
        copy->addTeilstrecke(children[k]);
      }
      // The call stands first in the condition so that it runs even when `added` is already true.
      // More than one child counts as progress as well, since the copies still have to be
      // extended.
      added = path->addTeilstrecke(children[0]) || added || children.GetSize() > 1;
    }
  }
}

void Mark(vxNetBauteil* c) {
  if (CADWrapper* cad = CadInterface::Get())
    if (c) cad->insertReportSymbol(c->getMidPoint(), L"error");
}

// Yes/No with the question icon, the wait message hidden meanwhile: true on Yes.
bool AskAbort(const CString& text) {
  CWaitMessage* wait = GetWaitMessage();
  if (wait) wait->Hide();
  const bool abort = ShowModuleMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
  // After Yes the wait message stays hidden, because the callers then end the run.
  if (wait && !abort) wait->Show();
  return abort;
}

void LowerNetState() {
  if (C12056Config* config = GetAwConfig()) config->netState = 0;
}

bool CancelRequested() {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->isCancelRequested();
}

}  // namespace

bool vxNetContainer::hasNetEnd(const vxNetTeilstrecke* section) {
  if (!section) return false;
  for (INT_PTR i = 0; i < section->getBauteile().GetSize(); ++i)
    if (section->getBauteile()[i] && section->getBauteile()[i]->isNetEnd()) return true;
  return false;
}

void vxNetContainer::linkDrainSections(const smallbuffer& starts) { LinkSections(m_sections, starts); }

void vxNetContainer::linkVentSections(const smallbuffer& ventStarts) { LinkSections(m_ventSections, ventStarts); }

void vxNetContainer::createDrainFliesswege() {
  CreatePaths(m_sections, [this] {
    vxNetFliessweg* path = createFliessweg();
    // A provisional number; numberFliesswege replaces it with the final one.
    path->setNumber(static_cast<int32_t>(m_paths.GetSize()));
    return path;
  });
}

void vxNetContainer::expandDrainFliesswege() {
  ExpandPaths(m_paths, [this] {
    vxNetFliessweg* path = createFliessweg();
    path->setNumber(static_cast<int32_t>(m_paths.GetSize()));
    return path;
  });
}

void vxNetContainer::createVentFliesswege() {
  // Vent paths get no number here; numberFliesswege places them after all drain paths.
  CreatePaths(m_ventSections, [this] { return createLuFliessweg(); });
}

void vxNetContainer::expandVentFliesswege() {
  ExpandPaths(m_ventPaths, [this] { return createLuFliessweg(); });
}

// The sections of a path run from the outlet to the inlet, against the flow. The start, where
// water enters, is therefore looked for in the last section and the end in the first. Either can
// remain null, which checkFliesswegEnds then reports.
void vxNetContainer::assignFliesswegEnds() {
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) {
    vxNetFliessweg* path = m_paths[i];
    vxNetTeilstrecke* first = path ? path->getTeilstreckeAt(0) : nullptr;
    vxNetTeilstrecke* last = path ? path->lastTeilstrecke() : nullptr;
    if (!first || !last) continue;
    vxNetBauteil* start = LastWhere(last, [](const vxNetBauteil* c) { return c->isNetEnd(); });
    // A network end takes precedence; the pressure transition counts as the start only when the
    // section has none. The end below follows the same rule with the house connection.
    path->setStartBauteil(start ? start : LastWhere(last, IsTransition));
    vxNetBauteil* end = LastWhere(first, [](const vxNetBauteil* c) { return c->getTypeCode() == AW_HAUSANSCHLUSS; });
    path->setEndBauteil(end ? end : LastWhere(first, IsTransition));
    path->setDruckuebergang(path->findBauteilByType(AW_APPARAT, AW_APP_DRUCKUEBERGANG));
  }
}

// True means that the run goes on: either every path has both ends, or the user chose to continue
// in spite of the gaps. False comes only after the user aborts, with the net state set to 0.
bool vxNetContainer::checkFliesswegEnds() {
  bool noStart = false, noEnd = false;
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) {
    vxNetFliessweg* path = m_paths[i];
    if (!path || !path->lastTeilstrecke()) continue;
    if (!path->getStartBauteil()) {
      noStart = true;
      path->lastTeilstrecke()->highlight();
      Mark(LastOf(path->lastTeilstrecke()));
    }
    if (!path->getEndBauteil()) {
      noEnd = true;
      path->getTeilstreckeAt(0)->highlight();
      Mark(FirstOf(path->getTeilstreckeAt(0)));
    }
  }
  if (!noStart && !noEnd) return true;
  // With both kinds missing the message names both, joined by a slash; otherwise only the one that
  // was found missing.
  CString missing = noStart ? T(L"Einrichtungsgegenstand") : T(L"Netzanfang");
  if (noStart && noEnd) missing += L"/ " + T(L"Netzanfang");
  CString text;
  text.Format(T(L"Bei der Fließwegermittlung wurden Fließweg(e) ohne %s gefunden."), missing.GetString());
  // The pipes of each such path's open end (a path that closes a loop has neither a fixture nor the
  // house connection there), for the report: the sections from that end back to the branch it
  // leaves (a run of pipes breaks into sections where it turns between steep and sloped).
  CString pipes;
  // The id is searched for together with its brackets, so that [12] is not taken as already listed
  // because of [112]. Paths share sections, hence the check for repeats.
  const auto namePipes = [&pipes](const vxNetTeilstrecke* s) {
    for (INT_PTR k = 0; k < s->getBauteile().GetSize(); ++k)
      if (const vxNetBauteil* c = s->getBauteile()[k]; c && c->isRohr() && pipes.Find(L"[" + c->getId() + L"]") < 0)
        pipes += (pipes.IsEmpty() ? L"" : L", ") + CString(L"[") + c->getId() + L"]";
  };
  const auto holdsJunction = [](const vxNetTeilstrecke* s) {
    return s->holdsType(AW_ABZWEIG) || s->holdsType(AW_DOPPELABZWEIG) || s->holdsType(AW_PUMPE);
  };
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) {
    const vxNetFliessweg* path = m_paths[i];
    if (!path || !path->lastTeilstrecke() || (path->getStartBauteil() && path->getEndBauteil())) continue;
    // Here only the outlet end is open, so the first section alone is named. A path without a
    // start goes on to the walk from its last section, even if its end is missing too.
    if (path->getStartBauteil()) {
      namePipes(path->getTeilstreckeAt(0));
      continue;
    }
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    for (INT_PTR k = sections.GetSize() - 1; k >= 0; --k) {
      // The last section is named even if it holds a junction; below it the walk stops before the
      // first section that does. With sections 0 to 3 and a junction in 1, the pipes of 3 and 2
      // are listed.
      if (!sections[k] || (k < sections.GetSize() - 1 && holdsJunction(sections[k]))) break;
      namePipes(sections[k]);
    }
  }
  const bool abort = AskAbort(text + L"\n" + T(L"Der jeweilige Fließweg ist markiert.") + L"\n\n" +
                              T(L"Soll die Erfassung abgebrochen werden?"));
  // The report is written whichever answer is given: as an error after an abort, as a warning when
  // the run continues.
  if (vxReportUtil* reports = getReports()) {
    CString report = text;
    if (!pipes.IsEmpty()) report += L"\n" + T(L"Rohre:") + L" " + pipes;
    ReportTo(reports, abort ? kReportError : kReportWarning, kLevelFirst, T(L"Fließweg ohne Anfang oder Ende"), report,
             {});
  }
  if (!abort) return true;
  LowerNetState();
  return false;
}

// Looks around the last component of the vent path for a neighbour that belongs to a drain
// section. True means such a section was found, not that a link was set.
bool vxNetContainer::attachVentFliessweg(vxNetFliessweg* path) {
  vxNetTeilstrecke* last = path ? path->lastTeilstrecke() : nullptr;
  vxNetBauteil* end = last ? LastOf(last) : nullptr;
  for (int k = 0; end && k < end->getAnschlussCount(); ++k) {
    vxNetBauteil* n = Neighbour(end, k);
    // Neighbours on the vent path itself lead back along the line and cannot be the junction with
    // the drain.
    if (!n || path->containsBauteil(n)) continue;
    vxNetTeilstrecke* drain = findTeilstreckeOf(n);
    if (!drain) continue;
    // A drain section keeps the first vent linked to it here. A later vent that reaches the same
    // section changes neither side but still returns true.
    if (!drain->getLueftungsLink()) {
      drain->setLueftungsLink(last);
      last->setAnbindung(drain);
    }
    return true;
  }
  return false;
}

// Paths that begin at a vent outlet or a ventilation valve are attached first. Since
// attachVentFliessweg leaves an existing link alone, this order decides which vent a shared drain
// section refers to.
void vxNetContainer::attachVentFliesswege() {
  std::vector<vxNetFliessweg*> later;
  for (INT_PTR i = 0; i < m_ventPaths.GetSize(); ++i) {
    vxNetFliessweg* path = m_ventPaths[i];
    if (!path) continue;
    if (HoldsVentStart(path->getTeilstreckeAt(0)))
      attachVentFliessweg(path);
    else
      later.push_back(path);
  }
  for (vxNetFliessweg* path : later) {
    if (attachVentFliessweg(path)) continue;
    // No drain section was found at the upper end, so the other end of the path, the first
    // component of its first section, is tried.
    vxNetTeilstrecke* first = path->getTeilstreckeAt(0);
    vxNetBauteil* c = first ? FirstOf(first) : nullptr;
    for (int k = 0; c && k < c->getAnschlussCount(); ++k) {
      vxNetBauteil* n = Neighbour(c, k);
      if (!n || first->containsBauteil(n)) continue;
      if (vxNetTeilstrecke* drain = findTeilstreckeOf(n)) {
        // Unlike attachVentFliessweg, this replaces a link that the drain section already has.
        drain->setLueftungsLink(first);
        first->setAnbindung(drain);
      }
      // The break stands outside the lookup: only the first neighbour outside the section is
      // tried, whether or not it belongs to a drain section.
      break;
    }
  }
}

// Returns true when nothing is open or the user continues. In contrast to checkFliesswegEnds, a
// report is written only after an abort.
bool vxNetContainer::checkVentAttachments() {
  bool any = false;
  for (INT_PTR i = 0; i < m_ventPaths.GetSize(); ++i) {
    vxNetTeilstrecke* last = m_ventPaths[i] ? m_ventPaths[i]->lastTeilstrecke() : nullptr;
    if (!last || last->getAnbindung()) continue;
    any = true;
    last->highlight();
    Mark(LastOf(last));
  }
  if (!any) return true;
  const CString text = T(L"Lüftungsleitungen wurden an den markierten Stellen nicht angebunden!");
  if (!AskAbort(text + L"\n" + T(L"Soll die Erfassung abgebrochen werden?"))) return true;
  ReportTo(getReports(), kReportError, kLevelFirst, T(L"Nicht angebundene Lüftungsleitungen"), text, {});
  LowerNetState();
  return false;
}

// Flow paths ordered (preset numbers, then the longest branch first) and numbered.
void vxNetContainer::numberFliesswege() {
  std::vector<vxNetFliessweg*> order;
  // The mark on a path means that it has its place in the order; every later step tests it so that
  // no path is placed twice.
  const auto place = [&order](vxNetFliessweg* path) {
    path->setMark(1);
    order.push_back(path);
  };
  resetFliesswegMarks();
  resetTeilstreckenMarks();
  const INT_PTR total = m_paths.GetSize();
  const SectionPathIndex pathsOf = indexPathsBySection(m_paths);
  const auto holding = [&pathsOf](const vxNetTeilstrecke* s) -> const std::vector<INT_PTR>& {
    static const std::vector<INT_PTR> none;
    const auto found = pathsOf.find(s);
    return found == pathsOf.end() ? none : found->second;
  };
  std::unordered_map<const vxNetTeilstrecke*, std::vector<INT_PTR>> endingIn;
  // The length of a path is measured in components, not in metres or sections.
  std::vector<INT_PTR> components(static_cast<size_t>(total), 0);
  for (INT_PTR p = 0; p < total; ++p) {
    if (!m_paths[p]) continue;
    endingIn[m_paths[p]->lastTeilstrecke()].push_back(p);
    for (INT_PTR i = 0; i < m_paths[p]->getTeilstrecken().GetSize(); ++i)
      components[static_cast<size_t>(p)] += m_paths[p]->getTeilstrecken()[i]->getBauteile().GetSize();
  }
  // Preset numbers: a section with number k is served once k - 1 flow paths are placed.
  for (bool placed = true; placed && !CancelRequested();) {
    placed = false;
    for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
      vxNetTeilstrecke* s = m_sections[i];
      const int32_t k = s ? s->getSettings().numbering : 0;
      // A section with number 3 is passed over while one path is placed (3 > 2) and served once
      // there are two.
      if (!s || s->getMark() || k <= 0 || k > static_cast<int32_t>(order.size()) + 1) continue;
      for (const INT_PTR p : holding(s))
        if (!m_paths[p]->getMark()) {
          place(m_paths[p]);
          placed = true;
          break;
        }
      // The section is marked even when all its paths were placed before, so that its number is
      // not looked at again.
      s->setMark(1);
    }
  }
  // The last unmarked child met walking the flow path's unmarked sections from the first.
  const auto pendingBranch = [](const vxNetFliessweg* path) -> vxNetTeilstrecke* {
    vxNetTeilstrecke* found = nullptr;
    for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) {
      const vxNetTeilstrecke* s = path->getTeilstrecken()[i];
      if (s->getMark()) break;
      for (INT_PTR k = 0; k < s->getUpstream().GetSize(); ++k)
        if (!s->getUpstream()[k]->getMark()) found = s->getUpstream()[k];
    }
    return found;
  };
  // A section with children is marked once all its children are. Each section counts its
  // unmarked children; a mark set in the loop is passed on to the parents at the next round, so
  // every round sees the marks a full pass over the sections would give.
  std::unordered_map<const vxNetTeilstrecke*, INT_PTR> unmarkedChildren;
  std::unordered_map<const vxNetTeilstrecke*, std::vector<vxNetTeilstrecke*>> parentsOf;
  std::vector<vxNetTeilstrecke*> newlyMarked;
  INT_PTR open = 0;  // unmarked sections with an unmarked child
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = m_sections[i];
    // A section listed twice is counted once; a second round would enter it again as a parent and
    // count its children double.
    if (!s || !unmarkedChildren.emplace(s, 0).second) continue;
    const vxNetTeilstreckeArray& children = s->getUpstream();
    INT_PTR& count = unmarkedChildren[s];
    for (INT_PTR k = 0; k < children.GetSize(); ++k) {
      parentsOf[children[k]].push_back(s);
      if (!children[k]->getMark()) ++count;
    }
    if (s->getMark()) continue;
    // An unmarked section without children takes neither branch. It gets its mark from
    // markFromLoop when a path ending in it is placed or when it is dealt with as the pending
    // branch.
    if (count > 0)
      ++open;
    else if (children.GetSize() > 0)
      newlyMarked.push_back(s);
  }
  // These marks are set only after the counting. Set earlier, they would be missing from the
  // counts of parents visited later, and passOnMarks would then subtract them a second time.
  for (vxNetTeilstrecke* s : newlyMarked) s->setMark(1);
  const auto passOnMarks = [&] {
    while (!newlyMarked.empty()) {
      const vxNetTeilstrecke* marked = newlyMarked.back();
      newlyMarked.pop_back();
      const auto parents = parentsOf.find(marked);
      if (parents == parentsOf.end()) continue;
      for (vxNetTeilstrecke* parent : parents->second)
        if (--unmarkedChildren[parent] == 0 && !parent->getMark()) {
          // An unmarked section is among the open ones exactly while its count is above zero, so
          // it leaves them when the count reaches zero.
          --open;
          parent->setMark(1);
          newlyMarked.push_back(parent);
        }
    }
  };
  // A section marked from outside the count leaves the open ones.
  const auto markFromLoop = [&](vxNetTeilstrecke* s) {
    if (s->getMark()) return;
    const auto count = unmarkedChildren.find(s);
    // Has to be tested before the mark is set: passOnMarks does not lower `open` for a section
    // that is already marked.
    if (count != unmarkedChildren.end() && count->second > 0) --open;
    s->setMark(1);
    newlyMarked.push_back(s);
  };
  vxNetTeilstrecke* pending = nullptr;
  // Example: R has children A and B, and [R, A] is the longer path. It is placed first and A is
  // marked, which leaves B as the pending branch. The next round looks only at paths through B and
  // places [R, B]. Side branches are thus finished near the path they leave before the next
  // longest path is taken.
  while (static_cast<INT_PTR>(order.size()) < total && !CancelRequested()) {
    // Brings `open` up to date with the marks of the previous round; the test that follows depends
    // on it.
    passOnMarks();
    if (open <= 0 || total == 0) break;
    // The unplaced flow path with the most components (through the pending branch while one is
    // set), the first of equal ones.
    INT_PTR best = -1;
    const auto consider = [&](INT_PTR p) {
      if (m_paths[p] && !m_paths[p]->getMark() && (best < 0 || components[size_t(p)] > components[size_t(best)]))
        best = p;
    };
    if (pending)
      for (const INT_PTR p : holding(pending)) consider(p);
    else
      for (INT_PTR p = 0; p < total; ++p) consider(p);
    vxNetFliessweg* candidate = best >= 0 ? m_paths[best] : nullptr;
    if (candidate) {
      place(candidate);
      // The first other flow path ending in the same section follows it.
      for (const INT_PTR p : endingIn[candidate->lastTeilstrecke()])
        if (m_paths[p] != candidate) {
          // Only the first other path is considered: if it is already placed, no further one is
          // tried.
          if (!m_paths[p]->getMark()) place(m_paths[p]);
          break;
        }
      // Must come before pendingBranch. The last section is itself a child of the one before it
      // and, if still unmarked, could be returned as its own pending branch.
      markFromLoop(candidate->lastTeilstrecke());
      pending = pendingBranch(candidate);
    } else {
      if (!pending) break;
      // No unplaced path leads through the pending branch. Marking it keeps the next search from
      // returning it again, so each such round makes progress.
      markFromLoop(pending);
      pending = order.empty() ? nullptr : pendingBranch(order.back());
    }
  }
  // Takes the paths left over when the loop ends early, after a cancel request too, in array
  // order. Every drain path therefore gets a number.
  for (INT_PTR p = 0; p < total; ++p)
    if (m_paths[p] && !m_paths[p]->getMark()) place(m_paths[p]);
  for (INT_PTR p = 0; p < m_ventPaths.GetSize(); ++p)
    if (m_ventPaths[p]) order.push_back(m_ventPaths[p]);

  resetTeilstreckenMarks();
  resetLUTeilstreckenMarks();
  // Zero serves below as the sign for "not numbered yet", so the numbers of an earlier run have to
  // go first.
  for (const vxNetTeilstreckeArray* sections : {&m_sections, &m_ventSections})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i) (*sections)[i]->setNumber(0);
  int32_t pathNumber = 0, sectionNumber = 0, componentNumber = 0;
  for (vxNetFliessweg* path : order) {
    path->setNumber(++pathNumber);
    for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) {
      vxNetTeilstrecke* s = path->getTeilstrecken()[i];
      // A section shared by several paths keeps the number from the first of them. The order [R,
      // A], [R, B] gives R = 1, A = 2 and B = 3; the component numbers likewise run on across all
      // sections.
      if (s->getNumber() != 0) continue;
      s->setNumber(++sectionNumber);
      for (INT_PTR k = 0; k < s->getBauteile().GetSize(); ++k)
        if (s->getBauteile()[k]) s->getBauteile()[k]->setNumber(++componentNumber);
    }
  }
}

// Replaces every path by a gravity part and a siphonic part, leaving out empty ones, and hands the
// results to the installations. It needs the ends set by assignFliesswegEnds, and the parts
// inherit the path's number.
void vxNetContainer::splitAtPressureTransition() {
  vxNetFliesswegArray gravity, siphonic;
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) {
    // Takes ownership: the old path is deleted at the end of each round, also when it is skipped
    // for lack of a start. Until RemoveAll below, the entries already visited in m_paths point to
    // deleted objects and must not be used.
    std::unique_ptr<vxNetFliessweg> path(m_paths[i]);
    if (!path->getStartBauteil()) continue;
    vxNetBauteil* point = path->getDruckuebergang();
    const bool fromDrain = path->getStartBauteil()->getTypeCode() == AW_DRUCKABLAUF;
    bool on = false;
    // Without a transition component, a path that holds an AW_DRUCKABLAUF is switched on from its
    // first section, and the house connection serves as the transition point.
    if (!point && path->findBauteilByType(AW_DRUCKABLAUF, -1)) {
      on = true;
      point = path->findBauteilByType(AW_HAUSANSCHLUSS, AW_HAUSANSCHLUSS_NORMAL);
      if (!point) point = path->findBauteilByType(AW_HAUSANSCHLUSS, AW_NOTUEBERLAUF);
    }
    auto gravityPart = std::make_unique<vxNetFliessweg>();
    auto siphonicPart = std::make_unique<vxNetFliessweg>();
    for (INT_PTR k = 0; k < path->getTeilstrecken().GetSize(); ++k) {
      vxNetTeilstrecke* s = path->getTeilstrecken()[k];
      // The walk goes up from the outlet and the flag stays on once set. With the transition in
      // section 2 of 0 to 4, sections 0 and 1 are gravity and 2 to 4 siphonic, provided the path
      // starts at an AW_DRUCKABLAUF; otherwise all five are gravity.
      if (path->getDruckuebergang() && s->containsBauteil(path->getDruckuebergang())) on = true;
      if (on && fromDrain) {
        s->setMedium(AW_MED_DRUCKENTWAESSERUNG);
        siphonicPart->addTeilstrecke(s);
      } else {
        // Only the siphonic bit is removed. If nothing else was set, AW_MED_REGEN takes its place,
        // so the section is not left without a medium.
        int medium = s->getMedium() & ~AW_MED_DRUCKENTWAESSERUNG;
        s->setMedium(static_cast<int16_t>(medium ? medium : AW_MED_REGEN));
        gravityPart->addTeilstrecke(s);
      }
    }
    for (vxNetFliessweg* part : {gravityPart.get(), siphonicPart.get()}) {
      // Both parts first receive the ends of the whole path; the block below then moves the inner
      // ends to the transition point if there is a siphonic part.
      part->setNumber(path->getNumber());
      part->setStartBauteil(path->getStartBauteil());
      part->setEndBauteil(path->getEndBauteil());
      part->setDruckuebergang(path->getDruckuebergang());
    }
    // The water of the siphonic part leaves it at the transition point and enters the gravity
    // part there.
    if (point && siphonicPart->getTeilstrecken().GetSize() > 0) {
      gravityPart->setStartBauteil(point);
      gravityPart->setDruckuebergang(point);
      siphonicPart->setEndBauteil(point);
      siphonicPart->setDruckuebergang(point);
    }
    // release() passes the part on to the array; a part without sections stays with its unique_ptr
    // and is deleted.
    if (gravityPart->getTeilstrecken().GetSize() > 0) gravity.Add(gravityPart.release());
    if (siphonicPart->getTeilstrecken().GetSize() > 0) siphonic.Add(siphonicPart.release());
  }
  m_paths.RemoveAll();
  m_paths.Append(gravity);
  m_paths.Append(siphonic);
  // Runs after the exchange is complete, with all gravity parts ahead of the siphonic ones.
  for (INT_PTR i = 0; i < m_paths.GetSize(); ++i) addFliesswegToAnlage(m_paths[i]);
}

// Gives a vent path to the first installation that contains the drain section it is attached to;
// the mark keeps later installations from taking it too. The links from attachVentFliesswege must
// exist by then.
void vxNetContainer::assignVentFliesswegeToAnlagen() {
  resetLUFliesswegMarks();
  for (INT_PTR a = 0; a < m_installations.GetSize(); ++a) {
    vxNetAnlage* installation = m_installations[a];
    installation->clearLuFliesswege();
    // Stands after the clearing, so a siphonic installation loses its earlier vent paths and
    // receives no new ones.
    if (installation->isDruckentwaesserung()) continue;
    for (INT_PTR i = 0; i < m_ventPaths.GetSize(); ++i) {
      vxNetFliessweg* vent = m_ventPaths[i];
      if (!vent || vent->getMark() || !vent->getTeilstreckeAt(0)) continue;
      vxNetTeilstrecke* joined = vent->getTeilstreckeAt(0)->getAnbindung();
      // The link on the first section takes precedence; the one on the last section is used only
      // when the first has none.
      if (!joined && vent->lastTeilstrecke()) joined = vent->lastTeilstrecke()->getAnbindung();
      if (!joined || !installation->containsTeilstrecke(joined)) continue;
      installation->addLuFliessweg(vent);
      vent->setMark(1);
    }
    installation->collectVentTeilstrecken();
  }
}

namespace {

// The connection of `c` back to `from`; null when none.
vxNetAnschluss* BackTo(const vxNetBauteil* c, const vxNetBauteil* from) {
  for (int k = 0; c && k < c->getAnschlussCount(); ++k)
    if (Neighbour(c, k) == from) return c->getAnschlussAt(k);
  return nullptr;
}

// Exchanges the contents of the two records, not pointers to them: what was connection 0 becomes
// connection 1, together with its neighbour and direction.
void SwapRecords(vxNetBauteil* c) {
  vxNetAnschluss* a = c->getAnschlussAt(0);
  vxNetAnschluss* b = c->getAnschlussAt(1);
  if (a && b) std::swap(*a, *b);
}

// One component of a walk along the flow: its inflow connections marked 0, the neighbours'
// connections back marked 1 where `marksBack` says so. `drainLine`: connection 1 is the inflow
// side (else connection 0).
void OrientComponent(vxNetBauteil* c, bool drainLine, const std::function<bool(const vxNetBauteil*)>& marksBack) {
  // A flowDirection of -1 means not yet set, 0 inflow and 1 outflow. Only records still at -1 are
  // given a 0, so a mark made from the neighbouring component survives.
  const int count = c->getAnschlussCount();
  vxNetBauteil* neighbour = nullptr;
  if (count == 1) {
    vxNetAnschluss* only = c->getAnschlussAt(0);
    if (!only || only->flowDirection != -1) return;
    only->flowDirection = 0;
    neighbour = only->connected;
  } else if (count == 2) {
    const vxNetAnschluss* first = c->getAnschlussAt(0);
    const bool outflowFirst = first && first->flowDirection == 1;
    // The component visited before has usually marked the connection towards it as outflow. On a
    // drain line that record belongs at 0 and the inflow at 1; on a vent line it is the reverse. A
    // vent component with the 1 in record 0 is therefore swapped, a drain component with it there
    // is not.
    if (drainLine ? !outflowFirst : outflowFirst) SwapRecords(c);
    vxNetAnschluss* in = c->getAnschlussAt(drainLine ? 1 : 0);
    if (!in) return;
    if (in->flowDirection == -1) in->flowDirection = 0;
    neighbour = in->connected;
  } else {
    // At a branch the records are not reordered. The connection already marked 1 from the
    // component below is left alone, and each one still open becomes an inflow.
    for (int k = 0; k < count; ++k) {
      vxNetAnschluss* r = c->getAnschlussAt(k);
      if (!r || r->flowDirection != -1) continue;
      r->flowDirection = 0;
      if (r->connected && marksBack(r->connected))
        if (vxNetAnschluss* back = BackTo(r->connected, c)) back->flowDirection = 1;
    }
    return;
  }
  if (neighbour && marksBack(neighbour))
    if (vxNetAnschluss* back = BackTo(neighbour, c)) back->flowDirection = 1;
}

// Every component of the flow paths' sections, each section once.
void OrientPaths(const vxNetFliesswegArray& paths, bool drainLine,
                 const std::function<bool(const vxNetBauteil*)>& marksBack) {
  // Relies on the sections running from the first upwards, so that the connection back is marked
  // before the next component is reached. Marks must be cleared beforehand, since a marked section
  // is skipped.
  for (INT_PTR p = 0; p < paths.GetSize(); ++p)
    for (INT_PTR i = 0; paths[p] && i < paths[p]->getTeilstrecken().GetSize(); ++i) {
      vxNetTeilstrecke* s = paths[p]->getTeilstrecken()[i];
      if (!s || s->getMark()) continue;
      s->setMark(1);
      for (INT_PTR k = 0; k < s->getBauteile().GetSize(); ++k)
        if (s->getBauteile()[k]) OrientComponent(s->getBauteile()[k], drainLine, marksBack);
    }
}

}  // namespace

void OrientVentConnections() {
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  // Only the vent lines start anew: the installations' drain lines were oriented before.
  for (INT_PTR i = 0; i < net->getLuTeilstrecken().GetSize(); ++i) {
    const vxNetTeilstrecke* s = net->getLuTeilstrecken()[i];
    for (INT_PTR k = 0; k < s->getBauteile().GetSize(); ++k)
      for (int c = 0; s->getBauteile()[k] && c < s->getBauteile()[k]->getAnschlussCount(); ++c)
        if (vxNetAnschluss* r = s->getBauteile()[k]->getAnschlussAt(c)) r->flowDirection = -1;
  }
  net->resetTeilstreckenMarks();
  net->resetLUTeilstreckenMarks();
  // Only neighbours in a vent section are marked back. Where a vent meets the drain line, the
  // direction set there by OrientAnlageConnections is kept.
  OrientPaths(net->getLuFliesswege(), false, [net](const vxNetBauteil* n) {
    const vxNetTeilstrecke* s = net->findLUTeilstreckeOf(n);
    return s && (s->getMedium() & AW_MED_LUEFTUNG);
  });
  net->resetLUTeilstreckenMarks();
}

void OrientAnlageConnections(vxNetAnlage* installation) {
  if (!installation) return;
  // Cleared before the walk because OrientPaths skips marked sections, and again afterwards so
  // that no marks are left for the next user of them.
  installation->clearTeilstreckenMarks();
  OrientPaths(installation->getFliesswege(), true,
              [](const vxNetBauteil* n) { return n->getMedium() != AW_MED_LUEFTUNG; });
  installation->clearTeilstreckenMarks();
}
