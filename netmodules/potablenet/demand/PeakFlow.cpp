// Peak flows by calculation standard: the per-standard steps over the sections of an installation,
// the curves of DIN 1988-3 and DIN 1988-300, the building-type support, the flow limitation behind
// water heaters and the recalculation of the whole network.
#include "demand/PeakFlow.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>

#include "ModuleText.h"
#include "demand/FixtureUnits.h"
#include "demand/Nutzungseinheit.h"
#include "demand/PartialFlows.h"
#include "demand/SnipPeakFlow.h"
#include "netmodel/TwDose.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationState.h"
#include "sizing/CalculationReport.h"
#include "sizing/PartialFlux.h"
#include "sizing/RingLines.h"
#include "sizing/Rounding.h"
#include "sizing/WalkAhead.h"

namespace {

// Turns the partial flows of each pipe section into a peak flow and stores it in the section's
// pressure-loss data in m³/s, although the curves work in l/s. CalculatePeakFlows picks one step
// by the standard in the settings. Each step visits the sections from the deepest sub-network
// level up, derives the flow from sums, maxima or fixture units, and ends by copying the results
// to the components. The partial flows must be filled before a step runs, and the ring lines are
// solved after it. Both DIN standards share one step, which may also limit the flows behind water
// heaters.
constexpr int32_t kConsidered = PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;  // 24: simultaneous, taken into account
constexpr double kLitres = 1000.0;                                     // l/s per m³/s
constexpr double kDin300Limit = 500.0;                                 // l/s, end of the DIN 1988-300 curves
constexpr double kSvgwLimit = 300.0;                                   // l/s, end of the SVGW W3 diagram

// Without module settings the calculation falls back to DIN 1988-300, so callers get a usable
// standard in any case.
int Standard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

bool LargestBuildingType() {
  const C1988Config* settings = GetModuleSettings();
  return settings && settings->peakFlowLargestBuildingType != 0;
}

// One pass over the sections of an installation: the validity warning it has given. Every further
// section above the limit would only merge into that warning, so it is not composed again.
class PeakFlowPass {
 public:
  // Passes nest like a stack: the constructor remembers the pass that was current and the
  // destructor puts it back. A copy would restore the pointer a second time, hence the deleted
  // copy operations.
  PeakFlowPass() : m_previous(s_current) { s_current = this; }
  ~PeakFlowPass() { s_current = m_previous; }
  PeakFlowPass(const PeakFlowPass&) = delete;
  PeakFlowPass& operator=(const PeakFlowPass&) = delete;

  // False when the pass has warned of this limit of the installation already; else remembers it.
  static bool firstWarning(const vxNetAnlage* installation, double limit) {
    // Outside a pass nothing can be remembered, so a curve called on its own reports each time.
    if (!s_current) return true;
    // The exact comparison of the doubles works because callers hand in the same limit constants,
    // not computed values.
    for (const auto& [warned, at] : s_current->m_warned)
      if (warned == installation && at == limit) return false;
    s_current->m_warned.emplace_back(installation, limit);
    return true;
  }

