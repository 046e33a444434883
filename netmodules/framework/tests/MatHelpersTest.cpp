// Catalogue availability by name (path characters refused) and handle texts,
// over a user catalogue in a folder of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include <corebase/Translation.h>
#include <matdb/ArtikelSet.h>
#include <matdb/MatManager.h>
#include <matdb/matdb.h>
#include <PipeTab/DimTab.h>

#include "netframework/BomArticles.h"
#include "netframework/MatHelpers.h"

namespace fs = std::filesystem;

namespace {

// A user catalogue "USER" in a folder of this process, open and selected; released and the folder
// removed after each test.
class MatHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "cat");
    fs::create_directories(root / "user");
    ASSERT_EQ(MATDB_OK, matdbSetFolders(CString((root / "cat").c_str()), CString((root / "user").c_str())));
    ASSERT_GE(matdbOpenFile(L"USER"), 0);
    ASSERT_EQ(MATDB_OK, matdbSelectCatalog(L"USER"));
  }
  void TearDown() override {
    matdbRelease();
    fs::remove_all(root);
  }
  const fs::path root = fs::temp_directory_path() / ("mathelpers_" + std::to_string(::getpid()));
};

TEST_F(MatHelpers, CataloguesByNameAndHandleTexts) {
  MATHANDLE key = 0;
  ASSERT_EQ(MATDB_OK, matdbCreateKey(L"ROHR_15", key));

  struct Case {
    const wchar_t* name;
    bool available;
  };
  const Case cases[] = {
      {L"USER", true},    {L"user", true},      {L"NOCH_NICHT", false},
      {L"", false},       {L"..\\USER", false}, {L"USER.StringTable", false},
      {L"x/USER", false}, {L"C:USER", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.available, IsCatalogAvailable(c.name)) << CString(c.name).ToUtf8();

  EXPECT_EQ(CString(L"ROHR_15"), GetMatHandleText(key));
  EXPECT_EQ(CString(), GetMatHandleText(0));
}

// A user catalogue with a string table, a list of text identifiers, the
// standard node "DIN1988" with its article-set groups, pre-text rows and
// texts (German, and English in a sub-table).
TEST_F(MatHelpers, StringTableTextsGroupsAndPreTexts) {
  auto key = [](const wchar_t* text) { return CMatManager::GetOrCreateHandle(text); };

  MATHANDLE strings = 0, list = 0;
  ASSERT_EQ(MATDB_OK, matdbCreateNode(0, L"StringTable", MATDB_KIND_TABLE, 0, strings));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"Rot", strings, key(L"TXT_ROT"), 0, 0));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"", strings, key(L"TXT_LEER"), 0, 0));
  ASSERT_EQ(MATDB_OK, matdbCreateNode(0, L"Liste", MATDB_KIND_TABLE, 0, list));
  ASSERT_EQ(MATDB_OK, matdbWriteCellHandle(key(L"TXT_ROT"), list, key(L"R1"), 0, 0));
  ASSERT_EQ(MATDB_OK, matdbWriteCellHandle(key(L"TXT_LEER"), list, key(L"R2"), 0, 0));
  ASSERT_EQ(MATDB_OK, matdbWriteCellHandle(key(L"TXT_OHNE"), list, key(L"R3"), 0, 0));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"kein Bezeichner", list, key(L"R4"), 0, 0));

  struct Case {
    const char* what;
    MATHANDLE table;
    const wchar_t* row;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"text of the string table", list, L"R1", L"Rot"},
      {"empty text: the identifier", list, L"R2", L"TXT_LEER"},
      {"not in the string table: the identifier", list, L"R3", L"TXT_OHNE"},
      {"no identifier: the default", list, L"R4", L"Vorgabe"},
      {"no row: the default", list, L"R9", L"Vorgabe"},
      {"no table: the default", 0, L"R1", L"Vorgabe"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CString(c.expected), GetMatStringTableText(c.table, key(c.row), L"Vorgabe")) << c.what;

  MATHANDLE standard = 0, groups = 0, preTexts = 0, texts = 0, english = 0;
  ASSERT_EQ(MATDB_OK, matdbCreateNode(0, L"DIN1988", MATDB_KIND_TABLE, 0, standard));
  ASSERT_EQ(MATDB_OK, matdbCreateNode(standard, L"ArtikelSetGruppen", MATDB_KIND_TABLE, 0, groups));
  ASSERT_EQ(MATDB_OK, matdbCreateNode(standard, L"ArtikelVortexte", MATDB_KIND_TABLE, 0, preTexts));
  ASSERT_EQ(MATDB_OK, matdbCreateNode(standard, L"Texte", MATDB_KIND_TABLE, 0, texts));
  ASSERT_EQ(MATDB_OK, matdbCreateNode(texts, L"EN", MATDB_KIND_TABLE, 0, english));
  const MATHANDLE article = key(L"ART-A");
  ASSERT_EQ(MATDB_OK, matdbWriteCellHandle(key(L"VT1"), preTexts, article, 0, 0));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"Pressfitting aus Rotguss", texts, key(L"VT1"), 0, 0));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"Press fitting, gunmetal", english, key(L"VT1"), 0, 0));

  EXPECT_EQ(groups, GetArtikelSetGruppenTable(L"DIN1988", article));
  for (const wchar_t* refused : {L"", L"DIN1988.Texte", L"..\\DIN1988", L"x/DIN1988", L"NOCH_NICHT"})
    EXPECT_EQ(0u, GetArtikelSetGruppenTable(refused, article)) << CString(refused).ToUtf8();
  EXPECT_EQ(0u, GetArtikelSetGruppenTable(L"DIN1988", 0));

  CArtikelSet set;
  ApplyArtikelSetGruppen(L"DIN1988", set);  // empty: nothing
  EXPECT_EQ(0u, set.m_hGruppenTabelle);
  set.Add(1.0f, article, 0);
  ApplyArtikelSetGruppen(L"DIN1988", set);
  EXPECT_EQ(groups, set.m_hGruppenTabelle);

  CTranslationManager& translations = CTranslationManager::GetInstance();
  const CString printLanguage = translations.GetActualPrintLanguage();
  translations.SetPrintLanguage(L"FR");  // no French sub-table: the texts themselves
  EXPECT_EQ(CString(L"Pressfitting aus Rotguss"), GetArtikelVortext(L"DIN1988", article));
  translations.SetPrintLanguage(L"EN");
  EXPECT_EQ(CString(L"Press fitting, gunmetal"), GetArtikelVortext(L"DIN1988", article));
  translations.SetPrintLanguage(printLanguage);
  EXPECT_EQ(CString(), GetArtikelVortext(L"DIN1988", key(L"ART-B")));
  EXPECT_EQ(CString(), GetArtikelVortext(L"SIA", article));
  EXPECT_EQ(CString(), GetArtikelVortext(L"DIN1988.Texte", article));
}

