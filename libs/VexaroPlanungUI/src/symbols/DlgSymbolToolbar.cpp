#include "VexaroPlanungUI/symbols/DlgSymbolToolbar.h"

#include <cmath>

#include "DeskUi/DesktopDesign.h"
#include "DeskUi/ImageButtons.h"
#include "VexaroPlanungUI/App.h"
#include "VexaroPlanungUI/symbols/DlgSymbols.h"
#include "VexaroPlanungUI/symbols/NodeFilters.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "VexaroPlanungUI/symbols/SymbolLayout.h"
#include "VexaroPlanungUI/symbols/SymbolToolbarManager.h"
#include "afx/path.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/Icons.h"
#include "corebase/RegUtil.h"
#include "corebase/VexaroVarsMgr.h"
#include "corebase/WndUtil.h"

namespace {

int ValueInt(const CString& s) { return static_cast<int>(std::wcstol(s.GetString(), nullptr, 10)); }

constexpr UINT kStretchOn = 1151, kStretchOff = 1152, kStandardBitmap = 1145;

}  // namespace

BEGIN_MESSAGE_MAP(CDlgSymbolToolbar, CDialogExt)
ON_CBN_SELCHANGE(CDlgSymbolToolbar::IDC_PAGES, &CDlgSymbolToolbar::OnSelChangePages)
ON_COMMAND_RANGE(CDlgSymbolToolbar::IDC_NEXT, CDlgSymbolToolbar::IDC_PREV, &CDlgSymbolToolbar::OnStep)
ON_BN_CLICKED(CDlgSymbolToolbar::IDC_STANDARD_SIZE, &CDlgSymbolToolbar::OnStandardSize)
ON_BN_CLICKED(CDlgSymbolToolbar::IDC_STRETCH, &CDlgSymbolToolbar::OnStretch)
ON_BN_CLICKED(CDlgSymbolToolbar::IDC_OPTIONS, &CDlgSymbolToolbar::OnOptions)
ON_BN_CLICKED(CDlgSymbolToolbar::IDC_SEARCH, &CDlgSymbolToolbar::OnSearch)
ON_BN_CLICKED(CDlgSymbolToolbar::IDC_FIND_NEXT, &CDlgSymbolToolbar::OnFindNext)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_MESSAGE(CDlgSymbolToolbar::kHitTestMessage, &CDlgSymbolToolbar::OnHitTest)
END_MESSAGE_MAP()

CDlgSymbolToolbar::CDlgSymbolToolbar() : CDialogExt(IDD, nullptr) {
  CDialogTemplate t(IDD, L"Symbole", 230, 80, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  t.PushButton(IDC_PREV, L"", CRect(2, 2, 14, 14), WS_TABSTOP)
      .PushButton(IDC_NEXT, L"", CRect(16, 2, 28, 14), WS_TABSTOP)
      .ComboBox(IDC_PAGES, CRect(30, 2, 130, 100), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .PushButton(IDC_STANDARD_SIZE, L"", CRect(150, 2, 162, 14), WS_TABSTOP)
      .PushButton(IDC_STRETCH, L"", CRect(163, 2, 175, 14), WS_TABSTOP)
      .PushButton(IDC_SEARCH, L"", CRect(176, 2, 188, 14), WS_TABSTOP)
      .PushButton(IDC_FIND_NEXT, L"", CRect(189, 2, 201, 14), WS_TABSTOP)
      .PushButton(IDC_OPTIONS, L"", CRect(202, 2, 214, 14), WS_TABSTOP);
  SetTemplate(t);
  EnableResizing();
}

CDlgSymbolToolbar::~CDlgSymbolToolbar() = default;

void CDlgSymbolToolbar::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGES, pageCombo);
  DDX_Control(pDX, IDC_PREV, prevButton);
  DDX_Control(pDX, IDC_NEXT, nextButton);
  DDX_Control(pDX, IDC_STANDARD_SIZE, standardSizeButton);
  DDX_Control(pDX, IDC_STRETCH, stretchButton);
  DDX_Control(pDX, IDC_OPTIONS, optionsButton);
  DDX_Control(pDX, IDC_SEARCH, searchButton);
  DDX_Control(pDX, IDC_FIND_NEXT, findNextButton);
}

