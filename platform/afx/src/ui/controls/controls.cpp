// The control wrappers, and the list-view, tree-view and tab controls.
#include <algorithm>

#include "ui/native.h"

using afxui::Find;
using afxui::Window;

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {
LPARAM Str(LPCTSTR s) { return reinterpret_cast<LPARAM>(s ? s : L""); }
}  // namespace

// ---- static

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
HICON CStatic::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }

// ---- button

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}
int CButton::GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, WPARAM(nCheck)); }
UINT CButton::GetState() const { return UINT(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, bHighlight); }
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFFu; }
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
HICON CButton::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}
void CButton::Click() { SendMessage(BM_CLICK); }

// ---- edit

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
}
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) { SendMessage(EM_SETSEL, WPARAM(nStartChar), nEndChar); }
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  SetSel(short(LOWORD(dwSelection)), short(HIWORD(dwSelection)), bNoScroll);
}
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  nStartChar = int(s);
  nEndChar = int(e);
}
DWORD CEdit::GetSel() const { return DWORD(SendMessage(EM_GETSEL)); }
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) { SendMessage(EM_REPLACESEL, bCanUndo, Str(lpszNewText)); }
void CEdit::Clear() { ReplaceSel(L"", TRUE); }
void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, WPARAM(nChars)); }
UINT CEdit::GetLimitText() const { return UINT(SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return BOOL(SendMessage(EM_SETREADONLY, bReadOnly)); }
BOOL CEdit::GetModify() const { return BOOL(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, bModified); }
BOOL CEdit::CanUndo() const { return BOOL(SendMessage(EM_CANUNDO)); }
BOOL CEdit::Undo() { return BOOL(SendMessage(EM_UNDO)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
int CEdit::GetLineCount() const { return int(SendMessage(EM_GETLINECOUNT)); }
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
  if (!lpszBuffer || nMaxLength <= 0) return 0;
  *reinterpret_cast<WORD*>(lpszBuffer) = WORD(nMaxLength);
  return int(SendMessage(EM_GETLINE, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
int CEdit::LineIndex(int nLine) const { return int(SendMessage(EM_LINEINDEX, WPARAM(nLine))); }
int CEdit::LineLength(int nLine) const { return int(SendMessage(EM_LINELENGTH, WPARAM(nLine))); }

// ---- combo box

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CComboBox::GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return int(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int nSelect) { return int(SendMessage(CB_SETCURSEL, WPARAM(nSelect))); }
int CComboBox::AddString(LPCTSTR s) { return int(SendMessage(CB_ADDSTRING, 0, Str(s))); }
int CComboBox::InsertString(int nIndex, LPCTSTR s) { return int(SendMessage(CB_INSERTSTRING, WPARAM(nIndex), Str(s))); }
int CComboBox::DeleteString(UINT nIndex) { return int(SendMessage(CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const {
  return int(SendMessage(CB_GETLBTEXT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const {
  int n = GetLBTextLen(nIndex);
  if (n < 0) {
    rString.Empty();
    return;
  }
  std::wstring buf(size_t(n) + 1, L'\0');
  GetLBText(nIndex, buf.data());
  buf.resize(size_t(n));
  rString = CString(buf);
}
int CComboBox::GetLBTextLen(int nIndex) const { return int(SendMessage(CB_GETLBTEXTLEN, WPARAM(nIndex))); }
int CComboBox::FindString(int nStartAfter, LPCTSTR s) const {
  return int(SendMessage(CB_FINDSTRING, WPARAM(nStartAfter), Str(s)));
}
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR s) const {
  return int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(nIndexStart), Str(s)));
}
int CComboBox::SelectString(int nStartAfter, LPCTSTR s) {
  return int(SendMessage(CB_SELECTSTRING, WPARAM(nStartAfter), Str(s)));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR d) {
  return int(SendMessage(CB_SETITEMDATA, WPARAM(nIndex), LPARAM(d)));
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const { return DWORD_PTR(SendMessage(CB_GETITEMDATA, WPARAM(nIndex))); }
int CComboBox::SetItemDataPtr(int nIndex, void* p) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(p)); }
void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
int CComboBox::SetDroppedWidth(UINT nWidth) { return int(SendMessage(CB_SETDROPPEDWIDTH, WPARAM(nWidth))); }
int CComboBox::GetDroppedWidth() const { return int(SendMessage(CB_GETDROPPEDWIDTH)); }
BOOL CComboBox::GetDroppedState() const { return BOOL(SendMessage(CB_GETDROPPEDSTATE)); }
BOOL CComboBox::LimitText(int nMaxChars) { return BOOL(SendMessage(CB_LIMITTEXT, WPARAM(nMaxChars))); }
DWORD CComboBox::GetEditSel() const { return DWORD(SendMessage(CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
  return BOOL(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
}

// ---- list box

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CListBox::GetCount() const { return int(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return int(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int nSelect) { return int(SendMessage(LB_SETCURSEL, WPARAM(nSelect))); }
int CListBox::AddString(LPCTSTR s) { return int(SendMessage(LB_ADDSTRING, 0, Str(s))); }
int CListBox::InsertString(int nIndex, LPCTSTR s) { return int(SendMessage(LB_INSERTSTRING, WPARAM(nIndex), Str(s))); }
int CListBox::DeleteString(UINT nIndex) { return int(SendMessage(LB_DELETESTRING, nIndex)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const {
  return int(SendMessage(LB_GETTEXT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
void CListBox::GetText(int nIndex, CString& rString) const {
  int n = GetTextLen(nIndex);
  if (n < 0) {
    rString.Empty();
    return;
  }
  std::wstring buf(size_t(n) + 1, L'\0');
  GetText(nIndex, buf.data());
  buf.resize(size_t(n));
  rString = CString(buf);
}
int CListBox::GetTextLen(int nIndex) const { return int(SendMessage(LB_GETTEXTLEN, WPARAM(nIndex))); }
int CListBox::FindString(int nStartAfter, LPCTSTR s) const {
  return int(SendMessage(LB_FINDSTRING, WPARAM(nStartAfter), Str(s)));
}
int CListBox::FindStringExact(int nIndexStart, LPCTSTR s) const {
  return int(SendMessage(LB_FINDSTRINGEXACT, WPARAM(nIndexStart), Str(s)));
}
int CListBox::SelectString(int nStartAfter, LPCTSTR s) {
  return int(SendMessage(LB_SELECTSTRING, WPARAM(nStartAfter), Str(s)));
}
int CListBox::SetItemData(int nIndex, DWORD_PTR d) {
  return int(SendMessage(LB_SETITEMDATA, WPARAM(nIndex), LPARAM(d)));
}
DWORD_PTR CListBox::GetItemData(int nIndex) const { return DWORD_PTR(SendMessage(LB_GETITEMDATA, WPARAM(nIndex))); }
int CListBox::SetItemDataPtr(int nIndex, void* p) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(p)); }
void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CListBox::GetSel(int nIndex) const { return int(SendMessage(LB_GETSEL, WPARAM(nIndex))); }
int CListBox::SetSel(int nIndex, BOOL bSelect) { return int(SendMessage(LB_SETSEL, bSelect, nIndex)); }
int CListBox::GetSelCount() const { return int(SendMessage(LB_GETSELCOUNT)); }
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
  return int(SendMessage(LB_GETSELITEMS, WPARAM(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}
int CListBox::GetTopIndex() const { return int(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) { return int(SendMessage(LB_SETTOPINDEX, WPARAM(nIndex))); }
int CListBox::GetCaretIndex() const { return int(SendMessage(LB_GETCARETINDEX)); }
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) {
  return int(SendMessage(LB_SETCARETINDEX, WPARAM(nIndex), bScroll));
}
void CListBox::SetHorizontalExtent(int cxExtent) { SendMessage(LB_SETHORIZONTALEXTENT, WPARAM(cxExtent)); }
int CListBox::GetHorizontalExtent() const { return int(SendMessage(LB_GETHORIZONTALEXTENT)); }
BOOL CListBox::SetTabStops(int nTabStops, LPINT rgTabStops) {
  return BOOL(SendMessage(LB_SETTABSTOPS, WPARAM(nTabStops), reinterpret_cast<LPARAM>(rgTabStops)));
}

// ---- list view

namespace afxui {

BOOL LvSetState(Window* w, int item, UINT state, UINT mask) {
  if (item < 0 || item >= int(w->rows.size())) return FALSE;
  UINT old = w->rows[item].state;
  UINT now = (old & ~mask) | (state & mask);
  if (now == old) return TRUE;
  NMLISTVIEW nm{};
  nm.iItem = item;
  nm.uOldState = old;
  nm.uNewState = now;
  nm.uChanged = LVIF_STATE;
  nm.lParam = w->rows[item].data;
  HWND h = w->hwnd;
  if (NotifyParent(w, &nm.hdr, LVN_ITEMCHANGING)) return FALSE;
  w = Find(h);
  if (!w || item >= int(w->rows.size())) return FALSE;
  // One selected item only in a single-selection list; one focused item.
  UINT exclusive = ((now & ~old) & LVIS_FOCUSED) |
                   (((now & ~old) & LVIS_SELECTED) && (w->style & LVS_SINGLESEL) ? LVIS_SELECTED : 0u);
  if (exclusive) {
    for (int i = 0; i < int(w->rows.size()); ++i)
      if (i != item && (w->rows[i].state & exclusive)) LvSetState(w, i, 0, exclusive);
  }
  w->rows[item].state = now;
  nm.uOldState = old;
  NotifyParent(w, &nm.hdr, LVN_ITEMCHANGED);
  return TRUE;
}

BOOL TreeSelect(Window* w, VxTreeItem_* item, UINT action) {
  if (w->treeSel == item) return TRUE;
  NMTREEVIEW nm{};
  nm.action = action;
  nm.itemOld.hItem = w->treeSel;
  nm.itemOld.lParam = w->treeSel ? LPARAM(w->treeSel->data) : 0;
  nm.itemNew.hItem = item;
  nm.itemNew.lParam = item ? LPARAM(item->data) : 0;
  HWND h = w->hwnd;
  if (NotifyParent(w, &nm.hdr, TVN_SELCHANGING)) return FALSE;
  if (!(w = Find(h))) return FALSE;
  if (w->treeSel) w->treeSel->state &= ~TVIS_SELECTED;
  w->treeSel = item;
  if (item) {
    item->state |= TVIS_SELECTED;
    for (VxTreeItem_* p = item->parent; p && p != &w->root; p = p->parent) p->state |= TVIS_EXPANDED;
  }
  NotifyParent(w, &nm.hdr, TVN_SELCHANGED);
  return TRUE;
}

int TabSelect(Window* w, int index, bool notify) {
  int old = w->curSel;
  if (index < 0 || index >= int(w->tabs.size())) return -1;
  NMHDR hdr{};
  HWND h = w->hwnd;
  if (notify && NotifyParent(w, &hdr, TCN_SELCHANGING)) return old;
  if (!(w = Find(h))) return old;
  w->curSel = index;
  if (notify) NotifyParent(w, &hdr, TCN_SELCHANGE);
  return old;
}

}  // namespace afxui

namespace {
Window* Lv(const CWnd* p) {
  Window* w = Find(p->m_hWnd);
  return w && w->kind == afxui::Kind::ListView ? w : nullptr;
}
}  // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int nFormat, int nWidth, int) {
  Window* w = Lv(this);
  if (!w || nCol < 0) return -1;
  int at = std::min(nCol, int(w->columns.size()));
  w->columns.insert(w->columns.begin() + at,
                    afxui::LvColumn{CString(heading ? heading : L""), nFormat, nWidth < 0 ? 100 : nWidth});
  if (at > 0)
    for (auto& r : w->rows)
      if (int(r.texts.size()) > at) r.texts.insert(r.texts.begin() + at, CString());
  return at;
}
BOOL CListCtrl::DeleteColumn(int nCol) {
  Window* w = Lv(this);
  if (!w || nCol < 0 || nCol >= int(w->columns.size())) return FALSE;
  w->columns.erase(w->columns.begin() + nCol);
  for (auto& r : w->rows)
    if (int(r.texts.size()) > nCol && nCol > 0) r.texts.erase(r.texts.begin() + nCol);
  return TRUE;
}
int CListCtrl::GetColumnCount() const {
  Window* w = Lv(this);
  return w ? int(w->columns.size()) : 0;
}
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  Window* w = Lv(this);
  if (!w || nCol < 0 || nCol >= int(w->columns.size())) return FALSE;
  if (cx < 0) {  // fit the contents: a fixed width per character
    int chars = w->columns[nCol].text.GetLength();
    for (auto& r : w->rows)
      if (nCol < int(r.texts.size())) chars = std::max(chars, r.texts[nCol].GetLength());
    cx = 7 * chars + 12;
  }
  w->columns[nCol].width = cx;
  return TRUE;
}
int CListCtrl::GetColumnWidth(int nCol) const {
  Window* w = Lv(this);
  return w && nCol >= 0 && nCol < int(w->columns.size()) ? w->columns[nCol].width : 0;
}
CString CListCtrl::GetColumnText(int nCol) const {
  Window* w = Lv(this);
  return w && nCol >= 0 && nCol < int(w->columns.size()) ? w->columns[nCol].text : CString();
}
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
  Window* w = Lv(this);
  if (!w || nItem < 0) return -1;
  int at = std::min(nItem, int(w->rows.size()));
  afxui::LvRow row;
  row.texts.push_back((nMask & LVIF_TEXT) && lpszItem ? CString(lpszItem) : CString());
  if (nMask & LVIF_IMAGE) row.image = nImage;
  if (nMask & LVIF_PARAM) row.data = lParam;
  if (w->lvExStyle & LVS_EX_CHECKBOXES) row.state = INDEXTOSTATEIMAGEMASK(1);
  UINT initial = (nMask & LVIF_STATE) ? (nState & nStateMask) : 0;
  if (initial & LVIS_STATEIMAGEMASK) row.state = initial & LVIS_STATEIMAGEMASK;
  w->rows.insert(w->rows.begin() + at, row);
  NMLISTVIEW nm{};
  nm.iItem = at;
  nm.lParam = row.data;
  HWND h = m_hWnd;
  afxui::NotifyParent(w, &nm.hdr, LVN_INSERTITEM);
  if ((w = Find(h)) && (initial & ~LVIS_STATEIMAGEMASK))
    afxui::LvSetState(w, at, initial, initial & ~LVIS_STATEIMAGEMASK);
  return at;
}
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  Window* w = Lv(this);
  if (!w || nItem < 0 || nItem >= int(w->rows.size()) || nSubItem < 0) return FALSE;
  auto& t = w->rows[nItem].texts;
  if (int(t.size()) <= nSubItem) t.resize(size_t(nSubItem) + 1);
  t[nSubItem] = lpszText ? lpszText : L"";
  return TRUE;
}
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  Window* w = Lv(this);
  if (!w || nItem < 0 || nItem >= int(w->rows.size()) || nSubItem < 0) return CString();
  auto& t = w->rows[nItem].texts;
  return nSubItem < int(t.size()) ? t[nSubItem] : CString();
}
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
  CString s = GetItemText(nItem, nSubItem);
  if (!lpszText || nLen <= 0) return 0;
  int n = std::min(s.GetLength(), nLen - 1);
  std::copy(s.GetString(), s.GetString() + n, lpszText);
  lpszText[n] = 0;
  return n;
}
BOOL CListCtrl::DeleteItem(int nItem) {
  Window* w = Lv(this);
  if (!w || nItem < 0 || nItem >= int(w->rows.size())) return FALSE;
  NMLISTVIEW nm{};
  nm.iItem = nItem;
  nm.lParam = w->rows[nItem].data;
  HWND h = m_hWnd;
  afxui::NotifyParent(w, &nm.hdr, LVN_DELETEITEM);
  if (!(w = Find(h)) || nItem >= int(w->rows.size())) return FALSE;
  w->rows.erase(w->rows.begin() + nItem);
  return TRUE;
}
BOOL CListCtrl::DeleteAllItems() {
  Window* w = Lv(this);
  if (!w) return FALSE;
  NMLISTVIEW nm{};
  nm.iItem = -1;
  HWND h = m_hWnd;
  afxui::NotifyParent(w, &nm.hdr, LVN_DELETEALLITEMS);
  if ((w = Find(h))) w->rows.clear();
  return TRUE;
}
int CListCtrl::GetItemCount() const {
  Window* w = Lv(this);
  return w ? int(w->rows.size()) : 0;
}
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  Window* w = Lv(this);
  if (!w) return -1;
  int n = int(w->rows.size());
  UINT want = UINT(nFlags) & (LVNI_SELECTED | LVNI_FOCUSED);
  if (nFlags & LVNI_ABOVE) return nItem > 0 && nItem - 1 < n ? nItem - 1 : -1;
  if (nFlags & LVNI_BELOW) return nItem + 1 < n ? nItem + 1 : -1;
  for (int i = nItem < 0 ? 0 : nItem + 1; i < n; ++i)
    if ((w->rows[i].state & want) == want) return i;
  return -1;
}
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  int i = GetNextItem(-1, LVNI_SELECTED);
  return i < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(i + 1));
}
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  int i = int(reinterpret_cast<uintptr_t>(pos)) - 1;
  int next = GetNextItem(i, LVNI_SELECTED);
  pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(next + 1));
  return i;
}
UINT CListCtrl::GetSelectedCount() const {
  Window* w = Lv(this);
  if (!w) return 0;
  return UINT(
      std::count_if(w->rows.begin(), w->rows.end(), [](const afxui::LvRow& r) { return r.state & LVIS_SELECTED; }));
}
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  Window* w = Lv(this);
  if (!w) return FALSE;
  if (nItem == -1) {
    for (int i = 0; i < int(w->rows.size()); ++i) {
      afxui::LvSetState(w, i, nState, nMask);
      if (!(w = Find(m_hWnd))) return FALSE;
    }
    return TRUE;
  }
  return afxui::LvSetState(w, nItem, nState, nMask);
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  Window* w = Lv(this);
  return w && nItem >= 0 && nItem < int(w->rows.size()) ? w->rows[nItem].state & nMask : 0;
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  Window* w = Lv(this);
  if (!w || nItem < 0 || nItem >= int(w->rows.size())) return FALSE;
  w->rows[nItem].data = LPARAM(dwData);
  return TRUE;
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  Window* w = Lv(this);
  return w && nItem >= 0 && nItem < int(w->rows.size()) ? DWORD_PTR(w->rows[nItem].data) : 0;
}
BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck) {
  return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}
BOOL CListCtrl::GetCheck(int nItem) const { return (GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) == 2; }
BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                        LPARAM lParam) {
  Window* w = Lv(this);
  if (!w || nItem < 0 || nItem >= int(w->rows.size())) return FALSE;
  if (nMask & LVIF_TEXT) SetItemText(nItem, nSubItem, lpszItem);
  if (nMask & LVIF_IMAGE) w->rows[nItem].image = nImage;
  if (nMask & LVIF_PARAM) w->rows[nItem].data = lParam;
  if (nMask & LVIF_STATE) return SetItemState(nItem, nState, nStateMask);
  return TRUE;
}
int CListCtrl::GetItemImage(int nItem) const {
  Window* w = Lv(this);
  return w && nItem >= 0 && nItem < int(w->rows.size()) ? w->rows[nItem].image : -1;
}
BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  Window* w = Lv(this);
  if (!w || !pfnCompare) return FALSE;
  // Merge sort: a comparison that is not a strict order cannot break it.
  std::vector<afxui::LvRow> rows = w->rows;
  std::stable_sort(rows.begin(), rows.end(), [&](const afxui::LvRow& a, const afxui::LvRow& b) {
    return pfnCompare(a.data, b.data, LPARAM(dwData)) < 0;
  });
  if ((w = Find(m_hWnd))) w->rows = std::move(rows);
  return TRUE;
}
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  Window* w = Lv(this);
  if (!w) return 0;
  DWORD old = w->lvExStyle;
  w->lvExStyle = dwNewStyle;
  if ((dwNewStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
    for (auto& r : w->rows)
      if (!(r.state & LVIS_STATEIMAGEMASK)) r.state |= INDEXTOSTATEIMAGEMASK(1);
  return old;
}
DWORD CListCtrl::GetExtendedStyle() const {
  Window* w = Lv(this);
  return w ? w->lvExStyle : 0;
}
BOOL CListCtrl::EnsureVisible(int nItem, BOOL) { return nItem >= 0 && nItem < GetItemCount(); }
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  Window* w = Lv(this);
  if (!w || nImageListType < 0 || nImageListType > 2) return nullptr;
  CImageList* old = w->imageLists[nImageListType];
  w->imageLists[nImageListType] = pImageList;
  return old;
}
CImageList* CListCtrl::GetImageList(int nImageListType) const {
  Window* w = Lv(this);
  return w && nImageListType >= 0 && nImageListType <= 2 ? w->imageLists[nImageListType] : nullptr;
}
int CListCtrl::GetCountPerPage() const {
  CRect r;
  GetClientRect(&r);
  return std::max(1, (r.Height() - 24) / 17);
}

// ---- tree view

namespace {
Window* Tv(const CWnd* p) {
  Window* w = Find(p->m_hWnd);
  return w && w->kind == afxui::Kind::TreeView ? w : nullptr;
}
bool Contains(const VxTreeItem_* node, const VxTreeItem_* item) {
  if (node == item) return true;
  for (auto& c : node->children)
    if (Contains(c.get(), item)) return true;
  return false;
}
// The item, when it belongs to the tree; TVI_ROOT and null are the root.
VxTreeItem_* Item(Window* w, HTREEITEM h, bool rootAllowed) {
  if (!w) return nullptr;
  if (h == TVI_ROOT || h == nullptr) return rootAllowed ? &w->root : nullptr;
  if (h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT) return nullptr;
  return Contains(&w->root, h) ? h : nullptr;
}
int IndexIn(const VxTreeItem_* parent, const VxTreeItem_* item) {
  for (size_t i = 0; i < parent->children.size(); ++i)
    if (parent->children[i].get() == item) return int(i);
  return -1;
}
UINT CountNodes(const VxTreeItem_* n) {
  UINT c = 0;
  for (auto& ch : n->children) c += 1 + CountNodes(ch.get());
  return c;
}
void NotifyDeleted(Window* w, VxTreeItem_* n) {
  for (auto& c : n->children) NotifyDeleted(w, c.get());
  NMTREEVIEW nm{};
  nm.itemOld.hItem = n;
  nm.itemOld.lParam = LPARAM(n->data);
  afxui::NotifyParent(w, &nm.hdr, TVN_DELETEITEM);
}
}  // namespace

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent, hInsertAfter);
}
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  Window* w = Tv(this);
  VxTreeItem_* parent = Item(w, hParent, true);
  if (!parent) return nullptr;
  auto node = std::make_unique<VxTreeItem_>();
  node->text = (nMask & TVIF_TEXT) && lpszItem ? lpszItem : L"";
  if (nMask & TVIF_IMAGE) node->image = nImage, node->selImage = nSelectedImage;
  if (nMask & TVIF_PARAM) node->data = DWORD_PTR(lParam);
  if (nMask & TVIF_STATE) node->state = nState & nStateMask & ~TVIS_SELECTED;
  if (GetStyle() & TVS_CHECKBOXES) node->state |= INDEXTOSTATEIMAGEMASK(1);
  node->parent = parent;
  if (parent->cChildren == 0 && parent != &w->root) parent->cChildren = 1;
  auto& ch = parent->children;
  size_t at = ch.size();
  if (hInsertAfter == TVI_FIRST) {
    at = 0;
  } else if (hInsertAfter == TVI_SORT) {
    at = 0;
    while (at < ch.size() && ch[at]->text.CompareNoCase(node->text) <= 0) ++at;
  } else if (hInsertAfter != TVI_LAST) {
    int i = IndexIn(parent, hInsertAfter);
    if (i >= 0) at = size_t(i) + 1;
  }
  VxTreeItem_* raw = node.get();
  ch.insert(ch.begin() + long(at), std::move(node));
  return raw;
}
HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct) {
  if (!lpInsertStruct) return nullptr;
  const TVITEM& it = lpInsertStruct->item;
  HTREEITEM h = InsertItem(it.mask, it.pszText, it.iImage, it.iSelectedImage, it.state, it.stateMask, it.lParam,
                           lpInsertStruct->hParent, lpInsertStruct->hInsertAfter);
  if (h && (it.mask & TVIF_CHILDREN)) h->cChildren = it.cChildren;
  return h;
}
BOOL CTreeCtrl::SetItem(TVITEM* pItem) {
  VxTreeItem_* it = pItem ? Item(Tv(this), pItem->hItem, false) : nullptr;
  if (!it) return FALSE;
  if (pItem->mask & TVIF_TEXT) it->text = pItem->pszText ? pItem->pszText : L"";
  if (pItem->mask & TVIF_IMAGE) it->image = pItem->iImage;
  if (pItem->mask & TVIF_PARAM) it->data = DWORD_PTR(pItem->lParam);
  if (pItem->mask & TVIF_CHILDREN) it->cChildren = pItem->cChildren;
  if (pItem->mask & TVIF_STATE) return SetItemState(pItem->hItem, pItem->state, pItem->stateMask);
  return TRUE;
}
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
  Window* w = Tv(this);
  VxTreeItem_* item = Item(w, hItem, true);
  if (!item) return FALSE;
  HWND h = m_hWnd;
  if (item == &w->root) {
    for (auto& c : w->root.children) NotifyDeleted(w, c.get());
    if (!(w = Find(h))) return FALSE;
    w->root.children.clear();
    w->treeSel = w->treeHit = nullptr;
    return TRUE;
  }
  NotifyDeleted(w, item);
  if (!(w = Find(h)) || !Contains(&w->root, item)) return FALSE;
  if (w->treeSel && Contains(item, w->treeSel)) w->treeSel = nullptr;
  if (w->treeHit && Contains(item, w->treeHit)) w->treeHit = nullptr;
  VxTreeItem_* parent = item->parent;
  parent->children.erase(parent->children.begin() + IndexIn(parent, item));
  return TRUE;
}
BOOL CTreeCtrl::DeleteAllItems() { return DeleteItem(TVI_ROOT); }
UINT CTreeCtrl::GetCount() const {
  Window* w = Tv(this);
  return w ? CountNodes(&w->root) : 0;
}
HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
  Window* w = Tv(this);
  if (!w) return nullptr;
  switch (nCode) {
    case TVGN_ROOT: return w->root.children.empty() ? nullptr : w->root.children.front().get();
    case TVGN_CARET: return w->treeSel;
    case TVGN_CHILD: {
      VxTreeItem_* it = Item(w, hItem, true);
      return it && !it->children.empty() ? it->children.front().get() : nullptr;
    }
    default: break;
  }
  VxTreeItem_* it = Item(w, hItem, false);
  if (!it) return nullptr;
  VxTreeItem_* parent = it->parent;
  int i = IndexIn(parent, it);
  switch (nCode) {
    case TVGN_NEXT: return i + 1 < int(parent->children.size()) ? parent->children[i + 1].get() : nullptr;
    case TVGN_PREVIOUS: return i > 0 ? parent->children[i - 1].get() : nullptr;
    case TVGN_PARENT: return parent == &w->root ? nullptr : parent;
    default: return nullptr;
  }
}
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  VxTreeItem_* it = Item(Tv(this), hItem, true);
  return it && (!it->children.empty() || it->cChildren != 0);
}
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  VxTreeItem_* it = Item(Tv(this), hItem, false);
  return it ? it->text : CString();
}
BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
  VxTreeItem_* it = Item(Tv(this), hItem, false);
  if (!it) return FALSE;
  it->text = lpszItem ? lpszItem : L"";
  return TRUE;
}
BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  VxTreeItem_* it = Item(Tv(this), hItem, false);
  if (!it) return FALSE;
  it->data = dwData;
  return TRUE;
}
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  VxTreeItem_* it = Item(Tv(this), hItem, false);
  return it ? it->data : 0;
}
BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  VxTreeItem_* it = Item(Tv(this), hItem, false);
  if (!it) return FALSE;
  it->image = nImage;
  it->selImage = nSelectedImage;
  return TRUE;
}
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  VxTreeItem_* it = Item(Tv(this), hItem, false);
  if (!it) return FALSE;
  nImage = it->image;
  nSelectedImage = it->selImage;
  return TRUE;
}
UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  VxTreeItem_* it = Item(Tv(this), hItem, false);
  return it ? it->state & nStateMask : 0;
}
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  Window* w = Tv(this);
  VxTreeItem_* it = Item(w, hItem, false);
  if (!it) return FALSE;
  if (nStateMask & TVIS_SELECTED) {
    if (nState & TVIS_SELECTED)
      afxui::TreeSelect(w, it, TVC_UNKNOWN);
    else if (w->treeSel == it)
      afxui::TreeSelect(w, nullptr, TVC_UNKNOWN);
    nStateMask &= ~TVIS_SELECTED;
    if (!(w = Tv(this)) || !Item(w, hItem, false)) return FALSE;
  }
  it->state = (it->state & ~nStateMask) | (nState & nStateMask);
  return TRUE;
}
BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const { return (GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) == 2; }
BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck) {
  return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
}
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
  Window* w = Tv(this);
  if (!w) return FALSE;
  VxTreeItem_* it = hItem ? Item(w, hItem, false) : nullptr;
  if (hItem && !it) return FALSE;
  return afxui::TreeSelect(w, it, TVC_UNKNOWN);
}
HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
HTREEITEM CTreeCtrl::HitTest(CPoint, UINT* pFlags) const {
  Window* w = Tv(this);
  if (pFlags) *pFlags = w && w->treeHit ? w->treeHitFlags : TVHT_NOWHERE;
  return w ? w->treeHit : nullptr;
}
BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  Window* w = Tv(this);
  VxTreeItem_* it = Item(w, hItem, false);
  return it && afxui::TreeExpand(w, it, nCode, true);
}
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
  VxTreeItem_* it = Item(Tv(this), hItem, false);
  if (!it) return FALSE;
  for (VxTreeItem_* p = it->parent; p && p->parent; p = p->parent) p->state |= TVIS_EXPANDED;
  return TRUE;
}
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) {
  VxTreeItem_* it = Item(Tv(this), hItem, true);
  if (!it) return FALSE;
  std::stable_sort(it->children.begin(), it->children.end(),
                   [](const auto& a, const auto& b) { return a->text.CompareNoCase(b->text) < 0; });
  return TRUE;
}
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  Window* w = Tv(this);
  if (!w || nImageListType < 0 || nImageListType > 2) return nullptr;
  CImageList* old = w->imageLists[nImageListType];
  w->imageLists[nImageListType] = pImageList;
  return old;
}

