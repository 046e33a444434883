// The calculation driver and the steps it runs: checks before the calculation, sizing of the
// sections by velocity and pressure gradient, worst flow path, balancing and the materials.
#include "netmodel/HzCalculation.h"
#include "netmodel/HzRohr.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>

#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <corebase/WaitMessage.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetApplication.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCapture.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzAuslegung.h"
#include "netmodel/CHzMediumManager.h"
#include "heatnet/HzComponentChecks.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/HzDiffDruckregler.h"
#include "netmodel/HzHeizkoerper.h"
#include "netmodel/HzStrangarmatur.h"
#include "netmodel/HzTopologyParts.h"
#include "heatnet/HzReportLevels.h"

namespace {

// All zero stands for a section without a pipe; GeometryOf returns it that way.
struct PipeGeometry {
  double lambda = 0.0, di = 0.0, da = 0.0, D = 0.0;
};

// The pipe's diameters and insulation; a pipe without insulation is bare (λ 0, D = da).
PipeGeometry GeometryOf(const vxNetTeilstrecke* s) {
  PipeGeometry g;
  if (const auto* rohr = dynamic_cast<const HzRohr*>(s->getRohr())) {
    if (!rohr->getDaemmungGeometrie(g.lambda, g.di, g.da, g.D)) g.lambda = 0.0;
    // D is never below da, so the insulation thickness D - da cannot become negative.
    g.D = std::max(g.D, g.da);
  }
  return g;
}

// Heat per metre of pipe and kelvin of difference: CalculatePipeHeatLosses multiplies it by the
// temperature difference and then by the length.
double TransmissionOf(const PipeGeometry& g) {
  return CalcPipeHeatTransmission(g.di, g.da, g.D, 0.0, g.lambda, 0.0, 10.0);
}

CString T(const wchar_t* text) { return TranslateModuleText(text); }

void AddReport(ReportKind kind, ReportLevel level, const CString& title, const CString& text, vxNetAnlage* installation,
               vxNetTeilstrecke* section = nullptr, bool merge = false) {
  ReportTo(kind, level, title, text, {.installation = installation, .section = section}, merge);
}

void SetWait(vxNetAnlage* installation, const wchar_t* step, int percent) {
  CWaitMessage* wait = GetWaitMessage();
  if (!wait) return;
  CString text = installation ? installation->getDisplayName() : CString();
  wait->Show(text + L" - " + T(step), percent);
}

void SetProgress(int percent) {
  if (CWaitMessage* wait = GetWaitMessage()) wait->Show(nullptr, percent);
}

void HideWait() {
  if (CWaitMessage* wait = GetWaitMessage()) wait->Hide();
}

// Bit 1 sizes by the general pressure gradient, bit 2 by velocity, bit 4 by a gradient limit that
// depends on the nominal width. Without a configuration none is set and no section grows.
int CalcModeBits() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? c->calcMode : 0;
}

void Recalculate(vxNetTeilstrecke* s) {
  s->calculateFlow();
  s->calculatePressureLoss();
}

// One pipe-table step up, applied to the components and recalculated; false when the section
// could not grow (a step that leaves size and bore as they were counts as failed, so that a table
// that ends never loops).
bool IncreaseOneStep(vxNetTeilstrecke* s) {
  // A copy is needed: the step changes the section's own data, and a reference would compare the
  // new size with itself. after may be a reference, as it is read when the step is done.
  const CHzDruckverlustDaten before = s->getDruckverlustDaten();
  if (!s->increaseDimensions()) return false;
  s->adjustDimensions();
  Recalculate(s);
  const CHzDruckverlustDaten& after = s->getDruckverlustDaten();
  return after.DN != before.DN || after.innerDiameter != before.innerDiameter;
}

bool IsRadiator(const vxNetBauteil* c) { return c && c->getTypeCode() == HZ_HEIZKOERPER; }

// Looks one connection deep: the component itself or a direct neighbour, not a radiator behind a
// further part.
bool IsOrTouchesRadiator(vxNetBauteil* c) {
  if (!c) return false;
  if (IsRadiator(c)) return true;
  for (int k = 0; k < c->getAnschlussCount(); ++k)
    if (IsRadiator(c->getAnschlussAt(k)->connected)) return true;
  return false;
}

}  // namespace

void CalculatePipeHeatLosses(vxNetAnlage* installation, CHzWaermeverlustStatistik& statistics) {
  // Cleared before the settings are tested, so that with heat losses switched off no figures of an
  // earlier run remain.
  statistics.clear();
  const CHzKonfiguration* c = GetHzKonfiguration();
  if (!c || !(c->pipeHeatLoss || c->dhwBuffer.pipeHeatLoss)) return;
  for (vxNetTeilstrecke* s : installation->getTeilstrecken()) {
    const int kind = s->getKind();
    if (kind == kHzLineBranch) continue;
    const double L = s->getDruckverlustDaten().length;
    const double Ta = s->getAmbientTemperature();
    const double T = s->getFlux().waterTemperature;
    const PipeGeometry g = GeometryOf(s);
    // Loss per metre, positive when the water is warmer than its surroundings and negative in a
    // cold pipe. Below 0.0001 K difference it is set to 0 without asking for the transmission.
    const double q = std::fabs(T - Ta) > 0.0001 ? (T - Ta) * TransmissionOf(g) : 0.0;
    s->getFlux().heatLoss = static_cast<float>(q * L);
    // The product of insulation thickness and λ is above the limit only if both are there, so a
    // pipe with a thickness but no λ counts as bare. Bypasses enter the statistics with a mark;
    // branches were skipped above.
    statistics.addSection(L, Ta, T, q, std::max(g.D - g.da, 0.0) * g.lambda > 1e-10, kind == kHzLineBypass);
  }
  statistics.finish();
}

