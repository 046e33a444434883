// The gas calculation driver with its preparation steps and the operating pressures.
#include "gaspipe/GasCalculation.h"
#include "gaspipe/GasMaterials.h"

#include <cfloat>
#include <cmath>

#include <corebase/BetaCode.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CommandGuard.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/ModuleFunctions.h>
#include <corebase/WaitMessage.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxReportUtil.h>

#include "GasCalcSupport.h"
#include "gaspipe/GasCalc.h"
#include "gaspipe/GasCalculationDlg.h"
#include "gaspipe/GasCapture.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasNetUtils.h"
#include "gaspipe/GasSettings.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilnetz.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "gaspipe/GasReportLevels.h"

namespace gascalc {

// Runs the gas calculation of the current installation, from the user command through capture,
// preparation, sizing, balancing and checks to the result dialog. RunGasCalculation is the driver:
// it calls the preparation steps in a fixed order, and the steps share their data through the
// installation's sections and flow paths, where one step leaves pressures, loads, marks or flow
// directions that a later one reads. Findings go into the container's report list, while the
// return value only says whether the run came through. The small functions in gascalc give the
// steps access to the current container, installation and settings.
CString T(const wchar_t* text) { return ModuleTranslate(text); }

vxGasNetContainer* Container() { return GetGasNetContainer(); }

// Null both when there is no container and when the current installation is not a vxGasAnlage. The
// steps fetch it anew at each call instead of taking it as a parameter, so they all work on
// whatever installation is current.
vxGasAnlage* Installation() {
  vxGasNetContainer* c = Container();
  return c ? dynamic_cast<vxGasAnlage*>(c->getCurrentAnlage()) : nullptr;
}

// Without settings the reference goes to a static default object, so callers read it without a
// null test. Code that changes settings has to go through GetGasSettings, as RunGasCalculation
// does.
const GasEinstellungen& Settings() {
  static const GasEinstellungen defaults;
  const GasEinstellungen* s = GetGasSettings();
  return s ? *s : defaults;
}

void Report(ReportKind kind, ReportLevel level, const CString& title, const CString& text, vxNetAnlage* installation,
            vxNetFliessweg* path, vxNetTeilstrecke* section, vxNetBauteil* component, bool merge) {
  ReportTo(kind, level, title, text,
           {.installation = installation, .flowPath = path, .section = section, .component = component}, merge);
}

// Keeps the installation's order and leaves out paths of another class. A null installation gives
// an empty list, so the loops of the steps simply do not run.
std::vector<vxGasFliessweg*> Paths(vxNetAnlage* installation) {
  std::vector<vxGasFliessweg*> paths;
  if (!installation) return paths;
  for (vxNetFliessweg* p : installation->getFliesswege())
    if (auto* g = dynamic_cast<vxGasFliessweg*>(p)) paths.push_back(g);
  return paths;
}

// Keeps the order of the path, which the callers take as running from the network start to the
// consumer. The path itself must not be null.
std::vector<vxGasTeilstrecke*> Sections(const vxNetFliessweg* path) {
  std::vector<vxGasTeilstrecke*> sections;
  for (vxNetTeilstrecke* s : path->getTeilstrecken())
    if (auto* g = dynamic_cast<vxGasTeilstrecke*>(s)) sections.push_back(g);
  return sections;
}

// Reads the installation's own section list instead of going through the paths, so a section
// shared by several paths is not met again for each of them. The steps use it to reset values
// before they go through the paths.
std::vector<vxGasTeilstrecke*> InstallationSections(vxNetAnlage* installation) {
  std::vector<vxGasTeilstrecke*> sections;
  if (!installation) return sections;
  for (vxNetTeilstrecke* s : installation->getTeilstrecken())
    if (auto* g = dynamic_cast<vxGasTeilstrecke*>(s)) sections.push_back(g);
  return sections;
}

vxNetBauteil* FindIn(const vxNetTeilstrecke* section, bool (*is)(const vxNetBauteil*)) {
  for (vxNetBauteil* b : section->getBauteile())
    if (is(b)) return b;
  return nullptr;
}

bool IsMonitorOrMonitorRegulator(const vxNetBauteil* b) { return IsGasFlowMonitor(b) || IsGasRegulatorWithMonitor(b); }

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
double RoundHalfUp(double value) { return std::floor(value + 0.5); }

double PathLoss(const vxGasFliessweg* path) { return path->getStaticBalance(0); }

}  // namespace gascalc

using namespace gascalc;

