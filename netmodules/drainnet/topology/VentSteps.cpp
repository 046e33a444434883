// The analysis steps that follow from the whole network: circulation vents turned to start at
// their upper end, lifting plants given their vents and their pressure pipes, circulation vents in
// unvented lines shown, indirect secondary vents marked along their vent flow paths, and stack
// offsets among collecting pipes corrected.
#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

#include <corebase/WaitMessage.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/PfeilSettings.h>

#include "drainnet/C12056Config.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

// Reworks sections and flow paths that already exist, passing results from step to step through
// the sections' vent links, marks, media and line types. Index 0 of a drain path is its outlet
// end, so walks with a falling index go downstream. Turning the circulation vents comes before the
// vents are attached, because it rebuilds the upstream links. The pump step sets vent links that
// the circulation check, the indirect venting and the stack correction read afterwards, so it has
// to run ahead of them.
enum : int {
  kSammelleitung = 4,
  kFallleitung = 3,
  kVerziehung = 7,
};

vxNetBauteil* Neighbour(const vxNetBauteil* c, int index) {
  vxNetBauteil* n = nullptr;
  return c && c->getConnectedBauteil(index, n) ? n : nullptr;
}

// Null for a missing as well as for an empty section, so callers test one pointer for both.
vxNetBauteil* FirstOf(const vxNetTeilstrecke* s) {
  return s && s->getBauteile().GetSize() ? s->getBauteile()[0] : nullptr;
}

vxNetBauteil* LastOf(const vxNetTeilstrecke* s) {
  return s && s->getBauteile().GetSize() ? s->getBauteile()[s->getBauteile().GetSize() - 1] : nullptr;
}

// Tells vents that begin at an outlet or an AW_BELUEFTUNGSVENTIL from circulation vents, which are
// the flow paths whose first section fails this test.
bool HoldsVentStart(const vxNetTeilstrecke* s) {
  return s && (s->holdsVentOutlet() || s->holdsType(AW_BELUEFTUNGSVENTIL));
}

bool IsBranch(const vxNetBauteil* c) {
  return c && (c->getTypeCode() == AW_ABZWEIG || c->getTypeCode() == AW_DOPPELABZWEIG);
}

bool HoldsBranch(const vxNetTeilstrecke* s) {
  return s && (s->holdsType(AW_ABZWEIG) || s->holdsType(AW_DOPPELABZWEIG));
}

bool IsApparatus(const vxNetBauteil* c, int subType) {
  return c && c->getTypeCode() == AW_APPARAT && c->getSubType() == subType;
}

double Height(const vxBasePoint3d& p) { return AwHeightAlongZ() ? p.z : p.y; }

// The height of the first (or, with `last`, the last) connection of the component whose partner
// exists outside the flow path and that has a connection record; false without one.
bool OuterConnectionHeight(const vxNetBauteil* c, const vxNetFliessweg& path, bool last, double& height) {
  // With `last` the loop runs on and each further match overwrites the height, so the final one
  // stands. Without a match the caller's height stays as it was.
  bool found = false;
  for (int k = 0; c && k < c->getAnschlussCount(); ++k) {
    const vxNetBauteil* n = Neighbour(c, k);
    const vxNetAnschluss* record = c->getAnschlussAt(k);
    if (!n || !record || path.containsBauteil(n)) continue;
    height = Height(record->position);
    found = true;
    if (!last) break;
  }
  return found;
}

// The index of the section in the flow path, -1 when it is not there.
INT_PTR IndexIn(const vxNetFliessweg& path, const vxNetTeilstrecke* s) {
  const vxNetTeilstreckeArray& list = path.getTeilstrecken();
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i] == s) return i;
  return -1;
}

// The parent must not be null. The child is compared by pointer and not dereferenced.
bool IsChildOf(const vxNetTeilstrecke* child, const vxNetTeilstrecke* parent) {
  const vxNetTeilstreckeArray& children = parent->getUpstream();
  return std::find(children.GetData(), children.GetData() + children.GetSize(), child) !=
         children.GetData() + children.GetSize();
}

}  // namespace

