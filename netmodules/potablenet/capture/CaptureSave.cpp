// Saving the components' records section by section, their label attribute
// data, the flow directions and the start of the calculation.
#include <corebase/WaitMessage.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "netmodel/FittingServices.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "potablenet/NetLookups.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include <netframework/NetApplication.h>
#include "potablenet/PotableModule.h"
#include "sizing/CalculationDriver.h"
#include "sizing/SectionsByPosition.h"
#include "sizing/WalkAhead.h"
#include "sizing/ZetaReferenz.h"

namespace {

LabelAttributeWriter*& WriterSlot() {
  static LabelAttributeWriter own;
  static LabelAttributeWriter* writer = &own;
  return writer;
}

// Hides the wait window on every way out.
struct WaitHide {
  CWaitMessage* wait;
  ~WaitHide() {
    if (wait) wait->Hide();
  }
};

// The connection of the neighbour that leads back to the component; null when there is none.
vxNetAnschluss* ReverseAnschluss(const vxNetBauteil* owner, const vxNetAnschluss* connection) {
  if (!owner || !connection || !connection->connected) return nullptr;
  const int index = connection->connected->findAnschlussIndex(owner);
  return index >= 0 ? connection->connected->getAnschlussAt(index) : nullptr;
}

// Each connection: entering when the way back leaves the neighbour, else leaving.
void SetFromNeighbours(vxNetBauteil* component) {
  for (int i = 0; i < component->getAnschlussCount(); ++i) {
    vxNetAnschluss* connection = component->getAnschlussAt(i);
    const vxNetAnschluss* back = ReverseAnschluss(component, connection);
    if (back) connection->flowDirection = back->flowDirection == 1 ? 0 : 1;
  }
}

// One of the component's connections leads into the section.
bool Touches(const vxNetBauteil& component, const vxNetTeilstrecke* section) {
  for (int i = 0; i < component.getAnschlussCount(); ++i) {
    const vxNetAnschluss* connection = component.getAnschlussAt(i);
    if (connection && connection->connected && GetSectionOf(connection->connected) == section) return true;
  }
  return false;
}

bool IsBranchType(const vxNetBauteil* c) {
  const int32_t type = c ? c->getTypeCode() : 0;
  return type == BT_TSTUECK || type == BT_VERTEILER || type == BT_TSTUECKKREUZ;
}

}  // namespace

LabelAttributeWriterScope::LabelAttributeWriterScope(LabelAttributeWriter& writer)
    : vxHookScope(WriterSlot(), writer) {}

bool vxNetContainer::saveAllTeilstrecken() {
  CProjectTransaction transaction(kTransactionCommit, false);
  // The consumers' labels ask for their flow path's ejection time: the paths stay while saving.
  const FlowPathEndScope ends;
  CWaitMessage* wait = GetWaitMessage();
  WaitHide hide{wait};
  const INT_PTR total = m_teilstrecken.GetSize() + m_zirkTeilstrecken.GetSize() + m_ringTeilstrecken.GetSize();
  const double step = total > 0 ? 100.0 / static_cast<double>(total) : 0.0;
  INT_PTR done = 0;
  bool written = true;
  struct Group {
    const vxNetTeilstreckeArray& sections;
    const wchar_t* text;
  };
  for (const Group& group : {Group{m_teilstrecken, L"Daten an Bauteile speichern..."},
                             Group{m_zirkTeilstrecken, L"Daten an Zirkulationsbauteile speichern..."},
                             Group{m_ringTeilstrecken, L"Daten an Ringleitungsbauteile speichern..."}}) {
    // The ordinary sections always announce themselves; the others only when there are any.
    if (&group.sections != &m_teilstrecken && group.sections.GetSize() == 0) continue;
    if (wait) wait->Show(TranslateModuleText(group.text));
    for (INT_PTR i = group.sections.GetSize() - 1; i >= 0; --i) {
      if (!group.sections[i]->saveComponentsXData()) written = false;
      ++done;
      if (wait) wait->SetProzent(static_cast<int>(static_cast<double>(done) * step));
    }
  }
  return written;
}

