// Text pages of a PDF written directly (see TextPages.h).
#include "TextPages.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>
#include <libdeflate.h>
#include <pango/pangocairo.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>

namespace draw2d::textpages {

namespace {

// An integer without the C library's formatting, at `out` (room for 20 digits and the sign); past
// its bytes.
char* putInt(char* out, long long v) {
  unsigned long long u = static_cast<unsigned long long>(v);
  if (v < 0) {
    *out++ = '-';
    u = 0 - u;
  }
  char buf[20];
  int n = 0;
  do {
    buf[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u > 0);
  while (n > 0) *out++ = buf[--n];
  return out;
}

// The same appended.
void appendInt(std::string& out, long long v) {
  char buf[21];
  out.append(buf, static_cast<size_t>(putInt(buf, v) - buf));
}

// A number as cairo writes it: six decimals (below 0.1 six after the first digit that is not 0, up
// to 18), no trailing zeros, rounded as printf rounds (the glyphs' places are often ties).
void appendNumber(std::string& out, double v) {
  if (v == 0 || !std::isfinite(v)) {
    out += '0';
    return;
  }
  if (std::fabs(v) >= 0.1 && std::fabs(v) < 1e6) {
    // Away from a tie of the sixth decimal the integers round as printf does (a report page's
    // hundred numbers without the C library).
    const double scaled = v * 1e6, rounded = std::nearbyint(scaled);
    if (std::fabs(std::fabs(scaled - rounded) - 0.5) > 1e-3) {
      long long n = static_cast<long long>(rounded);
      if (n < 0) {
        out += '-';
        n = -n;
      }
      appendInt(out, n / 1000000);
      long long frac = n % 1000000;
      if (frac != 0) {
        int digits = 6;
        while (frac % 10 == 0) {
          frac /= 10;
          --digits;
        }
        out += '.';
        char d[6];
        for (int i = digits - 1; i >= 0; --i, frac /= 10) d[i] = static_cast<char>('0' + frac % 10);
        out.append(d, static_cast<size_t>(digits));
      }
      return;
    }
  }
  char buf[400];
  int decimals = 6;
  if (std::fabs(v) < 0.1) {
    const auto wide = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 18);
    const char* p = std::find(buf, wide.ptr, '.') + 1;
    int zeros = 0;
    while (p < wide.ptr && *p == '0') {
      ++zeros;
      ++p;
    }
    decimals = zeros + 6 < 18 ? zeros + 6 : 18;
  }
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  char* end = r.ptr;
  while (end > buf && end[-1] == '0') --end;
  if (end > buf && end[-1] == '.') --end;
  if (end - buf == 2 && buf[0] == '-' && buf[1] == '0') {
    out += '0';
    return;
  }
  out.append(buf, static_cast<size_t>(end - buf));
}

// A path's coordinate as cairo keeps it, in 1/256 of a point (rounded to the nearer, a tie to the
// even one), and writes it: three decimals, rounded so, no trailing zeros.
long long toFixed(double v) { return std::llrint(std::clamp(v, -8388608.0, 8388607.0) * 256.0); }

void appendFixed(std::string& out, long long k) {
  if (k < 0) {
    // "-0" when it rounds to 0, as printf writes it.
    out += '-';
    k = -k;
  }
  long long thousandths = k * 1000 / 256;
  const long long rest = k * 1000 % 256;
  if (rest > 128 || (rest == 128 && thousandths % 2 == 1)) ++thousandths;
  appendInt(out, thousandths / 1000);
  long long frac = thousandths % 1000;
  if (frac == 0) return;
  int digits = 3;
  while (frac % 10 == 0) {
    frac /= 10;
    --digits;
  }
  out += '.';
  char d[3];
  for (int i = digits - 1; i >= 0; --i, frac /= 10) d[i] = static_cast<char>('0' + frac % 10);
  out.append(d, static_cast<size_t>(digits));
}

// The bytes a literal string writes with a backslash before them.
constexpr bool escaped(unsigned char c) { return c == '(' || c == ')' || c == '\\' || c == '\r'; }

// A glyph of an escaped byte as a literal string writes it, at `out` (room for four); past its bytes.
[[gnu::noinline]] char* putEscapedGlyph(char* out, unsigned g) {
  for (const unsigned char c : {static_cast<unsigned char>(g >> 8), static_cast<unsigned char>(g & 0xFF)}) {
    if (escaped(c)) {
      *out++ = '\\';
      *out++ = c == '\r' ? 'r' : static_cast<char>(c);
    } else {
      *out++ = static_cast<char>(c);
    }
  }
  return out;
}

// A glyph as two bytes of a literal string, at `out` (room for four); past its bytes.
inline char* putGlyph(char* out, unsigned g) {
  const auto hi = static_cast<unsigned char>(g >> 8), lo = static_cast<unsigned char>(g & 0xFF);
  if (escaped(hi) || escaped(lo)) return putEscapedGlyph(out, g);
  out[0] = static_cast<char>(hi);
  out[1] = static_cast<char>(lo);
  return out + 2;
}

// Compressed at zlib's default level.
bool deflate(std::string_view in, std::string& out) {
  uLongf size = compressBound(static_cast<uLong>(in.size()));
  out.resize(size);
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()),
                static_cast<uLong>(in.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    return false;
  out.resize(size);
  return true;
}

// UTF-16 code units of UTF-8 text, as hex digits; false for a broken sequence.
bool utf16Hex(std::string_view utf8, std::string& out) {
  static const char* digits = "0123456789ABCDEF";
  auto unit = [&](unsigned u) {
    for (int s = 12; s >= 0; s -= 4) out += digits[(u >> s) & 0xF];
  };
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    unsigned c = 0;
    int extra = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else {
      return false;
    }
    if (i + static_cast<size_t>(extra) >= utf8.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((n & 0xC0) != 0x80) return false;
      c = c << 6 | (n & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    if (c >= 0x10000) {
      c -= 0x10000;
      unit(0xD800 + (c >> 10));
      unit(0xDC00 + (c & 0x3FF));
    } else {
      unit(c);
    }
  }
  return !utf8.empty();
}

std::uint16_t be16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) << 8 | static_cast<unsigned char>(p[1]));
}

}  // namespace

