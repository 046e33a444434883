// Stroke fonts in shape-definition form (parser and interpreter), text
// through TrueType or the stroke fonts, and dashed linetypes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "GsDraw.h"
#include "gldraw/gldraw.h"

using gldraw::graphicsInterface;

namespace {

// A value of a data line: "0..." hexadecimal, else decimal with a sign.
bool readValue(std::string tok, int& out) {
  while (!tok.empty() && (tok.front() == ' ' || tok.front() == '(')) tok.erase(tok.begin());
  // Together with the trimming before and after, this turns " (12) " into "12".
  const size_t close = tok.find(')');
  if (close != std::string::npos) tok.resize(close);
  while (!tok.empty() && tok.back() == ' ') tok.pop_back();
  if (tok.empty()) return false;
  char* end = nullptr;
  // The leading zero alone selects the base: "012" gives 18 and "0A" gives 10, while "12" gives 12
  // and "-5" gives -5.
  const long v = tok[0] == '0' ? std::strtol(tok.c_str(), &end, 16) : std::strtol(tok.c_str(), &end, 10);
  // Text after the digits is tolerated; a token fails when it has no digits at its start or its
  // value lies beyond a million either way.
  if (end == tok.c_str() || v < -1000000 || v > 1000000) return false;
  out = static_cast<int>(v);
  return true;
}

// Sixteen directions counterclockwise from +x. They are not unit vectors: the larger component is
// 1, so a diagonal of length 2 moves 2 in x and 2 in y.
const vxBaseVector3d kDirections[16] = {{1, 0, 0},  {1, 0.5, 0},  {1, 1, 0},  {0.5, 1, 0},   {0, 1, 0},   {-0.5, 1, 0},
                                        {-1, 1, 0}, {-1, 0.5, 0}, {-1, 0, 0}, {-1, -0.5, 0}, {-1, -1, 0}, {-0.5, -1, 0},
                                        {0, -1, 0}, {0.5, -1, 0}, {1, -1, 0}, {1, -0.5, 0}};

// Draws shapes of one font with one work matrix.
struct ShapeRun {
  const vxShapeFont& font;
  vxBaseMatrix4d work;  // font units to world, without the translation
  // World position of the current character's start; vxDrawShapeText moves it on after each
  // character.
  vxBasePoint3d origin;
  // Decides only whether the command following a 14 is run or skipped.
  bool vertical = false;

  vxBasePoint3d world(const vxBasePoint3d& p) const { return origin + (work * vxBaseVector3d{p.x, p.y, p.z}); }

  mutable std::vector<vxBasePoint3d> worldPoints{};  // room kept from one stroke to the next

  // Ends the current stroke. Fewer than two points make no line and are dropped, so a flush after
  // a lone pen-down draws nothing.
  void flush(std::vector<vxBasePoint3d>& pts) const {
    if (pts.size() > 1) {
      std::vector<vxBasePoint3d>& w = worldPoints;
      w.clear();
      for (const auto& p : pts) w.push_back(world(p));
      graphicsInterface::lineStrip(static_cast<int>(w.size()), w.data());
    }
    pts.clear();
  }

