// Unit catalogue, conversions, number texts and the process-wide settings.
#include "corebase/Units.h"

#include "corebase/DataTree.h"
#include "CoreUiSupport.h"
#include "afx/formatappend.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace {

// One unit: value in the group's reference unit = value * factor + offset.
struct UnitDef {
  // The catalogue is sorted by this code and searched by halving, so a new unit must be inserted
  // at its place; a wrong place stops the build.
  int code;
  const wchar_t* label;
  const wchar_t* name;
  const wchar_t* enumName;
  // For °F the factor is 5/9 and the offset 459.67 · 5/9, so 32 °F become 491.67 · 5/9 = 273.15 K.
  double factor;
  double offset;
  int stdFormat;
  int stdPrecision;
};

constexpr double kUsGallon = 3.785411784e-3;  // m³
constexpr double kUkGallon = 4.54609e-3;      // m³
constexpr double kPound = 0.45359237;         // kg
constexpr double kFoot = 0.3048;              // m
constexpr double kInch = 0.0254;              // m
// Btu and calorie must come from the same table: 1055.05585262 / (0.45359237 · 5/9) gives 4186.8,
// so 1 Btu/(lb·°F) equals 1 kcal/(kg·K).
constexpr double kBtu = 1055.05585262;        // J (international table)
constexpr double kCal = 4.1868;               // J (international table)
constexpr double kRankine = 5.0 / 9.0;        // K per °F

