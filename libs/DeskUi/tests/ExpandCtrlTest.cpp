// The expand control in a dialog: made over its place holder, folding moves
// the controls below and the dialog's height, the header click toggles.
#include <gtest/gtest.h>

#include "DeskUi/DesktopDesign.h"
#include "DeskUi/ExpandCtrl.h"
#include "corebase/DesktopButton.h"
#include "corebase/NewMenu.h"

namespace {

enum : UINT {
  IDD_EXPANDDLG = 6300,
  IDD_EMBEDDED = 6301,
  IDC_HOLDER = 6310,
  IDC_INSIDE = 6311,
  IDC_PARTLY = 6312,
  IDC_BELOW = 6313,
  IDC_ABOVE = 6314,
};

void RegisterTemplates(HINSTANCE h) {
  AfxRegisterDialogTemplate(h, CDialogTemplate(IDD_EXPANDDLG, L"Expand", 200, 200));
  AfxRegisterDialogTemplate(h, CDialogTemplate(IDD_EMBEDDED, L"", 100, 30, WS_CHILD));
}
AFX_UI_RESOURCES(RegisterTemplates);

class CExpandDlg : public CDialog {
 public:
  CExpandDlg() : CDialog(IDD_EXPANDDLG) {}
  CExpandCtrl expand;

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_HOLDER, expand); }
};

// Shown by its own style (the dialog itself is never shown here).
bool Shown(CWnd& w) { return (w.GetStyle() & WS_VISIBLE) != 0; }

CRect InParent(CWnd* w) {
  CRect r;
  w->GetWindowRect(&r);
  w->GetParent()->ScreenToClient(&r);
  return r;
}

// The place holder 120 pixels high at y = 40; a control inside it, one
// that only partly lies in it, one below and one above.
class ExpandCtrlTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dlg.Create(IDD_EXPANDDLG, nullptr));
    auto make = [&](CStatic& s, UINT id, CRect r, const wchar_t* text) {
      s.Create(text, WS_CHILD | WS_VISIBLE, r, &dlg, id);
    };
    make(holder, IDC_HOLDER, CRect(10, 40, 210, 160), L"Options");
    make(inside, IDC_INSIDE, CRect(20, 70, 120, 90), L"inside");
    make(partly, IDC_PARTLY, CRect(20, 150, 120, 170), L"partly");
    make(below, IDC_BELOW, CRect(20, 200, 120, 220), L"below");
    make(above, IDC_ABOVE, CRect(20, 10, 120, 30), L"above");
    dlg.GetWindowRect(&dialogRect);
    dlg.UpdateData(FALSE);
    ASSERT_NE(dlg.expand.GetSafeHwnd(), nullptr);
  }
  void TearDown() override {
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    CDesktopDesignManager::Release();
    // The complex design coloured the buttons and menus of the process.
    DesktopButton::ResetDefaults();
    CNewMenu::SetCustomColors(CLR_INVALID, CLR_INVALID, CLR_INVALID);
  }
  int DialogHeight() {
    CRect r;
    dlg.GetWindowRect(&r);
    return r.Height();
  }

  CExpandDlg dlg;
  CStatic holder, inside, partly, below, above;
  CRect dialogRect;
};

TEST_F(ExpandCtrlTest, MadeOverThePlaceHolder) {
  EXPECT_EQ(InParent(&dlg.expand), CRect(10, 40, 210, 160));
  CString text;
  dlg.expand.GetWindowText(text);
  EXPECT_EQ(text, L"Options");
  dlg.expand.m_btnHeader.GetWindowText(text);
  EXPECT_EQ(text, L"Options");
  EXPECT_FALSE(Shown(holder));
  holder.GetWindowText(text);
  EXPECT_TRUE(text.IsEmpty());
  // Simple design: a 16-pixel header inset by 3 at the left; the control's
  // first WM_SIZE stretches it to its right edge. The library's arrow.
  EXPECT_EQ(InParent(&dlg.expand.m_btnHeader), CRect(3, 0, 200, 16));
  EXPECT_EQ(dlg.expand.m_btnHeader.GetBitmapName(), L"IDB_EXPAND_ARROWUP");
  EXPECT_TRUE(dlg.expand.m_btnHeader.GetNoDefaultButton());
  EXPECT_EQ(dlg.expand.m_nExpandedHeight, 120);
  CPoint at;
  EXPECT_TRUE(dlg.expand.m_mapInner.Lookup(inside.m_hWnd, at));
  EXPECT_EQ(at, CPoint(20, 70));
  EXPECT_TRUE(dlg.expand.m_mapInner.Lookup(partly.m_hWnd, at));
  EXPECT_FALSE(dlg.expand.m_mapInner.Lookup(below.m_hWnd, at));
  EXPECT_FALSE(dlg.expand.m_mapInner.Lookup(above.m_hWnd, at));
  // A second exchange changes nothing.
  HWND first = dlg.expand.m_hWnd;
  dlg.UpdateData(FALSE);
  EXPECT_EQ(dlg.expand.m_hWnd, first);
}

