// The sizing of an installation's sections against the permitted loss, the most unfavourable flow
// path first, and the stretches in front of the pressure regulators.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <corebase/WaitMessage.h>
#include <netframework/NetApplication.h>
#include <netframework/NumericHelpers.h>
#include <netframework/vxReportUtil.h>

#include "GasCalcSupport.h"
#include "gaspipe/GasCalc.h"
#include "gaspipe/GasCalculation.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetRohr.h"

using namespace gascalc;

namespace {

// Raises the section to its next larger available DN; false when there is none.
bool RaiseSection(vxGasTeilstrecke* s) {
  int next = 0;
  if (s->hasFixedDn() || !s->getNextLargerDn(s->getEffectiveDn(), next) || next <= s->getEffectiveDn()) return false;
  s->setDnOnComponents(next);
  s->calculate();
  return true;
}

// The first section from the consumer whose DN is smaller than the next one's towards the inlet
// (the last one always counts), among the sized ones when `sizedOnly`; raised when it can be.
bool EnlargeFirstNarrower(vxGasFliessweg* path, bool sizedOnly) {
  const std::vector<vxGasTeilstrecke*> sections = Sections(path);
  for (size_t k = sections.size(); k-- > 0;) {
    vxGasTeilstrecke* s = sections[k];
    if ((sizedOnly && !s->isVisited()) || s->hasFixedDn()) continue;
    if (k > 0 && s->getEffectiveDn() >= sections[k - 1]->getEffectiveDn()) continue;
    return RaiseSection(s);
  }
  return false;
}

}  // namespace

bool InitGasDimensions() {
  vxGasAnlage* installation = Installation();
  bool ok = true;
  for (vxGasFliessweg* p : Paths(installation))
    for (vxGasTeilstrecke* s : Sections(p)) {
      s->harmonisePipeSystem();
      if (s->initDimension()) continue;
      Report(kReportError, 2, T(L"Fehlerhafte Dimensionierung"), T(L"Es wurden keine gültigen Dimensionen gefunden!"),
             installation, nullptr, s, nullptr);
      ok = false;
    }
  if (!ok)
    Report(kReportError, 1, T(L"Ungeeignete Rohrsystemeinstellung"),
           T(L"In einigen Teilstrecken konnten keine Rohrdimensionen gesetzt werden.\n Abhilfe: Gewählte Rohrsysteme "
             L"prüfen ggf. Dimensionen aktivieren."),
           installation, nullptr, nullptr, nullptr);
  return ok;
}

// Per path the figures of its last calculation; per section the sizes and marks they were taken
// at: its DN, fixed and visited marks and the DNs of the sections it leads into (their tee losses
// are the section's). A section whose sizes changed marks every path through it for calculation.
struct GasWorstPathMemo {
  struct Path {
    double length = 0.0, height = 0.0, apparatus = 0.0, fixed = 0.0, visited = 0.0, zeta = 0.0;
    bool known = false;
    bool overReported = false;  // the path's "Überschreitung der Druckverlustgrenze", once per sizing
  };
  struct Section {
    std::vector<int> sizes;
    std::vector<size_t> paths;  // indices of the paths through the section
    // Calculated again (and its figures taken) before a path through it is summed.
    bool stale = true;
    // Its figures of the last calculation, as a flow path's accumulation reads them.
    int regulatorMark = 1;
    bool fixed = false, visited = false;
    double zeta = 0.0, apparatus = 0.0, statics = 0.0, parts = 0.0;
    // Its components from the last on: a pipe's drawn length, or a regulator (NaN).
    std::vector<double> backwards;
  };
  std::vector<vxGasFliessweg*> pathList;
  std::vector<Path> paths;
  std::vector<std::vector<size_t>> pathSections;  // per path its sections' indices
  std::vector<vxGasTeilstrecke*> sectionList;
  std::vector<Section> sections;
  bool built = false;
  // Between two searches the sizing changes only the sections of the path the last one found
  // (their sizes, marks and the DNs they lead into): only those are looked at again.
  size_t lastWorst = SIZE_MAX;
  // Paths are summed from their sections' figures, a section calculated only when its sizes
  // changed; with a path of a given height (it sets its sections' extra heights) every path is
  // calculated whole.
  bool bySections = true;
};

