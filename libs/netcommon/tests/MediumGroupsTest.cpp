// The medium-group registry: lookups, the walk order of its buckets, medium lists, removal and renaming,
// missing entries, and the stored text form.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <corebase/DataTree.h>

#include "netcommon/MediumGroups.h"

namespace {

// Exercises a registry of groups, each with a name, a trade and attributes that hold ordered lists
// of mediums. The fixture fills one with two groups, and ToVector copies arrays into vectors so
// that content and order are compared together. Calls answer 1 for success and 0 for a miss or a
// refused duplicate. GetMediums hands out a pointer to the live list, so later changes show
// through a pointer fetched earlier. Walks follow hash buckets and not the order of adding, which
// decides both the listed order and which of several matches is found.
std::vector<CString> ToVector(const CStringArray& a) {
  std::vector<CString> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a.GetAt(i));
  return v;
}

using V = std::vector<CString>;

// A registry of its own per test; the process-wide one is only checked for identity.
class MediumGroupsTest : public ::testing::Test {
 protected:
  // A group has to be added before its attributes, since an attribute for an unknown group is
  // refused. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ASSERT_EQ(1, mg.AddGroup(L"MG_AW", L"Abwasser", L"S"));
    ASSERT_EQ(1, mg.AddAttribute(L"MG_AW", L"SW", L"Schmutzwasser", L"SW;SWG;RW;RWG;RWN;MAW;DRL"));
    ASSERT_EQ(1, mg.AddAttribute(L"MG_AW", L"SWL", L"Schmutzwasserleitung", L"SWL"));
    ASSERT_EQ(1, mg.AddGroup(L"MG_TW", L"Trinkwasser", L"S"));
    ASSERT_EQ(1, mg.AddAttribute(L"MG_TW", L"TWK", L"Kaltwasser", L"TWK;TWKE"));
    ASSERT_EQ(1, mg.AddAttribute(L"MG_TW", L"TWW", L"Warmwasser", L"TWW;ZIR"));
  }
  CMediumGroups mg;
};

TEST_F(MediumGroupsTest, RegisteredGroupsAreLookedUp) {
  const CStringArray* mediums = nullptr;
  ASSERT_EQ(1, mg.GetMediums(L"MG_AW", L"SW", mediums));
  EXPECT_EQ((V{L"SW", L"SWG", L"RW", L"RWG", L"RWN", L"MAW", L"DRL"}), ToVector(*mediums));

  CString s;
  EXPECT_EQ(1, mg.GetTrade(L"MG_TW", s));
  EXPECT_EQ(CString(L"S"), s);
  EXPECT_EQ(1, mg.GetGroupName(L"MG_TW", s));
  EXPECT_EQ(CString(L"Trinkwasser"), s);
  EXPECT_EQ(1, mg.GetAttributeName(L"MG_TW", L"TWW", s));
  EXPECT_EQ(CString(L"Warmwasser"), s);

  CString group, attribute;
  // An empty attribute or medium is left out of the search: here the medium alone decides, below
  // the attribute alone.
  EXPECT_EQ(1, mg.FindGroup(group, L"", L"ZIR"));
  EXPECT_EQ(CString(L"MG_TW"), group);
  EXPECT_EQ(1, mg.FindGroup(group, L"SWL", L""));
  EXPECT_EQ(CString(L"MG_AW"), group);
  EXPECT_EQ(1, mg.FindAttribute(L"MG_AW", attribute, L"RWN"));
  EXPECT_EQ(CString(L"SW"), attribute);

  // Keys are case-sensitive and compared whole.
  EXPECT_EQ(0, mg.GetTrade(L"mg_tw", s));
  EXPECT_EQ(0, mg.FindAttribute(L"MG_AW", attribute, L"sw"));
  EXPECT_EQ(0, mg.GetMediums(L"MG_AW", L"SW ", mediums));
}