namespace {

// One flag for the whole process, not for an installation. RunGasCalculation reads it under
// procedure 5 to choose the report for a switched-off balancing.
bool g_multilayer = false;
// Returns a reference to the static pointer, so that GasCalculationStepScope can hand over the
// slot itself and not a copy of its content.
GasStepObserver*& StepSlot() {
  static GasStepObserver* observer = nullptr;
  return observer;
}

// Called when a stage has been passed. A run that ends early, for instance at a failed network
// check, does not announce the stages it did not reach.
void StepDone(const char* step) {
  if (GasStepObserver* observer = StepSlot()) observer->stepDone(step, true);
}

// The text is translated first and filled in afterwards, so a translation has to keep the one %s
// for the installation's name. Without a wait window nothing happens.
void ShowWait(CWaitMessage* wait, const wchar_t* format, int percent) {
  if (!wait) return;
  vxGasAnlage* installation = Installation();
  CString text;
  text.Format(T(format), installation ? installation->getDisplayName().GetString() : L"");
  wait->Show(text, percent);
}

void Progress(CWaitMessage* wait, int percent) {
  if (wait) wait->SetProzent(percent);
}

// Returns whether the gas properties allow a calculation; an error names each setting that does not.
bool CheckGasProperties() {
  bool ok = true;
  // Each setting is checked even after one has failed, so a single run reports all the bad ones.
  const auto check = [&](double value, const wchar_t* name) {
    // The finiteness test is needed beside the comparison: infinity is greater than 0 and would
    // pass it.
    if (std::isfinite(value) && value > 0.0) return;
    CString text;
    text.Format(T(L"Die Einstellung %s muss größer als 0 sein (%g)."), name, value);
    Report(kReportError, kLevelFirst, T(L"Ungültige Gaseigenschaft"), text, Installation(), nullptr, nullptr, nullptr);
    ok = false;
  };
  check(GetCalorificValue(), L"GAS_HEIZWERT");
  check(GetStandardDensity(), L"GAS_DICHTE");
  check(Settings().viskositaet, L"GAS_VISKOSITAET");
  return ok;
}

// Returns whether no value a result depends on was refused where it was read: the drawing's
// variables and the consumers' loads of the technical data; an error names each refusal.
bool CheckRefusedInputs() {
  vxGasAnlage* installation = Installation();
  bool ok = true;
  for (const CString& refusal : GetGasSettingRefusals()) {
    Report(kReportError, kLevelFirst, T(L"Ungültige Zeichnungsvariable"), refusal, installation, nullptr, nullptr,
           nullptr);
    ok = false;
  }
  // Loads are read per flow path, so the report can name the path and its consumer. A path without
  // a consumer, or one whose consumer has an empty refusal text, is passed over.
  for (vxGasFliessweg* p : Paths(installation)) {
    vxGasVerbraucher* consumer = p->getConsumer();
    if (!consumer || consumer->getLoadRefusal().IsEmpty()) continue;
    Report(kReportError, kLevelFirst, T(L"Ungültige technische Daten"), consumer->getLoadRefusal(), installation, p,
           nullptr, consumer);
    ok = false;
  }
  return ok;
}

// Goes through the network depth first, away from the start, and sets flowDirection to 0 at the
// connection the gas enters by and to 1 where it leaves. `from` is the neighbour the walk came
// from, and its index gives the inlet. The result is false when `from` is not among the
// connections, when a component has more than four of them, or when the depth limit is passed; a
// false from a branch ends the walk there.
bool MarkFlowDirection(vxNetBauteil* component, vxNetBauteil* from, int depth) {
  if (!component || depth > 1000000) return false;
  const int n = component->getAnschlussCount();
  const int i = component->findAnschlussIndex(from);
  if (i < 0 || i >= n) return false;
  // An open connection counts as success, since nothing lies behind it that could be marked.
  const auto next = [&](int index) {
    vxNetBauteil* partner = nullptr;
    if (!component->getConnectedBauteil(index, partner) || !partner) return true;
    return MarkFlowDirection(partner, component, depth + 1);
  };
  // A component with a single connection ends the branch; the gas can only enter there.
  if (n == 1) {
    component->getAnschlussAt(0)->flowDirection = 0;
    return true;
  }
  if (n == 2) {
    // A two-way part reached through connection 1 is turned round, so that afterwards connection 0
    // is its inlet and connection 1 its outlet. Searches that go upstream by 0 and downstream by 1
    // depend on this.
    if (i == 1) component->swapAnschluesse(0, 1);
    component->getAnschlussAt(0)->flowDirection = 0;
    component->getAnschlussAt(1)->flowDirection = 1;
    return next(1);
  }
  if (n == 3 || n == 4) {
    // Tees and crosses are not turned round, only marked: a tee entered at index 1 gets 1, 0, 1.
    // All connections are marked before the walk goes into the branches.
    for (int c = 0; c < n; ++c) component->getAnschlussAt(c)->flowDirection = c == i ? 0 : 1;
    for (int c = 0; c < n; ++c)
      if (c != i && !next(c)) return false;
    return true;
  }
  return false;
}

}  // namespace

void SetGasMultilayerInUse(bool on) { g_multilayer = on; }
bool IsGasMultilayerInUse() { return g_multilayer; }

// Takes the first component of the first section of the first flow path, and accepts it only when
// it says it is a network start. The result is null for an installation without paths or with an
// empty first section.
vxNetBauteil* GetInstallationStart(vxNetAnlage* installation) {
  if (!installation || installation->getFliesswege().IsEmpty()) return nullptr;
  const vxNetTeilstrecke* first = installation->getFliesswege()[0]->getTeilstrecke(0);
  vxNetBauteil* start = first && first->getBauteilCount() > 0 ? first->getBauteilAt(0) : nullptr;
  return start && start->isNetStart() ? start : nullptr;
}

