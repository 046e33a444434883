// A flow path: the chain of pipe sections from a net start to one net end (or the loop of a
// circulation), with its summed lengths, heights and pressure balance.
#pragma once

#include <cstdint>
#include <new>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>
#include <netframework/ReportElementIds.h>
#include <netframework/vxNetObject.h>

#include "netmodel/BauteilRecords.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetTeilstrecke.h"

// The sections of a flow path from the source to its end: a light view of one or a few pieces of
// section lists (the path's own list, or pieces of the store its flow paths share), valid while
// the path stays as it is. Size, index and iteration, as the callers use them.
class vxNetFliesswegSections {
 public:
  // `count` sections from `data` on; never empty.
  struct Piece {
    vxNetTeilstrecke* const* data = nullptr;
    INT_PTR count = 0;
  };

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = vxNetTeilstrecke*;
    using difference_type = std::ptrdiff_t;
    using pointer = vxNetTeilstrecke* const*;
    using reference = vxNetTeilstrecke* const&;
    const_iterator() = default;
    reference operator*() const { return m_piece->data[m_offset]; }
    const_iterator& operator++() {
      step();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      step();
      return before;
    }
    bool operator==(const const_iterator& other) const { return m_index == other.m_index; }
    bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

   private:
    friend class vxNetFliesswegSections;
    const_iterator(const Piece* piece, INT_PTR index) : m_piece(piece), m_index(index) {}
    void step() {
      ++m_index;
      if (++m_offset == m_piece->count) {
        ++m_piece;
        m_offset = 0;
      }
    }
    const Piece* m_piece = nullptr;
    INT_PTR m_offset = 0;
    INT_PTR m_index = 0;
  };

  // A list of its own: one piece.
  explicit vxNetFliesswegSections(const vxNetTeilstreckeArray& list)
      : m_single{list.GetData(), list.GetSize()}, m_size(list.GetSize()) {}
  // `pieceCount` pieces of `size` sections together.
  vxNetFliesswegSections(const Piece* pieces, size_t pieceCount, INT_PTR size)
      : m_pieces(pieces), m_pieceCount(pieceCount), m_size(size) {}
  INT_PTR GetSize() const { return m_size; }
  INT_PTR GetCount() const { return m_size; }
  bool IsEmpty() const { return m_size == 0; }
  INT_PTR GetUpperBound() const { return m_size - 1; }
  vxNetTeilstrecke* operator[](INT_PTR index) const { return *slot(index); }
  vxNetTeilstrecke* GetAt(INT_PTR index) const { return *slot(index); }
  // Where the list or store holds the section at `index`.
  vxNetTeilstrecke* const* slotAt(INT_PTR index) const { return slot(index); }
  const_iterator begin() const { return const_iterator(first(), 0); }
  const_iterator end() const { return const_iterator(first() + pieceCount(), m_size); }
  // The sections into an array of their own, in their order.
  void copyTo(vxNetTeilstreckeArray& out) const {
    out.SetSize(m_size);
    INT_PTR at = 0;
    for (const Piece* p = first(); p != first() + pieceCount(); ++p)
      for (INT_PTR k = 0; k < p->count; ++k) out[at++] = p->data[k];
  }
  // `visit(index, slot)` of each section from the last to the first; `slot` points at the section
  // in the list or store that holds it.
  template <class Visit>
  void eachBackward(Visit visit) const {
    INT_PTR index = m_size;
    for (const Piece* p = first() + pieceCount(); p-- != first();)
      for (INT_PTR k = p->count; k-- > 0;) visit(--index, p->data + k);
  }
  // The same while `visit` answers true.
  template <class Visit>
  void eachBackwardWhile(Visit visit) const {
    INT_PTR index = m_size;
    for (const Piece* p = first() + pieceCount(); p-- != first();)
      for (INT_PTR k = p->count; k-- > 0;)
        if (!visit(--index, p->data + k)) return;
  }
  const Piece* pieces() const { return first(); }
  size_t pieceCount() const { return m_pieces ? m_pieceCount : (m_size > 0 ? 1 : 0); }

 private:
  const Piece* first() const { return m_pieces ? m_pieces : &m_single; }
  vxNetTeilstrecke* const* slot(INT_PTR index) const {
    const Piece* p = first();
    while (index >= p->count) index -= (p++)->count;
    return p->data + index;
  }
  Piece m_single;  // a list of its own
  const Piece* m_pieces = nullptr;
  size_t m_pieceCount = 0;
  INT_PTR m_size = 0;
};

