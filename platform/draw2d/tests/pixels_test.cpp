// Memory contexts on real pixels: whole-pixel lines, rectangles and fills as
// a Windows context draws them, block copies, device-independent bitmaps,
// pies, regions, icons, turned text, and a window that paints itself into its
// window picture.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "PageReaders.h"
#include "draw2d/CairoBackend.h"

namespace fs = std::filesystem;

namespace {

const COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

// A memory context on a white bitmap of w x h.
struct Surface {
  CDC dc;
  CBitmap bitmap;
  Surface(int w, int h) {
    draw2d::InstallBackend();
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, w, h);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, kWhite);
  }
  int count(COLORREF c, const CRect& r) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += dc.GetPixel(x, y) == c;
    return n;
  }
};

}  // namespace

TEST(MemoryContext, LinesAndRectanglesLandOnWholePixels) {
  Surface s(40, 30);
  CPen red(PS_SOLID, 1, kRed);
  s.dc.SelectObject(&red);
  // A line leaves out its end point: x 2..11 on row 3.
  s.dc.MoveTo(2, 3);
  s.dc.LineTo(12, 3);
  EXPECT_EQ(s.count(kRed, CRect(0, 3, 40, 4)), 10);
  EXPECT_EQ(s.dc.GetPixel(2, 3), kRed);
  EXPECT_EQ(s.dc.GetPixel(11, 3), kRed);
  EXPECT_EQ(s.dc.GetPixel(12, 3), kWhite);
  EXPECT_EQ(s.dc.GetPixel(2, 2), kWhite);
  // A diagonal: one pixel per column, from (0, 10) to (8, 18) without the end.
  s.dc.MoveTo(0, 10);
  s.dc.LineTo(9, 19);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(s.dc.GetPixel(i, 10 + i), kRed) << i;
  EXPECT_EQ(s.dc.GetPixel(9, 19), kWhite);
  // A filled rectangle with a pen: the outline on its inner edge, the fill inside.
  CBrush blue(kBlue);
  s.dc.SelectObject(&blue);
  s.dc.Rectangle(20, 10, 30, 20);
  EXPECT_EQ(s.count(kRed, CRect(20, 10, 30, 20)), 36);   // the 10 x 10 border
  EXPECT_EQ(s.count(kBlue, CRect(20, 10, 30, 20)), 64);  // the 8 x 8 inside
  EXPECT_EQ(s.count(kRed, CRect(0, 20, 40, 21)), 0);
  // A solid fill covers exactly its rectangle.
  s.dc.FillSolidRect(CRect(32, 2, 35, 6), kBlue);
  EXPECT_EQ(s.count(kBlue, CRect(31, 1, 36, 7)), 12);
  // Dashed pens and the geometric style word keep their line.
  CPen dashed(PS_DASH, 1, kBlue), geometric(int(PS_GEOMETRIC | PS_ENDCAP_FLAT), 1, kRed);
  s.dc.SelectObject(&geometric);
  s.dc.MoveTo(0, 28);
  s.dc.LineTo(40, 28);
  EXPECT_EQ(s.count(kRed, CRect(0, 28, 40, 29)), 40);
  s.dc.SelectObject(&dashed);
  s.dc.MoveTo(0, 25);
  s.dc.LineTo(40, 25);
  const int dashes = s.count(kBlue, CRect(0, 25, 40, 26));
  EXPECT_GT(dashes, 10);
  EXPECT_LT(dashes, 40);
}

