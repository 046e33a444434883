// Canvas over cairo surfaces (PDF, PNG, SVG) with pango text in DejaVu faces.
#include "draw2d/Canvas.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

namespace draw2d {

namespace {

constexpr double kPointsPerInch = 72.0;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The DejaVu face for a requested family (see Font).
const char* faceFor(const Font& font) {
  const std::string f = lower(font.family);
  auto has = [&](const char* part) { return f.find(part) != std::string::npos; };
  if (font.monospace || has("mono") || has("courier") || has("consol") || has("console") || has("fixed"))
    return "DejaVu Sans Mono";
  if (has("serif") && !has("sans")) return "DejaVu Serif";
  if (has("times") || has("roman") || has("georgia") || has("garamond")) return "DejaVu Serif";
  return "DejaVu Sans";
}

using FontKey = std::tuple<std::string, long, bool, bool>;

// The font map of the thread (pango's maps are not shared between threads),
// released when the thread ends, so that its caches are not left behind.
PangoFontMap* threadFontMap() {
  struct Holder {
    PangoFontMap* map = pango_cairo_font_map_new();
    ~Holder() { g_object_unref(map); }
  };
  thread_local Holder holder;
  return holder.map;
}

}  // namespace

Color Color::FromColorRef(std::uint32_t rgb) {
  return Color{(rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0, 1.0};
}

struct Canvas::Impl {
  Format format = Format::Pdf;
  std::string path;
  std::string tempPath;
  double width = 0, height = 0, unitsPerInch = 72;
  double scale = 1;  // surface units per canvas unit
  int pixelWidth = 0, pixelHeight = 0;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  PangoContext* pango = nullptr;
  PangoLayout* layout = nullptr;
  std::map<FontKey, PangoFontDescription*> fonts;
  std::map<FontKey, FontMetrics> metrics;
  int pages = 0;
  bool drawn = false;
  bool done = false;
  std::string error;

  ~Impl() {
    for (auto& f : fonts) pango_font_description_free(f.second);
    if (layout) g_object_unref(layout);
    if (pango) g_object_unref(pango);
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
    if (!done && !tempPath.empty()) std::remove(tempPath.c_str());
  }

  PangoFontDescription* fontDesc(const Font& font) {
    const FontKey key{faceFor(font), std::lround(font.size * 1024), font.bold, font.italic};
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, std::get<0>(key).c_str());
    pango_font_description_set_absolute_size(d, std::max(0.1, font.size) * PANGO_SCALE);
    pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return fonts.emplace(key, d).first->second;
  }

  // The shared layout holding one line of text in the font.
  PangoLayout* setText(const Font& font, std::string_view utf8) {
    pango_layout_set_font_description(layout, fontDesc(font));
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    if (font.underline) {
      PangoAttrList* attrs = pango_attr_list_new();
      pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
      pango_layout_set_attributes(layout, attrs);
      pango_attr_list_unref(attrs);
    } else {
      pango_layout_set_attributes(layout, nullptr);
    }
    return layout;
  }

  void setColor(const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

  void applyStroke(const Stroke& s) {
    setColor(s.color);
    // A hairline: one device pixel of a PNG, 1/600 inch elsewhere.
    const double hair = format == Format::Png ? 1.0 / scale : unitsPerInch / 600.0;
    const double w = s.width > 0 ? s.width : hair;
    cairo_set_line_width(cr, w);
    if (s.dash == Stroke::Dashed) {
      const double d[] = {4 * w + 3 * hair, 2 * w + 2 * hair};
      cairo_set_dash(cr, d, 2, 0);
    } else if (s.dash == Stroke::Dotted) {
      const double d[] = {w + hair, 2 * w + hair};
      cairo_set_dash(cr, d, 2, 0);
    } else {
      cairo_set_dash(cr, nullptr, 0, 0);
    }
  }

  // Fills and strokes the current path.
  void paintPath(const Stroke* stroke, const Color* fill) {
    if (fill) {
      setColor(*fill);
      if (stroke)
        cairo_fill_preserve(cr);
      else
        cairo_fill(cr);
    }
    if (stroke) {
      applyStroke(*stroke);
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
    drawn = true;
  }

  bool usable() const { return cr && !done; }
};

Canvas::Canvas(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
Canvas::~Canvas() = default;

std::unique_ptr<Canvas> Canvas::Open(Format format, const std::string& path, double width, double height,
                                     double unitsPerInch, std::string* error, double pixelsPerInch) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Canvas> {
    if (error) *error = why;
    return nullptr;
  };
  if (path.empty()) return fail("no file name given");
  if (!(width > 0 && height > 0 && unitsPerInch > 0 && pixelsPerInch > 0) || width > 1e7 || height > 1e7)
    return fail("invalid page size for " + path);
  auto impl = std::make_unique<Impl>();
  impl->format = format;
  impl->path = path;
  impl->width = width;
  impl->height = height;
  impl->unitsPerInch = unitsPerInch;
  impl->tempPath = path + "." + std::to_string(::getpid()) + ".tmp";
  switch (format) {
    case Format::Pdf:
    case Format::Svg: {
      impl->scale = kPointsPerInch / unitsPerInch;
      const double wPt = width * impl->scale, hPt = height * impl->scale;
      impl->surface = format == Format::Pdf ? cairo_pdf_surface_create(impl->tempPath.c_str(), wPt, hPt)
                                            : cairo_svg_surface_create(impl->tempPath.c_str(), wPt, hPt);
      break;
    }
    case Format::Png: {
      impl->scale = pixelsPerInch / unitsPerInch;
      impl->pixelWidth = std::max(1, static_cast<int>(std::lround(width * impl->scale)));
      impl->pixelHeight = std::max(1, static_cast<int>(std::lround(height * impl->scale)));
      if (static_cast<double>(impl->pixelWidth) * impl->pixelHeight > 2.5e8)
        return fail("picture too large for " + path);
      impl->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, impl->pixelWidth, impl->pixelHeight);
      impl->tempPath.clear();  // written at the end
      break;
    }
  }
  if (cairo_surface_status(impl->surface) != CAIRO_STATUS_SUCCESS) {
    std::string why = cairo_status_to_string(cairo_surface_status(impl->surface));
    if (!impl->tempPath.empty()) std::remove(impl->tempPath.c_str());
    impl->tempPath.clear();
    return fail("cannot write " + path + ": " + why);
  }
  impl->cr = cairo_create(impl->surface);
  if (format == Format::Png) {
    cairo_set_source_rgb(impl->cr, 1, 1, 1);
    cairo_paint(impl->cr);
  }
  cairo_scale(impl->cr, impl->scale, impl->scale);
  impl->pango = pango_font_map_create_context(threadFontMap());
  pango_cairo_update_context(impl->cr, impl->pango);
  // Unhinted metrics: text measures the same on every surface and scale.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(impl->pango, options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(impl->pango, kPointsPerInch);  // sizes are canvas units
  pango_context_set_round_glyph_positions(impl->pango, FALSE);
  pango_cairo_update_context(impl->cr, impl->pango);
  impl->layout = pango_layout_new(impl->pango);
  return std::unique_ptr<Canvas>(new Canvas(std::move(impl)));
}

Format Canvas::format() const { return m->format; }
double Canvas::width() const { return m->width; }
double Canvas::height() const { return m->height; }
double Canvas::unitsPerInch() const { return m->unitsPerInch; }
int Canvas::pixelWidth() const { return m->pixelWidth; }
int Canvas::pixelHeight() const { return m->pixelHeight; }

TextSize Canvas::Measure(const Font& font, std::string_view utf8) {
  TextSize t;
  if (!m->layout) return t;
  PangoLayout* layout = m->setText(font, utf8);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  t.width = logical.width / double(PANGO_SCALE);
  t.height = logical.height / double(PANGO_SCALE);
  t.baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
  return t;
}

FontMetrics Canvas::Metrics(const Font& font) {
  const FontKey key{faceFor(font), std::lround(font.size * 1024), font.bold, font.italic};
  if (auto it = m->metrics.find(key); it != m->metrics.end()) return it->second;
  FontMetrics out;
  if (!m->pango) return out;
  PangoFontMetrics* fm = pango_context_get_metrics(m->pango, m->fontDesc(font), nullptr);
  out.ascent = pango_font_metrics_get_ascent(fm) / double(PANGO_SCALE);
  out.descent = pango_font_metrics_get_descent(fm) / double(PANGO_SCALE);
  out.averageCharWidth = pango_font_metrics_get_approximate_char_width(fm) / double(PANGO_SCALE);
  pango_font_metrics_unref(fm);
  out.height = Measure(font, "Xg").height;
  // The widest of the usual characters stands in for the face's widest glyph.
  out.maxCharWidth = std::max(Measure(font, "W").width, Measure(font, "M").width);
  m->metrics[key] = out;
  return out;
}

void Canvas::Text(const Font& font, const Color& color, double x, double y, std::string_view utf8) {
  if (!m->usable() || utf8.empty()) return;
  PangoLayout* layout = m->setText(font, utf8);
  m->setColor(color);
  cairo_move_to(m->cr, x, y);
  pango_cairo_show_layout(m->cr, layout);
  cairo_new_path(m->cr);
  m->drawn = true;
}

void Canvas::Line(double x1, double y1, double x2, double y2, const Stroke& stroke) {
  Polyline({{x1, y1}, {x2, y2}}, stroke);
}

void Canvas::Polyline(const std::vector<Point>& points, const Stroke& stroke) {
  if (!m->usable() || points.size() < 2) return;
  cairo_move_to(m->cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(m->cr, points[i].x, points[i].y);
  m->paintPath(&stroke, nullptr);
}

void Canvas::Polygon(const std::vector<Point>& points, const Stroke* stroke, const Color* fill) {
  if (!m->usable() || points.size() < 2) return;
  cairo_move_to(m->cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(m->cr, points[i].x, points[i].y);
  cairo_close_path(m->cr);
  m->paintPath(stroke, fill);
}

void Canvas::Rect(double x, double y, double w, double h, const Stroke* stroke, const Color* fill) {
  if (!m->usable()) return;
  cairo_rectangle(m->cr, x, y, w, h);
  m->paintPath(stroke, fill);
}

void Canvas::Ellipse(double x, double y, double w, double h, const Stroke* stroke, const Color* fill) {
  if (!m->usable() || w == 0 || h == 0) return;
  cairo_save(m->cr);
  cairo_translate(m->cr, x + w / 2, y + h / 2);
  cairo_scale(m->cr, w / 2, h / 2);
  cairo_arc(m->cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(m->cr);  // the pen keeps its width whatever the scale
  m->paintPath(stroke, fill);
}

bool Canvas::EndPage() {
  if (!m->usable()) return false;
  if (m->format != Format::Pdf && m->pages >= 1) {
    m->error = "a picture has one page: " + m->path;
    return false;
  }
  if (m->format == Format::Pdf) cairo_show_page(m->cr);
  ++m->pages;
  m->drawn = false;
  return true;
}

int Canvas::PageCount() const { return m->pages + (m->drawn ? 1 : 0); }

bool Canvas::Finish() {
  if (m->done) return m->error.empty();
  if (!m->cr) return false;
  m->error.clear();  // a refused page before does not spoil the file
  if (m->drawn || m->pages == 0) {
    if (m->format == Format::Pdf) cairo_show_page(m->cr);
    ++m->pages;
    m->drawn = false;
  }
  g_object_unref(m->layout);
  m->layout = nullptr;
  cairo_destroy(m->cr);
  m->cr = nullptr;
  std::string why;
  if (m->format == Format::Png) {
    m->tempPath = m->path + "." + std::to_string(::getpid()) + ".tmp";
    const cairo_status_t st = cairo_surface_write_to_png(m->surface, m->tempPath.c_str());
    if (st != CAIRO_STATUS_SUCCESS) why = cairo_status_to_string(st);
  } else {
    cairo_surface_finish(m->surface);
    const cairo_status_t st = cairo_surface_status(m->surface);
    if (st != CAIRO_STATUS_SUCCESS) why = cairo_status_to_string(st);
  }
  cairo_surface_destroy(m->surface);
  m->surface = nullptr;
  if (why.empty() && std::rename(m->tempPath.c_str(), m->path.c_str()) != 0) why = "cannot replace the file";
  if (!why.empty()) {
    std::remove(m->tempPath.c_str());
    m->error = "cannot write " + m->path + ": " + why;
  }
  m->tempPath.clear();
  m->done = true;
  return m->error.empty();
}

void Canvas::Abort() {
  if (m->done) return;
  if (m->layout) g_object_unref(m->layout);
  m->layout = nullptr;
  if (m->cr) cairo_destroy(m->cr);
  m->cr = nullptr;
  if (m->surface) {
    cairo_surface_finish(m->surface);
    cairo_surface_destroy(m->surface);
  }
  m->surface = nullptr;
  if (!m->tempPath.empty()) std::remove(m->tempPath.c_str());
  m->tempPath.clear();
  m->done = true;
  if (m->error.empty()) m->error = "aborted: " + m->path;
}

const std::string& Canvas::Error() const { return m->error; }

}  // namespace draw2d
