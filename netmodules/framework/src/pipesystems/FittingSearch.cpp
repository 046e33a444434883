// Fitting search on a pipe-system cache: reducers between two connections
// (one, two or a chain), couplings for a pair, tees for three connections.
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "netframework/RodeVuzeSystem.h"

namespace {

// Searches the fittings that join given connections. AddReduzierungen tries a direct fit, one
// reducer, two reducers and finally a chain that FindKupplung may close; FindKupplung in turn uses
// AddReduzierungen as a mere test when it accepts oversized couplings. FindTStueck sorts three
// connections into main, branch and other for FindAbzweig, which scores the loaded tees. The
// searches share the per-table reducer lists, the join-test answers and, for branch kind 2, the
// tee result caches, and these hold until the tables are loaded again.
constexpr int kMaxChain = 10;           // a chain fails when its counter exceeds this (11 reducers)
constexpr int kNoOversize = 999999;     // couplings: best oversize so far at the start
constexpr int kAllMatched = 1 | 2 | 4;  // tee match bits of main, branch, other

}  // namespace

// Reads a table once and keeps its list, even an empty one. An article with a single connection
// gets it on both sides.
const std::vector<CRodeVuzeSystem::Reducer>& CRodeVuzeSystem::Reducers(MATHANDLE table) const {
  auto it = m_reducers.find(table);
  if (it != m_reducers.end()) return it->second;
  std::vector<Reducer>& list = m_reducers[table];
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(table, row); r == MATDB_OK; r = matdbGetNextRow(table, row, row)) {
    const std::vector<MATHANDLE>& conns = Connections(row);
    const MATHANDLE c0 = conns.empty() ? 0 : conns[0];
    list.push_back({row, c0, conns.size() > 1 ? conns[1] : c0});
  }
  return list;
}

// Returns true without adding anything when the two connections already fit, so a true result does
// not mean that the set has grown. With a null set it only tests.
bool CRodeVuzeSystem::AddReduzierungen(CArtikelSet* set, MATHANDLE a, MATHANDLE b, int /*unused*/, bool eccentric) {
  if (a == 0 || b == 0) return false;
  // The larger connection comes first from here on, so requests for 50 to 32 and 32 to 50 share
  // one test key and one search direction.
  if (GetDimension(a) < GetDimension(b)) std::swap(a, b);
  if (FitsAnschluss(a, b)) return true;
  const MATHANDLE table = eccentric ? m_hReduzierungenExzentrisch : m_hReduzierungenUebergaenge;
  if (table == 0) return false;
  // A test without a set is answered once per pair.
  const auto testKey = std::make_tuple(a, b, eccentric);
  if (!set) {
    auto known = m_joinTests.find(testKey);
    if (known != m_joinTests.end()) return known->second;
  }
  const std::vector<Reducer>& reducers = Reducers(table);
  auto answer = [&](bool joined) {
    if (!set) m_joinTests[testKey] = joined;
    return joined;
  };
  auto add = [&](std::initializer_list<const Reducer*> chosen) {
    if (set)
      for (const Reducer* r : chosen) set->Add(1.0f, r->article, 0);
    return answer(true);
  };

  // One reducer; the others sorted for the pairs.
  std::vector<const Reducer*> l1, l2, l3;
  // One pass both looks for a single reducer in either direction and sorts the rest: l1 takes a at
  // c0, l2 ends at b with c1, l3 takes a at c1. A reducer enters one list at most.
  for (const Reducer& r : reducers) {
    const bool aC0 = FitsAnschluss(a, r.c0), bC1 = FitsAnschluss(b, r.c1);
    if ((aC0 && bC1) || (FitsAnschluss(a, r.c1) && FitsAnschluss(b, r.c0))) return add({&r});
    if (aC0)
      l1.push_back(&r);
    else if (bC1)
      l2.push_back(&r);
    else if (FitsAnschluss(a, r.c1))
      l3.push_back(&r);
  }
  // Two reducers.
  for (const Reducer* r1 : l1)
    for (const Reducer* r2 : l2)
      if (FitsAnschluss(r1->c1, r2->c0)) return add({r1, r2});
  // Here the first reducer is turned round: a sits on its c1, so its c0 must meet the second one's
  // c0.
  for (const Reducer* r1 : l3)
    for (const Reducer* r2 : l2)
      if (FitsAnschluss(r1->c0, r2->c0)) return add({r1, r2});

  // A chain, collected aside; nothing is added unless it closes.
  CArtikelSet chain;
  const int dimB = GetDimension(b);
  MATHANDLE current = a;
  for (int count = 0;;) {
    // The pair is built anew each round because FindKupplung may swap its entries.
    MATHANDLE coupling = 0, pair[2] = {current, b}, outPair[2] = {0, 0};
    // The exact search never calls back into AddReduzierungen, which keeps the mutual recursion of
    // the two methods finite.
    if (FindKupplung(coupling, table, pair, outPair, true, false)) {
      chain.Add(1.0f, coupling, 0);
      break;
    }
    const Reducer* chosen = nullptr;
    bool byC1 = false;
    // Reducers turned round, entered by c1, are considered only if none can be entered by c0.
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
      int best = INT_MAX;
      for (const Reducer& r : reducers) {
        const MATHANDLE near = pass == 0 ? r.c0 : r.c1, far = pass == 0 ? r.c1 : r.c0;
        if (!FitsAnschluss(near, current)) continue;
        // Prefers the reducer whose far end is closest in dimension to b: for b of 20, a far end
        // of 25 (5 away) beats one of 32 (12 away).
        const int diff = std::abs(GetDimension(far) - dimB);
        if (diff < best) {
          best = diff;
          chosen = &r;
        }
        if (diff == 0 && FitsAnschluss(far, b)) break;
      }
      byC1 = pass == 1;
    }
    if (!chosen) return answer(false);
    chain.Add(1.0f, chosen->article, 0);
    current = byC1 ? chosen->c0 : chosen->c1;
    ++count;
    if (FitsAnschluss(current, b)) break;
    // Steps are not checked for repetition, so this counter is what ends a chain running back and
    // forth. The fit is tested first, so the eleventh reducer may still close the chain.
    if (count > kMaxChain) return answer(false);
  }
  if (set) *set += chain;
  return answer(true);
}

