// A maker's surface heating system as read from its catalogue table (layers,
// pipes, per-spacing data, modules) and one build-up chosen from it.
// Resistances in m²K/W, thicknesses in m, pipe diameters in mm.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "afx/string.h"
#include "vxTemperCalc/vxTemperCalcExport.h"

// Kind of heated surface.
enum enBauteilTyp : int {
  FHK_BODEN = 0,  // floor
  FHK_DECKE = 1,  // ceiling
  FHK_WAND = 2,   // wall
};

// One layer row of a system (or a sub-layer: a further value of its record).
class VXTC_API CFhkSchicht {
 public:
  int daemmFall = 0;  // insulation case; 0 = common to all variants
  int variante = 0;
  CString name;                                               // layer kind, e.g. "ESTRICH"
  CString key;                                                // the row's key text
  CString text;                                               // column 1
  double dicke = 0.0;                                         // column 2 (m)
  double lambda = 0.0;                                        // column 3 (W/(m K))
  double wert4 = 0.0, wert5 = 0.0, wert6 = 0.0, wert7 = 0.0;  // column 7: fin width
  int iWert8 = 0;
  CString text9;
  int iWert10 = 0, iWert11 = 0;
  std::vector<CFhkSchicht> unterSchichten;
};

// One pipe spacing of a pipe in a system.
class VXTC_API CFhkRohrRasterDaten {
 public:
  int abstand = 0;          // mm
  double rohrbedarf = 0.0;  // m/m²
  CString text;
  double exponent[2] = {1.0, 1.0};               // heating, cooling
  double kHeizen[4] = {0.0, 0.0, 0.0, 0.0};      // K_H at R = 0, 0.05, 0.10, 0.15
  double kKuehlen[4] = {0.0, 0.0, 0.0, 0.0};     // the same for cooling
  double weitere[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // columns 11 to 18, carried only
};

// One pipe of a system.
class VXTC_API CFhkRohr {
 public:
  CString name;  // record key
  CString text;
  double lambdaRohr = 0.0, lambdaMantel = 0.0;  // W/(m K)
  double innenDurchmesser = 0.0;                // mm
  double aussenDurchmesser = 0.0;               // mm
  double mantelDurchmesser = 0.0;               // mm (sheathed pipes)
  double rauigkeit = 0.0;                       // mm
  double weitere[4] = {0, 0, 0, 0};             // columns 7 to 10, carried only
  double unten = 0.0, oben = 0.0;               // bottom and top height within its layer (m)
  std::vector<CFhkRohrRasterDaten> raster;

  // The spacing entry nearest to t (mm): walks the entries while the
  // distance falls strictly. Null when there is none.
  const CFhkRohrRasterDaten* nearestRaster(double t) const;
};

// A prefabricated module.
class VXTC_API CFhkModul {
 public:
  double laenge = 0.0, breite = 0.0;  // mm
  int kennlinie = 0;                  // pressure-loss characteristic 0 to 5
  double c[4] = {0, 0, 0, 0};
  double aktivAnteil = 0.0;
  double wert16 = 0.0, wert17 = 0.0;
  double flaeche = 0.0;  // active area, m²
};

class VXTC_API CFhkModulListe {
 public:
  CString name;
  std::map<std::wstring, CFhkModul> module;
};

// A catalogue system; owns everything it lists.
class VXTC_API CFhkSchichtenSystem {
 public:
  void reset();

  CString name;
  std::vector<CFhkSchicht> schichten;  // top to bottom
  std::vector<CFhkRohr> rohre;
  std::map<std::wstring, CFhkModulListe> modulListen;
  int rohrSchicht = -1;  // index of the layer holding the pipe
  enBauteilTyp bauteilTyp = FHK_BODEN;
  int systemTyp = 1;  // 1 type A, 2 B, 3 C, 5 resistance method
  std::vector<CString> textListen[6];
  double korrBasis = 0.0, korrExponent = 0.0, systemWert = 0.0;
};

// One build-up of a system: an insulation case and variant and a pipe, with
// the values the heat output needs. Refers to its system's records.
class VXTC_API CFhkSchichtenAufbau {
 public:
  CFhkSchichtenAufbau() = default;
  ~CFhkSchichtenAufbau();
  CFhkSchichtenAufbau(const CFhkSchichtenAufbau&) = delete;
  CFhkSchichtenAufbau& operator=(const CFhkSchichtenAufbau&) = delete;

  const CFhkSchichtenSystem* system = nullptr;
  CFhkSchichtenSystem* eigenesSystem = nullptr;  // owned, for a build-up made from a key
  enBauteilTyp bauteilTyp = FHK_BODEN;
  int systemTyp = 1;
  double korrBasis = 0.0, korrExponent = 0.0, systemWert = 0.0;
  CString bezeichnung;
  int plattenArt = 0;
  std::vector<const CFhkSchicht*> schichten;
  const CFhkRohr* rohr = nullptr;
  double tempMax = 90.0, tempMin = -90.0;
  double rBelag = 0.0;
  double lamelleDicke = 0.0, lamelleBreite = 0.0, lamelleLambda = 0.0;
  double lambdaOben = 0.0, dickeOben = 0.0, daemmDicke = 0.0, rOben = 0.0;
  double rOberflaeche[2] = {0.0, 0.0};  // heating, cooling
  double rRueck[2] = {0.0, 0.0};
};
