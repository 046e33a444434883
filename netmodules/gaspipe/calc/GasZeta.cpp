// Single-resistance coefficients of the Austrian procedure: welds, press fittings, bends, tees,
// reducers, gas sockets and shut-off valves, over the reference tables of the data folder.
#include <afx/textfile.h>
#include <corebase/InstallRoot.h>
#include <corebase/Logger.h>

#include <charconv>
#include <cmath>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "gaspipe/GasCalc.h"

namespace {

bool ParseRow(const std::wstring& line, std::vector<double>& row) {
  std::wistringstream tokens(line);
  std::wstring token;
  while (tokens >> token) {
    std::string narrow;
    for (wchar_t c : token) {
      if (c > 127) return false;
      narrow.push_back(static_cast<char>(c));
    }
    double value = 0.0;
    const char* end = narrow.data() + narrow.size();
    auto [ptr, ec] = std::from_chars(narrow.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    row.push_back(value);
  }
  return !row.empty();
}

bool ParseTables(const std::wstring& text, GasReferenceTables& tables) {
  std::wistringstream lines(text);
  std::wstring line;
  GasReferenceRows* current = nullptr;
  while (std::getline(lines, line)) {
    const size_t first = line.find_first_not_of(L" \t\r");
    if (first == std::wstring::npos || line[first] == L'#') continue;
    const size_t last = line.find_last_not_of(L" \t\r");
    line = line.substr(first, last - first + 1);
    if (line[0] == L'[') {
      if (line.back() != L']' || line.size() < 3) return false;
      current = &tables[line.substr(1, line.size() - 2)];
      continue;
    }
    std::vector<double> row;
    if (!current || !ParseRow(line, row)) return false;
    current->push_back(std::move(row));
  }
  return !tables.empty();
}

}  // namespace

bool ReadGasReferenceTables(const wchar_t* fileName, GasReferenceTables& tables) {
  tables.clear();
  const CString path = vxInstall::GetInstallRoot() + L"Calculation\\" + fileName;
  CString text;
  if (afx::ReadTextFile(path, text) && ParseTables(std::wstring(text.GetString()), tables)) return true;
  tables.clear();
  CLogger::Log(CString(L"Rodevuze Gas: Tabelle \"Calculation\\") + fileName + L"\" fehlt oder ist beschädigt.");
  return false;
}

namespace {

constexpr double kTiny = 1e-10;
constexpr double kPi = 3.14159265358979323846;

using Rows = GasReferenceRows;

struct ZetaTables {
  bool loaded = false;
  GasReferenceTables sections;
  const Rows& rows(const wchar_t* name) const {
    static const Rows kNone;
    auto it = sections.find(name);
    return it == sections.end() ? kNone : it->second;
  }
};

// Read once; a missing or broken file is logged once and leaves every table empty.
const ZetaTables& Tables() {
  static ZetaTables tables;
  static std::once_flag once;
  std::call_once(once, [] { tables.loaded = ReadGasReferenceTables(L"GasZeta_OEVGW.txt", tables.sections); });
  return tables;
}

// The value of the first band (row: [key columns..., upper DN, value]) that holds the DN.
bool FindBand(const Rows& rows, int index, bool keyed, int dn, double& value) {
  for (const auto& row : rows) {
    const size_t base = keyed ? 1 : 0;
    if (row.size() < base + 2) continue;
    if (keyed && int(row[0]) != index) continue;
    if (dn <= row[base]) {
      value = row[base + 1];
      return true;
    }
  }
  return false;
}

double ReynoldsAt(double v, double d, double pe) { return GetReynoldsNumber(v, d, GetKinematicViscosityAt(pe)); }

}  // namespace

bool GasZetaTablesLoaded() { return Tables().loaded; }

int GetZetaTableIndex(const CString& name) {
  static const wchar_t* const kNames[] = {
      L"RefZeta_General",        L"RefZeta_Kupfer_Loet",   L"RefZeta_Kupfer_Press",    L"RefZeta_Inox",
      L"RefZeta_Stahl_Schweiss", L"RefZeta_Stahl_Schraub", L"RefZeta_Stahl_Kunststoff"};
  for (int i = 1; i < 7; ++i)
    if (name.CompareNoCase(kNames[i]) == 0) return i;
  return 0;
}

double GetZetaReferenceDiameter(int index, int dn, double d) {
  if (index < 1 || index > 6 || dn < 12 || dn > 100) return d;
  for (const auto& row : Tables().rows(L"REFERENCE_DIAMETER"))
    if (row.size() >= 7 && int(row[0]) == dn) return row[size_t(index)] > 0.0 ? row[size_t(index)] : d;
  return d;
}

double GetValveReferenceDiameter(int dn) {
  for (const auto& row : Tables().rows(L"VALVE_DIAMETER"))
    if (row.size() >= 2 && int(row[0]) == dn) return row[1];
  return 0.0;
}

bool GetBendRadiusRatio(int index, int dn, double& ratio) {
  ratio = 0.0;
  if (dn < 12 || dn > 100) return false;
  return FindBand(Tables().rows(L"BEND_RATIO"), index, true, dn, ratio);
}

bool GetTeeConstants(int index, bool through, double& x, double& y) {
  x = y = 0.0;
  for (const auto& row : Tables().rows(through ? L"TEE_THROUGH" : L"TEE_BRANCH"))
    if (row.size() >= 3 && int(row[0]) == index) {
      x = row[1];
      y = row[2];
      return true;
    }
  return false;
}

double GetWeldSeamZeta(int index, double length) {
  if (index != 4 || !std::isfinite(length)) return 0.0;
  // One seam per started 6 m of pipe, plus one.
  return (std::ceil(std::max(length / 6.0, 0.0)) + 1.0) * 0.05;
}

double GetPressFittingZeta(int dn, double d, int index) {
  if (index != 2 || !(d > kTiny) || !std::isfinite(d)) return 0.0;
  double k = 0.0;
  if (!FindBand(Tables().rows(L"PRESS_FITTING_K"), 0, false, dn, k)) return 0.0;
  return k * 0.06 / d;
}

double GetBendZeta(double d, int dn, int index, double lambda, double angle) {
  if (!(d > kTiny) || !std::isfinite(d)) return 0.0;
  double z = 0.0;
  if (!GetBendRadiusRatio(index, dn, z)) {
    if (index >= 1 && index <= 4) return angle <= 45.0 ? 0.3 : 0.4;
    return angle <= 45.0 ? 0.7 : 1.5;
  }
  // The bend loss as an equivalent length lambda x F over the radius ratio z = r / d: the curve fit
  // of the Austrian procedure's bend resistances, its constants as the procedure gives them.
  // Source: the procedure's fit of A and C (the radius-ratio term).
  const double a = 9.3 * std::exp(-0.06 * z);
  const double c = a * std::tanh(100.5 * (0.0788 * std::tanh(0.8 * z) + 0.00124 * z) / a);
  // Source: the procedure's fit; e^(-5615.15625) is meant as written, no typo: it is 0 in double,
  // so D = e^(-0.9 x 4.95) = e^(-4.455) = 0.0116203.
  const double dTerm = std::exp(-0.9 * (4.95 + 4.042 * std::exp(-5615.15625)));
  // Source: the procedure's fit of E, the hump of the loss near z = 8.
  const double e = 1780.0 * std::exp(-0.0234 * (z - 8.0) * (z - 8.0));
  // F ends with the arc length of a 90° bend over d: pi x z x 90 / 180.
  const double f = c + 0.6561 * dTerm * (15000.0 * std::exp(-2.7 * z) + e) + kPi * z * 90.0 / 180.0;
  double zeta = GetPressFittingZeta(dn, d, index) + lambda * f;
  if (index == 6) {
    // Source: the procedure's fit of the least zeta of the steel pipes with plastic coating
    // (table index 6) over the inner diameter d in m.
    const double p = -165738.0 * std::pow(d, 4) + 35143.0 * std::pow(d, 3) - 2114.7 * d * d + 31.413 * d + 1.6348;
    zeta = std::max(zeta, p);
  }
  return std::isfinite(zeta) ? zeta : 0.0;
}

double GetTeeThroughZeta(int index, double d, double v, double va, double pe) {
  double x = 0.0, y = 0.0;
  if (!GetTeeConstants(index, true, x, y)) return 0.3;
  const double re = ReynoldsAt(v, d, pe);
  if (re < kTiny) return 0.0;
  if (re < 2320.0) return 1100.0 / re - 0.2;
  const double c = va / v;
  return 1100.0 / re + (1.0 - c * c) * y + x;
}

double GetTeeBranchZeta(int index, double d, double v, double va, double vb, double pe) {
  double x = 0.0, y = 0.0;
  if (!GetTeeConstants(index, false, x, y)) return 1.5;
  const double re = ReynoldsAt(v, d, pe);
  if (re < kTiny) return 0.0;
  if (re < 2320.0) return 1100.0 / re;
  const double c = va / v;
  const double e = vb / v;
  return 1100.0 / re + (c * c + 1.0 - 2.0 * e * e) * 0.5 * y + x;
}

double GetReducerZeta(int index, double d1, double d2, double v, double pe) {
  const double re = ReynoldsAt(v, d2, pe);
  if (re < kTiny || !(d1 >= kTiny)) return 0.0;
  if (index == 0 || index == 5) return 0.5;
  if (re < 2320.0) return 1100.0 / re;
  const double c = d2 / d1;
  return 0.33671 - 0.06306 * std::log(1000.0 * d1) - 0.707 * std::sqrt(std::max(0.0, 1.0 - c * c));
}

double GetBendDistanceFactor(double l, double d) {
  if (l < 0.0 || !(d > kTiny) || !std::isfinite(l) || !std::isfinite(d)) return 1.0;
  const double c = l / d;
  if (c >= 30.0) return 1.0;
  return 0.000841 * c * c - 0.0139 * c + 0.66;
}

double GetGasSocketZeta(double flow, double length, double& d, double& re) {
  d = 0.0161;
  const double v = GetVelocity(flow, d);
  re = GetReynoldsNumber(v, d, GetKinematicViscosity(GetStandardDensity()));
  if (re < kTiny) return 0.0;
  if (re < 1500.0) return 1100.0 / re * 45.0 * length;
  return GetSmoothPipeFrictionFactor(re, 1500.0) * (length / d + 30.0) * 9.5;
}

namespace {

double ValveZeta(int dn, double flow, double pe, bool angleForm, bool spring, double& d, double& re) {
  d = 0.0;
  re = 0.0;
  if (angleForm) return 5.0;
  const double ref = GetValveReferenceDiameter(dn);
  if (!(ref > kTiny)) return 2.0;
  d = ref;
  re = ReynoldsAt(GetVelocity(flow, d), d, pe);
  if (re < kTiny) return 0.0;
  if (re < 2320.0) return (spring ? 3.1 : 2.0) * 1100.0 / re;
  const double lambda = GetSmoothPipeFrictionFactor(re, 2320.0);
  return spring ? lambda * 300.0 * d + 0.75 : lambda * 160.0 * d + 0.2;
}

}  // namespace

double GetValveZeta(int dn, double flow, double pe, bool angleForm, double& d, double& re) {
  return ValveZeta(dn, flow, pe, angleForm, false, d, re);
}

double GetSpringValveZeta(int dn, double flow, double pe, bool angleForm, double& d, double& re) {
  return ValveZeta(dn, flow, pe, angleForm, true, d, re);
}
