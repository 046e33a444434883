// The station data set's predicates and the controller's setting and kv curves.
#include "netmodel/HzStationCurves.h"

#include <cmath>
#include <vector>

#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/Wohnungsstation.h>
#include <vdiparts/Pumpe.h>

using vxVDIArmaturen::CKurve;
using vxVDIArmaturen::curveNode;

namespace {

// Every colon splits and empty fields are kept, so a field's position stays fixed: "a::b" gives
// three fields with an empty one in the middle, and an empty line gives one empty field.
std::vector<CString> SplitFields(const CString& line) {
  std::vector<CString> fields;
  int start = 0;
  for (;;) {
    const int end = line.Find(L':', start);
    fields.push_back(line.Mid(start, (end < 0 ? line.GetLength() : end) - start));
    if (end < 0) return fields;
    start = end + 1;
  }
}

// An index past the end reads as empty text, which lets the curve readers ask for fields a short
// line does not have.
CString Field(const std::vector<CString>& fields, size_t i) {
  if (i >= fields.size()) return CString();
  CString f = fields[i];
  f.Trim();
  return f;
}

// Text without a readable number counts as 0, so callers cannot tell it from a written zero.
float NumberOr0(const CString& text) {
  float v = 0;
  return curveNode::readNumber(text, v) ? v : 0.0f;
}

}  // namespace

// Both ends must be above 0; null data or a NaN end gives false.
bool HasStationControllerRange(const WOHNUNGSSTATION_DATEN* d) {
  return d && d->hzDpSekMin > 0.0 && d->hzDpSekMax > 0.0;
}

// Equal ends describe a controller with one fixed value, which has a range but nothing to adjust.
bool HasStationAdjustableControllerRange(const WOHNUNGSSTATION_DATEN* d) {
  return HasStationControllerRange(d) && d->hzDpSekMin != d->hzDpSekMax;
}

bool HasStationControllerCurves(const WOHNUNGSSTATION_DATEN* d) {
  return d && !d->dpSettings.IsEmpty() && !d->kvSettings.IsEmpty();
}

// A controller range takes precedence: data holding both a range and valve settings counts as a
// controller station.
bool HasStationBalancingValve(const WOHNUNGSSTATION_DATEN* d) {
  return d && !d->strvSettings.IsEmpty() && !HasStationControllerRange(d);
}

// Appends one point per line: field 1 becomes y, fields 2 to 4 describe the setting, and field 0
// is not used. The curve is not cleared first, so the caller must pass an empty one. Points beyond
// kMaxSettingCurvePoints are dropped without failing the read.
bool ReadDpSettingCurve(const CStringList& lines, CKurve& curve) {
  if (lines.IsEmpty()) return false;
  for (POSITION p = lines.GetHeadPosition(); p;) {
    const std::vector<CString> f = SplitFields(lines.GetNext(p));
    curveNode node;
    node.setEinstellung(Field(f, 2), Field(f, 3), Field(f, 4));
    node.y = NumberOr0(Field(f, 1));
    if (curve.getSize() < kMaxSettingCurvePoints) curve.add(node);
  }
  return true;
}

// Appends points with the kv as x, the deviation as y and the step as z. Fully blank lines are
// skipped. One line may lack its deviation and gets 0; a second one fails the read and leaves the
// points added so far in the curve.
bool ReadPDeviationCurve(const CStringList& lines, CKurve& curve) {
  if (lines.IsEmpty()) return false;
  int missing = 0;
  for (POSITION p = lines.GetHeadPosition(); p;) {
    const std::vector<CString> f = SplitFields(lines.GetNext(p));
    const CString kv = Field(f, 1), step = Field(f, 2), deviation = Field(f, 3);
    if (kv.IsEmpty() && step.IsEmpty() && deviation.IsEmpty()) continue;
    if (deviation.IsEmpty() && ++missing > 1) return false;
    if (curve.getSize() < kMaxSettingCurvePoints)
      curve.add(curveNode(NumberOr0(kv), CString(), NumberOr0(deviation), NumberOr0(step)));
  }
  // A single point gives no line to interpolate on. Zero points pass here, but ExpandSettingCurve
  // then refuses the empty curve.
  return curve.getSize() != 1;
}

