// Sizing and balancing of a siphonic installation over its flow paths.
#include "drainnet/SiphonicSizing.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include <afx/string.h>
#include <netframework/CurrentReports.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "DesignCommon.h"
#include "drainnet/AwAblaufEx.h"
#include "drainnet/C12056Config.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/SiphonicHydraulics.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// In m/s²; times the density it gives the pressure of one metre of water column, about 9810 Pa at
// 1000 kg/m³. Pressures and losses in these functions are in Pa.
constexpr double kGravity = 9.81;

const C3806Config& Siphonic() { return awdesign::Config().siphonic; }

// Null for a missing path, for a path that is not siphonic and for one whose start component is no
// AwAblaufEx, so callers need to test only the result.
AwAblaufEx* DrainOf(const vxNetFliessweg* path) {
  return path && path->isDruckentwaesserung() ? dynamic_cast<AwAblaufEx*>(path->getStartBauteil()) : nullptr;
}

// The sections of the pressure part, from the drain down to (and with) the section before the
// first relief section.
template <typename Visit>
void ForPressureSections(const vxNetFliessweg* path, Visit visit) {
  const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
  // Index 0 is the downstream end and the last index lies at the drain, so the loop runs backwards
  // to follow the water.
  for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
    vxNetTeilstrecke* s = sections[i];
    if (!s) continue;
    if (s->isEntspannungsstrecke()) break;
    visit(s);
  }
}

// Has to follow a change of flows or sizes: available pressure and total loss are read from the
// paths afterwards by functions that do not recalculate them.
void RecomputePaths(vxNetAnlage* installation) {
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p)
    if (vxNetFliessweg* path = installation->getFliesswege()[p]; path && path->isDruckentwaesserung())
      path->calculateSiphonicBalance();
}

}  // namespace

// Upper bound, in Pa, for the pressure a path may have left over. VariiereAnschlussleitungen uses
// it to choose among sizes, while CheckResidualPressure holds its own rounded limits; a changed
// limit has to be changed in both.
double GetAllowedResidualPressure(const vxNetFliessweg* path) {
  switch (Siphonic().method) {
    case 0:
    case 1: return 10000.0;
    case 2: {
      // The stricter of one metre of water column and a tenth of the available pressure counts.
      // With 80000 Pa available and a density of 1000 kg/m³ that is the lesser of 9810 and 8000,
      // so 8000 Pa; a null path gives 0.
      const double metre = AwSiphonicDensity() * kGravity;
      const double tenth = path ? 0.1 * path->getAvailablePressure() : 0.0;
      return std::fmin(metre, tenth);
    }
    default: return 0.0;
  }
}

// Root of the summed squares of the residual pressures, so that a surplus on one path cannot
// cancel a deficit on another: residuals of 3 and -4 Pa give 5 Pa. The paths are not recalculated
// here, so their balances must be current.
double GetBalanceDeviation(const vxNetAnlage* installation) {
  double sum = 0.0;
  if (!installation) return 0.0;
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    const vxNetFliessweg* path = installation->getFliesswege()[p];
    if (!path || !path->isDruckentwaesserung()) continue;
    const double residual = path->getAvailablePressure() - path->getTotalLoss();
    sum += residual * residual;
  }
  return std::sqrt(sum);
}

// Gives each section the sum of the flows of the drains whose paths run through it. The path
// balances are left as they are; RecalculateSiphonicFlows refreshes them as well.
void AccumulateSiphonicFlows(vxNetAnlage* installation, bool resetToDesign) {
  if (!installation) return;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  // All sections are cleared before any flow is added. Paths share sections, so clearing and
  // adding in one pass would wipe what an earlier path had already put into a common section.
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p] || !paths[p]->isDruckentwaesserung()) continue;
    for (INT_PTR i = 0; i < paths[p]->getTeilstrecken().GetSize(); ++i)
      if (vxNetTeilstrecke* s = paths[p]->getTeilstrecken()[i]) {
        CTsDaten& d = s->getTsDaten();
        d.calcFlow = d.qCombined = d.qr = 0.0f;
      }
  }
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    AwAblaufEx* drain = DrainOf(paths[p]);
    if (!drain) continue;
    // Discards the result of an earlier balancing; without the flag the balanced flows stay the
    // starting point.
    if (resetToDesign) drain->setBalancedFlow(drain->getDesignFlow());
    const double q = drain->getBalancedFlow();
    // One NaN or infinite flow would spread to every section downstream and from there into the
    // other paths, so such a drain adds nothing.
    if (!std::isfinite(q)) continue;
    for (INT_PTR i = 0; i < paths[p]->getTeilstrecken().GetSize(); ++i)
      if (vxNetTeilstrecke* s = paths[p]->getTeilstrecken()[i]) {
        CTsDaten& d = s->getTsDaten();
        // Drains with 5 and 7 leave 12 in a section common to both paths and their own value in
        // the sections before it.
        d.calcFlow += static_cast<float>(q);
        d.qCombined += static_cast<float>(q);
        d.qr += static_cast<float>(q);
      }
  }
}

