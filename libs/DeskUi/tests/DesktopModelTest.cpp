// The desktop records: name hashes, placement modes and blocks, groups,
// sorting and showing per group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeskUi/DesktopModel.h"

namespace {

using Controls = CDesktopControls;

_PlacementInfo Mode(int mode, const wchar_t* ref = L"") {
  _PlacementInfo p;
  p.nMode = mode;
  p.strReference = ref;
  return p;
}

CDesktopControl* Add(Controls& c, const wchar_t* name, UINT group, const _PlacementInfo& p) {
  CDesktopControl* out = nullptr;
  EXPECT_TRUE(c.Add(name, group, p, nullptr, out)) << CStringA(name).GetString();
  return out;
}

template <class F>
bool ThrowsInvalidArg(F fn) {
  try {
    fn();
  } catch (CInvalidArgException* e) {
    e->Delete();
    return true;
  }
  return false;
}

std::string Names(const Controls& c) {
  std::string s;
  for (CDesktopControl* item : c.m_arrItems) {
    if (!s.empty()) s += ",";
    s += CStringA(item->m_strName).GetString();
  }
  return s;
}

TEST(DesktopModel, HashName) {
  EXPECT_EQ(DeskUi::HashName(L"ab"), 3299u);  // 97 * 33 + 98
  EXPECT_EQ(DeskUi::HashName(L""), 0u);
  EXPECT_EQ(DeskUi::HashName(nullptr), 0u);
  // Unsigned 32-bit wrap: 33^7 * 'a'... computed by hand in 64 bits, then mod 2^32.
  unsigned long long h = 0;
  for (char c : std::string("Druckeinstellungen")) h = (h * 33 + unsigned(c)) % (1ULL << 32);
  EXPECT_EQ(DeskUi::HashName(L"Druckeinstellungen"), UINT(h));
}

// Each step: mode, reference, then the order and the two block indices.
struct PlaceStep {
  const wchar_t* name;
  int mode;
  const wchar_t* ref;
  const char* order;
  int topEnd;
  int bottomStart;
};

TEST(DesktopModel, PlacementModesAndBlocks) {
  const PlaceStep steps[] = {
      {L"T1", 4, L"", "T1", 1, -1},
      {L"T2", 4, L"", "T1,T2", 2, -1},
      {L"B1", 5, L"", "T1,T2,B1", 2, 2},
      {L"M1", 3, L"", "T1,T2,M1,B1", 2, 3},     // between the blocks
      {L"M2", 2, L"", "T1,T2,M2,M1,B1", 2, 4},  // right below the top block
      {L"M3", 1, L"M2", "T1,T2,M2,M3,M1,B1", 2, 5},
      {L"M4", 0, L"M2", "T1,T2,M4,M2,M3,M1,B1", 2, 6},
      {L"T0", 0, L"T1", "T0,T1,T2,M4,M2,M3,M1,B1", 3, 7},  // before a top record: the top grows
      {L"M5", 0, L"", "T0,T1,T2,M5,M4,M2,M3,M1,B1", 4, 8},
      {L"M6", 1, L"", "T0,T1,T2,M5,M4,M2,M3,M1,M6,B1", 4, 9},
      {L"M7", 1, L"nobody", "T0,T1,T2,M5,M4,M2,M3,M1,M6,M7,B1", 4, 10},  // as mode 3
      {L"B2", 5, L"", "T0,T1,T2,M5,M4,M2,M3,M1,M6,M7,B1,B2", 4, 10},
  };
  Controls c;
  for (const PlaceStep& s : steps) {
    SCOPED_TRACE(CStringA(s.name).GetString());
    Add(c, s.name, 1, Mode(s.mode, s.ref));
    EXPECT_EQ(Names(c), s.order);
    EXPECT_EQ(c.m_nTopEnd, s.topEnd);
    EXPECT_EQ(c.m_nBottomStart, s.bottomStart);
  }
}

TEST(DesktopModel, PlacementWithoutBlocks) {
  Controls c;
  Add(c, L"a", 1, Mode(3));
  Add(c, L"b", 1, Mode(0));  // no top block: at 0
  Add(c, L"c", 1, Mode(2));  // no top block: at 0
  Add(c, L"d", 1, Mode(1));  // no bottom block: the end
  EXPECT_EQ(Names(c), "c,b,a,d");
  EXPECT_EQ(c.m_nTopEnd, -1);
  EXPECT_EQ(c.m_nBottomStart, -1);
}

TEST(DesktopModel, RefusedAdds) {
  Controls c;
  CDesktopControl* out = reinterpret_cast<CDesktopControl*>(1);
  EXPECT_FALSE(c.Add(L"", 1, Mode(3), nullptr, out));
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(c.Add(nullptr, 1, Mode(3), nullptr, out));
  EXPECT_FALSE(c.Add(L"x", 1, Mode(6), nullptr, out));
  EXPECT_FALSE(c.Add(L"x", 1, Mode(-1), nullptr, out));
  EXPECT_EQ(c.GetCount(), 0);
  EXPECT_FALSE(c.m_bModified);
}

TEST(DesktopModel, NewRecordFields) {
  Controls c;
  CDesktopControl* rec = Add(c, L"Print", 7, Mode(3));
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->m_nId, DeskUi::HashName(L"Print"));
  EXPECT_TRUE(rec->m_bVisible);
  EXPECT_EQ(rec->m_hModule, AfxGetInstanceHandle());
  EXPECT_TRUE(c.m_bModified);
  // A factory makes the record (a row owns its row buttons).
  CDesktopControl* row = nullptr;
  ASSERT_TRUE(c.Add(
      L"Row", 7, Mode(3), [] { return new CDesktopRow; }, row));
  ASSERT_NE(dynamic_cast<CDesktopRow*>(row), nullptr);
  EXPECT_NE(static_cast<CDesktopRow*>(row)->m_pButtons, nullptr);
}

