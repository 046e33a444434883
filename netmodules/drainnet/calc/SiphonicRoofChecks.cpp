// The roof and drain checks of roof-drained installations before and after sizing: roof elements
// of a siphonic system, drain placement, emergency drainage, drain spacing, drain areas and drain
// capacity; the roof elements and their drains are those of the network's flow paths.
#include <cfloat>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include <afx/string.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "DesignCommon.h"
#include "drainnet/AwAblaufEx.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/SiphonicChecks.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

// Named, so that the helpers meet no others of the same name in a unity batch.
namespace siphonic_roof {

// Gives null for a null path, for one that does not begin at a drain and for a start component of
// another class, so callers can pass a path unchecked and test only the result.
AwAblaufEx* DrainAt(const vxNetFliessweg* path) {
  return path && path->startsAtAblauf() ? dynamic_cast<AwAblaufEx*>(path->getStartBauteil()) : nullptr;
}

// The roof elements the drains of the installation's flow paths (all of the network's with null)
// are assigned to, each once, in the order first met.
std::vector<CDachflaeche*> RoofElements(const vxNetAnlage* installation) {
  // A vector with a linear search rather than a set of pointers: the order of the list fixes the
  // order of the reports, and PruefeDachflaechenDerAnlage takes the first entry as its reference.
  std::vector<CDachflaeche*> roofs;
  const vxNetContainer* net = GetNetContainer();
  // The container is needed only where no installation is given; with neither, the list stays
  // empty and the callers find nothing to check.
  if (!installation && !net) return roofs;
  const vxNetFliesswegArray& paths = installation ? installation->getFliesswege() : net->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p)
    if (AwAblaufEx* drain = DrainAt(paths[p]); drain && drain->getRoofArea()) {
      CDachflaeche* roof = drain->getRoofArea();
      bool known = false;
      for (const CDachflaeche* r : roofs) known = known || r == roof;
      if (!known) roofs.push_back(roof);
    }
  return roofs;
}

// Asks about the whole network: one assigned drain in another installation is enough for true.
bool NetworkHasRoofElements() { return !RoofElements(nullptr).empty(); }

// The drains at the start of the network's flow paths that the roof element holds, each once.
std::vector<AwAblaufEx*> DrainsOf(const CDachflaeche* roof) {
  // The search covers the network rather than one installation, since a roof element can be
  // drained by several of them and PruefeAblaufflaechen compares the sum of the drains with the
  // whole element.
  std::vector<AwAblaufEx*> drains;
  const vxNetContainer* net = GetNetContainer();
  for (INT_PTR p = 0; net && p < net->getFliesswege().GetSize(); ++p)
    if (AwAblaufEx* drain = DrainAt(net->getFliesswege()[p]); drain && drain->getRoofArea() == roof) {
      // Two flow paths may begin at the same drain; entered twice, its connected area would be
      // added twice in PruefeAblaufflaechen.
      bool known = false;
      for (const AwAblaufEx* d : drains) known = known || d == drain;
      if (!known) drains.push_back(drain);
    }
  return drains;
}

// The drawing length between two points in metres.
double Distance(const vxBasePoint3d& a, const vxBasePoint3d& b) {
  CADWrapper* cad = CadInterface::Get();
  // The unit is the number of drawing units per millimetre, 1.0 without a CAD wrapper: 20000 units
  // then give 20000 / (1.0 * 1000) = 20 m. A unit of zero or less gives 0 m, which the spacing
  // check takes as close enough.
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return unit > 0.0 ? std::sqrt(dx * dx + dy * dy + dz * dz) / (unit * 1000.0) : 0.0;
}

// Rounds halves away from zero, 2.25 to 2.3. The capacity check compares at this precision, so
// that it does not report two flows that differ only beyond the first decimal.
double Round1(double v) { return std::round(v * 10.0) / 10.0; }

// The outlet a flow path ends at, followed through a transition into the installation behind it.
vxNetBauteil* FinalOutlet(const vxNetFliessweg* path) {
  // The path must not be null, while its end may be. Without a container, or with an end that is
  // no pressure transition, that end is the answer.
  vxNetBauteil* end = path->getEndBauteil();
  const vxNetContainer* net = GetNetContainer();
  if (!end || !net || end->getTypeCode() != AW_APPARAT || end->getSubType() != AW_APP_DRUCKUEBERGANG) return end;
  // Follows one transition only: the first other path that starts at it decides, and the end of
  // that path is not followed further. If no path starts there, the transition itself is returned
  // and the caller judges it as the outlet.
  for (INT_PTR p = 0; p < net->getFliesswege().GetSize(); ++p)
    if (const vxNetFliessweg* next = net->getFliesswege()[p]; next && next != path && next->getStartBauteil() == end)
      return next->getEndBauteil();
  return end;
}

}  // namespace siphonic_roof

