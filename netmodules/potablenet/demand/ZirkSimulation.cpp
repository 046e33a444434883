// The circulation simulation: Newton's method on the flow paths' mass flows with a forward-difference
// Jacobian and a halving line search; start values, supply reports, the log "ZSim" and the progress.
#include "demand/ZirkSimulation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <afx/ui/driver.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NamedLogs.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/ShMatrix.h>
#include <netframework/TextHelpers.h>

#include "ModuleText.h"
#include "demand/ZirkAbgleich.h"
#include "demand/ZirkAnlageErgebnis.h"
#include "demand/ZirkAuslegung.h"
#include "demand/ZirkBerechnung.h"
#include "dialogs/demand/ZirkWaitMessageBoxDlg.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwRohr.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetLookups.h"
#include "potablenet/PotableModule.h"
#include "sizing/CalculationState.h"

namespace {

// Name under which the run log is opened, written and closed; all three must use the same string
// to reach the same log.
const wchar_t* const kZSimLog = L"ZSim";

// Cases 1 and 3 use the normal result set; every other value, 0 included, falls to the
// disinfection set. A caller that forgets to set the calculation case therefore works on the
// disinfection results.
bool ZSimNormalSet() {
  const int32_t c = GetCalculationCase();
  return c == 1 || c == 3;
}

// Returns a reference into the path's summary, which must exist because it is dereferenced
// unchecked. The set is chosen anew at every call, so the calculation case must stay the same
// while a run is in progress.
CZirkFliesswegErgebnis::Set& ZSimPathSet(vxNetFliessweg& path) {
  CZirkFliesswegErgebnis& r = *path.getSummary();
  return ZSimNormalSet() ? r.normal : r.disinfection;
}

CZirkAnlageErgebnis::Set& ZSimInstallationSet(vxZirkAnlage& installation) {
  return ZSimNormalSet() ? installation.getErgebnis().normal : installation.getErgebnis().disinfection;
}

// Visits the circulation sections first, then the draw-off sections. Null entries and sections
// without a circulation record are skipped, so f may dereference getZirkErgebnis() without a
// check.
template <class F>
void ZSimForEachRecordSection(vxZirkAnlage& installation, F f) {
  for (vxNetTeilstreckeArray* list : {&installation.getZirkTeilstrecken(), &installation.getEntnahmeTeilstrecken()})
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
      if ((*list)[i] && (*list)[i]->getZirkErgebnis()) f(*(*list)[i]);
}

// Pipe friction, single resistances, apparatus and valve loss of the current set.
double ZSimSectionLoss(const vxNetTeilstrecke& section) {
  const CZirkErgebnis::Set& s = section.getZirkErgebnis()->current();
  return s.pipeFriction + s.singleResistances + s.apparatusLoss + s.valveLoss;
}

// getUfcSettings fills three outputs together; temperature and spread are needed only to make the
// call and are dropped.
int ZSimStage(const vxZirkAnlage& installation) {
  int stage = 0;
  double temperature = 0.0, spread = 0.0;
  installation.getUfcSettings(stage, temperature, spread);
  return stage;
}

// Without a CAD interface the answer is false, so such a run goes on until it converges, stalls or
// reaches the step limit.
bool ZSimCancelRequested() {
  CADWrapper* cad = CadInterface::Get();
  return cad && cad->isCancelRequested();
}

// The installation as the Newton system: one variable per flow path with a partner.
class ZSimAnlageSystem : public CZirkNewtonSystem {
 public:
  // Paths and loops are collected once, and index i means the same path in m_paths, m_loops and
  // the matrix rows. The raw pointers require that the network is not changed while the system
  // lives. Stage and disinfection flag are frozen here, whereas ZSimPathSet asks for the case each
  // time, so the case must not change either.
  explicit ZSimAnlageSystem(vxZirkAnlage& installation)
      : m_installation(installation), m_stage(ZSimStage(installation)), m_disinfection(!ZSimNormalSet()) {
    ForEachZirkPath(installation, [this](vxNetFliessweg& path) {
      m_paths.push_back(&path);
      std::vector<vxNetTeilstrecke*> loop;
      // Sections without a record are left out because residual() and shift() dereference the
      // record unchecked.
      for (vxNetTeilstrecke* s : ZirkLoopInFlowOrder(path))
        if (s && s->getZirkErgebnis()) loop.push_back(s);
      m_loops.push_back(std::move(loop));
    });
    m_tolerance = GetZirkSimulationToleranz(static_cast<int>(m_paths.size()));
  }

