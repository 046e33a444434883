// Drawing objects, image lists and menus. Fonts, pens and brushes keep what
// callers set; a device context draws through its backend (a PDF, PNG or SVG
// file, see drawbackend.h) and draws nothing without one; menus are real item
// lists, and a popup menu goes to the interaction driver.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "afx/ui/drawbackend.h"
#include "afx/ui/wnd.h"

#define LF_FACESIZE 32
#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define ANSI_CHARSET 0
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define TECHNOLOGY 2
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define CLR_INVALID 0xFFFFFFFFu
#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define TRANSPARENT 1
#define OPAQUE 2
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_STYLE_MASK 0x0000000Fu
#define PS_ENDCAP_ROUND 0x00000000u
#define PS_ENDCAP_SQUARE 0x00000100u
#define PS_ENDCAP_FLAT 0x00000200u
#define PS_COSMETIC 0x00000000u
#define PS_GEOMETRIC 0x00010000u
#define SRCCOPY 0x00CC0020u
#define PATCOPY 0x00F00021u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u
#define ALTERNATE 1
#define WINDING 2
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR 0
#define BI_RGB 0u
#define BI_RLE8 1u
#define BI_RLE4 2u
#define BI_BITFIELDS 3u
#define DIB_RGB_COLORS 0u
#define EDGE_SUNKEN 0x000Au
#define BF_LEFT 0x0001u
#define BF_TOP 0x0002u
#define BF_RIGHT 0x0004u
#define BF_BOTTOM 0x0008u
#define BF_RECT 0x000Fu
#define DT_LEFT 0x0000u
#define DT_CENTER 0x0001u
#define DT_RIGHT 0x0002u
#define DT_VCENTER 0x0004u
#define DT_BOTTOM 0x0008u
#define DT_WORDBREAK 0x0010u
#define DT_SINGLELINE 0x0020u
#define DT_CALCRECT 0x0400u
#define DT_NOPREFIX 0x0800u
#define DT_END_ELLIPSIS 0x8000u
#define ILC_MASK 0x0001u
#define ILC_COLOR 0x0000u
#define ILC_COLOR4 0x0004u
#define ILC_COLOR8 0x0008u
#define ILC_COLOR16 0x0010u
#define ILC_COLOR24 0x0018u
#define ILC_COLOR32 0x0020u
#define ILD_NORMAL 0x0000u
#define ILD_TRANSPARENT 0x0001u
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14

struct LOGFONT {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONT* LPLOGFONT;

struct TEXTMETRIC {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmPitchAndFamily;
};
typedef TEXTMETRIC* LPTEXTMETRIC;

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};

struct DOCINFO {
  int cbSize = sizeof(DOCINFO);
  LPCTSTR lpszDocName = nullptr;
  LPCTSTR lpszOutput = nullptr;  // the file to draw into
  LPCTSTR lpszDatatype = nullptr;
  DWORD fwType = 0;
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

// Device-independent bitmaps (GetDIBits): the header and a colour table.
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
typedef BITMAPINFO* LPBITMAPINFO;
// The pixels of a bitmap as a device-independent bitmap: BI_RGB with 24 or 32
// bits per pixel (0 asks for 32). Without lpvBits only the header is filled
// in (biSizeImage too); otherwise cLines bottom-up rows from line start are
// copied, each padded to 4 bytes. The lines copied, 0 on failure.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT usage);
#pragma pack(push, 2)
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)

// Icons made from a colour bitmap and an optional mask (set mask pixels are
// left transparent).
struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
};
HICON CreateIconIndirect(ICONINFO* piconinfo);
BOOL DestroyIcon(HICON hIcon);

