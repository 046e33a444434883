// Images for the buttons of the whole system: a process-wide cache of image
// lists cut from picture files, the assignment of a bitmap resource, a
// bitmap file or an image-list cell to a desktop button, arrays of image
// buttons for dialogs, and the colour-scheme suffix of resource names.
#pragma once

#include <afxwin.h>

#include <memory>

#include "DeskUi/DesktopModel.h"
#include "corebase/DesktopButton.h"
#include "corebase/FilePath.h"

namespace DeskUi {

struct DESKUI_API tImageButton {
  tImageButton() = default;
  tImageButton(const tImageButton& other);
  tImageButton& operator=(const tImageButton& other);
  // A move hands the button object on (the array growing keeps it).
  tImageButton(tImageButton&& other) noexcept;
  tImageButton& operator=(tImageButton&& other) noexcept;
  ~tImageButton();

  int nId = 0;
  tImage image;
  CString strText;
  CString strToolTip;
  // Made by SetBitmaps when missing; deleted with the entry (a copy of an
  // entry makes its own when it needs one).
  CDesktopButton* pButton = nullptr;
};

using tImageButtons = CArray<tImageButton, tImageButton const&>;

// The cached image list of a file (cells cx x cy, made on the first call);
// null when the file cannot be loaded, and on every later call for it.
DESKUI_API CImageList* LoadImageList(const CFilePath& file, int cx, int cy);
// Destroys every cached image list; those handed out are invalid afterwards.
DESKUI_API void ReleaseImageLists();

DESKUI_API void SetBitmap(CDesktopButton* pButton, const CFilePath& file, UINT nBitmapId, HINSTANCE hModule,
                          UINT nFlags);
DESKUI_API void SetBitmap(CDesktopButton* pButton, const tImage& image);
// For every entry: makes its button object when missing (else redraws it),
// moves its image file into the folder (an empty folder: unchanged), or sets
// the image list, and assigns the image.
DESKUI_API void SetBitmaps(tImageButtons& buttons, const CDirPath& folder);
DESKUI_API void SetBitmaps(tImageButtons& buttons, CImageList* pImageList);
DESKUI_API tImageButton* GetButton(int nId, tImageButtons& buttons);
// "<name>_<scheme>": the complex design's colour scheme, 1 otherwise.
DESKUI_API CString AddColorSchemeSuffix(const wchar_t* name);
// One of the library's own bitmaps by name ("IDB_EXPAND_ARROWUP",
// "IDB_VERTICAL_SCROLLBAR_CHANNEL_0" ...) into an empty bitmap.
DESKUI_API BOOL LoadLibraryBitmap(CBitmap& bitmap, const wchar_t* name);

}  // namespace DeskUi
