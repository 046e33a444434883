// The connection stage of the capture over the component pool: links by
// position, tapping fittings, per-component checks, sub-network links,
// closed groups and pipe types.
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <corebase/WaitMessage.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "netframework/model/ConnectionSearch.h"
#include "netframework/model/vxNetBauteilPool.h"

// The module's wait message (every module provides it).
CWaitMessage* GetWaitMessage(vxNetObject* root);

namespace {

constexpr int32_t kFittingTap = 50406;  // fitting subtype "TAP"

CADWrapper* Cad() { return CadInterface::Get(); }
CString T(const wchar_t* text) { return TranslateModuleText(text); }

void Report(int kind, int level, const wchar_t* title, const CString& text, vxNetBauteil* component,
            const vxBasePoint3d& point, bool merge = false) {
  if (vxReportUtil* reports = GetCurrentNetReports())
    reports->addReport(kind, level, T(title), text, nullptr, nullptr, nullptr, component, point, merge);
}

void Marker(const vxBasePoint3d& point) {
  if (CADWrapper* cad = Cad()) cad->insertReportSymbol(point, L"error");
}

void WaitText(const wchar_t* text, int percent) {
  CWaitMessage* wait = GetWaitMessage(nullptr);
  if (!wait) return;
  wait->SetText(T(text));
  if (percent >= 0) wait->SetProzent(percent);
}

// TW_SUCHRADIUS, 1 when missing.
double SearchRadius() {
  double radius = 1.0;
  if (CADWrapper* cad = Cad())
    cad->getDoubleVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), L"TW_SUCHRADIUS", radius, 0);
  return radius;
}

// The first neighbour of that type; null when none.
vxNetBauteil* FirstNeighbourOfType(const vxNetBauteil* component, int32_t type) {
  for (int i = 0; i < component->getAnschlussCount(); ++i) {
    vxNetBauteil* neighbour = component->getAnschlussAt(i)->connected;
    if (neighbour && neighbour->getTypeCode() == type) return neighbour;
  }
  return nullptr;
}

const CString& OpenEndCauses() {
  static const CString text = L"Mögliche Ursachen:\n- Doppelte Bauteile";
  return text;
}

// The open-end check of one component: a marker and a report per open
// connection, or one report when none is open although the count says so.
void CheckOpenEnds(vxNetBauteil* component) {
  const bool hostKind1 = Cad() && Cad()->getHostType() == 1;
  const bool anyConnected = component->getConnectedCount() > 0;
  const CString schemaText =
      T(L"Das Rodevuze hat nicht verbundene Anschlüsse! Hinweis: In der Schema-Vorschau befinden sich "
        L"Fehlermarkierungen.");
  bool openFound = false;
  for (int i = 0; i < component->getAnschlussCount(); ++i) {
    const vxNetAnschluss* connection = component->getAnschlussAt(i);
    if (connection->connected) continue;
    openFound = true;
    Marker(connection->position);
    if (hostKind1) {
      Report(0, 3, L"Offenes Ende", schemaText + L"\n" + T(OpenEndCauses()), nullptr, connection->position);
    } else if (!anyConnected) {
      Report(1, 11, L"Nicht verbundenes Bauteil gefunden",
             T(L"Das Bauteil wird nicht erfasst") + L"\n" + T(OpenEndCauses()), nullptr, component->getAxisMidPoint(),
             true);
    } else {
      Report(0, 3, L"Offenes Ende", T(L"Das Bauteil ist nicht korrekt angeschlossen."), nullptr, connection->position);
    }
  }
  if (openFound) return;
  const vxBasePoint3d mid = component->getMidPoint();
  Marker(mid);
  CString text;
  if (hostKind1) {
    text = schemaText;
  } else if (!anyConnected) {
    text.Format(T(L"Offenes Ende in %.f,%.f,%.f gefunden !"), mid.x, mid.y, mid.z);
  } else {
    text = T(L"Das Bauteil ist nicht korrekt angeschlossen.");
  }
  Report(0, 3, L"Fehlerhafte Konstruktion", text, component, mid);
}

