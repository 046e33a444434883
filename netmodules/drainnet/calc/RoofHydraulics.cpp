// The rain values of the drawing and the start-up and overflow formulas.
#include "drainnet/AwRoofHydraulics.h"

#include <cmath>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>

#include "drainnet/C12056Config.h"

namespace {

// Takes the rain intensities from the drawing's variables and evaluates the start-up and emergency
// overflow formulas. A variable that cannot be read, or is not finite, gives way to the default
// held by a fresh AwRainValues, and AwRainDefaultsTaken words a message line where the design or
// century rain rests on that default. The formulas use nothing but their arguments; the diameter
// formula builds on the start-up flow and its factor.
double RoofRainVariable(CADWrapper* cad, const wchar_t* name, double fallback) {
  double value = fallback;
  if (cad && cad->getDoubleVariable(CADWrapper::MODULE_ABWASSER, name, value, 0) && std::isfinite(value)) return value;
  return fallback;
}

}  // namespace

AwRainValues ReadAwRainValues() {
  AwRainValues values;
  CADWrapper* cad = CadInterface::Get();
  values.design = RoofRainVariable(cad, L"REGENSPENDE", values.design);
  values.openArea = RoofRainVariable(cad, L"FREIFLREGENSPENDE", values.openArea);
  values.century = RoofRainVariable(cad, L"JAHRHUNDERTREGEN", values.century);
  values.regionExponent = RoofRainVariable(cad, L"REGIONNIEDERSCHLAG", values.regionExponent);
  return values;
}

CString AwRainDefaultsTaken() {
  CADWrapper* cad = CadInterface::Get();
  const AwRainValues defaults;
  CString text;
  const struct {
    const wchar_t* name;
    const wchar_t* meaning;
    double value;
  } rains[] = {{L"REGENSPENDE", L"Berechnungsregenspende", defaults.design},
               {L"JAHRHUNDERTREGEN", L"Jahrhundertregenspende", defaults.century}};
  const C12056Config* config = GetAwConfig();
  // The row's default value selects the matching flag, so the two defaults have to differ.
  for (const auto& r : rains) {
    // A variable stored with its default when the settings were read counts as missing.
    const bool defaulted =
        config && (r.value == defaults.design ? config->designRainDefaulted : config->centuryRainDefaulted);
    double value = 0.0;
    if (!defaulted && cad && cad->getDoubleVariable(CADWrapper::MODULE_ABWASSER, r.name, value, 0) &&
        std::isfinite(value))
      continue;
    CString line;
    line.Format(L"Die Zeichnung gibt keine %s (%s) an; angesetzt wird %.0f l/(s·ha).", r.meaning, r.name, r.value);
    if (!text.IsEmpty()) text += L"\n";
    text += line;
  }
  return text;
}

double BerechneAnlaufdurchfluss(double q, double h, double a) {
  // The negated comparison also turns NaN away, not just zero and negative values.
  if (!(a > 0.0)) return 0.0;
  const double ratio = h / a;
  if (!(ratio > 0.0) || !(q > 0.0)) return 0.0;
  return q * std::sqrt(ratio);
}

double GetAnlaufFaktor() { return 1.2; }

double BerechneMaxAnlaufdurchmesser(double q, double h, double a) {
  const double term = BerechneAnlaufdurchfluss(q, h, a);
  if (!(term > 0.0)) return 0.0;
  // Only y above 1 has a positive logarithm; anything smaller ends as 0. A term of 10.416 gives y
  // = 10 and d = 2.3026 / 0.0188, about 122.5.
  const double y = term / GetAnlaufFaktor() / 0.868;
  const double d = std::log(y) / 0.0188;
  return std::isfinite(d) && d > 0.0 ? d : 0.0;
}

double BerechneNotueberlaufBreite(double q, double hue) {
  // Without a head the formula would divide by zero, so a practically endless width is returned.
  // With hue 100 and q 2 the width is 48000 / 1000 = 48.
  if (!(hue > 0.0)) return 1e10;
  return 24000.0 * q / std::pow(hue, 1.5);
}
