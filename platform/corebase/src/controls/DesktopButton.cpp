// The desktop button: the look shared by all of them, its pictures, its
// switch state and its own painting.
#include "corebase/DesktopButton.h"

#include "afx/ui/pictures.h"
#include "corebase/ColorUtils.h"

namespace {

struct Look {
  bool round = false;
  bool gradient = false;
  int bitmapDist = 2;
  int textDist = 2;
  COLORREF window = ::GetSysColor(COLOR_BTNFACE);
  COLORREF staticText = ::GetSysColor(COLOR_BTNTEXT);
  COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
  COLORREF hot = RGB(229, 241, 251);
  COLORREF pressed = RGB(204, 228, 247);
  COLORREF disabled = RGB(204, 204, 204);
};

Look& TheLook() {
  static Look look;
  return look;
}

}  // namespace

namespace DesktopButton {

void SetDrawRoundCorners(bool bRound) { TheLook().round = bRound; }
bool GetDrawRoundCorners() { return TheLook().round; }
void SetDrawGradientFill(bool bGradient) { TheLook().gradient = bGradient; }
bool GetDrawGradientFill() { return TheLook().gradient; }
void SetBitmapBorderDist(int nDist) { TheLook().bitmapDist = nDist; }
int GetBitmapBorderDist() { return TheLook().bitmapDist; }
void SetTextBorderDist(int nDist) { TheLook().textDist = nDist; }
int GetTextBorderDist() { return TheLook().textDist; }
void SetColorWindowBgr(COLORREF clr) { TheLook().window = clr; }
COLORREF GetColorWindowBgr() { return TheLook().window; }
void SetColorStaticText(COLORREF clr) { TheLook().staticText = clr; }
COLORREF GetColorStaticText() { return TheLook().staticText; }
void SetColorButtonFace(COLORREF clr) { TheLook().face = clr; }
COLORREF GetColorButtonFace() { return TheLook().face; }
COLORREF GetColorText() { return TheLook().text; }
COLORREF GetColorHot() { return TheLook().hot; }
COLORREF GetColorPressed() { return TheLook().pressed; }
COLORREF GetColorDisabled() { return TheLook().disabled; }

void CalcStateColors(COLORREF clrBase, COLORREF& clrHot, COLORREF& clrDisabled) {
  clrHot = ColorUtils::CalcGradientColor(clrBase, RGB(255, 255, 255), 0.2);
  clrDisabled = ColorUtils::CalcGradientColor(clrBase, RGB(128, 128, 128), 0.5);
}

void InitDefaultColors(bool bComplex, int nScheme) {
  Look& look = TheLook();
  CalcStateColors(look.face, look.hot, look.disabled);
  if (bComplex) {
    look.pressed = ColorUtils::CalcGradientColor(look.face, RGB(0, 0, 0), 0.25);
    look.text = nScheme == 0 ? look.staticText : ::GetSysColor(COLOR_BTNTEXT);
  } else {
    look.pressed = ColorUtils::CalcGradientColor(look.face, RGB(0, 0, 0), 0.1);
    look.text = ::GetSysColor(COLOR_BTNTEXT);
  }
}

void ResetDefaults() { TheLook() = Look(); }

}  // namespace DesktopButton

// ---------------------------------------------------------------- CDesktopButton

IMPLEMENT_DYNAMIC(CDesktopButton, CButton)

BEGIN_MESSAGE_MAP(CDesktopButton, CButton)
ON_WM_PAINT()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CDesktopButton::CDesktopButton() = default;
CDesktopButton::~CDesktopButton() = default;

