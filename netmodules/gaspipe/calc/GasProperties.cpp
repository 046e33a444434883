// Procedures and their names, gas properties at standard and operating state, the display units
// of loads, pressures and single resistances.
#include <corebase/BetaCode.h>
#include <corebase/Interpolation.h>
#include <corebase/Translation.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NumericHelpers.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "gaspipe/GasCalc.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

// In Pa; also the ambient pressure for the procedures that ignore the altitude.
constexpr double kStandardPressure = 101325.0;
constexpr double kStandardTimesOperatingT = 29196798.75;  // 101325 Pa × 288.15 K
constexpr double kNaturalGasDensity = 0.784;
// In kWh/m³: ConvertLoadFromKW divides kW by it to get m³/h.
constexpr double kNaturalGasCalorific = 8.6;

GasEinstellungen* Settings() { return GetGasSettings(); }

// One row of a display-format table.
struct DisplayFormat {
  // The unit code the converters expect: for loads that of ConvertLoadFromKW and ConvertLoadToKW,
  // for pressures that of ConvertPressureFromPa. It differs from the setting that selects the row.
  int type;
  const wchar_t* format;
  const wchar_t* unit;
};

// The row of the setting; any other setting keeps the first row.
void TakeDisplayFormat(const DisplayFormat (&rows)[3], int setting, int& type, CString& format, CString& unit) {
  const DisplayFormat& row = rows[setting >= 0 && setting <= 2 ? setting : 0];
  type = row.type;
  format = row.format;
  unit = vxTranslation::TranslateUnits(row.unit);
}

// Codes 1 to 4 are those GetGasProcedureName lists as TRF 1996, general procedure, ÖVGW G11 and
// TRF 2012. Their operating values are derived from the standard values with GetStateFactor.
bool IsLiquefiedOrGeneral(int p) { return p >= 1 && p <= 4; }

}  // namespace

// Points into the container, so the result must not be kept beyond it; null without a container.
GasEinstellungen* GetGasSettings() {
  vxGasNetContainer* c = GetGasNetContainer();
  return c ? &c->settings() : nullptr;
}

// Returns -1 without settings, which matches no procedure and sends callers into their default
// branches.
int GetGasProcedure() {
  const GasEinstellungen* s = Settings();
  return s ? s->verfahren : -1;
}

// The code indexes both tables, so a new procedure needs an entry at the same position in each,
// and the upper bound has to move with them.
CString GetGasProcedureName(int code, bool longName) {
  static const wchar_t* const kShort[] = {L"TRGI 2008", L"TRF 1996", L"allgemeines Verfahren",
                                          L"ÖVGW G11",  L"TRF 2012", L"TRGI 2018"};
  static const wchar_t* const kLong[] = {L"Bemessung nach TRGI 2008 (Technische Regeln Gasinstallation)",
                                         L"Bemessung nach TRF 1996 (Technische Regeln Flüssiggas)",
                                         L"Bemessung nach allgemeinem Verfahren",
                                         L"Bemessung nach ÖVGW G11",
                                         L"Bemessung nach TRF 2012 (Technische Regeln Flüssiggas)",
                                         L"Bemessung nach TRGI 2018 (Technische Regeln Gasinstallation)"};
  if (code < 0 || code > 5) return ModuleTranslate(L"?");
  return ModuleTranslate(longName ? kLong[code] : kShort[code]);
}

CString GetFrictionLawName(int code) {
  static const wchar_t* const kNames[] = {L"nach Zanke (vereinfacht)", L"nach Prandtl-Colebrook",
                                          L"nach Prandtl-Kármán", L"nach Renouard"};
  return ModuleTranslate(code >= 0 && code <= 3 ? kNames[code] : L"?");
}

CString GetDrawingTypeName(int code) {
  static const wchar_t* const kNames[] = {L"2D-Grundriss", L"Schema", L"3D-Zeichnung"};
  return ModuleTranslate(code >= 0 && code <= 2 ? kNames[code] : L"?");
}

