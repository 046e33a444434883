// Picture files (BMP, PNG) read into pixels, and bitmap resources of the
// libraries by name or id.
#include "afx/ui/pictures.h"

#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "afx/module.h"
#include "afx/path.h"
#include "ui/native.h"

namespace {

// Bounds the product, not each side: 65536 x 1024 still passes. Both readers test it before they
// allocate, which holds the pixel array to 256 MB at four bytes a pixel.
constexpr long long kMaxPixels = 1LL << 26;  // 8192 x 8192

// Built byte by byte, so neither alignment nor the host's byte order matters: 34 12 gives 0x1234.
// The caller has checked the bounds.
std::uint32_t Le16(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

// Position of the lowest set bit, 5 for 0x03E0. A zero mask returns 0; without that test the loop
// would not end.
int LowBit(std::uint32_t mask) {
  int n = 0;
  while (mask && !(mask & 1u)) {
    mask >>= 1;
    ++n;
  }
  return n;
}
// The channel of a bit-field pixel, widened to 8 bits.
std::uint32_t Channel(std::uint32_t value, std::uint32_t mask) {
  if (!mask) return 0;
  const int shift = LowBit(mask);
  const std::uint32_t max = mask >> shift;
  // With mask 0x7C00 the shift is 10 and max is 31, so a field of 16 becomes 16 * 255 / 31 = 131
  // and a full field becomes 255.
  return ((value & mask) >> shift) * 255u / max;
}

// Writes to out only at the very end, so a refusal at any check leaves the caller's picture as it
// was. Pixels come out as 0xAARRGGBB, top row first.
bool ReadBmp(const std::uint8_t* d, size_t size, CPictureData& out) {
  if (size < 14 + 40 || d[0] != 'B' || d[1] != 'M') return false;
  const std::uint32_t offBits = Le32(d + 10);
  const std::uint32_t hdrSize = Le32(d + 14);
  if (hdrSize < 40 || 14 + size_t(hdrSize) > size) return false;
  const std::int32_t w = std::int32_t(Le32(d + 18));
  std::int32_t h = std::int32_t(Le32(d + 22));
  const int bits = int(Le16(d + 28));
  const std::uint32_t compression = Le32(d + 30);
  std::uint32_t clrUsed = Le32(d + 46);
  const bool topDown = h < 0;
  if (topDown) h = -h;
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxPixels) return false;
  // 0 is plain pixels and 3 is bit fields; run-length and embedded formats are refused.
  if (compression != 0 && compression != 3) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  // In the order red, green, blue, alpha. The defaults for 16 bits are 5-5-5 without alpha; a zero
  // alpha mask means the format has none.
  std::uint32_t masks[4] = {0, 0, 0, 0};
  if (bits == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (bits == 32) {
    masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF, masks[3] = 0xFF000000;
  }
  if (compression == 3) {
    if (bits != 16 && bits != 32) return false;
    // Masks follow a 40-byte header, or sit inside a larger one.
    if (14 + 40 + 12 > size) return false;
    masks[0] = Le32(d + 54), masks[1] = Le32(d + 58), masks[2] = Le32(d + 62);
    // The alpha mask occupies bytes 66 to 69, so it exists only from a 56-byte header on (14 + 56
    // = 70), and the header is already known to lie within the data.
    masks[3] = hdrSize >= 56 ? Le32(d + 66) : 0;
  }
  std::vector<std::uint32_t> palette;
  if (bits <= 8) {
    // Zero stands for a full table, 16 entries at 4 bits; a larger count than the depth can
    // address is cut to that.
    if (clrUsed == 0 || clrUsed > (1u << bits)) clrUsed = 1u << bits;
    const size_t at = 14 + size_t(hdrSize);
    if (at + size_t(clrUsed) * 4 > size) return false;
    for (std::uint32_t i = 0; i < clrUsed; ++i) {
      const std::uint8_t* q = d + at + size_t(i) * 4;
      palette.push_back(0xFF000000u | std::uint32_t(q[2]) << 16 | std::uint32_t(q[1]) << 8 | q[0]);
    }
  }
  // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, which round up to 3
  // words, or 12 bytes.
  const size_t stride = ((size_t(w) * size_t(bits) + 31) / 32) * 4;
  // This one check covers all rows, and the pixel loop below relies on it, reading without further
  // tests.
  if (offBits > size || size_t(offBits) + stride * size_t(h) > size) return false;
  CPictureData p;
  p.width = w;
  p.height = h;
  p.bitsPerPixel = bits;
  p.pixels.resize(size_t(w) * size_t(h));
  bool anyAlpha = false;
  for (int y = 0; y < h; ++y) {
    // Files normally store the bottom row first: with h = 3, output row 0 comes from stored row 2.
    const std::uint8_t* row = d + offBits + stride * size_t(topDown ? y : h - 1 - y);
    std::uint32_t* o = p.pixels.data() + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) {
      std::uint32_t v = 0;
      switch (bits) {
        case 1:
        case 4:
        case 8: {
          const size_t bit = size_t(x) * size_t(bits);
          // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8 and
          // shifts byte 1 by 4; x = 3 starts at bit 12 and shifts it by 0.
          const std::uint32_t index = (row[bit / 8] >> (8 - bits - int(bit % 8))) & ((1u << bits) - 1);
          // A palette may be shorter than the depth allows; an index beyond it becomes opaque
          // black.
          v = index < palette.size() ? palette[index] : 0xFF000000u;
          break;
        }
        case 16: {
          const std::uint32_t px = Le16(row + size_t(x) * 2);
          v = 0xFF000000u | Channel(px, masks[0]) << 16 | Channel(px, masks[1]) << 8 | Channel(px, masks[2]);
          break;
        }
        case 24: {
          const std::uint8_t* q = row + size_t(x) * 3;
          v = 0xFF000000u | std::uint32_t(q[2]) << 16 | std::uint32_t(q[1]) << 8 | q[0];
          break;
        }
        case 32: {
          const std::uint32_t px = Le32(row + size_t(x) * 4);
          const std::uint32_t a = masks[3] ? Channel(px, masks[3]) : 0;
          if (a) anyAlpha = true;
          v = a << 24 | Channel(px, masks[0]) << 16 | Channel(px, masks[1]) << 8 | Channel(px, masks[2]);
          break;
        }
      }
      o[x] = v;
    }
  }
  // A 32-bit picture whose alpha is zero throughout has none: opaque.
  if (bits == 32 && !anyAlpha)
    for (std::uint32_t& v : p.pixels) v |= 0xFF000000u;
  p.hasAlpha = bits == 32 && anyAlpha;
  out = std::move(p);
  return true;
}

// A read position over the caller's bytes, which it does not own; it lives on the stack of ReadPng
// for one decode.
struct PngSource {
  const std::uint8_t* data;
  size_t size;
  size_t pos;
};

void PngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* s = static_cast<PngSource*>(png_get_io_ptr(png));
  // png_error does not return: it jumps to the setjmp in ReadPng, so the copy below never runs
  // past the data.
  if (s->pos + n > s->size) png_error(png, "truncated");
  std::memcpy(out, s->data + s->pos, n);
  s->pos += n;
}
void PngQuiet(png_structp, png_const_charp) {}

