// GDI stand-ins, image lists and menus.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "native.h"

namespace {

uintptr_t NextHandle() {
  static uintptr_t next = 0x7000000;
  next += 0x10;
  return next;
}

struct GdiData {
  LOGFONT lf{};
  COLORREF color = 0;
  int cx = 0;  // bitmap size, or pen width
  int cy = 0;
  int style = 0;  // pen style
  CGdiObject* perm = nullptr;
  std::unique_ptr<CGdiObject> temp;
};
std::map<HGDIOBJ, GdiData>& Gdi() {
  static auto* m = new std::map<HGDIOBJ, GdiData>;  // outlives static objects
  return *m;
}
HGDIOBJ NewGdi(CGdiObject* owner) {
  HGDIOBJ h = reinterpret_cast<HGDIOBJ>(NextHandle());
  Gdi()[h].perm = owner;
  return h;
}
GdiData* FindGdi(HGDIOBJ h) {
  auto it = Gdi().find(h);
  return it == Gdi().end() ? nullptr : &it->second;
}
template <class T>
T* GdiFromHandle(HGDIOBJ h) {
  GdiData* d = FindGdi(h);
  if (!d) return nullptr;
  if (d->perm) return dynamic_cast<T*>(d->perm);
  if (!d->temp) {
    d->temp = std::make_unique<T>();
    d->temp->m_hObject = h;
  }
  return dynamic_cast<T*>(d->temp.get());
}

}  // namespace

DWORD GetSysColor(int nIndex) {
  switch (nIndex) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case 24: return RGB(255, 255, 225);  // COLOR_INFOBK, the tool-tip background
    default: return RGB(0, 0, 0);
  }
}
HBRUSH GetSysColorBrush(int nIndex) {
  static std::map<int, std::unique_ptr<CBrush>> brushes;
  auto& b = brushes[nIndex];
  if (!b) b = std::make_unique<CBrush>(GetSysColor(nIndex));
  return *b;
}

// ---- GDI objects

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CMenu, CObject)

CGdiObject::~CGdiObject() {
  GdiData* d = FindGdi(m_hObject);
  if (d && d->temp.get() == this) return;  // a temporary wrapper: the handle lives on
  DeleteObject();
}
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  GdiData* d = FindGdi(hObject);
  if (!d || m_hObject) return FALSE;
  if (!d->perm) d->perm = this;
  m_hObject = hObject;
  return TRUE;
}
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (GdiData* d = FindGdi(h); d && d->perm == this) d->perm = nullptr;
  m_hObject = nullptr;
  return h;
}
BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  auto it = Gdi().find(h);
  if (it == Gdi().end()) return FALSE;
  if (it->second.temp.get() == this) {
    it->second.temp.release();  // being destroyed by its owner right now
  }
  if (it->second.temp) it->second.temp->m_hObject = nullptr;
  Gdi().erase(it);
  return TRUE;
}

