// Canvas over cairo surfaces (PDF, PNG, SVG) with pango text in DejaVu faces.
#include "draw2d/Canvas.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fcntl.h>
#include <pango/pangocairo.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "PdfJoin.h"
#include "TextPages.h"
#include "afx/safefile.h"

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

namespace {

// A file beside the target that cairo writes into through Write, its bytes gathered into writes of
// kBuffer bytes (cairo hands over a few bytes at a time).
struct OutFile {
  std::string tempPath;
  int fd = -1;
  int writeError = 0;    // errno of a failed write
  bool discard = false;  // given up: what cairo still writes is dropped
  std::string out;
  static constexpr size_t kBuffer = 1 << 20;

  // A fresh file beside the target (never one a link of that name points to); false with errno.
  bool create(const std::string& target) {
    fd = afx::CreateFileBeside(target, tempPath);
    if (fd < 0) {
      tempPath.clear();
      return false;
    }
    return true;
  }

  bool flush() {
    const char* data = out.data();
    size_t length = out.size();
    while (length > 0) {
      const ssize_t n = ::write(fd, data, length);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        writeError = n < 0 ? errno : EIO;
        out.clear();
        return false;
      }
      data += n;
      length -= static_cast<size_t>(n);
    }
    out.clear();
    return true;
  }

  bool append(std::string_view bytes) {
    if (writeError) return false;
    out.append(bytes.data(), bytes.size());
    return out.size() < kBuffer || flush();
  }

  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* f = static_cast<OutFile*>(closure);
    if (f->discard) return CAIRO_STATUS_SUCCESS;
    return f->append(std::string_view(reinterpret_cast<const char*>(data), length)) ? CAIRO_STATUS_SUCCESS
                                                                                    : CAIRO_STATUS_WRITE_ERROR;
  }

  // False when a write, the flush to the disk (when synced) or the closing failed.
  bool close(bool sync = true) {
    if (fd < 0) return writeError == 0;
    if (writeError == 0 && !discard) flush();
    if (sync && writeError == 0 && !discard && ::fsync(fd) != 0 && errno != EINVAL) writeError = errno;
    if (::close(fd) != 0 && writeError == 0) writeError = errno;
    fd = -1;
    return writeError == 0;
  }

  // Closes the file unwritten and removes it.
  void remove() {
    out.clear();
    discard = true;
    close(false);
    if (!tempPath.empty()) std::remove(tempPath.c_str());
    tempPath.clear();
  }
};

// A drawing call of a page recorded for the threads that write pages (see Canvas::Impl::Pool).
struct PageOp {
  enum Kind : std::uint8_t { Text, TurnedText, Polyline, Lines, Polygon, Rect, Ellipse, Image, KnownGlyphs };
  Kind kind = Text;
  bool stroked = false, filled = false, on = false;
  std::uint32_t font = 0;  // in the page's fonts
  Color color, fill;
  Stroke stroke;
  double x = 0, y = 0, w = 0, h = 0, angle = 0;
  size_t textAt = 0, textSize = 0;  // in the page's texts
  std::vector<Point> points;
  std::vector<std::uint32_t> pixels;  // Image: the block drawn, width x height
  int width = 0, height = 0;
};

bool sameFont(const Font& a, const Font& b) {
  return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         a.monospace == b.monospace && a.family == b.family;
}

// A page's drawing calls, their fonts and texts kept together (a page of a report records a hundred
// texts in two or three fonts).
struct PageOps {
  std::vector<PageOp> ops;
  std::vector<Font> fonts;
  std::string texts;

  const Font& font(const PageOp& op) const { return fonts[op.font]; }
  std::string_view text(const PageOp& op) const { return std::string_view(texts).substr(op.textAt, op.textSize); }
  void setText(PageOp& op, const Font& font, std::string_view utf8) {
    size_t i = fonts.size();
    while (i > 0 && !sameFont(fonts[i - 1], font)) --i;
    if (i == 0) {
      fonts.push_back(font);
      i = fonts.size();
    }
    op.font = static_cast<std::uint32_t>(i - 1);
    op.textAt = texts.size();
    op.textSize = utf8.size();
    texts.append(utf8.data(), utf8.size());
  }
};

// The threads that write a PDF's pages unless told: VX_PDF_WORKERS, else as many as the process
// may run on, at most 4.
int defaultPageWorkers() {
  if (const char* v = std::getenv("VX_PDF_WORKERS"); v && *v) {
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (*end == '\0' && n >= 1 && n <= 64) return static_cast<int>(n);
    static std::once_flag told;
    std::call_once(told, [v] {
      std::fprintf(stderr, "VX_PDF_WORKERS=%s is not a number of threads from 1 to 64: the default is used\n", v);
    });
  }
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
  return std::clamp(cores, 1, 4);
}
}  // namespace

