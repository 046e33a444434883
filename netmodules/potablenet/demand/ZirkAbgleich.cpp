// Circulation mass-flow distribution and hydraulic balancing.
#include "demand/ZirkAbgleich.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "netmodel/Druckverluste.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwStrangventil.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/WaterProperties.h"
#include "sizing/CalculationState.h"

namespace {

// The first circulated section of a draw-off flow path (the one at the generator).
vxNetTeilstrecke* FirstResultSection(const vxNetFliessweg& partner) {
  for (INT_PTR i = 0; i < partner.getTeilstreckenCount(); ++i)
    if (partner.getTeilstreckeAt(i) && partner.getTeilstreckeAt(i)->getZirkErgebnis())
      return partner.getTeilstreckeAt(i);
  // Null when no section of the path carries a circulation result; callers test for it before
  // reading one.
  return nullptr;
}

// The search ends at the first circulation path that has a partner, whatever that partner yields.
// The section found is where both distributions enter their mass flow and start the recursion.
vxNetTeilstrecke* FirstSupplySection(vxZirkAnlage& installation) {
  vxNetFliesswegArray& paths = installation.getZirkFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] && paths[i]->getZirkPartner()) return FirstResultSection(*paths[i]->getZirkPartner());
  return nullptr;
}

// The successors kept here have a circulation result, since takesPartInDistribution tests for
// exactly that. The recursions below rely on it and use getZirkErgebnis() of a child without a
// null check.
std::vector<vxNetTeilstrecke*> TakingPart(const vxNetTeilstrecke& section) {
  std::vector<vxNetTeilstrecke*> children;
  const vxNetTeilstreckeArray& next = section.getNachfolger();
  for (INT_PTR i = 0; i < next.GetSize(); ++i)
    if (next[i] && next[i]->takesPartInDistribution()) children.push_back(next[i]);
  return children;
}

// The circulation flow paths with a partner on whose loop the section lies.
std::vector<vxNetFliessweg*> PathsThrough(vxZirkAnlage& installation, const vxNetTeilstrecke* section) {
  // A path counts whether the section is one of its own or one of its partner's, so supply and
  // return sections can both be looked up here.
  std::vector<vxNetFliessweg*> found;
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    if (IsTeilstreckeOnZirkLoop(section, path)) found.push_back(&path);
  });
  return found;
}

// Index of the last section shared by all the flow paths' own sections walked from the first; -1
// when they differ at once.
INT_PTR LastSharedIndex(const std::vector<vxNetFliessweg*>& paths) {
  // Needs at least one path, since the loop ends only when a path runs out of sections or differs
  // from the first. Paths A-B-C and A-B-D share indices 0 and 1 and give 1; the branches then
  // begin at index 2.
  INT_PTR shared = -1;
  for (INT_PTR step = 0;; ++step) {
    vxNetTeilstrecke* common = nullptr;
    for (size_t k = 0; k < paths.size(); ++k) {
      vxNetTeilstrecke* s = paths[k]->getTeilstreckeAt(step);
      if (!s || (k > 0 && s != common)) return shared;
      common = s;
    }
    shared = step;
  }
}

// The valve's loss of the normal set: a balancing valve keeps it as its apparatus loss.
double ValveLoss(const CZirkErgebnis& r) { return r.normal.valveLoss + r.normal.apparatusLoss; }

// Null in gives null out, as does a component of another type, so the result of getStrangventil
// can be passed in unchecked.
TwStrangventil* AsValve(vxNetBauteil* c) { return dynamic_cast<TwStrangventil*>(c); }

// The largest kvs of the preselected valves set by kv of the smallest DN not below the given one;
// 0 when no such valve is preselected (a valve narrower than its line is never chosen).
double LargestPreselectedKv(int32_t dn) {
  // Two passes: the first collects the valves of the preselected models that are set by kv, the
  // second picks the size and then the largest kvs within it.
  const TwArmaturContainer& c = TwArmaturContainer::instance();
  std::vector<const vxVDIArmaturen::vxArmatur*> valves;
  for (int i = 0; i < c.getCount(); ++i) {
    const vxVDIArmaturen::vxArmaturenModell* stored = c.getAtGlobal(i);
    const vxVDIArmaturen::vxArmaturenModell* m = stored ? c.findKatalogModell(stored->getKatalogId()) : nullptr;
    if (!m || m->getArmaturenTyp() != TwStrangventil::kModusKv) continue;
    for (int k = 0; k < m->getArmaturCount(); ++k)
      if (m->getArmaturAt(k)) valves.push_back(m->getArmaturAt(k));
  }
  // With DN 15, 20 and 32 preselected and 18 asked for, the size becomes 20 and the DN 32 valves
  // are ignored, even with a larger kvs. When nothing is wide enough the start value stays, no
  // valve matches it and the result is 0. A dn of 0 selects the smallest size.
  int32_t size = INT32_MAX;
  for (const auto* a : valves)
    if (a->getDN() >= dn) size = std::min<int32_t>(size, a->getDN());
  double kvs = 0.0;
  for (const auto* a : valves)
    if (a->getDN() == size) kvs = std::max(kvs, a->getKvmax());
  return kvs;
}

// Fully open: the catalogue valve at its largest kv. A valve set by kv that no catalogue valve
// reaches with the open kv keeps the preselection's largest valve of its DN instead of none.
void OpenFully(TwStrangventil& v) {
  v.setKvSoll(10000.0);
  v.updateArmatur();
  // Thermostatic and local valves are left out of the fallback and stay as the first update leaves
  // them.
  if (!v.hasArmatur() && !v.isThermostatisch() && !v.isLocalArmatur()) {
    const vxNetTeilstrecke* section = v.getTeilstrecke();
    // A fixed dimension on the valve goes before that of its section; with neither, 0 lets the
    // smallest preselected size through.
    const int32_t dn = v.festeDimension.set ? v.festeDimension.DN : section ? section->getDimension().DN : 0;
    if (const double kvs = LargestPreselectedKv(dn); kvs > 0.0) {
      v.setKvSoll(kvs);
      v.updateArmatur();
    }
  }
  // The large kv above served the catalogue search alone. It is replaced by the valve's own
  // maximum so that the stored target kv matches the valve found.
  v.setKvSoll(v.getKvMax());
  v.updateArmatur();
}