bool ReadPng(const std::uint8_t* d, size_t size, CPictureData& out) {
  if (size < 8 || png_sig_cmp(d, 0, 8) != 0) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, PngQuiet);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // Declared ahead of setjmp so that a jump back does not cross their construction.
  PngSource src{d, size, 0};
  CPictureData p;
  std::vector<png_bytep> rows;
  std::vector<std::uint8_t> buffer;
  // Any later libpng error lands here, including those raised by PngRead and by the size check, so
  // the structs are released in one place.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &src, PngRead);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const int type = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  if (w == 0 || h == 0 || static_cast<long long>(w) * h > kMaxPixels) png_error(png, "size");
  // Taken before the conversions below, so it describes the file: an 8-bit palette image reports 8
  // although its pixels come out as 32 bits.
  p.bitsPerPixel = png_get_channels(png, info) * depth;
  p.hasAlpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  // Everything becomes 8-bit BGRA.
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Applies where no alpha channel exists after the steps above. Either way a pixel then has four
  // bytes, which the buffer size relies on.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_read_update_info(png, info);
  buffer.resize(size_t(w) * size_t(h) * 4);
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = buffer.data() + size_t(y) * size_t(w) * 4;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  p.width = int(w);
  p.height = int(h);
  p.pixels.resize(size_t(w) * size_t(h));
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    const std::uint8_t* q = buffer.data() + i * 4;
    p.pixels[i] = std::uint32_t(q[3]) << 24 | std::uint32_t(q[2]) << 16 | std::uint32_t(q[1]) << 8 | q[0];
  }
  out = std::move(p);
  return true;
}

