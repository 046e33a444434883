// The pipe-system cache: loading a system's tables and tees, the basic
// lookups (fit, dimension, article by dimension, variants along a family
// ring), consumer-set groups, coefficient caches and the module-wide list.
#include "netframework/RodeVuzeSystem.h"

#include <matdb/ArtikelSet.h>
#include <matdb/MatCatalogueScope.h>
#include <matdb/matdb.h>

#include <algorithm>
#include <map>
#include <utility>
#include <climits>
#include <netframework/MatHelpers.h>

namespace {

// Loads the tables of a pipe system into a cache object and answers connection, dimension, article
// and coefficient lookups from it. LoadTables resolves the table handles, empties the caches that
// depend on them and reads the tees, which are kept sorted for the fitting searches. The basic
// lookups read a row on first use and keep it; the coefficient lookups keep records under text
// keys and hand out pointers to them. A module-wide list owns the cache objects, and a second map
// remembers the standard system per catalogue by borrowed pointer, so releasing a cache has to
// clean both.
constexpr int kNoDifference = 999999;        // article by dimension: differences from here on count as none
constexpr int kNoVariantDifference = 99999;  // variant walks: the same bound

const wchar_t* const kTeeTables[5] = {L"T-Stueck", L"Abzweig 30°", L"Abzweig 45°", L"Abzweig 67°", L"Abzweig 87°"};
const wchar_t* const kDoubleTables[5] = {L"DoppelAbzweig", L"DoppelAbzweig 30°", L"DoppelAbzweig 45°",
                                         L"DoppelAbzweig 67°", L"DoppelAbzweig 87°"};

// 0 stands for "no dimension" and is also the answer for a zero table or kind; callers test for it
// before comparing sizes.
int DimensionOf(MATHANDLE dimensionen, MATHANDLE kind) {
  int32_t dim = 0;
  if (dimensionen == 0 || kind == 0) return 0;
  matdbReadCellInt(dim, dimensionen, kind, 0, 0);
  return dim;
}

// Whether row `row` of the table lists `kind` in its columns 0, 1, 2 ...
bool RowLists(MATHANDLE table, MATHANDLE row, MATHANDLE kind) {
  // The list ends at the first column that cannot be read; a column holding 0 does not end it.
  for (int column = 0;; ++column) {
    MATHANDLE listed = 0;
    if (matdbReadCellHandle(listed, table, row, 0, column) != MATDB_OK) return false;
    if (listed == kind) return true;
  }
}

// The dimension of a variant: its own when Dimensionen has it, else that of
// its column-0 connection.
int VariantDimension(MATHANDLE dimensionen, MATHANDLE anschluesse, MATHANDLE article) {
  int32_t dim = 0;
  if (matdbReadCellInt(dim, dimensionen, article, 0, 0) == MATDB_OK) return dim;
  MATHANDLE c0 = 0;
  matdbReadCellHandle(c0, anschluesse, article, 0, 0);
  return DimensionOf(dimensionen, c0);
}

// Walks the ring from the start article (the start first); `visit` answers
// true to end the walk. At most kMaxRingSteps articles.
template <typename Visit>
void WalkRing(MATHANDLE nextAnschluss, MATHANDLE start, Visit visit) {
  MATHANDLE article = start;
  // The step limit is needed for a chain that loops back to some article other than the start,
  // because `next == start` would never hold there.
  for (int step = 0; step < kMaxRingSteps && article != 0; ++step) {
    if (visit(article)) return;
    MATHANDLE next = 0;
    if (matdbReadCellHandle(next, nextAnschluss, article, 0, 0) != MATDB_OK || next == start) return;
    article = next;
  }
}

std::vector<std::unique_ptr<CRodeVuzeSystem>>& Caches() {
  // Held by unique_ptr, so pointers given to callers stay valid when the vector grows.
  static std::vector<std::unique_ptr<CRodeVuzeSystem>> caches;
  return caches;
}

// (current catalogue, catalogue name) -> its standard system's cache; released caches leave it with them.
using StandardKey = std::pair<MATCATALOG, CString>;
std::map<StandardKey, CRodeVuzeSystem*>& StandardSystems() {
  static std::map<StandardKey, CRodeVuzeSystem*> systems;
  return systems;
}

}  // namespace

// ---------------------------------------------------------------- free lookups

