// Circulation evaluation of an installation: records, mass flows and temperatures.
#include "demand/ZirkBerechnung.h"

#include <netframework/vxReportUtil.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ModuleText.h"
#include "demand/ZirkInliner.h"
#include <netframework/TextHelpers.h>
#include "netmodel/TwBauteile.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetLookups.h"
#include "potablenet/WaterProperties.h"

namespace {

using SetMember = CZirkErgebnis::Set CZirkErgebnis::*;

// The sets of the current case: normal in 0, 1, 3, disinfection in 0 and 2; returns their count.
int CaseSets(SetMember (&sets)[2], bool (&disinfection)[2]) {
  // Case 2 puts the disinfection set in slot 0, so callers must read disinfection[k] and not infer
  // the set from k. Slots from the returned count on stay unset and must not be read.
  const int32_t calculationCase = GetCalculationCase();
  int n = 0;
  if (calculationCase != 2) {
    disinfection[n] = false;
    sets[n++] = &CZirkErgebnis::normal;
  }
  if (calculationCase == 0 || calculationCase == 2) {
    disinfection[n] = true;
    sets[n++] = &CZirkErgebnis::disinfection;
  }
  return n;
}

// The partner's sections, then the flow path's own.
std::vector<vxNetTeilstrecke*> LoopSections(const vxNetFliessweg& path) {
  // Null sections are kept in the list, so callers test each entry. The order matters to
  // DistributePathMassFlows, which takes the last entry as the flow path's own last section.
  std::vector<vxNetTeilstrecke*> sections;
  if (const vxNetFliessweg* partner = path.getZirkPartner())
    for (INT_PTR i = 0; i < partner->getTeilstreckenCount(); ++i) sections.push_back(partner->getTeilstreckeAt(i));
  for (INT_PTR i = 0; i < path.getTeilstreckenCount(); ++i) sections.push_back(path.getTeilstreckeAt(i));
  return sections;
}

void Report(vxZirkAnlage& installation, vxNetFliessweg* path, vxNetTeilstrecke* section, const wchar_t* title,
            const wchar_t* text) {
  // Without a current network the message is dropped. Title and text are translated here, so
  // callers pass the untranslated German wording.
  if (!GetNetContainer()) return;
  ReportTo(kReportError, kLevelFirst, TranslateModuleText(title), TranslateModuleText(text),
           {.installation = &installation, .flowPath = path, .section = section}, true);
}

// Sets the inlet temperatures of the sets and works the section through.
void Through(vxNetTeilstrecke& section, const double (&t)[2], const SetMember (&sets)[2], int n) {
  // The record is used without a test, so callers skip sections without one beforehand. They read
  // the outlet temperatures straight after this call, which is why the inlets have to be set
  // before the calculation.
  CZirkErgebnis& r = *section.getZirkErgebnis();
  for (int k = 0; k < n; ++k) (r.*sets[k]).inletTemperature = t[k];
  section.calculateTemperatures();
}

}  // namespace

void CreateCirculationRecords(vxNetContainer* container) {
  if (!container) return;
  vxZirkAnlageArray& installations = container->getZirkAnlagen();
  for (INT_PTR z = installations.GetSize() - 1; z >= 0; --z) {
    vxZirkAnlage* installation = installations[z];
    if (!installation) continue;
    // The list is filled again from the supply sections below. Without emptying it, a second call
    // would enter the same dividers twice.
    installation->getVenturiDuesen().RemoveAll();
    vxNetFliesswegArray& paths = installation->getZirkFliesswege();
    for (INT_PTR p = paths.GetSize() - 1; p >= 0; --p) {
      vxNetFliessweg* path = paths[p];
      // A flow path without a partner has no supply side and is no closed loop, so it is passed
      // over here as in the later calculations.
      if (!path || !path->getZirkPartner()) continue;
      for (INT_PTR i = 0; i < path->getTeilstreckenCount(); ++i)
        if (vxNetTeilstrecke* s = path->getTeilstreckeAt(i)) s->createCirculationRecords();
    }
    vxNetTeilstreckeArray& supply = installation->getEntnahmeTeilstrecken();
    for (INT_PTR i = supply.GetSize() - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = supply[i];
      if (!s) continue;
      s->createCirculationRecords();
      // A divider is found only as the last component of its section; one further forward would
      // not enter the list.
      vxNetBauteil* last = s->getBauteilCount() > 0 ? s->getBauteilAt(s->getBauteilCount() - 1) : nullptr;
      if (last && last->getTypeCode() == BT_VENTURIDUESE) installation->getVenturiDuesen().Add(last);
    }
  }
  // Has to follow the loops above: a ring is recognised by the circulation results of its divider,
  // and those records are made there.
  MarkDuesenRingeFuerZirkulation();
}