// Follows the water from the source along the supply part of each consumer path, the outlet of one
// section being the inlet of the next. The start is the supply temperature of the first source;
// without a source or a valid pair nothing is written.
void CalculateSupplyTemperatureDrop(vxNetAnlage* installation) {
  const CHzKonfiguration* c = GetHzKonfiguration();
  if (!c || !c->pipeHeatLoss) return;
  CHzTemperaturPaar pair;
  if (installation->getSources().IsEmpty() || !installation->getSources()[0]->getTemperatures(pair)) return;
  const bool cooling = GetHzNetKind() == 1;
  const int fluid = installation->getFluidIndex();
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    if (!path->isConsumerPath()) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    double T = pair.supply;
    for (vxNetTeilstrecke* s : supply) {
      HzFlux& flux = s->getFlux();
      const double design = flux.designSupplyTemperature;
      // The water is not taken as warmer than the section's design supply temperature in heating,
      // nor as colder in cooling: arriving with 343.15 K at a section designed for 333.15 K, it
      // goes on with 333.15 K.
      if (cooling ? T < design : T > design) T = design;
      // Zero marks a section not yet calculated. Sections shared by several paths are worked out
      // for the first path and only read for the others, so the outlet temperatures have to be
      // reset before a new run.
      if (flux.supplyOutletTemperature < 1e-10) {
        if (s->getRohr()) {
          flux.supplyOutletTemperature = CalcPipeOutletTemperature(
              s->getDruckverlustDaten().length, s->getAmbientTemperature(), T, flux.getMassFlowGlz(-1),
              TransmissionOf(GeometryOf(s)), GetFluidHeatCapacity(fluid, T));
        } else {
          flux.supplyOutletTemperature = T;
        }
      }
      T = flux.supplyOutletTemperature;
    }
  }
}

// With limit 0.5 and tolerance 0.01 a value of 0.51 still passes and 0.52 exceeds. A limit of
// DBL_MAX, meaning none, is never exceeded, as the first comparison already fails.
bool ExceedsLimit(double value, double limit, double tolerance) {
  // Velocities and gradients are kept as 32-bit floats: a value exactly at the tolerance may come
  // out a few float steps above it.
  const double slack = 1e-6 * std::max(1.0, std::fabs(limit));
  return limit < value && value - limit > tolerance + slack;
}

// Only the first and last component are looked at, since a section meets its neighbours at its
// ends.
bool IsConsumerConnectionSection(vxNetTeilstrecke* section) {
  if (!section || section->getBauteilCount() == 0) return false;
  const vxNetBauteilArray& parts = section->getBauteile();
  return IsOrTouchesRadiator(parts[0]) || IsOrTouchesRadiator(parts[parts.GetSize() - 1]);
}

// Order of precedence: no limit at all while velocity sizing is off, then the section's own value,
// then the limit for radiator connections, then the general one. A connection limit of 0 means not
// set and falls through to wMax.
double GetAllowedVelocity(vxNetTeilstrecke* section) {
  const CHzKonfiguration* c = GetHzKonfiguration();
  if (!c || !(c->calcMode & 2)) return DBL_MAX;
  const double own = section->getStoredValues().values[4];
  if (own > 0.0) return own;
  if (c->wMaxConnection > 0.0 && IsConsumerConnectionSection(section)) return c->wMaxConnection;
  return c->wMax;
}

// The section's own value comes first, here even without a configuration. With bit 4 the limit
// belongs to the current nominal width, so it has to be asked for again after each step up.
double GetAllowedPressureGradient(vxNetTeilstrecke* section) {
  const double own = section->getStoredValues().values[5];
  if (own > 0.0) return own;
  const CHzKonfiguration* c = GetHzKonfiguration();
  if (!c) return DBL_MAX;
  if (c->calcMode & 4) return c->GetMaxGradientForDn(section->getDruckverlustDaten().DN);
  return c->rMax;
}

