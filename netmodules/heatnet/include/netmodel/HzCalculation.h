// The calculation of the captured heating or cooling network: the driver and its steps (checks
// before the calculation, sizing of the sections, worst flow path, balancing, checks after) and the
// heat transmission of pipes.
#pragma once

#include <cfloat>
#include <cstdint>

#include <afx/string.h>

class vxNetAnlage;
class vxNetTeilstrecke;
class vxHzIndependSection;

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

// Prepares the installation for a new calculation; true when it can be calculated.
bool CheckAnlageBeforeCalculation(vxNetAnlage* installation);
// The valid flow path of largest pressure loss (the earlier on ties); false after a report when
// none carries a loss.
bool FindWorstFlowPath(vxHzIndependSection* part);

// Heat transmission per metre (W/(m K)) of a pipe of outer diameter d (m) in still air (αa 10,
// αi 0, the pipe wall left out), with an insulation of outer diameter dIns (m, not above d: none)
// and conductivity λ (W/(m K)).
double GetPipeHeatTransmission(double outerDiameter, double insulationDiameter, double lambdaInsulation);

// Hooks of later components: the radiators' connection-set check (true until it exists).
using HzConnectionSetCheck = bool (*)();
void SetHzConnectionSetCheck(HzConnectionSetCheck check);

// The installation's water volumes (m³): Σ A·L of its sections, the surcharge of HZ_VOLZUSCHLAG
// on it, and the components' contents (with vessels a component without content is reported).
struct HzWasserVolumen {
  double pipes = 0.0;
  double surcharge = 0.0;
  double components = 0.0;
  double total() const { return pipes + surcharge + components; }
};
HzWasserVolumen CalculateWaterVolume(vxNetAnlage* installation, bool hasVessels);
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

class vxNetFliessweg;
// Falling sizes along every consumer flow path (with HZ_DIMFALLEND): no section nearer the source
// smaller than one nearer the consumer, supply and return part each.
void ApplyFallingDimensioning(vxNetAnlage* installation);
void CheckFallingDimension(vxNetAnlage* installation, vxNetFliessweg* path, vxNetTeilstrecke* nearSection,
                           vxNetTeilstrecke* farSection, int& largestDN);
// The installation's highest and lowest pipe end (drawing units; Y for drawing types 1, 3 and 4,
// else Z); both 0 without pipes.
void ComputeAnlageHeights(const vxNetAnlage* installation, double& highest, double& lowest);

// Pipe heat losses of an installation: ranges of ambient and operating temperature (K) and of the
// loss per metre (W/m), the total loss (W) and length (m), the insulated share (percent).
class CHzWaermeverlustStatistik {
 public:
  void clear() { *this = CHzWaermeverlustStatistik(); }
  // A section of length L at ambient Ta with water at T losing q W/m; a bypass counts for the
  // totals and the ambient range only.
  void addSection(double length, double ambient, double operating, double lossPerMetre, bool insulated, bool bypass);
  // The insulated share from the lengths added.
  void finish();
  // "min/ max" with one decimal, or "-" with nothing counted; temperatures in °C.
  CString formatAmbient() const;
  CString formatOperating() const;
  CString formatLossPerMetre() const;
  // Total heat loss over total length (W/m); 0 without length.
  double getMeanSpecificHeatLoss() const { return totalLength > 0.0 ? totalLoss / totalLength : 0.0; }

  double minAmbient = DBL_MAX, maxAmbient = -DBL_MAX;
  double minOperating = DBL_MAX, maxOperating = -DBL_MAX;
  double minLoss = DBL_MAX, maxLoss = -DBL_MAX;
  double totalLoss = 0.0;
  double totalLength = 0.0;
  int32_t insulatedShare = 0;

 private:
  double m_insulatedLength = 0.0;
  int m_ambientCount = 0;
  int m_operatingCount = 0;
};

// The pipe's insulation conductivity λ and its inner, outer and insulation diameters (m); false
// without. The pipe class answers unless a geometry is set here.
class vxNetBauteil;
using HzHeatLossGeometry = bool (*)(const vxNetBauteil* pipe, double& lambda, double& di, double& da, double& D);
void SetHzHeatLossGeometry(HzHeatLossGeometry geometry);
// Heat losses of the sections at their water temperature (with HZ_LWAERMEVERLUST or the buffer
// pipes' switch) into the sections and the record.
void CalculatePipeHeatLosses(vxNetAnlage* installation, CHzWaermeverlustStatistik& statistics);
// The supply temperature at the end of every supply section of the consumer paths.
void CalculateSupplyTemperatureDrop(vxNetAnlage* installation);

// The counts of the summary.
struct HzBerechnungsStatistik {
  int validPaths = 0;
  int bypassPaths = 0;
  int branchPaths = 0;
  int sections = 0;
  int components = 0;
  double pipeLength = 0.0;
  HzWasserVolumen volume;
  CHzWaermeverlustStatistik heatLosses;
};
void CollectCalculationStatistics(vxNetAnlage* installation, HzBerechnungsStatistik& statistics);
// Appends the result summary to the installation's result lines (heat losses with HZ_LWAERMEVERLUST).
void WriteResultSummary(vxNetAnlage* installation, const HzBerechnungsStatistik& statistics);

// The checks after the calculation: valve choices, sections without size, the fluid against the
// operating temperatures (its table's range and its density at the design temperatures).
void CheckAnlageAfterCalculation(vxNetAnlage* installation);
