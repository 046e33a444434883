// The heating connection stage of the capture over the component pool: the framework's search
// and tapping fittings, the checks of every component, the sub-network links across their
// outlets and inlets, and only the closed parts of the network kept.
#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <vector>

#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetApplication.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/smallbuffer.h>
#include <netframework/vxReportUtil.h>
#include <netframework/DrawingMarks.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/vxNetBauteil.h"
#include "heatnet/HzReportLevels.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
CString T(const wchar_t* text) { return TranslateModuleText(text); }
HostKind CurrentHostKind() { return Cad() ? Cad()->getHostKind() : HostKind::None; }

void WaitText(const wchar_t* text, int percent) {
  CWaitMessage* wait = GetWaitMessage(nullptr);
  if (!wait) return;
  wait->SetText(T(text));
  if (percent >= 0) wait->SetProzent(percent);
}

void Add(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text, vxNetBauteil* component,
         const vxBasePoint3d& point) {
  ReportTo(kind, level, T(title), text, {.component = component, .point = point});
}

bool IsLinkedSubnetEnd(const vxNetBauteil* c) {
  const int32_t type = c->getTypeCode();
  return (type == HZ_STRANGEINGANG || type == HZ_STRANGAUSGANG) && !c->getLinkedHandle().IsEmpty();
}

// The checks of one component; the errors it counts.
int CheckComponent(vxNetBauteil* c) {
  const int32_t y = c->getOpenConnectionCount();
  if (y == 0 || y == c->getAnschlussCount()) return 0;
  const int32_t type = c->getTypeCode();
  if ((type == HZ_ANBINDEVERTEILER || c->getSubType() == 30308) && y == 1) {
    for (int i = 0; i < c->getAnschlussCount(); ++i) {
      const vxNetAnschluss* joined = c->getAnschlussAt(i);
      if (!joined->connected) continue;
      if (joined->connected->getTypeCode() == HZ_ANBINDEVERTEILER || c->getSubType() == 30308)
        Add(kReportWarning, kLevelFirst, L"Überzählige Anschlüsse am Verteiler",
            T(L"Zusammengesetzter Verteiler wird nur teilweise benötigt.") + L"\n" +
                T(L"- Bitte den unbenutzten Teil löschen."),
            nullptr, joined->position);
      break;
    }
  } else if (type == HZ_STRANGAUSGANG && c->getSubType() == 30302 && y < 0 && CurrentHostKind() == HostKind::Families) {
    CString text;
    text.Format(T(L"Es wurden %ld offene Enden an der Wohnungsstation %s gefunden.\nGrund dafür kann eine abweichende "
                  L"Klassifizierung oder Definition des Bauteils sein.\nAbhilfe 1: Prüfen Sie die Klassifikation des "
                  L"Bauteils."),
                static_cast<long>(std::abs(y)), c->getDisplayName().GetString());
    Add(kReportNote, kHzLevelOpenEnds, L"Offene Enden", text, c, c->getMidPoint());
  } else if (type == HZ_FLATSTATION && y > 0) {
    const int32_t sub = c->getSubType();
    CString text;
    text.Format(T(L"Die Wohnungsstation ist an keinem Heizungsnetz angeschlossen!%s"),
                sub >= 30800 && sub <= 30803
                    ? T(L"\nBauteile in oder hinter der Wohnungsstation werden nicht berücksichtigt.").GetString()
                    : L"");
    Add(kReportError, kLevelThird, L"Fehlender Anschluss", text, c, c->getMidPoint());
    for (int i = 0; i < c->getAnschlussCount(); ++i)
      if (!c->getAnschlussAt(i)->connected) MarkErrorAt(c->getAnschlussAt(i)->position);
    return std::abs(y);
  }
  const CString openText =
      CurrentHostKind() == HostKind::Editorless
          ? T(L"Das Rodevuze hat nicht verbundene Anschlüsse! Hinweis: In der Schema-Vorschau befinden "
              L"sich Fehlermarkierungen.")
          : T(L"Offenes Ende") + L"\n" + T(L"Mögliche Ursachen:\n- Doppelte Bauteile");
  bool anyOpen = false;
  for (int i = 0; i < c->getAnschlussCount(); ++i) {
    const vxNetAnschluss* connection = c->getAnschlussAt(i);
    if (connection->connected) continue;
    anyOpen = true;
    MarkErrorAt(connection->position);
    Add(kReportError, kLevelThird, L"Offenes Ende", openText, c, connection->position);
  }
  if (!anyOpen) {
    MarkErrorAt(c->getMidPoint());
    Add(kReportError, kLevelThird, L"Offenes Ende", openText, c, c->getMidPoint());
  }
  if (y < 0) {
    MarkErrorAt(c->getMidPoint());
    Add(kReportError, kHzLevelRegulation, L"Überzählig angeschlossen",
        T(L"Bauteil ist mehr als zulässig angeschlossen."), c, c->getMidPoint());
  }
  return std::abs(y);
}

