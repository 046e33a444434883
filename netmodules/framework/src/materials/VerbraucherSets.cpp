// Consumer sets (a component's articles from the group its consumer key,
// mounting kind and connection kind name, dimensioned for its connections)
// and manifolds (bodies, units, caps, ball valves and sleeves for two sides).
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/ArtikelSetData.h>

#include <algorithm>
#include <cstdlib>
#include <netframework/MatHelpers.h>

#include "netframework/RodeVuzeSystem.h"

namespace {

using ArtikelSetData::kBySize;
using ArtikelSetData::kLeftOut;
using ArtikelSetData::kUserItem;
using ArtikelSetData::LeftOutByFlags;
constexpr int32_t kMain = ArtikelSetData::kMainArticle;
constexpr int32_t kExact = ArtikelSetData::kExactSize;

// Reading through this gives 0 for a missing wanted array, so the output steps of the paired
// dimensioning run without a null check of their own.
MATHANDLE Conn(const MATHANDLE* wanted, int k) { return wanted ? wanted[k] : 0; }

// The connections of an article (column 0, 1, ... of Anschluesse).
std::vector<MATHANDLE> ArticleConnections(MATHANDLE anschluesse, MATHANDLE article) {
  // Columns are read from 0 until the first failing read, so a gap ends the list. With no
  // connection table the loop does not start and the list is empty.
  std::vector<MATHANDLE> conns;
  for (int column = 0; anschluesse != 0; ++column) {
    MATHANDLE c = 0;
    if (matdbReadCellHandle(c, anschluesse, article, 0, column) != MATDB_OK) break;
    conns.push_back(c);
  }
  return conns;
}

// A second article for the same item: quantity 1 with the item's flags, or
// one more of an item of that article already in the set.
void AddSecond(CArtikelSet& set, MATHANDLE article, int32_t flags) {
  // Counting up instead of adding keeps one item per article. If both sides of a manifold-like
  // pair need the same variant, that item ends at quantity 2.
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    CArtikelSetItem* item = set.GetNext(pos);
    if (item->m_hArtikel == article) {
      item->m_fMenge += 1.0f;
      return;
    }
  }
  set.Add(1.0f, article, flags);
}

// Bundles one item's variant search. The array behind wanted must not be null and needs entries up
// to the highest index asked for; the callers pass four. A result of 0 means that no variant was
// found.
struct Search {
  const VariantTables& t;
  MATHANDLE start;
  bool exact;
  const MATHANDLE* wanted;
  MATHANDLE Single(int c) const {
    return FindVarianteForAnschluss(t.dimensionen, t.anschluesse, t.nextAnschluss, start, wanted[c], exact);
  }
  MATHANDLE Pair(int c, int d) const {
    return FindVarianteForAnschlusspaar(t.dimensionen, t.anschluesse, t.nextAnschluss, t.anschlusstypen, start,
                                        wanted[c], wanted[d], exact);
  }
};

// The end of an item's dimensioning: the variant (or none) and a second one.
bool Finish(const VariantTables& t, CArtikelSetItem& item, bool searched, MATHANDLE found, MATHANDLE second,
            bool& leftOut, CArtikelSet& set) {
  // A search without a result is fatal for a main article: the set is emptied, which also removes
  // the item behind the reference, so callers must return at once. For other items the article is
  // kept, the item is marked as left out and a second article is dropped.
  if (searched && found == 0) {
    if (item.m_nFlags & kMain) {
      set.RemoveAll();
      return false;
    }
    leftOut = true;
    return true;
  }
  // The found article must be stored before AddSecond runs, because AddSecond compares articles.
  // With found equal to second, it then meets this item and raises its quantity from 1 to 2
  // instead of adding a twin.
  if (searched) item.m_hArtikel = found;
  if (second != 0) AddSecond(set, second, item.m_nFlags);
  (void)t;
  return true;
}

