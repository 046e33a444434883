// The partial flows of an installation: accumulation along the flow paths, the activation of tapping
// points in usage units, the split of mixed water at its mixing valve, the usage-unit bounds and the
// hot-water demand at the water heater.
#include "demand/PartialFlows.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>

#include "ModuleText.h"
#include "demand/Nutzungseinheit.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwHydrant.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/TwWasserbereiter.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationReport.h"
#include "sizing/PartialFlux.h"
#include "sizing/Rounding.h"
#include "sizing/UsageUnits.h"
#include "sizing/WalkAhead.h"

namespace {

// Works out which draw-offs the pipe sections of an installation carry. AccumulatePartialFlows
// drives the sequence: it clears the sections, refills the usage units, lets
// SetTappingPointActivation choose the tapping points that count at peak, and merges the draw-offs
// of the flow paths into their sections. Under DIN 1988-300 with usage units,
// ApplyUsageUnitPeakFlowBounds follows, since it reads the merged flows. Consumers and flow paths
// carry shared visited marks, which ActivateUnit and ApplyUsageUnitPeakFlowBounds reset before
// relying on them. GetInstallationHotWaterDemand stands apart and reads the components directly.
constexpr int32_t kColdConsidered = PF_KALT | PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;  // 26
constexpr int32_t kWarmConsidered = PF_WARM | PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;  // 25
constexpr double kKelvin = 273.15;
constexpr double kDefaultHotWater = 333.15;  // K, without a water heater

// Sub-type codes that ActivateUnit collects. The bath is never left out itself; an active one lets
// the shower be left out.
enum Fixture : int32_t {
  kWaschtisch = 50800,
  kDuschwanne = 50801,
  kSitzwaschbecken = 50803,
  kUrinal = 50804,
  kAuslaufventil = 50805,
  kBadewanne = 50806,
};

// Without settings DIN 1988-300 applies, but ConsiderUsageUnits is then false, so the usage-unit
// steps of that standard stay off.
int Standard() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

bool ConsiderUsageUnits() {
  const C1988Config* settings = GetModuleSettings();
  return settings && settings->considerUsageUnits != 0;
}

// Null for a path without sections, which callers have to check.
vxNetTeilstrecke* LastSection(const vxNetFliessweg* path) {
  const INT_PTR n = path->getTeilstreckenCount();
  return n > 0 ? path->getTeilstreckeAt(n - 1) : nullptr;
}

// The type code is what justifies the static_cast; null and other components give null.
TwVerbraucher* AsConsumer(vxNetBauteil* component) {
  return component && component->getTypeCode() == BT_VERBRAUCHER ? static_cast<TwVerbraucher*>(component) : nullptr;
}

// Every consumer that ends a flow path of the installation, once each.
std::vector<TwVerbraucher*> EndConsumers(vxNetAnlage* installation) {
  std::vector<TwVerbraucher*> consumers;
  // The set only filters repeats, such as a consumer ending both a cold and a hot path; the vector
  // keeps the order of the flow paths.
  std::unordered_set<const TwVerbraucher*> seen;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (TwVerbraucher* c = AsConsumer(paths[i]->getEndBauteil()))
      if (seen.insert(c).second) consumers.push_back(c);
  return consumers;
}

// 0 switches a tapping point off and 1 fixes it on. With other values spitzeAutomatikErgebnis
// holds the decision, so the selection rules test this before leaving a point out.
bool IsAutomatic(const TwVerbraucher& c) { return c.spitzendurchfluss != 0 && c.spitzendurchfluss != 1; }

// The summed section lengths of the consumer's first flow path; negative without one.
double FlowPathLength(const TwVerbraucher* consumer) {
  // Searches the flow paths of the whole network, not those of one installation. The -1 keeps "no
  // path" apart from a path of length 0.
  vxNetContainer* net = GetNetContainer();
  if (!net) return -1.0;
  vxNetFliesswegArray& paths = net->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    if (paths[i]->getEndBauteil() != consumer) continue;
    double length = 0.0;
    for (INT_PTR s = 0; s < paths[i]->getTeilstreckenCount(); ++s) length += paths[i]->getTeilstreckeAt(s)->getLength();
    return length;
  }
  return -1.0;
}

CString Temperature(double kelvin) { return vxUnits::base2TargetString(kelvin - kKelvin, usTemperatur_DegC()); }

CString TemperatureUnit() { return vxUnits::getUnitLabel(usTemperatur_DegC()); }

