// The pipe-system cache on the shipped press system and a small fixture
// catalogue: fits, articles by dimension, variant walks, joins, couplings,
// tees, consumer sets and manifolds.
#include <gtest/gtest.h>
#include <corebase/StringFormat.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "afxwin.h"
#include "netframework/RodeVuzeSystem.h"

// Names in failure messages (ASCII; other characters as '?').
static std::string S(const CString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) out += text[i] < 128 ? char(text[i]) : '?';
  return out;
}
void PrintTo(const CString& text, std::ostream* os) { *os << S(text); }

namespace {

namespace fs = std::filesystem;

class RodeVuzeTest : public ::testing::Test {
 public:
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("rodevuze_" + std::to_string(::getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root / "cat");
    fs::create_directories(m_root / "user");
    for (const char* name : {"AQUAVIA.mmd", "NORMROHR.mmd"})
      fs::copy_file(fs::path(MATDB_BUILT_DIR) / name, m_root / "cat" / name);
    fs::copy_file(fs::path(ISO_FIXTURE_DIR) / "RVFIX.mmd", m_root / "cat" / "RVFIX.mmd");
    ASSERT_EQ(matdbSetFolders(CString((m_root / "cat").c_str()), CString((m_root / "user").c_str())), MATDB_OK);
    ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
    ASSERT_EQ(matdbFindNode(0, L"DIN1988.Systeme.AQUAVIA_MV", m_system), MATDB_OK);
    m_cache = GetRodeVuzeSystem(m_system, L"DIN1988");
    ASSERT_NE(m_cache, nullptr);
  }
  void TearDown() override {
    ReleaseRodeVuzeSystem(nullptr);
    matdbRelease();
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }

  // A key of the press system's catalogue.
  static MATHANDLE H(const wchar_t* key) {
    matdbSelectCatalog(L"AQUAVIA");
    const MATHANDLE h = matdbGetKeyHandle(key);
    EXPECT_NE(h, 0u) << S(key);
    return h;
  }
  static CString Name(MATHANDLE h) {
    CString text;
    if (h) matdbGetKeyText(h, text);
    return text;
  }
  static std::vector<CString> Articles(const CArtikelSet& set) {
    std::vector<CString> names;
    POSITION pos = set.GetHeadPosition();
    while (pos) names.push_back(Name(set.GetNext(pos)->m_hArtikel));
    return names;
  }
  // The fixture catalogue's cache (its system "RV.Systeme.FIX").
  CRodeVuzeSystem* Fixture() {
    EXPECT_EQ(matdbSelectCatalog(L"RVFIX"), MATDB_OK);
    MATHANDLE system = 0;
    EXPECT_EQ(matdbFindNode(0, L"RV.Systeme.FIX", system), MATDB_OK);
    return GetRodeVuzeSystem(system, L"RV");
  }
  static MATHANDLE F(const wchar_t* key) {
    matdbSelectCatalog(L"RVFIX");
    return matdbGetKeyHandle(key);
  }