namespace {

void SectionSizes(const vxGasTeilstrecke* s, std::vector<int>& sizes) {
  sizes.clear();
  sizes.push_back(s->getEffectiveDn());
  sizes.push_back((s->hasFixedDn() ? 1 : 0) | (s->isVisited() ? 2 : 0));
  for (INT_PTR i = 0; i < s->getFollowingCount(); ++i)
    if (const vxGasTeilstrecke* next = s->getFollowing(i)) sizes.push_back(next->getEffectiveDn());
}

// The section's figures after its calculation (the pipes and regulators of its components are
// found once: they do not change during the sizing).
void TakeFigures(GasWorstPathMemo::Section& e, const vxGasTeilstrecke* s, bool components) {
  e.regulatorMark = s->getRegulatorMark();
  e.fixed = s->hasFixedDn();
  e.visited = s->isVisited();
  e.zeta = s->getZetaSum();
  e.apparatus = s->getApparatusLoss(0);
  e.statics = s->getStaticPressureDifference(0);
  e.parts = s->getPipeFrictionLoss(0) + s->getSingleResistanceLoss(0) + s->getValveLoss(0);
  if (!components) return;
  e.backwards.clear();
  for (INT_PTR c = s->getBauteilCount() - 1; c >= 0; --c) {
    vxNetBauteil* b = s->getBauteilAt(c);
    if (IsGasRegulator(b))
      e.backwards.push_back(std::nan(""));
    else if (auto* pipe = dynamic_cast<vxNetRohr*>(b))
      e.backwards.push_back(pipe->getDrawnLength());
  }
}

void BuildMemo(GasWorstPathMemo& memo, vxGasAnlage* installation) {
  std::unordered_map<const vxGasTeilstrecke*, size_t> index;
  memo.pathList = Paths(installation);
  for (const vxGasFliessweg* p : memo.pathList)
    if (p->hasGivenHeight()) memo.bySections = false;
  memo.paths.assign(memo.pathList.size(), {});
  memo.pathSections.assign(memo.pathList.size(), {});
  for (size_t p = 0; p < memo.pathList.size(); ++p)
    for (vxGasTeilstrecke* s : Sections(memo.pathList[p])) {
      auto [it, added] = index.emplace(s, memo.sectionList.size());
      if (added) {
        memo.sectionList.push_back(s);
        memo.sections.emplace_back();
        SectionSizes(s, memo.sections.back().sizes);
        TakeFigures(memo.sections.back(), s, true);
      }
      memo.pathSections[p].push_back(it->second);
      memo.sections[it->second].paths.push_back(p);
    }
  memo.built = true;
}

// Takes the section's present sizes; every path through it is calculated afresh when they changed.
void RefreshSection(GasWorstPathMemo& memo, size_t k, std::vector<int>& scratch) {
  SectionSizes(memo.sectionList[k], scratch);
  if (scratch == memo.sections[k].sizes) return;
  memo.sections[k].sizes.swap(scratch);
  memo.sections[k].stale = true;
  for (size_t p : memo.sections[k].paths) memo.paths[p].known = false;
}

// The path's figures as its calculation (behind the regulator, as the accumulation) sums them,
// in the same order, from its sections' figures; a section whose sizes changed is calculated first.
void SumPath(GasWorstPathMemo& memo, size_t i, GasWorstPathMemo::Path& e, std::vector<size_t>& calculated) {
  const std::vector<size_t>& ks = memo.pathSections[i];
  calculated.clear();
  for (size_t k : ks) {
    GasWorstPathMemo::Section& f = memo.sections[k];
    if (!f.stale) continue;
    memo.sectionList[k]->calculate();
    TakeFigures(f, memo.sectionList[k], false);
    f.stale = false;
    calculated.push_back(k);
  }
  const GasEinstellungen* settings = GetGasSettings();
  const bool staticCounts = settings && settings->schwereDruck != 0;
  double zeta = 0.0, apparatus = 0.0, height = 0.0, fixed = 0.0, visited = 0.0;
  for (size_t k : ks) {
    const GasWorstPathMemo::Section& f = memo.sections[k];
    if (f.regulatorMark != 1) continue;
    zeta += f.zeta;
    apparatus += f.apparatus;
    if (staticCounts) height += f.statics;
    if (f.fixed)
      fixed += f.parts;
    else if (f.visited)
      visited += f.parts;
  }
  // The free pipe length from the consumer back to the first regulator.
  double length = 0.0;
  for (auto it = ks.rbegin(); it != ks.rend(); ++it) {
    const GasWorstPathMemo::Section& f = memo.sections[*it];
    const bool counts = !f.fixed && !f.visited;
    bool regulator = false;
    for (double l : f.backwards) {
      if (std::isnan(l)) {
        regulator = true;
        break;
      }
      if (counts) length += l;
    }
    if (regulator) break;
  }
  e.length = std::max(length, 1.0);
  e.height = GetGasProcedure() == kGasTrgi2018 ? RoundToDecimals(height, 0) : height;
  e.apparatus = apparatus;
  e.fixed = fixed;
  e.visited = visited;
  e.zeta = zeta;
}

}  // namespace

