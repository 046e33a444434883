// TrueType text as glyph outlines through FreeType (DejaVu faces), and
// textured quads from PNG (through cairo) and 24/32-bit BMP files.
#include <GL/gl.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "internal.h"

namespace gldraw {

namespace {

// Draws text as unfilled glyph outlines and image files as textured quads. For text, a face is
// picked by style, each character's outline is flattened once into point loops in font units, and
// the loops are scaled, slanted, rotated and drawn at the pen position, which then advances. Faces
// and glyphs are cached in one process-wide library and kept until it is destroyed. For images,
// the file is decoded to top-down RGBA, reduced to a power-of-two size and uploaded to a texture
// that lives for one call. Both paths settle pending properties before drawing, so that the
// context holds the values tracked for it.
struct Outline {
  std::vector<std::vector<vxBasePoint3d>> loops;  // font units
  double advance = 0;
};

// Plain data with no destructor: FontLibrary closes the FreeType handle, so copying or moving a
// Face neither closes it nor takes sole ownership.
struct Face {
  FT_Face face = nullptr;
  // Height of a capital in font units; text() divides by it, so it has to stay above zero.
  double capHeight = 0;
  std::map<unsigned, Outline> glyphs;
};

class FontLibrary {
 public:
  // Faces are closed before the library, because FT_Done_FreeType also destroys the faces still
  // open and their handles would then dangle.
  ~FontLibrary() {
    for (auto& [k, f] : m_faces)
      if (f.face) FT_Done_Face(f.face);
    if (m_lib) FT_Done_FreeType(m_lib);
  }
  // Returns null when FreeType does not start or no font file opens. The pointer stays valid while
  // other faces are added, since std::map does not move its elements.
  Face* face(bool bold, bool italic, bool mono) {
    if (!m_lib && FT_Init_FreeType(&m_lib) != 0) return nullptr;
    // One bit per style, so the eight combinations get distinct keys: bold mono is 1 + 4 = 5.
    const int key = (bold ? 1 : 0) | (italic ? 2 : 0) | (mono ? 4 : 0);
    auto it = m_faces.find(key);
    // A face that failed to open is cached too, with a null handle, so the font files are not
    // tried again for each text.
    if (it != m_faces.end()) return it->second.face ? &it->second : nullptr;
    std::string name = mono ? "DejaVuSansMono" : "DejaVuSans";
    if (bold && italic)
      name += mono ? "-BoldOblique" : "-BoldOblique";
    else if (bold)
      name += "-Bold";
    else if (italic)
      name += "-Oblique";
    Face f;
    const std::string path = "/usr/share/fonts/truetype/dejavu/" + name + ".ttf";
    // A missing style falls back to the regular proportional face, which is then stored under the
    // requested key.
    if (FT_New_Face(m_lib, path.c_str(), 0, &f.face) != 0 &&
        FT_New_Face(m_lib, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &f.face) != 0)
      f.face = nullptr;
    if (f.face) {
      // Capital height: the top of "H".
      f.capHeight = f.face->units_per_EM * 0.729;
      if (FT_Load_Char(f.face, 'H', FT_LOAD_NO_SCALE) == 0) {
        FT_BBox box;
        FT_Outline_Get_CBox(&f.face->glyph->outline, &box);
        // A top at or below zero leaves the estimate in place, which keeps the divisor in text()
        // positive.
        if (box.yMax > 0) f.capHeight = box.yMax;
      }
    }
    auto& stored = m_faces[key] = std::move(f);
    return stored.face ? &stored : nullptr;
  }

