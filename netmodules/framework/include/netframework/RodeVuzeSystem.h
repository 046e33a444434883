// The pipe-system cache: the tables of one pipe system of the material
// database opened once, its tees and branches sorted in memory, cached tee
// searches and coefficient records, and the lookups the fitting search, the
// consumer sets and the manifolds rest on.
#pragma once

#include <afx/string.h>
#include <matdb/matdbtypes.h>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

class CArtikelSet;
class CArtikelSetItem;

// One tee or branch fitting: article, connections 0 (main run), 1 (branch),
// 2 (other run end), their dimensions, and the search's match bits and score.
struct mmdTStueck {
  MATHANDLE hArtikel = 0;
  MATHANDLE hAnschluss[3] = {0, 0, 0};
  int nDim[3] = {0, 0, 0};
  int nMatch = 0;
  int nScore = 0;
};

// A double branch: the tee fields and column 0 of its double-branch table.
struct mmdDopAbzweig : mmdTStueck {
  int nWert = 0;
};

// A tee search as asked (main, branch, other) and what it found.
struct quickAnschMaterial {
  MATHANDLE hMain = 0, hBranch = 0, hOther = 0;
  const mmdTStueck* pTStueck = nullptr;
  MATHANDLE hArtikel = 0;
  int nResult = 0;  // 1 exact, 0 otherwise
};

// A double-branch search and what it found.
struct quickDoppelAbzw {
  MATHANDLE hAnschluss[4] = {0, 0, 0, 0};  // the wanted main, branch and other run end; 0
  int nVariant = 0;
  const mmdDopAbzweig* pAbzweig = nullptr;
  MATHANDLE hArtikel = 0;
  int nResult = 0;
};

// Branch coefficients: the key's three handles and six values.
struct ZetaAbzweigRecord {
  MATHANDLE h[3] = {0, 0, 0};
  float zeta[6] = {0, 0, 0, 0, 0, 0};
};

// Fitting coefficients: the key's two handles and the summed value.
struct ZetaFormteilRecord {
  MATHANDLE h[2] = {0, 0};
  float zeta = 0.0f;
};

// The dimensions and rings of a catalogue, as the variant walks need them.
struct VariantTables {
  MATHANDLE dimensionen = 0;
  MATHANDLE anschluesse = 0;
  MATHANDLE nextAnschluss = 0;
  MATHANDLE anschlusstypen = 0;
};

// A connection-set key ("catalogue#system#Rnn#Cnn#variant[#AL|#AR]"): its '#'-separated fields,
// the number behind a field's first letter (-1 when none) and the side of the sixth field (1 "AL",
// 2 "AR", else 0).
std::vector<CString> SplitConnectionSetKey(const CString& key);
int ConnectionSetKeyNumber(const CString& field);
int ConnectionSetKeySide(const std::vector<CString>& fields);

// The most steps of a walk along a family ring.
constexpr int kMaxRingSteps = 334;

// Whether connection kinds a and b join directly in the table (a's row lists
// b, or b's row lists a).
bool FitsAnschlussIn(MATHANDLE table, MATHANDLE a, MATHANDLE b);
// The variant of an article family for one connection; 0 when none (with
// `exact`, only a variant of exactly the wanted dimension).
MATHANDLE FindVarianteForAnschluss(MATHANDLE dimensionen, MATHANDLE anschluesse, MATHANDLE nextAnschluss,
                                   MATHANDLE start, MATHANDLE wanted, bool exact);
// The variant for a pair of connections.
MATHANDLE FindVarianteForAnschlusspaar(MATHANDLE dimensionen, MATHANDLE anschluesse, MATHANDLE nextAnschluss,
                                       MATHANDLE anschlusstypen, MATHANDLE start, MATHANDLE wanted1, MATHANDLE wanted2,
                                       bool exact);

// One item's dimensioning for the connections of a component (consumer
// sets): `mainCount` and `dimCount` count main and dimensioned items,
// `leftOut` is set when the item has no fitting variant (a main item then
// empties the set and the answer is false).
bool DimensionSetItem(const VariantTables& tables, CArtikelSetItem& item, int& mainCount, int& dimCount, bool& leftOut,
                      const MATHANDLE* wanted, MATHANDLE* out, CArtikelSet& set);
bool DimensionSetItemPaired(const VariantTables& tables, CArtikelSetItem& item, int& mainCount, int& dimCount,
                            bool& leftOut, const MATHANDLE* wanted, MATHANDLE* out, CArtikelSet& set);

