// The hot-water simultaneity of apartment stations: curve models, station data and buffer settings
// with their drawing variables.
#include "netmodel/CHzTwwGleichzeitigkeit.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <afx/ui/driver.h>
#include <corebase/Interpolation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>
#include <netframework/FormattedText.h>

#include "heatnet/HeatModule.h"
#include "netmodel/CHzRodevuze.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

void Log(const CString& line) { LogModuleLine(L"Rodevuze Heizung: ", line); }

CString Number(double v) {
  CString t;
  t.Format(L"%g", v);
  return t;
}

// A double variable taken when it is finite and within [lo, hi].
void ReadDouble(const wchar_t* key, double& value, double lo, double hi) {
  CADWrapper* cad = Cad();
  if (!cad) return;
  double v = value;
  if (!cad->getDoubleVariable(Module(), key, v, 0)) return;
  // A value outside the range is not clamped but dropped: 35 for HZ_TWW_T_PWC, which allows 0 to
  // 20, leaves the preset and writes a log line. A variable that is absent keeps the preset
  // silently.
  if (std::isfinite(v) && v >= lo && v <= hi) {
    value = v;
    return;
  }
  Log(L"Zeichnungsvariable \"" + CString(key) + L"\" ung\u00fcltig (" + Number(v) + L"), Vorgabe " + Number(value) +
      L" bleibt");
}

void ReadInt(const wchar_t* key, int& value, int lo, int hi) {
  CADWrapper* cad = Cad();
  if (!cad) return;
  int v = value;
  if (!cad->getIntVariable(Module(), key, v, 0)) return;
  if (v >= lo && v <= hi) {
    value = v;
    return;
  }
  Log(L"Zeichnungsvariable \"" + CString(key) + L"\" ung\u00fcltig (" + Number(v) + L"), Vorgabe " + Number(value) +
      L" bleibt");
}

// A heat flow or flow: -1 (not given) or 0 up to 1e8.
void ReadGiven(const wchar_t* key, double& value) {
  // Read into a copy first, because the range given to ReadDouble also lets values between -1 and
  // 0 through; -0.5 is dropped here and the preset stays.
  double v = value;
  ReadDouble(key, v, -1.0, 1e8);
  if (v >= 0.0 || v == -1.0) value = v;
}

// Built once at the first call and shared afterwards. The points are added in rising x.
const CLinearInterpolation& ErfTable() {
  static const CLinearInterpolation table = [] {
    CLinearInterpolation t;
    static const double points[][2] = {
        {0, 0.0},         {0.01, 0.011284}, {0.02, 0.022565}, {0.03, 0.033841}, {0.04, 0.045111}, {0.05, 0.056372},
        {0.06, 0.067622}, {0.07, 0.078858}, {0.08, 0.090078}, {0.09, 0.10128},  {0.1, 0.11246},   {0.11, 0.12362},
        {0.12, 0.13476},  {0.13, 0.14587},  {0.14, 0.15695},  {0.15, 0.168},    {0.16, 0.17901},  {0.18, 0.20094},
        {0.2, 0.2227},    {0.25, 0.27633},  {0.3, 0.32863},   {0.35, 0.37938},  {0.4, 0.42839},   {0.45, 0.47548},
        {0.5, 0.5205},    {0.55, 0.56332},  {0.6, 0.60386},   {0.65, 0.64203},  {0.7, 0.6778},    {0.75, 0.71116},
        {0.8, 0.7421},    {0.85, 0.77067},  {0.9, 0.79691},   {0.95, 0.82089},  {1, 0.8427},      {1.05, 0.86244},
        {1.1, 0.88021},   {1.15, 0.89612},  {1.2, 0.91031},   {1.25, 0.9229},   {1.3, 0.93401},   {1.35, 0.94376},
        {1.4, 0.95229},   {1.45, 0.9597},   {1.5, 0.96611},   {1.55, 0.97162},  {1.6, 0.97635},   {1.65, 0.98038},
        {1.7, 0.98379},   {1.75, 0.98667},  {1.8, 0.98909},   {1.81, 0.99}};
    for (const auto& p : points) t.Add(p[0], p[1]);
    return t;
  }();
  return table;
}