// Shared by the choice of the target and by the report, so a path counted as balanced there is not
// reported later. At a worst loss of 10000 Pa, paths from 9900 Pa up count as balanced.
constexpr double kBalanceTolerance = 0.01;  // share of the worst path's loss a path may stay below it

// The kv the valve needs to lose `dp` (Pa) at its section's flow, its mean density; 0 for no loss.
double RequiredKv(TwStrangventil& valve, double dp) {
  const vxNetTeilstrecke* s = valve.getTeilstrecke();
  const CZirkErgebnis* r = valve.getZirkErgebnis();
  // Written as a negated comparison so that NaN also ends here. Callers read 0 as "no throttling
  // needed" and put a kv of their own in its place.
  if (!(dp > 0.0) || !s || !s->getZirkErgebnis() || !r) return 0.0;
  const double rho = GetWasserDichte((r->normal.inletTemperature + r->normal.outletTemperature) / 2.0);
  const double volumeFlow = s->getZirkErgebnis()->getVolumenstrom() * 3600.0;
  // kv is the flow in m³/h at a loss of 1 bar and 1000 kg/m³, hence the factors 3600 and 1e-5.
  // Example: 0.36 m³/h at 1000 kg/m³ and 10000 Pa (0.1 bar) gives 0.36 · √10 = 1.14.
  return volumeFlow * std::sqrt((rho / 1000.0) / (dp * 1e-5));
}

// One catalogue setting of a flow path's own valve: the kv asked of the catalogue, the kv of the
// setting it finds, and the path's loss with it (Pa).
struct SettingOption {
  double request = 0.0;
  double kv = 0.0;
  double loss = 0.0;
};

// A flow path of the pump with the settings of the valve only it holds (nearest its end, set by
// kv, with a catalogue valve); without such a valve its one option is its present loss.
struct PathSettings {
  vxNetFliessweg* path = nullptr;
  TwStrangventil* valve = nullptr;
  std::vector<SettingOption> options;  // ascending loss
  // The option with the largest loss not above the target; the least loss when all are above.
  const SettingOption& bestFor(double target) const {
    // Needs at least one option in ascending order; the last one that passes is then the largest.
    // Losses of 8000, 9500 and 11000 Pa give 9500 for a target of 10000, and 8000 for a target of
    // 7000. The tiny factor lets an option through whose own loss is the target.
    const SettingOption* best = &options.front();
    for (const SettingOption& o : options)
      if (o.loss <= target * (1.0 + 1e-12)) best = &o;
    return *best;
  }
};

// How many of the pump's flow paths hold each balancing valve.
using ValveUse = std::map<const vxNetBauteil*, int>;
ValveUse CountValveUse(vxZirkAnlage& installation, const vxNetBauteil* pump) {
  ValveUse use;
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    if (!path.isServedByPump(pump)) return;
    // Valves are numbered from 1 along a path and the first null ends the count. A count of 1
    // marks a valve that can be changed without touching another path of this pump.
    for (int n = 1; const vxNetBauteil* c = path.getStrangventil(n); ++n) ++use[c];
  });
  return use;
}

// The valve nearest the flow path's end when only this path holds it and it is set by kv with a
// catalogue valve; null otherwise.
TwStrangventil* OwnValve(const ValveUse& use, vxNetFliessweg& path) {
  TwStrangventil* own = nullptr;
  // The loop overwrites its result up to the highest number, so the last valve decides alone. If
  // that one is not a TwStrangventil, the path has no own valve, even if an earlier one would do.
  for (int n = 1; vxNetBauteil* c = path.getStrangventil(n); ++n) own = AsValve(c);
  if (!own || own->modus != TwStrangventil::kModusKv || !own->hasArmatur() || !own->getZirkErgebnis()) return nullptr;
  const auto found = use.find(own);
  return found != use.end() && found->second == 1 ? own : nullptr;
}

// With no component given, the path's own sections and its partner's are all counted. The call
// recalculates their pressure losses, so a valve setting just changed is already in the result.
double PathLoss(vxNetFliessweg& path) {
  double unused = 0.0;
  return path.getDruckverlustAb(nullptr, unused);
}

// Sets the valve to the kv asked and returns the setting's kv the catalogue gives for it.
double ApplyRequest(TwStrangventil& valve, double request) {
  // Changes the valve itself, so a caller that only tries a setting has to restore it. The kv
  // returned can differ from the one asked for, because the catalogue has discrete settings.
  valve.setKvSoll(request);
  valve.updateArmatur();
  return valve.getKvEinstellung(true);
}

// Tries the catalogue settings on the real valve and measures the whole path with each, which is
// why the valve's state is saved before and put back after.
PathSettings CollectSettings(const ValveUse& use, vxNetFliessweg& path) {
  PathSettings p;
  p.path = &path;
  p.valve = OwnValve(use, path);
  if (p.valve) {
    TwStrangventil& v = *p.valve;
    // Both members are copied because a request can change the setting as well as the catalogue
    // valve chosen.
    const CStrangventilEinstellung kept = v.einstellung;
    const ARMATUR keptValve = v.armatur;
    for (double request : v.getEinstellungKvs()) {
      SettingOption o;
      o.request = request;
      o.kv = ApplyRequest(v, request);
      o.loss = PathLoss(path);
      // A request for which the catalogue gives no kv is dropped and cannot be chosen later.
      if (o.kv > 0.0) p.options.push_back(o);
    }
    v.einstellung = kept;
    v.armatur = keptValve;
    v.getKvEinstellung(true);
  }
  SettingOption present;
  // Measured after the valve is restored. The call is needed even when there are options: the
  // sections still hold the losses of the last setting tried, and this recalculates them.
  present.loss = PathLoss(path);
  if (p.options.empty()) {
    // Without a usable setting the path competes with its present loss, and the cleared pointer
    // keeps the final loop from touching its valve.
    p.valve = nullptr;
    p.options.push_back(present);
  }
  // bestFor and the search for the least target both take the front option as the smallest loss.
  std::sort(p.options.begin(), p.options.end(),
            [](const SettingOption& a, const SettingOption& b) { return a.loss < b.loss; });
  return p;
}

}  // namespace