// Works in separate passes: find the paths to turn, add those sharing sections with them, reverse
// components and section order, then rebuild the upstream links from the new order.
void vxNetContainer::orientCirculationVents() {
  std::set<vxNetFliessweg*> listed;
  for (INT_PTR i = 0; i < m_ventPaths.GetSize(); ++i) {
    vxNetFliessweg* path = m_ventPaths[i];
    vxNetTeilstrecke* first = path ? path->getTeilstreckeAt(0) : nullptr;
    vxNetTeilstrecke* last = path ? path->lastTeilstrecke() : nullptr;
    // Paths with a real vent start keep their direction, and an empty end section offers no
    // component to measure.
    if (!first || !last || HoldsVentStart(first) || !FirstOf(first) || !LastOf(last)) continue;
    // a is the outer height at the path's start, b the one at its end. With a = 2.5 and b = 5.0
    // the path is turned; equal heights leave it alone.
    double a = 0.0, b = 0.0;
    if (OuterConnectionHeight(FirstOf(first), *path, false, a) && OuterConnectionHeight(LastOf(last), *path, true, b) &&
        b > a)
      listed.insert(path);
  }
  if (listed.empty()) return;
  // Flow paths that share a section with a turned one turn with it.
  std::set<vxNetFliessweg*> sharing;
  // The finds go into a second set, so the comparison runs against the first finds alone and not
  // against paths added on the way.
  for (INT_PTR i = 0; i < m_ventPaths.GetSize(); ++i) {
    vxNetFliessweg* path = m_ventPaths[i];
    if (!path || listed.count(path)) continue;
    for (const vxNetFliessweg* turned : listed)
      for (INT_PTR k = 0; k < path->getTeilstrecken().GetSize(); ++k)
        if (turned->containsTeilstrecke(path->getTeilstrecken()[k])) sharing.insert(path);
  }
  listed.insert(sharing.begin(), sharing.end());
  std::set<vxNetTeilstrecke*> reversed;
  for (INT_PTR i = 0; i < m_ventPaths.GetSize(); ++i) {
    vxNetFliessweg* path = m_ventPaths[i];
    if (!listed.count(path)) continue;
    // A section shared by several paths is reversed once, guarded by the insert result; a second
    // reversal would restore the old order. The list of sections is turned for each path
    // separately.
    for (INT_PTR k = 0; k < path->getTeilstrecken().GetSize(); ++k)
      if (reversed.insert(path->getTeilstrecken()[k]).second) path->getTeilstrecken()[k]->reverseBauteile();
    path->reverseTeilstrecken();
  }
  // The old links point the wrong way after the turn. They are cleared for every reversed section
  // before any relinking, since a shared section collects children from several paths and a later
  // clear would drop them.
  for (vxNetTeilstrecke* s : reversed) s->clearUpstream();
  for (INT_PTR i = 0; i < m_ventPaths.GetSize(); ++i) {
    vxNetFliessweg* path = m_ventPaths[i];
    if (!listed.count(path)) continue;
    const vxNetTeilstreckeArray& list = path->getTeilstrecken();
    // The following section becomes the child of the one before it. Two paths that share this pair
    // would enter it twice without the check.
    for (INT_PTR k = 0; k + 1 < list.GetSize(); ++k)
      if (!IsChildOf(list[k + 1], list[k])) list[k]->addUpstream(list[k + 1]);
  }
}

// Finds the vent through the pump's neighbours: the first vent path that has a vent start and
// contains a neighbour supplies its last section as the link.
void vxNetContainer::attachPumpVents() {
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    vxNetTeilstrecke* section = m_sections[i];
    vxNetBauteil* pump = section ? section->findBauteilByType(AW_PUMPE) : nullptr;
    if (!pump) continue;
    vxNetTeilstrecke* vent = nullptr;
    for (int k = 0; k < pump->getConnectedCount() && !vent; ++k) {
      const vxNetBauteil* n = Neighbour(pump, k);
      for (INT_PTR p = 0; n && p < m_ventPaths.GetSize() && !vent; ++p) {
        const vxNetFliessweg* path = m_ventPaths[p];
        if (path && HoldsVentStart(path->getTeilstreckeAt(0)) && path->containsBauteil(n))
          vent = path->lastTeilstrecke();
      }
    }
    // A link that the plant's section already has is kept, and the sections before it are then
    // left alone too.
    if (!vent || section->getLueftungsLink()) continue;
    // The plant's section and those before it on its flow path, up to a branch.
    const vxNetFliessweg* path = nullptr;
    for (INT_PTR p = 0; p < m_paths.GetSize() && !path; ++p)
      if (m_paths[p] && m_paths[p]->containsTeilstrecke(section)) path = m_paths[p];
    const INT_PTR at = path ? IndexIn(*path, section) : -1;
    // A section that lies on no drain path still gets the vent, but there is nothing to walk
    // along.
    if (at < 0) {
      section->setLueftungsLink(vent);
      continue;
    }
    // Walks towards the outlet. The plant's own section is linked even if it holds a branch; a
    // later one with a branch stops the walk unlinked. With the plant at index 3 and a branch in
    // section 1, sections 3 and 2 get the vent.
    for (INT_PTR k = at; k >= 0; --k) {
      vxNetTeilstrecke* s = path->getTeilstreckeAt(k);
      if (k < at && HoldsBranch(s)) break;
      s->setLueftungsLink(vent);
    }
  }
}

