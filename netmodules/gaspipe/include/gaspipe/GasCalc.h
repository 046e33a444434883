// The gas calculation's formulas: procedures and their names, the gas properties at standard and
// at operating state, display units of loads and pressures, the section hydraulics (flow,
// velocity, Reynolds number, friction factor, pressure gradient, height pressure) and the
// single-resistance coefficients of the Austrian procedure. Every function reads the settings of
// the current gas container afresh; without one the procedure counts as unknown.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <afx/string.h>
#include <pipeflow/Friction.h>

#include "netmodel/GasEinstellungen.h"

class vxGasTeilstrecke;
struct LabelValueFormat;

// ---- procedures, gas properties, units

// The calculation settings of the current gas container; null without one.
GasEinstellungen* GetGasSettings();

// Short or long name of the procedure; "?" for an unknown code.
CString GetGasProcedureName(int code, bool longName);
CString GetFrictionLawName(int code);
CString GetDrawingTypeName(int code);
// The procedure of the current container; -1 without one.
int GetGasProcedure();
// The pressure value (Pa) in the unit code: 1 and 3 × 0.01, 2 × 0.00001, otherwise Pa.
double ConvertPressureFromPa(int unit, double pa);
// A finite value of the unit code (0 Pa, 1 and 3 mbar, 2 bar) in Pa; false, `pa` unchanged, for
// another code or a value that is not finite.
bool ConvertPressureToPa(int unit, double value, double& pa);
double GetPermittedPressureLossInUnit(int unit);
// kWh/m³ after the procedure's default was written into the container.
double GetCalorificValue();
double GetStandardDensity();
double GetRelativeDensity();
double GetAirDensity(double kelvin);
double GetAmbientPressure();
double GetCompressibilityFactor(double pe);
double GetStateFactor(double pe);
double GetOperatingDensity(double pe);
double GetOperatingCalorificValue(double pe);
double GetKinematicViscosity(double rho);
double GetSutherlandViscosity(double mu0, double t0, double t);
// Kinematic viscosity at the operating density of gauge pressure pe.
double GetKinematicViscosityAt(double pe);
int GetLoadUnitType();
void GetLoadUnitFormat(int& type, CString& format, CString& unit);
void GetPressureUnitFormat(int& type, CString& format, CString& unit);
void GetResistanceDisplayFormat(int& type, CString& format, CString& unit);
CString GetLoadUnitText(bool plain);
double ConvertLoadFromKW(int type, double kw);
double ConvertLoadToKW(int type, double value);

// The pressure-loss record of a calculating component: pipe friction, apparatus, valve and
// single-resistance losses (Pa), zeta, and two values some classes use (Reynolds number, inner
// diameter).
struct GasPressureLossResult {
  double friction = 0.0;          // pipe friction, Pa
  double apparatus = 0.0;         // apparatus loss (given or by its formula), Pa
  double valve = 0.0;             // loss by the flow coefficient, Pa
  double singleResistance = 0.0;  // zeta x dynamic pressure, Pa
  double zeta = 0.0;
  double reynolds = 0.0;
  double diameter = 0.0;  // the bore the class calculated with, m

  // The seven values in the order of a component's loss buffer (getPressureLossResult).
  static constexpr int kBufferSize = 7;
  static GasPressureLossResult FromBuffer(const double* buffer);
  void toBuffer(double* buffer) const;

  void clear() { *this = GasPressureLossResult(); }
  double getTotal(int unit) const;
  double getPartialSum(int unit) const;
};

// The label unit of a value number (0 to 39; null for any other): prefix, kind, default unit and
// the units to choose from; under TRGI 2018 several values are bare (no prefix, no unit).
const LabelValueFormat* GetGasLabelUnit(int number);

// ---- section hydraulics

// How an iteration ended.
struct GasIteration {
  int steps = 0;
  bool capped = false;  // the step limit was reached before convergence, or no finite value
  // Converged unless the law's λ was not determined (capped, or not finite and taken as 0).
  pipeflow::FrictionEnd end = pipeflow::FrictionEnd::Converged;
};

double GetVolumeFlow(double kw, double calorificValue);
double GetVelocity(double flow, double d);
double GetReynoldsNumber(double v, double d, double nu);
double GetZetaFromLength(double length, double d, double lambda);
// lambda of the current friction law; a negative or not finite roughness gives 0.
double GetFrictionFactor(double v, double d, double k, double nu, GasIteration* iteration = nullptr);
double GetSmoothPipeFrictionFactor(double re, double reLaminar, GasIteration* iteration = nullptr);
double GetPressureGradient(double pdyn, double d, double lambda, double rho, double flow);
// The value on the grid lower + n × step; 0 when step or value is 0 or upper < lower.
double RoundToGrid(double step, double value, double lower, double upper);
// The gradient put on the grid of the TRGI 2018 tables.
double RoundToTrgi2018Grid(double r);
double GetHeightPressure(double h, double rhoGas, double rhoAir);
double GetSectionTotalLength(const vxGasTeilstrecke& section);
double GetTeeLossTowardSection(const vxGasTeilstrecke& section, const vxGasTeilstrecke& following);

// ---- single resistances of the Austrian procedure (reference tables from the data folder)

int GetZetaTableIndex(const CString& name);
double GetZetaReferenceDiameter(int index, int dn, double d);
double GetValveReferenceDiameter(int dn);
// False when the table has no ratio for that DN.
bool GetBendRadiusRatio(int index, int dn, double& ratio);
bool GetTeeConstants(int index, bool through, double& x, double& y);
double GetWeldSeamZeta(int index, double length);
double GetPressFittingZeta(int dn, double d, int index);
double GetBendZeta(double d, int dn, int index, double lambda, double angle);
double GetTeeThroughZeta(int index, double d, double v, double va, double pe);
double GetTeeBranchZeta(int index, double d, double v, double va, double vb, double pe);
double GetReducerZeta(int index, double d1, double d2, double v, double pe);
double GetBendDistanceFactor(double l, double d);
double GetGasSocketZeta(double flow, double length, double& d, double& re);
double GetValveZeta(int dn, double flow, double pe, bool angleForm, double& d, double& re);
double GetSpringValveZeta(int dn, double flow, double pe, bool angleForm, double& d, double& re);
// Reference tables of a file of the installation's "Calculation\" folder: "[NAME]" sections of
// number rows, '#' comments. False (logged, the tables empty) when it is missing or broken.
using GasReferenceRows = std::vector<std::vector<double>>;
using GasReferenceTables = std::map<std::wstring, GasReferenceRows>;
bool ReadGasReferenceTables(const wchar_t* fileName, GasReferenceTables& tables);

// Whether the reference tables were read (the file "Calculation\GasZeta_OEVGW.txt").
bool GasZetaTablesLoaded();
