/*
 * Reads an AutoCAD slide, from an .sld file or out of an .slb library, into a list of points and
 * draws it scaled with GDI. Load finds the slide and ReadSlide turns its records into moves and
 * lines: in the list, colour 0 means a move to the point and a positive colour a line to it. Draw
 * replays the list in order, using the extents highX and highY from the same load. After Clear
 * those are 0 and Draw paints nothing.
 */
#include "VexaroPlanungUI/symbols/Slide.h"

#include <afxwin.h>

#include <cmath>
#include <cstring>
#include <string>

#include "afx/path.h"

namespace {

constexpr char kSlideId[] = "AutoCAD Slide";
constexpr char kLibraryId[] = "AutoCAD Slide Library";

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenBinary(const CString& path) { return FilePtr(std::fopen(AfxNativePath(path).c_str(), "rb")); }

std::string Ansi(const wchar_t* text) {
  std::string out;
  // Characters from 256 up do not fit a byte and become '?'.
  for (; *text; ++text) out += static_cast<unsigned>(*text) < 256 ? static_cast<char>(*text) : '?';
  return out;
}

bool EqualNoCase(const char* a, const std::string& b) {
  // The name field may fill all 32 bytes without a terminator, so the length is capped.
  const size_t n = strnlen(a, 32);
  if (n != b.size()) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x < 128) x = static_cast<unsigned char>(std::toupper(x));
    if (y < 128) y = static_cast<unsigned char>(std::toupper(y));
    if (x != y) return false;
  }
  return true;
}

// Half-up rounding.
int Round(double v) {
  const double f = std::floor(v);
  return static_cast<int>(v - f < 0.5 ? f : std::ceil(v));
}

// Reads 2-byte words in the slide's byte order; false at the file's end.
struct Reader {
  std::FILE* f;
  bool swap = false;
  bool Byte(int& out) {
    const int c = std::fgetc(f);
    if (c == EOF) return false;
    out = c;
    return true;
  }
  bool Word(std::uint16_t& out) {
    unsigned char b[2];
    if (std::fread(b, 1, 2, f) != 2) return false;
    // Assembled low byte first and swapped if needed: the bytes 12 34 (hex) give 0x3412, or 0x1234
    // with swap.
    out = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    if (swap) out = static_cast<std::uint16_t>((out >> 8) | (out << 8));
    return true;
  }
};

}  // namespace

CSlide::CSlide() { points.reserve(100); }

CSlide::~CSlide() = default;

void CSlide::Clear() {
  loaded = 0;
  highX = highY = 0;
  points.clear();
}

void CSlide::AddPoint(int x, int y, std::int16_t color) { points.push_back(SlidePoint{x, y, color}); }

COLORREF CSlide::ColorFromIndex(std::int16_t index) const {
  switch (index) {
    case 1: return RGB(255, 0, 0);
    case 2: return RGB(255, 255, 0);
    case 3: return RGB(0, 255, 0);
    case 4: return RGB(0, 255, 255);
    case 5: return RGB(0, 0, 255);
    case 6: return RGB(255, 0, 255);
    case 7:
    case 250: return foregroundColor;
    case 255: return RGB(255, 255, 255);
    default: return RGB(0, 0, 0);
  }
}

// Returns 1 on success and 0 otherwise. The old slide is dropped first, so a failed load leaves an
// empty one.
int CSlide::Load(const wchar_t* libraryPath, const wchar_t* slideName) {
  Clear();
  if (!slideName || !*slideName) return 0;
  FilePtr file;
  if (libraryPath && *libraryPath) {
    CString path = libraryPath;
    if (path.Find(L".slb") < 0 && path.Find(L".SLB") < 0) path += L".SLB";
    file = OpenBinary(path);
    if (!file) return 0;
    char head[32];
    if (std::fread(head, 1, 32, file.get()) != 32 || std::memcmp(head, kLibraryId, 21) != 0) return 0;
    const std::string wanted = Ansi(slideName);
    // A directory entry takes 36 bytes: a 32-byte name and the slide's offset from the start of
    // the file, low byte first. The offset bytes 10 02 00 00 (hex) mean 16 + 2 * 256 = 528.
    for (;;) {
      char name[32];
      unsigned char addr[4];
      if (std::fread(name, 1, 32, file.get()) != 32 || std::fread(addr, 1, 4, file.get()) != 4) return 0;
      if (!EqualNoCase(name, wanted)) continue;
      const unsigned long offset =
          addr[0] | (addr[1] << 8) | (addr[2] << 16) | (static_cast<unsigned long>(addr[3]) << 24);
      if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) return 0;
      break;
    }
  } else {
    CString path = slideName;
    if (path.Find(L".sld") < 0 && path.Find(L".SLD") < 0) path += L".SLD";
    file = OpenBinary(path);
    if (!file) return 0;
  }
  if (!ReadSlide(file.get())) {
    Clear();
    return 0;
  }
  loaded = 1;
  return 1;
}