// Reference units per group: m, m², m³, K, K, W, W/m², W/(m·K), W/(m²·K), kg, s,
// kg/m³, J/(kg·K), m³/s, kg/s, Pa/m, Pa, m²/s, m/s, 1, position, °, dB, Hz, J. Nominal sizes (81xxx)
// are converted through the table below.
constexpr UnitDef kUnits[] = {
    {1001, L"m", L"Meter", L"UNIT_M", 1.0, 0, 0, 2},
    {1002, L"dm", L"Dezimeter", L"UNIT_DM", 0.1, 0, 0, 1},
    {1003, L"cm", L"Zentimeter", L"UNIT_CM", 0.01, 0, 0, 1},
    {1004, L"mm", L"Millimeter", L"UNIT_MM", 0.001, 0, 0, 0},
    {1005, L"km", L"Kilometer", L"UNIT_KM", 1000.0, 0, 0, 3},
    {1006, L"ft", L"Fuß", L"UNIT_FT", kFoot, 0, 0, 2},
    {1007, L"in", L"Zoll", L"UNIT_IN", kInch, 0, 0, 2},

    {2001, L"m²", L"Quadratmeter", L"UNIT_M2", 1.0, 0, 0, 2},
    {2002, L"dm²", L"Quadratdezimeter", L"UNIT_DM2", 0.01, 0, 0, 1},
    {2003, L"cm²", L"Quadratzentimeter", L"UNIT_CM2", 1e-4, 0, 0, 1},
    {2004, L"mm²", L"Quadratmillimeter", L"UNIT_MM2", 1e-6, 0, 0, 0},
    {2005, L"ha", L"Hektar", L"UNIT_HA", 1e4, 0, 0, 3},
    {2006, L"ft²", L"Quadratfuß", L"UNIT_FT2", kFoot* kFoot, 0, 0, 2},

    {3001, L"m³", L"Kubikmeter", L"UNIT_M3", 1.0, 0, 0, 3},
    {3002, L"dm³", L"Kubikdezimeter", L"UNIT_DM3", 1e-3, 0, 0, 1},
    {3003, L"l", L"Liter", L"UNIT_L", 1e-3, 0, 0, 1},
    {3004, L"ml", L"Milliliter", L"UNIT_ML", 1e-6, 0, 0, 0},
    {3005, L"hl", L"Hektoliter", L"UNIT_HL", 0.1, 0, 0, 2},
    {3006, L"ft³", L"Kubikfuß", L"UNIT_FT3", kFoot* kFoot* kFoot, 0, 0, 2},
    {3007, L"in³", L"Kubikzoll", L"UNIT_IN3", kInch* kInch* kInch, 0, 0, 1},
    {3008, L"cm³", L"Kubikzentimeter", L"UNIT_CM3", 1e-6, 0, 0, 0},
    {3009, L"gal", L"US-Gallone", L"UNIT_USGAL", kUsGallon, 0, 0, 1},
    {3010, L"gal (UK)", L"Britische Gallone", L"UNIT_UKGAL", kUkGallon, 0, 0, 1},

    {5001, L"K", L"Kelvin", L"UNIT_K", 1.0, 0, 0, 1},
    {5002, L"°C", L"Grad Celsius", L"UNIT_DEGC", 1.0, 273.15, 0, 1},
    {5003, L"°F", L"Grad Fahrenheit", L"UNIT_DEGF", kRankine, 459.67 * kRankine, 0, 1},

    {6001, L"K", L"Kelvin (Differenz)", L"UNIT_DK", 1.0, 0, 0, 1},
    {6002, L"°C", L"Grad Celsius (Differenz)", L"UNIT_DDEGC", 1.0, 0, 0, 1},
    {6003, L"°F", L"Grad Fahrenheit (Differenz)", L"UNIT_DDEGF", kRankine, 0, 0, 1},

    {7001, L"W", L"Watt", L"UNIT_W", 1.0, 0, 0, 0},
    {7002, L"kW", L"Kilowatt", L"UNIT_KW", 1e3, 0, 0, 2},
    {7003, L"MW", L"Megawatt", L"UNIT_MW", 1e6, 0, 0, 3},
    {7004, L"kcal/h", L"Kilokalorien pro Stunde", L"UNIT_KCALH", kCal * 1000.0 / 3600.0, 0, 0, 0},
    {7005, L"Gcal/h", L"Gigakalorien pro Stunde", L"UNIT_GCALH", kCal * 1e9 / 3600.0, 0, 0, 4},
    {7006, L"Btu/h", L"Btu pro Stunde", L"UNIT_BTUH", kBtu / 3600.0, 0, 0, 0},

    {8001, L"W/m²", L"Watt pro Quadratmeter", L"UNIT_WM2", 1.0, 0, 0, 1},
    {8002, L"kW/m²", L"Kilowatt pro Quadratmeter", L"UNIT_KWM2", 1e3, 0, 0, 3},
    {8006, L"Btu/(h·ft²)", L"Btu pro Stunde und Quadratfuß", L"UNIT_BTUHFT2", kBtu / 3600.0 / (kFoot * kFoot), 0, 0, 1},

    {9001, L"W/(m·K)", L"Watt pro Meter und Kelvin", L"UNIT_WMK", 1.0, 0, 0, 3},
    {9002, L"mW/(m·K)", L"Milliwatt pro Meter und Kelvin", L"UNIT_MWMK", 1e-3, 0, 0, 1},
    {9003, L"kcal/(h·m·K)", L"Kilokalorien pro Stunde, Meter und Kelvin", L"UNIT_KCALHMK", kCal * 1000.0 / 3600.0, 0, 0,
     3},
    {9005, L"Btu/(h·ft·°F)", L"Btu pro Stunde, Fuß und Grad Fahrenheit", L"UNIT_BTUHFTF",
     kBtu / 3600.0 / (kFoot * kRankine), 0, 0, 3},

    {10001, L"W/(m²·K)", L"Watt pro Quadratmeter und Kelvin", L"UNIT_WM2K", 1.0, 0, 0, 2},
    {10004, L"Btu/(h·ft²·°F)", L"Btu pro Stunde, Quadratfuß und Grad Fahrenheit", L"UNIT_BTUHFT2F",
     kBtu / 3600.0 / (kFoot * kFoot * kRankine), 0, 0, 3},

    {11001, L"kg", L"Kilogramm", L"UNIT_KG", 1.0, 0, 0, 2},
    {11002, L"g", L"Gramm", L"UNIT_G", 1e-3, 0, 0, 0},
    {11003, L"t", L"Tonne", L"UNIT_T", 1e3, 0, 0, 3},
    {11004, L"lb", L"Pfund", L"UNIT_LB", kPound, 0, 0, 2},

    {12001, L"s", L"Sekunde", L"UNIT_S", 1.0, 0, 0, 1},
    {12002, L"min", L"Minute", L"UNIT_MIN", 60.0, 0, 0, 1},
    {12003, L"h", L"Stunde", L"UNIT_H", 3600.0, 0, 0, 1},
    {12004, L"d", L"Tag", L"UNIT_D", 86400.0, 0, 0, 2},

    {13001, L"kg/m³", L"Kilogramm pro Kubikmeter", L"UNIT_KGM3", 1.0, 0, 0, 1},
    {13002, L"g/cm³", L"Gramm pro Kubikzentimeter", L"UNIT_GCM3", 1e3, 0, 0, 4},
    {13005, L"lb/ft³", L"Pfund pro Kubikfuß", L"UNIT_LBFT3", kPound / (kFoot * kFoot * kFoot), 0, 0, 2},

    {14001, L"J/(kg·K)", L"Joule pro Kilogramm und Kelvin", L"UNIT_JKGK", 1.0, 0, 0, 0},
    {14002, L"kJ/(kg·K)", L"Kilojoule pro Kilogramm und Kelvin", L"UNIT_KJKGK", 1e3, 0, 0, 3},
    {14005, L"Btu/(lb·°F)", L"Btu pro Pfund und Grad Fahrenheit", L"UNIT_BTULBF", kBtu / (kPound * kRankine), 0, 0, 3},

    {15001, L"m³/h", L"Kubikmeter pro Stunde", L"UNIT_M3H", 1.0 / 3600.0, 0, 0, 2},
    {15002, L"m³/s", L"Kubikmeter pro Sekunde", L"UNIT_M3S", 1.0, 0, 0, 4},
    {15003, L"l/s", L"Liter pro Sekunde", L"UNIT_LS", 1e-3, 0, 0, 2},
    {15004, L"l/min", L"Liter pro Minute", L"UNIT_LMIN", 1e-3 / 60.0, 0, 0, 1},
    {15005, L"l/h", L"Liter pro Stunde", L"UNIT_LH", 1e-3 / 3600.0, 0, 0, 0},
    {15006, L"gpm", L"US-Gallonen pro Minute", L"UNIT_GPM", kUsGallon / 60.0, 0, 0, 2},

    {16001, L"kg/h", L"Kilogramm pro Stunde", L"UNIT_KGH", 1.0 / 3600.0, 0, 0, 1},
    {16002, L"t/h", L"Tonnen pro Stunde", L"UNIT_TH", 1e3 / 3600.0, 0, 0, 3},
    {16003, L"kg/s", L"Kilogramm pro Sekunde", L"UNIT_KGS", 1.0, 0, 0, 4},
    {16004, L"lb/h", L"Pfund pro Stunde", L"UNIT_LBH", kPound / 3600.0, 0, 0, 1},

    {18001, L"Pa/m", L"Pascal pro Meter", L"UNIT_PAM", 1.0, 0, 0, 1},
    {18002, L"hPa/m", L"Hektopascal pro Meter", L"UNIT_HPAM", 100.0, 0, 0, 3},
    {18003, L"kPa/m", L"Kilopascal pro Meter", L"UNIT_KPAM", 1000.0, 0, 0, 3},

    {19001, L"Pa", L"Pascal", L"UNIT_PA", 1.0, 0, 0, 0},
    {19002, L"hPa", L"Hektopascal", L"UNIT_HPA", 100.0, 0, 0, 1},
    {19003, L"kPa", L"Kilopascal", L"UNIT_KPA", 1000.0, 0, 0, 2},
    {19004, L"mbar", L"Millibar", L"UNIT_MBAR", 100.0, 0, 0, 1},
    {19005, L"mWS", L"Meter Wassersäule", L"UNIT_MWS", 9806.65, 0, 0, 2},
    {19006, L"bar", L"Bar", L"UNIT_BAR", 1e5, 0, 0, 2},
    {19007, L"MPa", L"Megapascal", L"UNIT_MPA", 1e6, 0, 0, 3},
    {19008, L"psi", L"Pfund pro Quadratzoll", L"UNIT_PSI", kPound * 9.80665 / (kInch * kInch), 0, 0, 2},

    {20001, L"m²/s", L"Quadratmeter pro Sekunde", L"UNIT_M2S", 1.0, 0, 1, 3},
    {20002, L"mm²/s", L"Quadratmillimeter pro Sekunde", L"UNIT_MM2S", 1e-6, 0, 0, 3},
    {20004, L"ft²/s", L"Quadratfuß pro Sekunde", L"UNIT_FT2S", kFoot* kFoot, 0, 1, 3},

    {21001, L"m/s", L"Meter pro Sekunde", L"UNIT_MS", 1.0, 0, 0, 2},
    {21002, L"km/h", L"Kilometer pro Stunde", L"UNIT_KMH", 1.0 / 3.6, 0, 0, 1},
    {21003, L"ft/s", L"Fuß pro Sekunde", L"UNIT_FTS", kFoot, 0, 0, 2},

    {22001, L"%", L"Prozent", L"UNIT_PERCENT", 0.01, 0, 0, 1},
    {22002, L"‰", L"Promille", L"UNIT_PERMILLE", 0.001, 0, 0, 1},
    {22003, L"-", L"ohne Einheit", L"UNIT_ONE", 1.0, 0, 0, 2},

    {23001, L"Pos.", L"Stellung", L"UNIT_POSITION", 1.0, 0, 0, 1},

    {24001, L"°", L"Grad", L"UNIT_DEGREE", 1.0, 0, 0, 0},
    {24002, L"%", L"Prozent Gefälle", L"UNIT_SLOPE_PERCENT", 0.01, 0, 0, 2},
    {24003, L"m/m", L"Meter pro Meter", L"UNIT_SLOPE_RATIO", 1.0, 0, 0, 4},

    {25001, L"dB", L"Dezibel", L"UNIT_DB", 1.0, 0, 0, 1},
    {25002, L"dB(A)", L"Dezibel, A-bewertet", L"UNIT_DBA", 1.0, 0, 0, 1},

    {26008, L"Hz", L"Hertz", L"UNIT_HZ", 1.0, 0, 0, 0},

    {27001, L"J", L"Joule", L"UNIT_J", 1.0, 0, 0, 0},
    {27002, L"kJ", L"Kilojoule", L"UNIT_KJ", 1e3, 0, 0, 1},
    {27003, L"MJ", L"Megajoule", L"UNIT_MJ", 1e6, 0, 0, 2},
    {27004, L"GJ", L"Gigajoule", L"UNIT_GJ", 1e9, 0, 0, 3},
    {27005, L"Wh", L"Wattstunde", L"UNIT_WH", 3600.0, 0, 0, 0},
    {27006, L"kcal", L"Kilokalorie", L"UNIT_KCAL", kCal * 1e3, 0, 0, 1},
    {27007, L"kWh", L"Kilowattstunde", L"UNIT_KWH", 3.6e6, 0, 0, 1},
    {27008, L"MWh", L"Megawattstunde", L"UNIT_MWH", 3.6e9, 0, 0, 3},
    {27009, L"Gcal", L"Gigakalorie", L"UNIT_GCAL", kCal * 1e9, 0, 0, 4},
    {27010, L"thm", L"Therm", L"UNIT_THERM", 1.05505585262e8, 0, 0, 3},
    {27011, L"kBtu", L"Kilo-Btu", L"UNIT_KBTU", kBtu * 1e3, 0, 0, 1},

    {81001, L"DN", L"Nennweite DN", L"UNIT_DN", 1.0, 0, 0, 0},
    {81002, L"NPS", L"Nennweite in Zoll", L"UNIT_NPS", 1.0, 0, 0, 2},

    {VXUNIT_TEXT, L"", L"Text", L"UNIT_TEXT", 1.0, 0, 0, 0},
    {VXUNIT_NUMBER, L"", L"Zahl", L"UNIT_NUMBER", 1.0, 0, 0, 2},
    {VXUNIT_FIXTURE_UNIT, L"FU", L"Durchflusseinheit", L"UNIT_FU", 1.0, 0, 0, 1},
};

