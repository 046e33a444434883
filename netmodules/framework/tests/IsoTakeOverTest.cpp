// The take-over of the older user insulation tables of the user material
// file into the user manufacturer, and the older names and flag words.
#include <gtest/gtest.h>

#include "IsoHostFixture.h"
#include "matdb/matdb.h"
#include "netframework/IsoCatalog.h"

namespace {

TEST(IsoOldNames, FlagWordsBecomeTradeMasks) {
  const struct {
    int flags, mask;
  } cases[] = {{0, -1},  {0x2, 3},   {0x8, 3}, {0x20, 4}, {0x800, 8}, {0x2000, 16}, {0x2000 | 0x20 | 0x2, 23},
               {0x5, 0}, {0x1000, 0}};
  for (const auto& c : cases) EXPECT_EQ(ConvertOldDaemmFlags(c.flags), c.mask) << std::hex << c.flags;
}

TEST(IsoOldNames, LongNamesMapToTheOldListKeys) {
  const struct {
    const wchar_t* text;
    const wchar_t* key;
  } cases[] = {
      {L"AxSch", L"AxSch"},
      {L"kurz", L"kurz"},  // eight characters or fewer stay
      {L"Armaflex Schlauch", L"AxSch"},
      {L"Rockwool Heizungsschale 835 (Bestand)", L"RH835"},
      {L"Meine Schwitzwasser-Dämmung", L"SW-ISO"},
      {L"Dämmschale Typ 800 mit Alu", L"RH800Alu"},
      {L"Eine ganz andere Dämmung", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(MapOldDaemmListName(c.text), CString(c.key)) << CStringA(c.text).GetString();
  EXPECT_TRUE(IsOldSystemListKey(L"AxSH"));
  EXPECT_TRUE(IsOldSystemListKey(L"SW-ISO"));
  EXPECT_FALSE(IsOldSystemListKey(L"axsch"));
}

class IsoTakeOverTest : public IsoHostFixture {
 protected:
  // The older tables in the user file.
  void writeOldTables() {
    ASSERT_GT(matdbOpenFile(L"USER"), 0);
    const int listLayout[] = {MATDB_COL_TEXT, MATDB_COL_REAL, MATDB_COL_INT, MATDB_COL_INT, MATDB_COL_INT};
    const int dataLayout[] = {MATDB_COL_INT, MATDB_COL_INT, MATDB_COL_INT, MATDB_COL_INT, MATDB_COL_INT, MATDB_COL_INT};
    MATHANDLE lists = 0, material = 0, data = 0;
    ASSERT_EQ(matdbCreateTable(0, L"DaemmListe", MATDB_KIND_TABLE, listLayout, 5, L"", lists), MATDB_OK);
    ASSERT_EQ(matdbCreateTable(0, L"DaemmDaten", MATDB_KIND_TABLE, dataLayout, 6, L"", data), MATDB_OK);
    ASSERT_EQ(matdbCreateNode(0, L"DaemmMaterial", MATDB_KIND_TABLE, 0, material), MATDB_OK);
    auto list = [&](const wchar_t* key, double lambda, int flags) {
      MATHANDLE row = 0;
      ASSERT_EQ(matdbCreateKey(CString(L"L_") + key, row), MATDB_OK);
      matdbWriteCellText(key, lists, row, 0, 0);
      matdbWriteCellDouble(lambda, lists, row, 0, 1);
      matdbWriteCellInt(flags, lists, row, 0, 3);
    };
    list(L"UL1", 0.04, 0);
    list(L"UL2", 0.035, 0xA);
    list(L"AxSch", 0.035, 0);  // built-in: never taken over
    auto materialTable = [&](const wchar_t* name, std::vector<const wchar_t*> rows) {
      MATHANDLE t = 0;
      ASSERT_EQ(matdbCreateNode(material, name, MATDB_KIND_TABLE, 0, t), MATDB_OK);
      for (const wchar_t* r : rows) {
        MATHANDLE h = 0;
        ASSERT_EQ(matdbCreateKey(r, h), MATDB_OK);
        ASSERT_EQ(matdbAddRow(t, h), MATDB_OK);
      }
    };
    materialTable(L"Mat Eins", {L"UL1#2", L"UL1#1"});
    materialTable(L"Mat Zwei", {L"UL1#1"});  // the same list again: no second product
    materialTable(L"Mat Drei", {L"UL2#1"});  // no rows in DaemmDaten
    materialTable(L"Mat Vier", {L"AxSch#1"});
    auto dataRow = [&](const wchar_t* name, std::vector<int> values) {
      MATHANDLE h = 0;
      ASSERT_EQ(matdbCreateKey(name, h), MATDB_OK);
      for (size_t c = 0; c < values.size(); ++c) matdbWriteCellInt(values[c], data, h, 0, static_cast<int>(c));
    };
    dataRow(L"UL1#1", {22, 10, 20, 0, 0, 40});
    dataRow(L"UL1#2", {35, 15, 30, 0, 0, 60});
    dataRow(L"AxSch#1", {22, 1, 2, 0, 0, 3});
    ASSERT_EQ(matdbFlush(1), MATDB_OK);
  }
};

TEST_F(IsoTakeOverTest, OlderUserListsBecomeProductsWithThreeEnEVSeries) {
  writeOldTables();
  IsoManager2K& root = SetUpIsoManager(3);
  IsoBaseObject* group = root.findChild(L"USER", false)->findChild(L"PG_USER1", false);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->getChildCount(), 2);
  auto* ul1 = static_cast<IsoProdukt*>(group->findChild(L"UL1", false));
  auto* ul2 = static_cast<IsoProdukt*>(group->findChild(L"UL2", false));
  ASSERT_TRUE(ul1 && ul2);
  EXPECT_EQ(ul1->m_name, CString(L"Mat Eins"));
  EXPECT_EQ(ul1->m_tradeMask, -1);
  EXPECT_EQ(ul2->m_tradeMask, 3);
  const struct {
    const wchar_t* key;
    const wchar_t* name;
    double at22, at35;
  } series[] = {
      {L"UL1_R50", L"EnEV 50 %", 10, 15}, {L"UL1_R100", L"EnEV 100 %", 20, 30}, {L"UL1_R200", L"EnEV 200 %", 40, 60}};
  ASSERT_EQ(ul1->getChildCount(), 3);
  for (int i = 0; i < 3; ++i) {
    auto* s = static_cast<IsoDimReihe*>(ul1->getChild(i));
    EXPECT_EQ(s->m_key, CString(series[i].key));
    EXPECT_EQ(s->m_name, CString(series[i].name));
    ASSERT_EQ(s->getChildCount(), 2);
    EXPECT_EQ(s->getDim(0)->m_daMax, 22);  // sorted although read 35 first
    EXPECT_DOUBLE_EQ(s->getDim(0)->m_thickness, series[i].at22);
    EXPECT_DOUBLE_EQ(s->getDim(1)->m_thickness, series[i].at35);
    EXPECT_NEAR(s->getDim(1)->m_lambda, 0.04, 1e-7);
    EXPECT_EQ(s->getDim(1)->m_kind, 0);
  }
  // A material whose rows are missing in the data: three empty series.
  ASSERT_EQ(ul2->getChildCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ul2->getChild(i)->getChildCount(), 0);
  // Taken over again on the next reload, not twice.
  root.reload();
  EXPECT_EQ(root.findChild(L"USER", false)->findChild(L"PG_USER1", false)->getChildCount(), 2);
}

// One older list by its row's text becomes a new product of the user group; a list without data
// rows, an unknown or an empty name give none and leave the group as it was.
TEST_F(IsoTakeOverTest, OneOlderListTakenOverByName) {
  writeOldTables();
  IsoManager2K& root = SetUpIsoManager(1);
  IsoBaseObject* group = root.findChild(L"USER", false)->findChild(L"PG_USER1", false);
  ASSERT_NE(group, nullptr);
  const int before = group->getChildCount();
  IsoBaseObject* taken = root.takeOverOldUserList(L"L_UL1");
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->m_parent, group);
  EXPECT_EQ(taken->m_name, L"Mat Eins");
  EXPECT_EQ(taken->m_key, L"UL1");
  ASSERT_EQ(taken->getChildCount(), 3);
  EXPECT_EQ(taken->getChild(1)->getChildCount(), 2);
  EXPECT_EQ(group->getChildCount(), before + 1);
  for (const wchar_t* name : {L"L_UL2", L"L_KEINE", L""}) {
    EXPECT_EQ(root.takeOverOldUserList(name), nullptr) << CStringA(name).GetString();
    EXPECT_EQ(group->getChildCount(), before + 1);
  }
  const unsigned none = 0;
  EXPECT_EQ(FindMatRowByText(none, L"L_UL1"), 0u);
}

}  // namespace