// Chooses one target loss for all paths of the pump and then sets each path's own valve to come as
// close below it as the catalogue allows. The paths can be treated separately because a valve
// considered here lies on one of them only, and the mass flows stay as they are. Returns the
// target, or 0 when the pump serves no path.
double BalanceWithCatalogueSettings(vxZirkAnlage& installation, const vxNetBauteil* pump) {
  std::vector<PathSettings> paths;
  const ValveUse use = CountValveUse(installation, pump);
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    if (path.isServedByPump(pump)) paths.push_back(CollectSettings(use, path));
  });
  if (paths.empty()) return 0.0;
  // The least worst loss any choice of settings gives; the targets above it are the losses the
  // settings give. The target that leaves the fewest paths unbalanced wins, the lower of equals.
  double least = -DBL_MAX;
  // The largest of the paths' smallest losses: below it, at least one path could not follow.
  // Example: A can have 5000 or 7000 Pa, B 6000 or 7050 Pa, so the least target is 6000.
  for (const PathSettings& p : paths) least = std::max(least, p.options.front().loss);
  std::vector<double> targets{least};
  for (const PathSettings& p : paths)
    for (const SettingOption& o : p.options)
      if (o.loss > least) targets.push_back(o.loss);
  std::sort(targets.begin(), targets.end());
  double target = least;
  size_t fewest = SIZE_MAX;
  for (double t : targets) {
    size_t unbalanced = 0;
    // Continuing that example: 6000 leaves A unbalanced at 5000, 7000 leaves B at 6000, but at
    // 7050 both fit, as A's 7000 is above 99 % of it. The target becomes 7050.
    for (const PathSettings& p : paths) unbalanced += p.bestFor(t).loss < (1.0 - kBalanceTolerance) * t;
    // Strictly fewer, with the targets in ascending order, so the lowest target stays among
    // equals.
    if (unbalanced < fewest) {
      fewest = unbalanced;
      target = t;
    }
  }
  // Each valve asks for the kv that balances its path to the target exactly: the catalogue's next
  // more open setting is then the chosen one (asked for by its own kv where rounding says otherwise).
  for (const PathSettings& p : paths) {
    if (!p.valve) continue;
    TwStrangventil& v = *p.valve;
    const SettingOption& chosen = p.bestFor(target);
    const CZirkErgebnis& r = *v.getZirkErgebnis();
    const double rho = GetWasserDichte((r.normal.inletTemperature + r.normal.outletTemperature) / 2.0);
    // The valve's loss at the chosen setting plus what the path still lacks to the target. With
    // 2000 Pa in the valve, 9500 Pa on the path and a target of 10000 Pa, the valve is asked for
    // 2500 Pa.
    const double dp = GetKvDruckverlust(chosen.kv, rho, r.normal.massFlow) + (target - chosen.loss);
    const double exact = RequiredKv(v, dp);
    // Capped at the chosen kv, since rounding could otherwise push the request just above it and
    // on to the next more open setting.
    const double request = exact > 0.0 ? std::min(exact, chosen.kv) : chosen.kv;
    // Checks that the catalogue really lands on the chosen setting. If not, the request that
    // produced it during collection is repeated.
    if (std::fabs(ApplyRequest(v, request) - chosen.kv) > 1e-9 * chosen.kv) ApplyRequest(v, chosen.request);
    // Keeps SetStrangventileForTarget from setting this valve again for a later pump of the same
    // run.
    v.setVisited(true);
    // The valve's loss has changed, so its section is recalculated first and the path's sums are
    // formed from it afterwards.
    if (vxNetTeilstrecke* s = v.getTeilstrecke()) s->calculateCirculationDesign();
    p.path->accumulateSectionResults();
  }
  return target;
}

bool IsZirkVersorgung(const vxNetTeilstrecke& section, bool coldCirculation) {
  return section.hasMedium(coldCirculation ? MEDIUM_KALT : MEDIUM_WARM);
}

bool IsKaltwasserZirkFliessweg(const vxNetFliessweg& path) {
  // One section carrying cold circulation water is enough to make the whole path a cold one.
  for (INT_PTR i = 0; i < path.getTeilstreckenCount(); ++i)
    if (path.getTeilstreckeAt(i) && path.getTeilstreckeAt(i)->hasMedium(MEDIUM_KALTZIRK)) return true;
  return false;
}

std::vector<vxNetTeilstrecke*> ZirkLoopInFlowOrder(const vxNetFliessweg& path) {
  std::vector<vxNetTeilstrecke*> loop;
  const bool cold = IsKaltwasserZirkFliessweg(path);
  // The draw-off flow path runs from the network's start: the loop begins where it carries the
  // circulated water (behind the water heater).
  if (const vxNetFliessweg* partner = path.getZirkPartner())
    for (INT_PTR i = 0; i < partner->getTeilstreckenCount(); ++i)
      if (partner->getTeilstreckeAt(i) && IsZirkVersorgung(*partner->getTeilstreckeAt(i), cold))
        loop.push_back(partner->getTeilstreckeAt(i));
  // The path's own sections are stored from the generator end outward, against the flow, so they
  // are read backwards. Supply W1, W2 and return Z1, Z2 give W1, W2, Z2, Z1.
  for (INT_PTR i = path.getTeilstreckenCount() - 1; i >= 0; --i)
    if (path.getTeilstreckeAt(i)) loop.push_back(path.getTeilstreckeAt(i));
  return loop;
}

bool IsTeilstreckeOnZirkLoop(const vxNetTeilstrecke* section, const vxNetFliessweg& path) {
  if (!section) return false;
  if (path.containsTeilstrecke(section)) return true;
  // The partner is searched over its full length, without the medium test of ZirkLoopInFlowOrder,
  // so sections ahead of the water heater count here too.
  return path.getZirkPartner() && path.getZirkPartner()->containsTeilstrecke(section);
}

// ---- section operations

bool vxNetTeilstrecke::takesPartInDistribution() const { return m_zirkErgebnis != nullptr; }