 private:
  static inline PeakFlowPass* s_current = nullptr;
  PeakFlowPass* m_previous;
  std::vector<std::pair<const vxNetAnlage*, double>> m_warned;
};

// The figure passed in is the limit itself, not the flow of the section that exceeded it. That
// keeps the text the same for all sections and lets the pass recognise a repeat.
void ReportValidityLimit(vxNetAnlage* installation, double litresPerSecond) {
  if (!PeakFlowPass::firstWarning(installation, litresPerSecond)) return;
  CString text;
  text.Format(Translate(L"Die Gleichzeitigkeitskurven sind nur gültig bis %s %s.\nDie Bemessung der Rohrleitungen "
                        L"erfolgt auf eigene Verantwortung."),
              static_cast<const wchar_t*>(vxUnits::base2TargetString(litresPerSecond, usVolumenStrom_ls())),
              static_cast<const wchar_t*>(vxUnits::getUnitLabel(usVolumenStrom_ls())));
  // One warning per installation: every further section above the limit says the same.
  AddCalculationReport(kReportWarning, kLevelFirst, L"Gültigkeitsgrenze überschritten", text,
                       {.installation = installation}, true);
}

// The installation's sections level by level, from the highest level down to 0, each level in the
// installation's order.
std::vector<vxNetTeilstrecke*> VisitingOrder(vxNetAnlage* installation) {
  const vxNetTeilstreckeArray& sections = installation->getTeilstrecken();
  // One bucket per level, indexed without a check, so GetHighestSectionLevel must be at least as
  // high as the level of each section. Negative levels are put into bucket 0. Sections with the
  // levels 0, 2, 1, 2 come out as both level 2 sections, then level 1, then level 0.
  std::vector<std::vector<vxNetTeilstrecke*>> levels(static_cast<size_t>(GetHighestSectionLevel(installation)) + 1);
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    levels[static_cast<size_t>(std::max<int>(sections[i]->getTeilnetzTiefe(), 0))].push_back(sections[i]);
  std::vector<vxNetTeilstrecke*> order;
  order.reserve(static_cast<size_t>(sections.GetSize()));
  for (auto level = levels.rbegin(); level != levels.rend(); ++level)
    order.insert(order.end(), level->begin(), level->end());
  return order;
}

// Writes the same field that GetSectionPeakFlow reads, so a later call simply replaces the earlier
// value. The flow must already be in m³/s.
void SetPeakFlow(vxNetTeilstrecke* section, double flow) { section->getDruckverlust().flow = flow; }

// The common end of every step: each component takes its section's peak flow.
void PassPeakFlowsToComponents(vxNetAnlage* installation) {
  const vxNetTeilstreckeArray& sections = installation->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    PrefetchSectionsAhead(sections.GetData(), sections.GetSize(), i);
    const double flow = GetSectionPeakFlow(sections[i]);
    for (INT_PTR k = 0; k < sections[i]->getBauteilCount(); ++k)
      sections[i]->getBauteilAt(k)->getDruckverlust().flow = flow;
  }
}

// Σ of the simultaneous design flows taken into account, fire-fighting water excluded (m³/s).
double SimultaneousSum(const FluxContainer& flows) {
  return flows.sumColdFlow(kConsidered) + flows.sumWarmFlow(kConsidered);
}

// A curve value held between 0 and the sum, back in m³/s.
double Clamped(double qs, double s) { return std::min(std::max(qs, 0.0), s) / kLitres; }

// The consumer a section ends at: its last component, or the first consumer connected to a wall plate.
const TwVerbraucher* EndConsumer(const vxNetTeilstrecke* section) {
  // The components must be in flow order for this, as only the last one is looked at. An empty
  // section, or one that ends in anything but a consumer or a wall plate, gives null, and the US
  // step then uses the demand curve.
  const INT_PTR n = section->getBauteilCount();
  if (n == 0) return nullptr;
  vxNetBauteil* last = section->getBauteilAt(n - 1);
  if (last->getTypeCode() == BT_VERBRAUCHER) return static_cast<const TwVerbraucher*>(last);
  if (last->getTypeCode() != BT_DOSE) return nullptr;
  for (int i = 0; i < last->getAnschlussCount(); ++i) {
    vxNetBauteil* connected = nullptr;
    if (last->getConnectedBauteil(i, connected) && connected && connected->getTypeCode() == BT_VERBRAUCHER)
      return static_cast<const TwVerbraucher*>(connected);
  }
  return nullptr;
}

// NF DTU 60.11: the step of the largest flows by the number of flush valves.
int FrStep(int32_t k) {
  if (k <= 3) return 1;
  if (k <= 12) return 2;
  if (k <= 24) return 3;
  if (k <= 50) return 4;
  return 5;
}

// Needs x above 1, since the root is taken of x - 1; callers use it only above 5 units. With 6
// units the factor is 0.8 / √5 = 0.36, with 17 units 0.8 / 4 = 0.2.
double FrSimultaneity(double x) { return 0.8 / std::sqrt(x - 1.0); }

