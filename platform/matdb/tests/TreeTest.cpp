// Nodes by name and path, rows in order, and keys and names that are data,
// never SQL.
#include "MatDbFixture.h"

namespace {

CString nameOf(MATHANDLE node) {
  CString name;
  EXPECT_EQ(matdbGetNodeName(node, name), MATDB_OK);
  return name;
}

std::vector<std::wstring> children(MATHANDLE parent) {
  std::vector<std::wstring> names;
  MATHANDLE child = 0;
  for (int r = matdbGetFirstChild(parent, child); r == MATDB_OK; r = matdbGetNextChild(child, child))
    names.push_back(nameOf(child).str());
  return names;
}

std::vector<std::wstring> rowKeys(MATHANDLE table) {
  std::vector<std::wstring> keys;
  MATHANDLE row = 0;
  for (int r = matdbGetFirstRow(table, row); r == MATDB_OK; r = matdbGetNextRow(table, row, row)) {
    CString key;
    EXPECT_EQ(matdbGetKeyText(row, key), MATDB_OK);
    keys.push_back(key.str());
  }
  return keys;
}

TEST_F(MatDbTest, NodesAreFoundByNameAndPathAndKeepTheirOrder) {
  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  MATHANDLE medium = 0, systems = 0, sysB = 0, sysA = 0, rohr = 0;
  ASSERT_EQ(matdbCreateNode(0, L"DIN1988", MATDB_KIND_TABLE, 0, medium), MATDB_OK);
  ASSERT_EQ(matdbCreateNode(medium, L"Systeme", MATDB_KIND_TABLE, 0, systems), MATDB_OK);
  ASSERT_EQ(matdbCreateNode(systems, L"Zeta", MATDB_KIND_TABLE, 0, sysB), MATDB_OK);
  ASSERT_EQ(matdbCreateNode(systems, L"Alpha", MATDB_KIND_TABLE, 0, sysA), MATDB_OK);
  ASSERT_EQ(matdbCreateNode(sysA, L"Rohr", MATDB_KIND_TABLE, 0, rohr), MATDB_OK);

  MATHANDLE found = 0;
  EXPECT_EQ(matdbFindNode(0, L"DIN1988.Systeme.Alpha.Rohr", found), MATDB_OK);
  EXPECT_EQ(found, rohr);
  EXPECT_EQ(matdbFindNode(systems, L"Alpha", found), MATDB_OK);
  EXPECT_EQ(found, sysA);
  // With the catalogue's name in front, from any current catalogue.
  ASSERT_EQ(matdbSelectCatalog(L"AQUAVIA"), MATDB_OK);
  EXPECT_EQ(matdbFindNode(0, L"USER.DIN1988.Systeme", found), MATDB_OK);
  EXPECT_EQ(found, systems);
  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);

  found = 0xFFFF;
  EXPECT_EQ(matdbFindNode(0, L"DIN1988.Systeme.Beta", found), MATDB_ERR_NOT_FOUND);
  EXPECT_EQ(matdbFindNode(0, L"DIN1988..Systeme", found), MATDB_ERR_NOT_FOUND);
  EXPECT_EQ(found, 0xFFFFu);

  // Creation order, not name order.
  EXPECT_EQ(children(systems), (std::vector<std::wstring>{L"Zeta", L"Alpha"}));
  CString full;
  EXPECT_EQ(matdbGetFullName(rohr, full), MATDB_OK);
  EXPECT_EQ(full, L"DIN1988.Systeme.Alpha.Rohr");

  MATHANDLE dup = 0;
  EXPECT_EQ(matdbCreateNode(systems, L"Alpha", MATDB_KIND_TABLE, 0, dup), MATDB_ERR_EXISTS);
  EXPECT_EQ(matdbCreateNode(systems, L"A.B", MATDB_KIND_TABLE, 0, dup), MATDB_ERR_ARGUMENT);

  EXPECT_EQ(matdbRenameNode(sysB, L"Alpha"), MATDB_ERR_EXISTS);
  EXPECT_EQ(matdbRenameNode(sysB, L"Omega"), MATDB_OK);
  EXPECT_EQ(children(systems), (std::vector<std::wstring>{L"Omega", L"Alpha"}));

  // A child is a row of its parent; deleting it removes that row and all
  // below it.
  MATHANDLE childRow = 0;
  ASSERT_EQ(matdbGetChildRow(systems, sysA, childRow), MATDB_OK);
  ASSERT_EQ(matdbWriteCellText(L"Bezug", systems, childRow, 0, 0), MATDB_OK);
  EXPECT_EQ(matdbGetChildRow(medium, sysA, childRow), MATDB_ERR_NOT_FOUND);
  EXPECT_EQ(matdbDeleteNode(sysA), MATDB_OK);
  EXPECT_EQ(children(systems), (std::vector<std::wstring>{L"Omega"}));
  EXPECT_EQ(matdbFindNode(0, L"DIN1988.Systeme.Alpha.Rohr", found), MATDB_ERR_NOT_FOUND);
  MATHANDLE row = 0;
  EXPECT_EQ(matdbGetFirstRow(systems, row), MATDB_ERR_END);
  CString name;
  EXPECT_NE(matdbGetNodeName(rohr, name), MATDB_OK);
}

