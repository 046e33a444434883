// Part windows (the stacked controls of a part, scrolled by wheel, drag and
// scroll bar), row windows and the coloured statics; the model side of a
// part (refresh, data, groups).
#include "DeskUi/DesktopPartWnd.h"

#include <cstdlib>

#include "DeskUi/DesktopDesign.h"
#include "DeskUi/DesktopExpandWnd.h"
#include "DeskUi/ImageButtons.h"
#include "DeskUiApp.h"
#include "afx/ui/helpid.h"
#include "afx/ui/mouse.h"
#include "corebase/DesktopButton.h"
#include "corebase/DialogExt.h"
#include "corebase/WndUtil.h"

namespace {

int g_lineHeight = 0;

// One drag for all part windows: from the press to the release.
struct DragState {
  BOOL active = FALSE;
  CPoint last{0, 0};
  CSize client{0, 0};
  CSize content{0, 0};
} g_drag;

using DeskUi::DesignInt;
using DeskUi::IsComplexDesign;

// The part and row font (the design's, which the design keeps), and its
// line height.
CFont* PartFont(CWnd* pWnd) {
  CFont* font = CDesktopDesignBase::CreateDesignFont(pWnd, FALSE);
  LOGFONT lf{};
  if (font && font->GetLogFont(&lf)) g_lineHeight = std::abs(lf.lfHeight);
  return font;
}

int LineBreaks(const CString& text) {
  int n = 0;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] == L'\n') ++n;
  return n;
}

CToolTipCtrl* MakeToolTip(CWnd* pParent) {
  auto* tip = new CToolTipCtrl;
  if (tip->Create(pParent, 0)) {
    tip->Activate(TRUE);
    tip->SetMaxTipWidth(250);
  }
  return tip;
}

void AddTip(CToolTipCtrl* tip, CWnd* pWnd, const CString& text) {
  if (tip && tip->GetSafeHwnd() && !text.IsEmpty()) tip->AddTool(pWnd, DeskUi::ToolTipText(text));
}

// The click callback of a control id, called with a copy: the callback may
// remove the window that holds it.
template <class Map, class Names>
void CallClick(const Map& callbacks, const Names& names, UINT nID) {
  std::function<void(const CString&)> fn;
  CString name;
  if (!callbacks.Lookup(int(nID), fn) || !fn) return;
  names.Lookup(int(nID), name);
  fn(name);
}

CRect ClientRectOf(CWnd* pWnd, CWnd* pParent) {
  CRect r;
  pWnd->GetWindowRect(&r);
  pParent->ScreenToClient(&r);
  return r;
}

}  // namespace

// ---------------------------------------------------------------- model side

void CDesktopPart::Refresh() {
  if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->SendMessage(WM_DESKTOP_REFRESH, reinterpret_cast<WPARAM>(this));
}

void CDesktopPart::PushData() {
  if (auto* wnd = dynamic_cast<CDesktopPartWnd*>(m_pWnd); wnd && wnd->GetSafeHwnd()) wnd->UpdateControlData(FALSE);
}

// ---------------------------------------------------------------- CDesktopPartWnd

IMPLEMENT_DYNAMIC(CDesktopPartWnd, CWnd)

BEGIN_MESSAGE_MAP(CDesktopPartWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_VSCROLL()
ON_WM_PAINT()
ON_MESSAGE(WM_DESKTOP_REFRESH, &CDesktopPartWnd::OnRefresh)
ON_MESSAGE(WM_DESKTOP_GETEXTENT, &CDesktopPartWnd::OnGetExtent)
END_MESSAGE_MAP()

CDesktopPartWnd::CDesktopPartWnd(CDesktopPart* pPart) : CWndEx<CDesktopPart>(pPart) {
  m_nSpacing = DesignInt(Design::eControlSpacing);
  static HCURSOR hand = ::LoadCursor(DeskUi::GetLibraryInstance(), L"IDC_DESKTOP_HAND");
  m_hHandCursor = hand;
}

CDesktopPartWnd::~CDesktopPartWnd() {
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
  delete m_pToolTip;
  if (GetCapture() == this) ::ReleaseCapture();
}

int CDesktopPartWnd::GetLineHeight() { return g_lineHeight; }

int CDesktopPartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  m_pToolTip = MakeToolTip(this);
  if (!CreateChildWindows()) return -1;
  return CWnd::OnCreate(lpCreateStruct);
}

