// The bitmap scroll bar: thumb geometry (and the thumb found by PIL in a
// picture), channel clicks, drags, held arrows on the driver's time.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "DeskUi/ImageButtons.h"
#include "DeskUi/XScrollBar.h"
#include "PageReaders.h"
#include "draw2d/CairoBackend.h"

namespace {

enum : UINT { IDC_HOLDER = 1200, IDC_BAR = 1201 };

struct Notice {
  ULONGLONG at;
  UINT code;
  UINT pos;
};

// The parent: records the bar's notices with the driver's time.
class CNoticeWnd : public CWnd {
 public:
  std::vector<Notice> notices;

 protected:
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    notices.push_back({AfxGetVirtualTime(), nSBCode, nPos});
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNoticeWnd, CWnd)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

class XScrollBarTest : public testing::Test {
 protected:
  void SetUp() override {
    draw2d::InstallBackend();
    std::string tmpl = (std::filesystem::temp_directory_path() / "deskuiXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Bar", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 320), nullptr, 0));
    holder.Create(L"", WS_CHILD | WS_VISIBLE, CRect(20, 10, 29, 310), &parent, IDC_HOLDER);
    ASSERT_TRUE(bar.CreateFromPlaceholder(WS_CHILD | WS_VISIBLE | SS_NOTIFY, &parent, IDC_HOLDER, IDC_BAR));
    for (auto [bmp, name] : {std::pair{&bar.m_bmpUpArrow, L"IDB_VERTICAL_SCROLLBAR_UPARROW_0"},
                             {&bar.m_bmpDownArrow, L"IDB_VERTICAL_SCROLLBAR_DOWNARROW_0"},
                             {&bar.m_bmpChannel, L"IDB_VERTICAL_SCROLLBAR_CHANNEL_0"},
                             {&bar.m_bmpThumb, L"IDB_VERTICAL_SCROLLBAR_THUMB_0"},
                             {&bar.m_bmpThumbTemplate, L"IDB_VERTICAL_SCROLLBAR_THUMB_NO_COLOR_0"}})
      ASSERT_TRUE(DeskUi::LoadLibraryBitmap(*bmp, name)) << CStringA(name).GetString();
  }
  void TearDown() override {
    if (parent.GetSafeHwnd()) parent.DestroyWindow();
    std::filesystem::remove_all(dir);
  }
  void Setup(int total, int range, int pos) {
    bar.SetRange(0, range);
    bar.SetTotal(unsigned(total));
    bar.SetPosition(pos);
  }
  void Mouse(UINT msg, int x, int y) { bar.SendMessage(msg, 0, MAKELPARAM(x, y)); }

  std::filesystem::path dir;
  CNoticeWnd parent;
  CStatic holder;
  CXScrollBar bar;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

TEST_F(XScrollBarTest, MadeInPlaceOfTheHolder) {
  CRect r;
  bar.GetWindowRect(&r);
  parent.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(20, 10, 29, 310));
  EXPECT_FALSE(holder.IsWindowVisible());
  EXPECT_EQ(bar.m_pNotifyWnd, &parent);
  EXPECT_EQ(bar.GetDlgCtrlID(), int(IDC_BAR));
  CXScrollBar none;
  EXPECT_FALSE(none.CreateFromPlaceholder(WS_CHILD, &parent, 4711, 1300));
}

TEST_F(XScrollBarTest, ThumbGeometry) {
  // A 300-pixel bar: the track is 300 - 2 * 18 = 264 pixels.
  struct Case {
    int total, range, pos;
    CRect thumb;
  } cases[] = {
      {500, 200, 100, CRect(0, 71, 9, 229)},  // share 0.6: 158 high, 18 + 106 * 100 / 200
      {500, 200, 0, CRect(0, 18, 9, 176)},
      {500, 200, 200, CRect(0, 124, 9, 282)},   // at the end: it touches the down arrow
      {1000, 900, 450, CRect(0, 137, 9, 163)},  // share 0.1: 26 high, 18 + 238 / 2
      {0, 200, 10, CRect(0, 18, 9, 282)},       // no total: the whole track
      {500, 0, 0, CRect(-1, -1, -1, -1)},       // no range: no thumb
  };
  for (const Case& c : cases) {
    Setup(c.total, c.range, c.pos);
    EXPECT_EQ(bar.GetThumbRect(), c.thumb) << c.total << " " << c.range << " " << c.pos;
  }
}

TEST_F(XScrollBarTest, PictureShowsTheThumb) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-PIL missing";
  Setup(500, 200, 100);
  const std::string png = (dir / "bar.png").string();
  CString why;
  ASSERT_TRUE(AfxSaveWindowPicture(&parent, CString(png.c_str()), &why)) << CStringA(why).GetString();
  // The middle column of the bar (x = 20 + 4): the rows that carry the
  // thumb's colours (body 120 and grip 160 greys), and the channel's.
  const std::string program =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1]).convert('RGB')\n"
      "rows = [y for y in range(im.height) if im.getpixel((24, y)) in ((120,120,120),(160,160,160))]\n"
      "print(min(rows) - 10, max(rows) - 10 + 1, len(rows))\n";
  const std::string file = (dir / "probe.py").string();
  FILE* f = std::fopen(file.c_str(), "w");
  std::fputs(program.c_str(), f);
  std::fclose(f);
  std::string out;
  pagereaders::run(
      std::string(pagereaders::kPython) + " " + pagereaders::quote(file) + " " + pagereaders::quote(png) + " 2>&1",
      out);
  // Thumb rows 71 to 228 of the bar, all 158 of them.
  EXPECT_EQ(out, "71 229 158\n");
}