bool FitsAnschlussIn(MATHANDLE table, MATHANDLE a, MATHANDLE b) {
  if (table == 0 || a == 0 || b == 0) return false;
  // The relation may be stored on either side, so both rows are tried. Unlike
  // CRodeVuzeSystem::FitsAnschluss, this reads the table on each call.
  return RowLists(table, a, b) || RowLists(table, b, a);
}

// Compares dimensions only, not connection types. For a wish of 40 in a ring of 25, 32, 50, 63 it
// returns 50, or 0 when `exact` is set.
MATHANDLE FindVarianteForAnschluss(MATHANDLE dimensionen, MATHANDLE anschluesse, MATHANDLE nextAnschluss,
                                   MATHANDLE start, MATHANDLE wanted, bool exact) {
  const int want = DimensionOf(dimensionen, wanted);
  if (want <= 0 || start == 0) return 0;
  MATHANDLE found = 0, best = 0;
  int bestDiff = kNoVariantDifference;
  WalkRing(nextAnschluss, start, [&](MATHANDLE article) {
    const int dim = VariantDimension(dimensionen, anschluesse, article);
    if (dim == want) {
      found = article;
      return true;
    }
    if (dim > want && dim - want < bestDiff) {
      bestDiff = dim - want;
      best = article;
    }
    return false;
  });
  if (found) return found;
  return exact ? 0 : best;
}

// An exact hit needs both connections to fit by type, the first to wanted1 and the second to
// wanted2; equal dimensions alone are not enough.
MATHANDLE FindVarianteForAnschlusspaar(MATHANDLE dimensionen, MATHANDLE anschluesse, MATHANDLE nextAnschluss,
                                       MATHANDLE anschlusstypen, MATHANDLE start, MATHANDLE wanted1, MATHANDLE wanted2,
                                       bool exact) {
  const int want1 = DimensionOf(dimensionen, wanted1), want2 = DimensionOf(dimensionen, wanted2);
  if (want1 <= 0 || want2 <= 0 || start == 0) return 0;
  MATHANDLE found = 0, best = 0;
  int bestDiff = kNoVariantDifference;
  WalkRing(nextAnschluss, start, [&](MATHANDLE article) {
    MATHANDLE c0 = 0, c1 = 0;
    matdbReadCellHandle(c0, anschluesse, article, 0, 0);
    matdbReadCellHandle(c1, anschluesse, article, 0, 1);
    if (FitsAnschlussIn(anschlusstypen, c0, wanted1) && FitsAnschlussIn(anschlusstypen, c1, wanted2)) {
      found = article;
      return true;
    }
    const int d0 = DimensionOf(dimensionen, c0), d1 = DimensionOf(dimensionen, c1);
    if (d0 >= want1 && d1 >= want2) {
      // Both ends must be large enough, then the smallest sum of excess wins: for 40 and 25, a
      // variant of 50 and 32 counts 10 + 7 = 17.
      const int over = d0 + d1 - want1 - want2;
      if (over < bestDiff) {
        bestDiff = over;
        best = article;
      }
    }
    return false;
  });
  if (found) return found;
  return exact ? 0 : best;
}

// ---------------------------------------------------------------- the cache

CRodeVuzeSystem::CRodeVuzeSystem(const CString& name) : m_strName(name) {}

CRodeVuzeSystem::~CRodeVuzeSystem() = default;

// Refreshes the object in place, so pointers to the system stay valid, but coefficient records
// handed out earlier are destroyed. They are cleared here because LoadTables does not do it.
void CRodeVuzeSystem::Reload() {
  m_zetaAbzweige.clear();
  m_zetaFormteile.clear();
  // LoadTables makes the system's own catalogue current; the caller's comes back after it.
  MatCatalogueScope keep;
  LoadTables(m_hSystem);
}