  fs::path m_root;
  MATHANDLE m_system = 0;
  CRodeVuzeSystem* m_cache = nullptr;
};

TEST_F(RodeVuzeTest, OneCachePerSystemInTheModuleWideList) {
  EXPECT_EQ(GetRodeVuzeSystem(m_system, L"anders"), m_cache);
  EXPECT_EQ(m_cache->GetName(), L"DIN1988");
  EXPECT_EQ(GetStandardRodeVuzeSystem(L"DIN1988"), m_cache);
  ASSERT_EQ(matdbSelectCatalog(L"NORMROHR"), MATDB_OK);
  MATHANDLE copper = 0;
  ASSERT_EQ(matdbFindNode(0, L"DIN1988.Systeme.NORM_CU", copper), MATDB_OK);
  CRodeVuzeSystem* other = GetRodeVuzeSystem(copper, L"DIN1988");
  EXPECT_NE(other, m_cache);
  ReleaseRodeVuzeSystem(other);
  EXPECT_EQ(GetRodeVuzeSystem(m_system, L"DIN1988"), m_cache);
}

TEST_F(RodeVuzeTest, ConnectionFit) {
  struct Case {
    MATHANDLE a, b;
    bool fits;
  } cases[] = {
      {H(L"PRESS20"), H(L"PRESS20"), true},
      {H(L"IG12"), H(L"AG12"), true},  // listed in both rows
      {H(L"IG34"), H(L"AG34"), true},  // in the row of a
      {H(L"AG34"), H(L"IG34"), true},  // only in the row of b
      {H(L"PRESS20"), H(L"PRESS16"), false},
      {H(L"AG12"), H(L"AG12"), false},  // a male thread does not take a male thread
      {0, H(L"PRESS20"), false},
      {F(L"C15"), H(L"PRESS16"), false},  // a kind of another catalogue
  };
  for (const Case& c : cases)
    EXPECT_EQ(m_cache->FitsAnschluss(c.a, c.b), c.fits) << S(Name(c.a)) << " " << S(Name(c.b));
  EXPECT_TRUE(FitsAnschlussIn(m_cache->m_hAnschlusstypen, H(L"AG34"), H(L"IG34")));
}

// A kind's own text; a kind without one is named by the kinds its fit row lists; none without
// either.
TEST_F(RodeVuzeTest, ConnectionTexts) {
  CRodeVuzeSystem* fix = Fixture();
  ASSERT_NE(fix, nullptr);
  const struct {
    const wchar_t* kind;
    bool found;
    const wchar_t* text;
  } cases[] = {{L"C15", true, L"Anschluss 15"},
               {L"CZ", true, L"Anschluss 15/Anschluss 22"},
               {L"C28", false, L""},
               {nullptr, false, L""}};
  for (const auto& c : cases) {
    CString text = L"stale";
    EXPECT_EQ(fix->getConnectionText(text, c.kind ? F(c.kind) : 0), c.found) << (c.kind ? S(c.kind) : "0");
    EXPECT_EQ(text, CString(c.text)) << (c.kind ? S(c.kind) : "0");
  }
}

// Articles of 15, 22 and 28 (table order 28, 15, 22).
TEST_F(RodeVuzeTest, ArticleByDimension) {
  CRodeVuzeSystem* fix = Fixture();
  MATHANDLE table = 0;
  ASSERT_EQ(matdbFindNode(0, L"Artikeltabelle", table), MATDB_OK);
  struct Case {
    int wanted;
    const wchar_t* article;
  } cases[] = {{20, L"A22"}, {28, L"A28"}, {15, L"A15"}, {35, nullptr}};
  for (const Case& c : cases) {
    MATHANDLE article = 4711;
    const bool found = fix->FindArtikelByDimension(article, table, c.wanted);
    EXPECT_EQ(found, c.article != nullptr) << c.wanted;
    if (c.article) {
      EXPECT_EQ(Name(article), c.article) << c.wanted;
    } else {
      EXPECT_EQ(article, 4711u);
    }
  }
}

// Walks along a closed ring, and along one that never returns to its start
// (it ends at the step bound).
TEST_F(RodeVuzeTest, VariantWalks) {
  CRodeVuzeSystem* fix = Fixture();
  struct Case {
    const wchar_t *start, *wanted;
    bool exact;
    const wchar_t* expected;
  } cases[] = {
      {L"A15", L"C22", false, L"A22"}, {L"A28", L"C22", true, L"A22"},   {L"A15", L"C20", false, L"A22"},
      {L"A15", L"C20", true, nullptr}, {L"A22", L"CX1", false, nullptr}, {L"N1", L"C22", false, nullptr},
      {L"N1", L"C15", true, L"N1"},
  };
  for (const Case& c : cases) {
    const MATHANDLE found = FindVarianteForAnschluss(fix->m_hDimensionen, fix->m_hAnschluesse, fix->m_hNextAnschluss,
                                                     F(c.start), F(c.wanted), c.exact);
    EXPECT_EQ(Name(found), c.expected ? CString(c.expected) : CString()) << S(c.start) << " " << S(c.wanted);
  }
  EXPECT_EQ(Name(FindVarianteForAnschlusspaar(fix->m_hDimensionen, fix->m_hAnschluesse, fix->m_hNextAnschluss,
                                              fix->m_hAnschlusstypen, F(L"A15"), F(L"C28"), F(L"C28"), true)),
            L"A28");
  EXPECT_EQ(FindVarianteForAnschlusspaar(fix->m_hDimensionen, fix->m_hAnschluesse, fix->m_hNextAnschluss,
                                         fix->m_hAnschlusstypen, F(L"N1"), F(L"C22"), F(L"C22"), false),
            0u);
}

TEST_F(RodeVuzeTest, GroupsResolveToTheirFirstArticle) {
  EXPECT_EQ(Name(m_cache->ResolveArtikelSetGruppe(H(L"WC_K"))), L"AQV-WS16IG12");
  EXPECT_EQ(m_cache->ResolveArtikelSetGruppe(H(L"AQV-ES12")), H(L"AQV-ES12"));
  CArtikelSet set;
  EXPECT_TRUE(m_cache->FindVerbraucherSetGruppe(set, L"WT", 0, 4));
  EXPECT_EQ(Name(set.m_hGruppe), L"WT_KW");
  EXPECT_FALSE(m_cache->FindVerbraucherSetGruppe(set, L"WT", 2, 4));
  EXPECT_FALSE(m_cache->FindVerbraucherSetGruppe(set, L"WT", -1, 4));
}

TEST_F(RodeVuzeTest, Joins) {
  struct Case {
    const wchar_t *a, *b;
    bool joins;
    std::vector<CString> added;
  } cases[] = {
      {L"PRESS20", L"PRESS20", true, {}},
      {L"PRESS20", L"PRESS16", true, {L"AQV-U2016"}},
      {L"PRESS16", L"PRESS20", true, {L"AQV-U2016"}},
      {L"PRESS26", L"PRESS16", true, {L"AQV-U2620", L"AQV-U2016"}},
      {L"PRESS20", L"IG12", true, {L"AQV-U2016", L"AQV-UE16AG12"}},
      {L"PRESS40", L"PRESS16", true, {L"AQV-U4032", L"AQV-U3226", L"AQV-U2620", L"AQV-U2016"}},
      {L"PRESS75", L"PRESS16", false, {}},
  };
  for (const Case& c : cases) {
    CArtikelSet set;
    EXPECT_EQ(m_cache->AddReduzierungen(&set, H(c.a), H(c.b), 0, false), c.joins) << S(c.a) << " " << S(c.b);
    EXPECT_EQ(Articles(set), c.added) << S(c.a) << " " << S(c.b);
    EXPECT_EQ(m_cache->AddReduzierungen(nullptr, H(c.a), H(c.b), 0, false), c.joins) << S(c.a) << " " << S(c.b);
  }
  CArtikelSet eccentric;
  EXPECT_TRUE(m_cache->AddReduzierungen(&eccentric, H(L"PRESS20"), H(L"PRESS16"), 0, true));
  EXPECT_EQ(Articles(eccentric), std::vector<CString>{L"AQV-UX20E"});
}

// Reducers that lead back where they began, and one that joins itself: the
// chain gives up after eleven and adds nothing.
TEST_F(RodeVuzeTest, EndlessChainFailsAndAddsNothing) {
  CRodeVuzeSystem* fix = Fixture();
  CArtikelSet set;
  set.Add(1.0f, F(L"A15"), 0);
  EXPECT_FALSE(fix->AddReduzierungen(&set, F(L"CX1"), F(L"CY"), 0, false));
  EXPECT_EQ(set.GetCount(), 1);
}

TEST_F(RodeVuzeTest, CouplingReordersTheCallersPair) {
  MATHANDLE article = 0, pair[2] = {H(L"PRESS16"), H(L"PRESS20")}, out[2] = {0, 0};
  ASSERT_TRUE(m_cache->FindKupplung(article, m_cache->m_hReduzierungenUebergaenge, pair, out, true, false));
  EXPECT_EQ(Name(article), L"AQV-U2016");
  EXPECT_EQ(pair[0], H(L"PRESS20"));
  EXPECT_EQ(pair[1], H(L"PRESS16"));
  EXPECT_EQ(out[0], H(L"PRESS20"));
  EXPECT_EQ(out[1], H(L"PRESS16"));

  MATHANDLE couplings = 0;
  ASSERT_EQ(matdbFindNode(m_system, L"Kupplungen", couplings), MATDB_OK);
  MATHANDLE wide[2] = {H(L"PRESS20"), H(L"PRESS26")};
  EXPECT_FALSE(m_cache->FindKupplung(article, couplings, wide, out, true, false));
  EXPECT_EQ(article, 0u);
  ASSERT_TRUE(m_cache->FindKupplung(article, couplings, wide, out, false, false));
  EXPECT_EQ(Name(article), L"AQV-K26");  // the smallest oversize that reducers can join
  EXPECT_EQ(wide[0], H(L"PRESS26"));
}

TEST_F(RodeVuzeTest, Tees) {
  struct Case {
    const wchar_t* wanted[3];
    bool branchFirst;
    int result;
    const wchar_t* article;
    const wchar_t* out[3];
  } cases[] = {
      {{L"PRESS20", L"PRESS20", L"PRESS16"}, false, 1, L"AQV-T201620", {L"PRESS20", L"PRESS20", L"PRESS16"}},
      {{L"PRESS16", L"PRESS20", L"PRESS20"}, true, 1, L"AQV-T201620", {L"PRESS16", L"PRESS20", L"PRESS20"}},
      {{L"PRESS32", L"PRESS16", L"PRESS32"}, true, -1, nullptr, {nullptr, nullptr, nullptr}},
      {{L"PRESS20", L"PRESS26", L"PRESS20"}, false, 1, L"AQV-T262020", {L"PRESS20", L"PRESS26", L"PRESS20"}},
      {{L"PRESS75", L"PRESS20", L"PRESS20"}, false, 0, nullptr, {nullptr, nullptr, nullptr}},
  };
  for (int pass = 0; pass < 2; ++pass) {
    matdbResetReadCount();
    for (const Case& c : cases) {
      MATHANDLE wanted[3], out[3] = {0, 0, 0}, article = 0;
      for (int k = 0; k < 3; ++k) wanted[k] = H(c.wanted[k]);
      matdbResetReadCount();
      EXPECT_EQ(m_cache->FindTStueck(article, c.branchFirst, wanted, out), c.result) << S(c.wanted[0]);
      if (pass == 1) {
        EXPECT_EQ(matdbGetReadCount(), 0) << S(c.wanted[0]);
      }
      if (c.article) {
        EXPECT_EQ(Name(article), c.article);
      }
      for (int k = 0; k < 3 && c.out[0]; ++k) EXPECT_EQ(Name(out[k]), c.out[k]) << k;
    }
  }
  EXPECT_EQ(m_cache->GetTResults().size(), 3u);  // the first two are one search
  EXPECT_EQ(m_cache->GetTMisses().size(), 1u);
  // The reduced tee: the smallest oversize among the tees with some match.
  MATHANDLE wanted[3] = {H(L"PRESS16"), H(L"PRESS32"), H(L"PRESS32")}, out[3], article = 0;
  EXPECT_EQ(m_cache->FindTStueck(article, true, wanted, out), -1);
  EXPECT_EQ(S(Name(article)), "AQV-T322032");
  EXPECT_EQ(S(Name(out[0])), "PRESS20");
}

// The tees are kept in the order of (d0, d1) as whole numbers, table order
// on ties.
TEST_F(RodeVuzeTest, TeesSortedByMainThenBranch) {
  const std::vector<mmdTStueck>& tees = m_cache->GetTStuecke(2);
  ASSERT_FALSE(tees.empty());
  for (size_t i = 1; i < tees.size(); ++i)
    EXPECT_TRUE(tees[i - 1].nDim[0] < tees[i].nDim[0] ||
                (tees[i - 1].nDim[0] == tees[i].nDim[0] && tees[i - 1].nDim[1] <= tees[i].nDim[1]));
  // 26 x 20 x 26 comes before 26 x 20 x 20 as in the table.
  std::vector<CString> order;
  for (const mmdTStueck& t : tees) order.push_back(Name(t.hArtikel));
  EXPECT_LT(std::find(order.begin(), order.end(), L"AQV-T262026"),
            std::find(order.begin(), order.end(), L"AQV-T262020"));
  EXPECT_EQ(m_cache->GetDoppelAbzweige(2).front().nWert, 180);
}

// Dimensions from 256 on sort as whole numbers (not in 8-bit fields).
TEST_F(RodeVuzeTest, LargeTeesSortAsWholeNumbers) {
  CRodeVuzeSystem* fix = Fixture();
  std::vector<CString> order;
  for (const mmdTStueck& t : fix->GetTStuecke(2)) order.push_back(Name(t.hArtikel));
  EXPECT_EQ(order, (std::vector<CString>{L"T250", L"T256", L"T300"}));
  MATHANDLE wanted[3] = {F(L"C300"), F(L"C300"), F(L"C250")}, out[3], article = 0;
  EXPECT_EQ(fix->FindTStueck(article, false, wanted, out), 1);
  EXPECT_EQ(Name(article), L"T300");
}

// Which items a consumer set leaves out, for the set value and variant.
TEST_F(RodeVuzeTest, ConsumerSetItemFlags) {
  struct Case {
    const wchar_t* consumer;
    int connectionKind;
    float value;
    int variant;
    std::vector<CString> leftOut;
  } cases[] = {
      {L"WT", 4, 1.0f, 0, {L"AQV-MWS"}},
      {L"WT", 4, 3.0f, 0, {L"AQV-BSE"}},
      {L"DU", 4, 0.0f, 0, {L"AQV-SA12", L"AQV-SD12"}},
      {L"DU", 4, 0.0f, 1, {L"AQV-SD12", L"AQV-BSE"}},
      {L"DU", 4, 0.0f, 2, {L"AQV-SA12", L"AQV-BSE"}},
  };
  for (const Case& c : cases) {
    CArtikelSet set;
    set.m_fWert = c.value;
    ASSERT_TRUE(m_cache->GetVerbraucherSet(&set, nullptr, nullptr, c.consumer, 0, c.connectionKind, c.variant, false));
    std::vector<CString> out;
    POSITION pos = set.GetHeadPosition();
    while (pos) {
      const CArtikelSetItem* item = set.GetNext(pos);
      if (item->m_nFlags & 0x1000) out.push_back(Name(item->m_hArtikel));
    }
    EXPECT_EQ(out, c.leftOut) << S(c.consumer) << " " << c.value << " " << c.variant;
  }
}

TEST_F(RodeVuzeTest, ConsumerSetKeepsUserItemsAndRefusesMissingCells) {
  CArtikelSet set;
  set.Add(3.0f, H(L"AQV-DI16"), 0x20000);
  set.Add(1.0f, H(L"AQV-ES12"), 0);
  EXPECT_FALSE(m_cache->GetVerbraucherSet(&set, nullptr, nullptr, L"WC", -1, 0, 0, false));
  EXPECT_EQ(set.GetCount(), 2);
  ASSERT_TRUE(m_cache->GetVerbraucherSet(&set, nullptr, nullptr, L"WC", 0, 0, 0, false));
  EXPECT_EQ(Articles(set), (std::vector<CString>{L"AQV-WS16IG12", L"AQV-SPS12", L"AQV-SD12", L"AQV-DI16"}));
  EXPECT_EQ(Name(set.m_hGruppe), L"WC_K");
  EXPECT_FALSE(m_cache->GetVerbraucherSet(&set, nullptr, nullptr, L"WC", 0, 4, 0, false));  // no such cell
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_FALSE(m_cache->GetVerbraucherSet(&set, nullptr, nullptr, L"XX", 0, 0, 0, false));
}

// A wall plate dimensioned for the component's connections, in both modes.
TEST_F(RodeVuzeTest, DimensioningRows) {
  struct Case {
    bool paired;
    float quantity;
    int mainBefore, dimBefore;
    const wchar_t* wanted[4];
    const wchar_t* article;
    float quantityAfter;
    const wchar_t* second;
  } cases[] = {
      {false, 2, 0, 0, {L"PRESS20", L"AG12", L"PRESS16", L"AG12"}, L"AQV-WS16IG12", 1, L"AQV-WS20IG12"},
      {false, 1, 0, 0, {L"PRESS26", nullptr, nullptr, nullptr}, L"AQV-WS26IG34", 1, nullptr},
      {false, 1, 0, 0, {L"PRESS20", L"AG34", L"PRESS16", nullptr}, L"AQV-WS20IG34", 1, nullptr},
      {false, 1, 1, 1, {L"PRESS20", L"AG34", L"PRESS26", nullptr}, L"AQV-WS26IG34", 1, nullptr},
      {false, 1, 1, 1, {L"PRESS20", L"AG34", L"PRESS20", L"AG12"}, L"AQV-WS20IG12", 1, nullptr},
      {true, 2, 0, 0, {L"PRESS20", L"AG12", L"PRESS16", L"AG12"}, L"AQV-WS20IG12", 1, L"AQV-WS16IG12"},
      {true, 2, 0, 0, {L"PRESS26", nullptr, L"PRESS20", nullptr}, L"AQV-WS26IG34", 1, L"AQV-WS20IG12"},
      {true, 2, 0, 0, {L"PRESS26", L"AG34", nullptr, nullptr}, L"AQV-WS16IG12", 2, nullptr},
      {true, 1, 0, 0, {L"PRESS20", L"AG34", nullptr, nullptr}, L"AQV-WS20IG34", 1, nullptr},
      {true, 1, 1, 1, {L"PRESS16", nullptr, L"PRESS26", nullptr}, L"AQV-WS26IG34", 1, nullptr},
  };
  const VariantTables tables{m_cache->m_hDimensionen, m_cache->m_hAnschluesse, m_cache->m_hNextAnschluss,
                             m_cache->m_hAnschlusstypen};
  for (const Case& c : cases) {
    CArtikelSet set;
    CArtikelSetItem* item = set.Add(c.quantity, H(L"AQV-WS16IG12"), 0x18);
    MATHANDLE wanted[4] = {0, 0, 0, 0}, out[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k)
      if (c.wanted[k]) wanted[k] = H(c.wanted[k]);
    int mainCount = c.mainBefore, dimCount = c.dimBefore;
    bool leftOut = false;
    const bool ok = c.paired ? DimensionSetItemPaired(tables, *item, mainCount, dimCount, leftOut, wanted, out, set)
                             : DimensionSetItem(tables, *item, mainCount, dimCount, leftOut, wanted, out, set);
    const CString row = CString(c.paired ? L"paired " : L"single ") + c.wanted[0];
    EXPECT_TRUE(ok) << S(row);
    EXPECT_EQ(Name(item->m_hArtikel), c.article) << S(row);
    EXPECT_EQ(item->m_fMenge, c.quantityAfter) << S(row);
    EXPECT_EQ(set.GetCount(), c.second ? 2 : 1) << S(row);
    if (c.second && set.GetCount() == 2) {
      EXPECT_EQ(Articles(set)[1], c.second) << S(row);
    }
  }
  // A main item without a fitting variant empties the set.
  CArtikelSet set;
  set.Add(1.0f, H(L"AQV-ES12"), 0);
  CArtikelSetItem* item = set.Add(1.0f, H(L"AQV-WS16IG12"), 0x38);
  MATHANDLE wanted[4] = {H(L"PRESS32"), 0, 0, 0};
  int mainCount = 0, dimCount = 0;
  bool leftOut = false;
  EXPECT_FALSE(DimensionSetItem(tables, *item, mainCount, dimCount, leftOut, wanted, nullptr, set));
  EXPECT_TRUE(set.IsEmpty());
}

std::map<CString, float> QuantityMap(const CArtikelSet& set) {
  std::map<CString, float> q;
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    CString name;
    matdbGetKeyText(item->m_hArtikel, name);
    q[name] += item->m_fMenge;
  }
  return q;
}