  // Interprets one shape from pos (font units); answers the end position.
  vxBasePoint3d run(const vxShapeChar& sc, vxBasePoint3d pos, int depth) const {
    const std::vector<int>& v = sc.values;
    std::vector<vxBasePoint3d> pts;
    std::vector<vxBasePoint3d> saved;
    bool pen = true;
    double f = 1.0;
    auto moveBy = [&](double dx, double dy) {
      pos = {pos.x + dx, pos.y + dy, 0};
      if (pen) pts.push_back(pos);
    };
    size_t i = 0;
    // Skips the command at i with its values (for a non-vertical font).
    auto skipCommand = [&]() {
      // Must consume as many values per command as the main loop does, or the operands of a
      // skipped command would be read as commands.
      if (i >= v.size()) return;
      const int c = v[i++];
      if (c == 3 || c == 4 || c == 7) {
        ++i;
      } else if (c == 8) {
        i += 2;
      } else if (c == 9) {
        while (i + 1 < v.size() && !(v[i] == 0 && v[i + 1] == 0)) i += 2;
        i += 2;
      }
    };
    // A shape may end without a closing 0; the flush after the loop draws its last stroke.
    while (i < v.size()) {
      const int c = v[i++];
      // The value packs length and direction as two hexadecimal digits: 36 is 0x24, length 2 in
      // direction 4, so the pen moves 2 * f straight up.
      if (c > 14) {
        const double len = c / 16;
        const vxBaseVector3d& d = kDirections[c % 16];
        moveBy(f * len * d.x, f * len * d.y);
        continue;
      }
      switch (c) {
        case 0: flush(pts); return pos;
        case 1:
          // The stroke begins at the present position, so the next move draws a line from here.
          pts.push_back(pos);
          pen = true;
          break;
        case 2:
          flush(pts);
          pen = false;
          break;
        case 3:
          // A divisor of 0 leaves the scale alone, but its value is still stepped over.
          if (i < v.size() && v[i] != 0) f /= v[i];
          ++i;
          break;
        case 4:
          if (i < v.size()) f *= v[i];
          ++i;
          break;
        case 5: saved.push_back(pos); break;
        case 6:
          // A pop without a saved position is ignored. Flushing before the jump keeps the way back
          // from being drawn as a line, and the restored point starts the next stroke.
          if (!saved.empty()) {
            flush(pts);
            pos = saved.back();
            saved.pop_back();
            if (pen) pts.push_back(pos);
          }
          break;
        case 7:
          if (i < v.size()) {
            const int code = v[i++];
            const vxShapeChar* nested = font.find(code);
            // The limit ends shapes that call themselves: the outermost run has depth 0 and the
            // deepest 8, nine runs in all. Unknown codes are passed over.
            if (nested && depth < 8) {
              // The nested run draws its own strokes, so this one is finished first; afterwards
              // drawing goes on from where the nested shape ended.
              flush(pts);
              pos = run(*nested, pos, depth + 1);
              if (pen) pts.push_back(pos);
            }
          }
          break;
        case 8:
          // A pair cut off by the end of the values makes no move, and stepping past it ends the
          // loop.
          if (i + 1 < v.size()) moveBy(v[i], v[i + 1]);
          i += 2;
          break;
        case 9:
          // Pairs run up to 0,0; the step after the loop passes over that closing pair.
          while (i + 1 < v.size() && !(v[i] == 0 && v[i + 1] == 0)) {
            moveBy(v[i], v[i + 1]);
            i += 2;
          }
          i += 2;
          break;
        case 14:
          // Horizontal text drops the one command that follows, together with its operands.
          if (!vertical) skipCommand();
          break;
        default: break;  // arcs (10 to 13) are not drawn
      }
    }
    flush(pts);
    return pos;
  }
};

// Null text gives no lines. Empty lines are kept, because load pairs header and data by position.
std::vector<std::string> splitLines(const char* text) {
  std::vector<std::string> lines;
  std::istringstream in(text ? text : "");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}
}  // namespace

// Reads a header of the form *code,count,name and its data line. "*65,3,A" with "020,044,0" gives
// code 65 and the values 32, 68 and 0. Only a bad header makes it fail; out is then untouched.
bool vxShapeFont::parsePair(const std::string& header, const std::string& data, vxShapeChar& out) {
  if (header.size() < 2 || header[0] != '*') return false;
  const size_t c1 = header.find(',');
  const size_t c2 = c1 == std::string::npos ? std::string::npos : header.find(',', c1 + 1);
  if (c2 == std::string::npos) return false;
  const std::string codeText = header.substr(1, c1 - 1);
  int code = 0;
  // A header with this word instead of a number shares code 0, the entry that describes the font
  // itself.
  if (codeText.rfind("UNIFONT", 0) == 0)
    code = 0;
  else if (!readValue(codeText, code))
    return false;
  int count = 0;
  // An unreadable count becomes 0, which leaves a shape without values rather than rejecting it.
  if (!readValue(header.substr(c1 + 1, c2 - c1 - 1), count)) count = 0;
  out = vxShapeChar();
  out.code = code;
  out.count = count;
  const std::string name = header.substr(c2 + 1);
  out.name.assign(name.begin(), name.end());
  std::string tok;
  std::istringstream in(data);
  // Stops at count values and passes over unreadable tokens, so values can be shorter than count;
  // the interpreter therefore checks its index against the size.
  while (static_cast<int>(out.values.size()) < count && std::getline(in, tok, ',')) {
    int v = 0;
    if (readValue(tok, v)) out.values.push_back(v);
  }
  return true;
}

