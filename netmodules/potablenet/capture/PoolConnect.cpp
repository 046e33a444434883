// The drinking-water connection stage of the capture over the component pool:
// the framework's search, tapping fittings and closed groups with the
// module's component checks, sub-network links and pipe types.
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

#include <corebase/WaitMessage.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>
#include <netframework/DrawingMarks.h>

#include "netframework/model/NetModel.h"
#include "netmodel/vxNetContainer.h"
#include "TwReportLevels.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
CString T(const wchar_t* text) { return TranslateModuleText(text); }

// Does nothing when no wait window exists. A negative `percent` changes the text and leaves the
// progress bar where it stands, as the network check in connectBauteile does with -1.
void WaitText(const wchar_t* text, int percent) {
  CWaitMessage* wait = GetWaitMessage(nullptr);
  if (!wait) return;
  wait->SetText(T(text));
  if (percent >= 0) wait->SetProzent(percent);
}

// The first neighbour of that type; null when none.
vxNetBauteil* FirstNeighbourOfType(const vxNetBauteil* component, int32_t type) {
  // Follows the links stored in the connection records, so it finds something only after the
  // connection search has set `connected`. With several neighbours of the type, the one at the
  // lowest connection index wins.
  for (int i = 0; i < component->getAnschlussCount(); ++i) {
    vxNetBauteil* neighbour = component->getAnschlussAt(i)->connected;
    if (neighbour && neighbour->getTypeCode() == type) return neighbour;
  }
  return nullptr;
}

// Holds the untranslated text; callers pass it through T() at each use, so the static string does
// not fix a language.
const CString& OpenEndCauses() {
  static const CString text = L"Mögliche Ursachen:\n- Doppelte Bauteile";
  return text;
}

// The nearest connection of another component within twice the search distance of an open
// connection: a gap the search did not close. Null when there is none; `distance` in drawing units.
const vxNetBauteil* GapNeighbour(const vxNetBauteil* component, const vxBasePoint3d& at, const vxNetBauteilArray& pool,
                                 double& distance) {
  CADWrapper* cad = Cad();
  // Drawing units per millimetre. Without a CAD wrapper, or with a value that is not positive, 1.0
  // keeps the later products and divisions usable.
  const double unit = cad && cad->getDrawingUnit(false) > 0.0 ? cad->getDrawingUnit(false) : 1.0;
  const double reach = 2.0 * GetConnectionSearchRadius() * unit;
  const vxNetBauteil* nearest = nullptr;
  // `distance` starts at the reach and shrinks with each closer hit, so it serves as both limit
  // and result. With radius 1 and unit 1 the reach is 2.0: a connection 1.5 away is taken and
  // lowers the limit to 1.5, one 2.1 away is ignored. On null it still holds the reach, so callers
  // must look at the returned pointer first.
  distance = reach;
  for (INT_PTR i = 0; i < pool.GetSize(); ++i) {
    const vxNetBauteil* other = pool[i];
    if (!other || other == component) continue;
    for (int k = 0; k < other->getAnschlussCount(); ++k) {
      const vxBasePoint3d& p = other->getAnschlussAt(k)->position;
      const double d =
          std::sqrt((p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y) + (p.z - at.z) * (p.z - at.z));
      // The comparison includes equality, so a connection exactly at the reach counts, and of two
      // equally near ones the later in the pool is named.
      if (d <= distance) {
        distance = d;
        nearest = other;
      }
    }
  }
  return nearest;
}

// "gap of 1.0 mm to Rohr (Handle 5F), beyond the search radius 1 mm"
CString GapText(const vxNetBauteil* neighbour, double distance) {
  CADWrapper* cad = Cad();
  const double unit = cad && cad->getDrawingUnit(false) > 0.0 ? cad->getDrawingUnit(false) : 1.0;
  CString text;
  // Dividing by the unit turns drawing units back into millimetres: 0.0015 at a unit of 0.001 is
  // printed as 1.5 mm. The radius is in millimetres already and is printed as it is.
  text.Format(T(L"gap of %.1f mm to %s (Handle %s), beyond the search radius %g mm"), distance / unit,
              neighbour->getDisplayName().GetString(), neighbour->getId().GetString(), GetConnectionSearchRadius());
  return text;
}