TEST_F(RodeVuzeTest, ManifoldsOfBaseUnitsAndOfABody) {
  CArtikelSet units;
  for (const wchar_t* a : {L"AQV-ER2", L"AQV-GE3", L"AQV-ER1"}) units.Add(0.0f, H(a), 0);
  MATHANDLE out[8] = {};
  ASSERT_TRUE(m_cache->ComposeVerteiler(&units, out, 5, 0));
  EXPECT_EQ(QuantityMap(units), (std::map<CString, float>{{L"AQV-GE3", 1}, {L"AQV-ER1", 0}, {L"AQV-ER2", 1}}));
  EXPECT_EQ(Articles(units).front(), L"AQV-GE3");  // sorted by part
  EXPECT_EQ(out[0], H(L"AG1"));
  EXPECT_EQ(out[5], H(L"PRESS16"));

  CArtikelSet body;
  for (const wchar_t* a : {L"AQV-VD22", L"AQV-ER1", L"AQV-KP1", L"AQV-KH1", L"AQV-STB", L"AQV-STR"})
    body.Add(1.0f, H(a), 0);
  ASSERT_TRUE(m_cache->ComposeVerteiler(&body, nullptr, 3, 4));
  EXPECT_EQ(
      QuantityMap(body),
      (std::map<CString, float>{
          {L"AQV-VD33", 1}, {L"AQV-ER1", 1}, {L"AQV-KP1", 1}, {L"AQV-KH1", 2}, {L"AQV-STB", 3}, {L"AQV-STR", 4}}));
}

