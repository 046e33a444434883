// Balancing of an independent section's hydraulic circuits: the bypass of a constant-admixture
// circuit and a throttle valve in a circuit's bypass, and the losses handed to the components of
// variable-flow circuits.
#include <algorithm>
#include <cmath>

#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <netframework/CurrentReports.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/HzDrosselarmatur.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"

#include "TopologyHelpers.h"
#include "heatnet/HzReportLevels.h"

using hztopo::Is;

namespace {

double SectionLoss(const vxNetTeilstrecke* s) { return s->getDruckverlustDaten().getPressureLoss(); }

// A null component, as sections without components yield, belongs to no circuit.
bool InCircuit(const HzBypass* circuit, const vxNetBauteil* c) { return c && circuit->containsBauteil(c); }

// Whether the component belongs to any circuit of the list.
bool InAnyCircuit(const CArray<HzBypass*, HzBypass*>& circuits, const vxNetBauteil* c) {
  if (!c) return false;
  for (const HzBypass* b : circuits)
    if (b->containsBauteil(c)) return true;
  return false;
}

// Runs the valve's own setting with the balancing-in-progress flag set; the flag gets its former
// value back.
void ApplyDesignPressure(vxNetBauteil* valve, double pressure) {
  valve->setDesignPressureDifference(pressure);
  CHzKonfiguration* config = GetHzKonfiguration();
  // balance() keeps this flag set while it calls balanceCircuits. Clearing it here instead of
  // putting the old value back would switch it off for the rest of that run.
  const unsigned char before = config ? config->balancingInProgress : 0;
  if (config) config->balancingInProgress = 1;
  valve->checkArrangement();
  valve->prepareArmaturTeilstrecken();
  if (config) config->balancingInProgress = before;
}

bool Holds(const CArray<HzBypass*, HzBypass*>& list, const HzBypass* b) {
  for (const HzBypass* held : list)
    if (held == b) return true;
  return false;
}

}  // namespace

// Sorts the circuits into constant admixtures and those with a possible throttle valve in the
// bypass, then treats each on a single path. Circuits without bypass sections are dropped here,
// which balanceConstantAdmixture relies on when it reads the first section.
void vxHzIndependSection::balanceCircuits() {
  const CHzKonfiguration* config = GetHzKonfiguration();
  if ((config && config->balanceAfterCalculation == 0) || m_bypasses.IsEmpty()) return;
  CArray<HzBypass*, HzBypass*> constant, throttled;
  for (INT_PTR i = m_bypasses.GetSize(); i-- > 0;) {
    HzBypass* b = m_bypasses[i];
    if (b->getTeilstrecken().IsEmpty() || b->getSchaltungsart() == HzBypass::kKeine) continue;
    const int32_t arrangement = b->getAnordnung();
    if (arrangement == 0 && b->getSchaltungsart() == HzBypass::kBeimischKonstant)
      constant.Add(b);
    else if (arrangement == 1 || arrangement == 2)
      throttled.Add(b);
  }
  if (!constant.IsEmpty()) {
    vxNetFliesswegArray bypassPaths;
    // Paths without end components are the ones that run through a bypass. The list is filled from
    // the back and searched from the back, so the match is the first one in the order of m_paths.
    for (INT_PTR i = m_paths.GetSize(); i-- > 0;)
      if (m_paths[i]->getEndBauteile().IsEmpty()) bypassPaths.Add(m_paths[i]);
    for (INT_PTR c = constant.GetSize(); c-- > 0;) {
      HzBypass* circuit = constant[c];
      const vxNetTeilstrecke* first = circuit->getTeilstrecken()[0];
      for (INT_PTR p = bypassPaths.GetSize(); p-- > 0;)
        if (bypassPaths[p]->containsTeilstrecke(first)) {
          balanceConstantAdmixture(circuit, bypassPaths[p]);
          break;
        }
    }
  }
  for (INT_PTR c = throttled.GetSize(); c-- > 0;)
    for (INT_PTR p = m_paths.GetSize(); p-- > 0;)
      if (Holds(m_paths[p]->getBypasses(), throttled[c])) {
        balanceBypassThrottle(throttled[c], m_paths[p]);
        // One path is enough; going on would set the same valve again from another path.
        break;
      }
}

