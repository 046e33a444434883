// The usage-unit walks of the peak-flow determination: assignment with its reports, feeding sections,
// peak-flow bounds, flow paths joined across sub-networks and the counting helpers.
#include "sizing/UsageUnits.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "ModuleText.h"
#include "demand/Nutzungseinheit.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "sizing/CalculationReport.h"

namespace {

// The masks pick a single entry of a section's partial flows and differ in the medium bit alone:
// 24 + 2 for cold, 24 + 1 for warm.
constexpr int32_t kColdConsidered = PF_KALT | PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;  // 26
constexpr int32_t kWarmConsidered = PF_WARM | PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;  // 25
// Has no medium bit, because sumColdFlow and sumWarmFlow choose the medium themselves.
constexpr int32_t kConsidered = PF_GLEICHZEITIG | PF_BERUECKSICHTIGT;                // 24

// Takes null as "no", so the callers can pass an end component or the result of LastComponent
// unchecked.
bool IsTappingEnd(const vxNetBauteil* c) {
  return c && (c->getTypeCode() == BT_VERBRAUCHER || c->getTypeCode() == BT_STRANGAUSGANG);
}

const vxNetBauteil* LastComponent(const vxNetTeilstrecke* section) {
  const INT_PTR n = section->getBauteilCount();
  return n > 0 ? section->getBauteilAt(n - 1) : nullptr;
}

// Compares pointers, so two path objects over the same sections count as different.
bool Contains(const vxNetFliesswegArray& paths, const vxNetFliessweg* path) {
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] == path) return true;
  return false;
}

vxNetTeilstrecke* FirstSection(const vxNetFliessweg* path) {
  return path->getTeilstreckenCount() > 0 ? path->getTeilstreckeAt(0) : nullptr;
}

vxNetTeilstrecke* LastSection(const vxNetFliessweg* path) {
  const INT_PTR n = path->getTeilstreckenCount();
  return n > 0 ? path->getTeilstreckeAt(n - 1) : nullptr;
}

}  // namespace