// Starts every section at its reset size and enlarges it step by step until the active limits
// hold, then recalculates all of them and reports what still exceeds. Branches are not enlarged.
bool DimensionSections(vxNetAnlage* installation) {
  installation->setDimensioning(true);
  const int bits = CalcModeBits();
  const bool byGradient = (bits & 1) || (bits & 4);
  const bool byVelocity = (bits & 2) != 0;
  vxNetTeilstreckeArray& sections = installation->getTeilstrecken();
  for (vxNetTeilstrecke* s : sections) {
    s->resetDimensions();
    Recalculate(s);
  }
  installation->prepareCalculation();

  bool result = true;
  for (vxNetTeilstrecke* s : sections) {
    if (s->getKind() == kHzLineBranch) continue;
    const double vMax = GetAllowedVelocity(s);
    double rMax = GetAllowedPressureGradient(s);
    bool changed = false;
    // One step up at most per pass. With limits of 100 Pa/m and 0.5 m/s, a section at 140 Pa/m
    // grows once; at 90 Pa/m and 0.6 m/s it grows again for the velocity; at 70 Pa/m and 0.45 m/s
    // the loop ends. A fixed nominal width or a failed step leaves the loop with the excess in
    // place, for the checks below to report.
    do {
      changed = false;
      // A reference, so after a step up it shows the recalculated values.
      const CHzDruckverlustDaten& r = s->getDruckverlustDaten();
      if (byGradient) {
        if (bits & 4) rMax = GetAllowedPressureGradient(s);
        if (r.pressureGradient > rMax) {
          if (s->getFixedNennweite() != 0) break;
          result = IncreaseOneStep(s);
          if (!result) break;
          changed = true;
        }
      }
      if (byVelocity && !changed && r.velocity > vMax) {
        if (s->getFixedNennweite() != 0) break;
        result = IncreaseOneStep(s);
        if (!result) break;
        changed = true;
      }
      if (!changed) Recalculate(s);  // a step up has recalculated the section already
    } while (changed);
  }

  installation->setDimensioning(false);
  // The sizes are final now; every section is calculated once more with the dimensioning flag off,
  // so that the checks below and the later steps work on values of that state.
  for (vxNetTeilstrecke* s : sections) Recalculate(s);
  installation->prepareCalculation();

  for (vxNetTeilstrecke* s : sections) {
    const int kind = s->getKind();
    if (kind == kHzLineBranch || kind == kHzLineBypass) continue;
    const CHzDruckverlustDaten& r = s->getDruckverlustDaten();
    if (r.velocity <= 0.0f)
      AddReport(kReportError, kLevelFifth, T(L"Fehlende Fließgeschwindigkeit"),
                T(L"Fließgeschwindigkeit konnte nicht ermittelt werden."), installation, s);
    if (byVelocity) {
      const double limit = GetAllowedVelocity(s);
      // The loop above has no tolerance, this report does: 0.01 m/s here and 0.5 Pa/m for the
      // gradient. A section a hair over its limit grows if it can, but is not reported if it
      // cannot.
      if (ExceedsLimit(r.velocity, limit, 0.01))
        AddReport(kReportError, kLevelSixth, T(L"Fließgeschwindigkeits-Überschreitung"),
                  FormatText(T(L"Geschwindigkeits-Überschreitung (zulässig %.2f m/s, berechnet %.2f m/s)"), limit,
                             static_cast<double>(r.velocity)),
                  installation, s);
    }
    if (byGradient) {
      const double limit = GetAllowedPressureGradient(s);
      if (ExceedsLimit(r.pressureGradient, limit, 0.5))
        AddReport(kReportError, kHzLevelDesign, T(L"R-Wert-Überschreitung"),
                  FormatText(T(L"R-Wert-Überschreitung (zulässig %.0f Pa/m, berechnet %.0f Pa/m)"), limit,
                             static_cast<double>(r.pressureGradient)),
                  installation, s);
    }
  }
  return result;
}

// Clears what an earlier run left on the installation and then tests whether it can be calculated.
// The old reports go first, so that the ones added below stay. A false result makes
// CalculateNetwork stop before any installation is calculated.
bool CheckAnlageBeforeCalculation(vxNetAnlage* installation) {
  CHzRodevuze* net = GetHzNetwork();
  if (net) net->getReports()->removeReports(installation);
  if (CStringArray* lines = installation->getResultLines()) lines->RemoveAll();
  ResetCalculationStatistics(installation->getCalculationStatistics());
  for (vxNetTeilstrecke* s : installation->getTeilstrecken())
    for (vxNetBauteil* c : s->getBauteile()) {
      // Results are held per component and section, so they are cleared under each section that
      // contains the component.
      c->getDruckverlustDaten(s).clearResults();
      c->resetCalculation();
    }
  for (vxNetTeilstrecke* s : installation->getTeilstrecken()) {
    const vxNetBauteil* reference = s->getRohr();
    if (!reference) continue;
    const CString name = reference->getDisplayName();
    for (vxNetBauteil* c : s->getBauteile()) {
      // Pipes are compared by display name with the section's reference pipe; those without a pipe
      // system are left out. The break limits this to one warning per section.
      if (!c->isRohr() || !c->getRohrSystem() || c->getDisplayName() == name) continue;
      AddReport(kReportWarning, kHzLevelFluidAndMaterial, T(L"Ungleiche Rohrmaterialien"),
                T(L"Ungleiche Rohrmaterialien innerhalb einer Teilstrecke verwendet"), installation, s);
      break;
    }
  }
  if (!HintDezentralePumpen(installation)) return false;
  if (installation->getTeilstrecken().IsEmpty() || installation->getFliesswege().IsEmpty()) {
    AddReport(kReportError, kLevelFirst, T(L"Unkown Error"), L"Unkown Error: No flow paths available", installation);
    return false;
  }
  if (!installation->resetDimensions()) {
    AddReport(kReportError, kLevelFirst, T(L"Fehlerhafte Dimensionierung"),
              T(L"Dimensionen konnten nicht zurückgesetzt werden. Bitte Rohrtabellen prüfen."), installation);
    return false;
  }
  return true;
}

// Everything goes back to its initial values except the volume surcharge, which is carried over.
void ResetCalculationStatistics(HzBerechnungsStatistik& statistics) {
  const double surcharge = statistics.volume.surcharge;
  statistics = HzBerechnungsStatistik();
  statistics.volume.surcharge = surcharge;
}