namespace sro = siphonic_roof;

// Opens the search to other sources; null keeps its meaning of the whole network, which the
// balance in SiphonicRun.cpp uses to choose between roof elements and single drains.
std::vector<CDachflaeche*> RoofElementsOf(const vxNetAnlage* installation) { return sro::RoofElements(installation); }

// True means that the forbidden mix of gutters and roofs was found and reported, the reverse of
// the checks that return true for a pass. It also stores the two areas on a siphonic installation.
bool PruefeRinnenUndDachflaechen(vxNetAnlage* installation) {
  if (!installation) return false;
  int gutters = 0, roofs = 0;
  double total = 0.0, effective = 0.0;
  for (CDachflaeche* roof : sro::RoofElements(installation)) {
    (roof->getTypeCode() == AW_RINNE ? gutters : roofs) += 1;
    // Each element enters with its full roof and facade area, even where the installation's drains
    // take just a part. An element of 400 + 50 m² with two drains of 100 m² gives a total of 450
    // and an effective area of 200.
    total += roof->area + roof->facadeArea;
  }
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p)
    if (const vxNetFliessweg* path = installation->getFliesswege()[p]; path && path->isDruckentwaesserung())
      if (const AwAblaufEx* drain = sro::DrainAt(path)) effective += drain->getConnectedArea();
  // Stored ahead of the mix test, so the areas are up to date whichever result follows. An
  // installation of another class is still checked but keeps no areas.
  if (auto* siphonic = dynamic_cast<C3806Anlage*>(installation)) {
    siphonic->connectedArea = total;
    siphonic->effectiveArea = effective;
  }
  if (gutters == 0 || roofs == 0) return false;
  ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Konstruktionsfehler Druckentwässerung"),
           awdesign::Text(L"Es sind %d Rinne(n) und %d Dachfläche(n) am Rodevuze angeschlossen\n Aufgrund des stark "
                          L"unterschiedlichen Anlaufverhaltens zwischen\n Flachdächern und Rinnen ist das nicht "
                          L"zugelassen!",
                          {gutters, roofs}),
           {.installation = installation});
  return true;
}

// True means a fault, so PruefeDachentwaesserungAnlage negates it. The result covers the
// installation, while the report names the flow path whose drain has no roof element.
bool PruefeDruckablaufZuordnung(vxNetAnlage* installation) {
  // In a network without roof elements no drain can be assigned to one, and every siphonic drain
  // would be reported. The test is network-wide, so an installation whose drains are all
  // unassigned is still reported once another has an element.
  if (!installation || !sro::NetworkHasRoofElements()) return false;
  bool found = false;
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    vxNetFliessweg* path = installation->getFliesswege()[p];
    const AwAblaufEx* drain = sro::DrainAt(path);
    if (!drain || drain->getTypeCode() != AW_DRUCKABLAUF || drain->getRoofArea()) continue;
    found = true;
    ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Konstruktionsfehler Regenentwässerung"),
             awdesign::Text(L"Der Druckablauf in diesem Fließweg liegt außerhalb der Dachfläche/ Rinnenachse!"),
             {.installation = installation, .flowPath = path});
  }
  return found;
}