// The neighbour at connection 0, and the one at connection 1 (2 when 1 is open).
void Neighbours(const vxNetBauteil* c, vxNetBauteil*& first, vxNetBauteil*& second) {
  first = c->getAnschlussCount() > 0 ? c->getAnschlussAt(0)->connected : nullptr;
  second = c->getAnschlussCount() > 1 ? c->getAnschlussAt(1)->connected : nullptr;
  if (!second && c->getAnschlussCount() > 2) second = c->getAnschlussAt(2)->connected;
}

// Which connection of the neighbour leads to the component: the one joined to it (a tee may
// meet it with its branch), else 1.
int Toward(const vxNetBauteil* neighbour, const vxNetBauteil* c) {
  const int joined = neighbour->findAnschlussIndex(c);
  return joined >= 0 ? joined : 1;
}

void Join(vxNetBauteil* a, int at, vxNetBauteil* b, int bt) {
  a->setConnectedBauteil(at, b);
  b->setConnectedBauteil(bt, a);
}

}  // namespace

bool CollectConnectedBauteile(vxNetBauteil* start, smallbuffer& result) {
  if (!start) return false;
  return start->collectConnectedGroup(result);
}

bool InOwnSubnet(vxNetBauteil* outlet, const vxNetBauteil* inlet) {
  smallbuffer group;
  if (!outlet || !inlet) return false;
  outlet->collectConnectedGroup(group);
  return group.contains(inlet);
}

vxNetBauteil* GetLinkedInlet(const vxNetBauteil* outlet) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool || !outlet || outlet->getTypeCode() != HZ_STRANGAUSGANG || outlet->getLinkedHandle().IsEmpty())
    return nullptr;
  for (vxNetBauteil* inlet : pool->getStrangEingaenge())
    if (inlet->getId() == outlet->getLinkedHandle()) return inlet;
  return nullptr;
}

int vxNetBauteilPool::connectBauteile() {
  m_subnetStarts.RemoveAll();
  m_subnetEnds.RemoveAll();
  WaitText(L"Suche Verbindungen der Bauteile...", 10);
  if (!searchConnections()) return 0;
  removeTappingFittings();

  int errors = 0;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* c = m_components[i];
    if (c->getTypeCode() == HZ_STRANGAUSGANG && !c->getLinkedHandle().IsEmpty()) m_subnetEnds.Add(c);
    if (c->getTypeCode() == HZ_STRANGEINGANG && !c->getLinkedHandle().IsEmpty()) m_subnetStarts.Add(c);
    errors += CheckComponent(c);
  }

  WaitText(L"Netze prüfen...", -1);
  if (!linkSubnets()) return 0;

  // The closed parts, started from every component but the linked inlets and outlets.
  smallbuffer keep;
  smallbuffer seen;
  int closed = 0;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* c = m_components[i];
    if (IsLinkedSubnetEnd(c) || seen.contains(c)) continue;
    smallbuffer part;
    const bool isClosed = CollectConnectedBauteile(c, part);
    for (vxNetBauteil* member : part) seen.add(member);
    if (!isClosed) continue;
    ++closed;
    for (vxNetBauteil* member : part) keep.add(member);
  }
  if (closed == 0) {
    if (errors < 1)
      Add(kReportError, kLevelFirst, L"Berechnung wurde abgebrochen",
          T(L"Der Vorgang \"Bauteile Verbinden\" wurde wegen Fehlern abgebrochen."), nullptr, kUnsetReportPoint);
    return 0;
  }

  // What no closed part holds goes; the linked inlets and outlets stay in their lists, owned by
  // a record of the pool, so that they are deleted with it.
  std::unordered_set<const vxNetBauteil*> dropped;
  std::unordered_set<const vxNetBauteil*> all;
  std::vector<vxNetBauteil*> gone;
  std::vector<vxNetBauteil*> aside;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* c = m_components[i];
    all.insert(c);
    if (keep.contains(c)) continue;
    if (IsLinkedSubnetEnd(c)) {
      aside.push_back(c);
      continue;
    }
    CString text;
    text.Format(T(L"Bauteil \"%s\" wird nicht erfasst"), c->getDisplayName().GetString());
    Add(kReportWarning, kHzLevelExtraConnection, text, text, nullptr, c->getFirstConnectionPoint());
    // The component goes with the network: the report keeps its handle.
    if (vxReportUtil* reports = GetCurrentNetReports(); reports && !reports->IsEmpty())
      if (vxReportUtil::report* last = reports->GetAt(reports->GetUpperBound()); last && last->elementIds.IsEmpty())
        last->elementIds.Add(c->getId());
    dropped.insert(c);
    gone.push_back(c);
  }
  for (vxNetBauteil* c : gone)
    for (int j = 0; j < c->getAnschlussCount(); ++j) {
      vxNetBauteil* n = c->getAnschlussAt(j)->connected;
      if (!n || dropped.count(n)) continue;
      for (int k = 0; k < n->getAnschlussCount(); ++k)
        if (n->getAnschlussAt(k)->connected == c) n->getAnschlussAt(k)->connected = nullptr;
    }
  for (INT_PTR i = 0; i < m_parents.GetSize(); ++i)
    if (m_parents[i]) m_parents[i]->dropVirtuals(dropped);
  if (vxReportUtil* reports = GetCurrentNetReports())
    for (INT_PTR i = 0; i < reports->GetSize(); ++i)
      if (reports->GetAt(i) && dropped.count(reports->GetAt(i)->component)) reports->GetAt(i)->component = nullptr;
  releaseBauteile(all);
  for (vxNetBauteil* c : gone) delete c;
  for (vxNetBauteil* c : aside) {
    auto* holder = new parentAndVirtuals(c);
    m_parents.Add(holder);
  }
  for (vxNetBauteil* c : keep) addBauteil(c);
  for (INT_PTR i = m_components.GetSize() - 1; i >= 0; --i) m_components[i]->dropOpenConnections();
  return 1;
}

