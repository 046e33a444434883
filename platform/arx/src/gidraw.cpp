// The drawing protocol: entity colours and the index palette, transparency,
// text styles for drawing, and how the built-in entity kinds draw
// themselves through the geometry they are given.
#include "arx/textcodes.h"
#include <algorithm>
#include <cmath>

#include "arx/acgi.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "dbimpl.h"
#include "strutil.h"

using Acad::ErrorStatus;

// Packs colour values into one word with the method in the top byte, converts between palette
// indexes and RGB, and draws the built-in entity kinds. AcDbEntity::worldDraw tries one cast after
// another on itself, reads the geometry of the kind that matches and hands it to the
// AcGiWorldGeometry of the draw context. Text first gets an AcGiTextStyle filled from its style
// record, is split into lines and runs, and ends in drawTextLine. An entity's colour sits in two
// places, m_color and trueColor in m_rare, which setEntityColor writes together and entityColor
// reads back.
ARX_DEFINE_ABSTRACT_CLASS(AcGiSubEntityTraits, AcRxObject)
ARX_DEFINE_ABSTRACT_CLASS(AcGiGeometry, AcRxObject)
ARX_DEFINE_ABSTRACT_CLASS(AcGiWorldGeometry, AcGiGeometry)
ARX_DEFINE_ABSTRACT_CLASS(AcGiViewportGeometry, AcGiGeometry)
ARX_DEFINE_ABSTRACT_CLASS(AcGiContext, AcRxObject)
ARX_DEFINE_ABSTRACT_CLASS(AcGiViewport, AcRxObject)
ARX_DEFINE_ABSTRACT_CLASS(AcGiCommonDraw, AcRxObject)
ARX_DEFINE_ABSTRACT_CLASS(AcGiWorldDraw, AcGiCommonDraw)
ARX_DEFINE_ABSTRACT_CLASS(AcGiViewportDraw, AcGiCommonDraw)

namespace {
constexpr double kTwoPi = 6.28318530717958647692;

// The standard palette: 1-9 fixed, 10-249 24 hues of 15 degrees with five
// brightness levels, each full and pale, 250-255 greys.
std::uint32_t paletteRGB(int i) {
  static const std::uint32_t fixed[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                          0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  static const std::uint32_t greys[6] = {0x333333, 0x505050, 0x696969, 0x828282, 0xBEBEBE, 0xFFFFFF};
  // An index outside the palette gives black, and the check keeps the table lookups below within
  // bounds.
  if (i < 0 || i > 255) return 0;
  if (i < 10) return fixed[i];
  if (i >= 250) return greys[i - 250];
  static const int levels[5] = {255, 165, 127, 76, 38};
  // The last digit picks the shade: digits 0 and 1 share the first level, 8 and 9 the last. Index
  // 35 has digit 5, so v is 127.
  const int v = levels[(i % 10) / 2];
  // An odd index is pale because its weakest channel is lifted to half of v instead of 0. For
  // index 35 lo is 63, and the whole colour comes out as 0x7F5F3F.
  const int lo = (i % 2) ? v / 2 : 0;
  // Tens of 1 to 24 give hues 0 to 345, so sector runs from 0 to 5 and f is the fraction of the 60
  // degree sector already passed.
  const double hue = (i / 10 - 1) * 15.0;  // degrees
  const int sector = static_cast<int>(hue / 60.0);
  const double f = hue / 60.0 - sector;
  // Interpolates from lo to v. Index 30 has hue 30, f 0.5, v 255 and lo 0, so its green is 127.5
  // rounded to 128.
  auto mix = [&](double t) { return static_cast<int>(std::lround(lo + (v - lo) * t)); };
  int r = 0, g = 0, b = 0;
  // In each sector one channel stays at v, one at lo, and the third moves between them, rising in
  // the even sectors and falling in the odd ones.
  switch (sector) {
    case 0: r = v, g = mix(f), b = lo; break;
    case 1: r = mix(1 - f), g = v, b = lo; break;
    case 2: r = lo, g = v, b = mix(f); break;
    case 3: r = lo, g = mix(1 - f), b = v; break;
    case 4: r = mix(f), g = lo, b = v; break;
    default: r = v, g = lo, b = mix(1 - f); break;
  }
  return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}
}  // namespace

// Index 0 means by block and 256 by layer. Any other value outside 1 to 255 also becomes by layer,
// so no invalid index is ever stored.
void AcCmEntityColor::setColorIndex(int index) {
  if (index == 0) {
    m_value = static_cast<std::uint32_t>(kByBlock) << 24;
  } else if (index == 256 || index < 0 || index > 256) {
    m_value = static_cast<std::uint32_t>(kByLayer) << 24;
  } else {
    m_value = (static_cast<std::uint32_t>(kByACI) << 24) | static_cast<std::uint32_t>(index);
  }
}

// Undoes setColorIndex. A colour held as RGB has no index of its own and reports 7; lookUpACI
// finds the nearest one.
int AcCmEntityColor::colorIndex() const {
  switch (colorMethod()) {
    case kByBlock: return 0;
    case kByLayer: return 256;
    case kByACI: return static_cast<int>(m_value & 0xFFFF);
    default: return 7;
  }
}

void AcCmEntityColor::setRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  m_value = (static_cast<std::uint32_t>(kByColor) << 24) | (static_cast<std::uint32_t>(r) << 16) |
            (static_cast<std::uint32_t>(g) << 8) | b;
}