// Looks for two separate things: whether an emergency system ends at an emergency overflow, and
// whether the start of each path fits the kind of system. Only the second turns the result false;
// a wrong outlet is reported as an error and leaves the result as it is.
bool PruefeNotentwaesserung(vxNetAnlage* installation) {
  if (!installation) return true;
  bool result = true;
  const bool emergencySystem = installation->isNotentwaesserung();
  const vxNetContainer* net = GetNetContainer();
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    vxNetFliessweg* path = installation->getFliesswege()[p];
    if (!path || !path->getStartBauteil()) continue;
    const vxNetBauteil* start = path->getStartBauteil();
    const AwAblaufEx* drain = sro::DrainAt(path);
    // A path may begin at a pressure transition instead of a drain; it then carries water from
    // another installation, whose kind is looked up below. Paths with neither start are passed
    // over.
    const bool transition = start->getTypeCode() == AW_APPARAT && start->getSubType() == AW_APP_DRUCKUEBERGANG;
    if (!drain && !transition) continue;
    if (emergencySystem) {
      // The outlet is sought behind a transition as well, because the overflow may belong to the
      // installation that follows. A missing end is reported too, with a null component.
      vxNetBauteil* end = sro::FinalOutlet(path);
      if (!end || end->getTypeCode() != AW_HAUSANSCHLUSS || end->getSubType() != AW_NOTUEBERLAUF)
        ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Konstruktionsfehler Notentwässerung"),
                 awdesign::Text(L"Am Notentwässerungssystem sollte ein Notüberlauf als freier Auslauf angeschlossen "
                                L"werden."),
                 {.installation = installation, .component = end}, true);
    }
    // For a transition the linked installation decides in place of a drain, provided it is another
    // one and siphonic. Otherwise the value stays false and the path counts as normal.
    bool emergencyDrain = drain && drain->isEmergencyDrain();
    if (transition && net)
      if (const vxNetAnlage* linked = net->findAnlageOfBauteil(start);
          linked && linked != installation && linked->isDruckentwaesserung())
        emergencyDrain = linked->isNotentwaesserung();
    if (emergencyDrain && !emergencySystem) {
      result = false;
      ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Konstruktionsfehler Regenentwässerung"),
               awdesign::Text(L"In diesem Fließweg befindet sich ein Not-Dachablauf!\n Hier ist ein normaler "
                              L"Dachablauf erforderlich."),
               {.installation = installation, .flowPath = path});
    } else if (!emergencyDrain && emergencySystem && drain) {
      // This branch asks for a real drain, so a path that begins at a transition is not reported
      // here, whatever the linked installation is.
      result = false;
      ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Konstruktionsfehler Not-Regenentwässerung"),
               awdesign::Text(L"in diesem Fließweg befindet sich ein normaler Dachablauf!\n Hier ist ein "
                              L"Not-Dachablauf erforderlich."),
               {.installation = installation, .flowPath = path});
    }
  }
  return result;
}

// Each drain needs one neighbour of its own kind within 20 m on the same roof element. The
// neighbour may belong to another installation, since DrainsOf searches the network; a null
// installation checks the elements of the whole network.
bool PruefeAblaufabstaende(vxNetAnlage* installation) {
  bool result = true;
  for (CDachflaeche* roof : sro::RoofElements(installation)) {
    if (roof->getTypeCode() != AW_DACHFLAECHE) continue;
    const std::vector<AwAblaufEx*> drains = sro::DrainsOf(roof);
    // Normal and emergency drains are measured apart: an emergency drain beside a normal one does
    // not shorten the distance to the next normal one.
    for (const bool emergency : {false, true}) {
      std::vector<AwAblaufEx*> list;
      for (AwAblaufEx* drain : drains)
        if (drain->isEmergencyDrain() == emergency) list.push_back(drain);
      // A single drain has no neighbour; its distance would stay at DBL_MAX and be reported as too
      // large.
      if (list.size() < 2) continue;
      for (AwAblaufEx* drain : list) {
        double nearest = DBL_MAX;
        for (const AwAblaufEx* other : list)
          if (other != drain) nearest = std::fmin(nearest, sro::Distance(drain->getPosition(), other->getPosition()));
        // Compared in whole metres, as the message prints it: 20.4 m becomes 20 and passes, 20.6 m
        // becomes 21 and is reported.
        if (std::round(nearest) <= 20.0) continue;
        result = false;
        ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Abstand Dachabläufe zu groß"),
                 awdesign::Text(L"Der Abstand zum nächsten Dachablauf beträgt %.0f m.\n Er sollte %.0f m nicht "
                                L"überschreiten\n",
                                {std::round(nearest), 20.0}),
                 {.installation = installation, .component = drain});
      }
    }
  }
  return result;
}

