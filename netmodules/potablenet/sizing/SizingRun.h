// One calculation of an installation's pipe sizes: what its sizing steps share while they run, built
// once by the calculation driver and handed down the steps by reference (all on the calculation's
// thread). It holds the section lengths of the installation, what the R-value sizing learns of the
// flow path it sizes (the sizes at the gradients tried, the balance taken last, the points of each
// section's sizing in one arena) and the walks of falling dimensions found quiet in a pass.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

class SizingRun {
 public:
  explicit SizingRun(vxNetAnlage& installation) : m_installation(installation) {}
  SizingRun(const SizingRun&) = delete;
  SizingRun& operator=(const SizingRun&) = delete;

  vxNetAnlage& installation() const { return m_installation; }

  // ---- the section lengths

  // Measures the lengths of the installation's sections afresh, as a step starts walking its flow
  // paths (a length does not change with the size).
  const vxNetFliessweg::SectionLengths& measureLengths() {
    m_lengths.emplace();
    m_lengths->emplaceOwn({&m_installation.getTeilstrecken(), &m_installation.getRingTeilstrecken()});
    return *m_lengths;
  }
  // The lengths measured last; null before the first measurement (a balance then measures its own).
  const vxNetFliessweg::SectionLengths* lengths() const { return m_lengths ? &*m_lengths : nullptr; }

  // ---- the flow path the R-value sizing sizes

  // What the sizing found of the flow path's sections at the DNs it tried (flows stay while it runs),
  // by their place in the flow path. A section is sized in one flow path (later ones pass it as
  // visited), so the records serve that flow path alone: one arena holds them and is emptied for the
  // next, and the same few pages serve all.
  class PathPoints {
   public:
    void begin(const vxNetFliessweg* path, int stage) {
      m_records.reset();
      m_arena.release();
      m_records.emplace(static_cast<size_t>(path->getTeilstreckenCount()), &m_arena);
      m_path = path;
      m_stage = stage;
    }
    void end() { m_path = nullptr; }
    // The record of the flow path's section at `index`; null for another flow path or stage.
    vxNetTeilstrecke::RValuePoints* at(const vxNetFliessweg* path, int stage, INT_PTR index) {
      if (m_path != path || m_stage != stage || !m_records || index < 0 ||
          static_cast<size_t>(index) >= m_records->size())
        return nullptr;
      return &(*m_records)[static_cast<size_t>(index)];
    }

   private:
    static constexpr size_t kInitialBytes = 128 * 1024;  // a long flow path's records
    std::vector<std::byte> m_initial = std::vector<std::byte>(kInitialBytes);
    std::pmr::monotonic_buffer_resource m_arena{m_initial.data(), m_initial.size()};
    std::optional<std::pmr::vector<vxNetTeilstrecke::RValuePoints>> m_records;
    const vxNetFliessweg* m_path = nullptr;
    int m_stage = 0;
  };

  PathPoints& points() { return m_points; }

 private:
  vxNetAnlage& m_installation;
  std::optional<vxNetFliessweg::SectionLengths> m_lengths;
  PathPoints m_points;
};