vxGasFliessweg* FindWorstFlowPath(double& rmin, GasWorstPathMemo* memo) {
  vxGasAnlage* installation = Installation();
  const double budget = Settings().zulDp;
  vxGasFliessweg* worst = nullptr;
  rmin = DBL_MAX;
  GasWorstPathMemo fresh;
  GasWorstPathMemo& m = memo ? *memo : fresh;
  if (!m.built) BuildMemo(m, installation);
  std::vector<int> scratch;
  std::vector<size_t> calculated;
  if (m.lastWorst == SIZE_MAX || !m.bySections) {
    for (size_t k = 0; k < m.sectionList.size(); ++k) RefreshSection(m, k, scratch);
  } else {
    for (size_t k : m.pathSections[m.lastWorst]) RefreshSection(m, k, scratch);
  }
  size_t worstIndex = SIZE_MAX;
  for (size_t i = 0; i < m.pathList.size(); ++i) {
    vxGasFliessweg* p = m.pathList[i];
    if (p->isVisited()) continue;
    GasWorstPathMemo::Path& e = m.paths[i];
    if (!e.known && m.bySections) {
      SumPath(m, i, e, calculated);
      // A calculation may change marks (fixed DNs checked): the sizes after it count.
      for (size_t k : calculated) RefreshSection(m, k, scratch);
      e.known = true;
    } else if (!e.known) {
      p->calculate();
      e.length = std::max(p->getFreeLengthToRegulator(), 1.0);
      e.height = p->getHeightLoss(0);
      e.apparatus = p->getApparatusLoss(0);
      e.fixed = p->getFixedDnLoss(0);
      e.visited = p->getVisitedLoss(0);
      e.zeta = p->getZetaSum();
      // The calculation itself may change marks (fixed DNs checked): the sizes after it count.
      for (size_t k : m.pathSections[i]) RefreshSection(m, k, scratch);
      e.known = true;
    }
    const double length = e.length, h = e.height, a = e.apparatus, f = e.fixed;
    double r = (budget - h - a - f - e.visited - e.zeta) / length;
    if (!std::isfinite(r)) r = 0.0;
    if (r < 0.0) {
      r = 0.0;
      if ((budget - h - a - f) / length <= 0.0 && !e.overReported) {
        e.overReported = true;
        CString text;
        text.Format(T(L"Die Druckverluste durch Apparate (%.0f Pa) und Höhe (%.0f Pa)\nsowie festgesetzte "
                      L"Leitungsdimensionen (%.0f Pa) sind größer als der zugelassene Druckverlust von dp = %.0f Pa"),
                    a, h, f, budget);
        Report(kReportError, 1, T(L"Überschreitung der Druckverlustgrenze"), text, installation, p, nullptr, nullptr);
      }
    }
    if (r < rmin) {
      rmin = r;
      worst = p;
      worstIndex = i;
    }
  }
  m.lastWorst = worstIndex;
  if (!worst) rmin = 0.0;
  return worst;
}

