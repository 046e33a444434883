// The balancing of the gas flow monitors at their closing flow and the checks of the results
// against the limits of the procedure.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <unordered_map>

#include <corebase/WaitMessage.h>
#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NamedLogs.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/vxReportUtil.h>

#include "GasCalcSupport.h"
#include "gaspipe/GasCalc.h"
#include "gaspipe/GasCalculation.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

using namespace gascalc;

namespace {

// The defaults stand for a component without monitor data: its flow becomes 0 and the balancing
// passes over it.
struct MonitorData {
  double nominal = 0.0, factor = 0.0;
  int type = 0;
};

// A regulator without a built-in monitor gets type 0, which TypeName shows as a dash.
MonitorData DataOf(const vxNetBauteil* monitor) {
  MonitorData data;
  if (const auto* gs = dynamic_cast<const vxGasGS*>(monitor)) {
    data = {gs->getNominalFlow(), gs->getClosingFactor(), gs->getType()};
  } else if (const auto* regulator = dynamic_cast<const vxGasDruckregler*>(monitor)) {
    data = {regulator->getNominalFlow(), regulator->getClosingFactor(),
            regulator->hasFlowMonitor() ? regulator->getMonitorType() : 0};
  }
  return data;
}

const wchar_t* TypeName(int type) { return type == 1 ? L"K" : type == 2 ? L"M" : type == 3 ? L"M/K" : L"-"; }

// The stretches the flow path's monitors protect, in flow order (the sections' marks record what
// earlier stretches took).
std::vector<std::unique_ptr<vxGasFliessweg>> ProtectedStretches(vxGasFliessweg* path) {
  std::vector<std::unique_ptr<vxGasFliessweg>> stretches;
  const std::vector<vxGasTeilstrecke*> sections = Sections(path);
  for (vxGasTeilstrecke* s : sections) s->setVisited(false);
  // One round per monitor counted, each from the path's first section. Monitors met in earlier
  // rounds are marked visited and no longer open or close a stretch.
  for (int n = path->countFlowMonitors(); n > 0; --n) {
    auto stretch = std::make_unique<vxGasFliessweg>();
    bool started = false;
    for (vxGasTeilstrecke* s : sections) {
      vxNetBauteil* monitor = FindIn(s, IsMonitorOrMonitorRegulator);
      // The first unvisited monitor opens the stretch and the next one closes it, with that one's
      // section still included. With unvisited monitors in sections 1 and 3 the first stretch is
      // sections 1 to 3. The test must precede the line that sets started, or the opening monitor
      // would close its own stretch.
      const bool ends = monitor && !monitor->isVisited() && started;
      if (monitor && !monitor->isVisited()) started = true;
      stretch->addTeilstrecke(s, false);
      s->setVisited(true);
      if (monitor) monitor->setVisited(true);
      if (ends) break;
    }
    stretches.push_back(std::move(stretch));
  }
  for (vxGasTeilstrecke* s : sections) s->setVisited(false);
  return stretches;
}

const wchar_t* const kBalancingLog = L"GS";

// Accumulates anew at each call, because the totals read afterwards depend on the current
// diameters and the container's flow mode. The loss of the monitor at the end of the stretch is
// taken out again. The result is in Pa.
double StretchLoss(vxGasFliessweg* stretch) {
  stretch->accumulateAll();
  return stretch->getTotalLoss(0) - stretch->getEndFlowMonitorLoss(0);
}

}  // namespace