int CDesktopPartWnd::DefaultHeight(const CDesktopControl* c) const {
  const int lh = g_lineHeight;
  int h = c->m_nHeight;
  switch (c->m_nType) {
    case eCtrlButton:
      if (!h) h = DesignInt(Design::eControlHeight) + (lh + 2) * LineBreaks(c->m_strText);
      break;
    case eCtrlExpandWnd:
      if (!h) h = DesignInt(Design::eControlHeight);
      break;
    case eCtrlSeparator:
      if (!h) h = lh;
      break;
    case eCtrlLabel:
      if (!h) h = (LineBreaks(c->m_strText) + 1) * (lh + 2) + (IsComplexDesign() ? 2 : 0);
      if (WndUtil::GetDPIMult() > 1.0) h += 2;
      break;
    case eCtrlRow:
      if (!h) h = DesignInt(Design::eRowHeight);
      break;
    default: break;
  }
  return h;
}

int CDesktopPartWnd::CreateChildWindows() {
  CFont* font = PartFont(this);
  CDesktopDesignBase* design = DeskUi::CurrentDesign();
  const bool colored = IsComplexDesign() && DesignInt(Design::eColorScheme) == 0;
  for (CDesktopControl* c : m_pObject->m_controls.m_arrItems) {
    if (!c->m_bVisible || c->m_pWnd) continue;
    const CRect first(0, 0, 100, DefaultHeight(c));
    switch (c->m_nType) {
      case eCtrlButton: {
        auto* button = new CDesktopButton;
        const UINT id = DeskUi::NextControlId();
        if (!button->Create(c->m_strText, WS_CHILD | WS_VISIBLE | BS_LEFT, first, this, id)) {
          delete button;
          break;
        }
        c->AttachWnd(button, TRUE);
        if (c->m_fnClicked) {
          auto clicked = c->m_fnClicked;
          m_mapCallbacks[int(id)] = [clicked](const CString& name) { clicked(name); };
          m_mapNames[int(id)] = c->m_strName;
        } else {
          button->SetHasNoFunction(TRUE);
        }
        AddTip(m_pToolTip, button, c->m_strToolTip);
        button->SetNoDefaultButton(TRUE);
        if (font) button->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
        ::SetWindowContextHelpId(button->m_hWnd, DeskUi::HelpContextId(c->m_strName, c->m_nId));
        DeskUi::tImage image;
        if (DeskUi::FindControlImage(c->m_strName, image)) {
          if (image.pImageList)
            DeskUi::SetBitmap(button, image);
          else if (image.nBitmapId)
            button->SetBitmapId(image.nBitmapId, image.hInstance, image.nFlags);
          else if (!image.strFile.IsEmpty())
            button->SetBitmapFile(image.strFile, image.nFlags);
        }
        break;
      }
      case eCtrlExpandWnd: {
        auto* wnd = new CDesktopExpandWnd(c);
        if (!wnd->Create(nullptr, L"DesktopExpandWnd", WS_CHILD, first, this, DeskUi::NextControlId())) {
          delete wnd;
          break;
        }
        c->AttachWnd(wnd, TRUE);
        wnd->ShowWindow(SW_SHOW);
        break;
      }
      case eCtrlStaticWnd: {
        if (!c->m_fnCreateWnd) break;
        CWnd* made = nullptr;
        c->m_fnCreateWnd(made, this);
        if (!made || !made->GetSafeHwnd()) break;  // asked again at the next build
        made->SetParent(this);
        made->ShowWindow(SW_SHOW);
        c->AttachWnd(made, TRUE);
        if (auto* dlg = dynamic_cast<CModelessDialog*>(made)) dlg->m_pHostWnd = this;
        if (IsComplexDesign() && design) design->ApplyToWindow(made);
        break;
      }
      case eCtrlSeparator:
      case eCtrlLabel: {
        CStatic* stat = nullptr;
        if (colored) {
          auto* clr = new CClrWnd;
          clr->m_clrText = COLORREF(DesignInt(Design::eColorTextStatic));
          clr->m_clrBack = COLORREF(DesignInt(Design::eColorWindow));
          stat = clr;
        } else {
          stat = new CStatic;
        }
        if (!stat->Create(L"", WS_CHILD | WS_VISIBLE, first, this, 0xFFFF)) {
          delete stat;
          break;
        }
        if (c->m_nType == eCtrlLabel) {
          if (font) stat->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
          stat->SetWindowText(c->m_strText);
        }
        c->AttachWnd(stat, TRUE);
        break;
      }
      case eCtrlRow: {
        auto* row = dynamic_cast<CDesktopRow*>(c);
        if (!row) break;
        auto* wnd = new CDesktopRowWnd(row);
        if (!wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, first, this, DeskUi::NextControlId())) {
          delete wnd;
          break;
        }
        c->AttachWnd(wnd, TRUE);
        break;
      }
      default: break;
    }
  }
  m_pObject->m_controls.m_bModified = FALSE;
  return 1;
}