void CalculatePeakFlowsSnipStep(vxNetAnlage* installation) {
  SnipPeakFlowRun run;
  // The results come back by position, so this list must not be reordered between here and the
  // loop that writes them to the sections.
  run.sections = VisitingOrder(installation);
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) run.paths.push_back(paths[i]);
  const auto level = [](const vxNetFliessweg* path) {
    return path->getTeilstreckenCount() > 0 ? int(path->getTeilstreckeAt(0)->getTeilnetzTiefe()) : 0;
  };
  // Flow paths are ordered like the sections, highest level first, judged by their first section;
  // a path without sections counts as level 0. The stable sort keeps the installation's order
  // within a level.
  std::stable_sort(run.paths.begin(), run.paths.end(),
                   [&](const vxNetFliessweg* a, const vxNetFliessweg* b) { return level(a) > level(b); });
  if (const CNutzungseinheitListe* units = GetNutzungseinheiten())
    for (INT_PTR i = 0; i < units->GetSize(); ++i) run.unitUsers.push_back((*units)[i]->nutzerAnzahl);
  // The callback lets the SNiP calculation ask about building types without knowing the
  // installation, which is bound in here.
  run.isSupported = [installation](int32_t type, bool report) {
    return IsBuildTypeSupported(installation, type, report);
  };
  std::vector<SnipPeakFlows> results;
  CalculatePeakFlowsSnip(installation, run, results);
  // Stops at the shorter of the two lists, so a section without a result keeps the flow it had.
  // The hot and cold shares are stored beside the total in the section's usage-unit data.
  for (size_t i = 0; i < run.sections.size() && i < results.size(); ++i) {
    vxNetTeilstrecke* section = run.sections[i];
    SetPeakFlow(section, results[i].total);
    section->getUsageUnitData().values[kSnipPeakHot] = results[i].hot;
    section->getUsageUnitData().values[kSnipPeakCold] = results[i].cold;
  }
  PassPeakFlowsToComponents(installation);
}

}  // namespace

double GetSectionPeakFlow(const vxNetTeilstrecke* section) { return section->getDruckverlust().flow; }

void RecalculateDurchfluesse() {
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  vxNetAnlageArray& installations = net->getAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    vxNetAnlage* installation = installations[i];
    // The order of the three calls matters: the peak-flow step reads the partial flows filled
    // here, and it overwrites the section flows, so the ring lines can be solved only afterwards.
    AccumulatePartialFlows(installation);
    CalculatePeakFlows(installation);
    // The ring lines carry split flows again.
    TWLoop::solveRings(installation);
  }
}

// A null installation is ignored here, but the steps themselves do not check for it. The shared
// DIN step asks for the standard again to tell its two variants apart.
void CalculatePeakFlows(vxNetAnlage* installation) {
  if (!installation) return;
  switch (Standard()) {
    case kStdDin1988_3:
    case kStdDin1988_300: CalculatePeakFlowsDin(installation); break;
    case kStdVewin: CalculatePeakFlowsVewin(installation); break;
    case kStdSnip: CalculatePeakFlowsSnipStep(installation); break;
    case kStdSvgwW3: CalculatePeakFlowsSvgw(installation); break;
    case kStdNfDtu: CalculatePeakFlowsNfDtu(installation); break;
    case kStdUpc2015:
    case kStdIpc2015:
    case kStdUpc2018:
    case kStdIpc2018: CalculatePeakFlowsUs(installation); break;
    default: break;
  }
}