// Works in three passes whose order matters: the end components get their unit index, then the
// sections above them, and then the ids of the units are looked up and compared with the indices
// of the sections.
void AssignUsageUnits(CNutzungseinheitListe& units, vxNetAnlage* installation, const vxNetFliesswegArray& paths) {
  if (units.GetSize() == 0) return;
  // An id named by two units keeps the later one. With the same id in units 0 and 2 the map holds
  // 2; the last pass then finds 2 at the section while handling unit 0 and reports units 1 and 3,
  // and finds nothing to report while handling unit 2.
  std::unordered_map<std::wstring, int32_t> byHandle;
  for (INT_PTR j = 0; j < units.GetSize(); ++j)
    for (INT_PTR k = 0; k < units[j]->ids.GetSize(); ++k)
      byHandle[units[j]->ids[k].GetString()] = static_cast<int32_t>(j);

  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetBauteil* end = paths[i]->getEndBauteil();
    if (!IsTappingEnd(end)) continue;
    auto found = byHandle.find(end->getId().GetString());
    if (found != byHandle.end()) end->setNutzungseinheitIndex(found->second);
  }
  // Needs its own loop: IsSubtreeInUsageUnit looks at the ends of neighbouring branches too, so
  // all ends must have their index before the first section is tested.
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const vxNetFliessweg* path = paths[i];
    const vxNetBauteil* end = path->getEndBauteil();
    if (!IsTappingEnd(end) || end->getNutzungseinheitIndex() < 0) continue;
    const int32_t index = end->getNutzungseinheitIndex();
    for (INT_PTR s = path->getTeilstreckenCount() - 1; s >= 0; --s) {
      vxNetTeilstrecke* section = path->getTeilstreckeAt(s);
      // Going from the end towards the source, a section further up also holds the branch that
      // failed, so the walk can stop. With ends of units 0 and 1 below a common section, both end
      // sections get their index and the common one gets none.
      if (!IsSubtreeInUsageUnit(section, index)) break;
      section->setNutzungseinheitIndex(index);
    }
  }

  vxNetContainer* net = GetNetContainer();
  for (INT_PTR j = 0; j < units.GetSize(); ++j) {
    vxNetNutzungseinheit& unit = *units[j];
    for (INT_PTR k = 0; k < unit.ids.GetSize(); ++k) {
      vxNetBauteil* component = nullptr;
      // Without a container, or when the lookup fails or yields null, the id is reported as a
      // tapping point that does not exist.
      if (net && net->lookupBauteil(unit.ids[k], component) && component) {
        unit.addBauteil(component);
        const vxNetTeilstrecke* section = net->findTeilstreckeOf(component);
        const int32_t other = section ? section->getNutzungseinheitIndex() : -1;
        // A section without an index (-1) gives no report, since its branches may simply end in
        // different units. The indices count from 0, the numbers in the message from 1.
        if (other >= 0 && other != j) {
          CString text;
          text.Format(Translate(L"Diese Entnahmestelle ist in Nutzungseinheit %d und Nutzungseinheit %d enthalten.\n"
                                L"Abhilfe: Nutzungseinheit-Definition im Dialog Nutzungseinheit ändern."),
                      static_cast<int>(j + 1), static_cast<int>(other + 1));
          AddCalculationReport(kReportError, kLevelFirst, L"Mehrfach zugeteilte Entnahmestelle", text,
                               {.installation = installation, .component = component});
        }
      } else {
        const CString name = unit.name.IsEmpty() ? Translate(L"<Unbenannt>") : unit.name;
        CString text;
        text.Format(Translate(L"In der Nutzungseinheit %d (%s) ist ein Verweis auf eine nicht erfasste/ existente "
                              L"Entnahmestelle enthalten.\nAbhilfe: Nutzungseinheit-Definition im Dialog "
                              L"Nutzungseinheit ändern."),
                    static_cast<int>(j + 1), static_cast<const wchar_t*>(name));
        AddCalculationReport(kReportError, kLevelFirst, L"Nicht existente Entnahmestelle", text,
                             {.installation = installation});
      }
    }
  }
}

// The lists are emptied before the installation is tested, so a call with null leaves both empty
// instead of keeping old paths.
void CollectUsageUnitFlowPaths(vxNetNutzungseinheit& unit, vxNetAnlage* installation) {
  unit.kaltFliesswege.RemoveAll();
  unit.warmFliesswege.RemoveAll();
  if (!installation) return;
  vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    if (!IsTappingEnd(path->getEndBauteil()) || !unit.containsBauteil(path->getEndBauteil())) continue;
    // A path of a medium other than 1, 2 or 3 goes into neither list.
    if (path->getMedium() == 1)
      unit.kaltFliesswege.Add(path);
    else if (path->getMedium() == 2 || path->getMedium() == 3)
      unit.warmFliesswege.Add(path);
  }
}

// An empty list is no failure, so a unit with cold water alone can pass. The search also marks the
// sections it finds inside the unit; if the cold list fails, the warm one is not searched and gets
// no marks.
bool HasUsageUnitFeedingSections(vxNetNutzungseinheit& unit) {
  for (const vxNetFliesswegArray* list : {&unit.kaltFliesswege, &unit.warmFliesswege})
    if (list->GetSize() > 0 && !FindUsageUnitFeedingSection(*list)) return false;
  return true;
}

