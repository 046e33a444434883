#include "VexaroPlanungUI/symbols/DlgSymbolPalette.h"

#include "DeskUi/DesktopDesign.h"
#include "VexaroPlanungUI/App.h"
#include "VexaroPlanungUI/symbols/DlgSymbols.h"
#include "VexaroPlanungUI/symbols/NodeFilters.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "VexaroPlanungUI/symbols/SymbolLayout.h"
#include "afx/path.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/Localizer.h"
#include "corebase/RegUtil.h"
#include "corebase/Translation.h"
#include "corebase/VexaroVarsMgr.h"
#include "corebase/WndUtil.h"

namespace {

using DlgSymbols::DataText;

// The complex design with colour scheme 0.
bool DarkScheme0() {
  const CDesktopDesignBase* d = CDesktopDesignManager::GetInstance()->GetDesign(1);
  return d && d->GetPropertyInt(Design::eColorScheme) == 0;
}

CString ImageFolder() {
  const CDesktopDesignBase* d = CDesktopDesignManager::GetInstance()->GetDesign(-1);
  return d ? CString(d->GetPropertyStr(Design::eImageFolder, L"")) : CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgSymbols, CModelessDialog)
ON_COMMAND_RANGE(CDlgSymbols::IDC_NEXT, CDlgSymbols::IDC_PREV, &CDlgSymbols::OnStep)
ON_BN_CLICKED(CDlgSymbols::IDC_OPTIONS, &CDlgSymbols::OnOptions)
ON_BN_CLICKED(CDlgSymbols::IDC_SEARCH, &CDlgSymbols::OnSearch)
ON_BN_CLICKED(CDlgSymbols::IDC_FIND_NEXT, &CDlgSymbols::OnFindNext)
ON_CBN_SELCHANGE(CDlgSymbols::IDC_PAGES, &CDlgSymbols::OnSelChangePages)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_MESSAGE(CDlgSymbols::kCheckListsMessage, &CDlgSymbols::OnCheckLists)
END_MESSAGE_MAP()

int CDlgSymbols::CreateWnd(CDlgSymbols*& wnd, CWnd* parent) {
  planung::CModuleResourceScope scope;
  auto dlg = std::make_unique<CDlgSymbols>();
  if (!dlg->Create(parent)) {
    wnd = nullptr;
    return 0;
  }
  wnd = dlg.release();
  return 1;
}

CDlgSymbols::CDlgSymbols() : CModelessDialog(IDD, nullptr) {
  CDialogTemplate t(IDD, L"Symbole", 120, 220, WS_CHILD | WS_CLIPCHILDREN);
  t.PushButton(IDC_PREV, L"", CRect(2, 2, 14, 14), WS_TABSTOP)
      .PushButton(IDC_NEXT, L"", CRect(16, 2, 28, 14), WS_TABSTOP)
      .ComboBox(IDC_PAGES, CRect(30, 2, 80, 100), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .PushButton(IDC_SEARCH, L"", CRect(82, 2, 94, 14), WS_TABSTOP)
      .PushButton(IDC_FIND_NEXT, L"", CRect(95, 2, 107, 14), WS_TABSTOP)
      .PushButton(IDC_OPTIONS, L"", CRect(108, 2, 120, 14), WS_TABSTOP);
  SetTemplate(t);
  struct Entry {
    int id, image;
    const char* tip;
  } entries[] = {{IDC_PREV, -1, "zurück"},
                 {IDC_NEXT, -1, "weiter"},
                 {IDC_OPTIONS, 0, "Optionen"},
                 {IDC_SEARCH, 1, "Symbol suchen"},
                 {IDC_FIND_NEXT, 2, "Nächstes Symbol suchen"}};
  for (const Entry& e : entries) {
    DeskUi::tImageButton b;
    b.nId = e.id;
    b.image.nImageIndex = e.image;
    b.strToolTip = planung::Tr(e.tip);
    imageButtons.Add(b);
  }
  const CString list = planung::GetApp().m_dllModule.Get(CDllModule::eModuleSupport) +
                       DeskUi::AddColorSchemeSuffix(L"ImgList_Symbols") + L".bmp";
  DeskUi::SetBitmaps(imageButtons, DeskUi::LoadImageList(CFilePath(list), 16, 16));
  const CString folder = ImageFolder();
  if (DeskUi::tImageButton* prev = DeskUi::GetButton(IDC_PREV, imageButtons))
    if (prev->pButton) prev->pButton->SetBitmapFile(folder + L"ArrowLeft.bmp", 0x0F00);
  if (DeskUi::tImageButton* next = DeskUi::GetButton(IDC_NEXT, imageButtons))
    if (next->pButton) next->pButton->SetBitmapFile(folder + L"ArrowRight.bmp", 0x0F00);
  EnableResizing();
}

CDlgSymbols::~CDlgSymbols() = default;

void CDlgSymbols::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  for (int i = 0; i < imageButtons.GetSize(); ++i)
    if (imageButtons[i].pButton) DDX_Control(pDX, imageButtons[i].nId, *imageButtons[i].pButton);
  DDX_Control(pDX, IDC_PAGES, pageCombo);
  CString now;
  CVexaroVarsMgr::get(L"SYMBOLS_FILELIST_SUPPORT", now, 1);
  if (!supportList.IsEmpty() && supportList != now && !m_filling) FillPages();
}

BOOL CDlgSymbols::OnInitDialog() {
  CModelessDialog::OnInitDialog();
  DialogEx::OnInitDialog(this, 0x0C060000, planung::GetTranslationModule());
  for (int i = 0; i < imageButtons.GetSize(); ++i) SetTooltip(imageButtons[i].nId, imageButtons[i].strToolTip);
  SetTooltip(IDC_PAGES, planung::Tr("Seiten"));
  SetAligning(IDC_OPTIONS, 2);
  SetTimer(kFillTimer, 10, nullptr);
  return TRUE;
}

void CDlgSymbols::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kFillTimer) {
    KillTimer(nIDEvent);
    FillPages();
    return;
  }
  CModelessDialog::OnTimer(nIDEvent);
}