// A manifold set from the key number of its outlets, and a variable
// manifold chosen for three outlets of 16.
TEST_F(RodeVuzeTest, ManifoldsFromKeyNumbersAndVariableManifolds) {
  CArtikelSet set;
  ASSERT_TRUE(m_cache->GetVerbraucherSet(&set, nullptr, nullptr, L"VT!KEY", 0, 0, 0, false));
  EXPECT_TRUE(set.IsEmpty());
  ASSERT_TRUE(m_cache->ComposeVerteiler(&set, nullptr, 3, 3));
  EXPECT_EQ(QuantityMap(set)[L"AQV-VD33"], 1.0f);
  EXPECT_EQ(QuantityMap(set)[L"AQV-KP1"], 0.0f);

  CArtikelSet variable;
  ASSERT_TRUE(m_cache->GetVerbraucherSet(&variable, nullptr, nullptr, L"VT!VAR", 0, 0, 0, false));
  MATHANDLE out[5] = {H(L"PRESS26"), H(L"PRESS16"), H(L"PRESS16"), H(L"PRESS16"), 0};
  ASSERT_TRUE(m_cache->ComposeVerteiler(&variable, out, 3, 0));
  EXPECT_EQ(Articles(variable).front(), L"AQV-VV3");
  EXPECT_EQ(out[0], H(L"PRESS26"));
  EXPECT_EQ(out[3], H(L"PRESS16"));
}