void RecalculateSiphonicFlows(vxNetAnlage* installation) {
  if (!installation) return;
  AccumulateSiphonicFlows(installation, false);
  RecomputePaths(installation);
}

// The critical path has the least available pressure per metre up to the transition: 70000 Pa over
// 70 m (1000 Pa/m) goes before 60000 Pa over 40 m (1500 Pa/m). The first of equal paths wins, and
// null means that there is no siphonic path.
vxNetFliessweg* FindCriticalFliessweg(vxNetAnlage* installation) {
  if (!installation) return nullptr;
  vxNetFliessweg* critical = nullptr;
  double least = DBL_MAX;
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    vxNetFliessweg* path = installation->getFliesswege()[p];
    if (!path || !path->isDruckentwaesserung()) continue;
    path->calculateSiphonicBalance();
    const double length = path->getLengthToTransition();
    // A path without length counts as quotient 0 and so comes before every path with a positive
    // quotient.
    const double quotient = length > 0.0 ? path->getAvailablePressure() / length : 0.0;
    if (quotient < least) {
      least = quotient;
      critical = path;
    }
  }
  return critical;
}

// Pressure loss per metre that may be spent on the sections still open to sizing. The loss that is
// already fixed is taken off first, and a negative rest counts as 0.
double GetAvailableGradient(vxNetFliessweg* path) {
  if (!path) return 0.0;
  path->calculateSiphonicBalance();
  const double length = path->getAdjustableLengthToTransition();
  if (length <= 0.0) return 0.0;
  // The length is raised by a fifth. With 60000 Pa available, 12000 Pa fixed and 40 m adjustable,
  // 48000 / 48 gives 1000 Pa/m.
  return std::fmax(path->getAvailablePressure() - path->getFixedLoss(), 0.0) / (1.2 * length);
}

// Sizes the pressure part of one path from the drain downwards, each section building on the size
// before it. Marked sections belong to a path that was sized earlier and are not touched, which is
// why DimensioniereNachRWert takes the critical paths first.
void SizeSectionsFor(vxNetFliessweg* path, double gradient) {
  if (!path) return;
  const double least = Siphonic().minVelocity;
  int previous = 40;
  int drainSize = 40;
  ForPressureSections(path, [&](vxNetTeilstrecke* s) {
    // The size is fixed by now, but it still has to be handed on as the starting size of the next
    // section downstream.
    if (s->getMark() != 0) {
      previous = s->getNennweite();
      return;
    }
    // The drain's own section is calculated separately. Its size goes into drainSize and not into
    // previous, so the next section does not take it as its preceding size.
    if (s->isSingleSiphonicDrain()) {
      s->calculateSiphonic();
      drainSize = s->getNennweite();
      return;
    }
    // Connection pipes (type 1) are sized by the least velocity and ignore the gradient;
    // VariiereAnschlussleitungen later adjusts these same pipes to the remaining pressure.
    if (s->getLeitungstyp() == 1)
      s->sizeByLeastVelocity(previous, drainSize, least);
    else
      s->sizeByGradient(previous, gradient, least, true);
    // A section that got no size must not pass 0 on to the next one.
    if (s->getNennweite() > 0) previous = s->getNennweite();
  });
  // The sizes have changed, so the balance is renewed before a caller reads losses from the path.
  path->calculateSiphonicBalance();
}