// In Pa. The result is 0 when there is no start, when the start has no GasSectionRole or gives no
// pressure, or when the value is not finite. RunGasCalculation takes such a 0 as "not given" and
// opens the start's properties.
double GetInstallationSupplyPressure(vxNetAnlage* installation) {
  vxNetBauteil* start = GetInstallationStart(installation);
  const auto* role = dynamic_cast<const GasSectionRole*>(start);
  double pascal = 0.0;
  if (role && role->getStartPressure(pascal) && std::isfinite(pascal)) return pascal;
  return 0.0;
}

int GetCurrentInstallationFlowPathCount() {
  vxGasAnlage* installation = Installation();
  return installation ? static_cast<int>(installation->getFliesswege().GetSize()) : 0;
}

// With an installation only its paths are reset; with null, those of the whole container.
void ResetFlowPathMarks(vxNetAnlage* installation) {
  vxGasNetContainer* c = Container();
  if (installation) {
    for (vxNetFliessweg* p : installation->getFliesswege()) p->setVisited(false);
  } else if (c) {
    for (vxNetFliessweg* p : c->getFliesswege()) p->setVisited(false);
  }
}

// Also true when there is no path or no section at all, as is AreNoSectionsFixed. With an empty
// installation both therefore hold at the same time.
bool AreAllSectionsFixed() {
  for (vxGasFliessweg* p : Paths(Installation()))
    for (vxGasTeilstrecke* s : Sections(p))
      if (!s->hasFixedDn()) return false;
  return true;
}

bool AreNoSectionsFixed() {
  for (vxGasFliessweg* p : Paths(Installation()))
    for (vxGasTeilstrecke* s : Sections(p))
      if (s->hasFixedDn()) return false;
  return true;
}

// Works in three passes over the paths. First each section goes back to -1. Then the sections
// between the consumer and the nearest branch get 1 when there is just one path, or 2 when there
// are several. The rest get 4 up to and including the meter's section and 3 behind it. For a valve
// section, a meter section ending in a tee and two branches, the kinds are 4, 4, 2 and 2.
void AssignGasPipeKinds() {
  const std::vector<vxGasFliessweg*> paths = Paths(Installation());
  for (vxGasFliessweg* p : paths)
    for (vxGasTeilstrecke* s : Sections(p)) s->setPipeKind(-1);
  const int single = paths.size() < 2 ? 1 : 2;
  for (vxGasFliessweg* p : paths) {
    const std::vector<vxGasTeilstrecke*> sections = Sections(p);
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
      // Ends before the kind is set, so a section that contains a tee or cross is not counted as
      // part of the consumer's own line.
      if (FindIn(*it, [](const vxNetBauteil* b) { return b->getAnschlussCount() >= 3; })) break;
      (*it)->setPipeKind(single);
    }
  }
  for (vxGasFliessweg* p : paths) {
    bool meterPassed = false;
    for (vxGasTeilstrecke* s : Sections(p)) {
      const int kind = s->getPipeKind();
      if (kind == 1 || kind == 2) continue;
      // A shared section is met again on the next path. A 4 is then decided anew and may become 3,
      // but a 3 stays, so once a path has found a section behind a meter, no later path takes that
      // back.
      if (kind == -1)
        s->setPipeKind(meterPassed ? 3 : 4);
      else if (kind == 4)
        s->setPipeKind(meterPassed ? 3 : 4);
      else if (kind != 3)
        s->setPipeKind(-1);
      // Noted only after the section has its kind, so the meter's own section still counts as
      // lying in front of the meter.
      if (FindIn(s, IsGasMeter)) meterPassed = true;
    }
  }
}

namespace {

// The index of the pressure regulator that splits the section's pressure stages: the last
// regulator with a pipe behind it inside the section; -1 when there is none.
int StageSplitIndex(const vxGasTeilstrecke* section) {
  int regulator = -1, split = -1;
  // Pipe, regulator, pipe gives 1; pipe, regulator gives -1, because nothing in the section works
  // at the outlet pressure. For regulator, pipe, regulator the result is 0, as the second
  // regulator has no pipe behind it.
  for (INT_PTR i = 0; i < section->getBauteilCount(); ++i) {
    const vxNetBauteil* b = section->getBauteilAt(i);
    if (IsGasRegulator(b))
      regulator = static_cast<int>(i);
    else if (b && b->isRohr() && regulator >= 0)
      split = regulator;
  }
  return split;
}

}  // namespace

// Goes from the consumer back to the start and sets mark 0 on the sections in front of the
// regulator nearest to the consumer. Sections behind it keep the mark they have, and so does each
// section of a path without a regulator. The flow monitor checks for TRF 2012 tell the pressure
// ranges apart by this mark.
void SetRegulatorMarks() {
  for (vxGasFliessweg* p : Paths(Installation())) {
    const std::vector<vxGasTeilstrecke*> sections = Sections(p);
    bool upstream = false;
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
      // A section that a regulator splits belongs to the stage behind it (its pipes behind the
      // regulator carry the outlet pressure); the sections in front of it do not.
      if (!upstream && FindIn(*it, IsGasRegulator)) {
        // Set before the split test, so only the regulator nearest to the consumer can spare its
        // section the mark. A second regulator further upstream gets its section marked even when
        // there is a pipe behind it.
        upstream = true;
        if (StageSplitIndex(*it) >= 0) continue;
      }
      if (upstream) (*it)->setRegulatorMark(0);
    }
  }
}

