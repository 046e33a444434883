// Hydraulic balancing of an independent section: pair levels throttled against the worst path of
// each group, pump heads designed and tested, differential-pressure controllers set, generator
// paths balanced against each other, the available pressures of radiators.
#include <algorithm>
#include <cmath>

#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <corebase/WaitMessage.h>
#include <netframework/CurrentReports.h>
#include <netframework/NetApplication.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/HzPumpe.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetIterator.h"

#include "TopologyHelpers.h"
#include "heatnet/HzReportLevels.h"

using hztopo::DiffControl;
using hztopo::HasDecentralPump;
using hztopo::Is;
using hztopo::kPlainThrottle;

namespace {

// Sub-type of HZ_DIFFDRUCKREGLER at which the walk in setRadiatorPressures ends; controllers of
// other sub-types are walked past.
constexpr int32_t kControllerStop = 30402;

// Without a configuration object balancing counts as switched on; only an explicit 0 turns it off.
bool BalancingOn() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return !c || c->balanceAfterCalculation != 0;
}

// Residual pressure in Pa that a path may keep before balanceGroup reports it; 100 Pa stands in
// when there is no configuration.
double Tolerance() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? c->balancingTolerance : 100.0;
}

void SetBalancingFlag(bool on) {
  if (CHzKonfiguration* c = GetHzKonfiguration()) c->balancingInProgress = on ? 1 : 0;
}

// Compares by pointer and keeps the order of first appearance, so a component shared by several
// paths is handled once.
template <class T>
void AddUnique(CArray<T*, T*>& list, T* p) {
  for (T* held : list)
    if (held == p) return;
  list.Add(p);
}

bool PathHolds(const vxNetFliessweg* path, const vxNetBauteil* c) { return c && path->containsBauteil(c); }

bool EndsAtDecentralPump(const vxNetFliessweg* path) {
  for (const vxNetBauteil* end : path->getEndBauteile())
    if (HasDecentralPump(end)) return true;
  return false;
}

// A missing pump, or one without a pump section, gives level 0. balanceLevels(nullptr) relies on
// this to balance an installation without pumps at control level 0.
int32_t PumpControlLevel(const vxNetBauteil* pump) {
  const vxNetTeilstrecke* s = pump ? pump->getPumpTeilstrecke() : nullptr;
  return s ? s->getControlLevel() : 0;
}

// The pump's head (Pa) in metres with the density of its own record (water at 1000 kg/m³ before
// the first calculation gave it one).
double HeadInMetres(vxNetBauteil* pump, double pressure) {
  vxNetTeilstrecke* s = pump->getPumpTeilstrecke();
  double rho = s ? pump->getDruckverlustDaten(s).density : 0.0;
  // Written as a negated comparison so that a density that is not a number also falls back to 1000
  // kg/m³, as zero and negative values do.
  if (!(rho > 1e-10)) rho = 1000.0;
  return CalcHeadFromPressure(pressure, rho);
}

bool HoldsType(const vxNetFliessweg* path, int32_t type) {
  for (const vxNetTeilstrecke* s : path->getTeilstrecken())
    for (const vxNetBauteil* c : s->getBauteile())
      if (Is(c, type)) return true;
  return false;
}