// Takes the lines two by two and stops at END in either place. A rejected pair is skipped whole,
// which keeps the pairing, and a repeated code replaces the earlier shape.
void vxShapeFont::load(const std::vector<std::string>& lines) {
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    if (lines[i] == "END" || lines[i + 1] == "END") break;
    vxShapeChar sc;
    if (!parsePair(lines[i], lines[i + 1], sc)) continue;
    if (sc.code == 0) {
      // Both commas are certain here, since parsePair has accepted the header.
      const size_t c2 = lines[i].find(',', lines[i].find(',') + 1);
      m_name = lines[i].substr(c2 + 1);
    }
    m_shapes[sc.code] = std::move(sc);
  }
}

const vxShapeChar* vxShapeFont::find(int code) const {
  auto it = m_shapes.find(code);
  return it == m_shapes.end() ? nullptr : &it->second;
}

// The first value of entry 0, or 1.0 when it is missing or not positive. The result is at least 1,
// so vxDrawShapeText can divide by it.
double vxShapeFont::above() const {
  const vxShapeChar* h = find(0);
  return h && !h->values.empty() && h->values[0] > 0 ? h->values[0] : 1.0;
}

// Maps a name, without regard to case, to one of three built-in fonts and parses that font at its
// first use. The reference stays valid because the fonts are static; names not listed get font 1.
const vxShapeFont& vxShapeFont::forFileName(const std::wstring& fileName) {
  static vxShapeFont fonts[3];
  static bool loaded[3] = {false, false, false};
  std::wstring n = fileName;
  for (auto& c : n) c = static_cast<wchar_t>(std::towlower(c));
  int which = 1;
  if (n.empty() || n == L"txt" || n == L"txt.shx")
    which = 2;
  else if (n == L"romans" || n == L"romans.shx" || n == L"romanc" || n == L"romanc.shx" || n == L"romand" ||
           n == L"romand.shx")
    which = 0;
  if (!loaded[which]) {
    fonts[which].load(splitLines(vxBuiltinFontText(which)));
    loaded[which] = true;
  }
  return fonts[which];
}

AcGePoint3d vxDrawShapeText(const vxShapeFont& font, const std::wstring& message, const AcGePoint3d& position,
                            const AcGeVector3d& normal, double angle, double height, double widthFactor,
                            bool vertical) {
  // Such values would spoil every point, so nothing is drawn and the start position is returned
  // unchanged.
  if (!std::isfinite(angle) || !std::isfinite(height) || !std::isfinite(widthFactor)) return position;
  const double u = 1.0 / font.above();
  const AcGePlane plane(position, normal);
  AcGePoint3d o;
  AcGeVector3d ax, ay;
  // The angle counts from the plane's own x axis; vxGiGeometryFA::text measures its rotation on a
  // plane built the same way, so the two agree.
  plane.getCoordSystem(o, ax, ay);
  const AcGeVector3d n = plane.normal();
  AcGeVector3d dx = ax;
  dx.rotateBy(angle, n);
  const AcGeVector3d dy = n.crossProduct(dx);
  // With above() 21 and height 2.5, a stroke 21 units high comes out 2.5 high. The width factor
  // stretches x alone.
  const double sx = widthFactor * height * u, sy = height * u;
  ShapeRun run{font, {}, vxToBase(position), vertical};
  for (int r = 0; r < 3; ++r) {
    const double x[3] = {dx.x, dx.y, dx.z}, y[3] = {dy.x, dy.y, dy.z}, z[3] = {n.x, n.y, n.z};
    // The columns are the text's x direction, its y direction and the normal, so work turns and
    // scales but does not move.
    run.work.m[r][0] = x[r] * sx;
    run.work.m[r][1] = y[r] * sy;
    run.work.m[r][2] = z[r];
  }
  graphicsInterface::setNormal(vxToBase(n));
  for (wchar_t ch : message) {
    const int code = static_cast<int>(ch);
    // These two codes draw nothing and do not advance the position.
    if (code == 9 || code == 0xF8FB) continue;
    const vxShapeChar* sc = font.find(code);
    // A character the font lacks is shown as a question mark, or left out without advance if that
    // is missing too.
    if (!sc) sc = font.find(0x3F);
    if (!sc) continue;
    // Each character runs from 0,0 in font units, and its end point, taken through world, becomes
    // the origin of the next.
    const vxBasePoint3d end = run.run(*sc, {0, 0, 0}, 0);
    run.origin = run.world(end);
  }
  return {run.origin.x, run.origin.y, run.origin.z};
}