// Matches the bypass of a constant admixture to the rest of its path: the bypass must lose as much
// pressure as the other sections at the same control level. The missing part goes to the throttle
// valve in the bypass, or is reported when there is none. The control level comes from the first
// section connected at the supply end, or is 0 if there is none.
void vxHzIndependSection::balanceConstantAdmixture(HzBypass* circuit, vxNetFliessweg* path) {
  vxNetTeilstreckeArray connected;
  CollectConnectedTeilstrecken(circuit->supplyEnd, connected);
  const int32_t level = connected.IsEmpty() ? 0 : connected[0]->getControlLevel();
  vxNetBauteil* valve = circuit->getBypassDrosselarmatur();
  vxNetTeilstreckeArray& bypass = circuit->getTeilstrecken();
  double bypassLoss = 0.0, massFlow = 0.0;
  for (INT_PTR i = bypass.GetSize(); i-- > 0;) {
    bypass[i]->calculatePressureLoss();
    bypassLoss += SectionLoss(bypass[i]);
    // The loop runs backwards, so the mass flow kept for the check at the end is that of the first
    // bypass section.
    massFlow = bypass[i]->getFlux().getMassFlowGlz();
  }
  double pathLoss = 0.0;
  for (vxNetTeilstrecke* s : path->getTeilstrecken()) {
    if (s->getControlLevel() != level) continue;
    s->calculatePressureLoss();
    // Bypass sections are left out here because bypassLoss already holds them on the other side of
    // the comparison.
    if (s->getKind() != kHzLineBypass) pathLoss += SectionLoss(s);
  }
  const double d = pathLoss - bypassLoss;
  vxNetTeilstrecke* firstBypass = bypass[0];
  if (valve) {
    const double setting = valve->getDruckverlustDaten(valve->getArmaturTeilstrecke()).settingLoss;
    // The bypass loss contains what the valve throttles now, so that share is added back. With
    // 3000 Pa on the path, 1800 Pa in the bypass and 500 Pa of it from the valve, d is 1200 Pa and
    // the valve is designed for 1700 Pa. A negative result becomes 0.
    ApplyDesignPressure(valve, std::max(d + setting, 0.0));
  } else {
    const CHzKonfiguration* config = GetHzKonfiguration();
    const double tolerance = config ? config->balancingTolerance : 100.0;
    // Only a bypass with too little resistance is reported; one with too much gives a negative d
    // and passes.
    if (tolerance < d)
      ReportTo(kReportError, kHzLevelThrottling, TranslateModuleText(L"Fehlende Drosselung"),
               FormatText(TranslateModuleText(L"F\u00fcr die Konstantbeimischung m\u00fcssen noch %.0f %s "
                                              L"abgedrosselt werden um die Vorlauftemperatur "
                                              L"sicherzustellen."),
                          d, vxTranslation::TranslateUnits(L"Pa")) +
                   L"\n" +
                   TranslateModuleText(L"Abhilfe 1: Eine Drosselarmatur zur Einregulierung im Bypass vorsehen "
                                       L"(Empfohlen).") +
                   L"\n" +
                   TranslateModuleText(L"Abhilfe 2: Die Nennweite der Teilstrecke kann manuell reduziert/ "
                                       L"festgesetzt werden."),
               {.installation = m_anlage, .section = firstBypass});
  }
  // Converted from kg/s and rounded to whole kg/h, so 0.4 kg/h warns and 0.6 kg/h does not.
  if (std::round(massFlow * 3600.0) < 1.0)
    ReportTo(kReportWarning, kLevelFirst, TranslateModuleText(L"Konstantbeimischung ohne Massenstrom"),
             TranslateModuleText(L"Der Massenstrom ist kleiner als 1 kg/h. Bitte pr\u00fcfen, ob die "
                                 L"Konstantbeimischung \u00fcberhaupt notwendig ist."),
             {.installation = m_anlage, .section = firstBypass});
}

