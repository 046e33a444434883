// The circulation through a divider's ring: flows set as mass flows per calculation case, the
// ring's circulation resistance, the divider's balance and the temperatures mixed at the divider.
#include "sizing/DividerCirculation.h"

#include <cmath>

#include <corebase/BetaCode.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/UnitFactors.h>
#include <netframework/ResultFiles.h>

#include "netmodel/TwBauteile.h"
#include "netmodel/TwVenturiDuese.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetLookups.h"
#include "potablenet/PotableModule.h"
#include "potablenet/WaterProperties.h"
#include "sizing/RingLines.h"

namespace {
constexpr double kZirkLeastFlow = 0.007;  // l/s: below it a ring carries no circulation
constexpr double kZirkResidual = 1e-4;    // hPa

bool InNormalSet(int32_t c) { return c == 0 || c == 1 || c == 3; }
bool InDisinfectionSet(int32_t c) { return c == 0 || c == 2; }

double SetMeanTemperature(const CZirkErgebnis::Set& s) { return 0.5 * (s.inletTemperature + s.outletTemperature); }

// The circulation log behind the beta switch, written when it ends.
class CirculationLog {
 public:
  CirculationLog() {
    if (!BetaCode::Check(L"PTARMOVELQUIND")) return;
    m_on = true;
    m_path = GetModuleDataFolder(GetModuleObject()) + L"VentZGL.txt";
    m_text = L"\nAusgabe:\n";
    if (CADWrapper* cad = CadInterface::Get()) cad->printMessage(L"BetaCode PTARMOVELQUIND: starte Log in " + m_path);
  }
  ~CirculationLog() {
    if (m_on) WriteModuleTextFile(m_path, m_text);
  }
  CirculationLog(const CirculationLog&) = delete;
  CirculationLog& operator=(const CirculationLog&) = delete;
  void pair(const wchar_t* format, double a, double b) {
    if (!m_on) return;
    CString t;
    t.Format(format, a, b);
    m_text += t;
  }
  void pass(int i) {
    if (!m_on) return;
    CString t;
    t.Format(L"\n%s\nIterationsschritt %d\n", static_cast<const wchar_t*>(CString(L'*', 42)), i);
    m_text += t;
  }

 private:
  bool m_on = false;
  CString m_path;
  CString m_text;
};

// The ambient temperature (K) of the divider's section: its first pipe's, else the settings' by medium.
double DividerAmbient(const TwVenturiDuese& divider) {
  const vxNetTeilstrecke* section = divider.getTeilstrecke();
  if (section)
    if (const auto* pipe = dynamic_cast<const TwRohr*>(section->findBauteilByType(BT_ROHR)))
      return GetUmgebungstemperaturKelvin(*pipe);
  return GetUmgebungstemperaturKelvin(-100.0, divider.getMedium());
}

}  // namespace

void SetRingZirkulationsstroeme(const vxNetTeilstreckeArray& sections, double normal, double disinfection) {
  const int32_t c = GetCalculationCase();
  for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
    vxNetTeilstrecke* s = sections[i];
    CZirkErgebnis* record = s ? s->getZirkErgebnis() : nullptr;
    if (!record) continue;
    if (InNormalSet(c))
      record->normal.massFlow =
          normal / units::kLitresPerCubicMetre * GetWasserDichte(SetMeanTemperature(record->normal));
    if (InDisinfectionSet(c))
      record->disinfection.massFlow =
          disinfection / units::kLitresPerCubicMetre * GetWasserDichte(SetMeanTemperature(record->disinfection));
    for (INT_PTR k = 0; k < s->getBauteilCount(); ++k)
      if (CZirkErgebnis* own = s->getBauteilAt(k) ? s->getBauteilAt(k)->getZirkErgebnis() : nullptr) {
        own->normal.massFlow = record->normal.massFlow;
        own->disinfection.massFlow = record->disinfection.massFlow;
      }
    s->calculatePressureLoss();
    s->calculateTemperatures();
  }
}