// True when the residual pressure is within the limits of the chosen method or when a full balance
// makes the check needless; otherwise a warning is reported. The arguments other and
// variationsTried only select the wording.
bool CheckResidualPressure(vxNetAnlage* installation, vxNetFliessweg* path, const vxNetFliessweg* other,
                           bool variationsTried) {
  if (!path || (installation && installation->isFullBalance())) return true;
  const double residual = path->getAvailablePressure() - path->getTotalLoss();
  CString limit;
  CString value;
  switch (Siphonic().method) {
    case 0:
    case 1: {
      // Pa to whole mbar, so the rounded value decides: 10040 Pa becomes 100 mbar and passes,
      // 10060 Pa becomes 101 and is reported. A deficit is negative and passes here.
      const double mbar = std::round(residual * 0.01);
      if (mbar > 100.0) {
        limit.Format(L"%.0f %s", 100.0, L"mbar");
        value.Format(L"%.0f %s", mbar, L"mbar");
      }
      break;
    }
    case 2: {
      const double available = path->getAvailablePressure();
      // Keeps the percentage from being divided by nearly zero; the check of the head below still
      // runs.
      if (std::fabs(available) > 1e-10) {
        const double percent = std::round(residual / available * 100.0);
        // Counts in both directions, unlike the head below: 6000 Pa left of 50000 Pa is 12 % and
        // is reported, and so is -12 %.
        if (std::fabs(percent) > 10.0) {
          limit.Format(L"%.0f %s", 10.0, L"%");
          value.Format(L"%.0f %s", percent, L"%");
        }
      }
      const double weight = AwSiphonicDensity() * kGravity;
      const double head = weight > 0.0 ? std::round(residual / weight * 100.0) / 100.0 : 0.0;
      // Runs after the percentage and overwrites its texts, so when both limits are exceeded the
      // message names the metres.
      if (head > 1.0) {
        limit.Format(L"%.2f %s", 1.0, L"m");
        value.Format(L"%.2f %s", head, L"m");
      }
      break;
    }
    default: break;
  }
  if (limit.IsEmpty()) return true;
  const wchar_t* pattern =
      !variationsTried
          ? L"Der Fließweg überschreitet den maximal zulässigen Restdruckverlust von %s (%s).\nDas liegt an den "
            L"verfügbaren oder festgesetzten Nennweiten. Lösen Sie ggf. die Nennweiten\n oder wählen Sie ein "
            L"Rohrsystem mit mehr verfügbaren Nennweiten aus.\nAbhilfe: Bei Überschreitung des Restdruckverlusts "
            L"kann z.B. die Simulation (hydraulisches Gleichgewicht) durchgeführt werden."
      : other ? L"Der Fließweg überschreitet den maximal zulässigen Restdruckverlust von %s (%s).\nDas kann an den "
                L"verfügbaren Nennweiten, stark unterschiedlichen Fließweglängen/ geod. Höhen\noder an zu kurzen "
                L"Einzelanschlussleitungen liegen\nAbhilfe: Bei Überschreitung des Restdruckverlusts kann z.B. die "
                L"Simulation (hydraulisches Gleichgewicht) durchgeführt werden."
              : L"Der Fließweg überschreitet den zul. Restdruckverlust von %s (%s).\nDas kann an den verfügbaren/ "
                L"festgesetzten Nennweiten, stark unterschiedlichen Fließweglängen/ geod. Höhen\noder an zu kurzen "
                L"Einzelanschlussleitungen liegen\nAbhilfe: Bei Überschreitung des Restdruckverlusts kann z.B. die "
                L"Simulation (hydraulisches Gleichgewicht) durchgeführt werden.";
  CString text;
  // The pattern takes the limit first and then the value; each translation has to keep both %s in
  // that order.
  text.Format(TranslateModuleText(pattern).GetString(), limit.GetString(), value.GetString());
  ReportTo(kReportWarning, kLevelSecond, TranslateModuleText(L"Überschreitung des zulässigen Restdrucks"), text,
           {.installation = installation, .flowPath = path});
  return false;
}

