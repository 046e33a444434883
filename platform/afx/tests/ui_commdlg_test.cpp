// File dialogs, popup menus and property sheets through the drivers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "afx/ui/printdlgex.h"
#include "afxwin.h"
#include "afx/ui/propsheet.h"
#include "afx/ui/tooltipmanager.h"

namespace {

TEST(UiFileDialog, ScriptedSaveDialogAddsTheDefaultExtension) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CFileDialog dlg(FALSE, L"txt", L"results", OFN_HIDEREADONLY, L"Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*||");
  auto filters = dlg.GetFilters();
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[1].first, CString(L"Alle Dateien (*.*)"));
  EXPECT_EQ(filters[1].second, CString(L"*.*"));
  EXPECT_EQ(dlg.GetInitialFileName(), CString(L"results"));

  driver.PickFile(L"C:\\Projekte\\Haus A\\errlog");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), CString(L"C:\\Projekte\\Haus A\\errlog.txt"));
  EXPECT_EQ(dlg.GetFileName(), CString(L"errlog.txt"));
  EXPECT_EQ(dlg.GetFileExt(), CString(L"txt"));
  EXPECT_EQ(dlg.GetFileTitle(), CString(L"errlog"));
  EXPECT_EQ(dlg.GetFolderPath(), CString(L"C:\\Projekte\\Haus A"));

  driver.CancelFile();
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetPathName(), CString());
}

// The print dialog asks for the PDF a job goes into: a script picks or
// cancels it; a batch run takes its preset paths in order, then cancels and
// says so in the log.
// The sheet form answers the same single print step; its hook sees the
// sheet and the page with windows, and both are gone afterwards.
TEST(UiPrintDialog, SheetFormCallsItsHookBeforeTheDriverAsks) {
  struct Sheet : CPrintDialogEx {
    std::vector<CString> seen;
    void InitDone() override {
      CString caption;
      GetSheet()->GetWindowText(caption);
      seen.push_back(caption);
      seen.push_back(GetGeneralPage()->m_hWnd ? L"page" : L"no page");
    }
  };
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.PickPrintFile(L"C:\\out\\a.pdf").CancelPrint();
  Sheet dlg;
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(CString(L"C:\\out\\a.pdf"), dlg.GetPathName());
  ASSERT_EQ(2u, dlg.seen.size());
  EXPECT_EQ(CString(L"Drucken"), dlg.seen[0]);
  EXPECT_EQ(CString(L"page"), dlg.seen[1]);
  EXPECT_EQ(nullptr, dlg.GetSheet());
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(4u, dlg.seen.size());
  EXPECT_EQ(0u, driver.Remaining());
}

TEST(UiPrintDialog, AsksTheDriverForThePdf) {
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.PickPrintFile(L"C:\\out\\Bericht.pdf").CancelPrint();
    CPrintDialog dlg(FALSE);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), CString(L"C:\\out\\Bericht.pdf"));
    EXPECT_TRUE(dlg.PrintAll());
    const CDrawTarget t = dlg.GetPrintTarget();
    EXPECT_EQ(t.kind, CDrawTargetKind::Pdf);
    EXPECT_EQ(t.path, dlg.GetPathName());
    EXPECT_EQ(t.unitsPerInch, 600);
    EXPECT_EQ(t.width, 4961);   // 210 mm
    EXPECT_EQ(t.height, 7016);  // 297 mm
    CPrintDialog second(FALSE);
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.Remaining(), 0u);
  }
  std::vector<CString> log;
  AfxSetBatchLogSink([&](const CString& l) { log.push_back(l); });
  CBatchDriver batch;
  CUserInteractionDriverScope scope(batch);
  batch.PresetPrintFile(L"/tmp/a.pdf");
  CPrintDialog first(FALSE), second(FALSE);
  EXPECT_EQ(first.DoModal(), IDOK);
  EXPECT_EQ(first.GetPathName(), CString(L"/tmp/a.pdf"));
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  AfxSetBatchLogSink(nullptr);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], CString(L"Print dialog: /tmp/a.pdf"));
  EXPECT_EQ(log[1], CString(L"Print dialog cancelled (no PDF file given)"));
}