// The flows left out of a unit: per kind of connection the largest flow of its active and of its other
// tapping points; a warning when a left-out one draws more.
void CheckLeftOutFlows(int unitNumber, const vxNetNutzungseinheit& unit, vxNetAnlage* installation) {
  enum { kColdOnly, kHotOnly, kBoth, kKinds };
  double active[kKinds] = {}, inactive[kKinds] = {};
  TwVerbraucher* remembered = nullptr;
  for (INT_PTR i = 0; i < unit.bauteile.GetSize(); ++i) {
    TwVerbraucher* c = AsConsumer(unit.bauteile[i]);
    if (!c) continue;
    int kind;
    double q;
    if (c->anschluesseKalt > 0 && c->anschluesseWarm > 0) {
      kind = kBoth;
      // A point with both connections is judged by the larger of its two flows and compared only
      // with others of its kind.
      q = std::max(c->getDurchflussKalt(), c->getDurchflussWarm());
    } else if (c->anschluesseKalt > 0) {
      kind = kColdOnly;
      q = c->getDurchflussKalt();
    } else if (c->anschluesseWarm > 0) {
      kind = kHotOnly;
      q = c->getDurchflussWarm();
    } else {
      continue;
    }
    if (IsConsumerActive(*c) == 1) {
      active[kind] = std::max(active[kind], q);
    } else if (q >= inactive[kind]) {
      inactive[kind] = q;
      remembered = c;
    }
  }
  if (!remembered) return;
  static const wchar_t* const kTexts[kKinds] = {
      L"In der Nutzungseinheit %d hat die nicht berücksichtigte Entnahmestelle Nr.%d einen höheren "
      L"Kaltwasserdurchfluss %s %s als die berücksichtigten Entnahmestellen %s %s. Abhilfe: Bitte überprüfen und "
      L"ggf. manuell einstellen",
      L"In der Nutzungseinheit %d hat die nicht berücksichtigte Entnahmestelle Nr.%d einen höheren "
      L"Warmwasserdurchfluss %s %s als die berücksichtigten Entnahmestellen %s %s. Abhilfe: Bitte überprüfen und "
      L"ggf. manuell einstellen",
      L"In der Nutzungseinheit %d hat die nicht berücksichtigte Entnahmestelle Nr.%d einen höheren Durchfluss (max. "
      L"%s %s)\nals die berücksichtigten Entnahmestellen (max. %s %s).\nAbhilfe: Bitte überprüfen und ggf. manuell "
      L"einstellen."};
  const CString unitLabel = vxUnits::getUnitLabel(usVolumenStrom_ls());
  for (int kind : {kColdOnly, kHotOnly, kBoth}) {
    // Flows are in m³/s here, and the small tolerance keeps rounding noise from raising a warning.
    // With 0.00015 left out against 0.00007 active, the message shows 0.15 and 0.07 l/s, hence the
    // factor 1000.
    if (inactive[kind] - active[kind] <= 1e-10) continue;
    CString text;
    text.Format(Translate(kTexts[kind]), unitNumber, static_cast<int>(remembered->getNumber()),
                static_cast<const wchar_t*>(vxUnits::base2TargetString(inactive[kind] * 1000.0, usVolumenStrom_ls())),
                static_cast<const wchar_t*>(unitLabel),
                static_cast<const wchar_t*>(vxUnits::base2TargetString(active[kind] * 1000.0, usVolumenStrom_ls())),
                static_cast<const wchar_t*>(unitLabel));
    AddCalculationReport(kReportWarning, kLevelFourth,
                         L"Nutzungseinheit: unberücksichtigte Entnahmestelle mit höherem Durchfluss gefunden", text,
                         {.installation = installation, .component = remembered});
  }
}

