// The cursors of the heating network that collect their elements from several lists.
#include "netmodel/vxNetIterator.h"

#include <unordered_set>

#include <netframework/model/vxNetBauteilPool.h>

vxNetTeilstreckenIterator::vxNetTeilstreckenIterator(const CHzRodevuze* network) {
  if (!network) return;
  for (const vxNetAnlage* installation : network->getAnlagen())
    for (vxNetTeilstrecke* section : installation->getTeilstrecken()) add(section);
}

vxNetFliesswegIterator::vxNetFliesswegIterator(const vxNetAnlage* installation, int independent) {
  if (!installation) return;
  if (!independent) {
    setArray(installation->getFliesswege());
    return;
  }
  for (const vxHzIndependSection* part : installation->getIndependSections())
    for (vxNetFliessweg* path : part->getFliesswege()) add(path);
}

vxNetFliesswegIterator::vxNetFliesswegIterator(const CHzRodevuze* network) {
  if (!network) return;
  for (const vxNetAnlage* installation : network->getAnlagen())
    for (vxNetFliessweg* path : installation->getFliesswege()) add(path);
}

vxHzBauteilIterator::vxHzBauteilIterator(vxNetBauteilPool* pool) {
  if (!pool) return;
  for (vxNetBauteil* c = pool->firstBauteil(); c; c = pool->nextBauteil()) add(c);
}

vxHzBauteilIterator::vxHzBauteilIterator(const vxNetAnlage* installation) {
  if (!installation) return;
  std::unordered_set<const vxNetBauteil*> seen;
  for (const vxNetTeilstrecke* section : installation->getTeilstrecken())
    for (vxNetBauteil* c : section->getBauteile())
      if (seen.insert(c).second) add(c);
}

vxHzBauteilIterator::vxHzBauteilIterator(const vxNetFliessweg* path) {
  if (!path) return;
  for (const vxNetTeilstrecke* section : path->getTeilstrecken())
    for (vxNetBauteil* c : section->getBauteile()) add(c);
}

CHzFliesswegTeilstrecken::CHzFliesswegTeilstrecken(const vxNetFliessweg* path) {
  const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
  const vxNetBauteil* end = path->getEndBauteile().IsEmpty() ? nullptr : path->getEndBauteile()[0];
  INT_PTR split = sections.GetSize();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    const vxNetBauteilArray& components = sections[i]->getBauteile();
    if (end && !components.IsEmpty() && components[components.GetSize() - 1] == end) {
      split = i + 1;
      break;
    }
  }
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) (i < split ? m_supply : m_return).add(sections[i]);
}
