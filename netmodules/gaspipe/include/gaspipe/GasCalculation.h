// The gas calculation of the current installation: preparation (pipe kinds, regulator marks,
// operating pressures, loads, flow directions, tee zetas, thermal shut-off devices), the sizing
// against the permitted loss, the regulator supply stretches, the flow-monitor balancing and the
// result checks.
#pragma once

#include <memory>

#include <afx/string.h>

#include "gaspipe/GasCapture.h"

class vxNetAnlage;
class vxNetBauteil;
class vxGasFliessweg;
class vxGasTeilstrecke;

// The whole calculation; 1 when the result checks found no error.
int RunGasCalculation();
// The calculation command: the drawing version confirmed, the network captured when it is not,
// then every installation calculated (the calculation dialog comes with the main dialog). The
// network's state, 0 when the capture failed or the version was declined.
class CWnd;
int RunGasCalculationCommand(CWnd* parent);
// Told at the end of the preparation, the sizing, the balancing and the checks (a benchmark's
// timing) while it lasts.
class GasCalculationStepScope : public vxHookScope<GasStepObserver> {
 public:
  explicit GasCalculationStepScope(GasStepObserver& observer);
};
// Installs RunGasCalculation as the installations' calculation driver.
void InstallGasCalculationDriver();

int GetCurrentInstallationFlowPathCount();
void ResetFlowPathMarks(vxNetAnlage* installation);
bool AreAllSectionsFixed();
bool AreNoSectionsFixed();

// ---- preparation
void AssignGasPipeKinds();
void SetRegulatorMarks();
void SetGasOperatingPressures();
void AccumulateConsumerLoads();
void ComputeSectionPeakLoads();
void SetFlowDirections();
void ResetTeeZeta();
void PlaceThermalShutoffs();
void CheckThermalShutoffs();
// The supply pressure (Pa) of the installation's first component; 0 without one.
double GetInstallationSupplyPressure(vxNetAnlage* installation);
// The first component of the first section of the first flow path when it is a network start.
vxNetBauteil* GetInstallationStart(vxNetAnlage* installation);

// ---- sizing
bool InitGasDimensions();
void SizeGasNetwork();
// What the search for the worst flow path remembers between the passes of one sizing.
struct GasWorstPathMemo;
// With a memo a path whose sections, and the sections they lead into, kept their sizes and marks since
// its last calculation is not calculated again: a section's loss depends only on its own flow and size.
vxGasFliessweg* FindWorstFlowPath(double& rmin, GasWorstPathMemo* memo = nullptr);
// A memo for the searches of one sizing, as the sizing keeps one.
std::shared_ptr<GasWorstPathMemo> NewGasWorstPathMemo();
void ChooseGradientStep(double rmin, double& rtarget, double& step);
void SizeFlowPathSections(vxGasFliessweg* path, double rtarget);
bool EnlargeSizedSection(vxGasFliessweg* path);
bool EnlargeNarrowerSection(vxGasFliessweg* path);
bool AreVelocitiesWithinLimit(vxGasFliessweg* path);
void CheckRegulatorSupplyStretches();

// ---- flow monitors and checks
void BalanceGasFlowMonitors();
// The balancing log of one monitor and flow path, "GS Nr<monitor> FL Nr<path>.log" in the folder
// (ending with its separator), written by the balancing under the beta switch "TupRW"; false when
// no log could be opened (nothing is written without a folder).
bool WriteGasBalancingLog(const CString& folder, int monitorNumber, int pathNumber, double loss, double available);
int CheckGasFlowMonitorBalancing();
int CheckGasPressureResults();
// Where the flow monitors stand (procedures 0, 4 and 5): whether a monitor can protect each line,
// one directly behind the main shut-off device or the regulator, at the start of the stretch it
// protects and before the meter. 1 when no error was reported; each check likewise.
int CheckFlowMonitorPlacement();
int CheckFlowMonitorApplicability();
int CheckFlowMonitorPositions();
int CheckMeterProtection();
// The load a monitor can protect in the section (kW under TRGI 2018, else m³/h) by its consumer
// count; 0 under the other procedures.
double GetFlowMonitorLimit(const vxGasTeilstrecke& section);
bool IsWithinFlowMonitorLimit(const vxGasTeilstrecke& section);

// Set on by the multilayer pipe data; the module never clears it.
void SetGasMultilayerInUse(bool on);
bool IsGasMultilayerInUse();
// The flag set for a scope, as it was again after it.
using GasMultilayerScope = vxSettingScope<bool, IsGasMultilayerInUse, SetGasMultilayerInUse>;

// The results written into the drawing as the calculation dialog's OK does: the container's
// records, then every component's label attribute data, in one project transaction. False (every
// element put back as it was, the transaction rolled back, the report "Ergebnisse nicht
// geschrieben" added) when the network is not
// calculated or an element refused its data; `failed` then names the element ("-" for none).
bool WriteGasResultsToDrawing(CString* failed);
// The label writer notes the first element that refused its attribute data.
void NoteGasLabelWriteRefused(const CString& element);