// Returns the heat loss of this section and all that follows it, and stores it as cumulativeHeat,
// which splitByHeatLoss reads afterwards. The visited marks have to be cleared before a new run,
// or the old sums are returned. A section of 50 W with children of 100 W and 200 W gives 350 W.
void vxNetTeilstrecke::sumDownstreamHeatLoss(double& normal, double& disinfection) {
  normal = disinfection = 0.0;
  CZirkErgebnis* r = m_zirkErgebnis;
  if (!r) return;
  if (!r->visited) {
    // Marked first: a mesh of sections is summed once.
    r->visited = true;
    double sum = r->normal.heatLoss, sumD = r->disinfection.heatLoss;
    const std::vector<vxNetTeilstrecke*> children = TakingPart(*this);
    if (!children.empty()) {
      for (vxNetTeilstrecke* child : children) {
        double n = 0.0, d = 0.0;
        child->sumDownstreamHeatLoss(n, d);
        sum += n;
        sumD += d;
      }
    } else if (vxNetBauteil* last = getBauteilCount() > 0 ? getBauteilAt(getBauteilCount() - 1) : nullptr) {
      // The end of the circulated supply: the return that begins here brings its sums.
      const CZirkErgebnis* found = nullptr;
      // Looks through the connections of the last component for a section other than this one with
      // a circulation result. Its sums must already be there, which is why DistributeByHeatLoss
      // fills the returns first. With several such sections the last one counts, with none just
      // this section's own loss.
      for (int i = 0; i < last->getAnschlussCount(); ++i) {
        vxNetBauteil* other = nullptr;
        if (!last->getConnectedBauteil(i, other) || !other) continue;
        const vxNetTeilstrecke* s = other->getTeilstrecke();
        if (s && s != this && s->getZirkErgebnis()) found = s->getZirkErgebnis();
      }
      if (found) {
        sum += found->normal.cumulativeHeat;
        sumD += found->disinfection.cumulativeHeat;
      }
    }
    r->normal.cumulativeHeat = sum;
    r->disinfection.cumulativeHeat = sumD;
  }
  normal = r->normal.cumulativeHeat;
  disinfection = r->disinfection.cumulativeHeat;
}

// Expects the cumulative sums of the children and the mass flow of this section to be set; it then
// passes the flow down in proportion to heat. A flow of 0.1 kg/s over children of 100 W and 300 W
// splits into 0.025 and 0.075 kg/s.
void vxNetTeilstrecke::splitByHeatLoss() {
  if (!m_zirkErgebnis) return;
  const std::vector<vxNetTeilstrecke*> children = TakingPart(*this);
  double d = 0.0, c = 0.0;
  for (vxNetTeilstrecke* child : children) {
    d += child->getZirkErgebnis()->normal.cumulativeHeat;
    c += child->getZirkErgebnis()->disinfection.cumulativeHeat;
  }
  const CZirkErgebnis& own = *m_zirkErgebnis;
  for (vxNetTeilstrecke* child : children) {
    CZirkErgebnis& r = *child->getZirkErgebnis();
    // A single child takes the full flow whatever its heat sum, so a section without heat loss
    // does not cut off those behind it.
    if (children.size() > 1) {
      r.normal.massFlow = d != 0.0 ? own.normal.massFlow * r.normal.cumulativeHeat / d : 0.0;
      r.disinfection.massFlow = c != 0.0 ? own.disinfection.massFlow * r.disinfection.cumulativeHeat / c : 0.0;
    } else {
      r.normal.massFlow = own.normal.massFlow;
      r.disinfection.massFlow = own.disinfection.massFlow;
    }
    child->splitByHeatLoss();
  }
}

// Splits the flow at a fork one child at a time: each takes its factor of what the earlier ones
// left. The heat of the return sections the branches share goes into the factor, which shifts flow
// towards the smaller branches compared with a plain proportional split.
void vxNetTeilstrecke::splitByBranchFactors(vxZirkAnlage& installation) {
  if (!m_zirkErgebnis) return;
  // Not const: CollectBranchHeatLosses reorders the children together with their sums, largest
  // first.
  std::vector<vxNetTeilstrecke*> children = TakingPart(*this);
  if (children.empty()) return;
  const CZirkErgebnis& own = *m_zirkErgebnis;
  if (children.size() == 1) {
    children[0]->getZirkErgebnis()->normal.massFlow = own.normal.massFlow;
    children[0]->getZirkErgebnis()->disinfection.massFlow = own.disinfection.massFlow;
    children[0]->splitByBranchFactors(installation);
    return;
  }
  std::vector<double> a, aD;
  double common = 0.0, commonD = 0.0;
  const bool collected = CollectBranchHeatLosses(installation, children, a, aD, common, commonD);
  double rest = own.normal.massFlow, restD = own.disinfection.massFlow;
  for (size_t j = 0; j < children.size(); ++j) {
    CZirkErgebnis& r = *children[j]->getZirkErgebnis();
    // The last child gets the remainder without a factor, so the parts add up to the flow of this
    // section. If the heat losses could not be collected, the others get 0 and this one gets all.
    if (j + 1 == children.size()) {
      r.normal.massFlow = rest;
      r.disinfection.massFlow = restD;
    } else if (!collected) {
      r.normal.massFlow = r.disinfection.massFlow = 0.0;
    } else {
      double s = 0.0, sD = 0.0;
      for (size_t k = j; k < children.size(); ++k) {
        s += a[k];
        sD += aD[k];
      }
      // Example with sums 300, 200 and 100 W, 60 W in common at 100 % efficiency and 0.6 kg/s: the
      // first gets 300/660 of 0.6 = 0.273, the second 200/360 of the remaining 0.327 = 0.182, the
      // last 0.145.
      r.normal.massFlow = GetBranchFactor(s, a[j], common) * rest;
      r.disinfection.massFlow = GetBranchFactor(sD, aD[j], commonD) * restD;
      rest -= r.normal.massFlow;
      restD -= r.disinfection.massFlow;
    }
    children[j]->splitByBranchFactors(installation);
  }
}

// Walks the supply downstream and tests the forks on the way without changing anything; one
// inconsistent fork makes the whole result false. Sections with a single child are passed over,
// and ends count as valid.
bool vxNetTeilstrecke::checkBranchStructure(vxZirkAnlage& installation) {
  if (!m_zirkErgebnis) return true;
  const std::vector<vxNetTeilstrecke*> children = TakingPart(*this);
  if (children.empty()) return true;
  if (children.size() == 1) return children[0]->checkBranchStructure(installation);
  if (!IsConsistentBranchPoint(installation, this)) return false;
  for (vxNetTeilstrecke* child : children)
    if (!child->checkBranchStructure(installation)) return false;
  return true;
}

