// Texts and attributes, block references with their transform, dynamic-block
// properties and 3D solids, with their DXF form.
#include "arx/textcodes.h"
#include <algorithm>
#include <optional>
#include <cmath>
#include <cstring>

#include "dbimpl.h"
#include "strutil.h"

using Acad::ErrorStatus;

// Holds the state, setters, extents, transforms and DXF reading and writing of texts, multi-line
// texts, attributes, block references and frustum solids. Text contents are first parsed into
// runs, then wrapped and measured by an estimated character width, with no font involved. On
// reading, dxfInGroup stores values one group at a time, and dxfInEnd then repairs them and turns
// points from the entity's plane into world coordinates, so it has to run last. Angles are radians
// in memory and degrees in DXF, apart from the multi-line text's stored rotation, which stays in
// degrees. Styles, blocks and attributes are held as handles and looked up through the owning
// database. Several computations keep their last answer per thread, keyed by the bits of their
// inputs.
static const double kDeg = 180.0 / M_PI;
// The name written for a record that is not there (an object outside a drawing).
static const std::wstring kNoName;

// ---------------------------------------------------------------- text

ARX_DEFINE_CLASS(AcDbText, AcDbEntity, L"TEXT")
ARX_DEFINE_CLASS(AcDbAttributeDefinition, AcDbText, L"ATTDEF")
ARX_DEFINE_CLASS(AcDbAttribute, AcDbText, L"ATTRIB")

AcDbText::AcDbText(const AcGePoint3d& position, const wchar_t* text, AcDbObjectId style, double height, double rotation)
    : m_position(position),
      m_alignment(position),
      m_text(text ? std::wstring_view(text) : std::wstring_view()),
      m_rotation(rotation),
      m_style(style.handle()) {
  // A height of zero or less leaves the member at its default.
  if (height > 0.0) m_height = height;
}

ErrorStatus AcDbText::setPosition(const AcGePoint3d& p) {
  CHECK_WRITE();
  m_position = p;
  return Acad::eOk;
}
ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& p) {
  CHECK_WRITE();
  m_alignment = p;
  return Acad::eOk;
}
// Splits a text at its %%u and %%o toggles and replaces the other %% codes by characters. There is
// always at least one run, so callers may use back(). "a%%ub" gives the runs "a" and, underlined,
// "b".
AcDbTextLine acdbTextRuns(const std::wstring& text) {
  AcDbTextLine runs(1);
  auto toggle = [&](bool under) {
    AcDbTextRun next = runs.back();
    next.text.clear();
    (under ? next.underline : next.overline) = !(under ? next.underline : next.overline);
    // A run that has no text yet is replaced, not followed, so toggles in a row such as "%%u%%oA"
    // leave one run with both marks and no empty ones between.
    if (runs.back().text.empty())
      runs.back() = next;
    else
      runs.push_back(next);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    // Taken afresh for each character, because toggle() may grow the vector and move the runs.
    std::wstring& out = runs.back().text;
    // A code needs all three characters; a text ending in "%%" keeps both signs as plain text.
    if (text[i] != L'%' || i + 2 >= text.size() || text[i + 1] != L'%') {
      out += text[i];
      continue;
    }
    const wchar_t c = text[i + 2];
    switch (c) {
      case L'd':
      case L'D': out += L'\u00B0'; break;  // degree
      case L'c':
      case L'C': out += L'\u2300'; break;  // diameter
      case L'p':
      case L'P': out += L'\u00B1'; break;  // plus-minus
      case L'%': out += L'%'; break;
      case L'u':
      case L'U': toggle(true); break;
      case L'o':
      case L'O': toggle(false); break;
      default:
        if (c >= L'0' && c <= L'9') {
          // %%nnn: the character of that code.
          size_t k = i + 2;
          // Reads one to three digits: "%%065" gives code 65, "A", while "%%12x" gives code 12 and
          // goes on at the "x". Code 0 writes nothing.
          unsigned code = 0;
          while (k < text.size() && k < i + 5 && text[k] >= L'0' && text[k] <= L'9')
            code = code * 10 + static_cast<unsigned>(text[k++] - L'0');
          if (code > 0) out += static_cast<wchar_t>(code);
          // Stands on the last digit, as the loop's own step moves past it; the common skip below
          // would be wrong for fewer than three digits.
          i = k - 1;
          continue;
        }
        out += text.substr(i, 3);  // not a code: kept as written
    }
    // Two here and one from the loop step past the whole three-character code.
    i += 2;
  }
  // A toggle at the very end opens a run that never gets text; it is dropped, but a sole empty run
  // stays.
  if (runs.size() > 1 && runs.back().text.empty()) runs.pop_back();
  return runs;
}

// A stacked run counts with its joined text, numerator, slash and denominator.
std::wstring acdbTextOfLine(const AcDbTextLine& line) {
  std::wstring s;
  for (const AcDbTextRun& r : line) s += r.text;
  return s;
}

std::wstring acdbDecodeTextCodes(const std::wstring& text) { return acdbTextOfLine(acdbTextRuns(text)); }

// A multi-line text's contents as lines of plain text: paragraphs and line breaks split it, format codes
// are dropped, underline and overline marked, stacked text and special characters written out.
std::vector<AcDbTextLine> acdbMTextLines(const std::wstring& contents) {
  // The only formatting tracked. An opening brace saves it and the matching closing brace brings
  // it back.
  struct Format {
    bool underline = false, overline = false;
  };
  std::vector<Format> groups;
  Format now;
  // The raw text of each piece (with its %% codes) and the line it ends.
  struct Piece {
    std::wstring raw;
    Format format;
    // Zero marks ordinary text; otherwise the separator character found between the two parts.
    wchar_t stack = 0;  // a stacked piece: raw is its numerator, lower its denominator
    std::wstring lower;
  };
  // Starts with one line, so empty contents still give one empty line. The extents count on that
  // when they subtract one from the number of lines.
  std::vector<std::vector<Piece>> lines(1);
  // Gives the raw text to append to. A new piece begins at the start of a line, after a stacked
  // piece, or when underline or overline has changed since the last one; otherwise characters
  // gather in one piece, which keeps a %% code whole for the later decoding.
  auto piece = [&]() -> std::wstring& {
    auto& line = lines.back();
    if (line.empty() || line.back().stack || line.back().format.underline != now.underline ||
        line.back().format.overline != now.overline)
      line.push_back({L"", now, 0, L""});
    return line.back().raw;
  };
  const size_t n = contents.size();
  for (size_t i = 0; i < n; ++i) {
    const wchar_t c = contents[i];
    if (c == L'{') {
      groups.push_back(now);
      continue;
    }
    if (c == L'}') {
      // A closing brace without an opening one is dropped and changes nothing.
      if (!groups.empty()) {
        now = groups.back();
        groups.pop_back();
      }
      continue;
    }
    // A backslash that ends the contents has no code letter and is kept as a character.
    if (c != L'\\' || i + 1 >= n) {
      piece() += c;
      continue;
    }
    const wchar_t k = contents[++i];
    switch (k) {
      case L'P':
      // The format in force is not reset, so an underline runs on into the next line.
      case L'N': lines.emplace_back(); break;
      case L'~': piece() += L'\u00A0'; break;
      case L'\\':
      case L'{':
      case L'}': piece() += k; break;
      // Only the state changes here; the next character written makes piece() open a new piece
      // with it.
      case L'L': now.underline = true; break;
      case L'l': now.underline = false; break;
      case L'O': now.overline = true; break;
      case L'o': now.overline = false; break;
      case L'K':
      case L'k': break;  // strike-through: not drawn
      case L'S': {
        // Stacked text up to ';': numerator, kind ('/', '#' or '^'), denominator.
        const size_t end = contents.find(L';', i + 1);
        // Without a closing semicolon the stack takes the rest of the contents. "\S1/2;" gives
        // numerator "1", kind '/' and denominator "2"; with no separator inside, the text joins
        // the ordinary piece.
        const std::wstring stack = contents.substr(i + 1, (end == std::wstring::npos ? n : end) - i - 1);
        const size_t at = stack.find_first_of(L"/#^");
        if (at == std::wstring::npos)
          piece() += stack;
        else
          lines.back().push_back({stack.substr(0, at), now, stack[at], stack.substr(at + 1)});
        i = end == std::wstring::npos ? n : end;
        break;
      }
      case L'U':
        // Needs the plus sign and four characters after it, the last at i + 5. The digits are
        // checked before the conversion because std::stoul throws when it finds no number and
        // stops early at a bad digit. "\U+00B0" writes the degree sign.
        if (i + 5 < n && contents[i + 1] == L'+') {
          const std::wstring hex = contents.substr(i + 2, 4);
          if (hex.find_first_not_of(L"0123456789abcdefABCDEF") == std::wstring::npos) {
            piece() += static_cast<wchar_t>(std::stoul(hex, nullptr, 16));
            i += 5;
            break;
          }
        }
        // Not a valid code point: the two characters are written out and what follows is read as
        // ordinary text.
        piece() += L"\\U";
        break;
      case L'f':
      case L'F':
      case L'H':
      case L'W':
      case L'Q':
      case L'T':
      case L'A':
      case L'C':
      case L'c':
      case L'p': {
        // A format with its value up to ';'.
        const size_t end = contents.find(L';', i + 1);
        // The value is skipped together with its semicolon, so "\H2.5;abc" shows "abc". Without a
        // semicolon the rest of the contents is skipped.
        i = end == std::wstring::npos ? n : end;
        break;
      }
      default:
        piece() += L'\\';  // not a code: kept as written
        piece() += k;
    }
  }
  // The second pass decodes the %% codes piece by piece. Each piece starts from a plain state, so
  // a %%u toggle does not reach beyond its own piece.
  std::vector<AcDbTextLine> out;
  for (const auto& line : lines) {
    AcDbTextLine shown;
    for (const Piece& p : line) {
      if (p.stack) {
        AcDbTextRun r;
        r.upper = acdbDecodeTextCodes(p.raw);
        r.lower = acdbDecodeTextCodes(p.lower);
        // The joined text has a slash whatever the kind of stack; the kind itself is kept in
        // r.stack for measuring.
        r.text = r.upper + L'/' + r.lower;
        r.stack = p.stack;
        r.underline = p.format.underline;
        r.overline = p.format.overline;
        shown.push_back(r);
        continue;
      }
      for (AcDbTextRun r : acdbTextRuns(p.raw)) {
        // Unequal flags act as an exclusive or: a %%u inside text already underlined by \L
        // switches the line off. In "\LAB%%uC" the run "AB" is underlined and "C" is not.
        r.underline = r.underline != p.format.underline;
        r.overline = r.overline != p.format.overline;
        // Empty runs are left out, so a blank line comes out as a line with no runs.
        if (!r.text.empty()) shown.push_back(r);
      }
    }
    out.push_back(shown);
  }
  return out;
}