// The sign of the sum is dropped, so the result is never negative. Below 0.2 l/s the curve is
// skipped and the sum is returned as it is. For a residential building a sum of 1 l/s gives 1.48 ·
// 1 - 0.94 = 0.54 l/s, returned as 0.00054 m³/s.
double GetPeakFlowDin1988_300(vxNetAnlage* installation, int32_t buildType, double sumFlow) {
  const double s = std::fabs(sumFlow) * kLitres;
  if (s <= 0.0) return 0.0;
  if (s < 0.2) return s / kLitres;
  if (s > kDin300Limit) ReportValidityLimit(installation, kDin300Limit);
  struct Curve {
    double a, b, c;
  };
  Curve curve;
  switch (buildType) {
    case TWPartialFluxFilter::Wohngebaeude:
    case TWPartialFluxFilter::Seniorenheim: curve = {1.48, 0.19, 0.94}; break;
    case TWPartialFluxFilter::Buero:
    case TWPartialFluxFilter::Schule: curve = {0.91, 0.31, 0.38}; break;
    case TWPartialFluxFilter::Hotel: curve = {0.70, 0.48, 0.13}; break;
    case TWPartialFluxFilter::Krankenhaus: curve = {0.75, 0.44, 0.18}; break;
    case TWPartialFluxFilter::Pflegeheim: curve = {1.40, 0.14, 0.92}; break;
    default: IsBuildTypeSupported(installation, buildType, true); return Clamped(s, s);
  }
  // The subtracted constant can push a curve below zero for small sums, and a peak above the sum
  // would make no sense, so both ends are cut.
  return Clamped(curve.a * std::pow(s, curve.b) - curve.c, s);
}

// The curve depends on the building type, on whether the sum exceeds 20 l/s and, for the types
// sharing a curve pair below that, on whether the largest single flow reaches 0.5 l/s. A
// residential sum of 1 l/s gives 0.682 - 0.14 = 0.54 l/s with small fixtures, but the full 1 l/s
// with a large one.
double GetPeakFlowDin1988_3(vxNetAnlage* installation, int32_t buildType, double sumFlow, double maxSingleFlow) {
  const double s = std::fabs(sumFlow) * kLitres;
  const double m = std::fabs(maxSingleFlow) * kLitres;
  if (s <= 0.0) return 0.0;
  // Up to 20 l/s: residential and office share one curve pair, hotel, department store and hospital another.
  const auto residential = [&] {
    if (m < 0.5) return s <= 0.07 ? s : 0.682 * std::pow(s, 0.45) - 0.14;
    return s <= 1.0 ? s : 1.7 * std::pow(s, 0.21) - 0.7;
  };
  const auto hotel = [&] {
    if (m < 0.5) return 0.698 * std::pow(s, 0.5) - 0.12;
    return s <= 1.0 ? s : std::pow(s, 0.366);
  };
  const bool high = s > 20.0;
  double qs;
  switch (buildType) {
    case TWPartialFluxFilter::Wohngebaeude: qs = high ? 1.7 * std::pow(s, 0.21) - 0.7 : residential(); break;
    case TWPartialFluxFilter::Buero: qs = high ? 0.4 * std::pow(s, 0.54) + 0.48 : residential(); break;
    case TWPartialFluxFilter::Hotel: qs = high ? 1.08 * std::pow(s, 0.5) - 1.83 : hotel(); break;
    case TWPartialFluxFilter::Kaufhaus: qs = high ? 4.3 * std::pow(s, 0.27) - 6.65 : hotel(); break;
    case TWPartialFluxFilter::Krankenhaus: qs = high ? 0.25 * std::pow(s, 0.65) + 1.25 : hotel(); break;
    case TWPartialFluxFilter::Schule:
      // The school curves ignore the largest single flow: up to 1.5 l/s the sum is kept, and a sum
      // of 25 l/s gives 11.5 - 22.5 / 5 = 7 l/s.
      qs = high ? 11.5 - 22.5 * std::pow(s, -0.5) : (s <= 1.5 ? s : 4.4 * std::pow(s, 0.27) - 3.41);
      break;
    default: IsBuildTypeSupported(installation, buildType, true); qs = s;
  }
  // The cut at the sum does take effect: a hotel with small fixtures and a sum of 0.1 l/s gets
  // 0.1007 l/s from the curve and is held at 0.1 l/s.
  return Clamped(qs, s);
}

