// The gas calculation settings: defaults by region and rule set, and the settings string.
#include "netmodel/GasEinstellungen.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include <corebase/Localizer.h>
#include <corebase/SubStr.h>
#include <netframework/ModuleTranslate.h>

namespace {

// Holds the gas calculation settings, fills them with defaults and converts them to and from a
// colon-separated string. The defaults start from the region, which selects the rule set, and end
// with that rule set's table row laid over the general values. Writing and reading share a fixed
// order of fields, and this count must match the fields written. Reading is all or nothing: a
// string with a wrong count, an unreadable number or an unknown rule set leaves the settings
// unchanged.
constexpr int kSettingsValues = 16;

// The defaults of one rule set (one column of the table).
struct VerfahrenDefaults {
  // Kept untranslated here; applyVerfahrenDefaults translates it when the row is applied.
  const wchar_t* fluid;
  double zulDp, normDichte, normHeizwert, viskositaet;
  int32_t lambdaModell, leistungAnzeige, einzelwiderstandAnzeige, druckverlustAnzeige, gsAbgleich, gewerblich, dimPreDr,
      schwereDruck, kinDruck, gleichzeitigkeit;
  int32_t useWMax;  // -1 unchanged
};

// By rule-set number 0 to 5.
constexpr VerfahrenDefaults kDefaults[] = {
    {L"Erdgas", 300.0, 0.829, 8.819, 1.57e-5, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, -1},      // TRGI 2008
    {L"Propan", 250.0, 2.011, 25.866, 4.4e-6, 1, 2, 0, 0, 0, 0, 1, 1, 0, 1, -1},      // TRF 1996
    {L"Erdgas L", 300.0, 0.829, 8.819, 1.57e-5, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, -1},    // free procedure
    {L"Erdgas", 200.0, 0.783, 11.2, 1.57e-5, 2, 1, 1, 0, 0, 0, 1, 1, 1, 1, -1},       // ÖVGW
    {L"Flüssiggas", 500.0, 1.973, 25.3988, 8.2e-6, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0},  // TRF 2012
    {L"Erdgas L", 300.0, 0.829, 8.819, 1.49e-5, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, -1},    // TRGI 2018
};

bool ToInt(const CString& text, int32_t& value) {
  double v = 0;
  // The text is read as a double first, so "1.0" is accepted as 1, while fractions and values
  // outside 32 bits are refused before the cast.
  if (!ParseGasNumber(text, v) || v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0) return false;
  value = static_cast<int32_t>(v);
  return true;
}

}  // namespace

CString GetGasVerfahrenName(int verfahren) {
  static const wchar_t* const kNames[] = {L"TRGI_2008", L"TRF", L"Verf_Frei", L"\u00d6VGW", L"TRF_2012", L"TRGI_2018"};
  // The names stand in the same order as the rows of kDefaults. A number outside 0 to 5 gives an
  // empty text.
  return verfahren >= 0 && verfahren <= 5 ? CString(kNames[verfahren]) : CString();
}

bool ParseGasNumber(const CString& text, double& value) {
  std::string ascii;
  for (const wchar_t c : text.str()) {
    // Refusing everything beyond ASCII makes the narrowing cast below lossless.
    if (c >= 0x80) return false;
    ascii += static_cast<char>(c);
  }
  const size_t first = ascii.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const size_t last = ascii.find_last_not_of(" \t");
  const char* begin = ascii.data() + first;
  const char* end = ascii.data() + last + 1;
  // std::from_chars does not accept a leading plus sign, so it is skipped here. A plus sign alone
  // leaves an empty range, which fails below.
  if (*begin == '+') ++begin;
  double v = 0;
  const auto result = std::from_chars(begin, end, v);
  // The whole text must be used up, so "12 mm" and "2,5" are refused; the decimal sign is a point
  // whatever the locale. std::from_chars also accepts "inf" and "nan", which the last test turns
  // away.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(v)) return false;
  value = v;
  return true;
}

void GasEinstellungen::setDefaults() {
  const CString region = CLocalizer::instance()->GetMyRegionsToken();
  verfahren = region.CompareNoCase(L"OES") == 0 ? kGasOevgw : kGasTrgi2018;
  zulDp = 300.0;
  wMax = 6.0;
  lambdaModell = einzelwiderstandAnzeige = druckverlustAnzeige = leistungAnzeige = 0;
  useWMax = recalcEdit = recalcMat = gsAbgleich = 1;
  gewerblich = dimPreDr = gleichzeitigkeit = 0;
  viskositaet = verfahren == kGasTrgi2018 ? 1.49e-5 : 1.57e-5;
  normDichte = 0.829;
  normHeizwert = 8.819;
  fluidBezeichnung = ModuleTranslate(L"Erdgas L");
  hoehenlage = 0.0;
  schwereDruck = 1;
  kinDruck = 0;
  // This must come last, because the row replaces many of the values above: for region OES zulDp
  // goes from 300 to 200. wMax, recalcEdit and recalcMat have no column in the table and keep the
  // values set here.
  applyVerfahrenDefaults();
}