// Writes one log per monitor and path and returns whether it could be opened. The folder has to
// end with a separator, since none is inserted: monitor 3 on path 2 gives "GS Nr3 FL Nr2.log"
// directly behind it.
bool WriteGasBalancingLog(const CString& folder, int monitorNumber, int pathNumber, double loss, double available) {
  if (folder.IsEmpty()) return false;  // never into the working folder
  CLogList& logs = GetLogList();
  const bool previous = logs.m_loggingEnabled;
  // Logging is switched on just for this log and the former state is put back at the end, so the
  // log is written even where logging is off.
  logs.m_loggingEnabled = true;
  CString path;
  path.Format(L"%sGS Nr%d FL Nr%d.log", folder.GetString(), monitorNumber, pathNumber);
  OpenLogByName(kBalancingLog, path);
  // Asked while the log is still open, because it is closed before the function returns.
  const bool opened = logs.Find(kBalancingLog) != nullptr;
  WriteToLogByName(logs, kBalancingLog, L"\n\n///////////////////Anfang GS-Abgleich///////////////////////////");
  WriteToLogByName(logs, kBalancingLog, L"\nGasströmungswächter Nr. %d Strömungsweg Nr. %d", monitorNumber, pathNumber);
  WriteToLogByName(logs, kBalancingLog, L"\n");
  WriteToLogByName(logs, kBalancingLog, L"\n\nDruckverlustbilanz gesamt:");
  WriteToLogByName(logs, kBalancingLog, L"\nDruckverlust: %.0f\nReglerdruck: %.0f", loss, available);
  WriteToLogByName(logs, kBalancingLog, L"\n\n//////////////////Ende GS-Abgleich//////////////////////////////");
  CloseLogByName(kBalancingLog);
  logs.m_loggingEnabled = previous;
  return opened;
}

// The section's first flow monitor (or regulator with one) that has a pipe behind it in the
// section; null when there is none.
static vxNetBauteil* MonitorWithPipeBehind(const vxNetTeilstrecke* section) {
  if (!section) return nullptr;
  vxNetBauteil* monitor = nullptr;
  for (vxNetBauteil* b : section->getBauteile()) {
    // The first monitor is kept and pipes before it don't count. The second branch is reached just
    // for later components, so the monitor can't serve as its own pipe.
    if (!monitor && (IsGasFlowMonitor(b) || IsGasRegulatorWithMonitor(b)))
      monitor = b;
    else if (monitor && b->isRohr())
      return monitor;
  }
  return nullptr;
}