// The consumer set on the tables of a catalogue instead of a pipe system.
bool GetCatalogVerbraucherSet(const CString& catalogue, const CString& groupCatalogue, CArtikelSet* set,
                              const MATHANDLE* wanted, MATHANDLE* out, const CString& consumer, int mountingKind,
                              int connectionKind, int variant, bool pairedMode);

class CRodeVuzeSystem {
 public:
  explicit CRodeVuzeSystem(const CString& name);
  ~CRodeVuzeSystem();
  CRodeVuzeSystem(const CRodeVuzeSystem&) = delete;
  CRodeVuzeSystem& operator=(const CRodeVuzeSystem&) = delete;

  // Opens the tables of the system and reads its tees and branches.
  void LoadTables(MATHANDLE system);
  // The tables read again in the system's own catalogue, every cached search and coefficient
  // record dropped; the cache object stays, so whoever holds it keeps a valid pointer.
  void Reload();

  MATHANDLE GetSystem() const { return m_hSystem; }
  const CString& GetName() const { return m_strName; }
  // Which tee table the tee search uses: 2 "T-Stueck", 3 to 6 the branch
  // tables of 30°, 45°, 67° and 87°.
  int m_nAbzweigArt = 2;

  bool FitsAnschluss(MATHANDLE a, MATHANDLE b) const;
  bool GetAnschluesse(MATHANDLE article, MATHANDLE& c0, MATHANDLE& c1) const;
  int GetDimension(MATHANDLE connection) const;
  // The display text of a connection kind: its own text in the system's text table, else the
  // texts of the kinds the system's fit table lists for it, joined by "/"; false when empty.
  bool getConnectionText(CString& text, MATHANDLE connection) const;
  bool FindArtikelByDimension(MATHANDLE& article, MATHANDLE table, int dimension) const;
  MATHANDLE ResolveArtikelSetGruppe(MATHANDLE handle) const;
  bool FindVerbraucherSetGruppe(CArtikelSet& set, const CString& consumer, int column, int sub);
  bool HasSchutztuelle(const CArtikelSet& set) const;

  // Coefficient caches: the lookups answer a stored record or null.
  const ZetaAbzweigRecord* LookupZetaAbzweig(MATHANDLE h1, MATHANDLE h2, MATHANDLE h3, int flag) const;
  const ZetaAbzweigRecord* CacheZetaAbzweig(MATHANDLE h1, MATHANDLE h2, MATHANDLE h3, MATHANDLE row, int flag);
  const ZetaFormteilRecord* LookupZetaFormteile(MATHANDLE h1, MATHANDLE h2, const CString& name, int flag) const;
  const ZetaFormteilRecord* CacheZetaFormteile(MATHANDLE h1, MATHANDLE h2, const CString& name,
                                               const std::vector<MATHANDLE>& fittings, int flag);
  // The lookups that fill the caches: the stored record, else the fitting is searched in the
  // system and its rows of the coefficient table are cached. A branch is the tee for the run ends
  // h1 and h3 and the branch h2 (`FindTStueck`); a fitting is the reducer chain between h1 and h2,
  // else the article of the system's table `name` for the dimension of h1. Null without a
  // coefficient table or a fitting, or for a kind without a dimension.
  const ZetaAbzweigRecord* FindZetaAbzweig(MATHANDLE h1, MATHANDLE h2, MATHANDLE h3, int flag);
  const ZetaFormteilRecord* FindZetaFormteile(MATHANDLE h1, MATHANDLE h2, const CString& name, int flag);
  // The same for the articles that the material determination chose, keyed also by them: a branch
  // is the row of `tee` (the first article of the component's first set; `others` are those of its
  // second set), a fitting the sum over `articles` (those of both sets). Null when the table has
  // no value for them.
  const ZetaAbzweigRecord* FindZetaAbzweigByArticles(MATHANDLE h1, MATHANDLE h2, MATHANDLE h3, MATHANDLE tee,
                                                     const std::vector<MATHANDLE>& others, int flag);
  const ZetaFormteilRecord* FindZetaFormteileByArticles(MATHANDLE h1, MATHANDLE h2, const CString& name,
                                                        const std::vector<MATHANDLE>& articles, int flag);

  // The article-set dialog in its component mode on the set of one
  // component; on OK the chosen consumer and mounting kind come back.
  int EditBauteilMaterial(CArtikelSet* target, void* ignored, CString& consumer, int& mountingKind, int connectionKind,
                          int variant, int lock, int family);