// ---- spin, progress, slider

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
void CSpinButtonCtrl::SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, WPARAM(nLower), nUpper); }
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  DWORD r = DWORD(SendMessage(UDM_GETRANGE));
  lower = short(HIWORD(r));
  upper = short(LOWORD(r));
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
int CSpinButtonCtrl::SetPos(int nPos) { return short(LOWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0)))); }
int CSpinButtonCtrl::GetPos() const { return short(LOWORD(SendMessage(UDM_GETPOS))); }
int CSpinButtonCtrl::SetPos32(int nPos) { return int(SendMessage(UDM_SETPOS32, 0, nPos)); }
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const {
  return int(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  return CWnd::FromHandle(reinterpret_cast<HWND>(
      SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
}
CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
void CProgressCtrl::SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
void CProgressCtrl::SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, WPARAM(nLower), nUpper); }
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  nLower = int(SendMessage(PBM_GETRANGE, TRUE));
  nUpper = int(SendMessage(PBM_GETRANGE, FALSE));
}
int CProgressCtrl::SetPos(int nPos) { return int(SendMessage(PBM_SETPOS, WPARAM(nPos))); }
int CProgressCtrl::GetPos() const { return int(SendMessage(PBM_GETPOS)); }
int CProgressCtrl::OffsetPos(int nPos) { return int(SendMessage(PBM_DELTAPOS, WPARAM(nPos))); }
int CProgressCtrl::SetStep(int nStep) { return int(SendMessage(PBM_SETSTEP, WPARAM(nStep))); }
int CProgressCtrl::StepIt() { return int(SendMessage(PBM_STEPIT)); }

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
  SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
  SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
}
void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { SendMessage(TBM_SETRANGEMIN, bRedraw, nMin); }
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { SendMessage(TBM_SETRANGEMAX, bRedraw, nMax); }
int CSliderCtrl::GetRangeMin() const { return int(SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return int(SendMessage(TBM_GETRANGEMAX)); }
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
int CSliderCtrl::GetPos() const { return int(SendMessage(TBM_GETPOS)); }

// ---- tab

namespace {
Window* Tab(const CWnd* p) {
  Window* w = Find(p->m_hWnd);
  return w && w->kind == afxui::Kind::Tab ? w : nullptr;
}
}  // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(nItem, lpszItem, -1); }
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
  Window* w = Tab(this);
  if (!w || nItem < 0) return -1;
  int at = std::min(nItem, int(w->tabs.size()));
  w->tabs.insert(w->tabs.begin() + at, afxui::TabEntry{CString(lpszItem ? lpszItem : L""), 0, nImage});
  if (w->curSel < 0)
    w->curSel = 0;
  else if (w->curSel >= at && w->tabs.size() > 1)
    ++w->curSel;
  return at;
}
BOOL CTabCtrl::DeleteItem(int nItem) {
  Window* w = Tab(this);
  if (!w || nItem < 0 || nItem >= int(w->tabs.size())) return FALSE;
  w->tabs.erase(w->tabs.begin() + nItem);
  if (w->curSel == nItem)
    w->curSel = -1;
  else if (w->curSel > nItem)
    --w->curSel;
  return TRUE;
}
BOOL CTabCtrl::DeleteAllItems() {
  Window* w = Tab(this);
  if (!w) return FALSE;
  w->tabs.clear();
  w->curSel = -1;
  return TRUE;
}
int CTabCtrl::GetItemCount() const {
  Window* w = Tab(this);
  return w ? int(w->tabs.size()) : 0;
}
CString CTabCtrl::GetItemText(int nItem) const {
  Window* w = Tab(this);
  return w && nItem >= 0 && nItem < int(w->tabs.size()) ? w->tabs[nItem].text : CString();
}
BOOL CTabCtrl::SetItemText(int nItem, LPCTSTR lpszText) {
  Window* w = Tab(this);
  if (!w || nItem < 0 || nItem >= int(w->tabs.size())) return FALSE;
  w->tabs[nItem].text = lpszText ? lpszText : L"";
  return TRUE;
}
BOOL CTabCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  Window* w = Tab(this);
  if (!w || nItem < 0 || nItem >= int(w->tabs.size())) return FALSE;
  w->tabs[nItem].data = dwData;
  return TRUE;
}
DWORD_PTR CTabCtrl::GetItemData(int nItem) const {
  Window* w = Tab(this);
  return w && nItem >= 0 && nItem < int(w->tabs.size()) ? w->tabs[nItem].data : 0;
}
int CTabCtrl::GetCurSel() const {
  Window* w = Tab(this);
  return w ? w->curSel : -1;
}
int CTabCtrl::SetCurSel(int nItem) {
  Window* w = Tab(this);
  return w ? afxui::TabSelect(w, nItem, false) : -1;
}
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) {
  if (!lpRect) return;
  int d = bLarger ? -1 : 1;
  lpRect->left += 4 * d;
  lpRect->right -= 4 * d;
  lpRect->top += 24 * d;
  lpRect->bottom -= 4 * d;
}
CImageList* CTabCtrl::SetImageList(CImageList* pImageList) {
  Window* w = Tab(this);
  if (!w) return nullptr;
  CImageList* old = w->imageLists[0];
  w->imageLists[0] = pImageList;
  return old;
}

// ---- owner draw reflected to the control classes

namespace {
template <class T>
BOOL ReflectOwnerDraw(T* self, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_DRAWITEM) {
    self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
  }
  if (message == WM_MEASUREITEM) {
    self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    return TRUE;
  }
  return self->CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
}  // namespace
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}
void CStatic::MeasureItem(LPMEASUREITEMSTRUCT) {}
BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectOwnerDraw(this, message, wParam, lParam, pResult);
}
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}
void CButton::MeasureItem(LPMEASUREITEMSTRUCT) {}
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectOwnerDraw(this, message, wParam, lParam, pResult);
}
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectOwnerDraw(this, message, wParam, lParam, pResult);
}
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectOwnerDraw(this, message, wParam, lParam, pResult);
}
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
void CListCtrl::MeasureItem(LPMEASUREITEMSTRUCT) {}
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectOwnerDraw(this, message, wParam, lParam, pResult);
}