// Sets the throttle valve in a bypass for the case that the whole circuit flow goes through the
// bypass. It lends the bypass sections the flow of the section next to the control component,
// compares their loss with that of the path part they replace, sets the valve and gives the former
// flow back.
void vxHzIndependSection::balanceBypassThrottle(HzBypass* circuit, vxNetFliessweg* path) {
  vxNetTeilstreckeArray& bypass = circuit->getTeilstrecken();
  if (bypass.IsEmpty()) return;
  auto* valve = dynamic_cast<HzDrosselarmatur*>(circuit->findDrosselarmatur());
  if (!valve) return;
  valve->setBypassArmatur(true);
  vxNetTeilstrecke *first = nullptr, *second = nullptr;
  if (!circuit->getAdjacentTeilstrecken(circuit->getRegelbauteil(false), first, second) || !first || !second) return;
  const int32_t level = second->getControlLevel();
  const HzFlux flow = first->getFlux();
  // Without flow there are no losses to compare. The return comes before the bypass fluxes are
  // touched, so nothing has to be restored.
  if (flow.getMassFlowGlz() < 1e-10) return;
  HzFlux kept;
  double bypassLoss = 0.0;
  for (INT_PTR i = bypass.GetSize(); i-- > 0;) {
    // After the loop this holds the flux of the first bypass section, which is later given to all
    // of them. That presumes one unbroken bypass run carrying the same flow throughout.
    kept = bypass[i]->getFlux();
    bypass[i]->getFlux() = flow;
    bypass[i]->calculateFlow();
    bypass[i]->calculatePressureLoss();
    bypassLoss += SectionLoss(bypass[i]);
  }
  vxNetTeilstreckeArray supply, ret;
  SplitFlowPath(path, supply, ret);
  const bool admixture = circuit->getAnordnung() == 2;
  double pathLoss = 0.0;
  // Adds a section if it lies at the circuit's level, then says whether to go on. The section that
  // reaches the circuit is still counted. The component tested is the one at the far end in
  // walking direction, hence the choice between first and last; a section without components does
  // not stop the walk.
  auto add = [&](vxNetTeilstrecke* s, bool lastComponent) {
    if (s->getControlLevel() == level) pathLoss += SectionLoss(s);
    const vxNetBauteil* c = s->getBauteilCount() == 0 ? nullptr
                            : lastComponent           ? s->lastBauteil()
                                                      : s->getBauteile()[0];
    return !InCircuit(circuit, c);
  };
  // Arrangement 2 compares with the part between the path's outer ends and the circuit,
  // arrangement 1 with the part between the consumer and the circuit.
  if (admixture) {
    for (vxNetTeilstrecke* s : supply)
      if (!add(s, true)) break;
    for (INT_PTR i = ret.GetSize(); i-- > 0;)
      if (!add(ret[i], false)) break;
  } else {
    for (INT_PTR i = supply.GetSize(); i-- > 0;)
      if (!add(supply[i], false)) break;
    for (vxNetTeilstrecke* s : ret)
      if (!add(s, true)) break;
  }
  const double d = pathLoss - bypassLoss;
  double p = valve->getDruckverlustDaten(nullptr).settingLoss;
  // Negative and undefined setting losses count as 0, so they cannot distort the design pressure.
  if (!(p > 0.0)) p = 0.0;
  // A path part of 2500 Pa against a bypass of 1900 Pa, 400 Pa of it from the valve, gives d = 600
  // Pa and a design of 1000 Pa. If d is 1 Pa or less, the path loss tells the cases apart: below 1
  // Pa there is nothing to match, otherwise the bypass itself resists too much.
  if (d > 1.0) {
    ApplyDesignPressure(valve, std::max(d + p, 0.0));
  } else if (pathLoss < 1.0) {
    ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Bypass nicht erforderlich"),
             FormatText(TranslateModuleText(L"Bauteil Nr. %d: Die Drosselarmatur im Bypass ist nicht "
                                            L"erforderlich."),
                        valve->getNumber()) +
                 L"\n" + TranslateModuleText(L"Abhilfe: Armatur aus Bypass entfernen."),
             {.installation = m_anlage, .component = valve});
  } else {
    ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Widerstand im Bypass zu hoch"),
             FormatText(TranslateModuleText(L"Bauteil Nr. %d: Die Bypass-Strecke hat mit der Drosselarmatur "
                                            L"einen zu hohen Widerstand."),
                        valve->getNumber()) +
                 L"\n" +
                 TranslateModuleText(L"Abhilfe 1: Armaturen-Vorauswahl um durchl\u00e4ssigere Ventile "
                                     L"erweitern.") +
                 L"\n" +
                 TranslateModuleText(L"Abhilfe 2: M\u00f6glicherweise ist das Ventil nicht erforderlich. Bitte "
                                     L"pr\u00fcfen."),
             {.installation = m_anlage, .component = valve});
  }
  // Runs after all three outcomes. It gives back the borrowed flow and recalculates, so the losses
  // left behind belong to the real flow and the valve's new setting.
  for (vxNetTeilstrecke* s : bypass) {
    s->getFlux() = kept;
    s->calculateFlow();
    s->calculatePressureLoss();
  }
}

