// The shared steps of the capture's connection stage over the component pool:
// links by position, tapping fittings, closed groups and the drop of what is
// not connected. Each module's connectBauteile puts them together with its own
// checks.
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetApplication.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "netframework/model/ConnectionSearch.h"
#include "netframework/model/vxNetBauteilPool.h"

namespace {

CString T(const wchar_t* text) { return TranslateModuleText(text); }

}  // namespace

// Without a current report list the call does nothing. The title is translated here, the text is
// expected ready for display.
void AddPoolReport(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text,
                   vxNetBauteil* component, const vxBasePoint3d& point, bool merge) {
  if (vxReportUtil* reports = GetCurrentNetReports())
    ReportTo(reports, kind, level, T(title), text, {.component = component, .point = point}, merge);
}

// Points that practically coincide are linked first. Otherwise a neighbour merely within the
// radius could take a connection whose exact partner comes later in the list.
void vxNetBauteilPool::connectOpenEnds(double radius) {
  connectOpenEndsWithin(1e-10);
  connectOpenEndsWithin(radius);
}

// Links each free connection to the first free one found within the radius, not to the nearest.
// The visited flag means that all connections of a component are linked; such components are
// passed over. The passes repeat as long as one of them marks a component, and since marks are not
// taken back here, the loop ends.
void vxNetBauteilPool::connectOpenEndsWithin(double radius) {
  const INT_PTR count = m_components.GetSize();
  for (bool marked = true; marked;) {
    marked = false;
    for (INT_PTR a = 0; a < count; ++a) {
      vxNetBauteil* first = m_components[a];
      if (!first || first->isVisited()) continue;
      for (INT_PTR b = 0; b < count; ++b) {
        vxNetBauteil* second = m_components[b];
        if (!second || second == first || second->isVisited() || first->isVisited()) continue;
        // Two components of the same type for which IsUnlinkedPair holds are not linked with each
        // other, however close their points are.
        const bool apart =
            first->getTypeCode() == second->getTypeCode() && IsUnlinkedPair(first) && IsUnlinkedPair(second);
        for (int j = 0; j < first->getAnschlussCount() && !apart; ++j) {
          const vxNetAnschluss* p = first->getAnschlussAt(j);
          if (!p || p->connected) continue;
          for (int k = 0; k < second->getAnschlussCount(); ++k) {
            const vxNetAnschluss* q = second->getAnschlussAt(k);
            if (!q || q->connected) continue;
            const double dx = p->position.x - q->position.x, dy = p->position.y - q->position.y,
                         dz = p->position.z - q->position.z;
            // The comparison is strict: points 3 and 4 apart in x and y have distance 5 and are
            // not linked at radius 5. The negated form also rejects a distance that is not a
            // number.
            if (!(std::sqrt(dx * dx + dy * dy + dz * dz) < radius)) continue;
            // The link is entered on both sides, as the later steps follow it from either end. The
            // break then leaves connection j with this one partner.
            first->setConnectedBauteil(j, second);
            second->setConnectedBauteil(k, first);
            break;
          }
        }
        // Tested after each candidate, so that a component that is full takes part in no further
        // comparison.
        if (first->getConnectedCount() == first->getAnschlussCount()) {
          first->setVisited(true);
          marked = true;
        }
      }
    }
  }
}

// Without a CAD wrapper the drawing unit counts as 1.0. Each call replaces m_extents with the
// extents of the search grid.
bool vxNetBauteilPool::searchConnections() {
  CADWrapper* cad = CadInterface::Get();
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  return FindBauteilConnections(m_components, unit, GetConnectionSearchRadius(), m_extents);
}

// Takes out fittings that sit between a pipe and another component and joins the two directly:
// pipe P, fitting F, part D become P linked to D. Deletion waits until all fittings are handled.
// In a chain P, F1, F2, D the first step links P with F2 and the second P with D.
void vxNetBauteilPool::removeTappingFittings() {
  std::unordered_set<const vxNetBauteil*> removed;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* fitting = m_components[i];
    if (!IsTappingFitting(fitting)) continue;
    vxNetBauteil* first = nullptr;
    vxNetBauteil* second = nullptr;
    // A fitting with one of its first two connections free has nothing to bridge and stays.
    if (!fitting->getConnectedBauteil(0, first) || !fitting->getConnectedBauteil(1, second)) continue;
    vxNetBauteil* pipe = nullptr;
    vxNetBauteil* other = nullptr;
    if (first->getTypeCode() == kNetPipeTypeCode) {
      pipe = first;
      other = second;
    } else if (second->getTypeCode() == kNetPipeTypeCode) {
      pipe = second;
      other = first;
    } else {
      // With no pipe on either side the fitting stays as a component of its own.
      continue;
    }
    // Each side finds the slot that still points to the fitting and overwrites it, so this has to
    // come before the loop that clears leftover links.
    pipe->setConnectedBauteil(pipe->findAnschlussIndex(fitting), other);
    other->setConnectedBauteil(other->findAnschlussIndex(fitting), pipe);
    // No link may outlive the fitting.
    for (int j = 0; j < fitting->getAnschlussCount(); ++j) {
      // The two joined neighbours no longer point to the fitting; what is cleared here are links
      // from further neighbours.
      vxNetBauteil* neighbour = fitting->getAnschlussAt(j)->connected;
      if (!neighbour) continue;
      for (int k = 0; k < neighbour->getAnschlussCount(); ++k)
        if (neighbour->getAnschlussAt(k)->connected == fitting) neighbour->getAnschlussAt(k)->connected = nullptr;
    }
    removed.insert(fitting);
  }
  if (removed.empty()) return;
  INT_PTR kept = 0;
  // Survivors move forward in place and keep their order; kept never overtakes i.
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* component = m_components[i];
    if (!removed.count(component)) {
      m_components[kept++] = component;
      continue;
    }
    // The index entry is found through the component's identifier, so it must go before the
    // component is deleted.
    indexRemove(component);
    delete component;
  }
  m_components.SetSize(kept);
}

