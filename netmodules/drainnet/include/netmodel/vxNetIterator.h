// The cursors over the drainage network's components, sections, flow paths and installations.
// Each copies its source list once (not the objects) and steps through that copy; a step back
// from the first entry leaves the cursor before it, so that the next step forward gives it.
#pragma once

#include <netframework/vxNetCursor.h>

#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"

// Steps through the sections of an installation, a container or a single flow path. The entries
// are plain pointers, so the sections must outlive the cursor, and a section that joins the source
// later is missing until a setter is called again. The setters are virtual so that the vent cursor
// can load another list through the same interface.
class vxNetTeilstreckenIterator : public vxNetCursor<vxNetTeilstrecke, -1> {
 public:
  vxNetTeilstreckenIterator() = default;
  explicit vxNetTeilstreckenIterator(const vxNetAnlage* installation) { setAnlage(installation); }
  explicit vxNetTeilstreckenIterator(const vxNetContainer* container) { setContainer(container); }
  explicit vxNetTeilstreckenIterator(const vxNetFliessweg* path) { setFliessweg(path); }
  virtual ~vxNetTeilstreckenIterator() = default;

  virtual void setAnlage(const vxNetAnlage* installation) {
    // Clearing comes before the null test, so a null source leaves an empty cursor instead of the
    // previous source's sections.
    clear();
    if (installation) setArray(installation->getTeilstrecken());
  }
  virtual void setContainer(const vxNetContainer* container) {
    clear();
    if (container) setArray(container->getTeilstrecken());
  }
  virtual void setFliessweg(const vxNetFliessweg* path) {
    clear();
    if (path) setArray(path->getTeilstrecken());
  }
  int32_t indexOf(const vxNetTeilstrecke* section) { return find(section); }
};

// The vent sections; empty when the source has no vent flow paths.
class vxNetLUTeilstreckenIterator : public vxNetTeilstreckenIterator {
 public:
  vxNetLUTeilstreckenIterator() = default;
  // The setter is called from this class's own constructor body because a virtual call made while
  // the base is being constructed reaches the base version, which would load getTeilstrecken()
  // instead of the vent list.
  explicit vxNetLUTeilstreckenIterator(const vxNetAnlage* installation) { setAnlage(installation); }
  explicit vxNetLUTeilstreckenIterator(const vxNetContainer* container) { setContainer(container); }
  // setFliessweg is inherited unchanged: a flow path gives its own sections, with no hasLueftung()
  // test.
  explicit vxNetLUTeilstreckenIterator(const vxNetFliessweg* path) { setFliessweg(path); }

  void setAnlage(const vxNetAnlage* installation) override {
    clear();
    if (installation && installation->hasLueftung()) setArray(installation->getLuTeilstrecken());
  }
  void setContainer(const vxNetContainer* container) override {
    clear();
    if (container && container->hasLueftung()) setArray(container->getLuTeilstrecken());
  }
};

class vxAwBauteilIterator : public vxNetCursor<vxNetBauteil, -1> {
 public:
  vxAwBauteilIterator() = default;
  explicit vxAwBauteilIterator(const vxNetTeilstrecke* section, bool empty = true) { setTeilstrecke(section, empty); }
  explicit vxAwBauteilIterator(const vxNetAnlage* installation) { setAnlage(installation); }
  explicit vxAwBauteilIterator(const vxNetBauteilArray& pool, bool empty = true) { setPool(pool, empty); }
  // The components of the flow path's sections in order.
  explicit vxAwBauteilIterator(const vxNetFliessweg* path);

  // Without `empty` the components are appended.
  void setTeilstrecke(const vxNetTeilstrecke* section, bool empty = true) {
    // With `empty` false a null section leaves the list as it was; with true it leaves the list
    // empty.
    if (empty) clear();
    if (section) append(section->getBauteile());
  }
  void setAnlage(const vxNetAnlage* installation) {
    clear();
    if (installation) append(installation->getBauteile());
  }
  void setPool(const vxNetBauteilArray& pool, bool empty = true) {
    if (empty) clear();
    append(pool);
  }
  int32_t indexOf(const vxNetBauteil* component) { return find(component); }

 private:
  // Null entries are dropped here, so a source of {A, null, B} hands on only A and B, and a
  // position in the cursor need not match the index in the source array.
  void append(const vxNetBauteilArray& items) {
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
      if (items[i]) add(items[i]);
  }
};
// The framework's name of the component cursor.
using vxNetBauteilIterator = vxAwBauteilIterator;

class vxNetFliesswegIterator : public vxNetCursor<vxNetFliessweg, -1> {
 public:
  vxNetFliesswegIterator() = default;
  // `vent` 1: the vent flow paths.
  explicit vxNetFliesswegIterator(const vxNetAnlage* installation, int vent = 0) { setAnlage(installation, vent != 0); }
  // Any nonzero `vent` selects the vent flow paths, not just 1.
  explicit vxNetFliesswegIterator(const vxNetContainer* container, int vent = 0) { setContainer(container, vent != 0); }

  void setAnlage(const vxNetAnlage* installation, bool vent = false) {
    clear();
    // The vent list is taken as it stands, without the hasLueftung() test that the vent section
    // cursor makes.
    if (installation) setArray(vent ? installation->getLuFliesswege() : installation->getFliesswege());
  }
  void setContainer(const vxNetContainer* container, bool vent = false) {
    clear();
    if (container) setArray(vent ? container->getLuFliesswege() : container->getFliesswege());
  }
  // Compares pointers, not flow path numbers, and runs on its own index, so it can be asked in the
  // middle of a walk without moving the cursor.
  bool contains(const vxNetFliessweg* path) const {
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
      if (m_items[i] == path) return true;
    return false;
  }
};

class vxNetAnlagenIterator : public vxNetCursor<vxNetAnlage, -1> {
 public:
  vxNetAnlagenIterator() = default;
  explicit vxNetAnlagenIterator(const vxNetContainer* container) { setContainer(container); }
  // Takes a ready list, for callers that have installations but no container.
  explicit vxNetAnlagenIterator(const vxNetAnlageArray& installations) { setArray(installations); }

  void setContainer(const vxNetContainer* container) {
    clear();
    if (container) setArray(container->getAnlagenArray());
  }
};