void MarkDuesenRingeFuerZirkulation() {
  vxNetContainer* net = GetNetContainer();
  if (!net) return;
  vxNetFliesswegArray& rings = net->getRingFliesswege();
  for (INT_PTR p = 0; p < rings.GetSize(); ++p) {
    const vxNetBauteil* divider = GetFliesswegVenturiDuese(rings[p]);
    if (!divider || !divider->getZirkErgebnis()) continue;
    for (INT_PTR i = 0; i < rings[p]->getTeilstreckenCount(); ++i)
      if (vxNetTeilstrecke* s = rings[p]->getTeilstreckeAt(i)) {
        s->setRingZirkulation(true);
        s->createCirculationRecords();
      }
  }
}

namespace {

// `take(result)` of the section's circulation results, then of each of its components' (each
// result takes its sets one after the other; no result is another's).
template <class Take>
void ForEachZirkErgebnis(vxNetTeilstrecke& section, Take take) {
  // A section without a record of its own does not end the work; its components are still looked
  // at.
  if (CZirkErgebnis* own = section.getZirkErgebnis()) take(*own);
  const vxNetBauteilArray& components = section.getBauteile();
  for (INT_PTR i = 0; i < components.GetSize(); ++i)
    if (CZirkErgebnis* result = components[i] ? components[i]->getZirkErgebnis() : nullptr) take(*result);
}

}  // namespace

// Works in two rounds over the same flow paths: the first clears the mass flows, the second adds
// each path's share. Clearing and adding in one round would wipe the shares of earlier paths from
// shared sections.
void DistributePathMassFlows(vxZirkAnlage& installation) {
  SetMember sets[2];
  bool disinfection[2];
  const int n = CaseSets(sets, disinfection);
  const bool design = GetCalculationCase() == 0;
  vxNetFliesswegArray& paths = installation.getZirkFliesswege();
  const auto pathSet = [](CZirkFliesswegErgebnis& r, bool dis) -> CZirkFliesswegErgebnis::Set& {
    return dis ? r.disinfection : r.normal;
  };
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetFliessweg* path = paths[p];
    if (!path || !path->getZirkPartner()) continue;
    const std::vector<vxNetTeilstrecke*> loop = LoopSections(*path);
    CZirkFliesswegErgebnis& r = *path->getSummary();
    // In the design case the section flows are the source: the path takes its mass flow from its
    // own last section. This must be read before the clearing below, and from a section that no
    // earlier path in the list has cleared. In the other cases the mass flow already in the path's
    // summary is used.
    if (design && !loop.empty() && loop.back() && loop.back()->getZirkErgebnis()) {
      r.normal.massFlow = loop.back()->getZirkErgebnis()->normal.massFlow;
      r.disinfection.massFlow = loop.back()->getZirkErgebnis()->disinfection.massFlow;
    }
    for (vxNetTeilstrecke* s : loop)
      if (s)
        ForEachZirkErgebnis(*s, [&](CZirkErgebnis& result) {
          // Sets outside the current case keep their mass flows; in case 1, for example, the
          // disinfection values are left as they are.
          for (int k = 0; k < n; ++k) (result.*sets[k]).massFlow = 0.0;
        });
  }
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetFliessweg* path = paths[p];
    if (!path || !path->getZirkPartner()) continue;
    CZirkFliesswegErgebnis& r = *path->getSummary();
    double m[2] = {};
    for (int k = 0; k < n; ++k) m[k] = pathSet(r, disinfection[k]).massFlow;
    for (vxNetTeilstrecke* s : LoopSections(*path))
      if (s)
        ForEachZirkErgebnis(*s, [&](CZirkErgebnis& result) {
          // Shared sections collect their total here. With two paths of 0.02 and 0.03 kg/s, a
          // common section ends at 0.05 kg/s, while each path's separate branch keeps its own
          // value.
          for (int k = 0; k < n; ++k) (result.*sets[k]).massFlow += m[k];
        });
  }
}

