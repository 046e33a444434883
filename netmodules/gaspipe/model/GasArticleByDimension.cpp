// The gas form of the article lookup by dimension: dimension handles compared over all entries of
// the first connection, an exact-only mode, and a larger article only when it can be adapted.
#include "netmodel/GasArticleByDimension.h"

#include <PipeTab/DimTab.h>
#include <matdb/matdb.h>
#include <netframework/RodeVuzeSystem.h>

#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetBauteilGasExt.h"

namespace {

// Picks from a list of articles the one whose first connection fits a wanted dimension, and finds
// the pipe system behind a gas component. An article whose connection type lists the wanted handle
// wins at once; failing that, and unless only exact hits are allowed, the nearest article of the
// same or larger size that the system can reduce is taken. The article is zeroed at the start,
// while the connection is written only on success.
constexpr int kNoCandidate = 999999;

// Whether the connection's row of the connection table lists the dimension (columns 0, 1, ...).
bool Lists(MATHANDLE table, MATHANDLE connection, MATHANDLE wanted) {
  if (!table || !connection) return false;
  // The row has no known length: the first cell that cannot be read ends the search.
  for (int column = 0;; ++column) {
    MATHANDLE entry = 0;
    if (matdbReadCellHandle(entry, table, connection, 0, column) != MATDB_OK) return false;
    if (entry == wanted) return true;
  }
}

}  // namespace

bool GasFindArtikelByDimension(CRodeVuzeSystem& system, MATHANDLE& article, const std::vector<MATHANDLE>& articles,
                               MATHANDLE wanted, MATHANDLE& connection, bool exactOnly) {
  article = 0;
  if (!wanted || articles.empty()) return false;
  const int size = system.GetDimension(wanted);
  const MATHANDLE table = system.m_hAnschlusstypen ? system.m_hAnschlusstypen : system.m_hSystemAnschlusstypen;
  MATHANDLE best = 0, bestConnection = 0;
  int bestDifference = kNoCandidate;
  for (MATHANDLE candidate : articles) {
    MATHANDLE first = 0;
    if (!candidate || matdbReadCellHandle(first, system.m_hAnschluesse, candidate, 0, 0) != MATDB_OK || !first)
      continue;
    if (Lists(table, first, wanted)) {
      article = candidate;
      connection = first;
      return true;
    }
    if (exactOnly) continue;
    const int own = system.GetDimension(first);
    // For a wanted size 25, candidates of 40 and 32 differ by 15 and 7, so 32 wins if it can be
    // reduced. The reduction is asked for last, only for a candidate that would beat the best so
    // far; on equal differences the earlier article stays.
    if (own >= size && own - size < bestDifference && system.AddReduzierungen(nullptr, first, wanted, 0, false)) {
      best = candidate;
      bestConnection = first;
      bestDifference = own - size;
    }
  }
  if (!best) return false;
  article = best;
  connection = bestConnection;
  return true;
}

CRodeVuzeSystem* GasPipeSystemOf(vxNetBauteil& component) {
  vxNetBauteilGasExt* ext = component.getGasExt();
  const DimTabClass* table = ext ? ext->getPipeTable() : nullptr;
  if (!table || table->m_sSystem.IsEmpty()) return nullptr;
  const CString catalogue = table->m_sKatalogKey.IsEmpty() ? table->m_sKatalog : table->m_sKatalogKey;
  // The catalogue has to be selected before the system's node is searched in it.
  if (catalogue.IsEmpty() || matdbSelectCatalog(catalogue) != MATDB_OK) return nullptr;
  MATHANDLE node = 0;
  if (matdbFindNode(0, L"Gas.Systeme." + table->m_sSystem, node) != MATDB_OK || node == 0) return nullptr;
  return GetRodeVuzeSystem(node, L"Gas");
}
