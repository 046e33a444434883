// Cells of each type written and read back; missing cells, cells of another
// type, and text bytes that are not UTF-8.
#include <cmath>
#include <functional>

#include "MatDbFixture.h"

namespace {

// One cell type: writes a value, reads it back, and reads a missing cell
// into an output that must stay unchanged.
struct CellCase {
  const char* name;
  std::function<int(MATHANDLE, MATHANDLE, int)> write;
  std::function<int(MATHANDLE, MATHANDLE, int, bool&)> readBack;     // sets: value equal
  std::function<int(MATHANDLE, MATHANDLE, int, bool&)> readMissing;  // sets: output unchanged
};

std::vector<CellCase> cellCases(MATHANDLE article) {
  return {
      {"text",
       [](MATHANDLE t, MATHANDLE r, int c) { return matdbWriteCellText(L"Pressmuffe 20 × 16 – Ä", t, r, 0, c); },
       [](MATHANDLE t, MATHANDLE r, int c, bool& ok) {
         CString v;
         const int res = matdbReadCellText(v, t, r, 0, c);
         ok = v == L"Pressmuffe 20 × 16 – Ä";
         return res;
       },
       [](MATHANDLE t, MATHANDLE r, int c, bool& ok) {
         CString v = L"unchanged";
         const int res = matdbReadCellText(v, t, r, 0, c);
         ok = v == L"unchanged";
         return res;
       }},
      {"int32", [](MATHANDLE t, MATHANDLE r, int c) { return matdbWriteCellInt(-2147483647 - 1, t, r, 0, c); },
       [](MATHANDLE t, MATHANDLE r, int c, bool& ok) {
         int32_t v = 0;
         const int res = matdbReadCellInt(v, t, r, 0, c);
         ok = v == -2147483647 - 1;
         return res;
       },
       [](MATHANDLE t, MATHANDLE r, int c, bool& ok) {
         int32_t v = 4711;
         const int res = matdbReadCellInt(v, t, r, 0, c);
         ok = v == 4711;
         return res;
       }},
      {"double", [](MATHANDLE t, MATHANDLE r, int c) { return matdbWriteCellDouble(0.1 + 0.2, t, r, 0, c); },
       [](MATHANDLE t, MATHANDLE r, int c, bool& ok) {
         double v = 0;
         const int res = matdbReadCellDouble(v, t, r, 0, c);
         ok = v == 0.1 + 0.2;  // bit-exact
         return res;
       },
       [](MATHANDLE t, MATHANDLE r, int c, bool& ok) {
         double v = -1.5;
         const int res = matdbReadCellDouble(v, t, r, 0, c);
         ok = v == -1.5;
         return res;
       }},
      {"float", [](MATHANDLE t, MATHANDLE r, int c) { return matdbWriteCellFloat(0.007f, t, r, 0, c); },
       [](MATHANDLE t, MATHANDLE r, int c, bool& ok) {
         float v = 0;
         const int res = matdbReadCellFloat(v, t, r, 0, c);
         ok = v == 0.007f;
         return res;
       },
       [](MATHANDLE t, MATHANDLE r, int c, bool& ok) {
         float v = 2.5f;
         const int res = matdbReadCellFloat(v, t, r, 0, c);
         ok = v == 2.5f;
         return res;
       }},
      {"handle", [article](MATHANDLE t, MATHANDLE r, int c) { return matdbWriteCellHandle(article, t, r, 0, c); },
       [](MATHANDLE t, MATHANDLE r, int c, bool& ok) {
         MATHANDLE v = 0;
         const int res = matdbReadCellHandle(v, t, r, 0, c);
         CString key;
         ok = matdbGetKeyText(v, key) == MATDB_OK && key == L"AQV-K20";
         return res;
       },
       [](MATHANDLE t, MATHANDLE r, int c, bool& ok) {
         MATHANDLE v = 0xABCDu;
         const int res = matdbReadCellHandle(v, t, r, 0, c);
         ok = v == 0xABCDu;
         return res;
       }},
  };
}

TEST_F(MatDbTest, TypedCellsRoundTripAndMissingCellsGive12) {
  // A handle of the maker's catalogue, written into the user catalogue.
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  MATHANDLE article = 0;
  ASSERT_EQ(matdbFindArticle(L"AV-2020", article), MATDB_OK);

  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  MATHANDLE table = 0;
  ASSERT_EQ(matdbCreateNode(0, L"Werte", MATDB_KIND_TABLE, 0, table), MATDB_OK);
  const MATHANDLE row = CMatManager::GetOrCreateHandle(L"ZEILE1");
  const MATHANDLE otherRow = CMatManager::GetOrCreateHandle(L"ZEILE2");
  ASSERT_NE(row, 0u);

  const auto cases = cellCases(article);
  for (size_t i = 0; i < cases.size(); ++i) {
    const CellCase& c = cases[i];
    const int column = static_cast<int>(i);
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.write(table, row, column), MATDB_OK);
    bool ok = false;
    EXPECT_EQ(c.readBack(table, row, column, ok), MATDB_OK);
    EXPECT_TRUE(ok) << "value read back differs";
    // Missing: another column, another row, a row key nobody wrote.
    for (auto [r, col] : {std::pair{row, 40}, std::pair{otherRow, column}}) {
      ok = false;
      EXPECT_EQ(c.readMissing(table, r, col, ok), MATDB_ERR_NO_CELL);
      EXPECT_TRUE(ok) << "output changed on a missing cell";
    }
  }
  EXPECT_EQ(matdbGetColumnCount(table), 5);

