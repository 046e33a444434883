// Bill of material: equal articles merged, rounding by unit, and the sorts by manufacturer and of pipes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include "netcommon/StListe.h"

namespace {

void Add(StListeClass& l, float q, const wchar_t* unit, const wchar_t* maker, const wchar_t* art,
         const wchar_t* text = L"", int alt = 0, const wchar_t* key = L"K", const wchar_t* dimText = L"", int dim = 0) {
  l.AddMMDArtikel(q, unit, maker, L"CAT", art, text, dimText, dim, key, alt);
}

std::vector<CString> Articles(StListeClass& l) {
  std::vector<CString> out;
  for (StLEntry* e = l.Start(); e; e = l.Step()) out.push_back(e->articleNumber);
  return out;
}

}  // namespace

TEST(StListeTest, EqualArticlesOfTheSameUnitMerge) {
  StListeClass l;
  Add(l, 2.5f, L"m", L"A", L"R15", L"Rohr");
  Add(l, 1.5f, L"m", L"B", L"R15", L"Rohr");       // another maker: still the same article
  Add(l, 1.0f, L"m", L"A", L"R15", L"");           // empty short text matches any
  Add(l, 1.0f, L"m", L"A", L"R15", L"Rohr", 1);    // alternative: own line
  Add(l, 3.0f, L"Stk", L"A", L"R15", L"Rohr");     // other unit: own line
  Add(l, 1.0f, L"m", L"A", L"R15", L"Rohr lang");  // other short text: own line
  Add(l, 0.0f, L"m", L"A", L"X", L"nichts");       // zero adds nothing
  ASSERT_EQ(l.GetSize(), 4);
  EXPECT_FLOAT_EQ(l[0]->quantity, 5.0f);
  EXPECT_EQ(l[0]->manufacturer, CString(L"A"));
  EXPECT_EQ(l[1]->alternative, 1);
  EXPECT_EQ(l[2]->unit, CString(L"Stk"));
  EXPECT_FLOAT_EQ(l[2]->quantity, 3.0f);

  // A text line is kept once, with quantity 1.
  StListeClass t;
  t.AddMMDArtikel(5, L"_VT", L"M", L"CAT", L"A1", L"Hinweis", L"d", 7, L"K", 1);
  t.AddMMDArtikel(2, L"_VT", L"M", L"CAT", L"A1", L"Hinweis", L"d", 7, L"K", 1);
  ASSERT_EQ(t.GetSize(), 1);
  EXPECT_FLOAT_EQ(t[0]->quantity, 1.0f);
  EXPECT_TRUE(t[0]->articleNumber.IsEmpty());
  EXPECT_EQ(t[0]->dimensionValue, 0);
  EXPECT_EQ(t[0]->alternative, 0);
}

TEST(StListeTest, RoundingByUnit) {
  StListeClass l;
  Add(l, 2.2f, L"Stk", L"", L"A");
  Add(l, 2.2f, L"Stück", L"", L"B");
  Add(l, 0.04f, L"m", L"", L"C");
  Add(l, 0.04f, L"", L"", L"D");
  Add(l, 1.01f, L"set", L"", L"E");
  l.roundQuantities();
  EXPECT_FLOAT_EQ(l[0]->quantity, 2.2f);  // "Stk" is not one of the piece units
  EXPECT_FLOAT_EQ(l[1]->quantity, 3.0f);
  EXPECT_FLOAT_EQ(l[2]->quantity, 0.1f);
  EXPECT_FLOAT_EQ(l[3]->quantity, 0.04f);
  EXPECT_FLOAT_EQ(l[4]->quantity, 2.0f);

  StListeClass one;
  Add(one, 1.5f, L"ST", L"X", L"A");
  one.Sort(L"", L"1988");
  EXPECT_FLOAT_EQ(one[0]->quantity, 2.0f);
  EXPECT_TRUE(one[0]->heading.IsEmpty());
}