CFont* CFont::FromHandle(HFONT hFont) { return GdiFromHandle<CFont>(hFont); }
BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  if (!lpLogFont || m_hObject) return FALSE;
  m_hObject = NewGdi(this);
  FindGdi(m_hObject)->lf = *lpLogFont;
  return TRUE;
}
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
  LOGFONT lf{};
  lf.lfHeight = nHeight;
  lf.lfWidth = nWidth;
  lf.lfEscapement = nEscapement;
  lf.lfOrientation = nOrientation;
  lf.lfWeight = nWeight;
  lf.lfItalic = bItalic;
  lf.lfUnderline = bUnderline;
  lf.lfStrikeOut = cStrikeOut;
  lf.lfCharSet = nCharSet;
  lf.lfOutPrecision = nOutPrecision;
  lf.lfClipPrecision = nClipPrecision;
  lf.lfQuality = nQuality;
  lf.lfPitchAndFamily = nPitchAndFamily;
  if (lpszFacename)
    for (int i = 0; i < LF_FACESIZE - 1 && lpszFacename[i]; ++i) lf.lfFaceName[i] = lpszFacename[i];
  return CreateFontIndirect(&lf);
}
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  // Tenths of a point at the device's resolution (96 dots per inch without one).
  const int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
  return CreateFont(-(nPointSize * dpi / 720), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, lpszFaceName);
}
int CFont::GetLogFont(LOGFONT* pLogFont) const {
  GdiData* d = FindGdi(m_hObject);
  if (!d || !pLogFont) return 0;
  *pLogFont = d->lf;
  return sizeof(LOGFONT);
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return GdiFromHandle<CBitmap>(hBitmap); }
BOOL CBitmap::LoadBitmap(UINT) {
  if (m_hObject) return FALSE;
  m_hObject = NewGdi(this);
  FindGdi(m_hObject)->cx = 16;
  FindGdi(m_hObject)->cy = 16;
  return TRUE;
}
BOOL CBitmap::LoadBitmap(LPCTSTR) { return LoadBitmap(0u); }
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT, UINT, const void*) {
  if (m_hObject) return FALSE;
  m_hObject = NewGdi(this);
  FindGdi(m_hObject)->cx = nWidth;
  FindGdi(m_hObject)->cy = nHeight;
  return TRUE;
}
BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) {
  return CreateBitmap(nWidth, nHeight, 1, 32, nullptr);
}
int CBitmap::GetBitmap(BITMAP* pBitMap) const {
  GdiData* d = FindGdi(m_hObject);
  if (!d || !pBitMap) return 0;
  *pBitMap = BITMAP{0, d->cx, d->cy, d->cx * 4, 1, 32, nullptr};
  return sizeof(BITMAP);
}
CSize CBitmap::GetBitmapDimension() const {
  GdiData* d = FindGdi(m_hObject);
  return d ? CSize(d->cx, d->cy) : CSize();
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) { return GdiFromHandle<CBrush>(hBrush); }
BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
  if (m_hObject) return FALSE;
  m_hObject = NewGdi(this);
  FindGdi(m_hObject)->color = crColor;
  return TRUE;
}
BOOL CBrush::CreateSysColorBrush(int nIndex) { return CreateSolidBrush(GetSysColor(nIndex)); }
COLORREF CBrush::GetColor() const {
  GdiData* d = FindGdi(m_hObject);
  return d ? d->color : 0;
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  if (m_hObject) return FALSE;
  m_hObject = NewGdi(this);
  GdiData* d = FindGdi(m_hObject);
  d->color = crColor;
  d->cx = nWidth < 0 ? 0 : nWidth;
  d->style = nPenStyle;
  return TRUE;
}
int CPen::GetLogPen(LOGPEN* pLogPen) const {
  GdiData* d = FindGdi(m_hObject);
  if (!d || !pLogPen) return 0;
  *pLogPen = LOGPEN{UINT(d->style), POINT{d->cx, 0}, d->color};
  return sizeof(LOGPEN);
}

// ---- device contexts

namespace {
std::map<HDC, std::unique_ptr<CDC>>& TempDCs() {
  static auto* m = new std::map<HDC, std::unique_ptr<CDC>>;
  return *m;
}
}  // namespace

// The device contexts that exist as objects, by handle: FromHandle gives a
// handler of WM_DRAWITEM the context the drawing goes to.
std::map<HDC, CDC*>& PermanentDCs() {
  static auto* m = new std::map<HDC, CDC*>;
  return *m;
}

CDC::CDC() : m_hDC(reinterpret_cast<HDC>(NextHandle())) {
  m_hAttribDC = m_hDC;
  PermanentDCs()[m_hDC] = this;
}
CDC::~CDC() {
  if (auto it = PermanentDCs().find(m_hDC); it != PermanentDCs().end() && it->second == this) PermanentDCs().erase(it);
}
CDC* CDC::FromHandle(HDC hDC) {
  if (!hDC) return nullptr;
  if (auto it = PermanentDCs().find(hDC); it != PermanentDCs().end()) return it->second;
  auto& dc = TempDCs()[hDC];
  if (!dc) {
    dc = std::make_unique<CDC>();
    dc->m_hDC = dc->m_hAttribDC = hDC;
  }
  return dc.get();
}
BOOL CDC::CreateCompatibleDC(CDC*) { return TRUE; }
BOOL CDC::DeleteDC() {
  if (m_backend) m_backend->AbortDoc();
  m_backend.reset();
  return TRUE;
}
BOOL CDC::Attach(HDC hDC) {
  if (auto it = PermanentDCs().find(m_hDC); it != PermanentDCs().end() && it->second == this) PermanentDCs().erase(it);
  m_hDC = m_hAttribDC = hDC;
  if (hDC) PermanentDCs()[hDC] = this;
  return TRUE;
}
HDC CDC::Detach() {
  HDC h = m_hDC;
  if (auto it = PermanentDCs().find(h); it != PermanentDCs().end() && it->second == this) PermanentDCs().erase(it);
  m_hDC = m_hAttribDC = nullptr;
  return h;
}
BOOL CDC::CreateTargetDC(const CDrawTarget& target, CString* pError) {
  CString error;
  auto backend = AfxCreateDrawBackend(target, &error);
  if (!backend) {
    if (pError) *pError = error;
    return FALSE;
  }
  m_backend = std::move(backend);
  return TRUE;
}