// Estimates a width at 0.8 of the height for each character. With height 2.5 and scale 1 a
// character takes 2, so four take 8.
double acdbTextLineWidth(const AcDbTextLine& line, double height, double xScale) {
  const double per = height * xScale * 0.8;
  double w = 0;
  for (const AcDbTextRun& r : line) {
    if (!r.stack) {
      w += per * static_cast<double>(r.text.size());
      continue;
    }
    const double u = static_cast<double>(r.upper.size()), l = static_cast<double>(r.lower.size());
    // Stacked parts are set at 0.7 of the size. Side by side ('#') they need both lengths and one
    // character for the slash; one above the other they need the longer. With 2 per character, 1/2
    // takes 1.4 and 1#2 takes 4.2.
    w += 0.7 * per * (r.stack == L'#' ? u + l + 1 : std::max(u, l));
  }
  return w;
}

// Breaks lines at spaces, filling each as far as the measure allows. The caller supplies the
// measure, which must use the same unit as the width.
std::vector<AcDbTextLine> acdbWrapTextLines(const std::vector<AcDbTextLine>& lines, double width,
                                            const std::function<double(const AcDbTextLine&)>& measure) {
  // Written as a negation so that a NaN width, like zero or a negative one, means no wrapping.
  if (!(width > 0)) return lines;
  // A line as words: runs cut at the spaces of plain runs (stacked runs never break).
  using Word = AcDbTextLine;
  // Joins text to the last run when the marks are equal and neither is stacked, so cutting into
  // words and putting them together again does not multiply the runs. A stacked run always stays a
  // run of its own.
  auto append = [](AcDbTextLine& to, const AcDbTextRun& r) {
    if (!to.empty() && !r.stack && !to.back().stack && to.back().underline == r.underline &&
        to.back().overline == r.overline)
      to.back().text += r.text;
    else
      to.push_back(r);
  };
  std::vector<AcDbTextLine> out;
  for (const AcDbTextLine& line : lines) {
    // Each space adds one entry to both lists, so there is always one word more than there are
    // spaces and spaces[i - 1] stands before words[i]. Spaces in a row make empty words.
    std::vector<Word> words(1);
    std::vector<AcDbTextRun> spaces;  // the space before each word after the first
    for (const AcDbTextRun& r : line) {
      if (r.stack) {
        // Joins the current word without a break, so "3" followed by a stacked 1/2 stays together.
        append(words.back(), r);
        continue;
      }
      // The part of this run that belongs to the current word, with the run's marks. A word whose
      // marks change in the middle is made of several such parts.
      AcDbTextRun part = r;
      part.text.clear();
      for (wchar_t c : r.text) {
        if (c != L' ') {
          part.text += c;
          continue;
        }
        if (!part.text.empty()) append(words.back(), part);
        part.text.clear();
        // The space keeps the marks of its run, so an underline goes on between words that stay on
        // one line.
        AcDbTextRun space = r;
        space.text = L" ";
        spaces.push_back(space);
        words.emplace_back();
      }
      if (!part.text.empty()) append(words.back(), part);
    }
    AcDbTextLine now = words[0];
    for (size_t i = 1; i < words.size(); ++i) {
      AcDbTextLine longer = now;
      append(longer, spaces[i - 1]);
      for (const AcDbTextRun& r : words[i]) append(longer, r);
      // A break needs something on the line already and a real word to move, so leading or
      // repeated spaces cause none by themselves, and a word wider than the limit stands whole on
      // its own line. At 2 per character and width 10, "ab cd ef" keeps "ab cd" (exactly 10) and
      // moves "ef" down.
      if (!acdbTextOfLine(now).empty() && !words[i].empty() && measure(longer) > width) {
        out.push_back(now);
        // The space at the break is dropped.
        now = words[i];
      } else {
        now = longer;
      }
    }
    out.push_back(now);
  }
  return out;
}