// Starts with every point of the unit active that is not switched off, then leaves points out in a
// fixed order while more are active than the unit has users: shower beside an active bath, one of
// two wash basins, bidet, urinal, outlet valve. At most one of a kind goes, so more than `users`
// may remain. With 2 users and two basins, a shower and a bath, all automatic, the count falls
// from 4 to 3 with the shower and to 2 with a basin. `j` counts from 0, the messages from 1.
void ActivateUnit(int j, vxNetNutzungseinheit& unit, vxNetAnlage* installation) {
  const int users = unit.nutzerAnzahl;
  int z0 = 0, z1 = 0, z2 = 0, points = 0;
  TwVerbraucher* firstOff = nullptr;
  for (INT_PTR i = 0; i < unit.bauteile.GetSize(); ++i) {
    TwVerbraucher* c = AsConsumer(unit.bauteile[i]);
    if (!c) continue;
    ++points;
    if (c->spitzendurchfluss == 0) {
      if (!firstOff) firstOff = c;
      ++z0;
    } else if (c->spitzendurchfluss == 1) {
      ++z1;
    } else {
      ++z2;
    }
  }
  // points - z0 is the largest number that can be active. With 4 points, 2 of them switched off,
  // and 3 users, 2 < 3 raises the error; the calculation still goes on.
  if (points - z0 < users) {
    CString text;
    text.Format(Translate(L"In der Nutzungseinheit %d ist die vereinbarte Nutzeranzahl von %d nicht erreichbar\n"
                          L"Abhilfe: Die für Spitzendurchfluss deaktivierten Entnahmestellen müssen wieder "
                          L"aktiviert werden."),
                j + 1, users);
    AddCalculationReport(kReportError, kLevelFirst, L"Nutzungseinheit hat zu geringe Nutzeranzahl", text,
                         {.installation = installation, .component = firstOff});
  }
  for (INT_PTR i = 0; i < unit.bauteile.GetSize(); ++i)
    if (TwVerbraucher* c = AsConsumer(unit.bauteile[i])) {
      // Puts automatic points back to active so that an earlier run has no influence. The visited
      // marks must be cleared as well, because CollectUnitConsumersOfType skips marked consumers.
      if (IsAutomatic(*c)) c->spitzeAutomatikErgebnis = 1;
      c->setVisited(false);
    }

  CArray<TwVerbraucher*, TwVerbraucher*> basins, showers, baths, bidets, urinals, valves;
  CollectUnitConsumersOfType(unit, kWaschtisch, basins);
  CollectUnitConsumersOfType(unit, kDuschwanne, showers);
  CollectUnitConsumersOfType(unit, kBadewanne, baths);
  CollectUnitConsumersOfType(unit, kSitzwaschbecken, bidets);
  CollectUnitConsumersOfType(unit, kUrinal, urinals);
  CollectUnitConsumersOfType(unit, kAuslaufventil, valves);
  int active = z1 + z2;

  // The lists are sorted by flow path length, so index 0 is the shower with the shortest path. It
  // gives way only if the bath really counts and the shower's own setting is automatic.
  if (showers.GetSize() > 0 && baths.GetSize() > 0 && IsConsumerActive(*baths[0]) == 1 && IsAutomatic(*showers[0]) &&
      active > users) {
    showers[0]->spitzeAutomatikErgebnis = 0;
    --active;
  }
  if (basins.GetSize() >= 2 && active > users) {
    TwVerbraucher* w1 = basins[0];
    TwVerbraucher* w2 = basins[1];
    // The basin with the shorter path goes first, but only if the other one can count in its
    // place; when w2 is switched off, w1 stays. If w1 is fixed on, an automatic w2 goes instead,
    // and two fixed basins both stay.
    if (IsAutomatic(*w1) && (IsAutomatic(*w2) || w2->spitzendurchfluss == 1)) {
      w1->spitzeAutomatikErgebnis = 0;
      --active;
    } else if (w1->spitzendurchfluss == 1 && IsAutomatic(*w2)) {
      w2->spitzeAutomatikErgebnis = 0;
      --active;
    }
  }
  for (auto* list : {&bidets, &urinals})
    if (list->GetSize() > 0 && active > users) {
      (*list)[0]->spitzeAutomatikErgebnis = 0;
      --active;
    }
  if (valves.GetSize() > 0 && active > users) valves[0]->spitzeAutomatikErgebnis = 0;
  // Has to come last, because it compares the points chosen above with those left out.
  CheckLeftOutFlows(j + 1, unit, installation);
}

// The draw-offs at the end of a flow path that starts at the subnet level, into `work`; false for a
// path without sections, without an end that draws water, or of another level.
bool TakeEndFlows(vxNetFliessweg* path, int level, FluxContainer& work) {
  vxNetBauteil* end = path->getEndBauteil();
  if (path->getTeilstreckenCount() == 0 || !end || end->getTypeCode() == BT_ABSCHLUSS) return false;
  // A path belongs to the level of its first section. The level loop of AccumulatePartialFlows
  // therefore takes it up in exactly one round.
  if (path->getTeilstreckeAt(0)->getTeilnetzTiefe() != level) return false;
  const int32_t kind = static_cast<int32_t>(path->getMedium());
  switch (end->getTypeCode()) {
    case BT_VERBRAUCHER: static_cast<TwVerbraucher*>(end)->addTeildurchfluesse(work, kind); return true;
    case BT_HYDRANT: static_cast<TwHydrant*>(end)->addTeildurchfluesse(work); return true;
    case BT_STRANGAUSGANG: static_cast<TwStrangausgang*>(end)->addTeildurchfluesse(work, kind); return true;
    default: return false;
  }
}

}  // namespace