// Without a backend a device context draws nothing but measures from a
// fixed cell; with one, every call reaches it with the selected objects.
TEST(UiDeviceContext, HandsItsDrawingToTheBackend) {
  struct Recorder : CDrawBackend {
    std::vector<CString> calls;
    int GetDeviceCaps(int n) const override { return n == LOGPIXELSY ? 300 : 0; }
    CSize GetTextExtent(const CDrawFont& f, const wchar_t*, int count) override {
      return CSize(count * 10, int(f.height));
    }
    CDrawTextMetrics GetTextMetrics(const CDrawFont&) override { return {}; }
    void TextOut(const CDrawFont& f, COLORREF c, int x, int y, const wchar_t* t, int n) override {
      CString s;
      s.Format(L"text %s %.1f %d %06X %d,%d %s", f.face.c_str(), f.height, f.weight, c, x, y,
               std::wstring(t, size_t(n)).c_str());
      calls.push_back(s);
    }
    void Polyline(const CDrawPen& p, const POINT* pts, int n) override {
      CString s;
      s.Format(L"line %06X w%d s%d %d,%d-%d,%d n%d", p.color, p.width, p.style, pts[0].x, pts[0].y, pts[n - 1].x,
               pts[n - 1].y, n);
      calls.push_back(s);
    }
    void Polygon(const CDrawPen*, const COLORREF*, const POINT*, int) override { calls.push_back(L"polygon"); }
    void Rectangle(const CDrawPen* p, const COLORREF* f, const RECT& r) override {
      CString s;
      s.Format(L"rect %s %s %d,%d,%d,%d", p ? L"pen" : L"nopen", f ? L"fill" : L"nofill", r.left, r.top, r.right,
               r.bottom);
      calls.push_back(s);
    }
    void Ellipse(const CDrawPen*, const COLORREF*, const RECT&) override { calls.push_back(L"ellipse"); }
    BOOL StartPage() override { return TRUE; }
    BOOL EndPage() override { return TRUE; }
    BOOL EndDoc() override { return FALSE; }
    void AbortDoc() override {}
    CString GetLastError() const override { return L"cannot write x.pdf"; }
  };
  CDC plain;
  plain.TextOut(0, 0, L"nothing");
  EXPECT_EQ(plain.GetTextExtent(L"abc", 3), CSize(21, 16));

  auto rec = std::make_shared<Recorder>();
  CDC dc;
  dc.SetDrawBackend(rec);
  CFont font;
  font.CreatePointFont(120, L"Arial", &dc);  // 12 pt at 300 dpi: 50 units
  dc.SelectObject(&font);
  dc.SetTextColor(RGB(255, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(5, 6, L"Hallo");
  EXPECT_EQ(dc.GetTextExtent(L"Hallo", 5), CSize(50, 50));
  CPen pen(PS_DASH, 3, RGB(0, 0, 255));
  dc.SelectObject(&pen);
  dc.MoveTo(1, 2);
  dc.LineTo(30, 40);
  dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(0, 0, 10, 10);
  dc.SelectStockObject(NULL_PEN);
  dc.SelectStockObject(WHITE_BRUSH);
  dc.Rectangle(0, 0, 10, 10);
  CRect r(0, 0, 100, 20);
  dc.DrawText(L"ab", -1, &r, DT_RIGHT | DT_SINGLELINE);
  const std::vector<CString> want = {L"text Arial 50.0 400 0000FF 5,6 Hallo", L"line FF0000 w3 s1 1,2-30,40 n2",
                                     L"rect pen nofill 0,0,10,10", L"rect nopen fill 0,0,10,10",
                                     L"text Arial 50.0 400 0000FF 80,0 ab"};
  EXPECT_EQ(rec->calls, want);
  EXPECT_EQ(dc.EndDoc(), -1);  // the backend's failure reaches the caller
}

TEST(UiFileDialog, ExistingAndMissingFilesAreQuestioned) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  auto dir = std::filesystem::temp_directory_path();
  CString existing = CString((dir / "afxui_existing.txt").string().c_str());
  CString fresh = CString((dir / "afxui_fresh.txt").string().c_str());
  {
    std::FILE* f = std::fopen(existing.ToUtf8().c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  std::filesystem::remove(fresh.ToUtf8());

  CFileDialog save(FALSE, L"txt", nullptr, OFN_OVERWRITEPROMPT);
  driver.PickFile(existing).Answer(IDNO, L"bereits vorhanden").PickFile(fresh);
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetPathName(), fresh);

  CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST);
  driver.PickFile(fresh).Answer(IDOK, L"nicht gefunden").PickFile(existing);
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetPathName(), existing);
  EXPECT_EQ(driver.Remaining(), 0u);
  std::filesystem::remove(existing.ToUtf8());
}