void CDesktopButton::SetBitmapId(UINT nId, HINSTANCE hModule, UINT nFlags) {
  m_nBitmapId = nId;
  m_strBitmapName.Empty();
  m_strBitmapFile.Empty();
  m_pImageList = nullptr;
  m_hBitmapModule = hModule;
  m_nBitmapFlags = nFlags;
  m_bPictureLoaded = false;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CDesktopButton::SetBitmapName(LPCTSTR lpszName, HINSTANCE hModule, UINT nFlags) {
  SetBitmapId(0, hModule, nFlags);
  m_strBitmapName = lpszName ? lpszName : L"";
}

void CDesktopButton::SetBitmapFile(LPCTSTR lpszFile, UINT nFlags) {
  SetBitmapId(0, nullptr, nFlags);
  m_strBitmapFile = lpszFile ? lpszFile : L"";
}

void CDesktopButton::SetBitmapImageList(CImageList* pList, UINT nFlags) {
  SetBitmapId(0, nullptr, nFlags);
  m_pImageList = pList;
}

void CDesktopButton::SetBitmapImageIndex(int nIndex) {
  m_nImageIndex = nIndex;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CDesktopButton::SetSwitchStatus(BOOL bOn, BOOL bRedraw) {
  m_bSwitchOn = bOn;
  if (bRedraw && GetSafeHwnd()) Invalidate(FALSE);
}

void CDesktopButton::WaitForModalDialog(BOOL bPump, int nTimeoutMs) {
  if (!GetSafeHwnd()) return;
  // A modal dialog disables the window it belongs to until it ends.
  CWnd* top = GetTopLevelParent();
  auto ended = [top]() { return !top || !top->GetSafeHwnd() || top->IsWindowEnabled(); };
  if (bPump && nTimeoutMs > 0) AfxWaitFor(ended, UINT(nTimeoutMs));
}

namespace {
COLORREF PartValue(COLORREF clr) { return clr == 0 ? CLR_INVALID : clr; }
}  // namespace

void CDesktopButton::SetColor(int nPart, COLORREF clr) {
  if (nPart == kPartFace)
    m_clrFace = PartValue(clr);
  else if (nPart > 0 && nPart < kPartCount)
    m_clrPart[nPart] = PartValue(clr);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CDesktopButton::SetGradientColor(int nPart, COLORREF clrFirst, COLORREF clrSecond) {
  if (nPart == kPartFace) {
    m_clrFace = PartValue(clrFirst);
    m_clrGradient = PartValue(clrSecond);
  } else if (nPart > 0 && nPart < kPartCount) {
    m_clrPart[nPart] = PartValue(clrFirst);
    m_clrPartGradient[nPart] = PartValue(clrSecond);
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
}

COLORREF CDesktopButton::GetColor(int nPart) const {
  if (nPart == kPartFace) return m_clrFace;
  return nPart > 0 && nPart < kPartCount ? m_clrPart[nPart] : CLR_INVALID;
}

COLORREF CDesktopButton::GetGradientColor(int nPart) const {
  if (nPart == kPartFace) return m_clrGradient;
  return nPart > 0 && nPart < kPartCount ? m_clrPartGradient[nPart] : CLR_INVALID;
}

int CDesktopButton::OwnFacePart() const {
  const bool window = GetSafeHwnd() != nullptr;
  if (window && !IsWindowEnabled()) return -1;
  const bool pressed = m_bSwitch && m_bSwitchOn;
  if (pressed || (window && (GetState() & BST_PUSHED))) {
    if (m_clrPart[kPartPressed] != CLR_INVALID) return kPartPressed;
    if (pressed) return -1;
  }
  if (window && m_clrPart[kPartHot] != CLR_INVALID) {
    CPoint at;
    CRect rc;
    GetWindowRect(&rc);
    if (::GetCursorPos(&at) && rc.PtInRect(at)) return kPartHot;
  }
  return m_clrFace != CLR_INVALID ? kPartFace : -1;
}

COLORREF CDesktopButton::GetFaceColor() const {
  if (GetSafeHwnd() && !IsWindowEnabled()) return DesktopButton::GetColorDisabled();
  const int part = OwnFacePart();
  if (part >= 0) return GetColor(part);
  if (m_bSwitch && m_bSwitchOn) return DesktopButton::GetColorPressed();
  return DesktopButton::GetColorButtonFace();
}

COLORREF CDesktopButton::GetGradientTopColor() const {
  const int part = OwnFacePart();
  const COLORREF own = part > 0 ? m_clrPartGradient[part] : m_clrGradient;
  return own != CLR_INVALID ? own : ColorUtils::CalcGradientColor(GetFaceColor(), RGB(255, 255, 255), 0.3);
}

COLORREF CDesktopButton::GetFrameColor() const {
  if (m_clrPart[kPartFrame] != CLR_INVALID) return m_clrPart[kPartFrame];
  return ColorUtils::CalcGradientColor(GetFaceColor(), RGB(0, 0, 0), 0.35);
}

void CDesktopButton::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bNoFunction) return;
  CButton::OnLButtonUp(nFlags, point);
}

BOOL CDesktopButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // A switch changes its state on every click; a button without function
  // swallows the click.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (m_bNoFunction) {
      if (pResult) *pResult = 0;
      return TRUE;
    }
    if (m_bSwitch) SetSwitchStatus(!m_bSwitchOn);
  }
  return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

void CDesktopButton::LoadPicture() {
  if (m_bPictureLoaded) return;
  m_bPictureLoaded = true;
  m_pPicture.reset();
  auto picture = std::make_unique<CBitmap>();
  BOOL ok = FALSE;
  if (!m_strBitmapFile.IsEmpty())
    ok = AfxLoadBitmapFile(*picture, m_strBitmapFile);
  else if (!m_strBitmapName.IsEmpty())
    ok = AfxLoadBitmapResource(*picture, m_hBitmapModule, m_strBitmapName);
  else if (m_nBitmapId)
    ok = AfxLoadBitmapResource(*picture, m_hBitmapModule, MAKEINTRESOURCE(m_nBitmapId));
  if (ok) m_pPicture = std::move(picture);
}