TEST(DesktopModel, GroupsHoldRecords) {
  const UINT A = DeskUi::HashName(L"A"), B = DeskUi::HashName(L"B");
  Controls c;
  CDesktopControl* first = Add(c, L"Print", A, Mode(3));
  CDesktopControl* again = Add(c, L"Print", B, Mode(5));  // existing: only one more group
  EXPECT_EQ(first, again);
  EXPECT_EQ(c.GetCount(), 1);
  EXPECT_EQ(c.m_nBottomStart, -1);
  ASSERT_EQ(first->m_arrGroups.GetSize(), 2);
  EXPECT_EQ(first->m_arrGroups[0], A);
  EXPECT_EQ(first->m_arrGroups[1], B);
  Add(c, L"Print", A, Mode(3));  // no duplicate group
  EXPECT_EQ(first->m_arrGroups.GetSize(), 2);

  c.m_bModified = FALSE;
  EXPECT_FALSE(c.Remove(L"Print", A));
  EXPECT_EQ(c.GetCount(), 1);
  EXPECT_FALSE(c.Remove(L"Print", 12345));  // a group it is not in
  EXPECT_FALSE(c.Remove(L"Other", B));      // a name that is not there
  EXPECT_FALSE(c.m_bModified);
  EXPECT_TRUE(c.Remove(L"Print", B));
  EXPECT_EQ(c.GetCount(), 0);
  EXPECT_TRUE(c.m_bModified);
}