TEST(UiFileDialog, BatchDriverCancelsUnlessAPathIsPreset) {
  std::vector<CString> log;
  AfxSetBatchLogSink([&](const CString& l) { log.push_back(l); });
  CBatchDriver driver;
  CUserInteractionDriverScope scope(driver);
  CFileDialog dlg(TRUE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  driver.PresetFile(L"/tmp/netz.dxf");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetPathName(), CString(L"/tmp/netz.dxf"));
  CFolderPickerDialog folder(L"/tmp");
  EXPECT_EQ(folder.DoModal(), IDCANCEL);
  AfxSetBatchLogSink(nullptr);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1], CString(L"File open dialog: /tmp/netz.dxf"));
}

enum : UINT { ID_COPY = 100, ID_DELETE = 101, ID_UNIT_M = 110, ID_UNIT_MM = 111 };

class CMenuWnd : public CWnd {
 public:
  std::vector<UINT> commands;
  UINT returned = 0;
  BOOL returnCmd = TRUE;

 protected:
  afx_msg void OnContextMenu(CWnd*, CPoint pt) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_COPY, L"&Kopieren\tStrg+C");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_DELETE, L"Löschen");
    CMenu units;
    units.CreatePopupMenu();
    units.AppendMenu(MF_STRING, ID_UNIT_M, L"m");
    units.AppendMenu(MF_STRING | MF_CHECKED, ID_UNIT_MM, L"mm");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(units.Detach()), L"Einheit");
    returned = menu.TrackPopupMenu(TPM_RIGHTBUTTON | (returnCmd ? TPM_RETURNCMD : 0), pt.x, pt.y, this);
  }
  afx_msg void OnCommandRange(UINT id) { commands.push_back(id); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMenuWnd, CWnd)
ON_WM_CONTEXTMENU()
ON_COMMAND_RANGE(ID_COPY, ID_UNIT_MM, &CMenuWnd::OnCommandRange)
END_MESSAGE_MAP()

TEST(UiMenu, PopupMenuGoesThroughTheDriver) {
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CMenuWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Ansicht", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
  auto rightClick = [&] { wnd.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd.m_hWnd), MAKELPARAM(20, 30)); };

  driver.ChooseMenuItem(L"mm").ChooseMenuItem(ID_COPY).DismissMenu();
  rightClick();
  EXPECT_EQ(wnd.returned, UINT(ID_UNIT_MM));
  rightClick();
  EXPECT_EQ(wnd.returned, UINT(ID_COPY));
  rightClick();
  EXPECT_EQ(wnd.returned, 0u);
  EXPECT_TRUE(wnd.commands.empty());  // TPM_RETURNCMD sends no command

  // Without TPM_RETURNCMD the choice is posted to the window as a command.
  wnd.returnCmd = FALSE;
  driver.ChooseMenuItem(L"Kopieren");
  rightClick();
  EXPECT_TRUE(wnd.commands.empty());
  AfxPumpWaitingMessages();
  EXPECT_EQ(wnd.commands, std::vector<UINT>{ID_COPY});

  // A grayed item cannot be chosen.
  driver.ChooseMenuItem(ID_DELETE);
  EXPECT_THROW(rightClick(), CUserInteractionError);
  wnd.DestroyWindow();
}