void CDesktopPartWnd::LayoutChildWindows() {
  if (m_pObject->m_controls.m_bModified) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() < 120) return;
  const BOOL wasScrollable = m_bScrollable;
  const bool postSize = DesignInt(Design::ePostSizeToChildren) != 0;
  const int textBorder = DesignInt(Design::eTextBorderDist);
  int y = m_nScrollPos;
  int bottom = m_nScrollPos;
  const CDesktopControl* prev = nullptr;
  int prevHeight = 0;
  for (CDesktopControl* c : m_pObject->m_controls.m_arrItems) {
    CWnd* w = c->m_pWnd;
    if (!w || !w->GetSafeHwnd()) continue;
    if (!c->m_bVisible) {
      w->ShowWindow(SW_HIDE);
      continue;
    }
    if (!(w->GetStyle() & WS_VISIBLE)) w->ShowWindow(SW_SHOW);
    if (prev) {
      y += prevHeight;
      if (c->m_nType != eCtrlSeparator && prev->m_nType != eCtrlSeparator) y += m_nSpacing;
    }
    CRect wr;
    w->GetWindowRect(&wr);
    const int h = wr.Height();
    int inset = 0;
    if (c->m_nType == eCtrlButton || c->m_nType == eCtrlRow) inset = 3;
    if (c->m_nType == eCtrlLabel) inset = 4;
    w->MoveWindow(inset, y, rc.Width() - 2 * inset, h);
    if (postSize && c->m_nType == eCtrlExpandWnd) w->PostMessage(WM_SIZE, 0, 0);
    if (!postSize && c->m_nType == eCtrlButton && c->m_strText.GetLength() > 26) {
      CRect br;
      w->GetClientRect(&br);
      br.left = textBorder;
      DeskUi::ApplyCondensedFont(c->m_strText, w, br);
    }
    prev = c;
    prevHeight = h;
    bottom = y + h;
  }
  if (!rc.IsRectEmpty()) m_bScrollable = (bottom - m_nScrollPos) > rc.Height() + 2;
  if (m_bScrollable && prev && bottom < rc.bottom) {
    m_nScrollPos += rc.bottom - bottom;
    LayoutChildWindows();
  } else if (!m_bScrollable && wasScrollable) {
    m_nScrollPos = 0;
    LayoutChildWindows();
  }
}

