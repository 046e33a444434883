// Pipe sizing of an installation: sections by velocity and minimum DN, flow paths by the gradient
// of the most unfavourable one (halving between support points, or a root search), the final
// enlargement, falling dimensions, negative remaining pressures, flushing devices and the minimum
// flow pressure check.
//
// Local helpers: the progress text, the flow-path tests, the candidate queue of the R-value sizing
// (each candidate's balance is recalculated only when one of its sections changed).
#include "sizing/PipeSizing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <corebase/BetaCode.h>
#include <corebase/Units.h>
#include <corebase/WaitMessage.h>
#include <netcommon/UnitSettings.h>
#include <netframework/NumericHelpers.h>
#include <netframework/UnitFactors.h>

#include "ModuleText.h"
#include "netmodel/CalculationCodes.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include <netframework/NetApplication.h>
#include <netframework/FormattedText.h>
#include "potablenet/NetTexts.h"
#include "sizing/CalculationReport.h"
#include "sizing/PressureSetup.h"
#include "sizing/Rounding.h"
#include "sizing/SizingChecks.h"
#include "sizing/SizingRun.h"
#include "sizing/StageTreeSums.h"
#include "TwReportLevels.h"

using UngFliessweg = vxNetAnlage::ungFliesswegDaten;

namespace {

constexpr double kMinGradient = 1.0;          // Pa/m: the smallest gradient a flow path is sized for
constexpr double kLowGradient = 0.01;         // Pa/m: support point of a flow path without pressure
constexpr double kMinLength = 0.01;           // m: the least length of a flow path's stage
constexpr double kVelocityMargin = 1.001;     // velocities up to this share of the limit pass
constexpr double kBisectionTolerance = 0.01;  // Pa/m
constexpr int kMaxSteps = 200;                // cap of every enlargement and halving loop
constexpr int32_t kFlushDnCap = 25;           // a branch DN above 24 counts as 25
constexpr int kFlushingDevice = 3;            // flushing kind of a flushing device

double RoundPa(double pressure) { return RoundToDecimals(pressure, 0); }

bool DimFallend() {
  const C1988Config* settings = GetModuleSettings();
  return settings && settings->alwaysSizeFalling != 0;
}

bool HoldsPipe(const vxNetTeilstrecke& section) { return section.findBauteilByType(BT_ROHR) != nullptr; }
bool InRing(const vxNetTeilstrecke& section) { return section.getRingFlag() != 0; }
bool HasInliner(const vxNetTeilstrecke& section) { return section.getDimension().hasInliner(); }
bool IsFixed(const vxNetTeilstrecke& section) { return section.getDimension().set; }
int StageOf(const vxNetTeilstrecke& section) { return std::max(section.getDruckzone(), 0); }
int NetOf(const vxNetTeilstrecke& section) { return std::max<int>(section.getTeilnetzTiefe(), 0); }

int FirstNet(const vxNetFliessweg& path) {
  return path.getTeilstreckenCount() > 0 ? NetOf(*path.getTeilstreckeAt(0)) : 0;
}

// The flow path's pressure balance of the stage (-1 all) from its sections as they are.
void Balance(const SizingRun& run, vxNetFliessweg& path, int stage) {
  path.accumulateSections(false, stage, run.lengths());
}

// The wait message's text and a percentage that only rises.
class Progress {
 public:
  Progress(vxNetAnlage* installation, const wchar_t* step) : m_wait(GetWaitMessage()) {
    if (!m_wait) return;
    m_wait->Show(installation->getDisplayName() + L"\n" + Translate(step), 0);
    m_percent = 0;
  }
  void set(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (!m_wait || percent <= m_percent) return;
    m_percent = percent;
    m_wait->SetProzent(percent);
  }

 private:
  CWaitMessage* m_wait;
  int m_percent = 0;
};

// ---- sizing by velocity

// Enlarges the section until its velocity keeps the limit and its DN the minimum.
void SizeByVelocity(vxNetTeilstrecke& section) {
  section.calculateComponents();
  int32_t minDn = -1;
  float limit = 0.0f;
  if (!section.getDimensionLimits(&minDn, nullptr, &limit)) return;
  int32_t previous = 0;
  for (int pass = 0; pass < kMaxSteps; ++pass) {
    const int32_t dn = section.getDimension().DN;
    const bool tooFast = limit > 0.0f && std::fabs(section.getDruckverlust().velocity) > kVelocityMargin * limit;
    if (!tooFast && (minDn <= 0 || dn >= minDn)) break;
    if (pass > 0 && dn <= previous) break;
    previous = dn;
    section.increaseDimension();
    section.calculateComponents();
  }
}

// ---- the most unfavourable flow path

struct Candidate {
  vxNetFliessweg* path = nullptr;
  double gradient = 0.0;  // Pa/m
  bool linkedStart = false;
};

bool IsOpen(const vxNetFliessweg& path, int stage) {
  return !path.isVisited() && path.hasEndBauteil() && path.getTeilbilanzCount() >= stage;
}

// The elements named so far by "Fehlender Druck zur Dimensionierung": the report names the stage's
// next component (else the flow path) alone, so naming one again would only merge into it.
using MissingPressureReports = std::unordered_set<const vxNetObject*>;

// Recalculates the candidate's balance of the stage (sections as they are; along the tree with
// `tree`) and its gradient; a stage without pressure is reported (once per element when `reported`
// is given).
void Evaluate(SizingRun& run, Candidate& candidate, int stage, MissingPressureReports* reported = nullptr,
              const StageTreeSums* tree = nullptr) {
  vxNetFliessweg& path = *candidate.path;
  if (tree)
    tree->balance(path);
  else
    Balance(run, path, stage);
  candidate.linkedStart = stage == 0 && StartsAtLinkedRiserInlet(path);
  const double length = std::max<double>(path.getSummedLength(), kMinLength);
  const CDruckbilanz& balance = path.getDruckbilanz();
  // Boosters on the way add their raise (deductedLoss) to what the supply leaves.
  const double available = RoundPa(static_cast<double>(balance.supplyPressure) + balance.deductedLoss -
                                   balance.geodeticDifference - balance.apparatusLoss1 - balance.minFlowPressure);
  candidate.gradient = available / length;
  if (available > 0.0 || candidate.linkedStart) return;
  vxNetBauteil* first = nullptr;
  vxNetBauteil* next = nullptr;
  path.getBauteilPair(stage, first, next);
  if (reported && !reported->insert(next ? static_cast<const vxNetObject*>(next) : &path).second) return;
  AddCalculationReport(
      kReportError, kLevelFirst, L"Fehlender Druck zur Dimensionierung",
      Translate(L"Es ist kein Druck für die Dimensionierung der Rohre verfügbar.\nDas liegt entweder an einer hohen "
                L"geodätischen Höhe, zu geringem Anschlussdruck oder an zu hohen Konstant-Druckverlusten."),
      {.installation = &run.installation(), .flowPath = &path, .component = next}, true);
}

// The cold and hot candidates of sub-network 0 with the smallest gradient (first pass).
class ColdHotChoice {
 public:
  ColdHotChoice(UngFliessweg& cold, UngFliessweg& hot, int stage) : m_cold(cold), m_hot(hot), m_stage(stage) {
    m_cold = m_hot = UngFliessweg();
  }
  void consider(const Candidate& c) {
    if (c.linkedStart || FirstNet(*c.path) != 0) return;
    const uint32_t medium = c.path->getMedium();
    if (medium == MEDIUM_KALT && c.gradient < m_coldGradient) {
      m_coldGradient = c.gradient;
      m_cold = {c.path, m_stage};
    }
    if ((medium & MEDIUM_WARM) && c.gradient < m_hotGradient) {
      m_hotGradient = c.gradient;
      m_hot = {c.path, m_stage};
    }
  }