// The open-end check of one component: a marker and a report per open
// connection, or one report when none is open although the count says so. An open connection near
// another component's names the gap.
void CheckOpenEnds(vxNetBauteil* component, const vxNetBauteilArray& pool) {
  const bool hostKind1 = Cad() && Cad()->getHostKind() == HostKind::Editorless;
  const bool anyConnected = component->getConnectedCount() > 0;
  const CString schemaText =
      T(L"Das Rodevuze hat nicht verbundene Anschlüsse! Hinweis: In der Schema-Vorschau befinden sich "
        L"Fehlermarkierungen.");
  bool openFound = false;
  for (int i = 0; i < component->getAnschlussCount(); ++i) {
    const vxNetAnschluss* connection = component->getAnschlussAt(i);
    if (connection->connected) continue;
    openFound = true;
    MarkErrorAt(connection->position);
    double distance = 0.0;
    // The order of the cases decides which report an open connection gets: a gap comes first, as
    // it names the neighbour and the distance, then the schema text of the editorless host, then
    // the warning for a part without any link, then the general error. One report is made per open
    // connection.
    if (const vxNetBauteil* neighbour = GapNeighbour(component, connection->position, pool, distance)) {
      AddPoolReport(kReportError, kLevelThird, L"Offenes Ende", GapText(neighbour, distance), component,
                    connection->position);
    } else if (hostKind1) {
      AddPoolReport(kReportError, kLevelThird, L"Offenes Ende", schemaText + L"\n" + T(OpenEndCauses()), nullptr,
                    connection->position);
    } else if (!anyConnected) {
      AddPoolReport(kReportWarning, kLevelUnconnectedPart, L"Nicht verbundenes Bauteil gefunden",
                    T(L"Das Bauteil wird nicht erfasst") + L"\n" + T(OpenEndCauses()), nullptr,
                    component->getAxisMidPoint(), true);
    } else {
      AddPoolReport(kReportError, kLevelThird, L"Offenes Ende", T(L"Das Bauteil ist nicht korrekt angeschlossen."),
                    nullptr, connection->position);
    }
  }
  // Past this point each connection record has a partner although the caller counted open ends.
  // There is no single position to point at, so the marker and the report go to the component's
  // middle.
  if (openFound) return;
  const vxBasePoint3d mid = component->getMidPoint();
  MarkErrorAt(mid);
  CString text;
  if (hostKind1) {
    text = schemaText;
  } else if (!anyConnected) {
    text.Format(T(L"Offenes Ende in %.f,%.f,%.f gefunden !"), mid.x, mid.y, mid.z);
  } else {
    text = T(L"Das Bauteil ist nicht korrekt angeschlossen.");
  }
  AddPoolReport(kReportError, kLevelThird, L"Fehlerhafte Konstruktion", text, component, mid);
}

