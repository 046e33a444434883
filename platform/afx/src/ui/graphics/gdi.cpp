// GDI stand-ins, image lists and menus.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "afx/ui/pictures.h"
#include "ui/native.h"

namespace {

// Keeps GDI objects, device contexts, icons, image lists and menus as records in process memory,
// with handles as keys. Wrapper classes hold a handle and look their record up on each call; a
// record knows its permanent wrapper, or owns a temporary one made by FromHandle. CDC holds the
// selected objects and colours and passes shapes, text and pixels to a CDrawBackend, made by the
// registered factory or forwarding to the window picture being painted. A memory context shares
// the pixel vector of its selected bitmap. HandleMutex guards the tables of GDI objects and
// contexts.
uintptr_t NextHandle() {
  // The first handle is 0x7000010 and later ones follow in steps of 0x10, so handles of different
  // kinds do not share values. Relaxed order is enough because just the uniqueness of the number
  // matters.
  static std::atomic<uintptr_t> next{0x7000000};
  return next.fetch_add(0x10, std::memory_order_relaxed) + 0x10;
}

// The tables of handles below (GDI objects, device contexts) are shared by the threads that draw:
// a print renders its pages on a thread of its own. An entry's data belong to the object's owner.
std::mutex& HandleMutex() {
  static std::mutex m;
  return m;
}

// One record type serves fonts, bitmaps, brushes, pens and regions, and carries no tag for its
// kind. Which fields mean something depends on the function that created it.
struct GdiData {
  LOGFONT lf{};
  COLORREF color = 0;
  int cx = 0;  // bitmap size, or pen width
  int cy = 0;
  int style = 0;                                       // pen style, or region fill mode
  // Shared with contexts that have the bitmap selected, so the pixels outlive the record while one
  // of them still draws. Null for a bitmap without pixels.
  std::shared_ptr<std::vector<std::uint32_t>> pixels;  // of a bitmap
  std::vector<POINT> points;                           // of a region
  // The object that created or attached the handle; not owned here, and cleared by Detach.
  CGdiObject* perm = nullptr;
  // Wrapper made by GdiFromHandle while there is no permanent one; it is destroyed with the
  // record.
  std::unique_ptr<CGdiObject> temp;
};
std::map<HGDIOBJ, GdiData>& Gdi() {
  static auto* m = new std::map<HGDIOBJ, GdiData>;  // outlives static objects
  return *m;
}
// Registers a record of defaults with owner as permanent wrapper; the Create functions then fill
// in the fields through FindGdi.
HGDIOBJ NewGdi(CGdiObject* owner) {
  HGDIOBJ h = reinterpret_cast<HGDIOBJ>(NextHandle());
  std::lock_guard<std::mutex> lock(HandleMutex());
  Gdi()[h].perm = owner;
  return h;
}
// The caller holds HandleMutex. Calling FindGdi there instead would lock the same non-recursive
// mutex twice.
GdiData* FindGdiLocked(HGDIOBJ h) {
  auto it = Gdi().find(h);
  return it == Gdi().end() ? nullptr : &it->second;
}
// The pointer is used after the lock is released. Map nodes stay in place when other handles come
// and go, so it holds until this record is deleted.
GdiData* FindGdi(HGDIOBJ h) {
  std::lock_guard<std::mutex> lock(HandleMutex());
  return FindGdiLocked(h);
}
template <class T>
T* GdiFromHandle(HGDIOBJ h) {
  std::lock_guard<std::mutex> lock(HandleMutex());
  GdiData* d = FindGdiLocked(h);
  if (!d) return nullptr;
  // A handle of another kind gives null through the cast. A temporary wrapper keeps the type of
  // the first request, so asking for a different type later gives null too.
  if (d->perm) return dynamic_cast<T*>(d->perm);
  if (!d->temp) {
    d->temp = std::make_unique<T>();
    // Set directly and not with Attach, which would take the mutex again and register the wrapper
    // as permanent.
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
    case 16: return RGB(160, 160, 160);  // COLOR_BTNSHADOW
    case 20: return RGB(255, 255, 255);  // COLOR_BTNHIGHLIGHT
    case 21: return RGB(105, 105, 105);  // COLOR_3DDKSHADOW
    case 24: return RGB(255, 255, 225);  // COLOR_INFOBK, the tool-tip background
    default: return RGB(0, 0, 0);
  }
}
HBRUSH GetSysColorBrush(int nIndex) {
  // One brush per index, made on first use and kept. The handle belongs to this table, and a
  // caller that deletes it would leave the kept brush pointing to a missing record.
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
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CMenu, CObject)

CGdiObject::~CGdiObject() {
  // A wrapper owned by the record must not delete the handle. When DeleteObject has cleared its
  // handle beforehand, the lookup finds nothing and the call below returns at once.
  GdiData* d = FindGdi(m_hObject);
  if (d && d->temp.get() == this) return;  // a temporary wrapper: the handle lives on
  DeleteObject();
}
// Fails for an unknown handle or when this object already holds one.
BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  GdiData* d = FindGdi(hObject);
  if (!d || m_hObject) return FALSE;
  // A permanent wrapper that is already registered stays the one FromHandle returns, although this
  // object now holds the handle as well.
  if (!d->perm) d->perm = this;
  m_hObject = hObject;
  return TRUE;
}
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  // The record survives without an owner; a later FromHandle makes a temporary wrapper for it.
  if (GdiData* d = FindGdi(h); d && d->perm == this) d->perm = nullptr;
  m_hObject = nullptr;
  return h;
}
BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  // The entry goes after the lock: a wrapper of the handle goes with it.
  std::map<HGDIOBJ, GdiData>::node_type gone;
  // Locals are destroyed in reverse order, so the lock has to be declared after gone. The wrapper
  // inside gone runs a destructor that takes this mutex.
  std::lock_guard<std::mutex> lock(HandleMutex());
  auto it = Gdi().find(h);
  if (it == Gdi().end()) return FALSE;
  if (it->second.temp.get() == this) {
    it->second.temp.release();  // being destroyed by its owner right now
  }
  // With its handle cleared, the wrapper's destructor does not try to delete the record a second
  // time.
  if (it->second.temp) it->second.temp->m_hObject = nullptr;
  gone = Gdi().extract(it);
  return TRUE;
}

CFont* CFont::FromHandle(HFONT hFont) { return GdiFromHandle<CFont>(hFont); }
// An object that already holds a font is refused and keeps it; DeleteObject has to come first.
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
  // lf starts zeroed and the copy stops one short of the array, so a long name is cut and still
  // terminated.
  if (lpszFacename)
    for (int i = 0; i < LF_FACESIZE - 1 && lpszFacename[i]; ++i) lf.lfFaceName[i] = lpszFacename[i];
  return CreateFontIndirect(&lf);
}
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  // Tenths of a point at the device's resolution (96 dots per inch without one).
  const int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : AfxGetScreenDpi();
  // Tenths of points times dots per inch over 720: 120 at 96 dpi is 16. The minus sign asks for a
  // character height, not a cell height.
  return CreateFont(-(nPointSize * dpi / 720), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, lpszFaceName);
}
int CFont::GetLogFont(LOGFONT* pLogFont) const {
  GdiData* d = FindGdi(m_hObject);
  if (!d || !pLogFont) return 0;
  *pLogFont = d->lf;
  return sizeof(LOGFONT);
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return GdiFromHandle<CBitmap>(hBitmap); }
BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  if (m_hObject) return FALSE;
  // A registered picture of the current resources (afx/ui/pictures.h).
  if (nIDResource && AfxLoadBitmapResource(*this, nullptr, MAKEINTRESOURCE(nIDResource))) return TRUE;
  // Nothing registered under this id: the object becomes a 16 x 16 bitmap without pixels, and the
  // call still succeeds.
  m_hObject = NewGdi(this);
  FindGdi(m_hObject)->cx = 16;
  FindGdi(m_hObject)->cy = 16;
  return TRUE;
}
BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) {
  if (m_hObject) return FALSE;
  if (lpszResourceName && AfxLoadBitmapResource(*this, nullptr, lpszResourceName)) return TRUE;
  return LoadBitmap(0u);
}
// Bitmaps up to this many pixels get pixels (a 8192 x 8192 picture).
constexpr long long kMaxBitmapPixels = 1LL << 26;

