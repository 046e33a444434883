// Thermostatic-valve kv limit, valve authority and the catalogue limits check.
#include "heatnet/HzValveLimits.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <netframework/CurrentReports.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/ValveHydraulics.h"
#include "netmodel/CHzRodevuze.h"
#include "heatnet/HzReportLevels.h"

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

namespace {

using vxVDIArmaturen::vxArmatur;
using vxVDIArmaturen::vxArmaturenModell;
using vxVDIArmaturen::vxArmaturTHKV;
using vxVDIArmaturen::vxArmaturTHKVDFR;

constexpr double kWideOpen = 1e9;  // a kv of at least this asks for the most open setting

bool PlainBody(const vxArmatur* a) { return dynamic_cast<const vxArmaturTHKV*>(a) != nullptr; }

bool Suits(const vxArmaturenModell& m, int typ) {
  if (m.getArmaturenTyp() != typ || m.getArmaturCount() == 0) return false;
  return typ != AT_THKV || PlainBody(m.getArmaturAt(0));
}

// The catalogue's valve-size search with the heating module's fit rule: the valve of the smallest
// DN of at least the reference's (any for 0) that suits, the earlier model on equal DNs; the
// reference becomes a global choice.
template <class Fits>
bool Search(const std::vector<const vxArmaturenModell*>& models, ARMATUR& ref, Fits fits) {
  // The search reads the models only.
  std::vector<vxArmaturenModell*> list;
  list.reserve(models.size());
  for (const vxArmaturenModell* m : models) list.push_back(const_cast<vxArmaturenModell*>(m));
  ref.nLokal = 0;
  return RnArmaturContainer::findIn(list, AT_THKV, ref, false, fits);
}

// The kv rule of the catalogue: the first setting that reaches kv, the most open one for 1e9 or
// more; false when even the most open one does not reach it.
bool FirstReaching(const vxArmatur& a, double kv, int& setting) {
  if (dynamic_cast<const vxArmaturTHKVDFR*>(&a)) return false;
  const int n = RnArmaturContainer::getSettingCount(&a);
  if (n == 0) return false;
  if (kv >= kWideOpen) {
    setting = n - 1;
    return true;
  }
  for (int i = 0; i < n; ++i)
    if (RnArmaturContainer::reaches(RnArmaturContainer::getSettingKv(&a, i), kv)) {
      setting = i;
      return true;
    }
  return false;
}

bool Within(double limit, double kv) { return limit >= kWideOpen || RnArmaturContainer::reaches(limit, kv); }

}  // namespace

const vxArmaturenModell* HzDefaultValveModel(int typ) {
  const HzArmaturContainer& c = HzArmaturContainer::instance();
  for (int i = 0; i < c.getKatalogCount(); ++i)
    if (const vxArmaturenModell* m = c.getKatalogAt(i); m && Suits(*m, typ)) return m;
  return nullptr;
}

bool HzNothingPreselected() {
  const HzArmaturContainer& c = HzArmaturContainer::instance();
  for (int i = 0; i < c.getCountGlobal(); ++i)
    if (const vxArmaturenModell* stored = c.getAtGlobal(i); stored && c.findKatalogModell(stored->getKatalogId()))
      return false;
  return true;
}

