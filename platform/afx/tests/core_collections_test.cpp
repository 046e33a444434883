// Arrays, lists and maps: operations, walks in MFC's order, typed pointers.
#include <gtest/gtest.h>

#include <set>

#include "afx.h"
#include "core_print.h"

namespace {

// Tracks one array through every shift of its indexes. {1, 2} becomes {0, 1, 2} by the insert at
// 0, and then {0, 1, 2, 9, 9}, because an insert index equal to the size appends. RemoveAt(3)
// takes out one of the two nines.
TEST(CoreCollections, ArrayOperations) {
  CArray<int, int> a;
  EXPECT_EQ(0, a.Add(1));
  EXPECT_EQ(1, a.Add(2));
  a.InsertAt(0, 0);
  a.InsertAt(3, 9, 2);  // at the end
  EXPECT_EQ(5, a.GetSize());
  EXPECT_EQ(4, a.GetUpperBound());
  a.RemoveAt(3);
  EXPECT_EQ((std::vector<int>{0, 1, 2, 9}), std::vector<int>(a.begin(), a.end()));
  // Growing from 4 elements to 7 leaves a gap at 4 and 5, which must read as zero.
  a.SetAtGrow(6, 7);
  EXPECT_EQ(7, a.GetSize());
  EXPECT_EQ(0, a[5]);
  a.SetSize(2);
  CArray<int, int> b;
  b.Copy(a);
  // Append returns the index of the first element it added, which is the old size: 2, then 4.
  EXPECT_EQ(2, b.Append(a));
  EXPECT_EQ(4, b.Append(b));  // itself
  EXPECT_EQ(8, b.GetCount());
  EXPECT_EQ(1, b[7]);
  EXPECT_AFX_THROW(b.GetAt(8), CInvalidArgException);
  // Index 7 is valid, but a count of 2 reaches past the last element, so the whole range has to be
  // checked.
  EXPECT_AFX_THROW(b.RemoveAt(7, 2), CInvalidArgException);
  b.RemoveAll();
  EXPECT_TRUE(b.IsEmpty());
}

TEST(CoreCollections, ArrayAddOfOwnElementSurvivesGrowth) {
  CStringArray a;
  a.Add(L"first");
  // The argument may refer to the array's own storage, so its value must outlive a reallocation
  // during the call. After the loop the last index is 100; growing to 300 leaves 101 to 299 empty.
  for (int i = 0; i < 100; ++i) a.Add(a[0]);
  a.SetAtGrow(300, a[0]);
  EXPECT_EQ(CString(L"first"), a[100]);
  EXPECT_EQ(CString(L"first"), a[300]);
  EXPECT_TRUE(a[200].IsEmpty());
}

TEST(CoreCollections, StringListWalk) {
  CStringList list;
  list.AddTail(L"b");
  list.AddTail(CString(L"c"));
  list.AddHead(L"a");
  POSITION pc = list.Find(L"c");
  ASSERT_NE(nullptr, pc);
  // Inserting around pc must leave it valid, since the second insert uses it again.
  list.InsertBefore(pc, L"b2");
  list.InsertAfter(pc, L"d");
  std::vector<std::wstring> forward, backward;
  for (POSITION p = list.GetHeadPosition(); p;) forward.push_back(list.GetNext(p).str());
  for (POSITION p = list.GetTailPosition(); p;) backward.push_back(list.GetPrev(p).str());
  EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"b2", L"c", L"d"}), forward);
  EXPECT_EQ((std::vector<std::wstring>{L"d", L"c", L"b2", L"b", L"a"}), backward);
  EXPECT_EQ(CString(L"b2"), list.GetAt(list.FindIndex(2)));
  EXPECT_EQ(nullptr, list.FindIndex(5));
  list.RemoveAt(list.Find(L"b2"));
  EXPECT_EQ(CString(L"a"), list.RemoveHead());
  EXPECT_EQ(CString(L"d"), list.RemoveTail());
  EXPECT_EQ(2, list.GetCount());
  // Only b and c are left here. The append must stop after the elements present at its start, or
  // it would chase its own new tail.
  list.AddTail(&list);  // appends a copy of itself
  EXPECT_EQ(4, list.GetCount());
  CStringList copy(list);
  list.RemoveAll();
  EXPECT_EQ(CString(L"c"), copy.GetTail());
  EXPECT_AFX_THROW(list.GetHead(), CInvalidArgException);
}