bool vxGiGeometryFA::text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                          const wchar_t* msg, std::int32_t length, bool, const AcGiTextStyle& style) const {
  if (!msg) return true;
  std::wstring typeface;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style.font(typeface, bold, italic, charset, pitch);
  const double rotation = direction.angleOnPlane(AcGePlane(position, normal));
  std::wstring text = msg;
  if (!typeface.empty()) {
    // The string has been copied up to its terminator, so msg needs one even when a length is
    // given. A negative length keeps it whole.
    if (length >= 0 && static_cast<size_t>(length) < text.size()) text.resize(static_cast<size_t>(length));
    graphicsInterface::text(text, typeface, bold, italic, charset, pitch, style.textSize(), style.xScale(),
                            style.obliquingAngle(), style.trackingPercent(), style.isBackward(), style.isUpsideDown(),
                            style.isVertical(), style.isOverlined(), style.isUnderlined(), vxToBase(position),
                            vxToBase(normal), rotation * 180.0 / kVxPi);
    return true;
  }
  const std::wstring file = style.fileName().empty() ? L"txt" : style.fileName();
  vxDrawShapeText(vxShapeFont::forFileName(file), text, position, normal, rotation, style.textSize(), style.xScale(),
                  style.isVertical());
  return true;
}

// ---------------------------------------------------------------- linetypes

void vxGiGeometryFA::linetypePolyline(std::uint32_t n, const AcGePoint3d* points, const AcGeVector3d* normal) const {
  if (n == 0 || !points || n > 4000000) return;
  const vxGiSubEntityTraits* t = vxGsDrawState::get().traits;
  // Without traits, a linetype or a usable pattern, control falls through to the solid line strip
  // below.
  if (t && !t->lineTypeId().isNull()) {
    AcDbLinetypeTableRecord* lt = nullptr;
    if (acdbOpenObject(lt, t->lineTypeId(), AcDb::kForRead) == Acad::eOk) {
      const double pattern = lt->patternLength();
      if (pattern > 0 && std::isfinite(pattern) && lt->numDashes() > 0) {
        double ltscale = 1.0;
        AcDbTypedValueArray v;
        if (lt->database() && lt->database()->getHeaderVariable(L"$LTSCALE", v) && !v.empty() && v[0].dbl > 0)
          ltscale = v[0].dbl;
        // The record must stay open during this call, as drawDashed reads the dashes from it.
        drawDashed(n, points, lt, ltscale * t->lineTypeScale());
        lt->close();
        return;
      }
      lt->close();
    }
  }
  // A two-point line without length draws nothing.
  if (n == 2 && points[0].isEqualTo(points[1], AcGeTol())) return;
  std::vector<vxBasePoint3d> p;
  p.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) p.push_back(vxToBase(points[i]));
  vxBaseVector3d nv;
  if (normal) nv = vxToBase(*normal);
  graphicsInterface::lineStrip(static_cast<int>(n), p.data(), normal ? &nv : nullptr);
}