// Menus and dialogs of this program's resources, registered at start.
enum : UINT { IDR_CONTEXT = 5300, IDD_REGISTERED = 5301 };
void RegisterUiResources(HINSTANCE h) {
  CMenuTemplateItem popup{MF_POPUP,
                          0,
                          L"Kontext",
                          {{MF_STRING, ID_COPY, L"Kopieren", {}},
                           {MF_SEPARATOR, 0, L"", {}},
                           {MF_STRING | MF_GRAYED, ID_DELETE, L"Löschen", {}}}};
  AfxRegisterMenuTemplate(h, IDR_CONTEXT, {popup});
  AfxRegisterDialogTemplate(
      h, CDialogTemplate(IDD_REGISTERED, L"Registriert", 80, 40).DefPushButton(IDOK, L"OK", CRect(5, 20, 40, 34)));
}
AFX_UI_RESOURCES(RegisterUiResources);

TEST(UiMenu, MenusAndDialogsComeFromTheRegisteredResources) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_CONTEXT));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetMenuItemCount(), 3);
  EXPECT_EQ(popup->GetMenuItemID(0), UINT(ID_COPY));
  EXPECT_EQ(popup->GetMenuState(ID_DELETE, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));

  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.ChooseMenuItem(L"Kopieren").Key(VK_RETURN);
  EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), BOOL(ID_COPY));
  CDialog dlg(IDD_REGISTERED);
  EXPECT_EQ(dlg.DoModal(), IDOK);

  // Once the module's resources are gone, so are its dialogs.
  AfxUnregisterUiResources(AfxGetInstanceHandle());
  EXPECT_EQ(AfxFindDialogTemplate(IDD_REGISTERED), nullptr);
  RegisterUiResources(AfxGetInstanceHandle());
}