void CDlgSymbols::OnDestroy() {
  DlgSymbols::ForgetDialog(this);
  CModelessDialog::OnDestroy();
}

LRESULT CDlgSymbols::OnCheckLists(WPARAM, LPARAM) {
  UpdateData(FALSE);
  return 0;
}

void CDlgSymbols::FillPages() {
  m_filling = true;
  pageIndex = -1;
  pages.fileIndex = -1;
  pageCount = 0;
  pageCombo.ResetContent();
  CString standards;
  supportList.Empty();
  CVexaroVarsMgr::get(L"SYMBOLS_FILELIST_SUPPORT", supportList, 1);
  CVexaroVarsMgr::get(L"SYMBOLS_FILELIST_STANDARDS", standards, 1);
  CSymbolFileManager* mgr = CSymbolFileManager::GetInstance();
  mgr->CollectFiles();
  mgr->GetFilesInLists(supportList, standards, pages.files);
  mgr->filesChanged = 0;
  for (CSymbolFile* f : pages.files) pageCount += f->pageCount;
  pages.AddPagesOf(pages.files);
  CString last;
  const bool remembered =
      CRegUtil::GetProfileStringCurUser(planung::DialogsRegPath(), L"DlgSymbols_LastPageName", last);
  const int found = remembered ? pageCombo.FindStringExact(-1, last) : -1;
  const int count = pageCombo.GetCount();
  if (count == 0) {
    pages.HideFrom(0);
    UpdateData(FALSE);
  } else {
    pageCombo.SetCurSel(found >= 0 && found < count ? found : 0);
    OnSelChangePages();
  }
  EnableWindows({IDC_PREV, IDC_NEXT, IDC_PAGES}, count > 0);
  m_filling = false;
}

void CDlgSymbols::OnSelChangePages() {
  const int s = pageCombo.GetCurSel();
  if (s < 0) return;
  pageIndex = s;
  pages.SyncFileIndex();
  RebuildButtons();
}