// Puts the larger connection first in the caller's pair, and outPair follows that order, so read
// pair again after the call. On false, outPair is left as it was.
bool CRodeVuzeSystem::FindKupplung(MATHANDLE& article, MATHANDLE table, MATHANDLE pair[2], MATHANDLE outPair[2],
                                   bool exact, bool eccentric) {
  article = 0;
  if (pair[0] == 0 || pair[1] == 0 || table == 0) return false;
  if (GetDimension(pair[0]) < GetDimension(pair[1])) std::swap(pair[0], pair[1]);
  const int q = GetDimension(pair[0]), r = GetDimension(pair[1]);
  const Reducer* best = nullptr;
  int bestOver = kNoOversize;
  for (const Reducer& e : Reducers(table)) {
    if (Lists(e.c0, pair[0]) && Lists(e.c1, pair[1])) {
      article = e.article;
      outPair[0] = e.c0;
      outPair[1] = e.c1;
      return true;
    }
    // The coupling is turned round here, so its connections are crossed over to keep outPair[0]
    // beside pair[0].
    if (Lists(e.c0, pair[1]) && Lists(e.c1, pair[0])) {
      article = e.article;
      outPair[0] = e.c1;
      outPair[1] = e.c0;
      return true;
    }
    if (exact) continue;
    const int d0 = GetDimension(e.c0), d1 = GetDimension(e.c1);
    if (d0 < q || d1 < r) continue;
    // For a pair of 50 and 32, a coupling of 63 and 40 is 13 + 8 = 21 too large. The cheap
    // comparison comes before the two reducer searches, and an exact coupling further down still
    // wins.
    const int over = (d0 - q) + (d1 - r);
    if (over < bestOver && AddReduzierungen(nullptr, e.c0, pair[0], 0, eccentric) &&
        AddReduzierungen(nullptr, e.c1, pair[1], 0, eccentric)) {
      bestOver = over;
      best = &e;
    }
  }
  if (!best) return false;
  article = best->article;
  outPair[0] = best->c0;
  outPair[1] = best->c1;
  return true;
}

