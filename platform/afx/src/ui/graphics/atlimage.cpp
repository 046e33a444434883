// CImage and StretchDIBits over the bitmaps of the window model; BMP and
// PNG writers of our own (PNG through zlib).
#include "afx/ui/atlimage.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "afx/path.h"

namespace {
// Moves pixels between packed DIB memory, in-memory bitmaps and image files. StretchDIBits unpacks
// the source rectangle into top-down 0xAARRGGBB words, then stores them in the bitmap selected
// into the target context or, without one, hands them to the context's drawing backend. CImage
// owns one 32-bit CBitmap and lends out a single counted memory context on it, so drawing, pixel
// access and Save see the same pixels. Save picks an encoder by extension, builds the whole file
// in memory and puts it in place with a rename. The limit here bounds both sides of a DIB or a
// CImage.
constexpr int kMaxSide = 16384;

// Low byte first whatever the host's byte order: 0x1234 is appended as 34 12.
void put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, unsigned long v) {
  put16(s, v & 0xFFFF);
  put16(s, (v >> 16) & 0xFFFF);
}
// High byte first, as PNG stores its numbers; the shifts run 24, 16, 8, 0.
void put32be(std::string& s, unsigned long v) {
  for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string bmpBytes(const std::vector<std::uint32_t>& px, int w, int h) {
  // BMP rows end on a 4-byte boundary: w = 5 needs 15 bytes and takes 16.
  const unsigned stride = (static_cast<unsigned>(w) * 3 + 3) & ~3u;
  const unsigned long image = static_cast<unsigned long>(stride) * h;
  std::string s;
  s.reserve(54 + image);
  s += "BM";
  // 54 is the 14-byte file header plus the 40-byte info header, so it is also the offset of the
  // pixels.
  put32(s, 54 + image);
  put32(s, 0);
  put32(s, 54);
  put32(s, 40);
  put32(s, static_cast<unsigned long>(w));
  put32(s, static_cast<unsigned long>(h));  // bottom-up
  put16(s, 1);
  put16(s, 24);
  put32(s, 0);
  put32(s, image);
  put32(s, 3780);  // 96 dpi
  put32(s, 3780);
  put32(s, 0);
  put32(s, 0);
  // The positive height in the header promises the bottom row first, while px holds the top row
  // first.
  for (int y = h - 1; y >= 0; --y) {
    const std::uint32_t* row = &px[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x) {
      s += static_cast<char>(row[x] & 0xFF);
      s += static_cast<char>((row[x] >> 8) & 0xFF);
      s += static_cast<char>((row[x] >> 16) & 0xFF);
    }
    for (unsigned p = static_cast<unsigned>(w) * 3; p < stride; ++p) s += '\0';
  }
  return s;
}

// The length counts the data alone but the checksum covers type and data, so both are joined
// before crc32 runs. IEND has length 0 and a checksum over its four type bytes.
void pngChunk(std::string& out, const char* type, const std::string& data) {
  put32be(out, data.size());
  std::string body = std::string(type, 4) + data;
  out += body;
  put32be(out, crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
}

bool pngBytes(const std::vector<std::uint32_t>& px, int w, int h, std::string& out) {
  std::string raw;
  // Each row takes one filter byte and three bytes per pixel.
  raw.reserve(static_cast<size_t>(h) * (1 + static_cast<size_t>(w) * 3));
  for (int y = 0; y < h; ++y) {
    raw += '\0';  // no filter
    const std::uint32_t* row = &px[static_cast<size_t>(y) * w];
    for (int x = 0; x < w; ++x) {
      raw += static_cast<char>((row[x] >> 16) & 0xFF);
      raw += static_cast<char>((row[x] >> 8) & 0xFF);
      raw += static_cast<char>(row[x] & 0xFF);
    }
  }
  // compressBound gives the worst case; compress2 then overwrites len with the size really used,
  // which the resize below cuts z to.
  uLongf len = compressBound(static_cast<uLong>(raw.size()));
  std::string z(len, '\0');
  if (compress2(reinterpret_cast<Bytef*>(z.data()), &len, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), 6) != Z_OK)
    return false;
  z.resize(len);
  out = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  put32be(ihdr, static_cast<unsigned long>(w));
  put32be(ihdr, static_cast<unsigned long>(h));
  ihdr += '\x08';  // 8 bits
  ihdr += '\x02';  // RGB
  // Compression, filter and interlace method, each 0.
  ihdr += std::string(3, '\0');
  pngChunk(out, "IHDR", ihdr);
  pngChunk(out, "IDAT", z);
  pngChunk(out, "IEND", "");
  return true;
}

// The bytes go to a file beside the target and are renamed over it, so a failed write leaves the
// old file as it was and the partial one is removed.
bool writeReplacing(const std::string& path, const std::string& bytes) {
  const std::string tmp = path + ".tmp~";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the test so that the file is closed after a short write too, and
  // buffered data that fails to reach the disk counts as an error.
  if (std::fclose(f) != 0 || !ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}
}  // namespace

int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* bmi, UINT, DWORD) {
  CDC* dc = CDC::FromHandle(hdc);
  if (!dc || !bits || !bmi || bmi->bmiHeader.biCompression != BI_RGB) return GDI_ERROR;
  const int bpp = bmi->bmiHeader.biBitCount;
  // A negative height marks a top-down DIB; h is the number of rows either way.
  const int w = bmi->bmiHeader.biWidth, hh = bmi->bmiHeader.biHeight, h = hh < 0 ? -hh : hh;
  if ((bpp != 24 && bpp != 32) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return GDI_ERROR;
  if (destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return GDI_ERROR;
  if (xSrc < 0 || ySrc < 0 || xSrc + srcWidth > w || ySrc + srcHeight > h) return GDI_ERROR;
  // The source rectangle as top-down 0xAARRGGBB rows. ySrc counts from the
  // bottom of a bottom-up DIB, as Windows does.
  const size_t stride = (static_cast<size_t>(w) * (bpp / 8) + 3) & ~size_t{3};
  const auto* b = static_cast<const std::uint8_t*>(bits);
  std::vector<std::uint32_t> src(static_cast<size_t>(srcWidth) * srcHeight);
  for (int y = 0; y < srcHeight; ++y) {
    // For a bottom-up DIB with ySrc 0 and srcHeight 10, output row 0 reads DIB row 9.
    const int dibRow = hh > 0 ? ySrc + (srcHeight - 1 - y) : ySrc + y;
    const std::uint8_t* row = b + static_cast<size_t>(dibRow) * stride;
    for (int x = 0; x < srcWidth; ++x) {
      const std::uint8_t* p = row + static_cast<size_t>(xSrc + x) * (bpp / 8);
      // The fourth byte of a 32-bit pixel is ignored; the result is opaque.
      src[static_cast<size_t>(y) * srcWidth + x] = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
    }
  }
  if (CBitmap* bm = dc->GetCurrentBitmap()) {
    auto px = bm->GetPixels();
    BITMAP info{};
    if (!px || !bm->GetBitmap(&info)) return GDI_ERROR;
    const int tw = info.bmWidth, th = info.bmHeight;
    for (int y = std::max(0, yDest); y < std::min(th, yDest + destHeight); ++y) {
      // Nearest row: 2 source rows over 4 destination rows give 0, 0, 1, 1. The product is taken
      // in 64 bits so that large sizes do not overflow.
      const int sy = static_cast<int>(static_cast<long long>(y - yDest) * srcHeight / destHeight);
      for (int x = std::max(0, xDest); x < std::min(tw, xDest + destWidth); ++x) {
        const int sx = static_cast<int>(static_cast<long long>(x - xDest) * srcWidth / destWidth);
        (*px)[static_cast<size_t>(y) * tw + x] = src[static_cast<size_t>(sy) * srcWidth + sx];
      }
    }
    return srcHeight;
  }
  if (CDrawBackend* be = dc->GetDrawBackend()) {
    const RECT dest{xDest, yDest, xDest + destWidth, yDest + destHeight};
    // src already holds just the cut-out rectangle, so its coordinates start at 0 and not at xSrc,
    // ySrc.
    const RECT s{0, 0, srcWidth, srcHeight};
    be->DrawPixels(dest, src.data(), srcWidth, srcHeight, s);
    return srcHeight;
  }
  return GDI_ERROR;
}

namespace ATL {

CImage::~CImage() { Destroy(); }

// Fails while an image is held, so Destroy comes first. The members are set after the last check,
// and a failure leaves the object empty.
BOOL CImage::Create(int width, int height, int bpp, DWORD) {
  if (m_bitmap || bpp != 24 || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return FALSE;
  auto bm = std::make_unique<CBitmap>();
  // Sides within the limit can still be too many pixels: 16384 x 16384 is 2^28, over
  // CreateBitmap's 2^26, and such a bitmap has no pixel vector.
  if (!bm->CreateBitmap(width, height, 1, 32, nullptr) || !bm->GetPixels()) return FALSE;
  std::fill(bm->GetPixels()->begin(), bm->GetPixels()->end(), 0xFFFFFFFFu);
  m_bitmap = std::move(bm);
  m_width = width;
  m_height = height;
  return TRUE;
}

void CImage::Destroy() {
  // The context goes before the bitmap it has selected, since it keeps a plain pointer to it.
  m_dc.reset();
  m_dcCount = 0;
  m_bitmap.reset();
  m_width = m_height = 0;
}

// Callers share one context, and what they select into it stays until the count returns to zero.
// Each successful call needs its ReleaseDC.
HDC CImage::GetDC() const {
  if (!m_bitmap) return nullptr;
  if (!m_dc) {
    m_dc = std::make_unique<CDC>();
    // This must precede SelectObject: a context not marked as a memory context refuses bitmaps.
    m_dc->CreateCompatibleDC(nullptr);
    m_dc->SelectObject(m_bitmap.get());
  }
  ++m_dcCount;
  return m_dc->GetSafeHdc();
}

void CImage::ReleaseDC() const {
  // Surplus calls are ignored, so the count does not go below zero.
  if (m_dcCount > 0 && --m_dcCount == 0) m_dc.reset();
}

COLORREF CImage::GetPixel(int x, int y) const {
  if (!m_bitmap || x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
  const std::uint32_t p = (*m_bitmap->GetPixels())[static_cast<size_t>(y) * m_width + x];
  // The pixel word has red in its high byte and COLORREF in its low one: 0xFF112233 becomes
  // 0x00332211.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void CImage::SetPixel(int x, int y, COLORREF c) {
  if (!m_bitmap || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  (*m_bitmap->GetPixels())[static_cast<size_t>(y) * m_width + x] =
      0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Top-down rows of m_width words without padding; the pointer ends with the bitmap.
std::uint32_t* CImage::GetPixelRows() { return m_bitmap ? m_bitmap->GetPixels()->data() : nullptr; }

CImage::operator HBITMAP() const { return m_bitmap ? static_cast<HBITMAP>(m_bitmap->m_hObject) : nullptr; }

HRESULT CImage::Save(LPCTSTR fileName) const {
  if (!m_bitmap || !fileName || !*fileName) return E_FAIL;
  std::wstring name = fileName;
  const size_t dot = name.rfind(L'.');
  std::wstring ext = dot == std::wstring::npos ? L"" : name.substr(dot + 1);
  for (auto& c : ext) c = static_cast<wchar_t>(std::towlower(c));
  const auto& px = *m_bitmap->GetPixels();
  std::string bytes;
  // pngBytes runs inside the second condition, so E_FAIL covers an unknown extension and a failed
  // compression alike.
  if (ext == L"bmp")
    bytes = bmpBytes(px, m_width, m_height);
  else if (ext != L"png" || !pngBytes(px, m_width, m_height, bytes))
    return E_FAIL;
  return writeReplacing(AfxNativePath(fileName), bytes) ? S_OK : E_FAIL;
}

}  // namespace ATL