bool IsMixingJunction(const vxNetTeilstrecke& section) {
  if (section.getBauteilCount() == 0) return false;
  const vxNetBauteil* last = section.getBauteilAt(section.getBauteilCount() - 1);
  if (!last) return false;
  const int32_t type = last->getTypeCode();
  // Other component types never count as a junction, however many connections they have.
  if (type != BT_TSTUECK && type != BT_VERTEILER && type != BT_TSTUECKKREUZ) return false;
  int withResults = 0;
  for (int i = 0; i < last->getAnschlussCount(); ++i) {
    vxNetBauteil* other = nullptr;
    if (last->getConnectedBauteil(i, other) && other && other->getZirkErgebnis()) ++withResults;
  }
  // Two connections with results are a plain passage, one in and one out. A tee with results on
  // all three sides gives 3 and mixes; a tee whose third side leads to a draw-off without results
  // gives 2 and does not.
  return withResults > 2;
}

bool SumJunctionInflowEnthalpy(const vxNetTeilstrecke& section, double& sum, bool disinfection) {
  sum = 0.0;
  // With no component there is nothing to wait for: the sum stays 0 and counts as complete.
  if (section.getBauteilCount() == 0) return true;
  const vxNetBauteil* last = section.getBauteilAt(section.getBauteilCount() - 1);
  if (!last) return true;
  // The section at a connection; null for none.
  const auto sectionAt = [last](int i) -> const vxNetTeilstrecke* {
    vxNetBauteil* other = nullptr;
    return last->getConnectedBauteil(i, other) && other ? other->getTeilstrecke() : nullptr;
  };
  for (int i = 0; i < last->getAnschlussCount(); ++i) {
    const vxNetTeilstrecke* s = sectionAt(i);
    // The section itself is left out because it carries the mixed water away; its enthalpy flow is
    // not an inflow.
    if (!s || !s->getZirkErgebnis() || s == &section) continue;
    // A section met at two connections counts once (a junction has a few: they are compared).
    bool met = false;
    // Example: connections 0 and 2 lead to the same section. It is added at 0, found again among
    // the earlier connections at 2 and skipped there, so its enthalpy is not doubled.
    for (int j = 0; j < i && !met; ++j) met = sectionAt(j) == s;
    if (met) continue;
    // The sum is only partly filled at this point, so the caller must not use it after false.
    if (!s->isSectionVisited()) return false;
    const CZirkErgebnis& r = *s->getZirkErgebnis();
    sum += disinfection ? r.disinfection.outletEnthalpyFlow : r.normal.outletEnthalpyFlow;
  }
  return true;
}

// The heat capacity depends on the temperature sought, hence the iteration T = H/(c(T)·m). The
// enthalpy flow counts from 0 K, as the quotient is taken directly as an absolute temperature.
double SolveMixingTemperature(double enthalpyFlow, double massFlow, double temperature) {
  double t = temperature;
  for (int evaluation = 0; evaluation < 5; ++evaluation) {
    const double c = GetWasserWaermekapazitaet(t) * massFlow;
    // With no mass flow the start temperature is returned unchanged, which avoids a division by
    // zero. Example with c fixed at 4180 J/(kg·K), 0.05 kg/s and 68 970 W: the first evaluation
    // gives 330 K, the second confirms it and ends the loop.
    const double next = c != 0.0 ? enthalpyFlow / c : t;
    const bool settled = std::fabs(t - next) < 0.001;
    t = next;
    if (settled) break;
  }
  return t;
}

