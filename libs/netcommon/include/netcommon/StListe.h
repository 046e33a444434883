// Bill-of-material lines and the list that merges, rounds and sorts them
// with manufacturer headings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "afx/collections.h"
#include "afx/string.h"
#include "netcommon/NetcommonExport.h"

class StListeJournal;

// One line of a bill of material: an article with its quantity, or a text line.
struct NETCOMMON_API StLEntry {
  StLEntry() = default;
  StLEntry(float quantity, const CString& unit, const CString& manufacturer, const CString& catalog,
           const CString& articleNumber, const CString& shortText, const CString& dimensionText,
           const CString& articleKey, int dimensionValue, int alternative);

  // 1 when the line is counted in whole pieces.
  int IsStueckArtikel() const;

  float quantity = 0.0f;
  CString unit;  // "_VT": a text-only line
  CString manufacturer;
  CString catalog;
  CString articleNumber;
  CString heading;
  CString shortText;
  CString dimensionText;
  CString articleKey;
  int dimensionValue = 0;
  int alternative = 0;
};

// The bill of material; owns its lines and walks them with Start and Step.
class NETCOMMON_API StListeClass : public CTypedPtrArray<CPtrArray, StLEntry*> {
 public:
  StListeClass();
  ~StListeClass();
  StListeClass(const StListeClass&) = delete;
  StListeClass& operator=(const StListeClass&) = delete;

  // Adds an article, or adds its quantity to an equal line of the same unit.
  void AddMMDArtikel(float quantity, const CString& unit, const CString& manufacturer, const CString& catalog,
                     const CString& articleNumber, const CString& shortText, const CString& dimensionText,
                     int dimensionValue, const CString& articleKey, int alternative);

  StLEntry* Start();
  StLEntry* Step();

  // Rounds, sorts by manufacturer and sets the manufacturer headings.
  void Sort(CString preferredManufacturer, CString anonymousManufacturer);
  // Rounds, sorts by article kind and sets the group headings from the
  // dimension texts.
  void SortPipes(CString preferredManufacturer);

  void roundQuantities();
  void clear();

 private:
  friend class StListeJournal;
  // The line that took the add (merged or appended), -1 for none; as AddMMDArtikel.
  INT_PTR merge(float quantity, const CString& unit, const CString& manufacturer, const CString& catalog,
                const CString& articleNumber, const CString& shortText, const CString& dimensionText,
                int dimensionValue, const CString& articleKey, int alternative);
  // New whenever the lines may have moved or changed (made, sorted, cleared): a journal's replay
  // keeps where its lines went on this list while it stays the same.
  uint64_t m_serial = 0;
  int m_cursor = 0;
  StListeJournal* m_journal = nullptr;  // set: adds are noted there, not merged
  int m_journalTarget = 0;
};

// The adds made to lists joined to it, noted in their order instead of merged, to be made again
// on other lists with the same sums in the same order. A line's texts are kept once however often
// it is added.
class NETCOMMON_API StListeJournal {
 public:
  StListeJournal() = default;
  StListeJournal(const StListeJournal&) = delete;
  StListeJournal& operator=(const StListeJournal&) = delete;

  // The list's adds go here under `target` (0 or 1) while the join lives; the list stays as it was.
  class NETCOMMON_API Join {
   public:
    Join(StListeJournal& journal, StListeClass& list, int target);
    ~Join();
    Join(const Join&) = delete;
    Join& operator=(const Join&) = delete;

   private:
    StListeClass& m_list;
    StListeJournal* m_previous;
    int m_previousTarget;
  };

  // The number of adds noted so far.
  size_t size() const { return m_adds.size(); }
  // The adds [from, to) made again: target 0 on `first`, 1 on `second` (left out where null).
  void replay(size_t from, size_t to, StListeClass& first, StListeClass* second) const;
  void clear();

 private:
  friend class StListeClass;
  void note(int target, float quantity, const CString& unit, const CString& manufacturer, const CString& catalog,
            const CString& articleNumber, const CString& shortText, const CString& dimensionText, int dimensionValue,
            const CString& articleKey, int alternative);

  struct Noted {
    uint32_t line;
    float quantity;
    int target;
  };
  std::vector<Noted> m_adds;
  std::vector<StLEntry> m_lines;                      // each distinct line once, its quantity unused
  std::unordered_multimap<size_t, uint32_t> m_index;  // by a hash of the line's fields
  // Per list replayed on (by its serial), where each line's adds go: the list's line and its index
  // plus one (0: not yet known). A list's lines before it do not change while the serial stays, so
  // an add takes the same line again.
  struct Placed {
    uint64_t serial = 0;
    std::vector<std::pair<INT_PTR, const StLEntry*>> at;
  };
  mutable std::vector<Placed> m_placed;
  mutable size_t m_nextPlaced = 0;
  Placed& placedOn(const StListeClass& list) const;
};