// 0 for an installation without sections or without subnets. A higher value makes
// AccumulatePartialFlows work on flow paths joined through the subnets and rules out its summation
// over the tree.
int GetHighestSectionLevel(vxNetAnlage* installation) {
  int highest = 0;
  const vxNetTeilstreckeArray& sections = installation->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) highest = std::max<int>(highest, sections[i]->getTeilnetzTiefe());
  return highest;
}

// The installation's partial flows: every section's flows and usage-unit marks cleared, then
// each flow path's draw-offs merged into its sections, level by level (along the tree above its bound).
void AccumulatePartialFlows(vxNetAnlage* installation) {
  if (!installation) return;
  const int standard = Standard();
  const int highest = GetHighestSectionLevel(installation);
  // Owns the joined flow paths that joinedPaths refers to, so it has to live until the end of the
  // function.
  std::vector<std::unique_ptr<vxNetFliessweg>> joined;
  vxNetFliesswegArray joinedPaths;
  if (highest >= 1) CollectFlowPathsThroughSubnets(installation, joined, joinedPaths);
  const vxNetFliesswegArray& paths = highest >= 1 ? joinedPaths : installation->getFliesswege();

  const vxNetTeilstreckeArray& sections = installation->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    PrefetchSectionsAhead(sections.GetData(), sections.GetSize(), i, true);
    vxNetTeilstrecke* section = sections[i];
    for (INT_PTR k = 0; k < section->getBauteilCount(); ++k) {
      vxNetBauteil* component = section->getBauteilAt(k);
      // End components carry a unit index of their own. An old one would make
      // SetTappingPointActivation take a consumer for a unit member.
      if (component->getTypeCode() == BT_VERBRAUCHER || component->getTypeCode() == BT_STRANGAUSGANG)
        component->setNutzungseinheitIndex(-1);
    }
    section->getPartialFlows().clear();
    section->setNutzungseinheitIndex(-1);
    section->setUsageUnitMark(false);
  }

  CNutzungseinheitListe* units = GetNutzungseinheiten();
  if (units && (standard == kStdDin1988_300 || standard == kStdSnip)) {
    CADWrapper* cad = CadInterface::Get();
    if (cad && cad->getHostKind() != HostKind::Editorless) units->loadFromDrawing();
    // Emptied even when usage units are switched off, so members from an earlier run do not
    // linger. AssignUsageUnits starts from empty lists; under kStdSnip it runs whatever the
    // setting says.
    for (INT_PTR j = 0; j < units->GetSize(); ++j) (*units)[j]->bauteile.RemoveAll();
    if (ConsiderUsageUnits() || standard == kStdSnip) {
      AssignUsageUnits(*units, installation, paths);
    } else if (units->GetSize() > 0) {
      AddCalculationReport(
          kReportNote, kLevelSecond, L"Nutzungseinheiten werden nicht berücksichtigt",
          Translate(L"In der Konfiguration wurde \"Nutzungseinheit berücksichtigen\" abgeschaltet.\nDie Berechnung "
                    L"erfolgt nur anhand der Gleichzeitigkeitskurven"),
          {.installation = installation});
    }
  }
  // Needs the assignment above: ActivateUnit goes through the units' component lists, and the
  // consumers' unit index decides who is treated as outside a unit.
  SetTappingPointActivation(installation);

  FluxContainer work;
  // On a tree of sections each flow path's flows go to its last section, and each section's flows
  // (the flow paths through it) into the section before it, each once, from the last place of
  // the store back; the mixed water's split and the US codes walk each flow path.
  const vxNetFliesswegStore* tree = highest == 0 && !IsUsNorm(standard) ? vxNetFliessweg::sumTree(paths) : nullptr;
  // A single mixed-water path sends the whole installation to the level loop, because sections
  // before and after a mixing valve take different shares, which a plain merge up the tree cannot
  // give.
  for (INT_PTR i = 0; tree && i < paths.GetSize(); ++i)
    if (paths[i]->getMedium() == 3) tree = nullptr;
  if (tree) {
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
      vxNetFliessweg* path = paths[i];
      if (!TakeEndFlows(path, 0, work)) continue;
      // Only the last section receives the draw-offs here; the backward pass below carries them
      // on.
      tree->data()[path->lastPlace()]->getPartialFlows().mergeFrom(work);
    }
    const std::vector<uint32_t> parents = vxNetFliessweg::treeParents(*tree, paths);
    // Relies on a section standing behind its parent in the store. If A feeds B and C, both have
    // gathered everything below them before A takes their flows over; in forward order A would
    // pass on an incomplete set. kNoPlace marks a section without a predecessor.
    for (size_t at = tree->size(); at-- > 0;)
      if (parents[at] != vxNetFliessweg::kNoPlace)
        tree->data()[parents[at]]->getPartialFlows().mergeFrom(tree->data()[at]->getPartialFlows());
  }
  // Starts at -1 after the tree summation, so nothing is merged twice.
  for (int level = tree ? -1 : highest; level >= 0; --level) {
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
      vxNetFliessweg* path = paths[i];
      const INT_PTR n = path->getTeilstreckenCount();
      if (!TakeEndFlows(path, level, work)) continue;
      const int32_t kind = static_cast<int32_t>(path->getMedium());
      if (kind == 3) {
        // A copy, because the sections behind the mixing valve still need the unsplit flow in
        // `work`.
        FluxContainer split(work);
        const bool hot = SplitMixedWaterFlows(installation, path->getTeilstrecken(), split);
        for (INT_PTR s = 0; s < n; ++s) {
          vxNetTeilstrecke* section = path->getTeilstreckeAt(s);
          // Sections before the valve take the hot or cold share. The mixed ones take the full
          // flow from the hot path alone; if the cold path merged it too, the same tapping point
          // would count twice there.
          if (!section->isMedium(3))
            section->getPartialFlows().mergeFrom(split);
          else if (hot)
            section->getPartialFlows().mergeFrom(work);
        }
      } else if (IsUsNorm(standard)) {
        bool flagged = false;
        // Walks from the tapping point back to the start. Sections behind the water heater take
        // the entries without the flag; the heater's own section and those before it take them
        // with PF_US_ERWAERMER.
        for (INT_PTR s = n - 1; s >= 0; --s) {
          vxNetTeilstrecke* section = path->getTeilstreckeAt(s);
          if (!flagged && section->findBauteilByType(BT_WASSERERWAERMER)) {
            for (int e = 0; e < work.getCount(); ++e) work.getAt(e)->flags |= PF_US_ERWAERMER;
            flagged = true;
          }
          section->getPartialFlows().mergeFrom(work);
        }
      } else {
        const vxNetFliesswegSections along = path->getTeilstrecken();
        for (INT_PTR s = 0; s < n; ++s) {
          // Prefetches at three shrinking distances ahead of the merge. This has no part in the
          // result, but the bound check must stay, or the walk would read past the end of the
          // path.
          for (int step = 0; step < 3; ++step)
            if (s + kWalkAhead - step * (kWalkAhead / 4) < n)
              along[s + kWalkAhead - step * (kWalkAhead / 4)]->getPartialFlows().prefetch(step);
          along[s]->getPartialFlows().mergeFrom(work);
        }
      }
    }
  }
  // Needs the finished merge of all levels, since the bounds depend on which flags the feeding
  // sections' flows carry.
  if (standard == kStdDin1988_300 && ConsiderUsageUnits()) ApplyUsageUnitPeakFlowBounds(installation, paths);
}

