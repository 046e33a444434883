// Double-branch (cross) fittings and the connection fittings of consumer sets on a pipe-system
// cache.
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "netframework/RodeVuzeSystem.h"

namespace {

// Finds double-branch fittings for four wanted connections and adapts the article sets of
// consumers to a pipe size. FindDoppelAbzweig scans the record list of the current branch kind
// and, for kind 2, answers repeated requests from the result and miss caches. LoadVerbraucherSet
// splits a '#' key and hands its parts to the system of the same name in the catalogue that the
// key gives. AdaptVerbraucherSet swaps articles along their size series and sets or clears the
// switched-off flag. FindAnbindeFormstueck and GetAnbindeAnschluesse skip items with that flag, so
// adapting a set can change their answers.
constexpr int kAllMatched = 1 | 2 | 4;
constexpr int32_t kSizeDependent = 0x08;
constexpr int32_t kConnectionFitting = 0x10;
constexpr int32_t kZeroWhenOtherSize = 0x20;
constexpr int32_t kOffAtVariant3 = 0x40;
constexpr int32_t kOffUnlessVariant3 = 0x80;
// A two-bit field, not two flags: 0x400 asks for variant 1, 0x800 for variant 2, both bits
// together for variant 3 or more, and 0 sets no condition.
constexpr int32_t kVariantField = 0xC00;
constexpr int32_t kSwitchedOff = 0x1000;

// The connection-fitting tables by kind: 0 bends, 1 "R", 2 T-pieces.
const wchar_t* const kFittingTables[3] = {L"ANBINDE_FORMSTUECK_B", L"ANBINDE_FORMSTUECK_R", L"ANBINDE_FORMSTUECK_T"};

}  // namespace

// Empty fields are kept so that positions stay fixed: "a##b" gives "a", "", "b". An empty key
// gives one empty field, so fields[0] exists for every key.
std::vector<CString> SplitConnectionSetKey(const CString& key) {
  std::vector<CString> fields;
  for (int start = 0;;) {
    const int hash = key.Find(L'#', start);
    fields.push_back(hash < 0 ? key.Mid(start) : key.Mid(start, hash - start));
    if (hash < 0) break;
    start = hash + 1;
  }
  return fields;
}

// Skips the first character unchecked and reads the rest as decimal digits, so "R12" gives 12. A
// field without digits after that character, or with anything else among them, gives -1.
int ConnectionSetKeyNumber(const CString& field) {
  if (field.GetLength() < 2) return -1;
  int value = 0;
  for (int i = 1; i < field.GetLength(); ++i) {
    // The bound is tested before the multiplication, so the value cannot pass 1000009 and the int
    // cannot overflow.
    if (field[i] < L'0' || field[i] > L'9' || value > 100000) return -1;
    value = value * 10 + (field[i] - L'0');
  }
  return value;
}

int ConnectionSetKeySide(const std::vector<CString>& fields) {
  if (fields.size() < 6) return 0;
  return fields[5] == L"AL" ? 1 : fields[5] == L"AR" ? 2 : 0;
}