void vxNetContainer::checkCirculationVents() {
  bool found = false;
  for (INT_PTR i = 0; i < m_ventPaths.GetSize(); ++i) {
    vxNetFliessweg* path = m_ventPaths[i];
    vxNetTeilstrecke* first = path ? path->getTeilstreckeAt(0) : nullptr;
    if (!first || HoldsVentStart(first)) continue;
    // Reported is a circulation vent whose joined section has no vent link. Without a joined
    // section there is nothing to judge.
    const vxNetTeilstrecke* joined = first->getAnbindung();
    if (!joined || joined->getLueftungsLink()) continue;
    found = true;
    // The whole path is highlighted, while the arrows mark just the two ends of its first section.
    for (INT_PTR k = 0; k < path->getTeilstrecken().GetSize(); ++k) path->getTeilstrecken()[k]->highlight();
    for (const vxNetBauteil* c : {FirstOf(first), LastOf(first)})
      if (c) GetPfeilSettings().ShowAt(c->getMidPoint(), 0.0, 0);
  }
  // One message covers all finds, so it waits until the loop has finished.
  if (!found) return;
  if (CWaitMessage* wait = GetWaitMessage()) wait->Hide();
  ShowModuleMessageBox(
      ModuleTranslate(
          L"An den markierten Stellen hat die Prüfung eine\nUmlüftung in einer nicht belüfteten Leitung entdeckt!"),
      MB_OK | MB_ICONINFORMATION);
}

void vxNetContainer::markPumpPressurePipes() {
  // The pressure bit is added to section and components with an OR, which keeps their other medium
  // bits.
  const auto mark = [](vxNetTeilstrecke* s) {
    s->setMedium(static_cast<int16_t>(s->getMedium() | AW_MED_DRUCKLEITUNG));
    for (INT_PTR k = 0; k < s->getBauteile().GetSize(); ++k)
      if (vxNetBauteil* c = s->getBauteile()[k]) c->setMedium(c->getMedium() | AW_MED_DRUCKLEITUNG);
  };
  const auto endsPressure = [](const vxNetBauteil* c) {
    return IsApparatus(c, AW_APP_ENTSPANNUNG) || IsApparatus(c, AW_APP_SCHACHT_OFFEN);
  };
  for (INT_PTR i = 0; i < m_sections.GetSize(); ++i) {
    vxNetTeilstrecke* section = m_sections[i];
    if (!section || !section->holdsType(AW_PUMPE)) continue;
    mark(section);
    // If the plant's section already begins at a component that ends the pressure, nothing further
    // downstream is marked.
    if (endsPressure(FirstOf(section))) continue;
    const vxNetFliessweg* path = nullptr;
    for (INT_PTR p = 0; p < m_paths.GetSize() && !path; ++p)
      if (m_paths[p] && m_paths[p]->containsTeilstrecke(section)) path = m_paths[p];
    // Starts one section nearer the outlet than the plant; without a path the index is -1 and the
    // loop does not run.
    for (INT_PTR k = path ? IndexIn(*path, section) - 1 : -1; k >= 0; --k) {
      vxNetTeilstrecke* s = path->getTeilstreckeAt(k);
      const vxNetBauteil* last = LastOf(s);
      // This stop comes before marking, so a section ending in a branch stays unmarked. The stop
      // below comes after it: if section 3 begins with an AW_APP_ENTSPANNUNG, 3 is still marked
      // and 2 is not.
      if (!last || IsBranch(last)) break;
      mark(s);
      const vxNetBauteil* first = FirstOf(s);
      if (endsPressure(first) || IsApparatus(first, AW_APP_SCHACHT_GESCHLOSSEN)) break;
    }
  }
}