double Round2(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

// Refills the path's stored sums for one control level and adds places 1 to 7, the losses; place 8
// is the pump gain read by GetPathGain. The call therefore changes the path: whoever reads getSum
// afterwards gets the figures of the level asked for last.
double GetPathLoss(vxNetFliessweg* path, int32_t controlLevel) {
  path->sumSections(controlLevel);
  double loss = 0.0;
  for (int place = 1; place <= 7; ++place) loss += path->getSum(place);
  return loss;
}

double GetPathGain(vxNetFliessweg* path, int32_t controlLevel) {
  path->sumSections(controlLevel);
  return path->getSum(8);
}

// On equal losses the earlier path wins, and an empty list gives null. The test on worst lets the
// first path in even when its loss is 0.
vxNetFliessweg* FindMaxLossFliesswegAtLevel(const vxNetFliesswegArray& paths, int32_t controlLevel) {
  vxNetFliessweg* worst = nullptr;
  double most = 0.0;
  for (vxNetFliessweg* path : paths) {
    const double loss = GetPathLoss(path, controlLevel);
    if (!worst || loss > most) {
      worst = path;
      most = loss;
    }
  }
  return worst;
}

// Finds the span of pair indices at one control level over all given paths. Both results are -1
// when no pair lies at that level, which the return value reports as false.
bool GetAbgleichRange(const vxNetFliesswegArray& paths, int32_t controlLevel, int32_t& highest, int32_t& lowest) {
  highest = lowest = -1;
  for (vxNetFliessweg* path : paths)
    for (const HzAbgleich* pair : path->getAbgleiche()) {
      if (pair->getControlLevel() != controlLevel) continue;
      if (highest < 0 || pair->index > highest) highest = pair->index;
      if (lowest < 0 || pair->index < lowest) lowest = pair->index;
    }
  return highest >= 0;
}

// Sets a controller to the losses lying behind its own pair: the supply part is walked from its
// start, the return part from its end, both towards the consumer. With pair indices 0, 1, 2 along
// the supply, losses of 300, 400 and 500 Pa and the controller in pair 1, only the 500 Pa count.
// Components that are no differential-pressure control, and riser outlets, are left untouched and
// give false.
bool SetDiffPressureFromPath(vxNetFliessweg* path, vxNetBauteil* component, int32_t controlLevel) {
  if (!component || !DiffControl(component) || Is(component, HZ_STRANGAUSGANG)) return false;
  const vxNetTeilstrecke* own = component->getTeilstrecke();
  const int32_t P = own && own->getAbgleich() ? own->getAbgleich()->index : -1;
  auto pairIndex = [](const vxNetTeilstrecke* s) { return s->getAbgleich() ? s->getAbgleich()->index : -1; };
  vxNetTeilstreckeArray supply, ret;
  SplitFlowPath(path, supply, ret);
  double sum = 0.0;
  bool behind = false;
  for (vxNetTeilstrecke* s : supply) {
    if (behind && s->getControlLevel() == controlLevel) sum += s->getDruckverlustDaten().getPressureLoss();
    // Tested after the addition, so the section where the pair is first met is not counted itself,
    // only those that follow it.
    if (pairIndex(s) == P) behind = true;
  }
  behind = false;
  for (INT_PTR i = ret.GetSize(); i-- > 0;) {
    vxNetTeilstrecke* s = ret[i];
    if (behind && s->getControlLevel() == controlLevel) sum += s->getDruckverlustDaten().getPressureLoss();
    if (pairIndex(s) == P) behind = true;
  }
  // The value has to be in place before the arrangement check and the preparation of the valve
  // sections, which follow in the same order as in applyThrottle.
  component->setDiffPressureValue(std::max(sum, 0.0));
  component->checkArrangement();
  component->prepareArmaturTeilstrecken();
  return true;
}

// Has the side effect of setting the controller from this path first, then compares its pressure
// loss with its setpoint. A loss of 5000 Pa against a setpoint of 4500 Pa gives 500 Pa;
// differences below 0.1 Pa, negative ones included, count as 0.
double GetDiffPressureExcess(vxNetFliessweg* path, vxNetBauteil* component, int32_t controlLevel) {
  if (!SetDiffPressureFromPath(path, component, controlLevel)) return 0.0;
  if (!Is(component, HZ_FLATSTATION) && !Is(component, HZ_DIFFDRUCKREGLER)) return 0.0;
  const double excess = component->getDiffPressureLoss() - component->getDiffPressureSetpoint(false);
  return excess < 0.1 ? 0.0 : excess;
}

// Tells whether a differential-pressure controller comes before the component in path order.
// Meeting the component first gives false, even when it is a controller itself. With a null
// component the answer is true for a path that holds a controller at all.
bool HasOtherDiffPressureController(const vxNetBauteil* component, const vxNetFliessweg* path) {
  if (!HoldsType(path, HZ_DIFFDRUCKREGLER)) return false;
  for (const vxNetTeilstrecke* s : path->getTeilstrecken())
    for (const vxNetBauteil* c : s->getBauteile()) {
      if (c == component) return false;
      if (Is(c, HZ_DIFFDRUCKREGLER)) return true;
    }
  return false;
}

// Puts the pumps in the order in which balance() works through them: highest control level first,
// within a level by their position on the path, then by path order. With at most one pump per path
// and one source the stored order is good enough. With several sources only paths of the first
// source are searched, the same source balanceLevels uses.
bool vxHzIndependSection::orderPumps(vxNetBauteilArray& pumps) {
  pumps.RemoveAll();
  if (m_pumps.IsEmpty()) return false;
  const bool oneSource = m_sources.GetSize() <= 1;
  if (m_mostPumps <= 1 && oneSource) {
    pumps.Append(m_pumps);
    return true;
  }
  // The visited mark keeps a pump shared by several paths from being added twice. It is cleared
  // again at the end because balanceGroup reads the same mark on control components.
  for (vxNetBauteil* p : m_pumps) p->setVisited(false);
  int32_t highest = 0;
  for (vxNetBauteil* p : m_pumps) highest = std::max(highest, PumpControlLevel(p));
  vxNetBauteil* first = m_sources.IsEmpty() ? nullptr : m_sources[0];
  for (int32_t e = highest; e >= 0; --e)
    for (uint32_t j = 0; j < m_mostPumps; ++j)
      for (vxNetFliessweg* path : m_paths) {
        if (!oneSource && path->getSource() != first) continue;
        if (j >= static_cast<uint32_t>(path->getPumps().GetSize())) continue;
        vxNetBauteil* pump = path->getPumps()[j];
        if (pump->isVisited() || PumpControlLevel(pump) != e) continue;
        pump->setVisited(true);
        pumps.Add(pump);
      }
  for (vxNetBauteil* p : m_pumps) p->setVisited(false);
  return true;
}

// Gathers the consumer paths of one source that run through the pump; a null pump accepts them
// all. Paths ending at a decentral pump are dropped, but that search runs only when the statistics
// counter is above zero.
bool vxHzIndependSection::collectPumpPaths(vxNetBauteil* pump, vxNetBauteil* source, vxNetFliesswegArray& paths) {
  paths.RemoveAll();
  const bool decentral = m_statistics.get(2) > 0;
  for (vxNetFliessweg* path : m_paths) {
    if (!path->isConsumerPath() || path->getSource() != source) continue;
    if (pump && !path->containsBauteil(pump)) continue;
    if (decentral && EndsAtDecentralPump(path)) continue;
    paths.Add(path);
  }
  return !paths.IsEmpty();
}

// A null pump yields no paths here, unlike in collectPumpPaths, because PathHolds is false for
// null.
bool vxHzIndependSection::collectGeneratorPaths(vxNetBauteil* pump, vxNetFliesswegArray& paths) {
  paths.RemoveAll();
  for (vxNetFliessweg* path : m_generatorPaths)
    if (path->isConsumerPath() && PathHolds(path, pump)) paths.Add(path);
  return !paths.IsEmpty();
}

// Balances the paths of one pump from the highest pair index down to the lowest. At index L, paths
// sharing the control component at L - 1 form a group and are throttled at L against the worst
// path of that group. Going downwards means the outer pairs are set with the throttles further in
// already counted in the path losses.
bool vxHzIndependSection::balanceLevels(vxNetBauteil* pump) {
  vxNetBauteil* source = m_sources.IsEmpty() ? nullptr : m_sources[0];
  vxNetFliesswegArray paths;
  if (!collectPumpPaths(pump, source, paths)) return true;
  const int32_t e = PumpControlLevel(pump);
  // Progress: the installation, the independent section and the pair level being balanced, in the
  // wait message the calculation shows.
  const CString prefix = FormatText(L"%s - %s %d, ", m_anlage ? m_anlage->getDisplayName() : CString(),
                                    TranslateModuleText(L"Sektion"), m_index + 1);
  auto progress = [&](int32_t level) {
    if (CWaitMessage* wait = GetWaitMessage())
      wait->SetText(prefix + FormatText(TranslateModuleText(L"Abgleich Regelebene %d..."), level));
  };
  int32_t highest = -1, lowest = -1;
  // Without pairs all paths form one group. L and lowest are both -1 and thus equal, so
  // balanceGroup still takes the pump's surplus into account.
  if (!GetAbgleichRange(paths, e, highest, lowest)) {
    progress(1);
    if (vxNetFliessweg* worst = FindMaxLossFliesswegAtLevel(paths, e))
      balanceGroup(paths, nullptr, pump, worst, -1, -1, e, false);
    return true;
  }
  for (int32_t L = highest; L >= lowest; --L) {
    progress(L);
    vxNetBauteilArray keys;
    for (INT_PTR i = paths.GetSize(); i-- > 0;) {
      // A component counts as group key only when its section lies at the pump's control level;
      // one from another pump's level would split the group wrongly.
      vxNetBauteil* key = GetRegelBauteilAtIndex(paths[i], L - 1, e, false);
      if (key && key->getTeilstrecke() && key->getTeilstrecke()->getControlLevel() == e) AddUnique(keys, key);
    }
    // With no component in front of this index there is nothing to split by, so all paths are
    // compared with each other.
    if (keys.IsEmpty()) {
      if (vxNetFliessweg* worst = FindMaxLossFliesswegAtLevel(paths, e))
        balanceGroup(paths, nullptr, pump, worst, L, lowest, e, false);
      continue;
    }
    for (vxNetBauteil* key : keys) {
      vxNetFliesswegArray group;
      for (INT_PTR i = paths.GetSize(); i-- > 0;)
        if (paths[i]->containsBauteil(key)) group.Add(paths[i]);
      if (vxNetFliessweg* worst = FindMaxLossFliesswegAtLevel(group, e))
        balanceGroup(group, key, pump, worst, L, lowest, e, false);
    }
  }
  return true;
}

// Raises the paths of a group to one target pressure: the loss of the worst path, plus the excess
// at the key controller, plus, at the lowest index, the pump pressure left over. Each path's
// shortfall goes to its control component at index L, or is reported when that component cannot
// take it.
void vxHzIndependSection::balanceGroup(const vxNetFliesswegArray& paths, vxNetBauteil* key, vxNetBauteil* pump,
                                       vxNetFliessweg* worst, int32_t L, int32_t lowest, int32_t e,
                                       bool generatorOnly) {
  // Comes before the losses are read, because the controllers' settings are part of the path
  // losses that t and the target are built from.
  setDiffPressureControllers(paths, L, e, generatorOnly);
  const double excess = key ? GetDiffPressureExcess(worst, key, e) : 0.0;
  const double t = GetPathLoss(worst, e);
  double s = 0.0;
  // Pump surplus is spread at the lowest index only; adding it at higher ones too would throttle
  // it repeatedly. With a gain of 15000 Pa and a worst loss of 12000 Pa, s is 3000 Pa.
  if (L == lowest) {
    const double gain = GetPathGain(worst, e);
    s = std::max(gain - t, 0.0);
    // Trial design of a pump without a fixed setting: it is asked for the missing head, the head
    // it then reports is read, and the setting is taken back. If 2000 Pa are missing and the pump
    // reports 2500 Pa, the 500 Pa above the need go into s. The final head is set later by
    // checkPumpHead.
    if (pump && !pump->hasOperatingSetting() && t > gain) {
      const double missing = t - gain;
      pump->setPumpHead(missing);
      const double head = pump->getPumpHead();
      pump->resetPumpSetting();
      s += std::max(head - missing, 0.0);
    }
  }
  const double target = t + excess + s;
  vxNetBauteil* worstControl = GetRegelBauteilAtIndex(worst, L, e, generatorOnly);
  const double tolerance = Tolerance();
  // The first pass treats only the worst path, the second all paths. A control component shared
  // with the worst path thus gets the smallest shortfall; set from a milder path first, it would
  // throttle the worst path too strongly.
  for (int pass = 0; pass < 2; ++pass) {
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
      vxNetFliessweg* B = pass == 0 ? worst : paths[i];
      // Measured anew for each path, so throttles set a moment ago on shared sections already
      // count. A target of 15000 Pa and a present loss of 11000 Pa leave 4000 Pa to throttle.
      double u = std::max(target - GetPathLoss(B, e), 0.0);
      vxNetBauteil* G = GetRegelBauteilAtIndex(B, L, e, generatorOnly);
      bool suppressed = false;
      if (G && !G->isVisited()) {
        const bool outlet = !B->getEndBauteile().IsEmpty() && Is(B->getEndBauteile()[0], HZ_STRANGAUSGANG);
        // For a path ending at a riser outlet and running through a circuit, the station's or
        // controller's own pressure loss is taken off the shortfall if it fits: 4000 Pa less 1500
        // Pa leaves 2500 Pa. A larger loss leaves u unchanged.
        if ((Is(G, HZ_FLATSTATION) || Is(G, HZ_DIFFDRUCKREGLER)) && outlet && !B->getBypasses().IsEmpty()) {
          const double dp = G->getDiffPressureLoss();
          if (dp <= u) u = std::max(u - dp, 0.0);
        }
        applyThrottle(G, u);
      } else if (std::round(u) > tolerance) {
        // Reached when the path has no control component at L or that component was already set.
        // The shortfall is rounded first, so with a tolerance of 100 Pa a rest of 100.4 Pa passes
        // silently.
        const bool excused =
            (HoldsType(B, HZ_FLATSTATION) && B->countPumps() > worst->countPumps()) || B->isMixingOutletPath();
        if (HasOtherDiffPressureController(worstControl, B)) {
          suppressed = true;
        } else if (!excused) {
          const CString unit = vxTranslation::TranslateUnits(L"Pa");
          CString text = B == worst
                             ? FormatText(TranslateModuleText(L"Es m\u00fcssen noch %.0f %s in diesem Flie\u00dfweg "
                                                              L"abgedrosselt werden."),
                                          u, unit.GetString())
                             : FormatText(TranslateModuleText(L"Es m\u00fcssen noch %.0f %s gegen\u00fcber dem "
                                                              L"ung\u00fcnstigsten Flie\u00dfweg Nr. %d abgedrosselt "
                                                              L"werden."),
                                          u, unit.GetString(), worst->getNumber());
          const CArray<HzBypass*, HzBypass*>& circuits = B->getBypasses();
          // The control level doubles as index into the path's circuits, hence the range check
          // before circuits[e] is read. If it holds, the message points at that circuit's control
          // component, otherwise at the whole path.
          if (B->countPumps() != e + 1 && e >= 0 && e < circuits.GetSize()) {
            text += L"\n" + TranslateModuleText(
                                L"Abhilfe: Eine Drosselarmatur in den Flie\u00dfweg vor dieser "
                                L"Regelarmatur einsetzen.");
            ReportTo(kReportError, kHzLevelBalancing, TranslateModuleText(L"Fehler hydraulischer Abgleich"), text,
                     {.installation = m_anlage, .component = circuits[e]->getRegelbauteil(false)}, true);
          } else {
            text += L"\n" + TranslateModuleText(L"Abhilfe: Eine Drosselarmatur in den Flie\u00dfweg einsetzen.");
            ReportTo(kReportError, kHzLevelDesign, TranslateModuleText(L"Fehler hydraulischer Abgleich"), text,
                     {.installation = m_anlage, .flowPath = B}, true);
          }
        }
      }
      // GetPathLoss left the path's sums restricted to level e; this fills them again with -1 in
      // place of that level.
      if (!suppressed) B->sumSections(-1);
      if (pass == 0) break;
    }
  }
  // Repeated because the throttles just set have changed the losses behind the controllers.
  setDiffPressureControllers(paths, L, e, generatorOnly);
}

