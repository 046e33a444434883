// The gas calculation settings of a network: rule set, gas and its properties, permitted loss
// and velocity, and the switches of calculation and reports; their defaults per rule set and the
// settings string through which other programs read and write them.
#pragma once

#include <cstdint>

#include <afx/string.h>

// Rule sets (procedures), kept as an integer.
enum GasVerfahren : int32_t {
  kGasTrgi2008 = 0,
  kGasTrf1996 = 1,
  kGasFrei = 2,
  kGasOevgw = 3,
  kGasTrf2012 = 4,
  kGasTrgi2018 = 5,
};

// The key name of a rule set ("TRGI_2008" ...); empty for any other number.
CString GetGasVerfahrenName(int verfahren);

struct GasEinstellungen {
  int32_t verfahren = kGasTrgi2018;
  int32_t lambdaModell = 0;             // 0 Zanke, 1 Prandtl-Colebrook, 2 Prandtl-Kármán, 3 Renouard
  int32_t einzelwiderstandAnzeige = 0;  // 1 zeta values, 0 equivalent lengths
  int32_t druckverlustAnzeige = 0;      // 0 Pa, 1 mbar, 2 hPa
  int32_t leistungAnzeige = 0;          // 0 kW, 1 m³/h, 2 kg/h
  double zulDp = 300.0;                 // permitted pressure loss, Pa
  double wMax = 6.0;                    // velocity limit, m/s
  double hoehenlage = 0.0;              // site altitude, m
  int32_t useWMax = 1;
  int32_t recalcEdit = 1;
  int32_t recalcMat = 1;
  int32_t gsAbgleich = 1;
  int32_t gewerblich = 0;
  int32_t dimPreDr = 0;
  int32_t schwereDruck = 1;
  int32_t kinDruck = 0;
  int32_t gleichzeitigkeit = 0;
  double viskositaet = 1.49e-5;  // m²/s
  double normDichte = 0.829;     // kg/m³
  double normHeizwert = 8.819;   // kWh/m³
  CString fluidBezeichnung;

  // The settings of a new project: rule set 3 in Austria (region token "OES"), else 5, with the
  // defaults of that rule set.
  void setDefaults();
  // The defaults that go with the present rule set; a number outside 0 to 5 changes nothing.
  void applyVerfahrenDefaults();

  // The 16 values separated by ':' (gsAbgleich ... fluidBezeichnung).
  CString toSettingsString() const;
  // Reads a settings string of exactly 16 values: fields 1 to 11 and 13 to 16 (the altitude of
  // field 12 is read and dropped). False, and nothing changed, when the text is not such a
  // string (a value count other than 16, a field that is no number where one is due, a rule set
  // outside 0 to 5, a value not finite).
  bool fromSettingsString(const CString& text);
};

bool operator==(const GasEinstellungen& a, const GasEinstellungen& b);
inline bool operator!=(const GasEinstellungen& a, const GasEinstellungen& b) { return !(a == b); }

// A whole field as a number, read with a decimal point whatever the process locale; false for
// anything else (blanks around it are allowed).
bool ParseGasNumber(const CString& text, double& value);