// The checks of one component; the errors it counts.
int CheckComponent(vxNetBauteil* component) {
  int errors = 0;
  const int32_t type = component->getTypeCode();
  if ((type == BT_STRANGAUSGANG || component->isNetStart()) && component->getConnectedCount() > 1) {
    Report(0, 1, L"Anschlussfehler Start-/Endbauteil",
           T(L"Das Bauteil darf nicht als Endbauteil verwendet werden. Es darf nur ein Anschluss angebunden sein."),
           component, component->getMidPoint());
    ++errors;
  }
  if (type == BT_DOSE && !FirstNeighbourOfType(component, BT_VERBRAUCHER) &&
      !FirstNeighbourOfType(component, BT_WASSERERWAERMER)) {
    Report(0, 1, L"Wandscheibe ohne Entnahmestelle",
           T(L"Eine Wandscheibe ohne Anschluss an eine Entnahmestelle gefunden.") + L"\n" +
               T(L"Abhilfe 1: Bitte prüfen, ob eine Entnahmestelle vorhanden bzw. korrekt angeschlossen ist.") + L"\n" +
               T(L"Abhilfe 2: Bitte prüfen, ob die vorhandene Entnahmestelle ein erfassbares Bauteil ist (Bauteil "
                 L"editierbar?)"),
           nullptr, component->getMidPoint());
  }
  const int32_t open = component->getOpenConnectionCount();
  if (open == 0) return errors;
  errors += std::abs(open);
  if (type == BT_DOSE && open == 1) {
    if (vxNetBauteil* consumer = FirstNeighbourOfType(component, BT_VERBRAUCHER)) {
      CString text;
      text.Format(T(L"Wandscheibe an %s wird nicht benötigt - Dose ohne Anschluss sollte gelöscht werden."),
                  static_cast<const wchar_t*>(consumer->getDisplayName()));
      Report(0, 1, L"Überflüssige Wandscheibe", text, nullptr, consumer->getMidPoint());
    }
  } else if (type == BT_VERTEILER && open == 1) {
    if (vxNetBauteil* part = FirstNeighbourOfType(component, BT_VERTEILER))
      Report(0, 1, L"Offene Enden an Verteiler",
             T(L"Zusammengesetzter Verteiler wird nur teilweise benötigt - die nicht besetzten Anschlüsse sollten "
               L"gelöscht werden."),
             nullptr, part->getMidPoint());
  } else if (open < 0) {
    Marker(component->getMidPoint());
    Report(0, 10, L"Überzählig angeschlossenes Bauteil.", T(L"Das Bauteil ist mehr als zulässig angeschlossen"),
           nullptr, component->getMidPoint());
    return errors;
  }
  if (open < component->getAnschlussCount()) CheckOpenEnds(component);
  return errors;
}

// A second connection record of the component at its first connection's
// position, leading to `other` (made when the component has only one).
void LinkThroughSecondConnection(vxNetBauteil* component, vxNetBauteil* other) {
  while (component->getAnschlussCount() < 2) {
    auto* connection = new vxNetAnschluss;
    connection->position = component->getFirstConnectionPoint();
    component->addAnschluss(connection);
  }
  component->getAnschlussAt(1)->connected = other;
}

}  // namespace

int vxNetBauteilPool::connectBauteile() {
  m_subnetStarts.RemoveAll();
  m_subnetEnds.RemoveAll();
  WaitText(L"Suche Verbindungen der Bauteile...", 0);

  const double unit = Cad() ? Cad()->getDrawingUnit(false) : 1.0;
  if (!FindBauteilConnections(m_components, unit, SearchRadius(), m_extents)) return 0;

  removeTappingFittings();

  int errors = 0;
  {
    CProjectTransaction transaction(1, true);
    for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
      vxNetBauteil* component = m_components[i];
      if (component->getTypeCode() == BT_STRANGAUSGANG) m_subnetEnds.Add(component);
      if (component->getTypeCode() == BT_STRANGEINGANG) m_subnetStarts.Add(component);
      errors += CheckComponent(component);
    }
    transaction.end(0, 1);
  }

  if (!linkSubnets()) return 0;

  WaitText(L"Netze prüfen...", -1);
  smallbuffer keep;
  if (collectClosedGroups(keep) > 0) {
    dropUnconnectedBauteile(keep);
    for (INT_PTR i = 0; i < m_components.GetSize(); ++i) m_components[i]->dropUnlinkedConnections();
    return checkLeitungstypen() ? 1 : 0;
  }
  if (errors == 0)
    Report(0, 1, L"Berechnung wurde abgebrochen",
           T(L"Der Vorgang \"Bauteile Verbinden\" wurde wegen Fehlern abgebrochen."), nullptr, kUnsetReportPoint);
  return 0;
}

void vxNetBauteilPool::removeTappingFittings() {
  std::unordered_set<const vxNetBauteil*> removed;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* fitting = m_components[i];
    if (fitting->getTypeCode() != BT_FORMSTUECK || fitting->getSubType() != kFittingTap) continue;
    vxNetBauteil* first = nullptr;
    vxNetBauteil* second = nullptr;
    if (!fitting->getConnectedBauteil(0, first) || !fitting->getConnectedBauteil(1, second)) continue;
    vxNetBauteil* pipe = nullptr;
    vxNetBauteil* other = nullptr;
    if (first->getTypeCode() == BT_ROHR) {
      pipe = first;
      other = second;
    } else if (second->getTypeCode() == BT_ROHR) {
      pipe = second;
      other = first;
    } else {
      continue;
    }
    pipe->setConnectedBauteil(pipe->findAnschlussIndex(fitting), other);
    other->setConnectedBauteil(other->findAnschlussIndex(fitting), pipe);
    // No link may outlive the fitting.
    for (int j = 0; j < fitting->getAnschlussCount(); ++j) {
      vxNetBauteil* neighbour = fitting->getAnschlussAt(j)->connected;
      if (!neighbour) continue;
      for (int k = 0; k < neighbour->getAnschlussCount(); ++k)
        if (neighbour->getAnschlussAt(k)->connected == fitting) neighbour->getAnschlussAt(k)->connected = nullptr;
    }
    removed.insert(fitting);
  }
  if (removed.empty()) return;
  INT_PTR kept = 0;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* component = m_components[i];
    if (!removed.count(component)) {
      m_components[kept++] = component;
      continue;
    }
    indexRemove(component);
    delete component;
  }
  m_components.SetSize(kept);
}

