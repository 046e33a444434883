// Kept reads: a write-protected catalogue stays as it was while it is open,
// a change made by this program is seen at once (inside a read scope too),
// another program's change is seen outside a scope, and lookups that find
// nothing answer the same every time.
#include <functional>
#include <optional>

#include "MatDbFixture.h"
#include "matdb/MatCatalogueScope.h"

namespace {

// One statement of another program on a catalogue file; its SQLite result.
int otherProgram(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open(path.c_str(), &db);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rc;
}

CString catalogueName() {
  MATHANDLE strings = 0;
  CString text;
  EXPECT_EQ(matdbFindNode(0, L"StringTable", strings), MATDB_OK);
  EXPECT_EQ(matdbReadCellText(text, strings, matdbGetKeyHandle(L"NAME"), 0, 0), MATDB_OK);
  return text;
}

TEST_F(MatDbTest, WriteProtectedCatalogueStaysAsItWasUntilItCloses) {
  const char* rename = "UPDATE cells SET value = 'Umbenannt' WHERE value = 'Aquavia Mehrschichtverbund'";
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  EXPECT_EQ(catalogueName(), L"Aquavia Mehrschichtverbund");
  // The other program's save waits while the catalogue is open here.
  EXPECT_EQ(otherProgram(catFile("AQUAVIA"), rename), SQLITE_BUSY);
  EXPECT_EQ(catalogueName(), L"Aquavia Mehrschichtverbund");

  ASSERT_EQ(matdbRelease(), MATDB_OK);
  ASSERT_EQ(otherProgram(catFile("AQUAVIA"), rename), SQLITE_OK);
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  EXPECT_EQ(catalogueName(), L"Umbenannt");
}

// Every kind of change made here, each after the lookups it changes were
// made once, with and without a read scope.
TEST_F(MatDbTest, ChangesMadeHereAreSeenAtOnce) {
  for (const bool scoped : {false, true}) {
    SCOPED_TRACE(scoped ? "in a read scope" : "without a read scope");
    std::optional<MatReadScope> scope;
    if (scoped) scope.emplace();
    ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
    const CString tableName = scoped ? L"Mit" : L"Ohne";
    const CString newKey = L"NEU_" + tableName;
    MATHANDLE table = 0, child = 0, found = 0, none = 0;
    ASSERT_EQ(matdbCreateNode(0, tableName, MATDB_KIND_TABLE, 0, table), MATDB_OK);
    ASSERT_EQ(matdbFlush(1), MATDB_OK);
    const MATHANDLE row = CMatManager::GetOrCreateHandle(L"ZEILE");
    ASSERT_NE(row, 0u);

    // Misses first, then what makes them hits.
    CString text = L"-";
    EXPECT_EQ(matdbFindNode(0, tableName + L".Kind", found), MATDB_ERR_NOT_FOUND);
    EXPECT_EQ(matdbGetFirstChild(table, found), MATDB_ERR_END);
    EXPECT_EQ(matdbReadCellText(text, table, row, 0, 0), MATDB_ERR_NO_CELL);
    EXPECT_EQ(matdbGetFirstRow(table, found), MATDB_ERR_END);
    EXPECT_EQ(matdbGetKeyHandle(newKey), 0u);
    EXPECT_EQ(matdbGetColumnCount(table), 0);

    ASSERT_EQ(matdbCreateNode(table, L"Kind", MATDB_KIND_TABLE, 0, child), MATDB_OK);
    EXPECT_EQ(matdbFindNode(0, tableName + L".Kind", found), MATDB_OK);
    EXPECT_EQ(found, child);
    EXPECT_EQ(matdbGetFirstChild(table, found), MATDB_OK);
    EXPECT_EQ(found, child);
    ASSERT_EQ(matdbWriteCellText(L"eins", table, row, 0, 0), MATDB_OK);
    EXPECT_EQ(matdbReadCellText(text, table, row, 0, 0), MATDB_OK);
    EXPECT_EQ(text, L"eins");
    EXPECT_EQ(matdbGetFirstRow(table, found), MATDB_OK);
    EXPECT_EQ(found, row);
    EXPECT_EQ(matdbGetColumnCount(table), 1);
    ASSERT_EQ(matdbFlush(1), MATDB_OK);
    EXPECT_EQ(matdbReadCellText(text, table, row, 0, 0), MATDB_OK);
    EXPECT_EQ(text, L"eins");

    // A dropped change set takes its changes back.
    ASSERT_EQ(matdbWriteCellText(L"zwei", table, row, 0, 0), MATDB_OK);
    EXPECT_EQ(matdbReadCellText(text, table, row, 0, 0), MATDB_OK);
    EXPECT_EQ(text, L"zwei");
    ASSERT_EQ(matdbFlush(0), MATDB_OK);
    EXPECT_EQ(matdbReadCellText(text, table, row, 0, 0), MATDB_OK);
    EXPECT_EQ(text, L"eins");

    ASSERT_EQ(matdbCreateKey(newKey, found), MATDB_OK);
    EXPECT_EQ(matdbGetKeyHandle(newKey), found);
    ASSERT_EQ(matdbRenameNode(child, L"Anders"), MATDB_OK);
    EXPECT_EQ(matdbFindNode(0, tableName + L".Kind", none), MATDB_ERR_NOT_FOUND);
    CString name;
    EXPECT_EQ(matdbGetNodeName(child, name), MATDB_OK);
    EXPECT_EQ(name, L"Anders");
    ASSERT_EQ(matdbRemoveRow(table, row), MATDB_OK);
    EXPECT_EQ(matdbGetFirstRow(table, found), MATDB_ERR_END);
    EXPECT_EQ(matdbReadCellText(text, table, row, 0, 0), MATDB_ERR_NO_CELL);
    ASSERT_EQ(matdbDeleteNode(table), MATDB_OK);
    EXPECT_EQ(matdbFindNode(0, tableName, none), MATDB_ERR_NOT_FOUND);
    EXPECT_EQ(matdbGetNodeName(child, name), MATDB_ERR_HANDLE);
    ASSERT_EQ(matdbFlush(1), MATDB_OK);
    EXPECT_EQ(matdbFindNode(0, tableName, none), MATDB_ERR_NOT_FOUND);
    EXPECT_EQ(none, 0u);
  }
}

TEST_F(MatDbTest, AnotherProgramsChangeIsSeenOutsideAReadScope) {
  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  EXPECT_EQ(matdbGetKeyHandle(L"FREMD1"), 0u);
  EXPECT_EQ(otherProgram(userFile(), "INSERT INTO keys(text) VALUES('FREMD1')"), SQLITE_OK);
  EXPECT_NE(matdbGetKeyHandle(L"FREMD1"), 0u);
  {
    // Inside a scope the file stays as it was: the other save waits.
    const MatReadScope scope;
    EXPECT_EQ(matdbGetKeyHandle(L"FREMD2"), 0u);
    EXPECT_EQ(otherProgram(userFile(), "INSERT INTO keys(text) VALUES('FREMD2')"), SQLITE_BUSY);
    EXPECT_EQ(matdbGetKeyHandle(L"FREMD2"), 0u);
    EXPECT_FALSE(matdbSaveGuard(1));  // this program's own save is not held up
  }
  EXPECT_EQ(otherProgram(userFile(), "INSERT INTO keys(text) VALUES('FREMD2')"), SQLITE_OK);
  EXPECT_NE(matdbGetKeyHandle(L"FREMD2"), 0u);
}

// Lookups that find nothing (or the wrong kind) on a catalogue whose reads are
// kept: the same result each time, the output left as it was.
TEST_F(MatDbTest, LookupsThatFindNothingAnswerTheSameEveryTime) {
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  MATHANDLE strings = 0, last = 0, row = 0;
  ASSERT_EQ(matdbFindNode(0, L"StringTable", strings), MATDB_OK);
  for (int r = matdbGetFirstRow(strings, row); r == MATDB_OK; r = matdbGetNextRow(strings, row, row)) last = row;
  ASSERT_NE(last, 0u);
  const MATHANDLE name = matdbGetKeyHandle(L"NAME");
  const MATHANDLE slot = static_cast<MATHANDLE>(matdbGetCurrentCatalog()) << 24;
  const MATHANDLE noTable = slot | 0x800000u | 0x7FFF00u;  // a node id the catalogue does not have
  const MATHANDLE noKey = slot | 0x7FFF00u;
  constexpr MATHANDLE kUntouched = 0xABCDu;
  MATHANDLE h = kUntouched;
  CString text = L"unverändert";
  int32_t number = -7;

  struct Case {
    const char* what;
    std::function<int()> lookup;
    int expected;
  };
  const Case cases[] = {
      {"node", [&] { return matdbFindNode(0, L"Fehlt", h); }, MATDB_ERR_NOT_FOUND},
      {"node under a table", [&] { return matdbFindNode(0, L"StringTable.Fehlt", h); }, MATDB_ERR_NOT_FOUND},
      {"empty part of a path", [&] { return matdbFindNode(0, L"DIN1988..Systeme", h); }, MATDB_ERR_NOT_FOUND},
      {"child of a table without", [&] { return matdbGetFirstChild(strings, h); }, MATDB_ERR_END},
      {"row after the last", [&] { return matdbGetNextRow(strings, last, h); }, MATDB_ERR_END},
      {"article number", [&] { return matdbFindArticle(L"XX-0000", h); }, MATDB_ERR_NOT_FOUND},
      {"key", [&] { return matdbGetKeyHandle(L"RL99") == 0 ? MATDB_ERR_NO_KEY : MATDB_OK; }, MATDB_ERR_NO_KEY},
      {"key text of no key", [&] { return matdbGetKeyText(noKey, text); }, MATDB_ERR_NO_KEY},
      {"cell of a column without", [&] { return matdbReadCellText(text, strings, name, 0, 5); }, MATDB_ERR_NO_CELL},
      {"cell of a sub-index without", [&] { return matdbReadCellText(text, strings, name, 3, 0); }, MATDB_ERR_NO_CELL},
      {"cell of a row the table lacks", [&] { return matdbReadCellText(text, strings, noKey, 0, 0); },
       MATDB_ERR_NO_CELL},
      {"cell of an unknown table", [&] { return matdbReadCellText(text, noTable, name, 0, 0); }, MATDB_ERR_HANDLE},
      {"number from a text cell", [&] { return matdbReadCellInt(number, strings, name, 0, 0); }, MATDB_ERR_TYPE},
      {"columns of an unknown table", [&] { return matdbGetColumnCount(noTable); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(c.lookup(), c.expected) << "pass " << pass;
  }
  EXPECT_EQ(h, kUntouched);
  EXPECT_EQ(text, L"unverändert");
  EXPECT_EQ(number, -7);
}

}  // namespace