// Sorting and recognising manifold parts by their component type.
enum Part { kBody, kGE2, kGE3, kGE4, kER1, kER2, kER3, kER4, kVara, kSleeveB, kSleeveR, kBallValve, kCap, kParts };
// The order must match the enumerators of Part, since the index found here is used as the part.
// The order also carries meaning: sorting follows it, and the four kER entries must stay
// consecutive because they are addressed as kER1 + size - 1.
const wchar_t* const kPartTypes[kParts] = {L"VERTEILER_VD",   L"VERTEILER_GE2",  L"VERTEILER_GE3",  L"VERTEILER_GE4",
                                           L"VERTEILER_ER1",  L"VERTEILER_ER2",  L"VERTEILER_ER3",  L"VERTEILER_ER4",
                                           L"VERTEILER_VARA", L"SCHUTZTUELLE_B", L"SCHUTZTUELLE_R", L"KUGELHAHN",
                                           L"KAPPE"};

}  // namespace

// ---------------------------------------------------------------- dimensioning

bool DimensionSetItem(const VariantTables& tables, CArtikelSetItem& item, int& mainCount, int& dimCount, bool& leftOut,
                      const MATHANDLE* wanted, MATHANDLE* out, CArtikelSet& set) {
  // Both counters belong to the caller and run on over the whole set: mainCount counts main
  // articles, dimCount the items dimensioned by size. The latter decides which side a later item
  // serves.
  const bool main = (item.m_nFlags & kMain) != 0;
  if (main) ++mainCount;
  bool searched = false;
  MATHANDLE found = 0, second = 0;
  if ((item.m_nFlags & kBySize) && wanted) {
    const int n = ++dimCount;
    const Search s{tables, item.m_hArtikel, (item.m_nFlags & kExact) != 0, wanted};
    searched = true;
    // One item with a quantity above 1 stands for both sides. With quantity 2 and four wanted
    // connections, the item itself becomes the variant for connections 2 and 3 at quantity 1, and
    // the variant for 0 and 1 is added as a second article.
    if (wanted[2] && wanted[3] && item.m_fMenge > 1.0f) {
      found = s.Pair(2, 3);
      item.m_fMenge = 1.0f;
      second = s.Pair(0, 1);
    } else if (!wanted[1]) {
      // Without a second connection on the first side, each item that gets here is sized by
      // connection 0, whatever its position in the set.
      found = s.Single(0);
    } else if (n == 1) {
      found = s.Pair(0, 1);
    } else {
      // The first item dimensioned by size takes connections 0 and 1, and later ones take the
      // second side: the pair 2 and 3, or connection 2 alone when 3 is not wanted.
      found = wanted[3] ? s.Pair(2, 3) : s.Single(2);
    }
  }
  if (!Finish(tables, item, searched, found, second, leftOut, set)) return false;
  // This has to follow Finish, which may have replaced the article. An article with a single
  // connection reports it in both entries, so out[1] is filled whenever out[0] is.
  if (main && out && !leftOut) {
    const std::vector<MATHANDLE> conns = ArticleConnections(tables.anschluesse, item.m_hArtikel);
    if (!conns.empty()) {
      out[0] = conns[0];
      out[1] = conns.size() > 1 ? conns[1] : conns[0];
    }
  }
  return true;
}

