// Catalogues found in the folders, their order, and what the shipped
// catalogue answers.
#include "MatDbFixture.h"

namespace {

TEST_F(MatDbTest, CataloguesAreEnumeratedUserFirstThenByName) {
  std::vector<std::wstring> names;
  for (int i = 0;; ++i) {
    const MATCATALOG cat = matdbGetCatalog(i);
    if (cat == 0) break;
    CString name;
    ASSERT_EQ(matdbGetCatalogName(cat, name), MATDB_OK);
    names.push_back(name.str());
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"USER", L"AQUAVIA", L"STAHLMANN"}));
  EXPECT_EQ(matdbGetCatalog(-1), 0);

  // The user catalogue is made on first use, the others are not.
  EXPECT_FALSE(std::filesystem::exists(userFile()));
  EXPECT_EQ(matdbActivateCatalog(matdbGetCatalog(0)), MATDB_OK);
  EXPECT_TRUE(std::filesystem::exists(userFile()));
  EXPECT_FALSE(matdbIsReadOnly());
  EXPECT_GT(matdbOpenFile(L"STAHLMANN"), 0);
  EXPECT_EQ(matdbGetCurrentCatalog(), matdbGetCatalog(2));
}

// A name not found stays not found while the folder is unchanged; a catalogue file added later is
// found by its name.
TEST_F(MatDbTest, MissedCatalogueNameFoundOnceItsFileIsAdded) {
  EXPECT_NE(matdbSelectCatalog(L"KUPFERWERK"), MATDB_OK);
  EXPECT_NE(matdbSelectCatalog(L"KUPFERWERK"), MATDB_OK);
  std::filesystem::copy_file(catFile("AQUAVIA"), catFile("KUPFERWERK"));
  EXPECT_EQ(matdbSelectCatalog(L"KUPFERWERK"), MATDB_OK);
  EXPECT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
}