// Copies the points to out and fills the gaps between neighbours at the step held in the first
// one's z. From x 50 to 250 with step 50, steps is floor(200 / 50 - 1 + 0.5) = 3, which adds 100,
// 150 and 200 with y interpolated linearly.
bool ExpandSettingCurve(const CKurve& in, CKurve& out) {
  if (in.isEmpty()) return false;
  CKurve copy = in;
  // This pass must finish before the next loop, which looks ahead to the following point and needs
  // its number too.
  for (int i = 0; i < copy.getSize(); ++i) {
    curveNode& n = copy.getAt(i);
    float v = 0;
    if (!n.hasWert() && curveNode::readNumber(n.text, v)) n.x = v;
  }
  for (int i = 0; i < copy.getSize(); ++i) {
    const curveNode& n = copy.getAt(i);
    if (out.getSize() < kMaxSettingCurvePoints) out.add(n);
    if (i + 1 >= copy.getSize()) break;
    const curveNode& next = copy.getAt(i + 1);
    const double h = std::fabs(static_cast<double>(n.z));
    if (h < 0.00001 || !n.hasWert() || !next.hasWert()) continue;
    const double a = n.x, b = next.x, lo = std::min(a, b), hi = std::max(a, b);
    // The 1 taken off leaves out the end point, which the next round adds itself; the 0.5 rounds
    // to the nearest count, so a quotient slightly below a whole number loses no point.
    const double steps = std::floor((hi - lo) / h - 1.0 + 0.5);
    // The negated comparison also catches NaN. A gap needing more than kMaxSettingStepPoints is
    // left unfilled, not filled in part.
    if (!(steps >= 1.0) || steps > kMaxSettingStepPoints || a == b) continue;
    for (int j = 1; j <= static_cast<int>(steps) && out.getSize() < kMaxSettingCurvePoints; ++j) {
      // Counts down from the upper end when the curve falls, so the added points keep the
      // direction from a to b.
      const double x = b < a ? hi - j * h : lo + j * h;
      const double y = n.y + (next.y - n.y) * (x - a) / (b - a);
      if (!std::isfinite(y)) continue;
      CString label;
      label.Format(L"%g", x);
      out.add(curveNode(static_cast<float>(x), label, static_cast<float>(y)));
    }
  }
  return true;
}

CKurve BuildShiftedKvCurve(const CKurve& kvCurve, double shiftMbar) {
  CKurve shifted;
  for (int i = 0; i < kvCurve.getSize(); ++i) {
    const curveNode& n = kvCurve.getAt(i);
    shifted.add(curveNode(static_cast<float>(n.y + shiftMbar), n.text, n.x));
  }
  shifted.SortbyX(false);
  shifted.setUnitX(kvCurve.getUnitX2());
  shifted.setUnitY(kvCurve.getUnitX());
  return shifted;
}