// ---- fonts

// A font file (one for all the sizes drawn in it, as cairo's surface subsets it).
struct Fonts::Font {
  hb_face_t* face = nullptr;
  unsigned upem = 1000;
  unsigned glyphs = 0;
  std::vector<std::string> utf8;  // by glyph: the text it stands for, empty unused
  std::vector<char> byte;         // by glyph: the text when it is one byte, else 0
  std::vector<unsigned> used;     // the glyphs used, in the order met
  ~Font() {
    if (face) hb_face_destroy(face);
  }
};

// A font of one size: its file and its glyphs' advances.
struct Fonts::Sized {
  PangoFont* pango = nullptr;
  int font = -1;
  std::vector<double> advance;  // by glyph: in units of the em, cairo's; NaN unknown
  ~Sized() {
    if (pango) g_object_unref(pango);
  }
};

Fonts::Fonts() = default;
Fonts::~Fonts() = default;

int Fonts::of(PangoFont* font) {
  for (size_t i = 0; i < sized.size(); ++i)
    if (sized[i]->pango == font) return static_cast<int>(i);
  hb_font_t* hb = pango_font_get_hb_font(font);
  hb_face_t* face = hb ? hb_font_get_face(hb) : nullptr;
  if (!face || hb_face_get_glyph_count(face) == 0) return -1;
  int file = -1;
  for (size_t i = 0; i < fonts.size() && file < 0; ++i)
    if (fonts[i]->face == face) file = static_cast<int>(i);
  if (file < 0) file = addFile(face);
  if (file < 0) return -1;
  auto s = std::make_unique<Sized>();
  s->pango = static_cast<PangoFont*>(g_object_ref(font));
  s->font = file;
  s->advance.assign(fonts[static_cast<size_t>(file)]->glyphs, std::nan(""));
  sized.push_back(std::move(s));
  return static_cast<int>(sized.size() - 1);
}

int Fonts::file(int font) const { return sized[static_cast<size_t>(font)]->font; }

int Fonts::addFile(hb_face_t* face) {
  // TrueType outlines only: embedded as a subset of the file.
  hb_blob_t* glyf = hb_face_reference_table(face, HB_TAG('g', 'l', 'y', 'f'));
  const bool trueType = hb_blob_get_length(glyf) > 0;
  hb_blob_destroy(glyf);
  if (!trueType) return -1;
  auto f = std::make_unique<Font>();
  f->face = hb_face_reference(face);
  f->upem = std::max(1u, hb_face_get_upem(face));
  f->glyphs = hb_face_get_glyph_count(face);
  f->utf8.resize(f->glyphs);
  f->byte.resize(f->glyphs);
  fonts.push_back(std::move(f));
  return static_cast<int>(fonts.size() - 1);
}

bool Fonts::use(int file, unsigned glyph, std::string_view utf8) {
  Font& f = *fonts[static_cast<size_t>(file)];
  if (glyph >= f.glyphs || glyph > 0xFFFF) return false;
  std::string& text = f.utf8[glyph];
  if (!text.empty()) return text == utf8;
  std::string hex;
  if (!utf16Hex(utf8, hex)) return false;
  text.assign(utf8.data(), utf8.size());
  if (utf8.size() == 1) f.byte[glyph] = utf8[0];
  f.used.push_back(glyph);
  return true;
}

double Fonts::advance(int font, unsigned glyph, cairo_scaled_font_t* scaled) {
  double& a = sized[static_cast<size_t>(font)]->advance[glyph];
  if (std::isnan(a)) {
    cairo_glyph_t g{glyph, 0, 0};
    cairo_text_extents_t e;
    cairo_scaled_font_glyph_extents(scaled, &g, 1, &e);
    cairo_matrix_t fm;
    cairo_scaled_font_get_font_matrix(scaled, &fm);
    a = fm.xx != 0 ? e.x_advance / fm.xx : 0;
  }
  return a;
}