// Decides for automatic tapping points whether they count at peak. Under DIN 1988-300 with usage
// units the units decide; otherwise each consumer's own spitzeVorgabe does. Points fixed on or off
// keep their setting, which takes precedence over the automatic result.
void SetTappingPointActivation(vxNetAnlage* installation) {
  if (!installation) return;
  const int standard = Standard();
  // Under this standard the stored automatic results stay as they are.
  if (standard == kStdNfDtu) return;
  const std::vector<TwVerbraucher*> consumers = EndConsumers(installation);
  CNutzungseinheitListe* units = GetNutzungseinheiten();
  if (standard == kStdDin1988_300 && ConsiderUsageUnits()) {
    if (units)
      for (INT_PTR j = 0; j < units->GetSize(); ++j) ActivateUnit(static_cast<int>(j), *(*units)[j], installation);
    // Members of a unit already have their result from ActivateUnit; automatic consumers outside a
    // unit simply count.
    for (TwVerbraucher* c : consumers)
      if (c->getNutzungseinheitIndex() < 0 && IsAutomatic(*c)) c->spitzeAutomatikErgebnis = 1;
    return;
  }
  // A spitzeVorgabe of -1 stands for no preset and counts as active; other values are taken over
  // unchanged.
  for (TwVerbraucher* c : consumers)
    if (IsAutomatic(*c)) c->spitzeAutomatikErgebnis = c->spitzeVorgabe == -1 ? 1 : c->spitzeVorgabe;
}