// One registered bitmap, identified by instance and name together, with its own copy of the
// pixels.
struct Resource {
  HINSTANCE instance;
  CString name;  // "#<id>" for an id
  CPictureData picture;
};
std::mutex& ResourceMutex() {
  static std::mutex m;
  return m;
}
// Callers hold ResourceMutex while they use the list or a pointer into it.
std::vector<Resource>& Resources() {
  static auto* r = new std::vector<Resource>;  // outlives static objects
  return *r;
}

}  // namespace

bool AfxReadPicture(const std::uint8_t* data, size_t size, CPictureData& picture) {
  if (!data) return false;
  // The leading bytes tell the formats apart, so the order does not matter; a failed ReadBmp
  // leaves picture untouched for ReadPng.
  return ReadBmp(data, size, picture) || ReadPng(data, size, picture);
}

bool AfxReadPictureFile(LPCTSTR path, CPictureData& picture) {
  if (!path || !*path) return false;
  const std::string native = AfxNativePath(path);
  std::error_code ec;
  // The error_code overload reports a bad path as false instead of throwing, and directories are
  // refused before the open.
  if (!std::filesystem::is_regular_file(native, ec)) return false;
  std::ifstream in(native, std::ios::binary);
  if (!in) return false;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return AfxReadPicture(bytes.data(), bytes.size(), picture);
}

BOOL AfxCreateBitmap(CBitmap& bitmap, const CPictureData& picture) {
  if (picture.width <= 0 || picture.height <= 0 || !bitmap.CreateBitmap(picture.width, picture.height, 1, 32, nullptr))
    return FALSE;
  // Copied only when the pixel counts agree; otherwise the bitmap keeps what CreateBitmap gave it
  // and the result is still TRUE.
  if (auto pixels = bitmap.GetPixels(); pixels && pixels->size() == picture.pixels.size()) *pixels = picture.pixels;
  return TRUE;
}

BOOL AfxLoadBitmapFile(CBitmap& bitmap, LPCTSTR path, CPictureData* pInfo) {
  CPictureData picture;
  if (!AfxReadPictureFile(path, picture) || !AfxCreateBitmap(bitmap, picture)) return FALSE;
  if (pInfo) *pInfo = std::move(picture);
  return TRUE;
}

void AfxRegisterBitmapResource(HINSTANCE hInst, LPCTSTR lpszName, const CPictureData& picture) {
  std::lock_guard lock(ResourceMutex());
  CString name = afxui::ResourceName(lpszName);
  // Registering the same instance and name again replaces the picture, so a pair occurs at most
  // once.
  for (Resource& r : Resources())
    if (r.instance == hInst && r.name == name) {
      r.picture = picture;
      return;
    }
  Resources().push_back({hInst, name, picture});
}

void AfxUnregisterBitmapResources(HINSTANCE hInst) {
  std::lock_guard lock(ResourceMutex());
  auto& all = Resources();
  std::erase_if(all, [hInst](const Resource& r) { return r.instance == hInst; });
}

bool AfxFindBitmapResource(HINSTANCE hInst, LPCTSTR lpszName, CPictureData* pPicture) {
  if (!lpszName) return false;
  std::lock_guard lock(ResourceMutex());
  CString name = afxui::ResourceName(lpszName);
  HINSTANCE first = hInst ? hInst : AfxGetResourceHandle();
  const Resource* found = nullptr;
  for (const Resource& r : Resources())
    if (r.instance == first && r.name == name) found = &r;
  // Without an instance the current resource module comes first, then any other in order of
  // registration. A caller that names an instance gets no such fallback.
  if (!found && !hInst)
    for (const Resource& r : Resources())
      if (!found && r.name == name) found = &r;
  // found points into the shared vector, so the copy is made under the lock. A null pPicture
  // merely asks whether the resource exists.
  if (found && pPicture) *pPicture = found->picture;
  return found != nullptr;
}

BOOL AfxLoadBitmapResource(CBitmap& bitmap, HINSTANCE hInst, LPCTSTR lpszName) {
  CPictureData picture;
  return AfxFindBitmapResource(hInst, lpszName, &picture) && AfxCreateBitmap(bitmap, picture);
}

CString afxui::ResourceName(LPCTSTR name) {
  // An id travels in the pointer value itself and must not be read as a string: id 101 becomes
  // "#101", the same key as the literal name "#101".
  if (IS_INTRESOURCE(name)) {
    CString n;
    n.Format(L"#%u", unsigned(reinterpret_cast<ULONG_PTR>(name)));
    return n;
  }
  return CString(name);
}