TEST_F(MediumGroupsTest, WalksFollowTheBucketsNewestFirst) {
  // Buckets (h = 33h + c, mod 17): MG_TW 2, MG_AW 4, MG_GAS 5, MG_KA 6, MG_HE 13;
  // SW and SWL share bucket 4, A and R share bucket 14.
  mg.AddGroup(L"MG_HE", L"Heizung", L"H");
  mg.AddGroup(L"MG_GAS", L"Gas", L"G");
  mg.AddGroup(L"MG_KA", L"K\u00e4lte", L"K");
  CStringArray keys;
  // A leftover entry, to show that GetGroups empties the array before it fills it.
  keys.Add(L"old");
  mg.GetGroups(keys);
  EXPECT_EQ((V{L"MG_TW", L"MG_AW", L"MG_GAS", L"MG_KA", L"MG_HE"}), ToVector(keys));

  ASSERT_EQ(1, mg.GetAttributes(L"MG_AW", keys));
  // SW is 83 * 33 + 87 = 2826 and SWL is 2826 * 33 + 76 = 93334; both leave 4 modulo 17, so the
  // later SWL comes first.
  EXPECT_EQ((V{L"SWL", L"SW"}), ToVector(keys));

  mg.AddAttribute(L"MG_HE", L"A", L"", L"VL");
  mg.AddAttribute(L"MG_HE", L"R", L"", L"VL");
  mg.AddAttribute(L"MG_HE", L"B", L"", L"VL");
  ASSERT_EQ(1, mg.GetAttributes(L"MG_HE", keys));
  // A is 65 and R is 82, both 14 modulo 17, with the later R in front. B is 66 and falls into
  // bucket 15, after them.
  EXPECT_EQ((V{L"R", L"A", L"B"}), ToVector(keys));
  CString attribute;
  // All three attributes hold VL; the first one in walk order is the answer, not the first one
  // added.
  ASSERT_EQ(1, mg.FindAttribute(L"MG_HE", attribute, L"VL"));
  EXPECT_EQ(CString(L"R"), attribute);
}

TEST_F(MediumGroupsTest, AddingTwiceKeepsTheFirst) {
  EXPECT_EQ(0, mg.AddGroup(L"MG_TW", L"Other", L"X"));
  CString s;
  mg.GetTrade(L"MG_TW", s);
  EXPECT_EQ(CString(L"S"), s);

  EXPECT_EQ(0, mg.AddAttribute(L"MG_XX", L"A", L"", L"A"));
  EXPECT_EQ(0, mg.AddAttribute(L"MG_TW", L"TWK", L"", L"NEU"));
  const CStringArray* mediums = nullptr;
  mg.GetMediums(L"MG_TW", L"TWK", mediums);
  EXPECT_EQ((V{L"TWK", L"TWKE"}), ToVector(*mediums));

  EXPECT_EQ(0, mg.AddMedium(L"MG_TW", L"TWK", L"TWKE"));
  EXPECT_EQ(1, mg.AddMedium(L"MG_TW", L"TWK", L"TWKR"));
  EXPECT_EQ(0, mg.AddMedium(L"MG_TW", L"NONE", L"TWKR"));
  // The pointer was fetched before AddMedium and still shows the new entry.
  EXPECT_EQ((V{L"TWK", L"TWKE", L"TWKR"}), ToVector(*mediums));
}

