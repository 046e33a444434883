// The gas connection texts and the '|' text lists.
#include <gtest/gtest.h>

#include "gaspipe/GasTexts.h"

TEST(GasConnectionTexts, ThreadsAndFlangeSteps) {
  struct Case {
    int dn;
    int kind;
    const wchar_t* text;
  };
  // Threads by the table (ISO 228 sizes), flanges raised to the next step of EN 1092.
  const Case cases[] = {
      {25, 0, L"1IG"},
      {32, 0, L"11/4IG"},
      {50, -1, L"2IG"},                  // standard: thread up to DN 50
      {65, -1, L"Flansch_DIN_PN16!65"},  // above: flange PN 16
      {90, 4, L"Flansch_DIN_PN16!100"},
      {7, 1, L"?AG"},
      {15, 1, L"1/2AG"},
      {8, 0, L"1/4IG"},
      {10, 2, L"Flansch_DIN_PN6!10"},
      {5, 6, L"Flansch_DIN_PN40!10"},
      {1000, 5, L"Flansch_DIN_PN25!1000"},
      {1200, 3, L"Flansch_DIN_PN10!1200"},  // above the table: unchanged
      {25, 7, L""},
      {25, -2, L""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatAnschlussText(c.dn, c.kind), c.text) << c.dn << " " << c.kind;
}

TEST(GasConnectionTexts, KindsAndTheirNames) {
  CArray<int, int> kinds;
  CStringArray names;
  kinds.Add(99);
  names.Add(L"alt");
  FillAnschlussArten(kinds, names);
  ASSERT_EQ(kinds.GetSize(), 8);
  ASSERT_EQ(names.GetSize(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(kinds[i], i - 1);
  EXPECT_EQ(names[0], L"Standard");
  EXPECT_EQ(names[2], L"Au\u00dfengewinde");
  EXPECT_EQ(names[7], L"Flansch PN 40");
}

TEST(GasTextLists, SplitJoinIndexAndPick) {
  struct Case {
    const wchar_t* text;
    std::vector<CString> parts;
  };
  const Case cases[] = {
      {L"A|A|B", {L"A", L"B"}},
      {L"A|B|A", {L"A", L"B", L"A"}},
      {L"", {}},
      {L"A||B", {L"A"}},  // up to the first empty part
      {L"|A", {}},
      {L"A|", {L"A"}},
  };
  for (const Case& c : cases) {
    CStringArray list;
    list.Add(L"vorher");
    SplitToStringList(c.text, list);
    ASSERT_EQ(list.GetSize(), static_cast<INT_PTR>(c.parts.size())) << CStringA(c.text).GetString();
    for (size_t i = 0; i < c.parts.size(); ++i) EXPECT_EQ(list[i], c.parts[i]);
  }
  CStringArray list;
  SplitToStringList(L"A|B|A", list);
  EXPECT_EQ(JoinStringList(list), L"A|B|A");
  EXPECT_EQ(GetStringListIndex(list, L"B"), 1);
  EXPECT_EQ(GetStringListIndex(list, L"A"), 0);  // the first occurrence
  EXPECT_EQ(GetStringListIndex(list, L"C"), 3);  // a new text: the former count
  EXPECT_EQ(list.GetSize(), 4);
  EXPECT_EQ(GetStringListItem(list, 3), L"C");
  EXPECT_EQ(GetStringListItem(list, 4), L"");
  EXPECT_EQ(GetStringListItem(list, -1), L"");
  EXPECT_EQ(JoinStringList(CStringArray()), L"");
  EXPECT_EQ(PickFromTextArray(list, L"B"), L"B");
  EXPECT_EQ(PickFromTextArray(list, L"b"), L"A");  // exact comparison
  EXPECT_EQ(PickFromTextArray(list, L""), L"A");
  EXPECT_EQ(PickFromTextArray(CStringArray(), L"A"), L"");
}
