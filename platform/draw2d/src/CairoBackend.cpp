// afx device-context backend over a draw2d canvas; registered as the
// process's backend factory when the library is loaded.
#include "draw2d/CairoBackend.h"

#include <afx/encoding.h>
#include <afx/path.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "draw2d/Canvas.h"

namespace draw2d {

namespace {

// The UTF-8 name of a face, the last one converted kept: a page names one or two faces.
const std::string& familyOf(const std::wstring& face) {
  // Kept for each thread, so no lock is needed. The reference returned holds only until the next
  // call with another face on the same thread; fillFont copies the name at once.
  thread_local std::wstring last;
  thread_local std::string family = CString(L"").ToUtf8();
  if (face != last) {
    last = face;
    family = CString(face.c_str()).ToUtf8();
  }
  return family;
}

// Fills `font` in place (its family keeps its room where it is held).
void fillFont(const CDrawFont& f, Font& font) {
  font.family = familyOf(f.face);
  font.size = f.height;
  // Weights from 600 (semibold) count as bold, as the canvas knows only two weights: 500 is drawn
  // regular, 700 bold.
  font.bold = f.weight >= 600;
  font.italic = f.italic;
  font.underline = f.underline;
  font.monospace = f.fixedPitch;
}

Font toFont(const CDrawFont& f) {
  Font font;
  fillFont(f, font);
  return font;
}

Stroke toStroke(const CDrawPen& p) {
  Stroke s;
  s.color = Color::FromColorRef(p.color);
  // A width of 0 is passed on and becomes the canvas's hairline.
  s.width = p.width;
  switch (p.style) {
    case PS_DASH: s.dash = Stroke::Dashed; break;
    case PS_DOT: s.dash = Stroke::Dotted; break;
    case PS_DASHDOT: s.dash = Stroke::DashDot; break;
    case PS_DASHDOTDOT: s.dash = Stroke::DashDotDot; break;
    default: s.dash = Stroke::Solid; break;
  }
  return s;
}

std::string utf8(const wchar_t* text, int count) {
  // Checked before the cast below, where a negative count would become a huge length.
  if (!text || count <= 0) return {};
  return afx::EncodeUtf8(std::wstring_view(text, static_cast<size_t>(count)));
}

CString fromUtf8(const std::string& s) {
  std::wstring w;
  // Invalid bytes are replaced, so an error text with a broken path in it can still be shown.
  afx::DecodeUtf8(s, w, afx::Utf8Invalid::Replace);
  return CString(w.c_str());
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int round(double v) { return static_cast<int>(std::lround(v)); }

class CairoBackend : public CDrawBackend {
 public:
  CairoBackend(std::unique_ptr<Canvas> canvas, const CDrawTarget& target)
      : m_canvas(std::move(canvas)), m_target(target) {}
  ~CairoBackend() override { m_canvas.reset(); }  // before the pixels it draws on

  Canvas* canvas() const { return m_canvas.get(); }

  int GetDeviceCaps(int nIndex) const override {
    // Sizes in millimetres follow from the units: 1200 units at 600 to the inch are 50.8 mm,
    // reported as 51.
    const double mmPerUnit = 25.4 / m_target.unitsPerInch;
    switch (nIndex) {
      case LOGPIXELSX:
      case LOGPIXELSY: return m_target.unitsPerInch;
      case HORZRES:
      // Equal to the drawable size, with offsets of 0 below: the whole page can be drawn on,
      // without printer margins.
      case PHYSICALWIDTH: return m_target.width;
      case VERTRES:
      case PHYSICALHEIGHT: return m_target.height;
      case HORZSIZE: return round(m_target.width * mmPerUnit);
      case VERTSIZE: return round(m_target.height * mmPerUnit);
      case PHYSICALOFFSETX:
      case PHYSICALOFFSETY: return 0;
      case BITSPIXEL: return m_target.kind == CDrawTargetKind::Pixels ? 32 : 24;
      // Only a PDF reports itself as a printer; pictures and pixels pass for a display.
      case TECHNOLOGY: return m_target.kind == CDrawTargetKind::Pdf ? DT_RASPRINTER : DT_RASDISPLAY;
      default: return 0;
    }
  }

  CSize GetTextExtent(const CDrawFont& font, const wchar_t* text, int count) override {
    const TextSize t = m_canvas->Measure(toFont(font), utf8(text, count));
    // An empty text still has the height of a line.
    const double h = count > 0 ? t.height : m_canvas->Metrics(toFont(font)).height;
    // Rounded up so that the text fits into the extent. The small amount taken off first keeps
    // noise in the floating-point sum from adding a unit: 12.0000001 gives 12, 12.3 gives 13.
    return CSize(static_cast<int>(std::ceil(t.width - 1e-6)), static_cast<int>(std::ceil(h - 1e-6)));
  }

  CDrawTextMetrics GetTextMetrics(const CDrawFont& font) override {
    const FontMetrics fm = m_canvas->Metrics(toFont(font));
    CDrawTextMetrics m;
    m.ascent = round(fm.ascent);
    m.descent = round(fm.descent);
    // Summed from the rounded parts, so that height is exactly ascent plus descent. With 9.6 and
    // 2.7 it is 10 + 3 = 13; a line height of 14.2 then leaves an external leading of 1.
    m.height = m.ascent + m.descent;
    m.externalLeading = std::max(0, round(fm.height) - m.height);
    m.aveCharWidth = round(fm.averageCharWidth);
    m.maxCharWidth = round(fm.maxCharWidth);
    return m;
  }

  void TextOut(const CDrawFont& font, COLORREF color, int x, int y, const wchar_t* text, int count) override {
    // f and u refer to m_font and m_text, which the next TextOut overwrites.
    const Font& f = fontOf(font);
    const std::string& u = textOf(text, count);
    // Escapement counts tenths of a degree, counterclockwise as in the canvas: 900 becomes 90.0,
    // text running upward.
    if (font.escapement)
      m_canvas->Text(f, Color::FromColorRef(color), x, y, u, font.escapement / 10.0);
    else
      m_canvas->Text(f, Color::FromColorRef(color), x, y, u);
  }

  void DrawPixels(const RECT& dest, const std::uint32_t* pixels, int srcWidth, int srcHeight,
                  const RECT& src) override {
    m_canvas->Image(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, pixels, srcWidth, srcHeight,
                    src.left, src.top, src.right - src.left, src.bottom - src.top);
  }

  void Polyline(const CDrawPen& pen, const POINT* points, int count) override {
    m_canvas->Polyline(toPoints(points, count), toStroke(pen));
  }
  void Polygon(const CDrawPen* pen, const COLORREF* fill, const POINT* points, int count) override {
    // s and c hold the values that strokeOf and fillOf point to, so they must live until the
    // canvas call returns.
    Stroke s;
    Color c;
    m_canvas->Polygon(toPoints(points, count), strokeOf(pen, s), fillOf(fill, c));
  }
  void Rectangle(const CDrawPen* pen, const COLORREF* fill, const RECT& r) override {
    Stroke s;
    Color c;
    m_canvas->Rect(r.left, r.top, r.right - r.left, r.bottom - r.top, strokeOf(pen, s), fillOf(fill, c));
  }
  void Ellipse(const CDrawPen* pen, const COLORREF* fill, const RECT& r) override {
    Stroke s;
    Color c;
    m_canvas->Ellipse(r.left, r.top, r.right - r.left, r.bottom - r.top, strokeOf(pen, s), fillOf(fill, c));
  }

  // There is nothing to begin here, as the canvas opens pages itself; the call only reports an
  // error that has already happened.
  BOOL StartPage() override { return m_canvas->Error().empty(); }
  // False for a PNG or SVG asked for a second page.
  BOOL EndPage() override { return m_canvas->EndPage(); }
  BOOL EndDoc() override { return m_canvas->Finish(); }
  void AbortDoc() override { m_canvas->Abort(); }
  CString GetLastError() const override { return fromUtf8(m_canvas->Error()); }

 private:
  static std::vector<Point> toPoints(const POINT* points, int count) {
    std::vector<Point> out;
    // A null array gives no points, whatever the count says.
    for (int i = 0; points && i < count; ++i) out.push_back({double(points[i].x), double(points[i].y)});
    return out;
  }
  static const Stroke* strokeOf(const CDrawPen* pen, Stroke& s) {
    // No pen and a PS_NULL pen both mean a shape without an outline, which the canvas expects as a
    // null stroke.
    if (!pen || pen->style == PS_NULL) return nullptr;
    s = toStroke(*pen);
    return &s;
  }
  static const Color* fillOf(const COLORREF* fill, Color& c) {
    if (!fill) return nullptr;
    c = Color::FromColorRef(*fill);
    return &c;
  }

  // The font and the UTF-8 text of a text drawn, kept in the backend's own memory (a report's page
  // draws a hundred texts).
  const Font& fontOf(const CDrawFont& f) {
    fillFont(f, m_font);
    return m_font;
  }
  const std::string& textOf(const wchar_t* text, int count) {
    // Two bytes a character at most while they are below U+0800, written in place.
    m_text.resize(text && count > 0 ? 2 * static_cast<size_t>(count) : 0);
    char* out = m_text.data();
    for (int i = 0; text && i < count; ++i) {
      // Below 0x800 a character takes one or two bytes: U+00C4 becomes C3 84, from 0xC0 | 3 and
      // 0x80 | 4.
      const auto c = static_cast<std::uint32_t>(text[i]);
      if (c < 0x80) {
        *out++ = static_cast<char>(c);
      } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
      } else {
        // One character from U+0800 up, such as the euro sign U+20AC, no longer fits the room
        // reserved. The whole text is then encoded anew from its start, and the bytes written so
        // far are dropped.
        m_text = utf8(text, count);  // the rest as the encoder has it
        return m_text;
      }
    }
    // Cut to what was written: three ASCII characters reserve six bytes and use three.
    m_text.resize(static_cast<size_t>(out - m_text.data()));
    return m_text;
  }

  // Declared before m_target and so destroyed after it by default, which is why the destructor
  // resets the canvas itself while m_target still holds the pixels.
  std::unique_ptr<Canvas> m_canvas;
  CDrawTarget m_target;
  Font m_font;
  std::string m_text;
};

Format toFormat(CDrawTargetKind kind) {
  switch (kind) {
    case CDrawTargetKind::Png: return Format::Png;
    case CDrawTargetKind::Svg: return Format::Svg;
    // CreateBackend handles Pixels before it calls this, so that kind does not end up as a PDF.
    default: return Format::Pdf;
  }
}

// Registers the factory when the library is loaded.
const bool kInstalled = (InstallBackend(), true);

}  // namespace

std::shared_ptr<CDrawBackend> CreateBackend(const CDrawTarget& target, CString& error) {
  std::string why;
  if (target.kind == CDrawTargetKind::Pixels) {
    // Width and height are tested for being positive before the casts, and multiplied as size_t so
    // that a large picture does not overflow int. A picture of 100 x 50 needs at least 5000
    // entries.
    if (!target.pixels || target.width <= 0 || target.height <= 0 ||
        target.pixels->size() < size_t(target.width) * size_t(target.height)) {
      error = L"no pixels to draw on";
      return nullptr;
    }
    // The canvas draws straight into this memory, so the buffer must not be resized while the
    // backend lives.
    auto canvas = Canvas::OpenPixels(target.pixels->data(), target.width, target.height, &why);
    if (!canvas) {
      error = fromUtf8(why);
      return nullptr;
    }
    return std::make_shared<CairoBackend>(std::move(canvas), target);  // the target keeps the pixels
  }
  auto canvas = Canvas::Open(toFormat(target.kind), AfxNativePath(target.path), target.width, target.height,
                             target.unitsPerInch, &why, target.pixelsPerInch);
  if (!canvas) {
    // The reason names the path as the caller wrote it.
    error = fromUtf8(why);
    // The canvas was given the native path and names that one in its reason, so it is exchanged
    // for the caller's own spelling.
    error.Replace(fromUtf8(AfxNativePath(target.path)), target.path);
    return nullptr;
  }
  return std::make_shared<CairoBackend>(std::move(canvas), target);
}

// Also runs from the initialiser of kInstalled while the library is being loaded, so it must not
// rely on objects that are initialised later.
void InstallBackend() { AfxSetDrawBackendFactory(CreateBackend); }

Canvas* GetCanvas(CDrawBackend* backend) {
  // The cast gives null for a null pointer and for a backend of another class. The canvas stays
  // owned by the backend, so the pointer is good only as long as that lives.
  auto* b = dynamic_cast<CairoBackend*>(backend);
  return b ? b->canvas() : nullptr;
}

}  // namespace draw2d