TEST(StListeTest, SortPutsThePreferredMakerFirstAndHeadsEachGroup) {
  StListeClass l;
  Add(l, 1, L"m", L"", L"none1");
  Add(l, 1, L"m", L"zeta", L"z1");
  Add(l, 1, L"m", L"Alpha", L"a-alt", L"", 1);
  Add(l, 1, L"m", L"alpha", L"a2", L"", 0, L"K2");
  Add(l, 1, L"m", L"B", L"b1");
  Add(l, 1, L"m", L"1988", L"anon");
  Add(l, 1, L"m", L"Alpha", L"a1", L"", 0, L"K1");
  Add(l, 1, L"m", L"Alpha", L"a0", L"", 0, L"");
  l.Sort(L"b", L"1988");
  const std::vector<CString> want = {L"b1", L"anon", L"a1", L"a2", L"a0", L"a-alt", L"z1", L"none1"};
  EXPECT_EQ(Articles(l), want);
  std::vector<CString> headings;
  for (StLEntry* e = l.Start(); e; e = l.Step()) headings.push_back(e->heading);
  const std::vector<CString> wantHeadings = {L"\nHersteller: B\n",
                                             L"\nohne Herstellerangabe: \n",
                                             L"\nHersteller: Alpha\n",
                                             L"",
                                             L"",
                                             L"\nHersteller: Alpha (Alternativ)\n",
                                             L"\nHersteller: zeta\n",
                                             L"\nohne Herstellerangabe: \n"};
  EXPECT_EQ(headings, wantHeadings);
  EXPECT_TRUE(l[1]->manufacturer.IsEmpty());
}

TEST(StListeTest, SortPipesOrdersByKindAndSetsGroupTitles) {
  StListeClass l;
  Add(l, 1, L"m", L"X", L"zz", L"", 0, L"ZZ01000001");
  Add(l, 1, L"m", L"X", L"iso", L"", 0, L"MWISO#3", L"13 mm|Dämmung");
  Add(l, 1, L"m", L"X", L"user20", L"", 0, L"USER#1", L"20|Eigene", 20);
  Add(l, 1, L"m", L"X", L"user15", L"", 0, L"USER#2", L"15|Eigene", 15);
  Add(l, 1, L"m", L"X", L"plain", L"", 0, L"CU015");
  Add(l, 1, L"m", L"P", L"pref", L"", 0, L"CU999");
  l.SortPipes(L"p");
  const std::vector<CString> want = {L"pref", L"plain", L"user15", L"user20", L"iso", L"zz"};
  EXPECT_EQ(Articles(l), want);
  EXPECT_EQ(l[2]->heading, CString(L"\nEigene"));
  EXPECT_EQ(l[2]->dimensionText, CString(L"15"));
  EXPECT_TRUE(l[3]->heading.IsEmpty());
  EXPECT_EQ(l[3]->dimensionText, CString(L"20"));
  EXPECT_EQ(l[4]->heading, CString(L"\nDämmung"));
}

// The comparison must be a strict weak ordering: any input order gives the
// same sorted keys.
TEST(StListeTest, SortPipesIsIndependentOfTheInputOrder) {
  std::vector<std::vector<CString>> seen;
  std::mt19937 rng(7);
  std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  for (int round = 0; round < 20; ++round) {
    std::shuffle(order.begin(), order.end(), rng);
    StListeClass l;
    for (int i : order) {
      CString art;
      art.Format(L"a%d", i);
      const wchar_t* keys[] = {L"ZZ1", L"USER", L"ISO", L"plain", L"xZZ", L"USER"};
      const wchar_t* makers[] = {L"P", L"Q", L"p"};
      Add(l, 1, L"m", makers[i % 3], art, L"", 0, keys[i % 6], L"", i);
    }
    l.SortPipes(L"P");
    std::vector<CString> keys;
    for (StLEntry* e = l.Start(); e; e = l.Step()) {
      CString k;
      k.Format(L"%s/%s/%d", e->articleKey.GetString(), e->manufacturer.GetString() == CString(L"Q") ? L"q" : L"p",
               e->articleKey == L"USER" ? e->dimensionValue : 0);
      keys.push_back(k);
    }
    seen.push_back(keys);
  }
  for (const auto& s : seen) EXPECT_EQ(s, seen.front());
}

