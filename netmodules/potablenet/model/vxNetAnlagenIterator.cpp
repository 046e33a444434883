// The installation cursor: the installations or circulation installations
// of a container, or those of an array.
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxZirkAnlage.h"

namespace {

// Fills a cursor with installations from a container or an array, telling circulation
// installations apart by their runtime class, derived classes included. Each setter clears the
// earlier list first, so a null container leaves the cursor empty. The setters that pick single
// entries skip null ones, while setContainer hands on the container's array as a whole.
bool IsZirk(const vxNetAnlage* installation) { return installation->IsKindOf(RUNTIME_CLASS(vxZirkAnlage)); }

}  // namespace

void vxNetAnlagenIterator::setContainer(vxNetContainer* container) {
  clear();
  if (container) setArray(container->getAnlagen());
}

void vxNetAnlagenIterator::setZirkAnlagen(vxNetContainer* container) {
  clear();
  if (!container) return;
  const vxZirkAnlageArray& installations = container->getZirkAnlagen();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i)
    if (installations[i]) add(installations[i]);
}

void vxNetAnlagenIterator::setPlain(const vxNetAnlageArray& installations) {
  clear();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i)
    if (installations[i] && !IsZirk(installations[i])) add(installations[i]);
}

void vxNetAnlagenIterator::setZirk(const vxNetAnlageArray& installations) {
  clear();
  for (INT_PTR i = 0; i < installations.GetSize(); ++i)
    if (installations[i] && IsZirk(installations[i])) add(installations[i]);
}