// Adds the pressure to what the valve already throttles, since the path loss the shortfall came
// from contains that share. A valve at 1500 Pa with a shortfall of 2500 Pa is designed for 4000
// Pa. The visited mark keeps later paths from setting it again.
void vxHzIndependSection::applyThrottle(vxNetBauteil* component, double pressure) {
  component->setVisited(true);
  vxNetTeilstrecke* section = component->getArmaturTeilstrecke();
  pressure += component->getDruckverlustDaten(section).settingLoss;
  component->setDesignPressureDifference(pressure);
  component->checkArrangement();
  component->prepareArmaturTeilstrecken();
}

// Sets the differential-pressure controllers found at pair index L, each from the path with the
// largest loss among those it controls. Collecting them first means a controller shared by many
// paths is set once and not left at the value of whichever path came last.
void vxHzIndependSection::setDiffPressureControllers(const vxNetFliesswegArray& paths, int32_t L, int32_t e,
                                                     bool generatorOnly) {
  vxNetBauteilArray controllers;
  for (vxNetFliessweg* path : paths) {
    vxNetBauteil* c = GetRegelBauteilAtIndex(path, L, e, generatorOnly);
    if (c && DiffControl(c)) AddUnique(controllers, c);
  }
  for (INT_PTR i = controllers.GetSize(); i-- > 0;) {
    vxNetFliessweg* most = nullptr;
    double largest = 0.0;
    for (vxNetFliessweg* path : paths) {
      if (GetRegelBauteilAtIndex(path, L, e, generatorOnly) != controllers[i]) continue;
      const double loss = GetPathLoss(path, e);
      if (!most || loss > largest) {
        most = path;
        largest = loss;
      }
    }
    if (most) SetDiffPressureFromPath(most, controllers[i], e);
  }
}