// General tables are looked up from the root, system tables below `system`. With a zero system the
// latter handles are 0 and the tee arrays end up empty.
void CRodeVuzeSystem::LoadTables(MATHANDLE system) {
  m_hSystem = system;
  matdbPrepare(system);
  m_hDimensionen = FindMatNode(0, L"Dimensionen");
  m_hAnschlusstypen = FindMatNode(0, L"Anschlusstypen");
  m_hAnschluesse = FindMatNode(0, L"Anschluesse");
  m_hNextAnschluss = FindMatNode(0, L"NextAnschluss");
  m_hDimensionkurzel = FindMatNode(0, L"Dimensionkurzel");
  m_hRohrdaten = FindMatNode(0, L"Rohrdaten");
  m_hBauteiltypen = FindMatNode(0, L"Bauteiltypen");
  m_hVerteiler = FindMatNode(0, L"Verteiler");
  m_hArtikelHatSchutztuelle = FindMatNode(0, L"ArtikelHatSchutztuelle");
  m_hArtikelSetGruppen = FindMatNode(0, L"ArtikelSetGruppen");
  if (m_hArtikelSetGruppen == 0) m_hArtikelSetGruppen = FindMatNode(0, m_strName + L".ArtikelSetGruppen");
  m_hRohrmaterialsets = FindMatNode(0, L"Rohrmaterialsets");
  m_hTexte = FindMatNode(0, m_strName + L".Texte");
  m_hReduzierungenUebergaenge = system ? FindMatNode(system, L"ReduzierungenUebergaenge") : 0;
  m_hReduzierungenExzentrisch = system ? FindMatNode(system, L"ReduzierungenExzentrisch") : 0;
  m_hZetaDvgw = system ? FindMatNode(system, L"ZETA_DVGW_W_575") : 0;
  m_hSystemAnschlusstypen = system ? FindMatNode(system, L"Anschlusstypen") : 0;
  // The coefficient tables are looked up on first use; the two flags keep a failed lookup from
  // being repeated until the next load.
  m_hZetaAbzweige = m_hZetaFormteile = 0;
  m_zetaAbzweigeTried = m_zetaFormteileTried = false;
  // These caches hold data read through the former handles. They must be emptied before the tees
  // are read below, since that reading fills connections and dimensions again.
  m_fitRows.clear();
  m_connections.clear();
  m_dims.clear();
  m_reducers.clear();
  m_joinTests.clear();
  // Searches point into the tee arrays: they go with them.
  m_tResults.clear();
  m_tMisses.clear();
  m_tResultIndex.clear();
  m_tMissIndex.clear();
  m_dResults.clear();
  m_dMisses.clear();
  m_dResultIndex.clear();
  m_dMissIndex.clear();
  // Index 0 to 4 corresponds to branch kind 2 to 6, so both name tables must keep this order.
  for (int i = 0; i < 5; ++i) {
    ReadTees(i, kTeeTables[i]);
    ReadDoubleBranches(i, kDoubleTables[i]);
  }
}

namespace {

// Sorted by (d0, d1) as full integers; a new entry goes after the entries
// with the same pair, so ties keep the table order.
template <typename T>
void InsertSorted(std::vector<T>& array, const T& entry) {
  // Gives for example (50,25), (50,32), (63,20); the third dimension is not compared. The order
  // matters to the searches, which keep the first of several equally good records.
  const auto at = std::upper_bound(array.begin(), array.end(), entry, [](const T& a, const T& b) {
    return a.nDim[0] != b.nDim[0] ? a.nDim[0] < b.nDim[0] : a.nDim[1] < b.nDim[1];
  });
  array.insert(at, entry);
}

}  // namespace

void CRodeVuzeSystem::ReadTees(int index, const CString& name) {
  std::vector<mmdTStueck>& array = m_tees[index];
  // Cleared before the table is checked, so a system without this table has an empty list rather
  // than an old one.
  array.clear();
  const MATHANDLE table = m_hSystem ? FindMatNode(m_hSystem, name) : 0;
  MATHANDLE row = 0;
  if (table == 0) return;
  for (int r = matdbGetFirstRow(table, row); r == MATDB_OK; r = matdbGetNextRow(table, row, row)) {
    mmdTStueck tee;
    tee.hArtikel = row;
    const std::vector<MATHANDLE>& conns = Connections(row);
    for (int k = 0; k < 3; ++k) {
      // A missing connection becomes 0 with dimension 0, so the tee is passed over in size
      // whenever that end is wanted with a real dimension.
      tee.hAnschluss[k] = k < int(conns.size()) ? conns[k] : 0;
      tee.nDim[k] = GetDimension(tee.hAnschluss[k]);
    }
    InsertSorted(array, tee);
  }
}