double GetPeakFlowForBuildType(vxNetAnlage* installation, int32_t buildType, double sumFlow, double maxSingleFlow) {
  if (Standard() == kStdDin1988_300) return GetPeakFlowDin1988_300(installation, buildType, sumFlow);
  return GetPeakFlowDin1988_3(installation, buildType, sumFlow, maxSingleFlow);
}

float GetSimultaneityPercentFactor(const vxNetTeilstrecke* section) {
  const float percent = section->getSectionValues().simultaneity;
  return percent > 0.0f ? percent / 100.0f : 1.0f;
}

// The answer depends on the current standard: type 250 passes under SNiP but fails under both DIN
// standards and NF DTU. Standards without a case of their own, such as Vewin, support no type.
// With `report` off this is a silent question.
bool IsBuildTypeSupported(vxNetAnlage* installation, int32_t buildType, bool report) {
  const int standard = Standard();
  bool supported = false;
  switch (standard) {
    case kStdDin1988_3: supported = buildType <= 7; break;
    case kStdSnip: supported = buildType == 0 || (buildType >= 200 && buildType <= 419); break;
    case kStdDin1988_300: supported = buildType <= 9 && buildType != TWPartialFluxFilter::Kaufhaus; break;
    case kStdSvgwW3: supported = buildType == TWPartialFluxFilter::SvgwDiagramm1; break;
    case kStdNfDtu: supported = buildType <= 9; break;
    default: supported = false;
  }
  if (!supported && report) {
    CString name;
    GetBuildTypeName(name, buildType, false);
    CString text;
    text.Format(Translate(L"Der Gebäudetyp \"%s\" wird nach %s nicht unterstützt.\nAbhilfe: Lokale "
                          L"Teilstrecken-Einstellungen umdefinieren."),
                static_cast<const wchar_t*>(name), static_cast<const wchar_t*>(GetNormName(standard)));
    AddCalculationReport(kReportError, kLevelFirst, L"Nicht unterstützter Gebäudetyp", text,
                         {.installation = installation}, true);
  }
  return supported;
}

void CalculatePeakFlowsDin(vxNetAnlage* installation) {
  // Must live for the whole loop, so that the validity warning is composed once and not for each
  // section above the limit.
  const PeakFlowPass pass;
  const bool din300 = Standard() == kStdDin1988_300;
  const bool largest = LargestBuildingType();
  CArray<int32_t, int32_t> types;
  const std::vector<vxNetTeilstrecke*> order = VisitingOrder(installation);
  for (size_t i = 0; i < order.size(); ++i) {
    PrefetchSectionsAhead(order.data(), INT_PTR(order.size()), INT_PTR(i), true);
    vxNetTeilstrecke* section = order[i];
    const FluxContainer& flows = section->getPartialFlows();
    flows.collectBuildTypes(types, 0);
    const double qmax = flows.maxSingleFlow(kConsidered);
    const double factor = GetSimultaneityPercentFactor(section);
    double acc = 0.0;
    // With the setting on, the curve of each type is applied to the total sum and the largest
    // value wins; otherwise each type reduces its own sum and the values are added. Under DIN
    // 1988-300, 1 l/s residential plus 1 l/s nursing home gives max(0.75, 0.62) = 0.75 l/s in the
    // first case and 0.54 + 0.48 = 1.02 l/s in the second.
    if (largest) {
      const double s = SimultaneousSum(flows);
      for (INT_PTR i = 0; i < types.GetSize(); ++i) {
        const int32_t t = types[i];
        // Fire-fighting water is not reduced by a curve here; it enters as a lower bound at the
        // end of the loop.
        if (t == TWPartialFluxFilter::Loeschwasser) continue;
        const double v =
            t == TWPartialFluxFilter::Sondergebaeude ? factor * s : GetPeakFlowForBuildType(installation, t, s, qmax);
        acc = std::max(acc, v);
      }
    } else {
      for (INT_PTR i = 0; i < types.GetSize(); ++i) {
        const int32_t t = types[i];
        acc += t == TWPartialFluxFilter::Sondergebaeude
                   ? factor * flows.sumSpecialFlow2(kConsidered)
                   : GetPeakFlowForBuildType(installation, t, flows.sumFlow(t, kConsidered),
                                             flows.maxSingleFlowOfType(t, kConsidered));
      }
    }
    // The largest single fixture must still be served in full, however far the curve reduces the
    // sum.
    acc = std::max(acc, qmax);
    if (din300) {
      const double bound = flows.sumPeakFlowBound();
      const int32_t unit = section->getNutzungseinheitIndex();
      // A bound of 0 means there is none. Inside a usage unit the bound replaces the curve value,
      // even when it is higher; with index -1 it only caps it. With a curve value of 0.5, a bound
      // of 0.4 and qmax 0.15 l/s, both cases give 0.4; with a curve value of 0.3 the unit gets 0.4
      // and index -1 keeps 0.3.
      if (bound > 0.0) {
        if (unit >= 0)
          acc = std::max(qmax, bound);
        else if (unit == -1)
          acc = std::max(qmax, std::min(acc, bound));
      }
    }
    // Continuous flow is added after the curve and the bound, so neither reduces it. Fire-fighting
    // flow is then compared with the total, not added to it.
    acc += flows.sumContinuousFlow(PF_DAUER);
    SetPeakFlow(section, std::max(acc, flows.getLoeschwasserFlow()));
  }
  // Runs before the copy to the components, otherwise they would keep the unlimited flows.
  if (HydraulicEvaluationMode() == kEvaluationNormal) ApplyFlowLimitation(installation);
  PassPeakFlowsToComponents(installation);
}