void vxNetContainer::writeLabelAttributes(int32_t typeCode, int32_t subType, bool showMarked, int first, int second) {
  CProjectTransaction transaction(kTransactionCommit, false);
  CWaitMessage* wait = GetWaitMessage();
  WaitHide hide{wait};
  LabelAttributeWriter& writer = *WriterSlot();
  const CString preparing =
      TranslateModuleText(L"Daten für Bauteile vorbereiten...\nDieser Vorgang kann einige Zeit beanspruchen.");
  auto writeAll = [&](vxNetAnlage* installation, vxNetBauteilIterator& components) {
    if (wait) wait->Show(installation->getDisplayName() + L" - " + preparing, 0);
    const INT_PTR count = components.getCount();
    INT_PTR position = 0;
    for (vxNetBauteil* c = components.first(); c; c = components.next(), ++position) {
      if (wait) wait->SetProzent(static_cast<int>(static_cast<double>(position) / static_cast<double>(count) * 100.0));
      const bool matches =
          (typeCode == 0 && subType == -1) || (c->getTypeCode() == typeCode && c->getSubType() == subType);
      if (matches) writer.write(c, showMarked, first, second);
    }
    if (wait) wait->SetProzent(100);
  };
  for (INT_PTR i = 0; i < m_anlagen.GetSize(); ++i) {
    vxNetBauteilIterator components(m_anlagen[i]);
    writeAll(m_anlagen[i], components);
  }
  for (INT_PTR i = 0; i < m_zirkAnlagen.GetSize(); ++i) {
    vxNetZBauteilIterator components(m_zirkAnlagen[i]);
    writeAll(m_zirkAnlagen[i], components);
  }
}

void vxNetContainer::writeAllLabelAttributes(bool showMarked, int first, int second) {
  writeLabelAttributes(0, -1, showMarked, first, second);
}

void vxNetContainer::writeLabelAttributesOf(vxNetBauteil* component, bool showMarked, int first, int second) {
  if (!component) return;
  CProjectTransaction transaction(kTransactionCommit, false);
  WriterSlot()->write(component, showMarked, first, second);
}