bool vxNetBauteilPool::linkSubnets() {
  // The ends by the start they name, each list from the last end to the first.
  std::unordered_map<std::wstring, std::vector<vxNetBauteil*>> endsByStart;
  for (INT_PTR i = m_subnetEnds.GetSize() - 1; i >= 0; --i) {
    const CString id = GetLinkedSubnetStartId(m_subnetEnds[i]);
    if (!id.IsEmpty()) endsByStart[id.GetString()].push_back(m_subnetEnds[i]);
  }
  bool ok = true;
  for (INT_PTR s = m_subnetStarts.GetSize() - 1; s >= 0; --s) {
    vxNetBauteil* start = m_subnetStarts[s];
    auto it = endsByStart.find(start->getId().GetString());
    if (it == endsByStart.end()) continue;
    const std::vector<vxNetBauteil*>& ends = it->second;
    for (auto e = ends.rbegin(); e != ends.rend(); ++e) {
      vxNetBauteil* end = *e;
      if (HaveSameMedium(start, end)) continue;
      Marker(start->getMidPoint());
      Marker(end->getMidPoint());
      Report(0, 1, L"Teilnetzverknüpfung ungültig (Medien ungleich)",
             T(L"Es dürfen nur gleiche Medien miteinander verbunden werden."), nullptr, end->getMidPoint());
      ok = false;
    }
    if (ends.size() != 1) continue;
    vxNetBauteil* end = ends.front();
    LinkThroughSecondConnection(end, start);
    LinkThroughSecondConnection(start, end);
    vxNetAnschluss* own = start->getAnschlussAt(0);
    start->setAnschluss(0, start->getAnschlussAt(1));
    start->setAnschluss(1, own);
  }
  return ok;
}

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

void vxNetBauteilPool::dropUnconnectedBauteile(const smallbuffer& keep) {
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) m_components[i]->unhighlight();
  std::unordered_set<const vxNetBauteil*> dropped;
  std::vector<vxNetBauteil*> order;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* component = m_components[i];
    if (keep.contains(component) || !dropped.insert(component).second) continue;
    Report(1, 11, L"Nicht verbundenes Bauteil gefunden", T(L"Das Bauteil wird nicht erfasst"), nullptr,
           component->getAxisMidPoint());
    order.push_back(component);
  }
  // Links from what stays to what goes are cleared before anything goes.
  for (vxNetBauteil* component : order) {
    for (int j = 0; j < component->getAnschlussCount(); ++j) {
      vxNetBauteil* neighbour = component->getAnschlussAt(j)->connected;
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
  for (vxNetBauteil* component : keep) m_components.Add(component);
}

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

bool vxNetBauteilPool::checkLeitungstypen() {
  bool ok = true;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* component = m_components[i];
    const int32_t type = component->getTypeCode();
    if (type == BT_VERBRAUCHER || type == BT_WASSERERWAERMER || type == BT_MISCHER) continue;
    if (!component->checkConnectionMedia()) ok = false;
  }
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* component = m_components[i];
    const uint16_t medium = component->getMedium();
    if ((medium == MEDIUM_NONE || medium == MEDIUM_UNBEKANNT) && !component->checkConnectionMedia()) ok = false;
  }
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* pipe = m_components[i];
    if (pipe->getTypeCode() != BT_ROHR) continue;
    for (int j = 0; j < pipe->getAnschlussCount(); ++j) {
      const vxNetAnschluss* connection = pipe->getAnschlussAt(j);
      const vxNetBauteil* neighbour = connection->connected;
      if (!neighbour) continue;
      const uint16_t medium = neighbour->getMedium();
      const int32_t type = neighbour->getTypeCode();
      if (medium == MEDIUM_NONE || medium == MEDIUM_UNBEKANNT || type == BT_WASSERERWAERMER || type == BT_MISCHER ||
          neighbour->getAnschlussCount() != 2 || (medium & pipe->getMedium()) != 0)
        continue;
      Report(0, 1, L"Ungleiche Leitungstypen in einer Leitungsstrecke",
             T(L"Im Verlauf einer Leitungsstrecke darf sich der Leitungstyp nicht ändern.\n Bitte Layer prüfen!"),
             nullptr, connection->position);
      Marker(connection->position);
      ok = false;
    }
  }
  return ok;
}