// Carries the pressure along each path from the supply to the consumer, all in Pa, and stores it
// in the sections. The limits depend on the procedure and are compared on the way. A breach is
// only reported; the pressures are set all the same and the run goes on.
void SetGasOperatingPressures() {
  vxGasAnlage* installation = Installation();
  const int procedure = GetGasProcedure();
  const bool relaxed = BetaCode::Check(L"ZIMBROKENT") != 0;
  // These are the limits for procedures without their own: 500000 Pa is 5000 mbar. Procedures 0,
  // 1, 4 and 5 overwrite the supply and consumer limits below, so the ZIMBROKENT switch does not
  // raise these for them.
  double minSupply = 0.0, maxSupply = relaxed ? 50000000.0 : 500000.0, minOutlet = 0.0;
  double maxConsumer = procedure == 3 ? 500000.0 : (relaxed ? 50000000.0 : 500000.0);
  if (procedure == 0 || procedure == 5) minSupply = 2000, maxSupply = 10000, minOutlet = 2000;
  if (procedure == 1) minSupply = 4750, maxSupply = 70000, minOutlet = 4750;
  if (procedure == 4) minSupply = 4500, maxSupply = 70000, minOutlet = 4500;
  if (procedure == 0 || procedure == 1 || procedure == 4 || procedure == 5) maxConsumer = 10000.0;
  vxNetBauteil* start = GetInstallationStart(installation);
  const double supply = GetInstallationSupplyPressure(installation);
  for (vxGasFliessweg* path : Paths(installation)) {
    double p = supply;
    if (start && !FindClassOverTwoWayParts(start, 1, 1, RUNTIME_CLASS(vxGasDruckregler))) {
      // Both sides are rounded to whole mbar, as the report prints them. With a minimum of 2000
      // Pa, a supply of 1996 Pa counts as 20 mbar and passes, while 1940 Pa counts as 19 mbar and
      // is reported.
      const double mbar = RoundHalfUp(supply / 100.0);
      CString text;
      if (mbar > RoundHalfUp(maxSupply / 100.0)) {
        text.Format(T(L"Der vorgegebene Druck ist größer als der maximal zulässige Druck von %.0f mbar"),
                    RoundHalfUp(maxSupply / 100.0));
        Report(kReportError, kLevelFirst, T(L"Überschreitung der Druckgrenze"), text, installation, nullptr, nullptr,
               start);
      } else if (mbar < RoundHalfUp(minSupply / 100.0)) {
        text.Format(T(L"Der vorgegebene Druck ist kleiner als der minimal zulässige Druck von %.0f mbar"),
                    RoundHalfUp(minSupply / 100.0));
        Report(kReportError, kLevelFirst, T(L"Unterschreitung der Druckgrenze"), text, installation, nullptr, nullptr,
               start);
      }
    }
    const std::vector<vxGasTeilstrecke*> sections = Sections(path);
    for (vxGasTeilstrecke* s : sections) {
      // The section first gets the pressure that arrives, and an earlier split is removed. Without
      // this a regulator deleted since the last run would leave its stage behind in the section.
      s->setOperatingPressure(p, 0);
      s->setPressureStageSplit(-1, 0.0);
      vxNetBauteil* regulator = FindIn(s, IsGasRegulator);
      const auto* role = dynamic_cast<const GasSectionRole*>(regulator);
      double q = 0.0;
      // Without a regulator, or with one that gives no outlet pressure, `p` passes unchanged to
      // the next section.
      if (!role || !role->getOutletPressure(q)) continue;
      CString text;
      if (q < minOutlet) {
        text.Format(T(L"Der vorgegebene Druck ist kleiner als der min. zul. Druck von %.0f mbar"), minOutlet / 100.0);
        Report(kReportError, kLevelSecond, T(L"Unterschreitung der Druckgrenze"), text, installation, nullptr, nullptr,
               regulator);
      }
      // The comparison is with the pressure arriving at this regulator, which behind another
      // regulator is that one's outlet pressure and no longer the supply.
      if (q > p) {
        text.Format(T(L"Der vorgegebene Druck von %.0f mbar ist größer als der am Netzeingang eingestellte Druck von "
                      L"%.0f mbar"),
                    q / 100.0, p / 100.0);
        Report(kReportError, kLevelSecond, T(L"Überschreitung der Druckgrenze"), text, installation, nullptr, nullptr,
               regulator);
      }
      // A regulator inside the section: the section works at its outlet pressure from there on.
      if (const int split = StageSplitIndex(s); split >= 0) {
        s->setOperatingPressure(q, 0);
        s->setPressureStageSplit(split, p);
      }
      // With 5000 Pa arriving and a regulator set to 2300 Pa at the section's end, the section
      // keeps 5000 Pa and the next one starts at 2300 Pa. With a pipe behind the regulator the
      // section itself goes to 2300 Pa and stores the 5000 Pa together with the split index.
      p = q;
    }
    if (sections.empty()) continue;
    const double atConsumer = sections.back()->getOperatingPressure(0);
    if (atConsumer <= maxConsumer) continue;
    CString text;
    const wchar_t* rule =
        L"Der Betriebsdruck von %.0f mbar am Verbraucher ist größer\nals der nach TRGI zugelassene "
        L"Druck von %.0f mbar";
    ReportLevel level = kLevelSecond;
    // This limit is in mbar and serves only the text, while maxConsumer holds the tested value in
    // Pa. The two have to be changed together: 10000 Pa goes with 100 mbar, and 500000 Pa with
    // 5000 mbar.
    double limit = 100.0;
    if (procedure == 1)
      rule =
          L"Der Betriebsdruck von %.0f mbar am Verbraucher ist größer\nals der nach TRF zugelassene Druck von %.0f "
          L"mbar";
    if (procedure == 2 || procedure == 3) {
      rule =
          L"Der Betriebsdruck von %.0f mbar am Verbraucher ist größer\nals der allg. zugelassene Druck von %.0f mbar";
      level = kLevelThird;
      limit = procedure == 2 && relaxed ? 500000.0 : 5000.0;
    }
    if (procedure == 4) {
      rule =
          L"Der Betriebsdruck von %.0f mbar am Verbraucher ist größer\nals der nach TRF 2012 zugelassene Druck von "
          L"%.0f mbar";
      level = kLevelThird;
    }
    text.Format(T(rule), atConsumer / 100.0, limit);
    Report(kReportError, level, T(L"Überschreitung der Druckgrenze"), text, installation, path, nullptr, nullptr);
  }
}