// Blending and gradients (TransparentBlt, AlphaBlend, GradientFill).
#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01
#define GRADIENT_FILL_RECT_H 0x00000000u
#define GRADIENT_FILL_RECT_V 0x00000001u
#define GRADIENT_FILL_TRIANGLE 0x00000002u
typedef USHORT COLOR16;
struct BLENDFUNCTION {
  BYTE BlendOp;
  BYTE BlendFlags;
  BYTE SourceConstantAlpha;
  BYTE AlphaFormat;
};
struct TRIVERTEX {
  LONG x;
  LONG y;
  COLOR16 Red;
  COLOR16 Green;
  COLOR16 Blue;
  COLOR16 Alpha;
};
typedef TRIVERTEX* PTRIVERTEX;
struct GRADIENT_TRIANGLE {
  ULONG Vertex1;
  ULONG Vertex2;
  ULONG Vertex3;
};
struct GRADIENT_RECT {
  ULONG UpperLeft;
  ULONG LowerRight;
};

DWORD GetSysColor(int nIndex);
HBRUSH GetSysColorBrush(int nIndex);

// Base of the drawing objects (fonts, bitmaps, brushes, pens): a handle to
// state that keeps what was set.
class CGdiObject : public CObject {
  DECLARE_DYNAMIC(CGdiObject)
 public:
  HGDIOBJ m_hObject = nullptr;
  CGdiObject() = default;
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  BOOL DeleteObject();
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
 public:
  static CFont* FromHandle(HFONT hFont);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
  BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                  BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                  BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
  BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
  int GetLogFont(LOGFONT* pLogFont) const;
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
 public:
  static CBitmap* FromHandle(HBITMAP hBitmap);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  BOOL LoadBitmap(UINT nIDResource);
  BOOL LoadBitmap(LPCTSTR lpszResourceName);
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
  int GetBitmap(BITMAP* pBitMap) const;
  CSize GetBitmapDimension() const;
  // The pixels of a bitmap made by CreateBitmap or CreateCompatibleBitmap:
  // rows top-down, 0xAARRGGBB per pixel (alpha 0xFF), width x height of them;
  // null for a bitmap without pixels. A device context with the bitmap
  // selected draws into them.
  std::shared_ptr<std::vector<std::uint32_t>> GetPixels() const;
};

// A region: a polygon (ALTERNATE or WINDING fill) or a rectangle.
class CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)
 public:
  static CRgn* FromHandle(HRGN hRgn);
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
  BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode);
  BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
  BOOL CreateRectRgnIndirect(LPCRECT lpRect);
  // Moves the region; the region type (NULLREGION, SIMPLEREGION, COMPLEXREGION), or RGN_ERROR.
  int OffsetRgn(int x, int y);
  int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
  int GetRgnBox(LPRECT lpRect) const;
  // The outline and fill mode (a rectangle gives its four corners).
  std::vector<POINT> GetPolygon(int* pMode = nullptr) const;
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
 public:
  CBrush() = default;
  explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
  static CBrush* FromHandle(HBRUSH hBrush);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  BOOL CreateSolidBrush(COLORREF crColor);
  BOOL CreateSysColorBrush(int nIndex);
  COLORREF GetColor() const;
};

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
 public:
  CPen() = default;
  CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  int GetLogPen(LOGPEN* pLogPen) const;
};

// A device context. Its drawing calls go to its backend (see
// drawbackend.h); without one it draws nothing and text extents are
// estimated from a fixed character cell, so that layout code gets stable
// numbers.
class CDC : public CObject {
  DECLARE_DYNAMIC(CDC)
 public:
  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  BOOL m_bPrinting = FALSE;  // a printer's context (set by the code that prints)
  CDC();
  ~CDC() override;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  static CDC* FromHandle(HDC hDC);
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();
  BOOL Attach(HDC hDC);
  HDC Detach();

  // The backend the drawing goes to (null: none).
  void SetDrawBackend(std::shared_ptr<CDrawBackend> backend) { m_backend = std::move(backend); }
  CDrawBackend* GetDrawBackend() const { return m_backend.get(); }
  // Draws into a file through the process's backend factory; FALSE (with
  // the reason) when there is no factory or the file cannot be begun.
  BOOL CreateTargetDC(const CDrawTarget& target, CString* pError = nullptr);

  // Documents and pages (a PDF has many pages, a picture one).
  int StartDoc(LPCTSTR lpszDocName);
  int StartDoc(DOCINFO* lpDocInfo);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();