  // Fitting search.
  bool AddReduzierungen(CArtikelSet* set, MATHANDLE a, MATHANDLE b, int unused, bool eccentric);
  bool FindKupplung(MATHANDLE& article, MATHANDLE table, MATHANDLE pair[2], MATHANDLE outPair[2], bool exact,
                    bool eccentric);
  int FindTStueck(MATHANDLE& article, bool branchFirst, const MATHANDLE wanted[3], MATHANDLE out[3]);
  // The branch of the list of the branch kind (3 to 6 the angles, else the T-pieces) for the
  // connections c1, c2, c3 in that order: 1 when its connections fit all three directly, -1 when
  // the one chosen fits in part (the others by reducers), 0 when none; with branch kind 2 the
  // answers, found or not, are remembered. Its connections go to o1, o2, o3.
  int FindAbzweig(MATHANDLE& article, MATHANDLE c1, MATHANDLE c2, MATHANDLE c3, MATHANDLE& o1, MATHANDLE& o2,
                  MATHANDLE& o3);
  // The reducer or transition of the article list between the connections pair[0] and pair[1]:
  // connection dimensions at least the wanted ones and at most the larger wanted one, exact
  // first, else the smallest distance (the first of equal ones). False when none qualifies.
  bool FindUebergang(MATHANDLE& article, MATHANDLE list, const MATHANDLE pair[2]) const;
  // The dimension short text of an article: its own (or that of its set-group article), else the
  // texts of its connections joined by "/" (a connection repeated directly counts once).
  bool getDimensionKuerzel(CString& text, MATHANDLE article) const;
  // The double-branch (cross) fitting for the run ends 0 and 2 and the branches 1 and 3 of the
  // variant key; the larger branch (3 when equal) is fitted. The fitting's connections go to out
  // (its branch to out[1] and out[3]). -1 when a fitting was chosen, 0 when none.
  int FindDoppelAbzweig(MATHANDLE& article, const MATHANDLE wanted[4], MATHANDLE out[4], int variant);
  const std::vector<quickDoppelAbzw>& GetDResults() const { return m_dResults; }
  const std::vector<quickDoppelAbzw>& GetDMisses() const { return m_dMisses; }

  // Connection sets of consumers: the first switched-on item of the set whose component type is
  // the connection-fitting table of the kind (0 bends, 1 "ANBINDE_FORMSTUECK_R", 2 T-pieces); 0 when
  // none.
  MATHANDLE FindAnbindeFormstueck(const CArtikelSet& set, int kind) const;
  // The connections of the set's first switched-on connection fitting (flag 0x10): its first and
  // its third (else second, else first) for a T-piece or, unless withoutBends, a bend. 1 when such
  // an item exists, else 0 with both outputs 0.
  int GetAnbindeAnschluesse(const CArtikelSet& set, MATHANDLE out[2], bool withoutBends, bool withoutFallback) const;
  // Size-dependent items (0x08) moved along their series to the size of the connection (the
  // larger of the two); then the variant's switches of every item.
  void AdaptVerbraucherSet(CArtikelSet& set, MATHANDLE connection, MATHANDLE second) const;
  // The consumer set of a connection-set key ("catalogue#system#Rnn#Cnn#variant[#AL|#AR]"): the
  // system of this cache's name in the key's catalogue (a plain name) fills the set for the key's
  // system, row, column and side (1 "AL", 2 "AR", else 0). Always true.
  bool LoadVerbraucherSet(const CString& key, CArtikelSet& set, const MATHANDLE* wanted, MATHANDLE* out);

  // Consumer sets and manifolds.
  bool GetVerbraucherSet(CArtikelSet* set, const MATHANDLE* wanted, MATHANDLE* out, const CString& consumer,
                         int mountingKind, int connectionKind, int variant, bool pairedMode);
  bool ComposeVerteiler(CArtikelSet* set, MATHANDLE* out, int outlets1, int outlets2);
  bool SelectVariableVerteiler(CArtikelSet& set, CArtikelSet& scratch, MATHANDLE* out, int outlets1, int outlets2);