std::string Fonts::name(int font) { return "/t" + std::to_string(font); }

// ---- a page

constexpr double kTolerance = 0.001;  // text space: a glyph at its advance

TextPage::TextPage(Fonts& fonts, double heightPt) : m_fonts(fonts), m_height(heightPt) {
  m_out.reserve(1 << 14);
  m_glyphs.resize(kGlyphBuffer);
  m_out += "1 0 0 -1 0 ";
  appendNumber(m_out, heightPt);
  m_out += " cm\n";
}

void TextPage::number(double v) { appendNumber(m_out, v); }

void TextPage::fillColor(double r, double g, double b) {
  if (m_fillSet && m_fill[0] == r && m_fill[1] == g && m_fill[2] == b) return;
  flushGlyphs();
  m_fillSet = true;
  m_fill[0] = r;
  m_fill[1] = g;
  m_fill[2] = b;
  number(r);
  m_out += ' ';
  number(g);
  m_out += ' ';
  number(b);
  m_out += " rg\n";
}

void TextPage::setTextMatrix(double xx, double yx, double xy, double yy, double x0, double y0) {
  m_xx = xx;
  m_yx = yx;
  m_xy = xy;
  m_yy = yy;
  m_x0 = x0;
  m_y0 = y0;
  m_curX = m_curY = m_bufX = 0;
  // Written as cairo writes a matrix: a part below 1e-12 of the largest scale is 0 (a turn's cosine).
  const double e = std::max({std::fabs(xx), std::fabs(yx), std::fabs(xy), std::fabs(yy)}) * 1e-12;
  const double parts[] = {xx, yx, xy, yy, x0, y0};
  for (size_t i = 0; i < 6; ++i) {
    if (i > 0) m_out += ' ';
    number(std::fabs(parts[i]) < e ? 0.0 : parts[i]);
  }
  m_out += " Tm\n";
}

void TextPage::toText(double dx, double dy, double& x, double& y) const {
  if (m_yx == 0 && m_xy == 0) {
    x = (dx - m_x0) / m_xx;
    y = (dy - m_y0) / m_yy;
    return;
  }
  const double px = dx - m_x0, py = dy - m_y0, det = m_xx * m_yy - m_yx * m_xy;
  x = (m_yy * px - m_xy * py) / det;
  y = (m_xx * py - m_yx * px) / det;
}

void TextPage::setTextPosition(double x0, double y0) {
  double tx, ty;
  toText(x0, y0, tx, ty);
  if (std::fabs(tx) < 1e-6) tx = 0;
  if (std::fabs(ty) < 1e-6) ty = 0;
  m_x0 = x0;
  m_y0 = y0;
  number(tx);
  m_out += ' ';
  number(ty);
  m_out += " Td\n";
  m_curX = m_curY = m_bufX = 0;
}

void TextPage::flushGlyphs() {
  if (m_glyphCount == 0) return;
  if (m_atAdvance) {
    // The glyphs' bytes as show wrote them; the position past them is where the run ends.
    const size_t at = m_out.size();
    m_out.resize(at + 1 + m_tjSize + 4);
    char* out = m_out.data() + at;
    *out++ = '(';
    std::memcpy(out, m_tj, m_tjSize);
    std::memcpy(out + m_tjSize, ")Tj\n", 4);
    m_curX = m_runX;
  } else {
    // Moves in thousandths of the em, their rounding carried on; small ones left out. Written in
    // place: a glyph's four bytes at most and a move's integer between two brackets.
    const size_t at = m_out.size();
    m_out.resize(at + 2 + m_glyphCount * (4 + 24) + 5);
    char* out = m_out.data() + at;
    *out++ = '[';
    *out++ = '(';
    for (size_t i = 0; i < m_glyphCount; ++i) {
      const Glyph& g = m_glyphs[i];
      if (g.x != m_curX) {
        long long rounded = std::llround(-1000.0 * (g.x - m_curX));
        if (std::llabs(rounded) < 3) rounded = 0;
        if (rounded != 0) {
          *out++ = ')';
          out = putInt(out, rounded);
          *out++ = '(';
        }
        m_curX += static_cast<double>(rounded) / -1000.0;
      }
      out = putGlyph(out, g.index);
      m_curX += g.advance;
    }
    std::memcpy(out, ")]TJ\n", 5);
    m_out.resize(static_cast<size_t>(out + 5 - m_out.data()));
  }
  m_glyphCount = 0;
  m_tjSize = 0;
  m_bufX = m_curX;
}

void TextPage::endText() {
  if (!m_inText) return;
  flushGlyphs();
  m_out += "ET\n";
  m_inText = false;
}