  int size() const override { return static_cast<int>(m_paths.size()); }
  double variable(int i) const override { return ZSimPathSet(*m_paths[i]).massFlow; }
  void setVariable(int i, double value) override { ZSimPathSet(*m_paths[i]).massFlow = value; }
  // The iterate lies in the summary itself, outside the normal and disinfection sets, so both
  // cases overwrite the same field.
  void setIterate(int i, double value) override { m_paths[i]->getSummary()->iterateMassFlow = value; }
  // Adds h to the path's own variable, to each section of its loop and to the fittings in those
  // sections that have a record. A section shared with other paths gets just h more, which is the
  // change in its total flow.
  void shift(int j, double h, bool evaluateAfter) override {
    ZSimPathSet(*m_paths[j]).massFlow += h;
    for (vxNetTeilstrecke* s : m_loops[j]) {
      s->getZirkErgebnis()->addCalcMassenstrom(h);
      for (INT_PTR k = 0; k < s->getBauteilCount(); ++k)
        if (CZirkErgebnis* r = s->getBauteilAt(k) ? s->getBauteilAt(k)->getZirkErgebnis() : nullptr)
          r->addCalcMassenstrom(h);
    }
    // Undoing a shift takes this exit: the flows are back, but temperatures and losses still
    // belong to the shifted state until the next evaluation. That saves one full pass per Jacobian
    // column.
    if (!evaluateAfter) return;
    PropagateCirculationTemperatures(m_installation);
    CalculateInstallationPressureLosses(m_installation);
  }
  // Positive when the pump offers more pressure than the loop consumes, negative when the losses
  // are larger. It only sums stored losses, so evaluate() or an evaluating shift() must have run
  // for the current flows.
  double residual(int i) override {
    double losses = 0.0;
    for (const vxNetTeilstrecke* s : m_loops[i]) losses += ZSimSectionLoss(*s);
    return GetVerfuegbarerPumpendruck(m_installation, m_stage, m_disinfection, m_paths[i], false) - losses;
  }
  // The order matters: the section flows come from the path variables, the temperatures depend on
  // those flows, and the losses are computed last from the updated state.
  void evaluate() override {
    DistributePathMassFlows(m_installation);
    PropagateCirculationTemperatures(m_installation);
    CalculateInstallationPressureLosses(m_installation);
  }
  double tolerance() const override { return m_tolerance; }
  bool cancelRequested() override { return ZSimCancelRequested(); }

 private:
  vxZirkAnlage& m_installation;
  int m_stage;
  bool m_disinfection;
  double m_tolerance = 20.0;
  std::vector<vxNetFliessweg*> m_paths;
  std::vector<std::vector<vxNetTeilstrecke*>> m_loops;
};

// The supply temperature of the simulated set (K).
double ZSimSupplyTemperature(const vxZirkAnlage& installation) {
  return ZSimNormalSet() ? installation.getVorlauftemperatur(-1) : installation.getGeneratorTemperatur();
}

// Logging of one run: on with the beta feature, the previous switch put back at the end.
class ZSimRunLog {
 public:
  // The previous switch is saved before anything is changed. Logging is forced off when the
  // conditions are not met, even if it was on before, so the run's log calls may stay
  // unconditional.
  explicit ZSimRunLog(double supplyCelsius) : m_previous(GetLogList().m_loggingEnabled) {
    CADWrapper* cad = CadInterface::Get();
    // Without the module's data folder no log file is written (never into the working folder).
    const CString folder = GetModuleDataFolder(GetModuleObject());
    m_on = cad && cad->isBetaFeatureEnabled(L"Logging") != 0 && !folder.IsEmpty();
    GetLogList().m_loggingEnabled = m_on;
    if (!m_on) return;
    CString path;
    // The folder is joined without a separator, so it has to end with one. The temperature is
    // rounded to whole degrees: a run at 60.2 °C writes to Zirkulationssimulation_60.log, and runs
    // rounding to the same degree share that name.
    path.Format(L"%sZirkulationssimulation_%.0f.log", folder.GetString(), supplyCelsius);
    OpenLogByName(kZSimLog, path);
  }
  // Closes the log only if this object opened it, then restores the switch on every way out of the
  // scope.
  ~ZSimRunLog() {
    if (m_on) CloseLogByName(kZSimLog);
    GetLogList().m_loggingEnabled = m_previous;
  }
  // A copy would close the log and restore the switch a second time.
  ZSimRunLog(const ZSimRunLog&) = delete;
  ZSimRunLog& operator=(const ZSimRunLog&) = delete;
  bool on() const { return m_on; }