ErrorStatus AcDbText::setTextString(const wchar_t* s) {
  CHECK_WRITE();
  // A text of its own size: an attribute's long default (a label's placeholder) replaced by its
  // short value keeps no room for the default.
  m_text.assign(s ? std::wstring_view(s) : std::wstring_view());
  return Acad::eOk;
}
ErrorStatus AcDbText::setHeight(double h) {
  CHECK_WRITE();
  // The negated test also turns away NaN.
  if (!(h > 0.0)) return Acad::eInvalidInput;
  m_height = h;
  return Acad::eOk;
}
ErrorStatus AcDbText::setRotation(double r) {
  CHECK_WRITE();
  m_rotation = r;
  return Acad::eOk;
}
ErrorStatus AcDbText::setWidthFactor(double w) {
  CHECK_WRITE();
  if (!(w > 0.0)) return Acad::eInvalidInput;
  // Width factor, oblique angle, thickness and generation flags live in m_rare: they are read
  // through get() and altered only inside change().
  m_rare.change([&](Rare& v) { v.widthFactor = w; });
  return Acad::eOk;
}
ErrorStatus AcDbText::setOblique(double a) {
  CHECK_WRITE();
  m_rare.change([&](Rare& v) { v.oblique = a; });
  return Acad::eOk;
}
ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode m) {
  CHECK_WRITE();
  m_hmode = m;
  return Acad::eOk;
}
ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode m) {
  CHECK_WRITE();
  m_vmode = m;
  return Acad::eOk;
}
ErrorStatus AcDbText::setNormal(const AcGeVector3d& n) {
  CHECK_WRITE();
  // A zero vector has no direction. The normal is kept at unit length, which the axis calculations
  // build on.
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

// Only the handle is stored; the id is formed with the database the text is in at the time of the
// call.
AcDbObjectId AcDbText::textStyle() const { return AcDbObjectId(database(), m_style); }

ErrorStatus AcDbText::setTextStyle(AcDbObjectId style) {
  CHECK_WRITE();
  // The database part of the id is not stored, so a foreign style's handle would be looked up
  // among this database's own objects. A text outside a database is not checked here; its style is
  // settled when it is added.
  if (database() && style.database() != database()) return Acad::eWrongDatabase;
  m_style = style.handle();
  return Acad::eOk;
}

void AcDbText::subAddedToDatabase() {
  AcDbEntity::subAddedToDatabase();
  auto* impl = database()->impl();
  // A handle that leads to no text style here, such as one set before the text was added, is
  // replaced by the database's current style.
  if (!AcDbTextStyleTableRecord::cast(impl->find(m_style))) m_style = database()->textstyle().handle();
}

namespace {

// The directions a text of that normal and rotation runs in and stands up in, the last answer of
// this thread kept by the values' bits with the vector tolerance (a label's lines share them).
void TextAxes(const AcGeVector3d& normal, double rotation, AcGeVector3d& ax, AcGeVector3d& ay) {
  struct Last {
    double key[5];
    AcGeVector3d ax, ay;
    bool kept = false;
  };
  thread_local Last last;
  // Everything the result depends on has to be in this key, the tolerance included; a new input
  // left out would bring back stale axes.
  const double key[5] = {normal.x, normal.y, normal.z, rotation, AcGeContext::gTol.equalVector()};
  // Compares bits, not values: 0.0 and -0.0 count as different, which costs a new calculation but
  // cannot give a wrong hit.
  if (last.kept && std::memcmp(key, last.key, sizeof key) == 0) {
    ax = last.ax;
    ay = last.ay;
    return;
  }
  ax = acgeArbitraryXAxis(normal);
  ax.rotateBy(rotation, normal);
  ay = normal.crossProduct(ax).normal();
  std::memcpy(last.key, key, sizeof key);
  last.ax = ax;
  last.ay = ay;
  last.kept = true;
}

}  // namespace

ErrorStatus AcDbText::getGeomExtents(AcDbExtents& ext) const {
  // An empty text is measured as one character, so its box does not shrink to a line. Height 2.5,
  // factor 1 and four characters give a width of 8.
  double w = m_height * m_rare.get().widthFactor * 0.8 * static_cast<double>(std::max<size_t>(m_text.size(), 1));
  AcGeVector3d ax, ay;
  TextAxes(m_normal, m_rotation, ax, ay);
  // A left-aligned text runs from its position; the others stand on their alignment point: ending
  // there (right), centred on it (centre, middle), or from the position to it (aligned, fit).
  AcGePoint3d start = m_position;
  // With a width of 8 and the alignment point at x = 10, unrotated, a right-aligned text spans 2
  // to 10 and a centred one 6 to 14.
  switch (m_hmode) {
    case AcDb::kTextRight: start = m_alignment - ax * w; break;
    case AcDb::kTextCenter:
    case AcDb::kTextMid: start = m_alignment - ax * (w / 2.0); break;
    case AcDb::kTextAlign:
    case AcDb::kTextFit:
      // The two points set the width; if they coincide the estimate is kept.
      if ((m_alignment - m_position).length() > 0.0) w = (m_alignment - m_position).length();
      break;
    default: break;
  }
  ext = AcDbExtents();
  ext.addPoint(start);
  ext.addPoint(start + ax * w);
  ext.addPoint(start + ay * m_height);
  ext.addPoint(start + ax * w + ay * m_height);
  return Acad::eOk;
}

ErrorStatus AcDbText::transformBy(const AcGeMatrix3d& m) {
  CHECK_WRITE();
  // The points come before the lookup below because they also depend on the matrix's translation,
  // which the key leaves out.
  m_position.transformBy(m);
  m_alignment.transformBy(m);
  // Normal, height and rotation follow from the matrix's linear part and their own values alone:
  // the last answer of this thread, kept by the values' bits with the tolerances, serves a text of
  // the same (the lines of a label, inserted or moved by one matrix).
  struct Last {
    double key[16];
    AcGeVector3d normal;
    double height = 0.0, rotation = 0.0;
    bool kept = false;
  };
  thread_local Last last;
  // Nine matrix entries, three of the normal, rotation, height and two tolerances make the 16
  // values. They are copied before the members change, so the key holds the input and not the
  // result.
  const double key[16] = {m.entry[0][0],
                          m.entry[0][1],
                          m.entry[0][2],
                          m.entry[1][0],
                          m.entry[1][1],
                          m.entry[1][2],
                          m.entry[2][0],
                          m.entry[2][1],
                          m.entry[2][2],
                          m_normal.x,
                          m_normal.y,
                          m_normal.z,
                          m_rotation,
                          m_height,
                          AcGeContext::gTol.equalVector(),
                          AcGeContext::gTol.equalPoint()};
  if (last.kept && std::memcmp(key, last.key, sizeof key) == 0) {
    m_normal = last.normal;
    m_height = last.height;
    m_rotation = last.rotation;
    return Acad::eOk;
  }
  AcGeVector3d ax, up;
  // The axes must be taken with the old normal, before it is transformed below.
  TextAxes(m_normal, m_rotation, ax, up);
  // The height travels as the length of the upward vector and is read back from it: height 2.5
  // under a uniform scale of 2 comes back as 5.
  up = up * m_height;
  ax.transformBy(m);
  up.transformBy(m);
  m_normal.transformBy(m).normalize();
  // A matrix that flattens the normal to nothing leaves no direction, so Z is used; in the same
  // way a height that collapses to zero keeps its old value.
  if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
  const double height = up.length();
  m_height = height > 0 ? height : m_height;
  // Measured from the new normal's own reference axis, the one TextAxes starts from, so the stored
  // angle gives the transformed direction again.
  m_rotation = acgeArbitraryXAxis(m_normal).angleTo(ax, m_normal);
  std::memcpy(last.key, key, sizeof key);
  last.normal = m_normal;
  last.height = m_height;
  last.rotation = m_rotation;
  last.kept = true;
  return Acad::eOk;
}

// The part common to texts, definitions and attributes. Each class then writes its own subclass
// marker and the vertical mode, whose group code differs between them.
void AcDbText::writeTextFields(AcDbDxfFiler* f) const {
  AcDbEntity::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbText");
  // DXF holds a text's points in the plane of its normal, so they are converted on copies here and
  // dxfInEnd converts them back. For a normal along Z both systems are the same.
  bool ocs = !m_normal.isEqualTo(AcGeVector3d::kZAxis);
  AcGePoint3d p = m_position, a = m_alignment;
  if (ocs) {
    const AcGeMatrix3d toOcs = AcGeMatrix3d::worldToPlane(m_normal);
    p.transformBy(toOcs);
    a.transformBy(toOcs);
  }
  const Rare& rare = m_rare.get();
  // Optional groups are left out at the values tested here, so an object being read has to start
  // from those same values.
  if (rare.thickness != 0.0) f->writeDouble(39, rare.thickness);
  f->writePoint3d(10, p);
  f->writeDouble(40, m_height);
  std::string_view plain;
  char scratch[8];
  if (m_text.plainAscii(plain, scratch))
    f->writeAscii(1, plain);
  else
    f->writeString(1, m_text.str());
  if (m_rotation != 0.0) f->writeDouble(50, m_rotation * kDeg);
  if (rare.widthFactor != 1.0) f->writeDouble(41, rare.widthFactor);
  if (rare.oblique != 0.0) f->writeDouble(51, rare.oblique * kDeg);
  // Both branches name lasting objects, so the reference binds without copying the name. An empty
  // name, as for a text outside a drawing, is written as "Standard".
  const std::wstring& style = database() ? database()->impl()->recordNameText(m_style) : kNoName;
  if (style.empty())
    f->writeString(7, L"Standard");
  else
    f->writeString(7, style);
  if (rare.genFlags) f->writeInt16(71, rare.genFlags);
  if (m_hmode != AcDb::kTextLeft) f->writeInt16(72, m_hmode);
  if (!isDefaultAlignment()) f->writePoint3d(11, a);
  if (ocs) f->writeVector3d(210, m_normal);
}

// Takes one group and tells whether it was used; codes not known here go on to the entity. Points
// are stored as read, since the normal in group 210 may come after them.
bool AcDbText::readTextGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  // Asked for group 73 alone (texts as lengths: compared by size first).
  static const std::wstring kAttribute = L"AcDbAttribute", kDefinition = L"AcDbAttributeDefinition";
  const auto attPart = [f] { return f->subclass() == kAttribute || f->subclass() == kDefinition; };
  switch (g.code) {
    case 10: m_position = f->readPoint(g); return true;
    case 11: m_alignment = f->readPoint(g); return true;
    case 39: {
      const double t = f->toDouble(g);
      m_rare.change([&](Rare& v) { v.thickness = t; });
      return true;
    }
    case 40: m_height = f->toDouble(g); return true;
    case 1: m_text.assign(g.value); return true;
    case 50: m_rotation = f->toDouble(g) / kDeg; return true;
    case 41: {
      const double w = f->toDouble(g);
      m_rare.change([&](Rare& v) { v.widthFactor = w; });
      return true;
    }
    case 51: {
      const double a = f->toDouble(g) / kDeg;
      m_rare.change([&](Rare& v) { v.oblique = a; });
      return true;
    }
    // The style is looked up by name at once. Without a database the handle stays null, and adding
    // the text to one supplies a style.
    case 7: m_style = database() ? database()->impl()->findRecord(L"STYLE", g.value) : AcDbHandle(); return true;
    case 71: {
      const int flags = f->toInt(g);
      m_rare.change([&](Rare& v) { v.genFlags = flags; });
      return true;
    }
    case 72: {
      int v = f->toInt(g);
      // A number outside 0 to 5 becomes left alignment, so the enum never holds a value without a
      // name.
      m_hmode = (v >= 0 && v <= 5) ? static_cast<AcDb::TextHorzMode>(v) : AcDb::kTextLeft;
      return true;
    }
    case 73:
      // Group 73 means two things: in the attribute subclasses it is the field length, which is
      // not kept; in a plain text it is the vertical mode, handled together with 74.
      if (attPart()) {
        f->toInt(g);
        return true;
      }  // field length
      [[fallthrough]];
    case 74: {
      int v = f->toInt(g);
      m_vmode = (v >= 0 && v <= 3) ? static_cast<AcDb::TextVertMode>(v) : AcDb::kTextBase;
      return true;
    }
    case 210: {
      m_normal = arxiReadNormal(f, g);
      return true;
    }
    default: return AcDbEntity::dxfInGroup(f, g);
  }
}

