// Capture of the network geometry, second half: flow paths and their ends,
// circulation installations, installations and the closing steps.
#include <corebase/BetaCode.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CaptureSteps.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwStrangausgang.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include <netframework/NetApplication.h>
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"

namespace {

uint64_t g_flowPathSectionLimit = kDefaultFlowPathSectionLimit;
uint64_t g_flowPathListLimit = kDefaultFlowPathListLimit;
uint64_t g_flowPathListingBound = kDefaultFlowPathListingBound;

vxNetBauteil* FirstBauteil(const vxNetTeilstrecke* s) { return s->getBauteilCount() ? s->getBauteilAt(0) : nullptr; }
vxNetBauteil* LastBauteil(const vxNetTeilstrecke* s) {
  return s->getBauteilCount() ? s->getBauteilAt(s->getBauteilCount() - 1) : nullptr;
}

void InsertMarkerAt(const vxNetBauteil* c) {
  CADWrapper* cad = CadInterface::Get();
  if (cad && c) cad->insertReportSymbol(c->getAxisMidPoint(), L"error");
}

// True when a way from a root runs into a cycle of successor links.
// `count`: the sections there are, to size the indexes.
bool HasCycleFromRoots(const std::vector<vxNetTeilstrecke*>& roots, size_t count) {
  vxPointerSet entered;  // reached by the walk
  vxPointerSet left;     // every way from it walked
  entered.reserve(count);
  left.reserve(count);
  std::vector<std::pair<vxNetTeilstrecke*, INT_PTR>> stack;
  for (vxNetTeilstrecke* root : roots) {
    if (!entered.insert(root)) continue;
    stack.emplace_back(root, 0);
    while (!stack.empty()) {
      auto& [section, next] = stack.back();
      const vxNetTeilstreckeArray& followers = section->getNachfolger();
      if (next >= followers.GetSize()) {
        left.insert(section);
        stack.pop_back();
        continue;
      }
      vxNetTeilstrecke* t = followers[next++];
      if (entered.insert(t))
        stack.emplace_back(t, 0);
      else if (!left.contains(t))
        return true;
    }
  }
  return false;
}

// Net start and end of sections, each section searched once.
class SectionEnds {
 public:
  vxNetBauteil* start(const vxNetTeilstrecke* s) { return find(m_starts, s, true); }
  vxNetBauteil* end(const vxNetTeilstrecke* s) { return find(m_ends, s, false); }

 private:
  using Cache = std::unordered_map<const vxNetTeilstrecke*, vxNetBauteil*>;
  static vxNetBauteil* find(Cache& cache, const vxNetTeilstrecke* s, bool start) {
    auto found = cache.find(s);
    if (found != cache.end()) return found->second;
    vxNetBauteil* c = start ? s->findNetStartBauteil() : s->findNetEndBauteil();
    cache.emplace(s, c);
    return c;
  }
  Cache m_starts;
  Cache m_ends;
};

// Whether one of the flow path's sections holds a water heater.
bool HoldsWaterHeater(vxNetFliessweg& path) {
  for (INT_PTR i = 0; i < path.getTeilstreckenCount(); ++i)
    if (const vxNetTeilstrecke* s = path.getTeilstreckeAt(i); s && s->findBauteilByType(BT_WASSERERWAERMER))
      return true;
  return false;
}

// Start and end component of every flow path; false when one is missing or
// misplaced (reported, with markers).
bool CheckFliesswegEnds(vxNetContainer& container) {
  SectionEnds ends;
  vxReportUtil& reports = container.getReports();
  bool ok = true;
  int heaters = 0;
  if (vxNetBauteilPool* pool = ModuleComponentPool())
    for (INT_PTR i = 0; i < pool->getBauteile().GetSize(); ++i)
      if (const vxNetBauteil* c = pool->getBauteile()[i]; c && c->getTypeCode() == BT_WASSERERWAERMER) ++heaters;
  bool parallelReported = false;
  vxNetFliesswegArray& paths = container.getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    vxNetTeilstrecke* first = path->getTeilstreckeAt(0);
    vxNetTeilstrecke* last = path->getTeilstreckeAt(path->getTeilstreckenCount() - 1);
    if (!first || !last) continue;
    vxNetBauteil* start = ends.start(first);
    vxNetBauteil* end = ends.end(last);
    path->setStartBauteil(start);
    path->setEndBauteil(end);
    auto markEnds = [&]() {
      InsertMarkerAt(FirstBauteil(first));
      InsertMarkerAt(LastBauteil(last));
    };
    if (!start) {
      ReportTo(&reports, kReportError, kLevelFirst, TranslateModuleText(L"Fließweg ohne Netzeingang"),
               L"Fehlender Netzeingang im Fließweg. Bitte prüfen.", {.flowPath = path});
      markEnds();
      ok = false;
    }
    if (!end && heaters >= 2 && HoldsWaterHeater(*path)) {
      // Heaters in parallel join their hot outlets: no flow path through them ends at a consumer.
      if (!parallelReported)
        ReportTo(&reports, kReportError, kLevelFirst, TranslateModuleText(L"Trinkwassererwärmer parallel"),
                 TranslateModuleText(L"Trinkwassererwärmer, deren Warmwasseraustritte wieder zusammengeführt "
                                     L"sind (parallel), werden nicht berechnet.\nAbhilfe: die "
                                     L"Trinkwassererwärmer in Reihe zeichnen (den Warmwasseraustritt des "
                                     L"ersten an den Kaltwassereintritt des zweiten) oder als einen "
                                     L"Trinkwassererwärmer mit dem Inhalt und der Leistung beider."),
                 {.flowPath = path});
      parallelReported = true;
      markEnds();
      ok = false;
    } else if (!end) {
      ReportTo(&reports, kReportError, kLevelFirst, TranslateModuleText(L"Fließweg ohne Verbraucher"),
               L"Fehlender Verbraucher im Fließweg.\nMögliche Ursache 1: Es wurde ein Netz mit mehreren "
               L"Netzeingängen konstruiert.\nMögliche Ursache 2: Das Netz wurde unzulässig vermascht.",
               {.flowPath = path});
      markEnds();
      ok = false;
    }
    if (last == first) continue;
    if (vxNetBauteil* wrongStart = ends.start(last)) {
      ReportTo(&reports, kReportError, kLevelFirst, TranslateModuleText(L"Fließweg mit Netzeingang statt Verbraucher"),
               L"Fließweg hat am Verbraucher einen Netzeingang. Bitte prüfen.", {.component = wrongStart});
      InsertMarkerAt(wrongStart);
      ok = false;
    }
    if (vxNetBauteil* wrongEnd = ends.end(first)) {
      ReportTo(&reports, kReportError, kLevelFirst, TranslateModuleText(L"Fließweg mit Verbraucher statt Netzeingang"),
               L"Fließweg hat am Netzeingang einen Verbraucher. Bitte prüfen.", {.component = wrongEnd});
      InsertMarkerAt(wrongEnd);
      ok = false;
    }
  }
  return ok;
}

