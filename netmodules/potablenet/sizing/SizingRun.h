// One calculation of an installation's pipe sizes: what its sizing steps share while they run, built
// once by the calculation driver and handed down the steps by reference (all on the calculation's
// thread). It holds the order of the static-pressure walk, the section lengths of the installation,
// what the R-value sizing learns of the flow path it sizes (the sizes at the gradients tried, the
// balance taken last, the points of each section's sizing in one arena) and the walks of falling
// dimensions found quiet in a pass.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory_resource>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "sizing/PressureSetup.h"

class StageTreeSums;

class SizingRun {
 public:
  explicit SizingRun(vxNetAnlage& installation) : m_installation(installation) {}
  SizingRun(const SizingRun&) = delete;
  SizingRun& operator=(const SizingRun&) = delete;

  vxNetAnlage& installation() const { return m_installation; }

  // ---- the static pressures

  // Orders the walk of the static pressures once the components are prepared (riser outlets find
  // their linked starts there); the sections and flow paths keep their structure from then on.
  void orderPressures() { m_pressureOrder.emplace(&m_installation); }
  // The order for setupStatischeDruecke; null before orderPressures.
  const StatischeDrueckeOrder* pressureOrder() const { return m_pressureOrder ? &*m_pressureOrder : nullptr; }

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
      m_records.emplace(&m_arena);
      m_count = path->getTeilstreckenCount();
      m_path = path;
      m_stage = stage;
    }
    void end() { m_path = nullptr; }
    // The record of the flow path's section at `index`; null for another flow path or stage. The
    // records are made as asked, from the last section back (the sizing asks for the sections it
    // passes on, the last ones), so a long flow path of few such sections takes few.
    vxNetTeilstrecke::RValuePoints* at(const vxNetFliessweg* path, int stage, INT_PTR index) {
      if (m_path != path || m_stage != stage || !m_records || index < 0 || index >= m_count) return nullptr;
      const auto back = static_cast<size_t>(m_count - 1 - index);
      while (m_records->size() <= back) m_records->emplace_back();
      return &(*m_records)[back];
    }

   private:
    static constexpr size_t kInitialBytes = 128 * 1024;  // a long flow path's records
    std::vector<std::byte> m_initial = std::vector<std::byte>(kInitialBytes);
    std::pmr::monotonic_buffer_resource m_arena{m_initial.data(), m_initial.size()};
    std::optional<std::pmr::deque<vxNetTeilstrecke::RValuePoints>> m_records;  // by place from the end
    const vxNetFliessweg* m_path = nullptr;
    INT_PTR m_count = 0;
    int m_stage = 0;
  };

  // The sizes one flow path's sections took at the gradients tried so far. A section's size does not
  // grow as the gradient rises (its bounds stay while the flow path is sized), so a section that
  // had the same size at the nearest gradients tried below and above keeps it in between: it is
  // neither sized nor calculated again.
  class KnownSizes {
   public:
    // `visitedPrefix`: the flow path's visited sections are its first ones (the sections of a tree,
    // each flow path sized marked whole), so the plan stops at the last of them.
    void begin(const vxNetFliessweg* path, int stage, bool visitedPrefix = false) {
      m_path = path;
      m_stage = stage;
      m_visitedPrefix = visitedPrefix;
      m_planned = false;
      m_plan.clear();
      m_uppers.clear();
      m_upperFrom.clear();
      m_gradients.clear();
      m_dns.clear();
    }
    void end() { m_path = nullptr; }
    // A released section is sized again: what was known of the flow path's sizes no longer holds.
    void forget(const vxNetFliessweg* path, int stage) {
      if (applies(path, stage)) begin(path, stage, m_visitedPrefix);
    }
    bool applies(const vxNetFliessweg* path, int stage) const { return m_path == path && m_stage == stage; }
    // The nearest gradients tried at or below and at or above r; false when one side is missing.
    bool bracket(double r, size_t& below, size_t& above) const {
      bool haveBelow = false, haveAbove = false;
      for (size_t k = 0; k < m_gradients.size(); ++k) {
        const double g = m_gradients[k];
        if (g <= r && (!haveBelow || g > m_gradients[below])) below = k, haveBelow = true;
        if (g >= r && (!haveAbove || g < m_gradients[above])) above = k, haveAbove = true;
      }
      return haveBelow && haveAbove;
    }
    // The places of the sections a sizing for a gradient passes on, the last first: those neither
    // visited nor of another stage. Neither changes while the flow path is sized but by a release,
    // which forgets them; the rest of the flow path is not walked again for each gradient.
    // With each its upper DN (GetObergrenzeNennweite), found then too: the DN of a visited section
    // upstream, which no sizing of the flow path changes. Where fixed sections count as well
    // (TW_DIMFALLEND) it is asked each time (kUpperAsked).
    const std::vector<INT_PTR>& plan(const vxNetFliesswegSections& sections);
    static constexpr int32_t kUpperAsked = INT32_MIN;
    // The plan's section `planned`'s upper DN (or kUpperAsked).
    int32_t upper(size_t planned, const vxNetFliesswegSections& sections) const {
      if (m_uppers[planned] != kUpperFrom) return m_uppers[planned];
      const INT_PTR from = m_upperFrom[planned];
      return from >= 0 ? sections[from]->getDimension().DN : -1;
    }
    // The size of the plan's section `planned` at the gradient tried as `known`.
    int32_t dn(size_t known, size_t planned) const { return m_dns[known * m_plan.size() + planned]; }
    void record(double r, const vxNetFliesswegSections& sections) {
      m_gradients.push_back(r);
      for (INT_PTR i : m_plan) m_dns.push_back(sections[i]->getDimension().DN);
    }

   private:
    const vxNetFliessweg* m_path = nullptr;
    int m_stage = 0;
    bool m_visitedPrefix = false;
    bool m_planned = false;
    std::vector<INT_PTR> m_plan;
    std::vector<int32_t> m_uppers;  // by place in the plan
    // The upper DN is that of the section at the index held by place in the plan (with a visited
    // prefix; -1 for none).
    static constexpr int32_t kUpperFrom = INT32_MIN + 1;
    std::vector<INT_PTR> m_upperFrom;
    std::vector<double> m_gradients;
    std::vector<int32_t> m_dns;  // per gradient tried, the sizes of the plan's sections
  };

  // Whether the balance last taken of the flow path being sized still holds. A balance reads of each
  // section only its loss parts and geodetic pressure (lengths, heights and the stage's pressures stay
  // while a flow path is sized), so it is taken again only after one of them changed; another
  // balance walk would give the same figures bit for bit. What each section of the stage gives the
  // balance is kept from the first walk on and follows the sections sized, so that later balances
  // add the kept parts without visiting the sections.
  class HeldBalance {
   public:
    void begin(const vxNetFliessweg* path, int stage) {
      m_path = path;
      m_stage = stage;
      m_held = false;
      m_captured = false;
    }
    void end() { begin(nullptr, 0); }
    bool holds(const vxNetFliessweg* path, int stage) const { return m_held && applies(path, stage); }
    void taken(const vxNetFliessweg* path, int stage) { m_held = m_path && applies(path, stage); }
    void changed() { m_held = false; }

    bool captured(const vxNetFliessweg* path, int stage) const { return m_captured && applies(path, stage); }
    // The parts of the stage's sections as the balance walk found them (the last section first).
    void capture(const vxNetFliessweg& path, int stage) {
      if (!m_path || !applies(&path, stage)) return;
      const vxNetFliesswegSections sections = path.getTeilstrecken();
      m_parts.clear();
      m_partOf.assign(static_cast<size_t>(sections.GetSize()), -1);
      for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i) {
        const vxNetTeilstrecke& s = *sections[i];
        if (stage >= 0 && s.getDruckzone() != stage) continue;
        m_partOf[static_cast<size_t>(i)] = static_cast<INT_PTR>(m_parts.size());
        m_parts.push_back(vxNetFliessweg::SectionParts::of(s));
      }
      m_captured = true;
    }
    // The section at `index` of the flow path was calculated again.
    void update(INT_PTR index, const vxNetTeilstrecke& section) {
      if (!m_captured || index < 0 || static_cast<size_t>(index) >= m_partOf.size()) return;
      const INT_PTR part = m_partOf[static_cast<size_t>(index)];
      if (part >= 0) m_parts[static_cast<size_t>(part)] = vxNetFliessweg::SectionParts::of(section);
    }
    const std::vector<vxNetFliessweg::SectionParts>& parts() const { return m_parts; }

   private:
    bool applies(const vxNetFliessweg* path, int stage) const { return m_path == path && m_stage == stage; }

    const vxNetFliessweg* m_path = nullptr;
    int m_stage = 0;
    bool m_held = false;
    bool m_captured = false;
    std::vector<vxNetFliessweg::SectionParts> m_parts;
    std::vector<INT_PTR> m_partOf;  // by section, its place in m_parts; -1 for another stage's
  };

  // The flow path's sizing begins: sizes, balance and points are recorded for it alone until
  // endPath.
  void beginPath(const vxNetFliessweg* path, int stage) {
    m_known.begin(path, stage, m_treeSums != nullptr);
    m_held.begin(path, stage);
    m_points.begin(path, stage);
  }
  void endPath() {
    m_known.end();
    m_held.end();
    m_points.end();
  }
  KnownSizes& known() { return m_known; }
  HeldBalance& held() { return m_held; }
  PathPoints& points() { return m_points; }

  // ---- sums along the tree

  // The sums of the stage the R-value sizing sizes along the tree of sections, while it sizes the
  // flow paths of such a store (StageTreeSums::of); null otherwise. Not owned.
  void setTreeSums(StageTreeSums* sums) { m_treeSums = sums; }
  StageTreeSums* treeSums() const { return m_treeSums; }

  // ---- falling dimensions

  // The walks of falling dimensions over the flow paths of one pass, while no section is calculated:
  // where a walk from a branching section up to its flow path's start neither reported nor changed
  // anything, a later walk of the same sections from there with no larger DN does neither, as a
  // smaller DN raises no section that the larger one left and the warnings ask for fixed sizes alone.
  class QuietWalks {
   public:
    // Declared, so that clang can make one inside the enclosing class (its members have initializers).
    QuietWalks() {}
    // Whether the walk of `path` from its section at `index` up, with `largest`, is known to be quiet.
    bool known(const vxNetFliessweg& path, INT_PTR index, int32_t largest) const {
      const auto found = m_quiet.find(path.getTeilstreckeAt(index));
      if (found == m_quiet.end()) return false;
      const Walk& w = found->second;
      if (w.generation != m_generation || w.index != index || w.largest < largest) return false;
      const vxNetFliesswegSections own = path.getTeilstrecken();
      const vxNetFliesswegSections other = w.path->getTeilstrecken();
      if (own.GetSize() <= index || other.GetSize() <= index) return false;
      // In a store whose sections lie at one place each the sections before one are the same
      // on every flow path through it.
      const vxNetFliesswegStore* store = path.getStore();
      if (store && store == w.path->getStore() && store->order() && store->order()->sectionsOnce) return true;
      auto a = own.begin();
      auto b = other.begin();
      for (INT_PTR k = 0; k <= index; ++k, ++a, ++b)
        if (*a != *b) return false;
      return true;
    }
    // A branching section the current walk passes at `index` with `largest`.
    void passed(INT_PTR index, int32_t largest) { m_passed.emplace_back(index, largest); }
    // A section was calculated: nothing learnt holds any more.
    void calculated() { ++m_generation; }
    // The end of the walk of `path`, which was quiet below `firstLoud` (the lowest index that
    // reported or changed, else INT_PTR max).
    void walked(const vxNetFliessweg& path, INT_PTR firstLoud) {
      for (const auto& [index, largest] : m_passed) {
        if (index >= firstLoud) continue;
        Walk& w = m_quiet[path.getTeilstreckeAt(index)];
        if (w.generation == m_generation && w.largest >= largest) continue;
        w = {&path, index, largest, m_generation};
      }
      m_passed.clear();
    }

   private:
    struct Walk {
      const vxNetFliessweg* path = nullptr;
      INT_PTR index = 0;
      int32_t largest = 0;
      uint64_t generation = 0;
    };
    std::unordered_map<const vxNetTeilstrecke*, Walk> m_quiet;
    std::vector<std::pair<INT_PTR, int32_t>> m_passed;
    uint64_t m_generation = 1;
  };

  // A pass of falling dimensions over the flow paths begins: its walks are learnt until endWalks.
  void beginWalks() { m_walks.emplace(); }
  void endWalks() { m_walks.reset(); }
  // The walks of the pass running now; null outside one.
  QuietWalks* walks() { return m_walks ? &*m_walks : nullptr; }

 private:
  vxNetAnlage& m_installation;
  std::optional<StatischeDrueckeOrder> m_pressureOrder;
  std::optional<vxNetFliessweg::SectionLengths> m_lengths;
  KnownSizes m_known;
  HeldBalance m_held;
  PathPoints m_points;
  std::optional<QuietWalks> m_walks;
  StageTreeSums* m_treeSums = nullptr;
};