TEST(MemoryContext, BlocksCopyAndReadBackAsDeviceIndependentBits) {
  Surface a(8, 4), b(8, 4);
  a.dc.FillSolidRect(0, 0, 4, 4, kRed);
  a.dc.SetPixel(7, 0, RGB(1, 2, 3));
  b.dc.BitBlt(0, 0, 8, 4, &a.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(b.dc.GetPixel(0, 0), kRed);
  EXPECT_EQ(b.dc.GetPixel(5, 2), kWhite);
  EXPECT_EQ(b.dc.GetPixel(7, 0), RGB(1, 2, 3));
  // A copy moved by an offset and one scaled to double width.
  Surface c(16, 4);
  c.dc.BitBlt(2, 0, 4, 4, &a.dc, 2, 0, SRCCOPY);
  EXPECT_EQ(c.count(kRed, CRect(0, 0, 16, 4)), 8);
  c.dc.StretchBlt(0, 0, 16, 4, &a.dc, 0, 0, 8, 4, SRCCOPY);
  EXPECT_EQ(c.count(kRed, CRect(0, 0, 16, 4)), 32);
  // 24 bits: rows bottom-up, blue green red, padded to 4 bytes (8 x 3 = 24).
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  ASSERT_EQ(GetDIBits(nullptr, a.bitmap, 0, 4, nullptr, &info, DIB_RGB_COLORS), 4);
  EXPECT_EQ(info.bmiHeader.biSizeImage, 96u);
  std::vector<BYTE> bits(info.bmiHeader.biSizeImage);
  ASSERT_EQ(GetDIBits(nullptr, a.bitmap, 0, 4, bits.data(), &info, DIB_RGB_COLORS), 4);
  const BYTE* top = bits.data() + 3 * 24;  // the last row in the block is the top row
  EXPECT_EQ(top[0], 0);
  EXPECT_EQ(top[2], 255);        // red
  EXPECT_EQ(top[7 * 3 + 0], 3);  // blue of (7, 0)
  EXPECT_EQ(top[7 * 3 + 2], 1);
  info.bmiHeader.biCompression = BI_BITFIELDS;
  EXPECT_EQ(GetDIBits(nullptr, a.bitmap, 0, 4, nullptr, &info, DIB_RGB_COLORS), 0);
}

TEST(MemoryContext, PiesRegionsIconsAndTurnedText) {
  Surface s(60, 60);
  CPen none(PS_NULL, 0, 0);
  CBrush red(kRed);
  s.dc.SelectObject(&none);
  s.dc.SelectObject(&red);
  // The quarter from 12 o'clock counterclockwise to 9 o'clock: the upper left.
  s.dc.Pie(CRect(0, 0, 40, 40), CPoint(20, 0), CPoint(0, 20));
  EXPECT_EQ(s.dc.GetPixel(12, 12), kRed);
  EXPECT_EQ(s.dc.GetPixel(28, 12), kWhite);
  EXPECT_EQ(s.dc.GetPixel(12, 28), kWhite);
  // A region fills its polygon; offsetting moves it; the hit test by pixel centre.
  CRgn rgn;
  const POINT tri[3] = {{40, 40}, {60, 40}, {40, 60}};
  ASSERT_TRUE(rgn.CreatePolygonRgn(tri, 3, WINDING));
  EXPECT_TRUE(rgn.PtInRegion(42, 42));
  EXPECT_FALSE(rgn.PtInRegion(58, 58));
  CBrush blue(kBlue);
  s.dc.FillRgn(&rgn, &blue);
  EXPECT_EQ(s.dc.GetPixel(42, 42), kBlue);
  EXPECT_EQ(s.dc.GetPixel(58, 58), kWhite);
  EXPECT_EQ(rgn.OffsetRgn(-40, 0), COMPLEXREGION);
  CRect box;
  rgn.GetRgnBox(&box);
  EXPECT_EQ(box, CRect(0, 40, 20, 60));
  // An icon: its masked pixels keep the background.
  CBitmap colour, mask;
  const std::uint32_t px[4] = {0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00}, m[4] = {0, 0xFFFFFF, 0, 0};
  colour.CreateBitmap(2, 2, 1, 32, px);
  mask.CreateBitmap(2, 2, 1, 32, m);
  ICONINFO ii{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&ii);
  ASSERT_NE(icon, nullptr);
  s.dc.DrawIcon(50, 2, icon);
  EXPECT_EQ(s.dc.GetPixel(50, 2), RGB(0, 255, 0));
  EXPECT_EQ(s.dc.GetPixel(51, 2), kWhite);
  EXPECT_EQ(s.dc.GetPixel(51, 3), RGB(0, 255, 0));
  EXPECT_TRUE(DestroyIcon(icon));
  // Text turned by 90 degrees runs upward: taller than wide on the surface.
  Surface t(60, 120);
  CFont up;
  LOGFONT lf{};
  lf.lfHeight = -14;
  lf.lfEscapement = lf.lfOrientation = 900;
  ASSERT_TRUE(up.CreateFontIndirect(&lf));
  t.dc.SelectObject(&up);
  t.dc.SetBkMode(TRANSPARENT);
  t.dc.TextOut(10, 110, CString(L"Druckverlust"));
  CRect ink(60, 120, 0, 0);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 60; ++x)
      if (t.dc.GetPixel(x, y) != kWhite) {
        ink.left = std::min<LONG>(ink.left, x), ink.right = std::max<LONG>(ink.right, x + 1);
        ink.top = std::min<LONG>(ink.top, y), ink.bottom = std::max<LONG>(ink.bottom, y + 1);
      }
  EXPECT_GT(ink.Height(), 3 * ink.Width());
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.bottom, 111);
}

namespace {

enum : UINT { IDD_PAINTS = 6320 };

// A window that paints itself: a blue square with a red band along its top.
class CSquare : public CWnd {
 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, kBlue);
    dc.FillSolidRect(0, 0, r.right, 2, kRed);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSquare, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

class CPaintsDlg : public CDialog {
 public:
  CPaintsDlg() : CDialog(IDD_PAINTS) {
    CDialogTemplate t(IDD_PAINTS, L"Malt", 120, 80);
    t.DefPushButton(IDOK, L"OK", CRect(60, 60, 110, 75));
    SetTemplate(t);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    square.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(20, 20, 60, 50), this, 1);
    return TRUE;
  }
  CSquare square;
};

}  // namespace

TEST(MemoryContext, WindowPictureRunsThePaintHandler) {
  draw2d::InstallBackend();
  std::string tmpl = (fs::temp_directory_path() / "paintpicXXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  const std::string png = (dir / "paints.png").string();
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CPaintsDlg dlg;
  CRect square, dialog;
  CString error;
  driver
      .Do([&](CWnd& w) {
        w.GetWindowRect(&dialog);
        static_cast<CPaintsDlg&>(w).square.GetWindowRect(&square);
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &error)) << error.ToUtf8();
      })
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  if (!pagereaders::havePythonModule("PIL")) {
    fs::remove_all(dir);
    GTEST_SKIP() << "python3-pil";
  }
  square.OffsetRect(-dialog.left, -dialog.top);
  char probe[512];
  std::snprintf(probe, sizeof probe,
                " -c \"from PIL import Image; im=Image.open(%s).convert('RGB'); print(im.getpixel((%d,%d)), "
                "im.getpixel((%d,%d)), im.getpixel((%d,%d)))\"",
                pagereaders::quote(png).c_str(), int(square.CenterPoint().x), int(square.CenterPoint().y),
                int(square.left + 3), int(square.top), int(square.left - 2), int(square.CenterPoint().y));
  std::string out;
  ASSERT_TRUE(pagereaders::run(std::string(pagereaders::kPython) + probe, out)) << out;
  EXPECT_NE(out.find("(0, 0, 255) (255, 0, 0) (240, 240, 240)"), std::string::npos) << out;
  fs::remove_all(dir);
}
