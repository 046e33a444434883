// The expand control: its header button, the region's windows, folding and
// the embedded dialog.
#include "DeskUi/ExpandCtrl.h"

#include <vector>

#include "DeskUi/DesktopDesign.h"
#include "DeskUiApp.h"
#include "corebase/FilePath.h"

namespace {

// Builds a foldable region inside a parent window: the header button toggles it, and the windows
// it covers are shown or hidden with it. Those windows are siblings of the control, not its
// children, so m_mapInner records them when the control is created or when SetDialog adds one.
// Folding and unfolding run through WM_EXPANDCTRL_EXPAND, which shifts the siblings below, changes
// the parent's height by the same amount and then resizes the control. Without a complex design,
// OnPaint draws a frame.
constexpr UINT kHeaderId = 1;

CDesktopDesignBase* Complex() { return CDesktopDesignManager::GetInstance()->GetDesign(1); }

// The window's rectangle in its parent's client coordinates.
CRect InParent(HWND h, HWND parent) {
  CRect r;
  ::GetWindowRect(h, &r);
  ::ScreenToClient(parent, &r.TopLeft());
  ::ScreenToClient(parent, &r.BottomRight());
  return r;
}

// The handles are gathered first, so callers can move, hide and show windows without disturbing
// the walk.
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> out;
  for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
  return out;
}

}  // namespace

IMPLEMENT_DYNAMIC(CExpandCtrl, CWnd)

BEGIN_MESSAGE_MAP(CExpandCtrl, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(WM_EXPANDCTRL_EXPAND, &CExpandCtrl::OnExpandMessage)
END_MESSAGE_MAP()

CExpandCtrl::CExpandCtrl() = default;
CExpandCtrl::~CExpandCtrl() = default;

// In the message 0 toggles, 1 opens and other values fold; the result is 1 when the state changed
// and 0 when it was already so.
LRESULT CExpandCtrl::Expand(int nExpand) { return SendMessage(WM_EXPANDCTRL_EXPAND, WPARAM(nExpand), 0); }

int CExpandCtrl::HeaderHeight() const {
  if (!m_btnHeader.GetSafeHwnd()) return 0;
  CRect r;
  m_btnHeader.GetWindowRect(&r);
  return r.Height();
}

void CExpandCtrl::SetArrow() {
  if (CDesktopDesignBase* design = Complex()) {
    m_btnHeader.SetUseXPLook(2);
    CString folder = design->GetPropertyStr(Design::eImageFolder, L"");
    CString file = folder.IsEmpty() ? CString() : folder ^ (m_bOpen ? L"ExpandArrowUp.bmp" : L"ExpandArrowDown.bmp");
    m_btnHeader.SetBitmapFile(file, 0x200);
  } else {
    m_btnHeader.SetBitmapName(m_bOpen ? L"IDB_EXPAND_ARROWUP" : L"IDB_EXPAND_ARROWDOWN", DeskUi::GetLibraryInstance(),
                              0xF00);
  }
}

int CExpandCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CRect client;
  GetClientRect(&client);
  CDesktopDesignBase* design = Complex();
  CRect header(client.left, client.top, client.right,
               client.top + (design ? design->GetPropertyInt(Design::eControlHeight) : 16));
  // Without a design the header gives up 3 pixels on each side, and OnPaint draws the frame's left
  // edge in that margin.
  if (!design) header.DeflateRect(3, 0);
  CString text;
  GetWindowText(text);
  if (!m_btnHeader.Create(text, WS_CHILD | WS_VISIBLE, header, this, kHeaderId)) return -1;
  m_btnHeader.SetUseXPLook(1);
  m_btnHeader.SetNoDefaultButton(TRUE);
  SetArrow();
  m_nExpandedHeight = client.Height();

  CWnd* parent = GetParent();
  if (!parent) return 0;
  CRect mine;
  GetWindowRect(&mine);
  // Siblings that already exist, are visible and overlap the control become its inner windows. The
  // comparisons are strict: with the control's bottom at 100, a window whose top is 100 stays
  // outside.
  for (HWND h : Children(parent->m_hWnd)) {
    if (h == m_hWnd || !(::GetWindowLongPtr(h, GWL_STYLE) & WS_VISIBLE)) continue;
    CRect r;
    ::GetWindowRect(h, &r);
    const bool meets = r.left < mine.right && mine.left < r.right && r.top < mine.bottom && mine.top < r.bottom;
    if (meets) m_mapInner[h] = InParent(h, parent->m_hWnd).TopLeft();
  }
  return 0;
}