CString ZirkSubnetReason(vxNetBauteil* n) {
  if (n->getTypeCode() == BT_STRANGEINGANG)
    return TranslateModuleText(L"Nicht verbundene Teilnetzstarts sind in Zirkulationsleitungen nicht zulässig.");
  auto* outlet = dynamic_cast<TwStrangausgang*>(n);
  if (!outlet || outlet->getLinkedStartId().IsEmpty())
    return TranslateModuleText(L"Nicht verbundene Teilnetzenden sind in Zirkulationsleitungen nicht zulässig.");
  return TranslateModuleText(L"Mehrfachverbindungen zu Teilnetzstarts sind in Zirkulationsleitungen nicht zulässig.");
}

// Circulation installations from the circulation components; false when the
// capture fails. Faults that only drop the circulation are reported here.
bool CaptureZirkulation(vxNetContainer& container, smallbuffer& circulation) {
  if (circulation.empty()) return true;
  vxReportUtil& reports = container.getReports();
  bool error = false;
  for (vxNetBauteil* c : circulation) {
    for (int i = 0; i < c->getAnschlussCount(); ++i) {
      vxNetBauteil* n = nullptr;
      if (!c->getConnectedBauteil(i, n)) continue;
      const int32_t type = n->getTypeCode();
      if ((type == BT_STRANGEINGANG || type == BT_STRANGAUSGANG) && n->getAnschlussCount() < 2) {
        CString text = TranslateModuleText(L"Zirkulationsanlage konnten nicht erfasst werden.");
        text += L"\n" + ZirkSubnetReason(n) + L"\n";
        text += TranslateModuleText(L"Abhilfe: Eine eindeutige Verbindung über den Teilnetzende herstellen.");
        ReportTo(&reports, kReportError, kLevelFirst, TranslateModuleText(L"Fehlerhafte Zirkulationsanlage"), text,
                 {.point = n->getAxisMidPoint()});
        error = true;
      } else if (type == BT_WASSERERWAERMER) {
        container.addZirkAnlage(n, c);
      } else if (type == BT_WASSERKUEHLER) {
        container.addZirkAnlage(n, n);
      }
    }
  }
  vxZirkAnlageArray& installations = container.getZirkAnlagen();
  if (error || installations.IsEmpty()) {
    if (installations.IsEmpty()) {
      CString text = TranslateModuleText(L"Zirkulationsleitungen konnten nicht erfasst werden.");
      text += L"\n" + TranslateModuleText(L"Es wurde kein Zirkulationsanfang gefunden.");
      ReportTo(&reports, kReportError, kLevelFirst, TranslateModuleText(L"Zirkulationsanlage ohne Anfang"), text, {});
    }
    container.clearZirkulation();
    return true;
  }
  for (INT_PTR i = installations.GetSize() - 1; i >= 0; --i)
    if (!installations[i]->collectZirkulation(&container, container.getZirkTeilstrecken(), circulation)) return false;
  for (vxNetBauteil* c : circulation)
    ReportTo(&reports, kReportWarning, kLevelSixth,
             TranslateModuleText(L"Zirkulationsbauteil ohne Bezug zu Zirkulationsanlage"),
             TranslateModuleText(L"Das Zirkulations-Bauteil wurde nicht erfasst, da ein Bezug zu einer "
                                 L"Zirkulationsanlage nicht ermittelt werden konnte. Bitte prüfen."),
             {.component = c});
  return true;
}