// The copper system of the standard pipes has no tables of branch and fitting coefficients.
TEST_F(RodeVuzeTest, CoefficientCachesWithoutTablesAnswerNull) {
  ASSERT_EQ(matdbSelectCatalog(L"NORMROHR"), MATDB_OK);
  MATHANDLE copper = 0;
  ASSERT_EQ(matdbFindNode(0, L"DIN1988.Systeme.NORM_CU", copper), MATDB_OK);
  CRodeVuzeSystem* cache = GetRodeVuzeSystem(copper, L"DIN1988");
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->CacheZetaAbzweig(H(L"PRESS20"), H(L"PRESS20"), H(L"PRESS16"), H(L"AQV-T201620"), 0), nullptr);
  EXPECT_EQ(cache->LookupZetaAbzweig(H(L"PRESS20"), H(L"PRESS20"), H(L"PRESS16"), 0), nullptr);
  EXPECT_EQ(cache->FindZetaAbzweig(H(L"PRESS20"), H(L"PRESS16"), H(L"PRESS20"), 0), nullptr);
  EXPECT_EQ(cache->CacheZetaFormteile(H(L"PRESS20"), H(L"PRESS16"), L"Bogen", {H(L"AQV-W20")}, 0), nullptr);
  EXPECT_EQ(cache->FindZetaFormteile(H(L"PRESS20"), H(L"PRESS16"), L"Bogen", 0), nullptr);
}

// The filling lookups: a branch record comes from the row of the tee that the search finds for
// the connections (six values, or the comparison values with flag 1), a fitting record from the
// reducer between two kinds or from the bend of the named table; each is found again in the cache
// without a search. Without a tee, a fitting or a name there is nothing, nor for kinds without a
// dimension, which any tee or bend would match.
TEST_F(RodeVuzeTest, CoefficientLookupsFillTheCaches) {
  CRodeVuzeSystem* fix = Fixture();
  ASSERT_NE(fix, nullptr);
  const MATHANDLE c256 = F(L"C256");
  struct BranchCase {
    int flag;
    float first, last;
  } const branches[] = {{0, 1.1f, 1.6f}, {1, 2.1f, 2.6f}};
  for (const BranchCase& c : branches) {
    EXPECT_EQ(fix->LookupZetaAbzweig(c256, c256, c256, c.flag), nullptr) << c.flag;
    const ZetaAbzweigRecord* r = fix->FindZetaAbzweig(c256, c256, c256, c.flag);
    ASSERT_NE(r, nullptr) << c.flag;
    EXPECT_FLOAT_EQ(r->zeta[0], c.first) << c.flag;
    EXPECT_FLOAT_EQ(r->zeta[5], c.last) << c.flag;
    EXPECT_EQ(fix->LookupZetaAbzweig(c256, c256, c256, c.flag), r) << c.flag;
  }
  EXPECT_EQ(fix->FindZetaAbzweig(c256, 0, c256, 0), nullptr);
  EXPECT_EQ(fix->FindZetaAbzweig(F(L"A15"), F(L"A15"), F(L"A15"), 0), nullptr);  // no dimension: no tee

  struct FittingCase {
    const wchar_t *a, *b, *name;
    int flag;
    bool found;
    float zeta;
  } const fittings[] = {
      {L"CX1", L"CX2", L"", 0, true, 0.4f},           // the reducer X1
      {L"C22", L"C22", L"Bogen 90", 0, true, 0.7f},   // the bend A22
      {L"C22", L"C22", L"Bogen 90", 1, true, 0.9f},   // its comparison value
      {L"C22", L"C22", L"Bogen 45", 0, false, 0.0f},  // no such table
      {L"C22", L"C22", L"", 0, false, 0.0f},          // no name
      {L"A22", L"A22", L"Bogen 90", 0, false, 0.0f},  // a kind without a dimension
  };
  for (const FittingCase& c : fittings) {
    const ZetaFormteilRecord* r = fix->FindZetaFormteile(F(c.a), F(c.b), c.name, c.flag);
    ASSERT_EQ(r != nullptr, c.found) << S(c.a) << " " << S(c.name);
    if (!r) continue;
    EXPECT_FLOAT_EQ(r->zeta, c.zeta) << S(c.a) << " " << S(c.name);
    EXPECT_EQ(fix->LookupZetaFormteile(F(c.a), F(c.b), c.name, c.flag), r);
  }
}

