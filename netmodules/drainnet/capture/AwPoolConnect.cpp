// The drainage connection stage over the component pool: the framework's connection search, the
// open and surplus connections reported, only the complete groups kept, and the line kinds.
#include <cstdlib>

#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/smallbuffer.h>
#include <netframework/vxReportUtil.h>
#include <netframework/DrawingMarks.h>

#include "drainnet/AwCapture.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"

namespace {

// Links the components of the pool, keeps the complete groups and gives each remaining component a
// line kind. connectBauteile runs the search, reports open and surplus connections, drops what
// belongs to no closed group and then calls AssignAwLineKinds. That function takes the kinds of
// the pipes from a callback and hands them on through neighbours until a pass changes nothing.
// Reporting has to come before dropping, since dropped components could no longer be named, and
// the kinds come last because they depend on the connections that remain.
CADWrapper* Cad() { return CadInterface::Get(); }
CString T(const wchar_t* text) { return ModuleTranslate(text); }

// Both placeholder kinds count as unknown, so a component holding either one is still open to
// propagation.
bool Determined(int kind) { return kind != AW_LINE_NONE && kind != AW_LINE_UNDETERMINED; }

vxNetBauteil* Neighbour(const vxNetBauteil& c, int index) {
  vxNetBauteil* n = nullptr;
  return c.getConnectedBauteil(index, n) ? n : nullptr;
}

// The open and surplus connections of a component reported; the number they count.
int ReportConnections(vxNetBauteil* c) {
  const int open = c->getOpenConnectionCount();
  const int n = c->getAnschlussCount();
  // A component with all connections open is not reported: with n = 2, open = 2 returns 0 here,
  // while open = 1 goes on.
  if (open == 0 || open == n) return 0;
  // A vent pipe open at one end ends in the open air: a vent outlet, noted with its position.
  if (open == 1 && n == 2 && c->getTypeCode() == AW_ROHR && Cad() &&
      GetLayerMedium(Cad()->getObjectLayer(c->getId()), false) == AW_LINE_VENT) {
    for (int i = 0; i < n; ++i) {
      const vxNetAnschluss* connection = c->getAnschlussAt(i);
      if (!connection || connection->connected) continue;
      CString text;
      text.Format(T(L"Die Lüftungsleitung [%s] endet offen bei (%.0f, %.0f, %.0f); das Ende gilt als "
                    L"Lüftungsaustritt. Ein Lüftungsaustritt wird mit dem Block AW_LUEFTUNG (oder AW_ENTLUEFTER) "
                    L"gezeichnet.")
                      .GetString(),
                  c->getId().GetString(), connection->position.x, connection->position.y, connection->position.z);
      ReportTo(kReportNote, kLevelSecond, T(L"Offenes Lüftungsende"), text,
               {.component = c, .point = connection->position}, true);
    }
    // The end is remembered on the component and 0 is returned, so it does not count as an error
    // in the total.
    c->setOpenVentEnd(true);
    return 0;
  }
  const CString openText = Cad() && Cad()->getHostKind() == HostKind::Editorless
                               ? T(L"Das Rodevuze hat nicht verbundene Anschlüsse! Hinweis: In der Schema-Vorschau "
                                   L"befinden sich Fehlermarkierungen.")
                               : T(L"Das Bauteil hat ein offenes Ende.");
  // Tells whether a single open connection could be marked; if the count says open but none was
  // found, the middle of the component is marked instead.
  bool reported = false;
  for (int i = 0; i < n; ++i) {
    const vxNetAnschluss* connection = c->getAnschlussAt(i);
    if (!connection || connection->connected) continue;
    reported = true;
    MarkErrorAt(connection->position);
    ReportTo(kReportError, kLevelSecond, T(L"Offenes Ende"), openText, {.component = c, .point = connection->position});
  }
  if (open < 0) {
    MarkErrorAt(c->getMidPoint());
    ReportTo(kReportError, kLevelSecond, T(L"Überzählige Anschlüsse an Bauteil"),
             T(L"Bauteil ist mehr als zulässig angeschlossen. Bitte prüfen!"),
             {.component = c, .point = c->getMidPoint()});
  } else if (!reported) {
    MarkErrorAt(c->getMidPoint());
    ReportTo(kReportError, kLevelSecond, T(L"Offenes Ende"), openText, {.component = c, .point = c->getMidPoint()});
  }
  // A surplus is negative; its absolute value is added, so that -1 here cannot cancel an open end
  // elsewhere in the total.
  return std::abs(open);
}

// The kind a component takes from its neighbours in one pass; `met` tells whether a branching
// component met a determined neighbour.
int KindFromNeighbours(const vxNetBauteil& c, bool& met) {
  met = false;
  const int n = c.getAnschlussCount();
  if (n == 1) {
    const vxNetBauteil* a = Neighbour(c, 0);
    if (!a) return c.getMedium();
    // The neighbour's kind may itself still be unknown; the caller decides what happens then.
    if (a->getTypeCode() == AW_ROHR || a->getTypeCode() == AW_BOGEN) return a->getMedium();
    if (a->getTypeCode() == AW_DRUCKABLAUF || a->getTypeCode() == AW_SCHLAUCH) return AW_LINE_RAIN;
    return AW_LINE_VENT;
  }
  if (n == 2) {
    const vxNetBauteil* a = Neighbour(c, 0);
    const vxNetBauteil* b = Neighbour(c, 1);
    const int ka = a ? a->getMedium() : AW_LINE_NONE;
    const int kb = b ? b->getMedium() : AW_LINE_NONE;
    // Agreement of both neighbours comes first, even for a drain or hose: between two vent pipes
    // it becomes vent, between a vent and a rain pipe it becomes rain.
    if (Determined(ka) && ka == kb) return ka;
    if (c.getTypeCode() == AW_DRUCKABLAUF || c.getTypeCode() == AW_SCHLAUCH) return AW_LINE_RAIN;
    // With differing neighbours the one at connection 0 wins over the one at connection 1.
    if (Determined(ka)) return ka;
    if (Determined(kb)) return kb;
    return c.getMedium();
  }
  for (int i = 0; i < n; ++i) {
    const vxNetBauteil* a = Neighbour(c, i);
    if (!a) continue;
    const int k = a->getMedium();
    // An unknown neighbour ends the search, so connections after it are not looked at in this
    // pass.
    if (!Determined(k)) break;
    met = true;
    // Vent only sets met; the first other kind is taken, so the neighbours vent, rain give rain.
    if (k != AW_LINE_VENT) return k;
  }
  return c.getMedium();
}

}  // namespace