 private:
  FT_Library m_lib = nullptr;
  std::map<int, Face> m_faces;
};

FontLibrary& fonts() {
  static FontLibrary lib;
  return lib;
}

// State passed through FreeType's user pointer. The curve callbacks receive only control and end
// points, so the previous point is remembered here as the start of the curve.
struct Decompose {
  Outline* out;
  vxBasePoint3d last;
  // Needs an open loop: FreeType begins each contour with a move, and moveTo opens the loop.
  void add(double x, double y) {
    last = {x, y, 0};
    out->loops.back().push_back(last);
  }
};
int moveTo(const FT_Vector* to, void* user) {
  auto* d = static_cast<Decompose*>(user);
  d->out->loops.emplace_back();
  d->add(to->x, to->y);
  // Zero tells FreeType to carry on; any other value would stop the decomposition.
  return 0;
}
int lineTo(const FT_Vector* to, void* user) {
  static_cast<Decompose*>(user)->add(to->x, to->y);
  return 0;
}
// Flattens a quadratic curve into six chords. From (0,0) with control (50,100) to (100,0), step 3
// has t = 0.5 and adds (50,50).
int conicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto* d = static_cast<Decompose*>(user);
  // Copied, because add() overwrites last at every step while the formula needs the original
  // start.
  const vxBasePoint3d p0 = d->last;
  // Starts at 1, since the start point is already in the loop; the last step has t = 1 and lands
  // on the end point.
  for (int i = 1; i <= 6; ++i) {
    const double t = i / 6.0, u = 1 - t;
    d->add(u * u * p0.x + 2 * u * t * c->x + t * t * to->x, u * u * p0.y + 2 * u * t * c->y + t * t * to->y);
  }
  return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* d = static_cast<Decompose*>(user);
  const vxBasePoint3d p0 = d->last;
  for (int i = 1; i <= 8; ++i) {
    const double t = i / 8.0, u = 1 - t;
    d->add(u * u * u * p0.x + 3 * u * u * t * c1->x + 3 * u * t * t * c2->x + t * t * t * to->x,
           u * u * u * p0.y + 3 * u * u * t * c1->y + 3 * u * t * t * c2->y + t * t * t * to->y);
  }
  return 0;
}

// Loads and flattens a glyph on first use. If neither the character nor "?" loads, an empty
// outline with no advance is cached, and the character takes no room.
const Outline* glyph(Face& f, unsigned code) {
  auto it = f.glyphs.find(code);
  if (it != f.glyphs.end()) return &it->second;
  Outline o;
  // FT_LOAD_NO_SCALE keeps points and advance in font units, so one cached outline serves every
  // text size.
  if (FT_Load_Char(f.face, code, FT_LOAD_NO_SCALE) == 0 || FT_Load_Char(f.face, '?', FT_LOAD_NO_SCALE) == 0) {
    o.advance = static_cast<double>(f.face->glyph->advance.x);
    FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
    Decompose d{&o, {}};
    FT_Outline_Decompose(&f.face->glyph->outline, &funcs, &d);
  }
  return &(f.glyphs[code] = std::move(o));
}

// A file name in the system's encoding (UTF-8); characters that are not
// Unicode make it empty.
std::string utf8Path(const std::wstring& file) {
  std::string out;
  for (wchar_t wc : file) {
    const auto c = static_cast<std::uint32_t>(wc);
    // A zero would end the path early in c_str(), and surrogates are not characters; either one
    // rejects the whole name.
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes: U+00E9 gives 0xC3 from its upper bits and 0xA9 from its lower six.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Pixels of an image file, rows top-down, RGBA; false when it does not load.
bool loadImage(const std::wstring& file, int& w, int& h, std::vector<std::uint8_t>& rgba) {
  const std::string path = utf8Path(file);
  if (path.empty()) return false;
  const auto dot = path.rfind('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "png") {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    if (ok) {
      cairo_surface_flush(s);
      w = cairo_image_surface_get_width(s);
      h = cairo_image_surface_get_height(s);
      const int stride = cairo_image_surface_get_stride(s);
      const unsigned char* d = cairo_image_surface_get_data(s);
      rgba.resize(static_cast<size_t>(w) * h * 4);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          std::uint32_t px;
          // Cairo stores a pixel as a 32-bit word in native byte order with alpha on top, so it is
          // read as a word and split by shifts. Rows are stepped by stride, which may exceed w *
          // 4.
          std::memcpy(&px, d + y * stride + x * 4, 4);
          std::uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
          o[0] = (px >> 16) & 0xFF;
          o[1] = (px >> 8) & 0xFF;
          o[2] = px & 0xFF;
          o[3] = (px >> 24) & 0xFF;
        }
    }
    // Cairo returns a surface object even on failure, so it is released on both paths.
    cairo_surface_destroy(s);
    return ok && w > 0 && h > 0;
  }
  if (ext != "bmp") return false;
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened reads as empty and is turned away here; 54 bytes cover both
  // headers, so the fixed offsets below stay in range.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  auto u32 = [&](size_t o) {
    return static_cast<std::uint32_t>(b[o] | b[o + 1] << 8 | b[o + 2] << 16 | b[o + 3] << 24);
  };
  const std::uint32_t off = u32(10);
  const std::int32_t bw = static_cast<std::int32_t>(u32(18)), bh = static_cast<std::int32_t>(u32(22));
  const int bpp = b[28] | b[29] << 8;
  if (u32(30) != 0 || (bpp != 24 && bpp != 32) || bw <= 0 || bw > 16384 || bh == 0 || std::abs(bh) > 16384)
    return false;
  w = bw;
  h = std::abs(bh);
  // BMP rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes, rounded up to 16.
  const size_t stride = (static_cast<size_t>(w) * (bpp / 8) + 3) & ~size_t{3};
  if (off + stride * h > b.size()) return false;
  rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // A positive height means rows are stored bottom-up: with h = 4, output row 0 comes from
    // stored row 3. A negative height means top-down.
    const int srcRow = bh > 0 ? h - 1 - y : y;
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* s = &b[off + srcRow * stride + x * (bpp / 8)];
      std::uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      // BMP stores blue first; the fourth byte of 32-bit pixels is ignored and the image made
      // opaque.
      o[0] = s[2];
      o[1] = s[1];
      o[2] = s[0];
      o[3] = 255;
    }
  }
  return true;
}
}  // namespace

