// Circulation mass flows over the branches of the hot-water network (by heat losses or by branch
// factors) and the hydraulic balancing of the installation's regulating valves against its pump.
#pragma once

#include <vector>

#include <afx/string.h>

#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxZirkAnlage.h"
#include <netframework/vxReportUtil.h>

class vxNetBauteil;
class vxNetTeilstrecke;

// A circulation report at the installation: the title translated, the text as given, no place.
void AddZirkReport(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text,
                   vxZirkAnlage& installation, vxNetFliessweg* path, vxNetTeilstrecke* section, vxNetBauteil* component,
                   bool merge);
// Calls f for each circulation flow path with a partner, in installation order.
template <class F>
void ForEachZirkPath(vxZirkAnlage& installation, F f) {
  vxNetFliesswegArray& paths = installation.getZirkFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] && paths[i]->getZirkPartner()) f(*paths[i]);
}

// A section of a draw-off flow path that carries the circulated water: hot water, or cold water
// for a cold-water circulation.
bool IsZirkVersorgung(const vxNetTeilstrecke& section, bool coldCirculation);
// The circulation flow path's own sections carry cold-water circulation.
bool IsKaltwasserZirkFliessweg(const vxNetFliessweg& path);
// The loop of a circulation flow path in flow order: the partner's circulated sections, then the own
// sections from the last to the first.
std::vector<vxNetTeilstrecke*> ZirkLoopInFlowOrder(const vxNetFliessweg& path);
// The section lies on the flow path's own sections or its partner's.
bool IsTeilstreckeOnZirkLoop(const vxNetTeilstrecke* section, const vxNetFliessweg& path);

// The installation's total mass flows split in proportion to the downstream heat losses.
void DistributeByHeatLoss(vxZirkAnlage& installation, double massFlowNormal, double massFlowDisinfection);
// The same by branch factors (DIN 1988-300 networks whose branches allow it).
void DistributeByBranchFactors(vxZirkAnlage& installation, double massFlowNormal, double massFlowDisinfection);
// For the children of a branch point: the branch sums A (normal, disinfection) and the heat loss of
// the common stretch; the children, A and A_D sorted by |A| descending. False (sums 0, order kept)
// when the children's flow paths share no section.
bool CollectBranchHeatLosses(vxZirkAnlage& installation, std::vector<vxNetTeilstrecke*>& children,
                             std::vector<double>& sums, std::vector<double>& sumsDisinfection, double& common,
                             double& commonDisinfection);
// A / (S + η·Q_c/100) within 0..1; 0 for a denominator below 1e-10.
double GetBranchFactor(double sum, double branch, double common);
bool IsBranchFactorMethodApplicable(vxZirkAnlage& installation);
bool IsConsistentBranchPoint(vxZirkAnlage& installation, vxNetTeilstrecke* section);

// Chooses the catalogue settings of the valves each flow path of the pump holds alone: the target is
// the worst path's loss at which the fewest paths stay more than 1 % below it (the lowest of equal
// ones); each such valve then asks for the kv that balances its path to the target, and gets the
// setting with the largest loss not above it. Returns the target (Pa), 0 without flow paths.
double BalanceWithCatalogueSettings(vxZirkAnlage& installation, const vxNetBauteil* pump);
// With every valve at its catalogue setting (its real kv): each flow path of the pump whose loss
// stays more than 1 % below the worst path's is reported with its gap, the required kv and the
// chosen setting.
void ReportUnbalancedPaths(vxZirkAnlage& installation, const vxNetBauteil* pump);
// ReportUnbalancedPaths for every circulation pump, once the balancing is done; nothing with the
// balancing switched off.
void ReportUnbalancedCirculation(vxZirkAnlage& installation);
// Checks the pumps' heads against the worst flow path and sets the regulating valves, level by
// level, so that every flow path loses as much as the worst, then chooses the catalogue settings
// (BalanceWithCatalogueSettings) where the worst path's loss sets the pump's head.
void BalanceCirculation(vxZirkAnlage& installation, int valveLevels);
// Among the circulation flow paths served by the pump (any when null) that hold the valve (any when
// null): the one with the largest loss behind the valve; null and the most negative double when none.
vxNetFliessweg* FindWorstFliessweg(vxZirkAnlage& installation, const vxNetBauteil* pump, const vxNetBauteil* valve,
                                   double& largest, double& largestDisinfection);
void SetStrangventileForTarget(vxZirkAnlage& installation, const vxNetBauteil* pump, const vxNetBauteil* valve,
                               int level, double target);