bool vxNetBauteilPool::linkSubnets() {
  CADWrapper* cad = Cad();
  for (INT_PTR i = 0; i < m_subnetEnds.GetSize();) {
    vxNetBauteil* x = m_subnetEnds[i];
    const CString n = x->getLinkedHandle();
    vxNetBauteil* y = nullptr;
    if (cad && cad->isValidObject(n))
      for (vxNetBauteil* inlet : m_subnetStarts)
        if (inlet->getId() == n) {
          y = inlet;
          break;
        }
    // An inlet of the outlet's own sub-network is never linked.
    if (!y || y->getLinkedHandle().IsEmpty() || InOwnSubnet(x, y)) {
      x->setLinkedHandle(CString());
      m_subnetEnds.RemoveAt(i);
      continue;
    }
    ++i;
    if (y->getLinkedHandle() != x->getId() || x->getAnschlussCount() == 0 || !x->getAnschlussAt(0)->connected) continue;
    vxNetBauteil *a = nullptr, *b = nullptr, *c = nullptr, *e = nullptr;
    Neighbours(x, a, b);
    Neighbours(y, c, e);
    if (!a || !b || !c || !e) continue;
    const int sa = a->getMediumSide(), sb = b->getMediumSide(), sc = c->getMediumSide(), se = e->getMediumSide();
    const int ta = Toward(a, x), tb = Toward(b, x), tc = Toward(c, y), te = Toward(e, y);
    if (sa == sc && sb == se && sa != sb) {
      Join(a, ta, c, tc);
      Join(b, tb, e, te);
    } else if (sa == se && sc == sb && sa != sb) {
      Join(a, ta, e, te);
      Join(b, tb, c, tc);
    } else {
      vxNetBauteil* at = sc == se ? y : x;
      Add(kReportError, kLevelFirst, L"Teilnetzverknüpfung nicht möglich",
          T(L"Die Teilnetzverknüpfung kann nicht hergestellt werden.\nDie Vor- und Rücklaufleitung ist auf mindestens "
            L"einer Seite der Verknüpfung jeweils nicht eindeutig zuzuordnen.") +
              L"\n" +
              (CurrentHostKind() == HostKind::Families
                   ? T(L"Abhilfe: Der Systemtyp muss an beiden Verknüpfungsbauteilen eindeutig zu einem "
                       L"Vor- und Rücklauf gehören.")
                   : T(L"Abhilfe: Die Layer müssen an beiden Verknüpfungsbauteilen eindeutig zu einem "
                       L"Vor- und Rücklauf gehören.")),
          at, at->getMidPoint());
      return false;
    }
    x->resetCalculation();  // the outlet now knows its inlet: no demand of its own
  }
  return true;
}