// One warning per network for a user curve without finite value.
void ReportUserCurve() {
  // Without a network the warning goes to the module log instead of the report list.
  if (!GetHzNetwork()) {
    Log(L"Benutzerdefinierte Gleichzeitigkeit ohne g\u00fcltigen Wert: 1 angenommen");
    return;
  }
  ReportTo(kReportWarning, kLevelFirst, TranslateModuleText(L"@TWW Gleichzeitigkeit@Benutzerdefiniert"),
           TranslateModuleText(L"Die benutzerdefinierte Gleichzeitigkeit ergibt keinen g\u00fcltigen Wert.\n"
                               L"Es wird eine Gleichzeitigkeit von 100% angenommen."),
           {}, true);
}

}  // namespace

double TwwErfTable(double x) { return ErfTable().GetY(x); }

// ---- station data

void CHzTwwDaten::setHeat(double x) {
  if (x >= 0.0) {
    heat = x;
    flow = -1.0;
  } else {
    heat = -1.0;
  }
}

void CHzTwwDaten::setFlow(double x) {
  if (x >= 0.0) {
    flow = x;
    heat = -1.0;
  } else {
    flow = -1.0;
  }
}

// A given heat wins; otherwise it follows from the flow. With a flow of 10 and 50 K between cold
// and hot this is 50 · 10 · 60 · 1.163 = 34890. Values that are missing, negative or not finite
// end as 0.
double CHzTwwDaten::getHeat() const {
  if (heat >= 0.0) return std::isfinite(heat) ? heat : 0.0;
  if (!(flow >= 0.0)) return 0.0;
  const double q = (hotTemperature - coldTemperature) * flow * 60.0 * 1.163;
  return std::isfinite(q) && q > 0.0 ? q : 0.0;
}

double CHzTwwDaten::getFlow() const {
  if (flow >= 0.0) return std::isfinite(flow) ? flow : 0.0;
  if (!(heat >= 0.0)) return 0.0;
  // The factor 69.78 is 60 · 1.163, so this is the exact reverse of getHeat: 34890 / (50 · 69.78)
  // = 10. Equal temperatures do not give a finite quotient and end as 0 in the next line.
  const double v = heat / ((hotTemperature - coldTemperature) * 69.78);
  return std::isfinite(v) && v > 0.0 ? v : 0.0;
}

// The bounds for cold (up to 20) and hot (from 25) keep values read from the drawing at least 5 K
// apart, which the division in getFlow relies on.
void CHzTwwDaten::read() {
  ReadDouble(L"HZ_TWW_T_PWC", coldTemperature, 0.0, 20.0);
  ReadDouble(L"HZ_TWW_T_PWH", hotTemperature, 25.0, 100.0);
  ReadGiven(L"HZ_TWW_HEAT", heat);
  ReadGiven(L"HZ_TWW_FLOW", flow);
  ReadDouble(L"HZ_TWW_T_VL", supplyTemperature, 0.0, 100.0);
  ReadDouble(L"HZ_TWW_T_RL", returnTemperature, 0.0, 100.0);
  ReadDouble(L"HZ_TWW_VOL", volume, 0.0, 1e6);
  ReadDouble(L"HZ_TWW_DPSEK", dpSecondary, 0.0, 1e6);
  ReadDouble(L"HZ_TWW_DP", dp, 0.0, 1e6);
  ReadDouble(L"HZ_TWW_KV", kv, 0.0, 1e6);
  ReadInt(L"HZ_TWW_BKV", kvGiven, 0, 1);
}

// Keys have to match those in read, name for name; a field added to one needs its line in the
// other.
void CHzTwwDaten::write() const {
  CADWrapper* cad = Cad();
  if (!cad) return;
  const auto store = [&](const wchar_t* key, double v) { cad->storeDoubleVariable(Module(), key, v, 0); };
  store(L"HZ_TWW_T_PWC", coldTemperature);
  store(L"HZ_TWW_T_PWH", hotTemperature);
  store(L"HZ_TWW_HEAT", heat);
  store(L"HZ_TWW_FLOW", flow);
  store(L"HZ_TWW_T_VL", supplyTemperature);
  store(L"HZ_TWW_T_RL", returnTemperature);
  store(L"HZ_TWW_VOL", volume);
  store(L"HZ_TWW_DPSEK", dpSecondary);
  store(L"HZ_TWW_DP", dp);
  store(L"HZ_TWW_KV", kv);
  cad->storeIntVariable(Module(), L"HZ_TWW_BKV", kvGiven, 0);
}

// ---- simultaneity

