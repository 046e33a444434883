// DIB sections: the rows of each section kept beside its bitmap and brought
// together by GdiFlush.
#include "afx/ui/dibsection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Gives callers raw 24- or 32-bit rows for a bitmap whose own pixels are top-down 32-bit words.
// CreateDIBSection returns the bitmap's memory where the layouts agree, otherwise a separate
// buffer that GdiFlush reconciles by comparing both sides with their last snapshots. Call GdiFlush
// after writing rows and before drawing, and again before reading drawn pixels. The table holds
// the pixels weakly, and a purge on entry drops sections whose pixels are gone, together with the
// rows the caller points into.
struct DibSection {
  std::weak_ptr<std::vector<std::uint32_t>> pixels;  // the bitmap's, top-down 0xAARRGGBB
  std::vector<std::uint8_t> rows;                    // the caller's
  // Both sides at the last flush; before the first one both are black.
  std::vector<std::uint8_t> rowsAtFlush;
  std::vector<std::uint32_t> pixelsAtFlush;
  bool flushed = false;
  int width = 0, height = 0, bytesPerPixel = 0;
  bool bottomUp = true;
  // Padded to 4 bytes: 5 pixels of 3 bytes take 16.
  size_t stride() const { return (static_cast<size_t>(width) * bytesPerPixel + 3) & ~size_t{3}; }
  // The byte offset of pixel (x, y), y counted from the top.
  size_t at(int x, int y) const {
    return static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride() + static_cast<size_t>(x) * bytesPerPixel;
  }
};

std::mutex g_sectionMutex;
std::map<HGDIOBJ, DibSection>& sections() {
  static auto* m = new std::map<HGDIOBJ, DibSection>;  // outlives static objects
  return *m;
}

// Sections whose bitmap is gone lose their rows.
void forgetDeleted() {
  // The caller holds g_sectionMutex. A context that still shares the pixels keeps its section
  // alive.
  auto& s = sections();
  for (auto it = s.begin(); it != s.end();) it = it->second.pixels.expired() ? s.erase(it) : std::next(it);
}

void rowsToPixels(const DibSection& d, std::vector<std::uint32_t>& px) {
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) {
      const std::uint8_t* p = &d.rows[d.at(x, y)];
      px[static_cast<size_t>(y) * d.width + x] =
          0xFF000000u | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
    }
}

void pixelsToRows(DibSection& d, const std::vector<std::uint32_t>& px) {
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) {
      const std::uint32_t v = px[static_cast<size_t>(y) * d.width + x];
      std::uint8_t* p = &d.rows[d.at(x, y)];
      p[0] = v & 0xFF;
      p[1] = (v >> 8) & 0xFF;
      p[2] = (v >> 16) & 0xFF;
      if (d.bytesPerPixel == 4) p[3] = 0;
    }
}

}  // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pbmi, UINT, void** ppvBits, HANDLE, DWORD) {
  if (ppvBits) *ppvBits = nullptr;
  if (!pbmi || !ppvBits) return nullptr;
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  // Widened before the sign changes, as the smallest 32-bit value has no positive counterpart.
  const long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
  if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth < 1 || h.biWidth > 16384 ||
      height < 1 || height > 16384)
    return nullptr;
  CBitmap bitmap;
  if (!bitmap.CreateBitmap(h.biWidth, static_cast<int>(height), 1, 32, nullptr)) return nullptr;
  std::shared_ptr<std::vector<std::uint32_t>> px = bitmap.GetPixels();
  if (!px) return nullptr;  // larger than a bitmap may be
  // Black matches the zeroed rows, the starting state GdiFlush assumes.
  std::fill(px->begin(), px->end(), 0xFF000000u);
  // Without Detach the local wrapper would delete the object on return; the handle is now the
  // caller's to delete.
  const HGDIOBJ handle = bitmap.Detach();
  std::lock_guard<std::mutex> lock(g_sectionMutex);
  forgetDeleted();
  DibSection& d = sections()[handle];
  d.pixels = px;
  d.width = h.biWidth;
  d.height = static_cast<int>(height);
  d.bytesPerPixel = h.biBitCount / 8;
  d.bottomUp = h.biHeight > 0;
  // This section leaves rows empty, which makes GdiFlush skip it.
  if (d.bytesPerPixel == 4 && !d.bottomUp) {
    // The bitmap's own rows, shared.
    *ppvBits = px->data();
  } else {
    // The caller keeps a pointer into rows, so the vector must not be resized afterwards.
    d.rows.assign(d.stride() * d.height, 0);
    *ppvBits = d.rows.data();
  }
  return static_cast<HBITMAP>(handle);
}

BOOL GdiFlush() {
  std::lock_guard<std::mutex> lock(g_sectionMutex);
  forgetDeleted();
  for (auto& [handle, d] : sections()) {
    if (d.rows.empty()) continue;
    std::shared_ptr<std::vector<std::uint32_t>> px = d.pixels.lock();
    const bool rowsChanged = d.flushed
                                 ? d.rows != d.rowsAtFlush
                                 : std::any_of(d.rows.begin(), d.rows.end(), [](std::uint8_t b) { return b != 0; });
    const bool pixelsChanged =
        d.flushed ? *px != d.pixelsAtFlush
                  : std::any_of(px->begin(), px->end(), [](std::uint32_t v) { return v != 0xFF000000u; });
    // When both sides changed, the caller's rows win and the drawing since the last flush is
    // overwritten.
    if (rowsChanged)
      rowsToPixels(d, *px);
    else if (pixelsChanged)
      pixelsToRows(d, *px);
    d.flushed = true;
    // Taken after the copy, so that the copy itself does not count as a change next time.
    d.rowsAtFlush = d.rows;
    d.pixelsAtFlush = *px;
  }
  return TRUE;
}

BOOL DeleteObject(HGDIOBJ hObject) {
  if (!hObject) return FALSE;
  CGdiObject owner;
  if (!owner.Attach(hObject)) return FALSE;
  const BOOL deleted = owner.DeleteObject();
  std::lock_guard<std::mutex> lock(g_sectionMutex);
  // The purge follows the deletion, because that is what releases the pixels.
  forgetDeleted();
  return deleted;
}