// For each protected stretch, sets the monitor's closing flow as fixed flow, compares the loss
// with the available pressure and enlarges sections until it fits or none can grow. The outcome
// goes into the installation's balancing records, which CheckGasFlowMonitorBalancing judges later.
// Flow mode and fixed flow live in the container and reach the loss calculation from there, so
// they have to be reset afterwards.
void BalanceGasFlowMonitors() {
  vxGasAnlage* installation = Installation();
  vxGasNetContainer* container = Container();
  if (!installation || !container) return;
  CWaitMessage* wait = GetWaitMessage();
  if (wait) {
    CString text;
    text.Format(T(L"%s:\nGS-Abgleich..."), installation->getDisplayName().GetString());
    wait->Show(text, 0);
  }
  const int procedure = GetGasProcedure();
  // A new balancing replaces the records of the one before.
  installation->balancingRecords().clear();
  const std::vector<vxGasFliessweg*> paths = Paths(installation);
  for (size_t index = 0; index < paths.size(); ++index) {
    if (wait) wait->SetProzent(static_cast<int>(index * 100 / paths.size()));
    vxGasFliessweg* path = paths[index];
    // The stretches are temporary and end with this loop, so a record keeps the path's number and
    // the monitor, never the stretch.
    for (const std::unique_ptr<vxGasFliessweg>& stretch : ProtectedStretches(path)) {
      // Back to the normal flow for each stretch; otherwise the closing flow of the previous one
      // would still be in force while the monitor is looked up and the pressure is read.
      container->setFlowMode(0);
      stretch->setVisited(false);
      container->setFixedFlow(0.0);
      vxNetBauteil* monitor = stretch->getProtectingFlowMonitor();
      // A flow path of one section: its monitor protects the pipes behind it in that section (the
      // search of the protecting monitor passes over the last section).
      if (!monitor && stretch->getTeilstrecken().GetSize() == 1)
        monitor = MonitorWithPipeBehind(stretch->getTeilstrecke(0));
      if (!monitor) continue;
      const MonitorData data = DataOf(monitor);
      // Under TRGI 2018 with multilayer pipe just type 1 (K) is allowed. Another type is reported
      // as an error and gets no balancing and no record.
      if (procedure == kGasTrgi2018 && IsGasMultilayerInUse() && data.type != 1) {
        CString text;
        text.Format(T(L"Der Gasströmungswächter (Vgas = %.1f m³/h, f = %.2f) vom Typ %s darf in "
                      L"Mehrschichtverbundrodevuzeen nicht verbaut werden!\nBitte verbauen Sie einen "
                      L"Gasströmungswächter vom Typ K."),
                    data.nominal, data.factor, TypeName(data.type));
        Report(kReportError, kLevelFirst, T(L"Unzulässiger Gasströmungswächtertyp"), text, installation, nullptr,
               nullptr, monitor);
        continue;
      }
      // From m³/h to m³/s: a nominal flow of 2.5 with factor 1.45 closes at 3.625 m³/h, about
      // 0.00101 m³/s.
      double q = data.nominal * data.factor / 3600.0;
      // The nominal flow refers to gas of density 0.784. At equal pressure loss the flow goes with
      // the inverse root of the density, so a gas four times as dense closes the monitor at half
      // the flow.
      if (procedure == kGasTrf2012) q *= std::sqrt(0.784 / GetOperatingDensity(5000.0));
      // Written as a negated comparison so that NaN is skipped too; the second test catches the
      // infinite flow that a density of 0 would give.
      if (!(q > 0.0) || !std::isfinite(q)) continue;
      // Read before the flow mode changes, so it is the pressure at normal flow and not at closing
      // flow.
      double available = stretch->getEndPressure(0);
      container->setFlowMode(1);
      container->setFixedFlow(q);
      double dp = StretchLoss(stretch.get());
      // A higher supply pressure is not credited: with 2500 Pa at the end of the stretch the
      // balancing still has just 2300 Pa to spend. TRF 2012 is capped in the same way at 5000 Pa.
      if (procedure == kGasTrgi2008 || procedure == kGasTrgi2018) available = std::min(available, 2300.0);
      if (procedure == kGasTrf2012) available = std::min(available, 5000.0);
      if (available < dp) {
        // Mode 2 is set just when sections have to grow. The loop below ends when the loss fits or
        // no section can be enlarged any more; in the second case the record keeps a loss above
        // the available pressure.
        container->setFlowMode(2);
        while (available < dp && EnlargeNarrowerSection(stretch.get())) dp = StretchLoss(stretch.get());
      }
      if (CADWrapper* cad = CadInterface::Get(); cad && cad->isBetaFeatureEnabled(L"TupRW"))
        WriteGasBalancingLog(GetModuleDataFolder(GetModuleObject()), monitor->getNumber(), path->getNumber(), dp,
                             available);
      GasBalancingRecord record;
      record.regulatorPressure = available;
      record.pressureLoss = dp;
      record.pathNumber = path->getNumber();
      // Exactly one of the two pointers is filled, depending on whether the monitor is a component
      // of its own or part of a regulator. CheckGasFlowMonitorBalancing relies on this when it
      // picks the component for its report.
      if (IsGasFlowMonitor(monitor))
        record.monitor = monitor;
      else
        record.regulator = monitor;
      record.nominalFlow = data.nominal;
      record.closingFactor = data.factor;
      installation->balancingRecords().push_back(record);
    }
  }
  // Ends the closing-flow state for the whole container, so that later calculations use the normal
  // flows again.
  container->setFlowMode(0);
  container->setFixedFlow(0.0);
  if (wait) wait->SetProzent(100);
}