// Slots 0 and 2 are the run, 1 and 3 the two branches. Returns 0 with article and out zeroed when
// a connection is missing or nothing is found, else -1, whether the match was exact or not.
int CRodeVuzeSystem::FindDoppelAbzweig(MATHANDLE& article, const MATHANDLE wanted[4], MATHANDLE out[4], int variant) {
  article = 0;
  for (int k = 0; k < 4; ++k) out[k] = 0;
  for (int k = 0; k < 4; ++k)
    if (wanted[k] == 0) return 0;
  // The records hold one branch connection for both sides, so the larger wish decides: branches of
  // 25 and 32 are searched as 32, and out[1] and out[3] both receive the record's branch.
  const MATHANDLE branch = GetDimension(wanted[1]) > GetDimension(wanted[3]) ? wanted[1] : wanted[3];
  const MATHANDLE want[3] = {wanted[0], branch, wanted[2]};
  const auto key = std::make_tuple(want[0], want[1], want[2], variant);
  int list = 0;
  switch (m_nAbzweigArt) {
    case 3: list = 1; break;
    case 4: list = 2; break;
    case 5: list = 3; break;
    case 6: list = 4; break;
    default: list = 0; break;
  }
  std::vector<mmdDopAbzweig>& records = m_doubleBranches[list];
  const mmdDopAbzweig* taken = nullptr;
  int exact = 0;
  bool fromCache = false;
  if (m_nAbzweigArt == 2) {
    if (m_dMissIndex.count(key)) return 0;
    if (auto known = m_dResultIndex.find(key); known != m_dResultIndex.end()) {
      taken = m_dResults[known->second].pAbzweig;
      exact = m_dResults[known->second].nResult;
      fromCache = true;
    }
  }
  if (!taken) {
    const int wantDim[3] = {GetDimension(want[0]), GetDimension(want[1]), GetDimension(want[2])};
    for (mmdDopAbzweig& r : records) {
      // nMatch and nScore are scratch fields inside the shared records and are valid for one scan
      // only. INT_MAX marks a record that is too small at some end or has another variant.
      r.nMatch = 0;
      r.nScore = INT_MAX;
      if (r.nDim[0] < wantDim[0] || r.nDim[1] < wantDim[1] || r.nDim[2] < wantDim[2] || r.nWert != variant) continue;
      r.nScore = 0;
      for (int k = 0; k < 3; ++k) {
        // The score is the summed oversize: wanted 50/25/50 against a record of 50/32/50 scores 7.
        r.nScore += r.nDim[k] - wantDim[k];
        if (Lists(want[k], r.hAnschluss[k])) r.nMatch |= 1 << k;
      }
      // A connection that neither fits nor joins through an adapter makes the record unusable.
      for (int k = 0; k < 3 && r.nMatch; ++k)
        if (!(r.nMatch & (1 << k)) && !AddReduzierungen(nullptr, r.hAnschluss[k], want[k], 0, false)) r.nMatch = 0;
      if (r.nMatch == kAllMatched) {
        taken = &r;
        exact = 1;
        break;
      }
    }
    if (!taken) {
      // Without a full match, records with one or two matching ends go first. Only if there are
      // none do all records compete by score, and on equal scores the earlier one in the sorted
      // list stays.
      const bool partial = std::any_of(records.begin(), records.end(),
                                       [](const mmdDopAbzweig& r) { return r.nMatch >= 1 && r.nMatch <= 6; });
      for (const mmdDopAbzweig& r : records) {
        if (partial && (r.nMatch < 1 || r.nMatch > 6)) continue;
        if (!taken || r.nScore < taken->nScore) taken = &r;
      }
      if (taken && taken->nScore == INT_MAX) taken = nullptr;
    }
  }
  if (!taken) {
    m_dMissIndex.emplace(key, m_dMisses.size());
    m_dMisses.push_back({{want[0], want[1], want[2], 0}, variant, nullptr, 0, 0});
    return 0;
  }
  article = taken->hArtikel;
  out[0] = taken->hAnschluss[0];
  out[1] = out[3] = taken->hAnschluss[1];
  out[2] = taken->hAnschluss[2];
  if (m_nAbzweigArt == 2 && !fromCache) {
    m_dResultIndex.emplace(key, m_dResults.size());
    // The stored pointer leads into m_doubleBranches, so the results must be dropped whenever
    // those arrays are read again, as LoadTables does.
    m_dResults.push_back({{want[0], want[1], want[2], 0}, variant, taken, taken->hArtikel, exact});
  }
  return -1;
}

// Compares the type cell of each active item with the key handle of the table name for `kind` and
// returns the first article that agrees, or 0.
MATHANDLE CRodeVuzeSystem::FindAnbindeFormstueck(const CArtikelSet& set, int kind) const {
  if (kind < 0 || kind > 2 || m_hBauteiltypen == 0) return 0;
  const MATHANDLE wanted = matdbGetKeyHandle(kFittingTables[kind]);
  if (!wanted) return 0;
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    if (!item || (item->m_nFlags & kSwitchedOff)) continue;
    MATHANDLE type = 0;
    if (matdbReadCellHandle(type, m_hBauteiltypen, item->m_hArtikel, 0, 0) != MATDB_OK || !type) continue;
    if (type == wanted) return item->m_hArtikel;
  }
  return 0;
}

// Returns 1 as soon as an active connection fitting exists, even if its type leaves both outputs
// at 0. Callers must therefore test out as well.
int CRodeVuzeSystem::GetAnbindeAnschluesse(const CArtikelSet& set, MATHANDLE out[2], bool withoutBends,
                                           bool /*withoutFallback*/) const {
  out[0] = out[1] = 0;
  const CArtikelSetItem* fitting = nullptr;
  POSITION pos = set.GetHeadPosition();
  while (pos && !fitting) {
    const CArtikelSetItem* item = set.GetNext(pos);
    if (item && (item->m_nFlags & kConnectionFitting) && !(item->m_nFlags & kSwitchedOff)) fitting = item;
  }
  if (!fitting) return 0;
  MATHANDLE type = 0;
  if (m_hBauteiltypen) matdbReadCellHandle(type, m_hBauteiltypen, fitting->m_hArtikel, 0, 0);
  const bool tee = type && type == matdbGetKeyHandle(kFittingTables[2]);
  const bool bend = type && type == matdbGetKeyHandle(kFittingTables[0]);
  if (tee || (bend && !withoutBends)) {
    const std::vector<MATHANDLE>& conns = Connections(fitting->m_hArtikel);
    const MATHANDLE c0 = conns.empty() ? 0 : conns[0];
    const MATHANDLE c1 = conns.size() > 1 ? conns[1] : 0;
    const MATHANDLE c2 = conns.size() > 2 ? conns[2] : 0;
    out[0] = c0;
    // The last of up to three connections is the second output: A, B, C gives A and C; A, B gives
    // A and B; a single A is given twice.
    out[1] = c2 ? c2 : c1 ? c1 : c0;
  }
  return 1;
}

