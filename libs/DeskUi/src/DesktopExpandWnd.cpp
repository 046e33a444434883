// The expandable window: title and arrow buttons, the caller's client,
// expanding and collapsing with the part told, the state in the registry,
// and its frame lines in both designs.
#include "DeskUi/DesktopExpandWnd.h"

#include "DeskUi/DesktopDesign.h"
#include "DeskUi/DesktopPartWnd.h"
#include "DeskUiApp.h"
#include "afx/registry.h"
#include "afx/ui/helpid.h"
#include "corebase/DialogExt.h"

namespace {

constexpr UINT kArrowFlags = 0xF00;
// As lParam of WM_EXPANDWND_EXPAND this leaves out the refresh message to the parent.
constexpr LPARAM kQuiet = 0xFFFFFFFF;

using DeskUi::DesignInt;

// The two sides of a button pair (title, arrow) in one style value.
void SetSides(CDesktopButton& b, int first, int second) { b.SetSidesStyle(first | second << 8); }

CString ImageFile(const wchar_t* name) {
  CDesktopDesignBase* d = DeskUi::CurrentDesign();
  CString folder = d ? d->GetPropertyStr(Design::eImageFolder, L"") : L"";
  // Without a folder the result is empty, not a bare file name that would depend on the current
  // directory.
  if (folder.IsEmpty()) return CString();
  if (folder.Right(1) != L"\\" && folder.Right(1) != L"/") folder += L'\\';
  return folder + name;
}

// Measures where the window really stands, in client coordinates of pParent. ApplyState and
// OnPaint build on the placed buttons this way and do not repeat the arithmetic of
// LayoutChildWindows.
CRect RectIn(CWnd* pWnd, CWnd* pParent) {
  CRect r;
  pWnd->GetWindowRect(&r);
  pParent->ScreenToClient(&r);
  return r;
}

}  // namespace

CWnd* CDesktopControl::GetClientWnd() const {
  // Null for other control types, and also for an expandable window that has not been opened yet,
  // since its client is made on first expansion.
  auto* ex = m_nType == eCtrlExpandWnd ? dynamic_cast<CDesktopExpandWnd*>(m_pWnd) : nullptr;
  return ex ? ex->GetClientWnd() : nullptr;
}

IMPLEMENT_DYNAMIC(CDesktopExpandWnd, CWnd)

BEGIN_MESSAGE_MAP(CDesktopExpandWnd, CWnd)
ON_WM_CREATE()
ON_WM_SHOWWINDOW()
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_MESSAGE(WM_EXPANDWND_CREATECLIENT, &CDesktopExpandWnd::OnCreateClient)
ON_MESSAGE(WM_EXPANDWND_EXPAND, &CDesktopExpandWnd::OnExpand)
ON_MESSAGE(WM_DESKTOP_REFRESH, &CDesktopExpandWnd::OnRefresh)
END_MESSAGE_MAP()

CDesktopExpandWnd::CDesktopExpandWnd(CDesktopControl* pControl)
    : CWndEx<CDesktopControl>(pControl), m_pToolTip(new CToolTipCtrl) {}

CDesktopExpandWnd::~CDesktopExpandWnd() {
  if (m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
  delete m_pToolTip;
  // The client made by the caller's function belongs to this window. Its handle, if still there,
  // goes before the C++ object.
  if (m_pClient && m_pClient->GetSafeHwnd()) m_pClient->DestroyWindow();
  delete m_pClient;
}

int CDesktopExpandWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The tool tip comes first because CreateChildWindows adds the title to it. If it can't be made,
  // the window works without one, which is why later uses check its handle.
  if (m_pToolTip->Create(this, 0)) {
    m_pToolTip->Activate(TRUE);
    m_pToolTip->SetMaxTipWidth(250);
  }
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  return CreateChildWindows() ? 0 : -1;
}