// Dimensions an item where connections 0 and 1 form one side and 2 and 3 the other. The first main
// article serves the first side and the second main article the other, while further items are
// divided by the parity of dimCount. As in DimensionSetItem, false means that a main article found
// no variant and the set was emptied.
bool DimensionSetItemPaired(const VariantTables& tables, CArtikelSetItem& item, int& mainCount, int& dimCount,
                            bool& leftOut, const MATHANDLE* wanted, MATHANDLE* out, CArtikelSet& set) {
  const bool main = (item.m_nFlags & kMain) != 0;
  if (main) ++mainCount;
  bool searched = false;
  MATHANDLE found = 0, second = 0;
  if ((item.m_nFlags & kBySize) && wanted) {
    const int n = ++dimCount;
    const Search s{tables, item.m_hArtikel, (item.m_nFlags & kExact) != 0, wanted};
    if (item.m_fMenge > 1.0f) {
      // A quantity above 1 is split into one article per side if both sides are complete pairs, or
      // if both want just their first connection. In other combinations no search takes place, and
      // the item keeps its article and its quantity.
      if (wanted[0] && wanted[1] && wanted[2] && wanted[3]) {
        searched = true;
        found = s.Pair(0, 1);
        second = s.Pair(2, 3);
        item.m_fMenge = 1.0f;
      } else if (wanted[0] && wanted[2] && !wanted[1] && !wanted[3]) {
        searched = true;
        found = s.Single(0);
        second = s.Single(2);
        item.m_fMenge = 1.0f;
      }
    } else if (main && mainCount == 1) {
      // The assignment inside the condition stores the result of the comparison. If the side is
      // not wanted, searched stays false, so Finish keeps the article instead of treating the item
      // as failed.
      if ((searched = wanted[0] != 0)) found = wanted[1] ? s.Pair(0, 1) : s.Single(0);
    } else if (main && mainCount == 2) {
      // The second main article mirrors the first, with connections 2 and 3.
      if ((searched = wanted[2] != 0)) found = wanted[3] ? s.Pair(2, 3) : s.Single(2);
    } else if (n % 2 == 0 && wanted[2]) {
      // Main articles count in n too. After two of them (n = 1 and 2), the third item gets
      // connection 0 and the fourth connection 2. An even item falls back to connection 0 when 2
      // is not wanted.
      searched = true;
      found = s.Single(2);
    } else if (wanted[0]) {
      searched = true;
      found = s.Single(0);
    }
  }
  if (!Finish(tables, item, searched, found, second, leftOut, set)) return false;
  if (!main || !out || leftOut) return true;
  const std::vector<MATHANDLE> conns = ArticleConnections(tables.anschluesse, item.m_hArtikel);
  // A sole main article hands out its connections in order to the wanted places. If 0 and 2 are
  // wanted, its column 0 goes to out[0] and its column 1 to out[2]; places that are not wanted
  // keep their value.
  if (mainCount == 1) {
    size_t next = 0;
    for (int k = 0; k < 4 && next < conns.size(); ++k)
      if (Conn(wanted, k)) out[k] = conns[next++];
  } else if (mainCount == 2) {
    for (int k = 2; k < 4 && size_t(k - 2) < conns.size(); ++k)
      if (Conn(wanted, k)) out[k] = conns[k - 2];
  }
  // The second article stands for the second side, so its connections replace whatever the first
  // article has put into out[2] and out[3].
  if (second != 0) {
    const std::vector<MATHANDLE> more = ArticleConnections(tables.anschluesse, second);
    for (int k = 2; k < 4 && size_t(k - 2) < more.size(); ++k)
      if (Conn(wanted, k)) out[k] = more[k - 2];
  }
  return true;
}

// ---------------------------------------------------------------- consumer sets

