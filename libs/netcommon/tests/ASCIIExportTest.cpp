// The tender-export tree: where each add goes, equal articles merged within their title, and reset.
#include <gtest/gtest.h>

#include "netcommon/ASCIIExport.h"

namespace {

int CountPositions(CASCIIExport& tree) {
  int n = 0;
  for (exportLos* l = tree.start(); l; l = tree.step())
    for (exportGewerk* g = l->start(); g; g = l->step())
      for (exportTitel* t = g->start(); t; t = g->step())
        for (exportPosition* p = t->start(); p; p = t->step()) ++n;
  return n;
}

}  // namespace

TEST(ASCIIExportTest, AddsGoToTheNodesAddedLastAndNeedTheLevelAbove) {
  CASCIIExport tree;
  EXPECT_EQ(tree.addGewerk(L"G"), 0);
  EXPECT_EQ(tree.addTitel(L"T"), 0);
  EXPECT_EQ(tree.addPosition(1, L"Stk", L"K", L"A", L"x", L"", 0, 0), 0);
  EXPECT_EQ(tree.start(), nullptr);

  EXPECT_EQ(tree.addLos(L"L1"), 1);
  EXPECT_EQ(tree.addPosition(1, L"Stk", L"K", L"A", L"x", L"", 0, 0), 0);  // no trade yet
  EXPECT_EQ(tree.addGewerk(L"G1"), 1);
  EXPECT_EQ(tree.addTitel(L"T1"), 1);
  EXPECT_EQ(tree.addTitel(L"T2"), 2);
  EXPECT_EQ(tree.addPosition(1, L"Stk", L"K", L"A", L"x", L"", 0, 0), 1);
  EXPECT_EQ(tree.addLos(L"L2"), 2);
  EXPECT_EQ(tree.addGewerk(L"G2"), 1);

  exportLos* l = tree.start();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->name, CString(L"L1"));
  exportGewerk* g = l->start();
  ASSERT_NE(g, nullptr);
  exportTitel* t1 = g->start();
  exportTitel* t2 = g->step();
  ASSERT_TRUE(t1 && t2);
  EXPECT_EQ(t1->start(), nullptr);  // the position went into the title added last
  EXPECT_NE(t2->start(), nullptr);
  EXPECT_EQ(g->step(), nullptr);
  l = tree.step();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->name, CString(L"L2"));
  EXPECT_EQ(tree.step(), nullptr);
  EXPECT_EQ(tree.step(), nullptr);
}

TEST(ASCIIExportTest, EqualArticlesMergeInTheirTitleOnly) {
  struct Case {
    const wchar_t* unit;
    const wchar_t* katalog;
    const wchar_t* text;
    int alt;
    bool merges;
  } cases[] = {
      {L"m", L"K", L"Rohr", 0, true},     // same article, other price: quantities add up
      {L"Stk", L"K", L"Rohr", 0, false},  // another unit is never added up
      {L"m", L"K2", L"Rohr", 0, false},  {L"m", L"K", L"rohr", 0, false},  // texts compare with case
      {L"m", L"K", L"Rohr", 1, false},
  };
  for (const Case& c : cases) {
    CASCIIExport tree;
    tree.addLos(L"L");
    tree.addGewerk(L"G");
    tree.addTitel(L"T");
    tree.addPosition(2.5f, L"m", L"K", L"A1", L"Rohr", L"lang", 10.0f, 0);
    const int n = tree.addPosition(1.5f, c.unit, c.katalog, L"A1", c.text, L"anders", 99.0f, c.alt);
    EXPECT_EQ(n, c.merges ? 1 : 2) << c.unit << c.katalog << c.text;
    exportPosition* p = tree.start()->start()->start()->start();
    EXPECT_FLOAT_EQ(p->menge, c.merges ? 4.0f : 2.5f);
    EXPECT_EQ(p->einheit, CString(L"m"));
    EXPECT_EQ(p->langtext, CString(L"lang"));
    EXPECT_FLOAT_EQ(p->preis, 10.0f);
  }

  CASCIIExport tree;
  tree.addLos(L"L");
  tree.addGewerk(L"G");
  tree.addTitel(L"T1");
  tree.addPosition(1, L"Stk", L"K", L"A", L"x", L"", 0, 0);
  tree.addTitel(L"T2");
  tree.addPosition(1, L"Stk", L"K", L"A", L"x", L"", 0, 0);
  EXPECT_EQ(CountPositions(tree), 2);
}

TEST(ASCIIExportTest, ResetEmptiesTheTreeAndANewOneCanStart) {
  CASCIIExport tree;
  tree.addLos(L"L");
  tree.addGewerk(L"G");
  tree.addTitel(L"T");
  tree.addPosition(1, L"Stk", L"K", L"A", L"x", L"", 0, 0);
  EXPECT_EQ(tree.doExport(L"ignored"), -1);
  tree.reset();
  EXPECT_EQ(tree.start(), nullptr);
  EXPECT_EQ(tree.addGewerk(L"G"), 0);
  EXPECT_EQ(tree.addLos(L"Neu"), 1);
  ASSERT_NE(tree.start(), nullptr);
  EXPECT_EQ(tree.start()->name, CString(L"Neu"));
}
