#include "corebase/Icons.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

#include "afx/path.h"

namespace {

std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A BMP entry: an info header with the doubled height, the colours, then
// the AND mask. Read as a BMP file of the upper half, then the mask makes
// pixels transparent (pictures without alpha of their own).
bool ReadDibEntry(const std::uint8_t* p, size_t size, CPictureData& out) {
  if (size < 40) return false;
  const std::uint32_t headerSize = U32(p);
  if (headerSize < 40 || headerSize > size) return false;
  const std::int32_t width = static_cast<std::int32_t>(U32(p + 4));
  const std::int32_t doubled = static_cast<std::int32_t>(U32(p + 8));
  const int bpp = U16(p + 14);
  std::uint32_t colours = U32(p + 32);
  if (width <= 0 || width > 1024 || doubled <= 0 || doubled > 2048 || doubled % 2) return false;
  const int height = doubled / 2;
  if (colours == 0 && bpp <= 8) colours = 1u << bpp;
  const size_t paletteBytes = static_cast<size_t>(colours) * 4;
  std::vector<std::uint8_t> file(14 + size);
  file[0] = 'B';
  file[1] = 'M';
  Put32(&file[2], static_cast<std::uint32_t>(file.size()));
  Put32(&file[10], static_cast<std::uint32_t>(14 + headerSize + paletteBytes));
  std::copy(p, p + size, file.begin() + 14);
  Put32(&file[14 + 8], static_cast<std::uint32_t>(height));
  if (!AfxReadPicture(file.data(), file.size(), out)) return false;
  if (out.hasAlpha) return true;
  const size_t rowBits = (static_cast<size_t>(width) * bpp + 31) / 32 * 4;
  const size_t maskStart = headerSize + paletteBytes + rowBits * height;
  const size_t maskRow = (static_cast<size_t>(width) + 31) / 32 * 4;
  if (maskStart + maskRow * height > size) return true;  // no mask: opaque
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = p + maskStart + maskRow * (height - 1 - y);  // bottom-up
    for (int x = 0; x < width; ++x)
      if (row[x / 8] & (0x80 >> (x % 8))) out.pixels[static_cast<size_t>(y) * width + x] &= 0x00FFFFFFu;
  }
  out.hasAlpha = true;
  return true;
}

struct IconPair {
  HICON big = nullptr;
  HICON small = nullptr;
};

std::map<std::wstring, IconPair>& Cache() {
  static std::map<std::wstring, IconPair> cache;
  return cache;
}

HICON MakeIcon(const CPictureData& picture) {
  CBitmap colour;
  if (!AfxCreateBitmap(colour, picture)) return nullptr;
  ICONINFO info{TRUE, 0, 0, nullptr, static_cast<HBITMAP>(colour)};
  return CreateIconIndirect(&info);
}

}  // namespace

std::vector<CPictureData> ReadIconPictures(const std::uint8_t* data, size_t size) {
  std::vector<CPictureData> out;
  if (!data || size < 6 || U16(data) != 0 || U16(data + 2) != 1) return out;
  const int count = U16(data + 4);
  if (6 + 16 * static_cast<size_t>(count) > size) return out;
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* e = data + 6 + 16 * i;
    const std::uint32_t bytes = U32(e + 8), offset = U32(e + 12);
    if (offset >= size || bytes > size - offset || bytes < 8) continue;
    const std::uint8_t* p = data + offset;
    CPictureData picture;
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool ok = std::equal(png, png + 8, p) ? AfxReadPicture(p, bytes, picture) : ReadDibEntry(p, bytes, picture);
    if (ok) out.push_back(std::move(picture));
  }
  return out;
}

bool LoadIcons(CWnd* pWnd, const wchar_t* path) {
  if (!pWnd || !path || !*path) return false;
  IconPair& pair = Cache()[path];
  if (!pair.big) {
    std::ifstream in(AfxNativePath(path), std::ios::binary);
    if (!in) return false;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<CPictureData> pictures = ReadIconPictures(bytes.data(), bytes.size());
    if (pictures.empty()) return false;
    auto nearest = [&](int want) {
      size_t best = 0;
      for (size_t i = 1; i < pictures.size(); ++i)
        if (std::abs(pictures[i].width - want) < std::abs(pictures[best].width - want)) best = i;
      return best;
    };
    pair.big = MakeIcon(pictures[nearest(32)]);
    pair.small = MakeIcon(pictures[nearest(16)]);
    if (!pair.big) return false;
  }
  pWnd->SetIcon(pair.big, TRUE);
  pWnd->SetIcon(pair.small ? pair.small : pair.big, FALSE);
  return true;
}