 private:
  UngFliessweg& m_cold;
  UngFliessweg& m_hot;
  int m_stage;
  double m_coldGradient = DBL_MAX;
  double m_hotGradient = DBL_MAX;
};

// The candidates of one start component in the order of their gradients (the first of equal ones
// first). A candidate is evaluated again only when a section it passes was sized since. With
// `reported`, a missing pressure is reported once per element named. With `tree` (the stage's sums
// along the candidates' tree of sections) the balances are taken from it, and the candidates
// through a section sized are those whose last sections lie in the section's range of the tree.
class CandidateQueue {
 public:
  CandidateQueue(SizingRun& run, const vxNetFliesswegArray& paths, int stage, UngFliessweg& cold, UngFliessweg& hot,
                 MissingPressureReports* reported = nullptr, StageTreeSums* tree = nullptr)
      : m_run(run), m_stage(stage), m_reported(reported), m_tree(tree) {
    const size_t n = static_cast<size_t>(paths.GetSize());
    m_entries.resize(n);
    m_version.assign(n, 0);
    m_dirty.assign(n, 0);
    m_index.reserve(n);
    ColdHotChoice choice(cold, hot, stage);
    for (size_t i = 0; i < n; ++i) {
      m_entries[i].path = paths[static_cast<INT_PTR>(i)];
      if (m_tree)
        m_byWalk.emplace_back(m_tree->walkIndex(*m_entries[i].path), i);
      else
        m_index.emplace(m_entries[i].path, i);
      if (!IsOpen(*m_entries[i].path, stage)) continue;
      Evaluate(run, m_entries[i], stage, m_reported, m_tree);
      choice.consider(m_entries[i]);
      m_heap.push({m_entries[i].gradient, i, 0});
    }
  }

  // The open candidate with the smallest gradient; null when none is left.
  Candidate* next() {
    while (!m_heap.empty()) {
      const Key top = m_heap.top();
      m_heap.pop();
      Candidate& c = m_entries[top.index];
      if (top.version == m_version[top.index] && IsOpen(*c.path, m_stage)) return &c;
    }
    return nullptr;
  }

  // A candidate's gradient depends, of its sections, only on their apparatus losses and geodetic
  // pressures (lengths and the stage's pressures stay while sizing). Before a flow path is sized
  // they are noted; afterwards the candidates through a section whose values changed are
  // evaluated again (reevaluate).
  void noteSections(const vxNetFliessweg& sizing) {
    m_noted.clear();
    // Along the tree the sums note the sections whose values changed.
    if (m_tree) {
      m_tree->takeChanged();
      return;
    }
    const vxNetFliesswegSections sections = sizing.getTeilstrecken();
    for (INT_PTR s = 0; s < sections.GetSize(); ++s)
      m_noted.push_back(
          {sections[s], sections[s]->getDruckverlust().apparatusLoss1, sections[s]->getGeodaetischerDruck()});
  }
  void noteChangedSections() {
    if (m_tree) return noteChangedRanges();
    for (const Noted& noted : m_noted) {
      const vxNetTeilstrecke* section = noted.section;
      if (section->getDruckverlust().apparatusLoss1 == noted.apparatusLoss &&
          section->getGeodaetischerDruck() == noted.geodetic)
        continue;
      for (INT_PTR p = 0; p < section->getFliesswegCount(); ++p) {
        const auto found = m_index.find(section->getFliesswegAt(p));
        if (found == m_index.end() || m_dirty[found->second]) continue;
        m_dirty[found->second] = 1;
        m_changed.push_back(found->second);
      }
    }
  }
  void reevaluate() {
    for (size_t i : m_changed) {
      m_dirty[i] = 0;
      Candidate& c = m_entries[i];
      if (!IsOpen(*c.path, m_stage)) continue;
      Evaluate(m_run, c, m_stage, m_reported, m_tree);
      m_heap.push({c.gradient, i, ++m_version[i]});
    }
    m_changed.clear();
  }

 private:
  struct Key {
    double gradient;
    size_t index;
    unsigned version;
    // The heap's top is the smallest gradient, the first candidate among equal ones.
    bool operator<(const Key& other) const {
      return gradient != other.gradient ? gradient > other.gradient : index > other.index;
    }
  };
  SizingRun& m_run;
  int m_stage;
  MissingPressureReports* m_reported;
  std::vector<Candidate> m_entries;
  std::vector<unsigned> m_version;
  std::vector<char> m_dirty;
  std::vector<size_t> m_changed;
  struct Noted {
    const vxNetTeilstrecke* section;
    float apparatusLoss;
    double geodetic;
  };
  std::vector<Noted> m_noted;
  // The candidates whose last sections lie in the tree's ranges of the sections changed, each once.
  void noteChangedRanges() {
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    for (uint32_t place : m_tree->takeChanged()) ranges.push_back(m_tree->beyond(place));
    if (ranges.empty()) return;
    if (!m_walkSorted) {
      std::sort(m_byWalk.begin(), m_byWalk.end());
      m_walkSorted = true;
    }
    std::sort(ranges.begin(), ranges.end());
    uint32_t covered = 0;  // the ranges before end here
    for (const auto& [begin, end] : ranges) {
      if (end <= covered) continue;
      const uint32_t from = std::max(begin, covered);
      covered = end;
      auto at = std::lower_bound(m_byWalk.begin(), m_byWalk.end(), std::pair<uint32_t, size_t>(from, 0));
      for (; at != m_byWalk.end() && at->first < end; ++at) {
        if (m_dirty[at->second]) continue;
        m_dirty[at->second] = 1;
        m_changed.push_back(at->second);
      }
    }
  }

  std::unordered_map<const vxNetFliessweg*, size_t> m_index;
  std::priority_queue<Key> m_heap;
  StageTreeSums* m_tree;
  std::vector<std::pair<uint32_t, size_t>> m_byWalk;  // along the tree: each candidate by its last section's place
  bool m_walkSorted = false;
};

// ---- sizing of one flow path

using KnownSizes = SizingRun::KnownSizes;

}  // namespace

const std::vector<INT_PTR>& SizingRun::KnownSizes::plan(const vxNetFliesswegSections& sections) {
  if (m_planned) return m_plan;
  const bool falling = DimFallend();
  if (m_visitedPrefix) {
    // Every section before the last visited one is visited: the sections passed on are those after
    // it. The upper DN of each is that of the section GetObergrenzeNennweite stops at, which stays
    // while the plan holds (visited sections are not sized, fixed ones keep their DN and mark): the
    // last visited one or one before it, or with TW_DIMFALLEND the nearest fixed one after it.
    INT_PTR last = -1;
    std::vector<INT_PTR> fixedAfter;  // the fixed sections after it, the last first
    sections.eachBackwardWhile([&](INT_PTR index, vxNetTeilstrecke* const* slot) {
      if ((*slot)->isSectionVisited()) {
        last = index;
        return false;
      }
      if (m_stage < 0 || (*slot)->getDruckzone() == m_stage) m_plan.push_back(index);
      if (falling && IsFixed(**slot)) fixedAfter.push_back(index);
      return true;
    });
    INT_PTR from = last;
    while (from >= 0 && !((sections[from]->isSectionVisited() && sections[from]->getDimension().DN > 0) ||
                          (falling && IsFixed(*sections[from]))))
      --from;
    size_t f = 0;
    for (INT_PTR i : m_plan) {
      while (f < fixedAfter.size() && fixedAfter[f] > i) ++f;
      m_upperFrom.push_back(f < fixedAfter.size() ? fixedAfter[f] : from);
      m_uppers.push_back(kUpperFrom);
    }
    m_planned = true;
    return m_plan;
  }
  for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
    const vxNetTeilstrecke& s = *sections[i];
    if (s.isSectionVisited() || (m_stage >= 0 && s.getDruckzone() != m_stage)) continue;
    m_plan.push_back(i);
    m_uppers.push_back(falling ? kUpperAsked : GetObergrenzeNennweite(sections, i));
  }
  m_planned = true;
  return m_plan;
}