// Sizes the siphonic paths one at a time, the one with the least available gradient first, and
// freezes its sections before the next is chosen. False means that at least one path left the
// residual limits; the sizing still runs to the end.
bool DimensioniereNachRWert(vxNetAnlage* installation) {
  if (!installation) return false;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  bool noFixedSizes = true;
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p] || !paths[p]->isDruckentwaesserung()) continue;
    for (INT_PTR i = 0; i < paths[p]->getTeilstrecken().GetSize(); ++i)
      if (const vxNetTeilstrecke* s = paths[p]->getTeilstrecken()[i]; s && s->hasFixedNennweite()) noFixedSizes = false;
  }
  AccumulateSiphonicFlows(installation, false);
  // Marks from an earlier run would make paths and sections count as finished, and they would be
  // passed over.
  installation->clearTeilstreckenMarks();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p)
    if (paths[p]) paths[p]->setMark(0);

  bool result = true;
  for (;;) {
    vxNetFliessweg* critical = nullptr;
    double least = DBL_MAX;
    for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
      vxNetFliessweg* path = paths[p];
      if (!path || path->getMark() != 0 || !path->isDruckentwaesserung()) continue;
      // Worked out anew in each round, because the sizes set for the last critical path also
      // change the losses of the paths that share its sections.
      const double gradient = GetAvailableGradient(path);
      if (gradient < least) {
        least = gradient;
        critical = path;
      }
    }
    // Each round marks one path, so the loop ends once no unmarked siphonic path can be chosen.
    if (!critical) break;
    const double gradient = std::fmax(least, 0.0);
    if (gradient <= 0.0 && !noFixedSizes)
      ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Fehlerhafte Rohrleitungswiderstandsermittlung"),
               awdesign::Text(L"Der Fließweg hat zur Dimensionierung einen R-Wert kleiner/ gleich Null ermittelt.\n "
                              L"Die festgesetzten Dimensionen in der Anlage sind möglicherweise zu klein gewählt.\n "
                              L"Abhilfe: Wählen Sie bei zu geringem dpRest größere Nennweiten."),
               {.installation = installation, .flowPath = critical});
    SizeSectionsFor(critical, gradient);
    // Has to come before the marking below, as marked sections are left out of the variation.
    const bool varied = VariiereAnschlussleitungen(critical);
    if (!CheckResidualPressure(installation, critical, nullptr, varied && noFixedSizes)) result = false;
    critical->setMark(1);
    for (INT_PTR i = 0; i < critical->getTeilstrecken().GetSize(); ++i)
      if (vxNetTeilstrecke* s = critical->getTeilstrecken()[i]) s->setMark(1);
  }
  // The marks are shared working state of paths and sections and must not reach the next function
  // that uses them.
  installation->clearTeilstreckenMarks();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p)
    if (paths[p]) paths[p]->setMark(0);
  RecomputePaths(installation);
  return result;
}

// One pass over all drains, each flow corrected by the pressure error of its own path. Returns the
// deviation that remains over the whole installation.
double AbgleichSchritt(vxNetAnlage* installation, double relaxation) {
  if (!installation) return 0.0;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    AwAblaufEx* drain = DrainOf(paths[p]);
    if (!drain) continue;
    const double d = std::fabs(paths[p]->getLossPerFlowSum());
    // Without a loss per flow there is nothing to divide by, and the drain keeps its flow.
    if (d == 0.0) continue;
    // Too much loss lowers the flow, unused pressure raises it. With a loss of 52000 Pa, 50000 Pa
    // available, a slope of 10000 and relaxation 1 the flow falls by 2000 * 0.5 / 10000 = 0.1.
    const double q = drain->getBalancedFlow() -
                     (paths[p]->getTotalLoss() - paths[p]->getAvailablePressure()) * (relaxation / 2.0) / d;
    if (!std::isfinite(q)) continue;
    drain->setBalancedFlow(q);
    // Done after each drain and not once at the end, so that the next drain already sees the
    // changed flow in the common sections.
    RecalculateSiphonicFlows(installation);
  }
  return GetBalanceDeviation(installation);
}

// Repeats AbgleichSchritt until the deviation is at most 1 Pa, the relaxation has become too small
// or the steps run out. Flows are never rolled back, so the drains keep the values of the last
// step, whatever the end.
AbgleichErgebnis HydraulischerAbgleich(vxNetAnlage* installation) {
  AbgleichErgebnis out;
  if (!installation) return out;
  RecalculateSiphonicFlows(installation);
  double previous = DBL_MAX;
  double r = 1.0;
  double norm = NAN;
  bool converged = false;
  bool stalled = false;
  while (out.steps < kAbgleichMaxSteps) {
    ++out.steps;
    norm = AbgleichSchritt(installation, r);
    if (norm <= 1.0) {
      converged = true;
      break;
    }
    // Without real progress the next step is damped more. The value in previous stays, so the next
    // step has to beat the last good deviation and not the bad one.
    if (std::isnan(norm) || previous - norm < 0.00001) {
      r *= 0.5;
      // Reached at the tenth halving, as 1/1024 is the first value below 0.001.
      if (r < 0.001) {
        stalled = true;
        break;
      }
      continue;
    }
    previous = norm;
  }
  RecalculateSiphonicFlows(installation);
  out.norm = norm;
  out.relaxation = r;
  // Whether the loop stalled or ran out of steps matters only from 10 Pa upwards; a smaller last
  // deviation is accepted in either case.
  if (converged) {
    out.end = AbgleichEnde::Converged;
  } else if (!std::isnan(norm) && norm < 10.0) {
    out.end = AbgleichEnde::Accepted;
  } else {
    out.end = stalled ? AbgleichEnde::Stalled : AbgleichEnde::Capped;
  }
  out.success = out.end == AbgleichEnde::Converged || out.end == AbgleichEnde::Accepted;
  if (auto* siphonic = dynamic_cast<C3806Anlage*>(installation)) siphonic->getErgebnis().factor = r;
  if (!out.success)
    awdesign::ReportInstallation(
        kReportError, kLevelThird, L"Hydraulisches Gleichgewicht nicht erreicht",
        awdesign::Text(
            L"Hydraulisches Gleichgewicht (Simulation) konnte nicht erreicht werden\n Prüfen Sie die "
            L"Dachablauf-Daten auf fehlerhafte Einträge!\n Beachten Sie evtl. auch die Hinweise im Report!\n "
            L"Prüfen Sie die Durchflüsse auf besonders kleine Volumenströme!"),
        installation);
  return out;
}

