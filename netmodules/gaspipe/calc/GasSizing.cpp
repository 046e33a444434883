// The sizing of an installation's sections against the permitted loss, the most unfavourable flow
// path first, and the stretches in front of the pressure regulators.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <queue>
#include <set>
#include <utility>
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
      Report(kReportError, kLevelSecond, T(L"Fehlerhafte Dimensionierung"),
             T(L"Es wurden keine gültigen Dimensionen gefunden!"), installation, nullptr, s, nullptr);
      ok = false;
    }
  if (!ok)
    Report(kReportError, kLevelFirst, T(L"Ungeeignete Rohrsystemeinstellung"),
           T(L"In einigen Teilstrecken konnten keine Rohrdimensionen gesetzt werden.\n Abhilfe: Gewählte Rohrsysteme "
             L"prüfen ggf. Dimensionen aktivieren."),
           installation, nullptr, nullptr, nullptr);
  return ok;
}

// Per path the figures of its last calculation; per section the sizes and marks they were taken
// at: its DN, fixed and visited marks and the DNs of the sections it leads into (their tee losses
// are the section's). A section whose sizes changed is calculated again at the first path through
// it the search looks at; the sums of the paths below it follow in the tree of their sections.
struct GasWorstPathMemo {
  struct Path {
    double length = 0.0, height = 0.0, apparatus = 0.0, fixed = 0.0, visited = 0.0, zeta = 0.0;
    bool known = false;
    uint64_t taken = 0;         // the serial of the last node's sums it was taken at (by the tree)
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
    std::vector<size_t> nodes;  // its places in the tree of the paths' sections
    size_t open = 0;            // paths[open] on: the paths through it not known to be visited
  };
  // The paths' sections as a tree from the inlet: a node is a section after the nodes before it,
  // shared by every path that begins so. Its sums are those of the path's accumulation up to it,
  // added in the same order: a path's sums are its last node's, and a section's new figures are
  // added again below its nodes only.
  struct Node {
    std::vector<size_t> ends;  // the paths that end at it
    size_t section = 0, above = 0;
    uint64_t serial = 0;  // changes whenever its sums are summed again
    std::vector<size_t> below;
    double zeta = 0.0, apparatus = 0.0, height = 0.0, fixed = 0.0, visited = 0.0;
  };
  std::vector<Node> nodes;
  std::vector<size_t> pathEnd;    // per path its last node
  std::vector<char> lengthKnown;  // per path: its free length is still that of its sections' marks
  std::vector<size_t> staleList;  // sections that were marked stale (some may be calculated since)
  std::vector<size_t> scratchNodes;
  uint64_t nodeSerials = 0;
  // The paths to look at again, in the order of their numbers: those whose figures may have
  // changed and those where a stale section is due for calculation.
  std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>> due;
  std::vector<char> queued, calculationDue;
  // Every path looked at and not visited by its ratio, the least first (the lower number on ties).
  std::set<std::pair<double, size_t>> byRatio;
  std::vector<double> ratio;
  std::vector<char> ranked;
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
  // The tree: per node its section and the nodes below it by section.
  std::vector<std::unordered_map<size_t, size_t>> below(1);
  memo.nodes.assign(1, {});  // node 0: the inlet, before every section
  memo.pathEnd.assign(memo.pathList.size(), 0);
  for (size_t p = 0; p < memo.pathList.size(); ++p) {
    size_t at = 0;
    for (size_t k : memo.pathSections[p]) {
      auto [it, added] = below[at].emplace(k, memo.nodes.size());
      if (added) {
        memo.nodes.emplace_back();
        memo.nodes.back().section = k;
        memo.nodes.back().above = at;
        memo.nodes[at].below.push_back(it->second);
        memo.sections[k].nodes.push_back(it->second);
        below.emplace_back();
      }
      at = it->second;
    }
    memo.pathEnd[p] = at;
    memo.nodes[at].ends.push_back(p);
  }
  memo.lengthKnown.assign(memo.pathList.size(), 0);
  memo.queued.assign(memo.pathList.size(), 0);
  memo.calculationDue.assign(memo.pathList.size(), 0);
  memo.ratio.assign(memo.pathList.size(), 0.0);
  memo.ranked.assign(memo.pathList.size(), 0);
  for (size_t p = 0; p < memo.pathList.size(); ++p) {
    memo.due.push(p);
    memo.queued[p] = 1;
  }
  for (size_t k = 0; k < memo.sections.size(); ++k) memo.staleList.push_back(k);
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

// As RefreshSection, for the search by the tree: a section whose sizes changed is stale.
void RefreshStale(GasWorstPathMemo& memo, size_t k, std::vector<int>& scratch) {
  SectionSizes(memo.sectionList[k], scratch);
  if (scratch == memo.sections[k].sizes) return;
  memo.sections[k].sizes.swap(scratch);
  if (!memo.sections[k].stale) memo.staleList.push_back(k);
  memo.sections[k].stale = true;
}

void Due(GasWorstPathMemo& memo, size_t p) {
  if (memo.queued[p]) return;
  memo.queued[p] = 1;
  memo.due.push(p);
}

// The node's sums: those above it and, behind the regulator, its section's figures, in the order
// the flow path's accumulation adds them.
void SumNode(GasWorstPathMemo::Node& node, const GasWorstPathMemo::Node& above, const GasWorstPathMemo::Section& f,
             bool staticCounts) {
  node.zeta = above.zeta;
  node.apparatus = above.apparatus;
  node.height = above.height;
  node.fixed = above.fixed;
  node.visited = above.visited;
  if (f.regulatorMark != 1) return;
  node.zeta += f.zeta;
  node.apparatus += f.apparatus;
  if (staticCounts) node.height += f.statics;
  if (f.fixed)
    node.fixed += f.parts;
  else if (f.visited)
    node.visited += f.parts;
}

// The sums of the nodes at and below the section's places, after its figures changed.
void SumBelow(GasWorstPathMemo& memo, size_t k, bool staticCounts) {
  std::vector<size_t>& todo = memo.scratchNodes;
  for (size_t start : memo.sections[k].nodes) {
    todo.assign(1, start);
    while (!todo.empty()) {
      GasWorstPathMemo::Node& node = memo.nodes[todo.back()];
      todo.pop_back();
      SumNode(node, memo.nodes[node.above], memo.sections[node.section], staticCounts);
      node.serial = ++memo.nodeSerials;
      for (size_t p : node.ends) Due(memo, p);
      todo.insert(todo.end(), node.below.begin(), node.below.end());
    }
  }
}

// The free pipe length from the consumer back to the first regulator, over the sections without
// fixed DN and not visited.
double FreeLength(const GasWorstPathMemo& memo, size_t i) {
  const std::vector<size_t>& ks = memo.pathSections[i];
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
  return length;
}

// The stale section calculated and its figures taken: the sums below its places follow, and the
// paths through it take their length again when its marks changed.
void CalculateStale(GasWorstPathMemo& memo, size_t k, bool staticCounts) {
  GasWorstPathMemo::Section& f = memo.sections[k];
  const bool fixed = f.fixed, visited = f.visited;
  memo.sectionList[k]->calculate();
  TakeFigures(f, memo.sectionList[k], false);
  f.stale = false;
  SumBelow(memo, k, staticCounts);
  if (f.fixed != fixed || f.visited != visited)
    for (size_t p : f.paths) {
      memo.lengthKnown[p] = 0;
      Due(memo, p);
    }
}

// The first path through the section at or after `from` that is not visited; SIZE_MAX when none
// (the visited ones before the first such path are passed for good: a path visited in the sizing
// stays visited).
size_t FirstOpenPath(GasWorstPathMemo& memo, size_t k, size_t from) {
  GasWorstPathMemo::Section& f = memo.sections[k];
  while (f.open < f.paths.size() && memo.pathList[f.paths[f.open]]->isVisited()) ++f.open;
  for (auto at = std::lower_bound(f.paths.begin() + static_cast<std::ptrdiff_t>(f.open), f.paths.end(), from);
       at != f.paths.end(); ++at)
    if (!memo.pathList[*at]->isVisited()) return *at;
  return SIZE_MAX;
}

// The path's ratio (Pa/m left for its free pipes) from its figures; a path that cannot keep the
// budget even without its free pipes is reported once.
double PathRatio(GasWorstPathMemo::Path& e, vxGasFliessweg* p, double budget, vxGasAnlage* installation) {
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
      Report(kReportError, kLevelFirst, T(L"Überschreitung der Druckverlustgrenze"), text, installation, p, nullptr,
             nullptr);
    }
  }
  return r;
}