// The order matters: the normal is repaired first because the conversion needs it, and a default
// alignment point is copied from the position before both are turned into world coordinates.
ErrorStatus AcDbText::dxfInEnd(AcDbDxfFiler* f) {
  if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
  if (isDefaultAlignment()) m_alignment = m_position;
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) {
    AcGeMatrix3d toWcs = AcGeMatrix3d::planeToWorld(m_normal);
    m_position.transformBy(toWcs);
    m_alignment.transformBy(toWcs);
  }
  return AcDbEntity::dxfInEnd(f);
}

void AcDbText::dxfOutFields(AcDbDxfFiler* f) const {
  writeTextFields(f);
  // DXF gives a text its marker twice; the vertical mode belongs to the second part.
  f->writeSubclassMarker(L"AcDbText");
  if (m_vmode != AcDb::kTextBase) f->writeInt16(73, m_vmode);
}

bool AcDbText::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) { return readTextGroup(f, g); }

// ---------------------------------------------------------------- multi-line text

ARX_DEFINE_CLASS(AcDbMText, AcDbEntity, L"MTEXT")

ErrorStatus AcDbMText::setLocation(const AcGePoint3d& p) {
  CHECK_WRITE();
  m_location = p;
  return Acad::eOk;
}
ErrorStatus AcDbMText::setContents(const wchar_t* s) {
  CHECK_WRITE();
  m_contents = s ? s : L"";
  return Acad::eOk;
}
ErrorStatus AcDbMText::setTextHeight(double h) {
  CHECK_WRITE();
  if (!(h > 0.0) || !std::isfinite(h)) return Acad::eInvalidInput;
  m_height = h;
  return Acad::eOk;
}
ErrorStatus AcDbMText::setWidth(double w) {
  CHECK_WRITE();
  // Zero is allowed and means that lines are not wrapped. Infinity and NaN are refused.
  if (!(w >= 0.0) || !std::isfinite(w)) return Acad::eInvalidInput;
  m_width = w;
  return Acad::eOk;
}
ErrorStatus AcDbMText::setAttachment(AttachmentPoint a) {
  CHECK_WRITE();
  if (a < kTopLeft || a > kBottomRight) return Acad::eInvalidInput;
  m_attachment = a;
  return Acad::eOk;
}

// Baselines lie five thirds of the text height apart at factor 1: height 3 gives 5.
double AcDbMText::lineSpacing() const { return m_height * 5.0 / 3.0 * m_spacingFactor; }

AcGeVector3d AcDbMText::direction() const {
  // An explicit direction vector takes precedence over the rotation angle, which is used only when
  // the vector is zero.
  if (!m_direction.isZeroLength()) return m_direction.normal();
  AcGeVector3d ax = acgeArbitraryXAxis(m_normal);
  ax.rotateBy(m_rotationDeg / kDeg, m_normal);
  return ax;
}

double AcDbMText::rotation() const { return acgeArbitraryXAxis(m_normal).angleTo(direction(), m_normal); }

AcDbObjectId AcDbMText::textStyle() const { return AcDbObjectId(database(), m_style); }

void AcDbMText::subAddedToDatabase() {
  AcDbEntity::subAddedToDatabase();
  auto* impl = database()->impl();
  if (!AcDbTextStyleTableRecord::cast(impl->find(m_style))) m_style = database()->textstyle().handle();
}

ErrorStatus AcDbMText::getGeomExtents(AcDbExtents& ext) const {
  // Wraps with the same estimate that measures the lines below, so breaks and widths agree.
  const std::vector<AcDbTextLine> lines = acdbWrapTextLines(
      acdbMTextLines(m_contents), m_width, [&](const AcDbTextLine& l) { return acdbTextLineWidth(l, m_height); });
  double longest = m_height * 0.8;
  for (const AcDbTextLine& l : lines) longest = std::max(longest, acdbTextLineWidth(l, m_height));
  const double w = m_width > 0 ? m_width : longest;
  // One text height for the first line and one spacing for each further line: height 3 and three
  // lines give 3 + 2 * 5 = 13.
  const double h = m_height + lineSpacing() * static_cast<double>(lines.size() - 1);
  // The attachment points are numbered row by row from 1: 5 gives column 1 and row 1, the middle
  // centre; 9 gives 2 and 2, the bottom right.
  const int column = (m_attachment - 1) % 3, row = (m_attachment - 1) / 3;
  const AcGeVector3d ax = direction();
  const AcGeVector3d ay = m_normal.crossProduct(ax).normal();
  // Moves from the attachment point back to the top left corner by halves of the box. For
  // attachment 5 and a box of 10 by 4 that is 5 to the left and 2 up.
  const AcGePoint3d topLeft = m_location - ax * (w * column / 2.0) + ay * (h * row / 2.0);
  ext = AcDbExtents();
  ext.addPoint(topLeft);
  ext.addPoint(topLeft + ax * w);
  ext.addPoint(topLeft - ay * h);
  ext.addPoint(topLeft + ax * w - ay * h);
  return Acad::eOk;
}

ErrorStatus AcDbMText::transformBy(const AcGeMatrix3d& m) {
  CHECK_WRITE();
  // Direction, height and width are made into vectors while the normal is still the old one, then
  // transformed and measured again. A width of zero stays zero, so an unwrapped text stays
  // unwrapped.
  AcGeVector3d ax = direction();
  AcGeVector3d up = m_normal.crossProduct(ax).normal() * m_height;
  AcGeVector3d across = ax * m_width;
  m_location.transformBy(m);
  ax.transformBy(m);
  up.transformBy(m);
  across.transformBy(m);
  m_normal.transformBy(m).normalize();
  if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
  if (up.length() > 0) m_height = up.length();
  m_width = across.length();
  if (!ax.isZeroLength()) m_direction = ax.normal();
  // The turn is now held by m_direction, so the old angle must no longer be written as group 50.
  m_hasRotation = false;
  return Acad::eOk;
}

void AcDbMText::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbEntity::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbMText");
  f->writePoint3d(10, m_location);
  f->writeDouble(40, m_height);
  f->writeDouble(41, m_width);
  f->writeInt16(71, m_attachment);
  // Pieces of 250 characters, the last one as group 1.
  constexpr size_t kPiece = 250;
  size_t at = 0;
  // 600 characters give two groups 3 of 250 and a group 1 of 100; exactly 250 give only a group 1.
  // The subtraction cannot wrap, because the position advances only while more than a piece is
  // left.
  for (; m_contents.size() - at > kPiece; at += kPiece) f->writeString(3, m_contents.substr(at, kPiece));
  f->writeString(1, m_contents.substr(at));
  const std::wstring& style = database() ? database()->impl()->recordNameText(m_style) : kNoName;
  if (style.empty())
    f->writeString(7, L"Standard");
  else
    f->writeString(7, style);
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) f->writeVector3d(210, m_normal);
  // Direction and angle exclude each other in the output, with the vector preferred as in
  // direction().
  if (!m_direction.isZeroLength()) f->writeVector3d(11, m_direction);
  if (m_hasRotation && m_direction.isZeroLength()) f->writeDouble(50, m_rotationDeg);
  if (m_spacingFactor != 1.0) f->writeDouble(44, m_spacingFactor);
  // The kept groups go last: once the reader meets code 101 it keeps whatever follows unread, so a
  // known group written after them would be lost to its member.
  for (const AcDbDxfGroup& g : m_kept) f->writeRaw(g);
}