bool TextPage::show(PangoFont* font, const cairo_matrix_t& toDevice, std::string_view utf8,
                    const std::vector<cairo_glyph_t>& glyphs, const std::vector<cairo_text_cluster_t>& clusters) {
  if (glyphs.empty()) return true;
  if (font != m_lastFont) {
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!scaled) return false;
    cairo_matrix_t scale;
    cairo_scaled_font_get_scale_matrix(scaled, &scale);
    if (scale.xx * scale.yy - scale.xy * scale.yx == 0) return false;  // a font of no size
    const int f = m_fonts.of(font);
    if (f < 0) return false;
    // The fonts hold the font from here on: its scaled font stays.
    m_lastFont = font;
    m_lastScaled = scaled;
    m_lastScale = scale;
    m_lastSized = f;
  }
  cairo_scaled_font_t* const scaled = m_lastScaled;
  const cairo_matrix_t& scale = m_lastScale;
  const int f = m_lastSized;
  const int file = m_fonts.file(f);
  const Fonts::Font& known = *m_fonts.fonts[static_cast<size_t>(file)];
  // Each glyph's cluster is checked as the glyph is taken: a run refused gives up the page, so what
  // was written of it does not count.
  const cairo_text_cluster_t* cluster = clusters.data();
  const cairo_text_cluster_t* const clustersEnd = cluster + clusters.size();
  size_t byte = 0;

  bool fresh = false;
  if (!m_inText) {
    m_out += "BT\n";
    m_inText = true;
    m_glyphCount = 0;
    m_tjSize = 0;
    m_bufX = 0;
    fresh = true;
  }
  // The text matrix of the font's scale with the y axis turned up (cairo's), turned with the text.
  const double xx = scale.xx, yx = scale.yx, xy = -scale.xy, yy = -scale.yy;
  const bool straight = toDevice.xy == 0 && toDevice.yx == 0;
  auto device = [&](const cairo_glyph_t& g, double& x, double& y) {
    if (straight) {  // as cairo_matrix_transform_point computes it
      x = toDevice.xx * g.x + toDevice.x0;
      y = toDevice.yy * g.y + toDevice.y0;
      return;
    }
    x = g.x;
    y = g.y;
    cairo_matrix_transform_point(&toDevice, &x, &y);
  };
  if (fresh || xx != m_xx || yx != m_yx || xy != m_xy || yy != m_yy) {
    flushGlyphs();
    double x, y;
    device(glyphs[0], x, y);
    setTextMatrix(xx, yx, xy, yy, x, y);
  }
  if (fresh || file != m_font) {
    flushGlyphs();
    m_out += Fonts::name(file);
    m_out += " 1 Tf\n";
    m_font = file;
  }
  const double* advances = m_fonts.sized[static_cast<size_t>(f)]->advance.data();
  // The glyphs of a line share their y (unturned): its text-space value is kept while the position stays.
  double lineGy = std::numeric_limits<double>::quiet_NaN(), lineY = 0;
  // The run's state in locals while glyphs are taken (the stores of the glyphs would make the
  // compiler read the members again for every glyph): written back before a flush or a move, read
  // after. The matrix stays while the glyphs are taken.
  const bool unturned = m_yx == 0 && m_xy == 0;
  const double mxx = m_xx, myy = m_yy;
  double x0 = m_x0, y0 = m_y0, bufX = m_bufX, runX = m_runX, curY = m_curY;
  bool atAdvance = m_atAdvance;
  Glyph* const buffer = m_glyphs.data();
  size_t count = m_glyphCount;
  char* tj = m_tj + m_tjSize;
  const auto keep = [&] {
    m_bufX = bufX;
    m_runX = runX;
    m_atAdvance = atAdvance;
    m_glyphCount = count;
    m_tjSize = static_cast<size_t>(tj - m_tj);
  };
  const auto take = [&] {
    x0 = m_x0;
    y0 = m_y0;
    bufX = m_bufX;
    runX = m_runX;
    curY = m_curY;
    atAdvance = m_atAdvance;
    count = m_glyphCount;
    tj = m_tj + m_tjSize;
  };
  for (const cairo_glyph_t& g : glyphs) {
    // Each cluster one glyph for its text (else cairo would mark the text apart).
    if (cluster == clustersEnd) return false;
    const cairo_text_cluster_t& c = *cluster++;
    if (c.num_glyphs != 1 || c.num_bytes <= 0 || byte + static_cast<size_t>(c.num_bytes) > utf8.size()) return false;
    const auto index = static_cast<unsigned>(g.index);
    // Most glyphs: one byte met before.
    if (c.num_bytes == 1 && index < known.byte.size() && known.byte[index] != 0 && known.byte[index] == utf8[byte]) {
      ++byte;
    } else {
      const std::string_view text = utf8.substr(byte, static_cast<size_t>(c.num_bytes));
      // A glyph met before stands for the same text (as Fonts::use checks it), else it is marked.
      const std::string* before = index < known.utf8.size() ? &known.utf8[index] : nullptr;
      if (before && !before->empty()) {
        const size_t n = text.size();
        if (before->size() != n ||
            (n == 1 ? (*before)[0] != text[0] : std::memcmp(before->data(), text.data(), n) != 0))
          return false;
      } else if (!m_fonts.use(file, index, text)) {
        return false;
      }
      byte += static_cast<size_t>(c.num_bytes);
    }
    double dx, dy;
    device(g, dx, dy);
    double x, y;
    if (unturned) {
      x = (dx - x0) / mxx;
      if (straight && g.y == lineGy) {
        y = lineY;
      } else {
        y = (dy - y0) / myy;
        lineGy = g.y;
        lineY = y;
      }
    } else {
      toText(dx, dy, x, y);
    }
    if (std::fabs(x - bufX) > 10 || std::fabs(y - curY) > kTolerance) {
      keep();
      flushGlyphs();
      setTextPosition(dx, dy);
      take();
      x = 0;
      y = 0;
      lineGy = std::numeric_limits<double>::quiet_NaN();
    }
    double advance = advances[index];
    if (std::isnan(advance)) advance = m_fonts.advance(f, index, scaled);
    // Whether every glyph so far stands at the advances of those before it (as told when flushed);
    // while they do, their bytes are written for the run's Tj.
    if (count == 0) {
      runX = m_curX;
      atAdvance = true;
    }
    if (atAdvance) {
      if (std::fabs(x - runX) > kTolerance) {
        atAdvance = false;
      } else {
        runX += advance;
        tj = putGlyph(tj, index);
      }
    }
    buffer[count++] = {index, x, advance};
    bufX += advance;
    if (count == kGlyphBuffer) {
      keep();
      flushGlyphs();
      take();
    }
  }
  if (cluster != clustersEnd) return false;
  keep();
  spillOver();
  return true;
}