// Appends the unit's consumers of one fixture type and marks them visited, so a later call does
// not collect them again. The caller has to clear the marks beforehand, as ActivateUnit does.
void CollectUnitConsumersOfType(vxNetNutzungseinheit& unit, int32_t fixtureType,
                                CArray<TwVerbraucher*, TwVerbraucher*>& out) {
  for (INT_PTR i = 0; i < unit.bauteile.GetSize(); ++i) {
    TwVerbraucher* c = AsConsumer(unit.bauteile[i]);
    if (!c || c->getSubType() != fixtureType || c->isVisited()) continue;
    c->setVisited(true);
    out.Add(c);
  }
  // Shortest flow path first; a consumer without one compares equal (a stable insertion sort).
  std::vector<double> lengths;
  // Measured once up front, because each length costs a search through the network's flow paths.
  for (INT_PTR i = 0; i < out.GetSize(); ++i) lengths.push_back(FlowPathLength(out[i]));
  for (INT_PTR i = 1; i < out.GetSize(); ++i)
    for (INT_PTR k = i; k > 0; --k) {
      const double a = lengths[k - 1], b = lengths[k];
      // Stopping on equal lengths keeps the original order. Lengths of 7, 4 and 5 m end up as 4, 5
      // and 7.
      if (a < 0.0 || b < 0.0 || a <= b) break;
      // Both arrays must be swapped together, or a length would no longer belong to its consumer.
      std::swap(lengths[k - 1], lengths[k]);
      TwVerbraucher* t = out[k - 1];
      out[k - 1] = out[k];
      out[k] = t;
    }
}

// Scales the container in place to the share of the mixed water that this flow path supplies, and
// returns whether it is the hot one. Without a mixing valve it reports a warning, leaves the
// container unscaled and returns false.
bool SplitMixedWaterFlows(vxNetAnlage* installation, const vxNetFliesswegSections& sections, FluxContainer& container) {
  INT_PTR at = -1;
  TwMischer* mixer = nullptr;
  // Searches from the tapping point backwards, so the valve nearest to it decides.
  for (INT_PTR s = sections.GetSize() - 1; s >= 0 && !mixer; --s)
    if (vxNetBauteil* found = sections[s]->findBauteilByType(BT_MISCHER)) {
      mixer = static_cast<TwMischer*>(found);
      at = s;
    }
  if (!mixer) {
    AddCalculationReport(
        kReportWarning, kLevelFifth, L"Keine Mischarmatur gefunden",
        Translate(L"In einem Mischwasserfließweg wurde keine zentrale Mischarmatur gefunden."),
        {.installation = installation, .section = sections.GetSize() > 0 ? sections[sections.GetSize() - 1] : nullptr});
    return false;
  }
  const C1988Config* settings = GetModuleSettings();
  // The temperatures are rounded to two decimals before they are compared, so a difference of some
  // thousandths of a kelvin raises no error.
  double tm = RoundToDecimals(mixer->mischtemperatur, 2);
  const double tc = RoundToDecimals(settings ? settings->coldWaterTemperature : 283.15, 2);
  const double th = RoundToDecimals(sections[at]->getTemperature(), 2);
  // The two lowest bits of the medium tell the sides apart: 2 is hot, while 3 is mixed. The
  // section just before the valve decides; if the valve sits in the first section, the path counts
  // as cold.
  const bool hot = at > 0 && (sections[at - 1]->getMedium() & 3u) == 2u;

  const auto error = [&](const wchar_t* title, const wchar_t* format, double a, double b) {
    CString text;
    text.Format(Translate(format), static_cast<const wchar_t*>(Temperature(a)),
                static_cast<const wchar_t*>(TemperatureUnit()), static_cast<const wchar_t*>(Temperature(b)),
                static_cast<const wchar_t*>(TemperatureUnit()));
    AddCalculationReport(kReportError, kLevelFifth, title, text, {.installation = installation, .component = mixer});
  };
  if (th < tc)
    error(L"Kaltwassertemperatur überschreitet Warmwassertemperatur",
          L"Kaltwassertemperatur (%s%s) ist höher als Warmwassertemperatur (%s%s)", tc, th);
  if (th < tm) {
    error(L"Mischtemperatur überschreitet Warmwassertemperatur",
          L"Mischtemperatur (%s%s) ist höher als Warmwassertemperatur (%s%s)", tm, th);
  } else if (tm < tc) {
    error(L"Mischtemperatur unterschreitet Kaltwassertemperatur",
          L"Mischtemperatur (%s%s) ist niedriger als Kaltwassertemperatur (%s%s)", tm, tc);
    // Raised to the cold-water temperature, so the cold share ends at 1 and does not exceed it.
    tm = tc;
  }
  // Share of cold water from the heat balance at the valve. With 60 °C hot, 10 °C cold and 40 °C
  // mixed it is 20 / 50 = 0.4, so 0.20 l/s splits into 0.08 cold and 0.12 hot. Without a positive
  // spread each side gets half, which also avoids dividing by zero.
  const double cold = th - tc > 0.0 ? (th - tm) / (th - tc) : 0.5;
  const double factor = hot ? 1.0 - cold : cold;
  for (int e = 0; e < container.getCount(); ++e) {
    PartialFlux* entry = container.getAt(e);
    entry->flow *= factor;
    entry->maxFlow *= factor;
    entry->flow2 *= factor;
    // These entries also carry tap units, which must shrink in the same proportion as the flows.
    if (auto* nl = dynamic_cast<PartialFlux_NL*>(entry)) {
      nl->tapUnits2 *= factor;
      nl->tapUnits4 *= factor;
    }
  }
  return hot;
}