CString GetTwwGleichzeitigkeitName(int model) {
  // model is the direct index into this list, so its order has to follow the model constants.
  static const wchar_t* const names[] = {
      L"@TWW Gleichzeitigkeit@Benutzerdefiniert",
      L"@TWW Gleichzeitigkeit@Gleichzeitigkeit 100%",
      L"@TWW Gleichzeitigkeit@nach Sander",
      L"@TWW Gleichzeitigkeit@nach DIN 4708",
      L"@TWW Gleichzeitigkeit@nach Messungen der TU Dresden",
      L"@TWW Gleichzeitigkeit@nach Mirlan/ Tovik",
      L"@TWW Gleichzeitigkeit@nach Dansk Standard DS 439",
      L"@TWW Gleichzeitigkeit@nach Swedish District Heating Association",
      L"@TWW Gleichzeitigkeit@nach VDI 2072",
  };
  if (model < 0 || model >= CHzTwwGleichzeitigkeit::kModelCount) return L"?";
  return TranslateModuleText(names[model]);
}

CString CHzTwwGleichzeitigkeit::getName() const { return model == kUser ? name : GetTwwGleichzeitigkeitName(model); }

// Supplies the parameters of the common form a · N^b + c + d/N. The presets 1, 0, 0, 0 give the
// constant 1, which is what models without a case here keep; kSwedish and kVdi have formulas of
// their own in getFactor.
void CHzTwwGleichzeitigkeit::getParameters(int n, double& pa, double& pb, double& pc, double& pd) const {
  pa = 1.0;
  pb = 0.0;
  pc = 0.0;
  pd = 0.0;
  switch (model) {
    case kUser:
      pa = a;
      pb = b;
      pc = c;
      break;
    case kSander:
      pb = -0.5;
      // c moves in steps: 0.15 up to 10 stations, 0.18 from 11 to 299, 0.2 from 300.
      pc = n <= 10 ? 0.15 : (n >= 300 ? 0.2 : 0.18);
      break;
    case kDin: {
      pb = -0.5;
      // Here a and c depend on n. For n = 4, x is 0.5 + 1 = 1.5 and the table is read at about
      // 0.90 and 0.061. x is at most 2, so the largest argument is about 1.2, well inside the
      // table. The test for n > 0 avoids a power of zero with a negative exponent.
      const double x = (n > 0 ? std::pow(static_cast<double>(n), -0.5) : 0.0) + 1.0;
      pa = TwwErfTable(0.5998333333333333 * x);
      pc = TwwErfTable(0.04066666666666666 * x);
      break;
    }
    case kDresden: pb = -0.57; break;
    case kMirlan:
      pa = 1.07;
      pb = -0.62;
      break;
    case kDansk:
      // These a, c and d add up to 1, so the curve passes through 1 at N = 1.
      pa = 0.5001330140994945;
      pb = -0.5;
      pc = 0.03165735567970204;
      pd = 0.4682096302208034;
      break;
    default: break;
  }
}

// The share of the summed demand of n stations that is taken to occur at once; one station or
// fewer gives 1.
double CHzTwwGleichzeitigkeit::getFactor(int n) const {
  if (n <= 1) return 1.0;
  const double N = static_cast<double>(n);
  double phi = 1.0;
  if (model == kSwedish) {
    // n is at least 2 here, so y is at least 0.25 and the root is defined. For N = 4, y is 0.65
    // and the factor about 0.40.
    const double y = 0.2 * N - 0.15;
    phi = (2.1 * std::sqrt(0.00225 * y) + 0.015 * y + 0.15) / (0.15 * N);
  } else if (model == kVdi) {
    // For N = 4: 0.25 + 0.03 + 0.1175 = 0.3975.
    phi = 0.5 / std::sqrt(N) + 0.03 + 0.47 / N;
  } else {
    double pa, pb, pc, pd;
    getParameters(n, pa, pb, pc, pd);
    phi = pa * std::pow(N, pb) + pc + pd / N;
  }
  // This test has to come before the clamp: NaN would pass through min and max as 1 without any
  // report.
  if (!std::isfinite(phi)) {
    ReportUserCurve();
    return 1.0;
  }
  // The lower bound 1/N means that the result times N is at least 1, the full demand of one
  // station; the upper bound keeps the sum from being exceeded. A user curve giving 0 for 10
  // stations yields 0.1.
  return std::min(1.0, std::max(phi, 1.0 / N));
}