void ChooseGradientStep(double rmin, double& rtarget, double& step) {
  rtarget = rmin;
  if (GetGasProcedure() == kGasTrgi2018) {
    if (rmin <= 0.2)
      step = 0.5;
    else if (rmin <= 2)
      step = 0.2;
    else if (rmin <= 5)
      step = 0.5;
    else if (rmin <= 10)
      step = 1;
    else if (rmin <= 20)
      step = 2;
    else
      step = rmin / 20.0;
    return;
  }
  if (rmin <= 10)
    step = 0.5;
  else if (rmin <= 20)
    step = 1;
  else if (rmin <= 50)
    step = 2;
  else
    step = rmin / 20.0;
  if (rmin / step < 10.0) step = rmin / 10.0;
}

void SizeFlowPathSections(vxGasFliessweg* path, double rtarget) {
  const GasEinstellungen& settings = Settings();
  const double vmax = settings.useWMax != 0 ? settings.wMax : 0.0;
  const std::vector<vxGasTeilstrecke*> sections = Sections(path);
  int startDn = 0;
  for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
    vxGasTeilstrecke* s = *it;
    if (s->getRegulatorMark() != 1 && settings.dimPreDr == 0) break;
    if (!s->isVisited()) s->dimension(startDn, rtarget, vmax, true);
    startDn = s->getEffectiveDn();
  }
}

bool EnlargeSizedSection(vxGasFliessweg* path) { return EnlargeFirstNarrower(path, true); }

bool EnlargeNarrowerSection(vxGasFliessweg* path) { return EnlargeFirstNarrower(path, false); }

bool AreVelocitiesWithinLimit(vxGasFliessweg* path) {
  const GasEinstellungen& settings = Settings();
  if (settings.useWMax == 0) return true;
  for (vxGasTeilstrecke* s : Sections(path))
    if (!s->hasFixedDn() && s->getVelocity() > settings.wMax) return false;
  return true;
}

