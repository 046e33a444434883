// Where a device context's drawing goes. A CDC hands its drawing calls to a
// backend; without one it draws nothing and estimates text from a fixed cell.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "afx/string.h"
#include "afx/wintypes.h"

// The font a backend draws with, in device units.
struct CDrawFont {
  std::wstring face;   // as the caller named it; empty for the default face
  double height = 16;  // character height (em size) in device units
  int weight = 400;    // FW_NORMAL 400, FW_BOLD 700
  bool italic = false;
  bool underline = false;
  bool fixedPitch = false;  // the caller asked for a monospaced face
  int escapement = 0;       // tenths of a degree counterclockwise (900: text running upward)
};

// A pen: colour, width in device units (0: the thinnest line) and style
// (PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL).
struct CDrawPen {
  COLORREF color = 0;
  int width = 0;
  int style = 0;
};

// What a backend reports of a font, in device units.
struct CDrawTextMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int externalLeading = 0;
};

// A drawing surface behind a device context: pages of a document (PDF) or
// one picture (PNG, SVG). Coordinates are device units, y downwards; text is
// placed by the top left corner of its cell.
class CDrawBackend {
 public:
  virtual ~CDrawBackend() = default;

  // LOGPIXELSX/Y, HORZRES/VERTRES, HORZSIZE/VERTSIZE, PHYSICALWIDTH/HEIGHT,
  // PHYSICALOFFSETX/Y, BITSPIXEL, TECHNOLOGY.
  virtual int GetDeviceCaps(int nIndex) const = 0;

  virtual CSize GetTextExtent(const CDrawFont& font, const wchar_t* text, int count) = 0;
  virtual CDrawTextMetrics GetTextMetrics(const CDrawFont& font) = 0;
  virtual void TextOut(const CDrawFont& font, COLORREF color, int x, int y, const wchar_t* text, int count) = 0;

  // Shapes: a null pen draws no outline, a null fill fills nothing.
  virtual void Polyline(const CDrawPen& pen, const POINT* points, int count) = 0;
  virtual void Polygon(const CDrawPen* pen, const COLORREF* fill, const POINT* points, int count) = 0;
  virtual void Rectangle(const CDrawPen* pen, const COLORREF* fill, const RECT& rect) = 0;
  virtual void Ellipse(const CDrawPen* pen, const COLORREF* fill, const RECT& rect) = 0;

  // Pages. StartPage begins a page (the first one of a picture is begun by
  // itself); EndDoc writes the file and answers whether it was written.
  virtual BOOL StartPage() = 0;
  virtual BOOL EndPage() = 0;
  virtual BOOL EndDoc() = 0;
  // Gives up the document: nothing is written, an old file stays.
  virtual void AbortDoc() = 0;
  // Draws a block of pixels (rows top-down, 0xAARRGGBB, srcWidth to a row)
  // from the source rectangle into the destination rectangle, scaled to it
  // pixel by pixel (no smoothing). The base draws nothing.
  virtual void DrawPixels(const RECT& dest, const std::uint32_t* pixels, int srcWidth, int srcHeight, const RECT& src) {
    (void)dest, (void)pixels, (void)srcWidth, (void)srcHeight, (void)src;
  }
  // Why the last call failed (names the file where one was written).
  virtual CString GetLastError() const = 0;
};

// Kinds of files a backend draws into.
// Pixels: a bitmap in memory (CDrawTarget::pixels), drawn on whole pixels.
enum class CDrawTargetKind { Pdf, Png, Svg, Pixels };

// A file to draw into: its kind, path, the page size in device units and
// how many device units make an inch; a picture (PNG) has pixelsPerInch
// pixels to the inch.
struct CDrawTarget {
  CDrawTargetKind kind = CDrawTargetKind::Pdf;
  CString path;
  int width = 0;
  int height = 0;
  int unitsPerInch = 96;
  double pixelsPerInch = 96;
  // Pixels: width x height of them, rows top-down, 0xAARRGGBB.
  std::shared_ptr<std::vector<std::uint32_t>> pixels;
};

// The backend factory of the process (set by the 2D drawing library when it
// is loaded). Without one, AfxCreateDrawBackend answers null.
using CDrawBackendFactory = std::function<std::shared_ptr<CDrawBackend>(const CDrawTarget&, CString& error)>;
void AfxSetDrawBackendFactory(CDrawBackendFactory factory);
std::shared_ptr<CDrawBackend> AfxCreateDrawBackend(const CDrawTarget& target, CString* pError = nullptr);