TEST(DesktopModel, RemoveGroupAndRemoveAt) {
  Controls c;
  for (const wchar_t* n : {L"t1", L"t2"}) Add(c, n, 1, Mode(4));
  for (const wchar_t* n : {L"m1", L"m2", L"m3"}) Add(c, n, 2, Mode(3));
  Add(c, L"b1", 1, Mode(5));
  Add(c, L"m2", 1, Mode(3));  // m2 in groups 2 and 1
  ASSERT_EQ(c.m_nTopEnd, 2);
  ASSERT_EQ(c.m_nBottomStart, 5);

  c.RemoveAt(0);
  EXPECT_EQ(Names(c), "t2,m1,m2,m3,b1");
  EXPECT_EQ(c.m_nTopEnd, 1);
  EXPECT_EQ(c.m_nBottomStart, 4);

  c.m_bModified = FALSE;
  c.RemoveGroup(99);  // no record in it
  EXPECT_FALSE(c.m_bModified);
  c.RemoveGroup(2);
  EXPECT_EQ(Names(c), "t2,m2,b1");
  EXPECT_TRUE(c.m_bModified);
  EXPECT_EQ(c.m_nTopEnd, 1);
  EXPECT_EQ(c.m_nBottomStart, 2);

  EXPECT_TRUE(ThrowsInvalidArg([&] { c.RemoveGroupAt(3, 1); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { c.RemoveAt(-1); }));

  c.RemoveGroup(0);
  EXPECT_EQ(c.GetCount(), 0);
  EXPECT_EQ(c.m_nTopEnd, -1);
  EXPECT_EQ(c.m_nBottomStart, -1);
  Add(c, L"only", 1, Mode(3));
  EXPECT_EQ(Names(c), "only");
}

TEST(DesktopModel, SortByNames) {
  struct Case {
    const wchar_t* list;
    const char* order;
  } cases[] = {
      {L"c;x;a", "c,a,b"}, {L"", "a,b,c"},      {L";;b;;", "b,a,c"},
      {L"c;b;a", "c,b,a"}, {L"a;a;c", "a,c,b"},  // a name twice: the second finds nothing behind the target
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(CStringA(k.list).GetString());
    Controls c;
    for (const wchar_t* n : {L"a", L"b", L"c"}) Add(c, n, 1, Mode(3));
    c.SortByNames(k.list);
    EXPECT_EQ(Names(c), k.order);
  }
}

// Two names with one hash ("Aa" and "B@": 65 * 33 + 97 = 66 * 33 + 64) stay two
// records: a lookup matches the name too.
TEST(DesktopModel, EqualHashesAreDifferentRecords) {
  ASSERT_EQ(DeskUi::HashName(L"Aa"), DeskUi::HashName(L"B@"));
  Controls c;
  CDesktopControl* a = Add(c, L"Aa", 1, Mode(3));
  CDesktopControl* b = Add(c, L"B@", 2, Mode(3));
  EXPECT_NE(a, b);
  EXPECT_EQ(c.GetCount(), 2);
  EXPECT_EQ(c.Find(L"B@"), b);
  EXPECT_EQ(b->m_arrGroups.GetSize(), 1);
  EXPECT_FALSE(c.Remove(L"B@", 1));  // group 1 holds only "Aa"
  EXPECT_TRUE(c.Remove(L"B@", 2));
  EXPECT_EQ(c.Find(L"Aa"), a);
  c.SortByNames(L"x;B@;Aa");
  EXPECT_EQ(Names(c), "Aa");
}

TEST(DesktopModel, ShowAndHidePerGroup) {
  const UINT A = 11, B = 22;
  CDesktopPart part(DeskUi::ePartMiddle);
  CDesktopControl* shared = Add(part.m_controls, L"shared", A, Mode(3));
  Add(part.m_controls, L"shared", B, Mode(3));
  CDesktopControl* onlyB = Add(part.m_controls, L"onlyB", B, Mode(3));

  struct Step {
    UINT group;
    BOOL show;
    BOOL sharedVisible;
    BOOL onlyBVisible;
  } steps[] = {
      {A, FALSE, TRUE, TRUE},    // hidden in one of two groups
      {B, FALSE, FALSE, FALSE},  // hidden in both
      {A, TRUE, TRUE, FALSE},    // shown in A again
      {B, TRUE, TRUE, TRUE},
  };
  for (const Step& s : steps) {
    part.ShowGroup(s.group, s.show);
    EXPECT_EQ(shared->m_bVisible, s.sharedVisible);
    EXPECT_EQ(onlyB->m_bVisible, s.onlyBVisible);
  }
  // Removing a group that does not delete the record forgets its hiding.
  part.ShowGroup(A, FALSE);
  EXPECT_FALSE(part.m_controls.Remove(L"shared", A));
  EXPECT_EQ(shared->m_mapHiddenIn.GetCount(), 0);
  EXPECT_TRUE(shared->m_bVisible);
}

TEST(DesktopModel, PagesAndSubPagesGoWithTheirLastGroup) {
  const UINT A = 1, B = 2;
  CDesktopPages pages;
  CDesktopPage* page = nullptr;
  ASSERT_TRUE(pages.Add(L"Page", A, Mode(3), nullptr, page));
  ASSERT_EQ(page->m_pPart->m_ePart, DeskUi::ePartTop);
  CDesktopSubPage* sub = nullptr;
  ASSERT_TRUE(page->m_subPages.Add(L"Sub", A, Mode(3), nullptr, sub));
  ASSERT_EQ(sub->m_arrParts.GetSize(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sub->m_arrParts[i]->m_ePart, i);
  CDesktopControl* ctl = nullptr;
  ASSERT_TRUE(sub->m_arrParts[1]->m_controls.Add(L"Btn", B, Mode(3), nullptr, ctl));
  ASSERT_TRUE(page->m_pPart->m_controls.Add(L"Own", A, Mode(3), nullptr, ctl));

  // Group A: the page's own control goes; the subpage stays (B's control).
  EXPECT_FALSE(pages.Remove(L"Page", A));
  EXPECT_EQ(page->m_pPart->m_controls.GetCount(), 0);
  EXPECT_EQ(page->m_subPages.GetCount(), 1);
  // Group B: the control goes, the parts are empty, but the subpage is A's only.
  EXPECT_FALSE(pages.Remove(L"Page", B));
  EXPECT_EQ(sub->m_arrParts[1]->m_controls.GetCount(), 0);
  EXPECT_EQ(page->m_subPages.GetCount(), 1);
  EXPECT_EQ(pages.GetCount(), 1);
  // Group A again: the empty subpage and then the page go.
  EXPECT_TRUE(pages.Remove(L"Page", A));
  EXPECT_EQ(pages.GetCount(), 0);
}

}  // namespace

namespace {

// A caller's window whose module is gone is forgotten, not destroyed; one
// of a loaded module (here: this program) goes with its record.
TEST(DesktopModel, WindowsOfUnloadedModulesAreNotDestroyed) {
  struct Case {
    int type;
    HINSTANCE module;
    bool destroyed;
  } cases[] = {
      {eCtrlStaticWnd, AfxGetInstanceHandle(), true},
      {eCtrlStaticWnd, reinterpret_cast<HINSTANCE>(0x10), false},  // no library at that address
      {eCtrlButton, reinterpret_cast<HINSTANCE>(0x10), true},      // the library's own window
  };
  for (const Case& c : cases) {
    auto* wnd = new CWnd;
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, L"caller", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const HWND h = wnd->m_hWnd;
    auto* control = new CDesktopControl;
    control->m_nType = c.type;
    control->m_hModule = c.module;
    control->AttachWnd(wnd, TRUE);
    delete control;
    EXPECT_EQ(!::IsWindow(h), c.destroyed) << c.type;
    if (!c.destroyed) {
      wnd->DestroyWindow();
      delete wnd;
    }
  }
}

}  // namespace