// The flow direction of every connection from the flow paths, each section walked once (returns against
// their flow, dividers and manifolds by their class), and the sections' heights taken again along it.
void vxNetContainer::prepareFlowDirections() {
  setAllBauteileVisited(false);
  // A section once walked has all its components visited, so walking it again changes nothing.
  SectionsByPosition<bool> walked;
  // Every flow path on one tree of sections: a flow path's sections that earlier ones walked are
  // its first ones, found from its end back.
  const vxNetFliesswegStore* tree = m_fliesswege.IsEmpty() ? nullptr : m_fliesswege[0]->getStore();
  if (tree && !(tree->order() && tree->order()->sectionsOnce)) tree = nullptr;
  for (INT_PTR i = 0; tree && i < m_fliesswege.GetSize(); ++i)
    if (m_fliesswege[i]->getStore() != tree) tree = nullptr;
  std::vector<uint8_t> walkedOnTree(tree ? tree->size() : 0, 0);
  for (INT_PTR i = 0; i < m_fliesswege.GetSize(); ++i) {
    vxNetFliessweg* path = m_fliesswege[i];
    if (vxNetBauteil* start = path->getStartBauteil()) {
      if (vxNetAnschluss* outlet = start->getAnschlussAt(0)) outlet->flowDirection = 1;
      start->setVisited(true);
    }
    const vxNetFliesswegSections sections = path->getTeilstrecken();
    INT_PTR from = 0;
    if (tree) {
      from = sections.GetSize();
      sections.eachBackwardWhile([&](INT_PTR index, vxNetTeilstrecke* const* slot) {
        uint8_t& mark = walkedOnTree[static_cast<size_t>(slot - tree->data())];
        if (mark) return false;
        mark = 1;
        from = index;
        return true;
      });
    }
    for (INT_PTR j = from; j < sections.GetSize(); ++j) {
      // The memory is asked ahead for a section still to walk and then for its components.
      for (int step = 0; step < 3; ++step) {
        const INT_PTR ahead = j + kWalkAhead / 2 - step * (kWalkAhead / 8);
        if (ahead < sections.GetSize() && !walked.find(size_t(ahead), sections[ahead]))
          sections[ahead]->prefetchCalculation(step);
      }
      vxNetTeilstrecke* section = sections[j];
      if (walked.find(size_t(j), section)) continue;
      walked.keep(size_t(j), section, true);
      for (INT_PTR k = 0; k < section->getBauteilCount(); ++k) {
        vxNetBauteil* c = section->getBauteilAt(k);
        if (c->isVisited()) continue;
        if (c->getTypeCode() == BT_VERBRAUCHER) {
          for (int n = 0; n < c->getAnschlussCount(); ++n) c->getAnschlussAt(n)->flowDirection = 0;
        } else {
          SetFromNeighbours(c);
        }
        // A flow divider's own inlet and outlet wait for its class; a manifold takes in the ring closures.
        if (c->getTypeCode() == BT_VERTEILER) {
          for (int n = 0; n < c->getAnschlussCount(); ++n) {
            vxNetAnschluss* connection = c->getAnschlussAt(n);
            const vxNetBauteil* neighbour = connection->connected;
            const vxNetTeilstrecke* owner =
                neighbour ? (neighbour->getTeilstrecke() ? neighbour->getTeilstrecke() : findTeilstreckeOf(neighbour))
                          : nullptr;
            if (owner && owner->hasMedium(MEDIUM_RING)) connection->flowDirection = 0;
          }
        }
        c->setVisited(true);
      }
    }
    if (vxNetFliessweg* partner = path->getZirkPartner()) {
      for (INT_PTR j = 0; j < partner->getTeilstreckenCount(); ++j) {
        vxNetTeilstrecke* section = partner->getTeilstreckeAt(j);
        for (INT_PTR k = 0; k < section->getBauteilCount(); ++k) {
          vxNetBauteil* c = section->getBauteilAt(k);
          if (c->isVisited()) continue;
          SetFromNeighbours(c);
          c->setVisited(true);
        }
      }
    }
  }

  for (INT_PTR i = 0; i < m_zirkAnlagen.GetSize(); ++i) {
    vxZirkAnlage* installation = m_zirkAnlagen[i];
    if (vxNetBauteil* start = installation->getStartBauteil()) {
      for (int n = start->getAnschlussCount() - 1; n >= 0; --n) {
        vxNetBauteil* neighbour = start->getAnschlussAt(n)->connected;
        if (!neighbour || neighbour->getAnschlussCount() < 3) continue;
        const int back = neighbour->findAnschlussIndex(start);
        if (back >= 0) neighbour->getAnschlussAt(back)->flowDirection = 0;
        break;
      }
    }
    vxNetFliesswegArray& paths = installation->getZirkFliesswege();
    for (INT_PTR j = 0; j < paths.GetSize(); ++j) {
      if (!paths[j] || !paths[j]->getSupplyFliessweg()) continue;
      vxNetTeilstreckenIterator backward;
      backward.setFliesswegBackward(paths[j]);
      const INT_PTR n = backward.getCount();
      for (INT_PTR k = 0; k < n; ++k) {
        vxNetTeilstrecke* section = backward.getAt(k);
        if (!section || section->getBauteilCount() == 0) continue;
        // A return lists its components from the heater's side, against its flow: each end's
        // branch sets its directions toward the neighbour it touches.
        vxNetTeilstrecke* before = k > 0 ? backward.getAt(k - 1) : nullptr;
        vxNetTeilstrecke* after = k + 1 < n ? backward.getAt(k + 1) : nullptr;
        for (vxNetBauteil* end : {section->getBauteilAt(0), section->getBauteilAt(section->getBauteilCount() - 1)}) {
          if (!IsBranchType(end)) continue;
          if (before && Touches(*end, before))
            end->setFlowDirections(before, section);
          else if (after && Touches(*end, after))
            end->setFlowDirections(section, after);
        }
      }
    }
  }

  // A section's height runs along its flow: one taken before the directions were set is taken again.
  for (vxNetTeilstreckeArray* sections : {&m_teilstrecken, &m_ringTeilstrecken, &m_zirkTeilstrecken})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i)
      if (vxNetTeilstrecke* section = (*sections)[i]) section->setHoehendifferenzCache(DBL_MAX);
}

void vxNetContainer::runCalculation() {
  CWaitMessage* wait = GetWaitMessage();
  WaitHide hide{wait};
  if (wait) wait->Show(nullptr, 0);
  if (CMaterialZetaTabellen* tables = GetMaterialZetaTabellen()) {
    tables->forget();
    tables->takeSettings();
    tables->setMode(tables->isEnabled() ? 1 : 0);
  }
  CalculateAllAnlagen();
  if (wait) wait->SetProzent(100);
}

void vxNetContainer::setAllBauteileVisited(bool visited) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return;
  const vxNetBauteilArray& components = pool->getBauteile();
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    if (i + kWalkAhead < components.GetSize()) __builtin_prefetch(components[i + kWalkAhead]);
    components[i]->setVisited(visited);
  }
}

bool vxNetContainer::restoreAllColors() {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool || pool->getCount() == 0) return false;
  const vxNetBauteilArray& components = pool->getBauteile();
  for (INT_PTR i = 0; i < components.GetSize(); ++i) components[i]->restoreElementColor();
  return true;
}