// Checks that the areas given to the drains add up to the area of their roof element, for the
// whole network, because the drains of one element can lie in several installations.
bool PruefeAblaufflaechen() {
  bool result = true;
  const std::vector<CDachflaeche*> roofs = sro::RoofElements(nullptr);
  // Runs from the last element met to the first, which sets the order of the reports.
  for (auto it = roofs.rbegin(); it != roofs.rend(); ++it) {
    CDachflaeche* roof = *it;
    const double total = roof->area + roof->facadeArea;
    double normal = 0.0, emergency = 0.0;
    int normals = 0, emergencies = 0;
    for (const AwAblaufEx* drain : sro::DrainsOf(roof)) {
      (drain->isEmergencyDrain() ? emergency : normal) += drain->getConnectedArea();
      (drain->isEmergencyDrain() ? emergencies : normals) += 1;
    }
    // Normal and emergency drains must each cover the full area by themselves, within 1 m²; a kind
    // without drains is not judged. With 300 m², normal drains of 150 and 149.5 pass, but one
    // emergency drain of 200 fails the element.
    if ((normals == 0 || std::fabs(normal - total) <= 1.0) && (emergencies == 0 || std::fabs(emergency - total) <= 1.0))
      continue;
    result = false;
    const bool gutter = roof->getTypeCode() == AW_RINNE;
    const CString text =
        gutter ? awdesign::Text(
                     L"Die Summe der einzelnen Dachablaufflächen der Rinne \"%s\" entsprechen nicht\n der "
                     L"Gesamtdachfläche von %.1f m²\n Dadurch stimmt die Volumenstrombilanz zwischen Rinne "
                     L"und Abläufen nicht mehr.\nAbhilfe: Mittels \"Bauteile editieren\" (Rinnenelement) "
                     L"kann man die Ablaufflächen neu verteilen.",
                     {roof->name, total})
               : awdesign::Text(
                     L"Die Summe der einzelnen Dachablaufflächen der Dachfläche \"%s\" entsprechen "
                     L"nicht\n der Gesamtdachfläche von %.1f m²\n Dadurch stimmt die Volumenstrombilanz "
                     L"zwischen Dachfläche und Abläufen nicht mehr.\nAbhilfe: Mittels \"Bauteile "
                     L"editieren\" (Dachelement) kann man die Ablaufflächen neu verteilen.",
                     {roof->name, total});
    // The result is already false here, so the fault counts even where there is no report list.
    // The report is placed at the element's position and names no installation.
    if (vxReportUtil* reports = GetCurrentNetReports()) {
      vxBasePoint3d point = roof->getPosition();
      ReportTo(reports, kReportError, kLevelFirst, TranslateModuleText(L"Verteilung der Ablauffläche fehlerhaft"), text,
               {.point = point});
    }
  }
  return result;
}

bool PruefeAblaufleistung(vxNetAnlage* installation) {
  if (!installation) return true;
  bool result = true;
  // The smallest flow that keeps a bore of 32 mm at the minimum velocity, in l/s: at 1.0 m/s the
  // area of 0.000804 m² gives 0.804, rounded to 0.8.
  const double least =
      sro::Round1(std::numbers::pi / 4.0 * 0.032 * 0.032 * awdesign::Config().siphonic.minVelocity * 1000.0);
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    vxNetFliessweg* path = installation->getFliesswege()[p];
    const AwAblaufEx* drain = sro::DrainAt(path);
    if (!drain) continue;
    // A siphonic drain is judged by the flow from the balance, other drains by their design flow;
    // the same value goes into both messages.
    const double q = drain->getTypeCode() == AW_DRUCKABLAUF ? drain->getBalancedFlow() : drain->getDesignFlow();
    const double h = drain->getDesignWaterLevel();
    const double capacity = drain->getCapacity(h);
    // Both sides are rounded first: 12.04 l/s against a capacity of 12.0 passes, 12.06 becomes
    // 12.1 and is reported.
    if (sro::Round1(capacity) < sro::Round1(q)) {
      // Without product data the excess is just a warning and the result stays true; with it, it
      // is an error that fails the check.
      const bool own = !drain->hasNoProductData();
      if (own) result = false;
      ReportTo(own ? kReportError : kReportWarning, own ? kLevelSecond : kLevelThird,
               TranslateModuleText(L"Überschreitung der Ablaufleistung"),
               awdesign::Text(L"Der Volumenstrom von %.1f l/s überschreitet die max. Ablaufleistung von %.1f l/s bei "
                              L"einer Schichthöhe von %.1f mm\n Abhilfe 1: Eine Erhöhung der Wasserschichthöhe auf dem "
                              L"Dach führt i.d.R. zu einer größeren Ablaufleistung.\n Abhilfe 2: Anzahl der Abläufe "
                              L"erhöhen oder Abläufe mit größerer Leistung auswählen.",
                              {q, capacity, h}),
               {.installation = installation, .flowPath = path});
    }
    // Too little flow is a warning without effect on the result. The tenth is taken from the
    // capacity at a water level of 55 mm, not at the design level: with 15 l/s there, 1.3 l/s is
    // reported and 1.6 l/s is not, unless it lies below the least flow.
    if (drain->getTypeCode() == AW_DRUCKABLAUF &&
        (sro::Round1(q) <= 0.1 * drain->getCapacity(55.0) || sro::Round1(q) < least))
      ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Volumenstrom zu gering"),
               awdesign::Text(L"Der Volumenstrom von %.1f l/s ist sehr gering.\n Empfehlung: Betreiben Sie einen "
                              L"Ablauf nicht unter %.0f %% seiner max. zul. Leistung.\n Die geringe Belastung kann "
                              L"sich bei der Dimensionierung nachteilig auswirken.",
                              {q, 10.0}),
               {.installation = installation, .flowPath = path});
  }
  return result;
}

