// The picture window: a picture's kind and size read from its file header.
#include "corebase/ImageWnd.h"

#include <afx/path.h>

#include <fstream>

IMPLEMENT_DYNAMIC(CvxImageWnd, CWnd)

namespace {

// The bytes are joined most significant first, the order PNG and JPEG use: 0x01 0x02 gives 258.
// Callers check the length beforehand.
unsigned be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
unsigned be32(const unsigned char* p) { return (unsigned(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
unsigned le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// Joined as unsigned, so that a high top byte does not overflow a signed shift, and then turned
// signed, since a BMP height may be negative.
long le32(const unsigned char* p) {
  return static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

// The picture's size from its header; false for an unknown or broken file.
bool pictureSize(const std::wstring& path, int& cx, int& cy) {
  std::ifstream in(AfxNativePath(path.c_str()), std::ios::binary);
  if (!in) return false;
  // The search covers the first 64 KB; a JPEG whose frame marker lies further on is refused.
  std::string head(64 * 1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  const auto* p = reinterpret_cast<const unsigned char*>(head.data());
  const size_t n = head.size();
  // 24 bytes reach just past the height: signature at 0, chunk name at 12, width at 16, height at
  // 20.
  if (n >= 24 && head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && head.compare(12, 4, "IHDR") == 0) {
    cx = static_cast<int>(be32(p + 16));
    cy = static_cast<int>(be32(p + 20));
  } else if (n >= 26 && p[0] == 'B' && p[1] == 'M') {
    cx = static_cast<int>(le32(p + 18));
    // A BMP stored top row first has a negative height; -200 is read as 200.
    cy = static_cast<int>(std::labs(le32(p + 22)));
  } else if (n >= 10 && (head.compare(0, 6, "GIF87a") == 0 || head.compare(0, 6, "GIF89a") == 0)) {
    cx = static_cast<int>(le16(p + 6));
    cy = static_cast<int>(le16(p + 8));
  } else if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8) {
    // JPEG: walk the segments up to a start-of-frame marker.
    size_t i = 2;
    bool found = false;
    // The bound covers the frame's size fields, which end at i + 8.
    while (i + 9 < n && p[i] == 0xFF) {
      const unsigned marker = p[i + 1];
      const unsigned len = be16(p + i + 2);
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
        cy = static_cast<int>(be16(p + i + 5));
        cx = static_cast<int>(be16(p + i + 7));
        found = true;
        break;
      }
      if (len < 2) break;
      // The length counts its own two bytes but not the marker's two: a segment at 2 with length
      // 16 leads to 20.
      i += 2 + len;
    }
    if (!found) return false;
  } else {
    return false;
  }
  // A PNG side above 0x7FFFFFFF turns negative in the cast and is refused here along with zero.
  return cx > 0 && cy > 0;
}

}  // namespace

BOOL CvxImageWnd::LoadImage(LPCTSTR lpszPath) {
  // Cleared before the file is tried, so a failed load leaves no picture rather than the previous
  // one.
  ClearImage();
  int cx = 0, cy = 0;
  if (!lpszPath || !pictureSize(lpszPath, cx, cy)) return FALSE;
  m_strPath = lpszPath;
  m_size = CSize(cx, cy);
  if (m_hWnd) Invalidate();
  return TRUE;
}

void CvxImageWnd::ClearImage() {
  m_strPath.Empty();
  m_size = CSize(0, 0);
}