namespace {

// Fills the set from the group of the consumer-set cell; see GetVerbraucherSet.
bool FillConsumerSet(const VariantTables& tables, MATHANDLE consumerTable, MATHANDLE groupTable, CArtikelSet& set,
                     const MATHANDLE* wanted, MATHANDLE* out, const CString& consumer, int mountingKind,
                     int connectionKind, int variant, bool pairedMode) {
  const MATHANDLE row = matdbGetKeyHandle(consumer);
  // The copy must be taken before the set is emptied, because the user's own items are fetched
  // from it at the end. A return of false on the way leaves the set without them.
  CArtikelSet aside = set;
  set.RemoveAll();
  if (row == 0 || matdbReadCellHandle(set.m_hGruppe, consumerTable, row, connectionKind, mountingKind) != MATDB_OK ||
      set.m_hGruppe == 0)
    return false;
  set.m_hGruppenTabelle = groupTable;
  CArtikelSet group;
  matdbReadArtikelSetGroup(group, groupTable, set.m_hGruppe);
  int mainCount = 0, dimCount = 0;
  POSITION pos = group.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* source = group.GetNext(pos);
    // The item enters the set before it is dimensioned, since Finish and AddSecond work on the set
    // itself. The loop runs over the separate group, so second articles added meanwhile are not
    // visited.
    CArtikelSetItem* item = set.Add(source->m_fMenge, source->m_hArtikel, source->m_nFlags);
    bool leftOut = LeftOutByFlags(item->m_nFlags, set.m_fWert, variant);
    // Items left out by their flags skip the dimensioning and therefore do not advance mainCount
    // or dimCount. The next item that stays takes over their side.
    if (wanted && !leftOut) {
      const bool dimensioned =
          pairedMode ? DimensionSetItemPaired(tables, *item, mainCount, dimCount, leftOut, wanted, out, set)
                     : DimensionSetItem(tables, *item, mainCount, dimCount, leftOut, wanted, out, set);
      // Here the set has been emptied and item no longer exists, so nothing below may touch it.
      if (!dimensioned) return false;
    }
    // The mark is written in both directions, so that a mark brought along in the group's flags
    // does not outlive this decision.
    if (leftOut)
      item->m_nFlags |= kLeftOut;
    else
      item->m_nFlags &= ~kLeftOut;
  }
  // User items come last and unchanged. They are neither dimensioned nor checked against the
  // variant.
  pos = aside.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = aside.GetNext(pos);
    if (item->m_nFlags & kUserItem) set.Add(item->m_fMenge, item->m_hArtikel, item->m_nFlags);
  }
  return true;
}

}  // namespace

bool CRodeVuzeSystem::GetVerbraucherSet(CArtikelSet* set, const MATHANDLE* wanted, MATHANDLE* out,
                                        const CString& consumer, int mountingKind, int connectionKind, int variant,
                                        bool pairedMode) {
  if (!set || m_hSystem == 0 || mountingKind < 0 || connectionKind < 0) return false;
  matdbPrepare(m_hTexte ? m_hTexte : m_hSystem);
  CString system;
  if (matdbGetKeyText(m_hSystem, system) != MATDB_OK) return false;
  // The table path is put together from the names. With m_strName "A" and a system key "B" it is
  // "A.Systeme.B.VerbraucherSets".
  const MATHANDLE consumers = FindMatNode(0, m_strName + L".Systeme." + system + L".VerbraucherSets");
  if (consumers == 0) return false;
  return FillConsumerSet(Tables(), consumers, FindMatNode(0, m_strName + L".ArtikelSetGruppen"), *set, wanted, out,
                         consumer, mountingKind, connectionKind, variant, pairedMode);
}

// The values are assigned by position, so their order must follow the member order of
// VariantTables.
VariantTables CRodeVuzeSystem::Tables() const { return {m_hDimensionen, m_hAnschluesse, m_hNextAnschluss, FitTable()}; }