// Nominal sizes DN and their inch sizes.
struct NominalSize {
  // The rows ascend in both sizes; inchToDn takes the first and last row as the limits of the
  // table.
  int dn;
  double inch;
  // The spelling that formatValue writes and parseInch recognizes without calculating.
  const wchar_t* text;
};
const NominalSize kNominal[] = {
    {6, 0.125, L"1/8"}, {8, 0.25, L"1/4"},    {10, 0.375, L"3/8"}, {15, 0.5, L"1/2"},  {20, 0.75, L"3/4"},
    {25, 1.0, L"1"},    {32, 1.25, L"1 1/4"}, {40, 1.5, L"1 1/2"}, {50, 2.0, L"2"},    {65, 2.5, L"2 1/2"},
    {80, 3.0, L"3"},    {90, 3.5, L"3 1/2"},  {100, 4.0, L"4"},    {125, 5.0, L"5"},   {150, 6.0, L"6"},
    {200, 8.0, L"8"},   {250, 10.0, L"10"},   {300, 12.0, L"12"},  {350, 14.0, L"14"}, {400, 16.0, L"16"},
    {450, 18.0, L"18"}, {500, 20.0, L"20"},   {600, 24.0, L"24"},
};

// Found by halving: every number text of a report converts through it.
static_assert(std::adjacent_find(std::begin(kUnits), std::end(kUnits),
                                 [](const UnitDef& a, const UnitDef& b) { return a.code >= b.code; }) ==
                  std::end(kUnits),
              "kUnits in strictly ascending order of code");