// The worst path is the consumer path with the largest sum of loss shares 1 to 7. Share 8 stays
// out: it is the pump pressure that CheckAnlageAfterCalculation tests. Marks of an earlier run are
// removed first, from sections as well as paths.
bool FindWorstFlowPath(vxHzIndependSection* part) {
  for (vxNetTeilstrecke* s : part->getTeilstrecken()) s->setOnWorstPath(false);
  vxNetFliessweg* worst = nullptr;
  float maximum = 0.0f;
  for (vxNetFliessweg* path : part->getFliesswege()) {
    path->setWorst(false);
    if (!path->isConsumerPath()) continue;
    float sum = 0.0f;
    for (int place = 1; place <= 7; ++place) sum += path->getSum(place);
    // Strictly greater: of two equal paths the first stays the worst, and if every sum is 0 there
    // is none, which ends in the error below.
    if (sum > maximum) {
      maximum = sum;
      worst = path;
    }
  }
  if (worst) {
    worst->setWorst(true);
    for (vxNetTeilstrecke* s : worst->getTeilstrecken()) s->setOnWorstPath(true);
    return true;
  }
  AddReport(kReportError, kLevelFirst, T(L"Kein ungünstiger Fließweg"),
            T(L"Es konnte kein ungünstigster Fließweg ermittelt werden!\nPrüfen Sie bitte die Wärmestrom-Angaben "
              L"der Verbraucher"),
            part->getAnlage());
  return false;
}

double GetPipeHeatTransmission(double outerDiameter, double insulationDiameter, double lambdaInsulation) {
  // A bare pipe gives off heat at its own outer surface.
  const double outside = std::max(outerDiameter, insulationDiameter);
  return CalcPipeHeatTransmission(0.0, outerDiameter, outside, 0.0, lambdaInsulation, 0.0, 10.0);
}

// Compares two neighbouring sections, near being the one closer to the consumer and far the next
// one towards the source. largestDN carries the largest width met so far from call to call, and
// far has to reach it: after a DN 32, a far section of DN 25 is enlarged to at least 32, while one
// of DN 40 stays and raises the demand at the next call.
void CheckFallingDimension(vxNetAnlage* installation, vxNetFliessweg*, vxNetTeilstrecke* nearSection,
                           vxNetTeilstrecke* farSection, int& largestDN) {
  if (nearSection->getRohr()) largestDN = std::max<int>(largestDN, nearSection->getDruckverlustDaten().DN);
  if (farSection->getKind() == kHzLineGenerator) return;
  const int nearFixed = nearSection->getFixedNennweite();
  const int farFixed = farSection->getFixedNennweite();
  // Widths fixed by the user are only reported, not changed; the next condition leaves a fixed far
  // section out of the enlarging.
  if (nearFixed != 0 && farFixed != 0 && farFixed < nearFixed)
    AddReport(kReportWarning, kHzLevelRegulation, T(L"Fallende Dimensionierung fehlerhaft"),
              T(L"Nennweite dieser Teilstrecke ist kleiner als die Nennweite der Folgeteilstrecke in Fließrichtung."),
              installation, farSection, true);
  if (!farSection->getRohr() || farFixed != 0 || farSection->getDruckverlustDaten().DN >= largestDN) return;
  bool ok = true;
  while (farSection->getDruckverlustDaten().DN < largestDN)
    if (!IncreaseOneStep(farSection)) {
      ok = false;
      break;
    }
  // Takes over the width really reached. After a failed step this lowers the demand, so the
  // sections further on are not measured against a size this pipe table could not supply.
  largestDN = farSection->getDruckverlustDaten().DN;
  if (!ok)
    AddReport(kReportWarning, kLevelFourth, T(L"Fallende Dimensionierung fehlerhaft"),
              FormatText(T(L"Fließweg konnte zwischen Teilstrecke Nr. %d und Teilstrecke Nr. %d. nicht durchgehend "
                           L"fallend dimensioniert werden."),
                         farSection->getNumber(), nearSection->getNumber()),
              installation, farSection, true);
}

// Runs both halves of each consumer path from the consumer to the source: the supply backwards,
// the return forwards, each with a demand starting at 0. Enlarged sections keep their size for the
// following paths, so a shared section ends with the largest size asked of it.
void ApplyFallingDimensioning(vxNetAnlage* installation) {
  const CHzKonfiguration* c = GetHzKonfiguration();
  if (!c || !c->sizeDescending) return;
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    if (!path->isConsumerPath()) continue;
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    int largest = 0;
    for (INT_PTR i = supply.GetSize() - 1; i >= 1; --i)
      CheckFallingDimension(installation, path, supply[i], supply[i - 1], largest);
    largest = 0;
    for (INT_PTR i = 0; i + 1 < ret.GetSize(); ++i)
      CheckFallingDimension(installation, path, ret[i], ret[i + 1], largest);
  }
  // The enlarging recalculated single sections only; before the next steps all of them and the
  // installation's sums are brought up to date.
  for (vxNetTeilstrecke* s : installation->getTeilstrecken()) Recalculate(s);
  installation->prepareCalculation();
}

// Highest and lowest pipe end, measured along y or z depending on the drawing type. Only pipes
// count, with their first two connections; without pipes both heights are 0.
void ComputeAnlageHeights(const vxNetAnlage* installation, double& highest, double& lowest) {
  const CHzKonfiguration* c = GetHzKonfiguration();
  const int type = c ? c->drawingType : 0;
  const bool alongY = type == 1 || type == 3 || type == 4;
  highest = -DBL_MAX;
  lowest = DBL_MAX;
  bool found = false;
  for (const vxNetTeilstrecke* s : installation->getTeilstrecken())
    for (const vxNetBauteil* b : s->getBauteile()) {
      if (!b->isRohr()) continue;
      for (int k = 0; k < b->getAnschlussCount() && k < 2; ++k) {
        const vxBasePoint3d& p = b->getAnschlussAt(k)->position;
        const double h = alongY ? p.y : p.z;
        highest = std::max(highest, h);
        lowest = std::min(lowest, h);
        found = true;
      }
    }
  if (!found) highest = lowest = 0.0;
}

