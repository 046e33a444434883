// Circulation evaluation of an installation: result records, section mass flows from the flow-path
// mass flows, and the temperatures through supply and return.
#pragma once

class vxNetContainer;
class vxNetTeilstrecke;
class vxZirkAnlage;

// Records for the sections and components of every circulation installation of the container.
void CreateCirculationRecords(vxNetContainer* container);
// Every section of the network's ring flow paths whose flow divider carries circulation results is
// marked as ring circulation and gets its records.
void MarkDuesenRingeFuerZirkulation();
// Every section's and component's mass flow becomes the sum of the flow paths passing through it.
void DistributePathMassFlows(vxZirkAnlage& installation);
// Temperatures of the installation's sections for the sets of the current case. The return passes
// stop at the number of sections + 1; a junction that never had all its inflows is reported.
// False when the passes ended incomplete.
bool PropagateCirculationTemperatures(vxZirkAnlage& installation);

// The section's last component is a tee, distributor or cross with more than two connections to
// components with circulation results.
bool IsMixingJunction(const vxNetTeilstrecke& section);
// Outlet enthalpy flows (W) of the other sections at the section's last component; false when one of
// them has not been visited yet.
bool SumJunctionInflowEnthalpy(const vxNetTeilstrecke& section, double& sum, bool disinfection);
// The temperature (K) that carries the enthalpy flow at the mass flow, by fixed point from the start
// temperature: at most 5 evaluations, to 0.001 K.
double SolveMixingTemperature(double enthalpyFlow, double massFlow, double temperature);

// Total circulation mass flows (kg/s) of the installation's heat losses (W): ṁ = Q·1.001/(ΔT·cp), ΔT
// supply − limit temperature, cp the larger of the two temperatures'; 0 for no ΔT.
void CalculateCirculationMassFlow(const vxZirkAnlage& installation, double heatNormal, double heatDisinfection,
                                  double& massFlowNormal, double& massFlowDisinfection);