// Judges the records left by BalanceGasFlowMonitors, which therefore has to run first. Returns 0
// if at least one record fails and 1 otherwise, also without an installation or without records.
int CheckGasFlowMonitorBalancing() {
  vxGasAnlage* installation = Installation();
  if (!installation) return 1;
  // Just this combination demands a reserve of more than 900 Pa: a residual of exactly 900 fails.
  // Negative residuals are caught before and get the other message, so each record is reported at
  // most once.
  const bool multilayer = GetGasProcedure() == kGasTrgi2018 && IsGasMultilayerInUse();
  int result = 1;
  for (const GasBalancingRecord& record : installation->balancingRecords()) {
    const double residual = record.residual();
    vxNetBauteil* monitor = record.monitor ? record.monitor : record.regulator;
    CString text;
    if (residual < 0.0) {
      text.Format(T(L"Der Gasströmungswächter (Vgas = %.1f m³/h, f = %.2f) kann nicht vollständig abgeglichen "
                    L"werden.\nMögliche Ursachen:\n- Großer Gasströmungswächter sichert kleinen Verbraucher (z.B. "
                    L"Gassteckdose)\n- Die verfügbaren Dimensionen reichen nicht aus\n- festgesetzte Dimensionen "
                    L"erhöhen die Druckverluste\nAbhilfe: Hier sollte der Einsatz eines Zusatz-GS geprüft werden"),
                  record.nominalFlow, record.closingFactor);
      Report(kReportError, kLevelFirst, T(L"Unvollständig abgeglichener Gasströmungswächter"), text, installation,
             nullptr, nullptr, monitor);
      result = 0;
    } else if (multilayer && residual <= 900.0) {
      text.Format(T(L"Die Absicherung durch den Gasströmungswächters (Vgas = %.1f m³/h, f = %.2f) ist nicht mehr "
                    L"gewährleistet!\nDer zur Verfügung stehende Restdruck (%.2f) unterschreitet die für "
                    L"Mehrschichtverbundrodevuzee geltende Grenze von 900 Pa.\nAbhilfen:\n-Verringern Sie den "
                    L"Druckverlust des Systems.\n-Verwenden Sie ein anderes Rohrmaterial."),
                  record.nominalFlow, record.closingFactor, residual);
      Report(kReportError, kLevelFirst, T(L"Sicherung durch Gasströmungswächter nicht gewährleistet"), text,
             installation, nullptr, nullptr, monitor);
      result = 0;
    }
  }
  return result;
}