 private:
  bool m_previous;
  bool m_on = false;
};

}  // namespace

// ---- the solver

double ZirkResidualNorm(CZirkNewtonSystem& system) {
  // Starting at 0 makes a system without rows report 0, which lies below every tolerance used
  // here.
  double norm = 0.0;
  for (int i = 0; i < system.size(); ++i) {
    const double r = std::fabs(system.residual(i));
    if (!std::isfinite(r)) return HUGE_VAL;  // a state without finite losses is never balanced
    norm = std::max(norm, r);
  }
  return norm;
}

// On entry the losses must already match the stored variables and norm must belong to that same
// state, because the first residuals are read without evaluating and the line search compares
// against norm. On an early return lambda and norm keep their entry values.
ZirkStepEnd ZirkNewtonStep(CZirkNewtonSystem& system, double& lambda, double& norm) {
  const int n = system.size();
  if (system.cancelRequested()) return ZirkStepEnd::kCancelled;
  // With no variables there is nothing to solve. SimulateCirculation then stops at its first step
  // with norm 0, which yields neither a report nor a balanced result.
  if (n == 0) return ZirkStepEnd::kStalled;
  ShMatrix x(n, 1), r(n, 1), jacobian(n, n), dx(n, 1);
  // x keeps the starting point of the step; the trials of the line search are all measured from
  // it, not from one another.
  for (int i = 0; i < n; ++i) {
    x.set(i, 0, system.variable(i));
    system.setIterate(i, x.get(i, 0));
  }
  if (system.cancelRequested()) return ZirkStepEnd::kCancelled;
  // The base residuals must be read before the first shift, since shifting overwrites the losses
  // they are summed from.
  for (int i = 0; i < n; ++i) {
    r.set(i, 0, system.residual(i));
    if (system.cancelRequested()) return ZirkStepEnd::kCancelled;
  }
  const double h = kZirkSimDifferenceStep;
  // Column j holds the change of every residual per kg/s of path j, so one temperature and loss
  // pass is needed per path. Paths that share sections or the temperature field influence each
  // other, which is why all rows are read for each column.
  for (int j = 0; j < n; ++j) {
    system.shift(j, h, true);
    for (int i = 0; i < n; ++i) jacobian.set(i, j, (system.residual(i) - r.get(i, 0)) / h);
    system.shift(j, -h, false);
    // Adding and then subtracting h can leave a rounding remainder; writing x back restores the
    // variable exactly. It precedes the cancel check so that an interrupted step leaves the
    // variables unshifted.
    system.setVariable(j, x.get(j, 0));
    if (system.cancelRequested()) return ZirkStepEnd::kCancelled;
  }
  if (!SolveEquationSystem(ShMatrix(jacobian), ShMatrix(r), dx)) return ZirkStepEnd::kStalled;
  // A solver may report success and still deliver infinities or NaN from a nearly singular matrix
  // or a non-finite residual; such a step must not reach the mass flows.
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(dx.get(i, 0))) return ZirkStepEnd::kStalled;
  if (system.cancelRequested()) return ZirkStepEnd::kCancelled;
  // norm is overwritten by each trial, so the value to be beaten is saved first.
  const double norm0 = norm;
  lambda = 1.0;
  for (;;) {
    // The floor keeps flows from becoming zero or reversing. With x = 0.002, dx = 0.003 and lambda
    // = 1 the result would be -0.001 and becomes 1e-12; with lambda = 0.5 it is 0.0005.
    for (int i = 0; i < n; ++i)
      system.setVariable(i, std::max(x.get(i, 0) - lambda * dx.get(i, 0), kZirkSimLowestMassFlow));
    system.evaluate();
    norm = ZirkResidualNorm(system);
    // Tested before the decrease condition, so a trial below the tolerance ends the run even if it
    // improved only a little.
    if (system.tolerance() > norm) return ZirkStepEnd::kConverged;
    // The required decrease shrinks with the step. From norm0 = 800 Pa the full step must reach
    // 600 Pa or less, half a step 700 Pa, a quarter step 750 Pa.
    if ((1.0 - lambda / 4.0) * norm0 >= norm) return ZirkStepEnd::kAccepted;
    // Halving from 1 allows 40 trials before lambda drops below 1e-12. When the search gives up,
    // the variables and norm are those of the last, tiny trial and not of x.
    lambda /= 2.0;
    if (lambda < kZirkSimSmallestStep) return ZirkStepEnd::kStalled;
  }
}