void SizeGasNetwork() {
  vxGasAnlage* installation = Installation();
  if (!installation) return;
  ResetFlowPathMarks(installation);
  const double budget = Settings().zulDp;
  const bool trgi2018 = GetGasProcedure() == kGasTrgi2018;
  const int passes = std::max(1, GetCurrentInstallationFlowPathCount());
  CWaitMessage* wait = GetWaitMessage();
  GasWorstPathMemo memo;
  const vxGasFliessweg::SizingSums sums;
  // The search calculates a section again only when its sizes changed: every one once first.
  for (vxGasTeilstrecke* s : InstallationSections(installation)) s->forgetCalculation();
  for (int pass = 1;; ++pass) {
    if (wait) wait->SetProzent(std::min(100, pass * 100 / passes));
    double rmin = 0.0;
    vxGasFliessweg* worst = FindWorstFlowPath(rmin, &memo);
    if (!worst) break;
    if (rmin < 0.1) rmin = 0.1;
    if (trgi2018) rmin = RoundHalfUp(rmin);
    if (pass == 1) installation->setWorstPath(worst);
    worst->calculateChanged();
    double rtarget = 0.0, step = 0.0;
    ChooseGradientStep(rmin, rtarget, step);
    // Largest sizes first: a path that cannot keep the budget even so is enlarged where sized.
    SizeFlowPathSections(worst, 0.0);
    worst->calculateChanged();
    if (budget - PathLoss(worst) < 0.0) do {
        if (!EnlargeSizedSection(worst)) break;
        worst->calculateChanged();
      } while (budget - PathLoss(worst) <= 0.0);
    double prev = 0.0;
    for (;;) {
      const double remembered = prev;
      SizeFlowPathSections(worst, rtarget);
      worst->calculateChanged();
      const double diff = budget - PathLoss(worst);
      if (diff > 0.0) {
        if (remembered < 0.0) break;
        rtarget += step;
        if (rtarget > 3.0 * rmin && rtarget > 10.0) break;
        prev = diff;
      } else if (diff == 0.0) {
        break;
      } else if (remembered > 0.0) {
        rtarget -= step;
        SizeFlowPathSections(worst, rtarget);
        worst->calculateChanged();
        break;
      } else {
        rtarget -= step;
        prev = diff;
        if (rtarget < 0.0) break;
      }
    }
    // How the search ended: a path still over the budget says so (its sizes are the largest the
    // search reached).
    if (const double loss = PathLoss(worst); budget - loss < 0.0) {
      CString text;
      text.Format(T(L"Der Strömungsweg hält den zulässigen Druckverlust von %.0f Pa auch mit den größten "
                    L"erreichbaren Nennweiten nicht ein (%.0f Pa)."),
                  budget, loss);
      Report(kReportWarning, 2, T(L"Dimensionierung über dem zulässigen Druckverlust"), text, installation, worst,
             nullptr, nullptr);
    }
    worst->setVisited(true);
  }
  CheckRegulatorSupplyStretches();
  if (trgi2018)
    for (vxGasFliessweg* p : Paths(installation))
      for (vxGasTeilstrecke* s : Sections(p)) {
        auto* consumer = dynamic_cast<vxGasVerbraucher*>(s->getLastBauteil());
        if (!consumer || consumer->getConnectionDn() <= s->getEffectiveDn()) continue;
        if (s->hasFixedDn()) {
          CString text;
          text.Format(
              T(L"Die Anschlussdimension dieses Verbrauchers (DN %d) ist größer als die ermittelte Dimension "
                L"dieser Teilstrecke (DN %d). Dies ist nach TRGI 2018 nicht zulässig.\nAbhilfe 1: Lösen Sie die "
                L"Dimensionen der Teilstrecke.\nAbhilfe 2: Setzen Sie die Teilstreckendimension auf die "
                L"Verbraucherdimension."),
              consumer->getConnectionDn(), s->getEffectiveDn());
          Report(kReportError, 1, T(L"Fehlerhafte fallende Dimensionierung"), text, installation, p, s, consumer);
          continue;
        }
        bool raised = false;
        while (s->getEffectiveDn() < consumer->getConnectionDn() && RaiseSection(s)) raised = true;
        if (raised) p->calculate();
      }
  for (vxGasFliessweg* p : Paths(installation)) {
    const std::vector<vxGasTeilstrecke*> sections = Sections(p);
    for (size_t k = sections.size() - (sections.empty() ? 0 : 1); k-- > 0;) {
      vxGasTeilstrecke* s = sections[k];
      const vxGasTeilstrecke* before = sections[k + 1];
      if (s->hasFixedDn() || s->getOperatingPressure(0) != before->getOperatingPressure(0)) continue;
      while (s->getEffectiveDn() < before->getEffectiveDn() && RaiseSection(s)) {}
    }
    // Only the sections whose sizes changed since their last calculation are calculated again.
    p->calculateChanged();
  }
  for (vxGasTeilstrecke* s : InstallationSections(installation)) s->recordSizedDn();
  ResetFlowPathMarks(installation);
}

