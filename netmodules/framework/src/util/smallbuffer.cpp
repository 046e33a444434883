// The component set of the network walks: insertion order, open-addressing index, cursor.
#include "netframework/smallbuffer.h"

size_t smallbuffer::home(const vxNetBauteil* component) const {
  return (reinterpret_cast<uintptr_t>(component) * 0x9E3779B97F4A7C15ull) >> 20 & (m_slots.size() - 1);
}

size_t smallbuffer::slotOf(const vxNetBauteil* component) const {
  const size_t mask = m_slots.size() - 1;
  size_t i = home(component);
  while (m_slots[i].key && m_slots[i].key != component) i = (i + 1) & mask;
  return i;
}

// Fills the index anew (with `slots` slots) and drops the gaps of the component array.
void smallbuffer::rebuild(size_t slots) {
  size_t kept = 0;
  size_t cursor = 0;
  for (size_t i = m_head; i < m_items.size(); ++i) {
    if (i == m_cursor) cursor = kept;
    if (m_items[i]) m_items[kept++] = m_items[i];
  }
  m_cursor = cursor;
  m_items.resize(kept);
  m_head = 0;
  m_slots.assign(slots, Slot());
  for (size_t i = 0; i < kept; ++i) m_slots[slotOf(m_items[i])] = {m_items[i], i};
}

// Frees the slot; later entries of its probe run move up (no tombstones).
void smallbuffer::takeOut(size_t slot) {
  const size_t mask = m_slots.size() - 1;
  m_items[m_slots[slot].position] = nullptr;
  --m_count;
  size_t gap = slot;
  for (size_t j = (gap + 1) & mask; m_slots[j].key; j = (j + 1) & mask) {
    const size_t want = home(m_slots[j].key);
    // The entry at j may fill the gap unless its home lies cyclically in (gap, j].
    if (((j - want) & mask) >= ((j - gap) & mask)) {
      m_slots[gap] = m_slots[j];
      gap = j;
    }
  }
  m_slots[gap] = Slot();
  while (m_head < m_items.size() && !m_items[m_head]) ++m_head;
  if (m_items.size() > 32 && m_items.size() > 4 * m_count) rebuild(m_slots.size());
}

bool smallbuffer::insert(vxNetBauteil* component) {
  if (!component) return false;
  if (2 * (m_count + 1) > m_slots.size()) {
    size_t slots = 16;
    while (slots < 4 * (m_count + 1)) slots *= 2;
    rebuild(slots);
  }
  const size_t slot = slotOf(component);
  if (m_slots[slot].key) return false;
  if (m_count == 0) m_head = m_items.size();
  m_slots[slot] = {component, m_items.size()};
  m_items.push_back(component);
  ++m_count;
  return true;
}

bool smallbuffer::addFront(vxNetBauteil* component) {
  if (!component) return false;
  if (contains(component)) return true;
  if (m_count == 0) return insert(component);
  if (2 * (m_count + 1) > m_slots.size()) {
    size_t slots = 16;
    while (slots < 4 * (m_count + 1)) slots *= 2;
    rebuild(slots);
  }
  // Room before the first component, made as large as the array so that fronts stay cheap.
  if (m_head == 0) {
    const size_t room = m_items.size() > 8 ? m_items.size() : 8;
    m_items.insert(m_items.begin(), room, nullptr);
    for (Slot& slot : m_slots)
      if (slot.key) slot.position += room;
    m_head += room;
    m_cursor += room;
  }
  --m_head;
  m_items[m_head] = component;
  m_slots[slotOf(component)] = {component, m_head};
  ++m_count;
  return true;
}

bool smallbuffer::positionAt(const vxNetBauteil* component) {
  if (!contains(component)) return false;
  m_cursor = m_slots[slotOf(component)].position;
  return true;
}

bool smallbuffer::remove(vxNetBauteil* component) {
  if (m_slots.empty()) return false;
  const size_t slot = slotOf(component);
  if (!m_slots[slot].key) return false;
  takeOut(slot);
  m_cursor = m_head;
  return true;
}

bool smallbuffer::contains(const vxNetBauteil* component) const {
  return !m_slots.empty() && m_slots[slotOf(component)].key != nullptr;
}

void smallbuffer::clear() {
  m_items.clear();
  m_slots.clear();
  m_head = 0;
  m_count = 0;
  m_cursor = 0;
}

vxNetBauteil* smallbuffer::popFront() {
  if (m_count == 0) return nullptr;
  vxNetBauteil* first = m_items[m_head];
  takeOut(slotOf(first));
  return first;
}

vxNetBauteil* smallbuffer::stepFrom(size_t position) {
  while (position < m_items.size() && !m_items[position]) ++position;
  m_cursor = position;
  return position < m_items.size() ? m_items[position] : nullptr;
}

vxNetBauteil* smallbuffer::first() { return stepFrom(m_head); }

vxNetBauteil* smallbuffer::next() { return m_cursor < m_items.size() ? stepFrom(m_cursor + 1) : nullptr; }