void graphicsInterface::text(const std::wstring& message, const std::wstring& typeface, bool bold, bool italic,
                             int charset, int pitchAndFamily, double size, double widthFactor, double oblique,
                             double tracking, bool backward, bool upsideDown, bool vertical, bool overlined,
                             bool underlined, const vxBasePoint3d& position, const vxBaseVector3d& nrm,
                             double rotationDegrees) {
  (void)charset, (void)vertical, (void)overlined, (void)underlined;
  std::string face8;
  // Only for the log. The typeface otherwise matters just for choosing the monospaced face.
  for (wchar_t c : typeface) face8 += c < 0x80 ? static_cast<char>(c) : '?';
  GLDRAW_LOG("graphicsInterface::text " + std::to_string(message.size()) + " chars, " + face8 + ", " +
             detail::num(size) + ", " + detail::pt(position) + ", " + detail::num(rotationDegrees));
  if (!detail::finite(position) || !std::isfinite(size) || !(size > 0) || !std::isfinite(rotationDegrees)) return;
  const bool mono = (pitchAndFamily & 3) == 1 || typeface.find(L"Mono") != std::wstring::npos ||
                    typeface.find(L"Courier") != std::wstring::npos;
  Face* f = fonts().face(bold, italic, mono);
  if (!f) return;
  // The size is the height of a capital: size 10 with a capital height of 1000 units gives a scale
  // of 0.01.
  const double s = size / f->capHeight;
  const double wf = std::isfinite(widthFactor) && widthFactor > 0 ? widthFactor : 1.0;
  const double sh = std::isfinite(oblique) ? std::tan(oblique) : 0.0;
  vxBaseVector3d z = normalized(nrm);
  if (length(z) == 0) z = {0, 0, 1};
  // The same axis rule as circle(): for a normal of (0,0,1) it gives x = (1,0,0) and y = (0,1,0).
  const vxBaseVector3d ax =
      normalized(std::fabs(z.x) < 1.0 / 64 && std::fabs(z.y) < 1.0 / 64 ? cross(vxBaseVector3d{0, 1, 0}, z)
                                                                        : cross(vxBaseVector3d{0, 0, 1}, z));
  const vxBaseVector3d ay = cross(z, ax);
  const double rot = rotationDegrees * detail::kPi / 180;
  const vxBaseVector3d dx = ax * std::cos(rot) + ay * std::sin(rot), dy = cross(z, dx);
  const double xs = (backward ? -1 : 1) * s * wf, ys = (upsideDown ? -1 : 1) * s;
  double pen = 0;
  detail::setNormal(z.x, z.y, z.z);
  // Has to precede glBegin, since a pending line width cannot be set between glBegin and glEnd.
  detail::settleProperties();
  for (wchar_t ch : message) {
    const Outline* g = glyph(*f, static_cast<unsigned>(ch));
    for (const auto& loop : g->loops) {
      glBegin(GL_LINE_LOOP);
      for (const vxBasePoint3d& p : loop) {
        // The pen is inside the mirrored sum, so backward text also runs the other way from the
        // position. With pen 600, point (100,500), slant 0.2 and scale 0.01, x is 8.
        const double x = (pen + p.x + sh * p.y) * xs, y = p.y * ys;
        const vxBasePoint3d w = position + dx * x + dy * y;
        glVertex3d(w.x, w.y, w.z);
      }
      glEnd();
    }
    // Tracking multiplies the advance; values outside 0 to 100 count as 1. A blank has no loops
    // but still moves the pen.
    pen += g->advance * (std::isfinite(tracking) && tracking > 0 && tracking < 100 ? tracking : 1.0);
  }
}