void CDesktopPartWnd::ShowChildWindows(BOOL bShow) {
  if (m_pObject->m_controls.m_bModified) return;
  for (CDesktopControl* c : m_pObject->m_controls.m_arrItems)
    if (c->m_pWnd && c->m_pWnd->GetSafeHwnd()) c->m_pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

BOOL CDesktopPartWnd::UpdateControlData(BOOL bSave) {
  for (CDesktopControl* c : m_pObject->m_controls.m_arrItems) {
    if (!c->m_bVisible || !c->m_pWnd || !c->m_pWnd->GetSafeHwnd()) continue;
    if (c->m_nType == eCtrlStaticWnd) c->m_pWnd->UpdateData(bSave);
    if (c->m_nType == eCtrlExpandWnd && c->m_bExpanded)
      if (auto* ex = dynamic_cast<CDesktopExpandWnd*>(c->m_pWnd); ex && ex->GetClientWnd())
        ex->GetClientWnd()->UpdateData(bSave);
  }
  return TRUE;
}

LRESULT CDesktopPartWnd::OnGetExtent(WPARAM, LPARAM) {
  if (m_pObject->m_controls.m_bModified) {
    CreateChildWindows();
    LayoutChildWindows();
  }
  CRect all;
  for (CDesktopControl* c : m_pObject->m_controls.m_arrItems) {
    if (!c->m_bVisible || !c->m_pWnd || !c->m_pWnd->GetSafeHwnd()) continue;
    const CRect r = ClientRectOf(c->m_pWnd, this);
    ::UnionRect(&all, &all, &r);
  }
  return LRESULT(MAKELONG(WORD(all.Width()), WORD(all.Height())));
}

int CDesktopPartWnd::GetContentHeight() { return short(HIWORD(SendMessage(WM_DESKTOP_GETEXTENT))); }

void CDesktopPartWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayoutChildWindows();
}

int CDesktopPartWnd::Clamp(int d, int contentHeight) const {
  CRect rc;
  GetClientRect(&rc);
  const int h = rc.Height();
  if (m_nScrollPos + d >= 1)
    d = -m_nScrollPos;
  else if (m_nScrollPos + contentHeight + d < h)
    d = h - m_nScrollPos - contentHeight;
  return d;
}

void CDesktopPartWnd::ScrollBy(int d, bool report) {
  CRect rc;
  GetClientRect(&rc);
  m_nScrollPos += d;
  m_nLastScroll = d;
  const CRect area(0, 0, rc.Width(), rc.Height());
  ::ScrollWindow(m_hWnd, 0, d, &area, nullptr);
  if (report) ReportPosition();
}

void CDesktopPartWnd::ReportPosition() {
  if (m_pObject->m_ePart != DeskUi::ePartMiddle) return;
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_VSCROLL, MAKEWPARAM(0, WORD(-m_nScrollPos)), reinterpret_cast<LPARAM>(m_hWnd));
}

void CDesktopPartWnd::TakeCapture() {
  if (GetCapture() == this) return;
  m_pPrevCapture = SetCapture();
}

BOOL CDesktopPartWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_bScrollable) {
    switch (pMsg->message) {
      case WM_MOUSEWHEEL: {
        const int d = int(GET_WHEEL_DELTA_WPARAM(pMsg->wParam)) / WHEEL_DELTA * 10;
        const int clamped = Clamp(d, GetContentHeight());
        if (clamped) ScrollBy(clamped);
        return TRUE;
      }
      case WM_LBUTTONDOWN: {
        CWnd* target = CWnd::FromHandlePermanent(pMsg->hwnd);
        if (pMsg->hwnd == m_hWnd || dynamic_cast<CDialog*>(target) || dynamic_cast<CDesktopExpandWnd*>(target)) {
          CRect rc;
          GetClientRect(&rc);
          m_bButtonDown = TRUE;
          g_drag.active = TRUE;
          g_drag.last = pMsg->pt;
          g_drag.client = rc.Size();
          g_drag.content = CSize(0, GetContentHeight());
          SetFocus();
        }
        break;
      }
      default: break;
    }
  }
  if (pMsg->message == WM_MOUSEMOVE && m_bButtonDown) {
    if (!g_drag.active) {
      CRect rc;
      GetClientRect(&rc);
      g_drag.active = TRUE;
      g_drag.last = m_ptPress;
      g_drag.client = rc.Size();
      g_drag.content = CSize(0, GetContentHeight());
    }
    TakeCapture();
    const int d = pMsg->pt.y - g_drag.last.y;
    if (std::abs(d) <= 50 && m_bScrollable) {
      const int clamped = Clamp(d, g_drag.content.cy);
      if (clamped) {
        ScrollBy(clamped);
        g_drag.last = pMsg->pt;
      }
    }
  }
  if ((pMsg->message == WM_LBUTTONUP || pMsg->message == WM_MBUTTONUP) && m_bButtonDown) {
    m_bButtonDown = FALSE;
    g_drag.active = FALSE;
    if (GetCapture() == this) {
      ::ReleaseCapture();
      if (CWnd* prev = std::exchange(m_pPrevCapture, nullptr); prev && prev->GetSafeHwnd()) {
        prev->SetCapture();
        CPoint at = pMsg->pt;
        prev->ScreenToClient(&at);
        prev->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(short(at.x), short(at.y)));
      }
    }
  }
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