// Units are 0 Pa, 1 mbar, 2 bar and 3 hPa; mbar and hPa share the factor 100, so 23 mbar become
// 2300 Pa. For an unknown unit or a value that is not finite it returns false and leaves pa
// untouched.
bool ConvertPressureToPa(int unit, double value, double& pa) {
  if (!std::isfinite(value)) return false;
  switch (unit) {
    case 0: pa = value; return true;
    case 1:
    case 3: pa = value * 100.0; return true;
    case 2: pa = value * 100000.0; return true;
    default: return false;
  }
}

// An unknown unit is treated as Pa here, where ConvertPressureToPa refuses it.
double ConvertPressureFromPa(int unit, double pa) {
  if (unit == 1 || unit == 3) return pa * 0.01;
  if (unit == 2) return pa * 0.00001;
  return pa;
}

double GetPermittedPressureLossInUnit(int unit) {
  const GasEinstellungen* s = Settings();
  return s ? ConvertPressureFromPa(unit, s->zulDp) : 0.0;
}

// This getter also writes: for TRGI 2008, ÖVGW and TRF 2012 the procedure's fixed value replaces
// the stored one. The other procedures return what is stored, apart from a negative value under
// TRGI 2018.
double GetCalorificValue() {
  GasEinstellungen* s = Settings();
  if (!s) return 0.0;
  switch (s->verfahren) {
    case kGasTrgi2008: s->normHeizwert = kNaturalGasCalorific; break;
    case kGasOevgw: s->normHeizwert = 11.2; break;
    case kGasTrf2012: s->normHeizwert = 25.3988; break;
    case kGasTrgi2018:
      // A stored 0 is kept; the calculation driver refuses to calculate with it.
      if (s->normHeizwert < 0.0) s->normHeizwert = kNaturalGasCalorific;
      break;
    default: break;
  }
  return s->normHeizwert;
}

// Both TRGI procedures use the fixed natural gas density whatever the settings hold; the others
// take the stored one, or 0 without settings.
double GetStandardDensity() {
  const int p = GetGasProcedure();
  if (p == kGasTrgi2008 || p == kGasTrgi2018) return kNaturalGasDensity;
  const GasEinstellungen* s = Settings();
  return s ? s->normDichte : 0.0;
}

// Density relative to air at 273.15 K (1.2929 kg/m³); the TRGI procedures use a fixed 0.64 instead
// of the quotient.
double GetRelativeDensity() {
  const int p = GetGasProcedure();
  if (p == kGasTrgi2008 || p == kGasTrgi2018) return 0.64;
  return GetStandardDensity() / 1.2929;
}

// Scales the density at 273.15 K inversely with temperature: 293.15 K gives about 1.205.
double GetAirDensity(double kelvin) {
  // The comparison is negated so that NaN fails it too and returns 0.
  if (!(std::fabs(kelvin) > 1e-10) || !std::isfinite(kelvin)) return 0.0;
  return 273.15 / kelvin * 1.2929;
}

// Just ÖVGW takes the altitude into account, in bands of 300 m. The height is rounded to whole
// metres first: 300.4 stays in the lowest band with 99433 Pa, 300.5 becomes 301 and gives 95783
// Pa.
double GetAmbientPressure() {
  const GasEinstellungen* s = Settings();
  if (!s || s->verfahren != kGasOevgw) return kStandardPressure;
  const double h = std::floor(s->hoehenlage + 0.5);
  if (!(h <= 300.0)) {
    if (h <= 600.0) return 95783.0;
    if (h <= 900.0) return 92257.0;
    if (h <= 1200.0) return 88862.0;
    if (h <= 1500.0) return 85591.0;
    return 82441.0;
  }
  return 99433.0;
}

