// Pictures read from BMP files (1, 4, 8, 16, 24 and 32 bits per pixel,
// uncompressed or bit fields) and PNG files into bitmaps with pixels, and
// the bitmap resources of a library, registered under an id or a name and
// found by CBitmap::LoadBitmap among the current resources.
#pragma once

#include <cstdint>
#include <vector>

#include "afx/ui/gdi.h"

// A picture read: rows top-down, 0xAARRGGBB (alpha 0xFF where the file
// has none).
struct CPictureData {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;   // as the file stores it (PNG: channels x depth)
  bool hasAlpha = false;  // a 32-bit BMP with some non-zero alpha, a PNG with alpha
  std::vector<std::uint32_t> pixels;
};

// Reads a picture from the bytes of a BMP or PNG file; false (nothing
// changed) for anything else, a truncated file or a picture larger than
// 8192 x 8192.
AFX_EXT_CLASS bool AfxReadPicture(const std::uint8_t* data, size_t size, CPictureData& picture);
AFX_EXT_CLASS bool AfxReadPictureFile(LPCTSTR path, CPictureData& picture);
// Makes the bitmap (which must be empty) from a picture, alpha kept.
AFX_EXT_CLASS BOOL AfxCreateBitmap(CBitmap& bitmap, const CPictureData& picture);
// Reads a picture file into an empty bitmap.
AFX_EXT_CLASS BOOL AfxLoadBitmapFile(CBitmap& bitmap, LPCTSTR path, CPictureData* pInfo = nullptr);

// Bitmap resources of a library: the picture under a name ("IDB_ARROW")
// or an id (MAKEINTRESOURCE). A library registers them while it loads.
AFX_EXT_CLASS void AfxRegisterBitmapResource(HINSTANCE hInst, LPCTSTR lpszName, const CPictureData& picture);
AFX_EXT_CLASS void AfxUnregisterBitmapResources(HINSTANCE hInst);
// The resource of that module (null: the current resource module, then
// every module in the order of registration), copied; false when none.
AFX_EXT_CLASS bool AfxFindBitmapResource(HINSTANCE hInst, LPCTSTR lpszName, CPictureData* pPicture = nullptr);
// Makes the bitmap from the resource of that module.
AFX_EXT_CLASS BOOL AfxLoadBitmapResource(CBitmap& bitmap, HINSTANCE hInst, LPCTSTR lpszName);

// The common controls' image-list functions over CImageList.
AFX_EXT_CLASS int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
AFX_EXT_CLASS BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