// Each section of the flow paths, last path first, owned by the path.
// `distinct`: no path holds a section twice and no section lists a path of
// the array yet (the flow paths of the expansion), so no list is searched.
// Flow paths of one store as the capture made them: each section lists the range of the store's
// order through it (the same flow paths in the order of the store), and the earliest of them
// owns it.
void OwnSections(vxNetFliesswegArray& paths, bool distinct) {
  const vxNetFliesswegStore* store = distinct ? SharedFlowPathStore(paths) : nullptr;
  for (INT_PTR i = 0; store && i < paths.GetSize(); ++i)
    if (dynamic_cast<vxNetFliessweg*>(paths[i]->getOwner())) store = nullptr;  // a circulation partner's
  if (store) {
    const vxNetFliesswegOrder& order = *store->order();
    const std::vector<vxNetFliesswegStore::Through>& through = store->through();
    std::vector<vxNetTeilstrecke*> several;  // sections at more than one place of the store
    for (size_t k = 0; k < store->size(); ++k) {
      vxNetTeilstrecke* section = store->data()[k];
      vxNetFliessweg* owner = order.paths[through[k].earliest];
      if (section->getListedOrder() == &order) {
        several.push_back(section);
        const auto* held = static_cast<const vxNetFliessweg*>(section->getOwner());
        if (order.ways[held->getListedAt()] < order.ways[through[k].earliest]) owner = nullptr;
      }
      if (owner) section->setOwner(owner);
      section->listFliesswege(store->order(), through[k].begin, through[k].end);
    }
    for (vxNetTeilstrecke* section : several) section->sortListedRanges();
    return;
  }
  for (INT_PTR i = paths.GetSize() - 1; i >= 0; --i) {
    vxNetFliessweg* path = paths[i];
    auto* partner = dynamic_cast<vxNetFliessweg*>(path->getOwner());
    for (INT_PTR j = 0; j < path->getTeilstreckenCount(); ++j) {
      vxNetTeilstrecke* section = path->getTeilstreckeAt(j);
      section->setOwner(path);
      if (distinct)
        section->appendFliessweg(path);
      else
        section->addFliessweg(path);
      if (partner) section->addPartnerFliessweg(partner);
    }
  }
}

void AddTooLargeReport(vxNetContainer& container, const FlowPathSize& size) {
  CString text;
  if (size.sections > FlowPathSectionLimit())
    text.Format(TranslateModuleText(L"Die %llu Fließwege des Netzes halten zusammen %llu Teilstrecken, mehr als die "
                                    L"%llu, die erfasst werden (jede Teilstrecke eines Fließwegs, die er mit dem "
                                    L"Fließweg, von dem er abzweigt, nicht teilt). Das Netz wurde nicht erfasst."),
                static_cast<unsigned long long>(size.paths), static_cast<unsigned long long>(size.sections),
                static_cast<unsigned long long>(FlowPathSectionLimit()));
  else
    text.Format(
        TranslateModuleText(L"Die %llu Fließwege des Netzes führen zusammen über %llu Teilstrecken, mehr als "
                            L"die %llu, die erfasst werden (jede Teilstrecke einmal für jeden Fließweg durch sie "
                            L"gezählt). Das Netz wurde nicht erfasst."),
        static_cast<unsigned long long>(size.paths), static_cast<unsigned long long>(size.listed),
        static_cast<unsigned long long>(FlowPathListLimit()));
  ReportTo(&container.getReports(), kReportError, kLevelFirst,
           TranslateModuleText(L"Netz zu groß für die Erfassung der Fließwege"), text, {});
}

vxNetBauteil* LinkedStartOf(const vxNetBauteil* end) {
  if (!end || end->getTypeCode() != BT_STRANGAUSGANG) return nullptr;
  auto* outlet = dynamic_cast<const TwStrangausgang*>(end);
  return outlet ? outlet->getTeilnetzstart() : nullptr;
}

// The items of an array by owner: those of one owner in array order. Built
// by counting, so no list is sorted.
class OwnerIndex {
 public:
  // `owners[i]`: the owner of item i of the array, null for none.
  explicit OwnerIndex(const std::vector<const vxNetObject*>& owners) : m_size(owners.size()) {
    std::vector<uint32_t> idOf(owners.size(), kNone);
    std::vector<size_t> counts(1, 0);
    m_ids.reserve(owners.size());
    for (size_t i = 0; i < owners.size(); ++i) {
      if (!owners[i]) continue;
      auto [at, added] = m_ids.try_emplace(owners[i], static_cast<uint32_t>(counts.size() - 1));
      if (added) counts.push_back(0);
      idOf[i] = at->second;
      ++counts[at->second + 1];
    }
    m_first.assign(counts.size(), 0);
    for (size_t id = 0; id + 1 < counts.size(); ++id) m_first[id + 1] = m_first[id] + counts[id + 1];
    m_items.resize(m_first.back());
    std::vector<size_t> fill(m_first.begin(), m_first.end() - 1);
    for (size_t i = 0; i < owners.size(); ++i)
      if (idOf[i] != kNone) m_items[fill[idOf[i]]++] = static_cast<INT_PTR>(i);
  }