  // Tables (0 when they did not open).
  MATHANDLE m_hDimensionen = 0, m_hDimensionkurzel = 0, m_hAnschlusstypen = 0, m_hSystemAnschlusstypen = 0,
            m_hAnschluesse = 0, m_hNextAnschluss = 0, m_hTexte = 0, m_hReduzierungenUebergaenge = 0,
            m_hReduzierungenExzentrisch = 0, m_hRohrdaten = 0, m_hBauteiltypen = 0, m_hVerteiler = 0,
            m_hArtikelHatSchutztuelle = 0, m_hArtikelSetGruppen = 0, m_hRohrmaterialsets = 0, m_hZetaDvgw = 0,
            m_hZetaAbzweige = 0, m_hZetaFormteile = 0;

  // A row of connection kinds or an article's connections, read once.
  const std::vector<MATHANDLE>& FitRow(MATHANDLE kind) const;
  const std::vector<MATHANDLE>& Connections(MATHANDLE article) const;

  const std::vector<mmdTStueck>& GetTStuecke(int kind) const;
  const std::vector<mmdDopAbzweig>& GetDoppelAbzweige(int kind) const;
  const std::vector<quickAnschMaterial>& GetTResults() const { return m_tResults; }
  const std::vector<quickAnschMaterial>& GetTMisses() const { return m_tMisses; }

 private:
  VariantTables Tables() const;
  MATHANDLE FitTable() const { return m_hSystemAnschlusstypen ? m_hSystemAnschlusstypen : m_hAnschlusstypen; }
  bool Lists(MATHANDLE row, MATHANDLE kind) const;
  void ReadTees(int index, const CString& name);
  void ReadDoubleBranches(int index, const CString& name);
  CString HandleName(MATHANDLE h) const;
  bool ApplyItemFlags(CArtikelSetItem& item, float setValue, int variant) const;

  MATHANDLE m_hSystem = 0;
  CString m_strName;
  // Tees and branches (index 0 "T-Stueck", 1 to 4 the angles), double branches.
  std::vector<mmdTStueck> m_tees[5];
  std::vector<mmdDopAbzweig> m_doubleBranches[5];
  std::vector<quickAnschMaterial> m_tResults;
  std::vector<quickAnschMaterial> m_tMisses;
  std::vector<quickDoppelAbzw> m_dResults;
  std::vector<quickDoppelAbzw> m_dMisses;
  std::map<CString, std::unique_ptr<ZetaAbzweigRecord>> m_zetaAbzweige;
  std::map<CString, std::unique_ptr<ZetaFormteilRecord>> m_zetaFormteile;
  // What the searches read, kept: fit rows, connections, dimensions, the
  // reducer tables and the reducer tests.
  struct Reducer {
    MATHANDLE article, c0, c1;
  };
  const std::vector<Reducer>& Reducers(MATHANDLE table) const;
  mutable std::unordered_map<MATHANDLE, std::vector<MATHANDLE>> m_fitRows;
  mutable std::unordered_map<MATHANDLE, std::vector<MATHANDLE>> m_connections;
  mutable std::unordered_map<MATHANDLE, int> m_dims;
  mutable std::map<MATHANDLE, std::vector<Reducer>> m_reducers;
  std::map<std::tuple<MATHANDLE, MATHANDLE, bool>, bool> m_joinTests;
  // Where a tee search (main, branch, other) sits in the results or misses.
  std::map<std::tuple<MATHANDLE, MATHANDLE, MATHANDLE>, size_t> m_tResultIndex, m_tMissIndex;
  std::map<std::tuple<MATHANDLE, MATHANDLE, MATHANDLE, int>, size_t> m_dResultIndex, m_dMissIndex;
  bool m_zetaAbzweigeTried = false;
  bool m_zetaFormteileTried = false;
};

// The rows of the catalogue's table "<catalogue>.<tradeKey>.Systeme" in table order (the catalogue
// made current); false when there is none.
bool GetRohrsystemListe(const CString& catalogue, const CString& tradeKey, std::vector<MATHANDLE>& systems);

// The module-wide list of caches.
// The cache of a system: the one made before, else a new one with the name.
CRodeVuzeSystem* GetRodeVuzeSystem(MATHANDLE system, const CString& name);
// Destroys one cache; with null, all of them (module shut-down).
void ReleaseRodeVuzeSystem(CRodeVuzeSystem* cache);
// Every cache read again in place (`CRodeVuzeSystem::Reload`).
void ReloadRodeVuzeSystems();
// The cache of the standard system of a catalogue ("DIN1988"); null when a
// step fails.
CRodeVuzeSystem* GetStandardRodeVuzeSystem(const CString& catalogue);