// Returns 1 for a tee that matches at all three ends, -1 for a substitute and 0 for none. On 0,
// article and out stay untouched, so callers should preset them.
int CRodeVuzeSystem::FindTStueck(MATHANDLE& article, bool branchFirst, const MATHANDLE wanted[3], MATHANDLE out[3]) {
  if (wanted[0] == 0 || wanted[1] == 0 || wanted[2] == 0) return 0;
  // Roles: slot of the branch, the main run end and the other run end.
  const int branch = branchFirst ? 0 : 2;
  const int runA = branchFirst ? 1 : 0, runB = branchFirst ? 2 : 1;
  const int dimA = GetDimension(wanted[runA]), dimB = GetDimension(wanted[runB]);
  // The larger run end is the main one: runs of 50 and 63 with the branch last give main slot 1
  // and other slot 0. Equal sizes take slot 1 in both layouts.
  int mainSlot = dimA > dimB ? runA : dimB > dimA ? runB : 1;
  const int otherSlot = mainSlot == runA ? runB : runA;
  MATHANDLE found[3] = {0, 0, 0};
  const int result =
      FindAbzweig(article, wanted[mainSlot], wanted[branch], wanted[otherSlot], found[0], found[1], found[2]);
  if (result == 0) return 0;
  // FindAbzweig answers in the order main, branch, other; this puts each connection back into the
  // caller's slot.
  out[branch] = found[1];
  out[mainSlot] = found[0];
  out[otherSlot] = found[2];
  return result;
}

int CRodeVuzeSystem::FindAbzweig(MATHANDLE& article, MATHANDLE c1, MATHANDLE c2, MATHANDLE c3, MATHANDLE& o1,
                                 MATHANDLE& o2, MATHANDLE& o3) {
  const MATHANDLE want[3] = {c1, c2, c3};
  const auto key = std::make_tuple(want[0], want[1], want[2]);

  std::vector<mmdTStueck>& tees = m_tees[std::clamp(m_nAbzweigArt, 2, 6) - 2];
  const mmdTStueck* taken = nullptr;
  int result = 0;
  bool fromResults = false;
  if (m_nAbzweigArt == 2) {
    if (m_tMissIndex.count(key)) return 0;
    auto known = m_tResultIndex.find(key);
    if (known != m_tResultIndex.end()) {
      taken = m_tResults[known->second].pTStueck;
      result = m_tResults[known->second].nResult;
      fromResults = true;
    }
  }
  if (!taken) {
    const int wantDim[3] = {GetDimension(want[0]), GetDimension(want[1]), GetDimension(want[2])};
    for (mmdTStueck& tee : tees) {
      // Scratch values in the shared records. An exact hit leaves the loop early and later tees
      // keep values of an older search, so the fields may be read only after a full scan.
      tee.nMatch = 0;
      tee.nScore = INT_MAX;
      if (tee.nDim[0] < wantDim[0] || tee.nDim[1] < wantDim[1] || tee.nDim[2] < wantDim[2]) continue;
      tee.nScore = 0;
      for (int k = 0; k < 3; ++k) {
        tee.nScore += tee.nDim[k] - wantDim[k];
        // One bit per end: a tee that matches at main and other but not at the branch has 1 | 4 =
        // 5, and its branch must then be reachable through reducers.
        if (Lists(want[k], tee.hAnschluss[k])) tee.nMatch |= 1 << k;
      }
      for (int k = 0; k < 3 && tee.nMatch; ++k)
        if (!(tee.nMatch & (1 << k)) && !AddReduzierungen(nullptr, tee.hAnschluss[k], want[k], 0, false))
          tee.nMatch = 0;
      if (tee.nMatch == kAllMatched) {
        taken = &tee;
        result = 1;
        break;
      }
    }
    if (!taken) {
      const bool partial =
          std::any_of(tees.begin(), tees.end(), [](const mmdTStueck& t) { return t.nMatch >= 1 && t.nMatch <= 6; });
      for (const mmdTStueck& tee : tees) {
        if (partial && (tee.nMatch < 1 || tee.nMatch > 6)) continue;
        // The smallest total oversize wins; on a tie the tee that comes first in the sorted array
        // stays.
        if (!taken || tee.nScore < taken->nScore) taken = &tee;
      }
      if (taken && taken->nScore == INT_MAX) taken = nullptr;
    }
  }
  if (!taken) {
    m_tMissIndex.emplace(key, m_tMisses.size());
    m_tMisses.push_back({want[0], want[1], want[2], nullptr, 0, 0});
    return 0;
  }
  article = taken->hArtikel;
  if (m_nAbzweigArt == 2 && !fromResults) {
    m_tResultIndex.emplace(key, m_tResults.size());
    // Keeps a pointer into m_tees, so this cache must not outlive a new reading of the tees.
    m_tResults.push_back({want[0], want[1], want[2], taken, taken->hArtikel, result});
  }
  o1 = taken->hAnschluss[0];
  o2 = taken->hAnschluss[1];
  o3 = taken->hAnschluss[2];
  return result == 1 ? 1 : -1;
}