void vxHzIndependSection::checkPumpHead(vxNetBauteil* pump) {
  vxNetTeilstrecke* own = pump->getPumpTeilstrecke();
  if (!own) return;
  // A decentral pump at the end of one of its paths takes the pump out of this check altogether.
  for (const vxNetFliessweg* path : m_paths)
    if (path->containsBauteil(pump) && EndsAtDecentralPump(path)) return;
  const int32_t e = PumpControlLevel(pump);
  vxNetFliessweg* deficitPath = nullptr;
  double deficit = 0.0;
  for (vxNetFliessweg* path : m_paths) {
    if (!path->containsBauteil(pump)) continue;
    // The largest shortfall of gain against loss over all paths through the pump decides, since
    // its head has to serve the worst of them.
    const double d = GetPathLoss(path, e) - GetPathGain(path, e);
    if (!deficitPath || d > deficit) {
      deficitPath = path;
      deficit = d;
    }
  }
  if (!deficitPath) return;
  deficit = std::max(deficit, 0.0);
  if (deficit > 0.0) {
    if (!pump->hasOperatingSetting()) {
      pump->setPumpHead(deficit);
      own->calculatePressureLoss();
      return;
    }
    // Another pump on this path without a fixed setting can still take over the shortfall, so
    // nothing is reported yet.
    if (deficitPath->firstPumpWithoutSetting()) return;
    const double h = pump->getPumpHead();
    const double present = Round2(HeadInMetres(pump, h));
    const double needed = Round2(HeadInMetres(pump, h + deficit));
    // Compared after rounding to the two decimals shown, so the message cannot name the same
    // figure twice: 2.041 m and 2.044 m both read 2.04 m and are not reported.
    if (needed > present)
      ReportTo(kReportError, kLevelThird, TranslateModuleText(L"Unterschreitung ben\u00f6tigter F\u00f6rderh\u00f6he"),
               FormatText(TranslateModuleText(L"Die fest eingestellte Pumpenf\u00f6rderh\u00f6he von %.2f m ist nicht "
                                              L"ausreichend.\nMindestf\u00f6rderh\u00f6he bei gleichbleibenden "
                                              L"Geschwindigkeiten/ Nennweiten: %.2f m."),
                          present, needed),
               {.installation = m_anlage, .component = pump}, true);
    return;
  }
  // Reached only without a shortfall. A head that rounds to 0 Pa then means that the paths get
  // along without this pump.
  if (std::round(pump->getPumpHead()) == 0.0)
    ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Nicht n\u00f6tig"),
             TranslateModuleText(L"Die Pumpe ist zur Versorgung des Netzes nicht n\u00f6tig.\nEs wird keine "
                                 L"F\u00f6rderh\u00f6he f\u00fcr diese Pumpe ermittelt.\nHinweis: Eine fest vorgegeben "
                                 L"F\u00f6rderh\u00f6he an dieser Pumpe verhindert die Report-Meldung."),
             {.installation = m_anlage, .component = pump}, true);
}

