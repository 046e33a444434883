// The ATL image class: a 24-bit picture in memory with a device context to
// draw into, saved as BMP or PNG by the file name's extension; and
// StretchDIBits, which copies device-independent pixels into a device
// context (a bitmap's pixels, or the context's backend such as a PDF page).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "afx/ui/gdi.h"

#define GDI_ERROR (-1)
typedef long HRESULT;
#ifndef S_OK
#define S_OK ((HRESULT)0L)
#define S_FALSE ((HRESULT)1L)
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005L)
#endif

// Copies a BI_RGB DIB of 24 or 32 bits (bottom-up for a positive height,
// rows padded to 4 bytes) from the source rectangle into the destination
// rectangle of the context, scaled by the nearest pixel. Answers the rows
// copied, GDI_ERROR when nothing could be copied (a context without pixels
// or backend, bad sizes).
int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* bmi, UINT usage, DWORD rop);

namespace ATL {

class CImage {
 public:
  CImage() = default;
  ~CImage();
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  // A new picture, white; only 24 bits per pixel. FALSE for sizes below 1,
  // above 16384 a side, or when one exists already.
  BOOL Create(int width, int height, int bpp, DWORD flags = 0);
  void Destroy();
  bool IsNull() const { return !m_bitmap; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetBPP() const { return m_bitmap ? 24 : 0; }
  // A memory context with the picture selected; pairs with ReleaseDC.
  HDC GetDC() const;
  void ReleaseDC() const;
  COLORREF GetPixel(int x, int y) const;
  void SetPixel(int x, int y, COLORREF color);
  // Rows top-down, 0xAARRGGBB per pixel (the picture's storage).
  std::uint32_t* GetPixelRows();
  operator HBITMAP() const;
  // Writes ".bmp" (24-bit, bottom-up) or ".png" by the extension (any case);
  // other extensions fail. The file is written under a temporary name and
  // renamed, so a failed save keeps an old file. S_OK or E_FAIL.
  HRESULT Save(LPCTSTR fileName) const;

 private:
  std::unique_ptr<CBitmap> m_bitmap;
  mutable std::unique_ptr<CDC> m_dc;
  mutable int m_dcCount = 0;
  int m_width = 0, m_height = 0;
};

}  // namespace ATL
using ATL::CImage;