void CDesktopButton::DrawPicture(CDC& dc, CRect& face) {
  const int dist = DesktopButton::GetBitmapBorderDist();
  CSize size(0, 0);
  if (m_pImageList && m_nImageIndex >= 0) {
    int cx = 0, cy = 0;
    if (!m_pImageList->GetIconSize(cx, cy)) return;
    size = CSize(cx, cy);
  } else {
    LoadPicture();
    if (!m_pPicture) return;
    size = m_pPicture->GetBitmapDimension();
  }
  CRect at;
  const UINT place = m_nBitmapFlags & 0xF00;
  if (place == 0xF00) {
    at = face;  // stretched over the face
  } else if (place == 0x200) {
    at = CRect(face.right - dist - size.cx, face.CenterPoint().y - size.cy / 2, face.right - dist, 0);
  } else if (place == 0x400 || GetSafeHwnd() == nullptr) {
    at = CRect(face.CenterPoint().x - size.cx / 2, face.CenterPoint().y - size.cy / 2, 0, 0);
  } else {
    at = CRect(face.left + dist, face.CenterPoint().y - size.cy / 2, 0, 0);
  }
  if (place != 0xF00) {
    at.right = at.left + size.cx;
    at.bottom = at.top + size.cy;
  }
  if (m_pImageList && m_nImageIndex >= 0) {
    m_pImageList->Draw(&dc, m_nImageIndex, at.TopLeft(), ILD_TRANSPARENT);
  } else {
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap* old = mem.SelectObject(m_pPicture.get());
    dc.TransparentBlt(at.left, at.top, at.Width(), at.Height(), &mem, 0, 0, size.cx, size.cy, RGB(255, 0, 255));
    mem.SelectObject(old);
  }
  // The text keeps clear of the picture.
  if (place == 0x200)
    face.right = at.left;
  else if (place == 0 || place == 0x100)
    face.left = at.right;
}

void CDesktopButton::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, DesktopButton::GetColorWindowBgr());
  const COLORREF face = GetFaceColor();
  const bool round = m_nRound < 0 ? DesktopButton::GetDrawRoundCorners() : m_nRound != 0;
  const int r = round ? 2 : 0;
  if (DesktopButton::GetDrawGradientFill() && m_nXPLook != 2) {
    const COLORREF end = GetGradientTopColor();
    TRIVERTEX v[2] = {{rc.left, rc.top + r, COLOR16(GetRValue(end) << 8), COLOR16(GetGValue(end) << 8),
                       COLOR16(GetBValue(end) << 8), 0},
                      {rc.right, rc.bottom - r, COLOR16(GetRValue(face) << 8), COLOR16(GetGValue(face) << 8),
                       COLOR16(GetBValue(face) << 8), 0}};
    GRADIENT_RECT g{0, 1};
    dc.GradientFill(v, 2, &g, 1, GRADIENT_FILL_RECT_V);
    if (r) {
      dc.FillSolidRect(rc.left + r, rc.top, rc.Width() - 2 * r, r, end);
      dc.FillSolidRect(rc.left + r, rc.bottom - r, rc.Width() - 2 * r, r, face);
    }
  } else {
    CRect body(rc);
    body.DeflateRect(0, r);
    dc.FillSolidRect(&body, face);
    if (r) {
      dc.FillSolidRect(rc.left + r, rc.top, rc.Width() - 2 * r, r, face);
      dc.FillSolidRect(rc.left + r, rc.bottom - r, rc.Width() - 2 * r, r, face);
    }
  }
  // The frame on the sides asked for, corners cut when round.
  CPen pen(PS_SOLID, 1, GetFrameColor());
  CPen* oldPen = dc.SelectObject(&pen);
  if (m_nSides & 1) {
    dc.MoveTo(rc.left, rc.top + r);
    dc.LineTo(rc.left, rc.bottom - r);
  }
  if (m_nSides & 2) {
    dc.MoveTo(rc.left + r, rc.top);
    dc.LineTo(rc.right - r, rc.top);
  }
  if (m_nSides & 4) {
    dc.MoveTo(rc.right - 1, rc.top + r);
    dc.LineTo(rc.right - 1, rc.bottom - r);
  }
  if (m_nSides & 8) {
    dc.MoveTo(rc.left + r, rc.bottom - 1);
    dc.LineTo(rc.right - r, rc.bottom - 1);
  }
  dc.SelectObject(oldPen);

  CRect content(rc);
  DrawPicture(dc, content);
  CString text;
  GetWindowText(text);
  if (text.IsEmpty() || (m_nBitmapFlags & 0xF00) == 0xF00) return;
  content.DeflateRect(DesktopButton::GetTextBorderDist(), 0);
  CFont* font = GetFont();
  CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(IsWindowEnabled() ? DesktopButton::GetColorText() : DesktopButton::GetColorStaticText());
  dc.DrawText(text, &content, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (font) dc.SelectObject(oldFont);
}
