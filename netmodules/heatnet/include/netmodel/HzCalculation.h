// The calculation of the captured heating or cooling network: the driver and its steps (checks
// before the calculation, sizing of the sections, worst flow path, balancing, checks after) and the
// heat transmission of pipes.
#pragma once

#include <cfloat>
#include <cstdint>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>

#include "netmodel/HzCalcStatistics.h"
#include "netmodel/vxNetFliessweg.h"

class vxNetAnlage;
class vxNetTeilstrecke;
class vxHzIndependSection;
class vxNetBauteil;
class vxNetFliessweg;

// Calculates every installation of the network; everything found goes into the report list.
void CalculateNetwork();
// The steps of one installation; the caller makes it the network's current installation.
void CalculateAnlage(vxNetAnlage* installation);
// The bill-of-material articles of every installation; the network state becomes 3.
void DetermineMaterials();
void DetermineAnlageMaterials(vxNetAnlage* installation);

// Sizing of the sections by the criteria bits of the calculation mode (1 R against one limit,
// 2 velocity, 4 R against a limit by DN); the result of the last dimension increase tried.
bool DimensionSections(vxNetAnlage* installation);
// m/s; the largest double without the velocity criterion.
double GetAllowedVelocity(vxNetTeilstrecke* section);
// Pa/m.
double GetAllowedPressureGradient(vxNetTeilstrecke* section);
// True when the value lies above the limit by more than the tolerance.
bool ExceedsLimit(double value, double limit, double tolerance);
// The first or last component is a radiator or is joined to one.
bool IsConsumerConnectionSection(vxNetTeilstrecke* section);

// A valve as built: a radiator's valves or a balancing valve at its chosen setting. `wanted` (Pa)
// is what the balancing asks it to throttle (the sections hold it), `kv` the setting's kv and
// `built` the loss at that kv at the design flow; false when the component has no setting so.
bool GetHzBuiltValve(const vxNetBauteil* c, double& wanted, double& kv, double& built);
// The losses as built: the chosen presettings of the path's radiators and balancing valves against
// the pressure the balancing wanted them to throttle. `residual` (Pa) is their loss at the
// setting's kv less the wanted one, so the path loses its listed loss plus the residual; false when
// no valve of the path has a preset.
bool GetHzBuiltResidual(const vxNetFliessweg* path, double& residual);
// What the path's differential-pressure controllers throttle at the design point beyond their loss
// at kv(Ist), which their sections hold: the balancing gives it to them, the sections do not, so
// the path loses its listed loss plus this (Pa). `first` gets the first such controller (or null).
double GetHzControllerThrottle(const vxNetFliessweg* path, const vxNetBauteil** first = nullptr);
// The share of the worst path's loss a path's residual may reach before it is reported.
constexpr double kHzBuiltTolerance = 0.10;

// Prepares the installation for a new calculation; true when it can be calculated.
bool CheckAnlageBeforeCalculation(vxNetAnlage* installation);
// The valid flow path of largest pressure loss (the earlier on ties); false after a report when
// none carries a loss.
bool FindWorstFlowPath(vxHzIndependSection* part);

// Heat transmission per metre (W/(m K)) of a pipe of outer diameter d (m) in still air (αa 10,
// αi 0, the pipe wall left out), with an insulation of outer diameter dIns (m, not above d: none)
// and conductivity λ (W/(m K)).
double GetPipeHeatTransmission(double outerDiameter, double insulationDiameter, double lambdaInsulation);

// The water volumes of the installation (m³): Σ A·L of its sections, the surcharge of
// HZ_VOLZUSCHLAG and the components' contents; with vessels a component without content is
// reported. The buffer pipes' values are worked out on the way.
HzWasserVolumen CalculateWaterVolume(vxNetAnlage* installation, bool hasVessels);
// The heat loss and the supply-side water volume (with the surcharge) of the pipes behind every
// buffer storage that alone feeds an independent section (with either buffer switch); 0 else.
void CalculateBufferPipeValues(vxNetAnlage* installation);
// The water volume of the installation into its statistics, shared among its expansion vessels
// (fixed volumes first); each vessel sized and its records saved.
void DistributeExpansionVolume(vxNetAnlage* installation);
// One size per drawn pipe: the virtual pipes of every drawn element of the network take the entry
// of the largest bore among them.
void UnifyVirtualPipeDimensions(vxNetAnlage* installation);
// The end parts' design values (static height, maximum temperature, heat flow) and the minimum
// sizes of the branch lines to them.
void AssignMinimumDimensions(vxNetAnlage* installation);
// Statistics of a new calculation: all 0 except the volume surcharge.
void ResetCalculationStatistics(HzBerechnungsStatistik& statistics);
// The share (m³) of each vessel whose volume is not fixed, from the total and the fixed volumes
// (litres) of the vessels that are; with every vessel fixed the coverage warning when the rounded
// coverage is 99 % or less.
double ShareExpansionVolume(vxNetAnlage* installation, double total, int vessels, const double* fixedLitres,
                            int fixedCount);

// Decentral pumps: the bus-node limits of a heating circuit (false above 252, a warning above 126)
// and the quantities of servers and bus couplers (equal) and circuit modules of the bill.
inline constexpr int kMaxBusNodesPerCircuit = 252;
inline constexpr int kRecommendedBusNodesPerCircuit = 126;
class vxNetBauteil;
bool CheckCircuitBusNodes(vxNetAnlage* installation, vxNetBauteil* circuit, int nodes);
void GetZentrixQuantities(int busNodes, int circuits, int& servers, int& modules);

