// DIB sections: bitmaps whose pixels the caller also reaches directly as
// device-independent rows (BI_RGB, 24 or 32 bits, bottom-up for a positive
// height, rows padded to 4 bytes). Selected into a memory context they are
// drawn on as any bitmap.
//
// A 32-bit top-down section (negative height) shares its rows with the
// bitmap. For the other forms the rows are a copy that GdiFlush brings
// together with the bitmap: what changed since the last flush (the rows
// first, else the bitmap's pixels) is copied to the other side.
#pragma once

#include "afx/ui/gdi.h"

// A new section, black; *ppvBits receives its rows. Null (and *ppvBits null)
// for another compression or depth, a side below 1 or above 16384, or a null
// header. The context, section handle and offset are not used.
AFX_EXT_CLASS HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection,
                                       DWORD offset);
// Brings the rows of every section together with its bitmap; TRUE.
AFX_EXT_CLASS BOOL GdiFlush();
// Deletes a drawing object by its handle (its rows too, for a section);
// FALSE for a handle that is not one.
AFX_EXT_CLASS BOOL DeleteObject(HGDIOBJ hObject);