// The pair is matched in the given order, without turning the article round. Each end must lie
// between its own wish and the larger of the two: for 25 and 40, an article of 32 and 40 qualifies
// with distance 7.
bool CRodeVuzeSystem::FindUebergang(MATHANDLE& article, MATHANDLE list, const MATHANDLE pair[2]) const {
  article = 0;
  if (!list || !m_hAnschluesse) return false;
  const int d1 = GetDimension(pair[0]), d2 = GetDimension(pair[1]);
  const int most = std::max(d1, d2);
  int best = 999999;
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(list, row); r == MATDB_OK; r = matdbGetNextRow(list, row, row)) {
    MATHANDLE c0 = 0, c1 = 0;
    if (matdbReadCellHandle(c0, m_hAnschluesse, row, 0, 0) != MATDB_OK || !c0 ||
        matdbReadCellHandle(c1, m_hAnschluesse, row, 0, 1) != MATDB_OK || !c1)
      continue;
    const int f1 = GetDimension(c0), f2 = GetDimension(c1);
    if (f1 < d1 || f1 > most || f2 < d2 || f2 > most) continue;
    const int distance = std::abs(f1 - d1) + std::abs(f2 - d2);
    if (distance < best) {
      best = distance;
      article = row;
      if (distance == 0) break;
    }
  }
  return article != 0;
}

// Prefers a text stored for the article or its resolved group, and otherwise joins the texts of
// the connections with "/".
bool CRodeVuzeSystem::getDimensionKuerzel(CString& text, MATHANDLE article) const {
  text.Empty();
  if (!article) return false;
  const MATHANDLE resolved = ResolveArtikelSetGruppe(article);
  if (m_hDimensionkurzel) {
    for (const MATHANDLE a : {article, resolved}) {
      CString own;
      if (a && matdbReadCellText(own, m_hDimensionkurzel, a, 0, 0) == MATDB_OK && !own.IsEmpty()) {
        text = own;
        return true;
      }
    }
  }
  MATHANDLE last = 0;
  for (int i = 0; m_hAnschluesse; ++i) {
    MATHANDLE connection = 0;
    // Each column is read from the article first and from the resolved article if that fails; the
    // first column that neither fills ends the list.
    if ((matdbReadCellHandle(connection, m_hAnschluesse, article, 0, i) != MATDB_OK || !connection) &&
        (resolved == article || matdbReadCellHandle(connection, m_hAnschluesse, resolved, 0, i) != MATDB_OK ||
         !connection))
      break;
    CString part;
    // Only a connection equal to the one directly before is skipped: handles X, X, Y with texts
    // 50, 50, 32 give "50/32", whereas X, Y, X gives three parts.
    if (m_hDimensionkurzel && matdbReadCellText(part, m_hDimensionkurzel, connection, 0, 0) == MATDB_OK &&
        !part.IsEmpty() && connection != last) {
      if (!text.IsEmpty()) text += L"/";
      text += part;
    }
    last = connection;
  }
  return !text.IsEmpty();
}

// Returns true only if at least one system was listed. The catalogue selected here remains
// selected on return.
bool GetRohrsystemListe(const CString& catalogue, const CString& tradeKey, std::vector<MATHANDLE>& systems) {
  systems.clear();
  if (catalogue.IsEmpty() || matdbSelectCatalog(catalogue) != MATDB_OK) return false;
  MATHANDLE table = 0;
  if (matdbFindNode(0, catalogue + L"." + tradeKey + L".Systeme", table) != MATDB_OK || !table) return false;
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(table, row); r == MATDB_OK; r = matdbGetNextRow(table, row, row))
    systems.push_back(row);
  return !systems.empty();
}