void CheckRegulatorSupplyStretches() {
  vxGasAnlage* installation = Installation();
  if (!installation) return;
  installation->clearSupplyStretches();
  ResetFlowPathMarks(installation);
  for (vxGasFliessweg* p : Paths(installation)) {
    const std::vector<vxGasTeilstrecke*> sections = Sections(p);
    vxNetBauteil* regulator = nullptr;
    size_t upTo = 0;
    for (size_t k = 0; k < sections.size() && !regulator; ++k)
      if ((regulator = FindIn(sections[k], IsGasRegulator))) upTo = k;
    if (!regulator || regulator->isVisited()) continue;
    regulator->setVisited(true);
    auto stretch = std::make_unique<vxGasFliessweg>();
    for (size_t k = 0; k <= upTo; ++k) stretch->addTeilstrecke(sections[k], false);
    installation->addSupplyStretch(std::move(stretch));
  }
  for (vxNetBauteil* b : installation->getBauteile())
    if (IsGasRegulator(b)) b->setVisited(false);
  ResetFlowPathMarks(installation);
  const auto pipeLength = [](const vxGasFliessweg* s) {
    double length = 0.0;
    for (const vxNetTeilstrecke* section : s->getTeilstrecken())
      for (vxNetBauteil* b : section->getBauteile())
        if (auto* pipe = dynamic_cast<vxGasRohr*>(b)) length += pipe->getCalculatedLength();
    return length;
  };
  std::vector<std::unique_ptr<vxGasFliessweg>>& stretches = installation->supplyStretchList();
  std::stable_sort(stretches.begin(), stretches.end(),
                   [&](const std::unique_ptr<vxGasFliessweg>& a, const std::unique_ptr<vxGasFliessweg>& b) {
                     return pipeLength(a.get()) < pipeLength(b.get());
                   });
  if (!GetInstallationStart(installation)) return;
  const double supply = GetInstallationSupplyPressure(installation);
  const int procedure = GetGasProcedure();
  const double budget = Settings().zulDp;
  for (const std::unique_ptr<vxGasFliessweg>& stretch : stretches) {
    const vxNetTeilstrecke* last = stretch->getTeilstrecke(stretch->getTeilstrecken().GetSize() - 1);
    auto* regulator = dynamic_cast<vxGasDruckregler*>(last ? FindIn(last, IsGasRegulator) : nullptr);
    if (!regulator) continue;
    const double out = regulator->getOutletPressure(0), dpMin = regulator->getMinPressureDifference(0);
    double available = supply - out - dpMin;
    if (available <= 0.0) {
      CString text;
      text.Format(T(L"Der verfügbare Druck in der Strecke ab Versorgungsstelle bis zu diesem Regler ist zu "
                    L"gering:\ndpVerf = pe(Versorgungsstelle) - pe(Reglerausgang) - dp(MinRegeldruck)\ndpVerf = %.2f - "
                    L"%.2f - %.2f = %.2f mbar\nBitte die Versorgungsstelle/ Druckregler-Einstellungen prüfen."),
                  supply / 100.0, out / 100.0, dpMin / 100.0, available / 100.0);
      Report(kReportError, 1, T(L"Unterschreitung des Mindestversorgungsdruckgrenze"), text, installation, nullptr,
             nullptr, regulator);
      continue;
    }
    double limit = budget;
    if ((procedure == 1 || procedure == 4) && budget / 5000.0 >= 0.0) limit = budget / 5000.0 * supply;
    if (procedure == 2 && budget / 2300.0 >= 0.0) limit = budget / 2300.0 * supply;
    available = std::min(available, limit);
    stretch->accumulateAll();
    while (stretch->getTotalLoss(0) > available || !AreVelocitiesWithinLimit(stretch.get())) {
      if (!EnlargeNarrowerSection(stretch.get())) break;
      stretch->accumulateAll();
    }
    stretch->accumulateAll();
    const double loss = stretch->getTotalLoss(0);
    if (loss <= available) continue;
    CString text;
    text.Format(T(L"Die Druckverluste von %.0f %s in der Strecke ab Versorgungsstelle bis zu diesem Regler "
                  L"überschreiten\nden zugelassenen/ möglichen Druckverlust von %.0f %s um %.0f %s.\nBitte höhere "
                  L"Dimensionen zulassen oder die Druckeinstellungen an der Versorgungsstelle/ am Druckregler prüfen."),
                loss, T(L"Pa").GetString(), available, T(L"Pa").GetString(), loss - available, T(L"Pa").GetString());
    Report(kReportError, 1, T(L"Überschreitung der Druckgrenzen"), text, installation, nullptr, nullptr, regulator);
  }
}