// A journal notes the adds of the lists joined to it, leaves those lists empty, and makes the same
// adds again on other lists: every merge rule (zero, text lines once, an empty short text matching,
// units apart) and each sum in its order. 2^24 + 1 + 1 in single precision is 2^24 added in turn
// (each 1 is half a unit of the last place and rounds to even), 2^24 + 2 if the two 1s were summed
// first.
TEST(StListeTest, JournalMakesTheSameAddsAgain) {
  struct Case {
    int target;
    float quantity;
    const wchar_t* unit;
    const wchar_t* article;
    const wchar_t* text;
  };
  const Case adds[] = {
      {0, 16777216.0f, L"m", L"R15", L"Rohr"}, {1, 1.0f, L"Stck", L"M15", L"Muffe"},
      {0, 1.0f, L"m", L"R15", L"Rohr"},        {0, 1.0f, L"m", L"R15", L""},
      {1, 0.0f, L"Stck", L"M15", L"Muffe"},    {0, 1.0f, L"_VT", L"", L"Hinweis"},
      {1, 2.0f, L"Stck", L"M15", L"Muffe"},    {0, 3.0f, L"_VT", L"", L"Hinweis"},
      {0, 4.0f, L"Stck", L"R15", L"Rohr"},     {1, 0.5f, L"m", L"R15", L"Rohr"},
  };
  StListeJournal journal;
  StListeClass noted0, noted1;
  {
    const StListeJournal::Join join0(journal, noted0, 0), join1(journal, noted1, 1);
    for (const Case& c : adds) Add(c.target ? noted1 : noted0, c.quantity, c.unit, L"A", c.article, c.text);
  }
  EXPECT_EQ(noted0.GetSize(), 0);
  EXPECT_EQ(noted1.GetSize(), 0);
  ASSERT_EQ(journal.size(), std::size(adds));
  // Joins end: the lists merge again.
  Add(noted0, 1.0f, L"m", L"A", L"R15");
  EXPECT_EQ(noted0.GetSize(), 1);

  StListeClass first, second, both;
  journal.replay(0, journal.size(), first, &second);
  journal.replay(0, journal.size(), both, &both);
  ASSERT_EQ(first.GetSize(), 3);
  EXPECT_EQ(first[0]->quantity, 16777216.0f);  // + 1 + 1 in turn
  EXPECT_EQ(first[1]->unit, CString(L"_VT"));
  EXPECT_EQ(first[1]->quantity, 1.0f);
  EXPECT_EQ(first[2]->quantity, 4.0f);
  ASSERT_EQ(second.GetSize(), 2);
  EXPECT_EQ(second[0]->quantity, 3.0f);  // 1 + 0 + 2
  EXPECT_EQ(second[1]->quantity, 0.5f);
  // On one list the 0.5 m reaches the pipe line: 2^24 + 0.5 is 2^24 in single precision.
  ASSERT_EQ(both.GetSize(), 4);
  EXPECT_EQ(both[0]->articleNumber, CString(L"R15"));
  EXPECT_EQ(both[0]->quantity, 16777216.0f);
  EXPECT_EQ(both[1]->articleNumber, CString(L"M15"));
  EXPECT_EQ(both[1]->quantity, 3.0f);

  // A part of the adds alone, and the second list left out.
  StListeClass part;
  journal.replay(6, journal.size(), part, nullptr);
  ASSERT_EQ(part.GetSize(), 2);
  EXPECT_EQ(part[0]->unit, CString(L"_VT"));
  EXPECT_EQ(part[1]->quantity, 4.0f);
  journal.clear();
  EXPECT_EQ(journal.size(), 0u);
}

namespace {

struct JournalAdd {
  int target;
  float quantity;
  const wchar_t* unit;
  const wchar_t* maker;
  const wchar_t* article;
  const wchar_t* text;
  const wchar_t* dimText;
  int dim;
};

void AddTo(StListeClass& l, const JournalAdd& a) {
  l.AddMMDArtikel(a.quantity, a.unit, a.maker, L"CAT", a.article, a.text, a.dimText, a.dim, L"K", 0);
}

void ExpectSameLines(const StListeClass& got, const StListeClass& want, const char* step) {
  SCOPED_TRACE(step);
  ASSERT_EQ(got.GetSize(), want.GetSize());
  for (INT_PTR i = 0; i < got.GetSize(); ++i) {
    const StLEntry& g = *got[i];
    const StLEntry& w = *want[i];
    EXPECT_EQ(g.quantity, w.quantity) << i;
    EXPECT_EQ(g.unit, w.unit) << i;
    EXPECT_EQ(g.manufacturer, w.manufacturer) << i;
    EXPECT_EQ(g.articleNumber, w.articleNumber) << i;
    EXPECT_EQ(g.shortText, w.shortText) << i;
    EXPECT_EQ(g.dimensionText, w.dimensionText) << i;
    EXPECT_EQ(g.heading, w.heading) << i;
  }
}

}  // namespace

