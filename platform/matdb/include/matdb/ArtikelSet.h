// Article sets: the articles with quantities that a component needs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "afx/wintypes.h"
#include "matdb/matdbtypes.h"

// One article of a set with its quantity.
class CArtikelSetItem {
 public:
  MATHANDLE m_hArtikel = 0;      // article
  MATHANDLE m_hArtikelOrig = 0;  // article the item was created with
  float m_fMenge = 0.0f;         // quantity
  int32_t m_nFlags = 0;          // item flags (number given to Add)
};

// The articles a component needs, with the group row the set was filled from
// and whether it still equals that group.
class CArtikelSet {
 public:
  CArtikelSet() = default;
  CArtikelSet(const CArtikelSet& other);
  CArtikelSet& operator=(const CArtikelSet& other);
  // Appends copies of the other set's items.
  CArtikelSet& operator+=(const CArtikelSet& other);
  ~CArtikelSet() = default;

  CArtikelSetItem* Add(float quantity, MATHANDLE article, int number);
  // Deletes the items.
  void RemoveAll();
  // Removes and deletes one item; false when it is not in the set.
  bool RemoveItem(const CArtikelSetItem* item);
  // Deletes the items and forgets value, group and marks.
  void Clear();
  bool IsEmpty() const { return m_items.empty(); }
  int GetCount() const { return static_cast<int>(m_items.size()); }

  POSITION GetHeadPosition() const;
  CArtikelSetItem* GetNext(POSITION& pos) const;

  // Recomputes the standard flag: the set holds exactly the items of its
  // group (article and quantity, in order). Returns the flag.
  bool CheckStandard();

  float m_fWert = 0.0f;             // value of the set
  MATHANDLE m_hGruppenTabelle = 0;  // group table it was filled from
  MATHANDLE m_hGruppe = 0;          // group row it was filled from
  bool m_bZurueckgesetzt = false;   // reset to its group or emptied
  bool m_bStandard = false;         // equals its group
  MATHANDLE m_hArtikelTabelle = 0;  // table the article dialog offers (matdbBindArticleTable)

 private:
  std::vector<std::unique_ptr<CArtikelSetItem>> m_items;
};