int vxNetTeilstrecke::getZirkMinDn() const {
  // An inliner ignores the configured minimum. Other sections use it but never go below 10: a
  // configured 8 gives 10, and missing settings give 12.
  if (m_zirkErgebnis && m_zirkErgebnis->inliner) return 10;
  const C1988Config* settings = GetModuleSettings();
  return std::max(settings ? settings->minCirculationDn : 12, 10);
}

double vxNetTeilstrecke::getZirkMaxGeschwindigkeit() const {
  const C1988Config* settings = GetModuleSettings();
  double limit = m_values.maxVelocity;
  // A positive limit set on the section itself comes first; the settings apply only without one,
  // with separate values for inliners and other pipes. The result is rounded to two decimals in
  // either case.
  if (!(limit > 0.0)) {
    const bool inliner = m_zirkErgebnis && m_zirkErgebnis->inliner;
    limit = inliner ? (settings ? settings->inlinerCirculationVelocity : 1.0)
                    : (settings ? settings->circulationVelocity : 0.5);
  }
  return RoundToDecimals(limit, 2);
}

// ---- flow-path operations

bool vxNetFliessweg::isServedByPump(const vxNetBauteil* pump) const {
  // The heater stands in for the pump on the path's own sections only; on the partner the pump
  // itself must be found. Without a pump or partner the answer is false.
  if (!pump || !m_zirkPartner) return false;
  return containsBauteilOrHeater(pump) || m_zirkPartner->containsBauteil(pump);
}

// Runs from the path's far end towards the generator and adds the running sum to each section. The
// values are added to, so the sums must start at 0 with the visited marks cleared, neither of
// which happens here.
void vxNetFliessweg::accumulateDownstreamHeatLoss() {
  double running = 0.0, runningD = 0.0;
  for (INT_PTR i = m_teilstrecken.GetSize() - 1; i >= 0; --i) {
    CZirkErgebnis* r = m_teilstrecken[i] ? m_teilstrecken[i]->getZirkErgebnis() : nullptr;
    if (!r) continue;
    // The mark counts a shared section's own loss once, while each path still adds what it brings
    // from its branch. Branches of 100 W and 200 W meeting in a section of 50 W: the first path
    // leaves 150 there, the second adds 200, giving 350.
    if (!r->visited) {
      r->visited = true;
      running += r->normal.heatLoss;
      runningD += r->disinfection.heatLoss;
    }
    r->normal.cumulativeHeat += running;
    r->disinfection.cumulativeHeat += runningD;
  }
}

double vxNetFliessweg::getDruckverlustAb(const vxNetBauteil* component, double& disinfection) {
  double normal = 0.0;
  disinfection = 0.0;
  const auto add = [&](vxNetTeilstrecke* s) {
    if (!s || !s->getZirkErgebnis()) return;
    // Recalculated on each call, so callers may change a valve and ask again at once.
    s->calculatePressureLoss();
    normal += s->getZirkErgebnis()->normal.totalLoss;
    disinfection += s->getZirkErgebnis()->disinfection.totalLoss;
  };
  INT_PTR from = 0;
  // Counting starts behind the section that holds the component: with it in section 2 of 0 to 5,
  // sections 3 to 5 are added. If the path does not contain it, no own section counts. The partner
  // is added in full in all cases.
  if (component) {
    from = m_teilstrecken.GetSize();
    for (INT_PTR i = 0; i < m_teilstrecken.GetSize(); ++i)
      if (m_teilstrecken[i] && m_teilstrecken[i]->containsBauteil(component)) from = i + 1;
  }
  for (INT_PTR i = from; i < m_teilstrecken.GetSize(); ++i) add(m_teilstrecken[i]);
  if (m_zirkPartner)
    for (INT_PTR i = 0; i < m_zirkPartner->getTeilstreckenCount(); ++i) add(m_zirkPartner->getTeilstreckeAt(i));
  return normal;
}

// ---- distribution

void DistributeByHeatLoss(vxZirkAnlage& installation, double massFlowNormal, double massFlowDisinfection) {
  ForEachZirkPath(installation, [](vxNetFliessweg& path) {
    vxNetTeilstrecke* last = path.getTeilstreckenCount() > 0 ? path.lastTeilstrecke() : nullptr;
    CZirkErgebnis* e = last ? last->getZirkErgebnis() : nullptr;
    if (!e) return;
    // Folds the heat loss of the whole return into its last section, where sumDownstreamHeatLoss
    // picks it up from the supply side. Each loss is weighted by flow: 60 W in a shared section
    // with 0.3 kg/s counts as 20 W for a path whose last section has 0.1 kg/s. Without a flow the
    // full loss is taken.
    double s = 0.0, sD = 0.0;
    for (INT_PTR i = 0; i < path.getTeilstreckenCount(); ++i) {
      const CZirkErgebnis* r = path.getTeilstreckeAt(i) ? path.getTeilstreckeAt(i)->getZirkErgebnis() : nullptr;
      if (!r) continue;
      s += r->normal.massFlow != 0.0 ? r->normal.heatLoss * std::fabs(e->normal.massFlow / r->normal.massFlow)
                                     : r->normal.heatLoss;
      sD += r->disinfection.massFlow != 0.0
                ? r->disinfection.heatLoss * std::fabs(e->disinfection.massFlow / r->disinfection.massFlow)
                : r->disinfection.heatLoss;
    }
    e->normal.cumulativeHeat = s;
    e->disinfection.cumulativeHeat = sD;
  });
  vxNetTeilstrecke* first = FirstSupplySection(installation);
  if (!first || !first->getZirkErgebnis()) return;
  vxNetTeilstreckeArray& supply = installation.getEntnahmeTeilstrecken();
  // Clears the marks of the supply sections, without which the sums of an earlier run would be
  // returned unchanged.
  for (INT_PTR i = 0; i < supply.GetSize(); ++i)
    if (supply[i] && supply[i]->getZirkErgebnis()) supply[i]->getZirkErgebnis()->visited = false;
  double n = 0.0, d = 0.0;
  first->sumDownstreamHeatLoss(n, d);
  // The flow is set on the first section only and handed on by the split, which needs the sums
  // formed just before.
  first->getZirkErgebnis()->normal.massFlow = massFlowNormal;
  first->getZirkErgebnis()->disinfection.massFlow = massFlowDisinfection;
  first->splitByHeatLoss();
}

