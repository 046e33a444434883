// Article-set groups read, refilled and written; table information, group
// classes, key-number sets, pictures, the article chooser and the read counter.
#include <fstream>

#include "MatDbFixture.h"
#include "afxwin.h"
#include "matdb/ArtikelSet.h"

namespace {

struct Item {
  float quantity;
  CString article;
  int flags;
};

std::vector<Item> Items(const CArtikelSet& set) {
  std::vector<Item> items;
  POSITION pos = set.GetHeadPosition();
  while (pos) {
    const CArtikelSetItem* item = set.GetNext(pos);
    CString key;
    matdbGetKeyText(item->m_hArtikel, key);
    items.push_back({item->m_fMenge, key, item->m_nFlags});
  }
  return items;
}

bool operator==(const Item& a, const Item& b) {
  return a.quantity == b.quantity && a.article == b.article && a.flags == b.flags;
}

// A group in the user catalogue: column 1 has a quantity and no article
// (skipped), column 3 neither (the group ends there; column 4 is not read).
class GroupTest : public MatDbTest {
 public:
  void SetUp() override {
    MatDbTest::SetUp();
    ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
    MATHANDLE medium = 0;
    ASSERT_EQ(matdbCreateNode(0, L"DIN1988", MATDB_KIND_TABLE, 0, medium), MATDB_OK);
    ASSERT_EQ(matdbCreateNode(medium, L"ArtikelSetGruppen", MATDB_KIND_TABLE, 0, groups), MATDB_OK);
    group = CMatManager::GetOrCreateHandle(L"GRP");
    a = CMatManager::GetOrCreateHandle(L"ART-A");
    b = CMatManager::GetOrCreateHandle(L"ART-B");
    ASSERT_EQ(matdbWriteCellFloat(2.0f, groups, group, 0, 0), MATDB_OK);
    ASSERT_EQ(matdbWriteCellHandle(a, groups, group, 1, 0), MATDB_OK);
    ASSERT_EQ(matdbWriteCellInt(0x18, groups, group, 2, 0), MATDB_OK);
    ASSERT_EQ(matdbWriteCellFloat(1.0f, groups, group, 0, 1), MATDB_OK);
    ASSERT_EQ(matdbWriteCellHandle(b, groups, group, 1, 2), MATDB_OK);  // article without quantity
    ASSERT_EQ(matdbWriteCellFloat(5.0f, groups, group, 0, 4), MATDB_OK);
    ASSERT_EQ(matdbWriteCellHandle(b, groups, group, 1, 4), MATDB_OK);
  }
  MATHANDLE groups = 0, group = 0, a = 0, b = 0;
};

TEST_F(GroupTest, ReadSkipsQuantityWithoutArticleAndEndsAtAnEmptyColumn) {
  CArtikelSet set;
  ASSERT_EQ(matdbReadArtikelSetGroup(set, groups, group), MATDB_OK);
  EXPECT_EQ(Items(set), (std::vector<Item>{{2.0f, L"ART-A", 0x18}, {0.0f, L"ART-B", 0}}));
  EXPECT_EQ(set.m_hGruppe, group);
  EXPECT_EQ(set.m_hGruppenTabelle, groups);
}

// A refill keeps the items added for one component after the group's; a
// new group refills, the set's own group changes nothing.
TEST_F(GroupTest, RefillKeepsUserItemsAndOnlyAnotherGroupRefills) {
  CArtikelSet set;
  set.m_hGruppenTabelle = groups;
  set.m_hGruppe = group;
  set.Add(7.0f, a, 0);
  set.Add(3.0f, b, 0x20000);
  ASSERT_EQ(matdbFillArtikelSet(set), MATDB_OK);
  EXPECT_EQ(Items(set), (std::vector<Item>{{2.0f, L"ART-A", 0x18}, {0.0f, L"ART-B", 0}, {3.0f, L"ART-B", 0x20000}}));

  set.Add(9.0f, a, 0);
  ASSERT_EQ(matdbSetArtikelSetGroup(set, groups, group), MATDB_OK);
  EXPECT_EQ(set.GetCount(), 4);  // same group: unchanged

  const MATHANDLE other = CMatManager::GetOrCreateHandle(L"GRP2");
  ASSERT_EQ(matdbWriteCellFloat(1.0f, groups, other, 0, 0), MATDB_OK);
  ASSERT_EQ(matdbWriteCellHandle(b, groups, other, 1, 0), MATDB_OK);
  ASSERT_EQ(matdbSetArtikelSetGroup(set, groups, other), MATDB_OK);
  EXPECT_EQ(Items(set), (std::vector<Item>{{1.0f, L"ART-B", 0}, {3.0f, L"ART-B", 0x20000}}));

  set.RemoveAll();
  ASSERT_EQ(matdbArtikelSetChanged(set), MATDB_OK);
  EXPECT_TRUE(set.m_bZurueckgesetzt);
}

// Writing replaces the whole row; dropping the change set brings the old
// row back, saving keeps the new one across a new session.
TEST_F(GroupTest, WriteReplacesTheRowInsideTheChangeSet) {
  ASSERT_EQ(matdbFlush(1), MATDB_OK);
  CArtikelSet set;
  set.Add(4.0f, b, 0x1);
  ASSERT_EQ(matdbWriteArtikelSetGroup(set, groups, group), MATDB_OK);
  CArtikelSet read;
  ASSERT_EQ(matdbReadArtikelSetGroup(read, groups, group), MATDB_OK);
  EXPECT_EQ(Items(read), (std::vector<Item>{{4.0f, L"ART-B", 0x1}}));

  ASSERT_EQ(matdbFlush(0), MATDB_OK);
  read.RemoveAll();
  ASSERT_EQ(matdbReadArtikelSetGroup(read, groups, group), MATDB_OK);
  EXPECT_EQ(read.GetCount(), 2);

  ASSERT_EQ(matdbWriteArtikelSetGroup(set, groups, group), MATDB_OK);
  ASSERT_EQ(matdbFlush(1), MATDB_OK);
  reopen();
  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  MATHANDLE table = 0;
  ASSERT_EQ(matdbFindNode(0, L"DIN1988.ArtikelSetGruppen", table), MATDB_OK);
  read.RemoveAll();
  ASSERT_EQ(matdbReadArtikelSetGroup(read, table, matdbGetKeyHandle(L"GRP")), MATDB_OK);
  EXPECT_EQ(Items(read), (std::vector<Item>{{4.0f, L"ART-B", 0x1}}));
}

// The shipped press system: standard rows and counts, the variable group's
// class, a manifold set from its key number.
TEST_F(MatDbTest, TableInformationClassesAndKeyNumberSets) {
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  MATHANDLE systems = 0, consumers = 0, groups = 0, row = 0;
  ASSERT_EQ(matdbFindNode(0, L"DIN1988.Systeme", systems), MATDB_OK);
  ASSERT_EQ(matdbFindNode(0, L"DIN1988.Systeme.AQUAVIA_MV.VerbraucherSets", consumers), MATDB_OK);
  ASSERT_EQ(matdbFindNode(0, L"DIN1988.ArtikelSetGruppen", groups), MATDB_OK);
  ASSERT_EQ(matdbGetStandardRow(systems, row), MATDB_OK);
  CString name;
  ASSERT_EQ(matdbGetKeyText(row, name), MATDB_OK);
  EXPECT_EQ(name, L"AQUAVIA_MV");
  EXPECT_EQ(matdbGetTableCount(consumers), 8);
  MATHANDLE none = 4711;
  EXPECT_EQ(matdbGetStandardRow(groups, none), MATDB_ERR_NO_CELL);
  EXPECT_EQ(none, 4711u);
  EXPECT_EQ(matdbGetTableCount(systems), -1);

  EXPECT_EQ(matdbGetGroupClass(groups, matdbGetKeyHandle(L"VT_VAR"), 3), 2);
  EXPECT_EQ(matdbGetGroupClass(groups, matdbGetKeyHandle(L"VT_VD"), 3), 0);

  CArtikelSet set;
  set.m_hGruppenTabelle = groups;
  set.m_hGruppe = matdbGetKeyHandle(L"VT_KEY");
  EXPECT_EQ(matdbFillSetFromKeyNumber(set, 2002), MATDB_ERR_NOT_FOUND);
  EXPECT_TRUE(set.IsEmpty());
  ASSERT_EQ(matdbFillSetFromKeyNumber(set, 3003), MATDB_OK);
  EXPECT_EQ(Items(set).front(), (Item{1.0f, L"AQV-VD33", 0x10}));
  EXPECT_EQ(set.m_hGruppe, matdbGetKeyHandle(L"VT_KEY"));
}

// A picture the catalogue names and that exists is answered with its path;
// a missing file or a name leaving the folder gives the empty picture.
TEST_F(MatDbTest, PicturesFallBackToTheEmptyPicture) {
  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  MATHANDLE pictures = 0;
  ASSERT_EQ(matdbCreateNode(0, L"Bilder", MATDB_KIND_TABLE, 0, pictures), MATDB_OK);
  std::filesystem::create_directories(m_root / "user" / "Bilder");
  std::ofstream(m_root / "user" / "Bilder" / "a.png") << "x";
  const MATHANDLE a = CMatManager::GetOrCreateHandle(L"A");
  const MATHANDLE b = CMatManager::GetOrCreateHandle(L"B");
  const MATHANDLE c = CMatManager::GetOrCreateHandle(L"C");
  ASSERT_EQ(matdbWriteCellText(L"Bilder/a.png", pictures, a, 0, 0), MATDB_OK);
  ASSERT_EQ(matdbWriteCellText(L"Bilder/fehlt.png", pictures, b, 0, 0), MATDB_OK);
  ASSERT_EQ(matdbWriteCellText(L"../cat/AQUAVIA.mmd", pictures, c, 0, 0), MATDB_OK);
  CString path;
  EXPECT_EQ(matdbGetPicture(a, path), MATDB_OK);
  EXPECT_NE(path.Find(L"a.png"), -1);
  for (MATHANDLE h : {b, c, CMatManager::GetOrCreateHandle(L"D")}) {
    EXPECT_EQ(matdbGetPicture(h, path), MATDB_ERR_NOT_FOUND);
    EXPECT_EQ(path, matdbGetEmptyPicture());
  }
}

// The chooser starts at the group's first article; OK answers the chosen
// one, Cancel nothing.
TEST_F(MatDbTest, ArticleChooserStartsAtTheGroup) {
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  MATHANDLE groups = 0, system = 0;
  ASSERT_EQ(matdbFindNode(0, L"DIN1988.ArtikelSetGruppen", groups), MATDB_OK);
  ASSERT_EQ(matdbFindNode(0, L"DIN1988.Systeme.AQUAVIA_MV", system), MATDB_OK);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CString selected;
  driver.ExpectDialog(MATDB_IDD_ARTIKELAUSWAHL)
      .Do([&](CWnd& dlg) { selected = AfxSnapshot(&dlg, MATDB_IDC_ARTIKELLISTE); }, L"look")
      .Press(IDOK)
      .ExpectDialog(MATDB_IDD_ARTIKELAUSWAHL)
      .Choose(MATDB_IDC_ARTIKELLISTE, L"AV-7501  Kugelhahn R 1")
      .Press(IDCANCEL);
  MATHANDLE article = 0;
  EXPECT_EQ(matdbChooseArticle(nullptr, system, groups, matdbGetKeyHandle(L"WC_K"), article), 1);
  CString key;
  matdbGetKeyText(article, key);
  EXPECT_EQ(key, L"AQV-WS16IG12");
  EXPECT_NE(selected.Find(L"* AV-60161  Wandscheibe 16 x Rp 1/2"), -1);
  article = 0;
  EXPECT_EQ(matdbChooseArticle(nullptr, system, groups, matdbGetKeyHandle(L"WC_K"), article), 0);
  EXPECT_EQ(article, 0u);
}

// Reads count; a write does not; the reset starts again at 0.
TEST_F(MatDbTest, ReadCounterCountsReads) {
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  matdbResetReadCount();
  MATHANDLE table = 0, row = 0;
  ASSERT_EQ(matdbFindNode(0, L"Dimensionen", table), MATDB_OK);
  ASSERT_EQ(matdbGetFirstRow(table, row), MATDB_OK);
  int32_t dn = 0;
  ASSERT_EQ(matdbReadCellInt(dn, table, row, 0, 0), MATDB_OK);
  EXPECT_EQ(matdbGetReadCount(), 3);
  matdbResetReadCount();
  EXPECT_EQ(matdbGetReadCount(), 0);
}

}  // namespace