// Hands the load of each path's consumer to all sections of that path. A section shared by two
// paths with loads of 20 and 10 thus gets both, while the branches get only their own. A path
// without a consumer passes a load of 0.
void AccumulateConsumerLoads() {
  vxGasAnlage* installation = Installation();
  // All sections are cleared before the first load is added; otherwise a second run would add to
  // the loads of the first.
  for (vxGasTeilstrecke* s : InstallationSections(installation)) s->clearLoads();
  const bool trgi2018 = GetGasProcedure() == kGasTrgi2018;
  for (vxGasFliessweg* p : Paths(installation)) {
    vxGasVerbraucher* consumer = p->getConsumer();
    const double load = consumer ? consumer->getNominalLoad() : 0.0;
    const bool noSimultaneity = consumer && consumer->hasNoSimultaneity();
    for (vxGasTeilstrecke* s : Sections(p)) {
      s->addConsumerLoad(load, noSimultaneity);
      if (trgi2018 && consumer) s->addConsumerLoadTrgi2018(consumer);
    }
  }
}

// Needs the sums from AccumulateConsumerLoads. The peak loads are first determined per section by
// the `gleichzeitigkeit` setting: 1 takes the plain sum, 0 the computation for the procedure, and
// another value leaves the peak untouched. Then the loads of consumers without simultaneity are
// added path by path.
void ComputeSectionPeakLoads() {
  vxGasAnlage* installation = Installation();
  const int rule = Settings().gleichzeitigkeit;
  const bool trgi2018 = GetGasProcedure() == kGasTrgi2018;
  ResetFlowPathMarks(installation);
  for (vxGasFliessweg* p : Paths(installation))
    for (vxGasTeilstrecke* s : Sections(p)) {
      // Shared sections turn up on several paths; the mark lets the first path compute the section
      // and the others pass it.
      if (s->isVisited()) continue;
      if (rule == 1)
        s->setPeakLoadToSum();
      else if (rule == 0 && trgi2018)
        s->computePeakLoadTrgi2018();
      else if (rule == 0)
        s->computePeakLoad();
      s->setVisited(true);
    }
  ResetFlowPathMarks(installation);
  // A separate pass, since these loads are added to peaks that must already be determined. Here a
  // shared section is meant to be met repeatedly, once for each such consumer behind it.
  for (vxGasFliessweg* p : Paths(installation)) {
    vxGasVerbraucher* consumer = p->getConsumer();
    if (!consumer || !consumer->hasNoSimultaneity()) continue;
    CString text;
    text.Format(T(L"Die Anschlussbelastung wird mit einer Gleichzeitigkeit von fg = %.0f %% angerechnet."),
                consumer->getSimultaneityFactor() * 100.0);
    Report(kReportWarning, kGasLevelDesignCheck, T(L"Gleichzeitigkeit für Strömungsweg"), text, installation, p,
           nullptr, nullptr);
    for (vxGasTeilstrecke* s : Sections(p))
      s->addUnsimultaneousLoad(consumer->getNominalLoad(), consumer->getSimultaneityFactor());
  }
}

