// A PDF file of text pages written without cairo's surface: each page's content stream is made
// by TextPage from glyphs placed as cairo's PDF surface places them (the same text matrices,
// moves and adjustments, and so the same glyph positions in a reader), the fonts embedded as
// subsets of their files (the text in the glyph numbers of the files, mapped to the subsets', with a character map). The file has the
// form the joiner reads (see PdfJoin.h).
#pragma once

#include <cairo.h>
#include <hb.h>
#include <pango/pango.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct z_stream_s;
struct libdeflate_compressor;

namespace draw2d::textpages {

class Fonts;

// The content of one page being made: glyph runs, colours and strokes in the order drawn, in
// device units (points, y down; the stream turns them the PDF's way up).
class TextPage {
 public:
  TextPage(Fonts& fonts, double heightPt);
  // A run of glyphs of one font at device positions, as one cairo_show_text_glyphs; false when a
  // glyph cannot be written (the page is then given up).
  bool show(PangoFont* font, const cairo_matrix_t& toDevice, std::string_view utf8,
            const std::vector<cairo_glyph_t>& glyphs, const std::vector<cairo_text_cluster_t>& clusters);
  void fillColor(double r, double g, double b);
  // A stroked path of device points: lines from each to the next (`pairs`: each two a segment).
  void stroke(const std::vector<std::pair<double, double>>& points, bool pairs, double width, double r, double g,
              double b);
  // The content stream, the text object closed (what is left after what went to `spill`).
  const std::string& finish();
  // The stream's bytes handed on when they pass a megabyte, each time a call ends.
  void setSpill(std::function<void(std::string_view)> spill) { m_spill = std::move(spill); }

 private:
  struct Glyph {
    unsigned index = 0;
    double x = 0;        // in text space
    double advance = 0;  // in text space, as counted for the next glyph
  };
  void flushGlyphs();
  void endText();
  void setTextMatrix(double xx, double yx, double xy, double yy, double x0, double y0);
  void setTextPosition(double x0, double y0);
  // A device point in the text space of the text matrix.
  void toText(double dx, double dy, double& x, double& y) const;
  void number(double v);
  void spillOver();

  Fonts& m_fonts;
  double m_height = 0;
  std::string m_out;
  bool m_inText = false;
  bool m_fillSet = false;
  double m_fill[3] = {0, 0, 0};
  int m_font = -1;  // in the text object
  // The text matrix (as written: xx yx xy yy x0 y0; turned when yx or xy is not 0) and the position
  // in text space.
  double m_xx = 0, m_yx = 0, m_xy = 0, m_yy = 0, m_x0 = 0, m_y0 = 0;
  double m_curX = 0, m_curY = 0, m_bufX = 0;
  // The glyphs since the last flush (at most kGlyphBuffer), and while they stand at their advances
  // their bytes in a literal string.
  static constexpr size_t kGlyphBuffer = 200;
  std::vector<Glyph> m_glyphs;
  size_t m_glyphCount = 0;
  char m_tj[4 * kGlyphBuffer];
  size_t m_tjSize = 0;
  struct PathPoint {
    long long x = 0, y = 0;  // 1/256 point
    bool move = false;
  };
  std::vector<PathPoint> m_path;  // the stroke being written
  std::function<void(std::string_view)> m_spill;
  bool m_lineStyle = false;  // the line's style written
  double m_lineWidth = 0;
  double m_runX = 0;        // where the next glyph stands at the advances of those buffered
  bool m_atAdvance = true;  // every glyph buffered stands there
  // The font shown last, its scaled font, scale and number in the fonts (a page shows two or three).
  PangoFont* m_lastFont = nullptr;
  cairo_scaled_font_t* m_lastScaled = nullptr;
  cairo_matrix_t m_lastScale{};
  int m_lastSized = -1;
};

// The fonts of a file: each PangoFont's file, the glyphs used and the text they stand for.
class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  // The font's number (of its size), -1 when its file cannot be embedded.
  int of(PangoFont* font);
  // The number of the font's file among the embedded.
  int file(int font) const;
  // Marks the glyph of the font file used for the text; false when it stands for another text
  // already.
  bool use(int file, unsigned glyph, std::string_view utf8);
  // The glyph's advance in the font's units of 1 (cairo's metrics) and in its widths (1/1000).
  double advance(int font, unsigned glyph, cairo_scaled_font_t* scaled);
  // The resource name of a font file.
  static std::string name(int file);

  struct Font;
  struct Sized;
  std::vector<std::unique_ptr<Font>> fonts;  // by file
  std::vector<std::unique_ptr<Sized>> sized;

 private:
  int addFile(hb_face_t* face);
};

// A file of text pages beside the target, written through `write` as it is made.
class Part {
 public:
  Part(double widthPt, double heightPt, std::function<bool(std::string_view)> write);
  ~Part();
  Part(const Part&) = delete;
  Part& operator=(const Part&) = delete;
  Fonts& fonts() { return m_fonts; }
  // The first bytes of the page being made, compressed as they come.
  void pageBytes(std::string_view bytes);
  // The page's content stream (the rest after pageBytes) added compressed with its page object.
  bool addPage(const std::string& content);
  // The file's information to hold the time now as its creation date.
  void dateNow();
  // The fonts, the page tree, the catalog and the cross-reference table; false with the reason.
  bool finish(std::string& why);
  int pageCount() const { return static_cast<int>(m_pages.size()); }

 private:
  long long begin();
  bool put(std::string_view bytes);

  Fonts m_fonts;
  double m_width = 0, m_height = 0;
  std::function<bool(std::string_view)> m_write;
  std::vector<long long> m_offsets;  // by object number - 1
  std::vector<long long> m_pages;
  long long m_written = 0;
  bool m_failed = false;
  std::string m_buffer;
  std::unique_ptr<z_stream_s> m_zipper;  // the compressor of pages handed on in pieces
  bool pack(std::string_view bytes, bool last);
  libdeflate_compressor* m_whole = nullptr;  // the compressor of pages in one piece
  bool packWhole(std::string_view bytes);
  std::vector<char> m_packed;  // a piece of a page's stream compressed
  std::string m_pagePacked;    // the page's stream compressed so far
  bool m_pageBegun = false;    // the compressor holds the page being made
  bool m_packFailed = false;
  long long m_stream = 0;    // the stream object of a large page being written to the file
  long long m_streamed = 0;  // its bytes so far
  // The stream object of a large page ended (its number, 0 for none).
  long long endStream(bool packed);
  std::string m_date;  // the creation date (none: no information)
};

}  // namespace draw2d::textpages
