// Article sets: items with POSITION walking, copies, and the comparison with
// the group row they were filled from.
#include "matdb/ArtikelSet.h"

#include <cstdint>

#include "matdb/matdb.h"

namespace {

// An index is stored plus one, so that item 0 becomes 1 and does not look like the null POSITION
// that ends a walk.
POSITION toPosition(size_t index) { return reinterpret_cast<POSITION>(static_cast<uintptr_t>(index + 1)); }

size_t fromPosition(POSITION pos) { return static_cast<size_t>(reinterpret_cast<uintptr_t>(pos)) - 1; }

}  // namespace

CArtikelSet::CArtikelSet(const CArtikelSet& other) { *this = other; }

CArtikelSet& CArtikelSet::operator=(const CArtikelSet& other) {
  // Without this check the clear below would empty the source before it is copied.
  if (this == &other) return *this;
  m_items.clear();
  *this += other;
  m_fWert = other.m_fWert;
  m_hGruppenTabelle = other.m_hGruppenTabelle;
  m_hGruppe = other.m_hGruppe;
  m_bZurueckgesetzt = other.m_bZurueckgesetzt;
  m_bStandard = other.m_bStandard;
  m_hArtikelTabelle = other.m_hArtikelTabelle;
  return *this;
}

CArtikelSet& CArtikelSet::operator+=(const CArtikelSet& other) {
  const size_t count = other.m_items.size();  // stable when adding a set to itself
  m_items.reserve(m_items.size() + count);
  for (size_t i = 0; i < count; ++i) m_items.push_back(std::make_unique<CArtikelSetItem>(*other.m_items[i]));
  return *this;
}

// The set owns the item. The returned pointer survives further Add calls, because a growing vector
// moves only the unique_ptrs, and it ends with the item's removal.
CArtikelSetItem* CArtikelSet::Add(float quantity, MATHANDLE article, int number) {
  auto item = std::make_unique<CArtikelSetItem>();
  item->m_hArtikel = article;
  item->m_hArtikelOrig = article;
  item->m_fMenge = quantity;
  item->m_nFlags = number;
  m_items.push_back(std::move(item));
  return m_items.back().get();
}

void CArtikelSet::RemoveAll() { m_items.clear(); }

// Compares addresses, not contents; a pointer to an item of another set changes nothing and gives
// false.
bool CArtikelSet::RemoveItem(const CArtikelSetItem* item) {
  for (auto it = m_items.begin(); it != m_items.end(); ++it) {
    if (it->get() != item) continue;
    m_items.erase(it);
    return true;
  }
  return false;
}

void CArtikelSet::Clear() {
  m_items.clear();
  m_fWert = 0.0f;
  m_hGruppenTabelle = 0;
  m_hGruppe = 0;
  m_bZurueckgesetzt = false;
  m_bStandard = false;
  m_hArtikelTabelle = 0;
}

POSITION CArtikelSet::GetHeadPosition() const { return m_items.empty() ? nullptr : toPosition(0); }

// Returns the item at pos and moves pos on; with 3 items the positions run 1, 2, 3 and then null.
CArtikelSetItem* CArtikelSet::GetNext(POSITION& pos) const {
  if (!pos) return nullptr;
  const size_t index = fromPosition(pos);
  // Items may have been removed since the position was taken; the walk then ends.
  if (index >= m_items.size()) {
    pos = nullptr;
    return nullptr;
  }
  pos = index + 1 < m_items.size() ? toPosition(index + 1) : nullptr;
  return m_items[index].get();
}

// True when the items match the filled columns of the group row in order, with exactly equal
// quantities; the result is also kept in m_bStandard. Columns without an article are skipped: a
// row with articles in columns 0 and 2 needs exactly two items.
bool CArtikelSet::CheckStandard() {
  m_bStandard = false;
  if (m_hGruppenTabelle == 0 || m_hGruppe == 0) return false;
  // The group row: column k = item k, sub-index 0 quantity, 1 article.
  size_t next = 0;
  for (int column = 0;; ++column) {
    float quantity = 0.0f;
    if (matdbReadCellFloat(quantity, m_hGruppenTabelle, m_hGruppe, 0, column) != MATDB_OK) break;
    MATHANDLE article = 0;
    if (matdbReadCellHandle(article, m_hGruppenTabelle, m_hGruppe, 1, column) != MATDB_OK || article == 0) continue;
    if (next >= m_items.size()) return false;
    const CArtikelSetItem& item = *m_items[next++];
    CString itemKey, groupKey;
    // A handle belongs to one catalogue, so different handles with the same key text also count as
    // the same article.
    const bool sameArticle =
        item.m_hArtikel == article || (matdbGetKeyText(item.m_hArtikel, itemKey) == MATDB_OK &&
                                       matdbGetKeyText(article, groupKey) == MATDB_OK && itemKey == groupKey);
    if (!sameArticle || item.m_fMenge != quantity) return false;
  }
  m_bStandard = next == m_items.size();
  return m_bStandard;
}