int AssignAwLineKinds(const vxNetBauteilArray& components, const std::function<int(const vxNetBauteil&)>& pipeKind) {
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* c = components[i];
    // Kinds from an earlier run are discarded; only pipes start with a kind of their own.
    c->setMedium(c->getTypeCode() == AW_ROHR ? pipeKind(*c) : AW_LINE_UNDETERMINED);
  }
  // A pass ends the propagation when it determines nothing new.
  for (bool changed = true; changed;) {
    // The loop ends because a change turns an unknown kind into a known one and never back. Kinds
    // set early in a pass are already seen by components later in the same pass.
    changed = false;
    for (INT_PTR i = 0; i < components.GetSize(); ++i) {
      vxNetBauteil* c = components[i];
      if (Determined(c->getMedium())) continue;
      if (c->getTypeCode() == AW_ROHR) {
        ReportTo(kReportError, kLevelFirst, T(L"Rohr auf ungültigem Layer"),
                 T(L"Das Rohr liegt auf einem ungültigem Layer!"), {.component = c, .point = c->getMidPoint()}, true);
        // Set at once, so neighbours visited later can take the vent kind from this pipe.
        c->setMedium(AW_LINE_VENT);
        changed = true;
        continue;
      }
      bool met = false;
      int kind = KindFromNeighbours(*c, met);
      // With at most two connections nothing more is waited for. A branching component becomes
      // vent only if it met a known neighbour, which was then vent; otherwise it stays open for a
      // later pass.
      if (!Determined(kind) && (c->getAnschlussCount() <= 2 || met)) kind = AW_LINE_VENT;
      if (Determined(kind)) {
        c->setMedium(kind);
        changed = true;
      }
    }
  }
  // What is left are branching components that met no known neighbour. They are counted, and the
  // fallback does not start another pass.
  int undetermined = 0;
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* c = components[i];
    if (Determined(c->getMedium())) continue;
    ++undetermined;
    CString text;
    text.Format(T(L"Die Leitungsart des Bauteils \"%s\" ist nicht bestimmbar; es wird als Lüftungsleitung erfasst."),
                c->getDisplayName().GetString());
    ReportTo(kReportWarning, kLevelFirst, T(L"Leitungsart nicht bestimmt"), text,
             {.component = c, .point = c->getMidPoint()});
    c->setMedium(AW_LINE_VENT);
  }
  return undetermined;
}

// Returns 1 on success and 0 otherwise; the capture goes on only with 1.
int vxNetBauteilPool::connectBauteile() {
  if (CWaitMessage* wait = GetWaitMessage(nullptr)) {
    wait->SetText(T(L"Suche Verbindungen der Bauteile..."));
    wait->SetProzent(0);
  }
  if (!searchConnections()) return 0;
  int total = 0;
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) total += ReportConnections(m_components[i]);
  smallbuffer keep;
  if (collectClosedGroups(keep) < 1) {
    // The general message is written only when no connection was reported; otherwise those reports
    // already give the cause.
    if (total < 1)
      ReportTo(kReportError, kLevelFirst, T(L"Fehler Konstruktion"), T(L"Verbinden wurde wegen Fehler abgebrochen."),
               {});
    return 0;
  }
  dropUnconnectedBauteile(keep);
  // Done before the line kinds are assigned, because these choose their rule by the number of
  // connections.
  for (INT_PTR i = m_components.GetSize() - 1; i >= 0; --i) m_components[i]->dropUnlinkedConnections();
  AssignAwLineKinds(m_components, [](const vxNetBauteil& pipe) {
    CADWrapper* cad = Cad();
    // Without a CAD host the kind is unknown, and the pipe is then reported and treated as vent.
    return cad ? GetLayerMedium(cad->getObjectLayer(pipe.getId()), false) : AW_LINE_NONE;
  });
  return 1;
}