namespace {

// What a section gives its flow path's balance, compared bit for bit.
class BalanceInputs {
 public:
  explicit BalanceInputs(const vxNetTeilstrecke& section) : m_bits(Of(section)) {}
  bool sameAs(const vxNetTeilstrecke& section) const { return m_bits == Of(section); }

 private:
  static std::array<uint64_t, 6> Of(const vxNetTeilstrecke& section) {
    const CDruckverlust& loss = section.getDruckverlust();
    return {std::bit_cast<uint32_t>(loss.apparatusLoss1), std::bit_cast<uint32_t>(loss.apparatusLoss2),
            std::bit_cast<uint32_t>(loss.zetaLoss),       std::bit_cast<uint32_t>(loss.frictionLoss),
            std::bit_cast<uint32_t>(loss.pumpPressure),   std::bit_cast<uint64_t>(section.getGeodaetischerDruck())};
  }
  std::array<uint64_t, 6> m_bits;
};

// The balance of the flow path being sized, taken only when the one taken last no longer holds.
void BalanceSized(SizingRun& run, vxNetFliessweg& path, int stage) {
  if (const StageTreeSums* tree = run.treeSums()) return tree->balance(path);
  SizingRun::HeldBalance& held = run.held();
  if (held.holds(&path, stage)) return;
  if (held.captured(&path, stage)) {
    path.accumulateParts(stage, held.parts());
  } else {
    Balance(run, path, stage);
    held.capture(path, stage);
  }
  held.taken(&path, stage);
}

// Clears the mark of the first visited section from the end and, when the surplus for R stays
// negative, of its upstream neighbour too.
void ReleaseVisitedSections(SizingRun& run, vxNetFliessweg* path, double targetR, int stage) {
  const vxNetFliesswegSections sections = path->getTeilstrecken();
  INT_PTR i = sections.GetSize() - 1;
  while (i >= 0 && !sections[i]->isSectionVisited()) --i;
  if (i < 0) return;
  sections[i]->setVisited(false);
  run.known().forget(path, stage);
  if (RestdruckFuerR(run, path, targetR, stage) < 0.0 && i > 0) {
    sections[i - 1]->setVisited(false);
    run.known().forget(path, stage);
  }
}

// What the root search sizes: the flow path's stage in the run.
struct RootTarget {
  SizingRun& run;
  vxNetFliessweg* path;
  int stage;
};

double RootFunction(void* context, double x, void*) {
  const RootTarget& target = *static_cast<const RootTarget*>(context);
  return RestdruckFuerR(target.run, target.path, x, target.stage);
}

// The root search between lower and upper; at its end the flow path stays sized for the point it
// settled on (the root itself when the surplus is exactly 0 there).
void RootSearch(SizingRun& run, vxNetFliessweg* path, double lower, double upper, int stage) {
  RootTarget target{run, path, stage};
  if (BisectRoot(&target, lower, upper, RootFunction, nullptr, GetBisektionToleranz(lower, upper))) return;
  // Out of steps: the end that keeps the pressure.
  if (RestdruckFuerR(run, path, lower, stage) < 0.0) RestdruckFuerR(run, path, upper, stage);
}

// Whether taking the flow path's balance again, its sections unchanged, would leave every height
// correction as it is: its end gives no height difference, all its sections' corrections are +0 (as
// the walk sets them), and no lowered-operation stage keeps a balance of its own.
bool WalkKeepsHeights(const vxNetFliessweg& path) {
  const vxNetBauteil* end = path.getEndBauteil();
  if ((end && end->isHeightDifferenceGiven()) || GetCalculationCase() == 3) return false;
  const vxNetFliesswegSections sections = path.getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (std::bit_cast<uint64_t>(sections[i]->getHoehenkorrektur()) != 0) return false;
  return true;
}

// Sections whose enlargement was refused without changing any of their components: asked again
// they would be refused again, with the same report.
using RefusedSections = std::unordered_set<const vxNetTeilstrecke*>;

// The places of a tree of sections (a store whose sections lie at one place each) that a walk from
// a flow path's end up to its second section would stop at: `eligible(section, before)` of each
// section with the one before it on its flow paths. A flow path's places are runs of consecutive
// places of the store, so the last such place on it is found run by run from its end, each run by
// one look-up. A section changed is checked again with the places right after it (checked).
class Narrowings {
 public:
  using Eligible = std::function<bool(const vxNetTeilstrecke& section, const vxNetTeilstrecke& before)>;
  Narrowings(const vxNetFliesswegStore& store, const vxNetFliesswegArray& paths, Eligible eligible)
      : m_store(store), m_eligible(std::move(eligible)), m_parents(vxNetFliessweg::treeParents(store, paths)) {
    const size_t n = store.size();
    m_runStart.resize(n);
    std::vector<uint32_t> counts(n + 1, 0);
    for (size_t i = 0; i < n; ++i) {
      const uint32_t parent = m_parents[i];
      m_runStart[i] = i > 0 && parent == i - 1 ? m_runStart[i - 1] : static_cast<uint32_t>(i);
      if (parent != vxNetFliessweg::kNoPlace) ++counts[parent + 1];
    }
    for (size_t i = 0; i < n; ++i) counts[i + 1] += counts[i];
    m_childStart = counts;
    m_children.resize(counts[n]);
    for (size_t i = 0; i < n; ++i)
      if (m_parents[i] != vxNetFliessweg::kNoPlace) m_children[counts[m_parents[i]]++] = static_cast<uint32_t>(i);
    for (size_t i = 0; i < n; ++i)
      if (holds(static_cast<uint32_t>(i))) m_places.insert(m_places.end(), static_cast<uint32_t>(i));
  }

  // Tries `enlarge(section)` of the places found from the path's end up until one answers true;
  // that place, kNoPlace when none did.
  template <class Enlarge>
  uint32_t enlargeLast(const vxNetFliessweg& path, Enlarge enlarge) {
    uint32_t at = path.lastPlace();
    while (at != vxNetFliessweg::kNoPlace) {
      const uint32_t start = m_runStart[at];
      auto found = m_places.upper_bound(at);
      if (found == m_places.begin() || *std::prev(found) < start) {
        at = m_parents[start];
        continue;
      }
      const uint32_t place = *std::prev(found);
      const bool enlarged = enlarge(*m_store.data()[place]);
      checked(place);
      if (enlarged) return place;
      at = m_parents[place];
    }
    return vxNetFliessweg::kNoPlace;
  }
  // The section at `place` changed: it and those right after it are checked again.
  void checked(uint32_t place) {
    recheck(place);
    for (uint32_t c = m_childStart[place]; c < m_childStart[place + 1]; ++c) recheck(m_children[c]);
  }

 private:
  bool holds(uint32_t place) const {
    const uint32_t parent = m_parents[place];
    const vxNetTeilstrecke* section = m_store.data()[place];
    return parent != vxNetFliessweg::kNoPlace && section && m_store.data()[parent] &&
           m_eligible(*section, *m_store.data()[parent]);
  }
  void recheck(uint32_t place) {
    if (holds(place))
      m_places.insert(place);
    else
      m_places.erase(place);
  }