namespace {

// The pumps in the generator-path sections at the start of the supply part and at the end of the
// return part of a generator path.
void GeneratorSectionPumps(const vxNetFliessweg* path, vxNetBauteilArray& pumps) {
  vxNetTeilstreckeArray supply, ret;
  SplitFlowPath(path, supply, ret);
  // Returns false at the first section of another kind, which ends the walk, so only the unbroken
  // run of generator sections is searched from either end.
  auto take = [&](vxNetTeilstrecke* s) {
    if (s->getKind() != kHzLineGenerator) return false;
    for (vxNetBauteil* c : s->getBauteile())
      if (Is(c, HZ_PUMPE)) AddUnique(pumps, c);
    return true;
  };
  for (vxNetTeilstrecke* s : supply)
    if (!take(s)) break;
  for (INT_PTR i = ret.GetSize(); i-- > 0;)
    if (!take(ret[i])) break;
}

// The path's first pump when it sits in a generator-path section; null.
vxNetBauteil* GeneratorPump(const vxNetFliessweg* path) {
  for (const vxNetTeilstrecke* s : path->getTeilstrecken())
    for (vxNetBauteil* c : s->getBauteile())
      if (Is(c, HZ_PUMPE)) return s->getKind() == kHzLineGenerator ? c : nullptr;
  return nullptr;
}

}  // namespace

