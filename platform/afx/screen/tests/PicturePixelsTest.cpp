// A subclassed control that reads back what it painted (as a skin softens its edges with the
// colours it finds): in the window's picture its context reads the pixels painted so far.
#include <gtest/gtest.h>

#include <afx/ui/subclass.h>
#include <afxwin.h>
#include <draw2d/CairoBackend.h>

#include <cstdint>
#include <vector>

namespace {

constexpr UINT kReadForm = 7200, kReadBox = 7201;
WNDPROC g_previous = nullptr;
COLORREF g_read = 0;

// Paints a red square, reads one of its pixels and paints a second square in the colour read.
LRESULT CALLBACK ReadBackProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ::CallWindowProc(g_previous, h, msg, wParam, lParam);
  if (msg != WM_PAINT) return result;
  CWindowDC dc(CWnd::FromHandle(h));
  dc.FillSolidRect(0, 0, 4, 4, RGB(200, 10, 10));
  g_read = dc.GetPixel(1, 1);
  dc.FillSolidRect(4, 0, 4, 4, g_read == CLR_INVALID ? RGB(0, 0, 255) : g_read);
  return result;
}

TEST(PicturePixels, SubclassedControlReadsWhatItPainted) {
  draw2d::InstallBackend();
  CDialogTemplate t(kReadForm, L"Lesen", 120, 60);
  t.LText(kReadBox, L"", CRect(10, 10, 60, 30));
  CDialog form;
  ASSERT_TRUE(form.CreateIndirect(t, nullptr));
  CWnd* box = form.GetDlgItem(kReadBox);
  ASSERT_NE(box, nullptr);
  g_previous = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtr(box->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ReadBackProc)));
  form.ShowWindow(SW_SHOW);
  std::vector<std::uint32_t> pixels;
  CSize size;
  ASSERT_TRUE(AfxDrawWindowPixels(&form, pixels, size));
  EXPECT_EQ(g_read, RGB(200, 10, 10));
  CRect fr, br;
  form.GetWindowRect(&fr);
  box->GetWindowRect(&br);
  const auto at = [&](int x, int y) {
    return pixels.at(size_t(br.top - fr.top + y) * size_t(size.cx) + size_t(br.left - fr.left + x)) & 0xFFFFFFu;
  };
  EXPECT_EQ(at(1, 1), 0xC80A0Au);  // the red square
  EXPECT_EQ(at(5, 1), 0xC80A0Au);  // the square in the colour read back
  // Outside a picture there is nothing to read.
  CWindowDC plain(box);
  EXPECT_EQ(plain.GetPixel(1, 1), CLR_INVALID);
  ::SetWindowLongPtr(box->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous));
  form.DestroyWindow();
}

}  // namespace