void SumRingZirkulationswiderstand(const vxNetTeilstreckeArray& sections, double& normal, double& disinfection) {
  normal = disinfection = 0.0;
  const auto add = [](double& sum, double dpPa, double flow) {
    if (flow == 0.0 || !std::isfinite(flow)) return;
    const double q = units::kLitresPerCubicMetre * flow;
    const double c = std::fabs(dpPa * units::kHpaPerPa) / (q * q);
    if (std::isfinite(c)) sum += c;
  };
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    const CZirkErgebnis* record = sections[i] ? sections[i]->getZirkErgebnis() : nullptr;
    if (!record) continue;
    add(normal, record->normal.totalLoss, record->getVolumenstrom());
    add(disinfection, record->disinfection.totalLoss, record->getVolumenstromDesinfektion());
  }
}

void TWLoop::calcDuesenRingDruckverlust(vxNetAnlage* installation, TwVenturiDuese* divider) {
  CZirkErgebnis* own = divider ? divider->getZirkErgebnis() : nullptr;
  if (!own) return;
  own->resetForCalculationCase(GetCalculationCase());
  vxNetFliessweg* ring = FindFliesswegByVenturiDuese(installation, divider);
  if (!ring) return;
  vxNetTeilstreckeArray sections;
  GetRingTeilstreckenSortiert(ring, sections);
  if (divider->hasCurveData()) {
    own->normal.apparatusLoss = units::kPaPerHpa * divider->getThroughPressureLoss(1);
    own->disinfection.apparatusLoss = units::kPaPerHpa * divider->getThroughPressureLoss(2);
    for (CZirkErgebnis::Set* set : {&own->normal, &own->disinfection})
      set->totalLoss = set->pipeFriction + set->singleResistances + set->apparatusLoss + set->valveLoss;
    return;
  }
  for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
    sections[i]->calculatePressureLoss();
    if (const CZirkErgebnis* record = sections[i]->getZirkErgebnis()) own->add(*record);
  }
}

TWLoop::DividerFlowEnd TWLoop::solveDuesenZirkulation(TwVenturiDuese* divider, const vxNetTeilstreckeArray& sections) {
  if (!divider || sections.GetSize() == 0) return DividerFlowEnd::kNoRing;
  const double qNormal = divider->getInletFlow(1), qDisinfection = divider->getInletFlow(2);
  double pNormal = divider->getThroughPressureLoss(1), pDisinfection = divider->getThroughPressureLoss(2);
  VenturiArm row;
  if (!divider->findDataRow(row)) return DividerFlowEnd::kNoFlow;
  const int32_t c = GetCalculationCase();
  if ((c == 1 && qNormal < kZirkLeastFlow) || (c == 2 && qDisinfection < kZirkLeastFlow)) {
    SetRingZirkulationsstroeme(sections, 0.0, 0.0);
    return DividerFlowEnd::kNoFlow;
  }
  pNormal = row.throughLossAt(qNormal, pNormal);
  pDisinfection = row.throughLossAt(qDisinfection, pDisinfection);

  CirculationLog log;
  SetRingZirkulationsstroeme(sections, 0.0, 0.0);
  double cn = 0.0, ct = 0.0;
  SumRingZirkulationswiderstand(sections, cn, ct);
  log.pair(L"c_ges = %.8f \n c_ges_th = %.8f \n", cn, ct);
  log.pair(L"volstrom = %.8f \n volstrom_th = %.8f \n", 0.0, 0.0);
  double c0 = 0.0, c1 = 0.0, c2 = 0.0, t0 = 0.0, t1 = 0.0, t2 = 0.0;
  divider->getRingCoefficients(c0, c1, c2, 1);
  divider->getRingCoefficients(t0, t1, t2, 2);
  double q = 0.0, qt = 0.0;
  // Residual and derivative of one balance: (a + C) Q|Q| + b Q + c - P and b + 2 (a + C) |Q|.
  const auto residual = [](double a, double b, double c, double r, double p, double x) {
    return (a + r) * x * std::fabs(x) + b * x + c - p;
  };
  const auto slope = [](double a, double b, double r, double x) { return b + 2.0 * (a + r) * std::fabs(x); };
  double f = residual(c2, c1, c0, cn, pNormal, q), df = slope(c2, c1, cn, q);
  double ft = residual(t2, t1, t0, ct, pDisinfection, qt), dft = slope(t2, t1, ct, qt);
  double step = 0.0, stepT = 0.0;
  for (int pass = 1; pass <= kMaxCirculationPasses; ++pass) {
    log.pass(pass);
    SetRingZirkulationsstroeme(sections, q, qt);
    SumRingZirkulationswiderstand(sections, cn, ct);
    log.pair(L"c_ges = %.8f \n c_ges_th = %.8f \n", cn, ct);
    if (std::fabs(df) > 0.0) step = f / df;
    if (std::fabs(dft) > 0.0) stepT = ft / dft;
    log.pair(L"delta_volstrom = %.8f \n delta_volstrom_th = %.8f \n", step, stepT);
    q -= step;
    qt -= stepT;
    f = residual(c2, c1, c0, cn, pNormal, q);
    df = slope(c2, c1, cn, q);
    ft = residual(t2, t1, t0, ct, pDisinfection, qt);
    dft = slope(t2, t1, ct, qt);
    log.pair(L"volstrom = %.8f \n volstrom_th = %.8f \n", q, qt);
    log.pair(L"fabs(Rhs) = %.8f \n fabs(Rhs_th) = %.8f \n", std::fabs(f), std::fabs(ft));
    const bool normalDone = std::fabs(f) <= kZirkResidual, disinfectionDone = std::fabs(ft) <= kZirkResidual;
    if ((c == 0 && normalDone && disinfectionDone) || (c == 1 && normalDone) || (c == 2 && disinfectionDone)) break;
  }
  return DividerFlowEnd::kDone;
}