// The sections' temperatures for the current case, passed on along the circulation.
bool PropagateCirculationTemperatures(vxZirkAnlage& installation) {
  // Runs in three stages that build on each other: the supply sides from the supply temperature
  // outwards, then the inliner runs, then the return sides back, with mixing at the junctions. The
  // mass flows must already be distributed, since the mixing divides by them.
  SetMember sets[2];
  bool disinfection[2];
  const int n = CaseSets(sets, disinfection);
  for (vxNetTeilstreckeArray* list : {&installation.getZirkTeilstrecken(), &installation.getEntnahmeTeilstrecken()})
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
      vxNetTeilstrecke* s = (*list)[i];
      if (!s || !s->getZirkErgebnis()) continue;
      // The visited flag tells SumJunctionInflowEnthalpy whether an inflow is ready. Flags and
      // enthalpy flows left from an earlier run would let a junction mix old values.
      s->setVisited(false);
      for (int k = 0; k < n; ++k)
        (s->getZirkErgebnis()->*sets[k]).inletEnthalpyFlow = (s->getZirkErgebnis()->*sets[k]).outletEnthalpyFlow = 0.0;
    }

  double supply[2];
  // These are the same supply temperatures that CalculateCirculationMassFlow bases its temperature
  // difference on; changing one place alone would make mass flows and temperatures disagree.
  for (int k = 0; k < n; ++k)
    supply[k] = disinfection[k] ? installation.getGeneratorTemperatur() : installation.getVorlauftemperatur(-1);

  vxNetFliesswegArray& paths = installation.getZirkFliesswege();
  bool firstPath = true;
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetFliessweg* path = paths[p];
    if (!path || !path->getZirkPartner()) continue;
    double t[2] = {supply[0], n > 1 ? supply[1] : 0.0};
    // A cold-water circulation starts at its cooler: the first flow path's sections beyond it.
    if (!installation.isWarmwasserZirkulation() && firstPath && installation.getGenerator()) {
      const vxNetTeilstrecke* central = installation.getGenerator()->getTeilstrecke();
      // Counting down from the last section follows the flow of the return. The flag is raised at
      // the end of the loop body, so the cooler's own section is not calculated here, just those
      // after it. If the cooler is not on this path, the flag stays down and the temperatures
      // start at the supply value.
      bool beyond = false;
      for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i) {
        vxNetTeilstrecke* s = path->getTeilstreckeAt(i);
        if (!s || !s->getZirkErgebnis()) continue;
        if (beyond && !s->isSectionVisited()) {
          s->setVisited(true);
          Through(*s, t, sets, n);
        }
        if (beyond)
          for (int k = 0; k < n; ++k) t[k] = (s->getZirkErgebnis()->*sets[k]).outletTemperature;
        if (s == central) beyond = true;
      }
    }
    firstPath = false;
    const vxNetFliessweg* partner = path->getZirkPartner();
    for (INT_PTR i = 0; i < partner->getTeilstreckenCount(); ++i) {
      vxNetTeilstrecke* s = partner->getTeilstreckeAt(i);
      if (!s || !s->getZirkErgebnis()) continue;
      // Supply sections shared by several paths are calculated once. A later path merely takes
      // over their outlet temperature and goes on from there into its own branch.
      if (!s->isSectionVisited()) {
        s->setVisited(true);
        Through(*s, t, sets, n);
      }
      for (int k = 0; k < n; ++k) t[k] = (s->getZirkErgebnis()->*sets[k]).outletTemperature;
    }
    // The path's last section is where the return begins, so it must exist for the supply
    // temperature to be handed over.
    vxNetTeilstrecke* last = path->getTeilstreckenCount() > 0 ? path->lastTeilstrecke() : nullptr;
    if (!last) {
      Report(installation, path, nullptr, L"Fehlerhafte Konstruktion der Zirkulationsleitung",
             L"Es konnte kein Übergang von Warmwasser auf Zirkulationnetz ermittelt werden.\n Das führt zu Fehlern "
             L"bei der Temperaturberechnung.");
      continue;
    }
    // The end temperature of the supply is parked as the inlet of the first return section. The
    // return pass below picks it up there, since that section has no predecessor on the walk.
    if (CZirkErgebnis* r = last->getZirkErgebnis())
      for (int k = 0; k < n; ++k) (r->*sets[k]).inletTemperature = t[k];
  }

  // Flow paths with an inliner: their model's temperatures, kept by the return.
  ApplyInlinerTemperatures(installation);

  // The return, in passes, until every junction had all its inflows; at most sections + 1 passes.
  const INT_PTR maxPasses =
      installation.getZirkTeilstrecken().GetSize() + installation.getEntnahmeTeilstrecken().GetSize() + 1;
  // Remembers a junction that stopped a path in the running pass; null after a pass means that no
  // path was held up.
  vxNetTeilstrecke* waiting = nullptr;
  vxNetFliessweg* waitingPath = nullptr;
  // Example with paths A and B meeting at one junction: in pass 1 A stops there because B's branch
  // is not calculated yet, then B works its branch, finds A's finished and gets through. Pass 2
  // takes A through as well and ends the loop.
  for (INT_PTR pass = 0; pass < maxPasses; ++pass) {
    waiting = nullptr;
    for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
      vxNetFliessweg* path = paths[p];
      if (!path || !path->getZirkPartner()) continue;
      // The temperatures are set afresh for each section below; nothing is carried from one path
      // to the next.
      double t[2] = {};
      vxNetTeilstrecke* follower = nullptr;
      for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i) {
        vxNetTeilstrecke* h = path->getTeilstreckeAt(i);
        if (!h || !h->getZirkErgebnis()) continue;
        CZirkErgebnis& r = *h->getZirkErgebnis();
        // The model has already set these temperatures and a calculation here would overwrite
        // them. The section still becomes the predecessor, so the next one starts from its outlet
        // temperature.
        if (IsInlinerModelTeilstrecke(*path, h)) {
          follower = h;
          continue;
        }
        if (IsMixingJunction(*h)) {
          bool complete = true;
          for (int k = 0; k < n && complete; ++k) {
            double enthalpy = 0.0;
            complete = SumJunctionInflowEnthalpy(*h, enthalpy, disinfection[k]);
            // The section's present inlet temperature is the start value of the iteration, and it
            // also remains the result if no water flows.
            if (complete) t[k] = SolveMixingTemperature(enthalpy, (r.*sets[k]).massFlow, (r.*sets[k]).inletTemperature);
          }
          if (!complete) {
            waiting = h;
            waitingPath = path;
            // Leaves this path alone; its remaining sections depend on the mixed temperature and
            // wait for the next pass.
            break;
          }
        } else if (follower) {
          // Despite its name, follower is the section worked just before this one, so it lies
          // upstream. If it begins with a water cooler, the water leaves it at supply temperature
          // instead of its calculated outlet.
          const vxNetBauteil* first = follower->getBauteilAt(0);
          const bool cooler = first && first->getTypeCode() == BT_WASSERKUEHLER;
          for (int k = 0; k < n; ++k)
            t[k] = cooler ? supply[k] : (follower->getZirkErgebnis()->*sets[k]).outletTemperature;
        } else {
          for (int k = 0; k < n; ++k) t[k] = (r.*sets[k]).inletTemperature;
        }
        // From here on the section counts as a finished inflow for junctions further along.
        h->setVisited(true);
        Through(*h, t, sets, n);
        follower = h;
      }
    }
    // A pass in which no path stopped has reached every section of the return, so no further one
    // is needed.
    if (!waiting) return true;
  }
  Report(installation, waitingPath, waiting, L"Zirkulationstemperaturen unvollständig",
         L"An dieser Zusammenführung kamen nicht alle Zuflüsse an; ihre Mischtemperatur wurde nicht bestimmt.");
  return false;
}