// The sections the flow paths of a capture share: each section of the tree of their ways once,
// each flow path a few pieces of it (its parent's prefix and its own tail).
class vxNetFliesswegStore {
 public:
  explicit vxNetFliesswegStore(std::vector<vxNetTeilstrecke*> sections) : m_sections(std::move(sections)) {}
  vxNetTeilstrecke* const* data() const { return m_sections.data(); }
  size_t size() const { return m_sections.size(); }
  // The flow paths of the store in the tree's order, and for the section at each place of the
  // store the range of them through it and the place in the order of the earliest of them.
  struct Through {
    uint32_t begin = 0;
    uint32_t end = 0;
    uint32_t earliest = 0;
  };
  void setOrder(std::shared_ptr<const vxNetFliesswegOrder> order, std::vector<Through> through) {
    m_order = std::move(order);
    m_through = std::move(through);
  }
  const std::shared_ptr<const vxNetFliesswegOrder>& order() const { return m_order; }
  const std::vector<Through>& through() const { return m_through; }

 private:
  friend class vxNetFliessweg;
  std::vector<vxNetTeilstrecke*> m_sections;
  std::shared_ptr<const vxNetFliesswegOrder> m_order;
  std::vector<Through> m_through;  // by place in m_sections; empty without order
  // The length table's entry of each section, for the tables whose sections are in the order of
  // serial m_lengthsSerial (SectionLengths::orderSerial; 0: none); the entries of the orders used
  // before are kept aside, the latest last (a step's table of the network and those of an
  // installation alternate).
  mutable std::vector<uint32_t> m_lengthEntries;
  mutable uint64_t m_lengthsSerial = 0;
  static constexpr size_t kSpareOrders = 3;
  mutable std::vector<std::pair<uint64_t, std::vector<uint32_t>>> m_spareEntries;
};

class vxNetFliessweg : public vxNetObject {
  DECLARE_DYNCREATE(vxNetFliessweg)