// Null for a code that is not in the catalogue; callers have to test for it.
const UnitDef* findUnit(int code) {
  const UnitDef* u =
      std::lower_bound(std::begin(kUnits), std::end(kUnits), code, [](const UnitDef& d, int c) { return d.code < c; });
  return u != std::end(kUnits) && u->code == code ? u : nullptr;
}

// A value less than 0.5 from a table size takes that size's inches, so 25.4 gives 1. Others are
// divided by 25: DN 700 gives 28.
double dnToInch(double dn) {
  const NominalSize* best = nullptr;
  for (const auto& n : kNominal)
    if (!best || std::fabs(n.dn - dn) < std::fabs(best->dn - dn)) best = &n;
  if (std::fabs(best->dn - dn) < 0.5) return best->inch;
  return dn / 25.0;
}

// Inside the table the result is always a listed DN: 1.1 lies nearest to 1 and gives DN 25.
// Outside it 25 per inch applies, so 28 gives 700. Between table sizes this does not undo
// dnToInch: DN 70 gives 2.8, which comes back as DN 80.
double inchToDn(double inch) {
  for (const auto& n : kNominal)
    if (std::fabs(n.inch - inch) < 1e-6) return n.dn;
  // Between table sizes: the nearest size, so that a typed value lands on a DN.
  const NominalSize* best = nullptr;
  for (const auto& n : kNominal)
    if (!best || std::fabs(n.inch - inch) < std::fabs(best->inch - inch)) best = &n;
  if (inch >= kNominal[0].inch && inch <= kNominal[std::size(kNominal) - 1].inch) return best->dn;
  return inch * 25.0;
}

using coreui::trim;

bool equalsNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

// Parses a plain number ("12.5", "-3,25", "1e-3"); the whole text must be used.
bool parseNumber(const std::wstring& text, double& out) { return coreui::parseDouble(text, out); }

// Parses "3/4", "1 1/4", "1.25" as an inch size.
bool parseInch(const std::wstring& text, double& out) {
  // Table spellings come first, then decimal numbers, then fractions with an optional whole part:
  // "2 3/8" splits into 2 and "3/8" and gives 2.375.
  std::wstring t = trim(text);
  for (const auto& n : kNominal)
    if (t == n.text) {
      out = n.inch;
      return true;
    }
  size_t slash = t.find(L'/');
  if (slash == std::wstring::npos) return parseNumber(t, out);
  std::wstring whole;
  std::wstring frac = t;
  size_t space = t.find(L' ');
  if (space != std::wstring::npos && space < slash) {
    whole = t.substr(0, space);
    frac = trim(t.substr(space + 1));
    // The position found before counted from the start of the full text and does not fit the
    // shortened one.
    slash = frac.find(L'/');
  }
  double w = 0, num = 0, den = 0;
  if (!whole.empty() && !parseNumber(whole, w)) return false;
  // A zero denominator is refused before the division.
  if (!parseNumber(frac.substr(0, slash), num) || !parseNumber(frac.substr(slash + 1), den) || den == 0) return false;
  out = w + num / den;
  return true;
}