// Sizes outside the pixel limit still give a valid handle with its dimensions and TRUE, but no
// pixel vector. Callers that need pixels test GetPixels.
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT, UINT nBitcount, const void* lpBits) {
  if (m_hObject) return FALSE;
  m_hObject = NewGdi(this);
  GdiData* d = FindGdi(m_hObject);
  d->cx = nWidth;
  d->cy = nHeight;
  if (nWidth > 0 && nHeight > 0 && static_cast<long long>(nWidth) * nHeight <= kMaxBitmapPixels) {
    // New bitmaps are opaque black.
    d->pixels = std::make_shared<std::vector<std::uint32_t>>(size_t(nWidth) * size_t(nHeight), 0xFF000000u);
    // The source is read as nWidth * nHeight packed words, top row first, and its top byte is
    // forced to opaque.
    if (lpBits && nBitcount == 32) {
      const auto* src = static_cast<const std::uint32_t*>(lpBits);
      for (size_t i = 0; i < d->pixels->size(); ++i) (*d->pixels)[i] = src[i] | 0xFF000000u;
    }
  }
  return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) {
  return CreateBitmap(nWidth, nHeight, 1, 32, nullptr);
}

// Hands out the bitmap's own vector, not a copy: writes through it change the bitmap, and holding
// it keeps the pixels alive.
std::shared_ptr<std::vector<std::uint32_t>> CBitmap::GetPixels() const {
  GdiData* d = FindGdi(m_hObject);
  return d ? d->pixels : nullptr;
}

// ---- regions