BOOL CDlgSymbolToolbar::OnInitDialog() {
  CDialogExt::OnInitDialog();
  DialogEx::OnInitDialog(this, 0x0BF00000, planung::GetTranslationModule());
  SetTooltip(IDC_PREV, planung::Tr("zurück"));
  SetTooltip(IDC_NEXT, planung::Tr("weiter"));
  SetTooltip(IDC_PAGES, planung::Tr("Seiten"));
  SetTooltip(IDC_STANDARD_SIZE, planung::Tr("Standard-Größe"));
  SetTooltip(IDC_STRETCH, planung::Tr("Schaltflächen strecken/nicht strecken"));
  SetTooltip(IDC_OPTIONS, planung::Tr("Optionen"));
  SetTooltip(IDC_SEARCH, planung::Tr("Symbol suchen"));
  SetTooltip(IDC_FIND_NEXT, planung::Tr("Nächstes Symbol suchen"));

  const HINSTANCE res = planung::GetResourceHandle();
  CImageList* list = DeskUi::LoadImageList(
      CFilePath(planung::GetApp().m_dllModule.Get(CDllModule::eModuleSupport) + L"ImgList_Symbols_1.bmp"), 16, 16);
  CString folder;
  if (const CDesktopDesignBase* d = CDesktopDesignManager::GetInstance()->GetDesign(-1))
    folder = d->GetPropertyStr(Design::eImageFolder, L"");
  folder.Replace(L"_0", L"_1");
  prevButton.SetBitmapFile(folder + L"ArrowLeft.bmp", 0x0F00);
  nextButton.SetBitmapFile(folder + L"ArrowRight.bmp", 0x0F00);
  standardSizeButton.SetBitmapId(kStandardBitmap, res);
  stretchButton.SetBitmapId(kStandardBitmap, res);
  if (list) {
    optionsButton.SetBitmapImageList(list);
    optionsButton.SetBitmapImageIndex(0);
    searchButton.SetBitmapImageList(list);
    searchButton.SetBitmapImageIndex(1);
    findNextButton.SetBitmapImageList(list);
    findNextButton.SetBitmapImageIndex(2);
  }
  for (CDesktopButton* b :
       {&prevButton, &nextButton, &standardSizeButton, &stretchButton, &optionsButton, &searchButton, &findNextButton})
    b->SetNoDefaultButton(TRUE);
  int stretch = 0;
  if (CRegUtil::GetProfileIntCurUser(RegKey(), L"StretchButtons", stretch)) stretchButtons = stretch;
  stretchButton.SetBitmapId(stretchButtons > 0 ? kStretchOn : kStretchOff, res);

  CString standards, user;
  CSymbolFileManager::GetInstance()->GetSymbolDirsForTrade(trade, standards, user, 1);
  const CString folderForIcon = PathIsDirectory(standards) ? standards : PathIsDirectory(user) ? user : CString();
  if (!folderForIcon.IsEmpty())
    LoadIcons(this, CDirPath(folderForIcon).AppendDir(CDirPath(folderForIcon).GetDirName() + L".ico"));
  for (UINT id : {IDC_STANDARD_SIZE, IDC_STRETCH, IDC_OPTIONS, IDC_SEARCH, IDC_FIND_NEXT}) SetAligning(id, 5);
  SetMinSize(329, 108);
  CRect w;
  GetWindowRect(&w);
  initialWidth = w.Width();
  initialHeight = w.Height();
  SetTimer(kFillTimer, 10, nullptr);
  return TRUE;
}

void CDlgSymbolToolbar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kFillTimer) {
    KillTimer(nIDEvent);
    FillPages();
    return;
  }
  CDialogExt::OnTimer(nIDEvent);
}

void CDlgSymbolToolbar::FillPages() {
  pages.fileIndex = -1;
  pageCombo.ResetContent();
  CSymbolFileManager* mgr = CSymbolFileManager::GetInstance();
  mgr->CollectFiles();
  mgr->GetFilesForTrade(trade, pages.files, planung::GetApp().m_bInRevit ? nullptr : L"Toolbar_", 1);
  mgr->filesChanged = 0;
  pages.AddPagesOf(pages.files);
  pageIndexName.Format(L"%s_PageIndex", trade.GetString());
  const int count = pageCombo.GetCount();
  if (count > 0) {
    int index = 0;
    if (!CRegUtil::GetProfileIntCurUser(RegKey(), pageIndexName, index) || index < 0 || index >= count) index = 0;
    pageCombo.SetCurSel(index);
    pages.SyncFileIndex();
    RebuildButtons();
  } else {
    pages.HideFrom(0);
  }
  EnableWindows({IDC_PREV, IDC_NEXT, IDC_PAGES}, count > 0);
}

