// What the framework's model sources ask of the drainage flow paths, installations and the
// component cursor.
#include "netmodel/vxNetIterator.h"

#include <corebase/Translation.h>
#include <netframework/TextHelpers.h>

#include "drainnet/TypeCodes.h"

vxAwBauteilIterator::vxAwBauteilIterator(const vxNetFliessweg* path) {
  if (!path) return;
  for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i)
    if (const vxNetTeilstrecke* section = path->getTeilstrecken()[i])
      for (INT_PTR j = 0; j < section->getBauteile().GetSize(); ++j) add(section->getBauteile()[j]);
}