void vxHzIndependSection::checkGeneratorPumps() {
  vxNetBauteilArray pumps;
  for (const vxNetFliessweg* path : m_generatorPaths) GeneratorSectionPumps(path, pumps);
  for (vxNetBauteil* pump : pumps) checkPumpHead(pump);
}

// Balances the generator paths against each other at control level 0 and pair index 0, with
// generatorOnly set. Index and lowest index are equal, so pump surplus is taken into account in
// each group.
void vxHzIndependSection::balanceGenerators() {
  if (m_generatorPaths.IsEmpty()) return;
  vxNetBauteilArray pumps;
  INT_PTR withPump = 0;
  for (const vxNetFliessweg* path : m_generatorPaths)
    if (vxNetBauteil* pump = GeneratorPump(path)) {
      AddUnique(pumps, pump);
      ++withPump;
    }
  // Counts paths, not pumps, because two paths may share one pump. With three paths of which two
  // have a pump the message appears, even when balancing is switched off.
  if (!pumps.IsEmpty() && withPump < m_generatorPaths.GetSize())
    ReportTo(kReportError, kLevelSecond, TranslateModuleText(L"Fehlende zus\u00e4tzliche Pumpen"),
             TranslateModuleText(L"Inkonsistenz Erzeuger-Pumpen: Wenn es eine Pumpe in der Anbindeleitung eines "
                                 L"Erzeugers gibt,\nso m\u00fcssen auch alle anderen Erzeuger eine Pumpe haben."),
             {.installation = m_anlage, .component = pumps[0]});
  if (!BalancingOn()) return;
  SetBalancingFlag(true);
  // Without generator pumps all generator paths form one group; otherwise each pump gets its own
  // group of the paths running through it.
  if (pumps.IsEmpty()) {
    if (vxNetFliessweg* worst = FindMaxLossFliesswegAtLevel(m_generatorPaths, 0))
      balanceGroup(m_generatorPaths, nullptr, nullptr, worst, 0, 0, 0, true);
  } else {
    for (vxNetBauteil* pump : pumps) {
      vxNetFliesswegArray paths;
      if (!collectGeneratorPaths(pump, paths)) continue;
      if (vxNetFliessweg* worst = FindMaxLossFliesswegAtLevel(paths, 0))
        balanceGroup(paths, nullptr, pump, worst, 0, 0, 0, true);
    }
  }
  SetBalancingFlag(false);
}