  // The items of the owners, each once, in array order.
  std::vector<INT_PTR> gather(const std::vector<const vxNetObject*>& owners) const {
    std::vector<INT_PTR> items;
    for (const vxNetObject* owner : owners) {
      auto found = m_ids.find(owner);
      if (found == m_ids.end()) continue;
      items.insert(items.end(), m_items.begin() + static_cast<std::ptrdiff_t>(m_first[found->second]),
                   m_items.begin() + static_cast<std::ptrdiff_t>(m_first[found->second + 1]));
    }
    if (items.size() * kScanShare < m_size) {
      std::sort(items.begin(), items.end());
      items.erase(std::unique(items.begin(), items.end()), items.end());
      return items;
    }
    // Many of the array's items: marked, then read in array order.
    std::vector<char> taken(m_size, 0);
    for (INT_PTR i : items) taken[static_cast<size_t>(i)] = 1;
    items.clear();
    for (size_t i = 0; i < m_size; ++i)
      if (taken[i]) items.push_back(static_cast<INT_PTR>(i));
    return items;
  }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  static constexpr size_t kScanShare = 8;  // fewer items than 1/8 of the array are sorted
  size_t m_size;
  std::unordered_map<const vxNetObject*, uint32_t> m_ids;
  std::vector<size_t> m_first;  // items of owner id: [m_first[id], m_first[id + 1]) of m_items
  std::vector<INT_PTR> m_items;
};

// Whether a component is a T, asked of dynamic_cast once per dynamic type.
template <class T>
class KindOf {
 public:
  T* operator()(vxNetBauteil* c) {
    const std::type_info* type = &typeid(*c);
    for (const auto& [known, is] : m_known)
      if (known == type) return is ? dynamic_cast<T*>(c) : nullptr;
    T* cast = dynamic_cast<T*>(c);
    m_known.emplace_back(type, cast != nullptr);
    return cast;
  }

 private:
  std::vector<std::pair<const std::type_info*, bool>> m_known;
};

// The owner of each section of the array.
std::vector<const vxNetObject*> SectionOwners(const vxNetTeilstreckeArray& sections) {
  std::vector<const vxNetObject*> owners(static_cast<size_t>(sections.GetSize()));
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) owners[static_cast<size_t>(i)] = sections[i]->getOwner();
  return owners;
}

// The owner of the section of each of the pool's components (null for none).
std::vector<const vxNetObject*> ComponentPaths() {
  std::vector<const vxNetObject*> owners;
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return owners;
  const vxNetBauteilArray& components = pool->getBauteile();
  owners.resize(static_cast<size_t>(components.GetSize()));
  for (INT_PTR i = 0; i < components.GetSize(); ++i)
    if (vxNetTeilstrecke* section = components[i]->getTeilstrecke())
      owners[static_cast<size_t>(i)] = section->getOwner();
  return owners;
}