void CRodeVuzeSystem::ReadDoubleBranches(int index, const CString& name) {
  std::vector<mmdDopAbzweig>& array = m_doubleBranches[index];
  array.clear();
  const MATHANDLE table = m_hSystem ? FindMatNode(m_hSystem, name) : 0;
  MATHANDLE row = 0;
  if (table == 0) return;
  for (int r = matdbGetFirstRow(table, row); r == MATDB_OK; r = matdbGetNextRow(table, row, row)) {
    mmdDopAbzweig fitting;
    fitting.hArtikel = row;
    const std::vector<MATHANDLE>& conns = Connections(row);
    for (int k = 0; k < 3; ++k) {
      fitting.hAnschluss[k] = k < int(conns.size()) ? conns[k] : 0;
      fitting.nDim[k] = GetDimension(fitting.hAnschluss[k]);
    }
    int32_t value = 0;
    // The variant number is in the fitting's own table, not among its connections;
    // FindDoppelAbzweig accepts only records whose number equals the requested one.
    matdbReadCellInt(value, table, row, 0, 0);
    fitting.nWert = value;
    InsertSorted(array, fitting);
  }
}

const std::vector<mmdTStueck>& CRodeVuzeSystem::GetTStuecke(int kind) const {
  // Kinds outside 2 to 6 are moved to the nearest end: 1 reads list 0 and 9 reads list 4.
  return m_tees[std::clamp(kind, 2, 6) - 2];
}

const std::vector<mmdDopAbzweig>& CRodeVuzeSystem::GetDoppelAbzweige(int kind) const {
  return m_doubleBranches[std::clamp(kind, 2, 6) - 2];
}

// Reads the row of a kind once, up to the first unreadable column, and keeps it even when empty,
// so a later change in the table shows only after LoadTables.
const std::vector<MATHANDLE>& CRodeVuzeSystem::FitRow(MATHANDLE kind) const {
  auto it = m_fitRows.find(kind);
  if (it != m_fitRows.end()) return it->second;
  std::vector<MATHANDLE>& row = m_fitRows[kind];
  const MATHANDLE table = FitTable();
  for (int column = 0; table != 0; ++column) {
    MATHANDLE listed = 0;
    if (matdbReadCellHandle(listed, table, kind, 0, column) != MATDB_OK) break;
    row.push_back(listed);
  }
  return row;
}

// Positions carry meaning: the tee arrays take columns 0, 1 and 2 as main, branch and other. Zero
// cells are therefore kept in place instead of being dropped.
const std::vector<MATHANDLE>& CRodeVuzeSystem::Connections(MATHANDLE article) const {
  auto it = m_connections.find(article);
  if (it != m_connections.end()) return it->second;
  std::vector<MATHANDLE>& conns = m_connections[article];
  for (int column = 0; m_hAnschluesse != 0; ++column) {
    MATHANDLE c = 0;
    if (matdbReadCellHandle(c, m_hAnschluesse, article, 0, column) != MATDB_OK) break;
    conns.push_back(c);
  }
  return conns;
}

int CRodeVuzeSystem::GetDimension(MATHANDLE connection) const {
  if (connection == 0) return 0;
  auto it = m_dims.find(connection);
  if (it != m_dims.end()) return it->second;
  // A dimension of 0 is remembered too, so connections without one are not looked up again.
  return m_dims[connection] = DimensionOf(m_hDimensionen, connection);
}

// One direction only: whether the row of `row` names `kind`. The order of the arguments therefore
// matters, unlike in FitsAnschluss.
bool CRodeVuzeSystem::Lists(MATHANDLE row, MATHANDLE kind) const {
  const std::vector<MATHANDLE>& listed = FitRow(row);
  return std::find(listed.begin(), listed.end(), kind) != listed.end();
}

bool CRodeVuzeSystem::getConnectionText(CString& text, MATHANDLE connection) const {
  text.Empty();
  if (connection == 0 || m_hTexte == 0) return false;
  if (matdbReadCellText(text, m_hTexte, connection, 0, 0) == MATDB_OK && !text.IsEmpty()) return true;
  text.Empty();
  // Without a text of its own, the connection is described by the kinds its row lists: texts "A"
  // and "B" give "A/B", and kinds without a text are left out.
  for (MATHANDLE listed : FitRow(connection)) {
    CString part;
    if (listed == 0 || matdbReadCellText(part, m_hTexte, listed, 0, 0) != MATDB_OK || part.IsEmpty()) continue;
    if (!text.IsEmpty()) text += L"/";
    text += part;
  }
  return !text.IsEmpty();
}