bool AcDbMText::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (f->subclass() != L"AcDbMText") return AcDbEntity::dxfInGroup(f, g);
  if (g.code == 100) return true;  // the marker itself
  // After "101 Embedded Object" come the columns' own groups: kept as read.
  if (g.code == 101) m_embedded = true;
  // From the marker on, codes such as 10 or 41 describe the embedded object; reading them as usual
  // would overwrite the text's own location and width.
  if (m_embedded) {
    m_kept.push_back(g);
    return true;
  }
  switch (g.code) {
    case 10: m_location = f->readPoint(g); return true;
    case 11: m_direction = f->readPoint(g).asVector(); return true;
    case 40: m_height = f->toDouble(g); return true;
    case 41: m_width = f->toDouble(g); return true;
    case 44: m_spacingFactor = f->toDouble(g); return true;
    case 50:
      m_rotationDeg = f->toDouble(g);
      m_hasRotation = true;
      return true;
    case 71: {
      const int v = f->toInt(g);
      m_attachment = v >= kTopLeft && v <= kBottomRight ? static_cast<AttachmentPoint>(v) : kTopLeft;
      return true;
    }
    case 1:
    // The pieces are joined in the order they arrive, whichever of the two codes they carry.
    case 3: m_contents += g.value; return true;
    case 7: m_style = database() ? database()->impl()->findRecord(L"STYLE", g.value) : AcDbHandle(); return true;
    case 210: m_normal = arxiReadNormal(f, g); return true;
    // Groups with no member of their own are kept and written back unchanged.
    default: m_kept.push_back(g); return true;
  }
}

// Puts usable values in place of ones the setters would refuse. The location needs no conversion,
// as it is written and read in world coordinates.
ErrorStatus AcDbMText::dxfInEnd(AcDbDxfFiler* f) {
  if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
  if (!(m_height > 0.0) || !std::isfinite(m_height)) m_height = 2.5;
  if (!(m_width >= 0.0) || !std::isfinite(m_width)) m_width = 0.0;
  if (!(m_spacingFactor > 0.0) || !std::isfinite(m_spacingFactor)) m_spacingFactor = 1.0;
  return AcDbEntity::dxfInEnd(f);
}

AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const wchar_t* text, const wchar_t* tag,
                                                 const wchar_t* prompt, AcDbObjectId style)
    : AcDbText(position, text, style), m_tag(std::wstring(tag ? tag : L"")), m_prompt(prompt ? prompt : L"") {}

ErrorStatus AcDbAttributeDefinition::setTag(const wchar_t* t) {
  CHECK_WRITE();
  m_tag = AcDbSharedName(t ? t : L"");
  return Acad::eOk;
}
ErrorStatus AcDbAttributeDefinition::setPrompt(const wchar_t* p) {
  CHECK_WRITE();
  m_prompt = p ? p : L"";
  return Acad::eOk;
}
ErrorStatus AcDbAttributeDefinition::setInvisible(bool v) {
  CHECK_WRITE();
  // The flags share one integer, written as it is in group 70: 1 invisible, 2 constant, 4
  // verifiable, 8 preset. A value of 5 is invisible and verifiable.
  m_attFlags = v ? m_attFlags | 1 : m_attFlags & ~1;
  return Acad::eOk;
}
ErrorStatus AcDbAttributeDefinition::setConstant(bool v) {
  CHECK_WRITE();
  m_attFlags = v ? m_attFlags | 2 : m_attFlags & ~2;
  return Acad::eOk;
}
ErrorStatus AcDbAttributeDefinition::setVerifiable(bool v) {
  CHECK_WRITE();
  m_attFlags = v ? m_attFlags | 4 : m_attFlags & ~4;
  return Acad::eOk;
}
ErrorStatus AcDbAttributeDefinition::setPreset(bool v) {
  CHECK_WRITE();
  m_attFlags = v ? m_attFlags | 8 : m_attFlags & ~8;
  return Acad::eOk;
}

void AcDbAttributeDefinition::dxfOutFields(AcDbDxfFiler* f) const {
  writeTextFields(f);
  f->writeSubclassMarker(L"AcDbAttributeDefinition");
  f->writeString(3, m_prompt);
  f->writeString(2, m_tag.str());
  f->writeInt16(70, m_attFlags);
  // Code 74 here, because 73 is the field length in attribute subclasses.
  if (m_vmode != AcDb::kTextBase) f->writeInt16(74, m_vmode);
}

bool AcDbAttributeDefinition::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 3: m_prompt = g.value; return true;
    case 2: m_tag = AcDbSharedName(g.value); return true;
    case 70: m_attFlags = f->toInt(g); return true;
    // Groups other than prompt, tag and flags are read as those of a text.
    default: return readTextGroup(f, g);
  }
}

AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const wchar_t* text, const wchar_t* tag, AcDbObjectId style)
    : AcDbText(position, text, style), m_tag(std::wstring(tag ? tag : L"")) {}

ErrorStatus AcDbAttribute::setTag(const wchar_t* t) {
  CHECK_WRITE();
  m_tag = AcDbSharedName(t ? t : L"");
  return Acad::eOk;
}
ErrorStatus AcDbAttribute::setInvisible(bool v) {
  CHECK_WRITE();
  m_attFlags = v ? m_attFlags | 1 : m_attFlags & ~1;
  return Acad::eOk;
}

ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* def, const AcGeMatrix3d& xform) {
  CHECK_WRITE();
  if (!def) return Acad::eNullObjectPointer;
  // Copies first and transforms afterwards, so the matrix acts on the definition's values in block
  // coordinates. The layer is set separately, as takeDefinition leaves it to its caller.
  takeDefinition(*def);
  setLayer(def->layer().c_str(), false);
  return AcDbText::transformBy(xform);
}

// Copies text, geometry, style, colour, line weight, tag and flags. The geometry is still that of
// the block until the caller transforms it.
void AcDbAttribute::takeDefinition(const AcDbAttributeDefinition& def) {
  const AcDbText& t = def;
  m_position = t.m_position;
  m_alignment = t.m_alignment;
  m_text = t.m_text;
  m_height = t.m_height;
  m_rotation = t.m_rotation;
  m_rare = t.m_rare;
  m_hmode = t.m_hmode;
  m_vmode = t.m_vmode;
  m_normal = t.m_normal;
  m_style = t.m_style;
  setColor(def.color(), false);
  setLineWeight(def.lineWeight(), false);
  m_tag = def.m_tag;
  // Built from the four known flags, so other bits that came in with the definition's group 70 are
  // not passed on.
  m_attFlags = (def.isInvisible() ? 1 : 0) | (def.isConstant() ? 2 : 0) | (def.isVerifiable() ? 4 : 0) |
               (def.isPreset() ? 8 : 0);
}

void AcDbAttribute::dxfOutFields(AcDbDxfFiler* f) const {
  writeTextFields(f);
  f->writeSubclassMarker(L"AcDbAttribute");
  f->writeString(2, m_tag.str());
  f->writeInt16(70, m_attFlags);
  if (m_vmode != AcDb::kTextBase) f->writeInt16(74, m_vmode);
}

bool AcDbAttribute::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 2: m_tag = AcDbSharedName(g.value); return true;
    case 70: m_attFlags = f->toInt(g); return true;
    default: return readTextGroup(f, g);
  }
}

// ---------------------------------------------------------------- block reference

ARX_DEFINE_CLASS(AcDbBlockReference, AcDbEntity, L"INSERT")

AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId block)
    : m_block(block.handle()), m_position(position) {}

// A reference no database holds yet names a block of the working database
// (where the new references of the drawing tools go).
AcDbObjectId AcDbBlockReference::blockTableRecord() const {
  return AcDbObjectId(database() ? database() : acdbHostApplicationServices()->workingDatabase(), m_block);
}

ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId block) {
  CHECK_WRITE();
  if (database() && block.database() != database()) return Acad::eWrongDatabase;
  // An id without a database cannot be looked up, so it is taken unchecked; a resolvable one has
  // to lead to a block record.
  if (block.database() && !AcDbBlockTableRecord::cast(block.database()->impl()->find(block.handle())))
    return Acad::eNotThatKindOfClass;
  m_block = block.handle();
  return Acad::eOk;
}

ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& p) {
  CHECK_WRITE();
  m_position = p;
  return Acad::eOk;
}
ErrorStatus AcDbBlockReference::setRotation(double r) {
  CHECK_WRITE();
  m_rotation = r;
  return Acad::eOk;
}
ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& s) {
  CHECK_WRITE();
  // A zero factor would flatten the block and leave a transform that setBlockTransform cannot take
  // apart. Negative factors are allowed and mirror it.
  if (s.sx == 0.0 || s.sy == 0.0 || s.sz == 0.0) return Acad::eInvalidInput;
  m_scale = s;
  return Acad::eOk;
}
ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& n) {
  CHECK_WRITE();
  if (n.isZeroLength()) return Acad::eInvalidInput;
  m_normal = n.normal();
  return Acad::eOk;
}

