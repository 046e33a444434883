// The curve work of a catalogue pump, shared by the pump component and the water heater's built-in
// pump: the curves of a stage or setpoint, the head at an operating point, the stage and setpoint
// search of the selection checks and the switch to the highest setting. Heads and curve values are
// in Pa (10000 Pa per metre of head); DBL_MAX marks a value the curve does not give.
#pragma once

#include <afx/string.h>
#include <corebase/Interpolation.h>

#include "netmodel/PumpenEinstellung.h"

#include <functional>
#include <netframework/vxReportUtil.h>

class CChartCtrl;
class vxPumpe;
class vxNetAnlage;
class vxNetBauteil;

namespace PumpenKennlinien {

bool IsUndefined(double y);

// The pump's curves as chart series in m³/h over m: one series per curve with points, named after
// it, 41 samples from its smallest to its largest flow (the last one at the largest), tool tips
// "Q = ..., H = ..." in the given unit labels. The curve `marked` is orange at weight 2, the others
// green by their place (g = (1 - f)·255 + f·128, f = (i + 1) / n); curves `skip` answers true for
// are left out. The highest head drawn (Pa), 0 when none.
double DrawCurves(CChartCtrl& chart, const vxPumpe& pump, int marked, const CString& flowLabel,
                  const CString& headLabel, const std::function<bool(int)>& skip = nullptr);

// A report of the holder into the current network's list (none without a list).
void Report(vxNetBauteil& holder, ReportKind kind, ReportLevel level, const CString& title, const CString& text,
            vxNetAnlage* installation);

// The curves of the setting, by the pump's control kind: a stepped pump's fixed or computed stage;
// a controlled pump's user setpoint (mode 1), fixed curve or computed setpoint. False (both empty)
// without a pump or a curve.
bool BuildCurves(const vxPumpe* pump, const CPumpenEinstellung& s, CLinearInterpolation& c1, CLinearInterpolation& c2);

// The head (Pa) of the static curve of a stage at V (m³/s).
double StageHead(const vxPumpe& pump, int stage, double V);
// The head (Pa) at V of the control curve of the setpoint (the second curve wins when it has
// points); -1 when the pump gives no curve for the setpoint.
double ControlHead(const vxPumpe& pump, double setpoint, double V);

// The head (Pa) at V along the case's stored curve. With `recompute` the curves are built anew from
// the setting, an operating point more than 5 % beyond them is reported under `outsideTitle`, and
// the first curve becomes the stored one. A curve without a value at V is reported; the answer is
// then 0 and `found` (when given) false.
double HeadAtPoint(vxNetBauteil& holder, const vxPumpe* pump, const CPumpenEinstellung& s, CLinearInterpolation& stored,
                   double V, bool recompute, const wchar_t* outsideTitle, bool* found = nullptr);

// The first stage whose head at V reaches `required` (Pa; compared in whole pascals when `rounded`);
// -1 when none. A stage without a value at V is reported with `faultyText`.
int FindStage(vxNetBauteil& holder, const vxPumpe& pump, double V, double required, bool rounded,
              const wchar_t* faultyText, vxNetAnlage* installation);

// The setpoint for `required` (Pa, raised to the lowest setpoint): taken when the control curve
// reaches it at V, else the highest setpoint and the shortfall report. Clears mode and selector.
void FindSetpoint(vxNetBauteil& holder, const vxPumpe& pump, CPumpenEinstellung& s, double V, double required,
                  const wchar_t* faultyText, const wchar_t* shortfallTitle, const CString& shortfallText,
                  vxNetAnlage* installation);

// The highest stage or setpoint for the setting; false when it is set already or without a pump.
bool SetMaxSetting(const vxPumpe* pump, CPumpenEinstellung& s);

// A head (Pa) in the display unit of pump heads, and that unit's label.
CString HeadText(double pascal);
CString HeadLabel();
// A text of the form "... %s %s, ... %s %s" with the required head and the head reached (Pa; an
// undefined head shows as 0).
CString ShortfallText(const wchar_t* format, double required, double reached);

}  // namespace PumpenKennlinien