CRgn* CRgn::FromHandle(HRGN hRgn) { return GdiFromHandle<CRgn>(hRgn); }

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
  if (m_hObject || !lpPoints || nCount < 0) return FALSE;
  m_hObject = NewGdi(this);
  GdiData* d = FindGdi(m_hObject);
  d->points.assign(lpPoints, lpPoints + nCount);
  // Fill modes other than WINDING become ALTERNATE, so the style holds one of the two.
  d->style = nMode == WINDING ? WINDING : ALTERNATE;
  return TRUE;
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
  // Four corners in order around the rectangle. Since PtInRegion tests pixel centres, 0, 0, 10, 10
  // covers the pixels 0 to 9 each way.
  const POINT pts[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  return CreatePolygonRgn(pts, 4, ALTERNATE);
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
  return lpRect && CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CRgn::OffsetRgn(int x, int y) {
  GdiData* d = FindGdi(m_hObject);
  if (!d) return RGN_ERROR;
  for (POINT& p : d->points) {
    p.x += x;
    p.y += y;
  }
  CRect box;
  // The answer is the kind of region, as GetRgnBox reports it; the box itself is dropped.
  return GetRgnBox(&box);
}

// Inside by the pixel centre, with the region's fill rule.
BOOL CRgn::PtInRegion(int x, int y) const {
  GdiData* d = FindGdi(m_hObject);
  if (!d || d->points.size() < 3) return FALSE;
  // Points have whole coordinates, so a centre at .5 does not fall on a vertex or on a horizontal
  // edge.
  const double px = x + 0.5, py = y + 0.5;
  int winding = 0, crossings = 0;
  const size_t n = d->points.size();
  for (size_t i = 0; i < n; ++i) {
    const POINT& a = d->points[i];
    const POINT& b = d->points[(i + 1) % n];
    // Just edges with their ends on different sides of the row's centre line count. That also
    // drops horizontal edges, whose zero height would divide below.
    if ((a.y <= py) == (b.y <= py)) continue;
    const double t = (py - a.y) / double(b.y - a.y);
    // Counts edges to the right of the centre. In a square from 0 to 10, pixel (3, 3) meets only
    // the edge at x = 10: one crossing, inside.
    if (a.x + t * (b.x - a.x) > px) {
      ++crossings;
      winding += b.y > a.y ? 1 : -1;
    }
  }
  // An outline traced twice in the same direction has winding 2 and 2 crossings: inside by
  // WINDING, outside by ALTERNATE.
  return d->style == WINDING ? winding != 0 : (crossings & 1) != 0;
}

int CRgn::GetRgnBox(LPRECT lpRect) const {
  GdiData* d = FindGdi(m_hObject);
  if (!d || !lpRect) return RGN_ERROR;
  if (d->points.empty()) {
    *lpRect = CRect();
    return NULLREGION;
  }
  // Starting from the first point and not from zero keeps a region with purely negative
  // coordinates from being stretched to the origin.
  CRect box(d->points[0].x, d->points[0].y, d->points[0].x, d->points[0].y);
  for (const POINT& p : d->points) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  *lpRect = box;
  // Points on one line make a box without area, which counts as an empty region even though points
  // exist.
  if (box.IsRectEmpty()) return NULLREGION;
  return d->points.size() == 4 ? SIMPLEREGION : COMPLEXREGION;
}

std::vector<POINT> CRgn::GetPolygon(int* pMode) const {
  GdiData* d = FindGdi(m_hObject);
  // Without a region the mode is still written, as ALTERNATE, and the list of points is empty.
  if (pMode) *pMode = d ? d->style : ALTERNATE;
  return d ? d->points : std::vector<POINT>();
}

// ---- icons: a copy of the colour pixels, mask pixels made transparent

namespace {

struct IconData {
  int cx = 0, cy = 0;
  std::vector<std::uint32_t> pixels;  // alpha 0: transparent
};

std::map<HICON, IconData>& Icons() {
  static auto* m = new std::map<HICON, IconData>;
  return *m;
}

}  // namespace

HICON CreateIconIndirect(ICONINFO* piconinfo) {
  if (!piconinfo) return nullptr;
  GdiData* colour = FindGdi(piconinfo->hbmColor);
  if (!colour || !colour->pixels) return nullptr;
  // The pixels are copied, so the caller may delete both bitmaps afterwards.
  IconData icon{colour->cx, colour->cy, *colour->pixels};
  // The mask counts if it has pixels and the same size. A mask pixel that is not black clears the
  // top byte: 0xFF102030 becomes 0x00102030, which DrawIcon skips.
  if (GdiData* mask = FindGdi(piconinfo->hbmMask); mask && mask->pixels && mask->cx == icon.cx && mask->cy == icon.cy)
    for (size_t i = 0; i < icon.pixels.size(); ++i)
      if ((*mask->pixels)[i] & 0x00FFFFFFu) icon.pixels[i] &= 0x00FFFFFFu;
  HICON h = reinterpret_cast<HICON>(NextHandle());
  Icons()[h] = std::move(icon);
  return h;
}

// Erasing the entry frees the pixels; an unknown handle or a second call gives FALSE.
BOOL DestroyIcon(HICON hIcon) { return Icons().erase(hIcon) > 0; }
// Dimensions are reported for a bitmap without pixels too, and the bits pointer is null, so a
// caller that wants pixels goes through GetPixels.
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
  // Negative widths are stored as 0.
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
// Wrappers for handles that no CDC object is registered under, made by FromHandle and owned by
// this table.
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

// A context has a handle of its own and is registered from construction on, before it has a target
// to draw to.
CDC::CDC() : m_hDC(reinterpret_cast<HDC>(NextHandle())) {
  m_hAttribDC = m_hDC;
  std::lock_guard<std::mutex> lock(HandleMutex());
  PermanentDCs()[m_hDC] = this;
}
CDC::~CDC() {
  std::lock_guard<std::mutex> lock(HandleMutex());
  // Attach lets two objects carry the same handle. Comparing with this keeps the borrower from
  // removing the entry of the owner.
  if (auto it = PermanentDCs().find(m_hDC); it != PermanentDCs().end() && it->second == this) PermanentDCs().erase(it);
}
CDC* CDC::FromHandle(HDC hDC) {
  if (!hDC) return nullptr;
  {
    std::lock_guard<std::mutex> lock(HandleMutex());
    if (auto it = PermanentDCs().find(hDC); it != PermanentDCs().end()) return it->second;
    if (auto it = TempDCs().find(hDC); it != TempDCs().end() && it->second) return it->second.get();
  }
  // A wrapper of the handle, made outside the lock (a context registers itself when made).
  auto made = std::make_unique<CDC>();
  std::lock_guard<std::mutex> lock(HandleMutex());
  // Looked up again because another thread may have registered the handle while the lock was
  // released.
  if (auto it = PermanentDCs().find(hDC); it != PermanentDCs().end()) return it->second;
  auto& dc = TempDCs()[hDC];
  if (!dc) {
    // The new object registered itself under its own fresh handle. That entry goes, as the object
    // now stands for hDC and lives in the temporary table.
    PermanentDCs().erase(made->m_hDC);
    made->m_hDC = made->m_hAttribDC = hDC;
    dc = std::move(made);
  }
  return dc.get();
}
BOOL CDC::CreateCompatibleDC(CDC*) {
  // The flag is what allows SelectObject to take a bitmap. There is no backend until a bitmap with
  // pixels is selected.
  m_memory = true;
  return TRUE;
}

BOOL CDC::DeleteDC() {
  // AbortDoc goes just to a target this object has for itself: a memory context has no document,
  // and a shared backend belongs to the context it was taken from.
  if (m_backend && !m_memory && !m_shared) m_backend->AbortDoc();
  m_shared = false;
  m_backend.reset();
  m_pBitmap = nullptr;
  m_pixels.reset();
  m_pixelWidth = m_pixelHeight = 0;
  m_memory = false;
  return TRUE;
}
// Attaching the handle of another context object draws where that one draws
// (its backend and bitmap) until Detach; the handle stays the other's.
BOOL CDC::Attach(HDC hDC) {
  CDC* owner = nullptr;
  {
    std::lock_guard<std::mutex> lock(HandleMutex());
    // owner is another object registered under hDC; attaching the handle this object already has
    // finds no owner.
    if (auto it = PermanentDCs().find(hDC); hDC && it != PermanentDCs().end() && it->second != this) owner = it->second;
    // This object leaves its old handle, so the entry for it must not go on pointing here.
    if (auto it = PermanentDCs().find(m_hDC); it != PermanentDCs().end() && it->second == this)
      PermanentDCs().erase(it);
    if (!owner && hDC) PermanentDCs()[hDC] = this;
  }
  m_hDC = m_hAttribDC = hDC;
  if (owner) {
    // Backend and pixels are taken as they are now. If the owner selects another bitmap later,
    // this context goes on drawing to the first one.
    m_backend = owner->m_backend;
    m_pixels = owner->m_pixels;
    m_pixelWidth = owner->m_pixelWidth;
    m_pixelHeight = owner->m_pixelHeight;
    m_shared = true;
  }
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  {
    std::lock_guard<std::mutex> lock(HandleMutex());
    if (auto it = PermanentDCs().find(h); it != PermanentDCs().end() && it->second == this) PermanentDCs().erase(it);
  }
  m_hDC = m_hAttribDC = nullptr;
  // Borrowed drawing is given up with the handle, while a backend of this object's own stays.
  if (m_shared) {
    m_backend.reset();
    m_pixels.reset();
    m_pixelWidth = m_pixelHeight = 0;
    m_shared = false;
  }
  return h;
}
BOOL CDC::CreateTargetDC(const CDrawTarget& target, CString* pError) {
  CString error;
  auto backend = AfxCreateDrawBackend(target, &error);
  // On failure the previous backend stays in place and the reason goes to pError if the caller
  // gave one.
  if (!backend) {
    if (pError) *pError = error;
    return FALSE;
  }
  m_backend = std::move(backend);
  return TRUE;
}

int CDC::StartDoc(LPCTSTR) { return 1; }
int CDC::StartDoc(DOCINFO*) { return 1; }
// A context without a backend reports success, so printing code runs through; -1 comes from a
// backend that failed.
int CDC::StartPage() { return !m_backend || m_backend->StartPage() ? 1 : -1; }
int CDC::EndPage() { return !m_backend || m_backend->EndPage() ? 1 : -1; }
int CDC::EndDoc() { return !m_backend || m_backend->EndDoc() ? 1 : -1; }
int CDC::AbortDoc() {
  if (m_backend) m_backend->AbortDoc();
  return 1;
}

// Finds the overload by the object's real class. Null or an object of another class matches none,
// and is returned with nothing selected.
CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  if (auto* bm = dynamic_cast<CBitmap*>(pObject)) return SelectObject(bm);
  if (auto* f = dynamic_cast<CFont*>(pObject)) return SelectObject(f);
  if (auto* p = dynamic_cast<CPen*>(pObject)) return SelectObject(p);
  if (auto* b = dynamic_cast<CBrush*>(pObject)) return SelectObject(b);
  return pObject;
}
CFont* CDC::SelectObject(CFont* pFont) {
  CFont* old = m_pFont;
  // The pointer is kept, not the handle or a copy, so the object has to live as long as it is
  // selected.
  m_pFont = pFont;
  return old;
}
// A memory context draws into the pixels of the bitmap selected into it,
// through a backend on them.
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  // Outside a memory context nothing is selected and the argument itself comes back.
  if (!m_memory) return pBitmap;
  CBitmap* old = m_pBitmap;
  m_pBitmap = pBitmap;
  // Sharing the vector keeps the pixels valid even if the bitmap is deleted while selected.
  m_pixels = pBitmap ? pBitmap->GetPixels() : nullptr;
  // The old backend draws into the previous bitmap, so it goes first. With null, or a bitmap
  // without pixels, the context stays without a backend and drawing calls have no effect.
  m_backend.reset();
  m_pixelWidth = m_pixelHeight = 0;
  if (m_pixels) {
    const CSize size = pBitmap->GetBitmapDimension();
    m_pixelWidth = size.cx;
    m_pixelHeight = size.cy;
    CDrawTarget target;
    target.kind = CDrawTargetKind::Pixels;
    target.width = size.cx;
    target.height = size.cy;
    target.pixels = m_pixels;
    m_backend = AfxCreateDrawBackend(target);
  }
  return old;
}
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
// Clearing the selected pointer is what brings the stock index into use in GetDrawPen and
// GetDrawBrush. The result is null when no object was selected before, so null does not mean
// failure.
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
  // The backend's answers come first because a printer or picture may have another resolution; the
  // values below describe the screen.
  if (m_backend) return m_backend->GetDeviceCaps(nIndex);
  switch (nIndex) {
    case LOGPIXELSX:
    case LOGPIXELSY: return AfxGetScreenDpi();
    case HORZRES: return ::GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return ::GetSystemMetrics(SM_CYSCREEN);
    case TECHNOLOGY: return DT_RASDISPLAY;
    case BITSPIXEL: return 32;
    default: return 0;
  }
}