// Symmetric test through the cached rows; a zero connection fits nothing.
bool CRodeVuzeSystem::FitsAnschluss(MATHANDLE a, MATHANDLE b) const {
  if (a == 0 || b == 0) return false;
  return Lists(a, b) || Lists(b, a);
}

// With fewer than two connections it returns false and leaves c0 and c1 unchanged.
bool CRodeVuzeSystem::GetAnschluesse(MATHANDLE article, MATHANDLE& c0, MATHANDLE& c1) const {
  const std::vector<MATHANDLE>& conns = Connections(article);
  if (conns.size() < 2) return false;
  c0 = conns[0];
  c1 = conns[1];
  return true;
}

// Judges each article by its first connection and prefers the exact size, else the next larger:
// for 40 among 32, 50 and 63 it gives 50. When all are smaller it returns false and leaves the
// article unchanged.
bool CRodeVuzeSystem::FindArtikelByDimension(MATHANDLE& article, MATHANDLE table, int dimension) const {
  if (table == 0) return false;
  MATHANDLE row = 0, best = 0;
  int bestDiff = kNoDifference;
  for (int r = matdbGetFirstRow(table, row); r == MATDB_OK; r = matdbGetNextRow(table, row, row)) {
    const std::vector<MATHANDLE>& conns = Connections(row);
    const int dim = GetDimension(conns.empty() ? 0 : conns[0]);
    if (dim == dimension) {
      article = row;
      return true;
    }
    if (dim > dimension && dim - dimension < bestDiff) {
      bestDiff = dim - dimension;
      best = row;
    }
  }
  if (best == 0) return false;
  article = best;
  return true;
}

// Gives the handle itself back when there is no group entry, so callers can detect the plain case
// by comparing the result with their input.
MATHANDLE CRodeVuzeSystem::ResolveArtikelSetGruppe(MATHANDLE handle) const {
  MATHANDLE article = 0;
  if (m_hArtikelSetGruppen && matdbReadCellHandle(article, m_hArtikelSetGruppen, handle, 1, 0) == MATDB_OK &&
      article != 0)
    return article;
  return handle;
}

// Stores the group handle directly in set.m_hGruppe. True means that the cell could be read, not
// that the handle is nonzero.
bool CRodeVuzeSystem::FindVerbraucherSetGruppe(CArtikelSet& set, const CString& consumer, int column, int sub) {
  if (m_hSystem == 0 || column < 0 || sub < 0) return false;
  matdbPrepare(m_hTexte ? m_hTexte : m_hSystem);
  CString system;
  if (matdbGetKeyText(m_hSystem, system) != MATDB_OK) return false;
  const MATHANDLE table = FindMatNode(0, m_strName + L".Systeme." + system + L".VerbraucherSets");
  const MATHANDLE row = matdbGetKeyHandle(consumer);
  if (table == 0 || row == 0) return false;
  return matdbReadCellHandle(set.m_hGruppe, table, row, sub, column) == MATDB_OK;
}

// Looks for any item whose article is a row of the table. Flags are not considered, so
// switched-off items count as well.
bool CRodeVuzeSystem::HasSchutztuelle(const CArtikelSet& set) const {
  if (m_hArtikelHatSchutztuelle == 0) return false;
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(m_hArtikelHatSchutztuelle, row); r == MATDB_OK;
       r = matdbGetNextRow(m_hArtikelHatSchutztuelle, row, row)) {
    POSITION pos = set.GetHeadPosition();
    while (pos)
      if (set.GetNext(pos)->m_hArtikel == row) return true;
  }
  return false;
}

// ---------------------------------------------------------------- coefficients

CString CRodeVuzeSystem::HandleName(MATHANDLE h) const {
  // Handle 0 gives an empty name, which leaves an empty field in the keys built from it.
  CString text;
  if (h) matdbGetKeyText(h, text);
  return text;
}

