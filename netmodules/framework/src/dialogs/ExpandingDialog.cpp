// Expanding dialogs, their roll buttons and pages, and the on/off buttons
// of the pin and centre states.
#include "netframework/ExpandingDialog.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include <afx/ui/monitor.h>
#include <afx/ui/pictures.h>
#include <corebase/ToolTipCtrlSub.h>
#include <corebase/VexaroVarsMgr.h>
#include <corebase/WndUtil.h>

#include "netframework/ModuleTranslate.h"
#include "netframework/NetModule.h"

namespace {

// Where the last expanding dialog was closed; lives as long as the module.
CRect& LastClosingPlace() {
  static CRect place(-1, -1, -1, -1);
  return place;
}

// The largest step by which a roll button grows or shrinks at a time.
constexpr int kStep = 2000;

// System colours without a name in the window model.
constexpr int kBtnShadow = 16, kBtnHighlight = 20, kDarkShadow = 21;

// The buttons' bitmaps, drawn here on light grey (0xC0C0C0), which the
// painting maps to the fill colour: the roll arrows (7 x 4, pointing down
// while closed, up while open), the pin and the centre mark (15 x 15).
enum : UINT { IDB_ROLL_CLOSED = 26128, IDB_ROLL_OPEN = 26129 };
constexpr std::uint32_t kGrey = 0xFFC0C0C0u, kInk = 0xFF000000u;

// The module the bitmaps are registered under: only these are found.
HINSTANCE BitmapModule() {
  static int token;
  return reinterpret_cast<HINSTANCE>(&token);
}

CPictureData Drawn(int w, int h, bool (*ink)(int x, int y)) {
  CPictureData p;
  p.width = w;
  p.height = h;
  p.bitsPerPixel = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.pixels.push_back(ink(x, y) ? kInk : kGrey);
  return p;
}

// The module's numbers of the pin and the centre mark name the same pictures.
void CopyModuleBitmaps() {
  const FrameworkDialogResources::Expanding& ids = GetFrameworkDialogResources().expanding;
  const std::pair<UINT, UINT> copies[] = {{ids.pinBitmap, CExpandingDialog::IDB_PIN},
                                          {ids.centreBitmap, CExpandingDialog::IDB_CENTER}};
  for (const auto& [id, framework] : copies) {
    CPictureData picture;
    if (!AfxFindBitmapResource(BitmapModule(), MAKEINTRESOURCE(id)) &&
        AfxFindBitmapResource(BitmapModule(), MAKEINTRESOURCE(framework), &picture))
      AfxRegisterBitmapResource(BitmapModule(), MAKEINTRESOURCE(id), picture);
  }
}

void RegisterBitmaps() {
  if (AfxFindBitmapResource(BitmapModule(), MAKEINTRESOURCE(IDB_ROLL_CLOSED))) {
    CopyModuleBitmaps();
    return;
  }
  // Rows of 7, 5, 3 and 1 pixels: the tip at the bottom (closed) or top (open).
  auto down = [](int x, int y) { return x >= y && x <= 6 - y; };
  auto up = [](int x, int y) { return x >= 3 - y && x <= 3 + y; };
  // A pin from above: a square head, a collar and the needle.
  auto pin = [](int x, int y) {
    return (y >= 1 && y <= 6 && x >= 5 && x <= 9) || (y == 7 && x >= 3 && x <= 11) || (y >= 8 && y <= 13 && x == 7);
  };
  // The centre mark: a ring of radius 5 and a cross through it.
  auto centre = [](int x, int y) {
    const int dx = x - 7, dy = y - 7, r2 = dx * dx + dy * dy;
    return (r2 >= 20 && r2 <= 30) || (dx == 0 && std::abs(dy) <= 3) || (dy == 0 && std::abs(dx) <= 3);
  };
  AfxRegisterBitmapResource(BitmapModule(), MAKEINTRESOURCE(IDB_ROLL_CLOSED), Drawn(7, 4, down));
  AfxRegisterBitmapResource(BitmapModule(), MAKEINTRESOURCE(IDB_ROLL_OPEN), Drawn(7, 4, up));
  AfxRegisterBitmapResource(BitmapModule(), MAKEINTRESOURCE(CExpandingDialog::IDB_PIN), Drawn(15, 15, pin));
  AfxRegisterBitmapResource(BitmapModule(), MAKEINTRESOURCE(CExpandingDialog::IDB_CENTER), Drawn(15, 15, centre));
  CopyModuleBitmaps();
}

// The bitmap of that id as it was drawn here.
bool FindBitmap(UINT id, CPictureData& picture) {
  RegisterBitmaps();
  return AfxFindBitmapResource(BitmapModule(), MAKEINTRESOURCE(id), &picture);
}

// Copies the picture at (x, y) with its light grey taken as the fill colour.
void CopyBitmap(CDC& dc, CPictureData picture, int x, int y, COLORREF fill) {
  const std::uint32_t face =
      0xFF000000u | std::uint32_t(GetRValue(fill)) << 16 | std::uint32_t(GetGValue(fill)) << 8 | GetBValue(fill);
  for (std::uint32_t& px : picture.pixels)
    if (px == kGrey) px = face;
  dc.DrawPixelBlock(x, y, picture.width, picture.height, picture.pixels.data());
}

// Raised: highlight top left, shadow bottom right; sunken the reverse.
void Frame3d(CDC& dc, const CRect& r, bool sunken) {
  const COLORREF light = GetSysColor(kBtnHighlight), dark = GetSysColor(kBtnShadow);
  dc.Draw3dRect(&r, sunken ? dark : light, sunken ? light : dark);
}

// The parent's font (null: the context's own), selected while it lives.
class ParentFont {
 public:
  ParentFont(CDC& dc, CWnd* w) : m_dc(dc) {
    CWnd* parent = w ? w->GetParent() : nullptr;
    if (CFont* font = parent ? parent->GetFont() : nullptr) m_old = m_dc.SelectObject(font), m_selected = true;
  }
  ~ParentFont() {
    if (m_selected) m_dc.SelectObject(m_old);
  }

