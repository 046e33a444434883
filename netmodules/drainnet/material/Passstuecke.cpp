// Adapter pieces of pipe systems assembled from fixed lengths: single pieces of "Passstuecke" and
// ready combinations of "Passstuecke_Opt", per nominal size.
#include <algorithm>
#include <vector>

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>

#include "drainnet/AwMaterial.h"

namespace {

void SortLongestFirst(std::vector<sLaenge>& candidates) {
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const sLaenge& a, const sLaenge& b) { return ComparePassstueckLaengen(a, b) < 0; });
}

void AddAll(CArtikelSet& set, const sLaenge& candidate) {
  for (const MATHANDLE article : candidate.artikel) set.Add(1.0f, article, 0);
}

// The rows of the first entry of the combinations' size table: column 0 the length, columns 1, 2
// ... the articles up to the first that cannot be read.
void FillCombinations(MATHANDLE table, int length, int maxLength, CArtikelSet& set) {
  MATHANDLE rows = 0;
  if (matdbGetFirstChild(table, rows) != MATDB_OK || !rows) return;
  std::vector<sLaenge> candidates;
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(rows, row); r == MATDB_OK; r = matdbGetNextRow(rows, row, row)) {
    int32_t value = 0;
    if (matdbReadCellInt(value, rows, row, 0, 0) != MATDB_OK) break;
    if (value <= 0 || (maxLength > 0 && value > maxLength)) continue;
    sLaenge candidate;
    candidate.laenge = value;
    MATHANDLE article = 0;
    for (int column = 1; matdbReadCellHandle(article, rows, row, 0, column) == MATDB_OK; ++column)
      if (article) candidate.artikel.push_back(article);
    if (!candidate.artikel.empty()) candidates.push_back(std::move(candidate));
  }
  if (candidates.empty()) return;
  SortLongestFirst(candidates);
  int remaining = length;
  const sLaenge& longest = candidates.front();
  while (remaining > longest.laenge) {
    remaining -= longest.laenge;
    AddAll(set, longest);
  }
  if (remaining <= 0) return;
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
    if (it->laenge >= remaining) {
      AddAll(set, *it);
      return;
    }
}

// Every row of the size table is a piece; column 0 its length. A length of 0 or less would never
// use up the pipe: such rows are left out.
void FillSinglePieces(MATHANDLE table, int length, int maxLength, CArtikelSet& set) {
  std::vector<sLaenge> candidates;
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(table, row); r == MATDB_OK; r = matdbGetNextRow(table, row, row)) {
    int32_t value = 0;
    if (!row || matdbReadCellInt(value, table, row, 0, 0) != MATDB_OK) continue;
    if (value <= 0 || (maxLength > 0 && value > maxLength)) continue;
    candidates.push_back({value, {row}});
  }
  if (candidates.empty()) return;
  SortLongestFirst(candidates);
  int remaining = length;
  while (remaining > 0) {
    const sLaenge* chosen = &candidates.back();
    for (const sLaenge& c : candidates)
      if (c.laenge <= remaining) {
        chosen = &c;
        break;
      }
    AddAll(set, *chosen);
    remaining -= chosen->laenge;
  }
}

}  // namespace

int ComparePassstueckLaengen(const sLaenge& a, const sLaenge& b) {
  if (a.laenge > b.laenge) return -1;
  if (a.laenge < b.laenge) return 1;
  return 0;
}

MATHANDLE FindPassstueckTabelle(const CString& name, MATHANDLE system, int dn) {
  if (!system) return 0;
  const MATHANDLE table = AwFindNode(system, name);
  if (!table) return 0;
  CString sizeName;
  sizeName.Format(L"DN%d", dn);
  return AwFindNode(table, sizeName);
}

void CollectPassstueckArtikel(MATHANDLE system, int dn, int length, int maxLength, CArtikelSet& set) {
  set.RemoveAll();
  if (length <= 0 || !system) return;
  if (AwFindNode(system, L"Passstuecke_Opt")) {
    if (const MATHANDLE table = FindPassstueckTabelle(L"Passstuecke_Opt", system, dn))
      FillCombinations(table, length, maxLength, set);
    return;
  }
  if (const MATHANDLE table = FindPassstueckTabelle(L"Passstuecke", system, dn))
    FillSinglePieces(table, length, maxLength, set);
}

MATHANDLE GetErstesPassstueckArtikel(MATHANDLE system, int dn) {
  CArtikelSet set;
  CollectPassstueckArtikel(system, dn, 1, 0, set);
  POSITION pos = set.GetHeadPosition();
  const CArtikelSetItem* first = pos ? set.GetNext(pos) : nullptr;
  return first ? first->m_hArtikel : 0;
}