int CDC::StartDoc(LPCTSTR) { return 1; }
int CDC::StartDoc(DOCINFO*) { return 1; }
int CDC::StartPage() { return !m_backend || m_backend->StartPage() ? 1 : -1; }
int CDC::EndPage() { return !m_backend || m_backend->EndPage() ? 1 : -1; }
int CDC::EndDoc() { return !m_backend || m_backend->EndDoc() ? 1 : -1; }
int CDC::AbortDoc() {
  if (m_backend) m_backend->AbortDoc();
  return 1;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  if (auto* f = dynamic_cast<CFont*>(pObject)) return SelectObject(f);
  if (auto* p = dynamic_cast<CPen*>(pObject)) return SelectObject(p);
  if (auto* b = dynamic_cast<CBrush*>(pObject)) return SelectObject(b);
  return pObject;
}
CFont* CDC::SelectObject(CFont* pFont) {
  CFont* old = m_pFont;
  m_pFont = pFont;
  return old;
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap) { return pBitmap; }
CBrush* CDC::SelectObject(CBrush* pBrush) {
  CBrush* old = m_pBrush;
  m_pBrush = pBrush;
  return old;
}
CPen* CDC::SelectObject(CPen* pPen) {
  CPen* old = m_pPen;
  m_pPen = pPen;
  return old;
}
CGdiObject* CDC::SelectStockObject(int nIndex) {
  switch (nIndex) {
    case WHITE_BRUSH:
    case BLACK_BRUSH:
    case NULL_BRUSH: {
      CGdiObject* old = m_pBrush;
      m_pBrush = nullptr;
      m_stockBrush = nIndex;
      return old;
    }
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN: {
      CGdiObject* old = m_pPen;
      m_pPen = nullptr;
      m_stockPen = nIndex;
      return old;
    }
    default: return nullptr;
  }
}
COLORREF CDC::SetTextColor(COLORREF crColor) {
  COLORREF old = m_textColor;
  m_textColor = crColor;
  return old;
}
COLORREF CDC::SetBkColor(COLORREF crColor) {
  COLORREF old = m_bkColor;
  m_bkColor = crColor;
  return old;
}
int CDC::SetBkMode(int nBkMode) {
  int old = m_bkMode;
  m_bkMode = nBkMode;
  return old;
}
int CDC::GetDeviceCaps(int nIndex) const {
  if (m_backend) return m_backend->GetDeviceCaps(nIndex);
  switch (nIndex) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return ::GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return ::GetSystemMetrics(SM_CYSCREEN);
    case TECHNOLOGY: return DT_RASDISPLAY;
    case BITSPIXEL: return 32;
    default: return 0;
  }
}