namespace {
// The six values of a tee's row of the branch table (all 0 when the row has none).
std::unique_ptr<ZetaAbzweigRecord> BranchRecord(MATHANDLE table, MATHANDLE h1, MATHANDLE h2, MATHANDLE h3,
                                                MATHANDLE row, int flag) {
  auto record = std::make_unique<ZetaAbzweigRecord>();
  record->h[0] = h1;
  record->h[1] = h2;
  record->h[2] = h3;
  float first = 0.0f;
  // The first cell decides whether the row has values for this flag. The six values lie two
  // sub-rows apart: flag 0 reads 0, 2, 4, 6, 8, 10 and flag 1 reads 1, 3, 5, 7, 9, 11.
  if (matdbReadCellFloat(first, table, row, flag, 0) == MATDB_OK)
    for (int k = 0; k < 6; ++k) matdbReadCellFloat(record->zeta[k], table, row, flag + 2 * k, 0);
  return record;
}

// The fitting values of the articles' rows summed; `any` tells whether a row had one.
std::unique_ptr<ZetaFormteilRecord> FittingRecord(MATHANDLE table, MATHANDLE h1, MATHANDLE h2,
                                                  const std::vector<MATHANDLE>& articles, int flag, bool& any) {
  auto record = std::make_unique<ZetaFormteilRecord>();
  record->h[0] = h1;
  record->h[1] = h2;
  any = false;
  // Zero handles and articles without a value add nothing, so a sum of 0 is ambiguous unless `any`
  // is checked.
  for (MATHANDLE article : articles) {
    float value = 0.0f;
    if (article && matdbReadCellFloat(value, table, article, flag, 0) == MATDB_OK) {
      record->zeta += value;
      any = true;
    }
  }
  return record;
}

// Builds texts such as "0;A;B;C". The order of the names is part of the key, so swapped
// connections make a separate entry. For fittings the table name takes the first place.
CString AbzweigKey(int flag, const CString& a, const CString& b, const CString& c) {
  CString key;
  key.Format(L"%d;%s;%s;%s", flag, a.GetString(), b.GetString(), c.GetString());
  return key;
}
}  // namespace

// Reads the cache only; nullptr means that nothing is stored yet, not that there are no values.
const ZetaAbzweigRecord* CRodeVuzeSystem::LookupZetaAbzweig(MATHANDLE h1, MATHANDLE h2, MATHANDLE h3, int flag) const {
  auto it = m_zetaAbzweige.find(AbzweigKey(flag, HandleName(h1), HandleName(h2), HandleName(h3)));
  return it == m_zetaAbzweige.end() ? nullptr : it->second.get();
}

// The map owns the record. Caching the same key again replaces it and ends the life of the pointer
// returned before. A row without values is stored too, with all six at 0.
const ZetaAbzweigRecord* CRodeVuzeSystem::CacheZetaAbzweig(MATHANDLE h1, MATHANDLE h2, MATHANDLE h3, MATHANDLE row,
                                                           int flag) {
  if (!m_zetaAbzweigeTried) {
    m_zetaAbzweigeTried = true;
    m_hZetaAbzweige = m_hSystem ? FindMatNode(m_hSystem, L"Zeta.Abzweige") : 0;
  }
  if (m_hZetaAbzweige == 0) return nullptr;
  auto record = BranchRecord(m_hZetaAbzweige, h1, h2, h3, row, flag);
  auto& slot = m_zetaAbzweige[AbzweigKey(flag, HandleName(h1), HandleName(h2), HandleName(h3))];
  slot = std::move(record);
  return slot.get();
}

const ZetaFormteilRecord* CRodeVuzeSystem::LookupZetaFormteile(MATHANDLE h1, MATHANDLE h2, const CString& name,
                                                               int flag) const {
  auto it = m_zetaFormteile.find(AbzweigKey(flag, name, HandleName(h1), HandleName(h2)));
  return it == m_zetaFormteile.end() ? nullptr : it->second.get();
}

// `any` is not evaluated here: fittings without values are kept as a record with sum 0, and later
// lookups answer from it.
const ZetaFormteilRecord* CRodeVuzeSystem::CacheZetaFormteile(MATHANDLE h1, MATHANDLE h2, const CString& name,
                                                              const std::vector<MATHANDLE>& fittings, int flag) {
  if (!m_zetaFormteileTried) {
    m_zetaFormteileTried = true;
    m_hZetaFormteile = m_hSystem ? FindMatNode(m_hSystem, L"Zeta.Formteile") : 0;
  }
  if (m_hZetaFormteile == 0) return nullptr;
  bool any = false;
  auto record = FittingRecord(m_hZetaFormteile, h1, h2, fittings, flag, any);
  auto& slot = m_zetaFormteile[AbzweigKey(flag, name, HandleName(h1), HandleName(h2))];
  slot = std::move(record);
  return slot.get();
}