// Without a database or block record the base point is taken as the coordinate origin.
static AcGePoint3d blockOrigin(const AcDbDatabase* db, AcDbHandle block) {
  auto* rec = db ? db->impl()->findAs<AcDbBlockTableRecord>(block) : nullptr;
  return rec ? rec->origin() : AcGePoint3d();
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const {
  const AcGePoint3d origin = blockOrigin(database(), m_block);
  // The matrix of the values asked last on this thread, by their bits: a new label asks for it
  // at its attributes, its extents and its move.
  struct Last {
    double values[14];
    AcGeMatrix3d matrix;
    bool kept = false;
  };
  thread_local Last last;
  // With the vector tolerance, by which the normal is taken.
  const double values[14] = {
      m_position.x, m_position.y, m_position.z, m_normal.x, m_normal.y, m_normal.z, m_rotation,
      m_scale.sx,   m_scale.sy,   m_scale.sz,   origin.x,   origin.y,   origin.z,   AcGeContext::gTol.equalVector()};
  if (last.kept && std::memcmp(values, last.values, sizeof values) == 0) return last.matrix;
  // The factors act on a point from the last to the first: base point removed, scaled, rotated,
  // turned into the normal's plane, moved to the position. With base (1,0,0), scale 2, rotation 90
  // degrees and position (10,0,0), the point (2,0,0) ends at (10,2,0).
  AcGeMatrix3d m = AcGeMatrix3d::translation(m_position.asVector());
  m.postMultBy(AcGeMatrix3d::planeToWorld(m_normal));
  m.postMultBy(AcGeMatrix3d::rotation(m_rotation, AcGeVector3d::kZAxis));
  AcGeMatrix3d s;
  s.setToScaling(m_scale);
  m.postMultBy(s);
  m.postMultBy(AcGeMatrix3d::translation(-origin.asVector()));
  std::memcpy(last.values, values, sizeof values);
  last.matrix = m;
  last.kept = true;
  return m;
}

ErrorStatus AcDbBlockReference::setBlockTransform(const AcGeMatrix3d& m) {
  CHECK_WRITE();
  AcGePoint3d o;
  AcGeVector3d c0, c1, c2;
  m.getCoordSystem(o, c0, c1, c2);
  // The normal comes from the X and Y columns, so a mirroring shows in the sign of sz while sx and
  // sy are lengths and positive. Mirroring X alone gives the normal (0,0,-1), rotation 0 and
  // factors 1, 1, -1.
  AcGeVector3d n = c0.crossProduct(c1);
  // The tests all come before the first assignment, so a refused matrix leaves the reference as it
  // was.
  if (n.isZeroLength() || c2.isZeroLength()) return Acad::eInvalidInput;
  n.normalize();
  double sx = c0.length(), sy = c1.length();
  double sz = c2.dotProduct(n);
  if (std::fabs(sz) < 1e-300) return Acad::eInvalidInput;
  AcGeVector3d ax = acgeArbitraryXAxis(n);
  m_normal = n;
  m_rotation = ax.angleTo(c0, n);
  m_scale = AcGeScale3d(sx, sy, sz);
  AcGePoint3d origin = blockOrigin(database(), m_block);
  // blockTransform() takes the base point to the position, so the position is where the new matrix
  // puts that point.
  m_position = origin.transformBy(m);
  return Acad::eOk;
}

ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& m) {
  CHECK_WRITE();
  // The present transform acts first and the new matrix after it. If the product cannot be taken
  // apart, the attributes are not moved either.
  AcGeMatrix3d t = m * blockTransform();
  if (ErrorStatus es = setBlockTransform(t); es != Acad::eOk) return es;
  if (database()) {
    auto* impl = database()->impl();
    // Attributes are stored in world coordinates and do not follow the reference by themselves, so
    // each is moved by the same matrix.
    for (AcDbHandle h : m_attributes) {
      // Each attribute found once: its entry holds it.
      auto* e = h.isNull() ? nullptr : impl->entry(h);
      if (auto* a = e ? AcDbAttribute::cast(e->obj.get()) : nullptr) {
        impl->noteWrite(a);
        // Attributes are changed on behalf of their owner.
        bool wasWriter = e->writer;
        // The write flag is raised just for this call and put back to what it was, so an attribute
        // that was already open for write stays open.
        e->writer = true;
        a->transformBy(m);
        e->writer = wasWriter;
      }
    }
  }
  return Acad::eOk;
}

// Declared ahead because the two functions call each other for nested references.
static Acad::ErrorStatus entityExtentsUnder(const AcDbEntity* e, const AcGeMatrix3d& xform, AcDbExtents& ext,
                                            int depth);

ErrorStatus AcDbBlockReference::extentsUnder(const AcGeMatrix3d& xform, AcDbExtents& ext, int depth) const {
  ext = AcDbExtents();
  // The depth limit ends the recursion when a block contains itself, directly or through others.
  // The caller above simply leaves such a part out.
  if (!database() || depth > 32) return Acad::eInvalidExtents;
  auto* impl = database()->impl();
  auto* rec = impl->findAs<AcDbBlockTableRecord>(m_block);
  AcGeMatrix3d m = xform * blockTransform();
  if (rec)
    for (AcDbHandle h : rec->entityHandles()) {
      auto* e = impl->findAs<AcDbEntity>(h);
      // Definitions are templates and add nothing to the box; the reference's own attributes are
      // measured below.
      if (!e || e->isErased() || AcDbAttributeDefinition::cast(e)) continue;
      AcDbExtents sub;
      if (entityExtentsUnder(e, m, sub, depth + 1) == Acad::eOk) ext.addExt(sub);
    }
  for (AcDbHandle h : m_attributes) {
    auto* a = impl->findAs<AcDbAttribute>(h);
    if (!a || a->isErased() || a->isInvisible()) continue;
    AcDbExtents sub;
    // Attributes take only the outer matrix, since applying the block transform as well would
    // place them twice.
    if (entityExtentsUnder(a, xform, sub, depth + 1) == Acad::eOk) ext.addExt(sub);
  }
  return ext.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
}

static Acad::ErrorStatus entityExtentsUnder(const AcDbEntity* e, const AcGeMatrix3d& xform, AcDbExtents& ext,
                                            int depth) {
  // Never instantiated: deriving from the reference lets this free function name its member
  // extentsUnder and call it on any reference.
  struct Access : AcDbBlockReference {
    static Acad::ErrorStatus under(const AcDbBlockReference* r, const AcGeMatrix3d& x, AcDbExtents& ext, int d) {
      return (r->*(&Access::extentsUnder))(x, ext, d);
    }
  };
  if (auto* ref = AcDbBlockReference::cast(e)) return Access::under(ref, xform, ext, depth);
  // Points of simple entities are transformed exactly; others by their box.
  if (auto* line = AcDbLine::cast(e)) {
    AcGePoint3d a = line->startPoint(), b = line->endPoint();
    ext = AcDbExtents(a.transformBy(xform), b.transformBy(xform));
    return Acad::eOk;
  }
  if (auto* pl = AcDbPolyline::cast(e)) {
    ext = AcDbExtents();
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      AcGePoint3d p;
      pl->getPointAt(i, p);
      ext.addPoint(p.transformBy(xform));
    }
    return ext.isEmpty() ? Acad::eInvalidExtents : Acad::eOk;
  }
  ErrorStatus es = e->getGeomExtents(ext);
  if (es == Acad::eOk) ext.transformBy(xform);
  return es;
}

ErrorStatus AcDbBlockReference::geomExtentsBestFit(AcDbExtents& ext, const AcGeMatrix3d& parentXform) const {
  return extentsUnder(parentXform, ext, 0);
}

ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& ext) const { return extentsUnder(AcGeMatrix3d(), ext, 0); }

ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* a) {
  // Cleared first, so a failed call leaves a null id.
  id = AcDbObjectId();
  if (!a) return Acad::eNullObjectPointer;
  if (!database()) return Acad::eNotInDatabase;
  CHECK_WRITE();
  if (a->database()) return Acad::eAlreadyInDb;
  // Until this succeeds the attribute still belongs to the caller, and its handle is listed only
  // afterwards.
  ErrorStatus es = database()->impl()->add(a, handle());
  if (es != Acad::eOk) return es;
  m_attributes.push_back(a->handle());
  auto* impl = database()->impl();
  // The end-of-sequence object is made with the first attribute, and again if its handle no longer
  // leads to anything.
  if (m_seqend.isNull() || !impl->find(m_seqend)) m_seqend = impl->makeSeqend(this);
  id = a->objectId();
  return Acad::eOk;
}

ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* a) {
  AcDbObjectId id;
  return appendAttribute(id, a);
}