namespace {

// The backend's font of a selected font at a resolution. The last one is kept per thread: a
// report's page draws a hundred texts in two or three fonts, each of which would copy the face.
const CDrawFont& DrawFontOf(const CFont* selected, int dpi) {
  // The last request and its result. The selected flag tells the system font from a chosen font,
  // whose LOGFONT has to be compared as well.
  struct Kept {
    bool valid = false;
    bool selected = false;
    int dpi = 0;
    LOGFONT lf{};
    CDrawFont font;
  };
  // One per thread, so no lock is needed. The returned reference holds until the same thread asks
  // for a different font or resolution.
  thread_local Kept kept;
  LOGFONT lf{};
  const bool has = selected && selected->GetLogFont(&lf);
  // The comparison takes in all bytes, also those after the end of the face name. Stray
  // differences there cost a rebuild and not a wrong font.
  if (kept.valid && kept.selected == has && kept.dpi == dpi && (!has || std::memcmp(&kept.lf, &lf, sizeof lf) == 0))
    return kept.font;
  CDrawFont f;
  // For lfHeight, -16 gives 16, 20 gives about 17.1, and 0 gives ten points, about 13.3 at 96 dpi.
  if (has) {
    f.face = lf.lfFaceName;
    // A negative height is the character height, a positive one the cell
    // height (about 1.17 character heights in the faces we draw with).
    if (lf.lfHeight < 0)
      f.height = -double(lf.lfHeight);
    else if (lf.lfHeight > 0)
      f.height = double(lf.lfHeight) / 1.17;
    else
      f.height = dpi * 10.0 / 72.0;
    // Weight 0 leaves the choice open and becomes normal.
    f.weight = lf.lfWeight ? int(lf.lfWeight) : FW_NORMAL;
    f.italic = lf.lfItalic != 0;
    f.underline = lf.lfUnderline != 0;
    // The low two bits hold the pitch and the high four the family; either one marks a fixed-pitch
    // face.
    f.fixedPitch = (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN;
    f.escapement = int(lf.lfEscapement);
  } else {
    f.height = dpi * 10.0 / 72.0;  // the system font: 10 points
  }
  kept.font = std::move(f);
  kept.valid = true;
  kept.selected = has;
  kept.dpi = dpi;
  kept.lf = lf;
  return kept.font;
}

}  // namespace

CDrawFont CDC::GetDrawFont() const { return DrawFontOf(m_pFont, GetDeviceCaps(LOGPIXELSY)); }
// Returns false when no outline is to be drawn, in which case callers pass a null pen to the
// backend. A selected CPen with a live handle goes before the stock pen.
bool CDC::GetDrawPen(CDrawPen& pen) const {
  LOGPEN lp{};
  if (m_pPen && m_pPen->GetLogPen(&lp)) {
    const int style = int(lp.lopnStyle & PS_STYLE_MASK);  // the end-cap and geometric bits aside
    pen = CDrawPen{lp.lopnColor, int(lp.lopnWidth.x), style};
    return style != PS_NULL;
  }
  if (m_stockPen == NULL_PEN) return false;
  pen = CDrawPen{m_stockPen == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0), 0, PS_SOLID};
  return true;
}
// False means no filling. A brush whose handle has been deleted counts as not selected and gives
// way to the stock brush.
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
  if (m_backend)
    return m_backend->GetTextExtent(DrawFontOf(m_pFont, GetDeviceCaps(LOGPIXELSY)), lpszString ? lpszString : L"",
                                    nCount);
  // An estimate for contexts without a backend: 7/16 of the height per character, so 5 characters
  // at height 16 measure 35 x 16.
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
    // Derived from the same estimate: a height of 16 splits into an ascent of 12 and a descent of
    // 4.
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
  // With no backend or no text there is nothing to draw, and the call still reports success.
  if (!m_backend || !lpszString) return TRUE;
  if (nCount < 0) nCount = int(std::wcslen(lpszString));
  const CDrawFont& font = DrawFontOf(m_pFont, GetDeviceCaps(LOGPIXELSY));
  // The background box goes first, since it would cover the text otherwise. It is as large as the
  // measured text.
  if (m_bkMode == OPAQUE) {
    CSize s = m_backend->GetTextExtent(font, lpszString, nCount);
    m_backend->Rectangle(nullptr, &m_bkColor, CRect(x, y, x + s.cx, y + s.cy));
  }
  m_backend->TextOut(font, m_textColor, x, y, lpszString, nCount);
  return TRUE;
}
BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str.GetString(), str.GetLength()); }
namespace {
// Lines broken between words where they are wider than width; a word wider
// than that keeps a line of its own.
std::vector<std::pair<int, int>> BreakWords(const CDC& dc, LPCTSTR s, const std::vector<std::pair<int, int>>& lines,
                                            int width) {
  // Lines are pairs of start and length into s, so no text is copied. Where six characters fit,
  // "one two six" gives (0,3), (4,3) and (8,3).
  std::vector<std::pair<int, int>> out;
  for (auto [start, len] : lines) {
    const int end = start + len;
    // lineEnd moves on when a word is accepted, so the spaces before a break belong to neither
    // line. A lineStart of -1 means that no word has been seen yet.
    int lineStart = -1, lineEnd = start;
    int i = start;
    while (i < end) {
      while (i < end && s[i] == L' ') ++i;
      if (i == end) break;
      int w = i;
      while (w < end && s[w] != L' ') ++w;
      // The first word is taken without measuring, which is how a word that is too wide gets its
      // own line and the loop still moves on.
      if (lineStart < 0) {
        lineStart = i;
      } else if (int(dc.GetTextExtent(s + lineStart, w - lineStart).cx) > width) {
        out.emplace_back(lineStart, lineEnd - lineStart);
        lineStart = i;
      }
      lineEnd = w;
      i = w;
    }
    // A line that is empty or all spaces yields one empty line, so blank lines survive the
    // breaking.
    if (lineStart < 0)
      out.emplace_back(start, 0);
    else
      out.emplace_back(lineStart, lineEnd - lineStart);
  }
  return out;
}
}  // namespace

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  if (nCount < 0) nCount = lpszString ? int(std::wcslen(lpszString)) : 0;
  std::vector<std::pair<int, int>> lines;  // start, length
  if (nFormat & DT_SINGLELINE) {
    lines.emplace_back(0, nCount);
  } else {
    int start = 0;
    // Running to nCount closes the last line, and testing i first avoids reading past the text.
    // "a\r\nb" gives (0,1) and (3,1), the carriage return left out.
    for (int i = 0; i <= nCount; ++i)
      if (i == nCount || lpszString[i] == L'\n') {
        int len = i - start;
        if (len > 0 && lpszString[start + len - 1] == L'\r') --len;
        lines.emplace_back(start, len);
        start = i + 1;
      }
    if ((nFormat & DT_WORDBREAK) && lpRect && lpRect->right > lpRect->left)
      lines = BreakWords(*this, lpszString, lines, int(lpRect->right - lpRect->left));
  }
  int width = 0, height = 0;
  std::vector<CSize> sizes;
  for (auto [start, len] : lines) {
    CSize s = GetTextExtent(lpszString + start, len);
    // An empty line takes the height of a letter, so that it still moves the next one down.
    if (s.cy == 0) s.cy = GetTextExtent(L"X", 1).cy;
    sizes.push_back(s);
    width = std::max(width, int(s.cx));
    height += s.cy;
  }
  // Without a rectangle the call just measures.
  if (!lpRect) return height;
  // Reports the size by moving right and bottom, keeps left and top, and draws nothing.
  if (nFormat & DT_CALCRECT) {
    lpRect->right = lpRect->left + width;
    lpRect->bottom = lpRect->top + height;
    return height;
  }
  int y = lpRect->top;
  // Vertical placement applies to single-line text alone; other text starts at the top.
  if ((nFormat & DT_VCENTER) && (nFormat & DT_SINGLELINE)) y = (lpRect->top + lpRect->bottom - height) / 2;
  if ((nFormat & DT_BOTTOM) && (nFormat & DT_SINGLELINE)) y = lpRect->bottom - height;
  for (size_t i = 0; i < lines.size(); ++i) {
    int x = lpRect->left;
    // Each line is placed by its own width, so centred or right-aligned lines start at different
    // places.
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
  // The null pen means no outline, so exactly the rectangle is filled.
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
  // Both lookups run before the call, and a null pointer tells the backend to leave out the
  // outline or the filling.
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
  // The result judges the arguments, not the drawing: valid points give TRUE also without a
  // backend or with a null pen.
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
  // The old position is taken before m_pos changes. The position moves even when nothing can be
  // drawn, so a following LineTo starts at the right place.
  const POINT pts[2] = {m_pos, POINT{x, y}};
  m_pos = CPoint(x, y);
  Polyline(pts, 2);
  return TRUE;
}
namespace {

// The angle of the ray from the centre of the ellipse in r through p, with
// the ellipse made a circle, counterclockwise from 3 o'clock.
double RayAngle(const CRect& r, POINT p) {
  // Screen y grows downwards, so it is negated: a point straight below the centre gives -pi/2. The
  // radii are kept at 1 or more to avoid dividing by zero.
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double rx = std::max(1.0, r.Width() / 2.0), ry = std::max(1.0, r.Height() / 2.0);
  return std::atan2(-(p.y - cy) / ry, (p.x - cx) / rx);
}

CRect Moved(const RECT& r, CPoint at) { return CRect(r.left + at.x, r.top + at.y, r.right + at.x, r.bottom + at.y); }

}  // namespace