CDrawFont CDC::GetDrawFont() const {
  CDrawFont f;
  LOGFONT lf{};
  const int dpi = GetDeviceCaps(LOGPIXELSY);
  if (m_pFont && m_pFont->GetLogFont(&lf)) {
    f.face = lf.lfFaceName;
    // A negative height is the character height, a positive one the cell
    // height (about 1.17 character heights in the faces we draw with).
    if (lf.lfHeight < 0)
      f.height = -double(lf.lfHeight);
    else if (lf.lfHeight > 0)
      f.height = double(lf.lfHeight) / 1.17;
    else
      f.height = dpi * 10.0 / 72.0;
    f.weight = lf.lfWeight ? int(lf.lfWeight) : FW_NORMAL;
    f.italic = lf.lfItalic != 0;
    f.underline = lf.lfUnderline != 0;
    f.fixedPitch = (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN;
  } else {
    f.height = dpi * 10.0 / 72.0;  // the system font: 10 points
  }
  return f;
}
bool CDC::GetDrawPen(CDrawPen& pen) const {
  LOGPEN lp{};
  if (m_pPen && m_pPen->GetLogPen(&lp)) {
    pen = CDrawPen{lp.lopnColor, int(lp.lopnWidth.x), int(lp.lopnStyle)};
    return lp.lopnStyle != PS_NULL;
  }
  if (m_stockPen == NULL_PEN) return false;
  pen = CDrawPen{m_stockPen == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0), 0, PS_SOLID};
  return true;
}
bool CDC::GetDrawBrush(COLORREF& color) const {
  if (m_pBrush && m_pBrush->GetSafeHandle()) {
    color = m_pBrush->GetColor();
    return true;
  }
  if (m_stockBrush == NULL_BRUSH) return false;
  color = m_stockBrush == BLACK_BRUSH ? RGB(0, 0, 0) : RGB(255, 255, 255);
  return true;
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
  if (nCount < 0) nCount = lpszString ? int(std::wcslen(lpszString)) : 0;
  if (m_backend) return m_backend->GetTextExtent(GetDrawFont(), lpszString ? lpszString : L"", nCount);
  int height = 16;
  LOGFONT lf{};
  if (m_pFont && m_pFont->GetLogFont(&lf) && lf.lfHeight) height = std::abs(int(lf.lfHeight));
  int width = std::max(1, height * 7 / 16);
  return CSize(width * nCount, height);
}
CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }
BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const {
  if (!lpMetrics) return FALSE;
  const CDrawFont font = GetDrawFont();
  TEXTMETRIC tm{};
  if (m_backend) {
    CDrawTextMetrics m = m_backend->GetTextMetrics(font);
    tm.tmHeight = m.height;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
  } else {
    CSize cell = GetTextExtent(L"x", 1);
    tm.tmHeight = cell.cy;
    tm.tmAscent = cell.cy * 4 / 5;
    tm.tmDescent = cell.cy - tm.tmAscent;
    tm.tmAveCharWidth = tm.tmMaxCharWidth = cell.cx;
  }
  tm.tmWeight = font.weight;
  tm.tmItalic = font.italic;
  tm.tmUnderlined = font.underline;
  tm.tmPitchAndFamily = font.fixedPitch ? 0 : VARIABLE_PITCH;  // as GDI: the bit set means variable pitch
  *lpMetrics = tm;
  return TRUE;
}
BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) {
  if (!m_backend || !lpszString) return TRUE;
  if (nCount < 0) nCount = int(std::wcslen(lpszString));
  const CDrawFont font = GetDrawFont();
  if (m_bkMode == OPAQUE) {
    CSize s = m_backend->GetTextExtent(font, lpszString, nCount);
    m_backend->Rectangle(nullptr, &m_bkColor, CRect(x, y, x + s.cx, y + s.cy));
  }
  m_backend->TextOut(font, m_textColor, x, y, lpszString, nCount);
  return TRUE;
}
BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str.GetString(), str.GetLength()); }
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  if (nCount < 0) nCount = lpszString ? int(std::wcslen(lpszString)) : 0;
  std::vector<std::pair<int, int>> lines;  // start, length
  if (nFormat & DT_SINGLELINE) {
    lines.emplace_back(0, nCount);
  } else {
    int start = 0;
    for (int i = 0; i <= nCount; ++i)
      if (i == nCount || lpszString[i] == L'\n') {
        int len = i - start;
        if (len > 0 && lpszString[start + len - 1] == L'\r') --len;
        lines.emplace_back(start, len);
        start = i + 1;
      }
  }
  int width = 0, height = 0;
  std::vector<CSize> sizes;
  for (auto [start, len] : lines) {
    CSize s = GetTextExtent(lpszString + start, len);
    if (s.cy == 0) s.cy = GetTextExtent(L"X", 1).cy;
    sizes.push_back(s);
    width = std::max(width, int(s.cx));
    height += s.cy;
  }
  if (!lpRect) return height;
  if (nFormat & DT_CALCRECT) {
    lpRect->right = lpRect->left + width;
    lpRect->bottom = lpRect->top + height;
    return height;
  }
  int y = lpRect->top;
  if ((nFormat & DT_VCENTER) && (nFormat & DT_SINGLELINE)) y = (lpRect->top + lpRect->bottom - height) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    int x = lpRect->left;
    if (nFormat & DT_CENTER)
      x = (lpRect->left + lpRect->right - int(sizes[i].cx)) / 2;
    else if (nFormat & DT_RIGHT)
      x = lpRect->right - int(sizes[i].cx);
    TextOut(x, y, lpszString + lines[i].first, lines[i].second);
    y += sizes[i].cy;
  }
  return height;
}
int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
  return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  if (m_backend && lpRect) m_backend->Rectangle(nullptr, &clr, *lpRect);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  CRect r(x, y, x + cx, y + cy);
  FillSolidRect(&r, clr);
}
BOOL CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  if (m_backend && lpRect && pBrush) {
    COLORREF c = pBrush->GetColor();
    m_backend->Rectangle(nullptr, &c, *lpRect);
  }
  return TRUE;
}
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
  CRect r(x1, y1, x2, y2);
  return Rectangle(&r);
}
BOOL CDC::Rectangle(LPCRECT lpRect) {
  if (!m_backend || !lpRect) return TRUE;
  CDrawPen pen;
  COLORREF fill = 0;
  const bool hasPen = GetDrawPen(pen), hasFill = GetDrawBrush(fill);
  m_backend->Rectangle(hasPen ? &pen : nullptr, hasFill ? &fill : nullptr, *lpRect);
  return TRUE;
}
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
  CRect r(x1, y1, x2, y2);
  return Ellipse(&r);
}
BOOL CDC::Ellipse(LPCRECT lpRect) {
  if (!m_backend || !lpRect) return TRUE;
  CDrawPen pen;
  COLORREF fill = 0;
  const bool hasPen = GetDrawPen(pen), hasFill = GetDrawBrush(fill);
  m_backend->Ellipse(hasPen ? &pen : nullptr, hasFill ? &fill : nullptr, *lpRect);
  return TRUE;
}
BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
  CDrawPen pen;
  if (m_backend && lpPoints && nCount > 1 && GetDrawPen(pen)) m_backend->Polyline(pen, lpPoints, nCount);
  return lpPoints && nCount > 1;
}
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
  if (!lpPoints || nCount < 2) return FALSE;
  if (!m_backend) return TRUE;
  CDrawPen pen;
  COLORREF fill = 0;
  const bool hasPen = GetDrawPen(pen), hasFill = GetDrawBrush(fill);
  m_backend->Polygon(hasPen ? &pen : nullptr, hasFill ? &fill : nullptr, lpPoints, nCount);
  return TRUE;
}
CPoint CDC::MoveTo(int x, int y) {
  CPoint old = m_pos;
  m_pos = CPoint(x, y);
  return old;
}
BOOL CDC::LineTo(int x, int y) {
  const POINT pts[2] = {m_pos, POINT{x, y}};
  m_pos = CPoint(x, y);
  Polyline(pts, 2);
  return TRUE;
}
void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  if (!m_backend || !lpRect) return;
  const RECT& r = *lpRect;
  const POINT topLeft[3] = {{r.left, r.bottom - 1}, {r.left, r.top}, {r.right - 1, r.top}};
  const POINT bottomRight[3] = {{r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
  m_backend->Polyline(CDrawPen{clrTopLeft, 1, PS_SOLID}, topLeft, 3);
  m_backend->Polyline(CDrawPen{clrBottomRight, 1, PS_SOLID}, bottomRight, 3);
}

// ---- the backend factory

namespace {
std::mutex& FactoryMutex() {
  static std::mutex m;
  return m;
}
CDrawBackendFactory& Factory() {
  static auto* f = new CDrawBackendFactory;  // outlives static objects
  return *f;
}
}  // namespace

void AfxSetDrawBackendFactory(CDrawBackendFactory factory) {
  std::lock_guard<std::mutex> lock(FactoryMutex());
  Factory() = std::move(factory);
}

std::shared_ptr<CDrawBackend> AfxCreateDrawBackend(const CDrawTarget& target, CString* pError) {
  CDrawBackendFactory factory;
  {
    std::lock_guard<std::mutex> lock(FactoryMutex());
    factory = Factory();
  }
  CString error;
  std::shared_ptr<CDrawBackend> backend;
  if (!factory)
    error = L"no drawing backend loaded";
  else
    backend = factory(target, error);
  if (!backend && pError) *pError = error;
  return backend;
}

// ---- image lists

namespace {
struct ImageListData {
  int count = 0;
  int cx = 16;
  int cy = 16;
  CImageList* perm = nullptr;
  std::unique_ptr<CImageList> temp;
};
std::map<HIMAGELIST, ImageListData>& Lists() {
  static auto* m = new std::map<HIMAGELIST, ImageListData>;
  return *m;
}
ImageListData* FindList(HIMAGELIST h) {
  auto it = Lists().find(h);
  return it == Lists().end() ? nullptr : &it->second;
}
}  // namespace

CImageList::~CImageList() {
  ImageListData* d = FindList(m_hImageList);
  if (d && d->temp.get() == this) return;
  DeleteImageList();
}
CImageList* CImageList::FromHandle(HIMAGELIST h) {
  ImageListData* d = FindList(h);
  if (!d) return nullptr;
  if (d->perm) return d->perm;
  if (!d->temp) {
    d->temp = std::make_unique<CImageList>();
    d->temp->m_hImageList = h;
  }
  return d->temp.get();
}
BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  if (m_hImageList) return FALSE;
  m_hImageList = reinterpret_cast<HIMAGELIST>(NextHandle());
  auto& d = Lists()[m_hImageList];
  d.cx = cx;
  d.cy = cy;
  d.perm = this;
  return TRUE;
}
BOOL CImageList::Create(UINT, int cx, int, COLORREF) {
  if (!Create(cx, cx, ILC_COLOR32, 0, 4)) return FALSE;
  FindList(m_hImageList)->count = 1;
  return TRUE;
}
BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  auto it = Lists().find(m_hImageList);
  m_hImageList = nullptr;
  if (it == Lists().end()) return FALSE;
  if (it->second.temp.get() == this) it->second.temp.release();
  if (it->second.temp) it->second.temp->m_hImageList = nullptr;
  Lists().erase(it);
  return TRUE;
}
int CImageList::Add(CBitmap* pbmImage, CBitmap*) {
  ImageListData* d = FindList(m_hImageList);
  if (!d) return -1;
  int n = 1;
  if (pbmImage) {
    CSize s = pbmImage->GetBitmapDimension();
    if (s.cx > d->cx && d->cx > 0) n = s.cx / d->cx;
  }
  int first = d->count;
  d->count += n;
  return first;
}
int CImageList::Add(CBitmap* pbmImage, COLORREF) { return Add(pbmImage, static_cast<CBitmap*>(nullptr)); }
int CImageList::Add(HICON) {
  ImageListData* d = FindList(m_hImageList);
  return d ? d->count++ : -1;
}
BOOL CImageList::Remove(int nImage) {
  ImageListData* d = FindList(m_hImageList);
  if (!d) return FALSE;
  if (nImage == -1) {
    d->count = 0;
    return TRUE;
  }
  if (nImage < 0 || nImage >= d->count) return FALSE;
  --d->count;
  return TRUE;
}
int CImageList::GetImageCount() const {
  ImageListData* d = FindList(m_hImageList);
  return d ? d->count : 0;
}
BOOL CImageList::SetImageCount(UINT uNewCount) {
  ImageListData* d = FindList(m_hImageList);
  if (!d) return FALSE;
  d->count = int(uNewCount);
  return TRUE;
}
COLORREF CImageList::SetBkColor(COLORREF) { return 0xFFFFFFFF; }
BOOL CImageList::GetIconSize(int& cx, int& cy) const {
  ImageListData* d = FindList(m_hImageList);
  if (!d) return FALSE;
  cx = d->cx;
  cy = d->cy;
  return TRUE;
}