// Creates an attribute for each variable definition of the block. False means that nothing was
// done; true can still come with a count of zero.
bool AcDbBlockReference::appendAttributesFromBlock(int& appended) {
  appended = 0;
  AcDbDatabase* db = database();
  // A new attribute's layer is checked in the working database before it is added.
  if (!db || db != acdbHostApplicationServices()->workingDatabase() || assertWriteEnabled() != Acad::eOk) return false;
  AcDbBlockTableRecord* def = nullptr;
  if (acdbOpenObject(def, blockTableRecord(), AcDb::kForRead) != Acad::eOk) return false;
  auto* impl = db->impl();
  // Layers by the name a new attribute is given, as adding it resolves them: a name not found
  // leaves layer "0". The names are those of records (or "0" below), held while this runs.
  std::vector<std::pair<const std::wstring*, AcDbHandle>> layers;
  // Names that were not found are remembered too, as null handles, so no name is looked up twice.
  const auto layerNamed = [&](const std::wstring& name) {
    for (const auto& [n, h] : layers)
      if (*n == name) return h;
    const AcDbHandle h = impl->findRecord(L"LAYER", name);
    layers.emplace_back(&name, h);
    return h;
  };
  // The definitions' layer names by record, the last one found (a label's lines share one).
  AcDbHandle lastLayer;
  const std::wstring* lastLayerName = nullptr;
  const std::wstring kZero = L"0";
  const AcDbHandle byLayer = impl->findRecord(L"LTYPE", L"ByLayer");
  std::optional<AcGeMatrix3d> xf;  // taken at the first attribute
  // The name of the reference's layer, found at the first definition on layer "0".
  const std::wstring* ownLayerName = nullptr;
  bool ownLayerFound = false;
  // Room for an attribute per entity at once, and none to spare after (the list is held as long
  // as the reference).
  m_attributes.reserve(m_attributes.size() + def->entityHandles().size());
  for (AcDbHandle h : def->entityHandles()) {
    // A definition is read where it lies, as opening it for read would give it: not an erased or
    // missing entity, none open for write; a proxy is opened (and so taken for its class).
    AcDbDatabaseImpl::Entry* e = h.isNull() ? nullptr : impl->entry(h);
    if (!e || e->obj->isErased() || e->writer) continue;
    AcDbAttributeDefinition* ad = nullptr;
    // Notes how the definition was reached, as only one that was opened here is closed at the end
    // of the step.
    const bool opened = e->proxy;
    if (opened) {
      if (acdbOpenObject(ad, AcDbObjectId(db, h), AcDb::kForRead) != Acad::eOk) continue;
    } else if (!(ad = AcDbAttributeDefinition::cast(e->obj.get()))) {
      continue;
    }
    if (!ad->isConstant()) {
      if (!xf) xf = blockTransform();
      auto* att = new AcDbAttribute;
      att->takeDefinition(*ad);
      // The definition's layer where the drawing has it (none else), the reference's for "0".
      const AcDbHandle defLayer = AcDbDatabaseImpl::layerOf(*ad);
      if (!lastLayerName || defLayer != lastLayer) {
        lastLayer = defLayer;
        lastLayerName = &impl->recordNameText(defLayer);
      }
      const std::wstring& own = *lastLayerName;
      // A definition on an existing layer other than "0" keeps it. One on "0" takes the
      // reference's layer, say "WALLS", and a name the drawing does not have ends at "0".
      const std::wstring* pending = !own.empty() && !layerNamed(own).isNull() ? &own : nullptr;
      if (own == kZero) {
        if (!ownLayerFound) {
          ownLayerFound = true;
          if (auto* rec = impl->findAs<AcDbLayerTableRecord>(AcDbDatabaseImpl::layerOf(*this)))
            ownLayerName = &impl->recordNameText(rec->handle());
        }
        if (ownLayerName) pending = ownLayerName;
      }
      AcDbHandle layer = pending ? layerNamed(*pending) : AcDbHandle();
      if (layer.isNull()) layer = layerNamed(kZero);
      AcDbDatabaseImpl::presetRecords(*att, layer, byLayer);
      // The attribute leaves block coordinates before it is added, while it still belongs to this
      // loop alone.
      att->AcDbText::transformBy(*xf);
      if (appendAttribute(att) == Acad::eOk) {
        att->close();
        ++appended;
      } else {
        // An attribute that could not be added has no owner but this loop.
        delete att;
      }
    }
    if (opened) ad->close();
  }
  if (m_attributes.capacity() > m_attributes.size()) m_attributes.shrink_to_fit();
  def->close();
  return true;
}

AcDbObjectIdArray AcDbBlockReference::attributeIds(bool skipErased) const {
  AcDbObjectIdArray r;
  if (!database()) return r;
  for (AcDbHandle h : m_attributes) {
    // Handles that lead to no object are left out in either case; skipErased only decides about
    // erased ones.
    AcDbObject* o = database()->impl()->find(h);
    if (o && (!skipErased || !o->isErased())) r.emplace_back(database(), h);
  }
  return r;
}

// The iterator is allocated here and belongs to the caller.
AcDbObjectIterator* AcDbBlockReference::attributeIterator() const { return new AcDbObjectIterator(attributeIds()); }

void AcDbBlockReference::ownedObjects(std::vector<AcDbHandle>& out) const {
  AcDbEntity::ownedObjects(out);
  out.insert(out.end(), m_attributes.begin(), m_attributes.end());
  if (!m_seqend.isNull()) out.push_back(m_seqend);
}

void AcDbBlockReference::subEntities(std::vector<AcDbHandle>& out) const {
  // The order is that in which DXF lists them after the insert: the attributes, then the end of
  // the sequence.
  out.insert(out.end(), m_attributes.begin(), m_attributes.end());
  if (!m_seqend.isNull()) out.push_back(m_seqend);
}

void AcDbBlockReference::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbEntity::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbBlockReference");
  // Group 66 announces attributes after the insert, so it is written only when at least one is not
  // erased.
  bool hasAtts = false;
  if (database())
    for (AcDbHandle h : m_attributes) {
      AcDbObject* o = database()->impl()->find(h);
      if (o && !o->isErased()) {
        hasAtts = true;
        break;
      }
    }
  if (hasAtts) f->writeInt16(66, 1);
  f->writeString(2, database() ? database()->impl()->recordNameText(m_block) : kNoName);
  AcGePoint3d p = m_position;
  bool ocs = !m_normal.isEqualTo(AcGeVector3d::kZAxis);
  if (ocs) p.transformBy(AcGeMatrix3d::worldToPlane(m_normal));
  f->writePoint3d(10, p);
  if (m_scale.sx != 1.0) f->writeDouble(41, m_scale.sx);
  if (m_scale.sy != 1.0) f->writeDouble(42, m_scale.sy);
  if (m_scale.sz != 1.0) f->writeDouble(43, m_scale.sz);
  if (m_rotation != 0.0) f->writeDouble(50, m_rotation * kDeg);
  if (ocs) f->writeVector3d(210, m_normal);
}

bool AcDbBlockReference::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  switch (g.code) {
    case 66: f->toInt(g); return true;
    // Only the name is kept at this point; m_block is not set here.
    case 2: m_pendingBlockName = g.value; return true;
    case 10: m_position = f->readPoint(g); return true;
    case 41: m_scale.sx = f->toDouble(g); return true;
    case 42: m_scale.sy = f->toDouble(g); return true;
    case 43: m_scale.sz = f->toDouble(g); return true;
    case 50: m_rotation = f->toDouble(g) / kDeg; return true;
    case 210: {
      m_normal = arxiReadNormal(f, g);
      return true;
    }
    case 70:
    case 71:
    case 44:
    case 45: f->toDouble(g); return true;  // column and row counts are not kept
    default: return AcDbEntity::dxfInGroup(f, g);
  }
}

ErrorStatus AcDbBlockReference::dxfInEnd(AcDbDxfFiler* f) {
  if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
  // Waits until the end because the normal may be read after the position.
  if (!m_normal.isEqualTo(AcGeVector3d::kZAxis)) m_position.transformBy(AcGeMatrix3d::planeToWorld(m_normal));
  // The same rule as in setScaleFactors, but here it also records an error on the filer.
  if (m_scale.sx == 0.0 || m_scale.sy == 0.0 || m_scale.sz == 0.0) {
    f->setError(0, L"block reference with a scale factor of zero");
    return Acad::eInvalidInput;
  }
  return AcDbEntity::dxfInEnd(f);
}

// ---------------------------------------------------------------- dynamic blocks

const wchar_t* AcDbDynBlockReference::kRecordName = L"VX_DYNBLOCK_PROPS";