BOOL CDC::Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd) {
  if (!lpRect) return FALSE;
  CRect r(lpRect);
  r.NormalizeRect();
  if (!m_backend || r.IsRectEmpty()) return TRUE;
  const double a0 = RayAngle(r, ptStart);
  double a1 = RayAngle(r, ptEnd);
  // atan2 answers between -pi and pi, so the end may lie below the start: from pi/2 to 0 becomes
  // pi/2 to 2 pi, a sweep of 270 degrees.
  if (a1 <= a0) a1 += 2 * M_PI;  // counterclockwise; equal rays: the whole ellipse
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
  // About one point for two pixels of arc: a full circle of radius 100 takes 314 steps. The limits
  // keep tiny pies closed and huge ones affordable.
  const int steps = std::clamp(int((a1 - a0) * std::max(rx, ry) / 2), 2, 720);
  std::vector<POINT> pts;
  // The centre comes first, so closing the polygon draws both straight sides. Polygon then applies
  // the current pen and brush.
  pts.push_back({int(std::lround(cx)), int(std::lround(cy))});
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + (a1 - a0) * i / steps;
    pts.push_back({int(std::lround(cx + rx * std::cos(a))), int(std::lround(cy - ry * std::sin(a)))});
  }
  return Polygon(pts.data(), int(pts.size()));
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  CRect r(x1, y1, x2, y2);
  return Pie(&r, POINT{x3, y3}, POINT{x4, y4});
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
  if (!pRgn || !pBrush || !pRgn->GetSafeHandle()) return FALSE;
  const std::vector<POINT> pts = pRgn->GetPolygon();
  // A region of fewer than three points has no area; the call succeeds without drawing.
  if (m_backend && pts.size() >= 3) {
    const COLORREF c = pBrush->GetColor();
    m_backend->Polygon(nullptr, &c, pts.data(), int(pts.size()));
  }
  return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
  auto it = Icons().find(hIcon);
  if (it == Icons().end()) return FALSE;
  if (!m_backend) return TRUE;
  const IconData& icon = it->second;
  // Row by row runs of opaque pixels, so that transparent ones keep the background.
  for (int row = 0; row < icon.cy; ++row)
    for (int col = 0; col < icon.cx;) {
      // A top byte that is not 0 counts as opaque. For 0, FF, FF, 0 one strip of columns 1 and 2
      // is drawn.
      if (!(icon.pixels[size_t(row) * icon.cx + col] & 0xFF000000u)) {
        ++col;
        continue;
      }
      int end = col;
      while (end < icon.cx && (icon.pixels[size_t(row) * icon.cx + end] & 0xFF000000u)) ++end;
      m_backend->DrawPixels(CRect(x + col, y + row, x + end, y + row + 1), icon.pixels.data(), icon.cx, icon.cy,
                            CRect(col, row, end, row + 1));
      col = end;
    }
  return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  return StretchBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nWidth, nHeight, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD) {
  if (!pSrcDC) return FALSE;
  if (nWidth <= 0 || nHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0) return TRUE;
  // Without a target or source pixels there is nothing to copy, which is not reported as an error.
  if (!m_backend || !pSrcDC->m_pixels) return TRUE;
  // The part of the source inside its bitmap, and the destination scaled alike.
  const CRect src(xSrc, ySrc, xSrc + nSrcWidth, ySrc + nSrcHeight);
  // Cutting the source must cut the destination in proportion. With xSrc -10 and 20 columns
  // stretched to 40, the scale is 2 and the copy starts at x + 20.
  const CRect inside(std::max(0, src.left), std::max(0, src.top), std::min(pSrcDC->m_pixelWidth, src.right),
                     std::min(pSrcDC->m_pixelHeight, src.bottom));
  if (inside.IsRectEmpty()) return TRUE;
  const double sx = double(nWidth) / nSrcWidth, sy = double(nHeight) / nSrcHeight;
  const CRect dest(
      x + int(std::lround((inside.left - src.left) * sx)), y + int(std::lround((inside.top - src.top) * sy)),
      x + int(std::lround((inside.right - src.left) * sx)), y + int(std::lround((inside.bottom - src.top) * sy)));
  // Copying a bitmap onto itself goes through a copy of the pixels.
  std::vector<std::uint32_t> copy;
  const std::uint32_t* pixels = pSrcDC->m_pixels->data();
  // Equal shared pointers mean the same pixel vector, also when two contexts hold it. Drawing from
  // it directly could read pixels already overwritten.
  if (pSrcDC->m_pixels == m_pixels) {
    copy = *m_pixels;
    pixels = copy.data();
  }
  m_backend->DrawPixels(dest, pixels, pSrcDC->m_pixelWidth, pSrcDC->m_pixelHeight, inside);
  return TRUE;
}

namespace {
constexpr int kHalftoneStyle = 0x48;  // the style word of the halftone brush
}