// Unlike DistributeByHeatLoss, this keeps supply and return sums apart; CollectBranchHeatLosses
// joins them for each branch at the fork.
void DistributeByBranchFactors(vxZirkAnlage& installation, double massFlowNormal, double massFlowDisinfection) {
  ForEachZirkPath(installation, [](vxNetFliessweg& path) {
    path.accumulateDownstreamHeatLoss();
    path.getZirkPartner()->accumulateDownstreamHeatLoss();
  });
  vxNetTeilstrecke* first = FirstSupplySection(installation);
  if (!first || !first->getZirkErgebnis()) return;
  first->getZirkErgebnis()->normal.massFlow = massFlowNormal;
  first->getZirkErgebnis()->disinfection.massFlow = massFlowDisinfection;
  first->splitByBranchFactors(installation);
}

// Gives, for the children of a fork, the heat of each branch in supply and return together, and
// the heat of the return sections they share. False when a child lies on no path or the paths
// share no first section; the sums are then all 0.
bool CollectBranchHeatLosses(vxZirkAnlage& installation, std::vector<vxNetTeilstrecke*>& children,
                             std::vector<double>& sums, std::vector<double>& sumsDisinfection, double& common,
                             double& commonDisinfection) {
  const size_t n = children.size();
  sums.assign(n, 0.0);
  sumsDisinfection.assign(n, 0.0);
  common = commonDisinfection = 0.0;
  std::vector<vxNetFliessweg*> paths(n, nullptr);
  for (size_t k = 0; k < n; ++k) {
    const std::vector<vxNetFliessweg*> through = PathsThrough(installation, children[k]);
    if (through.empty()) return false;
    // One path stands for its branch, as only the shared sections and the first section behind
    // them are read from it.
    paths[k] = through.front();
  }
  // The flow paths' own sections in lockstep from the first: the last shared one is the common.
  const INT_PTR shared = LastSharedIndex(paths);
  if (shared < 0) return false;
  for (size_t k = 0; k < n; ++k) {
    const CZirkErgebnis* child = children[k]->getZirkErgebnis();
    const vxNetTeilstrecke* branch = paths[k]->getTeilstreckeAt(shared + 1);
    const CZirkErgebnis* own = branch ? branch->getZirkErgebnis() : nullptr;
    // The return section right behind the shared ones already holds the sum of its whole branch,
    // so adding it to the child's supply sum covers the complete loop of the branch.
    sums[k] = child->normal.cumulativeHeat + (own ? own->normal.cumulativeHeat : 0.0);
    sumsDisinfection[k] = child->disinfection.cumulativeHeat + (own ? own->disinfection.cumulativeHeat : 0.0);
  }
  for (INT_PTR i = 0; i <= shared; ++i) {
    const vxNetTeilstrecke* s = paths[0]->getTeilstreckeAt(i);
    const CZirkErgebnis* r = s ? s->getZirkErgebnis() : nullptr;
    if (r) {
      common += r->normal.heatLoss;
      commonDisinfection += r->disinfection.heatLoss;
    }
    // Starts again at each fork ahead of the last shared section, so only the stretch behind the
    // last such fork counts. With losses of 30, 40 and 50 W and a fork at the second section, the
    // common heat is 50 W.
    if (i < shared && s && s->getNachfolger().GetSize() > 1) common = commonDisinfection = 0.0;
  }
  // Sorts by falling normal heat sum and moves the three arrays together, so an index keeps
  // meaning the same branch. The disinfection sums follow the order of the normal ones. Equal sums
  // are not exchanged, which lets the loop end.
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (size_t k = 0; k + 1 < n; ++k)
      if (std::fabs(sums[k]) < std::fabs(sums[k + 1])) {
        std::swap(sums[k], sums[k + 1]);
        std::swap(sumsDisinfection[k], sumsDisinfection[k + 1]);
        std::swap(children[k], children[k + 1]);
        exchanged = true;
      }
  }
  return true;
}

// The share of the remaining flow one branch receives; the common heat counts by the efficiency in
// percent. With sum 600, branch 300, common 60 and 50 % the factor is 300/630 = 0.476.
double GetBranchFactor(double sum, double branch, double common) {
  const C1988Config* settings = GetModuleSettings();
  const int eta = settings ? settings->circulationEfficiency : 100;
  const double d = sum + eta * 0.01 * common;
  // Without any heat there is nothing to divide by. A factor of 0 leaves the flow to the last
  // child of the fork.
  if (std::fabs(d) < 1e-10) return 0.0;
  // Held within 0 and 1 so that a branch cannot take more than the flow left or a negative one.
  return std::clamp(branch / d, 0.0, 1.0);
}

// Tests the forks reached from the supply of the installation's first path; without a path, a
// partner or a section with a result the answer is false.
bool IsBranchFactorMethodApplicable(vxZirkAnlage& installation) {
  if (installation.getZirkFliesswege().GetSize() == 0) return false;
  vxNetFliessweg* path = installation.getZirkFliesswege()[0];
  vxNetFliessweg* partner = path ? path->getZirkPartner() : nullptr;
  vxNetTeilstrecke* first = partner ? FirstResultSection(*partner) : nullptr;
  return first && first->checkBranchStructure(installation);
}

bool IsConsistentBranchPoint(vxZirkAnlage& installation, vxNetTeilstrecke* section) {
  const std::vector<vxNetFliessweg*> paths = PathsThrough(installation, section);
  // A section on no path has nothing to contradict. A single path is refused, since it cannot
  // cover the several children of a fork.
  if (paths.empty()) return true;
  if (paths.size() == 1) return false;
  const INT_PTR shared = LastSharedIndex(paths);
  if (shared < 0) return false;
  // All paths of the fork run through this return section, so an equal number means that no other
  // path joins there. If three paths leave the supply fork but four pass the last section they
  // share, the return is joined differently and the answer is false.
  return PathsThrough(installation, paths[0]->getTeilstreckeAt(shared)).size() == paths.size();
}

