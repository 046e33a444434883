// The main road of the drinking-water calculation: every installation of the captured network runs
// the fixed sequence of preparation, flow distribution, sizing, pressures and checks; afterwards the
// network-wide steps (flush volumes, circulation, lowered temperatures, summaries, materials).
// Steps that later work supplies are reached through one table of hooks.
#pragma once

#include <map>

#include <afx/string.h>

class SizingRun;
class vxNetAnlage;

// False, and nothing changed, without a captured network; else true.
bool CalculateAllAnlagen();
// The 26 steps for one installation; with `clearReports` its reports are removed first. True.
bool CalculateAnlage(vxNetAnlage* installation, bool clearReports);
// Minimum flow pressures, then static pressure (building height under SNiP), vapour pressure, NPSH,
// of the run's installation.
void CheckPressures(SizingRun& run);

// The optional steps of the calculation, each with its body; a test may put another in its place.
enum class CalculationHook {
  kRingBemessung,       // ring lines, per installation, passes 1 and 2
  kVenturiDuesen,       // flow dividers of ring lines, per installation
  kAusstosszeiten,      // ejection times, per installation
  kSpuelvolumen,        // design flush volumes of the consumers, whole network
  kZirkulation,         // circulation calculation, whole network
  kAbgesenkterBetrieb,  // lowered temperatures, per installation
  kCount
};
// The installation (null for the whole-network steps) and the pass (1 or 2; 0 where there is one).
using CalculationHookFn = void (*)(vxNetAnlage* installation, int pass);
// Installs the body of a step (null: the step does nothing); answers the previous one.
CalculationHookFn SetCalculationHook(CalculationHook hook, CalculationHookFn body);
// Runs the step's body.
void RunCalculationHook(CalculationHook hook, vxNetAnlage* installation, int pass);

// The pressure boosters before the flows are known: each booster takes its preset outlet pressure,
// a neutral one without a head given by hand starts without pump pressure. True when a value
// changed (the pressures are calculated again then). No booster: false, no change.
bool InitDEAs(vxNetAnlage* installation);
namespace TwUtils {
// The boosters' selection against the sized network (SelectAnlagePumpen); true when the pressures
// must be calculated again.
bool setupDEAs(vxNetAnlage* installation);
}  // namespace TwUtils

// A report symbol at each located error report of the installation.
void MarkReportsInDrawing(vxNetAnlage* installation);
// The installation's tapping-point list, collected and sorted.
void CollectVerbraucherListe(vxNetAnlage* installation);

// Stop-watch seconds per step of the last CalculateAllAnlagen, summed over the installations.
const std::map<CString, double>& GetCalculationTimes();