CBrush* CDC::GetHalftoneBrush() {
  static CBrush* brush = [] {
    auto* b = new CBrush;  // lives as long as the process
    b->CreateSolidBrush(RGB(128, 128, 128));
    // The mark goes straight into the record's style, which CreateSolidBrush leaves alone. PatBlt
    // recognises the brush by it, while other fills see plain grey.
    FindGdi(b->m_hObject)->style = kHalftoneStyle;
    return b;
  }();
  return brush;
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  const CRect block(x, y, x + nWidth, y + nHeight);
  if (block.IsRectEmpty()) return TRUE;
  // The record is needed just for the halftone mark; the colour comes from GetDrawBrush, which
  // also covers stock brushes.
  const GdiData* brush = m_pBrush ? FindGdi(m_pBrush->m_hObject) : nullptr;
  COLORREF colour = RGB(255, 255, 255);
  const bool hasBrush = GetDrawBrush(colour);
  // These three do not depend on what is already there, so they go through the backend and work in
  // a context whose pixels cannot be read.
  if (dwRop == BLACKNESS || dwRop == WHITENESS || dwRop == PATCOPY) {
    if (dwRop != PATCOPY) colour = dwRop == BLACKNESS ? RGB(0, 0, 0) : RGB(255, 255, 255);
    // PATCOPY with the null brush paints nothing; blackness and whiteness do not look at the
    // brush.
    if (dwRop != PATCOPY || hasBrush) FillSolidRect(&block, colour);
    return TRUE;
  }
  if (!hasBrush && dwRop == PATINVERT) return TRUE;
  if (dwRop != PATINVERT && dwRop != DSTINVERT) return FALSE;
  // Inverting has to read the destination, so a context without pixels is left as it is.
  if (!m_pixels) return TRUE;
  const bool halftone = brush && brush->style == kHalftoneStyle;
  // The brush colour as a pixel mask (0x00RRGGBB).
  const std::uint32_t mask = dwRop == DSTINVERT ? 0xFFFFFFu
                                                : (std::uint32_t(GetRValue(colour)) << 16) |
                                                      (std::uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
  const CRect inside(std::max(0, block.left), std::max(0, block.top), std::min(m_pixelWidth, block.right),
                     std::min(m_pixelHeight, block.bottom));
  for (int row = inside.top; row < inside.bottom; ++row)
    for (int col = inside.left; col < inside.right; ++col) {
      // The halftone brush touches the pixels where row + col is even. Counting from the bitmap's
      // origin makes overlapping blocks meet in the same pattern, so that a second call undoes the
      // first.
      if (dwRop == PATINVERT && halftone && ((row + col) & 1)) continue;
      std::uint32_t& px = (*m_pixels)[size_t(row) * m_pixelWidth + col];
      // The mask has a zero top byte, so opacity stays: 0xFFF0F0F0 inverted is 0xFF0F0F0F. The
      // same operation again restores the pixel.
      px ^= halftone && dwRop == PATINVERT ? 0xFFFFFFu : mask;
    }
  return TRUE;
}

BOOL CDC::InvertRect(LPCRECT lpRect) {
  if (!lpRect) return FALSE;
  return PatBlt(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, DSTINVERT);
}

COLORREF CDC::GetPixel(int x, int y) const {
  // CLR_INVALID also answers for a context whose pixels cannot be read.
  if (!m_pixels || x < 0 || y < 0 || x >= m_pixelWidth || y >= m_pixelHeight) return CLR_INVALID;
  const std::uint32_t v = (*m_pixels)[size_t(y) * m_pixelWidth + x];
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// Into a window picture (no pixels to read back) the colour is drawn and
// answered as set.
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
  if (!m_pixels) {
    if (!m_backend) return CLR_INVALID;
    FillSolidRect(x, y, 1, 1, crColor);
    return crColor & 0xFFFFFFu;
  }
  if (x < 0 || y < 0 || x >= m_pixelWidth || y >= m_pixelHeight) return CLR_INVALID;
  FillSolidRect(x, y, 1, 1, crColor);
  // Read back after drawing, so the caller learns the colour the bitmap really holds.
  return GetPixel(x, y);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT) {
  if (!lpRect) return FALSE;
  // A sunken edge is two nested one-pixel frames, dark at the top left; other edges get a single
  // frame, light at the top left.
  if (nEdge == EDGE_SUNKEN) {
    Draw3dRect(lpRect, RGB(160, 160, 160), RGB(255, 255, 255));
    CRect inner(lpRect);
    inner.DeflateRect(1, 1);
    Draw3dRect(&inner, RGB(105, 105, 105), RGB(227, 227, 227));
  } else {
    Draw3dRect(lpRect, RGB(255, 255, 255), RGB(105, 105, 105));
  }
  return TRUE;
}

// Usable in two steps: a call with null lpvBits fills the header and returns the height, and a
// second call with a buffer copies rows. A bit count of 0 in the header asks for 32.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT) {
  (void)hdc;
  GdiData* d = FindGdi(hbm);
  if (!d || !d->pixels || !lpbmi) return 0;
  BITMAPINFOHEADER& h = lpbmi->bmiHeader;
  if (h.biCompression != BI_RGB) return 0;
  const int bits = h.biBitCount ? h.biBitCount : 32;
  if (bits != 24 && bits != 32) return 0;
  const LONG w = d->cx, hgt = d->cy;
  // Rows are rounded up to whole 32-bit units: 5 pixels of 24 bits are 120 bits and take 16 bytes.
  const DWORD stride = DWORD(((w * bits + 31) / 32) * 4);
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = w;
  // The positive height tells the caller that the rows are bottom-up, whatever the header held
  // before.
  h.biHeight = hgt;
  h.biPlanes = 1;
  h.biBitCount = WORD(bits);
  h.biSizeImage = stride * DWORD(hgt);
  if (!lpvBits) return hgt;
  // Bottom-up rows from line `start`: blue, green, red (and a zero byte).
  auto* out = static_cast<BYTE*>(lpvBits);
  UINT done = 0;
  // Stops at the last line or after cLines, whichever comes first, so the returned count can be
  // smaller than the one asked for.
  for (UINT line = start; line < UINT(hgt) && done < cLines; ++line, ++done) {
    const std::uint32_t* row = d->pixels->data() + size_t(hgt - 1 - LONG(line)) * size_t(w);
    BYTE* o = out + size_t(done) * stride;
    // Zeroing first covers both the padding at the row's end and the fourth byte of 32-bit pixels.
    std::memset(o, 0, stride);
    for (LONG x = 0; x < w; ++x) {
      const std::uint32_t v = row[x];
      o[0] = BYTE(v & 0xFF);
      o[1] = BYTE((v >> 8) & 0xFF);
      o[2] = BYTE((v >> 16) & 0xFF);
      o += bits / 8;
    }
  }
  return int(done);
}

// ---- pictures of windows: contexts that draw at a window's place

namespace afxui {

// Returns a reference so that the code painting a picture can set and clear it. Being per thread,
// a paint on one thread does not catch contexts made on another.
PicturePaint*& CurrentPicturePaint() {
  thread_local PicturePaint* current = nullptr;
  return current;
}

}  // namespace afxui

namespace {

// Hands the drawing on to another backend, moved by an offset; pages and the
// document stay the other backend's.
class OffsetBackend : public CDrawBackend {
 public:
  // inner is borrowed, so it has to outlive this object and the contexts that hold it.
  OffsetBackend(CDrawBackend* inner, CPoint at) : m_inner(inner), m_at(at) {}
  int GetDeviceCaps(int nIndex) const override { return m_inner->GetDeviceCaps(nIndex); }
  CSize GetTextExtent(const CDrawFont& font, const wchar_t* text, int count) override {
    return m_inner->GetTextExtent(font, text, count);
  }
  CDrawTextMetrics GetTextMetrics(const CDrawFont& font) override { return m_inner->GetTextMetrics(font); }
  void TextOut(const CDrawFont& font, COLORREF color, int x, int y, const wchar_t* text, int count) override {
    m_inner->TextOut(font, color, x + m_at.x, y + m_at.y, text, count);
  }
  void Polyline(const CDrawPen& pen, const POINT* points, int count) override {
    const std::vector<POINT> p = moved(points, count);
    m_inner->Polyline(pen, p.data(), count);
  }
  void Polygon(const CDrawPen* pen, const COLORREF* fill, const POINT* points, int count) override {
    const std::vector<POINT> p = moved(points, count);
    m_inner->Polygon(pen, fill, p.data(), count);
  }
  void Rectangle(const CDrawPen* pen, const COLORREF* fill, const RECT& rect) override {
    m_inner->Rectangle(pen, fill, Moved(rect, m_at));
  }
  void Ellipse(const CDrawPen* pen, const COLORREF* fill, const RECT& rect) override {
    m_inner->Ellipse(pen, fill, Moved(rect, m_at));
  }
  void DrawPixels(const RECT& dest, const std::uint32_t* pixels, int srcWidth, int srcHeight,
                  const RECT& src) override {
    // The destination alone is moved; src counts within the pixels passed.
    m_inner->DrawPixels(Moved(dest, m_at), pixels, srcWidth, srcHeight, src);
  }
  BOOL StartPage() override { return TRUE; }
  BOOL EndPage() override { return TRUE; }
  BOOL EndDoc() override { return TRUE; }
  void AbortDoc() override {}
  CString GetLastError() const override { return m_inner->GetLastError(); }

 private:
  std::vector<POINT> moved(const POINT* points, int count) const {
    // A negative count gives an empty list instead of an invalid range.
    std::vector<POINT> out(points, points + std::max(0, count));
    for (POINT& p : out) {
      p.x += m_at.x;
      p.y += m_at.y;
    }
    return out;
  }
  CDrawBackend* m_inner;
  CPoint m_at;
};

std::shared_ptr<CDrawBackend> PictureBackendFor(CWnd* pWnd) {
  afxui::PicturePaint* p = afxui::CurrentPicturePaint();
  // Just the window being painted gets a backend. For others the result is null, and drawing on
  // their contexts has no effect.
  if (!p || !pWnd || !p->target || p->hwnd != pWnd->GetSafeHwnd()) return nullptr;
  // Tells the painter that the window has opened a context for itself.
  p->painted = true;
  return std::make_shared<OffsetBackend>(p->target, p->at);
}

}  // namespace