void TextPage::spillOver() {
  if (!m_spill || m_out.size() < (1u << 20)) return;
  m_spill(m_out);
  m_out.clear();
}

void TextPage::stroke(const std::vector<std::pair<double, double>>& points, bool pairs, double width, double r,
                      double g, double b) {
  endText();
  appendNumber(m_out, r);
  m_out += ' ';
  appendNumber(m_out, g);
  m_out += ' ';
  appendNumber(m_out, b);
  m_out += " RG ";
  // The line's style as cairo's surface writes it: the width when it changes, the rest once a page.
  if (!m_lineStyle || width != m_lineWidth) {
    appendNumber(m_out, width);
    m_out += " w\n";
    m_lineWidth = width;
  }
  if (!m_lineStyle) m_out += "0 J\n0 j\n[] 0.0 d\n10 M ";
  m_lineStyle = true;
  m_fillSet = false;  // set again for the next text, as cairo does after a stroke
  // The path as cairo keeps it: in 1/256 of a point; a line to where it stands left out but the
  // first after a move, one that goes on in the same direction taking the place of the one before.
  m_path.clear();
  for (size_t i = 0; i < points.size(); ++i) {
    const PathPoint p{toFixed(points[i].first), toFixed(points[i].second), i == 0 || (pairs && i % 2 == 0)};
    if (!p.move && !m_path.back().move) {
      const PathPoint& cur = m_path.back();
      if (p.x == cur.x && p.y == cur.y) continue;
      const PathPoint& before = m_path[m_path.size() - 2];
      const long long dx1 = cur.x - before.x, dy1 = cur.y - before.y, dx2 = p.x - cur.x, dy2 = p.y - cur.y;
      if ((dx1 == 0 && dy1 == 0) || (dy1 * dx2 == dy2 * dx1 && ((dx1 ^ dx2) | (dy1 ^ dy2)) >= 0)) m_path.pop_back();
    }
    m_path.push_back(p);
  }
  // Written so: a butt-capped line of no length after its move is left out.
  const PathPoint* moved = nullptr;
  bool drawn = false;
  for (const PathPoint& p : m_path) {
    if (!p.move && !drawn && p.x == moved->x && p.y == moved->y) continue;
    appendFixed(m_out, p.x);
    m_out += ' ';
    appendFixed(m_out, p.y);
    if (p.move) {
      m_out += " m ";
      moved = &p;
      drawn = false;
    } else {
      m_out += " l ";
      drawn = true;
    }
  }
  m_out += "S\n";
  spillOver();
}

const std::string& TextPage::finish() {
  endText();
  return m_out;
}

// ---- the file

// What a part holds before it hands it on: small, as each page worker holds one part while the
// report's pages are written.
constexpr size_t kFlushBytes = 64 * 1024;

Part::Part(double widthPt, double heightPt, std::function<bool(std::string_view)> write)
    : m_width(widthPt), m_height(heightPt), m_write(std::move(write)) {
  m_offsets.assign(2, 0);  // 1: the page tree, 2: the resources, both written at the end
  m_buffer.reserve(kFlushBytes);
  put("%PDF-1.5\n%\xb5\xed\xae\xfb\n");
}

