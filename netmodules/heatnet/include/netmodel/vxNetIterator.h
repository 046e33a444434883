// The cursors over the heating network's sections, flow paths, installations and components.
#pragma once

#include <netframework/vxNetCursor.h>

#include "netmodel/CHzRodevuze.h"

class vxNetBauteilPool;

class vxNetTeilstreckenIterator : public vxNetCursor<vxNetTeilstrecke> {
 public:
  vxNetTeilstreckenIterator() = default;
  explicit vxNetTeilstreckenIterator(const vxNetFliessweg* path) { setArray(path->getTeilstrecken()); }
  explicit vxNetTeilstreckenIterator(const vxNetAnlage* installation) { setArray(installation->getTeilstrecken()); }
  explicit vxNetTeilstreckenIterator(const CHzRodevuze* network);
  explicit vxNetTeilstreckenIterator(const vxHzIndependSection* part) { setArray(part->getTeilstrecken()); }
  explicit vxNetTeilstreckenIterator(const vxNetTeilstreckeArray& sections) { setArray(sections); }
  vxNetTeilstrecke* advance(bool forward) { return next(forward); }
};

class vxNetFliesswegIterator : public vxNetCursor<vxNetFliessweg, -1> {
 public:
  vxNetFliesswegIterator() = default;
  // With `independent` the flow paths of the installation's independent sections.
  explicit vxNetFliesswegIterator(const vxNetAnlage* installation, int independent = 0);
  explicit vxNetFliesswegIterator(const CHzRodevuze* network);
  explicit vxNetFliesswegIterator(const vxHzIndependSection* part) { setArray(part->getFliesswege()); }
  explicit vxNetFliesswegIterator(const vxNetFliesswegArray& paths) { setArray(paths); }
};

class vxNetAnlagenIterator : public vxNetCursor<vxNetAnlage, -1> {
 public:
  vxNetAnlagenIterator() = default;
  explicit vxNetAnlagenIterator(const CHzRodevuze* network) {
    if (network) setArray(network->getAnlagen());
  }
  explicit vxNetAnlagenIterator(const vxNetAnlageArray& installations) { setArray(installations); }
};

class vxHzBauteilIterator : public vxNetCursor<vxNetBauteil> {
 public:
  vxHzBauteilIterator() = default;
  explicit vxHzBauteilIterator(const vxNetTeilstrecke* section) { setArray(section->getBauteile()); }
  explicit vxHzBauteilIterator(vxNetBauteilPool* pool);
  // Every component of the installation once, section by section.
  explicit vxHzBauteilIterator(const vxNetAnlage* installation);
  // The components of the flow path's sections in order (the framework's drawing helpers).
  explicit vxHzBauteilIterator(const vxNetFliessweg* path);
  explicit vxHzBauteilIterator(const vxNetBauteilArray& components) { setArray(components); }
};
// The framework's name of the component cursor.
using vxNetBauteilIterator = vxHzBauteilIterator;

// A flow path's sections in its supply part (up to the section whose last component is the
// path's first end component) and its return part (the rest).
class CHzFliesswegTeilstrecken {
 public:
  explicit CHzFliesswegTeilstrecken(const vxNetFliessweg* path);
  vxNetTeilstreckenIterator& getSupply() { return m_supply; }
  vxNetTeilstreckenIterator& getReturn() { return m_return; }

 private:
  vxNetTeilstreckenIterator m_supply;
  vxNetTeilstreckenIterator m_return;
};