// An article of a user catalogue: number and text in "Artikel", a short text in "KurzText" with an
// English sub-table. Outside a read scope every read sees the catalogue as it is; inside one an
// article and a table are read once (a later change is not seen), per print language; after the
// scope the catalogue as it is again.
TEST_F(MatHelpers, ArticleTextsReadOncePerPrintLanguageWhileAScopeLives) {
  const MATHANDLE article = CMatManager::GetOrCreateHandle(L"ART-1");
  MATHANDLE articles = 0, shortTexts = 0, english = 0;
  ASSERT_EQ(MATDB_OK, matdbCreateNode(0, L"Artikel", MATDB_KIND_TABLE, 0, articles));
  ASSERT_EQ(MATDB_OK, matdbCreateNode(0, L"KurzText", MATDB_KIND_TABLE, 0, shortTexts));
  ASSERT_EQ(MATDB_OK, matdbCreateNode(shortTexts, L"EN", MATDB_KIND_TABLE, 0, english));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"4711", articles, article, 0, 0));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"Kugelhahn", shortTexts, article, 0, 0));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"Ball valve", english, article, 0, 0));
  const MATCATALOG catalogue = matdbGetHandleCatalog(article);
  ASSERT_NE(catalogue, 0);

  CTranslationManager& translations = CTranslationManager::GetInstance();
  const CString printLanguage = translations.GetActualPrintLanguage();
  translations.SetPrintLanguage(L"FR");  // no French sub-table: the table itself
  auto change = [&](const wchar_t* number, const wchar_t* text) {
    ASSERT_EQ(MATDB_OK, matdbWriteCellText(number, articles, article, 0, 0));
    ASSERT_EQ(MATDB_OK, matdbWriteCellText(text, shortTexts, article, 0, 0));
  };
  EXPECT_EQ(ReadArticle(article).number, CString(L"4711"));
  change(L"4712", L"Absperrhahn");
  EXPECT_EQ(ReadArticle(article).number, CString(L"4712"));
  EXPECT_EQ(ReadArticle(article).shortText, CString(L"Absperrhahn"));
  {
    BomReadScope scope;
    BomReadScope nested;
    EXPECT_EQ(ReadArticle(article).number, CString(L"4712"));
    EXPECT_EQ(CatalogueTable(catalogue, L"KurzText", true), shortTexts);
    change(L"4713", L"Ventil");  // not seen while the scope lives
    EXPECT_EQ(ReadArticle(article).number, CString(L"4712"));
    EXPECT_EQ(ReadArticle(article).shortText, CString(L"Absperrhahn"));
    // Another print language reads the article of that language.
    translations.SetPrintLanguage(L"EN");
    EXPECT_EQ(CatalogueTable(catalogue, L"KurzText", true), english);
    EXPECT_EQ(ReadArticle(article).shortText, CString(L"Ball valve"));
    EXPECT_EQ(ReadArticle(article).number, CString(L"4713"));
    translations.SetPrintLanguage(L"FR");
    EXPECT_EQ(ReadArticle(article).shortText, CString(L"Absperrhahn"));
  }
  EXPECT_EQ(ReadArticle(article).number, CString(L"4713"));
  EXPECT_EQ(ReadArticle(article).shortText, CString(L"Ventil"));
  translations.SetPrintLanguage(printLanguage);
}