 private:
  CDC& m_dc;
  CFont* m_old = nullptr;
  bool m_selected = false;
};

}  // namespace

// ---- COnOffButton

IMPLEMENT_DYNAMIC(COnOffButton, CButton)

BEGIN_MESSAGE_MAP(COnOffButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

COnOffButton::COnOffButton() = default;

void COnOffButton::SetOn(int on) {
  m_on = on;
  if (m_hWnd) Invalidate();
}

void COnOffButton::SetBitmapResource(UINT id) {
  m_bitmapId = id;
  if (m_hWnd) Invalidate();
}

void COnOffButton::OnLButtonDown(UINT, CPoint) {
  m_mouseDown = 1;
  if (m_on) {
    m_wasOnAtPress = 1;
  } else {
    m_on = 1;
    m_wasOnAtPress = 0;
    Invalidate();
  }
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
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
  Default();
}

// The window model draws owner-drawn buttons through DrawItem itself.
void COnOffButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (!lpDrawItemStruct) return;
  m_itemState = lpDrawItemStruct->itemState;
  if (CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC)) Paint(*dc, CRect(lpDrawItemStruct->rcItem));
}

void COnOffButton::Paint(CDC& dc, const CRect& r) {
  if ((m_itemState & ODS_SELECTED) && !(m_itemState & (ODS_DISABLED | ODS_FOCUS))) dc.Rectangle(&r);
  const COLORREF fill = m_on ? m_onColor : GetSysColor(COLOR_BTNFACE);
  if (m_bitmapId) {
    dc.FillSolidRect(&r, fill);
    // Centred by the bitmap's width in both directions, pressed in when on.
    if (CPictureData picture; FindBitmap(m_bitmapId, picture)) {
      const int shift = m_on ? 3 : 2, bw = picture.width;
      const int x = std::max(0, (r.Width() - bw - 2) / 2) + shift, y = std::max(0, (r.Height() - bw - 2) / 2) + shift;
      CopyBitmap(dc, picture, r.left + x, r.top + y, fill);
    }
    Frame3d(dc, r, m_on != 0);
  } else {
    CRect inner = r;
    inner.DeflateRect(1, 1);
    dc.FillSolidRect(&inner, fill);
    Frame3d(dc, inner, m_on != 0);
  }
  CString text;
  GetWindowText(text);
  if (text.IsEmpty()) return;
  ParentFont font(dc, this);
  CRect at = r;
  if (m_on) at.OffsetRect(1, 1);
  const int mode = dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text, &at, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SetBkMode(mode);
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
  if (m_pPage) {
    if (m_pPage->m_hWnd) m_pPage->DestroyWindow();
    delete m_pPage;
    m_pPage = nullptr;
  }
}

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
  if (WndUtil::GetDPIMult() < 1.5) m_pageHeight = int(m_pageHeight * 0.92);
  if (!m_needsMeasuring) m_pageHeight -= m_headerHeight;
  return TRUE;
}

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

