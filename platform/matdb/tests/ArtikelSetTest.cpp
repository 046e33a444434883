// Article sets: adding, walking, copying, and the standard flag against the
// group row.
#include "matdb/ArtikelSet.h"

#include "MatDbFixture.h"

namespace {

// Flattens a set to handle and quantity pairs in list order, so two sets can be compared with ==;
// flags and m_hArtikelOrig are not part of the comparison.
std::vector<std::pair<MATHANDLE, float>> walk(const CArtikelSet& set) {
  std::vector<std::pair<MATHANDLE, float>> items;
  // GetNext returns the item at pos and moves pos on; an empty set has a null head position, so
  // the loop body does not run.
  for (POSITION pos = set.GetHeadPosition(); pos;) {
    const CArtikelSetItem* item = set.GetNext(pos);
    items.emplace_back(item->m_hArtikel, item->m_fMenge);
  }
  return items;
}

TEST(ArtikelSet, AddWalkCopyAppendAndEmpty) {
  CArtikelSet set;
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_EQ(set.GetHeadPosition(), nullptr);

  CArtikelSetItem* first = set.Add(2.0f, 101, 0);
  CArtikelSetItem* second = set.Add(1.0f, 202, 0x10);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_hArtikelOrig, 101u);
  EXPECT_EQ(second->m_nFlags, 0x10);
  EXPECT_FALSE(set.IsEmpty());
  EXPECT_EQ(walk(set), (std::vector<std::pair<MATHANDLE, float>>{{101, 2.0f}, {202, 1.0f}}));
  set.m_fWert = 3.0f;
  set.m_hGruppe = 55;

  CArtikelSet copy;
  // This item has to vanish on assignment, which shows that = replaces the items instead of
  // appending to them.
  copy.Add(9.0f, 999, 0);
  copy = set;
  EXPECT_EQ(walk(copy), walk(set));
  EXPECT_EQ(copy.m_fWert, 3.0f);
  EXPECT_EQ(copy.m_hGruppe, 55u);
  POSITION pos = copy.GetHeadPosition();
  copy.GetNext(pos)->m_fMenge = 7.0f;  // items are copies
  EXPECT_EQ(first->m_fMenge, 2.0f);

  set += copy;
  EXPECT_EQ(set.GetCount(), 4);
  // The set is source and target at once: 4 items must become 8, although the list grows while it
  // is being read.
  set += set;  // adding itself doubles it once
  EXPECT_EQ(set.GetCount(), 8);

  set.RemoveAll();
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_EQ(set.m_hGruppe, 55u);  // only the items go
  // Clear gets an item to remove, as it must empty the list and also reset the group and the
  // value.
  set.Add(1.0f, 1, 0);
  set.Clear();
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_EQ(set.m_hGruppe, 0u);
  EXPECT_EQ(set.m_fWert, 0.0f);
}

// The standard flag compares a set with its group row: column k holds item
// k with the quantity at sub-index 0 and the article at sub-index 1.
TEST_F(MatDbTest, CheckStandardComparesWithTheGroupRow) {
  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  MATHANDLE groups = 0, medium = 0;
  ASSERT_EQ(matdbCreateNode(0, L"DIN1988", MATDB_KIND_TABLE, 0, medium), MATDB_OK);
  ASSERT_EQ(matdbCreateNode(medium, L"ArtikelSetGruppen", MATDB_KIND_TABLE, 0, groups), MATDB_OK);
  const MATHANDLE group = CMatManager::GetOrCreateHandle(L"ARTS00000000");
  const MATHANDLE a = CMatManager::GetOrCreateHandle(L"ART-A");
  const MATHANDLE b = CMatManager::GetOrCreateHandle(L"ART-B");
  ASSERT_EQ(matdbWriteCellFloat(2.0f, groups, group, 0, 0), MATDB_OK);
  ASSERT_EQ(matdbWriteCellHandle(a, groups, group, 1, 0), MATDB_OK);
  ASSERT_EQ(matdbWriteCellFloat(1.0f, groups, group, 0, 1), MATDB_OK);  // quantity, no article
  // Column 1 has no article and is passed over, so the set's second item is matched with column 2.
  ASSERT_EQ(matdbWriteCellFloat(1.0f, groups, group, 0, 2), MATDB_OK);
  ASSERT_EQ(matdbWriteCellHandle(b, groups, group, 1, 2), MATDB_OK);

  CArtikelSet set;
  set.m_hGruppenTabelle = groups;
  set.m_hGruppe = group;
  set.Add(2.0f, a, 0);
  set.Add(1.0f, b, 0);
  EXPECT_TRUE(set.CheckStandard());
  EXPECT_TRUE(set.m_bStandard);

  POSITION pos = set.GetHeadPosition();
  set.GetNext(pos)->m_fMenge = 3.0f;
  EXPECT_FALSE(set.CheckStandard());
  // The first quantity goes back to 2, which leaves the added third item as the only difference
  // from the row.
  set.GetNext(pos = set.GetHeadPosition())->m_fMenge = 2.0f;
  set.Add(1.0f, b, 0x20000);
  EXPECT_FALSE(set.CheckStandard());
  set.m_hGruppe = 0;
  EXPECT_FALSE(set.CheckStandard());
}

}  // namespace
