// Set of components without duplicates, in insertion order, with constant-time membership and a
// cursor: the working list of the network walks of every module.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

class vxNetBauteil;

// Two arrays, no allocation per component: the components in insertion order (null where taken
// out) and an open-addressing index of their positions.
class smallbuffer {
 public:
  // Walks the components held, in insertion order.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = vxNetBauteil*;
    using difference_type = std::ptrdiff_t;
    using pointer = vxNetBauteil* const*;
    using reference = vxNetBauteil* const&;

    const_iterator() = default;
    reference operator*() const { return *m_at; }
    const_iterator& operator++() {
      ++m_at;
      skip();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

   private:
    friend class smallbuffer;
    const_iterator(vxNetBauteil* const* at, vxNetBauteil* const* end) : m_at(at), m_end(end) { skip(); }
    void skip() {
      while (m_at != m_end && !*m_at) ++m_at;
    }
    vxNetBauteil* const* m_at = nullptr;
    vxNetBauteil* const* m_end = nullptr;
  };

  // Appends the component unless it is held already; true when appended (false for null).
  bool insert(vxNetBauteil* component);
  bool add(vxNetBauteil* component) { return insert(component); }
  // Puts the component first unless it is held already; false only for null.
  bool addFront(vxNetBauteil* component);
  // The cursor on the component, so that next() gives the one after it; false when not held.
  bool positionAt(const vxNetBauteil* component);
  // Removes the component and sets the cursor back to the first one; true when it was held.
  bool remove(vxNetBauteil* component);
  bool contains(const vxNetBauteil* component) const;
  void clear();
  // Takes the first component out; null when empty.
  vxNetBauteil* popFront();
  vxNetBauteil* front() const { return m_count ? m_items[m_head] : nullptr; }
  // Stepping with the cursor: the first component, then the one after the last given; null after
  // the last.
  vxNetBauteil* first();
  vxNetBauteil* next();
  size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  const_iterator begin() const { return {m_items.data() + m_head, m_items.data() + m_items.size()}; }
  const_iterator end() const { return {m_items.data() + m_items.size(), m_items.data() + m_items.size()}; }

 private:
  struct Slot {
    const vxNetBauteil* key = nullptr;  // null: free
    size_t position = 0;                // in m_items
  };
  size_t home(const vxNetBauteil* component) const;
  // The slot holding the component, or the free slot where it would go.
  size_t slotOf(const vxNetBauteil* component) const;
  void takeOut(size_t slot);
  void rebuild(size_t slots);
  vxNetBauteil* stepFrom(size_t position);

  std::vector<vxNetBauteil*> m_items;  // null where taken out
  size_t m_head = 0;                   // first held component, or the end
  size_t m_count = 0;
  size_t m_cursor = 0;        // position in m_items of the component given last
  std::vector<Slot> m_slots;  // linear probing; size a power of two
};
