// Header, tool tips, status and tool bars, views and form views on the
// headless model: their items live with the window (as a tab control's do).
#include "afx/document.h"
#include "ui/native.h"

using afxui::Find;
using afxui::Window;

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CFormView, CView)

namespace {
std::vector<afxui::TabEntry>* Items(const CWnd* p) {
  Window* w = Find(p->m_hWnd);
  return w ? &w->tabs : nullptr;
}
afxui::TabEntry* At(const CWnd* p, int i) {
  auto* items = Items(p);
  return items && i >= 0 && i < int(items->size()) ? &(*items)[size_t(i)] : nullptr;
}
}  // namespace

// ---- header

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_HEADER, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CHeaderCtrl::GetItemCount() const {
  auto* items = Items(this);
  return items ? int(items->size()) : -1;
}
int CHeaderCtrl::InsertItem(int nPos, HDITEM* phdi) {
  auto* items = Items(this);
  if (!items || !phdi) return -1;
  nPos = std::clamp(nPos, 0, int(items->size()));
  afxui::TabEntry e;
  if ((phdi->mask & HDI_TEXT) && phdi->pszText) e.text = phdi->pszText;
  if (phdi->mask & HDI_LPARAM) e.data = DWORD_PTR(phdi->lParam);
  if (phdi->mask & HDI_WIDTH) e.image = phdi->cxy;
  items->insert(items->begin() + nPos, e);
  return nPos;
}
BOOL CHeaderCtrl::DeleteItem(int nPos) {
  auto* items = Items(this);
  if (!At(this, nPos)) return FALSE;
  items->erase(items->begin() + nPos);
  return TRUE;
}
BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* p) const {
  afxui::TabEntry* e = At(this, nPos);
  if (!e || !p) return FALSE;
  if ((p->mask & HDI_TEXT) && p->pszText && p->cchTextMax > 0) {
    int n = std::min(e->text.GetLength(), p->cchTextMax - 1);
    std::copy(e->text.GetString(), e->text.GetString() + n, p->pszText);
    p->pszText[n] = 0;
  }
  if (p->mask & HDI_LPARAM) p->lParam = LPARAM(e->data);
  if (p->mask & HDI_WIDTH) p->cxy = e->image;
  return TRUE;
}
BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* p) {
  afxui::TabEntry* e = At(this, nPos);
  if (!e || !p) return FALSE;
  if ((p->mask & HDI_TEXT) && p->pszText) e->text = p->pszText;
  if (p->mask & HDI_LPARAM) e->data = DWORD_PTR(p->lParam);
  if (p->mask & HDI_WIDTH) e->image = p->cxy;
  return TRUE;
}