// The pixels of the picture paint, readable at the context's own coordinates
// (the painted window's bitmap, whose origin is the context's).
static bool PicturePixelsFor(CWnd* pWnd, std::shared_ptr<std::vector<std::uint32_t>>& pixels, int& width, int& height) {
  afxui::PicturePaint* p = afxui::CurrentPicturePaint();
  // The context indexes these pixels with its own coordinates, which fits only if the window lies
  // at the picture's origin. Otherwise nothing is set and the context draws without reading back.
  if (!p || !pWnd || !p->pixels || p->hwnd != pWnd->GetSafeHwnd() || p->at != CPoint(0, 0)) return false;
  pixels = p->pixels;
  width = p->width;
  height = p->height;
  return true;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
  // The backend serves the drawing; the pixels fetched next let GetPixel, PatBlt and
  // DrawPixelBlock read what is already there.
  m_backend = PictureBackendFor(pWnd);
  PicturePixelsFor(pWnd, m_pixels, m_pixelWidth, m_pixelHeight);
}

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd) {
  m_backend = PictureBackendFor(pWnd);
  PicturePixelsFor(pWnd, m_pixels, m_pixelWidth, m_pixelHeight);
}

// A child control's window origin is its client origin (no frames here).
CWindowDC::CWindowDC(CWnd* pWnd) : m_pWnd(pWnd) {
  m_backend = PictureBackendFor(pWnd);
  PicturePixelsFor(pWnd, m_pixels, m_pixelWidth, m_pixelHeight);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  if (!m_backend || !lpRect) return;
  // One-pixel strips, so that the edges cover whole pixels.
  const RECT& r = *lpRect;
  const int cx = r.right - r.left, cy = r.bottom - r.top;
  // The light strips stop one pixel short, leaving the top right and bottom left corners to the
  // dark ones. In a 10 x 10 frame the top strip covers columns 0 to 8.
  FillSolidRect(r.left, r.top, cx - 1, 1, clrTopLeft);
  FillSolidRect(r.left, r.top, 1, cy - 1, clrTopLeft);
  FillSolidRect(r.right - 1, r.top, 1, cy, clrBottomRight);
  FillSolidRect(r.left, r.bottom - 1, cx, 1, clrBottomRight);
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
  // Contexts that already have a backend keep it; the new factory serves later requests.
  Factory() = std::move(factory);
}

std::shared_ptr<CDrawBackend> AfxCreateDrawBackend(const CDrawTarget& target, CString* pError) {
  // Copied under the lock and called after it, so the factory may run long, or call back into
  // these functions, without blocking on the mutex.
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
  // pError is written on failure alone; a successful call leaves the caller's string as it was.
  if (!backend && pError) *pError = error;
  return backend;
}

// ---- image lists