// A table name's text from the user catalogue's texts "USER.Texte.<print language>": the cell of
// the name's key, found by the data set up to its first dot; none for a name without a cell or an
// empty data set. Inside a read scope read once per print language (a later change not seen).
TEST_F(MatHelpers, TableNameTextsReadOncePerPrintLanguageWhileAScopeLives) {
  const MATHANDLE copper = CMatManager::GetOrCreateHandle(L"Cu-Rohr");
  CMatManager::GetOrCreateHandle(L"PE-Rohr");
  MATHANDLE texts = 0, german = 0, english = 0;
  ASSERT_EQ(MATDB_OK, matdbCreateNode(0, L"Texte", MATDB_KIND_TABLE, 0, texts));
  ASSERT_EQ(MATDB_OK, matdbCreateNode(texts, L"DE", MATDB_KIND_TABLE, 0, german));
  ASSERT_EQ(MATDB_OK, matdbCreateNode(texts, L"EN", MATDB_KIND_TABLE, 0, english));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"Kupferrohr", german, copper, 0, 0));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"Copper pipe", english, copper, 0, 0));
  CTranslationManager& translations = CTranslationManager::GetInstance();
  const CString printLanguage = translations.GetActualPrintLanguage();
  translations.SetPrintLanguage(L"DE");
  EXPECT_EQ(ReadTableNameText(L"USER.Rohrtabellen", L"Cu-Rohr"), CString(L"Kupferrohr"));
  EXPECT_EQ(ReadTableNameText(L"USER", L"PE-Rohr"), CString());
  EXPECT_EQ(ReadTableNameText(L"", L"Cu-Rohr"), CString());
  {
    BomReadScope scope;
    EXPECT_EQ(ReadTableNameText(L"USER.Rohrtabellen", L"Cu-Rohr"), CString(L"Kupferrohr"));
    ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"Rohr aus Kupfer", german, copper, 0, 0));
    EXPECT_EQ(ReadTableNameText(L"USER.Rohrtabellen", L"Cu-Rohr"), CString(L"Kupferrohr"));
    translations.SetPrintLanguage(L"EN");
    EXPECT_EQ(ReadTableNameText(L"USER.Rohrtabellen", L"Cu-Rohr"), CString(L"Copper pipe"));
    translations.SetPrintLanguage(L"DE");
    // Back in German, between other names: the text read first.
    EXPECT_EQ(ReadTableNameText(L"USER.Rohrtabellen", L"Cu-Rohr"), CString(L"Kupferrohr"));
    EXPECT_EQ(ReadTableNameText(L"USER", L"PE-Rohr"), CString());
    EXPECT_EQ(ReadTableNameText(L"USER.Rohrtabellen", L"Cu-Rohr"), CString(L"Kupferrohr"));
    EXPECT_EQ(ReadTableNameText(L"", L"Cu-Rohr"), CString());
  }
  EXPECT_EQ(ReadTableNameText(L"USER.Rohrtabellen", L"Cu-Rohr"), CString(L"Rohr aus Kupfer"));
  translations.SetPrintLanguage(printLanguage);
}

