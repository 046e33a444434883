// Expanding dialogs, their roll buttons and pages, and the on/off buttons
// of the pin and centre states.
#include "netframework/ExpandingDialog.h"

#include <algorithm>

#include <afx/ui/monitor.h>
#include <corebase/ToolTipCtrlSub.h>
#include <corebase/VexaroVarsMgr.h>
#include <corebase/WndUtil.h>

#include "netframework/ModuleTranslate.h"
#include "netframework/NetModule.h"

namespace {

// Where the last expanding dialog was closed; lives as long as the module.
CRect& LastClosingPlace() {
  // Negative coordinates mean that no expanding dialog has been closed yet; InitDialog then leaves
  // the window where it is.
  static CRect place(-1, -1, -1, -1);
  return place;
}

// The largest step by which a roll button grows or shrinks at a time.
constexpr int kStep = 2000;

}  // namespace

// ---- COnOffButton

IMPLEMENT_DYNAMIC(COnOffButton, CButton)

BEGIN_MESSAGE_MAP(COnOffButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

COnOffButton::COnOffButton() = default;

// May be called before the button has a window, as the dialog's constructor does. The state is
// then only stored and shows with the first drawing.
void COnOffButton::SetOn(int on) {
  m_on = on;
  if (m_hWnd) Invalidate();
}

void COnOffButton::SetBitmapResource(UINT id) {
  m_bitmapId = id;
  if (m_hWnd) Invalidate();
}

// Together with OnLButtonUp this makes a switch. A button that is off goes on with the press and
// stays on; one that is on only remembers this and goes off with the release, so either way one
// click changes the state once.
void COnOffButton::OnLButtonDown(UINT, CPoint) {
  m_mouseDown = 1;
  if (m_on) {
    m_wasOnAtPress = 1;
  } else {
    m_on = 1;
    m_wasOnAtPress = 0;
    Invalidate();
  }
  // With the mouse captured, the release arrives here even if the pointer has left the button by
  // then.
  SetCapture();
  Default();
}

void COnOffButton::OnLButtonUp(UINT, CPoint) {
  m_mouseDown = 0;
  if (m_wasOnAtPress) {
    m_on = 0;
    m_wasOnAtPress = 0;
    Invalidate();
  }
  if (GetCapture() == this) ReleaseCapture();
  // Tells the parent about the click in the usual form, with 0 as the code for a click. The state
  // has been changed before, so a handler such as OnPinClicked reads the new value from IsOn.
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
  Default();
}

// The window model draws owner-drawn buttons through DrawItem itself.
void COnOffButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct) m_itemState = lpDrawItemStruct->itemState;
}

void COnOffButton::DescribeItems(std::vector<CString>& lines) const {
  CString line;
  line.Format(L"%s bitmap %u", m_on ? L"on" : L"off", m_bitmapId);
  lines.push_back(line);
}

// ---- CRollDlg

IMPLEMENT_DYNAMIC(CRollDlg, CDialogExt)

CRollDlg::CRollDlg(UINT nIDTemplate, CWnd* pParent, HINSTANCE hResource)
    : CDialogExt(nIDTemplate, pParent), m_hResource(hResource) {}

BOOL CRollDlg::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  return Create(pParentWnd);
}