// Works in three passes that build on each other: the feeding sections get the bounds of the units
// below them, the sections before them take those bounds over, and sections that also serve ends
// outside a unit are marked with -2. The first pass uses the installation's own flow paths, the
// others the given ones, which may be joined through subnets.
void ApplyUsageUnitPeakFlowBounds(vxNetAnlage* installation, const vxNetFliesswegArray& paths) {
  CNutzungseinheitListe* units = GetNutzungseinheiten();
  if (!installation || !units || units->GetSize() == 0) return;
  for (INT_PTR j = 0; j < units->GetSize(); ++j) {
    vxNetNutzungseinheit& unit = *(*units)[j];
    CollectUsageUnitFlowPaths(unit, installation);
    if (!HasUsageUnitFeedingSections(unit)) {
      CString text;
      text.Format(Translate(L"Die Nutzungseinheit Nr. %d ist auf mehrere Teilnetze verteilt. Das kann zu "
                            L"Bemessungs-Fehlern führen.\nAbhilfe: Nutzungseinheiten sind nur innerhalb von "
                            L"Teilnetzen zu definieren."),
                  static_cast<int>(j + 1));
      AddCalculationReport(kReportError, kLevelFirst, L"Nutzungseinheit in mehreren Teilnetzen", text,
                           {.installation = installation});
      unit.registered = false;
    }
  }
  // The first marked section seen from the start of the path, or null if the path has none.
  const auto feedingSection = [](const vxNetFliessweg* path) -> vxNetTeilstrecke* {
    for (INT_PTR s = 0; s < path->getTeilstreckenCount(); ++s)
      if (path->getTeilstreckeAt(s)->isUsageUnitMarked()) return path->getTeilstreckeAt(s);
    return nullptr;
  };
  // The index of the last section decides. Both -1 (no unit) and -2 (shared section) count as
  // outside.
  const auto inUnit = [](const vxNetFliessweg* path) {
    const vxNetTeilstrecke* last = LastSection(path);
    return last && last->getNutzungseinheitIndex() >= 0;
  };

  vxNetFliesswegArray& own = installation->getFliesswege();
  for (INT_PTR i = 0; i < own.GetSize(); ++i) own[i]->setVisited(false);
  for (INT_PTR i = 0; i < own.GetSize(); ++i) {
    vxNetFliessweg* path = own[i];
    if (!inUnit(path) || path->isVisited()) continue;
    vxNetTeilstrecke* feeding = feedingSection(path);
    if (!feeding) continue;
    CArray<int32_t, int32_t> found;
    // A feeding section can have several units below it, so each one found adds its bounds there.
    CollectSubtreeUsageUnits(feeding, found);
    for (INT_PTR u = 0; u < found.GetSize(); ++u) {
      if (found[u] >= units->GetSize()) continue;
      vxNetNutzungseinheit& unit = *(*units)[found[u]];
      // Cold and hot are handled separately, because a feeding section may carry only one of them.
      // Marking the unit's flow paths of that kind keeps another of its paths from adding the same
      // bounds again.
      if (feeding->getPartialFlows().hasFlags(kColdConsidered)) {
        AddUsageUnitPeakFlowBounds(unit, true, feeding);
        unit.markColdFlowPathsVisited();
      }
      if (feeding->getPartialFlows().hasFlags(kWarmConsidered)) {
        AddUsageUnitPeakFlowBounds(unit, false, feeding);
        unit.markWarmFlowPathsVisited();
      }
    }
  }

  // The marks are needed afresh, since `paths` may be the same array that the first pass has just
  // marked.
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) paths[i]->setVisited(false);
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    if (path->isVisited() || !inUnit(path)) continue;
    vxNetTeilstrecke* feeding = feedingSection(path);
    if (!feeding) continue;
    // Marks the other paths through this feeding section too. If three tapping points hang below
    // it, the first path carries the bounds upstream and the other two are skipped; otherwise the
    // sections before it would receive them three times.
    MarkFlowPathsBelowFeedingSection(feeding, paths);
    INT_PTR at = 0;
    while (at < path->getTeilstreckenCount() && path->getTeilstreckeAt(at) != feeding) ++at;
    // Starts one section before the feeding section, which already holds its bounds. If it is the
    // first of the path, nothing is left to do.
    for (INT_PTR s = at - 1; s >= 0; --s)
      path->getTeilstreckeAt(s)->getPartialFlows().addPeakFlowBounds(feeding->getPartialFlows());
  }

  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const vxNetFliessweg* path = paths[i];
    const vxNetBauteil* end = path->getEndBauteil();
    if (inUnit(path) || !path->hasEndBauteil() || !end || end->getTypeCode() == BT_HYDRANT) continue;
    for (INT_PTR s = path->getTeilstreckenCount() - 1; s >= 0; --s) {
      vxNetTeilstrecke* section = path->getTeilstreckeAt(s);
      // Only a section still at -1 is changed, so a real unit index survives. As -2 is negative
      // too, inUnit gives the same answers for the paths that follow.
      if (section->getPartialFlows().sumPeakFlowBound() > 0.0 && section->getNutzungseinheitIndex() == -1)
        section->setNutzungseinheitIndex(-2);
    }
  }
  for (INT_PTR i = 0; i < own.GetSize(); ++i) own[i]->setVisited(false);
}

