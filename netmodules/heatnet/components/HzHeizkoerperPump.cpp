// The radiator's decentral pump: its record on the element, the curve chosen for the head the
// radiator needs, and the checks of the pump against the radiator's connection.
#include <cfloat>
#include <cmath>
#include <vector>

#include <corebase/Interpolation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzHeizkoerper.h"
#include "heatnet/HzReportLevels.h"

namespace {

const wchar_t* const kPumpVariable = L"PUMPENDATEN";

CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

// DBL_MAX stands for "no head": no pump, a negative index or a curve the pump can't supply.
// Callers must test for it before using the value.
double HeadAt(const vxPumpe* pump, int index, double V) {
  CLinearInterpolation c;
  if (!pump || index < 0 || !pump->getStatischeKennlinie(index, c)) return DBL_MAX;
  return vxPumpenKennlinie::getWert(c, V);
}

}  // namespace

// Turns kg/h into m³/s at a fixed 1000 kg/m³, so 360 kg/h gives 1.0e-4 m³/s. The medium's own
// density doesn't enter.
double HzHeizkoerper::getPumpVolumeFlow() const { return design().massFlow * 2.7777777777e-7; }

// The manager is emptied first, so a missing interface, id or text ends in "no pump" and not in
// the previous one.
void HzHeizkoerper::readPumpData() {
  pumpManager.removeAll();
  CADWrapper* cad = CadInterface::Get();
  CString text;
  if (cad && !getId().IsEmpty() && cad->getObjectStringVariable(Module(), kPumpVariable, text, 4, getId()) != 0 &&
      !text.IsEmpty())
    pumpManager.read(text, CString());  // a faulty or foreign text leaves the manager empty
  // The kPump bit is derived from the manager in both directions, so a bit left from an earlier
  // pump is cleared too.
  if (pumpManager.hasPumpe())
    design().valveMode |= HkDesignValues::kPump;
  else
    design().valveMode &= ~HkDesignValues::kPump;
}

// Stores the manager's text even when it is empty, which replaces the record of a removed pump.
// Without an interface or id nothing is stored, yet the kPump bit still follows the manager.
void HzHeizkoerper::writePumpData() {
  if (CADWrapper* cad = CadInterface::Get(); cad && !getId().IsEmpty())
    cad->storeObjectStringVariable(Module(), kPumpVariable, pumpManager.write(true), 4, getId());
  if (pumpManager.hasPumpe())
    design().valveMode |= HkDesignValues::kPump;
  else
    design().valveMode &= ~HkDesignValues::kPump;
}

void HzHeizkoerper::setPump(const vxPumpe* pump) {
  if (pump)
    pumpManager.assign(*pump);
  else
    pumpManager.removeAll();
  writePumpData();
}

bool HzHeizkoerper::hasRtPump() const {
  const vxPumpe* p = pumpManager.getPumpe();
  return p && p->getTyp().Find(L"RT") > 0;
}

bool HzHeizkoerper::isHBlockPump(const vxPumpe& pump) {
  CString typ = pump.getTyp();
  typ.MakeUpper();
  return typ.Find(L"H-BLOCK") >= 0;
}

// The index can be -1 before a curve is chosen, or too high after a change of pump. Both give
// false and leave c untouched.
bool HzHeizkoerper::getPumpCurve(CLinearInterpolation& c) const {
  const vxPumpe* p = pumpManager.getPumpe();
  if (!p || pumpCurveIndex < 0 || pumpCurveIndex >= p->getStufen()) return false;
  return p->getStatischeKennlinie(pumpCurveIndex, c);
}

double HzHeizkoerper::getPumpHeadOnCurve() const {
  const double h = HeadAt(pumpManager.getPumpe(), pumpCurveIndex, getPumpVolumeFlow());
  return h >= DBL_MAX ? 0.0 : h;
}

// Takes the last curve as the strongest. A pump without curves gives index -1, which HeadAt turns
// into DBL_MAX and this method into 0.
double HzHeizkoerper::getPumpHeadMax() const {
  const vxPumpe* p = pumpManager.getPumpe();
  if (!p) return 0.0;
  const double h = HeadAt(p, p->getStufen() - 1, getPumpVolumeFlow());
  return h >= DBL_MAX ? 0.0 : h;
}