bool PruefeAblaufleistungen() {
  vxNetContainer* net = GetNetContainer();
  bool result = true;
  // Goes on after a failure, so that the later installations get their reports too; a null entry
  // counts as passed.
  for (INT_PTR a = 0; net && a < net->getAnlagenArray().GetSize(); ++a)
    if (!PruefeAblaufleistung(net->getAnlagenArray()[a])) result = false;
  return result;
}

// Gives advice only and returns nothing. The installation must not be null, as its central
// component carries the reports.
void PruefeDachflaechenDerAnlage(vxNetAnlage* installation) {
  const std::vector<CDachflaeche*> roofs = sro::RoofElements(installation);
  for (CDachflaeche* roof : roofs) {
    // Asks for the area this installation serves, not that of the whole element, so a large roof
    // split between two systems can stay within the limit.
    const double served = std::round(roof->getConnectedArea(installation));
    if (served <= 5000.0) continue;
    ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Aufteilung von Dachflächen notwendig"),
             awdesign::Text(L"Die Anlage ist zuständig für eine Dachfläche (%s) von %.0f m²\nEmpfehlung: Wenn die "
                            L"Dachfläche %.0f m² überschreitet, sollte die Fläche auf mindestens zwei\nunabhängige "
                            L"Druckentwässerungssysteme aufgeteilt werden.",
                            {roof->name, served, 5000.0}),
             {.installation = installation, .component = installation->getZentralBauteil()});
    // One warning is enough for the advice to split the system; the comparison below still runs.
    break;
  }
  if (roofs.size() < 2) return;
  // Each element is compared with the first one met, with a tolerance of 0.05: beside a first
  // value of 1.0, 0.96 passes and 0.5 is reported. The first deviation ends the check.
  for (const CDachflaeche* roof : roofs)
    if (std::fabs(roof->c - roofs.front()->c) > 0.05) {
      ReportTo(
          kReportWarning, kLevelThird, TranslateModuleText(L"Unterschiedliche Abflussbeiwertangaben"),
          awdesign::Text(L"Die Dachflächen an diesem Druckentwässerungssystem haben einen unterschiedlichen "
                         L"Abflussbeiwert.\nDächer mit unterschiedlichen Abflussbeiwerten (z.B. begrünte/ "
                         L"bekieste Dachfläche und freie Dachfläche) haben ein\nunterschiedliches Anlaufverhalten/ "
                         L"Abflussverzögerung und sollten nicht an einem System angeschlossen werden."),
          {.installation = installation, .component = installation->getZentralBauteil()});
      return;
    }
}

// Runs the checks one after the other without stopping at a failure, so that one pass shows the
// user all their findings.
bool PruefeDachentwaesserungAnlage(vxNetAnlage* installation) {
  if (!installation) return true;
  bool result = !PruefeDruckablaufZuordnung(installation);
  if (!PruefeNotentwaesserung(installation)) result = false;
  // The rainfall check applies to siphonic installations and to others whose drains have a roof
  // element; the rest pass without it.
  const bool rainChecked = installation->isDruckentwaesserung() || !sro::RoofElements(installation).empty();
  if (rainChecked && !PruefeRegenspenden(installation)) result = false;
  // The result is dropped on purpose of the rule that spacing yields warnings only, which do not
  // fail the installation.
  PruefeAblaufabstaende(installation);
  return result;
}

bool PruefeDachentwaesserungVorab() {
  vxNetContainer* net = GetNetContainer();
  bool result = true;
  for (INT_PTR a = 0; net && a < net->getAnlagenArray().GetSize(); ++a)
    if (!PruefeDachentwaesserungAnlage(net->getAnlagenArray()[a])) result = false;
  // Called once after the loop, since it goes through the roof elements of the whole network by
  // itself.
  if (!PruefeAblaufflaechen()) result = false;
  return result;
}
