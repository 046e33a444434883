// Module lists: the growth steps, and records that keep their holding
// profiles while the list grows, shifts, is copied and is moved.
#include <gtest/gtest.h>

#include <vector>

#include "model/ArrayEx.h"
#include "model/IwBlocker.h"
#include "parts/IwKonsParts.h"

namespace {

// The list with its room in view.
struct ModuleList : CArrayEx<CIwBlocker> {
  size_t room() const { return m_data.capacity(); }
};

TEST(ModuleList, GrowsByAnEighthAtLeastFourAtMost1024) {
  ModuleList list;
  std::vector<size_t> rooms;
  for (int i = 0; i < 90; ++i) {
    list.Add(CIwBlocker());
    if (rooms.empty() || rooms.back() != list.room()) rooms.push_back(list.room());
  }
  // Worked by hand: +4 up to 40 elements, then size / 8.
  EXPECT_EQ(rooms, (std::vector<size_t>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63, 70, 78, 87, 97}));

  ModuleList big;
  big.SetSize(20000);  // more than a step: exactly what is asked
  EXPECT_EQ(big.room(), 20000u);
  big.Add(CIwBlocker());
  EXPECT_EQ(big.room(), 21024u);  // 2500 would be an eighth
  big.InsertAt(0, CIwBlocker(), 3000);
  EXPECT_EQ(big.room(), 23001u);  // a step (to 22048) is too little
  EXPECT_EQ(big.GetSize(), 23001);
  big.SetAtGrow(23001, CIwBlocker());
  EXPECT_EQ(big.room(), 24025u);
}

// A holding profile that counts its deletions by record number.
struct TaggedProfile : CIwKonsProfil {
  TaggedProfile(int tag, std::vector<int>& deletions) : tag(tag), deletions(deletions) {}
  ~TaggedProfile() override { ++deletions[size_t(tag)]; }
  int tag;
  std::vector<int>& deletions;
};

CIwBlocker moduleWithProfiles(int number, std::vector<int>& deletions) {
  CIwBlocker b;
  b.number = number;
  for (auto*& p : b.holdingProfiles) p = new TaggedProfile(number, deletions);
  return b;
}

// Each record's profiles are its own: tagged with its number, all four set.
void expectOwnProfiles(const CArrayEx<CIwBlocker>& list) {
  for (const CIwBlocker& b : list)
    for (CIwKonsProfil* p : b.holdingProfiles) {
      ASSERT_NE(p, nullptr) << "module " << b.number;
      EXPECT_EQ(static_cast<TaggedProfile*>(p)->tag, b.number);
    }
}

TEST(ModuleList, RecordsKeepTheirProfilesThroughGrowthRemovalCopiesAndMoves) {
  const int n = 100;
  std::vector<int> deletions(n, 0);
  {
    ModuleList list;
    for (int i = 0; i < n; ++i) {
      CIwBlocker b = moduleWithProfiles(i, deletions);
      list.Add(std::move(b));  // moved in: the list owns them now
      EXPECT_EQ(b.holdingProfiles[0], nullptr);
    }
    expectOwnProfiles(list);

    list.RemoveAt(3);      // the removed record's profiles go with it
    list.RemoveAt(10, 5);  // modules 11 to 15 (the tail moved down by one)
    ASSERT_EQ(list.GetSize(), n - 6);
    EXPECT_EQ(list[3].number, 4);
    EXPECT_EQ(list[10].number, 16);
    expectOwnProfiles(list);
    for (int i = 0; i < n; ++i) EXPECT_EQ(deletions[size_t(i)], i == 3 || (i >= 11 && i <= 15) ? 4 : 0) << i;

    // Copies hold no profiles: the originals alone delete them.
    CArrayEx<CIwBlocker> copy(list);
    // Records of the same list given while it grows: taken before it moves.
    const auto fill = [&list] {
      while (size_t(list.GetSize()) < list.room()) list.Add(CIwBlocker());
      return list.room();
    };
    size_t room = fill();
    list.InsertAt(0, list[5]);
    EXPECT_GT(list.room(), room);
    list.SetAtGrow(200, list[1]);  // beyond the end
    room = fill();
    list.Add(list[2]);
    EXPECT_GT(list.room(), room);
    EXPECT_EQ(list[0].number, list[6].number);
    for (const CIwBlocker* b : {&list[0], &list[200], &list[list.GetUpperBound()]})
      for (CIwKonsProfil* p : b->holdingProfiles) EXPECT_EQ(p, nullptr);
    for (const CIwBlocker& b : copy)
      for (CIwKonsProfil* p : b.holdingProfiles) EXPECT_EQ(p, nullptr);
    copy.RemoveAll();
    EXPECT_EQ(deletions[0], 0);

    // Overwriting a record deletes its profiles.
    list.SetAt(1, CIwBlocker());
    EXPECT_EQ(deletions[0], 4);

    // A moved list takes the records with their profiles.
    CArrayEx<CIwBlocker> moved(std::move(list));
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(moved[2].number, 1);
    EXPECT_NE(moved[2].holdingProfiles[3], nullptr);
    CArrayEx<CIwBlocker> target;
    target.Add(moduleWithProfiles(99, deletions));
    EXPECT_EQ(deletions[99], 0);
    target = std::move(moved);  // the record the target held is deleted
    EXPECT_EQ(deletions[99], 4);
    EXPECT_EQ(target[2].number, 1);
    EXPECT_NE(target[2].holdingProfiles[0], nullptr);
  }
  // Every profile deleted exactly once (module 99 twice: two records were made with it).
  for (int i = 0; i < n; ++i) EXPECT_EQ(deletions[size_t(i)], i == 99 ? 8 : 4) << i;
}

}  // namespace