bool IsOutsidePipeSystemRange(double first, double second, double tMin, double tMax) {
  // In kelvin, just above 0 °C, so a limit of 0 K and one of exactly 0 °C both count as not set.
  // With tMax 363, temperatures of 368 and 343 lie outside; with tMax 273 nothing is tested
  // upwards.
  constexpr double kSet = 273.150001;
  // A limit not set (0) is no limit.
  const bool below = tMin > kSet && std::min(first, second) < tMin;
  const bool above = tMax > kSet && std::max(first, second) > tMax;
  return below || above;
}

// Gives the pressure a valve should throttle, its kv value and the pressure it throttles as built,
// for radiators and line valves alike. False, usually with zeros, for components without such
// data, so callers have to test the result before using the values.
bool GetHzBuiltValve(const vxNetBauteil* c, double& wanted, double& kv, double& built) {
  wanted = kv = built = 0.0;
  if (const auto* radiator = dynamic_cast<const HzHeizkoerper*>(c); radiator && radiator->getBuiltThrottle(built)) {
    wanted = radiator->throttlePressure;
    kv = radiator->kvTotal;
    return true;
  }
  if (const auto* valve = dynamic_cast<const HzStrangarmatur*>(c); valve && valve->getBuiltThrottle(built)) {
    wanted = valve->throttlePressure;
    kv = valve->kvIst;
    return true;
  }
  return false;
}

// Adds up built minus wanted throttling over the path's valves: 3200 for 3000 and 900 for 1000
// give a residual of 100 Pa, positive when too much is throttled. False means that no valve was
// found, which differs from a residual of 0.
bool GetHzBuiltResidual(const vxNetFliessweg* path, double& residual) {
  residual = 0.0;
  bool any = false;
  std::set<const vxNetBauteil*> seen;
  for (const vxNetTeilstrecke* s : path->getTeilstrecken())
    for (const vxNetBauteil* c : s->getBauteile()) {
      double wanted = 0.0, kv = 0.0, built = 0.0;
      // insert comes first in the condition, so a component that belongs to two sections is
      // counted once.
      if (!seen.insert(c).second || !GetHzBuiltValve(c, wanted, kv, built)) continue;
      residual += built - wanted;
      any = true;
    }
  return any;
}

// Sums what the differential pressure controllers of the path throttle beyond their setting loss,
// each controller once. first, if given, receives the first one that contributes, or null.
double GetHzControllerThrottle(const vxNetFliessweg* path, const vxNetBauteil** first) {
  if (first) *first = nullptr;
  double throttle = 0.0;
  std::set<const HzDiffDruckregler*> seen;
  for (const vxNetTeilstrecke* s : path->getTeilstrecken())
    for (const vxNetBauteil* c : s->getBauteile()) {
      const auto* controller = dynamic_cast<const HzDiffDruckregler*>(c);
      if (!controller || !controller->isController() || !seen.insert(controller).second) continue;
      const double more = controller->throttlePressure - controller->getOwnDruckverlustDaten().settingLoss;
      // Written this way the test drops NaN along with zero and negative amounts.
      if (!(more > 0.0)) continue;
      throttle += more;
      if (first && !*first) *first = controller;
    }
  return throttle;
}

namespace {

// The flow path's loss: its seven loss shares.
double PathLoss(const vxNetFliessweg* path) {
  // Summed in float over the same places as in FindWorstFlowPath, so both arrive at the same
  // figure for a path.
  float sum = 0.0f;
  for (int place = 1; place <= 7; ++place) sum += path->getSum(place);
  return sum;
}

// The paths whose presettings leave them more than the tolerance off the worst path's loss.
void ReportBuiltResiduals(vxNetAnlage* installation) {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return;
  for (vxHzIndependSection* part : installation->getIndependSections()) {
    // Stays 0 if no path of the part is marked as worst or its loss is 0; there is then nothing to
    // compare with and the part is skipped.
    double worst = 0.0;
    for (const vxNetFliessweg* p : part->getFliesswege())
      if (p->isWorst()) worst = PathLoss(p);
    if (!(worst > 0.0)) continue;
    for (vxNetFliessweg* p : part->getFliesswege()) {
      double residual = 0.0;
      if (!p->isConsumerPath() || !GetHzBuiltResidual(p, residual)) continue;
      // The tolerance is a share of the worst path's loss, and fabs makes too little throttling
      // count as much as too much.
      if (!(std::fabs(residual) > kHzBuiltTolerance * worst)) continue;
      CString text;
      text.Format(T(L"Der Fließweg %d verliert mit den gewählten Voreinstellungen %.1f Pa, der ungünstigste "
                    L"Fließweg %.1f Pa: Rest %.1f Pa (%.1f %%), mehr als die Toleranz von %.0f %%."),
                  static_cast<int>(p->getNumber()), PathLoss(p) + residual, worst, residual, 100.0 * residual / worst,
                  100.0 * kHzBuiltTolerance);
      ReportTo(kReportWarning, kLevelThird, T(L"Fließweg mit den Voreinstellungen nicht abgeglichen"), text,
               {.installation = installation, .flowPath = p});
    }
  }
}

}  // namespace