void vxGiGeometryFA::drawDashed(std::uint32_t n, const AcGePoint3d* pts, const AcDbLinetypeTableRecord* lt,
                                double s) const {
  if (n < 2) return;
  const double P = lt->patternLength() * s;
  const double D = std::fabs(lt->dashLengthAt(0)) * s;
  // Written as a negated comparison so that a pattern length that is not a number also returns
  // here.
  if (!(P > 1e-10) || !std::isfinite(P) || !std::isfinite(D)) return;
  double ltscale = 1.0;
  AcDbTypedValueArray hv;
  if (lt->database() && lt->database()->getHeaderVariable(L"$LTSCALE", hv) && !hv.empty() && hv[0].dbl > 0)
    ltscale = hv[0].dbl;
  // Dashes gather here as point pairs and are drawn at the end; dots and texts are drawn at once.
  std::vector<vxBasePoint3d> pieces;
  auto line = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
    pieces.push_back(vxToBase(a));
    pieces.push_back(vxToBase(b));
  };
  bool skipFirst = true;
  const int nd = lt->numDashes();
  for (std::uint32_t k = 0; k + 1 < n; ++k) {
    const AcGePoint3d a = pts[k], b = pts[k + 1];
    const double L = a.distanceTo(b);
    if (!(L > 1e-10) || !std::isfinite(L)) continue;
    const AcGeVector3d d = (b - a) / L;
    // Half of the remainder and first dash goes to each end, so the line starts and ends with a
    // stroke. For L 10, P 3 and D 2, h is (1 + 2) / 2 = 1.5 and 7 remains between.
    const double h = (std::fmod(L, P) + D) / 2;
    // More than 100000 patterns on one segment are too fine to see: solid.
    if (h > L || L / P > 100000) {
      line(a, b);
      continue;
    }
    line(a, a + d * h);
    const double R = L - 2 * h;
    double covered = 0;
    AcGePoint3d pos = a + d * h;
    bool on = true;
    // Bounded: a pattern of tiny dashes on a long line stops after a million rounds.
    for (int rounds = 0; on && covered <= R && rounds < 1000000; ++rounds) {
      for (int j = 0; j < nd && on; ++j) {
        if (skipFirst) {
          skipFirst = false;
          continue;
        }
        double len = lt->dashLengthAt(j) * s;
        if (!std::isfinite(len)) {
          on = false;
          break;
        }
        double absLen = std::fabs(len);
        // The element that reaches the end of the middle part is cut to what is left, keeps its
        // sign and ends both loops.
        if (R - (covered + absLen) < 1e-10) {
          absLen = std::max(0.0, R - covered);
          len = len < 0 ? -absLen : absLen;
          on = false;
        }
        // Positive lengths are strokes, zero is a dot and negative ones are gaps, which only
        // advance the position.
        if (len > 0) {
          line(pos, pos + d * absLen);
        } else if (len == 0) {
          const vxBasePoint3d p = vxToBase(pos);
          graphicsInterface::points(1, &p);
        }
        const std::wstring text = lt->textAt(j);
        if (!text.empty()) {
          AcGiTextStyle style;
          if (AcGiTextStyle::fromAcDbTextStyle(style, lt->shapeStyleAt(j)) == Acad::eOk) {
            // The arc cosine covers 0 to pi, and the next line mirrors downward directions: (0,
            // -1) gives pi / 2, then 3 pi / 2. The tiny divisor avoids 0 / 0 on a line parallel to
            // z.
            double angle = std::acos(std::clamp(d.x / std::max(std::hypot(d.x, d.y), 1e-300), -1.0, 1.0));
            if (d.y < 0) angle = 2 * kVxPi - angle;
            AcGeVector3d off = lt->shapeOffsetAt(j) * ltscale;
            off.y = -off.y;
            off.rotateBy(-angle, AcGeVector3d::kZAxis);
            const std::wstring file = style.fileName().empty() ? L"txt" : style.fileName();
            vxDrawShapeText(vxShapeFont::forFileName(file), text, pos - off, AcGeVector3d::kZAxis, angle,
                            ltscale * lt->shapeScaleAt(j), style.xScale());
          }
        }
        pos += d * absLen;
        covered += absLen;
      }
    }
    line(b - d * h, b);
  }
  for (size_t i = 0; i + 1 < pieces.size(); i += 2) graphicsInterface::lines(2, &pieces[i]);
}