// Infinite and NaN values show as "-". With precision 2, -0.004 would be written "-0.00" and comes
// out as "0.00".
std::wstring formatNumber(double value, int format, int precision) {
  precision = std::clamp(precision, 0, 12);
  if (!std::isfinite(value)) return L"-";
  if (format != VXUNIT_FORMAT_SCIENTIFIC) {
    // Fixed: the formatter's digits straight to the text, as "%.*f" writes them.
    std::wstring text;
    afx::AppendFixed(text, value, precision);
    // A value that rounds to zero is shown without a sign.
    if (text[0] == L'-' && text.find_first_of(L"123456789") == std::wstring::npos) text.erase(0, 1);
    return text;
  }
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision);
  if (res.ec != std::errc()) return L"-";
  const std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
  // A value that rounds to zero is shown without a sign.
  const size_t from = s[0] == '-' && s.find_first_of("123456789") >= s.find_first_of("eE") ? 1 : 0;
  return std::wstring(s.begin() + static_cast<std::ptrdiff_t>(from), s.end());
}

// Mutex and list are created at first use, so a setting can register before this file's own
// statics would exist. The constructor of a setting calls both, so a static setting is also
// destroyed before them.
std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}
// The list does not own the settings: the constructor enters a pointer and the destructor removes
// it. Reach it only with registryMutex held.
std::vector<vxUnitSetting*>& registry() {
  static std::vector<vxUnitSetting*> r;
  return r;
}

}  // namespace

// ---------------------------------------------------------------- vxUnitSetting

vxUnitSetting::vxUnitSetting(LPCTSTR key, LPCTSTR displayName, int baseUnit, int targetUnit, int format, int precision,
                             vxUnitTextCheckFn textCheck, vxUnitValueFn valueFn, bool userChangeable)
    : m_key(key),
      m_displayName(displayName),
      m_baseUnit(baseUnit),
      m_targetUnit(baseUnit),
      m_format(format),
      m_precision(std::max(precision, 0)),
      m_textCheck(textCheck),
      m_valueFn(valueFn),
      m_userChangeable(userChangeable) {
  // The target starts as the base unit, so a target that is refused here leaves the base unit in
  // force. The defaults are taken afterwards and hold what really applies, not what was asked for.
  setTargetUnit(targetUnit);
  m_defTarget = m_targetUnit;
  m_defFormat = m_format;
  m_defPrecision = m_precision;
  // Registration comes last, so other threads do not find a setting whose values are still being
  // filled in.
  std::lock_guard<std::mutex> lock(registryMutex());
  registry().push_back(this);
}