// Between the limits the tolerance grows by 1 Pa per path: 30 paths give 30 Pa.
double GetZirkSimulationToleranz(int paths) {
  if (paths <= 20) return 20.0;
  if (paths >= 40) return 40.0;
  return 20.0 + (paths - 20);
}

// Three linear pieces of a third each, meeting at 33.33 for 10000 Pa and at 66.66 for 1000 Pa. A
// norm of 5500 Pa gives 4500 * 33.33 / 9000 + 33.33 = 49.995, shown as 50.
int GetZirkSimulationProzent(double norm) {
  // Written as a negated comparison so that NaN also ends here; the HUGE_VAL of a state without
  // finite losses does so through the second condition.
  if (!(norm >= 0.0) || norm > 50000.0) return 1;
  double p = 0.0;
  if (norm > 10000.0)
    p = (50000.0 - norm) * 33.33 / 40000.0;
  else if (norm >= 1000.0)
    p = (10000.0 - norm) * 33.33 / 9000.0 + 33.33;
  else
    p = (1000.0 - norm) * 33.33 / 1000.0 + 66.66;
  const int percent = static_cast<int>(RoundToDecimals(p, 0));
  return percent < 2 ? 1 : percent;
}

// The limits belong to the milder side above 100: exactly 1000 Pa is a warning, and exactly 100 Pa
// is still a warning, not a hint. The result is cast to ReportKind, so the numbers must agree with
// that enumeration.
int GetZirkNormReportKind(double norm) {
  if (norm > 1000.0) return 0;
  if (norm >= 100.0) return 1;
  if (norm > 0.0) return 2;
  return -1;
}

// ---- the installation

int CountZirkSimulationPaths(vxZirkAnlage& installation) {
  int n = 0;
  ForEachZirkPath(installation, [&n](vxNetFliessweg&) { ++n; });
  return n;
}

// Both ends start at the same temperature, so the first evaluation begins from a network without
// any cooling.
void InitCirculationTemperatures(vxZirkAnlage& installation, double temperature) {
  ZSimForEachRecordSection(installation, [temperature](vxNetTeilstrecke& s) {
    CZirkErgebnis::Set& set = s.getZirkErgebnis()->current();
    set.inletTemperature = set.outletTemperature = temperature;
  });
}

void CalculateInstallationPressureLosses(vxZirkAnlage& installation) {
  ZSimForEachRecordSection(installation, [](vxNetTeilstrecke& s) { s.calculatePressureLoss(); });
}

// Only reads the stored losses, so the state must have been evaluated before. Without flow paths
// the norm is 0 and the result true.
bool ComputeCirculationResidualNorm(vxZirkAnlage& installation, double& norm) {
  ZSimAnlageSystem system(installation);
  norm = ZirkResidualNorm(system);
  return system.tolerance() > norm;
}