// Works on two sums of load units, one under a square root and one under a fourth root. With 100
// and 16 the result is 0.083 · 10 + 0.417 · 2 = 1.66 l/s. The continuous flow is converted to l/s
// first because the whole bracket is divided by 1000 again.
void CalculatePeakFlowsVewin(vxNetAnlage* installation) {
  for (vxNetTeilstrecke* section : VisitingOrder(installation)) {
    const FluxContainer& flows = section->getPartialFlows();
    const double n2 = flows.sumNlQuadraticUnits(PF_BERUECKSICHTIGT);
    const double n4 = flows.sumNlQuarticUnits();
    const double continuous = flows.sumColdFlow(PF_DAUER) + flows.sumWarmFlow(PF_DAUER);
    double q = (0.083 * std::sqrt(n2) + 0.417 * std::pow(n4, 0.25) + kLitres * continuous) / kLitres;
    q = std::max(q, flows.maxSingleFlow(PF_GLEICHZEITIG));
    // q already contains the continuous flow, so it is added to the fire-fighting flow as well to
    // compare like with like.
    SetPeakFlow(section, std::max(q, flows.getLoeschwasserFlow() + continuous));
  }
  PassPeakFlowsToComponents(installation);
}

void CalculatePeakFlowsSvgw(vxNetAnlage* installation) {
  const PeakFlowPass pass;
  for (vxNetTeilstrecke* section : VisitingOrder(installation)) {
    const FluxContainer& flows = section->getPartialFlows();
    const double s = SimultaneousSum(flows) * kLitres;
    const double m = flows.maxSingleFlow(PF_GLEICHZEITIG) * kLitres;
    double qs;
    // Rounding keeps a fixture of exactly 0.3 l/s in the small-fixture branch even if the
    // conversion from m³/s leaves a tiny excess. For a sum of 1 l/s this branch gives 0.459 l/s,
    // the one for larger fixtures 0.598 l/s. The latter two curves almost meet at 15 l/s, with
    // 1.20 and 1.19.
    if (RoundToDecimals(m, 4) <= 0.3)
      qs = s > 0.3 ? 0.459 * std::pow(s, 0.353) : s;
    else if (s <= 0.5)
      qs = s;
    else if (s < 15.0)
      qs = 0.598 * std::pow(s, 0.257);
    else
      qs = 0.459 * std::pow(s, 0.353);
    if (s > kSvgwLimit) ReportValidityLimit(installation, kSvgwLimit);
    qs = std::max(qs, m);
    // Unlike in the DIN step, fire-fighting and continuous flow are both added on top of the curve
    // value.
    SetPeakFlow(section, flows.getLoeschwasserFlow() + flows.sumContinuousFlow(0) + qs / kLitres);
  }
  PassPeakFlowsToComponents(installation);
}