// Follows the reference to its extension dictionary and on to the named record; a missing or
// erased link on the way gives null.
static AcDbXrecord* dynRecord(AcDbObjectId ref) {
  AcDbDatabase* db = ref.database();
  if (!db) return nullptr;
  auto* impl = db->impl();
  auto* br = impl->findAs<AcDbBlockReference>(ref.handle());
  if (!br || br->isErased()) return nullptr;
  auto* dict = impl->findAs<AcDbDictionary>(br->extensionDictionary().handle());
  if (!dict || dict->isErased()) return nullptr;
  AcDbObjectId id;
  if (dict->getAt(AcDbDynBlockReference::kRecordName, id) != Acad::eOk) return nullptr;
  auto* rec = impl->findAs<AcDbXrecord>(id.handle());
  return rec && !rec->isErased() ? rec : nullptr;
}

bool AcDbDynBlockReference::isDynamicBlock() const { return dynRecord(m_ref) != nullptr; }

ErrorStatus AcDbDynBlockReference::getBlockProperties(AcDbDynBlockReferencePropertyArray& props) const {
  props.clear();
  AcDbXrecord* rec = dynRecord(m_ref);
  if (!rec) return Acad::eNotApplicable;
  const auto& d = rec->data();
  // Looks for a text of code 1 directly followed by a real of code 40 and passes over anything
  // else. Writing i + 1 < size avoids the wrap of size - 1 on empty data.
  for (size_t i = 0; i + 1 < d.size(); ++i)
    if (d[i].code == 1 && d[i + 1].code == 40) props.emplace_back(d[i].str, d[i + 1].dbl);
  return Acad::eOk;
}

ErrorStatus AcDbDynBlockReference::setProperty(const std::wstring& name, double value) {
  AcDbBlockReference* br = nullptr;
  ErrorStatus es = acdbOpenObject(br, m_ref, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  // Dictionary and record are created on first use, so setting a property on an ordinary reference
  // makes isDynamicBlock() true for it.
  if (br->extensionDictionary().isNull()) br->createExtensionDictionary();
  AcDbDictionary* dict = nullptr;
  es = acdbOpenObject(dict, br->extensionDictionary(), AcDb::kForWrite);
  br->close();
  if (es != Acad::eOk) return es;
  AcDbObjectId recId;
  AcDbXrecord* rec = nullptr;
  if (dict->getAt(kRecordName, recId) == Acad::eOk) {
    es = acdbOpenObject(rec, recId, AcDb::kForWrite);
  } else {
    rec = new AcDbXrecord;
    es = dict->setAt(kRecordName, rec, recId);
    // A record the dictionary did not take is still owned here.
    if (es != Acad::eOk) delete rec;
  }
  // Closed before the result is looked at, so that the failing path closes it too.
  dict->close();
  if (es != Acad::eOk) return es;
  // Works on a copy that setData puts back whole. A name that is not there yet is added as a new
  // pair at the end.
  AcDbTypedValueArray d = rec->data();
  bool found = false;
  for (size_t i = 0; i + 1 < d.size(); ++i)
    if (d[i].code == 1 && d[i].str == name && d[i + 1].code == 40) {
      d[i + 1].dbl = value;
      found = true;
    }
  if (!found) {
    d.push_back(AcDbTypedValue::text(1, name));
    d.push_back(AcDbTypedValue::real(40, value));
  }
  rec->setData(d);
  rec->close();
  return Acad::eOk;
}

// ---------------------------------------------------------------- 3D solid

ARX_DEFINE_CLASS(AcDb3dSolid, AcDbEntity, L"3DSOLID")

ErrorStatus AcDb3dSolid::createFrustum(double height, double xr, double yr, double topr) {
  CHECK_WRITE();
  // The top radius may be zero, which gives a cone; height and base radii must be positive.
  if (!(height > 0.0) || !(xr > 0.0) || !(yr > 0.0) || topr < 0.0) return Acad::eInvalidInput;
  // Kind 1 means the solid is held as parameters and a transform. Data lines from an earlier state
  // are cleared below so that the two forms do not mix.
  m_kind = 1;
  m_height = height;
  m_xr = xr;
  m_yr = yr;
  m_topr = topr;
  m_xform = AcGeMatrix3d();
  m_data.clear();
  return Acad::eOk;
}

// These are the values before m_xform; transforming the solid does not change them.
void AcDb3dSolid::getFrustum(double& h, double& xr, double& yr, double& topr) const {
  h = m_height;
  xr = m_xr;
  yr = m_yr;
  topr = m_topr;
}

ErrorStatus AcDb3dSolid::getGeomExtents(AcDbExtents& ext) const {
  if (m_kind != 1) return Acad::eInvalidExtents;
  ext = AcDbExtents();
  // The top keeps the proportions of the base: radii 4 and 2 with a top radius of 2 give 1 in Y.
  double ty = m_xr > 0 ? m_topr * m_yr / m_xr : m_topr;
  // The bits of i choose the corner: 1 for the X side, 2 for the Y side, 4 for the top. Corner 5
  // is at +X, -Y on the top. The solid is centred on its local origin, half the height above and
  // half below.
  for (int i = 0; i < 8; ++i) {
    bool top = i & 4;
    double rx = top ? m_topr : m_xr, ry = top ? ty : m_yr;
    AcGePoint3d p((i & 1) ? rx : -rx, (i & 2) ? ry : -ry, top ? m_height / 2 : -m_height / 2);
    ext.addPoint(p.transformBy(m_xform));
  }
  return Acad::eOk;
}

ErrorStatus AcDb3dSolid::transformBy(const AcGeMatrix3d& m) {
  CHECK_WRITE();
  if (m_kind != 1) return Acad::eNotApplicable;
  // The new matrix acts after those already gathered.
  m_xform.preMultBy(m);
  return Acad::eOk;
}

static std::wstring cipher(const std::wstring& s) {
  std::wstring r(s);
  for (auto& c : r)
    if (c > 32 && c < 127) c = static_cast<wchar_t>(159 - c);
  return r;
}

void AcDb3dSolid::dxfOutFields(AcDbDxfFiler* f) const {
  AcDbEntity::dxfOutFields(f);
  f->writeSubclassMarker(L"AcDbModelerGeometry");
  f->writeInt16(70, 1);
  if (m_kind == 1) {
    // This system's frustum: its parameters and transform as one data line.
    std::wstring line = L"vxfrustum";
    // A filer used only to format numbers, so they have the same form as in other real groups.
    AcDbDxfFiler num(nullptr);
    auto add = [&](double v) {
      num.writeDouble(40, v);
      line += L' ';
      line += num.groups().back().value;
    };
    add(m_height);
    add(m_xr);
    add(m_yr);
    add(m_topr);
    // Twelve entries after the four parameters make the 16 numbers that dxfInEnd expects in this
    // order. The bottom row of the matrix is not written.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) add(m_xform.entry[r][c]);
    f->writeString(1, cipher(line));
  } else {
    // Lines of another kind of solid go out as they came in.
    for (const auto& l : m_data) f->writeString(1, l);
  }
}

bool AcDb3dSolid::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (f->subclass() == L"AcDbModelerGeometry" || f->subclass() == L"AcDb3dSolid") {
    if (g.code == 1 || g.code == 3) {
      // Stored as read, still enciphered; dxfInEnd decides whether they describe a frustum.
      m_data.push_back(g.value);
      return true;
    }
    if (g.code == 70) {
      f->toInt(g);
      return true;
    }
  }
  return AcDbEntity::dxfInGroup(f, g);
}

ErrorStatus AcDb3dSolid::dxfInEnd(AcDbDxfFiler* f) {
  // The frustum form is always a single line; other data is left alone.
  if (m_data.size() == 1) {
    std::wstring line = cipher(m_data[0]);
    if (line.rfind(L"vxfrustum ", 0) == 0) {
      std::vector<double> v;
      // The length of "vxfrustum " with its space, where the first number begins.
      size_t pos = 10;
      while (pos < line.size()) {
        size_t end = line.find(L' ', pos);
        if (end == std::wstring::npos) end = line.size();
        AcDbDxfGroup g{40, line.substr(pos, end - pos), 0};
        v.push_back(f->toDouble(g));
        pos = end + 1;
      }
      // Only a complete line without errors is taken over; otherwise the data line stays and is
      // written back unchanged.
      if (v.size() == 16 && !f->hasError()) {
        m_kind = 1;
        m_height = v[0];
        m_xr = v[1];
        m_yr = v[2];
        m_topr = v[3];
        // The matrix follows the four parameters row by row: row 1, column 2 is v[10].
        for (int r = 0; r < 3; ++r)
          for (int c = 0; c < 4; ++c) m_xform.entry[r][c] = v[4 + r * 4 + c];
        m_data.clear();
      }
    }
  }
  return AcDbEntity::dxfInEnd(f);
}