 public:
  // Flow paths live in the model's block storage (NetModelBlocks).
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* block, std::size_t size) noexcept;

  // Results of the lowered-operation stages 1 and 2.
  struct UFCData {
    virtual ~UFCData() = default;
    CDruckbilanz bilanz[2];
    // The circulation results of stage 1 or 2, created when asked with the create flag.
    CZirkFliesswegErgebnis* getStufe1Ergebnis(bool create) { return stufe(0, create); }
    CZirkFliesswegErgebnis* getStufe2Ergebnis(bool create) { return stufe(1, create); }

   private:
    CZirkFliesswegErgebnis* stufe(int index, bool create);
    std::unique_ptr<CZirkFliesswegErgebnis> m_stufen[2];
  };

  vxNetFliessweg();
  ~vxNetFliessweg() override;
  vxNetFliessweg(const vxNetFliessweg&) = delete;
  vxNetFliessweg& operator=(const vxNetFliessweg&) = delete;

  // The flow path's own traversal mark.
  void setVisited(bool visited) override;
  bool isVisited() const override;
  // Sums the circulation results of the sections (the circulation calculation fills it).
  virtual void accumulateSectionResults();
  // The n-th balancing valve (first of each own section, counted from 1); null when fewer.
  vxNetBauteil* getStrangventil(int n) const;
  // Circulation flow path whose loop (own sections or the partner's) holds the pump; a heater with
  // built-in circulation pump serves every circulation flow path.
  bool isServedByPump(const vxNetBauteil* pump) const;
  // Own sections from the last to the first: each section's heat losses (counted once) are added to
  // the downstream sums of it and of every section before it.
  void accumulateDownstreamHeatLoss();
  // Total pressure loss (normal set, Pa) of the own sections after the component's section (all when
  // null) and of the partner's; the disinfection sum into the out value. Each section is recomputed.
  double getDruckverlustAb(const vxNetBauteil* component, double& disinfection);

  // Section cursor.
  vxNetTeilstrecke* firstTeilstrecke();
  vxNetTeilstrecke* nextTeilstrecke();
  vxNetTeilstrecke* lastTeilstrecke();
  vxNetTeilstrecke* getTeilstreckeAt(INT_PTR index) const;
  INT_PTR getTeilstreckenCount() const { return m_count; }
  vxNetFliesswegSections getTeilstrecken() const {
    return m_store ? vxNetFliesswegSections(m_pieces.data(), m_pieces.size(), m_count)
                   : vxNetFliesswegSections(&m_ownPiece, m_count > 0 ? 1 : 0, m_count);
  }
  // Asks the memory of the section list ahead (a hint, for walks over many flow paths).
  void prefetchTeilstrecken() const {
    const vxNetFliesswegSections::Piece& last = m_store ? m_pieces.back() : m_ownPiece;
    if (m_count > 0) __builtin_prefetch(last.data + last.count - 1);
  }
  // The sections as pieces of the shared store (a path of it = its parent's prefix and its own
  // tail); the path's own list is given up. An edit copies the sections out into a list of the
  // path's own.
  void shareTeilstrecken(std::shared_ptr<const vxNetFliesswegStore> store,
                         std::vector<vxNetFliesswegSections::Piece> pieces);
  // Whether the sections are pieces of a shared store.
  bool sharesTeilstrecken() const { return m_store != nullptr; }
  const vxNetFliesswegStore* getStore() const { return m_store.get(); }
  // The path's place in an order of flow paths (kept through edits: the sections' ranges of the
  // order name the path as the capture listed it).
  void setListedAt(const vxNetFliesswegOrder* order, uint32_t at) {
    m_listedIn = order;
    m_listedAt = at;
  }
  const vxNetFliesswegOrder* getListedOrder() const { return m_listedIn; }
  uint32_t getListedAt() const { return m_listedAt; }
  // Whether listings and reports name the path by the one it branches from (`parent`, null for
  // none) and its sections after the `shared` first ones: a path of a store made so (its order
  // lists short), unchanged since, branching from a path also unchanged.
  bool getShortForm(const vxNetFliessweg*& parent, INT_PTR& shared) const;
  bool isListedIn(const vxNetFliesswegOrder* order, const std::vector<std::pair<uint32_t, uint32_t>>& ranges) const {
    if (m_listedIn != order) return false;
    for (const auto& [begin, end] : ranges)
      if (m_listedAt >= begin && m_listedAt < end) return true;
    return false;
  }

  // A new section of the list's components, appended; null for an empty list. The caller owns it.
  vxNetTeilstrecke* addTeilstrecke(const smallbuffer& components);
  // Appends unless held already: 1, also when held; 0 for null.
  int appendTeilstrecke(vxNetTeilstrecke* section);
  int removeTeilstrecke(vxNetTeilstrecke* section);
  void appendTeilstreckenOf(const vxNetFliessweg& other);
  // Appends the sections in their order, none searched for.
  void appendTeilstrecken(const vxNetTeilstreckeArray& sections);
  bool containsTeilstrecke(const vxNetTeilstrecke* section) const;
  bool containsBauteil(const vxNetBauteil* component) const;
  bool containsBauteilOrHeater(const vxNetBauteil* component) const;
  bool findTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section) const;
  bool findBauteilByNumber(int32_t number, vxNetBauteil*& component) const;
  bool getExtents(vxBaseExtents& box) const;
  // Appends the identifiers: sections from the last to the first, components likewise (each
  // section's shared run; the list of them is kept and serves while every section holds the
  // same run). In the short form (getShortForm) the own sections, then the end of the path
  // branched from.
  void collectElementIds(ReportElementIds& ids) const;
  // Appends the components' identifiers in flow order: the sections' runs from the first section
  // to the last (the list of them is kept like that of collectElementIds). In the short form
  // (getShortForm) the end of the path branched from, then the runs of the own sections.
  void collectComponentIds(ReportElementIds& ids) const;
  // Forgets the list collectComponentIds keeps (the next call makes it again).
  void forgetComponentIds() { m_componentIds.RemoveAll(); }
  CString getEndName() const;
  bool isEndHeightGiven() const;
  double getEndHeightDifference() const;
  void setEndHeightDifference(double difference);
  bool startAnswersQuery35() const;
  // An end component that is no end cap.
  bool hasEndBauteil() const;
  // The circulation results, created on the first call.
  CZirkFliesswegErgebnis* getSummary();
  CZirkFliesswegErgebnis* getZirkErgebnis() const { return m_zirkErgebnis.get(); }
  bool isZirkFliessweg() const { return m_end == nullptr && m_zirkErgebnis != nullptr; }
  // Length of the circulation loop; 0 without circulation results.
  float getLength() const;
  // Equivalent length of the bends and fittings of the circulation loop's sections; 0 without
  // circulation results.
  float getRefLaengeSumme() const;
  // Start and end component for an index below 0, else the entries at index and index + 1 of
  // the component list; false when one is missing.
  bool getBauteilPair(int index, vxNetBauteil*& first, vxNetBauteil*& second) const;
  // Section lengths worked out once for many flow paths. Each content of a table has its own
  // serial number: a table filled again with the same lengths of the same sections, in the same
  // order, takes the serial of the one before, so that a flow path keeps the lengths of its
  // sections while they are the same.
  class SectionLengths {
   public:
    // Adds the section's length unless it is held already.
    void emplace(const vxNetTeilstrecke* section, float length);
    // Adds the own length of each section of the arrays, in their order.
    void emplaceOwn(std::initializer_list<const vxNetTeilstreckeArray*> sections);
    // The held length, null when the section has none.
    const float* find(const vxNetTeilstrecke* section) const;
    // The number of the entry that holds the section's length; kNotHeld when none.
    uint32_t entryOf(const vxNetTeilstrecke* section) const;
    static constexpr uint32_t kNotHeld = UINT32_MAX;
    uint64_t serial() const;
    // The serial of the sections' order alone: tables that hold the same sections in the same
    // order have one, whatever their lengths (their entries are the same).
    uint64_t orderSerial() const;

   private:
    friend class vxNetFliessweg;
    // emplaceOwn, telling `added(section, length)` of each section added.
    template <class Added>
    void emplaceEach(std::initializer_list<const vxNetTeilstreckeArray*> sections, Added added);
    using Entry = std::pair<const vxNetTeilstrecke*, float>;
    std::vector<Entry> m_entries;                                             // as added; the first of a section holds
    mutable std::unordered_map<const vxNetTeilstrecke*, uint32_t> m_lengths;  // the first m_indexed entries
    mutable size_t m_indexed = 0;
    mutable uint64_t m_serial = 0;       // 0: not numbered since the last addition
    mutable uint64_t m_orderSerial = 0;  // the same for orderSerial
  };
  // accumulateSections(false, -1, lengths) of many flow paths one after the other, each section
  // read once: the sections of each store laid out in its order with what the sums take of them
  // (entry, length, parts, height), each flow path's walk over that; the height corrections the
  // walks leave are set by finish() (or at the end). Where a flow path is no path of a store
  // whose sections the table holds all, every path is taken on its own. Above the tree bound (the
  // flow paths' sections together), where each store's sections lie at one place each, each
  // section's sums are taken once along the store's tree, from the root, and a flow path's are
  // those of its last section.
  class BalanceWalk {
   public:
    BalanceWalk(const SectionLengths& lengths, const vxNetFliessweg* const* paths, size_t count);
    BalanceWalk(const BalanceWalk&) = delete;
    BalanceWalk& operator=(const BalanceWalk&) = delete;
    ~BalanceWalk();
    // The path's balance as accumulateSections(false, -1, lengths) takes it.
    void accumulate(vxNetFliessweg& path);
    void finish();
    // Whether the paths are walked over their stores (else each is taken on its own).
    bool walked() const { return m_walked; }
    bool alongTree() const { return m_tree; }

   private:
    struct Laid;
    struct Sections;
    Laid& laidOf(const vxNetFliesswegStore* store);
    const SectionLengths* m_lengths;
    std::unique_ptr<Sections> m_sections;
    bool m_walked = false;  // the walks over laid-out stores (else each path on its own)
    bool m_tree = false;    // the sums along the stores' trees
    std::vector<std::unique_ptr<Laid>> m_laid;
  };
  // The store of every flow path of the array when their sums go along its tree (its sections
  // at one place each, the paths' sections together above treeSumBound()); else null.
  static const vxNetFliesswegStore* sumTree(const vxNetFliesswegArray& paths);
  static constexpr uint32_t kNoPlace = UINT32_MAX;
  // For each place of the store the place of the section before it on its flow paths (kNoPlace
  // at a root), from the pieces of the paths; parents come before their children.
  static std::vector<uint32_t> treeParents(const vxNetFliesswegStore& store, const vxNetFliesswegArray& paths);
  // The place in its store of the last section (a path of a store).
  uint32_t lastPlace() const {
    const vxNetFliesswegSections::Piece& end = m_pieces.back();
    return static_cast<uint32_t>(end.data + end.count - 1 - m_store->data());
  }
  // The flow paths' sections together above which their sums are taken along the tree.
  static uint64_t treeSumBound();
  // Sets it; answers the one before.
  static uint64_t setTreeSumBound(uint64_t bound);
  // `lengths`, when given, holds the lengths of (some of) the sections.
  void sumSections(int group, const SectionLengths* lengths = nullptr);
  void accumulateSections(bool recompute, int group, const SectionLengths* lengths = nullptr);
  // What a section adds to a balance.
  struct SectionParts {
    float apparatusLoss1 = 0.0f;
    float apparatusLoss2 = 0.0f;
    float zetaLoss = 0.0f;
    float frictionLoss = 0.0f;
    float total = 0.0f;
    float geodetic = 0.0f;
    float pumpPressure = 0.0f;
    static SectionParts of(const vxNetTeilstrecke& section) {
      const CDruckverlust& loss = section.getDruckverlust();
      return {loss.apparatusLoss1, loss.apparatusLoss2,          loss.zetaLoss,
              loss.frictionLoss,   loss.getGesamtDruckverlust(), static_cast<float>(section.getGeodaetischerDruck()),
              loss.pumpPressure};
    }
  };
  // A balance's parts and length summed in double (along the tree of a store).
  struct BalanceSums {
    double apparatusLoss1 = 0.0;
    double apparatusLoss2 = 0.0;
    double zetaLoss = 0.0;
    double frictionLoss = 0.0;
    double total = 0.0;
    double geodetic = 0.0;
    double pumpPressure = 0.0;
    double length = 0.0;
    // Adds `sign` times the other's parts (a sign of 1 or -1 adds or takes them exactly).
    void add(const BalanceSums& other, double sign = 1.0) {
      apparatusLoss1 += sign * other.apparatusLoss1;
      apparatusLoss2 += sign * other.apparatusLoss2;
      zetaLoss += sign * other.zetaLoss;
      frictionLoss += sign * other.frictionLoss;
      total += sign * other.total;
      geodetic += sign * other.geodetic;
      pumpPressure += sign * other.pumpPressure;
      length += sign * other.length;
    }
    // Adds what a section adds, with its length.
    void add(const SectionParts& parts, float sectionLength) {
      add(BalanceSums{parts.apparatusLoss1, parts.apparatusLoss2, parts.zetaLoss, parts.frictionLoss, parts.total,
                      parts.geodetic, parts.pumpPressure, sectionLength});
    }
    // The sums as a balance of the calculation's floats (the length apart).
    CDruckbilanz toBalance() const;
  };
  // accumulateSections(false, group) once more without visiting the sections: `parts` are what the
  // group's sections add, in the order that walks them (the last section first). The summed length
  // stays; it holds while the section list and lengths, and the height corrections but the last
  // section's, are those the last walk of the group left.
  void accumulateParts(int group, const std::vector<SectionParts>& parts);
  // The balance of the group from sums taken elsewhere (along the tree): its supply and end
  // pressures, the summed parts and the summed length; the heights stay as they are.
  void takeBalance(int group, const CDruckbilanz& sums, float length) {
    takeBalancePressures(group);
    takeBalanceSums(sums);
    m_summedLength = length;
  }
  // accumulateSections(false, -1) of every path, the last first; the sections
  // of the arrays are measured once, not once per flow path through them.
  static void accumulateAll(const vxNetFliesswegArray& paths,
                            std::initializer_list<const vxNetTeilstreckeArray*> sections);
  void determineMedium();
  // determineMedium() of every path, each section's medium determined once.
  static void determineMediumAll(const vxNetFliesswegArray& paths);
  void selectInView() const;

  // Plain accessors.
  CDruckbilanz& getDruckbilanz() { return m_bilanz; }
  const CDruckbilanz& getDruckbilanz() const { return m_bilanz; }
  float getSummedLength() const { return m_summedLength; }
  double getSummedHeight() const { return m_summedHeight; }
  uint32_t getMedium() const { return m_medium; }
  void setMedium(uint32_t medium) { m_medium = medium; }
  // Partial balances of the path: the components on the way that have an outlet pressure (the
  // sizing counts them).
  int32_t getTeilbilanzCount() const { return m_value; }
  void setTeilbilanzCount(int32_t count) { m_value = count; }
  vxNetBauteilArray& getBauteilListe() { return m_bauteile; }
  const vxNetBauteilArray& getBauteilListe() const { return m_bauteile; }
  vxNetBauteil* getEndBauteil() const { return m_end; }
  void setEndBauteil(vxNetBauteil* component) { m_end = component; }
  vxNetBauteil* getStartBauteil() const { return m_start; }
  void setStartBauteil(vxNetBauteil* component) { m_start = component; }
  vxNetFliessweg* getZirkPartner() const { return m_zirkPartner; }
  void setZirkPartner(vxNetFliessweg* path) { m_zirkPartner = path; }
  vxNetFliessweg* getVorlaufFliessweg() const { return m_vorlauf.get(); }
  // Takes ownership; the previous supply flow path is deleted.
  void setVorlaufFliessweg(vxNetFliessweg* path) { m_vorlauf.reset(path); }
  // The flow path a circulation flow path continues: its own supply flow path, else its
  // circulation partner (the draw-off flow path); null for neither.
  const vxNetFliessweg* getSupplyFliessweg() const { return m_vorlauf ? m_vorlauf.get() : m_zirkPartner; }
  UFCData* getUFCData(bool create = true);
  // A result a check attaches to the flow path (the ejection time); owned, replaced by the next run.
  class AttachedResult {
   public:
    virtual ~AttachedResult() = default;
  };
  AttachedResult* getAusstosszeitErgebnis() const { return m_ausstosszeit.get(); }
  void setAusstosszeitErgebnis(std::unique_ptr<AttachedResult> result) { m_ausstosszeit = std::move(result); }
  // The inliner model of a circulation flow path (owned; null without inliner).
  AttachedResult* getInlinerModell() const { return m_inliner.get(); }
  void setInlinerModell(std::unique_ptr<AttachedResult> model) { m_inliner = std::move(model); }

 private:
  // The medium from the sections' media as they are.
  void takeMediumFromSections();
  // The table's entry of each section of the list (m_lengthEntries), taken again when the table's
  // content or the list changed.
  void lengthsOf(const SectionLengths& lengths);
  // The store's entries in the table (m_lengthEntries), taken again when the table's order changed.
  static void storeEntriesOf(const vxNetFliesswegStore& store, const SectionLengths& lengths);
  // The sum of the sections' heights, the last first, each without its height correction; kept
  // while the list, the scale and the sections' cached heights stay.
  double heightsOf(const vxNetTeilstrecke::HeightScale& scale);
  void forgetSums() {
    m_lengthsSerial = 0;
    m_heights.held = false;
  }
  // The last section's height correction that makes the summed height the end's given one.
  void correctEndHeight();
  // The balance's supply and end pressures of the group, reset first.
  void takeBalancePressures(int group);
  // The summed parts into the balance (the lowered-operation calculation keeps that of its stage).
  void takeBalanceSums(const CDruckbilanz& sum);
  // The table's entry of the section at index, held at `slot` (after lengthsOf of the table).
  uint32_t entryAt(INT_PTR index, vxNetTeilstrecke* const* slot) const {
    return m_store ? m_store->m_lengthEntries[static_cast<size_t>(slot - m_store->data())]
                   : m_lengthEntries[static_cast<size_t>(index)];
  }
  // The section's length in the sums: the table's where it holds one (after lengthsOf of it).
  float lengthAt(INT_PTR index, vxNetTeilstrecke* const* slot, const SectionLengths* lengths) const;
  // The sections into a list of the path's own, before an edit.
  void ownTeilstrecken();
  // The own list's piece after it changed.
  void takeOwnPiece() {
    m_ownPiece = {m_teilstrecken.GetData(), m_teilstrecken.GetSize()};
    m_count = m_teilstrecken.GetSize();
  }

  CDruckbilanz m_bilanz;
  bool m_ownVisited = false;
  float m_summedLength = 0.0f;
  double m_summedHeight = 0.0;
  uint32_t m_medium = 0;
  int32_t m_value = 0;
  std::unique_ptr<CZirkFliesswegErgebnis> m_zirkErgebnis;
  int32_t m_cursor = 0;
  // The sections (not owned): a list of the path's own (m_ownPiece its piece), or pieces of a
  // store shared with other flow paths.
  vxNetTeilstreckeArray m_teilstrecken;
  vxNetFliesswegSections::Piece m_ownPiece;
  std::shared_ptr<const vxNetFliesswegStore> m_store;
  std::vector<vxNetFliesswegSections::Piece> m_pieces;
  INT_PTR m_count = 0;
  const vxNetFliesswegOrder* m_listedIn = nullptr;  // not owned
  uint32_t m_listedAt = 0;
  mutable ReportElementIds m_elementIds;    // collectElementIds: the sections' runs taken last
  mutable ReportElementIds m_componentIds;  // collectComponentIds: the sections' runs taken last
  // The entry of each section of the own list, in their order, in the tables of serial
  // m_lengthsSerial (one content: each such table holds the same lengths at the same entries);
  // SectionLengths::kNotHeld where none, the section is asked then. Serial 0 holds nothing; a
  // change of the list clears it. A path of a store takes the store's entries.
  std::vector<uint32_t> m_lengthEntries;
  uint64_t m_lengthsSerial = 0;
  // The sum of heightsOf and what it was taken with.
  struct HeldHeights {
    bool held = false;
    const void* settings = nullptr;
    double factor = 0.0;
    double unit = 0.0;
    uint64_t generation = 0;
    double sum = 0.0;
  } m_heights;
  vxNetBauteilArray m_bauteile;  // not owned
  vxNetBauteil* m_end = nullptr;
  vxNetBauteil* m_start = nullptr;
  vxNetFliessweg* m_zirkPartner = nullptr;  // not owned
  std::unique_ptr<vxNetFliessweg> m_vorlauf;
  std::unique_ptr<UFCData> m_ufcData;
  std::unique_ptr<AttachedResult> m_ausstosszeit;
  std::unique_ptr<AttachedResult> m_inliner;
};

// Water temperature (K) of a medium at a section: hot media take the hot-water temperature of the
// first water heater found on the flow path from the section towards the source.
double GetMediumTemperatur(int medium, vxNetFliessweg* path, vxNetTeilstrecke* section);
// The first water heater (110) on the flow path, walking its sections from the given one (the
// last section when it is not on the path) towards the source; null when none.
vxNetBauteil* FindSupplyHeater(vxNetFliessweg* path, vxNetTeilstrecke* section);
