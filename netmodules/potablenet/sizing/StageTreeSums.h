// The sums of one pressure stage's sections along the tree of a flow-path store whose sections lie
// at one place each, for the sizing above the tree bound (vxNetFliessweg::treeSumBound): a flow
// path's balance is the sums at its last section, and a section sized again moves the sums of the
// places beyond it in a few steps instead of every flow path through it being walked again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "netmodel/vxNetFliessweg.h"

class StageTreeSums {
 public:
  // Null unless every flow path given is of one store whose sections lie at one place each, their
  // sections together are above the tree bound and the calculation case keeps no balance per
  // lowered-operation stage. `lengths`, when given, holds the lengths of (some of) the sections.
  static std::unique_ptr<StageTreeSums> of(const vxNetFliesswegArray& paths, int stage,
                                           const vxNetFliessweg::SectionLengths* lengths);

  const vxNetFliesswegStore& store() const { return *m_store; }
  // The place in the store of the section at `index` of the path.
  uint32_t placeOf(const vxNetFliessweg& path, INT_PTR index) const {
    return static_cast<uint32_t>(path.getTeilstrecken().slotAt(index) - m_store->data());
  }
  // The section at `place` was calculated again: its parts are read anew, and it is noted with
  // its apparatus loss and geodetic pressure as they were (all that a gradient reads of it).
  void update(uint32_t place);
  // The path's balance of the stage from the sums at its last section (accumulateSections(false,
  // stage) but summed from the root in double; the heights stay as they are).
  void balance(vxNetFliessweg& path) const;
  // The range of the walk's order that holds the place and every place beyond it.
  std::pair<uint32_t, uint32_t> beyond(uint32_t place) const {
    return {m_enter[place], m_enter[place] + m_size[place]};
  }
  // The place of the path's last section in the walk's order.
  uint32_t walkIndex(const vxNetFliessweg& path) const { return m_enter[path.lastPlace()]; }
  // The places noted by update since the last call whose apparatus loss or geodetic pressure is
  // another than it was then, each once; the notes are cleared.
  std::vector<uint32_t> takeChanged();

 private:
  using Sums = vxNetFliessweg::BalanceSums;
  Sums own(uint32_t place) const;
  void add(uint32_t at, const Sums& value, double sign);
  Sums sumsAt(uint32_t place) const;

  const vxNetFliesswegStore* m_store = nullptr;
  int m_stage = 0;
  const vxNetFliessweg::SectionLengths* m_lengths = nullptr;
  std::vector<uint32_t> m_enter;  // by place: its place in the walk's order
  std::vector<uint32_t> m_size;   // by place: the places at and beyond it
  std::vector<Sums> m_own;        // by place: what its section adds
  std::vector<Sums> m_partial;    // the partial sums over the walk's order (1-based)
  struct Noted {
    uint32_t place;
    double apparatusLoss1, geodetic;  // when first changed since the last takeChanged
  };
  std::vector<Noted> m_changed;
  std::vector<uint8_t> m_noted;
};