  const vxNetFliesswegStore& m_store;
  Eligible m_eligible;
  std::vector<uint32_t> m_parents;
  std::vector<uint32_t> m_runStart;  // by place: the first place of its run (each the one before's next)
  std::vector<uint32_t> m_childStart;
  std::vector<uint32_t> m_children;
  std::set<uint32_t> m_places;
};

// Ranges of a tree's walk order (nested or apart, as a tree's ranges are), merged.
class WalkRanges {
 public:
  void add(std::pair<uint32_t, uint32_t> range) {
    auto after = m_ranges.upper_bound(range.first);
    if (after != m_ranges.begin() && std::prev(after)->second >= range.second) return;
    while (after != m_ranges.end() && after->first < range.second) after = m_ranges.erase(after);
    m_ranges[range.first] = range.second;
  }
  bool holds(uint32_t at) const {
    auto after = m_ranges.upper_bound(at);
    return after != m_ranges.begin() && at < std::prev(after)->second;
  }

 private:
  std::map<uint32_t, uint32_t> m_ranges;
};

// Whether EnlargeFirstNarrowing tries the section, `before` the one before it.
bool MayEnlargeNarrowing(const vxNetTeilstrecke& s, const vxNetTeilstrecke& before, const RefusedSections& refused) {
  if (s.getDimension().DN >= before.getDimension().DN) return false;
  return !(InRing(s) || HasInliner(s) || IsFixed(s) || !HoldsPipe(s) || refused.count(&s));
}

// Enlarges the section by one size and calculates it; false when refused (and noted so when none of
// its components changed).
bool TryEnlarge(vxNetTeilstrecke& s, RefusedSections& refused) {
  const vxNetBauteilArray& components = s.getBauteile();
  std::vector<int32_t> before;
  for (INT_PTR c = 0; c < components.GetSize(); ++c) before.push_back(components[c]->getDimension().DN);
  if (!s.increaseDimension()) {
    bool unchanged = true;
    for (INT_PTR c = 0; c < components.GetSize(); ++c)
      unchanged = unchanged && components[c]->getDimension().DN == before[static_cast<size_t>(c)];
    if (unchanged) refused.insert(&s);
    return false;
  }
  s.calculateComponents();
  return true;
}

// Enlarges the first section from the end that is smaller than its upstream neighbour (no ring, no
// inliner, not fixed, holding a pipe) by one size and calculates it; that section, null when none was
// enlarged.
vxNetTeilstrecke* EnlargeFirstNarrowing(vxNetFliessweg& path, RefusedSections& refused) {
  const vxNetFliesswegSections sections = path.getTeilstrecken();
  for (INT_PTR i = sections.GetSize() - 1; i > 0; --i) {
    vxNetTeilstrecke& s = *sections[i];
    if (!MayEnlargeNarrowing(s, *sections[i - 1], refused)) continue;
    if (TryEnlarge(s, refused)) return &s;
  }
  return nullptr;
}

// The flushing flow (m³/s) for the DN at the branch point.
double FlushingFlow(int32_t dn) {
  if (dn <= 12) return 0.2 * units::kCubicMetresPerLitre;
  if (dn <= 15) return 0.3 * units::kCubicMetresPerLitre;
  if (dn <= 20) return 0.4 * units::kCubicMetresPerLitre;
  return 0.5 * units::kCubicMetresPerLitre;
}

// Circulated (with circulation results, a circulation section or one that a circulation installation
// keeps warm), branching or in a ring line.
bool IsFlushBranchPoint(const vxNetTeilstrecke& section, const CirculatedSectionSet& circulated) {
  return IsKeptWarm(section, circulated) || section.getNachfolger().GetSize() > 1 || InRing(section);
}

// Whether EnlargeLastNarrowing gives the section (`before` the one before it) the next DN.
bool MayTakeNextDn(const vxNetTeilstrecke& s, const vxNetTeilstrecke& before, int stage) {
  int32_t dn = s.getDimension().DN;
  if (stage >= 0 && s.getDruckzone() != stage) return false;
  if (dn <= 0 || dn >= before.getDimension().DN || IsFixed(s)) return false;
  return s.getNextTableDn(dn);
}

// The section at the next released DN, calculated.
void TakeNextDn(vxNetTeilstrecke& s) {
  int32_t dn = s.getDimension().DN;
  s.getNextTableDn(dn);
  s.assignDn(dn, false);
  s.calculateComponents();
}

// Gives the first section from the end (of the stage, -1 all) that is smaller than its upstream
// neighbour the next released DN and calculates it; its index, -1 when none was enlarged.
INT_PTR EnlargeLastNarrowing(vxNetFliessweg& path, int stage) {
  const vxNetFliesswegSections sections = path.getTeilstrecken();
  for (INT_PTR i = sections.GetSize() - 1; i > 0; --i) {
    vxNetTeilstrecke& s = *sections[i];
    if (!MayTakeNextDn(s, *sections[i - 1], stage)) continue;
    TakeNextDn(s);
    return i;
  }
  return -1;
}

// Clears the marks of the flow paths and their sections; along `tree` (the paths' tree of sections)
// each section once, a flow path's walk from its end stopping at the first section cleared before
// (those before it were cleared with it).
void ClearVisited(const vxNetFliesswegArray& paths, const StageTreeSums* tree) {
  std::vector<uint8_t> cleared(tree ? tree->store().size() : 0);
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    path->setVisited(false);
    if (!tree) {
      for (vxNetTeilstrecke* s : path->getTeilstrecken()) s->setVisited(false);
      continue;
    }
    vxNetTeilstrecke* const* data = tree->store().data();
    path->getTeilstrecken().eachBackwardWhile([&](INT_PTR, vxNetTeilstrecke* const* slot) {
      uint8_t& done = cleared[static_cast<size_t>(slot - data)];
      if (done) return false;
      done = 1;
      (*slot)->setVisited(false);
      return true;
    });
  }
}

}  // namespace

// ---- sizing by velocity

void rodevuzeDimensionierungWmax(SizingRun& run) {
  vxNetAnlage* installation = &run.installation();
  Progress progress(installation, L"Bemessung der Leitungsanlage...");
  const vxNetFliessweg::SectionLengths& lengths = run.measureLengths();
  const vxNetTeilstreckeArray& sections = installation->getTeilstrecken();
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  int highestNet = 0, highestStage = 0;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    highestNet = std::max(highestNet, NetOf(*sections[i]));
    highestStage = std::max(highestStage, StageOf(*sections[i]));
  }
  // The sections by sub-network and stage, and the flow paths with an end component by the
  // sub-network of their first section, each in the installation's order (sizing changes neither).
  const size_t stages = static_cast<size_t>(highestStage) + 1;
  std::vector<std::vector<vxNetTeilstrecke*>> byNetAndStage((static_cast<size_t>(highestNet) + 1) * stages);
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    byNetAndStage[static_cast<size_t>(NetOf(*sections[i])) * stages + static_cast<size_t>(StageOf(*sections[i]))]
        .push_back(sections[i]);
  std::vector<std::vector<vxNetFliessweg*>> pathsByNet(static_cast<size_t>(highestNet) + 1);
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const int net = paths[i]->hasEndBauteil() ? FirstNet(*paths[i]) : -1;
    if (net >= 0 && net <= highestNet) pathsByNet[static_cast<size_t>(net)].push_back(paths[i]);
  }
  const bool falling = DimFallend();
  for (int net = highestNet; net >= 0; --net) {
    for (int stage = highestStage; stage >= 0; --stage)
      for (vxNetTeilstrecke* section : byNetAndStage[static_cast<size_t>(net) * stages + static_cast<size_t>(stage)])
        SizeByVelocity(*section);
    run.beginWalks();
    // Above the tree bound the balances are taken along the tree of sections.
    const std::vector<vxNetFliessweg*>& inNet = pathsByNet[static_cast<size_t>(net)];
    uint64_t listed = 0;
    for (const vxNetFliessweg* path : inNet) listed += static_cast<uint64_t>(path->getTeilstreckenCount());
    std::optional<vxNetFliessweg::BalanceWalk> walk;
    if (listed > vxNetFliessweg::treeSumBound()) {
      const std::vector<const vxNetFliessweg*> along(inNet.begin(), inNet.end());
      walk.emplace(lengths, along.data(), along.size());
      if (!walk->alongTree()) walk.reset();
    }
    for (vxNetFliessweg* path : inNet) {
      if (falling) CheckFallendeDimensionierung(run, path);
      if (walk)
        HandOnSubnetPressures(*path, *walk);
      else
        HandOnSubnetPressures(*path, &lengths);
      // A riser outlet calculates its linked start.
      if (path->getEndBauteil() && path->getEndBauteil()->getTypeCode() == BT_STRANGAUSGANG) run.walks()->calculated();
    }
    if (walk) walk->finish();
    run.endWalks();
  }
}