// A central pump takes precedence for all paths; otherwise the first pump along the path's section
// order is taken. Null means that the path has none.
vxNetBauteil* FindCirculationPump(vxZirkAnlage& installation, vxNetFliessweg& path) {
  if (vxNetBauteil* central = installation.getGenerator(); central && central->isCirculationPump()) return central;
  for (INT_PTR i = 0; i < path.getTeilstreckenCount(); ++i)
    if (vxNetTeilstrecke* s = path.getTeilstreckeAt(i))
      if (vxNetBauteil* pump = s->findBauteilByType(BT_PUMPE)) return pump;
  return nullptr;
}

void RefreshPipeThermalData() {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return;
  vxNetBauteilIterator it(pool);
  for (vxNetBauteil* b = it.first(); b; b = it.next())
    if (auto* pipe = dynamic_cast<TwRohr*>(b); pipe && b->getTypeCode() == BT_ROHR) {
      // The return values are dropped: the three calls are made for the data the pipe refreshes,
      // which the temperature calculation of the following evaluation then works with.
      GetUmgebungstemperaturKelvin(*pipe);
      pipe->getDaemmdicke(true);
      pipe->getWaermeleitfaehigkeit(true);
    }
}

void InitPathMassFlows(vxZirkAnlage& installation) {
  const int32_t calculationCase = GetCalculationCase();
  const int stage = ZSimStage(installation);
  const bool disinfection = !(calculationCase == 1 || calculationCase == 3);
  const vxUnitSetting* pressureUnit = usOeffnungsdruck_Pa();
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    CZirkFliesswegErgebnis::Set& set = ZSimPathSet(path);
    // Cleared first so that a path without a last section is left at 0 and not with the flow of an
    // earlier run.
    set.massFlow = 0.0;
    path.getSummary()->iterateMassFlow = 0.0;
    const INT_PTR count = path.getTeilstreckenCount();
    const vxNetTeilstrecke* last = count > 0 ? path.getTeilstreckeAt(count - 1) : nullptr;
    if (!last) return;
    // The start value comes from the path's last section. In the disinfection case its own flow is
    // preferred, and the normal flow serves when no positive one exists yet.
    double m0 = 0.0;
    if (const CZirkErgebnis* r = last->getZirkErgebnis()) {
      if (calculationCase == 1 || calculationCase == 3)
        m0 = r->normal.massFlow;
      else if (calculationCase == 2)
        m0 = r->disinfection.massFlow > 0.0 ? r->disinfection.massFlow : r->normal.massFlow;
    }
    // Has to precede the next line, which reads the opening pressure from the summary.
    path.accumulateSectionResults();
    const double opening = path.getSummary()->openingPressure;
    const double p = GetVerfuegbarerPumpendruck(installation, stage, disinfection, &path, true);
    // A path whose pump pressure exceeds the opening pressure by no more than 100 Pa starts almost
    // at rest, at 0.01 kg/h. Example: opening 2000 Pa and pump 2050 Pa, since 2100 >= 2050.
    if (opening + 100.0 >= p) m0 = 0.01 / 3600.0;
    // A missing, zero, negative or non-finite start value becomes 5 kg/h; the 0.01 kg/h set above
    // is positive and survives.
    if (!(m0 > 0.0) || !std::isfinite(m0)) m0 = 5.0 / 3600.0;
    ZSimPathSet(path).massFlow = m0;
    path.getSummary()->iterateMassFlow = m0;
    // Tested first because a path without any pump pressure generally meets the second condition
    // too and should get only the stronger message.
    if (p <= 0.0) {
      AddZirkReport(kReportWarning, kLevelFirst, L"Fehlende Versorgung mit Pumpendruck",
                    TranslateModuleText(L"Dieser Fließweg wird nicht mit Pumpenleistung versorgt."), installation,
                    &path, nullptr, nullptr, true);
    } else if (opening + 100.0 >= p) {
      CString text;
      text.Format(TranslateModuleText(L"Dieser Fließweg wird nicht ausreichend mit Pumpenleistung versorgt!\n Der "
                                      L"Öffnungsdruck des Rückflussverhinderers (RV) beträgt %s %s. Die "
                                      L"Pumpendruckdifferenz ist geringer.\n Abhilfe: Verringerung der "
                                      L"Öffnungsdruckdifferenz des RV bzw. Erhöhung der Pumpenleistung"),
                  vxUnits::base2TargetString(opening, pressureUnit).GetString(),
                  vxUnits::getUnitLabel(pressureUnit).GetString());
      AddZirkReport(kReportWarning, kLevelFirst, L"Unterversorgung mit Pumpendruck", text, installation, &path, nullptr,
                    nullptr, true);
    }
  });
}

