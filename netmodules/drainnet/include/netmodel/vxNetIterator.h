// The cursors over the drainage network's components, sections, flow paths and installations.
#pragma once

#include <netframework/vxNetCursor.h>

#include "netmodel/vxNetAnlage.h"

class vxNetTeilstreckenIterator : public vxNetCursor<vxNetTeilstrecke> {
 public:
  vxNetTeilstreckenIterator() = default;
  explicit vxNetTeilstreckenIterator(const vxNetFliessweg* path) { setArray(path->getTeilstrecken()); }
  explicit vxNetTeilstreckenIterator(const vxNetAnlage* installation) { setArray(installation->getTeilstrecken()); }
};

class vxNetFliesswegIterator : public vxNetCursor<vxNetFliessweg, -1> {
 public:
  vxNetFliesswegIterator() = default;
  explicit vxNetFliesswegIterator(const vxNetAnlage* installation, int = 0) {
    if (installation) setArray(installation->getFliesswege());
  }
};

class vxAwBauteilIterator : public vxNetCursor<vxNetBauteil> {
 public:
  vxAwBauteilIterator() = default;
  explicit vxAwBauteilIterator(const vxNetTeilstrecke* section) { setArray(section->getBauteile()); }
  // The components of the flow path's sections in order.
  explicit vxAwBauteilIterator(const vxNetFliessweg* path);
};
// The framework's name of the component cursor.
using vxNetBauteilIterator = vxAwBauteilIterator;