TEST_F(XScrollBarTest, ChannelClicksPage) {
  Setup(500, 200, 100);
  // step = trunc(158 / 0.6) = 263: below the thumb to the end, above it to 0.
  Mouse(WM_LBUTTONDOWN, 4, 250);
  Mouse(WM_LBUTTONUP, 4, 250);
  EXPECT_EQ(bar.GetPosition(), 200);
  ASSERT_EQ(parent.notices.size(), 1u);
  EXPECT_EQ(parent.notices[0].code, UINT(SB_THUMBTRACK));
  EXPECT_EQ(parent.notices[0].pos, 200u);
  Mouse(WM_LBUTTONDOWN, 4, 30);
  Mouse(WM_LBUTTONUP, 4, 30);
  EXPECT_EQ(bar.GetPosition(), 0);
  // Range 0: only the notice.
  parent.notices.clear();
  Setup(500, 0, 0);
  Mouse(WM_LBUTTONDOWN, 4, 150);
  Mouse(WM_LBUTTONUP, 4, 150);
  EXPECT_EQ(bar.GetPosition(), 0);
  ASSERT_EQ(parent.notices.size(), 1u);
  EXPECT_EQ(parent.notices[0].code, UINT(SB_THUMBTRACK));
}

TEST_F(XScrollBarTest, ThumbDrag) {
  Setup(500, 200, 100);
  Mouse(WM_LBUTTONDOWN, 4, 100);  // on the thumb (71 to 229)
  EXPECT_TRUE(parent.notices.empty());
  // 53 pixels of the 106 the thumb can move: half the range.
  Mouse(WM_MOUSEMOVE, 4, 153);
  EXPECT_EQ(bar.GetPosition(), 200);
  Mouse(WM_MOUSEMOVE, 4, 90);  // 10 pixels up: 100 - trunc(18.9)
  EXPECT_EQ(bar.GetPosition(), 82);
  Mouse(WM_MOUSEMOVE, 4, -500);
  EXPECT_EQ(bar.GetPosition(), 0);
  Mouse(WM_LBUTTONUP, 4, 100);
  EXPECT_EQ(bar.GetThumbRect().top, 18);
  ASSERT_EQ(parent.notices.size(), 3u);
  EXPECT_EQ(parent.notices[1].pos, 82u);
  // After the release, moving drags nothing.
  Mouse(WM_MOUSEMOVE, 4, 200);
  EXPECT_EQ(bar.GetPosition(), 0);
}

// A bar made so short that its track is only as high as the thumb drawn
// before: a drag has no room and does nothing (no division by zero).
TEST_F(XScrollBarTest, DragWithoutRoom) {
  Setup(500, 200, 100);
  bar.MoveWindow(20, 10, 9, 158 + 36);
  Mouse(WM_LBUTTONDOWN, 4, 100);
  Mouse(WM_MOUSEMOVE, 4, 150);
  EXPECT_EQ(bar.GetPosition(), 100);
  EXPECT_TRUE(parent.notices.empty());
  Mouse(WM_LBUTTONUP, 4, 150);
}

TEST_F(XScrollBarTest, HeldArrowsRepeatOnTheDriversTime) {
  Setup(500, 200, 100);
  const ULONGLONG t0 = AfxGetVirtualTime();
  Mouse(WM_LBUTTONDOWN, 4, 290);  // the down arrow
  AfxRunTimers(400);
  Mouse(WM_LBUTTONUP, 4, 290);
  ASSERT_EQ(parent.notices.size(), 3u);
  const ULONGLONG expected[] = {250, 350, 400};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(parent.notices[i].at - t0, expected[i]) << i;
    EXPECT_EQ(parent.notices[i].code, UINT(SB_LINEDOWN));
  }
  EXPECT_EQ(bar.GetPosition(), 103);
  // A quick click on the up arrow: one step, on release.
  parent.notices.clear();
  Mouse(WM_LBUTTONDOWN, 4, 5);
  Mouse(WM_LBUTTONUP, 4, 5);
  AfxRunTimers(500);
  ASSERT_EQ(parent.notices.size(), 1u);
  EXPECT_EQ(parent.notices[0].code, UINT(SB_LINEUP));
  EXPECT_EQ(bar.GetPosition(), 102);
  // Held at the end of the range: notices, no change.
  parent.notices.clear();
  bar.SetPosition(200);
  Mouse(WM_LBUTTONDOWN, 4, 290);
  AfxRunTimers(260);
  Mouse(WM_LBUTTONUP, 4, 290);
  EXPECT_EQ(parent.notices.size(), 2u);  // at 250 and on release
  EXPECT_EQ(bar.GetPosition(), 200);
}

}  // namespace