std::vector<const vxArmaturenModell*> HzValveModels(int typ, bool* byDefault) {
  const HzArmaturContainer& c = HzArmaturContainer::instance();
  std::vector<const vxArmaturenModell*> out;
  for (int i = 0; i < c.getCountGlobal(); ++i) {
    const vxArmaturenModell* stored = c.getAtGlobal(i);
    const vxArmaturenModell* m = stored ? c.findKatalogModell(stored->getKatalogId()) : nullptr;
    if (m && m->getArmaturenTyp() == typ && std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
  }
  if (byDefault) *byDefault = false;
  if (out.empty() && HzNothingPreselected())
    if (const vxArmaturenModell* m = HzDefaultValveModel(typ)) {
      out.push_back(m);
      if (byDefault) *byDefault = true;
    }
  return out;
}

double HzThermostaticLossMaximum() {
  const CHzKonfiguration* config = GetHzKonfiguration();
  return config && config->thkvDpMax > 0 ? config->thkvDpMax : 0.0;
}

bool FindHzThermostaticBody(double target, double limit, bool open, ARMATUR& ref, double V, double rho,
                            HzBodyChoice* how, bool* byDefault) {
  const std::vector<const vxArmaturenModell*> models = HzValveModels(AT_THKV, byDefault);
  const int dn = ref.nDN;
  if (how) *how = HzBodyChoice::kFound;
  // With a flow given, a larger size is only taken fully open, for a loss the smallest size's open
  // body passes (below): the preset searches keep to the smallest size.
  int smallestDn = 0;
  if (V > 0.0 && rho > 0.0) {
    ref.nDN = dn;
    if (Search(models, ref,
               [](const vxArmatur& a, int&) { return PlainBody(&a) && RnArmaturContainer::getSettingCount(&a) > 0; }))
      smallestDn = ref.nDN;
  }
  auto sized = [&](const vxArmatur& a) { return smallestDn <= 0 || a.getDN() == smallestDn; };
  // A plain body preset for the target within the limit, or left open within it.
  auto body = [&](bool leftOpen) {
    ref.nDN = dn;
    return Search(models, ref, [&](const vxArmatur& a, int& setting) {
      if (!PlainBody(&a) || !sized(a) || !FirstReaching(a, leftOpen ? kWideOpen : target, setting)) return false;
      if (leftOpen) return Within(limit, RnArmaturContainer::getSettingKv(&a, setting));
      if (!Within(limit, RnArmaturContainer::getSettingKv(&a, setting))) {
        setting = 0;
        for (int i = 0; i < RnArmaturContainer::getSettingCount(&a); ++i)
          if (Within(limit, RnArmaturContainer::getSettingKv(&a, i))) setting = i;
      }
      return true;
    });
  };
  if (body(open)) return true;
  if (open && body(false)) return true;
  ref.nDN = dn;
  if (Search(models, ref,
             [&](const vxArmatur& a, int& setting) { return sized(a) && FirstReaching(a, target, setting); }))
    return true;
  if (V > 0.0 && rho > 0.0) {
    // No setting of the smallest size reaches the target: fully open a body throttles no further
    // and the path carries its loss, unless that loss passes the maximum.
    const double maximum = HzThermostaticLossMaximum();
    auto openLoss = [&](const vxArmatur& a) { return CalcPressureLossFromKv(V, a.getKvMax(), rho); };
    auto allowed = [&](const vxArmatur& a) {
      const double own = a.getMaxDifferenzdruck() > 1e-10 ? a.getMaxDifferenzdruck() * 100.0 : 0.0;
      const double loss = openLoss(a);
      return (maximum <= 0.0 || loss <= maximum) && (own <= 0.0 || loss <= own);
    };
    auto mostOpen = [](const vxArmatur& a, int& setting) {
      setting = RnArmaturContainer::getSettingCount(&a) - 1;
      return setting >= 0;
    };
    ref.nDN = dn;
    const vxArmatur* smallest = nullptr;
    if (Search(models, ref, [&](const vxArmatur& a, int& setting) { return PlainBody(&a) && mostOpen(a, setting); }))
      smallest = HzArmaturContainer::instance().getArmatur(ref);
    ref.nDN = dn;
    if (Search(models, ref,
               [&](const vxArmatur& a, int& setting) { return PlainBody(&a) && allowed(a) && mostOpen(a, setting); })) {
      if (how) *how = smallest && smallest->getId() == ref.nId ? HzBodyChoice::kOpen : HzBodyChoice::kLarger;
      return true;
    }
    // None keeps within the maximum: the largest size, fully open.
    const vxArmatur* largest = nullptr;
    for (const vxArmaturenModell* m : models)
      for (int i = 0; i < m->getArmaturCount(); ++i)
        if (const vxArmatur* a = m->getArmaturAt(i);
            PlainBody(a) && (dn <= 0 || a->getDN() >= dn) && (!largest || a->getDN() > largest->getDN()))
          largest = a;
    if (largest && RnArmaturContainer::getSettingCount(largest) > 0) {
      ref.nLokal = 0;
      ref.nId = largest->getId();
      ref.nDN = largest->getDN();
      ref.nTyp = AT_THKV;
      ref.nEinstellung = RnArmaturContainer::getSettingCount(largest) - 1;
      if (how) *how = HzBodyChoice::kAboveMaximum;
      return true;
    }
  }
  ref.nDN = dn;
  ref.nId = 0;
  ref.nEinstellung = -1;
  if (how) *how = HzBodyChoice::kNone;
  return false;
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
      ReportTo(reports, kReportWarning, kHzLevelTemperatureLimit, TranslateModuleText(L"Überschreitung Temperatur"),
               text, {.installation = GetHzCurrentAnlage(), .component = component});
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
      ReportTo(reports, kReportError, kHzLevelPressureDifferenceLimit,
               TranslateModuleText(L"Überschreitung Differenzdruck"), text,
               {.installation = GetHzCurrentAnlage(), .component = component});
    }
  }
}