// Groups the installations: what belongs to which, built from an index of the
// flow paths by start component and from indexes of sections and components
// by owner.
class AnlagenBuilder {
 public:
  explicit AnlagenBuilder(vxNetContainer& container)
      : m_container(container),
        m_sectionsByOwner(SectionOwners(container.getTeilstrecken())),
        m_componentsByPath(ComponentPaths()) {
    vxNetFliesswegArray& paths = container.getFliesswege();
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) m_pathsByStart[paths[i]->getStartBauteil()].push_back(i);
    vxNetTeilstreckeArray& sections = container.getTeilstrecken();
    // The first section holding each circulation generator.
    vxZirkAnlageArray& zirk = container.getZirkAnlagen();
    for (INT_PTR i = 0; i < zirk.GetSize(); ++i) m_generatorSection.emplace(zirk[i]->getGenerator(), nullptr);
    for (INT_PTR i = 0; i < sections.GetSize() && !m_generatorSection.empty(); ++i)
      for (INT_PTR j = 0; j < sections[i]->getBauteilCount(); ++j) {
        auto found = m_generatorSection.find(sections[i]->getBauteilAt(j));
        if (found != m_generatorSection.end() && !found->second) found->second = sections[i];
      }
  }

  void build() {
    vxNetBauteilArray& starts = m_container.getNetStarts();
    vxNetBauteilArray& subnetStarts = m_container.getTeilnetzStarts();
    int deeper = 0;
    for (INT_PTR i = 0; i < subnetStarts.GetSize(); ++i) {
      vxNetTeilstrecke* section = subnetStarts[i]->getTeilstrecke();
      if (section && section->getTeilnetzTiefe() != 0) ++deeper;
      subnetStarts[i]->setVisited(false);
    }
    int number = 1;
    for (INT_PTR i = 0; i < starts.GetSize(); ++i) {
      vxNetBauteil* start = starts[i];
      vxNetTeilstrecke* section = start->getTeilstrecke();
      if (start->isVisited() || !section || section->getTeilnetzTiefe() != 0) continue;
      auto* installation = new vxNetAnlage;
      installation->setNumber(number++);
      installation->setStartBauteil(start);
      std::vector<vxNetBauteil*> startList{start};
      if (deeper != 0) collectLinkedStarts(startList);
      for (vxNetBauteil* s : startList) s->setVisited(true);
      fill(installation, startList);
      m_container.getAnlagen().Add(installation);
      m_container.setCurrentAnlage(installation);
    }
  }

 private:
  // Adds the starts that sub-network ends on the flow paths from the list's
  // starts link to, and theirs in turn.
  void collectLinkedStarts(std::vector<vxNetBauteil*>& list) {
    std::unordered_set<const vxNetBauteil*> listed(list.begin(), list.end());
    std::vector<vxNetBauteil*> pending(list);
    vxNetFliesswegArray& paths = m_container.getFliesswege();
    while (!pending.empty()) {
      vxNetBauteil* from = pending.back();
      pending.pop_back();
      auto found = m_pathsByStart.find(from);
      if (found == m_pathsByStart.end()) continue;
      for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
        vxNetBauteil* linked = LinkedStartOf(paths[*it]->getEndBauteil());
        if (!linked || !listed.insert(linked).second) continue;
        list.push_back(linked);
        pending.push_back(linked);
      }
    }
  }

  bool holdsGenerator(vxNetAnlage* installation, vxNetBauteil* generator) const {
    auto found = m_generatorSection.find(generator);
    if (found == m_generatorSection.end() || !found->second) return false;
    vxNetTeilstrecke* section = found->second;
    for (INT_PTR i = 0; i < section->getFliesswegCount(); ++i)
      if (section->getFliesswegAt(i)->getOwner() == installation) return true;
    return false;
  }

  void fill(vxNetAnlage* installation, const std::vector<vxNetBauteil*>& startList) {
    vxNetFliesswegArray& paths = m_container.getFliesswege();
    std::vector<INT_PTR> pathIndexes;
    for (vxNetBauteil* s : startList) {
      auto found = m_pathsByStart.find(s);
      if (found != m_pathsByStart.end())
        pathIndexes.insert(pathIndexes.end(), found->second.begin(), found->second.end());
    }
    std::sort(pathIndexes.begin(), pathIndexes.end());
    std::vector<const vxNetObject*> owned;
    std::unordered_set<const vxNetFliessweg*> partners;
    for (INT_PTR i : pathIndexes) {
      vxNetFliessweg* path = paths[i];
      path->setOwner(installation);
      installation->getFliesswege().Add(path);
      owned.push_back(path);
      vxNetFliessweg* partner = path->getZirkPartner();
      if (partner && partners.insert(partner).second) {
        partner->setOwner(installation);
        installation->getPartnerFliesswege().Add(partner);
        owned.push_back(partner);
      }
    }
    vxNetTeilstreckeArray& sections = m_container.getTeilstrecken();
    for (INT_PTR i : m_sectionsByOwner.gather(owned)) installation->getTeilstrecken().Add(sections[i]);
    vxNetTeilstreckeArray& ring = m_container.getRingTeilstrecken();
    for (INT_PTR i = 0; i < ring.GetSize(); ++i) {
      vxNetObject* owner = ring[i]->getOwner();
      if (owner && owner->getOwner() == installation) installation->getRingTeilstrecken().Add(ring[i]);
    }
    if (vxNetBauteilPool* pool = ModuleComponentPool()) {
      const vxNetBauteilArray& components = pool->getBauteile();
      const bool controllers = BetaCode::Check(L"QOXHUNDRY") != 0;
      for (INT_PTR i : m_componentsByPath.gather(owned)) {
        vxNetBauteil* c = components[i];
        installation->getBauteile().Add(c);
        if (c->getTypeCode() == BT_TWMSCONTROLLER && controllers) installation->getRegler().Add(c);
        if (auto* pump = m_isPump(c)) installation->getPumpen().Add(pump);
        if (auto* reducer = m_isReducer(c)) installation->getDruckminderer().Add(reducer);
      }
    }
    vxZirkAnlageArray& zirk = m_container.getZirkAnlagen();
    for (INT_PTR i = 0; i < zirk.GetSize(); ++i)
      if (holdsGenerator(installation, zirk[i]->getGenerator())) installation->getZirkAnlagen().Add(zirk[i]);
  }

  vxNetContainer& m_container;
  std::unordered_map<const vxNetBauteil*, std::vector<INT_PTR>> m_pathsByStart;
  OwnerIndex m_sectionsByOwner;   // the section array by owner
  OwnerIndex m_componentsByPath;  // the pool's components by owner of their section
  KindOf<TwPumpe> m_isPump;
  KindOf<TwDruckminderer> m_isReducer;
  std::unordered_map<const vxNetBauteil*, vxNetTeilstrecke*> m_generatorSection;
};

}  // namespace