void CDesktopPartWnd::OnMouseMove(UINT, CPoint) {}  // seen in PreTranslateMessage

BOOL CDesktopPartWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (!m_bScrollable) return CWnd::OnSetCursor(pWnd, nHitTest, message);
  const HWND over = pWnd ? pWnd->m_hWnd : nullptr;
  auto controlOf = [&](HWND h) -> CDesktopControl* {
    for (CDesktopControl* c : m_pObject->m_controls.m_arrItems) {
      if (c->m_pWnd && c->m_pWnd->m_hWnd == h) return c;
      if (c->m_nType == eCtrlExpandWnd)
        if (auto* ex = dynamic_cast<CDesktopExpandWnd*>(c->m_pWnd);
            ex && ex->GetClientWnd() && ex->GetClientWnd()->m_hWnd == h)
          return c;
    }
    return nullptr;
  };
  switch (message) {
    case WM_MOUSEMOVE: {
      CDesktopControl* c = controlOf(over);
      if (over == m_hWnd || (c && c->m_nType >= eCtrlExpandWnd && c->m_nType <= eCtrlLabel)) {
        ::SetCursor(m_hHandCursor);
        return TRUE;
      }
      return CWnd::OnSetCursor(pWnd, nHitTest, message);
    }
    case WM_LBUTTONDOWN: {
      CDesktopControl* c = controlOf(over);
      if (c && c->m_nType == eCtrlStaticWnd && c->m_pWnd->m_hWnd == over) {
        pWnd->SetFocus();
        ::SetCursor(m_hHandCursor);
        ::GetCursorPos(&m_ptPress);
        m_bButtonDown = TRUE;
        TakeCapture();
      }
      return TRUE;
    }
    case WM_MBUTTONDOWN:
      m_bButtonDown = TRUE;
      ::SetCursor(m_hHandCursor);
      ::GetCursorPos(&m_ptPress);
      TakeCapture();
      return TRUE;
    default: return CWnd::OnSetCursor(pWnd, nHitTest, message);
  }
}

void CDesktopPartWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (!m_bScrollable) return;
  int d = 0;
  switch (nSBCode) {
    case SB_LINEUP: d = 10; break;
    case SB_LINEDOWN: d = -10; break;
    case SB_THUMBTRACK: d = -(m_nScrollPos + int(nPos)); break;
    default: return;
  }
  d = Clamp(d, GetContentHeight());
  if (d) ScrollBy(d, (nSBCode == SB_LINEUP || nSBCode == SB_LINEDOWN) && std::abs(d) >= 2);
}

void CDesktopPartWnd::OnPaint() {
  const bool colored = IsComplexDesign() && DesignInt(Design::eColorScheme) == 0;
  if (!m_nLastScroll && !colored) {
    CWnd::OnPaint();
    return;
  }
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const COLORREF back = DeskUi::PartBackColor();
  if (m_nLastScroll < 0)
    dc.FillSolidRect(CRect(rc.left, rc.bottom + m_nLastScroll, rc.right, rc.bottom), back);
  else if (m_nLastScroll > 0)
    dc.FillSolidRect(CRect(rc.left, rc.top, rc.right, m_nLastScroll), back);
  else
    dc.FillSolidRect(rc, back);
  m_nLastScroll = 0;
}