// The search by the tree. The paths are looked at in the order of their numbers, only those whose
// figures may have changed: a stale section is calculated at the first path through it that is
// not visited (the path's stale sections in its order), which changes only the paths from there
// on, so the calculations, the reports and the ratios come as a look at every path would give
// them; the least ratio (the lower number on ties) is the worst path.
size_t FindWorstBySections(GasWorstPathMemo& m, double budget, vxGasAnlage* installation) {
  std::vector<int> scratch;
  std::vector<size_t> calculated;
  const GasEinstellungen* gas = GetGasSettings();
  const bool staticCounts = gas && gas->schwereDruck != 0;
  const bool trgi2018 = GetGasProcedure() == kGasTrgi2018;
  if (m.lastWorst == SIZE_MAX) {
    for (size_t k = 0; k < m.sectionList.size(); ++k) RefreshStale(m, k, scratch);
  } else {
    for (size_t k : m.pathSections[m.lastWorst]) RefreshStale(m, k, scratch);
  }
  std::vector<size_t> stale;
  stale.swap(m.staleList);
  // A stale section whose paths are all visited is calculated in no search again: it stays stale
  // and leaves the list.
  for (size_t k : stale) {
    if (!m.sections[k].stale) continue;
    if (const size_t p = FirstOpenPath(m, k, 0); p != SIZE_MAX) {
      m.staleList.push_back(k);
      m.calculationDue[p] = 1;
      Due(m, p);
    }
  }
  while (!m.due.empty()) {
    const size_t i = m.due.top();
    m.due.pop();
    m.queued[i] = 0;
    vxGasFliessweg* p = m.pathList[i];
    if (p->isVisited()) {
      m.calculationDue[i] = 0;
      continue;
    }
    if (m.calculationDue[i]) {
      m.calculationDue[i] = 0;
      calculated.clear();
      for (size_t k : m.pathSections[i])
        if (m.sections[k].stale) {
          CalculateStale(m, k, staticCounts);
          calculated.push_back(k);
        }
      // A calculation may change marks (fixed DNs checked): the sizes after it count.
      for (size_t k : calculated) {
        RefreshStale(m, k, scratch);
        if (!m.sections[k].stale) continue;
        if (const size_t q = FirstOpenPath(m, k, i + 1); q != SIZE_MAX) {
          m.calculationDue[q] = 1;
          Due(m, q);
        }
      }
    }
    GasWorstPathMemo::Path& e = m.paths[i];
    if (!m.lengthKnown[i]) {
      e.length = std::max(FreeLength(m, i), 1.0);
      m.lengthKnown[i] = 1;
    }
    if (const GasWorstPathMemo::Node& end = m.nodes[m.pathEnd[i]]; e.taken != end.serial || end.serial == 0) {
      e.height = trgi2018 ? RoundToDecimals(end.height, 0) : end.height;
      e.apparatus = end.apparatus;
      e.fixed = end.fixed;
      e.visited = end.visited;
      e.zeta = end.zeta;
      e.taken = end.serial;
    }
    const double r = PathRatio(e, p, budget, installation);
    if (m.ranked[i]) m.byRatio.erase({m.ratio[i], i});
    m.byRatio.emplace(r, i);
    m.ratio[i] = r;
    m.ranked[i] = 1;
  }
  while (!m.byRatio.empty() && m.pathList[m.byRatio.begin()->second]->isVisited()) {
    m.ranked[m.byRatio.begin()->second] = 0;
    m.byRatio.erase(m.byRatio.begin());
  }
  if (m.byRatio.empty() || !(m.byRatio.begin()->first < DBL_MAX)) return SIZE_MAX;
  return m.byRatio.begin()->second;
}

}  // namespace