// ---- balancing

vxNetFliessweg* FindWorstFliessweg(vxZirkAnlage& installation, const vxNetBauteil* pump, const vxNetBauteil* valve,
                                   double& largest, double& largestDisinfection) {
  // Without a matching path the result is null and largest stays at -DBL_MAX, so callers have to
  // test one of them. Among equal losses the first path wins. The disinfection value is that of
  // the path found, not the largest of its set.
  vxNetFliessweg* worst = nullptr;
  largest = -DBL_MAX;
  largestDisinfection = 0.0;
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    if (pump && !path.isServedByPump(pump)) return;
    if (valve && !path.containsBauteil(valve)) return;
    double d = 0.0;
    const double loss = path.getDruckverlustAb(valve, d);
    if (loss > largest) {
      largest = loss;
      largestDisinfection = d;
      worst = &path;
    }
  });
  return worst;
}

// Throttles the valves of one level so that their paths reach the target loss. With a valve given,
// only paths through it are handled, and both target and losses count from behind it. The level
// starts at 0, the valve numbers at 1.
void SetStrangventileForTarget(vxZirkAnlage& installation, const vxNetBauteil* pump, const vxNetBauteil* valve,
                               int level, double target) {
  ForEachZirkPath(installation, [&](vxNetFliessweg& q) {
    if (!q.isServedByPump(pump) || (valve && !q.containsBauteil(valve))) return;
    TwStrangventil* r = AsValve(q.getStrangventil(level + 1));
    // A valve shared by several paths is set by the first of them and then left alone; setting it
    // again would undo the balance already reached.
    if (!r || r->isVisited() || !r->getZirkErgebnis()) return;
    vxNetTeilstrecke* s = r->getTeilstrecke();
    double unused = 0.0;
    const double excess = target - q.getDruckverlustAb(valve, unused);
    // The valve takes over what the path lacks: with 1500 Pa in the valve and a path at 8000 Pa, a
    // target of 10000 Pa asks for 3500 Pa.
    double dp = ValveLoss(*r->getZirkErgebnis()) + excess;
    if (std::fabs(dp) < 1e-10) dp = 0.0;
    const double kvs = r->getKvMax();
    // If the path already exceeds the target by more than the valve loses, no positive loss
    // remains, RequiredKv gives 0 and the valve is opened fully.
    const double required = RequiredKv(*r, dp);
    double kv = required > 0.0 ? required : kvs;
    // Without a catalogue valve there is no kvs to keep to.
    if (kvs > 0.0) kv = std::min(kv, kvs);
    r->setKvSoll(kv);
    r->updateArmatur();
    r->setVisited(true);
    // Brings section and path up to date at once, because the next path may share these sections.
    if (s) s->calculateCirculationDesign();
    q.accumulateSectionResults();
  });
}

void ReportUnbalancedPaths(vxZirkAnlage& installation, const vxNetBauteil* pump) {
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    if (path.isServedByPump(pump)) path.accumulateSectionResults();
  });
  double worst = 0.0, unused = 0.0;
  FindWorstFliessweg(installation, pump, nullptr, worst, unused);
  // Also ends the run when the pump serves no path, as the worst loss is then -DBL_MAX, and keeps
  // the percentage below from dividing by 0.
  if (!(worst > 0.0)) return;
  const ValveUse use = CountValveUse(installation, pump);
  ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
    if (!path.isServedByPump(pump)) return;
    double d = 0.0;
    const double gap = worst - path.getDruckverlustAb(nullptr, d);
    // With a worst loss of 12000 Pa the limit is 120 Pa, so a path at 11000 Pa is reported with a
    // gap of 1000 Pa or 8.3 %.
    if (!(gap > kBalanceTolerance * worst)) return;
    TwStrangventil* valve = OwnValve(use, path);
    // A path without a valve of its own is reported with its first valve, if that is a
    // TwStrangventil; otherwise the message names none.
    if (!valve) valve = AsValve(path.getStrangventil(1));
    CString text;
    text.Format(TranslateModuleText(L"Der Fließweg %d kann mit den Einstellungen der Armatur nicht abgeglichen "
                                    L"werden:\n Druckverlust %.1f Pa, ungünstigster Fließweg %.1f Pa, Rest %.1f Pa "
                                    L"(%.1f %%)."),
                static_cast<int>(path.getNumber()), worst - gap, worst, gap, 100.0 * gap / worst);
    if (valve && valve->modus == TwStrangventil::kModusKv) {
      CString setting;
      setting.Format(TranslateModuleText(L"\n kv erforderlich %.3f m³/h, Einstellung %g mit kv %.3f m³/h."),
                     valve->getKvSoll(-1), valve->getEinstellungPosition(), valve->getKvEinstellung(false));
      text += setting;
    }
    AddZirkReport(kReportWarning, kLevelThird, L"Zirkulationsfließweg nicht abgleichbar", text, installation, &path,
                  nullptr, valve, false);
  });
}