// h2 is the branch, h1 and h3 are the run ends. The record is filed under these wanted connections
// even if the tee found has larger ones, so the next call skips the tee search.
const ZetaAbzweigRecord* CRodeVuzeSystem::FindZetaAbzweig(MATHANDLE h1, MATHANDLE h2, MATHANDLE h3, int flag) {
  if (const ZetaAbzweigRecord* known = LookupZetaAbzweig(h1, h2, h3, flag)) return known;
  // Kinds without a dimension would match any tee.
  if (GetDimension(h1) <= 0 || GetDimension(h2) <= 0 || GetDimension(h3) <= 0) return nullptr;
  const MATHANDLE wanted[3] = {h1, h3, h2};  // run ends first, the branch last
  MATHANDLE out[3] = {0, 0, 0};
  MATHANDLE article = 0;
  if (FindTStueck(article, false, wanted, out) == 0 || article == 0) return nullptr;
  return CacheZetaAbzweig(h1, h2, h3, article, flag);
}

// Connections that do not fit are bridged by reducers, whose values are summed. If they fit, or no
// reducers join them, one article of the table `name` is taken by the dimension of h1.
const ZetaFormteilRecord* CRodeVuzeSystem::FindZetaFormteile(MATHANDLE h1, MATHANDLE h2, const CString& name,
                                                             int flag) {
  if (const ZetaFormteilRecord* known = LookupZetaFormteile(h1, h2, name, flag)) return known;
  if (GetDimension(h1) <= 0 || GetDimension(h2) <= 0) return nullptr;  // as for the branches
  std::vector<MATHANDLE> fittings;
  CArtikelSet chain;
  // The fit test has to come first: AddReduzierungen also reports success for fitting connections
  // but adds nothing, and the lookup by name would then be skipped.
  if (!FitsAnschluss(h1, h2) && AddReduzierungen(&chain, h1, h2, 0, false)) {
    POSITION pos = chain.GetHeadPosition();
    while (pos) fittings.push_back(chain.GetNext(pos)->m_hArtikel);
  } else if (MATHANDLE article = 0; !name.IsEmpty() && m_hSystem &&
                                    FindArtikelByDimension(article, FindMatNode(m_hSystem, name), GetDimension(h1))) {
    fittings.push_back(article);
  }
  if (fittings.empty()) return nullptr;
  return CacheZetaFormteile(h1, h2, name, fittings, flag);
}

namespace {
// The article numbers of a lookup by articles, after the key of the connections.
template <class Name>
CString ArticlesKey(const CString& key, const Name& name, MATHANDLE first, const std::vector<MATHANDLE>& articles) {
  // The ";A" part keeps these keys apart from the plain ones in the same map: "0;X;Y;Z" becomes
  // "0;X;Y;Z;A;T" for an article named T.
  CString out = key + L";A";
  if (first) out += L";" + name(first);
  for (MATHANDLE a : articles) out += L";" + name(a);
  return out;
}
}  // namespace

// Takes the given tee instead of searching for one. The other articles only make the key more
// specific; the values come from the tee's row alone.
const ZetaAbzweigRecord* CRodeVuzeSystem::FindZetaAbzweigByArticles(MATHANDLE h1, MATHANDLE h2, MATHANDLE h3,
                                                                    MATHANDLE tee, const std::vector<MATHANDLE>& others,
                                                                    int flag) {
  if (!tee) return nullptr;
  const CString key = ArticlesKey(
      AbzweigKey(flag, HandleName(h1), HandleName(h2), HandleName(h3)), [this](MATHANDLE h) { return HandleName(h); },
      tee, others);
  if (auto it = m_zetaAbzweige.find(key); it != m_zetaAbzweige.end()) return it->second.get();
  if (!m_zetaAbzweigeTried) {
    m_zetaAbzweigeTried = true;
    m_hZetaAbzweige = m_hSystem ? FindMatNode(m_hSystem, L"Zeta.Abzweige") : 0;
  }
  float first = 0.0f;
  // Tested before the slot is created, because indexing the map with a key would otherwise leave
  // an entry without a record behind.
  if (m_hZetaAbzweige == 0 || matdbReadCellFloat(first, m_hZetaAbzweige, tee, flag, 0) != MATDB_OK) return nullptr;
  auto& slot = m_zetaAbzweige[key];
  slot = BranchRecord(m_hZetaAbzweige, h1, h2, h3, tee, flag);
  return slot.get();
}