// The checks after the calculation: valve choices, sections without size, the fluid's range.
void CheckAnlageAfterCalculation(vxNetAnlage* installation) {
  vxNetBauteilArray& components = installation->getBauteile();
  // The valves have to be chosen before anything else here: the report on default valves and the
  // residuals of the presettings both read that choice.
  for (INT_PTR i = components.GetSize(); i-- > 0;) components[i]->selectArmatur();
  HzHeizkoerper::reportDefaultValves(components);
  ReportBuiltResiduals(installation);
  // Preselection entries that name no model of the catalogue: the valves come without them.
  if (const CHzKonfiguration* config = GetHzKonfiguration(); config && GetHzNetwork())
    for (const CString& entry : config->unknownValveModels)
      ReportTo(kReportError, kLevelFirst, T(L"Ventilvorauswahl"),
               entry + L": " + T(L"kein Modell des Armaturenkatalogs; übergangen."), {.installation = installation});

  auto& parts = installation->getIndependSections();
  auto pathReport = [&](ReportKind kind, const wchar_t* text, vxNetFliessweg* path) {
    ReportTo(kind, kLevelFirst, T(L"Fehlerhafter Abgleich"), T(text), {.installation = installation, .flowPath = path});
  };
  for (INT_PTR i = parts.GetSize(); i-- > 0;) {
    vxHzIndependSection* part = parts[i];
    for (vxNetFliessweg* path : part->getFliesswege()) {
      // A path with pump pressure (share 8) above 0 is supplied. The exception below covers paths
      // that begin at a HZ_STRANGEINGANG in a part with at most one source.
      if (!path->isConsumerPath() || path->getSum(8) > 0.0f) continue;
      const vxNetBauteil* start = path->getSource();
      if (start && start->getTypeCode() == HZ_STRANGEINGANG && part->getSources().GetSize() <= 1) continue;
      pathReport(kReportError, L"Fließweg wird nicht mit Pumpendruck versorgt", path);
    }
  }
  for (INT_PTR i = parts.GetSize(); i-- > 1;) {
    for (vxNetFliessweg* path : parts[i]->getFliesswege()) {
      if (!path->isConsumerPath()) continue;
      bool throttled = false;
      for (const vxNetTeilstrecke* s : path->getTeilstrecken())
        for (const vxNetBauteil* b : s->getBauteile())
          if (b->getTypeCode() == HZ_DROSSELARMATUR || b->getTypeCode() == HZ_STRANGARMATUR) throttled = true;
      // One throttle or line valve anywhere on the path is enough; otherwise each radiator on it
      // without valves of its own gives a warning.
      if (throttled) continue;
      for (const vxNetTeilstrecke* s : path->getTeilstrecken())
        for (const vxNetBauteil* b : s->getBauteile()) {
          const auto* radiator = dynamic_cast<const HzHeizkoerper*>(b);
          if (radiator && !radiator->hasValves())
            pathReport(kReportWarning, L"Fließweg hat keine Drosselarmatur", path);
        }
    }
  }

  for (vxNetTeilstrecke* s : installation->getTeilstrecken())
    if (s->getDruckverlustDaten().DN == 0)
      AddReport(kReportError, kLevelFirst, T(L"Rohrmaterial"),
                T(L"Dimension unplausibel. Bitte prüfen Sie in den Rohrtabellen, ob das zugewiesene Rohrmaterial "
                  L"verfügbar ist."),
                installation, s, true);

  const CString unit = vxTranslation::TranslateUnits(L"°C");
  // Kelvin values outside any real operating range. If no section is counted, highest stays 0 and
  // the comparison with the fluid table is left out.
  double lowest = 1000.0, highest = 0.0;
  for (vxNetTeilstrecke* s : installation->getTeilstrecken()) {
    if (s->getKind() == kHzLineBranch || s->getKind() == kHzLineBypass) continue;
    // Operating temperatures and limits are rounded to whole kelvins in the same way, so 343.15 K
    // against a limit of 343.15 K compares as 343 to 343 and tiny deviations give no error.
    const double first = std::floor(s->getFlux().designSupplyTemperature + 0.5);
    const double second = std::floor(s->getFlux().designReturnTemperature + 0.5);
    lowest = std::min({lowest, first, second});
    highest = std::max({highest, first, second});
    const auto* pipe = dynamic_cast<const HzRohr*>(s->getRohr());
    if (!pipe) continue;
    const double tMin = std::floor(pipe->getMinTemperature() + 0.5);
    const double tMax = std::floor(pipe->getMaxTemperature() + 0.5);
    if (IsOutsidePipeSystemRange(first, second, tMin, tMax))
      AddReport(kReportError, kLevelFirst, T(L"Auslegungsgrenzen Rohrmaterial"),
                FormatText(T(L"Die Betriebstemperatur (%.0f, %.0f %s) liegt außerhalb des zulässigen "
                             L"Temperaturbereichs des Rohrsystems (%.0f...%.0f %s)."),
                           first - 273.15, second - 273.15, unit, tMin - 273.15, tMax - 273.15, unit),
                installation, s, true);
  }
  vxNetBauteil* source = installation->getSources().IsEmpty() ? nullptr : installation->getSources()[0];
  auto fluidReport = [&](ReportKind kind, const CString& title, const CString& text) {
    CHzRodevuze* net = GetHzNetwork();
    if (net) ReportTo(kind, kLevelFirst, title, text, {.installation = installation, .component = source}, true);
  };
  const int index = installation->getFluidIndex();
  CHzMediumManager& media = CHzMediumManager::instance();
  // getMedium answers such a pin with the global fluid, so the checks that follow then apply to
  // that one.
  if (index >= 0 && !media.findMedium(index))
    fluidReport(kReportWarning, T(L"Zugewiesenes Medium nicht vorhanden"),
                T(L"Am Erzeuger wurde ein Medium vereinbart, das im Projekt nicht mehr vorhanden ist.\nAbhilfe: Medium "
                  L"erneut zuweisen oder zurücksetzen."));
  MediumTabClass& fluid = media.getMedium(index);
  const int rows = fluid.GetTablen();
  if (rows > 0 && highest > 0.0) {
    // Back to whole °C, the unit of the table's rows: 343 - 273.15 + 0.5 = 70.35 becomes 70.
    const double low = std::floor(lowest - 273.15 + 0.5), high = std::floor(highest - 273.15 + 0.5);
    const int first = fluid.GetTemp(0), last = fluid.GetTemp(rows - 1);
    // Takes the first row as the coldest and the last as the warmest; the operating range has to
    // lie between them.
    if (last < high || first > low)
      fluidReport(kReportError, T(L"Unzulässige Betriebstemperaturen"),
                  FormatText(T(L"Die Betriebstemperaturen (%.0f ... %.0f %s) liegen außerhalb des zulässigen\n "
                               L"Temperaturbereichs der Medientabelle %s (%.0f ... %.0f %s)."),
                             low, high, unit, CString(fluid.GetName()), static_cast<double>(first),
                             static_cast<double>(last), unit));
  }
  if (rows == 0) fluidReport(kReportError, T(L"Leere Medientabelle"), T(L"Die Medientabelle ist leer. Bitte prüfen."));
  // The density at the installation's design temperatures (not below every row of the table).
  if (rows > 0) {
    // Collected over both temperatures first, so each warning appears once even if supply and
    // return both give cause. Temperatures of 0 or less count as not set.
    bool light = false, heavy = false;
    for (double t : {installation->getSupplyTemperature(), installation->getReturnTemperature()}) {
      if (t <= 0.0) continue;
      const double rho = fluid.Rho(t);
      light = light || rho < 500.0;
      heavy = heavy || rho > 2000.0;
    }
    if (light)
      AddReport(kReportWarning, kHzLevelFluidAndMaterial, T(L"Dichte Medium"),
                T(L"Das gewählte Medium hat eine wesentlich kleinere Dichte als Wasser. Bitte prüfen."), installation);
    if (heavy)
      AddReport(kReportWarning, kHzLevelFluidAndMaterial, T(L"Dichte Medium"),
                T(L"Das gewählte Medium hat eine wesentlich größere Dichte als Wasser. Bitte prüfen."), installation);
  }
}