LRESULT CDesktopPartWnd::OnRefresh(WPARAM wParam, LPARAM) {
  if (m_pObject->m_controls.m_bModified) CreateChildWindows();
  auto* sender = reinterpret_cast<CObject*>(wParam);
  auto* expand = dynamic_cast<CDesktopExpandWnd*>(sender);
  CPoint cursor;
  bool cursorInside = false;
  if (expand && expand->GetSafeHwnd()) {
    ::GetCursorPos(&cursor);
    expand->ScreenToClient(&cursor);
    CRect rc;
    expand->GetClientRect(&rc);
    cursorInside = rc.PtInRect(cursor);
  }
  const BOOL wasScrollable = m_bScrollable;
  LayoutChildWindows();
  CWnd* parent = GetParent();
  if (sender && sender != parent) {
    if (m_pObject->m_ePart == DeskUi::ePartMiddle && !wasScrollable && !m_bScrollable) {
      CRect rc;
      GetClientRect(&rc);
      if (sender == m_pObject) {
        Invalidate();
      } else if (auto* wnd = dynamic_cast<CWnd*>(sender); wnd && wnd->GetSafeHwnd()) {
        const CRect r = ClientRectOf(wnd, this);
        const CRect below(rc.left, r.top, rc.right, rc.bottom);
        InvalidateRect(&below);
      }
    } else if (parent) {
      parent->SendMessage(WM_DESKTOP_REFRESH, reinterpret_cast<WPARAM>(this), m_pObject->m_ePart);
    }
  }
  if (expand && expand->GetSafeHwnd()) {
    if (expand->m_pObject && expand->m_pObject->m_bExpanded) EnsureControlVisible(expand->m_pObject->m_strName);
    if (cursorInside) {
      CPoint back = cursor;
      expand->ClientToScreen(&back);
      ::SetCursorPos(back.x, back.y);
    }
  }
  ReportPosition();
  return 0;
}

BOOL CDesktopPartWnd::EnsureControlVisible(const CString& name) {
  CDesktopControl* c = m_pObject->m_controls.Find(name);
  if (!c || !c->m_pWnd || !c->m_pWnd->GetSafeHwnd()) return FALSE;
  if (c->m_nType == eCtrlExpandWnd && !c->m_bExpanded)
    if (!c->m_pWnd->SendMessage(WM_EXPANDWND_EXPAND, 1)) return FALSE;
  if (!m_bScrollable) return TRUE;
  CRect rc;
  GetClientRect(&rc);
  const int h = rc.Height();
  const CRect r = ClientRectOf(c->m_pWnd, this);
  if (r.top >= 0 && r.bottom <= h) return TRUE;
  const int dist = r.top >= 0 ? std::min(r.top, r.bottom - h) : r.top;
  ScrollBy(-dist, true);
  return TRUE;
}

BOOL CDesktopPartWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (nCode == CN_COMMAND && !pHandlerInfo) {
    DeskUi::PlayClickSoundIfOn();
    CallClick(m_mapCallbacks, m_mapNames, nID);
  }
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------- CDesktopRowWnd

IMPLEMENT_DYNAMIC(CDesktopRowWnd, CWnd)

BEGIN_MESSAGE_MAP(CDesktopRowWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(WM_DESKTOP_REFRESH, &CDesktopRowWnd::OnRefresh)
END_MESSAGE_MAP()

CDesktopRowWnd::CDesktopRowWnd(CDesktopRow* pRow) : CWndEx<CDesktopRow>(pRow) {}

CDesktopRowWnd::~CDesktopRowWnd() {
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
  delete m_pToolTip;
}

int CDesktopRowWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  m_pToolTip = MakeToolTip(this);
  if (!CreateChildWindows()) return -1;
  return CWnd::OnCreate(lpCreateStruct);
}

