// The dialog base: control anchors, the window position in the registry,
// showing and enabling controls, tooltips, modeless dialogs, translation.
#include "corebase/DialogExt.h"

#include "CoreUiSupport.h"
#include "corebase/Translation.h"

#include <algorithm>

// ---------------------------------------------------------------- anchors

namespace {

struct Anchor {
  int moveX, moveY, growX, growY;  // each 0 or 1: how the delta is applied
};

Anchor anchorOf(int code) {
  switch (code) {
    case 1: return {0, 0, 1, 0};
    case 2: return {0, 0, 0, 1};
    case 5: return {1, 0, 0, 0};
    case 7: return {0, 1, 0, 0};
    case 10: return {1, 1, 0, 0};
    case 11: return {0, 1, 1, 0};
    case 13: return {0, 0, 0, 1};
    case 14: return {1, 0, 0, 1};
    case 16: return {0, 0, 1, 1};
    default: return {0, 0, 0, 0};
  }
}

bool isTranslatedClass(const CString& cls) {
  return cls.CompareNoCase(WC_STATIC) == 0 || cls.CompareNoCase(WC_BUTTON) == 0;
}

}  // namespace

void CWindowResizing::SetAligning(UINT nID, int nAlign) { m_align[nID] = nAlign; }

int CWindowResizing::GetAligning(UINT nID) const {
  auto it = m_align.find(nID);
  return it == m_align.end() ? 0 : it->second;
}

void CWindowResizing::InitResizing(CWnd* pWnd) {
  CRect client;
  pWnd->GetClientRect(&client);
  m_initialClient = CSize(client.Width(), client.Height());
  m_initialRects.clear();
  for (const auto& [id, code] : m_align) {
    (void)code;
    if (CWnd* ctrl = pWnd->GetDlgItem(static_cast<int>(id))) {
      CRect r;
      ctrl->GetWindowRect(&r);
      pWnd->ScreenToClient(&r);
      m_initialRects[id] = r;
    }
  }
  m_resizeReady = true;
}

void CWindowResizing::ApplyResizing(CWnd* pWnd, int cx, int cy) {
  if (!m_resizeReady) return;
  const int dx = cx - m_initialClient.cx;
  const int dy = cy - m_initialClient.cy;
  for (const auto& [id, r] : m_initialRects) {
    CWnd* ctrl = pWnd->GetDlgItem(static_cast<int>(id));
    if (!ctrl) continue;
    const Anchor a = anchorOf(GetAligning(id));
    const int x = r.left + a.moveX * dx;
    const int y = r.top + a.moveY * dy;
    const int w = std::max(0, r.Width() + a.growX * dx);
    const int h = std::max(0, r.Height() + a.growY * dy);
    ctrl->MoveWindow(x, y, w, h);
  }
}

// ---------------------------------------------------------------- CDialogExt

IMPLEMENT_DYNAMIC(CDialogExt, CDialog)

BEGIN_MESSAGE_MAP(CDialogExt, CDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CDialogExt::CDialogExt(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CDialogExt::~CDialogExt() = default;

void CDialogExt::SetRegistryPath(LPCTSTR lpszKey, LPCTSTR lpszValueName) {
  m_regKey = lpszKey ? lpszKey : L"";
  m_regValue = lpszValueName ? lpszValueName : L"";
  if (!m_regValue.IsEmpty() && m_regValue.Right(7).CompareNoCase(L"_WndPos") != 0) m_regValue += L"_WndPos";
}

BOOL CDialogExt::RestorePosition(int bSize, int cx, int cy) {
  if (!m_hWnd || m_regKey.IsEmpty() || m_regValue.IsEmpty()) return FALSE;
  CRect current;
  GetWindowRect(&current);
  CString stored;
  int left = 0, top = 0, right = 0, bottom = 0;
  const bool found = coreui::readUserRegistryString(m_regKey.GetString(), m_regValue.GetString(), stored) &&
                     coreui::parseRect(stored.GetString(), left, top, right, bottom);
  if (!found) {
    if (bSize && cx > 0 && cy > 0) MoveWindow(current.left, current.top, cx, cy);
    return FALSE;
  }
  int width = current.Width(), height = current.Height();
  if (bSize && (m_bResizing || (GetStyle() & WS_THICKFRAME))) {
    width = right - left;
    height = bottom - top;
  }
  if (m_minSize.cx > 0) width = std::max<int>(width, m_minSize.cx);
  if (m_minSize.cy > 0) height = std::max<int>(height, m_minSize.cy);
  MoveWindow(left, top, width, height);
  return TRUE;
}

BOOL CDialogExt::SavePosition() {
  if (!m_hWnd || m_regKey.IsEmpty() || m_regValue.IsEmpty()) return FALSE;
  CRect r;
  GetWindowRect(&r);
  CString value;
  value.Format(L"%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
  return coreui::writeUserRegistryString(m_regKey.GetString(), m_regValue.GetString(), value.GetString());
}

void CDialogExt::ShowWindows(std::initializer_list<UINT> ids, int nCmdShow) {
  ShowWindows(std::vector<UINT>(ids), nCmdShow);
}

void CDialogExt::ShowWindows(const std::vector<UINT>& ids, int nCmdShow) {
  for (UINT id : ids)
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->ShowWindow(nCmdShow);
}

void CDialogExt::EnableWindows(std::initializer_list<UINT> ids, BOOL bEnable) {
  EnableWindows(std::vector<UINT>(ids), bEnable);
}

void CDialogExt::EnableWindows(const std::vector<UINT>& ids, BOOL bEnable) {
  for (UINT id : ids)
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(bEnable);
}

void CDialogExt::AdjustControlWidths(std::initializer_list<UINT> ids) {
  for (UINT id : ids) {
    CWnd* w = GetDlgItem(static_cast<int>(id));
    if (!w) continue;
    CString text;
    w->GetWindowText(text);
    CRect r;
    w->GetWindowRect(&r);
    ScreenToClient(&r);
    const int needed = text.GetLength() * 6 + 16;
    if (needed > r.Width()) w->MoveWindow(r.left, r.top, needed, r.Height());
  }
}

void CDialogExt::AddTooltip(CWnd* pWnd, LPCTSTR lpszText) {
  if (!pWnd || !lpszText) return;
  SetTooltip(static_cast<UINT>(pWnd->GetDlgCtrlID()), lpszText);
}

void CDialogExt::SetTooltip(UINT nID, LPCTSTR lpszText) { m_tooltips[nID] = lpszText ? lpszText : L""; }

CString CDialogExt::GetTooltip(UINT nID) const {
  auto it = m_tooltips.find(nID);
  return it == m_tooltips.end() ? CString() : it->second;
}

INT_PTR CDialogExt::DoModal() { return CDialog::DoModal(); }

BOOL CDialogExt::OnInitDialog() {
  const BOOL result = CDialog::OnInitDialog();
  if (m_bResizing) {
    ModifyStyle(0, WS_THICKFRAME);
    InitResizing(this);
  }
  return result;
}

BOOL CDialogExt::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (nCode == CN_COMMAND && !pHandlerInfo) m_nLastCommandId = nID;
  return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDialogExt::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_bResizing && nType != SIZE_MINIMIZED) ApplyResizing(this, cx, cy);
}

void CDialogExt::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  CDialog::OnGetMinMaxInfo(lpMMI);
  if (m_minSize.cx > 0) lpMMI->ptMinTrackSize.x = m_minSize.cx;
  if (m_minSize.cy > 0) lpMMI->ptMinTrackSize.y = m_minSize.cy;
}

