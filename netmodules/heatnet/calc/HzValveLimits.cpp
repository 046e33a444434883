// Thermostatic-valve kv limit, valve authority and the catalogue limits check.
#include "heatnet/HzValveLimits.h"

#include <algorithm>
#include <cmath>

#include <netframework/CurrentReports.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/CHzRodevuze.h"

double CalcHzThermostaticValveKv(double V, double rho, double q, double r) {
  const CHzKonfiguration* config = GetHzKonfiguration();
  if (!config) return 1e10;
  const int mode = config->thkvMode;
  double limit = 1e10;
  if ((mode == 0 || mode == 1) && config->thkvDpMin > 1e-10) limit = CalcKvFromPressureLoss(V, config->thkvDpMin, rho);
  const double a = mode == 0 || mode == 2 ? config->thkvAuthorityMin : config->thkvRealAuthorityMin;
  const double c = r > 1e-10 ? a * (q + r) : (a < 1.0 ? a / (1.0 - a) * q : 0.0);
  if (c > 1e-10) {
    const double kv = CalcKvFromPressureLoss(V, c, rho);
    if (kv <= limit) limit = kv;
  }
  return limit;
}

bool FindHzThermostaticBody(double target, double limit, bool open, ARMATUR& ref) {
  HzArmaturContainer& c = HzArmaturContainer::instance();
  const int dn = ref.nDN;
  if (c.findGlobalVariablesTHKV(target, limit, open, ref)) return true;
  ref.nDN = dn;
  if (open && c.findGlobalVariablesTHKV(target, limit, false, ref)) return true;
  ref.nDN = dn;
  return c.findGlobalVariablenWiderstand(target, AT_THKV, ref, false, false);
}

double CalcHzValveAuthority(double a, double b) { return b > 1e-10 ? a / b : -1.0; }

void CheckVdi3805Limits(vxNetBauteil* component, double fluidTemperature, double pressureDifference,
                        const vxVDIArmaturen::vxArmatur* valve) {
  vxReportUtil* reports = GetCurrentNetReports();
  if (!valve || !reports) return;
  auto whole = [](double x) { return std::floor(x + 0.5); };
  const double tMax = valve->getMaxTemp();
  if (fluidTemperature > 1e-10 && tMax > 1e-10) {
    const double t = whole(fluidTemperature - 273.15);
    if (whole(tMax) < t) {
      CString text;
      text.Format(
          TranslateModuleText(L"Überschreitung der maximal zulässigen Temperatur aus VDI 3805 von %.0f %s (%.0f %s)"),
          t, L"°C", whole(tMax), L"°C");
      reports->addReport(kReportWarning, 16, TranslateModuleText(L"Überschreitung Temperatur"), text,
                         GetHzCurrentAnlage(), nullptr, nullptr, component, kUnsetReportPoint, false);
    }
  }
  const double dpMax = valve->getMaxDifferenzdruck();
  if (dpMax > 1e-10) {
    const double dp = whole(pressureDifference * 0.01);
    if (whole(dpMax) < dp) {
      CString text;
      text.Format(TranslateModuleText(
                      L"Überschreitung des maximal zulässigen Differenzdrucks aus VDI 3805 von %.0f %s (%.0f %s)"),
                  whole(dpMax), L"hPa", dp, L"hPa");
      reports->addReport(kReportError, 17, TranslateModuleText(L"Überschreitung Differenzdruck"), text,
                         GetHzCurrentAnlage(), nullptr, nullptr, component, kUnsetReportPoint, false);
    }
  }
}
