// The predicates of a station data set and the two setting curves of its built-in
// differential-pressure controller: the setting curve (setting value x, step width z, pressure y
// in mbar, the setting's label) and the kv curve (kv x in m³/h, step width z, P deviation y in
// mbar). Used by the fresh-water station of the sub-network outlet and the apartment station.
//
// The kv of a chosen controller setting is read by one rule (`GetControllerSettingKv`): the
// setting is the one whose pressure P is the least not below the set value (the search of
// `FindDpSettingForPressure`); the controller's characteristic at that setting is the kv curve
// shifted by P (`BuildShiftedKvCurve`: controlled pressure P + P deviation against kv); the kv is
// read on it at the set value, interpolated linearly and held at the curve's ends.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <vdiparts/Kurve.h>

#include <memory>

struct WOHNUNGSSTATION_DATEN;
class vxPumpenManager;

// The element variable holding a station's pump.
inline constexpr wchar_t kWostPumpVariable[] = L"PUMPENDATEN_WOST_HZ";

// The station data set ("WOST_DATEN") and the pump of the element `id`. The pump is emptied when the
// element holds a pump text and read from it when that text is not empty and not longer than
// `maxPumpText` (0: any length). False when the text is there and not readable (the station is then
// without pump); the caller reports that or not.
bool ReadStationElementData(const CString& id, int maxPumpText, std::unique_ptr<WOHNUNGSSTATION_DATEN>& data,
                            vxPumpenManager& pump);

// "HZ_DPSEK_MIN" and "HZ_DPSEK_MAX" both above 0; adjustable: and different.
bool HasStationControllerRange(const WOHNUNGSSTATION_DATEN* data);
bool HasStationAdjustableControllerRange(const WOHNUNGSSTATION_DATEN* data);
// At least one "DPSET" and one "KVSET" line.
bool HasStationControllerCurves(const WOHNUNGSSTATION_DATEN* data);
// At least one balancing-valve setting and no controller range.
bool HasStationBalancingValve(const WOHNUNGSSTATION_DATEN* data);

// The most points a curve gets from one step of its lines, and from all of them: steps beyond are
// not interpolated (the lines come from the drawing).
constexpr int kMaxSettingStepPoints = 10000;
constexpr int kMaxSettingCurvePoints = 100000;

// "DPSET" lines, fields separated by ':' and counted from 0: 1 the pressure (mbar, empty as 0), 2
// the setting's label, 3 its numeric value, 4 the step width to the next setting
// (`curveNode::setEinstellung`). False for no lines.
bool ReadDpSettingCurve(const CStringList& lines, vxVDIArmaturen::CKurve& curve);
// "KVSET" lines: 1 the kv value, 2 the step width, 3 the P deviation (missing or empty fields as
// 0); a line with 1 to 3 all empty is skipped. The first line without a P deviation is taken with
// 0, the second fails the reading; so does a curve of one point.
bool ReadPDeviationCurve(const CStringList& lines, vxVDIArmaturen::CKurve& curve);
// The points of `in` with the intermediate settings of each step: a point without numeric value
// whose label reads as a number takes that number; a point with a step width of at least 0.00001
// between two numeric points is followed by the settings at that step, their curve values on the
// straight line between the two. False when `in` has no points.
bool ExpandSettingCurve(const vxVDIArmaturen::CKurve& in, vxVDIArmaturen::CKurve& out);
// The controller's characteristic at a setting: x = P deviation + shift (mbar), y = kv, ascending
// in x.
vxVDIArmaturen::CKurve BuildShiftedKvCurve(const vxVDIArmaturen::CKurve& kvCurve, double shiftMbar);
// The y of the curve at x on the straight lines between its points (taken in ascending x), held at
// the first and last point; 0 for an empty curve.
double ReadCurveAt(const vxVDIArmaturen::CKurve& curve, double x);
// The setting for a pressure (Pa): the points searched from the last to the first for the first
// whose pressure × 100, rounded, is not below it; -1 when none is.
int FindDpSettingForPressure(const vxVDIArmaturen::CKurve& settings, double pressurePa);
// "%.0f %s" with that setting's value and the curve's setting unit (unit 0); empty when none
// qualifies or its value is not above 0.
CString GetDpSettingTextForPressure(const vxVDIArmaturen::CKurve& settings, double pressurePa);
// The kv (m³/h) of the controller set to the set value (Pa), by the rule above; 0 without a
// setting for it or without kv points.
double GetControllerSettingKv(const vxVDIArmaturen::CKurve& settings, const vxVDIArmaturen::CKurve& kvCurve,
                              double setValuePa);
// Both curves of a data set with controller curves: the setting curve expanded and sorted by
// pressure (descending), its setting unit field 5 of the first "DPSET" line, its value unit
// "mbar"; the kv curve expanded and sorted by kv (descending), units "m³/h" and "mbar". Both empty
// without controller curves; a curve whose lines fail stays empty.
void BuildStationSettingCurves(const WOHNUNGSSTATION_DATEN* data, vxVDIArmaturen::CKurve curves[2]);

// The balancing-valve setting for a wanted kv (m³/h, rounded to 3 decimals): the setting of the
// smallest kv, rounded alike, not below it (of equals the later); when none reaches it the one of
// the largest kv (of equals the first). The data set has at least one setting.
int ChooseBalancingValveSetting(const WOHNUNGSSTATION_DATEN& data, double wantedKv);
// The name of the setting at the index; "?" when the index is not valid or the name is empty.
CString BalancingValveSettingName(const WOHNUNGSSTATION_DATEN& data, int index);
// The valve list's texts of a station's built-in controller or balancing valve: its description
// with the kv of its setting and the set value, and the result lines.
CString ControllerDescription(const CString& displayName, double kvSetting, double setValuePa);
CString BalancingValveDescription(const CString& displayName);
CString ControllerResultLine(long number, double setValuePa, double lossPa, double kvSetting, const CString& setting);
CString BalancingValveResultLine(long number, double throttlePa, double kvThrottle, double kvSetting,
                                 const CString& setting, const CString& name);