// ---- tool tips: one entry per tool, data = the tool's window, text empty
// for a callback tool.

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  return CWnd::CreateEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, CRect(0, 0, 0, 0), pParentWnd, 0);
}
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT, UINT_PTR) {
  auto* items = Items(this);
  if (!items || !pWnd) return FALSE;
  afxui::TabEntry e;
  e.data = DWORD_PTR(pWnd->m_hWnd);
  e.image = lpszText == LPSTR_TEXTCALLBACK ? 1 : 0;
  if (lpszText && lpszText != LPSTR_TEXTCALLBACK) e.text = lpszText;
  items->push_back(e);
  return TRUE;
}
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR) {
  if (auto* items = Items(this); items && pWnd)
    std::erase_if(*items, [&](const afxui::TabEntry& e) { return e.data == DWORD_PTR(pWnd->m_hWnd); });
}
void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR) {
  if (auto* items = Items(this); items && pWnd)
    for (auto& e : *items)
      if (e.data == DWORD_PTR(pWnd->m_hWnd)) e.text = lpszText ? lpszText : L"", e.image = 0;
}
int CToolTipCtrl::GetToolCount() const {
  auto* items = Items(this);
  return items ? int(items->size()) : 0;
}
CString CToolTipCtrl::GetText(CWnd* pWnd) const {
  auto* items = Items(this);
  if (!items || !pWnd) return CString();
  for (auto& e : *items) {
    if (e.data != DWORD_PTR(pWnd->m_hWnd)) continue;
    if (!e.image) return e.text;
    NMTTDISPINFO nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = UINT_PTR(pWnd->m_hWnd);
    nm.hdr.code = TTN_GETDISPINFO;
    nm.uFlags = TTF_IDISHWND;
    HWND owner = ::GetParent(m_hWnd);
    ::SendMessage(owner, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    return nm.lpszText ? CString(nm.lpszText) : CString(nm.szText);
  }
  return CString();
}

// ---- bars: one entry per pane or button, data = the command id

int CControlBar::GetCount() const {
  auto* items = Items(this);
  return items ? int(items->size()) : 0;
}
int CControlBar::CommandToIndex(UINT nIDFind) const {
  auto* items = Items(this);
  for (int i = 0; items && i < int(items->size()); ++i)
    if ((*items)[size_t(i)].data == nIDFind) return i;
  return -1;
}
UINT CControlBar::GetItemID(int nIndex) const {
  afxui::TabEntry* e = At(this, nIndex);
  return e ? UINT(e->data) : 0;
}

namespace {
BOOL FillIds(CWnd* bar, const UINT* ids, int n, bool loadTexts) {
  auto* items = Items(bar);
  if (!items || (n && !ids)) return FALSE;
  items->clear();
  for (int i = 0; i < n; ++i) {
    afxui::TabEntry e;
    e.data = ids[i];
    if (loadTexts && ids[i] != ID_SEPARATOR) e.text.LoadString(ids[i]);
    items->push_back(e);
  }
  return TRUE;
}
}  // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CWnd::Create(STATUSCLASSNAME, nullptr, dwStyle, CRect(0, 0, 0, 20), pParentWnd, nID);
}
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) { return FillIds(this, lpIDArray, nIDCount, true); }
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL) {
  afxui::TabEntry* e = At(this, nIndex);
  if (!e) return FALSE;
  e->text = lpszNewText ? lpszNewText : L"";
  return TRUE;
}
CString CStatusBar::GetPaneText(int nIndex) const {
  afxui::TabEntry* e = At(this, nIndex);
  return e ? e->text : CString();
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!CWnd::Create(TOOLBARCLASSNAME, nullptr, dwStyle, CRect(0, 0, 0, 24), pParentWnd, nID)) return FALSE;
  if (Window* w = Find(m_hWnd); w && pParentWnd) w->owner = pParentWnd->m_hWnd;
  return TRUE;
}
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) { return FillIds(this, lpIDArray, nIDCount, false); }
BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText) {
  afxui::TabEntry* e = At(this, nIndex);
  if (!e) return FALSE;
  e->text = lpszText ? lpszText : L"";
  return TRUE;
}
CString CToolBar::GetButtonText(int nIndex) const {
  afxui::TabEntry* e = At(this, nIndex);
  return e ? e->text : CString();
}

// ---- form view

BOOL CFormView::Create(CWnd* pParentWnd, UINT nID, const RECT* pRect) {
  const CDialogTemplate* t = AfxFindDialogTemplate(m_nIDTemplate);
  if (!t || !pParentWnd) return FALSE;
  CRect r = t->rect;
  ::MapDialogRect(nullptr, &r);
  if (pRect) r = *pRect;
  CDialogTemplate tmpl = *t;  // the registry may change while the view lives
  if (!CWnd::Create(WC_DIALOG, nullptr, WS_CHILD | WS_VISIBLE, r, pParentWnd, nID)) return FALSE;
  for (const CDlgItemTemplate& item : tmpl.items) {
    CRect ir = item.rect;
    ::MapDialogRect(nullptr, &ir);
    afxui::MeasureFixedItems(
        afxui::NewWindow(item.className, item.caption, item.style, item.exStyle, ir, m_hWnd, item.nID));
  }
  if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd)) frame->SetActiveView(this);
  OnInitialUpdate();
  return TRUE;
}

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) {
  if (m_hWnd) Invalidate(TRUE);
}

void CFormView::OnInitialUpdate() { UpdateData(FALSE); }