// Opens all valves, finds the worst path of each circulation pump with the valves open and
// throttles the others up to its loss, or up to the pump head if that is higher. The preparation
// is needed in this order: visited marks from an earlier run would keep valves from being set, and
// losses measured with throttled valves would give a wrong target.
void BalanceCirculation(vxZirkAnlage& installation, int valveLevels) {
  vxNetBauteilArray& valves = installation.getStrangventile();
  for (INT_PTR i = 0; i < valves.GetSize(); ++i)
    if (valves[i]) valves[i]->setVisited(false);
  ForEachZirkPath(installation, [](vxNetFliessweg& path) { path.accumulateSectionResults(); });
  for (INT_PTR i = 0; i < valves.GetSize(); ++i)
    if (TwStrangventil* v = AsValve(valves[i])) OpenFully(*v);
  const C1988Config* settings = GetModuleSettings();
  // Tested after the valves are opened, so with balancing off they stay fully open and no pump
  // gets a design path. Missing settings count as balancing on.
  if (settings && !settings->circulationBalancing) {
    AddZirkReport(kReportWarning, kLevelFourth, L"Option \"hydraulischer Abgleich\" ist abgeschaltet",
                  TranslateModuleText(L"Der hydraulische Abgleich der Zirkulationsstränge ist abgeschaltet.\n Die "
                                      L"Zirkulationsregulierventile werden vollständig geöffnet.\n Die planmässige "
                                      L"Funktion kann nur mittels Zirkulations-Simulation festgestellt werden."),
                  installation, nullptr, nullptr, nullptr, true);
    return;
  }
  vxNetBauteilArray& pumps = installation.getZirkPumpen();
  for (INT_PTR i = pumps.GetSize() - 1; i >= 0; --i) {
    vxNetBauteil* pump = pumps[i];
    if (!pump) continue;
    // Cleared for both flag values before the type of pump is checked, so a component that is no
    // circulation pump does not keep an old design path.
    pump->setDesignFliessweg(nullptr, true);
    pump->setDesignFliessweg(nullptr, false);
    if (!pump->isCirculationPump()) continue;
    // For a water heater in the pump list, flow and temperatures are taken from the installation's
    // generator.
    const vxNetBauteil* point = pump->getTypeCode() == BT_WASSERERWAERMER ? installation.getGenerator() : pump;
    const CZirkErgebnis* q = point ? point->getZirkErgebnis() : nullptr;
    double largest = 0.0, largestD = 0.0;
    vxNetFliessweg* worst = FindWorstFliessweg(installation, pump, nullptr, largest, largestD);
    double target = largest;
    const auto head = [&] {
      vxPumpOperatingPoint op;
      op.massFlow = q ? q->normal.massFlow : 0.0;
      op.meanTemperature = q ? (q->normal.inletTemperature + q->normal.outletTemperature) / 2.0 : 0.0;
      op.flag = true;
      return pump->getPumpHead(op);
    };
    if (pump->hasOperatingSetting(false) || pump->hasPumpData()) {
      // Without a fixed setting a pump is selected for the worst loss first, because the head read
      // next depends on that selection.
      if (!pump->hasOperatingSetting(false)) pump->checkPumpSelection(&installation, largest, false);
      const double h = head();
      // Both are rounded to steps of 100 Pa, so small differences raise no message: 24530 and
      // 24480 Pa both become 2.45.
      const double required = RoundToDecimals(largest / 1e4, 2), set = RoundToDecimals(h / 1e4, 2);
      if (required > set) {
        if (pump->hasOperatingSetting(false)) {
          const vxUnitSetting* unit = usPumpenFoerderHoehe_m();
          const CString label = vxUnits::getUnitLabel(unit);
          CString text;
          text.Format(TranslateModuleText(L"Die festgesetzte Förderhöhe von %s %s ist nicht ausreichend.\n "
                                          L"Erforderliche Förderhöhe: %s %s."),
                      vxUnits::base2TargetString(set, unit).GetString(), label.GetString(),
                      vxUnits::base2TargetString(required, unit).GetString(), label.GetString());
          AddZirkReport(kReportError, kLevelThird, L"Unterschreitung benötigter Förderhöhe", text, installation,
                        nullptr, nullptr, pump, true);
        }
      } else if (std::round(largest) < std::round(h)) {
        // The pump delivers more than the worst path needs, so the valves have to take up the
        // surplus as well. Comparing whole Pa avoids a new target for a mere fraction.
        target = h;
      }
    }
    if (valveLevels <= 0) {
      pump->setDesignFliessweg(worst, false);
      pump->setDesignFliessweg(worst, true);
      continue;
    }
    // Goes from the valves nearest the path ends to those nearest the generator. On the higher
    // levels the paths behind a common valve are balanced among themselves; level 1 then brings
    // these groups to the pump's target. The other way round, the inner settings would shift what
    // level 1 had balanced.
    for (int level = valveLevels; level >= 1; --level)
      ForEachZirkPath(installation, [&](vxNetFliessweg& path) {
        if (!path.isServedByPump(pump)) return;
        // The worst path starts no setting of its own, but its valves can still be set when
        // another path's call reaches them.
        if (&path == worst) {
          pump->setDesignFliessweg(worst, false);
          pump->setDesignFliessweg(worst, true);
          return;
        }
        const vxNetBauteil* m = level > 1 ? path.getStrangventil(level - 1) : nullptr;
        // A path with too few valves for this level has no group here; level 1 needs no valve
        // ahead of it.
        if (!m && level != 1) return;
        double levelTarget = target, unused = 0.0;
        // Replaces the pump's target with the largest loss behind the common valve, so the group
        // is not throttled further than its own worst path needs.
        if (level > 1) FindWorstFliessweg(installation, pump, m, levelTarget, unused);
        SetStrangventileForTarget(installation, pump, m, level - 1, levelTarget);
        if (level == 1) {
          pump->setDesignFliessweg(worst, false);
          pump->setDesignFliessweg(worst, true);
        }
      });
    // A pump whose head sets the target keeps it; otherwise the settings choose the head.
    if (target == largest) {
      BalanceWithCatalogueSettings(installation, pump);
      // The catalogue settings can make another path the worst, so it is searched again and stored
      // as the design path.
      worst = FindWorstFliessweg(installation, pump, nullptr, largest, largestD);
      pump->setDesignFliessweg(worst, false);
      pump->setDesignFliessweg(worst, true);
    }
  }
}

void ReportUnbalancedCirculation(vxZirkAnlage& installation) {
  const C1988Config* settings = GetModuleSettings();
  // With balancing switched off the valves stand open on purpose, and reporting each difference
  // would tell nothing.
  if (settings && !settings->circulationBalancing) return;
  vxNetBauteilArray& pumps = installation.getZirkPumpen();
  for (INT_PTR i = pumps.GetSize() - 1; i >= 0; --i)
    if (pumps[i] && pumps[i]->isCirculationPump()) ReportUnbalancedPaths(installation, pumps[i]);
}

void AddZirkReport(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text,
                   vxZirkAnlage& installation, vxNetFliessweg* path, vxNetTeilstrecke* section, vxNetBauteil* component,
                   bool merge) {
  // Without a net container the message is dropped silently.
  if (!GetNetContainer()) return;
  // The title is translated here, whereas the text has to arrive translated, as it already
  // contains formatted values.
  ReportTo(kind, level, TranslateModuleText(title), text,
           {.installation = &installation, .flowPath = path, .section = section, .component = component}, merge);
}