// Does the work of GetVerbraucherSet for a catalogue chosen by name. The wanted handles are
// carried over by their key texts: these are read first, then the catalogue is selected, then the
// texts are looked up there. The handles written to out come from the tables of the selected
// catalogue.
bool GetCatalogVerbraucherSet(const CString& catalogue, const CString& groupCatalogue, CArtikelSet* set,
                              const MATHANDLE* wanted, MATHANDLE* out, const CString& consumer, int mountingKind,
                              int connectionKind, int variant, bool pairedMode) {
  if (!set || mountingKind < 0 || connectionKind < 0) return false;
  // The wanted connections by their names, in the catalogue.
  CString names[4];
  for (int k = 0; k < 4 && wanted; ++k)
    if (wanted[k]) matdbGetKeyText(wanted[k], names[k]);
  if (matdbSelectCatalog(catalogue) != MATDB_OK) return false;
  MATHANDLE translated[4] = {0, 0, 0, 0};
  // A connection without a name stays 0 and so counts as not wanted in the dimensioning.
  for (int k = 0; k < 4; ++k)
    if (!names[k].IsEmpty()) translated[k] = matdbGetKeyHandle(names[k]);
  const VariantTables tables{FindMatNode(0, L"Dimensionen"), FindMatNode(0, L"Anschluesse"),
                             FindMatNode(0, L"NextAnschluss"), FindMatNode(0, L"Anschlusstypen")};
  const MATHANDLE consumers = FindMatNode(0, groupCatalogue + L".VerbraucherSets");
  if (consumers == 0) return false;
  // A null wanted must be passed on as null, which switches dimensioning off. The array of zeros
  // would instead start searches for connection 0, and a main article without a result empties the
  // set.
  return FillConsumerSet(tables, consumers, FindMatNode(0, groupCatalogue + L".ArtikelSetGruppen"), *set,
                         wanted ? translated : nullptr, out, consumer, mountingKind, connectionKind, variant,
                         pairedMode);
}

// ---------------------------------------------------------------- manifolds