void GasEinstellungen::applyVerfahrenDefaults() {
  // The rule set is the index into kDefaults; an unknown number changes nothing.
  if (verfahren < 0 || verfahren > 5) return;
  const VerfahrenDefaults& d = kDefaults[verfahren];
  fluidBezeichnung = ModuleTranslate(d.fluid);
  zulDp = d.zulDp;
  normDichte = d.normDichte;
  normHeizwert = d.normHeizwert;
  viskositaet = d.viskositaet;
  lambdaModell = d.lambdaModell;
  leistungAnzeige = d.leistungAnzeige;
  einzelwiderstandAnzeige = d.einzelwiderstandAnzeige;
  druckverlustAnzeige = d.druckverlustAnzeige;
  gsAbgleich = d.gsAbgleich;
  gewerblich = d.gewerblich;
  dimPreDr = d.dimPreDr;
  schwereDruck = d.schwereDruck;
  kinDruck = d.kinDruck;
  gleichzeitigkeit = d.gleichzeitigkeit;
  // Only the TRF 2012 row sets a value here; with the others the present choice survives a change
  // of rule set.
  if (d.useWMax >= 0) useWMax = d.useWMax;
  hoehenlage = 0.0;
}

CString GasEinstellungen::toSettingsString() const {
  CVxSubStr s;
  s.AddInit(L':');
  // The order of these calls is the stored format. fromSettingsString reads by position: verfahren
  // is the tenth value here and fields[9] there, so both methods must change together.
  s.Add(gsAbgleich);
  s.Add(recalcMat);
  s.Add(recalcEdit);
  s.Add(useWMax);
  s.Add(wMax);
  s.Add(leistungAnzeige);
  s.Add(druckverlustAnzeige);
  s.Add(einzelwiderstandAnzeige);
  s.Add(zulDp);
  s.Add(verfahren);
  s.Add(lambdaModell);
  s.Add(hoehenlage);
  s.Add(viskositaet);
  s.Add(normDichte);
  s.Add(normHeizwert);
  s.Add(fluidBezeichnung);
  return s.AddEnd();
}

bool GasEinstellungen::fromSettingsString(const CString& text) {
  CVxSubStr s;
  if (!s.GetInit(text, L':')) return false;
  std::vector<CString> fields;
  for (CString field; s.Get(field);) {
    fields.push_back(field);
    // Reading stops at the first surplus field instead of collecting the rest.
    if (fields.size() > kSettingsValues) return false;
  }
  if (fields.size() != kSettingsValues) return false;
  // Parsing works on a copy, so a failure halfway leaves this object untouched. The copy starts
  // from the present settings because gewerblich, dimPreDr, schwereDruck, kinDruck and
  // gleichzeitigkeit are not in the string and must keep their values.
  GasEinstellungen read = *this;
  double altitude = 0;
  const bool numbers = ToInt(fields[0], read.gsAbgleich) && ToInt(fields[1], read.recalcMat) &&
                       ToInt(fields[2], read.recalcEdit) && ToInt(fields[3], read.useWMax) &&
                       ParseGasNumber(fields[4], read.wMax) && ToInt(fields[5], read.leistungAnzeige) &&
                       ToInt(fields[6], read.druckverlustAnzeige) && ToInt(fields[7], read.einzelwiderstandAnzeige) &&
                       ParseGasNumber(fields[8], read.zulDp) && ToInt(fields[9], read.verfahren) &&
                       ToInt(fields[10], read.lambdaModell) && ParseGasNumber(fields[11], altitude) &&
                       ParseGasNumber(fields[12], read.viskositaet) && ParseGasNumber(fields[13], read.normDichte) &&
                       ParseGasNumber(fields[14], read.normHeizwert);
  // The range test keeps the rule set usable as an index into kDefaults. The rule set's defaults
  // are not applied after reading, as they would overwrite the values just read.
  if (!numbers || read.verfahren < 0 || read.verfahren > 5) return false;
  read.fluidBezeichnung = fields[15];
  *this = read;
  return true;
}

bool operator==(const GasEinstellungen& a, const GasEinstellungen& b) {
  // Also compares the values that the settings string leaves out, so two settings with the same
  // string can still differ. Doubles are compared exactly, without a tolerance.
  return a.verfahren == b.verfahren && a.lambdaModell == b.lambdaModell &&
         a.einzelwiderstandAnzeige == b.einzelwiderstandAnzeige && a.druckverlustAnzeige == b.druckverlustAnzeige &&
         a.leistungAnzeige == b.leistungAnzeige && a.zulDp == b.zulDp && a.wMax == b.wMax &&
         a.hoehenlage == b.hoehenlage && a.useWMax == b.useWMax && a.recalcEdit == b.recalcEdit &&
         a.recalcMat == b.recalcMat && a.gsAbgleich == b.gsAbgleich && a.gewerblich == b.gewerblich &&
         a.dimPreDr == b.dimPreDr && a.schwereDruck == b.schwereDruck && a.kinDruck == b.kinDruck &&
         a.gleichzeitigkeit == b.gleichzeitigkeit && a.viskositaet == b.viskositaet && a.normDichte == b.normDichte &&
         a.normHeizwert == b.normHeizwert && a.fluidBezeichnung == b.fluidBezeichnung;
}