bool TWLoop::calcDuesenZirkulation(vxNetAnlage* installation, TwVenturiDuese* divider) {
  vxNetFliessweg* ring = divider ? FindFliesswegByVenturiDuese(installation, divider) : nullptr;
  if (!ring) return false;
  vxNetTeilstreckeArray sections;
  GetRingTeilstreckenSortiert(ring, sections);
  CZirkErgebnis* own = divider->getZirkErgebnis();
  DividerFlowEnd code = DividerFlowEnd::kDone;
  if (divider->hasCurveData()) {
    code = solveDuesenZirkulation(divider, sections);
  } else if (own) {
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      vxNetTeilstrecke* s = sections[i];
      if (CZirkErgebnis* r = s->getZirkErgebnis()) {
        r->normal.massFlow = own->normal.massFlow;
        r->disinfection.massFlow = own->disinfection.massFlow;
      }
      for (INT_PTR k = 0; k < s->getBauteilCount(); ++k)
        if (CZirkErgebnis* r = s->getBauteilAt(k) ? s->getBauteilAt(k)->getZirkErgebnis() : nullptr) {
          r->normal.massFlow = own->normal.massFlow;
          r->disinfection.massFlow = own->disinfection.massFlow;
        }
    }
  }
  const double ambient = DividerAmbient(*divider);
  double tNormal = ambient, tDisinfection = ambient;
  if (code == DividerFlowEnd::kDone && own) {
    tNormal = own->normal.inletTemperature;
    tDisinfection = own->disinfection.inletTemperature;
  }
  const int32_t c = GetCalculationCase();
  double heatNormal = 0.0, heatDisinfection = 0.0;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = sections[i];
    CZirkErgebnis* r = s->getZirkErgebnis();
    if (!r) return false;
    if (InNormalSet(c)) r->normal.inletTemperature = tNormal;
    if (InDisinfectionSet(c)) r->disinfection.inletTemperature = tDisinfection;
    s->calculateTemperatures();
    tNormal = r->normal.outletTemperature;
    tDisinfection = r->disinfection.outletTemperature;
    heatNormal += r->normal.heatLoss;
    heatDisinfection += r->disinfection.heatLoss;
  }
  if (!own) return true;
  const CZirkErgebnis* last = sections.GetSize() ? sections[sections.GetSize() - 1]->getZirkErgebnis() : nullptr;
  // The ring's return mixes with what passes the divider.
  const auto mix = [](CZirkErgebnis::Set& d, const CZirkErgebnis::Set* r) {
    if (!r) return;
    const double h = d.massFlow > 0.0 ? (d.massFlow - r->massFlow) / d.massFlow : 0.0;
    d.outletTemperature = (1.0 - h) * r->outletTemperature + h * d.inletTemperature;
  };
  mix(own->normal, last ? &last->normal : nullptr);
  mix(own->disinfection, last ? &last->disinfection : nullptr);
  own->normal.heatLoss = heatNormal;
  own->disinfection.heatLoss = heatDisinfection;
  return true;
}