// The articles of a manifold with the two outlet counts, composed from the system's manifold parts.
bool CRodeVuzeSystem::ComposeVerteiler(CArtikelSet* set, MATHANDLE* out, int outlets1, int outlets2) {
  if (!set || m_hVerteiler == 0 || outlets1 < 0 || outlets2 < 0) return false;
  matdbPrepare(m_hSystem);
  MATHANDLE types[kParts];
  // The type names are resolved once per call, after matdbPrepare, so that partOf can compare
  // plain handles.
  for (int p = 0; p < kParts; ++p) types[p] = matdbGetKeyHandle(kPartTypes[p]);
  auto partOf = [&](MATHANDLE article) {
    MATHANDLE type = 0;
    // An article with no readable component type gets kParts, the value behind all real parts. It
    // is thus sorted last and left out of the quantity steps below.
    if (m_hBauteiltypen == 0 || matdbReadCellHandle(type, m_hBauteiltypen, article, 0, 0) != MATDB_OK || type == 0)
      return int(kParts);
    for (int p = 0; p < kParts; ++p)
      if (types[p] == type) return p;
    return int(kParts);
  };
  // The items sorted by part (unrecognised ones last), kept in a fresh set.
  auto sortByPart = [&]() {
    // The items are copied because RemoveAll destroys the originals. Pointers into the set taken
    // before this call are invalid afterwards, so the body and the units are looked up after
    // sorting. The stable sort keeps the given order within a part.
    std::vector<std::pair<int, CArtikelSetItem>> items;
    POSITION pos = set->GetHeadPosition();
    while (pos) {
      const CArtikelSetItem* item = set->GetNext(pos);
      items.push_back({partOf(item->m_hArtikel), *item});
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    set->RemoveAll();
    // Add takes just three values; the assignment brings over the remaining members of the item.
    for (const auto& [part, item] : items) *set->Add(item.m_fMenge, item.m_hArtikel, item.m_nFlags) = item;
  };
  auto itemOf = [&](int part) -> CArtikelSetItem* {
    POSITION pos = set->GetHeadPosition();
    while (pos) {
      CArtikelSetItem* item = set->GetNext(pos);
      if (partOf(item->m_hArtikel) == part) return item;
    }
    return nullptr;
  };
  auto connect = [&](MATHANDLE connecting) {
    if (!out || connecting == 0) return;
    // The first connection is the inlet, and the second is repeated for each outlet. With 3 and 2
    // outlets, out[1] to out[5] are written, so out needs outlets1 + outlets2 + 1 entries, and at
    // least two.
    const std::vector<MATHANDLE>& conns = Connections(connecting);
    out[0] = conns.empty() ? 0 : conns[0];
    out[1] = conns.size() > 1 ? conns[1] : out[0];
    for (int k = 2; k <= outlets1 + outlets2; ++k) out[k] = out[1];
  };
  const int outlets[2] = {outlets1, outlets2};
  MATHANDLE connecting = 0;
  bool served[2] = {false, false};
  int got[2] = {0, 0};
  CArtikelSetItem* body = nullptr;

  if (matdbGetGroupClass(set->m_hGruppenTabelle, set->m_hGruppe, 3) == 2) {
    matdbExpandVariableSet(*set, outlets1, outlets2);
    sortByPart();
    POSITION pos = set->GetHeadPosition();
    while (pos) {
      CArtikelSetItem* item = set->GetNext(pos);
      const int part = partOf(item->m_hArtikel);
      // The items are sorted by part, so the last body, base or extension unit seen here supplies
      // the connections.
      if (part <= kER4) connecting = item->m_hArtikel;
      if (part == kVara) {
        CArtikelSet scratch;
        // This leaves before connect is called, because out still holds the wanted outlets that
        // the selection reads.
        return SelectVariableVerteiler(*set, scratch, out, outlets1, outlets2);
      }
    }
    body = itemOf(kBody);
  } else {
    if (set->IsEmpty()) {
      bool filled = false;
      // Two-sided manifolds are looked up by a combined number: 3 and 2 outlets give 3002, and if
      // that fails the symmetrical 3003 is tried. A one-sided manifold uses its plain count.
      if (outlets1 > 0 && outlets2 > 0) {
        filled = matdbFillSetFromKeyNumber(*set, outlets1 * 1000 + outlets2) == MATDB_OK;
        if (!filled) filled = matdbFillSetFromKeyNumber(*set, std::max(outlets1, outlets2) * 1001) == MATDB_OK;
      } else {
        filled = matdbFillSetFromKeyNumber(*set, outlets1 + outlets2) == MATDB_OK;
      }
      (void)filled;
    }
    sortByPart();
    POSITION pos = set->GetHeadPosition();
    // Recognised parts start from 0 and are counted up below, so an already filled set can be
    // composed again without adding to its old quantities. Unrecognised articles keep theirs.
    while (pos) {
      CArtikelSetItem* item = set->GetNext(pos);
      if (partOf(item->m_hArtikel) < kParts) item->m_fMenge = 0.0f;
    }
    // Base units, side one first.
    const bool anyBase = itemOf(kGE2) || itemOf(kGE3) || itemOf(kGE4);
    for (int side = 0; side < 2 && anyBase; ++side) {
      const int n = outlets[side];
      if (n <= 0) continue;
      CArtikelSetItem* unit = nullptr;
      int size = 0;
      // Odd counts prefer the three-outlet unit: 5 outlets take kGE3 and leave 2 for the
      // extensions, 6 take kGE4 and also leave 2. Without a kGE3, 5 outlets take kGE4 and leave 1.
      if (n % 2 == 1 && (unit = itemOf(kGE3)))
        size = 3;
      else if (n <= 2 && (unit = itemOf(kGE2)))
        size = 2;
      else if (n >= 4 && (unit = itemOf(kGE4)))
        size = 4;
      if (!unit) continue;
      unit->m_fMenge += 1.0f;
      // The size is what the extension step subtracts. The served mark later decides whether a
      // side needs a cap, and with two served sides the unit of side two supplies the connections.
      got[side] = size;
      served[side] = true;
      connecting = unit->m_hArtikel;
    }
    if ((body = itemOf(kBody))) {
      body->m_fMenge = 1.0f;
      // The smallest variant: on along the ring while the side-one count
      // does not drop; after one full turn without a drop, the start.
      auto count = [&](MATHANDLE article, int column) {
        // An unset count reads as 0. Column 0 holds the outlets of side one and column 1 those of
        // side two.
        int32_t n = 0;
        matdbReadCellInt(n, m_hVerteiler, article, 0, column);
        return int(n);
      };
      auto next = [&](MATHANDLE article) {
        MATHANDLE n = 0;
        return matdbReadCellHandle(n, m_hNextAnschluss, article, 0, 0) == MATDB_OK ? n : 0;
      };
      const MATHANDLE start = body->m_hArtikel;
      MATHANDLE variant = start;
      // With side-one counts 4, 5, 6, 2, 3 along the ring and a start at 4, the step from 6 to 2
      // is the drop, so 2 is the smallest. The step limit ends the walk if the links never lead
      // back to the start.
      for (int step = 0; step < kMaxRingSteps; ++step) {
        const MATHANDLE n = next(variant);
        if (n == 0) break;
        if (count(n, 0) < count(variant, 0)) {
          variant = n;
          break;
        }
        variant = n;
        if (variant == start) break;
      }
      // Then on while the next variant fits both sides.
      const MATHANDLE smallest = variant;
      // The walk ends at the first variant that is too large on either side. For 5 and 5 outlets,
      // a ring of 2/2, 3/3, 5/5, 6/6 stops at 5/5. The smallest variant is taken without a test of
      // its own.
      for (int step = 0; step < kMaxRingSteps; ++step) {
        const MATHANDLE n = next(variant);
        if (n == 0 || n == smallest || count(n, 0) > outlets1 || count(n, 1) > outlets2) break;
        variant = n;
      }
      body->m_hArtikel = variant;
      // The body's own outlets replace what base units have counted, and the extensions fill the
      // difference.
      got[0] = count(variant, 0);
      got[1] = count(variant, 1);
      connecting = variant;
    }
    // Extension units fill the rest of each side.
    for (int side = 0; side < 2; ++side) {
      // Largest units go first: 9 missing outlets give kER4 twice and kER1 once. Sizes that are
      // not in the set are passed over, and a count of 0 or below adds nothing. Both sides add to
      // the same items.
      int missing = outlets[side] - got[side];
      for (int size = 4; size >= 1; --size) {
        CArtikelSetItem* unit = itemOf(kER1 + size - 1);
        while (unit && missing >= size) {
          unit->m_fMenge += 1.0f;
          missing -= size;
        }
      }
    }
    // Without a base unit or body, the largest extension unit in use supplies the connections. If
    // none is in use, it is the smallest one present, which the loop leaves in last.
    if (connecting == 0) {
      CArtikelSetItem* last = nullptr;
      for (int part = kER4; part >= kER1 && connecting == 0; --part) {
        CArtikelSetItem* unit = itemOf(part);
        if (!unit) continue;
        last = unit;
        if (unit->m_fMenge != 0.0f) connecting = unit->m_hArtikel;
      }
      if (connecting == 0 && last) connecting = last->m_hArtikel;
    }
  }
  connect(connecting);
  if (CArtikelSetItem* cap = itemOf(kCap)) {
    // With a body, caps close the difference between the sides: 5 and 3 outlets need 2. Without
    // one, each side with more than one outlet and no base unit gets one cap.
    if (body)
      cap->m_fMenge = float(std::abs(outlets1 - outlets2));
    else
      cap->m_fMenge = float((outlets1 > 1 && !served[0]) + (outlets2 > 1 && !served[1]));
  }
  // Ball valves count once per side in use, sleeves once per outlet. These quantities are set for
  // the expanded variable set as well as for the composed one.
  if (CArtikelSetItem* valve = itemOf(kBallValve)) valve->m_fMenge = float((outlets1 >= 1) + (outlets2 >= 1));
  if (CArtikelSetItem* sleeve = itemOf(kSleeveB)) sleeve->m_fMenge = float(outlets1);
  if (CArtikelSetItem* sleeve = itemOf(kSleeveR)) sleeve->m_fMenge = float(outlets2);
  return true;
}

// Replaces the variable manifold in the set by the ring variant with the smallest outlets that
// suit the wanted ones. The array out works in both directions: entries 1 to n name the wanted
// outlet connections on entry, and the chosen variant's inlet and outlets are written over them. A
// set without such a part is left alone and also gives true.
bool CRodeVuzeSystem::SelectVariableVerteiler(CArtikelSet& set, CArtikelSet& scratch, MATHANDLE* out, int outlets1,
                                              int outlets2) {
  scratch.RemoveAll();
  matdbPrepare(m_hSystem);
  const MATHANDLE vara = matdbGetKeyHandle(L"VERTEILER_VARA");
  CArtikelSetItem* item = nullptr;
  POSITION pos = set.GetHeadPosition();
  while (pos && !item) {
    CArtikelSetItem* candidate = set.GetNext(pos);
    MATHANDLE type = 0;
    if (m_hBauteiltypen && matdbReadCellHandle(type, m_hBauteiltypen, candidate->m_hArtikel, 0, 0) == MATDB_OK &&
        type == vara)
      item = candidate;
  }
  if (!item) return true;
  // One side is considered: side one, or side two if side one has no outlets.
  const int n = outlets1 ? outlets1 : outlets2;
  std::vector<int> want;
  // Without out each wanted dimension is 0, so the number of outlets and the figure alone decide.
  for (int k = 1; k <= n; ++k) want.push_back(out ? GetDimension(out[k]) : 0);
  std::sort(want.begin(), want.end());

  struct Variant {
    MATHANDLE article;
    std::vector<std::pair<int, MATHANDLE>> outlets;  // (dimension, connection), sorted by dimension
    MATHANDLE inlet;
    int figure;
  };
  std::vector<Variant> variants;
  MATHANDLE article = item->m_hArtikel;
  // The walk begins with the successor, and the start article joins last when the ring closes on
  // it. A missing link ends the walk early, and an empty result leaves the item as it was.
  for (int step = 0; step < kMaxRingSteps; ++step) {
    MATHANDLE next = 0;
    if (matdbReadCellHandle(next, m_hNextAnschluss, article, 0, 0) != MATDB_OK || next == 0) break;
    article = next;
    const std::vector<MATHANDLE>& conns = Connections(article);
    Variant v{article, {}, conns.empty() ? 0 : conns[0], 0};
    for (size_t k = 1; k < conns.size(); ++k) v.outlets.push_back({GetDimension(conns[k]), conns[k]});
    std::stable_sort(v.outlets.begin(), v.outlets.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The figure: the sorted outlet dimensions without the largest.
    for (size_t k = 0; k + 1 < v.outlets.size(); ++k) v.figure += v.outlets[k].first;
    variants.push_back(v);
    if (article == item->m_hArtikel) break;
  }
  if (variants.empty()) return true;
  // Outlets of 16, 20 and 25 give the figure 36. Variants with equal figures keep their ring
  // order.
  std::stable_sort(variants.begin(), variants.end(),
                   [](const Variant& a, const Variant& b) { return a.figure < b.figure; });
  // Passes: enough outlets, and each sorted outlet up to the second largest
  // at least the wanted outlet of the next higher rank.
  auto passes = [&](const Variant& v) {
    // For wanted 16, 16, 20 a variant with 12, 16, 20 fails, since its 12 is below the second
    // wanted 16. One with 16, 20, 20 passes.
    if (v.outlets.size() < want.size()) return false;
    for (size_t k = 0; k + 1 < v.outlets.size() && k + 1 < want.size(); ++k)
      if (v.outlets[k].first < want[k + 1]) return false;
    return true;
  };
  // The variants are in ascending order, so the first that passes has the smallest figure. If none
  // passes, the one with the largest figure is taken.
  auto chosen = std::find_if(variants.begin(), variants.end(), passes);
  const Variant& v = chosen != variants.end() ? *chosen : variants.back();
  item->m_hArtikel = v.article;
  if (out) {
    out[0] = v.inlet;
    // Outlets are reported in ascending dimension, so out[1] receives the smallest. Entries beyond
    // the variant's outlets keep the wanted connection.
    for (int k = 1; k <= n && size_t(k) <= v.outlets.size(); ++k) out[k] = v.outlets[k - 1].second;
  }
  return true;
}