TEST_F(MatDbTest, ShippedCatalogueAnswersNamesArticlesAndPipeTables) {
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  CString text;
  EXPECT_EQ(matdbGetDisplayName(0, text), MATDB_OK);
  EXPECT_EQ(text, L"Aquavia Mehrschichtverbund");
  matdbSetLanguage(L"EN");
  EXPECT_EQ(matdbGetDisplayName(0, text), MATDB_OK);
  EXPECT_EQ(text, L"Aquavia multilayer composite");
  matdbSetLanguage(L"FR");  // no French name: the German one
  EXPECT_EQ(matdbGetDisplayName(0, text), MATDB_OK);
  EXPECT_EQ(text, L"Aquavia Mehrschichtverbund");
  matdbSetLanguage(L"DE");

  MATHANDLE strings = 0;
  ASSERT_EQ(matdbFindNode(0, L"StringTable", strings), MATDB_OK);
  EXPECT_EQ(CMatManager::HerstellerNameEx(strings, text), MATDB_OK);
  EXPECT_EQ(text, L"Aquavia Rohrsysteme GmbH");

  // Articles by number; the handle keeps its catalogue.
  MATHANDLE article = 0;
  ASSERT_EQ(matdbFindArticle(L"AV-4020", article), MATDB_OK);
  EXPECT_EQ(matdbGetArticleText(article, text), MATDB_OK);
  EXPECT_EQ(text, L"Press-T-Stück 20");
  EXPECT_EQ(matdbGetArticleLongText(article, text), MATDB_OK);
  EXPECT_EQ(text, L"Press-T-Stück 20 x 20 x 20\nRotguss");
  EXPECT_EQ(matdbGetKeyText(article, text), MATDB_OK);
  EXPECT_EQ(text, L"AQV-T20");
  EXPECT_EQ(matdbFindArticle(L"ST-22300", article), MATDB_ERR_NOT_FOUND);  // other maker's
  ASSERT_EQ(matdbSelectCatalog(L"STAHLMANN"), MATDB_OK);
  ASSERT_EQ(matdbFindArticle(L"ST-22300", article), MATDB_OK);
  EXPECT_EQ(matdbGetArticleText(article, text), MATDB_OK);
  EXPECT_EQ(text, L"Press-T-Stück 22");

  // Keys: a handle per key text and catalogue.
  const MATHANDLE rl01 = matdbGetKeyHandle(L"RL01");
  EXPECT_NE(rl01, 0u);
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  EXPECT_NE(matdbGetKeyHandle(L"RL01"), 0u);
  EXPECT_NE(matdbGetKeyHandle(L"RL01"), rl01);
  EXPECT_EQ(matdbGetKeyHandle(L"RL99"), 0u);

  // The pipe table: references into "Rohrdaten" in order of size.
  MATHANDLE pipes = 0, data = 0, row = 0;
  ASSERT_EQ(matdbFindNode(0, L"DIN1988.Systeme.AQUAVIA_MV.Rohr.MV-Rohr", pipes), MATDB_OK);
  ASSERT_EQ(matdbFindNode(0, L"Rohrdaten", data), MATDB_OK);
  EXPECT_EQ(matdbGetColumnCount(data), 11);
  const int expectedDn[] = {12, 15, 20, 25};
  const double expectedDa[] = {16.0, 20.0, 26.0, 32.0};
  int n = 0;
  for (int r = matdbGetFirstRow(pipes, row); r == MATDB_OK; r = matdbGetNextRow(pipes, row, row), ++n) {
    ASSERT_LT(n, 4);
    int32_t dn = 0;
    double da = 0;
    EXPECT_EQ(matdbReadCellInt(dn, data, row, 0, 1), MATDB_OK);
    EXPECT_EQ(matdbReadCellDouble(da, data, row, 0, 2), MATDB_OK);
    EXPECT_EQ(dn, expectedDn[n]);
    EXPECT_EQ(da, expectedDa[n]);
  }
  EXPECT_EQ(n, 4);
  // The size's own key and list key are handles.
  row = matdbGetKeyHandle(L"RL01#15");
  EXPECT_EQ(CMatManager::GetStringValueEx(data, row, 0, text), MATDB_OK);
  EXPECT_EQ(text, L"RL01!15");
  MATHANDLE list = 0;
  EXPECT_EQ(matdbReadCellHandle(list, data, row, 0, 7), MATDB_OK);
  EXPECT_EQ(list, matdbGetKeyHandle(L"RL01"));

  // Every column that a pipe-table load reads is there.
  MATHANDLE further = 0xFFu;
  EXPECT_EQ(matdbReadCellHandle(further, data, row, 0, 8), MATDB_OK);
  EXPECT_EQ(further, 0u);
  MATHANDLE rohr = 0, childRow = 0;
  ASSERT_EQ(matdbFindNode(0, L"DIN1988.Systeme.AQUAVIA_MV.Rohr", rohr), MATDB_OK);
  ASSERT_EQ(matdbGetChildRow(rohr, pipes, childRow), MATDB_OK);
  EXPECT_EQ(matdbReadCellText(text, rohr, childRow, 0, 0), MATDB_OK);
  EXPECT_EQ(text, L"RefZeta_Kunststoff");  // the zeta reference family of the table
  EXPECT_EQ(matdbGetColumnCount(rohr), 2);

  MATHANDLE rohrListe = 0;
  ASSERT_EQ(matdbFindNode(0, L"RohrListe", rohrListe), MATDB_OK);
  float roughness = 0;
  int32_t usage = 0;
  EXPECT_EQ(matdbReadCellFloat(roughness, rohrListe, list, 0, 2), MATDB_OK);
  EXPECT_EQ(roughness, 0.007f);
  EXPECT_EQ(matdbReadCellInt(usage, rohrListe, list, 0, 3), MATDB_OK);
  EXPECT_EQ(usage, 0x30);
}

}  // namespace