// A section feeding all paths must lie on the first one, so that path alone is walked, from its
// end upwards, and the first match is the one nearest the tapping points. For the paths A-B-D and
// A-B-E, D covers one path and B covers both: B is returned, and D, E and B are marked, but not A.
vxNetTeilstrecke* FindUsageUnitFeedingSection(const vxNetFliesswegArray& paths) {
  if (paths.GetSize() == 0) return nullptr;
  const vxNetFliessweg* first = paths[0];
  for (INT_PTR s = first->getTeilstreckenCount() - 1; s >= 0; --s) {
    vxNetTeilstrecke* section = first->getTeilstreckeAt(s);
    vxNetFliesswegArray below;
    CollectSubtreeFlowPaths(section, paths, below);
    bool all = true;
    for (INT_PTR i = 0; i < paths.GetSize() && all; ++i) all = Contains(below, paths[i]);
    const vxNetBauteil* head = section->getBauteilCount() > 0 ? section->getBauteilAt(0) : nullptr;
    // A section that begins with a consumer is passed over even if it covers all paths, so the
    // search goes on one section further up.
    if (!all || (head && head->getTypeCode() == BT_VERBRAUCHER)) continue;
    // Marks are set once the section is found, so a search without a result changes nothing. The
    // feeding section itself is marked before the loop ends.
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
      const vxNetFliessweg* path = paths[i];
      for (INT_PTR k = path->getTeilstreckenCount() - 1; k >= 0; --k) {
        vxNetTeilstrecke* inside = path->getTeilstreckeAt(k);
        inside->setUsageUnitMark(true);
        if (inside == section) break;
      }
    }
    return section;
  }
  return nullptr;
}

// Expects the unit's flow-path lists to be filled by CollectUsageUnitFlowPaths. The bound is
// worked out anew for each section from the paths that run through it, so it shrinks towards the
// ends.
void AddUsageUnitPeakFlowBounds(vxNetNutzungseinheit& unit, bool cold, vxNetTeilstrecke* section) {
  if (!section) return;
  PartialFlux* entry = section->getPartialFlows().findByFlags(cold ? kColdConsidered : kWarmConsidered);
  // A section without a matching entry ends the walk for its whole branch, as does one that no
  // path of the unit runs through.
  if (!entry) return;
  vxNetFliesswegArray through;
  CollectFlowPathsThroughSection(section, cold ? unit.kaltFliesswege : unit.warmFliesswege, through);
  if (through.GetSize() == 0) return;
  std::vector<double> flows;
  for (INT_PTR i = 0; i < through.GetSize(); ++i) {
    // The flow of a tapping point is read from the last section of its path.
    const vxNetTeilstrecke* end = LastSection(through[i]);
    if (!end) continue;
    flows.push_back(cold ? end->getPartialFlows().sumColdFlow(kConsidered)
                         : end->getPartialFlows().sumWarmFlow(kConsidered));
  }
  size_t counted = flows.size();
  const C1988Config* settings = GetModuleSettings();
  // With 2 users and flows of 0.07, 0.15 and 0.10 the two largest count and give 0.25; under SNiP
  // all three count and give 0.32, so no sorting is needed. Missing settings are treated as not
  // SNiP, and a negative number of users as 0.
  if (!settings || settings->calculationStandard != kStdSnip) {
    std::sort(flows.begin(), flows.end(), std::greater<double>());
    counted = std::min(counted, static_cast<size_t>(std::max<int>(unit.nutzerAnzahl, 0)));
  }
  double sum = 0.0;
  for (size_t i = 0; i < counted; ++i) sum += flows[i];
  // Adds to what the entry holds, so the bounds of several units sum up; a second call for the
  // same unit would count it twice.
  entry->peakFlowBound += sum;
  const vxNetTeilstreckeArray& children = section->getNachfolger();
  for (INT_PTR i = 0; i < children.GetSize(); ++i) AddUsageUnitPeakFlowBounds(unit, cold, children[i]);
}