int CDesktopExpandWnd::CreateChildWindows() {
  // The buttons exist already, so a repeated call counts as success.
  if (m_btnTitle.GetSafeHwnd()) return 1;
  CFont* font = CDesktopDesignBase::CreateDesignFont(this, FALSE);
  CDesktopControl* c = m_pObject;
  // Created empty and hidden: LayoutChildWindows gives the size and OnShowWindow makes them
  // visible. OnCmdMsg tells the two buttons apart by their control ids.
  if (!m_btnTitle.Create(c->m_strText, WS_CHILD | BS_LEFT, CRect(0, 0, 0, 0), this, DeskUi::NextControlId())) return 0;
  if (font) m_btnTitle.SetFont(font);
  SetSides(m_btnTitle, 1, 0);
  if (!c->m_fnClicked) m_btnTitle.SetHasNoFunction(TRUE);
  m_btnTitle.SetNoDefaultButton(TRUE);
  ::SetWindowContextHelpId(m_btnTitle.m_hWnd, DeskUi::HelpContextId(c->m_strName, c->m_nId));
  if (m_pToolTip->GetSafeHwnd() && !c->m_strToolTip.IsEmpty()) {
    CString tip = c->m_strToolTip;
    // A tool tip treats a single ampersand as a prefix and drops it, so "Save & Close" is passed
    // as "Save && Close".
    tip.Replace(L"&", L"&&");
    m_pToolTip->AddTool(&m_btnTitle, tip);
  }
  DeskUi::tImage image;
  if (DeskUi::FindControlImage(c->m_strName, image)) {
    // A bitmap id takes precedence, and the file is used only when the id is zero.
    if (!image.nBitmapId && !image.strFile.IsEmpty())
      m_btnTitle.SetBitmapFile(image.strFile, image.nFlags);
    else if (image.nBitmapId)
      m_btnTitle.SetBitmapId(image.nBitmapId, image.hInstance, image.nFlags);
  }
  if (!m_btnArrow.Create(L"", WS_CHILD | BS_LEFT, CRect(0, 0, 0, 0), this, DeskUi::NextControlId())) return 0;
  SetSides(m_btnArrow, 0, 1);
  m_btnArrow.SetNoDefaultButton(TRUE);
  if (DeskUi::IsComplexDesign()) {
    m_btnTitle.SetUseXPLook(2);
    m_btnArrow.SetUseXPLook(2);
    if (DeskUi::ColorScheme() == 0) {
      m_btnArrow.SetColor(COLORREF(DesignInt(Design::eColorWindow)));
      m_btnArrow.SetGradientColor(COLORREF(DesignInt(Design::eColorButtonFace)));
    }
  }
  SetArrowImage();
  return 1;
}

void CDesktopExpandWnd::SetArrowImage() {
  // The up arrow stands for expanded. ApplyState does not touch the image, so OnExpand calls this
  // after changing the state.
  const bool up = m_nExpanded != 0;
  if (DeskUi::IsComplexDesign())
    m_btnArrow.SetBitmapFile(ImageFile(up ? L"ExpandArrowUp.bmp" : L"ExpandArrowDown.bmp"), kArrowFlags);
  else
    m_btnArrow.SetBitmapName(up ? L"IDB_EXPAND_ARROWUP" : L"IDB_EXPAND_ARROWDOWN", DeskUi::GetLibraryInstance(),
                             kArrowFlags);
}

int CDesktopExpandWnd::HeaderHeight() const {
  // A height set on the control is used as it is, while the design's height was already scaled for
  // the resolution when stored.
  return m_pObject->m_nHeight ? m_pObject->m_nHeight : DesignInt(Design::eControlHeight);
}