// Marks the flow paths that run through the feeding section and end at a consumer below it. It
// only sets marks and clears none, so the caller resets them first.
void MarkFlowPathsBelowFeedingSection(vxNetTeilstrecke* feeding, const vxNetFliesswegArray& paths) {
  if (!feeding) return;
  vxNetBauteilArray ends;
  CollectSubtreeEndComponents(feeding, ends);
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    const vxNetBauteil* end = path->getEndBauteil();
    // Both tests are needed: a consumer below the feeding section may also end a path that does
    // not pass through it, such as one of the other medium.
    if (!AsConsumer(const_cast<vxNetBauteil*>(end)) || !FlowPathContainsSection(path, feeding)) continue;
    for (INT_PTR e = 0; e < ends.GetSize(); ++e)
      if (ends[e] == end) {
        path->setVisited(true);
        break;
      }
  }
}

bool FlowPathContainsSection(const vxNetFliessweg* path, const vxNetTeilstrecke* section) {
  return path && section && path->containsTeilstrecke(section);
}

// Sums the hot-water flows of the consumers, converted to the temperature th at the water heater.
// Consumers without a hot connection do not count, and peak activation plays no part.
double GetInstallationHotWaterDemand(vxNetAnlage* installation) {
  if (!installation) return 0.0;
  const auto* heater = static_cast<const TwWassererwaermer*>(installation->findBauteilByType(BT_WASSERERWAERMER));
  double th = heater ? heater->getWarmwassertemperatur() : kDefaultHotWater;
  // An active stage replaces the heater's own temperature: the stage's value comes in °C, hence
  // the offset, and the spread is added on top.
  if (heater && installation->hasUfcData() && heater->getUFCData().activeStage > 0) {
    int stage = 0;
    double temperature = 0.0, spread = 0.0;
    installation->getUfcSettings(stage, temperature, spread);
    th = temperature + kKelvin + spread;
  }
  const C1988Config* settings = GetModuleSettings();
  const int level = settings ? settings->comfortLevel : 1;
  // Comfort levels 2 and 3 use entries 1 and 2; other values fall back to entry 0.
  const int index = level == 2 || level == 3 ? level - 1 : 0;
  double demand = 0.0;
  const vxNetBauteilArray& components = installation->getBauteile();
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    const TwVerbraucher* c = AsConsumer(components[i]);
    if (!c || c->anschluesseWarm <= 0) continue;
    // A negative comfort flow means none is given, so the consumer's hot-water flow is used. A
    // comfort flow of 0 is valid and adds nothing.
    const double q = c->komfortDurchfluss[index] >= 0.0f ? c->komfortDurchfluss[index] : c->getDurchflussWarm();
    const double t = c->zapftemperatur > 0.0f ? c->zapftemperatur + kKelvin : th;
    // Scales by the temperatures in °C: 0.15 l/s at 40 °C with 60 °C at the heater counts as 0.15
    // * 40 / 60 = 0.10 l/s.
    if (q > 0.0 && t > 0.0 && th > 0.0) demand += q * (t - kKelvin) / (th - kKelvin);
  }
  return demand;
}