// Collects the connection pipes that may be varied, nearest the drain first, and the sizes to try,
// largest first. On return both lists are filled or both are empty.
void SammleAnschlussleitungen(vxNetFliessweg* path, std::vector<vxNetTeilstrecke*>& sections, std::vector<int>& sizes) {
  sections.clear();
  sizes.clear();
  if (!path) return;
  const vxNetTeilstreckeArray& all = path->getTeilstrecken();
  const vxNetTeilstrecke* after = nullptr;
  for (INT_PTR i = all.GetSize() - 1; i >= 0; --i) {
    vxNetTeilstrecke* s = all[i];
    if (!s || s->isSingleSiphonicDrain()) continue;
    // The first section that is no connection pipe ends the search, and its size becomes the
    // largest one to try, so that no connection pipe grows wider than the pipe it leads into.
    if (s->getLeitungstyp() != 1) {
      after = s;
      break;
    }
    if (!s->hasFixedNennweite() && s->getMark() == 0) sections.push_back(s);
  }
  if (sections.empty()) return;
  const vxNetTeilstrecke* first = sections.front();
  int size = after && after->getNennweite() > 0 ? after->getNennweite() : first->getPreviousDn(1000);
  while (size >= 40) {
    sizes.push_back(size);
    const int smaller = first->getPreviousDn(size);
    // An unchanged size means that there is no smaller one; without this test the loop would not
    // end.
    if (smaller == size) break;
    size = smaller;
  }
  if (sizes.empty()) sections.clear();
}

// Tries sizes for the connection pipes and keeps the set whose residual pressure fits best. False
// means that there was nothing to vary and the path is unchanged.
bool VariiereAnschlussleitungen(vxNetFliessweg* path) {
  std::vector<vxNetTeilstrecke*> sections;
  std::vector<int> sizes;
  SammleAnschlussleitungen(path, sections, sizes);
  if (sections.empty() || sizes.empty()) return false;
  struct Variation {
    std::vector<int> dns;
    double residual = 0.0;
  };
  // Every trial writes to the real sections and recalculates the path. The sections therefore hold
  // the last trial afterwards, until the chosen sizes are applied once more at the end.
  const auto apply = [&](const std::vector<int>& dns) {
    for (size_t k = 0; k < sections.size(); ++k) {
      sections[k]->setDimensionAll(static_cast<int16_t>(dns[k]));
      sections[k]->assignDimensions();
    }
    path->calculateSiphonicBalance();
    return path->getAvailablePressure() - path->getTotalLoss();
  };
  std::vector<Variation> variations;
  const size_t n = sections.size();
  for (size_t i = 0; i < sizes.size(); ++i) {
    Variation plain;
    plain.dns.assign(n, sizes[i]);
    plain.residual = apply(plain.dns);
    const int last = sections.back()->getNennweite();
    variations.push_back(plain);
    for (size_t step = 1; step <= 2 && n >= 2 && i + step < sizes.size(); ++step)
      for (size_t m = 0; m + 1 < n; ++m) {
        Variation v;
        v.dns.assign(n, last);
        for (size_t k = 0; k <= m; ++k) v.dns[k] = sizes[i + step];
        v.residual = apply(v.dns);
        variations.push_back(v);
      }
  }
  // Points into variations, which must not grow from here on.
  const Variation* chosen = nullptr;
  // With this setting a small surplus goes before a smaller deficit: of -200, 500 and 3000 Pa it
  // takes 500, while the plain search for the least amount below would take -200. That search also
  // steps in when no surplus lies within the limit.
  if (Siphonic().positivePressureBalance != 0) {
    const double limit = GetAllowedResidualPressure(path);
    for (const Variation& v : variations)
      if (v.residual >= 0.0 && v.residual <= limit && (!chosen || v.residual < chosen->residual)) chosen = &v;
  }
  if (!chosen)
    for (const Variation& v : variations)
      if (!chosen || std::fabs(v.residual) < std::fabs(chosen->residual)) chosen = &v;
  if (!chosen) return false;
  apply(chosen->dns);
  return true;
}
