// Lookups shared by the installation and the flow path over their arrays.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

class vxNetBauteil;

// The first item that holds a component with the handle.
template <class T>
bool FindHolderOfHandle(const CArray<T*, T*>& items, const CString& handle, T*& holder) {
  vxNetBauteil* component = nullptr;
  for (INT_PTR i = 0; i < items.GetSize(); ++i)
    if (items[i]->findBauteilByHandle(handle, component)) {
      holder = items[i];
      return true;
    }
  return false;
}

// The first item with the number.
template <class T>
bool FindByNumber(const CArray<T*, T*>& items, int32_t number, T*& found) {
  for (INT_PTR i = 0; i < items.GetSize(); ++i)
    if (items[i]->getNumber() == number) {
      found = items[i];
      return true;
    }
  return false;
}