namespace {

// G1 = 2 x ART-A, 1 x G2; G2 = 3 x ART-B; G3 holds itself.
class ExpandTest : public GroupTest {
 public:
  void SetUp() override {
    GroupTest::SetUp();
    g1 = CMatManager::GetOrCreateHandle(L"G1");
    g2 = CMatManager::GetOrCreateHandle(L"G2");
    g3 = CMatManager::GetOrCreateHandle(L"G3");
    c = CMatManager::GetOrCreateHandle(L"ART-C");
    auto item = [&](MATHANDLE g, int column, float q, MATHANDLE art, int flags) {
      ASSERT_EQ(matdbWriteCellFloat(q, groups, g, 0, column), MATDB_OK);
      ASSERT_EQ(matdbWriteCellHandle(art, groups, g, 1, column), MATDB_OK);
      ASSERT_EQ(matdbWriteCellInt(flags, groups, g, 2, column), MATDB_OK);
    };
    item(g1, 0, 2.0f, a, 0x8);
    item(g1, 1, 1.0f, g2, 0);
    item(g2, 0, 3.0f, b, 0x1);
    item(g3, 0, 1.0f, g3, 0);
  }
  MATHANDLE g1 = 0, g2 = 0, g3 = 0, c = 0;
};

// Worked by hand: 2 x G1 = 4 x A and 2 x (3 x B) = 6 x B; the plain article
// and the group that holds itself stay.
TEST_F(ExpandTest, GroupsBecomeTheirArticlesInPlace) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, MATHANDLE>> entries;
    std::vector<Item> expected;
  };
  const std::vector<Case> cases = {
      {"nested groups and quantities",
       {{2.0f, g1}, {1.0f, c}},
       {{4.0f, L"ART-A", 0x8}, {6.0f, L"ART-B", 0x1}, {1.0f, L"ART-C", 7}}},
      {"a plain article", {{1.5f, c}}, {{1.5f, L"ART-C", 7}}},
      {"the group met again inside itself stays", {{2.0f, g3}}, {{2.0f, L"G3", 0}}},
      {"nothing", {}, {}},
  };
  for (const Case& k : cases) {
    CArtikelSet set;
    for (const auto& [q, h] : k.entries) set.Add(q, h, h == g1 ? 0 : 7);
    EXPECT_EQ(matdbExpandArticleGroups(set, groups), MATDB_OK) << k.what;
    EXPECT_EQ(Items(set), k.expected) << k.what;
  }
  CArtikelSet own;
  own.Add(1.0f, g2, 0);
  EXPECT_EQ(matdbExpandArticleGroups(own, 0), MATDB_ERR_HANDLE);  // no table given, none of its own
  own.m_hGruppenTabelle = groups;
  EXPECT_EQ(matdbExpandArticleGroups(own, 0), MATDB_OK);
  EXPECT_EQ(Items(own), (std::vector<Item>{{3.0f, L"ART-B", 0x1}}));
}

