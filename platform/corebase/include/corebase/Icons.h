// Window icons from an icon file (".ico" with BMP or PNG pictures).
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <vector>

#include "afx/ui/pictures.h"
#include "corebase/DataTree.h"

// The pictures of an icon file's bytes in the file's order; empty for
// anything that is not an icon file. Damaged entries are left out.
CB_API std::vector<CPictureData> ReadIconPictures(const std::uint8_t* data, size_t size);

// Gives the window the file's pictures nearest to 32 (big) and 16 pixels
// (small) as its icons; false when the file has none. The icons live for
// the process (kept by path).
CB_API bool LoadIcons(CWnd* pWnd, const wchar_t* path);