// Walks depth-first from path to path over the sub-network links. If path P ends at a link to a
// section where Q and R begin, the results are P+Q and P+R. New paths are appended; neither list
// is emptied first.
void CollectFlowPathsThroughSubnets(vxNetAnlage* installation, std::vector<std::unique_ptr<vxNetFliessweg>>& joined,
                                    vxNetFliesswegArray& out) {
  if (!installation) return;
  const vxNetFliesswegArray& all = installation->getFliesswege();
  std::unordered_map<const vxNetTeilstrecke*, std::vector<vxNetFliessweg*>> byFirst;
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (const vxNetTeilstrecke* first = FirstSection(all[i])) byFirst[first].push_back(all[i]);

  std::vector<vxNetFliessweg*> parts;
  // `parts` is the chain from the source to the current path; it grows on entry and shrinks on
  // return, so that the next branch starts from the same chain.
  std::function<void(vxNetFliessweg*)> extend = [&](vxNetFliessweg* part) {
    parts.push_back(part);
    const vxNetTeilstrecke* end = LastSection(part);
    const vxNetTeilstrecke* link = end ? end->getTeilnetzTeilstrecke() : nullptr;
    auto found = link ? byFirst.find(link) : byFirst.end();
    if (found != byFirst.end()) {
      // A path already in the chain is not entered again; otherwise links that lead in a circle
      // would recurse without end.
      for (vxNetFliessweg* next : found->second)
        if (std::find(parts.begin(), parts.end(), next) == parts.end()) extend(next);
    } else {
      // Reached when there is no link, or when no path begins at the linked section. The start
      // comes from the first part of the chain, the end component and medium from the last.
      auto path = std::make_unique<vxNetFliessweg>();
      for (const vxNetFliessweg* p : parts) path->appendTeilstreckenOf(*p);
      path->setStartBauteil(parts.front()->getStartBauteil());
      path->setEndBauteil(part->getEndBauteil());
      path->setMedium(part->getMedium());
      // The raw pointer must be taken before the move. It stays valid while `joined` holds the
      // path, even when that vector grows.
      out.Add(path.get());
      joined.push_back(std::move(path));
    }
    parts.pop_back();
  };
  for (INT_PTR i = 0; i < all.GetSize(); ++i) {
    const vxNetTeilstrecke* first = FirstSection(all[i]);
    // Paths of deeper sub-networks are reached through links alone; starting from them too would
    // add pieces that do not begin at the source.
    if (first && first->getTeilnetzTiefe() == 0) extend(all[i]);
  }
}

void CollectFlowPathsThroughSection(const vxNetTeilstrecke* section, const vxNetFliesswegArray& paths,
                                    vxNetFliesswegArray& out) {
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i]->containsTeilstrecke(section)) out.Add(paths[i]);
}

// Matches paths to ends by the end component, not by the sections they run through. `out` is not
// emptied, and paths already in it are not added again.
void CollectSubtreeFlowPaths(const vxNetTeilstrecke* section, const vxNetFliesswegArray& paths,
                             vxNetFliesswegArray& out) {
  vxNetBauteilArray ends;
  CollectSubtreeEndComponents(section, ends);
  for (INT_PTR e = 0; e < ends.GetSize(); ++e)
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
      if (paths[i]->getEndBauteil() == ends[e] && !Contains(out, paths[i])) out.Add(paths[i]);
}

// Does not follow sub-network links: an outlet counts as the end of its branch. A branch ending in
// another component, or in a section without components, adds nothing.
void CollectSubtreeEndComponents(const vxNetTeilstrecke* section, vxNetBauteilArray& out) {
  const vxNetTeilstreckeArray& children = section->getNachfolger();
  if (children.GetSize() == 0) {
    const vxNetBauteil* end = LastComponent(section);
    if (IsTappingEnd(end)) out.Add(const_cast<vxNetBauteil*>(end));
    return;
  }
  for (INT_PTR i = 0; i < children.GetSize(); ++i) CollectSubtreeEndComponents(children[i], out);
}