// Item order matters: the size chosen for one item becomes the target of the next size-dependent
// one. The second pass then derives the switched-off flag anew from the set's variant, so it can
// also switch items back on.
void CRodeVuzeSystem::AdaptVerbraucherSet(CArtikelSet& set, MATHANDLE connection, MATHANDLE second) const {
  int target = GetDimension(connection);
  if (second && GetDimension(second) > target) target = GetDimension(second);
  auto next = [this](MATHANDLE article) {
    MATHANDLE n = 0;
    return m_hNextAnschluss && matdbReadCellHandle(n, m_hNextAnschluss, article, 0, 0) == MATDB_OK ? n : 0;
  };
  auto sizeOf = [this](MATHANDLE article) {
    const std::vector<MATHANDLE>& conns = Connections(article);
    return GetDimension(conns.empty() ? article : conns[0]);
  };
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    CArtikelSetItem* item = set.GetNext(pos);
    if (!item || !(item->m_nFlags & kSizeDependent) || !item->m_hArtikel) continue;
    // The series: the step where the size falls leads from its largest to its smallest article.
    MATHANDLE largest = 0, smallest = 0, at = item->m_hArtikel;
    // In the ring 20, 25, 32, 20 an item at 25 passes 32 and finds the fall from 32 to 20, so 32
    // is the largest and 20 the smallest. Without a fall the item keeps its article.
    for (int step = 0; step < kMaxRingSteps; ++step) {
      const MATHANDLE n = next(at);
      if (!n) break;
      if (sizeOf(n) < sizeOf(at)) {
        largest = at;
        smallest = n;
        break;
      }
      at = n;
    }
    if (!largest) continue;
    MATHANDLE chosen = largest;
    // Takes the first size that is not below the target: from 20, 25, 32 a target of 24 gives 25.
    // A target of 32 or more gives 32.
    if (target < sizeOf(largest)) {
      chosen = smallest;
      for (int step = 0; step < kMaxRingSteps && sizeOf(chosen) < target; ++step) {
        const MATHANDLE n = next(chosen);
        if (!n || sizeOf(n) == 0 || n == smallest) break;
        chosen = n;
      }
    }
    item->m_hArtikel = chosen;
    // Must run before the target is overwritten, since it compares the chosen size with the one
    // that was asked for.
    if ((item->m_nFlags & kZeroWhenOtherSize) && sizeOf(chosen) != target) item->m_fMenge = 0.0f;
    target = sizeOf(chosen);
  }
  const float variant = set.m_fWert;
  const bool three = std::fabs(variant - 3.0f) < 1e-6f;
  pos = set.GetHeadPosition();
  while (pos) {
    CArtikelSetItem* item = set.GetNext(pos);
    if (!item) continue;
    const int32_t flags = item->m_nFlags;
    bool off = ((flags & kOffAtVariant3) && three) || ((flags & kOffUnlessVariant3) && !three);
    switch (flags & kVariantField) {
      case 0x400: off = off || std::fabs(variant - 1.0f) >= 1e-6f; break;
      case 0x800: off = off || std::fabs(variant - 2.0f) >= 1e-6f; break;
      case 0xC00: off = off || variant < 3.0f - 1e-6f; break;
      default: break;
    }
    item->m_nFlags = off ? (flags | kSwitchedOff) : (flags & ~kSwitchedOff);
  }
}

// Each path returns true, also when the key is unusable or the system is not found, so the result
// does not tell whether the set was filled.
bool CRodeVuzeSystem::LoadVerbraucherSet(const CString& key, CArtikelSet& set, const MATHANDLE* wanted,
                                         MATHANDLE* out) {
  const std::vector<CString> fields = SplitConnectionSetKey(key);
  const CString& catalogue = fields[0];
  CString systemName;
  if (m_hSystem) matdbGetKeyText(m_hSystem, systemName);
  // The catalogue and the system are looked up by name only.
  const bool plain = !catalogue.IsEmpty() && catalogue.FindOneOf(L"\\/.:") < 0;
  if (!plain || systemName.IsEmpty() || matdbSelectCatalog(catalogue) != MATDB_OK) return true;
  const CString system = fields.size() > 1 ? fields[1] : CString();
  const int row = fields.size() > 2 ? ConnectionSetKeyNumber(fields[2]) : -1;
  const int column = fields.size() > 3 ? ConnectionSetKeyNumber(fields[3]) : -1;
  const int side = ConnectionSetKeySide(fields);
  MATHANDLE node = 0;
  if (matdbFindNode(0, m_strName + L".Systeme." + systemName, node) != MATDB_OK || !node) return true;
  if (CRodeVuzeSystem* other = GetRodeVuzeSystem(node, m_strName))
    other->GetVerbraucherSet(&set, wanted, out, system, row, column, side, false);
  return true;
}