// The steps that change sizes come first, then heat losses and worst paths, then pumps and
// balancing, then the checks and the summary, which read their results. A missing worst path or a
// failed pump design ends the run early, and netState does not reach 2.
void CalculateAnlage(vxNetAnlage* installation) {
  CHzKonfiguration* c = GetHzKonfiguration();
  if (c) c->balancingInProgress = 0;
  SetWait(installation, L"Dimensionierung...", 10);
  SetProgress(20);
  DimensionSections(installation);
  SetProgress(25);
  UnifyVirtualPipeDimensions(installation);
  SetProgress(30);
  ApplyFallingDimensioning(installation);
  SetProgress(35);
  AssignMinimumDimensions(installation);
  SetProgress(40);
  CheckBypassDimensions(installation);
  installation->runCheckPasses();
  // The steps since DimensionSections may have changed sizes, so the installation is prepared
  // again before losses and paths are evaluated.
  installation->prepareCalculation();
  HzBerechnungsStatistik& statistics = installation->getCalculationStatistics();
  CalculatePipeHeatLosses(installation, statistics.heatLosses);
  CalculateSupplyTemperatureDrop(installation);
  DistributeExpansionVolume(installation);
  auto& parts = installation->getIndependSections();
  for (INT_PTR i = parts.GetSize(); i-- > 0;) parts[i]->setVariableCircuitLosses();

  SetWait(installation, L"Ungünstigsten Fließweg ermitteln...", 60);
  bool found = true;
  // The search goes on after a failure, so each part without a worst path gets its own report
  // before the run ends.
  for (vxHzIndependSection* part : parts)
    if (!FindWorstFlowPath(part)) found = false;
  if (!parts.IsEmpty() && !found) return;

  if (installation->getStatistik().get(2) > 0) {
    SetWait(installation, L"Dezentrale Pumpen auslegen...", 70);
    if (!DesignDecentralPumps(installation)) return;
  }

  const bool balancing = c && c->balanceAfterCalculation != 0;
  SetWait(installation, balancing ? L"Hydraulischer Abgleich/ Pumpen auslegen..." : L"Pumpen auslegen...", 80);
  if (!balancing)
    AddReport(kReportWarning, kLevelFirst, T(L"Hydraulischer Abgleich"),
              T(L"Der hydraulische Abgleich ist deaktiviert."), nullptr, nullptr, true);
  // Called with balancing switched off as well, as the pumps are still to be sized; the warning
  // above tells the user that the balancing itself is deactivated.
  installation->balanceIndependentSections();

  SetWait(installation, L"Prüfungen...", 90);
  CheckAnlageAfterCalculation(installation);
  SetWait(installation, L"Ergebnisse aufbereiten...", 95);
  CollectCalculationStatistics(installation, statistics);
  WriteResultSummary(installation, statistics);
  // Set only at the end of a complete run; DetermineMaterials later raises it to 3.
  if (c) c->netState = 2;
  SetProgress(100);
}