TEST(CoreCollections, MapsLookupRemoveIterate) {
  CMapStringToString m;
  for (int i = 0; i < 200; ++i) {
    CString k, v;
    k.Format(L"key%d", i);
    v.Format(L"value%d", i);
    m.SetAt(k, v);
  }
  // Assigning through [] to a key that exists replaces the value, so the count stays at 200.
  m[L"key7"] = L"seven";
  EXPECT_EQ(200, m.GetCount());
  CString v;
  EXPECT_TRUE(m.Lookup(L"key7", v));
  EXPECT_EQ(CString(L"seven"), v);
  EXPECT_FALSE(m.Lookup(L"KEY7", v));
  EXPECT_TRUE(m.RemoveKey(L"key0"));
  EXPECT_FALSE(m.RemoveKey(L"key0"));

  // Walk while removing the entry just returned.
  std::set<std::wstring> seen;
  CString key, value;
  for (POSITION p = m.GetStartPosition(); p;) {
    // GetNextAssoc has to move p on before it returns, because the entry just returned may be
    // removed next. The walk sees 199 keys, as key0 is already gone, and leaves 198 without key5.
    m.GetNextAssoc(p, key, value);
    seen.insert(key.str());
    if (key == L"key5") m.RemoveKey(key);
  }
  EXPECT_EQ(199u, seen.size());
  EXPECT_EQ(198, m.GetCount());

  CMap<int, int, double, double> numbers;
  numbers[3] = 1.5;
  numbers.SetAt(-4, 2.5);
  double d = 0;
  EXPECT_TRUE(numbers.Lookup(-4, d));
  EXPECT_EQ(2.5, d);
  auto* pair = numbers.PLookup(3);
  ASSERT_NE(nullptr, pair);
  EXPECT_EQ(1.5, pair->value);
  CMap<int, int, double, double> copy(numbers);
  numbers.RemoveAll();
  EXPECT_EQ(2, copy.GetCount());
}

TEST(CoreCollections, MapWalkOrderFollowsBuckets) {
  // h = 33*h + c, bucket h mod 17: "ab" -> 3299 -> 1, "q" -> 11, "a" and
  // "r" -> 12 (the later one first), "b" -> 13.
  CMapStringToPtr m;
  for (const wchar_t* k : {L"a", L"b", L"ab", L"q", L"r"}) m.SetAt(k, nullptr);
  std::vector<std::wstring> order;
  CString key;
  void* value;
  for (POSITION p = m.GetStartPosition(); p;) {
    m.GetNextAssoc(p, key, value);
    order.push_back(key.str());
  }
  EXPECT_EQ((std::vector<std::wstring>{L"ab", L"q", L"r", L"a", L"b"}), order);
  // Copying by plain insertion in walk order would swap "r" and "a", because a later key goes to
  // the front of its bucket. The copy must keep the order within bucket 12 too.
  CMapStringToPtr copy(m);
  std::vector<std::wstring> copied;
  for (POSITION p = copy.GetStartPosition(); p;) {
    copy.GetNextAssoc(p, key, value);
    copied.push_back(key.str());
  }
  EXPECT_EQ(order, copied);
  EXPECT_EQ(17u, m.GetHashTableSize());
}

// The CObject base is what lets a CPipe pointer be stored in a CObArray.
struct CPipe : CObject {
  explicit CPipe(int d) : dn(d) {}
  int dn;
};

TEST(CoreCollections, TypedPointerCollections) {
  // These objects live on the stack, so the collections may hold their addresses but must not
  // delete them.
  CPipe p1(25), p2(32);
  CTypedPtrArray<CObArray, CPipe*> arr;
  arr.Add(&p1);
  arr.Add(&p2);
  EXPECT_EQ(32, arr[1]->dn);
  EXPECT_EQ(25, arr.GetAt(0)->dn);

  CTypedPtrList<CPtrList, CPipe*> list;
  list.AddTail(&p1);
  list.AddHead(&p2);
  POSITION pos = list.GetHeadPosition();
  EXPECT_EQ(32, list.GetNext(pos)->dn);
  EXPECT_EQ(25, list.GetNext(pos)->dn);
  // GetNext returns the current element and then advances, so pos is null once the last one has
  // been returned.
  EXPECT_EQ(nullptr, pos);

  CTypedPtrMap<CMapStringToPtr, CString, CPipe*> map;
  map.SetAt(L"DN25", &p1);
  map[L"DN32"] = &p2;
  CPipe* found = nullptr;
  EXPECT_TRUE(map.Lookup(L"DN32", found));
  EXPECT_EQ(&p2, found);
  CString k;
  CPipe* v = nullptr;
  int n = 0;
  for (POSITION p = map.GetStartPosition(); p; ++n) map.GetNextAssoc(p, k, v);
  EXPECT_EQ(2, n);

  CMapPtrToPtr ptrs;
  ptrs[&p1] = &p2;
  void* out = nullptr;
  EXPECT_TRUE(ptrs.Lookup(&p1, out));
  EXPECT_EQ(&p2, out);
  CDWordArray dw;
  dw.Add(7);
  CUIntArray ui;
  ui.Add(8u);
  CByteArray by;
  by.Add(9);
  EXPECT_EQ(7u + 8u + 9u, dw[0] + ui[0] + by[0]);
}

}  // namespace