TEST(UiMenu, ItemsCanBeCheckedEnabledAndFoundInPopups) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  CMenu sub;
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING, 7, L"Sieben");
  menu.AppendMenu(MF_STRING, 5, L"Fünf");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"Mehr");
  EXPECT_EQ(menu.GetMenuItemCount(), 2);
  EXPECT_EQ(menu.GetMenuItemID(1), UINT(-1));
  EXPECT_EQ(menu.CheckMenuItem(7, MF_CHECKED), UINT(MF_UNCHECKED));  // found inside the popup
  EXPECT_EQ(menu.GetSubMenu(1)->GetMenuState(7, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
  EXPECT_EQ(menu.EnableMenuItem(5, MF_GRAYED), UINT(MF_ENABLED));
  EXPECT_EQ(menu.GetMenuState(5, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
  EXPECT_EQ(menu.CheckMenuItem(99, MF_CHECKED), UINT(-1));
  CString s;
  menu.GetMenuString(1, s, MF_BYPOSITION);
  EXPECT_EQ(s, CString(L"Mehr"));
}

// Property sheet with two pages; each page keeps a number.
enum : UINT { IDD_PAGE_A = 5200, IDD_PAGE_B = 5201, IDC_VALUE = 5202 };

class CNumberPage : public CPropertyPage {
 public:
  CNumberPage(UINT idd, int value) : CPropertyPage(idd), m_value(value) {}
  int m_value;
  int m_applied = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_VALUE, m_value);
    DDV_MinMaxInt(pDX, m_value, 0, 100);
  }
  void OnOK() override {
    ++m_applied;
    CPropertyPage::OnOK();
  }
};

// Tool-tip parameters by kind: given for a set of kinds, asked for one; the others keep none.
TEST(UiTooltipManager, ParametersByKind) {
  CMFCToolTipInfo given;
  given.m_nMaxDescrWidth = 150;
  given.m_bRoundedCorners = TRUE;
  CTooltipManager::SetTooltipParams(AFX_TOOLTIP_TYPE_TAB | AFX_TOOLTIP_TYPE_BUTTON, RUNTIME_CLASS(CToolTipCtrl),
                                    &given);
  CMFCToolTipInfo got;
  CRuntimeClass* cls = nullptr;
  EXPECT_TRUE(CTooltipManager::GetTooltipParams(AFX_TOOLTIP_TYPE_BUTTON, got, &cls));
  EXPECT_EQ(150, got.m_nMaxDescrWidth);
  EXPECT_TRUE(got.m_bRoundedCorners);
  EXPECT_EQ(RUNTIME_CLASS(CToolTipCtrl), cls);
  EXPECT_FALSE(CTooltipManager::GetTooltipParams(AFX_TOOLTIP_TYPE_EDIT, got, &cls));
  EXPECT_EQ(0, got.m_nMaxDescrWidth);  // the defaults
  EXPECT_EQ(nullptr, cls);
  CTooltipManager::Reset();
  EXPECT_FALSE(CTooltipManager::GetTooltipParams(AFX_TOOLTIP_TYPE_TAB, got));
}

// The two pages "Allgemein" and "Berechnung", each with one number field.
void RegisterNumberPages() {
  for (UINT idd : {IDD_PAGE_A, IDD_PAGE_B}) {
    CDialogTemplate t(idd, idd == IDD_PAGE_A ? L"Allgemein" : L"Berechnung", 150, 60, WS_CHILD);
    t.EditText(IDC_VALUE, CRect(5, 5, 60, 17));
    AfxRegisterDialogTemplate(AfxGetResourceHandle(), t);
  }
}

TEST(UiPropertySheet, OkChecksAndAppliesThePagesThatWereShown) {
  RegisterNumberPages();
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CNumberPage a(IDD_PAGE_A, 1), b(IDD_PAGE_B, 2);
  CPropertySheet sheet(L"Einstellungen");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  CString secondTab;
  driver
      .SetText(IDC_VALUE, L"300")  // typed on the page, which is a child window
      .Do([&](CWnd& w) { secondTab = static_cast<CPropertySheet&>(w).GetTabControl()->GetItemText(1); }, L"tabs")
      .Choose(AFX_IDC_TAB_CONTROL, 1)  // leaving the page checks it
      .Answer(IDOK, L"zwischen 0 und 100")
      .SetText(IDC_VALUE, L"30")
      .Choose(AFX_IDC_TAB_CONTROL, 1)
      .SetText(IDC_VALUE, L"40")
      .Press(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(secondTab, CString(L"Berechnung"));
  EXPECT_EQ(a.m_value, 30);
  EXPECT_EQ(b.m_value, 40);
  EXPECT_EQ(a.m_applied, 1);
  EXPECT_EQ(b.m_applied, 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
}

// A page with its own apply step: OK applies it (not only its OnOK), and a page that refuses
// keeps the sheet open on itself.
class CApplyPage : public CNumberPage {
 public:
  using CNumberPage::CNumberPage;
  int m_applyCalls = 0;
  int m_refusals = 1;  // the first apply refuses
  BOOL OnApply() override {
    ++m_applyCalls;
    if (m_refusals > 0) {
      --m_refusals;
      return FALSE;
    }
    return CNumberPage::OnApply();
  }
};

TEST(UiPropertySheet, OkAppliesEveryShownPageAndStaysOpenWhenOneRefuses) {
  RegisterNumberPages();
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CNumberPage a(IDD_PAGE_A, 1);
  CApplyPage b(IDD_PAGE_B, 2);
  CPropertySheet sheet(L"Einstellungen");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  int activeAfterRefusal = -1;
  driver.Choose(AFX_IDC_TAB_CONTROL, 1)
      .Choose(AFX_IDC_TAB_CONTROL, 0)
      .Press(IDOK)  // b refuses: the sheet stays, on b
      .Do([&](CWnd& w) { activeAfterRefusal = static_cast<CPropertySheet&>(w).GetActiveIndex(); }, L"active page")
      .Press(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(activeAfterRefusal, 1);
  EXPECT_EQ(b.m_applyCalls, 2);
  EXPECT_EQ(b.m_applied, 1);  // its OnOK through the default apply, once
  EXPECT_EQ(a.m_applied, 2);  // applied at both presses of OK
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
}

// The list look: the page captions in a list at the left (the tabs hidden), the pages beside
// it, the list choosing the page; a page that refuses to be left keeps the list on it.
TEST(UiPropertySheet, ListLookChoosesPagesFromTheList) {
  RegisterNumberPages();
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  CNumberPage a(IDD_PAGE_A, 1), b(IDD_PAGE_B, 2);
  CMFCPropertySheet sheet(L"Einstellungen");
  sheet.SetLook(CMFCPropertySheet::PropSheetLook_List, 120);
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  const auto check = [&](CWnd& w, int active) {
    auto& s = static_cast<CMFCPropertySheet&>(w);
    CListBox* list = s.GetNavigationList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 2);
    CString second;
    list->GetText(1, second);
    EXPECT_EQ(second, CString(L"Berechnung"));
    EXPECT_EQ(list->GetCurSel(), active);
    EXPECT_EQ(s.GetActiveIndex(), active);
    EXPECT_FALSE(s.GetTabControl()->IsWindowVisible());
    CRect lr, pr;
    list->GetWindowRect(&lr);
    s.GetActivePage()->GetWindowRect(&pr);
    EXPECT_EQ(lr.Width(), 120);
    EXPECT_GE(pr.left, lr.right);
  };
  driver.Do([&](CWnd& w) { check(w, 0); }, L"first")
      .SetText(IDC_VALUE, L"300")
      .Choose(CMFCPropertySheet::kNavigationList, 1)  // refused: the value is out of range
      .Answer(IDOK, L"zwischen 0 und 100")
      .Do([&](CWnd& w) { check(w, 0); }, L"kept")
      .SetText(IDC_VALUE, L"30")
      .Choose(CMFCPropertySheet::kNavigationList, 1)
      .Do([&](CWnd& w) { check(w, 1); }, L"second")
      .Press(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(a.m_value, 30);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
}

// A sheet is placed as a dialog: centred over its owner, or over the screen without one.
TEST(UiPropertySheet, CentresOverItsOwner) {
  CDialogTemplate t(IDD_PAGE_A, L"Allgemein", 150, 60, WS_CHILD);
  t.EditText(IDC_VALUE, CRect(5, 5, 60, 17));
  AfxRegisterDialogTemplate(AfxGetResourceHandle(), t);
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"Besitzer", WS_OVERLAPPEDWINDOW, CRect(100, 50, 900, 650), nullptr, 0));
  for (CWnd* over : {&owner, static_cast<CWnd*>(nullptr)}) {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    CNumberPage a(IDD_PAGE_A, 1);
    CPropertySheet sheet(L"Einstellungen", over);
    sheet.AddPage(&a);
    CRect placed;
    driver.Do([&](CWnd& w) { w.GetWindowRect(&placed); }, L"place").Press(IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    const CRect area =
        over ? CRect(100, 50, 900, 650) : CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GT(placed.Width(), 0);
    EXPECT_LE(std::abs(int(placed.CenterPoint().x - area.CenterPoint().x)), 1) << placed.left;
    EXPECT_LE(std::abs(int(placed.CenterPoint().y - area.CenterPoint().y)), 1) << placed.top;
  }
  owner.DestroyWindow();
}

}  // namespace