// ---- the most unfavourable flow path

bool FindUnguenstigsterFliessweg(SizingRun& run, const vxNetFliesswegArray& candidates, vxNetFliessweg*& path,
                                 UngFliessweg& cold, UngFliessweg& hot, double& gradient, bool firstPass, int stage) {
  // The R-value sizing's own queue picks it.
  vxNetFliesswegArray given;
  for (INT_PTR i = 0; i < candidates.GetSize(); ++i)
    if (candidates[i]) given.Add(candidates[i]);
  UngFliessweg coldKept = cold, hotKept = hot;
  CandidateQueue queue(run, given, stage, firstPass ? cold : coldKept, firstPass ? hot : hotKept);
  const Candidate* next = queue.next();
  path = next && next->gradient < gradient ? next->path : nullptr;
  if (path) gradient = next->gradient;
  return path != nullptr;
}

// ---- sizing of one flow path for a gradient

int32_t GetObergrenzeNennweite(const vxNetFliesswegSections& sections, INT_PTR index) {
  const bool falling = DimFallend();
  for (INT_PTR i = std::min(index, sections.GetSize() - 1); i >= 0; --i) {
    const vxNetTeilstrecke& s = *sections[i];
    const int32_t dn = s.getDimension().DN;
    if (s.isSectionVisited() && dn > 0) return dn;
    if (falling && IsFixed(s)) return dn;
  }
  return -1;
}

namespace {

// Sizes the flow path's section at `index` for the target gradient within its bounds.
// `upper`: GetObergrenzeNennweite of the section when known (else KnownSizes::kUpperAsked).
void SizeSectionForR(SizingRun& run, vxNetFliessweg* path, const vxNetFliesswegSections& sections, INT_PTR index,
                     double targetR, int stage, int32_t upper = KnownSizes::kUpperAsked) {
  vxNetTeilstrecke& s = *sections[index];
  int32_t minDn = -1, maxDn = -1;
  s.getDimensionLimits(&minDn, &maxDn, nullptr);
  if (upper == KnownSizes::kUpperAsked) upper = GetObergrenzeNennweite(sections, index);
  if (maxDn > 0 && (upper <= 0 || upper > maxDn)) upper = maxDn;
  if (upper > 0 && upper < minDn) upper = minDn;
  const BalanceInputs before(s);
  s.sizeByRValue(minDn, upper, targetR, false, run.points().at(path, stage, index));
  if (before.sameAs(s)) return;
  run.held().changed();
  run.held().update(index, s);
  if (StageTreeSums* tree = run.treeSums()) tree->update(tree->placeOf(*path, index));
}

}  // namespace

void DimensioniereFliesswegFuerR(SizingRun& run, vxNetFliessweg* path, double targetR, int stage) {
  if (!path) return;
  const vxNetFliesswegSections sections = path->getTeilstrecken();
  KnownSizes& sizes = run.known();
  if (sizes.applies(path, stage)) {
    size_t below = 0, above = 0;
    const bool known = sizes.bracket(targetR, below, above);
    const std::vector<INT_PTR>& plan = sizes.plan(sections);
    for (size_t k = 0; k < plan.size(); ++k) {
      if (known) {
        const int32_t dn = sizes.dn(below, k);
        if (dn == sizes.dn(above, k) && dn == sections[plan[k]]->getDimension().DN) continue;
      }
      SizeSectionForR(run, path, sections, plan[k], targetR, stage, sizes.upper(k, sections));
    }
    sizes.record(targetR, sections);
    return;
  }
  for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
    const vxNetTeilstrecke& s = *sections[i];
    // Visited sections and those of other stages keep what they were calculated with.
    if (s.isSectionVisited() || (stage >= 0 && s.getDruckzone() != stage)) continue;
    SizeSectionForR(run, path, sections, i, targetR, stage);
  }
}

double RestdruckFuerR(SizingRun& run, vxNetFliessweg* path, double targetR, int stage) {
  if (!path) return 0.0;
  DimensioniereFliesswegFuerR(run, path, targetR, stage);
  BalanceSized(run, *path, stage);
  return path->getDruckbilanz().getDruckueberschuss();
}

double GetBisektionToleranz(double a, double b) {
  const double twentieth = (b - a) / 20.0;
  return b > a && twentieth < kBisectionTolerance ? twentieth : kBisectionTolerance;
}

void BisektionRwert(SizingRun& run, vxNetFliessweg* path, double lower, double upper, double surplusLower, int stage) {
  if (!path) return;
  const double tolerance = GetBisektionToleranz(lower, upper);
  for (int step = 0; step < kMaxSteps; ++step) {
    const double middle = 0.5 * (lower + upper);
    const double surplus = RestdruckFuerR(run, path, middle, stage);
    if (surplus == 0.0) return;  // sized at the middle
    if (surplus > 0.0) {
      lower = middle;
      surplusLower = surplus;
    } else {
      upper = middle;
    }
    if (!(upper - lower >= tolerance)) break;
  }
  RestdruckFuerR(run, path, surplusLower > 0.0 ? lower : upper, stage);
}

void DimensioniereFliesswegBisektion(SizingRun& run, vxNetFliessweg* path, double m, int stage) {
  const double r1 = RestdruckFuerR(run, path, m / 2.0, stage);
  const double r2 = RestdruckFuerR(run, path, m, stage);
  if (r1 >= 0.0 && r2 < 0.0) {
    BisektionRwert(run, path, m / 2.0, m, r1, stage);
  } else if (r1 < 0.0) {
    // Sized for the low gradient already, the flow path is sized for it again only after a release.
    double r3 = RestdruckFuerR(run, path, kLowGradient, stage);
    if (r3 < 0.0) {
      ReleaseVisitedSections(run, path, kLowGradient, stage);
      r3 = RestdruckFuerR(run, path, kLowGradient, stage);
    }
    BisektionRwert(run, path, kLowGradient, m / 2.0, r3, stage);
  } else {
    const double r4 = RestdruckFuerR(run, path, 2.0 * m, stage);
    if (r4 < 0.0) {
      BisektionRwert(run, path, m, 2.0 * m, r2, stage);
      return;
    }
    const double r5 = RestdruckFuerR(run, path, 20.0 * m, stage);
    if (r5 < 0.0)
      BisektionRwert(run, path, 2.0 * m, 20.0 * m, r4, stage);
    else if (r5 > r4)
      RestdruckFuerR(run, path, 2.0 * m, stage);
    // else: sized for 20M already
  }
}

