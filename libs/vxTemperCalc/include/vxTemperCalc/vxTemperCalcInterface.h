// The exported calculation interface of the surface heating library.
// Objects returned here belong to the caller, who frees them with sureDel.
#pragma once

#include "afx/collections.h"
#include "afx/string.h"
#include "vxTemperCalc/FhkSchichten.h"
#include "vxTemperCalc/vxTemperCalcExport.h"

class CMatTable;

// How the circuit sizing ended: the area search (or the module stepping)
// and the pipe-friction iterations it ran.
struct VXTC_API FhkSizingEnd {
  bool moduleStepping = false;  // modules were counted instead of searching an area
  bool converged = true;        // area search met its 0.5 % within its rounds
  int rounds = 0;               // rounds of the area search, steps of the module stepping
  double lastError = 0.0;       // Δp / allowed − 1 of the last area round
  bool frictionCapped = false;  // a friction iteration stopped at its cap
};

class VXTC_API vxTemperCalcInterface {
 public:
  // Heat flux q (W/m²) and surface temperature thetaF (°C) of a build-up for
  // a covering resistance r, a spacing t (mm), supply temperature, spread and
  // room temperature.
  static void calcSpezifischeLeistungsDaten(double& q, double& thetaF, const CFhkSchichtenAufbau& aufbau, bool kuehlen,
                                            const double& r, const double& t, const double& thetaV, const double& sigma,
                                            const double& thetaI);

  // The largest circuit within a pressure-loss limit (mbar, in/out) and a
  // pipe-length limit (m, in/out): its area, module count, heat output (W),
  // mass flow (kg/h) and surface temperature. Modules are counted when the
  // module name names a module of the system, otherwise an area is searched.
  static FhkSizingEnd calcMaximaleMasseAufBasisDruckverlust(double& druckverlust, double& rohrlaenge, double& flaeche,
                                                            int& module, double& leistung, double& massenstrom,
                                                            double& oberflaechenTemp, const CFhkSchichtenAufbau& aufbau,
                                                            const double& thetaLim, bool kuehlen, const double& r,
                                                            const double& t, const CString& modulName,
                                                            const double& thetaV, const double& sigma,
                                                            const double& thetaI, const double& thetaU);

  // A new system from its catalogue table (a record of "Systemsets").
  static CFhkSchichtenSystem* getFhkSchichtenSystem(enBauteilTyp bauteil, const CMatTable& table);
  // A new build-up: pipe by name, insulation code = case * 100 + variant. A
  // system without pipes raises std::invalid_argument.
  static CFhkSchichtenAufbau* getFhkSchichtenAufbau(const CFhkSchichtenSystem* system, const CString& rohrName,
                                                    int daemmCode);
  // A new build-up from a laying-area key; null when the key cannot be read.
  // It owns the system built for it.
  static CFhkSchichtenAufbau* getFhkSchichtenAufbau(const CString& key);
  // Appends a description and a code per insulation variant of the system.
  static void getDaemmungsAuswahl(CStringArray& texte, CArray<int, int>& codes, const CFhkSchichtenSystem* system,
                                  const CString& rohrName);

  static void sureDel(CFhkSchichtenSystem*& system);
  static void sureDel(CFhkSchichtenAufbau*& aufbau);
};