void CollectSubtreeUsageUnits(const vxNetTeilstrecke* section, CArray<int32_t, int32_t>& out) {
  const int32_t index = section->getNutzungseinheitIndex();
  // A section has an index when its whole subtree belongs to one unit, so nothing below it needs a
  // look. This relies on AssignUsageUnits having run before.
  if (index >= 0) {
    for (INT_PTR i = 0; i < out.GetSize(); ++i)
      if (out[i] == index) return;
    out.Add(index);
    return;
  }
  const vxNetTeilstreckeArray& children = section->getNachfolger();
  for (INT_PTR i = 0; i < children.GetSize(); ++i) CollectSubtreeUsageUnits(children[i], out);
  // Unlike the end components, the units are also collected beyond the link to a sub-network.
  if (const vxNetTeilstrecke* linked = section->getTeilnetzTeilstrecke()) CollectSubtreeUsageUnits(linked, out);
}

// Children decide first, then the linked sub-network, and the last component only where neither
// exists. A section with a consumer of unit 3 and a hydrant below it belongs to unit 3, but not to
// unit 4.
bool IsSubtreeInUsageUnit(const vxNetTeilstrecke* section, int32_t unitIndex) {
  const vxNetTeilstreckeArray& children = section->getNachfolger();
  if (children.GetSize() > 0) {
    for (INT_PTR i = 0; i < children.GetSize(); ++i)
      if (!IsSubtreeInUsageUnit(children[i], unitIndex)) return false;
    return true;
  }
  if (const vxNetTeilstrecke* linked = section->getTeilnetzTeilstrecke())
    return IsSubtreeInUsageUnit(linked, unitIndex);
  const vxNetBauteil* end = LastComponent(section);
  if (!end) return false;
  switch (end->getTypeCode()) {
    case BT_VERBRAUCHER: {
      const auto* consumer = static_cast<const TwVerbraucher*>(end);
      // Consumers with spuelart 2 or 3 fit any unit, whatever their own index.
      return consumer->getNutzungseinheitIndex() == unitIndex || consumer->spuelart == 2 || consumer->spuelart == 3;
    }
    // Only an outlet with fewer than two connections is judged by its own index; one with more
    // keeps the section out at this point.
    case BT_STRANGAUSGANG: return end->getAnschlussCount() < 2 && end->getNutzungseinheitIndex() == unitIndex;
    case BT_ABSCHLUSS:
    case BT_HYDRANT: return true;
    default: return false;
  }
}

// Goes by the first component alone and finds the installation by searching all section lists for
// the same pointer, so its cost grows with the size of the network.
vxNetAnlage* GetUsageUnitInstallation(const vxNetNutzungseinheit& unit) {
  vxNetContainer* net = GetNetContainer();
  if (!net || unit.bauteile.GetSize() == 0) return nullptr;
  const vxNetTeilstrecke* section = net->findTeilstreckeOf(unit.bauteile[0]);
  if (!section) return nullptr;
  vxNetAnlageArray& installations = net->getAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    const vxNetTeilstreckeArray& sections = installations[i]->getTeilstrecken();
    for (INT_PTR k = 0; k < sections.GetSize(); ++k)
      if (sections[k] == section) return installations[i];
  }
  return nullptr;
}

int CountUsageUnitsOfInstallation(const CNutzungseinheitListe& units, const vxNetAnlage* installation) {
  if (!installation) return static_cast<int>(units.GetSize());
  int count = 0;
  // A unit whose installation is not found matches no given installation and is not counted,
  // though it is counted when null is passed.
  for (INT_PTR i = 0; i < units.GetSize(); ++i)
    if (GetUsageUnitInstallation(*units[i]) == installation) ++count;
  return count;
}

// 4 users and 2 tapping points give 2, and 0 users give 1. Under SNiP the number of users is
// returned as it is, even 0.
int GetUsageUnitCount(const vxNetNutzungseinheit& unit) {
  const C1988Config* settings = GetModuleSettings();
  if (settings && settings->calculationStandard == kStdSnip) return unit.nutzerAnzahl;
  return std::max(1, std::min<int>(unit.nutzerAnzahl, static_cast<int>(unit.ids.GetSize())));
}