// The pressure checks of the procedure after sizing: the budget, each consumer's connection pressure.
int CheckGasPressureResults() {
  // Without an installation there is nothing to object to, so the result is 1 as for a passed
  // check.
  vxGasAnlage* installation = Installation();
  if (!installation) return 1;
  const int procedure = GetGasProcedure();
  const GasEinstellungen& settings = Settings();
  const bool trgi = procedure == kGasTrgi2008 || procedure == kGasTrgi2018;
  // Both limits are in Pa, and 0 means the procedure has none. That is the case for the general
  // procedure and ÖVGW, whose checks against these limits are skipped.
  double lowLimit = 0.0, minConnection = 0.0;
  if (trgi) lowLimit = 300.0, minConnection = 2000.0;
  if (procedure == kGasTrf1996) lowLimit = 250.0, minConnection = 4750.0;
  if (procedure == kGasTrf2012) lowLimit = 500.0, minConnection = 4500.0;
  const CString name = GetGasProcedureName(procedure, false);
  const double budget = settings.zulDp;
  // Raised along with reports of the error kind. Warnings leave it alone, so an installation with
  // warnings only still returns 1.
  bool error = false;
  const CString pa = T(L"Pa");
  if (lowLimit > 0.0 && budget > lowLimit) {
    CString text;
    text.Format(T(L"Der vorgegebene Druckverlust von %.0f %s überschreitet den zulässigen\nDruckverlust von %.0f %s "
                  L"nach %s (Niederdruckstufe)."),
                budget, pa.GetString(), lowLimit, pa.GetString(), name.GetString());
    Report(kReportWarning, kLevelFirst, T(L"Überschreitung der Druckverlustgrenze"), text, installation, nullptr,
           nullptr, nullptr);
  }
  // The reports of each section's checks: the range of the list they took at its first path.
  struct Checked {
    // Half-open range of indexes into the report list: first belongs to the section, end no longer
    // does.
    INT_PTR first = 0, end = 0;
    bool error = false;
  };
  std::unordered_map<const vxGasTeilstrecke*, Checked> checked;
  vxReportUtil* reports = Container() ? Container()->getReports() : nullptr;
  // Stays at DBL_MAX when there is no flow path, which switches off the volume flow check at the
  // end.
  double pmin = DBL_MAX;
  for (vxGasFliessweg* path : Paths(installation)) {
    // Pressure and loss are rounded before they are compared, so the decisions match the whole
    // pascals printed in the messages.
    const double pin = RoundHalfUp(path->getEndPressure(0));
    const double dp = RoundHalfUp(PathLoss(path));
    pmin = std::min(pmin, pin);
    CString text;
    // With 2300 Pa at the inlet and a limit of 2000 Pa, a loss of 300 Pa still passes and 301 Pa
    // is an error.
    if (minConnection > 0.0 && pin - dp < minConnection) {
      text.Format(T(L"Der Geräteanschlussdruck unterschreitet den mindestens\nzulässigen Druck von %.1f %s (%.0f "
                    L"%s).\nEingangsdruck - Druckverlust Strömungsweg =  %.0f %s - %.0f %s = %.0f %s\nAbhilfe: "
                    L"Größere Nennweiten zulassen oder zulässigen Druckverlust prüfen."),
                  minConnection / 100.0, T(L"mbar").GetString(), minConnection, pa.GetString(), pin, pa.GetString(), dp,
                  pa.GetString(), pin - dp, pa.GetString());
      Report(kReportError, kLevelSecond, T(L"Unterschreitung des Mindestgeräteanschlussdrucks"), text, installation,
             path, nullptr, nullptr);
      error = true;
    }
    // Measured against the budget from the settings, independent of the procedure's own limit that
    // was checked above. One path can fail this test, the connection pressure and the inlet
    // pressure test at once and is then reported for each.
    if (budget < dp) {
      text = FormatText(T(L"Der Druckverlust 1!%.0f 2!%s überschreitet den maximal zulässigen Druckverlust von 3!%.0f "
                          L"4!%s\nAbhilfe: Größere Nennweiten zulassen oder zulässigen Druckverlust prüfen."),
                        dp, pa, budget, pa);
      Report(kReportError, kLevelFirst, T(L"Überschreitung der Druckverlustgrenze"), text, installation, path, nullptr,
             nullptr);
      error = true;
    }
    if (pin < dp) {
      text.Format(T(L"Der Druckverlust %.0f Pa überschreitet den max. möglichen Druckverlust %.0f Pa "
                    L"(Eingangsdruck)\n Abhilfe: kleineren zul. Druckverlust in der Konfiguration einstellen oder "
                    L"größeren Eingangsdruck wählen."),
                  dp, pin);
      Report(kReportError, kLevelFirst, T(L"Überschreitung der Druckverlustgrenze"), text, installation, path, nullptr,
             nullptr);
      error = true;
    }
    for (vxGasTeilstrecke* s : Sections(path)) {
      // A section's checks depend on the section alone: made at its first path, its reports are
      // listed again (as repeats of the first) at every further path through it.
      if (const auto it = checked.find(s); it != checked.end()) {
        // The end was fixed at the first pass, so the repeats appended here don't lengthen the
        // loop. Without a report list nothing is repeated, but the section's error below still
        // counts.
        for (INT_PTR i = it->second.first; reports && i < it->second.end; ++i) reports->addRepeat(reports->GetAt(i));
        error = error || it->second.error;
        continue;
      }
      // Taken after the path's own reports were added, so those stay outside the range that is
      // repeated for other paths.
      const INT_PTR first = reports ? reports->GetSize() : 0;
      bool sectionError = false;
      // 10000 Pa are the 100 mbar named in the message. A section whose regulator mark is 1 is
      // exempt, and so is one without a pipe.
      if (trgi && s->getRegulatorMark() != 1 && s->getOperatingPressure(0) > 10000.0 &&
          FindIn(s, [](const vxNetBauteil* b) { return dynamic_cast<const vxGasRohr*>(b) != nullptr; })) {
        Report(kReportError, kLevelFirst, T(L"Unzulässige Bauteilanordnung Hauptabspereinrichtung"),
               T(L"In dieser Teilstrecke darf zwischen Hauptabsperreinrichtung und Druckregler keine Rohrleitung "
                 L"enthalten sein.\nBei einem Eingangsdruck größer 100 mbar muss der Druckregler direkt an der HAE "
                 L"sitzen."),
               installation, nullptr, s, nullptr);
        sectionError = true;
      }
      // Applies when the limit is switched on in the settings. It is a warning, so sectionError
      // stays as it is.
      if (settings.useWMax != 0 && s->getVelocity() > settings.wMax) {
        text.Format(T(L"In dieser Teilstrecke wird mit %.2f m/s die zul. Geschwindigkeit von %.2f m/s "
                      L"überschritten.\n Abilfe: höhere Nennweiten zulassen oder anderen Geschwindigkeitsgrenzwert "
                      L"wählen."),
                    s->getVelocity(), settings.wMax);
        Report(kReportWarning, kLevelFirst, T(L"Überschreitung der Geschwindigkeitsgrenze"), text, installation,
               nullptr, s, nullptr);
      }
      for (vxNetBauteil* b : s->getBauteile()) {
        // Starts at zero, so the losses read from it are defined even for a component that has no
        // result; hasResult guards the comparisons that need one.
        double buffer[GasPressureLossResult::kBufferSize] = {};
        const bool hasResult = b->getPressureLossResult(buffer);
        const GasPressureLossResult result = GasPressureLossResult::FromBuffer(buffer);
        double loss = 0.0;
        // The branches exclude each other, so a component gets at most one of these reports and
        // the order decides which. A meter that keeps its limit falls through to the later
        // branches.
        if (IsGasMeter(b) && trgi && GetGasLossSum(b, loss) && loss > 125.0) {
          Report(kReportWarning, kLevelFifth, T(L"Überschreitung der Druckverlustgrenze"),
                 FormatText(T(L"Der Druckverlust der Zählergruppe überschreitet den empfohlenen max. Druckverlust von "
                              L"1!%.0f Pa.\nAbhilfe: Auswahl eines größeren Gaszählers."),
                            125.0),
                 installation, nullptr, s, b);
        } else if (IsGasMeter(b) && procedure == kGasTrf1996 && s->getOperatingPressure(0) > 5000.0) {
          Report(kReportWarning, kLevelFifth, T(L"Überschreitung der Druckverlustgrenze"),
                 FormatText(T(L"Der Betriebsdruck der Zählergruppe überschreitet nach TRF den max. zul. Betriebsdruck "
                              L"von 1!%.0f mbar.\nAbhilfe: Auswahl eines größeren Gaszählers."),
                            50.0),
                 installation, nullptr, s, b);
        } else if (procedure == kGasTrgi2018 && hasResult && result.apparatus > 110.0 &&
                   dynamic_cast<vxGasVerbraucher*>(b) && dynamic_cast<vxGasVerbraucher*>(b)->hasGasSocket()) {
          text.Format(T(L"Der Druckverlust der Gassteckdose  überschreitet den empfohlenen max. Druckverlust von %.0f "
                        L"Pa."),
                      110.0);
          Report(kReportWarning, kLevelFifth, T(L"Überschreitung der Druckverlustgrenze"), text, installation, nullptr,
                 s, b);
        } else if (procedure == kGasTrgi2018 && hasResult && result.apparatus > 50.0 && dynamic_cast<vxGasHahn*>(b)) {
          text.Format(T(L"Der Druckverlust der Absperrarmatur überschreitet den empfohlenen max. Druckverlust von %.0f "
                        L"Pa.\nAbhilfe: Auswahl einer größeren Absperrarmatur."),
                      50.0);
          Report(kReportWarning, kLevelFifth, T(L"Hinweis Druckprüfung"), text, installation, nullptr, s, b);
        } else if (IsMonitorOrMonitorRegulator(b)) {
          // For these three procedures the monitor just leads to a hint that balancing is not
          // considered, and its loss is not tested.
          if (procedure == kGasTrf1996 || procedure == kGasFrei || procedure == kGasOevgw) {
            Report(kReportWarning, kLevelFifth, T(L"Berücksichtigung des GS-Abgleichs"),
                   T(L"In dieser Anlage werden Gasströmungswächter eingesetzt.\nDer GS-Abgleich wird bei diesem "
                     L"Verfahren nicht berücksichtigt."),
                   installation, nullptr, s, nullptr);
          } else if (hasResult) {
            // Sums friction, apparatus, valve and single resistances of the monitor in Pa. Exactly
            // 50 passes; a higher total is an error and the message names the excess, for example
            // 62 - 50 = 12 Pa.
            const double total = RoundHalfUp(result.getTotal(0));
            if (total > 50.0) {
              Report(kReportError, kLevelFifth, T(L"Überschreitung der Druckverlustgrenze Gasströmungswächter"),
                     FormatText(T(L"Der max. zul. Druckverlust des Gasströmungswächters von 1!%.0f Pa wurde mit einem "
                                  L"Gesamtdruckverlust von 2!%.0f Pa um 3!%.0f Pa überschritten!\nBitte den Einsatz "
                                  L"des GS prüfen."),
                                50.0, total, total - 50.0),
                     installation, nullptr, s, b);
              sectionError = true;
            }
          }
        }
      }
      // Stored after all checks of the section, so that the list size now marks the end of its
      // reports and sectionError is final. Storing it earlier would cut reports off the range
      // repeated at later paths.
      checked.emplace(s, Checked{first, reports ? reports->GetSize() : 0, sectionError});
      error = error || sectionError;
    }
  }
  if (pmin < DBL_MAX) {
    // The permitted loss as a percentage of the lowest absolute inlet pressure, since gas expands
    // with falling absolute pressure. An inlet of 15000 Pa with a budget of 6000 Pa gives 6000 /
    // 116325, about 5.2 percent and an error; 2300 Pa with 300 Pa gives about 0.3 percent and no
    // report.
    const double v = budget / (pmin + 101325.0) * 100.0;
    if (v > 5.0) {
      Report(kReportError, kLevelFirst, T(L"Signifikante Volumenstromänderung durch Druckdifferenz"),
             FormatText(T(L"Die Druckänderung entlang der Strömungswege von 1!%.1f auf 2!%.1f mbar durch den "
                          L"zulässigen Druckverlust 3!%.1f mbar\n verursacht eine Änderung des Volumenstroms entlang "
                          L"des Strömungsweges von > 5% (ca. 4!%.1f %)\n\n Abhilfe: Verringerung des zul. "
                          L"Druckverlusts reduziert die prozentuale Änderung."),
                        pmin / 100.0, (pmin - budget) / 100.0, budget / 100.0, v),
             installation, nullptr, nullptr, nullptr);
      error = true;
    } else if (v > 2.0 && !error) {
      // The band above 2 and up to 5 percent is a warning, given just when no error was found
      // before, and it doesn't change the result.
      Report(kReportWarning, kLevelFirst, T(L"Signifikante Volumenstromänderung durch Druckdifferenz"),
             FormatText(T(L"Die Druckänderung entlang der Strömungswege von 1!%.1f auf 2!%.1f mbar durch den "
                          L"zulässigen Druckverlust von 3!%.1f mbar\n verursacht eine Änderung des Volumenstroms "
                          L"entlang des Strömungsweges von > 2% (ca. 4!%.1f %)\n\n Abhilfe 1: Verringerung des zul. "
                          L"Druckverlusts reduziert die prozentuale Änderung.\n Abhilfe 2: Der Fehler kann aufgrund "
                          L"seiner geringen Abweichung vernachlässigt werden.\n Ggf. müssen Zuschläge an den "
                          L"Anschlusswerten der Verbraucher vorgenommen werden."),
                        pmin / 100.0, (pmin - budget) / 100.0, budget / 100.0, v),
             installation, nullptr, nullptr, nullptr);
    }
  }
  // Same convention as CheckGasFlowMonitorBalancing: 1 means passed, 0 means at least one error.
  return error ? 0 : 1;
}