const vxNetFliesswegStore* SharedFlowPathStore(const vxNetFliesswegArray& paths) {
  if (paths.IsEmpty()) return nullptr;
  const vxNetFliesswegStore* store = paths[0]->getStore();
  if (!store || !store->order() || store->order()->paths.size() != static_cast<size_t>(paths.GetSize())) return nullptr;
  const vxNetFliesswegOrder& order = *store->order();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const vxNetFliessweg* path = paths[i];
    if (path->getStore() != store || path->getListedOrder() != &order ||
        order.ways[path->getListedAt()] != static_cast<uint32_t>(i))
      return nullptr;
  }
  return store;
}

uint64_t FlowPathSectionLimit() { return g_flowPathSectionLimit; }

uint64_t SetFlowPathSectionLimit(uint64_t limit) { return std::exchange(g_flowPathSectionLimit, limit); }

uint64_t FlowPathListLimit() { return g_flowPathListLimit; }

uint64_t SetFlowPathListLimit(uint64_t limit) { return std::exchange(g_flowPathListLimit, limit); }

uint64_t FlowPathListingBound() { return g_flowPathListingBound; }

uint64_t SetFlowPathListingBound(uint64_t bound) { return std::exchange(g_flowPathListingBound, bound); }

// Builds the flow paths from the root sections to each last one, split at every branch; false on a
// cycle, or when the sections stored or listed pass their limits (the sizes in `tooLarge`).
bool BuildFliesswege(const vxNetTeilstreckeArray& sections, vxNetFliesswegArray& out, FlowPathSize* tooLarge) {
  if (tooLarge) *tooLarge = {};
  const size_t count = static_cast<size_t>(sections.GetSize());
  vxPointerSet followers;
  followers.reserve(count);
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    const vxNetTeilstreckeArray& next = sections[i]->getNachfolger();
    for (INT_PTR j = 0; j < next.GetSize(); ++j) followers.insert(next[j]);
  }
  std::vector<vxNetTeilstrecke*> roots;
  for (INT_PTR i = 0; i < sections.GetSize(); ++i)
    if (!followers.contains(sections[i])) roots.push_back(sections[i]);
  if (HasCycleFromRoots(roots, count)) return false;

  // Pass-wise expansion: a pass extends the open flow paths (whose last
  // section has successors) by index; after a split it goes on at index 1.
  // Only the open ones are visited, which gives the same order. A copy keeps
  // the sections it shares with the flow path it was copied from as a
  // reference (that path and the count), so each section is stored once per
  // split.
  struct Way {
    size_t parent;  // the flow path copied from; unused when shared is 0
    size_t shared;  // the sections taken from it
    std::vector<vxNetTeilstrecke*> own;
  };
  std::vector<Way> ways;
  std::set<size_t> open;
  auto add = [&](size_t parent, size_t shared, vxNetTeilstrecke* first) {
    if (first->getNachfolger().GetSize() > 0) open.insert(ways.size());
    ways.push_back({parent, shared, {first}});
  };
  for (vxNetTeilstrecke* root : roots) add(0, 0, root);
  while (!open.empty()) {
    auto it = open.begin();
    while (it != open.end()) {
      const size_t i = *it;
      vxNetTeilstrecke* last = ways[i].own.back();
      const vxNetTeilstreckeArray& next = last->getNachfolger();
      const size_t length = ways[i].shared + ways[i].own.size();
      for (INT_PTR j = 1; j < next.GetSize(); ++j) add(i, length, next[j]);
      ways[i].own.push_back(next[0]);
      if (next[0]->getNachfolger().GetSize() == 0) open.erase(i);
      it = next.GetSize() >= 2 ? open.lower_bound(1) : open.upper_bound(i);
    }
  }
  // Each section of a way's own tail is stored once; the flow paths hold the sum of their
  // lengths together (what a walk along every flow path takes).
  uint64_t stored = 0, listed = 0;
  for (const Way& way : ways) {
    stored += way.own.size();
    listed += way.shared + way.own.size();
  }
  if (stored > g_flowPathSectionLimit || listed > g_flowPathListLimit || stored >= UINT32_MAX) {
    if (tooLarge) *tooLarge = {ways.size(), stored, listed};
    return false;
  }
  // The tree of the ways' sections: a node per stored section, its parent the section before it
  // on the way, or for a way's first the section of the way copied from at which it was copied
  // (one of that way's own: it held one of its own at least beyond what it shares). Parents come
  // before their children.
  constexpr uint32_t kNone = UINT32_MAX;
  const size_t nodes = static_cast<size_t>(stored);
  std::vector<uint32_t> firstNode(ways.size());
  std::vector<uint32_t> parent(nodes, kNone);
  std::vector<vxNetTeilstrecke*> sectionOf(nodes);
  uint32_t next = 0;
  for (size_t w = 0; w < ways.size(); ++w) {
    const Way& way = ways[w];
    firstNode[w] = next;
    for (size_t k = 0; k < way.own.size(); ++k, ++next) {
      sectionOf[next] = way.own[k];
      if (k > 0)
        parent[next] = next - 1;
      else if (way.shared > 0)
        parent[next] = firstNode[way.parent] + static_cast<uint32_t>(way.shared - 1 - ways[way.parent].shared);
    }
  }
  // Heavy chains (each node's child of the largest subtree continues its chain), each laid out
  // side by side in the store: a way from the root crosses fewer chains than log2 of the nodes.
  std::vector<uint32_t> size(nodes, 1);
  for (size_t n = nodes; n-- > 0;)
    if (parent[n] != kNone) size[parent[n]] += size[n];
  std::vector<uint32_t> heavy(nodes, kNone);
  for (size_t n = 0; n < nodes; ++n)
    if (const uint32_t p = parent[n]; p != kNone && (heavy[p] == kNone || size[n] > size[heavy[p]]))
      heavy[p] = static_cast<uint32_t>(n);
  std::vector<uint32_t> head(nodes), slot(nodes);
  std::vector<vxNetTeilstrecke*> laid(nodes);
  uint32_t at = 0;
  for (size_t n = 0; n < nodes; ++n) {
    if (parent[n] != kNone && heavy[parent[n]] == n) continue;  // inside a chain
    for (uint32_t m = static_cast<uint32_t>(n); m != kNone; m = heavy[m]) {
      head[m] = static_cast<uint32_t>(n);
      slot[m] = at;
      laid[at++] = sectionOf[m];
    }
  }
  auto store = std::make_shared<vxNetFliesswegStore>(std::move(laid));
  // The flow paths in the order of a walk of the tree that enters, at each node, the subtree of
  // the latest way first: the ways ending beyond a node are side by side, the latest of them
  // first. A way ends at a leaf, each leaf ends one way.
  std::vector<uint32_t> latest(nodes, 0), earliest(nodes, kNone), leaves(nodes, 0);
  for (size_t w = 0; w < ways.size(); ++w) {
    const uint32_t end = firstNode[w] + static_cast<uint32_t>(ways[w].own.size() - 1);
    latest[end] = earliest[end] = static_cast<uint32_t>(w);
    leaves[end] = 1;
  }
  for (size_t n = nodes; n-- > 0;)
    if (const uint32_t p = parent[n]; p != kNone) {
      latest[p] = std::max(latest[p], latest[n]);
      earliest[p] = std::min(earliest[p], earliest[n]);
      leaves[p] += leaves[n];
    }
  // Children (and roots) by their latest way, the latest first; each takes its range after the
  // ranges of the ones before it.
  std::vector<uint32_t> childStart(nodes + 2, 0);
  for (size_t n = 0; n < nodes; ++n) ++childStart[(parent[n] == kNone ? 0 : parent[n] + 1) + 1];
  for (size_t k = 1; k < childStart.size(); ++k) childStart[k] += childStart[k - 1];
  std::vector<uint32_t> children(nodes);
  {
    std::vector<uint32_t> fill(childStart.begin(), childStart.end() - 1);
    for (size_t n = 0; n < nodes; ++n)
      children[fill[parent[n] == kNone ? 0 : parent[n] + 1]++] = static_cast<uint32_t>(n);
  }
  std::vector<uint32_t> begin(nodes, 0);
  const auto placeChildren = [&](size_t group, uint32_t from) {
    auto* first = children.data() + childStart[group];
    auto* last = children.data() + childStart[group + 1];
    std::sort(first, last, [&](uint32_t a, uint32_t b) { return latest[a] > latest[b]; });
    for (auto* c = first; c != last; ++c) {
      begin[*c] = from;
      from += leaves[*c];
    }
  };
  placeChildren(0, 0);
  for (size_t n = 0; n < nodes; ++n) placeChildren(n + 1, begin[n]);
  auto order = std::make_shared<vxNetFliesswegOrder>();
  order->paths.resize(ways.size());
  order->ways.resize(ways.size());
  order->parents.resize(ways.size());
  order->shared.resize(ways.size());
  order->listedShort = listed > g_flowPathListingBound;
  {
    std::unordered_set<const vxNetTeilstrecke*> seen(nodes);
    for (vxNetTeilstrecke* section : sectionOf)
      if (!seen.insert(section).second) order->sectionsOnce = false;
  }
  const auto placeOf = [&](size_t w) { return begin[firstNode[w] + ways[w].own.size() - 1]; };
  std::vector<vxNetFliesswegStore::Through> through(nodes);
  for (size_t n = 0; n < nodes; ++n) through[slot[n]] = {begin[n], begin[n] + leaves[n], 0};
  // Each flow path: the pieces of the chains from its way's last section up to the root.
  std::vector<vxNetFliesswegSections::Piece> pieces;
  for (size_t w = 0; w < ways.size(); ++w) {
    pieces.clear();
    const uint32_t end = firstNode[w] + static_cast<uint32_t>(ways[w].own.size() - 1);
    for (uint32_t m = end; m != kNone; m = parent[head[m]])
      pieces.push_back({store->data() + slot[head[m]], static_cast<INT_PTR>(slot[m] - slot[head[m]] + 1)});
    std::reverse(pieces.begin(), pieces.end());
    auto* path = new vxNetFliessweg;
    path->shareTeilstrecken(store, std::vector<vxNetFliesswegSections::Piece>(pieces.begin(), pieces.end()));
    const uint32_t at = begin[end];
    path->setListedAt(order.get(), at);
    order->paths[at] = path;
    order->ways[at] = static_cast<uint32_t>(w);
    order->parents[at] = ways[w].shared > 0 ? placeOf(ways[w].parent) : vxNetFliesswegOrder::kNone;
    order->shared[at] = static_cast<uint32_t>(ways[w].shared);
    out.Add(path);
  }
  for (size_t n = 0; n < nodes; ++n) through[slot[n]].earliest = placeOf(earliest[n]);
  store->setOrder(std::move(order), std::move(through));
  return true;
}