void CDialogExt::OnDestroy() {
  SavePosition();
  CDialog::OnDestroy();
}

// ---------------------------------------------------------------- CModelessDialog

IMPLEMENT_DYNAMIC(CModelessDialog, CDialogExt)

BEGIN_MESSAGE_MAP(CModelessDialog, CDialogExt)
ON_WM_CTLCOLOR()
ON_MESSAGE(WM_CTLCOLORDLG, &CModelessDialog::OnCtlColorDlg)
END_MESSAGE_MAP()

CModelessDialog::CModelessDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialogExt(nIDTemplate, pParentWnd) {}

BOOL CModelessDialog::Create(CWnd* pParentWnd) {
  if (pParentWnd) m_pParentWnd = pParentWnd;
  if (const CDialogTemplate* tmpl = GetTemplate()) return CreateIndirect(*tmpl, m_pParentWnd);
  return CDialog::Create(m_nIDTemplate, m_pParentWnd);
}

BOOL CModelessDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return CDialog::Create(nIDTemplate, pParentWnd); }

void CModelessDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  DestroyWindow();
}

void CModelessDialog::OnCancel() { DestroyWindow(); }

HBRUSH CModelessDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (m_pfnCtlColor)
    if (HBRUSH brush = m_pfnCtlColor(pDC, pWnd, nCtlColor)) return brush;
  return CDialogExt::OnCtlColor(pDC, pWnd, nCtlColor);
}

LRESULT CModelessDialog::OnCtlColorDlg(WPARAM wParam, LPARAM) {
  if (!m_pfnCtlColor) return 0;
  CDC* dc = wParam ? CDC::FromHandle(reinterpret_cast<HDC>(wParam)) : nullptr;
  return reinterpret_cast<LRESULT>(m_pfnCtlColor(dc, this, CTLCOLOR_DLG));
}

// ---------------------------------------------------------------- DialogEx

namespace DialogEx {

void TranslateWindow(CWnd* pWnd, CTranslationModule* pModule) {
  if (!pWnd || !pWnd->GetSafeHwnd() || !pModule) return;
  CString caption;
  pWnd->GetWindowText(caption);
  if (!caption.IsEmpty()) pWnd->SetWindowText(pModule->TranslateText(caption.GetString()));
  for (CWnd* child = pWnd->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (!isTranslatedClass(child->GetClassName())) continue;
    CString text;
    child->GetWindowText(text);
    if (!text.IsEmpty()) child->SetWindowText(pModule->TranslateText(text.GetString()));
  }
}

BOOL OnInitDialog(CWnd* pDlg, UINT nFlags, CTranslationModule* pModule) {
  if (!pDlg || !pDlg->GetSafeHwnd()) return FALSE;
  if (auto* dlg = dynamic_cast<CDialog*>(pDlg)) dlg->m_nIDHelp = nFlags;
  TranslateWindow(pDlg, pModule);
  return TRUE;
}

BOOL IsModalDialog(CWnd* pWnd) {
  auto* dlg = dynamic_cast<CDialog*>(pWnd);
  return dlg && dlg->IsModal();
}

UINT GetHelpID(CWnd* pWnd) {
  auto* dlg = dynamic_cast<CDialog*>(pWnd);
  return dlg ? dlg->m_nIDHelp : 0;
}

}  // namespace DialogEx