void DimensioniereFliesswegNullstelle(SizingRun& run, vxNetFliessweg* path, double m, int stage) {
  const double rest0 = RestdruckFuerR(run, path, 0.0, stage);
  const double rest20 = RestdruckFuerR(run, path, 20.0 * m, stage);
  if (rest0 == 0.0 || rest20 == 0.0) {
    if (rest0 == 0.0) RestdruckFuerR(run, path, 0.0, stage);
    // else: sized for 20M already
  } else if ((rest0 > 0.0) != (rest20 > 0.0)) {
    RootSearch(run, path, 0.0, 20.0 * m, stage);
  } else if (rest0 > 0.0) {
    if (rest20 > rest0) RestdruckFuerR(run, path, 0.0, stage);
  } else {
    ReleaseVisitedSections(run, path, kLowGradient, stage);
    RootSearch(run, path, 0.0, m / 2.0, stage);
  }
}

// ---- the R-value sizing of the installation

vxNetBauteil* GetDruckstufenBauteil(const vxNetFliessweg* path, int stage) {
  if (!path || stage < 0) return nullptr;
  vxNetBauteil* first = nullptr;
  vxNetBauteil* second = nullptr;
  return path->getBauteilPair(stage, first, second) ? first : nullptr;
}

bool CollectFliesswegeAbBauteil(vxNetAnlage* installation, const vxNetBauteil* component, vxNetFliesswegArray& paths) {
  paths.RemoveAll();
  if (!installation || !component) return false;
  const vxNetFliesswegArray& all = installation->getFliesswege();
  for (INT_PTR i = 0; i < all.GetSize(); ++i) {
    vxNetFliessweg* path = all[i];
    if (path && path->hasEndBauteil() && (path->getStartBauteil() == component || path->containsBauteil(component)))
      paths.Add(path);
  }
  return paths.GetSize() > 0;
}

// The installation sized by R-values: stage by stage from the highest, the flow paths from each
// stage's start component taken in the candidate queue's order, each sized to its available
// gradient (by bisection or, with KAPLUX, a root search) and its balance taken; the stage's two
// least favourable paths noted; then a final pass that enlarges where a stage is still short of
// pressure.
void rodevuzeDimensionierungRwert(SizingRun& run) {
  vxNetAnlage* installation = &run.installation();
  const bool rootSearch = BetaCode::Check(L"KAPLUX") != 0;
  Progress progress(installation, L"Bemessung der Leitungsanlage...");
  installation->calculateSections();
  run.measureLengths();
  MissingPressureReports reported;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  int highestStage = 0;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) highestStage = std::max(highestStage, paths[i]->getTeilbilanzCount());
  const INT_PTR total = std::max<INT_PTR>(paths.GetSize(), 1);
  INT_PTR done = 0;
  vxNetBauteilArray starts;
  vxNetFliesswegArray candidates;
  // Beyond stage 0: the flow paths of each stage's start component, gathered in one pass (a flow path
  // passes a stage's component exactly when its stage list holds it).
  std::unordered_map<const vxNetBauteil*, vxNetFliesswegArray> passing;
  for (int stage = highestStage; stage >= 0; --stage) {
    starts.RemoveAll();
    passing.clear();
    if (stage == 0 && installation->getStartBauteil()) {
      starts.Add(installation->getStartBauteil());
    } else {
      for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        vxNetBauteil* start = GetDruckstufenBauteil(paths[i], stage);
        if (start && passing.find(start) == passing.end()) {
          starts.Add(start);
          passing[start];
        }
      }
      for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        if (!paths[i]->hasEndBauteil()) continue;
        const vxNetBauteilArray& bounds = paths[i]->getBauteilListe();
        for (INT_PTR b = 0; b < bounds.GetSize(); ++b) {
          const auto group = passing.find(bounds[b]);
          if (group != passing.end() && (b == 0 || bounds[b] != bounds[b - 1])) group->second.Add(paths[i]);
        }
      }
    }

    for (INT_PTR k = starts.GetSize() - 1; k >= 0; --k) {
      if (passing.empty()) {
        if (!CollectFliesswegeAbBauteil(installation, starts[k], candidates)) continue;
      } else {
        candidates.Copy(passing[starts[k]]);
        if (candidates.GetSize() == 0) continue;
      }
      // Above the tree bound the stage's sums go along the candidates' tree of sections.
      const std::unique_ptr<StageTreeSums> tree = StageTreeSums::of(candidates, stage, run.lengths());
      ClearVisited(candidates, tree.get());
      run.setTreeSums(tree.get());
      UngFliessweg cold, hot;
      CandidateQueue queue(run, candidates, stage, cold, hot, &reported, tree.get());
      while (Candidate* next = queue.next()) {
        vxNetFliessweg* path = next->path;
        if (!next->linkedStart) {
          run.beginPath(path, stage);
          queue.noteSections(*path);
          const double m = std::max(next->gradient, kMinGradient);
          if (rootSearch)
            DimensioniereFliesswegNullstelle(run, path, m, stage);
          else
            DimensioniereFliesswegBisektion(run, path, m, stage);
          BalanceSized(run, *path, stage);
          queue.noteChangedSections();
          if (tree) {
            // The sections before the last visited one are visited.
            path->getTeilstrecken().eachBackwardWhile([](INT_PTR, vxNetTeilstrecke* const* slot) {
              if ((*slot)->isSectionVisited()) return false;
              (*slot)->setVisited(true);
              return true;
            });
          } else {
            for (vxNetTeilstrecke* s : path->getTeilstrecken()) s->setVisited(true);
          }
          run.endPath();
        }
        path->setVisited(true);
        queue.reevaluate();
        progress.set(static_cast<int>(++done * 100 / total));
      }
      run.setTreeSums(nullptr);
      vxNetAnlage::CalculationSummary& summary = installation->getCalculationSummary();
      if (cold.fliessweg) summary.unguenstigste.Add(cold);
      if (hot.fliessweg) summary.unguenstigste.Add(hot);
    }
  }

  // Final pass: enlarge where a stage is still short of pressure. Above the tree bound each stage's
  // balances are taken along the tree and its narrowings found from the tree's, both following
  // each section enlarged.
  std::vector<std::unique_ptr<StageTreeSums>> trees;
  std::vector<std::unique_ptr<Narrowings>> narrowings;
  const bool alongTree = GetCalculationCase() != kCalcLoweredTemperature && vxNetFliessweg::sumTree(paths);
  const auto treeOf = [&](int stage) -> StageTreeSums* {
    if (!alongTree) return nullptr;
    const auto at = static_cast<size_t>(stage);
    if (trees.size() <= at) trees.resize(at + 1), narrowings.resize(at + 1);
    if (!trees[at]) {
      trees[at] = StageTreeSums::of(paths, stage, run.lengths());
      if (trees[at])
        narrowings[at] = std::make_unique<Narrowings>(
            trees[at]->store(), paths, [stage](const vxNetTeilstrecke& s, const vxNetTeilstrecke& before) {
              return MayTakeNextDn(s, before, stage);
            });
    }
    return trees[at].get();
  };
  const auto balance = [&](vxNetFliessweg& path, int stage) {
    if (const StageTreeSums* tree = treeOf(stage))
      tree->balance(path);
    else
      Balance(run, path, stage);
  };
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    if (path->hasEndBauteil() && !StartsAtLinkedRiserInlet(*path)) {
      for (int stage = path->getTeilbilanzCount(); stage >= 0; --stage) {
        balance(*path, stage);
        for (int step = 0; step < kMaxSteps && path->getDruckbilanz().getDruckueberschuss() < 0.0f; ++step) {
          if (StageTreeSums* tree = treeOf(stage)) {
            const uint32_t place = narrowings[static_cast<size_t>(stage)]->enlargeLast(*path, [](vxNetTeilstrecke& s) {
              TakeNextDn(s);
              return true;
            });
            if (place == vxNetFliessweg::kNoPlace) break;
            for (size_t k = 0; k < trees.size(); ++k) {
              if (trees[k]) trees[k]->update(place);
              if (narrowings[k] && k != static_cast<size_t>(stage)) narrowings[k]->checked(place);
            }
            tree->balance(*path);
          } else {
            if (EnlargeLastNarrowing(*path, stage) < 0) break;
            Balance(run, *path, stage);
          }
        }
      }
    }
  }
  ClearVisited(paths, alongTree ? treeOf(0) : nullptr);
  progress.set(100);
}

