// Debug tables of sets and slices, the sorted string list and the self-check.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "tablestore/DataSet.h"

namespace {

using tstest::makeSet;

// The header holds the support values, the second line the cells. Each column is right-aligned to
// its widest entry and followed by two spaces, so 63 is padded to the width of 1.5. A gap appears
// as its plain number.
TEST(DebugText, OneOpenCharacteristic) {
  auto s = makeSet({{L"Frequenz", {63, 125}}}, {1.5, kDataSetGap}, L"Schall");
  EXPECT_EQ(s->getAsDebugString(), CString(L"Frequenz   63     125  \r\n"
                                           L"  Schall  1.5  1e+301  \r\n"));
}

TEST(DebugText, TwoOpenCharacteristicsUnderTheirDescriptions) {
  // Ids and descriptions differ, so the expected tables show which of the two is printed.
  std::unique_ptr<CDataSet> s(CDataSet::create(L"dp", eDouble, 19001)
                                  .mitMerkmal(L"k", L"Klappe", 24001, {0, 90})
                                  .mitMerkmal(L"v", L"V", 15001, {100, 2000})
                                  .finish(false));
  s->atIndex(L"k", 0).atIndex(L"v", 0).setValue(1.0);
  s->atIndex(L"k", 0).atIndex(L"v", 1).setValue(22.25);
  s->atIndex(L"k", 1).atIndex(L"v", 0).setValue(3.0);
  s->atIndex(L"k", 1).atIndex(L"v", 1).setValue(4.0);
  // The first open characteristic gives the rows and the second the columns.
  EXPECT_EQ(s->getAsDebugString(), CString(L"Klappe \\ V  100   2000  \r\n"
                                           L"         0    1  22.25  \r\n"
                                           L"        90    3      4  \r\n"));
  // One characteristic fixed: the line of the other.
  EXPECT_EQ(s->atIndex(L"k", 1).getAsDebugString(), CString(L" V  100  2000  \r\n"
                                                            L"dp    3     4  \r\n"));
  // With nothing left open there is no table, just the value with six decimals.
  EXPECT_EQ(s->atIndex(L"k", 1).atIndex(L"v", 1).getAsDebugString(), CString(L"4.000000\r\n"));
}

TEST(DebugText, ThreeAndMoreOpenCharacteristics) {
  // B and C have one value each, so the table for each value of A holds a single cell: 5 for A = 1
  // and 6 for A = 2.
  auto s = makeSet({{L"A", {1, 2}}, {L"B", {0}}, {L"C", {0}}}, {5, 6});
  EXPECT_EQ(s->getAsDebugString(), CString(L"A: 1 \r\n"
                                           L"B \\ C  0  \r\n"
                                           L"    0  5  \r\n"
                                           L"\r\n\r\n"
                                           L"A: 2 \r\n"
                                           L"B \\ C  0  \r\n"
                                           L"    0  6  \r\n"
                                           L"\r\n\r\n"));
  // Four open characteristics are one too many for the layout, so only the message is returned.
  auto four = makeSet({{L"A", {1}}, {L"B", {1}}, {L"C", {1}}, {L"D", {1}}}, {1});
  EXPECT_EQ(four->getAsDebugString(), CString(L"Zu viele nichtgesetzte Merkmale!\r\n"));
  // With A fixed, three characteristics remain open and A can no longer head the tables.
  EXPECT_EQ(four->atIndex(L"A", 0).getAsDebugString().Find(L"A: 1"), -1);
}

// addString returns the position of the new entry. Capitals sort before small letters, so "B" goes
// in front of "a". Duplicates are kept: the second "a" lands behind the first, at position 2.
TEST(SortedStringList, OrdinalOrderAndConcat) {
  CSortedStringList list;
  EXPECT_EQ(list.getStringsConcat(L", "), CString(L""));
  EXPECT_EQ(list.addString(L"b"), 0);
  EXPECT_EQ(list.addString(L"a"), 0);
  EXPECT_EQ(list.addString(L"B"), 0);
  EXPECT_EQ(list.addString(L"a"), 2);
  EXPECT_EQ(list.getStringsConcat(L", "), CString(L"B, a, a, b"));
}

TEST(SelfCheck, AllFivePass) {
  // Compares the whole report, so a failed check, a changed name or another order all show up
  // here.
  EXPECT_EQ(CDataSet::debugPerformUnitTests(), CString(L"-----------------------------------------\r\n"
                                                       L"End results:\r\n"
                                                       L"  [x] Storage\r\n"
                                                       L"  [x] Unique merkmal id\r\n"
                                                       L"  [x] Read / Write XML double\r\n"
                                                       L"  [x] Read / Write XML CString (with escaped chars)\r\n"
                                                       L"  [x] Irrelevant Merkmal\r\n"
                                                       L"-----------------------------------------\r\n"
                                                       L"\r\n"));
}

}  // namespace