// Takes the setting out of the list; pointers that findSetting or getUnitSettingsArray gave out
// earlier are invalid from here on.
vxUnitSetting::~vxUnitSetting() {
  std::lock_guard<std::mutex> lock(registryMutex());
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// The base unit is accepted even when the catalogue lacks it; any other unit must be known and of
// the same group. On false the former target stays.
bool vxUnitSetting::setTargetUnit(int unit) {
  if (unit != m_baseUnit &&
      (vxUnits::getUnitGroup(unit) != vxUnits::getUnitGroup(m_baseUnit) || !vxUnits::isKnownUnit(unit)))
    return false;
  m_targetUnit = unit;
  return true;
}

// A format that is neither of the two is ignored and the former one stays.
void vxUnitSetting::setFormat(int format) {
  if (format == VXUNIT_FORMAT_FIXED || format == VXUNIT_FORMAT_SCIENTIFIC) m_format = format;
}

// Later changes are held to 0 to 6, while the constructor only lifts negative values. A larger
// precision given there therefore stays in force and returns on reset.
void vxUnitSetting::setPrecision(int precision) { m_precision = std::clamp(precision, 0, 6); }

void vxUnitSetting::resetTargetSettings() {
  m_targetUnit = m_defTarget;
  m_format = m_defFormat;
  m_precision = m_defPrecision;
}

// ---------------------------------------------------------------- catalogue

bool vxUnits::isKnownUnit(int unit) { return findUnit(unit) != nullptr; }

// Any code of the group will do as argument. The result follows the catalogue, in ascending order
// of code, and is empty for a group without units.
std::vector<int> vxUnits::getUnitsOfGroup(int unit) {
  std::vector<int> out;
  const int group = getUnitGroup(unit);
  for (const auto& u : kUnits)
    if (getUnitGroup(u.code) == group) out.push_back(u.code);
  return out;
}

CString vxUnits::getUnitLabel(int unit, bool /*translate*/) {
  const UnitDef* u = findUnit(unit);
  return u ? CString(u->label) : CString();
}

CString vxUnits::getUnitLabel(const vxUnitSetting* setting) {
  return setting ? getUnitLabel(setting->getTargetUnit()) : CString();
}

CString vxUnits::getUnitName(int unit) {
  const UnitDef* u = findUnit(unit);
  return u ? CString(u->name) : CString();
}

CString vxUnits::getUnitName(const vxUnitSetting* setting) {
  return setting ? getUnitName(setting->getTargetUnit()) : CString();
}

CString vxUnits::getUnitEnumName(int unit) {
  // "No unit" has a name too, so that texts naming units can say so.
  if (unit == VXUNIT_NONE) return L"UNIT_NONE";
  const UnitDef* u = findUnit(unit);
  return u ? CString(u->enumName) : CString();
}

// Blanks around the name are ignored; 0 means that no unit has it.
int vxUnits::getEnumValueByNameCaseInsensitive(LPCTSTR name) {
  std::wstring n = trim(name ? name : L"");
  for (const auto& u : kUnits)
    if (equalsNoCase(n, u.enumName)) return u.code;
  return 0;
}

// Labels are not unique and the first in the catalogue wins: "°C" gives the temperature 5002, not
// the difference 6002, and "%" gives 22001, not the slope 24002.
int vxUnits::getEnumValueByUnitLabelCaseInsensitive(LPCTSTR label) {
  std::wstring n = trim(label ? label : L"");
  // Some units have an empty label, which an empty text would otherwise match.
  if (n.empty()) return 0;
  for (const auto& u : kUnits)
    if (equalsNoCase(n, u.label)) return u.code;
  return 0;
}

CString vxUnits::getUnitFormatName(int format) {
  return format == VXUNIT_FORMAT_SCIENTIFIC ? CString(L"Exponentialdarstellung") : CString(L"Dezimaldarstellung");
}

// Shows the pattern of a number: precision 3 gives "0.000", in scientific format "0.000E+00".
CString vxUnits::getUnitPrecName(int format, int precision) {
  precision = std::clamp(precision, 0, 12);
  std::wstring s = L"0";
  if (precision > 0) s += L"." + std::wstring(precision, L'0');
  if (format == VXUNIT_FORMAT_SCIENTIFIC) s += L"E+00";
  return CString(s.c_str());
}

// An unknown unit gets fixed format with two decimals.
void vxUnits::getUnitStandardFormat(int unit, int& format, int& precision) {
  const UnitDef* u = findUnit(unit);
  format = u ? u->stdFormat : VXUNIT_FORMAT_FIXED;
  precision = u ? u->stdPrecision : 2;
}

// ---------------------------------------------------------------- conversion

bool vxUnits::unitTrans(double& value, int fromUnit, int toUnit) {
  // Nothing to convert, yet an unknown unit still counts as a failure.
  if (fromUnit == toUnit) return isKnownUnit(fromUnit);
  const UnitDef* from = findUnit(fromUnit);
  const UnitDef* to = findUnit(toUnit);
  // A failure leaves the value untouched. Codes of 1000000 and above pass only as conversion to
  // themselves, handled above.
  if (!from || !to || getUnitGroup(fromUnit) != getUnitGroup(toUnit) || fromUnit >= 1000000) return false;
  // Nominal sizes are looked up, not scaled. Testing one code is enough because the group has just
  // the two units 81001 and 81002 and equal units are already dealt with.
  if (getUnitGroup(fromUnit) == 81) {
    value = fromUnit == 81001 ? dnToInch(value) : inchToDn(value);
    return true;
  }
  // A slope in degrees is the angle whose tangent is the ratio.
  if (getUnitGroup(fromUnit) == 24 && (fromUnit == 24001) != (toUnit == 24001)) {
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    if (fromUnit == 24001) {
      // 45° have the tangent 1, which divided by 0.01 gives 100 %; the other branch turns 100 %
      // back into 45°. Percent to m/m needs no angle and takes the linear way below.
      value = std::tan(value * kDegree) / to->factor;
    } else {
      value = std::atan(value * from->factor) / kDegree;
    }
    return true;
  }
  // The way through the reference unit needs one factor and one offset per unit. 20 °C become
  // 293.15 K, and less the offset of °F, divided by 5/9, 68 °F. Differences have offset 0, so 20 K
  // become 36 °F.
  const double reference = value * from->factor + from->offset;
  value = (reference - to->offset) / to->factor;
  return true;
}

// On failure the value comes back unconverted, so only ok tells the two cases apart.
double vxUnits::unitTrans(double value, int fromUnit, int toUnit, bool* ok) {
  const bool done = unitTrans(value, fromUnit, toUnit);
  if (ok) *ok = done;
  return value;
}

// Without a setting, or when the conversion fails, the value is returned as it came and the caller
// is not told.
double vxUnits::unitTransB2T(double baseValue, const vxUnitSetting* setting) {
  if (setting) unitTrans(baseValue, setting->getBaseUnit(), setting->getTargetUnit());
  return baseValue;
}

double vxUnits::unitTransT2B(double targetValue, const vxUnitSetting* setting) {
  if (setting) unitTrans(targetValue, setting->getTargetUnit(), setting->getBaseUnit());
  return targetValue;
}

// ---------------------------------------------------------------- texts

CString vxUnits::formatValue(double value, int unit, int format, int precision) {
  // Inch sizes of the table are written as fractions, 1.25 as "1 1/4"; others fall through to the
  // number format.
  if (unit == 81002) {
    for (const auto& n : kNominal)
      if (std::fabs(n.inch - value) < 1e-6) return CString(n.text);
  }
  // DN values are shown as whole numbers, whatever format and precision the caller asks for.
  if (unit == 81001) return CString(formatNumber(value, VXUNIT_FORMAT_FIXED, 0));
  return CString(formatNumber(value, format, precision));
}

CString vxUnits::base2TargetString(double baseValue, const vxUnitSetting* setting) {
  if (!setting) return CString(formatNumber(baseValue, VXUNIT_FORMAT_FIXED, 2));
  return formatValue(unitTransB2T(baseValue, setting), setting->getTargetUnit(), setting->getFormat(),
                     setting->getPrecision());
}

// A text that is not a number, such as a keyword, is passed through unchanged; null gives an empty
// text.
CString vxUnits::base2TargetString(LPCTSTR baseText, const vxUnitSetting* setting) {
  double v = 0;
  if (!parseNumber(baseText ? baseText : L"", v)) return CString(baseText ? baseText : L"");
  return base2TargetString(v, setting);
}

// The label follows the number, as in "12.50 kW", except for DN, which stands in front, as in "DN
// 25". An empty label adds no blank.
CString vxUnits::base2TargetStringLabeled(double baseValue, const vxUnitSetting* setting) {
  CString text = base2TargetString(baseValue, setting);
  CString label = getUnitLabel(setting);
  if (label.IsEmpty()) return text;
  if (setting && setting->getTargetUnit() == 81001) return label + L" " + text;
  return text + L" " + label;
}

// The value is already in the target unit, so it is only formatted; base2TargetString would
// convert it a second time.
CString vxUnits::targetVal2TargetString(double targetValue, const vxUnitSetting* setting) {
  if (!setting) return CString(formatNumber(targetValue, VXUNIT_FORMAT_FIXED, 2));
  return formatValue(targetValue, setting->getTargetUnit(), setting->getFormat(), setting->getPrecision());
}

// The setting's own texts are tried before numbers. A number is read in the target unit and
// converted to the base unit. With a setting, baseValue is written only on success.
bool vxUnits::targetString2Base(LPCTSTR text, const vxUnitSetting* setting, double& baseValue) {
  std::wstring t = trim(text ? text : L"");
  if (setting && setting->getTextCheck()) {
    CString probe(t.c_str());
    if (setting->getTextCheck()(probe)) {
      // An accepted text without a value function counts as 0.
      baseValue = setting->getValueFn() ? setting->getValueFn()(probe) : 0.0;
      return true;
    }
  }
  if (!setting) return parseNumber(t, baseValue);
  double v = 0;
  const int target = setting->getTargetUnit();
  if (target == 81002 ? !parseInch(t, v) : !parseNumber(t, v)) {
    // "DN 25" is taken as 25.
    if (target == 81001 && t.size() > 2 && equalsNoCase(t.substr(0, 2), L"DN"))
      return targetString2Base(t.substr(2).c_str(), setting, baseValue);
    return false;
  }
  // This also fails when target and base are the same unit but the catalogue does not know it.
  if (!unitTrans(v, target, setting->getBaseUnit())) return false;
  baseValue = v;
  return true;
}

// A unit named in the text wins over the setting's target: with base unit W, "12 kW" gives 12000
// even if the target is MW. A text without a known label goes to targetString2Base and is read in
// the target unit.
bool vxUnits::targetStringLabeled2Base(LPCTSTR text, const vxUnitSetting* setting, double& baseValue) {
  std::wstring t = trim(text ? text : L"");
  if (!setting) return parseNumber(t, baseValue);
  // The longest label of the group that ends the text names its unit.
  int unit = 0;
  size_t labelLen = 0;
  for (int code : getUnitsOfGroup(setting->getBaseUnit())) {
    std::wstring label = findUnit(code)->label;
    // Only a longer label replaces the one found so far. "12 kW" ends with both "W" and "kW", and
    // taking the shorter would leave "12 k", which is no number.
    if (label.empty() || label.size() > t.size() || label.size() <= labelLen) continue;
    if (equalsNoCase(t.substr(t.size() - label.size()), label)) {
      unit = code;
      labelLen = label.size();
    }
  }
  if (unit == 81001) {  // "DN 25": the label stands in front
    return targetString2Base(t.c_str(), setting, baseValue);
  }
  if (unit == 0) {
    // Covers "DN 25" for any setting of nominal sizes, even one whose target is inches; the number
    // is then read as DN, not as inches.
    if (t.size() > 2 && equalsNoCase(t.substr(0, 2), L"DN") && getUnitGroup(setting->getBaseUnit()) == 81) {
      double dn = 0;
      if (!parseNumber(t.substr(2), dn)) return false;
      return unitTrans(dn, 81001, setting->getBaseUnit()) ? (baseValue = dn, true) : false;
    }
    return targetString2Base(t.c_str(), setting, baseValue);
  }
  std::wstring number = trim(t.substr(0, t.size() - labelLen));
  double v = 0;
  if (unit == 81002 ? !parseInch(number, v) : !parseNumber(number, v)) return false;
  if (!unitTrans(v, unit, setting->getBaseUnit())) return false;
  baseValue = v;
  return true;
}

// Two values are equal when they are shown alike. With two decimals and no conversion, 1.001 and
// 1.004 are equal, both "1.00", while 1.004 and 1.006 differ. The relation thus depends on the
// setting's current unit and precision.
bool vxUnits::isEqual(double a, double b, const vxUnitSetting* setting) {
  return base2TargetString(a, setting) == base2TargetString(b, setting);
}

// ---------------------------------------------------------------- settings
namespace {

// One setting as read from text or tree, held back until the whole input has proved readable.
struct SettingEntry {
  std::wstring key;
  int unit, format, precision;
};

// Entries with an unknown key or for a setting the user may not change are skipped. The unit goes
// first: if it is refused, format and precision stay as well, since they were chosen for that
// unit.
void applyEntries(const std::vector<SettingEntry>& entries) {
  for (const SettingEntry& e : entries) {
    vxUnitSetting* s = vxUnits::findSetting(e.key.c_str());
    if (!s || !s->isUserChangeable() || !s->setTargetUnit(e.unit)) continue;
    s->setFormat(e.format);
    s->setPrecision(e.precision);
  }
}

// Takes whole numbers only. The limit of 1e9 keeps the cast within the range of int, and out is
// written only on success.
bool leafInt(const CNode* node, const wchar_t* name, int& out) {
  const CLeaf* leaf = node->FindLeaf(name);
  if (!leaf) return false;
  double d = 0;
  if (!parseNumber(leaf->GetOnlyValue().GetString(), d) || d != std::floor(d) || std::fabs(d) > 1e9) return false;
  out = static_cast<int>(d);
  return true;
}

}  // namespace

// Returns a copy of the list, so callers can walk it without holding the lock. The settings
// themselves are not copied and must outlive the use of the pointers.
std::vector<vxUnitSetting*> vxUnits::getUnitSettingsArray() {
  std::lock_guard<std::mutex> lock(registryMutex());
  return registry();
}

// With several settings of the same key the one registered first is found; null when there is
// none.
vxUnitSetting* vxUnits::findSetting(LPCTSTR key) {
  std::lock_guard<std::mutex> lock(registryMutex());
  for (vxUnitSetting* s : registry())
    if (s->getKey() == key) return s;
  return nullptr;
}

// Writes "key=unit,format,precision;" for each setting the user may change, for example
// "POWER=7002,0,2;". loadSettingsString splits at "=" and ";", so keys should contain neither.
CString vxUnits::saveSettingsString() {
  std::wstring out;
  for (vxUnitSetting* s : getUnitSettingsArray()) {
    if (!s->isUserChangeable()) continue;
    out += s->getKey().GetString();
    out += L"=" + std::to_wstring(s->getTargetUnit()) + L"," + std::to_wstring(s->getFormat()) + L"," +
           std::to_wstring(s->getPrecision()) + L";";
  }
  return CString(out.c_str());
}

// Reads all items before applying any, so a malformed one returns false with every setting
// unchanged. Null or empty text succeeds and changes nothing, and entries that applyEntries skips
// do not make the result false.
bool vxUnits::loadSettingsString(LPCTSTR text) {
  std::vector<SettingEntry> entries;
  std::wstring t = text ? text : L"";
  size_t pos = 0;
  while (pos < t.size()) {
    size_t end = t.find(L';', pos);
    // The last item may lack its semicolon.
    if (end == std::wstring::npos) end = t.size();
    std::wstring item = trim(t.substr(pos, end - pos));
    pos = end + 1;
    if (item.empty()) continue;
    size_t eq = item.find(L'=');
    if (eq == std::wstring::npos || eq == 0) return false;
    SettingEntry e{trim(item.substr(0, eq)), 0, 0, 0};
    std::wstring values = item.substr(eq + 1);
    int* fields[] = {&e.unit, &e.format, &e.precision};
    size_t vp = 0;
    for (int i = 0; i < 3; ++i) {
      size_t comma = values.find(L',', vp);
      // A comma must follow the first two numbers and must not follow the third, so both "7002,0"
      // and "7002,0,2,1" are refused.
      if ((comma == std::wstring::npos) != (i == 2)) return false;
      double d = 0;
      if (!parseNumber(values.substr(vp, comma == std::wstring::npos ? std::wstring::npos : comma - vp), d) ||
          d != std::floor(d) || std::fabs(d) > 1e9)
        return false;
      *fields[i] = static_cast<int>(d);
      // After the third number comma is npos and the sum wraps to 0, which does no harm because
      // the loop ends there.
      vp = comma + 1;
    }
    entries.push_back(e);
  }
  applyEntries(entries);
  return true;
}

// The caller owns the returned tree; saveSettings, for one, holds it in a unique_ptr. The children
// carry the keys as names, which loadSettings reads back.
CNode* vxUnits::saveSettingsTree() {
  auto* root = new CNode(L"UnitSettings");
  root->AddLeaf(L"VERSION", 1);
  for (vxUnitSetting* s : getUnitSettingsArray()) {
    if (!s->isUserChangeable()) continue;
    CNode* n = root->AddChild(s->getKey());
    n->AddLeaf(L"TARGET", s->getTargetUnit());
    n->AddLeaf(L"FORMAT", s->getFormat());
    n->AddLeaf(L"PRECISION", s->getPrecision());
  }
  return root;
}

bool vxUnits::saveSettings(LPCTSTR path) {
  std::unique_ptr<CNode> tree(saveSettingsTree());
  return path && *path && tree->WriteToFile(path, true);
}

// Works in two steps like loadSettingsString: one child with a missing or unreadable leaf refuses
// the whole tree before any setting has changed.
bool vxUnits::loadSettings(const CNode* tree) {
  if (!tree || tree->GetName() != L"UnitSettings") return false;
  std::vector<SettingEntry> entries;
  POSITION pos = tree->GetFirstChildPos();
  while (pos) {
    const CNode* n = tree->GetNextChild(pos);
    SettingEntry e{n->GetName().GetString(), 0, 0, 0};
    if (!leafInt(n, L"TARGET", e.unit) || !leafInt(n, L"FORMAT", e.format) || !leafInt(n, L"PRECISION", e.precision))
      return false;
    entries.push_back(e);
  }
  applyEntries(entries);
  return true;
}

// A null path gives no tree, which the other overload answers with false. The tree may be freed on
// return, since the entries hold copies of its texts and numbers.
bool vxUnits::loadSettings(LPCTSTR path) {
  std::unique_ptr<CNode> tree(path ? TreeItems::ReadFromFile(path) : nullptr);
  return loadSettings(tree.get());
}
