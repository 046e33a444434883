// The cursors over a flow path's sections and components.
#include "netmodel/vxNetIterator.h"

// Fills the cursors from a path, and a null path leaves them empty; the flat variant rebuilds the
// path's list first, so that its leavesOnly choice takes effect over an earlier one.
vxNetTeilstreckenIterator::vxNetTeilstreckenIterator(vxNetFliessweg* path, bool flat, bool leavesOnly) {
  if (!path) return;
  if (!flat) {
    setArray(path->getTeilstrecken());
    return;
  }
  path->buildFlatList(leavesOnly);
  setArray(path->getFlatList());
}

vxNetBauteilIterator::vxNetBauteilIterator(const vxNetFliessweg* path) {
  if (!path) return;
  for (INT_PTR s = 0; s < path->getTeilstrecken().GetSize(); ++s) {
    const vxNetTeilstrecke* section = path->getTeilstrecken()[s];
    for (INT_PTR c = 0; c < section->getBauteilCount(); ++c) add(section->getBauteilAt(c));
  }
}