bool dimensioniereBearbFliessweg(vxNetFliessweg* path, int stage) {
  return path && EnlargeLastNarrowing(*path, stage) >= 0;
}

// ---- falling dimensions

bool CheckFallendeDimensionierung(SizingRun& run, vxNetFliessweg* path) {
  if (!path) return false;
  vxNetAnlage* installation = &run.installation();
  const vxNetFliesswegSections sections = path->getTeilstrecken();
  const wchar_t* kTitle = L"Nichteinhaltung von fallender Dimensionierung";
  bool changed = false;
  int32_t largest = 0;  // DN of the pipe sections passed, inliners left out
  SizingRun::QuietWalks* const quiet = run.walks();
  INT_PTR firstLoud = std::numeric_limits<INT_PTR>::max();
  for (INT_PTR i = sections.GetSize() - 1; i > 0; --i) {
    vxNetTeilstrecke& s = *sections[i];
    vxNetTeilstrecke& u = *sections[i - 1];
    if (quiet && s.getNachfolger().GetSize() > 1) {
      if (quiet->known(*path, i, largest)) break;
      quiet->passed(i, largest);
    }
    // The cheap comparisons first: the component search of HoldsPipe is asked only where it counts.
    if (s.getDimension().DN > largest && HoldsPipe(s) && !HasInliner(s)) largest = s.getDimension().DN;
    if (IsFixed(s) && IsFixed(u) && u.getDimension().DN < s.getDimension().DN && !InRing(s) && !InRing(u) &&
        !HasInliner(s)) {
      CString text;
      text.Format(Translate(L"Die Nennweite dieser Teilstrecke sind kleiner als die Nennweite der Folgeteilstrecke Nr. "
                            L"%d in Fließrichtung"),
                  static_cast<int>(s.getNumber()));
      AddCalculationReport(kReportWarning, kTwLevelHint, kTitle, text,
                           {.installation = installation, .flowPath = path, .section = &u}, true);
      firstLoud = i;
    }
    if (u.getDimension().DN >= largest || IsFixed(u) || InRing(u) || !HoldsPipe(u) || HasInliner(u)) continue;
    firstLoud = i;
    bool assigned = u.assignDn(largest, true);
    if (!assigned) {
      int32_t next = largest;
      if (u.getNextTableDn(next)) {
        largest = next;
        assigned = u.assignDn(largest, true);
      }
    }
    if (!assigned) {
      CString line;
      line.Format(Translate(L"- Fehler zwischen Teilstrecke Nr. %ld und Teilstrecke Nr. %ld."),
                  static_cast<long>(u.getNumber()), static_cast<long>(s.getNumber()));
      AddCalculationReport(
          kReportWarning, kLevelFourth, kTitle,
          Translate(L"Dieser Fließweg konnte nicht durchgehend fallend dimensioniert werden.") + L"\n " + line,
          {.installation = installation, .flowPath = path, .section = &u}, true);
    }
    u.calculateComponents();
    if (quiet) quiet->calculated();
    changed = changed || assigned;
  }
  if (quiet) quiet->walked(*path, firstLoud);
  return changed;
}

void rodevuzeDimensioniereFallend(SizingRun& run) {
  vxNetAnlage* installation = &run.installation();
  if (!DimFallend()) return;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  if (paths.GetSize() == 0) return;
  run.beginWalks();
  bool changed = false;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (CheckFallendeDimensionierung(run, paths[i])) changed = true;
  run.endWalks();
  if (changed) installation->calculateSections();
}

// ---- negative remaining pressure

bool ResizeForNegativeRestPressure(SizingRun& run, bool balancesHeld) {
  vxNetAnlage* installation = &run.installation();
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  bool negative = false;
  // Above the tree bound the balances go along the tree of sections, and a flow path's first
  // narrowing from its end is found from the tree's narrowings (the height corrections stay as the
  // calculation before left them).
  std::unique_ptr<StageTreeSums> tree;
  std::optional<Narrowings> narrowings;
  RefusedSections refused;
  if (vxNetFliessweg::sumTree(paths)) {
    tree = StageTreeSums::of(paths, -1, &run.measureLengths());
    if (tree)
      narrowings.emplace(tree->store(), paths, [&refused](const vxNetTeilstrecke& s, const vxNetTeilstrecke& before) {
        return MayEnlargeNarrowing(s, before, refused);
      });
  }
  // The lengths are measured when the first balance is taken.
  bool measured = tree != nullptr;
  const auto balance = [&](vxNetFliessweg& path) {
    if (tree) return tree->balance(path);
    if (!measured) run.measureLengths();
    measured = true;
    Balance(run, path, -1);
  };
  // A balance reads of its sections only their loss parts and geodetic pressures, which change only
  // when a section is calculated: with the balances held, a flow path through none of the sections
  // enlarged here holds what another walk would give, bit for bit.
  vxPointerSet changed;
  WalkRanges changedAlongTree;  // the same along the tree: the ranges beyond the sections enlarged
  // Sections enlarged here: their flow paths are marked at the first enlargement, once.
  vxPointerSet enlargedOnce;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg& path = *paths[i];
    if (!path.hasEndBauteil() || StartsAtLinkedRiserInlet(path)) continue;
    bool taken = !balancesHeld || (tree ? changedAlongTree.holds(tree->walkIndex(path)) : changed.contains(&path));
    if (taken) balance(path);
    if (RoundPa(path.getDruckbilanz().getRestdruck()) >= 0.0) continue;
    negative = true;
    for (int step = 0; step < kMaxSteps; ++step) {
      vxNetTeilstrecke* enlarged = nullptr;
      if (narrowings) {
        const uint32_t place =
            narrowings->enlargeLast(path, [&refused](vxNetTeilstrecke& s) { return TryEnlarge(s, refused); });
        if (place != vxNetFliessweg::kNoPlace) {
          enlarged = tree->store().data()[place];
          tree->update(place);
          if (enlargedOnce.insert(enlarged)) changedAlongTree.add(tree->beyond(place));
        }
      } else {
        enlarged = EnlargeFirstNarrowing(path, refused);
        if (enlarged && enlargedOnce.insert(enlarged))
          for (INT_PTR p = 0; p < enlarged->getFliesswegCount(); ++p) changed.insert(enlarged->getFliesswegAt(p));
      }
      if (!enlarged) {
        // Nothing calculated: a balance taken here holds. A held one is taken as before where that
        // walk would also change height corrections of the flow path's sections.
        if (!taken && !tree && !WalkKeepsHeights(path)) balance(path);
        break;
      }
      balance(path);
      taken = true;
      if (RoundPa(path.getDruckbilanz().getRestdruck()) >= 0.0) break;
    }
  }
  return negative;
}