// Sums the values of exactly the articles passed in, without any search of its own.
const ZetaFormteilRecord* CRodeVuzeSystem::FindZetaFormteileByArticles(MATHANDLE h1, MATHANDLE h2, const CString& name,
                                                                       const std::vector<MATHANDLE>& articles,
                                                                       int flag) {
  if (articles.empty()) return nullptr;
  const CString key = ArticlesKey(
      AbzweigKey(flag, name, HandleName(h1), HandleName(h2)), [this](MATHANDLE h) { return HandleName(h); }, 0,
      articles);
  if (auto it = m_zetaFormteile.find(key); it != m_zetaFormteile.end()) return it->second.get();
  if (!m_zetaFormteileTried) {
    m_zetaFormteileTried = true;
    m_hZetaFormteile = m_hSystem ? FindMatNode(m_hSystem, L"Zeta.Formteile") : 0;
  }
  if (m_hZetaFormteile == 0) return nullptr;
  bool any = false;
  auto record = FittingRecord(m_hZetaFormteile, h1, h2, articles, flag, any);
  // Unlike CacheZetaFormteile, this does not store a result when no article has a value. The
  // caller gets nullptr and the table is read again next time.
  if (!any) return nullptr;
  auto& slot = m_zetaFormteile[key];
  slot = std::move(record);
  return slot.get();
}

// ---------------------------------------------------------------- module-wide list

CRodeVuzeSystem* GetRodeVuzeSystem(MATHANDLE system, const CString& name) {
  for (const auto& cache : Caches())
    if (cache->GetSystem() == system) return cache.get();
  auto cache = std::make_unique<CRodeVuzeSystem>(name);
  cache->LoadTables(system);
  // Added only after loading, so the list does not hold a half-loaded cache.
  Caches().push_back(std::move(cache));
  return Caches().back().get();
}

void ReloadRodeVuzeSystems() {
  for (const auto& cache : Caches()) cache->Reload();
}

// A null argument releases all caches. Afterwards each pointer to a released system, and to
// records or lists taken from it, is invalid.
void ReleaseRodeVuzeSystem(CRodeVuzeSystem* cache) {
  auto& caches = Caches();
  if (!cache) {
    caches.clear();
    StandardSystems().clear();
    return;
  }
  auto& known = StandardSystems();
  // The borrowed entries go first, so that no standard entry is left pointing to the object
  // destroyed below.
  for (auto it = known.begin(); it != known.end();) it = it->second == cache ? known.erase(it) : std::next(it);
  caches.erase(std::remove_if(caches.begin(), caches.end(), [&](const auto& c) { return c.get() == cache; }),
               caches.end());
}

// Resolves the marked standard row by its key text to a node below Systeme. If there is no such
// row or node, the first child serves instead.
static CRodeVuzeSystem* FindStandardRodeVuzeSystem(const CString& catalogue) {
  const MATHANDLE systems = FindMatNode(0, catalogue + L".Systeme");
  if (systems == 0) return nullptr;
  MATHANDLE standard = 0, system = 0;
  CString row;
  if (matdbGetStandardRow(systems, standard) == MATDB_OK && matdbGetKeyText(standard, row) == MATDB_OK)
    system = FindMatNode(0, catalogue + L".Systeme." + row);
  if (system == 0 && matdbGetFirstChild(systems, system) != MATDB_OK) return nullptr;
  return system ? GetRodeVuzeSystem(system, catalogue) : nullptr;
}

CRodeVuzeSystem* GetStandardRodeVuzeSystem(const CString& catalogue) {
  auto& known = StandardSystems();
  // The key is taken before the search because loading a system can change the current catalogue,
  // and the entry would then be filed under the wrong one.
  const StandardKey key(matdbGetCurrentCatalog(), catalogue);
  auto it = known.find(key);
  if (it != known.end()) return it->second;
  CRodeVuzeSystem* system = FindStandardRodeVuzeSystem(catalogue);
  // Only a system that was found is remembered, so a failed search is tried again on the next
  // call.
  if (system) known[key] = system;
  return system;
}