// Shifts by d the siblings whose top is at or beneath the old bottom edge, then changes the
// parent's height by d. Inner windows keep their place, since they belong to the region itself.
void CExpandCtrl::MoveBelow(int below, int d) {
  CWnd* parent = GetParent();
  if (!parent || d == 0) return;
  for (HWND h : Children(parent->m_hWnd)) {
    CPoint at;
    if (h == m_hWnd || m_mapInner.Lookup(h, at)) continue;
    CRect r = InParent(h, parent->m_hWnd);
    if (r.top >= below) ::SetWindowPos(h, nullptr, r.left, r.top + d, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  CRect pr;
  parent->GetWindowRect(&pr);
  parent->SetWindowPos(nullptr, 0, 0, pr.Width(), pr.Height() + d, SWP_NOMOVE | SWP_NOZORDER);
}

LRESULT CExpandCtrl::OnExpandMessage(WPARAM wParam, LPARAM) {
  const BOOL open = wParam == 0 ? !m_bOpen : wParam == 1;
  if (open == m_bOpen) return 0;
  m_bOpen = open;
  SetArrow();
  m_btnHeader.Invalidate();
  const int header = HeaderHeight();
  // With an expanded height of 120 and a header of 20, opening gives 100 and folding gives -100.
  const int d = open ? m_nExpandedHeight - header : header - m_nExpandedHeight;
  CWnd* parent = GetParent();
  // Measured before the resize, because MoveBelow picks its windows by the old bottom edge.
  CRect mine = parent ? InParent(m_hWnd, parent->m_hWnd) : CRect();
  MoveBelow(mine.bottom, d);
  SetWindowPos(nullptr, 0, 0, mine.Width(), open ? m_nExpandedHeight : header, SWP_NOMOVE | SWP_NOZORDER);
  POSITION pos = m_mapInner.GetStartPosition();
  while (pos) {
    HWND h;
    CPoint at;
    m_mapInner.GetNextAssoc(pos, h, at);
    // A recorded window may have been destroyed since, hence the test.
    if (::IsWindow(h)) ::ShowWindow(h, open ? SW_SHOW : SW_HIDE);
  }
  if (parent) {
    const int newBottom = InParent(m_hWnd, parent->m_hWnd).bottom;
    // Hiding and showing again redraws the visible windows under the control at their new places;
    // the style test keeps hidden ones hidden.
    for (HWND h : Children(parent->m_hWnd))
      if (h != m_hWnd && (::GetWindowLongPtr(h, GWL_STYLE) & WS_VISIBLE) &&
          InParent(h, parent->m_hWnd).top >= newBottom) {
        ::ShowWindow(h, SW_HIDE);
        ::ShowWindow(h, SW_SHOW);
      }
  }
  return 1;
}

BOOL CExpandCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kHeaderId && HIWORD(wParam) == BN_CLICKED) {
    m_btnHeader.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendMessage(WM_EXPANDCTRL_EXPAND, 0, 0);
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CExpandCtrl::SetDialog(CDialog* pDialog, UINT nIDTemplate) {
  if (!GetSafeHwnd() || !pDialog || !pDialog->Create(nIDTemplate, nullptr)) return FALSE;
  CWnd* parent = GetParent();
  if (!parent) return FALSE;
  m_pDialog = pDialog;
  // A top-level window needs the child style before SetParent, which does not change the styles
  // itself.
  pDialog->ModifyStyle(WS_POPUP | WS_CAPTION, WS_CHILD);
  pDialog->SetParent(parent);
  const CRect mine = InParent(m_hWnd, parent->m_hWnd);
  const int header = HeaderHeight();
  const CPoint at(mine.left + 3, mine.top + header + 1);
  pDialog->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  // Entered before MoveBelow runs, so that the dialog is not shifted with the windows below.
  m_mapInner[pDialog->m_hWnd] = at;
  CRect dr;
  pDialog->GetWindowRect(&dr);
  // The dialog starts 1 pixel under the header, so 2 remain beneath it: a header of 20 and a
  // dialog of 100 give 123.
  m_nExpandedHeight = header + dr.Height() + 3;
  // A folded control takes no room: the next expansion opens it to the new height.
  if (m_bOpen) {
    const int d = m_nExpandedHeight - mine.Height();
    MoveBelow(mine.bottom, d);
    SetWindowPos(nullptr, 0, 0, mine.Width(), m_nExpandedHeight, SWP_NOMOVE | SWP_NOZORDER);
  } else {
    pDialog->ShowWindow(SW_HIDE);
  }
  return TRUE;
}

void CExpandCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (!m_btnHeader.GetSafeHwnd()) return;
  CRect r;
  m_btnHeader.GetWindowRect(&r);
  ScreenToClient(&r);
  m_btnHeader.SetWindowPos(nullptr, 0, 0, cx - r.left, r.Height(), SWP_NOMOVE | SWP_NOZORDER);
}

void CExpandCtrl::OnPaint() {
  // Created before the early return, as its constructor validates the update region; otherwise
  // WM_PAINT would keep coming.
  CPaintDC dc(this);
  if (Complex() || !m_btnHeader.GetSafeHwnd()) return;
  CRect client, header;
  GetClientRect(&client);
  m_btnHeader.GetWindowRect(&header);
  ScreenToClient(&header);
  const int L = header.left, W = client.Width();
  // The frame starts near the header's middle. A header 16 high at top 0 gives y0 = 6, and y1 = 11
  // when folded; when open, y1 is the last client row.
  const int y0 = header.top + header.Height() / 2 - 2;
  const int y1 = m_bOpen ? client.Height() - 1 : header.top + header.Height() / 2 + 3;
  CPen dark(PS_SOLID, 1, ::GetSysColor(21));   // COLOR_3DDKSHADOW
  CPen light(PS_SOLID, 1, ::GetSysColor(20));  // COLOR_BTNHIGHLIGHT
  CPen* old = dc.SelectObject(&dark);
  dc.MoveTo(L, y0);
  dc.LineTo(L - 3, y0);
  dc.LineTo(L - 3, y1);
  dc.SelectObject(&light);
  dc.LineTo(L - 3 + W - 1, y1);
  dc.LineTo(L - 3 + W - 1, y0);
  dc.SelectObject(&dark);
  dc.LineTo(L - 3 + W - 4, y0);
  dc.SelectObject(old);
  m_btnHeader.Invalidate();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CExpandCtrl& rControl) {
  // An existing window ends the call, so repeated data exchanges create the control just once.
  if (!pDX || rControl.GetSafeHwnd() || !pDX->m_pDlgWnd) return;
  CWnd* dlg = pDX->m_pDlgWnd;
  CWnd* holder = dlg->GetDlgItem(nIDC);
  if (!holder) return;
  // Hidden before Create, because OnCreate would otherwise record the placeholder as an inner
  // window.
  holder->ShowWindow(SW_HIDE);
  CRect r;
  holder->GetWindowRect(&r);
  dlg->ScreenToClient(&r);
  CString text;
  holder->GetWindowText(text);
  holder->SetWindowText(L"");
  holder->SetWindowPos(nullptr, 0, 0, 1, 1, SWP_NOZORDER);
  rControl.Create(nullptr, text, WS_CHILD | WS_VISIBLE, r, dlg, 0);
}