CRect CRollDlgButton::HeaderRect() const {
  CRect r;
  GetClientRect(&r);
  if (m_open && m_widthWhenOpened > 0) r.right = r.left + m_widthWhenOpened;
  r.bottom = r.top + m_headerHeight;
  return r;
}

void CRollDlgButton::MoveFollowingSiblings(int dy) {
  CWnd* parent = GetParent();
  for (CWnd* w = GetWindow(GW_HWNDNEXT); w; w = w->GetWindow(GW_HWNDNEXT)) {
    if (w->GetParent() != parent) continue;
    CRect r;
    w->GetWindowRect(&r);
    if (parent) parent->ScreenToClient(&r);
    w->SetWindowPos(nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CRollDlgButton::Expand() {
  if (m_open || !m_hWnd) return;
  SetFocus();
  PaintNow();
  CWnd* parent = GetParent();
  if (GetWindow(GW_HWNDNEXT)) {
    if (parent) parent->SendMessage(WM_EXDIALOG_GROW, 0, m_pageHeight);
    MoveFollowingSiblings(m_pageHeight);
  }
  if (!m_pPage) return;
  CRect r;
  GetWindowRect(&r);
  if (parent) parent->ScreenToClient(&r);
  m_widthWhenOpened = r.Width();
  const int target = std::max(0, m_pageHeight - 1);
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
  m_pPage->SetWindowPos(nullptr, client.left + 4, m_headerHeight + 2, client.Width() - 8,
                        client.bottom - 8 - (m_headerHeight + 2), SWP_NOZORDER | SWP_SHOWWINDOW);
  m_open = 1;
  Invalidate();
  UpdateWindow();
  for (CWnd* w = GetWindow(GW_HWNDNEXT); w; w = w->GetWindow(GW_HWNDNEXT))
    if (w->GetParent() == parent) {
      w->Invalidate();
      w->UpdateWindow();
    }
}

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
    if (parent) parent->InvalidateRect(&r);
    SetWindowPos(nullptr, 0, 0, r.Width(), height - shrunk, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  }
  if (parent) parent->SendMessage(WM_EXDIALOG_SHRINK, 0, m_pageHeight);
  if (m_pPage && m_pPage->m_hWnd) m_pPage->DestroyWindow();
  MoveFollowingSiblings(-m_pageHeight);
  m_open = 0;
}

LRESULT CRollDlgButton::OnRollOpen(WPARAM, LPARAM) {
  if (!m_open) Expand();
  return 0;
}

LRESULT CRollDlgButton::OnRollClose(WPARAM, LPARAM) {
  if (m_open) Collapse();
  return 0;
}

void CRollDlgButton::OnLButtonDown(UINT, CPoint point) {
  if (!HeaderRect().PtInRect(point)) return;  // below the header: not a press
  m_pressed = 1;
  m_pressedInArrowBox = 1;
  SetCapture();
  Default();
}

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
void CRollDlgButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  Measure();
  if (!lpDrawItemStruct) return;
  if (CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC)) Paint(*dc, CRect(lpDrawItemStruct->rcItem).TopLeft());
}

void CRollDlgButton::Paint(CDC& dc, CPoint at) {
  CRect client;
  GetClientRect(&client);
  const bool enabled = IsWindowEnabled() != FALSE;
  CRect frame(0, 5, client.Width(), m_headerHeight + m_openedSoFar - 5);
  frame.OffsetRect(at);
  dc.Draw3dRect(&frame, GetSysColor(kDarkShadow), GetSysColor(enabled ? kBtnHighlight : kBtnShadow));

  ParentFont font(dc, this);
  CString text;
  GetWindowText(text);
  const int textHeight = dc.GetTextExtent(text.IsEmpty() ? CString(L"X") : text).cy;
  CRect strip(textHeight / 3, 0, client.Width() - textHeight / 3, m_headerHeight);
  strip.OffsetRect(at);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  dc.FillSolidRect(&strip, face);
  CRect box = strip, label = strip;
  box.left = strip.right - int(1.3 * textHeight);
  label.right = box.left;
  if (CPictureData arrow; enabled && FindBitmap(m_open ? IDB_ROLL_OPEN : IDB_ROLL_CLOSED, arrow))
    CopyBitmap(dc, arrow, box.left + box.Width() / 2 - 4, at.y + m_headerHeight / 2 - 2, face);
  Frame3d(dc, box, m_pressed != 0);
  Frame3d(dc, label, false);

  const int mode = dc.SetBkMode(TRANSPARENT);
  const COLORREF color = dc.SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  dc.TextOut(at.x + textHeight, at.y + (m_headerHeight - textHeight) / 2, text);
  dc.SetTextColor(color);
  dc.SetBkMode(mode);
}