bool graphicsInterface::texturedQuad(const std::wstring& file, const vxBasePoint3d& p0, const vxBasePoint3d& p1,
                                     const vxBasePoint3d& p2, const vxBasePoint3d& p3) {
  GLDRAW_LOG("graphicsInterface::texturedQuad " + detail::pt(p0) + ", " + detail::pt(p2));
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  if (!loadImage(file, w, h, rgba)) return false;
  // Textures of any size: the image is reduced to a power of two no larger than 2048.
  auto pow2 = [](int v) {
    int p = 1;
    while (p * 2 <= v && p < 2048) p *= 2;
    return p;
  };
  // Each side is reduced on its own: 1000 becomes 512 and 5000 becomes 2048. The quad's texture
  // coordinates run from 0 to 1, so its proportions do not change.
  const int tw = pow2(w), th = pow2(h);
  std::vector<std::uint8_t> tex(static_cast<size_t>(tw) * th * 4);
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x)
      std::memcpy(&tex[(static_cast<size_t>(y) * tw + x) * 4],
                  &rgba[(static_cast<size_t>(y * h / th) * w + x * w / tw) * 4], 4);
  GLuint id = 0;
  glGenTextures(1, &id);
  // Settled before the push; otherwise glPopAttrib could undo values that the tracking takes as
  // held by the context.
  detail::settleProperties();
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex.data());
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  // Set directly, without updating the tracked colour, because glPopAttrib below puts the old
  // colour back.
  glColor4f(1, 1, 1, 1);
  // p0 the origin (bottom left), p1 top left, p2 top right, p3 bottom right.
  glBegin(GL_QUADS);
  // The first image row is the top one and lies at t = 0, so the bottom corners take t = 1.
  glTexCoord2d(0, 1);
  glVertex3d(p0.x, p0.y, p0.z);
  glTexCoord2d(0, 0);
  glVertex3d(p1.x, p1.y, p1.z);
  glTexCoord2d(1, 0);
  glVertex3d(p2.x, p2.y, p2.z);
  glTexCoord2d(1, 1);
  glVertex3d(p3.x, p3.y, p3.z);
  glEnd();
  glPopAttrib();
  glDeleteTextures(1, &id);
  return true;
}

}  // namespace gldraw
