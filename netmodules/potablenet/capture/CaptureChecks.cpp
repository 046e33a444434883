// The closing checks of a capture (components without flow path, schematic
// symbols in a plan view) and the derivations the calculation reads.
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "netmodel/TwBauteile.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"

namespace {

// Marks the section and every section that follows it; each once, so a
// cycle of successor links ends.
void MarkSchematicFrom(vxNetTeilstrecke* section) {
  // An explicit stack instead of recursion, so a long chain of sections does not deepen the call
  // stack. A section may be pushed several times; the mark is tested when it is popped, and the
  // later copies fall away there.
  std::vector<vxNetTeilstrecke*> stack{section};
  while (!stack.empty()) {
    vxNetTeilstrecke* s = stack.back();
    stack.pop_back();
    if (!s || s->isSchematic()) continue;
    s->setSchematic(true);
    const vxNetTeilstreckeArray& next = s->getNachfolger();
    // Pushed from last to first, so the first successor is the next one popped.
    for (INT_PTR i = next.GetSize() - 1; i >= 0; --i) stack.push_back(next[i]);
  }
}

bool IsSchematicConsumer(const vxNetBauteil* c) {
  return c && c->getTypeCode() == BT_VERBRAUCHER && c->isSchemaSymbol();
}

}  // namespace

// Returns 1 when nothing was found, also without a component pool, and 0 after at least one
// report. The loop does not stop at the first finding: each affected component gets its own
// report.
int vxNetContainer::checkBauteileOhneFliessweg() {
  // Translated at the first call and kept for the life of the program.
  static const CString text = TranslateModuleText(
      L"Das Bauteil ist in keinem Fließweg eingebunden.\nHier sollte ausgehend vom angezeigten Bauteil der "
      L"Fließweg zurückverfolgt werden.");
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return 1;
  int result = 1;
  const vxNetBauteilArray& components = pool->getBauteile();
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* component = components[i];
    const int32_t type = component->getTypeCode();
    // Only consumers and wall plates must lie in a section here; components of other types without
    // one pass unreported.
    if ((type != BT_VERBRAUCHER && type != BT_DOSE) || component->getTeilstrecke()) continue;
    ReportTo(&getReports(), kReportError, kLevelSecond, TranslateModuleText(L"Bauteil ohne Fließweg"), text,
             {.component = component});
    result = 0;
  }
  return result;
}

// Works in two passes: the first marks the sections that belong to schematic risers, the second
// reports plan-view consumers lying in a marked section. Returns 1 without looking when the host,
// the settings or the drawing type do not call for the check.
int vxNetContainer::checkSchemaSymbols() {
  const C1988Config* settings = GetModuleSettings();
  if (!IsArxHost() || !settings || settings->drawingType != 1) return 1;
  for (INT_PTR i = 0; i < m_fliesswege.GetSize(); ++i) {
    vxNetFliessweg* path = m_fliesswege[i];
    if (!IsSchematicConsumer(path->getEndBauteil())) continue;
    // Searched from the consumer backwards, so the riser inlet nearest to it counts. With inlets
    // at the head of sections 1 and 3 of a path, marking begins at section 3 and takes in
    // everything that follows it, on other flow paths too, while sections 1 and 2 stay as they
    // are.
    for (INT_PTR j = path->getTeilstreckenCount() - 1; j >= 0; --j) {
      vxNetTeilstrecke* section = path->getTeilstreckeAt(j);
      const vxNetBauteil* first = section->getBauteilCount() > 0 ? section->getBauteilAt(0) : nullptr;
      if (!first || first->getTypeCode() != BT_STRANGEINGANG) continue;
      if (!section->isSchematic()) MarkSchematicFrom(section);
      break;
    }
  }
  int result = 1;
  // A pass of its own, because a later flow path can mark a section in which the consumer of an
  // earlier one lies. Reporting within the first loop would make the result depend on the order of
  // the paths.
  for (INT_PTR i = 0; i < m_fliesswege.GetSize(); ++i) {
    vxNetFliessweg* path = m_fliesswege[i];
    vxNetBauteil* end = path->getEndBauteil();
    if (!end || end->getTypeCode() != BT_VERBRAUCHER || end->isSchemaSymbol()) continue;
    vxNetTeilstrecke* section = end->getTeilstrecke();
    if (!section || !section->isSchematic()) continue;
    ReportTo(&getReports(), kReportError, kLevelFourth,
             TranslateModuleText(L"Schema-Symbol in Grundrissdarstellung gefunden"),
             TranslateModuleText(
                 L"Schematisch dargestelltes Symbol befindet sich in einem Rodevuze in Grundrissdarstellung"),
             {.flowPath = path, .component = end});
    result = 0;
  }
  return result;
}

void vxNetContainer::accumulateResults() {
  // Both section arrays are calculated before the flow paths are accumulated over the same two
  // arrays.
  for (const vxNetTeilstreckeArray* sections : {&m_teilstrecken, &m_ringTeilstrecken})
    for (INT_PTR i = sections->GetSize() - 1; i >= 0; --i) (*sections)[i]->calculateComponents();
  vxNetFliessweg::accumulateAll(m_fliesswege, {&m_teilstrecken, &m_ringTeilstrecken});
}

