// Sections met along flow paths, by their position on the path: the two met last at each position,
// each with a value found for it. Flow paths of one tree share their beginnings and flow paths of two
// media take turns, so a section met again is mostly found here without a search.
#pragma once

#include <cstddef>
#include <vector>

class vxNetTeilstrecke;

template <class T>
class SectionsByPosition {
 public:
  // The value kept for the section at the position; null when the section was not met there lately.
  const T* find(size_t position, const vxNetTeilstrecke* section) const {
    if (!section || position >= m_slots.size()) return nullptr;
    const Slot& slot = m_slots[position];
    if (slot.section[0] == section) return &slot.value[0];
    if (slot.section[1] == section) return &slot.value[1];
    return nullptr;
  }
  // Keeps the section and its value at the position in place of the one met there longest ago.
  const T& keep(size_t position, const vxNetTeilstrecke* section, const T& value) {
    if (position >= m_slots.size()) m_slots.resize(position + 1);
    Slot& slot = m_slots[position];
    slot.section[1] = slot.section[0];
    slot.value[1] = slot.value[0];
    slot.section[0] = section;
    slot.value[0] = value;
    return slot.value[0];
  }

 private:
  struct Slot {
    const vxNetTeilstrecke* section[2] = {nullptr, nullptr};
    T value[2] = {};
  };
  std::vector<Slot> m_slots;
};
