// The cursors' fill operations over sections, flow paths, installations, the container and the
// component pool.
#include "netmodel/vxNetIterator.h"

#include <netframework/model/vxNetBauteilPool.h>

#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxZirkAnlage.h"

namespace {

// Copies the pointers only, in their order, and appends without clearing the target, so several
// calls build one list. Nothing checks for duplicates.
template <class T>
void AppendAll(CArray<T*, T*>& to, const CArray<T*, T*>& from) {
  for (INT_PTR i = 0; i < from.GetSize(); ++i) to.Add(from[i]);
}

}  // namespace

// Clears before the null test, as the other set calls here do, so passing null leaves an empty
// cursor and not the previous content.
void vxNetBauteilIterator::fillTeilstrecke(vxNetTeilstrecke* section) {
  clear();
  if (section) addArray(section->getBauteile());
}

void vxNetBauteilIterator::setTeilstrecke(vxNetTeilstrecke* section) { fillTeilstrecke(section); }

void vxNetBauteilIterator::setPool(vxNetBauteilPool* pool) {
  clear();
  if (pool) addArray(pool->getBauteile());
}

void vxNetBauteilIterator::setAnlage(vxNetAnlage* installation) {
  clear();
  if (installation) addArray(installation->getBauteile());
}

void vxNetBauteilIterator::setContainer(vxNetContainer* container) {
  clear();
  if (!container) return;
  // Sections of the main list come first, then those of the ring list, each with its components in
  // stored order.
  for (const vxNetTeilstreckeArray* sections : {&container->getTeilstrecken(), &container->getRingTeilstrecken()})
    for (INT_PTR i = 0; i < sections->GetSize(); ++i) addArray((*sections)[i]->getBauteile());
  // The controllers are taken from the container's own list after the sections. Null entries are
  // skipped here, whereas addArray copies entries unchecked.
  const vxNetBauteilArray& controllers = container->getRegler();
  for (INT_PTR i = 0; i < controllers.GetSize(); ++i)
    if (controllers[i]) m_items.Add(controllers[i]);
}

void vxNetBauteilIterator::setFliessweg(const vxNetFliessweg* path) {
  clear();
  if (!path) return;
  for (INT_PTR i = 0; i < path->getTeilstreckenCount(); ++i) addArray(path->getTeilstreckeAt(i)->getBauteile());
}

void vxNetBauteilIterator::addArray(const vxNetBauteilArray& components) {
  for (INT_PTR i = 0; i < components.GetSize(); ++i) m_items.Add(components[i]);
}

void vxNetZBauteilIterator::setTeilstrecke(vxNetTeilstrecke* section) {
  clear();
  if (!section) return;
  const vxNetBauteilArray& components = section->getBauteile();
  // A section that is not a circulation is listed in stored order. A circulation falls through to
  // the loop below and is listed from its last component to its first: A, B, C becomes C, B, A.
  if (!section->isCirculation()) {
    addArray(components);
    return;
  }
  for (INT_PTR i = components.GetSize() - 1; i >= 0; --i) m_items.Add(components[i]);
}

// With withSupply set, the supply path's sections come before the path's own, both in forward
// order. A path without a supply path just yields its own sections.
void vxNetTeilstreckenIterator::setFliessweg(const vxNetFliessweg* path, bool withSupply) {
  clear();
  if (!path) return;
  const vxNetFliessweg* supply = path->getSupplyFliessweg();
  if (withSupply && supply)
    for (INT_PTR i = 0; i < supply->getTeilstreckenCount(); ++i) m_items.Add(supply->getTeilstreckeAt(i));
  for (INT_PTR i = 0; i < path->getTeilstreckenCount(); ++i) m_items.Add(path->getTeilstreckeAt(i));
}

void vxNetTeilstreckenIterator::setFliesswegBackward(const vxNetFliessweg* path) {
  clear();
  if (!path) return;
  // Only the path's own sections are reversed. The supply sections stay in forward order, come
  // first, and are left out unless they are marked as calculated. Supply S1, S2 and path P1, P2
  // give S1, S2, P2, P1 when both supply sections are calculated.
  if (const vxNetFliessweg* supply = path->getSupplyFliessweg())
    for (INT_PTR i = 0; i < supply->getTeilstreckenCount(); ++i)
      if (supply->getTeilstreckeAt(i)->isCalculated()) m_items.Add(supply->getTeilstreckeAt(i));
  for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i) m_items.Add(path->getTeilstreckeAt(i));
}

void vxNetZBauteilIterator::setZirkAnlage(vxZirkAnlage* installation) {
  clear();
  if (!installation) return;
  addArray(installation->getZirkBauteile());
  addArray(installation->getEntnahmeBauteile());
}

void vxNetTeilstreckenIterator::setZirkAnlagen(vxNetContainer* container) {
  clear();
  if (!container) return;
  vxZirkAnlageArray& installations = container->getZirkAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
    // A separate cursor is needed for each installation because setZirkAnlage clears the cursor it
    // fills. Called on this object, it would drop the sections of the installations before.
    vxNetTeilstreckenIterator one;
    one.setZirkAnlage(installations[i]);
    AppendAll(m_items, one.getArray());
  }
}

void vxNetTeilstreckenIterator::setZirkAnlage(vxZirkAnlage* installation) {
  clear();
  if (!installation) return;
  AppendAll(m_items, installation->getZirkTeilstrecken());
  AppendAll(m_items, installation->getEntnahmeTeilstrecken());
  // The collected sections go through a local array and are appended after the two stored lists. A
  // section found in more than one of these sources appears more than once.
  vxNetTeilstreckeArray collected;
  installation->collectTeilstrecken(collected);
  AppendAll(m_items, collected);
}

void vxNetTeilstreckenIterator::setContainer(vxNetContainer* container) {
  clear();
  if (!container) return;
  AppendAll(m_items, container->getTeilstrecken());
  AppendAll(m_items, container->getRingTeilstrecken());
}

void vxNetTeilstreckenIterator::setAnlage(vxNetAnlage* installation) {
  clear();
  if (!installation) return;
  AppendAll(m_items, installation->getTeilstrecken());
  AppendAll(m_items, installation->getRingTeilstrecken());
}

// An array value of 0 selects the installation's own flow paths, and any other value its partner
// paths.
void vxNetFliesswegIterator::setAnlage(vxNetAnlage* installation, int array) {
  clear();
  if (installation)
    AppendAll(m_items, array == 0 ? installation->getFliesswege() : installation->getPartnerFliesswege());
}

void vxNetFliesswegIterator::setContainer(vxNetContainer* container, int array) {
  clear();
  if (container) AppendAll(m_items, array == 0 ? container->getFliesswege() : container->getRingFliesswege());
}
