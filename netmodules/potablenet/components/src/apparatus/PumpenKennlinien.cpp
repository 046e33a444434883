// Curve work of a catalogue pump for its holders (pump component, water heater's built-in pump).
#include "netmodel/PumpenKennlinien.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <VexaroCharts/ChartCtrl.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/vxReportUtil.h>
#include <netframework/UnitFactors.h>
#include <vdiparts/Pumpe.h>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "sizing/Rounding.h"

namespace PumpenKennlinien {

namespace {

constexpr double kMargin = 1.05;  // an operating point up to 5 % beyond a curve still fits

}  // namespace

// DBL_MAX is the marker for "no value on the curve", so a result must pass this test before it is
// compared or added. Left untested, it would count as an enormous head and satisfy any
// requirement.
bool IsUndefined(double y) { return y >= DBL_MAX; }

// The title is translated here, but the text goes out as given. Callers pass the title as a raw
// key and the text already translated or formatted.
void Report(vxNetBauteil& holder, ReportKind kind, ReportLevel level, const CString& title, const CString& text,
            vxNetAnlage* installation) {
  ReportTo(kind, level, Translate(title), text,
           {.installation = installation, .section = holder.getTeilstrecke(), .component = &holder}, true);
}

// Plots in m³/h and metres but returns the highest plotted head in pascals, or 0 when nothing was
// drawn. An index in marked that matches no curve, such as -1, highlights none.
double DrawCurves(CChartCtrl& chart, const vxPumpe& pump, int marked, const CString& flowLabel,
                  const CString& headLabel, const std::function<bool(int)>& skip) {
  constexpr int kSteps = 40;
  constexpr double kPaPerMetre = vxPumpenKennlinie::kPaProMeter;
  constexpr COLORREF kMarked = RGB(255, 128, 0);
  double highest = 0.0;
  const auto& curves = pump.getKennlinien();
  const int n = static_cast<int>(curves.size());
  for (int i = 0; i < n; ++i) {
    const vxPumpenKennlinie& k = curves[static_cast<size_t>(i)];
    if (k.getSize() <= 0 || (skip && skip(i))) continue;
    // The shade follows the curve's place among all curves, skipped ones included, so a colour
    // does not change when others are hidden. With four curves the first gets green 223 and the
    // last 128.
    const double f = static_cast<double>(i + 1) / n;
    const bool isMarked = i == marked;
    const COLORREF colour =
        isMarked ? kMarked : RGB(0, static_cast<int>(std::lround((1.0 - f) * 255.0 + f * 128.0)), 0);
    const int series = chart.addDataSeries(k.getName(), colour, isMarked ? 2 : 1, 0);
    CLinearInterpolation fn;
    k.getFunktion(fn);
    const double lo = k.getQmin(), hi = k.getQmax();
    const double step = (hi - lo) / kSteps;
    for (int s = 0; s <= kSteps; ++s) {
      // The last sample is the curve's end, not a rounding past it.
      const double x = std::min(lo + s * step, hi);
      const double y = vxPumpenKennlinie::getWert(fn, x);
      if (y != DBL_MAX) {
        const double qx = x * units::kSecondsPerHour, hy = y / kPaPerMetre;
        CString label;
        label.Format(L"Q = %.2f %s, H = %.1f %s", qx, flowLabel.GetString(), hy, headLabel.GetString());
        const CDataPoint point(qx, hy, colour, label);
        chart.addDataPoint(&point, series);
        highest = std::max(highest, y);
      }
      // A curve with a single flow has step 0 and would otherwise plot the same point 41 times.
      if (step <= 0.0) break;
    }
  }
  return highest;
}

// Both curves are emptied first, so they hold nothing from an earlier pump when false is returned.
// Negative indices and setpoints mean "not set".
bool BuildCurves(const vxPumpe* pump, const CPumpenEinstellung& s, CLinearInterpolation& c1, CLinearInterpolation& c2) {
  c1.RemoveAll();
  c2.RemoveAll();
  if (!pump) return false;
  switch (pump->getRegelungsart()) {
    case vxPumpe::RG_STUFEN: {
      // The user's fixed curve goes before the computed stage: fixedCurve 2 with computedStage 0
      // gives curve 2, fixedCurve -1 with computedStage 1 gives curve 1.
      const int index = s.fixedCurve >= 0 ? s.fixedCurve : s.computedStage;
      return index >= 0 && pump->getStatischeKennlinie(index, c1);
    }
    case vxPumpe::RG_DPC:
    case vxPumpe::RG_OHNE_SOLLWERT:
    case vxPumpe::RG_DPV:
      // The order is the rule here: a user setpoint beats a fixed curve, and a fixed curve beats
      // the computed setpoint.
      if (s.mode != 0) return pump->getRegelkennlinie(s.userSetpoint, s.curveSelector, c1, c2, 0);
      if (s.fixedCurve >= 0) return pump->getStatischeKennlinie(s.fixedCurve, c1);
      if (s.computedSetpoint >= 0) return pump->getRegelkennlinie(s.computedSetpoint, s.curveSelector, c1, c2, 0);
      return false;
    default: return false;
  }
}

double StageHead(const vxPumpe& pump, int stage, double V) {
  CLinearInterpolation c;
  pump.getStatischeKennlinie(stage, c);
  return vxPumpenKennlinie::getWert(c, V);
}

// Where the pump supplies a second curve, its value replaces that of the first. Without any curve
// the result is -1, which is not the undefined marker and so counts as too little head in
// FindSetpoint.
double ControlHead(const vxPumpe& pump, double setpoint, double V) {
  CLinearInterpolation c1, c2;
  double h = -1.0;
  if (pump.getRegelkennlinie(setpoint, 0, c1, c2, 0)) h = vxPumpenKennlinie::getWert(c1, V);
  if (!c2.IsEmpty()) h = vxPumpenKennlinie::getWert(c2, V);
  return h;
}

// With recompute the curve is rebuilt from the setting and kept in stored; otherwise the curve of
// an earlier call is read. A failed lookup is reported and returns 0, so found is what tells it
// from a real zero.
double HeadAtPoint(vxNetBauteil& holder, const vxPumpe* pump, const CPumpenEinstellung& s, CLinearInterpolation& stored,
                   double V, bool recompute, const wchar_t* outsideTitle, bool* found) {
  vxNetAnlage* installation = GetNetContainer() ? GetNetContainer()->getCurrentAnlage() : nullptr;
  if (recompute) {
    CLinearInterpolation c1, c2;
    BuildCurves(pump, s, c1, c2);
    // For a first curve ending at 10 m³/h the limit is 10.5: a flow of 10.4 passes, 10.6 is
    // reported. The lookup below still runs after the report.
    const bool outside = (!c1.IsEmpty() && kMargin * vxPumpenKennlinie::getQmax(c1) < V) ||
                         (!c2.IsEmpty() && kMargin * vxPumpenKennlinie::getQmin(c2) > V);
    if (outside)
      Report(holder, kReportError, kLevelSecond, outsideTitle,
             Translate(L"Betriebspunkt liegt außerhalb der ermittelten Kennlinie."), installation);
    stored = c1;
  }
  const double y = vxPumpenKennlinie::getWert(stored, V);
  if (found) *found = !IsUndefined(y);
  if (!IsUndefined(y)) return y;
  Report(holder, kReportError, kLevelFirst, L"Fehlerhafte Pumpenkennlinie",
         Translate(L"Pumpenkennlinie nicht ermittelbar."), installation);
  return 0.0;
}

// Returns the first stage that reaches the required pressure, or -1. A stage without a value is
// reported and passed over, so one faulty curve does not end the search.
int FindStage(vxNetBauteil& holder, const vxPumpe& pump, double V, double required, bool rounded,
              const wchar_t* faultyText, vxNetAnlage* installation) {
  for (int i = 0; i < pump.getStufen(); ++i) {
    const double y = StageHead(pump, i, V);
    if (IsUndefined(y)) {
      Report(holder, kReportError, kLevelFirst, L"Fehlerhafte Pumpenkennlinie", Translate(faultyText), installation);
      continue;
    }
    // Circulation pumps compare in whole pascals, booster stations exactly.
    if (rounded ? RoundToDecimals(required, 0) <= RoundToDecimals(y, 0) : y >= required) return i;
  }
  return -1;
}

// Leaves computedSetpoint at -1 when the curve has no value, at the requirement when the pump
// reaches it, and at the pump's maximum, with a report, when it falls short.
void FindSetpoint(vxNetBauteil& holder, const vxPumpe& pump, CPumpenEinstellung& s, double V, double required,
                  const wchar_t* faultyText, const wchar_t* shortfallTitle, const CString& shortfallText,
                  vxNetAnlage* installation) {
  s.computedSetpoint = -1.0;
  s.curveSelector = 0;
  s.mode = 0;
  // The pump's limits are in units of 100 Pa. With a minimum of 150, a requirement of 12000 Pa is
  // raised to 15000 Pa.
  required = std::max(required, 100.0 * pump.getSollwertMin());
  const double h = ControlHead(pump, required, V);
  if (IsUndefined(h)) {
    Report(holder, kReportError, kLevelFirst, L"Fehlerhafte Pumpenkennlinie", Translate(faultyText), installation);
  } else if (RoundToDecimals(h, 0) >= RoundToDecimals(required, 0)) {
    s.computedSetpoint = required;
  } else {
    s.computedSetpoint = 100.0 * pump.getSollwertMax();
    Report(holder, kReportError, kLevelFirst, shortfallTitle, shortfallText, installation);
  }
}

// Returns true when the setting was changed, false when it already stood at the maximum or the
// pump has none.
bool SetMaxSetting(const vxPumpe* pump, CPumpenEinstellung& s) {
  if (!pump) return false;
  if (pump->getRegelungsart() == vxPumpe::RG_STUFEN) {
    const int last = pump->getStufen() - 1;
    if (s.fixedCurve == last && s.computedStage == last) return false;
    s.fixedCurve = s.computedStage = last;
    return true;
  }
  // The range test relies on the order of the enumerators; one inserted between these two would be
  // treated as a controlled pump too.
  if (pump->getRegelungsart() >= vxPumpe::RG_DPC && pump->getRegelungsart() <= vxPumpe::RG_DPV) {
    const long long m = std::llround(pump->getSollwertMax());
    if (std::llround(s.userSetpoint / 100.0) == m && std::llround(s.computedSetpoint / 100.0) == m) return false;
    s.userSetpoint = s.computedSetpoint = 100.0 * pump->getSollwertMax();
    return true;
  }
  return false;
}

CString HeadText(double pascal) {
  return vxUnits::base2TargetString(pascal / vxPumpenKennlinie::kPaProMeter, usPumpenFoerderHoehe_m());
}

CString HeadLabel() { return vxUnits::getUnitLabel(usPumpenFoerderHoehe_m()); }

// The format must take four strings in this order: required head, unit, reached head, unit. An
// undefined head is shown as 0.
CString ShortfallText(const wchar_t* format, double required, double reached) {
  CString text;
  text.Format(Translate(format), static_cast<const wchar_t*>(HeadText(required)),
              static_cast<const wchar_t*>(HeadLabel()),
              static_cast<const wchar_t*>(HeadText(IsUndefined(reached) ? 0.0 : reached)),
              static_cast<const wchar_t*>(HeadLabel()));
  return text;
}

}  // namespace PumpenKennlinien