BOOL CRollDlgButton::ApplyUserAction(const CUserAction& action, CString* pWhy) {
  if (action.kind != CUserAction::Click || action.nRow >= 0) return CButton::ApplyUserAction(action, pWhy);
  const HWND h = m_hWnd;
  const CPoint at = HeaderRect().CenterPoint();
  SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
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
    : CDialogExt(nIDTemplate, pParent), m_placement(nPlacement), m_ids(GetFrameworkDialogResources().expanding) {
  m_screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  m_screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  m_pinButton.SetBitmapResource(m_ids.pinBitmap);
  m_centerButton.SetBitmapResource(m_ids.centreBitmap);
  CVexaroVarsMgr::GetInstance();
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
  if (CWnd* pin = pinButton()) DDX_Control(pDX, pin->GetDlgCtrlID(), m_pinButton);
  if (CWnd* centre = centreButton()) DDX_Control(pDX, centre->GetDlgCtrlID(), m_centerButton);
}

CWnd* CExpandingDialog::pinButton() {
  return m_ids.pin != FrameworkDialogResources::kNoControl ? GetDlgItem(m_ids.pin) : nullptr;
}

CWnd* CExpandingDialog::centreButton() {
  return m_ids.centre != FrameworkDialogResources::kNoControl ? GetDlgItem(m_ids.centre) : nullptr;
}

BOOL CExpandingDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A module without the button has no number that reaches its handler.
  const UINT none = FrameworkDialogResources::kNoControl;
  return CDialogExt::OnCommand(
      FrameworkCommand(wParam, {{m_ids.pin != none ? m_ids.pin : UINT(IDC_PIN), IDC_PIN},
                                {m_ids.centre != none ? m_ids.centre : UINT(IDC_CENTER), IDC_CENTER}}),
      lParam);
}

BOOL CExpandingDialog::InitDialog(UINT nHelpTopic) {
  DialogEx::OnInitDialog(this, nHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  delete m_pToolTips;
  m_pToolTips = new CToolTipCtrlSub;
  m_pToolTips->Create(this);
  if (CWnd* pin = pinButton())
    m_pToolTips->AddWindowTool(
        pin, ModuleTranslate(L"@Tooltip Pin-Button@Öffnet Unterdialoge wahlweise einzeln oder zusätzlich"), nullptr);
  if (CWnd* centre = centreButton())
    m_pToolTips->AddWindowTool(
        centre, ModuleTranslate(L"@Tooltip Center-Button@Zentriert diesen Dialog immer automatisch"), nullptr);
  m_pToolTips->Activate(TRUE);
  CRect r;
  GetWindowRect(&r);
  if (m_placement == 0) {
    CRect& last = LastClosingPlace();
    if (last.left >= 0 && last.top >= 0) {
      SetWindowPos(nullptr, last.left, last.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      last.right = last.left + r.Width();
      last.bottom = last.top + r.Height();
    }
  } else if (m_placement % 2 != 0) {
    CPoint cursor;
    GetCursorPos(&cursor);
    const int x = std::min(int(cursor.x), m_screenWidth - r.Width());
    const int y = std::min(int(cursor.y), m_screenHeight - r.Height());
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  return 1;
}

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

void CExpandingDialog::CloseOtherPages() {
  CWnd* focus = GetFocus();
  for (CWnd* w = GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
    if (w != focus) w->SendMessage(WM_ROLL_CLOSE);
}

LRESULT CExpandingDialog::OnGrow(WPARAM wParam, LPARAM lParam) {
  const int w = int(wParam), h = int(lParam);
  if (!m_pin) CloseOtherPages();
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
      r.OffsetRect(0, m_screenHeight / 2 - r.Height() / 2 - r.top);
    } else {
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
    if (w > 0) r.OffsetRect(m_screenWidth / 2 - r.Width() / 2 - r.left, 0);
    if (h > 0) r.OffsetRect(0, m_screenHeight / 2 - r.Height() / 2 - r.top);
  }
  MoveWindow(&r, TRUE);
  return 0;
}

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
  m_pToolTips = nullptr;
  GetWindowRect(&LastClosingPlace());
  CDialogExt::OnDestroy();
}