// The start has its outlet at connection 0, so that one is marked 1 and the walk begins at the
// neighbour. ResetTeeZeta and the searches along the network need these directions and therefore
// come later.
void SetFlowDirections() {
  vxGasAnlage* installation = Installation();
  vxNetBauteil* start = GetInstallationStart(installation);
  if (start && start->getAnschlussCount() > 0) {
    start->getAnschlussAt(0)->flowDirection = 1;
    vxNetBauteil* next = nullptr;
    if (start->getConnectedBauteil(0, next) && next) MarkFlowDirection(next, start, 0);
  }
  // The walk may have swapped connections, so height differences remembered from before are
  // dropped in all sections.
  for (vxGasTeilstrecke* s : InstallationSections(installation)) s->forgetHeightDifference();
}

void ResetTeeZeta() {
  vxGasAnlage* installation = Installation();
  // All sections are cleared before any tee distributes its values. A tee adds to sections next to
  // it, so clearing one section at a time in the same loop could wipe out what had just been
  // added.
  for (vxGasTeilstrecke* s : InstallationSections(installation)) s->clearExtraZeta();
  if (!installation) return;
  // Each tee and cross adds its zetas to the sections its gas flows into (by the flow directions
  // just set); the sections' calculation then counts them as single resistances.
  for (vxNetBauteil* b : installation->getBauteile()) {
    if (auto* tee = dynamic_cast<vxGasAbzweig*>(b))
      tee->distributeZeta();
    else if (auto* cross = dynamic_cast<vxGasDoppelabzweig*>(b))
      cross->distributeZeta();
  }
}

namespace {

// The consumer at the flow path's end when it is neither a capped outlet nor a gas socket (of any
// kind when `anySocket`, else only one with a socket type).
vxGasVerbraucher* EndConsumer(const vxGasFliessweg* path, bool anySocket) {
  const vxNetTeilstrecke* last =
      path->getTeilstrecken().IsEmpty() ? nullptr : path->getTeilstrecken()[path->getTeilstrecken().GetSize() - 1];
  auto* consumer = last ? dynamic_cast<vxGasVerbraucher*>(last->getLastBauteil()) : nullptr;
  if (!consumer || consumer->hasCap()) return nullptr;
  // A socket with a type: the socket tag set and an appliance subtype other than 0.
  if (consumer->hasGasSocket() && (anySocket || consumer->getApplianceSubtype() != 0)) return nullptr;
  return consumer;
}

}  // namespace

// Gives a combined vxGasTAE close in front of the consumer the valve choice 1, but only while it
// has neither a DN nor a choice of its own, so an existing choice is not overwritten. The search
// goes upstream by connection 0 and thus needs the flow directions to be set.
void PlaceThermalShutoffs() {
  for (vxGasFliessweg* p : Paths(Installation())) {
    vxGasVerbraucher* consumer = EndConsumer(p, true);
    if (!consumer) continue;
    auto* tae = dynamic_cast<vxGasTAE*>(FindClassOverTwoWayParts(consumer, 0, 2, RUNTIME_CLASS(vxGasTAE)));
    if (tae && tae->isCombined() && tae->getDn() == 0 && tae->getValveChoice() == -1) tae->setValveChoice(1);
  }
}

void CheckThermalShutoffs() {
  // A nonzero `gewerblich` setting switches the whole check off.
  if (Settings().gewerblich != 0) return;
  const int procedure = GetGasProcedure();
  vxGasAnlage* installation = Installation();
  for (vxGasFliessweg* p : Paths(installation)) {
    // Unlike in PlaceThermalShutoffs, a consumer with a gas socket of appliance subtype 0 is
    // looked at here as well; only sockets with a type are left out.
    vxGasVerbraucher* consumer = EndConsumer(p, false);
    if (!consumer || FindClassOverTwoWayParts(consumer, 0, 100, RUNTIME_CLASS(vxGasTAE))) continue;
    const wchar_t* text =
        procedure == 1 || procedure == 4
            ? L"Der Verbraucher hat keine vorgeschaltete Thermische Absperreinrichtung (TAE)\nEine TAE ist am "
              L"Verbraucher nach DVGW-TRGI 2008 - G 600 erforderlich. (Siehe Verweis in DVFG-TRF 2012, Abschn. 9.1)"
            : L"Der Verbraucher hat keine vorgeschaltete Thermische Absperreinrichtung (TAE)\nEine TAE ist am "
              L"Verbraucher nach TRGI erforderlich.";
    Report(kReportWarning, kGasLevelDesignCheck, T(L"Fehlende Thermische Absperreinrichtung"), T(text), installation,
           nullptr, nullptr, consumer);
  }
}

namespace {

// Every flow path calculated as its calculate() does it, each section once: without a given height
// on any path the sections' extra heights, height caches and calculation marks are reset once and
// a section is calculated at the first path through it (the paths after it find it calculated at
// its sizes). With a given height each path is calculated whole, as the order of the paths then
// decides the extra heights.
void CalculateAllPaths(vxGasAnlage* installation) {
  const std::vector<vxGasFliessweg*> paths = Paths(installation);
  for (vxGasFliessweg* p : paths)
    if (p->hasGivenHeight()) {
      // One given height is enough to have all paths calculated whole, not just the path that
      // carries it.
      for (vxGasFliessweg* q : paths) q->calculate();
      return;
    }
  for (vxGasTeilstrecke* s : InstallationSections(installation)) {
    s->setExtraHeight(0.0);
    s->forgetHeightDifference();
    s->forgetCalculation();
  }
  for (vxGasFliessweg* p : paths) p->calculateChanged();
}

}  // namespace

