// Plain cursors over the gas model's arrays, each filled with a copy of one array.
#pragma once

#include <netframework/vxNetCursor.h>

#include "netmodel/vxNetContainer.h"

class vxNetTeilstreckenIterator : public vxNetCursor<vxNetTeilstrecke> {
 public:
  vxNetTeilstreckenIterator() = default;
  explicit vxNetTeilstreckenIterator(const vxNetTeilstreckeArray& sections) { setArray(sections); }
  explicit vxNetTeilstreckenIterator(const vxNetContainer* container) { setArray(container->getTeilstrecken()); }
  explicit vxNetTeilstreckenIterator(const vxNetAnlage* installation) { setArray(installation->getTeilstrecken()); }
  // The flow path's top-level sections, or its flat list.
  explicit vxNetTeilstreckenIterator(vxNetFliessweg* path, bool flat = false, bool leavesOnly = false);
};

class vxNetFliesswegIterator : public vxNetCursor<vxNetFliessweg, -1> {
 public:
  vxNetFliesswegIterator() = default;
  explicit vxNetFliesswegIterator(const vxNetFliesswegArray& paths) { setArray(paths); }
  explicit vxNetFliesswegIterator(const vxNetContainer* container) { setArray(container->getFliesswege()); }
  // The second argument is the framework's independent-part choice, which gas installations do not have.
  explicit vxNetFliesswegIterator(const vxNetAnlage* installation, int = 0) { setArray(installation->getFliesswege()); }
};

class vxNetAnlagenIterator : public vxNetCursor<vxNetAnlage, -1> {
 public:
  vxNetAnlagenIterator() = default;
  explicit vxNetAnlagenIterator(const vxNetContainer* container) {
    if (container) setArray(container->getAnlagenArray());
  }
};

class vxNetBauteilIterator : public vxNetCursor<vxNetBauteil> {
 public:
  vxNetBauteilIterator() = default;
  explicit vxNetBauteilIterator(const vxNetBauteilArray& components) { setArray(components); }
  explicit vxNetBauteilIterator(const vxNetTeilstrecke* section) { setArray(section->getBauteile()); }
  explicit vxNetBauteilIterator(const vxNetContainer* container) { setArray(container->getBauteile()); }
  explicit vxNetBauteilIterator(const vxNetAnlage* installation) { setArray(installation->getBauteile()); }
  // The components of the flow path's sections in order.
  explicit vxNetBauteilIterator(const vxNetFliessweg* path);
};