// Builds a fresh system for a single step, so norm must come from a preceding
// ComputeCirculationResidualNorm on the evaluated state.
ZirkStepEnd CirculationNewtonStep(vxZirkAnlage& installation, double& lambda, double& norm) {
  ZSimAnlageSystem system(installation);
  return ZirkNewtonStep(system, lambda, norm);
}

bool SimulateCirculation(vxZirkAnlage& installation) {
  // Leaves before the dialog is opened and before the installation's summary is touched, so
  // earlier results stay in place.
  if (installation.getZirkFliesswege().GetSize() == 0) return false;
  const double supply = ZSimSupplyTemperature(installation);
  const vxUnitSetting* degrees = usTemperatur_DegC();
  CZirkWaitMessageBoxDlg* wait = GetZirkWaitDialog();
  StartZirkWaitDialog(wait, &installation);
  CString text;
  text.Format(TranslateModuleText(L"Simulation (%s %s): Analysiere Massenströme..."),
              vxUnits::base2TargetString(supply - 273.15, degrees).GetString(),
              vxUnits::getUnitLabel(degrees).GetString());
  SetZirkWaitStatus(wait, text);
  UpdateZirkWaitProgress(wait, 0);

  CLogList& logs = GetLogList();
  bool balanced = false;
  double norm = 0.0;
  int steps = 0;
  {
    ZSimRunLog log(supply - 273.15);
    WriteToLogByName(logs, kZSimLog, L"\n\n///////////////////Anfang Simulation///////////////////////////");
    WriteToLogByName(logs, kZSimLog, L"\nSpeichertemperatur: %.1f °C", supply - 273.15);
    WriteToLogByName(logs, kZSimLog, L"\n");

    // Start flows, start temperatures and pipe data must all be set before the first evaluate(),
    // and the norm can be read only after it, because the first Newton step needs a consistent
    // state.
    InitPathMassFlows(installation);
    InitCirculationTemperatures(installation, supply);
    RefreshPipeThermalData();
    double lambda = 1.0;
    ZSimAnlageSystem system(installation);
    system.evaluate();
    ComputeCirculationResidualNorm(installation, norm);
    UpdateZirkWaitProgress(wait, 0);

    for (int step = 1;; ++step) {
      UpdateZirkWaitProgress(wait, GetZirkSimulationProzent(norm));
      WriteToLogByName(logs, kZSimLog, L"\n\n");
      WriteToLogByName(logs, kZSimLog, L"\nSchritt %d", step);
      WriteToLogByName(logs, kZSimLog, L"\nGleichungssystem lösen...");
      const ZirkStepEnd result = ZirkNewtonStep(system, lambda, norm);
      steps = step;
      WriteToLogByName(logs, kZSimLog, L"\nMaximum Norm: %.2f Pa", norm);
      WriteToLogByName(logs, kZSimLog, L"\nRelaxationsfaktor: %.10f ", lambda);
      // Comes before the cancel question, so a finished or last permitted step ends the run
      // without asking. Only convergence sets balanced here.
      if (result == ZirkStepEnd::kConverged || result == ZirkStepEnd::kStalled || step >= kZirkSimMaxSteps) {
        if (result == ZirkStepEnd::kConverged) balanced = true;
        // A step that stalled before its line search leaves losses from the last shifted column;
        // this pass brings all results in line with the stored mass flows.
        system.evaluate();
        break;
      }
      if (ZSimCancelRequested() || result == ZirkStepEnd::kCancelled) {
        const int answer = ShowModuleMessageBox(
            TranslateModuleText(L"Die Massenströme des Zirkulationsnetzes sind noch nicht vollständig "
                                L"ausbalanciert.\nSoll dennoch unterbrochen werden?"),
            MB_YESNO | MB_ICONQUESTION, CString());
        if (answer == IDYES) break;
        // The user goes on: a cancelled step may have left shifted temperatures and losses, and
        // the next step reads its residuals without evaluating.
        system.evaluate();
      }
    }

    // The path totals are gathered only now, after the sections have their final values.
    ForEachZirkPath(installation, [](vxNetFliessweg& path) { path.accumulateSectionResults(); });
    if (!balanced) {
      const int kind = GetZirkNormReportKind(norm);
      // After a stall, the step limit or an interruption, a remaining norm of 60 Pa is still
      // accepted as balanced, though the report is written all the same.
      if (kind == 2) balanced = true;  // a hint: counts as balanced
      if (kind >= 0) {
        CString report;
        report.Format(TranslateModuleText(L"Das Zirkulationsnetz konnte mittels Simulation nicht vollständig "
                                          L"abgeglichen werden.\n Maximaler Restdruckverlust +/-%s %s \n Abhilfe: "
                                          L"Pumpeneinstellung varieren, Öffnungsdruck des Rückflussverhinderers, "
                                          L"Nennweiten, Dämmungen etc. prüfen"),
                      vxUnits::base2TargetString(norm, usDruckVerlust_Pa()).GetString(),
                      vxUnits::getUnitLabel(usDruckVerlust_Pa()).GetString());
        AddZirkReport(static_cast<ReportKind>(kind), kLevelFirst, L"Überschreitung des Normdrucks", report,
                      installation, nullptr, nullptr, nullptr, false);
      }
    }
    WriteToLogByName(logs, kZSimLog, L"\n");
    WriteToLogByName(logs, kZSimLog, L"\nLösung: %s", balanced ? L"gefunden" : L"nicht gefunden");
    WriteToLogByName(logs, kZSimLog, L"\n//////////////////Ende Simulation//////////////////////////////");
  }

  UpdateZirkWaitProgress(wait, 100);
  AfxRunTimers(400);
  HideZirkWaitDialog(wait);
  DestroyZirkWaitDialog();

  bool designSet = false;
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    // The iteration cannot be left early, so later paths return at once; only the first path with
    // a pump becomes a design path, for both flag values.
    if (designSet) return;
    if (vxNetBauteil* pump = FindCirculationPump(installation, path)) {
      pump->setDesignFliessweg(&path, true);
      pump->setDesignFliessweg(&path, false);
      designSet = true;
    }
  });

  // Written to the set of the current case, so the normal and the disinfection run keep separate
  // figures.
  CZirkAnlageErgebnis::Set& summary = ZSimInstallationSet(installation);
  summary.simulationSteps = steps;
  summary.simulationNorm = norm;
  summary.simulationBalanced = balanced;
  return balanced;
}