// Returns 1 when all went through, else 0. A 0 can mean two things: the run stopped early and
// nothing was sized, or a later check failed although the network has been sized and calculated to
// the end.
int RunGasCalculation() {
  vxGasNetContainer* container = Container();
  vxGasAnlage* installation = Installation();
  if (!container || !installation) return 0;
  // Has to come before anything that reports, so that the list holds only the findings of this
  // run.
  container->getReports()->removeReports(installation);
  installation->clearSupplyStretches();
  if (DimTabBufferClass* tables = container->getPipeTables())
    DecodeDimensionSelection(tables, container->getDeaktivierteRohre(), 0x10);
  const int procedure = GetGasProcedure();
  // Writes into the real settings, so the values remain after the run. Procedure 2 is not listed
  // and keeps what was set.
  if (GasEinstellungen* settings = GetGasSettings()) {
    if (procedure == 0 || procedure == 1 || procedure == 4 || procedure == 5) {
      settings->schwereDruck = 1;
      settings->kinDruck = 0;
    } else if (procedure == 3) {
      settings->schwereDruck = 1;
      settings->kinDruck = 1;
    }
  }
  if (BetaCode::Check(L"ZIMBROKENT"))
    Report(kReportWarning, kLevelFirst, T(L"Grenzwerte gelockert"),
           T(L"Der Schalter ZIMBROKENT ist eingeschaltet: die Prüfung der Belastungen entfällt, der Zustandsfaktor "
             L"ist 1 und die Druckgrenzen sind erhöht."),
           installation, nullptr, nullptr, nullptr);
  ResetFlowPathMarks(installation);
  // CheckGasNetwork returns 0 when the network can be calculated, the reverse of the checks below
  // it. All three run before any section is changed.
  if (CheckGasNetwork(installation) != 0) return 0;
  if (!CheckGasProperties()) return 0;
  if (!CheckRefusedInputs()) return 0;
  // A missing supply pressure can be entered here. SetGasOperatingPressures reads the pressure
  // again afterwards, so the input takes effect in this run.
  if (vxNetBauteil* start = GetInstallationStart(installation))
    if (GetInstallationSupplyPressure(installation) <= 1e-10) start->showPropertiesDialog(nullptr);

  CWaitMessage* wait = GetWaitMessage();
  ShowWait(wait, L"%s:\nVorbereitung Dimensionierung...", 0);
  AssignGasPipeKinds();
  Progress(wait, 10);
  SetRegulatorMarks();
  Progress(wait, 20);
  // Comes ahead of the loads and the monitor checks because the calorific value used in a monitor
  // report depends on the section's operating pressure.
  SetGasOperatingPressures();
  Progress(wait, 30);
  AccumulateConsumerLoads();
  Progress(wait, 40);
  ComputeSectionPeakLoads();
  SetFlowDirections();
  ResetTeeZeta();
  PlaceThermalShutoffs();
  if (procedure == 0 || procedure == 1 || procedure == 4 || procedure == 5) CheckThermalShutoffs();
  StepDone("preparation");
  Progress(wait, 60);
  if (!InitGasDimensions()) {
    if (wait) wait->Hide();
    return 0;
  }
  Progress(wait, 80);
  // A first calculation with the initial dimensions, before the monitors are checked and the
  // network is sized.
  CalculateAllPaths(installation);
  int result = 1;
  // A failed placement only sets the result to 0. Sizing and the remaining checks still run, so
  // the user gets all findings at once.
  if ((procedure == kGasTrgi2008 || procedure == kGasTrf2012 || procedure == kGasTrgi2018) &&
      !CheckFlowMonitorPlacement())
    result = 0;
  Progress(wait, 100);
  if (AreAllSectionsFixed())
    Report(kReportWarning, kLevelSecond, T(L"Alle Dimensionen sind festgesetzt"),
           T(L"Es sind alle Nennweiten der Teilstrecken festgesetzt."), installation, nullptr, nullptr, nullptr);
  ShowWait(wait, L"%s:\nDimensionierung...", 0);
  SizeGasNetwork();
  StepDone("sizing");
  Progress(wait, 100);
  const GasEinstellungen& settings = Settings();
  // With balancing off the branches below only report. Procedure 5 with multilayer pipe gets an
  // error; otherwise procedures 0, 4 and 5 get a warning as long as `gewerblich` is 0.
  if (settings.gsAbgleich != 0) {
    BalanceGasFlowMonitors();
    // The balancing calculated at the closing flows: every section is calculated again.
    CalculateAllPaths(installation);
  } else if (procedure == 5 && IsGasMultilayerInUse()) {
    Report(kReportError, kLevelFirst, T(L"Unzulässige Einstellungen Mehrschichtverbundrohr"),
           T(L"Sie haben Mehrschichtverbundrohr verbaut und den GS-Abgleich abgeschaltet. Nach TRGI 2018\nist ein "
             L"GS-Abgleich durchzuführen!"),
           installation, nullptr, nullptr, nullptr);
  } else if (settings.gewerblich == 0 && (procedure == 0 || procedure == 4 || procedure == 5)) {
    const wchar_t* text = procedure == 5 ? L"Der GS-Abgleich ist abgeschaltet. Nach DVGW G600 (TRGI 2018)\nist ein "
                                           L"Gasströmungswächter-Abgleich durchzuführen!"
                          : procedure == 4 ? L"Der GS-Abgleich ist abgeschaltet. Nach DVGW G619 (TRF 2012)\nist ein "
                                             L"Gasströmungswächter-Abgleich durchzuführen!"
                                           : L"Der GS-Abgleich ist abgeschaltet. Nach DVGW G600 (TRGI 2008)\nist ein "
                                             L"Gasströmungswächter-Abgleich durchzuführen!";
    Report(kReportWarning, kLevelFirst, T(L"Abgeschalteter GS-Abgleich unzulässig"), T(text), installation, nullptr,
           nullptr, nullptr);
  }
  StepDone("balancing");
  ShowWait(wait, L"%s:\nPrüfung der Ergebnisse...", 0);
  // The three result checks run one after the other whatever the earlier ones say, each able to
  // turn the result to 0 but none able to turn it back.
  if (!CheckGasFlowMonitorBalancing()) result = 0;
  Progress(wait, 33);
  if (!CheckGasConsumerLoads(installation)) result = 0;
  Progress(wait, 66);
  if (!CheckGasPressureResults()) result = 0;
  Progress(wait, 100);
  StepDone("checks");
  if (wait) wait->Hide();
  ResetFlowPathMarks(installation);
  return result;
}