// The checks of one component; the errors it counts.
int CheckComponent(vxNetBauteil* component, const vxNetBauteilArray& pool) {
  int errors = 0;
  const int32_t type = component->getTypeCode();
  if ((type == BT_STRANGAUSGANG || component->isNetStart()) && component->getConnectedCount() > 1) {
    AddPoolReport(
        kReportError, kLevelFirst, L"Anschlussfehler Start-/Endbauteil",
        T(L"Das Bauteil darf nicht als Endbauteil verwendet werden. Es darf nur ein Anschluss angebunden sein."),
        component, component->getMidPoint());
    ++errors;
  }
  if (type == BT_DOSE && !FirstNeighbourOfType(component, BT_VERBRAUCHER) &&
      !FirstNeighbourOfType(component, BT_WASSERERWAERMER)) {
    AddPoolReport(
        kReportError, kLevelFirst, L"Wandscheibe ohne Entnahmestelle",
        T(L"Eine Wandscheibe ohne Anschluss an eine Entnahmestelle gefunden.") + L"\n" +
            T(L"Abhilfe 1: Bitte prüfen, ob eine Entnahmestelle vorhanden bzw. korrekt angeschlossen ist.") + L"\n" +
            T(L"Abhilfe 2: Bitte prüfen, ob die vorhandene Entnahmestelle ein erfassbares Bauteil ist (Bauteil "
              L"editierbar?)"),
        nullptr, component->getMidPoint());
  }
  // Positive for connections still open, negative for more links than allowed, zero when all fits.
  const int32_t open = component->getOpenConnectionCount();
  if (open == 0) return errors;
  // Both directions count by their size: two open ends add 2, and so does a value of -2.
  errors += std::abs(open);
  if (type == BT_DOSE && open == 1) {
    if (vxNetBauteil* consumer = FirstNeighbourOfType(component, BT_VERBRAUCHER)) {
      CString text;
      text.Format(T(L"Wandscheibe an %s wird nicht benötigt - Dose ohne Anschluss sollte gelöscht werden."),
                  static_cast<const wchar_t*>(consumer->getDisplayName()));
      AddPoolReport(kReportError, kLevelFirst, L"Überflüssige Wandscheibe", text, nullptr, consumer->getMidPoint());
    }
  } else if (type == BT_VERTEILER && open == 1) {
    if (vxNetBauteil* part = FirstNeighbourOfType(component, BT_VERTEILER))
      AddPoolReport(
          kReportError, kLevelFirst, L"Offene Enden an Verteiler",
          T(L"Zusammengesetzter Verteiler wird nur teilweise benötigt - die nicht besetzten Anschlüsse sollten "
            L"gelöscht werden."),
          nullptr, part->getMidPoint());
  } else if (open < 0) {
    MarkErrorAt(component->getMidPoint());
    AddPoolReport(kReportError, kTwLevelHint, L"Überzählig angeschlossenes Bauteil.",
                  T(L"Das Bauteil ist mehr als zulässig angeschlossen"), nullptr, component->getMidPoint());
    // A surplus has no open end to look for, so the open-end check is left out.
    return errors;
  }
  // A component whose connections are all open is left out here: with 3 connections, 1 or 2 open
  // ones are checked, 3 are not. If no closed group is found, connectBauteile names such loose
  // parts later.
  if (open < component->getAnschlussCount()) CheckOpenEnds(component, pool);
  return errors;
}

// A second connection record of the component at its first connection's
// position, leading to `other` (made when the component has only one).
void LinkThroughSecondConnection(vxNetBauteil* component, vxNetBauteil* other) {
  // A component with one record gets one more, a component with none gets two; existing records
  // stay. The new record takes the first connection's position because the link is logical and has
  // no place of its own in the drawing.
  while (component->getAnschlussCount() < 2) {
    auto* connection = new vxNetAnschluss;
    connection->position = component->getFirstConnectionPoint();
    component->addAnschluss(connection);
  }
  // Sets one direction and replaces any partner the second record had. linkSubnets therefore calls
  // this once for each side.
  component->getAnschlussAt(1)->connected = other;
}

}  // namespace