// ---- the simulated run with thermal disinfection

namespace {

constexpr double kZSimHygieneMinimum = 343.15;  // K, 70 °C
constexpr double kZSimHeaterLimit = 358.15;     // K, 85 °C
constexpr int kZSimMaxDisinfectionRounds = 32;  // guard: every round raises a pump or the heater

void ZSimRefreshAndWait() {
  if (CADWrapper* cad = CadInterface::Get()) cad->updateDisplay();
  AfxRunTimers(100);
}

// One of the disinfection texts: 70 °C and the temperature reached, then the heater limit when asked
// (the display unit's base is °C).
CString ZSimDisinfectionText(const wchar_t* format, double reachedKelvin, bool withLimit) {
  const vxUnitSetting* degrees = usTemperatur_DegC();
  const CString unit = vxUnits::getUnitLabel(degrees);
  CString text;
  // All six arguments are passed every time; a format with four placeholders ignores the last two.
  // The temporary strings live until Format returns, which keeps the GetString pointers valid.
  text.Format(TranslateModuleText(format),
              vxUnits::base2TargetString(kZSimHygieneMinimum - 273.15, degrees).GetString(), unit.GetString(),
              vxUnits::base2TargetString(reachedKelvin - 273.15, degrees).GetString(), unit.GetString(),
              withLimit ? vxUnits::base2TargetString(kZSimHeaterLimit - 273.15, degrees).GetString() : L"",
              withLimit ? unit.GetString() : L"");
  return text;
}

// Each round simulates, checks the lowest temperature and raises one thing: first the pumps,
// without asking, and only when they have no more to give the heater, with the user's consent.
void ZSimDisinfectionLoop(vxZirkAnlage& installation, const std::function<bool(vxZirkAnlage&)>& simulate) {
  C1988Config* settings = GetModuleSettings();
  for (int round = 0; round < kZSimMaxDisinfectionRounds; ++round) {
    // An unbalanced run ends the loop, as its temperatures are no basis for raising anything.
    if (!simulate(installation)) return;
    const double lowest = GetZirkMinimaltemperatur(installation, true);
    // Rounded to whole degrees, so 69.55 °C counts as 70 and suffices, while 69.45 °C counts as 69
    // and leads to another measure.
    const double reachedC = std::floor(lowest - 273.15 + 0.5);
    if (reachedC >= 70.0) return;
    const double reached = reachedC + 273.15;
    ZSimRefreshAndWait();
    if (SetZirkPumpenMaximal(installation, 1)) {
      ShowModuleMessageBox(ZSimDisinfectionText(L"Thermische Desinfektion: In der Anlage wird die hygienische "
                                                L"Mindesttemperatur von %s %s \nunterschritten (%s %s). Die Pumpen "
                                                L"werden auf maximale Drehzahl eingestellt.",
                                                reached, false),
                           MB_OK | MB_ICONINFORMATION);
      continue;
    }
    // Rounded to a tenth of a degree before the comparison, so 84.96 °C already counts as the
    // limit of 85.
    const double heaterC = std::floor((installation.getGeneratorTemperatur() - 273.15) * 10.0 + 0.5) / 10.0;
    if (heaterC >= 85.0) {
      ShowModuleMessageBox(ZSimDisinfectionText(L"Thermische Desinfektion: In der Anlage wird die hygienische "
                                                L"Mindesttemperatur von %s %s \nunterschritten (%s %s). Eine "
                                                L"weitere Erhöhung der Temperatur des Trinkwassererwärmers über %s "
                                                L"%s ist nicht sinnvoll.",
                                                reached, true),
                           MB_OK | MB_ICONINFORMATION);
      return;
    }
    const int answer = ShowModuleMessageBox(
        ZSimDisinfectionText(L"Thermische Desinfektion: In der Anlage wird die hygienische Mindesttemperatur von %s "
                             L"%s \nunterschritten (%s %s). Soll die Temperatur des Trinkwassererwärmers angehoben "
                             L"werden?",
                             reached, false),
        MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES || !settings) return;
    // Raises the setting by the missing degrees, a difference being the same in °C and K. With
    // 343.15 K set and 66 °C reached it becomes 347.15 K; the limit caps it at 358.15 K.
    settings->hotWaterTemperatureThermal =
        std::min(settings->hotWaterTemperatureThermal + (70.0 - reachedC), kZSimHeaterLimit);
  }
}

}  // namespace

void RunZirkSimulationCases(vxZirkAnlage& installation, const std::function<bool(vxZirkAnlage&)>& simulate) {
  const std::function<bool(vxZirkAnlage&)> run =
      simulate ? simulate : [](vxZirkAnlage& z) { return SimulateCirculation(z); };
  ZSimRefreshAndWait();
  {
    // The inner braces end the normal case before the disinfection case is set. The result of the
    // run is not used: an unbalanced normal run does not prevent the disinfection run.
    CCalculationCaseScope normal(kCalcCirculationNormal);
    run(installation);
  }
  if (GetModuleProfile().thermalDisinfection == 0) return;
  CCalculationCaseScope disinfection(kCalcCirculationDisinfection);
  // Circulation other than hot water is simulated once, without the 70 °C check and without
  // raising pumps or heater.
  if (!installation.isWarmwasserZirkulation())
    run(installation);
  else
    ZSimDisinfectionLoop(installation, run);
}