// Creates the page as a child window from its own template. The resource handle is switched to the
// page's module meanwhile and put back even if no template is found, because other dialogs rely on
// the same setting.
BOOL CRollDlg::Create(CWnd* pParent) {
  m_pCreateParent = pParent;
  const HINSTANCE previous = AfxGetResourceHandle();
  if (m_hResource) AfxSetResourceHandle(m_hResource);
  const CDialogTemplate* found = GetTemplate();
  BOOL created = FALSE;
  if (found) {
    // A page is a hidden child; its button shows it.
    CDialogTemplate t = *found;
    t.style = (t.style | WS_CHILD) & ~(WS_VISIBLE | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    created = CreateFromTemplate(t, pParent);
  }
  if (m_hResource) AfxSetResourceHandle(previous);
  return created;
}

BOOL CRollDlg::InitPage(UINT nHelpTopic) {
  DialogEx::OnInitDialog(this, nHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  if (CWnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
  return 1;
}

// Gives Return and Escape a meaning of their own inside a page, before the usual dialog handling
// sees them.
BOOL CRollDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    CWnd* focus = GetFocus();
    const bool edit = focus && focus->GetClassName().CompareNoCase(WC_EDIT) == 0;
    if (pMsg->wParam == VK_RETURN) {
      // A multi-line edit takes Return as a new line; elsewhere it moves on.
      if (edit && (focus->GetStyle() & ES_MULTILINE)) {
        focus->SendMessage(WM_CHAR, L'\r', pMsg->lParam);
        return TRUE;
      }
      // The message is changed in place, so the base class treats it as a Tab and moves the focus
      // to the next control instead of pressing the default button.
      pMsg->wParam = VK_TAB;
    } else if (pMsg->wParam == VK_ESCAPE && edit && focus->SendMessage(EM_CANUNDO)) {
      // The first Escape takes back the edit; the next one cancels.
      focus->SendMessage(EM_UNDO);
      return TRUE;
    }
  }
  return CDialogExt::PreTranslateMessage(pMsg);
}

void CRollDlg::OnCancel() {
  // The page does not end: its dialog handles the Escape as Cancel.
  if (!UpdateData(TRUE)) return;
  // Posted and not sent, so this handler has finished before the parent reacts, which may end with
  // the page being destroyed.
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
}

// ---- CRollDlgButton

IMPLEMENT_DYNAMIC(CRollDlgButton, CButton)

BEGIN_MESSAGE_MAP(CRollDlgButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_ROLL_OPEN, &CRollDlgButton::OnRollOpen)
ON_MESSAGE(WM_ROLL_CLOSE, &CRollDlgButton::OnRollClose)
END_MESSAGE_MAP()

CRollDlgButton::~CRollDlgButton() {
  // The button owns its page. The window has to go before the object, because the object still
  // handles the messages sent while the window is destroyed.
  if (m_pPage) {
    if (m_pPage->m_hWnd) m_pPage->DestroyWindow();
    delete m_pPage;
    m_pPage = nullptr;
  }
}

// TRUE means the button has taken the page over and will delete it; on FALSE, for a null page or
// while one is open, it stays with the caller. A previous page is deleted, but attaching the same
// one again only measures it anew.
BOOL CRollDlgButton::AttachPage(CRollDlg* pPage) {
  if (m_open || !pPage) return FALSE;
  if (m_pPage && m_pPage != pPage) {
    if (m_pPage->m_hWnd) m_pPage->DestroyWindow();
    delete m_pPage;
  }
  m_pPage = pPage;
  pPage->m_pButton = this;
  // Measured from the page's declared template, in dialog units.
  CRect size(0, 0, 0, 0);
  if (const CDialogTemplate* t = pPage->GetTemplate()) size = CRect(0, 0, t->rect.Width(), t->rect.Height());
  ::MapDialogRect(nullptr, &size);
  m_pageWidth = size.Width();
  m_pageHeight = size.Height();
  // At lower display scaling the height is reduced by 8 percent, with fractions cut off: 300
  // pixels become 276.
  if (WndUtil::GetDPIMult() < 1.5) m_pageHeight = int(m_pageHeight * 0.92);
  // The header's height is taken off exactly once: here if it is already known, otherwise later in
  // Measure. With a header of 24, the 276 become 252.
  if (!m_needsMeasuring) m_pageHeight -= m_headerHeight;
  return TRUE;
}

// Takes the header's height from the button itself, so it has to run while the button is closed
// and consists of nothing but the header. After the first success it does nothing.
void CRollDlgButton::Measure() {
  if (!m_needsMeasuring || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  m_headerHeight = client.Height();
  m_pageHeight -= m_headerHeight;
  m_needsMeasuring = 0;
}

void CRollDlgButton::PaintNow() {
  Measure();
  UpdateWindow();
}

// While a page is open, the button's window covers header and page together. Only the upper strip,
// with the width it had on opening, counts as the header for clicks.
CRect CRollDlgButton::HeaderRect() const {
  CRect r;
  GetClientRect(&r);
  if (m_open && m_widthWhenOpened > 0) r.right = r.left + m_widthWhenOpened;
  r.bottom = r.top + m_headerHeight;
  return r;
}

// Moves the siblings that come after this button in the window order, down for a positive dy and
// up for a negative one. That order therefore has to match the arrangement from top to bottom.
void CRollDlgButton::MoveFollowingSiblings(int dy) {
  CWnd* parent = GetParent();
  for (CWnd* w = GetWindow(GW_HWNDNEXT); w; w = w->GetWindow(GW_HWNDNEXT)) {
    if (w->GetParent() != parent) continue;
    CRect r;
    w->GetWindowRect(&r);
    // Window rectangles come in screen coordinates, but a child is placed in those of its parent.
    if (parent) parent->ScreenToClient(&r);
    w->SetWindowPos(nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Opens the page in this order: make room in the dialog, move the buttons below, enlarge this
// button, then create the page inside it.
void CRollDlgButton::Expand() {
  if (m_open || !m_hWnd) return;
  // CloseOtherPages skips the child that has the focus, so this button is not asked to close while
  // the dialog makes room for it.
  SetFocus();
  // Measures the header if that has not happened yet; the page height passed on below is final
  // only after that.
  PaintNow();
  CWnd* parent = GetParent();
  if (GetWindow(GW_HWNDNEXT)) {
    if (parent) parent->SendMessage(WM_EXDIALOG_GROW, 0, m_pageHeight);
    MoveFollowingSiblings(m_pageHeight);
  }
  if (!m_pPage) return;
  // Read only after the dialog has grown, as the parent may have moved or closed other pages above
  // this button.
  CRect r;
  GetWindowRect(&r);
  if (parent) parent->ScreenToClient(&r);
  m_widthWhenOpened = r.Width();
  const int target = std::max(0, m_pageHeight - 1);
  // Grows from the closed height in steps of at most kStep. A page height of 252 gives a target of
  // 251, reached in one step; 5001 gives 5000, reached in steps of 2000, 2000 and 1000.
  for (m_openedSoFar = 0; m_openedSoFar < target;) {
    m_openedSoFar += std::min(kStep, target - m_openedSoFar);
    Invalidate();
    SetWindowPos(nullptr, 0, 0, r.Width(), r.Height() + m_openedSoFar,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    UpdateWindow();
  }
  CRect client;
  GetClientRect(&client);
  if (!m_pPage->m_hWnd && !m_pPage->Create(this)) return;
  // Leaves 4 pixels at each side, 2 below the header and 8 at the bottom. In a client area of 300
  // by 280 with a header of 24, the page is at 4, 26 and measures 292 by 246.
  m_pPage->SetWindowPos(nullptr, client.left + 4, m_headerHeight + 2, client.Width() - 8,
                        client.bottom - 8 - (m_headerHeight + 2), SWP_NOZORDER | SWP_SHOWWINDOW);
  m_open = 1;
  Invalidate();
  UpdateWindow();
  // The button was enlarged without redrawing, so the siblings that were moved are painted again
  // here.
  for (CWnd* w = GetWindow(GW_HWNDNEXT); w; w = w->GetWindow(GW_HWNDNEXT))
    if (w->GetParent() == parent) {
      w->Invalidate();
      w->UpdateWindow();
    }
}

// Undoes Expand: the button shrinks to its header, the dialog gives the height back and the
// buttons below move up by the same amount. m_pageHeight must not change while the page is open,
// which is why AttachPage refuses then.
void CRollDlgButton::Collapse() {
  if (!m_open || !m_hWnd) return;
  CWnd* parent = GetParent();
  CRect r;
  GetWindowRect(&r);
  if (parent) parent->ScreenToClient(&r);
  const int height = r.Height();
  for (int shrunk = 0, target = std::max(0, m_pageHeight - 1); shrunk < target;) {
    shrunk += std::min(kStep, target - shrunk);
    m_openedSoFar = target - shrunk;
    // The sizes are set without redrawing, so the parent is told to repaint the area the button
    // covered.
    if (parent) parent->InvalidateRect(&r);
    SetWindowPos(nullptr, 0, 0, r.Width(), height - shrunk, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  }
  if (parent) parent->SendMessage(WM_EXDIALOG_SHRINK, 0, m_pageHeight);
  // Only the window goes. The page object stays with the button, and the next opening creates a
  // new window for it.
  if (m_pPage && m_pPage->m_hWnd) m_pPage->DestroyWindow();
  MoveFollowingSiblings(-m_pageHeight);
  m_open = 0;
}

// Lets other code open the page by message. Like its counterpart, it has no effect if the wanted
// state is already there.
LRESULT CRollDlgButton::OnRollOpen(WPARAM, LPARAM) {
  if (!m_open) Expand();
  return 0;
}

LRESULT CRollDlgButton::OnRollClose(WPARAM, LPARAM) {
  if (m_open) Collapse();
  return 0;
}

void CRollDlgButton::OnLButtonDown(UINT, CPoint point) {
  // The press is not noted, so the release that follows does not open or close the page either.
  if (!HeaderRect().PtInRect(point)) return;  // below the header: not a press
  m_pressed = 1;
  m_pressedInArrowBox = 1;
  SetCapture();
  Default();
}

// Opens or closes the page on release, but only if the press began in the header and there is a
// page.
void CRollDlgButton::OnLButtonUp(UINT, CPoint) {
  if (m_pPage && m_pressed) {
    if (GetCapture() == this) ReleaseCapture();
    m_pressed = 0;
    if (m_open)
      Collapse();
    else
      Expand();
  } else {
    m_pressed = 0;
  }
  Invalidate();
  Default();
}

// The first drawing measures the header.
void CRollDlgButton::DrawItem(LPDRAWITEMSTRUCT) { Measure(); }

// Replays a plain click as a press and release in the middle of the header, so it takes the same
// path as the mouse. The header is used because a press on the page area has no effect.
BOOL CRollDlgButton::ApplyUserAction(const CUserAction& action, CString* pWhy) {
  if (action.kind != CUserAction::Click || action.nRow >= 0) return CButton::ApplyUserAction(action, pWhy);
  const HWND h = m_hWnd;
  const CPoint at = HeaderRect().CenterPoint();
  SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  // The window handle was copied beforehand, since handling the press may have destroyed the
  // window.
  if (::IsWindow(h)) SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  return TRUE;
}

void CRollDlgButton::DescribeItems(std::vector<CString>& lines) const {
  CString line;
  line.Format(L"%s, page %d x %d%s", m_open ? L"open" : L"closed", m_pageWidth, m_pageHeight,
              m_pPage ? L"" : L", no page");
  lines.push_back(line);
}

// ---- CExpandingDialog

IMPLEMENT_DYNAMIC(CExpandingDialog, CDialogExt)

BEGIN_MESSAGE_MAP(CExpandingDialog, CDialogExt)
ON_BN_CLICKED(CExpandingDialog::IDC_PIN, &CExpandingDialog::OnPinClicked)
ON_BN_CLICKED(CExpandingDialog::IDC_CENTER, &CExpandingDialog::OnCenterClicked)
ON_MESSAGE(WM_EXDIALOG_GROW, &CExpandingDialog::OnGrow)
ON_MESSAGE(WM_EXDIALOG_SHRINK, &CExpandingDialog::OnShrink)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CExpandingDialog::CExpandingDialog(UINT nIDTemplate, CWnd* pParent, int nPlacement)
    : CDialogExt(nIDTemplate, pParent), m_placement(nPlacement) {
  // The size of the whole desktop across the monitors, used later as the limit when the dialog
  // grows.
  m_screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  m_screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  m_pinButton.SetBitmapResource(IDB_PIN);
  m_centerButton.SetBitmapResource(IDB_CENTER);
  CVexaroVarsMgr::GetInstance();
  // Both states are stored outside the dialog and default to off. They are read first and then
  // handed to the buttons, which have no window yet at this point.
  CVexaroVarsMgr::get(L"EXDIALOG_PIN", m_pin, 0);
  CVexaroVarsMgr::get(L"EXDIALOG_CENTER", m_center, 0);
  m_pinButton.SetOn(m_pin);
  m_centerButton.SetOn(m_center);
}

CExpandingDialog::~CExpandingDialog() { delete m_pToolTips; }

CRect CExpandingDialog::GetLastClosingPlace() { return LastClosingPlace(); }
void CExpandingDialog::SetLastClosingPlace(const CRect& place) { LastClosingPlace() = place; }

void CExpandingDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // A dialog template may leave out either button; attaching a control that is not there would
  // fail.
  if (GetDlgItem(IDC_PIN)) DDX_Control(pDX, IDC_PIN, m_pinButton);
  if (GetDlgItem(IDC_CENTER)) DDX_Control(pDX, IDC_CENTER, m_centerButton);
}

// Sets up the tooltips and places the window. Placement 0 uses the spot where the last expanding
// dialog was closed, an odd number the mouse pointer, and other even numbers leave the window
// where it is.
BOOL CExpandingDialog::InitDialog(UINT nHelpTopic) {
  DialogEx::OnInitDialog(this, nHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  delete m_pToolTips;
  m_pToolTips = new CToolTipCtrlSub;
  m_pToolTips->Create(this);
  if (CWnd* pin = GetDlgItem(IDC_PIN))
    m_pToolTips->AddWindowTool(
        pin, ModuleTranslate(L"@Tooltip Pin-Button@Öffnet Unterdialoge wahlweise einzeln oder zusätzlich"), nullptr);
  if (CWnd* centre = GetDlgItem(IDC_CENTER))
    m_pToolTips->AddWindowTool(
        centre, ModuleTranslate(L"@Tooltip Center-Button@Zentriert diesen Dialog immer automatisch"), nullptr);
  m_pToolTips->Activate(TRUE);
  CRect r;
  GetWindowRect(&r);
  if (m_placement == 0) {
    CRect& last = LastClosingPlace();
    if (last.left >= 0 && last.top >= 0) {
      SetWindowPos(nullptr, last.left, last.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      // Only the position is reused. The remembered size is replaced by that of this dialog, which
      // may be a different one.
      last.right = last.left + r.Width();
      last.bottom = last.top + r.Height();
    }
  } else if (m_placement % 2 != 0) {
    CPoint cursor;
    GetCursorPos(&cursor);
    // Keeps the right edge on the screen: with a width of 400 on a screen of 1920, a pointer at
    // 1900 gives 1520. The height is treated likewise.
    const int x = std::min(int(cursor.x), m_screenWidth - r.Width());
    const int y = std::min(int(cursor.y), m_screenHeight - r.Height());
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  return 1;
}

// The button has already switched itself when the click arrives, so its state is only copied and
// stored for later dialogs.
void CExpandingDialog::OnPinClicked() {
  m_pin = m_pinButton.IsOn();
  CVexaroVarsMgr::make(L"EXDIALOG_PIN", m_pin, 0);
  CVexaroVarsMgr::set(L"EXDIALOG_PIN", m_pin, 0);
}

void CExpandingDialog::OnCenterClicked() {
  m_center = m_centerButton.IsOn();
  CVexaroVarsMgr::make(L"EXDIALOG_CENTER", m_center, 0);
  CVexaroVarsMgr::set(L"EXDIALOG_CENTER", m_center, 0);
}

// Asks the child windows to close, except the one with the focus, which Expand has given to the
// button being opened. The messages are sent and not posted, so the pages are closed and the
// dialog has shrunk when this returns.
void CExpandingDialog::CloseOtherPages() {
  CWnd* focus = GetFocus();
  for (CWnd* w = GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
    if (w != focus) w->SendMessage(WM_ROLL_CLOSE);
}

// Makes room for a page: wParam is the extra width, lParam the extra height. Without the pin, the
// other pages are closed first, so that the size is taken from the dialog as it is afterwards.
LRESULT CExpandingDialog::OnGrow(WPARAM wParam, LPARAM lParam) {
  const int w = int(wParam), h = int(lParam);
  if (!m_pin) CloseOtherPages();
  // Reads the window anew on each call, because CloseOtherPages changes its size through OnShrink
  // and an earlier rectangle would be out of date.
  auto grown = [&] {
    CRect r;
    GetWindowRect(&r);
    r.right += w;
    r.bottom += h;
    return r;
  };
  CRect r = grown();
  if (r.bottom > m_screenHeight) {
    if (r.Height() < m_screenHeight) {
      // A dialog that would pass the lower edge but still fits is centred vertically. On a screen
      // of 1080, with top 300, height 500 and 400 more, the bottom would be at 1200; moved by 540
      // - 450 - 300 = -210, it runs from 90 to 990.
      r.OffsetRect(0, m_screenHeight / 2 - r.Height() / 2 - r.top);
    } else {
      // Too high for the screen even when moved, so the other pages are closed despite the pin and
      // the size is worked out again.
      CloseOtherPages();
      r = grown();
    }
  }
  if (r.right > m_screenWidth) {
    if (r.Width() < m_screenWidth) {
      r.OffsetRect(m_screenWidth / 2 - r.Width() / 2 - r.left, 0);
    } else {
      CloseOtherPages();
      r = grown();
    }
  }
  if (m_center) {
    // Only the direction that grew is centred, so a page that adds height does not shift the
    // dialog sideways.
    if (w > 0) r.OffsetRect(m_screenWidth / 2 - r.Width() / 2 - r.left, 0);
    if (h > 0) r.OffsetRect(0, m_screenHeight / 2 - r.Height() / 2 - r.top);
  }
  MoveWindow(&r, TRUE);
  return 0;
}

// The counterpart of OnGrow, sent while a page closes. The window only gets smaller, so the screen
// limits are not checked again.
LRESULT CExpandingDialog::OnShrink(WPARAM wParam, LPARAM lParam) {
  const int w = int(wParam), h = int(lParam);
  CRect r;
  GetWindowRect(&r);
  r.right -= w;
  r.bottom -= h;
  if (m_center) {
    if (w > 0) r.OffsetRect(m_screenWidth / 2 - r.Width() / 2 - r.left, 0);
    if (h > 0) r.OffsetRect(0, m_screenHeight / 2 - r.Height() / 2 - r.top);
  }
  MoveWindow(&r, TRUE);
  return 0;
}

void CExpandingDialog::OnDestroy() {
  delete m_pToolTips;
  // The destructor deletes the tooltips too; the null pointer keeps them from being freed twice.
  m_pToolTips = nullptr;
  // Has to happen here, while the window still has a position. The next dialog with placement 0
  // opens at this spot.
  GetWindowRect(&LastClosingPlace());
  CDialogExt::OnDestroy();
}