// ---- menus

namespace {
struct MenuItem {
  UINT flags = 0;
  UINT id = 0;
  CString text;
  HMENU sub = nullptr;
};
struct MenuData {
  std::vector<MenuItem> items;
  UINT defaultItem = UINT(-1);
  CMenu* perm = nullptr;
  std::unique_ptr<CMenu> temp;
};
std::map<HMENU, MenuData>& Menus() {
  static auto* m = new std::map<HMENU, MenuData>;
  return *m;
}
MenuData* FindMenu(HMENU h) {
  auto it = Menus().find(h);
  return it == Menus().end() ? nullptr : &it->second;
}
HMENU NewMenu() {
  HMENU h = reinterpret_cast<HMENU>(NextHandle());
  Menus()[h];
  return h;
}
void DestroyMenuTree(HMENU h) {
  auto it = Menus().find(h);
  if (it == Menus().end()) return;
  std::vector<HMENU> subs;
  for (auto& i : it->second.items)
    if (i.sub) subs.push_back(i.sub);
  if (it->second.perm) it->second.perm->m_hMenu = nullptr;
  if (it->second.temp) it->second.temp->m_hMenu = nullptr;
  Menus().erase(it);
  for (HMENU s : subs) DestroyMenuTree(s);
}
// The index of an item by position or command (searching popups), and the
// menu that holds it.
MenuItem* FindItem(HMENU h, UINT nItem, UINT nFlags, HMENU* pOwner = nullptr, int* pIndex = nullptr) {
  MenuData* d = FindMenu(h);
  if (!d) return nullptr;
  if (nFlags & MF_BYPOSITION) {
    if (nItem >= d->items.size()) return nullptr;
    if (pOwner) *pOwner = h;
    if (pIndex) *pIndex = int(nItem);
    return &d->items[nItem];
  }
  for (size_t i = 0; i < d->items.size(); ++i) {
    MenuItem& it = d->items[i];
    if (!it.sub && !(it.flags & MF_SEPARATOR) && it.id == nItem) {
      if (pOwner) *pOwner = h;
      if (pIndex) *pIndex = int(i);
      return &it;
    }
    if (it.sub)
      if (MenuItem* found = FindItem(it.sub, nItem, nFlags, pOwner, pIndex)) return found;
  }
  return nullptr;
}
MenuItem MakeItem(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuItem m;
  m.flags = nFlags & ~MF_BYPOSITION;
  if (nFlags & MF_POPUP)
    m.sub = reinterpret_cast<HMENU>(nIDNewItem);
  else
    m.id = UINT(nIDNewItem);
  if (!(nFlags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && lpszNewItem) m.text = lpszNewItem;
  return m;
}

std::map<std::pair<HINSTANCE, UINT>, std::vector<CMenuTemplateItem>>& MenuTemplates() {
  static auto* m = new std::map<std::pair<HINSTANCE, UINT>, std::vector<CMenuTemplateItem>>;
  return *m;
}
void BuildMenu(CMenu& menu, const std::vector<CMenuTemplateItem>& items) {
  for (auto& i : items) {
    if (i.nFlags & MF_POPUP) {
      CMenu sub;
      sub.CreatePopupMenu();
      BuildMenu(sub, i.popup);
      menu.AppendMenu(i.nFlags, reinterpret_cast<UINT_PTR>(sub.Detach()), i.text);
    } else {
      menu.AppendMenu(i.nFlags, i.nID, i.text);
    }
  }
}
}  // namespace

void AfxRegisterMenuTemplate(HINSTANCE hInst, UINT nID, const std::vector<CMenuTemplateItem>& items) {
  MenuTemplates()[{hInst, nID}] = items;
}
void AfxUnregisterMenuTemplates(HINSTANCE hInst) {
  std::erase_if(MenuTemplates(), [hInst](const auto& e) { return e.first.first == hInst; });
}

CMenu::~CMenu() {
  MenuData* d = FindMenu(m_hMenu);
  if (d && d->temp.get() == this) return;
  DestroyMenu();
}
CMenu* CMenu::FromHandle(HMENU hMenu) {
  MenuData* d = FindMenu(hMenu);
  if (!d) return nullptr;
  if (d->perm) return d->perm;
  if (!d->temp) {
    d->temp = std::make_unique<CMenu>();
    d->temp->m_hMenu = hMenu;
  }
  return d->temp.get();
}
BOOL CMenu::Attach(HMENU hMenu) {
  MenuData* d = FindMenu(hMenu);
  if (!d || m_hMenu || d->perm) return FALSE;
  d->perm = this;
  m_hMenu = hMenu;
  return TRUE;
}
HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (MenuData* d = FindMenu(h); d && d->perm == this) d->perm = nullptr;
  m_hMenu = nullptr;
  return h;
}
BOOL CMenu::CreateMenu() { return !m_hMenu && Attach(NewMenu()); }
BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }
BOOL CMenu::LoadMenu(UINT nIDResource) {
  if (m_hMenu) return FALSE;
  auto& t = MenuTemplates();
  auto it = t.find({AfxGetResourceHandle(), nIDResource});
  if (it == t.end())
    it = std::find_if(t.begin(), t.end(), [nIDResource](const auto& e) { return e.first.second == nIDResource; });
  if (it == t.end()) return FALSE;
  auto items = it->second;
  CreateMenu();
  BuildMenu(*this, items);
  return TRUE;
}
BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) {
  return IS_INTRESOURCE(lpszResourceName) && LoadMenu(UINT(reinterpret_cast<ULONG_PTR>(lpszResourceName)));
}
BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  HMENU h = m_hMenu;
  MenuData* d = FindMenu(h);
  if (d && d->temp.get() == this) d->temp.release();
  DestroyMenuTree(h);
  m_hMenu = nullptr;
  return TRUE;
}
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuData* d = FindMenu(m_hMenu);
  if (!d) return FALSE;
  d->items.push_back(MakeItem(nFlags, nIDNewItem, lpszNewItem));
  return TRUE;
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuData* d = FindMenu(m_hMenu);
  if (!d) return FALSE;
  size_t at = d->items.size();
  if (nFlags & MF_BYPOSITION) {
    if (nPosition != UINT(-1) && nPosition < at) at = nPosition;
  } else {
    HMENU owner = nullptr;
    int index = -1;
    if (!FindItem(m_hMenu, nPosition, MF_BYCOMMAND, &owner, &index)) return FALSE;
    d = FindMenu(owner);
    at = size_t(index);
  }
  d->items.insert(d->items.begin() + long(at), MakeItem(nFlags, nIDNewItem, lpszNewItem));
  return TRUE;
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  MenuItem* it = FindItem(m_hMenu, nPosition, nFlags);
  if (!it) return FALSE;
  *it = MakeItem(nFlags, nIDNewItem, lpszNewItem);
  return TRUE;
}
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  HMENU owner = nullptr;
  int index = -1;
  if (!FindItem(m_hMenu, nPosition, nFlags, &owner, &index)) return FALSE;
  auto& items = FindMenu(owner)->items;
  items.erase(items.begin() + index);
  return TRUE;
}
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  HMENU owner = nullptr;
  int index = -1;
  MenuItem* it = FindItem(m_hMenu, nPosition, nFlags, &owner, &index);
  if (!it) return FALSE;
  HMENU sub = it->sub;
  auto& items = FindMenu(owner)->items;
  items.erase(items.begin() + index);
  if (sub) DestroyMenuTree(sub);
  return TRUE;
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  MenuItem* it = FindItem(m_hMenu, nIDCheckItem, nCheck & MF_BYPOSITION);
  if (!it) return UINT(-1);
  UINT old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~(MF_CHECKED | MF_RADIOCHECK)) | (nCheck & MF_CHECKED);
  return old;
}
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  MenuItem* it = FindItem(m_hMenu, nIDEnableItem, nEnable & MF_BYPOSITION);
  if (!it) return UINT(-1);
  UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
  return old;
}
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  MenuData* d = FindMenu(m_hMenu);
  if (!d) return FALSE;
  bool found = false;
  for (size_t i = 0; i < d->items.size(); ++i) {
    MenuItem& it = d->items[i];
    UINT key = (nFlags & MF_BYPOSITION) ? UINT(i) : it.id;
    if (key < nIDFirst || key > nIDLast || it.sub) continue;
    it.flags &= ~(MF_CHECKED | MF_RADIOCHECK);
    if (key == nIDItem) {
      it.flags |= MF_CHECKED | MF_RADIOCHECK;
      found = true;
    }
  }
  return found;
}
BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) {
  MenuData* d = FindMenu(m_hMenu);
  if (!d) return FALSE;
  if (uItem == UINT(-1)) {
    d->defaultItem = uItem;
    return TRUE;
  }
  int index = -1;
  HMENU owner = nullptr;
  if (!FindItem(m_hMenu, uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND, &owner, &index) || owner != m_hMenu)
    return FALSE;
  d->defaultItem = fByPos ? UINT(index) : d->items[index].id;
  for (auto& it : d->items) it.flags &= ~MF_DEFAULT;
  d->items[index].flags |= MF_DEFAULT;
  return TRUE;
}
UINT CMenu::GetDefaultItem(UINT, BOOL fByPos) const {
  MenuData* d = FindMenu(m_hMenu);
  if (!d) return UINT(-1);
  for (size_t i = 0; i < d->items.size(); ++i)
    if (d->items[i].flags & MF_DEFAULT) return fByPos ? UINT(i) : d->items[i].id;
  return UINT(-1);
}
int CMenu::GetMenuItemCount() const {
  MenuData* d = FindMenu(m_hMenu);
  return d ? int(d->items.size()) : -1;
}
UINT CMenu::GetMenuItemID(int nPos) const {
  MenuData* d = FindMenu(m_hMenu);
  if (!d || nPos < 0 || nPos >= int(d->items.size())) return 0;
  const MenuItem& it = d->items[nPos];
  if (it.sub) return UINT(-1);
  return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  MenuItem* it = FindItem(m_hMenu, nID, nFlags);
  if (!it) return UINT(-1);
  if (it->sub) return (it->flags | MF_POPUP) | (UINT(FindMenu(it->sub) ? FindMenu(it->sub)->items.size() : 0) << 8);
  return it->flags;
}
int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
  MenuItem* it = FindItem(m_hMenu, nIDItem, nFlags);
  if (!it || !lpString || nMaxCount <= 0) return 0;
  int n = std::min(it->text.GetLength(), nMaxCount - 1);
  std::copy(it->text.GetString(), it->text.GetString() + n, lpString);
  lpString[n] = 0;
  return n;
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  MenuItem* it = FindItem(m_hMenu, nIDItem, nFlags);
  rString = it ? it->text : CString();
  return rString.GetLength();
}
CMenu* CMenu::GetSubMenu(int nPos) const {
  MenuData* d = FindMenu(m_hMenu);
  if (!d || nPos < 0 || nPos >= int(d->items.size()) || !d->items[nPos].sub) return nullptr;
  return FromHandle(d->items[nPos].sub);
}
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT) {
  if (!FindMenu(m_hMenu)) return FALSE;
  if (pWnd && pWnd->m_hWnd && !(nFlags & TPM_NONOTIFY))
    pWnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_hMenu), 0);
  UINT id = AfxGetUserInteractionDriver()->TrackPopupMenu(*this, nFlags, CPoint(x, y), pWnd);
  if (nFlags & TPM_RETURNCMD) return BOOL(id);
  if (id && pWnd && pWnd->m_hWnd) pWnd->PostMessage(WM_COMMAND, id, 0);
  return id != 0;
}
BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, void*) {
  return TrackPopupMenu(fuFlags, x, y, pWnd);
}