// The lookups by the articles of a material determination: a tee's row (its six values, the
// comparison values with flag 1), a fitting's values summed over the articles that the table
// lists; the record is found again for the same articles and kept apart from the lookup by
// connections. Articles the table does not list, or none, give nothing.
TEST_F(RodeVuzeTest, CoefficientLookupsByArticles) {
  CRodeVuzeSystem* fix = Fixture();
  ASSERT_NE(fix, nullptr);
  const MATHANDLE c256 = F(L"C256"), c22 = F(L"C22");
  const ZetaAbzweigRecord* tee = fix->FindZetaAbzweigByArticles(c256, c256, c256, F(L"T256"), {F(L"X1")}, 1);
  ASSERT_NE(tee, nullptr);
  EXPECT_FLOAT_EQ(tee->zeta[0], 2.1f);
  EXPECT_FLOAT_EQ(tee->zeta[5], 2.6f);
  EXPECT_EQ(fix->FindZetaAbzweigByArticles(c256, c256, c256, F(L"T256"), {F(L"X1")}, 1), tee);
  EXPECT_NE(fix->FindZetaAbzweig(c256, c256, c256, 1), tee);
  EXPECT_EQ(fix->FindZetaAbzweigByArticles(c256, c256, c256, F(L"T250"), {}, 0), nullptr);
  EXPECT_EQ(fix->FindZetaAbzweigByArticles(c256, c256, c256, 0, {}, 0), nullptr);

  struct Case {
    std::vector<const wchar_t*> articles;
    int flag;
    bool found;
    float zeta;
  } const cases[] = {
      {{L"A22"}, 0, true, 0.7f},         {{L"A22", L"X1"}, 0, true, 1.1f},
      {{L"A22", L"A15"}, 1, true, 0.9f},  // A15 is not listed
      {{L"A15"}, 0, false, 0.0f},        {{}, 0, false, 0.0f},
  };
  for (const Case& c : cases) {
    std::vector<MATHANDLE> articles;
    for (const wchar_t* a : c.articles) articles.push_back(F(a));
    const ZetaFormteilRecord* r = fix->FindZetaFormteileByArticles(c22, c22, L"Bogen 90", articles, c.flag);
    ASSERT_EQ(r != nullptr, c.found) << c.articles.size() << " " << c.flag;
    if (r) {
      EXPECT_FLOAT_EQ(r->zeta, c.zeta) << c.articles.size() << " " << c.flag;
    }
  }
  EXPECT_NE(fix->FindZetaFormteile(c22, c22, L"Bogen 90", 0),
            fix->FindZetaFormteileByArticles(c22, c22, L"Bogen 90", {F(L"A22")}, 0));
}

}  // namespace

namespace {

// The component's set edited in the dialog: an article added through the
// chooser is kept with OK as the component's own; the chosen consumer and
// mounting kind come back.
TEST_F(RodeVuzeTest, EditBauteilMaterialHandsTheSetBack) {
  CArtikelSet set;
  ASSERT_TRUE(m_cache->GetVerbraucherSet(&set, nullptr, nullptr, L"WC", 0, 0, 0, false));
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CString caption;
  driver.ExpectDialog(2112u)
      .Do([&](CWnd& w) { w.GetWindowText(caption); }, L"caption")
      .Press(8581)
      .ExpectDialog(MATDB_IDD_ARTIKELAUSWAHL)
      .Choose(MATDB_IDC_ARTIKELLISTE, L"AV-7501  Kugelhahn R 1")
      .Press(IDOK)
      .Press(IDOK)
      .Answer(IDYES, L"Änderungen speichern?");
  CString consumer = L"WC";
  int mounting = 0;
  EXPECT_EQ(m_cache->EditBauteilMaterial(&set, nullptr, consumer, mounting, 0, 0, 0, 0), IDOK);
  EXPECT_EQ(caption, L"Materialien am Bauteil editieren");
  EXPECT_EQ(consumer, L"WC");
  EXPECT_EQ(Articles(set), (std::vector<CString>{L"AQV-WS16IG12", L"AQV-SPS12", L"AQV-SD12", L"AQV-KH1"}));
  POSITION pos = set.GetHeadPosition();
  for (int i = 0; i < 3; ++i) set.GetNext(pos);
  EXPECT_EQ(set.GetNext(pos)->m_nFlags, 0x20000);
  EXPECT_FALSE(set.m_bStandard);
}

// Crosses with branches DN 25 and DN 20 are fitted on the DN 25 branch (connection 3 when equal);
// an exact fitting wins; of partial ones with excess 10 (listed first) and 5 the one of 5, the
// first in list order among equal ones; the searches of branch kind
// 2 are cached, a failed one is not repeated.
TEST_F(RodeVuzeTest, CrossFittingSearch) {
  CRodeVuzeSystem* fix = Fixture();
  struct Case {
    const wchar_t* wanted[4];
    int variant;
    const wchar_t* article;  // null: none
    const wchar_t* out[4];
  } cases[] = {
      {{L"C32", L"C25", L"C32", L"C20"}, 0, L"D1", {L"C32", L"C25", L"C32", L"C25"}},
      {{L"C32", L"C20", L"C32", L"C25"}, 0, L"D1", {L"C32", L"C25", L"C32", L"C25"}},
      {{L"C32", L"C25B", L"C32", L"C25"}, 0, L"D1", {L"C32", L"C25", L"C32", L"C25"}},
      // The branch C25B fits nothing: without partial fittings every fitting of the variant competes.
      {{L"C32", L"C25", L"C32", L"C25B"}, 0, L"D1", {L"C32", L"C25", L"C32", L"C25"}},
      {{L"CX2", L"CX2", L"CX2", L"CX2"}, 1, L"P5", {L"C45", L"CX2", L"CX2", L"CX2"}},
      {{L"CX2", L"CX2", L"CX2", L"CX2"}, 2, L"P5B", {L"CX2", L"CX2", L"C45", L"CX2"}},
      {{L"CX2", L"CX2", L"CX2", L"CX2"}, 9, nullptr, {}},
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      MATHANDLE wanted[4], out[4] = {1, 1, 1, 1}, article = 1;
      for (int k = 0; k < 4; ++k) wanted[k] = F(c.wanted[k]);
      const int result = fix->FindDoppelAbzweig(article, wanted, out, c.variant);
      const CString label = CString(c.wanted[1]) + L"/" + c.wanted[3] + FormatText(L" %d", c.variant);
      EXPECT_EQ(result, c.article ? -1 : 0) << label.ToUtf8();
      EXPECT_EQ(article ? Name(article) : CString(L"-"), c.article ? CString(c.article) : CString(L"-"))
          << label.ToUtf8();
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(out[k] ? Name(out[k]) : CString(L"-"), c.article ? CString(c.out[k]) : CString(L"-"))
            << label.ToUtf8() << " " << k;
    }
    // One hit per wanted triple and variant, one miss per failed search, also when asked again.
    ASSERT_EQ(fix->GetDResults().size(), 4u);
    EXPECT_EQ(fix->GetDResults()[0].nResult, 1);
    EXPECT_EQ(fix->GetDResults()[1].nResult, 0);
    EXPECT_EQ(fix->GetDResults()[2].nResult, 0);
    EXPECT_EQ(fix->GetDMisses().size(), 1u);
  }
  MATHANDLE none[4] = {F(L"C32"), 0, F(L"C32"), F(L"C25")}, out[4], article = 0;
  EXPECT_EQ(fix->FindDoppelAbzweig(article, none, out, 0), 0);
  // Another branch kind searches its own (empty) list and keeps no hit.
  fix->m_nAbzweigArt = 3;
  MATHANDLE wanted[4] = {F(L"C32"), F(L"C25"), F(L"C32"), F(L"C20")};
  EXPECT_EQ(fix->FindDoppelAbzweig(article, wanted, out, 0), 0);
  fix->m_nAbzweigArt = 2;
  EXPECT_EQ(fix->GetDResults().size(), 4u);
}