// The dialog lists the bound table's rows with the set's quantities; OK keeps
// the rows above 0 in table order, a text that is no number counts as 0;
// Cancel and a set without table change nothing.
TEST_F(ExpandTest, ArticleDialogEditsTheQuantities) {
  MATHANDLE table = 0;
  ASSERT_EQ(matdbCreateNode(0, L"Zubehoer", MATDB_KIND_TABLE, 0, table), MATDB_OK);
  for (MATHANDLE h : {a, b, c}) ASSERT_EQ(matdbAddRow(table, h), MATDB_OK);
  CArtikelSet set;
  set.Add(2.0f, b, 0x1);
  set.Add(1.0f, a, 0);
  EXPECT_EQ(matdbChooseArticles(nullptr, set, L"Zubehör", 0, 0, 1), 0);  // not bound
  ASSERT_EQ(matdbBindArticleTable(set, table), MATDB_OK);
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CString first, second;
  driver.ExpectDialog(MATDB_IDD_ARTIKELDIALOG)
      .Do([&](CWnd& dlg) { dlg.GetDlgItem(MATDB_IDC_ARTIKELDIALOG_MENGE)->GetWindowText(first); }, L"A")
      .SetText(MATDB_IDC_ARTIKELDIALOG_MENGE, L"keine")
      .Choose(MATDB_IDC_ARTIKELDIALOG_LISTE, 1)
      .Do([&](CWnd& dlg) { dlg.GetDlgItem(MATDB_IDC_ARTIKELDIALOG_MENGE)->GetWindowText(second); }, L"B")
      .SetText(MATDB_IDC_ARTIKELDIALOG_MENGE, L"5")
      .Choose(MATDB_IDC_ARTIKELDIALOG_LISTE, 2)
      .SetText(MATDB_IDC_ARTIKELDIALOG_MENGE, L"1.5")
      .Press(IDOK)
      .ExpectDialog(MATDB_IDD_ARTIKELDIALOG)
      .SetText(MATDB_IDC_ARTIKELDIALOG_MENGE, L"9")
      .Press(IDCANCEL);
  EXPECT_EQ(matdbChooseArticles(nullptr, set, L"Zubehör", 0, 0, 1), 1);
  EXPECT_EQ(first, L"1");
  EXPECT_EQ(second, L"2");
  EXPECT_EQ(Items(set), (std::vector<Item>{{5.0f, L"ART-B", 0x1}, {1.5f, L"ART-C", 0}}));
  EXPECT_EQ(matdbChooseArticles(nullptr, set, L"Zubehör", 0, 0, 1), 0);
  EXPECT_EQ(Items(set), (std::vector<Item>{{5.0f, L"ART-B", 0x1}, {1.5f, L"ART-C", 0}}));
}

}  // namespace