  // After a new session every value is still there.
  reopen();
  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  ASSERT_EQ(matdbFindNode(0, L"Werte", table), MATDB_OK);
  const MATHANDLE rowAgain = matdbGetKeyHandle(L"ZEILE1");
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    bool ok = false;
    EXPECT_EQ(cases[i].readBack(table, rowAgain, static_cast<int>(i), ok), MATDB_OK);
    EXPECT_TRUE(ok);
  }
}

TEST_F(MatDbTest, CellsOfAnotherKindAreNotReadAsText) {
  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  MATHANDLE table = 0;
  ASSERT_EQ(matdbCreateNode(0, L"T", MATDB_KIND_TABLE, 0, table), MATDB_OK);
  const MATHANDLE row = CMatManager::GetOrCreateHandle(L"R");
  ASSERT_EQ(matdbWriteCellInt(15, table, row, 0, 0), MATDB_OK);
  ASSERT_EQ(matdbWriteCellText(L"x", table, row, 0, 1), MATDB_OK);

  CString text = L"keep";
  EXPECT_EQ(matdbReadCellText(text, table, row, 0, 0), MATDB_ERR_TYPE);
  EXPECT_EQ(text, L"keep");
  int32_t number = 7;
  EXPECT_EQ(matdbReadCellInt(number, table, row, 0, 1), MATDB_ERR_TYPE);
  EXPECT_EQ(number, 7);
  // Numbers widen; any cell reads as a string value.
  double real = 0;
  EXPECT_EQ(matdbReadCellDouble(real, table, row, 0, 0), MATDB_OK);
  EXPECT_EQ(real, 15.0);
  EXPECT_EQ(CMatManager::GetStringValueEx(table, row, 0, text), MATDB_OK);
  EXPECT_EQ(text, L"15");
  // Sub-indices are cells of their own.
  ASSERT_EQ(matdbWriteCellFloat(2.0f, table, row, 2, 0), MATDB_OK);
  EXPECT_EQ(matdbReadCellInt(number, table, row, 0, 0), MATDB_OK);
  EXPECT_EQ(number, 15);
  // A handle cell may hold "no handle".
  MATHANDLE handle = 77;
  ASSERT_EQ(matdbWriteCellHandle(0, table, row, 0, 3), MATDB_OK);
  EXPECT_EQ(matdbReadCellHandle(handle, table, row, 0, 3), MATDB_OK);
  EXPECT_EQ(handle, 0u);
  // An unknown table is no cell at all.
  EXPECT_NE(matdbReadCellInt(number, 0, row, 0, 0), MATDB_OK);
}

// Text that another program stored with bytes that are not UTF-8 still reads:
// each bad sequence becomes U+FFFD, the rest stays as it was.
TEST_F(MatDbTest, TextBytesThatAreNotUtf8ReadAsReplacementCharacters) {
  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  MATHANDLE table = 0;
  ASSERT_EQ(matdbCreateNode(0, L"T", MATDB_KIND_TABLE, 0, table), MATDB_OK);
  const MATHANDLE row = CMatManager::GetOrCreateHandle(L"R");
  ASSERT_EQ(matdbWriteCellText(L"placeholder", table, row, 0, 0), MATDB_OK);
  ASSERT_EQ(matdbRelease(), MATDB_OK);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(userFile().c_str(), &db), SQLITE_OK);
  // "Ä", a stray continuation byte, an overlong "/", "b", a cut "€".
  ASSERT_EQ(sqlite3_exec(db, "UPDATE cells SET value = CAST(X'C38480C0AF62E282' AS TEXT) WHERE type = 1", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  reopen();
  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  ASSERT_EQ(matdbFindNode(0, L"T", table), MATDB_OK);
  CString text;
  ASSERT_EQ(matdbReadCellText(text, table, matdbGetKeyHandle(L"R"), 0, 0), MATDB_OK);
  EXPECT_EQ(text,
            L"\x00C4\xFFFD\xFFFD"
            L"b\xFFFD");
}

}  // namespace