// Falls from 1.0 at 0 Pa to 0.989 at 500000 Pa overpressure for ÖVGW; the other procedures treat
// the gas as ideal.
double GetCompressibilityFactor(double pe) {
  if (GetGasProcedure() != kGasOevgw) return 1.0;
  // Built on first use and kept for the life of the module.
  static CLinearInterpolation table;
  static std::once_flag filled;
  // The points must be added exactly once, also when two threads ask for the first time together.
  std::call_once(filled, [] {
    const double points[][2] = {{0.0, 1.0},        {100000.0, 0.998}, {200000.0, 0.996},
                                {300000.0, 0.993}, {400000.0, 0.991}, {500000.0, 0.989}};
    for (const auto& p : points) table.Add(p[0], p[1]);
  });
  if (!std::isfinite(pe)) return 1.0;
  return table.GetY(pe, true);
}

// Ratio of operating to standard density from pressure, temperature and compressibility, with the
// operating temperature fixed at 288.15 K. With 101325 Pa ambient pressure, pe = 5000 and z = 1 it
// is 106325 × 273.15 / 29196798.75, about 0.9947.
double GetStateFactor(double pe) {
  // When this check holds, operating values equal the standard values.
  if (BetaCode::Check(L"ZIMBROKENT")) return 1.0;
  const double z = GetCompressibilityFactor(pe);
  if (!std::isfinite(pe) || std::fabs(z) < 1e-10) return 0.0;
  return (GetAmbientPressure() + pe) * 273.15 / (z * kStandardTimesOperatingT);
}

// Without a known procedure the density is 0; the viscosity functions test for that before they
// divide.
double GetOperatingDensity(double pe) {
  const int p = GetGasProcedure();
  if (p == kGasTrgi2008 || p == kGasTrgi2018) return kNaturalGasDensity;
  if (IsLiquefiedOrGeneral(p)) return GetStandardDensity() * GetStateFactor(pe);
  return 0.0;
}

double GetOperatingCalorificValue(double pe) {
  const int p = GetGasProcedure();
  if (p == kGasTrgi2008) return kNaturalGasCalorific;
  // No null test is needed: GetGasProcedure returns this code just when settings exist.
  if (p == kGasTrgi2018) return Settings()->normHeizwert;
  if (IsLiquefiedOrGeneral(p)) return GetCalorificValue() * GetStateFactor(pe);
  return 0.0;
}

// Sutherland's formula with its constant for TRF 2012. With c = 0 it reduces to mu0 times the
// square root of t / t0.
double GetSutherlandViscosity(double mu0, double t0, double t) {
  const double c = GetGasProcedure() == kGasTrf2012 ? 275.35 : 0.0;
  if (std::fabs(t0) < 1e-10 || std::fabs(t + c) < 1e-10) return 0.0;
  return mu0 * std::pow(t / t0, 1.5) * (t0 + c) / (t + c);
}

// ÖVGW and TRF 2012 divide a dynamic viscosity by the density and return 0 for a density near
// zero; the other procedures ignore rho. The stored value is read just where a procedure matched,
// so s is not null there.
double GetKinematicViscosity(double rho) {
  const GasEinstellungen* s = Settings();
  switch (s ? s->verfahren : -1) {
    case kGasTrgi2008: return 1.49e-5;
    case kGasTrf1996:
    case kGasFrei:
    case kGasTrgi2018: return s->viskositaet;
    case kGasOevgw: return std::fabs(rho) < 1e-10 ? 0.0 : 1.088e-5 / rho;
    // The dynamic viscosity is brought from 293.15 K to 288.15 K first, which gives about 8.06e-6.
    case kGasTrf2012: return std::fabs(rho) < 1e-10 ? 0.0 : GetSutherlandViscosity(8.2e-6, 293.15, 288.15) / rho;
    default: return 0.0;
  }
}

double GetKinematicViscosityAt(double pe) { return GetKinematicViscosity(GetOperatingDensity(pe)); }

// Setting and type are numbered differently: setting 1 (m³/h) is type 3 and setting 2 (kg/h) is
// type 2. The pairs must agree with the rows in GetLoadUnitFormat.
int GetLoadUnitType() {
  const GasEinstellungen* s = Settings();
  switch (s ? s->leistungAnzeige : 0) {
    case 1: return 3;
    case 2: return 2;
    default: return 1;
  }
}