// Replays onto a list merge exactly as the adds made on it directly, however often the same list
// takes them: with adds of its own between, after it was sorted or cleared, on two targets, and on
// more lists than the journal keeps the places of. Lines that share their article and key but
// differ in a text stay apart; the maker takes no part in a merge.
TEST(StListeTest, JournalReplaysMergeAsDirectAdds) {
  const JournalAdd adds[] = {
      {0, 2.0f, L"m", L"A", L"R15", L"Rohr", L"DN 15", 15},
      {0, 1.0f, L"m", L"B", L"R15", L"Rohr", L"DN 15", 15},       // merges: the maker is not compared
      {1, 1.0f, L"Stck", L"A", L"M15", L"Muffe", L"", 0},         //
      {0, 1.0f, L"m", L"A", L"R15", L"Rohr", L"DN 20", 15},       // apart: the dimension text
      {0, 1.0f, L"m", L"A", L"R15", L"", L"DN 15", 15},           // merges: no short text
      {0, 1.0f, L"_VT", L"A", L"", L"Hinweis", L"", 0},           //
      {0, 0.0f, L"m", L"A", L"R22", L"Rohr", L"DN 22", 22},       // nothing
      {0, 1.0f, L"m", L"A", L"R15", L"Rohr lang", L"DN 15", 15},  // apart: the short text
      {0, 3.0f, L"_VT", L"A", L"", L"Hinweis", L"", 0},           // a text line once
      {1, 2.0f, L"Stck", L"A", L"M15", L"Muffe", L"", 0},         //
      {0, 3.0f, L"Stck", L"A", L"R15", L"Rohr", L"DN 15", 15},    // apart: the unit
  };
  const JournalAdd own[] = {
      {0, 5.0f, L"m", L"A", L"R15", L"Rohr", L"DN 20", 15},  // onto a replayed line
      {0, 1.0f, L"m", L"A", L"R28", L"Rohr", L"DN 25", 25},  // a line of its own
  };
  StListeJournal journal;
  {
    StListeClass first, second;
    const StListeJournal::Join join0(journal, first, 0), join1(journal, second, 1);
    for (const JournalAdd& a : adds) AddTo(a.target ? second : first, a);
  }
  ASSERT_EQ(journal.size(), std::size(adds));
  StListeClass replayed, replayed1, direct, direct1;
  const auto replay = [&] {
    journal.replay(0, journal.size(), replayed, &replayed1);
    for (const JournalAdd& a : adds) AddTo(a.target ? direct1 : direct, a);
  };
  replay();
  ExpectSameLines(replayed, direct, "first replay");
  ExpectSameLines(replayed1, direct1, "second target");
  for (const JournalAdd& a : own) {
    AddTo(replayed, a);
    AddTo(direct, a);
  }
  replay();
  ExpectSameLines(replayed, direct, "again, after adds of its own");
  ExpectSameLines(replayed1, direct1, "second target again");
  replayed.Sort(L"B", L"1988");
  direct.Sort(L"B", L"1988");
  replay();
  ExpectSameLines(replayed, direct, "after a sort");
  replayed.clear();
  direct.clear();
  replay();
  ExpectSameLines(replayed, direct, "after a clear");
  // A part alone, then the whole: the part's places serve the whole's replay.
  StListeClass part, partDirect;
  journal.replay(4, journal.size(), part, nullptr);
  for (size_t i = 4; i < std::size(adds); ++i)
    if (adds[i].target == 0) AddTo(partDirect, adds[i]);
  journal.replay(0, journal.size(), part, nullptr);
  for (const JournalAdd& a : adds)
    if (a.target == 0) AddTo(partDirect, a);
  ExpectSameLines(part, partDirect, "a part, then the whole");

  // A list made where one that was replayed on lay: none of the other's places are taken.
  for (int k = 0; k < 2; ++k) {
    StListeClass fresh, freshDirect;
    if (k == 1) {
      AddTo(fresh, own[1]);
      AddTo(freshDirect, own[1]);
    }
    journal.replay(0, journal.size(), fresh, nullptr);
    for (const JournalAdd& a : adds)
      if (a.target == 0) AddTo(freshDirect, a);
    ExpectSameLines(fresh, freshDirect, "a list made afresh");
  }

  // More lists than the journal keeps places for, each replayed on twice in turn.
  std::vector<StListeClass> many(40), manyDirect(40);
  for (int round = 0; round < 2; ++round)
    for (size_t k = 0; k < many.size(); ++k) {
      journal.replay(0, journal.size(), many[k], &many[(k + 1) % many.size()]);
      for (const JournalAdd& a : adds) AddTo(a.target ? manyDirect[(k + 1) % many.size()] : manyDirect[k], a);
    }
  for (size_t k = 0; k < many.size(); ++k) ExpectSameLines(many[k], manyDirect[k], "many lists");
}
