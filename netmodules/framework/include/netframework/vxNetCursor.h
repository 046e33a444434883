// The cursor over a list of network elements (not owned): first, last, steps,
// lookup and filling. Each module's cursor classes derive from it.
#pragma once

#include <cstdint>

#include <afx/collections.h>

// The cursor operations shared by the cursor classes of every module. A step
// back past the front leaves the cursor on the front (`frontIndex` 0) or sets
// it before the front (-1), so that the next step forward gives the first.
template <class T, int32_t frontIndex = 0>
class vxNetCursor {
 public:
  T* first() {
    m_cursor = 0;
    return getAt(0);
  }
  T* last() {
    m_cursor = static_cast<int32_t>(m_items.GetSize()) - 1;
    return getAt(m_cursor);
  }
  // One step forward (or backward); null past either end, the cursor staying on the end (see
  // above for the front).
  T* next(bool forward = true) {
    const int32_t to = forward ? m_cursor + 1 : m_cursor - 1;
    if (to < 0) {
      if (frontIndex < 0) m_cursor = -1;
      return nullptr;
    }
    if (to >= m_items.GetSize()) return nullptr;
    m_cursor = to;
    return m_items[to];
  }
  T* getAt(INT_PTR index) const { return index >= 0 && index < m_items.GetSize() ? m_items[index] : nullptr; }
  // The element's index, also taken as cursor; -1 (cursor 0) when not held.
  int32_t find(const T* item) {
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
      if (m_items[i] == item) return m_cursor = static_cast<int32_t>(i);
    m_cursor = 0;
    return -1;
  }
  INT_PTR getCount() const { return m_items.GetSize(); }
  const CArray<T*, T*>& getArray() const { return m_items; }
  // Copies the non-null entries.
  void setArray(const CArray<T*, T*>& items) {
    clear();
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
      if (items[i]) m_items.Add(items[i]);
  }
  void add(T* item) { m_items.Add(item); }
  void clear() {
    m_items.RemoveAll();
    m_cursor = 0;
  }

 protected:
  CArray<T*, T*> m_items;
  int32_t m_cursor = 0;
};