// Checks and curve choice apply to pumps regulated in steps. The warnings don't stop the choice,
// and the section's calculation is prepared in every case, even without a pump.
bool HzHeizkoerper::designPump(double H) {
  const vxPumpe* p = pumpManager.getPumpe();
  if (p && p->getRegelungsart() == vxPumpe::RG_STUFEN) {
    if (isHBlockPump(*p) != isValveRadiator()) {
      if (vxReportUtil* reports = GetCurrentNetReports())
        ReportTo(reports, kReportWarning, kHzLevelRegulation, TranslateModuleText(L"Ungeeignete Pumpenauswahl"),
                 TranslateModuleText(L"Die dezentrale Pumpe ist für diesen Heizkörper-Anschluss "
                                     L"ungeeignet.\nDezentrale Pumpen sind je nach Ausführung für den "
                                     L"Einsatz entweder an Heizkörpern oder Ventilheizkörpern konzipiert."),
                 {.installation = GetHzCurrentAnlage(), .component = this});
    }
    // The medium's temperature in the radiator's section against the pump's range.
    if (const double T = GetOwnerFluidTemperature(this); T > 0.0) {
      // Kelvin become whole degrees Celsius before the comparison: 343.4 K is 70.25 °C and counts
      // as 70, so a pump with a limit of 70 gets no warning.
      const double t = std::floor(T - 273.15 + 0.5);
      vxReportUtil* reports = GetCurrentNetReports();
      if (reports && (t > p->getTmax() || t < p->getTmin()))
        ReportTo(reports, kReportWarning, kHzLevelExtraConnection, TranslateModuleText(L"Ungeeignete Pumpenauswahl"),
                 TranslateModuleText(L"Die dezentrale Pumpe ist für den geforderten Temperaturbereich nicht "
                                     L"geeignet"),
                 {.installation = GetHzCurrentAnlage(), .component = this});
    }
    // A negative head skips the choice and keeps the previous curve and requiredHead.
    if (H >= 0) {
      const double V = getPumpVolumeFlow();
      pumpCurveIndex = -1;
      requiredHead = H;
      // Stops at the first curve that reaches H at the design flow. With heads of 8000, 12000 and
      // 16000 and H = 10000, index 1 is taken.
      for (int i = 0; i < p->getStufen() && pumpCurveIndex < 0; ++i) {
        const double h = HeadAt(p, i, V);
        if (h < DBL_MAX && h >= H) pumpCurveIndex = i;
      }
      // No curve reaches H, so the last one has to do. With no curves at all the index stays -1,
      // which getPumpCurve rejects.
      if (pumpCurveIndex < 0) pumpCurveIndex = p->getStufen() - 1;
    }
  }
  prepareCalculation(getTeilstrecke());
  return true;
}

// Leaves the radiator itself unchanged: the pump is handed over in `chosen`, which is written only
// when the result is true.
bool HzHeizkoerper::choosePump(CWnd* parent, vxPumpenManager& chosen) const {
  vxPumpenManager* catalogue = vxPumpenManager::instance();
  if (!catalogue) return false;
  catalogue->readAllPumpData(L"PMP_HZ");
  std::vector<Netzpunkt> points(1);
  // The catalogue dialog gets the present operating point; its head is 0 while no pump or curve is
  // set.
  points[0].dQ = getPumpVolumeFlow();
  points[0].dH = getPumpHeadOnCurve();
  bool taken = false;
  if (const vxPumpe* p = catalogue->katalogauswahl(parent, points)) {
    if (!p->isDezentralePumpe()) {
      ShowModuleMessageBox(TranslateModuleText(L"Es wird nur die Auswahl von dezentralen Pumpen zugelassen."),
                           MB_ICONINFORMATION);
    } else {
      const bool hBlock = isHBlockPump(*p);
      const wchar_t* question = nullptr;
      if (hBlock && !isValveRadiator())
        question =
            L"Diese Pumpe ist nur f\u00fcr Ventilheizk\u00f6rper geeignet.\nSoll die Pumpe dennoch zugewiesen werden?";
      else if (!hBlock && isValveRadiator())
        question =
            L"Diese Pumpe ist nicht f\u00fcr Ventilheizk\u00f6rper geeignet.\nSoll die Pumpe dennoch zugewiesen "
            L"werden?";
      if (!question || ShowModuleMessageBox(TranslateModuleText(question), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // The pump comes from the catalogue instance, so it has to be taken over before
        // removeInstance below.
        chosen.assign(*p);
        taken = true;
      }
    }
  }
  vxPumpenManager::removeInstance();
  return taken;
}