// Adds the members of all closed groups to keep and returns how many such groups were found.
// Components already in keep on entry are skipped and not counted.
int vxNetBauteilPool::collectClosedGroups(smallbuffer& keep) {
  // Members of the groups found so far: the closed ones in `keep`, the open ones in `open`.
  smallbuffer open;
  int closed = 0;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* component = m_components[i];
    if (keep.contains(component) || open.contains(component)) continue;
    smallbuffer group;
    const bool isClosed = component->collectConnectedGroup(group);
    if (!isClosed) {
      // Remembering the open members spares walking the same group again from each of them.
      for (vxNetBauteil* member : group) open.insert(member);
      continue;
    }
    ++closed;
    // Groups are disjoint: the first closed group is taken as it is.
    if (keep.empty()) {
      keep = std::move(group);
    } else {
      for (vxNetBauteil* member : group) keep.insert(member);
    }
  }
  return closed;
}

// Deletes every component not in keep. All pointers to the dropped ones are cleared first, in
// neighbours, subnet lists, parents and reports, and only then are the objects deleted.
void vxNetBauteilPool::dropUnconnectedBauteile(const smallbuffer& keep) {
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) m_components[i]->unhighlight();
  std::unordered_set<const vxNetBauteil*> dropped;
  std::vector<vxNetBauteil*> order;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* component = m_components[i];
    // The insert fails for a component listed twice, so it is reported and deleted once.
    if (keep.contains(component) || !dropped.insert(component).second) continue;
    // The report gets the axis midpoint instead of the component, which is about to be deleted.
    AddPoolReport(kReportWarning, kLevelUnconnectedPart, L"Nicht verbundenes Bauteil gefunden",
                  T(L"Das Bauteil wird nicht erfasst"), nullptr, component->getAxisMidPoint());
    order.push_back(component);
  }
  // Links from what stays to what goes are cleared before anything goes.
  for (vxNetBauteil* component : order) {
    for (int j = 0; j < component->getAnschlussCount(); ++j) {
      vxNetBauteil* neighbour = component->getAnschlussAt(j)->connected;
      // A neighbour that is dropped as well needs no clearing, since it goes too.
      if (!neighbour || dropped.count(neighbour)) continue;
      for (int k = 0; k < neighbour->getAnschlussCount(); ++k)
        if (neighbour->getAnschlussAt(k)->connected == component) neighbour->getAnschlussAt(k)->connected = nullptr;
    }
  }
  const auto withoutDropped = [&dropped](vxNetBauteilArray& list) {
    INT_PTR kept = 0;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
      if (!dropped.count(list[i])) list[kept++] = list[i];
    list.SetSize(kept);
  };
  withoutDropped(m_subnetStarts);
  withoutDropped(m_subnetEnds);
  for (INT_PTR i = 0; i < m_parents.GetSize(); ++i)
    if (m_parents[i]) m_parents[i]->dropVirtuals(dropped);
  // Reports keep their text, elements and point, not the component.
  if (vxReportUtil* reports = GetCurrentNetReports())
    for (INT_PTR i = 0; i < reports->GetSize(); ++i)
      if (reports->GetAt(i) && dropped.count(reports->GetAt(i)->component)) reports->GetAt(i)->component = nullptr;
  for (vxNetBauteil* component : order) {
    indexRemove(component);
    delete component;
  }
  m_components.RemoveAll();
  // The pool takes the order in which keep is iterated. The identifier index is not touched here,
  // so the members of keep must already be in the pool.
  for (vxNetBauteil* component : keep) m_components.Add(component);
}

// Takes components out of the list and the index without deleting them; from then on the pool no
// longer frees them. The subnet lists and parents are left as they are.
void vxNetBauteilPool::releaseBauteile(const std::unordered_set<const vxNetBauteil*>& released) {
  INT_PTR kept = 0;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* component = m_components[i];
    if (released.count(component)) {
      indexRemove(component);
    } else {
      m_components[kept++] = component;
    }
  }
  m_components.SetSize(kept);
}