TEST_F(ExpandCtrlTest, FoldingMovesTheControlsBelow) {
  const int height = DialogHeight();
  EXPECT_EQ(dlg.expand.Expand(1), 0);  // already open: nothing moves
  EXPECT_EQ(InParent(&below).top, 200);

  EXPECT_EQ(dlg.expand.Expand(2), 1);
  EXPECT_FALSE(dlg.expand.IsOpen());
  EXPECT_EQ(InParent(&below).top, 200 - 104);
  EXPECT_EQ(DialogHeight(), height - 104);
  EXPECT_EQ(InParent(&dlg.expand).Height(), 16);
  EXPECT_EQ(InParent(&above).top, 10);
  EXPECT_FALSE(Shown(inside));
  EXPECT_FALSE(Shown(partly));
  EXPECT_EQ(InParent(&partly).top, 150);  // inner windows stay where they are
  EXPECT_EQ(dlg.expand.m_btnHeader.GetBitmapName(), L"IDB_EXPAND_ARROWDOWN");
  EXPECT_EQ(dlg.expand.Expand(2), 0);

  // A click on the header toggles back.
  dlg.expand.m_btnHeader.Click();
  EXPECT_TRUE(dlg.expand.IsOpen());
  EXPECT_EQ(InParent(&below).top, 200);
  EXPECT_EQ(DialogHeight(), height);
  EXPECT_EQ(InParent(&dlg.expand).Height(), 120);
  EXPECT_TRUE(Shown(inside));
  EXPECT_TRUE(Shown(partly));
}

TEST_F(ExpandCtrlTest, ComplexDesignTakesTheArrowFiles) {
  dlg.DestroyWindow();
  auto* design = new CDesktopDesignComplex;
  design->SetPropertyInt(Design::eColorScheme, 0);
  CDesktopDesignManager::GetInstance()->SetDesign(design);
  design->Initialize();
  design->SetPropertyStr(Design::eImageFolder, L"C:\\img");
  CExpandDlg second;
  ASSERT_TRUE(second.Create(IDD_EXPANDDLG, nullptr));
  CStatic h;
  h.Create(L"More", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 60), &second, IDC_HOLDER);
  second.UpdateData(FALSE);
  EXPECT_EQ(InParent(&second.expand.m_btnHeader), CRect(0, 0, 100, 20));  // the design's height, no inset
  EXPECT_EQ(second.expand.m_btnHeader.GetBitmapFile(), L"C:\\img\\ExpandArrowUp.bmp");
  EXPECT_EQ(second.expand.m_btnHeader.GetUseXPLook(), 2);
  second.expand.Expand(0);
  EXPECT_EQ(second.expand.m_btnHeader.GetBitmapFile(), L"C:\\img\\ExpandArrowDown.bmp");
  second.DestroyWindow();
}

TEST_F(ExpandCtrlTest, EmbeddedDialog) {
  CDialog embedded(IDD_EMBEDDED);
  ASSERT_TRUE(dlg.expand.SetDialog(&embedded, IDD_EMBEDDED));
  CRect er = InParent(&embedded);
  EXPECT_EQ(er.TopLeft(), CPoint(13, 40 + 16 + 1));
  const int expanded = 16 + er.Height() + 3;
  EXPECT_EQ(dlg.expand.m_nExpandedHeight, expanded);
  EXPECT_EQ(InParent(&dlg.expand).Height(), expanded);
  EXPECT_EQ(InParent(&below).top, 200 + expanded - 120);
  dlg.expand.Expand(2);
  EXPECT_FALSE(Shown(embedded));
  EXPECT_EQ(InParent(&below).top, 200 + 16 - 120);
}

}  // namespace