void CalculateCirculationMassFlow(const vxZirkAnlage& installation, double heatNormal, double heatDisinfection,
                                  double& massFlowNormal, double& massFlowDisinfection) {
  const auto massFlow = [](double heat, double supply, double limit) {
    // The larger heat capacity gives the slightly smaller mass flow. Example: 1000 W from 333.15
    // to 328.15 K with about 4185 J/(kg·K) gives 1001/(5·4185), roughly 0.048 kg/s.
    const double cp = std::max(GetWasserWaermekapazitaet(supply), GetWasserWaermekapazitaet(limit));
    const double difference = supply - limit;
    // In a cold-water circulation the difference is negative, and heat taken up must then be
    // negative too for a positive flow.
    return std::fabs(difference) > 1e-10 && cp > 0.0 ? heat * 1.001 / (difference * cp) : 0.0;
  };
  massFlowNormal = massFlow(heatNormal, installation.getVorlauftemperatur(-1), installation.getGrenztemperatur(-1));
  massFlowDisinfection =
      massFlow(heatDisinfection, installation.getGeneratorTemperatur(), installation.getGrenztemperaturEinstellung());
  const wchar_t* kText =
      L"Die Wärmeströme des Zirkulationsnetzes und die vorgegebene Temperaturdifferenz führen zu einem Massenstrom "
      L"kleiner gleich Null.";
  auto& reported = const_cast<vxZirkAnlage&>(installation);
  // The sign has to be tested before the absolute value is taken below, or a heat flow and a
  // difference of opposite signs would go unnoticed.
  if (massFlowNormal <= 0.0)
    Report(reported, nullptr, nullptr, L"Zirkulationsmassenstrom konnte nicht berechnet werden", kText);
  // The disinfection flow is calculated in any case, but reported only where the module profile
  // provides for thermal disinfection.
  if (massFlowDisinfection <= 0.0 && GetModuleProfile().thermalDisinfection != 0)
    Report(reported, nullptr, nullptr, L"Zirkulationsmassenstrom konnte nicht berechnet werden (Desinfektionsbetrieb)",
           kText);
  // The calculation goes on after a report: -0.03 kg/s becomes 0.03, whereas 0 stays 0, so callers
  // must still expect a zero flow.
  massFlowNormal = std::fabs(massFlowNormal);
  massFlowDisinfection = std::fabs(massFlowDisinfection);
}
