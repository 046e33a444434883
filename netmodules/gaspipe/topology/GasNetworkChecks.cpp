// The checks of the captured gas network before a calculation (drawing kind, short pipes,
// regulators in series, consumers before the regulator, the ÖVGW resistance tables) and the
// check of the consumers' loads among the result checks.
#include <algorithm>
#include <cmath>

#include <corebase/BetaCode.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/vxReportUtil.h>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasCapture.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetRohr.h"
#include "gaspipe/GasReportLevels.h"

namespace {

CString T(const wchar_t* text) { return ModuleTranslate(text); }

// The checks take a null installation to mean the current one of the current container. The result
// is still null when there is no container or it has no current installation, so callers test it
// before use.
vxNetAnlage* InstallationOr(vxNetAnlage* installation) {
  if (installation) return installation;
  const vxNetContainer* container = GetCurrentNetContainer();
  return container ? container->getCurrentAnlage() : nullptr;
}

void Report(ReportKind kind, ReportLevel level, const CString& title, const CString& text, vxNetAnlage* installation,
            vxNetFliessweg* path, vxNetBauteil* component) {
  ReportTo(kind, level, title, text, {.installation = installation, .flowPath = path, .component = component});
}

// Whether the ÖVGW table assignment ("table=system;...") names the component's pipe system.
bool NamesOevgwTable(vxNetBauteil* component, const CString& assignment) {
  vxNetBauteilGasExt* gas = component->getGasExt();
  // A component without the gas extension has no pipe system to assign, so it counts as named and
  // raises no hint.
  if (!gas) return true;
  const CString system = gas->getPipeSystemName();
  // With "T1=A;T2=B" (length 9) the entries start at 0 and 5; the last one has no semicolon and
  // ends at 9, which sets start to 10 and ends the loop. An empty assignment gives one empty
  // entry, which has no '=' and matches nothing.
  for (int start = 0; start <= assignment.GetLength();) {
    int end = assignment.Find(L';', start);
    if (end < 0) end = assignment.GetLength();
    const CString entry = assignment.Mid(start, end - start);
    // The comparison is exact and covers all that follows the first '='. The test for an empty
    // system name keeps an entry such as "T1=" from matching a component without a pipe system.
    if (const int eq = entry.Find(L'='); eq >= 0 && !system.IsEmpty() && entry.Mid(eq + 1) == system) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

// Returns 1 when a regulator error was reported, otherwise 0. Short pipes are only warnings and
// leave the result alone; without an installation or container nothing is checked and the result
// is 0.
int CheckGasNetworkStructure(vxNetAnlage* given) {
  vxNetAnlage* installation = InstallationOr(given);
  const vxNetContainer* container = GetCurrentNetContainer();
  if (!installation || !container) return 0;
  const double radius = container->getDistance();
  const int procedure = GetGasProcedure();
  int flag = 0, most = 0;
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    // Counted afresh for each flow path, so a regulator in a section shared by several paths
    // counts in each of them.
    int regulators = 0;
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i)
      for (INT_PTR c = sections[i]->getBauteilCount() - 1; c >= 0; --c) {
        vxNetBauteil* b = sections[i]->getBauteilAt(c);
        if (IsGasRegulator(b)) ++regulators;
        auto* pipe = dynamic_cast<vxNetRohr*>(b);
        if (!pipe) continue;
        // Metres to millimetres, the unit of the search radius and of the message.
        const double length = pipe->getCalculatedLength() * 1000.0;
        // A pipe exactly as long as the radius is reported too: with a radius of 10 mm, 10 mm
        // gives the warning and 10.5 mm does not.
        if (length > radius) continue;
        CString text;
        text.Format(T(L"Das Rohrstück mit einer Länge von %.2f mm ist kleiner als der Suchradius (%.2f mm)."), length,
                    radius);
        text +=
            T(L"\n Das kann zu unerwünschten Netzverknüpfungen führen, deshalb sollte die Situation bereinigt "
              L"werden.\n Die Ursache für zu kurze Leitungen können u.a. sehr dicht nebeneinander positionierte "
              L"Abzweige sein.");
        Report(kReportWarning, kLevelFirst, T(L"Geringe Rohrlänge"), text, installation, nullptr, pipe);
      }
    most = std::max(most, regulators);
    // Two regulators in series pass under kGasFrei and a third is an error; under the other
    // procedures the second already is.
    const int allowed = procedure == kGasFrei ? 2 : 1;
    if (regulators > allowed) {
      CString text;
      text.Format(allowed == 2 ? T(L"Es befinden sich %d Druckregler in diesem Strömungsweg.\nEs ist max. 2 "
                                   L"Druckregler je Strömungsweg zugelassen!")
                               : T(L"Es befinden sich %d Druckregler in diesem Strömungsweg.\nEs ist max. 1 "
                                   L"Druckregler je Strömungsweg zugelassen!"),
                  regulators);
      Report(kReportError, kLevelSecond, T(L"Überzählige Druckregler"), text, installation, path, nullptr);
      flag = 1;
    }
  }
  // A path without a regulator is wrong only if another path has one, hence the highest count over
  // all paths. A network with no regulator at all passes, and the step is skipped once surplus
  // regulators were reported.
  if (flag == 0 && most > 0)
    for (vxNetFliessweg* path : installation->getFliesswege()) {
      bool regulator = false;
      for (vxNetTeilstrecke* s : path->getTeilstrecken())
        for (vxNetBauteil* b : s->getBauteile()) regulator = regulator || IsGasRegulator(b);
      if (regulator) continue;
      Report(kReportError, kLevelFirst, T(L"Unzulässige Bauteilanordnung"),
             T(L"Es wurde ein Verbraucher zwischen Druckregler und HAE angeschlossen\n"), installation, path, nullptr);
      flag = 1;
    }
  return flag;
}

int CheckGasNetwork(vxNetAnlage* given) {
  vxNetAnlage* installation = InstallationOr(given);
  vxGasNetContainer* container = GetGasNetContainer();
  CADWrapper* cad = CadInterface::Get();
  if (!installation || !container) return 0;
  // The extent of the installation's components.
  vxBaseExtents extents;
  // The extents are in drawing units; dividing by the units per millimetre below makes the limit
  // 2000 mm. A height of 2000 mm passes, 2010 mm warns, and only for drawing type 1.
  for (const vxNetBauteil* b : installation->getBauteile()) b->addToExtents(extents);
  const double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  if (extents.isValid() && std::isfinite(unit) && unit > 0.0 && container->getDrawingType() == 1 &&
      (extents.maxPoint.z - extents.minPoint.z) / unit > 2000.0)
    Report(
        kReportWarning, kLevelFirst, T(L"Rodevuzeprüfung"),
        T(L"Netz hat Ausdehnung in z-Richtung von mehr als 2m.\n Das deutet auf eine dreidimensionale Planung hin.\n "
          L"Zur korrekten Berechnung des Rodevuzees muss der Erfassungstyp 3D-Grundriss eingestellt werden "
          L"(Konfiguration)."),
        installation, nullptr, nullptr);
  const int flag = CheckGasNetworkStructure(installation);
  if (GetGasProcedure() == kGasOevgw)
    for (vxNetBauteil* b : installation->getBauteile())
      if (!NamesOevgwTable(b, container->zetaToSystem())) {
        Report(kReportWarning, kLevelFirst, T(L"Hinweis ÖVGW Widerstandsbeiwerte"),
               T(L"Die verwendeten Rohrsysteme haben noch keine Zuordnung zu den Widerstandsbeiwert-Tabellen gemäß "
                 L"ÖVGW.\n Es wird mit den allgemeinen Widerstandsbeiwerten gerechnet.\n Die Zuordnung kann im "
                 L"Rohrtabellen-Dialog vorgenommen werden."),
               installation, nullptr, nullptr);
        // The hint concerns the installation as a whole, so the first unassigned component is
        // enough.
        break;
      }
  return flag;
}

// The result runs opposite to the network checks above: 1 means no error, also without an
// installation, and 0 means at least one error. All paths are examined, so one run reports every
// finding.
int CheckGasConsumerLoads(vxNetAnlage* given) {
  vxNetAnlage* installation = InstallationOr(given);
  if (!installation) return 1;
  bool error = false;
  for (vxNetFliessweg* base : installation->getFliesswege()) {
    auto* path = dynamic_cast<vxGasFliessweg*>(base);
    vxGasVerbraucher* consumer = path ? path->getConsumer() : nullptr;
    if (!consumer) {
      Report(kReportError, kLevelFirst, T(L"Unvollständige Teilnetzverknüpfung"),
             T(L"Das Teilnetzende ist noch nicht verknüpft.\n Teilnetzenden sind als Verbraucher nicht zulässig."),
             installation, base, nullptr);
      error = true;
      continue;
    }
    const double load = consumer->getNominalLoad(), limit = consumer->getMaxLoad();
    // A maximum load of 0 or less means no limit. With the beta code active an excessive load
    // gives no report, since it is above zero and fails the next branch as well.
    if (limit > 0.0 && limit < load && !BetaCode::Check(L"ZIMBROKENT")) {
      CString text;
      text.Format(T(L"Der Verbraucher überschreitet mit Qb = %.2f kW\nseine max. zulässige Belastung (%.2f kW)"), load,
                  limit);
      Report(kReportError, kLevelSecond, T(L"Überschreitung der Belastungsgrenzen"), text, installation, nullptr,
             consumer);
      error = true;
    } else if (load <= 0.0) {
      CString text;
      text.Format(T(L"Der Verbraucher hat eine Belastung von %.2f kW "), load);
      // Only a warning: a consumer without load does not change the result.
      Report(kReportWarning, kGasLevelDesignCheck, T(L"Belastung gleich Null"), text, installation, nullptr, consumer);
    }
  }
  return error ? 0 : 1;
}