// The connection fittings of a consumer set by their component type; switched-off items do not
// count; the connections of the first connection fitting.
TEST_F(RodeVuzeTest, ConnectionFittingsOfASet) {
  CRodeVuzeSystem* fix = Fixture();
  CArtikelSet set;
  set.Add(1.0f, F(L"T250"), 0x10 | 0x1000);
  set.Add(1.0f, F(L"S1"), 0);
  set.Add(1.0f, F(L"X1"), 0x10);
  set.Add(1.0f, F(L"T250"), 0x10);
  set.Add(1.0f, F(L"A22"), 0);
  EXPECT_EQ(Name(fix->FindAnbindeFormstueck(set, 2)), L"T250");
  EXPECT_EQ(Name(fix->FindAnbindeFormstueck(set, 0)), L"X1");
  EXPECT_EQ(Name(fix->FindAnbindeFormstueck(set, 1)), L"S1");
  EXPECT_EQ(fix->FindAnbindeFormstueck(set, 5), 0u);
  CArtikelSet off;
  off.Add(1.0f, F(L"T250"), 0x1000);
  EXPECT_EQ(fix->FindAnbindeFormstueck(off, 2), 0u);

  struct Case {
    const wchar_t* article;
    bool withoutBends;
    int result;
    const wchar_t* out[2];
  } cases[] = {
      {L"X1", false, 1, {L"CX1", L"CX2"}},  // a bend without third connection: the second
      {L"X1", true, 1, {L"-", L"-"}},
      {L"T300", false, 1, {L"-", L"-"}},  // no connection-fitting type
      {nullptr, false, 0, {L"-", L"-"}},
  };
  for (const Case& c : cases) {
    CArtikelSet one;
    one.Add(1.0f, F(L"A15"), 0);
    if (c.article) one.Add(1.0f, F(c.article), 0x10);
    MATHANDLE out[2] = {7, 7};
    EXPECT_EQ(fix->GetAnbindeAnschluesse(one, out, c.withoutBends, false), c.result);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(out[k] ? Name(out[k]) : CString(L"-"), c.out[k]);
  }
  CArtikelSet tee;
  tee.Add(1.0f, F(L"T300"), 0x10 | 0x1000);
  tee.Add(1.0f, F(L"T250"), 0x10);
  MATHANDLE out[2] = {0, 0};
  EXPECT_EQ(fix->GetAnbindeAnschluesse(tee, out, true, false), 1);
  EXPECT_EQ(Name(out[0]), L"C250");
}

// Size-dependent items move along their series (A15 22 28 and back) to the connection size: the
// largest when the target exceeds every size, 0x20 empties the quantity when the size differs;
// the chosen size is the target of the next item. A series that never falls keeps its article.
TEST_F(RodeVuzeTest, ConsumerSetAdaptedToTheConnection) {
  CRodeVuzeSystem* fix = Fixture();
  struct Case {
    const wchar_t* start;
    int flags;
    const wchar_t* connection;
    const wchar_t* second;
    const wchar_t* article;
    float quantity;
  } cases[] = {
      {L"A15", 0x08, L"C22", nullptr, L"A22", 2.0f},
      {L"A28", 0x08 | 0x20, L"C22", nullptr, L"A22", 2.0f},
      {L"A22", 0x08 | 0x20, L"C20", nullptr, L"A22", 0.0f},
      {L"A15", 0x08, L"C15", L"C22", L"A22", 2.0f},
      {L"A15", 0x08 | 0x20, L"C300", nullptr, L"A28", 0.0f},
      {L"A15", 0x08, L"C300", nullptr, L"A28", 2.0f},
      {L"A15", 0, L"C28", nullptr, L"A15", 2.0f},
      {L"N1", 0x08, L"C28", nullptr, L"N1", 2.0f},
  };
  for (const Case& c : cases) {
    CArtikelSet set;
    set.Add(2.0f, F(c.start), c.flags);
    fix->AdaptVerbraucherSet(set, F(c.connection), c.second ? F(c.second) : 0);
    POSITION pos = set.GetHeadPosition();
    const CArtikelSetItem* item = set.GetNext(pos);
    EXPECT_EQ(Name(item->m_hArtikel), c.article) << CString(c.start).ToUtf8() << " " << CString(c.connection).ToUtf8();
    EXPECT_EQ(item->m_fMenge, c.quantity) << CString(c.start).ToUtf8() << " " << CString(c.connection).ToUtf8();
  }
  CArtikelSet chain;
  chain.Add(1.0f, F(L"A28"), 0x08);
  chain.Add(1.0f, F(L"A28"), 0x08 | 0x20);
  fix->AdaptVerbraucherSet(chain, F(L"C20"), 0);  // first: A22 (size 22), which the second then fits
  POSITION pos = chain.GetHeadPosition();
  EXPECT_EQ(Name(chain.GetNext(pos)->m_hArtikel), L"A22");
  const CArtikelSetItem* second = chain.GetNext(pos);
  EXPECT_EQ(Name(second->m_hArtikel), L"A22");
  EXPECT_EQ(second->m_fMenge, 1.0f);
}

// The variant's switches: bits 0x40/0x80 against variant 3, the two-bit field 0x400/0x800/0xC00.
TEST_F(RodeVuzeTest, ConsumerSetVariantSwitches) {
  CRodeVuzeSystem* fix = Fixture();
  struct Case {
    int flags;
    float variant;
    bool off;
  } cases[] = {{0x40, 3, true},   {0x40, 1, false},  {0x80, 3, false},  {0x80, 2, true},
               {0x400, 1, false}, {0x400, 2, true},  {0x800, 2, false}, {0x800, 3, true},
               {0xC00, 2, true},  {0xC00, 3, false}, {0x1000, 1, false}};
  for (const Case& c : cases) {
    CArtikelSet set;
    set.m_fWert = c.variant;
    set.Add(1.0f, F(L"S1"), c.flags);
    fix->AdaptVerbraucherSet(set, F(L"C22"), 0);
    POSITION pos = set.GetHeadPosition();
    EXPECT_EQ((set.GetNext(pos)->m_nFlags & 0x1000) != 0, c.off) << std::hex << c.flags << " " << c.variant;
  }
}

