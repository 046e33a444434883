// What every medium's model does alike over a list of its objects (components of a section or of
// the network, sections of a flow path): the entry at an index, a cursor's next step, whether the
// list holds an object, the first one by element id or type code.
#pragma once

#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>

template <class Item>
using vxPointerList = CArray<Item*, Item*>;

// The entry at the index; null outside the list.
template <class Item>
Item* ItemAt(const vxPointerList<Item>& items, INT_PTR index) {
  return index >= 0 && index < items.GetSize() ? items[index] : nullptr;
}

// The entry after the cursor, the cursor moved onto it; null (the cursor kept) after the last.
template <class Item>
Item* NextAtCursor(const vxPointerList<Item>& items, int32_t& cursor) {
  if (cursor + 1 >= items.GetSize()) return nullptr;
  return items[++cursor];
}

// True when the list holds the object.
template <class Item>
bool HoldsItem(const vxPointerList<Item>& items, const Item* item) {
  for (INT_PTR i = 0; i < items.GetSize(); ++i)
    if (items[i] == item) return true;
  return false;
}

// The first entry whose element id (getId) is `id` into `found`; false (found kept) when none.
template <class Item>
bool FindItemById(const vxPointerList<Item>& items, const CString& id, Item*& found) {
  for (INT_PTR i = 0; i < items.GetSize(); ++i)
    if (items[i]->getId() == id) {
      found = items[i];
      return true;
    }
  return false;
}

// The first entry of the type code (getTypeCode); null when none.
template <class Item>
Item* FindItemByType(const vxPointerList<Item>& items, int32_t typeCode) {
  for (INT_PTR i = 0; i < items.GetSize(); ++i)
    if (items[i]->getTypeCode() == typeCode) return items[i];
  return nullptr;
}