  CGdiObject* SelectObject(CGdiObject* pObject);
  CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);
  CBrush* SelectObject(CBrush* pBrush);
  CPen* SelectObject(CPen* pPen);
  // The stock pens and brushes (WHITE_BRUSH ... NULL_PEN).
  CGdiObject* SelectStockObject(int nIndex);
  COLORREF SetTextColor(COLORREF crColor);
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF GetBkColor() const { return m_bkColor; }
  int SetBkMode(int nBkMode);
  int GetBkMode() const { return m_bkMode; }
  int GetDeviceCaps(int nIndex) const;
  CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const;
  BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
  BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str);
  // Single lines or lines split at '\n'; DT_CALCRECT only measures.
  int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  BOOL FillRect(LPCRECT lpRect, CBrush* pBrush);
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT lpRect);
  BOOL Ellipse(int x1, int y1, int x2, int y2);
  BOOL Ellipse(LPCRECT lpRect);
  BOOL Polyline(const POINT* lpPoints, int nCount);
  BOOL Polygon(const POINT* lpPoints, int nCount);
  CPoint MoveTo(int x, int y);
  BOOL LineTo(int x, int y);
  CPoint GetCurrentPosition() const { return m_pos; }
  // The pie of the ellipse in the rectangle, from the ray through the
  // first point counterclockwise to the ray through the second.
  BOOL Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
  BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
  BOOL DrawIcon(int x, int y, HICON hIcon);
  BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
  // Copies a block from a context with a bitmap selected (SRCCOPY; other
  // raster operations copy too); a source without pixels copies nothing.
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight,
                  DWORD dwRop);
  // Fills a block with the selected brush (PATCOPY), black or white, or
  // inverts it: DSTINVERT every pixel, PATINVERT where the brush is white
  // (every other pixel with the halftone brush; a solid brush XORs its
  // colour). Inverting changes the pixels of a selected bitmap and nothing
  // on a context without pixels; drawing it twice restores the block.
  BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
  BOOL InvertRect(LPCRECT lpRect);
  // The checkered brush of drag lines and trackers (one for the process).
  static CBrush* GetHalftoneBrush();
  // A pixel of the selected bitmap (CLR_INVALID outside it or without one).
  COLORREF GetPixel(int x, int y) const;
  COLORREF SetPixel(int x, int y, COLORREF crColor);
  // Copies a block, scaled, leaving out the source pixels of the colour
  // clrTransparent.
  BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                      int nSrcWidth, int nSrcHeight, UINT clrTransparent);
  // Blends a block, scaled, with the constant alpha and (AC_SRC_ALPHA) the
  // source's alpha, taken as straight alpha. Into a bitmap the pixels are
  // mixed; into a window picture, whose pixels cannot be read, a pixel is
  // drawn where its alpha reaches one half.
  BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, BLENDFUNCTION blend);
  // Rectangles (horizontal or vertical) or triangles with colours
  // interpolated between their vertices.
  BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode);
  // Draws a block of pixels (rows top-down, 0xAARRGGBB) 1:1 at (x, y),
  // mixed by their alpha as AlphaBlend does.
  void DrawPixelBlock(int x, int y, int nWidth, int nHeight, const std::uint32_t* pixels);
  // The bitmap selected into a memory context (null: none).
  CBitmap* GetCurrentBitmap() const { return m_pBitmap; }
  CFont* GetCurrentFont() const { return m_pFont; }
  CPen* GetCurrentPen() const { return m_pPen; }
  CBrush* GetCurrentBrush() const { return m_pBrush; }
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
  BOOL DrawFocusRect(LPCRECT) { return TRUE; }
  int SaveDC() { return 1; }
  BOOL RestoreDC(int) { return TRUE; }

  // The font, pen and brush as the backend gets them.
  CDrawFont GetDrawFont() const;
  // False for the null pen / brush.
  bool GetDrawPen(CDrawPen& pen) const;
  bool GetDrawBrush(COLORREF& color) const;

 protected:
  COLORREF m_textColor = 0;
  COLORREF m_bkColor = 0xFFFFFF;
  int m_bkMode = OPAQUE;
  CPoint m_pos;
  CFont* m_pFont = nullptr;
  CPen* m_pPen = nullptr;
  CBrush* m_pBrush = nullptr;
  int m_stockPen = BLACK_PEN;      // used while no pen is selected
  int m_stockBrush = WHITE_BRUSH;  // used while no brush is selected
  std::shared_ptr<CDrawBackend> m_backend;
  bool m_memory = false;                                 // made by CreateCompatibleDC
  CBitmap* m_pBitmap = nullptr;                          // selected into a memory context
  std::shared_ptr<std::vector<std::uint32_t>> m_pixels;  // of m_pBitmap
  int m_pixelWidth = 0, m_pixelHeight = 0;
  bool m_shared = false;  // attached to another context's handle
};

