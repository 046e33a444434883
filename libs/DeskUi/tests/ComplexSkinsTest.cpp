// The complex design on a dialog: the dark scheme's skins seen by PIL in a
// window picture, the colour handler, the arrow buttons, and the light
// scheme that skins nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "../src/Skins.h"
#include "DeskUi/DesktopDesign.h"
#include "PageReaders.h"
#include "afx/ui/subclass.h"
#include "corebase/DesktopButton.h"
#include "corebase/DialogExt.h"
#include "corebase/NewMenu.h"
#include "draw2d/CairoBackend.h"

namespace {

enum : UINT {
  IDD_SKINNED = 6400,
  IDC_EDIT = 6401,
  IDC_READONLY = 6402,
  IDC_CHECKED = 6403,
  IDC_UNCHECKED = 6404,
  IDC_DISABLED = 6405,
  IDC_SMALL = 6406,
  IDC_RADIO = 6407,
  IDC_GROUP = 6408,
  IDC_COMBO = 6409,
  IDC_LIST = 6410,
  IDC_OWNERLIST = 6411,
  IDC_LEFT = 6412,
  IDC_PLAIN = 6413,
};

void RegisterTemplates(HINSTANCE h) { AfxRegisterDialogTemplate(h, CDialogTemplate(IDD_SKINNED, L"Skins", 200, 180)); }
AFX_UI_RESOURCES(RegisterTemplates);

class SkinsTest : public testing::Test {
 protected:
  void SetUp() override {
    draw2d::InstallBackend();
    std::string tmpl = (std::filesystem::temp_directory_path() / "deskuiskinXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    CDesktopDesignManager::Release();
    DesktopButton::ResetDefaults();
    CNewMenu::SetCustomColors(CLR_INVALID, CLR_INVALID, CLR_INVALID);
    std::filesystem::remove_all(dir);
  }
  void Design(int scheme, const CString& folder = L"") {
    auto* d = new CDesktopDesignComplex;
    d->SetPropertyInt(Design::eColorScheme, scheme);
    CDesktopDesignManager::GetInstance()->SetDesign(d);
    d->Initialize();
    d->SetPropertyStr(Design::eImageFolder, folder);
  }
  // The dialog with every control kind, in pixels of its client area.
  void MakeDialog() {
    ASSERT_TRUE(dlg.Create());
    auto button = [&](CButton& b, UINT id, const wchar_t* text, DWORD style, CRect r) {
      b.Create(text, WS_CHILD | WS_VISIBLE | style, r, &dlg, id);
    };
    edit.CreateEx(WS_EX_CLIENTEDGE, L"Edit", L"text", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &dlg, IDC_EDIT);
    readonly.CreateEx(WS_EX_CLIENTEDGE, L"Edit", L"fixed", WS_CHILD | WS_VISIBLE | ES_READONLY, CRect(120, 10, 220, 30),
                      &dlg, IDC_READONLY);
    button(checked, IDC_CHECKED, L"Checked", BS_AUTOCHECKBOX, CRect(10, 40, 110, 56));
    checked.SetCheck(BST_CHECKED);
    button(unchecked, IDC_UNCHECKED, L"Unchecked", BS_AUTOCHECKBOX, CRect(120, 40, 220, 56));
    button(disabled, IDC_DISABLED, L"Disabled", BS_AUTOCHECKBOX | WS_DISABLED, CRect(10, 60, 110, 76));
    button(small, IDC_SMALL, L"Small", BS_AUTOCHECKBOX, CRect(120, 60, 220, 72));
    button(radio, IDC_RADIO, L"Radio", BS_AUTORADIOBUTTON, CRect(10, 80, 110, 96));
    radio.SetCheck(BST_CHECKED);
    button(group, IDC_GROUP, L"Group", BS_GROUPBOX, CRect(10, 100, 230, 160));
    combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(20, 120, 120, 141), &dlg, IDC_COMBO);
    list.Create(WS_CHILD | WS_VISIBLE, CRect(130, 120, 220, 155), &dlg, IDC_LIST);
    ownerList.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(240, 10, 300, 60), &dlg, IDC_OWNERLIST);
    left.Create(L"<", WS_CHILD | WS_VISIBLE, CRect(240, 70, 260, 90), &dlg, IDC_LEFT);
    plain.Create(L"<", WS_CHILD | WS_VISIBLE, CRect(270, 70, 290, 90), &dlg, IDC_PLAIN);
  }
  // Picture coordinates of a point of a control.
  CPoint At(CWnd& w, int x, int y) {
    CRect wr, dr;
    w.GetWindowRect(&wr);
    dlg.GetWindowRect(&dr);
    return CPoint(wr.left - dr.left + x, wr.top - dr.top + y);
  }
  // The colours PIL finds at the points, one "r g b" line each.
  std::string Colours(const std::vector<CPoint>& points) {
    const std::string png = (dir / "dialog.png").string();
    CString why;
    EXPECT_TRUE(AfxSaveWindowPicture(&dlg, CString(png.c_str()), &why)) << CStringA(why).GetString();
    return pagereaders::pixelColours(png, points);
  }

  std::filesystem::path dir;
  CModelessDialog dlg{IDD_SKINNED};
  CEdit edit, readonly;
  CButton checked, unchecked, disabled, small, radio, group;
  CComboBox combo;
  CListBox list, ownerList;
  CDesktopButton left;
  CButton plain;
};