// Generators are balanced first, then the pumps in the order of orderPumps, and the circuits last.
// With balancing switched off the pumps are still designed and checked. The balancing flag stays
// set from the first pump to the end, the recalculations included.
bool vxHzIndependSection::balance() {
  balanceGenerators();
  const bool on = BalancingOn();
  bool ok = true;
  vxNetBauteilArray pumps;
  if (orderPumps(pumps)) {
    for (vxNetBauteil* pump : pumps) {
      if (on) {
        SetBalancingFlag(true);
        // The call stands before ok so that short-circuiting does not skip the remaining pumps
        // after one has failed.
        ok = balanceLevels(pump) && ok;
      }
      // checkPumpHead compares losses and gains of the sections, so these must first reflect the
      // throttles just set.
      recalculate();
      checkPumpHead(pump);
    }
  } else if (on) {
    SetBalancingFlag(true);
    ok = balanceLevels(nullptr) && ok;
  }
  checkGeneratorPumps();
  balanceCircuits();
  recalculate();
  SetBalancingFlag(false);
  return ok;
}

// Hands each radiator without a decentral pump, and each plain throttle valve, the pressure
// available to it. The sum is built from the consumer outwards: the supply part is walked from its
// end, the return part from its start.
void vxHzIndependSection::setRadiatorPressures() {
  for (INT_PTR p = m_paths.GetSize(); p-- > 0;) {
    vxNetFliessweg* path = m_paths[p];
    if (!path->isConsumerPath()) continue;
    const bool controller = HoldsType(path, HZ_DIFFDRUCKREGLER);
    const CArray<HzAbgleich*, HzAbgleich*>& pairs = path->getAbgleiche();
    for (INT_PTR k = pairs.GetSize(); k-- > 0;) {
      const HzAbgleich* pair = pairs[k];
      vxNetBauteil* c = pair->getRegelBauteil();
      if (!c) continue;
      const bool plain = Is(c, HZ_DROSSELARMATUR) && c->getSubType() == kPlainThrottle;
      if (!plain && !(Is(c, HZ_HEIZKOERPER) && !HasDecentralPump(c))) continue;
      const int32_t level = pair->getControlLevel();
      vxNetTeilstreckeArray supply, ret;
      SplitFlowPath(path, supply, ret);
      double available = 0.0;
      // Returns false where the walk stops.
      auto count = [&](vxNetTeilstrecke* s) {
        if (controller) {
          // On a path with a differential-pressure controller only one of the stopping sub-type
          // ends the walk. Its own loss is added, and the rest of its section is left out.
          for (vxNetBauteil* b : s->getBauteile())
            if (Is(b, HZ_DIFFDRUCKREGLER) && b->getSubType() == kControllerStop) {
              b->prepareCalculation(s);
              available += b->getDruckverlustDaten(s).getPressureLoss();
              return false;
            }
        } else if (s->getAbgleich() && s->getAbgleich()->index < pair->index) {
          return false;
        }
        // Own throttling is taken out, as it is what the available pressure is meant to cover:
        // 2000 Pa with 600 Pa setting loss and 300 Pa control valve loss count as 1100 Pa.
        // Sections of other control levels are passed over without ending the walk.
        if (s->getControlLevel() == level) {
          const CHzDruckverlustDaten& r = s->getDruckverlustDaten();
          available += r.getPressureLoss() - r.settingLoss - r.controlValveLoss;
        }
        return true;
      };
      for (INT_PTR i = supply.GetSize(); i-- > 0;)
        if (!count(supply[i])) break;
      for (vxNetTeilstrecke* s : ret)
        if (!count(s)) break;
      c->setPresetValue(available, 1);
    }
  }
}