// Every semicolon closes an entry, even an empty one, and only an empty rest after the last
// semicolon is dropped: "A;;B" gives three entries, "A;B;" two. Blanks and repeated mediums stay
// as they are, although AddMedium refuses a medium that is already there.
TEST_F(MediumGroupsTest, MediumListsSplitAtEverySeparator) {
  struct Case {
    const wchar_t* list;
    V expected;
  };
  const Case cases[] = {
      {L"", {}},
      {L"A", {L"A"}},
      {L"A;B;", {L"A", L"B"}},
      {L"A;;B", {L"A", L"", L"B"}},
      {L";A", {L"", L"A"}},
      {L" A ;A", {L" A ", L"A"}},
      {L"A;A", {L"A", L"A"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    CString key;
    // Each case needs a fresh key, because adding an existing attribute is refused and would leave
    // the earlier list.
    key.Format(L"K%d", n++);
    ASSERT_EQ(1, mg.AddAttribute(L"MG_TW", key, L"", c.list));
    const CStringArray* mediums = nullptr;
    ASSERT_EQ(1, mg.GetMediums(L"MG_TW", key, mediums));
    EXPECT_EQ(c.expected, ToVector(*mediums)) << CStringA(c.list).GetString();
  }
}

TEST_F(MediumGroupsTest, RemoveAndRenameMediums) {
  // Puts DRL into a second attribute of the same group, so that the removals below show which of
  // the two lists is touched.
  mg.AddMedium(L"MG_AW", L"SWL", L"DRL");
  const CStringArray* sw = nullptr;
  const CStringArray* swl = nullptr;
  mg.GetMediums(L"MG_AW", L"SW", sw);
  mg.GetMediums(L"MG_AW", L"SWL", swl);

  // An existing attribute without the medium: nothing happens anywhere.
  mg.RemoveMedium(L"MG_TW", L"TWK", L"DRL");
  EXPECT_EQ(7, sw->GetSize());
  EXPECT_EQ(2, swl->GetSize());

  // An unknown group: the first attribute in map order (SWL before SW) loses it.
  mg.RemoveMedium(L"MG_NONE", L"X", L"DRL");
  EXPECT_EQ((V{L"SWL"}), ToVector(*swl));
  EXPECT_EQ(7, sw->GetSize());

  mg.RemoveMedium(L"MG_AW", L"SW", L"RW");
  // Only the exact medium goes; RWG and RWN, which begin with the same letters, stay.
  EXPECT_EQ((V{L"SW", L"SWG", L"RWG", L"RWN", L"MAW", L"DRL"}), ToVector(*sw));

  mg.AddAttribute(L"MG_TW", L"DUP", L"", L"X;Y;X");
  mg.RenameMedium(L"X", L"Z");
  const CStringArray* dup = nullptr;
  mg.GetMediums(L"MG_TW", L"DUP", dup);
  // Within one list only the first X is renamed, the second keeps its old name.
  EXPECT_EQ((V{L"Z", L"Y", L"X"}), ToVector(*dup));
}

TEST_F(MediumGroupsTest, MissingEntriesAnswerZeroAndLeaveOutputs) {
  CString group = L"unchanged";
  EXPECT_EQ(0, mg.FindGroup(group, L"", L""));
  // TWK exists, but not under an attribute NOPE: when both are given, both have to match.
  EXPECT_EQ(0, mg.FindGroup(group, L"NOPE", L"TWK"));
  EXPECT_EQ(CString(L"unchanged"), group);

  CStringArray keys;
  keys.Add(L"x");
  EXPECT_EQ(0, mg.GetAttributes(L"MG_NONE", keys));
  // Unlike the string output of FindGroup, the array is emptied even when the group is missing.
  EXPECT_EQ(0, keys.GetSize());

  EXPECT_EQ(1, mg.RemoveGroup(L"MG_TW"));
  EXPECT_EQ(0, mg.RemoveGroup(L"MG_TW"));
  // Removing the group took its attributes and mediums along, so TWK is no longer found.
  EXPECT_EQ(0, mg.FindGroup(group, L"", L"TWK"));
  mg.GetGroups(keys);
  EXPECT_EQ((V{L"MG_AW"}), ToVector(keys));
}

TEST_F(MediumGroupsTest, StoreGroupsWritesKeysAndJoinedMediums) {
  mg.AddAttribute(L"MG_TW", L"LEER", L"Ohne", L"");
  std::unique_ptr<CNode> root(TreeItems::ReadFromString(mg.StoreGroups()));
  ASSERT_NE(nullptr, root);
  EXPECT_EQ(CString(L"Groups"), root->GetName());
  ASSERT_EQ(2, root->NrOfChildren());

  // Groups in map order: MG_TW (bucket 2) before MG_AW (bucket 4); display
  // names and trades are not written.
  const CNode* tw = root->GetChild(0);
  EXPECT_EQ(CString(L"Grp"), tw->GetName());
  EXPECT_EQ(CString(L"MG_TW"), tw->FindLeaf(L"Id")->GetRawData());
  EXPECT_EQ(1, tw->NrOfLeaves());
  // Collected in a map because the order of these three attributes is not part of the check.
  std::map<CString, CString> twMediums;
  for (int i = 0; i < tw->NrOfChildren(); ++i) {
    const CNode* att = tw->GetChild(i);
    EXPECT_EQ(CString(L"Att"), att->GetName());
    twMediums[att->FindLeaf(L"Id")->GetRawData()] = att->FindLeaf(L"MedIds")->GetRawData();
  }
  // The attribute without mediums is still written, with an empty MedIds leaf.
  const std::map<CString, CString> expected = {{L"TWK", L"TWK;TWKE"}, {L"TWW", L"TWW;ZIR"}, {L"LEER", L""}};
  EXPECT_EQ(expected, twMediums);

  const CNode* aw = root->GetChild(1);
  EXPECT_EQ(CString(L"MG_AW"), aw->FindLeaf(L"Id")->GetRawData());
  ASSERT_EQ(2, aw->NrOfChildren());
  EXPECT_EQ(CString(L"SWL"), aw->GetChild(0)->FindLeaf(L"Id")->GetRawData());
  EXPECT_EQ(CString(L"SW;SWG;RW;RWG;RWN;MAW;DRL"), aw->GetChild(1)->FindLeaf(L"MedIds")->GetRawData());

  // An empty registry still gives text that parses to a root node, just without children.
  CMediumGroups empty;
  std::unique_ptr<CNode> none(TreeItems::ReadFromString(empty.StoreGroups()));
  ASSERT_NE(nullptr, none);
  EXPECT_EQ(CString(L"Groups"), none->GetName());
  EXPECT_EQ(0, none->NrOfChildren());
}

TEST(MediumGroupsInstance, OneRegistryPerProcess) {
  EXPECT_EQ(&CMediumGroups::GetInstance(), &CMediumGroups::GetInstance());
}

}  // namespace