TEST_F(SkinsTest, DarkDialogInThePicture) {
  if (!pagereaders::havePythonModule("PIL")) GTEST_SKIP() << "python3-PIL missing";
  Design(0);
  MakeDialog();
  CDesktopDesignManager::GetInstance()->GetDesign(1)->ApplyToWindow(&dlg);
  CRect client;
  dlg.GetClientRect(&client);
  CPoint origin(0, 0);
  dlg.ClientToScreen(&origin);
  CRect dr;
  dlg.GetWindowRect(&dr);
  const CPoint empty(origin.x - dr.left + client.right - 5, origin.y - dr.top + client.bottom - 5);
  CRect gr;
  group.GetWindowRect(&gr);
  const std::vector<CPoint> points = {
      empty,                           // the dialog's background, colour 0
      At(checked, 10, 6),              // y0 = 1: the stroke (11, 5)-(9, 5)
      At(checked, 3, 4),               // inside the box, off the strokes: the fill, colour 7
      At(unchecked, 10, 6),            // no mark: the fill
      At(disabled, 7, 8),              // disabled: filled with colour 0
      At(group, gr.Width() - 10, 1),   // the header's first row inside the frame
      At(group, gr.Width() - 10, 14),  // its last row above the header line
      At(group, gr.Width() - 10, 15),  // the header line, colour 7
      At(group, 1, 30),                // the left strip, colour 0
  };
  const std::string out = Colours(points);
  EXPECT_EQ(out,
            "75 75 75\n"
            "60 165 171\n"
            "55 55 55\n"
            "55 55 55\n"
            "75 75 75\n"
            "75 75 75\n"
            "90 90 90\n"
            "55 55 55\n"
            "75 75 75\n");
  // The 12-pixel check box grew to 16 on its first paint.
  CRect sr;
  small.GetWindowRect(&sr);
  EXPECT_EQ(sr.Height(), 16);
}

TEST_F(SkinsTest, DarkSchemeSkinsAndColours) {
  Design(0, AfxWindowsPath(std::string(VX_TEST_DATA_DIR) + "/images"));
  MakeDialog();
  CDesktopDesignManager::GetInstance()->GetDesign(1)->ApplyToWindow(&dlg);
  const auto proc = [](CWnd& w) { return reinterpret_cast<WNDPROC>(::GetWindowLongPtr(w.m_hWnd, GWLP_WNDPROC)); };
  for (CWnd* w : std::initializer_list<CWnd*>{&edit, &checked, &radio, &group, &combo, &list})
    EXPECT_NE(proc(*w), AfxOwnWindowProc) << AfxDescribeWindow(w).GetString();
  EXPECT_EQ(proc(ownerList), AfxOwnWindowProc);  // owner-drawn: left alone
  EXPECT_EQ(proc(left), AfxOwnWindowProc);
  CString app, ids;
  EXPECT_TRUE(AfxGetWindowTheme(checked.m_hWnd, &app, &ids));
  EXPECT_TRUE(app.IsEmpty() && ids.IsEmpty());
  // The "<" desktop button became an arrow button; a plain button did not.
  EXPECT_TRUE(left.GetBitmapFile().Right(13) == L"ArrowLeft.bmp");
  EXPECT_EQ(left.GetBitmapFlags(), 0xF00u);
  CString text;
  left.GetWindowText(text);
  EXPECT_TRUE(text.IsEmpty());
  plain.GetWindowText(text);
  EXPECT_EQ(text, L"<");
  // The colour handler: edits by state, static texts on colour 0.
  auto brushColor = [&](UINT msg, CWnd& w) {
    auto brush = reinterpret_cast<HBRUSH>(dlg.SendMessage(msg, 0, reinterpret_cast<LPARAM>(w.m_hWnd)));
    return brush ? CBrush::FromHandle(brush)->GetColor() : CLR_INVALID;
  };
  EXPECT_EQ(brushColor(WM_CTLCOLOREDIT, edit), COLORREF(0x3A3A3A));
  EXPECT_EQ(brushColor(WM_CTLCOLOREDIT, readonly), COLORREF(0x4B4B4B));
  edit.SetFocus();
  EXPECT_EQ(brushColor(WM_CTLCOLOREDIT, edit), COLORREF(0xFFFFFF));
  EXPECT_EQ(brushColor(WM_CTLCOLORSTATIC, checked), COLORREF(0x4B4B4B));
  // Replaced procedures of destroyed windows are forgotten.
  EXPECT_EQ(DeskUi::SkinnedProcedureCount(), 2u);  // the combo box and the list box
  list.DestroyWindow();
  EXPECT_EQ(DeskUi::SkinnedProcedureCount(), 1u);
  dlg.DestroyWindow();
  EXPECT_EQ(DeskUi::SkinnedProcedureCount(), 0u);
}

TEST_F(SkinsTest, LightSchemeSkinsNothing) {
  Design(1, AfxWindowsPath(std::string(VX_TEST_DATA_DIR) + "/images"));
  MakeDialog();
  CDesktopDesignManager::GetInstance()->GetDesign(1)->ApplyToWindow(&dlg);
  for (CWnd* w : std::initializer_list<CWnd*>{&edit, &checked, &radio, &group, &combo, &list})
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtr(w->m_hWnd, GWLP_WNDPROC)), AfxOwnWindowProc);
  EXPECT_EQ(dlg.m_pfnCtlColor, nullptr);
  EXPECT_FALSE(left.GetBitmapFile().IsEmpty());  // arrow buttons in both schemes
  if (!pagereaders::havePythonModule("PIL")) return;
  const std::string out = Colours({At(checked, 10, 6)});
  EXPECT_NE(out, "60 165 171\n");
}

}  // namespace