Part::~Part() {
  if (m_zipper) deflateEnd(m_zipper.get());
  if (m_whole) libdeflate_free_compressor(m_whole);
}

bool Part::put(std::string_view bytes) {
  m_buffer.append(bytes.data(), bytes.size());
  m_written += static_cast<long long>(bytes.size());
  if (m_buffer.size() >= kFlushBytes) {
    if (!m_failed && !m_write(m_buffer)) m_failed = true;
    m_buffer.clear();
  }
  return !m_failed;
}

long long Part::begin() {
  m_offsets.push_back(m_written);
  const long long number = static_cast<long long>(m_offsets.size());
  put(std::to_string(number) + " 0 obj\n");
  return number;
}

bool Part::pack(std::string_view bytes, bool last) {
  // A large page's stream at level 2: half the time of the default for a sixth more bytes; one
  // compressor for all the pages, reset for each.
  if (!m_zipper) {
    m_zipper = std::make_unique<z_stream>();
    if (deflateInit2(m_zipper.get(), 2, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      m_zipper.reset();
      return false;
    }
    m_pageBegun = true;
  } else if (!m_pageBegun) {
    if (deflateReset(m_zipper.get()) != Z_OK) return false;
    m_pageBegun = true;
  }
  z_stream& z = *m_zipper;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  // Into the page's packed bytes, a piece at a time (a sheet's stream is a hundred megabytes).
  if (m_packed.size() < (1u << 16)) m_packed.resize(1u << 16);
  for (;;) {
    z.next_out = reinterpret_cast<Bytef*>(m_packed.data());
    z.avail_out = static_cast<uInt>(m_packed.size());
    const int status = ::deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
    if (status == Z_STREAM_ERROR) return false;
    const std::string_view out(m_packed.data(), m_packed.size() - z.avail_out);
    if (m_stream) {
      put(out);
      m_streamed += static_cast<long long>(out.size());
    } else {
      m_pagePacked.append(out.data(), out.size());
    }
    if (last ? status == Z_STREAM_END : z.avail_in == 0 && z.avail_out != 0) break;
  }
  return true;
}

void Part::pageBytes(std::string_view bytes) {
  if (m_packFailed) return;
  if (!m_stream) {
    // A large page: its stream goes to the file as it is compressed, its length in an object after.
    m_stream = begin();
    put("<< /Length " + std::to_string(m_stream + 1) + " 0 R\n   /Filter /FlateDecode\n>>\nstream\n");
    m_streamed = 0;
    if (!m_pagePacked.empty()) {
      put(m_pagePacked);
      m_streamed = static_cast<long long>(m_pagePacked.size());
      m_pagePacked.clear();
    }
  }
  if (!pack(bytes, false)) m_packFailed = true;
}

long long Part::endStream(bool packed) {
  const long long stream = m_stream;
  if (stream) {
    put("\nendstream\nendobj\n");
    begin();
    put(std::to_string(m_streamed) + "\nendobj\n");
    m_stream = 0;
  }
  m_pageBegun = false;
  m_packFailed = !packed;
  return stream;
}

bool Part::packWhole(std::string_view bytes) {
  // A page's stream in one piece at libdeflate's level 1: as small as at zlib's level 2 in half
  // its time (a report's page of 10.8 kB: 1,977 bytes against 1,973).
  if (!m_whole && !(m_whole = libdeflate_alloc_compressor(1))) return false;
  const size_t bound = libdeflate_zlib_compress_bound(m_whole, bytes.size());
  m_pagePacked.resize(bound);
  const size_t size = libdeflate_zlib_compress(m_whole, bytes.data(), bytes.size(), m_pagePacked.data(), bound);
  m_pagePacked.resize(size);
  return size > 0;
}

bool Part::addPage(const std::string& content) {
  // A page handed on in pieces goes on through zlib's stream.
  const bool packed = !m_packFailed && (m_pageBegun ? pack(content, true) : packWhole(content));
  long long stream = endStream(packed);
  m_packFailed = false;
  if (!packed) {
    m_pagePacked.clear();
    return false;
  }
  if (!stream) {
    stream = begin();
    put("<< /Length " + std::to_string(m_pagePacked.size()) + "\n   /Filter /FlateDecode\n>>\nstream\n");
    put(m_pagePacked);
    put("\nendstream\nendobj\n");
    m_pagePacked.clear();
  }
  const long long page = begin();
  std::string dict = "<< /Type /Page\n   /Parent 1 0 R\n   /MediaBox [ 0 0 ";
  appendNumber(dict, m_width);
  dict += ' ';
  appendNumber(dict, m_height);
  dict += " ]\n   /Contents " + std::to_string(stream) + " 0 R\n   /Resources 2 0 R\n>>\nendobj\n";
  put(dict);
  m_pages.push_back(page);
  return !m_failed;
}

void Part::dateNow() {
  // The local time and its offset from UTC, as cairo's surface dates a file.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return;
  char buf[32];
  if (std::strftime(buf, sizeof buf, "D:%Y%m%d%H%M%S", &local) == 0) return;
  m_date = buf;
  const long offset = local.tm_gmtoff / 60;
  if (offset == 0) {
    m_date += 'Z';
  } else {
    std::snprintf(buf, sizeof buf, "%c%02ld'%02ld", offset < 0 ? '-' : '+', std::labs(offset) / 60,
                  std::labs(offset) % 60);
    m_date += buf;
  }
}

bool Part::finish(std::string& why) {
  std::string resources = "<< /Font <<";
  for (size_t k = 0; k < m_fonts.fonts.size(); ++k) {
    Fonts::Font& f = *m_fonts.fonts[k];
    // The glyphs used in their order, each with the UTF-16 it stands for (hex).
    std::vector<unsigned> used = f.used;
    std::sort(used.begin(), used.end());
    std::map<unsigned, std::string> text;
    for (unsigned g : used) utf16Hex(f.utf8[g], text[g]);
    // The subset: the glyphs used (and the parts of composite ones), renumbered, without the layout
    // tables; the text keeps the glyphs' numbers in the font's file, mapped to the subset's.
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input) {
      why = "cannot subset a font";
      return false;
    }
    hb_set_t* glyphs = hb_subset_input_glyph_set(input);
    hb_set_add(glyphs, 0);
    for (const auto& used : text) hb_set_add(glyphs, used.first);
    hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (hb_tag_t t : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                       HB_TAG('k', 'e', 'r', 'n'), HB_TAG('F', 'F', 'T', 'M'), HB_TAG('m', 'o', 'r', 'x')})
      hb_set_add(drop, t);
    hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(f.face, input);
    hb_subset_input_destroy(input);
    hb_face_t* subset = plan ? hb_subset_plan_execute_or_fail(plan) : nullptr;
    if (!subset) {
      if (plan) hb_subset_plan_destroy(plan);
      why = "cannot subset a font";
      return false;
    }
    const hb_map_t* toNew = hb_subset_plan_old_to_new_glyph_mapping(plan);
    std::string cidMap;
    const unsigned highest = text.empty() ? 0 : text.rbegin()->first;
    for (unsigned g = 0; g <= highest; ++g) {
      const hb_codepoint_t n = hb_map_get(toNew, g);
      const unsigned v = n == HB_MAP_VALUE_INVALID ? 0 : n;
      cidMap += static_cast<char>(v >> 8);
      cidMap += static_cast<char>(v & 0xFF);
    }
    hb_subset_plan_destroy(plan);
    hb_blob_t* blob = hb_face_reference_blob(subset);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    std::string program;
    const bool packed = deflate(std::string_view(data, length), program);
    hb_blob_destroy(blob);
    hb_face_destroy(subset);
    if (!packed) {
      why = "cannot compress a font";
      return false;
    }

    // The font's name with a tag of its glyphs, its box and heights.
    char psName[128] = "Font";
    unsigned size = sizeof psName;
    hb_ot_name_get_utf8(f.face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, psName);
    std::string base;
    for (const char* p = psName; *p; ++p)
      if (*p > ' ' && *p < 127 && !std::strchr("()<>[]{}/%#", *p)) base += *p;
    unsigned long long hash = 1469598103934665603ull;
    for (const auto& used : text) hash = (hash ^ used.first) * 1099511628211ull;
    std::string tag;
    for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
    base = tag + "+" + base;
    const double em = 1000.0 / f.upem;
    int box[4] = {0, 0, 1000, 1000};
    hb_blob_t* head = hb_face_reference_table(f.face, HB_TAG('h', 'e', 'a', 'd'));
    unsigned headLength = 0;
    const char* h = hb_blob_get_data(head, &headLength);
    if (h && headLength >= 44)
      for (int i = 0; i < 4; ++i)
        box[i] = static_cast<int>(std::lround(static_cast<std::int16_t>(be16(h + 36 + 2 * i)) * em));
    hb_blob_destroy(head);
    hb_font_extents_t extents{};
    hb_font_t* unscaled = hb_font_create(f.face);
    hb_font_set_scale(unscaled, static_cast<int>(f.upem), static_cast<int>(f.upem));
    hb_font_get_h_extents(unscaled, &extents);

    const long long file = begin();
    put("<< /Length " + std::to_string(program.size()) + "\n   /Length1 " + std::to_string(length) +
        "\n   /Filter /FlateDecode\n>>\nstream\n");
    put(program);
    put("\nendstream\nendobj\n");

    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo\n"
        "<< /Registry (Adobe)\n   /Ordering (UCS)\n   /Supplement 0\n>> def\n/CMapName /Adobe-Identity-UCS def\n"
        "/CMapType 2 def\n1 begincodespacerange\n<0000> <ffff>\nendcodespacerange\n";
    char code[8];
    size_t n = 0;
    for (auto it = text.begin(); it != text.end(); ++it, ++n) {
      if (n % 100 == 0) cmap += std::to_string(std::min<size_t>(100, text.size() - n)) + " beginbfchar\n";
      std::snprintf(code, sizeof code, "<%04x>", it->first);
      cmap += code;
      cmap += " <" + it->second + ">\n";
      if (n % 100 == 99 || std::next(it) == text.end()) cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    std::string packedMap;
    if (!deflate(cmap, packedMap)) {
      hb_font_destroy(unscaled);
      why = "cannot compress a font";
      return false;
    }
    std::string packedCidMap;
    if (!deflate(cidMap, packedCidMap)) {
      hb_font_destroy(unscaled);
      why = "cannot compress a font";
      return false;
    }
    const long long cidToGid = begin();
    put("<< /Length " + std::to_string(packedCidMap.size()) + "\n   /Filter /FlateDecode\n>>\nstream\n");
    put(packedCidMap);
    put("\nendstream\nendobj\n");
    const long long toUnicode = begin();
    put("<< /Length " + std::to_string(packedMap.size()) + "\n   /Filter /FlateDecode\n>>\nstream\n");
    put(packedMap);
    put("\nendstream\nendobj\n");

    const long long descriptor = begin();
    std::string d = "<< /Type /FontDescriptor\n   /FontName /" + base + "\n   /Flags 4\n   /FontBBox [ ";
    for (int v : box) d += std::to_string(v) + " ";
    d += "]\n   /ItalicAngle 0\n   /Ascent " + std::to_string(std::lround(extents.ascender * em)) + "\n   /Descent " +
         std::to_string(std::lround(extents.descender * em)) + "\n   /CapHeight " + std::to_string(box[3]) +
         "\n   /StemV 80\n   /FontFile2 " + std::to_string(file) + " 0 R\n>>\nendobj\n";
    put(d);

    const long long cid = begin();
    std::string c = "<< /Type /Font\n   /Subtype /CIDFontType2\n   /BaseFont /" + base +
                    "\n   /CIDSystemInfo\n   << /Registry (Adobe)\n      /Ordering (Identity)\n      /Supplement 0\n"
                    "   >>\n   /FontDescriptor " +
                    std::to_string(descriptor) + " 0 R\n   /CIDToGIDMap " + std::to_string(cidToGid) + " 0 R\n   /W [";
    for (const auto& used : text) {
      // Cut to whole thousandths as cairo's surface writes a subset's widths (a reader places each
      // glyph by them).
      const double advance = static_cast<double>(hb_font_get_glyph_h_advance(unscaled, used.first)) / f.upem;
      const int w = static_cast<int>(advance * 1000);
      c += ' ' + std::to_string(used.first) + " [" + std::to_string(w) + "]";
    }
    c += " ]\n>>\nendobj\n";
    put(c);
    hb_font_destroy(unscaled);

    const long long type0 = begin();
    put("<< /Type /Font\n   /Subtype /Type0\n   /BaseFont /" + base +
        "\n   /Encoding /Identity-H\n   /DescendantFonts [ " + std::to_string(cid) + " 0 R ]\n   /ToUnicode " +
        std::to_string(toUnicode) + " 0 R\n>>\nendobj\n");
    resources += "\n      " + Fonts::name(static_cast<int>(k)) + " " + std::to_string(type0) + " 0 R";
  }
  resources += "\n   >>\n>>\nendobj\n";

  m_offsets[1] = m_written;
  put("2 0 obj\n" + resources);
  m_offsets[0] = m_written;
  std::string tree = "1 0 obj\n<< /Type /Pages\n   /Kids [";
  for (long long p : m_pages) tree += " " + std::to_string(p) + " 0 R";
  tree += " ]\n   /Count " + std::to_string(m_pages.size()) + "\n>>\nendobj\n";
  put(tree);
  const long long catalog = begin();
  put("<< /Type /Catalog\n   /Pages 1 0 R\n>>\nendobj\n");
  long long info = 0;
  if (!m_date.empty()) {
    info = begin();
    put("<< /CreationDate (" + m_date + ")\n>>\nendobj\n");
  }
  const long long xref = m_written;
  std::string table = "xref\n0 " + std::to_string(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
  char entry[32];
  for (long long offset : m_offsets) {
    std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", offset);
    table += entry;
  }
  table +=
      "trailer\n<< /Size " + std::to_string(m_offsets.size() + 1) + "\n   /Root " + std::to_string(catalog) + " 0 R\n";
  if (info) table += "   /Info " + std::to_string(info) + " 0 R\n";
  table += ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  put(table);
  if (!m_failed && !m_buffer.empty() && !m_write(m_buffer)) m_failed = true;
  m_buffer.clear();
  if (m_failed) why = "the pages could not be written";
  return !m_failed;
}

}  // namespace draw2d::textpages