bool CSlide::ReadSlide(std::FILE* f) {
  char id[17];
  if (std::fread(id, 1, 17, f) != 17 || std::memcmp(id, kSlideId, 13) != 0) return false;
  unsigned char rest[14];
  if (std::fread(rest, 1, 14, f) != 14) return false;
  // rest: type, level, highX(2), highY(2), aspect(4), fill(2), test(2)
  const std::uint16_t test = static_cast<std::uint16_t>(rest[12] | (rest[13] << 8));
  // A test word that does not read as 0x1234 low byte first means the slide's words have the other
  // byte order.
  Reader in{f, test != 0x1234};
  auto word = [&](int at) {
    std::uint16_t w = static_cast<std::uint16_t>(rest[at] | (rest[at + 1] << 8));
    return in.swap ? static_cast<std::uint16_t>((w >> 8) | (w << 8)) : w;
  };
  highX = word(2);
  highY = word(4);

  // No 16-bit coordinate equals -1, so the first vector starts with a move.
  int penX = -1, penY = -1;
  // Relative records count from this point, which is not the pen position: after a full or 0xFB
  // vector it is that vector's start, after 0xFE its end.
  std::uint16_t lastX = 0, lastY = 0;
  std::int16_t colour = 7;
  bool filled = false;
  auto vector = [&](std::uint16_t fx, std::uint16_t fy, std::uint16_t tx, std::uint16_t ty) {
    // A move is needed where the line does not continue from the pen, and after a fill record.
    if (fx != penX || fy != penY || filled) AddPoint(fx, fy, 0);
    AddPoint(tx, ty, colour);
    penX = tx;
    penY = ty;
    filled = false;
  };
  auto sbyte = [](int b) { return static_cast<int>(static_cast<signed char>(static_cast<unsigned char>(b))); };
  auto add = [](std::uint16_t base, int d) { return static_cast<std::uint16_t>(base + d); };

  std::uint16_t rec = 0;
  // Stops at 0xFC00 or when the data runs out. A truncated record also leaves the loop, and the
  // vectors read so far still count as a successful load.
  while (in.Word(rec) && rec != 0xFC00) {
    const int high = rec >> 8, low = rec & 0xFF;
    if (high <= 0x7F) {
      std::uint16_t fy, tx, ty;
      if (!in.Word(fy) || !in.Word(tx) || !in.Word(ty)) break;
      vector(rec, fy, tx, ty);
      lastX = rec;
      lastY = fy;
    } else if (high == 0xFB) {
      int dy1, dx2, dy2;
      if (!in.Byte(dy1) || !in.Byte(dx2) || !in.Byte(dy2)) break;
      const std::uint16_t fx = add(lastX, sbyte(low)), fy = add(lastY, sbyte(dy1));
      vector(fx, fy, add(lastX, sbyte(dx2)), add(lastY, sbyte(dy2)));
      lastX = fx;
      lastY = fy;
    } else if (high == 0xFC) {
      MessageBox(nullptr, L"ENDOFSLD erreicht...", L"", MB_ICONERROR);
    } else if (high == 0xFD) {
      std::uint16_t x, y;
      // Read to keep the stream in step; the values are not stored, so no filled area is drawn.
      if (!in.Word(x) || !in.Word(y)) break;
      filled = true;
    } else if (high == 0xFE) {
      int dy;
      if (!in.Byte(dy)) break;
      // From (100, 50), record 0xFE05 followed by byte 0xFD means +5 and -3, a line to (105, 47).
      const std::uint16_t tx = add(lastX, sbyte(low)), ty = add(lastY, sbyte(dy));
      vector(lastX, lastY, tx, ty);
      lastX = tx;
      lastY = ty;
    } else if (high == 0xFF) {
      colour = static_cast<std::int16_t>(low);
    }
  }
  return true;
}

int CSlide::Draw(CDC* dc, const RECT& rect, int stretch) {
  // highX and highY are divisors below, so an empty slide has to leave here.
  if (!dc || highX == 0 || highY == 0) return 1;
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  float scaleX = static_cast<float>(width) / highX;
  float scaleY = static_cast<float>(height) / highY;
  int originX = rect.left, originY = rect.top;
  if (!stretch) {
    // One scale for both axes keeps the proportions, and the spare room is split evenly: a 200 x
    // 100 slide in a 100 x 100 area is scaled by 0.5 and starts 25 pixels down.
    scaleX = scaleY = std::min(scaleX, scaleY);
    originX = rect.left + (width - Round(static_cast<double>(highX) * scaleX)) / 2;
    originY = rect.top + (height - Round(static_cast<double>(highY) * scaleY)) / 2;
  }
  pen = std::make_unique<CPen>(PS_SOLID, 1, RGB(0, 0, 0));
  oldPen = dc->SelectObject(pen.get());
  int penColour = -1;
  for (const SlidePoint& p : points) {
    const int px = Round(p.x * static_cast<double>(scaleX)) + originX;
    // Slide y grows upwards and device y downwards, hence the subtraction from highY.
    const int py = Round((static_cast<double>(highY) - p.y) * scaleY) + originY;
    if (p.color <= 0) {
      dc->MoveTo(px, py);
      continue;
    }
    if (p.color != penColour) {
      // Assigning pen deletes the previous CPen, and a GDI pen must not be deleted while it is
      // selected in a device context.
      dc->SelectObject(oldPen);
      pen = std::make_unique<CPen>(PS_SOLID, 1, ColorFromIndex(p.color));
      dc->SelectObject(pen.get());
      penColour = p.color;
    }
    dc->LineTo(px, py);
  }
  dc->SelectObject(oldPen);
  pen.reset();
  oldPen = nullptr;
  return 1;
}
