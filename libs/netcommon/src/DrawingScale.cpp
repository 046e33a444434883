// The plot scale of a drawing.
#include "netcommon/DrawingScale.h"

#include <cmath>

#include "netcommon/CADWrapper.h"

namespace {

// Turns paper sizes into drawing units by the plot scale read from the CAD. A scale that is not
// finite or lies outside 1 to 10000 is replaced by kDefaultPlotScale, on reading and again on
// converting.
constexpr double kSmallestScale = 1.0, kLargestScale = 10000.0;
constexpr int kAnyPlace = 0;
const CADWrapper::enModuletype kNoModule = static_cast<CADWrapper::enModuletype>(0);

}  // namespace

bool IsLabelTextHeight(double mm) { return std::isfinite(mm) && mm > 0.0 && mm <= kLargestLabelTextHeight; }

bool IsPlotScale(double scale) { return std::isfinite(scale) && scale >= kSmallestScale && scale <= kLargestScale; }

double ReadPlotScale(CADWrapper* cad, bool* refused, double* stored) {
  if (refused) *refused = false;
  double scale = kDefaultPlotScale;
  if (!cad || !cad->getDoubleVariable(kNoModule, L"MASSSTAB", scale, kAnyPlace)) return kDefaultPlotScale;
  // Stored before the range check, so the caller can see a refused value too.
  if (stored) *stored = scale;
  if (IsPlotScale(scale)) return scale;
  if (refused) *refused = true;
  return kDefaultPlotScale;
}

// For example, 2.5 mm at scale 50 and 1 unit per mm gives 125.
double PaperToDrawing(double paperMm, double plotScale, double unitsPerMm) {
  const double unit = unitsPerMm > 0.0 && std::isfinite(unitsPerMm) ? unitsPerMm : 1.0;
  return paperMm * (IsPlotScale(plotScale) ? plotScale : kDefaultPlotScale) * unit;
}