namespace {
// cells.size() does not exceed count. Images added without pixels are counted but may have no
// cell, so an index has to be checked against both.
struct ImageListData {
  int count = 0;
  int cx = 16;
  int cy = 16;
  // the pixels of each cell (empty: a cell without pixels)
  std::vector<std::vector<std::uint32_t>> cells;
  // As with GDI objects, perm is the object that made the list and temp a wrapper owned by the
  // record.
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
  // A temporary wrapper goes together with its record and must not delete the list again.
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
  // Makes square cells of side cx and one counted image without pixels, so Draw accepts index 0
  // and paints nothing.
  if (!Create(cx, cx, ILC_COLOR32, 0, 4)) return FALSE;
  FindList(m_hImageList)->count = 1;
  return TRUE;
}
BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  auto it = Lists().find(m_hImageList);
  m_hImageList = nullptr;
  if (it == Lists().end()) return FALSE;
  // The wrapper is deleting its own list; release keeps the erase below from destroying it in the
  // middle of this call.
  if (it->second.temp.get() == this) it->second.temp.release();
  // A wrapper that someone else still points to loses its handle, so its destructor finds nothing
  // to delete.
  if (it->second.temp) it->second.temp->m_hImageList = nullptr;
  Lists().erase(it);
  return TRUE;
}
namespace {
// Cuts a bitmap with pixels into cells; a pixel is transparent where the
// test says so. -1 when not one cell fits.
template <class Transparent>
int AddCells(ImageListData* d, CBitmap* pbm, Transparent transparent) {
  // The caller has checked that the bitmap has pixels. transparent receives bitmap coordinates and
  // the pixel word.
  auto pixels = pbm->GetPixels();
  const CSize s = pbm->GetBitmapDimension();
  if (d->cx <= 0 || d->cy <= 0 || s.cx < d->cx) return -1;
  // Columns left over are dropped: a bitmap 50 wide gives three cells of 16.
  const int n = s.cx / d->cx;
  const int first = d->count;
  // Fills up with empty cells for images that were just counted, so that the new cells get the
  // indices reported to the caller.
  d->cells.resize(size_t(first));
  for (int i = 0; i < n; ++i) {
    std::vector<std::uint32_t> cell(size_t(d->cx) * size_t(d->cy), 0u);
    // A bitmap lower than the cell leaves the remaining rows at 0, which is transparent; rows
    // beyond the cell are cut.
    for (int y = 0; y < std::min(d->cy, int(s.cy)); ++y)
      for (int x = 0; x < d->cx; ++x) {
        const int sx = i * d->cx + x;
        const std::uint32_t v = (*pixels)[size_t(y) * size_t(s.cx) + size_t(sx)];
        // Transparent pixels keep the word 0, whose zero opacity makes DrawPixelBlock leave the
        // background.
        if (!transparent(sx, y, v)) cell[size_t(y) * size_t(d->cx) + size_t(x)] = v;
      }
    d->cells.push_back(std::move(cell));
  }
  d->count += n;
  return first;
}
}  // namespace

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  ImageListData* d = FindList(m_hImageList);
  if (!d) return -1;
  if (pbmImage && pbmImage->GetPixels()) {
    auto mask = pbmMask ? pbmMask->GetPixels() : nullptr;
    const CSize ms = pbmMask ? pbmMask->GetBitmapDimension() : CSize(0, 0);
    // A white mask pixel is transparent.
    return AddCells(d, pbmImage, [&](int x, int y, std::uint32_t) {
      // Pixels beyond the mask, or with no mask at all, are kept.
      return mask && x < ms.cx && y < ms.cy && ((*mask)[size_t(y) * size_t(ms.cx) + size_t(x)] & 0xFFFFFFu) != 0;
    });
  }
  // Without pixels the images are only counted, by width where that is known: 50 over 16 counts
  // three. A null bitmap counts as one.
  int n = 1;
  if (pbmImage) {
    CSize s = pbmImage->GetBitmapDimension();
    if (s.cx > d->cx && d->cx > 0) n = s.cx / d->cx;
  }
  int first = d->count;
  d->count += n;
  return first;
}
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  ImageListData* d = FindList(m_hImageList);
  if (!d) return -1;
  if (pbmImage && pbmImage->GetPixels()) {
    // The mask colour in the order of the pixel words, so that the low three bytes compare
    // directly.
    const std::uint32_t key = std::uint32_t(GetRValue(crMask)) << 16 | std::uint32_t(GetGValue(crMask)) << 8 |
                              std::uint32_t(GetBValue(crMask));
    return AddCells(d, pbmImage, [&](int, int, std::uint32_t v) { return (v & 0xFFFFFFu) == key; });
  }
  return Add(pbmImage, static_cast<CBitmap*>(nullptr));
}
int CImageList::Add(HICON) {
  ImageListData* d = FindList(m_hImageList);
  return d ? d->count++ : -1;
}
std::vector<std::uint32_t> CImageList::GetCellPixels(int nImage) const {
  ImageListData* d = FindList(m_hImageList);
  // An image that was counted without pixels gives an empty vector, the same answer as an index
  // out of range.
  if (!d || nImage < 0 || size_t(nImage) >= d->cells.size()) return {};
  return d->cells[size_t(nImage)];
}
BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT) {
  ImageListData* d = FindList(m_hImageList);
  if (!d || !pDC || nImage < 0 || nImage >= d->count) return FALSE;
  // A valid index without pixels is not an error: nothing is drawn and the result is TRUE.
  if (size_t(nImage) < d->cells.size() && !d->cells[size_t(nImage)].empty())
    pDC->DrawPixelBlock(pt.x, pt.y, d->cx, d->cy, d->cells[size_t(nImage)].data());
  return TRUE;
}
BOOL CImageList::Remove(int nImage) {
  ImageListData* d = FindList(m_hImageList);
  if (!d) return FALSE;
  // -1 empties the list but keeps it and its cell size.
  if (nImage == -1) {
    d->count = 0;
    d->cells.clear();
    return TRUE;
  }
  if (nImage < 0 || nImage >= d->count) return FALSE;
  // Later images move down by one, so indices the caller keeps have to be adjusted.
  if (size_t(nImage) < d->cells.size()) d->cells.erase(d->cells.begin() + nImage);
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
  // Shrinking drops cells beyond the new count. Growing raises the count alone, and the new images
  // have no pixels.
  if (d->cells.size() > uNewCount) d->cells.resize(uNewCount);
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
// An item has either a command id or a popup: where sub is set, id stays 0 and is not used for
// lookups.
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
  // The subscript alone creates the empty record.
  Menus()[h];
  return h;
}
// Destroys a menu with its popups. Wrappers lose their handles first, so their destructors do not
// come back here.
void DestroyMenuTree(HMENU h) {
  auto it = Menus().find(h);
  if (it == Menus().end()) return;
  // The popup handles are collected before the record that lists them is erased. Erasing before
  // the recursion also ends it if a menu is reached twice.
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
  // A position refers to the menu h itself; popups are not searched.
  if (nFlags & MF_BYPOSITION) {
    if (nItem >= d->items.size()) return nullptr;
    if (pOwner) *pOwner = h;
    if (pIndex) *pIndex = int(nItem);
    return &d->items[nItem];
  }
  for (size_t i = 0; i < d->items.size(); ++i) {
    MenuItem& it = d->items[i];
    // Separators and popup items do not match by command, so a separator's id of 0 cannot be taken
    // for a command. The first match in depth-first order wins.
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
  // MF_BYPOSITION says how the call addresses an item and is no state of the item, so it is not
  // stored.
  m.flags = nFlags & ~MF_BYPOSITION;
  // With MF_POPUP the number is a menu handle, not a command.
  if (nFlags & MF_POPUP)
    m.sub = reinterpret_cast<HMENU>(nIDNewItem);
  else
    m.id = UINT(nIDNewItem);
  // For separators, bitmaps and owner-drawn items the last argument need not be a string, so it is
  // not read as one.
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
      // The popup is built completely in a local wrapper; Detach then leaves its handle to the
      // parent item. Without Detach the wrapper's destructor would destroy the popup.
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
  // A second registration for the same module and id replaces the first.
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
  // Unlike CGdiObject::Attach, this refuses a menu that already has a permanent wrapper, so two
  // such objects cannot both destroy it.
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
// The test comes first, so that no menu record is made that could not be attached.
BOOL CMenu::CreateMenu() { return !m_hMenu && Attach(NewMenu()); }
BOOL CMenu::CreatePopupMenu() { return CreateMenu(); }
BOOL CMenu::LoadMenu(UINT nIDResource) {
  if (m_hMenu) return FALSE;
  auto& t = MenuTemplates();
  // The current resource module goes first; if it has no such menu, the first registered module
  // with the same id serves.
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
  // Menus are registered by number, so a name given as text fails without being searched.
  return IS_INTRESOURCE(lpszResourceName) && LoadMenu(UINT(reinterpret_cast<ULONG_PTR>(lpszResourceName)));
}
BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  HMENU h = m_hMenu;
  MenuData* d = FindMenu(h);
  // Called on a temporary wrapper: release keeps the record from destroying this object while the
  // method still runs.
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
    // A position of -1 or beyond the end appends.
    if (nPosition != UINT(-1) && nPosition < at) at = nPosition;
  } else {
    HMENU owner = nullptr;
    int index = -1;
    // By command, the new item goes before the one found. That one may sit in a popup, so the
    // insertion moves to the menu that owns it.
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
// Takes the item out but leaves a popup it opened alive, so its handle can be used again.
// DeleteMenu destroys the popup as well.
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
  // Read before the erase, after which it no longer points to this item.
  HMENU sub = it->sub;
  auto& items = FindMenu(owner)->items;
  items.erase(items.begin() + index);
  if (sub) DestroyMenuTree(sub);
  return TRUE;
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  // nCheck carries both the way of addressing and the new state; only the addressing bit goes to
  // the search.
  MenuItem* it = FindItem(m_hMenu, nIDCheckItem, nCheck & MF_BYPOSITION);
  if (!it) return UINT(-1);
  UINT old = it->flags & MF_CHECKED;
  // A plain check replaces a radio mark. Without MF_CHECKED in nCheck both marks go.
  it->flags = (it->flags & ~(MF_CHECKED | MF_RADIOCHECK)) | (nCheck & MF_CHECKED);
  return old;
}
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  MenuItem* it = FindItem(m_hMenu, nIDEnableItem, nEnable & MF_BYPOSITION);
  if (!it) return UINT(-1);
  UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together, so passing neither enables the item.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
  return old;
}
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  MenuData* d = FindMenu(m_hMenu);
  if (!d) return FALSE;
  bool found = false;
  // Looks at this menu's own items and not into popups. Marks in the range are cleared even if
  // nIDItem is not among them, and the result is then FALSE.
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
  // The search may find a command inside a popup; it is refused because the default belongs to one
  // menu's own items.
  if (!FindItem(m_hMenu, uItem, fByPos ? MF_BYPOSITION : MF_BYCOMMAND, &owner, &index) || owner != m_hMenu)
    return FALSE;
  d->defaultItem = fByPos ? UINT(index) : d->items[index].id;
  // Cleared on the other items first, so that at most one carries the mark GetDefaultItem looks
  // for.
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
  // Popups answer -1 because they have no command; separators and positions out of range answer 0.
  if (it.sub) return UINT(-1);
  return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  MenuItem* it = FindItem(m_hMenu, nID, nFlags);
  if (!it) return UINT(-1);
  // For a popup the number of its items goes above the low byte: three items with just MF_POPUP
  // set give 0x0310.
  if (it->sub) return (it->flags | MF_POPUP) | (UINT(FindMenu(it->sub) ? FindMenu(it->sub)->items.size() : 0) << 8);
  return it->flags;
}
int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
  MenuItem* it = FindItem(m_hMenu, nIDItem, nFlags);
  if (!it || !lpString || nMaxCount <= 0) return 0;
  // nMaxCount includes the terminator: "Open" with room for 3 gives "Op" and returns 2.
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
  // The wrapper comes from the menu table or is the popup's permanent object, so the caller must
  // not delete it.
  return FromHandle(d->items[nPos].sub);
}
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT) {
  if (!FindMenu(m_hMenu)) return FALSE;
  // Sent, not posted, so the window can update the items before the menu appears.
  if (pWnd && pWnd->m_hWnd && !(nFlags & TPM_NONOTIFY))
    pWnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_hMenu), 0);
  UINT id = AfxGetUserInteractionDriver()->TrackPopupMenu(*this, nFlags, CPoint(x, y), pWnd);
  // The caller asked for the choice itself: the id is returned and no command is posted.
  if (nFlags & TPM_RETURNCMD) return BOOL(id);
  // Posted, so the command runs after this call has returned. An id of 0 means that nothing was
  // chosen.
  if (id && pWnd && pWnd->m_hWnd) pWnd->PostMessage(WM_COMMAND, id, 0);
  return id != 0;
}
BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, void*) {
  return TrackPopupMenu(fuFlags, x, y, pWnd);
}