// A radiator whose valve combination has the decentral-pump bit and a catalogue pump; one whose
// pump's type holds "RT" after its first character needs a second bus node.
bool HasDezentralePumpe(const vxNetBauteil* component);
bool HasRtModul(const vxNetBauteil* component);
// Bus nodes of the components (1 per decentral pump, 2 with RT) and their decentral pumps.
int CountBusknoten(const vxNetBauteilArray& components);
int CountDezentralePumpen(const vxNetBauteilArray& components);
// The design of every independent section with decentral pumps and the bus check of its heating
// circuits; false stops the installation's calculation.
bool DesignDecentralPumps(vxNetAnlage* installation);
bool DesignDecentralPumpSection(vxHzIndependSection* part);
// True when a differential-pressure controller, flow regulator or apartment station on the path
// was found (and reported).
bool CheckDezentralePumpenBauteile(vxHzIndependSection* part, vxNetFliessweg* path);
// Every decentral pump on its flow path's need, or the report that it falls short; true.
bool CheckDezentralePumpendruck(vxHzIndependSection* part, const vxNetFliesswegArray& paths);
// The heating circuits of the decentral pumps into the installation's list, each within its bus
// limits; false above 252 nodes.
bool CheckBusknoten(vxNetAnlage* installation);
// The planning note for installations with decentral pumps when the pump maker's catalogue is
// there; true.
bool HintDezentralePumpen(vxNetAnlage* installation);
class HzHeizkoerper;
HzHeizkoerper* GetFirstDezentralePumpe(vxNetAnlage* installation);
bool IsBauteilInDezentralemFliessweg(vxHzIndependSection* part, const vxNetBauteil* component);
// Servers, bus couplers and circuit modules of the pump maker's catalogue as bill lines; the
// number of lines.
class StListeClass;
// The heating bill of materials of the captured network: per installation its sections' lines and
// each component's lines once, then every installation's additional material
// (CHzRodevuze::addMaterialOfAll). False without a network.
bool CollectHzBillOfMaterials(StListeClass& list);
int AddZentrixStueckliste(vxNetAnlage* installation, StListeClass& list);

class vxNetFliessweg;
// Falling sizes along every consumer flow path (with HZ_DIMFALLEND): no section nearer the source
// smaller than one nearer the consumer, supply and return part each.
void ApplyFallingDimensioning(vxNetAnlage* installation);
void CheckFallingDimension(vxNetAnlage* installation, vxNetFliessweg* path, vxNetTeilstrecke* nearSection,
                           vxNetTeilstrecke* farSection, int& largestDN);
// The installation's highest and lowest pipe end (drawing units; Y for drawing types 1, 3 and 4,
// else Z); both 0 without pipes.
void ComputeAnlageHeights(const vxNetAnlage* installation, double& highest, double& lowest);

class vxNetBauteil;
// Heat losses of the sections at their water temperature (the pipe's diameters and insulation; a
// pipe without insulation is bare) (with HZ_LWAERMEVERLUST or the buffer
// pipes' switch) into the sections and the record.
void CalculatePipeHeatLosses(vxNetAnlage* installation, CHzWaermeverlustStatistik& statistics);
// The supply temperature at the end of every supply section of the consumer paths.
void CalculateSupplyTemperatureDrop(vxNetAnlage* installation);

void CollectCalculationStatistics(vxNetAnlage* installation, HzBerechnungsStatistik& statistics);
// Appends the result summary to the installation's result lines (heat losses with HZ_LWAERMEVERLUST).
void WriteResultSummary(vxNetAnlage* installation, const HzBerechnungsStatistik& statistics);

// The checks after the calculation: valve choices, sections without size, the fluid against the
// operating temperatures (its table's range and its density at the design temperatures).
void CheckAnlageAfterCalculation(vxNetAnlage* installation);
// Two operating temperatures against a pipe system's range (all K, whole kelvins); a limit of 0
// is none.
bool IsOutsidePipeSystemRange(double first, double second, double tMin, double tMax);

// The valve overview: a row is a flow path and a valve or consumer.
struct BALANCEARMATUR {
  vxNetFliessweg* path = nullptr;
  vxNetBauteil* component = nullptr;
};
using BalanceArmaturList = std::vector<BALANCEARMATUR>;
// The eleven lists of the overview, in the order they are printed.
struct HzArmaturListen {
  BalanceArmaturList decentralPumps, returnFittings, onePipeFittings, thermostaticValves, balancingValves,
      throttleValves, controllers, partnerValves, flowRegulators, threeWayValves, twoWayValves;
  std::vector<const BalanceArmaturList*> all() const {
    return {&decentralPumps, &returnFittings, &onePipeFittings, &thermostaticValves, &balancingValves, &throttleValves,
            &controllers,    &partnerValves,  &flowRegulators,  &threeWayValves,     &twoWayValves};
  }
};
// The installation's valves of every flow path (each balancing pair and circuit once); the rows
// collected.
int CollectArmaturen(vxNetAnlage* installation, HzArmaturListen& lists);
// Puts the component into at most one list.
void ClassifyArmatur(vxNetFliessweg* path, vxNetBauteil* component, HzArmaturListen& lists);
// "%4d" flow path number, a blank and the component's result line, for every row that has one.
void WriteArmaturRows(const BalanceArmaturList& rows, CStringArray& out);
// The overview's block of the result summary (nothing without rows).
void WriteValveOverview(vxNetAnlage* installation, CStringArray& out);

// "_UNITTEST_TEXTOUT_HT"/"_CO": the network captured, built and calculated anew (materials too),
// then, once calculated, the framework's text export for the prefix ("HZ"/"KA") and the network
// and pool discarded; also when the capture fails. The file written, empty without.
CString RunHzTextOutput(const wchar_t* prefix);