void vxNetContainer::propagateIndirectVenting() {
  // The marks serve as visited flags for vent sections here, so leftovers of earlier steps would
  // make the loop skip sections.
  resetLUTeilstreckenMarks();
  // Each section's length and rise taken once for all paths through it.
  vxNetFliessweg::SectionSums sums;
  // The first vent path through each vent section.
  std::unordered_map<const vxNetTeilstrecke*, const vxNetFliessweg*> firstVentPath;
  for (INT_PTR v = 0; v < m_ventPaths.GetSize(); ++v)
    if (const vxNetFliessweg* ventPath = m_ventPaths[v])
      for (INT_PTR k = 0; k < ventPath->getTeilstrecken().GetSize(); ++k)
        firstVentPath.try_emplace(ventPath->getTeilstrecken()[k], ventPath);
  for (INT_PTR p = 0; p < m_paths.GetSize(); ++p) {
    vxNetFliessweg* path = m_paths[p];
    if (!path) continue;
    path->updateSums(sums);
    for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) {
      const vxNetTeilstrecke* vent = path->getTeilstrecken()[i]->getLueftungsLink();
      if (!vent) continue;
      const auto found = firstVentPath.find(vent);
      if (found == firstVentPath.end()) continue;
      const vxNetFliessweg* ventPath = found->second;
      const vxNetTeilstrecke* start = ventPath->getTeilstreckeAt(0);
      // The replacement value depends on how the vent path starts: 9 with an AW_BELUEFTUNGSVENTIL
      // in its first section, otherwise 4.
      const int16_t indirect = start && start->holdsType(AW_BELUEFTUNGSVENTIL) ? 9 : 4;
      bool indirectMet = false;
      for (INT_PTR k = 0; k < ventPath->getTeilstrecken().GetSize(); ++k) {
        vxNetTeilstrecke* s = ventPath->getTeilstrecken()[k];
        // Each vent section is judged once, on the first path that reaches it. A skipped section
        // does not set indirectMet either.
        if (s->getMark()) continue;
        s->setMark(1);
        // From the first section of kind 4 onwards, those of kind 3 are changed. With a valve at
        // the start, 3, 4, 3, 3 becomes 3, 4, 9, 9.
        if (s->getTsDaten().lueftungsart == 4) indirectMet = true;
        if (indirectMet && s->getTsDaten().lueftungsart == 3) s->setLueftungsart(indirect);
      }
    }
  }
}

// Walks each path from the outlet, turns certain offsets into collecting pipes, and afterwards
// reconsiders the stacks met before the first such change.
void vxNetContainer::refineStackTypes() {
  const auto isType = [](const vxNetTeilstrecke* s, int type) { return s && s->getTsDaten().leitungstyp == type; };
  for (INT_PTR p = 0; p < m_paths.GetSize(); ++p) {
    const vxNetFliessweg* path = m_paths[p];
    if (!path) continue;
    bool stackChild = false, offsetChild = false, changed = false;
    int previous = 0;
    // The last offset converted because of its branches; it lets one single-child section directly
    // upstream of it follow.
    const vxNetTeilstrecke* anchor = nullptr;
    std::vector<vxNetTeilstrecke*> stacks;
    for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i) {
      vxNetTeilstrecke* s = path->getTeilstrecken()[i];
      const int type = s->getTsDaten().leitungstyp;
      if (type == kFallleitung) {
        // Stacks above the first converted offset are not collected, so the second pass leaves
        // them as they are.
        if (!changed) stacks.push_back(s);
        if (s->getUpstream().GetSize() > 1)
          for (INT_PTR c = 0; c < 2; ++c) {
            if (isType(s->getUpstreamAt(c), kFallleitung)) stackChild = true;
            if (isType(s->getUpstreamAt(c), kVerziehung)) offsetChild = true;
          }
      }
      if (type != kVerziehung) {
        previous = type;
        continue;
      }
      const INT_PTR children = s->getUpstream().GetSize();
      bool collecting = false;
      // Needs a stack child and an offset child, seen at stacks earlier on the path. Both flags
      // are used up, so one such pair converts one offset.
      if (stackChild && offsetChild) {
        stackChild = offsetChild = false;
        collecting = true;
        anchor = s;
      } else if (HoldsBranch(s) &&
                 (isType(s->getUpstreamAt(0), kFallleitung) || isType(s->getUpstreamAt(1), kFallleitung) ||
                  isType(s->getUpstreamAt(2), kFallleitung))) {
        collecting = true;
        anchor = s;
      } else if (children == 1 && anchor && IsChildOf(s, anchor)) {
        collecting = true;
        anchor = nullptr;
      } else if (children == 1 && !anchor && previous == kSammelleitung) {
        collecting = true;
      }
      // A converted offset leaves `previous` unchanged, so single-child types 4, 7, 7 without an
      // anchor become 4, 4, 4. An offset that stays sets it to 7, which blocks this rule for the
      // next one.
      if (collecting) {
        s->setLeitungstyp(kSammelleitung);
        changed = true;
      } else {
        previous = kVerziehung;
      }
    }
    if (!changed) continue;
    for (vxNetTeilstrecke* s : stacks) {
      const int medium = s->getMedium();
      // Stacks carrying rainwater without waste water keep their type.
      if ((medium & AW_MED_REGEN) && !(medium & AW_MED_SCHMUTZ)) continue;
      const INT_PTR children = s->getUpstream().GetSize();
      // An unvented stack becomes a collecting pipe at once. A vented one does so if it has
      // children and the first two, or the single one, are collecting pipes.
      bool collecting = !s->getLueftungsLink();
      if (!collecting && children > 0) {
        collecting = true;
        for (INT_PTR c = 0; c < std::min<INT_PTR>(2, children); ++c)
          collecting = collecting && isType(s->getUpstreamAt(c), kSammelleitung);
      }
      if (collecting) s->setLeitungstyp(kSammelleitung);
    }
  }
}