// ---- flushing devices

bool dimensioniereSpuelEinrichtungen(vxNetAnlage* installation) {
  if (!installation) return false;
  bool set = false;
  const CirculatedSectionSet circulated = CollectCirculatedSections(installation);
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetFliessweg& path = *paths[p];
    auto* consumer = dynamic_cast<TwVerbraucher*>(path.getEndBauteil());
    if (!consumer || consumer->getTypeCode() != BT_VERBRAUCHER || consumer->spuelart != kFlushingDevice) continue;
    const vxNetFliesswegSections sections = path.getTeilstrecken();
    INT_PTR branch = sections.GetSize() - 1;
    while (branch >= 0 && !IsFlushBranchPoint(*sections[branch], circulated)) --branch;
    if (branch < 0) continue;
    int32_t target = std::min(sections[branch]->getDimension().DN, kFlushDnCap);
    int32_t smallest = INT32_MAX;
    for (INT_PTR i = branch + 1; i < sections.GetSize(); ++i) {
      vxNetTeilstrecke& s = *sections[i];
      for (int step = 0; step < kMaxSteps; ++step) {
        const int32_t dn = s.getDimension().DN;
        if (dn <= 0 || dn >= target || IsFixed(s) || !s.increaseDimension()) break;
        s.calculateComponents();
      }
      smallest = std::min(smallest, s.getDimension().DN);
    }
    if (smallest != INT32_MAX) target = smallest;
    const float flow = static_cast<float>(FlushingFlow(target));
    if (path.getMedium() == MEDIUM_KALT)
      consumer->spueldurchflussKalt = flow;
    else
      consumer->spueldurchflussWarm = flow;
    set = true;
  }
  return set;
}

// ---- minimum flow pressure

namespace {

// Whether the balance of the stage is the whole path's: the same pair of components bounds it and
// every section lies in the stage's zone, so the same parts are added in the same order.
bool IsWholePathBalance(const vxNetFliessweg& path, int stage) {
  vxNetBauteil* first = nullptr;
  vxNetBauteil* second = nullptr;
  vxNetBauteil* start = nullptr;
  vxNetBauteil* end = nullptr;
  path.getBauteilPair(stage, first, second);
  path.getBauteilPair(-1, start, end);
  if (first != start || second != end) return false;
  const vxNetFliesswegSections sections = path.getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (sections[i]->getDruckzone() != stage) return false;
  return true;
}

}  // namespace

bool CheckMindestfliessdruck(SizingRun& run) {
  vxNetAnlage* installation = &run.installation();
  const C1988Config* settings = GetModuleSettings();
  const double threshold = RoundPa(settings ? -settings->minFlowPressureTolerance : 0.0);
  installation->setVisited(false);
  run.measureLengths();
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  // The most unfavourable of the flow paths from linked riser inlets.
  UngFliessweg cold, hot;
  double coldRest = DBL_MAX, hotRest = DBL_MAX;
  // The report's text, unit and label, made at the first report.
  std::optional<CString> format;
  vxUnitSetting* unit = nullptr;
  CString label;
  // The start's pressure as text, kept for the next report from the same pressure, and each
  // shortfall's text by its value.
  LastValueText shownPressure;
  std::unordered_map<uint64_t, CString> shortfalls;
  // Above the tree bound each stage's balances (and the whole path's, by -1) go along the tree.
  const bool alongTree = GetCalculationCase() != kCalcLoweredTemperature && vxNetFliessweg::sumTree(paths);
  std::vector<std::unique_ptr<StageTreeSums>> trees;  // by stage + 1
  const auto balance = [&](vxNetFliessweg& path, int stage) {
    const auto at = static_cast<size_t>(stage + 1);
    if (alongTree && trees.size() <= at) {
      trees.resize(at + 1);
      trees[at] = StageTreeSums::of(paths, stage, run.lengths());
    } else if (alongTree && !trees[at]) {
      trees[at] = StageTreeSums::of(paths, stage, run.lengths());
    }
    if (alongTree && trees[at]) return trees[at]->balance(path);
    Balance(run, path, stage);
  };
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    // Each path ends with its whole balance, taken again unless its last stage's balance is that.
    bool whole = false;
    for (int stage = 0; path->hasEndBauteil() && stage <= path->getTeilbilanzCount(); ++stage) {
      balance(*path, stage);
      whole = !alongTree && stage == path->getTeilbilanzCount() && IsWholePathBalance(*path, stage);
      const double rest = RoundPa(path->getDruckbilanz().getRestdruck());
      if (!(threshold > rest)) continue;
      vxNetBauteil* start = nullptr;
      vxNetBauteil* end = nullptr;
      path->getBauteilPair(stage, start, end);
      if (start && end && start->isVisited() && end->isVisited()) continue;
      if (start) start->setVisited(true);
      if (end) end->setVisited(true);
      if (!format) {
        unit = usFliessDruck_Pa();
        label = vxUnits::getUnitLabel(unit);
        format = Translate(
            L"Der Eingangsdruck von %s %s reicht nicht aus.\n Eine weitere Erhöhung der Dimensionen war "
            L"nicht möglich.\n Erforderlicher Mindestfließdruck am Bauteil Nr.%d wird um %s %s "
            L"unterschritten.");
      }
      const auto [held, fresh] = shortfalls.try_emplace(std::bit_cast<uint64_t>(-rest));
      if (fresh) held->second = vxUnits::base2TargetString(-rest, unit);
      CString text;
      text.Format(*format, shownPressure.of(start ? start->getFlowPressure() : 0.0, unit).GetString(),
                  label.GetString(), static_cast<int>(end ? end->getNumber() : 0), held->second.GetString(),
                  label.GetString());
      if (GetCalculationCase() == 3) {
        int ufcStage = 0;
        double temperature = 0.0, spread = 0.0;
        installation->getUfcSettings(ufcStage, temperature, spread);
        CString prefix;
        prefix.Format(Translate(L"Simulation abgesenkter Betrieb Stufe %d (PWH: %s %s, %s: %s %s): Druckverlust ist "
                                L"größer als im Auslegungsfall\n\n"),
                      ufcStage, FormattedNumber(L"%.1f", temperature + spread).GetString(), L"°C",
                      GetFormelzeichen(6, nullptr, 2, false).GetString(), FormattedNumber(L"%.1f", spread).GetString(),
                      L"K");
        text = prefix + text;
      }
      AddCalculationReport(kReportError, static_cast<ReportLevel>(stage + 1), L"Unterschreitung des Mindestfließdrucks",
                           text, {.installation = installation, .flowPath = path, .component = end}, true);
    }
    if (!whole) balance(*path, -1);
    if (!path->hasEndBauteil() || FirstNet(*path) != 0 || !StartsAtLinkedRiserInlet(*path)) continue;
    const double rest = RoundPa(path->getDruckbilanz().getRestdruck());
    if (path->getMedium() == MEDIUM_KALT && rest < coldRest) {
      coldRest = rest;
      cold = {path, 0};
    }
    if ((path->getMedium() & MEDIUM_WARM) && rest < hotRest) {
      hotRest = rest;
      hot = {path, 0};
    }
  }
  vxNetAnlage::CalculationSummary& summary = installation->getCalculationSummary();
  if (cold.fliessweg) summary.unguenstigste.Add(cold);
  if (hot.fliessweg) summary.unguenstigste.Add(hot);
  return true;
}