void GetLoadUnitFormat(int& type, CString& format, CString& unit) {
  static constexpr DisplayFormat kRows[3] = {{1, L"%.1f", L"kW"}, {3, L"%.2f", L"m³/h"}, {2, L"%.2f", L"kg/h"}};
  const GasEinstellungen* s = Settings();
  TakeDisplayFormat(kRows, s ? s->leistungAnzeige : 0, type, format, unit);
}

void GetPressureUnitFormat(int& type, CString& format, CString& unit) {
  // hPa has type 3 because 2 means bar in the pressure converters.
  static constexpr DisplayFormat kRows[3] = {{0, L"%.1f", L"Pa"}, {1, L"%.2f", L"mbar"}, {3, L"%.2f", L"hPa"}};
  const GasEinstellungen* s = Settings();
  TakeDisplayFormat(kRows, s ? s->druckverlustAnzeige : 0, type, format, unit);
}

// Setting 0 shows single resistances as a length in metres; other settings, or none at all, show
// the dimensionless value.
void GetResistanceDisplayFormat(int& type, CString& format, CString& unit) {
  const GasEinstellungen* s = Settings();
  if (s && s->einzelwiderstandAnzeige == 0) {
    type = 1;
    format = L"%.2f";
    unit = ModuleTranslate(L"@Meter@m");
  } else {
    type = 0;
    format = L"%.1f";
    unit = vxTranslation::TranslateUnits(L"-");
  }
}

CString GetLoadUnitText(bool plain) {
  const GasEinstellungen* s = Settings();
  const int setting = s ? s->leistungAnzeige : 0;
  if (setting == 1) return vxTranslation::TranslateUnits(plain ? L"m3/h" : L"m³/h");
  if (setting == 2) return vxTranslation::TranslateUnits(L"kg/h");
  return vxTranslation::TranslateUnits(L"kW");
}

// Type 1 is kW, 2 kg/h and 3 m³/h. With a calorific value of 8.6 and a density of 0.784, 17.2 kW
// are 2 m³/h or 1.568 kg/h. An unknown type or a calorific value near zero gives 0.
double ConvertLoadFromKW(int type, double kw) {
  if (type == 1) return kw;
  if (type != 2 && type != 3) return 0.0;
  const double hi = GetCalorificValue();
  if (std::fabs(hi) < 1e-10) return 0.0;
  return type == 2 ? kw * GetStandardDensity() / hi : kw / hi;
}

// The way back: 1.568 kg/h × 8.6 / 0.784 is 17.2 kW again.
double ConvertLoadToKW(int type, double value) {
  if (type == 1) return value;
  if (type == 3) return value * GetCalorificValue();
  if (type == 2) {
    const double rho = GetStandardDensity();
    return std::fabs(rho) < 1e-10 ? 0.0 : value * GetCalorificValue() / rho;
  }
  return 0.0;
}

// The index order is shared with toBuffer, so a new field has to go to the same place in both. The
// buffer must hold kBufferSize values; null gives a default result.
GasPressureLossResult GasPressureLossResult::FromBuffer(const double* buffer) {
  GasPressureLossResult r;
  if (!buffer) return r;
  r.friction = buffer[0];
  r.apparatus = buffer[1];
  r.valve = buffer[2];
  r.singleResistance = buffer[3];
  r.zeta = buffer[4];
  r.reynolds = buffer[5];
  r.diameter = buffer[6];
  return r;
}

void GasPressureLossResult::toBuffer(double* buffer) const {
  if (!buffer) return;
  const double values[kBufferSize] = {friction, apparatus, valve, singleResistance, zeta, reynolds, diameter};
  std::copy(values, values + kBufferSize, buffer);
}

// Adds just the four pressure losses, in Pa, and converts the sum; zeta, Reynolds number and
// diameter are no pressures.
double GasPressureLossResult::getTotal(int unit) const {
  return ConvertPressureFromPa(unit, friction + apparatus + valve + singleResistance);
}

// Leaves out friction and single resistances, so it is the part caused by the devices themselves.
double GasPressureLossResult::getPartialSum(int unit) const { return ConvertPressureFromPa(unit, apparatus + valve); }