// A pipe article's bar length from the user catalogue's table "Rohr": "6" for R-1, the text "sechs"
// for R-2 (refused: false, the caller's 5 m kept), no cell for R-3. Inside a read scope a length
// found, or a cell found missing, is read once (a later change is not seen), a refusal is read
// again each time (the corrected cell is seen at once); after the scope the catalogue as it is.
TEST_F(MatHelpers, BarLengthsFoundReadOnceWhileAScopeLives) {
  const MATHANDLE one = CMatManager::GetOrCreateHandle(L"R-1");
  const MATHANDLE two = CMatManager::GetOrCreateHandle(L"R-2");
  const MATHANDLE three = CMatManager::GetOrCreateHandle(L"R-3");
  MATHANDLE bars = 0;
  ASSERT_EQ(MATDB_OK, matdbCreateNode(0, L"Rohr", MATDB_KIND_TABLE, 0, bars));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"6", bars, one, 0, 0));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"sechs", bars, two, 0, 0));
  // Whether a length was found and which: the caller's 5 m where none.
  auto bar = [](MATHANDLE article) {
    SDim entry;
    entry.hRow = article;
    double length = 5.0;
    return std::make_pair(ReadRohrStangenlaenge(entry, nullptr, length), length);
  };
  EXPECT_EQ(bar(one), std::make_pair(true, 6.0));
  EXPECT_EQ(bar(two), std::make_pair(false, 5.0));
  ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"4", bars, one, 0, 0));
  EXPECT_EQ(bar(one), std::make_pair(true, 4.0));
  {
    BomReadScope scope;
    EXPECT_EQ(bar(one), std::make_pair(true, 4.0));
    EXPECT_EQ(bar(two), std::make_pair(false, 5.0));
    EXPECT_EQ(bar(three), std::make_pair(false, 5.0));
    ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"8", bars, three, 0, 0));
    EXPECT_EQ(bar(three), std::make_pair(false, 5.0));  // missing while the scope lives
    ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"12", bars, one, 0, 0));
    ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"3,5", bars, two, 0, 0));
    EXPECT_EQ(bar(one), std::make_pair(true, 4.0));  // not seen while the scope lives
    EXPECT_EQ(bar(two), std::make_pair(true, 3.5));
    ASSERT_EQ(MATDB_OK, matdbWriteCellText(L"7", bars, two, 0, 0));
    EXPECT_EQ(bar(two), std::make_pair(true, 3.5));
  }
  EXPECT_EQ(bar(one), std::make_pair(true, 12.0));
  EXPECT_EQ(bar(two), std::make_pair(true, 7.0));
  EXPECT_EQ(bar(three), std::make_pair(true, 8.0));
}

}  // namespace