namespace {
// The pipe joined at the connection, or behind a fitting joined there (its connection 0, else 1).
vxNetBauteil* ConnectedPipeOf(vxNetBauteil* component, int connection) {
  // Looks through one fitting at most; any other component at the connection gives null.
  vxNetBauteil* joined = nullptr;
  if (!component || !component->getConnectedBauteil(connection, joined) || !joined) return nullptr;
  if (joined->getTypeCode() == HZ_ROHR) return joined;
  if (joined->getTypeCode() != HZ_FORMSTUECK) return nullptr;
  for (int i : {0, 1}) {
    vxNetBauteil* behind = nullptr;
    // The fitting is also connected to the component we came from, so that side is passed over.
    if (joined->getConnectedBauteil(i, behind) && behind && behind != component && behind->getTypeCode() == HZ_ROHR)
      return behind;
  }
  return nullptr;
}
}  // namespace

void DetermineAnlageMaterials(vxNetAnlage* installation) {
  // The radiators at the flow paths' ends take the material of the pipe that joins them: its pipe
  // system, which its material entry chose.
  for (vxNetFliessweg* path : installation->getFliesswege())
    for (vxNetBauteil* end : path->getEndBauteile()) {
      if (!end || end->getTypeCode() != HZ_HEIZKOERPER) continue;
      vxNetBauteil* pipe = ConnectedPipeOf(end, 0);
      // Connection 0 has precedence; 1 is asked only when no pipe is found there. A radiator
      // without a pipe on either keeps its material.
      if (!pipe) pipe = ConnectedPipeOf(end, 1);
      if (!pipe) continue;
      if (pipe->getRohrSystem()) end->setRohrSystem(pipe->getRohrSystem());
      end->determineMaterial();
    }
  vxNetTeilstreckeArray& sections = installation->getTeilstrecken();
  // Every component of a section takes the material (pipe system) of the section's last pipe; the
  // pipes keep their own.
  for (vxNetTeilstrecke* s : sections) {
    vxNetBauteil* pipe = s->findLastBauteilByType(HZ_ROHR);
    for (vxNetBauteil* c : s->getBauteile()) {
      // The marks are cleared for all sections before the next loop starts. Done within that loop,
      // a component shared by two sections would lose its mark and be handled twice.
      c->setVisited(false);
      if (pipe && pipe->getRohrSystem() && !c->isRohr()) c->setRohrSystem(pipe->getRohrSystem());
    }
  }
  const INT_PTR count = sections.GetSize();
  for (INT_PTR i = 0; i < count; ++i) {
    sections[i]->determineElbowMaterial();
    for (vxNetBauteil* c : sections[i]->getBauteile()) {
      if (c->isVisited()) continue;
      c->setVisited(true);
      c->determineMaterial();
    }
    SetProgress(static_cast<int>(i * 100 / count));
  }
}

// The current installation is switched for each one in turn and put back at the end, so the user's
// selection survives the run.
void DetermineMaterials() {
  CHzRodevuze* net = GetHzNetwork();
  CHzKonfiguration* c = GetHzKonfiguration();
  if (net) {
    vxNetAnlage* current = net->getCurrentAnlage();
    for (vxNetAnlage* a : net->getAnlagen()) {
      net->setCurrentAnlage(a);
      SetWait(a, L"Material ermitteln...", 0);
      DetermineAnlageMaterials(a);
    }
    net->setCurrentAnlage(current);
  }
  if (c) c->netState = 3;
}

// Two passes over the installations: all of them are prepared and checked first, and only if every
// one passes is the network designed and each calculated. One failure therefore stops the whole
// network, but the user sees the reports of all installations at once.
void CalculateNetwork() {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return;
  net->getReports()->removeReports(nullptr);
  bool passed = true;
  if (GetHzNetKind() != 1 && !CheckHzRadiatorConnectionSets()) {
    AddReport(kReportError, kLevelFirst, T(L"Fehler"), T(L"Netz enthält zu wenig Anbindesysteme!"), nullptr);
    passed = false;
  }
  vxNetAnlage* current = net->getCurrentAnlage();
  // A copy of the list, so both passes run over the same installations even if the network's own
  // list should change in between.
  const vxNetAnlageArray installations = net->getAnlagen();
  const INT_PTR count = installations.GetSize();
  for (INT_PTR i = 0; i < count; ++i) {
    vxNetAnlage* a = installations[i];
    net->setCurrentAnlage(a);
    PrepareAbgleiche(a);
    SetWait(a, L"Voreinstellungen und Prüfungen...", static_cast<int>(i * 100 / count));
    if (!CheckAnlageBeforeCalculation(a)) passed = false;
  }
  // Put back before the early exits below, which would otherwise leave the last installation
  // selected.
  net->setCurrentAnlage(current);
  if (!passed) {
    HideWait();
    return;
  }
  // Works on the whole network, so it stands between the passes: after every check and before the
  // first installation is sized.
  if (!DesignHzNetwork()) {
    HideWait();
    return;
  }
  for (vxNetAnlage* a : installations) {
    net->setCurrentAnlage(a);
    CalculateAnlage(a);
  }
  net->setCurrentAnlage(current);
  const CHzKonfiguration* c = GetHzKonfiguration();
  if (c && c->alwaysRecalcMaterial) DetermineMaterials();
}