void CDlgSymbolToolbar::OnSelChangePages() {
  pages.SyncFileIndex();
  RebuildButtons();
}

void CDlgSymbolToolbar::RebuildButtons() {
  pages.ResetHighlights();
  CSymbolFileManager* mgr = CSymbolFileManager::GetInstance();
  if (mgr->filesChanged) {
    FillPages();
    return;
  }
  CSymbolFile* file = pages.SelectedFile();
  CNode* page = pages.SelectedPage();
  if (!file || !page) return;
  CRect prev, client, window;
  prevButton.GetWindowRect(&prev);
  ScreenToClient(&prev);
  GetClientRect(&client);
  GetWindowRect(&window);
  CSize cell(36, 40);
  const int x0 = prev.left, y0 = prev.bottom + 5;
  int rowHeight = 40;
  if (stretchButtons) {
    cell.cx = SymbolLayout::StretchedCellWidth(client.Width(), x0);
    cell.cy = rowHeight = SymbolLayout::StretchedCellHeight(client.Height(), y0);
  } else if (WndUtil::GetDPIMult() != 1.0) {
    const int extraW = window.Width() - client.Width(), extraH = window.Height() - client.Height();
    cell.cx = SymbolLayout::StretchedCellWidth(initialWidth - extraW, x0);
    cell.cy = rowHeight = SymbolLayout::StretchedCellHeight(initialHeight - extraH, y0);
  }
  CString pageText;
  pageCombo.GetLBText(pageCombo.GetCurSel(), pageText);
  SetTooltip(IDC_PAGES, pageText);

  slideSize = CSize(0, 0);
  if (const CLeaf* slideLeaf = page->FindLeaf(L"SlideName")) {
    if (!pageSlide) pageSlide = std::make_unique<CSlide>();
    pageSlide->SetForegroundColor(0);
    pageSlide->Load(nullptr, CFilePath(file->path).GetDirPath() + L"Slides\\" + slideLeaf->GetOnlyValue());
    const CLeaf* sizeLeaf = page->FindLeaf(L"SlideSize");
    slideSize =
        sizeLeaf ? SymbolLayout::ParseSize(sizeLeaf->GetOnlyValue()) : CSize(pageSlide->highX, pageSlide->highY);
  } else if (pageSlide && pageSlide->IsLoaded()) {
    pageSlide->Clear();
    Invalidate();
  }
  const int fixed = Symbols::GetSymbolValueInt(page, L"FixedLayout", 0);
  const CSymbolPages::Look look = CSymbolPages::ReadLook();
  const int mark = look.markCorner, useColor = look.useColor, buttonColor = look.color;
  SymbolLayout::Flow flow(x0, y0, rowHeight);
  size_t n = 0;
  for (CNode* symbol = page->FindChild(L"Symbol"); symbol; symbol = page->FindChild(L"Symbol", symbol)) {
    if (!NodeFilters::CheckSymbolFilters(symbol)) continue;
    const bool hide = symbol->FindLeaf(L"HideButton") != nullptr;
    if (hide && !stretchButtons) continue;  // the button serves the next symbol
    bool made = false;
    CSymbolButton* b = pages.Button(this, n, made);
    if (!b) break;
    if (made) b->SetDrawRoundCorners(0);
    const bool calc = ValueInt(file->GetSymbolValue(symbol, L"UsedInCalculations")) != 0;
    const COLORREF color = calc && useColor > 0 ? static_cast<COLORREF>(buttonColor) : 0;
    pages.Prepare(*b, symbol, calc ? mark : 0, calc ? 1 : 0, color);
    SetTooltip(b->GetDlgCtrlID(), DlgSymbols::DataText(Symbols::GetSymbolValue(symbol, L"DisplayName")));
    b->ShowWindow(hide ? SW_HIDE : SW_SHOW);
    CRect r;
    if (fixed) {
      if (!SymbolLayout::FixedRect(file->GetSymbolValue(symbol, L"Pos"), slideSize, client, r)) {
        b->ShowWindow(SW_HIDE);
        ++n;
        continue;
      }
    } else {
      r = flow.Place(SymbolLayout::ButtonSize(cell, file, symbol), client.right);
    }
    b->MoveWindow(r.left, r.top, r.Width(), r.Height());
    ++n;
  }
  pages.HideFrom(n);
  CRegUtil::WriteProfileIntCurUser(RegKey(), pageIndexName, pageCombo.GetCurSel());
}