// Returns the largest loss, over all paths through the circuit, of the part next to it: towards
// the consumer if downstream, otherwise towards the path's outer ends. It reads the section losses
// as they stand without recalculating, and gives 0 when the circuit lies on no path.
double vxHzIndependSection::getVariableCircuitLoss(bool downstream, HzBypass* circuit) {
  double largest = 0.0;
  for (INT_PTR p = m_paths.GetSize(); p-- > 0;) {
    vxNetFliessweg* path = m_paths[p];
    if (!Holds(path->getBypasses(), circuit)) continue;
    const CArray<HzBypass*, HzBypass*>& circuits = path->getBypasses();
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(path, supply, ret);
    auto first = [](vxNetTeilstrecke* s) { return s->getBauteilCount() ? s->getBauteile()[0] : nullptr; };
    auto last = [](vxNetTeilstrecke* s) { return s->getBauteilCount() ? s->lastBauteil() : nullptr; };
    double sum = 0.0;
    if (downstream) {
      for (INT_PTR i = 0; i < supply.GetSize(); ++i)
        if (InCircuit(circuit, last(supply[i]))) {
          // Starts behind the section that ends at the circuit and includes the one that reaches
          // the next circuit. If A ends at this circuit, C at another and B lies between, B and C
          // count and a following D does not.
          for (INT_PTR k = i + 1; k < supply.GetSize(); ++k) {
            sum += SectionLoss(supply[k]);
            if (InAnyCircuit(circuits, last(supply[k]))) break;
          }
          break;
        }
      for (INT_PTR i = 0; i < ret.GetSize(); ++i)
        if (InCircuit(circuit, first(ret[i]))) {
          for (INT_PTR k = i - 1; k >= 0; --k) {
            sum += SectionLoss(ret[k]);
            if (InAnyCircuit(circuits, first(ret[k]))) break;
          }
          break;
        }
    } else {
      // Upstream a differential-pressure controller also ends the part; the downstream walk stops
      // at circuits only.
      auto stops = [&](const vxNetBauteil* c) { return InAnyCircuit(circuits, c) || Is(c, HZ_DIFFDRUCKREGLER); };
      for (INT_PTR i = supply.GetSize(); i-- > 0;)
        if (InCircuit(circuit, last(supply[i]))) {
          for (INT_PTR k = i; k >= 0; --k) {
            sum += SectionLoss(supply[k]);
            // The starting section is exempt from the stop test, because it touches the circuit
            // itself and would otherwise end the sum at once.
            if (k < i && stops(first(supply[k]))) break;
          }
          break;
        }
      for (INT_PTR i = 0; i < ret.GetSize(); ++i)
        if (InCircuit(circuit, first(ret[i]))) {
          for (INT_PTR k = i; k < ret.GetSize(); ++k) {
            sum += SectionLoss(ret[k]);
            if (k > i && stops(last(ret[k]))) break;
          }
          break;
        }
    }
    largest = std::max(largest, sum);
  }
  return largest;
}

// Gives the supply end, return end and control component of each variable-flow circuit the losses
// of its surroundings. Flag 1 carries the downstream loss for arrangement 1, flag 0 the upstream
// loss for arrangement 2, and arrangement -1 gets both.
void vxHzIndependSection::setVariableCircuitLosses() {
  // Counters 9 and 4: two-way and three-way valves.
  if (m_statistics.get(9) == 0 && m_statistics.get(4) == 0) return;
  for (HzBypass* circuit : m_bypasses) {
    const int32_t arrangement = circuit->getAnordnung();
    if (arrangement != 1 && arrangement != 2 && arrangement != -1) continue;
    vxNetBauteil* ends[3] = {circuit->supplyEnd, circuit->returnEnd, circuit->control};
    // Both flags are cleared first, so a side that is not determined for this arrangement does not
    // keep the value of an earlier run.
    for (vxNetBauteil* c : ends)
      if (c)
        for (int flag : {1, 0}) c->setPresetValue(0.0, flag);
    double t = 0.0;
    if (arrangement == 1 || arrangement == -1) {
      t = getVariableCircuitLoss(true, circuit);
      for (vxNetBauteil* c : ends)
        if (c) c->setPresetValue(t, 1);
    }
    if (arrangement == 2 || arrangement == -1) {
      t = getVariableCircuitLoss(false, circuit);
      for (vxNetBauteil* c : ends)
        if (c) c->setPresetValue(t, 0);
    }
    if (t <= 0.0)
      ReportTo(kReportWarning, kHzLevelDesign, TranslateModuleText(L"Berechnung Druckverlust nicht m\u00f6glich"),
               TranslateModuleText(L"Der Druckverlust des volumenstromvariablen Kreises konnte nicht ermittelt "
                                   L"werden."),
               {.installation = m_anlage, .component = circuit->control}, true);
  }
  // Done once after all circuits, so each loss above is measured in the same state of the network,
  // before the new presets take part in a calculation.
  recalculate();
}