// The contexts of a window. While a picture of the window is drawn
// (AfxSaveWindowPicture) they draw into it at the window's place; otherwise
// into nothing.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  CWnd* m_pWnd;
};
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* pWnd);
  CWnd* m_pWnd;
};
class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* pWnd);
  CWnd* m_pWnd;
};

// An image list: cells of cx x cy pixels, cut from the bitmaps added (a
// colour or a mask bitmap marks the transparent pixels), drawn with their
// transparency.
class CImageList : public CObject {
  DECLARE_DYNAMIC(CImageList)
 public:
  HIMAGELIST m_hImageList = nullptr;
  CImageList() = default;
  ~CImageList() override;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  static CImageList* FromHandle(HIMAGELIST h);
  operator HIMAGELIST() const { return m_hImageList; }
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
  BOOL DeleteImageList();
  int Add(CBitmap* pbmImage, CBitmap* pbmMask);
  int Add(CBitmap* pbmImage, COLORREF crMask);
  int Add(HICON hIcon);
  BOOL Remove(int nImage);
  BOOL Replace(int nImage, HICON) { return nImage >= 0 && nImage < GetImageCount(); }
  int GetImageCount() const;
  BOOL SetImageCount(UINT uNewCount);
  COLORREF SetBkColor(COLORREF cr);
  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
  // The pixels of a cell (0xAARRGGBB, alpha 0 where transparent), empty for
  // a cell without pixels.
  std::vector<std::uint32_t> GetCellPixels(int nImage) const;
  BOOL GetIconSize(int& cx, int& cy) const;
};

// A menu: a list of items (text, command id, flags, popup), held with its
// handle.
class CMenu : public CObject {
  DECLARE_DYNAMIC(CMenu)
 public:
  HMENU m_hMenu = nullptr;
  CMenu() = default;
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  static CMenu* FromHandle(HMENU hMenu);
  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const { return m_hMenu; }
  BOOL Attach(HMENU hMenu);
  HMENU Detach();
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // A menu of the current resources (see AfxRegisterMenuTemplate).
  BOOL LoadMenu(UINT nIDResource);
  BOOL LoadMenu(LPCTSTR lpszResourceName);
  BOOL DestroyMenu();
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
  BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
  UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE) const;
  int GetMenuItemCount() const;
  UINT GetMenuItemID(int nPos) const;
  UINT GetMenuState(UINT nID, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  CMenu* GetSubMenu(int nPos) const;
  // Shows the menu through the interaction driver. With TPM_RETURNCMD the
  // chosen command id (0: none) is returned; otherwise the command is posted
  // to pWnd as WM_COMMAND and the result is TRUE when an item was chosen.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
  BOOL TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, void* lptpm);
};

// Menu resources: a library registers its menus under their ids; LoadMenu
// finds them among the current resources as dialogs are found.
struct CMenuTemplateItem {
  UINT nFlags = MF_STRING;
  UINT nID = 0;
  CString text;
  std::vector<CMenuTemplateItem> popup;  // items of a MF_POPUP entry
};
void AfxRegisterMenuTemplate(HINSTANCE hInst, UINT nID, const std::vector<CMenuTemplateItem>& items);
void AfxUnregisterMenuTemplates(HINSTANCE hInst);