void CDlgSymbolToolbar::OnPaint() {
  CPaintDC dc(this);
  if (pageSlide && pageSlide->IsLoaded()) {
    CRect r;
    GetClientRect(&r);
    r.DeflateRect(1, 1);
    pageSlide->Draw(&dc, r, 1);
  }
}

void CDlgSymbolToolbar::OnSize(UINT nType, int cx, int cy) {
  CDialogExt::OnSize(nType, cx, cy);
  if (pageCombo.GetSafeHwnd()) RebuildButtons();
}

void CDlgSymbolToolbar::OnStep(UINT nID) {
  if (pages.Step(nID == IDC_NEXT ? 1 : -1)) RebuildButtons();
}

void CDlgSymbolToolbar::OnStandardSize() {
  SetWindowPos(nullptr, 0, 0, initialWidth, initialHeight, SWP_NOMOVE | SWP_NOZORDER);
  RebuildButtons();
}

void CDlgSymbolToolbar::OnStretch() {
  stretchButtons = stretchButtons ? 0 : 1;
  stretchButton.SetBitmapId(stretchButtons ? kStretchOn : kStretchOff, planung::GetResourceHandle());
  CRegUtil::WriteProfileIntCurUser(RegKey(), L"StretchButtons", stretchButtons);
  RebuildButtons();
}

void CDlgSymbolToolbar::OnOptions() {
  if (CSymbolPages::Options(this)) RebuildButtons();
}

void CDlgSymbolToolbar::OnSearch() {
  pages.SearchBox(this, [this] { RebuildButtons(); });
}

void CDlgSymbolToolbar::OnFindNext() {
  pages.Search(this, true, [this] { RebuildButtons(); });
}

void CDlgSymbolToolbar::OnDestroy() {
  CRegUtil::WriteProfileIntCurUser(RegKey(), pageIndexName.IsEmpty() ? CString(trade + L"_PageIndex") : pageIndexName,
                                   pageCombo.GetSafeHwnd() ? pageCombo.GetCurSel() : -1);
  DlgSymbols::ForgetDialog(this);
  CDialogExt::OnDestroy();
}

void CDlgSymbolToolbar::OnCancel() {
  CDialogExt::OnCancel();
  CSymbolToolbarManager::GetInstance()->CloseToolbar(this);
}

void CDlgSymbolToolbar::OnClose() {
  Default();
  CSymbolToolbarManager::GetInstance()->CloseToolbar(this);
}

LRESULT CDlgSymbolToolbar::OnHitTest(WPARAM, LPARAM) {
  CPoint p;
  GetCursorPos(&p);
  CRect r;
  GetWindowRect(&r);
  return r.PtInRect(p) ? 1 : 0;
}

BOOL CDlgSymbolToolbar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (nCode == CN_COMMAND && !pHandlerInfo)
    if (CSymbolButton* b = pages.ButtonOf(nID))
      if (!DlgSymbols::OnSymbolClick(b, pages.SelectedFile())) return TRUE;
  return CDialogExt::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CDlgSymbolToolbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU) {
    CWnd* under = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
    if (CSymbolButton* b = under ? pages.ButtonOf(static_cast<UINT>(under->GetDlgCtrlID())) : nullptr) {
      if (DlgSymbols::EditSymbol(this, b, pages.SelectedFile()) == 1) RebuildButtons();
    } else {
      EditPageTitle();
    }
    return 0;
  }
  if (message == WM_KEYUP && HandleKey(static_cast<UINT>(wParam))) return 0;
  if (message == WM_MOUSEMOVE && !planung::GetApp().m_bInRevit) {
    const LRESULT r = CDialogExt::WindowProc(message, wParam, lParam);
    CWnd* focus = GetFocus();
    if (!focus || (focus != this && !IsChild(focus))) SetFocus();
    return r;
  }
  return CDialogExt::WindowProc(message, wParam, lParam);
}