std::shared_ptr<GasWorstPathMemo> NewGasWorstPathMemo() { return std::make_shared<GasWorstPathMemo>(); }

vxGasFliessweg* FindWorstFlowPath(double& rmin, GasWorstPathMemo* memo) {
  vxGasAnlage* installation = Installation();
  const double budget = Settings().zulDp;
  GasWorstPathMemo fresh;
  GasWorstPathMemo& m = memo ? *memo : fresh;
  if (!m.built) BuildMemo(m, installation);
  if (m.bySections) {
    m.lastWorst = FindWorstBySections(m, budget, installation);
    if (m.lastWorst == SIZE_MAX) {
      rmin = 0.0;
      return nullptr;
    }
    rmin = m.ratio[m.lastWorst];
    return m.pathList[m.lastWorst];
  }
  // With a given height every path is calculated whole.
  vxGasFliessweg* worst = nullptr;
  rmin = DBL_MAX;
  std::vector<int> scratch;
  if (m.lastWorst == SIZE_MAX) {
    for (size_t k = 0; k < m.sectionList.size(); ++k) RefreshSection(m, k, scratch);
  } else {
    for (size_t k : m.pathSections[m.lastWorst]) RefreshSection(m, k, scratch);
  }
  size_t worstIndex = SIZE_MAX;
  for (size_t i = 0; i < m.pathList.size(); ++i) {
    vxGasFliessweg* p = m.pathList[i];
    if (p->isVisited()) continue;
    GasWorstPathMemo::Path& e = m.paths[i];
    if (!e.known) {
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
    const double r = PathRatio(e, p, budget, installation);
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

// The sizes of the current gas installation's sections, enlarged where a path breaks its budget.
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
      Report(kReportWarning, kLevelSecond, T(L"Dimensionierung über dem zulässigen Druckverlust"), text, installation,
             worst, nullptr, nullptr);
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
          Report(kReportError, kLevelFirst, T(L"Fehlerhafte fallende Dimensionierung"), text, installation, p, s,
                 consumer);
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
      Report(kReportError, kLevelFirst, T(L"Unterschreitung des Mindestversorgungsdruckgrenze"), text, installation,
             nullptr, nullptr, regulator);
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
    Report(kReportError, kLevelFirst, T(L"Überschreitung der Druckgrenzen"), text, installation, nullptr, nullptr,
           regulator);
  }
}
