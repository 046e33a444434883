// The image-list cache, image buttons and the colour-scheme suffix.
#include "DeskUi/ImageButtons.h"

#include "DeskUi/DesktopWnd.h"

#include <map>

#include "DeskUi/DesktopDesign.h"
#include "DeskUiApp.h"
#include "afx/ui/pictures.h"

namespace {

// Loads image lists from files once and keeps them, and gives buttons their pictures. A
// tImageButton owns its button: SetBitmaps creates it on first use, and SetBitmap picks the source
// in the order image list, existing file, resource id. Lists returned by LoadImageList belong to
// the cache and last until ReleaseImageLists.
struct CacheEntry {
  CImageList list;
  CBitmap picture;
};

// Exact path text -> entry; a null entry remembers a file that did not load.
std::map<CString, std::unique_ptr<CacheEntry>>& Cache() {
  // The map itself is never deleted, so its bitmaps are not destroyed during static destruction at
  // exit.
  static auto* cache = new std::map<CString, std::unique_ptr<CacheEntry>>;
  return *cache;
}

}  // namespace

namespace DeskUi {

// pButton is left out, because the destructor deletes it and two entries would delete the same
// button.
tImageButton::tImageButton(const tImageButton& other)
    : nId(other.nId), image(other.image), strText(other.strText), strToolTip(other.strToolTip) {}

tImageButton& tImageButton::operator=(const tImageButton& other) {
  if (this == &other) return *this;
  nId = other.nId;
  image = other.image;
  strText = other.strText;
  strToolTip = other.strToolTip;
  return *this;
}

tImageButton::tImageButton(tImageButton&& other) noexcept
    : nId(other.nId),
      image(other.image),
      strText(std::move(other.strText)),
      strToolTip(std::move(other.strToolTip)),
      pButton(other.pButton) {
  other.pButton = nullptr;
}

// The own button is deleted before the other's is taken, so the self-assignment test must come
// first.
tImageButton& tImageButton::operator=(tImageButton&& other) noexcept {
  if (this == &other) return *this;
  delete pButton;
  nId = other.nId;
  image = other.image;
  strText = std::move(other.strText);
  strToolTip = std::move(other.strToolTip);
  pButton = other.pButton;
  other.pButton = nullptr;
  return *this;
}

tImageButton::~tImageButton() { delete pButton; }

// The path alone is the key; cx and cy take effect on the first call for it.
CImageList* LoadImageList(const CFilePath& file, int cx, int cy) {
  auto& cache = Cache();
  if (auto it = cache.find(file); it != cache.end()) return it->second ? &it->second->list : nullptr;
  // The empty slot goes in before loading: each failing return below leaves it null, and later
  // calls for that path return nullptr without trying again.
  auto& slot = cache[file];
  auto entry = std::make_unique<CacheEntry>();
  if (!AfxLoadBitmapFile(entry->picture, file)) return nullptr;
  if (cx <= 0 || cy <= 0 || !entry->list.Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, 0)) return nullptr;
  if (ImageList_AddMasked(entry->list, entry->picture, RGB(255, 0, 255)) < 0) return nullptr;
  slot = std::move(entry);
  return &slot->list;
}

// Ends each list handed out so far, so no image may go on using one.
void ReleaseImageLists() { Cache().clear(); }

void SetBitmap(CDesktopButton* pButton, const CFilePath& file, UINT nBitmapId, HINSTANCE hModule, UINT nFlags) {
  if (!pButton) return;
  if (!IsComplexDesign() && file.IsEmpty()) {
    pButton->SetBitmapId(nBitmapId, hModule, nFlags);
    return;
  }
  pButton->SetUseXPLook(2);
  if (!file.IsEmpty() && ::PathFileExists(file))
    pButton->SetBitmapFile(file, nFlags);
  else
    pButton->SetBitmapId(nBitmapId, hModule, nFlags);
}

void SetBitmap(CDesktopButton* pButton, const tImage& image) {
  if (!pButton) return;
  if (image.pImageList && image.pImageList->GetSafeHandle() && image.nImageIndex >= 0) {
    pButton->SetUseXPLook(2);
    pButton->SetBitmapImageList(image.pImageList, image.nFlags);
    pButton->SetBitmapImageIndex(image.nImageIndex);
    return;
  }
  SetBitmap(pButton, CFilePath(image.strFile), image.nBitmapId, image.hInstance, image.nFlags);
}

namespace {
void PrepareButton(tImageButton& entry) {
  if (entry.pButton) {
    if (entry.pButton->GetSafeHwnd()) entry.pButton->Invalidate();
  } else {
    entry.pButton = new CDesktopButton;
  }
}
}  // namespace

void SetBitmaps(tImageButtons& buttons, const CDirPath& folder) {
  for (tImageButton& entry : buttons) {
    PrepareButton(entry);
    if (!folder.IsEmpty() && !entry.image.strFile.IsEmpty()) {
      CFilePath path(entry.image.strFile);
      path.SetDirPath(folder);
      // The path is written back, so the entry keeps the folder after the call.
      entry.image.strFile = path;
    }
    SetBitmap(entry.pButton, entry.image);
  }
}

void SetBitmaps(tImageButtons& buttons, CImageList* pImageList) {
  for (tImageButton& entry : buttons) {
    PrepareButton(entry);
    // A null list is allowed: SetBitmap then falls back to the entry's file or resource id.
    entry.image.pImageList = pImageList;
    SetBitmap(entry.pButton, entry.image);
  }
}

// The first match wins among duplicate ids. The pointer leads into the container, so it lasts only
// while the entry stays in place.
tImageButton* GetButton(int nId, tImageButtons& buttons) {
  for (tImageButton& entry : buttons)
    if (entry.nId == nId) return &entry;
  return nullptr;
}

CString AddColorSchemeSuffix(const wchar_t* name) {
  CDesktopDesignBase* design = CDesktopDesignManager::GetInstance()->GetDesign(1);
  // Without a design the suffix is that of scheme 1: IDB_VERTICAL_SCROLLBAR_CHANNEL becomes
  // IDB_VERTICAL_SCROLLBAR_CHANNEL_1, a name that RegisterLibraryBitmaps provides.
  const int scheme = design ? design->GetPropertyInt(Design::eColorScheme) : 1;
  CString out;
  out.Format(L"%s_%i", name ? name : L"", scheme);
  return out;
}

BOOL LoadLibraryBitmap(CBitmap& bitmap, const wchar_t* name) {
  return AfxLoadBitmapResource(bitmap, GetLibraryInstance(), name);
}

}  // namespace DeskUi