bool vxNetContainer::addZirkAnlage(vxNetBauteil* heater, vxNetBauteil* start) {
  if (!heater) return false;
  if (heater->getTypeCode() != BT_WASSERERWAERMER && heater->getTypeCode() != BT_WASSERKUEHLER) return false;
  for (INT_PTR i = 0; i < m_zirkAnlagen.GetSize(); ++i)
    if (m_zirkAnlagen[i]->getGenerator() == heater) return false;
  auto* installation = new vxZirkAnlage;
  installation->setStartBauteil(start);
  installation->setGenerator(heater);
  m_zirkAnlagen.Add(installation);
  return true;
}

bool CaptureFliesswege(vxNetContainer& container, smallbuffer& circulation) {
  GetWaitMessage()->Show(TranslateModuleText(L"Fließwege werden erfasst..."), 60);
  vxNetFliesswegArray paths;
  FlowPathSize tooLarge;
  if (!BuildFliesswege(container.getTeilstrecken(), paths, &tooLarge)) {
    if (tooLarge.paths)
      AddTooLargeReport(container, tooLarge);
    else
      AddMeshReport(container);
    return false;
  }
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) container.addFliessweg(paths[i]);
  if (!CheckFliesswegEnds(container)) return false;
  if (!CreateRingFliesswege()) return false;
  if (!CaptureZirkulation(container, circulation)) return false;

  // Circulation flow paths.
  container.setCurrentZirkAnlage(nullptr);
  vxZirkAnlageArray& zirk = container.getZirkAnlagen();
  bool zirkOk = true;
  // One draw-off index for all installations: their starts stand since the circulation's capture.
  std::vector<const vxZirkAnlage*> installations(zirk.GetData(), zirk.GetData() + zirk.GetSize());
  vxZirkDrawOffIndex drawOffs(container, installations);
  for (INT_PTR i = 0; i < zirk.GetSize(); ++i) {
    zirk[i]->setNumber(static_cast<int32_t>(i + 1));
    if (!zirk[i]->determineFliesswege(&container, &drawOffs)) zirkOk = false;
    if (i == 0) container.setCurrentZirkAnlage(zirk[i]);
  }
  if (!zirkOk) return false;

  GetWaitMessage()->Show(TranslateModuleText(L"Anlagen werden erfasst..."), 90);
  if (!container.checkTeilnetzStarts(false)) return false;

  // Owners and numbers.
  OwnSections(container.getRingFliesswege(), false);
  OwnSections(container.getFliesswege(), true);
  // The lists of the flow paths through each section, grown one by one, keep room to spare.
  vxNetTeilstreckeArray& sections = container.getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) sections[i]->trimFliesswege();
  vxNetTeilstreckeArray& ring = container.getRingTeilstrecken();
  for (INT_PTR i = ring.GetSize() - 1; i >= 0; --i)
    for (INT_PTR j = 0; j < ring[i]->getBauteilCount(); ++j) ring[i]->getBauteilAt(j)->setOwner(ring[i]);
  // The numbering puts cold water before hot water at each consumer: it needs
  // the flow paths' media, which the closing steps would determine too late.
  vxNetFliesswegArray& ordinary = container.getFliesswege();
  vxNetFliessweg::determineMediumAll(ordinary);
  container.numberFliesswege(0);
  vxNetBauteilArray& starts = container.getNetStarts();
  for (INT_PTR i = 0; i < starts.GetSize(); ++i) starts[i]->setVisited(false);

  AnlagenBuilder(container).build();
  return container.finishCapture();
}

bool vxNetContainer::finishCapture() {
  if (!checkBauteileOhneFliessweg()) return false;
  for (vxNetTeilstreckeArray* sections : {&m_teilstrecken, &m_zirkTeilstrecken, &m_ringTeilstrecken})
    for (INT_PTR i = sections->GetSize() - 1; i >= 0; --i) (*sections)[i]->loadComponentsXData();
  if (!CheckAllPipeMaterials()) return false;
  vxNetFliessweg::determineMediumAll(m_fliesswege);
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (pool && !pool->assignDimensions()) return false;
  accumulateResults();
  drawTeilnetzLinks();
  markAfterVerteiler();
  if (!checkSchemaSymbols()) return false;
  assignVenturiVerbraucher();
  if (C1988Config* settings = GetModuleSettings()) settings->networkState = 1;
  return true;
}