// A section is behind a manifold when an earlier section of its flow path holds one; the section
// holding the first manifold is not. The tree route and the plain route below apply the same rule
// and differ in how often they visit a shared section.
void vxNetContainer::markAfterVerteiler() {
  // On a tree of sections a section's mark depends on the sections before it alone, which are the
  // same on every flow path through it: each is marked once, from the first one not marked yet.
  // Every flow path of the network on one such tree, or none taken so.
  const vxNetFliesswegStore* tree = m_fliesswege.IsEmpty() ? nullptr : m_fliesswege[0]->getStore();
  if (tree && !(tree->order() && tree->order()->sectionsOnce)) tree = nullptr;
  for (INT_PTR i = 0; tree && i < m_fliesswege.GetSize(); ++i)
    if (m_fliesswege[i]->getStore() != tree) tree = nullptr;
  // One flag per slot of the store; a slot's index is its distance from the store's data pointer.
  std::vector<uint8_t> marked(tree ? tree->size() : 0, 0);
  // Whether a section holds a manifold, looked at once per section: the flow paths share their sections.
  std::unordered_map<const vxNetTeilstrecke*, bool> holdsManifold;
  holdsManifold.reserve(size_t(m_teilstrecken.GetSize() + m_ringTeilstrecken.GetSize()));
  for (INT_PTR i = 0; i < m_fliesswege.GetSize(); ++i) {
    vxNetFliessweg* path = m_fliesswege[i];
    const vxNetBauteil* end = path->getEndBauteil();
    // Flow paths without an end component, or ending in a BT_ABSCHLUSS, set no marks on either
    // route.
    if (!end || end->getTypeCode() == BT_ABSCHLUSS) continue;
    if (const vxNetFliesswegStore* store = tree) {
      const vxNetFliesswegSections sections = path->getTeilstrecken();
      INT_PTR from = sections.GetSize();
      // Runs back from the end to the first slot an earlier path has dealt with. Of 6 sections
      // with the first 4 done, it flags 5 and 4, stops at 3 and leaves from at 4. If all are done,
      // from stays at the section count and the loop below does nothing.
      sections.eachBackwardWhile([&](INT_PTR index, vxNetTeilstrecke* const* slot) {
        if (marked[static_cast<size_t>(slot - store->data())]) return false;
        marked[static_cast<size_t>(slot - store->data())] = 1;
        from = index;
        return true;
      });
      // The state at the joint comes from the section before it, whose mark is already final:
      // either that section is behind a manifold or it holds one itself. At from = 0 there is
      // none, and the path starts unmarked.
      bool behind = from > 0 && (sections[from - 1]->isBehindVerteiler() ||
                                 sections[from - 1]->findBauteilByType(BT_VERTEILER) != nullptr);
      for (INT_PTR j = from; j < sections.GetSize(); ++j) {
        vxNetTeilstrecke* section = sections[j];
        // The mark is set before the section's own manifold is looked at; the other way round the
        // manifold's section would count as behind itself.
        section->setBehindVerteiler(behind);
        if (section->findBauteilByType(BT_VERTEILER)) behind = true;
      }
      continue;
    }
    bool behind = false;
    for (INT_PTR j = 0; j < path->getTeilstreckenCount(); ++j) {
      vxNetTeilstrecke* section = path->getTeilstreckeAt(j);
      section->setBehindVerteiler(behind);
      // try_emplace serves as lookup and insertion in one; the component search runs only when the
      // section was new to the map.
      const auto [known, added] = holdsManifold.try_emplace(section, false);
      if (added) known->second = section->findBauteilByType(BT_VERTEILER) != nullptr;
      if (known->second) behind = true;
    }
  }
}

// Every flushing consumer goes once into the list of every divider whose section lies on one of the
// flow paths of the consumer's section.
void vxNetContainer::assignVenturiVerbraucher() {
  // Consumers and dividers are gathered over all installations first. A divider can come after its
  // consumer in the lists, and every divider's old entries must be cleared before the first new
  // one is added.
  std::vector<TwVerbraucher*> consumers;
  std::vector<TwVenturiDuese*> dividers;
  for (INT_PTR a = 0; a < m_anlagen.GetSize(); ++a) {
    if (!m_anlagen[a]) continue;
    const vxNetBauteilArray& components = m_anlagen[a]->getBauteile();
    for (INT_PTR i = 0; i < components.GetSize(); ++i) {
      vxNetBauteil* c = components[i];
      if (!c) continue;
      if (c->getTypeCode() == BT_VERBRAUCHER) {
        auto* consumer = dynamic_cast<TwVerbraucher*>(c);
        // Consumers with spuelart 0 do not flush and are left out.
        if (consumer && consumer->spuelart != 0) consumers.push_back(consumer);
      } else if (c->getTypeCode() == BT_VENTURIDUESE) {
        if (auto* divider = dynamic_cast<TwVenturiDuese*>(c)) {
          divider->flushingConsumers.clear();  // filled anew by every capture
          dividers.push_back(divider);
        }
      }
    }
  }
  for (TwVerbraucher* consumer : consumers) {
    const vxNetTeilstrecke* section = consumer->getTeilstrecke();
    for (INT_PTR p = 0; section && p < section->getFliesswegCount(); ++p) {
      const vxNetFliessweg* path = section->getFliesswegAt(p);
      for (TwVenturiDuese* divider : dividers) {
        const vxNetTeilstrecke* own = divider->getTeilstrecke();
        if (!path || !own || !own->hasFliessweg(path)) continue;
        auto& list = divider->flushingConsumers;
        // Several flow paths can run through both the consumer's and the divider's section; the
        // search keeps the consumer from being entered once for each of them.
        if (std::find(list.begin(), list.end(), consumer) == list.end()) divider->addFlushingConsumer(consumer);
      }
    }
  }
}
