// The scroll bar control: the position held within range and page, and the
// user's hand sent to the owner as scroll messages.
#include <gtest/gtest.h>

#include <vector>

#include "afx/ui/scrollbar.h"
#include "afxwin.h"

namespace {

// Records the scroll messages and moves the bar as an owner does.
class COwner : public CWnd {
 public:
  struct Step {
    UINT message, code;
    int pos;
    HWND bar;
  };
  std::vector<Step> steps;
  CScrollBarCtrl bar;

 protected:
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* b) { Record(WM_VSCROLL, code, pos, b); }
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* b) { Record(WM_HSCROLL, code, pos, b); }
  void Record(UINT message, UINT code, UINT pos, CScrollBar* b) {
    steps.push_back({message, code, static_cast<int>(pos), b ? b->GetSafeHwnd() : nullptr});
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COwner, CWnd)
ON_WM_VSCROLL()
ON_WM_HSCROLL()
END_MESSAGE_MAP()

TEST(ScrollBarCtrl, PositionHeldWithinRangeAndPage) {
  COwner owner;
  ASSERT_TRUE(owner.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 100, 100), nullptr, 1));
  ASSERT_TRUE(owner.bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(84, 0, 100, 100), &owner, 2));
  CScrollBarCtrl& bar = owner.bar;
  EXPECT_TRUE(bar.IsVertical());
  struct Case {
    int min, max;
    UINT page;
    int set, pos, limit;
  };
  const Case cases[] = {
      {0, 100, 0, 150, 100, 100},  // no page: up to max
      {0, 100, 10, 150, 91, 91},   // max - page + 1
      {0, 100, 10, -5, 0, 91},     // below min
      {0, 5, 10, 3, 0, 0},         // the page covers the range
      {20, 10, 0, 15, 15, 20},     // reversed range is put in order
      {0, 2147483647, 1, 7, 7, 2147483647},
  };
  for (const Case& c : cases) {
    bar.SetScrollRange(c.min, c.max);
    bar.SetPage(c.page);
    bar.SetScrollPos(c.set);
    EXPECT_EQ(c.pos, bar.GetScrollPos()) << c.min << ".." << c.max << " page " << c.page;
    EXPECT_EQ(c.limit, bar.GetScrollLimit()) << c.min << ".." << c.max << " page " << c.page;
  }
  owner.DestroyWindow();
}

TEST(ScrollBarCtrl, TheHandReachesTheOwner) {
  COwner owner;
  ASSERT_TRUE(owner.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 100, 100), nullptr, 1));
  ASSERT_TRUE(owner.bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 84, 100, 100), &owner, 2));
  CScrollBarCtrl& bar = owner.bar;
  bar.SetScrollRange(0, 50);
  struct Case {
    CUserAction action;
    std::vector<UINT> codes;  // before SB_ENDSCROLL each
    int pos;                  // of the thumb messages
  };
  CUserAction spin;
  spin.kind = CUserAction::Spin;
  spin.nDelta = -2;
  CUserAction end;
  end.kind = CUserAction::Key;
  end.nKey = VK_END;
  CUserAction drag;
  drag.kind = CUserAction::EditCell;
  drag.text = L"80";  // beyond the range: the end
  const Case cases[] = {
      {spin, {SB_LINEUP, SB_LINEUP}, 0}, {end, {SB_BOTTOM}, 0}, {drag, {SB_THUMBTRACK, SB_THUMBPOSITION}, 50}};
  for (const Case& c : cases) {
    owner.steps.clear();
    CString why;
    ASSERT_TRUE(bar.ApplyUserAction(c.action, &why)) << CStringA(why).GetString();
    ASSERT_EQ(2 * c.codes.size(), owner.steps.size());
    for (size_t i = 0; i < c.codes.size(); ++i) {
      const COwner::Step& step = owner.steps[2 * i];
      EXPECT_EQ(static_cast<UINT>(WM_HSCROLL), step.message);
      EXPECT_EQ(c.codes[i], step.code);
      EXPECT_EQ(bar.GetSafeHwnd(), step.bar);
      if (c.codes[i] == SB_THUMBTRACK) {
        EXPECT_EQ(c.pos, step.pos);
      }
      EXPECT_EQ(static_cast<UINT>(SB_ENDSCROLL), owner.steps[2 * i + 1].code);
    }
  }
  // Not a number, a key it does not take, a disabled bar: refused, nothing sent.
  owner.steps.clear();
  CUserAction bad = drag;
  bad.text = L"8x";
  CString why;
  EXPECT_FALSE(bar.ApplyUserAction(bad, &why));
  CUserAction key = end;
  key.nKey = VK_RETURN;
  EXPECT_FALSE(bar.ApplyUserAction(key, &why));
  bar.EnableWindow(FALSE);
  EXPECT_FALSE(bar.ApplyUserAction(end, &why));
  EXPECT_TRUE(owner.steps.empty());
  owner.DestroyWindow();
}

}  // namespace