// Runs the connection stage in a fixed order: search links, remove tapping fittings, check each
// component, link sub-networks, then keep the closed groups and check their pipe types. Returns 1
// when at least one closed group remains and its pipe types agree, otherwise 0. Errors counted by
// the component checks do not prevent a 1.
int vxNetBauteilPool::connectBauteile() {
  // Both lists are refilled by the check loop below; without clearing them a second run would link
  // components of the previous one.
  m_subnetStarts.RemoveAll();
  m_subnetEnds.RemoveAll();
  WaitText(L"Suche Verbindungen der Bauteile...", 0);

  // A failed search ends the stage at once, without a further report from here.
  if (!searchConnections()) return 0;

  removeTappingFittings();

  int errors = 0;
  {
    // Set to roll back by default; the end() after the loop commits, so leaving the block earlier
    // would not keep what the checks drew.
    CProjectTransaction transaction(kTransactionRollBack, true);
    for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
      vxNetBauteil* component = m_components[i];
      if (component->getTypeCode() == BT_STRANGAUSGANG) m_subnetEnds.Add(component);
      if (component->getTypeCode() == BT_STRANGEINGANG) m_subnetStarts.Add(component);
      errors += CheckComponent(component, m_components);
    }
    transaction.end(kTransactionCommit, 1);
  }

  // Needs the start and end lists the loop above has filled, and must precede the group search, so
  // that sub-networks joined only by their identifiers count as connected. Unequal media stop the
  // stage here.
  if (!linkSubnets()) return 0;

  WaitText(L"Netze prüfen...", -1);
  smallbuffer keep;
  // `keep` is filled here and tells dropUnconnectedBauteile which components stay. Dropping parts
  // can leave connections without a partner on the remaining ones, so those are removed next,
  // before the pipe types are checked, which look at the number of connections.
  if (collectClosedGroups(keep) > 0) {
    dropUnconnectedBauteile(keep);
    for (INT_PTR i = 0; i < m_components.GetSize(); ++i) m_components[i]->dropUnlinkedConnections();
    return checkLeitungstypen() ? 1 : 0;
  }
  // No closed group: the components connected to nothing are named (the open-end check names only
  // those with a connected end). Listed after the open ends (level 3), which name the cause.
  for (INT_PTR i = 0; i < m_components.GetSize(); ++i) {
    vxNetBauteil* component = m_components[i];
    if (component->getAnschlussCount() == 0 || component->getConnectedCount() > 0) continue;
    // With the name "Rohr" and the identifier 5F the report begins "Rohr (5F): "; without a name
    // it begins "5F: ".
    const CString name = component->getDisplayName();
    AddPoolReport(kReportError, kLevelFourth, L"Nicht verbundenes Bauteil",
                  (name.IsEmpty() ? component->getId() : name + L" (" + component->getId() + L")") + L": " +
                      T(L"Das Bauteil ist mit keinem anderen Bauteil verbunden; es gibt keine vollständig "
                        L"verbundene Gruppe von Bauteilen."),
                  component, component->getAxisMidPoint());
  }
  // The general abort message appears only when the component checks counted no error, so that a
  // user is not left without an explanation for the 0.
  if (errors == 0)
    AddPoolReport(kReportError, kLevelFirst, L"Berechnung wurde abgebrochen",
                  T(L"Der Vorgang \"Bauteile Verbinden\" wurde wegen Fehlern abgebrochen."), nullptr,
                  kUnsetReportPoint);
  return 0;
}

// Links each sub-network start with the end that names it, and returns false when any named pair
// has unequal media. Ends naming no start and starts named by no end are passed over without a
// report.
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
    // The lists were filled from the last end to the first, so walking them backwards reports the
    // ends in their order in `m_subnetEnds`.
    for (auto e = ends.rbegin(); e != ends.rend(); ++e) {
      vxNetBauteil* end = *e;
      if (HaveSameMedium(start, end)) continue;
      MarkErrorAt(start->getMidPoint());
      MarkErrorAt(end->getMidPoint());
      AddPoolReport(kReportError, kLevelFirst, L"Teilnetzverknüpfung ungültig (Medien ungleich)",
                    T(L"Es dürfen nur gleiche Medien miteinander verbunden werden."), nullptr, end->getMidPoint());
      ok = false;
    }
    // A link is made only for exactly one end; with two or more it would be unclear which one the
    // start's connection should lead to. Unequal media do not skip the linking, but the false
    // result ends the stage afterwards.
    if (ends.size() != 1) continue;
    vxNetBauteil* end = ends.front();
    LinkThroughSecondConnection(end, start);
    LinkThroughSecondConnection(start, end);
    // Swaps the start's first two records, so that the link to the end comes first and its own
    // pipe connection second. `own` must be read before slot 0 is overwritten. The end keeps the
    // link in slot 1.
    vxNetAnschluss* own = start->getAnschlussAt(0);
    start->setAnschluss(0, start->getAnschlussAt(1));
    start->setAnschluss(1, own);
  }
  return ok;
}