void CalculatePeakFlowsNfDtu(vxNetAnlage* installation) {
  const bool largest = LargestBuildingType();
  CArray<int32_t, int32_t> types;
  for (vxNetTeilstrecke* section : VisitingOrder(installation)) {
    const FluxContainer& flows = section->getPartialFlows();
    flows.collectBuildTypes(types, 0);
    double max1 = 0.0, max2 = 0.0;
    int32_t flushValves = 0;
    flows.getFrMaxima(max1, max2, flushValves, TWPartialFluxFilter::BuildPreset, 0);
    // This part is not reduced by the simultaneity factor. With 10 flush valves the step is 2, so
    // it is max2 + 2 · max1.
    const double largestFlows = max2 + FrStep(flushValves) * max1;
    double acc = 0.0;
    if (largest) {
      for (INT_PTR i = 0; i < types.GetSize(); ++i) {
        const int32_t t = types[i];
        const double x = flows.sumCountOfType(t, 0);
        const double y = t == TWPartialFluxFilter::Sondergebaeude ? GetSimultaneityPercentFactor(section)
                                                                  : (x > 5.0 ? FrSimultaneity(x) : 0.0);
        // Up to 5 units only the largest flows count. From the sixth on, the reduced sum of the
        // type is added, where a special building uses the section's percentage instead of the
        // formula.
        const double v = (x > 5.0 ? y * flows.sumFlowOfType(t) : 0.0) + largestFlows;
        acc = std::max(acc, v);
      }
    } else {
      const double x = flows.sumUnitCount(0);
      acc = (x > 5.0 ? FrSimultaneity(x) * SimultaneousSum(flows) : 0.0) + largestFlows;
    }
    acc = std::max(acc, flows.maxSingleFlow(PF_GLEICHZEITIG));
    acc += flows.sumContinuousFlow(0);
    SetPeakFlow(section, std::max(acc, flows.getLoeschwasserFlow()));
  }
  PassPeakFlowsToComponents(installation);
}

// A section that ends at a consumer takes that consumer's own flow for its medium, or the
// fixture-unit value when no flow above 0 is set. The remaining sections convert their fixture
// units through the demand curve, whose result is divided by 1000 like a value in l/s.
void CalculatePeakFlowsUs(vxNetAnlage* installation) {
  const C1988Config* settings = GetModuleSettings();
  const int32_t curve = settings ? settings->hunterCurve : 0;
  for (vxNetTeilstrecke* section : VisitingOrder(installation)) {
    if (const TwVerbraucher* consumer = EndConsumer(section)) {
      double q;
      if (section->isMedium(MEDIUM_KALT))
        q = consumer->durchflussKalt > 0.0f ? consumer->durchflussKalt : std::max(consumer->fu.further1, 0.0);
      else
        q = consumer->durchflussWarm > 0.0f ? consumer->durchflussWarm : std::max(consumer->fu.further2, 0.0);
      SetPeakFlow(section, q);
      continue;
    }
    const double units = GetFixtureUnitsForMedium(section->getPartialFlows(), section->getMedium(), nullptr);
    SetPeakFlow(section, GetDemandCurveFlow(units, curve) / kLitres);
  }
  PassPeakFlowsToComponents(installation);
}

double GetFixtureUnitsForMedium(const FluxContainer& container, uint32_t medium, const TwVerbraucher* consumer) {
  // This test comes first and overrides the medium. After it the hot bit decides, so a medium of 3
  // counts as hot.
  if (container.findByFlags(PF_US_ERWAERMER) ||
      (consumer && consumer->anschluesseKalt > 0 && consumer->anschluesseWarm > 0))
    return container.sumTotalFixtureUnits();
  if (medium & 2u) return container.sumHotFixtureUnits();
  return container.sumColdFixtureUnits();
}

