// The circulation calculation of the network: checks, the design of each circulation installation
// (line sizing, mass flows, balancing, pump data), the checks after it and the summary; the valve and
// pump operations of the design.
#pragma once

class vxNetBauteil;
class vxNetFliessweg;
class vxNetAnlage;
class vxZirkAnlage;

// Every circulation installation of the current network in list order; nothing without a network.
void CalculateZirkulation();
// The design of one installation: stage -1 for the design case, 1 or 2 for a lowered stage.
void DimensionZirkAnlage(vxZirkAnlage* installation, int stage);
// The body of the calculation driver's circulation step.
void ZirkulationStep(vxNetAnlage* installation, int pass);

// Results reset, records of the circulated supply made and reset, dimensions assigned.
void PrepareCirculationInstallation(vxZirkAnlage& installation);
// Every section's circulation design data, then every flow path's sums.
void RecomputeZirkAnlage(vxZirkAnlage& installation);

// Raises the flow paths' mass flows where a balancing valve still has reserve; true when one rose.
bool RaiseZirkMassenstroeme(vxZirkAnlage& installation);
// Worst flow paths and the pumps' design flow paths and selection.
void DetermineZirkPumpendaten(vxZirkAnlage& installation, bool selectPumps);
// The circulation flow paths with the largest total loss (normal, disinfection) among those that hold
// the pump (all when null); the first of equal ones. True when both were found.
bool FindUnguenstigsteFliesswege(vxZirkAnlage& installation, const vxNetBauteil* pump, vxNetFliessweg*& normal,
                                 vxNetFliessweg*& disinfection);
// Summed pump heads (Pa) available to the flow path.
double GetVerfuegbarerPumpendruck(vxZirkAnlage& installation, int stage, bool disinfection, vxNetFliessweg* path,
                                  bool refresh);
// Every circulation pump to its largest setting for the case (0 normal, 1 disinfection); true when one changed.
bool SetZirkPumpenMaximal(vxZirkAnlage& installation, int calculationCase);
void CheckZirkVentile(vxZirkAnlage& installation);
void SelectZirkArmaturen(vxZirkAnlage& installation);
// min(loss, 3 600 000·ṁ) for a positive constant loss (Pa), else 0.
double LimitApparatDruckverlust(double massFlow, double loss);