// A connection-set key fills the consumer set of this system in the key's catalogue: row and
// column from "Rnn" and "Cnn", the side from "AL"/"AR" as variant 1/2, none as 0. A missing
// catalogue or a path in its place leaves the set as it was; the answer is always true.
TEST_F(RodeVuzeTest, ConsumerSetFromAConnectionSetKey) {
  struct Case {
    const wchar_t* key;
    std::vector<CString> leftOut;
  } cases[] = {
      {L"AQUAVIA#DU#R00#C04#Variante", {L"AQV-SA12", L"AQV-SD12"}},
      {L"AQUAVIA#DU#R00#C04#Variante#AL", {L"AQV-SD12", L"AQV-BSE"}},
      {L"AQUAVIA#DU#R00#C04#Variante#AR", {L"AQV-SA12", L"AQV-BSE"}},
  };
  for (const Case& c : cases) {
    CArtikelSet set;
    EXPECT_TRUE(m_cache->LoadVerbraucherSet(c.key, set, nullptr, nullptr));
    std::vector<CString> out;
    POSITION pos = set.GetHeadPosition();
    while (pos) {
      const CArtikelSetItem* item = set.GetNext(pos);
      if (item->m_nFlags & 0x1000) out.push_back(Name(item->m_hArtikel));
    }
    EXPECT_FALSE(set.IsEmpty()) << S(c.key);
    EXPECT_EQ(out, c.leftOut) << S(c.key);
  }
  CArtikelSet filled;
  EXPECT_TRUE(m_cache->LoadVerbraucherSet(L"AQUAVIA#WC#R00#C00#", filled, nullptr, nullptr));
  EXPECT_EQ(Articles(filled), (std::vector<CString>{L"AQV-WS16IG12", L"AQV-SPS12", L"AQV-SD12"}));
  for (const wchar_t* key : {L"FEHLT#WC#R00#C00#", L"../AQUAVIA#WC#R00#C00#", L"AQUAVIA", L""}) {
    CArtikelSet set;
    EXPECT_TRUE(m_cache->LoadVerbraucherSet(key, set, nullptr, nullptr));
    EXPECT_TRUE(set.IsEmpty()) << S(key);
  }
}

}  // namespace

// The reducer between connections of 100 and 50: the exact (100, 50) at distance 0, without it
// (100, 70) at distance 20, never (125, 50) whose 125 exceeds the larger wanted 100.
TEST_F(RodeVuzeTest, UebergangExactElseNearestWithinTheLargerSize) {
  CRodeVuzeSystem* fix = Fixture();
  ASSERT_NE(fix, nullptr);
  const MATHANDLE pair[2] = {F(L"U100"), F(L"U50")};
  MATHANDLE all = 0, without = 0;
  ASSERT_EQ(matdbFindNode(0, L"RV.Systeme.FIX.Uebergaenge", all), MATDB_OK);
  ASSERT_EQ(matdbFindNode(0, L"RV.Systeme.FIX.UebergaengeOhneExakt", without), MATDB_OK);
  MATHANDLE article = 0;
  ASSERT_TRUE(fix->FindUebergang(article, all, pair));
  EXPECT_EQ(Name(article), L"R100_50");
  ASSERT_TRUE(fix->FindUebergang(article, without, pair));
  EXPECT_EQ(Name(article), L"R100_70");
  const MATHANDLE small[2] = {F(L"U50"), F(L"U50")};
  EXPECT_FALSE(fix->FindUebergang(article, without, small));
  EXPECT_EQ(article, 0u);
}

// The dimension short text: the article's own, else its connections' texts, a connection
// repeated directly once: 110/75, and 110/110/75 for two connections of the same text.
TEST_F(RodeVuzeTest, DimensionShortTexts) {
  CRodeVuzeSystem* fix = Fixture();
  ASSERT_NE(fix, nullptr);
  CString text;
  ASSERT_TRUE(fix->getDimensionKuerzel(text, F(L"B1")));
  EXPECT_EQ(text, L"110/75");
  ASSERT_TRUE(fix->getDimensionKuerzel(text, F(L"B2")));
  EXPECT_EQ(text, L"110/110/75");
  ASSERT_TRUE(fix->getDimensionKuerzel(text, F(L"KOWN")));
  EXPECT_EQ(text, L"DN 100/70");
  EXPECT_FALSE(fix->getDimensionKuerzel(text, F(L"A15")));  // connections without short texts
}

// The branch lookup in the given order; with branch kind 2 a failed request is remembered.
TEST_F(RodeVuzeTest, AbzweigInGivenOrderAndRememberedMisses) {
  CRodeVuzeSystem* fix = Fixture();
  ASSERT_NE(fix, nullptr);
  fix->m_nAbzweigArt = 2;
  MATHANDLE article = 0, o1 = 0, o2 = 0, o3 = 0;
  EXPECT_EQ(fix->FindAbzweig(article, F(L"C250"), F(L"C250"), F(L"C250"), o1, o2, o3), 1);
  EXPECT_EQ(Name(article), L"T250");
  EXPECT_EQ(o2, F(L"C250"));
  const size_t misses = fix->GetTMisses().size();
  article = 0;
  EXPECT_EQ(fix->FindAbzweig(article, F(L"C300"), F(L"C300"), F(L"C300"), o1, o2, o3), 0);
  EXPECT_EQ(fix->GetTMisses().size(), misses + 1);
  EXPECT_EQ(fix->FindAbzweig(article, F(L"C300"), F(L"C300"), F(L"C300"), o1, o2, o3), 0);
  EXPECT_EQ(fix->GetTMisses().size(), misses + 1);  // answered from the remembered miss
  fix->m_nAbzweigArt = 5;                           // no 67° branches: none
  EXPECT_EQ(fix->FindAbzweig(article, F(L"C250"), F(L"C250"), F(L"C250"), o1, o2, o3), 0);
  fix->m_nAbzweigArt = 2;
}

TEST_F(RodeVuzeTest, RohrsystemListeOfACatalogue) {
  std::vector<MATHANDLE> systems;
  EXPECT_TRUE(GetRohrsystemListe(L"RVFIX", L"RV", systems));
  EXPECT_EQ(systems.size(), 1u);  // the one system row
  EXPECT_FALSE(GetRohrsystemListe(L"RVFIX", L"DIN1986", systems));
  EXPECT_TRUE(systems.empty());
}