namespace {
bool sameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

Color Color::FromColorRef(std::uint32_t rgb) {
  return Color{(rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0, 1.0};
}

struct Canvas::Impl {
  Format format = Format::Pdf;
  std::string path;
  OutFile file;  // the file beside the target while it is written
  double width = 0, height = 0, unitsPerInch = 72;
  double scale = 1;  // surface units per canvas unit
  int pixelWidth = 0, pixelHeight = 0;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  PangoContext* pango = nullptr;
  PangoLayout* layout = nullptr;
  std::map<FontKey, PangoFontDescription*> fonts;
  std::map<FontKey, FontMetrics> metrics;
  // Texts met again are laid out once by font and text (a report repeats its headings and
  // values); a text met once is laid out in the shared layout. Both are emptied at kKeptTexts.
  std::unordered_map<std::string, PangoLayout*> laidOut;
  std::unordered_set<size_t> seen;  // hashes of the texts met once
  std::string textKey;              // the key of the text looked up last (its memory kept)
  static constexpr size_t kKeptTexts = 16384;
  // The glyphs pango chose for the characters of a font description, learnt from the texts it
  // shaped: a text of characters met before is drawn from them without being shaped again (a
  // report draws a few hundred characters in millions of texts). Characters below U+0300 only
  // (no combining marks); a character shaped otherwise in context is never learnt.
  struct Glyphs {
    static constexpr std::uint32_t kChars = 0x300;
    PangoFont* font = nullptr;  // the font of every learnt glyph (one run of one font)
    bool scaled = false;        // the font has cairo's scaled font (kept once it has)
    int baseline = 0;           // of a line in that font, pango units
    std::vector<int> glyph;     // by character: the glyph, -1 not learnt
    std::vector<int> width;     // its advance, pango units
  };
  std::unordered_map<PangoFontDescription*, Glyphs> glyphs;
  bool knownGlyphs = true;  // SetKnownGlyphs
  std::vector<std::uint32_t> chars;
  std::vector<int> charBytes;
  std::vector<cairo_glyph_t> glyphRun;
  std::vector<cairo_text_cluster_t> clusterRun;
  // PDF and SVG: texts drawn from learnt glyphs wait, one run for each font in one colour, and are
  // shown together (a page of a report draws a hundred texts in two or three fonts, and the surface
  // writes each call as an operation of its own). They are shown before anything else is drawn and
  // before a text of another colour, so only same-coloured texts change places, which looks the same.
  struct PendingRun {
    PangoFont* font = nullptr;
    std::string utf8;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
  };
  std::vector<PendingRun> pending;
  size_t pendingRuns = 0;  // the runs of `pending` in use (their memory kept)
  Color pendingColor;
  int pages = 0;
  // PDF: the threads that write pages (1: the calling thread draws on the file's own surface). With
  // more, the first page is drawn there and every later one is recorded and written by the pool.
  int pageWorkers = 1;
  bool recordPages = false;  // the drawing calls go into `page`
  PageOps page;
  struct Pool;
  std::unique_ptr<Pool> pool;
  // A worker's text page being written without the surface (see Pool::drawText): the glyphs and
  // strokes go there; `sinkFailed` when something could not be written so (the page is then drawn
  // on the surface).
  textpages::TextPage* sink = nullptr;
  bool sinkFailed = false;
  // PDF, SetDirectPages: each page written as it is drawn by the own writer into `directFile`, the
  // page being drawn the sink; a call it cannot write refuses the file (`directRefused`).
  bool direct = false;
  bool directRefused = false;
  OutFile directFile;
  std::unique_ptr<textpages::Part> directPart;
  std::unique_ptr<textpages::TextPage> directPage;
  std::string directError;  // why the own writer's file failed
  int directFailed = 0;     // the system's reason, when it has one
  // The sink cannot write the call: the page is given up (direct pages: the file is refused).
  void refuse() { sinkFailed = true; }
  Color source;                     // the colour set last
  std::uint32_t* pixels = nullptr;  // Pixels: the caller's memory
  bool smooth = false;              // Pixels: smoothed shapes at any coordinates (SetSmoothing)
  bool drawn = false;
  bool done = false;
  std::string error;

  ~Impl();

  // Ends the page drawn: shown on the file's surface, or queued for the pool. With `another`,
  // the pages after the first are recorded when the pool writes them.
  void endPage(bool another);
  // The page is being recorded: the call goes into it.
  PageOp* record(PageOp::Kind kind, bool draws = true) {
    if (!recordPages) return nullptr;
    drawn = drawn || draws;
    PageOp& op = page.ops.emplace_back();
    op.kind = kind;
    return &op;
  }
  // A worker's canvas done with its pages: the file written and closed, kept for the join.
  bool finishPart(std::string& why);
  // Direct pages: a new page to draw on.
  void beginDirectPage() {
    directPage = std::make_unique<textpages::TextPage>(directPart->fonts(), height * scale);
    directPage->setSpill([this](std::string_view bytes) { directPart->pageBytes(bytes); });
    sink = directPage.get();
    sinkFailed = false;
  }
  // Finish of direct pages: the own writer's file in the place of the surface's.
  bool finishDirect(std::string& why, int& failed);

  // The font asked for last and its description: a page asks for a few fonts many times over.
  Font lastFont;
  PangoFontDescription* lastDesc = nullptr;

  PangoFontDescription* fontDesc(const Font& font) {
    if (lastDesc && font.size == lastFont.size && font.bold == lastFont.bold && font.italic == lastFont.italic &&
        font.monospace == lastFont.monospace && font.family == lastFont.family)
      return lastDesc;
    lastFont = font;
    lastDesc = fontDescOf(font);
    return lastDesc;
  }

  PangoFontDescription* fontDescOf(const Font& font) {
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

  void dropLaidOut() {
    for (auto& t : laidOut) g_object_unref(t.second);
    laidOut.clear();
    seen.clear();
  }

  // The layout holding the text in the font: the shared one the first time, then one of its own,
  // shaped when first shown or measured and kept.
  PangoLayout* laidOutText(const Font& font, std::string_view utf8) {
    PangoFontDescription* desc = fontDesc(font);
    std::string& key = textKey;
    key.assign(reinterpret_cast<const char*>(&desc), sizeof desc);
    key += font.underline ? 'u' : '-';
    key.append(utf8.data(), utf8.size());
    if (auto it = laidOut.find(key); it != laidOut.end()) return it->second;
    if (seen.insert(std::hash<std::string>()(key)).second) {
      if (seen.size() > 4 * kKeptTexts) dropLaidOut();
      return setText(font, utf8);
    }
    if (laidOut.size() >= kKeptTexts) dropLaidOut();
    PangoLayout* text = pango_layout_new(pango);
    pango_layout_set_font_description(text, desc);
    pango_layout_set_text(text, utf8.data(), static_cast<int>(utf8.size()));
    if (font.underline) {
      PangoAttrList* attrs = pango_attr_list_new();
      pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
      pango_layout_set_attributes(text, attrs);
      pango_attr_list_unref(attrs);
    }
    laidOut.emplace(key, text);
    return text;
  }

  void dropGlyphs() {
    for (auto& g : glyphs)
      if (g.second.font) g_object_unref(g.second.font);
    glyphs.clear();
  }

  // The characters of the UTF-8 text with the bytes each takes; false for a character of more
  // than two bytes or a broken sequence (such a text is shaped).
  bool decode(std::string_view utf8) {
    chars.clear();
    charBytes.clear();
    for (size_t i = 0; i < utf8.size();) {
      const auto b = static_cast<unsigned char>(utf8[i]);
      if (b < 0x80) {
        chars.push_back(b);
        charBytes.push_back(1);
        ++i;
      } else if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size() &&
                 (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
        const std::uint32_t c = (b & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
        if (c < 0x80) return false;
        chars.push_back(c);
        charBytes.push_back(2);
        i += 2;
      } else {
        return false;
      }
    }
    return true;
  }

  // Learns the glyphs of a text pango laid out in one run of one font, a glyph to each character
  // in their order, none moved off its place.
  void learnGlyphs(PangoFontDescription* desc, PangoLayout* text, std::string_view utf8) {
    if (!decode(utf8) || chars.empty() || pango_layout_get_line_count(text) != 1) return;
    PangoLayoutLine* line = pango_layout_get_line_readonly(text, 0);
    if (!line || !line->runs || line->runs->next) return;
    const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
    const PangoItem* item = run->item;
    const PangoGlyphString* gs = run->glyphs;
    if (!item->analysis.font || item->analysis.level % 2 != 0 || item->offset != 0 ||
        item->length != static_cast<int>(utf8.size()) || gs->num_glyphs != static_cast<int>(chars.size()))
      return;
    const int baseline = pango_layout_get_baseline(text);
    Glyphs& g = glyphs[desc];
    if (g.font && (g.font != item->analysis.font || g.baseline != baseline)) return;
    int at = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
      const PangoGlyphInfo& info = gs->glyphs[i];
      if (chars[i] < 0x20 || chars[i] >= Glyphs::kChars || gs->log_clusters[i] != at ||
          info.glyph == PANGO_GLYPH_EMPTY || (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) || info.geometry.x_offset != 0 ||
          info.geometry.y_offset != 0 || !info.attr.is_cluster_start)
        return;
      at += charBytes[i];
    }
    if (!g.font) {
      g.font = static_cast<PangoFont*>(g_object_ref(item->analysis.font));
      g.baseline = baseline;
      g.glyph.assign(Glyphs::kChars, -1);
      g.width.assign(Glyphs::kChars, 0);
    }
    for (size_t i = 0; i < chars.size(); ++i) {
      g.glyph[chars[i]] = static_cast<int>(gs->glyphs[i].glyph);
      g.width[chars[i]] = gs->glyphs[i].geometry.width;
    }
  }

  // Draws the text from learnt glyphs where all its characters have one, placed as pango's
  // renderer places them (the baseline below the current point, each glyph after the advances
  // before it); false, nothing drawn, otherwise.
  bool showKnownGlyphs(PangoFontDescription* desc, double x, double y, std::string_view utf8) {
    auto it = glyphs.find(desc);
    if (it == glyphs.end() || !it->second.font) return false;
    const Glyphs& g = it->second;
    // PDF and SVG: the glyphs go straight into the font's waiting run (taken back when a character
    // has none); otherwise into the run shown now.
    PendingRun* run = nullptr;
    bool newRun = false;
    if ((format == Format::Pdf || format == Format::Svg) &&
        (it->second.scaled || (it->second.scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(g.font))))) {
      for (size_t i = 0; i < pendingRuns && !run; ++i)
        if (pending[i].font == g.font) run = &pending[i];
      if (!run) {
        newRun = true;
        if (pendingRuns == pending.size()) pending.emplace_back();
        run = &pending[pendingRuns];
        run->font = g.font;
        run->utf8.clear();
        run->glyphs.clear();
        run->clusters.clear();
      }
    }
    std::vector<cairo_glyph_t>& outGlyphs = run ? run->glyphs : glyphRun;
    std::vector<cairo_text_cluster_t>& outClusters = run ? run->clusters : clusterRun;
    const size_t glyphsBefore = run ? outGlyphs.size() : 0, clustersBefore = run ? outClusters.size() : 0;
    if (!run) {
      glyphRun.clear();
      clusterRun.clear();
    }
    // From the current point as pango's renderer takes it (cairo keeps it in fixed point).
    currentPoint(x, y);
    const double baseY = y + static_cast<double>(g.baseline) / PANGO_SCALE;
    int position = 0;
    // A glyph a byte at most, written in place; the runs are cut to what was written.
    outGlyphs.resize(glyphsBefore + utf8.size());
    outClusters.resize(clustersBefore + utf8.size());
    cairo_glyph_t* glyphOut = outGlyphs.data() + glyphsBefore;
    cairo_text_cluster_t* clusterOut = outClusters.data() + clustersBefore;
    const int* glyphOf = g.glyph.data();
    const int* widthOf = g.width.data();
    // The characters of the UTF-8 text (of one or two bytes; another is shaped) by their glyphs.
    for (size_t i = 0; i < utf8.size();) {
      const auto b = static_cast<unsigned char>(utf8[i]);
      std::uint32_t c = b;
      int bytes = 1;
      if (b >= 0x80) {
        if ((b & 0xE0) != 0xC0 || i + 1 >= utf8.size() || (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) != 0x80) {
          c = Glyphs::kChars;  // not drawn from glyphs
        } else {
          c = (b & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
          if (c < 0x80) c = Glyphs::kChars;
          bytes = 2;
        }
      }
      if (c >= Glyphs::kChars || glyphOf[c] < 0) {
        outGlyphs.resize(glyphsBefore);
        outClusters.resize(clustersBefore);
        return false;
      }
      *glyphOut++ = {static_cast<unsigned long>(glyphOf[c]), x + static_cast<double>(position) / PANGO_SCALE, baseY};
      *clusterOut++ = {bytes, 1};
      position += widthOf[c];
      i += static_cast<size_t>(bytes);
    }
    outGlyphs.resize(static_cast<size_t>(glyphOut - outGlyphs.data()));
    outClusters.resize(static_cast<size_t>(clusterOut - outClusters.data()));
    if (run) {
      if (newRun) ++pendingRuns;
      run->utf8.append(utf8.data(), utf8.size());
      return true;
    }
    return showGlyphs(g.font, utf8, glyphRun, clusterRun);
  }

  bool showGlyphs(PangoFont* font, std::string_view utf8, const std::vector<cairo_glyph_t>& glyphs,
                  const std::vector<cairo_text_cluster_t>& clusters) {
    if (sink) {
      cairo_matrix_t toDevice;
      cairo_get_matrix(cr, &toDevice);
      sink->fillColor(source.r, source.g, source.b);
      if (!sink->show(font, toDevice, utf8, glyphs, clusters)) sinkFailed = true;
      return true;
    }
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!scaled) return false;
    cairo_save(cr);
    cairo_set_scaled_font(cr, scaled);
    if (cairo_surface_has_show_text_glyphs(cairo_get_target(cr)))
      cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                             static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                             static_cast<cairo_text_cluster_flags_t>(0));
    else
      cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_restore(cr);
    return true;
  }

  // The point as cairo keeps it for the current point: in the device's fixed point, back in canvas
  // units. The canvas's matrix only scales (turns and moves are undone before a text is drawn from
  // glyphs), so each coordinate is converted on its own: one met lately is taken from those kept (a
  // report's pages repeat their rows: nine texts in ten at 26,750 components).
  struct PointMemo {
    static constexpr size_t kSlots = 1024;
    double in[kSlots], out[kSlots];
    bool used[kSlots] = {};
    static size_t slot(double v) {
      std::uint64_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      return static_cast<size_t>((bits ^ bits >> 29 ^ bits >> 41) % kSlots);
    }
    bool find(double v, double& to) const {
      const size_t k = slot(v);
      if (!used[k] || in[k] != v || std::signbit(in[k]) != std::signbit(v)) return false;
      to = out[k];
      return true;
    }
    void keep(double v, double to) {
      const size_t k = slot(v);
      used[k] = true;
      in[k] = v;
      out[k] = to;
    }
  };
  PointMemo memoX, memoY;
  int memoScales = -1;  // whether the matrix only scales (-1: not yet asked)
  void currentPoint(double& x, double& y) {
    if (memoScales < 0) {
      cairo_matrix_t m;
      cairo_get_matrix(cr, &m);
      memoScales = m.xy == 0 && m.yx == 0 ? 1 : 0;
    }
    double px, py;
    if (memoScales == 1 && std::fabs(x) < 1e6 && std::fabs(y) < 1e6 && memoX.find(x, px) && memoY.find(y, py)) {
      x = px;
      y = py;
      return;
    }
    const double fromX = x, fromY = y;
    cairo_move_to(cr, x, y);
    cairo_get_current_point(cr, &x, &y);
    cairo_new_path(cr);
    memoX.keep(fromX, x);
    memoY.keep(fromY, y);
  }

  void setColor(const Color& c) {
    source = c;
    // A sink takes the colour with each call; the surface's source is set before anything is drawn on it.
    if (!sink) cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
  }

  // The laid-out text at the current point into the sink, run by run with the glyphs where pango's
  // renderer puts them; each glyph one character.
  void showLayoutInSink(PangoLayout* text) {
    double bx = 0, by = 0;
    cairo_get_current_point(cr, &bx, &by);
    const char* all = pango_layout_get_text(text);
    PangoLayoutIter* it = pango_layout_get_iter(text);
    do {
      PangoRectangle logical;
      pango_layout_iter_get_line_extents(it, nullptr, &logical);
      const int baseline = pango_layout_iter_get_baseline(it);
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
      int xOff = 0;
      for (GSList* l = line ? line->runs : nullptr; l; l = l->next) {
        const auto* run = static_cast<const PangoGlyphItem*>(l->data);
        const PangoItem* item = run->item;
        const PangoGlyphString* gs = run->glyphs;
        if (!item->analysis.font || item->analysis.level % 2 != 0) {
          sinkFailed = true;
          break;
        }
        const double baseX = bx + static_cast<double>(logical.x + xOff) / PANGO_SCALE;
        const double baseY = by + static_cast<double>(baseline) / PANGO_SCALE;
        glyphRun.clear();
        clusterRun.clear();
        int position = 0;
        for (int i = 0; i < gs->num_glyphs; ++i) {
          const PangoGlyphInfo& g = gs->glyphs[i];
          const int from = gs->log_clusters[i];
          const int to = i + 1 < gs->num_glyphs ? gs->log_clusters[i + 1] : item->length;
          if (g.glyph == PANGO_GLYPH_EMPTY || (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) || to <= from) {
            sinkFailed = true;
            break;
          }
          glyphRun.push_back(
              {g.glyph, baseX + static_cast<double>(position + g.geometry.x_offset) / PANGO_SCALE,
               g.geometry.y_offset ? baseY + static_cast<double>(g.geometry.y_offset) / PANGO_SCALE : baseY});
          clusterRun.push_back({to - from, 1});
          position += g.geometry.width;
        }
        if (sinkFailed) break;
        showGlyphs(item->analysis.font, std::string_view(all + item->offset, static_cast<size_t>(item->length)),
                   glyphRun, clusterRun);
        xOff += pango_glyph_string_get_width(const_cast<PangoGlyphString*>(gs));
      }
    } while (!sinkFailed && pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
  }

  // Shows the waiting texts (see PendingRun).
  void flushTexts() {
    if (pendingRuns == 0) return;
    setColor(pendingColor);
    for (size_t i = 0; i < pendingRuns; ++i)
      showGlyphs(pending[i].font, pending[i].utf8, pending[i].glyphs, pending[i].clusters);
    pendingRuns = 0;
  }

  void applyStroke(const Stroke& s) {
    setColor(s.color);
    // A hairline: one device pixel of a PNG, 1/600 inch elsewhere.
    const double hair = format == Format::Png ? 1.0 / scale : unitsPerInch / 600.0;
    const double w = s.width > 0 ? s.width : hair;
    cairo_set_line_width(cr, w);
    if (format == Format::Pixels) {
      // The cosmetic patterns of a device context, in pixels.
      static const double dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6}, dashDotDot[] = {9, 3, 3, 3, 3, 3};
      switch (s.dash) {
        case Stroke::Dashed: cairo_set_dash(cr, dash, 2, 0); break;
        case Stroke::Dotted: cairo_set_dash(cr, dot, 2, 0); break;
        case Stroke::DashDot: cairo_set_dash(cr, dashDot, 4, 0); break;
        case Stroke::DashDotDot: cairo_set_dash(cr, dashDotDot, 6, 0); break;
        default: cairo_set_dash(cr, nullptr, 0, 0); break;
      }
    } else if (s.dash == Stroke::Dashed) {
      const double d[] = {4 * w + 3 * hair, 2 * w + 2 * hair};
      cairo_set_dash(cr, d, 2, 0);
    } else if (s.dash == Stroke::Dotted) {
      const double d[] = {w + hair, 2 * w + hair};
      cairo_set_dash(cr, d, 2, 0);
    } else if (s.dash == Stroke::DashDot) {
      const double d[] = {4 * w + 3 * hair, 2 * w + 2 * hair, w + hair, 2 * w + 2 * hair};
      cairo_set_dash(cr, d, 4, 0);
    } else if (s.dash == Stroke::DashDotDot) {
      const double d[] = {4 * w + 3 * hair, 2 * w + hair, w + hair, 2 * w + hair, w + hair, 2 * w + hair};
      cairo_set_dash(cr, d, 6, 0);
    } else {
      cairo_set_dash(cr, nullptr, 0, 0);
    }
  }

  // Fills and strokes the current path.
  void paintPath(const Stroke* stroke, const Color* fill) {
    if (sink) {
      sinkFailed = true;  // only lines (strokeInSink)
      cairo_new_path(cr);
      return;
    }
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

  // A solid stroke of the points into the sink (`pairs`: each two a segment).
  void strokeInSink(const std::vector<Point>& points, bool pairs, const Stroke& s) {
    if (s.dash != Stroke::Solid || s.color.a != 1) return refuse();
    drawn = true;
    const double hair = unitsPerInch / 600.0;
    std::vector<std::pair<double, double>> device;
    device.reserve(points.size());
    for (size_t i = 0; i < points.size() - (pairs ? points.size() % 2 : 0); ++i) {
      double x = points[i].x, y = points[i].y;
      cairo_user_to_device(cr, &x, &y);
      device.emplace_back(x, y);
    }
    sink->stroke(device, pairs, (s.width > 0 ? s.width : hair) * scale, s.color.r, s.color.g, s.color.b);
  }

  bool usable() const { return cr && !done; }
  bool joinParts(std::string& why, int& failed);
  // Canvas::Open; with `failed`, a file that cannot be begun is not reported but its errno set.
  static std::unique_ptr<Canvas> open(Format format, const std::string& path, double width, double height,
                                      double unitsPerInch, std::string* error, double pixelsPerInch, int* failed);

  // ---- whole pixels (Pixels)

  bool whole() const { return format == Format::Pixels && !smooth; }
  // A stroke drawn pixel by pixel: one pixel wide and solid.
  static bool thin(const Stroke& s) { return s.width <= 1 && s.dash == Stroke::Solid; }
  static std::uint32_t argb(const Color& c) {
    auto ch = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return 0xFF000000u | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
  }
  void plot(int x, int y, std::uint32_t v) {
    if (x >= 0 && y >= 0 && x < pixelWidth && y < pixelHeight) pixels[size_t(y) * size_t(pixelWidth) + size_t(x)] = v;
  }
  // A segment as a device context draws it: every pixel of the walk from
  // (x0, y0) up to, not including, (x1, y1).
  void segment(int x0, int y0, int x1, int y1, std::uint32_t v) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // Far outside the picture nothing is drawn pixel by pixel.
    if (std::max(dx, -dy) > 1 << 20) return;
    while (x0 != x1 || y0 != y1) {
      plot(x0, y0, v);
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  void thinPath(const std::vector<Point>& points, bool closed, const Color& color) {
    cairo_surface_flush(surface);
    const std::uint32_t v = argb(color);
    auto at = [](double d) { return int(std::lround(std::clamp(d, -1e9, 1e9))); };
    for (size_t i = 1; i < points.size(); ++i)
      segment(at(points[i - 1].x), at(points[i - 1].y), at(points[i].x), at(points[i].y), v);
    if (closed && points.size() > 2)
      segment(at(points.back().x), at(points.back().y), at(points[0].x), at(points[0].y), v);
    cairo_surface_mark_dirty(surface);
    drawn = true;
  }
  // Strokes the current path moved onto pixel centres (odd widths), unsmoothed.
  void wholeStroke(const Stroke& s) {
    applyStroke(s);
    cairo_set_line_width(cr, std::max(1.0, std::round(s.width)));
    cairo_stroke(cr);
  }
  double strokeShift(const Stroke& s) const {
    return (std::lround(std::max(1.0, std::round(s.width))) % 2) ? 0.5 : 0.0;
  }
};

// The threads that write a PDF's pages: the calling thread records each page's drawing calls and
// queues them, page by page to the workers in turn (so that the same document gives each worker
// the same pages, and the file the same bytes, at every run), and each worker draws its pages on a
// canvas of its own, with its own fonts (pango's font maps and cairo's fonts are then never shared
// between threads), into a file of its own beside the target.
struct Canvas::Impl::Pool {
  struct Worker {
    std::thread thread;
    std::unique_ptr<Canvas> canvas;
    std::string partPath;    // its finished file
    std::vector<int> pages;  // the document's pages it drew there (from 0), in order
    // Its pages of text and lines, written without the surface into a file of their own.
    OutFile textFile;
    std::unique_ptr<textpages::Part> text;
    std::string textPath;                       // that file finished
    std::vector<int> textPages;                 // the document's pages written there, in order
    std::string error;                          // why its file failed
    int failed = 0;                             // the system's reason, when it has one
    std::deque<std::pair<int, PageOps>> queue;  // its pages not yet taken
    std::condition_variable ready;              // a page queued for it, or the end
  };

  std::string target;
  double width = 0, height = 0, unitsPerInch = 72;
  std::mutex mutex;
  std::condition_variable room;  // a page taken
  size_t capacity = 2;           // pages queued for one worker at most
  size_t submitted = 0;          // pages handed to the workers
  bool closing = false;
  bool aborting = false;
  std::vector<std::unique_ptr<Worker>> workers;

  ~Pool() {
    stop(true);
    for (auto& w : workers) {
      if (!w->partPath.empty()) std::remove(w->partPath.c_str());
      if (!w->textPath.empty()) std::remove(w->textPath.c_str());
    }
  }

  // When no thread can be had, the pages are written on the calling thread as they come.
  void start(int count) {
    for (int i = 0; i < count; ++i) {
      auto w = std::make_unique<Worker>();
      try {
        w->thread = std::thread([this, ww = w.get()] { run(*ww); });
      } catch (const std::system_error&) {
        break;
      }
      workers.push_back(std::move(w));
    }
    if (workers.empty()) workers.push_back(std::make_unique<Worker>());
  }

  // Queues the page, waiting while the queue is full.
  void submit(int page, PageOps&& ops) {
    if (!workers[0]->thread.joinable()) {
      Worker& w = *workers[0];
      draw(w, page, ops);
      return;
    }
    Worker& w = *workers[submitted++ % workers.size()];
    std::unique_lock<std::mutex> lock(mutex);
    room.wait(lock, [&] { return w.queue.size() < capacity; });
    w.queue.emplace_back(page, std::move(ops));
    lock.unlock();
    w.ready.notify_one();
  }

  // Lets the workers write what is queued and finish their files (or, given up, drop it all), and
  // waits for them.
  void stop(bool giveUp) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      closing = true;
      aborting = aborting || giveUp;
      if (aborting)
        for (auto& w : workers) w->queue.clear();
    }
    for (auto& w : workers) w->ready.notify_all();
    room.notify_all();
    for (auto& w : workers) {
      if (w->thread.joinable())
        w->thread.join();
      else
        finish(*w, aborting);
    }
  }

  void run(Worker& w) {
    bool givenUp = false;
    for (;;) {
      std::unique_lock<std::mutex> lock(mutex);
      w.ready.wait(lock, [&] { return !w.queue.empty() || closing; });
      if (w.queue.empty()) {
        givenUp = aborting;
        break;
      }
      auto [page, ops] = std::move(w.queue.front());
      w.queue.pop_front();
      lock.unlock();
      room.notify_one();
      draw(w, page, ops);
    }
    finish(w, givenUp);
  }

  // The worker's file finished and kept for the join, or removed when given up or failed.
  static void finish(Worker& w, bool givenUp) {
    if (w.text) {
      if (!givenUp && w.error.empty() && w.text->finish(w.error) && w.textFile.close(false) && !w.textFile.writeError) {
        w.textPath = w.textFile.tempPath;
        w.textFile.tempPath.clear();
      } else {
        if (w.textFile.writeError) {
          w.failed = w.textFile.writeError;
          w.error = std::strerror(w.failed);
        }
        w.textFile.remove();
      }
      w.text.reset();
    }
    if (!w.canvas) return;
    if (givenUp || !w.error.empty() || w.pages.empty()) {
      w.canvas->Abort();  // also when every page went to the text file
    } else if (w.canvas->m->finishPart(w.error)) {
      w.partPath = w.canvas->m->file.tempPath;
      w.canvas->m->file.tempPath.clear();
    } else {
      w.failed = w.canvas->m->file.writeError;
    }
    w.canvas.reset();
  }

  // A page of texts and solid lines only, in opaque colours.
  static bool textOnly(const PageOps& ops) {
    for (const PageOp& op : ops.ops) {
      switch (op.kind) {
        case PageOp::Text:
          if (ops.font(op).underline || op.color.a != 1) return false;
          break;
        case PageOp::Polyline:
        case PageOp::Lines:
          if (op.stroke.dash != Stroke::Solid || op.stroke.color.a != 1) return false;
          break;
        case PageOp::KnownGlyphs: break;
        default: return false;
      }
    }
    return true;
  }

  // The page written into the worker's text file, its glyphs found by the worker's canvas as it
  // would draw them; false, nothing written, when a text cannot be written so.
  bool drawText(Worker& w, const PageOps& ops) {
    Canvas& c = *w.canvas;
    Impl& m = *c.m;
    if (!w.text) {
      if (!w.textFile.create(target)) {
        w.failed = errno;
        w.error = std::strerror(w.failed);
        return true;  // the worker's file fails
      }
      w.text = std::make_unique<textpages::Part>(width * m.scale, height * m.scale,
                                                 [&w](std::string_view bytes) { return w.textFile.append(bytes); });
    }
    textpages::TextPage page(w.text->fonts(), height * m.scale);
    m.sink = &page;
    m.sinkFailed = false;
    for (const PageOp& op : ops.ops) {
      switch (op.kind) {
        case PageOp::Text: c.Text(ops.font(op), op.color, op.x, op.y, ops.text(op)); break;
        case PageOp::Polyline: c.Polyline(op.points, op.stroke); break;
        case PageOp::Lines: c.Lines(op.points, op.stroke); break;
        case PageOp::KnownGlyphs: c.SetKnownGlyphs(op.on); break;
        default: m.sinkFailed = true; break;
      }
      if (m.sinkFailed) break;
    }
    m.flushTexts();
    m.sink = nullptr;
    m.drawn = false;
    if (m.sinkFailed) return false;
    if (!w.text->addPage(page.finish()) && w.error.empty()) {
      w.failed = w.textFile.writeError;
      w.error = w.failed ? std::strerror(w.failed) : "a page could not be written";
    }
    return true;
  }

  void draw(Worker& w, int index, const PageOps& ops) {
    if (!w.error.empty()) {
      w.pages.push_back(index);
      return;
    }
    if (!w.canvas) {
      {
        // One surface begun at a time: cairo reads the local time for the file's dates there, and the
        // C library's time-zone set-up is shared by the whole process.
        static std::mutex begin;
        std::lock_guard<std::mutex> lock(begin);
        w.canvas = open(Format::Pdf, target, width, height, unitsPerInch, &w.error, 96, &w.failed);
      }
      if (!w.canvas) {
        w.pages.push_back(index);
        return;
      }
      w.canvas->SetPageWorkers(1);
    }
    if (textOnly(ops) && drawText(w, ops)) {
      w.textPages.push_back(index);
      return;
    }
    w.pages.push_back(index);
    Canvas& c = *w.canvas;
    for (const PageOp& op : ops.ops) {
      const Stroke* stroke = op.stroked ? &op.stroke : nullptr;
      const Color* fill = op.filled ? &op.fill : nullptr;
      switch (op.kind) {
        case PageOp::Text: c.Text(ops.font(op), op.color, op.x, op.y, ops.text(op)); break;
        case PageOp::TurnedText: c.Text(ops.font(op), op.color, op.x, op.y, ops.text(op), op.angle); break;
        case PageOp::Polyline: c.Polyline(op.points, op.stroke); break;
        case PageOp::Lines: c.Lines(op.points, op.stroke); break;
        case PageOp::Polygon: c.Polygon(op.points, stroke, fill); break;
        case PageOp::Rect: c.Rect(op.x, op.y, op.w, op.h, stroke, fill); break;
        case PageOp::Ellipse: c.Ellipse(op.x, op.y, op.w, op.h, stroke, fill); break;
        case PageOp::Image:
          c.Image(op.x, op.y, op.w, op.h, op.pixels.data(), op.width, op.height, 0, 0, op.width, op.height);
          break;
        case PageOp::KnownGlyphs: c.SetKnownGlyphs(op.on); break;
      }
    }
    if (!c.EndPage()) w.error = c.Error();
  }
};

Canvas::Impl::~Impl() {
  pool.reset();  // unfinished: the workers' files go
  dropLaidOut();
  dropGlyphs();
  for (auto& f : fonts) pango_font_description_free(f.second);
  if (layout) g_object_unref(layout);
  if (pango) g_object_unref(pango);
  if (cr) cairo_destroy(cr);
  if (surface) cairo_surface_destroy(surface);
  sink = nullptr;
  directPage.reset();
  directPart.reset();
  directFile.remove();  // the own writer's file, unless it stands in for the file
  if (!done)
    file.remove();  // unfinished: the file goes
  else
    file.close();
}

void Canvas::Impl::endPage(bool another) {
  if (direct) {
    if (sinkFailed) directRefused = true;
    if (!directRefused && directError.empty() && !directPart->addPage(directPage->finish())) {
      directFailed = directFile.writeError;
      directError = directFailed ? std::strerror(directFailed) : "a page could not be written";
    }
    sink = nullptr;
    directPage.reset();
    if (another) beginDirectPage();
    return;
  }
  if (recordPages) {
    if (!pool) {
      pool = std::make_unique<Pool>();
      pool->target = path;
      pool->width = width;
      pool->height = height;
      pool->unitsPerInch = unitsPerInch;
      pool->start(pageWorkers);
    }
    const size_t ops = page.ops.size(), texts = page.texts.size();
    pool->submit(pages, std::move(page));
    page = PageOps();
    page.ops.reserve(ops);  // the next page is much like this one
    page.texts.reserve(texts);
  } else {
    cairo_show_page(cr);
  }
  if (another && pageWorkers > 1) {
    recordPages = true;
    PageOp& op = page.ops.emplace_back();  // the page starts in the state the last one left
    op.kind = PageOp::KnownGlyphs;
    op.on = knownGlyphs;
  }
}

bool Canvas::Impl::finishPart(std::string& why) {
  flushTexts();
  if (layout) g_object_unref(layout);
  layout = nullptr;
  if (cr) cairo_destroy(cr);
  cr = nullptr;
  cairo_surface_finish(surface);
  const cairo_status_t st = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  surface = nullptr;
  if (st != CAIRO_STATUS_SUCCESS) why = cairo_status_to_string(st);
  if (!file.close(false) || file.writeError) why = std::strerror(file.writeError);
  done = true;
  if (why.empty()) return true;
  file.remove();
  return false;
}

Canvas::Canvas(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
Canvas::~Canvas() = default;

std::unique_ptr<Canvas> Canvas::Open(Format format, const std::string& path, double width, double height,
                                     double unitsPerInch, std::string* error, double pixelsPerInch) {
  return Impl::open(format, path, width, height, unitsPerInch, error, pixelsPerInch, nullptr);
}

std::unique_ptr<Canvas> Canvas::Impl::open(Format format, const std::string& path, double width, double height,
                                           double unitsPerInch, std::string* error, double pixelsPerInch, int* failed) {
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
  switch (format) {
    case Format::Pixels: return fail("pixels in memory are drawn on through OpenPixels");
    case Format::Pdf:
    case Format::Svg: {
      impl->scale = kPointsPerInch / unitsPerInch;
      const double wPt = width * impl->scale, hPt = height * impl->scale;
      if (!impl->file.create(path)) {
        if (failed)
          *failed = errno;
        else
          afx::ReportWriteFailure(path, errno);
        return fail("cannot write " + path + ": " + std::strerror(errno));
      }
      impl->surface = format == Format::Pdf
                          ? cairo_pdf_surface_create_for_stream(&OutFile::Write, &impl->file, wPt, hPt)
                          : cairo_svg_surface_create_for_stream(&OutFile::Write, &impl->file, wPt, hPt);
      if (format == Format::Pdf) impl->pageWorkers = defaultPageWorkers();
      break;
    }
    case Format::Png: {
      impl->scale = pixelsPerInch / unitsPerInch;
      impl->pixelWidth = std::max(1, static_cast<int>(std::lround(width * impl->scale)));
      impl->pixelHeight = std::max(1, static_cast<int>(std::lround(height * impl->scale)));
      if (static_cast<double>(impl->pixelWidth) * impl->pixelHeight > 2.5e8)
        return fail("picture too large for " + path);
      impl->surface =
          cairo_image_surface_create(CAIRO_FORMAT_ARGB32, impl->pixelWidth, impl->pixelHeight);  // written at the end
      break;
    }
  }
  if (cairo_surface_status(impl->surface) != CAIRO_STATUS_SUCCESS) {
    std::string why = cairo_status_to_string(cairo_surface_status(impl->surface));
    impl->file.remove();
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

std::unique_ptr<Canvas> Canvas::OpenPixels(std::uint32_t* pixels, int width, int height, std::string* error) {
  if (!pixels || width <= 0 || height <= 0) {
    if (error) *error = "no pixels to draw on";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->format = Format::Pixels;
  impl->width = width;
  impl->height = height;
  impl->unitsPerInch = 96;
  impl->pixelWidth = width;
  impl->pixelHeight = height;
  impl->pixels = pixels;
  impl->surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32,
                                                      width, height, width * 4);
  if (cairo_surface_status(impl->surface) != CAIRO_STATUS_SUCCESS) {
    if (error) *error = cairo_status_to_string(cairo_surface_status(impl->surface));
    return nullptr;
  }
  impl->cr = cairo_create(impl->surface);
  cairo_set_antialias(impl->cr, CAIRO_ANTIALIAS_NONE);
  impl->pango = pango_font_map_create_context(threadFontMap());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);  // text stays smoothed
  pango_cairo_context_set_font_options(impl->pango, options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(impl->pango, kPointsPerInch);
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
  PangoLayout* layout = m->laidOutText(font, utf8);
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
  out.averageCharWidth = pango_font_metrics_get_approximate_char_width(fm) / double(PANGO_SCALE);
  pango_font_metrics_unref(fm);
  // Ascent and descent from a laid-out line, where Text puts the baseline: the context's own
  // metrics follow its resolution, not the canvas units the layouts are drawn in.
  const TextSize line = Measure(font, "Xg");
  out.height = line.height;
  out.ascent = line.baseline;
  out.descent = line.height - line.baseline;
  // The widest of the usual characters stands in for the face's widest glyph.
  out.maxCharWidth = std::max(Measure(font, "W").width, Measure(font, "M").width);
  m->metrics[key] = out;
  return out;
}

void Canvas::Text(const Font& font, const Color& color, double x, double y, std::string_view utf8) {
  if (!m->usable() || utf8.empty()) return;
  if (PageOp* op = m->record(PageOp::Text)) {
    m->page.setText(*op, font, utf8);
    op->color = color;
    op->x = x;
    op->y = y;
    return;
  }
  if (m->sink && (font.underline || color.a != 1)) return m->refuse();
  PangoFontDescription* desc = m->fontDesc(font);
  if (m->pendingRuns && !sameColor(color, m->pendingColor)) m->flushTexts();
  m->pendingColor = color;
  m->setColor(color);
  if (m->knownGlyphs && !font.underline && m->showKnownGlyphs(desc, x, y, utf8)) {
    m->drawn = true;
    return;
  }
  if (m->pendingRuns) {
    m->flushTexts();
    m->setColor(color);
  }
  PangoLayout* layout = m->laidOutText(font, utf8);
  cairo_move_to(m->cr, x, y);
  if (m->sink)
    m->showLayoutInSink(layout);
  else
    pango_cairo_show_layout(m->cr, layout);
  cairo_new_path(m->cr);
  if (m->knownGlyphs && !font.underline) m->learnGlyphs(desc, layout, utf8);
  m->drawn = true;
}

void Canvas::SetKnownGlyphs(bool on) {
  m->knownGlyphs = on;
  if (PageOp* op = m->record(PageOp::KnownGlyphs, false)) op->on = on;
}

void Canvas::Text(const Font& font, const Color& color, double x, double y, std::string_view utf8, double angle) {
  if (!m->usable() || utf8.empty()) return;
  if (PageOp* op = m->record(PageOp::TurnedText)) {
    m->page.setText(*op, font, utf8);
    op->color = color;
    op->x = x;
    op->y = y;
    op->angle = angle;
    return;
  }
  if (m->sink && (font.underline || color.a != 1)) return m->refuse();
  m->flushTexts();
  cairo_save(m->cr);
  cairo_translate(m->cr, x, y);
  cairo_rotate(m->cr, -angle * M_PI / 180.0);
  pango_cairo_update_context(m->cr, m->pango);
  PangoLayout* layout = m->setText(font, utf8);
  pango_cairo_update_layout(m->cr, layout);
  m->setColor(color);
  cairo_move_to(m->cr, 0, 0);
  if (m->sink)
    m->showLayoutInSink(layout);
  else
    pango_cairo_show_layout(m->cr, layout);
  cairo_new_path(m->cr);
  cairo_restore(m->cr);
  pango_cairo_update_context(m->cr, m->pango);
  pango_cairo_update_layout(m->cr, layout);
  m->drawn = true;
}

void Canvas::Image(double x, double y, double w, double h, const std::uint32_t* pixels, int srcWidth, int srcHeight,
                   int sx, int sy, int sw, int sh) {
  if (!m->usable() || !pixels || w <= 0 || h <= 0) return;
  if (m->sink) return m->refuse();
  m->flushTexts();
  // The block, kept inside the picture.
  const int x0 = std::max(0, sx), y0 = std::max(0, sy);
  const int x1 = std::min(srcWidth, sx + sw), y1 = std::min(srcHeight, sy + sh);
  if (x1 <= x0 || y1 <= y0) return;
  if (PageOp* op = m->record(PageOp::Image)) {
    op->x = x;
    op->y = y;
    op->w = w;
    op->h = h;
    op->width = x1 - x0;
    op->height = y1 - y0;
    op->pixels.reserve(size_t(op->width) * size_t(op->height));
    for (int row = y0; row < y1; ++row) {
      const std::uint32_t* in = pixels + size_t(row) * size_t(srcWidth) + size_t(x0);
      op->pixels.insert(op->pixels.end(), in, in + (x1 - x0));
    }
    return;
  }
  if (m->whole() && std::lround(w) == x1 - x0 && std::lround(h) == y1 - y0 && x0 == sx && y0 == sy && x1 == sx + sw &&
      y1 == sy + sh) {
    // One to one: the rows are copied.
    cairo_surface_flush(m->surface);
    const int dx = int(std::lround(x)), dy = int(std::lround(y));
    for (int row = y0; row < y1; ++row) {
      const int ty = dy + row - y0;
      if (ty < 0 || ty >= m->pixelHeight) continue;
      const int from = std::max(x0, x0 - dx), to = std::min(x1, x0 + m->pixelWidth - dx);
      if (to <= from) continue;
      std::uint32_t* out = m->pixels + size_t(ty) * size_t(m->pixelWidth) + size_t(dx + from - x0);
      const std::uint32_t* in = pixels + size_t(row) * size_t(srcWidth) + size_t(from);
      for (int i = 0; i < to - from; ++i) out[i] = in[i] | 0xFF000000u;
    }
    cairo_surface_mark_dirty(m->surface);
    m->drawn = true;
    return;
  }
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(img);
    return;
  }
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  const int stride = cairo_image_surface_get_stride(img);
  for (int row = y0; row < y1; ++row) {
    auto* out = reinterpret_cast<std::uint32_t*>(data + size_t(row - y0) * size_t(stride));
    const std::uint32_t* in = pixels + size_t(row) * size_t(srcWidth) + size_t(x0);
    for (int i = 0; i < x1 - x0; ++i) out[i] = in[i] | 0xFF000000u;
  }
  cairo_surface_mark_dirty(img);
  cairo_save(m->cr);
  cairo_rectangle(m->cr, x, y, w, h);
  cairo_clip(m->cr);
  cairo_translate(m->cr, x, y);
  cairo_scale(m->cr, w / (x1 - x0), h / (y1 - y0));
  cairo_set_source_surface(m->cr, img, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(m->cr), CAIRO_FILTER_NEAREST);
  cairo_paint(m->cr);
  cairo_restore(m->cr);
  cairo_surface_destroy(img);
  m->drawn = true;
}

void Canvas::Line(double x1, double y1, double x2, double y2, const Stroke& stroke) {
  Polyline({{x1, y1}, {x2, y2}}, stroke);
}

void Canvas::Polyline(const std::vector<Point>& points, const Stroke& stroke) {
  if (!m->usable() || points.size() < 2) return;
  if (PageOp* op = m->record(PageOp::Polyline)) {
    op->points = points;
    op->stroke = stroke;
    return;
  }
  m->flushTexts();
  if (m->sink) return m->strokeInSink(points, false, stroke);
  if (m->whole()) {
    if (Impl::thin(stroke)) return m->thinPath(points, false, stroke.color);
    const double d = m->strokeShift(stroke);
    cairo_move_to(m->cr, points[0].x + d, points[0].y + d);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(m->cr, points[i].x + d, points[i].y + d);
    m->wholeStroke(stroke);
    m->drawn = true;
    return;
  }
  cairo_move_to(m->cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(m->cr, points[i].x, points[i].y);
  m->paintPath(&stroke, nullptr);
}

void Canvas::Lines(const std::vector<Point>& ends, const Stroke& stroke) {
  if (!m->usable() || ends.size() < 2) return;
  if (PageOp* op = m->record(PageOp::Lines)) {
    op->points = ends;
    op->stroke = stroke;
    return;
  }
  m->flushTexts();
  if (m->sink) return m->strokeInSink(ends, true, stroke);
  if (m->whole()) {
    for (size_t i = 0; i + 1 < ends.size(); i += 2) Polyline({ends[i], ends[i + 1]}, stroke);
    return;
  }
  for (size_t i = 0; i + 1 < ends.size(); i += 2) {
    cairo_move_to(m->cr, ends[i].x, ends[i].y);
    cairo_line_to(m->cr, ends[i + 1].x, ends[i + 1].y);
  }
  m->paintPath(&stroke, nullptr);
}

void Canvas::Polygon(const std::vector<Point>& points, const Stroke* stroke, const Color* fill) {
  if (!m->usable() || points.size() < 2) return;
  if (PageOp* op = m->record(PageOp::Polygon)) {
    op->points = points;
    op->stroked = stroke != nullptr;
    op->filled = fill != nullptr;
    if (stroke) op->stroke = *stroke;
    if (fill) op->fill = *fill;
    return;
  }
  m->flushTexts();
  if (m->whole()) {
    if (fill) {
      cairo_move_to(m->cr, points[0].x, points[0].y);
      for (size_t i = 1; i < points.size(); ++i) cairo_line_to(m->cr, points[i].x, points[i].y);
      cairo_close_path(m->cr);
      m->setColor(*fill);
      cairo_fill(m->cr);
    }
    if (stroke && Impl::thin(*stroke)) {
      m->thinPath(points, true, stroke->color);
    } else if (stroke) {
      const double d = m->strokeShift(*stroke);
      cairo_move_to(m->cr, points[0].x + d, points[0].y + d);
      for (size_t i = 1; i < points.size(); ++i) cairo_line_to(m->cr, points[i].x + d, points[i].y + d);
      cairo_close_path(m->cr);
      m->wholeStroke(*stroke);
    }
    cairo_new_path(m->cr);
    m->drawn = true;
    return;
  }
  cairo_move_to(m->cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(m->cr, points[i].x, points[i].y);
  cairo_close_path(m->cr);
  m->paintPath(stroke, fill);
}

void Canvas::Rect(double x, double y, double w, double h, const Stroke* stroke, const Color* fill) {
  if (!m->usable()) return;
  if (PageOp* op = m->record(PageOp::Rect)) {
    op->x = x;
    op->y = y;
    op->w = w;
    op->h = h;
    op->stroked = stroke != nullptr;
    op->filled = fill != nullptr;
    if (stroke) op->stroke = *stroke;
    if (fill) op->fill = *fill;
    return;
  }
  m->flushTexts();
  if (m->whole()) {
    // The fill covers the rectangle; an outline runs along its inner edge.
    if (fill && w > 0 && h > 0) {
      cairo_rectangle(m->cr, x, y, w, h);
      m->setColor(*fill);
      cairo_fill(m->cr);
    }
    if (stroke && w >= 1 && h >= 1) {
      const double r = x + w - 1, b = y + h - 1;
      if (Impl::thin(*stroke)) {
        m->thinPath({{x, y}, {r, y}, {r, b}, {x, b}}, true, stroke->color);
        m->thinPath({{x, y}, {x, y + 1}}, false, stroke->color);  // the corner the walk leaves out
      } else {
        const double d = m->strokeShift(*stroke);
        cairo_rectangle(m->cr, x + d, y + d, w - 1, h - 1);
        m->wholeStroke(*stroke);
      }
    }
    cairo_new_path(m->cr);
    m->drawn = true;
    return;
  }
  cairo_rectangle(m->cr, x, y, w, h);
  m->paintPath(stroke, fill);
}

void Canvas::Ellipse(double x, double y, double w, double h, const Stroke* stroke, const Color* fill) {
  if (!m->usable() || w == 0 || h == 0) return;
  if (PageOp* op = m->record(PageOp::Ellipse)) {
    op->x = x;
    op->y = y;
    op->w = w;
    op->h = h;
    op->stroked = stroke != nullptr;
    op->filled = fill != nullptr;
    if (stroke) op->stroke = *stroke;
    if (fill) op->fill = *fill;
    return;
  }
  m->flushTexts();
  if (m->whole()) {
    // Through the centres of the border pixels.
    x += 0.5;
    y += 0.5;
    w = std::max(0.5, w - 1);
    h = std::max(0.5, h - 1);
  }
  cairo_save(m->cr);
  cairo_translate(m->cr, x + w / 2, y + h / 2);
  cairo_scale(m->cr, w / 2, h / 2);
  cairo_arc(m->cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(m->cr);  // the pen keeps its width whatever the scale
  m->paintPath(stroke, fill);
}

bool Canvas::EndPage() {
  if (!m->usable()) return false;
  m->flushTexts();
  if (m->format == Format::Pixels) {
    if (m->pages++ == 0) return true;
    m->error = "a picture has one page";
    return false;
  }
  if (m->format != Format::Pdf && m->pages >= 1) {
    m->error = "a picture has one page: " + m->path;
    return false;
  }
  if (m->format == Format::Pdf) m->endPage(true);
  ++m->pages;
  m->drawn = false;
  return true;
}

int Canvas::PageCount() const { return m->pages + (m->drawn ? 1 : 0); }

void Canvas::SetPageWorkers(int count) {
  if (m->format != Format::Pdf || m->pages > 0 || m->done || m->direct) return;
  m->pageWorkers = count > 0 ? count : defaultPageWorkers();
}

void Canvas::SetDirectPages() {
  if (m->format != Format::Pdf || m->pages > 0 || m->drawn || m->done || m->recordPages || m->direct) return;
  if (!m->directFile.create(m->path)) return;  // drawn on the surface, which fails as well
  m->directPart = std::make_unique<textpages::Part>(
      m->width * m->scale, m->height * m->scale,
      [impl = m.get()](std::string_view bytes) { return impl->directFile.append(bytes); });
  m->directPart->dateNow();
  m->direct = true;
  m->pageWorkers = 1;
  m->beginDirectPage();
}

bool Canvas::DirectRefused() const { return m->directRefused; }

namespace {

// A file read through the memory (the parts of a PDF being joined).
struct MappedFile {
  const char* data = nullptr;
  size_t size = 0;
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() {
    if (data) ::munmap(const_cast<char*>(data), size);
  }
  // False with errno.
  bool open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
      const int err = st.st_size <= 0 ? EIO : errno;
      ::close(fd);
      errno = err;
      return false;
    }
    void* at = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    const int err = errno;
    ::close(fd);
    if (at == MAP_FAILED) {
      errno = err;
      return false;
    }
    ::madvise(at, static_cast<size_t>(st.st_size), MADV_SEQUENTIAL);
    data = static_cast<const char*>(at);
    size = static_cast<size_t>(st.st_size);
    return true;
  }
  // The bytes before `before` are let go (read again from the file when needed), so that a long
  // file is not held in memory whole.
  void release(size_t before) {
    static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const size_t to = std::min(before, size) / page * page;
    if (to <= released + 16 * page) return;
    ::madvise(const_cast<char*>(data) + released, to - released, MADV_DONTNEED);
    released = to;
  }
  void rewind() { released = 0; }
  size_t released = 0;
};

}  // namespace

// The pool's parts joined: the file's own (the first page) and the workers', into a new file beside
// the target, which then stands in for the own. False with the reason and the system's error.
bool Canvas::Impl::joinParts(std::string& why, int& failed) {
  pool->stop(false);
  // Each worker's surface file and text file that hold pages: the path and the pages.
  std::vector<std::pair<const std::string*, const std::vector<int>*>> parts;
  for (const auto& w : pool->workers) {
    if (!w->error.empty() || (!w->pages.empty() && w->partPath.empty()) ||
        (!w->textPages.empty() && w->textPath.empty())) {
      failed = w->failed;
      why = w->error.empty() ? "a page was not written" : w->error;
      return false;
    }
    if (!w->pages.empty()) parts.emplace_back(&w->partPath, &w->pages);
    if (!w->textPages.empty()) parts.emplace_back(&w->textPath, &w->textPages);
  }
  if (!file.close(false)) {
    failed = file.writeError;
    why = std::strerror(failed);
    return false;
  }
  std::vector<pdfjoin::PagePlace> order(static_cast<size_t>(pages));
  for (size_t p = 0; p < parts.size(); ++p)
    for (size_t i = 0; i < parts[p].second->size(); ++i) {
      const auto page = static_cast<size_t>((*parts[p].second)[i]);
      if (page < order.size()) order[page] = {p + 1, i};
    }
  std::vector<MappedFile> maps(parts.size() + 1);
  std::vector<std::string_view> views;
  for (size_t p = 0; p < maps.size(); ++p) {
    if (!maps[p].open(p == 0 ? file.tempPath : *parts[p - 1].first)) {
      failed = errno;
      why = std::strerror(failed);
      return false;
    }
    views.emplace_back(maps[p].data, maps[p].size);
  }
  OutFile joined;
  if (!joined.create(path)) {
    failed = errno;
    why = std::strerror(failed);
    return false;
  }
  std::string joinError;
  const bool ok = pdfjoin::Join(
      views, order, [&](std::string_view bytes) { return joined.append(bytes); }, joinError,
      [&](size_t part, size_t before) {
        if (before < maps[part].released) maps[part].rewind();  // read again from the start
        maps[part].release(before);
      });
  if (!joined.close() || joined.writeError) {
    failed = joined.writeError;
    why = std::strerror(failed);
    joined.remove();
    return false;
  }
  if (!ok) {
    why = joinError;
    joined.remove();
    return false;
  }
  file.remove();
  file.tempPath = joined.tempPath;
  joined.tempPath.clear();
  return true;
}

bool Canvas::Impl::finishDirect(std::string& why, int& failed) {
  if (directRefused) {
    why = "a page holds what the canvas's own writer cannot write";
    return false;
  }
  std::string partWhy;
  if (directError.empty() && !directPart->finish(partWhy)) directError = partWhy;
  directPart.reset();
  if (directError.empty() && (!directFile.close() || directFile.writeError)) {
    directFailed = directFile.writeError;
    directError = std::strerror(directFailed);
  }
  if (!directError.empty()) {
    failed = directFailed;
    why = directError;
    return false;
  }
  // The own writer's file stands in for the surface's (which holds no page).
  file.remove();
  file.tempPath = directFile.tempPath;
  directFile.tempPath.clear();
  return true;
}

bool Canvas::Finish() {
  if (m->done) return m->error.empty();
  if (!m->cr) return false;
  if (m->format == Format::Pixels) {
    cairo_surface_flush(m->surface);
    m->error.clear();
    return true;  // the pixels stay drawable
  }
  m->error.clear();  // a refused page before does not spoil the file
  m->flushTexts();
  if (m->drawn || m->pages == 0) {
    if (m->format == Format::Pdf) m->endPage(false);
    ++m->pages;
    m->drawn = false;
  }
  g_object_unref(m->layout);
  m->layout = nullptr;
  if (m->cr) cairo_destroy(m->cr);
  m->cr = nullptr;
  std::string why;
  int failed = 0;  // the system's reason, when the file could not be written
  if (m->format == Format::Png) {
    if (m->file.create(m->path)) {
      const cairo_status_t st = cairo_surface_write_to_png_stream(m->surface, &OutFile::Write, &m->file);
      if (st != CAIRO_STATUS_SUCCESS) why = cairo_status_to_string(st);
    } else {
      failed = errno;
      why = std::strerror(errno);
    }
  } else {
    // Cairo writes the rest of the document here: its status is the write's. A surface that holds
    // no page while the own writer holds them all writes nothing.
    if (m->direct) m->file.discard = true;
    cairo_surface_finish(m->surface);
    const cairo_status_t st = cairo_surface_status(m->surface);
    if (st != CAIRO_STATUS_SUCCESS) why = cairo_status_to_string(st);
  }
  cairo_surface_destroy(m->surface);
  m->surface = nullptr;
  // A failed write says the system's reason rather than cairo's "error while writing".
  if (m->file.writeError) {
    failed = m->file.writeError;
    why = std::strerror(failed);
  }
  if (why.empty() && m->direct) m->finishDirect(why, failed);
  if (why.empty() && m->pool) m->joinParts(why, failed);
  m->pool.reset();  // the workers' files go
  if (why.empty() && (!m->file.close() || m->file.writeError)) {
    failed = m->file.writeError;
    why = std::strerror(failed);
  }
  if (why.empty() && !afx::ReplaceWithFile(m->file.tempPath, m->path)) {
    failed = errno;
    why = std::strerror(errno);
  }
  if (failed) afx::ReportWriteFailure(m->path, failed);
  if (!why.empty()) {
    m->file.remove();
    m->error = why.rfind("cannot write ", 0) == 0 ? why : "cannot write " + m->path + ": " + why;
  }
  m->file.tempPath.clear();
  m->done = true;
  return m->error.empty();
}

void Canvas::Abort() {
  if (m->done || m->format == Format::Pixels) return;
  m->pendingRuns = 0;
  if (m->layout) g_object_unref(m->layout);
  m->layout = nullptr;
  if (m->cr) cairo_destroy(m->cr);
  m->cr = nullptr;
  m->pool.reset();  // pages queued are dropped, the workers' files go
  m->sink = nullptr;
  m->directPage.reset();
  m->directPart.reset();
  m->directFile.remove();
  m->file.discard = true;  // the file goes
  if (m->surface) {
    cairo_surface_finish(m->surface);
    cairo_surface_destroy(m->surface);
  }
  m->surface = nullptr;
  m->file.remove();
  m->done = true;
  if (m->error.empty()) m->error = "aborted: " + m->path;
}

const std::string& Canvas::Error() const { return m->error; }

void Canvas::SetSmoothing(bool on) {
  if (m->format != Format::Pixels || !m->cr) return;
  m->smooth = on;
  cairo_set_antialias(m->cr, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

}  // namespace draw2d