TEST_F(MatDbTest, RowsKeepTheirOrderAndCanBeReferencedAndRemoved) {
  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  MATHANDLE data = 0, list = 0;
  const int layout[] = {MATDB_COL_HANDLE, MATDB_COL_INT, MATDB_COL_REAL};
  ASSERT_EQ(matdbCreateTable(0, L"Rohrdaten", MATDB_KIND_TABLE, layout, 3, L"Rohrdaten", data), MATDB_OK);
  EXPECT_EQ(matdbGetColumnCount(data), 3);
  ASSERT_EQ(matdbCreateNode(0, L"Liste", MATDB_KIND_TABLE, 0, list), MATDB_OK);
  EXPECT_EQ(matdbGetColumnCount(list), 0);

  for (const wchar_t* key : {L"RL01#20", L"RL01#12", L"RL01#15"}) {
    const MATHANDLE row = CMatManager::GetOrCreateHandle(key);
    ASSERT_EQ(matdbWriteCellInt(15, data, row, 0, 1), MATDB_OK);  // writing adds the row
    ASSERT_EQ(matdbAddRow(list, row), MATDB_OK);                  // a reference only
  }
  EXPECT_EQ(matdbAddRow(list, matdbGetKeyHandle(L"RL01#12")), MATDB_OK);  // no second entry
  EXPECT_EQ(rowKeys(data), (std::vector<std::wstring>{L"RL01#20", L"RL01#12", L"RL01#15"}));
  EXPECT_EQ(rowKeys(list), rowKeys(data));

  EXPECT_EQ(matdbRemoveRow(list, matdbGetKeyHandle(L"RL01#12")), MATDB_OK);
  EXPECT_EQ(rowKeys(list), (std::vector<std::wstring>{L"RL01#20", L"RL01#15"}));
  // The data row is untouched by removing the reference.
  int32_t dn = 0;
  EXPECT_EQ(matdbReadCellInt(dn, data, matdbGetKeyHandle(L"RL01#12"), 0, 1), MATDB_OK);
  EXPECT_EQ(matdbRemoveRow(data, matdbGetKeyHandle(L"RL01#12")), MATDB_OK);
  EXPECT_EQ(matdbReadCellInt(dn, data, matdbGetKeyHandle(L"RL01#12"), 0, 1), MATDB_ERR_NO_CELL);
  EXPECT_EQ(matdbRemoveRow(data, matdbGetKeyHandle(L"RL01#12")), MATDB_ERR_NOT_FOUND);

  // Emptying a table removes its rows and child tables.
  MATHANDLE child = 0;
  ASSERT_EQ(matdbCreateNode(data, L"Unter", MATDB_KIND_TABLE, 0, child), MATDB_OK);
  CMatTable table(data);
  EXPECT_EQ(table.DeleteContents(), MATDB_OK);
  MATHANDLE any = 0;
  EXPECT_EQ(matdbGetFirstRow(data, any), MATDB_ERR_END);
  EXPECT_EQ(matdbGetFirstChild(data, any), MATDB_ERR_END);
}

TEST_F(MatDbTest, KeysAndNamesWithQuotesAreDataNotSql) {
  ASSERT_EQ(matdbSelectCatalog(L"USER"), MATDB_OK);
  const CString hostile = L"x'); DROP TABLE cells; --";
  const MATHANDLE key = CMatManager::GetOrCreateHandle(hostile);
  ASSERT_NE(key, 0u);
  EXPECT_EQ(matdbGetKeyHandle(hostile), key);
  CString text;
  EXPECT_EQ(matdbGetKeyText(key, text), MATDB_OK);
  EXPECT_EQ(text, hostile);
  MATHANDLE node = 0, found = 0;
  ASSERT_EQ(matdbCreateNode(0, L"Tab' OR '1'='1", MATDB_KIND_TABLE, 0, node), MATDB_OK);
  ASSERT_EQ(matdbWriteCellText(hostile, node, key, 0, 0), MATDB_OK);
  EXPECT_EQ(matdbFindNode(0, L"Tab' OR '1'='1", found), MATDB_OK);
  EXPECT_EQ(matdbFindNode(0, L"' OR '1'='1", found), MATDB_ERR_NOT_FOUND);
  EXPECT_EQ(matdbReadCellText(text, node, key, 0, 0), MATDB_OK);
  EXPECT_EQ(text, hostile);
  EXPECT_EQ(matdbGetKeyHandle(L"nobody"), 0u);
}

}  // namespace