// Works in three passes over the pool and goes on after a failure, so that one run reports all
// mismatches it finds.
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
    // The medium is read afresh after the first pass, and this pass has no exception by type:
    // consumers, water heaters and mixers without a medium are checked here too.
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
      // Media are compared by their bits: 33 and 1 share one and pass, 1 and 2 share none and are
      // reported. Only neighbours with exactly two connections belong to a continuous run; at a
      // branch, a heater or a mixer the medium may change.
      if (medium == MEDIUM_NONE || medium == MEDIUM_UNBEKANNT || type == BT_WASSERERWAERMER || type == BT_MISCHER ||
          neighbour->getAnschlussCount() != 2 || (medium & pipe->getMedium()) != 0)
        continue;
      AddPoolReport(
          kReportError, kLevelFirst, L"Ungleiche Leitungstypen in einer Leitungsstrecke",
          T(L"Im Verlauf einer Leitungsstrecke darf sich der Leitungstyp nicht ändern.\n Bitte Layer prüfen!"), nullptr,
          connection->position);
      MarkErrorAt(connection->position);
      ok = false;
    }
  }
  return ok;
}

// The module's hooks of the framework's model sources.

double GetConnectionSearchRadius() {
  // Applies when there is no CAD wrapper to ask. The value is in millimetres; users of drawing
  // coordinates multiply it by the drawing unit, as GapNeighbour does.
  double radius = 1.0;
  if (CADWrapper* cad = Cad())
    cad->getDoubleVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), L"TW_SUCHRADIUS", radius, 0);
  return radius;
}

// Accepts null and answers false; the two predicates after it need a component.
bool IsUnlinkedPair(const vxNetBauteil* component) { return component && component->getTypeCode() == BT_VERBRAUCHER; }

bool IsTappingFitting(const vxNetBauteil* component) {
  constexpr int32_t kFittingTap = 50406;  // fitting subtype "TAP"
  return component->getTypeCode() == BT_FORMSTUECK && component->getSubType() == kFittingTap;
}

bool MayHaveNoConnections(const vxNetBauteil* component) { return component->getTypeCode() == BT_TWMSCONTROLLER; }

vxNetAnlage* GetDimensionReportInstallation() {
  vxNetContainer* container = GetNetContainer();
  return container ? container->getCurrentAnlage() : nullptr;
}

void TakeHostCaptureTexts(vxNetBauteil* component, const CString& number, const CString& name, const CString& dn) {
  // Number and name are taken as a pair: if either is empty, both stay as they were. The DN is
  // independent of them.
  if (!number.IsEmpty() && !name.IsEmpty()) {
    vxNetBauteil::ProjektProperties* properties = component->getProjektProperties(true);
    properties->number = number;
    properties->name = name;
  }
  if (!dn.IsEmpty()) component->getProjektProperties(true)->dn = dn;
}

// The pipe keeps the dimension of its largest piece.
void PrepareReplacedPipeForSave(vxNetBauteil* pipe, const vxNetBauteilArray& pieces) {
  // Compares by DN with a strict "greater", so among equals the first piece stays: of DN 20, 25
  // and 25 the second is used. Pieces that are no pipes are ignored, and without any pipe piece
  // the dimension stays unchanged.
  const vxNetBauteil* largest = nullptr;
  for (INT_PTR j = 0; j < pieces.GetSize(); ++j)
    if (pieces[j]->isRohr() && (!largest || pieces[j]->getDimension().DN > largest->getDimension().DN))
      largest = pieces[j];
  // getDimension gives a reference, so this replaces the whole dimension record, not just the DN.
  if (largest) pipe->getDimension() = largest->getDimension();
}
