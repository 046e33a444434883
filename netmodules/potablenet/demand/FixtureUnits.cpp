// Fixture units of the US codes: Hunter's demand curves (read from "Calculation\HunterCurves.txt"),
// the fixture records of the project's scope, the US unit presets and the step value at a tee.
#include "demand/FixtureUnits.h"

#include <corebase/Interpolation.h>
#include <corebase/Units.h>

#include <cfloat>

#include "ModuleText.h"
#include "demand/SnipDataFiles.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/PartialFlux.h"

namespace {

constexpr int kCurveCount = 6;
// Applied once while the file is read, so lookups return l/s directly: a row with 100 gpm is kept
// as 6.31 l/s.
constexpr double kGpmToLitresPerSecond = 0.0631;  // l/s per US gallon per minute, as the curves are kept
constexpr int32_t kTee = 105;                     // component type code of a tee

// The position is the curve number and has to agree with the CURVE_0 to CURVE_5 sections that
// Curves() reads.
const wchar_t* const kCurveNames[kCurveCount] = {
    L"Hunters Curve (1940) für Druckspüler",
    L"Hunters Curve (1940) für Spülkästen",
    L"@Modified Hunters Curve@Mod. H.C. (ASHRAE) für Restaurants",
    L"@Modified Hunters Curve@Mod. H.C. (ASHRAE) für Krankenhäuser",
    L"@Modified Hunters Curve@Mod. H.C. (ASHRAE) für Apartment Gebäude",
    L"@Modified Hunters Curve@Mod. H.C. (ASHRAE) für Bürogebäude und Schulen",
};

// The six curves, filled from the data file on first use.
CLinearInterpolation* Curves() {
  static CLinearInterpolation curves[kCurveCount];
  // The first curve's size tells whether loading has been done. After a failed read it is still
  // empty, so the next call tries the file again; a missing section leaves just its own curve
  // empty.
  if (curves[0].getSize() == 0) {
    CalculationTable file;
    if (!ReadCalculationTable(L"HunterCurves.txt", file)) return curves;
    for (int c = 0; c < kCurveCount; ++c) {
      CString name;
      name.Format(L"CURVE_%d", c);
      const auto* rows = file.find(name.GetString());
      if (!rows) continue;
      for (const auto& row : *rows)
        if (row.size() == 2) curves[c].Add(row[0], row[1] * kGpmToLitresPerSecond);
    }
  }
  return curves;
}

// The US unit of a quantity group (unit code rounded down to thousands); 0 keeps the setting's unit.
int UsUnitOfGroup(int group, int32_t preset) {
  // Only groups 3000, 27000 and 81000 differ between the two presets.
  switch (group) {
    case 1000: return 1006;
    case 2000: return 2006;
    case 3000: return preset == kPresetUs ? 3009 : 3010;
    case 5000: return 5003;
    case 6000: return 6003;
    case 7000: return 7006;
    case 8000: return 8006;
    case 9000: return 9005;
    case 10000: return 10004;
    case 11000: return 11004;
    case 13000: return 13005;
    case 14000: return 14005;
    case 15000: return 15006;
    case 16000: return 16004;
    case 19000: return 19008;
    case 20000: return 20004;
    case 21000: return 21003;
    case 27000: return preset == kPresetUs ? 27011 : 27010;
    case 81000: return preset == kPresetUs ? 81002 : 81001;
    default: return 0;
  }
}

}  // namespace

// Without module settings the answer is false.
bool IsUsNorm() {
  const C1988Config* settings = GetModuleSettings();
  return settings && IsUsNorm(settings->calculationStandard);
}

CString GetDemandCurveName(int32_t curve) {
  return curve >= 0 && curve < kCurveCount ? Translate(kCurveNames[curve]) : CString();
}

double GetDemandCurveFlow(double fixtureUnits, int32_t curve) {
  if (curve < 0 || curve >= kCurveCount) return 0.0;
  // The index is checked before the array is touched. GetY() can answer DBL_MAX, which must not
  // travel on as a flow, so it becomes 0.
  const double flow = Curves()[curve].GetY(fixtureUnits, true);
  return flow == DBL_MAX ? 0.0 : flow;
}

CString GetFixtureScopeText(int32_t kind) {
  switch (kind) {
    case 1: return Translate(L"@private@privat");
    case 2: return Translate(L"@public@öffentlich");
    case 3: return Translate(L"@other/special@spezial/andere");
    default: return Translate(L"@user defined@benutzerdefiniert");
  }
}

// Any occupancy other than 1, and missing settings too, count as public.
int32_t GetProjectFixtureKind() {
  const C1988Config* settings = GetModuleSettings();
  return settings && settings->occupancy == 1 ? 1 : 2;
}

// Searches from the back, so that of several entries of the same kind the last one wins. Without a
// match the record keeps its values.
bool UpdateFixtureDataFromTable(CFUData& record, const std::vector<CFUData>& list) {
  if (record.kind != 4) return true;
  const int32_t kind = GetProjectFixtureKind();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->kind == kind) {
      record.assign(*it);
      // Set again after the copy, so the record goes on following the project's scope; with kind 1
      // or 2 the next call would return at the first line.
      record.kind = 4;
      return true;
    }
  }
  return false;
}

void ApplyUsUnitPreset(int32_t preset, const std::vector<vxUnitSetting*>& settings) {
  if (preset != kPresetUs && preset != kPresetUsAlternative) return;
  for (vxUnitSetting* setting : settings) {
    if (!setting) continue;
    // Integer division finds the group: 3004 / 1000 * 1000 gives 3000, which becomes 3009 for
    // kPresetUs and 3010 for the other preset.
    const int unit = UsUnitOfGroup(setting->getTargetUnit() / 1000 * 1000, preset);
    // A group without a US unit, or a unit the setting refuses, leaves the setting's format and
    // precision alone as well.
    if (unit == 0 || !setting->setTargetUnit(unit)) continue;
    int format = 0, precision = 0;
    // Format and precision follow the new unit, as the digits that suited the old one need not
    // suit it.
    vxUnits::getUnitStandardFormat(unit, format, precision);
    setting->setFormat(format);
    setting->setPrecision(precision);
  }
}

double GetFixtureStepValueAtTee(const vxNetFliessweg* path, const vxNetBauteil* consumer) {
  if (!path) return -1.0;
  const auto* tap = dynamic_cast<const TwVerbraucher*>(consumer);
  // A component that is not a TwVerbraucher is looked up with series -1.
  const int32_t series = tap ? tap->belegung : -1;
  // Starts at the last section; the signed index lets the loop end below 0 and makes an empty path
  // fall through to -1. Null sections are passed over, and the first section with a tee decides,
  // whatever value it returns.
  for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i) {
    const vxNetTeilstrecke* section = path->getTeilstreckeAt(i);
    if (section && section->findBauteilByType(kTee))
      return section->getPartialFlows().getUsFixtureStepValue(consumer, series, int32_t(section->getMedium()));
  }
  return -1.0;
}