// StepDone looks into the slot at each stage, so an observer hears of the stages passed while the
// slot points to it.
GasCalculationStepScope::GasCalculationStepScope(GasStepObserver& observer) : vxHookScope(StepSlot(), observer) {}

// Must have run before an installation is calculated through the class. The driver's int becomes a
// bool here: only 1 counts as success.
void InstallGasCalculationDriver() {
  vxGasAnlage::setCalculationDriver([] { return RunGasCalculation() == 1; });
  InstallGasMaterialDetermination();
}

// The command as the user starts it: capture where needed, calculation, then the dialog. It
// returns 0 when there is no CAD or container, when the version upgrade is declined or when the
// capture fails, and otherwise the container's own result, which is not the 0 or 1 of
// RunGasCalculation.
int RunGasCalculationCommand(CWnd* parent) {
  CADWrapper* cad = CadInterface::Get();
  vxGasNetContainer* container = Container();
  if (!cad || !container) return 0;
  if (!ConfirmDrawingVersionUpgrade(L"VERSION_GAS", GetModuleTitle(), 17.0, CArray<DrawingVersionNote>())) return 0;
  CDrawingInteractionGuard guard(parent);
  bool captured = true;
  {
    CProjectTransaction transaction(kTransactionCommit, true);
    // Another drawing type than the captured network's asks for a new capture.
    CheckDrawingType();
    // A state up to 5 forces a capture without asking. Above that the user is asked, and only if
    // the container is set to capture all. The state is read after CheckDrawingType because that
    // call can ask for a new capture.
    bool capture = container->getNetState() <= 5;
    if (!capture && container->isCaptureAll())
      capture = ShowModuleMessageBox(T(L"Soll das Netz neu erfasst werden ?"), MB_YESNO | MB_ICONQUESTION) == IDYES;
    if (capture) {
      captured = CaptureGasNetwork();
      UpdateGasReportList(kSectionReports);
    }
    // The transaction ends here also after a failed capture, so the calculation and the dialogs
    // below run outside it.
    transaction.end(kTransactionCommit, 1);
  }
  if (!captured) {
    vxReportUtil* reports = container->getReports();
    if (cad->getHostKind() == HostKind::Editorless)
      ShowModuleMessageBox(T(L"Fehler bei der Erfassung!"), MB_OK | MB_ICONINFORMATION);
    else if (reports->GetSize() > 0)
      reports->editReports(0, nullptr, CString(), nullptr, nullptr);
    // With an editor the reports have just been shown and are removed. Without one they stay in
    // the container, since only a message was given.
    if (cad->getHostKind() != HostKind::Editorless) container->clearReports();
    return 0;
  }
  const int32_t result = container->calculate();
  // Without an editor no dialog opens: the results go into the drawing as its OK writes them.
  if (cad->getHostKind() == HostKind::Editorless && container->getNetState() >= 10) WriteGasResultsToDrawing(nullptr);
  UpdateGasReportList(kCalculationReports);
  // Only a result above 5 opens the dialog, and the container is saved only when it is closed with
  // OK.
  if (result > 5 && cad->getHostKind() != HostKind::Editorless) {
    vxGasCalculationDlg dialog(parent ? parent : cad->getMainWindow());
    if (dialog.DoModal() == IDOK) SaveGasContainer();
  }
  return result;
}
