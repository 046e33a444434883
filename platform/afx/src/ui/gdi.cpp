// GDI stand-ins, image lists and menus.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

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
  int cx = 0;
  int cy = 0;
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
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC*) {
  // Tenths of a point at 96 dots per inch.
  return CreateFont(-(nPointSize * 96 / 720), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, lpszFaceName);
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

BOOL CPen::CreatePen(int, int, COLORREF crColor) {
  if (m_hObject) return FALSE;
  m_hObject = NewGdi(this);
  FindGdi(m_hObject)->color = crColor;
  return TRUE;
}

// ---- device contexts

namespace {
std::map<HDC, std::unique_ptr<CDC>>& TempDCs() {
  static auto* m = new std::map<HDC, std::unique_ptr<CDC>>;
  return *m;
}
}  // namespace

CDC::CDC() : m_hDC(reinterpret_cast<HDC>(NextHandle())) { m_hAttribDC = m_hDC; }
CDC::~CDC() = default;
CDC* CDC::FromHandle(HDC hDC) {
  if (!hDC) return nullptr;
  auto& dc = TempDCs()[hDC];
  if (!dc) {
    dc = std::make_unique<CDC>();
    dc->m_hDC = dc->m_hAttribDC = hDC;
  }
  return dc.get();
}
BOOL CDC::CreateCompatibleDC(CDC*) { return TRUE; }
BOOL CDC::DeleteDC() { return TRUE; }
BOOL CDC::Attach(HDC hDC) {
  m_hDC = m_hAttribDC = hDC;
  return TRUE;
}
HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  return h;
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject) { return pObject; }
CFont* CDC::SelectObject(CFont* pFont) {
  CFont* old = m_pFont;
  m_pFont = pFont;
  return old;
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap) { return pBitmap; }
CBrush* CDC::SelectObject(CBrush* pBrush) { return pBrush; }
CPen* CDC::SelectObject(CPen* pPen) { return pPen; }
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
  switch (nIndex) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return ::GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return ::GetSystemMetrics(SM_CYSCREEN);
    default: return 0;
  }
}
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
  int height = 16;
  LOGFONT lf{};
  if (m_pFont && m_pFont->GetLogFont(&lf) && lf.lfHeight) height = std::abs(int(lf.lfHeight));
  int width = std::max(1, height * 7 / 16);
  if (nCount < 0) nCount = lpszString ? int(std::wcslen(lpszString)) : 0;
  return CSize(width * nCount, height);
}
CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  CSize s = GetTextExtent(lpszString, nCount);
  if (lpRect && (nFormat & DT_CALCRECT)) {
    lpRect->right = lpRect->left + s.cx;
    lpRect->bottom = lpRect->top + s.cy;
  }
  return s.cy;
}
int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
  return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}
CPoint CDC::MoveTo(int x, int y) {
  CPoint old = m_pos;
  m_pos = CPoint(x, y);
  return old;
}
BOOL CDC::LineTo(int x, int y) {
  m_pos = CPoint(x, y);
  return TRUE;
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