bool CDlgSymbolToolbar::HandleKey(UINT key) {
  return CSymbolPages::HandleKey(
      key, [this] { FillPages(); }, [this] { OnSearch(); }, [this] { OnFindNext(); });
}

void CDlgSymbolToolbar::EditPageTitle() {
  CNode* page = pages.SelectedPage();
  CSymbolFile* file = pages.SelectedFile();
  if (!page || !file) return;
  planung::CModuleResourceScope scope;
  CDlgSymbolToolbarProperties dlg(this);
  dlg.file = file;
  dlg.page = page;
  if (dlg.DoModal() != IDOK || !dlg.modified) return;
  const int index = pageCombo.GetCurSel();
  pageCombo.SetRedraw(FALSE);
  pageCombo.DeleteString(index);
  pageCombo.InsertString(index, dlg.title);
  pageCombo.SetItemData(index, reinterpret_cast<DWORD_PTR>(page));
  pageCombo.SetCurSel(index);
  pageCombo.SetRedraw(TRUE);
  pageCombo.Invalidate();
  if (!file->Save()) AfxMessageBox(planung::Tr("Änderungen konnten nicht gespeichert werden."), MB_ICONEXCLAMATION);
}

BEGIN_MESSAGE_MAP(CDlgSymbolToolbarProperties, CDialogExt)
ON_EN_CHANGE(CDlgSymbolToolbarProperties::IDC_TITLE, &CDlgSymbolToolbarProperties::OnTitleChange)
END_MESSAGE_MAP()

CDlgSymbolToolbarProperties::CDlgSymbolToolbarProperties(CWnd* pParent) : CDialogExt(IDD, pParent) {
  CDialogTemplate t(IDD, L"Eigenschaften", 240, 76, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  t.GroupBox(IDC_STATIC, L"Titel", CRect(7, 4, 233, 50))
      .EditText(IDC_TITLE, CRect(14, 16, 226, 28), ES_AUTOHSCROLL | WS_TABSTOP)
      .EditText(IDC_PATH, CRect(14, 32, 226, 44), ES_AUTOHSCROLL | ES_READONLY)
      .DefPushButton(IDOK, L"OK", CRect(128, 56, 178, 70), WS_TABSTOP)
      .PushButton(IDCANCEL, L"Abbrechen", CRect(183, 56, 233, 70), WS_TABSTOP);
  SetTemplate(t);
}

INT_PTR CDlgSymbolToolbarProperties::DoModal() {
  planung::CModuleResourceScope scope;
  return CDialogExt::DoModal();
}

void CDlgSymbolToolbarProperties::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TITLE, title);
}

BOOL CDlgSymbolToolbarProperties::OnInitDialog() {
  m_filling = true;
  title = DlgSymbols::DataText(Symbols::GetSymbolValue(page, L"DisplayName"));
  CDialogExt::OnInitDialog();
  DialogEx::OnInitDialog(this, 0x0BF10000, planung::GetTranslationModule());
  int master = 0;
  CVexaroVarsMgr::get(L"VX3D_RIDAZOMODE", master, 1);
  if (file && file->inSupport && master == 0)
    if (CWnd* w = GetDlgItem(IDC_TITLE)) w->SendMessage(EM_SETREADONLY, TRUE, 0);
  if (file) SetDlgItemText(IDC_PATH, file->path);
  m_filling = false;
  modified = 0;
  return TRUE;
}

void CDlgSymbolToolbarProperties::OnTitleChange() {
  if (!m_filling) modified = 1;
}

void CDlgSymbolToolbarProperties::OnOK() {
  CDialogExt::OnOK();
  if (modified && page) {
    if (CLeaf* leaf = page->FindLeaf(L"DisplayName"))
      leaf->SetOnlyValue(title, L':');
    else
      page->AddLeaf(new CLeaf(L"DisplayName", title, false));
  }
}