int CDesktopRowWnd::CreateChildWindows() {
  CFont* font = PartFont(this);
  auto* buttons = m_pObject->m_pButtons;
  for (CDesktopRowButton* b : buttons->m_arrItems) {
    if (b->m_nType != eCtrlRowButton || b->m_pWnd) continue;
    const int h = b->m_nHeight ? b->m_nHeight : DesignInt(Design::eRowHeight);
    auto* button = new CDesktopButton;
    const UINT id = DeskUi::NextControlId();
    if (!button->Create(b->m_strText, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, h), this, id)) {
      delete button;
      continue;
    }
    b->AttachWnd(button, TRUE);
    if (b->m_fnClicked) {
      auto clicked = b->m_fnClicked;
      m_mapCallbacks[int(id)] = [clicked](const CString& name) { clicked(name); };
      m_mapNames[int(id)] = b->m_strName;
    } else {
      button->SetHasNoFunction(TRUE);
    }
    AddTip(m_pToolTip, button, b->m_strToolTip);
    if (font) button->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
    button->SetNoDefaultButton(TRUE);
    bool picture = false;
    if (b->m_nBitmapId > 0) {
      button->SetBitmapId(b->m_nBitmapId, b->m_hModule, 0x100);
      picture = true;
    } else if (!b->m_strBitmapFile.IsEmpty()) {
      button->SetBitmapFile(b->m_strBitmapFile, 0x100);
      picture = true;
    }
    if (picture) button->ModifyStyle(BS_RIGHT, BS_LEFT);
  }
  buttons->m_bModified = FALSE;
  return 1;
}

void CDesktopRowWnd::LayoutChildWindows() {
  auto* buttons = m_pObject->m_pButtons;
  if (buttons->m_bModified) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() < 120) return;
  bool gaps = true;
  if (buttons->GetCount() > 1) {
    double sum = 0;
    for (CDesktopRowButton* b : buttons->m_arrItems) sum += b->m_dWidth;
    gaps = sum <= 0.99;
  }
  const int spacing = DesignInt(Design::eControlSpacing);
  int x = 0;
  for (CDesktopRowButton* b : buttons->m_arrItems) {
    if (!b->m_pWnd || !b->m_pWnd->GetSafeHwnd()) continue;
    CRect r = rc;
    r.right = int(rc.Width() * b->m_dWidth + rc.left);
    r.OffsetRect(x, 0);
    ::IntersectRect(&r, &r, &rc);
    x += r.Width() + (gaps ? spacing : 0);
    b->m_pWnd->MoveWindow(&r);
  }
}

void CDesktopRowWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayoutChildWindows();
}

LRESULT CDesktopRowWnd::OnRefresh(WPARAM wParam, LPARAM) {
  if (m_pObject->m_pButtons->m_bModified) CreateChildWindows();
  LayoutChildWindows();
  CWnd* parent = GetParent();
  if (parent && reinterpret_cast<CObject*>(wParam) != parent)
    parent->SendMessage(WM_DESKTOP_REFRESH, reinterpret_cast<WPARAM>(this));
  return 0;
}

BOOL CDesktopRowWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

BOOL CDesktopRowWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (nCode == CN_COMMAND && !pHandlerInfo) {
    DeskUi::PlayClickSoundIfOn();
    CallClick(m_mapCallbacks, m_mapNames, nID);
  }
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------- CClrWnd

IMPLEMENT_DYNAMIC(CClrWnd, CStatic)

CClrWnd::CClrWnd() : m_clrBack(::GetSysColor(COLOR_BTNFACE)) {}

BOOL CClrWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLOREDIT)
    return CStatic::OnChildNotify(message, wParam, lParam, pResult);
  if (!m_brBack.GetSafeHandle()) m_brBack.CreateSolidBrush(m_clrBack);
  CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
  dc->SetTextColor(m_clrText);
  dc->SetBkColor(m_clrBack);
  if (pResult) *pResult = reinterpret_cast<LRESULT>(m_brBack.GetSafeHandle());
  return TRUE;
}