void CDesktopExpandWnd::LayoutChildWindows() {
  if (!m_btnTitle.GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  const int h = HeaderHeight();
  const int arrowWidth = DeskUi::IsComplexDesign() ? h : 15;
  // With a client width of 200 and a header height of 20, the complex design in scheme 0 puts the
  // arrow at 177 and the title from 3 to 175. The gap of 2 leaves room for the separator drawn by
  // OnPaint.
  const int ax = rc.right - arrowWidth - 3;
  int gap = 0;
  if (DeskUi::IsComplexDesign()) gap = DeskUi::ColorScheme() == 0 ? 2 : DeskUi::ColorScheme() == 1 ? 1 : 0;
  const int titleRight = ax - gap;
  m_btnArrow.MoveWindow(ax, 0, arrowWidth, h);
  m_btnTitle.MoveWindow(3, 0, titleRight - 3, h);
  if (rc.Width() > 100 && m_pObject->m_strText.GetLength() > 24 && !DesignInt(Design::ePostSizeToChildren))
    DeskUi::ApplyCondensedFont(m_pObject->m_strText, &m_btnTitle,
                               CRect(DesignInt(Design::eTextBorderDist), 0, titleRight, h));
  // The client's width depends on the buttons just moved, so it is fitted again after them.
  if (m_nExpanded) ApplyState(1);
}

void CDesktopExpandWnd::ShowChildWindows(BOOL bShow) {
  if (m_btnTitle.GetSafeHwnd()) m_btnTitle.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  if (m_btnArrow.GetSafeHwnd()) m_btnArrow.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

CString CDesktopExpandWnd::GetRegistryKey() const {
  CDesktopDesignBase* d = DeskUi::CurrentDesign();
  // An empty root key turns off both reading and saving of the state.
  const CString key = d ? d->GetPropertyStr(Design::eRegistryKey, L"") : L"";
  if (key.IsEmpty()) return key;
  CWnd* partWnd = GetParent();
  auto* part = dynamic_cast<CWndEx<CDesktopPart>*>(partWnd);
  CWnd* holder = part ? part->GetParent() : nullptr;
  CString out;
  // A non-null holder implies that part was found, so part can be used here. With root
  // Software\App, page Files, subpage General and part 2 the key is Software\App\Files\General\2.
  if (auto* sub = dynamic_cast<CWndEx<CDesktopSubPage>*>(holder); sub && sub->m_pObject && part->m_pObject) {
    auto* page = dynamic_cast<CWndEx<CDesktopPage>*>(sub->GetParent());
    if (page && page->m_pObject) {
      out.Format(L"%s\\%s\\%s\\%d", key.GetString(), page->m_pObject->m_strName.GetString(),
                 sub->m_pObject->m_strName.GetString(), part->m_pObject->m_ePart);
      return out;
    }
  }
  if (auto* page = dynamic_cast<CWndEx<CDesktopPage>*>(holder); page && page->m_pObject) {
    out.Format(L"%s\\%s", key.GetString(), page->m_pObject->m_strName.GetString());
    return out;
  }
  return key;
}

BOOL CDesktopExpandWnd::ReadSavedState(int& state) const {
  const CString key = GetRegistryKey();
  if (key.IsEmpty()) return FALSE;
  HKEY h = nullptr;
  if (::RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return FALSE;
  DWORD type = 0, value = 0, size = sizeof(value);
  const LSTATUS st =
      ::RegQueryValueEx(h, m_pObject->m_strName, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  ::RegCloseKey(h);
  // Accepts only a complete DWORD. Otherwise state keeps the default the caller put in.
  if (st != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) return FALSE;
  state = int(value);
  return TRUE;
}

void CDesktopExpandWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  CWnd::OnShowWindow(bShow, nStatus);
  if (!bShow) return;
  LayoutChildWindows();
  ShowChildWindows(TRUE);
  // Once a client exists, showing the window again must not override what the user has opened or
  // closed since.
  if (m_pClient) return;
  int state = m_pObject->m_bExpanded;
  ReadSavedState(state);
  // Sent quietly, so the parent gets no refresh message while the saved state is being restored.
  if (state) SendMessage(WM_EXPANDWND_EXPAND, 1, kQuiet);
}

void CDesktopExpandWnd::OnDestroy() {
  // Without a client the window was never opened, and the stored value stays as it was. The key is
  // built from the parent windows, so this has to happen while they still exist.
  if (m_pClient) {
    const CString key = GetRegistryKey();
    HKEY h = nullptr;
    if (!key.IsEmpty() &&
        ::RegCreateKeyEx(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) == ERROR_SUCCESS) {
      const DWORD value = DWORD(m_nExpanded);
      ::RegSetValueEx(h, m_pObject->m_strName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
      ::RegCloseKey(h);
    }
  }
  CWnd::OnDestroy();
}

void CDesktopExpandWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  LayoutChildWindows();
}

LRESULT CDesktopExpandWnd::OnCreateClient(WPARAM, LPARAM) {
  if (m_pClient || !m_pObject->m_fnCreateWnd) return 0;
  CWnd* made = nullptr;
  // The function has to deliver an object whose window already exists. Otherwise the result is 0
  // and OnExpand leaves the state alone.
  m_pObject->m_fnCreateWnd(made, this);
  if (!made || !made->GetSafeHwnd()) return 0;
  m_pClient = made;
  if (auto* dlg = dynamic_cast<CModelessDialog*>(made)) {
    dlg->SendMessage(WM_USER + 1);
    dlg->m_pHostWnd = GetParent();
    if (CDesktopDesignBase* complex = CDesktopDesignManager::GetInstance()->GetDesign(1)) complex->ApplyToWindow(dlg);
  }
  // On first expansion m_nExpanded is still 0, so the client starts hidden and appears only when
  // ApplyState has placed it.
  m_pClient->ShowWindow(m_nExpanded ? SW_SHOW : SW_HIDE);
  return 1;
}

LRESULT CDesktopExpandWnd::OnExpand(WPARAM wParam, LPARAM lParam) {
  if (m_pClient && !m_pClient->GetSafeHwnd()) {
    // The client's window was destroyed but its object remained. Dropping the object lets a new
    // client be made below.
    delete m_pClient;
    m_pClient = nullptr;
  } else if (m_pClient && !(m_pClient->GetStyle() & WS_VISIBLE)) {
    m_pClient->ShowWindow(SW_SHOW);
  }
  // Noted before creation, because only a client that is being reopened gets its controls refilled
  // by UpdateData.
  const bool existed = m_pClient != nullptr;
  if (!m_pClient && !SendMessage(WM_EXPANDWND_CREATECLIENT)) return 0;
  // wParam 0 toggles, 1 expands and anything else collapses.
  const int state = wParam == 0 ? !m_nExpanded : wParam == 1 ? 1 : 0;
  ApplyState(state);
  if (existed && state) m_pClient->UpdateData(FALSE);
  SetArrowImage();
  if ((lParam & 0xFFFFFFFF) != kQuiet)
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_DESKTOP_REFRESH, reinterpret_cast<WPARAM>(this));
  // Comes last, after the parent has had the chance to rearrange its windows.
  if (state && m_pClient && m_pClient->GetSafeHwnd()) m_pClient->SetFocus();
  return 1;
}

void CDesktopExpandWnd::ApplyState(int nExpanded) {
  m_nExpanded = nExpanded;
  m_pObject->m_bExpanded = nExpanded;
  if (!m_btnTitle.GetSafeHwnd()) return;
  const CRect t = RectIn(&m_btnTitle, this), a = RectIn(&m_btnArrow, this);
  CRect wr;
  GetWindowRect(&wr);
  if (nExpanded && m_pClient && m_pClient->GetSafeHwnd()) {
    CRect cr;
    m_pClient->GetWindowRect(&cr);
    // With a title height of 20 in complex scheme 0 the client starts at 23. A client 100 high
    // then ends at 123 and the window becomes 124 high, which keeps one row for the bottom frame
    // line. The sides are drawn in by one pixel for the same reason.
    const int top = t.Height() + 1 + (DeskUi::IsComplexDesign() && DeskUi::ColorScheme() == 0 ? 2 : 0);
    const CRect place(t.left + 1, top, a.right - 1, top + cr.Height());
    // Resizing sends WM_SIZE at once, so OnSize leads back into this method before the call
    // returns. The nested run finds the height already right and goes no deeper.
    if (wr.Height() != place.bottom + 1)
      SetWindowPos(nullptr, 0, 0, wr.Width(), place.bottom + 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pClient->MoveWindow(&place);
    m_pClient->ShowWindow(SW_SHOW);
  } else if (!nExpanded) {
    if (m_pClient && m_pClient->GetSafeHwnd()) m_pClient->ShowWindow(SW_HIDE);
    if (wr.Height() != t.Height())
      SetWindowPos(nullptr, 0, 0, wr.Width(), t.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Takes the keyboard focus to this window, as the client that may have held it is now hidden.
    SetFocus();
  }
  if (DesignInt(Design::eRoundCorners)) {
    const int s = nExpanded ? 3 : 1;
    SetSides(m_btnTitle, s, 0);
    SetSides(m_btnArrow, 0, s);
  }
}

LRESULT CDesktopExpandWnd::OnRefresh(WPARAM, LPARAM) {
  if (m_nExpanded) {
    // Takes the client's present height again, so the window follows a client that has grown or
    // shrunk.
    ApplyState(1);
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_DESKTOP_REFRESH, reinterpret_cast<WPARAM>(this));
  }
  return 1;
}

void CDesktopExpandWnd::OnPaint() {
  // Constructed before the early return, because it validates the update region. Without it
  // Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  if (!m_btnTitle.GetSafeHwnd()) return;
  const CRect t = RectIn(&m_btnTitle, this), a = RectIn(&m_btnArrow, this);
  CRect r;
  GetClientRect(&r);
  auto line = [&](std::initializer_list<CPoint> points) {
    auto it = points.begin();
    dc.MoveTo(it->x, it->y);
    // LineTo leaves out the last point, so a line from t.top to t.bottom covers exactly the rows
    // of the title.
    for (++it; it != points.end(); ++it) dc.LineTo(it->x, it->y);
  };
  if (DeskUi::IsComplexDesign()) {
    const int scheme = DeskUi::ColorScheme();
    const COLORREF color = scheme == 0   ? COLORREF(DesignInt(Design::eColorButtonFace))
                           : scheme == 1 ? COLORREF(0x743C00)
                                         : RGB(0, 0, 0);
    CPen pen(PS_SOLID, 1, color);
    CPen* old = dc.SelectObject(&pen);
    // Collapsed, there is only the separator between title and arrow. Expanded, schemes 0 and 1
    // add a frame around the client, and other schemes draw nothing.
    if (!m_nExpanded) {
      line({CPoint(a.left - 1, t.top), CPoint(a.left - 1, t.bottom)});
    } else if (scheme == 0) {
      line({CPoint(a.left - 1, t.top), CPoint(a.left - 1, t.bottom + 1), CPoint(t.left, t.bottom + 1)});
      line({CPoint(t.left, t.bottom + 1), CPoint(t.left, r.bottom - 1), CPoint(a.right - 1, r.bottom - 1),
            CPoint(a.right - 1, a.bottom - 1)});
    } else if (scheme == 1) {
      line({CPoint(a.left - 1, t.top), CPoint(a.left - 1, t.bottom)});
      line({CPoint(t.left, t.bottom), CPoint(t.left, r.bottom - 1), CPoint(a.right - 1, r.bottom - 1),
            CPoint(a.right - 1, a.bottom - 1)});
    }
    // The pen must be out of the device context before it is destroyed at the end of the block.
    dc.SelectObject(old);
  } else if (m_nExpanded) {
    CPen pen(PS_SOLID, 1, RGB(0xB7, 0xB7, 0xB7));
    CPen* old = dc.SelectObject(&pen);
    line({CPoint(t.left, t.bottom), CPoint(t.left, r.bottom - 1), CPoint(a.right - 1, r.bottom - 1),
          CPoint(a.right - 1, a.bottom - 1)});
    dc.SelectObject(old);
  }
  m_btnTitle.Invalidate();
  m_btnArrow.Invalidate();
}

BOOL CDesktopExpandWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The framework also routes commands just to look up a handler, and then pHandlerInfo is set.
  // Only a real command may play the sound and act.
  if (nCode == CN_COMMAND && !pHandlerInfo) {
    DeskUi::PlayClickSoundIfOn();
    if (m_btnTitle.GetSafeHwnd() && nID == UINT(m_btnTitle.GetDlgCtrlID())) {
      if (auto clicked = m_pObject->m_fnClicked) clicked(m_pObject->m_strName);
    } else if (m_btnArrow.GetSafeHwnd() && nID == UINT(m_btnArrow.GetDlgCtrlID())) {
      // Zero for both parameters toggles the state and lets the parent know.
      SendMessage(WM_EXPANDWND_EXPAND, 0, 0);
    }
  }
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDesktopExpandWnd::PreTranslateMessage(MSG* pMsg) {
  // The tool tip sees mouse messages only if they are relayed to it.
  if (m_pToolTip->GetSafeHwnd()) m_pToolTip->RelayEvent(pMsg);
  // A title without a click function opens and closes on a double click. With one, the clicks
  // belong to that function.
  if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd == m_btnTitle.GetSafeHwnd() && !m_pObject->m_fnClicked)
    SendMessage(WM_EXPANDWND_EXPAND, 0, 0);
  // Moves over the bare area of this window go to the parent and end here. During a mouse capture
  // they take the normal way.
  if (pMsg->message == WM_MOUSEMOVE && !GetCapture() && pMsg->hwnd == m_hWnd) {
    if (CWnd* parent = GetParent()) parent->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}