// Interpolates linearly and holds the end values outside the curve; an empty curve gives 0. It
// sorts a copy, so the caller's order, on which setting indices depend, stays as it is.
double ReadCurveAt(const CKurve& curve, double x) {
  if (curve.isEmpty()) return 0.0;
  CKurve sorted = curve;
  sorted.SortbyX(false);
  if (x <= sorted.getFirst().x) return sorted.getFirst().y;
  if (x >= sorted.getLast().x) return sorted.getLast().y;
  for (int i = 1; i < sorted.getSize(); ++i) {
    const curveNode &a = sorted.getAt(i - 1), &b = sorted.getAt(i);
    if (x > b.x) continue;
    if (b.x == a.x) return b.y;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  return sorted.getLast().y;
}

// Goes from the last entry backwards and returns the first that reaches the pressure, so the
// result depends on the curve's order. With y of 300, 200 and 100 mbar and 15000 Pa, 100 mbar
// falls short and 200 mbar gives index 1. Without a match it is -1.
int FindDpSettingForPressure(const CKurve& settings, double pressurePa) {
  // Both sides are rounded to whole Pa, so the float y of a setting does not miss an equal
  // pressure by a tiny fraction.
  const double target = std::floor(pressurePa + 0.5);
  for (int i = settings.getUpperBound(); i >= 0; --i)
    if (std::floor(settings.getAt(i).y * 100.0 + 0.5) >= target) return i;
  return -1;
}

CString GetDpSettingTextForPressure(const CKurve& settings, double pressurePa) {
  CString text;
  const int i = FindDpSettingForPressure(settings, pressurePa);
  if (i >= 0 && settings.getAt(i).x > 0)
    text.Format(L"%.0f %s", static_cast<double>(settings.getAt(i).x), settings.getUnitX().GetString());
  return text;
}

// Shifts the kv curve by the pressure of the chosen setting and reads it at the set value. For
// 15000 Pa, a 200 mbar setting and deviations of -80 at kv 0.2 and -20 at kv 0.8, the points move
// to 120 and 180 mbar, and 150 mbar reads kv 0.5. No setting, or a kv not above 0, gives 0.
double GetControllerSettingKv(const CKurve& settings, const CKurve& kvCurve, double setValuePa) {
  const int i = FindDpSettingForPressure(settings, setValuePa);
  if (i < 0 || kvCurve.isEmpty()) return 0.0;
  const double kv = ReadCurveAt(BuildShiftedKvCurve(kvCurve, settings.getAt(i).y), setValuePa / 100.0);
  return std::isfinite(kv) && kv > 0.0 ? kv : 0.0;
}

// Fills curves[0] with the pressure settings and curves[1] with the kv curve. Both are emptied
// first, so a curve whose lines cannot be read stays empty, independently of the other.
void BuildStationSettingCurves(const WOHNUNGSSTATION_DATEN* data, CKurve curves[2]) {
  curves[0].removeData();
  curves[1].removeData();
  if (!HasStationControllerCurves(data)) return;
  CKurve read;
  if (ReadDpSettingCurve(data->dpSettings, read) && ExpandSettingCurve(read, curves[0])) {
    // FindDpSettingForPressure searches by position, so its choice rests on this sort.
    curves[0].SortbyY(true, true);
    curves[0].setUnitX(Field(SplitFields(data->dpSettings.GetHead()), 5));
    curves[0].setUnitX2(vxTranslation::TranslateUnits(L"mbar"));
  }
  // The readers append, so the pressure points must go before the kv lines are read.
  read.removeData();
  if (ReadPDeviationCurve(data->kvSettings, read) && ExpandSettingCurve(read, curves[1])) {
    curves[1].SortbyX(true);
    curves[1].setUnitX(vxTranslation::TranslateUnits(L"m\u00b3/h"));
    // BuildShiftedKvCurve makes this second unit the x unit of the shifted curve.
    curves[1].setUnitX2(vxTranslation::TranslateUnits(L"mbar"));
  }
}

// Compares at three decimals. For kv 0.5, 1.0, 1.0, 2.0 and a wanted 0.8 the result is index 2;
// for a wanted 3.0 it is index 3, the most open. An empty list gives 0, which is no valid index;
// BalancingValveSettingName answers it with "?".
int ChooseBalancingValveSetting(const WOHNUNGSSTATION_DATEN& data, double wantedKv) {
  const auto round3 = [](double x) { return std::floor(x * 1000.0 + 0.5) / 1000.0; };
  const double wanted = round3(wantedKv);
  // The smallest kv not below the wanted one (the later of equals); the most open setting when none
  // reaches it. Settings listed with falling kv give the entry found from the last backwards.
  int best = -1, open = 0;
  double openKv = data.strvSettings.GetSize() > 0 ? round3(data.strvSettings[0].wert) : 0.0, bestKv = 0.0;
  for (INT_PTR i = data.strvSettings.GetSize(); i-- > 0;) {
    const double kv = round3(data.strvSettings[i].wert);
    // Running backwards with >= lets the earlier of equally open settings win, the reverse of the
    // rule for best.
    if (kv >= openKv) {
      open = static_cast<int>(i);
      openKv = kv;
    }
    if (kv >= wanted && (best < 0 || kv < bestKv)) {
      best = static_cast<int>(i);
      bestKv = kv;
    }
  }
  return best >= 0 ? best : open;
}

CString BalancingValveSettingName(const WOHNUNGSSTATION_DATEN& data, int index) {
  const CString name = index >= 0 && index < data.strvSettings.GetSize() ? data.strvSettings[index].name : CString();
  return name.IsEmpty() ? CString(L"?") : name;
}

CString ControllerDescription(const CString& displayName, double kvSetting, double setValuePa) {
  CString values;
  values.Format(L"%s: %.3f %s\n%s: %.0f %s", TranslateModuleText(L"kv(Zus)").GetString(), kvSetting,
                vxTranslation::TranslateUnits(L"m\u00b3/h").GetString(), TranslateModuleText(L"dp(Soll)").GetString(),
                setValuePa, vxTranslation::TranslateUnits(L"Pa").GetString());
  return TranslateModuleText(L"@...Wohnungsstation@Differenzdruckregler enthalten in:") + L"\n" + displayName + L"\n" +
         values;
}

CString BalancingValveDescription(const CString& displayName) {
  return TranslateModuleText(L"@...Wohnungsstation@Strangregulierventil enthalten in:") + L"\n" + displayName;
}

CString ControllerResultLine(long number, double setValuePa, double lossPa, double kvSetting, const CString& setting) {
  const CString pa = vxTranslation::TranslateUnits(L"Pa");
  CString text;
  text.Format(L"%6ld   %8.0f %s   %6.0f %s   %8.0f %s   %8.3f   %s", number, setValuePa, pa.GetString(), 0.0,
              pa.GetString(), lossPa, pa.GetString(), kvSetting, setting.GetString());
  return text;
}

CString BalancingValveResultLine(long number, double throttlePa, double kvThrottle, double kvSetting,
                                 const CString& setting, const CString& name) {
  const CString pa = vxTranslation::TranslateUnits(L"Pa"), flow = vxTranslation::TranslateUnits(L"m\u00b3/h");
  CString text;
  text.Format(L"%6ld  %6.0f %s  %s%6.3f %s  %6.3f %s  %-20s%-80s", number, throttlePa, pa.GetString(), L"", kvThrottle,
              flow.GetString(), kvSetting, flow.GetString(), setting.GetString(), name.GetString());
  return text;
}

// The station data is replaced in every case. False comes back only when a pump text was there and
// could not be read.
bool ReadStationElementData(const CString& id, int maxPumpText, std::unique_ptr<WOHNUNGSSTATION_DATEN>& data,
                            vxPumpenManager& pump) {
  data.reset(ReadWohnungsstationDaten(id));
  CADWrapper* cad = CadInterface::Get();
  CString text;
  if (!cad || id.IsEmpty() ||
      cad->getObjectStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), kWostPumpVariable, text,
                                   4, id) == 0)
    return true;
  // Only reached once the element has the variable: without it the pump keeps its content, while
  // an empty or overlong text leaves it empty. A maxPumpText of 0 or less sets no limit.
  pump.removeAll();
  if (text.IsEmpty() || (maxPumpText > 0 && text.GetLength() > maxPumpText)) return true;
  return pump.read(text, CString());
}
