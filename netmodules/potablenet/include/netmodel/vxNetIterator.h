// Cursors over the captured network: components, sections, flow paths and installations. Each
// holds a list of references (not owned) and a cursor index; filling always empties first.
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <netframework/vxNetCursor.h>

#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

class vxNetAnlage;
class vxZirkAnlage;
class vxNetContainer;
class vxNetBauteilPool;

typedef CArray<vxNetAnlage*, vxNetAnlage*> vxNetAnlageArray;

class vxNetBauteilIterator : public vxNetCursor<vxNetBauteil> {
 public:
  vxNetBauteilIterator() = default;
  explicit vxNetBauteilIterator(vxNetTeilstrecke* section) { fillTeilstrecke(section); }
  explicit vxNetBauteilIterator(vxNetAnlage* installation) { setAnlage(installation); }
  explicit vxNetBauteilIterator(vxNetBauteilPool* pool) { setPool(pool); }
  explicit vxNetBauteilIterator(vxNetContainer* container) { setContainer(container); }
  explicit vxNetBauteilIterator(const vxNetFliessweg* path) { setFliessweg(path); }
  explicit vxNetBauteilIterator(const vxNetBauteilArray& components) { setArray(components); }
  virtual ~vxNetBauteilIterator() = default;

  // The section's components in order.
  virtual void setTeilstrecke(vxNetTeilstrecke* section);
  void setAnlage(vxNetAnlage* installation);
  void setPool(vxNetBauteilPool* pool);
  // The components of every ordinary section, then of every ring-line section, then the
  // container's controllers.
  void setContainer(vxNetContainer* container);
  // The components of every section of the flow path, in flow order.
  void setFliessweg(const vxNetFliessweg* path);
  // Appends all entries of an array.
  void addArray(const vxNetBauteilArray& components);

 protected:
  void fillTeilstrecke(vxNetTeilstrecke* section);
};

// Components in circulation order: a circulation section's from its last to its first.
class vxNetZBauteilIterator : public vxNetBauteilIterator {
 public:
  vxNetZBauteilIterator() = default;
  explicit vxNetZBauteilIterator(vxNetTeilstrecke* section) { setTeilstrecke(section); }
  explicit vxNetZBauteilIterator(vxZirkAnlage* installation) { setZirkAnlage(installation); }

  void setTeilstrecke(vxNetTeilstrecke* section) override;
  // Both component arrays of the circulation installation, in order.
  virtual void setZirkAnlage(vxZirkAnlage* installation);
};

class vxNetTeilstreckenIterator : public vxNetCursor<vxNetTeilstrecke> {
 public:
  vxNetTeilstreckenIterator() = default;
  explicit vxNetTeilstreckenIterator(vxNetContainer* container) { setContainer(container); }
  explicit vxNetTeilstreckenIterator(vxNetAnlage* installation) { setAnlage(installation); }
  vxNetTeilstreckenIterator(const vxNetFliessweg* path, bool withSupply) { setFliessweg(path, withSupply); }
  explicit vxNetTeilstreckenIterator(const vxNetTeilstreckeArray& sections) { setArray(sections); }

  // Ordinary sections, then ring-line sections.
  void setContainer(vxNetContainer* container);
  // The installation's two section arrays, in order.
  void setAnlage(vxNetAnlage* installation);
  // With the flag the supply flow path's sections first; then the flow path's own.
  void setFliessweg(const vxNetFliessweg* path, bool withSupply);
  // The supply flow path's sections that carry the calculated mark, then the flow path's own
  // sections from the last to the first.
  void setFliesswegBackward(const vxNetFliessweg* path);
  // For each circulation installation of the container: its two circulation section arrays, then
  // the sections it collects.
  void setZirkAnlagen(vxNetContainer* container);
  void setZirkAnlage(vxZirkAnlage* installation);
};

class vxNetFliesswegIterator : public vxNetCursor<vxNetFliessweg> {
 public:
  vxNetFliesswegIterator() = default;
  vxNetFliesswegIterator(vxNetAnlage* installation, int array) { setAnlage(installation, array); }
  vxNetFliesswegIterator(vxNetContainer* container, int array) { setContainer(container, array); }

  // The installation's flow-path array 0 or 1.
  void setAnlage(vxNetAnlage* installation, int array);
  // The container's ordinary (0) or ring-line (1) flow paths.
  void setContainer(vxNetContainer* container, int array);
};

class vxNetAnlagenIterator : public vxNetCursor<vxNetAnlage> {
 public:
  vxNetAnlagenIterator() = default;
  explicit vxNetAnlagenIterator(vxNetContainer* container) { setContainer(container); }

  // The container's installations.
  void setContainer(vxNetContainer* container);
  // The container's circulation installations.
  void setZirkAnlagen(vxNetContainer* container);
  // From an array: the entries that are not circulation installations.
  void setPlain(const vxNetAnlageArray& installations);
  // From an array: the circulation installations.
  void setZirk(const vxNetAnlageArray& installations);
};