// Collects the heaters with limitation switched on, then lowers flows that the peak-flow step has
// already written. A limit can only reduce a flow, so where heaters follow one another the smaller
// limit holds in the shared part, whichever is applied first.
void ApplyFlowLimitation(vxNetAnlage* installation) {
  struct Limited {
    TwWassererwaermer* heater;
    vxNetTeilstrecke* section;
  };
  std::vector<Limited> heaters;
  const vxNetTeilstreckeArray& sections = installation->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    PrefetchSectionsAhead(sections.GetData(), sections.GetSize(), i);
    auto* heater = static_cast<TwWassererwaermer*>(sections[i]->findBauteilByType(BT_WASSERERWAERMER));
    if (!heater || !heater->hasDurchflussBegrenzung()) continue;
    heaters.push_back({heater, sections[i]});
    AddCalculationReport(
        kReportNote, kLevelFirst, L"Durchflussbegrenzung erfolgt auf eigene Verantwortung",
        Translate(L"Die Begrenzung des Durchflusses ist nicht Gegenstand der gegenwärtigen Bemessungsregeln.\n Die "
                  L"Begrenzung erfolgt auf eigene Verantwortung."),
        {.installation = installation, .component = heater});
  }
  for (auto it = heaters.rbegin(); it != heaters.rend(); ++it) {
    const double limit = it->heater->getMaxDurchfluss();
    const vxNetTeilstreckeArray& children = it->section->getNachfolger();
    // With several successors the heater's own section keeps its flow and only the branches
    // carrying hot water are limited. With a single successor the limit starts at the heater's
    // section itself; without any, nothing is limited.
    if (children.GetSize() > 1) {
      for (INT_PTR c = children.GetSize() - 1; c >= 0; --c)
        if (children[c]->hasMedium(MEDIUM_WARM)) LimitPeakFlowInSubtree(children[c], limit);
    } else if (children.GetSize() == 1) {
      LimitPeakFlowInSubtree(it->section, limit);
    }
  }
}

void LimitPeakFlowInSubtree(vxNetTeilstrecke* section, double limit) {
  const double q = GetSectionPeakFlow(section);
  // Scaling keeps the direction of the flow: -0.5 with a limit of 0.3 becomes -0.3. The limit is
  // compared directly with the flow and so must be in m³/s.
  if (limit < std::fabs(q)) SetPeakFlow(section, q * limit / std::fabs(q));
  const vxNetTeilstreckeArray& children = section->getNachfolger();
  // Goes on even when this section was within the limit, because a section further on may still
  // exceed it. The successors must form a tree, or the recursion would not end.
  for (INT_PTR i = 0; i < children.GetSize(); ++i) LimitPeakFlowInSubtree(children[i], limit);
}

void SetSectionBuildType(vxNetTeilstrecke* section, int32_t buildType, float percentage) {
  if (!section) return;
  SectionValues& values = section->getSectionValues();
  values.buildingType = buildType;
  // A percentage of -5 or 130 is stored as 100. A 0 is stored unchanged, but
  // GetSimultaneityPercentFactor turns it into the factor 1, so it acts like 100.
  values.simultaneity = percentage < 0.0f || percentage > 100.0f ? 100.0f : percentage;
  section->saveComponentsXData();
  const vxNetTeilstreckeArray& children = section->getNachfolger();
  for (INT_PTR i = 0; i < children.GetSize(); ++i) SetSectionBuildType(children[i], buildType, percentage);
  // The type comparison also ends the recursion: this section already has its new type, so a link
  // that leads back to it is not followed again.
  vxNetTeilstrecke* linked = section->getTeilnetzTeilstrecke();
  if (linked && linked->getSectionValues().buildingType != buildType)
    SetSectionBuildType(linked, buildType, percentage);
}