void CDlgSymbols::RebuildButtons() {
  pages.ResetHighlights();
  CSymbolFileManager* mgr = CSymbolFileManager::GetInstance();
  if (mgr->filesChanged) {
    FillPages();
    return;
  }
  CSymbolFile* file = pages.SelectedFile();
  CNode* page = pages.SelectedPage();
  if (!file || !page) return;
  CRect comboRect, client;
  pageCombo.GetWindowRect(&comboRect);
  ScreenToClient(&comboRect);
  GetClientRect(&client);
  CSize cell(36, 40);
  const int x0 = comboRect.left, y0 = comboRect.bottom + 5;
  int rowHeight = 40;
  if (!planung::GetApp().m_bInRevit) {
    cell.cx = SymbolLayout::PaletteCellWidth(client.right, x0);
    if (WndUtil::GetDPIMult() != 1.0) {
      cell.cy = SymbolLayout::PaletteCellHeight(client.bottom, y0);
      rowHeight = cell.cy;
    }
  }
  helpToolTip.reset();
  CString pageText;
  pageCombo.GetLBText(pageCombo.GetCurSel(), pageText);
  SetTooltip(IDC_PAGES, pageText);
  const CSymbolPages::Look look = CSymbolPages::ReadLook();
  const int mark = look.markCorner, useColor = look.useColor, buttonColor = look.color;
  const bool dark = DarkScheme0();
  COLORREF c1 = 0, c2 = 0;
  if (dark) {
    SetCornerMarkColor(RGB(7, 73, 117));
    c1 = 0x9B9B9B;
    c2 = 0xC0C0C0;
  }
  SymbolLayout::Flow flow(x0, y0, rowHeight);
  size_t n = 0;
  for (CNode* symbol = page->FindChild(L"Symbol"); symbol; symbol = page->FindChild(L"Symbol", symbol)) {
    if (!NodeFilters::CheckSymbolFilters(symbol)) continue;
    bool made = false;
    CSymbolButton* b = pages.Button(this, n, made);
    if (!b) break;
    if (made && dark) {
      b->SetUseXPLook(2);
      b->SetDrawRoundCorners(0);
      b->SetGradientColor(CDesktopButton::kPartFace, c1, c2);
      b->SetGradientColor(CDesktopButton::kPartPressed, 0xC8C138, 0xA39C13);
      b->SetGradientColor(CDesktopButton::kPartHot, 0xFEFEFE, 0xD7D7D7);
      b->SetColor(CDesktopButton::kPartFrame, 0x10000);
    }
    const bool hide = symbol->FindLeaf(L"HideButton") != nullptr;
    COLORREF color = c1, color2 = c2;
    int corner = 0;
    if (!hide) {
      if (std::wcstol(file->GetSymbolValue(symbol, L"UsedInCalculations").GetString(), nullptr, 10) != 0) {
        corner = mark;
        if (useColor) color = color2 = static_cast<COLORREF>(buttonColor);
      }
      pages.Prepare(*b, symbol, corner, 0, color);
      if (dark) b->SetGradientColor(CDesktopButton::kPartFace, color, color2);
      // a help file beside the symbol file gives the rich tooltip
      bool helpTool = false;
      if (const CLeaf* help = symbol->FindLeaf(L"HelpUrl")) {
        const CString plain = CFilePath(CFilePath(file->path).GetDirPath() + help->GetOnlyValue()).Normalized();
        // the region's variant when there is one, else the file itself
        CString path = CLocalizer::instance()->GetLocalizedFileEx(plain, 0, 1, 0, 0);
        if (path.IsEmpty()) path = plain;
        if (!path.IsEmpty() && PathFileExists(path)) {
          if (!helpToolTip) {
            helpToolTip = std::make_unique<vxToolTipCtrl>();
            helpToolTip->Create(this, 0x1E000);
          }
          SetTooltip(b->GetDlgCtrlID(), L"");
          CPoint mouse;
          GetCursorPos(&mouse);
          ScreenToClient(&mouse);
          const VXTOOLTIPINFOEX info(DataText(Symbols::GetSymbolValue(symbol, L"DisplayName")), CString(), 2, 300, 400,
                                     path, 0, mouse, 1500, planung::GetInstanceHandle());
          helpTool = helpToolTip->AddWindowToolEx(b, info) != FALSE;
        }
      }
      if (!helpTool) SetTooltip(b->GetDlgCtrlID(), DataText(Symbols::GetSymbolValue(symbol, L"DisplayName")));
      b->ShowWindow(SW_SHOW);
    } else {
      SetWindowLongPtr(b->GetSafeHwnd(), GWL_USERDATA, reinterpret_cast<LONG_PTR>(symbol));
      b->ShowWindow(SW_HIDE);
    }
    const CSize size = SymbolLayout::ButtonSize(cell, file, symbol);
    const CRect r = flow.Place(size, client.right, symbol->FindLeaf(L"NewRow") != nullptr);
    b->MoveWindow(r.left, r.top, r.Width(), r.Height());
    ++n;
  }
  pages.HideFrom(n);
  if (pageCombo.GetCurSel() >= 0)
    CRegUtil::WriteProfileStringCurUser(planung::DialogsRegPath(), L"DlgSymbols_LastPageName", pageText);
}

void CDlgSymbols::OnStep(UINT nID) {
  if (pages.Step(nID == IDC_NEXT ? 1 : -1)) {
    pageIndex = pageCombo.GetCurSel();
    RebuildButtons();
  }
}

void CDlgSymbols::OnOptions() {
  if (CSymbolPages::Options(this)) RebuildButtons();
}

void CDlgSymbols::OnSearch() {
  pages.SearchBox(this, [this] { RebuildButtons(); });
}

void CDlgSymbols::OnFindNext() {
  pages.Search(this, true, [this] { RebuildButtons(); });
}

BOOL CDlgSymbols::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (nCode == CN_COMMAND && !pHandlerInfo)
    if (CSymbolButton* b = pages.ButtonOf(nID))
      if (!DlgSymbols::OnSymbolClick(b, pages.SelectedFile())) return TRUE;
  return CModelessDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CDlgSymbols::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU) {
    CWnd* under = CWnd::FromHandle(reinterpret_cast<HWND>(wParam));
    if (CSymbolButton* b = under ? pages.ButtonOf(static_cast<UINT>(under->GetDlgCtrlID())) : nullptr) {
      const int r = DlgSymbols::EditSymbol(this, b, pages.SelectedFile());
      if (r == -2) return 0;
      if (r == 1) RebuildButtons();
    }
  } else if (message == WM_KEYUP && HandleKey(static_cast<UINT>(wParam))) {
    return 0;
  }
  return CModelessDialog::WindowProc(message, wParam, lParam);
}

BOOL CDlgSymbols::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYUP && HandleKey(static_cast<UINT>(pMsg->wParam))) return TRUE;
  return CModelessDialog::PreTranslateMessage(pMsg);
}

bool CDlgSymbols::HandleKey(UINT key) {
  return CSymbolPages::HandleKey(
      key, [this] { FillPages(); }, [this] { OnSearch(); }, [this] { OnFindNext(); });
}