// The low bits of a palette colour hold an index, not channels, so red, green and blue go through
// the palette first. Other methods read their byte straight from the packed word.
std::uint8_t AcCmEntityColor::red() const {
  return isByACI() ? (lookUpRGB(static_cast<std::uint8_t>(colorIndex())) >> 16) & 0xFF : (m_value >> 16) & 0xFF;
}
std::uint8_t AcCmEntityColor::green() const {
  return isByACI() ? (lookUpRGB(static_cast<std::uint8_t>(colorIndex())) >> 8) & 0xFF : (m_value >> 8) & 0xFF;
}
std::uint8_t AcCmEntityColor::blue() const {
  return isByACI() ? lookUpRGB(static_cast<std::uint8_t>(colorIndex())) & 0xFF : m_value & 0xFF;
}

std::uint32_t AcCmEntityColor::lookUpRGB(std::uint8_t index) { return paletteRGB(index); }

// Nearest palette entry by squared distance in RGB, found by trying every candidate.
std::uint8_t AcCmEntityColor::lookUpACI(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  int best = 7;
  long bestD = -1;
  // Index 0 is left out because it stands for by block, not for a colour of its own.
  for (int i = 1; i < 256; ++i) {
    const std::uint32_t c = paletteRGB(i);
    const long dr = static_cast<long>((c >> 16) & 0xFF) - r, dg = static_cast<long>((c >> 8) & 0xFF) - g,
               db = static_cast<long>(c & 0xFF) - b;
    const long d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index on a tie. Pure red is both 1 and 10 in the
    // palette, and the answer is 1. A negative bestD marks that nothing has been compared yet.
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(best);
}

// The method is in the top byte and alpha in the lowest. An unknown method is refused before
// either member changes.
bool AcCmTransparency::serializeIn(std::uint32_t v) {
  const std::uint32_t method = v >> 24;
  if (method > kByAlpha) return false;
  m_method = static_cast<transparencyMethod>(method);
  m_alpha = static_cast<std::uint8_t>(v & 0xFF);
  // Alpha has a meaning only for kByAlpha; for the other methods the stored byte is replaced by
  // 255, whatever came in.
  if (m_method != kByAlpha) m_alpha = 255;
  return true;
}

// Resets the output before filling it, so nothing of an earlier style survives. A null record
// returns before that and leaves the output as it was.
ErrorStatus AcGiTextStyle::fromAcDbTextStyle(AcGiTextStyle& out, const AcDbTextStyleTableRecord* rec) {
  if (!rec) return Acad::eNullObjectPointer;
  out = AcGiTextStyle();
  const std::wstring file = rec->fileName();
  out.setFileName(file);
  out.setBigFontFileName(rec->bigFontFileName());
  out.setTextSize(rec->textSize());
  out.setXScale(rec->xScale());
  out.setObliquingAngle(rec->obliquingAngle());
  // A TrueType file names the typeface by its stem ("arial.ttf": "arial").
  std::wstring lower = file;
  for (auto& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  const size_t dot = lower.rfind(L'.');
  // The comparison uses the lower-case copy, so ".TTF" matches too. Both strings have the same
  // length, so dot is valid in the original as well.
  if (dot != std::wstring::npos && (lower.substr(dot) == L".ttf" || lower.substr(dot) == L".otf")) {
    const size_t slash = file.find_last_of(L"/\\");
    const size_t from = slash == std::wstring::npos ? 0 : slash + 1;
    // Cuts the stem from the original string to keep its case: "fonts/Arial.TTF" has from 6 and
    // dot 11, which gives "Arial". No slash can follow the dot here, so the length cannot go
    // negative.
    out.setFont(file.substr(from, dot - from), false, false, 0, 0);
  }
  return Acad::eOk;
}

// Opens the record, lets the other overload do the work and closes it whatever the result. If the
// open fails, the output is not touched.
ErrorStatus AcGiTextStyle::fromAcDbTextStyle(AcGiTextStyle& out, const AcDbObjectId& styleId) {
  AcDbTextStyleTableRecord* rec = nullptr;
  const ErrorStatus es = acdbOpenObject(rec, styleId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  const ErrorStatus r = fromAcDbTextStyle(out, rec);
  rec->close();
  return r;
}

// A trueColor of zero or more wins over the index; a negative one means that the entity has only
// an index.
AcCmEntityColor AcDbEntity::entityColor() const {
  AcCmEntityColor c;
  const std::int32_t rgb = m_rare.get().trueColor;
  if (rgb >= 0)
    c.setRGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  else
    c.setColorIndex(m_color.colorIndex());
  return c;
}

// Keeps the index and the true colour in step. An unsupported method is refused before either of
// them changes.
ErrorStatus AcDbEntity::setEntityColor(const AcCmEntityColor& c) {
  ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  if (c.isByColor()) {
    // The nearest palette index is stored beside the exact RGB, so code that reads only m_color
    // still gets a close colour.
    m_color = AcCmColor(AcCmEntityColor::lookUpACI(c.red(), c.green(), c.blue()));
    const auto rgb = static_cast<std::int32_t>(c.color() & 0xFFFFFF);
    m_rare.change([&](AcDbEntityRare& v) { v.trueColor = rgb; });
    return Acad::eOk;
  }
  if (!c.isByACI() && !c.isByBlock() && !c.isByLayer()) return Acad::eInvalidInput;
  m_color = AcCmColor(static_cast<std::uint16_t>(c.colorIndex()));
  // Clears an earlier true colour; otherwise entityColor would go on returning it instead of the
  // new index.
  m_rare.change([](AcDbEntityRare& v) { v.trueColor = -1; });
  return Acad::eOk;
}

ErrorStatus AcDbEntity::setTransparency(const AcCmTransparency& t) {
  ErrorStatus es = assertWriteEnabled();
  if (es != Acad::eOk) return es;
  m_transparency = t;
  return Acad::eOk;
}

// Does nothing by default; a kind that draws per viewport overrides it, as AcDbRasterImage does.
void AcDbEntity::viewportDraw(AcGiViewportDraw*) {}

namespace {
// Points of the vertices of a polyline with vertex objects, as it places them.
std::vector<AcGePoint3d> vertexPositions(const AcDbPolylineWithVertices* pl) {
  std::vector<AcGePoint3d> pts;
  // Null for a 3D polyline. A 2D polyline converts its vertices itself through vertexPosition, so
  // their raw position is not used for it.
  const auto* p2 = AcDb2dPolyline::cast(pl);
  for (const AcDbObjectId& id : pl->vertexIds()) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) continue;
    if (auto* v2 = AcDb2dVertex::cast(o))
      pts.push_back(p2 ? p2->vertexPosition(*v2) : v2->position());
    else if (auto* v3 = AcDb3dPolylineVertex::cast(o))
      pts.push_back(v3->position());
    o->close();
  }
  return pts;
}

bool drawPolyfaceMesh(const AcDbPolyFaceMesh* mesh, AcGiWorldGeometry& g) {
  std::vector<AcGePoint3d> pts;
  std::vector<std::int32_t> faces;
  for (const AcDbObjectId& id : mesh->vertexIds()) {
    AcDbMeshVertex* v = nullptr;
    if (acdbOpenObject(v, id, AcDb::kForRead) != Acad::eOk) continue;
    const int flags = v->vertexFlags();
    // Bit 64 marks a position and bit 128 alone a face record. A position may carry both bits, so
    // 64 has to be tested first.
    if (flags & 64) {
      pts.push_back(v->position());
    } else if (flags & 128) {
      std::vector<std::int32_t> loop;
      for (int k = 0; k < 4; ++k) {
        // Face indexes count from 1 and may be negative, the sign marking a hidden edge; it is
        // dropped here. Zero means an unused corner.
        const int idx = std::abs(v->faceVertexAt(k));
        if (idx >= 1) loop.push_back(idx - 1);
      }
      if (loop.size() >= 3) {
        // The shell takes each face as a corner count followed by indexes from 0. Corners 1, 2,
        // -3, 0 become 3, 0, 1, 2.
        faces.push_back(static_cast<std::int32_t>(loop.size()));
        faces.insert(faces.end(), loop.begin(), loop.end());
      }
    }
    v->close();
  }
  // Faces naming missing vertices are dropped by the renderer.
  if (pts.empty() || faces.empty()) return true;
  g.shell(static_cast<std::uint32_t>(pts.size()), pts.data(), static_cast<std::uint32_t>(faces.size()), faces.data());
  return true;
}

bool drawPolygonMesh(const AcDbPolygonMesh* mesh, AcGiWorldGeometry& g) {
  std::vector<AcGePoint3d> pts;
  for (const AcDbObjectId& id : mesh->vertexIds()) {
    AcDbMeshVertex* v = nullptr;
    if (acdbOpenObject(v, id, AcDb::kForRead) != Acad::eOk) continue;
    pts.push_back(v->position());
    v->close();
  }
  const int m = mesh->meshCount(0), n = mesh->meshCount(1);
  // The mesh call gets a bare pointer, so m times n points must really be there. The product is
  // formed in size_t so that large counts do not overflow int.
  if (m < 1 || n < 1 || static_cast<size_t>(m) * static_cast<size_t>(n) > pts.size()) return true;
  g.mesh(static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(n), pts.data());
  return true;
}

void drawFrustum(const AcDb3dSolid* s, AcGiWorldGeometry& g) {
  double h = 0, xr = 0, yr = 0, tr = 0;
  s->getFrustum(h, xr, yr, tr);
  const AcGeMatrix3d m = s->transform();
  // Gives the top ellipse the proportions of the base: radii 4 and 2 with a top radius of 2 make
  // ty 1. A zero xr would divide by zero, so ty is then 0.
  const double ty = xr != 0 ? yr * tr / xr : 0;
  constexpr int n = 48;
  std::vector<AcGePoint3d> base, top;
  // Runs to n inclusive, so the 49th point falls on the first and closes the ring. The body is
  // centred on its own origin, from -h/2 to h/2, before the transform places it.
  for (int i = 0; i <= n; ++i) {
    const double a = kTwoPi * i / n;
    base.push_back(AcGePoint3d(xr * std::cos(a), yr * std::sin(a), -h / 2).transformBy(m));
    top.push_back(AcGePoint3d(tr * std::cos(a), ty * std::sin(a), h / 2).transformBy(m));
  }
  g.polyline(n + 1, base.data());
  g.polyline(n + 1, top.data());
  // Four side lines, at samples 0, 12, 24 and 36. With a top radius of 0 they meet at the apex.
  for (int i = 0; i < n; i += n / 4) {
    const AcGePoint3d side[2] = {base[static_cast<size_t>(i)], top[static_cast<size_t>(i)]};
    g.polyline(2, side);
  }
}
// A line of text from its baseline start, with its stacked pieces and the
// lines under and over its marked pieces; pieces are placed by the average
// face's widths (acdbTextLineWidth).
void drawTextLine(AcGiWorldGeometry& g, const AcGePoint3d& at, const AcGeVector3d& n, const AcGeVector3d& dir,
                  const AcDbTextLine& line, const AcGiTextStyle& style) {
  const std::wstring s = acdbTextOfLine(line);
  if (s.empty()) return;
  const bool stacked = std::any_of(line.begin(), line.end(), [](const AcDbTextRun& r) { return r.stack != 0; });
  // Without stacked pieces the whole line goes out as one string, and the loop below adds only the
  // rules under and over it. With them, each run is drawn on its own.
  if (!stacked) g.text(at, n, dir, s.c_str(), -1, false, style);
  const AcGeVector3d up = n.crossProduct(dir).normal();
  const double h = style.textSize();
  AcGiTextStyle small = style;
  small.setTextSize(0.7 * h);
  const auto smallWidth = [&](const std::wstring& text) {
    AcDbTextRun piece;
    piece.text = text;
    return acdbTextLineWidth({piece}, 0.7 * h, style.xScale());
  };
  double x = 0;
  for (const AcDbTextRun& r : line) {
    // Offsets along the line are plain multiples of dir, so dir must have unit length.
    const AcGePoint3d from = at + dir * x;
    const double w = acdbTextLineWidth({r}, h, style.xScale());
    x += w;
    if (stacked && !r.stack) g.text(from, n, dir, r.text.c_str(), -1, false, style);
    if (r.stack == L'#') {
      // Numerator upper left, denominator lower right, a slash between.
      const double wu = smallWidth(r.upper);
      const double ws = smallWidth(L"/");
      // The small text is 0.7 h high, so raised by 0.35 h it ends at 1.05 h, where the slash ends
      // too.
      g.text(from + up * (0.35 * h), n, dir, r.upper.c_str(), -1, false, small);
      g.text(from + dir * (wu + ws) - up * (0.15 * h), n, dir, r.lower.c_str(), -1, false, small);
      const AcGePoint3d p[2] = {from + dir * (wu + 0.1 * ws) - up * (0.15 * h),
                                from + dir * (wu + 0.9 * ws) + up * (1.05 * h)};
      g.polyline(2, p);
    } else if (r.stack) {
      // Numerator over denominator, each centred; '/' with a bar at half the height.
      const double wu = smallWidth(r.upper);
      const double wl = smallWidth(r.lower);
      // The numerator starts at 0.6 h and the denominator reaches from -0.3 h to 0.4 h, which
      // leaves room for the bar at 0.5 h. With w 10 and wu 6 the numerator is moved in by 2.
      g.text(from + dir * ((w - wu) / 2.0) + up * (0.6 * h), n, dir, r.upper.c_str(), -1, false, small);
      g.text(from + dir * ((w - wl) / 2.0) - up * (0.3 * h), n, dir, r.lower.c_str(), -1, false, small);
      if (r.stack == L'/') {
        const AcGePoint3d p[2] = {from + up * (0.5 * h), from + up * (0.5 * h) + dir * w};
        g.polyline(2, p);
      }
    }
    if (r.underline) {
      const AcGePoint3d p[2] = {from - up * (0.2 * h), from - up * (0.2 * h) + dir * w};
      g.polyline(2, p);
    }
    if (r.overline) {
      const AcGePoint3d p[2] = {from + up * (1.2 * h), from + up * (1.2 * h) + dir * w};
      g.polyline(2, p);
    }
  }
}
}  // namespace

// Returns true when the entity needs no further drawing, even if it had nothing to show, and false
// for a kind not handled here. A null context counts as done.
bool AcDbEntity::worldDraw(AcGiWorldDraw* wd) {
  if (!wd) return true;
  AcGiWorldGeometry& g = wd->geometry();
  if (auto* l = AcDbLine::cast(this)) {
    const AcGePoint3d p[2] = {l->startPoint(), l->endPoint()};
    g.polyline(2, p);
    return true;
  }
  if (auto* pl = AcDbPolyline::cast(this)) {
    g.pline(*pl, 0, 0);
    return true;
  }
  if (auto* a = AcDbArc::cast(this)) {
    const AcGeVector3d n = a->normal();
    AcGeVector3d start = acgeArbitraryXAxis(n);
    start.rotateBy(a->startAngle(), n);
    double sweep = std::fmod(a->endAngle() - a->startAngle(), kTwoPi);
    // The sweep must be positive: from 270 to 90 degrees gives -180, plus 360 makes 180. Equal
    // angles give a full circle.
    if (!(sweep > 0)) sweep += kTwoPi;
    g.circularArc(a->center(), a->radius(), n, start * a->radius(), sweep);
    return true;
  }
  if (auto* c = AcDbCircle::cast(this)) {
    g.circle(c->center(), c->radius(), c->normal());
    return true;
  }
  if (auto* t = AcDbText::cast(this)) {
    AcGiTextStyle style;
    if (AcGiTextStyle::fromAcDbTextStyle(style, t->textStyle()) != Acad::eOk) style = AcGiTextStyle();
    // The entity's own height, width factor and oblique angle replace those of the style, so they
    // are set after it is loaded.
    style.setTextSize(t->height());
    style.setXScale(t->widthFactor());
    style.setObliquingAngle(t->oblique());
    const AcGeVector3d n = t->normal();
    AcGeVector3d dir = acgeArbitraryXAxis(n);
    dir.rotateBy(t->rotation(), n);
    drawTextLine(g, t->position(), n, dir, acdbTextRuns(t->textString()), style);
    return true;
  }
  if (auto* m = AcDbMText::cast(this)) {
    AcGiTextStyle style;
    if (AcGiTextStyle::fromAcDbTextStyle(style, m->textStyle()) != Acad::eOk) style = AcGiTextStyle();
    const double h = m->textHeight();
    // Only the size comes from the entity here; width scale and oblique angle stay those of the
    // style.
    style.setTextSize(h);
    const AcGeVector3d n = m->normal(), dir = m->direction();
    const AcGeVector3d up = n.crossProduct(dir).normal();
    const double xScale = style.xScale();
    const std::vector<AcDbTextLine> lines =
        acdbWrapTextLines(acdbMTextLines(m->contents()), m->width(),
                          [&](const AcDbTextLine& l) { return acdbTextLineWidth(l, h, xScale); });
    const double step = m->lineSpacing();
    // Height from the top of the first line to the last baseline: three lines with h 2 and step 3
    // make 8.
    const double block = h + step * static_cast<double>(lines.size() - 1);
    // Attachment counts 1 to 9 by rows from the top left, so 5 gives column 1 and row 1, the
    // middle. For the block of 8 above, the first baseline then lies 2 above the location and the
    // last 4 below it.
    const int column = (m->attachment() - 1) % 3, row = (m->attachment() - 1) / 3;
    // Baseline of the first line: one height below the block's top.
    const AcGePoint3d first = m->location() + up * (block * row / 2.0 - h);
    for (size_t i = 0; i < lines.size(); ++i) {
      const double w = acdbTextLineWidth(lines[i], h, xScale);
      // Each line is shifted by its own width, not by that of the block: not at all for column 0,
      // by half for 1 and fully for 2.
      drawTextLine(g, first - up * (step * static_cast<double>(i)) - dir * (w * column / 2.0), n, dir, lines[i], style);
    }
    return true;
  }
  if (auto* p = AcDbPoint::cast(this)) {
    const AcGePoint3d pt = p->position();
    g.polyline(1, &pt);
    return true;
  }
  if (auto* br = AcDbBlockReference::cast(this)) {
    AcDbBlockTableRecord* btr = nullptr;
    if (acdbOpenObject(btr, br->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return true;
    // The push and pop must stay paired around the draw, or the block's transform would carry over
    // to whatever is drawn next.
    g.pushModelTransform(br->blockTransform());
    g.draw(btr);
    g.popModelTransform();
    btr->close();
    return true;
  }
  // Both mesh kinds are tested before the general polyline with vertices, which would otherwise
  // join their vertices into one line.
  if (auto* pf = AcDbPolyFaceMesh::cast(this)) return drawPolyfaceMesh(pf, g);
  if (auto* pm = AcDbPolygonMesh::cast(this)) return drawPolygonMesh(pm, g);
  if (auto* pv = AcDbPolylineWithVertices::cast(this)) {
    std::vector<AcGePoint3d> pts = vertexPositions(pv);
    // Closes the loop by repeating the first point; with two points that would only retrace the
    // same segment.
    if (pv->isClosed() && pts.size() > 2) pts.push_back(pts.front());
    if (!pts.empty()) g.polyline(static_cast<std::uint32_t>(pts.size()), pts.data());
    return true;
  }
  if (auto* s = AcDb3dSolid::cast(this)) {
    if (s->isFrustum()) drawFrustum(s, g);
    return true;
  }
  return false;
}