CString CHzTwwGleichzeitigkeit::getFormelText() const {
  CString prefix;
  prefix.Format(L"%c(N) = ", static_cast<wchar_t>(966));
  double pa, pb, pc, pd;
  // Taken at N = 1, which for kSander gives the lower c of 0.15; the upper end 0.2 stands as a
  // constant in its format below.
  getParameters(1, pa, pb, pc, pd);
  CString formula = L"a \u00b7 pow(N, b) + c", values;
  switch (model) {
    case kSander: values.Format(L" = %g \u00b7 pow(N, %g) + %g...%g", pa, pb, pc, 0.2); break;
    case kDin: values.Format(L" = a(N) \u00b7 pow(N, %g) + c(N)", pb); break;
    case kDansk:
      formula = L"a \u00b7 pow(N, b) + c + d/N";
      values.Format(L" = %.2f \u00b7 pow(N, %g) + %.3f + %.3f/N", pa, pb, pc, pd);
      break;
    case kSwedish: formula = L"f(N)"; break;
    case kVdi: formula = L"0.03 + 0.5/sqrt(N) + 0.47 * 1/N"; break;
    case kUser:
    case kFull:
    case kDresden:
    case kMirlan: {
      values.Format(L" = %g \u00b7 pow(N, %g)", pa, pb);
      CString tail;
      // The sign is written apart from the amount, so c = -0.1 reads " - 0.1" and not " + -0.1".
      if (pc < 0.0)
        tail.Format(L" - %g", std::fabs(pc));
      else
        tail.Format(L" + %g", pc);
      values += tail;
      break;
    }
    default: break;
  }
  return prefix + formula + values;
}

void CHzTwwGleichzeitigkeit::read() {
  // The bounds keep model a valid index for the name list and a known case for the curves.
  ReadInt(L"HZ_TWW_SIM_GLZ", model, 0, kModelCount - 1);
  ReadInt(L"HZ_TWW_SIM_PARALLEL", parallel, 0, 1);
  ReadInt(L"HZ_TWW_SIM_ROUNDUP", roundUp, 0, 1);
  ReadDouble(L"HZ_TWW_SIM_A", a, 0.0, 2.0);
  // With b at most 0 and a not negative, the power term of a user curve never rises with the
  // number of stations.
  ReadDouble(L"HZ_TWW_SIM_B", b, -2.0, 0.0);
  ReadDouble(L"HZ_TWW_SIM_C", c, -1.0, 1.0);
  if (CADWrapper* cad = Cad()) cad->getStringVariable(Module(), L"HZ_TWW_SIM_NAME", name, 0);
  ReadDouble(L"HZ_TWW_SIM_COINC_GEN_BUF", coincidenceGeneratorBuffer, 0.01, 1.0);
  station.read();
}

void CHzTwwGleichzeitigkeit::write() const {
  CADWrapper* cad = Cad();
  if (!cad) return;
  cad->storeIntVariable(Module(), L"HZ_TWW_SIM_GLZ", model, 0);
  cad->storeIntVariable(Module(), L"HZ_TWW_SIM_PARALLEL", parallel, 0);
  cad->storeIntVariable(Module(), L"HZ_TWW_SIM_ROUNDUP", roundUp, 0);
  cad->storeDoubleVariable(Module(), L"HZ_TWW_SIM_A", a, 0);
  cad->storeDoubleVariable(Module(), L"HZ_TWW_SIM_B", b, 0);
  cad->storeDoubleVariable(Module(), L"HZ_TWW_SIM_C", c, 0);
  cad->storeStringVariable(Module(), L"HZ_TWW_SIM_NAME", name, 0);
  cad->storeDoubleVariable(Module(), L"HZ_TWW_SIM_COINC_GEN_BUF", coincidenceGeneratorBuffer, 0);
  // The station data are stored with the curve, as read fetches them with it.
  station.write();
}

// ---- buffer storage

void CHzTwwBufferDaten::write() const {
  CADWrapper* cad = Cad();
  if (!cad) return;
  cad->storeIntVariable(Module(), L"HZ_TWW_BUFFER_PIPECAPACITANCE", pipeCapacitance, 0);
  cad->storeIntVariable(Module(), L"HZ_TWW_BUFFER_PIPEHEATLOSS", pipeHeatLoss, 0);
  cad->storeDoubleVariable(Module(), L"HZ_TWW_BUFFER_USAGETIME", usageTime, 0);
  cad->storeDoubleVariable(Module(), L"HZ_TWW_BUFFER_ETA", eta, 0);
  cad->storeIntVariable(Module(), L"HZ_TWW_BUFFER_ONLY_DHW", onlyDhw, 0);
}
